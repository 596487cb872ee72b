#pragma once

#include <QStringList>

class Connection;
class Query;

// The income and expense entries summed per month and category, kept in Month_Table by triggers
// on Main_Table as Total_Table is: the year summary then reads at most twelve rows per category
// instead of grouping the year's entries. Sums are whole cents of each entry's amount, the
// categories' names are kept exactly as stored (letter case counts), and a row goes when its
// last entry does.
namespace MonthSums {

// What an entry's Kind makes it: income, spending, or neither (cash deposits and withdrawals,
// transfers between own accounts and card cash advances, kind 2), which no sum counts. A card
// expense is spending on its entry date, whenever the card is settled.
inline constexpr int IncomeKind = 0;
inline constexpr int SpendingKind = 1;

// The kept rows and the same rows counted afresh from Main_Table, each as
// "month|kind|major|minor|cents|entries" in one order, for the checks that compare them.
QStringList kept(Query& q);
QStringList recount(Query& q);

// Creates Month_Table and its triggers and fills it with a recount. Part of the schema
// upgrade; runs inside its transaction.
void install(Connection& ledger);

} // namespace MonthSums
