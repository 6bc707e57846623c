#pragma once
// Where the certification diagram puts its lines, arrow heads, self-link loops and knobs, how a
// press is matched to a line, and where dialogs and palette buttons go. All values are twips of the
// canvas, y growing downwards. Pure functions: the canvas only places what these compute.
#include <vector>

namespace DiagramGeometry {

constexpr int kCanvasWidth = 15120;
constexpr int kCanvasHeight = 11520;
constexpr double kArrowLength = 300;
constexpr double kNearLineTolerance = 100;

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Nearest whole twip, halves to the even one.
int RoundTwip(double value);

// The line between two station pictures, pulled in to their edges along the line joining their
// centres. Half the first picture's width serves as the half size of both pictures; the second
// end lies at the second station.
Segment LinkLineEnds(const Rect& first, const Rect& second);

// The two strokes of an arrow head, each ending at the tip: the line's second end, or its first end
// when atFirstEnd (the head of the opposite link on a shared line).
struct ArrowHead {
    Segment stroke1, stroke2;
};
ArrowHead ArrowHeadOn(const Segment& line, bool atFirstEnd);

// The two parallel strokes of a self link's loop from its knob to the station edge facing it. The
// arrow head of the link goes on stroke2 at its second end (the station).
struct SelfLoop {
    Segment stroke1, stroke2;
};
SelfLoop SelfLoopStrokes(const Rect& knob, const Rect& station);

// A knob not placed yet: one picture width left of the station, centred on it vertically.
Point DefaultKnobPlace(const Rect& station, double knobHeight);

// Where a dragged knob goes: held on the canvas and pushed out of its station's picture on the side
// it comes from (judged by its present place).
Point KnobDragPlace(const Rect& knobNow, double newLeft, double newTop, const Rect& station);

// Where a dragged station picture goes: held on the canvas (its label is not counted).
Point StationDragPlace(double newLeft, double newTop, double width, double height);

// Where a station dropped from the palette goes, so that picture and label fit on the canvas.
Point DropPlace(double left, double top, double pictureWidth, double pictureHeight, double labelHeight);

// True when the point lies within the tolerance of the line: measured vertically for shallow lines,
// horizontally for steep ones, and never beyond the line's ends.
bool IsNearLine(const Segment& line, double x, double y);

// The first of the lines (in the order they were filed) that a press at x, y hits; each entry holds
// the segments of one line (one for a link line, two for a self loop). -1 when none is hit.
int FirstLineHit(const std::vector<std::vector<Segment>>& lines, double x, double y);

// Where the station dialog goes beside the stations palette (or centred when the palette is hidden).
Point PlaceDialog(bool paletteVisible, const Rect& palette, double dialogWidth, double dialogHeight,
                  double screenWidth, double screenHeight);

// Where a new repeater goes: the first cell of a 1710-twip grid, row by row from one third of the
// canvas height, with no station within 855 twips of it both ways; the first cell of the last row
// when all are taken; left 0 when there is no station at all.
Point RepeaterCell(const std::vector<Point>& stations);

// The stations palette: six 1100-twip buttons a row with 50-twip margins and gaps.
constexpr int kPaletteButtonSize = 1100;
constexpr int kPalettePitch = 1150;
constexpr int kPaletteInnerWidth = 6950;
Rect PaletteButton(int index);
// Top of the legend below the buttons; there is always room for at least one row.
int PaletteLegendTop(int buttonCount);

} // namespace DiagramGeometry
