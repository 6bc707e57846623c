/*
 * Paints map layers with QPainter: DrawLayers walks the layers from the bottom up, draws images
 * and features, and gathers label texts on the way. MapTransform turns world coordinates into
 * pixels throughout, with north up. DrawGeometry chooses markers, lines or filled paths by the
 * geometry's type and skips what falls outside a margin around the view. Labels are placed once
 * all layers are painted, so they lie over every layer, and an earlier label keeps its place from
 * later ones. Pictures for custom fills and markers come from one cache shared by all calls.
 */
#include "platform/mapkit/ui/MapPainter.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainterPath>
#include <QPair>
#include <QSet>
#include <cmath>

namespace mapkit {

namespace {

// Custom fill and marker pictures are small; a larger file is not used.
constexpr qint64 kMapPictureBytes = 4 << 20;

// A file that is missing, too large or unreadable is cached as a null image under its path, so
// later calls return null without going to the disk, and the callers fall back to a plain circle
// or a solid fill.
QImage MapPicture(const QString& path)
{
    static QHash<QString, QImage> cache;
    if (path.isEmpty())
        return {};
    auto it = cache.find(path);
    if (it != cache.end())
        return *it;
    QImage image;
    const QFileInfo info(path);
    if (info.isFile() && info.size() <= kMapPictureBytes) {
        QImageReader reader(path);
        // The size is read from the header before any pixels are decoded, so a small file that
        // claims a huge image is refused without the memory being spent.
        const QSize size = reader.size();
        if (size.isValid() && size.width() <= 1024 && size.height() <= 1024)
            reader.read(&image);
    }
    // The cache is emptied as a whole once it holds 65 pictures; those still in use are read again
    // on their next call.
    if (cache.size() > 64)
        cache.clear();
    cache.insert(path, image);
    return image;
}

// A pen of pixels (cosmetic: stroked much faster; the painter is never scaled).
QPen MapPixelPen(quint32 bgr, double width = 1)
{
    QPen pen(MapColor(bgr), width);
    pen.setCosmetic(true);
    return pen;
}

// Marker diameter in pixels, shared by the drawing, the backing disc of selected points and the
// label gap, so the three stay in step. Size 1 gives 6, size 30 reaches the cap of 64, and size -2
// still gives 3.
double MapMarkerPixels(const Symbol& s) { return std::clamp(4 + 2 * s.Size, 3.0, 64.0); }

// Tests ranges, so it holds only while the enumerators between the named ends are marker styles
// too. DrawGeometry uses it to outline a polygon with a thin solid pen when its style is meant for
// points.
bool MapIsMarker(int penStyle)
{
    return (penStyle >= atCrossMarker && penStyle <= atPinHeadMarker) ||
           (penStyle >= atCircleWithSmallCenter && penStyle <= atSquareWithLargeCenter) || penStyle == atCustomMarker;
}

// Draws one marker at a pixel position. The painter's pen and brush are left changed, so a caller
// can't count on its own afterwards.
void MapDrawMarker(QPainter& p, const QPointF& at, const Symbol& s)
{
    const double d = MapMarkerPixels(s), r = d / 2;
    const QPen pen = MapPixelPen(s.PenColor);
    QBrush fill(MapColor(s.FillStyle == atHollowFill ? s.PenColor : s.FillColor));
    if (s.FillStyle == atHollowFill)
        fill = Qt::NoBrush;
    p.setPen(pen);
    p.setBrush(fill);
    const QRectF box(at.x() - r, at.y() - r, d, d);
    switch (s.PenStyle) {
    case atCrossMarker:
        p.setPen(MapPixelPen(s.PenColor, std::max(1.0, s.Size / 2)));
        p.drawLine(QPointF(at.x() - r, at.y()), QPointF(at.x() + r, at.y()));
        p.drawLine(QPointF(at.x(), at.y() - r), QPointF(at.x(), at.y() + r));
        break;
    case atTriangleMarker:
        p.setBrush(MapColor(s.PenColor));
        p.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - r), QPointF(at.x() + r, at.y() + r), QPointF(at.x() - r, at.y() + r)}));
        break;
    case atSquareMarker:
        p.fillRect(box, MapColor(s.PenColor));
        break;
    case atFlagMarker:
        p.drawLine(at, QPointF(at.x(), at.y() - d));
        p.setBrush(MapColor(s.PenColor));
        p.drawPolygon(QPolygonF({QPointF(at.x(), at.y() - d), QPointF(at.x() + r, at.y() - 0.75 * d), QPointF(at.x(), at.y() - r)}));
        break;
    case atPinHeadMarker:
        p.drawLine(at, QPointF(at.x(), at.y() - d));
        p.setBrush(MapColor(s.PenColor));
        p.drawEllipse(QPointF(at.x(), at.y() - d), r / 2, r / 2);
        break;
    case atCircleWithSmallCenter:
    case atCircleWithLargeCenter:
    case atSquareWithSmallCenter:
    case atSquareWithLargeCenter: {
        // Relies on both circle styles being numbered below both square styles. The centre takes a
        // third or two thirds of the outer radius: for a diameter of 12 that is 2 or 4 pixels.
        const bool circle = s.PenStyle <= atCircleWithLargeCenter;
        const double inner = (s.PenStyle == atCircleWithSmallCenter || s.PenStyle == atSquareWithSmallCenter) ? r / 3 : r * 2 / 3;
        p.setBrush(Qt::NoBrush);
        circle ? p.drawEllipse(box) : p.drawRect(box);
        p.setBrush(MapColor(s.PenColor));
        circle ? p.drawEllipse(at, inner, inner) : p.drawRect(QRectF(at.x() - inner, at.y() - inner, 2 * inner, 2 * inner));
        break;
    }
    case atCustomMarker: {
        const QImage picture = MapPicture(s.MarkerPath);
        if (!picture.isNull()) {
            // The anchor counts in the picture's own pixels from its top left corner; subtracting
            // it puts that pixel on the location.
            p.drawImage(QPointF(at.x() - s.MarkerAnchorPosX, at.y() - s.MarkerAnchorPosY), picture);
            break;
        }
        p.drawEllipse(box);
        break;
    }
    case atNullPen:
        break;
    default:   // circle marker, and the line styles on a point
        p.setBrush(MapColor(s.PenColor));
        p.drawEllipse(box);
        break;
    }
}

