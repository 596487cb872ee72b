/*
 * Drives the card settlement window through its grids, buttons and fields against a fresh test
 * database, and checks what it lists, what it writes back and which dialogs it raises. Before each
 * test, init seeds one account, one card and two uses, queues an Ok for the warning that opening
 * raises, and shows the window. cleanup deletes the main window, which owns the card window, then
 * the dialog script and the folder. Controls are found by object name. Grid cells are read as
 * (column, row), with row 0 as the header. ScriptedDialogs records each dialog text and hands out
 * the answers queued with answer() to the dialogs that follow.
 */
#include "cards/TfmCard.h"
#include "ledger/TfmMain.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/DatePicker.h"
#include "ui/MoneyEdit.h"
#include "ui/StringGrid.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// Text expected from opening the window: the use dated 2007-01-05 has two instalment months but
// three payment rows.
const QString overpaidWarning =
    QStringLiteral("2007-01-05 (금)에 사용한 카드중 할부개월수 보다 결제수가\r\n\r\n"
                   "더 많은 카드가 있어서 결제완료에 물음표 처리했습니다\r\n\r\n확인해 주십시오");

// Binds each value to :p0, :p1, … by its position, so {a, b} sets p0 to a and p1 to b. Every value
// is bound as text, numbers included.
void run(TestAppFolder& app, const QString& sql, const QStringList& values)
{
    Query q(app.dm().cnData);
    q.setSql(sql);
    for (int i = 0; i < values.size(); ++i)
        q.setText(QStringLiteral("p%1").arg(i), values[i]);
    q.exec();
}

// A card paid from one account, a 300,000 expense over three months, and an older expense of
// two months that already has three payments.
void arrange(TestAppFolder& app)
{
    // The account starts at 1,000,000 and the card at -360,000. Paying 3 × 100,000 leaves 700,000
    // and -60,000, as payingThreeTimesSettles checks.
    run(app, QStringLiteral("Insert Into Tong_Table (Tong, Won) Values (:p0, 1000000)"),
        {QStringLiteral("국민통장")});
    run(app, QStringLiteral("Insert Into Card_Table (Card, CardT, Won) Values (:p0, :p1, -360000)"),
        {QStringLiteral("신한카드"), QStringLiteral("국민통장")});
    const QString use = QStringLiteral("Insert Into Main_Table (Date_M, Kind, Gubun, Card, Hal, "
                                       "Settle, Won) Values (:p0, 1, 7, :p1, :p2, 'X', :p3)");
    // This first use gets Id 1, which the payment rows' Uniq '1' refers to. Its Settle starts as
    // 'X'.
    run(app, use,
        {QStringLiteral("2007-01-05"), QStringLiteral("신한카드"), QStringLiteral("2"),
         QStringLiteral("60000")});
    run(app, use,
        {QStringLiteral("2007-02-19"), QStringLiteral("신한카드"), QStringLiteral("3"),
         QStringLiteral("300000")});
    // Three 20,000 payments against the two-month use: one more than its months, which opening
    // flags with '?'.
    for (const QString& date :
         {QStringLiteral("2007-02-25"), QStringLiteral("2007-03-25"), QStringLiteral("2007-04-25")})
        run(app,
            QStringLiteral("Insert Into CardK_Table (Uniq, Card, Date_K, Won) "
                           "Values ('1', :p0, :p1, 20000)"),
            {QStringLiteral("신한카드"), date});
}

// row counts the header as row 0, so the model index is row - 1. clickRow(grid, 2) clicks the
// centre of the second data row's first cell.
void clickRow(StringGrid* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class TestCardWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingListsUsesAndWarnsOnce();
    void payingThreeTimesSettles();
    void clickingAPaymentFillsTheFields();
    void deletingAsksFirst();
    void buttonsNeedASelectedRow();
    void amountDecimalsFollowMoneyFormat_data();
    void amountDecimalsFollowMoneyFormat();
    void closeFreesTheWindow_data();
    void closeFreesTheWindow();

private:
    TestAppFolder* m_app = nullptr;
    TfmMain* m_main = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;
    // A guarded pointer, so closeFreesTheWindow can see it turn null once the window is deleted.
    QPointer<TfmCard> m_w;
    StringGrid* m_uses = nullptr;
    StringGrid* m_payments = nullptr;
};

