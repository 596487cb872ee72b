/*
 * Tests the chart window's month and year tabs: what their combo boxes offer, what each bar chart
 * shows as title, bars, percentage marks and legend, and how saving a picture and picking a
 * background colour behave. init fixes today to 2007-02-19 and seeds entries for February and
 * March 2007. It then shows the window under a sized owner widget. cleanup releases the owner and
 * the database folder and clears the fixed date. File and colour dialogs are answered in order
 * through ScriptedDialogs in strict mode, and allAnswered confirms every scripted answer was
 * taken.
 */
#include "analysis/gui/CategoryBarChart.h"
#include "analysis/TfmChart.h"
#include "store/Database.h"
#include "store/Today.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/YearSpin.h"

#include <QAbstractBarSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QLegend>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Gubun follows from kind: 0 gives 0, 1 gives 1, and any other kind gives 6. The kind-2 entry
// below is stored with Gubun 6.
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

// February 2007 has income in one category and spending in three; March has other spending.
void arrange(TestAppFolder& app)
{
    // February spending totals 30,000 + 50,000 + 20,000 + 100,000 = 200,000, the base of the month
    // tab's percentages.
    addEntry(app, u"2007-02-01"_s, 0, u"수입"_s, u"급여"_s, 2000000);
    addEntry(app, u"2007-02-03"_s, 1, u"식비"_s, u"외식"_s, 30000);
    addEntry(app, u"2007-02-10"_s, 1, u"식비"_s, u"장보기"_s, 50000);
    addEntry(app, u"2007-02-11"_s, 1, u"교통"_s, u"버스"_s, 20000);
    addEntry(app, u"2007-02-25"_s, 1, u"주거"_s, u"관리비"_s, 100000);
    // A kind-2 entry, which appears in neither the income nor the spending lists the tests check.
    addEntry(app, u"2007-02-15"_s, 2, u"이체"_s, u"이체"_s, 500000);
    addEntry(app, u"2007-03-01"_s, 1, u"의료"_s, u"병원"_s, 10000);
}

// Stops the whole run with the missing name, rather than letting a test dereference a null
// control.
template <typename T> T* child(QWidget& w, const QString& name)
{
    T* found = w.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QStringList items(const QComboBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts;
}

double markSum(const CategoryBarChart& chart)
{
    double sum = 0;
    // Removes the " %" suffix before converting; "10 %", "40 %" and "50 %" sum to 100.
    for (QString mark : chart.markTexts())
        sum += mark.remove(u" %"_s).toDouble();
    return sum;
}

} // namespace

class TestChartWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheMonthWithItsIncome();
    void spendingByMajorAndByMinor();
    void kindChangeRebuildsTheList();
    void emptyMonthDrawsAnEmptyChart();
    void everyCategoryNameShown();
    void yearTab();
    void yearLimits();
    void saveAddsTheExtension_data();
    void saveAddsTheExtension();
    void saveAsksBeforeReplacing();
    void saveIntoAMissingFolder();
    void saveCancelled();
    void backgroundColour();

private:
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<QWidget> m_owner;
    QPointer<TfmChart> m_window;
};

void TestChartWindow::init()
{
    // Fixed before the window is built, so it opens on February 2007.
    SetToday(QDate(2007, 2, 19));
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    arrange(*m_app);
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(900, 700);
    m_window = new TfmChart(m_app->dm(), *m_owner);
    m_window->show();
}

void TestChartWindow::cleanup()
{
    m_owner.reset();
    m_app.reset();
    // A null date undoes the fixed today for the next test.
    SetToday({});
}

void TestChartWindow::opensOnTheMonthWithItsIncome()
{
    TfmChart& w = *m_window;
    QCOMPARE(w.objectName(), u"fmChart"_s);
    QCOMPARE(w.windowTitle(), u"챠 트"_s);
    QCOMPARE(w.size(), QSize(760, 610));
    QCOMPARE(child<QTabWidget>(w, u"PageControl_Chart"_s)->currentIndex(), 0);
    QCOMPARE(child<YearSpin>(w, u"ebYear_G"_s)->value(), 2007);
    QCOMPARE(child<QComboBox>(w, u"cbMonth_G"_s)->currentText(), u"02월"_s);
    QCOMPARE(child<QComboBox>(w, u"cbInOut"_s)->currentText(), u"수입"_s);
    // The category list starts with the all-categories entry, followed by the month's categories
    // of the chosen kind.
    QCOMPARE(items(*child<QComboBox>(w, u"cbGroupM"_s)), (QStringList{u"모두"_s, u"수입"_s}));

    auto& chart = *child<CategoryBarChart>(w, u"DBChart1"_s);
    QCOMPARE(chart.title(), u"2007년 02월 수입그래프"_s);
    QCOMPARE(chart.activeSeries()->objectName(), u"Series1"_s);
    QCOMPARE(chart.barLabels(), QStringList{u"수입"_s});
    QCOMPARE(chart.markTexts(), QStringList{u"100 %"_s});
    QCOMPARE(chart.legendTexts(), QStringList{u"수입   2,000,000"_s});
}