// Points of one part in pixels, with their bounds. Points within half a pixel of the one before
// are left out (the last is kept): a long coastline or a small circle draws no faster otherwise.
QPolygonF MapScreenPart(const MapTransform& view, const QList<QPointF>& part, QRectF& bounds)
{
    QPolygonF out;
    out.reserve(part.size());
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const QPointF s = view.WorldToScreen(part[i]);
        // The distance is taken to the last point kept, not the last one read, so small steps add
        // up instead of vanishing: x at 0, 0.2, 0.4, 0.6 and 5 keeps 0, 0.6 and 5. The final point
        // is exempt so that a line reaches its end and a ring still closes.
        if (!out.isEmpty() && i + 1 < part.size() && std::abs(s.x() - out.last().x()) < 0.5 &&
            std::abs(s.y() - out.last().y()) < 0.5)
            continue;
        x0 = std::min(x0, s.x()), x1 = std::max(x1, s.x()), y0 = std::min(y0, s.y()), y1 = std::max(y1, s.y());
        out.append(s);
    }
    bounds = out.isEmpty() ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1));
    return out;
}

// Boxes meet when they share a point (a box of no width still meets).
bool MapBoundsMeet(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && a.right() >= b.left() && a.top() <= b.bottom() && a.bottom() >= b.top();
}

