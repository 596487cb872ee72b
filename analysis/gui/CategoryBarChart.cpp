/*
 * Shows one coloured bar per category in a single stacked bar series. Each bar is its own QBarSet
 * that holds its value in its own category and zeros elsewhere. That gives every bar its own
 * colour and legend entry while it stays centred on its category. Two series exist, one for all
 * categories and one per group, and activate() keeps only one of them in the chart. Percentage
 * marks are separate graphics items above or below each bar. placeMarks() rebuilds them, and tilts
 * the category names when needed, whenever the plot area changes or the view is resized.
 */
#include "analysis/gui/CategoryBarChart.h"

#include "store/Presentation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace {

// Distinct colours, one per bar, repeating after the last.
const std::array<QColor, 16> barColours{
    QColor(0xE5, 0x3E, 0x3E), QColor(0x31, 0x82, 0xCE), QColor(0xEC, 0xC9, 0x4B),
    QColor(0x38, 0xA1, 0x69), QColor(0x80, 0x5A, 0xD5), QColor(0xED, 0x89, 0x36),
    QColor(0x31, 0x97, 0x95), QColor(0x4A, 0x55, 0x68), QColor(0xD5, 0x3F, 0x8C),
    QColor(0x97, 0x5A, 0x16), QColor(0x71, 0x80, 0x96), QColor(0x9B, 0x2C, 0x2C),
    QColor(0x2C, 0x52, 0x82), QColor(0x27, 0x67, 0x49), QColor(0xB7, 0x79, 0x1F),
    QColor(0x23, 0x4E, 0x52)};

QFont chartFont(bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"),
                      QStringLiteral("NanumGothic")});
    font.setPointSize(9);
    font.setBold(bold);
    return font;
}

// An upper end of the value axis a little above the highest bar, so its mark has room.
double axisTop(double highest)
{
    // An empty or all-negative chart still gets a range from 0 to 1.
    if (highest <= 0)
        return 1;
    const double raw = highest * 1.15;
    // The top is rounded up to a whole multiple of the value's leading power of ten. For example,
    // 430 × 1.15 = 494.5, step 100, giving 500.
    const double step = std::pow(10.0, std::floor(std::log10(raw)));
    return std::ceil(raw / step) * step;
}

QAbstractBarSeries* makeSeries(const QString& name, QObject& owner)
{
    // Owned by the view rather than the chart, so the series that is not shown is kept alive while
    // it is outside the chart.
    auto* series = new QStackedBarSeries(&owner);
    series->setObjectName(name);
    series->setBarWidth(0.6);
    return series;
}

} // namespace

CategoryBarChart::CategoryBarChart(const QString& allSeriesName, const QString& groupSeriesName,
                                   QWidget* parent)
    : QChartView(new QChart, parent)
{
    QChart& c = *chart();
    c.setAnimationOptions(QChart::NoAnimation);
    c.setTitleFont(chartFont(true));
    c.setBackgroundRoundness(0);
    c.setBackgroundBrush(Qt::white);
    c.setPlotAreaBackgroundBrush(Qt::white);
    c.setPlotAreaBackgroundVisible(true);

    QLegend& legend = *c.legend();
    legend.setAlignment(Qt::AlignRight);
    legend.setFont(chartFont(false));
    legend.setMarkerShape(QLegend::MarkerShapeRectangle);
    legend.setBackgroundVisible(true);
    legend.setBrush(Qt::white);
    legend.setPen(QPen(Qt::gray));
    auto* shadow = new QGraphicsDropShadowEffect(&c);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(0);
    shadow->setColor(Qt::gray);
    legend.setGraphicsEffect(shadow);

    // Only the active series stands in the chart: bar series sharing a chart are drawn side by
    // side, which would push every bar off its category.
    m_all = makeSeries(allSeriesName, *this);
    m_group = makeSeries(groupSeriesName, *this);
    // Both axes stay in the chart for its whole life, and activate() attaches whichever series is
    // active to them.
    m_categories = new QBarCategoryAxis(&c);
    m_categories->setLabelsFont(chartFont(false));
    m_categories->setTruncateLabels(false);
    m_values = new QValueAxis(&c);
    m_values->setLabelsFont(chartFont(false));
    m_values->setLabelFormat(QStringLiteral("%.0f"));
    c.setLocalizeNumbers(true);
    c.setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    c.addAxis(m_categories, Qt::AlignBottom);
    c.addAxis(m_values, Qt::AlignLeft);
    activate(m_all);

    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setBackgroundBrush(Qt::white);
    // Marks are placed in chart coordinates, so they are rebuilt whenever the plot area moves or
    // changes size.
    connect(&c, &QChart::plotAreaChanged, this, &CategoryBarChart::placeMarks);
}

