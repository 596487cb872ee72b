/*
 * Checks ParseFtpAddress, which turns typed server text either into a host with an optional port
 * or into a refusal. Accepted input may carry surrounding blanks, an ftp scheme in any letter
 * case, trailing slashes, a port after a colon, and IPv6 hosts with or without brackets. The
 * expected host drops all of those and keeps its own letter case. Refused input includes other
 * schemes, user names, folders, bad ports and characters no host can hold. Every refusal must be a
 * plain box whose message contains an example address.
 */
#include "maintenance/FtpAddress.h"

#include <QtTest>

class TestFtpAddress : public QObject {
    Q_OBJECT

private slots:
    void acceptedAddresses_data();
    void acceptedAddresses();
    void refusedAddresses_data();
    void refusedAddresses();
};

void TestFtpAddress::acceptedAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port"); // 0: none named
    QTest::newRow("host name") << QStringLiteral("ftp.sodam.kr") << QStringLiteral("ftp.sodam.kr")
                               << 0;
    QTest::newRow("blanks around")
        << QStringLiteral("  ftp.sodam.kr\t") << QStringLiteral("ftp.sodam.kr") << 0;
    QTest::newRow("IPv4") << QStringLiteral("127.0.0.1") << QStringLiteral("127.0.0.1") << 0;
    QTest::newRow("ftp scheme") << QStringLiteral("ftp://ftp.sodam.kr")
                                << QStringLiteral("ftp.sodam.kr") << 0;
    QTest::newRow("scheme in capitals")
        << QStringLiteral("FTP://Ftp.Sodam.kr") << QStringLiteral("Ftp.Sodam.kr") << 0;
    QTest::newRow("trailing slash")
        << QStringLiteral("ftp.sodam.kr/") << QStringLiteral("ftp.sodam.kr") << 0;
    QTest::newRow("host and port")
        << QStringLiteral("ftp.sodam.kr:2121") << QStringLiteral("ftp.sodam.kr") << 2121;
    QTest::newRow("scheme, port and slashes")
        << QStringLiteral("ftp://ftp.sodam.kr:2121//") << QStringLiteral("ftp.sodam.kr") << 2121;
    // A colon with nothing after it counts as no port, giving 0 rather than a refusal.
    QTest::newRow("empty port after colon")
        << QStringLiteral("ftp.sodam.kr:") << QStringLiteral("ftp.sodam.kr") << 0;
    // 65535 is the highest port accepted; 65536 is refused in the table below.
    QTest::newRow("highest port") << QStringLiteral("ftp.sodam.kr:65535")
                                  << QStringLiteral("ftp.sodam.kr") << 65535;
    QTest::newRow("IPv6 with port")
        << QStringLiteral("[::1]:2121") << QStringLiteral("::1") << 2121;
    QTest::newRow("IPv6 in brackets")
        << QStringLiteral("[fe80::1]") << QStringLiteral("fe80::1") << 0;
    // A bare address with several colons is read as IPv6 rather than as host:port.
    QTest::newRow("IPv6 bare") << QStringLiteral("::1") << QStringLiteral("::1") << 0;
    QTest::newRow("IPv6 with scheme and slash")
        << QStringLiteral("ftp://[2001:db8::7]:21/") << QStringLiteral("2001:db8::7") << 21;
    // A non-ASCII domain is expected back exactly as typed.
    QTest::newRow("Korean domain")
        << QStringLiteral("소담.한국") << QStringLiteral("소담.한국") << 0;
}

void TestFtpAddress::acceptedAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, host);
    QFETCH(int, port);
    const FtpAddress address = ParseFtpAddress(typed);
    // The refusal is tested as a boolean, and it must test false for an accepted address.
    QVERIFY2(!address.refusal, qPrintable(address.refusal.message));
    QCOMPARE(address.host, host);
    QCOMPARE(address.port, port);
}

void TestFtpAddress::refusedAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("says"); // part of the message
    // Empty, blank-only and scheme-only input all get the same request to enter a server.
    QTest::newRow("empty") << QString() << QStringLiteral("FTP서버를 입력해 주십시오");
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringLiteral("FTP서버를 입력해");
    QTest::newRow("scheme only") << QStringLiteral("ftp://") << QStringLiteral("FTP서버를 입력해");
    QTest::newRow("sftp") << QStringLiteral("sftp://ftp.sodam.kr")
                          << QStringLiteral("sftp:// 주소로는 주고받을 수 없습니다");
    QTest::newRow("web address") << QStringLiteral("http://sodam.kr")
                                 << QStringLiteral("http:// 주소로는");
    // A user part is refused whether or not a password follows it.
    QTest::newRow("user name") << QStringLiteral("ftp://user@ftp.sodam.kr")
                               << QStringLiteral("아이디, 암호 칸에");
    QTest::newRow("user and password")
        << QStringLiteral("user:pw@ftp.sodam.kr") << QStringLiteral("아이디, 암호 칸에");
    QTest::newRow("folder") << QStringLiteral("ftp.sodam.kr/backup")
                            << QStringLiteral("폴더를 붙이지 마십시오");
    // A ".." path is refused as a folder, like any other path.
    QTest::newRow("climbing path")
        << QStringLiteral("127.0.0.1/../etc") << QStringLiteral("폴더를 붙이지 마십시오");
    // Port text that is not a number from 1 to 65535 is refused, and the message quotes it back as
    // typed.
    QTest::newRow("port not a number") << QStringLiteral("ftp.sodam.kr:ftp")
                                       << QStringLiteral("포트 'ftp'이(가) 올바르지 않습니다");
    QTest::newRow("port zero") << QStringLiteral("ftp.sodam.kr:0") << QStringLiteral("포트 '0'");
    QTest::newRow("port too high")
        << QStringLiteral("ftp.sodam.kr:65536") << QStringLiteral("포트 '65536'");
    QTest::newRow("negative port")
        << QStringLiteral("ftp.sodam.kr:-21") << QStringLiteral("포트 '-21'");
    // Blanks, backslashes, unclosed brackets, text after a bracket, a name in brackets, extra
    // colons and a port with no host all get the same not-a-host message.
    QTest::newRow("blank inside") << QStringLiteral("ftp sodam.kr")
                                  << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
    QTest::newRow("backslash") << QStringLiteral("ftp.sodam.kr\\")
                               << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
    QTest::newRow("unclosed bracket")
        << QStringLiteral("[::1") << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
    QTest::newRow("text after bracket")
        << QStringLiteral("[::1]x") << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
    QTest::newRow("name in brackets") << QStringLiteral("[ftp.sodam.kr]:21")
                                      << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
    QTest::newRow("two colons in a name") << QStringLiteral("ftp.sodam.kr:21:21")
                                          << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
    QTest::newRow("port without host")
        << QStringLiteral(":2121") << QStringLiteral("서버 이름이나 IP 주소가 아닙니다");
}

void TestFtpAddress::refusedAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, says);
    const FtpAddress address = ParseFtpAddress(typed);
    QVERIFY2(address.refusal.message.contains(says), qPrintable(address.refusal.message));
    QCOMPARE(address.refusal.box, Refusal::Box::Plain);
    // Every refusal shows what to type instead.
    QVERIFY2(address.refusal.message.contains(QStringLiteral("예: ftp.example.com")),
             qPrintable(address.refusal.message));
}

QTEST_GUILESS_MAIN(TestFtpAddress)
#include "tst_ftpaddress.moc"
