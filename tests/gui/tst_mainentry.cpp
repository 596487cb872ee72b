/*
 * Tests the main ledger window's entry panel, covering saving, editing and deleting entries of
 * each type and how each action shows in the tables, the entry list, the balance grid and the
 * status bar. init fixes today's date at 2007-02-19 and builds a fresh TestAppFolder with cash of
 * 100,000, accounts and a card. It also makes a ScriptedDialogs that records and answers message
 * boxes, and a shown TfmMain; cleanup tears these down in reverse order. Tests find controls by
 * object name, queue box answers before each click, and read back Main_Table, Hyun_Table and the
 * grids through scalar queries and cell lookups.
 */
#include "app/AppPaths.h"
#include "ledger/EntryPosting.h"
#include "ledger/TfmMain.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/DatePicker.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"

#include <memory>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

class TestMainEntry : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveCashIncomeReloadsAndNotifies();
    void saveRefusedShowsPlainMessage();
    void saveThroughSidePanels_data();
    void saveThroughSidePanels();
    void cardChoiceWithoutAccountsPostsCardExpense();
    void typeChosenAfterCategoryKeepsItsKind();
    void saveWithMissingCashRowRefused();
    void editAsksThenReplaces();
    void editCancelledChangesNothing();
    void editKeepsCentsWholeUnitFieldCannotShow();
    void editPostsTheAmountTyped_data();
    void editPostsTheAmountTyped();
    void keyboardSelectionLoadsTheEntry_data();
    void keyboardSelectionLoadsTheEntry();
    void deleteCancelThenOk();
    void deleteCardExpenseWithPaymentsRefused();
    void nothingSelectedDoesNothing();
    void readOnlyLedgerSaysWhatWasNotDone_data();
    void readOnlyLedgerSaysWhatWasNotDone();

private:
    // The user's choice of an entry type (the program's own selections run no type change).
    void chooseType(int position);
    void clickRow(int row);
    QPushButton* button(const char* name);
    // Reads the single cash-balance row; the fixture starts it at 100,000.
    double cash()
    {
        return m_app->scalar(QStringLiteral("Select Hyun as v From Hyun_Table")).toDouble();
    }
    int entryCount()
    {
        return m_app->scalar(QStringLiteral("Select count(*) as v From Main_Table")).toInt();
    }
    // A cash expense of 5,000 typed into the panel and saved; the list then holds it.
    void saveCashExpense();

    // Created fresh by init and released by cleanup for every test function and data row.
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Owned by hand: cleanup deletes it before the dialogs and the folder it uses.
    TfmMain* m_main = nullptr;
};

void TestMainEntry::init()
{
    // A fixed today makes saved dates predictable, as the delete question's date shows.
    SetToday(QDate(2007, 2, 19));
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    addCashAccountsAndCard(*m_app, QStringLiteral("국민 은행"));
    // The dialogs exist before the window, so any box raised while the window is built is caught.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_main = new TfmMain(m_app->dm());
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main));
}

void TestMainEntry::cleanup()
{
    // closeForGood runs before delete, and the window goes before the dialogs and the folder it
    // depends on.
    m_main->closeForGood();
    delete m_main;
    m_main = nullptr;
    m_dialogs.reset();
    m_app.reset();
    // An empty date clears the fixed today for whatever runs next.
    SetToday(QDate());
}

void TestMainEntry::chooseType(int position)
{
    child<QComboBox>(m_main, "cbAcc")->setCurrentIndex(position);
    // QComboBox emits activated only for user interaction, never for setCurrentIndex, so it is
    // emitted by hand here.
    emit child<QComboBox>(m_main, "cbAcc")->activated(position);
}

void TestMainEntry::clickRow(int row)
{
    ModelGrid* grid = child<ModelGrid>(m_main, "AdvStringGrid_Main");
    // Grid rows count the header as row 0, so grid row 1 is model row 0. The click lands on column
    // 1 of that row.
    const QRect rect = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(grid->selectedRow(), row);
}

QPushButton* TestMainEntry::button(const char* name)
{
    return m_main->findChild<QPushButton*>(QString::fromLatin1(name));
}

