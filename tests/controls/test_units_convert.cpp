/*
 * Checks conversions between units, first against a table of known results and then by round trips
 * through the units of each kind from 1 up. The catalog supplies the units and the programmer
 * units that serve as the meeting point. Blank passes through as blank, Undefined can be a regular
 * answer, and a real failure clears ok or throws from the throwing variant. Dates travel as serial
 * day numbers, with a zone offset in hours used between local and Zulu time.
 */
#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsConvert.h"
#include "controls/UnitsDates.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

using namespace StdUnits;

namespace {
double U() { return Undefined(); }
// As a tolerance, 0 selects a comparison of bit patterns, which also tells 0.0 from -0.0 and
// catches a change in the last binary digit.
constexpr double kExact = 0;  // bit for bit
}  // namespace

TEST(UnitsConvert, TableOfExamples) {
    struct Case { double v; int from, to; double expected; double tol; };
    // One millionth of a watt per Hz over 4 kHz is 0.004 W, and log10 of 0.004 is -2.397940008672.
    const double W4 = 10 * -2.397940008672;
    // Zero has no logarithm, so 0 W gives Undefined in dBm but plain 0 in kilowatts. Reciprocal
    // conversions swap the two: 0 S/m gives Undefined and Undefined gives 0, while a pulse length
    // of 0 stays 0. 0 W/Hz becomes Undefined even when both units are the same. One volt per metre
    // gives 1/377 W per square metre, from the 377 ohm impedance of free space.
    const Case cases[] = {
        {1, suMHz, suHz, 1000000, kExact},
        {300, suMHz, suMeters, 0.9993081933333333, 1e-16},
        {0.9993081933333333, suMeters, suMHz, 300, 1e-12},
        {1, suMiles, suKm, 1.609343999999897, 1e-15},
        {1, suNautMiles, suKm, 1.8531839999998816, 1e-15},
        {10, suCm, suInches, 3.937007874016, 1e-12},
        {1, suYds, suFeet, 3, kExact},
        {1, suWatts, suDbM, 30, kExact},
        {30, suDbM, suDbW, 0, kExact},
        {2, suRatio, suDecibels, 10 * 0.30102999566398, kExact},
        {0, suWatts, suDbM, U(), kExact},
        {-10, suWatts, suDbM, U(), kExact},
        {0, suWatts, suKilowatts, 0, kExact},
        {5, suMegawatts, suWatts, 5000000, kExact},
        {1, suPerCent, suPartsPerMillion, 10000, kExact},
        {1, suPartsPerBillion, suPartsPerMillion, 0.001, kExact},
        {0.000001, suWattsPerHz, suDbWPer4KHz, W4, 1e-12},
        {0.000001, suWattsPerHz, suWattsPer4KHz, 0.004, 1e-18},
        {0.000001, suWattsPerHz, suDbWPerHz, -60, kExact},
        {1, suWattsPerHz, suWattsPer2KHz, 2000, kExact},
        {0, suWattsPerHz, suWattsPerHz, U(), kExact},
        {1, suVoltsPerMeter, suWattsPerMeter2, 1.0 / 377, 1e-18},
        {1, suMilliwattsPerCm2, suWattsPerMeter2, 10, kExact},
        {-10, suDbMPerCm2, suWattsPerMeter2, 1, kExact},
        {1, suWattsPerMeter2, suDbMPerCm2, -10, kExact},
        {0, suWattsPerMeter2, suVoltsPerMeter, U(), kExact},
        {100, suCentigrade, suFahrenheit, 212, 1e-12},
        {32, suFahrenheit, suCentigrade, 0, 1e-12},
        {315, suN_Units, suEarthRadiusFactor, 1.3703731456177564, 1e-15},
        {4.0 / 3, suEarthRadiusFactor, suN_Units, 301.0199014826777, 1e-12},
        {1, suDays, suHours, 24, kExact},
        {1, suPulseMilliseconds, suPulsesPerSecond, 1000, kExact},
        {0, suPulseMilliseconds, suPulsesPerSecond, 0, kExact},
        {0.01, suSiemensPerMeter, suOhmMeters, 100, kExact},
        {0, suSiemensPerMeter, suOhmMeters, U(), kExact},
        {U(), suSiemensPerMeter, suOhmMeters, 0, kExact},
        {U(), suMHz, suMeters, 0, kExact},
        {0, suMHz, suMeters, U(), kExact},
        {1, suPerSecond, suMHz, 0, kExact},          // another group: 0
        {1, suPerCent, suMHz, 0, kExact},
        {1, suDecibels, suMHz, 0, kExact},
        {1, suKelvin, suMHz, 0, kExact},
        {1, suMegabitsPerSecond, suMHz, 1000, kExact},  // a bit rate keeps its base value
        {7, suFrequency, suMHz, 7, kExact},
        {7, suObsolete1, suMHz, 7, kExact},
        {1, suDecimalDegrees, suGeoRadians, 0.017453292519943278, kExact},
        {1, suDegrees, suRadians, 0.017453292519943278, kExact},
        {0.5, suGeoRadians, suUtm, 0.5, kExact},
        {1, suBels, suDecibelsIsotropic, 10, kExact},
        {1, suDollars, suThousandDollars, 0.001, kExact},
        {U(), suWatts, suDbM, U(), kExact},
        {U(), suKm, suMiles, U(), kExact},
        {U(), suDegrees, suRadians, U(), kExact},
        {U(), suDecimalDegrees, suGeoRadians, U(), kExact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v << " from " << c.from << " to " << c.to);
        bool ok = false;
        const double got = ConvertValue(c.v, c.from, c.to, 2, 0, &ok);
        // Ok must be true for the whole table, including the Undefined results and the zeros from
        // unrelated units: those are answers, not failures.
        EXPECT_TRUE(ok);
        if (c.tol == kExact) EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected)) << got;
        else EXPECT_NEAR(got, c.expected, c.tol);
    }
}

