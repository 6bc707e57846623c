/*
 * Checks how typed text becomes a value and units, and which texts are refused. Tables of Case
 * rows run through Check, where IsValidString must say yes exactly when ConvertStringToValue gives
 * something other than undefined. StringToValue and the text helpers signal failure by throwing
 * ConversionError instead, and some tests call them directly. Units, flag and the second value are
 * passed by reference and may come back changed, so callers hand over fresh copies.
 */
#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/StdUnitsParse.h"
#include "controls/UnitsDates.h"
#include "controls/modEmissionDesignator.h"
#include "FuzzRun.h"
#include "platform/corvane/Corvane.h"

#include "UnitsTestValues.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cmath>
#include <limits>

using namespace StdUnits;
using unitstest::Rad;
using unitstest::Serial;

namespace {

// A negative programmer argument means the kind's own programmer units. The units list ties the
// settings to the kind, so one letter can mean different units: 5m is megahertz for a frequency
// and megawatts for a power.
Settings For(int kind, int programmer = -1) {
    Settings s;
    s.unitsList = KindUnits(kind);
    s.programmerUnits = programmer >= 0 ? programmer : KindProgrammerUnits(kind);
    return s;
}

// A text may name other units than those it is read in, and the value is then in the units found:
// 5 mhz read in hertz gives 5 with suMHz, not 5000000. Rows for refused texts end in zeros that
// Check does not compare.
struct Case {
    int kind;
    QString text;
    int units;       // units the text is read in
    int flag;
    bool valid;
    int unitsOut;    // units found
    double value;    // in unitsOut
    double tol = 1e-9;
};

void Check(const Case& c, Settings s) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " units " << c.units << " flag " << c.flag << " text '"
                                    << c.text.toStdString() << "'");
    EXPECT_EQ(IsValidString(s, c.text, c.units, c.flag), c.valid);
    if (!c.valid) {
        int units = c.units, flag = c.flag;
        double second = 0;
        // A refused text must give undefined and leave the units as they were, so a caller still
        // holds the units it asked with.
        EXPECT_TRUE(IsUndefined(ConvertStringToValue(s, c.text, units, flag, second)));
        EXPECT_EQ(units, c.units);
        return;
    }
    int units = c.units, flag = c.flag;
    double second = BlankValue();
    const double v = ConvertStringToValue(s, c.text, units, flag, second);
    EXPECT_EQ(units, c.unitsOut);
    // Blank is a tiny negative number, about -5E-324, which the tolerance would take for zero, so
    // it is tested by IsBlank rather than by distance.
    if (IsBlank(c.value)) EXPECT_TRUE(IsBlank(v));
    else EXPECT_NEAR(v, c.value, c.tol);
}

}  // namespace

