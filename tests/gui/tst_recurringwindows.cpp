// The recurring entries' windows: the list window adds, changes and deletes entries with the
// usual refusals; at start-up the automatic ones are posted and told, and the due window enters
// the ticked occurrences (amount changed first) as one undo step, or skips them for good.
#include "frame/MainFrame.h"
#include "ledger/TfmMain.h"
#include "masterdata/TfmItemSel.h"
#include "recurring/TfmRecurring.h"
#include "recurring/TfmRecurringDue.h"
#include "store/EntryTypes.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/RecurringFixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/DatePicker.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"

#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Our lists hold the tick in column 0, so they are clicked past it.
void clickRow(StringGrid* grid, int row, int column = 1)
{
    // Callers count rows with the header at 0, while the model holds data rows only, hence row -
    // 1: clickRow(list, 1) clicks model row 0. The mouse goes to the centre of that cell in the
    // viewport.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void tick(StringGrid* grid, int row)
{
    // Sets the tick on the item in column 0 directly, with the same row - 1 mapping as clickRow.
    grid->item(row - 1, 0)->setCheckState(Qt::Checked);
}

} // namespace

class TestRecurringWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowAddsChangesAndDeletes();
    void startUpPostsAutomaticAndAsksForTheRest();
    void dayChangeCatchesUp();
    void goneNamesAreToldWithTheReason();

private:
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    TfmMain* m_main = nullptr;
    MainFrame* m_frame = nullptr;

    void start();
    QString ledger(const QString& sql) { return m_app->scalar(sql); }
};

void TestRecurringWindows::init()
{
    // Today is pinned to 2007-03-10 before any data goes in, so what falls due at start-up is
    // fixed.
    SetToday(QDate(2007, 3, 10));
    m_app = std::make_unique<TestAppFolder>();
    // Stops the test when the folder could not be prepared.
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, QStringLiteral("신한"));
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

void TestRecurringWindows::cleanup()
{
    if (m_main) {
        // Called before delete; the main window is created in start and released only here.
        m_main->closeForGood();
        delete m_main;
        m_main = nullptr;
    }
    QVERIFY(m_dialogs->allAnswered());
    m_dialogs.reset();
    m_app.reset();
    // An invalid date lifts the pinned day for the tests that follow.
    SetToday(QDate());
}

// The main window with its frame, shown as after the login: the catch-up runs once it is up.
void TestRecurringWindows::start()
{
    m_main = new TfmMain(m_app->dm());
    m_frame = new MainFrame(*m_main);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
    // Events are processed after exposure so the catch-up has run before the test looks at dialogs
    // or the ledger.
    QCoreApplication::processEvents();
}

