/*
 * Keeps budget amounts in Budget_Table, one row per major, minor (empty for a whole major) and
 * period (empty for every month, otherwise "YYYY-MM"), and measures them against the spending sums
 * in Month_Table. set, remove and amount each work on one row through the same category-and-period
 * condition. categories lists every expense category with its stored amounts. month and year both
 * go through figures, which adds up the period's budgets and the spending per category, and
 * tableRows turns those figures into rows. Every method reuses the one shared query m_dm.qrMain
 * and closes it before giving it new SQL, and the category list read from Group_Table and
 * Item_Table fixes the order of every result.
 */
#include "analysis/Budgets.h"

#include "store/IncomeGroup.h"
#include "store/Money.h"
#include "store/MonthSums.h"
#include "store/Presentation.h"
#include "store/TdmData.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

using Key = std::pair<QString, QString>; // major, minor ("" for a whole major)

// The largest amount a money field can hold, so that cents never overflow.
constexpr double kLargest = 999999999999.99;

// RoundToCent runs before scaling, and llround is used rather than a cast, so a product that lands
// a hair below a whole number of cents still becomes that whole number instead of one cent less.
qint64 toCents(double amount)
{
    return std::llround(RoundToCent(amount) * 100.0);
}

// Binds the three parameters shared by kWhereCategory and the insert in set, so a row is addressed
// by major, minor and period together.
void bindCategory(Query& q, const BudgetCategory& category, const QString& period)
{
    q.setText(QStringLiteral("tGroup"), category.group);
    q.setText(QStringLiteral("tItem"), category.item);
    q.setText(QStringLiteral("tYm"), period);
}

const QString kWhereCategory =
    QStringLiteral("Where Group_Main = :tGroup And Item_Main = :tItem And Ym = :tYm");

// The expense categories in list order: each major (by Seq) and then its minors (by Seq).
std::vector<BudgetCategory> expenseCategories(Query& q)
{
    q.close();
    q.setSql(QStringLiteral("Select Id, Group_Name From Group_Table "));
    // Collate Binary compares the income group's name byte for byte, so only a major named exactly
    // IncomeGroup is left out.
    q.addLine(QStringLiteral("Where Group_Name <> :tIncome Collate Binary Order By Seq, Id"));
    q.setText(QStringLiteral("tIncome"), IncomeGroup);
    q.open();
    std::vector<std::pair<QString, QString>> majors; // id, name
    for (q.first(); !q.eof(); q.next())
        majors.emplace_back(q.text(QStringLiteral("Id")), q.text(QStringLiteral("Group_Name")));
    q.close();
    q.setSql(QStringLiteral("Select Uniq, Item_Name From Item_Table Order By Seq, Id"));
    q.open();
    // A multimap keeps entries with equal keys in insertion order, so each major's minors stay in
    // the query's Seq, Id order; a minor belongs to the major whose Id equals its Uniq.
    std::multimap<QString, QString> minors; // major id -> name, in order within each id
    for (q.first(); !q.eof(); q.next())
        minors.emplace(q.text(QStringLiteral("Uniq")), q.text(QStringLiteral("Item_Name")));
    q.close();

    // Each major comes first with an empty item, standing for its budget as a whole, followed by
    // its minors; a minor whose Uniq matches no listed major, such as one under the income group,
    // never appears.
    std::vector<BudgetCategory> list;
    for (const auto& [id, name] : majors) {
        list.push_back({name, {}});
        const auto [first, last] = minors.equal_range(id);
        for (auto it = first; it != last; ++it)
            list.push_back({name, it->second});
    }
    return list;
}

} // namespace

const QString Budgets::TotalLabel = QStringLiteral("예 산 합 계");
const QString Budgets::WholeMajor = QStringLiteral("(전체)");
const QString Budgets::OverMark = QStringLiteral("초과");
const QString Budgets::NearMark = QStringLiteral("90% 이상");

std::optional<qint64> BudgetLine::percent() const
{
    if (budgetCents <= 0)
        return std::nullopt;
    // Integer division rounds a non-negative share down: 2,999 cents spent of a 1,000-cent budget
    // gives 299.
    return spentCents * 100 / budgetCents;
}

QString BudgetMoney(qint64 cents)
{
    // Converts the cents back to a money amount before formatting, so 123456 cents is passed on as
    // 1234.56.
    return FormatMoney(RoundTotal(static_cast<double>(cents) / 100.0));
}

// Pads to a four-digit year and a two-digit month, so (2007, 2) gives "2007-02"; with fixed
// widths, text order equals month order, which the Between conditions in figures rely on.
QString Budgets::monthKey(int year, int month)
{
    return QStringLiteral("%1-%2")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'));
}

