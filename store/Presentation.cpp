/*
 * Shows amounts and dates in the program's fixed formats and reads amount and date texts back.
 * FormatAmount writes a value as 15 significant digits with to_chars and rounds that digit string
 * by hand. It then strips leading zeros, groups thousands and restores the sign. FormatMoney and
 * SignedAmount choose the decimals from the module-wide money format. Parsing drops commas, checks
 * the text against a pattern and reads it with from_chars. Neither path depends on the locale.
 */
#include "store/Presentation.h"

#include "store/ParseError.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <QRegularExpression>

namespace {

// Zero means whole units and any other value means two decimals. SetMoneyFormat changes it, and
// every later FormatMoney call uses the new value.
int g_moneyFormat = 0;

// Digits of a magnitude rounded to 15 significant digits, as a decimal string without the
// point, and the power of ten of the first digit. Locale-independent (QApplication sets the C
// locale from the environment, so printf-style conversions could use a decimal comma).
struct Decimal {
    // For zero, the digits are all zeros and the exponent is 0.
    QString digits; // 15 digits, first non-zero unless the value is zero
    int exponent = 0;
};

// Fourteen digits after the point give 15 significant ones. 1234.5 becomes "1.23450000000000e+03",
// which yields the digits "123450000000000" and the exponent 3.
Decimal toDecimal(double magnitude)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, 14);
    const QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    const qsizetype e = text.indexOf(u'e');
    Decimal d;
    d.digits = text.left(e);
    d.digits.remove(u'.');
    d.exponent = text.mid(e + 1).toInt();
    return d;
}

// A comma goes before each digit whose count of remaining digits is a multiple of three: in
// "1234567" that happens after the 1 and after the 4, giving "1,234,567".
QString groupThousands(const QString& integerDigits)
{
    QString out;
    const qsizetype n = integerDigits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += integerDigits[i];
    }
    return out;
}

const QRegularExpression& amountPattern()
{
    // Accepts "12", "12.", "12.5" and ".5" with an optional sign. A lone point and exponent forms
    // are refused.
    static const QRegularExpression re(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)$)"));
    return re;
}

} // namespace

int MoneyFormat()
{
    return g_moneyFormat;
}

void SetMoneyFormat(int format)
{
    g_moneyFormat = format;
}

QString FormatAmount(double value, int decimals)
{
    // NaN and infinities skip the decimal form and come out as QString::number prints them.
    if (!std::isfinite(value))
        return QString::number(value);
    decimals = qBound(0, decimals, 15);

    // Rounds the 15-digit decimal form, so amounts typed with the shown decimals come out exact
    // and halves go away from zero.
    const Decimal d = toDecimal(std::fabs(value));
    // For 1234.5 with no decimals, keep is 4, so "1234" is kept and the next digit 5 rounds it up
    // to "1235".
    const int keep = d.exponent + 1 + decimals; // digits kept from the first significant one
    QString digits;                             // kept digits, scaled by 10^-decimals
    // A value below the last shown place rounds to nothing or to one unit of that place. For
    // example, 0.005 with two decimals has keep 0 and first digit 5, so it gives "1", which is
    // 0.01.
    if (keep <= 0) {
        digits = (keep == 0 && d.digits[0] >= u'5') ? QStringLiteral("1") : QStringLiteral("0");
    } else if (keep >= d.digits.size()) {
        digits = d.digits + QString(keep - d.digits.size(), u'0');
    } else {
        digits = d.digits.left(keep);
        // The carry runs left through nines: "1999" becomes "2000", and "999" becomes "000" with a
        // 1 prepended.
        if (d.digits[keep] >= u'5') {
            qsizetype i = digits.size() - 1;
            while (i >= 0 && digits[i] == u'9')
                digits[i--] = u'0';
            if (i >= 0)
                digits[i] = QChar(digits[i].unicode() + 1);
            else
                digits.prepend(u'1');
        }
    }
    // Pads on the left so at least one integer digit stays: "1" with two decimals becomes "001",
    // which prints as 0.01.
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), u'0') + digits;

    // Plain scans: every list row formats an amount, and a regular expression per call is slow.
    const auto nonZero = [](QChar c) { return c >= u'1' && c <= u'9'; };
    QString integerPart = digits.left(digits.size() - decimals);
    const auto firstNonZero = std::find_if(integerPart.cbegin(), integerPart.cend(), nonZero);
    integerPart = firstNonZero == integerPart.cend()
                      ? QStringLiteral("0")
                      : integerPart.mid(firstNonZero - integerPart.cbegin());

    QString out = groupThousands(integerPart);
    if (decimals > 0)
        out += u'.' + digits.right(decimals);
    // This tests the rounded digits, so -0.001 with no decimals prints "0" rather than "-0".
    const bool zero = std::none_of(digits.cbegin(), digits.cend(), nonZero);
    if (value < 0 && !zero)
        out.prepend(u'-');
    return out;
}

