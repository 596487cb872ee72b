// The entry count and cash sums kept in Total_Table agree with a full recount after every kind
// of change, and files of earlier builds get them once, when they are opened.
#include "ledger/EntryPosting.h"
#include "ledger/MonthLedger.h"
#include "store/Database.h"
#include "store/LedgerTotals.h"
#include "store/MonthSums.h"
#include "store/Schema.h"
#include "store/TdmData.h"
#include "support/Fixtures.h"
#include "support/TestAppFolder.h"

#include <functional>
#include <QCryptographicHash>
#include <QFile>
#include <QtTest>

// QTest calls this overload when a QCOMPARE of two LedgerTotals fails, so the log shows the entry
// count and both cash sums in cents instead of an opaque value.
char* toString(const LedgerTotals& t)
{
    return QTest::toString(QStringLiteral("%1 entries, cash in %2, out %3 cents")
                               .arg(t.entries)
                               .arg(t.cashInCents)
                               .arg(t.cashOutCents));
}

namespace {

using Change = std::function<void(TestAppFolder&)>;

// Reads the totals the ledger keeps in Total_Table through the main query. recounted below derives
// the same figures again from the entries, and most checks here pass only when the two agree.
LedgerTotals kept(TestAppFolder& app)
{
    return LedgerTotals::read(app.dm().qrMain);
}

LedgerTotals recounted(TestAppFolder& app)
{
    return LedgerTotals::recount(app.dm().qrMain);
}

// Fills every account and card field whatever the type, so one builder serves all entry types.
// Only group, item and picked kind switch: the two income types get the income names and every
// other type gets the expense names. The date defaults to one day in 2007-02.
EntryInput input(int type, const QString& amount,
                 const QString& date = QStringLiteral("2007-02-19"))
{
    EntryInput in;
    in.date = date;
    in.type = type;
    in.amount = amount;
    if (type == EntryTypes::CashIncome || type == EntryTypes::BankIncome) {
        in.group = QStringLiteral("수입");
        in.item = QStringLiteral("급여");
        in.pickedKind = QStringLiteral("수입");
    } else {
        in.group = QStringLiteral("식비");
        in.item = QStringLiteral("외식");
        in.pickedKind = QStringLiteral("지출");
    }
    in.account = QStringLiteral("신한");
    in.fromAccount = QStringLiteral("국민 은행");
    in.toAccount = QStringLiteral("신한");
    in.card = QStringLiteral("삼성카드");
    return in;
}

// A refused posting stops the whole run with its message, because it would leave the totals
// unchanged and let later comparisons pass for the wrong reason. The new id is what the edit and
// delete rows need.
qint64 post(TestAppFolder& app, int type, const QString& amount)
{
    const EntryOutcome outcome = EntryPosting(app.dm()).post(input(type, amount));
    if (!outcome.done)
        qFatal("posting refused: %s", qPrintable(outcome.refusal.message));
    return outcome.newId;
}

// A few entries of every kind the cash sums tell apart.
void addMixedEntries(TestAppFolder& app)
{
    addCashAccountsAndCard(app, QStringLiteral("신한"));
    post(app, EntryTypes::CashIncome, QStringLiteral("12,000.10"));
    post(app, EntryTypes::CashIncome, QStringLiteral("0.20"));
    post(app, EntryTypes::CashExpense, QStringLiteral("3,000"));
    post(app, EntryTypes::BankIncome, QStringLiteral("70,000"));
    post(app, EntryTypes::CardExpense, QStringLiteral("4,500"));
    // The raw insert does not go through EntryPosting. With the five postings above it, the folder
    // holds six entries, which cashRowAndCountComeFromTotals checks.
    app.exec(QStringLiteral("insert into Main_Table (Date_M, Kind, Gubun, Won) "
                            "values ('2007-03-01', 1, 0, 250.5)")); // type 0 of the expense kind
}

// Writes a ledger as a build before the kept totals wrote it: no Total_Table, no triggers,
// user_version 0, with entries in it.
void makeEarlierLedger(const QString& path)
{
    // The drops remove the kept-totals tables and the triggers named for them, and user_version 0
    // marks the file as older than Schema::LedgerVersion. That version is what an open looks at
    // before deciding to upgrade.
    Connection file(QStringLiteral("earlier"));
    file.open(path);
    file.execute(QStringLiteral(
        "drop trigger Main_Totals_Insert; drop trigger Main_Totals_Delete; "
        "drop trigger Main_Totals_Update; drop table Total_Table; "
        "drop trigger Main_Months_Insert; drop trigger Main_Months_Delete; "
        "drop trigger Main_Months_Update; drop table Month_Table; drop table Trash_Table; "
        "drop trigger Group_Budgets_Rename; drop trigger Group_Budgets_Delete; "
        "drop trigger Item_Budgets_Rename; drop trigger Item_Budgets_Delete; "
        "drop table Budget_Table; pragma user_version = 0"));
    // Worked figures for the upgrade check: the Kind 0, Gubun 0 rows give 1,500,000 + 0.01, which
    // is 150,000,001 cents in. The Kind 1, Gubun 0 row gives 9,999 cents out. The Kind 1, Gubun 1
    // row of 8,000 counts only as an entry, so there are 4 entries.
    file.execute(QStringLiteral(
        "insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won) values "
        "('2006-05-01', 0, '수입', '급여', 0, 1500000), ('2006-05-02', 1, '식비', '외식', 1, "
        "8000), "
        "('2006-05-03', 1, '식비', '외식', 0, 99.99), ('2006-05-04', 0, '수입', '급여', 0, 0.01)"));
    file.close();
}

// An unreadable file hashes to an empty array, so two checks of a missing file would compare
// equal.
QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Matches any schema object with that name, not only tables. A result of exactly one row means it
// exists.
bool hasTable(Connection& file, const QString& name)
{
    Query q(file);
    q.setSql(QStringLiteral("select count(*) as n from sqlite_master where name = :name"));
    q.setText(QStringLiteral("name"), name);
    q.open();
    return q.integer(QStringLiteral("n")) == 1;
}

} // namespace

