/*
 * Builds the fixed layout of four banded reports: a page header with title and date/time line, a
 * ruled column header, a ruled detail band repeated per grid row, a page-number footer, and, for
 * the search result, a totals band. The helpers in the anonymous namespace only produce Label and
 * Band values; each constructor assigns them to the inherited bands. Text known only at print time
 * goes into a beforePrint lambda, which finds labels by the names given here. Renaming a label
 * therefore means changing both places.
 */
#include "analysis/gui/QuickReports.h"

#include "store/Today.h"

#include <array>

namespace {

using Face = BandedReport::Face;
using Fill = BandedReport::Fill;
using Label = BandedReport::Label;
using Band = BandedReport::Band;

// Short names keep the long label lists readable; right alignment also decides whether a cell
// shrinks to fit.
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;

// Shared by every report's column headings; the next font is shared by every date/time line and
// page-number footer.
const BandedReport::Font columnHeaderFont{Face::GulimChe, 9, true, false};
const BandedReport::Font dateTimeFont{Face::GulimChe, 8, false, true};

// A label at a fixed horizontal span from l to r. Its name is not set, so beforePrint cannot look
// it up.
Label text(double l, double r, Qt::Alignment a, const BandedReport::Font& font, const QString& t)
{
    Label label;
    label.left = l;
    label.right = r;
    label.alignment = a;
    label.font = font;
    label.text = t;
    return label;
}

// A label that takes its text from grid column `column` of each row (Fill::Cell). Only
// right-aligned cells, the amount columns, shrink their text to fit the span.
Label cell(const QString& name, int column, double l, double r, Qt::Alignment a,
           const BandedReport::Font& font, bool boldOnTotals = false)
{
    Label label = text(l, r, a, font, {});
    label.name = name;
    label.fill = Fill::Cell;
    label.column = column;
    label.boldOnTotals = boldOnTotals;
    label.shrinkToFit = a == right;
    return label;
}

// Takes the label by value and returns a copy with a name and a vertical position inside its band.
Label placed(Label label, const QString& name, double top, double height)
{
    label.name = name;
    label.top = top;
    label.height = height;
    return label;
}

// Title centred over the band, the date/time line right-aligned below it.
void setPageHeader(BandedReport& report, const BandedReport::Font& titleFont, double dateTimeTop,
                   double dateTimeRight, const QString& dateTimeName)
{
    // The header ends 22 below the date/time line's top, which leaves 6 under its 16-high label.
    // With 73 the header is 95 high and the line spans 73 to 89, under the title at 18 to 52.
    const double width = report.bandWidth();
    report.pageHeader.height = dateTimeTop + 22;
    // The date/time label is 360 wide and ends at dateTimeRight; for 710 it spans 350 to 710.
    report.pageHeader.labels = {
        placed(text(0, width, Qt::AlignHCenter, titleFont, {}), QStringLiteral("qlTitle"), 18, 34),
        placed(text(dateTimeRight - 360, dateTimeRight, right, dateTimeFont, {}), dateTimeName,
               dateTimeTop, 16)};
}

void setPageFooter(BandedReport& report)
{
    // Spans the whole band width; Fill::PageLabel makes it show the page rather than grid text.
    Label page = text(0, report.bandWidth(), Qt::AlignHCenter, dateTimeFont, {});
    page.name = QStringLiteral("QlbPage");
    page.fill = Fill::PageLabel;
    report.pageFooter.height = 40;
    report.pageFooter.labels = {page};
}

// The rules are the x positions that divide the columns; every label of a band lies between two of
// them.
Band ruledBand(double height, std::vector<double> rules)
{
    Band band;
    band.height = height;
    band.framed = true;
    band.rules = std::move(rules);
    return band;
}

// Combines the date Today() returns with the current clock time.
QDateTime now()
{
    return QDateTime(Today(), QTime::currentTime());
}

} // namespace

