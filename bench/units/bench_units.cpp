// Converting and formatting a million values, as a large grid or report of quantities does.
#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/StdUnitsFormat.h"

#include <benchmark/benchmark.h>

using namespace StdUnits;

namespace {

constexpr int kValues = 1000000;

// Stored megahertz shown as kilohertz with three significant digits.
void BM_ConvertAndFormatMillionFrequencies(benchmark::State& state) {
    Settings s;
    for (auto _ : state) {
        quint32 colour = 0;
        qint64 chars = 0;
        for (int i = 0; i < kValues; ++i) {
            const double v = ConvertValue(0.5 + i * 0.731, suMHz, suKHz, 2);
            chars += ValueToString(s, v, suKHz, 1, colour).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ConvertAndFormatMillionFrequencies)->Unit(benchmark::kMillisecond);

// Watts shown as dBm: the logarithmic path.
void BM_ConvertAndFormatMillionPowers(benchmark::State& state) {
    Settings s;
    for (auto _ : state) {
        quint32 colour = 0;
        qint64 chars = 0;
        for (int i = 0; i < kValues; ++i) {
            const double v = ConvertValue(0.001 + i * 0.01, suWatts, suDbM, 2);
            chars += ValueToString(s, v, suDbM, 1, colour).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ConvertAndFormatMillionPowers)->Unit(benchmark::kMillisecond);

// Radians shown as degrees, minutes and seconds.
void BM_ConvertAndFormatMillionLatitudes(benchmark::State& state) {
    Settings s;
    for (auto _ : state) {
        qint64 chars = 0;
        for (int i = 0; i < kValues; ++i) {
            const double deg = -80 + (i % 160000) * 0.001;
            const double rad = ConvertValue(deg, suSignedDecimalDegrees, suGeoRadians, 0);
            chars += DisplayLatOrLon(s, rad, 0).size();
        }
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_ConvertAndFormatMillionLatitudes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
