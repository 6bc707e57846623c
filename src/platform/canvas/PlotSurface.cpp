/*
 * Records lines, circles and texts in twips and replays them in the order they were added, either
 * onto the widget or into an image. The drawing calls just append to m_ops and ask for a repaint;
 * Replay turns the list into pixels for both paintEvent and Image, so screen and picture come from
 * the same list. To save time it gathers solid lines of one colour into one call and copies
 * circles from a cache shared by all surfaces. Mouse positions are reported back in twips.
 */
#include "platform/canvas/PlotSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QHash>
#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/canvas/Canvas.h"

PlotSurface::PlotSurface(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Tells Qt not to erase the widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double PlotSurface::TwipsPerPixel() { return Canvas::TwipsPerPixel(); }
int PlotSurface::ToPixels(double twips) { return qRound(twips / TwipsPerPixel()); }
double PlotSurface::ToTwips(int pixels) { return pixels * TwipsPerPixel(); }

void PlotSurface::Place(QWidget* w, double left, double top, double width, double height)
{
    // A negative size becomes 0: at 96 dpi a width of -30 twips would be -2 pixels.
    w->setGeometry(ToPixels(left), ToPixels(top), qMax(0, ToPixels(width)), qMax(0, ToPixels(height)));
}

QRectF PlotSurface::GeometryTwips(const QWidget* w)
{
    const QRect g = w->geometry();
    return QRectF(ToTwips(g.x()), ToTwips(g.y()), ToTwips(g.width()), ToTwips(g.height()));
}

void PlotSurface::Clear()
{
    // Both lists are emptied together, because a text item refers to its entry in m_texts by
    // index.
    m_ops.clear();
    m_texts.clear();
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
    m_ops.push_back(op);
    update();
}

void PlotSurface::Circle(double cx, double cy, double radius, const QColor& color)
{
    Op op;
    op.kind = Op::Circle;
    op.x1 = cx;
    op.y1 = cy;
    // A circle keeps its radius in x2, and Replay reads it from there.
    op.x2 = radius;
    op.color = color;
    m_ops.push_back(op);
    update();
}

std::vector<PlotSurface::PlacedText> PlotSurface::Texts() const
{
    std::vector<PlacedText> texts;
    for (const Op& op : m_ops)
        if (op.kind == Op::Text)
            texts.push_back({m_texts[size_t(op.text)].text, op.x1, op.y1, op.angle, m_texts[size_t(op.text)].font});
    return texts;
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
    op.angle = angle;
    op.color = color;
    // The index is taken before the text is appended, so it points at the entry added on the next
    // line.
    op.text = int(m_texts.size());
    m_texts.push_back({text, font});
    m_ops.push_back(op);
    update();
}

double PlotSurface::TextWidth(const print::FontSpec& font, const QString& text) { return print::TextWidth(font, text); }

// The height is that of one line of the font, whatever the text says.
double PlotSurface::TextHeight(const print::FontSpec& font, const QString&) { return print::LineHeight(font); }

namespace {
// A circle drawn once per colour and size and then copied: plots mark thousands of points. An
// aliased circle of an opaque colour is all solid pixels or none, so its solid pixels can be
// copied straight into a picture.
struct PlotCircleSprite {
    QImage image;
    // Cleared when a partly transparent pixel is found; such a circle has to be blended by the
    // painter.
    bool solidOnly = true;
    // Positions count from the sprite's top left corner, together with the colour to copy.
    std::vector<std::pair<QPoint, QRgb>> solid;
};

const PlotCircleSprite& CircleSprite(const QColor& color, int radius)
{
    // Entries stay for the life of the program, one for each colour and radius used. A returned
    // reference may be lost at the next insertion, so it is to be used before CircleSprite is
    // called again.
    static QHash<quint64, PlotCircleSprite> sprites;
    // The colour fills the bits above the lowest 16, which hold the radius. Opaque red with radius
    // 3 gives 0xFFFF0000 shifted by 16 and joined with 3, that is 0xFFFF00000003.
    const quint64 key = (quint64(color.rgba()) << 16) | quint64(radius & 0xFFFF);
    auto it = sprites.constFind(key);
    if (it == sprites.constEnd()) {
        PlotCircleSprite sprite;
        // The outline of an ellipse reaches one pixel beyond its rectangle, hence the extra one.
        // Radius 3 needs 7 by 7 pixels with its centre at (3, 3).
        sprite.image = QImage(2 * radius + 1, 2 * radius + 1, QImage::Format_ARGB32_Premultiplied);
        sprite.image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter p(&sprite.image);
            p.setPen(color);
            p.drawEllipse(QRect(0, 0, 2 * radius, 2 * radius));
        }
        for (int y = 0; y < sprite.image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(y));
            for (int x = 0; x < sprite.image.width(); ++x) {
                if (qAlpha(line[x]) == 255)
                    sprite.solid.push_back({QPoint(x, y), line[x]});
                else if (qAlpha(line[x]) != 0)
                    sprite.solidOnly = false;
            }
        }
        it = sprites.insert(key, std::move(sprite));
    }
    return *it;
}

// The picture's pixels, fetched once for all the circles stamped into it.
struct PlotPixels {
    // bits() makes the image detach from any shared copy, so it is called once here and not for
    // each circle. The pointer holds as long as the image keeps its buffer.
    explicit PlotPixels(QImage& image)
        : bits(image.bits()), stride(image.bytesPerLine()), width(image.width()), height(image.height())
    {
    }
    uchar* bits;
    qsizetype stride;
    int width, height;
};

