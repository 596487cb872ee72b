#pragma once

#include <QString>

class QIODevice;
class TextTableModel;

// An .xlsx workbook (written with libxlsxwriter) holding one table: the header row (bold,
// centred) and every row in the order the table shows them, each column aligned as in the list.
// Amounts in right-aligned columns ("1,234", "-12,000.50", "+7,000") are written as numbers
// with a number format that shows them as the list does; every other cell is text. A worksheet
// holds 1,048,576 rows; a longer table goes on into further worksheets ("name (2)", ...), each
// starting with the header row again.
namespace XlsxWorkbook {
inline constexpr int MaxSheetRows = 1048576;
// False when the workbook could not be made or written to the device.
bool write(QIODevice& out, const TextTableModel& table, const QString& sheetName);
} // namespace XlsxWorkbook
