#pragma once

#include <QString>
#include <QTemporaryDir>

// The work folder Temp/ as the maintenance jobs use it.

// A folder of one job's own under Temp/ (created with Temp/ when missing), removed with
// everything in it when the returned object ends. Raises MaintenanceError.
QTemporaryDir MakeJobFolder(const QString& job);

// Deletes every file directly in Temp/ when it goes out of scope, however the job ends.
class EmptyWorkFolderAfter {
public:
    EmptyWorkFolderAfter() = default;
    ~EmptyWorkFolderAfter();
    EmptyWorkFolderAfter(const EmptyWorkFolderAfter&) = delete;
    EmptyWorkFolderAfter& operator=(const EmptyWorkFolderAfter&) = delete;
};