void StampCircle(const PlotPixels& target, QPoint at, const PlotCircleSprite& sprite)
{
    const int size = sprite.image.width();
    // If the whole sprite fits, the test of single pixels is skipped. Otherwise each pixel is
    // clipped: a sprite placed at x = -2 loses its first two columns.
    const bool inside = at.x() >= 0 && at.y() >= 0 && at.x() + size <= target.width && at.y() + size <= target.height;
    for (const auto& [offset, rgb] : sprite.solid) {
        const int x = at.x() + offset.x(), y = at.y() + offset.y();
        if (inside || (x >= 0 && y >= 0 && x < target.width && y < target.height))
            reinterpret_cast<QRgb*>(target.bits + y * target.stride)[x] = rgb;
    }
}
}  // namespace

void PlotSurface::Replay(QPainter& painter, QImage* target) const
{
    // The painter works in pixels; the items are in twips.
    const double s = 1.0 / TwipsPerPixel();
    QPen pen;
    pen.setCosmetic(true);
    // Solid pixels of one colour cover each other alike whatever their order, so a run of solid
    // lines and circles of one colour draws its lines together. The painter draws unsmoothed.
    const bool stamp = target && target->format() == QImage::Format_RGB32 && qFuzzyCompare(target->devicePixelRatio(), 1.0) &&
                       !painter.testRenderHint(QPainter::Antialiasing) && painter.transform().isIdentity();
    std::optional<PlotPixels> pixels;
    if (stamp)
        pixels.emplace(*target);
    QVarLengthArray<QLineF, 256> lines;
    QColor linesColor;
    const auto drawLines = [&] {
        if (lines.isEmpty())
            return;
        pen.setColor(linesColor);
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLines(lines.constData(), int(lines.size()));
        lines.clear();
    };
    for (const Op& op : m_ops) {
        // The waiting lines are drawn before anything that could look different if the order
        // changed. After red lines, a blue one first brings the red ones out and then starts a run
        // of its own.
        if (!lines.isEmpty() && (op.kind == Op::Text || op.dashed || op.color != linesColor))
            drawLines();
        switch (op.kind) {
        case Op::Line:
            if (!op.dashed) {
                linesColor = op.color;
                lines.append(QLineF(op.x1 * s, op.y1 * s, op.x2 * s, op.y2 * s));
                break;
            }
            pen.setColor(op.color);
            pen.setStyle(Qt::DashLine);
            painter.setPen(pen);
            painter.drawLine(QLineF(op.x1 * s, op.y1 * s, op.x2 * s, op.y2 * s));
            break;
        case Op::Circle: {
            // At least one pixel, so a tiny circle stays visible. At 96 dpi a radius of 45 twips
            // is 3 pixels; a centre at 300 is pixel 20, and the sprite starts at 17 and covers 17
            // to 23.
            const int r = qMax(1, qRound(op.x2 * s));
            const QPoint at(qRound(op.x1 * s) - r, qRound(op.y1 * s) - r);
            const PlotCircleSprite& sprite = CircleSprite(op.color, r);
            // Blended pixels depend on what lies beneath them, so the lines added earlier must be
            // there first.
            if (!sprite.solidOnly)
                drawLines();
            if (stamp && sprite.solidOnly)
                StampCircle(*pixels, at, sprite);
            else
                painter.drawImage(QPointF(at), sprite.image);
            break;
        }
        case Op::Text: {
            pen.setColor(op.color);
            pen.setStyle(Qt::SolidLine);
            painter.setPen(pen);
            const TextItem& item = m_texts[size_t(op.text)];
            painter.setFont(print::MeasureFont(item.font));
            // The scale to twips is set for this text alone. Lines and circles are already worked
            // out in pixels and need the transform restored.
            painter.save();
            painter.scale(s, s);
            painter.translate(op.x1, op.y1);
            if (op.angle != 0)
                painter.rotate(-op.angle);
            // drawText places the baseline, so moving down by the ascent makes (x1, y1) the top
            // left corner of the text. A rotation turns about that corner.
            painter.drawText(QPointF(0, print::Ascent(item.font)), item.text);
            painter.restore();
            break;
        }
        }
    }
    // Draws the last run; without it, lines at the end of the list would be missing.
    drawLines();
}

void PlotSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    Replay(painter);
}

QImage PlotSurface::Image(double widthTwips, double heightTwips, double scale) const
{
    // At least one pixel each way, because a QImage of zero size cannot be painted on.
    const QSize size(qMax(1, ToPixels(widthTwips)), qMax(1, ToPixels(heightTwips)));
    scale = std::max(1.0, scale);
    QImage image(QSize(qCeil(size.width() * scale), qCeil(size.height() * scale)), QImage::Format_RGB32);
    // The pixel ratio lets Replay use the same coordinates at any scale. At 96 dpi, 9000 by 6000
    // twips is 600 by 400; scale 2 makes an image of 1200 by 800 in which the drawing fills the
    // same share.
    image.setDevicePixelRatio(scale);
    image.fill(m_back);
    QPainter painter(&image);
    Replay(painter, &image);
    return image;
}

// Unlike Image, this takes the widget at its present size, with its child widgets in the picture.
QImage PlotSurface::ScreenImage() { return grab().toImage(); }

void PlotSurface::mousePressEvent(QMouseEvent* event)
{
    // ToTwips takes whole pixels, so the position is multiplied by the twips of one pixel, which
    // keeps its fraction: 10.5 at 96 dpi gives 157.5.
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
    // The base class ignores the key, so after the signal it travels on to the parent widget.
    QWidget::keyPressEvent(event);
}

void PlotSurface::focusOutEvent(QFocusEvent* event)
{
    emit FocusLost();
    QWidget::focusOutEvent(event);
}