void TestMainEntry::saveCashExpense()
{
    chooseType(EntryTypes::CashExpense);
    m_main->categoryPicked(QStringLiteral("식비"), QStringLiteral("외식"), QStringLiteral("지출"));
    child<MoneyEdit>(m_main, "ebMoney")->setText(QStringLiteral("5,000"));
    child<LimitedLineEdit>(m_main, "ebContent")->setText(QStringLiteral("점심"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("현금지출 처리했습니다."));
    // The saved notice is cleared so the calling test sees only its own boxes.
    m_dialogs->clear();
}

void TestMainEntry::saveCashIncomeReloadsAndNotifies()
{
    chooseType(EntryTypes::CashIncome);
    QCOMPARE(m_main->pickedKind(), QStringLiteral("수입"));
    child<QLineEdit>(m_main, "ebGroup")->setText(QStringLiteral("수입"));
    child<QLineEdit>(m_main, "ebItem")->setText(QStringLiteral("급여"));
    child<MoneyEdit>(m_main, "ebMoney")->clear();
    // Digits are typed as keystrokes; the field shows them grouped, as edtIn's "12,000" shows.
    QTest::keyClicks(child<MoneyEdit>(m_main, "ebMoney"), QStringLiteral("12000"));
    child<LimitedLineEdit>(m_main, "ebContent")->setText(QStringLiteral("월급"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);

    QCOMPARE(int(m_dialogs->shown().size()), 1);
    const ScriptedDialogs::Shown* box = m_dialogs->last();
    QCOMPARE(box->title, QStringLiteral("알림"));
    QCOMPARE(box->text, QStringLiteral("현금수입 처리했습니다."));
    QCOMPARE(box->icon, DialogService::Icon::Information);

    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Main_Table")),
             QStringLiteral("12000"));
    // 100,000 + 12,000 = 112,000.
    QCOMPARE(cash(), 112000.);
    const ModelGrid* grid = child<ModelGrid>(m_main, "AdvStringGrid_Main");
    // One header row plus the one new entry.
    QCOMPARE(grid->rowCountWithHeader(), 2);
    QCOMPARE(grid->cell(2, 1), QStringLiteral("급여"));
    // The amount shows signed, with + for income.
    QCOMPARE(grid->cell(4, 1), QStringLiteral("+12,000"));
    QCOMPARE(grid->cell(5, 1), QStringLiteral("월급"));
    QCOMPARE(child<QLineEdit>(m_main, "edtIn")->text(), QStringLiteral("12,000"));
    // The balance grid pads its cells, hence the trim.
    QCOMPARE(child<StringGrid>(m_main, "AdvStringGrid_J")->cell(1, 1).trimmed(),
             QStringLiteral("112,000"));
    QCOMPARE(child<QLabel>(m_main, "StatusCount")->text(), QStringLiteral(" 총자료수: 1개"));
    // The panel is reset for the next entry.
    QCOMPARE(child<QLineEdit>(m_main, "ebGroup")->text(), QString());
    QCOMPARE(child<LimitedLineEdit>(m_main, "ebContent")->text(), QString());
    QCOMPARE(child<QComboBox>(m_main, "cbAcc")->currentIndex(), 0);
}

void TestMainEntry::saveRefusedShowsPlainMessage()
{
    chooseType(EntryTypes::CashExpense);
    child<MoneyEdit>(m_main, "ebMoney")->setText(QStringLiteral("5,000"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    const ScriptedDialogs::Shown* box = m_dialogs->last();
    QVERIFY(box);
    QCOMPARE(box->title, AppTitle);
    QCOMPARE(box->text, QStringLiteral("대분류를 선택해 주십시오"));
    QCOMPARE(box->buttons, DialogService::Buttons::Ok);
    // The refusal writes no entry and reloads nothing.
    QCOMPARE(entryCount(), 0);
    // Nothing was reloaded: the panel keeps what was typed.
    QCOMPARE(child<MoneyEdit>(m_main, "ebMoney")->text(), QStringLiteral("5,000"));
}

void TestMainEntry::saveThroughSidePanels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("tong");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("hal");
    QTest::addColumn<double>("cashAfter");

    // The type numbers are the stored Gubun codes. Cash stays at 100,000 for the bank expense,
    // transfer and card expense. A cash deposit takes 1,000 out of cash (99,000), and a cash
    // advance adds 1,000 (101,000).
    QTest::newRow("bank expense") << 3 << QStringLiteral("통장지출 처리했습니다.")
                                  << QStringLiteral("신한") << ""
                                  << "" << 100000.;
    QTest::newRow("cash deposit") << 4 << QStringLiteral("현금입금 처리했습니다.")
                                  << QStringLiteral("신한") << ""
                                  << "" << 99000.;
    // A transfer stores both accounts in Tong as source>target.
    QTest::newRow("transfer") << 6 << QStringLiteral("본인 통장간 계좌이체 처리했습니다.")
                              << QStringLiteral("국민 은행>신한") << ""
                              << "" << 100000.;
    // cbHalbu index 2 is stored as Hal "3".
    QTest::newRow("card expense") << 7 << QStringLiteral("카드지출 처리했습니다.") << ""
                                  << QStringLiteral("삼성카드") << "3" << 100000.;
    QTest::newRow("cash advance") << 8 << QStringLiteral("카드 현금서비스 처리했습니다.") << ""
                                  << QStringLiteral("삼성카드") << "" << 101000.;
}

void TestMainEntry::saveThroughSidePanels()
{
    QFETCH(int, type);
    QFETCH(QString, notice);
    QFETCH(double, cashAfter);

    chooseType(type);
    child<QLineEdit>(m_main, "ebGroup")->setText(QStringLiteral("식비"));
    child<QLineEdit>(m_main, "ebItem")->setText(QStringLiteral("외식"));
    switch (type) {
    case EntryTypes::BankExpense:
    case EntryTypes::CashDeposit:
        QVERIFY(child<QWidget>(m_main, "pnTong")->isVisible());
        child<QComboBox>(m_main, "cbTong")
            ->setCurrentIndex(child<QComboBox>(m_main, "cbTong")->findText(QStringLiteral("신한")));
        child<MoneyEdit>(m_main, "ebMoney_T")->setText(QStringLiteral("1,000"));
        child<LimitedLineEdit>(m_main, "edtContent_T")->setText(QStringLiteral("통장"));
        break;
    case EntryTypes::Transfer:
        QVERIFY(child<QWidget>(m_main, "pnMove")->isVisible());
        child<QComboBox>(m_main, "cbTo")
            ->setCurrentIndex(child<QComboBox>(m_main, "cbTo")->findText(QStringLiteral("신한")));
        child<MoneyEdit>(m_main, "ebMoney_M")->setText(QStringLiteral("1,000"));
        break;
    default:
        QVERIFY(child<QWidget>(m_main, "pnCard")->isVisible());
        child<QComboBox>(m_main, "cbHalbu")->setCurrentIndex(2);
        child<MoneyEdit>(m_main, "ebMoney_C")->setText(QStringLiteral("1,000"));
        child<LimitedLineEdit>(m_main, "edtContent_C")->setText(QStringLiteral("카드"));
        break;
    }
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);

    QCOMPARE(m_dialogs->lastText(), notice);
    QTEST(m_app->scalar(QStringLiteral("Select Tong as v From Main_Table")), "tong");
    QTEST(m_app->scalar(QStringLiteral("Select Card as v From Main_Table")), "card");
    QTEST(m_app->scalar(QStringLiteral("Select Hal as v From Main_Table")), "hal");
    QCOMPARE(cash(), cashAfter);
    // After a save every side panel is hidden again.
    QVERIFY(!child<QWidget>(m_main, "pnTong")->isVisible() &&
            !child<QWidget>(m_main, "pnMove")->isVisible() &&
            !child<QWidget>(m_main, "pnCard")->isVisible());
}

// With cards but no account the list offers "현금" and "카드": "카드" is a card expense.
void TestMainEntry::cardChoiceWithoutAccountsPostsCardExpense()
{
    // The rows are deleted behind the program's back, so accountsChanged is emitted by hand for
    // the type list to rebuild.
    m_app->exec(QStringLiteral("delete from Tong_Table"));
    emit m_app->dm().changes.accountsChanged();
    auto* types = child<QComboBox>(m_main, "cbAcc");
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(1), QStringLiteral("카드"));

    chooseType(1);
    QVERIFY(child<QWidget>(m_main, "pnCard")->isVisible());
    m_main->categoryPicked(QStringLiteral("식비"), QStringLiteral("외식"), QStringLiteral("지출"));
    child<MoneyEdit>(m_main, "ebMoney_C")->setText(QStringLiteral("3,000"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("카드지출 처리했습니다."));
    // The entry carries Gubun 7, the same code as a card expense picked from the full list.
    QCOMPARE(m_app->scalar(QStringLiteral("Select Gubun || '/' || Card as v From Main_Table")),
             QStringLiteral("7/삼성카드"));
    // A card expense leaves cash untouched.
    QCOMPARE(cash(), 100000.);
}

// The kind checked is the picked category's, whichever type is chosen after it.
void TestMainEntry::typeChosenAfterCategoryKeepsItsKind()
{
    m_main->categoryPicked(QStringLiteral("수입"), QStringLiteral("급여"), QStringLiteral("수입"));
    chooseType(EntryTypes::CashExpense);
    child<MoneyEdit>(m_main, "ebMoney")->setText(QStringLiteral("5,000"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    // An expense type with an income category is refused, and nothing is written.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("지출에서 항목을 선택해 주십시오"));
    QCOMPARE(entryCount(), 0);

    chooseType(EntryTypes::CardExpense);
    child<MoneyEdit>(m_main, "ebMoney_C")->setText(QStringLiteral("5,000"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    // The card expense is refused for the same income category.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("카드는 지출로만 사용가능 합니다"));
    QCOMPARE(entryCount(), 0);
}

void TestMainEntry::saveWithMissingCashRowRefused()
{
    m_app->exec(QStringLiteral("delete from Hyun_Table"));
    chooseType(EntryTypes::CashAdvance);
    child<MoneyEdit>(m_main, "ebMoney_C")->setText(QStringLiteral("1,000"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("현금잔액 자료가 없습니다\r\n\r\n계정관리에서 현금잔액을 먼저 저장해 "
                            "주십시오"));
    QCOMPARE(entryCount(), 0);
    // The card balance is unchanged, so the refused cash advance posted nothing anywhere.
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Card_Table")),
             QStringLiteral("-10000"));
}

void TestMainEntry::editAsksThenReplaces()
{
    saveCashExpense();
    clickRow(1);
    QCOMPARE(child<MoneyEdit>(m_main, "ebMoney")->text(), QStringLiteral("5,000"));
    child<MoneyEdit>(m_main, "ebMoney")->setText(QStringLiteral("7,000"));

    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);

    // Only the question is shown; a successful edit raises no notice.
    QCOMPARE(int(m_dialogs->shown().size()), 1); // the question only, no notice
    const ScriptedDialogs::Shown* box = m_dialogs->last();
    QCOMPARE(box->text, QStringLiteral("입력한 내용으로 수정하겠습니까?"));
    QCOMPARE(box->icon, DialogService::Icon::Information);
    QCOMPARE(box->buttons, DialogService::Buttons::OkCancel);
    QCOMPARE(entryCount(), 1);
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Main_Table")),
             QStringLiteral("7000"));
    // The old 5,000 is given back and the new 7,000 taken: 100,000 − 7,000 = 93,000.
    QCOMPARE(cash(), 93000.);
    QCOMPARE(child<ModelGrid>(m_main, "AdvStringGrid_Main")->cell(4, 1), QStringLiteral("-7,000"));
    QCOMPARE(child<StringGrid>(m_main, "AdvStringGrid_J")->cell(1, 1).trimmed(),
             QStringLiteral("93,000"));
}

void TestMainEntry::editKeepsCentsWholeUnitFieldCannotShow()
{
    // The row is inserted directly, so cash was never adjusted for it.
    m_app->exec(QStringLiteral(
        "insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won, Content) "
        "values ('2007-02-10', 1, '식비', '외식', 1, 100.25, '점심')"));
    m_main->LoadMainView();
    clickRow(1);
    // The whole-unit field shows 100.25 as 100.
    QCOMPARE(child<MoneyEdit>(m_main, "ebMoney")->text(), QStringLiteral("100"));
    child<LimitedLineEdit>(m_main, "ebContent")->setText(QStringLiteral("저녁"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);
    // Only the remark changed, so the stored 100.25 is kept and cash stays at 100,000.
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Main_Table")),
             QStringLiteral("100.25"));
    QCOMPARE(cash(), 100000.);

    // A changed amount is taken as typed.
    clickRow(1);
    child<MoneyEdit>(m_main, "ebMoney")->setText(QStringLiteral("101"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Main_Table")),
             QStringLiteral("101"));
    // The old amount is given back and the typed one taken: 100,000 + 100.25 − 101 = 99,999.25.
    QCOMPARE(cash(), 100000. + 100.25 - 101);
}

// An amount the user types is posted as typed, even where the whole-unit field showed the
// stored amount with the same text.
void TestMainEntry::editPostsTheAmountTyped_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("newType"); // chosen after the click; -1 for none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("won");
    QTest::addColumn<int>("gubun");
    QTest::newRow("the shown whole units typed") << u"100.25"_s << -1 << u"100"_s << u"100"_s << 1;
    // 99.5 shows as 100 in the field, so typing "100" matches the shown text, yet it is still
    // posted as 100.
    QTest::newRow("the rounded-up whole units typed")
        << u"99.5"_s << -1 << u"100"_s << u"100"_s << 1;
    // After the type change the amount is typed into the bank panel's field and the entry becomes
    // Gubun 3.
    QTest::newRow("typed after a type change")
        << u"100.25"_s << int(EntryTypes::BankExpense) << u"100"_s << u"100"_s << 3;
    // An untouched field keeps the exact stored amount.
    QTest::newRow("left alone") << u"99.5"_s << -1 << QString() << u"99.5"_s << 1;
}

void TestMainEntry::editPostsTheAmountTyped()
{
    QFETCH(QString, stored);
    QFETCH(int, newType);
    QFETCH(QString, typed);
    m_app->exec(u"insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won, "
                "Content) values ('2007-02-10', 1, '식비', '외식', 1, %1, '점심')"_s.arg(stored));
    m_main->LoadMainView();
    clickRow(1);
    MoneyEdit* field = m_main->findChild<MoneyEdit*>(QStringLiteral("ebMoney"));
    if (newType >= 0) {
        chooseType(newType);
        field = m_main->findChild<MoneyEdit*>(QStringLiteral("ebMoney_T"));
    }
    if (!typed.isEmpty()) {
        // Real keystrokes over a full selection, so the field registers the text as typed even
        // when it equals what it already showed.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
    }
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);
    QTEST(m_app->scalar(u"Select Won as v From Main_Table"_s), "won");
    QTEST(m_app->scalar(u"Select Gubun as v From Main_Table"_s).toInt(), "gubun");
}

// The panel always shows the entry 수정 acts on: moving the selection with the keyboard loads
// the entry reached, as a click does, so the edit replaces that entry and no other.
void TestMainEntry::keyboardSelectionLoadsTheEntry_data()
{
    QTest::addColumn<int>("clicked");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("reached");
    // The three rows are dated the 1st to the 3rd with amounts 1,000, 2,000 and 3,000. Paging
    // moves as far as the first or last row.
    QTest::newRow("down") << 1 << int(Qt::Key_Down) << 2;
    QTest::newRow("up") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("page down") << 1 << int(Qt::Key_PageDown) << 3;
    QTest::newRow("page up") << 3 << int(Qt::Key_PageUp) << 1;
    QTest::newRow("end") << 1 << int(Qt::Key_End) << 3;
    QTest::newRow("home") << 3 << int(Qt::Key_Home) << 1;
}

void TestMainEntry::keyboardSelectionLoadsTheEntry()
{
    QFETCH(int, clicked);
    QFETCH(int, key);
    QFETCH(int, reached);
    const QStringList remarks = {u"첫째"_s, u"둘째"_s, u"셋째"_s};
    for (int i = 0; i < 3; ++i)
        m_app->exec(u"insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won, "
                    "Content) values ('2007-02-0%1', 1, '식비', '외식', 1, %2, '%3')"_s.arg(i + 1)
                        .arg((i + 1) * 1000)
                        .arg(remarks.at(i)));
    m_main->LoadMainView();
    clickRow(clicked);
    ModelGrid* grid = child<ModelGrid>(m_main, "AdvStringGrid_Main");
    // The key goes to the grid itself, not through a click.
    QTest::keyClick(grid, Qt::Key(key));
    QCOMPARE(grid->selectedRow(), reached);
    QCOMPARE(child<LimitedLineEdit>(m_main, "ebContent")->text(), remarks.at(reached - 1));
    // For reached 2 the field shows "2,000".
    QCOMPARE(child<MoneyEdit>(m_main, "ebMoney")->text(), u"%1,000"_s.arg(reached));

    child<MoneyEdit>(m_main, "ebMoney")->setText(u"9,000"_s);
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << u"%1=%2"_s.arg(remarks.at(i)).arg(i + 1 == reached ? 9000 : (i + 1) * 1000);
    QStringList stored;
    Query q(m_app->dm().cnData);
    q.setSql(u"Select Content, Won From Main_Table Order By Date_M"_s);
    q.open();
    for (q.first(); !q.eof(); q.next())
        stored << q.text(u"Content"_s) + u'=' + q.text(u"Won"_s);
    QCOMPARE(stored, expected);
    // The inserted rows never touched cash, so only the edit moves it. For reached 2 it is 100,000
    // + 2,000 − 9,000 = 93,000.
    QCOMPARE(cash(), 100000. + reached * 1000 - 9000);
}

void TestMainEntry::editCancelledChangesNothing()
{
    saveCashExpense();
    clickRow(1);
    child<MoneyEdit>(m_main, "ebMoney")->setText(QStringLiteral("7,000"));
    m_dialogs->answer(DialogService::Answer::Cancel);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);
    QCOMPARE(int(m_dialogs->shown().size()), 1);
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Main_Table")),
             QStringLiteral("5000"));
    QCOMPARE(cash(), 95000.);
    // The typed 7,000 remains, because a cancel does not reload the panel.
    QCOMPARE(child<MoneyEdit>(m_main, "ebMoney")->text(), QStringLiteral("7,000")); // no reload
}

