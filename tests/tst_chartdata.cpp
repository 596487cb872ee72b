/*
 * Checks ChartData against a fixed set of ledger entries: which majors are offered for a date
 * pattern and kind, and the sums behind each bar. Also covers the free helpers that turn bars into
 * percentage shares, format a percentage and build chart titles. Entries are inserted once in
 * initTestCase into a folder shared by every test, since no test writes to it.
 */
#include "analysis/ChartData.h"
#include "store/Database.h"
#include "support/TestAppFolder.h"

#include <cmath>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Gubun follows Kind: 0 for kind 0, 1 for kind 1 and 6 for anything else. Won is bound as a float
// so the 0.5 entry keeps its fraction.
void addEntry(TestAppFolder& app, const QString& date, int kind, const QString& group,
              const QString& item, double won)
{
    Query q(app.dm().cnData);
    q.setSql(u"Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won) "
             u"Values (:d, :k, :g, :i, :t, :w)"_s);
    q.setText(u"d"_s, date);
    q.setInt(u"k"_s, kind);
    q.setText(u"g"_s, group);
    q.setText(u"i"_s, item);
    q.setInt(u"t"_s, kind == 0 ? 0 : kind == 1 ? 1 : 6);
    q.setFloat(u"w"_s, won);
    q.exec();
}

// February 2007: one income, spending in three major categories, a transfer (kind 2) under a
// spending category; one entry in March and one in 2008.
void arrange(TestAppFolder& app)
{
    addEntry(app, u"2007-02-01"_s, 0, u"수입"_s, u"급여"_s, 2000000);
    addEntry(app, u"2007-02-03"_s, 1, u"식비"_s, u"외식"_s, 30000);
    addEntry(app, u"2007-02-10"_s, 1, u"식비"_s, u"장보기"_s, 50000);
    addEntry(app, u"2007-02-11"_s, 1, u"교통"_s, u"버스"_s, 20000);
    addEntry(app, u"2007-02-25"_s, 1, u"주거"_s, u"관리비"_s, 100000);
    // The half-won entry shows that sums keep fractions: food in February is 30000 + 50000 + 0.5 =
    // 80000.5.
    addEntry(app, u"2007-02-28"_s, 1, u"식비"_s, u"외식"_s, 0.5);
    // Kind 2 under food: its 999 must appear in no kind 1 choice or sum.
    addEntry(app, u"2007-02-15"_s, 2, u"식비"_s, u"외식"_s, 999);
    // Falls outside 2007-02% but inside 2007%, raising the food year sum to 90000.5 and meal to
    // 40000.5.
    addEntry(app, u"2007-03-01"_s, 1, u"식비"_s, u"외식"_s, 10000);
    addEntry(app, u"2008-02-01"_s, 1, u"의료"_s, u"병원"_s, 5000);
}

// Writes each bar as label=value with one decimal, joined by spaces. No bars give an empty string,
// which is what the no-data rows expect.
QString describe(const std::vector<ChartBar>& bars)
{
    QStringList parts;
    for (const ChartBar& b : bars)
        parts << b.label + u'=' + QString::number(b.value, 'f', 1);
    return parts.join(u' ');
}

} // namespace

class TestChartData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void groupChoices_data();
    void groupChoices();
    void sums_data();
    void sums();
    void shares();
    void percentText_data();
    void percentText();
    void titles();

private:
    TestAppFolder m_app;
};

void TestChartData::initTestCase()
{
    QVERIFY(m_app.isValid());
    arrange(m_app);
}

void TestChartData::groupChoices_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("choices");

    // The all-choice 모두 comes first, even for a month with no entries. The majors follow in name
    // order, not date order, since 식비 has the earliest February date.
    QTest::newRow("month spending")
        << u"2007-02%"_s << 1 << QStringList{u"모두"_s, u"교통"_s, u"식비"_s, u"주거"_s};
    QTest::newRow("month income") << u"2007-02%"_s << 0 << QStringList{u"모두"_s, u"수입"_s};
    QTest::newRow("empty month") << u"2007-05%"_s << 1 << QStringList{u"모두"_s};
    QTest::newRow("year spending")
        << u"2007%"_s << 1 << QStringList{u"모두"_s, u"교통"_s, u"식비"_s, u"주거"_s};
    QTest::newRow("other year") << u"2008%"_s << 1 << QStringList{u"모두"_s, u"의료"_s};
}

