#pragma once

#include <functional>
#include <QDate>
#include <QString>
#include <QStringList>

// Overall progress of packing or unpacking, 0-100.
using PercentProgress = std::function<void(int percent)>;

// Zip archives of the data files: one per day, named "YYYY-MM-DD.zip", entries under bare names.
namespace BackupArchive {

QString fileName(const QDate& day);
QString pathIn(const QString& folder, const QDate& day);

// The "*.zip" files directly in folder, by name.
QStringList list(const QString& folder);

// Packs files into a new archive at path under their bare names with standard compression.
// An archive already there is replaced only once the new one is complete. Raises
// MaintenanceError with the archiver's message.
void write(const QString& path, const QStringList& files, const PercentProgress& progress);

// Extracts the entries whose bare name (the part after the last "/" or "\") is one of the two
// data file names into folder under that name; every other entry is ignored, and of two
// entries with the same bare name the first is taken. Returns the names written. Raises
// MaintenanceError when the archive or an entry cannot be read (a CRC error included).
QStringList extractDataFiles(const QString& path, const QString& folder,
                             const PercentProgress& progress);

} // namespace BackupArchive
