#pragma once

#include "analysis/ReportPages.h"
#include "analysis/ReportTable.h"

#include <functional>
#include <QFont>
#include <QPageLayout>
#include <QString>
#include <vector>

class QPainter;
class QPrinter;

// A small banded page report on QPainter: page header, column header, one detail band per data
// row, an optional summary band and a page footer, on A4 with 10 mm margins. Positions and
// sizes are in layout units of 96 per inch, measured from the band's top left corner, and are
// scaled to the resolution of the device printed on.
class BandedReport {
public:
    enum class Face { Gulim, GulimChe, Arial };
    struct Font {
        Face face = Face::GulimChe;
        double points = 9;
        bool bold = false;
        bool italic = false;
    };

    // What a label shows. Bar: a bar as long as the share in the row's cell ("92%", at most
    // the label's width), filled grey.
    enum class Fill { Text, Cell, PageLabel, Bar };

    struct Label {
        QString name;
        // The text stays between left and right and is never cut: a text wider than that wraps
        // within the label's height, set smaller when its lines would not fit.
        double left = 0;
        double right = 0;
        Qt::Alignment alignment = Qt::AlignLeft;
        Font font;
        QString text; // Fill::Text
        Fill fill = Fill::Text;
        int column = -1; // Fill::Cell, Fill::Bar: the row's cell shown
        bool boldOnTotals = false;
        // An amount that does not fit stays on one line, set smaller.
        bool shrinkToFit = false;
        double top = -1; // -1: centred in the band's height
        double height = 0;
    };

    struct Band {
        double height = 0;
        std::vector<Label> labels;
        bool framed = false;       // a rectangle over the band's width
        std::vector<double> rules; // vertical lines between columns
    };

    BandedReport(QString name, QPageLayout::Orientation orientation, ReportTable table);

    QString name() const { return m_name; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QPageLayout pageLayout() const;
    double bandWidth() const;  // printable width in layout units
    double pageHeight() const; // printable height in layout units

    Band pageHeader;
    Band columnHeader;
    Band detail;
    Band summary; // height 0: none
    Band pageFooter;

    // Runs at the start of every pass (the title, the date/time line).
    std::function<void(BandedReport&)> beforePrint;
    Label* label(const QString& name);

    // The hidden layout pass: lays the bands out on pages and returns the page count, which
    // the page labels of the following prints show as the total.
    int layout();
    int totalPages() const { return m_totalPages; }
    const std::vector<ReportPage>& pages() const { return m_pages; }

    // Starts a pass that draws pages: lays out first when no layout pass ran (for the total),
    // then runs beforePrint and lays the pages out again.
    void beginPass();
    // Draws one page of the current pass (index from 0) with its top left corner at the
    // painter's origin; scale is the device's pixels per layout unit.
    void drawPage(QPainter& painter, int index, double scale);

    // One pass that draws every page on the printer (printout or PDF file), one page after the
    // other; only the pages of the printer's page ranges when it has some. The printer's page
    // layout is set to the report's.
    bool print(QPrinter& printer);
    // Writes the report as a PDF file; false when the file cannot be written.
    bool printToPdf(const QString& path);

    static QFont qtFont(const Font& font);

private:
    void drawBand(QPainter& painter, const Band& band, double top, const ReportRow* row,
                  int pageNumber) const;
    void drawBar(QPainter& painter, const Label& label, double top, const QString& share) const;
    ReportBands bandHeights() const;

    QString m_name;
    QPageLayout::Orientation m_orientation;
    ReportTable m_table;
    std::vector<ReportPage> m_pages;
    int m_totalPages = 0;
    double m_scale = 1;
};
