/*
 * Converts offsets and levels to drawing coordinates and back, and chooses the ranges, ticks and
 * texts for a curve plot. MapLinear and MapLog fill a HorizontalMap, whose X and Coordinate then
 * translate single points; MapLevels prepares the vertical scale. Automatic ranges come in an
 * editor and a display form, which share the scans Spread and SmallestAbsolute. A caller gets the
 * span first, as the linear left offset is worked out from it.
 */
#include "curves/CurvePlotRules.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "controls/StdUnitsCatalog.h"
#include "curves/OffsetLevelCurve.h"

namespace CurvePlot {

namespace {
double Log10(double x) { return clsSpectralCurve::Log10To14Digits(x); }
double Pow10(double x) { return clsSpectralCurve::Pow10To14Digits(x); }
double Sign(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
// Ticks and labels never number more than this; a range that would is drawn without them.
constexpr int kMaxLevelTicks = 2000;
}  // namespace

double Blank() { return StdUnits::BlankValue(); }
bool IsBlank(double x) { return StdUnits::IsBlank(x); }

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Infinities and NaN come back
// unchanged.
double Nearest(double x)
{
    if (!std::isfinite(x))
        return x;
    // The default rounding mode takes halves to the even neighbour.
    return std::nearbyint(x);
}

bool NearlyEqual(double a, double b)
{
    if (a < b)
        return a + 1E-12 > b;
    return a - 1E-12 < b;
}

QString ScaleValueText(double x)
{
    if (IsBlank(x))
        return QString();
    return QString::number(x, 'g', 15);
}

QString NumberText(double v) { return QString::number(v, 'g', 15); }

// On a logarithmic axis every offset below 1, negative ones included, counts as 1 and lands at 0,
// so no logarithm of zero or less is taken.
double ToAxisX(double offset, bool log)
{
    if (!log)
        return offset;
    return Log10(offset < 1 ? 1 : offset);
}

// Undoes ToAxisX for offsets from 1 up: 1000 goes to 3 and back. An offset of 0.2 comes back as 1.
double FromAxisX(double axisValue, bool log) { return log ? Pow10(axisValue) : axisValue; }

VerticalMap MapLevels(const Axes& axes, double lowerDb, double upperDb)
{
    VerticalMap m;
    if (!std::isfinite(lowerDb))
        lowerDb = 0;
    // Equal limits would make the span 0 and the division below fail, so they are opened to 10 dB.
    if (!std::isfinite(upperDb) || upperDb == lowerDb)
        upperDb = lowerDb + 10;
    m.lowerDb = lowerDb;
    m.upperDb = upperDb;
    const double height = Nearest(axes.vy2 - axes.vy1);
    const double span = std::fabs(upperDb - lowerDb);
    m.yScale = Sign(upperDb - lowerDb) * height / span;
    // The upper level lies at vy1, also when the limits are reversed and the scale is negative.
    // With vy1 100, vy2 1100 and levels -80 to 20, the scale is 10 and 0 dB lies at 20 * 10 + 100
    // = 300.
    m.zeroDbY = upperDb * m.yScale + axes.vy1;
    return m;
}

// The logarithmic case reads xScale and firstDecade, so both map functions fill maxVisible last.
// It undoes the formula in X for the outer edge of the axis.
double HorizontalMap::MaxVisible() const
{
    if (!log)
        return leftOffset + span * (hx2 - hx1) / std::max(1.0, Nearest(hx2 - hx1));
    const double half = twoSided ? (hx2 - hx1) / 2 : (hx2 - hx1);
    return FromAxisX((half - kLogGap) / xScale + firstDecade, true);
}

// Sets clamped to true but never back to false, so the caller must initialise it and may collect
// it over several points.
double HorizontalMap::X(double c, bool& clamped) const
{
    if (!log) {
        const double right = maxVisible;
        if (c < leftOffset) {
            c = leftOffset + 1;
            clamped = true;
        } else if (c > right) {
            c = right;
            clamped = true;
        }
        return Nearest((c - leftOffset) * xScale + hx1);
    }
    // Offset 0 has no logarithm; it takes the zero line and does not count as clamped.
    if (c == 0)
        return zeroOffsetX;
    const double maxAbs = maxVisible;
    if (c < -maxAbs) {
        c = -maxAbs;
        clamped = true;
    } else if (c > maxAbs) {
        c = maxAbs;
        clamped = true;
    }
    // A point needs no 14-digit cut: its place is rounded to whole twips anyway, and the plain
    // logarithm keeps a redraw of many points quick.
    double d = std::fabs(c) < 1 ? 0 : std::log10(std::fabs(c));
    if (d < firstDecade) {
        // The first decade is cut to 14 digits, which may lie above the plain logarithm of the
        // left offset itself (200 gives 2.3010299956640): a point there is at its place.
        d = ToAxisX(std::fabs(c), true);
        // Still below the first decade after the 14-digit cut: the point is drawn on the zero line
        // and reported as clamped.
        if (d < firstDecade) {
            clamped = true;
            return zeroOffsetX;
        }
    }
    // The gap keeps the first decade apart from the zero line. With firstDecade 2 and xScale 300,
    // offset 10000 lies (4 - 2) * 300 plus the gap to the right of zero, and -10000 as far to the
    // left.
    return Nearest(Nearest(((d - firstDecade) * xScale + kLogGap) * Sign(c)) + zeroOffsetX);
}

// The reverse of X, without its clamping. On a logarithmic axis the zero line itself gives 0,
// because Sign is 0 there.
double HorizontalMap::Coordinate(double x) const
{
    if (!log)
        return (x - zeroOffsetX) / xScale;
    const double d = x - zeroOffsetX;
    return Sign(d) * FromAxisX((std::fabs(d) - kLogGap) / xScale + firstDecade, true);
}

HorizontalMap MapLinear(const Axes& axes, double leftOffset, double span)
{
    HorizontalMap m;
    m.log = false;
    m.hx1 = axes.hx1;
    m.hx2 = axes.hx2;
    m.leftOffset = leftOffset;
    m.span = span > 0 && std::isfinite(span) ? span : 1;
    const double width = std::max(1.0, Nearest(axes.hx2 - axes.hx1));
    m.xScale = width / m.span;
    // This place may lie outside the axis. With hx1 100, a width of 1000, left offset -50 and span
    // 100, the scale is 10 and zero lies at 100 + 500 = 600.
    m.zeroOffsetX = axes.hx1 - leftOffset * m.xScale;
    m.maxVisible = m.MaxVisible();
    return m;
}

HorizontalMap MapLog(const Axes& axes, double leftOffset, double span, bool twoSided)
{
    HorizontalMap m;
    m.log = true;
    m.twoSided = twoSided;
    m.hx1 = axes.hx1;
    m.hx2 = axes.hx2;
    m.leftOffset = leftOffset;
    m.span = span > 0 && std::isfinite(span) ? span : 1;
    const double width = Nearest(axes.hx2 - axes.hx1);
    const double halfWidth = std::trunc(width / 2);
    // The gap is taken off before scaling so that the last decade still ends at the edge. The
    // minimum of 1 keeps the scale positive on a very narrow axis.
    const double available = std::max(1.0, (twoSided ? halfWidth : width) - kLogGap);
    m.firstDecade = ToAxisX(leftOffset, true);
    // A two-sided span covers both sides, so each shows half: left offset 1 and span 19998 reach 1
    // + 9999 = 10000, four decades per side.
    m.lastDecade = ToAxisX(leftOffset + (twoSided ? m.span / 2 : m.span), true);
    // Left offset 0 and span 1 put both ends at decade 0; one decade is then shown, which avoids
    // dividing by zero. The negated comparison catches NaN too.
    if (!(m.lastDecade > m.firstDecade))
        m.lastDecade = m.firstDecade + 1;
    m.xScale = available / (m.lastDecade - m.firstDecade);
    m.zeroOffsetX = twoSided ? axes.hx1 + halfWidth : axes.hx1;
    m.maxVisible = m.MaxVisible();
    return m;
}

// The step may be negative if upper lies below lower: 0 to -100 by -20 gives n = 5 and six ticks.
// A step that points the wrong way gives none.
QList<double> LevelTicks(double lower, double upper, double step)
{
    QList<double> ticks;
    if (step == 0 || !std::isfinite(step) || !std::isfinite(lower) || !std::isfinite(upper))
        return ticks;
    const double n = std::floor((upper - lower) / step);
    if (n < 0 || n > kMaxLevelTicks)
        return ticks;
    for (int i = 0; i <= int(n); ++i)
        ticks.append(lower + i * step);
    return ticks;
}

QList<double> OffsetTicks(double left, double right, double step)
{
    QList<double> ticks;
    if (!(step > 0) || !std::isfinite(step) || !std::isfinite(left) || !std::isfinite(right))
        return ticks;
    // Ticks lie on multiples of the step: left 25 and step 10 start at 20, which the loop raises
    // to 30.
    double first = std::floor(left / step) * step;
    // Counted steps: a step below the numbers' precision must not loop for ever.
    for (int i = 0; i < 3 && first < left; ++i)
        first += step;
    if (first < left)
        return ticks;
    // At most eleven ticks, however wide the range.
    for (int i = 0; i <= 10; ++i) {
        const double t = first + i * step;
        if (t > right)
            break;
        // A step too small to change the number would repeat the same tick, so the list ends here.
        if (!ticks.isEmpty() && t == ticks.last())
            break;
        ticks.append(t);
    }
    return ticks;
}

// Moves by a decade on a logarithmic axis and by a fifth of the span on a linear one: 100 with
// span 50 goes to 110. A move past a limit returns the offset unchanged; a logarithmic 5 cannot go
// left, as 0.5 is below 1.
double PanLeftOffset(double leftOffset, double span, bool log, bool right)
{
    if (!right) {
        if (log)
            return leftOffset / 10 >= 1 ? leftOffset / 10 : leftOffset;
        return leftOffset - span / 5 > -kFreqCap ? leftOffset - span / 5 : leftOffset;
    }
    const double next = log ? leftOffset * 10 : leftOffset + span / 5;
    return next + span <= kFreqCap ? next : leftOffset;
}

// The value is compared with 10: below it the span grows tenfold, above it the span shrinks to a
// tenth, and 10 itself changes nothing. A span of 10 or less is not reduced, nor one enlarged past
// the cap.
double ZoomSpan(double span, int value)
{
    if (value < 10 && span * 10 <= kFreqCap)
        return span * 10;
    if (value > 10 && span > 10)
        return span / 10;
    return span;
}

namespace {
void Spread(const QList<double>& offsets, double& lo, double& hi, bool capped)
{
    // Starting from 0 keeps offset 0 inside the range: 5 and 20 give 0 to 20. Without a usable
    // offset both ends stay 0.
    lo = 0;
    hi = 0;
    for (double o : offsets) {
        if (IsBlank(o) || !std::isfinite(o) || (capped && !(std::fabs(o) < kFreqCap)))
            continue;
        lo = std::min(lo, o);
        hi = std::max(hi, o);
    }
}
double Shown(const RangeInput& in, double raw) { return in.shown ? in.shown(raw) : raw; }
double LinearLeft(const RangeInput& in, bool capped)
{
    double lo, hi;
    Spread(in.offsets, lo, hi, capped);
    // Without negative offsets the curve is treated as mirrored, which centres the zero. Offsets 0
    // and 10 with span 60 and no Fk give lo = -10 and a left offset of -10 - 20 = -30, so the
    // range runs from -30 to 30.
    if (lo == 0)
        lo = -hi;
    if (!IsBlank(in.fk) && std::isfinite(in.fk))
        lo += in.fk;
    return lo - FromAxisX(ToAxisX(in.span, false) * 2 / 6, false);
}
// Zero is skipped because it has no place on a logarithmic scale. If nothing else is left, the
// result is one display unit and largest is 0.
double SmallestAbsolute(const RangeInput& in, bool capped, double& largest)
{
    double lo = std::numeric_limits<double>::max();
    largest = 0;
    bool found = false;
    for (double o : in.offsets) {
        if (IsBlank(o) || o == 0 || !std::isfinite(o) || (capped && !(std::fabs(o) < kFreqCap)))
            continue;
        lo = std::min(lo, std::fabs(o));
        largest = std::max(largest, std::fabs(o));
        found = true;
    }
    return found ? lo : in.displayUnit;
}
}  // namespace

double EditorAutoSpan(const RangeInput& in)
{
    double lo, hi;
    Spread(in.offsets, lo, hi, false);
    double spread = hi - lo;
    // Doubled for the same mirroring as in LinearLeft, so that the span and the left offset fit
    // together.
    if (lo == 0)
        spread *= 2;
    if (spread != 0) {
        double raw;
        if (in.log) {
            const double base = in.fkFocus ? spread + in.savedFk : spread;
            // Comes to 2000 times the base: offsets up to 10 give a spread of 20 and a span of
            // 40000.
            raw = 2 * Pow10(Log10(base) + 3);
        } else {
            raw = 3 * spread;
        }
        return Shown(in, raw);
    }
    if (in.log && in.fkFocus && !IsBlank(in.savedFk))
        return 2 * Pow10(Log10(in.savedFk) + 3);
    return (in.log ? 2000 : 30) * in.displayUnit;
}

double EditorLeftOffset(const RangeInput& in)
{
    if (!in.log)
        return LinearLeft(in, false);
    double largest = 0;
    const double smallest = SmallestAbsolute(in, false, largest);
    // Starts one decade below that of the smallest offset: 200 gives floor(2.3) - 1 = 1, so the
    // axis begins at 10.
    if (!in.fkFocus)
        return Pow10(std::floor(Log10(smallest)) - 1);
    return 2 * Pow10(std::floor(Log10(largest + in.savedFk)) - 1);
}

double DisplayAutoSpan(const RangeInput& in)
{
    double lo, hi;
    Spread(in.offsets, lo, hi, true);
    const double spread = lo == 0 ? 2 * hi : hi - lo;
    if (spread != 0) {
        double span = in.log ? Pow10(Log10(spread) + 3) : 3 * spread;
        // Capped before Shown, so the limit applies to the raw span and not to the converted one.
        span = std::min(span, kFreqCap);
        return Shown(in, span);
    }
    return (in.log ? 1000 : 30) * in.displayUnit;
}

double DisplayLeftOffset(const RangeInput& in)
{
    if (!in.log)
        return LinearLeft(in, true);
    double largest = 0;
    return Pow10(std::floor(Log10(SmallestAbsolute(in, true, largest))) - 1);
}

// Adds a sixth of the range at each end and widens to tens: -60 to 0 becomes -70 to 10. Equal
// levels get 10 dB: -40 alone gives -40 to -30. lowerFirst decides which end goes into plotLower.
void AutoLevels(double lo, double hi, bool lowerFirst, double& plotLower, double& plotUpper)
{
    const double m = std::fabs(hi - lo) / 6;
    lo -= m;
    hi += m;
    if (std::fabs(hi - lo) < 10)
        hi += 10;
    lo = std::floor(lo / 10) * 10;
    hi = std::floor((hi + 9) / 10) * 10;
    plotLower = lowerFirst ? lo : hi;
    plotUpper = lowerFirst ? hi : lo;
}

namespace {
QString NoBlanks(const QString& s) { return QString(s).remove(QLatin1Char(' ')); }
// Text that is no number counts as 0, so the callers fall back to the peakRelativeTo text.
double FxNumber(const QString& fxText)
{
    bool ok = false;
    const double v = fxText.trimmed().toDouble(&ok);
    return ok ? v : 0;
}
QString WithPlus(const QString& s, const QString& term) { return s.isEmpty() ? term : s + QLatin1Char('+') + term; }
}  // namespace

QString EditorCentreText(const QString& fxText, const QString& peakRelativeTo, bool log, bool fkVisibleAndUnfocused)
{
    QString s = FxNumber(fxText) > 1 ? NoBlanks(fxText) + QStringLiteral("Fc") : peakRelativeTo;
    if (!log)
        return s.isEmpty() ? QStringLiteral("0") : s;
    // On a logarithmic axis a bare "0" is dropped, so that adding Fk gives "Fk" and not "0+Fk";
    // the result may be empty.
    if (s == QLatin1String("0"))
        s.clear();
    if (fkVisibleAndUnfocused)
        s = WithPlus(s, QStringLiteral("Fk"));
    return s;
}

// Factor "2" with Fk visible gives "Frequency = 2Fc+Fk+Fo"; a reference of "0" without Fk leaves
// "Frequency = Fo".
QString EditorCaption(const QString& fxText, const QString& peakRelativeTo, bool fkVisible)
{
    QString s = FxNumber(fxText) > 1 ? NoBlanks(fxText) + QStringLiteral("Fc") : peakRelativeTo;
    if (s == QLatin1String("0"))
        s.clear();
    return QStringLiteral("Frequency = ") + WithPlus(s, fkVisible ? QStringLiteral("Fk+Fo") : QStringLiteral("Fo"));
}

// A null pointer stands for a value that is not there. The linear axis accepts a factor such as
// 0.5 as "0.5Fc", while the logarithmic one uses only factors above 1.
QString DisplayCentreText(const double* factor, const double* constant, const QString& peakRelativeTo, bool log)
{
    QString s;
    if (!log) {
        s = factor && *factor != 1 && *factor != 0 ? NumberText(*factor) + QStringLiteral("Fc") : peakRelativeTo;
        return s.isEmpty() ? QStringLiteral("0") : s;
    }
    s = factor && *factor > 1 ? NumberText(*factor) + QStringLiteral("Fc") : peakRelativeTo;
    if (s == QLatin1String("0"))
        s.clear();
    if (constant && *constant > 0)
        s = WithPlus(s, QStringLiteral("Fk"));
    return s;
}

QString DisplayCaption(const double* factor, const double* constant, const QString& peakRelativeTo,
                       const QString& peakMethod, const QString& xLabel, bool log)
{
    // A label of its own replaces the whole caption, with no "Frequency = " in front.
    if (!xLabel.isEmpty())
        return xLabel;
    const bool fkMethod = peakMethod == QLatin1String("Absolute") || peakMethod == QLatin1String("Constant");
    if (!log) {
        QString base = DisplayCentreText(factor, constant, peakRelativeTo, false);
        if (base == QLatin1String("0"))
            base.clear();
        // Here a constant only has to be present; on the logarithmic axis below it must also
        // differ from 0.
        if (fkMethod && constant)
            base = WithPlus(base, QStringLiteral("Fk"));
        return QStringLiteral("Frequency = ") + WithPlus(base, QStringLiteral("Fo"));
    }
    const double f = factor ? *factor : 1;
    QString s = f != 1 ? NumberText(f) + QStringLiteral("Fc") : peakRelativeTo;
    if (s == QLatin1String("0"))
        s.clear();
    const bool withFk = fkMethod && constant && *constant != 0;
    return QStringLiteral("Frequency = ") + WithPlus(s, withFk ? QStringLiteral("Fk+Fo") : QStringLiteral("Fo"));
}

}  // namespace CurvePlot
