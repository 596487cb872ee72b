/*
 * GUI tests for the category window (Tfm_Item) and the account window (TfmAcc), each opened as a
 * modal child of the main ledger window. init builds a fresh test folder with four majors and six
 * minors, fixes today's date and the whole-unit money format, and shows a TfmMain over that data.
 * Each test opens one window, drives it with real row clicks, typed or set text and button clicks,
 * then checks grids, fields, the boxes recorded by ScriptedDialogs and table rows read back
 * through value(). Every box a click raises must already have its answer queued with ok() or
 * answer(), in the order the boxes appear. cleanup destroys the main window (and the windows
 * parented to it), then the dialog script, then the folder.
 */
#include "ledger/TfmMain.h"
#include "masterdata/Tfm_Item.h"
#include "masterdata/TfmAcc.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"

#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

using Answer = DialogService::Answer;

// The income major's name. It is seeded with Seq 3 yet the category grid lists it first, so
// expected lists put it in front whatever the stored order.
const QString kIncome = QStringLiteral("수입");

// A real mouse click on a data row, as the user selects it.
void clickRow(StringGrid* grid, int row)
{
    // Grid rows are numbered from 1 below the header row, while the QTableWidget item index starts
    // at 0, so data row n is item row n - 1.
    QTableWidgetItem* item = grid->item(row - 1, 0);
    // A failed QVERIFY or QCOMPARE here returns from this helper only; the failure is already
    // recorded and the calling test keeps running.
    QVERIFY(item);
    // Scrolling first keeps the centre of the item's rectangle inside the viewport, so the click
    // below lands on the row even in a long grid.
    grid->scrollToItem(item);
    // A mouse event on the viewport goes through the same selection path as a user's click, so the
    // window's row-change handling runs and fills its edit fields.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    // Confirms the grid's own 1-based selectedRow agrees with the row that was clicked.
    QCOMPARE(grid->selectedRow(), row);
}

// Types text as an input method commits it, one character at a time (Hangul included).
void typeText(QWidget* edit, const QString& text)
{
    // Each character goes in as its own committed input-method event rather than as a key press,
    // so a length check on the edit sees the text grow one character at a time, as with a Hangul
    // input method.
    for (const QChar c : text) {
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(edit, &event);
    }
}

// Works for both StringGrid and ModelGrid, which share rowCountWithHeader and cell(col, row); note
// that cell takes the column first.
template <typename Grid> QStringList column(const Grid* grid, int col = 0)
{
    QStringList texts;
    // Row 0 is the header, so the loop starts at 1 and collects data rows only; a grid with no
    // data rows gives an empty list.
    for (int r = 1; r < grid->rowCountWithHeader(); ++r)
        texts << grid->cell(col, r);
    // Each text is taken from the given column, so column(grid, 1) reads the second column of
    // every data row.
    return texts;
}

} // namespace

// The category tests come first, then the account tests; all share the fixture built by init, and
// none depends on another's changes because init rebuilds the folder each time.
class TestMasterWindows : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and, for data-driven ones, before every data
    // row, so each row also starts from the seeded folder.
    void init();
    // Runs after every test function or data row, whether it passed or failed.
    void cleanup();

    // Categories.
    void categoryWindowOpens();
    void addMajor();
    // Each _data function adds columns and named rows; QtTest then runs the matching test once per
    // row, reading the values with QFETCH.
    void majorRefusals_data();
    void majorRefusals();
    void renameMajor();
    void deleteMajor();
    void minorAddRenameDelete();
    void deleteUsedMinorAsksFirst();
    void noSelectedMinorDoesNothing();
    void namesStopAtFortyBytes();
    void movingRowsAndStoringOrder();
    void titleBarCloseStoresOrder();
    void movedRowsSurviveChanges();

    // Accounts.
    void accountWindowOpensOnCash();
    void cashInsertThenUpdate();
    void bankAddRefusalsFocusTheField_data();
    void bankAddRefusalsFocusTheField();
    void bankAddEditDelete();
    void bankEditRefusedBeforeConfirmation();
    void bankDeleteRefusals();
    void editAndDeleteWithoutSelectionDoNothing();
    void cardTabNeedsAnAccount();
    void cardAddAndReload();
    void malformedCardRowLoadsFirstItems();
    void enterMovesFocus();
    void moneyFields();
    void twoDecimalTotals();
    void storedAmountsKeepTheirCents_data();
    void storedAmountsKeepTheirCents();
    void loneMinusIsNoAmount_data();
    void loneMinusIsNoAmount();

private:
    // Opens the category window as a child of the main window; the test never deletes it, leaving
    // that to close or to the main window's destruction.
    Tfm_Item* openItems();
    // Opens the account window and switches to the given tab: 0 is cash, 1 is bank accounts, 2 is
    // cards, as the tab texts checked in accountWindowOpensOnCash show.
    TfmAcc* openAccounts(int tab = 0);
    // Writes one Main_Table entry in April 2024 so renames and deletions can be checked against a
    // used name.
    void addEntry(int gubun, const QString& group, const QString& item, const QString& tong = {},
                  const QString& card = {});

    // Answers the next n OK-only boxes (notices and refusals).
    void ok(int n = 1)
    {
        // Queues n Ok answers; each call to answer supplies one box, so a click that raises two
        // boxes needs two answers queued before it.
        for (int i = 0; i < n; ++i)
            m_dialogs->answer(DialogService::Answer::Ok);
    }

    // Owns the test folder and its database; it must outlive every window, which is why cleanup
    // resets it last.
    std::unique_ptr<TestAppFolder> m_folder;
    // Records every box shown and hands out the queued answers; tests read texts(), last() and
    // shown() from it.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // The main ledger window; the master windows are parented to it, so resetting it also destroys
    // any still open.
    std::unique_ptr<TfmMain> m_main;
    // Keys returned by addGroup for three majors, used to look rows up by Id after renames or
    // moves.
    QString m_food, m_traffic, m_leisure;
};

void TestMasterWindows::init()
{
    // Format 0 is the whole-unit money format, shown by decimals() reading 0 in moneyFields;
    // twoDecimalTotals switches to 1 for two decimals.
    SetMoneyFormat(0);
    // addEntry dates every entry 2024-04-05, so with today in April the main window's month list
    // shows them and renames can be checked there.
    SetToday(QDate(2024, 4, 10)); // the main window shows April 2024, the entries' month
    m_folder = std::make_unique<TestAppFolder>();
    QVERIFY(m_folder->isValid());
    // The folder may come with its own categories; clearing both tables first makes the seeded
    // four majors and six minors the only ones.
    m_folder->exec(QStringLiteral("Delete From Group_Table"));
    m_folder->exec(QStringLiteral("Delete From Item_Table"));
    // The last argument matches the Seq that later queries read back, e.g. 4 for the leisure major
    // and 1 for its first minor; income gets 3 yet is still listed first.
    const QString income = addGroup(*m_folder, kIncome, 3);
    m_food = addGroup(*m_folder, QStringLiteral("식비"), 1);
    m_traffic = addGroup(*m_folder, QStringLiteral("교통"), 2);
    m_leisure = addGroup(*m_folder, QStringLiteral("여가"), 4);
    // Minors under income, food and traffic only; the leisure major is left without minors so
    // tests can delete it and check the empty-minor case.
    addItem(*m_folder, income, QStringLiteral("급여"), 1);
    addItem(*m_folder, income, QStringLiteral("상여금"), 2);
    addItem(*m_folder, m_food, QStringLiteral("주식"), 1);
    addItem(*m_folder, m_food, QStringLiteral("외식"), 2);
    addItem(*m_folder, m_food, QStringLiteral("간식"), 3);
    addItem(*m_folder, m_traffic, QStringLiteral("택시"), 1);
    // Created before the main window, so the script exists for any box shown while the main window
    // loads.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // The main window reads the same data module the master windows get through dm(), which lets
    // tests check that it follows their changes.
    m_main = std::make_unique<TfmMain>(m_folder->dm());
    m_main->show();
}

