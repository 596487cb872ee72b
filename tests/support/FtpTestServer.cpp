/*
 * Runs an FTP server script under python3 as a child process and turns the credentials and each
 * set Options field into command-line flags. The constructor then waits for the port that the
 * script prints. A port left at 0 means the server did not start, which isRunning reports. The
 * destructor kills the child if it is still running.
 */
#include "support/FtpTestServer.h"

const QString FtpTestServer::user = QStringLiteral("sodam");
const QString FtpTestServer::password = QStringLiteral("s3cret-pw");

FtpTestServer::FtpTestServer() : FtpTestServer(Options{}) {}

FtpTestServer::FtpTestServer(const Options& options)
{
    // If the temporary root could not be made, no server is started and the port stays 0.
    if (!m_root.isValid())
        return;
    QStringList args = {QStringLiteral(SODAM_TEST_DATA "/ftp_server.py"),
                        QStringLiteral("--root"),
                        m_root.path(),
                        QStringLiteral("--user"),
                        user,
                        QStringLiteral("--password"),
                        password};
    // Each option is passed only when it is set; refuse adds one --refuse pair per entry.
    if (options.bytesPerSecond > 0)
        args << QStringLiteral("--rate") << QString::number(options.bytesPerSecond);
    if (options.dropAfter > 0)
        args << QStringLiteral("--drop-after") << QString::number(options.dropAfter);
    if (!options.dropOnly.isEmpty())
        args << QStringLiteral("--drop-only") << options.dropOnly;
    for (const QString& refusal : options.refuse)
        args << QStringLiteral("--refuse") << refusal;
    // The server's error output is forwarded, so only its standard output is read here, and that
    // is where the port line comes from.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    // The server prints its port once it listens.
    while (m_process.waitForReadyRead(20000)) {
        if (m_process.canReadLine()) {
            m_port = m_process.readLine().trimmed().toInt();
            break;
        }
    }
}

FtpTestServer::~FtpTestServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        // Kill, then wait at most 5 seconds, so the destructor cannot hang on a stuck server.
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}
