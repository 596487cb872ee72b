/*
 * Sets up a read-only table view whose item delegate styles each cell by the row tag the model
 * returns under TextTableModel::RowTagRole, and can draw a proportional bar in one chosen column.
 * Over-budget and near-budget rows keep the normal background but get the theme's warning or
 * caution text tone in bold; every other non-plain tag is drawn as a totals row.
 * pickCellsWithoutHighlight and setBarColumn reach the delegate by casting itemDelegate() to
 * RowDelegate, so they depend on the constructor's delegate staying installed. Mouse clicks and
 * unmodified Enter, Return or Space both end in cellClicked.
 */
#include "analysis/gui/ResultView.h"

#include "analysis/ReportTable.h"

#include "store/TextTableModel.h"
#include "ui/Themes.h"

#include <algorithm>
#include <cmath>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

using Tag = TextTableModel::RowTag;

// Converts the int the model stores under RowTagRole into a Tag; budgetTone, initStyleOption and
// paintBar all use this to pick colours.
Tag tagOf(const QModelIndex& index)
{
    return static_cast<Tag>(index.data(TextTableModel::RowTagRole).toInt());
}

// The theme's tone of a budget row's text; invalid for other rows.
QColor budgetTone(Tag tag)
{
    if (tag == Tag::OverBudget)
        return ThemeToneColors(CurrentTheme(), Tone::Warning).text;
    if (tag == Tag::NearBudget)
        return ThemeToneColors(CurrentTheme(), Tone::Caution).text;
    return {};
}

class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // When false, initStyleOption clears the selected state, so the picked cell is drawn like any
    // other.
    bool highlight = true;
    // -1 means no bar, because a valid index never has a negative column.
    int barColumn = -1;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // The bar is painted after the standard cell, inside a track that stops short of the
        // right-aligned share text.
        QStyledItemDelegate::paint(painter, option, index);
        if (index.column() == barColumn)
            paintBar(painter, option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The selected state is cleared before the tag checks, so a picked totals or budget cell
        // still gets its colours below.
        if (!highlight)
            option->state &= ~QStyle::State_Selected;
        const auto tag = tagOf(index);
        if (tag == Tag::Plain)
            return;
        if (const QColor tone = budgetTone(tag); tone.isValid()) {
            option->palette.setColor(QPalette::Text, tone);
            option->font.setBold(true);
            return;
        }
        // Any tag that is neither Plain nor a budget tag counts as a totals row: IncomeTotal gets
        // the income colour, and every other such tag gets the expense colour.
        const ListColors colours = CurrentListColors();
        option->backgroundBrush = colours.totalRow;
        const QColor text = tag == Tag::IncomeTotal ? colours.income : colours.expense;
        option->palette.setColor(QPalette::Text, text);
        // HighlightedText gets the same colour, so a selected totals row keeps its income or
        // expense colour.
        option->palette.setColor(QPalette::HighlightedText, text);
        option->font.setBold(true);
    }

private:
    // A bar left of the share its text gives ("92%"), as long as that share of the room there
    // (at most all of it), so the text beside it stays clear.
    static void paintBar(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index)
    {
        const double share = BarPartOfShare(index.data(Qt::DisplayRole).toString());
        if (share <= 0)
            return;
        QColor colour = budgetTone(tagOf(index));
        if (!colour.isValid())
            colour = CurrentListColors().income;
        // The room kept clear on the right is the width of "1000%" plus 8 px. If "1000%" is 40 px
        // wide, a 200 px cell gets a track from x+4 that is 200-4-48 = 148 px wide, and a share of
        // 0.92 fills lround(136.16) = 136 px.
        const int textRoom = option.fontMetrics.horizontalAdvance(QStringLiteral("1000%")) + 8;
        // Insets of 7 px at top and bottom leave a 9 px bar in a 23 px row.
        const QRect track = option.rect.adjusted(4, 7, -textRoom, -7);
        // A cell too narrow for both the text room and the insets gets no bar.
        if (track.width() <= 0 || track.height() <= 0)
            return;
        painter->fillRect(QRect(track.left(), track.top(),
                                static_cast<int>(std::lround(track.width() * share)),
                                track.height()),
                          colour);
    }
};

} // namespace

ResultView::ResultView(QWidget* parent) : QTableView(parent)
{
    // The view is the delegate's parent and owns it; the later casts to RowDelegate rely on this
    // delegate.
    setItemDelegate(new RowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lowers the minimum to at most 23, so a larger minimum from the style cannot stretch the 23
    // px default rows.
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
    // Widths are applied from column 0 onward; columns beyond the vector keep their current
    // widths.
    for (size_t c = 0; c < widths.size(); ++c)
        setColumnWidth(static_cast<int>(c), widths[c]);
}

void ResultView::pickCellsWithoutHighlight()
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    static_cast<RowDelegate*>(itemDelegate())->highlight = false;
}

void ResultView::setBarColumn(int column)
{
    static_cast<RowDelegate*>(itemDelegate())->barColumn = column;
}

void ResultView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool acts = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const QModelIndex current = currentIndex();
    // Only unmodified keys act, and only when there is a current cell; anything else, such as
    // Shift+Space, goes to the normal table handling.
    if (acts && event->modifiers() == Qt::NoModifier && current.isValid()) {
        emit cellClicked(current.row(), current.column());
        return;
    }
    QTableView::keyPressEvent(event);
}
