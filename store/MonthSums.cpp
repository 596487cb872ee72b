/*
 * Builds the SQL that keeps Month_Table in step with Main_Table and reads it back. Small helpers
 * turn a row prefix ("new.", "old." or none) into the month key, the amount in cents and the
 * income-or-spending test. addEntry and takeEntry join these into trigger bodies. install creates
 * the table and the triggers, then fills the table with one grouping pass. kept and recount read
 * the stored rows and a fresh grouping of Main_Table as the same pipe-joined lines, so a check can
 * compare the two lists one line at a time.
 */
#include "store/MonthSums.h"

#include "store/Database.h"
#include "store/Schema.h"

using MonthSums::IncomeKind;
using MonthSums::SpendingKind;

namespace {

// The key and the share of one entry, for the row named by prefix ("new." or "old.").
QString month(const QString& row)
{
    // The first seven characters of the date are the year and month, so "2007-02-15" groups under
    // "2007-02".
    return QStringLiteral("substr(%1Date_M, 1, 7)").arg(row);
}

QString cents(const QString& row)
{
    return Schema::centsOf(row);
}

QString counted(const QString& row)
{
    // Entries of any other kind fail this test, so addEntry selects no row for them and
    // takeEntry's where clause matches nothing.
    return QStringLiteral("%1Kind in (%2, %3)").arg(row).arg(IncomeKind).arg(SpendingKind);
}

QString addEntry(const QString& row)
{
    // The select yields one row only when the entry counts, and the upsert on the unique key adds
    // it to any existing row: 1500 cents over 2 entries plus an entry of 12.34 becomes 2734 cents
    // over 3.
    return QStringLiteral("insert into Month_Table (Ym, Kind, Group_Main, Item_Main, Cents, "
                          "Entries) select %1, %2Kind, %2Group_Main, %2Item_Main, %3, 1 where %4 "
                          "on conflict (Ym, Kind, Group_Main, Item_Main) do update set "
                          "Cents = Cents + excluded.Cents, Entries = Entries + 1;")
        .arg(month(row), row, cents(row), counted(row));
}

QString takeEntry(const QString& row)
{
    // The same key and kind test must hold in both statements below, so the delete removes only
    // the row that was just decremented.
    const QString key = QStringLiteral("Ym = %1 and Kind = %2Kind and Group_Main = "
                                       "%2Group_Main and Item_Main = %2Item_Main and %3")
                            .arg(month(row), row, counted(row));
    // The delete runs after the subtraction, so a row whose count reaches zero is removed rather
    // than kept with zero entries.
    return QStringLiteral("update Month_Table set Cents = Cents - %1, Entries = Entries - 1 "
                          "where %2; delete from Month_Table where %2 and Entries <= 0;")
        .arg(cents(row), key);
}

QStringList rows(Query& q)
{
    // The query is left closed, so the caller's next setSql starts from a clean state.
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.text(QStringLiteral("Line"));
    q.close();
    return rows;
}

// Joins the six columns with "|" into one Line column, so kept and recount yield rows of the same
// shape.
const QString kLine = QStringLiteral(
    "Ym || '|' || Kind || '|' || Group_Main || '|' || Item_Main || '|' || Cents || '|' || "
    "Entries As Line");

} // namespace

namespace MonthSums {

QStringList kept(Query& q)
{
    // Closing first drops any result the shared query still holds from earlier use.
    q.close();
    q.setSql(QStringLiteral("Select %1 From Month_Table Order By Ym, Kind, Group_Main, Item_Main")
                 .arg(kLine));
    return rows(q);
}

QStringList recount(Query& q)
{
    q.close();
    // Main_Table names compare without case, so grouping them as binary keeps "Food" and "food"
    // apart, as Month_Table's unique key does.
    q.setSql(QStringLiteral("Select %1 From (Select %2 As Ym, Kind, Group_Main Collate Binary As "
                            "Group_Main, Item_Main Collate Binary As Item_Main, Sum(%3) As Cents, "
                            "Count(*) As Entries From Main_Table Where %4 Group By 1, 2, 3, 4) "
                            "Order By Ym, Kind, Group_Main, Item_Main")
                 .arg(kLine, month({}), cents({}), counted({})));
    return rows(q);
}

void install(Connection& ledger)
{
    const QString newRow = QStringLiteral("new.");
    const QString oldRow = QStringLiteral("old.");
    ledger.execute(QStringLiteral(
        "create table Month_Table (Ym text not null, Kind integer not null, "
        "Group_Main text not null, Item_Main text not null, Cents integer not null default 0, "
        "Entries integer not null default 0, unique (Ym, Kind, Group_Main, Item_Main))"));
    ledger.execute(
        QStringLiteral("create trigger Main_Months_Insert after insert on Main_Table begin %1 end")
            .arg(addEntry(newRow)));
    // A deleted entry takes away exactly what its insert added, using the old row's values.
    ledger.execute(
        QStringLiteral("create trigger Main_Months_Delete after delete on Main_Table begin %1 end")
            .arg(takeEntry(oldRow)));
    // Settlement marks, accounts and remarks change other columns and leave the sums alone.
    ledger.execute(QStringLiteral("create trigger Main_Months_Update after update of Date_M, Kind, "
                                  "Group_Main, Item_Main, Won on Main_Table begin %1 %2 end")
                       .arg(takeEntry(oldRow), addEntry(newRow)));
    // This uses the same grouping as recount, so a freshly installed table equals a recount. Only
    // Main_Table carries triggers, so this insert is counted once.
    ledger.execute(
        QStringLiteral(
            "insert into Month_Table (Ym, Kind, Group_Main, Item_Main, Cents, Entries) "
            "select %1, Kind, Group_Main, Item_Main, Sum(%2), Count(*) From Main_Table Where %3 "
            "Group By 1, 2, Group_Main Collate Binary, Item_Main Collate Binary")
            .arg(month({}), cents({}), counted({})));
}

} // namespace MonthSums
