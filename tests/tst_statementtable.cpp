/*
 * Tests the statement-import parsing. StatementValues reads single cell texts into a date, an
 * amount in hundredths and an instalment count. StatementTable finds the header row and each
 * column's role in a sheet, then turns the rows below that header into StatementLine records.
 * Sheets are written as '|'-separated text and built by sheetOf, and describe flattens each line
 * into one string so a whole result can be compared at once. The StatementColumns that recognise
 * returns is what lines consumes, and a default StatementColumns stands for "no header found".
 */
#include "statements/StatementTable.h"
#include "statements/StatementValues.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows written as text: one row a line, cells separated by '|'.
StatementSheet sheetOf(const QString& text)
{
    StatementSheet sheet;
    // An empty line becomes a row with no cells rather than one empty cell, because splitting an
    // empty QString yields one empty element.
    for (const QString& line : text.split(u'\n'))
        sheet.rows.append(line.isEmpty() ? QStringList() : line.split(u'|'));
    return sheet;
}

// A line as one text: row, date, content, cents, deposit, months, cancelled, problem.
QString describe(const StatementLine& l)
{
    // For example, row 2 with date 2026-11-02, amount 450000 hundredths, no deposit and one month
    // gives "2 2026-11-02 편의점 450000 1m". A null date prints as an empty string, which leaves two
    // blanks, as in row 9 of cardLines. Only the presence of a problem is shown, as " !", so its
    // wording is never compared.
    return u"%1 %2 %3 %4%5 %6m%7%8"_s.arg(l.row)
        .arg(l.date.toString(Qt::ISODate), l.content)
        .arg(l.cents)
        .arg(l.deposit ? u" 입금"_s : QString())
        .arg(l.instalmentMonths)
        .arg(l.cancelled ? u" 취소"_s : QString(), l.problem.isEmpty() ? QString() : u" !"_s);
}

QStringList describeAll(const QList<StatementLine>& lines)
{
    QStringList out;
    for (const StatementLine& l : lines)
        out.append(describe(l));
    return out;
}

// Brace-initialises StatementColumns in member order: the header row, then the column indexes of
// date, content, amount, deposit, instalment and status. A value of -1 marks a role with no
// column.
StatementColumns columns(int header, int date, int content, int amount, int deposit, int instalment,
                         int status = -1)
{
    return {header, date, content, amount, deposit, instalment, status};
}

} // namespace

