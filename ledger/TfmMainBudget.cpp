// The main window's budget panel: the month shown against the budgets of its categories.
#include "ledger/TfmMain.h"

#include "analysis/Budgets.h"
#include "ui/MonthCombo.h"
#include "ui/NamedWidget.h"
#include "ui/Themes.h"
#include "ui/YearSpin.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Right-aligned label for one budget figure; its caption is also set as the accessible name,
// because the visible caption is a separate label placed beside it in the grid.
QLabel* figure(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(caption);
    return label;
}

// A line of category names: fixed in size, so a longer list is cut at the right edge (the
// whole list is its tool tip) instead of widening the column.
QLabel* alertLine(QWidget* parent, const QString& name, Tone tone)
{
    auto* label = named(new QLabel(parent), name);
    label->setFixedSize(258, 18);
    // Plain text, so category names are always shown as typed and are never rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    SetTone(*label, tone);
    return label;
}

// "외식 120%, 간식 105%": the categories with their share, as the list order gives them.
QString namesWithShares(const std::vector<const BudgetLine*>& lines)
{
    QStringList parts;
    for (const BudgetLine* line : lines) {
        const std::optional<qint64> percent = line->percent();
        // A line without a percent is listed by its short name alone, with no share after it.
        parts << (percent ? QStringLiteral("%1 %2%").arg(line->category.shortName()).arg(*percent)
                          : line->category.shortName());
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

QWidget* TfmMain::buildBudgetBox()
{
    // The title is the only caption of the box; the figures below are blank until ShowBudgets
    // fills them.
    gbBudget = named(new QGroupBox(QStringLiteral("이달의 예산")), QStringLiteral("gbBudget"));
    // The box takes the width of the entry panel, so gbInput must already be built before this
    // runs.
    gbBudget->setFixedWidth(gbInput->width());
    lbBudgetTotal = figure(gbBudget, QStringLiteral("lbBudgetTotal"), QStringLiteral("예산"));
    lbBudgetSpent = figure(gbBudget, QStringLiteral("lbBudgetSpent"), QStringLiteral("지출"));
    lbBudgetLeft = figure(gbBudget, QStringLiteral("lbBudgetLeft"), QStringLiteral("남은 예산"));
    lbBudgetOver = alertLine(gbBudget, QStringLiteral("lbBudgetOver"), Tone::Warning);
    lbBudgetNear = alertLine(gbBudget, QStringLiteral("lbBudgetNear"), Tone::Caution);

    // The grid has four columns: two caption-and-figure pairs share row 0, the remainder sits in
    // row 1, and the two alert lines each span all four columns in rows 2 and 3.
    auto* grid = new QGridLayout(gbBudget);
    grid->setContentsMargins(10, 8, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("예산"), gbBudget), 0, 0);
    grid->addWidget(lbBudgetTotal, 0, 1);
    // Room between the budget's figure and the next label, so the two pairs read apart.
    auto* spentLabel = new QLabel(QStringLiteral("지출"), gbBudget);
    spentLabel->setIndent(14);
    grid->addWidget(spentLabel, 0, 2);
    grid->addWidget(lbBudgetSpent, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("남은 예산"), gbBudget), 1, 0);
    grid->addWidget(lbBudgetLeft, 1, 1);
    grid->addWidget(lbBudgetOver, 2, 0, 1, 4);
    grid->addWidget(lbBudgetNear, 3, 0, 1, 4);
    // Only the figure columns stretch, so the captions keep their natural width and the figures
    // take the spare room.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return gbBudget;
}

void TfmMain::ShowBudgets()
{
    // Every label is cleared first, so a month without budgets shows nothing left over from the
    // month shown before.
    for (QLabel* line : {lbBudgetTotal, lbBudgetSpent, lbBudgetLeft, lbBudgetOver, lbBudgetNear})
        line->clear();
    const BudgetFigures figures = Budgets(m_dm).month(ebYear->value(), cbMonth->month());
    // With no budgets, the near line carries the notice and the over line's tool tip is emptied to
    // match its cleared text.
    if (figures.empty()) {
        lbBudgetOver->setToolTip({});
        lbBudgetNear->setText(QStringLiteral("설정된 예산이 없습니다"));
        lbBudgetNear->setToolTip(QStringLiteral("기본작업 › 예산 관리에서 정합니다"));
        return;
    }
    lbBudgetTotal->setText(BudgetMoney(figures.budgetCents));
    lbBudgetSpent->setText(BudgetMoney(figures.spentCents));
    lbBudgetLeft->setText(BudgetMoney(figures.remainingCents()));
    // A negative remainder is shown in the warning tone, and zero or more in the difference tone.
    SetTone(*lbBudgetLeft, figures.remainingCents() < 0 ? Tone::Warning : Tone::Difference);

    std::vector<const BudgetLine*> over;
    std::vector<const BudgetLine*> near;
    // A line that is over is never also listed as near, because the over test is checked first.
    for (const BudgetLine& line : figures.lines) {
        if (line.over())
            over.push_back(&line);
        else if (line.near())
            near.push_back(&line);
    }
    // An empty list gives an empty string, so its label stays blank. The tool tip repeats the full
    // text because the fixed-width line may cut it off.
    const QString overText =
        over.empty() ? QString() : QStringLiteral("초과: ") + namesWithShares(over);
    const QString nearText =
        near.empty() ? QString() : QStringLiteral("90% 이상: ") + namesWithShares(near);
    lbBudgetOver->setText(overText);
    lbBudgetOver->setToolTip(overText);
    lbBudgetNear->setText(nearText);
    lbBudgetNear->setToolTip(nearText);
}
