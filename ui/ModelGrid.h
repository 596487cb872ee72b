#pragma once

#include <QColor>
#include <QTableView>

// A list over a model, addressed like StringGrid by (column, row) where row 0 is the header row
// and rows 1.. are data; columns from visibleColumns() on are hidden slots. Whole-row
// selection, alternating row colours, a selected-row colour. The rows are the model's, so a
// reload costs what the model costs, not an item per cell.
//
// Moving the selection with the keyboard (arrows, Page Up/Down, Home/End for the first and last
// row) or by dragging the mouse acts as a click on the row reached, so what a click loads always
// belongs to the selected row.
class ModelGrid : public QTableView {
    Q_OBJECT
public:
    explicit ModelGrid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    // Columns from this one on are hidden, also after the model's rows are replaced.
    void setVisibleColumns(int columns);

    // Row count including the header row (so an empty list has rowCountWithHeader() == 1).
    int rowCountWithHeader() const;
    QString cell(int col, int row) const; // row 0: header text

    // 1-based selected data row, 0 when none.
    int selectedRow() const;
    void selectRow1(int row);

    // even: data rows 1, 3, 5 ... ; odd: the rows between.
    void setRowColors(const QColor& even, const QColor& odd);
    void setSelectionColors(const QColor& background, const QColor& text);
    void setDefaultRowHeight(int pixels);

signals:
    // A click on a data row (row >= 1), Enter or Space on the selected row, or the keyboard
    // moving the selection to a row; (column, row) addressing as above.
    void cellClicked1(int col, int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    int m_visibleColumns = -1;
    QColor m_even; // invalid: the palette's
    QColor m_odd;
    QColor m_selectionBackground;
    QColor m_selectionText;
    QMetaObject::Connection m_resetConnection;
    int m_pressedRow = -1;
    void hideSlots();
    // After a user action: a click on the current row when the action moved the selection to it.
    void reportMovedTo(int rowBefore);
    void applyRowColors();
};
