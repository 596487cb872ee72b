#pragma once

#include "analysis/Search.h"

#include <QDialog>

class DatePicker;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class ResultView;
class TdmData;

// The search window: entries of any date by period, category and entry type, with signed
// amounts and the totals of income, spending and their difference. Opened on demand; reads
// only.
class TfmSearch : public QDialog {
    Q_OBJECT
public:
    TfmSearch(TdmData& dm, QWidget& owner);

    // What the printed report reads: the list in its shown order and the three totals as shown.
    const TextTableModel& resultTable() const { return m_result; }
    QString incomeText() const;
    QString spendingText() const;
    QString differenceText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildConditions();
    QWidget* buildTotals();
    SearchConditions conditions() const;

    void FormShow();
    void cbCond1Change(int index);
    void cbExceptClick();
    void btSearchClick();
    void AdvStringGridHeaderClick(int col);
    void btExcel_SClick();
    void btPrint_SClick();
    void BitBtn1Click();

    QWidget& m_owner;
    Search m_search;
    SearchResultModel m_result;
    bool m_shownOnce = false;

    DatePicker* DateTimePicker_C1 = nullptr;
    DatePicker* DateTimePicker_C2 = nullptr;
    QCheckBox* cbExcept = nullptr;
    QComboBox* cbCond1 = nullptr;
    QLabel* lbArw = nullptr;
    QComboBox* cbCond2 = nullptr;
    QComboBox* cbGubun_S = nullptr;
    QPushButton* btSearch = nullptr;
    ResultView* AdvStringGrid = nullptr;
    MoneyEdit* ebIn_S = nullptr;
    MoneyEdit* ebOut_S = nullptr;
    MoneyEdit* ebJan_S = nullptr;
    QPushButton* btExcel_S = nullptr;
    QPushButton* btPrint_S = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
