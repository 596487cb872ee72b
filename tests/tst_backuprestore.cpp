#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/FolderFiles.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "store/DataFileCheck.h"
#include "support/MaintenanceFixtures.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace MaintenancePaths;

namespace {

// Names, compression and a full CRC check of an archive, by Python's zipfile; then the entry
// count of Main_Table in its ledger, read by Python's sqlite3.
const QString kInspect =
    QStringLiteral("import sys, zipfile, sqlite3, tempfile, os\n"
                   "z = zipfile.ZipFile(sys.argv[1])\n"
                   "assert z.testzip() is None\n"
                   "names = sorted(i.filename for i in z.infolist())\n"
                   "kinds = set(i.compress_type for i in z.infolist())\n"
                   "d = tempfile.mkdtemp()\n"
                   "z.extract('Jb-Data.mdb', d)\n"
                   "n = sqlite3.connect(os.path.join(d, 'Jb-Data.mdb')).execute(\n"
                   "    'select count(*) from Main_Table').fetchone()[0]\n"
                   "print(','.join(names), kinds == {zipfile.ZIP_DEFLATED}, n)\n");

QString inspect(const QString& archive)
{
    bool ok = false;
    const QString out = runPython(kInspect, {archive}, &ok);
    return ok ? out : QStringLiteral("python failed: ") + out;
}

QString ledger(TestAppFolder& f)
{
    return f.file(QStringLiteral("Data/Jb-Data.mdb"));
}

QString memo(TestAppFolder& f)
{
    return f.file(QStringLiteral("Data/Mm-Data.mdb"));
}

int entriesSeen(TestAppFolder& f)
{
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("select count(*) as n from Main_Table"));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

QStringList filesUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

} // namespace

class TestBackupRestore : public QObject {
    Q_OBJECT

private slots:
    void backupIsReadByAnotherArchiver();
    void secondBackupOfTheDayReplacesTheFirst();
    void backupIsConsistentWhileAWriteIsOpen();
    void failedBackupKeepsTheEarlierArchive();
    void listShowsZipFilesByName();
    void restorePutsTheArchivedDataInPlace();
    void restoreOfOneFileLeavesTheOther();
    void restoreIgnoresForeignAndEscapingEntries();
    void archiveWithoutDataFilesChangesNothing();
    void unusableArchiveLeavesDataAsItWas_data();
    void unusableArchiveLeavesDataAsItWas();
    void copyFolderFilesCopiesTreesOverExistingFiles();
};

void TestBackupRestore::backupIsReadByAnotherArchiver()
{
    TestAppFolder f;
    addEntries(f, 3, QStringLiteral("점심"));
    const QString archive = BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19));
    QCOMPARE(QFileInfo(archive).fileName(), QStringLiteral("2007-02-19.zip"));
    QDir().mkpath(backupFolder());
    QList<int> steps;
    BackupDataFiles(archive, [&](int percent) { steps << percent; });

    QCOMPARE(inspect(archive), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb True 3"));
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last(), 100);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    // The snapshots were taken in a folder of their own, which is gone.
    QCOMPARE(filesUnder(workFolder()), QStringList());
    QCOMPARE(QDir(workFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestBackupRestore::secondBackupOfTheDayReplacesTheFirst()
{
    TestAppFolder f;
    // A picked folder is given without a trailing slash.
    const QString picked = f.file(QStringLiteral("elsewhere/backups"));
    QDir().mkpath(picked);
    const QString archive = BackupArchive::pathIn(picked, QDate(2007, 2, 19));
    QCOMPARE(archive, picked + QStringLiteral("/2007-02-19.zip"));
    addEntries(f, 1, QStringLiteral("아침"));
    BackupDataFiles(archive, {});
    addEntries(f, 4, QStringLiteral("저녁"));
    BackupDataFiles(archive, {});

    QCOMPARE(BackupArchive::list(picked), QStringList{QStringLiteral("2007-02-19.zip")});
    QCOMPARE(inspect(archive), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb True 5"));
}

void TestBackupRestore::backupIsConsistentWhileAWriteIsOpen()
{
    TestAppFolder f;
    addEntries(f, 2, QStringLiteral("저장됨"));
    const QString archive = BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19));
    QDir().mkpath(backupFolder());
    {
        Transaction pending(f.dm().cnData);
        addEntries(f, 7, QStringLiteral("진행중"));
        BackupDataFiles(archive, {});
    } // rolled back
    QCOMPARE(inspect(archive), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb True 2"));
}

void TestBackupRestore::failedBackupKeepsTheEarlierArchive()
{
    TestAppFolder f;
    QDir().mkpath(backupFolder());
    const QString archive = BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19));
    addEntries(f, 2, QStringLiteral("첫 백업"));
    BackupDataFiles(archive, {});
    const QByteArray first = fileBytes(archive);

    f.dm().closeAll();
    writeBytes(memo(f), "this is no database at all, and never was one");
    QVERIFY_THROWS_EXCEPTION(StoreError, BackupDataFiles(archive, {}));
    QCOMPARE(fileBytes(archive), first);
    QCOMPARE(BackupArchive::list(backupFolder()), QStringList{QStringLiteral("2007-02-19.zip")});
}

