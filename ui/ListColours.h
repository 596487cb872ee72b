#pragma once

#include <QColor>
#include <QString>

// The colours of a list as a style sheet on the list itself, so that a window theme does not
// override them. A colour not given is the palette's (the theme's): plain rows on the base
// colour, the selection in the highlight colours.
inline QString listColourSheet(const QColor& even, const QColor& odd, const QColor& selection,
                               const QColor& selectionText)
{
    auto colour = [](const QColor& c, const char* role) {
        return c.isValid() ? c.name() : QStringLiteral("palette(%1)").arg(QLatin1StringView(role));
    };
    return QStringLiteral("QTableView { background-color: %1; alternate-background-color: %2;"
                          " selection-background-color: %3; selection-color: %4; }")
        .arg(colour(even, "base"), colour(odd, "base"), colour(selection, "highlight"),
             colour(selectionText, "highlighted-text"));
}
