/*
 * Checks that each job that replaces the data files (restore, download, reset and compaction)
 * first writes a safety copy named by minute and reason. It also checks that a job stops without
 * touching the files when that copy cannot be written, and how the copies are pruned and listed.
 * The clock is fixed with SetNow so the names are predictable. Replacer sets up what each job
 * needs, runs it and reports the entry count the job should leave, while addReasons feeds the same
 * four reasons and expected copy names to two data-driven tests.
 */
#include "maintenance/AutoBackup.h"
#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/Compaction.h"
#include "maintenance/DataReset.h"
#include "maintenance/FtpJobs.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "store/Database.h"
#include "store/Today.h"
#include "support/FtpTestServer.h"
#include "support/MaintenanceFixtures.h"
#include "support/TestAppFolder.h"

#include <optional>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

using namespace MaintenancePaths;

namespace {

// The fixed clock for every test; copy names taken at it begin with 2026-12-13_0931.
const QDateTime kMoment(QDate(2026, 12, 13), QTime(9, 31));

int entries(TestAppFolder& f)
{
    return f.scalar(QStringLiteral("select count(*) as v from Main_Table")).toInt();
}

int memos()
{
    return rowsIn(inFolder(dataFolder(), memoName), QStringLiteral("Memo_Table"));
}

// Every file under the work folder, hidden ones included; a job stopped before its copy must leave
// none.
QStringList workFiles()
{
    QStringList found;
    QDirIterator it(workFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

// The four jobs that replace the data files, each with what it needs from outside: an archive
// holding one entry to restore, a server holding two entries to download.
class Replacer {
public:
    explicit Replacer(SafetyReason reason) : m_reason(reason) {}

    // Gives each job something to replace. For restore, an archive holding one entry, after which
    // the ledger is emptied so that only the restore can bring it back. For download, a local FTP
    // server with a new ledger of two entries and a new memo file. Returns false only when the
    // server is not running.
    bool prepare(TestAppFolder& f)
    {
        if (m_reason == SafetyReason::Restore) {
            addEntries(f, 1, QStringLiteral("보관본"));
            m_archive = f.file(QStringLiteral("elsewhere.zip"));
            BackupDataFiles(m_archive, {});
            f.exec(QStringLiteral("delete from Main_Table"));
        } else if (m_reason == SafetyReason::Download) {
            m_server.emplace();
            if (!m_server->isRunning())
                return false;
            QDir(m_server->root()).mkpath(FtpFolder);
            const QString ledger = m_server->file(FtpFolder + QStringLiteral("/Jb-Data.mdb"));
            writeBytes(ledger, freshDataFile(QStringLiteral("ledger")));
            writeBytes(m_server->file(FtpFolder + QStringLiteral("/Mm-Data.mdb")),
                       freshDataFile(QStringLiteral("memo")));
            Connection connection(QStringLiteral("remote"));
            connection.open(ledger);
            // Two identical rows, so a download leaves the count of 2 that entriesAfter reports.
            for (int n = 0; n < 2; ++n)
                connection.execute(
                    QStringLiteral("insert into Main_Table (Date_M, Kind, Gubun, Won, Content) "
                                   "values ('2007-02-19', 1, 1, 500, 'from the server')"));
        }
        return true;
    }

    void run(TestAppFolder& f) const
    {
        // Each job runs with default options; reset and compaction need nothing prepared.
        switch (m_reason) {
        case SafetyReason::Restore:
            RestoreDataFiles(f.dm(), m_archive, {});
            break;
        case SafetyReason::Download: {
            FtpServer server;
            server.host = QStringLiteral("127.0.0.1");
            server.port = m_server->port();
            server.user = FtpTestServer::user;
            server.password = FtpTestServer::password;
            server.passive = true;
            DownloadDataFiles(f.dm(), server, {});
            break;
        }
        case SafetyReason::Reset:
            ResetData(f.dm());
            break;
        case SafetyReason::Compaction:
            CompactDataFiles(f.dm());
            break;
        }
    }

    // Entries on the ledger after the job ran.
    int entriesAfter() const
    {
        switch (m_reason) {
        case SafetyReason::Restore:
            return 1;
        case SafetyReason::Download:
            return 2;
        case SafetyReason::Reset:
            return 0;
        case SafetyReason::Compaction:
            break;
        }
        return -1; // as before
    }

private:
    SafetyReason m_reason;
    QString m_archive;
    std::optional<FtpTestServer> m_server;
};

// Each reason with the one copy name its job should leave when run at kMoment.
void addReasons()
{
    QTest::addColumn<SafetyReason>("reason");
    QTest::addColumn<QString>("name");
    QTest::newRow("restore") << SafetyReason::Restore
                             << QStringLiteral("2026-12-13_0931_복구전.zip");
    QTest::newRow("download") << SafetyReason::Download
                              << QStringLiteral("2026-12-13_0931_다운로드전.zip");
    QTest::newRow("reset") << SafetyReason::Reset << QStringLiteral("2026-12-13_0931_초기화전.zip");
    QTest::newRow("compaction") << SafetyReason::Compaction
                                << QStringLiteral("2026-12-13_0931_최적화전.zip");
}

// Names of reset copies taken on the hour, oldest first, counting back from kMoment: n = 0 is 100
// hours back and n = 11 is 89.
QStringList copyNames(int first, int count)
{
    QStringList names;
    for (int n = first; n < first + count; ++n)
        names << kMoment.addSecs(-3600LL * (100 - n)).toString(QStringLiteral("yyyy-MM-dd_HHmm")) +
                     QStringLiteral("_초기화전.zip");
    return names;
}

} // namespace

class TestSafetyCopy : public QObject {
    Q_OBJECT

private slots:
    void init() { SetNow(kMoment); }
    void cleanup() { SetNow({}); }

    void copyBeforeEachReplace_data() { addReasons(); }
    void copyBeforeEachReplace();
    void unwritableFolderStopsTheJob_data() { addReasons(); }
    void unwritableFolderStopsTheJob();
    void keepsTheNewestTenApartFromTheDailyOnes();
    void sameMinuteKeepsBoth();
    void listText_data();
    void listText();
};

void TestSafetyCopy::copyBeforeEachReplace()
{
    QFETCH(SafetyReason, reason);
    QFETCH(QString, name);
    TestAppFolder f;
    Replacer job(reason);
    QVERIFY(job.prepare(f));
    addEntries(f, 5, QStringLiteral("바뀌기 전"));
    addMemoRow(f, QStringLiteral("바뀌기 전 메모"));
    const int memosBefore = memos();

    job.run(f);

    const int after = job.entriesAfter();
    // Compaction reports -1 and must keep the five entries.
    QCOMPARE(entries(f), after < 0 ? 5 : after);
    const SafetyCopy safety;
    // Exactly one copy, named after kMoment and the job's reason.
    QCOMPARE(safety.copies(), QStringList{name});

    // Restoring the copy brings back what the job replaced (and is itself preceded by a copy).
    SetNow(kMoment.addSecs(60));
    RestoreDataFiles(f.dm(), inFolder(safety.folder(), name), {});
    QCOMPARE(entries(f), 5);
    QCOMPARE(memos(), memosBefore);
    QCOMPARE(safety.copies(), (QStringList{name, QStringLiteral("2026-12-13_0932_복구전.zip")}));
}

void TestSafetyCopy::unwritableFolderStopsTheJob()
{
    QFETCH(SafetyReason, reason);
    TestAppFolder f;
    Replacer job(reason);
    QVERIFY(job.prepare(f));
    addEntries(f, 5, QStringLiteral("그대로"));
    // A plain file named Backup stands where the copies' folder would go, so the copy cannot be
    // written.
    writeBytes(f.file(QStringLiteral("Backup")), "a file where the backup folder should be");
    const QByteArray ledger = fileBytes(inFolder(dataFolder(), ledgerName));
    const QByteArray memo = fileBytes(inFolder(dataFolder(), memoName));

    try {
        // The job must throw MaintenanceError, and its message must contain the expected text.
        job.run(f);
        QFAIL("the job ran without its safety copy");
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("자료파일을 바꾸지 않았습니다")),
                 qPrintable(e.message()));
    }

