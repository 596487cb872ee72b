/*
 * Drives the statement import window end to end against a ledger that init seeds with one
 * categorised January entry and one card expense posted on 2024-03-03 for 53,200, the same date
 * and amount as the second statement line. Each test writes a file into the app folder and opens
 * the window from the main menu through openWindow. Answers to file pickers and message boxes are
 * queued in ScriptedDialogs before the click that shows them, so the queued count must match the
 * boxes that appear; cleanup checks that every answer was used. The checks read the preview grid
 * column by column and count the main window's month list.
 */
#include "frame/MainFrame.h"
#include "ledger/EntryPosting.h"
#include "ledger/TfmMain.h"
#include "masterdata/TfmItemSel.h"
#include "statements/StatementFiles.h"
#include "statements/TfmImport.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/LedgerEntries.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/ModelGrid.h"
#include "ui/StringGrid.h"

#include <memory>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Column order of the preview grid; column() uses these values as column indices, reading cTick
// from the check state and every other column as text.
enum Column { cTick, cLine, cDate, cContent, cAmount, cInstalment, cGroup, cItem, cState, cReason };

// Each of the five data lines exercises one status: a new line, the line matching the card expense
// posted in init, a new instalment line with no category, a negative amount, and an amount that is
// not a number.
const QString CardStatement = uR"(삼성카드 이용대금 명세서
이용기간,2024-03-01 ~ 2024-03-31

이용일,가맹점명,이용금액,할부
2024-03-02,스타벅스 강남역점,"4,500",일시불
2024-03-03,(주)이마트 성수점,"53,200",일시불
2024-03-04,처음 가는 곳,"120,000",3개월
2024-03-05,쿠팡,"-8,000",일시불
2024-03-06,알 수 없는 줄,abc,일시불
)"_s;

} // namespace

class TestImportWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previewPostAndUndo();
    void columnsMappedByHandAreRemembered();
    void refusedFileIsTold();

private:
    // Finds a menu action of the main window by object name, or null when there is none.
    QAction* item(const QString& name) { return m_main->findChild<QAction*>(name); }
    // The first row of the grid is its header, so it is taken off the count.
    int listedRows()
    {
        return child<ModelGrid>(m_main, "AdvStringGrid_Main")->rowCountWithHeader() - 1;
    }
    // The path is returned even when the open fails, so a write failure shows up later as an empty
    // or missing preview.
    QString writeFile(const QString& name, const QString& text)
    {
        const QString path = m_app->file(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        return path;
    }
    // Opens the window from the menu and picks the file; boxes the file brings are answered OK.
    TfmImport* openWindow(const QString& path, int boxes = 0)
    {
        item(u"mnImport"_s)->trigger();
        auto* window = m_main->findChild<TfmImport*>(u"fmImport"_s);
        // A missing window skips the clicks and comes back as null for the caller's QVERIFY.
        if (window) {
            // Queued before btFile is clicked, because that click shows the file dialog and then
            // any boxes the file brings.
            m_dialogs->answerFile(path);
            for (int i = 0; i < boxes; ++i)
                m_dialogs->answer(DialogService::Answer::Ok);
            child<QPushButton>(window, "btFile")->click();
        }
        return window;
    }
    // grid->cell takes (column, row) with the header as row 0, while grid->item takes a zero-based
    // data row, hence row - 1 for the tick column; a checked box reads "v" and an unchecked one
    // reads empty.
    QStringList column(TfmImport* window, int col)
    {
        auto* grid = child<StringGrid>(window, "gdPreview");
        QStringList cells;
        for (int row = 1; row < grid->rowCountWithHeader(); ++row)
            cells.append(
                col == cTick
                    ? (grid->item(row - 1, cTick)->checkState() == Qt::Checked ? u"v"_s : u""_s)
                    : grid->cell(col, row));
        return cells;
    }

    // Owns the temporary app folder and the data module that both the posting code and the main
    // window use.
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Raw pointer deleted in cleanup after closeForGood.
    TfmMain* m_main = nullptr;
};

