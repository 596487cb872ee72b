/*
 * Exercises FTP upload and download of the ledger and memo pair against a local FtpTestServer, in
 * both passive and active modes. Upload must create the remote folder, replace both files and
 * report progress per file. Download must replace the local pair so that the app's open ledger
 * connection sees the new rows. The failure cases (drops, refusals, missing, foreign or damaged
 * files, bad logins and bad hosts) must throw the right error type, leave both sides' pairs
 * unchanged, and leave none of their own files in the work folder. The remaining cases cover
 * stored FTP settings and the question built from server file facts before a download.
 */
#include "app/AppSettings.h"
#include "maintenance/FtpJobs.h"
#include "maintenance/FtpSettings.h"
#include "maintenance/MaintenancePaths.h"
#include "support/FtpTestServer.h"
#include "support/MaintenanceFixtures.h"
#include "support/TestAppFolder.h"

#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace MaintenancePaths;

namespace {

// Targets the test server on loopback. The password defaults to the server's own, so passing
// another one produces a failed login.
FtpServer serverFor(const FtpTestServer& server, bool passive,
                    const QString& password = FtpTestServer::password)
{
    FtpServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.port();
    s.user = FtpTestServer::user;
    s.password = password;
    s.passive = passive;
    return s;
}

// Counts rows through the app's own ledger connection, so the result is what the running app sees
// after a download.
int entriesSeen(TestAppFolder& f)
{
    Query q(f.dm().cnData);
    q.setSql(QStringLiteral("select count(*) as n from Main_Table"));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("n")));
}

// Puts a ledger with `entries` entries and a fresh memo file into the server's folder.
void serveDataFiles(const FtpTestServer& server, int entries)
{
    QDir(server.root()).mkpath(QStringLiteral("Sodam-Ledger"));
    const QString ledger = server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb"));
    writeBytes(ledger, freshDataFile(QStringLiteral("ledger")));
    writeBytes(server.file(QStringLiteral("Sodam-Ledger/Mm-Data.mdb")),
               freshDataFile(QStringLiteral("memo")));
    Connection connection(QStringLiteral("remote"));
    connection.open(ledger);
    // A single transaction for all inserts keeps a 3000-row file quick to build.
    Transaction transaction(connection);
    // Every row has the same padded text, so the entry count sets the file size that the throttled
    // drop cases depend on.
    for (int n = 0; n < entries; ++n)
        connection.execute(QStringLiteral(
            "insert into Main_Table (Date_M, Kind, Gubun, Won, Content) "
            "values ('2007-02-19', 1, 1, 500, 'from the server, padded to take some room')"));
    transaction.commit();
}