QString FormatMoney(double value)
{
    return FormatAmount(value, g_moneyFormat == 0 ? 0 : 2);
}

QString SignedAmount(int kind, double value)
{
    // Any other kind gets no prefix. A negative value keeps its own minus after the prefix.
    const QString prefix = kind == 0   ? QStringLiteral("+")
                           : kind == 1 ? QStringLiteral("-")
                                       : QString();
    return prefix + FormatMoney(value);
}

double ParseAmountOr(const QString& text, bool* ok)
{
    QString plain = text;
    // Commas are dropped wherever they stand, so grouping is not checked: "1,2,3" reads as 123.
    plain.remove(u',');
    plain = plain.trimmed();
    const bool valid = amountPattern().match(plain).hasMatch();
    // ok is written on both outcomes, and a refused text returns 0.0.
    if (ok)
        *ok = valid;
    if (!valid)
        return 0.0;
    const QByteArray bytes = plain.toLatin1();
    const char* first = bytes.constData();
    // from_chars accepts a leading minus but not a plus.
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double value = 0.0;
    std::from_chars(first, bytes.constData() + bytes.size(), value);
    return value;
}

double ParseAmount(const QString& text)
{
    bool ok = false;
    const double value = ParseAmountOr(text, &ok);
    if (!ok)
        throw ParseError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate ParseDate(const QString& text)
{
    // The pattern checks only the shape. QDate then refuses impossible days such as "2007-02-30",
    // which throw like malformed texts.
    static const QRegularExpression re(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    const QRegularExpressionMatch m = re.match(text);
    QDate date;
    if (m.hasMatch())
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        throw ParseError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString WeekdaySuffix(const QDate& date)
{
    // Indexed by dayOfWeek minus one, Monday first. An invalid date reports 0 and gets an empty
    // suffix.
    static const std::array<QString, 7> suffixes = {
        QStringLiteral(" (월)"), QStringLiteral(" (화)"), QStringLiteral(" (수)"),
        QStringLiteral(" (목)"), QStringLiteral(" (금)"), QStringLiteral(" (토)"),
        QStringLiteral(" (일)")};
    const int day = date.dayOfWeek(); // 1 Monday ... 7 Sunday
    return day >= 1 && day <= 7 ? suffixes[day - 1] : QString();
}

QString MonthPattern(const QString& yearText, const QString& monthText)
{
    // Produces a LIKE pattern that matches every date of that month, using only the first four
    // characters of the year and the first two of the month text.
    return yearText.left(4) + u'-' + monthText.left(2) + u'%';
}

QString YearPattern(const QString& yearText)
{
    return yearText + u'%';
}

double RoundTotal(double sum)
{
    // Writing the sum with 15 significant digits and reading it back removes binary noise. For
    // example, 0.1 + 0.2 prints as "0.3" and returns 0.3.
    if (!std::isfinite(sum))
        return sum;
    std::array<char, 64> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), sum,
                                       std::chars_format::general, 15);
    double value = sum;
    std::from_chars(buffer.data(), written.ptr, value);
    return value;
}