// Checks run in a fixed order and the first failure is returned: no amount, text that does not
// parse or parses to infinity or NaN, a negative amount, then one above kLargest; 0 passes, so a
// budget of nothing is allowed.
Refusal Budgets::checkAmount(const QString& amountText)
{
    if (IsNoAmountText(amountText))
        return {QStringLiteral("금액을 입력해 주십시오")};
    bool ok = false;
    const double amount = ParseAmountOr(amountText, &ok);
    if (!ok || !std::isfinite(amount))
        return {QStringLiteral("금액을 숫자로 입력해 주십시오")};
    if (amount < 0)
        return {QStringLiteral("예산은 0 이상의 금액으로 입력해 주십시오")};
    if (amount > kLargest)
        return {QStringLiteral("예산 금액이 너무 큽니다")};
    return {};
}

Refusal Budgets::set(const BudgetCategory& category, const QString& period,
                     const QString& amountText)
{
    // Only the major is required; an empty item stores a budget for the whole major.
    if (category.group.isEmpty())
        return {QStringLiteral("대분류를 선택해 주십시오")};
    if (Refusal refusal = checkAmount(amountText))
        return refusal;
    // The upsert keyed on major, minor and period replaces an existing amount instead of adding a
    // second row, so each category and period holds at most one amount.
    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrMain;
    q.close();
    q.setSql(QStringLiteral("Insert Into Budget_Table (Group_Main, Item_Main, Ym, Cents) "));
    q.addLine(QStringLiteral("Values (:tGroup, :tItem, :tYm, :tCents) "));
    q.addLine(QStringLiteral("On Conflict (Group_Main, Item_Main, Ym) Do Update Set "
                             "Cents = excluded.Cents"));
    bindCategory(q, category, period);
    // The text has already passed checkAmount, so ParseAmount here sees a finite amount between 0
    // and kLargest.
    q.setInt(QStringLiteral("tCents"), toCents(ParseAmount(amountText)));
    q.exec();
    transaction.commit();
    return {};
}

bool Budgets::remove(const BudgetCategory& category, const QString& period)
{
    Transaction transaction(m_dm.cnData);
    Query& q = m_dm.qrMain;
    q.close();
    q.setSql(QStringLiteral("Delete From Budget_Table ") + kWhereCategory);
    bindCategory(q, category, period);
    q.exec();
    // changes() counts the rows the delete removed; zero means no amount was stored for that
    // category and period.
    const bool removed = q.changes() > 0;
    transaction.commit();
    return removed;
}

std::optional<qint64> Budgets::amount(const BudgetCategory& category, const QString& period)
{
    Query& q = m_dm.qrMain;
    q.close();
    q.setSql(QStringLiteral("Select Cents From Budget_Table ") + kWhereCategory);
    bindCategory(q, category, period);
    q.open();
    std::optional<qint64> found;
    // The upsert in set leaves at most one row per category and period, so the first row is the
    // amount; no row gives nullopt rather than 0.
    if (q.recordCount() > 0)
        found = q.integer(QStringLiteral("Cents"));
    q.close();
    return found;
}

