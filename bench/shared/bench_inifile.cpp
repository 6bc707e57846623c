// Long settings values: writing and reading a value of n pieces of 80 characters in a settings
// file that also holds other sections. Both should grow in step with n.
#include "shared/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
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

// A file of n sections of 17 keys each (a saved query of n conditions), every key read once
// through one IniFile, as a reader of such a file does: it should grow in step with n.
void ReadEveryKey(benchmark::State& state)
{
    QTemporaryDir dir;
    const int n = int(state.range(0));
    QByteArray text = "[Main]\nCount=" + QByteArray::number(n) + "\n";
    for (int i = 1; i <= n; ++i) {
        text += "[Section" + QByteArray::number(i) + "]\n";
        for (int k = 1; k <= 17; ++k)
            text += "Key" + QByteArray::number(k) + "=value " + QByteArray::number(i * k) + "\n";
    }
    QFile f(dir.filePath(QStringLiteral("bench.ini")));
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    QThread::msleep(200);   // a file just written is read again at every look-up, as it may still change
    for (auto _ : state) {
        IniFile ini;
        ini.FileName(f.fileName());
        for (int i = 1; i <= n; ++i) {
            ini.SectionName(QStringLiteral("Section%1").arg(i));
            for (int k = 1; k <= 17; ++k)
                benchmark::DoNotOptimize(ini.ReadString(QStringLiteral("Key%1").arg(k), QString()));
        }
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(ReadEveryKey)->RangeMultiplier(4)->Range(250, 4000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(WriteBigString)->RangeMultiplier(4)->Range(500, 8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(ReadBigString)->RangeMultiplier(4)->Range(500, 8000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
