#pragma once

#include <QString>

// AppDir: the folder of the running program. Tests point it at a temporary program folder.
QString AppDir();
void SetAppDir(const QString& dir);

inline const QString AppTitle = QStringLiteral("소담장부");
