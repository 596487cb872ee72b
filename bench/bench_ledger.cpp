// The main window's month view and a posting at three sizes of ledger: 100,000 entries over 10
// years, 1,000,000 over 100 years (the same month size, a ten times larger file) and 1,000,000
// over 10 years (a month ten times larger). Arguments: entries, years.
// Measure a Release build: cmake -B build-rel -DCMAKE_BUILD_TYPE=Release, then
// build-rel/bench/bench_ledger --benchmark_filter=... (the ledgers are cached in
// build-rel/bench-data after the first run).

#include "app/AppPaths.h"
#include "ledger/EntryPosting.h"
#include "ledger/TfmMain.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "support/BenchLedger.h"
#include "ui/DatePicker.h"
#include "ui/DialogService.h"
#include "ui/LimitedLineEdit.h"
#include "ui/ModelGrid.h"
#include "ui/MoneyEdit.h"
#include "ui/MonthCombo.h"
#include "ui/YearSpin.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

using BenchLedger::ShownMonth;
using BenchLedger::ShownYear;

// Answers every box with OK; an error box means the benchmark measured a failure.
class QuietDialogs final : public DialogService {
public:
    Answer message(QWidget*, const QString& title, const QString& text, Icon icon, Buttons) override
    {
        if (icon == Icon::Error && title != QStringLiteral("알림")) {
            std::fprintf(stderr, "error box: %s\n", qPrintable(text));
            ++errors;
        }
        lastText = text;
        return Answer::Ok;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString folder(QWidget*, const QString&, const QString&) override { return {}; }
    QColor color(QWidget*, const QColor&) override { return {}; }

    int errors = 0;
    QString lastText;
};

QuietDialogs* g_dialogs = nullptr;

// The main window on June 2020 of a ledger of one size.
struct Fixture {
    BenchLedger::Folder folder;
    TdmData dm;
    std::unique_ptr<TfmMain> main;

    Fixture(int entries, int years) : folder(entries, years)
    {
        SetAppDir(folder.path());
        dm.openAll(folder.path());
        main = std::make_unique<TfmMain>(dm);
        main->findChild<YearSpin*>(QStringLiteral("ebYear"))->setValue(ShownYear);
        main->findChild<MonthCombo*>(QStringLiteral("cbMonth"))->setMonth(ShownMonth);
        main->LoadMainView();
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

void countRows(benchmark::State& state, const TfmMain& main)
{
    state.counters["rows"] =
        main.findChild<ModelGrid*>(QStringLiteral("AdvStringGrid_Main"))->rowCountWithHeader() - 1;
}

void BM_RefreshLedger(benchmark::State& state)
{
    TfmMain& main = *fixture(state).main;
    for (auto _ : state)
        main.RefreshLedger();
    countRows(state, main);
}

void BM_LoadMainView(benchmark::State& state)
{
    TfmMain& main = *fixture(state).main;
    for (auto _ : state)
        main.LoadMainView();
    countRows(state, main);
}

void BM_ShowCashTotal(benchmark::State& state)
{
    TfmMain& main = *fixture(state).main;
    for (auto _ : state)
        main.ShowCashTotal();
}

// The posting rules alone: checks, insert and cash change in one transaction, no reload.
void BM_PostOnly(benchmark::State& state)
{
    Fixture& f = fixture(state);
    EntryPosting posting(f.dm);
    EntryInput in;
    in.date = DateText(QDate(ShownYear - 1, ShownMonth, 16)); // a month not shown
    in.type = EntryTypes::CashExpense;
    in.group = QStringLiteral("식비");
    in.item = QStringLiteral("외식");
    in.amount = QStringLiteral("5,000");
    in.pickedKind = QStringLiteral("지출");
    for (auto _ : state) {
        const EntryOutcome outcome = posting.post(in);
        state.PauseTiming();
        if (!outcome.done)
            state.SkipWithError("the posting was refused");
        posting.remove(QString::number(outcome.newId));
        state.ResumeTiming();
    }
}

// A cash expense typed into the panel and saved into the month shown: checks, insert, cash
// change, full reload. The entry is taken away again outside the timing, so the month keeps its
// size.
void BM_PostingWithReload(benchmark::State& state)
{
    Fixture& f = fixture(state);
    TfmMain& main = *f.main;
    const QDate date(ShownYear, ShownMonth, 15);
    for (auto _ : state) {
        state.PauseTiming();
        main.findChild<DatePicker*>(QStringLiteral("DateTimePicker_Main"))->setDate(date);
        main.findChild<QComboBox*>(QStringLiteral("cbAcc"))->setCurrentIndex(1);
        main.categoryPicked(QStringLiteral("식비"), QStringLiteral("외식"), QStringLiteral("지출"));
        main.findChild<MoneyEdit*>(QStringLiteral("ebMoney"))->setText(QStringLiteral("5,000"));
        main.findChild<LimitedLineEdit*>(QStringLiteral("ebContent"))
            ->setText(QStringLiteral("점심"));
        g_dialogs->lastText.clear();
        state.ResumeTiming();
        main.btSaveClick();
        state.PauseTiming();
        if (g_dialogs->lastText != QStringLiteral("현금지출 처리했습니다."))
            state.SkipWithError("the posting did not report success");
        f.dm.cnData.execute(
            QStringLiteral("delete from Main_Table where Id = (select max(Id) from Main_Table)"));
        state.ResumeTiming();
    }
    countRows(state, main);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"entries", "years"});
    b->Args({100000, 10})->Args({1000000, 100})->Args({1000000, 10});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_RefreshLedger)->Apply(sizes);
BENCHMARK(BM_LoadMainView)->Apply(sizes);
BENCHMARK(BM_ShowCashTotal)->Apply(sizes);
BENCHMARK(BM_PostOnly)->Apply(sizes);
BENCHMARK(BM_PostingWithReload)->Apply(sizes);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetToday(QDate(ShownYear, ShownMonth, 15));
    auto dialogs = std::make_unique<QuietDialogs>();
    g_dialogs = dialogs.get();
    DialogService::install(std::move(dialogs));
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    g_fixtures.release();
    benchmark::Shutdown();
    return failed != 0 || g_dialogs->errors != 0 ? 1 : 0;
}