TEST(UnitsParse, NumbersLettersAndAbbreviations) {
    const double B = BlankValue();
    // Letter case does not tell units apart here: 5 mW and 5 MW are both milliwatts, while a lone
    // m or M is mega. For bit rates the full abbreviation and the short letters differ, as MBps is
    // megabits and MB megabytes. Spaces inside a number are skipped. Zero and negative power are
    // refused, as is a zero ratio, since these have no decibels.
    const Case cases[] = {
        {ukFrequency, "5 mhz", suHz, 1, true, suMHz, 5},
        {ukFrequency, "5m", suHz, 1, true, suMHz, 5},
        {ukFrequency, "2.4 G", suMHz, 1, true, suGHz, 2.4},
        {ukFrequency, "   ", suMHz, 1, true, suMHz, B},
        {ukFrequency, "1.5E3", suMHz, 1, true, suMHz, 1500},
        {ukFrequency, "1 000", suMHz, 1, true, suMHz, 1000},
        {ukFrequency, "1,000", suMHz, 1, false, 0, 0},   // a grouping comma is refused
        {ukDistance, "1.5e3", suKm, 1, false, 0, 0},
        {ukDistance, "6'8\"", suFeet_Inches, 1, true, suFeet_Inches, 6 + 8 / 12.0},
        {ukDistance, "3 km", suMeters, 1, true, suKm, 3},
        {ukPower, "5 mW", suWatts, 1, true, suMilliwatts, 5},
        {ukPower, "5 MW", suWatts, 1, true, suMilliwatts, 5},
        {ukPower, "5m", suWatts, 1, true, suMegawatts, 5},
        {ukPower, "5M", suWatts, 1, true, suMegawatts, 5},
        {ukPower, "30 dBm", suWatts, 1, true, suDbM, 30},
        {ukPower, "0", suWatts, 1, false, 0, 0},
        {ukPower, "-3", suWatts, 1, false, 0, 0},
        {ukGainLoss, "0", suRatio, 1, false, 0, 0},
        {ukBitrate, "5 MBps", suKilobitsPerSecond, 1, true, suMegabitsPerSecond, 5},
        {ukBitrate, "5MB", suKilobitsPerSecond, 1, true, suMegabytesPerSecond, 5},
        {ukBitrate, "5M", suKilobitsPerSecond, 1, true, suMegabitsPerSecond, 5},
        {ukBitrate, "5B", suKilobitsPerSecond, 1, true, suBytesPerSecond, 5},
        {ukCost, "3 M", suDollars, 1, true, suMillionDollars, 3},
        {ukPulseRate, "2k", suPulsesPerSecond, 1, true, suKilopulsesPerSecond, 2},
    };
    for (const auto& c : cases) Check(c, For(c.kind));
}

TEST(UnitsParse, Coordinates) {
    const double lat = Rad(25, 30, 45), lon = -Rad(12, 25, 30);
    // With fractional seconds allowed, the point also separates parts: 25.5125N becomes 25 degrees
    // 51 minutes 25 seconds, not a decimal fraction. Without the setting the same text is refused
    // in this form.
    Settings fractional = For(ukGeoCoordinate);
    fractional.allowFractionalSeconds = true;
    // An unsigned latitude is north but an unsigned longitude is west, and a minus keeps it west;
    // E makes it positive. Unpunctuated digits are split from the right, so 1234 is 0 degrees 12
    // minutes 34 seconds. The limit of 324000 seconds is 90 degrees times 3600. A grid reference
    // with seven digits cannot be halved into easting and northing, and UTM has only 60 zones, so
    // 99 fails.
    const Case cases[] = {
        {ukGeoCoordinate, "25.5125", suDecimalDegrees, 0, true, suDecimalDegrees, 25.5125},
        {ukGeoCoordinate, "25.5125S", suDecimalDegrees, 0, true, suDecimalDegrees, -25.5125},
        {ukGeoCoordinate, "12.425", suDecimalDegrees, 1, true, suDecimalDegrees, -12.425},
        {ukGeoCoordinate, "12.425E", suDecimalDegrees, 1, true, suDecimalDegrees, 12.425},
        {ukGeoCoordinate, "-12.425", suDecimalDegrees, 1, true, suDecimalDegrees, -12.425},  // stays west
        {ukGeoCoordinate, "91", suDecimalDegrees, 0, false, 0, 0},
        {ukGeoCoordinate, "25 30'45\"N", suLatLon, 0, true, suLatLon, lat},
        {ukGeoCoordinate, "12 25'30\"W", suLatLon, 1, true, suLatLon, lon},
        {ukGeoCoordinate, "12 25 30", suLatLon, 1, true, suLatLon, lon},  // west by default
        {ukGeoCoordinate, "-12 25 30", suLatLon, 1, true, suLatLon, lon},
        {ukGeoCoordinate, "-25 30 45", suLatLon, 0, true, suLatLon, -lat},
        {ukGeoCoordinate, "253045", suLatLon, 0, true, suLatLon, lat},
        {ukGeoCoordinate, "1234", suLatLon, 0, true, suLatLon, Rad(0, 12, 34)},
        {ukGeoCoordinate, "25.5125N", suLatLon, 0, false, 0, 0},
        {ukGeoCoordinate, "25 30.75N", suDecimalMinutes, 0, true, suDecimalMinutes, Rad(25, 30.75)},
        {ukGeoCoordinate, "12 25.50W", suDecimalMinutes, 1, true, suDecimalMinutes, -Rad(12, 25.5)},
        {ukGeoCoordinate, "324000", suGeoSeconds, 0, true, suGeoSeconds, 324000},
        {ukGeoCoordinate, "324001", suGeoSeconds, 0, false, 0, 0},
        {ukGeoCoordinate, "253045N0122530W", suCompressedLatLon, 1, true, suCompressedLatLon, lon},
        {ukGeoCoordinate, "2530450122530", suCompressedLatLon, 1, true, suCompressedLatLon, lon},
        {ukGeoCoordinate, "28R 758809 2824204", suUtm, 1, true, suUtm, lon, 1e-6},
        {ukGeoCoordinate, "28RGP58812420", suMilGrid10Meter, 1, true, suMilGrid10Meter, lon, 1e-6},
        {ukGeoCoordinate, "28rgp588242", suMilGrid100Meter, 1, true, suMilGrid100Meter, lon, 1e-5},
        {ukGeoCoordinate, "28RGP5881242", suMilGrid10Meter, 1, false, 0, 0},
        {ukGeoCoordinate, "99R 758809 2824204", suUtm, 1, false, 0, 0},
    };
    for (const auto& c : cases) Check(c, For(c.kind));
    Check({ukGeoCoordinate, "25.5125N", suLatLon, 0, true, suLatLon, Rad(25, 51, 25)}, fractional);
    Check({ukGeoCoordinate, "25 30'45.5\"N", suLatLon, 0, true, suLatLon, Rad(25, 30, 46)}, fractional);

    // The second value of the one-box forms is the latitude.
    Settings s = For(ukGeoCoordinate);
    for (int units : {suCompressedLatLon, suUtm, suMilGrid10Meter}) {
        const QString text = units == suCompressedLatLon ? "253045N0122530W" : units == suUtm ? "28R 758809 2824204" : "28RGP58812420";
        int u = units, flag = 1;
        double second = BlankValue();
        StringToValue(s, text, u, flag, second);
        EXPECT_NEAR(second, lat, 1e-6) << units;
    }
}

