/*
 * Compacts both data files in place with VACUUM INTO. CompactDataFiles takes a safety copy and
 * closes the connections. It then runs compactFile on the ledger and then the memo file. Any error
 * is held until the connections are reopened. compactFile writes the work file, checks it with
 * DataFileProblem and renames it over the data file. On each failure it removes the work file it
 * made, so the data file is left untouched.
 */
#include "maintenance/Compaction.h"

#include "maintenance/FolderFiles.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "maintenance/Snapshot.h"
#include "store/DataFileCheck.h"
#include "store/TdmData.h"

#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void compactFile(const QString& dataFile, DataFileKind kind)
{
    // Each data file has its own work file, so one failure does not block the other's next run.
    const QString work = CompactionWorkFile(dataFile);
    // Never written over: it may be all that is left of an earlier run.
    if (QFileInfo::exists(work))
        throw MaintenanceError(QStringLiteral("작업파일이 이미 있습니다: %1").arg(work));
    try {
        Connection connection(QStringLiteral("compact"));
        connection.open(dataFile);
        VacuumInto(connection, work);
    } catch (const StoreError& e) {
        QFile::remove(work); // incomplete
        throw MaintenanceError(e.message());
    }
    // The work file is checked before the rename, so a bad copy never replaces the data file.
    const QString problem = DataFileProblem(work, kind);
    if (!problem.isEmpty()) {
        QFile::remove(work);
        throw MaintenanceError(problem);
    }
    if (!RenameOver(work, dataFile)) {
        QFile::remove(work);
        throw MaintenanceError(QStringLiteral("%1을(를) 바꿀 수 없습니다").arg(dataFile));
    }
}

} // namespace

QString CompactionWorkFile(const QString& dataFile)
{
    const QFileInfo info(dataFile);
    // completeBaseName drops only the last suffix, so "a.b.mdb" becomes "a.b.$$$".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".$$$"));
}

void CompactDataFiles(TdmData& dm)
{
    using namespace MaintenancePaths;
    const QString ledger = inFolder(dataFolder(), ledgerName);
    const QString memo = inFolder(dataFolder(), memoName);
    // If the safety copy throws, the connections are still open and nothing has been touched.
    TakeSafetyCopy(SafetyReason::Compaction);
    dm.closeAll();
    // The failure is held so reopenAll always runs before the error is raised.
    std::optional<QString> failure;
    try {
        compactFile(ledger, DataFileKind::Ledger);
        // When the ledger fails, the memo file is not attempted.
        compactFile(memo, DataFileKind::Memo);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    dm.reopenAll();
    if (failure)
        throw MaintenanceError(*failure);
}
