/*
 * Tests the maintenance steps on the two data files in Data. CompactDataFiles works through a .$$$
 * work file beside each database, ledger first and memo second. ResetData empties the entry tables
 * and Memo_Table but leaves category and setting tables as they were. Each test makes its own
 * TestAppFolder, fills it through fixture helpers, and checks file sizes, row counts, the folder
 * listing and that both connections are open afterwards. The failure tests plant a leftover work
 * file or an aborting trigger to show what each failure leaves behind.
 */
#include "maintenance/Compaction.h"
#include "maintenance/DataReset.h"
#include "maintenance/MaintenanceError.h"
#include "support/MaintenanceFixtures.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

namespace {

QString ledger(TestAppFolder& f)
{
    return f.file(QStringLiteral("Data/Jb-Data.mdb"));
}

QString memo(TestAppFolder& f)
{
    return f.file(QStringLiteral("Data/Mm-Data.mdb"));
}

// Memo_Table lives in the memo database and every other table in the ledger, so the connection is
// chosen by table name.
int rows(TestAppFolder& f, const QString& table)
{
    Connection& connection = table == u"Memo_Table" ? f.dm().cnMemo : f.dm().cnData;
    Query q(connection);
    q.setSql(QStringLiteral("select count(*) as n from %1").arg(table));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

QStringList dataFolderFiles(TestAppFolder& f)
{
    // Hidden files are included so a leftover work file shows up, and name order keeps the listing
    // comparable.
    return QDir(f.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class TestCompaction : public QObject {
    Q_OBJECT

private slots:
    void compactionShrinksAndKeepsEveryRow();
    void leftoverWorkFileStopsBeforeTheLedger();
    void leftoverMemoWorkFileKeepsTheCompactedLedger();
    void resetEmptiesExactlyItsTables();
    void resetFailingHalfWayKeepsTheLedgerWhole();
};

// Of 2000 entries only the first 20 ids remain. Compaction must shrink the ledger to under half
// its size, keep every row in both files, and leave no work file behind.
void TestCompaction::compactionShrinksAndKeepsEveryRow()
{
    TestAppFolder f;
    QCOMPARE(CompactionWorkFile(ledger(f)), f.file(QStringLiteral("Data/Jb-Data.$$$")));
    addEntries(f, 2000, QStringLiteral("긴 내용이 들어간 지출 항목"));
    f.exec(QStringLiteral("delete from Main_Table where Id > 20"));
    addMemoRow(f, QStringLiteral("메모"));
    const qint64 before = QFileInfo(ledger(f)).size();

    CompactDataFiles(f.dm());

    QVERIFY(f.dm().cnData.isOpen() && f.dm().cnMemo.isOpen());
    QVERIFY(QFileInfo(ledger(f)).size() < before / 2);
    QCOMPARE(rows(f, QStringLiteral("Main_Table")), 20);
    QCOMPARE(rows(f, QStringLiteral("Memo_Table")), 1);
    QCOMPARE(dataFolderFiles(f),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
}

// A leftover ledger work file stops compaction before anything changes. Both files stay
// byte-identical, the leftover is untouched, and the message names it.
void TestCompaction::leftoverWorkFileStopsBeforeTheLedger()
{
    TestAppFolder f;
    addEntries(f, 5, QStringLiteral("그대로"));
    writeBytes(f.file(QStringLiteral("Data/Jb-Data.$$$")), "left over from an earlier run");
    const QByteArray ledgerBefore = fileBytes(ledger(f));
    const QByteArray memoBefore = fileBytes(memo(f));

    try {
        CompactDataFiles(f.dm());
        QFAIL("compaction went through");
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("Jb-Data.$$$")), qPrintable(e.message()));
    }
    QCOMPARE(fileBytes(ledger(f)), ledgerBefore);
    QCOMPARE(fileBytes(memo(f)), memoBefore);
    QCOMPARE(fileBytes(f.file(QStringLiteral("Data/Jb-Data.$$$"))),
             QByteArray("left over from an earlier run"));
    // The program goes on with both files open.
    QVERIFY(f.dm().cnData.isOpen() && f.dm().cnMemo.isOpen());
    QCOMPARE(rows(f, QStringLiteral("Main_Table")), 5);
}

// The ledger is compacted before the memo. A leftover memo work file therefore fails the second
// step after the ledger has already shrunk, and the leftover stays where it is.
void TestCompaction::leftoverMemoWorkFileKeepsTheCompactedLedger()
{
    TestAppFolder f;
    addEntries(f, 500, QStringLiteral("지워질 내용"));
    f.exec(QStringLiteral("delete from Main_Table where Id > 3"));
    writeBytes(f.file(QStringLiteral("Data/Mm-Data.$$$")), "left over");
    const qint64 before = QFileInfo(ledger(f)).size();

    QVERIFY_THROWS_EXCEPTION(MaintenanceError, CompactDataFiles(f.dm()));
    QVERIFY(QFileInfo(ledger(f)).size() < before);
    QCOMPARE(rows(f, QStringLiteral("Main_Table")), 3);
    QCOMPARE(dataFolderFiles(f),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.$$$"),
                          QStringLiteral("Mm-Data.mdb")}));
}

// Reset must empty the entry, Tong, Card, CardK and memo tables, but keep the category rows, the
// Hyun value and Pass.
void TestCompaction::resetEmptiesExactlyItsTables()
{
    TestAppFolder f;
    addEntries(f, 3, QStringLiteral("삭제"));
    f.exec(QStringLiteral("update Hyun_Table set Hyun = 12345"));
    f.exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('국민', 1000)"));
    f.exec(QStringLiteral("insert into Card_Table (Card, Won) values ('삼성', -500)"));
    f.exec(QStringLiteral("insert into CardK_Table (Uniq, Card, Won) values ('1', '삼성', 100)"));
    f.exec(QStringLiteral("insert into Pass_Table (Pass) values ('secret')"));
    addMemoRow(f, QStringLiteral("메모"));
    const int groups = rows(f, QStringLiteral("Group_Table"));
    const int items = rows(f, QStringLiteral("Item_Table"));

    ResetData(f.dm());

    QVERIFY(f.dm().cnData.isOpen() && f.dm().cnMemo.isOpen());
    for (const char* emptied :
         {"Main_Table", "Tong_Table", "Card_Table", "CardK_Table", "Memo_Table"})
        QCOMPARE(rows(f, QString::fromLatin1(emptied)), 0);
    QCOMPARE(rows(f, QStringLiteral("Group_Table")), groups);
    QCOMPARE(rows(f, QStringLiteral("Item_Table")), items);
    QVERIFY(groups > 0 && items > 0);
    QCOMPARE(f.scalar(QStringLiteral("select Hyun as v from Hyun_Table")), QStringLiteral("12345"));
    QCOMPARE(f.scalar(QStringLiteral("select Pass as v from Pass_Table")),
             QStringLiteral("secret"));
}

void TestCompaction::resetFailingHalfWayKeepsTheLedgerWhole()
{
    TestAppFolder f;
    addEntries(f, 3, QStringLiteral("남을"));
    f.exec(QStringLiteral("insert into Tong_Table (Tong, Won) values ('국민', 1000)"));
    f.exec(QStringLiteral("insert into Card_Table (Card, Won) values ('삼성', -500)"));
    addMemoRow(f, QStringLiteral("남을 메모"));
    // The third of the four deletes fails.
    f.exec(QStringLiteral("create trigger refuse before delete on Card_Table "
                          "begin select raise(abort, 'card rows are locked'); end"));

    // The error is StoreError, not MaintenanceError, and every count is unchanged. So the deletes
    // that ran before the failing one are undone as well.
    QVERIFY_THROWS_EXCEPTION(StoreError, ResetData(f.dm()));
    QCOMPARE(rows(f, QStringLiteral("Main_Table")), 3);
    QCOMPARE(rows(f, QStringLiteral("Tong_Table")), 1);
    QCOMPARE(rows(f, QStringLiteral("Card_Table")), 1);
    QCOMPARE(rows(f, QStringLiteral("Memo_Table")), 1);
}

QTEST_GUILESS_MAIN(TestCompaction)
#include "tst_compaction.moc"
