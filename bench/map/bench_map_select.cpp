// How fast the map window's logic answers on 10,000 locations (points and circles on two layers,
// a grid of 100 by 100 over 20 by 10 degrees): a drawn polygon that selects 5,000 of them into
// the hit table with their highlights (goal under 0.5 s, with the selected-records rows too), and
// the window opened on a query's 10,000 highlighted locations: hit table, one pass a layer for
// the highlights, the selected-records rows and the view (goal under 1 s).
#include <benchmark/benchmark.h>

#include <cmath>

#include "../support/DemoDataBench.h"
#include "BenchMapLocations.h"
#include "map/MapGeoSelect.h"
#include "map/MapLayerFiles.h"
#include "map/MapSelectedRecords.h"
#include "map/MapSetupRecords.h"
#include "map/modRuroDozUtilities.h"
#include "platform/db/Recordset.h"

namespace {

constexpr int kSelectLocations = 10000;

struct SelectBench {
    DemoDataBench data;
    MapLayerSession session;
    QList<MapGeoSelect::Layer> layers;

    SelectBench()
    {
        data.MakeDictionary();
        const ConnectionPtr& c = data.connection;
        InsertBenchMapLocations(c, kSelectLocations, 200000, QStringLiteral("Select Sites"), QStringLiteral("Select Areas"));
        for (const QString& name : {QStringLiteral("Select Sites"), QStringLiteral("Select Areas")}) {
            QString error;
            layers.append({name, true, true, session.Open(name, error)});
        }
    }
};

SelectBench& Bench()
{
    static SelectBench* b = new SelectBench;
    return *b;
}

// A drawn polygon of 400 points around the west half of the grid: 50 of its 100 columns.
clsLocationGeometry WestHalf()
{
    clsLocationGeometry g;
    g.GeometryType(clsLocationGeometry::LinearRing);
    const QList<QPointF> corners{{-110.5, 29.5}, {-100.1, 29.5}, {-100.1, 40.5}, {-110.5, 40.5}, {-110.5, 29.5}};
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 100; ++k) {
            const double t = k / 100.0;
            g.AltaGeometry()->AddPoint(corners[side].x() + (corners[side + 1].x() - corners[side].x()) * t,
                                       corners[side].y() + (corners[side + 1].y() - corners[side].y()) * t);
        }
    g.AltaGeometry()->AddPoint(-110.5, 29.5);
    return g;
}

void BM_GeoSelectPolygon(benchmark::State& state)
{
    SelectBench& b = Bench();
    const clsLocationGeometry area = WestHalf();
    const bool grid = state.range(0) != 0;
    int hits = 0, rows = 0;
    for (auto _ : state) {
        MapSelectionExtent extent;
        const MapGeoSelect::SelectResult r =
            MapGeoSelect::PerformSelect(b.data.connection, area, QStringLiteral("TmpMapSetup"), b.layers, false, true, extent);
        hits = r.hits;
        if (grid) {
            MapSelectedRecords::Grid g;
            QString message;
            MapSelectedRecords::FillSelectedRecordsGridFromTempTable(*b.data.dd, b.data.connection,
                                                                     QStringLiteral("Location"),
                                                                     QStringLiteral("TmpMapSetup"), 0, g, message);
            rows = g.rows ? int(g.rows->RecordCount()) : 0;
        }
    }
    state.counters["hits"] = hits;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_GeoSelectPolygon)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenOnQueryLocations(benchmark::State& state)
{
    SelectBench& b = Bench();
    auto picked = std::make_shared<db::Recordset>();
    picked->Open(QStringLiteral("select LocationID from Location where LocationID >= 200000"), b.data.connection,
                 db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    int features = 0, rows = 0;
    for (auto _ : state) {
        MapSetupRecords::MakeSetupHitTable(*b.data.dd, b.data.connection, QStringLiteral("Location"), QString(), picked);
        MapSelectionExtent extent;
        const QList<MapGeoSelect::LayerSelection> s =
            MapGeoSelect::HighlightHits(b.layers, MapSetupRecords::SetupHits(b.data.connection), extent);
        features = 0;
        for (const MapGeoSelect::LayerSelection& l : s)
            features += int(l.features.size());
        MapSelectedRecords::Grid g;
        QString message;
        MapSelectedRecords::FillSelectedRecordsGridFromTempTable(*b.data.dd, b.data.connection, QStringLiteral("Location"),
                                                                 QStringLiteral("TmpMapSetup"), 0, g, message);
        rows = g.rows ? int(g.rows->RecordCount()) : 0;
        benchmark::DoNotOptimize(extent.ZoomToIncludeSelection({-124.7, 24, -67, 49.4}));
    }
    state.counters["highlighted"] = features;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenOnQueryLocations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
