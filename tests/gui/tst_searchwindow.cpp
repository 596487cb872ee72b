/*
 * Drives the search window against a test app folder seeded with five ledger entries and one odd
 * group name, with today fixed to 2007-02-19 and strict scripted dialogs. init builds a fresh data
 * folder, dialog script and window before each test, and cleanup tears them down and resets the
 * global today and printer check. Each test clicks controls found by object name, then reads the
 * result grid, the total fields, an exported .xls file read through python3, or a saved PDF read
 * through pdftotext. The header sort is checked to carry into both the export and the printed
 * report.
 */
#include "analysis/gui/ReportPreview.h"
#include "analysis/gui/ReportPrinting.h"
#include "analysis/TfmSearch.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/LedgerEntries.h"
#include "support/ListText.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/DatePicker.h"
#include "ui/MoneyEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using Answer = DialogService::Answer;

namespace {

// The apostrophe and the characters % and _ are treated specially by SQL quoting and LIKE
// patterns; the tests expect the name to come back unchanged in lists and results.
const QString oddGroup = QStringLiteral("O'Neil's 50%_mart");

void arrange(TestAppFolder& app)
{
    // Two rows fall on today and match the default search; the rows dated 2007-02-20, 2007-03-05
    // and 2006-12-31 appear only when the period is switched off, and 2006-12-31 is the earliest
    // in date order.
    const std::vector<EntryRow> rows = {
        {QStringLiteral("2007-02-19"), 0, 0, QStringLiteral("수입"), QStringLiteral("급여"),
         1000000, QStringLiteral("월급")},
        {QStringLiteral("2007-02-19"), 1, 1, QStringLiteral("식비"), QStringLiteral("외식"), 12000,
         QStringLiteral("점심")},
        {QStringLiteral("2007-02-20"),
         2,
         4,
         QStringLiteral("현금입금"),
         QStringLiteral("국민"),
         50000,
         {}},
        {QStringLiteral("2007-03-05"), 1, 7, oddGroup, QStringLiteral("외식"), 20000,
         QStringLiteral("it's")},
        {QStringLiteral("2006-12-31"),
         1,
         3,
         QStringLiteral("식비"),
         QStringLiteral("주식"),
         5000,
         {}},
    };
    for (const EntryRow& row : rows)
        addEntry(app, row);
    Query q(app.dm().cnData);
    // The odd group is registered in Group_Table with Seq 99. If the group list were ordered by
    // Seq, it would come last, but categoryNamesList expects it first.
    q.setSql(QStringLiteral("Insert Into Group_Table (Group_Name, Seq) Values (:n, 99)"));
    q.setText(QStringLiteral("n"), oddGroup);
    q.exec();
}

// qFatal aborts the whole test run, not just the current test, when a named control does not
// exist.
template <typename T> T* child(QWidget* w, const char* name)
{
    T* found = w->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Reads display text through the view's model, so the order matches whatever sort the view is
// currently showing.
QStringList column(QTableView* view, int col)
{
    QStringList out;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        out << view->model()->index(r, col).data().toString();
    return out;
}

// Column col of the first sheet of an .xls file, header included, as python3-xlrd reads it.
QStringList xlsColumn(const QString& path, int col)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(SODAM_TEST_DATA "/read_xls.py"), path});
    // On a timeout or a non-zero exit, the list holds only the script's stderr, so a failed
    // comparison prints the error.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QString::fromUtf8(python.readAllStandardError())};
    // Expects JSON shaped as {"sheets":[{"rows":[[cell, ...], ...]}]}; a missing key or a short
    // row yields empty strings rather than an error.
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput())
                                .object()[QStringLiteral("sheets")][0][QStringLiteral("rows")]
                                .toArray();
    QStringList out;
    for (const QJsonValue& row : rows)
        out << row.toArray().at(col).toString();
    return out;
}

} // namespace

class TestSearchWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTodayAndNoSearch();
    void defaultSearchListsToday();
    void withoutPeriodEverything();
    void categoryNamesList();
    void headerClickSortsAndExportFollows();
    void exportNeedsRows();
    void printCommandInItsOrder();
    void withoutPrinterThePdfHoldsTheSortedList();

