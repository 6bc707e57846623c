// The plotting surface's picture: what Image gives equals drawing every item in turn with a
// painter, however the surface groups its items to draw them.
#include "platform/canvas/PlotSurface.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Aggregate built by position, so the field order matters: a circle uses x1 and y1 for the centre
// and x2 for the radius, and leaves y2 at 0. All lengths are in twips until DrawnInTurn multiplies
// them by s.
struct Item {
    enum Kind { Line, Dashed, Circle } kind;
    double x1, y1, x2, y2;   // circle: centre and radius in x2
    QColor color;
};
Item Dot(double x, double y, double r, const QColor& c) { return {Item::Circle, x, y, r, 0, c}; }

// Each item on its own, in order: cosmetic lines, and circles drawn once and copied to their place.
QImage DrawnInTurn(const std::vector<Item>& items, QSize size, const QColor& back)
{
    const double s = 1.0 / PlotSurface::TwipsPerPixel();
    QImage image(size, QImage::Format_RGB32);
    image.fill(back);
    QPainter p(&image);
    for (const Item& it : items) {
        if (it.kind == Item::Circle) {
            // The radius goes to whole pixels first and stays at 1 or more, so a tiny circle still
            // leaves a mark.
            const int r = qMax(1, qRound(it.x2 * s));
            // An outline drawn with a one-pixel pen reaches one pixel past its rectangle. With r =
            // 4 the rectangle is 8 wide, the outline covers pixels 0 to 8, and the sprite needs 9.
            QImage sprite(2 * r + 1, 2 * r + 1, QImage::Format_ARGB32_Premultiplied);
            sprite.fill(Qt::transparent);
            QPainter sp(&sprite);
            sp.setPen(it.color);
            sp.drawEllipse(QRect(0, 0, 2 * r, 2 * r));
            sp.end();
            // The centre is rounded before r is taken off, so the sprite lands on whole pixels and
            // is copied without blending between neighbours.
            p.drawImage(QPointF(qRound(it.x1 * s) - r, qRound(it.y1 * s) - r), sprite);
            continue;
        }
        QPen pen(it.color);
        pen.setCosmetic(true);
        pen.setStyle(it.kind == Item::Dashed ? Qt::DashLine : Qt::SolidLine);
        p.setPen(pen);
        // Line ends keep their fractions, unlike circle centres; rounding them here would move
        // slanted lines by a pixel in places.
        p.drawLine(QLineF(it.x1 * s, it.y1 * s, it.x2 * s, it.y2 * s));
    }
    return image;
}