TEST(UnitsParse, UtmAndGridOnOtherSpheroids) {
    for (int spheroid : {0, 1, 2, 3, 8, 15, 16}) {
        Settings s = For(ukGeoCoordinate);
        s.spheroidCode = spheroid;
        // The library call counts longitude positive to the west, so an eastern point goes in
        // negative and the result is compared with the sign turned back.
        double latR = Rad(-33, 54, 36), lonWest = -Rad(18, 25, 12);
        double n, e, g, k;
        int zone, hemi, status, sp = spheroid;
        char letter[2] = {};
        Corvane::lat_lon_to_utm("N", sp, latR, lonWest, n, e, zone, g, k, hemi, letter, status);
        ASSERT_EQ(status, 0);
        // Three decimals keep the text to a millimetre, about 1.6e-10 radian, which is why the
        // tolerance can be as tight as 1e-9.
        const QString text = QString("%1%2 %3 %4").arg(zone).arg(letter).arg(e, 0, 'f', 3).arg(n, 0, 'f', 3);
        int units = suUtm, flag = 1;
        double second = 0;
        const double lon = ConvertStringToValue(s, text, units, flag, second);
        EXPECT_NEAR(lon, -lonWest, 1e-9) << spheroid;
        EXPECT_NEAR(second, latR, 1e-9) << spheroid;
    }
}

