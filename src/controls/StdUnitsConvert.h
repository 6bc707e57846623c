#pragma once
// Conversion of a quantity between the units of its group, through each group's base unit.
#include <stdexcept>

namespace StdUnits {

// Raised inside the units code for a failed conversion (overflow, division by zero, a
// logarithm of a non-positive number, a date out of range) where no marker value applies.
struct ConversionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline bool IsInRange(int v, int lo, int hi) { return lo <= v && v <= hi; }
inline bool IsNullUnits(int u) { return u == 0; }
inline bool IsFrequencyUnits(int u) { return IsInRange(u, 1, 5); }
inline bool IsDistanceUnits(int u) { return IsInRange(u, 7, 16); }
inline bool IsMetricUnits(int u) { return IsInRange(u, 7, 9); }
inline bool IsRefractivityUnits(int u) { return IsInRange(u, 18, 20); }
inline bool IsPowerUnits(int u) { return IsInRange(u, 21, 27); }
inline bool IsLinearPowerUnits(int u) { return IsInRange(u, 21, 25); }
inline bool IsGainUnits(int u) { return IsInRange(u, 28, 33); }
inline bool IsSiemensPerMeter(int u) { return u == 34; }
inline bool IsOhmMeters(int u) { return u == 36; }
inline bool IsAngleUnits(int u) { return IsInRange(u, 38, 39); }
inline bool IsGeoCoordinateUnits(int u) { return IsInRange(u, 44, 53); }
inline bool IsDateTimeUnits(int u) { return IsInRange(u, 54, 66); }
inline bool IsDurationUnits(int u) { return IsInRange(u, 67, 74); }
inline bool IsTemperatureUnits(int u) { return IsInRange(u, 75, 77); }
inline bool IsActivityUnits(int u) { return IsInRange(u, 78, 84); }
inline bool IsConcentrationUnits(int u) { return IsInRange(u, 85, 88); }
inline bool IsBitrateUnits(int u) { return IsInRange(u, 89, 98); }
inline bool IsPulseRateUnits(int u) { return IsInRange(u, 99, 104); }
inline bool IsCostUnits(int u) { return IsInRange(u, 105, 109); }
inline bool IsSpectralPDUnits(int u) { return IsInRange(u, 110, 122); }
inline bool IsPowerDensityUnits(int u) { return IsInRange(u, 123, 130); }

// The base-10 logarithm to 14 significant digits; 0 gives Undefined, a negative x throws.
double Log10To14Digits(double x);

// Converts between two units of one group. timeZoneHours is local time minus UTC in hours (a
// zone of +5:30 gives 5.5), used by the local date and time units. Throws ConversionError where
// a converter has no marker.
double ConvertValueOrThrow(double value, int fromUnits, int toUnits, int coordinateFlag, double timeZoneHours = 0);
// The same, never throwing: a failure gives Undefined and sets ok to false.
double ConvertValue(double value, int fromUnits, int toUnits, int coordinateFlag, double timeZoneHours = 0,
                    bool* ok = nullptr);

double ConvertGeoCoordinate(double value, int fromUnits, int toUnits, int coordinateFlag);
double ConvertDateTime(double value, int fromUnits, int toUnits, double timeZoneHours);

}  // namespace StdUnits
