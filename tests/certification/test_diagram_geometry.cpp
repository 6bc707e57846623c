// Where the diagram puts lines, arrow heads, loops, knobs, dropped stations, the station dialog and
// the palette buttons, and which line a press hits.
#include "certification/DiagramGeometry.h"

#include <gtest/gtest.h>

using namespace DiagramGeometry;

namespace {

// Stations are squares of this side, so their centres lie 427.5 in from each edge, a number that
// recurs in the expected values.
constexpr double kPicture = 855;
Rect Station(double left, double top) { return Rect{left, top, kPicture, kPicture}; }

// Compares end by end, so a line drawn the other way round fails. The tolerance absorbs rounding
// in computed slopes.
void ExpectSegment(const Segment& got, const Segment& want)
{
    EXPECT_NEAR(got.x1, want.x1, 1e-3);
    EXPECT_NEAR(got.y1, want.y1, 1e-3);
    EXPECT_NEAR(got.x2, want.x2, 1e-3);
    EXPECT_NEAR(got.y2, want.y2, 1e-3);
}

} // namespace

// Lines follow the way from centre to centre, cut at the facing edges. For "steep upwards" the
// centres are (427.5, 2427.5) and (527.5, 427.5): at y 2000 the line has gone 427.5 of 2000 up, so
// x is 427.5 + 21.375 = 448.875. Two stations on one spot have no direction and are taken as flat,
// left to right.
TEST(DiagramGeometry, LinkLinesRunBetweenPictureEdges)
{
    struct Case {
        const char* name;
        Rect first, second;
        Segment want;
    };
    const Case cases[] = {
        {"flat, left to right", Station(0, 0), Station(2000, 0), {855, 427.5, 2000, 427.5}},
        {"flat, right to left", Station(2000, 0), Station(0, 0), {2000, 427.5, 855, 427.5}},
        {"45 degrees counts as flat", Station(0, 0), Station(1000, 1000), {855, 855, 1000, 1000}},
        {"vertical is steep", Station(0, 0), Station(0, 2000), {427.5, 855, 427.5, 2000}},
        {"steep upwards", Station(0, 2000), Station(100, 0), {448.875, 2000, 506.125, 855}},
        {"same spot crosses over", Station(0, 0), Station(0, 0), {855, 427.5, 0, 427.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSegment(LinkLineEnds(c.first, c.second), c.want);
    }
}

// Each stroke starts 290 back from the tip and 78 to one side, and ends at the tip: 1000 - 290 =
// 710. With atFirstEnd the tip is the line's first point and the head is turned about, which also
// swaps the sides of the two strokes.
TEST(DiagramGeometry, ArrowHeadsOpenBackFromTheTip)
{
    struct Case {
        const char* name;
        Segment line;
        bool atFirstEnd;
        Segment stroke1, stroke2;
    };
    const Case cases[] = {
        {"rightwards, receiving end", {0, 0, 1000, 0}, false, {710, -78, 1000, 0}, {710, 78, 1000, 0}},
        {"rightwards, opposite link", {0, 0, 1000, 0}, true, {290, 78, 0, 0}, {290, -78, 0, 0}},
        {"downwards", {0, 0, 0, 1000}, false, {78, 710, 0, 1000}, {-78, 710, 0, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ArrowHead h = ArrowHeadOn(c.line, c.atFirstEnd);
        ExpectSegment(h.stroke1, c.stroke1);
        ExpectSegment(h.stroke2, c.stroke2);
    }
}

TEST(DiagramGeometry, SelfLoopsRunFromKnobToStationEdge)
{
    const Rect station = Station(2000, 2000);
    // The knob stands one station width to the left, 2000 - 855 = 1145, and centred in height,
    // 2000 + (855 - 210) / 2 = 2322.5.
    const Point knob = DefaultKnobPlace(station, 210);
    EXPECT_EQ(knob, (Point{1145, 2322.5}));

    struct Case {
        const char* name;
        Rect knob;
        Segment stroke1, stroke2;
    };
    // Flat strokes leave the knob's middle, 1145 + 105 = 1250, at its bottom and top, and end at
    // the station's nearer side, 2000 or 2855. Steep ones leave at the knob's right and left edges
    // instead.
    const Case cases[] = {
        {"default place, flat", {1145, 2322.5, 210, 210}, {1250, 2532.5, 2000, 2532.5}, {1250, 2322.5, 2000, 2322.5}},
        {"above the station, steep", {2322.5, 500, 210, 210}, {2532.5, 605, 2532.5, 2000}, {2322.5, 605, 2322.5, 2000}},
        {"right of the station", {3500, 2322.5, 210, 210}, {3605, 2532.5, 2855, 2532.5}, {3605, 2322.5, 2855, 2322.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SelfLoop loop = SelfLoopStrokes(c.knob, station);
        ExpectSegment(loop.stroke1, c.stroke1);
        ExpectSegment(loop.stroke2, c.stroke2);
    }
}

TEST(DiagramGeometry, KnobDragsStayOnCanvasAndOutOfTheirStation)
{
    const Rect station = Station(2000, 2000);
    struct Case {
        const char* name;
        Rect now;
        double left, top;
        Point want;
    };
    // The place the knob has now decides the side it is stopped at: coming from the left it rests
    // at 2000 - 210 = 1790, from the right at 2855. A knob already inside moves freely, so it can
    // be dragged out. The canvas is 15120 by 11520, which gives 15120 - 210 = 14910 at the right
    // edge.
    const Case cases[] = {
        {"free move", {1145, 2322, 210, 210}, 1000, 1000, {1000, 1000}},
        {"from the left", {1145, 2322, 210, 210}, 1900, 2322, {1790, 2322}},
        {"touching counts", {1145, 2322, 210, 210}, 1791, 2322, {1790, 2322}},
        {"from the right", {2900, 2322, 210, 210}, 2800, 2322, {2855, 2322}},
        {"from above", {2300, 1700, 210, 210}, 2300, 1900, {2300, 1790}},
        {"from below", {2300, 2900, 210, 210}, 2300, 2800, {2300, 2855}},
        {"already inside", {2300, 2300, 210, 210}, 2310, 2310, {2310, 2310}},
        {"held at the left edge", {500, 500, 210, 210}, -50, 500, {0, 500}},
        {"held at the bottom right", {500, 500, 210, 210}, 15000, 11500, {14910, 11310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KnobDragPlace(c.now, c.left, c.top, station), c.want);
    }
}

TEST(DiagramGeometry, StationsStayOnCanvas)
{
    // The result is in whole units: 20.5 comes back as 20.
    EXPECT_EQ(StationDragPlace(-10.4, 20.5, kPicture, kPicture), (Point{0, 20}));
    EXPECT_EQ(StationDragPlace(15000, 11000, kPicture, kPicture), (Point{14265, 10665}));
    EXPECT_EQ(DropPlace(-10, -10, kPicture, kPicture, 300), (Point{0, 0}));
    // The last argument is height kept free below a dropped station: 11520 - 855 - 300 = 10365,
    // where a drag may go down to 10665.
    EXPECT_EQ(DropPlace(15000, 11000, kPicture, kPicture, 300), (Point{14265, 10365}));
    EXPECT_EQ(DropPlace(700, 800, kPicture, kPicture, 300), (Point{700, 800}));
}

TEST(DiagramGeometry, PressesHitTheFirstNearLine)
{
    struct Case {
        const char* name;
        Segment line;
        double x, y;
        bool near;
    };
    // The tolerance is 100 and itself misses, while the line's own end still counts. The order of
    // the ends makes no difference, as the reversed diagonal shows.
    const Case cases[] = {
        {"above a flat line", {0, 0, 1000, 0}, 500, 99, true},
        {"at the tolerance", {0, 0, 1000, 0}, 500, 100, false},
        {"below a flat line", {0, 0, 1000, 0}, 500, -99, true},
        {"at the end", {0, 0, 1000, 0}, 1000, 0, true},
        {"beyond the end", {0, 0, 1000, 0}, 1001, 0, false},
        {"beside a vertical line", {0, 0, 0, 1000}, 99, 500, true},
        {"far beside a vertical line", {0, 0, 0, 1000}, 101, 500, false},
        {"beyond a vertical line", {0, 0, 0, 1000}, 0, 1001, false},
        {"along a reversed diagonal", {1000, 1000, 0, 0}, 500, 560, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNearLine(c.line, c.x, c.y), c.near);
    }
    // The result is the index of a link, whose strokes are tried together. At (500, 10) link 1 is
    // 40 away and link 2 only 10, yet the earlier one wins. (2500, 200) misses the first stroke of
    // link 3 but is 10 from its second.
    const std::vector<std::vector<Segment>> lines = {
        {{0, 2000, 1000, 2000}}, {{0, 50, 1000, 50}}, {{0, 0, 1000, 0}}, {{2000, 0, 3000, 0}, {2000, 210, 3000, 210}}};
    EXPECT_EQ(FirstLineHit(lines, 500, 10), 1);
    EXPECT_EQ(FirstLineHit(lines, 2500, 200), 3);
    EXPECT_EQ(FirstLineHit(lines, 500, 1000), -1);
}

TEST(DiagramGeometry, StationDialogGoesBesideThePalette)
{
    struct Case {
        const char* name;
        bool visible;
        Rect palette;
        double width, height;
        Point want;
    };
    // The right side is tried first, then the left: 12000 + 3360 already reaches 15360, so the
    // dialog goes to 12000 - 4000 = 8000. Where neither side has room it ends 500 short of the
    // right and bottom edges, 15360 - 9000 - 500 = 5860. A dialog larger than the screen starts at
    // 0 instead of a negative place.
    const Case cases[] = {
        {"hidden palette centres", false, {}, 4000, 3000, {5680, 4260}},
        {"right of the palette", true, {100, 6000, 7000, 5000}, 4000, 3000, {7100, 6000}},
        {"palette at the right edge", true, {12000, 1000, 3360, 5000}, 4000, 3000, {8000, 1000}},
        {"too tall beside a top-left palette", true, {0, 0, 7000, 5000}, 9000, 10000, {5860, 1020}},
        {"larger than the screen", false, {}, 20000, 12000, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceDialog(c.visible, c.palette, c.width, c.height, 15360, 11520), c.want);
    }
}

TEST(DiagramGeometry, PaletteButtonsSitSixToARow)
{
    struct Case {
        int index;
        double left, top;
    };
    // Buttons are 1100 wide with 50 between them, so the step is 1150. Index 13 is row 2, column
    // 1: left 50 + 1150, top 50 + 2 * 1150 = 2350.
    for (const Case& c : {Case{0, 50, 50}, Case{5, 5800, 50}, Case{6, 50, 1200}, Case{13, 1200, 2350}}) {
        SCOPED_TRACE(c.index);
        const Rect r = PaletteButton(c.index);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.width, 1100);
    }
    // The legend starts where the next row would, so 7 buttons in two rows give 2350. An empty
    // palette still leaves room for one row.
    for (auto [count, top] : {std::pair{0, 1200}, {1, 1200}, {6, 1200}, {7, 2350}, {12, 2350}, {13, 3500}}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(PaletteLegendTop(count), top);
    }
}

TEST(DiagramGeometry, RepeatersGoToTheFirstFreeCell)
{
    // Four rows of eight cells, two picture widths (1710) apart. These are the places tried, row
    // by row from the left.
    std::vector<Point> everyCell;
    for (double top = 3840; top <= 8970; top += 1710)
        for (double left = 1710; left <= 13680; left += 1710)
            everyCell.push_back({left, top});
    struct Case {
        const char* name;
        std::vector<Point> stations;
        Point want;
    };
    // A station at (1800, 3900) takes the first cell, but one exactly 855 to the right of it
    // leaves it free. With every cell taken, the first column of the last row is used; with no
    // station at all the place is in column 0, outside the cells.
    const Case cases[] = {
        {"no station", {}, {0, 3840}},
        {"stations elsewhere", {{100, 100}}, {1710, 3840}},
        {"first cell taken", {{100, 100}, {1800, 3900}}, {3420, 3840}},
        {"at the cell's reach", {{1710 + 855, 3840}}, {1710, 3840}},
        {"every cell taken", everyCell, {1710, 8970}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RepeaterCell(c.stations), c.want);
    }
}
