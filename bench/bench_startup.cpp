// What start-up does: the settings read of the main window's creation, opening the data files
// with the login window, and the whole way from opening the files through the login to the
// main window shown and filled on a ledger of a million entries (arguments: entries, years).

#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/IniFile.h"
#include "frame/MainFrame.h"
#include "frame/Startup.h"
#include "frame/TfmPass.h"
#include "ledger/TfmMain.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/TdmData.h"
#include "store/Today.h"
#include "support/BenchLedger.h"
#include "ui/ModelGrid.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QTemporaryDir& programFolder()
{
    static QTemporaryDir dir;
    static const bool ready = [] {
        if (QProcess::execute(QStringLiteral(SODAM_MAKEDATA), {dir.path()}) != 0)
            return false;
        SetAppDir(dir.path());
        IniFile ini(AppSettings::filePath());
        ini.writeInt(AppSettings::secPosition, AppSettings::keyWidth, 960);
        ini.writeInt(AppSettings::secPosition, AppSettings::keyHeight, 700);
        ini.writeInt(AppSettings::secPosition, AppSettings::keyLeft, 20);
        ini.writeInt(AppSettings::secPosition, AppSettings::keyTop, 20);
        ini.writeBool(AppSettings::secOptions, AppSettings::keySort, true);
        ini.writeBool(AppSettings::secOptions, AppSettings::keyWeek, false);
        ini.writeInt(AppSettings::secSkin, AppSettings::keySkinKind, 1);
        return true;
    }();
    (void)ready;
    return dir;
}

void BM_MainWindowSettingsRead(benchmark::State& state)
{
    programFolder();
    SetAppDir(programFolder().path());
    for (auto _ : state) {
        const IniFile ini(AppSettings::filePath());
        int sum = ini.readInt(AppSettings::secPosition, AppSettings::keyWidth, 960);
        sum += ini.readInt(AppSettings::secPosition, AppSettings::keyHeight, 700);
        sum += ini.readInt(AppSettings::secPosition, AppSettings::keyLeft, 20);
        sum += ini.readInt(AppSettings::secPosition, AppSettings::keyTop, 20);
        sum += ini.readBool(AppSettings::secOptions, AppSettings::keySort, true);
        sum += ini.readBool(AppSettings::secOptions, AppSettings::keyWeek, false);
        sum += ini.readInt(AppSettings::secOptions, AppSettings::keyMoney, 0);
        sum += ini.readInt(AppSettings::secSkin, AppSettings::keySkinKind, 0);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MainWindowSettingsRead);

// Opening both data files and showing the login window with its settings reads.
void BM_OpenDataAndShowLogin(benchmark::State& state)
{
    programFolder();
    SetAppDir(programFolder().path());
    for (auto _ : state) {
        TdmData dm;
        dm.openAll(AppDir());
        TfmPass login(dm);
        login.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(login.isVisible());
    }
}
BENCHMARK(BM_OpenDataAndShowLogin)->Unit(benchmark::kMillisecond);

// As the program starts: data files opened, login window, main window and its frame built, the
// login confirmed (the ledger has no password), the main window shown with its month, totals,
// balances and memos, and the events of that showing processed. The resident memory after the
// login is reported as "MB".
void BM_StartUpToFilledMainWindow(benchmark::State& state)
{
    const BenchLedger::Folder folder(int(state.range(0)), int(state.range(1)));
    SetAppDir(folder.path());
    SetToday(QDate(BenchLedger::ShownYear, BenchLedger::ShownMonth, 15));
    int rows = 0;
    for (auto _ : state) {
        TdmData dm;
        OpenDataFiles(dm, folder.path());
        TfmPass login(dm);
        TfmMain main(dm);
        MainFrame frame(main);
        QObject::connect(&login, &TfmPass::loggedIn, &main, [&main] { main.show(); });
        login.show();
        QApplication::processEvents();
        login.btPassClick();
        QApplication::processEvents();
        if (!main.isVisible())
            state.SkipWithError("the login did not show the main window");
        rows =
            main.findChild<ModelGrid*>(QStringLiteral("AdvStringGrid_Main"))->rowCountWithHeader() -
            1;
        state.PauseTiming();
        state.counters["MB"] = BenchLedger::residentMegabytes();
        main.closeForGood();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    SetToday(QDate());
}
BENCHMARK(BM_StartUpToFilledMainWindow)
    ->ArgNames({"entries", "years"})
    ->Args({1000000, 100})
    ->Args({1000000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The one-off cost of the first opening of a million-entry ledger written by a build before
// the kept totals: the totals table, its triggers and a full count in one transaction.
void BM_UpgradeEarlierLedger(benchmark::State& state)
{
    const BenchLedger::Folder folder(int(state.range(0)), int(state.range(1)));
    const QString ledger = TdmData::ledgerFile(folder.path());
    const QString earlier = ledger + QStringLiteral(".earlier");
    {
        Connection file(QStringLiteral("earlier"));
        file.open(ledger);
        file.execute(
            QStringLiteral("drop trigger Main_Totals_Insert; drop trigger Main_Totals_Delete; "
                           "drop trigger Main_Totals_Update; drop table Total_Table; "
                           "pragma user_version = 0"));
    }
    QFile::copy(ledger, earlier);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(ledger);
        QFile::copy(earlier, ledger);
        state.ResumeTiming();
        TdmData dm;
        dm.cnData.open(ledger);
        if (Schema::version(dm.cnData) != Schema::LedgerVersion)
            state.SkipWithError("the file was not upgraded");
    }
}
BENCHMARK(BM_UpgradeEarlierLedger)
    ->ArgNames({"entries", "years"})
    ->Args({1000000, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    const int failed = BenchLedger::runBenchmarks(argc, argv);
    benchmark::Shutdown();
    return failed;
}
