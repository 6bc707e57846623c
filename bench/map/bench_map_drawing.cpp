// How fast the map draws: a full redraw at 1600 x 1000 of a layer of 10,000 labelled points and
// circles over a synthetic coastline of 100,000 vertices (goal under 0.2 s), and the redraw while
// panning, which only moves the cached drawing.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "../support/GuiBenchmarkMain.h"
#include "BenchMapData.h"
#include "platform/mapkit/ui/MapPainter.h"
#include "platform/mapkit/ui/MapWidget.h"

namespace {

// Points and circles spread over a box of 20 by 10 degrees, each with a label.
mapkit::ShapeLayer& DrawingSites()
{
    static mapkit::ShapeLayer layer;
    if (layer.FeatureCount() == 0) {
        // A layer file gives the columns; the features are added in memory only.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Sites.shp"));
        QString error;
        mapkit::ShapeLayer::Create(path, mapkit::atPoint,
                                   {{QStringLiteral("LocationID"), mapkit::atChar, 12},
                                    {QStringLiteral("Label"), mapkit::atChar, 64}},
                                   error);
        layer.Open(path, error);
        const QList<mapkit::GeometryPtr> features = BenchMapFeatures();
        for (int i = 0; i < features.size(); ++i)
            layer.Append({features[i], {QVariant(QString::number(100000 + i)), QVariant(QStringLiteral("Site %1").arg(i))}});
    }
    return layer;
}

mapkit::ShapeLayer& DrawingCoast()
{
    static mapkit::ShapeLayer layer;
    if (layer.FeatureCount() == 0)
        layer.Append({BenchMapCoastline(), {}});
    return layer;
}

QList<mapkit::MapLayerPtr> DrawingLayers()
{
    auto coast = mapkit::MapLayer::OverShapes(&DrawingCoast());
    auto sites = mapkit::MapLayer::OverShapes(&DrawingSites());
    sites->LayerSymbol.PenStyle = mapkit::atSquareMarker;
    sites->Labels.SourceColumn = QStringLiteral("Label");
    for (int i = 1; i <= 10000; i += 7)
        sites->Selection.insert(i);
    return {coast, sites};
}

void BM_FullRedraw(benchmark::State& state)
{
    const QList<mapkit::MapLayerPtr> layers = DrawingLayers();
    const mapkit::MapTransform view(QRectF(-121, 29, 42, 12), QSize(1600, 1000));
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        mapkit::DrawLayers(p, view, layers);
    }
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// The widget repainted while the mouse pans: the cached drawing moved, no layer drawn again.
void BM_PanRepaint(benchmark::State& state)
{
    mapkit::MapWidget map;
    map.resize(1600, 1000);
    for (const mapkit::MapLayerPtr& l : DrawingLayers())
        map.AddLayer(l);
    map.SetCurrentExtent(QRectF(-121, 29, 42, 12));
    map.SetToolMode(mapkit::atPan);
    QImage screen(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(800, 500), QPointF(800, 500), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&map, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(800 + (++step % 50), 500), QPointF(800, 500), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&map, &move);
        map.render(&screen);
        state.PauseTiming();
        map.SetToolMode(mapkit::atPan);   // drops the drag without drawing again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PanRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