void TestCardWindow::init()
{
    m_app = new TestAppFolder;
    QVERIFY(m_app->isValid());
    arrange(*m_app);
    m_dialogs = new ScriptedDialogs;
    m_main = new TfmMain(m_app->dm());
    m_w = new TfmCard(m_app->dm(), m_main->undoHistory(), *m_main);
    // Queued before show() because the warning comes up while the window opens.
    m_dialogs->answer(DialogService::Answer::Ok); // the overpaid warning on opening
    m_w->show();
    m_uses = child<StringGrid>(m_w, "AdvStringGrid_CU");
    m_payments = child<StringGrid>(m_w, "AdvStringGrid_CK");
}

void TestCardWindow::cleanup()
{
    delete m_main; // owns the window
    delete m_dialogs;
    delete m_app;
}

void TestCardWindow::openingListsUsesAndWarnsOnce()
{
    QCOMPARE(m_w->objectName(), QStringLiteral("fmCard"));
    QCOMPARE(m_w->windowTitle(), QStringLiteral("카드결제내역"));
    QCOMPARE(m_w->size(), QSize(483, 533));
    QVERIFY(m_w->isModal());
    QCOMPARE(m_dialogs->texts(), QStringList{overpaidWarning});

    // The header plus two uses, newest first.
    QCOMPARE(m_uses->rowCountWithHeader(), 3);
    const QStringList newest{QStringLiteral("2007-02-19 (월)"), QStringLiteral("신한카드"),
                             QStringLiteral("3"), QStringLiteral("300,000"), QStringLiteral("X")};
    for (int col = 0; col < newest.size(); ++col)
        QCOMPARE(m_uses->cell(col, 1), newest[col]);
    // The older use shows '?' for Settle, and the same '?' is stored in Main_Table.
    QCOMPARE(m_uses->cell(4, 2), QStringLiteral("?"));
    QVERIFY(m_uses->isColumnHidden(5));
    QCOMPARE(m_uses->cell(2, 0), QStringLiteral("할 부"));
    QCOMPARE(m_uses->selectedRow(), 1);
    // The newest use is selected on opening but has no payments, so only the header is shown.
    QCOMPARE(m_payments->rowCountWithHeader(), 1);

    // Selecting the older use lists its three payments, earliest first.
    clickRow(m_uses, 2);
    QCOMPARE(m_payments->rowCountWithHeader(), 4);
    QCOMPARE(m_payments->cell(0, 1), QStringLiteral("2007-02-25 (일)"));
    QCOMPARE(m_payments->cell(1, 1), QStringLiteral("20000"));
    QCOMPARE(m_app->scalar(QStringLiteral("Select Settle as v From Main_Table Where Id = 1")),
             QStringLiteral("?"));
}

void TestCardWindow::payingThreeTimesSettles()
{
    // Drops the opening warning so only the payment dialogs are counted.
    m_dialogs->clear();
    auto* pay = child<QPushButton>(m_w, "btKyulJae");
    child<DatePicker>(m_w, "Picker_K")->setDate(QDate(2007, 3, 10));
    child<MoneyEdit>(m_w, "ebWon")->setText(QStringLiteral("100,000"));
    pay->click();
    pay->click();
    // The first two 100,000 payments against the 300,000 use finish nothing and raise no dialog.
    QVERIFY(m_dialogs->texts().isEmpty());
    m_dialogs->answer(DialogService::Answer::Ok);
    // The third payment reaches three of three months. The completion message needs the Ok queued
    // above.
    pay->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("결제가 완료되었습니다")});
    QCOMPARE(m_payments->rowCountWithHeader(), 4);
    QCOMPARE(m_payments->cell(0, 3), QStringLiteral("2007-03-10 (토)"));
    QCOMPARE(m_payments->cell(1, 3), QStringLiteral("100000"));
    QCOMPARE(m_uses->selectedRow(), 1);
    // Settle turns to 'O' on the selected newest row.
    QCOMPARE(m_uses->cell(4, 1), QStringLiteral("O"));
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Tong_Table")),
             QStringLiteral("700000"));
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Card_Table")),
             QStringLiteral("-60000"));

    m_dialogs->answer(DialogService::Answer::Ok);
    // A fourth payment is refused with the "already settled" message and adds no row.
    pay->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("이미 결제가 완료되었습니다"));
    QCOMPARE(m_payments->rowCountWithHeader(), 4);
}

