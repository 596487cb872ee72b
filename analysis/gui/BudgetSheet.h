#pragma once

#include "analysis/Budgets.h"
#include "store/TextTableModel.h"

#include <QWidget>

class MonthCombo;
class QPushButton;
class QRadioButton;
class ResultView;
class TdmData;
class YearSpin;

// The summaries' budget sheet: each budgeted category's budget, spending, remainder and share
// for a month or a year, with a bar under the share and the rows spent past or nearly up to
// their budget marked; saved and printed as the other summaries are. window owns the previews.
class BudgetSheet : public QWidget {
    Q_OBJECT
public:
    BudgetSheet(TdmData& dm, QWidget& window, QWidget* parent);

    // Shown: the period starts at today's month.
    void startAtToday();
    const TextTableModel& table() const { return m_rows; }
    // "2007년 02월" for a month, "2007년" for the year.
    QString periodText() const;

private:
    void showBudgets();
    void btExcel_BClick();
    void btPrint_BClick();

    Budgets m_budgets;
    QWidget& m_window;
    TextRowsModel m_rows;
    bool m_settingPeriod = false;

    YearSpin* ebYear_B = nullptr;
    MonthCombo* cbMonth_B = nullptr;
    QRadioButton* rbMonth_B = nullptr;
    QRadioButton* rbYear_B = nullptr;
    QPushButton* btExcel_B = nullptr;
    QPushButton* btPrint_B = nullptr;
    ResultView* AdvStringGrid_B = nullptr;
};
