// The budgets against their spending: the main window's budget panel for the month shown and
// the summaries' month and year figures, with a budget on every expense category (majors and
// minors) and a few months of their own. Ledgers of 1,000,000 entries over 100 years (about 800
// a month) and over 10 years (about 8,000 a month). Arguments: entries, years.
// Measure a Release build: build-rel/bench/bench_budget (see docs/performance.md).

#include "analysis/Budgets.h"
#include "app/AppPaths.h"
#include "ledger/TfmMain.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "support/BenchLedger.h"
#include "ui/MonthCombo.h"
#include "ui/YearSpin.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QApplication>

namespace {

using BenchLedger::ShownMonth;
using BenchLedger::ShownYear;

struct Fixture {
    BenchLedger::Folder folder;
    TdmData dm;
    std::unique_ptr<TfmMain> main;

    Fixture(int entries, int years) : folder(entries, years)
    {
        SetAppDir(folder.path());
        dm.openAll(folder.path());
        Budgets budgets(dm);
        int n = 0;
        for (const Budgets::Category& c : budgets.categories()) {
            budgets.set(c.category, Budgets::everyMonth(), QString::number(100000 + 1000 * ++n));
            if (n % 3 == 0)
                budgets.set(c.category, Budgets::monthKey(ShownYear, ShownMonth),
                            QString::number(50000 + n));
        }
        main = std::make_unique<TfmMain>(dm);
        main->findChild<YearSpin*>(QStringLiteral("ebYear"))->setValue(ShownYear);
        main->findChild<MonthCombo*>(QStringLiteral("cbMonth"))->setMonth(ShownMonth);
    }
    ~Fixture()
    {
        main.reset();
        dm.closeAll();
    }
};

BenchLedger::FixtureBySize<Fixture> g_fixtures;

Fixture& fixture(const benchmark::State& state)
{
    return g_fixtures.of(state);
}

void BM_BudgetPanel(benchmark::State& state)
{
    TfmMain& main = *fixture(state).main;
    for (auto _ : state)
        main.ShowBudgets();
}

void BM_BudgetMonth(benchmark::State& state)
{
    Budgets budgets(fixture(state).dm);
    for (auto _ : state) {
        const BudgetFigures figures = budgets.month(ShownYear, ShownMonth);
        benchmark::DoNotOptimize(Budgets::tableRows(figures));
        state.counters["lines"] = static_cast<double>(figures.lines.size());
    }
}

void BM_BudgetYear(benchmark::State& state)
{
    Budgets budgets(fixture(state).dm);
    for (auto _ : state) {
        const BudgetFigures figures = budgets.year(ShownYear);
        benchmark::DoNotOptimize(Budgets::tableRows(figures));
        state.counters["lines"] = static_cast<double>(figures.lines.size());
    }
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"entries", "years"});
    b->Args({1000000, 100})->Args({1000000, 10});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_BudgetPanel)->Apply(sizes);
BENCHMARK(BM_BudgetMonth)->Apply(sizes);
BENCHMARK(BM_BudgetYear)->Apply(sizes);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetToday(QDate(ShownYear, ShownMonth, 15));
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    g_fixtures.release();
    benchmark::Shutdown();
    return failed != 0 ? 1 : 0;
}
