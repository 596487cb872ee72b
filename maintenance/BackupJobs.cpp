#include "maintenance/BackupJobs.h"

#include "maintenance/DataFileInstall.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/Snapshot.h"
#include "maintenance/WorkFolder.h"

#include <QDir>

void BackupDataFiles(const QString& archivePath, const PercentProgress& progress)
{
    const QString data = MaintenancePaths::dataFolder();
    const QStringList names =
        QDir(data).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    const QTemporaryDir snapshots = MakeJobFolder(QStringLiteral("backup"));
    BackupArchive::write(archivePath, SnapshotFiles(data, names, snapshots.path()), progress);
}

QStringList RestoreDataFiles(TdmData& dm, const QString& archivePath,
                             const PercentProgress& progress)
{
    const QTemporaryDir incoming = MakeJobFolder(QStringLiteral("restore"));
    BackupArchive::extractDataFiles(archivePath, incoming.path(), progress);
    return InstallDataFiles(dm, incoming.path());
}
