#pragma once

#include "analysis/gui/BandedReport.h"

// The three printed reports. Each prints the rows of its window's list as the list shows them.

// Month total by minor category (the summaries' "월 집계 (항목별)"); portrait.
class TQuickReport_DTI : public BandedReport {
public:
    TQuickReport_DTI(ReportTable grid, const QString& yearText, const QString& monthText);
};

// Year total by minor category and month (the summaries' "년 집계"); landscape.
class TQuickReport_YT : public BandedReport {
public:
    TQuickReport_YT(ReportTable grid, const QString& yearText);
};

// Budgets against spending by category (the summaries' "예산"), with a bar under each share;
// portrait. The title names the period ("2007년 02월", "2007년").
class TQuickReport_BG : public BandedReport {
public:
    TQuickReport_BG(ReportTable grid, const QString& periodText);
};

// The search window's totals as its money fields show them.
struct SearchTotals {
    QString income;
    QString spending;
    QString difference;
};

// The search result with its totals after the last row; portrait.
class TQuickRep_SP : public BandedReport {
public:
    TQuickRep_SP(ReportTable grid, const SearchTotals& totals);
};
