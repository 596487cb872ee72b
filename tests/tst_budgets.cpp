/*
 * Tests the Budgets figures over a ledger in a fresh test app folder. Amounts are set per category
 * either for every month or for one month. Entries are added directly or through EntryPosting, and
 * month and year figures are compared as compact text lines or as formatted table rows. A major
 * category's budget covers all its minors, so minors with their own budget are shown but left out
 * of the totals. Further tests check which entry types count as spending, agreement with a direct
 * SQL recount, how budgets follow category renames and deletions, and that an older ledger gains
 * the budget table on reopening.
 */
#include "analysis/Budgets.h"
#include "ledger/EntryPosting.h"
#include "masterdata/CategoryStore.h"
#include "store/Presentation.h"
#include "store/Schema.h"
#include "support/Fixtures.h"
#include "support/LedgerEntries.h"
#include "support/TestAppFolder.h"

#include <memory>
#include <QtTest>

namespace {

// Group and item names used as major and minor pairs: eatingOut and groceries sit under food, fuel
// under transport.
const QString food = QStringLiteral("식비");
const QString eatingOut = QStringLiteral("외식");
const QString groceries = QStringLiteral("주식");
const QString transport = QStringLiteral("교통");
const QString fuel = QStringLiteral("주유비");

// Adds one entry. The defaults, kind 1 and type 1, give the kind of row the recount query below
// sums; the income entry passes 0 and 0.
void spend(TestAppFolder& app, const QString& date, const QString& group, const QString& item,
           double won, int kind = 1, int type = 1)
{
    addEntry(app, {date, kind, type, group, item, won, {}});
}

// "major/minor budget spent [over|near]" of each line, and the totals.
QStringList lines(const BudgetFigures& figures)
{
    QStringList out;
    // Amounts are divided by 100 with integer division, so cents are dropped. over wins over near,
    // and a line not counted in the totals is marked as inside its major.
    for (const BudgetLine& l : figures.lines)
        out << QStringLiteral("%1/%2 %3 %4%5%6")
                   .arg(l.category.group, l.category.item)
                   .arg(l.budgetCents / 100)
                   .arg(l.spentCents / 100)
                   .arg(l.over()   ? QStringLiteral(" over")
                        : l.near() ? QStringLiteral(" near")
                                   : QString())
                   .arg(l.counted ? QString() : QStringLiteral(" (in major)"));
    out << QStringLiteral("total %1 %2")
               .arg(figures.budgetCents / 100)
               .arg(figures.spentCents / 100);
    return out;
}

} // namespace

// Each test gets a fresh app folder from init and drops it in cleanup, so budgets and entries
// never carry over between tests.
class TestBudgets : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void amountChecks_data();
    void amountChecks();
    void majorAndMinorBudgets();
    void monthOwnAmountReplacesEveryMonth();
    void whatCountsAsSpending_data();
    void whatCountsAsSpending();
    void cardExpenseCountsOnItsEntryDate();
    void figuresEqualARecount();
    void budgetsFollowRenamesAndGoWithTheirCategory();
    void namesCompareExactly();
    void olderLedgerGetsBudgetsOnce();

private:
    std::unique_ptr<TestAppFolder> m_app;
    // Builds a new Budgets over the app's data module on each call.
    Budgets budgets() { return Budgets(m_app->dm()); }
    void setBudget(const QString& group, const QString& item, const QString& amount,
                   const QString& period = {});
};

void TestBudgets::init()
{
    // The money format is set for every test, because table rows compare formatted amounts.
    m_app = std::make_unique<TestAppFolder>();
    QVERIFY(m_app->isValid());
    SetMoneyFormat(0);
}

void TestBudgets::cleanup()
{
    m_app.reset();
}

// Fails the calling test with the refusal's message when the amount is refused.
void TestBudgets::setBudget(const QString& group, const QString& item, const QString& amount,
                            const QString& period)
{
    const Refusal refusal = budgets().set({group, item}, period, amount);
    QVERIFY2(!refusal, qPrintable(refusal.message));
}