TQuickReport_DTI::TQuickReport_DTI(ReportTable grid, const QString& yearText,
                                   const QString& monthText)
    : BandedReport(QStringLiteral("QuickReport_DTI"), QPageLayout::Portrait, std::move(grid))
{
    // The title label is named "qlTitle" by setPageHeader and gets its text in beforePrint below.
    setPageHeader(*this, {Face::Gulim, 16, true, false}, 73, 710, QStringLiteral("qlDateTime"));
    const QString title =
        yearText + QStringLiteral("년도 ") + monthText + QStringLiteral(" 항목별 수입/지출 집계");
    // The title is captured by value, so the lambda needs no constructor locals. The date/time is
    // read only when the lambda runs, not when the report is built.
    beforePrint = [title](BandedReport& report) {
        report.label(QStringLiteral("qlTitle"))->text = title;
        report.label(QStringLiteral("qlDateTime"))->text = ReportDateTimeLine(now());
    };

    // Three dividers give four columns: 0 to 205, 205 to 394, 394 to 526, and 526 to the band's
    // right edge.
    const std::vector<double> rules{205, 394, 526};
    columnHeader = ruledBand(35, rules);
    columnHeader.labels = {text(38, 203, left, columnHeaderFont, QStringLiteral("대 분 류")),
                           text(238, 392, left, columnHeaderFont, QStringLiteral("소 분 류")),
                           text(427, 524, left, columnHeaderFont, QStringLiteral("유   형")),
                           text(528, 655, right, columnHeaderFont, QStringLiteral("합 계"))};

    const BandedReport::Font arial{Face::Arial, 9, false, false};
    detail = ruledBand(30, rules);
    // Grid columns 0 to 3 map in order onto the four ruled columns.
    detail.labels = {cell(QStringLiteral("QlbGroup"), 0, 38, 203, left, arial, true),
                     cell(QStringLiteral("QlbItem"), 1, 238, 392, left, arial),
                     cell(QStringLiteral("QlbGubun"), 2, 427, 524, left, arial),
                     cell(QStringLiteral("QlbTot"), 3, 528, 654, right, arial, true)};
    setPageFooter(*this);
}

// Grid layout: column 0 the major category, 1 the minor category, 2 to 13 the months, 14 the
// total.
TQuickReport_YT::TQuickReport_YT(ReportTable grid, const QString& yearText)
    : BandedReport(QStringLiteral("QuickReport_YT"), QPageLayout::Landscape, std::move(grid))
{
    setPageHeader(*this, {Face::Gulim, 16, true, false}, 71, 1041, QStringLiteral("qlDateTime"));
    const QString title = yearText + QStringLiteral("년도") + QStringLiteral(" 수입/지출 집계");
    beforePrint = [title](BandedReport& report) {
        report.label(QStringLiteral("qlTitle"))->text = title;
        report.label(QStringLiteral("qlDateTime"))->text = ReportDateTimeLine(now());
    };

    // Fourteen dividers give fifteen columns: two name columns, twelve months and the total.
    const std::vector<double> rules{93,  195, 263, 331, 397, 462, 523,
                                    584, 646, 709, 772, 833, 900, 966};
    // Right edge of each month column, one unit before the next rule. The left edge is the rule
    // before it plus 2. For January (m = 0) that gives 197 to 262, with the rule at 263. For
    // December (m = 11) it gives 902 to 965, with the rule at 966.
    constexpr std::array<double, 12> monthRight{262, 330, 396, 461, 522, 583,
                                                645, 708, 771, 832, 898, 965};
    columnHeader = ruledBand(33, rules);
    detail = ruledBand(28, rules);
    columnHeader.labels = {text(11, 91, left, columnHeaderFont, QStringLiteral("대 분 류")),
                           text(99, 193, left, columnHeaderFont, QStringLiteral("소 분 류"))};
    const BandedReport::Font gulimChe{Face::GulimChe, 8, false, false};
    const BandedReport::Font arial{Face::Arial, 8, false, false};
    detail.labels = {cell(QStringLiteral("QlbGroup"), 0, 9, 91, left, gulimChe, true),
                     cell(QStringLiteral("qlItem"), 1, 99, 193, left, gulimChe)};
    for (size_t m = 0; m < monthRight.size(); ++m) {
        const double l = rules[m + 1] + 2;
        // Months count from 1. The grid column is month + 1 because columns 0 and 1 hold the
        // categories.
        const int month = static_cast<int>(m) + 1;
        columnHeader.labels.push_back(
            text(l, monthRight[m], right, columnHeaderFont, QString::number(month) + u'월'));
        // Detail cells are named Qlb1 to Qlb12; their headings read "1월" to "12월".
        detail.labels.push_back(cell(QStringLiteral("Qlb") + QString::number(month), month + 1, l,
                                     monthRight[m], right, arial, true));
    }
    columnHeader.labels.push_back(
        text(968, 1038, right, columnHeaderFont, QStringLiteral("합 계")));
    // The total sits right of the last rule (966) in grid column 14.
    detail.labels.push_back(cell(QStringLiteral("QlbTot"), 14, 968, 1038, right, arial, true));
    setPageFooter(*this);
}

