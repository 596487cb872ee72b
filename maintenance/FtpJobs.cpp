#include "maintenance/FtpJobs.h"

#include "maintenance/DataFileInstall.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "maintenance/Snapshot.h"
#include "maintenance/WorkFolder.h"

#include <QFileInfo>

using namespace MaintenancePaths;

void UploadDataFiles(const FtpServer& server, const FtpProgress& progress)
{
    const QTemporaryDir snapshots = MakeJobFolder(QStringLiteral("upload"));
    const QStringList files = SnapshotFiles(dataFolder(), dataFileNames(), snapshots.path());
    FtpSession session(server, progress);
    session.connect();
    QStringList uploads;
    QList<std::pair<QString, QString>> moves;
    try {
        for (const QString& file : files) {
            const QString name = QFileInfo(file).fileName();
            const QString upload = name + uploadSuffix;
            // Listed before the transfer: a broken one leaves a fragment to clear away.
            uploads << upload;
            session.store(file, upload);
            moves.append({upload, name});
        }
        session.rename(moves);
    } catch (...) {
        session.removeQuietly(uploads);
        throw;
    }
    session.quit();
}

QStringList DownloadDataFiles(TdmData& dm, const FtpServer& server, const FtpProgress& progress)
{
    const QTemporaryDir incoming = MakeJobFolder(QStringLiteral("download"));
    FtpSession session(server, progress);
    session.connect();
    for (const QString& name : dataFileNames()) {
        const QString leftover = inFolder(workFolder(), name);
        if (QFileInfo::exists(leftover))
            throw MaintenanceError(
                QStringLiteral("작업폴더에 이미 %1 파일이 있습니다 (%2)").arg(name, leftover));
        session.retrieve(name, inFolder(incoming.path(), name));
    }
    session.quit();
    TakeSafetyCopy(SafetyReason::Download);
    return InstallDataFiles(dm, incoming.path());
}
