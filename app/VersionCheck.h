#pragma once

#include <QByteArray>
#include <QString>

// Asks the maker's site for the date stamp of the newest release and compares it with ours.
// The transfer is synchronous; short time-outs keep an absent network from holding the window.
class VersionCheck {
public:
    static constexpr long long VersionStamp = 20070219;
    // The check runs on the one user-interface thread, so these bound how long the window can
    // stand still; a version file is a few bytes.
    static constexpr long ConnectTimeoutSeconds = 3;
    static constexpr long TotalTimeoutSeconds = 5;

    enum class Outcome { Latest, NewVersion, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString message; // the text to show the user
    };

    explicit VersionCheck(QString versionFileAddress);

    // Body of the version file; raises std::runtime_error with the transfer's error text
    // (an HTTP status of 400 or more is an error, reported by its status line).
    QByteArray fetch() const;
    // The body with blanks and line breaks trimmed, read as a decimal integer; raises
    // std::runtime_error when it is not one.
    static long long parseStamp(const QByteArray& body);
    // Fetches and compares; never raises.
    Result run() const;

    static QString newVersionMessage();
    static QString latestMessage();
    static QString errorMessage(const QString& errorText);

private:
    QString m_address;
};
