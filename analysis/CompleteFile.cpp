/*
 * Saves through QSaveFile, which writes to a temporary file and replaces the target only on
 * commit, and turns each kind of failure into a message that names the folder or the file.
 */
#include "analysis/CompleteFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace CompleteFile {

Outcome save(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const QFileInfo target(path);
    // A missing folder is checked first so that it gets its own message instead of showing up as a
    // failed open.
    if (!target.absoluteDir().exists())
        return Outcome::NoFolder;
    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return Outcome::NotWritable;
    if (!write(file)) {
        // cancelWriting discards the temporary file, so any existing target stays as it was.
        file.cancelWriting();
        return Outcome::WriteFailed;
    }
    return file.commit() ? Outcome::Saved : Outcome::WriteFailed;
}

QString failureText(Outcome outcome, const QString& path)
{
    // Paths are shown with native separators: the folder for the first two failures, the full file
    // path when writing failed.
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    switch (outcome) {
    case Outcome::Saved:
        break;
    case Outcome::NoFolder:
        return QStringLiteral("저장할 폴더가 없습니다") + QStringLiteral("\r\n\r\n") + folder;
    case Outcome::NotWritable:
        return QStringLiteral("이 폴더에는 파일을 저장할 수 없습니다") + QStringLiteral("\r\n") +
               QStringLiteral("폴더의 쓰기 권한을 확인해 주십시오") + QStringLiteral("\r\n\r\n") +
               folder;
    case Outcome::WriteFailed:
        return QStringLiteral("파일을 저장하지 못했습니다") + QStringLiteral("\r\n") +
               QStringLiteral("디스크의 남은 공간을 확인해 주십시오") + QStringLiteral("\r\n\r\n") +
               file;
    }
    return {};
}

QString withExtension(const QString& path, const QString& extension)
{
    // The comparison ignores case, so "BOOK.XLS" keeps its name when ".xls" is asked for.
    if (path.endsWith(extension, Qt::CaseInsensitive))
        return path;
    return path + extension;
}

} // namespace CompleteFile