std::vector<Budgets::Category> Budgets::categories()
{
    Query& q = m_dm.qrMain;
    std::vector<Category> list;
    // Maps each category's major and minor names to its index in list, so stored rows can be
    // attached in one pass.
    std::map<Key, size_t> at;
    for (BudgetCategory& c : expenseCategories(q)) {
        at.emplace(Key{c.group, c.item}, list.size());
        list.push_back({std::move(c), std::nullopt, {}});
    }
    q.close();
    q.setSql(QStringLiteral("Select Group_Main, Item_Main, Ym, Cents From Budget_Table "));
    // Ordering by Ym keeps ownMonths in month order, since "YYYY-MM" texts sort chronologically.
    q.addLine(QStringLiteral("Order By Ym"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const auto found =
            at.find({q.text(QStringLiteral("Group_Main")), q.text(QStringLiteral("Item_Main"))});
        if (found == at.end())
            continue; // its category is gone
        Category& c = list[found->second];
        const QString period = q.text(QStringLiteral("Ym"));
        const qint64 cents = q.integer(QStringLiteral("Cents"));
        // A row with an empty period is the every-month amount; any other is a month that replaces
        // it for that month.
        if (period.isEmpty())
            c.everyMonthCents = cents;
        else
            c.ownMonths.emplace_back(period, cents);
    }
    q.close();
    return list;
}

BudgetFigures Budgets::month(int year, int month)
{
    // A single month: from and to are the same key, so the every-month amount counts once unless
    // that month has its own.
    const QString key = monthKey(year, month);
    return figures(key, key, 1);
}

BudgetFigures Budgets::year(int year)
{
    // January to December; each of the twelve months without its own amount takes the every-month
    // amount.
    return figures(monthKey(year, 1), monthKey(year, 12), 12);
}

// The budgets of the months from..to (count of them: months) against the month sums' spending.
BudgetFigures Budgets::figures(const QString& from, const QString& to, int months)
{
    Query& q = m_dm.qrMain;
    // Per category: the every-month amount if there is one, plus the sum and count of the
    // own-month amounts inside the period.
    struct Amounts {
        std::optional<qint64> everyMonth;
        qint64 ownSum = 0;
        int ownCount = 0;
    };
    std::map<Key, Amounts> amounts;
    q.close();
    q.setSql(QStringLiteral("Select Group_Main, Item_Main, Ym, Cents From Budget_Table "));
    // Reads the every-month rows and only those own-month rows that fall inside the period.
    q.addLine(QStringLiteral("Where Ym = '' Or Ym Between :tFrom And :tTo"));
    q.setText(QStringLiteral("tFrom"), from);
    q.setText(QStringLiteral("tTo"), to);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        Amounts& a =
            amounts[{q.text(QStringLiteral("Group_Main")), q.text(QStringLiteral("Item_Main"))}];
        const qint64 cents = q.integer(QStringLiteral("Cents"));
        if (q.text(QStringLiteral("Ym")).isEmpty()) {
            a.everyMonth = cents;
        } else {
            a.ownSum += cents;
            ++a.ownCount;
        }
    }
    q.close();

    // The panel asks on every ledger refresh: without budgets, nothing more is read.
    BudgetFigures result;
    if (amounts.empty())
        return result;
    const std::vector<BudgetCategory> order = expenseCategories(q);

    // Spending is summed per minor and, across all of a major's minors, per major, so a
    // whole-major budget is measured against everything spent under it, including minors that have
    // no budget.
    std::map<Key, qint64> spentByMinor;
    std::map<QString, qint64> spentByMajor;
    q.setSql(QStringLiteral("Select Group_Main, Item_Main, Sum(Cents) As Cents From Month_Table "));
    // Only Month_Table rows of MonthSums::SpendingKind count as spending.
    q.addLine(QStringLiteral("Where Ym Between :tFrom And :tTo And Kind = :tKind "));
    q.addLine(QStringLiteral("Group By Group_Main, Item_Main"));
    q.setText(QStringLiteral("tFrom"), from);
    q.setText(QStringLiteral("tTo"), to);
    q.setInt(QStringLiteral("tKind"), MonthSums::SpendingKind);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString group = q.text(QStringLiteral("Group_Main"));
        const qint64 cents = q.integer(QStringLiteral("Cents"));
        spentByMinor[{group, q.text(QStringLiteral("Item_Main"))}] += cents;
        spentByMajor[group] += cents;
    }
    q.close();

    // Walking the category order rather than the amounts map puts the lines in list order and
    // skips budgets of categories that are no longer listed.
    for (const BudgetCategory& category : order) {
        const auto found = amounts.find({category.group, category.item});
        if (found == amounts.end())
            continue;
        const Amounts& a = found->second;
        BudgetLine line;
        line.category = category;
        // Months with an amount of their own replace the every-month amount: in a year with an
        // every-month budget of 100,000 cents and two own months at 50,000 each, the budget is
        // 100,000 × 10 + 100,000 = 1,100,000; with no every-month amount, only the own months
        // count.
        line.budgetCents = a.everyMonth.value_or(0) * (months - a.ownCount) + a.ownSum;
        if (category.item.isEmpty()) {
            const auto spent = spentByMajor.find(category.group);
            line.spentCents = spent == spentByMajor.end() ? 0 : spent->second;
        } else {
            const auto spent = spentByMinor.find({category.group, category.item});
            line.spentCents = spent == spentByMinor.end() ? 0 : spent->second;
            // A minor under a major that has its own whole-major budget still gets a line, but it
            // is left out of the totals so its spending is not counted twice.
            line.counted = !amounts.contains({category.group, QString()});
        }
        if (line.counted) {
            result.budgetCents += line.budgetCents;
            result.spentCents += line.spentCents;
        }
        result.lines.push_back(std::move(line));
    }
    return result;
}

std::vector<TextRow> Budgets::tableRows(const BudgetFigures& figures)
{
    using Tag = TextTableModel::RowTag;
    std::vector<TextRow> rows;
    // Without lines there is no table at all, not even the totals row.
    if (figures.empty())
        return rows;
    auto cells = [](const BudgetLine& line, const QString& group, const QString& item) {
        const std::optional<qint64> percent = line.percent();
        // Over is checked before near, and near() already excludes an overspent line, so a line
        // gets at most one mark.
        const QString mark = line.over() ? OverMark : line.near() ? NearMark : QString();
        return QStringList{group,
                           item,
                           BudgetMoney(line.budgetCents),
                           BudgetMoney(line.spentCents),
                           BudgetMoney(line.remainingCents()),
                           percent ? QStringLiteral("%1%").arg(*percent) : QString(),
                           mark};
    };
    for (const BudgetLine& line : figures.lines) {
        const Tag tag = line.over() ? Tag::OverBudget : line.near() ? Tag::NearBudget : Tag::Plain;
        rows.push_back({cells(line, line.category.group,
                              line.category.item.isEmpty() ? WholeMajor : line.category.item),
                        tag});
    }
    // The totals row is a fresh line built from the counted sums, so its remaining amount,
    // percentage and mark follow the same rules as each category's.
    BudgetLine total;
    total.budgetCents = figures.budgetCents;
    total.spentCents = figures.spentCents;
    rows.push_back({cells(total, TotalLabel, {}), Tag::ExpenseTotal});
    return rows;
}
