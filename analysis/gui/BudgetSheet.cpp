/*
 * Builds the budget tab of the summaries: a year field, a month combo, month/year radio buttons,
 * and a grid bound to a TextRowsModel. Any change to the period reloads the rows from Budgets, for
 * the month or for the whole year. The Excel button saves the rows as a spreadsheet, and the print
 * button turns them into a report table for printing, both named after periodText().
 * m_settingPeriod suppresses reloading while startAtToday sets year and month together, so a
 * single reload follows.
 */
#include "analysis/gui/BudgetSheet.h"

#include "analysis/gui/ReportPrinting.h"
#include "analysis/gui/ResultView.h"
#include "analysis/gui/SpreadsheetSaving.h"
#include "store/Today.h"
#include "ui/DialogService.h"
#include "ui/Guarded.h"
#include "ui/MonthCombo.h"
#include "ui/NamedWidget.h"
#include "ui/WindowParts.h"
#include "ui/YearSpin.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using Column = TextTableModel::Column;
constexpr Qt::Alignment centre = Qt::AlignCenter;
constexpr Qt::Alignment right = Qt::AlignRight;
// The zero-based index of the sixth of the seven columns, the share column, which the grid draws
// with a bar.
constexpr int ShareColumn = 5;

std::vector<Column> budgetColumns()
{
    return {{QStringLiteral("대 분 류"), centre}, {QStringLiteral("소 분 류"), centre},
            {QStringLiteral("예  산"), right},    {QStringLiteral("지  출"), right},
            {QStringLiteral("잔  액"), right},    {QStringLiteral("사용률"), right},
            {QStringLiteral("비  고"), centre}};
}

} // namespace

BudgetSheet::BudgetSheet(TdmData& dm, QWidget& window, QWidget* parent)
    : QWidget(parent), m_budgets(dm), m_window(window), m_rows(budgetColumns())
{
    setObjectName(QStringLiteral("TabSheet_B"));
    ebYear_B = named(new YearSpin(this, 2000, 2100), QStringLiteral("ebYear_B"));
    ebYear_B->allowTyping();
    ebYear_B->setAccessibleName(QStringLiteral("년"));
    cbMonth_B = named(new MonthCombo(this), QStringLiteral("cbMonth_B"));
    cbMonth_B->setAccessibleName(QStringLiteral("월"));
    rbMonth_B =
        named(new QRadioButton(QStringLiteral("월 예산"), this), QStringLiteral("rbMonth_B"));
    rbYear_B = named(new QRadioButton(QStringLiteral("년 예산"), this), QStringLiteral("rbYear_B"));
    rbMonth_B->setChecked(true);
    btExcel_B = makeButton(QStringLiteral("btExcel_B"), QStringLiteral("엑셀파일 저장"), {}, this);
    btPrint_B = makeButton(QStringLiteral("btPrint_B"), QStringLiteral("프린터 출력"), {}, this);
    AdvStringGrid_B = named(new ResultView(this), QStringLiteral("AdvStringGrid_B"));
    AdvStringGrid_B->setModel(&m_rows);
    // One width per column, in the order of budgetColumns(); the last column also stretches to
    // fill the rest of the grid.
    AdvStringGrid_B->setColumnWidths({104, 104, 96, 96, 96, 124, 76});
    AdvStringGrid_B->horizontalHeader()->setStretchLastSection(true);
    AdvStringGrid_B->setAccessibleName(QStringLiteral("항목별 예산"));
    AdvStringGrid_B->setBarColumn(ShareColumn);

    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(ebYear_B);
    top->addWidget(labelFor(QStringLiteral("년"), ebYear_B, this));
    top->addSpacing(6);
    top->addWidget(cbMonth_B);
    top->addSpacing(12);
    top->addWidget(rbMonth_B);
    top->addWidget(rbYear_B);
    top->addStretch(1);
    top->addWidget(btExcel_B);
    top->addWidget(btPrint_B);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(AdvStringGrid_B, 1);

    // The year field reports its shown text, so a partly typed year also triggers a reload, which
    // then shows an empty grid.
    connect(ebYear_B, &YearSpin::shownTextChanged, this, &BudgetSheet::showBudgets);
    connect(cbMonth_B, &QComboBox::currentIndexChanged, this, &BudgetSheet::showBudgets);
    // The two radio buttons share a parent and are auto-exclusive, so switching to the year button
    // also toggles rbMonth_B. This one connection covers both buttons.
    connect(rbMonth_B, &QRadioButton::toggled, this, &BudgetSheet::showBudgets);
    connect(btExcel_B, &QPushButton::clicked, this, &BudgetSheet::btExcel_BClick);
    connect(btPrint_B, &QPushButton::clicked, this, &BudgetSheet::btPrint_BClick);
}

void BudgetSheet::startAtToday()
{
    // Without the flag, setting the year and then the month would each reload the grid, the first
    // time with a mix of the new year and the old month.
    m_settingPeriod = true;
    const QDate today = Today();
    ebYear_B->setValue(today.year());
    cbMonth_B->setMonth(today.month());
    m_settingPeriod = false;
    showBudgets();
}

QString BudgetSheet::periodText() const
{
    const QString year = ebYear_B->text() + QStringLiteral("년");
    // The month part is the combo's own text, so a month gives something like "2007년 02월" and a
    // year gives "2007년".
    return rbMonth_B->isChecked() ? year + u' ' + cbMonth_B->currentText() : year;
}

void BudgetSheet::showBudgets()
{
    if (m_settingPeriod)
        return;
    // The month only matters for a monthly budget, so the combo is usable only while the month
    // button is checked.
    cbMonth_B->setEnabled(rbMonth_B->isChecked());
    // The rows are cleared before the year check, so a year the field does not hold leaves an
    // empty grid rather than the previous period's rows.
    m_rows.clear();
    // A year the field does not hold (unfinished, or outside its range) shows nothing.
    if (!ebYear_B->holdsYear())
        return;
    guarded(this, [&] {
        const int year = ebYear_B->value();
        m_rows.setRows(Budgets::tableRows(rbMonth_B->isChecked()
                                              ? m_budgets.month(year, cbMonth_B->month())
                                              : m_budgets.year(year)));
    });
}

void BudgetSheet::btExcel_BClick()
{
    // With no rows there is nothing to save; the user gets a message instead of an empty file.
    if (m_rows.rows() == 0) {
        Dialogs::plain(&m_window, QStringLiteral("집계결과가 없습니다"));
        return;
    }
    guarded(this,
            [&] { SaveAsSpreadsheet(&m_window, m_rows, periodText() + QStringLiteral(" 예산")); });
}

void BudgetSheet::btPrint_BClick()
{
    // All of the model's columns go into the report table, with the period as the printed heading
    // text.
    printBudgets(m_window, ReportTableFromModel(m_rows, m_rows.columnCount()), periodText());
}
