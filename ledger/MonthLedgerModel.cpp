/*
 * Holds the month's LedgerEntry values for TextTableModel and builds each cell's text only when it
 * is asked for, through MonthLedger::cellText. setEntries checks every entry once, in order, and
 * records how many passed as m_shownRows. Rows from the first failure onward are still counted by
 * sourceRows but show blank cells, and entry returns null for them.
 */
#include "ledger/MonthLedgerModel.h"

#include "store/ParseError.h"
#include "store/Presentation.h"

#include <exception>

namespace {

// Only the six visible columns get headers; resizing to eleven adds empty header entries for the
// hidden slots.
std::vector<TextTableModel::Column> listColumns()
{
    std::vector<TextTableModel::Column> columns = {
        {QStringLiteral("날 짜"), Qt::AlignCenter},  {QStringLiteral("대 분 류"), Qt::AlignLeft},
        {QStringLiteral("소 분 류"), Qt::AlignLeft}, {QStringLiteral("유   형"), Qt::AlignCenter},
        {QStringLiteral("금   액"), Qt::AlignRight}, {QStringLiteral("내  용"), Qt::AlignLeft}};
    columns.resize(MonthLedger::VisibleColumns + MonthLedger::HiddenSlots);
    return columns;
}

} // namespace

MonthLedgerModel::MonthLedgerModel(QObject* parent) : TextTableModel(listColumns(), parent) {}

MonthTotals MonthLedgerModel::setEntries(std::vector<LedgerEntry> entries, bool showWeekday)
{
    // The checks the cell texts would fail are made once here, so that the texts made later,
    // while the list is painted, cannot fail.
    MonthTotals totals;
    int shown = 0;
    // The ParseError is held back, not let through at once, so that the rows below are still set
    // and the view stays consistent before it is raised again.
    std::exception_ptr failure;
    try {
        for (const LedgerEntry& e : entries) {
            // cellText parses the date only when weekdays are shown, so the check matches that.
            if (showWeekday)
                ParseDate(e.date);
            totals.add(e);
            // shown counts the entries that passed every check; for example, a failure at index 3
            // leaves shown at 3.
            ++shown;
        }
    } catch (const ParseError&) {
        failure = std::current_exception();
    }
    // Changes to the row data happen only between beginRows and endRows, which keeps the attached
    // view in step.
    beginRows();
    m_entries = std::move(entries);
    m_shownRows = shown;
    m_showWeekday = showWeekday;
    endRows();
    // When a ParseError is raised again, the partial totals are not returned.
    if (failure)
        std::rethrow_exception(failure);
    return totals;
}

void MonthLedgerModel::clear()
{
    beginRows();
    m_entries.clear();
    m_shownRows = 0;
    endRows();
}

const LedgerEntry* MonthLedgerModel::entry(int row) const
{
    if (row < 0 || row >= rows())
        return nullptr;
    // sourceRow turns a listed row into its index in m_entries; an index at or past m_shownRows is
    // a blank row.
    const int source = sourceRow(row);
    return source < m_shownRows ? &m_entries[static_cast<size_t>(source)] : nullptr;
}

QString MonthLedgerModel::sourceText(int sourceRow, int col) const
{
    // Rows from the first failed entry on give empty text, so painting them never calls cellText
    // on data that failed its check.
    if (sourceRow >= m_shownRows)
        return {};
    return MonthLedger::cellText(m_entries[static_cast<size_t>(sourceRow)], col, m_showWeekday);
}
