#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;

// What a printed report shows of a window's list: the header texts and the data rows as the
// list displays them (signs, separators and empty cells included), in the displayed order.
struct ReportRow {
    QStringList cells;
    bool total = false; // a totals row, printed bold in its label and amount columns
};

struct ReportTable {
    QStringList headers;
    std::vector<ReportRow> rows;

    bool isEmpty() const { return rows.empty(); }
    // Cell text of a data row; "" beyond the row's cells.
    QString cell(int row, int column) const;
};

// The labels of the summaries' totals rows ("수 입 합 계", "지 출 합 계", "예 산 합 계") in
// column 0.
bool IsTotalsLabel(const QString& text);

// The part (0 to 1) of a share cell such as "92%", which a bar beside it shows: shares over
// 100% fill it; 0 for a text that is no share.
double BarPartOfShare(const QString& text);

// A row of cell texts; it is a totals row when its first cell is a totals label.
ReportRow MakeReportRow(QStringList cells);

// Reads a list model (a grid's or a view's): header texts of the horizontal header and the
// display texts of every row, as many columns as given.
ReportTable ReportTableFromModel(const QAbstractItemModel& model, int columns);

// The reports' date/time line: "날짜:YYYY-MM-DD   시간:" and the locale's long time.
QString ReportDateTimeLine(const QDateTime& now);
