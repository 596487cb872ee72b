/*
 * Splits the rows into pages of equal capacity, then places the summary band on the last page or
 * on a page of its own.
 */
#include "analysis/ReportPages.h"

#include <algorithm>

std::vector<ReportPage> PaginateReport(const ReportBands& bands, int rows)
{
    const double top = bands.pageHeader + bands.columnHeader;
    // For a page of 1000 with headers of 100, a footer of 50 and rows of 20, (950 - 100) / 20
    // gives 42 rows per page; a detail height of 0 puts all rows on one page.
    const double bottom = bands.page - bands.pageFooter;
    // A page takes at least one row, so a band taller than the page cannot loop for ever.
    const int perPage =
        bands.detail > 0 ? std::max(1, static_cast<int>((bottom - top) / bands.detail)) : rows;

    std::vector<ReportPage> pages;
    pages.reserve(static_cast<size_t>(rows / std::max(perPage, 1) + 2));
    int next = 0;
    do {
        const int count = std::min(perPage, rows - next);
        pages.push_back({next, count, false});
        next += count;
    } while (next < rows);

    if (bands.summary > 0) {
        const ReportPage& last = pages.back();
        const double used = top + last.rowCount * bands.detail;
        // The summary joins the last page only if it fits below that page's rows; otherwise a page
        // with no rows holds it.
        if (used + bands.summary <= bottom)
            pages.back().summary = true;
        else
            pages.push_back({rows, 0, true});
    }
    return pages;
}
