/*
 * Stores the theme index, folding values outside 0-2 into 3, and clears the style sheet.
 */
#include "app/Themes.h"

#include <QApplication>

namespace {
int g_theme = 3;
}

void ApplyTheme(int skinIndex)
{
    g_theme = (skinIndex >= 0 && skinIndex <= 2) ? skinIndex : 3;
    if (qApp)
        qApp->setStyleSheet(QString());
}

int CurrentTheme()
{
    return g_theme;
}
