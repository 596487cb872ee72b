// The catch-up of recurring entries after three months away: 100 entries (monthly bank bills,
// weekly cash, monthly card bills, income every two months) whose latest occurrence entered
// is three months back, on the 100,000-entry ledger over 10 years.
#include "recurring/RecurringDue.h"
#include "store/EntryTypes.h"
#include "store/TdmData.h"
#include "support/BenchLedger.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QDate>

namespace {

// Three months apart, so each schedule marked done through MarkedOn has about three months of
// occurrences due on CatchUpDay.
const QDate MarkedOn(BenchLedger::ShownYear, 3, 15);
const QDate CatchUpDay(BenchLedger::ShownYear, 6, 15);

struct Fixture {
    BenchLedger::Folder folder{100000, 10};
    TdmData dm;

    Fixture()
    {
        dm.openAll(folder.path());
        RecurringStore store(dm);
        for (int i = 0; i < 100; ++i) {
            RecurringEntry e;
            e.amount = QString::number(10000 + i * 100);
            e.content = QStringLiteral("정기 %1").arg(i);
            e.schedule.first = QDate(2019, 1, 1);
            // i % 4 splits the 100 entries into 25 of each kind.
            switch (i % 4) {
            case 0:
                e.type = EntryTypes::BankExpense;
                e.group = QStringLiteral("주거/통신");
                e.item = QStringLiteral("관리비");
                e.account = QStringLiteral("급여통장");
                // Days run from 1 to 31 as i grows, so some bank bills fall on days that shorter
                // months lack.
                e.schedule.day = i % 31 + 1;
                break;
            case 1:
                e.type = EntryTypes::CashExpense;
                e.group = QStringLiteral("식비");
                e.item = QStringLiteral("외식");
                e.schedule.rule = Schedule::Rule::Weekly;
                e.schedule.weekday = i % 7 + 1;
                break;
            case 2:
                e.type = EntryTypes::CardExpense;
                e.group = QStringLiteral("교통");
                e.item = QStringLiteral("주유비");
                e.card = QStringLiteral("생활카드");
                e.schedule.day = Schedule::LastDay;
                break;
            default:
                e.type = EntryTypes::CashIncome;
                e.group = QStringLiteral("수입");
                e.item = QStringLiteral("급여");
                e.schedule.everyMonths = 2;
                e.schedule.day = 25;
                break;
            }
            // A true result from add counts as a refusal; the fixture stops rather than measure a
            // smaller batch.
            if (store.add(e))
                throw StoreError(QStringLiteral("a benchmark entry was refused"));
        }
        Transaction transaction(dm.cnData);
        // Each schedule is marked done through its last occurrence up to MarkedOn, all in one
        // transaction; this needs at least one occurrence by then, since last() on an empty list
        // is not allowed.
        for (const RecurringEntry& e : store.entries()) {
            const QList<QDate> done = e.schedule.occurrences({}, MarkedOn);
            store.setDoneThrough(e.id, done.last());
        }
        transaction.commit();
    }
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    // Built on first use, before the first benchmark's timed loop, and shared by both benchmarks
    // and every repetition.
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

// What start-up does before it posts: every occurrence due, with the names checked.
void BM_GatherDue(benchmark::State& state)
{
    Fixture& f = fixture();
    size_t due = 0;
    for (auto _ : state) {
        // A new RecurringDue is made on each iteration, so its construction is part of the timed
        // work; the counter keeps the count from the last iteration.
        due = RecurringDue(f.dm).gather(CatchUpDay).size();
        benchmark::DoNotOptimize(due);
    }
    state.counters["occurrences"] = double(due);
}

// Gathering and posting them all in one transaction; the undo step takes them back between runs.
void BM_EnterDue(benchmark::State& state)
{
    Fixture& f = fixture();
    qsizetype posted = 0;
    for (auto _ : state) {
        DueOutcome outcome = RecurringDue(f.dm).enterAutomatic(CatchUpDay);
        posted = outcome.posted.size();
        state.PauseTiming();
        // Undo runs with the timing paused; a missing step or a true result from undo marks the
        // run as failed.
        if (!outcome.step || outcome.step->undo())
            state.SkipWithError("the batch could not be taken back");
        state.ResumeTiming();
    }
    state.counters["posted"] = double(posted);
}

} // namespace

BENCHMARK(BM_GatherDue)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EnterDue)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    // The fixture is destroyed here, while the application object still exists, rather than at
    // static destruction after main returns.
    g_fixture.reset();
    benchmark::Shutdown();
    return failed;
}
