// A month's card statement of 1,000 lines checked against ledgers of 1,000,000 entries: the
// history read for the category guesses, the duplicates looked up, every line guessed.
// Arguments: entries, years (as bench_ledger). Measure a Release build:
// build-rel/bench/bench_import (the ledgers are cached in build-rel/bench-data).

#include "statements/CategoryGuess.h"
#include "statements/ImportRows.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "support/BenchLedger.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>

namespace {

using BenchLedger::ShownMonth;
using BenchLedger::ShownYear;

constexpr int StatementLines = 1000;

// Places as card statements spell them; the branch and the shop number vary from line to line.
const QStringList Places = {
    QStringLiteral("스타벅스 %1점"),    QStringLiteral("(주)이마트 %1점"),
    QStringLiteral("GS25 %1점"),        QStringLiteral("쿠팡(주) %1"),
    QStringLiteral("다이소%1"),         QStringLiteral("올리브영 %1점"),
    QStringLiteral("카카오T 택시 %1"),  QStringLiteral("배달의민족 %1"),
    QStringLiteral("파리 바게뜨 %1점"), QStringLiteral("처음 가는 가게 %1")};

struct Fixture {
    BenchLedger::Folder folder;
    TdmData dm;
    QList<StatementLine> lines;

    Fixture(int entries, int years) : folder(entries, years)
    {
        dm.openAll(folder.path());
        // One line in ten is a card entry the ledger already holds.
        Query q(dm.cnData);
        q.setSql(QStringLiteral("Select Date_M, Won, Content From Main_Table Where Date_M "
                                "Between :tFrom And :tTo And Gubun = 7 Limit :tCount"));
        const QDate first(ShownYear, ShownMonth, 1);
        q.setText(QStringLiteral("tFrom"), DateText(first));
        q.setText(QStringLiteral("tTo"), DateText(first.addMonths(1).addDays(-1)));
        q.setInt(QStringLiteral("tCount"), StatementLines / 10);
        q.each([&](const Query::Row& row) {
            StatementLine line;
            line.row = int(lines.size()) + 1;
            line.date = QDate::fromString(row.text(0), Qt::ISODate);
            line.cents = qRound64(row.number(1) * 100);
            line.content = row.text(2);
            lines.append(line);
        });
        for (int i = int(lines.size()); i < StatementLines; ++i) {
            StatementLine line;
            line.row = i + 1;
            line.date = QDate(ShownYear, ShownMonth, 1 + i % 30);
            line.cents = 100 * (1000 + (i * 7919) % 90000);
            line.content = Places.at(i % Places.size()).arg(i % 37);
            line.instalmentMonths = i % 20 == 0 ? 3 : 1;
            lines.append(line);
        }
    }
};

std::unique_ptr<Fixture> g_fixture;
std::pair<qint64, qint64> g_shape;

Fixture& fixture(const benchmark::State& state)
{
    const std::pair<qint64, qint64> wanted{state.range(0), state.range(1)};
    if (!g_fixture || g_shape != wanted) {
        g_fixture.reset();
        g_fixture = std::make_unique<Fixture>(int(wanted.first), int(wanted.second));
        g_shape = wanted;
    }
    return *g_fixture;
}

const ImportTarget Card{ImportTarget::Kind::Card, QStringLiteral("생활카드")};

void BM_ReadHistory(benchmark::State& state)
{
    Fixture& f = fixture(state);
    for (auto _ : state) {
        const CategoryGuess guess =
            CategoryGuess::fromLedger(f.dm, ImportRows::historySince(f.lines));
        benchmark::DoNotOptimize(guess.knownPlaces(false));
    }
}

// Everything between the lines read from the file and the preview filled.
void BM_CheckStatement(benchmark::State& state)
{
    Fixture& f = fixture(state);
    int entered = 0;
    for (auto _ : state) {
        const CategoryGuess guess =
            CategoryGuess::fromLedger(f.dm, ImportRows::historySince(f.lines));
        const QList<ImportRow> rows = ImportRows::check(f.dm, Card, f.lines, guess);
        entered = int(std::count_if(rows.begin(), rows.end(), [](const ImportRow& r) {
            return r.state == LineState::AlreadyEntered;
        }));
    }
    state.counters["already"] = entered;
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"entries", "years"});
    b->Args({1000000, 100})->Args({1000000, 10});
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_ReadHistory)->Apply(sizes);
BENCHMARK(BM_CheckStatement)->Apply(sizes);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    g_fixture.reset();
    benchmark::Shutdown();
    return failed;
}