TEST(UnitsConvert, FailuresThatReachTheCaller) {
    // The way back to N units needs the logarithm of 1 - 1/k. That is 0 for a factor of 1 and -1
    // for 0.5, neither of which has one, and a factor of 0 has no reciprocal.
    for (double k : {0.0, 0.5, 1.0}) {
        bool ok = true;
        EXPECT_TRUE(IsUndefined(ConvertValue(k, suEarthRadiusFactor, suN_Units, 2, 0, &ok)));
        EXPECT_FALSE(ok) << k;
        EXPECT_THROW(ConvertValueOrThrow(k, suEarthRadiusFactor, suN_Units, 2), ConversionError);
    }
    // 1e306 km would be 1e312 mm, beyond the largest double of about 1.8e308, and must be an error
    // instead of infinity.
    EXPECT_THROW(ConvertValueOrThrow(1e306, suKm, suMm, 2), ConversionError);
    EXPECT_THROW(Log10To14Digits(-1), ConversionError);
}

TEST(UnitsConvert, BlankPassesAndEqualUnitsAreExact) {
    // Blank has to survive between unrelated units too, where a normal value would turn into 0.
    for (int from = 0; from < UnitsCount; ++from)
        for (int to : {0, 3, 8, 22, 29, 48, 62, 71, 90, 130})
            EXPECT_TRUE(IsBlank(ConvertValue(BlankValue(), from, to, 2)));
    const int shortcut[] = {3, 8, 13, 18, 29, 38, 45, 54, 76, 81, 86, 105};
    // For these units nothing may be computed when source and target agree, since a trip through
    // base units could change the last digits.
    for (int u : shortcut) EXPECT_EQ(ConvertValue(0.1234567890123, u, u, 2), 0.1234567890123) << u;
    // The flag makes no difference to a conversion from decimal degrees to radians.
    for (int flag : {0, 1, 2})
        EXPECT_EQ(ConvertValue(25.5, suDecimalDegrees, suGeoRadians, flag),
                  ConvertValue(25.5, suDecimalDegrees, suGeoRadians, 2));
}

