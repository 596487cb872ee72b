/*
 * Turns a list model into plain rows of display texts for printed reports, and supplies helpers
 * for share bars and the report's date/time line. ReportTableFromModel reads the header and cell
 * texts and hands each row to MakeReportRow. MakeReportRow flags a row whose first cell is a
 * summary totals label, so it can be printed bold.
 */
#include "analysis/ReportTable.h"

#include "store/Presentation.h"

#include <algorithm>
#include <QAbstractItemModel>
#include <QLocale>
#include <QRegularExpression>

QString ReportTable::cell(int row, int column) const
{
    const QStringList& cells = rows.at(static_cast<size_t>(row)).cells;
    // A row shorter than the asked column gives an empty text, but the row index itself is not
    // checked, so it must lie within rows.
    return column < cells.size() ? cells.at(column) : QString();
}

bool IsTotalsLabel(const QString& text)
{
    return text == u"수 입 합 계" || text == u"지 출 합 계" || text == u"예 산 합 계";
}

double BarPartOfShare(const QString& text)
{
    if (!text.endsWith(u'%'))
        return 0;
    bool ok = false;
    // A share such as "92%" becomes 0.92, "130%" is clamped to 1 and a negative share to 0; when
    // the number does not parse, ok stays false and 0 is returned.
    const double part = std::clamp(text.chopped(1).toDouble(&ok) / 100.0, 0.0, 1.0);
    return ok ? part : 0;
}

ReportRow MakeReportRow(QStringList cells)
{
    ReportRow row;
    row.total = !cells.isEmpty() && IsTotalsLabel(cells.first());
    row.cells = std::move(cells);
    return row;
}

ReportTable ReportTableFromModel(const QAbstractItemModel& model, int columns)
{
    ReportTable table;
    for (int c = 0; c < columns; ++c)
        table.headers << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int rowCount = model.rowCount();
    table.rows.reserve(static_cast<size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells << model.data(model.index(r, c), Qt::DisplayRole).toString();
        table.rows.push_back(MakeReportRow(std::move(cells)));
    }
    return table;
}

// Like the status-bar clock: the time-zone name some locales append is left out.
QString ReportDateTimeLine(const QDateTime& now)
{
    // The pattern removes each whole-word run of "t" letters in the locale's time format, with the
    // spaces before it, since that is where a zone name would be printed.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    const QString format = QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return QStringLiteral("날짜:") + DateText(now.date()) + QStringLiteral("   시간:") +
           QLocale().toString(now.time(), format);
}