    // Both data files are byte for byte as before, and no work file is left behind.
    QCOMPARE(fileBytes(inFolder(dataFolder(), ledgerName)), ledger);
    QCOMPARE(fileBytes(inFolder(dataFolder(), memoName)), memo);
    QCOMPARE(entries(f), 5);
    QCOMPARE(workFiles(), QStringList());
}

void TestSafetyCopy::keepsTheNewestTenApartFromTheDailyOnes()
{
    TestAppFolder f;
    const SafetyCopy safety;
    const AutoBackup daily;
    QVERIFY(QDir().mkpath(safety.folder()));
    // Twelve earlier reset copies, 100 to 89 hours before kMoment, next to a full set of daily
    // snapshots.
    const QStringList earlier = copyNames(0, 12);
    for (const QString& name : earlier)
        writeBytes(inFolder(safety.folder(), name), "an earlier copy");
    QStringList days;
    for (int n = 0; n < AutoBackup::Kept; ++n)
        days << BackupArchive::fileName(QDate(2026, 11, 1).addDays(n));
    for (const QString& name : days)
        writeBytes(inFolder(daily.folder(), name), "an earlier snapshot");
    const QString foreign = QStringLiteral("2026-12-13_0931_복구전 copy.zip");
    // A name with extra text does not fit the copy pattern, so pruning must leave it and copies()
    // must not list it.
    writeBytes(inFolder(safety.folder(), foreign), "mine");

    const QString taken = safety.take(SafetyReason::Reset, kMoment);

    QCOMPARE(QFileInfo(taken).fileName(), QStringLiteral("2026-12-13_0931_초기화전.zip"));
    // Twelve earlier copies plus the new one make 13; the three oldest go, leaving nine earlier
    // copies and the new one.
    QCOMPARE(safety.copies(), earlier.mid(3) + QStringList{QFileInfo(taken).fileName()});
    // Pruning the copies leaves the daily snapshots untouched.
    QCOMPARE(daily.snapshots(), days);

    // The daily snapshot's own pruning leaves the copies alone.
    QCOMPARE(daily.run(QDate(2026, 12, 13)), AutoBackup::Result::Written);
    QCOMPARE(daily.snapshots().size(), AutoBackup::Kept);
    QCOMPARE(safety.copies().size(), SafetyCopy::Kept);
    QVERIFY(QFile::exists(inFolder(safety.folder(), foreign)));
}

