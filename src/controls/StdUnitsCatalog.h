#pragma once
// The fixed catalogue of the units control: 25 kinds of quantity and 131 units, their
// stored names, list texts, abbreviations, kind labels and input examples, and the two
// marker values. The names and indexes are stored by other parts of the program.
#include <QList>
#include <QString>

namespace StdUnits {

enum UnitsKind : int {
    ukFixedUnits, ukFrequency, ukWaveLength, ukHeight, ukDistance, ukPower, ukGainLoss, ukGainLossIsotropic,
    ukRefractivity, ukConductivity, ukResistivity, ukAngle, ukGeoCoordinate, ukDate, ukTime, ukDateTime,
    ukDuration, ukTemperature, ukActivity, ukConcentration, ukBitrate, ukPulseRate, ukCost, ukSpectralPD,
    ukPowerDensity
};

enum Units : int {
    suNull, suHz, suKHz, suMHz, suGHz, suTHz, suWaveLength, suMm, suMeters, suKm, suCm, suInches, suFeet,
    suFeet_Inches, suYds, suMiles, suNautMiles, suFrequency, suN_Units, suRefractiveIndex, suEarthRadiusFactor,
    suMilliwatts, suWatts, suKilowatts, suMegawatts, suGigawatts, suDbM, suDbW, suBels, suDecibels, suRatio,
    suBelsIsotropic, suDecibelsIsotropic, suRatioIsotropic, suSiemensPerMeter, suResistivity, suOhmMeters,
    suConductivity, suDegrees, suRadians, suObsolete1, suObsolete2, suObsolete3, suObsolete4,
    suSignedDecimalDegrees, suDecimalDegrees, suDecimalMinutes, suGeoSeconds, suGeoRadians, suLatLon,
    suCompressedLatLon, suUtm, suMilGrid10Meter, suMilGrid100Meter, suDate, suDayOfYearDate, suJulianDate,
    suLocalTime, suZuluTime, suIso8601Time, suUtcTime, suLocalDateTime, suZuluDateTime, suIso8601DateTime,
    suUtcDateTime, suDayOfYearDateTime, suJulianDateTime, suNanoseconds, suMicroseconds, suMilliseconds,
    suSeconds, suMinutes, suHours, suDays, suWeeks, suKelvin, suCentigrade, suFahrenheit, suMicrosecond,
    suPerMillisecond, suPerSecond, suPerMinute, suPerHour, suPerDay, suPerWeek, suPartsPerBillion,
    suPartsPerMillion, suPartsPerThousand, suPerCent, suBitsPerSecond, suKilobitsPerSecond,
    suMegabitsPerSecond, suGigabitsPerSecond, suTerabitsPerSecond, suBytesPerSecond, suKiloBytesPerSecond,
    suMegabytesPerSecond, suGigaBytesPerSecond, suTerabytesPerSecond, suPulsesPerSecond,
    suKilopulsesPerSecond, suMegapulsesPerSecond, suPulseSeconds, suPulseMilliseconds, suMicroseconds2,
    suDollars, suThousandDollars, suMillionDollars, suBillionDollars, suTrillionDollars, suWattsPerHz,
    suWattsPer2KHz, suWattsPer4KHz, suKilowattsPerHz, suKilowattsPer2KHz, suKilowattsPer4KHz, suDbMPerHz,
    suDbMPer2KHz, suDbMPer4KHz, suDbWPerHz, suDbWPer2KHz, suDbWPer4KHz, suDbWPerMHz, suWattsPerMeter2,
    suKilowattsPerMeter2, suMicrowattsPerCm2, suMilliwattsPerCm2, suDbWPerMeter2, suDbMPerCm2,
    suVoltsPerMeter, suAmpsPerMeter
};
// Unit 104 is stored under the name "suMicroseconds" like unit 68; in code it is suMicroseconds2.

constexpr int KindCount = 25;
constexpr int UnitsCount = 131;

// Marker values, recognised by all 64 bits.
double BlankValue();
double Undefined();
bool IsBlank(double v);
bool IsUndefined(double v);

QString Version();

// Name look-ups. A name that matches no entry is an invalid-argument error (VbError 5), so that no
// caller takes a missing index for one; a caller that passes ok gets -1 and ok false instead.
int NameToKind(const QString& name, bool* ok = nullptr);
QString KindToName(int kind);
int NameToUnits(const QString& name, bool* ok = nullptr);
QString UnitsToName(int units);

// Column look-ups; an index past the last entry gives the empty text. A negative index is an
// invalid-argument error (VbError 5), one far too large an overflow (6); with ok, the empty text
// and ok false instead.
QString UnitsToDropdownName(int units, bool* ok = nullptr);
QString UnitsToAbbr(int units, bool* ok = nullptr);
QString KindToLabel(int kind, bool* ok = nullptr);
// Reverse look-ups: the field in which the text first occurs (0 when nowhere).
int DropdownNameToUnits(const QString& text);
int AbbrToUnits(const QString& text);
QString UnitsToExample(int units);

// True when the text occurs in the packed kind labels (an empty text does).
bool IsKindLabel(const QString& label);

// What each kind offers: its list of units, the display units a change of kind shows first,
// and the programmer units a change of kind sets. Empty / -1 for a kind outside 0 to 24.
QList<int> KindUnits(int kind);
int KindDisplayUnits(int kind);
int KindProgrammerUnits(int kind);

bool IsKindSwitching(int units);
// The kind that a kind-switch entry switches to; -1 for other units.
int KindSwitchTarget(int units);

}  // namespace StdUnits