class TestLedgerTotals : public QObject {
    Q_OBJECT

private slots:
    void newFileIsCurrentWithEmptyTotals();
    void keptEqualsRecountAfterChange_data();
    void keptEqualsRecountAfterChange();
    void rolledBackChangeLeavesTotals();
    void cashRowAndCountComeFromTotals();
    void earlierFileIsUpgradedOnOpen();
    void fileCopiedInIsUpgradedOnReopen();
    void readOnlyOpenDoesNotUpgrade();
    void failedUpgradeLeavesFileAsItWas();
    void newerFileIsRefused();
    void compactedCopyKeepsTotals();
};

// A fresh folder gets both files at their current schema versions, and its kept totals equal a
// default LedgerTotals with every figure zero.
void TestLedgerTotals::newFileIsCurrentWithEmptyTotals()
{
    TestAppFolder app;
    QVERIFY(app.isValid());
    QCOMPARE(Schema::version(app.dm().cnData), Schema::LedgerVersion);
    QCOMPARE(Schema::version(app.dm().cnMemo), Schema::MemoVersion);
    QCOMPARE(kept(app), LedgerTotals{});
}

// Each row is a change applied to the mixed entries. The raw SQL rows change Main_Table without
// EntryPosting, so the totals must be kept by the file itself, the Main_Totals and Main_Months
// triggers, and not by the posting code.
void TestLedgerTotals::keptEqualsRecountAfterChange_data()
{
    QTest::addColumn<Change>("change");
    // The inner lambda captures type and amount by value because it runs later, from the test
    // function, after this data function has returned.
    const auto postType = [](int type, const char* amount) {
        return Change([=](TestAppFolder& app) { post(app, type, QString::fromLatin1(amount)); });
    };
    QTest::newRow("cash income") << postType(EntryTypes::CashIncome, "5,000.55");
    QTest::newRow("cash expense") << postType(EntryTypes::CashExpense, "5,000");
    QTest::newRow("card cash advance") << postType(EntryTypes::CashAdvance, "50,000");
    QTest::newRow("edit cash income into card expense") << Change([](TestAppFolder& app) {
        const qint64 id = post(app, EntryTypes::CashIncome, QStringLiteral("7,000"));
        const EntryOutcome outcome = EntryPosting(app.dm()).edit(
            QString::number(id), input(EntryTypes::CardExpense, QStringLiteral("7,100")));
        QVERIFY(outcome.done);
    });
    QTest::newRow("edit amount") << Change([](TestAppFolder& app) {
        const qint64 id = post(app, EntryTypes::CashIncome, QStringLiteral("7,000"));
        QVERIFY(
            EntryPosting(app.dm())
                .edit(QString::number(id), input(EntryTypes::CashIncome, QStringLiteral("1.99")))
                .done);
    });
    QTest::newRow("delete") << Change([](TestAppFolder& app) {
        const qint64 id = post(app, EntryTypes::CashIncome, QStringLiteral("7,000"));
        QVERIFY(EntryPosting(app.dm()).remove(QString::number(id)).done);
    });
    QTest::newRow("reset") << Change(
        [](TestAppFolder& app) { app.exec(QStringLiteral("Delete from Main_Table ")); });
    QTest::newRow("rename leaves sums") << Change([](TestAppFolder& app) {
        app.exec(
            QStringLiteral("Update Main_Table Set Group_Main = '용돈' Where Group_Main = '수입'"));
    });
    // In order: income and expense swap for Gubun 0 rows; Gubun 2 rows become Gubun 0; then every
    // amount is tripled plus 0.07. Each row therefore moves between the kept sums and gets a new
    // amount.
    QTest::newRow("kind, type and amount changed in place") << Change([](TestAppFolder& app) {
        app.exec(QStringLiteral("Update Main_Table Set Kind = 1 - Kind Where Gubun = 0"));
        app.exec(QStringLiteral("Update Main_Table Set Gubun = 0 Where Gubun = 2"));
        app.exec(QStringLiteral("Update Main_Table Set Won = Won * 3 + 0.07"));
    });
    // The amount arrives as text with a thousands separator. Whatever it converts to, the kept and
    // recounted figures must treat it the same way.
    QTest::newRow("amount stored as text") << Change([](TestAppFolder& app) {
        app.exec(QStringLiteral("insert into Main_Table (Date_M, Kind, Gubun, Won) "
                                "values ('2007-03-02', 0, 0, '12,345')"));
    });
    // The second update moves rows into a month that had no entries, so the month sums of both the
    // old and the new month must change.
    QTest::newRow("names differing in letter case, moved to another month")
        << Change([](TestAppFolder& app) {
               app.exec(QStringLiteral(
                   "insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, Gubun, Won) "
                   "values ('2007-02-20', 1, 'Food', 'x', 1, 10), ('2007-02-21', 1, 'food', "
                   "'x', 1, 20), ('2007-02-22', 1, 'FOOD', 'X', 1, 30.05)"));
               app.exec(QStringLiteral(
                   "Update Main_Table Set Date_M = '2008-01-01' Where Group_Main = 'food'"));
           });
    // REPLACE removes each existing row with the same Id and inserts a new one instead of updating
    // it. The kept totals must drop the old amounts as well as add the new ones.
    QTest::newRow("insert or replace") << Change([](TestAppFolder& app) {
        app.exec(QStringLiteral("insert or replace into Main_Table (Id, Date_M, Kind, Gubun, Won) "
                                "select Id, Date_M, 0, 0, 1 from Main_Table"));
    });
}

