/*
 * Tests the summary window TfmJip over a ledger from arrange, with today fixed at 19 February
 * 2007. The window has three tabs, daily and by item for a month and one for the year, each with
 * its own year and month choosers. The tests check the lists, the drill-down from a day, typing in
 * the year fields, exporting to xls, xlsx and csv, and printing through a preview. Every box is
 * answered in advance through ScriptedDialogs, built in Strict mode. cleanup deletes the owner,
 * which owns the window, and resets the global date, money format and printer check.
 */
#include "analysis/gui/ReportPreview.h"
#include "analysis/gui/ReportPrinting.h"
#include "analysis/TfmJip.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/LedgerEntries.h"
#include "support/ListText.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/YearSpin.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QtTest>

using Answer = DialogService::Answer;

namespace {

// Four February 2007 entries, one in March 2007 and one in February 2017. February totals
// 2,000,000 in and 12,000 + 8,000 = 20,000 out; the 50,000 현금입금 entry counts in neither, and the
// 777 entry only shows when the year is 2017.
void arrange(TestAppFolder& app)
{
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
        {QStringLiteral("2007-03-02"),
         1,
         7,
         QStringLiteral("교통"),
         QStringLiteral("주유비"),
         55500,
         {}},
        {QStringLiteral("2017-02-02"),
         1,
         1,
         QStringLiteral("식비"),
         QStringLiteral("외식"),
         777,
         {}},
    };
    for (const EntryRow& row : rows)
        addEntry(app, row);
}

// Stops the whole run with qFatal on a missing control, because callers use the pointer at once.
template <typename T> T* child(QWidget* w, const char* name)
{
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A QTableView model counts rows and columns from 0 without a header row, unlike the StringGrid
// helpers.
void clickCell(QTableView* view, int row, int col)
{
    const QRect cell = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// Types into a year field as a user does: select all, then the keys.
void typeYear(YearSpin* year, const QString& text)
{
    year->selectAll();
    // Delete removes the selected text, so the keys replace the year instead of being inserted
    // into it.
    QTest::keyClick(year, Qt::Key_Delete);
    QTest::keyClicks(year, text);
}

// Rows are cells joined by "|": 3 February has no income, so its middle cell is empty, and the
// 50,000 cash deposit that day is not shown.
const QStringList februaryDays = {QStringLiteral("2007-02-01|2,000,000|12,000"),
                                  QStringLiteral("2007-02-03||8,000")};
// The two 외식 entries of 12,000 and 8,000 make one row of 20,000, and each kind ends with its own
// totals row.
const QStringList februaryItems = {
    QStringLiteral("수입|급여|현금수입|2,000,000"), QStringLiteral("수 입 합 계|||2,000,000"),
    QStringLiteral("식비|외식|통장지출|20,000"), QStringLiteral("지 출 합 계|||20,000")};

} // namespace

class TestJipWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnTheDailyTabAtToday();
    void dayDrillDown();
    void tabsStartAtTodayAndFollowTheirChoosers();
    void yearFieldTyping_data();
    void yearFieldTyping();
    void yearHint();
    void exportNeedsRows();
    void exportAddsExtensionAndAsksBeforeReplacing();
    void exportToAMissingFolder();
    void exportAsXlsxOrCsv();
    void printCommandInItsOrder_data();
    void printCommandInItsOrder();
    void closeFreesTheWindow();

private:
    // Raw pointers created in init and deleted in cleanup, window first through its owner, then
    // the dialogs, then the app folder.
    TestAppFolder* m_app = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;
    QWidget* m_owner = nullptr;
    QPointer<TfmJip> m_w;
    // Made once with the test object, so files from one test stay for the next; each export test
    // uses its own file names.
    QTemporaryDir m_dir;
};

void TestJipWindow::init()
{
    // Fixes today so that every chooser opens at 2007 and February.
    SetToday(QDate(2007, 2, 19));
    m_app = new TestAppFolder;
    QVERIFY(m_app->isValid());
    arrange(*m_app);
    m_dialogs = new ScriptedDialogs(ScriptedDialogs::Mode::Strict);
    m_owner = new QWidget;
    m_owner->resize(900, 700);
    m_w = new TfmJip(m_app->dm(), *m_owner);
    m_w->show();
}

