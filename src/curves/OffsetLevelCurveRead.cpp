// Reading levels off a curve, comparing curves, putting them on one reference and merging them.
#include "curves/OffsetLevelCurve.h"

#include <cmath>

namespace {

// Reads levels at an offset and offsets at a level, finds extremes over a range, compares two
// curves and merges them. The reads first add the assumed peak and sort, so they can change the
// curve object, and their searches depend on ascending offsets. Interpolation runs in the
// coordinate given by T, which is logarithmic when useLog10_ is set. Merge works on copies: it
// aligns their offsets, gives each copy the other's points, then chooses levels index by index.
[[noreturn]] void RaiseNoSlope()
{
    throw VbError(clsSpectralCurve::ErrDivisionByZero,
                  QStringLiteral("Division by zero: two curve points share one interpolation coordinate."));
}

[[noreturn]] void RaiseNoPoints()
{
    throw VbError(clsSpectralCurve::ErrInvalidIndex, QStringLiteral("Subscript out of range: the curve has no points."));
}

bool IsBelowBeyondTolerance(double a, double b) { return a + 1E-12 < b; }

double Limit300(double y) { return y > 300 ? 300 : (y < -300 ? -300 : y); }

// The largest finite offset the merge gives a single-value curve for its two flat ends.
constexpr double kFarOffset = 1.79769313486231E+308;

}  // namespace

// With useLog10_ set, the logarithm is taken of the magnitude and the sign put back, so 100 gives
// 2 and -100 gives -2. Zero has no logarithm and stays 0.
double clsSpectralCurve::T(double x) const
{
    if (!useLog10_ || x == 0)
        return x;
    return x > 0 ? Log10To14Digits(x) : -Log10To14Digits(-x);
}

// Undoes T for offsets of magnitude above 1: 2 becomes 100 and -2 becomes -100.
double clsSpectralCurve::FromT(double t) const
{
    if (!useLog10_ || t == 0)
        return t;
    return t > 0 ? Pow10To14Digits(t) : -Pow10To14Digits(-t);
}

// The level at x on the line through points i and j, also outside them. A segment of no width
// has a level only at its own offset: that of its first point.
double clsSpectralCurve::LevelOnSegment(int i, int j, double x) const
{
    const double ti = T(OffsetNum(i));
    const double tj = T(OffsetNum(j));
    const double vi = ValueNum(i);
    const double tx = T(x);
    if (ti == tj) {
        if (tx == ti)
            return vi;
        RaiseNoSlope();
    }
    // With log coordinates, points (10, -20) and (1000, -60) read at 100 give -20 + -40 * (2 - 1)
    // / (3 - 1) = -40.
    return vi + (ValueNum(j) - vi) * (tx - ti) / (tj - ti);
}

// The peak has to come before the sort: AddAssumedPeak appends its point at the end and clears
// sorted_, and the binary search in GetYValueFromCurve needs the point in its place.
void clsSpectralCurve::AssumedPeakAndSort()
{
    if (!AssumedPeakAdded)
        AddAssumedPeak();
    SortCurve();
}

double clsSpectralCurve::GetYValueFromCurve(double xValue)
{
    if (IsSingleValue())
        return Num(Values(1));
    AssumedPeakAndSort();
    const int n = OffsetsCount();
    if (n == 0)
        RaiseNoPoints();
    if (n == 1)
        return Num(Values(1));
    // The first offset at or beyond xValue among points 2..n ends the first segment that holds it.
    int lo = 2, hi = n + 1;
    // Points before lo lie below xValue, points from hi on do not. With offsets 0, 10, 20 and
    // xValue 10 it ends at lo = 2; among several points at 10 the first is found.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (OffsetNum(mid) < xValue)
            lo = mid + 1;
        else
            hi = mid;
    }
    // Fails only when xValue lies below the first offset or beyond the last one (lo = n + 1).
    if (lo <= n && OffsetNum(lo - 1) <= xValue)
        return LevelOnSegment(lo - 1, lo, xValue);
    // Outside the points the end segment is extended, and only such extended levels are limited to
    // -300..300; levels between points are returned as they are.
    if (xValue < OffsetNum(1))
        return Limit300(LevelOnSegment(1, 2, xValue));
    return Limit300(LevelOnSegment(n - 1, n, xValue));
}