// Both checks before the change matter. cashOutCents above zero means a change that wipes the sums
// cannot match by accident, and the month sums must start non-empty for the same reason.
void TestLedgerTotals::keptEqualsRecountAfterChange()
{
    QFETCH(Change, change);
    TestAppFolder app;
    addMixedEntries(app);
    QCOMPARE(kept(app), recounted(app));
    QVERIFY(kept(app).cashOutCents > 0);
    QVERIFY(!MonthSums::kept(app.dm().qrMain).isEmpty());
    change(app);
    QCOMPARE(kept(app), recounted(app));
    // The month sums of the year summary are kept by the same changes.
    QCOMPARE(MonthSums::kept(app.dm().qrMain), MonthSums::recount(app.dm().qrMain));
}

// The block ends without a commit call on the transaction. The checks after it expect the posting,
// the delete and their effect on Total_Table to be undone together.
void TestLedgerTotals::rolledBackChangeLeavesTotals()
{
    TestAppFolder app;
    addMixedEntries(app);
    const LedgerTotals before = kept(app);
    {
        Transaction transaction(app.dm().cnData);
        post(app, EntryTypes::CashIncome, QStringLiteral("1,000"));
        app.exec(QStringLiteral("Delete from Main_Table Where Gubun = 1"));
        QVERIFY(kept(app) != before);
    }
    QCOMPARE(kept(app), before);
    QCOMPARE(recounted(app), before);
}

