/*
 * Draws tool button pictures with QPainter on a transparent pixmap. Icon sets up the pixmap and
 * painter, picks one drawing helper by key and wraps the result in a QIcon. The helpers set their
 * own pens and brushes, so none relies on what another left in the painter.
 */
#include "map/ui/MapToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// The helpers' coordinates are written for this size, with (12,12) as the middle. Another size
// would need them scaled, as nothing here does that.
constexpr int kMapToolIconSize = 24;

// A magnifying glass, with a plus or a minus in its lens.
void DrawMagnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(220, 235, 255));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    // The handle starts at (15,15), about 7.1 from the lens centre at (10,10) and so just outside
    // its radius of 6.5. Its thicker pen is replaced again before the sign is drawn.
    p.setPen(QPen(Qt::black, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus)
        p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

// Four arrows out of the middle: the map moves with the mouse.
void DrawPan(QPainter& p)
{
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(QPointF(12, 3), QPointF(12, 21));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    p.setBrush(Qt::black);
    // The four heads are one triangle mirrored or turned about (12,12), so a change to one has to
    // be made to all.
    p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(8.5, 5.5), QPointF(15.5, 5.5)}));
    p.drawPolygon(QPolygonF({QPointF(12, 23), QPointF(8.5, 18.5), QPointF(15.5, 18.5)}));
    p.drawPolygon(QPolygonF({QPointF(1, 12), QPointF(5.5, 8.5), QPointF(5.5, 15.5)}));
    p.drawPolygon(QPolygonF({QPointF(23, 12), QPointF(18.5, 8.5), QPointF(18.5, 15.5)}));
}

void DrawShape(QPainter& p, const QString& key)
{
    const QPen outline(QColor(0, 0, 160), 2);
    const QColor fill(170, 200, 255);
    p.setPen(outline);
    p.setBrush(fill);
    if (key == QLatin1String("Point")) {
        // The dot is filled in the outline colour, as the pale fill would hardly show at a radius
        // of 4.
        p.setBrush(QColor(0, 0, 160));
        p.drawEllipse(QPointF(12, 12), 4, 4);
    } else if (key == QLatin1String("Line")) {
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 19), QPointF(9, 8), QPointF(15, 15), QPointF(21, 4)}));
    } else if (key == QLatin1String("Rectangle")) {
        p.drawRect(QRectF(3.5, 6.5, 17, 11));
    } else if (key == QLatin1String("Polygon")) {
        p.drawPolygon(QPolygonF({QPointF(4, 18), QPointF(6, 6), QPointF(14, 4), QPointF(20, 11), QPointF(13, 20)}));
    } else if (key == QLatin1String("Circle")) {
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
    } else if (key == QLatin1String("Ellipse")) {
        p.drawEllipse(QPointF(12, 12), 10, 6);
    }
}

// The selection cleared: a dashed frame crossed out.
void DrawClear(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 160), 1.5, Qt::DashLine));
    p.drawRect(QRectF(3.5, 5.5, 17, 13));
    // The cross comes after the frame so that it lies on top of the dashes.
    p.setPen(QPen(QColor(190, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 6), QPointF(18, 18));
    p.drawLine(QPointF(18, 6), QPointF(6, 18));
}

// Two arrows round a circle: the map drawn again.
void DrawRedraw(QPainter& p)
{
    p.setPen(QPen(QColor(0, 110, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(4, 4, 16, 16);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arcs run from 30 to 170 and from 210 to 350 degrees, which leaves two gaps of 40.
    p.drawArc(ring, 30 * 16, 140 * 16);
    p.drawArc(ring, 210 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 0));
    // This head sits on the 30 degree end of the first arc; the next one is the same triangle
    // turned half round, on the 210 degree end of the second.
    p.drawPolygon(QPolygonF({QPointF(19.5, 4), QPointF(20.5, 11), QPointF(14, 8.5)}));
    p.drawPolygon(QPolygonF({QPointF(4.5, 20), QPointF(3.5, 13), QPointF(10, 15.5)}));
}

// The view brought to the chosen zoom: a frame with arrows pointing into its corners.
void DrawZoomTo(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(220, 235, 255));
    p.drawRect(QRectF(5.5, 5.5, 13, 13));
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1.5, 1.5), QPointF(8, 8));
    p.drawLine(QPointF(22.5, 22.5), QPointF(16, 16));
}

}  // namespace

namespace MapToolIcons {

QIcon Icon(const QString& key)
{
    QPixmap picture(kMapToolIconSize, kMapToolIconSize);
    // A new pixmap's content is undefined until it is filled, and the unpainted area has to be
    // transparent.
    picture.fill(Qt::transparent);
    // Declared after the pixmap so that it is destroyed before it, also on the early return for an
    // unknown key.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("ZoomIn") || key == QLatin1String("ZoomOut"))
        DrawMagnifier(p, key == QLatin1String("ZoomIn"));
    else if (key == QLatin1String("Pan"))
        DrawPan(p);
    else if (key == QLatin1String("ClearSelect"))
        DrawClear(p);
    else if (key == QLatin1String("Refresh"))
        DrawRedraw(p);
    else if (key == QLatin1String("Zoom"))
        DrawZoomTo(p);
    else if (QStringList{"Point", "Line", "Rectangle", "Polygon", "Circle", "Ellipse"}.contains(key))
        DrawShape(p, key);
    else
        return QIcon();
    // Painting has to be finished before the icon takes the pixmap.
    p.end();
    return QIcon(picture);
}

}  // namespace MapToolIcons
