/*
 * GUI tests for the budget windows: the budget editor, the budget figures on the main window, and
 * the budgets tab of the summary window with its export and printing. init() gives each test a
 * fresh application folder, a fresh scripted dialog service and an owner widget, with today fixed
 * at 2007-02-19. Windows are made as children of the owner, so cleanup() destroys them before the
 * dialogs and the data go. Each test queues an answer before every box it expects; any other box,
 * or an answer left over, fails the test at cleanup.
 */
#include "analysis/Budgets.h"
#include "analysis/gui/ReportPreview.h"
#include "analysis/gui/ReportPrinting.h"
#include "analysis/TfmBudget.h"
#include "analysis/TfmJip.h"
#include "ledger/TfmMain.h"
#include "store/Presentation.h"
#include "store/Today.h"
#include "support/Controls.h"
#include "support/Fixtures.h"
#include "support/LedgerEntries.h"
#include "support/ListText.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"
#include "ui/LimitedLineEdit.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/YearSpin.h"

#include <memory>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTabWidget>
#include <QtTest>

using Answer = DialogService::Answer;

namespace {

const QString food = QStringLiteral("식비");
const QString eatingOut = QStringLiteral("외식");

// The click lands at the centre of the cell's rectangle on the viewport, so the selection goes
// through the view's own mouse handling, as a user's click would.
void clickCell(QTableView* view, int row, int col)
{
    const QRect cell = view->visualRect(view->model()->index(row, col));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
}

// The row of the category list that shows major / minor ("(전체)" for the major itself).
int categoryRow(QTableView* list, const QString& group, const QString& item)
{
    // The item name is matched up to the next cell separator, so an item whose name only begins
    // with the wanted one does not match.
    const QStringList rows = listRows(list);
    for (int r = 0; r < rows.size(); ++r)
        if (rows.at(r).startsWith(group + u'|' + item + u'|'))
            return r;
    return -1;
}

} // namespace

class TestBudgetWindows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void budgetWindowSetsChangesAndRemoves();
    void budgetWindowRefusesBadAmounts_data();
    void budgetWindowRefusesBadAmounts();
    void mainPanelShowsTheMonthAndFollowsChanges();
    void summaryBudgetTabShowsMonthAndYear();
    void summaryBudgetTabExportsAndPrints();

private:
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_owner;
    QTemporaryDir m_dir;

    // When set returns anything that tests true, QVERIFY marks the test failed and leaves this
    // helper only; the calling test goes on.
    void setBudget(const QString& group, const QString& item, const QString& amount)
    {
        QVERIFY(!Budgets(m_app->dm()).set({group, item}, {}, amount));
    }
    TfmBudget* openBudgetWindow()
    {
        // The owner widget is the parent, so cleanup() destroys the window when it resets the
        // owner.
        auto* w = new TfmBudget(m_app->dm(), *m_owner);
        w->show();
        return w;
    }
    TfmJip* openSummaryOnBudgets()
    {
        auto* w = new TfmJip(m_app->dm(), *m_owner);
        w->show();
        // Tab 3 is the budgets tab, as summaryBudgetTabShowsMonthAndYear checks through its tab
        // text.
        child<QTabWidget>(w, "PageControl_GipGae")->setCurrentIndex(3);
        return w;
    }
};

void TestBudgetWindows::init()
{
    // Fixing the date makes each month selector start at February 2007, the month the entries
    // below use.
    SetToday(QDate(2007, 2, 19));
    SetMoneyFormat(0);
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_owner = std::make_unique<QWidget>();
    m_owner->resize(900, 700);
}

void TestBudgetWindows::cleanup()
{
    // Checked here before the object ends: the failure is reported with this check, and the
    // destructor then stays quiet because the test has already failed.
    QVERIFY(m_dialogs->allAnswered());
    // The windows go before the scripted service and the application folder, so any box shown
    // while they close still meets the script, and they never outlive the data they read.
    m_owner.reset(); // owns the windows
    m_dialogs.reset();
    m_app.reset();
    // An invalid date hands today back to the system clock for anything run after this test.
    SetToday({});
    // Clears the printer check that the export test sets.
    setPrinterCheck(nullptr);
}

