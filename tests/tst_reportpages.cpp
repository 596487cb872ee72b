/*
 * Checks how PaginateReport splits report rows into pages from the band heights, how MakeReportRow
 * marks a totals row, and what the printed date-time line holds. Pagination cases are compared
 * through a compact text of each page: its first row, its row count, and an s when the page
 * carries the summary band.
 */
#include "analysis/ReportPages.h"
#include "analysis/ReportTable.h"
#include "store/Today.h"

#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(ReportBands)

class TestReportPages : public QObject {
    Q_OBJECT

private slots:
    void paginate_data();
    void paginate();
    void totalsRows_data();
    void totalsRows();
    void dateTimeLine();
};

namespace {

// The month-by-item report: 29 rows fit a page (877 / 30).
const ReportBands monthByItem{1047, 95, 35, 30, 0, 40};
// The search report: 29 rows a page, the totals band after the last row.
const ReportBands search{1047, 95, 31, 30, 30, 40};

// Renders the pages as firstRow+rowCount, with s on a summary page, for example "0+29 29+0s".
QString describe(const std::vector<ReportPage>& pages)
{
    QStringList parts;
    for (const ReportPage& p : pages)
        parts << u"%1+%2%3"_s.arg(p.firstRow).arg(p.rowCount).arg(p.summary ? u"s"_s : u""_s);
    return parts.join(u' ');
}

} // namespace

void TestReportPages::paginate_data()
{
    QTest::addColumn<ReportBands>("bands");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("pages");

    // Even with no rows there is one page to print.
    QTest::newRow("no rows still one page") << monthByItem << 0 << u"0+0"_s;
    QTest::newRow("one row") << monthByItem << 1 << u"0+1"_s;
    QTest::newRow("a full page") << monthByItem << 29 << u"0+29"_s;
    QTest::newRow("one over a page") << monthByItem << 30 << u"0+29 29+1"_s;
    QTest::newRow("three pages") << monthByItem << 59 << u"0+29 29+29 58+1"_s;
    QTest::newRow("summary after the rows") << search << 28 << u"0+28s"_s;
    // With search's bands, 881 is left for rows; 29 rows take 870, so the 30-high summary band no
    // longer fits and gets a page of its own.
    QTest::newRow("summary without room moves on") << search << 29 << u"0+29 29+0s"_s;
    QTest::newRow("summary of an empty result") << search << 0 << u"0+0s"_s;
    // A row band taller than the room on a page still goes one row to a page rather than leaving
    // pages empty.
    QTest::newRow("band taller than the page")
        << ReportBands{100, 20, 20, 80, 0, 20} << 3 << u"0+1 1+1 2+1"_s;
}

void TestReportPages::paginate()
{
    QFETCH(ReportBands, bands);
    QFETCH(int, rows);
    QFETCH(QString, pages);
    QCOMPARE(describe(PaginateReport(bands, rows)), pages);
}

void TestReportPages::totalsRows_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<bool>("total");

    // Only the spaced total label in the first cell makes a totals row; the unspaced text and the
    // label in another cell do not.
    QTest::newRow("income total") << QStringList{u"수 입 합 계"_s, {}, {}, u"1,000"_s} << true;
    QTest::newRow("expense total") << QStringList{u"지 출 합 계"_s, {}, {}, u"500"_s} << true;
    QTest::newRow("category row") << QStringList{u"식비"_s, u"외식"_s, {}, u"500"_s} << false;
    QTest::newRow("label without blanks") << QStringList{u"수입합계"_s} << false;
    QTest::newRow("label elsewhere") << QStringList{u"식비"_s, u"수 입 합 계"_s} << false;
    QTest::newRow("empty row") << QStringList{} << false;
}

void TestReportPages::totalsRows()
{
    QFETCH(QStringList, cells);
    QFETCH(bool, total);
    const ReportRow row = MakeReportRow(cells);
    QCOMPARE(row.total, total);
    // The cells pass through unchanged.
    QCOMPARE(row.cells, cells);
}

void TestReportPages::dateTimeLine()
{
    const QString line = ReportDateTimeLine(QDateTime(QDate(2007, 2, 19), QTime(21, 5, 9)));
    QVERIFY2(line.startsWith(u"날짜:2007-02-19   시간:"_s), qPrintable(line));
    // The form of the hour is left open; only the zero-padded minutes and seconds are checked.
    QVERIFY2(line.contains(u"05"_s) && line.contains(u"09"_s), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestReportPages)
#include "tst_reportpages.moc"
