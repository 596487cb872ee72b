#pragma once

#include "ledger/MonthLedger.h"
#include "store/TextTableModel.h"

#include <vector>

// The month's ledger list: the stored rows MonthLedger::load reads, shown as the six columns
// and five hidden slots of MonthLedger::rowCells. A cell's text is made when it is asked for, so
// a reload costs the query, not the texts of thousands of rows nobody scrolls to.
class MonthLedgerModel : public TextTableModel {
    Q_OBJECT
public:
    explicit MonthLedgerModel(QObject* parent = nullptr);

    // Shows the entries and returns the month's totals. A stored value that cannot be shown
    // blanks its row and every row after it, and raises its ParseError once the rows are set.
    MonthTotals setEntries(std::vector<LedgerEntry> entries, bool showWeekday);
    void clear();

    // The stored entry of a listed row (0-based, in the order shown); null for a blank row or
    // no row at all.
    const LedgerEntry* entry(int row) const;

protected:
    int sourceRows() const override { return static_cast<int>(m_entries.size()); }
    QString sourceText(int sourceRow, int col) const override;

private:
    std::vector<LedgerEntry> m_entries;
    int m_shownRows = 0; // rows before the first that cannot be shown
    bool m_showWeekday = false;
};