void TestMasterWindows::cleanup()
{
    // Destroying the main window first also destroys the child windows tests left open, while the
    // database they use still exists.
    m_main.reset();
    m_dialogs.reset();
    m_folder.reset();
    // Clears the fixed date set in init so it does not carry into other tests.
    SetToday(QDate());
}

Tfm_Item* TestMasterWindows::openItems()
{
    // Passing the main window as parent makes the window modal over it, which categoryWindowOpens
    // checks through parentWidget.
    auto* w = new Tfm_Item(m_folder->dm(), *m_main);
    w->show();
    return w;
}

TfmAcc* TestMasterWindows::openAccounts(int tab)
{
    auto* w = new TfmAcc(m_folder->dm(), *m_main);
    w->show();
    // The tab is switched after show, so the window has finished its own setup before the chosen
    // page is made current.
    child<QTabWidget>(w, "PageControl")->setCurrentIndex(tab);
    return w;
}

void TestMasterWindows::addEntry(int gubun, const QString& group, const QString& item,
                                 const QString& tong, const QString& card)
{
    // Uses the main data connection directly, not the windows, so the entry exists before any
    // window reads it.
    Query q(m_folder->dm().cnData);
    // Only Group_Main, Item_Main, Gubun, Tong and Card vary; date, Kind and Won are fixed at
    // 2024-04-05, 1 and 1000 for every entry.
    q.setSql(QStringLiteral("Insert Into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, "
                            "Won, Tong, Card) Values ('2024-04-05', 1, :g, :i, :gubun, 1000, :t, "
                            ":c)"));
    q.setText(QStringLiteral("g"), group);
    q.setText(QStringLiteral("i"), item);
    q.setInt(QStringLiteral("gubun"), gubun);
    q.setText(QStringLiteral("t"), tong);
    q.setText(QStringLiteral("c"), card);
    // The entry is written at once; windows opened afterwards, or already open when they next load
    // rows, see it.
    q.exec();
}

// ---------------------------------------------------------------------------------------------
// Categories

void TestMasterWindows::categoryWindowOpens()
{
    // Checks the window's identity and layout first, then the selection behaviour of both grids.
    Tfm_Item* w = openItems();
    QCOMPARE(w->objectName(), QStringLiteral("fm_Item"));
    QCOMPARE(w->windowTitle(), QStringLiteral("항목관리"));
    QVERIFY(w->isModal());
    QCOMPARE(w->parentWidget(), m_main.get());
    // Seeded Seqs are income 3, food 1, traffic 2, leisure 4, yet the grid reads income, food,
    // traffic, leisure, so the income major is placed first.
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_G")),
             (QStringList{kIncome, QStringLiteral("식비"), QStringLiteral("교통"),
                          QStringLiteral("여가")}));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->cell(0, 0), QStringLiteral("대 분 류 명"));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_I")->cell(0, 0), QStringLiteral("소 분 류 명"));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->columnWidth(0), 270);
    // Only the header cell is painted blue; data cells keep no foreground brush, as the next check
    // on row 1 shows.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->item(0, 0)->foreground().color(),
             QColor(Qt::blue));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->item(1, 0)->foreground().style(),
             Qt::NoBrush);
    // The income major's minors show first; nothing is chosen for a new minor yet.
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_I")),
             (QStringList{QStringLiteral("급여"), QStringLiteral("상여금")}));
    // With no row clicked the grid still shows the first major's minors, but the read-only
    // ebGroup2 stays empty until a major is actually chosen.
    QVERIFY(child<QLineEdit>(w, "ebGroup2")->text().isEmpty());
    QVERIFY(child<QLineEdit>(w, "ebGroup2")->isReadOnly());
    // On open, and again when the income row is chosen, editing, deleting and moving majors are
    // disabled; btEdit2 stays enabled, so its handler must itself ignore a click with no minor
    // selected.
    for (QPushButton* b : {child<QPushButton>(w, "btEdit"), child<QPushButton>(w, "btDelete"),
                           child<QPushButton>(w, "btUp_G"), child<QPushButton>(w, "btDown_G")})
        QVERIFY(!b->isEnabled());
    QVERIFY(child<QPushButton>(w, "btEdit2")->isEnabled());

    // Choosing food enables the major buttons, copies its name into both ebGroup and the read-only
    // ebGroup2, and reloads the minors with the first one selected.
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 2);
    for (QPushButton* b : {child<QPushButton>(w, "btEdit"), child<QPushButton>(w, "btDelete"),
                           child<QPushButton>(w, "btUp_G"), child<QPushButton>(w, "btDown_G")})
        QVERIFY(b->isEnabled());
    QCOMPARE(child<LimitedLineEdit>(w, "ebGroup")->text(), QStringLiteral("식비"));
    QCOMPARE(child<QLineEdit>(w, "ebGroup2")->text(), QStringLiteral("식비"));
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_I")),
             (QStringList{QStringLiteral("주식"), QStringLiteral("외식"), QStringLiteral("간식")}));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_I")->selectedRow(), 1);
    QCOMPARE(child<LimitedLineEdit>(w, "ebItem")->text(), QStringLiteral("주식"));

    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 3);
    QCOMPARE(child<LimitedLineEdit>(w, "ebItem")->text(), QStringLiteral("간식"));

    // Returning to the income row disables btEdit again and shows the income name in ebGroup2.
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 1);
    QVERIFY(!child<QPushButton>(w, "btEdit")->isEnabled());
    QCOMPARE(child<QLineEdit>(w, "ebGroup2")->text(), kIncome);
}

void TestMasterWindows::addMajor()
{
    Tfm_Item* w = openItems();
    // Quotes and a percent sign in the name check that the name is stored and shown unaltered.
    child<LimitedLineEdit>(w, "ebGroup")->setText(QStringLiteral("교육 '학원' 10%"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    QCOMPARE(m_dialogs->last()->title, QStringLiteral("알림"));
    QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Information);
    QCOMPARE(
        m_dialogs->lastText(),
        QStringLiteral("입력한 내용으로 저장되었습니다.\r\n대분류에 따른 소분류를 입력해 주세요"));
    // The new major becomes grid row 5 and is selected at once, so its empty minor list is what
    // the item grid now shows.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->rowCount(), 5);
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->selectedRow(), 5);
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->cell(0, 5),
             QStringLiteral("교육 '학원' 10%"));
    QCOMPARE(child<QLineEdit>(w, "ebGroup2")->text(), QStringLiteral("교육 '학원' 10%"));
    // ebGroup is cleared after a save while ebGroup2 keeps the chosen major, which is where the
    // next minor goes.
    QVERIFY(child<LimitedLineEdit>(w, "ebGroup")->text().isEmpty());
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_I")->rowCount(), 0);
    QVERIFY(child<QPushButton>(w, "btEdit")->isEnabled());

    // The next minor goes under the new major.
    child<LimitedLineEdit>(w, "ebItem")->setText(QStringLiteral("학원비"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave2")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 저장되었습니다"));
    // Joins Item_Table.Uniq to Group_Table.Id to prove the new minor belongs to the new major.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select g.Group_Name as v From Item_Table i Join Group_Table g "
                                  "On g.Id = i.Uniq Where i.Item_Name = '학원비'")),
             QStringLiteral("교육 '학원' 10%"));
}

void TestMasterWindows::majorRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("focusMoves");
    // An empty name moves focus to ebGroup; a duplicate leaves it where it was, so focusMoves
    // differs by row.
    QTest::newRow("empty") << QString() << QStringLiteral("대분류명을 입력해 주십시오") << true;
    // 식 is only the start of the existing 식비, yet the save is refused as a duplicate, so the name
    // check matches beginnings, not just whole names.
    QTest::newRow("beginning of a name")
        << QStringLiteral("식")
        << QStringLiteral("같은 대분류명이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오")
        << false;
}

