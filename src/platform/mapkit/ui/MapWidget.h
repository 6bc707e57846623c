#pragma once
// The map widget: its layers drawn in order into a cached image, an overlay drawn on top until
// the next redraw, the current extent (also beyond ±180/±90), and the tools. Panning moves the
// cached image and draws the layers again only when the mouse is let go.
//
// Tools (atToolMode): 0 none (mouse presses reported by MouseDown), 1 pan (drag), 2 zoom in
// (click: twice as near around the point; drag: to the rectangle), 3 zoom out (click), then the
// drawing tools, each reporting its shape once by ToolInput: 4 point (click), 5 rectangle (drag),
// 6 line and 7 polygon (clicks, a double click ends; Escape drops), 8 circle (press at the centre,
// let go at the radius), 9 ellipse (drag its box). Circles and ellipses are polygons of 25 points a
// quarter. The tool stays set; its user switches it off.
//
// Keys, with the focus on the map (which then shows a frame): + (or =) and - zoom in and out
// around the middle, the arrows move the view by a quarter of it, Home shows all the layers.
#include <QImage>
#include <QList>
#include <QWidget>

class QScrollBar;

#include "platform/mapkit/ui/MapLayer.h"
#include "platform/mapkit/ui/MapPainter.h"

namespace mapkit {

class MapWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MapWidget(QWidget* parent = nullptr);

    // Layers by index from 0; the first is drawn first (at the bottom). Changes show at Redraw.
    int LayerCount() const { return int(m_layers.size()); }
    MapLayerPtr Layer(int index) const { return m_layers.value(index); }
    // The first layer of that description (exact), or -1.
    int LayerIndex(const QString& description) const;
    void AddLayer(const MapLayerPtr& layer, int position = -1);   // -1: on top
    void RemoveLayer(int index);
    void RemoveAllLayers() { m_layers.clear(); }
    void MoveLayer(int from, int to);

    // The area shown: the one set, widened to the shape of the drawing area. Setting it draws
    // again.
    QRectF CurrentExtent() const { return Transform().Extent(); }
    void SetCurrentExtent(const QRectF& extent);
    // The area the layers shown cover (all layers when none is shown), the world when they cover
    // none.
    QRectF FullExtent() const;
    // The area as it was set, before any widening: it stays fitted to the drawing area whatever
    // size that takes later.
    QRectF RequestedExtent() const { return m_extent; }
    MapTransform Transform() const { return MapTransform(m_extent, ViewSize()); }
    // The drawing area: the widget less its scroll bars.
    QSize ViewSize() const;

    // Scroll bars along the right and the bottom edge move the view over the world (and over
    // whatever lies shown beyond it); the thumb shows where the view lies.
    void SetScrollBars(bool on);
    bool ScrollBars() const { return m_scrollBars; }
    QScrollBar* HorizontalScrollBar() const { return m_hbar; }
    QScrollBar* VerticalScrollBar() const { return m_vbar; }
    QPointF ScreenToWorld(const QPointF& pixel) const { return Transform().ScreenToWorld(pixel); }
    QPointF WorldToScreen(const QPointF& world) const { return Transform().WorldToScreen(world); }

    int ToolMode() const { return m_tool; }
    void SetToolMode(int mode);

    // Draws the layers into the cached image, clears the overlay and raises FinalDraw, whose
    // handlers may add to the overlay with DrawFeature.
    void Redraw();
    // Shows the cached image and the overlay again (after DrawFeature).
    void Refresh() { update(); }
    // Draws a geometry onto the overlay, where it stays until the next Redraw.
    void DrawFeature(const Geometry& geometry, const Symbol& symbol);
    // The map as shown: layers and overlay.
    QImage Picture() const;
    // Writes the map as shown into a BMP file; false with the reason.
    bool Export(const QString& path, QString& error) const;

signals:
    // Pixel positions in the widget.
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPointF& pixel);
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, const QPointF& pixel);
    // The shape a drawing tool made, in degrees.
    void ToolInput(const mapkit::GeometryPtr& shape);
    void FinalDraw();
    void ExtentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void RenderBase();
    // Zooms by the factor (below 1 nearer) around the middle of the view.
    void ZoomAroundMiddle(double factor);
    void PlaceScrollBars();
    void UpdateScrollBars();
    void Scrolled(bool across);
    void FinishShape(const GeometryPtr& shape);
    GeometryPtr DraggedShape() const;

    QList<MapLayerPtr> m_layers;
    QRectF m_extent{-180, -90, 360, 180};
    int m_tool = atNotActive;
    QImage m_base;      // the layers, drawn at the last Redraw
    QImage m_overlay;   // DrawFeature's drawings since then
    QImage m_labels;    // the layers' labels, laid over both: no drawing hides them
    MapTransform m_baseView;
    bool m_dragging = false;
    bool m_skipRelease = false;   // the release that ends a double click
    QPointF m_pressAt, m_mouseAt;
    QList<QPointF> m_clicks;   // the line or polygon being drawn, in degrees
    bool m_scrollBars = false;
    QScrollBar* m_hbar = nullptr;
    QScrollBar* m_vbar = nullptr;
    QWidget* m_corner = nullptr;
    // What the bars' values stand for: the area they scroll over and their units per degree.
    QRectF m_scrollWorld;
    double m_scrollUnits = 1;
    bool m_settingBars = false;
};

}  // namespace mapkit