TQuickReport_BG::TQuickReport_BG(ReportTable grid, const QString& periodText)
    : BandedReport(QStringLiteral("QuickReport_BG"), QPageLayout::Portrait, std::move(grid))
{
    setPageHeader(*this, {Face::Gulim, 16, true, false}, 73, 710, QStringLiteral("qlDateTime"));
    const QString title = periodText + QStringLiteral(" 항목별 예산 집계");
    beforePrint = [title](BandedReport& report) {
        report.label(QStringLiteral("qlTitle"))->text = title;
        report.label(QStringLiteral("qlDateTime"))->text = ReportDateTimeLine(now());
    };

    // Six dividers give seven columns: two categories, budget, spending, remainder, share and
    // remark.
    const std::vector<double> rules{120, 236, 332, 426, 520, 612};
    columnHeader = ruledBand(35, rules);
    columnHeader.labels = {text(8, 118, left, columnHeaderFont, QStringLiteral("대 분 류")),
                           text(124, 234, left, columnHeaderFont, QStringLiteral("소 분 류")),
                           text(238, 328, right, columnHeaderFont, QStringLiteral("예 산")),
                           text(334, 422, right, columnHeaderFont, QStringLiteral("지 출")),
                           text(428, 516, right, columnHeaderFont, QStringLiteral("잔 액")),
                           text(522, 608, right, columnHeaderFont, QStringLiteral("사용률")),
                           text(616, 714, left, columnHeaderFont, QStringLiteral("비 고"))};

    const BandedReport::Font arial{Face::Arial, 9, false, false};
    const BandedReport::Font gulimChe{Face::GulimChe, 9, false, false};
    // QlbBar and QlbShare both read grid column 5. The bar is drawn as Fill::Bar and the share as
    // right-aligned text over the same span.
    Label bar = cell(QStringLiteral("QlbBar"), 5, 524, 608, left, arial);
    bar.fill = Fill::Bar;
    // Placed at 23 to 27 in the 30-high detail band, so it runs along the bottom of the row.
    bar.top = 23;
    bar.height = 4;
    detail = ruledBand(30, rules);
    detail.labels = {cell(QStringLiteral("QlbGroup"), 0, 8, 118, left, gulimChe, true),
                     cell(QStringLiteral("QlbItem"), 1, 124, 234, left, gulimChe),
                     cell(QStringLiteral("QlbBudget"), 2, 238, 328, right, arial, true),
                     cell(QStringLiteral("QlbSpent"), 3, 334, 422, right, arial, true),
                     cell(QStringLiteral("QlbLeft"), 4, 428, 516, right, arial, true),
                     bar,
                     cell(QStringLiteral("QlbShare"), 5, 522, 608, right, arial, true),
                     cell(QStringLiteral("QlbMark"), 6, 616, 714, left, gulimChe, true)};
    setPageFooter(*this);
}