void TestBudgets::amountChecks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("cents");
    // cents of -1 marks a refused input, after which the earlier amount must stay.
    QTest::newRow("empty") << QString() << QStringLiteral("금액을 입력해 주십시오") << qint64{-1};
    QTest::newRow("a lone sign") << QStringLiteral("-") << QStringLiteral("금액을 입력해 주십시오")
                                 << qint64{-1};
    QTest::newRow("not money") << QStringLiteral("12a")
                               << QStringLiteral("금액을 숫자로 입력해 주십시오") << qint64{-1};
    QTest::newRow("negative") << QStringLiteral("-5,000")
                              << QStringLiteral("예산은 0 이상의 금액으로 입력해 주십시오")
                              << qint64{-1};
    // One trillion is refused as too large.
    QTest::newRow("too large") << QStringLiteral("1,000,000,000,000")
                               << QStringLiteral("예산 금액이 너무 큽니다") << qint64{-1};
    QTest::newRow("zero") << QStringLiteral("0") << QString() << qint64{0};
    // Decimals are kept to the cent: 12,345.67 becomes 1,234,567 cents.
    QTest::newRow("cents") << QStringLiteral("12,345.67") << QString() << qint64{1234567};
}

void TestBudgets::amountChecks()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(qint64, cents);
    // 1,000, that is 100,000 cents, is set first, so a refusal can be seen to keep it.
    setBudget(food, eatingOut, QStringLiteral("1,000"));
    const Refusal refusal = budgets().set({food, eatingOut}, {}, typed);
    QCOMPARE(refusal.message, message);
    // A refused amount leaves the one before.
    QCOMPARE(budgets().amount({food, eatingOut}, {}).value_or(-1),
             cents >= 0 ? cents : qint64{100000});
}

void TestBudgets::majorAndMinorBudgets()
{
    setBudget(food, {}, QStringLiteral("300,000"));
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    setBudget(transport, fuel, QStringLiteral("50,000"));
    spend(*m_app, QStringLiteral("2007-02-03"), food, eatingOut, 70000);
    spend(*m_app, QStringLiteral("2007-02-20"), food, eatingOut, 50000);
    spend(*m_app, QStringLiteral("2007-02-04"), food, groceries, 50000);
    spend(*m_app, QStringLiteral("2007-02-05"), transport, fuel, 46000);
    spend(*m_app, QStringLiteral("2007-03-01"), food, eatingOut, 999); // another month
    // Income, with kind 0 and type 0, counts toward no budget.
    spend(*m_app, QStringLiteral("2007-02-06"), QStringLiteral("수입"), QStringLiteral("급여"),
          2000000, 0, 0);

    // The major counts every minor under it; its own minors' budgets are inside its total.
    QCOMPARE(lines(budgets().month(2007, 2)),
             (QStringList{QStringLiteral("식비/ 300000 170000"),
                          QStringLiteral("식비/외식 100000 120000 over (in major)"),
                          QStringLiteral("교통/주유비 50000 46000 near"),
                          QStringLiteral("total 350000 216000")}));
    // A month with no entries still lists every budget line, with nothing spent.
    QCOMPARE(lines(budgets().month(2007, 4)),
             (QStringList{
                 QStringLiteral("식비/ 300000 0"), QStringLiteral("식비/외식 100000 0 (in major)"),
                 QStringLiteral("교통/주유비 50000 0"), QStringLiteral("total 350000 0")}));

    const std::vector<TextRow> rows = Budgets::tableRows(budgets().month(2007, 2));
    QCOMPARE(rows.size(), size_t{4});
    // Food spent 70,000 + 50,000 + 50,000 = 170,000 of 300,000, leaving 130,000. The ratio is
    // 56.7%, yet it shows as 56%, so the percentage is truncated.
    QCOMPARE(rows[0].cells.join(u'|'), QStringLiteral("식비|(전체)|300,000|170,000|130,000|56%|"));
    // Eating out spent 120,000 against 100,000: -20,000 left, 120%, and an over tag.
    QCOMPARE(rows[1].cells.join(u'|'),
             QStringLiteral("식비|외식|100,000|120,000|-20,000|120%|초과"));
    QCOMPARE(rows[1].tag, TextTableModel::RowTag::OverBudget);
    // 46,000 of 50,000 is 92%, past the 90% mark, so the row is near but not over.
    QCOMPARE(rows[2].cells.join(u'|'),
             QStringLiteral("교통|주유비|50,000|46,000|4,000|92%|90% 이상"));
    QCOMPARE(rows[2].tag, TextTableModel::RowTag::NearBudget);
    // The total budget is 300,000 + 50,000, since eating out sits inside food. Spent is 170,000 +
    // 46,000 = 216,000, which is 61% of 350,000 after truncation.
    QCOMPARE(rows[3].cells.join(u'|'), QStringLiteral("예 산 합 계||350,000|216,000|134,000|61%|"));
    QCOMPARE(rows[3].tag, TextTableModel::RowTag::ExpenseTotal);
    // Figures with no lines give no rows at all, not even a total.
    QVERIFY(Budgets::tableRows(BudgetFigures{}).empty());
}

