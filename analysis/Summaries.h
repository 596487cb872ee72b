#pragma once

#include "store/TextTableModel.h"

#include <QString>
#include <vector>

class TdmData;

// The three summaries of the summary window, computed by grouped queries over the income and
// expense entries (kind 0 and 1) and returned as the rows the lists show: names, type labels,
// amounts in the money format, totals rows labelled "수 입 합 계" / "지 출 합 계", empty cells
// where nothing was entered.
class Summaries {
public:
    explicit Summaries(TdmData& dm) : m_dm(dm) {}

    // The period texts of the window's choosers: the first four characters of the year text
    // and the first two of the month text ("02월"). A period that is not four digits and two
    // gives an empty summary instead of matching dates that merely begin with it.
    static QString monthPattern(const QString& yearText, const QString& monthText);
    static QString yearPattern(const QString& yearText);

    static const QString IncomeTotalLabel;  // "수 입 합 계"
    static const QString ExpenseTotalLabel; // "지 출 합 계"
    // Labels of the entry types that carry income or expense; empty for the others.
    static QString typeLabel(qint64 gubun);

    // The month day by day: date, income, expense (a cell is empty when it would read "0"),
    // and the month's totals.
    struct Daily {
        std::vector<TextRow> rows;
        double income = 0;
        double expense = 0;
    };
    Daily daily(const QString& yearText, const QString& monthText);

    // One day's entries: the income ones with their totals row when withIncome, then the
    // expense ones with theirs when withExpense. Columns: major, minor, type, amount.
    std::vector<TextRow> day(const QString& date, bool withIncome, bool withExpense);

    // The month by minor category: major, minor, type of the category's last entry, sum; the
    // income section and its totals row, then the expense section and its totals row.
    std::vector<TextRow> monthByItem(const QString& yearText, const QString& monthText);

    // The year by minor category and month: major, minor, twelve months, year; sections and
    // totals rows as above, the totals rows holding each month's total and the year's.
    std::vector<TextRow> yearByItem(const QString& yearText);

private:
    TdmData& m_dm;
};
