/*
 * Resolves the program folder, which an in-run override can replace (an empty override falls back
 * to the executable's folder), and the data folder. The program folder is used as the data folder
 * when it is writable and already holds Data/; otherwise the program's subfolder under an absolute
 * XDG_DATA_HOME, or else under ~/.local/share.
 */
#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {
QString& appDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

QString AppDir()
{
    const QString& dir = appDirOverride();
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

void SetAppDir(const QString& dir)
{
    appDirOverride() = dir;
}

QString DataDir()
{
    return DataDirFor(AppDir(), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString DataDirFor(const QString& appDir, const QString& xdgDataHome, const QString& home)
{
    // For example, a writable program folder containing Data/ is used directly; a read-only one
    // falls through to the per-user location.
    if (IsWritableFolder(appDir) &&
        QFileInfo(QDir(appDir).filePath(QStringLiteral("Data"))).isDir())
        return appDir;
    // A relative or empty XDG_DATA_HOME is ignored, as the XDG base directory rules require, and
    // ~/.local/share is used instead.
    const QString base = QDir::isAbsolutePath(xdgDataHome)
                             ? xdgDataHome
                             : QDir(home).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(base).filePath(QStringLiteral("sodam-ledger")));
}

bool IsWritableFolder(const QString& dir)
{
    // AT_EACCESS: the effective ids and capabilities, the ones a real write is checked against.
    const QByteArray native = QFile::encodeName(dir);
    // Write permission alone is not enough; search (X_OK) is also needed to create or open files
    // inside the folder.
    return QFileInfo(dir).isDir() &&
           ::faccessat(AT_FDCWD, native.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}
