#include "store/Schema.h"

#include "store/BudgetTable.h"
#include "store/Database.h"
#include "store/LedgerTotals.h"
#include "store/MonthSums.h"
#include "store/RecurringTables.h"

#include <utility>
#include <vector>

namespace {

// Text columns compare without regard to Latin letter case (= and like), as the ledger's
// queries expect; amounts are REAL so SUM and ordering stay numeric.
const char16_t ledgerTables[] = uR"(
create table Main_Table (
    Id integer primary key autoincrement,
    Date_M text collate nocase not null default '',
    Kind integer not null default 0,
    Group_Main text collate nocase not null default '',
    Item_Main text collate nocase not null default '',
    Gubun integer not null default 0,
    Won real not null default 0,
    Tong text collate nocase not null default '',
    Card text collate nocase not null default '',
    Hal text collate nocase not null default '',
    Settle text collate nocase not null default '',
    Content text collate nocase not null default ''
);
create table Group_Table (
    Id integer primary key autoincrement,
    Group_Name text collate nocase not null default '',
    Seq integer not null default 0
);
create table Item_Table (
    Id integer primary key autoincrement,
    Uniq text not null default '',
    Item_Name text collate nocase not null default '',
    Seq integer not null default 0
);
create table Tong_Table (
    Id integer primary key autoincrement,
    Tong text collate nocase not null default '',
    Tong_Num text collate nocase not null default '',
    Won real not null default 0,
    Bigo text collate nocase not null default ''
);
create table Card_Table (
    Id integer primary key autoincrement,
    Card text collate nocase not null default '',
    CardNum text collate nocase not null default '',
    CardT text collate nocase not null default '',
    Chung9 text collate nocase not null default '',
    CardD text collate nocase not null default '',
    Won real not null default 0,
    Bigo text collate nocase not null default ''
);
create table CardK_Table (
    Id integer primary key autoincrement,
    Uniq text not null default '',
    Card text collate nocase not null default '',
    Date_K text collate nocase not null default '',
    Won real not null default 0
);
create table Hyun_Table (
    Id integer primary key autoincrement,
    Hyun real not null default 0
);
create table Pass_Table (
    Pass text collate nocase not null default ''
);
create index Main_Date_M on Main_Table (Date_M);
create index Main_Group_Main on Main_Table (Group_Main);
create index Main_Item_Main on Main_Table (Item_Main);
create index Main_Tong on Main_Table (Tong);
create index Main_Card on Main_Table (Card);
create index Main_Gubun_Kind_Won on Main_Table (Gubun, Kind, Won);
create index CardK_Uniq on CardK_Table (Uniq);
create index Item_Uniq on Item_Table (Uniq);
)";

// Every Main_Table column (the entry's own Id as Entry_Id) and when the entry was deleted. A
// month of deletions needs no index.
const char16_t trashTable[] = uR"(
create table if not exists Trash_Table (
    Id integer primary key autoincrement,
    Entry_Id integer not null default 0,
    Date_M text collate nocase not null default '',
    Kind integer not null default 0,
    Group_Main text collate nocase not null default '',
    Item_Main text collate nocase not null default '',
    Gubun integer not null default 0,
    Won real not null default 0,
    Tong text collate nocase not null default '',
    Card text collate nocase not null default '',
    Hal text collate nocase not null default '',
    Settle text collate nocase not null default '',
    Content text collate nocase not null default '',
    Deleted_At text not null default ''
);
)";

// The memo file's whole shape, written only by createMemo, since version 1 added nothing to it.
const char16_t memoTables[] = uR"(
create table Memo_Table (
    Id integer primary key autoincrement,
    ilja text collate nocase not null default '',
    title text collate nocase not null default '',
    content text collate nocase not null default ''
);
create index Memo_ilja on Memo_Table (ilja);
)";

// The starter categories of a new ledger: "수입" first (the one income category), then the
// everyday expense categories of a household. Minor names are unique over all categories.
const std::vector<std::pair<QString, QStringList>>& starterCategories()
{
    // Built once on first use. Vector order sets each group's Seq and keeps the income group
    // first.
    static const std::vector<std::pair<QString, QStringList>> categories = {
        {QStringLiteral("수입"),
         {QStringLiteral("급여"), QStringLiteral("상여금"), QStringLiteral("이자수입"),
          QStringLiteral("기타수입")}},
        {QStringLiteral("식비"),
         {QStringLiteral("주식"), QStringLiteral("부식"), QStringLiteral("외식"),
          QStringLiteral("간식")}},
        {QStringLiteral("주거/통신"),
         {QStringLiteral("관리비"), QStringLiteral("전기요금"), QStringLiteral("가스요금"),
          QStringLiteral("수도요금"), QStringLiteral("통신비")}},
        {QStringLiteral("교통"),
         {QStringLiteral("대중교통"), QStringLiteral("주유비"), QStringLiteral("택시"),
          QStringLiteral("주차비")}},
        {QStringLiteral("생활용품"),
         {QStringLiteral("생필품"), QStringLiteral("가전제품"), QStringLiteral("가구")}},
        {QStringLiteral("의료/건강"),
         {QStringLiteral("병원비"), QStringLiteral("약값"), QStringLiteral("운동")}},
        {QStringLiteral("교육"),
         {QStringLiteral("학원비"), QStringLiteral("교재비"), QStringLiteral("등록금")}},
        {QStringLiteral("문화/여가"),
         {QStringLiteral("도서"), QStringLiteral("영화/공연"), QStringLiteral("여행"),
          QStringLiteral("취미")}},
        {QStringLiteral("의류/미용"),
         {QStringLiteral("의류"), QStringLiteral("신발"), QStringLiteral("미용")}},
        {QStringLiteral("경조사"),
         {QStringLiteral("축의금"), QStringLiteral("부의금"), QStringLiteral("선물")}},
        {QStringLiteral("기타지출"),
         {QStringLiteral("용돈"), QStringLiteral("보험료"), QStringLiteral("세금"),
          QStringLiteral("잡비")}},
    };
    return categories;
}