CategoryBarChart::~CategoryBarChart() = default;

void CategoryBarChart::showBars(const QString& title, const std::vector<ChartBar>& bars,
                                bool perGroup)
{
    activate(perGroup ? m_group : m_all);
    m_active->clear();
    chart()->setTitle(title);
    m_bars = bars;

    // The category axis needs distinct, non-empty names; an unnamed category shows as a blank.
    QStringList labels;
    for (const ChartBar& bar : bars) {
        QString label = bar.label.isEmpty() ? QStringLiteral(" ") : bar.label;
        // Repeated names get trailing spaces until they are unique. For example, a second "식비"
        // becomes "식비 ", and a second unnamed category becomes two spaces.
        while (labels.contains(label))
            label += u' ';
        labels << label;
    }
    // An empty chart keeps one blank slot: an axis left without categories goes on showing the
    // names it had.
    if (labels.isEmpty())
        labels << QStringLiteral(" ");
    m_categories->setCategories(labels);

    double low = 0;
    double high = 0;
    const auto count = static_cast<qsizetype>(bars.size());
    for (qsizetype i = 0; i < count; ++i) {
        const ChartBar& bar = bars[static_cast<size_t>(i)];
        // The legend lists each bar with its value.
        auto* set = new QBarSet(bar.label + QStringLiteral("   ") + FormatMoney(bar.value));
        // Every set has one slot per category, all zero except its own. Stacking then shows
        // exactly one non-zero bar in each category.
        QList<qreal> values(count, 0.0);
        values[i] = bar.value;
        set->append(values);
        const QColor colour = barColours[static_cast<size_t>(i) % barColours.size()];
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        m_active->append(set);
        low = std::min(low, bar.value);
        high = std::max(high, bar.value);
    }
    // A negative bar extends the range below zero to a rounded bottom, found in the same way as
    // the top.
    m_values->setRange(low < 0 ? -axisTop(-low) : 0, axisTop(high));
    m_values->setLabelsVisible(!bars.empty());
    chart()->legend()->setVisible(!bars.empty());

    m_markTexts.clear();
    // One mark text per bar, in bar order; placeMarks reads them by the bar's index.
    for (const double share : ChartShares(bars))
        m_markTexts << PercentText(share);
    placeMarks();
}

void CategoryBarChart::activate(QAbstractBarSeries* series)
{
    if (series == m_active && chart()->series().contains(series))
        return;
    QChart& c = *chart();
    if (m_active && c.series().contains(m_active)) {
        c.removeSeries(m_active);
        // Removing a series from a chart hands its ownership back, so it is reparented to the view
        // to stay owned.
        m_active->setParent(this);
    }
    m_active = series;
    // Clearing before adding keeps sets from an earlier display out of the newly shown series.
    m_active->clear();
    c.addSeries(m_active);
    m_active->attachAxis(m_categories);
    m_active->attachAxis(m_values);
}

void CategoryBarChart::clearMarks()
{
    for (QGraphicsItem* mark : m_marks)
        delete mark;
    m_marks.clear();
}

