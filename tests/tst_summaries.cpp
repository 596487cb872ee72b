/*
 * Tests the Summaries reports against one ledger that initTestCase writes once and every test only
 * reads. The reports covered are daily totals for a month, one day's entries, per-item totals for
 * a month, and per-item monthly columns for a year. texts flattens each report's rows into
 * "cell|cell" strings, adding a marker to income and expense totals rows, so expected tables are
 * plain string lists; yearRow builds the wide year rows the same way. The data mixes excluded
 * entries, empty and case-differing names, quotes and pattern characters in names, and entries
 * outside the month or year under test. cleanup sets money format 0 after every test, so
 * twoDecimalFormat cannot change the results of later tests.
 */
#include "analysis/Summaries.h"
#include "store/Presentation.h"
#include "support/LedgerEntries.h"
#include "support/TestAppFolder.h"

#include <QtTest>

namespace {

// 20 Hangul syllables: the 40 bytes a category name may hold.
const QString longGroup = QStringLiteral("가나다라마바사아자차카타파하가나다라마바");
// Also 20 syllables, so the minor name is as long as the major name.
const QString longItem = QStringLiteral("하파타카차자아사바마라다나가하파타카차자");
// A quote, "%" and "_" in one minor name; a summary must keep them as literal text. In the sorted
// month and year tables this name comes before the Hangul minors under the same major.
const QString oddItem = QStringLiteral("O'Brien 50%_off");

// Income and expense of February 2007 with the cases that trouble a summary: a minor name under
// both income and expense, an empty category, names differing in letter case, quotes, "%" and
// "_" in a name, 40-byte names, excluded entries, and entries of other months and years.
void arrange(TestAppFolder& app)
{
    // The expected tables fix what the leading numbers do. Entries with 2 in the second field (the
    // 50,000 and 70,000 rows) appear in no report. The 2006 and 2017 rows share the February date
    // but must stay out of every 2007 report.
    const std::vector<EntryRow> rows = {
        {QStringLiteral("2007-02-01"),
         0,
         0,
         QStringLiteral("수입"),
         QStringLiteral("급여"),
         2000000,
         {}},
        {QStringLiteral("2007-02-01"),
         1,
         1,
         QStringLiteral("식비"),
         QStringLiteral("외식"),
         12000,
         {}},
        {QStringLiteral("2007-02-03"),
         1,
         3,
         QStringLiteral("식비"),
         QStringLiteral("외식"),
         8000,
         {}},
        {QStringLiteral("2007-02-03"),
         2,
         4,
         QStringLiteral("현금입금"),
         QStringLiteral("국민"),
         50000,
         {}},
        {QStringLiteral("2007-02-05"),
         2,
         6,
         QStringLiteral("본인 통장간 이체"),
         QStringLiteral("국민 > 신한"),
         70000,
         {}},
        {QStringLiteral("2007-02-10"),
         1,
         7,
         QStringLiteral("교통"),
         QStringLiteral("주유비"),
         55500,
         {}},
        {QStringLiteral("2007-02-10"), 0, 2, QStringLiteral("수입"), oddItem, 1000, {}},
        {QStringLiteral("2007-02-14"), 1, 1, QString(), QString(), 3000, {}},
        {QStringLiteral("2007-02-20"),
         0,
         0,
         QStringLiteral("수입"),
         QStringLiteral("환급"),
         500,
         {}},
        {QStringLiteral("2007-02-20"),
         1,
         1,
         QStringLiteral("생활"),
         QStringLiteral("환급"),
         700,
         {}},
        {QStringLiteral("2007-02-21"),
         1,
         1,
         QStringLiteral("Food"),
         QStringLiteral("Lunch"),
         1000,
         {}},
        {QStringLiteral("2007-02-22"),
         1,
         1,
         QStringLiteral("food"),
         QStringLiteral("lunch"),
         2000,
         {}},
        {QStringLiteral("2007-02-28"), 1, 1, longGroup, longItem, 4000, {}},
        {QStringLiteral("2007-03-02"),
         1,
         1,
         QStringLiteral("식비"),
         QStringLiteral("외식"),
         9990,
         {}},
        {QStringLiteral("2007-12-31"),
         1,
         7,
         QStringLiteral("식비"),
         QStringLiteral("외식"),
         1010,
         {}},
        {QStringLiteral("2006-02-15"),
         0,
         0,
         QStringLiteral("수입"),
         QStringLiteral("급여"),
         1900000,
         {}},
        {QStringLiteral("2017-02-15"),
         1,
         1,
         QStringLiteral("식비"),
         QStringLiteral("외식"),
         777,
         {}},
    };
    // Written once for the whole test case; the tests never write, so their order does not matter.
    for (const EntryRow& row : rows)
        addEntry(app, row);
}

// Rows as "a|b|c" texts, so expected tables read like the lists.
QStringList texts(const std::vector<TextRow>& rows)
{
    // Example: cells {"수 입 합 계", "", "", "500"} with the income tag become "수 입 합 계|||500
    // <income>". Empty cells keep their separators, so column positions stay visible.
    QStringList out;
    for (const TextRow& row : rows) {
        QString line = row.cells.join(u'|');
        // The tag is the only way a totals row differs from a data row with the same cells, so it
        // is spelled out in the text.
        if (row.tag == TextTableModel::RowTag::IncomeTotal)
            line += QStringLiteral(" <income>");
        else if (row.tag == TextTableModel::RowTag::ExpenseTotal)
            line += QStringLiteral(" <expense>");
        out << line;
    }
    return out;
}

// A year row: major, minor, then month:amount pairs, then the year total.
QString yearRow(const QString& group, const QString& item, const std::map<int, QString>& months,
                const QString& total, const QString& tag = {})
{
    QStringList cells{group, item};
    // Months without an amount become empty cells, so a row always has 15 cells: two names, 12
    // months and the year total.
    for (int m = 1; m <= 12; ++m)
        cells << (months.count(m) ? months.at(m) : QString());
    cells << total;
    // The tag is appended with no separator, so it must carry its own leading space, matching what
    // texts adds.
    return cells.join(u'|') + tag;
}

} // namespace