private:
    TestAppFolder* m_app = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;
    QWidget* m_owner = nullptr;
    // A guarded pointer, so a destroyed window reads as null instead of dangling.
    QPointer<TfmSearch> m_w;
    QTableView* m_list = nullptr;
    // One temporary folder for the whole run; export and PDF files are written into it under fixed
    // names.
    QTemporaryDir m_dir;
};

void TestSearchWindow::init()
{
    // Today must be set before the window is built, so the date pickers start on 2007-02-19.
    SetToday(QDate(2007, 2, 19));
    m_app = new TestAppFolder;
    QVERIFY(m_app->isValid());
    arrange(*m_app);
    m_dialogs = new ScriptedDialogs(ScriptedDialogs::Mode::Strict);
    m_owner = new QWidget;
    m_w = new TfmSearch(m_app->dm(), *m_owner);
    m_w->show();
    m_list = child<QTableView>(m_w, "AdvStringGrid");
}

void TestSearchWindow::cleanup()
{
    // The owner widget is deleted first, so the window goes away before the dialog script and the
    // data folder it uses; the printer check is then restored to its default.
    delete m_owner;
    delete m_dialogs;
    delete m_app;
    SetToday({});
    setPrinterCheck(nullptr);
}

void TestSearchWindow::opensWithTodayAndNoSearch()
{
    QCOMPARE(m_w->objectName(), QStringLiteral("fmSearch"));
    QCOMPARE(m_w->windowTitle(), QStringLiteral("검 색"));
    QVERIFY(m_w->isModal());
    QCOMPARE(child<DatePicker>(m_w, "DateTimePicker_C1")->date(), QDate(2007, 2, 19));
    QCOMPARE(child<DatePicker>(m_w, "DateTimePicker_C2")->date(), QDate(2007, 2, 19));
    // With true, listRows includes the header row; before any search, the header is the only row.
    QCOMPARE(listRows(m_list, true),
             QStringList{QStringLiteral("날 짜|대 분 류|소 분 류|유  형|금  액|내  용")});
    QCOMPARE(m_list->columnWidth(0), 87);
    for (const char* name : {"ebIn_S", "ebOut_S", "ebJan_S"})
        QCOMPARE(child<MoneyEdit>(m_w, name)->text(), QStringLiteral("0"));
    QVERIFY(child<QComboBox>(m_w, "cbCond2")->isHidden());
    QVERIFY(child<QLabel>(m_w, "lbArw")->isHidden());
    // Ten types are listed; later tests pick index 5 (one seeded row) and index 9 (no seeded
    // rows).
    QCOMPARE(child<QComboBox>(m_w, "cbGubun_S")->count(), 10);
}

void TestSearchWindow::defaultSearchListsToday()
{
    child<QPushButton>(m_w, "btSearch")->click();
    QCOMPARE(listRows(m_list),
             (QStringList{QStringLiteral("2007-02-19|수입|급여|현금수입|+1,000,000|월급"),
                          QStringLiteral("2007-02-19|식비|외식|현금지출|-12,000|점심")}));
    QCOMPARE(child<MoneyEdit>(m_w, "ebIn_S")->text(), QStringLiteral("1,000,000"));
    QCOMPARE(child<MoneyEdit>(m_w, "ebOut_S")->text(), QStringLiteral("12,000"));
    // The difference is the income minus the spending: 1,000,000 − 12,000 = 988,000.
    QCOMPARE(child<MoneyEdit>(m_w, "ebJan_S")->text(), QStringLiteral("988,000"));
}