TEST(UnitsParse, DatesAndTimes) {
    // Day 076 of 1997 is 31 + 28 + 17, or 17 March. Bare time digits take a two-digit hour if
    // possible and fill the minutes on the right: 123 is 12:30, 930 and 93 are both 9:30. Zone
    // letter R is five hours behind, so 1323R is 18:23 GMT. In the suffix -010 the starting day
    // counts as one, so the tenth day from 17 March is 26 March. Pure times carry the date 30
    // December 1899.
    const Case cases[] = {
        {ukDate, "1997-076", suDate, 1, true, suDate, Serial(1997, 3, 17)},
        {ukDate, "19970317", suDate, 1, true, suDate, Serial(1997, 3, 17)},
        {ukDate, "03171997", suDate, 1, true, suDate, Serial(1997, 3, 17)},
        {ukDate, "1997317", suDate, 1, false, 0, 0},
        {ukDate, "1997-3-17", suDate, 1, true, suDate, Serial(1997, 3, 17)},
        {ukDate, "3/17/97", suDate, 1, true, suDate, Serial(1997, 3, 17)},
        {ukDate, "17-MAR-97", suDate, 1, true, suDate, Serial(1997, 3, 17)},
        {ukDate, "17-Mar-97", suDayOfYearDate, 1, true, suDayOfYearDate, Serial(1997, 3, 17)},
        {ukDate, "2/30/1997", suDate, 1, false, 0, 0},
        {ukTime, "1323R", suZuluTime, 1, true, suZuluTime, Serial(1899, 12, 30, 18, 23)},
        {ukTime, "13:23:00-05", suIso8601Time, 1, true, suIso8601Time, Serial(1899, 12, 30, 18, 23)},
        {ukTime, "1:23PM", suLocalTime, 1, true, suLocalTime, Serial(1899, 12, 30, 13, 23)},
        {ukTime, "1:23pm", suLocalTime, 1, true, suLocalTime, Serial(1899, 12, 30, 13, 23)},
        {ukTime, "930", suLocalTime, 1, true, suLocalTime, Serial(1899, 12, 30, 9, 30)},
        {ukTime, "123", suLocalTime, 1, true, suLocalTime, Serial(1899, 12, 30, 12, 30)},
        {ukTime, "93", suLocalTime, 1, true, suLocalTime, Serial(1899, 12, 30, 9, 30)},
        {ukTime, "9", suLocalTime, 1, true, suLocalTime, Serial(1899, 12, 30, 9, 0)},
        {ukTime, "25:00", suLocalTime, 1, false, 0, 0},
        {ukDateTime, "171823ZMAR1997", suLocalDateTime, 1, true, suZuluDateTime, Serial(1997, 3, 17, 18, 23)},
        {ukDateTime, "171823RMAR1997", suZuluDateTime, 1, true, suZuluDateTime, Serial(1997, 3, 17, 23, 23)},
        {ukDateTime, "1997-03-17-010 13:23:00-05", suIso8601DateTime, 1, true, suIso8601DateTime,
         Serial(1997, 3, 26, 18, 23)},
        {ukDateTime, "1997-076 18:23Z", suDayOfYearDateTime, 1, true, suDayOfYearDateTime, Serial(1997, 3, 17, 18, 23)},
        {ukDateTime, "17-Mar-97 1:23PM", suLocalDateTime, 1, true, suLocalDateTime, Serial(1997, 3, 17, 13, 23)},
        {ukDateTime, "3/17/97 13:23", suLocalDateTime, 1, true, suLocalDateTime, Serial(1997, 3, 17, 13, 23)},
        // A bare date is midnight of that date, not a zone offset.
        {ukDateTime, "1997-03-17", suUtcDateTime, 1, true, suUtcDateTime, Serial(1997, 3, 17)},
        {ukDateTime, "13:23 1997-03-17", suUtcDateTime, 1, false, 0, 0},
        {ukDateTime, "2451545", suJulianDateTime, 1, true, suJulianDateTime, 2451545},
    };
    for (const auto& c : cases) Check(c, For(c.kind));
}

