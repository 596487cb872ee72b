// The month view's reads: one month's entries (about 30, whatever the ledger's size) and the
// count and cash sum over all entries. Ledgers of 1,000 to 100,000 entries.

#include "ledger/MonthLedger.h"
#include "store/Database.h"
#include "store/TdmData.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Builds one throwaway ledger of a given size: the data-file tool writes fresh files into a
// temporary folder, then every entry is added inside a single transaction.
struct Ledger {
    QTemporaryDir dir;
    TdmData dm;

    explicit Ledger(int entries)
    {
        if (!dir.isValid() || QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {dir.path()}) != 0)
            throw StoreError(QStringLiteral("cannot write the data files"));
        dm.openAll(dir.path());
        Transaction transaction(dm.cnData);
        Query& q = dm.qrMain;
        q.setSql(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                                "Gubun, Won, Content) values (:d, :k, :g, :i, :gb, :w, :c)"));
        // 30 entries a month, going back month by month from 2007-02.
        for (int i = 0; i < entries; ++i) {
            const int monthsBack = i / 30;
            // For monthsBack 0, 1 and 2 this gives months 2, 1 and 12, and the line below gives
            // years 2007, 2007 and 2006, so entries 0 to 29 land in 2007-02, 30 to 59 in 2007-01
            // and 60 to 89 in 2006-12; days stay in 1..28, so every date exists.
            const int month = (1 - monthsBack % 12 + 12) % 12 + 1;
            const int year = 2007 - (monthsBack + 11 - 1) / 12;
            q.setText(QStringLiteral("d"), QStringLiteral("%1-%2-%3")
                                               .arg(year)
                                               .arg(month, 2, 10, QLatin1Char('0'))
                                               .arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
            q.setText(QStringLiteral("k"), QString::number(i % 2));
            q.setText(QStringLiteral("g"), QStringLiteral("식비"));
            q.setText(QStringLiteral("i"), QStringLiteral("외식"));
            q.setInt(QStringLiteral("gb"), i % 2);
            q.setAmount(QStringLiteral("w"), QStringLiteral("12,345"));
            q.setText(QStringLiteral("c"), QStringLiteral("점심 식사"));
            q.exec();
        }
        transaction.commit();
    }
};

Ledger& ledger(int entries)
{
    // One ledger per size, built on first use and kept for the whole run, so every benchmark and
    // repetition of that size shares it; it is built before the timed loop starts.
    static std::map<int, std::unique_ptr<Ledger>> ledgers;
    auto& slot = ledgers[entries];
    if (!slot)
        slot = std::make_unique<Ledger>(entries);
    return *slot;
}

void BM_LoadMonth(benchmark::State& state)
{
    MonthLedger month(ledger(static_cast<int>(state.range(0))).dm);
    for (auto _ : state) {
        MonthTotals totals;
        // The first 30 entries always fall in 2007-02, so from 1,000 entries up this month holds
        // 30 rows while only the ledger around it grows.
        for (const LedgerEntry& e : month.load(QStringLiteral("2007-02%"), true)) {
            benchmark::DoNotOptimize(MonthLedger::rowCells(e, true));
            totals.add(e);
        }
        benchmark::DoNotOptimize(totals);
    }
}
BENCHMARK(BM_LoadMonth)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_CountAndCash(benchmark::State& state)
{
    MonthLedger month(ledger(static_cast<int>(state.range(0))).dm);
    for (auto _ : state)
        benchmark::DoNotOptimize(month.overall());
}
BENCHMARK(BM_CountAndCash)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

// The library's default main creates no Qt application object, unlike the other benchmarks.
BENCHMARK_MAIN();
