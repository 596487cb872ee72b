/*
 * Tests the report printouts by printing banded reports to PDF and reading them back with the
 * poppler command-line tools. readPdf turns pdftohtml's XML into positioned, bold-marked text
 * pieces per page and adds pdftotext's full page text. points converts layout units to PDF points,
 * so a test can compare a piece's position with a column rule. The table builders feed the report
 * classes either directly through render, or through printMonthByItem, printYear and
 * printSearchResult, which consult the printer check, ask questions through ScriptedDialogs and
 * open a ReportPreview. initTestCase fixes today's date so the printed date line is known, and
 * cleanup clears the printer check after every test so one test's choice never reaches the next.
 */
#include "analysis/gui/QuickReports.h"
#include "analysis/gui/ReportPreview.h"
#include "analysis/gui/ReportPrinting.h"
#include "store/Today.h"
#include "support/ScriptedDialogs.h"
#include "ui/StringGrid.h"

#include <QAction>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// One piece of text of a PDF page as poppler reads it: position in points, font, boldness.
struct PdfText {
    QString text; // blanks removed: poppler reads those of Qt's PDFs as U+0001
    // pdftohtml runs at zoom 1, so these are PDF points measured from the page's top-left corner;
    // right is left plus the width pdftohtml reports.
    double left = 0;
    double top = 0;
    double right = 0;
    bool bold = false;
};

// One page as read back: its size in points (width below height means portrait), its separate text
// pieces, and its whole text for searches that cross pieces.
struct PdfPage {
    double width = 0;
    double height = 0;
    std::vector<PdfText> texts;
    QString all; // every text of the page, blanks removed

    // Exact match on a piece, first one in reading order; the caller must pass text without
    // blanks, since pieces have theirs removed. The pointer stays valid while the page lives.
    const PdfText* find(const QString& text) const
    {
        for (const PdfText& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    // Substring match, for pieces where a label and an amount were joined, such as a total label
    // followed by its figure.
    const PdfText* findPart(const QString& text) const
    {
        for (const PdfText& t : texts)
            if (t.text.contains(text))
                return &t;
        return nullptr;
    }
    // has strips blanks and searches the whole page text, which also has its line breaks removed,
    // so a phrase split over pieces or lines still matches.
    bool has(const QString& text) const { return all.contains(QString(text).remove(u' ')); }
    bool hasPiece(const QString& text) const { return find(QString(text).remove(u' ')); }
};

// Waits up to 20 seconds; a timeout or a nonzero exit code ends the whole test run through qFatal
// with the tool's stderr, rather than failing one test. The result is stdout read as UTF-8.
QString run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads a PDF back through poppler: pdftohtml's XML for positions and fonts, pdftotext for the
// text of each page.
std::vector<PdfPage> readPdf(const QString& path)
{
    // -xml gives positioned text elements, -i skips images, -q silences messages, -stdout avoids a
    // file, and -zoom 1 keeps coordinates equal to points.
    const QString xml =
        run(u"pdftohtml"_s, {u"-xml"_s, u"-i"_s, u"-q"_s, u"-stdout"_s, u"-zoom"_s, u"1"_s, path});
    std::vector<PdfPage> pages;
    QXmlStreamReader reader(xml);
    // Each page element starts a new PdfPage; each text element is read through to its end tag and
    // added to the last page.
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto attr = [&](const char* name) {
            return reader.attributes().value(QLatin1StringView(name)).toDouble();
        };
        if (reader.name() == u"page") {
            pages.push_back({attr("width"), attr("height"), {}, {}});
        } else if (reader.name() == u"text") {
            PdfText t;
            t.left = attr("left");
            t.top = attr("top");
            t.right = t.left + attr("width");
            // Reads through nested markup inside the text element: any b element marks the piece
            // bold, and all character data is joined.
            while (!(reader.isEndElement() && reader.name() == u"text") && !reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.name() == u"b")
                    t.bold = true;
                if (reader.isCharacters())
                    t.text += reader.text();
            }
            t.text.remove(u' ').remove(u'\x01');
            // Pieces of one label split where the font changes (Hangul in a Latin face) join
            // again; labels stand further apart.
            std::vector<PdfText>& texts = pages.back().texts;
            // Merges only a piece on the same top line that starts no more than 4 points after the
            // previous one ends and not to its left. Example: a piece ending at 100 followed by
            // one at left 102 on the same top joins (gap 2); one at left 110 stays separate.
            if (!texts.empty() && texts.back().top == t.top && t.left - texts.back().right < 4 &&
                t.left >= texts.back().left) {
                texts.back().text += t.text;
                texts.back().right = t.right;
                // A joined piece counts as bold only when both parts are bold.
                texts.back().bold = texts.back().bold && t.bold;
            } else {
                texts.push_back(t);
            }
        }
    }
    // pdftotext separates pages with form feeds; SkipEmptyParts drops the empty part after the
    // last one, so the list matches the page count.
    const QStringList texts =
        run(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, path, u"-"_s}).split(u'\f', Qt::SkipEmptyParts);
    // Stops at the shorter of the two page lists, so a count mismatch leaves some pages with empty
    // whole text.
    for (size_t p = 0; p < pages.size() && p < static_cast<size_t>(texts.size()); ++p)
        pages[p].all =
            QString(texts.at(static_cast<qsizetype>(p))).remove(u' ').remove(u'\x01').remove(u'\n');
    return pages;
}

