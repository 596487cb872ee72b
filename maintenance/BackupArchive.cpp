/*
 * Wraps libzip to write and read the backup archives. write adds each file under its bare name,
 * and the archive is written when it is closed. extractDataFiles works in two passes: a survey
 * that picks the data file entries and checks their declared sizes against UnpackLimit before
 * anything is written, and then Unpacking, which streams each chosen entry to disk. Unpacking
 * enforces the declared size and reports progress over the surveyed total. The handle types own
 * the libzip and stdio objects, and release() is called once ownership has passed or the object is
 * closed.
 */
#include "maintenance/BackupArchive.h"

#include "maintenance/Handles.h"
#include "maintenance/MaintenanceError.h"
#include "maintenance/MaintenancePaths.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <vector>

namespace {

// Turns a zip_open error code into libzip's text through a temporary zip_error_t.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

MaintenanceError archiveError(const QString& path, const QString& reason)
{
    return MaintenanceError(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason));
}

// done is libzip's fraction from 0.0 to 1.0, rounded to a percentage: 0.456 gives 45.6 + 0.5,
// truncated to 46. The result is clamped to 0-100, and state is the PercentProgress registered in
// write.
void reportProgress(zip_t*, double done, void* state)
{
    const auto* progress = static_cast<const PercentProgress*>(state);
    (*progress)(qBound(0, static_cast<int>(done * 100.0 + 0.5), 100));
}

QString bareName(const QString& entryName)
{
    // lastIndexOf returns -1 when a separator is absent, so cut + 1 is 0 and the whole name is
    // kept; "a/b\c.mdb" gives "c.mdb".
    const qsizetype cut = std::max(entryName.lastIndexOf(u'/'), entryName.lastIndexOf(u'\\'));
    return entryName.mid(cut + 1);
}

QString byteCount(quint64 bytes)
{
    // The byte count is written with Korean digit grouping for the error messages.
    return QLocale(QLocale::Korean, QLocale::SouthKorea).toString(bytes) + QStringLiteral("바이트");
}

// A data file entry chosen by the survey, kept by its index in the archive.
struct Wanted {
    zip_uint64_t index;
    QString name;
    zip_uint64_t declared; // the size the archive's directory gives
};

// Writes entries of one archive, counting the bytes for the progress report.
struct Unpacking {
    zip_t* archive;
    const QString& path;
    const PercentProgress& progress;
    // The sum of declared sizes of all chosen entries; progress is a share of it.
    zip_uint64_t total;
    zip_uint64_t done = 0;
    // A 64 KiB buffer, reused across all entries.
    std::vector<char> buffer = std::vector<char>(1 << 16);

    // Writes entry to target, stopping before a byte past its declared size is written.
    void write(const Wanted& entry, const QString& target)
    {
        ZipEntry in(zip_fopen_index(archive, entry.index, 0));
        if (!in)
            throw archiveError(path, QString::fromUtf8(zip_strerror(archive)));
        FileHandle out(std::fopen(QFile::encodeName(target).constData(), "wb"));
        if (!out)
            throw archiveError(path, QStringLiteral("%1을(를) 쓸 수 없습니다").arg(target));
        // length counts this entry's bytes against its declared size; done counts all entries for
        // progress.
        zip_uint64_t length = 0;
        zip_int64_t n;
        while ((n = zip_fread(in.get(), buffer.data(), buffer.size())) > 0) {
            length += zip_uint64_t(n);
            // The check comes before fwrite, so no byte beyond the declared size ever reaches the
            // file.
            if (length > entry.declared)
                throw archiveError(path, QStringLiteral("%1이(가) 목록에 적힌 크기(%2)보다 길어 "
                                                        "풀기를 멈췄습니다")
                                             .arg(entry.name, byteCount(entry.declared)));
            if (std::fwrite(buffer.data(), 1, size_t(n), out.get()) != size_t(n))
                throw archiveError(path, QStringLiteral("%1을(를) 쓸 수 없습니다").arg(target));
            done += zip_uint64_t(n);
            // The percentage is done * 100 / total; for example, 300 KiB written of 1200 KiB gives
            // 25.
            if (progress && total > 0)
                progress(int(qMin<zip_uint64_t>(done * 100 / total, 100)));
        }
        // A CRC mismatch or damaged data shows up as a failed read.
        if (n < 0)
            throw archiveError(path, QString::fromUtf8(zip_file_strerror(in.get())));
        // fclose is checked because buffered data may fail to write only on close; release() keeps
        // the handle from closing the file a second time.
        if (std::fclose(out.release()) != 0)
            throw archiveError(path, QStringLiteral("%1을(를) 쓸 수 없습니다").arg(target));
    }
};

} // namespace

