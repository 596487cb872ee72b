#pragma once

#include <QtGlobal>

class Connection;
class Query;

// The totals over every entry of Main_Table that the status bar and the cash row show, kept in
// the one row of Total_Table by triggers on Main_Table. The triggers run inside the statement
// that changes an entry, so every change (the program's, a reset, another tool's) updates them
// in the same transaction, and reading them costs the same at any size of the ledger.
// Amounts are kept as whole cents, so adding and taking away never drifts from a recount.
struct LedgerTotals {
    qint64 entries = 0;
    qint64 cashInCents = 0;  // "현금수입" entries of the income kind
    qint64 cashOutCents = 0; // "현금수입" entries of the expense kind (posting never makes one)

    // Cash income less the cash entries of the expense kind, in money units.
    double cash() const;
    bool operator==(const LedgerTotals&) const = default;

    // The kept row, read on the given query object.
    static LedgerTotals read(Query& q);
    // The same totals counted afresh from every row of Main_Table.
    static LedgerTotals recount(Query& q);

    // Creates Total_Table and its triggers and fills the row with a recount. Part of the
    // schema upgrade; runs inside its transaction.
    static void install(Connection& ledger);
};
