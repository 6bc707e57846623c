#pragma once
// Drawing the map with QPainter: the view that turns degrees into pixels, symbols turned into pens,
// brushes and markers, and the layers drawn in order with their selections and labels.
#include <QColor>
#include <QList>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "platform/mapkit/Geometry.h"
#include "platform/mapkit/Symbol.h"
#include "platform/mapkit/ui/MapLayer.h"

namespace mapkit {

// The asked extent widened to the shape of the pixel area (one scale both ways) and centred. The
// extent may reach beyond ±180 and ±90 degrees.
class MapTransform
{
public:
    MapTransform() = default;
    MapTransform(const QRectF& extent, const QSize& size);

    QRectF Extent() const { return m_extent; }   // the whole area shown
    QSize Size() const { return m_size; }
    double PixelsPerDegree() const { return m_scale; }
    QPointF WorldToScreen(const QPointF& world) const
    {
        return {(world.x() - m_extent.left()) * m_scale, (m_extent.bottom() - world.y()) * m_scale};
    }
    QPointF ScreenToWorld(const QPointF& pixel) const
    {
        return {m_extent.left() + pixel.x() / m_scale, m_extent.bottom() - pixel.y() / m_scale};
    }

private:
    QRectF m_extent;
    QSize m_size;
    double m_scale = 1;
};

// A 0x00BBGGRR colour with an opacity from 0 to 1.
QColor MapColor(quint32 bgr, double opacity = 1);
// The painter's pen and brush for a line or an area drawn with the symbol.
QPen MapPen(const Symbol& symbol);
QBrush MapBrush(const Symbol& symbol);

// The frame that marks the map's controls holding the focus (the map, its tool buttons, its symbol
// pictures): two pixels in the selection colour just inside the rectangle.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette);

// One geometry with a symbol: points as markers, lines with the pen, polygons and rectangles
// filled and outlined.
void DrawGeometry(QPainter& painter, const MapTransform& view, const Geometry& geometry, const Symbol& symbol);

// The visible layers in order (the first at the bottom), each with its opacity; selected features
// with the layer's selection symbol; then the labels of all layers, none overlapping another, each
// clear of its point's marker, and one text once at one place (features that lie on each other).
// The labels go to labelPainter when given, so that they can be laid over later drawings.
void DrawLayers(QPainter& painter, const MapTransform& view, const QList<MapLayerPtr>& layers,
                QPainter* labelPainter = nullptr);

}  // namespace mapkit
