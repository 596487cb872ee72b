// The wiring of undo and the trash: the frame's items and keys undo the main window's actions
// and its list follows; a refused undo is told and leaves the history as it was; the settlement
// window's payments join the history; the trash window restores and empties.
#include "cards/TfmCard.h"
#include "frame/MainFrame.h"
#include "frame/OpenOnDemand.h"
#include "ledger/EntryTrash.h"
#include "ledger/TfmMain.h"
#include "ledger/TfmTrash.h"
#include "store/EntryTypes.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"
#include "ui/UndoHistory.h"

#include <memory>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

class TestUndoWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoAndRedoItemsFollowTheHistory();
    void keysUndoAndRedo();
    void refusedUndoIsToldAndKeepsItsPlace();
    void cardPaymentsJoinTheHistory();
    void trashWindowRestores();
    void trashWindowRefusesWhenTheAccountIsGone();
    void trashWindowEmpties();

private:
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    TfmMain* m_main = nullptr;

    // Undo, redo and trash items are looked up as QActions under the main window by object name.
    QAction* item(const char* name) { return child<QAction>(m_main, name); }
    int listedRows()
    {
        // The grid's count includes its header row, so one is subtracted.
        return child<ModelGrid>(m_main, "AdvStringGrid_Main")->rowCountWithHeader() - 1;
    }
    int entryCount()
    {
        return m_app->scalar(QStringLiteral("Select count(*) as v From Main_Table")).toInt();
    }
    double cash()
    {
        // Reads the cash balance from Hyun_Table; the tests expect it to start at 100,000.
        return m_app->scalar(QStringLiteral("Select Hyun as v From Hyun_Table")).toDouble();
    }
    void saveCashExpense(const QString& amount);
    void deleteListedRow(int row);
    TfmTrash* openTrash();
};