// Layout units (96 per inch, from the 10 mm margin) to PDF points from the page's edge.
double points(double units)
{
    // The margin is 10 mm = 10/25.4 × 72 ≈ 28.35 points, and one unit at 96 per inch is 0.75
    // points. Example: 654 units gives 28.35 + 490.5 = 518.85 points.
    return 10 / 25.4 * 72 + units * 0.75;
}

ReportRow row(const QStringList& cells)
{
    return MakeReportRow(cells);
}

// A month-by-item list: income rows, their total, expense rows, their total.
ReportTable monthByItem(int incomeRows, int expenseRows)
{
    // The table has incomeRows + expenseRows + 2 rows; monthByItem(3, 30) gives 35. The totals are
    // fixed strings, not sums of the rows: the tests only look for them as text.
    ReportTable table;
    table.headers = {u"대 분 류"_s, u"소 분 류"_s, u"유   형"_s, u"합  계"_s};
    for (int i = 0; i < incomeRows; ++i)
        table.rows.push_back(
            row({u"수입"_s, u"급여%1"_s.arg(i + 1), u"통장수입"_s, u"2,500,000"_s}));
    table.rows.push_back(row({u"수 입 합 계"_s, {}, {}, u"7,500,000"_s}));
    for (int i = 0; i < expenseRows; ++i)
        table.rows.push_back(
            row({u"식비"_s, u"외식%1"_s.arg(i + 1), u"현금지출"_s, u"%L1"_s.arg(1000 * (i + 1))}));
    table.rows.push_back(row({u"지 출 합 계"_s, {}, {}, u"406,000"_s}));
    return table;
}

// Two rows of 15 cells each: major and minor item, twelve months, then the year total; the total
// row leaves its minor cell empty.
ReportTable yearTable()
{
    ReportTable table;
    QStringList item{u"수입"_s, u"급여"_s};
    QStringList total{u"수 입 합 계"_s, {}};
    for (int m = 1; m <= 12; ++m) {
        item << u"2,500,000"_s;
        total << u"2,500,000"_s;
    }
    item << u"30,000,000"_s;
    total << u"30,000,000"_s;
    table.rows = {row(item), row(total)};
    return table;
}

// Six cells a row: the date cycles through days 01 to 28 (row 28 gives 2007-02-01 again), and the
// remark carries the row index so a test can tell which page holds a given row.
ReportTable searchTable(int rows)
{
    ReportTable table;
    for (int i = 0; i < rows; ++i)
        table.rows.push_back(row({u"2007-02-%1"_s.arg(i % 28 + 1, 2, 10, QChar(u'0')), u"식비"_s,
                                  u"외식"_s, u"현금지출"_s, u"-12,000"_s, u"점심 %1"_s.arg(i)}));
    return table;
}

// Income, spending and difference strings, reused by the tests that look for the printed totals
// line.
const SearchTotals searchTotals{u"2,500,000"_s, u"1,234,567"_s, u"1,265,433"_s};

// Given to setPrinterCheck so the print entry points take a printer to be defined, whatever this
// machine has.
bool printerPresent()
{
    return true;
}

// Given to setPrinterCheck so the print entry points take no printer to be defined.
bool printerMissing()
{
    return false;
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void monthByItemRunsOverTwoPages();
    void monthByItemTotalsPrintBold();
    void userTextIsNeverCut_data();
    void userTextIsNeverCut();
    void yearReportIsLandscapeWithMonths();
    void wideAmountIsSetSmallerNotCut();
    void budgetReportMarksRowsAndBoldsTheTotal();
    void searchReportEndsWithTotals();
    void searchTotalsMoveToANewPage();
    void tableFromAListKeepsItsShownOrder();
    void emptyListGivesTheWindowsMessage_data();
    void emptyListGivesTheWindowsMessage();
    void noPrinterOffersThePreviewForPdf_data();
    void noPrinterOffersThePreviewForPdf();
    void realPrinterCheckWithoutPrinter();
    void pdfFromThePreviewHoldsThePrintedPages();
    void pdfSavingAsksAndReports();
    void previewOpensOwnedAtItsSize_data();
    void previewOpensOwnedAtItsSize();
    void openPreviewComesToTheFront();
    void longReportOpensWithoutDrawingEveryPage();
    void printFromThePreviewGivesTheReportsPages();

private:
    // Lays out and prints one report to a fresh PDF in m_dir and returns its pages as read back.
    std::vector<PdfPage> render(BandedReport& report);
    // Removed with every PDF in it when the test object is destroyed.
    QTemporaryDir m_dir;
    // Counter that gives each written PDF a distinct file name across all tests.
    int m_files = 0;
};

void TestReports::initTestCase()
{
    // Every check below reads PDFs through these two tools, so the run stops at once without them.
    QVERIFY2(!QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty() &&
                 !QStandardPaths::findExecutable(u"pdftohtml"_s).isEmpty(),
             "poppler-utils is needed (scripts/install-deps.sh)");
    SetToday(QDate(2007, 2, 19));
}

