/*
 * Puts checked data files from an incoming folder in place of the live ones. InstallDataFiles
 * first checks every entry of the folder and refuses the lot if any is not a usable data file. It
 * then closes the connections, copies the folder over the data folder and reopens the connections.
 * Files that failed to copy are reported only after the reopening.
 */
#include "maintenance/DataFileInstall.h"

#include "maintenance/FolderFiles.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"
#include "store/DataFileCheck.h"
#include "store/TdmData.h"

#include <QDir>

QString UnusableFileMessage(const QString& name, const QString& problem)
{
    return QStringLiteral("%1은(는) 소담장부의 자료파일로 쓸 수 없어 바꾸지 않았습니다\r\n(%2)")
        .arg(name, problem);
}

QStringList InstallDataFiles(TdmData& dm, const QString& incomingFolder)
{
    const QDir incoming(incomingFolder);
    // Hidden entries and subfolders are listed too, so any stray item refuses the whole install.
    const QStringList names =
        incoming.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const auto kind = MaintenancePaths::kindOfName(name);
        const QString problem = kind ? DataFileProblem(incoming.filePath(name), *kind)
                                     : QStringLiteral("자료파일이 아닙니다");
        if (!problem.isEmpty())
            throw MaintenanceError(UnusableFileMessage(name, problem));
    }
    // An empty folder returns before the connections are closed.
    if (names.isEmpty())
        return names;

    dm.closeAll();
    const QStringList failed = CopyFolderFiles(incomingFolder, MaintenancePaths::dataFolder());
    // The connections are reopened before any copy failure is raised, so the program keeps
    // working.
    dm.reopenAll();
    if (!failed.isEmpty())
        throw MaintenanceError(QStringLiteral("다음 파일을 바꾸지 못했습니다\r\n%1")
                                   .arg(failed.join(QStringLiteral("\r\n"))));
    return names;
}
