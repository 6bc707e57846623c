// Levels read off curves, comparisons, merges and the dB conversions.
#include "CurveHelpers.h"
#include "shared/DialogScripted.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// The literal rounds to the negative double nearest zero. Ten times this is the expected dB value
// for 0 and for negative input, where a plain logarithm would give minus infinity or NaN.
const double kTiny = -4.94065645841247E-324;
}

TEST(CurveLookup, YValueOnLinearAndLogScales)
{
    struct Case { const char* name; bool log10; double x; double y; };
    const Points pts = {{10, -10}, {100, -30}, {1000, -50}};
    // 55 is halfway from 10 to 100, so the linear level is -20; on the log scale halfway is
    // sqrt(1000), about 31.6. Outside the points the end segment is continued: at 0 that gives -10
    // + 10 * 20/90 = -7.78, while at 1e6 the line would pass -22000 and the result stops at -300.
    const Case cases[] = {
        {"at a point", false, 100, -30},
        {"between, linear", false, 55, -20},
        {"between, log", true, std::sqrt(10.0 * 100), -20},
        {"extrapolated left", false, 0, -7.7777777777777777},
        {"extrapolated right, limited", false, 1e6, -300},
        {"extrapolated log", true, 10000, -70},
    };
    for (const Case& k : cases) {
        // Each case gets a new curve, since a read can add a point to the curve it reads (see
        // FirstReadAddsAssumedPeak).
        clsSpectralCurve c = MakeCurve(pts, QStringLiteral("TXHARM"), k.log10);
        EXPECT_NEAR(c.GetYValueFromCurve(k.x), k.y, 1e-9) << k.name;
    }
    clsSpectralCurve single = MakeCurve({{5, -12}});
    // An empty Constant makes this a single-value curve: its level comes back even at 1e9, and a
    // lookup by level gives offset 0.
    single.Constant = Variant();
    EXPECT_EQ(single.GetYValueFromCurve(1e9), -12);
    EXPECT_EQ(single.GetXValueFromCurve(-12), 0);
    EXPECT_EQ(MakeCurve({{5, -12}}).GetYValueFromCurve(-100), -12);
}

TEST(CurveLookup, FirstReadAddsAssumedPeak)
{
    clsSpectralCurve c = MakeCurve({{10, -20}, {20, -40}}, QStringLiteral("RFSPCT"));
    EXPECT_DOUBLE_EQ(c.GetYValueFromCurve(5), -10);
    // The level above does not prove that a peak was added, because continuing the segment 10..20
    // down to 5 also gives -10. The stored points do.
    EXPECT_EQ(PointsOf(c), (Points{{0, 0}, {10, -20}, {20, -40}}));
}

TEST(CurveLookup, XValueFindsRisingSegment)
{
    clsSpectralCurve rising = MakeCurve({{-20, -40}, {-10, -20}, {10, -20}, {20, -40}}, QStringLiteral("TXHARM"));
    // The curve crosses -30 at -15 going up and at 15 going down; the rising crossing is returned.
    EXPECT_DOUBLE_EQ(rising.GetXValueFromCurve(-30), -15);
    EXPECT_DOUBLE_EQ(rising.GetXValueFromCurve(-20), -10);  // flat segment at that level: its start
    clsSpectralCurve falling = MakeCurve({{10, -10}, {20, -20}, {30, -30}}, QStringLiteral("TXHARM"));
    EXPECT_DOUBLE_EQ(falling.GetXValueFromCurve(-5), 5);
    EXPECT_DOUBLE_EQ(falling.GetXValueFromCurve(-40), 40);
}

TEST(CurveLookup, MinAndMaxBetween)
{
    const Points pts = {{0, -10}, {10, -50}, {20, -20}, {30, -30}};
    struct Case { double x1, x2, min, max; };
    // The bounds may come in either order, and the levels at them are interpolated: -30 at 5, -35
    // at 15. Outside the points the end level is held, unlike in GetYValueFromCurve: continuing
    // the line to -5 would give +10, yet the maximum stays -10.
    const Case cases[] = {
        {20, 5, -50, -20}, {5, 20, -50, -20}, {-9, -5, -10, -10}, {30, 40, -30, -30}, {35, 99, -30, -30},
        {-5, 5, -30, -10}, {15, 25, -35, -20},
    };
    for (const Case& k : cases) {
        clsSpectralCurve c = MakeCurve(pts, QStringLiteral("TXHARM"));
        EXPECT_DOUBLE_EQ(c.GetMinYValueBetween(k.x1, k.x2), k.min) << k.x1 << " " << k.x2;
        EXPECT_DOUBLE_EQ(c.GetMaxYValueBetween(k.x1, k.x2), k.max) << k.x1 << " " << k.x2;
    }
}

