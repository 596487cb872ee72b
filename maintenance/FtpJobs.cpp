/*
 * Runs the FTP window's jobs on top of FtpSession. UploadDataFiles snapshots the data files,
 * stores each under a ".part" name and renames them all in one request. ServerDataFiles and
 * LocalDataFiles gather each file's name, size and time for DownloadQuestion. DownloadDataFiles
 * retrieves both files into a job folder, takes a safety copy and hands the folder to
 * InstallDataFiles. Each job connects its session first and quits it at the end; on an exception,
 * the session's destructor ends the connection.
 */
#include "maintenance/FtpJobs.h"

#include "maintenance/AutoBackup.h"
#include "maintenance/DataFileInstall.h"
#include "maintenance/MaintenancePaths.h"
#include "maintenance/SafetyCopy.h"
#include "maintenance/Snapshot.h"
#include "maintenance/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace MaintenancePaths;

void UploadDataFiles(const FtpServer& server, const FtpProgress& progress)
{
    // The QTemporaryDir removes the folder and the snapshots in it when the function returns or
    // raises.
    const QTemporaryDir snapshots = MakeJobFolder(QStringLiteral("upload"));
    const QStringList files = SnapshotFiles(dataFolder(), dataFileNames(), snapshots.path());
    FtpSession session(server, progress);
    session.connect();
    QStringList uploads;
    // Renames are sent only after every store has succeeded, so the server's pair is replaced only
    // once all uploads have arrived.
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
        // removeQuietly raises nothing, so the rethrow carries the original failure. Names already
        // renamed are gone, and the "*" prefix lets their deletions be refused without stopping
        // the rest.
        session.removeQuietly(uploads);
        throw;
    }
    session.quit();
}

namespace {

QString describe(const DataFileFacts& file)
{
    // The time is shown to the minute.
    const QString when = file.modified.isValid()
                             ? file.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                             : QStringLiteral("날짜 모름");
    const QString size =
        file.size >= 0 ? QLocale(QLocale::Korean).toString(file.size) + QStringLiteral(" 바이트")
                       : QStringLiteral("크기 모름");
    return when + QStringLiteral(", ") + size;
}

} // namespace

QList<DataFileFacts> ServerDataFiles(const FtpServer& server)
{
    // No progress is reported, because nothing is transferred.
    FtpSession session(server, {});
    session.connect();
    QList<DataFileFacts> files;
    for (const QString& name : dataFileNames()) {
        // facts raises for a missing file, so a returned list holds every name.
        const FtpFileFacts facts = session.facts(name);
        files.append({name, facts.size, facts.modified});
    }
    session.quit();
    return files;
}

QList<DataFileFacts> LocalDataFiles()
{
    QList<DataFileFacts> files;
    for (const QString& name : dataFileNames()) {
        const QFileInfo info(inFolder(dataFolder(), name));
        // A missing local file gets size -1 and an invalid time, which describe shows as "날짜 모름,
        // 크기 모름".
        if (info.isFile())
            files.append({name, info.size(), info.lastModified()});
        else
            files.append({name, -1, {}});
    }
    return files;
}

QString DownloadQuestion(const QList<DataFileFacts>& server, const QList<DataFileFacts>& local)
{
    QString text = QStringLiteral("서버의 자료파일로 이 컴퓨터의 자료파일을 바꾸겠습니까?\r\n");
    for (const DataFileFacts& remote : server) {
        text += QStringLiteral("\r\n%1\r\n    서버: %2").arg(remote.name, describe(remote));
        // Files are matched by name; a server file with no local match shows only its server line.
        for (const DataFileFacts& mine : local)
            if (mine.name == remote.name)
                text += QStringLiteral("\r\n    이 컴퓨터: %1").arg(describe(mine));
    }
    return text + QStringLiteral("\r\n\r\n바뀌기 전의 자료파일은 %1 폴더에 사본으로 남겨 둡니다.")
                      .arg(QDir::toNativeSeparators(AutoBackup::defaultFolder()));
}

QStringList DownloadDataFiles(TdmData& dm, const FtpServer& server, const FtpProgress& progress)
{
    const QTemporaryDir incoming = MakeJobFolder(QStringLiteral("download"));
    FtpSession session(server, progress);
    session.connect();
    for (const QString& name : dataFileNames()) {
        const QString leftover = inFolder(workFolder(), name);
        // Any leftover stops the job before that file is retrieved.
        if (QFileInfo::exists(leftover))
            throw MaintenanceError(
                QStringLiteral("작업폴더에 이미 %1 파일이 있습니다 (%2)").arg(name, leftover));
        session.retrieve(name, inFolder(incoming.path(), name));
    }
    // The connection is closed before any local file is touched.
    session.quit();
    // The copy is taken only after both files have arrived, and a failing copy raises before
    // anything is installed.
    TakeSafetyCopy(SafetyReason::Download);
    return InstallDataFiles(dm, incoming.path());
}
