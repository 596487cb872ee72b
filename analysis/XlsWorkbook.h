#pragma once

#include <QByteArray>
#include <QString>

class TextTableModel;

// The Workbook stream of a legacy .xls file (BIFF8) holding one table as text cells: the header
// row (bold, centred) and every row in the order the table shows them, each column aligned as
// in the list. A worksheet holds 65,536 rows; a longer table goes on into further worksheets
// ("name (2)", ...), each starting with the header row again.
namespace XlsWorkbook {
inline constexpr int MaxSheetRows = 65536;
QByteArray stream(const TextTableModel& table, const QString& sheetName);
} // namespace XlsWorkbook