void TestUndoWindows::init()
{
    SetToday(QDate(2007, 2, 19));
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    // The fixture's bank account starts at 500,000, as cardPaymentsJoinTheHistory shows.
    addCashAccountsAndCard(*m_app, QStringLiteral("국민 은행"));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_main = new TfmMain(m_app->dm());
    new MainFrame(*m_main);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestUndoWindows::cleanup()
{
    // The main window is closed and deleted before the dialog script is checked and released, so
    // any box shown while closing is still answered.
    m_main->closeForGood();
    delete m_main;
    m_main = nullptr;
    // Every answer queued during the test must have been taken by a box.
    QVERIFY(m_dialogs->allAnswered());
    m_dialogs.reset();
    m_app.reset();
    SetToday(QDate());
}

void TestUndoWindows::saveCashExpense(const QString& amount)
{
    auto* types = child<QComboBox>(m_main, "cbAcc");
    types->setCurrentIndex(EntryTypes::CashExpense);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted by hand to run the window's type handling.
    emit types->activated(EntryTypes::CashExpense);
    m_main->categoryPicked(QStringLiteral("식비"), QStringLiteral("외식"), QStringLiteral("지출"));
    child<MoneyEdit>(m_main, "ebMoney")->setText(amount);
    child<LimitedLineEdit>(m_main, "ebContent")->setText(QStringLiteral("점심"));
    // Ok answers the box that the save shows.
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(m_main, "btSave")->click();
}

void TestUndoWindows::deleteListedRow(int row)
{
    // Row numbers start at 1 for the first data row below the header.
    child<ModelGrid>(m_main, "AdvStringGrid_Main")->selectRow1(row);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(m_main, "btDelete")->click();
}

TfmTrash* TestUndoWindows::openTrash()
{
    item("mnTrash")->trigger();
    // Returns null if the item opened no trash window; callers verify it.
    return m_main->findChild<TfmTrash*>(QStringLiteral("fmTrash"));
}

void TestUndoWindows::undoAndRedoItemsFollowTheHistory()
{
    QVERIFY(!item("mnUndo")->isEnabled());
    QVERIFY(!item("mnRedo")->isEnabled());
    saveCashExpense(QStringLiteral("5,000"));
    saveCashExpense(QStringLiteral("7,000.50"));
    QCOMPARE(listedRows(), 2);
    // 100,000 − (5,000 + 7,000.50) = 87,999.5.
    QCOMPARE(cash(), 100000 - 12000.5);
    QVERIFY(item("mnUndo")->isEnabled());
    QCOMPARE(item("mnUndo")->text(), QStringLiteral("되돌리기: 입력"));

    item("mnUndo")->trigger();
    QCOMPARE(listedRows(), 1); // the list follows at once
    // Undoing the 7,000.50 expense leaves 100,000 − 5,000 = 95,000.
    QCOMPARE(cash(), 95000.);
    QVERIFY(item("mnRedo")->isEnabled());
    item("mnUndo")->trigger();
    QCOMPARE(listedRows(), 0);
    QCOMPARE(cash(), 100000.);
    QVERIFY(!item("mnUndo")->isEnabled());

    item("mnRedo")->trigger();
    // Two redos reapply both saves in order, and then redo is disabled again.
    item("mnRedo")->trigger();
    QCOMPARE(listedRows(), 2);
    QCOMPARE(cash(), 100000 - 12000.5);
    QVERIFY(!item("mnRedo")->isEnabled());

    // Deleting after the redos adds a new step, so the undo below restores the deleted row and its
    // cash.
    deleteListedRow(1);
    QCOMPARE(item("mnUndo")->text(), QStringLiteral("되돌리기: 삭제"));
    item("mnUndo")->trigger();
    QCOMPARE(listedRows(), 2);
    QCOMPARE(cash(), 100000 - 12000.5);
}

void TestUndoWindows::keysUndoAndRedo()
{
    saveCashExpense(QStringLiteral("5,000"));
    QCOMPARE(item("mnUndo")->shortcut(), QKeySequence(QKeySequence::Undo));
    QCOMPARE(item("mnRedo")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                  QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // The window must be active for its shortcuts to reach it from the focused list.
    QApplication::setActiveWindow(m_main);
    QVERIFY(QTest::qWaitForWindowActive(m_main));
    auto* list = child<ModelGrid>(m_main, "AdvStringGrid_Main");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entryCount(), 0);
    QTest::keyClick(list, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(entryCount(), 1);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z removes the entry again, and Ctrl+Shift+Z, the second redo shortcut, brings it back.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(entryCount(), 1);
    QCOMPARE(listedRows(), 1);
}

void TestUndoWindows::refusedUndoIsToldAndKeepsItsPlace()
{
    // Inserted straight into the table, so the list is reloaded to show it and the history has no
    // step for it.
    m_app->exec(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                               "Gubun, Won, Tong) Values ('2007-02-19', 1, '식비', '외식', 3, "
                               "3000, '신한')"));
    m_main->LoadMainView();
    deleteListedRow(1);
    // Removing the account after the delete leaves the undo of that delete with nowhere to restore
    // the entry.
    m_app->exec(QStringLiteral("Delete From Tong_Table Where Tong = '신한'"));
    UndoHistory& history = m_main->undoHistory();
    QCOMPARE(history.index(), 1);

    m_dialogs->answer(DialogService::Answer::Ok);
    item("mnUndo")->trigger();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("'신한' 통장이 삭제되었거나 이름이 바뀌어 되돌릴 수 없습니다"));
    QCOMPARE(entryCount(), 0);
    // A refused undo leaves the history index and the enabled items as they were, so the step can
    // be retried.
    QCOMPARE(history.index(), 1);
    QVERIFY(item("mnUndo")->isEnabled());
    QVERIFY(!item("mnRedo")->isEnabled());
}

void TestUndoWindows::cardPaymentsJoinTheHistory()
{
    // An unsettled card entry (Settle 'X') that the card window can pay.
    m_app->exec(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                               "Gubun, Won, Card, Hal, Settle) Values ('2007-02-19', 1, '식비', "
                               "'외식', 7, 3000, '삼성카드', '1', 'X')"));
    m_main->LoadMainView();
    auto* card = OpenOnDemand<TfmCard>(*m_main, QStringLiteral("fmCard"));
    QVERIFY(card);
    child<StringGrid>(card, "AdvStringGrid_CU")->selectRow1(1);
    child<MoneyEdit>(card, "ebWon")->setText(QStringLiteral("3,000"));
    m_dialogs->answer(DialogService::Answer::Ok); // "결제가 완료되었습니다"
    child<QPushButton>(card, "btKyulJae")->click();
    card->close();
    const QString tong = QStringLiteral("Select Won as v From Tong_Table Where Tong = '국민 은행'");
    // Paying 3,000 takes it from the bank account: 500,000 − 3,000 = 497,000.
    QCOMPARE(m_app->scalar(tong).toDouble(), 497000.);
    QCOMPARE(item("mnUndo")->text(), QStringLiteral("되돌리기: 카드결제"));

    item("mnUndo")->trigger();
    QCOMPARE(m_app->scalar(tong).toDouble(), 500000.);
    // The undo removes the payment record from CardK_Table and marks the entry unsettled again;
    // redo marks it settled ('O').
    QCOMPARE(m_app->scalar(QStringLiteral("Select count(*) as v From CardK_Table")),
             QStringLiteral("0"));
    QCOMPARE(m_app->scalar(QStringLiteral("Select Settle as v From Main_Table")),
             QStringLiteral("X"));
    item("mnRedo")->trigger();
    QCOMPARE(m_app->scalar(tong).toDouble(), 497000.);
    QCOMPARE(m_app->scalar(QStringLiteral("Select Settle as v From Main_Table")),
             QStringLiteral("O"));
}

