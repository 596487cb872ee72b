/*
 * Builds the SQL that keeps per-entry cash totals in Total_Table: cashShare yields one entry's
 * cents share as a case expression, and createTrigger wraps an update of row 1 into a Main_Table
 * trigger. install creates the table and three triggers, then seeds the row from a recount. read
 * and recount differ only in their Select; both go through readRow, which needs exactly the
 * columns Entries, CashInCents and CashOutCents.
 */
#include "store/LedgerTotals.h"

#include "store/Database.h"
#include "store/Schema.h"

namespace {

// One entry's share of the cash totals, for the row named by prefix ("new.", "old." or none):
// its amount in whole cents when it is a "현금수입" entry of the given kind, else nothing.
QString cashShare(const QString& row, int kind)
{
    // With row "new." and kind 0 this reads "(case when new.Gubun = 0 and new.Kind = 0 then <cents
    // of new.> else 0 end)", so every other entry adds 0.
    return QStringLiteral("(case when %1Gubun = 0 and %1Kind = %2 then %3 else 0 end)")
        .arg(row)
        .arg(kind)
        .arg(Schema::centsOf(row));
}

QString createTrigger(const QString& event, const QString& change)
{
    // event carries both the trigger name and its timing clause, for example "Main_Totals_Insert
    // after insert".
    return QStringLiteral("create trigger %1 on Main_Table begin "
                          "update Total_Table set %2 where Id = 1; end")
        .arg(event, change);
}

LedgerTotals readRow(Query& q)
{
    q.open();
    // A missing row 1 is an error here, where Query itself would read it as zeros.
    if (q.eof())
        throw StoreError(QStringLiteral("Total_Table has no row"));
    LedgerTotals totals;
    totals.entries = q.integer(QStringLiteral("Entries"));
    totals.cashInCents = q.integer(QStringLiteral("CashInCents"));
    totals.cashOutCents = q.integer(QStringLiteral("CashOutCents"));
    q.close();
    return totals;
}

} // namespace

double LedgerTotals::cash() const
{
    // For example, 12350 cents in and 200 out give 121.5.
    return double(cashInCents - cashOutCents) / 100.0;
}

LedgerTotals LedgerTotals::read(Query& q)
{
    q.close();
    q.setSql(
        QStringLiteral("Select Entries, CashInCents, CashOutCents From Total_Table Where Id = 1"));
    return readRow(q);
}

LedgerTotals LedgerTotals::recount(Query& q)
{
    q.close();
    // ifnull turns the NULL that sum gives over an empty Main_Table into 0.
    q.setSql(QStringLiteral("Select count(*) as Entries, ifnull(sum(%1), 0) as CashInCents, "
                            "ifnull(sum(%2), 0) as CashOutCents From Main_Table")
                 .arg(cashShare({}, 0), cashShare({}, 1)));
    return readRow(q);
}

void LedgerTotals::install(Connection& ledger)
{
    const QString newRow = QStringLiteral("new.");
    const QString oldRow = QStringLiteral("old.");
    ledger.execute(QStringLiteral(
        "create table Total_Table (Id integer primary key check (Id = 1), "
        "Entries integer not null default 0, CashInCents integer not null default 0, "
        "CashOutCents integer not null default 0)"));
    ledger.execute(
        createTrigger(QStringLiteral("Main_Totals_Insert after insert"),
                      QStringLiteral("Entries = Entries + 1, CashInCents = CashInCents + %1, "
                                     "CashOutCents = CashOutCents + %2")
                          .arg(cashShare(newRow, 0), cashShare(newRow, 1))));
    ledger.execute(
        createTrigger(QStringLiteral("Main_Totals_Delete after delete"),
                      QStringLiteral("Entries = Entries - 1, CashInCents = CashInCents - %1, "
                                     "CashOutCents = CashOutCents - %2")
                          .arg(cashShare(oldRow, 0), cashShare(oldRow, 1))));
    // Renames and settlement marks change other columns and leave the totals alone.
    ledger.execute(createTrigger(
        QStringLiteral("Main_Totals_Update after update of Kind, Gubun, Won"),
        QStringLiteral("CashInCents = CashInCents + %1 - %2, CashOutCents = CashOutCents + %3 - %4")
            .arg(cashShare(newRow, 0), cashShare(oldRow, 0), cashShare(newRow, 1),
                 cashShare(oldRow, 1))));

    Query q(ledger);
    // Counted after the triggers exist, inside the same transaction, so no entry is missed between
    // the count and the insert.
    const LedgerTotals now = recount(q);
    q.setSql(QStringLiteral("Insert Into Total_Table (Id, Entries, CashInCents, CashOutCents) "
                            "Values (1, :entries, :cashIn, :cashOut)"));
    q.setInt(QStringLiteral("entries"), now.entries);
    q.setInt(QStringLiteral("cashIn"), now.cashInCents);
    q.setInt(QStringLiteral("cashOut"), now.cashOutCents);
    q.exec();
}