double clsSpectralCurve::GetXValueFromCurve(double yValue)
{
    if (IsSingleValue())
        return 0;
    AssumedPeakAndSort();
    const int n = OffsetsCount();
    if (n == 0)
        RaiseNoPoints();
    // Solves segment i to i + 1 for the offset, interpolating in T's coordinate and converting
    // back at the end.
    const auto onSegment = [this, yValue](int i) {
        const double ti = T(OffsetNum(i));
        const double tj = T(OffsetNum(i + 1));
        const double vi = ValueNum(i);
        const double vj = ValueNum(i + 1);
        if (vi == vj) {
            if (yValue == vi)
                return OffsetNum(i);  // a flat segment at the level reaches it at its start
            RaiseNoSlope();
        }
        return FromT(ti + (tj - ti) * (yValue - vi) / (vj - vi));
    };
    // Only a segment that rises or stays flat can match, and the lowest such segment wins. With
    // linear coordinates, levels 60, 0, 60 at offsets -10, 0, 10 and yValue 30 give 5, not -5.
    for (int i = 1; i < n; ++i)
        if (ValueNum(i) <= yValue && yValue <= ValueNum(i + 1))
            return onSegment(i);
    if (n == 1)
        return OffsetNum(1);
    return std::fabs(yValue) < std::fabs(ValueNum(1)) ? onSegment(1) : onSegment(n - 1);
}

// Unlike GetYValueFromCurve, this does not extend the curve: beyond either end the level of the
// end point counts.
double clsSpectralCurve::MinMaxBetween(double x1, double x2, bool wantMax)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (IsSingleValue() || OffsetsCount() == 1)
        return Num(Values(1));
    AssumedPeakAndSort();
    const int n = OffsetsCount();
    if (n == 0)
        RaiseNoPoints();
    const auto better = [wantMax](double a, double b) { return wantMax ? std::max(a, b) : std::min(a, b); };
    double running;
    int start = 1;
    if (x1 < OffsetNum(1)) {
        if (x2 < OffsetNum(1))
            return ValueNum(1);
        running = ValueNum(1);
    } else if (x1 >= OffsetNum(n)) {
        return ValueNum(n);
    } else {
        // Ends before n because x1 is at or above the first offset and below the last. Among
        // points at one offset the last is taken, so the segment has width.
        while (!(OffsetNum(start) <= x1 && x1 < OffsetNum(start + 1)))
            ++start;
        running = LevelOnSegment(start, start + 1, x1);
    }
    // Takes in each point passed and finally the level at x2. For (0, 0), (10, -20), (20, -60) on
    // linear coordinates, the minimum over 5..15 starts at -10, becomes -20 at the middle point
    // and ends at -40.
    for (int i = start; i < n; ++i) {
        if (OffsetNum(i) <= x2 && x2 < OffsetNum(i + 1))
            return better(running, LevelOnSegment(i, i + 1, x2));
        running = better(running, ValueNum(i + 1));
    }
    return running;
}

double clsSpectralCurve::GetMinYValueBetween(double x1, double x2) { return MinMaxBetween(x1, x2, false); }
double clsSpectralCurve::GetMaxYValueBetween(double x1, double x2) { return MinMaxBetween(x1, x2, true); }

// Compares magnitudes: this curve passes where its level is at least as far from 0 as the other's,
// so -50 passes against -40 and -30 does not. Points of both curves are tried, since either may
// bend between the other's points. Both objects may be sorted and given their assumed peak on the
// way.
bool clsSpectralCurve::AtOrBelow(clsSpectralCurve& compareCurve)
{
    const auto fails = [](double a, double b) { return IsBelowBeyondTolerance(std::fabs(a), std::fabs(b)); };
    if (IsSingleValue()) {
        const double v1 = Num(Values(1));
        if (compareCurve.IsSingleValue())
            return !fails(v1, Num(compareCurve.Values(1)));
        for (int j = 1; j <= compareCurve.OffsetsCount(); ++j)
            if (fails(v1, Num(compareCurve.Values(j))))
                return false;
        return true;
    }
    compareCurve.SortCurve();
    for (int i = 1; i <= OffsetsCount(); ++i)
        if (fails(Num(Values(i)), compareCurve.GetYValueFromCurve(OffsetNum(i))))
            return false;
    if (!compareCurve.IsSingleValue()) {
        SortCurve();
        for (int j = 1; j <= compareCurve.OffsetsCount(); ++j)
            if (fails(GetYValueFromCurve(Num(compareCurve.Offsets(j))), Num(compareCurve.Values(j))))
                return false;
    }
    return true;
}