void TestRecurringWindows::windowAddsChangesAndDeletes()
{
    start();
    QVERIFY(m_dialogs->shown().empty()); // nothing due, nothing said
    child<QAction>(m_main, "mnRecurring")->trigger();
    auto* window = m_main->findChild<TfmRecurring*>(QStringLiteral("fmRecurring"));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* list = child<StringGrid>(window, "AdvStringGrid_Recurring");

    child<QComboBox>(window, "cbType")->setCurrentIndex(EntryTypes::BankExpense);
    child<QPushButton>(window, "btItem")->click();
    auto* picker = window->findChild<TfmItemSel*>(QStringLiteral("fmItemSel"));
    QVERIFY(picker);
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    auto* majors = child<StringGrid>(picker, "AdvStringGrid_G");
    int major = 1;
    // Row 0 is the header, so the search starts at 1 and stops at the named major group in column
    // 0.
    while (majors->cell(0, major) != u"주거/통신"_s)
        ++major;
    // The picker's grids have no tick column, so they are clicked in column 0.
    clickRow(majors, major, 0);
    clickRow(child<StringGrid>(picker, "AdvStringGrid_I"), 1, 0);
    picker->close();
    QCOMPARE(child<QLineEdit>(window, "ebItem")->text(), u"관리비"_s);
    child<QComboBox>(window, "cbTong")->setCurrentText(u"국민 은행"_s);
    child<LimitedLineEdit>(window, "ebContent")->setText(u"월세"_s);
    child<QComboBox>(window, "cbDay")->setCurrentIndex(31); // 말일
    child<DatePicker>(window, "dtFirst")->setDate(QDate(2007, 4, 1));

    // Refused: no amount, then a last date before the first.
    m_dialogs->answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btAdd")->click();
    child<MoneyEdit>(window, "ebMoney")->setText(u"500,000"_s);
    child<QCheckBox>(window, "chkLast")->setChecked(true);
    child<DatePicker>(window, "dtLast")->setDate(QDate(2007, 3, 31));
    child<QPushButton>(window, "btAdd")->click();
    QCOMPARE(m_dialogs->texts(), (QStringList{u"금액을 입력해 주십시오"_s,
                                              u"마지막 날짜가 첫 날짜보다 앞설 수 없습니다"_s}));
    // Only the header remains: neither refused try added a row.
    QCOMPARE(list->rowCountWithHeader(), 1);

    child<QCheckBox>(window, "chkLast")->setChecked(false);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btAdd")->click();
    QCOMPARE(m_dialogs->lastText(), u"정기 항목을 추가했습니다."_s);
    QCOMPARE(list->rowCountWithHeader(), 2);
    QCOMPARE(list->cell(6, 1), u"매월 말일"_s);
    // Day is stored as 0 for the choice at index 31, Last_Date stays empty because chkLast was
    // cleared, and Ask is 0.
    QCOMPARE(ledger(u"Select Tong || '/' || Won || '/' || Day || '/' || First_Date || '/' || "
                    "Last_Date || '/' || Ask as v From Recurring_Table"_s),
             u"국민 은행/500000.0/0/2007-04-01//0"_s);

    // Clicked, changed to weekly and asked before entering, kept.
    clickRow(list, 1);
    QCOMPARE(child<MoneyEdit>(window, "ebMoney")->text(), u"500,000"_s);
    QCOMPARE(child<QComboBox>(window, "cbDay")->currentText(), u"말일"_s);
    // Rule index 1 is stored as 1 and weekday index 4 as 5, so the stored weekday is one above its
    // index.
    child<QComboBox>(window, "cbRule")->setCurrentIndex(1);
    child<QComboBox>(window, "cbWeekday")->setCurrentIndex(4); // 금요일
    child<QCheckBox>(window, "chkAsk")->setChecked(true);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btEdit")->click();
    QCOMPARE(m_dialogs->lastText(), u"정기 항목을 수정했습니다."_s);
    QCOMPARE(list->cell(6, 1), u"매주 금요일"_s);
    QCOMPARE(ledger(u"Select Rule || '/' || Weekday || '/' || Ask as v From Recurring_Table"_s),
             u"1/5/1"_s);

    clickRow(list, 1);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btDelete")->click();
    QCOMPARE(list->rowCountWithHeader(), 1);
    // Deleting empties both the list and Recurring_Table.
    QCOMPARE(ledger(u"Select count(*) as v From Recurring_Table"_s), u"0"_s);
    window->close();
}

void TestRecurringWindows::startUpPostsAutomaticAndAsksForTheRest()
{
    RecurringEntry bill =
        monthlyEntry(EntryTypes::BankExpense, u"40,000"_s, 20, QDate(2007, 1, 1), u"전기요금"_s);
    bill.ask = true;
    const qint64 billId = addRecurring(m_app->dm(), bill);
    addRecurring(m_app->dm(), monthlyEntry(EntryTypes::CashExpense, u"10,000"_s, 1,
                                           QDate(2007, 2, 1), u"용돈"_s));

    m_dialogs->answer(DialogService::Answer::Ok);
    start();
    // With today on 2007-03-10 the automatic entry is due on 02-01 and 03-01; both are posted and
    // listed in a single notice.
    QCOMPARE(m_dialogs->texts(), QStringList{u"정기 항목 2건을 입력했습니다.\r\n\r\n"
                                             "2007-02-01 용돈 10,000\r\n2007-03-01 용돈 10,000"_s});
    QCOMPARE(ledger(u"Select count(*) as v From Main_Table"_s), u"2"_s);
    QTRY_VERIFY(m_main->findChild<TfmRecurringDue*>(QStringLiteral("fmRecurringDue")));
    auto* window = m_main->findChild<TfmRecurringDue*>(QStringLiteral("fmRecurringDue"));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* due = child<StringGrid>(window, "AdvStringGrid_Due");
    // The bill's 01-20 and 02-20 are due, giving three rows with the header; 03-20 is still ahead.
    QCOMPARE(due->rowCountWithHeader(), 3);
    QCOMPARE(due->cell(1, 1), u"2007-01-20"_s);

    // The bill came higher than usual: changed, ticked, entered.
    clickRow(due, 1);
    // The amount is changed after the row is clicked and before it is ticked, and the changed
    // amount is what gets entered.
    child<MoneyEdit>(window, "ebMoney")->setText(u"43,210"_s);
    tick(due, 1);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btEnter")->click();
    QCOMPARE(m_dialogs->lastText(), u"정기 항목 1건을 입력했습니다."_s);
    QCOMPARE(ledger(u"Select Date_M || '/' || Won || '/' || Tong as v From Main_Table "
                    "Where Content = '전기요금'"_s),
             u"2007-01-20/43210.0/국민 은행"_s);
    // The bank balance drops by the entered amount: 500,000 − 43,210 = 456,790.
    QCOMPARE(ledger(u"Select Won as v From Tong_Table Where Tong = '국민 은행'"_s).toDouble(),
             500000. - 43210.);
    // The whole entering is one undo step, labelled for recurring entries.
    QCOMPARE(child<QAction>(m_main, "mnUndo")->text(), u"되돌리기: 정기 항목"_s);

    // February's is skipped for good.
    QCOMPARE(due->rowCountWithHeader(), 2);
    // The remaining row is February's bill; two dialogs are answered for the skip.
    tick(due, 1);
    m_dialogs->answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    child<QPushButton>(window, "btSkip")->click();
    QCOMPARE(m_dialogs->lastText(), u"정기 항목 1건을 건너뛰었습니다."_s);
    QCOMPARE(due->rowCountWithHeader(), 1);
    // Skipping moves Done_Through to the skipped date without adding an entry, so Main_Table stays
    // at 3.
    QCOMPARE(ledger(u"Select Done_Through as v From Recurring_Table Where Id = %1"_s.arg(billId)),
             u"2007-02-20"_s);
    QCOMPARE(ledger(u"Select count(*) as v From Main_Table"_s), u"3"_s);
    window->close();
}

