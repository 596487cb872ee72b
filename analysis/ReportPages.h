#pragma once

#include <vector>

// Band heights of a page report in layout units (96 per inch), and the page's printable height.
struct ReportBands {
    double page = 0;         // between the top and bottom margins
    double pageHeader = 0;   // title and date/time, on every page
    double columnHeader = 0; // on every page
    double detail = 0;       // one per data row
    double summary = 0;      // after the last row; 0 when the report has none
    double pageFooter = 0;   // page label, at the foot of every page
};

// One page: the data rows it holds and whether the summary band stands on it.
struct ReportPage {
    int firstRow = 0;
    int rowCount = 0;
    bool summary = false;
};

// The layout pass: headers on every page, detail bands while they fit above the footer, a new
// page when the next band does not fit. A report without rows still has its one page.
std::vector<ReportPage> PaginateReport(const ReportBands& bands, int rows);
