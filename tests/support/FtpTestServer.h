#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A real FTP server (python3-pyftpdlib, tests/data/ftp_server.py) on 127.0.0.1 at a free port,
// serving a fresh root folder; started by the constructor, stopped when the object ends.
class FtpTestServer {
public:
    struct Options {
        int bytesPerSecond = 0; // 0: full speed
        double dropAfter = 0.0; // seconds after a transfer begins; 0: never
        QString dropOnly;       // drop only transfers of files whose name holds this
        QStringList refuse;     // "COMMAND:text": the command fails when its argument holds text
    };
    static const QString user;
    static const QString password;

    FtpTestServer();
    explicit FtpTestServer(const Options& options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool isRunning() const { return m_port > 0; }
    int port() const { return m_port; }
    QString root() const { return m_root.path(); }
    // A path under the server's root ("Sodam-Ledger/Jb-Data.mdb").
    QString file(const QString& relative) const { return m_root.filePath(relative); }

private:
    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
};