void TestUndoWindows::trashWindowRestores()
{
    saveCashExpense(QStringLiteral("5,000"));
    saveCashExpense(QStringLiteral("7,000"));
    deleteListedRow(1);
    deleteListedRow(1);
    QCOMPARE(cash(), 100000.);
    TfmTrash* trash = openTrash();
    QVERIFY(trash);
    auto* list = child<StringGrid>(trash, "AdvStringGrid_Trash");
    // Header plus the two deleted entries.
    QCOMPARE(list->rowCountWithHeader(), 3);
    // cell takes the column first and the row second.
    QCOMPARE(list->cell(1, 1), QStringLiteral("식비"));
    QCOMPARE(list->cell(3, 1), QStringLiteral("현금지출"));
    QCOMPARE(child<QPushButton>(trash, "btRestore")->text(), QStringLiteral("복 원"));

    list->selectRow1(1);
    // The amount is read before restoring because the test does not fix which of the two entries
    // is listed first.
    QString amount = list->cell(4, 1);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(trash, "btRestore")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택한 자료를 복원했습니다."));
    QCOMPARE(list->rowCountWithHeader(), 2);
    QCOMPARE(listedRows(), 1); // the main list follows
    // The commas are removed before converting, e.g. "5,000" becomes 5000, so cash becomes 95,000.
    QCOMPARE(cash(), 100000 - amount.remove(u',').toDouble());
    QCOMPARE(item("mnUndo")->text(), QStringLiteral("되돌리기: 복원"));
    child<QPushButton>(trash, "btClose")->click();

    item("mnUndo")->trigger(); // the restored entry goes back into the trash
    QCOMPARE(listedRows(), 0);
    QCOMPARE(EntryTrash(m_app->dm()).count(), 2);
}

void TestUndoWindows::trashWindowRefusesWhenTheAccountIsGone()
{
    // A cash service entry tied to a card; deleting every card below leaves its restore without an
    // account.
    m_app->exec(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                               "Gubun, Won, Card) Values ('2007-02-19', 2, '현금서비스', "
                               "'삼성카드', 8, 3000, '삼성카드')"));
    m_main->LoadMainView();
    deleteListedRow(1);
    m_app->exec(QStringLiteral("Delete From Card_Table"));
    TfmTrash* trash = openTrash();
    child<StringGrid>(trash, "AdvStringGrid_Trash")->selectRow1(1);
    m_dialogs->answer(DialogService::Answer::Ok);
    child<QPushButton>(trash, "btRestore")->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("'삼성카드' 카드가 삭제되었거나 이름이 바뀌어 되돌릴 수 없습니다"));
    QCOMPARE(entryCount(), 0);
    // The refused entry stays in the trash: header plus one row.
    QCOMPARE(child<StringGrid>(trash, "AdvStringGrid_Trash")->rowCountWithHeader(), 2);
}

void TestUndoWindows::trashWindowEmpties()
{
    saveCashExpense(QStringLiteral("5,000"));
    deleteListedRow(1);
    TfmTrash* trash = openTrash();
    // Cancel on the confirmation leaves the trash untouched.
    m_dialogs->answer(DialogService::Answer::Cancel);
    child<QPushButton>(trash, "btEmpty")->click();
    QCOMPARE(EntryTrash(m_app->dm()).count(), 1);
    // One Ok answers the confirmation and the other answers the notice that the trash was emptied.
    m_dialogs->answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    child<QPushButton>(trash, "btEmpty")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("휴지통을 비웠습니다."));
    QCOMPARE(EntryTrash(m_app->dm()).count(), 0);
    QCOMPARE(child<StringGrid>(trash, "AdvStringGrid_Trash")->rowCountWithHeader(), 1);
    QVERIFY(!child<QPushButton>(trash, "btEmpty")->isEnabled());
}

QTEST_MAIN(TestUndoWindows)
#include "tst_undowindows.moc"
