/*
 * Tests AutoBackup and AutoBackupSetting on a temporary app folder: run(date) writes that day's
 * zip snapshot into backupFolder() plus "auto/", prunes the older dated snapshots and reports
 * AlreadyDone for a day already written. Days are given as offsets from kFirstDay and turned into
 * file names through BackupArchive::fileName. Snapshot contents are checked outside Qt by a Python
 * script that tests the zip and dumps both SQLite databases, and the setting test reads and writes
 * the options section of the ini file.
 */
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "maintenance/AutoBackup.h"
#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/MaintenancePaths.h"
#include "store/Database.h"
#include "support/MaintenanceFixtures.h"
#include "support/TestAppFolder.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace MaintenancePaths;

namespace {

// Base date of every test; day n is kFirstDay plus n days.
const QDate kFirstDay(2026, 12, 1);

// Every row and the schema version of both databases in the archive, as Python's sqlite3 dumps
// them after Python's zipfile has checked and extracted the archive, compared with the same
// dump of the data folder's files.
const QString kCompare = QStringLiteral(
    "import sys, zipfile, sqlite3, tempfile, os\n"
    "z = zipfile.ZipFile(sys.argv[1])\n"
    "assert z.testzip() is None\n"
    "d = tempfile.mkdtemp()\n"
    "z.extractall(d)\n"
    "def dump(path):\n"
    "    c = sqlite3.connect('file:' + path + '?mode=ro', uri=True)\n"
    "    rows = list(c.iterdump()) + [c.execute('pragma user_version').fetchone()[0]]\n"
    "    c.close()\n"
    "    return rows\n"
    "names = ['Jb-Data.mdb', 'Mm-Data.mdb']\n"
    "same = [dump(os.path.join(d, n)) == dump(os.path.join(sys.argv[2], n)) for n in names]\n"
    "print(','.join(sorted(z.namelist())), same)\n");

// Runs kCompare on the archive and the data folder; on failure the output comes back prefixed, so
// QCOMPARE shows why.
QString compareWithData(const QString& archive)
{
    bool ok = false;
    const QString out = runPython(kCompare, {archive, dataFolder()}, &ok);
    return ok ? out : QStringLiteral("python failed: ") + out;
}

QString nameOf(int day)
{
    return BackupArchive::fileName(kFirstDay.addDays(day));
}

QStringList namesOf(const QList<int>& days)
{
    QStringList names;
    for (int day : days)
        names << nameOf(day);
    return names;
}

QList<int> dayRange(int first, int last)
{
    QList<int> days;
    for (int day = first; day <= last; ++day)
        days << day;
    return days;
}

// Number of rows in Main_Table of the folder's data.
int entries(TestAppFolder& f)
{
    return f.scalar(QStringLiteral("select count(*) as v from Main_Table")).toInt();
}

} // namespace

class TestAutoBackup : public QObject {
    Q_OBJECT

private slots:
    void oneSnapshotADay();
    void keepsTheNewest_data();
    void keepsTheNewest();
    void failureLeavesTheSnapshotsAsTheyWere_data();
    void failureLeavesTheSnapshotsAsTheyWere();
    void snapshotRestoresTheSameLedger();
    void settingIsOnUnlessTurnedOff_data();
    void settingIsOnUnlessTurnedOff();
};

void TestAutoBackup::oneSnapshotADay()
{
    TestAppFolder f;
    const AutoBackup backup;
    QCOMPARE(backup.folder(), backupFolder() + QStringLiteral("auto/"));
    addEntries(f, 2, QStringLiteral("아침"));
    // The first run of a day writes its snapshot; its bytes are kept to compare after the second
    // run.
    QCOMPARE(backup.run(kFirstDay), AutoBackup::Result::Written);
    const QString first = BackupArchive::pathIn(backup.folder(), kFirstDay);
    const QByteArray morning = fileBytes(first);

    // Ending the program again the same day leaves the day's snapshot as it was.
    addEntries(f, 3, QStringLiteral("저녁"));
    QCOMPARE(backup.run(kFirstDay), AutoBackup::Result::AlreadyDone);
    QCOMPARE(fileBytes(first), morning);

    // A day without a snapshot is written even when days in between were skipped.
    QCOMPARE(backup.run(kFirstDay.addDays(1)), AutoBackup::Result::Written);
    QCOMPARE(backup.run(kFirstDay.addDays(3)), AutoBackup::Result::Written);
    QCOMPARE(backup.snapshots(), namesOf({0, 1, 3}));
    // The manual backups' folder holds nothing but the folder of the snapshots.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("auto")});
}

void TestAutoBackup::keepsTheNewest_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("today");
    QTest::addColumn<QList<int>>("kept");
    // Thirteen earlier plus today's makes fourteen, all kept; the qMin check below then requires
    // AutoBackup::Kept to be 14.
    QTest::newRow("thirteen before: all stay") << dayRange(0, 12) << 13 << dayRange(0, 13);
    QTest::newRow("fourteen before: the oldest goes") << dayRange(0, 13) << 14 << dayRange(1, 14);
    // Twenty earlier with today at 40: the oldest seven, days 0 to 6, go, leaving 7-9, 20-29 and
    // 40.
    QTest::newRow("twenty before, with gaps")
        << (dayRange(0, 9) + dayRange(20, 29)) << 40
        << (dayRange(7, 9) + dayRange(20, 29) + QList<int>{40});
    // A clock set back still keeps the day's own snapshot, beside the thirteen newest.
    QTest::newRow("clock set back") << dayRange(10, 23) << 5 << (QList<int>{5} + dayRange(11, 23));
}

