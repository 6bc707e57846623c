/*
 * Converts a value from one unit number to another. ConvertValue wraps ConvertValueOrThrow, which
 * picks a family by the source unit; a family's function typically brings the value to a base unit
 * and from there to the target, so a new unit needs a case in each direction and not a formula per
 * pair. Blank and undefined are marker values that must be caught before arithmetic changes them.
 * Failures travel as ConversionError: some families turn it into undefined themselves, the rest
 * let it reach ConvertValue, which also clears ok.
 */
#include "controls/StdUnitsConvert.h"

#include "controls/StdUnitsCatalog.h"
#include "controls/UnitsDates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace StdUnits {
namespace {

// Pi to 15 digits. The two factors below agree with this shortened value, so a library pi would
// change results in the last digits.
constexpr double kPi = 3.14159265358979;
constexpr double kDegToRad = 0.017453292519943278;
constexpr double kRadToDeg = 57.29577951308238;
constexpr double kFeetPerMetre = 3.280839895013333;
constexpr double kLight = 299792458.0;
constexpr double kImpedance = 377.0;       // free-space impedance as the program has always used it
constexpr double kJulianOffset = 2415018.5;  // Julian day of 30 December 1899, 00:00

// An arithmetic result that left the finite numbers is a failed conversion.
double Ck(double r) {
    // Catches infinity as well as NaN, so an overflow stops here instead of passing on as a
    // number.
    if (!std::isfinite(r)) throw ConversionError("arithmetic failure");
    return r;
}

double Pow10(double x) { return Ck(std::pow(10.0, x)); }
// The decibel form of x. Zero has to be dealt with before the call, because Log10To14Digits
// answers it with the undefined marker; a negative x throws.
double L(double x) { return Ck(10.0 * Log10To14Digits(x)); }

// Relies on neighbouring unit numbers being a factor of 1000 apart, as from suHz to suTHz or suMm
// to suKm. Kilohertz (2) to megahertz (3) multiplies by 1000 to the power -1, so 1500 becomes 1.5.
// A unit inserted into such a run would break this.
double ScaleByThousands(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    return Ck(v * std::pow(1000.0, double(from - to)));
}

// Failures handled here show only as an undefined value: ConvertValue sees no exception and leaves
// ok true, so callers must test the result too.
template <class F>
double UndefinedOnFailure(F f) {
    try {
        return f();
    } catch (const ConversionError&) {
        return Undefined();
    }
}

// Feet are the base. suFeet_Inches takes the default branch, so its value counts as decimal feet:
// 80 inches become 6.6667.
double ImperialToFeet(double v, int u) {
    switch (u) {
        case suInches: return v / 12;
        case suYds: return v * 3;
        case suMiles: return v * 5280;
        case suNautMiles: return v * 6080;  // the 6080-foot nautical mile
        default: return v;
    }
}
double FeetToImperial(double v, int u) {
    switch (u) {
        case suInches: return v * 12;
        case suYds: return v / 3;
        case suMiles: return v / 5280;
        case suNautMiles: return v / 6080;
        default: return v;
    }
}
double ConvertImperialLength(double v, int from, int to) {
    if (from == to) return v;
    return Ck(FeetToImperial(ImperialToFeet(v, from), to));
}
double ConvertMetricToImperial(double v, int from, int to) {
    const double feet = ScaleByThousands(v, from, suMeters) * kFeetPerMetre;
    return ConvertImperialLength(Ck(feet), suFeet, to);
}
double ConvertImperialToMetric(double v, int from, int to) {
    const double metres = ConvertImperialLength(v, from, suFeet) / kFeetPerMetre;
    return ScaleByThousands(Ck(metres), suMeters, to);
}
double ConvertDistance(double v, int from, int to) {
    if (from == to || IsUndefined(v)) return v;
    // Centimetres (10) stand outside the run of thousands, so they become metres here and are
    // restored at the end: 250 cm to kilometres goes on as 2.5 m and gives 0.0025.
    if (from == suCm) {
        v = v / 100;
        from = suMeters;
    }
    const int t = to == suCm ? int(suMeters) : to;
    double r;
    if (IsMetricUnits(from) && IsMetricUnits(t)) r = ScaleByThousands(v, from, t);
    else if (IsMetricUnits(from)) r = ConvertMetricToImperial(v, from, t);
    else if (IsMetricUnits(t)) r = ConvertImperialToMetric(v, from, t);
    else r = ConvertImperialLength(v, from, t);
    if (to == suCm) r = Ck(r * 100);
    return r;
}

// Zero and undefined are each other's counterpart, here and in WavelengthToFrequency, so both
// survive the way back. Other values go through hertz and metres: 300 MHz is 3e8 Hz and gives
// about 0.9993 m.
double FrequencyToWavelength(double v, int from, int to) {
    if (v == 0) return Undefined();
    if (IsUndefined(v)) return 0;
    const double hertz = ScaleByThousands(v, from, suHz);
    return ConvertDistance(Ck(kLight / hertz), suMeters, to);
}
double WavelengthToFrequency(double v, int from, int to) {
    if (v == 0) return Undefined();
    if (IsUndefined(v)) return 0;
    const double metres = ConvertDistance(v, from, suMeters);
    return ScaleByThousands(Ck(kLight / metres), suHz, to);
}

double ConvertRefractivity(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    // N-units are the base: a refractive index of 1.0003 is 300, and 301 N-units give an earth
    // radius factor of about 1.333.
    double n = v;
    if (from == suRefractiveIndex) n = (v - 1) * 1000000;
    else if (from == suEarthRadiusFactor) {
        if (v == 0) throw ConversionError("division by zero");
        const double q = (1 - 1 / v) / 0.04665;
        // Reached for factors above 0 and up to 1: a factor of 1 makes q 0. This family catches
        // nothing itself, so ConvertValue reports ok false.
        if (q <= 0) throw ConversionError("logarithm of a non-positive number");
        n = std::log(q) / 0.005577;
    }
    Ck(n);
    if (to == suRefractiveIndex) return Ck(n / 1000000 + 1);
    if (to == suEarthRadiusFactor) {
        const double d = 1 - 0.04665 * std::exp(0.005577 * n);
        if (d == 0) throw ConversionError("division by zero");
        return Ck(1 / d);
    }
    return n;
}

// Decibel inputs are made linear and passed through once more, so only the linear branch deals
// with targets: 30 dBm is 1000 mW and comes out as 1 W. The zero test belongs to that branch
// alone, because 0 dBm is an ordinary 1 mW.
double ConvertPowerInner(double v, int from, int to) {
    if (IsLinearPowerUnits(from)) {
        if (IsLinearPowerUnits(to)) return ScaleByThousands(v, from, to);
        if (v == 0) return Undefined();
        if (to == suDbM) return L(ScaleByThousands(v, from, suMilliwatts));
        if (to == suDbW) return L(ScaleByThousands(v, from, suWatts));
        return 0;
    }
    const double p = Pow10(v / 10);
    if (from == suDbM) return ConvertPowerInner(p, suMilliwatts, to);
    if (from == suDbW) return ConvertPowerInner(p, suWatts, to);
    return v;
}
double ConvertPower(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    return UndefinedOnFailure([&] { return ConvertPowerInner(v, from, to); });
}

// Watts per hertz are the base: 2 W/2KHz is 0.001 W/Hz, which is 0 dB(mW/Hz). Equal units also go
// through both switches and may change in the last digits.
double ConvertSpectralPD(double v, int from, int to) {
    if (IsUndefined(v) || v == 0) return Undefined();
    return UndefinedOnFailure([&] {
        double b = v;
        switch (from) {
            case suWattsPer2KHz: b = v / 2000; break;
            case suWattsPer4KHz: b = v / 4000; break;
            case suKilowattsPerHz: b = v * 1000; break;
            case suKilowattsPer2KHz: b = v * 1000 / 2000; break;
            case suKilowattsPer4KHz: b = v * 1000 / 4000; break;
            case suDbMPerHz: b = Pow10(v / 10) / 1000; break;
            case suDbMPer2KHz: b = Pow10(v / 10) / 1000 / 2000; break;
            case suDbMPer4KHz: b = Pow10(v / 10) / 1000 / 4000; break;
            case suDbWPerHz: b = Pow10(v / 10); break;
            case suDbWPer2KHz: b = Pow10(v / 10) / 2000; break;
            case suDbWPer4KHz: b = Pow10(v / 10) / 4000; break;
            case suDbWPerMHz: b = Pow10(v / 10) / 1000000; break;
            default: break;
        }
        Ck(b);
        switch (to) {
            case suWattsPer2KHz: return Ck(b * 2000);
            case suWattsPer4KHz: return Ck(b * 4000);
            case suKilowattsPerHz: return b / 1000;
            case suKilowattsPer2KHz: return Ck(b / 1000 * 2000);
            case suKilowattsPer4KHz: return Ck(b / 1000 * 4000);
            case suDbMPerHz: return L(b * 1000);
            case suDbMPer2KHz: return L(b * 1000 * 2000);
            case suDbMPer4KHz: return L(b * 1000 * 4000);
            case suDbWPerHz: return L(b);
            case suDbWPer2KHz: return L(b * 2000);
            case suDbWPer4KHz: return L(b * 4000);
            case suDbWPerMHz: return L(b * 1000000);
            default: return b;
        }
    });
}

// Watts per square metre are the base, and the impedance ties field strengths to it: 37.7 V/m
// gives 37.7 * 37.7 / 377 = 3.77 W/m2, and from there 0.1 A/m.
double ConvertPowerDensity(double v, int from, int to) {
    if (IsUndefined(v) || v == 0) return Undefined();
    return UndefinedOnFailure([&] {
        double b = v;
        switch (from) {
            case suKilowattsPerMeter2: b = v * 1000; break;
            case suMicrowattsPerCm2: b = v / 100; break;
            case suMilliwattsPerCm2: b = v * 10; break;
            case suDbWPerMeter2: b = Pow10(v / 10); break;
            case suDbMPerCm2: b = Pow10(v / 10) * 10; break;
            case suVoltsPerMeter: b = v * v / kImpedance; break;
            case suAmpsPerMeter: b = v * v * kImpedance; break;
            default: break;
        }
        Ck(b);
        switch (to) {
            case suKilowattsPerMeter2: return b / 1000;
            case suMicrowattsPerCm2: return Ck(b * 100);
            case suMilliwattsPerCm2: return b / 10;
            case suDbWPerMeter2: return L(b);
            case suDbMPerCm2: return L(b / 10);
            case suVoltsPerMeter:
                if (b * kImpedance < 0) throw ConversionError("square root of a negative number");
                return Ck(std::sqrt(b * kImpedance));
            case suAmpsPerMeter:
                // The root below does not pass through Ck, so without this test a NaN would get
                // out as a result.
                if (b / kImpedance < 0) throw ConversionError("square root of a negative number");
                return std::sqrt(b / kImpedance);
            default: return b;
        }
    });
}

// Decibels are the base: 2 bels are 20 dB, a ratio of 100. Isotropic units scale like the plain
// ones, so dB to dBi keeps the number.
double ConvertGain(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    return UndefinedOnFailure([&] {
        double b;
        switch (from) {
            case suBels: case suBelsIsotropic: b = Ck(v * 10); break;
            case suDecibels: case suDecibelsIsotropic: b = v; break;
            case suRatio: case suRatioIsotropic: {
                // A ratio of 0 yields the marker, which is kept out of the multiplication and
                // returned before the second switch.
                const double l = Log10To14Digits(v);
                b = IsUndefined(l) ? l : Ck(10 * l);
                break;
            }
            default: b = v;
        }
        if (IsUndefined(b)) return b;
        switch (to) {
            case suBels: case suBelsIsotropic: return b / 10;
            case suDecibels: case suDecibelsIsotropic: return b;
            case suRatio: case suRatioIsotropic: return Pow10(b / 10);
            // Written 0.0 because the lambda's return type is deduced, so all its returns have to
            // be double.
            default: return 0.0;
        }
    });
}

// Serves conductivity and resistivity both ways: 0.005 S/m gives 200 Ohm*m. Zero and undefined
// change places, as for frequency and wavelength.
double Reciprocal(double v) {
    if (v == 0) return Undefined();
    if (IsUndefined(v)) return 0;
    return Ck(1 / v);
}

double ConvertAngle(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    if (from == suDegrees) v = Ck(v * kDegToRad);
    if (to == suDegrees) v = Ck(v * kRadToDeg);
    return v;
}

// Minutes are the base: 90 seconds are 1.5 minutes, or 0.025 hours.
double ConvertDuration(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    return UndefinedOnFailure([&] {
        double b = v;
        switch (from) {
            case suNanoseconds: b = v / 60000000000.0; break;
            case suMicroseconds: b = v / 60000000; break;
            case suMilliseconds: b = v / 60000; break;
            case suSeconds: b = v / 60; break;
            case suHours: b = v * 60; break;
            case suDays: b = v * 60 * 24; break;
            case suWeeks: b = v * 60 * 24 * 7; break;
            default: break;
        }
        Ck(b);
        switch (to) {
            // Evaluated from left to right in double; grouping the two integer factors would
            // overflow a 32-bit int.
            case suNanoseconds: return Ck(b * 60 * 1000000000);
            case suMicroseconds: return Ck(b * 60 * 1000000);
            case suMilliseconds: return Ck(b * 60 * 1000);
            case suSeconds: return Ck(b * 60);
            case suHours: return b / 60;
            case suDays: return b / 1440;
            case suWeeks: return b / 10080;
            default: return b;
        }
    });
}

// Kelvin is the base: 212 F gives 180 * 5 / 9 + 273.15 = 373.15. The order matters, as 5 / 9 alone
// would be integer division and give 0.
double ConvertTemperature(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    double k = v;
    if (from == suCentigrade) k = v + 273.15;
    else if (from == suFahrenheit) k = (v - 32) * 5 / 9 + 273.15;
    Ck(k);
    switch (to) {
        case suKelvin: return k;
        case suCentigrade: return k - 273.15;
        case suFahrenheit: return Ck((k - 273.15) * 9 / 5 + 32);
        default: return 0;
    }
}

// Per minute is the base: 2 per second are 120, then 7200 per hour. Unlike in ConvertDuration, an
// overflow leaves here as ConversionError.
double ConvertActivity(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    double b = v;
    switch (from) {
        case suMicrosecond: b = v * 1000000 * 60; break;
        case suPerMillisecond: b = v * 1000 * 60; break;
        case suPerSecond: b = v * 60; break;
        case suPerHour: b = v / 60; break;
        case suPerDay: b = v / 60 / 24; break;
        case suPerWeek: b = v / 60 / 24 / 7; break;
        default: break;
    }
    Ck(b);
    switch (to) {
        case suMicrosecond: return b / 60 / 1000000;
        case suPerMillisecond: return b / 60 / 1000;
        case suPerSecond: return b / 60;
        case suPerMinute: return b;
        case suPerHour: return Ck(b * 60);
        case suPerDay: return Ck(b * 60 * 24);
        case suPerWeek: return Ck(b * 60 * 24 * 7);
        default: return 0;
    }
}

// Parts per million are the base: 1 percent is 10000, then 10 per thousand.
double ConvertConcentration(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (from == to) return v;
    double b = v;
    switch (from) {
        case suPartsPerBillion: b = v / 1000; break;
        case suPartsPerThousand: b = v * 1000; break;
        case suPerCent: b = v * 10000; break;
        default: break;
    }
    Ck(b);
    switch (to) {
        case suPartsPerBillion: return Ck(b * 1000);
        case suPartsPerMillion: return b;
        case suPartsPerThousand: return b / 1000;
        case suPerCent: return b / 10000;
        default: return 0;
    }
}

// Kilobits per second are the base, with decimal thousands and 8 bits to the byte: 1 MBps is 8000
// kbps, or 8 Mbps.
double ConvertBitrate(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    return UndefinedOnFailure([&] {
        double b = v;
        switch (from) {
            case suBitsPerSecond: b = v / 1000; break;
            case suMegabitsPerSecond: b = v * 1000; break;
            case suGigabitsPerSecond: b = v * 1000000; break;
            case suTerabitsPerSecond: b = v * 1000000000; break;
            case suBytesPerSecond: b = v * 8 / 1000; break;
            case suKiloBytesPerSecond: b = v * 8; break;
            case suMegabytesPerSecond: b = v * 8000; break;
            case suGigaBytesPerSecond: b = v * 8000000; break;
            case suTerabytesPerSecond: b = v * 8000000000.0; break;
            default: break;
        }
        Ck(b);
        switch (to) {
            case suBitsPerSecond: return Ck(b * 1000);
            case suMegabitsPerSecond: return b / 1000;
            case suGigabitsPerSecond: return b / 1000000;
            case suTerabitsPerSecond: return b / 1000000000;
            case suBytesPerSecond: return Ck(b * 1000 / 8);
            case suKiloBytesPerSecond: return b / 8;
            case suMegabytesPerSecond: return b / 8000;
            case suGigaBytesPerSecond: return b / 8000000;
            case suTerabytesPerSecond: return b / 8000000000.0;
            default: return b;
        }
    });
}

double ConvertPulseRate(double v, int from, int to) {
    if (IsUndefined(v)) return v;
    if (v == 0) return v;
    return UndefinedOnFailure([&] {
        double b = v;
        switch (from) {
            case suPulsesPerSecond: b = v / 1000; break;
            case suMegapulsesPerSecond: b = v * 1000; break;
            case suPulseSeconds: b = (1 / v) / 1000; break;
            case suPulseMilliseconds: b = 1 / v; break;
            case suMicroseconds2: b = (1 / v) * 1000; break;
            default: break;
        }
        Ck(b);
        switch (to) {
            case suPulsesPerSecond: return Ck(b * 1000);
            case suMegapulsesPerSecond: return b / 1000;
            case suPulseSeconds: return Ck((1 / b) / 1000);
            case suPulseMilliseconds: return Ck(1 / b);
            case suMicroseconds2: return Ck((1 / b) * 1000);
            default: return b;
        }
    });
}

double ConvertCost(double v, int from, int to) {
    return UndefinedOnFailure([&] { return ScaleByThousands(v, from, to); });
}

}  // namespace

