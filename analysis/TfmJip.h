#pragma once

#include "analysis/Summaries.h"
#include "store/TextTableModel.h"

#include <QDialog>

class BudgetSheet;
class MoneyEdit;
class MonthCombo;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class ResultView;
class TdmData;
class YearSpin;

// The summary window: a month day by day with a drill-down into one day, a month by minor
// category, a year by minor category and month, and the budgets of a month or a year against
// their spending. Opened on demand; reads only.
class TfmJip : public QDialog {
    Q_OBJECT
public:
    TfmJip(TdmData& dm, QWidget& owner);

    // What the printed reports read: the lists as shown and the period texts above them.
    const TextTableModel& monthItemTable() const { return m_monthItem; }
    QString monthItemYearText() const;
    QString monthItemMonthText() const;
    const TextTableModel& yearTable() const { return m_year; }
    QString yearText() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildDailyTab();
    QWidget* buildMonthItemTab();
    QWidget* buildYearTab();
    YearSpin* makeYear(const QString& name, QWidget* parent);
    MonthCombo* makeMonth(const QString& name, QWidget* parent);
    ResultView* makeList(const QString& name, TextTableModel& model, const std::vector<int>& widths,
                         QWidget* parent);
    void setPeriod(YearSpin* year, MonthCombo* month);

    void FormCreate();
    void PageControl_GipGaeChange(int index);
    void TabSheet_KShow();
    void TabSheet_MIKShow();
    void TabSheet_YShow();
    void TabSheet_BShow();
    void ShowDailySummary();
    void ShowMonthItemSummary();
    void ShowYearSummary();
    void AdvStringGrid_MLClickCell(int row, int col);
    void AdvStringGrid_YKClickCell(int row, int col);
    void BitBtn4Click();
    void btExcelClick();
    void BitBtn6Click();
    void BitBtn7Click();
    void btCloseClick();

    QWidget& m_owner;
    Summaries m_summaries;
    TextRowsModel m_daily;
    TextRowsModel m_day;
    TextRowsModel m_monthItem;
    TextRowsModel m_year;
    bool m_shownOnce = false;
    bool m_settingPeriod = false;

    QFrame* Shape1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lbTitle = nullptr;
    QPushButton* btClose = nullptr;
    QTabWidget* PageControl_GipGae = nullptr;
    QWidget* TabSheet_K = nullptr;
    QWidget* TabSheet_MIK = nullptr;
    QWidget* TabSheet_Y = nullptr;
    BudgetSheet* TabSheet_B = nullptr;
    YearSpin* ebYear_K = nullptr;
    MonthCombo* cbMonth_K = nullptr;
    ResultView* AdvStringGrid_ML = nullptr;
    MoneyEdit* ebIn = nullptr;
    MoneyEdit* ebOut = nullptr;
    ResultView* AdvStringGrid_MC = nullptr;
    YearSpin* ebYear_Mik = nullptr;
    MonthCombo* cbMonth_Mik = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    ResultView* AdvStringGrid_MIK = nullptr;
    YearSpin* ebYear_YK = nullptr;
    QPushButton* btExcel = nullptr;
    QPushButton* BitBtn7 = nullptr;
    ResultView* AdvStringGrid_YK = nullptr;
};
