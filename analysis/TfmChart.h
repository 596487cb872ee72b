/*
 * Declares the chart dialog. It reads category choices and bar totals through its own ChartData,
 * built from the TdmData it is given. It also keeps raw pointers to its child widgets, which stay
 * null until the constructor and the tab builders set them.
 */
#pragma once

#include "analysis/ChartData.h"

#include <QDialog>

class TdmData;
class CategoryBarChart;
class MonthCombo;
class YearSpin;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The chart window: bars of one month's or one year's income or spending by major category,
// or by minor category of one major category; saved as a bitmap, its background chosen.
class TfmChart : public QDialog {
    Q_OBJECT
public:
    // The owner is both the dialog's parent and the window it is centred on at first show.
    TfmChart(TdmData& dm, QWidget& owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildMonthTab();
    QWidget* buildYearTab();
    void PageControl_ChartChange(int index);
    void TabSheet_MGShow();
    void TabSheet_YGShow();
    void monthPeriodChanged();
    void yearPeriodChanged();
    // kind is a kind-list index, and pattern comes from monthPattern or yearPattern.
    void FillGroupChoices(QComboBox& list, const QString& pattern, int kind);
    void DrawMonthChart();
    void DrawYearChart();
    QString monthPattern() const;
    QString yearPattern() const;
    void saveChart(CategoryBarChart& chart);
    void chooseColour(CategoryBarChart& chart);

    QWidget& m_owner;
    // Built from dm in the constructor. Every category list and every set of bar totals comes from
    // this object.
    ChartData m_data;
    // Set by the first show, so that only that show centres the window and loads a tab.
    bool m_shownOnce = false;

    QLabel* Label1 = nullptr;
    QPushButton* btClose = nullptr;
    QTabWidget* PageControl_Chart = nullptr;
    QWidget* TabSheet_MG = nullptr;
    QWidget* TabSheet_YG = nullptr;
    YearSpin* ebYear_G = nullptr;
    MonthCombo* cbMonth_G = nullptr;
    QComboBox* cbInOut = nullptr;
    QComboBox* cbGroupM = nullptr;
    QPushButton* btPrnGraph1 = nullptr;
    QPushButton* btColor1 = nullptr;
    CategoryBarChart* DBChart1 = nullptr;
    YearSpin* ebYear_G2 = nullptr;
    QComboBox* cbInOut2 = nullptr;
    QComboBox* cbGraphY = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* btColor2 = nullptr;
    CategoryBarChart* DBChart2 = nullptr;
};