void TestJipWindow::cleanup()
{
    delete m_owner; // owns the window
    delete m_dialogs;
    delete m_app;
    SetToday({});
    // Resets global settings that tests may change; printCommandInItsOrder installs its own
    // printer check.
    SetMoneyFormat(0);
    setPrinterCheck(nullptr);
}

void TestJipWindow::opensOnTheDailyTabAtToday()
{
    QCOMPARE(m_w->objectName(), QStringLiteral("fmJip"));
    QCOMPARE(m_w->windowTitle(), QStringLiteral("집 계"));
    QCOMPARE(m_w->size(), QSize(760, 610));
    QVERIFY(m_w->isModal());
    auto* pages = child<QTabWidget>(m_w, "PageControl_GipGae");
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabSheet_K"));
    QCOMPARE((QStringList{pages->tabText(0), pages->tabText(1), pages->tabText(2)}),
             (QStringList{QStringLiteral("월 집계 (날짜별)"), QStringLiteral("월 집계 (항목별)"),
                          QStringLiteral("년 집계")}));
    QCOMPARE(child<YearSpin>(m_w, "ebYear_K")->text(), QStringLiteral("2007"));
    QCOMPARE(child<MonthCombo>(m_w, "cbMonth_K")->currentText(), QStringLiteral("02월"));
    // true includes the header row in the list.
    QCOMPARE(listRows(child<QTableView>(m_w, "AdvStringGrid_ML"), true),
             QStringList{QStringLiteral("날 짜|수입액|지출액")} + februaryDays);
    // The drill-down holds only its header until a day is picked.
    QCOMPARE(listRows(child<QTableView>(m_w, "AdvStringGrid_MC"), true),
             QStringList{QStringLiteral("대 분 류|소 분 류|유  형|금 액")});
    QCOMPARE(child<MoneyEdit>(m_w, "ebIn")->text(), QStringLiteral("2,000,000"));
    // 20,000 is 12,000 + 8,000; the 50,000 cash deposit is not counted as spending.
    QCOMPARE(child<MoneyEdit>(m_w, "ebOut")->text(), QStringLiteral("20,000"));
}

void TestJipWindow::dayDrillDown()
{
    auto* days = child<QTableView>(m_w, "AdvStringGrid_ML");
    auto* day = child<QTableView>(m_w, "AdvStringGrid_MC");
    // Clicking any cell of a row, here the spending column of 1 February, picks that day.
    clickCell(days, 0, 2);
    QCOMPARE(listRows(day), (QStringList{QStringLiteral("수입|급여|현금수입|2,000,000"),
                                         QStringLiteral("수 입 합 계|||2,000,000"),
                                         QStringLiteral("식비|외식|현금지출|12,000"),
                                         QStringLiteral("지 출 합 계|||12,000")}));
    // Enter on the current row acts as a click.
    days->setCurrentIndex(days->model()->index(1, 0));
    QTest::keyClick(days, Qt::Key_Return);
    QCOMPARE(listRows(day), (QStringList{QStringLiteral("식비|외식|통장지출|8,000"),
                                         QStringLiteral("지 출 합 계|||8,000")}));
    // Another month empties the drill-down.
    child<MonthCombo>(m_w, "cbMonth_K")->setMonth(3);
    QCOMPARE(listRows(days), QStringList{QStringLiteral("2007-03-02||55,500")});
    QVERIFY(listRows(day).isEmpty());
    // March 2007 has no income, so the income field shows 0.
    QCOMPARE(child<MoneyEdit>(m_w, "ebIn")->text(), QStringLiteral("0"));
}