void TestReports::cleanup()
{
    setPrinterCheck(nullptr);
}

std::vector<PdfPage> TestReports::render(BandedReport& report)
{
    // The pre-increment makes the first file report1.pdf and no name repeats. A failed write ends
    // the run.
    const QString path = m_dir.filePath(u"report%1.pdf"_s.arg(++m_files));
    report.layout();
    if (!report.printToPdf(path))
        qFatal("cannot write %s", qPrintable(path));
    return readPdf(path);
}

void TestReports::monthByItemRunsOverTwoPages()
{
    TQuickReport_DTI report(monthByItem(3, 30), u"2007"_s, u"02월"_s);
    // layout returns the page count here: 35 rows give 2 pages.
    QCOMPARE(report.layout(), 2);
    const std::vector<PdfPage> pages = render(report);
    QCOMPARE(pages.size(), size_t(2));
    for (size_t p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        QVERIFY(page.width < page.height);
        QVERIFY2(page.has(u"2007년도 02월 항목별 수입/지출 집계"_s), qPrintable(page.all));
        QVERIFY(page.has(u"날짜:2007-02-19"_s));
        // Pieces have their blanks removed, so each header is stripped before find; the differing
        // inner spacing of the sum header therefore does not matter.
        for (const QString& header : {u"대 분 류"_s, u"소 분 류"_s, u"유   형"_s, u"합 계"_s})
            QVERIFY2(page.find(QString(header).remove(u' ')), qPrintable(header));
        // Each page carries its number over the count, "1/2" then "2/2".
        QVERIFY(page.find(u"%1/2"_s.arg(p + 1)));
    }
    // 29 rows fit the first page; the rest, with the expense total, stand on the second.
    QVERIFY(pages[0].has(u"외식25"_s));
    // The 30th row is the 26th expense row: 3 income rows, their total and 25 expense rows come
    // before it.
    QVERIFY(!pages[0].has(u"외식26"_s));
    QVERIFY(pages[1].has(u"외식26"_s));
    QVERIFY(pages[1].has(u"지출합계"_s));
    QVERIFY(pages[1].has(u"406,000"_s));
}

void TestReports::monthByItemTotalsPrintBold()
{
    TQuickReport_DTI report(monthByItem(1, 1), u"2007"_s, u"02월"_s);
    const std::vector<PdfPage> pages = render(report);
    QCOMPARE(pages.size(), size_t(1));
    const PdfPage& page = pages[0];
    QVERIFY(page.find(u"1/1"_s));
    // Total rows print bold, both label and amount; detail rows below stay regular.
    QVERIFY(page.find(u"수입합계"_s) && page.find(u"수입합계"_s)->bold);
    QVERIFY(page.find(u"7,500,000"_s) && page.find(u"7,500,000"_s)->bold);
    QVERIFY(page.find(u"지출합계"_s) && page.find(u"지출합계"_s)->bold);
    QVERIFY(page.find(u"급여1"_s) && !page.find(u"급여1"_s)->bold);
    // find returns the first 2,500,000, the income detail row, which differs in text from the bold
    // 7,500,000 total.
    QVERIFY(page.find(u"2,500,000"_s) && !page.find(u"2,500,000"_s)->bold);
    QVERIFY(page.find(u"통장수입"_s) && !page.find(u"통장수입"_s)->bold);
    // The amounts end at the right edge of their column.
    QVERIFY(qAbs(page.find(u"2,500,000"_s)->right - points(654)) < 2);
}

void TestReports::userTextIsNeverCut_data()
{
    // report picks the report class (0 month by item, 1 year, 2 search) and column the cell that
    // gets the long text; in the search report column 0 is the date, so the major item is column
    // 1.
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    // Names and remarks as long as the entry fields take them (40 bytes), a transfer's
    // "from > to" accounts, and the longest type label.
    const QString longName = u"아주아주긴대분류이름이라서칸을넘어가는"_s;
    const QString transfer = u"국민은행 급여통장 > 신한은행 생활비"_s;
    QTest::newRow("month: major") << 0 << 0 << longName;
    QTest::newRow("month: minor") << 0 << 1 << transfer;
    QTest::newRow("month: type") << 0 << 2 << u"본인 통장간 이체"_s;
    QTest::newRow("year: major") << 1 << 0 << longName;
    QTest::newRow("year: minor") << 1 << 1 << transfer;
    QTest::newRow("search: major") << 2 << 1 << longName;
    QTest::newRow("search: minor") << 2 << 2 << u"국민 급여통장 > 신한"_s;
    QTest::newRow("search: long minor") << 2 << 2 << transfer;
    QTest::newRow("search: type") << 2 << 3 << u"본인 통장간 이체"_s;
    QTest::newRow("search: remark") << 2 << 5 << u"점심 식사 후 회사 동료들과 커피"_s;
    QTest::newRow("search: remark without blanks")
        << 2 << 5 << u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd"_s;
}