void TestCardWindow::clickingAPaymentFillsTheFields()
{
    clickRow(m_uses, 2);
    // The second payment, dated 2007-03-25, loads its date and amount; the amount is shown with
    // digit grouping.
    clickRow(m_payments, 2);
    QCOMPARE(child<DatePicker>(m_w, "Picker_K")->date(), QDate(2007, 3, 25));
    QCOMPARE(child<MoneyEdit>(m_w, "ebWon")->text(), QStringLiteral("20,000"));
}

void TestCardWindow::deletingAsksFirst()
{
    clickRow(m_uses, 2);
    clickRow(m_payments, 1);
    m_dialogs->clear();
    auto* del = child<QPushButton>(m_w, "btDel");

    // Cancel on the confirmation leaves all three payments in place.
    m_dialogs->answer(DialogService::Answer::Cancel);
    del->click();
    QCOMPARE(m_dialogs->shown().size(), size_t(1));
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("선택한 내용을 삭제하겠습니까?"));
    QCOMPARE(m_dialogs->last()->buttons, DialogService::Buttons::OkCancel);
    QCOMPARE(m_payments->rowCountWithHeader(), 4);

    // The first Ok confirms the delete; the second acknowledges the completion message that
    // follows.
    m_dialogs->answer(DialogService::Answer::Ok).answer(DialogService::Answer::Ok);
    del->click();
    // Two of two months again: settled, and said so.
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("결제가 완료되었습니다"));
    // The 2007-02-25 payment is gone. The account gets 20,000 back (1,020,000) and the card falls
    // from -360,000 to -380,000.
    QCOMPARE(m_payments->rowCountWithHeader(), 3);
    QCOMPARE(m_payments->cell(0, 1), QStringLiteral("2007-03-25 (일)"));
    // The selection stays on the use whose payment was deleted.
    QCOMPARE(m_uses->selectedRow(), 2);
    QCOMPARE(m_uses->cell(4, 2), QStringLiteral("O"));
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Tong_Table")),
             QStringLiteral("1020000"));
    QCOMPARE(m_app->scalar(QStringLiteral("Select Won as v From Card_Table")),
             QStringLiteral("-380000"));
}

void TestCardWindow::buttonsNeedASelectedRow()
{
    m_dialogs->clear();
    // No payment row chosen: delete does nothing, asks nothing.
    clickRow(m_uses, 2);
    child<QPushButton>(m_w, "btDel")->click();
    QVERIFY(m_dialogs->shown().empty());

    // With no use selected, paying writes no payment row and raises no dialog.
    m_uses->clearSelection();
    child<MoneyEdit>(m_w, "ebWon")->setText(QStringLiteral("1,000"));
    child<QPushButton>(m_w, "btKyulJae")->click();
    QVERIFY(m_dialogs->shown().empty());
    QCOMPARE(m_app->scalar(QStringLiteral("Select count(*) as v From CardK_Table")),
             QStringLiteral("3"));
}

void TestCardWindow::amountDecimalsFollowMoneyFormat_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("decimals");
    QTest::newRow("whole units") << 0 << 0;
    QTest::newRow("two decimals") << 1 << 2;
    QTest::newRow("any other non-zero value") << 2 << 2;
}

void TestCardWindow::amountDecimalsFollowMoneyFormat()
{
    QFETCH(int, format);
    QFETCH(int, decimals);
    // MoneyFormat is process-wide. It is restored right after construction, so the decimals read
    // afterwards show they were fixed when the window was built.
    const int saved = MoneyFormat();
    SetMoneyFormat(format);
    auto* w = new TfmCard(m_app->dm(), m_main->undoHistory(), *m_main);
    SetMoneyFormat(saved);
    QCOMPARE(child<MoneyEdit>(w, "ebWon")->decimals(), decimals);
    delete w;
}

void TestCardWindow::closeFreesTheWindow_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("닫기") << false;
    QTest::newRow("Esc") << true;
}

void TestCardWindow::closeFreesTheWindow()
{
    QFETCH(bool, escape);
    if (escape)
        QTest::keyClick(m_w, Qt::Key_Escape);
    else
        child<QPushButton>(m_w, "BitBtn1")->click();
    // Runs pending deferred deletions, so a window freed with deleteLater is gone before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_w.isNull());
}

QTEST_MAIN(TestCardWindow)
#include "tst_cardwindow.moc"
