#include "app/AppPaths.h"
#include "app/gui/MainFrame.h"
#include "app/MakerSite.h"
#include "app/VersionCheck.h"
#include "ledger/TfmMain.h"
#include "support/ScriptedDialogs.h"
#include "support/TestAppFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A port on 127.0.0.1 that nothing listens on: bound by the system, then released.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

} // namespace

// The version check against a real HTTP server on 127.0.0.1 serving a temporary site folder.
class TestVersionCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_site;
    QProcess m_server;
    QString m_address;

    void publish(const QByteArray* content)
    {
        const QString file = m_site.filePath(u"pds/sodam-ledger.ver"_s);
        QFile::remove(file);
        if (!content)
            return;
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(*content);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_site.isValid());
        QVERIFY(QDir(m_site.path()).mkpath(u"pds"_s));
        // Port 0: the system picks a free port, which the server prints once it listens.
        m_server.start(u"/usr/bin/python3"_s,
                       {u"-u"_s, u"-m"_s, u"http.server"_s, u"0"_s, u"--bind"_s, u"127.0.0.1"_s,
                        u"--directory"_s, m_site.path()});
        QVERIFY(m_server.waitForStarted());
        const QRegularExpression portLine(u"port (\\d+)"_s);
        QByteArray out;
        while (!portLine.match(QString::fromUtf8(out)).hasMatch()) {
            QVERIFY2(m_server.waitForReadyRead(10000), "http.server did not start");
            out += m_server.readAllStandardOutput();
        }
        const QString port = portLine.match(QString::fromUtf8(out)).captured(1);
        m_address = u"http://127.0.0.1:"_s + port;
    }

    void cleanupTestCase()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
        SetSiteAddress(u"http://www.sodamsoft.co.kr"_s);
    }

    void outcomes_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const int latest = int(VersionCheck::Outcome::Latest);
        const int newer = int(VersionCheck::Outcome::NewVersion);
        const int failed = int(VersionCheck::Outcome::Failed);
        QTest::newRow("same stamp")
            << true << QByteArray("20070219") << latest << VersionCheck::latestMessage();
        QTest::newRow("one day newer")
            << true << QByteArray("20070220") << newer << VersionCheck::newVersionMessage();
        QTest::newRow("older") << true << QByteArray("20061231") << latest
                               << VersionCheck::latestMessage();
        QTest::newRow("blanks and line breaks") << true << QByteArray(" \t20070301\r\n\r\n")
                                                << newer << VersionCheck::newVersionMessage();
        QTest::newRow("text") << true << QByteArray("abc") << failed
                              << u"에러발생: 'abc' is not a valid integer value"_s;
        QTest::newRow("empty") << true << QByteArray() << failed
                               << u"에러발생: '' is not a valid integer value"_s;
        QTest::newRow("missing file")
            << false << QByteArray() << failed << u"에러발생: HTTP/1.0 404 "_s;
    }

    void outcomes()
    {
        QFETCH(bool, present);
        QFETCH(QByteArray, content);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        publish(present ? &content : nullptr);
        const VersionCheck::Result r = VersionCheck(m_address + u"/pds/sodam-ledger.ver"_s).run();
        QCOMPARE(int(r.outcome), outcome);
        // An HTTP error is told by its status line, whose wording is the server's.
        if (message.endsWith(u' '))
            QVERIFY2(r.message.startsWith(message), qPrintable(r.message));
        else
            QCOMPARE(r.message, message);
    }

    void closedPortIsAnError()
    {
        const QString address = u"http://127.0.0.1:%1/pds/sodam-ledger.ver"_s.arg(closedPort());
        const VersionCheck::Result r = VersionCheck(address).run();
        QCOMPARE(r.outcome, VersionCheck::Outcome::Failed);
        QVERIFY2(r.message.startsWith(u"에러발생: "_s) && r.message.contains(u"127.0.0.1"_s),
                 qPrintable(r.message));
    }

    void siteAddress()
    {
        SetSiteAddress(u"http://example.test/"_s);
        QCOMPARE(VersionFileAddress(), u"http://example.test/pds/sodam-ledger.ver"_s);
        QCOMPARE(HelpPageAddress(), u"http://example.test/jangbu/index.htm"_s);
        QCOMPARE(HomePageAddress(), u"http://example.test/"_s);
    }

    // The menu command reads the site's one address and answers with the program's boxes.
    void menuCommand_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("latest") << QByteArray("20070219\n") << u"알림"_s
                                << int(DialogService::Icon::Information)
                                << u"현재 사용중인 버전이 최신입니다."_s;
        QTest::newRow("new version")
            << QByteArray("20070220\n") << u"알림"_s << int(DialogService::Icon::Information)
            << u"새로운 버전이 있습니다.\r\n\r\n홈페이지에 접속하여 다운로드 하십시오."_s;
        QTest::newRow("error") << QByteArray("abc") << AppTitle << int(DialogService::Icon::None)
                               << u"에러발생: 'abc' is not a valid integer value"_s;
    }

    void menuCommand()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, text);
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        ScriptedDialogs dialogs;
        publish(&content);
        SetSiteAddress(m_address);
        TfmMain main(folder.dm());
        MainFrame frame(main);
        dialogs.answer(DialogService::Answer::Ok);
        main.findChild<QAction*>(u"mnUpdate"_s)->trigger();
        QCOMPARE(int(dialogs.shown().size()), 1);
        QCOMPARE(dialogs.last()->title, title);
        QCOMPARE(int(dialogs.last()->icon), icon);
        QCOMPARE(dialogs.last()->text, text);
    }
};

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