void TestBackupRestore::listShowsZipFilesByName()
{
    TestAppFolder f(false);
    const QString folder = f.file(QStringLiteral("Backup"));
    QDir().mkpath(folder + QStringLiteral("/2007-01-01.zip"));
    for (const char* name : {"2007-03-01.zip", "2006-12-31.zip", "notes.txt", "2007-02-01.ZIP"})
        writeBytes(folder + u'/' + QString::fromLatin1(name), "x");
    QCOMPARE(BackupArchive::list(folder),
             (QStringList{QStringLiteral("2006-12-31.zip"), QStringLiteral("2007-02-01.ZIP"),
                          QStringLiteral("2007-03-01.zip")}));
}

void TestBackupRestore::restorePutsTheArchivedDataInPlace()
{
    TestAppFolder f;
    addEntries(f, 3, QStringLiteral("백업 전"));
    addMemoRow(f, QStringLiteral("백업된 메모"));
    QDir().mkpath(backupFolder());
    const QString archive = BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19));
    BackupDataFiles(archive, {});
    addEntries(f, 10, QStringLiteral("백업 후"));
    f.execMemo(QStringLiteral("delete from Memo_Table"));
    writeBytes(workFolder() + QStringLiteral("leftover.txt"), "x");

    QList<int> steps;
    const QStringList restored =
        RestoreDataFiles(f.dm(), archive, [&](int percent) { steps << percent; });

    QCOMPARE(restored, (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
    QVERIFY(f.dm().cnData.isOpen() && f.dm().cnMemo.isOpen());
    QCOMPARE(entriesSeen(f), 3);
    QCOMPARE(rowsIn(memo(f), QStringLiteral("Memo_Table")), 1);
    QCOMPARE(steps.last(), 100);
    QCOMPARE(filesUnder(workFolder()), QStringList{QStringLiteral("leftover.txt")});
    // Nothing was left beside the data files by the replacement.
    QCOMPARE(QDir(dataFolder()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
}

void TestBackupRestore::restoreOfOneFileLeavesTheOther()
{
    TestAppFolder f;
    addMemoRow(f, QStringLiteral("그대로"));
    const QByteArray memoBefore = fileBytes(memo(f));
    const QString archive = f.file(QStringLiteral("only-ledger.zip"));
    QVERIFY(writeZipWithPython(
        archive, {{QStringLiteral("jb-data.MDB"), freshDataFile(QStringLiteral("ledger"))}}));
    addEntries(f, 4, QStringLiteral("사라질"));

    QCOMPARE(RestoreDataFiles(f.dm(), archive, {}), QStringList{QStringLiteral("Jb-Data.mdb")});
    QCOMPARE(entriesSeen(f), 0);
    QCOMPARE(fileBytes(memo(f)), memoBefore);
}

void TestBackupRestore::restoreIgnoresForeignAndEscapingEntries()
{
    TestAppFolder f;
    const QByteArray ledgerFile = freshDataFile(QStringLiteral("ledger"));
    const QByteArray memoFile = freshDataFile(QStringLiteral("memo"));
    const QString archive = f.file(QStringLiteral("crafted.zip"));
    QVERIFY(
        writeZipWithPython(archive, {{QStringLiteral("../../Jb-Data.mdb"), ledgerFile},
                                     {QStringLiteral("../outside.mdb"), "escaped"},
                                     {QStringLiteral("/tmp/Mm-Data.mdb"), memoFile},
                                     {QStringLiteral("Jb-Data.mdb"), "a second ledger: ignored"},
                                     {QStringLiteral("Other.mdb"), "not a data file"},
                                     {QStringLiteral("readme.txt"), "hello"}}));
    addEntries(f, 2, QStringLiteral("지워질"));

    QCOMPARE(RestoreDataFiles(f.dm(), archive, {}),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
    QCOMPARE(entriesSeen(f), 0);
    // Nothing landed anywhere but in the data files.
    QCOMPARE(filesUnder(f.path()),
             (QStringList{QStringLiteral("Data/Jb-Data.mdb"), QStringLiteral("Data/Mm-Data.mdb"),
                          QStringLiteral("crafted.zip")}));
}

void TestBackupRestore::archiveWithoutDataFilesChangesNothing()
{
    TestAppFolder f;
    addEntries(f, 2, QStringLiteral("그대로"));
    const QByteArray ledgerBefore = fileBytes(ledger(f));
    const QString archive = f.file(QStringLiteral("other.zip"));
    QVERIFY(writeZipWithPython(archive, {{QStringLiteral("readme.txt"), "hello"}}));
    QCOMPARE(RestoreDataFiles(f.dm(), archive, {}), QStringList());
    QCOMPARE(fileBytes(ledger(f)), ledgerBefore);
    QCOMPARE(entriesSeen(f), 2);
}

void TestBackupRestore::unusableArchiveLeavesDataAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("memo file as ledger")
        << QStringLiteral("foreign") << QStringLiteral("Jb-Data.mdb");
    QTest::newRow("not a database") << QStringLiteral("garbage") << QStringLiteral("Jb-Data.mdb");
    QTest::newRow("damaged database") << QStringLiteral("damaged") << QStringLiteral("Jb-Data.mdb");
    QTest::newRow("corrupted archive data") << QStringLiteral("crc") << QStringLiteral("bad.zip: ");
    QTest::newRow("not an archive") << QStringLiteral("nozip") << QStringLiteral("bad.zip: ");
}

void TestBackupRestore::unusableArchiveLeavesDataAsItWas()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    TestAppFolder f;
    addEntries(f, 5, QStringLiteral("남을"));
    const QString archive = f.file(QStringLiteral("bad.zip"));
    QByteArray ledgerEntry = freshDataFile(QStringLiteral("ledger"));
    if (kind == u"foreign")
        ledgerEntry = freshDataFile(QStringLiteral("memo"));
    else if (kind == u"garbage")
        ledgerEntry = QByteArray(8192, 'z');
    else if (kind == u"damaged")
        ledgerEntry = ledgerEntry.left(ledgerEntry.size() / 2) + QByteArray(4096, '\xff');
    QVERIFY(writeZipWithPython(
        archive, {{QStringLiteral("Jb-Data.mdb"), ledgerEntry},
                  {QStringLiteral("Mm-Data.mdb"), freshDataFile(QStringLiteral("memo"))}}));
    if (kind == u"crc") {
        QByteArray bytes = fileBytes(archive);
        bytes[200] = static_cast<char>(bytes[200] ^ 0x5a); // inside the first entry's data
        writeBytes(archive, bytes);
    } else if (kind == u"nozip") {
        writeBytes(archive, "PK but not really a zip archive");
    }
    addMemoRow(f, QStringLiteral("남을 메모"));
    const QByteArray ledgerBefore = fileBytes(ledger(f));
    const QByteArray memoBefore = fileBytes(memo(f));

    try {
        RestoreDataFiles(f.dm(), archive, {});
        QFAIL("the restore went through");
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().contains(expected, Qt::CaseInsensitive), qPrintable(e.message()));
    }
    QCOMPARE(fileBytes(ledger(f)), ledgerBefore);
    QCOMPARE(fileBytes(memo(f)), memoBefore);
    QCOMPARE(entriesSeen(f), 5);
    QCOMPARE(filesUnder(workFolder()), QStringList());
}

void TestBackupRestore::copyFolderFilesCopiesTreesOverExistingFiles()
{
    QTemporaryDir source;
    QTemporaryDir target;
    QDir(source.path()).mkpath(QStringLiteral("sub/deeper"));
    writeBytes(source.filePath(QStringLiteral("a.mdb")), "new a");
    writeBytes(source.filePath(QStringLiteral("sub/deeper/b.txt")), "new b");
    writeBytes(target.filePath(QStringLiteral("a.mdb")), "old a, longer than the new one");
    writeBytes(target.filePath(QStringLiteral("keep.txt")), "kept");

    QCOMPARE(CopyFolderFiles(source.path(), target.path()), QStringList());
    QCOMPARE(fileBytes(target.filePath(QStringLiteral("a.mdb"))), QByteArray("new a"));
    QCOMPARE(fileBytes(target.filePath(QStringLiteral("sub/deeper/b.txt"))), QByteArray("new b"));
    QCOMPARE(filesUnder(target.path()),
             (QStringList{QStringLiteral("a.mdb"), QStringLiteral("keep.txt"),
                          QStringLiteral("sub/deeper/b.txt")}));
}

QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
