/*
 * Draws a small picture of a map symbol into an image and supplies the label widget that shows
 * such a picture and can be clicked. Draw takes pen and fill from the symbol, picks the shape by
 * geometry kind, and returns the finished image; it keeps nothing between calls. Kit style numbers
 * pass two steps: first the range check that puts a default for numbers that are too high, then
 * the switch that turns the result into a Qt pen or brush style. SymbolPicture does no drawing of
 * symbols itself: its owner calls Draw, hands the image to Show, and listens for Clicked.
 */
#include "map/ui/SymbolPreview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <cmath>

#include "platform/mapkit/ui/MapPainter.h"

namespace SymbolPreview {

int AltaPenStyleToDrawStyle(int penStyle, int defaultStyle)
{
    // Draw passes 0 as the default, so a pen style of 9 becomes 0 and is drawn as a solid line.
    return penStyle <= 6 ? penStyle : defaultStyle;
}

int AltaFillStyleToFillStyle(int fillStyle, int defaultStyle)
{
    // The default decides how a style above 7 looks: a fill style of 9 leaves a point marker
    // hollow (default 1) but fills a box solid (default 0).
    return fillStyle <= 7 ? fillStyle : defaultStyle;
}

namespace {

Qt::PenStyle SymbolPreviewPenStyle(int drawStyle)
{
    // 0 and 6 have no case of their own and come out as a solid line.
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle SymbolPreviewBrushStyle(int fillStyle)
{
    // 1 is the hollow style and falls to the default, NoBrush.
    switch (fillStyle) {
    case 0: return Qt::SolidPattern;
    case 2: return Qt::HorPattern;
    case 3: return Qt::VerPattern;
    case 4: return Qt::BDiagPattern;
    case 5: return Qt::FDiagPattern;
    case 6: return Qt::CrossPattern;
    case 7: return Qt::DiagCrossPattern;
    default: return Qt::NoBrush;
    }
}

// A plain picture of the earth for image layers.
void SymbolPreviewEarth(QPainter& p, const QSize& size)
{
    const QRectF r(2, 2, size.width() - 4, size.height() - 4);
    p.setPen(QPen(QColor(20, 60, 140), 1));
    p.setBrush(QColor(70, 130, 200));
    p.drawEllipse(r);
    p.setBrush(QColor(60, 150, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.2, r.width() * 0.3, r.height() * 0.35));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.5, r.width() * 0.25, r.height() * 0.3));
}

}  // namespace