// Line patterns the painter has no style for: drawn as a plain line with their marks on top.
void MapDecorateLine(QPainter& p, const QPolygonF& line, const Symbol& s)
{
    const double w = std::max(1.0, s.Size);
    QPen mark = MapPixelPen(s.PenColor, w);
    switch (s.PenStyle) {
    case atRailroadLine:
        mark.setWidthF(3 * w + 4);
        // Dash lengths count in pen widths, so dividing by the width gives pixels: marks 1 pixel
        // long with 6 between them. For w = 1 the pen is 7 wide and the pattern is 1/7 and 6/7.
        mark.setDashPattern({1.0 / (3 * w + 4), 6.0 / (3 * w + 4)});
        mark.setCapStyle(Qt::FlatCap);
        break;
    case atBeededLine:
        mark.setWidthF(3 * w + 2);
        mark.setCapStyle(Qt::RoundCap);
        // A dash of almost no length with round caps becomes a dot as wide as the pen: for w = 1,
        // dots of 5 pixels about 12.5 pixels apart.
        mark.setDashPattern({0.01, 2.5});
        break;
    case atTriangleLine:
    case atSawtoothLine:
    case atSquarewaveLine:
    case atCheckeredLine:
        mark.setWidthF(2 * w + 3);
        mark.setCapStyle(Qt::FlatCap);
        mark.setDashPattern(s.PenStyle == atCheckeredLine ? QList<qreal>{1.5, 1.5} : QList<qreal>{1, s.PenStyle - atTriangleLine + 2.0});
        break;
    case atArrowLine:
        if (line.size() >= 2) {
            // The head follows the last segment: its back corners lie len pixels from the tip,
            // turned 0.4 radians (about 23 degrees) to either side. For w = 1 its sides are 8
            // pixels long.
            const QPointF tip = line.last(), from = line[line.size() - 2];
            const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x()), len = 6 + 2 * w;
            p.setBrush(MapColor(s.PenColor));
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({tip, tip - QPointF(len * std::cos(a - 0.4), len * std::sin(a - 0.4)),
                                     tip - QPointF(len * std::cos(a + 0.4), len * std::sin(a + 0.4))}));
        }
        return;
    default:
        return;
    }
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line);
}

// Where labels already lie: a grid of cells, each taken or free.
class LabelPlaces
{
public:
    // The extra column and row take the remainder of the division: 800 by 600 pixels give 201 by
    // 151 cells. Two boxes that share a cell count as overlapping even when their pixels don't.
    explicit LabelPlaces(const QSize& size)
        : m_columns(size.width() / kCell + 1), m_rows(size.height() / kCell + 1), m_taken(m_columns * m_rows, false)
    {
    }
    // The rectangle lies on the map and none of it is taken.
    bool Free(const QRectF& r) const { return Check(r); }
    // Takes the rectangle when it is free.
    bool Take(const QRectF& r)
    {
        // The whole box is checked before a cell is marked, so a refused box leaves the grid as it
        // was and the next place can be tried.
        if (!Check(r))
            return false;
        const int c0 = int(std::floor(r.left() / kCell)), c1 = int(std::floor(r.right() / kCell));
        const int r0 = int(std::floor(r.top() / kCell)), r1 = int(std::floor(r.bottom() / kCell));
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                m_taken[y * m_columns + x] = true;
        return true;
    }

private:
    bool Check(const QRectF& r) const
    {
        // A box from 10 to 21 covers cells 2 to 5. floor puts a box that starts at -1.5 into cell
        // -1, where the next test refuses it; plain truncation would make that cell 0.
        const int c0 = int(std::floor(r.left() / kCell)), c1 = int(std::floor(r.right() / kCell));
        const int r0 = int(std::floor(r.top() / kCell)), r1 = int(std::floor(r.bottom() / kCell));
        if (c0 < 0 || r0 < 0 || c1 >= m_columns || r1 >= m_rows)
            return false;
        for (int y = r0; y <= r1; ++y)
            for (int x = c0; x <= c1; ++x)
                if (m_taken[y * m_columns + x])
                    return false;
        return true;
    }

    static constexpr int kCell = 4;
    // The constructor sizes m_taken from these two, so they must stay declared before it.
    int m_columns, m_rows;
    std::vector<bool> m_taken;
};

