#pragma once

#include "store/AppTitle.h"

#include <QString>

// AppDir: the folder of the running program. Tests point it at a temporary program folder.
QString AppDir();
void SetAppDir(const QString& dir);

// The folder that holds Data/, 설정.ini, Backup/ and Temp/. Every path of the user's files is
// built from it; today it is AppDir.
QString DataDir();
