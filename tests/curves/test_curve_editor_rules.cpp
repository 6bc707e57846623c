// The curve editor's form rules: which curves may be stored, with the user's message, which items
// are usable, and the description of a handed-out curve.
#include <gtest/gtest.h>

#include "curves/CurveEditorRules.h"
#include "curves/CurvePlotRules.h"

namespace {
// Runs the curve editor's rules on plain form structs, without a window. Carrier builds a base
// form, and the tests change only the fields a case is about before asking for the verdict, the
// item states or the offset of a new point. B marks a number left blank, in a row's level as well
// as in gain and fk.
const double B = CurvePlot::Blank();

// Each row is {offset, level}. Fx and Fk are filled in so that their "is required" messages appear
// only where a case blanks them, while gain starts blank.
CurveEditorRules::CurveForm Carrier(QList<CurveEditorRules::PointRow> rows, bool assumed = false)
{
    CurveEditorRules::CurveForm f;
    f.peakMethod = QStringLiteral("Carrier");
    f.peakValueAssumed = assumed;
    f.fxText = QStringLiteral("1");
    f.fk = 0;
    f.gain = B;
    f.rows = rows;
    return f;
}
}  // namespace

TEST(CurveEditorRules, ValidationMessages)
{
    struct Case {
        const char* name;
        CurveEditorRules::CurveForm form;
        QString message;
    };
    // Carrier sets no harmonic number, so changing the method is enough to make it missing.
    CurveEditorRules::CurveForm harmonic = Carrier({{0, -40}});
    harmonic.peakMethod = QStringLiteral("Harmonic");
    CurveEditorRules::CurveForm constant = Carrier({{0, -40}});
    constant.peakMethod = QStringLiteral("Constant");
    constant.fk = B;
    CurveEditorRules::CurveForm factor = Carrier({{0, -40}});
    factor.peakMethod = QStringLiteral("Factor");
    factor.fxText.clear();
    CurveEditorRules::CurveForm maxBlank = Carrier({{0, B}});
    maxBlank.maximumVisible = maxBlank.maximumTicked = true;
    // Keeps the blank row of maxBlank and fills only gain, so passing shows that a ticked maximum
    // takes its level from gain and not from the rows.
    CurveEditorRules::CurveForm maxLevel = maxBlank;
    maxLevel.gain = -55;
    CurveEditorRules::CurveForm msrEmpty = Carrier({{5, B}});
    msrEmpty.msrCalcVisible = true;
    msrEmpty.allowEmptyCurve = true;
    CurveEditorRules::CurveForm emptyAssumed = Carrier({}, true);
    emptyAssumed.allowEmptyCurve = true;
    // peakValueAssumed stays false here. The Null flag alone lifts the demand for a point at
    // offset 0, and the level at offset 10 makes the curve valid.
    CurveEditorRules::CurveForm nullAssumed = Carrier({{10, -20}});
    nullAssumed.peakValueAssumedNull = true;
    const Case cases[] = {
        {"a peak point and another", Carrier({{0, 0}, {10, -40}}), ""},
        {"two points at offset 0", Carrier({{0, 0}, {0, -3}}), "Only one point at Freq offset 0 may be entered."},
        {"no level at offset 0", Carrier({{0, B}, {10, -40}}),
         "Curve must have a Level/Attenuation (dB) at Freq offset 0."},
        {"no offset-0 row, even when empty", Carrier({}), "Curve must have a Level/Attenuation (dB) at Freq offset 0."},
        {"assumed peak, no valid point", Carrier({{10, B}}, true), "Curve must have at least one valid point."},
        {"assumed peak, empty allowed", emptyAssumed, ""},
        {"Null assumed-peak field does not ask for offset 0", nullAssumed, ""},
        {"harmonic number missing", harmonic, "Harmonic Number is required."},
        {"Fk missing", constant, "Peak Freq Disp./IF Frequency (Fk) is required."},
        {"Fx missing", factor, "Factor (Fx) is required."},
        {"maximum without level", maxBlank, "Level/Attenuation (dB) is required."},
        {"maximum with level", maxLevel, ""},
        {"measured/calculated empty: only the valid-point rule", msrEmpty, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with old text, so a valid form passes only if the call also clears the message.
        QString message = QStringLiteral("stale");
        EXPECT_EQ(CurveEditorRules::IsValidCurve(c.form, message), c.message.isEmpty());
        EXPECT_EQ(message, c.message);
    }
}

TEST(CurveEditorRules, ItemStatesOpenAsThePeakIsGiven)
{
    CurveEditorRules::ItemStateInput in;
    // The caller allows all three, so an item found disabled below was disabled by the rules.
    in.valueEnabled = in.offsetEnabled = in.maximumEnabled = true;
    in.form = Carrier({{0, B}});
    // Rows count from 0 here, unlike the points of a curve: 0 is the peak row, and 1 below is the
    // point at offset 10.
    in.form.currentRow = 0;
    CurveEditorRules::ItemStates s = CurveEditorRules::ComputeItemStates(in);
    EXPECT_FALSE(s.addPoint.enabled) << "no level at the peak yet";
    EXPECT_TRUE(s.gain.enabled) << "the peak row's level is entered first";
    EXPECT_FALSE(s.offset.enabled) << "the peak row stays at offset 0";
    EXPECT_FALSE(s.deletePoint.enabled);

    in.form = Carrier({{0, 0}, {10, -40}});
    in.form.currentRow = 1;
    s = CurveEditorRules::ComputeItemStates(in);
    EXPECT_TRUE(s.addPoint.enabled);
    EXPECT_TRUE(s.offset.enabled);
    EXPECT_TRUE(s.deletePoint.enabled);
    EXPECT_FALSE(s.constant.visible) << "a carrier curve has no Fk";

    // The same input is carried from step to step, so each later step first takes back the switch
    // set before it. Ticking the maximum hides the grid and the add button but keeps gain usable,
    // as the single level is entered there.
    in.form.maximumTicked = true;
    s = CurveEditorRules::ComputeItemStates(in);
    EXPECT_FALSE(s.gridVisible);
    EXPECT_FALSE(s.addPoint.visible);
    EXPECT_TRUE(s.gain.enabled);

    in.form.maximumTicked = false;
    // Read-only hides the add button altogether, where a missing peak level only disabled it.
    in.readOnly = true;
    s = CurveEditorRules::ComputeItemStates(in);
    EXPECT_FALSE(s.addPoint.visible);
    EXPECT_FALSE(s.gain.enabled);

    in.readOnly = false;
    in.useMouse = true;
    s = CurveEditorRules::ComputeItemStates(in);
    EXPECT_TRUE(s.bothXY.visible);
    EXPECT_TRUE(s.bothXY.enabled);
}

TEST(CurveEditorRules, Descriptions)
{
    // The pairs here are {level, offset}, the reverse of the form's rows: {"-60", "5"} reads as
    // -60dB @ 5MHz. A maximum names neither peak place nor offset, and an empty list leaves out
    // the brackets.
    EXPECT_EQ(CurveEditorRules::CurveDescription("Measured", false, "Fc+ 10MHz", {{"-40", "0"}, {"-60", "5"}}, "MHz"),
              QStringLiteral("Measured Peak @ Fc+ 10MHz (-40dB @ 0MHz, -60dB @ 5MHz)"));
    EXPECT_EQ(CurveEditorRules::CurveDescription("Measured", true, "", {{"-55", "0"}}, "MHz"), QStringLiteral("Measured Maximum (-55dB)"));
    EXPECT_EQ(CurveEditorRules::CurveDescription("Calculated", false, "2Fc", {}, "MHz"), QStringLiteral("Calculated Peak @ 2Fc"));
}

TEST(CurveEditorRules, ANewPointIsNoSecondPeak)
{
    struct Case {
        const char* name;
        CurveEditorRules::CurveForm form;
        double defaultOffset;
        double offset;
    };
    CurveEditorRules::CurveForm nullAssumed = Carrier({{0, -40}});
    nullAssumed.peakValueAssumedNull = true;
    // The offset is left blank only when the default would put a second point on an entered peak
    // at 0, which IsValidCurve would refuse. With the same peak, a default of 5 is used as it is.
    const Case cases[] = {
        {"entered peak at offset 0: no offset yet", Carrier({{0, -40}, {10, -60}}), 0, B},
        {"no peak row yet: the default", Carrier({{10, -60}}), 0, 0},
        {"another default", Carrier({{0, -40}}), 5, 5},
        {"assumed peak: the default", Carrier({{0, -40}}, true), 0, 0},
        {"Null assumed-peak field: the default", nullAssumed, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An assumed peak, or a Null flag, keeps the default of 0 even though a row at offset 0 is
        // already there.
        EXPECT_EQ(CurveEditorRules::AddedPointOffset(c.form, c.defaultOffset), c.offset);
    }
}