void TestMainEntry::deleteCancelThenOk()
{
    saveCashExpense();
    clickRow(1);
    // The question lists the date, both categories, the entry type and the signed amount.
    const QString question = QStringLiteral(
        "날  짜 : 2007-02-19\r\n\r\n대분류 : 식비\r\n\r\n소분류 : 외식\r\n\r\n"
        "계  정 : 현금지출\r\n\r\n금  액 : -5,000\r\n\r\n내용을 정말 삭제하겠습니까?");

    m_dialogs->answer(DialogService::Answer::Cancel);
    QTest::mouseClick(button("btDelete"), Qt::LeftButton);
    QCOMPARE(int(m_dialogs->shown().size()), 1);
    QCOMPARE(m_dialogs->last()->text, question);
    QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Question);
    QCOMPARE(entryCount(), 1);
    QCOMPARE(cash(), 95000.);
    // A cancel keeps the selection too.
    QCOMPARE(child<ModelGrid>(m_main, "AdvStringGrid_Main")->selectedRow(), 1); // no reload either

    m_dialogs->clear();
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btDelete"), Qt::LeftButton);
    // A confirmed delete shows no notice after the question.
    QCOMPARE(int(m_dialogs->shown().size()), 1);
    QCOMPARE(entryCount(), 0);
    // Deleting gives the 5,000 back to cash.
    QCOMPARE(cash(), 100000.);
    QCOMPARE(child<ModelGrid>(m_main, "AdvStringGrid_Main")->rowCountWithHeader(), 1);
    QCOMPARE(child<StringGrid>(m_main, "AdvStringGrid_J")->cell(1, 1).trimmed(),
             QStringLiteral("100,000"));
    QCOMPARE(child<QLabel>(m_main, "StatusCount")->text(), QStringLiteral(" 총자료수: 0개"));
}

