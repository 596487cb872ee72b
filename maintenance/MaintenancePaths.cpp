/*
 * Builds the maintenance folder paths under DataDir() and maps bare data file names to their kind
 * and to the program's spelling of them.
 */
#include "maintenance/MaintenancePaths.h"

#include "app/AppPaths.h"

namespace MaintenancePaths {

QString dataFolder()
{
    return inFolder(DataDir(), QStringLiteral("Data/"));
}

QString backupFolder()
{
    return inFolder(DataDir(), QStringLiteral("Backup/"));
}

QString workFolder()
{
    return inFolder(DataDir(), QStringLiteral("Temp/"));
}

QStringList dataFileNames()
{
    return {ledgerName, memoName};
}

std::optional<DataFileKind> kindOfName(const QString& name)
{
    // Letter case is ignored, so "jb-data.MDB" is taken as the ledger.
    if (name.compare(ledgerName, Qt::CaseInsensitive) == 0)
        return DataFileKind::Ledger;
    if (name.compare(memoName, Qt::CaseInsensitive) == 0)
        return DataFileKind::Memo;
    return std::nullopt;
}

QString canonicalName(const QString& name)
{
    // Any name that is not the memo file yields the ledger name, including names kindOfName()
    // rejects.
    return kindOfName(name) == DataFileKind::Memo ? memoName : ledgerName;
}

QString inFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

} // namespace MaintenancePaths
