/*
 * The backup window's two jobs. Each works in a job folder made by MakeJobFolder, a QTemporaryDir
 * removed when it goes out of scope. The backup snapshots the data folder's "*.mdb" files and
 * archives the snapshots. The restore extracts into its folder, refuses an archive without data
 * files, takes a safety copy and then installs the extracted files.
 */
#include "maintenance/BackupJobs.h"

#include "maintenance/DataFileInstall.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "maintenance/Snapshot.h"
#include "maintenance/WorkFolder.h"

#include <QDir>
#include <QFileInfo>

void BackupDataFiles(const QString& archivePath, const PercentProgress& progress)
{
    const QString data = MaintenancePaths::dataFolder();
    // Only files ending in ".mdb" are backed up, in name order.
    const QStringList names =
        QDir(data).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
    // The snapshots are taken there, so the archive is built from copies rather than the live
    // files.
    const QTemporaryDir snapshots = MakeJobFolder(QStringLiteral("backup"));
    BackupArchive::write(archivePath, SnapshotFiles(data, names, snapshots.path()), progress);
}

QStringList RestoreDataFiles(TdmData& dm, const QString& archivePath,
                             const PercentProgress& progress)
{
    using namespace MaintenancePaths;
    const QTemporaryDir incoming = MakeJobFolder(QStringLiteral("restore"));
    QStringList found;
    try {
        found = BackupArchive::extractDataFiles(
            archivePath, incoming.path(), BackupArchive::unpackLimitFor(dataFolder()), progress);
    } catch (const MaintenanceError& e) {
        throw MaintenanceError(e.message() + QStringLiteral("\r\n자료파일은 바뀌지 않았습니다"));
    }
    if (found.isEmpty())
        throw MaintenanceError(
            QStringLiteral("%1에는 소담장부의 자료파일(%2, %3)이 없어 아무것도 복구하지 않았습니다")
                .arg(QFileInfo(archivePath).fileName(), ledgerName, memoName));
    // The safety copy is taken only once something was found to restore, and before anything is
    // replaced.
    TakeSafetyCopy(SafetyReason::Restore);
    return InstallDataFiles(dm, incoming.path());
}
