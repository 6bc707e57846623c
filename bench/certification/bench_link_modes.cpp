// The link editor on a large certification: the Available Modes of a link whose transmitter has
// 500 frequencies, 3 powers and 2 emission designators each, with their in-band codes.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/LinkModesData.h"
#include "certification/LinkEditorStore.h"

namespace {

using namespace LinkModesData;

// The database, the dictionary and the link are made ready before the loop, so the time covers the
// bands and the modes alone.
void BM_AvailableModesOf500Frequencies(benchmark::State& state)
{
    DemoDataBench d;
    LargeCertification::Add(d.connection);
    AddModes(d.connection);
    d.MakeDictionary();
    // The certification is spelt out here, so it must be kept in step with
    // LargeCertification::kCert.
    LinkEditor::LinkEditorStore store(*d.dd, d.connection, QStringLiteral("CertificationID = 5000"), {});
    store.SetToaSqlKey(QStringLiteral("ToaID = 1"));
    LinkEditor::LinkData link;
    QString message;
    store.LoadLink(kLink, &link, &message);
    // Fixed IDs, not read from the link just loaded; a change of the IDs in the bench data has to
    // be repeated here.
    const LinkEditor::Combination combination{60000, 61000, 62001, 61001};
    std::size_t rows = 0;
    for (auto _ : state) {
        // Inside the loop because LoadModes needs the bands.
        const LinkModes::AllocatedBands bands = store.Bands({QStringLiteral("FX")}, QStringLiteral("Fixed"));
        const LinkModes::ModeLayout layout = store.LoadModes(100000, combination, QStringLiteral("Fixed"), QStringLiteral("FX"), bands);
        rows = layout.available.size() + layout.selected.size();
        benchmark::DoNotOptimize(rows);
    }
    // 500 x 3 x 2 makes 3,000 combinations, the figure to hold this counter against.
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AvailableModesOf500Frequencies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
