// Writes fresh data files into a program folder: <folder>/Data/Jb-Data.mdb and Mm-Data.mdb.
// A file that already exists is left alone, so rebuilding never touches the user's data.

#include "store/Database.h"
#include "store/Schema.h"
#include "store/TdmData.h"

#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

void say(FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
}

// Builds the file beside its final name and renames it into place only when complete, so a
// failure never leaves a half-written data file where the program looks for one.
void makeFile(const QString& target, const std::function<void(Connection&)>& create)
{
    if (QFileInfo::exists(target)) {
        say(stdout, QStringLiteral("kept %1").arg(target));
        return;
    }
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
    say(stdout, QStringLiteral("wrote %1").arg(target));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        say(stderr, QStringLiteral("usage: sodam-makedata <programFolder>"));
        return 2;
    }
    const QString folder = args.at(1);
    if (!QDir().mkpath(QDir(folder).filePath(QStringLiteral("Data")))) {
        say(stderr, QStringLiteral("cannot create %1/Data").arg(folder));
        return 1;
    }
    try {
        makeFile(TdmData::ledgerFile(folder), Schema::createLedger);
        makeFile(TdmData::memoFile(folder), Schema::createMemo);
    } catch (const StoreError& error) {
        say(stderr, QStringLiteral("sodam-makedata: %1").arg(error.message()));
        return 1;
    }
    return 0;
}
