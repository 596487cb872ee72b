/*
 * Qt Test suite for the free presentation helpers: money formatting under a global money-format
 * setting, signed amounts by kind, amount and date parsing that throws ParseError on bad input,
 * weekday suffixes, month and year match patterns, and total rounding. Each data function adds
 * table rows, and its paired slot runs once per row, reading the columns with QFETCH. The money
 * format is process-wide state that several tests change, so cleanup resets it after every test
 * function so that one test's setting cannot leak into the next.
 */
#include "store/ParseError.h"
#include "store/Presentation.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPresentation : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls cleanup after each test function, so every test starts in whole-number format
    // 0 whatever the previous one set.
    void cleanup() { SetMoneyFormat(0); }

    void formatMoney_data();
    void formatMoney();
    void formatMoneyFollowsFormatSwitch();
    void signedAmount_data();
    void signedAmount();
    void parseAmount_data();
    void parseAmount();
    void parseAmountRejects_data();
    void parseAmountRejects();
    void parseAmountOr();
    void dateText();
    void parseDate_data();
    void parseDate();
    void parseDateRejects_data();
    void parseDateRejects();
    void weekdaySuffix_data();
    void weekdaySuffix();
    void patterns();
    void roundTotal();
};

// Format 0 gives whole numbers with comma grouping, and formats 1 and 2 both give two decimals.
// Rounding is half away from zero (2.5 becomes 3, -2.5 becomes -3), and a value that rounds to
// zero loses its sign (-0.4 becomes "0", not "-0").
void TestPresentation::formatMoney_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole 1234567") << 0 << 1234567.0 << u"1,234,567"_s;
    QTest::newRow("decimals 1234567") << 1 << 1234567.0 << u"1,234,567.00"_s;
    QTest::newRow("format 2 is decimals") << 2 << 1234567.0 << u"1,234,567.00"_s;
    QTest::newRow("negative") << 0 << -1234.0 << u"-1,234"_s;
    QTest::newRow("negative decimals") << 1 << -1234.5 << u"-1,234.50"_s;
    QTest::newRow("zero") << 0 << 0.0 << u"0"_s;
    QTest::newRow("zero decimals") << 1 << 0.0 << u"0.00"_s;
    QTest::newRow("negative zero") << 0 << -0.0 << u"0"_s;
    QTest::newRow("tiny negative") << 0 << -0.4 << u"0"_s;
    QTest::newRow("tiny negative decimals") << 1 << -0.004 << u"0.00"_s;
    QTest::newRow("three digits") << 0 << 999.0 << u"999"_s;
    QTest::newRow("four digits") << 0 << 1000.0 << u"1,000"_s;
    QTest::newRow("half up") << 0 << 2.5 << u"3"_s;
    QTest::newRow("half away from zero") << 0 << -2.5 << u"-3"_s;
    QTest::newRow("below half") << 0 << 1234.49 << u"1,234"_s;
    // 999999.5 rounds up to 1000000, so the carry adds a digit and a new comma group.
    QTest::newRow("carry") << 0 << 999999.5 << u"1,000,000"_s;
    QTest::newRow("half a cent") << 1 << 0.125 << u"0.13"_s;
    QTest::newRow("typed cents exact") << 1 << 1.15 << u"1.15"_s;
    // The double nearest 1.005 is slightly below it, so naive binary rounding would give 1.00, yet
    // the expected text is 1.01, as typed.
    QTest::newRow("decimal half") << 1 << 1.005 << u"1.01"_s;
    QTest::newRow("whole of small") << 0 << 0.5 << u"1"_s;
    QTest::newRow("fraction dropped") << 0 << 12345.5 << u"12,346"_s;
    QTest::newRow("large") << 0 << 999999999999.0 << u"999,999,999,999"_s;
    QTest::newRow("large decimals") << 1 << 999999999999.99 << u"999,999,999,999.99"_s;
    QTest::newRow("quadrillion") << 0 << 1e15 << u"1,000,000,000,000,000"_s;
    // 0.1 + 0.2 is 0.30000000000000004 in binary, and the extra digits must not appear.
    QTest::newRow("sum noise") << 1 << 0.1 + 0.2 << u"0.30"_s;
}