void TestChartWindow::spendingByMajorAndByMinor()
{
    TfmChart& w = *m_window;
    auto& chart = *child<CategoryBarChart>(w, u"DBChart1"_s);
    child<QComboBox>(w, u"cbInOut"_s)->setCurrentIndex(1);
    auto* groups = child<QComboBox>(w, u"cbGroupM"_s);
    QCOMPARE(items(*groups), (QStringList{u"모두"_s, u"교통"_s, u"식비"_s, u"주거"_s}));
    QCOMPARE(chart.title(), u"2007년 02월 지출그래프"_s);
    QCOMPARE(chart.barLabels(), (QStringList{u"교통"_s, u"식비"_s, u"주거"_s}));
    // Each mark is a share of the 200,000 spent: 20,000 is 10 %, 50,000 + 30,000 = 80,000 is 40 %,
    // and 100,000 is 50 %.
    QCOMPARE(chart.markTexts(), (QStringList{u"10 %"_s, u"40 %"_s, u"50 %"_s}));
    QCOMPARE(markSum(chart), 100.0);
    QCOMPARE(chart.activeSeries()->count(), 3); // one coloured set per bar
    QVERIFY(chart.activeSeries()->barSets().at(0)->color() !=
            chart.activeSeries()->barSets().at(1)->color());

    // Index 2 picks the third entry, counting the all-categories entry at index 0.
    groups->setCurrentIndex(2);
    QCOMPARE(chart.title(), u"2007년 02월 식비그래프"_s);
    QCOMPARE(chart.activeSeries()->objectName(), u"Series3"_s);
    QCOMPARE(chart.barLabels(), (QStringList{u"외식"_s, u"장보기"_s}));
    // The two items share that category's 80,000: 30,000 is 37.5 % and 50,000 is 62.5 %. The
    // legend puts each amount after three spaces, with digit grouping.
    QCOMPARE(chart.markTexts(), (QStringList{u"37.5 %"_s, u"62.5 %"_s}));
    QCOMPARE(chart.legendTexts(), (QStringList{u"외식   30,000"_s, u"장보기   50,000"_s}));
    // Only the series shown stands in the chart, so nothing else is drawn or shifts its bars.
    QCOMPARE(chart.chart()->series(), QList<QAbstractSeries*>{chart.activeSeries()});
}

void TestChartWindow::kindChangeRebuildsTheList()
{
    TfmChart& w = *m_window;
    auto* kind = child<QComboBox>(w, u"cbInOut"_s);
    auto* groups = child<QComboBox>(w, u"cbGroupM"_s);
    kind->setCurrentIndex(1);
    groups->setCurrentIndex(3);
    // Switching the kind back rebuilds the category list and returns the selection to index 0.
    kind->setCurrentIndex(0);
    QCOMPARE(items(*groups), (QStringList{u"모두"_s, u"수입"_s}));
    QCOMPARE(groups->currentIndex(), 0);
    auto& chart = *child<CategoryBarChart>(w, u"DBChart1"_s);
    QCOMPARE(chart.title(), u"2007년 02월 수입그래프"_s);
    QCOMPARE(chart.activeSeries()->objectName(), u"Series1"_s);

    // A period change resets the choice too.
    kind->setCurrentIndex(1);
    groups->setCurrentIndex(1);
    // Index 2 is March. Its only spending category replaces February's list, and the choice
    // resets.
    child<QComboBox>(w, u"cbMonth_G"_s)->setCurrentIndex(2);
    QCOMPARE(items(*groups), (QStringList{u"모두"_s, u"의료"_s}));
    QCOMPARE(chart.title(), u"2007년 03월 지출그래프"_s);
    QCOMPARE(chart.barLabels(), QStringList{u"의료"_s});
}

