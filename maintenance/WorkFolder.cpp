/*
 * Makes sure the work folder exists, then creates a uniquely named folder for one job inside it,
 * throwing MaintenanceError with Qt's reason when that fails.
 */
#include "maintenance/WorkFolder.h"

#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"

#include <QDir>

QTemporaryDir MakeJobFolder(const QString& job)
{
    const QString work = MaintenancePaths::workFolder();
    QDir().mkpath(work);
    QTemporaryDir folder(MaintenancePaths::inFolder(work, job + QStringLiteral("-XXXXXX")));
    if (!folder.isValid())
        throw MaintenanceError(
            QStringLiteral("작업폴더를 만들 수 없습니다: %1").arg(folder.errorString()));
    return folder;
}
