#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TdmData;

// One bar of a chart: a category and its sum.
struct ChartBar {
    QString label;
    double value = 0;
};

// The sums behind the chart window: one period (a month pattern "2007-02%" or a year pattern
// "2007%") and one kind (0 income, 1 expense).
class ChartData {
public:
    explicit ChartData(TdmData& dm) : m_dm(dm) {}

    // The category list: "모두" first, then every major category with entries of the kind in
    // the period.
    QStringList groupChoices(const QString& pattern, int kind);
    // One bar per major category (group empty), or per minor category of one major category.
    std::vector<ChartBar> sums(const QString& pattern, int kind, const QString& group);

    static QString allGroups() { return QStringLiteral("모두"); }

private:
    TdmData& m_dm;
};

// Each bar's share of the total in percent; all 0 when the total is 0 (an empty period).
std::vector<double> ChartShares(const std::vector<ChartBar>& bars);
// A percentage mark as the chart shows it: up to two decimals, "33.33 %", "50 %".
QString PercentText(double percent);

// Titles: year + "년 " + month text ("02") + "월 " + what + "그래프", or without the month.
QString MonthChartTitle(const QString& yearText, const QString& monthText, const QString& what);
QString YearChartTitle(const QString& yearText, const QString& what);

// Where a chart picture is saved and in which format, from the name the user typed: a name
// ending in ".png" is written as PNG, any other as a Windows bitmap with ".bmp" added unless
// the name already ends with it, so the file's name always says what it holds.
struct ChartPictureFile {
    QString path;
    QByteArray format; // "BMP" or "PNG"
};
ChartPictureFile ChartPictureTarget(const QString& typed);
