/*
 * Parses statement cell texts into values. date() accepts separated, compact or serial forms
 * between 1990 and 2100. cents() turns amount text into signed cents, and instalmentMonths() reads
 * the first number in a cell. Unreadable input gives an invalid date, false or 0 respectively.
 */
#include "statements/StatementValues.h"

#include "store/Money.h"

#include <algorithm>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QDate FirstDay(1990, 1, 1);
const QDate LastDay(2100, 12, 31);
constexpr int MaxInstalmentMonths = 60;
// Whole won up to 999 trillion: cents stay far inside qint64.
constexpr int MaxWholeDigits = 15;

int fullYear(int year, qsizetype digits)
{
    if (digits == 4)
        return year;
    // Two-digit years split at 90: "95" is 1995, and "24" is 2024.
    return year >= 90 ? 1900 + year : 2000 + year;
}

QDate inRange(const QDate& date)
{
    return date.isValid() && date >= FirstDay && date <= LastDay ? date : QDate();
}

} // namespace

namespace StatementValues {

QDate date(const QString& text)
{
    static const QRegularExpression separated(
        uR"(^(\d{4}|\d{2})\s*[.\-/년]\s*(\d{1,2})\s*[.\-/월]\s*(\d{1,2})\s*[.일]?)"
        uR"((?:[\sT]+\d{1,2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?$)"_s);
    static const QRegularExpression compact(
        uR"(^(\d{4})(\d{2})(\d{2})(?:\s*\d{2}:?\d{2}(?::?\d{2})?)?$)"_s);
    // A five-digit number is a workbook serial left as text; its fraction, the time of day, is
    // ignored.
    static const QRegularExpression serial(uR"(^\d{5}(?:\.\d+)?$)"_s);

    const QString trimmed = text.trimmed();
    if (const auto m = separated.match(trimmed); m.hasMatch()) {
        const int year = fullYear(m.captured(1).toInt(), m.capturedLength(1));
        // QDate is invalid for impossible days such as 2024-02-30, and inRange passes that on as
        // an invalid date.
        return inRange(QDate(year, m.captured(2).toInt(), m.captured(3).toInt()));
    }
    if (const auto m = compact.match(trimmed); m.hasMatch())
        return inRange(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()));
    if (serial.match(trimmed).hasMatch())
        return inRange(QDate(1899, 12, 30).addDays(trimmed.section(u'.', 0, 0).toLongLong()));
    return {};
}

bool cents(const QString& text, qint64* cents)
{
    *cents = 0;
    if (IsNoAmountText(text))
        return true;
    QString plain = text;
    plain.remove(u',');
    plain.removeIf([](QChar c) { return c.isSpace(); });
    if (plain.endsWith(u'원'))
        plain.chop(1);
    if (plain.startsWith(u'₩') || plain.startsWith(u'\\'))
        plain.remove(0, 1);
    bool negative = false;
    // Parentheses and △ or ▲ mark negatives: "(1,200)" gives -120000 cents.
    if (plain.size() >= 2 && plain.startsWith(u'(') && plain.endsWith(u')')) {
        negative = true;
        plain = plain.mid(1, plain.size() - 2);
    } else if (plain.startsWith(u'-') || plain.startsWith(u'△') || plain.startsWith(u'▲')) {
        negative = true;
        plain.remove(0, 1);
    } else if (plain.startsWith(u'+')) {
        plain.remove(0, 1);
    }

    static const QRegularExpression number(uR"(^(\d+)(?:\.(\d*))?$)"_s);
    const auto m = number.match(plain);
    if (!m.hasMatch())
        return false;
    QString whole = m.captured(1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Leading zeros are stripped first, so "000012" is not refused.
    if (whole.size() > MaxWholeDigits)
        return false;
    const QString fraction = m.captured(2);
    qint64 value = whole.toLongLong() * 100;
    value += fraction.left(2).leftJustified(2, u'0').toInt();
    // Rounds half up on the third decimal only: "1.235" gives 124 cents, and "1.2349" gives 123.
    if (fraction.size() > 2 && fraction.at(2) >= u'5')
        ++value;
    *cents = negative ? -value : value;
    return true;
}

int instalmentMonths(const QString& text)
{
    static const QRegularExpression digits(uR"(\d+)"_s);
    const auto m = digits.match(text);
    // No digits, as in 일시불 or an empty cell, means paying at once: 1 month.
    if (!m.hasMatch())
        return 1;
    if (m.capturedLength() > 3)
        return 0;
    const int months = m.captured().toInt();
    if (months > MaxInstalmentMonths)
        return 0;
    // "0개월" is read as 1. 0 is returned only for more than three digits or more than
    // MaxInstalmentMonths, which lineOf treats as unreadable.
    return std::max(months, 1);
}

} // namespace StatementValues