void TestSearchWindow::withoutPeriodEverything()
{
    auto* except = child<QCheckBox>(m_w, "cbExcept");
    except->click();
    QVERIFY(!child<DatePicker>(m_w, "DateTimePicker_C1")->isEnabled());
    QVERIFY(!child<DatePicker>(m_w, "DateTimePicker_C2")->isEnabled());
    child<QComboBox>(m_w, "cbGubun_S")->setCurrentIndex(5); // 통장입금
    child<QPushButton>(m_w, "btSearch")->click();
    // Only the 2007-02-20 row has this type. It is listed as −50,000, yet it leaves the difference
    // at 0.
    QCOMPARE(listRows(m_list),
             QStringList{QStringLiteral("2007-02-20|현금입금|국민|통장입금|-50,000|")});
    QCOMPARE(child<MoneyEdit>(m_w, "ebJan_S")->text(), QStringLiteral("0"));
    child<QComboBox>(m_w, "cbGubun_S")->setCurrentIndex(0);
    child<QPushButton>(m_w, "btSearch")->click();
    // All five rows come back, the 2006-12-31 row first, so results are in date order.
    QCOMPARE(column(m_list, 0).first(), QStringLiteral("2006-12-31"));
    QCOMPARE(m_list->model()->rowCount(), 5);
    except->click();
    QVERIFY(child<DatePicker>(m_w, "DateTimePicker_C1")->isEnabled());
}

void TestSearchWindow::categoryNamesList()
{
    auto* cond1 = child<QComboBox>(m_w, "cbCond1");
    auto* cond2 = child<QComboBox>(m_w, "cbCond2");
    // Index 3 makes the second list visible and fills it with group names.
    cond1->setCurrentIndex(3);
    QVERIFY(!cond2->isHidden());
    QVERIFY(!child<QLabel>(m_w, "lbArw")->isHidden());
    QCOMPARE(cond2->currentIndex(), 0);
    QCOMPARE(cond2->itemText(0), oddGroup); // ordered by name
    child<QCheckBox>(m_w, "cbExcept")->click();
    child<QPushButton>(m_w, "btSearch")->click();
    // Only the 2007-03-05 row carries the odd group.
    QCOMPARE(column(m_list, 1), QStringList{oddGroup});

    // Index 4 switches the second list to item names; the item is shared by the 2007-02-19 and
    // 2007-03-05 rows.
    cond1->setCurrentIndex(4);
    cond2->setCurrentIndex(cond2->findText(QStringLiteral("외식")));
    child<QPushButton>(m_w, "btSearch")->click();
    QCOMPARE(column(m_list, 0),
             (QStringList{QStringLiteral("2007-02-19"), QStringLiteral("2007-03-05")}));
    cond1->setCurrentIndex(1);
    QVERIFY(cond2->isHidden());
}

void TestSearchWindow::headerClickSortsAndExportFollows()
{
    child<QCheckBox>(m_w, "cbExcept")->click();
    child<QPushButton>(m_w, "btSearch")->click();
    QHeaderView* header = m_list->horizontalHeader();
    // Clicks 10 pixels inside the section's left edge, at half the header's height, so the click
    // lands on that section and not on its resize handle.
    auto clickHeader = [&](int col) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(col) + 10, header->height() / 2));
    };
    clickHeader(4);
    // The amounts are sorted as numbers, not as text: −50,000 < −20,000 < −12,000 < −5,000 <
    // +1,000,000, whereas text order would put "+" before "-".
    QCOMPARE(column(m_list, 4), (QStringList{QStringLiteral("-50,000"), QStringLiteral("-20,000"),
                                             QStringLiteral("-12,000"), QStringLiteral("-5,000"),
                                             QStringLiteral("+1,000,000")}));
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), 4);
    clickHeader(4);
    QCOMPARE(column(m_list, 4).first(), QStringLiteral("+1,000,000"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    const QString path = m_dir.filePath(QStringLiteral("검색"));
    // The answer has no extension; the export adds ".xls", and the check below reads that file.
    m_dialogs->answerFile(path);
    child<QPushButton>(m_w, "btExcel_S")->click();
    // The sheet's column is the header followed by the grid's current order, so the export follows
    // the descending sort.
    QCOMPARE(xlsColumn(path + QStringLiteral(".xls"), 4),
             QStringList{QStringLiteral("금  액")} + column(m_list, 4));
    QCOMPARE(m_w->resultTable().text(0, 4), QStringLiteral("+1,000,000"));

    // One row is not sorted; a new search comes in date order without the mark.
    child<QComboBox>(m_w, "cbGubun_S")->setCurrentIndex(5);
    child<QPushButton>(m_w, "btSearch")->click();
    QVERIFY(!header->isSortIndicatorShown());
    // With one row, a header click shows no sort mark either.
    clickHeader(0);
    QVERIFY(!header->isSortIndicatorShown());
}

void TestSearchWindow::exportNeedsRows()
{
    // No seeded row has type index 9, so the search finds nothing.
    child<QComboBox>(m_w, "cbGubun_S")->setCurrentIndex(9);
    child<QPushButton>(m_w, "btSearch")->click();
    QCOMPARE(m_list->model()->rowCount(), 0);
    // The Ok is for the no-results notice that the export button shows instead of opening a file
    // dialog.
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(m_w, "btExcel_S")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("검색결과가 없습니다"));
    QCOMPARE(m_dialogs->last()->title, QStringLiteral("소담장부"));
}