void TestMainEntry::deleteCardExpenseWithPaymentsRefused()
{
    chooseType(EntryTypes::CardExpense);
    child<MoneyEdit>(m_main, "ebMoney_C")->setText(QStringLiteral("3,000"));
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btSave"), Qt::LeftButton);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("카드지출 처리했습니다."));
    // The payment row points back at the entry through its Id, which is what blocks deletion.
    m_app->exec(QStringLiteral("insert into CardK_Table (Uniq, Card, Date_K, Won) "
                               "select Id, Card, '2007-03-01', 1000 from Main_Table"));
    m_dialogs->clear();
    clickRow(1);
    m_dialogs->answer(DialogService::Answer::Ok);
    QTest::mouseClick(button("btDelete"), Qt::LeftButton);
    // The refusal comes before any question, so the queued Ok stays unused.
    QCOMPARE(int(m_dialogs->shown().size()), 1); // refused before any question
    QCOMPARE(m_dialogs->last()->text,
             QStringLiteral("삭제하려는 부분에 대한 카드결제내역이 존재합니다\r\n\r\n카드결제에서 "
                            "결제내역을 먼저 삭제한 후 다시 시도해 주십시오"));
    QCOMPARE(m_dialogs->last()->title, AppTitle);
    QCOMPARE(entryCount(), 1);
}

