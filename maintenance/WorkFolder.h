#pragma once

#include <QString>
#include <QTemporaryDir>

// The work folder Temp/ as the maintenance jobs use it. The user may keep files of their own
// there (it can even be the picked backup folder), so a job writes only into a folder of its
// own and removes nothing else.

// A folder of one job's own under Temp/ (created with Temp/ when missing), removed with
// everything in it when the returned object ends. Raises MaintenanceError.
QTemporaryDir MakeJobFolder(const QString& job);
