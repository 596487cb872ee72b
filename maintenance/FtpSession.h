#pragma once

#include "maintenance/Handles.h"
#include "maintenance/MaintenanceError.h"

#include <functional>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// Where and how to connect.
struct FtpServer {
    QString host;
    int port = 21;
    QString user; // empty: anonymous
    QString password;
    bool passive = false;
};

enum class FtpDirection { Download, Upload };
// Bytes of the current file moved so far and its size (0 while unknown).
using FtpProgress = std::function<void(FtpDirection direction, qint64 done, qint64 total)>;

struct FtpFileFacts {
    qint64 size = -1;
    QDateTime modified;
};

// The server could not be reached or refused the login.
class FtpConnectError : public MaintenanceError {
public:
    using MaintenanceError::MaintenanceError;
};

// The folder on the server that holds the data files, directly under its root.
inline const QString FtpFolder = QStringLiteral("Sodam-Ledger");

// One FTP connection (libcurl): connect and log in, then store, retrieve, rename and delete files
// of the folder "Sodam-Ledger" under the server's root, in image (binary) mode, over passive or
// active data connections. A failure says in Korean what was not done, with libcurl's text for
// the failed request and the server's refusal as detail, never holding the password. The
// connection ends with QUIT when quit() is called or the session ends.
class FtpSession {
public:
    FtpSession(FtpServer server, FtpProgress progress);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Raises FtpConnectError.
    void connect();
    // Stores a local file under remoteName, replacing it; creates the folder when missing.
    // Raises MaintenanceError.
    void store(const QString& localPath, const QString& remoteName);
    // Retrieves remoteName into localPath, which must not exist yet. Raises MaintenanceError.
    void retrieve(const QString& remoteName, const QString& localPath);
    // The size and modification time the server tells of remoteName (SIZE, MDTM); -1 and an
    // invalid time for what it does not tell. Raises MaintenanceError, also when there is no
    // such file.
    FtpFileFacts facts(const QString& remoteName);
    // Renames each file (from, to) of the folder over `to`, in order, in one request. Raises
    // MaintenanceError at the first rename the server refuses.
    void rename(const QList<std::pair<QString, QString>>& moves);
    // Deletes the named files of the folder where the server lets it; raises nothing.
    void removeQuietly(const QStringList& remoteNames) noexcept;
    void quit();

    // Called by libcurl while a transfer runs.
    void reportProgress(qint64 downTotal, qint64 downNow, qint64 upTotal, qint64 upNow);
    // Called by libcurl with each line the server answers.
    void noteReply(const QByteArray& line);

private:
    CurlUrl urlFor(const QString& path) const;
    void prepare(const QString& path);
    void perform(const QString& notDone, bool connecting);
    void transfer(FtpDirection direction, const QString& notDone);
    void runCommands(const QStringList& commands, const QString& notDone);
    QString scrubbed(const QString& message) const;

    FtpServer m_server;
    FtpProgress m_progress;
    std::optional<FtpDirection> m_transfer; // while a file moves
    // The server's last answer within the current request. libcurl's error buffer is no guide:
    // it keeps the first note of a request, and in active mode that is a harmless remark about
    // the data connection's listening socket, written before any real failure.
    QByteArray m_lastReply;
    CurlUrl m_url;
    CurlHandle m_curl;
};