void TestMasterWindows::majorRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(bool, focusMoves);

    Tfm_Item* w = openItems();
    // Focus is placed on btClose first so the check at the end can tell whether the refusal moved
    // it.
    child<QPushButton>(w, "btClose")->setFocus();
    child<LimitedLineEdit>(w, "ebGroup")->setText(typed);
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    // texts() holds exactly one message: the refusal comes before any other box, and nothing
    // further is shown.
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    QCOMPARE(m_dialogs->last()->title, QStringLiteral("소담장부"));
    QCOMPARE(w->focusWidget() == child<LimitedLineEdit>(w, "ebGroup"), focusMoves);
    // Still four majors, so a refused save writes nothing.
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Group_Table")),
             QStringLiteral("4"));
}

void TestMasterWindows::renameMajor()
{
    // Two entries under food with different Gubun values, 1 and 7; the rename count below expects
    // both to follow.
    addEntry(1, QStringLiteral("식비"), QStringLiteral("외식"));
    addEntry(7, QStringLiteral("식비"), QStringLiteral("간식"));
    Tfm_Item* w = openItems();
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 2);

    // Giving the selected major its own name is refused as a duplicate, so the check does not skip
    // the row being edited.
    child<LimitedLineEdit>(w, "ebGroup")->setText(QStringLiteral("식비"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(
        m_dialogs->lastText(),
        QStringLiteral("같은 대분류명이 이미 존재합니다\r\n\r\n다른 이름으로 시도해 주십시오"));

    child<LimitedLineEdit>(w, "ebGroup")->setText(QStringLiteral("먹거리"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 수정되었습니다."));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->cell(0, 2), QStringLiteral("먹거리"));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_G")->selectedRow(), 2);
    QCOMPARE(child<QLineEdit>(w, "ebGroup2")->text(), QStringLiteral("먹거리"));
    // Both entries' Group_Main now read 먹거리, showing the rename is carried into Main_Table for
    // every Gubun used.
    QCOMPARE(
        value(*m_folder,
              QStringLiteral("Select count(*) as v From Main_Table Where Group_Main = '먹거리'")),
        QStringLiteral("2"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Group_Name as v From Group_Table Where Id = :p"), m_food),
             QStringLiteral("먹거리"));
    // The main window's month list shows the new name at once.
    QCOMPARE(column(child<ModelGrid>(*m_main, "AdvStringGrid_Main"), 1),
             (QStringList{QStringLiteral("먹거리"), QStringLiteral("먹거리")}));
}

void TestMasterWindows::deleteMajor()
{
    Tfm_Item* w = openItems();
    // Food still has three minors, so deletion is refused with a single Ok box and no confirmation
    // is asked.
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"),
             2); // 식비 still has minors: refused before any question
    ok();        // the box this click shows
    child<QPushButton>(w, "btDelete")->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("삭제하려는 대분류에 속한 소분류가 존재합니다\r\n\r\n"
                            "소분류를 먼저 삭제한 후 대분류를 삭제해 주세요"));

    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 4); // 여가 has none
    // Cancel at the confirmation leaves the count at four; the box carries the OkCancel buttons
    // and the Information title.
    m_dialogs->answer(Answer::Cancel);
    child<QPushButton>(w, "btDelete")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택한 내용을 삭제하겠습니까?"));
    QCOMPARE(m_dialogs->last()->title, QStringLiteral("Information"));
    QCOMPARE(m_dialogs->last()->icon, DialogService::Icon::Information);
    QCOMPARE(m_dialogs->last()->buttons, DialogService::Buttons::OkCancel);
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Group_Table")),
             QStringLiteral("4"));

    // Ok at the same question deletes the leisure row by its key and drops it from the grid.
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(w, "btDelete")->click();
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Group_Table Where Id = :p"),
                   m_leisure),
             QStringLiteral("0"));
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_G")),
             (QStringList{kIncome, QStringLiteral("식비"), QStringLiteral("교통")}));
}

void TestMasterWindows::minorAddRenameDelete()
{
    addEntry(1, QStringLiteral("교통"), QStringLiteral("택시"));
    Tfm_Item* w = openItems();
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 3); // 교통

    // 주 is the start of 주식, a minor of the food major, while traffic is chosen; the refusal shows
    // that minor names are checked across all majors.
    child<LimitedLineEdit>(w, "ebItem")
        ->setText(QStringLiteral("주")); // the beginning of 주식 under another major
    ok();                                // the box this click shows
    child<QPushButton>(w, "btSave2")->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("같은 소분류명이 이미 존재합니다\r\n다른 이름으로 시도해 주십시오"));
    child<LimitedLineEdit>(w, "ebItem")->setText(QStringLiteral("버스"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave2")->click();
    // The new minor is appended after the existing one, so the list reads 택시 then 버스.
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_I")),
             (QStringList{QStringLiteral("택시"), QStringLiteral("버스")}));

    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 1);
    child<LimitedLineEdit>(w, "ebItem")->setText(QStringLiteral("택시비"));
    ok(); // the box this click shows
    // Renaming a used minor rewrites Item_Main in Main_Table and column 2 of the main window's
    // list.
    child<QPushButton>(w, "btEdit2")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 수정되었습니다."));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Item_Main as v From Main_Table")),
             QStringLiteral("택시비"));
    QCOMPARE(column(child<ModelGrid>(*m_main, "AdvStringGrid_Main"), 2),
             QStringList{QStringLiteral("택시비")});
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_I")),
             (QStringList{QStringLiteral("택시비"), QStringLiteral("버스")}));

    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 2);
    child<LimitedLineEdit>(w, "ebItem")->setText(QStringLiteral("택시비"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btEdit2")->click();
    // The edit refusal text carries a blank line that the save refusal above lacks, so the two
    // paths give different messages for the same duplicate.
    QCOMPARE(
        m_dialogs->lastText(),
        QStringLiteral("같은 소분류명이 이미 존재합니다\r\n\r\n다른 이름으로 시도해 주십시오"));

    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 2);
    // Only one box is expected here: the confirmation, answered Ok; deleting an unused minor shows
    // no notice after it.
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(w, "btDelete2")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("선택한 소분류를 삭제하겠습니까?"));
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_I")),
             QStringList{QStringLiteral("택시비")});
}

void TestMasterWindows::deleteUsedMinorAsksFirst()
{
    addEntry(1, QStringLiteral("식비"), QStringLiteral("외식"));
    Tfm_Item* w = openItems();
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 2);
    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 2);
    // Two answers queued in order: Ok to the confirmation, then Ok to the refusal that follows
    // because 외식 is used by an entry.
    m_dialogs->answer(Answer::Ok);
    ok(); // the box this click shows
    child<QPushButton>(w, "btDelete2")->click();
    // The question comes before the use check, unlike major deletion, where the refusal comes
    // first.
    QCOMPARE(m_dialogs->texts(),
             (QStringList{
                 QStringLiteral("선택한 소분류를 삭제하겠습니까?"),
                 QStringLiteral("소분류명 [외식]은(는) 이미 사용중이므로 삭제할 수 없습니다")}));
    // All three food minors remain after the refusal.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_I")->rowCount(), 3);
}

void TestMasterWindows::noSelectedMinorDoesNothing()
{
    Tfm_Item* w = openItems();
    // The leisure major has no minors, so the item grid has no selection and the item buttons must
    // do nothing.
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 4); // 여가: no minors
    child<LimitedLineEdit>(w, "ebItem")->setText(QStringLiteral("영화"));
    child<QPushButton>(w, "btEdit2")->click();
    child<QPushButton>(w, "btDelete2")->click();
    child<QPushButton>(w, "btUp_I")->click();
    child<QPushButton>(w, "btDown_I")->click();
    // No box at all: none of the four item buttons acts without a selected minor, even with text
    // in ebItem.
    QVERIFY(m_dialogs->shown().empty());
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select count(*) as v From Item_Table Where Item_Name = '영화'")),
             QStringLiteral("0"));
}

