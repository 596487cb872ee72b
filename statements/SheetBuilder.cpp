/*
 * Grows a sheet cell by cell and refuses any cell past the row, column or total-cell limits.
 * m_cells counts every cell the rows are padded to. take() hands over the sheet and resets the
 * builder for the next file.
 */
#include "statements/SheetBuilder.h"

#include <algorithm>
#include <utility>

bool SheetBuilder::touchRow(qint64 row)
{
    if (row < 0 || row >= MaxRows)
        return false;
    if (row >= m_sheet.rows.size())
        m_sheet.rows.resize(row + 1);
    return true;
}

bool SheetBuilder::put(qint64 row, qint64 column, const QString& text)
{
    if (text.isEmpty())
        return true;
    if (column < 0 || column >= MaxColumns || row < 0 || row >= MaxRows)
        return false;
    const qint64 width = row < m_sheet.rows.size() ? m_sheet.rows.at(row).size() : 0;
    // Only columns past the row's current width add cells: putting column 4 into a 2-cell row adds
    // 3.
    const qint64 added = std::max<qint64>(0, column + 1 - width);
    if (m_cells + added > MaxCells)
        return false;
    touchRow(row);
    QStringList& cells = m_sheet.rows[row];
    if (added > 0)
        cells.resize(column + 1);
    cells[column] = text;
    m_cells += added;
    return true;
}

StatementSheet SheetBuilder::take()
{
    m_cells = 0;
    return std::exchange(m_sheet, {});
}