void TestBudgets::monthOwnAmountReplacesEveryMonth()
{
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    setBudget(food, eatingOut, QStringLiteral("150,000"), Budgets::monthKey(2007, 3));
    // An own amount in another year must not touch these figures.
    setBudget(food, eatingOut, QStringLiteral("1"), Budgets::monthKey(2008, 3));
    // A category with an amount of one month only has a budget in that month alone.
    setBudget(transport, fuel, QStringLiteral("40,000"), Budgets::monthKey(2007, 12));

    QCOMPARE(lines(budgets().month(2007, 2)),
             (QStringList{QStringLiteral("식비/외식 100000 0"), QStringLiteral("total 100000 0")}));
    QCOMPARE(lines(budgets().month(2007, 3)),
             (QStringList{QStringLiteral("식비/외식 150000 0"), QStringLiteral("total 150000 0")}));
    QCOMPARE(lines(budgets().month(2007, 12)), (QStringList{QStringLiteral("식비/외식 100000 0"),
                                                            QStringLiteral("교통/주유비 40000 0"),
                                                            QStringLiteral("total 140000 0")}));
    // The year adds each month's budget: 11 × 100,000 plus March's 150,000 is 1,250,000. Fuel
    // counts only its December 40,000.
    QCOMPARE(lines(budgets().year(2007)), (QStringList{QStringLiteral("식비/외식 1250000 0"),
                                                       QStringLiteral("교통/주유비 40000 0"),
                                                       QStringLiteral("total 1290000 0")}));

    // Taking the month's own amount away gives the every-month one back.
    QVERIFY(budgets().remove({food, eatingOut}, Budgets::monthKey(2007, 3)));
    // Removing the same amount a second time reports false.
    QVERIFY(!budgets().remove({food, eatingOut}, Budgets::monthKey(2007, 3)));
    // 10,000,000 cents is the every-month 100,000 again.
    QCOMPARE(budgets().month(2007, 3).budgetCents, qint64{10000000});
    QVERIFY(budgets().remove({food, eatingOut}, Budgets::everyMonth()));
    // With the every-month amount gone too, February has no budget lines, since fuel has only
    // December.
    QVERIFY(budgets().month(2007, 2).empty());

    // Each listed category carries its every-month amount and its own months; fuel has December's
    // alone.
    const std::vector<Budgets::Category> categories = budgets().categories();
    const auto fuelRow = std::find_if(categories.begin(), categories.end(), [](const auto& c) {
        return c.category == BudgetCategory{transport, fuel};
    });
    QVERIFY(fuelRow != categories.end());
    QVERIFY(!fuelRow->everyMonthCents);
    QCOMPARE(fuelRow->ownMonths.size(), size_t{1});
    QCOMPARE(fuelRow->ownMonths.front().first, QStringLiteral("2007-12"));
    // The income category has no budget to set.
    for (const Budgets::Category& c : categories)
        QVERIFY(c.category.group != QStringLiteral("수입"));
    // The list starts with food's major line, then its minors, with groceries second.
    QCOMPARE(categories.front().category, (BudgetCategory{food, {}}));
    QCOMPARE(categories.at(1).category, (BudgetCategory{food, groceries}));
}

void TestBudgets::whatCountsAsSpending_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("counts");
    // Names are indexed by entry type; only the three expense types are expected to count.
    const char* names[] = {"cash income",  "cash expense", "bank income",
                           "bank expense", "cash deposit", "cash withdrawal",
                           "own transfer", "card expense", "card cash advance"};
    for (int type = 0; type < EntryTypes::Count; ++type)
        QTest::newRow(names[type])
            << type
            << (type == EntryTypes::CashExpense || type == EntryTypes::BankExpense ||
                type == EntryTypes::CardExpense);
}

// Each entry type as posting writes it, put under a budgeted category afterwards: only the
// expense kinds count, whatever category an excluded entry carries.
void TestBudgets::whatCountsAsSpending()
{
    QFETCH(int, type);
    QFETCH(bool, counts);
    // Accounts and a card are added so that every entry type can be posted.
    addCashAccountsAndCard(*m_app, PostingAccountB);
    setBudget(food, {}, QStringLiteral("100,000"));
    const EntryOutcome outcome =
        EntryPosting(m_app->dm()).post(postableEntry(type, QStringLiteral("12,345"), 1));
    QVERIFY2(outcome.done, qPrintable(outcome.refusal.message));
    // Every row is moved into the budgeted category afterwards, so only the entry type decides
    // whether it counts.
    m_app->exec(QStringLiteral("Update Main_Table Set Group_Main = '식비', Item_Main = '외식'"));
    // 12,345 is 1,234,500 cents, and the posted entry is expected to fall in the month checked.
    QCOMPARE(budgets().month(2007, 2).spentCents, counts ? qint64{1234500} : qint64{0});
}

