// How fast the map database answers on large data: a 2,999-point polygon's overlap query against
// 100, 1,000 and 10,000 of a generated layer of points and circles (goal under 0.3 s at 10,000,
// linear in the features) and against a synthetic coastline of 100,000 vertices (under 0.1 s);
// an import's move of 10,000 waiting Location rows into their layers and the map check over
// them (goal under 2 s each).
#include <benchmark/benchmark.h>

#include <QDir>
#include <cmath>

#include "../support/DemoDataBench.h"
#include "BenchMapData.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Connection.h"
#include "platform/mapkit/Geometry.h"

namespace {

using mapkit::Geometry;
using mapkit::GeometryPtr;

constexpr int kLocations = kBenchMapLocations;

GeometryPtr BenchOverlapArea()
{
    auto area = Geometry::New(mapkit::atPolygon);
    for (int i = 0; i < 2998; ++i) {
        const double t = 2 * M_PI * i / 2998;
        area->AddPoint(-100 + 4 * std::cos(t) * (1 + 0.1 * std::sin(9 * t)), 35 + 3 * std::sin(t));
    }
    area->AddPoint(area->Parts()[0][0].x(), area->Parts()[0][0].y());
    return area;
}

// The area against n of the features spread over the layer, as the geo-select asks it: the area
// laid out once.
void BM_OverlapQuery(benchmark::State& state)
{
    const QList<GeometryPtr> layer = BenchMapFeatures();
    QList<GeometryPtr> features;
    for (int i = 0; i < state.range(0); ++i)
        features.append(layer[(i * 7919) % layer.size()]);
    const GeometryPtr area = BenchOverlapArea();
    int hits = 0;
    for (auto _ : state) {
        hits = 0;
        const mapkit::OverlapArea prepared(*area);
        for (const GeometryPtr& f : features)
            hits += prepared.Overlaps(*f) ? 1 : 0;
    }
    state.counters["hits"] = hits;
}
BENCHMARK(BM_OverlapQuery)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The area against the coastline, both ways round.
void BM_OverlapCoastline(benchmark::State& state)
{
    const GeometryPtr coast = BenchMapCoastline();
    const GeometryPtr area = BenchOverlapArea();
    int hits = 0;
    for (auto _ : state)
        hits = (area->Overlaps(*coast) ? 1 : 0) + (coast->Overlaps(*area) ? 1 : 0);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_OverlapCoastline)->Unit(benchmark::kMillisecond);

DemoDataBench& BenchData()
{
    static DemoDataBench* d = nullptr;
    if (!d) {
        d = new DemoDataBench;
        d->MakeDictionary();
    }
    modKavloUtilities::SetDataPath(d->dir.path());
    return *d;
}

// 10,000 Location rows waiting with their GML in two layers.
void BenchWaitingRows(DemoDataBench& data)
{
    const ConnectionPtr& c = data.connection;
    c->Execute(QStringLiteral("delete from Location where LocationID >= 100000"));
    QDir(data.dir.filePath("Map")).removeRecursively();
    const QList<GeometryPtr> features = BenchMapFeatures();
    c->BeginTrans();
    for (int i = 0; i < kLocations; ++i) {
        clsLocationGeometry g;
        g.GeometryType(i % 2 ? clsLocationGeometry::Circle : clsLocationGeometry::Point);
        g.AltaGeometry(features[i]);
        c->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, LocationType, LayerName, "
                                  "Geometry) values (%1, 'CO', 'Place %2', '%3', '%4', '%5')")
                       .arg(100000 + i)
                       .arg(i)
                       .arg(i % 2 ? "R" : "C", i % 2 ? "Bench Areas" : "Bench Sites", g.Gml()));
    }
    c->CommitTrans();
}

void BM_MoveAllLocationGmlToMapDb(benchmark::State& state)
{
    DemoDataBench& data = BenchData();
    bool ok = false;
    for (auto _ : state) {
        state.PauseTiming();
        BenchWaitingRows(data);
        state.ResumeTiming();
        ok = modRuroDozUtilities::MoveAllLocationGmlToMapDb(data.connection);
    }
    state.counters["stored"] = ok ? kLocations : 0;
}
BENCHMARK(BM_MoveAllLocationGmlToMapDb)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CheckMapDatabase(benchmark::State& state)
{
    DemoDataBench& data = BenchData();
    BenchWaitingRows(data);
    modRuroDozUtilities::MoveAllLocationGmlToMapDb(data.connection);
    for (auto _ : state)
        modRuroDozUtilities::CheckMapDatabase(data.connection);
    state.counters["messages"] = double(data.dialogs.Shown().size());
}
BENCHMARK(BM_CheckMapDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