// The label's box for an alignment around the anchor (the flags name where the text lies).
QRectF MapLabelBox(const QPointF& at, const QSizeF& size, int alignment, double gap)
{
    // Starts centred both ways, and a side flag replaces one coordinate. Anchor (100, 50), text 40
    // by 12, gap 3, placed to the right and centred vertically: the box starts at (103, 44).
    double x = at.x() - size.width() / 2, y = at.y() - size.height() / 2;
    if (alignment & atAlignLeft)
        x = at.x() - gap - size.width();
    else if (alignment & atAlignRight)
        x = at.x() + gap;
    if (alignment & atAlignTop)
        y = at.y() - gap - size.height();
    else if (alignment & atAlignBottom)
        y = at.y() + gap;
    return QRectF(QPointF(x, y), size);
}

// A label held back until all layers are drawn, its position already in pixels. The symbol belongs
// to the layer, which must outlive the list.
struct PendingLabel {
    QPointF at;
    QString text;
    const Symbol* symbol;
    double gap;   // pixels between the anchor and the text: clear of the point's marker
};

// A symbol without a font gets the defaults of SymbolFont. The size is clamped because Qt refuses
// point sizes of zero or less.
QFont MapFont(const Symbol& s)
{
    const SymbolFont f = s.Font.value_or(SymbolFont());
    QFont font(f.name);
    font.setPointSizeF(std::clamp(f.size, 1.0, 200.0));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikethrough);
    return font;
}

// Places labels greedily in list order: a label takes the first free place its alignment allows
// and is dropped when there is none, so labels of lower layers win over those of higher ones. The
// painter keeps the last label's font and pen.
void MapDrawLabels(QPainter& p, const MapTransform& view, const QList<PendingLabel>& labels)
{
    LabelPlaces places(view.Size());
    const Symbol* current = nullptr;
    std::unique_ptr<QFontMetricsF> metrics;
    // Features on top of each other (versions of one location) show their text once.
    QSet<QPair<QString, QPoint>> drawn;
    for (const PendingLabel& l : labels) {
        if (drawn.contains({l.text, l.at.toPoint()}))
            continue;
        // Labels of one layer share one symbol pointer and follow each other in the list, so font
        // and metrics are made once per layer, not once per label.
        if (l.symbol != current) {
            current = l.symbol;
            p.setFont(MapFont(*current));
            // Measured on the painter's device: its resolution sizes the drawn text.
            metrics = std::make_unique<QFontMetricsF>(p.font(), p.device());
            p.setPen(MapColor(current->PenColor));
        }
        const int a = current->Alignment;
        // Best fit and the default try the places around the anchor in turn.
        static const int kTries[] = {atAlignRight | atAlignCenterVert, atAlignRight | atAlignTop,
                                     atAlignRight | atAlignBottom,   atAlignLeft | atAlignCenterVert,
                                     atAlignCenterHorz | atAlignTop, atAlignCenterHorz | atAlignBottom};
        const bool fit = a == atAlignDefault || a == atAlignBestFit;
        // Measuring text is slow: a label whose every place is taken at its anchor's side (which
        // any box of that place holds) is dropped unmeasured.
        bool room = false;
        for (int i = 0; i < (fit ? 6 : 1) && !room; ++i)
            room = places.Free(MapLabelBox(l.at, QSizeF(1, 1), fit ? kTries[i] : a, l.gap));
        if (!room)
            continue;
        const QSizeF size(metrics->horizontalAdvance(l.text) + 2, metrics->height());
        for (int i = 0; i < (fit ? 6 : 1); ++i) {
            const QRectF box = MapLabelBox(l.at, size, fit ? kTries[i] : a, l.gap);
            if (!places.Take(box))
                continue;
            if (!current->Transparent)
                p.fillRect(box, MapColor(current->BackgroundColor));
            // drawText takes the baseline, hence the ascent. The one pixel to the right is half of
            // the two added to the measured width.
            p.drawText(box.topLeft() + QPointF(1, metrics->ascent()), l.text);
            drawn.insert({l.text, l.at.toPoint()});
            break;
        }
    }
}

