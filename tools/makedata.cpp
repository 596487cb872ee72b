// Writes fresh data files into a program folder: <folder>/Data/Jb-Data.mdb and Mm-Data.mdb.
// A file that already exists is left alone, so rebuilding never touches the user's data.

#include "store/Database.h"
#include "store/FreshDataFiles.h"
#include "store/TdmData.h"

#include <cstdio>
#include <QCoreApplication>

namespace {

void say(FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text + u'\n'), stream);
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
    try {
        const QString folder = args.at(1);
        const FreshDataFiles files = WriteFreshDataFiles(folder);
        for (const QString& file : {TdmData::ledgerFile(folder), TdmData::memoFile(folder)})
            say(stdout, (files.written.contains(file) ? QStringLiteral("wrote %1")
                                                      : QStringLiteral("kept %1"))
                            .arg(file));
    } catch (const StoreError& error) {
        say(stderr, QStringLiteral("sodam-makedata: %1").arg(error.message()));
        return 1;
    }
    return 0;
}