// Rounds to 14 significant digits by printing the quotient and reading it back, which removes the
// noise of the division: for 1000 it can come out as 2.9999999999999996 and becomes 3, so 1000 mW
// is 30 dBm. Zero gives the marker instead of throwing, so callers must allow for it.
double Log10To14Digits(double x) {
    if (x == 0) return Undefined();
    if (x < 0 || std::isnan(x)) throw ConversionError("logarithm of a negative number");
    const double q = std::log(x) / std::log(10.0);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.13E", q);
    return std::strtod(buf, nullptr);
}

// Radians are the base, and units without a case here, such as suLatLon and suUtm, are taken to
// hold radians already. 90 degrees become 324000 seconds. The last parameter has no effect.
// Undefined must be stopped by the caller, as ConvertValueOrThrow does.
double ConvertGeoCoordinate(double v, int from, int to, int) {
    if (from == to) return v;
    double r = v;
    if (from == suSignedDecimalDegrees || from == suDecimalDegrees) r = v * kPi / 180;
    else if (from == suGeoSeconds) r = v / 3600 * kPi / 180;
    Ck(r);
    if (to == suSignedDecimalDegrees || to == suDecimalDegrees) return Ck(r * 180 / kPi);
    if (to == suGeoSeconds) return Ck(r * 180 / kPi * 3600);
    return r;
}