void MapDrawImageLayer(QPainter& p, const MapTransform& view, const MapLayer& layer)
{
    const QImage& image = layer.Image();
    const QRectF world = layer.Extent();
    const QRectF shown = world.intersected(view.Extent());
    if (shown.isEmpty())
        return;
    // Only the part of the image in view is scaled.
    const double sx = image.width() / world.width(), sy = image.height() / world.height();
    // World y grows northward while image rows count from the north edge down, so the first row is
    // measured from world.bottom(), the largest y. An image of 360 by 180 pixels over the whole
    // world, seen at x 0 to 90 and y 0 to 45, gives a source of 90 by 45 pixels at (180, 45).
    const QRectF source((shown.left() - world.left()) * sx, (world.bottom() - shown.bottom()) * sy, shown.width() * sx,
                        shown.height() * sy);
    // The top of a QRectF is its smallest y, here the southern edge. Adding the height gives the
    // north-west corner, which is the top left on the screen.
    const QRectF target(view.WorldToScreen(shown.topLeft() + QPointF(0, shown.height())),
                        view.WorldToScreen(QPointF(shown.right(), shown.top())));
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawImage(target, image, source);
}

// A column out of range, -1 included, and a null value both give an empty text, which DrawLayers
// takes as no label.
QString MapLabelText(const ShapeLayer& shapes, int index, int column)
{
    const QVariantList& values = shapes.FeatureAt(index).values;
    if (column < 0 || column >= values.size())
        return {};
    const QVariant& v = values[column];
    return v.metaType().id() == QMetaType::Nullptr ? QString() : v.toString().trimmed();
}

// Where a feature's label goes: the point, the middle of a line, inside a polygon.
QPointF MapLabelAnchor(const Geometry& g)
{
    if (g.Type() == atLine && !g.Parts().isEmpty() && !g.Parts()[0].isEmpty()) {
        const QList<QPointF>& part = g.Parts()[0];
        // The middle by vertex count, not by length: the third of 5 points, the second of 2. Of
        // several parts the first decides.
        return part[part.size() / 2];
    }
    if (g.Type() == atPolygon || g.Type() == atRectangle)
        return g.BoundingBox().center();
    return g.Parts().isEmpty() || g.Parts()[0].isEmpty() ? QPointF() : g.Parts()[0][0];
}

}  // namespace

