#pragma once

class Connection;

// The budgets of the expense categories, kept in Budget_Table: one row per category (a major
// alone, Item_Main empty, or a minor under its major) and period (Ym empty for every month, or
// "YYYY-MM" for a month of its own) with its amount in whole cents. Names are kept exactly as
// the categories spell them; renaming a category carries its budgets over and deleting one
// takes them away, so a budget follows its category as entries do.
namespace BudgetTable {

// Creates the table and the triggers on the category tables. Part of the schema upgrade; runs
// inside its transaction.
void install(Connection& ledger);

} // namespace BudgetTable
