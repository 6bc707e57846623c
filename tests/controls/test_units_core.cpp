/*
 * Drives StdUnitsCore through StdUnitsHiddenView, with no window, and checks what a program sees
 * after it sets a kind, units, a value or a text. Changes go in through setters or text and come
 * out as captions, converted numbers, signals and box colours. The value stays in programmer units
 * while the text follows the display units, so many checks set one and read the other. The time
 * zone bias belongs to the whole program and has to be cleared after use.
 */
#include "controls/StdUnitsConvert.h"
#include "controls/StdUnitsCore.h"
#include "shared/UtilitiesDetail.h"
#include "UnitsTestValues.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace StdUnits;
using unitstest::Serial;

namespace {
// The view is declared first because the core takes its address when constructed. Members are
// destroyed in reverse, so the core also goes before the view it points to.
struct HiddenControl {
    StdUnitsHiddenView view;
    StdUnitsCore core{&view};
    HiddenControl() {
        view.Attach(&core);
        core.SetTimeZoneHours(-5);
        core.InitNewInstance();
    }
};
}  // namespace

TEST(UnitsCore, NewInstanceIsAFrequencyInMegahertz) {
    HiddenControl c;
    EXPECT_EQ(c.core.Label(), "Frequency");
    EXPECT_EQ(c.core.UnitsCaption(), "MHz");
    EXPECT_EQ(c.core.Units(), suMHz);
    EXPECT_EQ(c.core.UnitsList(), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(c.core.Text(), "");
    EXPECT_TRUE(IsBlank(c.core.Value()));
    QString msg;
    EXPECT_FALSE(c.core.IsValid(msg));
    EXPECT_EQ(msg, "Blank or undefined values not allowed.");
}

TEST(UnitsCore, KindChanges) {
    HiddenControl c;
    QSignalSpy notes(&c.core, &StdUnitsCore::PropertyChanged);
    c.core.SetKindProperty(ukGeoCoordinate);
    EXPECT_EQ(c.core.ProgrammerUnits(), suGeoRadians);
    EXPECT_EQ(c.core.DefaultDisplayUnits(), suLatLon);
    EXPECT_EQ(c.core.Units(), suLatLon);
    EXPECT_EQ(c.core.UnitsList().first(), suGeoSeconds);
    EXPECT_EQ(c.core.Label(), "Coordinate");
    // Clearing here lets the next count cover only the repeated kind, which must announce nothing.
    notes.clear();
    c.core.SetKindProperty(ukGeoCoordinate);
    EXPECT_EQ(notes.count(), 0);
    c.core.SetKindProperty(ukAngle);
    EXPECT_EQ(c.core.Units(), suRadians);

    c.core.SetKindProperty(ukFrequency);
    c.core.SetProgrammerUnits(29);   // not a frequency: ignored
    c.core.SetDefaultDisplayUnits(6);
    EXPECT_EQ(c.core.ProgrammerUnits(), suMHz);
    EXPECT_EQ(c.core.Units(), suMHz);
    // The speed of light over 300 MHz gives 0.99931 m, which three significant digits show as
    // 0.999. The stored 300 does not move, because the programmer units stay megahertz when the
    // kind changes.
    c.core.SetValue(300);
    c.core.UnitsListClosed(suWaveLength);  // the kind-switch entry
    EXPECT_EQ(c.core.Kind(), ukWaveLength);
    EXPECT_EQ(c.core.Units(), suMeters);
    EXPECT_EQ(c.core.ProgrammerUnits(), suMHz);
    EXPECT_EQ(c.core.Value(), 300);
    EXPECT_EQ(c.core.Text(), "0.999");

    c.core.SetLabel("Gain:");
    c.core.SetKindProperty(ukGainLoss);
    EXPECT_EQ(c.core.Label(), "Gain:");
    c.core.SetLabel("Power");
    c.core.SetKindProperty(ukGainLossIsotropic);
    EXPECT_EQ(c.core.Label(), "Gain/Loss");
}

TEST(UnitsCore, TextLetCommitsSilently) {
    HiddenControl c;
    int changed = 0, units = 0;
    QObject::connect(&c.core, &StdUnitsCore::UserChangedValue, [&](double&, double&) { ++changed; });
    QObject::connect(&c.core, &StdUnitsCore::UserChangedUnits, [&](int&) { ++units; });
    QSignalSpy errors(&c.core, &StdUnitsCore::UserError);
    // The text is read as 5000 kHz, stored as 5 MHz and shown in the units it named. That raises
    // the units signal once but not the value signal, and UserChanged stays false.
    c.core.SetText("5000 kHz");
    EXPECT_EQ(c.core.Value(), 5);
    EXPECT_EQ(c.core.Units(), suKHz);
    EXPECT_EQ(c.core.Text(), "5000");
    EXPECT_EQ(units, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(c.core.UserChanged());
    // A text that cannot be read raises one error and colours the box, but must not touch the last
    // good value.
    c.core.SetText("abc");
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().first().toString(), "Invalid format");
    EXPECT_EQ(c.core.Value(), 5);
    EXPECT_EQ(c.view.BoxColour(1), c.core.InvalidColor());
    c.core.ForceInvalidColor();
    QString msg;
    EXPECT_FALSE(c.core.IsValid(msg));
}

TEST(UnitsCore, StepsThroughUnitsWithoutTheList) {
    HiddenControl c;
    c.core.SetDropDown(false);
    // Terahertz is followed by the switch to wavelength, so one click changes kind and units with
    // a single signal. The length unit depends on the frequency unit: megahertz led to metres,
    // while terahertz, where 1 THz is about 0.3 mm, leads to millimetres.
    c.core.SetDefaultDisplayUnits(suTHz);
    int units = 0;
    QObject::connect(&c.core, &StdUnitsCore::UserChangedUnits, [&](int&) { ++units; });
    c.core.ClickUnits();
    EXPECT_EQ(c.core.Kind(), ukWaveLength);
    EXPECT_EQ(c.core.Units(), suMm);
    EXPECT_EQ(units, 1);
}

TEST(UnitsCore, CoordinatesAndDatesThroughTheirTexts) {
    HiddenControl c;
    c.core.SetKindProperty(ukGeoCoordinate);
    c.core.SetDefaultDisplayUnits(suUtm);
    c.core.SetText("28R 758809 2824204");
    // One text fills both coordinates. A tolerance of 1e-6 radian is about six metres on the
    // ground, well above the rounding of a text in whole metres.
    EXPECT_NEAR(c.core.Latitude(), (25 + 30 / 60.0 + 45 / 3600.0) * 0.017453292519943278, 1e-6);
    EXPECT_EQ(c.core.Text(), "28R 758809 2824204");
    c.core.SetDefaultDisplayUnits(suLatLon);
    EXPECT_EQ(c.core.Text2(), "25 30'45\"N");
    EXPECT_EQ(c.core.Text(), "12 25'30\"W");

    c.core.SetKindProperty(ukDateTime);
    c.core.SetText("171823ZMAR1997");
    EXPECT_EQ(c.core.Units(), suZuluDateTime);
    c.core.SetDefaultDisplayUnits(suLocalDateTime);
    EXPECT_EQ(c.core.Text(), "3/17/1997 1:23:00 PM");
    c.core.SetDefaultDisplayUnits(suIso8601DateTime);
    EXPECT_EQ(c.core.Text(), "1997-03-17 13:23:00-05");
}

TEST(UnitsCore, LocalTimesTakeTheProgramsExactZoneOffset) {
    // A zone off the whole hour (+5:30): 10:00 GMT shows 15:30 local, as the grids and the
    // status log show it, and a local time typed back gives the stored GMT again.
    struct Case { int biasMinutes; const char* local; const char* iso; };
    const Case cases[] = {
        {330, "3/17/1997 3:30:00 PM", "1997-03-17 15:30:00+05:30"},
        {-210, "3/17/1997 6:30:00 AM", "1997-03-17 06:30:00-03:30"},
        {-300, "3/17/1997 5:00:00 AM", "1997-03-17 05:00:00-05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.biasMinutes);
        // The bias is in place before the core is built, and HiddenControl is not used because it
        // would force -5. The expected hours divide by 60.0, as 330 minutes are 5.5 hours.
        Utilities::detail::SetTimeZoneBiasMinutes(c.biasMinutes);
        StdUnitsHiddenView view;
        StdUnitsCore core{&view};
        view.Attach(&core);
        core.InitNewInstance();
        EXPECT_DOUBLE_EQ(core.TimeZoneHours(), c.biasMinutes / 60.0);
        core.SetKindProperty(ukDateTime);
        // With UTC as programmer units, Value holds GMT while the text shows local time: 10:00 and
        // -210 minutes give 6:30.
        core.SetProgrammerUnits(suUtcDateTime);
        core.SetDefaultDisplayUnits(suLocalDateTime);
        const double gmt = Serial(1997, 3, 17, 10, 0);
        core.SetValue(gmt);
        EXPECT_EQ(core.Text(), c.local);
        core.SetText(c.local);
        EXPECT_NEAR(core.Value(), gmt, 1e-9);
        core.SetDefaultDisplayUnits(suIso8601DateTime);
        EXPECT_EQ(core.Text(), c.iso);
    }
    // The bias outlives the loop, so without this later tests would run in the last zone, -300
    // minutes.
    Utilities::detail::SetTimeZoneBiasMinutes(std::nullopt);
}

TEST(UnitsCoreProperties, SettersAndTheirSideEffects) {
    HiddenControl c;
    c.core.SetSignificantDigits(4);
    // The error follows the digits as 5 times 10 to the power of minus digits, here 0.0005; a
    // count of 0 leaves the previous error standing.
    EXPECT_DOUBLE_EQ(c.core.DisplayError(), 0.0005);
    c.core.SetSignificantDigits(0);
    EXPECT_DOUBLE_EQ(c.core.DisplayError(), 0.0005);
    c.core.SetValueWidth(101);
    EXPECT_EQ(c.core.ValueWidth(), -1);
    c.core.SetValue(12.5);
    c.core.SetValueWidth(0);
    c.core.SetValue(99);
    EXPECT_EQ(c.core.Text(), "12.5");  // no value box: the text is left alone

    // A fixed caption lasts only with kind 0.
    HiddenControl fixed;
    fixed.core.SetKindProperty(ukFixedUnits);
    fixed.core.SetUnitsCaption("dB");
    fixed.core.SetValue(3);
    EXPECT_EQ(fixed.core.UnitsCaption(), "dB");
    HiddenControl freq;
    freq.core.SetUnitsCaption("dB");
    freq.core.SetDefaultDisplayUnits(suKHz);
    EXPECT_EQ(freq.core.UnitsCaption(), "kHz");

    // Latitude and Longitude are Value2 and Value.
    freq.core.SetLatitude(1.5);
    freq.core.SetLongitude(2.5);
    EXPECT_EQ(freq.core.Value2(), 1.5);
    EXPECT_EQ(freq.core.Value(), 2.5);
}

TEST(UnitsCoreProperties, FixedFormatsAndTwoValuedUnits) {
    for (int u = 0; u < UnitsCount; ++u) {
        // The loop covers each code below UnitsCount, so a new unit has to be placed here too.
        // Code 49 is the one two-valued code with no fixed format; 50 to 53 are two-valued as a
        // kind but not as a display.
        const bool fixed = u == 13 || u == 38 || (u >= 44 && u <= 48) || (u >= 50 && u <= 54) || (u >= 56 && u <= 64);
        EXPECT_EQ(StdUnitsCore::IsFixedDisplayFormat(u), fixed) << u;
        EXPECT_EQ(StdUnitsCore::IsTwoValuedKind(u), u >= 44 && u <= 53) << u;
        EXPECT_EQ(StdUnitsCore::IsTwoValuedDisplay(u), u >= 44 && u <= 49) << u;
    }
}

TEST(UnitsCoreProperties, UndefinedShowsInTheInvalidColour) {
    HiddenControl c;
    c.core.SetValue(Undefined());
    EXPECT_EQ(c.core.Text(), "undefined");
    EXPECT_EQ(c.view.BoxColour(1), c.core.InvalidColor());
    c.core.SetKindProperty(ukPower);
    c.core.SetValue(0);
    c.core.SetDefaultDisplayUnits(suDbM);
    EXPECT_EQ(c.core.Text(), "undefined");  // no decibels for zero watts
}