void TestMasterWindows::namesStopAtFortyBytes()
{
    Tfm_Item* w = openItems();
    // k40 holds 20 Hangul characters, which the limit counts as forty bytes, two per character.
    const QString k40 = QStringLiteral("가나다라마바사아자차카타파하가나다라마바");
    // Typed one character at a time, the trailing X would be byte 41 and is dropped, leaving k40
    // unchanged.
    typeText(child<LimitedLineEdit>(w, "ebGroup"), k40 + QStringLiteral("X"));
    QCOMPARE(child<LimitedLineEdit>(w, "ebGroup")->text(), k40);
    // X takes one byte, so 19 Hangul characters reach 39 bytes; the twentieth would make 41, so it
    // and anything after it are refused.
    typeText(child<LimitedLineEdit>(w, "ebItem"), QStringLiteral("X") + k40);
    QCOMPARE(child<LimitedLineEdit>(w, "ebItem")->text(), QStringLiteral("X") + k40.left(19));
}

void TestMasterWindows::movingRowsAndStoringOrder()
{
    Tfm_Item* w = openItems();
    StringGrid* g = child<StringGrid>(w, "AdvStringGrid_G");
    StringGrid* i = child<StringGrid>(w, "AdvStringGrid_I");

    clickRow(g, 2);
    // Food is row 2 and the income major holds row 1, so moving up does nothing and food stays
    // selected at row 2.
    child<QPushButton>(w, "btUp_G")->click(); // row 2 never passes the income row
    QCOMPARE(g->selectedRow(), 2);
    clickRow(g, 4);
    // The last row cannot move down; one move up then puts leisure at row 3, ahead of traffic.
    child<QPushButton>(w, "btDown_G")->click(); // the last row stays
    QCOMPARE(g->selectedRow(), 4);
    child<QPushButton>(w, "btUp_G")->click();
    QCOMPARE(column(g), (QStringList{kIncome, QStringLiteral("식비"), QStringLiteral("여가"),
                                     QStringLiteral("교통")}));
    QCOMPARE(g->selectedRow(), 3);
    // Column 1 holds the major's key, which must travel with its name or later saves would hit the
    // wrong row.
    QCOMPARE(g->cell(1, 3), m_leisure); // the key moves with its name

    clickRow(g, 2); // 식비: 주식, 외식, 간식
    // The first minor cannot move up, and the last cannot move down; each press leaves the
    // selection where it was.
    child<QPushButton>(w, "btUp_I")->click();
    QCOMPARE(i->selectedRow(), 1);
    clickRow(i, 3);
    child<QPushButton>(w, "btDown_I")->click();
    QCOMPARE(i->selectedRow(), 3);
    // Two moves down carry 주식 from row 1 to row 3, giving 외식, 간식, 주식.
    clickRow(i, 1);
    child<QPushButton>(w, "btDown_I")->click();
    child<QPushButton>(w, "btDown_I")->click();
    QCOMPARE(column(i),
             (QStringList{QStringLiteral("외식"), QStringLiteral("간식"), QStringLiteral("주식")}));
    // Nothing is written until another major is chosen.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Seq as v From Item_Table Where Item_Name = '주식'")),
             QStringLiteral("1"));
    // Choosing another major writes the food minors' order, which the Seq-ordered query reads
    // back.
    clickRow(g, 4);
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select group_concat(Item_Name) as v From (Select Item_Name "
                                  "From Item_Table Where Uniq = :p Order By Seq)"),
                   m_food),
             QStringLiteral("외식,간식,주식"));
    // The major order is still not written at this point: leisure keeps Seq 4 though it sits in
    // row 3.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Seq as v From Group_Table Where Id = :p"),
                   m_leisure),
             QStringLiteral("4"));

    // The QPointer clears once the window is deleted, so the window is expected to delete itself
    // after closing.
    QPointer<Tfm_Item> alive(w);
    child<QPushButton>(w, "btClose")->click();
    // QTRY_VERIFY spins the event loop while it waits, which gives a deferred deletion the chance
    // to happen.
    QTRY_VERIFY(alive.isNull());
    // Closing writes the major order, and income, shown first, is stored with Seq 1 in place of
    // its seeded 3.
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select group_concat(Group_Name) as v From (Select Group_Name "
                                  "From Group_Table Order By Seq)")),
             QStringLiteral("수입,식비,여가,교통"));
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select Seq as v From Group_Table Where Group_Name = '수입'")),
             QStringLiteral("1"));
}

void TestMasterWindows::titleBarCloseStoresOrder()
{
    Tfm_Item* w = openItems();
    // Moves traffic above food, then clicks a minor so the close happens with a minor selected.
    clickRow(child<StringGrid>(w, "AdvStringGrid_G"), 3);
    child<QPushButton>(w, "btUp_G")->click();
    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 1);
    QPointer<Tfm_Item> alive(w);
    // close() follows the same path as the title-bar close box; it must still return true, and the
    // order must be stored.
    QVERIFY(w->close()); // what the title-bar close box does
    QTRY_VERIFY(alive.isNull());
    QCOMPARE(value(*m_folder,
                   QStringLiteral("Select group_concat(Group_Name) as v From (Select Group_Name "
                                  "From Group_Table Order By Seq)")),
             QStringLiteral("수입,교통,식비,여가"));
}

void TestMasterWindows::movedRowsSurviveChanges()
{
    Tfm_Item* w = openItems();
    StringGrid* g = child<StringGrid>(w, "AdvStringGrid_G");
    clickRow(g, 4);
    // Leisure moves from row 4 to row 3; the rename below must keep it there rather than reload
    // the grid by stored Seq.
    child<QPushButton>(w, "btUp_G")->click(); // 수입, 식비, 여가, 교통
    child<LimitedLineEdit>(w, "ebGroup")->setText(QStringLiteral("여가생활"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(column(g), (QStringList{kIncome, QStringLiteral("식비"), QStringLiteral("여가생활"),
                                     QStringLiteral("교통")}));
    // The renamed major stays selected at row 3 and ebGroup2 follows the new name.
    QCOMPARE(g->selectedRow(), 3);
    QCOMPARE(child<QLineEdit>(w, "ebGroup2")->text(), QStringLiteral("여가생활"));

    clickRow(g, 2); // 식비: 주식, 외식, 간식
    clickRow(child<StringGrid>(w, "AdvStringGrid_I"), 3);
    // Moves 간식 from row 3 to row 2 before saving a new minor under food.
    child<QPushButton>(w, "btUp_I")->click();
    child<LimitedLineEdit>(w, "ebItem")->setText(QStringLiteral("야식"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave2")->click();
    // The moved order survives the save, and the new minor 야식 is appended at the end.
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_I")),
             (QStringList{QStringLiteral("주식"), QStringLiteral("간식"), QStringLiteral("외식"),
                          QStringLiteral("야식")}));
    // Only two boxes were shown, the rename notice and the save notice; moving rows raises none.
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("입력한 내용으로 수정되었습니다."),
                                              QStringLiteral("입력한 내용으로 저장되었습니다")}));
}

// ---------------------------------------------------------------------------------------------
// Accounts