// Lists every file under the work folder, hidden ones included, as paths starting with
// workFolder(). A folder that does not exist gives an empty list.
QStringList workFiles()
{
    QStringList found;
    QDirIterator it(workFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

class TestFtpTransfer : public QObject {
    Q_OBJECT

private slots:
    void uploadCreatesTheFolderAndStoresBothFiles_data();
    void uploadCreatesTheFolderAndStoresBothFiles();
    void secondUploadReplacesTheRemoteFiles();
    void downloadReplacesTheDataFiles_data();
    void downloadReplacesTheDataFiles();
    void failedDownloadLeavesDataAsItWas_data();
    void failedDownloadLeavesDataAsItWas();
    void serverFilesAreDescribedBeforeTheDownload_data();
    void serverFilesAreDescribedBeforeTheDownload();
    void droppedUploadIsAnError();
    void failedUploadLeavesTheServersPairAsItWas_data();
    void failedUploadLeavesTheServersPairAsItWas();
    void loginAndAddressFailuresAreConnectErrors_data();
    void loginAndAddressFailuresAreConnectErrors();
    void settingsKeepThePasswordEncoded();
    void settingsDefaults();
};

void TestFtpTransfer::uploadCreatesTheFolderAndStoresBothFiles_data()
{
    QTest::addColumn<bool>("passive");
    QTest::newRow("passive") << true;
    QTest::newRow("active") << false;
}

void TestFtpTransfer::uploadCreatesTheFolderAndStoresBothFiles()
{
    QFETCH(bool, passive);
    TestAppFolder f;
    addEntries(f, 6, QStringLiteral("올림"));
    addMemoRow(f, QStringLiteral("올린 메모"));
    FtpTestServer server;
    QVERIFY(server.isRunning());
    // The remote folder is absent beforehand, so the upload has to create it.
    QVERIFY(!QFileInfo::exists(server.file(QStringLiteral("Sodam-Ledger"))));

    QList<std::tuple<FtpDirection, qint64, qint64>> progress;
    UploadDataFiles(serverFor(server, passive), [&](FtpDirection d, qint64 done, qint64 total) {
        progress.append({d, done, total});
    });

    QCOMPARE(rowsIn(server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb")),
                    QStringLiteral("Main_Table")),
             6);
    QCOMPARE(rowsIn(server.file(QStringLiteral("Sodam-Ledger/Mm-Data.mdb")),
                    QStringLiteral("Memo_Table")),
             1);
    // Each file's bar runs from its start to its own size.
    QList<qint64> completed;
    for (const auto& [direction, done, total] : progress) {
        QCOMPARE(direction, FtpDirection::Upload);
        // A distinct total that reaches its end marks one finished file, so two distinct totals
        // mean both files finished. This holds only while the two files differ in size.
        if (total > 0 && done == total && !completed.contains(total))
            completed.append(total);
    }
    QCOMPARE(completed.size(), 2);
    // A successful upload leaves no temporary copy in the work folder.
    QCOMPARE(workFiles(), QStringList());
}

void TestFtpTransfer::secondUploadReplacesTheRemoteFiles()
{
    TestAppFolder f;
    FtpTestServer server;
    addEntries(f, 2, QStringLiteral("처음"));
    UploadDataFiles(serverFor(server, true), {});
    addEntries(f, 3, QStringLiteral("다음"));
    // The second upload carries five entries, and they must replace the remote ledger holding two.
    UploadDataFiles(serverFor(server, true), {});
    QCOMPARE(rowsIn(server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb")),
                    QStringLiteral("Main_Table")),
             5);
    // Only the two data files remain on the server, with no temporary or renamed copy beside them.
    QCOMPARE(QDir(server.file(QStringLiteral("Sodam-Ledger"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
}

void TestFtpTransfer::downloadReplacesTheDataFiles_data()
{
    QTest::addColumn<bool>("passive");
    QTest::newRow("passive") << true;
    QTest::newRow("active") << false;
}

void TestFtpTransfer::downloadReplacesTheDataFiles()
{
    QFETCH(bool, passive);
    TestAppFolder f;
    addEntries(f, 2, QStringLiteral("여기 것"));
    FtpTestServer server;
    // Nine server entries against two local ones make the replacement visible in entriesSeen.
    serveDataFiles(server, 9);
    // A file of the user's in the work folder is none of the download's business.
    QDir().mkpath(workFolder());
    writeBytes(workFolder() + QStringLiteral("notes.txt"), "mine");

    QList<FtpDirection> directions;
    // Only the direction is recorded; a download must not report progress as an upload.
    const QStringList names =
        DownloadDataFiles(f.dm(), serverFor(server, passive),
                          [&](FtpDirection d, qint64, qint64) { directions.append(d); });

    QCOMPARE(names, dataFileNames());
    QCOMPARE(entriesSeen(f), 9);
    QVERIFY(!directions.isEmpty());
    QVERIFY(!directions.contains(FtpDirection::Upload));
    QCOMPARE(workFiles(), QStringList{workFolder() + QStringLiteral("notes.txt")});
}

void TestFtpTransfer::failedDownloadLeavesDataAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<QString>("message");
    // %1 takes the file name. The text ends with a blank line, after which the server's or
    // library's reason follows.
    const QString notReceived = QStringLiteral("서버의 %1 파일을 받지 못했습니다.\r\n\r\n");
    const QString ledgerNotReceived = notReceived.arg(QStringLiteral("Jb-Data.mdb"));
    const QString memoNotReceived = notReceived.arg(QStringLiteral("Mm-Data.mdb"));
    QTest::newRow("server without the folder")
        << QStringLiteral("nofolder") << true
        << ledgerNotReceived + QStringLiteral("Access denied");
    QTest::newRow("server without the folder, active mode")
        << QStringLiteral("nofolder") << false
        << ledgerNotReceived + QStringLiteral("Access denied");
    // The leftover, foreign and damaged rows require only the ledger's name somewhere in the
    // message.
    QTest::newRow("leftover file in the work folder")
        << QStringLiteral("leftover") << true << QStringLiteral("Jb-Data.mdb");
    QTest::newRow("connection dropped mid-transfer")
        << QStringLiteral("drop") << true << ledgerNotReceived;
    QTest::newRow("memo file served as the ledger")
        << QStringLiteral("foreign") << true << QStringLiteral("Jb-Data.mdb");
    QTest::newRow("damaged file on the server")
        << QStringLiteral("damaged") << true << QStringLiteral("Jb-Data.mdb");
    // The server's own refusal, not a note libcurl keeps about the data connection.
    QTest::newRow("memo file missing on the server")
        << QStringLiteral("nomemo") << true
        << memoNotReceived + QStringLiteral("Remote file not found: 550 ");
    QTest::newRow("memo file missing on the server, active mode")
        << QStringLiteral("nomemo") << false
        << memoNotReceived + QStringLiteral("Remote file not found: 550 ");
}

void TestFtpTransfer::failedDownloadLeavesDataAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(bool, passive);
    QFETCH(QString, message);
    TestAppFolder f;
    addEntries(f, 4, QStringLiteral("지켜질"));
    addMemoRow(f, QStringLiteral("지켜질 메모"));
    FtpTestServer::Options options;
    // The server is throttled to 16 KiB per second and given a drop, and 3000 entries make the
    // ledger large enough to still be in transit.
    if (fault == u"drop") {
        options.bytesPerSecond = 16 * 1024;
        options.dropAfter = 0.5;
    }
    FtpTestServer server(options);
    QVERIFY(server.isRunning());
    // The nofolder row serves nothing, so the remote folder does not exist.
    if (fault != u"nofolder")
        serveDataFiles(server, fault == u"drop" ? 3000 : 1);
    const QString remoteLedger = server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb"));
    if (fault == u"leftover") {
        QDir().mkpath(workFolder());
        // A file from an earlier run already sits at the ledger's path in the work folder.
        writeBytes(workFolder() + QStringLiteral("Jb-Data.mdb"), "an earlier run's file");
    } else if (fault == u"foreign") {
        // A valid database of the wrong kind takes the ledger's place.
        writeBytes(remoteLedger, freshDataFile(QStringLiteral("memo")));
    } else if (fault == u"damaged") {
        const QByteArray bytes = fileBytes(remoteLedger);
        // Keeps the first half of the ledger and appends 4096 bytes of 0xff, so the start looks
        // right but the file is corrupt.
        writeBytes(remoteLedger, bytes.left(bytes.size() / 2) + QByteArray(4096, '\xff'));
    } else if (fault == u"nomemo") {
        QFile::remove(server.file(QStringLiteral("Sodam-Ledger/Mm-Data.mdb")));
    }
    // The local pair is recorded before the attempt, so that it can be shown unchanged afterwards.
    const QByteArray ledgerBefore = fileBytes(f.file(QStringLiteral("Data/Jb-Data.mdb")));
    const QByteArray memoBefore = fileBytes(f.file(QStringLiteral("Data/Mm-Data.mdb")));

    try {
        DownloadDataFiles(f.dm(), serverFor(server, passive), {});
        QFAIL("the download went through");
    } catch (const FtpConnectError& e) {
        QFAIL(qPrintable(QStringLiteral("not a transfer error: ") + e.message()));
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(fileBytes(f.file(QStringLiteral("Data/Jb-Data.mdb"))), ledgerBefore);
    QCOMPARE(fileBytes(f.file(QStringLiteral("Data/Mm-Data.mdb"))), memoBefore);
    // The app's open connection still sees its four entries.
    QCOMPARE(entriesSeen(f), 4);
    // Nothing of a failed download stays behind; a file that was there before is not its own.
    QCOMPARE(workFiles(), fault == u"leftover"
                              ? QStringList{workFolder() + QStringLiteral("Jb-Data.mdb")}
                              : QStringList());
}

void TestFtpTransfer::droppedUploadIsAnError()
{
    TestAppFolder f;
    // 3000 long entries against a throttled server keep the upload running when the drop comes.
    addEntries(f, 3000, QStringLiteral("큰 장부를 채우는 긴 내용의 항목"));
    FtpTestServer::Options options;
    options.bytesPerSecond = 16 * 1024;
    options.dropAfter = 0.5;
    FtpTestServer server(options);
    QVERIFY_THROWS_EXCEPTION(MaintenanceError, UploadDataFiles(serverFor(server, true), {}));
    QCOMPARE(workFiles(), QStringList());
}

void TestFtpTransfer::failedUploadLeavesTheServersPairAsItWas_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("passive");
    QTest::addColumn<QString>("message");
    // Upload failures are checked to start with these texts. Refusals must also carry the server's
    // 550 reply.
    const QString notStored = QStringLiteral("%1 파일을 서버에 올리지 못했습니다.");
    QTest::newRow("ledger broken off")
        << QStringLiteral("drop ledger") << true << notStored.arg(QStringLiteral("Jb-Data.mdb"));
    QTest::newRow("memo broken off")
        << QStringLiteral("drop memo") << true << notStored.arg(QStringLiteral("Mm-Data.mdb"));
    QTest::newRow("memo refused") << QStringLiteral("refuse memo") << true
                                  << notStored.arg(QStringLiteral("Mm-Data.mdb"));
    QTest::newRow("memo refused, active mode")
        << QStringLiteral("refuse memo") << false << notStored.arg(QStringLiteral("Mm-Data.mdb"));
    QTest::newRow("rename refused")
        << QStringLiteral("refuse rename") << true
        << QStringLiteral("올린 파일로 서버의 Jb-Data.mdb, Mm-Data.mdb 파일을 바꾸지 못했습니다.");
}

void TestFtpTransfer::failedUploadLeavesTheServersPairAsItWas()
{
    QFETCH(QString, fault);
    QFETCH(bool, passive);
    QFETCH(QString, message);
    TestAppFolder f;
    // Only the dropped-ledger row needs a large ledger; the other rows use five entries.
    addEntries(f, fault == u"drop ledger" ? 3000 : 5, QStringLiteral("올리다 끊길 항목"));
    addMemoRow(f, QStringLiteral("올리다 끊길 메모"));
    FtpTestServer::Options options;
    if (fault == u"drop ledger") {
        options.bytesPerSecond = 16 * 1024;
        options.dropAfter = 0.5;
    } else if (fault == u"drop memo") {
        // A memo file too big to arrive before the drop; the ledger before it arrives whole.
        f.execMemo(QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
            "insert into Memo_Table (ilja, title) select '2007-02-19', "
            "'padding to make the memo file take a while: ' || i from n"));
        options.bytesPerSecond = 64 * 1024;
        options.dropAfter = 0.5;
        // dropOnly limits the drop to transfers of the memo file.
        options.dropOnly = QStringLiteral("Mm-Data.mdb");
    } else if (fault == u"refuse memo") {
        // Refuse entries have the form COMMAND:file. STOR refuses storing the memo, and RNTO
        // refuses renaming onto the ledger.
        options.refuse << QStringLiteral("STOR:Mm-Data.mdb");
    } else if (fault == u"refuse rename") {
        options.refuse << QStringLiteral("RNTO:Jb-Data.mdb");
    }
    FtpTestServer server(options);
    QVERIFY(server.isRunning());
    // Seven server entries make the remote pair differ from the local one, so any replacement
    // would show.
    serveDataFiles(server, 7);
    const QString ledger = server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb"));
    const QString memo = server.file(QStringLiteral("Sodam-Ledger/Mm-Data.mdb"));
    const QByteArray ledgerBefore = fileBytes(ledger);
    const QByteArray memoBefore = fileBytes(memo);

    try {
        UploadDataFiles(serverFor(server, passive), {});
        QFAIL("the upload went through");
    } catch (const FtpConnectError& e) {
        QFAIL(qPrintable(QStringLiteral("not a transfer error: ") + e.message()));
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        if (fault.startsWith(u"refuse"))
            QVERIFY2(e.message().contains(QStringLiteral("550 Refused by the test server.")),
                     qPrintable(e.message()));
    }
    // Neither remote file may change, even in the row where the ledger arrived whole before the
    // memo failed.
    QCOMPARE(fileBytes(ledger), ledgerBefore);
    QCOMPARE(fileBytes(memo), memoBefore);
    // The partial uploads are cleared away.
    QCOMPARE(QDir(server.file(QStringLiteral("Sodam-Ledger"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("Jb-Data.mdb"), QStringLiteral("Mm-Data.mdb")}));
    QCOMPARE(workFiles(), QStringList());
}

void TestFtpTransfer::loginAndAddressFailuresAreConnectErrors_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("withServer");
    QTest::addColumn<QString>("expected");
    const QString local = QStringLiteral("127.0.0.1");
    // Expected texts are matched regardless of case, anywhere in the message.
    QTest::newRow("wrong password")
        << local << QStringLiteral("wrong-pw-4711") << true
        << QStringLiteral("FTP서버에 로그인하지 못했습니다. 아이디와 암호를 확인해 주십시오.\r\n"
                          "\r\nLogin denied: 530 ");
    QTest::newRow("nobody listening")
        << local << FtpTestServer::password << false
        << QStringLiteral(
               "FTP서버 127.0.0.1(포트 1)에 접속하지 못했습니다.\r\n\r\nCouldn't connect");
    // Text that is no host name is refused as such, never read as a path, user or port.
    QTest::newRow("host with a path")
        << QStringLiteral("127.0.0.1/../etc") << FtpTestServer::password << false
        << QStringLiteral("서버 이름이나 IP 주소가 아닙니다.\r\n\r\nBad hostname");
    QTest::newRow("host with a user")
        << QStringLiteral("evil@127.0.0.1") << FtpTestServer::password << false
        << QStringLiteral("서버 이름이나 IP 주소가 아닙니다.\r\n\r\nBad hostname");
}

void TestFtpTransfer::loginAndAddressFailuresAreConnectErrors()
{
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(bool, withServer);
    QFETCH(QString, expected);
    TestAppFolder f;
    std::optional<FtpTestServer> server;
    FtpServer target;
    target.host = host;
    target.user = FtpTestServer::user;
    target.password = password;
    target.passive = true;
    target.port = 1; // tcpmux: nothing listens there
    if (withServer) {
        // Only the login row has a server. The other rows hit a closed port or are refused before
        // any connection.
        server.emplace();
        target.port = server->port();
    }
    try {
        UploadDataFiles(target, {});
        QFAIL("connected");
    } catch (const FtpConnectError& e) {
        QVERIFY2(e.message().contains(expected, Qt::CaseInsensitive), qPrintable(e.message()));
        // The password must not appear in the message shown.
        QVERIFY2(!e.message().contains(password), qPrintable(e.message()));
    }
    // Download must fail with the same error type as upload.
    QVERIFY_THROWS_EXCEPTION(FtpConnectError, DownloadDataFiles(f.dm(), target, {}));
}

void TestFtpTransfer::settingsKeepThePasswordEncoded()
{
    TestAppFolder f(false);
    FtpSettings s;
    s.server = QStringLiteral("ftp.example.kr");
    s.port = QStringLiteral("2121");
    s.user = QStringLiteral("소담");
    s.password = QStringLiteral("pa55-word");
    s.passive = true;
    s.savePassword = true;
    QVERIFY(SaveFtpSettings(s));
    // The settings file on disk must not contain the password as typed.
    QVERIFY(!fileBytes(f.settingsPath()).contains("pa55-word"));
    FtpSettings read = LoadFtpSettings();
    QCOMPARE(read.server, s.server);
    QCOMPARE(read.port, s.port);
    QCOMPARE(read.user, s.user);
    QCOMPARE(read.password, s.password);
    QCOMPARE(read.passive, true);
    QCOMPARE(read.savePassword, true);

    // With savePassword off, the next save drops the stored password.
    s.savePassword = false;
    QVERIFY(SaveFtpSettings(s));
    read = LoadFtpSettings();
    QCOMPARE(read.password, QString());
    QCOMPARE(read.savePassword, false);

    // A character the settings file cannot hold: the password is not kept at all.
    s.savePassword = true;
    s.password = QStringLiteral("pw\u00e9\u4e00\U0001F600");
    QVERIFY(!SaveFtpSettings(s));
    QCOMPARE(LoadFtpSettings().password, QString());
}

void TestFtpTransfer::settingsDefaults()
{
    // With nothing saved, the port is "21", passive mode is off and saving the password is on.
    TestAppFolder f(false);
    const FtpSettings read = LoadFtpSettings();
    QCOMPARE(read.server, QString());
    QCOMPARE(read.port, QStringLiteral("21"));
    QCOMPARE(read.user, QString());
    QCOMPARE(read.password, QString());
    QCOMPARE(read.passive, false);
    QCOMPARE(read.savePassword, true);
}

void TestFtpTransfer::serverFilesAreDescribedBeforeTheDownload_data()
{
    QTest::addColumn<bool>("passive");
    QTest::newRow("passive") << true;
    QTest::newRow("active") << false;
}

// The question before a download names each server file's time and size beside the local
// one's, read without retrieving anything; a missing file is told before anything is asked.
void TestFtpTransfer::serverFilesAreDescribedBeforeTheDownload()
{
    QFETCH(bool, passive);
    TestAppFolder f;
    FtpTestServer server;
    QVERIFY(server.isRunning());
    serveDataFiles(server, 40);
    const QString remoteLedger = server.file(QStringLiteral("Sodam-Ledger/Jb-Data.mdb"));
    // A fixed modification time on the server ledger lets the listed time be compared exactly.
    const QDateTime stamp(QDate(2026, 12, 12), QTime(18, 5, 30));
    {
        QFile file(remoteLedger);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    // The list comes back with the ledger first and the memo second, carrying the server's sizes
    // and times.
    const QList<DataFileFacts> remote = ServerDataFiles(serverFor(server, passive));
    QCOMPARE(remote.size(), 2);
    QCOMPARE(remote.at(0).name, ledgerName);
    QCOMPARE(remote.at(0).size, QFileInfo(remoteLedger).size());
    QCOMPARE(remote.at(0).modified, stamp);
    QCOMPARE(remote.at(1).name, memoName);
    QCOMPARE(remote.at(1).size,
             QFileInfo(server.file(QStringLiteral("Sodam-Ledger/Mm-Data.mdb"))).size());
    // Describing the files leaves nothing in the work folder.
    QVERIFY(workFiles().isEmpty());

    // A size of -1 with a null time stands for a local file whose facts are unknown.
    const QList<DataFileFacts> local{
        {ledgerName, 1234567, QDateTime(QDate(2026, 12, 1), QTime(7, 0))}, {memoName, -1, {}}};
    const QString question = DownloadQuestion(
        {{ledgerName, 20480, stamp}, {memoName, 8192, QDateTime(QDate(2026, 12, 2), QTime(9, 9))}},
        local);
    // Sizes are grouped with commas, times are shown to the minute, and a local file without facts
    // gets the unknown-date and unknown-size wording.
    QVERIFY2(question.contains(QStringLiteral("\r\nJb-Data.mdb\r\n    서버: 2026-12-12 18:05, "
                                              "20,480 바이트\r\n    이 컴퓨터: 2026-12-01 "
                                              "07:00, 1,234,567 바이트\r\n")),
             qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("\r\nMm-Data.mdb\r\n    서버: 2026-12-02 09:09, "
                                              "8,192 바이트\r\n    이 컴퓨터: 날짜 모름, 크기 "
                                              "모름\r\n")),
             qPrintable(question));
    // The question also mentions the Backup/auto/ folder.
    QVERIFY2(question.contains(QStringLiteral("Backup/auto/")), qPrintable(question));

    // With the memo removed, describing throws the same not-received message that the download
    // uses.
    QFile::remove(server.file(QStringLiteral("Sodam-Ledger/Mm-Data.mdb")));
    try {
        ServerDataFiles(serverFor(server, passive));
        QFAIL("a missing server file was described");
    } catch (const MaintenanceError& e) {
        QVERIFY2(e.message().startsWith(
                     QStringLiteral("서버의 Mm-Data.mdb 파일을 받지 못했습니다.\r\n\r\n")),
                 qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(TestFtpTransfer)
#include "tst_ftptransfer.moc"