void clsSpectralCurve::SyncCurvePeaks(const clsSpectralCurve& curve1, double carrierFreq)
{
    if (IsSingleValue() || curve1.IsSingleValue())
        return;
    // The distance between the two references at this carrier. Constants 5 and 2 with equal
    // factors give 3, so an offset of 10 becomes 13. One shift for all points cannot reverse their
    // order.
    const double d = (Num(Constant) - Num(curve1.Constant)) + Num(Factor) * carrierFreq
                     - Num(curve1.Factor) * carrierFreq;
    if (d == 0)
        return;
    for (Variant& x : offsets_)
        x = Num(x) + d;
    Constant = curve1.Constant;
    Factor = curve1.Factor;
}

// Gives curve2 a point at each offset of curve1 it lacks. The new points are appended, so the
// caller must sort curve2 before pairing points by index.
void clsSpectralCurve::SyncCurvePoints(clsSpectralCurve& curve1, clsSpectralCurve& curve2)
{
    // Taken before anything is appended, so the search below stays within curve2's own sorted
    // points.
    const int m = curve2.ValuesCount();
    curve1.SortCurve();
    curve2.SortCurve();
    int j = 1;
    for (int i = 1; i <= curve1.ValuesCount(); ++i) {
        const double x = Num(curve1.Offsets(i));
        if (m == 0)
            RaiseNoPoints();
        // j never moves back, which works because curve1's offsets ascend.
        while (j < m && curve2.OffsetNum(j) < x)
            ++j;
        const double xj = curve2.OffsetNum(j);
        if (xj == x)
            continue;
        double level;
        // Beyond either end of curve2 the end level is held, not extended.
        if (xj < x || j <= 1) {
            level = curve2.ValueNum(j);
        } else {
            const double t0 = curve2.T(curve2.OffsetNum(j - 1));
            const double t1 = curve2.T(xj);
            if (t0 == t1)
                RaiseNoSlope();
            const double v0 = curve2.ValueNum(j - 1);
            level = v0 + (curve2.ValueNum(j) - v0) / (t1 - t0) * (Num(curve1.InterpolateOffsets(i)) - t0);
        }
        const int k = curve2.ValuesCount() + 1;
        curve2.SetOffsets(k, x);
        curve2.SetValues(k, level);
    }
}

clsSpectralCurve clsSpectralCurve::Merge(const clsSpectralCurve& otherCurve, double carrierFreq, bool moreNegative) const
{
    clsSpectralCurve a = CopyCurve();
    clsSpectralCurve b = otherCurve.CopyCurve();
    if (a.ValuesCount() == 0)
        return b;
    if (a.IsSingleValue() && b.IsSingleValue()) {
        if (std::fabs(Num(a.Values(1))) < std::fabs(Num(b.Values(1))))
            b.SetValues(1, a.Values(1));
        return b;
    }
    // A flat curve becomes two far points, so that it has a level at any offset in between. Taking
    // over the other curve's Factor and Constant makes the shift in SyncCurvePeaks 0.
    if (b.IsSingleValue()) {
        b.Factor = a.Factor;
        b.Constant = a.Constant;
        b.SetOffsets(1, kFarOffset);
        b.SetOffsets(2, -kFarOffset);
        b.SetValues(2, b.Values(1));
    }
    if (a.IsSingleValue()) {
        a.Factor = b.Factor;
        a.Constant = b.Constant;
        a.SetOffsets(1, -kFarOffset);
        a.SetOffsets(2, kFarOffset);
        a.SetValues(2, a.Values(1));
    }
    a.SortCurve();
    b.SortCurve();
    // The shift must precede the exchange of points, which recognises shared points by exactly
    // equal offsets.
    b.SyncCurvePeaks(a, carrierFreq);
    SyncCurvePoints(a, b);
    b.SortCurve();
    SyncCurvePoints(b, a);
    a.SortCurve();
    // Relies on index i meaning the same offset in both copies, hence the exchange in both
    // directions and the sort after each. With moreNegative, -50 in a replaces -40 in b; without
    // it -40 stays.
    for (int i = 1; i <= b.ValuesCount(); ++i) {
        const double va = Num(a.Values(i));
        const double vb = b.ValueNum(i);
        if (moreNegative ? va < vb : va > vb)
            b.values_[i - 1] = a.Values(i);
    }
    return b.EliminateExtraPoints();
}

double clsSpectralCurve::RawTodB(double x) { return 10 * Log10To14Digits(x); }

// The input is held to -300..300 dB, so the result stays between 1E-30 and 1E+30; 20 dB gives 100.
double clsSpectralCurve::dBToRaw(double x)
{
    if (std::fabs(x) > 300)
        x = x > 0 ? 300 : -300;
    return Pow10To14Digits(x / 10);
}