void TestMasterWindows::accountWindowOpensOnCash()
{
    // A whole-unit cash amount, to check that the cash field groups thousands with commas.
    m_folder->exec(QStringLiteral("Update Hyun_Table Set Hyun = 1234567"));
    TfmAcc* w = openAccounts();
    QCOMPARE(w->objectName(), QStringLiteral("fmAcc"));
    QCOMPARE(w->windowTitle(), QStringLiteral("계정관리"));
    QVERIFY(w->isModal());
    QCOMPARE(child<QTabWidget>(w, "PageControl")->count(), 3);
    QCOMPARE(child<QTabWidget>(w, "PageControl")->tabText(0), QStringLiteral("현금"));
    QCOMPARE(child<QTabWidget>(w, "PageControl")->tabText(1), QStringLiteral("통장"));
    QCOMPARE(child<QTabWidget>(w, "PageControl")->tabText(2), QStringLiteral("카드"));
    // The window opens on the cash page, whichever tab was current when it was last used.
    QCOMPARE(child<QTabWidget>(w, "PageControl")->currentWidget(), child<QWidget>(w, "TabSheet_H"));
    QCOMPARE(child<MoneyEdit>(w, "ebHyun")->text(), QStringLiteral("1,234,567"));
    // With no bank accounts or cards, both totals read 0.
    QCOMPARE(child<QLabel>(w, "lbTong_Tot")->text(), QStringLiteral("통장합계: 0"));
    QCOMPARE(child<QLabel>(w, "lbCard_Tot")->text(), QStringLiteral("카드합계: 0"));

    QPointer<TfmAcc> alive(w);
    // Both ways of closing are tried in turn: the close box, then btClose on a second window; each
    // must lead to deletion.
    QVERIFY(w->close()); // the title-bar close box
    QTRY_VERIFY(alive.isNull());
    w = openAccounts();
    alive = w;
    child<QPushButton>(w, "btClose")->click();
    QTRY_VERIFY(alive.isNull());
}

void TestMasterWindows::cashInsertThenUpdate()
{
    // With no cash row the field shows 0 and the first save must insert a row.
    m_folder->exec(QStringLiteral("Delete From Hyun_Table"));
    TfmAcc* w = openAccounts();
    QCOMPARE(child<MoneyEdit>(w, "ebHyun")->text(), QStringLiteral("0"));
    child<MoneyEdit>(w, "ebHyun")->clear();
    // keyClicks sends real key presses, so the field formats the digits as they are typed.
    QTest::keyClicks(child<MoneyEdit>(w, "ebHyun"), QStringLiteral("1250000"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave_H")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 저장되었습니다."));
    // Exactly one row after the insert; its value reads back as 1250000.0, which the test pins as
    // the stored form.
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select count(*) || ':' || Hyun as v From Hyun_Table")),
        QStringLiteral("1:1250000.0"));
    // The second save updates the same row: the count stays 1 and the value reads back as 30000.
    child<MoneyEdit>(w, "ebHyun")->setText(QStringLiteral("30,000"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave_H")->click();
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Hyun_Table")),
             QStringLiteral("1"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Hyun as v From Hyun_Table")),
             QStringLiteral("30000"));
    QCOMPARE(child<MoneyEdit>(w, "ebHyun")->text(), QStringLiteral("30,000"));
    // Row 1 of the main window's account grid shows the cash amount, padded, so the test trims it.
    QCOMPARE(child<StringGrid>(*m_main, "AdvStringGrid_J")->cell(1, 1).trimmed(),
             QStringLiteral("30,000"));
}

void TestMasterWindows::bankAddRefusalsFocusTheField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Name is checked before number: with no name, focus goes to ebTong even though a number is
    // given.
    QTest::newRow("no name") << QString() << QStringLiteral("1")
                             << QStringLiteral("통장명을 입력해 주십시오")
                             << QStringLiteral("ebTong");
    QTest::newRow("no number") << QStringLiteral("우리") << QString()
                               << QStringLiteral("계좌번호를 입력해 주십시오")
                               << QStringLiteral("ebTongNum");
}

void TestMasterWindows::bankAddRefusalsFocusTheField()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    TfmAcc* w = openAccounts(1);
    // Focus starts on btClose so the check at the end proves the refusal moved it to the empty
    // field.
    child<QPushButton>(w, "btClose")->setFocus();
    child<LimitedLineEdit>(w, "ebTong")->setText(name);
    child<LimitedLineEdit>(w, "ebTongNum")->setText(number);
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    // Only the refusal is shown; the save stops before any other box.
    QCOMPARE(m_dialogs->texts(), QStringList{message});
    QCOMPARE(w->focusWidget()->objectName(), focus);
}

void TestMasterWindows::bankAddEditDelete()
{
    TfmAcc* w = openAccounts(1);
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->cell(0, 0), QStringLiteral("통장명"));
    // Column 1 of the account grid is 170 wide; column 2 holds the formatted balance, as the check
    // after the save reads.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->columnWidth(1), 170);

    child<LimitedLineEdit>(w, "ebTong")->setText(QStringLiteral("국민"));
    child<LimitedLineEdit>(w, "ebTongNum")->setText(QStringLiteral("123-45"));
    child<MoneyEdit>(w, "ebWon")->setText(QStringLiteral("1,250,000"));
    child<LimitedLineEdit>(w, "ebBigo")->setText(QStringLiteral("월급 통장"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 저장되었습니다."));
    // One account row after the save, and the account total follows the new balance at once.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->rowCount(), 1);
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->cell(2, 1), QStringLiteral("1,250,000"));
    QCOMPARE(child<QLabel>(w, "lbTong_Tot")->text(), QStringLiteral("통장합계: 1,250,000"));
    QVERIFY(child<LimitedLineEdit>(w, "ebTong")->text().isEmpty());
    // The main window lists the account's balance and now offers the bank entry types.
    QCOMPARE(child<StringGrid>(*m_main, "AdvStringGrid_J")->cell(0, 2), QStringLiteral(" 국민"));
    QCOMPARE(child<StringGrid>(*m_main, "AdvStringGrid_J")->cell(1, 2).trimmed(),
             QStringLiteral("1,250,000"));
    // The entry-type list now has seven items; cardAddAndReload expects nine once a card exists
    // too.
    QCOMPARE(child<QComboBox>(*m_main, "cbAcc")->count(), 7);

    // 국 and 12 are the starts of the saved name and number, and this pair is refused as a
    // duplicate.
    child<LimitedLineEdit>(w, "ebTong")
        ->setText(QStringLiteral("국")); // beginnings of name and number: a duplicate
    child<LimitedLineEdit>(w, "ebTongNum")->setText(QStringLiteral("12"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("같은 통장이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오"));

    // A card paying from it and entries using it follow the rename.
    m_folder->exec(
        QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, Won) "
                       "Values ('비자', '4000', '국민', '10-130', '25', 0)"));
    addEntry(3, QStringLiteral("식비"), QStringLiteral("외식"), QStringLiteral("국민"));
    // A transfer entry names the account in both Tong and Item_Main, in two differently spaced
    // forms; both must follow the rename.
    addEntry(6, QStringLiteral("본인 통장간 이체"), QStringLiteral("국민 > 신한"),
             QStringLiteral("국민>신한"));
    // Clicking the account fills name, balance and remark from the row, ready for the edit.
    clickRow(child<StringGrid>(w, "AdvStringGrid_T"), 1);
    QCOMPARE(child<LimitedLineEdit>(w, "ebTong")->text(), QStringLiteral("국민"));
    QCOMPARE(child<MoneyEdit>(w, "ebWon")->text(), QStringLiteral("1,250,000"));
    QCOMPARE(child<LimitedLineEdit>(w, "ebBigo")->text(), QStringLiteral("월급 통장"));
    child<LimitedLineEdit>(w, "ebTong")->setText(QStringLiteral("KB국민"));
    child<MoneyEdit>(w, "ebWon")->setText(QStringLiteral("-35,000"));
    // Cancel at the edit question leaves the stored name as 국민.
    m_dialogs->answer(Answer::Cancel);
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 수정하겠습니까?"));
    QCOMPARE(m_dialogs->last()->title, QStringLiteral("Information"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong as v From Tong_Table")),
             QStringLiteral("국민"));

    m_dialogs->answer(Answer::Ok);
    // Counting boxes before the click shows that an accepted edit adds only the question, with no
    // notice after it.
    const int boxes = int(m_dialogs->shown().size());
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(int(m_dialogs->shown().size()), boxes + 1); // the question only: no notice
    // Grid, total and main window all show the new name and the negative balance.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->cell(0, 1), QStringLiteral("KB국민"));
    QCOMPARE(child<QLabel>(w, "lbTong_Tot")->text(), QStringLiteral("통장합계: -35,000"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong as v From Main_Table Where Gubun = 3")),
             QStringLiteral("KB국민"));
    // The old name is replaced inside both transfer texts, giving KB국민>신한 and KB국민 > 신한.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Tong || '|' || Item_Main as v From Main_Table "
                                             "Where Gubun = 6")),
             QStringLiteral("KB국민>신한|KB국민 > 신한"));
    QCOMPARE(value(*m_folder, QStringLiteral("Select CardT as v From Card_Table")),
             QStringLiteral("KB국민"));
    QCOMPARE(child<StringGrid>(*m_main, "AdvStringGrid_J")->cell(0, 2), QStringLiteral(" KB국민"));
    QCOMPARE(child<StringGrid>(*m_main, "AdvStringGrid_J")->cell(1, 2).trimmed(),
             QStringLiteral("-35,000"));
}

