#pragma once

#include <QString>
#include <stdexcept>

// A backup, restore, compaction or transfer that could not be completed; the message says why
// and is shown to the user.
class MaintenanceError : public std::runtime_error {
public:
    explicit MaintenanceError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};
