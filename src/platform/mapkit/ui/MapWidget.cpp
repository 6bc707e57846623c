/*
 * Shows the map in a widget and turns mouse and keys into view changes or drawn shapes. Redraw
 * renders the layers into cached images, one for the map and one for its labels, with an overlay
 * for added features between them; paintEvent stacks the three and adds the shape in progress and
 * the focus frame. View changes go through SetCurrentExtent, which redraws, sets the scroll bars
 * and sends the signals. Adding, removing or moving a layer changes just the list, so the picture
 * stays as it was until the next Redraw.
 */
#include "platform/mapkit/ui/MapWidget.h"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace mapkit {

namespace {

constexpr int kWidgetQuarterPoints = 25;
// Below this many pixels a drag counts as a click.
constexpr double kWidgetDragPixels = 4;
// The scroll bars reach over the world at least.
const QRectF kWidgetWorld(-180, -90, 360, 180);
// Scroll bar values stay well inside an int however near the view is.
constexpr double kWidgetMaxScrollUnits = 1e9;

}  // namespace

MapWidget::MapWidget(QWidget* parent) : QWidget(parent)
{
    // Moves must arrive without a button held, because the line and polygon tools stretch their
    // last segment to the mouse between clicks.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent has to cover the whole drawing area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 64);
}

int MapWidget::LayerIndex(const QString& description) const
{
    for (int i = 0; i < m_layers.size(); ++i)
        if (m_layers[i]->Description == description)
            return i;
    return -1;
}

// A position outside the list, such as -1, appends the layer, which puts it on top. Null is
// refused here; LayerIndex and FullExtent use the entries without a check.
void MapWidget::AddLayer(const MapLayerPtr& layer, int position)
{
    if (!layer)
        return;
    if (position < 0 || position > m_layers.size())
        m_layers.append(layer);
    else
        m_layers.insert(position, layer);
}

void MapWidget::RemoveLayer(int index)
{
    if (index >= 0 && index < m_layers.size())
        m_layers.removeAt(index);
}

void MapWidget::MoveLayer(int from, int to)
{
    if (from < 0 || from >= m_layers.size() || to < 0 || to >= m_layers.size())
        return;
    m_layers.move(from, to);
}

// An extent that is empty or not finite is ignored without a signal, and the test is written as a
// negation so that NaN fails it too. FinalDraw, sent by Redraw, comes before ExtentChanged.
void MapWidget::SetCurrentExtent(const QRectF& extent)
{
    const QRectF e = extent.normalized();
    if (!(e.width() > 0 && e.height() > 0) || !std::isfinite(e.width()) || !std::isfinite(e.height()))
        return;
    m_extent = e;
    Redraw();
    emit ExtentChanged();
}

QRectF MapWidget::FullExtent() const
{
    // Run for the visible layers first, then for all layers when the visible ones cover nothing.
    // Shape layers without features are passed over, as their empty box would pull the extent to
    // the origin.
    const auto cover = [this](bool shownOnly) {
        BoxUnion all;
        for (const MapLayerPtr& layer : m_layers) {
            const bool covers = layer->LayerType() == atImageLayer || (layer->Shapes() && layer->Shapes()->FeatureCount() > 0);
            if (covers && (layer->Visible || !shownOnly))
                all.Add(layer->Extent());
        }
        return all;
    };
    BoxUnion all = cover(true);
    if (all.IsEmpty())
        all = cover(false);
    if (all.IsEmpty())
        return kWidgetWorld;
    // A single point is shown with a degree around it.
    QRectF e = all.Box();
    // Width and height are widened apart: a point at (10, 50) gives 9.5 to 10.5 by 49.5 to 50.5,
    // while a vertical line gains width alone.
    if (e.width() <= 0)
        e.adjust(-0.5, 0, 0.5, 0);
    if (e.height() <= 0)
        e.adjust(0, -0.5, 0, 0.5);
    return e;
}