void TestBudgetWindows::budgetWindowSetsChangesAndRemoves()
{
    TfmBudget* w = openBudgetWindow();
    QCOMPARE(w->objectName(), QStringLiteral("fmBudget"));
    QCOMPARE(w->windowTitle(), QStringLiteral("예산 관리"));
    QVERIFY(w->isModal());
    auto* list = child<QTableView>(w, "AdvStringGrid_C");
    QCOMPARE(listRows(list, true).first(), QStringLiteral("대 분 류|소 분 류|매월 예산|월별 지정"));
    // The income major has no row of its own for a whole-major budget.
    QVERIFY(categoryRow(list, QStringLiteral("수입"), QStringLiteral("(전체)")) < 0);
    // Counts the announcements: one is expected for each save or removal that changes a budget,
    // and none for a refused removal.
    QSignalSpy announced(&m_app->dm().changes, &DataChanges::budgetsChanged);
    auto* money = child<MoneyEdit>(w, "ebMoney");
    auto* save = child<QPushButton>(w, "btSave");

    // Every month.
    const int row = categoryRow(list, food, eatingOut);
    // Every later step works on this row, so the test cannot go on without it.
    QVERIFY(row >= 0);
    clickCell(list, row, 0);
    QCOMPARE(child<QLabel>(w, "lbCategory")->text(), QStringLiteral("식비 > 외식"));
    QTest::keyClicks(money, QStringLiteral("150000"));
    save->click();
    // One save of an every-month amount gives exactly one announcement.
    QCOMPARE(announced.count(), 1);
    QCOMPARE(listRows(list).at(row), QStringLiteral("식비|외식|150,000|"));

    // Changed, then one month of its own.
    money->clear();
    QTest::keyClicks(money, QStringLiteral("120000"));
    save->click();
    child<QRadioButton>(w, "rbOneMonth")->setChecked(true);
    // The month selector starts at February because today is fixed at 2007-02-19.
    QCOMPARE(child<MonthCombo>(w, "cbMonth")->currentText(), QStringLiteral("02월"));
    QVERIFY(money->text().isEmpty()); // February has no amount of its own yet
    QTest::keyClicks(money, QStringLiteral("200000"));
    save->click();
    // The list keeps the every-month amount and shows how many months have their own amount, here
    // one.
    QCOMPARE(listRows(list).at(row), QStringLiteral("식비|외식|120,000|1개월"));
    QCOMPARE(listRows(child<QTableView>(w, "AdvStringGrid_M")),
             QStringList{QStringLiteral("2007-02|200,000")});
    Budgets budgets(m_app->dm());
    // Amounts are stored in hundredths: 200,000 becomes 20,000,000, and March, which has no amount
    // of its own, falls back to the every-month 120,000.
    QCOMPARE(budgets.month(2007, 2).budgetCents, qint64{20000000});
    QCOMPARE(budgets.month(2007, 3).budgetCents, qint64{12000000});

    // Back on every month the field shows its amount; removing it leaves February's.
    child<QRadioButton>(w, "rbEveryMonth")->setChecked(true);
    QCOMPARE(money->text(), QStringLiteral("120,000"));
    child<QPushButton>(w, "btDelete")->click();
    QCOMPARE(listRows(list).at(row), QStringLiteral("식비|외식||1개월"));
    QVERIFY(budgets.month(2007, 3).empty());
    // Four announcements: the saves of 150,000, 120,000 and February's 200,000, then the removal.
    QCOMPARE(announced.count(), 4);
    m_dialogs->answer(Answer::Ok);
    // Nothing is left to remove for every month, so the window shows a notice and announces
    // nothing.
    child<QPushButton>(w, "btDelete")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("지울 예산이 없습니다"));
    QCOMPARE(announced.count(), 4);
}

