/*
 * Tests the version check against local HTTP servers run with python3. One is a static http.server
 * over a temporary site folder, used for fixed outcomes; the other is SlowSite, which holds each
 * request until released and is used for timing. Data-driven rows publish or remove the version
 * file, then either run VersionCheck directly and compare its outcome and message, or trigger the
 * main window's update item and compare the box it shows. Later tests check that the window keeps
 * handling events while the site is silent, that destroying the window mid-check shows nothing,
 * and that a cancel flag set from another thread ends a blocked transfer. The site address is
 * global, and cleanupTestCase restores it.
 */
#include "app/AppPaths.h"
#include "app/MakerSite.h"
#include "app/VersionCheck.h"
#include "frame/MainFrame.h"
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
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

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
    // Port 0 lets the system choose the port; getsockname then reads the chosen one, and close
    // releases it.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The port is stored in network byte order and converted back here.
    return ntohs(addr.sin_port);
}

// A site on 127.0.0.1 that takes every request and answers none until released (a line on its
// standard input); then it answers each with the stamp 20070220.
class SlowSite {
public:
    ~SlowSite()
    {
        // The script serves forever, so it is killed rather than asked to stop.
        m_server.kill();
        m_server.waitForFinished(5000);
    }

    bool start()
    {
        // Each request prints "request" and then blocks on one shared event; the first line on
        // stdin sets the event, after which every waiting request and every later one is answered.
        static const char script[] = R"(
import sys, threading, http.server
go = threading.Event()
class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        print("request", flush=True)
        go.wait()
        body = b"20070220\n"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print("port", server.server_address[1], flush=True)
threading.Thread(target=lambda: (sys.stdin.readline(), go.set()), daemon=True).start()
server.serve_forever()
)";
        // -u keeps the script's output unbuffered, so the port and request lines arrive as soon as
        // they are printed.
        m_server.start(u"/usr/bin/python3"_s, {u"-u"_s, u"-c"_s, QString::fromUtf8(script)});
        if (!m_server.waitForStarted())
            return false;
        const QRegularExpression portLine(u"port (\\d+)"_s);
        // Output is gathered until the port line appears; if no output arrives for 10 seconds,
        // start fails.
        while (!portLine.match(QString::fromUtf8(m_out)).hasMatch()) {
            if (!m_server.waitForReadyRead(10000))
                return false;
            m_out += m_server.readAllStandardOutput();
        }
        m_address = u"http://127.0.0.1:%1/pds/sodam-ledger.ver"_s.arg(
            portLine.match(QString::fromUtf8(m_out)).captured(1));
        return true;
    }

    QString address() const { return m_address; }
    // True once a request has come in; reads what the server said without blocking.
    bool requested()
    {
        // Reads only what is already buffered, and m_out keeps all of it, so once "request" has
        // been seen it stays seen.
        m_out += m_server.readAllStandardOutput();
        return m_out.contains("request");
    }
    // Any line on stdin releases the waiting requests.
    void release() { m_server.write("go\n"); }

private:
    QProcess m_server;
    QByteArray m_out;
    QString m_address;
};

} // namespace

// The version check against a real HTTP server on 127.0.0.1 serving a temporary site folder.
class TestVersionCheck : public QObject {
    Q_OBJECT

    QTemporaryDir m_site;
    QProcess m_server;
    // Base address without a path; tests append the version file's path.
    QString m_address;

    void publish(const QByteArray* content)
    {
        const QString file = m_site.filePath(u"pds/sodam-ledger.ver"_s);
        // Removing the file first makes a null content mean a missing file, which the server
        // answers with 404.
        QFile::remove(file);
        if (!content)
            return;
        QFile f(file);
        // On failure, QVERIFY returns only from publish; the failure is still recorded for the
        // running test.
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
        // Only the base is stored; the port is whatever number followed "port" in the server's
        // output.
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
        // Outcomes are stored as int so they fit a QTest column and can be compared after QFETCH.
        const int latest = int(VersionCheck::Outcome::Latest);
        const int newer = int(VersionCheck::Outcome::NewVersion);
        const int failed = int(VersionCheck::Outcome::Failed);
        // The rows place the boundary between 20070219 and 20070220: 20070219 and 20061231 give
        // Latest, and 20070220 gives NewVersion.
        QTest::newRow("same stamp")
            << true << QByteArray("20070219") << latest << VersionCheck::latestMessage();
        QTest::newRow("one day newer")
            << true << QByteArray("20070220") << newer << VersionCheck::newVersionMessage();
        QTest::newRow("older") << true << QByteArray("20061231") << latest
                               << VersionCheck::latestMessage();
        // Surrounding blanks, tabs and CR LF pairs are removed before the number is read, so
        // 20070301 is found and is newer.
        QTest::newRow("blanks and line breaks") << true << QByteArray(" \t20070301\r\n\r\n")
                                                << newer << VersionCheck::newVersionMessage();
        // Text that is not a number, including an empty file, fails with a message that quotes the
        // text.
        QTest::newRow("text") << true << QByteArray("abc") << failed
                              << u"에러발생: 'abc' is not a valid integer value"_s;
        QTest::newRow("empty") << true << QByteArray() << failed
                               << u"에러발생: '' is not a valid integer value"_s;
        // The trailing space marks this row for a prefix match in outcomes.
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
        // Nothing listens on the port, so the connection is refused rather than answered.
        const QString address = u"http://127.0.0.1:%1/pds/sodam-ledger.ver"_s.arg(closedPort());
        const VersionCheck::Result r = VersionCheck(address).run();
        QCOMPARE(r.outcome, VersionCheck::Outcome::Failed);
        // The error message names the host it tried to reach.
        QVERIFY2(r.message.startsWith(u"에러발생: "_s) && r.message.contains(u"127.0.0.1"_s),
                 qPrintable(r.message));
    }

