#pragma once
// Writing values as display text: the number rules (display format, decimal places,
// significant digits, display error), feet and inches, every coordinate form, and dates and
// times in local, Zulu, UTC, ISO 8601 and day-of-year forms.
#include "controls/StdUnitsSettings.h"

#include <QString>

namespace StdUnits {

// A number written by a format pattern of digit placeholders ("0", "#"), ".", ",", E+/E-,
// "%", literals ("\x", "..."), and up to two sections (positive;negative).
QString FormatNumber(double value, const QString& pattern);
// A Double's general text, up to 15 significant digits.
QString GeneralText(double value);

// The text of one value in the given display units; colour receives its colour (it is left
// as it was for a blank value). Throws ConversionError where no text can be made.
QString ValueToString(const Settings& s, double value, int units, int coordinateFlag, quint32& colour);
QString TwoValuesToString(const Settings& s, double latitude, double longitude, int units, quint32& colour);

// Coordinate texts; latitude and longitude in radians, longitude positive east.
QString DisplayUtm(int spheroidCode, double latitude, double longitude);
QString DisplayMilGrid(int spheroidCode, double latitude, double longitude, int units);
QString DisplayLatOrLon(const Settings& s, double value, int coordinateFlag);
QString DisplayCompressedLatLon(double latitude, double longitude);
QString DisplayDecimalMinutes(double value, int coordinateFlag);

}  // namespace StdUnits