void TestRecurringWindows::dayChangeCatchesUp()
{
    addRecurring(m_app->dm(), monthlyEntry(EntryTypes::CashIncome, u"2,000,000"_s, 25,
                                           QDate(2007, 3, 25), u"급여"_s));
    start();
    // The 급여 entry starts on 03-25, so on 03-10 nothing is due at start-up.
    QVERIFY(m_dialogs->shown().empty());
    // TimerTimer is called directly in place of the timer firing.
    m_frame->TimerTimer();
    QVERIFY(m_dialogs->shown().empty()); // the same day: nothing again

    // Once today reaches 03-25, the next tick posts the entry into cash.
    SetToday(QDate(2007, 3, 25));
    m_dialogs->answer(DialogService::Answer::Ok);
    m_frame->TimerTimer();
    QCOMPARE(m_dialogs->lastText(),
             u"정기 항목 1건을 입력했습니다.\r\n\r\n2007-03-25 급여 2,000,000"_s);
    // Cash rises by the 2,000,000 income on top of what the fixture stored.
    QCOMPARE(ledger(u"Select Hyun as v From Hyun_Table"_s).toDouble(), 2100000.);
    // A third tick on the same day posts nothing more, so Main_Table keeps one entry.
    m_frame->TimerTimer();
    QCOMPARE(ledger(u"Select count(*) as v From Main_Table"_s), u"1"_s);
}

void TestRecurringWindows::goneNamesAreToldWithTheReason()
{
    RecurringEntry card =
        monthlyEntry(EntryTypes::CardExpense, u"45,000"_s, 5, QDate(2007, 3, 1), u"통신비"_s);
    card.ask = true;
    addRecurring(m_app->dm(), card);
    addRecurring(m_app->dm(), monthlyEntry(EntryTypes::BankIncome, u"2,000,000"_s, 1,
                                           QDate(2007, 3, 1), u"급여"_s));
    // Removing the card and the bank account leaves both entries without a target.
    m_app->exec(u"Delete From Card_Table"_s);
    m_app->exec(u"Delete From Tong_Table Where Tong = '국민 은행'"_s);

    m_dialogs->answer(DialogService::Answer::Ok);
    start();
    // The automatic entry cannot be posted, so the start-up notice gives its date, name and the
    // missing account.
    QCOMPARE(m_dialogs->texts(),
             QStringList{u"입력하지 못한 정기 항목이 있습니다.\r\n\r\n"
                         "2007-03-01 급여: '국민 은행' 통장을 찾을 수 없습니다"_s});
    QTRY_VERIFY(m_main->findChild<TfmRecurringDue*>(QStringLiteral("fmRecurringDue")));
    auto* window = m_main->findChild<TfmRecurringDue*>(QStringLiteral("fmRecurringDue"));
    auto* due = child<StringGrid>(window, "AdvStringGrid_Due");
    QCOMPARE(due->rowCountWithHeader(), 2);
    // The asked card entry stays in the due window with its reason in column 7.
    QCOMPARE(due->cell(7, 1), u"'삼성카드' 카드를 찾을 수 없습니다"_s);
    // item(0, 0) is the first data row's tick cell, and it cannot be ticked.
    QVERIFY(!(due->item(0, 0)->flags() & Qt::ItemIsUserCheckable));
    // Neither entry reached Main_Table.
    QCOMPARE(ledger(u"Select count(*) as v From Main_Table"_s), u"0"_s);
    window->close();
}

QTEST_MAIN(TestRecurringWindows)
#include "tst_recurringwindows.moc"
