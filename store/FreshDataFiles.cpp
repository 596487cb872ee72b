#include "store/FreshDataFiles.h"

#include "store/Database.h"
#include "store/Schema.h"
#include "store/TdmData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Returns false when the file was already there.
bool makeFile(const QString& target, void (*create)(Connection&))
{
    if (QFileInfo::exists(target))
        return false;
    const QString temp =
        QStringLiteral("%1.new-%2").arg(target).arg(QCoreApplication::applicationPid());
    QFile::remove(temp);
    try {
        {
            // An empty file is an empty SQLite database; the store opens only existing files.
            QFile file(temp);
            if (!file.open(QIODevice::WriteOnly))
                throw StoreError(QStringLiteral("%1: %2").arg(file.errorString(), temp));
        }
        Connection connection(QStringLiteral("new"));
        connection.open(temp);
        create(connection);
        connection.close();
        // rename() refuses an existing target: a file that appeared meanwhile is kept.
        if (!QFile::rename(temp, target))
            throw StoreError(QStringLiteral("cannot rename %1 to %2").arg(temp, target));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    return true;
}

} // namespace

FreshDataFiles WriteFreshDataFiles(const QString& folder)
{
    const QString data = QDir(folder).filePath(QStringLiteral("Data"));
    if (!QDir().mkpath(data))
        throw StoreError(QStringLiteral("cannot create %1").arg(data));
    FreshDataFiles result;
    const auto write = [&result](const QString& target, void (*create)(Connection&)) {
        (makeFile(target, create) ? result.written : result.kept).append(target);
    };
    write(TdmData::ledgerFile(folder), Schema::createLedger);
    write(TdmData::memoFile(folder), Schema::createMemo);
    return result;
}
