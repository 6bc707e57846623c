// Long settings values: writing and reading a value of n pieces of 80 characters in a settings
// file that also holds other sections. Both should grow in step with n.
#include "shared/IniFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString Value(int pieces)
{
    QString v;
    v.reserve(pieces * 80);
    for (int i = 0; i < pieces * 80; ++i)
        v += QChar(QLatin1Char('a' + i % 26));
    return v;
}

void WriteBigString(benchmark::State& state)
{
    QTemporaryDir dir;
    IniFile ini;
    ini.FileName(dir.filePath(QStringLiteral("bench.ini")));
    ini.SectionName(QStringLiteral("Layout"));
    const QString value = Value(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.WriteBigString(QStringLiteral("Geometry"), value));
    state.SetComplexityN(state.range(0));
}

void ReadBigString(benchmark::State& state)
{
    QTemporaryDir dir;
    IniFile ini;
    ini.FileName(dir.filePath(QStringLiteral("bench.ini")));
    ini.SectionName(QStringLiteral("Layout"));
    ini.WriteBigString(QStringLiteral("Geometry"), Value(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadBigString(QStringLiteral("Geometry"), QString()));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(WriteBigString)->RangeMultiplier(4)->Range(500, 8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(ReadBigString)->RangeMultiplier(4)->Range(500, 8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
