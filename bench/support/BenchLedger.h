#pragma once

#include <benchmark/benchmark.h>
#include <memory>
#include <QString>
#include <QTemporaryDir>
#include <utility>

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

// The fixture of one ledger size at a time, the size being a benchmark's first two arguments
// (entries, years): the copies of the larger files do not pile up. F is built as F(entries,
// years); release() it before benchmark::Shutdown().
template <class F> class FixtureBySize {
public:
    F& of(const benchmark::State& state)
    {
        const std::pair<qint64, qint64> wanted{state.range(0), state.range(1)};
        if (!m_fixture || m_size != wanted) {
            m_fixture.reset();
            m_fixture = std::make_unique<F>(int(wanted.first), int(wanted.second));
            m_size = wanted;
        }
        return *m_fixture;
    }
    void release() { m_fixture.reset(); }

private:
    std::unique_ptr<F> m_fixture;
    std::pair<qint64, qint64> m_size;
};

// Resident and peak memory of this process in MB, from /proc/self/status.
double residentMegabytes();
double peakResidentMegabytes();

// Runs the registered benchmarks as the command line selects them: 0 when they ran, 1 for an
// unknown argument or a storage error (told on stderr). Fixtures are released by the caller
// before benchmark::Shutdown().
int runBenchmarks(int& argc, char** argv);

} // namespace BenchLedger
