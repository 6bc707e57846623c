/*
 * Draws small in-memory layers onto a white image and checks the pixels, either by colour at a
 * place or by counting those that are not white. Draw, At and Inked share the fixed view kView,
 * whose 10 pixels a degree turn sizes in degrees into pixel counts. Where exact pixels would
 * depend on fonts, whole pictures are compared with each other instead. The tests cover the view's
 * mapping, layer order, fills, pens, labels, colours and selections.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "MapTestLayers.h"
#include "platform/mapkit/ui/MapPainter.h"

using mapkit::MapTransform;
using mapkit::Symbol;

namespace {

// The test's own view: degrees -10..10 by -5..5 on 200 x 100 pixels, 10 pixels a degree.
const MapTransform kView(QRectF(-10, -5, 20, 10), QSize(200, 100));

QImage Draw(const QList<mapkit::MapLayerPtr>& layers, const MapTransform& view = kView)
{
    QImage image(view.Size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    mapkit::DrawLayers(p, view, layers);
    return image;
}

// The alpha byte is masked off, so results compare directly with 0xRRGGBB. In kView, 0,0 degrees
// is pixel 100,50.
QRgb At(const QImage& image, double lon, double lat, const MapTransform& view = kView)
{
    const QPointF px = view.WorldToScreen(QPointF(lon, lat));
    return image.pixel(int(px.x()), int(px.y())) & 0xFFFFFF;
}

// Pixels of the box (in degrees) unlike white.
int Inked(const QImage& image, const QRectF& degrees)
{
    // Latitude grows upwards and screen y downwards, so the mapped corners arrive upside down and
    // must be normalised. QRectF(-3, -2, 6, 4) gives the corners 70,70 and 130,30, which is 60 x
    // 40 pixels. The cut to the image keeps the pixel reads within bounds.
    const QRect r = QRectF(kView.WorldToScreen(degrees.topLeft()), kView.WorldToScreen(degrees.bottomRight()))
                        .normalized()
                        .toAlignedRect()
                        .intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

TEST(MapTransform, FitsTheExtentToTheShapeAndMapsBothWays)
{
    // A square asked for on a wide window: widened, centred, one scale both ways.
    const MapTransform v(QRectF(-200, -100, 40, 40), QSize(400, 200));
    // The height decides: 200 / 40 = 5 pixels a degree against 400 / 40 = 10 for the width. 400
    // pixels then show 80 degrees, centred on -180, so the left edge moves to -220.
    EXPECT_DOUBLE_EQ(v.PixelsPerDegree(), 5);
    EXPECT_DOUBLE_EQ(v.Extent().left(), -220);
    EXPECT_DOUBLE_EQ(v.Extent().width(), 80);
    EXPECT_DOUBLE_EQ(v.Extent().top(), -100);
    // Beyond the world's edges the mapping goes on.
    EXPECT_EQ(v.WorldToScreen(QPointF(-220, -60)), QPointF(0, 0));
    // The extent's top, -100, is its southern edge and so lands at the bottom of the screen.
    EXPECT_EQ(v.WorldToScreen(QPointF(-140, -100)), QPointF(400, 200));
    const QPointF w = v.ScreenToWorld(QPointF(123, 45));
    EXPECT_NEAR(v.WorldToScreen(w).x(), 123, 1e-9);
    EXPECT_NEAR(v.WorldToScreen(w).y(), 45, 1e-9);
    // A degenerate extent still gives a usable view.
    const MapTransform flat(QRectF(5, 5, 0, 0), QSize(100, 100));
    // A scale taken straight from a width of 0 would divide by zero.
    EXPECT_GT(flat.PixelsPerDegree(), 0);
    EXPECT_TRUE(flat.Extent().contains(QPointF(5, 5)));
}

TEST(MapPainter, LayersInOrderWithOpacitySelectionAndVisibility)
{
    MapTestLayer below, above;
    below.AddBox(-8, -4, 0, 4);
    below.layer->LayerSymbol.FillColor = 0x0000FF;   // red (0x00BBGGRR)
    above.AddBox(-4, -2, 4, 2);
    above.AddBox(5, -2, 9, 2);
    above.layer->LayerSymbol.FillColor = 0xFF0000;   // blue
    QImage image = Draw({below.layer, above.layer});
    // At returns RRGGBB while symbols hold BBGGRR, so the fill 0x0000FF reads back as 0xFF0000.
    EXPECT_EQ(At(image, -6, 0), 0xFF0000u);
    EXPECT_EQ(At(image, -2, 0), 0x0000FFu);   // the later layer lies on top
    EXPECT_EQ(At(image, 2, 0), 0x0000FFu);
    EXPECT_EQ(At(image, 2, 3), 0xFFFFFFu);

    // Selections number features from 1, so this is the box from 5 to 9 and the first box keeps
    // its blue.
    above.layer->Selection = {2};
    above.layer->SelectionSymbol.FillColor = 0x00FF00;
    // The selection's symbol has a pen of its own, separate from the layer's null pen.
    above.layer->SelectionSymbol.PenStyle = mapkit::atNullPen;
    image = Draw({below.layer, above.layer});
    EXPECT_EQ(At(image, 7, 0), 0x00FF00u);
    EXPECT_EQ(At(image, 2, 0), 0x0000FFu);

    above.layer->Opacity = 0.5;
    image = Draw({below.layer, above.layer});
    // Probed where the blue box covers the red one: half of each gives about 128 red and 127 blue.
    // The tolerance allows for rounding.
    const QRgb mixed = At(image, -2, 0);
    EXPECT_NEAR(qRed(mixed), 128, 2);
    EXPECT_NEAR(qBlue(mixed), 127, 2);

    above.layer->Visible = false;
    image = Draw({below.layer, above.layer});
    // With the upper layer hidden, the red below shows again, and the place where only the upper
    // layer had a box stays white.
    EXPECT_EQ(At(image, -2, 0), 0xFF0000u);
    EXPECT_EQ(At(image, 7, 0), 0xFFFFFFu);
}

TEST(MapPainter, EveryFillStyle)
{
    struct Case {
        int style;
        bool inked;   // the middle of the box shows colour
        bool plain;   // and nothing else (a solid fill)
    };
    // The three gray fills are expected as patterns with white between, and the custom fill as a
    // solid one.
    const Case cases[] = {{mapkit::atSolidFill, true, true},       {mapkit::atHollowFill, false, false},
                          {mapkit::atHorizontalFill, true, false}, {mapkit::atVerticalFill, true, false},
                          {mapkit::atFDiagonalFill, true, false},  {mapkit::atBDiagonalFill, true, false},
                          {mapkit::atCrossFill, true, false},      {mapkit::atDiagonalCrossFill, true, false},
                          {mapkit::atLightGrayFill, true, false},  {mapkit::atGrayFill, true, false},
                          {mapkit::atDarkGrayFill, true, false},   {mapkit::atCustomFill, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        MapTestLayer l;
        l.AddBox(-5, -3, 5, 3);
        l.layer->LayerSymbol.FillStyle = c.style;
        l.layer->LayerSymbol.FillColor = 0x000000;
        const QImage image = Draw({l.layer});
        // The counted area stays 2 degrees inside the box at the sides and 1 above and below, so
        // the box's edges play no part.
        const int inked = Inked(image, QRectF(-3, -2, 6, 4));
        const int all = 60 * 40;
        EXPECT_EQ(inked > 0, c.inked) << inked;
        if (c.inked) {
            // A plain fill must colour all 2400 pixels; a hatch must leave at least one of them
            // white.
            EXPECT_EQ(inked >= all, c.plain) << inked;
        }
    }
    // A hatch that is not transparent lays the background colour under its lines.
    MapTestLayer l;
    l.AddBox(-5, -3, 5, 3);
    l.layer->LayerSymbol.FillStyle = mapkit::atHorizontalFill;
    l.layer->LayerSymbol.Transparent = false;
    l.layer->LayerSymbol.BackgroundColor = 0x00FF00;
    // The green between the lines counts as ink too, so the hatch now fills the whole area.
    EXPECT_EQ(Inked(Draw({l.layer}), QRectF(-3, -2, 6, 4)), 60 * 40);
}

TEST(MapPainter, EveryPenStyleOnLinesAndPoints)
{
    const int styles[] = {mapkit::atSolid,          mapkit::atDash,          mapkit::atDot,
                          mapkit::atDashDot,        mapkit::atDashDotDot,    mapkit::atNullPen,
                          mapkit::atCrossMarker,    mapkit::atTriangleMarker, mapkit::atSquareMarker,
                          mapkit::atCircleMarker,   mapkit::atFlagMarker,    mapkit::atPinHeadMarker,
                          mapkit::atRailroadLine,   mapkit::atBeededLine,    mapkit::atDottedLine,
                          mapkit::atArrowLine,      mapkit::atTriangleLine,  mapkit::atSawtoothLine,
                          mapkit::atSquarewaveLine, mapkit::atCheckeredLine, mapkit::atCircleWithSmallCenter,
                          mapkit::atCircleWithLargeCenter, mapkit::atSquareWithSmallCenter,
                          mapkit::atSquareWithLargeCenter, mapkit::atCustomMarker};
    // Set when atSolid is drawn. That style has to stay first in the list, since later styles are
    // compared with this count.
    int solidLine = 0;
    for (const int style : styles) {
        SCOPED_TRACE(style);
        MapTestLayer line(mapkit::atLine);
        auto g = mapkit::Geometry::New(mapkit::atLine);
        g->AddPoint(-8, 0);
        g->AddPoint(8, 0);
        line.Add(g);
        line.layer->LayerSymbol.PenStyle = style;
        line.layer->LayerSymbol.Size = 2;
        // The band reaches 10 pixels to either side of the line, which leaves room for marks drawn
        // across it.
        const int inked = Inked(Draw({line.layer}), QRectF(-9, -1, 18, 2));
        if (style == mapkit::atSolid)
            solidLine = inked;
        EXPECT_EQ(inked > 0, style != mapkit::atNullPen);
        // Broken styles leave gaps; patterned ones add marks across the line.
        if (style >= mapkit::atDash && style <= mapkit::atDashDotDot) {
            // The range test above relies on the dash and dot styles having consecutive values.
            EXPECT_LT(inked, solidLine);
        }
        if (style == mapkit::atRailroadLine || style == mapkit::atBeededLine || style == mapkit::atCheckeredLine) {
            EXPECT_GT(inked, solidLine);
        }

        MapTestLayer point(mapkit::atPoint);
        point.AddPoint(0, 0);
        point.layer->LayerSymbol.PenStyle = style;
        point.layer->LayerSymbol.Size = 3;
        const QImage image = Draw({point.layer});
        // Line styles must mark a point as well; the null pen alone leaves nothing.
        EXPECT_EQ(Inked(image, QRectF(-1.5, -1.5, 3, 3)) > 0, style != mapkit::atNullPen);
        // An area 30 pixels right of the point and 20 above it must stay clear of any marker.
        EXPECT_EQ(Inked(image, QRectF(3, 2, 5, 2)), 0);
    }
}

TEST(MapPainter, LabelsAvoidEachOtherAndFollowTheirTheme)
{
    // Puts the given number of points on one spot. Their texts differ, because equal texts at one
    // place are drawn once and would hide the effect. The null pen makes labels the only ink.
    auto draw = [](int copies, int visibility, int alignment) {
        MapTestLayer l(mapkit::atPoint);
        for (int i = 0; i < copies; ++i)
            l.AddPoint(0, 0, QStringLiteral("Label %1").arg(i));
        l.layer->LayerSymbol.PenStyle = mapkit::atNullPen;
        l.layer->Labels.Visibility = visibility;
        l.layer->Labels.DefaultSymbol.Alignment = alignment;
        return Draw({l.layer});
    };
    // Six places around a point: a seventh label on the same point finds none and is left out.
    EXPECT_NE(draw(1, mapkit::atAlwaysOn, mapkit::atAlignBestFit), draw(2, mapkit::atAlwaysOn, mapkit::atAlignBestFit));
    // Equal pictures for 6 and 7 copies show that the seventh label was dropped and that the first
    // six did not move for it.
    EXPECT_EQ(draw(6, mapkit::atAlwaysOn, mapkit::atAlignBestFit), draw(7, mapkit::atAlwaysOn, mapkit::atAlignBestFit));
    // A fixed alignment has one place only.
    const QImage right = draw(1, mapkit::atAlwaysOn, mapkit::atAlignRight | mapkit::atAlignCenterVert);
    EXPECT_EQ(right, draw(3, mapkit::atAlwaysOn, mapkit::atAlignRight | mapkit::atAlignCenterVert));
    // The two areas begin 0.2 degrees, or 2 pixels, to either side of the point. Ink in one and
    // none in the other shows which side the label took.
    EXPECT_GT(Inked(right, QRectF(0.2, -1, 5, 2)), 0);
    EXPECT_EQ(Inked(right, QRectF(-6, -4, 5.8, 8)), 0);
    const QImage left = draw(1, mapkit::atAlwaysOn, mapkit::atAlignLeft | mapkit::atAlignCenterVert);
    EXPECT_GT(Inked(left, QRectF(-6, -1, 5.8, 2)), 0);
    EXPECT_EQ(Inked(left, QRectF(0.2, -4, 6, 8)), 0);
    // Labels switched off.
    EXPECT_EQ(Inked(draw(1, mapkit::atAlwaysOff, mapkit::atAlignBestFit), QRectF(-10, -5, 20, 10)), 0);
}

TEST(MapPainter, ALayersLabelsKeepOffTheLabelsOfTheLayersBefore)
{
    // A site on one layer and the area around it on the next, each labelled at the same place.
    const auto label = [](MapTestLayer& l, const QString& text, int alignment) {
        l.AddPoint(0, 0, text);
        l.layer->LayerSymbol.PenStyle = mapkit::atNullPen;
        l.layer->Labels.Visibility = mapkit::atAlwaysOn;
        l.layer->Labels.DefaultSymbol.Alignment = alignment;
    };
    const int right = mapkit::atAlignRight | mapkit::atAlignCenterVert;
    MapTestLayer site(mapkit::atPoint), area(mapkit::atPoint), fitting(mapkit::atPoint);
    label(site, "Bald Mountain", right);
    label(area, "Colorado", right);
    // Same text and place as area; the free choice of position is the one difference.
    label(fitting, "Colorado", mapkit::atAlignBestFit);
    // The second label has no other place: it is left out, the first one drawn alone.
    EXPECT_EQ(Draw({site.layer, area.layer}), Draw({site.layer}));
    // With a choice of places it takes one beside the first.
    const QImage both = Draw({site.layer, fitting.layer});
    EXPECT_NE(both, Draw({site.layer}));
    QImage alone = Draw({site.layer});
    // Counts pixels of the first label that change once the second layer is drawn. White ones are
    // skipped, since the second label may use them.
    int differing = 0;
    for (int y = 0; y < both.height(); ++y)
        for (int x = 0; x < both.width(); ++x)
            if (alone.pixel(x, y) != 0xFFFFFFFF && both.pixel(x, y) != alone.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0) << "the second label's ink lies on the first one's";
}

TEST(MapPainter, PointsOnEachOtherShowTheirTextOnceClearOfTheirMarkers)
{
    // Two versions of one site at one place, drawn with a large dot.
    const auto draw = [](const QStringList& texts, double size, bool labels) {
        MapTestLayer l(mapkit::atPoint);
        for (const QString& t : texts)
            l.AddPoint(0, 0, t);
        l.layer->LayerSymbol.PenStyle = mapkit::atCircleMarker;
        l.layer->LayerSymbol.Size = size;
        l.layer->Labels.Visibility = labels ? mapkit::atAlwaysOn : mapkit::atAlwaysOff;
        return Draw({l.layer});
    };
    // Run with a small and a large dot, because the label must move outwards with the marker's
    // size.
    for (double size : {1.0, 6.0}) {
        SCOPED_TRACE(size);
        const QImage one = draw({"Harbor Point"}, size, true);
        EXPECT_EQ(draw({"Harbor Point", "Harbor Point"}, size, true), one) << "the same text at the same place once";
        EXPECT_NE(draw({"Harbor Point", "Other"}, size, true), one) << "another text finds its own place";
        // The label's ink lies right of the dot, which stays whole.
        const QImage dot = draw({"Harbor Point"}, size, false);
        // The marker is taken to be 4 + 2 * size pixels across: radius 3 at size 1 and 8 at size
        // 6. A change to the painter's marker sizes has to be followed here.
        const double radius = (4 + 2 * size) / 2;
        const QPointF at = kView.WorldToScreen(QPointF(0, 0));
        // Both pictures hold the same dot, so a pixel that differs is label ink. At size 6 it must
        // lie right of x 108, which also shows that the dot is not written over.
        int labelInk = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (one.pixel(x, y) != dot.pixel(x, y)) {
                    ++labelInk;
                    EXPECT_GT(x, at.x() + radius) << "ink at " << x << "," << y;
                }
        EXPECT_GT(labelInk, 0);
    }
}

TEST(MapPainter, ColoursAreBlueGreenRed)
{
    // Blue 9F, green DE and red FD change places. The opacity 0.5 gives 127.5 of 255, rounded up
    // to 128.
    EXPECT_EQ(mapkit::MapColor(0x9FDEFD).rgb() & 0xFFFFFF, 0xFDDE9Fu);
    EXPECT_EQ(mapkit::MapColor(0xFF8000, 0.5).alpha(), 128);
}

}  // namespace

// A selected site inside a selected area, both in the selection's default yellow: the site stays
// visible (on a backing that stands apart from its colour); an unselected one is drawn as before.
TEST(MapPainter, ASelectedPointStaysVisibleOverASelectedAreaOfItsColour)
{
    MapTestLayer area;
    area.AddBox(-8, -4, 8, 4);
    // Feature 1 is the area's single box. In the sites layer below, the same number selects the
    // point at 0,0 and leaves the one at 4,0 unselected.
    area.layer->Selection = {1};
    MapTestLayer sites(mapkit::atPoint);
    sites.AddPoint(0, 0);
    sites.AddPoint(4, 0);
    sites.layer->LayerSymbol.PenStyle = mapkit::atSolid;   // a black dot
    sites.layer->Selection = {1};
    const QImage image = Draw({area.layer, sites.layer});
    // Taken inside the area but far from both sites, as the colour the counts below compare with.
    const QRgb yellow = At(image, -6, 2);
    EXPECT_EQ(yellow, 0xFFFF00u);   // the area's selection colour
    // Counts the pixels unlike the area's yellow in a square of 17 x 17 around a place. The sites
    // lie 40 pixels apart, so their squares do not overlap.
    const auto differing = [&](double lon, double lat) {
        const QPointF c = kView.WorldToScreen(QPointF(lon, lat));
        int n = 0;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                n += (image.pixel(int(c.x()) + dx, int(c.y()) + dy) & 0xFFFFFF) != yellow;
        return n;
    };
    EXPECT_GT(differing(0, 0), 10) << "the selected site shows";
    // The middle of the selected site is yellow like the area, so the differing pixels counted
    // above must come from what is drawn around it.
    EXPECT_EQ(At(image, 0, 0), yellow) << "in its own colour";
    EXPECT_GT(differing(4, 0), 10) << "the unselected site shows in its own symbol";
    // A place without a site gives 0, which shows that the area itself adds nothing to the counts.
    EXPECT_EQ(differing(-4, 0), 0);
}