// Each data-driven test pairs a _data slot that adds named rows with a slot that takes one row at
// a time through QFETCH.
class TestStatementTable : public QObject {
    Q_OBJECT

private slots:
    // Accepted dates are inclusive of 1990-01-01 and 2100-12-31. Two-digit years map 26 to 2026
    // and 95 to 1995. Anything unreadable or outside that range must come back as a null QDate.
    void date_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QDate d(2026, 12, 1);
        QTest::newRow("dots") << u"2026.12.01"_s << d;
        QTest::newRow("dashes") << u"2026-12-01"_s << d;
        QTest::newRow("slashes") << u"2026/12/01"_s << d;
        QTest::newRow("digits") << u"20261201"_s << d;
        QTest::newRow("with time") << u"2026-12-01 13:05:22"_s << d;
        QTest::newRow("with minutes") << u"2026.12.01 13:05"_s << d;
        QTest::newRow("two-digit year") << u"26.12.01"_s << d;
        QTest::newRow("two-digit year of the 1990s") << u"95.03.04"_s << QDate(1995, 3, 4);
        QTest::newRow("trailing dot") << u"2026.12.01."_s << d;
        QTest::newRow("single digits") << u"2026.12.1"_s << d;
        QTest::newRow("korean") << u"2026년 12월 1일"_s << d;
        QTest::newRow("blanks around") << u" 2026-12-01 "_s << d;
        // The row name marks a bare number read as a spreadsheet-style day count, not as eight
        // digits.
        QTest::newRow("date serial") << u"46357"_s << d;
        QTest::newRow("leap day") << u"2028-02-29"_s << QDate(2028, 2, 29);
        QTest::newRow("first day") << u"1990-01-01"_s << QDate(1990, 1, 1);
        QTest::newRow("last day") << u"2100-12-31"_s << QDate(2100, 12, 31);
        QTest::newRow("impossible day") << u"2026-02-30"_s << QDate();
        QTest::newRow("month 13") << u"2026.13.01"_s << QDate();
        QTest::newRow("before 1990") << u"1989-12-31"_s << QDate();
        QTest::newRow("after 2100") << u"2101-01-01"_s << QDate();
        QTest::newRow("no year") << u"12/01"_s << QDate();
        QTest::newRow("empty") << QString() << QDate();
        QTest::newRow("words") << u"합계"_s << QDate();
        QTest::newRow("time only") << u"13:05:22"_s << QDate();
    }

    void date()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(StatementValues::date(text), date);
    }

    // Amounts are returned in hundredths: "1,234,567" gives 123456700. A minus sign, parentheses
    // and a leading triangle all make the value negative. Blank text and a lone dash succeed with
    // 0. Half a hundredth rounds away from zero, so -0.005 gives -1, while 2.994 gives 299.
    void cents_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("separators") << u"1,234,567"_s << true << 123456700LL;
        QTest::newRow("won sign") << u"12,000원"_s << true << 1200000LL;
        QTest::newRow("won with blank") << u"12,000 원"_s << true << 1200000LL;
        QTest::newRow("minus") << u"-3,500"_s << true << -350000LL;
        QTest::newRow("parentheses") << u"(3,500)"_s << true << -350000LL;
        QTest::newRow("triangle") << u"△3,500"_s << true << -350000LL;
        QTest::newRow("plus") << u"+7,000"_s << true << 700000LL;
        QTest::newRow("cents") << u"1234.56"_s << true << 123456LL;
        QTest::newRow("one decimal") << u"0.1"_s << true << 10LL;
        QTest::newRow("half a cent rounds away") << u"-0.005"_s << true << -1LL;
        QTest::newRow("below half a cent") << u"2.994"_s << true << 299LL;
        QTest::newRow("blank") << u"  "_s << true << 0LL;
        QTest::newRow("lone dash") << u"-"_s << true << 0LL;
        QTest::newRow("zero") << u"0"_s << true << 0LL;
        // Fifteen integer digits is the largest accepted size; the sixteen-digit value on the next
        // row is refused.
        QTest::newRow("largest") << u"999,999,999,999,999"_s << true << 99999999999999900LL;
        QTest::newRow("too many digits") << u"1,000,000,000,000,000"_s << false << 0LL;
        QTest::newRow("two points") << u"1.2.3"_s << false << 0LL;
        QTest::newRow("letters") << u"12a"_s << false << 0LL;
        QTest::newRow("foreign currency") << u"USD 12.00"_s << false << 0LL;
        QTest::newRow("exponent") << u"1e5"_s << false << 0LL;
    }

    void cents()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, cents);
        // Starting at -1 makes an ok result that never wrote the value fail the compare. On
        // failure the value is not checked at all.
        qint64 read = -1;
        QCOMPARE(StatementValues::cents(text, &read), ok);
        if (ok)
            QCOMPARE(read, cents);
    }

    // No digits at all, and zero, both read as a single payment (1). Digits after words count, as
    // in the 12 after the prefix. An out-of-range count such as 120 gives 0.
    void instalmentMonths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("months");
        QTest::newRow("lump sum") << u"일시불"_s << 1;
        QTest::newRow("blank") << QString() << 1;
        QTest::newRow("months") << u"3개월"_s << 3;
        QTest::newRow("zero-padded") << u"03"_s << 3;
        QTest::newRow("zero") << u"00"_s << 1;
        QTest::newRow("word and number") << u"할부 12"_s << 12;
        QTest::newRow("use kind") << u"해외"_s << 1;
        QTest::newRow("too many") << u"120개월"_s << 0;
    }

    void instalmentMonths()
    {
        QFETCH(QString, text);
        QFETCH(int, months);
        QCOMPARE(StatementValues::instalmentMonths(text), months);
    }

    // Expected values are built with columns(header, date, content, amount, deposit, instalment,
    // status). A default StatementColumns means recognition must fail.
    void recognise_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<StatementColumns>("expected");
        QTest::newRow("card with title lines")
            << u"OO카드 이용대금 명세서\n이용기간|2026.11.01~2026.11.30\n\n"
               u"이용일자|이용하신 곳|이용금액|할부개월|결제금액"_s
            << columns(3, 0, 1, 2, -1, 3);
        QTest::newRow("bank with withdrawals and deposits")
            << u"거래일시|적요|기재내용|출금액|입금액|잔액"_s << columns(0, 0, 2, 3, 4, -1);
        QTest::newRow("counterparty before kind")
            << u"거래일자|내용|적요|찾으신금액|맡기신금액"_s << columns(0, 0, 1, 3, 4, -1);
        // Of two amount-like headings, the more specific later one, at index 3, wins over the
        // generic one at index 2.
        QTest::newRow("specific amount over generic")
            << u"승인일자|가맹점명|금액|이용금액|이용구분"_s << columns(0, 0, 1, 3, -1, 4);
        QTest::newRow("amount with unit")
            << u"이용일| 가맹점명 |이용금액(원)"_s << columns(0, 0, 1, 2, -1, -1);
        QTest::newRow("status column")
            << u"이용일자|이용가맹점|승인금액|할부|취소여부"_s << columns(0, 0, 1, 2, -1, 3, 4);
        // Blanks inside header words are ignored when matching headings.
        QTest::newRow("header split by blanks")
            << u"이 용 일 자|가 맹 점 명|이 용 금 액"_s << columns(0, 0, 1, 2, -1, -1);
        QTest::newRow("date but no amount") << u"이용일자|가맹점명|비고"_s << StatementColumns();
        QTest::newRow("amount but no date") << u"가맹점명|이용금액"_s << StatementColumns();
        QTest::newRow("empty sheet") << QString() << StatementColumns();
        // HeaderSearchRows title lines put the header at index HeaderSearchRows, the first row
        // outside the search. The next row puts it at the last searched index.
        QTest::newRow("header too far down")
            << QString(u"제목\n"_s.repeated(StatementTable::HeaderSearchRows) +
                       u"이용일자|가맹점명|이용금액"_s)
            << StatementColumns();
        QTest::newRow("header on the last searched row")
            << QString(u"제목\n"_s.repeated(StatementTable::HeaderSearchRows - 1) +
                       u"이용일자|가맹점명|이용금액"_s)
            << columns(StatementTable::HeaderSearchRows - 1, 0, 1, 2, -1, -1);
    }

    void recognise()
    {
        QFETCH(QString, sheet);
        QFETCH(StatementColumns, expected);
        const StatementColumns found = StatementTable::recognise(sheetOf(sheet));
        // headerRow is compared on its own first, so a failure names the row found before the
        // whole-struct comparison, which relies on StatementColumns equality.
        QCOMPARE(found.headerRow, expected.headerRow);
        QCOMPARE(found, expected);
    }

    // A layout key is the header row's cells joined by '|', with blanks inside cells removed and
    // trailing empty cells dropped. The November and December sheets therefore share a key despite
    // different titles and spacing. A row index outside the sheet, such as 5 or -1, gives an empty
    // key.
    void layoutKeyIgnoresTitlesAndBlanks()
    {
        const StatementSheet november =
            sheetOf(u"명세서 2026.11\n이용일자|이용 하신 곳|이용금액||"_s);
        const StatementSheet december =
            sheetOf(u"명세서 2026.12\n기간 12.01~12.31\n이용일자|이용하신곳|이용금액"_s);
        const StatementSheet other = sheetOf(u"이용일자|가맹점명|이용금액"_s);
        const QString key = StatementTable::layoutKey(november, 1);
        QCOMPARE(key, u"이용일자|이용하신곳|이용금액"_s);
        QCOMPARE(StatementTable::layoutKey(december, 2), key);
        QVERIFY(StatementTable::layoutKey(other, 0) != key);
        QCOMPARE(StatementTable::layoutKey(other, 5), QString());
        QCOMPARE(StatementTable::layoutKey(other, -1), QString());
    }

    // The trailing comments give each kept row's sheet index, counted from 0 with the title at 0
    // and the header at 1. Empty, subtotal, repeated-header, note, total and footnote rows yield
    // no line. Rows with an unreadable amount, an impossible date, a zero amount or a bad
    // instalment are still kept but flagged, with amount 0, a null date, or 1 month respectively.
    // Parentheses make the refund negative, and either cancel word in the status column sets
    // cancelled.
    void cardLines()
    {
        const StatementSheet sheet =
            sheetOf(u"OO카드 명세서\n"
                    u"이용일자|이용하신 곳|이용금액|할부개월|상태\n"
                    u"2026.11.02|편의점|4,500|일시불|\n"         // 2
                    u"\n"                                        // empty
                    u"2026.11.03|가전마트|900,000|3개월|\n"      // 4
                    u"2026.11.04|서점|(12,000)||\n"              // 5 refund
                    u"2026.11.05|식당|25,000||승인취소\n"        // 6 cancelled
                    u"소계|||929,500|\n"                         // subtotal
                    u"2026.11.06|주유소|5만원||\n"               // 8 unreadable amount
                    u"2026.02.30|빵집|3,000||\n"                 // 9 impossible date
                    u"2026.11.07|꽃집|0||\n"                     // 10 no amount
                    u"2026.11.08|학원|300,000|999개월|\n"        // 11 bad instalment
                    u"이용일자|이용하신 곳|이용금액|할부개월|\n" // repeated header
                    u"2026.11.09|약국|1,234.56|03|매출취소\n"    // 13
                    u"|해외이용 수수료 포함||\n"                 // note row
                    u"합계|||2,000,000|\n"
                    u"※ 위 금액은 결제일 기준입니다."_s);
        const StatementColumns found = StatementTable::recognise(sheet);
        QCOMPARE(found, columns(1, 0, 1, 2, -1, 3, 4));
        const QStringList expected{
            u"2 2026-11-02 편의점 450000 1m"_s,     u"4 2026-11-03 가전마트 90000000 3m"_s,
            u"5 2026-11-04 서점 -1200000 1m"_s,     u"6 2026-11-05 식당 2500000 1m 취소"_s,
            u"8 2026-11-06 주유소 0 1m !"_s,        u"9  빵집 300000 1m !"_s,
            u"10 2026-11-07 꽃집 0 1m !"_s,         u"11 2026-11-08 학원 30000000 1m !"_s,
            u"13 2026-11-09 약국 123456 3m 취소"_s,
        };
        QCOMPARE(describeAll(StatementTable::lines(sheet, found)), expected);
    }

    // With a deposit column, a row holding only a deposit becomes a positive deposit line, and a
    // row holding only a withdrawal is a plain line. A row with both filled keeps the 1,000 as
    // 100000 but is flagged, and a row with both blank reads 0 and is flagged. The time after the
    // date is dropped, and the content comes from column 2, not the kind column at 1.
    void bankLines()
    {
        const StatementSheet sheet =
            sheetOf(u"거래내역 조회\n"
                    u"거래일시|적요|기재내용|출금액|입금액|잔액\n"
                    u"2026-12-01 09:10:11|타행이체|김철수|0|500,000|1,500,000\n"
                    u"2026-12-02 13:05:22|체크카드|마트|32,000|0|1,468,000\n"
                    u"2026-12-03 08:00:00|이체|양쪽|1,000|1,000|1,468,000\n"
                    u"2026-12-04 08:00:00|이체|빈칸|||1,468,000\n"
                    u"총계|||33,000|500,000|"_s);
        const StatementColumns found = StatementTable::recognise(sheet);
        QCOMPARE(found, columns(1, 0, 2, 3, 4, -1));
        const QStringList expected{
            u"2 2026-12-01 김철수 50000000 입금 1m"_s,
            u"3 2026-12-02 마트 3200000 1m"_s,
            u"4 2026-12-03 양쪽 100000 1m !"_s,
            u"5 2026-12-04 빈칸 0 1m !"_s,
        };
        QCOMPARE(describeAll(StatementTable::lines(sheet, found)), expected);
    }

    void linesOfNoHeaderAreNone()
    {
        // The single-cell first row matches no heading, so no header is found.
        const StatementSheet sheet = sheetOf(u"아무 표\n2026.11.02|편의점|4,500"_s);
        QCOMPARE(StatementTable::recognise(sheet), StatementColumns());
        QVERIFY(StatementTable::lines(sheet, StatementTable::recognise(sheet)).isEmpty());
        // Columns past the end of short rows read as blank, never out of bounds.
        QCOMPARE(StatementTable::lines(sheet, columns(0, 0, 7, 9, 11, 13)).size(), 1);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestStatementTable)
#include "tst_statementtable.moc"