void TestPresentation::formatMoney()
{
    QFETCH(int, format);
    QFETCH(double, value);
    QFETCH(QString, expected);
    SetMoneyFormat(format);
    QCOMPARE(MoneyFormat(), format);
    QCOMPARE(FormatMoney(value), expected);
}

// FormatMoney reads the current global format, while FormatAmount takes the format as an argument
// and ignores the global one, shown here by asking for 0 while the global is 1.
void TestPresentation::formatMoneyFollowsFormatSwitch()
{
    SetMoneyFormat(0);
    QCOMPARE(FormatMoney(1234), u"1,234"_s);
    SetMoneyFormat(1);
    QCOMPARE(FormatMoney(1234), u"1,234.00"_s);
    QCOMPARE(FormatAmount(1234, 0), u"1,234"_s);
}

// Kind 0 gets a leading plus, kind 1 a minus on a positive value, and any other kind (2, 7) prints
// the plain formatted number.
void TestPresentation::signedAmount_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("income") << 0 << 1234.0 << u"+1,234"_s;
    QTest::newRow("expense") << 1 << 1234.0 << u"-1,234"_s;
    QTest::newRow("excluded") << 2 << 2000.0 << u"2,000"_s;
    QTest::newRow("other kind") << 7 << 5.0 << u"5"_s;
}

void TestPresentation::signedAmount()
{
    QFETCH(int, kind);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(SignedAmount(kind, value), expected);
}

// Accepted input includes a leading sign, commas in any position (they are simply dropped, so
// "1,2,3,4" is 1234), trailing blanks, and a bare leading or trailing decimal point.
void TestPresentation::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("list expense") << u"-1,234"_s << -1234.0;
    QTest::newRow("list income") << u"+12,345.50"_s << 12345.5;
    QTest::newRow("plain") << u"1234567"_s << 1234567.0;
    QTest::newRow("zero") << u"0"_s << 0.0;
    QTest::newRow("decimals") << u"1,234.56"_s << 1234.56;
    QTest::newRow("trailing point") << u"12."_s << 12.0;
    QTest::newRow("leading point") << u".5"_s << 0.5;
    QTest::newRow("odd separators") << u"1,2,3,4"_s << 1234.0;
    QTest::newRow("balance cell blanks") << u"1,234  "_s << 1234.0;
    QTest::newRow("large") << u"999,999,999,999.99"_s << 999999999999.99;
}

void TestPresentation::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(ParseAmount(text), expected);
}

// Each row must throw ParseError; the exponent form 1e5 counts as invalid, as does a date, whose
// inner dashes count as signs inside the number.
void TestPresentation::parseAmountRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << u"abc"_s;
    QTest::newRow("two points") << u"1.2.3"_s;
    QTest::newRow("sign only") << u"-"_s;
    QTest::newRow("sign inside") << u"12-3"_s;
    QTest::newRow("exponent") << u"1e5"_s;
    QTest::newRow("separators only") << u",,"_s;
    QTest::newRow("point only") << u"."_s;
    QTest::newRow("date") << u"2007-02-19"_s;
}

void TestPresentation::parseAmountRejects()
{
    QFETCH(QString, text);
    // A try/catch is used instead of QVERIFY_THROWS_EXCEPTION so the error message can be checked,
    // which must quote the rejected text unchanged.
    try {
        ParseAmount(text);
        QFAIL("no ParseError");
    } catch (const ParseError& e) {
        QCOMPARE(e.message(), u"'%1' is not a valid floating point value"_s.arg(text));
    }
}

// On failure ParseAmountOr returns 0.0 and clears *ok, and on success it sets *ok back to true. A
// null ok pointer is accepted.
void TestPresentation::parseAmountOr()
{
    bool ok = true;
    QCOMPARE(ParseAmountOr(u"abc"_s, &ok), 0.0);
    QVERIFY(!ok);
    QCOMPARE(ParseAmountOr(u"-2,000"_s, &ok), -2000.0);
    QVERIFY(ok);
    QCOMPARE(ParseAmountOr(u"7"_s, nullptr), 7.0);
}

