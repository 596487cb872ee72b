#include "store/RecurringTables.h"

#include "store/Database.h"

namespace {

// Names are kept exactly as picked (binary comparison): they are keys into the accounts, cards
// and categories. Rule 0 is monthly, 1 weekly, 2 yearly; Day 0 is the month's last day. Dates
// are YYYY-MM-DD, an empty Last_Date has no end and an empty Done_Through has nothing done yet.
const char16_t recurringTable[] = uR"(
create table if not exists Recurring_Table (
    Id integer primary key autoincrement,
    Gubun integer not null default 0,
    Group_Main text not null default '',
    Item_Main text not null default '',
    Tong text not null default '',
    Tong_To text not null default '',
    Card text not null default '',
    Hal integer not null default 1,
    Won real not null default 0,
    Content text not null default '',
    Rule integer not null default 0,
    Every_Months integer not null default 1,
    Day integer not null default 1,
    Weekday integer not null default 1,
    Month integer not null default 1,
    First_Date text not null default '',
    Last_Date text not null default '',
    Ask integer not null default 0,
    Done_Through text not null default ''
);
)";

// Recurring entries name their account, card and categories as the ledger's entries do, so a
// rename carries the new name into them as it does into Main_Table: without it a renamed
// account would hold its bills back as if it were gone. A deleted one is left named, so the
// entry is shown with the reason.
const char16_t renameTriggers[] = uR"(
create trigger if not exists Tong_Recurring_Rename after update of Tong on Tong_Table
when old.Tong <> new.Tong collate binary begin
    update Recurring_Table set Tong = new.Tong where Tong = old.Tong collate binary;
    update Recurring_Table set Tong_To = new.Tong where Tong_To = old.Tong collate binary;
end;
create trigger if not exists Card_Recurring_Rename after update of Card on Card_Table
when old.Card <> new.Card collate binary begin
    update Recurring_Table set Card = new.Card where Card = old.Card collate binary;
end;
create trigger if not exists Group_Recurring_Rename after update of Group_Name on Group_Table
when old.Group_Name <> new.Group_Name collate binary begin
    update Recurring_Table set Group_Main = new.Group_Name
    where Group_Main = old.Group_Name collate binary;
end;
create trigger if not exists Item_Recurring_Rename after update of Item_Name on Item_Table
when old.Item_Name <> new.Item_Name collate binary begin
    update Recurring_Table set Item_Main = new.Item_Name
    where Item_Main = old.Item_Name collate binary and Group_Main =
        (select Group_Name from Group_Table where Id = cast(new.Uniq as integer)) collate binary;
end;
)";

} // namespace

namespace RecurringTables {

void install(Connection& ledger)
{
    ledger.execute(QString::fromUtf16(recurringTable));
    ledger.execute(QString::fromUtf16(renameTriggers));
}

} // namespace RecurringTables
