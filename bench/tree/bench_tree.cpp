// How fast a large certification's tree opens, expands and takes new records: a certification
// with 200 stations, 400 links and 50 pieces of equipment. Goals: the first two levels show in
// under 0.3 s, expanding a node takes under 0.1 s, and adding a transmitter to a station or a
// frequency to a transmitter that four stations share takes under 0.1 s with its nodes.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

#include "../support/BenchTreeView.h"
#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"
#include "../support/SizedCertification.h"
#include "../support/GuiBenchmarkMain.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "platform/db/Connection.h"
#include "tree/ui/frmTreeView.h"

namespace {

using Data = DemoDataBench;
constexpr int kCert = LargeCertification::kCert;
constexpr int kStations = LargeCertification::kStations;
constexpr int kEquipment = LargeCertification::kEquipment;

// A copy of the demo data with the large certification added.
Data& Shared()
{
    static Data* d = [] {
        auto* data = new Data;
        LargeCertification::Add(data->connection);
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

std::unique_ptr<frmTreeView> NewView()
{
    return NewBenchTreeView(Shared(), QStringLiteral("Certification"), QStringLiteral("CertificationID = %1").arg(kCert));
}

void BM_OpenTwoLevels(benchmark::State& state)
{
    auto view = NewView();
    view->show();
    for (auto _ : state) {
        view->ActivateForm();
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->Tree()->Rows());
    }
}
BENCHMARK(BM_OpenTwoLevels)->Unit(benchmark::kMillisecond);

void BM_Expand(benchmark::State& state, const char* entity, bool batched)
{
    auto view = NewView();
    view->SetBatchLoading(batched);
    view->show();
    for (auto _ : state) {
        state.PauseTiming();
        view->ActivateForm();
        const int row = view->FindNodeByEntity(QLatin1String(entity));
        state.ResumeTiming();
        view->ExpandNode(row);
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->Tree()->Rows());
    }
}
// A node one level further down: its parent is opened first, outside the timing.
void BM_ExpandBelow(benchmark::State& state, const char* parent, const char* entity)
{
    auto view = NewView();
    view->show();
    for (auto _ : state) {
        state.PauseTiming();
        view->ActivateForm();
        view->ExpandNode(view->FindNodeByEntity(QLatin1String(parent)));
        const int row = view->FindNodeByEntity(QLatin1String(entity));
        state.ResumeTiming();
        view->ExpandNode(row);
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->Tree()->Rows());
    }
}
BENCHMARK_CAPTURE(BM_ExpandBelow, Station, "Diagram", "Station")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExpandBelow, Link, "Links", "Link")->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_Expand, Diagram_200_stations, "Diagram", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Expand, Links_400_links, "Links", true)->Unit(benchmark::kMillisecond);
// The same expansions reading node by node, for comparison.
BENCHMARK_CAPTURE(BM_Expand, Diagram_200_stations_node_by_node, "Diagram", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Expand, Links_400_links_node_by_node, "Links", false)->Unit(benchmark::kMillisecond);

// Adds a new record under a node, its nodes included: a transmitter under a station, a frequency
// under a transmitter shown at the four stations that share it.
void BM_AddChild(benchmark::State& state, const char* parentEntity, const char* entity, const char* field)
{
    auto view = NewView();
    view->show();
    view->ActivateForm();
    view->ExpandNode(view->FindNodeByEntity(QStringLiteral("Diagram")));
    // The stations that share transmitter 9000 are open, so that each shows it.
    for (int s = 0; s < kStations; s += kEquipment)
        view->ExpandNode(view->FindNode(QStringLiteral("Station"), QStringLiteral("StationID = %1").arg(50000 + s)));
    int n = 0;
    for (auto _ : state) {
        const int parent = QLatin1String(parentEntity) == QLatin1String("Station")
                               ? view->FindNode(QStringLiteral("Station"), QStringLiteral("StationID = 50000"))
                               : view->FindNode(QStringLiteral("Transmitter"), QStringLiteral("TxID = 9000"));
        const QString value = QStringLiteral("BENCH-ADD-%1").arg(++n);
        const int row = view->AddChildNode(parent, QLatin1String(entity), QString(), QLatin1String(field),
                                           *field == 'T' ? value : QStringLiteral("True"), true, true, 99);
        QApplication::processEvents();
        if (row < 0)
            state.SkipWithError("nothing was added");
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK_CAPTURE(BM_AddChild, Transmitter_to_station, "Station", "Transmitter", "TxNomenclature")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddChild, Frequency_to_shared_transmitter, "Transmitter", "Frequency", "FixedFreqInd")
    ->Unit(benchmark::kMillisecond);

// The Links node of certifications of 100, 1,000 and 10,000 links among half as many stations,
// expanded batched (range(1) 1) and node by node, with the stations named in the order of their
// ids (range(2) 0) or in an order of their own (range(2) 1), so that the links' labels do not
// come in the order they sort in: it should grow with the links, not their square, either way.
constexpr int kSizedLinks[] = {100, 1000, 10000};

Data& SizedShared()
{
    static Data* d = [] {
        auto* data = new Data;
        for (int scrambled = 0; scrambled < 2; ++scrambled)
            for (int k = 0; k < 3; ++k) {
                const int n = scrambled * 3 + k;
                AddSizedCertification(data->connection, 7000 + n, kSizedLinks[k] / 2, kSizedLinks[k],
                                      200000 + n * 10000, 300000 + n * 10000, 400000 + n * 10000, scrambled != 0);
            }
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

void BM_ExpandLinksBySize(benchmark::State& state)
{
    const int k = int(state.range(0));
    const int n = int(state.range(2)) * 3 + k;
    auto view = NewBenchTreeView(SizedShared(), QStringLiteral("Certification"),
                                 QStringLiteral("CertificationID = %1").arg(7000 + n));
    view->SetBatchLoading(state.range(1) != 0);
    view->show();
    for (auto _ : state) {
        state.PauseTiming();
        view->ActivateForm();
        const int row = view->FindNodeByEntity(QStringLiteral("Links"));
        state.ResumeTiming();
        view->ExpandNode(row);
        QApplication::processEvents();
        benchmark::DoNotOptimize(view->Tree()->Rows());
    }
    state.counters["links"] = kSizedLinks[k];
    state.counters["rows"] = view->Tree()->Rows();
}
BENCHMARK(BM_ExpandLinksBySize)
    ->ArgNames({"size", "batched", "scrambled"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