// Every character of a long text stands in its own column of the printed row: the column's
// area of the page holds the whole text, and no piece of the row crosses a column's rule.
void TestReports::userTextIsNeverCut()
{
    QFETCH(int, report);
    QFETCH(int, column);
    QFETCH(QString, text);

    QStringList cells;
    std::unique_ptr<BandedReport> printed;
    std::vector<double> bounds; // the column rules, with the band's edges
    // Bounds are in layout units, starting at the band's left edge; for the year report they cover
    // only the two item columns and the first month.
    if (report == 0) {
        cells = {u"식비"_s, u"외식"_s, u"현금지출"_s, u"1,000"_s};
        bounds = {0, 205, 394, 526, 718};
    } else if (report == 1) {
        cells = QStringList{u"식비"_s, u"외식"_s} + QStringList(13, u"1,000"_s);
        bounds = {0, 93, 195, 263};
    } else {
        cells = {u"2007-02-01"_s, u"식비"_s, u"외식"_s, u"현금지출"_s, u"-1,000"_s, u"점심"_s};
        bounds = {0, 80, 228, 364, 441, 531, 718};
    }
    // Only one cell changes; the others keep short texts so that just the long one is tested.
    cells[column] = text;
    ReportTable table;
    table.rows = {row(cells), row(cells)};
    if (report == 0)
        printed = std::make_unique<TQuickReport_DTI>(table, u"2007"_s, u"02월"_s);
    else if (report == 1)
        printed = std::make_unique<TQuickReport_YT>(table, u"2007"_s);
    else
        printed = std::make_unique<TQuickRep_SP>(table, searchTotals);
    const QString path = m_dir.filePath(u"report%1.pdf"_s.arg(++m_files));
    QVERIFY(printed->printToPdf(path));

    // The first detail row, in points from the page's edge.
    const double rowTop = points(printed->pageHeader.height + printed->columnHeader.height);
    const double rowBottom = rowTop + printed->detail.height * 0.75;
    const double left = points(bounds[static_cast<size_t>(column)]);
    const double right = points(bounds[static_cast<size_t>(column) + 1]);
    // At -r 72 one pixel is one point, so the crop box is the column's cell of the first row;
    // floor and ceil widen it to whole points so no edge character is lost.
    const QString inColumn =
        run(u"pdftotext"_s,
            {u"-enc"_s, u"UTF-8"_s, u"-r"_s, u"72"_s, u"-x"_s, QString::number(qFloor(left)),
             u"-y"_s, QString::number(qFloor(rowTop)), u"-W"_s,
             QString::number(qCeil(right - left)), u"-H"_s,
             QString::number(qCeil(rowBottom - rowTop)), path, u"-"_s})
            .remove(u' ')
            .remove(u'\x01')
            .remove(u'\n')
            .remove(u'\f');
    // The whole text, blanks ignored, must be found inside that one cell's box.
    QCOMPARE(inColumn, QString(text).remove(u' '));

    const PdfPage page = readPdf(path).at(0);
    for (const PdfText& piece : page.texts) {
        // Only pieces whose top lies within the first detail row are checked against the rules.
        if (piece.top < rowTop - 1 || piece.top > rowBottom)
            continue;
        for (const double rule : bounds)
            QVERIFY2(piece.left >= points(rule) - 0.5 || piece.right <= points(rule) + 0.5,
                     qPrintable(u"%1 crosses %2"_s.arg(piece.text).arg(rule)));
    }
}

void TestReports::yearReportIsLandscapeWithMonths()
{
    TQuickReport_YT report(yearTable(), u"2007"_s);
    const std::vector<PdfPage> pages = render(report);
    QCOMPARE(pages.size(), size_t(1));
    const PdfPage& page = pages[0];
    // Wider than high: the year report prints in landscape.
    QVERIFY(page.width > page.height);
    QVERIFY2(page.has(u"2007년도 수입/지출 집계"_s), qPrintable(page.all));
    for (int m = 1; m <= 12; ++m)
        QVERIFY(page.find(u"%1월"_s.arg(m)));
    QVERIFY(page.find(u"1/1"_s));
    int bold = 0;
    int regular = 0;
    for (const PdfText& t : page.texts) {
        if (t.text == u"2,500,000")
            (t.bold ? bold : regular)++;
    }
    // The total row's twelve months give the 12 bold figures and the item row's the 12 regular
    // ones; the year totals are 30,000,000 and not counted here.
    QCOMPARE(bold, 12);
    QCOMPARE(regular, 12);
    QVERIFY(page.find(u"수입합계"_s)->bold);
    QVERIFY(!page.find(u"급여"_s)->bold);
    // The year total ends at the right edge of the last column.
    for (const PdfText& t : page.texts)
        if (t.text == u"30,000,000")
            QVERIFY(qAbs(t.right - points(1038)) < 2);
}

