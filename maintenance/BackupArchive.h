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

// How much an extraction may write: each data file at most perFile bytes, all of them
// together at most total bytes.
struct UnpackLimit {
    quint64 perFile;
    quint64 total;
};

// Far more than a household ledger ever grows to.
inline constexpr quint64 MaxDataFileBytes = quint64(1) << 30;

// Each data file at most MaxDataFileBytes, together at most the free space of folder's disk
// (twice MaxDataFileBytes when the disk does not tell it).
UnpackLimit unpackLimitFor(const QString& folder);

// Extracts the entries whose bare name (the part after the last "/" or "\") is one of the two
// data file names into folder under that name; every other entry is ignored, and of two
// entries with the same bare name the first is taken. Returns the names written. Raises
// MaintenanceError when the archive or an entry cannot be read (a CRC error included), and
// before writing anything when a size the archive declares is missing or the sizes exceed
// limit. As the declared sizes may lie, an entry that turns out longer than it declared stops
// the extraction before the excess is written; the file it was written to is removed.
QStringList extractDataFiles(const QString& path, const QString& folder, const UnpackLimit& limit,
                             const PercentProgress& progress);

} // namespace BackupArchive