// Category names too wide for their slot under the bars are set aslant rather than cut short,
// as steeply as it takes for the widest to fit its slot: the chart hides a name at either end
// that is wider than its slot.
void CategoryBarChart::fitCategoryLabels()
{
    const QFontMetricsF metrics(m_categories->labelsFont());
    double widest = 0;
    for (const ChartBar& bar : m_bars)
        widest = std::max(widest, metrics.horizontalAdvance(bar.label));
    // Each category's slot is an equal share of the plot width. With no bars, the slot is 0 and
    // the angle loop stops at once at 0.
    const double slot =
        m_bars.empty() ? 0 : chart()->plotArea().width() / static_cast<double>(m_bars.size());
    const double height = metrics.height();
    int angle = 0;
    for (const int steeper : {0, 40, 60, 90}) {
        angle = -steeper;
        const double radians = steeper * std::numbers::pi / 180.0;
        // The text tilted by the angle takes widest·cos + height·sin across, plus 6 to spare. For
        // example, widest 80, height 12 and a slot of 60 fail at 0° (86) and 40° (about 75) but
        // fit at 60° (about 56), giving -60. When nothing fits, the last try leaves the names
        // upright at -90.
        if (m_bars.empty() || widest * std::cos(radians) + height * std::sin(radians) + 6 <= slot)
            break;
    }
    // placeMarks runs on every plot-area change, and a new angle changes the plot area, so the
    // angle is set only when it differs.
    if (m_categories->labelsAngle() != angle)
        m_categories->setLabelsAngle(angle);
}

void CategoryBarChart::placeMarks()
{
    fitCategoryLabels();
    // The old marks are deleted before new ones are made, so each bar has exactly one mark.
    clearMarks();
    QChart& c = *chart();
    for (size_t i = 0; i < m_bars.size(); ++i) {
        // Maps the bar's category index and value to the chart position of the bar's end.
        const QPointF top =
            c.mapToPosition(QPointF(static_cast<double>(i), m_bars[i].value), m_active);
        auto* box = new QGraphicsRectItem(&c);
        // value() gives an empty text when there are fewer mark texts than bars.
        auto* text = new QGraphicsSimpleTextItem(m_markTexts.value(static_cast<qsizetype>(i)), box);
        text->setFont(chartFont(false));
        const QRectF textRect = text->boundingRect();
        const QRectF boxRect(0, 0, textRect.width() + 6, textRect.height() + 2);
        text->setPos(3, 1);
        box->setRect(boxRect);
        box->setBrush(QColor(0xFF, 0xFF, 0xE1));
        box->setPen(QPen(Qt::gray));
        // A mark sits 4 pixels above the top of a positive or zero bar, or 4 pixels below the end
        // of a negative one.
        const double y = m_bars[i].value >= 0 ? top.y() - boxRect.height() - 4 : top.y() + 4;
        box->setPos(top.x() - boxRect.width() / 2, y);
        // Keeps the marks drawn above the bars and grid lines.
        box->setZValue(10);
        m_marks.push_back(box);
    }
}

void CategoryBarChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // After the base class has resized the chart, the marks are placed again at the new geometry.
    placeMarks();
}

void CategoryBarChart::setPanelColor(const QColor& color)
{
    chart()->setBackgroundBrush(color);
    // The view is painted in the same colour, so no band of another colour shows around the chart.
    setBackgroundBrush(color);
}

QColor CategoryBarChart::panelColor() const
{
    return chart()->backgroundBrush().color();
}

QImage CategoryBarChart::picture()
{
    return grab().toImage();
}

QString CategoryBarChart::title() const
{
    return chart()->title();
}

QAbstractBarSeries* CategoryBarChart::activeSeries() const
{
    return m_active;
}

QStringList CategoryBarChart::barLabels() const
{
    QStringList labels;
    for (const ChartBar& bar : m_bars)
        labels << bar.label;
    return labels;
}

QStringList CategoryBarChart::markTexts() const
{
    return m_markTexts;
}

QStringList CategoryBarChart::legendTexts() const
{
    QStringList texts;
    // The active series has one legend marker per bar set, so this returns one text per bar: its
    // label and formatted value.
    for (QLegendMarker* marker : chart()->legend()->markers(m_active))
        texts << marker->label();
    return texts;
}