void TestChartData::groupChoices()
{
    QFETCH(QString, pattern);
    QFETCH(int, kind);
    QFETCH(QStringList, choices);
    ChartData data(m_app.dm());
    QCOMPARE(data.groupChoices(pattern, kind), choices);
}

// An empty group gives one bar per major; a named group gives its minors. Kind 0 with a spending
// major gives no bars at all.
void TestChartData::sums_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("bars");

    QTest::newRow("month by major")
        << u"2007-02%"_s << 1 << QString() << u"교통=20000.0 식비=80000.5 주거=100000.0"_s;
    QTest::newRow("month by minor of one")
        << u"2007-02%"_s << 1 << u"식비"_s << u"외식=30000.5 장보기=50000.0"_s;
    QTest::newRow("month income") << u"2007-02%"_s << 0 << QString() << u"수입=2000000.0"_s;
    QTest::newRow("year by major")
        << u"2007%"_s << 1 << QString() << u"교통=20000.0 식비=90000.5 주거=100000.0"_s;
    QTest::newRow("year by minor")
        << u"2007%"_s << 1 << u"식비"_s << u"외식=40000.5 장보기=50000.0"_s;
    QTest::newRow("category of the other kind") << u"2007-02%"_s << 0 << u"식비"_s << QString();
    QTest::newRow("empty month") << u"2007-05%"_s << 1 << QString() << QString();
}

void TestChartData::sums()
{
    QFETCH(QString, pattern);
    QFETCH(int, kind);
    QFETCH(QString, group);
    QFETCH(QString, bars);
    ChartData data(m_app.dm());
    QCOMPARE(describe(data.sums(pattern, kind, group)), bars);
}

// Each share is a percentage of the total: 20000 of 200000 is 10.
void TestChartData::shares()
{
    const std::vector<double> three =
        ChartShares({{u"a"_s, 20000}, {u"b"_s, 80000}, {u"c"_s, 100000}});
    QCOMPARE(three.size(), size_t(3));
    QCOMPARE(three[0], 10.0);
    QCOMPARE(three[1], 40.0);
    QCOMPARE(three[2], 50.0);

    QVERIFY(ChartShares({}).empty());
    // Bars that add up to nothing have no share, and no division by zero.
    for (const double share : ChartShares({{u"a"_s, 0}, {u"b"_s, 0}}))
        QCOMPARE(share, 0.0);
    for (const double share : ChartShares({{u"a"_s, 5}, {u"b"_s, -5}}))
        QVERIFY(std::isfinite(share));
}

// At most two decimals, trailing zeros dropped, then a space and %. For example 12.5 stays 12.5,
// 50.0 becomes 50, and 66.666666 rounds to 66.67.
void TestChartData::percentText_data()
{
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("thirds") << 100.0 / 3 << u"33.33 %"_s;
    QTest::newRow("half") << 50.0 << u"50 %"_s;
    QTest::newRow("one decimal") << 12.5 << u"12.5 %"_s;
    QTest::newRow("all") << 100.0 << u"100 %"_s;
    QTest::newRow("none") << 0.0 << u"0 %"_s;
    QTest::newRow("rounds up") << 66.666666 << u"66.67 %"_s;
}

void TestChartData::percentText()
{
    QFETCH(double, percent);
    QFETCH(QString, text);
    QCOMPARE(PercentText(percent), text);
}

// The month text is used as given, already ending in 월, and the subject is followed directly by
// 그래프. The year title leaves the month out.
void TestChartData::titles()
{
    QCOMPARE(MonthChartTitle(u"2007"_s, u"02월"_s, u"지출"_s), u"2007년 02월 지출그래프"_s);
    QCOMPARE(MonthChartTitle(u"2007"_s, u"12월"_s, u"식비"_s), u"2007년 12월 식비그래프"_s);
    QCOMPARE(YearChartTitle(u"2007"_s, u"수입"_s), u"2007년 수입그래프"_s);
}

QTEST_GUILESS_MAIN(TestChartData)
#include "tst_chartdata.moc"
