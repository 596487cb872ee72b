#pragma once

#include <QIcon>
#include <QString>

// The program's own icons (resources/icons): "app", and the toolbar's "item", "acc", "backup",
// "card", "memo", "search", "jip", "chart", "cal", "exit".
QIcon FrameIcon(const QString& name);