void TestJipWindow::tabsStartAtTodayAndFollowTheirChoosers()
{
    auto* pages = child<QTabWidget>(m_w, "PageControl_GipGae");
    // Changing the first tab's year does not carry over: the second tab still opens on 2007 and
    // February.
    child<YearSpin>(m_w, "ebYear_K")->setValue(2017);
    pages->setCurrentIndex(1);
    QCOMPARE(child<YearSpin>(m_w, "ebYear_Mik")->text(), QStringLiteral("2007"));
    QCOMPARE(child<MonthCombo>(m_w, "cbMonth_Mik")->currentText(), QStringLiteral("02월"));
    auto* items = child<QTableView>(m_w, "AdvStringGrid_MIK");
    QCOMPARE(listRows(items, true),
             QStringList{QStringLiteral("대 분 류|소 분 류|유   형|합  계")} + februaryItems);
    child<MonthCombo>(m_w, "cbMonth_Mik")->setMonth(3);
    QCOMPARE(listRows(items), (QStringList{QStringLiteral("교통|주유비|카드지출|55,500"),
                                           QStringLiteral("지 출 합 계|||55,500")}));

    pages->setCurrentIndex(2);
    auto* year = child<QTableView>(m_w, "AdvStringGrid_YK");
    // 15 columns: major, minor, twelve months and a year total.
    QCOMPARE(year->model()->columnCount(), 15);
    // Five rows for 2007: 수입/급여, the income totals, 식비/외식, 교통/주유비 and the spending totals.
    QCOMPARE(listRows(year).size(), 5);
    QStringList totals{
        QStringLiteral("지 출 합 계"), {}, {}, QStringLiteral("20,000"), QStringLiteral("55,500")};
    // Label, blank minor, empty January, February 20,000, March 55,500, nine empty months from
    // April to December, then the year total 20,000 + 55,500 = 75,500.
    totals << QStringList(9) << QStringLiteral("75,500");
    QCOMPARE(listRows(year).last(), totals.join(u'|'));

    // Back on the first tab the period starts at today again.
    pages->setCurrentIndex(0);
    QCOMPARE(child<YearSpin>(m_w, "ebYear_K")->text(), QStringLiteral("2007"));
}

void TestJipWindow::yearFieldTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two digits") << QStringLiteral("20") << QStringLiteral("20");
    QTest::newRow("three digits") << QStringLiteral("201") << QStringLiteral("201");
    QTest::newRow("1999, below the range") << QStringLiteral("1999") << QStringLiteral("1999");
    // 1999 is shown as typed even though it is outside the range, but the key that would make 2101
    // is refused, leaving 210.
    QTest::newRow("2101, above the range: the last key is refused")
        << QStringLiteral("2101") << QStringLiteral("210");
}

// A year the field does not hold leaves every tab empty, instead of matching every date that
// begins with the digits typed so far; leaving the field brings back the last year.
void TestJipWindow::yearFieldTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto* pages = child<QTabWidget>(m_w, "PageControl_GipGae");
    // Each tab is paired with its own year field and list, and every tab goes through the same
    // type-then-leave cycle.
    for (const auto& [tab, yearName, listName] : {std::tuple{0, "ebYear_K", "AdvStringGrid_ML"},
                                                  std::tuple{1, "ebYear_Mik", "AdvStringGrid_MIK"},
                                                  std::tuple{2, "ebYear_YK", "AdvStringGrid_YK"}}) {
        pages->setCurrentIndex(tab);
        auto* year = child<YearSpin>(m_w, yearName);
        auto* list = child<QTableView>(m_w, listName);
        // The list must start filled, so that an empty list afterwards can only come from the
        // typing.
        QVERIFY(!listRows(list).isEmpty());
        typeYear(year, typed);
        QCOMPARE(year->text(), shown);
        QVERIFY2(listRows(list).isEmpty(), listName);
        if (tab == 0)
            QCOMPARE(child<MoneyEdit>(m_w, "ebIn")->text(), QStringLiteral("0"));
        // FocusOut is sent straight to the field, so the test does not depend on which window
        // holds focus.
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(year, &leave);
        QCOMPARE(year->text(), QStringLiteral("2007"));
        QVERIFY(!listRows(list).isEmpty());
    }
}

void TestJipWindow::yearHint()
{
    child<QTabWidget>(m_w, "PageControl_GipGae")->setCurrentIndex(2);
    auto* year = child<QTableView>(m_w, "AdvStringGrid_YK");
    clickCell(year, 0, 3); // February of 급여
    // The tooltip joins the row's major and minor names with a dash.
    QCOMPARE(year->toolTip(), QStringLiteral("수입-급여"));
    clickCell(year, 0, 5); // an empty month
    QCOMPARE(year->toolTip(), QString());
    clickCell(year, 1, 3); // the totals row has no minor name
    QCOMPARE(year->toolTip(), QString());
}

void TestJipWindow::exportNeedsRows()
{
    auto* pages = child<QTabWidget>(m_w, "PageControl_GipGae");
    pages->setCurrentIndex(1);
    child<MonthCombo>(m_w, "cbMonth_Mik")->setMonth(5);
    // Each "no results" box needs its answer queued before the click that shows it.
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(m_w, "BitBtn4")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("집계결과가 없습니다"));
    pages->setCurrentIndex(2);
    // 2099 has no entries, so the year list is empty.
    typeYear(child<YearSpin>(m_w, "ebYear_YK"), QStringLiteral("2099"));
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(m_w, "btExcel")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("집계결과가 없습니다"));
    // Exactly two boxes were shown, so neither export reached the save dialog.
    QCOMPARE(m_dialogs->shown().size(), size_t{2}); // no save dialog
}

