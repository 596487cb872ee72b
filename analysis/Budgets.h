#pragma once

#include "store/Refusal.h"
#include "store/TextTableModel.h"

#include <optional>
#include <QString>
#include <vector>

class TdmData;

// A budget's category: a major alone (item empty: everything under it) or a minor under its
// major. Names are keys and compare exactly.
struct BudgetCategory {
    QString group;
    QString item;
    bool operator==(const BudgetCategory&) const = default;
    // The name a short list shows: the minor's, or the major's for a budget of a whole major.
    QString shortName() const { return item.isEmpty() ? group : item; }
};

// One category's budget against what was spent in it over a period.
struct BudgetLine {
    BudgetCategory category;
    qint64 budgetCents = 0;
    qint64 spentCents = 0;
    // Part of the totals; a minor whose major has a budget of its own is counted in the major's.
    bool counted = true;

    qint64 remainingCents() const { return budgetCents - spentCents; }
    bool over() const { return spentCents > budgetCents; }
    // Spent 90% of the budget or more, without going past it.
    bool near() const { return budgetCents > 0 && !over() && spentCents * 10 >= budgetCents * 9; }
    // Share of the budget spent in whole percent (rounded down); none for a budget of 0.
    std::optional<qint64> percent() const;
};

struct BudgetFigures {
    std::vector<BudgetLine> lines; // in the categories' list order
    qint64 budgetCents = 0;        // of the counted lines
    qint64 spentCents = 0;
    qint64 remainingCents() const { return budgetCents - spentCents; }
    bool empty() const { return lines.empty(); }
};

// The budgets of the expense categories: one amount for every month, and amounts of particular
// months that replace it for that month. Spending is what the month sums keep as spending (see
// MonthSums): expense entries on their entry date, card expenses included; transfers, deposits,
// withdrawals and cash advances never count. A budget of a category that no longer exists is
// left out of every list and figure.
class Budgets {
public:
    explicit Budgets(TdmData& dm) : m_dm(dm) {}

    // The period of an amount: every month (empty) or one month ("YYYY-MM").
    static QString everyMonth() { return {}; }
    static QString monthKey(int year, int month);

    // The first thing wrong with an amount as a money field shows it ("" when it may be kept).
    static Refusal checkAmount(const QString& amountText);
    // Stores the category's amount for the period, replacing the one it had.
    Refusal set(const BudgetCategory& category, const QString& period, const QString& amountText);
    // Takes the category's amount for the period away; false when there was none.
    bool remove(const BudgetCategory& category, const QString& period);
    std::optional<qint64> amount(const BudgetCategory& category, const QString& period);

    // The expense categories in list order (each major, then its minors) with their budgets.
    struct Category {
        BudgetCategory category;
        std::optional<qint64> everyMonthCents;
        std::vector<std::pair<QString, qint64>> ownMonths; // "YYYY-MM" and cents, by month
    };
    std::vector<Category> categories();

    BudgetFigures month(int year, int month);
    BudgetFigures year(int year);

    // The rows of the summaries' budget list: major, minor ("(전체)" for a whole major), budget,
    // spent, remaining, percentage, mark ("초과", "90% 이상" or none), then the totals row.
    static const QString TotalLabel; // "예 산 합 계"
    static const QString WholeMajor; // "(전체)"
    static const QString OverMark;   // "초과"
    static const QString NearMark;   // "90% 이상"
    static std::vector<TextRow> tableRows(const BudgetFigures& figures);

private:
    BudgetFigures figures(const QString& from, const QString& to, int months);

    TdmData& m_dm;
};

// An amount of whole cents in the money format.
QString BudgetMoney(qint64 cents);