void TestImportWindow::init()
{
    // The main list shows the current month, so with today in March it starts with only the card
    // expense below and not the January entry; listedRows is 1 at first.
    SetToday(QDate(2024, 3, 20));
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, PostingAccountB);
    // The preview later shows this entry's category, 식비/간식, for the first statement line even
    // though the merchant text differs, so suggestions come from earlier entries.
    addEntry(*m_app, {u"2024-01-10"_s, 1, 1, u"식비"_s, u"간식"_s, 5000, u"스타벅스 역삼점"_s});
    EntryInput entered = postableEntry(EntryTypes::CardExpense, u"53,200"_s, 1);
    entered.date = u"2024-03-03"_s;
    entered.remark = u"이마트"_s;
    QVERIFY(EntryPosting(m_app->dm()).post(entered).done);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_main = new TfmMain(m_app->dm());
    new MainFrame(*m_main);
    m_main->show();
    // Waits for the window to be exposed so that menu triggers and clicks act on a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestImportWindow::cleanup()
{
    m_main->closeForGood();
    delete m_main;
    m_main = nullptr;
    // Checked after the windows are gone, so an answer queued for a box that never appeared fails
    // the test.
    QVERIFY(m_dialogs->allAnswered());
    m_dialogs.reset();
    m_app.reset();
    // Clears the fixed date so it does not leak into the next test.
    SetToday(QDate());
}

void TestImportWindow::previewPostAndUndo()
{
    // A recognised layout brings no boxes, so no answers are queued.
    TfmImport* window = openWindow(writeFile(u"카드명세서.csv"_s, CardStatement));
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(child<QComboBox>(window, "cbTarget")->currentText(), u"카드"_s);
    QCOMPARE(child<QComboBox>(window, "cbTargetName")->currentText(), PostingCard);
    QCOMPARE(child<QComboBox>(window, "cbColContent")->currentText(), u"가맹점명"_s);
    QCOMPARE(column(window, cContent),
             (QStringList{u"스타벅스 강남역점"_s, u"(주)이마트 성수점"_s, u"처음 가는 곳"_s,
                          u"쿠팡"_s, u"알 수 없는 줄"_s}));
    QCOMPARE(column(window, cState), (QStringList{u"새 항목"_s, u"이미 입력됨"_s, u"새 항목"_s,
                                                  u"제외"_s, u"읽을 수 없음"_s}));
    QCOMPARE(column(window, cTick), (QStringList{u"v"_s, u""_s, u"v"_s, u""_s, u""_s}));
    // The line already entered shows the category of the entry that has it.
    QCOMPARE(column(window, cGroup), (QStringList{u"식비"_s, u"식비"_s, {}, {}, {}}));
    QCOMPARE(column(window, cItem).first(), u"간식"_s);
    QCOMPARE(column(window, cInstalment),
             (QStringList{u"일시불"_s, u"일시불"_s, u"3개월"_s, {}, {}}));
    QCOMPARE(column(window, cReason).at(3), u"환불 - 카드에는 수입으로 넣을 수 없습니다"_s);

    // A ticked line without a category stops the posting and is named.
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btImport")->click();
    // cLine holds the statement's own line number, so the message names that number and not the
    // grid row.
    QVERIFY(m_dialogs->lastText().contains(column(window, cLine).at(2) + u"번째 줄"_s));
    // Nothing was posted; the list still holds only the entry from init.
    QCOMPARE(listedRows(), 1);

    // The category picker names the line's category.
    child<StringGrid>(window, "gdPreview")->selectRow1(3);
    child<QPushButton>(window, "btCategory")->click();
    QPointer<TfmItemSel> picker = window->findChild<TfmItemSel*>(u"fmItemSel"_s);
    QVERIFY(picker);
    auto* majors = child<StringGrid>(picker.data(), "AdvStringGrid_G");
    auto* minors = child<StringGrid>(picker.data(), "AdvStringGrid_I");
    // Rows are found by name rather than by position, so the order of the seeded categories does
    // not matter.
    for (int row = 1; row < majors->rowCountWithHeader(); ++row)
        if (majors->cell(0, row) == u"생활용품"_s)
            emit majors->cellClicked1(0, row);
    for (int row = 1; row < minors->rowCountWithHeader(); ++row)
        if (minors->cell(0, row) == u"가구"_s)
            emit minors->cellDoubleClicked1(0, row);
    // The picker removes itself with a deferred delete; flushing posted deletes lets the QPointer
    // read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(picker.isNull());
    QCOMPARE(column(window, cGroup).at(2), u"생활용품"_s);
    QCOMPARE(column(window, cItem).at(2), u"가구"_s);

    // The two answers go to the confirmation question and the result message; texts().at(1) is the
    // question because index 0 is the earlier "no category" box.
    m_dialogs->answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btImport")->click();
    QCOMPARE(m_dialogs->texts().at(1), u"선택한 2건을 장부에 입력하겠습니까?"_s);
    QCOMPARE(m_dialogs->lastText(), u"2건을 입력했습니다. 이미 입력된 1건, 제외된 1건과 읽을 수 "
                                    u"없는 1건은 입력하지 않았습니다."_s);
    // 1 + 2 = 3: the two posted lines join the card expense in the March list.
    QCOMPARE(listedRows(), 3); // the main window's month list follows
    QCOMPARE(column(window, cState).mid(0, 3),
             (QStringList{u"이미 입력됨"_s, u"이미 입력됨"_s, u"이미 입력됨"_s}));
    // The instalment text "3개월" is stored as the number 3 in the Hal column.
    QCOMPARE(m_app->scalar(u"Select Hal as v From Main_Table Where Content = '처음 가는 곳'"_s),
             u"3"_s);

    // One undo takes the whole import back.
    QCOMPARE(item(u"mnUndo"_s)->text(), u"되돌리기: 가져오기"_s);
    window->close();
    item(u"mnUndo"_s)->trigger();
    QCOMPARE(listedRows(), 1);
    // Two rows are left in Main_Table: the January entry and the card expense from init.
    QCOMPARE(m_app->scalar(u"Select count(*) as v From Main_Table"_s), u"2"_s);
}