void TestBudgetWindows::budgetWindowRefusesBadAmounts_data()
{
    // Each row either types keys, so the field's own filtering applies, or sets the text directly,
    // which goes past that filtering.
    QTest::addColumn<QString>("typed");   // keys typed into the field
    QTest::addColumn<QString>("forced");  // or a text put there past the field's own checks
    QTest::addColumn<QString>("message"); // "" when the field already keeps it out
    QTest::newRow("minus key ignored") << QStringLiteral("-5000") << QString() << QString();
    QTest::newRow("letters ignored")
        << QStringLiteral("abc") << QString() << QStringLiteral("금액을 입력해 주십시오");
    QTest::newRow("negative text") << QString() << QStringLiteral("-5,000")
                                   << QStringLiteral("예산은 0 이상의 금액으로 입력해 주십시오");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("금액을 입력해 주십시오");
}

void TestBudgetWindows::budgetWindowRefusesBadAmounts()
{
    QFETCH(QString, typed);
    QFETCH(QString, forced);
    QFETCH(QString, message);
    TfmBudget* w = openBudgetWindow();
    auto* list = child<QTableView>(w, "AdvStringGrid_C");
    clickCell(list, categoryRow(list, food, eatingOut), 0);
    auto* money = child<MoneyEdit>(w, "ebMoney");
    money->clear();
    if (!typed.isEmpty())
        QTest::keyClicks(money, typed);
    else
        money->setText(forced);
    // An answer is queued only when a box is expected; a box that came without one would fail the
    // test at cleanup.
    if (!message.isEmpty())
        m_dialogs->answer(Answer::Ok);
    child<QPushButton>(w, "btSave")->click();
    const std::optional<qint64> stored =
        Budgets(m_app->dm()).amount({food, eatingOut}, Budgets::everyMonth());
    if (message.isEmpty()) {
        // The minus key never reaches the field, so "-5000" saves 5,000, stored as 500,000
        // hundredths.
        QCOMPARE(stored.value_or(-1), qint64{500000}); // the sign never reached the field
    } else {
        QCOMPARE(m_dialogs->lastText(), message);
        QVERIFY(!stored);
    }
}

