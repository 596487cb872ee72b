/*
 * Wraps QTableWidget so callers address cells as (column, row), where row 0 is the horizontal
 * header and data row r is stored at table row r-1. Every accessor, the click signals, selection
 * and sorting translate that offset. setColumns should come first: it creates the header items and
 * sizes the per-column alignment list that setCell applies to new items, and it hides the slot
 * columns. Those hidden columns still travel with their rows because sortByColumn1 takes out and
 * puts back every item. Header-click sorting is off by default; enabling it connects the header to
 * sortByColumn1, and the remembered column and order let a second click reverse the sort.
 */
#include "ui/StringGrid.h"

#include "store/Presentation.h"
#include "ui/ListColours.h"

#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Sort key of one cell: empty cells first, then amounts by value, then other texts.
struct SortKey {
    int group = 0; // 0 empty, 1 amount, 2 text
    double amount = 0.0;
    QString text;
};

// A null item or empty text stays in group 0 with amount 0. Otherwise ParseAmountOr decides
// between group 1 (amount) and group 2 (text), so amounts compare by value: 300 sorts before 1200,
// where text order would put 1200 first.
SortKey sortKey(const QTableWidgetItem* item)
{
    SortKey key;
    key.text = item ? item->text() : QString();
    if (key.text.isEmpty())
        return key;
    bool ok = false;
    key.amount = ParseAmountOr(key.text, &ok);
    key.group = ok ? 1 : 2;
    return key;
}

// A strict ordering for stable_sort: group first, then value for amounts, then QString comparison
// for texts. Equal keys return false, so rows with equal keys keep their relative order.
bool keyLess(const SortKey& a, const SortKey& b)
{
    if (a.group != b.group)
        return a.group < b.group;
    if (a.group == 1)
        return a.amount < b.amount;
    return a.text < b.text;
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are display only; all content arrives through setCell.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of walking its cells.
    setTabKeyNavigation(false);
    setAlternatingRowColors(true);
    setSortingEnabled(false); // sorting is ours, so hidden slots and amounts sort right
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    applyRowColors();

    // Qt's (row, col) is swapped and shifted to the grid's addressing, so a click on table row 0,
    // column 2 emits cellClicked1(2, 1).
    connect(this, &QTableWidget::cellClicked, this,
            [this](int row, int col) { emit cellClicked1(col, row + 1); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { emit cellDoubleClicked1(col, row + 1); });
}

// With 3 visible columns and 2 slots, columns 0-2 are shown and 3-4 are hidden. Header items are
// created for every column, so a valid column never has a null header item. Alignment entries for
// new columns default to left and vertically centred, while existing entries keep their value.
void StringGrid::setColumns(int visibleColumns, int hiddenSlots)
{
    const int total = visibleColumns + hiddenSlots;
    setColumnCount(total);
    for (int c = 0; c < total; ++c) {
        setColumnHidden(c, c >= visibleColumns);
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
    m_alignments.resize(static_cast<size_t>(total), Qt::AlignLeft | Qt::AlignVCenter);
}

void StringGrid::setRowCountWithHeader(int rows)
{
    // rows counts the header, so 5 gives 4 data rows, and 1 or less gives none.
    setRowCount(std::max(rows, 1) - 1);
}

void StringGrid::clearRows()
{
    setRowCount(0);
}

QString StringGrid::cell(int col, int row) const
{
    if (col < 0 || col >= columnCount() || row < 0)
        return {};
    // Row 0 reads the header item and data row r reads table row r-1. A cell never set gives an
    // empty string, as does a column out of range.
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= columnCount() || row < 0)
        return;
    if (row == 0) {
        QTableWidgetItem* header = horizontalHeaderItem(col);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(col, header);
        }
        header->setText(text);
        return;
    }
    // Writing past the last data row grows the table to reach it. A new item takes the column's
    // stored alignment; an existing item keeps its alignment and only its text changes.
    if (row >= rowCountWithHeader())
        setRowCountWithHeader(row + 1);
    QTableWidgetItem* it = item(row - 1, col);
    if (!it) {
        it = new QTableWidgetItem(text);
        it->setTextAlignment(alignmentOf(col));
        setItem(row - 1, col, it);
    } else {
        it->setText(text);
    }
}

void StringGrid::setColumnAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    // An alignment with no vertical part is centred vertically, so AlignRight alone becomes
    // AlignRight | AlignVCenter.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    if (m_alignments.size() <= static_cast<size_t>(col))
        m_alignments.resize(static_cast<size_t>(col) + 1, Qt::AlignLeft | Qt::AlignVCenter);
    m_alignments[static_cast<size_t>(col)] = alignment;
    // Existing data items are realigned at once; items created later pick the alignment up through
    // alignmentOf.
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* it = item(r, col))
            it->setTextAlignment(alignment);
    }
}

