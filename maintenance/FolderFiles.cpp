/*
 * Replaces files so that a reader finds either the old contents or the new, never a mix.
 * ReplaceFileAtomically copies through QSaveFile, which writes beside the target, and syncs both
 * the file and its folder to disk. RenameOver syncs an existing file and renames it over its
 * target. CopyFolderFiles walks a folder recursively, replacing each file and collecting the
 * target paths that failed. MakeFolder turns errno values into Korean messages for the user.
 */
#include "maintenance/FolderFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace {

// A descriptor opened only to be synced.
class Descriptor {
public:
    // m_fd is -1 when open fails, and sync then returns false.
    Descriptor(const QString& path, int flags)
        : m_fd(::open(QFile::encodeName(path).constData(), flags))
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    bool sync() const { return m_fd >= 0 && ::fsync(m_fd) == 0; }

private:
    int m_fd;
};

// The folder's entry for a renamed file reaches the disk only when the folder itself is synced.
void syncFolderOf(const QString& path)
{
    // The temporary object closes the descriptor at the end of this statement.
    Descriptor(QFileInfo(path).absolutePath(), O_RDONLY | O_DIRECTORY).sync();
}

} // namespace

bool ReplaceFileAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    // Never fall back to writing the target in place.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // 1 << 16 is 65536 bytes, which bounds the memory used for files of any size.
    constexpr qint64 chunk = 1 << 16;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(chunk);
        // An empty read is either the end of the file or an error; only an error stops the copy.
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(bytes) != bytes.size())
            return false;
    }
    // flush hands Qt's buffer to the descriptor, and fsync puts it on disk before commit renames
    // the file into place.
    if (!out.flush() || ::fsync(out.handle()) != 0)
        return false;
    if (!out.commit())
        return false;
    syncFolderOf(target);
    return true;
}

bool RenameOver(const QString& from, const QString& to)
{
    // The contents reach the disk before the name is switched to them.
    if (!Descriptor(from, O_RDONLY).sync())
        return false;
    // rename(2) replaces an existing target in one step, unlike QFile::rename.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    syncFolderOf(to);
    return true;
}

QStringList CopyFolderFiles(const QString& source, const QString& target)
{
    QStringList failed;
    const QDir from(source);
    QDir to(target);
    const QFileInfoList entries = from.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString destination = to.filePath(entry.fileName());
        // A link to a folder is not descended into; it is handled like a file.
        if (entry.isDir() && !entry.isSymLink()) {
            // mkpath also succeeds when the folder already exists.
            if (!to.mkpath(entry.fileName()))
                failed.append(destination);
            else
                failed.append(CopyFolderFiles(entry.filePath(), destination));
        } else if (!ReplaceFileAtomically(entry.filePath(), destination)) {
            failed.append(destination);
        }
    }
    return failed;
}

QString MakeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (!error)
        return {};
    // For example, EEXIST arises when a plain file stands where a folder is needed.
    switch (error.value()) {
    case EACCES:
    case EPERM:
        return QStringLiteral("권한이 없습니다");
    case ENOTDIR:
    case EEXIST:
        return QStringLiteral("경로에 같은 이름의 파일이 있습니다");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("디스크에 남은 공간이 없습니다");
    case EROFS:
        return QStringLiteral("읽기 전용 디스크입니다");
    case ENAMETOOLONG:
        return QStringLiteral("경로가 너무 깁니다");
    default:
        // Any other code is reported in the system's own wording.
        return QString::fromStdString(error.message());
    }
}
