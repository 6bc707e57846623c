/*
 * Checks how numbers become text, from bare patterns up to the fixed forms of dates, feet and
 * coordinates, and then reads some of those texts back. A Settings object carries the rules for
 * digits, zone and colours into ValueToString for one value or TwoValuesToString for a latitude
 * and longitude pair. Both return the text and can set a colour through their last argument.
 * Fields a test does not set keep their defaults, which the expected texts rely on.
 */
#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsFormat.h"
#include "controls/StdUnitsParse.h"
#include "controls/UnitsDates.h"

#include "UnitsTestValues.h"

#include <gtest/gtest.h>

using namespace StdUnits;
using unitstest::Rad;
using unitstest::Serial;

namespace {
// Flag 0 marks a latitude and 1 a longitude, which choose the letters N/S or E/W; 2 serves values
// that are neither. The colour is dropped here and has its own test.
QString Text(const Settings& s, double v, int units, int flag = 2) {
    quint32 colour = 0;
    return ValueToString(s, v, units, flag, colour);
}
}  // namespace

TEST(UnitsFormat, Patterns) {
    struct Case { double v; QString pattern; QString text; };
    // Halves go away from zero here, 2.5 to 3 and -2.5 to -3. A second section after the semicolon
    // formats negatives and supplies their sign, and a result that rounds to zero loses its minus.
    const Case cases[] = {
        {12.34, "0", "12"},        {12.34, "0.", "12."},       {2.5, "0", "3"},          {-2.5, "0", "-3"},
        {0, "#", ""},              {758809.4, "#", "758809"},  {0.5, "0.0###", "0.5"},   {25.51249, "0.0###", "25.5125"},
        {5, "\\+00;\\-00", "+05"}, {-5, "\\+00;\\-00", "-05"}, {0, "\\+00;\\-00", "+00"}, {76, "\\-000", "-076"},
        {1234567, "#,##0", "1,234,567"}, {0.25, "0%", "25%"}, {6, "0' ", "6' "},          {8, "0.00\\\"", "8.00\""},
        {0.012345, "0.0000", "0.0123"}, {-0.0001, "0.00", "0.00"}, {1234.5, "0.00E+00", "1.23E+03"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern.toStdString();
    EXPECT_EQ(GeneralText(BlankValue()), "-4.94065645841247E-324");
    EXPECT_EQ(GeneralText(Undefined()), "1.79769313486231E+308");
    EXPECT_EQ(GeneralText(12.5), "12.5");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 inside.
    EXPECT_EQ(GeneralText(0.1 + 0.2), "0.3");
}

TEST(UnitsFormat, NumberRules) {
    struct Case { int places, digits; QString format; double error; double v; QString text; };
    // Decimal places of -1 leave the choice to the significant digits, which do not cut the whole
    // part: 1234.6 gives 1235. If the result misses the allowed error, decimals are added until it
    // fits or the text is full. One third with error 0 fills all 12 characters, and an error of -1
    // cannot be met, so even 2 is padded to 12.
    const Case cases[] = {
        {-1, 3, "", 0.005, 1234.6, "1235"},  {-1, 3, "", 0.005, 12.345, "12.3"},
        {-1, 3, "", 0.005, 0.012345, "0.0123"}, {-1, 3, "", 0.005, 0.5, "0.500"},
        {-1, 3, "0", 0.005, 12.34, "12.3"},  {0, 3, "", 0.5, 12.64, "13"},
        {2, 3, "", 0.005, 3.14159, "3.14"},  {-1, 0, "", 0.005, 12.25, "12.25"},
        {-1, 3, "", 0, 0.1, "0.100"}, {-1, 3, "", 0, 1.0 / 3, "0.3333333333"}, {-1, 3, "", -1, 2, "2.0000000000"},
    };
    for (const auto& c : cases) {
        Settings s;
        s.decimalPlaces = c.places;
        s.significantDigits = c.digits;
        s.displayFormat = c.format;
        s.displayError = c.error;
        s.charLimit = 12;
        EXPECT_EQ(Text(s, c.v, suMHz), c.text) << c.v;
    }
}

TEST(UnitsFormat, EveryFixedForm) {
    Settings s;
    s.timeZoneHours = -5;
    const double lat = Rad(25, 30, 45), lon = -Rad(12, 25, 30);
    struct Case { double v; int units; int flag; QString text; };
    // Decimal degrees take degrees, while the minute and second forms take radians. Local forms
    // take local time as it stands; the ISO forms take GMT and apply the zone, so 18:23 prints as
    // 13:23:00-05. Zero longitude is E in decimal degrees and minutes but W in the
    // degree-minute-second form.
    const Case cases[] = {
        {6 + 8 / 12.0, suFeet_Inches, 2, "6' 8.00\""},
        {25.5125, suDecimalDegrees, 0, "25.5125N"},
        {-12.425, suDecimalDegrees, 1, "12.425W"},
        {0, suDecimalDegrees, 1, "0.0E"},
        {-12.425, suSignedDecimalDegrees, 1, "-12.425"},
        {lat, suDecimalMinutes, 0, "25 30.75N"},
        {lon, suDecimalMinutes, 1, "12 25.50W"},
        {0, suDecimalMinutes, 1, "0 0.00E"},
        {Rad(0, 59.75), suDecimalMinutes, 0, "0 59.75N"},
        {lat, suLatLon, 0, "25 30'45\"N"},
        {lon, suLatLon, 1, "12 25'30\"W"},
        {0, suLatLon, 1, "0 0'0\"W"},
        {Serial(1997, 3, 17), suDate, 2, "3/17/1997"},
        {Serial(1997, 3, 17), suDayOfYearDate, 2, "1997-076"},
        {2450524.6, suJulianDate, 2, "2450525"},
        {Serial(1899, 12, 30, 13, 23), suLocalTime, 2, "1:23:00 PM"},
        {Serial(1899, 12, 30, 18, 23), suZuluTime, 2, "1823Z"},
        {Serial(1899, 12, 30, 18, 23), suIso8601Time, 2, "13:23:00-05"},
        {Serial(1899, 12, 30, 18, 23), suUtcTime, 2, "18:23:00Z"},
        {Serial(1997, 3, 17, 13, 23), suLocalDateTime, 2, "3/17/1997 1:23:00 PM"},
        {Serial(1997, 3, 17, 18, 23), suZuluDateTime, 2, "171823ZMAR1997"},
        {Serial(1997, 3, 17, 18, 23), suIso8601DateTime, 2, "1997-03-17 13:23:00-05"},
        {Serial(1997, 3, 17, 18, 23), suUtcDateTime, 2, "1997-03-17 18:23:00Z"},
        {Serial(1997, 3, 17, 18, 23), suDayOfYearDateTime, 2, "1997-076 18:23:00Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(s, c.v, c.units, c.flag), c.text) << c.units;
    s.timeZoneHours = 0;
    EXPECT_EQ(Text(s, Serial(1899, 12, 30, 18, 23), suIso8601Time), "18:23:00+00");

    quint32 colour = 0;
    EXPECT_EQ(TwoValuesToString(s, lat, lon, suCompressedLatLon, colour), "253045N0122530W");
    EXPECT_EQ(TwoValuesToString(s, lat, lon, suUtm, colour), "28R 758809 2824204");
    // The grid digits are the easting and northing within the square, rounded: 58809 and 24204
    // metres give 5881 and 2420 at ten metres, 588 and 242 at a hundred.
    EXPECT_EQ(TwoValuesToString(s, lat, lon, suMilGrid10Meter, colour), "28RGP58812420");
    EXPECT_EQ(TwoValuesToString(s, lat, lon, suMilGrid100Meter, colour), "28RGP588242");
    EXPECT_EQ(TwoValuesToString(s, lat, lon, suLatLon, colour), "error: TwoValuesToString");
    EXPECT_EQ(DisplayCompressedLatLon(lat, BlankValue()), "253045N");
    EXPECT_EQ(DisplayCompressedLatLon(BlankValue(), lon), "0122530W");
    EXPECT_EQ(DisplayUtm(12, Rad(85), lon), "Error");
    EXPECT_EQ(DisplayUtm(6, lat, lon), "Error");
    EXPECT_EQ(DisplayUtm(12, BlankValue(), lon), "");
}

// Feet and inches count whole 1/1200 feet; a value half-way between two counts goes to the even
// one, not away from zero.
TEST(UnitsFormat, FeetAndInchesRoundHalvesToEven) {
    Settings s;
    struct Case { double counts; QString text; };   // the value in 1/1200 feet
    // A count is a hundredth of an inch and 7200 counts are six feet: 7202.5 leaves 2.5 over,
    // which goes to 2, and 7203.5 leaves 3.5, which goes to 4.
    const Case cases[] = {
        {2.5, "0' 0.02\""},    {3.5, "0' 0.04\""},    {0.5, "0' 0.00\""},
        {7202.5, "6' 0.02\""}, {7203.5, "6' 0.04\""}, {7202.4, "6' 0.02\""}, {7202.6, "6' 0.03\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts);
        EXPECT_EQ(Text(s, c.counts / 1200, suFeet_Inches), c.text);
    }
    EXPECT_EQ(Text(s, -2.5 / 1200, suFeet_Inches), Text(s, -2.0 / 1200, suFeet_Inches));
    EXPECT_EQ(Text(s, -3.5 / 1200, suFeet_Inches), Text(s, -4.0 / 1200, suFeet_Inches));
}

TEST(UnitsFormat, Colours) {
    Settings s;
    quint32 colour = 7;
    EXPECT_EQ(ValueToString(s, Undefined(), suMHz, 2, colour), "undefined");
    EXPECT_EQ(colour, s.invalidColor);
    // The marker 7 is put back because a blank must leave the caller's colour alone.
    colour = 7;
    EXPECT_EQ(ValueToString(s, BlankValue(), suMHz, 2, colour), "");
    EXPECT_EQ(colour, 7u);
    ValueToString(s, 1, suMHz, 2, colour);
    EXPECT_EQ(colour, s.unmodifiedColor);
    s.userChanged = true;
    ValueToString(s, 1, suMHz, 2, colour);
    EXPECT_EQ(colour, s.modifiedValidColor);
    EXPECT_EQ(TwoValuesToString(s, Undefined(), 1, suUtm, colour), "undefined");
}

// Texts written in each form read back to the value they were written from.
TEST(UnitsFormat, RoundTripsThroughText) {
    Settings s;
    s.unitsList = KindUnits(ukGeoCoordinate);
    s.programmerUnits = suGeoRadians;
    const double lat = Rad(-33, 54, 36), lon = Rad(18, 25, 12);
    for (int spheroid : {12, 1, 3, 16}) {
        s.spheroidCode = spheroid;
        for (int units : {suCompressedLatLon, suUtm, suMilGrid10Meter}) {
            quint32 colour;
            const QString text = TwoValuesToString(s, lat, lon, units, colour);
            int u = units, flag = 1;
            double second = 0;
            const double back = ConvertStringToValue(s, text, u, flag, second);
            // Each tolerance allows for the rounding of its form. Ten-metre grids are off by up to
            // 5 m, about 8e-7 radian, and whole-metre UTM by a tenth of that. Writing takes
            // latitude first, but reading returns the longitude and puts the latitude in second.
            const double tol = units == suMilGrid10Meter ? 1e-6 : units == suUtm ? 1e-7 : 1e-5;
            EXPECT_NEAR(back, lon, tol) << text.toStdString();
            EXPECT_NEAR(second, lat, tol) << text.toStdString();
        }
    }
}