void TestImportWindow::columnsMappedByHandAreRemembered()
{
    // These headers are not recognised, so one message box is expected and the preview stays empty
    // until the columns are mapped by hand.
    const QString path = writeFile(u"은행.csv"_s, u"날,곳,돈\n2024-03-02,스타벅스,4500\n"
                                                  u"2024-03-03,편의점,1200\n"_s);
    TfmImport* window = openWindow(path, 1);
    QVERIFY(window);
    QCOMPARE(m_dialogs->shown().back().kind, u"message"_s);
    QVERIFY(column(window, cContent).isEmpty());

    child<QComboBox>(window, "cbTarget")->setCurrentIndex(2); // 현금
    for (auto [name, text] : {std::pair{"cbColDate", u"날"_s}, std::pair{"cbColContent", u"곳"_s},
                              std::pair{"cbColAmount", u"돈"_s}}) {
        auto* list = child<QComboBox>(window, name);
        const int at = list->findText(text);
        // findText returns -1 when the header is missing; the check also refuses index 0.
        QVERIFY(at > 0);
        list->setCurrentIndex(at);
        // setCurrentIndex does not emit activated, which QComboBox sends only for user choices, so
        // it is emitted here to stand for the user's pick.
        emit list->activated(at);
    }
    QCOMPARE(column(window, cContent), (QStringList{u"스타벅스"_s, u"편의점"_s}));
    // Even for a hand-mapped file, the category is suggested from the ledger.
    QCOMPARE(column(window, cGroup).first(), u"식비"_s);
    window->close();
    // Flushing the deferred delete keeps the next findChild from returning the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next file of that layout opens mapped.
    window = openWindow(path);
    QVERIFY(window);
    QCOMPARE(child<QComboBox>(window, "cbColAmount")->currentText(), u"돈"_s);
    QCOMPARE(column(window, cContent), (QStringList{u"스타벅스"_s, u"편의점"_s}));
}

void TestImportWindow::refusedFileIsTold()
{
    const QString path = m_app->file(u"너무큼.xlsx"_s);
    QFile big(path);
    QVERIFY(big.open(QIODevice::WriteOnly));
    // One byte past StatementFiles::MaxFileBytes, the smallest size that must be refused.
    QVERIFY(big.resize(StatementFiles::MaxFileBytes + 1));
    big.close();
    TfmImport* window = openWindow(path, 1);
    QVERIFY(window);
    // The one queued answer went to an error box, and the preview stays empty.
    QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Error);
    QVERIFY(!m_dialogs->lastText().isEmpty());
    QVERIFY(column(window, cContent).isEmpty());
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