TEST(CurveLookup, ZeroWidthSegmentsGiveErrorsNotNaN)
{
    // On the log scale 0.5 and -2 share one coordinate.
    clsSpectralCurve c = MakeCurve({{-2, -10}, {0.5, -20}}, QStringLiteral("TXHARM"), true);
    // 100 lies right of both points, so the level would need the slope of a segment without width.
    // That must end in VbError, not in a NaN carried into later comparisons.
    EXPECT_THROW(c.GetYValueFromCurve(100), VbError);
    clsSpectralCurve step = MakeCurve({{10, -20}, {10, -40}}, QStringLiteral("TXHARM"));
    EXPECT_EQ(step.GetYValueFromCurve(10), -20);  // at the step: its first point
    EXPECT_THROW(step.GetYValueFromCurve(11), VbError);
    clsSpectralCurve none = MakeCurve({}, QStringLiteral("TXHARM"));
    EXPECT_THROW(none.GetYValueFromCurve(1), VbError);
}

TEST(CurveLookup, AtOrBelowComparesMagnitudes)
{
    struct Case { double level; double limit; bool expected; };
    // An excess of 5e-13 still passes and 1e-9 does not, so the tolerance lies between the two.
    const Case cases[] = {{-70, -60, true}, {-70, -80, false}, {-60 + 5e-13, -60, true}, {-60 + 1e-9, -60, false}};
    for (const Case& k : cases) {
        clsSpectralCurve c = MakeCurve({{-10, k.level}, {10, k.level}}, QStringLiteral("TXHARM"));
        clsSpectralCurve limit = MakeCurve({{-100, k.limit}, {100, k.limit}}, QStringLiteral("TXHARM"));
        EXPECT_EQ(c.AtOrBelow(limit), k.expected) << k.level << " " << k.limit;
        clsSpectralCurve single = MakeCurve({{0, k.level}});
        single.Constant = Variant();
        EXPECT_EQ(single.AtOrBelow(limit), k.expected);
    }
}

TEST(CurveLookup, MergeGivesEnvelopes)
{
    clsSpectralCurve a = MakeCurve({{0, -40}});
    a.Constant = Variant();
    clsSpectralCurve b = MakeCurve({{0, -60}});
    b.Constant = Variant();
    for (bool more : {false, true})
        EXPECT_EQ(CDbl(a.Merge(b, 100, more).Values(1)), -40);

    clsSpectralCurve p = MakeCurve({{-10, -20}, {0, 0}, {10, -20}}, QStringLiteral("TXHARM"));
    clsSpectralCurve q = MakeCurve({{-5, -30}, {0, -10}, {5, -30}}, QStringLiteral("TXHARM"));
    // false keeps the higher level at each offset, true the lower one. Beyond its ends a curve is
    // held flat: at -10 q counts as -30, not as the -50 its slope would reach, which is why the
    // lower envelope has -30 there.
    EXPECT_EQ(PointsOf(p.Merge(q, 100, false)), (Points{{-10, -20}, {-5, -10}, {0, 0}, {5, -10}, {10, -20}}));
    EXPECT_EQ(PointsOf(p.Merge(q, 100, true)), (Points{{-10, -30}, {-5, -30}, {0, -10}, {5, -30}, {10, -30}}));
    EXPECT_EQ(PointsOf(p), (Points{{-10, -20}, {0, 0}, {10, -20}}));

    clsSpectralCurve flat = MakeCurve({{0, -15}});
    flat.Constant = Variant();
    const Points m = PointsOf(p.Merge(flat, 100, false));
    EXPECT_EQ(m.front(), std::make_pair(-1.79769313486231E+308, -15.0));
    EXPECT_EQ(m.back(), std::make_pair(1.79769313486231E+308, -15.0));
}

