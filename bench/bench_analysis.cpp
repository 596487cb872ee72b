// The summary, search, report and chart reads at two sizes of ledger: 100,000 entries over 10
// years and 1,000,000 over 10 years (about 830 and 8,300 entries a month). Arguments: entries,
// years. Measure a Release build: cmake -B build-rel -DCMAKE_BUILD_TYPE=Release, then
// build-rel/bench/bench_analysis (the ledgers are cached in build-rel/bench-data).
#include "analysis/ChartData.h"
#include "analysis/gui/QuickReports.h"
#include "analysis/gui/ReportPrinting.h"
#include "analysis/ReportTable.h"
#include "analysis/Search.h"
#include "analysis/Summaries.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "support/BenchLedger.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <utility>

namespace {

using BenchLedger::ShownMonth;
using BenchLedger::ShownYear;

const QString yearText = QString::number(ShownYear);
const QString monthText = QStringLiteral("%1월").arg(ShownMonth, 2, 10, QLatin1Char('0'));

struct Fixture {
    BenchLedger::Folder folder;
    TdmData dm;
    Fixture(int entries, int years) : folder(entries, years) { dm.openAll(folder.path()); }
};

BenchLedger::FixtureBySize<Fixture> g_fixtures;

Fixture& fixture(const benchmark::State& state)
{
    return g_fixtures.of(state);
}

void BM_DailySummary(benchmark::State& state)
{
    Summaries summaries(fixture(state).dm);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = summaries.daily(yearText, monthText).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_MonthByItem(benchmark::State& state)
{
    Summaries summaries(fixture(state).dm);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = summaries.monthByItem(yearText, monthText).size();
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_YearByItem(benchmark::State& state)
{
    Summaries summaries(fixture(state).dm);
    std::size_t rows = 0;
    for (auto _ : state)
        rows = summaries.yearByItem(yearText).size();
    state.counters["rows"] = static_cast<double>(rows);
}

// The whole ledger without a period: the query, the totals and the list model filled, as the
// search button does; the list shows its first screen of rows.
void BM_SearchWholeLedger(benchmark::State& state)
{
    Search search(fixture(state).dm);
    SearchConditions all;
    all.usePeriod = false;
    SearchResultModel list;
    for (auto _ : state) {
        SearchResult result = search.run(all);
        benchmark::DoNotOptimize(result.difference());
        list.setRows(std::move(result.rows));
        for (int r = 0; r < std::min(30, list.rows()); ++r)
            benchmark::DoNotOptimize(list.text(r, SearchResultModel::AmountCol));
    }
    state.counters["rows"] = static_cast<double>(list.rows());
}

// The search statement and the rows read with their totals, without the list.
void BM_SearchQueryOnly(benchmark::State& state)
{
    Search search(fixture(state).dm);
    SearchConditions all;
    all.usePeriod = false;
    std::size_t rows = 0;
    for (auto _ : state)
        rows = search.run(all).rows.size();
    state.counters["rows"] = static_cast<double>(rows);
}

// The year report from the year list on screen: the list read into the report and its layout
// pass (the page count). The summary query itself is BM_YearByItem.
void BM_YearReportLayout(benchmark::State& state)
{
    TextRowsModel year(std::vector<TextTableModel::Column>(15));
    year.setRows(Summaries(fixture(state).dm).yearByItem(yearText));
    int pages = 0;
    for (auto _ : state) {
        TQuickReport_YT report(ReportTableFromModel(year, year.columnCount()), yearText);
        pages = report.layout();
    }
    state.counters["pages"] = pages;
}

// The same report drawn to a PDF file, every page.
void BM_YearReportPdf(benchmark::State& state)
{
    TextRowsModel year(std::vector<TextTableModel::Column>(15));
    year.setRows(Summaries(fixture(state).dm).yearByItem(yearText));
    QTemporaryDir dir;
    for (auto _ : state) {
        TQuickReport_YT report(ReportTableFromModel(year, year.columnCount()), yearText);
        report.layout();
        if (!report.printToPdf(dir.filePath(QStringLiteral("year.pdf"))))
            state.SkipWithError("the PDF was not written");
    }
}

// The whole-ledger search result as the print button hands it to the report: the list read
// into the report's table, with the totals as the money fields show them.
struct SearchReportInput {
    ReportTable table;
    SearchTotals totals;
};

SearchReportInput searchReportInput(const benchmark::State& state)
{
    SearchConditions all;
    all.usePeriod = false;
    SearchResult result = Search(fixture(state).dm).run(all);
    SearchReportInput input;
    input.totals = {FormatMoney(result.income), FormatMoney(result.spending),
                    FormatMoney(result.difference())};
    SearchResultModel list;
    list.setRows(std::move(result.rows));
    input.table = ReportTableFromModel(list, list.columnCount());
    return input;
}

void reportMemory(benchmark::State& state)
{
    state.counters["residentMB"] = BenchLedger::residentMegabytes();
    state.counters["peakMB"] = BenchLedger::peakResidentMegabytes();
}

// The search report's pages counted: the list read into the report and its layout pass.
void BM_SearchReportLayout(benchmark::State& state)
{
    const SearchReportInput input = searchReportInput(state);
    int pages = 0;
    for (auto _ : state) {
        TQuickRep_SP report(input.table, input.totals);
        pages = report.layout();
    }
    state.counters["pages"] = pages;
    reportMemory(state);
}

bool printerPresent()
{
    return true;
}

// The print button of the search window up to the preview showing its first page: the report
// made, its page total counted and the preview window painted once.
void BM_SearchReportPreview(benchmark::State& state)
{
    const SearchReportInput input = searchReportInput(state);
    setPrinterCheck(&printerPresent);
    QWidget owner;
    for (auto _ : state) {
        QPointer<QDialog> preview = printSearchResult(owner, input.table, input.totals);
        if (!preview) {
            state.SkipWithError("no preview");
            break;
        }
        benchmark::DoNotOptimize(preview->grab());
        state.PauseTiming();
        delete preview.data();
        state.ResumeTiming();
    }
    setPrinterCheck(nullptr);
    reportMemory(state);
}

// The search report written to a PDF file, every page, as printing it does.
void BM_SearchReportPdf(benchmark::State& state)
{
    const SearchReportInput input = searchReportInput(state);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        TQuickRep_SP report(input.table, input.totals);
        pages = report.layout();
        if (!report.printToPdf(dir.filePath(QStringLiteral("search.pdf"))))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
    reportMemory(state);
}

// One chart's data: the year's expense by major category, with the category list beside it
// and the percentage marks.
void BM_ChartData(benchmark::State& state)
{
    ChartData data(fixture(state).dm);
    const QString pattern = yearText + u'%';
    std::size_t bars = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.groupChoices(pattern, 1));
        const std::vector<ChartBar> sums = data.sums(pattern, 1, {});
        benchmark::DoNotOptimize(ChartShares(sums));
        bars = sums.size();
    }
    state.counters["bars"] = static_cast<double>(bars);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetToday(QDate(ShownYear, ShownMonth, 15));
    // Registered size by size, so each ledger is opened once for all the reads.
    const std::pair<const char*, void (*)(benchmark::State&)> reads[] = {
        {"BM_DailySummary", BM_DailySummary},       {"BM_MonthByItem", BM_MonthByItem},
        {"BM_YearByItem", BM_YearByItem},           {"BM_SearchWholeLedger", BM_SearchWholeLedger},
        {"BM_SearchQueryOnly", BM_SearchQueryOnly}, {"BM_YearReportLayout", BM_YearReportLayout},
        {"BM_YearReportPdf", BM_YearReportPdf},     {"BM_ChartData", BM_ChartData}};
    for (const auto& [entries, years] : {std::pair{100000, 10}, std::pair{1000000, 10}}) {
        for (const auto& [name, read] : reads)
            benchmark::RegisterBenchmark(name, read)
                ->ArgNames({"entries", "years"})
                ->Args({entries, years})
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(3)
                ->ReportAggregatesOnly(true);
    }
    // The whole-ledger search report (100,000 rows, about 3,450 pages); run one at a time to read
    // its peak memory.
    const std::pair<const char*, void (*)(benchmark::State&)> searchReports[] = {
        {"BM_SearchReportLayout", BM_SearchReportLayout},
        {"BM_SearchReportPreview", BM_SearchReportPreview},
        {"BM_SearchReportPdf", BM_SearchReportPdf}};
    for (const auto& [name, report] : searchReports)
        benchmark::RegisterBenchmark(name, report)
            ->ArgNames({"entries", "years"})
            ->Args({100000, 10})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    g_fixtures.release();
    benchmark::Shutdown();
    return failed;
}
