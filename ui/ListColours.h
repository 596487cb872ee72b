#pragma once

#include <QColor>
#include <QString>

// The colours of a list as a style sheet on the list itself, so that a window theme does not
// override them.
inline QString listColourSheet(const QColor& even, const QColor& odd, const QColor& selection,
                               const QColor& selectionText)
{
    return QStringLiteral("QTableView { background-color: %1; alternate-background-color: %2;"
                          " selection-background-color: %3; selection-color: %4; }")
        .arg(even.name(), odd.name(), selection.name(), selectionText.name());
}
