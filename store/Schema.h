#pragma once

#include <QString>

class Connection;

// The tables, columns and indexes of the two data files, their schema version
// (PRAGMA user_version), and the starter contents of a new ledger. Fresh data files are made
// with these (store/FreshDataFiles.h) by the data-file tool and by start-up in a new user data
// folder.
namespace Schema {

// Version 1: the ledger keeps its entry count and cash sums in Total_Table (LedgerTotals).
// Version 2: it keeps income and expense sums per month and category in Month_Table (MonthSums).
// Version 3: deleted entries are kept in Trash_Table (ledger/EntryTrash) with their deletion time.
// Version 4: the expense categories' budgets are kept in Budget_Table (BudgetTable).
// Version 5: recurring entries and what of them was entered, in Recurring_Table (RecurringTables).
constexpr int LedgerVersion = 5;
constexpr int MemoVersion = 1;

// New files at the current version; used by the data-file tool and tests.
void createLedger(
    Connection& ledger); // tables, indexes, "수입" group, starter categories, Hyun row
void createMemo(Connection& memo);

// The one place where a file written by an earlier build is brought up to date, all steps in
// one transaction: the data module's connections run these on every read-write open (see
// Connection::Upgrade). A current file is left untouched; a file of a newer build is refused.
void upgradeLedger(Connection& ledger);
void upgradeMemo(Connection& memo);

int version(Connection& file);

// SQL for an entry's amount in whole cents (0 for none), of the row named by prefix ("new.",
// "old." or none): every kept sum and every summary adds amounts this one way.
inline QString centsOf(const QString& row = {})
{
    return QStringLiteral("ifnull(cast(round(%1Won * 100) as integer), 0)").arg(row);
}

} // namespace Schema
