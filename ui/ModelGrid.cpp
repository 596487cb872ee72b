/*
 * Gives QTableView the (column, row) addressing where row 0 is the header, converting between
 * these rows and the model's 0-based rows by one. setModel, setVisibleColumns and the model's
 * reset signal all run hideSlots, which hides each column from m_visibleColumns on. Four QColor
 * fields become the list's style sheet in applyRowColors. The key and mouse handlers record the
 * current row before the base class moves it, and reportMovedTo emits cellClicked1 when the row
 * changed; a plain click is emitted from the clicked signal instead.
 */
#include "ui/ModelGrid.h"

#include "ui/ListColours.h"

#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <utility>

ModelGrid::ModelGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Run here with all four colours invalid, so the sheet uses palette roles until a setter
    // supplies colours.
    applyRowColors();

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Adding 1 turns the model's 0-based row into the grid's numbering, where 0 is the header.
        emit cellClicked1(index.column(), index.row() + 1);
    });
}

void ModelGrid::setModel(QAbstractItemModel* model)
{
    // Drops the reset connection to the previous model, so that model's later resets no longer
    // re-hide columns here.
    disconnect(m_resetConnection);
    QTableView::setModel(model);
    if (model)
        m_resetConnection =
            connect(model, &QAbstractItemModel::modelReset, this, &ModelGrid::hideSlots);
    hideSlots();
}

void ModelGrid::setVisibleColumns(int columns)
{
    m_visibleColumns = columns;
    hideSlots();
}

void ModelGrid::hideSlots()
{
    // A negative count, the default, leaves column visibility untouched.
    if (!model() || m_visibleColumns < 0)
        return;
    // Example: 5 model columns and a visible count of 3 hide columns 3 and 4 and show 0 to 2.
    for (int c = 0; c < model()->columnCount(); ++c)
        setColumnHidden(c, c >= m_visibleColumns);
}

int ModelGrid::rowCountWithHeader() const
{
    return (model() ? model()->rowCount() : 0) + 1;
}

QString ModelGrid::cell(int col, int row) const
{
    if (!model() || col < 0 || col >= model()->columnCount() || row < 0)
        return {};
    // Row 0 reads the horizontal header text; row n reads model row n-1.
    if (row == 0)
        return model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    return model()->index(row - 1, col).data(Qt::DisplayRole).toString();
}

int ModelGrid::selectedRow() const
{
    if (!selectionModel())
        return 0;
    const QModelIndexList rows = selectionModel()->selectedRows();
    // With SingleSelection at most one row is selected; it is returned 1-based.
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void ModelGrid::selectRow1(int row)
{
    // Rows outside 1 to rowCount, including 0, clear the selection instead of selecting.
    if (!model() || row < 1 || row > model()->rowCount()) {
        clearSelection();
        return;
    }
    // Setting the current index as well keeps keyboard movement starting from the selected row.
    setCurrentIndex(model()->index(row - 1, 0));
    selectRow(row - 1);
}

void ModelGrid::setRowColors(const QColor& even, const QColor& odd)
{
    m_even = even;
    m_odd = odd;
    applyRowColors();
}

void ModelGrid::setSelectionColors(const QColor& background, const QColor& text)
{
    m_selectionBackground = background;
    m_selectionText = text;
    applyRowColors();
}

void ModelGrid::setDefaultRowHeight(int pixels)
{
    // Lowers the minimum section size when needed, so that a small default height is not held up
    // by a larger minimum.
    verticalHeader()->setMinimumSectionSize(
        std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

void ModelGrid::applyRowColors()
{
    setStyleSheet(listColourSheet(m_even, m_odd, m_selectionBackground, m_selectionText));
}

void ModelGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Return, Enter or Space without modifiers on a selected row re-emits a click for the current
    // column (0 when none) and is not passed on.
    const bool acts = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    if (acts && event->modifiers() == Qt::NoModifier && selectedRow() >= 1) {
        emit cellClicked1(std::max(currentIndex().column(), 0), selectedRow());
        return;
    }
    // The row before the base class handles the key lets reportMovedTo tell whether the key moved
    // the selection.
    const int before = currentIndex().row();
    QTableView::keyPressEvent(event);
    reportMovedTo(before);
}

void ModelGrid::mousePressEvent(QMouseEvent* event)
{
    QTableView::mousePressEvent(event);
    // Recorded after the base press, which has already moved the current index to the pressed row.
    m_pressedRow = currentIndex().row();
}

// A press and release on one row is a click; a drag to another row selects that row instead.
void ModelGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Example: press on data row 2 and drag to row 5; the release reports row 5. exchange resets
    // the stored row, so a release without a press reports nothing.
    if (m_pressedRow >= 0)
        reportMovedTo(std::exchange(m_pressedRow, -1));
}

void ModelGrid::reportMovedTo(int rowBefore)
{
    const QModelIndex after = currentIndex();
    // Emits only when the current row changed and is also the selected row, so a move that leaves
    // no row selected emits nothing.
    if (after.isValid() && after.row() != rowBefore && selectedRow() == after.row() + 1)
        emit cellClicked1(after.column(), after.row() + 1);
}

QModelIndex ModelGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Rows are selected whole, so Home and End go to the first and last row, not the first and
    // last cell of the row.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}
