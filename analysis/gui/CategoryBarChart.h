#pragma once

#include "analysis/ChartData.h"

#include <QChartView>
#include <QImage>
#include <vector>

class QAbstractBarSeries;
class QBarCategoryAxis;
class QGraphicsItem;
class QValueAxis;

// A bar chart of category sums: each bar in its own colour, its share of the total as a mark
// above it, a legend that lists each bar with its value, a bold title. Of its two series (all
// major categories, or the minor categories of one) only the active one is shown.
class CategoryBarChart : public QChartView {
    Q_OBJECT
public:
    // Names of the series for all major categories and for one major category.
    CategoryBarChart(const QString& allSeriesName, const QString& groupSeriesName,
                     QWidget* parent = nullptr);
    ~CategoryBarChart() override;

    // Replaces the bars of the chosen series and hides the other; no bars draws an empty chart.
    void showBars(const QString& title, const std::vector<ChartBar>& bars, bool perGroup);

    void setPanelColor(const QColor& color);
    QColor panelColor() const;
    // The chart as shown, at its size on screen.
    QImage picture();

    // What is drawn, for tests and screen readers.
    QString title() const;
    QAbstractBarSeries* activeSeries() const;
    QStringList barLabels() const;
    QStringList markTexts() const;
    QStringList legendTexts() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void activate(QAbstractBarSeries* series);
    void fitCategoryLabels();
    void placeMarks();
    void clearMarks();

    QAbstractBarSeries* m_all = nullptr;
    QAbstractBarSeries* m_group = nullptr;
    QAbstractBarSeries* m_active = nullptr; // the one in the chart
    QBarCategoryAxis* m_categories = nullptr;
    QValueAxis* m_values = nullptr;
    std::vector<ChartBar> m_bars;
    std::vector<QGraphicsItem*> m_marks;
    QStringList m_markTexts;
};
