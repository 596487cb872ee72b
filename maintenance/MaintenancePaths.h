#pragma once

#include "store/DataFileCheck.h"

#include <optional>
#include <QString>
#include <QStringList>

// The folders and file names data maintenance works with, all under DataDir(). Folder paths end
// with "/".
namespace MaintenancePaths {
QString dataFolder();   // Data/
QString backupFolder(); // Backup/
QString workFolder();   // Temp/

inline const QString ledgerName = QStringLiteral("Jb-Data.mdb");
inline const QString memoName = QStringLiteral("Mm-Data.mdb");
QStringList dataFileNames(); // ledger, then memo

// The kind of a bare data file name (letter case ignored), or nothing for any other name.
std::optional<DataFileKind> kindOfName(const QString& name);
// The data file name as the program spells it, for a name kindOfName() accepts.
QString canonicalName(const QString& name);

// folder + "/" + name, with one slash whether folder ends with one or not.
QString inFolder(const QString& folder, const QString& name);
} // namespace MaintenancePaths