void TestMainEntry::nothingSelectedDoesNothing()
{
    // Only the header row is present, so no entry is selected.
    QCOMPARE(child<ModelGrid>(m_main, "AdvStringGrid_Main")->rowCountWithHeader(), 1);
    QTest::mouseClick(button("btEdit"), Qt::LeftButton);
    QTest::mouseClick(button("btDelete"), Qt::LeftButton);
    QVERIFY(m_dialogs->shown().empty());
}

void TestMainEntry::readOnlyLedgerSaysWhatWasNotDone_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("midway"); // the file fails after the entry row is written
    QTest::addColumn<QString>("notDone");
    QTest::addColumn<QString>("detail");
    const QString readOnly = u"attempt to write a readonly database"_s;
    QTest::newRow("save") << u"btSave"_s << false << false << u"자료를 저장하지 못했습니다."_s
                          << readOnly;
    QTest::newRow("edit") << u"btEdit"_s << true << false << u"자료를 수정하지 못했습니다."_s
                          << readOnly;
    QTest::newRow("delete") << u"btDelete"_s << true << false << u"자료를 삭제하지 못했습니다."_s
                            << readOnly;
    QTest::newRow("save, disk full at the balance")
        << u"btSave"_s << false << true << u"자료를 저장하지 못했습니다."_s
        << u"database or disk is full"_s;
    QTest::newRow("edit, disk full at the balance")
        << u"btEdit"_s << true << true << u"자료를 수정하지 못했습니다."_s
        << u"database or disk is full"_s;
}

