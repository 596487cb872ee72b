#pragma once

#include <QAbstractItemView>
#include <QStringList>

// The rows of a list view as "a|b|c" texts, in the order shown; the header row first when
// withHeader.
inline QStringList listRows(const QAbstractItemView* view, bool withHeader = false)
{
    const QAbstractItemModel* model = view->model();
    QStringList rows;
    if (withHeader) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        rows << cells.join(u'|');
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}
