#include "store/BudgetTable.h"

#include "store/Database.h"

namespace {

// The major of a minor's row (prefix "new." or "old."), by its exact name.
QString majorOf(const char* row)
{
    return QStringLiteral("(select Group_Name from Group_Table where Id = cast(%1Uniq as integer))")
        .arg(QLatin1StringView(row));
}

} // namespace

namespace BudgetTable {

void install(Connection& ledger)
{
    ledger.execute(
        QStringLiteral("create table if not exists Budget_Table (Group_Main text not null, "
                       "Item_Main text not null default '', Ym text not null default '', "
                       "Cents integer not null default 0, unique (Group_Main, Item_Main, Ym))"));
    // A rename onto a name that still has budgets of its own (left by an earlier build) keeps
    // the renamed category's.
    ledger.execute(QStringLiteral(
        "create trigger if not exists Group_Budgets_Rename after update of Group_Name on "
        "Group_Table begin update or replace Budget_Table set Group_Main = new.Group_Name "
        "where Group_Main = old.Group_Name collate binary; end"));
    ledger.execute(QStringLiteral(
        "create trigger if not exists Group_Budgets_Delete after delete on Group_Table begin "
        "delete from Budget_Table where Group_Main = old.Group_Name collate binary; end"));
    ledger.execute(
        QStringLiteral(
            "create trigger if not exists Item_Budgets_Rename after update of Item_Name on "
            "Item_Table begin update or replace Budget_Table set Item_Main = new.Item_Name "
            "where Item_Main = old.Item_Name collate binary and Group_Main = %1 collate binary; "
            "end")
            .arg(majorOf("new.")));
    ledger.execute(
        QStringLiteral("create trigger if not exists Item_Budgets_Delete after delete on "
                       "Item_Table begin delete from Budget_Table where Item_Main = old.Item_Name "
                       "collate binary and Group_Main = %1 collate binary; end")
            .arg(majorOf("old.")));
}

} // namespace BudgetTable
