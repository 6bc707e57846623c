/*
 * Answers questions about units and kinds from constant tables in which a number is a row's
 * position. Names are compared row by row; list texts, abbreviations and labels are joined into
 * long texts of fixed-width fields, cut by position in one direction and searched in the other.
 * The kind table refers to units by bare number, so it, the unit table and the header's enums have
 * to change together. Joined texts are built on first use and kept, so calls need no set-up or
 * order.
 */
#include "controls/StdUnitsCatalog.h"
#include "platform/core/NumberMarks.h"
#include "platform/core/VbError.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace StdUnits {
namespace {

// A row does not hold its own number: its position in kUnits is the unit's number.
struct UnitRow {
    // FindName ignores case, but UnitsToExample compares exactly, so the spelling must match the
    // key in Examples.
    const char* name;
    const char* dropdown;
    // Packed to 7 characters. The four entries that switch to another kind carry "Error" instead
    // of an abbreviation.
    const char* abbr;
};

// Rows must stay in the order of the Units enum, because the enum value is the index: row 8 is
// suMeters. The array size catches only surplus rows; one left out would shift the later units and
// leave null pointers at the end.
const UnitRow kUnits[UnitsCount] = {
    {"suNull", "", ""}, {"suHz", "hertz", "Hz"}, {"suKHz", "kilohertz", "kHz"},
    {"suMHz", "megahertz", "MHz"}, {"suGHz", "gigahertz", "GHz"}, {"suTHz", "terahertz", "THz"},
    {"suWaveLength", "Wavelength", "Error"}, {"suMm", "millimeter", "mm"}, {"suMeters", "Meters", "m"},
    {"suKm", "kilometers", "km"}, {"suCm", "centimeters", "cm"}, {"suInches", "Inches", "in"},
    {"suFeet", "Feet", "ft"}, {"suFeet_Inches", "Feet and Inch", "ft' in\""}, {"suYds", "Yards", "yd"},
    {"suMiles", "Miles", "mi"}, {"suNautMiles", "Naut. Miles", "nmi"}, {"suFrequency", "Frequency", "Error"},
    {"suN_Units", "N-units", "N-units"}, {"suRefractiveIndex", "Refract.Index", "n"},
    {"suEarthRadiusFactor", "Earth Radius", "K"}, {"suMilliwatts", "milliwatts", "mW"},
    {"suWatts", "watts", "W"}, {"suKilowatts", "kilowatts", "kW"}, {"suMegawatts", "megawatts", "MW"},
    {"suGigawatts", "gigawatts", "GW"}, {"suDbM", "dBm", "dBm"}, {"suDbW", "dBw", "dBw"},
    {"suBels", "bels", "B"}, {"suDecibels", "decibels", "dB"}, {"suRatio", "raw ratio", "ratio"},
    {"suBelsIsotropic", "bels", "Bi"}, {"suDecibelsIsotropic", "decibels", "dBi"},
    {"suRatioIsotropic", "raw ratio", "ratio"}, {"suSiemensPerMeter", "Siemens/m", "S/m"},
    {"suResistivity", "Resistivity", "Error"}, {"suOhmMeters", "OhmMeters", "Ohm*m"},
    {"suConductivity", "Conductivity", "Error"}, {"suDegrees", "degrees", "degrees"},
    {"suRadians", "radians", "radians"}, {"suObsolete1", "obsolete1", "degrees"},
    {"suObsolete2", "obsolete2", "degrees"}, {"suObsolete3", "obsolete3", "radians"},
    {"suObsolete4", "obsolete4", "(x, y)"}, {"suSignedDecimalDegrees", "signed deg.", "degrees"},
    {"suDecimalDegrees", "dec. degrees", "degrees"}, {"suDecimalMinutes", "dec. minutes", "deg/min"},
    {"suGeoSeconds", "seconds", "seconds"}, {"suGeoRadians", "radians", "radians"},
    {"suLatLon", "lat/lon", "lat/lon"}, {"suCompressedLatLon", "comp. lat/lon", "lat/lon"},
    {"suUtm", "UTM", "UTM"}, {"suMilGrid10Meter", "MilGrd (10m)", "MilGrid"},
    {"suMilGrid100Meter", "MilGrd (100m)", "MilGrid"}, {"suDate", "local date", "date"},
    {"suDayOfYearDate", "day of year", "days"}, {"suJulianDate", "Julian Date", "JD"},
    {"suLocalTime", "local time", "local"}, {"suZuluTime", "Zulu time", "Zulu"},
    {"suIso8601Time", "ISO 8601 time", "ISO8601"}, {"suUtcTime", "UTC time", "UTC"},
    {"suLocalDateTime", "local", "local"}, {"suZuluDateTime", "Zulu datetime", "Zulu"},
    {"suIso8601DateTime", "ISO 8601", "ISO8601"}, {"suUtcDateTime", "UTC datetime", "UTC"},
    {"suDayOfYearDateTime", "day of year", "days"}, {"suJulianDateTime", "Julian Date", "JD"},
    {"suNanoseconds", "nanoseconds", "ns"}, {"suMicroseconds", "microseconds", "us"},
    {"suMilliseconds", "milliseconds", "ms"}, {"suSeconds", "seconds", "s"}, {"suMinutes", "minutes", "min"},
    {"suHours", "hours", "h"}, {"suDays", "days", "day"}, {"suWeeks", "weeks", "wk"},
    {"suKelvin", "Kelvin", "K"}, {"suCentigrade", "Centigrade", "C"}, {"suFahrenheit", "Fahrenheit", "F"},
    {"suMicrosecond", "per usec", "/usec"}, {"suPerMillisecond", "per ms", "/ms"},
    {"suPerSecond", "per second", "/sec"}, {"suPerMinute", "per minute", "/min"},
    {"suPerHour", "per hour", "/hour"}, {"suPerDay", "per day", "/day"}, {"suPerWeek", "per week", "/week"},
    {"suPartsPerBillion", "per billion", "ppb"}, {"suPartsPerMillion", "per million", "ppm"},
    {"suPartsPerThousand", "per thousand", "per mil"}, {"suPerCent", "percent", "%"},
    {"suBitsPerSecond", "bits/sec", "bps"}, {"suKilobitsPerSecond", "kilobits/sec", "kbps"},
    {"suMegabitsPerSecond", "megabits/sec", "Mbps"}, {"suGigabitsPerSecond", "gigabits/sec", "Gbps"},
    {"suTerabitsPerSecond", "terabits/sec", "Tbps"}, {"suBytesPerSecond", "bytes/sec", "Bps"},
    {"suKiloBytesPerSecond", "kilobytes/sec", "kBps"}, {"suMegabytesPerSecond", "megabytes/sec", "MBps"},
    {"suGigaBytesPerSecond", "gigabytes/sec", "GBps"}, {"suTerabytesPerSecond", "terabytes/sec", "TBps"},
    {"suPulsesPerSecond", "pulses/sec", "pps"}, {"suKilopulsesPerSecond", "kilopulses/s", "kpps"},
    {"suMegapulsesPerSecond", "megapulses/s", "Mpps"}, {"suPulseSeconds", "seconds", "s"},
    {"suPulseMilliseconds", "milliseconds", "ms"}, {"suMicroseconds", "microseconds", "us"},
    {"suDollars", "dollars", "$"}, {"suThousandDollars", "thousand $", "K $"},
    {"suMillionDollars", "million $", "M $"}, {"suBillionDollars", "billion $", "B $"},
    {"suTrillionDollars", "trillion $", "T $"}, {"suWattsPerHz", "Watts/Hz", "W/Hz"},
    {"suWattsPer2KHz", "Watts/2KHz", "W/2KHz"}, {"suWattsPer4KHz", "Watts/4KHz", "W/4KHz"},
    {"suKilowattsPerHz", "kW/Hz", "kW/Hz"}, {"suKilowattsPer2KHz", "kW/2KHz", "kW/2KHz"},
    {"suKilowattsPer4KHz", "kW/4KHz", "kW/4KHz"}, {"suDbMPerHz", "dB(mW/Hz)", "dBm/Hz"},
    {"suDbMPer2KHz", "dB(mW/2KHz)", "dBm/2K"}, {"suDbMPer4KHz", "dB(mW/4KHz)", "dBm/4K"},
    {"suDbWPerHz", "dB(W/Hz)", "dBw/Hz"}, {"suDbWPer2KHz", "dB(W/2KHz)", "dBw/2K"},
    {"suDbWPer4KHz", "dB(W/4Kz)", "dBw/4K"}, {"suDbWPerMHz", "dB(W/MHz)", "dBw/MHz"},
    {"suWattsPerMeter2", "Watts/m2", "W/m2"}, {"suKilowattsPerMeter2", "kilowatts/m2", "kW/m2"},
    {"suMicrowattsPerCm2", "microwatt/cm2", "uW/cm2"}, {"suMilliwattsPerCm2", "milliwatt/cm2", "mW/cm2"},
    {"suDbWPerMeter2", "dBw/m2", "dBw/m2"}, {"suDbMPerCm2", "dBm/cm2", "dBm/cm2"},
    {"suVoltsPerMeter", "volts/meter", "V/m"}, {"suAmpsPerMeter", "amps/meter", "A/m"},
};

struct KindRow {
    const char* name;
    const char* label;
    // Unit numbers in the order the kind offers them, which need not be ascending: ukGeoCoordinate
    // begins 47, 44.
    QList<int> units;
    int display;
    // Equal to display for each kind except ukAngle, which displays 38 (degrees) and has 39
    // (radians) here.
    int programmer;
};

// A function-local static, so the lists exist at the first call whatever the order of other static
// objects. Rows follow the UnitsKind enum. Four lists hold an entry that leads to another kind: 6
// in ukFrequency, 17 in ukWaveLength, 35 in ukConductivity and 37 in ukResistivity. Units 40 to 43
// are in no list.
const QList<KindRow>& Kinds() {
    static const QList<KindRow> kinds = {
        {"ukFixedUnits", "Label", {0}, 0, 0},
        {"ukFrequency", "Frequency", {1, 2, 3, 4, 5, 6}, 3, 3},
        {"ukWaveLength", "WaveLength", {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 8, 8},
        {"ukHeight", "Height", {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 8, 8},
        {"ukDistance", "Distance", {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, 9, 9},
        {"ukPower", "Power", {21, 22, 23, 24, 25, 26, 27}, 22, 22},
        {"ukGainLoss", "Gain/Loss", {28, 29, 30}, 29, 29},
        {"ukGainLossIsotropic", "Gain/Loss", {31, 32, 33}, 32, 32},
        {"ukRefractivity", "Refractivity", {18, 19, 20}, 18, 18},
        {"ukConductivity", "Conductivity", {34, 35}, 34, 34},
        {"ukResistivity", "Resistivity", {36, 37}, 36, 36},
        {"ukAngle", "Angle", {38, 39}, 38, 39},
        {"ukGeoCoordinate", "Coordinate", {47, 44, 45, 46, 49, 50, 48, 51, 52, 53}, 48, 48},
        {"ukDate", "Date", {54, 55, 56}, 54, 54},
        {"ukTime", "Time", {57, 58, 59, 60}, 58, 58},
        {"ukDateTime", "DateTime", {61, 62, 63, 64, 65, 66}, 62, 62},
        {"ukDuration", "Duration", {67, 68, 69, 70, 71, 72, 73, 74}, 71, 71},
        {"ukTemperature", "Temperature", {75, 76, 77}, 75, 75},
        {"ukActivity", "Activity", {78, 79, 80, 81, 82, 83, 84}, 81, 81},
        {"ukConcentration", "Concentrate", {85, 86, 87, 88}, 86, 86},
        {"ukBitrate", "Bitrate", {89, 90, 91, 92, 93, 94, 95, 96, 97, 98}, 90, 90},
        {"ukPulseRate", "PulseRate", {99, 100, 101, 102, 103, 104}, 99, 99},
        {"ukCost", "Cost", {105, 106, 107, 108, 109}, 105, 105},
        {"ukSpectralPD", "SpectralPD", {110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122}, 110, 110},
        {"ukPowerDensity", "PowerDensity", {123, 124, 125, 126, 127, 128, 129, 130}, 123, 123},
    };
    return kinds;
}

// Input examples, by units name; every other unit has "12.34".
const QList<QPair<QString, QString>>& Examples() {
    // Keyed by stored name, so a unit renamed only in kUnits falls back to the general example.
    static const QList<QPair<QString, QString>> examples = {
        {"suFeet_Inches", "6'8\""},
        {"suSignedDecimalDegrees", "25.5125 and -12.425 (+ for N/E, - for S/W)"},
        {"suDecimalDegrees", "25.5125N and 12.425W"},
        {"suDecimalMinutes", "25 30.75N and 12 25.50W"},
        {"suLatLon", "25 30'45\"N and 12 25'30\"W"},
        {"suCompressedLatLon", "253045N0122530W"},
        {"suUtm", "28R 758809 2824204"},
        {"suMilGrid10Meter", "28RGP58812420"},
        {"suMilGrid100Meter", "28RGP588242"},
        {"suDate", "1997-3-17 or 3/17/97 or 17-Mar-97"},
        {"suDayOfYearDate", "1997-076 (76th day of 1997) format yyyy-ddd must be 3-digit day"},
        {"suJulianDate", "Number of days since 1 Jan 4713 B.C."},
        {"suLocalTime", "13:23 or 1:23PM"},
        {"suZuluTime", "1823Z or 1323R (1:23PM EST)"},
        {"suIso8601Time", "13:23:00-05 (1:23pm EST)"},
        {"suUtcTime", "18:23:00Z (18:23 Zulu time, 1:23 pm EST)"},
        {"suLocalDateTime", "1997-3-17 1:23 PM or 3/17/97 13:23 or 17-Mar-97 1:23PM"},
        {"suZuluDateTime", "171823ZMAR1997 (17 March 1997 18:23 Zulu (1:23pm EST))"},
        {"suIso8601DateTime", "1997-03-17-010 13:23:00-05 (9 days after March 17th 1997, 1:23pm EST)"},
        {"suUtcDateTime", "1997-03-17-010 18:23:00Z (9 days after March 17th 1997, 1:23 pm EST)"},
        {"suDayOfYearDateTime",
         "1997-076 18:23Z (76th day of 1997, 1:23pm EST) format yyyy-ddd hh:mm:ssZ must be 3-digit day"},
        {"suJulianDateTime", "Number of days since 1 Jan 4713 B.C."},
    };
    return examples;
}

// Field i starts at width * i. The last argument of leftJustified truncates, so a text that is too
// long loses its end instead of pushing the later fields out of place. Nothing separates the
// fields: "ISO 8601 time" fills all 13 characters and runs straight into the next entry.
QString Packed(int width, int count, const char* (*field)(int)) {
    QString s;
    s.reserve(width * count);
    for (int i = 0; i < count; ++i) s += QString::fromLatin1(field(i)).leftJustified(width, ' ', true);
    return s;
}

// 131 fields of 13 characters, 1703 in all. The width must match the 13 given to Column and
// ReverseColumn below, or fields are read from the wrong place.
const QString& PackedDropdown() {
    static const QString s = Packed(13, UnitsCount, [](int i) { return kUnits[i].dropdown; });
    return s;
}
const QString& PackedAbbr() {
    static const QString s = Packed(7, UnitsCount, [](int i) { return kUnits[i].abbr; });
    return s;
}
// "Gain/Loss" occurs twice, for ukGainLoss and ukGainLossIsotropic, so a label alone does not
// identify a kind.
const QString& PackedLabels() {
    static const QString s = Packed(12, KindCount, [](int i) { return Kinds()[i].label; });
    return s;
}

// The trimmed field of a packed text. A negative index is an invalid-argument error and one whose
// field would start past a 32-bit position an overflow, so no caller shows a missing entry as
// blank; a caller that passes ok gets the empty text and ok false instead.
QString Column(const QString& packed, int width, int index, bool* ok) {
    // Widened to 64 bits before multiplying, so a huge index is judged by its true position and
    // not by one that has wrapped round. With width 13 the last index accepted is 165191049.
    const qint64 start = qint64(width) * index;
    const bool valid = index >= 0 && start + 1 <= std::numeric_limits<qint32>::max();
    if (ok) *ok = valid;
    if (!valid) {
        if (!ok) RaiseVbError(index < 0 ? VbError::InvalidCall : VbError::Overflow);
        return {};
    }
    // Past the table but within range is no error and leaves ok true: list text 131 would start at
    // 1703, the length of the packed text.
    if (start >= packed.size()) return {};
    return packed.mid(start, width).trimmed();
}

// The field in which the first case-insensitive occurrence starts, counted the way the
// stored tables have always been read: the 1-based position divided by the width.
int ReverseColumn(const QString& packed, int width, const QString& text) {
    // An empty text counts as found at the start, so it gives 0, the same answer as a text found
    // nowhere; a result of 0 therefore proves no match.
    const qsizetype p = text.isEmpty() ? 0 : packed.indexOf(text, 0, Qt::CaseInsensitive);
    if (p < 0) return 0;
    // "Meters" first occurs at offset 104, and 105 / 13 gives 8. The earliest occurrence decides,
    // even inside a longer text or when a later field is the same: "raw ratio" gives 30, not 33.
    return int((p + 1) / width);
}

// Scans from the start, ignoring case and outer blanks, so of two equal names the lower number
// wins: "suMicroseconds" gives 68, and 104 cannot be reached by name.
int FindName(bool units, const QString& name, bool* ok) {
    const QString key = name.trimmed();
    const int n = units ? UnitsCount : KindCount;
    for (int i = 0; i < n; ++i) {
        const QString item = QString::fromLatin1(units ? kUnits[i].name : Kinds()[i].name);
        if (item.compare(key, Qt::CaseInsensitive) == 0) {
            if (ok) *ok = true;
            return i;
        }
    }
    // Without ok the error has to leave the function here, because the next statement writes
    // through ok; RaiseVbError must therefore not return.
    if (!ok) RaiseVbError(VbError::InvalidCall);
    *ok = false;
    return -1;
}

}  // namespace

double BlankValue() { return NumberMarks::Blank(); }
double Undefined() { return NumberMarks::Undefined(); }
bool IsBlank(double v) { return NumberMarks::IsBlank(v); }
bool IsUndefined(double v) { return NumberMarks::IsUndefined(v); }

QString Version() { return QStringLiteral("1.0_Qvn"); }

int NameToKind(const QString& name, bool* ok) { return FindName(false, name, ok); }
int NameToUnits(const QString& name, bool* ok) { return FindName(true, name, ok); }

// Unlike the column look-ups below, the two number-to-name functions raise nothing:
// UnitsToName(-1) is an empty text, while UnitsToAbbr(-1) is an error.
QString KindToName(int kind) {
    return kind >= 0 && kind < KindCount ? QString::fromLatin1(Kinds()[kind].name) : QString();
}
QString UnitsToName(int units) {
    return units >= 0 && units < UnitsCount ? QString::fromLatin1(kUnits[units].name) : QString();
}

QString UnitsToDropdownName(int units, bool* ok) { return Column(PackedDropdown(), 13, units, ok); }
QString UnitsToAbbr(int units, bool* ok) { return Column(PackedAbbr(), 7, units, ok); }
QString KindToLabel(int kind, bool* ok) { return Column(PackedLabels(), 12, kind, ok); }

int DropdownNameToUnits(const QString& text) { return ReverseColumn(PackedDropdown(), 13, text); }
// Case is ignored here too, so abbreviations that differ only by case share one answer: "mW" and
// "MW" both give 21.
int AbbrToUnits(const QString& text) { return ReverseColumn(PackedAbbr(), 7, text); }

// A number outside the table has an empty name and gets the general example, just like a unit
// without an entry such as suHz.
QString UnitsToExample(int units) {
    const QString name = UnitsToName(units);
    for (const auto& e : Examples())
        if (e.first == name && !name.isEmpty()) return e.second;
    return QStringLiteral("12.34");
}

bool IsKindLabel(const QString& label) { return PackedLabels().contains(label, Qt::CaseInsensitive); }

QList<int> KindUnits(int kind) { return kind >= 0 && kind < KindCount ? Kinds()[kind].units : QList<int>{}; }
// The bounds are tested before Kinds() is indexed. A missing unit is -1 because 0 is a real one,
// suNull.
int KindDisplayUnits(int kind) { return kind >= 0 && kind < KindCount ? Kinds()[kind].display : -1; }
int KindProgrammerUnits(int kind) { return kind >= 0 && kind < KindCount ? Kinds()[kind].programmer : -1; }

// Some list entries are no units but a way into a related kind: suWaveLength (6) in the frequency
// list leads to ukWaveLength, whose own list holds 17 as the way back. Other units give -1, since
// 0 is the kind ukFixedUnits.
int KindSwitchTarget(int units) {
    switch (units) {
        case suWaveLength: return ukWaveLength;
        case suFrequency: return ukFrequency;
        case suResistivity: return ukResistivity;
        case suConductivity: return ukConductivity;
        default: return -1;
    }
}
bool IsKindSwitching(int units) { return KindSwitchTarget(units) >= 0; }

}  // namespace StdUnits