void TestMasterWindows::bankEditRefusedBeforeConfirmation()
{
    // Two accounts, so renaming the second to the first's name is a duplicate.
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) Values "
                                  "('국민', '1', 0, ''), ('신한', '2', 0, '')"));
    TfmAcc* w = openAccounts(1);
    clickRow(child<StringGrid>(w, "AdvStringGrid_T"), 2);
    child<LimitedLineEdit>(w, "ebTong")->setText(QStringLiteral("국민"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btEdit")->click();
    // The duplicate refusal is the only box: it comes before the edit question.
    QCOMPARE(
        m_dialogs->texts(),
        QStringList{QStringLiteral("같은 통장이 이미 존재합니다\r\n확인 후 다시 시도해 주십시오")});
    // An emptied name is refused next, with focus placed on ebTong.
    child<LimitedLineEdit>(w, "ebTong")->clear();
    ok(); // the box this click shows
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("통장명을 입력해 주십시오"));
    QCOMPARE(w->focusWidget(), child<LimitedLineEdit>(w, "ebTong"));
    // Both names remain unchanged after the two refusals.
    QCOMPARE(value(*m_folder, QStringLiteral("Select group_concat(Tong) as v From Tong_Table")),
             QStringLiteral("국민,신한"));
}

void TestMasterWindows::bankDeleteRefusals()
{
    // Three accounts: 국민 pays the card, 신한 is used by an entry, and 우리 is unused.
    m_folder->exec(
        QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) Values "
                       "('국민', '1', 0, ''), ('신한', '2', 0, ''), ('우리', '3', 0, '')"));
    m_folder->exec(
        QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, Won) "
                       "Values ('비자', '4000', '국민', '10-130', '25', 0)"));
    addEntry(2, kIncome, QStringLiteral("급여"), QStringLiteral("신한"));
    TfmAcc* w = openAccounts(1);

    // An account paying a card is refused with a single Ok box that names the card.
    clickRow(child<StringGrid>(w, "AdvStringGrid_T"), 1);
    ok(); // the box this click shows
    child<QPushButton>(w, "btDel")->click();
    QCOMPARE(m_dialogs->last()->title, QStringLiteral("Information"));
    QCOMPARE(m_dialogs->last()->buttons, DialogService::Buttons::Ok);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("삭제하려는 통장은 [비자] 카드에서 결제통장으로 "
                                                   "사용중이므로 삭제할 수 없습니다"));
    // An account used by an entry is refused with the entry's date in the text.
    clickRow(child<StringGrid>(w, "AdvStringGrid_T"), 2);
    ok(); // the box this click shows
    child<QPushButton>(w, "btDel")->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("삭제하려는 통장은 2024-04-05에 사용되었기 때문에 삭제할 수 없습니다"));

    // Two answers queued: Ok to the delete question, then Ok to the notice that follows it.
    clickRow(child<StringGrid>(w, "AdvStringGrid_T"), 3);
    m_dialogs->answer(Answer::Ok);
    ok(); // the box this click shows
    child<QPushButton>(w, "btDel")->click();
    // mid(2) skips the two refusals above, leaving only the boxes from the last click.
    QCOMPARE(m_dialogs->texts().mid(2),
             (QStringList{QStringLiteral("선택한 통장을 삭제하겠습니까?"),
                          QStringLiteral("선택한 통장을 삭제하였습니다.")}));
    QCOMPARE(column(child<StringGrid>(w, "AdvStringGrid_T")),
             (QStringList{QStringLiteral("국민"), QStringLiteral("신한")}));
}

void TestMasterWindows::editAndDeleteWithoutSelectionDoNothing()
{
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) Values "
                                  "('국민', '1', 0, '')"));
    m_folder->exec(
        QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, Won) "
                       "Values ('비자', '4000', '국민', '10-130', '25', 0)"));
    TfmAcc* w = openAccounts(1);
    // selectedRow 0 means no data row is selected when the page opens.
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->selectedRow(), 0);
    // Edit and delete with no selection, on both the account and card pages, show no box and
    // change nothing.
    child<QPushButton>(w, "btEdit")->click();
    child<QPushButton>(w, "btDel")->click();
    child<QTabWidget>(w, "PageControl")->setCurrentIndex(2);
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_C")->selectedRow(), 0);
    child<QPushButton>(w, "btEdit_C")->click();
    child<QPushButton>(w, "btDel_C")->click();
    QVERIFY(m_dialogs->shown().empty());
    // The card row still exists, so no delete ran without a selection.
    QCOMPARE(value(*m_folder, QStringLiteral("Select count(*) as v From Card_Table")),
             QStringLiteral("1"));
}