TEST(PlotSurface, PictureEqualsEveryItemDrawnInTurn)
{
    // Grey has alpha 100, so two strokes over each other give a deeper tone than one. Merging
    // overlapping items into a single stroke would show as a difference.
    const QColor black(Qt::black), blue(0, 0, 255), yellow(255, 255, 0), grey(128, 128, 128, 100);
    struct Case { const char* name; std::vector<Item> items; };
    const double t = PlotSurface::TwipsPerPixel();
    std::vector<Item> crossing;   // two curves of points and segments over each other
    // Markers stand 37.5 apart with a radius of 60, so neighbours overlap and the order of drawing
    // shows. y1 runs from 300 to 570 and y2 from 660 to 900; at i = 34 the centres are 90 apart,
    // so the circles of both curves overlap too.
    for (int i = 0; i < 40; ++i) {
        const double x = 100 + i * 37.5, y1 = 300 + (i % 7) * 45, y2 = 900 - (i % 5) * 60;
        // A marker goes in before the segment that ends at it, so the segment lies on top. Kinds
        // and colours keep changing along the list, which leaves few long runs of equal items.
        crossing.push_back(Dot(x, y1, 60, black));
        if (i > 0)
            crossing.push_back({Item::Line, x - 37.5, 300.0 + ((i - 1) % 7) * 45, x, y1, black});
        crossing.push_back(Dot(x, y2, 60, i % 3 ? blue : yellow));
        if (i > 0)
            crossing.push_back({Item::Line, x - 37.5, 900.0 - ((i - 1) % 5) * 60, x, y2, blue});
    }
    // The picture has columns 0 to 199 and rows 0 to 149. Centres at 200 * t and 150 * t therefore
    // lie just outside it while part of the circle still shows, and 199 * t, 149 * t is the last
    // corner pixel.
    const Case cases[] = {
        {"curves crossing, clamped markers", crossing},
        {"circles cut by the picture's edges",
         {Dot(0, 0, 60, blue), Dot(200 * t, 40, 60, black), Dot(30, 150 * t, 90, blue),
          {Item::Line, -100, 500, 5000, 500, blue}, Dot(199 * t, 149 * t, 60, blue)}},
        {"dashed lines and lines between circles of one colour",
         {{Item::Line, 0, 200, 3000, 200, black}, {Item::Dashed, 1500, 0, 1500, 2200, black},
          Dot(1500, 200, 60, black), {Item::Line, 1500, 200, 2000, 1800, black},
          {Item::Dashed, 0, 1000, 3000, 1000, blue}, Dot(2000, 1800, 60, black)}},
        {"see-through colours",
         {{Item::Line, 0, 300, 3000, 300, grey}, {Item::Line, 0, 300, 3000, 600, grey},
          Dot(1000, 300, 60, grey), Dot(1010, 310, 60, grey), {Item::Line, 0, 0, 3000, 2000, grey}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlotSurface surface;
        surface.resize(200, 150);
        surface.Clear();
        surface.SetBackColor(Qt::white);
        // Items go in by list order, the same order DrawnInTurn uses; where they overlap, the
        // later one must win.
        for (const Item& it : c.items) {
            if (it.kind == Item::Circle)
                surface.Circle(it.x1, it.y1, it.x2, it.color);
            else
                surface.Line(it.x1, it.y1, it.x2, it.y2, it.color, it.kind == Item::Dashed);
        }
        const QImage picture = surface.Image(surface.WidthTwips(), surface.HeightTwips());
        const QImage expected = DrawnInTurn(c.items, picture.size(), Qt::white);
        ASSERT_EQ(picture.size(), QSize(200, 150));
        // The comparison has no tolerance: one differing pixel fails the case.
        EXPECT_TRUE(picture == expected);
    }
}

}  // namespace

namespace {

// A printout's picture holds more pixels than the screen's and shows the same drawing in them.
TEST(PlotSurface, APictureForPaperIsDrawnAtItsOwnResolution)
{
    const QColor blue(0, 0, 255), black(Qt::black);
    PlotSurface surface;
    surface.resize(200, 150);
    surface.Clear();
    surface.SetBackColor(Qt::white);
    surface.Circle(1500, 1000, 90, blue);
    surface.Line(0, 1800, 3000, 1800, black);
    const QImage screen = surface.Image(surface.WidthTwips(), surface.HeightTwips());
    // The third argument multiplies the pixel count in both directions, so 200 x 150 becomes 600 x
    // 450 for the same extent in twips.
    const QImage paper = surface.Image(surface.WidthTwips(), surface.HeightTwips(), 3);
    ASSERT_EQ(paper.size(), screen.size() * 3);
    const double s = 3 / PlotSurface::TwipsPerPixel();
    // The circle stands where the drawing puts it, not at the screen's pixels.
    QRect circle;
    // Collects the bounding box of the pixels that are exactly blue. Blended edge pixels don't
    // count, which is one reason the checks below allow a few pixels of slack.
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            if (paper.pixelColor(x, y) == blue)
                circle |= QRect(x, y, 1, 1);
    ASSERT_FALSE(circle.isEmpty());
    EXPECT_LE((circle.center() - QPoint(int(1500 * s), int(1000 * s))).manhattanLength(), 4)
        << circle.center().x() << "," << circle.center().y();
    // The full diameter at paper scale is three times the screen's, so a sprite made for the
    // screen and copied unscaled would be far too narrow.
    EXPECT_GE(circle.width(), int(2 * 90 * s) - 4);
    bool line = false;
    // Samples the column at 300 twips, well clear of the circle, which starts at 1410. Three rows
    // either way absorb rounding of the line's position.
    for (int y = int(1800 * s) - 3; y <= int(1800 * s) + 3; ++y)
        line = line || paper.pixelColor(int(300 * s), y) == black;
    EXPECT_TRUE(line);
}

}  // namespace