TEST(CurveLookup, MergePutsCurvesOnOneReference)
{
    clsSpectralCurve a = MakeCurve({{-10, -20}, {0, 0}, {10, -20}}, QStringLiteral("TXHARM"));
    clsSpectralCurve b = MakeCurve({{-10, -20}, {0, 0}, {10, -20}}, QStringLiteral("TXHARM"));
    b.Constant = 5.0;  // b's points lie 5 higher in absolute frequency
    b.SyncCurvePeaks(a, 100);
    EXPECT_EQ(PointsOf(b), (Points{{-5, -20}, {5, 0}, {15, -20}}));
    // Once the shift is in the points, Constant has to be 0. Left at 5, it would make the second
    // call move them again, to 0, 10 and 20.
    EXPECT_EQ(CDbl(b.Constant), 0);
    b.SyncCurvePeaks(a, 100);
    EXPECT_EQ(PointsOf(b), (Points{{-5, -20}, {5, 0}, {15, -20}}));
}

TEST(CurveLookup, DecibelConversionsRoundTo14Digits)
{
    struct Case { double raw; double dB; };
    // The logarithm is rounded to 14 digits before it is multiplied by 10, so the results can be
    // compared exactly.
    const Case toDb[] = {{100, 20}, {0.5, 10 * -0.30102999566398}, {0, 10 * kTiny}, {-1, 10 * kTiny}};
    for (const Case& k : toDb)
        EXPECT_EQ(clsSpectralCurve::RawTodB(k.raw), k.dB) << k.raw;
    EXPECT_EQ(clsSpectralCurve::RawTodB(0), -4.94065645841247E-323);
    EXPECT_EQ(clsSpectralCurve::dBToRaw(-3), 0.50118723362727);
    // Raw values stay within 1E-30 to 1E+30; 400 dB would otherwise be 1E+40.
    EXPECT_EQ(clsSpectralCurve::dBToRaw(400), 1E+30);
    EXPECT_EQ(clsSpectralCurve::dBToRaw(-400), 1E-30);
}

// A header read from the database without a constant holds Null, not an empty value: it is a
// single-value curve all the same, and no operation computes with the missing Factor or Constant.
TEST(CurveLookup, ANullConstantIsASingleValueCurveAsAnEmptyOneIs)
{
    for (const Variant& none : {Variant(), Null()}) {
        SCOPED_TRACE(IsNull(none) ? "Null" : "empty");
        const auto single = [&](double level) {
            clsSpectralCurve c = MakeCurve({{5, level}, {50, level - 30}}, QStringLiteral("RFSPCT"));
            c.Factor = none;
            c.Constant = none;
            return c;
        };
        clsSpectralCurve s = single(-12);
        EXPECT_TRUE(s.IsSingleValue());
        EXPECT_EQ(s.GetYValueFromCurve(1e9), -12);
        // Read by its points, the curve would reach -30 at offset 32. As a single value it gives
        // 0.
        EXPECT_EQ(s.GetXValueFromCurve(-30), 0);
        EXPECT_EQ(s.GetMinYValueBetween(0, 100), -12);
        EXPECT_EQ(s.GetMaxYValueBetween(0, 100), -12);
        EXPECT_EQ(PointsOf(s), (Points{{5, -12}, {50, -42}})) << "no assumed peak, no sort";

        clsSpectralCurve limit = MakeCurve({{-100, -10}, {100, -10}}, QStringLiteral("TXHARM"));
        EXPECT_TRUE(s.AtOrBelow(limit));
        clsSpectralCurve other = single(-5);
        EXPECT_FALSE(other.AtOrBelow(s));

        // Putting a single value on another curve's reference changes nothing.
        clsSpectralCurve moved = single(-12);
        moved.SyncCurvePeaks(limit, 100);
        EXPECT_EQ(PointsOf(moved), PointsOf(s));
        limit.SyncCurvePeaks(moved, 100);
        EXPECT_EQ(PointsOf(limit), (Points{{-100, -10}, {100, -10}}));

        // Merged, the single value is widened to a flat curve on the partner's reference.
        EXPECT_EQ(CDbl(s.Merge(single(-20), 100, false).Values(1)), -12);
        const Points m = PointsOf(MakeCurve({{-10, -20}, {0, 0}, {10, -20}}, QStringLiteral("TXHARM"))
                                      .Merge(single(-15), 100, false));
        EXPECT_EQ(m.front(), std::make_pair(-1.79769313486231E+308, -15.0));
        EXPECT_EQ(m.back(), std::make_pair(1.79769313486231E+308, -15.0));
    }
}
