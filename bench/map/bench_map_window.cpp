// The map window itself on 10,000 locations (points and circles on two layers, a grid of 100 by
// 100 over 20 by 10 degrees): opened on a query's 10,000 highlighted locations (layers, hit
// table, one pass a layer for the highlights, the grid and the view; goal under 1 s), and a
// redraw of its map, highlights included, after a pan (goal under 0.2 s).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include "../support/DemoDataBench.h"
#include "BenchMapLocations.h"
#include "../support/GuiBenchmarkMain.h"
#include "map/MapLocationStore.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/frmRuroDoz.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"

namespace {

constexpr int kWindowLocations = 10000;

struct WindowBench {
    DemoDataBench data;
    RecordsetPtr picked;

    WindowBench()
    {
        data.MakeDictionary();
        const ConnectionPtr& c = data.connection;
        InsertBenchMapLocations(c, kWindowLocations, 300000, QStringLiteral("Window Sites"), QStringLiteral("Window Areas"));
        frmRuroDoz::SetDefaultsPath(QDir::temp().filePath(QStringLiteral("no-map-defaults.ini")));
        picked = std::make_shared<db::Recordset>();
        picked->Open(QStringLiteral("select LocationID from Location where LocationID >= 300000"), c,
                     db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    }
};

WindowBench& Bench()
{
    static WindowBench* b = new WindowBench;
    return *b;
}

void OpenOn(frmRuroDoz& form, WindowBench& b)
{
    form.SetMode(MapLocationStore::ModeDisplay);
    form.SetLogicalRecordName(QStringLiteral("Location"));
    form.SetConnection(b.data.connection);
    form.SetDD_Dsp(b.data.dd.get());
    form.SetSelectedLogicalRecords(b.picked);
    form.resize(1600, 1000);
    form.Setup();
}

void BM_WindowOpenOnQueryLocations(benchmark::State& state)
{
    WindowBench& b = Bench();
    int rows = 0, highlighted = 0;
    for (auto _ : state) {
        frmRuroDoz form;
        OpenOn(form, b);
        rows = form.grdSelectedRecords()->Rows() - 1;
        highlighted = 0;
        for (int i = 0; i < form.MapControl1()->LayerCount(); ++i)
            highlighted += int(form.MapControl1()->Layer(i)->Selection.size());
    }
    state.counters["rows"] = rows;
    state.counters["highlighted"] = highlighted;
}
BENCHMARK(BM_WindowOpenOnQueryLocations)->Unit(benchmark::kMillisecond)->Iterations(3);

// The map drawn again after the view moved, as the pan tool does when the mouse is let go.
void BM_WindowRedrawAfterPan(benchmark::State& state)
{
    WindowBench& b = Bench();
    frmRuroDoz form;
    OpenOn(form, b);
    form.show();   // the map at the size it has on screen
    QCoreApplication::processEvents();
    mapkit::MapWidget* map = form.MapControl1();
    state.counters["width"] = map->width();
    state.counters["height"] = map->height();
    int step = 0;
    for (auto _ : state) {
        const QRectF view = map->CurrentExtent();
        map->SetCurrentExtent(view.translated((++step % 2 ? 0.5 : -0.5), 0));   // draws it again
    }
}
BENCHMARK(BM_WindowRedrawAfterPan)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