// Six entries means the five postings plus the inserted row of the expense kind.
void TestLedgerTotals::cashRowAndCountComeFromTotals()
{
    TestAppFolder app;
    addMixedEntries(app);
    const MonthLedger::Overall overall = MonthLedger(app.dm()).overall();
    QCOMPARE(overall.entries, 6);
    // 12,000.10 + 0.20 of cash income less 250.50 of a cash entry of the expense kind.
    QCOMPARE(overall.cash, 11749.8);
}

// Nothing is opened until openAll, so the earlier ledger is in place before the first open
// upgrades it.
void TestLedgerTotals::earlierFileIsUpgradedOnOpen()
{
    TestAppFolder app(false);
    const QString ledger = TdmData::ledgerFile(app.path());
    makeEarlierLedger(ledger);
    app.dm().openAll(app.path());
    QCOMPARE(Schema::version(app.dm().cnData), Schema::LedgerVersion);
    const LedgerTotals totals = kept(app);
    QCOMPARE(totals, recounted(app));
    QCOMPARE(MonthSums::kept(app.dm().qrMain), MonthSums::recount(app.dm().qrMain));
    QCOMPARE(totals.entries, 4);
    QCOMPARE(totals.cashInCents, 150000001);
    QCOMPARE(totals.cashOutCents, 9999);
    // Upgraded once: opening again changes nothing.
    const QByteArray upgraded = (app.dm().closeAll(), fileHash(ledger));
    app.dm().openAll(app.path());
    app.dm().closeAll();
    QCOMPARE(fileHash(ledger), upgraded);
}

void TestLedgerTotals::fileCopiedInIsUpgradedOnReopen()
{
    TestAppFolder app;
    addMixedEntries(app);
    TestAppFolder other(false);
    const QString earlier = TdmData::ledgerFile(other.path());
    makeEarlierLedger(earlier);

    // What a restore or a download does: replace the closed file, then reopen.
    app.dm().closeAll();
    const QString ledger = TdmData::ledgerFile(app.path());
    QVERIFY(QFile::remove(ledger));
    QVERIFY(QFile::copy(earlier, ledger));
    app.dm().reopenAll();
    QCOMPARE(kept(app).entries, 4);
    QCOMPARE(kept(app), recounted(app));

    // A current file copied in brings its own totals.
    TestAppFolder current;
    post(current, EntryTypes::CashIncome, QStringLiteral("300"));
    current.dm().closeAll();
    app.dm().closeAll();
    QVERIFY(QFile::remove(ledger));
    QVERIFY(QFile::copy(TdmData::ledgerFile(current.path()), ledger));
    app.dm().reopenAll();
    QCOMPARE(kept(app).entries, 1);
    QCOMPARE(kept(app), recounted(app));
}