QSize MapWidget::ViewSize() const
{
    if (!m_scrollBars)
        return size();
    return QSize(std::max(1, width() - m_vbar->sizeHint().width()), std::max(1, height() - m_hbar->sizeHint().height()));
}

void MapWidget::SetScrollBars(bool on)
{
    if (on == m_scrollBars)
        return;
    m_scrollBars = on;
    // The bars are made on first use and hidden afterwards, not deleted. ViewSize reads them
    // whenever m_scrollBars is set, so they must exist before PlaceScrollBars runs.
    if (on && !m_hbar) {
        m_hbar = new QScrollBar(Qt::Horizontal, this);
        m_hbar->setObjectName(QStringLiteral("HorizontalScrollBar"));
        m_vbar = new QScrollBar(Qt::Vertical, this);
        m_vbar->setObjectName(QStringLiteral("VerticalScrollBar"));
        m_corner = new QWidget(this);
        m_corner->setAutoFillBackground(true);
        for (QScrollBar* bar : {m_hbar, m_vbar}) {
            bar->setCursor(Qt::ArrowCursor);
            // The keys move the view from the map itself: the bars take no Tab stop of their own.
            bar->setFocusPolicy(Qt::NoFocus);
            connect(bar, &QScrollBar::valueChanged, this, [this, bar] { Scrolled(bar == m_hbar); });
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(m_hbar), static_cast<QWidget*>(m_vbar), m_corner})
        if (w)
            w->setVisible(on);
    PlaceScrollBars();
    // The drawing area has a new size; a null base makes the next paintEvent draw the layers
    // again.
    m_base = QImage();
    update();
}

void MapWidget::PlaceScrollBars()
{
    if (!m_scrollBars)
        return;
    const QSize view = ViewSize();
    m_hbar->setGeometry(0, view.height(), view.width(), height() - view.height());
    m_vbar->setGeometry(view.width(), 0, width() - view.width(), view.height());
    m_corner->setGeometry(view.width(), view.height(), width() - view.width(), height() - view.height());
}

void MapWidget::UpdateScrollBars()
{
    if (!m_scrollBars)
        return;
    const MapTransform t = Transform();
    const QRectF shown = t.Extent();
    // The range grows with a view that reaches beyond the world, so the bar values stay within it.
    m_scrollWorld = kWidgetWorld.united(shown);
    // One bar unit is one pixel until the cap applies. At 10 pixels per degree with 36 degrees
    // shown inside the world, the horizontal range is (360 - 36) * 10 = 3240, and a left edge at 0
    // gives the value 1800.
    m_scrollUnits = std::min(t.PixelsPerDegree(), kWidgetMaxScrollUnits / std::max(m_scrollWorld.width(), m_scrollWorld.height()));
    const auto units = [this](double degrees) { return int(std::lround(degrees * m_scrollUnits)); };
    // Setting range and value emits valueChanged; without this flag Scrolled would set the extent
    // and come back here through Redraw.
    m_settingBars = true;
    m_hbar->setRange(0, units(m_scrollWorld.width() - shown.width()));
    m_hbar->setPageStep(std::max(1, units(shown.width())));
    m_hbar->setSingleStep(std::max(1, units(shown.width() / 10)));
    m_hbar->setValue(units(shown.left() - m_scrollWorld.left()));
    // North at the top: the bar counts down from the world's northern edge.
    m_vbar->setRange(0, units(m_scrollWorld.height() - shown.height()));
    m_vbar->setPageStep(std::max(1, units(shown.height())));
    m_vbar->setSingleStep(std::max(1, units(shown.height() / 10)));
    m_vbar->setValue(units(m_scrollWorld.bottom() - shown.bottom()));
    m_settingBars = false;
}

// The reverse of UpdateScrollBars: at 10 units per degree the value 1800 puts the left edge at
// -180 + 180 = 0. The shift is measured from the area shown but applied to m_extent, whose size
// stays as it was set.
void MapWidget::Scrolled(bool across)
{
    if (m_settingBars || !m_scrollBars)
        return;
    // Only along the bar moved: the other bar's value is rounded and would nudge the view.
    const QRectF shown = CurrentExtent();
    if (across)
        SetCurrentExtent(m_extent.translated(m_scrollWorld.left() + m_hbar->value() / m_scrollUnits - shown.left(), 0));
    else
        SetCurrentExtent(m_extent.translated(0, m_scrollWorld.bottom() - m_vbar->value() / m_scrollUnits - shown.bottom()));
}

