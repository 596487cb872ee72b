#pragma once

#include <QTableView>

// The list of a result model (TextTableModel): 23-pixel rows, one header row, no row numbers,
// read-only. Totals rows are drawn in pale cream, blue for income and red for expense; budgets
// spent past or nearly up to their amount in the theme's warning and caution tones. Enter or
// Space on the current row acts as a click on it; Tab leaves the list.
class ResultView : public QTableView {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    void setColumnWidths(const std::vector<int>& widths);
    // Cells are picked one by one and the picked one is not highlighted (the year list).
    void pickCellsWithoutHighlight();
    // A column of shares ("92%") gets a bar under each one.
    void setBarColumn(int column);

signals:
    // A click on a cell, or Enter / Space on the current one (0-based row and column).
    void cellClicked(int row, int col);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