void TestBudgetWindows::mainPanelShowsTheMonthAndFollowsChanges()
{
    addCashAccountsAndCard(*m_app, QStringLiteral("국민 은행"));
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    setBudget(QStringLiteral("교통"), QStringLiteral("주유비"), QStringLiteral("50,000"));
    addEntry(*m_app, {QStringLiteral("2007-02-03"), 1, 1, food, eatingOut, 95000, {}});
    addEntry(*m_app, {QStringLiteral("2007-01-03"), 1, 1, food, eatingOut, 130000, {}});
    TfmMain main(m_app->dm());
    main.show();
    auto text = [&](const char* name) { return child<QLabel>(main, name)->text(); };
    // The total is 100,000 plus 50,000. Only the February entry of 95,000 counts, so 55,000 is
    // left, and 95,000 of 100,000 is 95%, which passes the 90% mark.
    QCOMPARE(text("lbBudgetTotal"), QStringLiteral("150,000"));
    QCOMPARE(text("lbBudgetSpent"), QStringLiteral("95,000"));
    QCOMPARE(text("lbBudgetLeft"), QStringLiteral("55,000"));
    QCOMPARE(text("lbBudgetOver"), QString());
    QCOMPARE(text("lbBudgetNear"), QStringLiteral("90% 이상: 외식 95%"));

    // A posting through the entry panel: a card expense of fuel, counted on its date.
    child<QComboBox>(main, "cbAcc")->setCurrentIndex(EntryTypes::CardExpense);
    // Setting the index from code does not emit activated, so the signal the panel reacts to is
    // emitted by hand.
    emit child<QComboBox>(main, "cbAcc")->activated(EntryTypes::CardExpense);
    main.categoryPicked(QStringLiteral("교통"), QStringLiteral("주유비"), QStringLiteral("지출"));
    child<MoneyEdit>(main, "ebMoney_C")->setText(QStringLiteral("60,000"));
    m_dialogs->answer(Answer::Ok);
    child<QPushButton>(main, "btSave")->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("카드지출 처리했습니다."));
    // 95,000 plus the 60,000 fuel expense is 155,000, which is 5,000 over the 150,000 total;
    // 60,000 against 50,000 for fuel is 120%.
    QCOMPARE(text("lbBudgetSpent"), QStringLiteral("155,000"));
    QCOMPARE(text("lbBudgetLeft"), QStringLiteral("-5,000"));
    QCOMPARE(text("lbBudgetOver"), QStringLiteral("초과: 주유비 120%"));

    // Another month, and a budget changed elsewhere.
    child<MonthCombo>(main, "cbMonth")->setMonth(1);
    // January counts only its 130,000 entry: 130% of the 100,000 budget. The February fuel expense
    // stays out.
    QCOMPARE(text("lbBudgetSpent"), QStringLiteral("130,000"));
    QCOMPARE(text("lbBudgetOver"), QStringLiteral("초과: 외식 130%"));
    QCOMPARE(text("lbBudgetNear"), QString());
    setBudget(food, eatingOut, QStringLiteral("200,000"));
    // The panel refreshes on this signal, emitted here by hand after the budget was set through
    // Budgets directly.
    emit m_app->dm().changes.budgetsChanged();
    QCOMPARE(text("lbBudgetOver"), QString());
    // 200,000 plus 50,000; at 130,000 of 200,000 nothing is over any more.
    QCOMPARE(text("lbBudgetTotal"), QStringLiteral("250,000"));
    child<MonthCombo>(main, "cbMonth")->setMonth(5);
    // May has no entries, so nothing is spent.
    QCOMPARE(text("lbBudgetSpent"), QStringLiteral("0"));

    // Without budgets the panel says so.
    QVERIFY(Budgets(m_app->dm()).remove({food, eatingOut}, {}));
    QVERIFY(Budgets(m_app->dm()).remove({QStringLiteral("교통"), QStringLiteral("주유비")}, {}));
    emit m_app->dm().changes.budgetsChanged();
    QCOMPARE(text("lbBudgetTotal"), QString());
    QCOMPARE(text("lbBudgetNear"), QStringLiteral("설정된 예산이 없습니다"));
    main.closeForGood();
}