// A data file that cannot be written: the box says in Korean what was not done, SQLite's own
// text below it, and nothing of the action is written, also when it fails part-way.
void TestMainEntry::readOnlyLedgerSaysWhatWasNotDone()
{
    QFETCH(QString, button);
    QFETCH(bool, asks);
    QFETCH(bool, midway);
    QFETCH(QString, notDone);
    QFETCH(QString, detail);
    saveCashExpense();
    clickRow(1);
    m_main->findChild<MoneyEdit*>(QStringLiteral("ebMoney"))->setText(u"7,000"_s);

    if (midway) {
        // The trigger fails the cash update after the entry row is written, so the whole action
        // must be undone, not just the failing step.
        m_app->exec(u"Create Trigger full Before Update On Hyun_Table "
                    "Begin Select Raise(Abort, 'database or disk is full'); End"_s);
    } else {
        const QString path = m_app->file(u"Data/Jb-Data.mdb"_s);
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The connection is reopened so that it sees the file's new read-only permissions.
        m_app->dm().cnData.reopen();
        if (::geteuid() == 0) // the superuser may write any file: the connection refuses instead
            m_app->exec(u"PRAGMA query_only = 1"_s);
    }

    // Edit and delete ask first; save does not.
    if (asks)
        m_dialogs->answer(DialogService::Answer::Ok);
    m_dialogs->answer(DialogService::Answer::Ok); // the error box
    m_dialogs->clear();
    // this-> is needed because the local QString named button hides the member function.
    QTest::mouseClick(this->button(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(m_dialogs->lastText(), notDone + u"\r\n\r\n"_s + detail);
    QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Error);
    // Nothing changed: one entry of 5,000 and cash at 95,000, as saveCashExpense left them.
    QCOMPARE(entryCount(), 1);
    QCOMPARE(m_app->scalar(u"Select Won as v From Main_Table"_s), u"5000"_s);
    QCOMPARE(cash(), 95000.);
}

// A plain application suffices here; nothing relies on SodamApplication catching errors.
QTEST_MAIN(TestMainEntry)
#include "tst_mainentry.moc"
