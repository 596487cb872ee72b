// A month's card statement of 1,000 lines checked against ledgers of 1,000,000 entries: the
// history read for the category guesses, the duplicates looked up, every line guessed; and the
// whole step as the user meets it, from the file picked to the preview filled.
// Arguments: entries, years (as bench_ledger). Measure a Release build:
// build-rel/bench/bench_import (the ledgers are cached in build-rel/bench-data).

#include "app/AppPaths.h"
#include "statements/CategoryGuess.h"
#include "statements/ImportRows.h"
#include "statements/TfmImport.h"
#include "store/Database.h"
#include "store/Presentation.h"
#include "store/TdmData.h"
#include "support/BenchLedger.h"
#include "ui/DialogService.h"
#include "ui/StringGrid.h"
#include "ui/UndoHistory.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QFile>
#include <QPushButton>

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

// Picks the statement file; any box shown means the benchmark measured a failure.
class StatementDialogs final : public DialogService {
public:
    Answer message(QWidget*, const QString&, const QString& text, Icon, Buttons) override
    {
        std::fprintf(stderr, "box: %s\n", qPrintable(text));
        ++boxes;
        return Answer::Ok;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        return path;
    }
    QString folder(QWidget*, const QString&, const QString&) override { return {}; }
    QColor color(QWidget*, const QColor&) override { return {}; }

    QString path;
    int boxes = 0;
};

StatementDialogs* g_dialogs = nullptr;

QString csvField(const QString& text)
{
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

struct Fixture {
    BenchLedger::Folder folder;
    TdmData dm;
    QList<StatementLine> lines;
    QString statement; // the lines as a card company's CSV file

    Fixture(int entries, int years) : folder(entries, years)
    {
        SetAppDir(folder.path());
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
        writeStatement();
    }

    void writeStatement()
    {
        statement = folder.path() + QStringLiteral("/명세서.csv");
        QFile file(statement);
        if (!file.open(QIODevice::WriteOnly))
            throw StoreError(QStringLiteral("cannot write the statement"));
        QString text =
            QStringLiteral("생활카드 이용대금 명세서\n\n이용일,가맹점명,이용금액,할부\n");
        for (const StatementLine& line : std::as_const(lines))
            text +=
                DateText(line.date) + u',' + csvField(line.content) + u',' +
                QString::number(line.cents / 100) + u',' +
                (line.instalmentMonths == 1 ? QStringLiteral("일시불")
                                            : QStringLiteral("%1개월").arg(line.instalmentMonths)) +
                u'\n';
        file.write(text.toUtf8());
    }
};

BenchLedger::FixtureBySize<Fixture> g_fixtures;

Fixture& fixture(const benchmark::State& state)
{
    return g_fixtures.of(state);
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

// The file picked in the window: read, columns recognised, checked, guessed, shown.
void BM_OpenStatement(benchmark::State& state)
{
    Fixture& f = fixture(state);
    g_dialogs->path = f.statement;
    QWidget owner;
    UndoHistory history(f.dm.changes);
    auto* window = new TfmImport(f.dm, history, owner);
    window->show();
    auto* open = window->findChild<QPushButton*>(QStringLiteral("btFile"));
    auto* grid = window->findChild<StringGrid*>(QStringLiteral("gdPreview"));
    for (auto _ : state)
        open->click();
    state.counters["rows"] = grid->rowCountWithHeader() - 1;
    if (grid->rowCountWithHeader() - 1 != StatementLines)
        state.SkipWithError("the preview does not list every line");
    delete window;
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
BENCHMARK(BM_OpenStatement)->Apply(sizes);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<StatementDialogs>();
    g_dialogs = dialogs.get();
    DialogService::install(std::move(dialogs));
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    g_fixtures.release();
    benchmark::Shutdown();
    return failed != 0 || g_dialogs->boxes != 0 ? 1 : 0;
}