void TestReports::budgetReportMarksRowsAndBoldsTheTotal()
{
    ReportTable table;
    table.rows = {
        row({u"식비"_s, u"외식"_s, u"100,000"_s, u"120,000"_s, u"-20,000"_s, u"120%"_s, u"초과"_s}),
        row({u"교통"_s, u"주유비"_s, u"50,000"_s, u"46,000"_s, u"4,000"_s, u"92%"_s,
             u"90% 이상"_s}),
        row({u"예 산 합 계"_s,
             {},
             u"150,000"_s,
             u"166,000"_s,
             u"-16,000"_s,
             u"110%"_s,
             u"초과"_s})};
    TQuickReport_BG report(table, u"2007년 02월"_s);
    const std::vector<PdfPage> pages = render(report);
    QCOMPARE(pages.size(), size_t(1));
    const PdfPage& page = pages[0];
    QVERIFY(page.width < page.height);
    // The title is built from the period text given to the report, checked here with blanks
    // removed.
    QVERIFY2(page.has(u"2007년02월항목별예산집계"_s), qPrintable(page.all));
    for (const QString& header : {u"예산"_s, u"지출"_s, u"잔액"_s, u"사용률"_s, u"비고"_s})
        QVERIFY2(page.has(header), qPrintable(header));
    // A negative balance in a detail row prints regular; only the total row is bold.
    QVERIFY(page.find(u"-20,000"_s) && !page.find(u"-20,000"_s)->bold);
    QVERIFY(page.find(u"90%이상"_s));
    QVERIFY(page.find(u"예산합계"_s) && page.find(u"예산합계"_s)->bold);
    QVERIFY(page.find(u"166,000"_s) && page.find(u"166,000"_s)->bold);
    QVERIFY(page.find(u"1/1"_s));
}

void TestReports::wideAmountIsSetSmallerNotCut()
{
    QStringList cells{u"식비"_s, u"외식"_s};
    for (int m = 1; m <= 13; ++m)
        cells << QString();
    // Index 6 is May: two item cells, then January at index 2.
    cells[6] = u"1,234,567,890"_s; // May
    ReportTable table;
    table.rows = {row(cells)};
    TQuickReport_YT report(table, u"2007"_s);
    const PdfPage page = render(report).at(0);
    const PdfText* may = page.find(u"1,234,567,890"_s);
    QVERIFY(may);
    // The column spans 462 to 522 units, 45 points; the figure must lie wholly inside it, with one
    // point of slack on the right.
    QVERIFY2(may->left >= points(462) && may->right <= points(522) + 1,
             qPrintable(u"%1 %2"_s.arg(may->left).arg(may->right)));
}

void TestReports::searchReportEndsWithTotals()
{
    TQuickRep_SP report(searchTable(3), searchTotals);
    const std::vector<PdfPage> pages = render(report);
    QCOMPARE(pages.size(), size_t(1));
    const PdfPage& page = pages[0];
    QVERIFY(page.has(u"검 색 결 과"_s));
    for (const QString& header :
         {u"날짜"_s, u"대분류"_s, u"소분류"_s, u"유형"_s, u"금액"_s, u"내용"_s})
        QVERIFY2(page.find(header), qPrintable(header));
    QVERIFY(page.has(u"점심 2"_s));
    QVERIFY(page.has(u"-12,000"_s));
    // Each total prints as one bold piece holding its label, a colon and the amount.
    for (const QString& total :
         {u"수입:"_s + searchTotals.income, u"지출:"_s + searchTotals.spending,
          u"차액:"_s + searchTotals.difference})
        QVERIFY2(page.find(total) && page.find(total)->bold, qPrintable(total));
    QVERIFY(page.find(u"합계"_s) && page.find(u"합계"_s)->bold);
    // has strips blanks, so the spaced label matches the printed one however its letters are
    // spaced.
    QVERIFY(page.has(u"수 입:"_s));
    QVERIFY(page.has(u"차 액:"_s));
    QVERIFY(page.find(u"1/1"_s));
}

void TestReports::searchTotalsMoveToANewPage()
{
    // 29 rows fill the first page, so the totals block cannot fit and goes to a second page.
    TQuickRep_SP report(searchTable(29), searchTotals);
    const std::vector<PdfPage> pages = render(report);
    QCOMPARE(pages.size(), size_t(2));
    QVERIFY(!pages[0].findPart(searchTotals.income));
    QVERIFY(pages[1].findPart(searchTotals.income));
    // The second page repeats the page header with the title.
    QVERIFY(pages[1].has(u"검 색 결 과"_s));
    QVERIFY(pages[1].find(u"2/2"_s));
    QVERIFY(pages[0].find(u"1/2"_s));
}