void TestJipWindow::exportAddsExtensionAndAsksBeforeReplacing()
{
    child<QTabWidget>(m_w, "PageControl_GipGae")->setCurrentIndex(1);
    // No extension is typed; the export adds .xls for the default file type.
    const QString bare = m_dir.filePath(QStringLiteral("2월 항목별"));
    const QString saved = bare + QStringLiteral(".xls");
    auto* excel = child<QPushButton>(m_w, "BitBtn4");

    m_dialogs->answerFile(bare);
    excel->click();
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(!QFileInfo::exists(bare));
    // The first dialog shown is the save dialog, and its text is the list of file types.
    const ScriptedDialogs::Shown& dialog = m_dialogs->shown().front();
    QCOMPARE(dialog.kind, QStringLiteral("save"));
    QCOMPARE(dialog.text,
             QStringLiteral("엑셀파일(*.xls);;엑셀 통합 문서(*.xlsx);;CSV 파일(*.csv)"));
    // Size of a full export, used below to show that OK replaced the shortened file.
    const qint64 size = QFileInfo(saved).size();

    // Cancelling the question keeps the file as it was; OK replaces it.
    QFile(saved).resize(10);
    // The save dialog returns the existing file, then Cancel answers the replace question.
    m_dialogs->answerFile(saved).answer(Answer::Cancel);
    excel->click();
    QCOMPARE(m_dialogs->last()->buttons, DialogService::Buttons::OkCancel);
    QVERIFY(m_dialogs->lastText().contains(QStringLiteral("바꾸시겠습니까?")));
    QCOMPARE(QFileInfo(saved).size(), qint64{10});
    // The bare name again gets .xls added, finds the same file and, with OK, replaces it.
    m_dialogs->answerFile(bare).answer(Answer::Ok);
    excel->click();
    QCOMPARE(QFileInfo(saved).size(), size);

    // Cancelling the save dialog does nothing.
    m_dialogs->answerFile(QString());
    excel->click();
}

void TestJipWindow::exportToAMissingFolder()
{
    child<QTabWidget>(m_w, "PageControl_GipGae")->setCurrentIndex(2);
    // The folder does not exist, so an error box is shown and no file is created.
    const QString path = m_dir.filePath(QStringLiteral("없는 폴더/집계.xls"));
    m_dialogs->answerFile(path).answer(Answer::Ok);
    child<QPushButton>(m_w, "btExcel")->click();
    QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Error);
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("저장할 폴더가 없습니다")));
    QVERIFY(!QFileInfo::exists(path));
}

void TestJipWindow::exportAsXlsxOrCsv()
{
    child<QTabWidget>(m_w, "PageControl_GipGae")->setCurrentIndex(2);
    // The model behind the year grid, used to compare the exported file cell by cell.
    const TextTableModel& year = m_w->yearTable();
    QVERIFY(year.rows() > 0);

    // The file type chosen in the dialog gives the format and its extension.
    const QString bare = m_dir.filePath(QStringLiteral("년 집계"));
    // The second argument is the file type picked in the dialog, which chooses xlsx and its
    // extension.
    m_dialogs->answerFile(bare, QStringLiteral("엑셀 통합 문서(*.xlsx)"));
    child<QPushButton>(m_w, "btExcel")->click();
    QProcess python;
    // A helper script from the test data folder reads the workbook and prints its sheets and rows
    // as JSON.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(SODAM_TEST_DATA "/read_xlsx.py"), bare + QStringLiteral(".xlsx")});
    QVERIFY(python.waitForFinished(30000) && python.exitCode() == 0);
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput())
                                .object()[QStringLiteral("sheets")][0][QStringLiteral("rows")]
                                .toArray();
    // One header row plus every row of the model; rows[1] is the first data row and column 3 is
    // February.
    QCOMPARE(rows.size(), year.rows() + 1);
    QCOMPARE(rows[1][1].toString(), year.text(0, 1));
    QCOMPARE(rows[1][3].toDouble(), 2000000.); // February's income, a number
    // The number in the file equals the grid text with its thousands separators removed.
    QCOMPARE(rows[1][3].toDouble(), year.text(0, 3).remove(u',').toDouble());

    // A typed extension wins over the file type.
    const QString csv = m_dir.filePath(QStringLiteral("년 집계.csv"));
    // The typed .csv wins over the xls file type picked in the dialog.
    m_dialogs->answerFile(csv, QStringLiteral("엑셀파일(*.xls)"));
    child<QPushButton>(m_w, "btExcel")->click();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.first().startsWith("\xEF\xBB\xBF"
                                     "대분류,소분류,1월,2월"));
    // January is empty, and the February amount is quoted because it holds commas.
    QVERIFY(lines.at(1).startsWith("수입,급여,,\"2,000,000\","));
    // No .xls is appended to a name that already has an extension.
    QVERIFY(!QFileInfo::exists(csv + QStringLiteral(".xls")));
}

