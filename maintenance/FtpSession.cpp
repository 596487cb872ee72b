#include "maintenance/FtpSession.h"

#include <QFile>
#include <QFileInfo>

namespace {

// No limits in the original client; these only keep a dead server from hanging the program.
constexpr long connectTimeoutSeconds = 20;
constexpr long responseTimeoutSeconds = 30;
constexpr long stalledSeconds = 60;
// Clearing up after a failure is worth a short wait only.
constexpr long cleanupTimeoutSeconds = 5;
// A server's answer is shown as detail; a longer one is cut.
constexpr qsizetype replyShown = 200;

int onProgress(void* session, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
               curl_off_t ulNow)
{
    static_cast<FtpSession*>(session)->reportProgress(dlTotal, dlNow, ulTotal, ulNow);
    return 0;
}

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* session)
{
    if (type == CURLINFO_HEADER_IN)
        static_cast<FtpSession*>(session)->noteReply(QByteArray(data, qsizetype(size)));
    return 0;
}

// The root folder, written "%2F" so that libcurl changes to "/" rather than to a folder
// relative to the login folder.
QString remotePath(const QString& name)
{
    return QStringLiteral("/%2F") + FtpFolder + u'/' + name;
}

// A file of the folder as FTP commands name it, from the server's root.
QByteArray commandPath(const QString& name)
{
    return (u'/' + FtpFolder + u'/' + name).toUtf8();
}

} // namespace

FtpSession::FtpSession(FtpServer server, FtpProgress progress)
    : m_server(std::move(server)), m_progress(std::move(progress))
{
}

FtpSession::~FtpSession() = default;

CurlUrl FtpSession::urlFor(const QString& path) const
{
    CurlUrl url(curl_url());
    if (!url)
        throw FtpConnectError(QStringLiteral("out of memory"));
    QString host = m_server.host;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    // The host goes in as a host only: text that is no host name is refused, never read as a
    // path, user or port.
    const QByteArray hostBytes = host.toUtf8();
    const QByteArray port = QByteArray::number(m_server.port);
    const QByteArray pathBytes = path.toUtf8();
    CURLUcode rc = curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url.get(), CURLUPART_HOST, hostBytes.constData(), 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url.get(), CURLUPART_PORT, port.constData(), 0);
    if (rc == CURLUE_OK)
        rc = curl_url_set(url.get(), CURLUPART_PATH, pathBytes.constData(), 0);
    if (rc != CURLUE_OK)
        throw FtpConnectError(
            QStringLiteral("FTP서버 '%1'에 접속할 수 없습니다: 서버 이름이나 IP 주소가 "
                           "아닙니다.\r\n\r\n%2")
                .arg(m_server.host, QString::fromUtf8(curl_url_strerror(rc))));
    return url;
}

void FtpSession::connect()
{
    m_curl.reset(curl_easy_init());
    if (!m_curl)
        throw FtpConnectError(QStringLiteral("curl_easy_init failed"));
    CURL* h = m_curl.get();
    const QByteArray user = m_server.user.toUtf8();
    const QByteArray password = m_server.password.toUtf8();
    if (!m_server.user.isEmpty()) {
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    // Active mode: the server connects back to the address of the control connection.
    curl_easy_setopt(h, CURLOPT_FTPPORT, m_server.passive ? nullptr : "-");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, responseTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, stalledSeconds);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    // The server's answers reach onDebug only while verbose; nothing is printed.
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &onDebug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);

    // Logging in without a transfer; later requests reuse this connection.
    prepare(QStringLiteral("/"));
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    perform(QStringLiteral("FTP서버 %1(포트 %2)에 접속하지 못했습니다.")
                .arg(m_server.host)
                .arg(m_server.port),
            true);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
}

void FtpSession::prepare(const QString& path)
{
    if (!m_curl)
        throw MaintenanceError(QStringLiteral("FTP서버에 접속해 있지 않습니다."));
    CurlUrl next = urlFor(path);
    curl_easy_setopt(m_curl.get(), CURLOPT_CURLU, next.get());
    m_url = std::move(next);
}

void FtpSession::perform(const QString& notDone, bool connecting)
{
    m_lastReply.clear();
    const CURLcode rc = curl_easy_perform(m_curl.get());
    if (rc == CURLE_OK)
        return;
    // What failed is this request's own code; the server's last answer says why, when it is a
    // refusal (4xx, 5xx).
    QString detail = QString::fromUtf8(curl_easy_strerror(rc));
    if (m_lastReply.startsWith('4') || m_lastReply.startsWith('5'))
        detail += QStringLiteral(": ") + QString::fromUtf8(m_lastReply).left(replyShown);
    QString message = notDone;
    if (rc == CURLE_LOGIN_DENIED)
        message = QStringLiteral("FTP서버에 로그인하지 못했습니다. 아이디와 암호를 "
                                 "확인해 주십시오.");
    message = scrubbed(message + QStringLiteral("\r\n\r\n") + detail);
    if (connecting)
        throw FtpConnectError(message);
    throw MaintenanceError(message);
}

void FtpSession::transfer(FtpDirection direction, const QString& notDone)
{
    m_transfer = direction;
    try {
        perform(notDone, false);
    } catch (...) {
        m_transfer.reset();
        throw;
    }
    m_transfer.reset();
}

