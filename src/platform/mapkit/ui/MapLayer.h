#pragma once
// A layer of the map: a shapefile layer (features with a symbol, a selection drawn with the
// selection symbol, labels) or an image placed by its world file. The description names the layer.
#include <QImage>
#include <QRectF>
#include <QSet>
#include <memory>

#include "platform/mapkit/ShapeLayer.h"
#include "platform/mapkit/Symbol.h"
#include "platform/mapkit/WorldFile.h"

namespace mapkit {

// What an image layer may hold at most.
struct ImageLimits {
    qint64 maxFileBytes = qint64(512) << 20;
    qint64 maxPixels = qint64(200) << 20;
};

// The box around boxes, points among them (boxes of no size, which QRectF::united would drop).
class BoxUnion
{
public:
    void Add(const QRectF& box);
    bool IsEmpty() const { return m_x1 < m_x0; }
    QRectF Box() const { return IsEmpty() ? QRectF() : QRectF(QPointF(m_x0, m_y0), QPointF(m_x1, m_y1)); }

private:
    double m_x0 = 0, m_y0 = 0, m_x1 = -1, m_y1 = -1;
};

class MapLayer;
using MapLayerPtr = std::shared_ptr<MapLayer>;

class MapLayer
{
public:
    // A shapefile layer read from the file (its header checked first); nullptr with the reason.
    static MapLayerPtr OpenShapes(const QString& shpPath, QString& error);
    // A layer over features held elsewhere (not owned; it must outlive the layer).
    static MapLayerPtr OverShapes(ShapeLayer* shapes);
    // An image layer: bmp, gif, jpg/jpeg, tif/tiff (others refused), with the world file beside it
    // (same name, the world file extension of the image's, any case, not a link); its size is
    // read from the header and capped before the pixels are read. nullptr with the reason.
    static MapLayerPtr OpenImage(const QString& imagePath, QString& error, const ImageLimits& limits = ImageLimits());
    // An image layer over an image already in memory.
    static MapLayerPtr FromImage(const QImage& image, const WorldFile& world);

    QString Description;
    bool Visible = true;
    double Opacity = 1;   // 0 transparent .. 1 opaque
    Symbol LayerSymbol;
    Symbol SelectionSymbol;
    LabelTheme Labels;   // shown unless always off (no scale range is kept: by scale shows them)
    // The highlighted features by their Gid (feature number from 1).
    QSet<int> Selection;

    int LayerType() const { return m_image.isNull() ? atVectorLayer : atImageLayer; }
    int GeometryType() const { return m_shapes ? m_shapes->GeometryType() : atEmpty; }
    // The area the layer covers; empty for a layer without features.
    QRectF Extent() const;

    ShapeLayer* Shapes() const { return m_shapes; }
    const QImage& Image() const { return m_image; }
    const WorldFile& World() const { return m_world; }

private:
    MapLayer();
    std::unique_ptr<ShapeLayer> m_own;
    ShapeLayer* m_shapes = nullptr;
    QImage m_image;
    WorldFile m_world;
};

}  // namespace mapkit