void TestBudgetWindows::summaryBudgetTabShowsMonthAndYear()
{
    // An empty minor category sets a budget for the whole major.
    setBudget(food, {}, QStringLiteral("300,000"));
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    // In February only the 120,000 eating-out entry counts. The 40,000 entry falls in May and is
    // counted only in the year view.
    addEntry(*m_app, {QStringLiteral("2007-02-03"), 1, 1, food, eatingOut, 120000, {}});
    addEntry(*m_app, {QStringLiteral("2007-05-03"), 1, 3, food, QStringLiteral("주식"), 40000, {}});
    TfmJip* w = openSummaryOnBudgets();
    auto* pages = child<QTabWidget>(w, "PageControl_GipGae");
    QCOMPARE(pages->tabText(3), QStringLiteral("예산"));
    auto* list = child<QTableView>(w, "AdvStringGrid_B");
    QCOMPARE(child<MonthCombo>(w, "cbMonth_B")->currentText(), QStringLiteral("02월"));
    // The total row carries the major's own 300,000 and not 300,000 plus the minor's 100,000;
    // eating out is at 120,000 of 100,000, so it is over.
    QCOMPARE(listRows(list, true),
             (QStringList{QStringLiteral("대 분 류|소 분 류|예  산|지  출|잔  액|사용률|비  고"),
                          QStringLiteral("식비|(전체)|300,000|120,000|180,000|40%|"),
                          QStringLiteral("식비|외식|100,000|120,000|-20,000|120%|초과"),
                          QStringLiteral("예 산 합 계||300,000|120,000|180,000|40%|")}));
    // Row 1, the eating-out row that went over, is tagged for the view's over-budget colouring.
    QCOMPARE(list->model()->index(1, 0).data(TextTableModel::RowTagRole).toInt(),
             static_cast<int>(TextTableModel::RowTag::OverBudget));

    child<QRadioButton>(w, "rbYear_B")->setChecked(true);
    QVERIFY(!child<MonthCombo>(w, "cbMonth_B")->isEnabled());
    // A year is twelve months of every-month budget: 300,000 × 12 = 3,600,000. Spent is 120,000 +
    // 40,000 = 160,000, shown as 4%; eating out is 120,000 of 1,200,000, which is 10%.
    QCOMPARE(listRows(list),
             (QStringList{QStringLiteral("식비|(전체)|3,600,000|160,000|3,440,000|4%|"),
                          QStringLiteral("식비|외식|1,200,000|120,000|1,080,000|10%|"),
                          QStringLiteral("예 산 합 계||3,600,000|160,000|3,440,000|4%|")}));
    child<YearSpin>(w, "ebYear_B")->setValue(2008);
    // The year 2008 has the same three rows, with nothing spent and 0% used.
    QCOMPARE(listRows(list).size(), 3); // budgets of every month hold in every year
    QCOMPARE(listRows(list).first(), QStringLiteral("식비|(전체)|3,600,000|0|3,600,000|0%|"));
}

void TestBudgetWindows::summaryBudgetTabExportsAndPrints()
{
    TfmJip* w = openSummaryOnBudgets();
    auto* excel = child<QPushButton>(w, "btExcel_B");
    auto* print = child<QPushButton>(w, "btPrint_B");
    // Nothing budgeted: the summaries' empty-list message, no dialog, no report.
    m_dialogs->answer(Answer::Ok).answer(Answer::Ok);
    // Export and print each show the empty-list message once, which uses up the two queued
    // answers; no file dialog and no report appear.
    excel->click();
    print->click();
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("집계결과가 없습니다"),
                                              QStringLiteral("집계결과가 없습니다")}));
    m_dialogs->clear();

    setBudget(food, eatingOut, QStringLiteral("100,000"));
    addEntry(*m_app, {QStringLiteral("2007-02-03"), 1, 1, food, eatingOut, 95000, {}});
    // Moving to March and back to February makes the tab read the budget and the entry added after
    // it was opened.
    child<MonthCombo>(w, "cbMonth_B")->setMonth(3);
    child<MonthCombo>(w, "cbMonth_B")->setMonth(2);
    const QString csv = m_dir.filePath(QStringLiteral("예산.csv"));
    m_dialogs->answerFile(csv);
    excel->click();
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.at(0).contains("대 분 류,소 분 류,예  산,지  출,잔  액,사용률,비  고"));
    // Amounts that hold a thousands comma are quoted in the CSV, and 95,000 of 100,000 earns the
    // 90% remark.
    QVERIFY(lines.at(1).startsWith("식비,외식,\"100,000\",\"95,000\",\"5,000\",95%,90% 이상"));

    // The printer check always answers true, so printing goes on to the preview.
    setPrinterCheck([] { return true; });
    print->click();
    // The preview is made as a child of the summary window, so it is found under it; one page
    // holds the single budget row and the total.
    const QList<ReportPreview*> previews = w->findChildren<ReportPreview*>();
    QCOMPARE(previews.size(), 1);
    QCOMPARE(previews.front()->objectName(), QStringLiteral("QuickReport_BG"));
    QCOMPARE(previews.front()->pageCount(), 1);
    previews.front()->close();
}

QTEST_MAIN(TestBudgetWindows)
#include "tst_budgetwindows.moc"
