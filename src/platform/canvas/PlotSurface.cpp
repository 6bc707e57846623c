#include "platform/canvas/PlotSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QHash>

#include "platform/canvas/Canvas.h"

PlotSurface::PlotSurface(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double PlotSurface::TwipsPerPixel() { return Canvas::TwipsPerPixel(); }
int PlotSurface::ToPixels(double twips) { return qRound(twips / TwipsPerPixel()); }
double PlotSurface::ToTwips(int pixels) { return pixels * TwipsPerPixel(); }

void PlotSurface::Place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(ToPixels(left), ToPixels(top), qMax(0, ToPixels(width)), qMax(0, ToPixels(height)));
}

QRectF PlotSurface::GeometryTwips(const QWidget* w)
{
    const QRect g = w->geometry();
    return QRectF(ToTwips(g.x()), ToTwips(g.y()), ToTwips(g.width()), ToTwips(g.height()));
}

void PlotSurface::Clear()
{
    m_ops.clear();
    // A plot of many points draws thousands of items; the room stays for the next drawing.
    m_ops.reserve(4096);
    update();
}

void PlotSurface::SetBackColor(const QColor& c)
{
    m_back = c;
    update();
}

void PlotSurface::Line(double x1, double y1, double x2, double y2, const QColor& color, bool dashed)
{
    Op op;
    op.kind = Op::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    op.dashed = dashed;
    m_ops.push_back(std::move(op));
    update();
}

void PlotSurface::Circle(double cx, double cy, double radius, const QColor& color)
{
    Op op;
    op.kind = Op::Circle;
    op.x1 = cx;
    op.y1 = cy;
    op.x2 = radius;
    op.color = color;
    m_ops.push_back(std::move(op));
    update();
}

void PlotSurface::Text(double x, double y, const QString& text, const QColor& color, const print::FontSpec& font)
{
    RotatedText(x, y, text, 0, color, font);
}

void PlotSurface::RotatedText(double x, double y, const QString& text, double angle, const QColor& color,
                              const print::FontSpec& font)
{
    Op op;
    op.kind = Op::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = text;
    op.angle = angle;
    op.color = color;
    op.font = font;
    m_ops.push_back(std::move(op));
    update();
}

double PlotSurface::TextWidth(const print::FontSpec& font, const QString& text) { return print::TextWidth(font, text); }

double PlotSurface::TextHeight(const print::FontSpec& font, const QString&) { return print::LineHeight(font); }

namespace {
// A circle drawn once per colour and size and then copied: plots mark thousands of points.
const QImage& CircleSprite(const QColor& color, int radius)
{
    static QHash<quint64, QImage> sprites;
    const quint64 key = (quint64(color.rgba()) << 16) | quint64(radius & 0xFFFF);
    auto it = sprites.constFind(key);
    if (it == sprites.constEnd()) {
        QImage image(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setPen(color);
        p.drawEllipse(QRect(0, 0, 2 * radius, 2 * radius));
        it = sprites.insert(key, image);
    }
    return *it;
}
}  // namespace

void PlotSurface::Replay(QPainter& painter) const
{
    // The painter works in pixels; the items are in twips.
    const double s = 1.0 / TwipsPerPixel();
    QPen pen;
    pen.setCosmetic(true);
    for (const Op& op : m_ops) {
        if (pen.color() != op.color || pen.style() != (op.dashed ? Qt::DashLine : Qt::SolidLine)) {
            pen.setColor(op.color);
            pen.setStyle(op.dashed ? Qt::DashLine : Qt::SolidLine);
        }
        switch (op.kind) {
        case Op::Line:
            painter.setPen(pen);
            painter.drawLine(QLineF(op.x1 * s, op.y1 * s, op.x2 * s, op.y2 * s));
            break;
        case Op::Circle: {
            const int r = qMax(1, qRound(op.x2 * s));
            painter.drawImage(QPointF(qRound(op.x1 * s) - r, qRound(op.y1 * s) - r), CircleSprite(op.color, r));
            break;
        }
        case Op::Text: {
            painter.setPen(pen);
            painter.setFont(print::MeasureFont(op.font));
            painter.save();
            painter.scale(s, s);
            painter.translate(op.x1, op.y1);
            if (op.angle != 0)
                painter.rotate(-op.angle);
            painter.drawText(QPointF(0, print::Ascent(op.font)), op.text);
            painter.restore();
            break;
        }
        }
    }
}

void PlotSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    Replay(painter);
}

QImage PlotSurface::Image(double widthTwips, double heightTwips) const
{
    const QSize size(qMax(1, ToPixels(widthTwips)), qMax(1, ToPixels(heightTwips)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(m_back);
    QPainter painter(&image);
    Replay(painter);
    return image;
}

QImage PlotSurface::ScreenImage() { return grab().toImage(); }

void PlotSurface::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), event->modifiers(),
                      QPointF(ToTwips(1) * event->position().x(), ToTwips(1) * event->position().y()));
}

void PlotSurface::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMoved(event->buttons(), QPointF(ToTwips(1) * event->position().x(), ToTwips(1) * event->position().y()));
}

void PlotSurface::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseReleased(event->button(), QPointF(ToTwips(1) * event->position().x(), ToTwips(1) * event->position().y()));
}

void PlotSurface::keyPressEvent(QKeyEvent* event)
{
    emit KeyPressed(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

void PlotSurface::focusOutEvent(QFocusEvent* event)
{
    emit FocusLost();
    QWidget::focusOutEvent(event);
}