void FtpSession::store(const QString& localPath, const QString& remoteName)
{
    prepare(remotePath(remoteName));
    FileHandle in(std::fopen(QFile::encodeName(localPath).constData(), "rb"));
    if (!in)
        throw MaintenanceError(QStringLiteral("%1을(를) 읽을 수 없습니다").arg(localPath));
    CURL* h = m_curl.get();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READDATA, in.get());
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(QFileInfo(localPath).size()));
    curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    const auto reset = [h] {
        curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(h, CURLOPT_READDATA, nullptr);
    };
    try {
        transfer(FtpDirection::Upload, QStringLiteral("%1 파일을 서버에 올리지 못했습니다.")
                                           .arg(QFileInfo(localPath).fileName()));
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

void FtpSession::retrieve(const QString& remoteName, const QString& localPath)
{
    prepare(remotePath(remoteName));
    // "x": a file already there makes the retrieval fail instead of being overwritten.
    FileHandle out(std::fopen(QFile::encodeName(localPath).constData(), "wbx"));
    if (!out)
        throw MaintenanceError(
            QStringLiteral("%1 파일을 만들 수 없습니다 (이미 있거나 쓸 수 없음)").arg(localPath));
    CURL* h = m_curl.get();
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    curl_easy_setopt(h, CURLOPT_WRITEDATA, out.get());
    try {
        transfer(FtpDirection::Download,
                 QStringLiteral("서버의 %1 파일을 받지 못했습니다.").arg(remoteName));
    } catch (...) {
        curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
        throw;
    }
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    if (std::fclose(out.release()) != 0)
        throw MaintenanceError(QStringLiteral("%1 파일을 쓸 수 없습니다").arg(localPath));
}

FtpFileFacts FtpSession::facts(const QString& remoteName)
{
    prepare(remotePath(remoteName));
    CURL* h = m_curl.get();
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_FILETIME, 1L);
    const auto reset = [h] {
        curl_easy_setopt(h, CURLOPT_FILETIME, 0L);
        curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    };
    try {
        perform(QStringLiteral("서버의 %1 파일을 받지 못했습니다.").arg(remoteName), false);
    } catch (...) {
        reset();
        throw;
    }
    reset();
    FtpFileFacts facts;
    curl_off_t size = -1;
    if (curl_easy_getinfo(h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) == CURLE_OK && size >= 0)
        facts.size = qint64(size);
    curl_off_t time = -1;
    if (curl_easy_getinfo(h, CURLINFO_FILETIME_T, &time) == CURLE_OK && time >= 0)
        facts.modified = QDateTime::fromSecsSinceEpoch(qint64(time)).toLocalTime();
    return facts;
}

void FtpSession::runCommands(const QStringList& commands, const QString& notDone)
{
    CurlList list;
    for (const QString& command : commands) {
        curl_slist* longer = curl_slist_append(list.get(), command.toUtf8().constData());
        if (!longer)
            throw MaintenanceError(notDone);
        (void)list.release();
        list.reset(longer);
    }
    // The login folder needs no change of folder: the commands name their files from the root.
    prepare(QStringLiteral("/"));
    CURL* h = m_curl.get();
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_QUOTE, list.get());
    const auto reset = [h] {
        curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
        curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    };
    try {
        perform(notDone, false);
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

void FtpSession::rename(const QList<std::pair<QString, QString>>& moves)
{
    QStringList commands;
    QStringList targets;
    for (const auto& [from, to] : moves) {
        commands << QStringLiteral("RNFR ") + QString::fromUtf8(commandPath(from))
                 << QStringLiteral("RNTO ") + QString::fromUtf8(commandPath(to));
        targets << to;
    }
    runCommands(commands, QStringLiteral("올린 파일로 서버의 %1 파일을 바꾸지 못했습니다.")
                              .arg(targets.join(QStringLiteral(", "))));
}

void FtpSession::removeQuietly(const QStringList& remoteNames) noexcept
{
    if (!m_curl || remoteNames.isEmpty())
        return;
    try {
        QStringList commands;
        // "*": libcurl goes on when the server refuses, as for a file never created.
        for (const QString& name : remoteNames)
            commands << QStringLiteral("*DELE ") + QString::fromUtf8(commandPath(name));
        CURL* h = m_curl.get();
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, cleanupTimeoutSeconds);
        curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, cleanupTimeoutSeconds);
        runCommands(commands, QString());
    } catch (...) {
        // The files stay on the server; the next upload replaces them.
    }
}

void FtpSession::quit()
{
    // Cleaning up the handle sends QUIT on its connection and closes it.
    m_curl.reset();
}

void FtpSession::reportProgress(qint64 downTotal, qint64 downNow, qint64 upTotal, qint64 upNow)
{
    if (!m_progress || !m_transfer)
        return;
    if (*m_transfer == FtpDirection::Upload)
        m_progress(FtpDirection::Upload, upNow, upTotal);
    else
        m_progress(FtpDirection::Download, downNow, downTotal);
}

void FtpSession::noteReply(const QByteArray& line)
{
    const QByteArray text = line.trimmed();
    if (!text.isEmpty())
        m_lastReply = text;
}

QString FtpSession::scrubbed(const QString& message) const
{
    if (m_server.password.isEmpty())
        return message;
    QString text = message;
    return text.replace(m_server.password, QStringLiteral("****"));
}
