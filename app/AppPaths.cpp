#include "app/AppPaths.h"

#include <QCoreApplication>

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
    return AppDir();
}
