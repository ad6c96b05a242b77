// Loading a category from a huge user unit file: 10 MB of units as users write them, and the
// longest file that is still read, made of the shortest unit lines (the most units per byte).
// Time here; memory with /usr/bin/time -v on one benchmark at a time.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "catalogue/catalogue.h"
#include "catalogue/user_units.h"

using namespace quantora;

namespace {

constexpr qint64 kTenMegabytes = 10 * 1024 * 1024;

QByteArray shortLine(int n) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz";
    QByteArray name;
    for (int k = n; name.isEmpty() || k > 0; k /= 26)
        name += letters[k % 26];
    return name + "\t\t\t1\r\n";
}

QByteArray longLine(int n) {
    const QByteArray i = QByteArray::number(n);
    return "Unit " + i + "\tu" + i + "\tMine\t" + QByteArray::number(n + 1) + "*inch\r\n";
}

qint64 writeFile(const QString &folder, bool shortLines) {
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(shortLines ? "short.txt" : "long.txt"));
    if (!f.open(QIODevice::WriteOnly)) return 0;
    QByteArray bytes("\xEF\xBB\xBF");
    if (shortLines) {
        for (int n = 0; n < kMaxUserUnitLines; ++n)
            bytes += shortLine(n);
    } else {
        for (int n = 0; bytes.size() < kTenMegabytes; ++n)
            bytes += longLine(n);
    }
    return f.write(bytes);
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
