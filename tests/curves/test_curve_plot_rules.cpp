// The visible range, the mapping of offsets and levels to the plot and back, the axis ticks and
// the texts under the frequency axis.
#include <gtest/gtest.h>

#include <cmath>

#include "curves/CurvePlotRules.h"

namespace {
// Builds the input for the range functions. A span of 0 is filled in later by the tests that need
// one.
CurvePlot::RangeInput Range(QList<double> offsets, bool log, double span = 0, double fk = 0)
{
    CurvePlot::RangeInput in;
    in.offsets = offsets;
    in.log = log;
    in.span = span;
    in.fk = fk;
    in.displayUnit = 1E6;  // display units MHz, stored in Hz
    return in;
}
}  // namespace

TEST(CurvePlotRules, EditorRangeFollowsThePoints)
{
    struct Case {
        const char* name;
        QList<double> offsets;
        bool log;
        double span, left;
    };
    // Linear spans are three times the width of the points: -30..10 is 40 wide, giving 120, and
    // the axis starts one third earlier, at -70. A one-sided curve is first mirrored, so 0..20
    // counts as -20..20. In the last case the spread is 41500, times 2000 is 83E6, and 1500
    // belongs to the decade from 1000, so the axis starts at 100.
    const Case cases[] = {
        {"one-sided: spread doubled, points in the middle third", {0, 10, 20}, false, 120, -60},
        {"two-sided", {-30, 10}, false, 120, -70},
        {"no offsets, linear: 30 display units", {}, false, 30E6, -10E6},
        {"no offsets, log: 2000 display units, a decade below one unit", {}, true, 2000E6, 1E5},
        {"log: 2000 times the spread, a decade below the smallest absolute offset", {1500, -40000}, true, 83E6, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurvePlot::RangeInput in = Range(c.offsets, c.log, 0, CurvePlot::Blank());
        // The span goes into the input before the left offset is asked for, because both describe
        // the same visible range.
        in.span = CurvePlot::EditorAutoSpan(in);
        // The tolerance grows with the span, which runs from 120 to 2E9 here.
        EXPECT_NEAR(in.span, c.span, c.span * 1E-9);
        EXPECT_DOUBLE_EQ(CurvePlot::EditorLeftOffset(in), c.left);
    }
}

TEST(CurvePlotRules, DisplayRangeComparesAbsoluteOffsetsOnTheLogAxis)
{
    CurvePlot::RangeInput in = Range({-5000, 20000}, true);
    // The smallest absolute offset is 5000, so the axis starts a decade below 1000.
    EXPECT_DOUBLE_EQ(CurvePlot::DisplayLeftOffset(in), 100);
    in = Range({0, 10}, false, 0, 5);
    in.span = CurvePlot::DisplayAutoSpan(in);
    EXPECT_DOUBLE_EQ(in.span, 60);
    // The mirrored points start at -10, Fk moves the range by 5, and a third of the span, 20, is
    // left free: the axis starts at -25.
    EXPECT_DOUBLE_EQ(CurvePlot::DisplayLeftOffset(in), -10 + 5 - 20);
    in = Range({}, true);
    // Without offsets the display takes 1000 units on the log axis, where the editor takes 2000.
    EXPECT_DOUBLE_EQ(CurvePlot::DisplayAutoSpan(in), 1000E6);
    EXPECT_DOUBLE_EQ(CurvePlot::DisplayLeftOffset(in), 1E5);
}

TEST(CurvePlotRules, MappingGoesBothWays)
{
    const CurvePlot::Axes axes;  // 720 .. 8640 at 2880; 480 .. 2880
    struct Case {
        const char* name;
        CurvePlot::HorizontalMap map;
        double offset, x;
        bool clamped;
    };
    // The axis is 7920 twips wide, so 120 units give 66 twips each, and offset 0 lands at 720 + 60
    // * 66 = 4680.
    const CurvePlot::HorizontalMap linear = CurvePlot::MapLinear(axes, -60, 120);
    const CurvePlot::HorizontalMap log = CurvePlot::MapLog(axes, 100, 2E6, true);
    // A left offset that is no power of ten: its first decade is its logarithm cut to 14 digits.
    const CurvePlot::HorizontalMap log200 = CurvePlot::MapLog(axes, 200, 2E6, true);
    const CurvePlot::HorizontalMap oneSided200 = CurvePlot::MapLog(axes, 200, 2E6, false);
    // The log axis has its centre line at 4680 and a gap of 200 twips on either side before the
    // first decade begins. Smaller offsets fall on the centre line and count as clamped, but 0
    // itself belongs there and does not. The left offset itself must not be clamped, which is what
    // the cases at 200 and 199.99 pin down.
    const Case cases[] = {
        {"linear left end", linear, -60, 720, false},
        {"linear zero", linear, 0, 4680, false},
        {"linear right end", linear, 60, 8640, false},
        {"linear left of the range: one unit inside", linear, -100, 720 + 66, true},
        {"log zero on the centre line", log, 0, 4680, false},
        {"log first decade 200 twips off the centre", log, 100, 4880, false},
        {"log negative side", log, -100, 4480, false},
        {"log below the first decade on the centre line", log, 50, 4680, true},
        {"log at a left offset of 200: 200 twips off the centre", log200, 200, 4880, false},
        {"log at a left offset of 200, negative side", log200, -200, 4480, false},
        {"log just below a left offset of 200", log200, 199.99, 4680, true},
        {"one-sided log at a left offset of 200", oneSided200, 200, 720 + 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool clamped = false;
        EXPECT_NEAR(c.map.X(c.offset, clamped), c.x, 0.5);
        EXPECT_EQ(clamped, c.clamped);
        // A clamped offset cannot be recovered from its position, and at offset 0 the relative
        // tolerance would be 0.
        if (!c.clamped && c.offset != 0) {
            EXPECT_NEAR(c.map.Coordinate(c.x), c.offset, std::fabs(c.offset) * 1E-9);
        }
    }
    // The first level given lies at the bottom, 2880, and the second at the top, 480, so swapping
    // them turns the axis over.
    const CurvePlot::VerticalMap down = CurvePlot::MapLevels(axes, 0, -100);
    EXPECT_DOUBLE_EQ(down.Y(-100), 480);
    EXPECT_DOUBLE_EQ(down.Y(0), 2880);
    const CurvePlot::VerticalMap up = CurvePlot::MapLevels(axes, -100, -10);
    EXPECT_DOUBLE_EQ(up.Y(-10), 480);
    EXPECT_DOUBLE_EQ(up.Y(-100), 2880);
    // 1680 is halfway between 480 and 2880, so the level is halfway between -10 and -100.
    EXPECT_NEAR(up.Level(1680), -55, 1E-9);
}

TEST(CurvePlotRules, DegenerateRangesStillDraw)
{
    const CurvePlot::Axes axes;
    // Equal levels leave a range of 0 to divide by; the scale must still be finite and not 0, or
    // nothing could be mapped back.
    const CurvePlot::VerticalMap flat = CurvePlot::MapLevels(axes, -40, -40);
    EXPECT_TRUE(std::isfinite(flat.yScale));
    EXPECT_NE(flat.yScale, 0);
    const CurvePlot::HorizontalMap none = CurvePlot::MapLinear(axes, 0, 0);
    EXPECT_TRUE(std::isfinite(none.xScale));
    // Both ends of this range fall into one decade, so the axis is widened to a full one.
    const CurvePlot::HorizontalMap sameDecade = CurvePlot::MapLog(axes, 0.5, 0.2, true);
    EXPECT_DOUBLE_EQ(sameDecade.lastDecade - sameDecade.firstDecade, 1);
    // A step of 0 would never reach the end of the range, so there are no ticks.
    EXPECT_TRUE(CurvePlot::OffsetTicks(0, 10, 0).isEmpty());
    // Neighbouring doubles near 1E15 are 0.125 apart, so adding 1E-3 changes nothing. The number
    // of ticks has to stay bounded all the same.
    EXPECT_TRUE(CurvePlot::OffsetTicks(1E15, 1E15 + 1, 1E-3).size() <= 11);
    EXPECT_TRUE(CurvePlot::LevelTicks(-100, 0, 0).isEmpty());
    EXPECT_EQ(CurvePlot::LevelTicks(-100, 0, 10).size(), 11);
    EXPECT_EQ(CurvePlot::LevelTicks(0, -100, -20).size(), 6);
    EXPECT_EQ(CurvePlot::OffsetTicks(-60, 60, 12), (QList<double>{-60, -48, -36, -24, -12, 0, 12, 24, 36, 48, 60}));
}

TEST(CurvePlotRules, SmallHelpers)
{
    EXPECT_TRUE(CurvePlot::NearlyEqual(1, 1 + 0.9E-12));
    EXPECT_FALSE(CurvePlot::NearlyEqual(1, 1 + 1.1E-12));
    EXPECT_TRUE(CurvePlot::NearlyEqual(1 + 0.9E-12, 1));
    EXPECT_EQ(CurvePlot::ScaleValueText(CurvePlot::Blank()), QString());
    EXPECT_EQ(CurvePlot::ScaleValueText(0.025), QStringLiteral("0.025"));
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_DOUBLE_EQ(CurvePlot::Nearest(2.5), 2);
    EXPECT_DOUBLE_EQ(CurvePlot::Nearest(3.5), 4);
    // Offsets below 1 do not get a negative logarithm: 0.5 maps to 0.
    EXPECT_DOUBLE_EQ(CurvePlot::ToAxisX(0.5, true), 0);
    EXPECT_DOUBLE_EQ(CurvePlot::ToAxisX(1000, true), 3);
    EXPECT_DOUBLE_EQ(CurvePlot::FromAxisX(3, true), 1000);
    double lower = 0, upper = 0;
    // Rounded outwards to tens, -37..-3 becomes -40..0, and the axis has another 10 at each end.
    // With false the same two levels come back swapped.
    CurvePlot::AutoLevels(-37, -3, true, lower, upper);
    EXPECT_DOUBLE_EQ(lower, -50);
    EXPECT_DOUBLE_EQ(upper, 10);
    CurvePlot::AutoLevels(-37, -3, false, lower, upper);
    EXPECT_DOUBLE_EQ(lower, 10);
    EXPECT_DOUBLE_EQ(upper, -50);
}

TEST(CurvePlotRules, CaptionsAndCentreTexts)
{
    struct Case {
        const char* name;
        QString fx, relative;
        bool log, fkVisible;
        QString centre, caption;
    };
    // On the log axis a visible Fk moves into the centre text, while the caption stays the same.
    // Factor 1 without a reference is written as "0" at the centre and left out of the caption.
    const Case cases[] = {
        {"second harmonic, Fk shown", "2", "Fc", false, true, "2Fc", "Frequency = 2Fc+Fk+Fo"},
        {"factor 1, nothing relative", "1", "", false, true, "0", "Frequency = Fk+Fo"},
        {"factor 1, Fk hidden", "1", "", false, false, "0", "Frequency = Fo"},
        {"log adds Fk to the centre", "2", "Fc", true, true, "2Fc+Fk", "Frequency = 2Fc+Fk+Fo"},
        {"log, relative 0", "1", "0", true, false, "", "Frequency = Fo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CurvePlot::EditorCentreText(c.fx, c.relative, c.log, c.fkVisible), c.centre);
        EXPECT_EQ(CurvePlot::EditorCaption(c.fx, c.relative, c.fkVisible), c.caption);
    }
    // Factor and constant are passed as pointers so that a missing one can be given as nullptr.
    const double two = 2, zero = 0;
    EXPECT_EQ(CurvePlot::DisplayCentreText(&two, &zero, "", false), QStringLiteral("2Fc"));
    EXPECT_EQ(CurvePlot::DisplayCaption(&two, &zero, "", "Absolute", "", false), QStringLiteral("Frequency = 2Fc+Fk+Fo"));
    EXPECT_EQ(CurvePlot::DisplayCentreText(&two, &zero, "", true), QStringLiteral("2Fc"));
    EXPECT_EQ(CurvePlot::DisplayCaption(&two, &zero, "", "Absolute", "", true), QStringLiteral("Frequency = 2Fc+Fo"));
    EXPECT_EQ(CurvePlot::DisplayCentreText(nullptr, nullptr, "", false), QStringLiteral("0"));
    EXPECT_EQ(CurvePlot::DisplayCaption(nullptr, nullptr, "", "Carrier", "", false), QStringLiteral("Frequency = Fo"));
    // A caption text of its own replaces the frequency formula entirely.
    EXPECT_EQ(CurvePlot::DisplayCaption(nullptr, nullptr, "", "Carrier", "Angle (degrees)", true), QStringLiteral("Angle (degrees)"));
}
