#pragma once

#include <QString>

// Numbers a workbook keeps as binary floating point, as the cell texts of a StatementSheet.
namespace SheetNumbers {
// Up to 15 significant digits, as a spreadsheet shows them, without an exponent:
// 12000 -> "12000", 0.1 + 0.2 -> "0.3", -1234.5 -> "-1234.5".
QString plain(double value);
// A date serial (days since 1899-12-30, the fraction the time of day) as "YYYY-MM-DD", with
// " HH:MM:SS" when it holds a time; empty when it is no day between 1900 and 9999.
QString dateFromSerial(double serial);
} // namespace SheetNumbers
