/*
 * A table model over rows of text that can be sorted for display without moving the rows
 * themselves. m_order maps each shown row to its source row, and an empty order means shown and
 * source rows coincide. Subclasses supply the rows, their texts and their tags, and every read
 * goes through sourceRow. sort builds a new order with a stable sort and moves persistent indexes
 * to match. endRows, which closes a model reset, drops the order so new rows appear in source
 * order. TextRowsModel keeps its rows as a vector of TextRow.
 */
#include "store/TextTableModel.h"

#include "store/Presentation.h"

#include <algorithm>
#include <numeric>

namespace {

// Empty texts first, then amounts by value, then other texts.
struct SortKey {
    int group = 0;
    double amount = 0.0;
};

// Empty texts fall in group 0, texts that ParseAmountOr accepts in group 1 (so "1,234" sorts as
// 1234), and all others in group 2.
SortKey sortKey(const QString& text)
{
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double amount = ParseAmountOr(text, &ok);
    return ok ? SortKey{1, amount} : SortKey{2, 0.0};
}

} // namespace

TextTableModel::TextTableModel(std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

int TextTableModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat, so no item has children.
    return parent.isValid() ? 0 : sourceRows();
}

int TextTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows() || index.column() >= columns())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // The column's horizontal alignment is always combined with vertical centring.
        return (alignment(index.column()) | Qt::AlignVCenter).toInt();
    case RowTagRole:
        return static_cast<int>(tag(index.row()));
    default:
        return {};
    }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal headers carry text. Row headers and out-of-range sections return nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns())
        return {};
    if (role == Qt::DisplayRole)
        return headerText(section);
    if (role == Qt::TextAlignmentRole)
        return Qt::Alignment(Qt::AlignCenter).toInt();
    return {};
}

void TextTableModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columns())
        return;
    // The notice goes out before the persistent indexes are read, as the model protocol requires.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Stores the source row behind each persistent index under the old order, so each index can be
    // found again after m_order is replaced.
    std::vector<int> sourceOf(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        sourceOf[static_cast<size_t>(i)] = sourceRow(before[i].row());

    std::vector<int> next(static_cast<size_t>(sourceRows()));
    std::iota(next.begin(), next.end(), 0);
    // Descending order swaps the arguments instead of reversing the result, so equal rows keep
    // their source order in both directions.
    std::stable_sort(next.begin(), next.end(), [&](int a, int b) {
        return order == Qt::AscendingOrder ? sourceLess(a, b, column) : sourceLess(b, a, column);
    });
    // This is the inverse mapping: an order of {2, 0, 1} gives shownOf[2] = 0, shownOf[0] = 1 and
    // shownOf[1] = 2.
    std::vector<int> shownOf(next.size());
    for (size_t shown = 0; shown < next.size(); ++shown)
        shownOf[static_cast<size_t>(next[shown])] = static_cast<int>(shown);
    m_order = std::move(next);
    m_sortColumn = column;
    m_sortOrder = order;

    QModelIndexList after;
    after.reserve(before.size());
    // Each index moves to the new shown row of the same source row and keeps its column.
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(shownOf[static_cast<size_t>(sourceOf[static_cast<size_t>(i)])],
                           before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString TextTableModel::headerText(int col) const
{
    return col >= 0 && col < columns() ? m_columns[static_cast<size_t>(col)].header : QString();
}

Qt::Alignment TextTableModel::alignment(int col) const
{
    return col >= 0 && col < columns() ? m_columns[static_cast<size_t>(col)].alignment
                                       : Qt::Alignment(Qt::AlignLeft);
}

QString TextTableModel::text(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= columns())
        return {};
    return sourceText(sourceRow(row), col);
}

TextTableModel::RowTag TextTableModel::tag(int row) const
{
    return row >= 0 && row < rows() ? sourceTag(sourceRow(row)) : RowTag::Plain;
}

bool TextTableModel::sourceLess(int a, int b, int col) const
{
    const QString ta = sourceText(a, col);
    const QString tb = sourceText(b, col);
    const SortKey ka = sortKey(ta);
    const SortKey kb = sortKey(tb);
    // Empty texts sort before amounts, and amounts before other text. Amounts compare by value, so
    // "9" comes before "10".
    if (ka.group != kb.group)
        return ka.group < kb.group;
    if (ka.group == 1)
        return ka.amount < kb.amount;
    // Plain texts and pairs of empty texts compare by QString's ordering of UTF-16 code units.
    return ta < tb;
}

void TextTableModel::endRows()
{
    // New rows would not match the old order, so the sort is dropped and no column counts as
    // sorted.
    m_order.clear();
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    endResetModel();
}

int TextTableModel::sourceRow(int row) const
{
    // A non-empty order must have one entry per source row, since shown rows index into it.
    return m_order.empty() ? row : m_order[static_cast<size_t>(row)];
}

void TextRowsModel::setRows(std::vector<TextRow> rows)
{
    beginRows();
    m_rows = std::move(rows);
    endRows();
}

QString TextRowsModel::sourceText(int sourceRow, int col) const
{
    const QStringList& cells = m_rows[static_cast<size_t>(sourceRow)].cells;
    // A row with fewer cells than there are columns shows empty text in the missing ones.
    return col < cells.size() ? cells[col] : QString();
}

TextTableModel::RowTag TextRowsModel::sourceTag(int sourceRow) const
{
    return m_rows[static_cast<size_t>(sourceRow)].tag;
}
