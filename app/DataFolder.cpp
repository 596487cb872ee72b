#include "app/DataFolder.h"

#include "app/AppPaths.h"
#include "store/Database.h"
#include "store/FreshDataFiles.h"
#include "store/TdmData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString folderMessage(const QString& what, const QString& folder)
{
    return QStringLiteral("%1\r\n%2\r\n확인 후 다시 실행해 주십시오")
        .arg(what, QDir::toNativeSeparators(folder));
}

// The path with every link resolved, also for a folder that does not exist yet (the first start
// creates it only after the guard is taken): its nearest existing ancestor is resolved.
QString resolvedPath(const QString& path)
{
    QString head = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString tail;
    while (head.size() > 1) {
        const QString canonical = QFileInfo(head).canonicalFilePath();
        if (!canonical.isEmpty())
            return QDir::cleanPath(canonical + tail);
        const qsizetype slash = head.lastIndexOf(u'/');
        tail = head.mid(slash) + tail;
        head = slash > 0 ? head.left(slash) : QStringLiteral("/");
    }
    return QDir::cleanPath(head + tail);
}

} // namespace

QString SingleCopyLockName(const QString& dataDir)
{
    // One folder spelt two ways (a trailing slash, a link) still gives one name.
    const QString path = resolvedPath(dataDir);
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256).toHex();
    return AppTitle + u'-' + QString::fromLatin1(hash.left(16));
}

QString PrepareDataFolder(const QString& dataDir, const QString& appDir)
{
    if (dataDir == appDir)
        return {};
    if (!QDir().mkpath(dataDir))
        return folderMessage(QStringLiteral("가계부 데이타 폴더를 만들 수 없습니다"), dataDir);
    const QString data = QDir(dataDir).filePath(QStringLiteral("Data"));
    for (const QString& folder : {dataDir, data}) {
        if (QFileInfo::exists(folder) && !IsWritableFolder(folder))
            return folderMessage(QStringLiteral("가계부 데이타 폴더에 쓸 수 없습니다"), folder);
    }
    // Only one of the two files: the user's data is there but incomplete; the missing-file
    // message reports it rather than a fresh file hiding the loss.
    if (QFileInfo::exists(TdmData::ledgerFile(dataDir)) ||
        QFileInfo::exists(TdmData::memoFile(dataDir)))
        return {};
    try {
        WriteFreshDataFiles(dataDir);
    } catch (const StoreError& error) {
        // Neither file was there: a half-made pair would read as lost data on the next start.
        QFile::remove(TdmData::ledgerFile(dataDir));
        QFile::remove(TdmData::memoFile(dataDir));
        return QStringLiteral("가계부 데이타 파일을 만들 수 없습니다\r\n%1\r\n%2")
            .arg(QDir::toNativeSeparators(data), error.message());
    }
    return {};
}

QString MissingDataFileMessage(const QString& dataDir)
{
    if (QFileInfo::exists(TdmData::ledgerFile(dataDir)) &&
        QFileInfo::exists(TdmData::memoFile(dataDir)))
        return {};
    return QStringLiteral("가계부 데이타 파일이 존재하지 않습니다\r\n확인 후 다시 실행해 주십시오");
}
