#pragma once

#include <QString>
#include <QTemporaryDir>

// Ledgers for the benchmarks: a number of entries spread evenly over a number of years that end
// with 2024, so the month shown (June 2020) holds entries / (12 * years) of them. Each size is
// written once into a cache folder (SODAM_BENCH_CACHE, by default bench-data in the build
// folder) and copied for every run, so runs start from the same file and reruns are quick.
namespace BenchLedger {

constexpr int ShownYear = 2020;
constexpr int ShownMonth = 6;

// A program folder (Data/Jb-Data.mdb, Data/Mm-Data.mdb, no settings file) holding a fresh copy
// of the cached ledger of this size. Raises StoreError when it cannot be made.
class Folder {
public:
    Folder(int entries, int years);
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Resident and peak memory of this process in MB, from /proc/self/status.
double residentMegabytes();
double peakResidentMegabytes();

// Runs the registered benchmarks as the command line selects them: 0 when they ran, 1 for an
// unknown argument or a storage error (told on stderr). Fixtures are released by the caller
// before benchmark::Shutdown().
int runBenchmarks(int& argc, char** argv);

} // namespace BenchLedger
