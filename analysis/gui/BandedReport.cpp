/*
 * Draws a banded report page by page with QPainter, in layout units of 96 per inch scaled to the
 * device. layout() or beginPass() runs beforePrint and PaginateReport to split the table's rows
 * over pages. drawPage() then stacks page header, column header, one detail band per row of that
 * page, the summary when the page has it, and the footer at the page's bottom. Each band draws its
 * frame and rules and then its labels. drawFitted sets each label's text inside its box, shrinking
 * it or wrapping it as needed. print() and printToPdf() run one such pass on a QPrinter.
 */
#include "analysis/gui/BandedReport.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace {

// A4 at 96 per inch is 794 x 1123 with margins of 38 on every side.
constexpr double shortSide = 794 - 2 * 38;
// With margins of 38 on each side, the printable area is 794 - 76 = 718 by 1123 - 76 = 1047 layout
// units; 38 units is about the 10 mm margin of pageLayout() at 96 per inch.
constexpr double longSide = 1123 - 2 * 38;

// Below this a text would no longer be legible on paper; no report text comes near it.
constexpr double smallestPoints = 4;

// Breaks the text into lines no wider than width, between words where it can and between
// characters where a word alone is wider; returns the height of the lines.
double breakLines(QTextLayout& layout, double width)
{
    // Each createLine call takes the next stretch of text that fits width under the layout's wrap
    // mode, and returns an invalid line once the text is used up. Each line is placed directly
    // under the one before.
    layout.beginLayout();
    double height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Sets a label's text in its box without losing a character: on one line as it is when it
// fits; an amount on one line, smaller; any other text in lines within the box, smaller only
// when its lines at the label's size would be taller than the box.
void drawFitted(QPainter& painter, const QRectF& box, const QString& text, QFont font,
                Qt::Alignment alignment, bool oneLine)
{
    QPaintDevice* device = painter.device();
    const double advance = QFontMetricsF(font, device).horizontalAdvance(text);
    // Guessing the size in proportion first saves most of the loop. For example, an advance of 120
    // in a box 100 wide at 9 points gives 7.5 points. The loop then trims 3% at a time while
    // rounding in the font metrics still leaves the text too wide, and stops at smallestPoints.
    if (advance > box.width() && oneLine) {
        double points = font.pointSizeF() * box.width() / advance;
        font.setPointSizeF(points);
        while (QFontMetricsF(font, device).horizontalAdvance(text) > box.width() &&
               points > smallestPoints) {
            points *= 0.97;
            font.setPointSizeF(points);
        }
    }
    // A text that fits was measured at the label's own size and is drawn unchanged. A one-line
    // text is drawn at the size just found, even when it reached smallestPoints without fitting.
    if (advance <= box.width() || oneLine) {
        painter.setFont(font);
        painter.drawText(box, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine,
                         text);
        return;
    }
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Each round lays the text out again at a size 8% smaller, until its lines fit the box's
    // height or the font is down to smallestPoints. The lines are then centred vertically in the
    // box.
    for (;;) {
        QTextLayout layout(text, font, device);
        layout.setTextOption(option);
        const double height = breakLines(layout, box.width());
        if (height <= box.height() || font.pointSizeF() <= smallestPoints) {
            layout.draw(&painter, QPointF(box.left(), box.top() + (box.height() - height) / 2));
            return;
        }
        font.setPointSizeF(font.pointSizeF() * 0.92);
    }
}

} // namespace

BandedReport::BandedReport(QString name, QPageLayout::Orientation orientation, ReportTable table)
    : m_name(std::move(name)), m_orientation(orientation), m_table(std::move(table))
{
}

QPageLayout BandedReport::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), m_orientation, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

double BandedReport::bandWidth() const
{
    return m_orientation == QPageLayout::Portrait ? shortSide : longSide;
}

double BandedReport::pageHeight() const
{
    return m_orientation == QPageLayout::Portrait ? longSide : shortSide;
}

BandedReport::Label* BandedReport::label(const QString& name)
{
    // Searches the bands in drawing order and returns the first label with that name, or nullptr
    // when none has it. The pointer points into the band's vector, so it stays valid only while
    // that band's labels are not added or removed.
    for (Band* band : {&pageHeader, &columnHeader, &detail, &summary, &pageFooter})
        for (Label& l : band->labels)
            if (l.name == name)
                return &l;
    return nullptr;
}

ReportBands BandedReport::bandHeights() const
{
    return {pageHeight(),  pageHeader.height, columnHeader.height,
            detail.height, summary.height,    pageFooter.height};
}

int BandedReport::layout()
{
    // beforePrint runs before pagination, so band heights it changes are taken into account when
    // the rows are split into pages.
    if (beforePrint)
        beforePrint(*this);
    m_pages = PaginateReport(bandHeights(), static_cast<int>(m_table.rows.size()));
    m_totalPages = static_cast<int>(m_pages.size());
    return m_totalPages;
}