void TestChartWindow::emptyMonthDrawsAnEmptyChart()
{
    TfmChart& w = *m_window;
    auto& chart = *child<CategoryBarChart>(w, u"DBChart1"_s);
    child<QComboBox>(w, u"cbInOut"_s)->setCurrentIndex(1);
    child<QComboBox>(w, u"cbGroupM"_s)->setCurrentIndex(2);
    // Index 4 is May, which has no entries, so only the all-categories entry is left.
    child<QComboBox>(w, u"cbMonth_G"_s)->setCurrentIndex(4);
    QCOMPARE(items(*child<QComboBox>(w, u"cbGroupM"_s)), QStringList{u"모두"_s});
    QCOMPARE(chart.title(), u"2007년 05월 지출그래프"_s);
    QVERIFY(chart.barLabels().isEmpty());
    QVERIFY(chart.markTexts().isEmpty());
    QVERIFY(chart.legendTexts().isEmpty());
    QCOMPARE(chart.chart()->series(), QList<QAbstractSeries*>{chart.activeSeries()});
    QCOMPARE(chart.activeSeries()->objectName(), u"Series1"_s);
    QCOMPARE(chart.activeSeries()->count(), 0);
    auto* axis = qobject_cast<QBarCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
    QVERIFY(axis);
    // An empty chart still gets one blank category on its axis, and its legend is hidden.
    QCOMPARE(axis->categories(), QStringList{u" "_s});
    QVERIFY(!chart.chart()->legend()->isVisible());
}

// Ten long names in the window's chart: the names at both ends stay as visible as the others
// (a chart hides an end name that is wider than its slot).
void TestChartWindow::everyCategoryNameShown()
{
    auto& chart = *child<CategoryBarChart>(*m_window, u"DBChart1"_s);
    std::vector<ChartBar> bars;
    const QStringList names{u"경조사"_s,    u"교육"_s,     u"교통"_s, u"기타지출"_s,
                            u"문화/여가"_s, u"생활용품"_s, u"식비"_s, u"의료/건강"_s,
                            u"의류/미용"_s, u"주거/통신"_s};
    // The amounts run 50,000, 51,000, … 59,000, so every bar has its own height.
    for (const QString& name : names)
        bars.push_back({name, 50000 + 1000.0 * static_cast<double>(bars.size())});
    chart.showBars(u"2026년 12월 지출그래프"_s, bars, false);
    // Lets the chart lay out and place its axis labels before the scene is read.
    QCoreApplication::processEvents();

    QStringList shown;
    for (QGraphicsItem* item : chart.scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (text && text->isVisible() && names.contains(text->toPlainText()))
            shown << text->toPlainText();
    }
    // Sorted so it can match names, which is already in sorted order. Each name must appear
    // exactly once among the visible text items.
    shown.sort();
    QCOMPARE(shown, names);
}

void TestChartWindow::yearTab()
{
    TfmChart& w = *m_window;
    // Tab 1 holds the year chart, DBChart2, with its own year, kind and category controls.
    child<QTabWidget>(w, u"PageControl_Chart"_s)->setCurrentIndex(1);
    QCOMPARE(child<YearSpin>(w, u"ebYear_G2"_s)->value(), 2007);
    auto& chart = *child<CategoryBarChart>(w, u"DBChart2"_s);
    QCOMPARE(chart.title(), u"2007년 수입그래프"_s);
    QCOMPARE(chart.activeSeries()->objectName(), u"Series2"_s);

    child<QComboBox>(w, u"cbInOut2"_s)->setCurrentIndex(1);
    auto* groups = child<QComboBox>(w, u"cbGraphY"_s);
    // The year list includes March's category as well as February's.
    QCOMPARE(items(*groups), (QStringList{u"모두"_s, u"교통"_s, u"식비"_s, u"의료"_s, u"주거"_s}));
    QCOMPARE(chart.title(), u"2007년 지출그래프"_s);
    QCOMPARE(chart.barLabels().size(), 4);
    groups->setCurrentIndex(3);
    QCOMPARE(chart.title(), u"2007년 의료그래프"_s);
    QCOMPARE(chart.activeSeries()->objectName(), u"Series4"_s);
    QCOMPARE(chart.barLabels(), QStringList{u"병원"_s});

    // A new year resets the category choice; 2008 has no entries, so no bars are drawn.
    child<YearSpin>(w, u"ebYear_G2"_s)->setValue(2008);
    QCOMPARE(groups->currentIndex(), 0);
    QCOMPARE(chart.title(), u"2008년 지출그래프"_s);
    QVERIFY(chart.barLabels().isEmpty());
}

void TestChartWindow::yearLimits()
{
    TfmChart& w = *m_window;
    // The year spin on the month tab wraps: up from 2100 gives 1990, and down from 1990 gives
    // 2100. Its text cannot be typed.
    auto* month = child<YearSpin>(w, u"ebYear_G"_s);
    month->setValue(2100);
    month->stepUp();
    QCOMPARE(month->value(), 1990);
    month->stepDown();
    QCOMPARE(month->value(), 2100);
    QVERIFY(month->findChild<QLineEdit*>()->isReadOnly());

    // The year tab's spin stops at the same bounds instead of wrapping.
    auto* year = child<YearSpin>(w, u"ebYear_G2"_s);
    year->setValue(2100);
    year->stepUp();
    QCOMPARE(year->value(), 2100);
    year->setValue(1990);
    year->stepDown();
    QCOMPARE(year->value(), 1990);
}