void TestPresentation::dateText()
{
    QCOMPARE(DateText(QDate(2007, 2, 9)), u"2007-02-09"_s);
    QCOMPARE(DateText(QDate(2100, 12, 31)), u"2100-12-31"_s);
}

void TestPresentation::parseDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("ordinary") << u"2007-02-19"_s << QDate(2007, 2, 19);
    QTest::newRow("leap day") << u"2008-02-29"_s << QDate(2008, 2, 29);
    QTest::newRow("year end") << u"1990-12-31"_s << QDate(1990, 12, 31);
}

// Besides the parsed value, formatting it back must give the exact input, so the text form is a
// lossless round trip.
void TestPresentation::parseDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    QCOMPARE(ParseDate(text), expected);
    QCOMPARE(DateText(ParseDate(text)), text);
}

// Only zero-padded yyyy-MM-dd naming a real calendar day is accepted, so a weekday suffix, month
// 13, day 0 or 29 February in a non-leap year all throw.
void TestPresentation::parseDateRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("no leading zeros") << u"2007-2-19"_s;
    QTest::newRow("slashes") << u"2007/02/19"_s;
    QTest::newRow("weekday suffix") << u"2007-02-19 (월)"_s;
    QTest::newRow("month 13") << u"2007-13-01"_s;
    QTest::newRow("february 30") << u"2007-02-30"_s;
    QTest::newRow("not a leap year") << u"2007-02-29"_s;
    QTest::newRow("day 0") << u"2007-02-00"_s;
    QTest::newRow("words") << u"today"_s;
}

void TestPresentation::parseDateRejects()
{
    QFETCH(QString, text);
    QVERIFY_THROWS_EXCEPTION(ParseError, ParseDate(text));
}

void TestPresentation::weekdaySuffix_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("sunday") << QDate(2007, 2, 18) << u" (일)"_s;
    QTest::newRow("monday") << QDate(2007, 2, 19) << u" (월)"_s;
    QTest::newRow("tuesday") << QDate(2007, 2, 20) << u" (화)"_s;
    QTest::newRow("wednesday") << QDate(2007, 2, 21) << u" (수)"_s;
    QTest::newRow("thursday") << QDate(2007, 2, 22) << u" (목)"_s;
    QTest::newRow("friday") << QDate(2007, 2, 23) << u" (금)"_s;
    QTest::newRow("saturday") << QDate(2007, 2, 24) << u" (토)"_s;
}

// The suffix is four characters (space, parenthesis, weekday syllable, parenthesis), so date plus
// suffix is 10 + 4 = 14. Taking the left 10 characters removes the suffix and yields text
// ParseDate accepts.
void TestPresentation::weekdaySuffix()
{
    QFETCH(QDate, date);
    QFETCH(QString, suffix);
    QCOMPARE(WeekdaySuffix(date), suffix);
    const QString cell = DateText(date) + WeekdaySuffix(date);
    QCOMPARE(cell.size(), 14);
    QCOMPARE(ParseDate(cell.left(10)), date);
}

// The month argument carries the 월 marker, which the pattern drops: "02월" with year 2007 gives
// "2007-02%".
void TestPresentation::patterns()
{
    QCOMPARE(MonthPattern(u"2007"_s, u"02월"_s), u"2007-02%"_s);
    QCOMPARE(MonthPattern(u"2100"_s, u"12월"_s), u"2100-12%"_s);
    QCOMPARE(YearPattern(u"2007"_s), u"2007%"_s);
}

// Ten additions of 0.1 give 0.9999999999999999, not 1.0, and RoundTotal must snap such sums to the
// intended value while leaving a large amount with cents unchanged.
void TestPresentation::roundTotal()
{
    QCOMPARE(RoundTotal(0.1 + 0.2), 0.3);
    QCOMPARE(RoundTotal(100000.0 - 130000.0), -30000.0);
    double sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += 0.1;
    QVERIFY(sum != 1.0);
    QCOMPARE(RoundTotal(sum), 1.0);
    QCOMPARE(RoundTotal(123456789012.34), 123456789012.34);
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object, and the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestPresentation)
#include "tst_presentation.moc"