// Every kind's units convert to its programmer units and back to the value they started from.
TEST(UnitsConvert, RoundTripsAcrossEveryKind) {
    for (int kind = 1; kind < KindCount; ++kind) {
        const int base = KindProgrammerUnits(kind);
        for (int u : KindUnits(kind)) {
            // Switching entries are listed among a kind's units but are left out of the round
            // trip.
            if (IsKindSwitching(u)) continue;
            for (double v : {0.37, 12.5, 2500.0}) {
                double value = v;
                // Some units need values from their own range. The Julian line comes after this
                // one so that its value wins if a unit meets both conditions.
                if (IsDateTimeUnits(u)) value = 35000.25 + v;  // a date-time serial
                if (u == suJulianDate || u == suJulianDateTime) value = 2450000.5 + v;
                // 1.000315 corresponds to 315 N units, the excess over 1 in millionths.
                if (u == suRefractiveIndex) value = 1.000315;
                // Keeps the factor between about 1.2 and 1.45, above the 1 at which the conversion
                // fails.
                if (u == suEarthRadiusFactor) value = 1.2 + v / 10000;
                SCOPED_TRACE(testing::Message() << "kind " << kind << " units " << u << " value " << value);
                // Both directions get the same offset of -5 hours, so the shift between local and
                // Zulu time cancels out.
                const double there = ConvertValue(value, u, base, 2, -5);
                const double back = ConvertValue(there, base, u, 2, -5);
                // The tolerance grows with the value: near Julian day 2450000 it is about 0.00245
                // day, or three and a half minutes. Exact times are checked separately below.
                EXPECT_NEAR(back, value, std::fabs(value) * 1e-9);
            }
        }
    }
}

TEST(UnitsConvert, DatesAndTimeZones) {
    // Local time is also built with Qt::UTC, so the zone of the machine running the test has no
    // part in it. At an offset of -5, 13:23 local is 18:23 Zulu.
    const double local = DateTimeToSerial(QDateTime(QDate(1997, 3, 17), QTime(13, 23), Qt::UTC));
    const double utc = ConvertValue(local, suLocalDateTime, suZuluDateTime, 2, -5);
    EXPECT_EQ(SerialToDateTime(utc), QDateTime(QDate(1997, 3, 17), QTime(18, 23), Qt::UTC));
    // Past the end of 9999 there is no date.
    const double late = DateTimeToSerial(QDateTime(QDate(9999, 12, 31), QTime(22, 0), Qt::UTC));
    // Five hours after 22:00 on the last day of 9999 is 03:00 in the year 10000, so the result is
    // Undefined.
    EXPECT_TRUE(IsUndefined(ConvertValue(late, suLocalDateTime, suZuluDateTime, 2, -5)));
    // The Julian day is the astronomical one: noon of 1 January 4713 BC is day 0.
    EXPECT_EQ(ConvertValue(0, suZuluDateTime, suJulianDateTime, 2), 2415018.5);
    // Adding 0.5 to the serial means noon, when the Julian day number changes, so the result is
    // whole.
    EXPECT_EQ(ConvertValue(DateToSerial(QDate(2000, 1, 1)) + 0.5, suDate, suJulianDate, 2), 2451545.0);
    EXPECT_EQ(ConvertValue(2451545.0, suJulianDate, suDate, 2), DateToSerial(QDate(2000, 1, 1)) + 0.5);
    // Serials before 1899 count their time forward from midnight.
    EXPECT_EQ(AddHours(-1.25, 12), -1.75);
    // The whole part -1 is 29 December 1899 and the fraction 0.25 is 06:00, not six hours before
    // midnight. Twelve hours later is 18:00 on the same day, which is why the sum above is -1.75.
    EXPECT_EQ(SerialToDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0), Qt::UTC));
}