QImage Draw(const QSize& size, int layerType, const mapkit::Symbol& symbol, int kind, Flavour flavour)
{
    // At least one pixel each way, because a QPainter cannot work on an empty image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    const QColor background = QPalette().color(QPalette::Base);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn; kinds without
    // a shape return just this background.
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (flavour == Flavour::Dialog && layerType == mapkit::atImageLayer) {
        SymbolPreviewEarth(p, size);
        return image;
    }
    // The size is rounded to whole pixels and kept at 1 or more: 0.4 rounds to 0 and gives 1, and
    // 1.5 gives 2.
    const int width = std::max(1, int(std::nearbyint(symbol.Size)));
    const QColor pen = mapkit::MapColor(symbol.PenColor);
    QColor fill = mapkit::MapColor(symbol.FillColor);
    int fillStyle = 1;
    int lineStyle = 0;
    // Reads fill, fillStyle and lineStyle by reference at the moment of the call. Set them first
    // and then call outline; a later change has no effect on the painter until outline is called
    // again.
    const auto outline = [&](int w) {
        QPen qp(pen, w);
        qp.setStyle(SymbolPreviewPenStyle(lineStyle));
        p.setPen(qp);
        const Qt::BrushStyle bs = SymbolPreviewBrushStyle(fillStyle);
        p.setBrush(bs == Qt::NoBrush ? QBrush() : QBrush(fill, bs));
    };
    const int pw = size.width();
    const int ph = size.height();
    switch (kind) {
    case 0: {   // the label kind
        if (flavour == Flavour::Editor)
            break;
        QFont font = p.font();
        if (symbol.Font) {
            font.setFamily(symbol.Font->name);
            // Qt refuses a point size of zero or less, hence the lower limit of 1.
            font.setPointSizeF(std::max(1.0, symbol.Font->size));
            font.setBold(symbol.Font->bold);
            font.setItalic(symbol.Font->italic);
            font.setUnderline(symbol.Font->underline);
            font.setStrikeOut(symbol.Font->strikethrough);
        }
        p.setFont(font);
        p.setPen(pen);
        // The y coordinate is the text's baseline; one ascent down keeps the top of the letter
        // inside the picture.
        p.drawText(QPointF(pw / 4, QFontMetricsF(font).ascent()), QStringLiteral("A"));
        break;
    }
    case mapkit::atPoint: {
        // Markers lie on a grid of quarters with the centre at (2W, 2H): a 40 by 40 picture gives
        // W = H = 10, so a marker spans 10 to 30.
        const int W = pw / 4;
        const int H = ph / 4;
        if (flavour == Flavour::Editor) {
            fill = background;
            fillStyle = 1;
        } else {
            fillStyle = AltaFillStyleToFillStyle(symbol.FillStyle, 1);
        }
        outline(width);
        // The inner dot of the circle markers is filled solid in the pen colour.
        const auto centreDot = [&](double radius) {
            fillStyle = 0;
            fill = pen;
            outline(1);
            p.drawEllipse(QPointF(2 * W, 2 * H), radius, radius);
        };
        // For a point the symbol's PenStyle holds the marker shape, not a line style, so lineStyle
        // stays solid here.
        switch (symbol.PenStyle) {
        case mapkit::atCrossMarker:
            p.drawLine(W, 2 * H, 3 * W, 2 * H);
            p.drawLine(2 * W, H, 2 * W, 3 * H);
            break;
        case mapkit::atTriangleMarker:
            // An open polyline is not filled by Qt, so the first point is repeated to close the
            // triangle and the fill style does not show.
            p.drawPolyline(QPolygon({QPoint(W, 3 * H), QPoint(2 * W, H), QPoint(3 * W, 3 * H), QPoint(W, 3 * H)}));
            break;
        case mapkit::atSquareMarker:
            p.drawRect(QRect(QPoint(W, H), QPoint(3 * W, 3 * H)));
            break;
        case mapkit::atCircleMarker:
            p.drawEllipse(QPointF(2 * W, 2 * H), W, W);
            break;
        case mapkit::atFlagMarker:
            p.drawLine(2 * W, H, 2 * W, 3 * H);
            p.drawLine(2 * W, H, 3 * W, H + H / 2);
            p.drawLine(2 * W, 2 * H, 3 * W, H + H / 2);
            break;
        case mapkit::atPinHeadMarker:
            // The head's lowest point meets the top of the stem: with H = 10 it is centred at 15
            // with radius 5, and the stem runs from 20 to 30.
            p.drawEllipse(QPointF(2 * W, H + H / 2), H / 2, H / 2);
            p.drawLine(2 * W, 2 * H, 2 * W, 3 * H);
            break;
        case mapkit::atCircleWithSmallCenter:
        case mapkit::atCircleWithLargeCenter:
            // Replaces the pen set above: these circles have a one-pixel outline whatever the
            // symbol's size.
            outline(1);
            p.drawEllipse(QPointF(2 * W, 2 * H), W, W);
            centreDot(symbol.PenStyle == mapkit::atCircleWithSmallCenter ? W / 8 : W / 6);
            break;
        case mapkit::atSquareWithSmallCenter:
        case mapkit::atSquareWithLargeCenter: {
            p.drawRect(QRect(QPoint(W, H), QPoint(3 * W, 3 * H)));
            const bool small = symbol.PenStyle == mapkit::atSquareWithSmallCenter;
            const int iw = small ? W / 4 : W / 2;
            const int ih = small ? H / 4 : H / 2;
            fillStyle = 0;
            fill = pen;
            outline(width);
            p.drawRect(QRect(QPoint(2 * W - iw, 2 * H - ih), QPoint(2 * W + iw, 2 * H + ih)));
            break;
        }
        default:
            break;
        }
        break;
    }
    case mapkit::atLine: {
        lineStyle = AltaPenStyleToDrawStyle(symbol.PenStyle, 0);
        fillStyle = 1;
        // Fifths leave room for four zigzag points: a 50 by 50 picture gives (10,30), (20,10),
        // (30,30), (40,10).
        const int W = pw / 5;
        const int H = ph / 5;
        outline(width);
        p.drawPolyline(QPolygon({QPoint(W, 3 * H), QPoint(2 * W, H), QPoint(3 * W, 3 * H), QPoint(4 * W, H)}));
        break;
    }
    case mapkit::atPolygon:
    case mapkit::atRectangle: {
        const int W = pw / 4;
        const int H = ph / 4;
        fillStyle = AltaFillStyleToFillStyle(symbol.FillStyle, 0);
        lineStyle = AltaPenStyleToDrawStyle(symbol.PenStyle, 0);
        outline(width);
        p.drawRect(QRect(QPoint(W, H), QPoint(3 * W, 3 * H)));
        break;
    }
    default:
        break;
    }
    return image;
}

}  // namespace SymbolPreview

SymbolPicture::SymbolPicture(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::Box);
    // The pixmap is shown at its own size, so the caller should draw the image at the size of this
    // box.
    setScaledContents(false);
    setCursor(Qt::PointingHandCursor);
}

void SymbolPicture::Show(const QImage& image)
{
    m_image = image;
    setPixmap(QPixmap::fromImage(image));
}

void SymbolPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked();
    QLabel::mousePressEvent(event);
}

void SymbolPicture::keyPressEvent(QKeyEvent* event)
{
    // Space with Ctrl or Alt held is left to the base class; Shift does not prevent the click.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        emit Clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void SymbolPicture::paintEvent(QPaintEvent* event)
{
    // The base class paints first so that the focus frame lies on top of the picture.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    mapkit::DrawFocusFrame(painter, rect(), palette());
}
