/*
 * Writes one zip snapshot of the data files per day into its folder and prunes older snapshots.
 * run returns early if the day's archive already exists. Otherwise it makes the folder, writes the
 * archive through BackupDataFiles and then calls prune. Pruning only considers names that
 * isSnapshotName accepts. The on/off switch is a boolean in the settings file.
 */
#include "maintenance/AutoBackup.h"

#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "maintenance/BackupArchive.h"
#include "maintenance/BackupJobs.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace {

// Accepts a name only if it parses as a date and formats back to exactly the same name; a name
// like "copy.zip" or a date without zero padding is rejected.
bool isSnapshotName(const QString& name)
{
    // chopped(4) drops ".zip", so a name of four characters or fewer has no date part at all.
    if (name.size() <= 4)
        return false;
    const QDate day = QDate::fromString(name.chopped(4), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() && BackupArchive::fileName(day) == name;
}

} // namespace

AutoBackup::AutoBackup(QString folder) : m_folder(std::move(folder)) {}

QString AutoBackup::defaultFolder()
{
    return MaintenancePaths::inFolder(MaintenancePaths::backupFolder(), QStringLiteral("auto/"));
}

AutoBackup::Result AutoBackup::run(const QDate& day) const
{
    const QString archive = BackupArchive::pathIn(m_folder, day);
    // With the day's archive present, nothing is written and nothing is pruned.
    if (QFileInfo::exists(archive))
        return Result::AlreadyDone;
    if (!QDir().mkpath(m_folder))
        throw MaintenanceError(QStringLiteral("%1 폴더를 만들 수 없습니다").arg(m_folder));
    BackupDataFiles(archive, {});
    prune(BackupArchive::fileName(day));
    return Result::Written;
}

QStringList AutoBackup::snapshots() const
{
    QStringList names = BackupArchive::list(m_folder);
    names.removeIf([](const QString& name) { return !isSnapshotName(name); });
    names.sort();
    return names;
}

void AutoBackup::prune(const QString& keep) const
{
    QStringList older = snapshots();
    // The kept name is taken out, and then the oldest are deleted until Kept - 1 others remain.
    // For example, 20 snapshots including keep leave 19 in older; the loop runs while i < 19 - 13,
    // deleting the six oldest, so 13 plus keep make 14.
    older.removeAll(keep);
    // A snapshot that cannot be deleted only takes room; it does no harm to the data.
    for (qsizetype i = 0; i < older.size() - (Kept - 1); ++i)
        QFile::remove(MaintenancePaths::inFolder(m_folder, older.at(i)));
}

namespace AutoBackupSetting {

bool enabled()
{
    const IniFile ini(AppSettings::filePath());
    // A missing key reads as true.
    return ini.readBool(AppSettings::secOptions, AppSettings::keyAutoBackup, true);
}

void setEnabled(bool on)
{
    IniFile ini(AppSettings::filePath());
    ini.writeBool(AppSettings::secOptions, AppSettings::keyAutoBackup, on);
}

} // namespace AutoBackupSetting