// The smaller scale wins, so the asked extent fits whole and the other direction shows more. For
// 10 by 10 degrees on 200 by 100 pixels the scale is min(20, 10) = 10 pixels per degree, and 20 by
// 10 degrees are shown around the same centre. An extent without width or height becomes one
// degree around its centre.
MapTransform::MapTransform(const QRectF& extent, const QSize& size) : m_size(size)
{
    QRectF e = extent.normalized();
    if (e.width() <= 0 || e.height() <= 0 || !std::isfinite(e.width()) || !std::isfinite(e.height()))
        e = QRectF(e.center() - QPointF(0.5, 0.5), QSizeF(1, 1));
    // A view of no size counts as one pixel; a scale of 0 would make the divisions below fail.
    const double w = std::max(1, size.width()), h = std::max(1, size.height());
    m_scale = std::min(w / e.width(), h / e.height());
    const QSizeF shown(w / m_scale, h / m_scale);
    m_extent = QRectF(e.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

// The two pixel stroke is centred on its path, so the path moves in by one: for a rectangle 100
// wide it runs from 1 to 99 and covers 0 to 2 and 98 to 100. The caller's painter state is put
// back at the end.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette.color(QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

// The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor MapColor(quint32 bgr, double opacity)
{
    QColor c(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    c.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QPen MapPen(const Symbol& s)
{
    // Widths are pixels: the painter is never scaled, and cosmetic pens stroke much faster.
    QPen pen(MapColor(s.PenColor), std::max(0.0, s.Size));
    pen.setCosmetic(true);
    switch (s.PenStyle) {
    case atDash: pen.setStyle(Qt::DashLine); break;
    case atDot:
    case atDottedLine: pen.setStyle(Qt::DotLine); break;
    case atDashDot: pen.setStyle(Qt::DashDotLine); break;
    case atDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
    case atNullPen: pen.setStyle(Qt::NoPen); break;
    // Includes the styles that MapDecorateLine puts marks on. It runs for lines alone, so on a
    // polygon's outline they stay plain solid.
    default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

// Patterns leave gaps between their strokes, which DrawGeometry fills from the background colour
// unless the symbol is transparent. An unknown style, or a custom picture that can't be loaded,
// becomes a solid fill.
QBrush MapBrush(const Symbol& s)
{
    const QColor c = MapColor(s.FillColor);
    switch (s.FillStyle) {
    case atSolidFill: return QBrush(c);
    case atHollowFill: return Qt::NoBrush;
    case atHorizontalFill: return QBrush(c, Qt::HorPattern);
    case atVerticalFill: return QBrush(c, Qt::VerPattern);
    case atFDiagonalFill: return QBrush(c, Qt::BDiagPattern);   // rising to the right
    case atBDiagonalFill: return QBrush(c, Qt::FDiagPattern);
    case atCrossFill: return QBrush(c, Qt::CrossPattern);
    case atDiagonalCrossFill: return QBrush(c, Qt::DiagCrossPattern);
    case atLightGrayFill: return QBrush(c, Qt::Dense6Pattern);
    case atGrayFill: return QBrush(c, Qt::Dense4Pattern);
    case atDarkGrayFill: return QBrush(c, Qt::Dense2Pattern);
    case atCustomFill: {
        const QImage picture = MapPicture(s.BrushPath);
        return picture.isNull() ? QBrush(c) : QBrush(picture);
    }
    default: return QBrush(c);
    }
}

void DrawGeometry(QPainter& p, const MapTransform& view, const Geometry& g, const Symbol& s)
{
    // The margin of 64 pixels equals the largest marker diameter, so a marker centred just outside
    // the view still shows the part that reaches in.
    const QRectF window(QPointF(-64, -64), QSizeF(view.Size().width() + 128, view.Size().height() + 128));
    const int type = g.Type();
    if (type == atPoint || type == atMultiPoint) {
        for (const QList<QPointF>& part : g.Parts())
            for (const QPointF& w : part) {
                const QPointF at = view.WorldToScreen(w);
                if (window.contains(at))
                    MapDrawMarker(p, at, s);
            }
        return;
    }
    QList<QList<QPointF>> parts = g.Parts();
    // A rectangle held as two corners becomes a closed ring of five points, which the polygon code
    // below can fill.
    if (type == atRectangle && g.PointCount() == 2) {
        const QRectF r = g.BoundingBox();
        parts = {{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()}};
    }
    if (type == atLine) {
        const QPen pen = MapPen(s);
        for (const QList<QPointF>& part : parts) {
            QRectF bounds;
            const QPolygonF line = MapScreenPart(view, part, bounds);
            if (line.size() < 2 || !MapBoundsMeet(bounds, window))
                continue;
            // Set for each part anew, since MapDecorateLine changes the pen and brush.
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(line);
            MapDecorateLine(p, line, s);
        }
        return;
    }
    // Polygons: the parts together, so that holes stay holes.
    QPainterPath path;
    // With the odd-even rule a place inside two rings counts as outside, so an inner ring cuts a
    // hole whichever way its points run.
    path.setFillRule(Qt::OddEvenFill);
    bool any = false;
    for (const QList<QPointF>& part : parts) {
        QRectF bounds;
        const QPolygonF ring = MapScreenPart(view, part, bounds);
        if (ring.size() < 2 || !MapBoundsMeet(bounds, window))
            continue;
        path.addPolygon(ring);
        path.closeSubpath();
        any = true;
    }
    if (!any)
        return;
    const QBrush brush = MapBrush(s);
    // A picture brush is not a solid pattern either, so the background also shows through a custom
    // picture's transparent pixels.
    if (!s.Transparent && brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush)
        p.fillPath(path, MapColor(s.BackgroundColor));
    p.setPen(MapIsMarker(s.PenStyle) ? MapPixelPen(s.PenColor) : MapPen(s));
    p.setBrush(brush);
    p.drawPath(path);
}

namespace {

// A selected point is drawn on a disc a little larger than its marker, in black or white, whichever
// stands apart from the marker's colour: the marker stays visible over an area of its own colour
// (a selected area around a selected site, both in the selection's yellow).
void DrawSelectedMarkerBacking(QPainter& p, const MapTransform& view, const Geometry& g, const Symbol& s)
{
    // A custom marker whose picture can't be loaded is drawn as a circle, and that circle does get
    // a disc.
    if (s.PenStyle == atNullPen || (s.PenStyle == atCustomMarker && !MapPicture(s.MarkerPath).isNull()))
        return;
    const QColor marker = MapColor(s.PenColor);
    // Brightness from 0 to 255: yellow comes to about 226 and gets a black disc, pure blue to
    // about 29 and gets a white one.
    const double luminance = 0.299 * marker.red() + 0.587 * marker.green() + 0.114 * marker.blue();
    const QColor backing = luminance > 128 ? Qt::black : Qt::white;
    // Two pixels beyond the marker all round: Size 1 gives radius 3 for the marker and 5 for the
    // disc. It has to be painted before the marker, or it would cover it.
    const double r = MapMarkerPixels(s) / 2 + 2;
    const QRectF window(QPointF(-64, -64), QSizeF(view.Size().width() + 128, view.Size().height() + 128));
    p.setPen(Qt::NoPen);
    p.setBrush(backing);
    for (const QList<QPointF>& part : g.Parts())
        for (const QPointF& w : part) {
            const QPointF at = view.WorldToScreen(w);
            if (window.contains(at))
                p.drawEllipse(at, r, r);
        }
}

}  // namespace

void DrawLayers(QPainter& p, const MapTransform& view, const QList<MapLayerPtr>& layers, QPainter* labelPainter)
{
    QList<PendingLabel> labels;
    for (const MapLayerPtr& layer : layers) {
        if (!layer || !layer->Visible || layer->Opacity <= 0)
            continue;
        // The opacity holds for one layer and must be restored before the next, also on the early
        // way out for images. Labels are drawn after the last restore and don't take on their
        // layer's opacity.
        p.save();
        p.setOpacity(std::min(1.0, layer->Opacity));
        if (layer->LayerType() == atImageLayer) {
            MapDrawImageLayer(p, view, *layer);
            p.restore();
            continue;
        }
        const ShapeLayer* shapes = layer->Shapes();
        const int labelColumn = shapes && layer->Labels.Visibility != atAlwaysOff
                                    ? shapes->ColumnIndex(layer->Labels.SourceColumn) : -1;
        const QRectF shown = view.Extent();
        for (int i = 0; shapes && i < shapes->FeatureCount(); ++i) {
            const GeometryPtr& g = shapes->FeatureAt(i).geometry;
            if (!g || g->PointCount() == 0)
                continue;
            // Selection counts features from 1, the loop from 0.
            const bool selected = layer->Selection.contains(i + 1);
            const Symbol& symbol = selected ? layer->SelectionSymbol : layer->LayerSymbol;
            if (selected && (g->Type() == atPoint || g->Type() == atMultiPoint))
                DrawSelectedMarkerBacking(p, view, *g, symbol);
            DrawGeometry(p, view, *g, symbol);
            if (labelColumn >= 0) {
                const QPointF anchor = MapLabelAnchor(*g);
                // The anchor decides, not the shape: a large polygon whose centre is out of view
                // gets no label even when part of it shows.
                const QString text = shown.contains(anchor) ? MapLabelText(*shapes, i, labelColumn) : QString();
                const bool marked = (g->Type() == atPoint || g->Type() == atMultiPoint) && symbol.PenStyle != atNullPen;
                // Half the marker plus two pixels, at least 3: Size 1 gives 5. The symbol is the
                // one just drawn, so a larger selection marker pushes its label further out.
                const double gap = marked ? std::max(3.0, MapMarkerPixels(symbol) / 2 + 2) : 3.0;
                if (!text.isEmpty())
                    labels.append({view.WorldToScreen(anchor), text, &layer->Labels.DefaultSymbol, gap});
            }
        }
        p.restore();
    }
    // Labels over all layers, the first layer's first.
    MapDrawLabels(labelPainter ? *labelPainter : p, view, labels);
}

}  // namespace mapkit
