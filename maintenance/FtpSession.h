#pragma once

#include "maintenance/Handles.h"
#include "maintenance/MaintenanceError.h"

#include <functional>
#include <optional>
#include <QString>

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

// The server could not be reached or refused the login.
class FtpConnectError : public MaintenanceError {
public:
    using MaintenanceError::MaintenanceError;
};

// The folder on the server that holds the data files, directly under its root.
inline const QString FtpFolder = QStringLiteral("Sodam-Ledger");

// One FTP connection (libcurl): connect and log in, then store and retrieve files of the folder
// "Sodam-Ledger" under the server's root, in image (binary) mode, over passive or active data
// connections. Messages are libcurl's, never holding the password. The connection ends with
// QUIT when quit() is called or the session ends.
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
    void quit();

    // Called by libcurl while a transfer runs.
    void reportProgress(qint64 downTotal, qint64 downNow, qint64 upTotal, qint64 upNow);

private:
    CurlUrl urlFor(const QString& path) const;
    void prepare(const QString& path);
    void perform(bool connecting);
    void transfer(FtpDirection direction);
    QString scrubbed(const QString& message) const;

    FtpServer m_server;
    FtpProgress m_progress;
    std::optional<FtpDirection> m_transfer; // while a file moves
    // Declared before the handle, which refers to both until it is cleaned up.
    char m_error[CURL_ERROR_SIZE] = {};
    CurlUrl m_url;
    CurlHandle m_curl;
};