void TestChartWindow::saveAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // Unless the name already ends in .bmp or .png, in any case, ".bmp" is added. A trailing dot
    // is not doubled, a dot inside the name does not count, and "chart.jpg" becomes
    // "chart.jpg.bmp".
    QTest::newRow("bare name") << u"월차트"_s << u"월차트.bmp"_s << QByteArray("bmp");
    QTest::newRow("name ending in a dot") << u"월차트."_s << u"월차트.bmp"_s << QByteArray("bmp");
    QTest::newRow("with extension") << u"chart.bmp"_s << u"chart.bmp"_s << QByteArray("bmp");
    QTest::newRow("png") << u"chart.png"_s << u"chart.png"_s << QByteArray("png");
    QTest::newRow("png in capitals") << u"CHART.PNG"_s << u"CHART.PNG"_s << QByteArray("png");
    QTest::newRow("a dot inside the name")
        << u"2007.02 월차트"_s << u"2007.02 월차트.bmp"_s << QByteArray("bmp");
    QTest::newRow("another picture type")
        << u"chart.jpg"_s << u"chart.jpg.bmp"_s << QByteArray("bmp");
}

// The file holds what its name says, and only that one file is left in the folder.
void TestChartWindow::saveAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    dialogs.answerFile(dir.filePath(typed));
    child<QPushButton>(*m_window, u"btPrnGraph1"_s)->click();
    QVERIFY(dialogs.allAnswered());
    // Hidden files are listed too, so a leftover temporary file would fail the comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{written});
    QImageReader reader(dir.filePath(written));
    // The format is judged from the bytes, not from the file name's suffix.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    // The picture has the size of the chart widget.
    QCOMPARE(image.size(), child<CategoryBarChart>(*m_window, u"DBChart1"_s)->size());
}

void TestChartWindow::saveAsksBeforeReplacing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"월차트.bmp"_s);
    // A five-byte file stands where the save will go.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);

    // Typed without its extension: the question names the file that would be replaced.
    dialogs.answerFile(dir.filePath(u"월차트"_s)).answer(DialogService::Answer::Cancel);
    child<QPushButton>(*m_window, u"btPrnGraph1"_s)->click();
    QVERIFY(dialogs.lastText().contains(u"바꾸시겠습니까?"_s));
    QVERIFY(dialogs.lastText().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(QFileInfo(path).size(), qint64{5});

    // Answering Ok replaces the old file with a bmp picture.
    dialogs.answerFile(path).answer(DialogService::Answer::Ok);
    child<QPushButton>(*m_window, u"btPrnGraph1"_s)->click();
    QVERIFY(dialogs.allAnswered());
    QCOMPARE(QImageReader(path).format(), QByteArray("bmp"));
}

void TestChartWindow::saveIntoAMissingFolder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"없는 폴더/월차트.bmp"_s);
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    // The Ok is taken by the error box. The missing folder is not created, so the temporary folder
    // stays empty.
    dialogs.answerFile(path).answer(DialogService::Answer::Ok);
    child<QPushButton>(*m_window, u"btPrnGraph1"_s)->click();
    QVERIFY(dialogs.allAnswered());
    QCOMPARE(dialogs.last()->icon, DialogService::Icon::Error);
    QVERIFY(dialogs.lastText().startsWith(u"저장할 폴더가 없습니다"_s));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestChartWindow::saveCancelled()
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    // An empty file name stands for a cancelled file dialog. BitBtn1 is the save button on the
    // year tab.
    dialogs.answerFile({});
    child<QTabWidget>(*m_window, u"PageControl_Chart"_s)->setCurrentIndex(1);
    child<QPushButton>(*m_window, u"BitBtn1"_s)->click();
    QVERIFY(dialogs.allAnswered());
    // Only the file dialog is recorded, and nothing is written.
    QCOMPARE(dialogs.shown().size(), size_t(1));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestChartWindow::backgroundColour()
{
    ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
    auto& chart = *child<CategoryBarChart>(*m_window, u"DBChart1"_s);
    dialogs.answerColor(QColor(200, 230, 255));
    child<QPushButton>(*m_window, u"btColor1"_s)->click();
    QCOMPARE(chart.panelColor(), QColor(200, 230, 255));
    // An invalid colour, as from a cancelled colour dialog, leaves the previous colour in place.
    dialogs.answerColor(QColor());
    child<QPushButton>(*m_window, u"btColor1"_s)->click();
    QCOMPARE(chart.panelColor(), QColor(200, 230, 255));
    QVERIFY(dialogs.allAnswered());
    // The year chart keeps its own colour.
    QCOMPARE(child<CategoryBarChart>(*m_window, u"DBChart2"_s)->panelColor(), QColor(Qt::white));
}

QTEST_MAIN(TestChartWindow)
#include "tst_chartwindow.moc"
