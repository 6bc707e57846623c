/*
 * Computes positions for the diagram from the rectangles, segments and points passed in, and keeps
 * nothing between calls. The line functions split at a slope of 1 in size: shallow lines are
 * solved for y from x, steep ones for x from y, so that no division by a slope near zero occurs.
 * ArrowHeadOn and IsNearLine take segments of the kind that LinkLineEnds and SelfLoopStrokes
 * return. The placing functions shift a wanted position until it fits the canvas or the screen.
 */
#include "DiagramGeometry.h"

#include "platform/core/Variant.h"
#include "shared/modKavloUtilities.h"

#include <algorithm>
#include <cmath>

namespace DiagramGeometry {

namespace {
constexpr double kPi = 3.14159265358979;
// Keeps a vertical line from dividing by zero.
constexpr double kNudge = 0.00001;

Point At(double x, double y) { return Point{x, y}; }
} // namespace

int RoundTwip(double value) { return static_cast<int>(RoundHalfEven(value)); }

Segment LinkLineEnds(const Rect& first, const Rect& second)
{
    // Half the width is also used downwards, so the pictures are treated as squares. With 800-twip
    // pictures at (0, 0) and (2000, 1000) the centres are (400, 400) and (2400, 1400), g is 0.5
    // and c is 200; the line then runs from (800, 600) to (2000, 1200).
    const double b = first.width / 2;
    const double x1 = first.left + b, y1 = first.top + b;
    double x2 = second.left + b;
    const double y2 = second.top + b;
    if (x2 == x1)
        x2 += kNudge;
    const double g = (y2 - y1) / (x2 - x1);
    const double c = y1 - x1 * g;
    Segment s;
    // A shallow line leaves through the left or right edge, a steep one through the top or bottom;
    // the comparison of the centres picks the edge facing the other station.
    if (g >= -1 && g <= 1) {
        s.x1 = x1 <= x2 ? x1 + b : x1 - b;
        s.x2 = x1 <= x2 ? x2 - b : x2 + b;
        s.y1 = c + s.x1 * g;
        s.y2 = c + s.x2 * g;
    } else {
        s.y1 = y2 >= y1 ? y1 + b : y1 - b;
        s.y2 = y2 >= y1 ? y2 - b : y2 + b;
        s.x1 = (s.y1 - c) / g;
        s.x2 = (s.y2 - c) / g;
    }
    return s;
}

ArrowHead ArrowHeadOn(const Segment& line, bool atFirstEnd)
{
    const double a = modKavloUtilities::VectorAngle(RoundTwip(line.y2 - line.y1), RoundTwip(line.x2 - line.x1));
    const double tipX = atFirstEnd ? line.x1 : line.x2;
    const double tipY = atFirstEnd ? line.y1 : line.y2;
    // The strokes lie 15 degrees to either side of the line: t is one side, and t2, 30 degrees
    // less, the other. At the first end the direction is turned by half a circle. For an angle of
    // 0 and a tip at (1000, 500) the strokes start at (710, 422) and (710, 578).
    const double t = a + kPi / 12 - (atFirstEnd ? kPi : 0);
    ArrowHead h;
    h.stroke1 = {double(RoundTwip(tipX - kArrowLength * std::cos(t))), double(RoundTwip(tipY - kArrowLength * std::sin(t))),
                 tipX, tipY};
    const double t2 = t - kPi / 6;
    h.stroke2 = {double(RoundTwip(tipX - kArrowLength * std::cos(t2))),
                 double(RoundTwip(tipY - kArrowLength * std::sin(t2))), tipX, tipY};
    return h;
}

SelfLoop SelfLoopStrokes(const Rect& knob, const Rect& station)
{
    const double hs = station.width / 2, hk = knob.width / 2;
    const double kx = knob.left + hk, ky = knob.top + hk;
    double sx = station.left + hs;
    const double sy = station.top + hs;
    if (sx == kx)
        sx += kNudge;
    const double g = (sy - ky) / (sx - kx);
    const double c = ky - kx * g;
    SelfLoop loop;
    // The strokes run half a knob width to either side of the centre line, offset vertically when
    // it is shallow and horizontally when it is steep. A 200-twip knob centred on (1100, 1400),
    // left of an 800-twip station at (2000, 1000), gives strokes at y 1500 and 1300 from x 1100 to
    // 2000.
    if (g >= -1 && g <= 1) {
        const double o = sx >= kx ? sx - hs : sx + hs;
        const double yk = c + g * kx, yo = c + g * o;
        loop.stroke1 = {kx, yk + hk, o, yo + hk};
        loop.stroke2 = {kx, yk - hk, o, yo - hk};
    } else {
        const double o = sy >= ky ? sy - hs : sy + hs;
        const double xk = (ky - c) / g, xo = (o - c) / g;
        loop.stroke1 = {xk + hk, ky, xo + hk, o};
        loop.stroke2 = {xk - hk, ky, xo - hk, o};
    }
    return loop;
}

Point DefaultKnobPlace(const Rect& station, double knobHeight)
{
    return At(station.left - station.width, station.top + station.height / 2 - knobHeight / 2);
}

Point KnobDragPlace(const Rect& knobNow, double newLeft, double newTop, const Rect& s)
{
    // The far edge is tested before zero, so a knob larger than the canvas would end at 0 and not
    // at a negative place.
    double left = RoundTwip(newLeft), top = RoundTwip(newTop);
    if (left + knobNow.width > kCanvasWidth)
        left = kCanvasWidth - knobNow.width;
    if (left < 0)
        left = 0;
    if (top + knobNow.height > kCanvasHeight)
        top = kCanvasHeight - knobNow.height;
    if (top < 0)
        top = 0;
    // Touching edges count as overlapping. A knob already pushed against the station therefore
    // gets the same place again.
    const bool overlaps =
        left + knobNow.width >= s.left && left <= s.right() && top + knobNow.height >= s.top && top <= s.bottom();
    if (overlaps) {
        // The sides are tried in the order left, right, top, bottom, so a knob now standing off a
        // corner, left of and above the station, is pushed out to the left.
        if (knobNow.left < s.left)
            left = s.left - knobNow.width;
        else if (knobNow.right() > s.right())
            left = s.right();
        else if (knobNow.top < s.top)
            top = s.top - knobNow.height;
        else if (knobNow.bottom() > s.bottom())
            top = s.bottom();
    }
    return At(left, top);
}

Point StationDragPlace(double newLeft, double newTop, double width, double height)
{
    double left = RoundTwip(newLeft), top = RoundTwip(newTop);
    if (left + width > kCanvasWidth)
        left = kCanvasWidth - width;
    if (top + height > kCanvasHeight)
        top = kCanvasHeight - height;
    return At(std::max(left, 0.0), std::max(top, 0.0));
}

Point DropPlace(double left, double top, double pictureWidth, double pictureHeight, double labelHeight)
{
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    if (left + pictureWidth > kCanvasWidth)
        left = kCanvasWidth - pictureWidth;
    // The label hangs below the picture and takes its share of the height: with a picture of 855
    // and a label of 200, the lowest top is 11520 - 1055 = 10465.
    if (top + pictureHeight + labelHeight > kCanvasHeight)
        top = kCanvasHeight - pictureHeight - labelHeight;
    return At(left, top);
}

bool IsNearLine(const Segment& line, double x, double y)
{
    double x2 = line.x2;
    if (x2 == line.x1)
        x2 += kNudge;
    const double m = (line.y2 - line.y1) / (x2 - line.x1);
    const double c = line.y1 - line.x1 * m;
    // The ends are checked along the same axis that the line is solved from. On the line from (0,
    // 0) to (1000, 500) a press at (400, 280) is 80 off and hits; at (400, 300) it is exactly 100
    // off and misses.
    if (m >= -1 && m <= 1) {
        const bool between = x >= std::min(line.x1, x2) && x <= std::max(line.x1, x2);
        return between && std::abs((m * x + c) - y) < kNearLineTolerance;
    }
    const bool between = y >= std::min(line.y1, line.y2) && y <= std::max(line.y1, line.y2);
    return between && std::abs((y - c) / m - x) < kNearLineTolerance;
}

int FirstLineHit(const std::vector<std::vector<Segment>>& lines, double x, double y)
{
    for (size_t i = 0; i < lines.size(); ++i)
        for (const Segment& s : lines[i])
            if (IsNearLine(s, x, y))
                return int(i);
    return -1;
}

Point PlaceDialog(bool paletteVisible, const Rect& palette, double dialogWidth, double dialogHeight,
                  double screenWidth, double screenHeight)
{
    const double pl = RoundTwip(palette.left), pt = RoundTwip(palette.top);
    const double pw = RoundTwip(palette.width), ph = RoundTwip(palette.height);
    const double dw = RoundTwip(dialogWidth), dh = RoundTwip(dialogHeight);
    double left, top;
    // Tried in turn: right of the palette, left of it, then below it at its left edge. If the
    // dialog would pass the bottom of the screen it goes above the palette, and if that fails too,
    // into the lower right corner, 500 twips in. With a 7000 by 5000 palette at (1000, 1000) on a
    // screen 15360 wide and 11520 high, a dialog 8000 wide and 4000 high fits on neither side and
    // lands at (1000, 6000).
    if (paletteVisible) {
        left = pl + pw;
        top = pt;
        if (dw + left > screenWidth)
            left = pl - dw;
        if (left < 0) {
            left = pl;
            top = pt + ph;
        }
        if (dh + top > screenHeight)
            top = pt - dh;
        if (top < 0) {
            top = screenHeight - dh - 500;
            left = screenWidth - dw - 500;
        }
    } else {
        left = std::floor((screenWidth - dw) / 2);
        top = std::floor((screenHeight - dh) / 2);
    }
    return At(std::max(left, 0.0), std::max(top, 0.0));
}

Point RepeaterCell(const std::vector<Point>& stations)
{
    double top = kCanvasHeight / 3, left = 0;
    auto taken = [&](double l, double t, bool all) {
        for (const Point& p : stations)
            if (all || (p.x > l - 855 && p.x < l + 855 && p.y > t - 855 && p.y < t + 855))
                return true;
        return false;
    };
    // With all set, any station at all makes the start cell count as taken, so the search proper
    // begins at left 1710.
    bool all = true; // before the first step the whole station set counts
    while (taken(left, top, all)) {
        all = false;
        left += 1710;
        // Lefts run from 1710 to 13680, eight to a row, and tops from 3840 to 8970. The next top,
        // 10680, exceeds 10665, so it is taken back and the search ends there.
        if (left > kCanvasWidth - 855) {
            left = 1710;
            top += 1710;
            if (top > kCanvasHeight - 855) {
                top -= 1710;
                break;
            }
        }
    }
    return At(left, top);
}

Rect PaletteButton(int index)
{
    // Index 7 is column 1 of row 1, at (1200, 1200).
    const int c = index % 6, r = index / 6;
    return Rect{double(50 + kPalettePitch * c), double(50 + kPalettePitch * r), double(kPaletteButtonSize),
                double(kPaletteButtonSize)};
}

int PaletteLegendTop(int buttonCount)
{
    // Adding 5 before the division rounds up: 7 buttons need 2 rows and put the legend at 2350.
    const int rows = (std::max(buttonCount, 1) + 5) / 6;
    return rows * kPalettePitch + 50;
}

} // namespace DiagramGeometry