void TestBudgets::cardExpenseCountsOnItsEntryDate()
{
    addCashAccountsAndCard(*m_app, PostingAccountB);
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    const EntryOutcome outcome =
        EntryPosting(m_app->dm())
            .post(postableEntry(EntryTypes::CardExpense, QStringLiteral("90,000"), 3));
    QVERIFY(outcome.done);
    // Three instalments, all spent in February, none in the months they are paid.
    QCOMPARE(budgets().month(2007, 2).spentCents, qint64{9000000});
    QCOMPARE(budgets().month(2007, 3).spentCents, qint64{0});
    // 90,000 of 100,000 is 90%, enough to be near.
    QCOMPARE(budgets().month(2007, 2).lines.front().near(), true);
}

void TestBudgets::figuresEqualARecount()
{
    addHouseholdYear(m_app->dm().cnData, 2007, 7);
    const std::vector<Budgets::Category> categories = budgets().categories();
    int n = 0;
    for (const Budgets::Category& c : categories) // every other category, majors and minors
        if (++n % 2 == 0)
            setBudget(c.category.group, c.category.item, QString::number(n * 10000));
    Query q(m_app->dm().cnData);
    // The recount sums Won in cents over kind 1 rows matching the date pattern, comparing names
    // case-sensitively; an empty item sums the whole major.
    auto recount = [&](const BudgetCategory& c, const QString& pattern) {
        q.setSql(QStringLiteral("Select ifnull(Sum(cast(round(Won * 100) as integer)), 0) As v "
                                "From Main_Table Where Kind = 1 And Date_M like :p "
                                "And Group_Main = :g Collate Binary "
                                "And (:i = '' Or Item_Main = :i Collate Binary)"));
        q.setText(QStringLiteral("p"), pattern);
        q.setText(QStringLiteral("g"), c.group);
        q.setText(QStringLiteral("i"), c.item);
        q.open();
        return q.integer(QStringLiteral("v"));
    };
    qint64 monthsSpent = 0;
    qint64 monthsBudget = 0;
    for (int month = 1; month <= 12; ++month) {
        const BudgetFigures figures = budgets().month(2007, month);
        // Every month must have budget lines, or the comparison would prove nothing.
        QVERIFY(!figures.empty());
        monthsSpent += figures.spentCents;
        monthsBudget += figures.budgetCents;
        for (const BudgetLine& line : figures.lines)
            QCOMPARE(line.spentCents,
                     recount(line.category, Budgets::monthKey(2007, month) + u'%'));
    }
    const BudgetFigures year = budgets().year(2007);
    for (const BudgetLine& line : year.lines) {
        QCOMPARE(line.spentCents, recount(line.category, QStringLiteral("2007%")));
        // No month has its own amount, so a year's budget is twelve times the every-month amount.
        QCOMPARE(line.budgetCents, budgets().amount(line.category, {}).value() * 12);
    }
    // The year's totals must equal the twelve months added up.
    QCOMPARE(year.spentCents, monthsSpent);
    QCOMPARE(year.budgetCents, monthsBudget);
    QVERIFY(year.spentCents > 0);
}