void TestSearchWindow::printCommandInItsOrder()
{
    auto* print = child<QPushButton>(m_w, "btPrint_S");
    QVERIFY(print->isEnabled());
    const auto previews = [&] { return m_w->findChildren<ReportPreview*>(); };
    // Reporting a printer as present keeps the no-printer warning out of the way, so the only box
    // is the no-results notice.
    setPrinterCheck([] { return true; });

    m_dialogs->answer(Answer::Ok);
    print->click(); // before any search
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("검색결과가 없습니다")});
    QVERIFY(previews().isEmpty());

    child<QPushButton>(m_w, "btSearch")->click();
    // Clearing the record means shown() below reflects only the second click.
    m_dialogs->clear();
    print->click();
    QVERIFY(m_dialogs->shown().empty());
    QCOMPARE(previews().size(), 1);
    QPointer<ReportPreview> preview = previews().front();
    QCOMPARE(preview->objectName(), QStringLiteral("QuickRep_SP"));
    QCOMPARE(preview->size(), QSize(850, 750));
    QCOMPARE(preview->pageCount(), 1);
    // A second click while the preview is open does not open another one.
    print->click();
    QCOMPARE(previews().size(), 1);
    preview->close();
    // QTRY waits for deferred deletion, so the check passes only if closing actually destroys the
    // preview.
    QTRY_VERIFY(!preview);
}

void TestSearchWindow::withoutPrinterThePdfHoldsTheSortedList()
{
    // With no printer, printing shows a warning and still opens the preview.
    setPrinterCheck([] { return false; });
    child<QCheckBox>(m_w, "cbExcept")->click();
    child<QPushButton>(m_w, "btSearch")->click();
    QHeaderView* header = m_list->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 10, header->height() / 2));
    QCOMPARE(column(m_list, 4).first(), QStringLiteral("-50,000"));

    const QString bare = m_dir.filePath(QStringLiteral("검색결과"));
    // Ok answers the no-printer warning, and the file answer is taken by the preview's PDF save,
    // which adds ".pdf".
    m_dialogs->answer(Answer::Ok).answerFile(bare);
    child<QPushButton>(m_w, "btPrint_S")->click();
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("프린터가 정의되어 있지 않습니다")));
    auto* preview = m_w->findChild<ReportPreview*>(QStringLiteral("QuickRep_SP"));
    QVERIFY(preview);
    preview->findChild<QAction*>(QStringLiteral("actSavePdf"))->trigger();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), bare + QStringLiteral(".pdf"),
                     QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(20000) && pdftotext.exitCode() == 0);
    // Qt's PDFs lose their blanks in pdftotext; compare without them.
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput())
                             .remove(u' ')
                             .remove(u'\x01')
                             .remove(u'\n');
    qsizetype at = 0;
    // Each search starts just after the previous match, so every amount must appear later than the
    // one before it, in the grid's sorted order.
    for (const QString& amount : column(m_list, 4)) {
        const qsizetype found = text.indexOf(amount, at);
        QVERIFY2(found >= 0, qPrintable(amount + QStringLiteral(" in the list's order")));
        at = found + amount.size();
    }
    for (const QString& total : {QStringLiteral("수입:") + m_w->incomeText(),
                                 QStringLiteral("지출:") + m_w->spendingText(),
                                 QStringLiteral("차액:") + m_w->differenceText()})
        QVERIFY2(text.contains(total), qPrintable(total));
    // The spending is 12,000 + 20,000 + 5,000 = 37,000; the −50,000 row of the other type is not
    // counted.
    QCOMPARE(m_w->spendingText(), QStringLiteral("37,000"));
}

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