void TestJipWindow::printCommandInItsOrder_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QSize>("size");
    // Each row gives the tab, its print button, the preview's object name and the preview's size.
    QTest::newRow("month by item")
        << 1 << QStringLiteral("BitBtn6") << QStringLiteral("QuickReport_DTI") << QSize(850, 750);
    QTest::newRow("year") << 2 << QStringLiteral("BitBtn7") << QStringLiteral("QuickReport_YT")
                          << QSize(820, 720);
}

void TestJipWindow::printCommandInItsOrder()
{
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, report);
    QFETCH(QSize, size);
    child<QTabWidget>(m_w, "PageControl_GipGae")->setCurrentIndex(tab);
    auto* print = m_w->findChild<QPushButton*>(button);
    QVERIFY(print && print->isEnabled());
    QCOMPARE(print->text(), QStringLiteral("프린터 출력"));
    // Picks a period with rows or without: on the item tab February has rows and May none; on the
    // year tab 2007 has rows and 2099 none.
    const auto setPeriod = [&](bool withRows) {
        if (tab == 1)
            child<MonthCombo>(m_w, "cbMonth_Mik")->setMonth(withRows ? 2 : 5);
        else
            typeYear(child<YearSpin>(m_w, "ebYear_YK"),
                     withRows ? QStringLiteral("2007") : QStringLiteral("2099"));
    };
    const auto previews = [&] { return m_w->findChildren<ReportPreview*>(); };

    // An empty list is told before the printer is asked about.
    setPrinterCheck([] { return false; });
    setPeriod(false);
    m_dialogs->answer(Answer::Ok);
    print->click();
    // Only the "no results" box appears; the printer is never asked about.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("집계결과가 없습니다")});
    QVERIFY(previews().isEmpty());

    setPeriod(true);
    // Clears the recorded boxes so texts() holds only this click's boxes.
    m_dialogs->clear();
    // OK to the "no printer" question opens the preview for saving as PDF.
    m_dialogs->answer(Answer::Ok);
    print->click();
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("프린터가 정의되어 있지 않습니다\r\n"
                                        "확인 후 다시 시도해 주십시오\r\n\r\n"
                                        "미리보기를 열어 PDF 파일로 저장하시겠습니까?")});
    // Without a printer the preview opens when the user asks for it, for saving as PDF.
    QCOMPARE(previews().size(), 1);
    previews().front()->close();
    // The closed preview is deleted later, so the check waits until it is gone.
    QTRY_VERIFY(previews().isEmpty());

    setPrinterCheck([] { return true; });
    m_dialogs->clear();
    print->click();
    // With a printer present no box appears and the preview opens at once.
    QVERIFY(m_dialogs->shown().empty());
    QCOMPARE(previews().size(), 1);
    QPointer<ReportPreview> preview = previews().front();
    QCOMPARE(preview->objectName(), report);
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->size(), size);
    QCOMPARE(preview->pageCount(), 1);
    // A second click brings the open preview to the front rather than opening another.
    print->click();
    QCOMPARE(previews().size(), 1);
    preview->close();
    // Waits until the closed preview has been deleted and the QPointer reads null.
    QTRY_VERIFY(!preview);
}

void TestJipWindow::closeFreesTheWindow()
{
    child<QPushButton>(m_w, "btClose")->click();
    // Lets the close be processed before pending deletes are flushed, so the QPointer to the
    // window then reads null.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_w.isNull());
}

QTEST_MAIN(TestJipWindow)
#include "tst_jipwindow.moc"