namespace BackupArchive {

QString fileName(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".zip");
}

QString pathIn(const QString& folder, const QDate& day)
{
    return MaintenancePaths::inFolder(folder, fileName(day));
}

QStringList list(const QString& folder)
{
    // Only plain files are listed, sorted by name.
    return QDir(folder).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
}

void write(const QString& path, const QStringList& files, const PercentProgress& progress)
{
    // An empty file list is refused before any archive is created.
    if (files.isEmpty())
        throw archiveError(path, QStringLiteral("압축할 자료파일이 없습니다"));
    int code = 0;
    // libzip writes a temporary file beside path and renames it over path on zip_close.
    ZipArchive archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!archive)
        throw archiveError(path, zipErrorText(code));
    for (const QString& file : files) {
        ZipSource source(
            zip_source_file(archive.get(), QFile::encodeName(file).constData(), 0, -1));
        if (!source)
            throw archiveError(path, QString::fromUtf8(zip_strerror(archive.get())));
        const QByteArray name = QFileInfo(file).fileName().toUtf8();
        if (zip_file_add(archive.get(), name.constData(), source.get(),
                         ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
            throw archiveError(path, QString::fromUtf8(zip_strerror(archive.get())));
        source.release(); // the archive owns it now
    }
    // The progress callback is registered after all files are added, and fires at steps of at
    // least 1%.
    if (progress)
        zip_register_progress_callback_with_state(archive.get(), 0.01, reportProgress, nullptr,
                                                  const_cast<PercentProgress*>(&progress));
    // zip_close does the actual compressing and writing; on failure the handle still owns the
    // archive.
    if (zip_close(archive.get()) != 0)
        throw archiveError(path, QString::fromUtf8(zip_strerror(archive.get())));
    archive.release(); // closed
}

UnpackLimit unpackLimitFor(const QString& folder)
{
    const QStorageInfo disk(folder);
    // -1 marks a disk whose free space is unknown.
    const qint64 available = disk.isValid() && disk.isReady() ? disk.bytesAvailable() : -1;
    // A disk that cannot tell its free space leaves only the per-file limit.
    return {MaxDataFileBytes, available >= 0 ? quint64(available) : 2 * MaxDataFileBytes};
}

QStringList extractDataFiles(const QString& path, const QString& folder, const UnpackLimit& limit,
                             const PercentProgress& progress)
{
    int code = 0;
    ZipArchive archive(
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive)
        throw archiveError(path, zipErrorText(code));

    std::vector<Wanted> wanted;
    zip_uint64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Entries without stat data or a name are skipped silently.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0 || !stat.name)
            continue;
        const QString bare = bareName(QString::fromUtf8(stat.name));
        if (!MaintenancePaths::kindOfName(bare))
            continue;
        // Duplicates are detected by the canonical name, which is also the name written.
        const QString name = MaintenancePaths::canonicalName(bare);
        const bool taken = std::any_of(wanted.begin(), wanted.end(),
                                       [&](const Wanted& w) { return w.name == name; });
        // Of two entries with the same name, the earlier one wins.
        if (taken)
            continue;
        if (!(stat.valid & ZIP_STAT_SIZE))
            throw archiveError(path,
                               QStringLiteral("%1의 크기를 알 수 없어 풀지 않았습니다").arg(name));
        if (stat.size > limit.perFile)
            throw archiveError(path,
                               QStringLiteral("%1의 크기(%2)가 자료파일 한도(%3)보다 커서 "
                                              "풀지 않았습니다")
                                   .arg(name, byteCount(stat.size), byteCount(limit.perFile)));
        total += stat.size;
        // The running total is checked at each entry: with limit.total 1000, entries of 600 and
        // 500 stop the survey at the second, before anything is written.
        if (total > limit.total)
            throw archiveError(path, QStringLiteral("자료파일을 풀려면 %1가 필요한데 디스크의 "
                                                    "남은 공간은 %2뿐이어서 풀지 않았습니다")
                                         .arg(byteCount(total), byteCount(limit.total)));
        wanted.push_back({zip_uint64_t(i), name, stat.size});
    }

    QStringList written;
    Unpacking unpacking{archive.get(), path, progress, total};
    for (const Wanted& entry : wanted) {
        const QString target = MaintenancePaths::inFolder(folder, entry.name);
        try {
            unpacking.write(entry, target);
        } catch (...) {
            QFile::remove(target);
            throw;
        }
        written.append(entry.name);
    }
    // A final 100 is reported even when the total was 0 and the loop reported nothing.
    if (progress)
        progress(100);
    return written;
}

} // namespace BackupArchive