void MapWidget::SetToolMode(int mode)
{
    // An unknown mode turns the tool off. A shape begun with the former tool is dropped without a
    // signal.
    m_tool = (mode >= atNotActive && mode <= atInputEllipse) ? mode : atNotActive;
    m_clicks.clear();
    m_dragging = false;
    m_skipRelease = false;
    setCursor(m_tool == atPan ? Qt::OpenHandCursor : m_tool == atNotActive ? Qt::ArrowCursor : Qt::CrossCursor);
    update();
}

void MapWidget::RenderBase()
{
    // Kept with the image so that DrawFeature places its shapes by the same view as the layers
    // beneath them.
    m_baseView = Transform();
    // A size of zero would give a null image, which the callers take as not yet drawn.
    const QSize s = ViewSize().expandedTo(QSize(1, 1));
    m_base = QImage(s, QImage::Format_ARGB32_Premultiplied);
    m_base.fill(Qt::white);
    m_labels = QImage(s, QImage::Format_ARGB32_Premultiplied);
    m_labels.fill(Qt::transparent);
    QPainter p(&m_base);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainter labels(&m_labels);
    labels.setRenderHint(QPainter::Antialiasing, true);
    DrawLayers(p, m_baseView, m_layers, &labels);
}

void MapWidget::Redraw()
{
    RenderBase();
    m_overlay = QImage(m_base.size(), QImage::Format_ARGB32_Premultiplied);
    m_overlay.fill(Qt::transparent);
    UpdateScrollBars();
    // Sent after the overlay is cleared, so features that a directly connected receiver adds with
    // DrawFeature stay on the new picture. Those added before a Redraw are gone.
    emit FinalDraw();
    update();
}

void MapWidget::DrawFeature(const Geometry& geometry, const Symbol& symbol)
{
    if (m_overlay.isNull())
        Redraw();
    QPainter p(&m_overlay);
    p.setRenderHint(QPainter::Antialiasing, true);
    DrawGeometry(p, m_baseView, geometry, symbol);
}

QImage MapWidget::Picture() const
{
    if (m_base.isNull())
        const_cast<MapWidget*>(this)->Redraw();
    // Stacked as on the screen, labels last, so that features drawn with DrawFeature don't hide
    // them.
    QImage out = m_base.convertToFormat(QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(0, 0, m_overlay);
    p.drawImage(0, 0, m_labels);
    return out;
}

bool MapWidget::Export(const QString& path, QString& error) const
{
    if (!Picture().save(path, "BMP")) {
        error = QStringLiteral("The map could not be written to %1.").arg(path);
        return false;
    }
    return true;
}

void MapWidget::paintEvent(QPaintEvent*)
{
    if (m_base.isNull() || m_base.size() != ViewSize().expandedTo(QSize(1, 1)))
        Redraw();
    QPainter p(this);
    QPointF shift;
    if (m_tool == atPan && m_dragging) {
        // Panning shows the cached drawing moved; the layers are drawn again when it ends.
        shift = m_mouseAt - m_pressAt;
        // The moved images leave a strip uncovered, which would keep old pixels.
        p.fillRect(QRect(QPoint(0, 0), ViewSize()), Qt::white);
    }
    p.drawImage(shift, m_base);
    p.drawImage(shift, m_overlay);
    p.drawImage(shift, m_labels);
    // The shape being drawn.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    if ((m_tool == atInputLine || m_tool == atInputPolygon) && !m_clicks.isEmpty()) {
        QPolygonF line;
        // Clicks are held in world coordinates, so the points stay in place when the keys move the
        // view while a shape is being drawn.
        for (const QPointF& w : m_clicks)
            line << WorldToScreen(w);
        line << m_mouseAt;
        p.drawPolyline(line);
    } else if (m_dragging && m_tool != atPan) {
        if (const GeometryPtr shape = DraggedShape())
            DrawGeometry(p, Transform(), *shape, [] {
                Symbol s;
                s.PenColor = 0x0000FF;
                s.PenStyle = atDash;
                s.FillStyle = atHollowFill;
                return s;
            }());
    }
    // The keys go to the map: a frame in the selection colour says so. It is the widget's own and
    // never part of the picture exported or printed.
    if (hasFocus())
        DrawFocusFrame(p, QRect(QPoint(0, 0), ViewSize()), palette());
}

void MapWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void MapWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void MapWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceScrollBars();
    m_base = QImage();
}

// Builds the shape between press and mouse, for the preview as well as the result. A circle has
// its centre at the press: from (10, 50) to (13, 54) the radius is 5. An ellipse fills the box
// between the two points: from (0, 0) to (10, 4) its centre is (5, 2) with half axes 5 and 2.
// Other tools give null and show no preview.
GeometryPtr MapWidget::DraggedShape() const
{
    const QPointF a = ScreenToWorld(m_pressAt), b = ScreenToWorld(m_mouseAt);
    auto g = Geometry::New();
    switch (m_tool) {
    case atZoomIn:
    case atInputRectangle:
        g->SetType(atRectangle);
        g->MakeRectangle(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y()));
        return g;
    case atInputCircle: {
        const double r = std::hypot(b.x() - a.x(), b.y() - a.y());
        g->MakeEllipse(a.x(), a.y(), r, r, 360, kWidgetQuarterPoints);
        return g;
    }
    case atInputEllipse:
        g->MakeEllipse((a.x() + b.x()) / 2, (a.y() + b.y()) / 2, std::abs(b.x() - a.x()) / 2, std::abs(b.y() - a.y()) / 2,
                       360, kWidgetQuarterPoints);
        return g;
    default:
        return nullptr;
    }
}

void MapWidget::FinishShape(const GeometryPtr& shape)
{
    // The state is cleared before the signal, so a receiver that switches the tool or starts
    // something new finds no shape in progress.
    m_clicks.clear();
    m_dragging = false;
    update();
    emit ToolInput(shape);
}

void MapWidget::mousePressEvent(QMouseEvent* event)
{
    m_pressAt = m_mouseAt = event->position();
    m_skipRelease = false;   // a double click's closing release comes before any new press
    emit MouseDown(event->button(), event->modifiers(), event->position());
    if (event->button() != Qt::LeftButton)
        return;
    if (m_tool == atPan)
        setCursor(Qt::ClosedHandCursor);
    // Lines and polygons grow by clicks and don't drag. The tool is read after MouseDown was sent,
    // so one switched by a direct receiver applies to this press.
    m_dragging = m_tool != atNotActive && m_tool != atInputLine && m_tool != atInputPolygon;
}

void MapWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_mouseAt = event->position();
    emit MouseMove(event->buttons(), event->modifiers(), event->position());
    if (m_dragging || !m_clicks.isEmpty())
        update();
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_mouseAt = event->position();
    if (event->button() != Qt::LeftButton)
        return;
    if (m_skipRelease) {
        m_skipRelease = false;
        return;
    }
    // A move of 2 by 3 pixels (3.6) is a click, one of 3 by 3 (4.2) a drag.
    const bool click = std::hypot(m_mouseAt.x() - m_pressAt.x(), m_mouseAt.y() - m_pressAt.y()) < kWidgetDragPixels;
    const QPointF at = ScreenToWorld(m_mouseAt);
    // Escape clears m_dragging during a drag, so the release of a cancelled pan or input shape
    // finds false here and just repaints.
    const bool wasDragging = m_dragging;
    m_dragging = false;
    switch (m_tool) {
    case atPan:
        setCursor(Qt::OpenHandCursor);
        if (wasDragging && !click) {
            // The place grabbed should end up under the mouse: dragging 100 pixels to the right at
            // 10 pixels per degree moves the extent 10 degrees west.
            const QPointF d = ScreenToWorld(m_pressAt) - at;
            SetCurrentExtent(m_extent.translated(d));
        } else {
            update();
        }
        return;
    case atZoomIn:
    case atZoomOut: {
        const QRectF shown = CurrentExtent();
        if (m_tool == atZoomIn && !click && wasDragging) {
            SetCurrentExtent(QRectF(ScreenToWorld(m_pressAt), at).normalized());
            return;
        }
        // A click zooms around its place: 40 degrees become 20 with the zoom in tool, 80 with zoom
        // out, which treats a drag the same way.
        const double f = m_tool == atZoomIn ? 0.5 : 2.0;
        SetCurrentExtent(QRectF(at.x() - shown.width() * f / 2, at.y() - shown.height() * f / 2, shown.width() * f,
                                shown.height() * f));
        return;
    }
    case atInputPoint: {
        auto g = Geometry::New(atPoint);
        g->AddPoint(at.x(), at.y());
        FinishShape(g);
        return;
    }
    case atInputRectangle:
    case atInputCircle:
    case atInputEllipse:
        if (wasDragging && !click)
            FinishShape(DraggedShape());
        else
            update();
        return;
    case atInputLine:
    case atInputPolygon:
        m_clicks.append(at);
        update();
        return;
    default:
        return;
    }
}

void MapWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || (m_tool != atInputLine && m_tool != atInputPolygon))
        return;
    // The double click ends the shape at its place: taken as a point unless its first click
    // already was; its closing release adds none.
    m_skipRelease = true;
    QList<QPointF> points = m_clicks;
    const QPointF at = ScreenToWorld(event->position());
    // Compared in pixels at the present view, so the last click counts as the same place within 4
    // pixels at any zoom.
    if (points.isEmpty() || QLineF(WorldToScreen(points.last()), event->position()).length() >= kWidgetDragPixels)
        points.append(at);
    const bool polygon = m_tool == atInputPolygon;
    // Too few points leave m_clicks as it is, and the drawing goes on.
    if (points.size() < (polygon ? 3 : 2))
        return;
    auto g = Geometry::New(polygon ? atPolygon : atLine);
    for (const QPointF& w : points)
        g->AddPoint(w.x(), w.y());
    // The first point is repeated to close the ring: a triangle gets 4 points.
    if (polygon)
        g->AddPoint(points[0].x(), points[0].y());
    FinishShape(g);
}

void MapWidget::ZoomAroundMiddle(double factor)
{
    // The area as it was set keeps its fit to the drawing area.
    const QSizeF size = m_extent.size() * factor;
    SetCurrentExtent(QRectF(m_extent.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

void MapWidget::keyPressEvent(QKeyEvent* event)
{
    // With nothing in progress Escape goes on to QWidget, which passes it to the parent, so a
    // dialog can still close on it.
    if (event->key() == Qt::Key_Escape && (m_dragging || !m_clicks.isEmpty())) {
        m_clicks.clear();
        m_dragging = false;
        update();
        return;
    }
    // The map's keys, with or without Shift (a "+" is a shifted key on many keyboards) and on the
    // number pad; with Ctrl or Alt they are another control's.
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        const QRectF shown = CurrentExtent();
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomAroundMiddle(0.5);
            return;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            ZoomAroundMiddle(2.0);
            return;
        case Qt::Key_Left: SetCurrentExtent(m_extent.translated(-shown.width() / 4, 0)); return;
        case Qt::Key_Right: SetCurrentExtent(m_extent.translated(shown.width() / 4, 0)); return;
        // World y grows northward, so up adds a quarter of the height shown.
        case Qt::Key_Up: SetCurrentExtent(m_extent.translated(0, shown.height() / 4)); return;
        case Qt::Key_Down: SetCurrentExtent(m_extent.translated(0, -shown.height() / 4)); return;
        case Qt::Key_Home: SetCurrentExtent(FullExtent()); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace mapkit