TEST(UnitsParse, BlankZeroAndBounds) {
    Settings s = For(ukFrequency);
    s.allowBlank = false;
    EXPECT_FALSE(IsValidString(s, " ", suMHz, 1));
    s.allowBlank = true;
    s.allowZero = false;
    EXPECT_FALSE(IsValidString(s, "0", suMHz, 1));
    EXPECT_TRUE(IsValidString(s, "", suMHz, 1));
    // The range is 1 to 10 in megahertz, so 5000 kHz passes as 5 where the raw number would fail.
    // A blank is exempt from the range, though its number lies below 1; allowBlank alone decides
    // about it.
    s.boundsCheck = true;
    s.boundsMin = 1;
    s.boundsMax = 10;
    // Bounds hold in programmer units (megahertz here).
    EXPECT_TRUE(IsValidString(s, "5000 kHz", suMHz, 1));
    EXPECT_FALSE(IsValidString(s, "11", suMHz, 1));
    EXPECT_TRUE(IsValidString(s, "", suMHz, 1));
    s.allowBlank = false;
    EXPECT_FALSE(IsValidString(s, "", suMHz, 1));
}

// Bounds an item gives a coordinate replace the range of a longitude, but a latitude stays
// between the poles: the bounds of a latitude and longitude pair (-180 to 180) let no latitude
// of 95 degrees through, in any of its units.
TEST(UnitsParse, BoundsNeverTakeALatitudePastAPole) {
    struct BoundsCase {
        const char* text;
        int units;
        int flag;
        bool valid;
    } cases[] = {
        {"95 0 0 N", suLatLon, 0, false},
        {"95 0 0 S", suLatLon, 0, false},
        {"90 0 0 N", suLatLon, 0, true},
        {"89 59 59 S", suLatLon, 0, true},
        {"95", suDecimalDegrees, 0, false},
        {"95S", suDecimalDegrees, 0, false},
        {"95 00N", suDecimalMinutes, 0, false},
        {"342000", suGeoSeconds, 0, false},
        {"181 0 0 E", suLatLon, 1, false},
        {"179 0 0 E", suLatLon, 1, true},
        {"95 0 0 E", suLatLon, 1, true},
    };
    for (const bool boundsCheck : {false, true}) {
        // Signed degrees as programmer units make -180 and 180 mean degrees whatever units a row
        // is typed in; 342000 seconds, for one, are 95 degrees.
        Settings s = For(ukGeoCoordinate, suSignedDecimalDegrees);
        s.boundsCheck = boundsCheck;
        s.boundsMin = -180;
        s.boundsMax = 180;
        for (const BoundsCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " flag " << c.flag << " bounds " << boundsCheck);
            EXPECT_EQ(IsValidString(s, c.text, c.units, c.flag), c.valid);
        }
    }
}

TEST(UnitsParse, TextHelpers) {
    // Positions count from 1 so that 0 can mean not found. The answer is the N at 7 and not the S
    // at 3, so the earliest match in the text is not what comes back.
    EXPECT_EQ(FindAnyChar("25S 30N", "NSns"), 7);
    EXPECT_EQ(FindAnyChar("abc", "xyz"), 0);
    EXPECT_EQ(TextBetween("1997-03-17 13:23", "-", " "), "03-17");
    EXPECT_EQ(TextBetween("1997-076", "-", ""), "076");
    EXPECT_EQ(TextBetween("abc", "-", ""), "");
    EXPECT_THROW(TextBetween("13:23 1997-03", "-", " "), ConversionError);
    EXPECT_TRUE(AllCharsIn("", "x"));
    // ReadNumber skips spaces, stops at the first character it cannot use and answers 0 when no
    // number starts the text. It reads 1,000 as 1, so a grouping comma has to be refused by other
    // code.
    EXPECT_EQ(ReadNumber("1 5"), 15);
    EXPECT_EQ(ReadNumber("1,000"), 1);
    EXPECT_EQ(ReadNumber("x1"), 0);
    EXPECT_EQ(ReadNumber("-2.5E2xyz"), -250);
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
}

