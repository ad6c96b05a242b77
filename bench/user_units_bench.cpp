// Loading a category from a huge user unit file: 10 MB of units as users write them, and the
// longest file that is still read, made of the shortest unit lines (the most units per byte).
// Time here; memory with /usr/bin/time -v on one benchmark at a time.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench_files.h"
#include "catalogue/catalogue.h"

using namespace quantora;

namespace {

constexpr qint64 kTenMegabytes = 10 * 1024 * 1024;

qint64 writeFile(const QString &folder, bool shortLines) {
    return bench::writeUnitFile(folder, shortLines ? "short.txt" : "long.txt", shortLines, kTenMegabytes,
                                kMaxUserUnitLines);
}

void loadUserFile(benchmark::State &state, bool shortLines, int mode) {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath("Units");
    const qint64 size = writeFile(folder, shortLines);
    Catalogue c;
    c.UserUnitsFolder = folder;
    for (auto _ : state) {
        c.LoadCategory(shortLines ? "short" : "long", mode, false);
        benchmark::DoNotOptimize(c.UnitRows.data());
    }
    state.counters["units"] = static_cast<double>(c.UnitRows.size());
    state.counters["MB"] = static_cast<double>(size) / (1024 * 1024);
}

void BM_LoadUserFile_10MB(benchmark::State &state) { loadUserFile(state, false, 2); }
void BM_LoadUserFile_LongestShortLines(benchmark::State &state) { loadUserFile(state, true, 2); }
BENCHMARK(BM_LoadUserFile_10MB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadUserFile_LongestShortLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
