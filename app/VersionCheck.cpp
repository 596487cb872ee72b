/*
 * Fetches a small version file with libcurl, reads its body as a decimal stamp and compares it
 * with VersionStamp. fetch gathers the body and last status line into a Transfer through two
 * callbacks, while a progress callback polls an optional cancel flag. run turns every error into a
 * Failed Result. BackgroundVersionCheck runs one check on a QThread and queues finished() back to
 * its own thread; stop() sets the flag before joining the thread.
 */
#include "app/VersionCheck.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace {

// A version file is a few bytes; anything much larger is not one.
constexpr qsizetype kMaxBody = 64 * 1024;

struct Transfer {
    QByteArray body;
    QByteArray statusLine; // the last "HTTP/..." line seen (redirects send several)
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Example: with 65,000 bytes held, a 1,000-byte chunk makes 66,000, over the 65,536 limit, so
    // the chunk is refused.
    if (t->body.size() + static_cast<qsizetype>(n) > kMaxBody)
        return 0; // makes curl fail with a write error
    t->body.append(data, static_cast<qsizetype>(n));
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    const QByteArray line(data, static_cast<qsizetype>(n));
    // Every header line passes through here; keeping only the HTTP/ lines means the final
    // response's status line wins after redirects.
    if (line.startsWith("HTTP/"))
        t->statusLine = line.trimmed();
    return n;
}

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// Called by libcurl while it waits or transfers; a non-zero answer abandons the transfer.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Registered only when fetch got a flag, so the pointer is never null here.
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0;
}

} // namespace

VersionCheck::VersionCheck(QString versionFileAddress) : m_address(std::move(versionFileAddress)) {}

QByteArray VersionCheck::fetch(const std::atomic<bool>* cancel) const
{
    // curl_easy_cleanup runs on every exit, including each throw below.
    const CurlHandle curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw std::runtime_error("curl_easy_init failed");

    Transfer transfer;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = m_address.toUtf8();
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // libcurl uses no signals for its timeouts, which matters because fetch also runs on a worker
    // thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, TotalTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);
    if (cancel) {
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, cancel);
        // Without this, libcurl never calls the progress function, and cancelling would have to
        // wait out the timeouts.
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    }

    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK)
        throw std::runtime_error(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(rc));

    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // curl succeeds on any HTTP answer here, so errors are judged by status: a 404 raises its
    // status line, such as "HTTP/1.1 404 Not Found", or "HTTP 404" when none was kept.
    if (status >= 400) {
        const QByteArray line = transfer.statusLine.isEmpty() ? "HTTP " + QByteArray::number(status)
                                                              : transfer.statusLine;
        throw std::runtime_error(line.toStdString());
    }
    return transfer.body;
}

long long VersionCheck::parseStamp(const QByteArray& body)
{
    const QString text = QString::fromUtf8(body).trimmed();
    bool ok = false;
    // Empty or non-numeric text fails; a body of 20070301 followed by a line break trims to
    // 20070301.
    const long long stamp = text.toLongLong(&ok, 10);
    if (!ok)
        throw std::runtime_error(
            (u'\'' + text + QStringLiteral("' is not a valid integer value")).toStdString());
    return stamp;
}

VersionCheck::Result VersionCheck::run(const std::atomic<bool>* cancel) const
{
    try {
        // The test is strictly greater, so an equal stamp counts as Latest; 20070301 against
        // 20070219 gives NewVersion.
        if (parseStamp(fetch(cancel)) > VersionStamp)
            return {Outcome::NewVersion, newVersionMessage()};
        return {Outcome::Latest, latestMessage()};
    } catch (const std::exception& e) {
        return {Outcome::Failed, errorMessage(QString::fromUtf8(e.what()))};
    }
}

QString VersionCheck::newVersionMessage()
{
    return QStringLiteral("새로운 버전이 있습니다.\r\n\r\n홈페이지에 접속하여 다운로드 하십시오.");
}

QString VersionCheck::latestMessage()
{
    return QStringLiteral("현재 사용중인 버전이 최신입니다.");
}

QString VersionCheck::errorMessage(const QString& errorText)
{
    return QStringLiteral("에러발생: ") + errorText;
}

// ---------------------------------------------------------------------------------------------

BackgroundVersionCheck::BackgroundVersionCheck(QString versionFileAddress, QObject* parent)
    : QObject(parent), m_address(std::move(versionFileAddress))
{
}

BackgroundVersionCheck::~BackgroundVersionCheck()
{
    stop();
}

bool BackgroundVersionCheck::start()
{
    if (m_thread)
        return false;
    // Each check gets a new flag, and the thread holds its own reference, so it never reads the
    // flag of a later start.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    m_thread.reset(QThread::create([this, address = m_address, cancel = m_cancel] {
        const VersionCheck::Result result = VersionCheck(address).run(cancel.get());
        // A cancelled check posts nothing back.
        if (cancel->load())
            return;
        // Queued to this object's thread; a call still queued when the object goes is dropped.
        QMetaObject::invokeMethod(
            this,
            [this, result] {
                // Joins the finished thread and clears m_thread first, so isRunning is false and
                // start works again inside a finished() handler.
                stop();
                emit finished(result.outcome, result.message);
            },
            Qt::QueuedConnection);
    }));
    m_thread->start();
    return true;
}

void BackgroundVersionCheck::stop()
{
    if (!m_thread)
        return;
    // Set before waiting, so the progress callback aborts the transfer rather than the thread
    // running on to its timeout.
    m_cancel->store(true);
    m_thread->wait();
    m_thread.reset();
}
