/*
 * Exercises backup and restore of the two data files end to end. A test app folder is filled
 * through the fixtures, BackupDataFiles writes a zip named from a date, and RestoreDataFiles or
 * BackupArchive::extractDataFiles reads one back. Archives are checked from outside by a Python
 * script. Crafted archives come from writeZipWithPython, so entry names, declared sizes and
 * damaged bytes can be chosen freely. Most restore tests first snapshot the data files' bytes and
 * the visible row count, then compare them afterwards, so a refused restore must leave both as
 * they were; several also compare the work folder's contents, where staging happens.
 */
#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/FolderFiles.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "store/DataFileCheck.h"
#include "store/Today.h"
#include "support/MaintenanceFixtures.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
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

// Returns the script's output when runPython reports success. On failure the output gets a prefix,
// so a QCOMPARE against the expected line fails and shows what Python printed.
QString inspect(const QString& archive)
{
    bool ok = false;
    const QString out = runPython(kInspect, {archive}, &ok);
    return ok ? out : QStringLiteral("python failed: ") + out;
}

// Paths of the ledger and memo data files inside the app folder; tests read their bytes to prove
// that a refused operation left them unchanged.
QString ledger(TestAppFolder& f)
{
    return f.file(QStringLiteral("Data/Jb-Data.mdb"));
}

QString memo(TestAppFolder& f)
{
    return f.file(QStringLiteral("Data/Mm-Data.mdb"));
}

// Counts ledger rows through the app's own open connection, so it sees what the app sees after a
// restore reopened the files, not only the bytes on disk.
int entriesSeen(TestAppFolder& f)
{
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("select count(*) as n from Main_Table"));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

// Lists every file at any depth, hidden ones included, as a path relative to folder. The list is
// sorted so comparisons have a fixed order. Directories are not listed, so tests that must prove a
// folder left nothing behind also list its subdirectories separately.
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

// Each slot builds its own TestAppFolder or temporary folders, so tests share no files; each _data
// slot feeds table rows to the slot of the same name.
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
    void archiveWithoutDataFilesChangesNothing_data();
    void archiveWithoutDataFilesChangesNothing();
    void restoreKeepsTheUsersFilesInTheWorkFolder_data();
    void restoreKeepsTheUsersFilesInTheWorkFolder();
    void extractionStaysWithinTheLimit_data();
    void extractionStaysWithinTheLimit();
    void oversizedArchiveChangesNothing_data();
    void oversizedArchiveChangesNothing();
    void unusableArchiveLeavesDataAsItWas_data();
    void unusableArchiveLeavesDataAsItWas();
    void copyFolderFilesCopiesTreesOverExistingFiles();
};

