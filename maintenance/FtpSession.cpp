#include "maintenance/FtpSession.h"

#include <QFile>
#include <QFileInfo>

namespace {

// No limits in the original client; these only keep a dead server from hanging the program.
constexpr long connectTimeoutSeconds = 20;
constexpr long responseTimeoutSeconds = 30;
constexpr long stalledSeconds = 60;

int onProgress(void* session, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
               curl_off_t ulNow)
{
    static_cast<FtpSession*>(session)->reportProgress(dlTotal, dlNow, ulTotal, ulNow);
    return 0;
}

// The root folder, written "%2F" so that libcurl changes to "/" rather than to a folder
// relative to the login folder.
QString remotePath(const QString& name)
{
    return QStringLiteral("/%2F") + FtpFolder + u'/' + name;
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
            QStringLiteral("%1 (%2)").arg(QString::fromUtf8(curl_url_strerror(rc)), m_server.host));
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
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);

    // Logging in without a transfer; later requests reuse this connection.
    prepare(QStringLiteral("/"));
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    perform(true);
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
}

void FtpSession::prepare(const QString& path)
{
    if (!m_curl)
        throw MaintenanceError(QStringLiteral("not connected"));
    CurlUrl next = urlFor(path);
    curl_easy_setopt(m_curl.get(), CURLOPT_CURLU, next.get());
    m_url = std::move(next);
    m_error[0] = '\0';
}

void FtpSession::perform(bool connecting)
{
    const CURLcode rc = curl_easy_perform(m_curl.get());
    if (rc == CURLE_OK)
        return;
    // The error buffer holds the detail of this failure only.
    const QString message = scrubbed(
        QString::fromUtf8(m_error[0] != '\0' ? m_error : curl_easy_strerror(rc)).trimmed());
    if (connecting)
        throw FtpConnectError(message);
    throw MaintenanceError(message);
}

void FtpSession::transfer(FtpDirection direction)
{
    m_transfer = direction;
    try {
        perform(false);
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
    transfer(FtpDirection::Upload);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(h, CURLOPT_READDATA, nullptr);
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
    transfer(FtpDirection::Download);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    if (std::fclose(out.release()) != 0)
        throw MaintenanceError(QStringLiteral("%1 파일을 쓸 수 없습니다").arg(localPath));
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

QString FtpSession::scrubbed(const QString& message) const
{
    if (m_server.password.isEmpty())
        return message;
    QString text = message;
    return text.replace(m_server.password, QStringLiteral("****"));
}
