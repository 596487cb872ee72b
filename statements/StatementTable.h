#pragma once

#include "statements/StatementSheet.h"

#include <QList>
#include <QString>

// The table inside a statement's sheet: which row holds the column headers, which column
// holds what, and the lines of money below.
namespace StatementTable {

// Rows searched for the header; statements put title and period lines above their table.
constexpr int HeaderSearchRows = 30;

// The first row among the first HeaderSearchRows that names a date column and an amount or
// deposit column (Korean headers, compared without blanks; "이용금액(원)" counts as 이용금액).
// Where several headers fit one role the more specific wins (이용금액 over 금액, 기재내용
// over 적요, which on bank statements names the kind of transfer rather than the other side).
// All -1 when there is none.
StatementColumns recognise(const StatementSheet& sheet);

// The same text for every file of one layout: the header row's cells without blanks.
// Empty when headerRow is no row of the sheet.
QString layoutKey(const StatementSheet& sheet, int headerRow);

// The lines below the header row. Rows without a date are skipped when they are empty,
// subtotals (a cell starting 합계, 소계 or 총계), a repeated header row or hold no amount
// (notes under the table); a line that cannot be read carries its problem and the others go on.
QList<StatementLine> lines(const StatementSheet& sheet, const StatementColumns& columns);

// What to tell the user when recognise() finds no header.
QString noHeaderMessage();

} // namespace StatementTable
