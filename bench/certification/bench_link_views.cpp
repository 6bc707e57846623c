// How fast the read-only views of stored modes are on the large certification (200 stations,
// 400 links, 4,000 modes). Goals: the links summary under 1 s; a frequency list rebuild under
// 0.5 s; an unchanged Refresh costs one timestamp read.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertificationModes.h"
#include "certification/FrequencyList.h"
#include "certification/LinkModeTexts.h"
#include "certification/LinkModeViews.h"
#include "certification/ui/ctlFrequencyList.h"
#include "certification/ui/frmLinkSummary.h"

namespace {

// One database serves the benchmarks here. They only open views on it, so their order does not
// matter to the figures.
DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        LargeCertification::AddFixedModes(data->connection);
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// Made before main runs, so the benchmark bodies can rely on it.
const QString kKey = QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert);

void BM_LinksSummary(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    for (auto _ : state) {
        // A new window in each pass, so no state of an earlier window shortens the work; its
        // creation and destruction are part of the time.
        frmLinkSummary summary;
        summary.SetLogicalRecordSqlKey(kKey);
        summary.SetConnection(d.connection);
        summary.SetDD_Dsp(d.dd.get());
        summary.Setup();
        benchmark::DoNotOptimize(summary.Ready());
    }
}
BENCHMARK(BM_LinksSummary)->Unit(benchmark::kMillisecond);

// The rows alone, without the grid.
void BM_LinksSummaryRows(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    // Looked up once, outside the time. The texts object, in contrast, is made anew in each pass,
    // so nothing it may have kept is carried over.
    const QString toa = d.dd->LatestToaSqlKey(Variant(QStringLiteral("J/F 12")));
    for (auto _ : state) {
        LinkModeTexts texts(d.dd.get());
        benchmark::DoNotOptimize(
            LinkModeViews::SummaryRows(d.connection, *d.dd, texts, LargeCertification::kCert, toa, false, {}).size());
    }
}
BENCHMARK(BM_LinksSummaryRows)->Unit(benchmark::kMillisecond);

void BM_FrequencyListRows(benchmark::State& state)
{
    // Loads the rows with no control involved; the difference from the rebuild below is about what
    // filling and painting the grid costs.
    DemoDataBench& d = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(FrequencyList::Load(d.connection, LargeCertification::kCert).rows.size());
}
BENCHMARK(BM_FrequencyListRows)->Unit(benchmark::kMillisecond);

void BM_FrequencyListRebuild(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    ctlFrequencyList list;
    list.SetConnection(d.connection);
    list.SetDD_Dsp(d.dd.get());
    // Odd passes use kKey and even ones kKey with a trailing blank. The blank means nothing to
    // SQL, so both select the same certification and cost the same, yet the text differs from that
    // of the pass before.
    int i = 0;
    for (auto _ : state) {
        // Another key each time forces the rebuild.
        list.PopulateGrid(++i % 2 ? kKey : kKey + QStringLiteral(" "), false, nullptr);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FrequencyListRebuild)->Unit(benchmark::kMillisecond);

void BM_FrequencyListUnchangedRefresh(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    ctlFrequencyList list;
    list.SetConnection(d.connection);
    list.SetDD_Dsp(d.dd.get());
    list.SetLogicalRecordSqlKey(kKey);
    // This first Refresh does the building outside the time. The build count is taken after it, as
    // the mark to compare with.
    list.Refresh();
    const int builds = list.BuildCount();
    for (auto _ : state)
        list.Refresh();
    // Checked once after the loop: the count would show a rebuild in whichever pass it happened,
    // and the comparison adds nothing to the time.
    if (list.BuildCount() != builds)
        state.SkipWithError("an unchanged Refresh rebuilt the list");
}
// Reported in microseconds, as a pass without a rebuild is too short to read well in milliseconds.
BENCHMARK(BM_FrequencyListUnchangedRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
