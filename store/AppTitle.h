#pragma once

#include <QString>

// The program's name: window captions, plain message boxes, the single-copy guard.
inline const QString AppTitle = QStringLiteral("소담장부");
