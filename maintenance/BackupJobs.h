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

// Extracts the data files of the archive under Temp/, checks them and puts them in place of the
// data files with both connections closed (InstallDataFiles), then removes what it extracted
// (nothing else in Temp/). A damaged
// archive or an unusable file leaves every data file as it was. Returns the names restored
// (none for an archive without data files). Raises MaintenanceError or StoreError.
QStringList RestoreDataFiles(TdmData& dm, const QString& archivePath,
                             const PercentProgress& progress);