class TestSummaries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after every test function, so the two-decimal format set in twoDecimalFormat does not
    // reach the tests that follow.
    void cleanup() { SetMoneyFormat(0); }
    void cleanupTestCase() { delete m_app; }
    void daily_data();
    void daily();
    void day_data();
    void day();
    void monthByItem_data();
    void monthByItem();
    void yearByItem_data();
    void yearByItem();
    void unfinishedYearIsEmptyEverywhere_data();
    void unfinishedYearIsEmptyEverywhere();
    void twoDecimalFormat();

private:
    // Created in initTestCase and deleted in cleanupTestCase; each test builds its own Summaries
    // on this folder's data.
    TestAppFolder* m_app = nullptr;
};

void TestSummaries::initTestCase()
{
    m_app = new TestAppFolder;
    // Without a usable folder, none of the later comparisons would mean anything, so the whole
    // case stops here.
    QVERIFY(m_app->isValid());
    arrange(*m_app);
}

void TestSummaries::daily_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("expense");
    // Income is 2,000,000 + 1,000 + 500 = 2,001,500, and expense is 12,000 + 8,000 + 55,500 +
    // 3,000 + 700 + 1,000 + 2,000 + 4,000 = 86,200. On 02-03 the excluded 50,000 leaves the income
    // cell empty instead of "0". 02-05 holds only an excluded entry, so it has no row at all. The
    // 2006 and 2017 February entries do not count.
    QTest::newRow("days with income or expense; empty cells; excluded-only day left out")
        << QStringLiteral("02월") << QStringList{QStringLiteral("2007-02-01|2,000,000|12,000"),
                                                 QStringLiteral("2007-02-03||8,000"),
                                                 QStringLiteral("2007-02-10|1,000|55,500"),
                                                 QStringLiteral("2007-02-14||3,000"),
                                                 QStringLiteral("2007-02-20|500|700"),
                                                 QStringLiteral("2007-02-21||1,000"),
                                                 QStringLiteral("2007-02-22||2,000"),
                                                 QStringLiteral("2007-02-28||4,000")}
        << QStringLiteral("2,001,500") << QStringLiteral("86,200");
    // Totals with nothing behind them are formatted as "0", while empty day cells stay blank.
    QTest::newRow("expense only") << QStringLiteral("03월")
                                  << QStringList{QStringLiteral("2007-03-02||9,990")}
                                  << QStringLiteral("0") << QStringLiteral("9,990");
    // A month with no entries gives no rows but still yields two totals, both zero.
    QTest::newRow("no entries") << QStringLiteral("04월") << QStringList{} << QStringLiteral("0")
                                << QStringLiteral("0");
}

void TestSummaries::daily()
{
    QFETCH(QString, month);
    Summaries s(m_app->dm());
    QFETCH(QStringList, rows);
    QFETCH(QString, income);
    QFETCH(QString, expense);
    // The year and month are passed as texts; the month has the "02월" form used by every case
    // here.
    const Summaries::Daily d = s.daily(QStringLiteral("2007"), month);
    QCOMPARE(texts(d.rows), rows);
    QCOMPARE(FormatMoney(d.income), income);
    QCOMPARE(FormatMoney(d.expense), expense);
}