void TestAutoBackup::keepsTheNewest()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, today);
    QFETCH(QList<int>, kept);
    TestAppFolder f;
    const AutoBackup backup;
    QVERIFY(QDir().mkpath(backup.folder()));
    for (const QString& name : namesOf(existing))
        writeBytes(backup.folder() + name, "an earlier snapshot");
    // Files the program did not write there are never touched.
    const QStringList foreign{QStringLiteral("2026-01-01 copy.zip"),
                              QStringLiteral("2026-02-30.zip"), QStringLiteral("notes.txt"),
                              QStringLiteral("2025-01-01.ZIP")};
    for (const QString& name : foreign)
        writeBytes(backup.folder() + name, "mine");

    // One run for today, after the earlier snapshots and the foreign files are in place.
    QCOMPARE(backup.run(kFirstDay.addDays(today)), AutoBackup::Result::Written);

    // snapshots() is compared with a sorted list, and foreign names never appear in it.
    QStringList expected = namesOf(kept);
    expected.sort();
    QCOMPARE(backup.snapshots(), expected);
    // One more than before while under the limit, and never more than Kept.
    QCOMPARE(backup.snapshots().size(), qMin(existing.size() + 1, qsizetype(AutoBackup::Kept)));
    for (const QString& name : foreign)
        QVERIFY2(QFile::exists(backup.folder() + name), qPrintable(name));
}

void TestAutoBackup::failureLeavesTheSnapshotsAsTheyWere_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("data file is no database") << QStringLiteral("garbage");
    QTest::newRow("folder cannot be made") << QStringLiteral("blocked");
}

void TestAutoBackup::failureLeavesTheSnapshotsAsTheyWere()
{
    QFETCH(QString, fault);
    TestAppFolder f;
    const AutoBackup backup;
    QStringList earlier;
    // Fifteen earlier snapshots, more than would be kept, and a data file that is no database: the
    // run must fail before pruning any.
    if (fault == u"garbage") {
        QVERIFY(QDir().mkpath(backup.folder()));
        earlier = namesOf(dayRange(0, 14));
        for (const QString& name : earlier)
            writeBytes(backup.folder() + name, "an earlier snapshot");
        // Connections are closed before the data file is overwritten.
        f.dm().closeAll();
        writeBytes(f.file(QStringLiteral("Data/Mm-Data.mdb")), "no database at all, never was");
    } else {
        // A plain file named Backup stops the backup folder from being created.
        writeBytes(f.file(QStringLiteral("Backup")), "a file where the backup folder should be");
    }

    QVERIFY_THROWS_EXCEPTION(std::exception, backup.run(kFirstDay.addDays(20)));
    // Nothing written, nothing pruned, nothing left behind.
    QCOMPARE(backup.snapshots(), earlier);
    // workFolder() holds nothing after the failed run.
    QCOMPARE(QDir(workFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestAutoBackup::snapshotRestoresTheSameLedger()
{
    TestAppFolder f;
    addEntries(f, 6, QStringLiteral("보관될"));
    addMemoRow(f, QStringLiteral("보관될 메모"));
    const AutoBackup backup;
    QCOMPARE(backup.run(kFirstDay), AutoBackup::Result::Written);
    const QString snapshot = BackupArchive::pathIn(backup.folder(), kFirstDay);
    // Both database names and [True, True]: the snapshot matches the data folder row for row.
    QCOMPARE(compareWithData(snapshot), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb [True, True]"));

    // Changing both databases makes each dump differ from the snapshot.
    addEntries(f, 9, QStringLiteral("사라질"));
    f.execMemo(QStringLiteral("delete from Memo_Table"));
    QCOMPARE(compareWithData(snapshot), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb [False, False]"));

    // The ordinary restore takes the snapshot like any archive of the backup window.
    RestoreDataFiles(f.dm(), snapshot, {});
    QCOMPARE(compareWithData(snapshot), QStringLiteral("Jb-Data.mdb,Mm-Data.mdb [True, True]"));
    // The six entries and the one memo row are back.
    QCOMPARE(entries(f), 6);
    QCOMPARE(rowsIn(f.file(QStringLiteral("Data/Mm-Data.mdb")), QStringLiteral("Memo_Table")), 1);
}

void TestAutoBackup::settingIsOnUnlessTurnedOff_data()
{
    QTest::addColumn<QString>("stored"); // "-" for no key
    QTest::addColumn<bool>("on");
    // A missing key counts as on.
    QTest::newRow("older file without the key") << QStringLiteral("-") << true;
    QTest::newRow("0") << QStringLiteral("0") << false;
    QTest::newRow("1") << QStringLiteral("1") << true;
    // Text that is not a number counts as on.
    QTest::newRow("not a number") << QStringLiteral("네") << true;
}

void TestAutoBackup::settingIsOnUnlessTurnedOff()
{
    QFETCH(QString, stored);
    QFETCH(bool, on);
    TestAppFolder f(false);
    namespace S = AppSettings;
    IniFile ini(S::filePath());
    // An unrelated key in the same section, checked at the end to still be 1 after setEnabled
    // writes.
    ini.writeInt(S::secOptions, S::keyMoney, 1);
    if (stored != u"-")
        ini.writeText(S::secOptions, S::keyAutoBackup, stored);
    QCOMPARE(AutoBackupSetting::enabled(), on);

    // setEnabled writes the opposite state as "0" or "1".
    AutoBackupSetting::setEnabled(!on);
    QCOMPARE(AutoBackupSetting::enabled(), !on);
    const IniFile after(S::filePath());
    QCOMPARE(after.readText(S::secOptions, S::keyAutoBackup, {}),
             on ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(after.readInt(S::secOptions, S::keyMoney, -1), 1);
}

QTEST_GUILESS_MAIN(TestAutoBackup)
#include "tst_autobackup.moc"