    void siteAddress()
    {
        SetSiteAddress(u"http://example.test/"_s);
        // A trailing slash in the site address is not doubled when paths are appended.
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
        // An error box uses the program's title and no icon, unlike the two notices.
        QTest::newRow("error") << QByteArray("abc") << AppTitle << int(DialogService::Icon::None)
                               << u"에러발생: 'abc' is not a valid integer value"_s;
    }

    void menuCommand()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QString, text);
        // Each row gets its own data folder and dialog script.
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        ScriptedDialogs dialogs;
        publish(&content);
        SetSiteAddress(m_address);
        TfmMain main(folder.dm());
        MainFrame frame(main);
        // The answer is queued before the trigger because the box comes later, after the check
        // finishes, which QTRY_COMPARE waits for.
        dialogs.answer(DialogService::Answer::Ok);
        main.findChild<QAction*>(u"mnUpdate"_s)->trigger();
        QTRY_COMPARE(int(dialogs.shown().size()), 1);
        QCOMPARE(dialogs.last()->title, title);
        QCOMPARE(int(dialogs.last()->icon), icon);
        QCOMPARE(dialogs.last()->text, text);
    }

    // While the site keeps the check waiting, the window goes on handling events and shows no
    // box; the answer comes once the site answers.
    void windowStaysResponsiveDuringCheck()
    {
        SlowSite site;
        QVERIFY(site.start());
        TestAppFolder folder;
        QVERIFY(folder.isValid());
        ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
        // Only the part before "/pds" is set, because the program appends the version file's path
        // itself.
        SetSiteAddress(site.address().left(site.address().indexOf(u"/pds"_s)));
        TfmMain main(folder.dm());
        MainFrame frame(main);
        QAction* update = main.findChild<QAction*>(u"mnUpdate"_s);
        update->trigger();
        QVERIFY(dialogs.shown().empty());
        int ticks = 0;
        QTimer timer;
        // Ticks counted while the request is pending show that the event loop kept running; three
        // ticks of 10 ms are required.
        connect(&timer, &QTimer::timeout, &timer, [&ticks] { ++ticks; });
        timer.start(10);
        QTRY_VERIFY(site.requested() && ticks >= 3);
        QVERIFY(dialogs.shown().empty());
        QVERIFY(!update->isEnabled()); // one check at a time

        // The answer is queued before release, since the strict script must already hold it when
        // the box appears.
        dialogs.answer(DialogService::Answer::Ok);
        site.release();
        QTRY_COMPARE(int(dialogs.shown().size()), 1);
        QCOMPARE(dialogs.lastText(), VersionCheck::newVersionMessage());
        // The item is enabled again once the check has ended.
        QVERIFY(update->isEnabled());
        QVERIFY(dialogs.allAnswered());
    }

    // Leaving the program while the site keeps the check waiting ends the check: nothing is
    // shown, and the frame goes without waiting for the site.
    void leavingDuringCheck()
    {
        SlowSite site;
        QVERIFY(site.start());
        TestAppFolder folder;
        ScriptedDialogs dialogs(ScriptedDialogs::Mode::Strict);
        SetSiteAddress(site.address().left(site.address().indexOf(u"/pds"_s)));
        auto main = std::make_unique<TfmMain>(folder.dm());
        // The frame is created with new and is not kept; the test reaches its item through the
        // main window.
        new MainFrame(*main);
        main->findChild<QAction*>(u"mnUpdate"_s)->trigger();
        QTRY_VERIFY(site.requested());
        // The window is destroyed while the site is still holding the request, and the site is
        // never released.
        main.reset();
        // Delivers anything the ended check may have posted, so a box it showed would be recorded
        // before the checks below.
        QCoreApplication::processEvents();
        QVERIFY(dialogs.shown().empty());
        QVERIFY(dialogs.allAnswered());
    }

    // A cancelled transfer ends at once with its own error, not by running into the time-out.
    void cancelEndsTransfer()
    {
        SlowSite site;
        QVERIFY(site.start());
        // Shared with the worker thread, so it must be atomic.
        std::atomic<bool> cancel = false;
        VersionCheck::Result result;
        // run blocks in the worker thread, because the site never answers.
        std::thread check([&] { result = VersionCheck(site.address()).run(&cancel); });
        QTRY_VERIFY(site.requested());
        cancel = true;
        // join returns only when run ends; the site is never released, so the cancel flag or a
        // time-out is all that can end it.
        check.join();
        QCOMPARE(result.outcome, VersionCheck::Outcome::Failed);
        QVERIFY2(!result.message.contains(u"timed out"_s), qPrintable(result.message));
    }
};

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
