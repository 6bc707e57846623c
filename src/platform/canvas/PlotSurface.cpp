#include "platform/canvas/PlotSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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
    m_ops.append(op);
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
    m_ops.append(op);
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
    m_ops.append(op);
    update();
}

double PlotSurface::TextWidth(const print::FontSpec& font, const QString& text) { return print::TextWidth(font, text); }

double PlotSurface::TextHeight(const print::FontSpec& font, const QString&) { return print::LineHeight(font); }

void PlotSurface::Replay(QPainter& painter) const
{
    // Cosmetic pens keep lines one pixel wide whatever the scale.
    for (const Op& op : m_ops) {
        QPen pen(op.color);
        pen.setCosmetic(true);
        switch (op.kind) {
        case Op::Line:
            pen.setStyle(op.dashed ? Qt::DashLine : Qt::SolidLine);
            painter.setPen(pen);
            painter.drawLine(QLineF(op.x1, op.y1, op.x2, op.y2));
            break;
        case Op::Circle:
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(op.x1, op.y1), op.x2, op.x2);
            break;
        case Op::Text: {
            painter.setPen(pen);
            const QFont f = print::MeasureFont(op.font);
            painter.setFont(f);
            const double ascent = print::Ascent(op.font);
            painter.save();
            painter.translate(op.x1, op.y1);
            if (op.angle != 0)
                painter.rotate(-op.angle);
            painter.drawText(QPointF(0, ascent), op.text);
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
    const double s = 1.0 / TwipsPerPixel();
    painter.scale(s, s);
    Replay(painter);
}

QImage PlotSurface::Image(double widthTwips, double heightTwips) const
{
    const QSize size(qMax(1, ToPixels(widthTwips)), qMax(1, ToPixels(heightTwips)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(m_back);
    QPainter painter(&image);
    const double s = 1.0 / TwipsPerPixel();
    painter.scale(s, s);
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
