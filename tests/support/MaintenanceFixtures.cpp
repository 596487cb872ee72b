/*
 * Helpers for the data-maintenance tests. Some bulk-insert rows into the ledger or memo file
 * through the test folder's connections. Others read and write raw files, count rows through a
 * separate connection, or run short Python scripts. writeZipWithPython stages each entry in a
 * temporary file and has Python's zipfile build the archive, optionally rewriting the first
 * entry's declared size. freshDataFile runs the data-file tool at most once successfully and
 * caches both files' bytes.
 */
#include "support/MaintenanceFixtures.h"

#include "store/Database.h"
#include "support/TestAppFolder.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

void addEntries(TestAppFolder& app, int count, const QString& content, const QString& date)
{
    // All count inserts go through one transaction committed at the end.
    Transaction transaction(app.dm().cnData);
    Query q(app.dm().cnData);
    for (int n = 1; n <= count; ++n) {
        q.setSql(
            QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                           "Gubun, Won, Content) values (:d, 1, '식비', '외식', 1, 1000, :c)"));
        q.setText(QStringLiteral("d"), date);
        // With content "row", the third remark is "row 3".
        q.setText(QStringLiteral("c"), QStringLiteral("%1 %2").arg(content).arg(n));
        q.exec();
    }
    transaction.commit();
}

void addMemoRow(TestAppFolder& app, const QString& title)
{
    Query q(app.dm().cnMemo);
    q.setSql(QStringLiteral("insert into Memo_Table (ilja, title) values ('2007-02-19', :t)"));
    q.setText(QStringLiteral("t"), title);
    q.exec();
}

int rowsIn(const QString& databaseFile, const QString& table)
{
    try {
        // A connection of its own, so the file can be counted whether or not the data module has
        // it open. Any StoreError from open or the query gives -1.
        Connection connection(QStringLiteral("look"));
        connection.open(databaseFile);
        Query q(connection);
        q.setSql(QStringLiteral("select count(*) as n from %1").arg(table));
        q.open();
        return static_cast<int>(q.integer(QStringLiteral("n")));
    } catch (const StoreError&) {
        return -1;
    }
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, the same result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A file that cannot be opened for writing is skipped silently.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QString runPython(const QString& script, const QStringList& args, bool* ok)
{
    QProcess python;
    python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The script goes after -c and args follow it, so the first arg is sys.argv[1] inside the
    // script.
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral("-c"), script} + args);
    const bool finished = python.waitForFinished(30000);
    *ok = finished && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed();
}

bool writeZipWithPython(const QString& path, const QList<QPair<QString, QByteArray>>& entries,
                        qint64 declaredFirstSize)
{
    QTemporaryDir staging;
    // The args are the archive path, the declared size, then one name and staged-file pair per
    // entry; the script reads these as argv[3::2] and argv[4::2].
    QStringList args{path, QString::number(declaredFirstSize)};
    int n = 0;
    for (const auto& [name, bytes] : entries) {
        // Entries are staged as files named 0, 1, 2 and so on, so the command line carries paths,
        // not the bytes themselves.
        const QString file = staging.filePath(QString::number(n++));
        writeBytes(file, bytes);
        args << name << file;
    }
    // The uncompressed size sits at byte 22 of a local header and byte 24 of a central one.
    const QString script = QStringLiteral(
        "import sys, zipfile, struct\n"
        "path, declared = sys.argv[1], int(sys.argv[2])\n"
        "with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for name, src in zip(sys.argv[3::2], sys.argv[4::2]):\n"
        "        z.writestr(name, open(src, 'rb').read())\n"
        "if declared >= 0:\n"
        "    b = bytearray(open(path, 'rb').read())\n"
        "    end = b.rfind(b'PK\\x05\\x06')\n"
        "    central = struct.unpack_from('<I', b, end + 16)[0]\n"
        "    assert b[0:4] == b'PK\\x03\\x04' and b[central:central + 4] == b'PK\\x01\\x02'\n"
        "    struct.pack_into('<I', b, 22, declared)\n"
        "    struct.pack_into('<I', b, central + 24, declared)\n"
        "    open(path, 'wb').write(b)\n");
    bool ok = false;
    runPython(script, args, &ok);
    return ok;
}

QByteArray freshDataFile(const QString& kind)
{
    // Made once per test program; not in a TestAppFolder, which would move AppDir away from
    // the test's own folder.
    static QHash<QString, QByteArray> made;
    // The cache is filled only when the tool exits 0. After a failure nothing is stored, so the
    // next call runs the tool again.
    if (made.isEmpty()) {
        QTemporaryDir other;
        QProcess tool;
        // The tool's standard output is discarded.
        tool.setStandardOutputFile(QProcess::nullDevice());
        tool.start(QStringLiteral(SODAM_MAKEDATA), {other.path()});
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
            return {};
        made.insert(QStringLiteral("ledger"),
                    fileBytes(other.filePath(QStringLiteral("Data/Jb-Data.mdb"))));
        made.insert(QStringLiteral("memo"),
                    fileBytes(other.filePath(QStringLiteral("Data/Mm-Data.mdb"))));
    }
    // An unknown kind returns an empty array.
    return made.value(kind);
}
