#pragma once
// The arithmetic of a curve plot, free of widgets: which offsets are visible (the automatic span
// and left end of the editor and of the display), how an offset and a level map to twips of the
// plot in the linear and the logarithmic layout and back, the axis ticks, and the centre text and
// caption under the frequency axis. Every function is guarded so that a span of 0, an empty dB
// range or a tick step that rounds to 0 gives a drawable result instead of a division by zero or
// an endless loop.
#include <QList>
#include <QString>
#include <functional>

namespace CurvePlot {

// The units items' "no value" marker and the undefined number.
double Blank();
bool IsBlank(double x);
constexpr double kUndefined = 1.79769313486231E+308;
// Largest frequency the range controls allow, in stored units.
constexpr double kFreqCap = 9.99E14;
// Half-width of the band around the centre line of the logarithmic layout, twips.
constexpr double kLogGap = 200;

// Nearest whole number, halves to the even neighbour.
double Nearest(double x);
// b lies strictly within 1E-12 of a.
bool NearlyEqual(double a, double b);
// Empty for the blank marker, otherwise the shortest text of x.
QString ScaleValueText(double x);
// The whole number v as the axis labels print it ("-80", "20").
QString NumberText(double v);

// log10 (offsets below 1 taken as 1) on the log axis, the offset itself on the linear one.
double ToAxisX(double offset, bool log);
double FromAxisX(double axisValue, bool log);

// The two axis lines of a plot, twips: the horizontal axis from hx1 to hx2 at height hy, the
// vertical one at vx from vy1 (top) to vy2 (bottom).
struct Axes {
    double hx1 = 720, hx2 = 8640, hy = 2880;
    double vx = 720, vy1 = 480, vy2 = 2880;
};

// Level to y: y = ZeroDbY - level * YScale.
struct VerticalMap {
    double lowerDb = 0, upperDb = 0;
    double yScale = 0, zeroDbY = 0;
    double Y(double level) const { return Nearest(zeroDbY - level * yScale); }
    double Level(double y) const { return yScale == 0 ? 0 : (zeroDbY - y) / yScale; }
};
// A dB range of 0 is widened to 10 dB above the lower end.
VerticalMap MapLevels(const Axes& axes, double lowerDb, double upperDb);

// Offset to x, linear or logarithmic (one- or two-sided).
struct HorizontalMap {
    bool log = false;
    bool twoSided = true;
    double leftOffset = 0, span = 0;
    double xScale = 0, zeroOffsetX = 0;
    double firstDecade = 0, lastDecade = 0;
    double hx1 = 0, hx2 = 0;
    double maxVisible = 0;  // MaxVisible, worked out once by the Map functions
    // Largest visible coordinate: the right end (linear) or the largest absolute offset (log).
    double MaxVisible() const;
    // x of a coordinate; clamped is set when it had to be moved onto the visible range.
    double X(double coordinate, bool& clamped) const;
    // The coordinate under x (the inverse of X inside the visible range).
    double Coordinate(double x) const;
};
// A span of 0 or less is taken as 1 stored unit.
HorizontalMap MapLinear(const Axes& axes, double leftOffset, double span);
HorizontalMap MapLog(const Axes& axes, double leftOffset, double span, bool twoSided);

// Levels from lower to upper (either direction) in steps of `step`, both ends included; empty for
// a step of 0.
QList<double> LevelTicks(double lower, double upper, double step);
// Linear offset ticks: the multiples of step from the first at or right of left to the last at or
// left of right, at most eleven; empty when the step is 0 or not finite.
QList<double> OffsetTicks(double left, double right, double step);

// "<<" and ">>": the left end moved by a fifth of the span (a decade on the log axis), kept when
// the range stays inside the frequency cap.
double PanLeftOffset(double leftOffset, double span, bool log, bool right);
// The zoom arrows: a value below the rest value 10 widens the span tenfold, above it narrows it.
double ZoomSpan(double span, int value);

// The automatic span. `shown` rounds a raw span to what the frequency converter shows (three
// significant digits in the scale's display units) and back; `displayUnit` is one display unit of
// the scale box in stored units.
struct RangeInput {
    QList<double> offsets;  // non-blank offsets of the points
    bool log = false;
    bool fkFocus = false;   // the editor's Fk box has the focus
    double savedFk = 0;
    double fk = 0;          // added to the linear left end (blank or 0 for none)
    double span = 0;        // the span now in the scale box
    double displayUnit = 1;
    std::function<double(double)> shown;
};
double EditorAutoSpan(const RangeInput& in);
double EditorLeftOffset(const RangeInput& in);
// The display compares absolute offsets in the log layout too, as the editor does.
double DisplayAutoSpan(const RangeInput& in);
double DisplayLeftOffset(const RangeInput& in);

// The dB range the display computes from the curves' levels when the configuration asks for it;
// lowerFirst keeps the configured direction (upper end above the lower one).
void AutoLevels(double lo, double hi, bool lowerFirst, double& plotLower, double& plotUpper);

// Texts under the frequency axis of the editor: the centre label at offset 0 and the caption.
QString EditorCentreText(const QString& fxText, const QString& peakRelativeTo, bool log, bool fkVisibleAndUnfocused);
QString EditorCaption(const QString& fxText, const QString& peakRelativeTo, bool fkVisible);
// The same for the display, from the curve's Factor and Constant (nullptr for Null).
QString DisplayCentreText(const double* factor, const double* constant, const QString& peakRelativeTo, bool log);
QString DisplayCaption(const double* factor, const double* constant, const QString& peakRelativeTo,
                       const QString& peakMethod, const QString& xLabel, bool log);

}  // namespace CurvePlot
