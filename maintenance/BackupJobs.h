#pragma once

#include "maintenance/BackupArchive.h"

#include <QString>
#include <QStringList>

class TdmData;

// The backup window's two jobs, apart from the window.

// Packs consistent snapshots of every "*.mdb" file of the data folder into archivePath,
// replacing an archive already there only when the new one is complete. The snapshots are
// taken in a folder of their own under Temp/, removed afterwards. Raises MaintenanceError or
// StoreError.
void BackupDataFiles(const QString& archivePath, const PercentProgress& progress);

// Extracts the data files of the archive into a folder of its own under Temp/ (within the
// unpacking limit of the data folder's disk), checks them and puts them in place of the data
// files with both connections closed (InstallDataFiles), once the copy of the data files they
// replace is kept (SafetyCopy; without it nothing is replaced); the folder is removed afterwards
// and nothing else in Temp/ is touched. An archive without data files, a damaged or oversized one,
// or an unusable file leaves every data file as it was and raises MaintenanceError saying so.
// Returns the names restored. Raises MaintenanceError or StoreError.
QStringList RestoreDataFiles(TdmData& dm, const QString& archivePath,
                             const PercentProgress& progress);
