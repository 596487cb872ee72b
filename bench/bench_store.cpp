// The store round trip every window makes: replace the SQL, bind by name, open, step, read by
// name. Runs on a ledger written by the data-file tool and filled with about 10,000 entries.

#include "store/Database.h"
#include "store/TdmData.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int entryCount = 10000;
constexpr int monthCount = 24; // 2006-01 .. 2007-12, about 416 entries a month

struct Ledger {
    QTemporaryDir dir;
    TdmData dm;

    Ledger()
    {
        // The data-file tool writes fresh data files into the temporary folder; an invalid folder
        // or a non-zero exit stops the run before any entry is written.
        if (!dir.isValid() || QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {dir.path()}) != 0)
            throw StoreError(QStringLiteral("cannot write the data files"));
        dm.openAll(dir.path());
        Transaction transaction(dm.cnData);
        Query& q = dm.qrMain;
        q.setSql(QStringLiteral("insert into Main_Table (Date_M, Kind, Group_Main, Item_Main, "
                                "Gubun, Won, Content)"));
        // The insert is built from two lines and its named parameters are bound again on each pass
        // of the loop.
        q.addLine(QStringLiteral("values (:tDate, :kind, :group, :item, :gubun, :won, :content)"));
        for (int i = 0; i < entryCount; ++i) {
            // Entries are dealt round-robin over the 24 months; since 10,000 = 24 × 416 + 16,
            // months 0 to 15 get 417 entries and the rest get 416, so 2007-02 (index 13) holds
            // 417.
            const int month = i % monthCount;
            const QString date = QStringLiteral("%1-%2-%3")
                                     .arg(2006 + month / 12)
                                     .arg(month % 12 + 1, 2, 10, QLatin1Char('0'))
                                     .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
            q.setText(QStringLiteral("tDate"), date);
            q.setText(QStringLiteral("kind"), QStringLiteral("1"));
            q.setText(QStringLiteral("group"), QStringLiteral("식비"));
            q.setText(QStringLiteral("item"), QStringLiteral("외식"));
            q.setInt(QStringLiteral("gubun"), 1);
            q.setAmount(QStringLiteral("won"), QStringLiteral("12,345"));
            q.setText(QStringLiteral("content"), QStringLiteral("점심 식사"));
            q.exec();
        }
        transaction.commit();
    }
};

Ledger& ledger()
{
    // Built on the first call, inside whichever benchmark runs first but before its timed loop,
    // and then shared by all three benchmarks.
    static const std::unique_ptr<Ledger> instance = std::make_unique<Ledger>();
    return *instance;
}

void BM_SelectMonth(benchmark::State& state)
{
    Query& q = ledger().dm.qrMain;
    for (auto _ : state) {
        // Each iteration closes the shared query and rebuilds its SQL and binding, so the timed
        // work is the whole round trip and not only the stepping.
        q.close();
        q.setSql(QStringLiteral("Select * from Main_Table"));
        q.addLine(QStringLiteral("where Date_M like :tDate"));
        q.addLine(QStringLiteral("Order By Date_M "));
        q.setText(QStringLiteral("TDATE"), QStringLiteral("2007-02%"));
        q.open();
        double total = 0;
        int rows = 0;
        // Columns are read by name on every row; with the ledger above, the rows counter should
        // read 417.
        for (q.first(); !q.eof(); q.next()) {
            benchmark::DoNotOptimize(q.text(QStringLiteral("Date_M")));
            benchmark::DoNotOptimize(q.text(QStringLiteral("Content")));
            total += q.number(QStringLiteral("Won"));
            ++rows;
        }
        benchmark::DoNotOptimize(total);
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_SelectMonth)->Unit(benchmark::kMicrosecond);

void BM_MonthTotal(benchmark::State& state)
{
    Query& q = ledger().dm.qrMain;
    for (auto _ : state) {
        q.setSql(QStringLiteral("Select Sum(Won) as total from Main_Table"));
        // Every entry was inserted with Kind 1, so the sum covers all 417 entries of 2007-02.
        q.addLine(QStringLiteral("where Date_M like :tDate and Kind = 1"));
        q.setText(QStringLiteral("tDate"), QStringLiteral("2007-02%"));
        q.open();
        benchmark::DoNotOptimize(q.number(QStringLiteral("total")));
    }
}
BENCHMARK(BM_MonthTotal)->Unit(benchmark::kMicrosecond);

void BM_UpdateBalance(benchmark::State& state)
{
    Query& q = ledger().dm.qrAcc;
    for (auto _ : state) {
        // There is no where clause, so every row of Hyun_Table gains 1,000 per iteration, and the
        // balance keeps growing over the run in a ledger that lives only in the temporary folder.
        q.setSql(QStringLiteral("Update Hyun_Table set Hyun = Hyun + :won"));
        q.setAmount(QStringLiteral("won"), QStringLiteral("1,000"));
        q.exec();
    }
}
BENCHMARK(BM_UpdateBalance)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The Qt application object is created before the library parses its arguments; unrecognised
    // arguments end the program with 1, and otherwise it returns 0 whatever the results.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
