#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "numbers/format.h"
#include "numbers/prefixes.h"
#include "numbers/value_input.h"
#include "platform/messages.h"
#include "windows/table_core.h"

using namespace quantora;

namespace {

RecordingMessageBoxes g_messages;

class CountingSink : public TableRowSink {
public:
    void appendRow(const QString &, const QString &, const QString &, const QString &, const QString &,
                   int) override {
        ++rows;
    }
    int rows = 0;
};

void BM_LoadCategory_length_Mode1(benchmark::State &state) {
    Catalogue c;
    CountingSink sink;
    c.Sink = &sink;
    for (auto _ : state)
        c.LoadCategory("length", 1, false);
    state.counters["units"] = static_cast<double>(c.UnitRows.size());
}
BENCHMARK(BM_LoadCategory_length_Mode1)->Unit(benchmark::kMicrosecond);

void BM_LoadCategory_length_Mode2(benchmark::State &state) {
    Catalogue c;
    for (auto _ : state)
        c.LoadCategory("length", 2, true);
}
BENCHMARK(BM_LoadCategory_length_Mode2)->Unit(benchmark::kMicrosecond);

// What a keystroke in the table costs: every row converted from the typed value and formatted,
// through the same recompute the table view runs.
void recompute(benchmark::State &state, bool autoPrefix) {
    Catalogue c;
    c.LoadCategory("length", 2, false);
    std::vector<TableRow> rows;
    rows.reserve(c.UnitRows.size());
    for (const TUnitRow &u : c.UnitRows) {
        TableRow row;
        row.factor = u.Factor;
        row.id = static_cast<int>(rows.size()) + 1;
        rows.push_back(std::move(row));
    }
    ConversionSettings settings;
    settings.autoPrefix = autoPrefix;
    long double typed = 1;
    for (auto _ : state) {
        typed += 1;
        const long double base = ConvertByFactor(c.UnitRows[6].Factor, 1, typed, ',', g_messages);
        RecomputeFromBase(rows, base, 7, settings, g_messages);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

void BM_TableRecompute_length(benchmark::State &state) { recompute(state, false); }
void BM_TableRecompute_length_AutoPrefix(benchmark::State &state) { recompute(state, true); }
BENCHMARK(BM_TableRecompute_length)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableRecompute_length_AutoPrefix)->Unit(benchmark::kMicrosecond);

// The floor: one multiply, one prefix search and one 6-digit formatting per row.
void BM_TableRecompute_length_Floor(benchmark::State &state) {
    FormatOptions o;
    std::vector<std::string> cells(952);
    long double typed = 1;
    for (auto _ : state) {
        typed += 1;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            long double v = typed * (1.0L + static_cast<long double>(i));
            v /= FindBestPrefix(v, false).Multiplier;
            cells[i] = FormatNumber(v, o);
        }
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_TableRecompute_length_Floor)->Unit(benchmark::kMicrosecond);

} // namespace