void TestReports::tableFromAListKeepsItsShownOrder()
{
    StringGrid grid;
    // Four report columns plus the extra slot that carries the fifth value of each row below.
    grid.setColumns(4, 1);
    grid.setHeader(0, u"대 분 류"_s, 100);
    grid.setHeader(1, u"소 분 류"_s, 100);
    grid.setHeader(2, u"유   형"_s, 80);
    grid.setHeader(3, u"합  계"_s, 100);
    // One header row and three data rows, which is why the cells go to row r + 1.
    grid.setRowCountWithHeader(4);
    const QStringList rows[] = {{u"식비"_s, u"외식"_s, u"현금지출"_s, u"30,000"_s, u"7"_s},
                                {u"교통"_s, u"버스"_s, u"카드지출"_s, u"1,200"_s, u"8"_s},
                                {u"지 출 합 계"_s, {}, {}, u"31,200"_s, {}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            grid.setCell(c, r + 1, rows[r].value(c));
    // Sorting by the first column puts the transport row ahead of the food row; the sum row comes
    // last.
    grid.sortByColumn1(0, Qt::AscendingOrder);

    // Only the first four columns are taken, so the fifth slot never reaches the table.
    const ReportTable table = ReportTableFromModel(*grid.model(), 4);
    QCOMPARE(table.headers, (QStringList{u"대 분 류"_s, u"소 분 류"_s, u"유   형"_s, u"합  계"_s}));
    QCOMPARE(table.rows.size(), size_t(3));
    QCOMPARE(table.rows[0].cells, rows[1].mid(0, 4)); // sorted; the hidden slot left out
    QCOMPARE(table.rows[1].cells, rows[0].mid(0, 4));
    QVERIFY(!table.rows[0].total);
    // The total flag is set only on the sum row.
    QVERIFY(table.rows[2].total);
}

void TestReports::emptyListGivesTheWindowsMessage_data()
{
    // The search report's message differs from the two summary reports'.
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("message");
    QTest::newRow("month by item") << 0 << u"집계결과가 없습니다"_s;
    QTest::newRow("year") << 1 << u"집계결과가 없습니다"_s;
    QTest::newRow("search") << 2 << u"검색결과가 없습니다"_s;
}

namespace {
// Dispatches by the same report index as the data rows and returns the opened preview, or null
// when none opens.
QDialog* printReport(int report, QWidget& owner, const ReportTable& table)
{
    switch (report) {
    case 0:
        return printMonthByItem(owner, table, u"2007"_s, u"02월"_s);
    case 1:
        return printYear(owner, table, u"2007"_s);
    default:
        return printSearchResult(owner, table, searchTotals);
    }
}
} // namespace

void TestReports::emptyListGivesTheWindowsMessage()
{
    QFETCH(int, report);
    QFETCH(QString, message);
    // A printer is present, so only the empty table can stop the preview.
    setPrinterCheck(&printerPresent);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    dialogs.answer(DialogService::Answer::Ok);
    // An empty table opens no preview: the call returns null, one message is shown, and no dialog
    // is left under the owner.
    QVERIFY(!printReport(report, owner, ReportTable{}));
    QCOMPARE(dialogs.texts(), QStringList{message});
    QVERIFY(owner.findChildren<QDialog*>().isEmpty());
}

void TestReports::noPrinterOffersThePreviewForPdf_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("open the preview") << true;
    QTest::newRow("leave it") << false;
}

void TestReports::noPrinterOffersThePreviewForPdf()
{
    QFETCH(bool, agree);
    // Without a printer the user is asked whether to open the preview and save a PDF instead.
    setPrinterCheck(&printerMissing);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    dialogs.answer(agree ? DialogService::Answer::Ok : DialogService::Answer::Cancel);
    QPointer<QDialog> preview = printMonthByItem(owner, monthByItem(1, 1), u"2007"_s, u"02월"_s);
    QCOMPARE(dialogs.texts(), QStringList{u"프린터가 정의되어 있지 않습니다\r\n"
                                          u"확인 후 다시 시도해 주십시오\r\n\r\n"
                                          u"미리보기를 열어 PDF 파일로 저장하시겠습니까?"_s});
    QCOMPARE(dialogs.last()->buttons, DialogService::Buttons::OkCancel);
    QCOMPARE(dialogs.last()->title, u"소담장부"_s);
    if (!agree) {
        // Cancel opens nothing, so the QPointer is null and the owner has no dialog child.
        QVERIFY(!preview);
        QVERIFY(owner.findChildren<QDialog*>().isEmpty());
        return;
    }
    QVERIFY(preview && preview->isVisible());
    QCOMPARE(preview->objectName(), u"QuickReport_DTI"_s);
    // The preview offers a save-as-PDF action, looked up by object name.
    QVERIFY(preview->findChild<QAction*>(u"actSavePdf"_s));
    preview->close();
    // The QPointer turns null once the dialog object is destroyed, so closing the preview must
    // delete it; QTRY_VERIFY allows for deferred deletion.
    QTRY_VERIFY(!preview);
}

void TestReports::realPrinterCheckWithoutPrinter()
{
    // cleanup left no printer check set, so this test runs against the machine's real printer
    // setup and only makes sense where no default printer exists.
    if (!QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("a default printer is defined on this machine");
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    dialogs.answer(DialogService::Answer::Ok);
    // After the no-printer question is answered Ok, a preview opens.
    QVERIFY(printSearchResult(owner, searchTable(1), searchTotals));
    QVERIFY(dialogs.lastText().startsWith(u"프린터가 정의되어 있지 않습니다"_s));
}

namespace {
// Page count and paper size as pdfinfo tells them.
QString pdfInfo(const QString& path, const QString& field)
{
    // Takes the value after "Field:" in pdfinfo's output, e.g. "Pages:   2" gives "2"; an absent
    // field gives an empty string.
    for (const QString& line : run(u"pdfinfo"_s, {path}).split(u'\n'))
        if (line.startsWith(field + u':'))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

// A page's text without the time of day, which differs between two renderings.
QString withoutTime(const PdfPage& page)
{
    // Matches times such as 9:05:31; static so it is compiled only once.
    static const QRegularExpression time(u"\\d{1,2}:\\d{2}:\\d{2}"_s);
    return QString(page.all).remove(time);
}
} // namespace

void TestReports::pdfFromThePreviewHoldsThePrintedPages()
{
    setPrinterCheck(&printerMissing);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    const QString bare = m_dir.filePath(u"2월 항목별"_s);
    // The answers are queued in order: Ok to the no-printer question, then the file name for the
    // save dialog.
    dialogs.answer(DialogService::Answer::Ok).answerFile(bare);
    QPointer<QDialog> preview = printMonthByItem(owner, monthByItem(3, 30), u"2007"_s, u"02월"_s);
    QVERIFY(preview);
    preview->findChild<QAction*>(u"actSavePdf"_s)->trigger();
    // A name given without an extension is saved with .pdf added, and nothing is written under the
    // bare name.
    const QString saved = bare + u".pdf"_s;
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(!QFileInfo::exists(bare));
    QCOMPARE(dialogs.shown().back().kind, u"save"_s);
    // The save dialog's text is the file filter offered.
    QCOMPARE(dialogs.shown().back().text, u"PDF파일(*.pdf)"_s);
    QCOMPARE(pdfInfo(saved, u"Pages"_s), u"2"_s);
    QVERIFY2(pdfInfo(saved, u"Page size"_s).endsWith(u"(A4)"_s),
             qPrintable(pdfInfo(saved, u"Page size"_s)));

    // The same pages as the report printed directly.
    TQuickReport_DTI printed(monthByItem(3, 30), u"2007"_s, u"02월"_s);
    const std::vector<PdfPage> expected = render(printed);
    const std::vector<PdfPage> pages = readPdf(saved);
    QCOMPARE(pages.size(), expected.size());
    for (size_t p = 0; p < pages.size(); ++p)
        QCOMPARE(withoutTime(pages[p]), withoutTime(expected[p]));
    QVERIFY(pages[1].find(u"2/2"_s));
    preview->close();
    QTRY_VERIFY(!preview);
}

void TestReports::pdfSavingAsksAndReports()
{
    setPrinterCheck(&printerPresent);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    QPointer<QDialog> preview = printYear(owner, yearTable(), u"2007"_s);
    QVERIFY(preview);
    // Each trigger below takes the next queued answers from the dialog script.
    QAction* save = preview->findChild<QAction*>(u"actSavePdf"_s);

    // Cancelling the file dialog writes nothing.
    dialogs.answerFile(QString());
    save->trigger();

    // An existing file is replaced only after the question.
    const QString path = m_dir.filePath(u"년 집계.PDF"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    dialogs.answerFile(path).answer(DialogService::Answer::Cancel);
    save->trigger();
    QVERIFY(dialogs.lastText().contains(u"바꾸시겠습니까?"_s));
    // Cancel to the replace question leaves the old 5-byte file untouched.
    QCOMPARE(QFileInfo(path).size(), qint64{5});
    dialogs.answerFile(path).answer(DialogService::Answer::Ok);
    save->trigger();
    // After Ok the file at that path, even with its upper-case extension, is the one-page report.
    QCOMPARE(pdfInfo(path, u"Pages"_s), u"1"_s);

    // A folder that does not exist: the message, and no file.
    const QString missing = m_dir.filePath(u"없는 폴더/년 집계.pdf"_s);
    dialogs.answerFile(missing).answer(DialogService::Answer::Ok);
    save->trigger();
    // A missing folder gives an error message and no file.
    QCOMPARE(dialogs.last()->icon, DialogService::Icon::Error);
    QVERIFY(dialogs.lastText().startsWith(u"저장할 폴더가 없습니다"_s));
    QVERIFY(!QFileInfo::exists(missing));
    preview->close();
    QTRY_VERIFY(!preview);
}

void TestReports::previewOpensOwnedAtItsSize_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    // pages is the page count the preview must report.
    QTest::addColumn<int>("pages");
    QTest::newRow("month by item") << 0 << u"QuickReport_DTI"_s << QSize(850, 750) << 2;
    QTest::newRow("year") << 1 << u"QuickReport_YT"_s << QSize(820, 720) << 2;
    QTest::newRow("search") << 2 << u"QuickRep_SP"_s << QSize(850, 750) << 2;
}

void TestReports::previewOpensOwnedAtItsSize()
{
    QFETCH(int, report);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, pages);
    setPrinterCheck(&printerPresent);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    // 32 rows give the month-by-item report two pages; the search report instead gets 40 rows, 29
    // plus 11 with the totals.
    ReportTable table = monthByItem(10, 20);
    if (report == 2)
        table = searchTable(40);
    while (report == 1 && table.rows.size() < 25)
        table.rows.push_back(yearTable().rows.front());
    QPointer<QDialog> preview = printReport(report, owner, table);
    QVERIFY(preview);
    QCOMPARE(preview->objectName(), name);
    QCOMPARE(preview->parentWidget(), &owner);
    QVERIFY(preview->isVisible());
    // Each report opens its preview at its own fixed size.
    QCOMPARE(preview->size(), size);
    auto* view = qobject_cast<ReportPreview*>(preview.data());
    QVERIFY(view);
    QCOMPARE(view->pageCount(), pages);
    // With a printer and rows nothing is asked or shown.
    QVERIFY(dialogs.shown().empty());

    preview->close();
    QTRY_VERIFY(!preview);
}

void TestReports::openPreviewComesToTheFront()
{
    setPrinterCheck(&printerPresent);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    QDialog* first = printYear(owner, yearTable(), u"2007"_s);
    QVERIFY(first);
    // Asking again for the same report brings back the open preview, even for another year, rather
    // than opening a second one.
    QDialog* again = printYear(owner, yearTable(), u"2008"_s);
    QCOMPARE(again, first);
    QCOMPARE(owner.findChildren<ReportPreview*>().size(), 1);
    // Another report of the same window opens beside it.
    QDialog* other = printMonthByItem(owner, monthByItem(1, 1), u"2007"_s, u"02월"_s);
    QVERIFY(other && other != first);
    QCOMPARE(owner.findChildren<ReportPreview*>().size(), 2);
}

void TestReports::longReportOpensWithoutDrawingEveryPage()
{
    setPrinterCheck(&printerPresent);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    // 29 rows a page: 100 full pages, and the totals on a page of their own.
    QPointer<QDialog> opened = printSearchResult(owner, searchTable(2900), searchTotals);
    auto* preview = qobject_cast<ReportPreview*>(opened.data());
    QVERIFY(preview);
    // The preview and the report agree on 101 pages: 2900 / 29 = 100 full pages plus the totals
    // page.
    QCOMPARE(preview->pageCount(), 101);
    QCOMPARE(preview->report().totalPages(), 101);
    // grab paints the preview; afterwards only the first page and at most two others may have been
    // drawn.
    QVERIFY(!preview->grab().isNull());
    QCOMPARE(preview->currentPage(), 1);
    QVERIFY2(preview->pagesDrawn() >= 1 && preview->pagesDrawn() <= 3,
             qPrintable(QString::number(preview->pagesDrawn())));
    auto* number = preview->findChild<QSpinBox*>(u"pageNumber"_s);
    QVERIFY(number);
    QCOMPARE(number->value(), 1);
    QCOMPARE(number->maximum(), 101);

    // A later page is drawn when it is shown, and only the pages around it with it.
    const int before = preview->pagesDrawn();
    // The page number spin box drives the current page.
    number->setValue(60);
    QCOMPARE(preview->currentPage(), 60);
    QVERIFY(!preview->grab().isNull());
    // Showing page 60 draws it and at most two more pages.
    QVERIFY2(preview->pagesDrawn() > before && preview->pagesDrawn() <= before + 3,
             qPrintable(QString::number(preview->pagesDrawn())));
    // The last-page action moves the view and the spin box to page 101.
    preview->findChild<QAction*>(u"actLastPage"_s)->trigger();
    QCOMPARE(preview->currentPage(), 101);
    QCOMPARE(number->value(), 101);
    preview->close();
    QTRY_VERIFY(!opened);
}

void TestReports::printFromThePreviewGivesTheReportsPages()
{
    setPrinterCheck(&printerPresent);
    QWidget owner;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    // 100 rows: 29, 29 and 29 rows, then 13 with the totals below them.
    QPointer<QDialog> opened = printSearchResult(owner, searchTable(100), searchTotals);
    auto* preview = qobject_cast<ReportPreview*>(opened.data());
    QVERIFY(preview);
    QCOMPARE(preview->pageCount(), 4);

    // Prints the open preview into a high-resolution PDF; from above 0 sets a page range, as
    // chosen in a print dialog, and 0 prints everything.
    const auto printed = [&](int from, int to) {
        const QString path = m_dir.filePath(u"printed%1.pdf"_s.arg(++m_files));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        if (from > 0)
            printer.setFromTo(from, to);
        if (!preview->printTo(printer))
            qFatal("cannot print to %s", qPrintable(path));
        return readPdf(path);
    };
    const std::vector<PdfPage> pages = printed(0, 0);
    TQuickRep_SP direct(searchTable(100), searchTotals);
    const std::vector<PdfPage> expected = render(direct);
    QCOMPARE(pages.size(), size_t(4));
    QCOMPARE(pages.size(), expected.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        QCOMPARE(withoutTime(pages[p]), withoutTime(expected[p]));
        QVERIFY(pages[p].find(u"%1/4"_s.arg(p + 1)));
        QVERIFY(pages[p].has(u"검 색 결 과"_s));
    }
    // Page 2 holds rows 29 to 57: remarks 점심29 through 점심57, and nothing from the pages before or
    // after.
    QVERIFY(pages[1].find(u"점심29"_s));
    QVERIFY(pages[1].find(u"점심57"_s));
    QVERIFY(!pages[1].find(u"점심28"_s));
    QVERIFY(!pages[1].find(u"점심58"_s));
    // The last row and the totals stand on page 4, and page 3 has no totals.
    QVERIFY(pages[3].find(u"점심99"_s));
    QVERIFY(pages[3].findPart(searchTotals.income));
    QVERIFY(!pages[2].findPart(searchTotals.income));

    // A range chosen in the printer dialog prints those pages, numbered as in the whole report.
    const std::vector<PdfPage> range = printed(2, 3);
    QCOMPARE(range.size(), size_t(2));
    // The first page printed in the range is the report's second page.
    QCOMPARE(withoutTime(range[0]), withoutTime(expected[1]));
    // Page numbers keep the whole report's count, so the second page printed is "3/4".
    QVERIFY(range[1].find(u"3/4"_s));
    preview->close();
    QTRY_VERIFY(!opened);
}

// QTEST_MAIN builds the application and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