void TestLedgerTotals::readOnlyOpenDoesNotUpgrade()
{
    TestAppFolder app(false);
    const QString ledger = TdmData::ledgerFile(app.path());
    makeEarlierLedger(ledger);
    const QByteArray before = fileHash(ledger);
    {
        // The upgrade function is supplied, yet a read-only open must leave version 0 and no
        // Total_Table. A write must throw StoreError, and the file hash must not change.
        Connection check(QStringLiteral("check"), Schema::upgradeLedger);
        check.openReadOnly(ledger);
        QCOMPARE(Schema::version(check), 0);
        QVERIFY(!hasTable(check, QStringLiteral("Total_Table")));
        QVERIFY_THROWS_EXCEPTION(StoreError,
                                 check.execute(QStringLiteral("delete from Main_Table")));
        check.reopen(); // stays read-only
        QVERIFY(!hasTable(check, QStringLiteral("Total_Table")));
    }
    QCOMPARE(fileHash(ledger), before);
}

void TestLedgerTotals::failedUpgradeLeavesFileAsItWas()
{
    TestAppFolder app(false);
    const QString ledger = TdmData::ledgerFile(app.path());
    makeEarlierLedger(ledger);
    {
        Connection file(QStringLiteral("break"));
        file.open(ledger);
        // Renaming Main_Table makes the upgrade of this earlier file fail. The failed open must
        // leave the connection closed and the file bytes unchanged.
        file.execute(QStringLiteral("alter table Main_Table rename to Old_Table"));
    }
    const QByteArray before = fileHash(ledger);
    QVERIFY_THROWS_EXCEPTION(StoreError, app.dm().cnData.open(ledger));
    QVERIFY(!app.dm().cnData.isOpen());
    QCOMPARE(fileHash(ledger), before);
    // Every later use tries again and meets the same failure.
    QVERIFY_THROWS_EXCEPTION(StoreError, app.dm().cnData.handle());
}

void TestLedgerTotals::newerFileIsRefused()
{
    TestAppFolder app(false);
    const QString ledger = TdmData::ledgerFile(app.path());
    {
        Connection file(QStringLiteral("newer"));
        file.open(ledger);
        // The version is one above the newest this build knows. The open must throw, its message
        // must hold the phrase checked below, and the file must stay as it was.
        file.execute(QStringLiteral("pragma user_version = %1").arg(Schema::LedgerVersion + 1));
    }
    const QByteArray before = fileHash(ledger);
    try {
        app.dm().cnData.open(ledger);
        QFAIL("a file of a newer build was opened");
    } catch (const StoreError& error) {
        QVERIFY2(error.message().contains(QStringLiteral("새로운 버전")),
                 qPrintable(error.message()));
    }
    QCOMPARE(fileHash(ledger), before);
}

void TestLedgerTotals::compactedCopyKeepsTotals()
{
    TestAppFolder app;
    addMixedEntries(app);
    const LedgerTotals before = kept(app);
    const QString copy = app.file(QStringLiteral("Data/compact.db"));
    // VACUUM INTO writes a separate compacted file. The copy must carry the schema version, the
    // totals and the triggers: a later posting in the original leaves it alone, and a delete in
    // the copy keeps its totals equal to a recount.
    app.dm().cnData.execute(QStringLiteral("vacuum into '%1'").arg(copy));
    TdmData other;
    other.cnData.open(copy);
    QCOMPARE(Schema::version(other.cnData), Schema::LedgerVersion);
    QCOMPARE(LedgerTotals::read(other.qrMain), before);
    post(app, EntryTypes::CashIncome, QStringLiteral("1"));
    other.qrMain.setSql(QStringLiteral("Delete from Main_Table Where Gubun = 0"));
    other.qrMain.exec();
    QCOMPARE(LedgerTotals::read(other.qrMain), LedgerTotals::recount(other.qrMain));
    other.cnData.close();
}

QTEST_GUILESS_MAIN(TestLedgerTotals)
#include "tst_ledgertotals.moc"
