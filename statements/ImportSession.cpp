/*
 * Holds one opened statement. open() reads the file, finds the header row (or falls back to the
 * first filled row), derives a layout key from that row and lets a mapping remembered under that
 * key replace the recognised one. setColumns() stores the user's mapping under the same key and
 * reads again. The lines are rebuilt after every mapping change, and they stay empty while the
 * mapping lacks a header row, date, content or amount column.
 */
#include "statements/ImportSession.h"

#include "statements/ColumnMemory.h"
#include "statements/StatementFiles.h"
#include "statements/StatementTable.h"

#include <algorithm>

namespace {

// The first row with any text: the best stand-in for a header the reader did not recognise.
int firstFilledRow(const StatementSheet& sheet)
{
    for (int i = 0; i < sheet.rows.size(); ++i) {
        const QStringList& row = sheet.rows.at(i);
        if (std::any_of(row.begin(), row.end(),
                        [](const QString& cell) { return !cell.trimmed().isEmpty(); }))
            return i;
    }
    return -1;
}

} // namespace

QString ImportSession::open(const QString& path, const IniFile& ini)
{
    StatementRead read = StatementFiles::read(path);
    if (!read.refusal.isEmpty())
        return read.refusal;
    m_open = true;
    m_sheet = std::move(read.sheet);
    m_columns = StatementTable::recognise(m_sheet);
    // Only the header row is filled in here; the other columns stay -1, so isMapped() is false
    // until a remembered mapping or the user supplies them. If every row is blank, this is still
    // -1.
    if (m_columns.headerRow < 0)
        m_columns.headerRow = firstFilledRow(m_sheet);
    m_layoutKey = StatementTable::layoutKey(m_sheet, m_columns.headerRow);
    if (const auto remembered = ColumnMemory::recalled(ini, m_layoutKey, m_sheet, m_columns))
        m_columns = *remembered;
    readLines();
    return {};
}

bool ImportSession::isMapped() const
{
    return m_columns.headerRow >= 0 && m_columns.date >= 0 && m_columns.content >= 0 &&
           (m_columns.amount >= 0 || m_columns.deposit >= 0);
}

QStringList ImportSession::headerTexts() const
{
    QStringList texts;
    if (m_columns.headerRow < 0 || m_columns.headerRow >= m_sheet.rows.size())
        return texts;
    const QStringList& header = m_sheet.rows.at(m_columns.headerRow);
    for (int i = 0; i < header.size(); ++i) {
        const QString text = header.at(i).simplified();
        // Blank header cells get a 1-based placeholder, so every column keeps its position in the
        // list.
        texts.append(text.isEmpty() ? QStringLiteral("열 %1").arg(i + 1) : text);
    }
    return texts;
}

void ImportSession::setColumns(const StatementColumns& columns, IniFile& ini)
{
    m_columns = columns;
    if (!m_layoutKey.isEmpty())
        ColumnMemory::remember(ini, m_layoutKey, m_columns);
    readLines();
}

void ImportSession::readLines()
{
    m_lines = isMapped() ? StatementTable::lines(m_sheet, m_columns) : QList<StatementLine>();
}
