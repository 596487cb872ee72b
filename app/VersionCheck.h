#pragma once

#include <atomic>
#include <memory>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThread>

// Asks the maker's site for the date stamp of the newest release and compares it with ours.
// The transfer itself is synchronous; BackgroundVersionCheck runs it off the window's thread.
class VersionCheck {
public:
    static constexpr long long VersionStamp = 20070219;
    // A version file is a few bytes: a site that takes longer than this is as good as absent.
    static constexpr long ConnectTimeoutSeconds = 3;
    static constexpr long TotalTimeoutSeconds = 5;

    enum class Outcome { Latest, NewVersion, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString message; // the text to show the user
    };

    explicit VersionCheck(QString versionFileAddress);

    // Body of the version file; raises std::runtime_error with the transfer's error text
    // (an HTTP status of 400 or more is an error, reported by its status line). A transfer
    // under way stops soon after *cancel turns true.
    QByteArray fetch(const std::atomic<bool>* cancel = nullptr) const;
    // The body with blanks and line breaks trimmed, read as a decimal integer; raises
    // std::runtime_error when it is not one.
    static long long parseStamp(const QByteArray& body);
    // Fetches and compares; never raises.
    Result run(const std::atomic<bool>* cancel = nullptr) const;

    static QString newVersionMessage();
    static QString latestMessage();
    static QString errorMessage(const QString& errorText);

private:
    QString m_address;
};

// One version check on a thread of its own, so the window stays responsive while the site is
// slow or absent. finished() comes on the thread that started it. Destroying the object during
// a check stops the transfer and waits for the thread, which then ends within about a second.
class BackgroundVersionCheck : public QObject {
    Q_OBJECT
public:
    explicit BackgroundVersionCheck(QString versionFileAddress, QObject* parent = nullptr);
    ~BackgroundVersionCheck() override;

    // Starts a check unless one is running; false when one was.
    bool start();
    bool isRunning() const { return m_thread != nullptr; }

signals:
    void finished(VersionCheck::Outcome outcome, const QString& message);

private:
    void stop();

    QString m_address;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::unique_ptr<QThread> m_thread;
};