QFont BandedReport::qtFont(const Font& font)
{
    QStringList families;
    switch (font.face) {
    case Face::Gulim:
        // QFont tries these families in turn, so the Nanum faces stand in where the first face is
        // not installed.
        families = {QStringLiteral("굴림"), QStringLiteral("NanumGothic")};
        break;
    case Face::GulimChe:
        families = {QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"),
                    QStringLiteral("NanumGothic")};
        break;
    case Face::Arial:
        // Hangul has no glyphs in the Latin faces and comes from the Korean one.
        families = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic")};
        break;
    }
    QFont qfont;
    qfont.setFamilies(families);
    qfont.setPointSizeF(font.points);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    return qfont;
}

void BandedReport::drawBand(QPainter& painter, const Band& band, double top, const ReportRow* row,
                            int pageNumber) const
{
    // Every position and size in layout units is multiplied by s to get device pixels.
    const double s = m_scale;
    const double width = bandWidth();
    if (band.framed)
        painter.drawRect(QRectF(0, top * s, width * s, band.height * s));
    for (const double x : band.rules)
        painter.drawLine(QPointF(x * s, top * s), QPointF(x * s, (top + band.height) * s));

    for (const Label& label : band.labels) {
        QString text;
        switch (label.fill) {
        case Fill::Text:
            text = label.text;
            break;
        case Fill::Cell:
            // A column outside the row, or a band drawn without a row (the header, summary and
            // footer), leaves the text empty, so the label is skipped.
            if (row && label.column >= 0 && label.column < row->cells.size())
                text = row->cells.at(label.column);
            break;
        case Fill::PageLabel:
            text =
                QString::number(pageNumber) + QStringLiteral(" / ") + QString::number(m_totalPages);
            break;
        case Fill::Bar:
            if (row && label.column >= 0 && label.column < row->cells.size())
                drawBar(painter, label, top, row->cells.at(label.column));
            // A bar label has no text; continue skips the text drawing below.
            continue;
        }
        if (text.isEmpty())
            continue;
        Font font = label.font;
        if (label.boldOnTotals && row && row->total)
            font.bold = true;
        // A negative top centres the label's box over the whole band height. Otherwise the label
        // sits at its own offset and height within the band.
        const double labelTop = label.top < 0 ? top : top + label.top;
        const double labelHeight = label.top < 0 ? band.height : label.height;
        const QRectF box(label.left * s, labelTop * s, (label.right - label.left) * s,
                         labelHeight * s);
        drawFitted(painter, box, text, qtFont(font), label.alignment, label.shrinkToFit);
    }
}

void BandedReport::drawBar(QPainter& painter, const Label& label, double top,
                           const QString& share) const
{
    const double part = BarPartOfShare(share);
    // A share of zero or less draws nothing. Otherwise the grey fill's width is the label's width
    // scaled by part.
    if (part <= 0)
        return;
    const double s = m_scale;
    painter.fillRect(QRectF(label.left * s, (top + label.top) * s,
                            (label.right - label.left) * part * s, label.height * s),
                     Qt::lightGray);
}

void BandedReport::beginPass()
{
    // The page labels show m_totalPages, so a pass started without a layout pass runs one first to
    // get a total. The pages are then laid out again after beforePrint, while the total stays the
    // one from layout().
    if (m_totalPages == 0)
        layout();
    if (beforePrint)
        beforePrint(*this);
    m_pages = PaginateReport(bandHeights(), static_cast<int>(m_table.rows.size()));
}

void BandedReport::drawPage(QPainter& painter, int index, double scale)
{
    m_scale = scale;
    QPen pen(Qt::black);
    // A pen as wide as the scale keeps frames and rules one layout unit thick on any device.
    pen.setWidthF(m_scale);
    painter.setPen(pen);

    // at() throws for an index outside the current pass's pages.
    const ReportPage& page = m_pages.at(static_cast<size_t>(index));
    const int number = index + 1;
    double y = 0;
    drawBand(painter, pageHeader, y, nullptr, number);
    y += pageHeader.height;
    drawBand(painter, columnHeader, y, nullptr, number);
    y += columnHeader.height;
    for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r) {
        drawBand(painter, detail, y, &m_table.rows[static_cast<size_t>(r)], number);
        y += detail.height;
    }
    if (page.summary)
        drawBand(painter, summary, y, nullptr, number);
    // The footer is pinned to the bottom of the printable height, however many rows the page
    // holds.
    drawBand(painter, pageFooter, pageHeight() - pageFooter.height, nullptr, number);
}

bool BandedReport::print(QPrinter& printer)
{
    beginPass();
    printer.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // For example, a printer at 1200 dpi gives 12.5 device pixels per layout unit.
    const double scale = printer.resolution() / 96.0;
    const QPageRanges chosen = printer.pageRanges();
    bool first = true;
    for (int p = 0; p < static_cast<int>(m_pages.size()); ++p) {
        // The printer's page ranges count from 1, while p counts from 0. An empty range list
        // prints every page.
        if (!chosen.isEmpty() && !chosen.contains(p + 1))
            continue;
        // A new page is started only between two drawn pages, so skipped pages leave no blank
        // sheets.
        if (!first && !printer.newPage())
            return false;
        first = false;
        drawPage(painter, p, scale);
    }
    return painter.end();
}

bool BandedReport::printToPdf(const QString& path)
{
    // High resolution keeps the PDF's text and lines at the printer's full resolution rather than
    // the screen's.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return print(printer);
}
