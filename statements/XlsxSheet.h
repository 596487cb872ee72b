#pragma once

#include "statements/StatementSheet.h"

#include <QByteArray>

// The first worksheet of an .xlsx workbook (a zip of XML parts): shared and inline strings,
// numbers as plain digits, and numbers in a date format as "YYYY-MM-DD" (with the time when
// there is one).
namespace XlsxSheet {
// A part that inflates past this is refused, whatever the zip directory claims.
constexpr qint64 MaxPartBytes = 200 * 1024 * 1024;
StatementRead read(const QByteArray& bytes);
} // namespace XlsxSheet