// Each group's new Id, written as text, becomes the Uniq of its items. This is how Item_Table rows
// point at their group, and the recurring rename trigger casts Uniq back to an integer to find it.
// Seq counts from 1 over the groups and again from 1 within each group's items.
void seedLedger(Connection& ledger)
{
    Query group(ledger);
    Query item(ledger);
    int groupSeq = 0;
    for (const auto& [major, minors] : starterCategories()) {
        group.setSql(
            QStringLiteral("insert into Group_Table (Group_Name, Seq) values (:name, :seq)"));
        group.setText(QStringLiteral("name"), major);
        group.setInt(QStringLiteral("seq"), ++groupSeq);
        group.exec();
        // Read right after the group insert and before any item insert, so it is the group's Id.
        const QString uniq = QString::number(group.lastInsertId());
        int itemSeq = 0;
        for (const QString& minor : minors) {
            item.setSql(QStringLiteral(
                "insert into Item_Table (Uniq, Item_Name, Seq) values (:uniq, :name, :seq)"));
            item.setText(QStringLiteral("uniq"), uniq);
            item.setText(QStringLiteral("name"), minor);
            item.setInt(QStringLiteral("seq"), ++itemSeq);
            item.exec();
        }
    }
    // The single cash row starts at zero.
    ledger.execute(QStringLiteral("insert into Hyun_Table (Hyun) values (0)"));
}

// The steps from each earlier version of the ledger to the next, in order.
void upgradeLedgerFrom(Connection& ledger, int version)
{
    // The steps must keep this order and their guards. Some create tables without "if not exists",
    // so running one twice would fail. A file found at version 2 runs only steps 3 to 5, and a new
    // ledger passes 0 and runs all of them.
    if (version < 1)
        LedgerTotals::install(ledger);
    if (version < 2)
        MonthSums::install(ledger);
    if (version < 3)
        ledger.execute(QString::fromUtf16(trashTable));
    if (version < 4)
        BudgetTable::install(ledger);
    if (version < 5)
        RecurringTables::install(ledger);
}

void setVersion(Connection& file, int version)
{
    file.execute(QStringLiteral("pragma user_version = %1").arg(version));
}

// Runs the steps from the file's version to the current one in one transaction; a file that is
// current costs one read of its header.
void upgrade(Connection& file, int current, void (*steps)(Connection&, int))
{
    // This check runs outside a transaction. The version is read again inside, so the steps start
    // from the version seen under the transaction.
    if (Schema::version(file) == current)
        return;
    Transaction transaction(file);
    const int found = Schema::version(file);
    // Throws before commit, so a file from a newer build gets no steps and no new version.
    if (found > current)
        throw StoreError(QStringLiteral("이 자료파일은 더 새로운 버전의 프로그램에서 만들어져 "
                                        "열 수 없습니다 (자료파일 버전 %1, 지원 버전 %2)")
                             .arg(found)
                             .arg(current));
    if (found == current)
        return;
    // The memo file has no steps, so only its version is stamped.
    if (steps)
        steps(file, found);
    // The version is stamped in the same transaction as the steps and committed only with them.
    setVersion(file, current);
    transaction.commit();
}

} // namespace

namespace Schema {

// A file that has never been stamped reports 0.
int version(Connection& file)
{
    Query q(file);
    q.setSql(QStringLiteral("pragma user_version"));
    q.open();
    return int(q.integer(QStringLiteral("user_version")));
}

void createLedger(Connection& ledger)
{
    Transaction transaction(ledger);
    // The tables as the first build wrote them, then every step since.
    ledger.execute(QString::fromUtf16(ledgerTables));
    seedLedger(ledger);
    upgradeLedgerFrom(ledger, 0);
    // Stamped last, after all steps, so the file's version matches what it holds.
    setVersion(ledger, LedgerVersion);
    transaction.commit();
}

void createMemo(Connection& memo)
{
    Transaction transaction(memo);
    memo.execute(QString::fromUtf16(memoTables));
    setVersion(memo, MemoVersion);
    transaction.commit();
}

void upgradeLedger(Connection& ledger)
{
    // A current ledger returns after one version read, without starting a transaction.
    upgrade(ledger, LedgerVersion, upgradeLedgerFrom);
}

void upgradeMemo(Connection& memo)
{
    // Version 1 only marks the memo file's shape as it has always been.
    upgrade(memo, MemoVersion, nullptr);
}

} // namespace Schema
