#pragma once

#include <QColor>
#include <QTableWidget>
#include <vector>

// The program's list: a QTableWidget addressed like the classic string grid, by (column, row)
// where row 0 is the header row and rows 1.. are data. Hidden slots are hidden columns that
// carry values a handler needs later (Id, codes). Whole-row selection, alternating row colours,
// a selected-row colour, optional header-click sort.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    // Visible columns plus hidden slots: columns >= visibleColumns are hidden.
    void setColumns(int visibleColumns, int hiddenSlots = 0);
    int colCount() const { return columnCount(); }

    // Row count including the header row (so an empty list has rowCountWithHeader() == 1).
    int rowCountWithHeader() const { return rowCount() + 1; }
    void setRowCountWithHeader(int rows); // at least 1; keeps existing cells
    void clearRows();                     // back to the header row only

    QString cell(int col, int row) const; // row 0: header text
    void setCell(int col, int row, const QString& text);
    void setColumnAlignment(int col, Qt::Alignment alignment); // applies to data cells
    void setHeader(int col, const QString& text, int width,
                   Qt::Alignment alignment = Qt::AlignCenter);

    // 1-based selected data row, 0 when none.
    int selectedRow() const;
    void selectRow1(int row);

    // even: data rows 1, 3, 5 ... (table rows 0, 2, 4); odd: the rows between.
    void setRowColors(const QColor& even, const QColor& odd);
    void setSelectionColors(const QColor& background, const QColor& text);
    void setDefaultRowHeight(int pixels);

    // Header-click sorting of the data rows (hidden slots travel with their rows).
    void setSortOnHeaderClick(bool enabled);
    void sortByColumn1(int col, Qt::SortOrder order);

    // Sum of the amounts of one column over the data rows (cells read with ParseAmount).
    double columnSum(int col) const;

protected:
    // Enter or Space on the selected row acts as a click on it, so every list works without a
    // mouse.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // Emitted for clicks on data rows (row >= 1) with the grid's (column, row) addressing.
    void cellClicked1(int col, int row);
    void cellDoubleClicked1(int col, int row);

private:
    QColor m_even; // invalid: the palette's
    QColor m_odd;
    std::vector<Qt::Alignment> m_alignments;
    QColor m_selectionBackground;
    QColor m_selectionText;
    bool m_sortOnClick = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QMetaObject::Connection m_headerConnection;
    Qt::Alignment alignmentOf(int col) const;
    void applyRowColors();
};