// The header font is GulimChe here, and the date line is named "qlDate" rather than "qlDateTime".
TQuickRep_SP::TQuickRep_SP(ReportTable grid, const SearchTotals& totals)
    : BandedReport(QStringLiteral("QuickRep_SP"), QPageLayout::Portrait, std::move(grid))
{
    setPageHeader(*this, {Face::GulimChe, 16, true, false}, 73, 710, QStringLiteral("qlDate"));
    // The title never changes, so it is set now instead of in beforePrint. This works only after
    // setPageHeader has created "qlTitle".
    label(QStringLiteral("qlTitle"))->text = QStringLiteral("검 색 결 과");

    // Five dividers give six columns: date, major, minor, type, amount and content.
    const std::vector<double> rules{80, 228, 364, 441, 531};
    columnHeader = ruledBand(31, rules);
    columnHeader.labels = {text(12, 78, left, columnHeaderFont, QStringLiteral("날   짜")),
                           text(90, 226, left, columnHeaderFont, QStringLiteral("대 분 류")),
                           text(236, 362, left, columnHeaderFont, QStringLiteral("소 분 류")),
                           text(373, 439, left, columnHeaderFont, QStringLiteral("유   형")),
                           text(485, 529, left, columnHeaderFont, QStringLiteral("금  액")),
                           text(540, 716, left, columnHeaderFont, QStringLiteral("내      용"))};

    const BandedReport::Font plain{Face::GulimChe, 9, false, false};
    detail = ruledBand(30, rules);
    // Only QRLabel6, the right-aligned amount column, shrinks to fit.
    detail.labels = {cell(QStringLiteral("QlbDate"), 0, 12, 78, left, plain),
                     cell(QStringLiteral("QlbGroup"), 1, 90, 226, left, plain),
                     cell(QStringLiteral("QRLabel4"), 2, 236, 362, left, plain),
                     cell(QStringLiteral("QRLabel5"), 3, 374, 439, left, plain),
                     cell(QStringLiteral("QRLabel6"), 4, 443, 521, right, plain),
                     cell(QStringLiteral("QRLabel7"), 5, 540, 712, left, plain)};

    const BandedReport::Font bold{Face::GulimChe, 9, true, false};
    // Framed but without inner rules; captions alternate with empty amount labels.
    summary = ruledBand(30, {});
    summary.labels = {text(12, 110, left, bold, QStringLiteral("합   계")),
                      text(119, 160, left, bold, QStringLiteral("수 입:")),
                      text(162, 279, left, bold, {}),
                      text(281, 320, left, bold, QStringLiteral("지 출:")),
                      text(322, 439, left, bold, {}),
                      text(441, 480, left, bold, QStringLiteral("차 액:")),
                      text(482, 716, left, bold, {})};
    // Indices 2, 4 and 6 are the three empty labels in the list above. Reordering that list breaks
    // these names.
    summary.labels[2].name = QStringLiteral("qlInTot");
    summary.labels[4].name = QStringLiteral("qlOutTot");
    summary.labels[6].name = QStringLiteral("qlResult");
    for (Label* amount : {&summary.labels[2], &summary.labels[4], &summary.labels[6]})
        amount->shrinkToFit = true;
    // The lambda holds its own copy of the totals, so the caller's SearchTotals may go away after
    // construction.
    beforePrint = [totals](BandedReport& report) {
        report.label(QStringLiteral("qlDate"))->text = ReportDateTimeLine(now());
        report.label(QStringLiteral("qlInTot"))->text = totals.income;
        report.label(QStringLiteral("qlOutTot"))->text = totals.spending;
        report.label(QStringLiteral("qlResult"))->text = totals.difference;
    };
    setPageFooter(*this);
}
