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

// The kept rows and the same rows counted afresh from Main_Table, each as
// "month|kind|major|minor|cents|entries" in one order, for the checks that compare them.
QStringList kept(Query& q);
QStringList recount(Query& q);

// Creates Month_Table and its triggers and fills it with a recount. Part of the schema
// upgrade; runs inside its transaction.
void install(Connection& ledger);

} // namespace MonthSums
