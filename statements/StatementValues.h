#pragma once

#include <QDate>
#include <QString>

// Reading the values of a statement's cells the way card companies and banks write them.
namespace StatementValues {

// 2026.12.01, 2026-12-01, 2026/12/01, 20261201, 26.12.01, 2026.12.01., 2026년 12월 1일, with a
// time after it or not ("2026-12-01 13:05:22"), or a workbook's date serial (46357). Invalid
// when the text is none of these, names no real day, or a day outside 1990-01-01..2100-12-31.
QDate date(const QString& text);

// An amount in whole cents: "12,000", "12,000원", "-3,500", "(3,500)" and "△3,500" (negative),
// "1234.56". Blank, "-" and "0" are 0. Decimals past the cent are rounded half away from zero
// on the digits, never through a double. False when the text is no amount.
bool cents(const QString& text, qint64* cents);

// Instalment months: "일시불", blank, "0" and "00" -> 1; "3개월", "03", "할부 3" -> 3. Texts
// without digits (a use kind like "해외" or "현금서비스") count as 1. 0 when the number is
// beyond any instalment plan.
int instalmentMonths(const QString& text);

} // namespace StatementValues
