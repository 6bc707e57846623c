/*
 * Gives the drawing tests a real ShapeLayer with a MapLayer over it, so that a test only adds
 * shapes and sets symbols.
 */
#pragma once
// Small layers for the drawing tests: a shapefile layer made in a temporary folder with the
// columns LocationID and Label, its features added in memory.
#include <QTemporaryDir>
#include <memory>

#include "platform/mapkit/ui/MapLayer.h"

// The layer is built on the address of shapes, so keep this object in place and alive while its
// layer is drawn. Members are destroyed in reverse order: layer, shapes, then the folder.
struct MapTestLayer {
    QTemporaryDir dir;
    mapkit::ShapeLayer shapes;
    mapkit::MapLayerPtr layer;

    explicit MapTestLayer(int type = mapkit::atPolygon)
    {
        const QString path = dir.filePath(QStringLiteral("Test.shp"));
        QString error;
        mapkit::ShapeLayer::Create(path, type,
                                   {{QStringLiteral("LocationID"), mapkit::atChar, 12},
                                    {QStringLiteral("Label"), mapkit::atChar, 64}},
                                   error);
        shapes.Open(path, error);
        layer = mapkit::MapLayer::OverShapes(&shapes);
        // Without an outline, the pixels of a polygon come from its fill alone. Line and point
        // tests choose their own pen.
        layer->LayerSymbol.PenStyle = mapkit::atNullPen;
    }
    void Add(const mapkit::GeometryPtr& g, const QString& label = QString())
    {
        // Values follow the column order given to Create. An empty label is stored as null.
        shapes.Append({g, {QVariant(QStringLiteral("1")), label.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(label)}});
    }
    void AddBox(double x0, double y0, double x1, double y1, const QString& label = QString())
    {
        auto g = mapkit::Geometry::New(mapkit::atPolygon);
        // The first corner is repeated to close the ring.
        for (const QPointF& p : {QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1), QPointF(x0, y0)})
            g->AddPoint(p.x(), p.y());
        Add(g, label);
    }
    void AddPoint(double x, double y, const QString& label = QString())
    {
        auto g = mapkit::Geometry::New(mapkit::atPoint);
        g->AddPoint(x, y);
        Add(g, label);
    }
};
