// What start-up does before the login window appears, and the settings read of the main
// window's creation.

#include "app/AppPaths.h"
#include "app/AppSettings.h"
#include "app/gui/Startup.h"
#include "app/IniFile.h"
#include "app/TfmPass.h"
#include "store/TdmData.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QProcess>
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

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetUpApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
