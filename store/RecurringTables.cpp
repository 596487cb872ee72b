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

} // namespace

namespace RecurringTables {

void install(Connection& ledger)
{
    ledger.execute(QString::fromUtf16(recurringTable));
}

} // namespace RecurringTables