void TestSafetyCopy::sameMinuteKeepsBoth()
{
    TestAppFolder f;
    addEntries(f, 1, QStringLiteral("첫째"));
    const SafetyCopy safety;
    const QString first = safety.take(SafetyReason::Restore, kMoment);
    addEntries(f, 1, QStringLiteral("둘째"));
    // Twenty seconds later is still the same minute, so the second copy gets a (2) suffix instead
    // of overwriting the first.
    const QString second = safety.take(SafetyReason::Restore, kMoment.addSecs(20));
    QVERIFY(first != second);
    QCOMPARE(safety.copies(), (QStringList{QStringLiteral("2026-12-13_0931_복구전.zip"),
                                           QStringLiteral("2026-12-13_0931_복구전(2).zip")}));
    // The first copy was taken before the second entry was added, so restoring it leaves one
    // entry.
    RestoreDataFiles(f.dm(), first, {});
    QCOMPARE(entries(f), 1);
}

void TestSafetyCopy::listText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("restore") << QStringLiteral("2026-12-13_0931_복구전.zip")
                             << QStringLiteral("2026-12-13 09:31 복구전");
    QTest::newRow("second in the minute") << QStringLiteral("2026-12-13_2359_다운로드전(2).zip")
                                          << QStringLiteral("2026-12-13 23:59 다운로드전 (2)");
    // A daily snapshot name, an unknown reason word and the impossible time 25:61 all give an
    // empty text.
    QTest::newRow("daily") << QStringLiteral("2026-12-13.zip") << QString();
    QTest::newRow("other word") << QStringLiteral("2026-12-13_0931_백업.zip") << QString();
    QTest::newRow("no such time") << QStringLiteral("2026-12-13_2561_초기화전.zip") << QString();
}

void TestSafetyCopy::listText()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QCOMPARE(SafetyCopy::listText(name), text);
}

QTEST_GUILESS_MAIN(TestSafetyCopy)
#include "tst_safetycopy.moc"
