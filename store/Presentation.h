#pragma once

#include <QDate>
#include <QString>

// How every window shows amounts and dates and reads amount texts back.

// 0 whole units ("#,##0"), non-zero two decimals ("#,##0.00"). Held in memory for the run.
int MoneyFormat();
void SetMoneyFormat(int format);

// Amount in the display format of the current MoneyFormat: 1234567 -> "1,234,567" / "1,234,567.00".
QString FormatMoney(double value);
// Same grouping with a fixed number of decimals, whatever MoneyFormat says (money fields).
QString FormatAmount(double value, int decimals);
// "+" for kind 0, "-" for kind 1, nothing otherwise, followed by FormatMoney(value).
QString SignedAmount(int kind, double value);
// Removes every "," and reads [+-]digits[.digits]. Raises ParseError on anything else.
double ParseAmount(const QString& text);
// Same, without raising: ok tells whether the text was an amount.
double ParseAmountOr(const QString& text, bool* ok);

QString DateText(const QDate& date);      // YYYY-MM-DD
QDate ParseDate(const QString& text);     // raises ParseError unless text is YYYY-MM-DD
QString WeekdaySuffix(const QDate& date); // " (일)" ... " (토)"
// Year text "2007" and month text "02월" -> "2007-02%".
QString MonthPattern(const QString& yearText, const QString& monthText);
QString YearPattern(const QString& yearText); // "2007%"

// Sum of amounts as the totals show it: rounded through 15 significant digits.
double RoundTotal(double sum);

class ParseError; // defined in store/ParseError.h
