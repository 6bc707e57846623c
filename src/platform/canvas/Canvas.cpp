/*
 * Shows a QGraphicsScene whose units are twips through a view scaled down to screen pixels, so
 * callers place items in twips throughout. Pictures and texts are scaled up by the same factor,
 * which lets them appear at their natural pixel size. Mouse, key and drop events are turned into
 * signals carrying twips and, for the mouse, the item hit, and the base view's own handling of
 * them is not run. An item is reported by the mouse signals only if its owner has set data(0) on
 * it.
 */
#include "platform/canvas/Canvas.h"

#include <QDragEnterEvent>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

Canvas::Canvas(int widthTwips, int heightTwips, QWidget* parent)
    : QGraphicsView(parent), m_width(widthTwips), m_height(heightTwips)
{
    auto* scene = new QGraphicsScene(0, 0, widthTwips, heightTwips, this);
    setScene(scene);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A drawing opens at its top left corner and keeps it while the view is scaled or resized;
    // the default anchors would centre it instead.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // At 96 dpi a pixel is 15 twips and the scale is 1/15, so a scene 15000 twips wide covers 1000
    // pixels.
    const double s = 1.0 / TwipsPerPixel();
    setTransform(QTransform::fromScale(s, s));
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and MouseMoved could not
    // report the item under a free pointer.
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing, false);
    // Only the moved items are redrawn, which keeps drags of big diagrams quick.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
}

double Canvas::TwipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, 96 dpi is assumed, which gives 1440 / 96 = 15, the same as the fallback for
    // a dpi of zero.
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

void Canvas::ScrollBy(int dxTwips, int dyTwips)
{
    const double tpp = TwipsPerPixel();
    // The scroll bars count pixels. A step of 500 twips at 96 dpi is 33.3 and moves 33 pixels;
    // QScrollBar holds the value within its range, so scrolling stops at the edge.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + qRound(dxTwips / tpp));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + qRound(dyTwips / tpp));
}

QPointF Canvas::ScrollTwips() const { return mapToScene(QPoint(0, 0)); }

QSizeF Canvas::VisibleTwips() const
{
    const double tpp = TwipsPerPixel();
    return QSizeF(viewport()->width() * tpp, viewport()->height() * tpp);
}

QImage Canvas::Image()
{
    QImage image(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(backgroundBrush().color().isValid() ? backgroundBrush().color() : palette().color(QPalette::Button));
    QPainter painter(&image);
    render(&painter, QRectF(image.rect()), viewport()->rect());
    return image;
}

QGraphicsPixmapItem* Canvas::AddPicture(const QPixmap& picture, double z)
{
    auto* item = scene()->addPixmap(picture);
    // Cancels the scale of the view: at 96 dpi a picture of 32 pixels takes 480 twips and is shown
    // in 32 pixels again. PictureSize reckons with the same factor, so the two must change
    // together.
    item->setScale(TwipsPerPixel());
    item->setZValue(z);
    return item;
}

QGraphicsSimpleTextItem* Canvas::AddText(const QString& text, double z)
{
    auto* item = scene()->addSimpleText(text, font());
    item->setScale(TwipsPerPixel());
    // Text is drawn once and then copied, so repainting a crowded diagram stays quick.
    item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    item->setZValue(z);
    return item;
}

QGraphicsRectItem* Canvas::AddBox(double z)
{
    // Starts as an empty rectangle without an outline and is invisible until the caller sets its
    // size and brush.
    auto* item = scene()->addRect(QRectF(), QPen(Qt::NoPen));
    item->setZValue(z);
    return item;
}

QGraphicsLineItem* Canvas::AddLine(double z)
{
    auto* item = scene()->addLine(QLineF());
    item->setZValue(z);
    SetLineStyle(item, false, 1, QColor(Qt::black));
    return item;
}

void Canvas::SetLine(QGraphicsLineItem* line, double x1, double y1, double x2, double y2)
{
    line->setLine(x1, y1, x2, y2);
}

void Canvas::SetLineStyle(QGraphicsLineItem* line, bool dashed, int width, const QColor& color)
{
    QPen pen(color);
    // A cosmetic pen keeps its width in pixels whatever the scale. Otherwise a width of 1 would
    // mean one twip, a fifteenth of a pixel at 96 dpi.
    pen.setCosmetic(true);
    pen.setWidth(width);
    pen.setStyle(dashed ? Qt::DashLine : Qt::SolidLine);
    line->setPen(pen);
}

QSizeF Canvas::PictureSize(const QGraphicsPixmapItem* picture)
{
    return QSizeF(picture->pixmap().width(), picture->pixmap().height()) * TwipsPerPixel();
}

QPointF Canvas::ToTwips(const QPoint& viewPoint) const { return mapToScene(viewPoint); }

QGraphicsItem* Canvas::ItemAt(const QPoint& viewPoint) const
{
    // Qt lists the items topmost first, so the first one with data(0) wins. Items without it are
    // passed over, and a press goes through them to what lies beneath.
    for (QGraphicsItem* item : items(viewPoint))
        if (item->data(0).isValid())
            return item;
    return nullptr;
}

void Canvas::dragEnterEvent(QDragEnterEvent* event)
{
    // While no MIME type is set, drops are refused altogether. dragMoveEvent repeats the test
    // because Qt asks again as the pointer moves.
    if (!m_dropMime.isEmpty() && event->mimeData()->hasFormat(m_dropMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Canvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dropMime.isEmpty() && event->mimeData()->hasFormat(m_dropMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void Canvas::dropEvent(QDropEvent* event)
{
    if (m_dropMime.isEmpty() || !event->mimeData()->hasFormat(m_dropMime)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const QPointF p = ToTwips(event->position().toPoint());
    emit Dropped(event->mimeData()->data(m_dropMime), p.x(), p.y());
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    // The press is not passed to the base class, so Qt's own selecting and moving of items does
    // not start.
    setFocus(Qt::MouseFocusReason);
    emit MousePressed(ItemAt(event->pos()), event->button(), event->modifiers(), ToTwips(event->pos()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held the item under the pointer is the one being dragged; looking it up
    // again on every step would only slow the drag.
    QGraphicsItem* item = event->buttons() == Qt::NoButton ? ItemAt(event->pos()) : nullptr;
    emit MouseMoved(item, event->buttons(), ToTwips(event->pos()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    // The item is looked up again here, since moves with a button held report none.
    emit MouseReleased(ItemAt(event->pos()), event->button(), ToTwips(event->pos()));
}

void Canvas::keyPressEvent(QKeyEvent* event) { emit KeyPressed(event->key(), event->modifiers()); }

void Canvas::wheelEvent(QWheelEvent* event)
{
    // Wheel steps scroll by the small change; there is no zoom.
    const int steps = event->angleDelta().y() / 120;
    // A delta of 240 makes 2 steps, and the minus sign moves the view 1000 twips up. With Shift
    // the same step goes to the left.
    if (event->modifiers() & Qt::ShiftModifier)
        ScrollBy(-steps * kSmallChange, 0);
    else
        ScrollBy(0, -steps * kSmallChange);
    event->accept();
}