void TestSummaries::day_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("withIncome");
    QTest::addColumn<bool>("withExpense");
    QTest::addColumn<QStringList>("rows");
    // Income rows come first and are closed by their own totals row, and then the expense rows
    // follow. On this date the same minor name appears under both income and expense, and each
    // stays in its own section.
    QTest::newRow("income then expense, each with its totals")
        << QStringLiteral("2007-02-20") << true << true
        << QStringList{QStringLiteral("수입|환급|현금수입|500"),
                       QStringLiteral("수 입 합 계|||500 <income>"),
                       QStringLiteral("생활|환급|현금지출|700"),
                       QStringLiteral("지 출 합 계|||700 <expense>")};
    // Asking for expenses only drops the income section and its totals row entirely. The excluded
    // 50,000 on that day does not appear either.
    QTest::newRow("expenses only, in the order entered")
        << QStringLiteral("2007-02-03") << false << true
        << QStringList{QStringLiteral("식비|외식|통장지출|8,000"),
                       QStringLiteral("지 출 합 계|||8,000 <expense>")};
    // A date with quotes must be taken literally. It matches no entry, and the report still shows
    // both totals rows at zero.
    QTest::newRow("a date with a quote matches nothing, harmlessly")
        << QStringLiteral("2007-02-01' or '1'='1") << true << true
        << QStringList{QStringLiteral("수 입 합 계|||0 <income>"),
                       QStringLiteral("지 출 합 계|||0 <expense>")};
}

void TestSummaries::day()
{
    QFETCH(QString, date);
    Summaries s(m_app->dm());
    QFETCH(bool, withIncome);
    QFETCH(bool, withExpense);
    QFETCH(QStringList, rows);
    QCOMPARE(texts(s.day(date, withIncome, withExpense)), rows);
}

void TestSummaries::monthByItem_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QStringList>("rows");
    // Rows are ordered by major and then minor name in code-point order. That puts the ASCII names
    // before Hangul, "Food" before "food", and the empty category first. Names that differ only in
    // letter case stay as separate rows. The two 식비/외식 entries merge into one row: 12,000 + 8,000
    // = 20,000.
    QTest::newRow("both sections")
        << QStringLiteral("02월")
        << QStringList{QStringLiteral("수입|") + oddItem + QStringLiteral("|통장수입|1,000"),
                       QStringLiteral("수입|급여|현금수입|2,000,000"),
                       QStringLiteral("수입|환급|현금수입|500"),
                       QStringLiteral("수 입 합 계|||2,001,500 <income>"),
                       QStringLiteral("||현금지출|3,000"),
                       QStringLiteral("Food|Lunch|현금지출|1,000"),
                       QStringLiteral("food|lunch|현금지출|2,000"),
                       longGroup + u'|' + longItem + QStringLiteral("|현금지출|4,000"),
                       QStringLiteral("교통|주유비|카드지출|55,500"),
                       QStringLiteral("생활|환급|현금지출|700"),
                       QStringLiteral("식비|외식|통장지출|20,000"),
                       QStringLiteral("지 출 합 계|||86,200 <expense>")};
    // In contrast with day, a month without income has no income totals row here at all.
    QTest::newRow("expenses only: no income totals row")
        << QStringLiteral("03월")
        << QStringList{QStringLiteral("식비|외식|현금지출|9,990"),
                       QStringLiteral("지 출 합 계|||9,990 <expense>")};
    // A month with no entries has no rows at all, not even zero totals rows.
    QTest::newRow("no entries") << QStringLiteral("04월") << QStringList{};
}

void TestSummaries::monthByItem()
{
    QFETCH(QString, month);
    Summaries s(m_app->dm());
    QFETCH(QStringList, rows);
    QCOMPARE(texts(s.monthByItem(QStringLiteral("2007"), month)), rows);
}