void TestMasterWindows::cardTabNeedsAnAccount()
{
    // No accounts exist, so the card page shows the notice label and disables its three buttons.
    TfmAcc* w = openAccounts(2);
    QVERIFY(child<QLabel>(w, "lbNotCard")->isVisible());
    QCOMPARE(child<QLabel>(w, "lbNotCard")->text(),
             QStringLiteral("통장을 등록해야 사용할 수 있습니다"));
    for (QPushButton* b : {child<QPushButton>(w, "btSave_C"), child<QPushButton>(w, "btEdit_C"),
                           child<QPushButton>(w, "btDel_C")})
        QVERIFY(!b->isEnabled());

    // Once an account exists the tab is usable.
    child<QTabWidget>(w, "PageControl")->setCurrentIndex(1);
    child<LimitedLineEdit>(w, "ebTong")->setText(QStringLiteral("국민"));
    child<LimitedLineEdit>(w, "ebTongNum")->setText(QStringLiteral("1"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    child<QTabWidget>(w, "PageControl")->setCurrentIndex(2);
    QVERIFY(!child<QLabel>(w, "lbNotCard")->isVisible());
    QVERIFY(child<QPushButton>(w, "btSave_C")->isEnabled());
    // The payment-account list holds the one saved account, already selected.
    QCOMPARE(child<QComboBox>(w, "cbCardT")->count(), 1);
    QCOMPARE(child<QComboBox>(w, "cbCardT")->currentText(), QStringLiteral("국민"));
}

void TestMasterWindows::cardAddAndReload()
{
    // Balances 100 and 200 give an account total of 300, shown even on the card page.
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) Values "
                                  "('국민', '1', 100, ''), ('신한', '2', 200, '')"));
    TfmAcc* w = openAccounts(2);
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_C")->cell(3, 0), QStringLiteral("미결제금액"));
    QCOMPARE(child<QComboBox>(w, "cbPM")->itemText(0), QStringLiteral("전전월"));
    // Day lists are padded so single digits line up; cbCardD item i shows day i + 1, so item 30 is
    // 31일.
    QCOMPARE(child<QComboBox>(w, "cbPD")->itemText(0), QStringLiteral(" 1일"));
    QCOMPARE(child<QComboBox>(w, "cbCardD")->itemText(30), QStringLiteral("31일"));
    QCOMPARE(child<QLabel>(w, "lbTong_Tot")->text(), QStringLiteral("통장합계: 300"));

    child<LimitedLineEdit>(w, "ebCard")->setText(QStringLiteral("비자"));
    child<LimitedLineEdit>(w, "ebCardNum")->setText(QStringLiteral("4000-1234"));
    // Item 1 of cbCardT is 신한, the second account, stored as CardT.
    child<QComboBox>(w, "cbCardT")->setCurrentIndex(1);
    // The month and day indexes are stored as one text: month 0 with day index 14 makes 014, and
    // month 1 with day index 13 makes 113.
    child<QComboBox>(w, "cbPM")->setCurrentIndex(0);
    child<QComboBox>(w, "cbPD")->setCurrentIndex(14);
    child<QComboBox>(w, "cbNM")->setCurrentIndex(1);
    child<QComboBox>(w, "cbND")->setCurrentIndex(13);
    // Index 24 stores day 25 in CardD.
    child<QComboBox>(w, "cbCardD")->setCurrentIndex(24);
    child<MoneyEdit>(w, "ebMoney")->setText(QStringLiteral("-35,000"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave_C")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("입력한 내용으로 저장되었습니다."));
    QCOMPARE(value(*m_folder, QStringLiteral("Select Chung9 || '|' || CardD || '|' || CardT as v "
                                             "From Card_Table")),
             QStringLiteral("014-113|25|신한"));
    QCOMPARE(child<QLabel>(w, "lbCard_Tot")->text(), QStringLiteral("카드합계: -35,000"));
    // A saved card adds two more entry types to the main window's list, 7 becoming 9.
    QCOMPARE(child<QComboBox>(*m_main, "cbAcc")->count(),
             9); // card types too, now that a card exists
    // The fields start over with the first items.
    QCOMPARE(child<QComboBox>(w, "cbPD")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(w, "cbCardT")->currentIndex(), 0);

    // Clicking the card row loads every field back from the stored text: day index 14 shows 15일
    // and index 13 shows 14일.
    clickRow(child<StringGrid>(w, "AdvStringGrid_C"), 1);
    QCOMPARE(child<QComboBox>(w, "cbCardT")->currentText(), QStringLiteral("신한"));
    QCOMPARE(child<QComboBox>(w, "cbPM")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(w, "cbPD")->currentText(), QStringLiteral("15일"));
    QCOMPARE(child<QComboBox>(w, "cbNM")->currentText(), QStringLiteral("전월"));
    QCOMPARE(child<QComboBox>(w, "cbND")->currentText(), QStringLiteral("14일"));
    QCOMPARE(child<QComboBox>(w, "cbCardD")->currentText(), QStringLiteral("25일"));
    QCOMPARE(child<MoneyEdit>(w, "ebMoney")->text(), QStringLiteral("-35,000"));

    // Renaming the card reaches its entries and payments.
    addEntry(8, QStringLiteral("현금서비스"), QStringLiteral("비자"), {}, QStringLiteral("비자"));
    child<LimitedLineEdit>(w, "ebCard")->setText(QStringLiteral("비자 골드"));
    // One Ok for the edit question; an accepted edit shows no notice after it, as with accounts.
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(w, "btEdit_C")->click();
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_C")->cell(0, 1), QStringLiteral("비자 골드"));
    QCOMPARE(
        value(*m_folder, QStringLiteral("Select Card || '|' || Item_Main as v From Main_Table")),
        QStringLiteral("비자 골드|비자 골드"));

    // A card used by an entry is refused with the entry's date in the text.
    clickRow(child<StringGrid>(w, "AdvStringGrid_C"), 1);
    ok(); // the box this click shows
    child<QPushButton>(w, "btDel_C")->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("삭제하려는 카드는 2024-04-05에 사용되었기 때문에 삭제할 수 없습니다"));
}

void TestMasterWindows::malformedCardRowLoadsFirstItems()
{
    // One account, 국민, so the first card's CardT names an account that does not exist.
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) Values "
                                  "('국민', '1', 0, '')"));
    // Malformed rows: an empty Chung9 and a non-numeric CardD in the first, an odd Chung9 and an
    // empty CardD in the second.
    m_folder->exec(
        QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, Won) "
                       "Values ('비자', '4000', '없는통장', '', 'x', 0), "
                       "('마스터', '5000', '국민', '9-9', '', 0)"));
    TfmAcc* w = openAccounts(2);
    // Each list is moved off its first item before the click, so an index of 0 afterwards proves
    // the load reset it.
    for (int row : {1, 2}) {
        child<QComboBox>(w, "cbPD")->setCurrentIndex(5);
        child<QComboBox>(w, "cbCardD")->setCurrentIndex(5);
        clickRow(child<StringGrid>(w, "AdvStringGrid_C"), row);
        for (QComboBox* list :
             {child<QComboBox>(w, "cbPM"), child<QComboBox>(w, "cbPD"), child<QComboBox>(w, "cbNM"),
              child<QComboBox>(w, "cbND"), child<QComboBox>(w, "cbCardD")})
            QCOMPARE(list->currentIndex(), 0);
    }
    // Loading malformed rows raises no box.
    QVERIFY(m_dialogs->shown().empty());
}

void TestMasterWindows::enterMovesFocus()
{
    TfmAcc* w = openAccounts(1);
    // The Return chain on the account page: name, then number, then balance, then remark.
    const std::pair<QLineEdit*, QLineEdit*> steps[] = {
        {child<LimitedLineEdit>(w, "ebTong"), child<LimitedLineEdit>(w, "ebTongNum")},
        {child<LimitedLineEdit>(w, "ebTongNum"), child<MoneyEdit>(w, "ebWon")},
        {child<MoneyEdit>(w, "ebWon"), child<LimitedLineEdit>(w, "ebBigo")}};
    for (const auto& [from, to] : steps) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        QCOMPARE(w->focusWidget(), to);
    }
    // On the card page Return in the name field moves focus to the number field.
    child<QTabWidget>(w, "PageControl")->setCurrentIndex(2);
    child<LimitedLineEdit>(w, "ebCard")->setFocus();
    QTest::keyClick(child<LimitedLineEdit>(w, "ebCard"), Qt::Key_Return);
    QCOMPARE(w->focusWidget(), child<LimitedLineEdit>(w, "ebCardNum"));
    // No box shown, so Return only moves focus and presses no save button.
    QVERIFY(m_dialogs->shown().empty()); // Enter presses no button
}

void TestMasterWindows::moneyFields()
{
    TfmAcc* w = openAccounts(1);
    // The cash field caps input at 15 characters and refuses a sign; the account and card balance
    // fields accept one.
    QCOMPARE(child<MoneyEdit>(w, "ebHyun")->maxChars(), 15);
    QVERIFY(!child<MoneyEdit>(w, "ebHyun")->signAllowed());
    QVERIFY(child<MoneyEdit>(w, "ebWon")->signAllowed());
    QVERIFY(child<MoneyEdit>(w, "ebMoney")->signAllowed());
    QCOMPARE(child<MoneyEdit>(w, "ebWon")->decimals(), 0);
    child<MoneyEdit>(w, "ebWon")->clear();
    // Fourteen nines after the sign: the text stops at -99,999,999,999, which is 15 characters
    // with sign and commas, so the last three nines are dropped.
    QTest::keyClicks(child<MoneyEdit>(w, "ebWon"), QStringLiteral("-99999999999999"));
    QCOMPARE(child<MoneyEdit>(w, "ebWon")->text(), QStringLiteral("-99,999,999,999"));

    child<LimitedLineEdit>(w, "ebTong")->setText(QStringLiteral("마이너스 통장"));
    child<LimitedLineEdit>(w, "ebTongNum")->setText(QStringLiteral("1"));
    ok(); // the box this click shows
    child<QPushButton>(w, "btSave")->click();
    // The stored balance is the capped value, without commas.
    QCOMPARE(value(*m_folder, QStringLiteral("Select Won as v From Tong_Table")),
             QStringLiteral("-99999999999"));
}

