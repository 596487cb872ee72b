#include "analysis/gui/ResultView.h"

#include "store/TextTableModel.h"
#include "ui/Themes.h"

#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

using Tag = TextTableModel::RowTag;

class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool highlight = true;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!highlight)
            option->state &= ~QStyle::State_Selected;
        const auto tag = static_cast<Tag>(index.data(TextTableModel::RowTagRole).toInt());
        if (tag == Tag::Plain)
            return;
        const ListColors colours = CurrentListColors();
        option->backgroundBrush = colours.totalRow;
        const QColor text = tag == Tag::IncomeTotal ? colours.income : colours.expense;
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
        option->font.setBold(true);
    }
};

} // namespace

ResultView::ResultView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(std::min(23, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(23);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setFixedHeight(23);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.row(), index.column()); });
}

void ResultView::setColumnWidths(const std::vector<int>& widths)
{
    for (size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), widths[c]);
}

void ResultView::pickCellsWithoutHighlight()
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    static_cast<RowDelegate*>(itemDelegate())->highlight = false;
}

void ResultView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool acts = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const QModelIndex current = currentIndex();
    if (acts && event->modifiers() == Qt::NoModifier && current.isValid()) {
        emit cellClicked(current.row(), current.column());
        return;
    }
    QTableView::keyPressEvent(event);
}