void StringGrid::setHeader(int col, const QString& text, int width, Qt::Alignment alignment)
{
    if (col < 0 || col >= columnCount())
        return;
    setCell(col, 0, text);
    // setCell with row 0 has just made sure the header item exists, so this pointer is not null
    // for a valid column.
    horizontalHeaderItem(col)->setTextAlignment(alignment);
    setColumnWidth(col, width);
}

int StringGrid::selectedRow() const
{
    // Single selection of whole rows gives at most one selected row, and its table index is turned
    // into the 1-based data row.
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return 0;
    return rows.first().row() + 1;
}

void StringGrid::selectRow1(int row)
{
    // Row 0 and rows past the end clear the selection instead of selecting anything.
    if (row < 1 || row > rowCount()) {
        clearSelection();
        return;
    }
    setCurrentCell(row - 1, 0);
    selectRow(row - 1);
}

void StringGrid::setRowColors(const QColor& even, const QColor& odd)
{
    m_even = even;
    m_odd = odd;
    applyRowColors();
}

void StringGrid::setSelectionColors(const QColor& background, const QColor& text)
{
    m_selectionBackground = background;
    m_selectionText = text;
    applyRowColors();
}

void StringGrid::setDefaultRowHeight(int pixels)
{
    // The minimum section size is lowered when needed, so a height below the current minimum is
    // not clamped up by the header.
    verticalHeader()->setMinimumSectionSize(
        std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

void StringGrid::setSortOnHeaderClick(bool enabled)
{
    // A repeated call with the same value returns early, so the header signal is never connected
    // twice.
    if (enabled == m_sortOnClick)
        return;
    m_sortOnClick = enabled;
    horizontalHeader()->setSectionsClickable(enabled);
    horizontalHeader()->setSortIndicatorShown(enabled);
    if (enabled) {
        m_headerConnection =
            connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
                // A click on the column already sorted ascending sorts it descending; any other
                // click sorts ascending.
                const Qt::SortOrder order =
                    (col == m_sortColumn && m_sortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
                sortByColumn1(col, order);
            });
    } else {
        disconnect(m_headerConnection);
        // Forgetting the column makes the first click after re-enabling sort ascending.
        m_sortColumn = -1;
    }
}

void StringGrid::sortByColumn1(int col, Qt::SortOrder order)
{
    if (col < 0 || col >= columnCount())
        return;
    const int rows = rowCount();
    const int cols = columnCount();
    // The key is read from the column's item before the items are taken out. Whole rows are then
    // sorted and put back, so hidden slots and the current row move together.
    const int current = currentRow();

    // Whole rows move, hidden slots included; the selected record stays selected.
    struct Row {
        std::vector<QTableWidgetItem*> items;
        SortKey key;
        bool wasCurrent = false;
    };
    std::vector<Row> table(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        Row& row = table[static_cast<size_t>(r)];
        row.key = sortKey(item(r, col));
        row.wasCurrent = r == current;
        row.items.reserve(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c)
            row.items.push_back(takeItem(r, c));
    }
    std::stable_sort(table.begin(), table.end(), [order](const Row& a, const Row& b) {
        return order == Qt::AscendingOrder ? keyLess(a.key, b.key) : keyLess(b.key, a.key);
    });
    int newCurrent = -1;
    for (int r = 0; r < rows; ++r) {
        Row& row = table[static_cast<size_t>(r)];
        for (int c = 0; c < cols; ++c)
            setItem(r, c, row.items[static_cast<size_t>(c)]);
        if (row.wasCurrent)
            newCurrent = r;
    }
    m_sortColumn = col;
    m_sortOrder = order;
    if (m_sortOnClick)
        horizontalHeader()->setSortIndicator(col, order);
    // The row that was current before the sort is selected again at its new position.
    if (newCurrent >= 0)
        selectRow1(newCurrent + 1);
}

double StringGrid::columnSum(int col) const
{
    double sum = 0.0;
    // Sums from data row 1 on. Cells that do not parse as amounts, empty ones included, are
    // skipped, and the total goes through RoundTotal.
    for (int row = 1; row < rowCountWithHeader(); ++row) {
        bool ok = false;
        const double amount = ParseAmountOr(cell(col, row), &ok);
        if (ok)
            sum += amount;
    }
    return RoundTotal(sum);
}

Qt::Alignment StringGrid::alignmentOf(int col) const
{
    const auto index = static_cast<size_t>(col);
    return index < m_alignments.size() ? m_alignments[index] : (Qt::AlignLeft | Qt::AlignVCenter);
}

void StringGrid::applyRowColors()
{
    // The widget's whole style sheet is replaced each time any row or selection colour changes.
    setStyleSheet(listColourSheet(m_even, m_odd, m_selectionBackground, m_selectionText));
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool acts = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Enter, Return or Space with no modifier on a selected row emits cellClicked1 and skips the
    // table's own key handling. With no current column, the column reported is 0.
    if (acts && event->modifiers() == Qt::NoModifier && selectedRow() >= 1) {
        emit cellClicked1(std::max(currentColumn(), 0), selectedRow());
        return;
    }
    QTableWidget::keyPressEvent(event);
}