void TestBudgets::budgetsFollowRenamesAndGoWithTheirCategory()
{
    setBudget(food, {}, QStringLiteral("300,000"));
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    // This month's own 120,000 replaces the every-month 100,000 for eating out.
    setBudget(food, eatingOut, QStringLiteral("120,000"), Budgets::monthKey(2007, 2));
    setBudget(food, QStringLiteral("간식"), QStringLiteral("20,000"));
    spend(*m_app, QStringLiteral("2007-02-03"), food, eatingOut, 70000);
    const QString itemId = value(*m_app,
                                 QStringLiteral("Select Id As v From Item_Table Where "
                                                "Item_Name = :p"),
                                 eatingOut);
    const QString groupId = value(
        *m_app, QStringLiteral("Select Id As v From Group_Table Where Group_Name = :p"), food);
    CategoryStore store(m_app->dm());
    // A falsy result from these calls is taken as success; the budgets must then show under the
    // new names.
    QVERIFY(!store.renameMinor(itemId, QStringLiteral("외식비")));
    QVERIFY(!store.renameMajor(groupId, QStringLiteral("먹거리")));
    // The total stays 300,000, since both minors' budgets are inside food's.
    QCOMPARE(lines(budgets().month(2007, 2)),
             (QStringList{QStringLiteral("먹거리/ 300000 70000"),
                          QStringLiteral("먹거리/외식비 120000 70000 (in major)"),
                          QStringLiteral("먹거리/간식 20000 0 (in major)"),
                          QStringLiteral("total 300000 70000")}));

    // A deleted minor takes its budget with it; a budget whose category is gone (written by
    // hand here) shows nowhere.
    const QString snackId =
        value(*m_app, QStringLiteral("Select Id As v From Item_Table Where Item_Name = :p"),
              QStringLiteral("간식"));
    QVERIFY(!store.deleteMinor(snackId));
    // The deleted minor's budget row is gone from Budget_Table, not merely hidden.
    QCOMPARE(value(*m_app,
                   QStringLiteral("Select Count(*) As v From Budget_Table Where "
                                  "Item_Main = :p"),
                   QStringLiteral("간식")),
             QStringLiteral("0"));
    // A budget written straight into the table for a category that does not exist.
    m_app->exec(QStringLiteral("Insert Into Budget_Table (Group_Main, Item_Main, Ym, Cents) "
                               "Values ('없는분류', '', '', 100)"));
    // Only food and eating out remain as lines; the orphan budget adds none.
    QCOMPARE(budgets().month(2007, 2).lines.size(), size_t{2});
    for (const Budgets::Category& c : budgets().categories())
        QVERIFY(c.category.group != QStringLiteral("없는분류"));
}

void TestBudgets::namesCompareExactly()
{
    // Pet is added with a Food minor. The other two entries below differ from it only in letter
    // case.
    const QString groupId = addGroup(*m_app, QStringLiteral("Pet"), 50);
    addItem(*m_app, groupId, QStringLiteral("Food"), 1);
    setBudget(QStringLiteral("Pet"), QStringLiteral("Food"), QStringLiteral("10,000"));
    spend(*m_app, QStringLiteral("2007-02-03"), QStringLiteral("Pet"), QStringLiteral("Food"), 100);
    spend(*m_app, QStringLiteral("2007-02-03"), QStringLiteral("pet"), QStringLiteral("Food"), 20);
    spend(*m_app, QStringLiteral("2007-02-03"), QStringLiteral("Pet"), QStringLiteral("FOOD"), 3);
    // Only the exact-case entry of 100 counts: 10,000 cents.
    QCOMPARE(budgets().month(2007, 2).spentCents, qint64{10000});
    // No amount is found under the lower-case major name.
    QVERIFY(!budgets().amount({QStringLiteral("pet"), QStringLiteral("Food")}, {}));
}

void TestBudgets::olderLedgerGetsBudgetsOnce()
{
    TdmData& dm = m_app->dm();
    // The budget table and its four triggers are dropped and the schema version set back to 3, so
    // the file looks like an older ledger.
    m_app->exec(
        QStringLiteral("Drop Trigger Group_Budgets_Rename; Drop Trigger Group_Budgets_Delete; "
                       "Drop Trigger Item_Budgets_Rename; Drop Trigger Item_Budgets_Delete; "
                       "Drop Table Budget_Table; pragma user_version = 3"));
    spend(*m_app, QStringLiteral("2007-02-03"), food, eatingOut, 70000);
    dm.closeAll();
    // Reopening must bring the file up to the current version, with no budgets yet.
    dm.openAll(m_app->path());
    QCOMPARE(Schema::version(dm.cnData), Schema::LedgerVersion);
    QVERIFY(budgets().month(2007, 2).empty());
    setBudget(food, eatingOut, QStringLiteral("100,000"));
    // Opened again, the file is current: the budget stays, and the triggers came with the table.
    dm.closeAll();
    dm.openAll(m_app->path());
    // The 70,000 entry added before the upgrade counts against the new budget: 7,000,000 cents.
    QCOMPARE(budgets().month(2007, 2).spentCents, qint64{7000000});
    const QString itemId = value(
        *m_app, QStringLiteral("Select Id As v From Item_Table Where Item_Name = :p"), eatingOut);
    // The budget following the rename shows that the rename trigger was recreated with the table.
    QVERIFY(!CategoryStore(dm).renameMinor(itemId, QStringLiteral("외식비")));
    QVERIFY(budgets().amount({food, QStringLiteral("외식비")}, {}));
}

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestBudgets)
#include "tst_budgets.moc"
