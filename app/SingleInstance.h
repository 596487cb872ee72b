#pragma once

#include <QString>

// Keeps a second copy of the program from running: an exclusive flock on the lock file
// "<name>.lock" in the user's runtime folder; start-up names it after the data folder
// (SingleCopyLockName). The kernel releases it if the program dies, so a crashed copy never
// blocks the next start.
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool acquired() const { return m_fd >= 0; }
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};
