/*
 * Places the settings file directly inside DataDir.
 */
#include "app/AppSettings.h"

#include "app/AppPaths.h"

using namespace Qt::Literals::StringLiterals;

QString AppSettings::filePath()
{
    return DataDir() + u"/설정.ini"_s;
}