void TestBackupRestore::backupIsReadByAnotherArchiver()
{
    TestAppFolder f;
    addEntries(f, 3, QStringLiteral("점심"));
    // pathIn names the archive from the date alone, as the next line checks.
    const QString archive = BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19));
    QCOMPARE(QFileInfo(archive).fileName(), QStringLiteral("2007-02-19.zip"));
    QDir().mkpath(backupFolder());
    QList<int> steps;
    // Each reported percentage is collected, so the checks below can prove that progress only
    // rises and ends at 100.
    BackupDataFiles(archive, [&](int percent) { steps << percent; });

    // Expected output: both data files' names sorted, every entry deflated, and the three ledger
    // rows added above.
    QCOMPARE(inspect(archive), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb True 3"));
    QVERIFY(!steps.isEmpty());
    QCOMPARE(steps.last(), 100);
    QVERIFY(std::is_sorted(steps.begin(), steps.end()));
    // The snapshots were taken in a folder of their own, which is gone.
    QCOMPARE(filesUnder(workFolder()), QStringList());
    // filesUnder ignores empty folders, so the removal of the snapshot folder is checked by
    // listing subdirectories as well.
    QCOMPARE(QDir(workFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestBackupRestore::secondBackupOfTheDayReplacesTheFirst()
{
    TestAppFolder f;
    // A picked folder is given without a trailing slash.
    const QString picked = f.file(QStringLiteral("elsewhere/backups"));
    QDir().mkpath(picked);
    const QString archive = BackupArchive::pathIn(picked, QDate(2007, 2, 19));
    // Folder and file name are joined with exactly one slash.
    QCOMPARE(archive, picked + QStringLiteral("/2007-02-19.zip"));
    addEntries(f, 1, QStringLiteral("아침"));
    // An empty callback is passed where progress is not checked.
    BackupDataFiles(archive, {});
    addEntries(f, 4, QStringLiteral("저녁"));
    // The second backup goes to the same day's path, so it must replace the first rather than sit
    // beside it.
    BackupDataFiles(archive, {});

    // One archive remains, and it holds all five rows: 1 from the first round plus 4 added later.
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
        // The transaction stays open while the backup runs; its seven rows are uncommitted, and
        // the end of the block rolls them back.
        Transaction pending(f.dm().cnData);
        addEntries(f, 7, QStringLiteral("진행중"));
        BackupDataFiles(archive, {});
    } // rolled back
    // Only the two committed rows may appear, so the snapshot must not pick up pending writes.
    QCOMPARE(inspect(archive), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb True 2"));
}

void TestBackupRestore::failedBackupKeepsTheEarlierArchive()
{
    TestAppFolder f;
    QDir().mkpath(backupFolder());
    const QString archive = BackupArchive::pathIn(backupFolder(), QDate(2007, 2, 19));
    addEntries(f, 2, QStringLiteral("첫 백업"));
    BackupDataFiles(archive, {});
    // The first archive's bytes are kept, to prove that a failed second run leaves them untouched.
    const QByteArray first = fileBytes(archive);

    // Connections are closed before the memo file is overwritten with bytes that are no database.
    f.dm().closeAll();
    writeBytes(memo(f), "this is no database at all, and never was one");
    // The failing run targets the same day's archive, so a failure must neither replace nor delete
    // the existing one.
    QVERIFY_THROWS_EXCEPTION(StoreError, BackupDataFiles(archive, {}));
    QCOMPARE(fileBytes(archive), first);
    // No partial archive is left beside it either.
    QCOMPARE(BackupArchive::list(backupFolder()), QStringList{QStringLiteral("2007-02-19.zip")});
}

void TestBackupRestore::listShowsZipFilesByName()
{
    TestAppFolder f(false);
    const QString folder = f.file(QStringLiteral("Backup"));
    // A directory named like an archive must not be listed.
    QDir().mkpath(folder + QStringLiteral("/2007-01-01.zip"));
    // notes.txt has another extension and must be left out. The upper-case .ZIP name must be kept,
    // so the extension match ignores case.
    for (const char* name : {"2007-03-01.zip", "2006-12-31.zip", "notes.txt", "2007-02-01.ZIP"})
        writeBytes(folder + u'/' + QString::fromLatin1(name), "x");
    // The result is sorted by name; for these names that is also date order.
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
    // The archive holds three ledger rows and one memo row, and the changes made after it must all
    // be undone by the restore.
    BackupDataFiles(archive, {});
    addEntries(f, 10, QStringLiteral("백업 후"));
    f.execMemo(QStringLiteral("delete from Memo_Table"));
    // A file the user left in the work folder must survive the restore.
    writeBytes(workFolder() + QStringLiteral("leftover.txt"), "x");

    QList<int> steps;
    const QStringList restored =
        RestoreDataFiles(f.dm(), archive, [&](int percent) { steps << percent; });

    // Restored names come back ledger first.
    QCOMPARE(restored, (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
    // Both connections must be open again after the files were replaced.
    QVERIFY(f.dm().cnData.isOpen() && f.dm().cnMemo.isOpen());
    QCOMPARE(entriesSeen(f), 3);
    QCOMPARE(rowsIn(memo(f), QStringLiteral("Memo_Table")), 1);
    QCOMPARE(steps.last(), 100);
    // Only the user's file is left; the restore's own staging is gone.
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
    // The lone entry's name differs in case from Jb-Data.mdb, yet it is matched, and the returned
    // name uses the canonical spelling.
    QVERIFY(writeZipWithPython(
        archive, {{QStringLiteral("jb-data.MDB"), freshDataFile(QStringLiteral("ledger"))}}));
    addEntries(f, 4, QStringLiteral("사라질"));

    // Only the ledger is replaced: the fresh ledger has no rows, and the memo keeps its bytes.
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
    // The first ledger-named entry carries a parent-folder path and the memo entry an absolute
    // one. Both are restored by file name only, as the empty ledger below shows. The later plain
    // Jb-Data.mdb is not restored, and neither are the escaping non-data name or the foreign
    // files.
    QVERIFY(
        writeZipWithPython(archive, {{QStringLiteral("../../Jb-Data.mdb"), ledgerFile},
                                     {QStringLiteral("../outside.mdb"), "escaped"},
                                     {QStringLiteral("/tmp/Mm-Data.mdb"), memoFile},
                                     {QStringLiteral("Jb-Data.mdb"), "a second ledger: ignored"},
                                     {QStringLiteral("Other.mdb"), "not a data file"},
                                     {QStringLiteral("readme.txt"), "hello"}}));
    addEntries(f, 2, QStringLiteral("지워질"));
    // The clock is fixed so that the name of the copy of the replaced files is predictable. The
    // guard gives the system clock back even when a check fails.
    SetNow(QDateTime(QDate(2026, 12, 13), QTime(9, 31)));
    const auto systemClock = qScopeGuard([] { SetNow({}); });

    QCOMPARE(RestoreDataFiles(f.dm(), archive, {}),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
    // Zero rows shows that the archive's fresh ledger replaced the two rows added above.
    QCOMPARE(entriesSeen(f), 0);
    // Nothing landed anywhere but in the data files, beside the copy of those it replaced.
    QCOMPARE(filesUnder(f.path()),
             (QStringList{QStringLiteral("Backup/auto/2026-12-13_0931_복구전.zip"),
                          QStringLiteral("Data/Jb-Data.mdb"), QStringLiteral("Data/Mm-Data.mdb"),
                          QStringLiteral("crafted.zip")}));
}

void TestBackupRestore::archiveWithoutDataFilesChangesNothing_data()
{
    // Each row lists the entry names of an archive without a usable data file: a look-alike
    // extension, an empty archive, and a folder whose name matches the ledger's.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("foreign files only")
        << QStringList{QStringLiteral("readme.txt"), QStringLiteral("Jb-Data.mdb.bak")};
    QTest::newRow("no entries at all") << QStringList();
    QTest::newRow("a folder named like a data file")
        << QStringList{QStringLiteral("Jb-Data.mdb/x")};
}

void TestBackupRestore::archiveWithoutDataFilesChangesNothing()
{
    QFETCH(QStringList, names);
    TestAppFolder f;
    addEntries(f, 2, QStringLiteral("그대로"));
    const QByteArray ledgerBefore = fileBytes(ledger(f));
    const QByteArray memoBefore = fileBytes(memo(f));
    const QString archive = f.file(QStringLiteral("other.zip"));
    // Every entry gets the same small content; only the names matter.
    QList<QPair<QString, QByteArray>> entries;
    for (const QString& name : names)
        entries.append({name, "hello"});
    QVERIFY(writeZipWithPython(archive, entries));

    // The restore must throw a MaintenanceError naming the archive and both data files; returning
    // normally fails the test.
    try {
        RestoreDataFiles(f.dm(), archive, {});
        QFAIL("the restore reported success");
    } catch (const MaintenanceError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("other.zip에는 소담장부의 자료파일(Jb-Data.mdb, Mm-Data.mdb)이 "
                                "없어 아무것도 복구하지 않았습니다"));
    }
    // Neither file's bytes nor the visible row count changed.
    QCOMPARE(fileBytes(ledger(f)), ledgerBefore);
    QCOMPARE(fileBytes(memo(f)), memoBefore);
    QCOMPARE(entriesSeen(f), 2);
}

// Temp/ may hold the user's own files, even the archives when it is the picked backup folder:
// a restore removes only what it wrote there, whether it succeeds or not.
void TestBackupRestore::restoreKeepsTheUsersFilesInTheWorkFolder_data()
{
    // archiveKind picks a real backup, a ledger entry of 9000 bytes of x that is no database, or
    // an archive with no data file. succeeds says whether the restore should go through.
    QTest::addColumn<QString>("archiveKind");
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("restored") << QStringLiteral("backup") << true;
    QTest::newRow("damaged data file") << QStringLiteral("damaged") << false;
    QTest::newRow("no data file") << QStringLiteral("foreign") << false;
}

void TestBackupRestore::restoreKeepsTheUsersFilesInTheWorkFolder()
{
    QFETCH(QString, archiveKind);
    QFETCH(bool, succeeds);
    TestAppFolder f;
    addEntries(f, 3, QStringLiteral("백업된"));
    // The user's own subfolder must outlast the restore.
    QDir().mkpath(workFolder() + QStringLiteral("mine"));
    // The backup itself is written into the work folder, like archives a user keeps there.
    BackupDataFiles(BackupArchive::pathIn(workFolder(), QDate(2007, 2, 18)), {});
    writeBytes(workFolder() + QStringLiteral("notes.txt"), "my notes");
    // A file named like the memo data file sits in the work folder, so the restore must not treat
    // same-named files there as its own.
    writeBytes(workFolder() + QStringLiteral("Mm-Data.mdb"), "a copy I keep here");
    writeBytes(workFolder() + QStringLiteral("mine/keep.txt"), "kept");
    const QString archive = workFolder() + QStringLiteral("chosen.zip");
    if (archiveKind == u"backup")
        QVERIFY(QFile::copy(BackupArchive::pathIn(workFolder(), QDate(2007, 2, 18)), archive));
    else if (archiveKind == u"damaged")
        QVERIFY(
            writeZipWithPython(archive, {{QStringLiteral("Jb-Data.mdb"), QByteArray(9000, 'x')}}));
    else
        QVERIFY(writeZipWithPython(archive, {{QStringLiteral("readme.txt"), "hello"}}));
    // The snapshot is taken after the archives exist, so it includes chosen.zip and the dated
    // backup.
    const QStringList before = filesUnder(workFolder());
    // Four more rows make 7; a successful restore brings back the 3 in the archive.
    addEntries(f, 4, QStringLiteral("나중"));

    bool restored = true;
    try {
        RestoreDataFiles(f.dm(), archive, {});
    } catch (const MaintenanceError&) {
        restored = false;
    }
    QCOMPARE(restored, succeeds);
    QCOMPARE(entriesSeen(f), succeeds ? 3 : 7);
    // Whatever the outcome, the work folder lists exactly what it did before.
    QCOMPARE(filesUnder(workFolder()), before);
    QCOMPARE(QDir(workFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("mine")});
}

void TestBackupRestore::extractionStaysWithinTheLimit_data()
{
    QTest::addColumn<int>("ledgerSize");
    QTest::addColumn<int>("memoSize");    // 0: no memo entry
    QTest::addColumn<qint64>("declared"); // the ledger's size in the archive, -1: its own
    QTest::addColumn<quint64>("perFile");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<QString>("refusal"); // empty: extracted

    // mb is 1,048,576 bytes, so 3 * mb is 3,145,728.
    constexpr int mb = 1 << 20;
    // Limits equal to the ledger's size are accepted, so both limits are inclusive.
    QTest::newRow("just within both limits")
        << 3 * mb << 0 << qint64(-1) << quint64(3 * mb) << quint64(3 * mb) << QString();
    // One byte under the ledger's size is refused: 3,145,728 against a limit of 3,145,727.
    QTest::newRow("larger than a data file may be")
        << 3 * mb << 0 << qint64(-1) << quint64(3 * mb - 1) << quint64(100 * mb)
        << QStringLiteral("Jb-Data.mdb의 크기(3,145,728바이트)가 자료파일 한도(3,145,727바이트)"
                          "보다 커서 풀지 않았습니다");
    // A total of 1,048,576 free bytes is less than the 3,145,728 needed.
    QTest::newRow("larger than the free space")
        << 3 * mb << 0 << qint64(-1) << quint64(100 * mb) << quint64(mb)
        << QStringLiteral("자료파일을 풀려면 3,145,728바이트가 필요한데 디스크의 남은 공간은 "
                          "1,048,576바이트뿐이어서 풀지 않았습니다");
    // Two entries of 614,400 bytes each pass the per-file limit, but together they need 1,228,800
    // bytes, more than the 1,048,576 allowed in total.
    QTest::newRow("both files together larger than the free space")
        << 600 * 1024 << 600 * 1024 << qint64(-1) << quint64(100 * mb) << quint64(mb)
        << QStringLiteral("자료파일을 풀려면 1,228,800바이트가 필요한데");
    // The directory claims 1000 bytes while the entry inflates to 3,145,728, so extraction must
    // stop at the declared size rather than trust it.
    QTest::newRow("directory understates the size")
        << 3 * mb << 0 << qint64(1000) << quint64(100 * mb) << quint64(100 * mb)
        << QStringLiteral("Jb-Data.mdb이(가) 목록에 적힌 크기(1,000바이트)보다 길어 풀기를 "
                          "멈췄습니다");
    // The declared 0xF0000000 is 4,026,531,840 bytes, over the per-file limit, though the real
    // content is only 1000 bytes.
    QTest::newRow("directory overstates the size beyond the limit")
        << 1000 << 0 << qint64(0xF0000000) << quint64(100 * mb) << quint64(100 * mb)
        << QStringLiteral("Jb-Data.mdb의 크기(4,026,531,840바이트)가 자료파일 한도");
}

void TestBackupRestore::extractionStaysWithinTheLimit()
{
    QFETCH(int, ledgerSize);
    QFETCH(int, memoSize);
    QFETCH(qint64, declared);
    QFETCH(quint64, perFile);
    QFETCH(quint64, total);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("big.zip"));
    // Zeros deflate to about a thousandth of their size.
    QList<QPair<QString, QByteArray>> entries{
        {QStringLiteral("Jb-Data.mdb"), QByteArray(ledgerSize, '\0')}};
    if (memoSize > 0)
        entries.append({QStringLiteral("Mm-Data.mdb"), QByteArray(memoSize, '\0')});
    QVERIFY(writeZipWithPython(archive, entries, declared));
    // The archive must be far smaller than what it unpacks to, so the limits act on the expanded
    // size: 3,145,728 zero bytes must pack into under 32,457 bytes.
    QVERIFY(QFileInfo(archive).size() < ledgerSize / 100 + 1000);
    const QString target = folder.filePath(QStringLiteral("out"));
    QDir().mkpath(target);

    try {
        const QStringList written =
            BackupArchive::extractDataFiles(archive, target, {perFile, total}, {});
        QVERIFY2(refusal.isEmpty(), "the archive was extracted");
        // On success only the ledger is written, at its full size.
        QCOMPARE(written, QStringList{QStringLiteral("Jb-Data.mdb")});
        QCOMPARE(QFileInfo(target + QStringLiteral("/Jb-Data.mdb")).size(), qint64(ledgerSize));
    } catch (const MaintenanceError& e) {
        QVERIFY2(!refusal.isEmpty(), qPrintable(e.message()));
        // Every refusal starts with the archive's file name and a colon.
        QVERIFY2(e.message().startsWith(QStringLiteral("big.zip: ") + refusal),
                 qPrintable(e.message()));
        // A refusal leaves nothing in the target, even when extraction stopped part way.
        QCOMPARE(filesUnder(target), QStringList());
    }
}

// Archives crafted to fill the disk, restored with the limits of the real data folder.
void TestBackupRestore::oversizedArchiveChangesNothing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("declared");
    QTest::addColumn<QString>("refusal");
    // The refusal shows the real data folder's per-file limit as 1,073,741,824 bytes.
    QTest::newRow("directory claims more than a ledger may hold")
        << 4096 << qint64(0xF0000000) << QStringLiteral("자료파일 한도(1,073,741,824바이트)");
    // 20 << 20 is 20,971,520 zero bytes, declared as only 1,048,576.
    QTest::newRow("directory hides a large entry")
        << (20 << 20) << qint64(1 << 20) << QStringLiteral("목록에 적힌 크기(1,048,576바이트)");
}

void TestBackupRestore::oversizedArchiveChangesNothing()
{
    QFETCH(int, size);
    QFETCH(qint64, declared);
    QFETCH(QString, refusal);
    TestAppFolder f;
    addEntries(f, 5, QStringLiteral("남을"));
    addMemoRow(f, QStringLiteral("남을 메모"));
    const QByteArray ledgerBefore = fileBytes(ledger(f));
    const QByteArray memoBefore = fileBytes(memo(f));
    const QString archive = f.file(QStringLiteral("bomb.zip"));
    // The memo entry is a valid data file, so only the ledger entry's size can cause the refusal.
    QVERIFY(
        writeZipWithPython(archive,
                           {{QStringLiteral("Jb-Data.mdb"), QByteArray(size, '\0')},
                            {QStringLiteral("Mm-Data.mdb"), freshDataFile(QStringLiteral("memo"))}},
                           declared));

    try {
        RestoreDataFiles(f.dm(), archive, {});
        QFAIL("the restore went through");
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        // The message ends with a separate line, after CRLF, saying the data files did not change.
        QVERIFY2(e.message().endsWith(QStringLiteral("\r\n자료파일은 바뀌지 않았습니다")),
                 qPrintable(e.message()));
    }
    QCOMPARE(fileBytes(ledger(f)), ledgerBefore);
    QCOMPARE(fileBytes(memo(f)), memoBefore);
    QCOMPARE(entriesSeen(f), 5);
    // No staged files or folders are left in the work folder.
    QCOMPARE(filesUnder(workFolder()), QStringList());
    QCOMPARE(QDir(workFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}

void TestBackupRestore::unusableArchiveLeavesDataAsItWas_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // expected is a case-insensitive substring of the error. It is the ledger's name for a bad
    // data file, or the archive's name and colon when the zip itself cannot be read.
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
    // Each kind starts from a valid ledger and memo, then spoils either the ledger entry or the
    // archive.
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
    // The crc case keeps the zip structure and alters one data byte after the archive is written.
    if (kind == u"crc") {
        QByteArray bytes = fileBytes(archive);
        bytes[200] = static_cast<char>(bytes[200] ^ 0x5a); // inside the first entry's data
        writeBytes(archive, bytes);
    } else if (kind == u"nozip") {
        writeBytes(archive, "PK but not really a zip archive");
    }
    // Added after the archive was written, so the memo on disk differs from the archive's copy and
    // any replacement would show.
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
    // Staged extraction is cleaned up after a refusal as well.
    QCOMPARE(filesUnder(workFolder()), QStringList());
}

void TestBackupRestore::copyFolderFilesCopiesTreesOverExistingFiles()
{
    QTemporaryDir source;
    QTemporaryDir target;
    QDir(source.path()).mkpath(QStringLiteral("sub/deeper"));
    writeBytes(source.filePath(QStringLiteral("a.mdb")), "new a");
    writeBytes(source.filePath(QStringLiteral("sub/deeper/b.txt")), "new b");
    // The existing target file is longer than the new one, so a copy that did not truncate would
    // leave old bytes at its end.
    writeBytes(target.filePath(QStringLiteral("a.mdb")), "old a, longer than the new one");
    writeBytes(target.filePath(QStringLiteral("keep.txt")), "kept");

    // The copy is expected to return an empty list, recreate sub/deeper in the target, overwrite
    // a.mdb, and leave keep.txt, which has no source counterpart.
    QCOMPARE(CopyFolderFiles(source.path(), target.path()), QStringList());
    QCOMPARE(fileBytes(target.filePath(QStringLiteral("a.mdb"))), QByteArray("new a"));
    QCOMPARE(fileBytes(target.filePath(QStringLiteral("sub/deeper/b.txt"))), QByteArray("new b"));
    QCOMPARE(filesUnder(target.path()),
             (QStringList{QStringLiteral("a.mdb"), QStringLiteral("keep.txt"),
                          QStringLiteral("sub/deeper/b.txt")}));
}

// Runs the tests with no GUI application object.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