TEST(UnitsParse, TextsOfAnyLengthAreReadInOneScan) {
    // A million dashes are read without a scan per dash: alone they are no date, between two
    // numbers they separate them as one dash does.
    QElapsedTimer clock;
    clock.start();
    const QString dashes(1 << 20, u'-');
    EXPECT_THROW(ParseDateTime(dashes, suDate), ConversionError);
    int units = suDate, flag = 1;
    double second = 0;
    EXPECT_TRUE(IsUndefined(ConvertStringToValue(For(ukDate), dashes, units, flag, second)));
    EXPECT_EQ(ParseDateTime(QStringLiteral("1-") + dashes + QStringLiteral("5"), suDate),
              ParseDateTime(QStringLiteral("1-5"), suDate));
    EXPECT_LT(clock.elapsed(), 5000) << "hangs on a text of dashes";
    // Only a character that is itself a multiplier letter in upper case counts as one, whatever
    // the upper-case form of the whole text is.
    const struct { QString text; int units; double value; } cases[] = {
        {QStringLiteral("5ßK"), suKHz, 5},
        {QString(100000, u'ß') + QStringLiteral("K"), suKHz, 0},
        {QStringLiteral("5\uFB05"), suMHz, 5},  // a ligature whose upper case is "ST"
        {QStringLiteral("2.5m"), suMHz, 2.5},
    };
    // In upper case ß becomes SS, so positions in a converted copy no longer match the original.
    // The long row has a K but no leading number, giving kilohertz with value 0.
    for (const auto& c : cases) {
        int units = suMHz, flag = 1;
        double second = 0;
        EXPECT_EQ(StringToValue(For(ukFrequency), c.text, units, flag, second), c.value) << c.text.left(8).toStdString();
        EXPECT_EQ(units, c.units) << c.text.left(8).toStdString();
    }
}

TEST(UnitsParse, MutatedTextsReadOrFailCleanly) {
    testsupport::FuzzOptions o;
    // The seeds come from the literals of this test's own source, so a row added to a table above
    // also feeds the mutations.
    o.seeds = testsupport::LiteralsOf({QStringLiteral("tests/controls/test_units_parse.cpp")});
    o.pieces = QStringList{"-", "--", "ß", "\uFB05", "K", "M", "B", "b", ":", "Z", "/", "N", "S", "E", "W", "'", "\"",
                           " ", "1", "99", "JAN", "AM", "PM", "+", ".", "E9", "1997-076 ", "13:23"};
    o.seed = 18;
    testsupport::FuzzRun(o, [](const QString& text) {
        // Kind and scale are drawn from a hash of the text, so a failing text alone is enough to
        // repeat its case.
        const size_t h = qHash(text);
        const int kind = int(h % KindCount);
        const QList<int> list = KindUnits(kind);
        const Settings s = For(kind);
        for (int units : list) {
            for (int flag = 0; flag < 3; ++flag) {
                int u = units, f = flag;
                double second = BlankValue();
                const bool valid = IsValidString(s, text, u, f);
                const double v = ConvertStringToValue(s, text, u, f, second);
                EXPECT_EQ(valid, !IsUndefined(v)) << "units " << units << " flag " << flag;
                try {
                    // The call before may have changed both, so they are set again to give
                    // StringToValue the same start. ConversionError is the one exception allowed
                    // to end the call.
                    u = units;
                    f = flag;
                    StringToValue(s, text, u, f, second);
                } catch (const ConversionError&) {
                }
            }
        }
        // If no number can be read, infinity itself goes on to BandwidthToCode, which must still
        // answer with at most four characters.
        double hz = std::numeric_limits<double>::infinity();
        try {
            // The hash is unsigned, so it becomes a double before 100 is taken off; the exponent
            // then runs from -100 to 299. Removing E keeps the text from adding an exponent of its
            // own.
            hz = ReadNumber(QString(text).remove(u'E').remove(u'e')) * std::pow(10.0, double(h % 400) - 100);
        } catch (const ConversionError&) {
        }
        EXPECT_LE(modEmissionDesignator::BandwidthToCode(hz).size(), 4);
        int unit = 0;
        modEmissionDesignator::CodeToBandwidth(text, unit);
    });
}
