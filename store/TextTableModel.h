#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// A read-only table of display texts for a list view: fixed columns (header text, alignment),
// rows the subclass provides, and a sort order of the rows. Export and print read the rows
// through text() in the order the list shows them.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a row stands for, so a view can colour the totals rows and the budgets spent past
    // or nearly up to their amount.
    enum class RowTag { Plain, IncomeTotal, ExpenseTotal, OverBudget, NearBudget };
    static constexpr int RowTagRole = Qt::UserRole + 1;

    struct Column {
        QString header;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    explicit TextTableModel(std::vector<Column> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Stable; the last column and order stay as sortColumn()/sortOrder().
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Rows in the shown order, 0-based; header texts apart.
    int rows() const { return rowCount(); }
    int columns() const { return static_cast<int>(m_columns.size()); }
    QString headerText(int col) const;
    Qt::Alignment alignment(int col) const;
    QString text(int row, int col) const;
    RowTag tag(int row) const;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

protected:
    // The subclass's rows in their own order.
    virtual int sourceRows() const = 0;
    virtual QString sourceText(int sourceRow, int col) const = 0;
    virtual RowTag sourceTag(int) const { return RowTag::Plain; }
    // Order of two source rows by one column; by default empty texts first, then amounts by
    // value, then other texts.
    virtual bool sourceLess(int a, int b, int col) const;

    // Subclasses call these around replacing their rows; the order returns to the source's.
    void beginRows() { beginResetModel(); }
    void endRows();
    // The source row shown at a row.
    int sourceRow(int row) const;

private:
    std::vector<Column> m_columns;
    std::vector<int> m_order; // shown row -> source row; empty while unsorted
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// Rows held as texts: the summary tables.
struct TextRow {
    QStringList cells;
    TextTableModel::RowTag tag = TextTableModel::RowTag::Plain;
};

class TextRowsModel : public TextTableModel {
    Q_OBJECT
public:
    using TextTableModel::TextTableModel;
    void setRows(std::vector<TextRow> rows);
    void clear() { setRows({}); }

protected:
    int sourceRows() const override { return static_cast<int>(m_rows.size()); }
    QString sourceText(int sourceRow, int col) const override;
    RowTag sourceTag(int sourceRow) const override;

private:
    std::vector<TextRow> m_rows;
};