void TestMasterWindows::twoDecimalTotals()
{
    // Format 1 shows two decimals, so 1250000.5 is shown as 1,250,000.50 in the total and in the
    // grid.
    SetMoneyFormat(1);
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) Values "
                                  "('국민', '1', 1250000.5, '')"));
    TfmAcc* w = openAccounts(1);
    QCOMPARE(child<MoneyEdit>(w, "ebWon")->decimals(), 2);
    QCOMPARE(child<QLabel>(w, "lbTong_Tot")->text(), QStringLiteral("통장합계: 1,250,000.50"));
    QCOMPARE(child<StringGrid>(w, "AdvStringGrid_T")->cell(2, 1), QStringLiteral("1,250,000.50"));
    clickRow(child<StringGrid>(w, "AdvStringGrid_T"), 1);
    // The edit stores the negative amount with its cents, and the total reads it back with the
    // same two decimals.
    child<MoneyEdit>(w, "ebWon")->setText(QStringLiteral("-999,999,999.99"));
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(w, "btEdit")->click();
    QCOMPARE(value(*m_folder, QStringLiteral("Select Won as v From Tong_Table")),
             QStringLiteral("-999999999.99"));
    QCOMPARE(child<QLabel>(w, "lbTong_Tot")->text(), QStringLiteral("통장합계: -999,999,999.99"));
}

// Whole-unit money format: a balance the user does not retype is written back as stored, cents
// included, whatever else the save or edit changes; a typed one is taken as typed.
void TestMasterWindows::storedAmountsKeepTheirCents_data()
{
    QTest::addColumn<int>("tab");
    // An empty value leaves the field as loaded, so only the other change in that row is saved.
    QTest::addColumn<QString>("typed"); // "" leaves the amount field alone
    QTest::addColumn<QString>("stored");
    // Each row saves without retyping; in the whole-unit format the field shows 1,235, but 1234.56
    // must be written back.
    QTest::newRow("cash saved unchanged") << 0 << QString() << QStringLiteral("1234.56");
    QTest::newRow("account remark edited") << 1 << QString() << QStringLiteral("1234.56");
    QTest::newRow("card remark edited") << 2 << QString() << QStringLiteral("-1234.56");
    // Rows that retype the amount store exactly what was typed.
    QTest::newRow("cash typed") << 0 << QStringLiteral("1235") << QStringLiteral("1235");
    QTest::newRow("account balance typed as shown")
        << 1 << QStringLiteral("1235") << QStringLiteral("1235");
    QTest::newRow("card balance typed as shown")
        << 2 << QStringLiteral("-1235") << QStringLiteral("-1235");
}

void TestMasterWindows::storedAmountsKeepTheirCents()
{
    QFETCH(int, tab);
    QFETCH(QString, typed);
    // All three amounts hold cents, in the cash, account and card tables alike.
    m_folder->exec(QStringLiteral("Update Hyun_Table Set Hyun = 1234.56"));
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) "
                                  "Values ('국민', '1', 1234.56, '')"));
    m_folder->exec(QStringLiteral("Insert Into Card_Table (Card, CardNum, CardT, Chung9, CardD, "
                                  "Won, Bigo) Values ('비자', '4', '국민', '10-130', '25', "
                                  "-1234.56, '')"));
    TfmAcc* w = openAccounts(tab);
    // The field to check depends on the page: cash, account balance or card balance.
    MoneyEdit* field = tab == 0   ? w->findChild<MoneyEdit*>(QStringLiteral("ebHyun"))
                       : tab == 1 ? w->findChild<MoneyEdit*>(QStringLiteral("ebWon"))
                                  : w->findChild<MoneyEdit*>(QStringLiteral("ebMoney"));
    // Account and card fields are filled only by clicking the row; the cash field is filled on
    // open.
    if (tab == 1)
        clickRow(w->findChild<StringGrid*>(QStringLiteral("AdvStringGrid_T")), 1);
    else if (tab == 2)
        clickRow(w->findChild<StringGrid*>(QStringLiteral("AdvStringGrid_C")), 1);
    // The whole-unit format rounds 1234.56 to 1,235 for display, negative on the card page.
    QCOMPARE(field->text(), tab == 2 ? QStringLiteral("-1,235") : QStringLiteral("1,235"));
    // selectAll before typing replaces the shown amount instead of appending to it.
    if (!typed.isEmpty()) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    QString table;
    switch (tab) {
    case 0:
        // Saving cash shows one notice, which needs its answer.
        m_dialogs->answer(Answer::Ok); // the notice
        w->findChild<QPushButton*>(QStringLiteral("btSave_H"))->click();
        table = QStringLiteral("Hyun as v From Hyun_Table");
        break;
    case 1:
        // The remark change gives the edit something to save while the amount is left alone.
        w->findChild<LimitedLineEdit*>(QStringLiteral("ebBigo"))->setText(QStringLiteral("월급"));
        m_dialogs->answer(Answer::Ok);
        w->findChild<QPushButton*>(QStringLiteral("btEdit"))->click();
        table = QStringLiteral("Won as v From Tong_Table");
        break;
    default:
        w->findChild<LimitedLineEdit*>(QStringLiteral("ebCardBigo"))
            ->setText(QStringLiteral("연회비"));
        m_dialogs->answer(Answer::Ok);
        w->findChild<QPushButton*>(QStringLiteral("btEdit_C"))->click();
        table = QStringLiteral("Won as v From Card_Table");
        break;
    }
    // QTEST compares with the row's stored column, so each row checks its own expected text.
    QTEST(value(*m_folder, QStringLiteral("Select ") + table), "stored");
}

// A signed balance field holding only the "-" the user began with holds no amount: the save
// goes through as for an empty field, not with a storage error.
void TestMasterWindows::loneMinusIsNoAmount_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("account") << 1;
    QTest::newRow("card") << 2;
}

void TestMasterWindows::loneMinusIsNoAmount()
{
    QFETCH(int, tab);
    // One account exists so the card page is usable; the new account or card is named 신한.
    m_folder->exec(QStringLiteral("Insert Into Tong_Table (Tong, Tong_Num, Won, Bigo) "
                                  "Values ('국민', '1', 0, '')"));
    TfmAcc* w = openAccounts(tab);
    MoneyEdit* field = tab == 1 ? w->findChild<MoneyEdit*>(QStringLiteral("ebWon"))
                                : w->findChild<MoneyEdit*>(QStringLiteral("ebMoney"));
    (tab == 1 ? w->findChild<LimitedLineEdit*>(QStringLiteral("ebTong"))
              : w->findChild<LimitedLineEdit*>(QStringLiteral("ebCard")))
        ->setText(QStringLiteral("신한"));
    (tab == 1 ? w->findChild<LimitedLineEdit*>(QStringLiteral("ebTongNum"))
              : w->findChild<LimitedLineEdit*>(QStringLiteral("ebCardNum")))
        ->setText(QStringLiteral("9"));
    field->setFocus();
    field->selectAll();
    // Typing the sign alone into a selected field leaves just -, which the field keeps as typed.
    QTest::keyClicks(field, QStringLiteral("-"));
    QCOMPARE(field->text(), QStringLiteral("-"));
    // Only the saved notice is expected: no error box from the lone sign.
    m_dialogs->answer(Answer::Ok); // the notice
    (tab == 1 ? w->findChild<QPushButton*>(QStringLiteral("btSave"))
              : w->findChild<QPushButton*>(QStringLiteral("btSave_C")))
        ->click();
    // Exactly one box, the saved notice.
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("입력한 내용으로 저장되었습니다.")});
    // The lone sign is stored as 0, as for an empty field.
    QCOMPARE(value(*m_folder, tab == 1 ? QStringLiteral("Select Won as v From Tong_Table "
                                                        "Where Tong = '신한'")
                                       : QStringLiteral("Select Won as v From Card_Table")),
             QStringLiteral("0"));
}

QTEST_MAIN(TestMasterWindows)
#include "tst_masterwindows.moc"
