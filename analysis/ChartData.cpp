/*
 * Reads the sums behind the chart window from Main_Table, matching the period with a LIKE pattern
 * on Date_M and the kind by number, and formats what the chart shows around them. groupChoices
 * fills the category list through the shared query qrMain. sums uses qrChartY for the bars of all
 * majors and qrChartM for the bars of one major's minors. ChartShares, PercentText and the title
 * helpers work only on values passed to them, and ChartPictureTarget decides the saved picture's
 * name and format.
 */
#include "analysis/ChartData.h"

#include "store/TdmData.h"

#include <numeric>

QStringList ChartData::groupChoices(const QString& pattern, int kind)
{
    Query& q = m_dm.qrMain;
    q.clearSql();
    q.addLine(QStringLiteral("Select Distinct Group_Main From Main_Table "));
    q.addLine(QStringLiteral("Where Date_M like :tDate And Kind = :tKind "));
    q.addLine(QStringLiteral("Group By Group_Main "));
    q.setText(QStringLiteral("tDate"), pattern);
    q.setInt(QStringLiteral("tKind"), kind);
    q.open();
    // The all-categories choice always comes first, before the majors found in the period.
    QStringList choices{allGroups()};
    for (q.first(); !q.eof(); q.next())
        choices << q.text(QStringLiteral("Group_Main"));
    q.close();
    return choices;
}

std::vector<ChartBar> ChartData::sums(const QString& pattern, int kind, const QString& group)
{
    const bool all = group.isEmpty();
    // An empty group means one bar per major; otherwise the bars are the minors of that major,
    // which adds the group condition and its parameter.
    Query& q = all ? m_dm.qrChartY : m_dm.qrChartM;
    const QString labelColumn = all ? QStringLiteral("Group_Main") : QStringLiteral("Item_Main");
    q.clearSql();
    q.addLine(QStringLiteral("Select ") + labelColumn +
              QStringLiteral(", SUM(Won) As Won From Main_Table  "));
    if (all) {
        q.addLine(QStringLiteral("Where Date_M like :tDate And Kind = :tKind "));
    } else {
        q.addLine(QStringLiteral(
            "Where Date_M like :tDate And Kind = :tKind And Group_Main = :tGroup_Main "));
    }
    q.addLine(QStringLiteral("Group By ") + labelColumn + u' ');
    q.setText(QStringLiteral("tDate"), pattern);
    q.setInt(QStringLiteral("tKind"), kind);
    if (!all)
        q.setText(QStringLiteral("tGroup_Main"), group);
    q.open();
    std::vector<ChartBar> bars;
    bars.reserve(static_cast<size_t>(q.recordCount()));
    for (q.first(); !q.eof(); q.next())
        bars.push_back({q.text(labelColumn), q.number(QStringLiteral("Won"))});
    q.close();
    return bars;
}

std::vector<double> ChartShares(const std::vector<ChartBar>& bars)
{
    const double total = std::accumulate(
        bars.begin(), bars.end(), 0.0, [](double sum, const ChartBar& b) { return sum + b.value; });
    std::vector<double> shares;
    shares.reserve(bars.size());
    for (const ChartBar& bar : bars)
        shares.push_back(total != 0 ? bar.value * 100.0 / total : 0.0);
    return shares;
}

QString PercentText(double percent)
{
    QString text = QString::number(percent, 'f', 2);
    // Trailing zeros go first, then a bare point: 50.0 passes through "50.00", "50." and "50";
    // 33.333 becomes "33.33". Only fractional zeros are removed, since the point stops the loop. A
    // tiny negative value that formats as "-0.00" ends as "-0", which is then shown as "0".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text == u"-0")
        text = QStringLiteral("0");
    return text + QStringLiteral(" %");
}

QString MonthChartTitle(const QString& yearText, const QString& monthText, const QString& what)
{
    // Only the first two characters of the month text are used.
    return yearText + QStringLiteral("년 ") + monthText.left(2) + QStringLiteral("월 ") + what +
           QStringLiteral("그래프");
}

QString YearChartTitle(const QString& yearText, const QString& what)
{
    return yearText + QStringLiteral("년 ") + what + QStringLiteral("그래프");
}

ChartPictureFile ChartPictureTarget(const QString& typed)
{
    if (typed.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return {typed, QByteArrayLiteral("PNG")};
    // A name already ending in .bmp is kept as typed; any other, such as "chart.jpg", falls
    // through and gets ".bmp" appended, giving "chart.jpg.bmp".
    if (typed.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive))
        return {typed, QByteArrayLiteral("BMP")};
    // "name." is a name typed without an extension, not one ending in an empty one.
    return {typed + (typed.endsWith(u'.') ? QStringLiteral("bmp") : QStringLiteral(".bmp")),
            QByteArrayLiteral("BMP")};
}