// The base is a date serial with the zone offset removed; local is base plus timeZoneHours, so
// with -5 a local 13:23 becomes 18:23.
double ConvertDateTime(double v, int from, int to, double timeZoneHours) {
    if (from == to) return v;
    try {
        // Julian inputs are let past because they are not serials yet; they are checked after the
        // offset is taken off, which turns 2415019.5 into 1.
        if (!IsSerialInRange(v) && from != suJulianDate && from != suJulianDateTime) return Undefined();
        double b = v;
        if (from == suLocalTime || from == suLocalDateTime) b = AddHours(v, -timeZoneHours);
        else if (from == suJulianDate || from == suJulianDateTime) {
            b = LinearToSerial(v - kJulianOffset);
            if (!IsSerialInRange(b)) return Undefined();
        }
        if (to == suLocalTime || to == suLocalDateTime) return AddHours(b, timeZoneHours);
        if (to == suJulianDate || to == suJulianDateTime) return SerialToLinear(b) + kJulianOffset;
        return b;
    } catch (const ConversionError&) {
        return Undefined();
    }
}

// The source unit picks the family. The target is tested only to tell scaling from a crossing
// between frequency and wavelength; elsewhere it has to belong to the source's family. A source
// that no test claims gives the value back unchanged.
double ConvertValueOrThrow(double v, int from, int to, int flag, double tz) {
    if (IsBlank(v)) return v;
    if (IsFrequencyUnits(from)) return IsFrequencyUnits(to) ? ScaleByThousands(v, from, to) : FrequencyToWavelength(v, from, to);
    if (IsDistanceUnits(from)) return IsDistanceUnits(to) ? ConvertDistance(v, from, to) : WavelengthToFrequency(v, from, to);
    if (IsRefractivityUnits(from)) return ConvertRefractivity(v, from, to);
    if (IsPowerUnits(from)) return ConvertPower(v, from, to);
    if (IsSpectralPDUnits(from)) return ConvertSpectralPD(v, from, to);
    if (IsPowerDensityUnits(from)) return ConvertPowerDensity(v, from, to);
    if (IsGainUnits(from)) return ConvertGain(v, from, to);
    if (from == 34) return to == 34 ? v : Reciprocal(v);
    if (from == 36) return to == 36 ? v : Reciprocal(v);
    if (IsAngleUnits(from)) return ConvertAngle(v, from, to);
    if (IsGeoCoordinateUnits(from)) return IsUndefined(v) ? v : ConvertGeoCoordinate(v, from, to, flag);
    if (IsDateTimeUnits(from)) return ConvertDateTime(v, from, to, tz);
    if (IsDurationUnits(from)) return ConvertDuration(v, from, to);
    if (IsTemperatureUnits(from)) return ConvertTemperature(v, from, to);
    if (IsActivityUnits(from)) return ConvertActivity(v, from, to);
    if (IsConcentrationUnits(from)) return ConvertConcentration(v, from, to);
    if (IsBitrateUnits(from)) return ConvertBitrate(v, from, to);
    if (IsPulseRateUnits(from)) return ConvertPulseRate(v, from, to);
    if (IsCostUnits(from)) return ConvertCost(v, from, to);
    return v;
}

// ok turns false only for an exception that gets this far; undefined with ok true is possible, as
// for 0 mW to dBm.
double ConvertValue(double v, int from, int to, int flag, double tz, bool* ok) {
    if (ok) *ok = true;
    try {
        return ConvertValueOrThrow(v, from, to, flag, tz);
    } catch (const ConversionError&) {
        if (ok) *ok = false;
        return Undefined();
    }
}

}  // namespace StdUnits