void TestSummaries::yearByItem_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("rows");
    const QString in = QStringLiteral(" <income>");
    const QString out = QStringLiteral(" <expense>");
    // The 식비/외식 row adds up across months: 20,000 + 9,990 + 1,010 = 31,000. The expense total is
    // 86,200 + 9,990 + 1,010 = 97,200. The 2017 entry of 777 must not leak into 2007.
    QTest::newRow("2007")
        << QStringLiteral("2007")
        << QStringList{yearRow(QStringLiteral("수입"), oddItem, {{2, QStringLiteral("1,000")}},
                               QStringLiteral("1,000")),
                       yearRow(QStringLiteral("수입"), QStringLiteral("급여"),
                               {{2, QStringLiteral("2,000,000")}}, QStringLiteral("2,000,000")),
                       yearRow(QStringLiteral("수입"), QStringLiteral("환급"),
                               {{2, QStringLiteral("500")}}, QStringLiteral("500")),
                       yearRow(QStringLiteral("수 입 합 계"), {},
                               {{2, QStringLiteral("2,001,500")}}, QStringLiteral("2,001,500"), in),
                       yearRow({}, {}, {{2, QStringLiteral("3,000")}}, QStringLiteral("3,000")),
                       yearRow(QStringLiteral("Food"), QStringLiteral("Lunch"),
                               {{2, QStringLiteral("1,000")}}, QStringLiteral("1,000")),
                       yearRow(QStringLiteral("food"), QStringLiteral("lunch"),
                               {{2, QStringLiteral("2,000")}}, QStringLiteral("2,000")),
                       yearRow(longGroup, longItem, {{2, QStringLiteral("4,000")}},
                               QStringLiteral("4,000")),
                       yearRow(QStringLiteral("교통"), QStringLiteral("주유비"),
                               {{2, QStringLiteral("55,500")}}, QStringLiteral("55,500")),
                       yearRow(QStringLiteral("생활"), QStringLiteral("환급"),
                               {{2, QStringLiteral("700")}}, QStringLiteral("700")),
                       yearRow(QStringLiteral("식비"), QStringLiteral("외식"),
                               {{2, QStringLiteral("20,000")},
                                {3, QStringLiteral("9,990")},
                                {12, QStringLiteral("1,010")}},
                               QStringLiteral("31,000")),
                       yearRow(QStringLiteral("지 출 합 계"), {},
                               {{2, QStringLiteral("86,200")},
                                {3, QStringLiteral("9,990")},
                                {12, QStringLiteral("1,010")}},
                               QStringLiteral("97,200"), out)};
    // A year with income but no expense has no expense totals row.
    QTest::newRow("a year with one income entry only")
        << QStringLiteral("2006")
        << QStringList{yearRow(QStringLiteral("수입"), QStringLiteral("급여"),
                               {{2, QStringLiteral("1,900,000")}}, QStringLiteral("1,900,000")),
                       yearRow(QStringLiteral("수 입 합 계"), {},
                               {{2, QStringLiteral("1,900,000")}}, QStringLiteral("1,900,000"),
                               in)};
    // Years on both sides of the data's range must give empty tables, not rows of zeros.
    QTest::newRow("1999: no entries") << QStringLiteral("1999") << QStringList{};
    QTest::newRow("2101: no entries") << QStringLiteral("2101") << QStringList{};
}

void TestSummaries::yearByItem()
{
    QFETCH(QString, year);
    Summaries s(m_app->dm());
    QFETCH(QStringList, rows);
    QCOMPARE(texts(s.yearByItem(year)), rows);
}

void TestSummaries::unfinishedYearIsEmptyEverywhere_data()
{
    QTest::addColumn<QString>("year");
    // Each year here is incomplete or holds pattern characters; a prefix or pattern match would
    // widen it to real years, such as "20" covering 2006, 2007 and 2017. All three reports must
    // still come back empty.
    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << QStringLiteral("2");
    QTest::newRow("two digits, the start of every year 20xx") << QStringLiteral("20");
    QTest::newRow("three digits") << QStringLiteral("200");
    QTest::newRow("a wildcard") << QStringLiteral("20_7");
    QTest::newRow("a percent sign") << QStringLiteral("2%");
}

void TestSummaries::unfinishedYearIsEmptyEverywhere()
{
    QFETCH(QString, year);
    Summaries s(m_app->dm());
    // February is used because every year in the data has entries in that month, so any widening
    // of the year would show up here.
    QVERIFY(s.daily(year, QStringLiteral("02월")).rows.empty());
    QVERIFY(s.monthByItem(year, QStringLiteral("02월")).empty());
    QVERIFY(s.yearByItem(year).empty());
}

void TestSummaries::twoDecimalFormat()
{
    // After this call, the expected texts show every amount with two decimals, including zero
    // totals. cleanup sets format 0 again afterwards.
    SetMoneyFormat(1);
    Summaries s(m_app->dm());
    const Summaries::Daily d = s.daily(QStringLiteral("2007"), QStringLiteral("03월"));
    QCOMPARE(texts(d.rows), QStringList{QStringLiteral("2007-03-02||9,990.00")});
    QCOMPARE(FormatMoney(d.income), QStringLiteral("0.00"));
    QCOMPARE(texts(s.monthByItem(QStringLiteral("2007"), QStringLiteral("03월"))),
             (QStringList{QStringLiteral("식비|외식|현금지출|9,990.00"),
                          QStringLiteral("지 출 합 계|||9,990.00 <expense>")}));
}

QTEST_GUILESS_MAIN(TestSummaries)
#include "tst_summaries.moc"
