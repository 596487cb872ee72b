#pragma once

#include "analysis/Budgets.h"
#include "store/TextTableModel.h"

#include <QDialog>

class MoneyEdit;
class MonthCombo;
class QLabel;
class QPushButton;
class QRadioButton;
class ResultView;
class TdmData;
class YearSpin;

// The budget window: every expense category (each major, then its minors) with its amount for
// every month and the months that have one of their own; the chosen category's amount for every
// month or for one month is set, changed or taken away here. Opened on demand.
class TfmBudget : public QDialog {
    Q_OBJECT
public:
    TfmBudget(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildEditor();
    void fillCategories();
    void fillOwnMonths();
    void showAmount();
    // The chosen category, or none.
    const Budgets::Category* chosen() const;
    QString period() const;
    void AdvStringGrid_CClickCell(int row, int col);
    void btSaveClick();
    void btDeleteClick();

    TdmData& m_dm;
    QWidget& m_owner;
    Budgets m_budgets;
    std::vector<Budgets::Category> m_categories;
    int m_chosen = -1;
    TextRowsModel m_categoryRows;
    TextRowsModel m_monthRows;
    bool m_shownOnce = false;

    ResultView* AdvStringGrid_C = nullptr;
    QLabel* lbCategory = nullptr;
    QRadioButton* rbEveryMonth = nullptr;
    QRadioButton* rbOneMonth = nullptr;
    YearSpin* ebYear = nullptr;
    MonthCombo* cbMonth = nullptr;
    MoneyEdit* ebMoney = nullptr;
    QPushButton* btSave = nullptr;
    QPushButton* btDelete = nullptr;
    ResultView* AdvStringGrid_M = nullptr;
    QPushButton* btClose = nullptr;
};
