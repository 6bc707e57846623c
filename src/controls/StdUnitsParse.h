#pragma once
// Reading typed text into a value: multiplier letters, typed abbreviations, coordinates in
// every form, UTM and military grid references, times, zones and date-time groups.
#include "controls/StdUnitsSettings.h"

#include <QString>

namespace StdUnits {

// Text helpers; positions are 1-based, comparisons exact.
int FindAnyChar(const QString& text, const QString& set);
// Throws ConversionError when the second delimiter stands before the first.
QString TextBetween(const QString& text, const QString& first, const QString& second);
bool AllCharsIn(const QString& text, const QString& set);
// The lenient number reader: blanks anywhere ignored, stops at the first other character.
double ReadNumber(const QString& text);
// Rounds to the nearest whole number, halves to the even neighbour.
double RoundEven(double v);

void StripTypedUnits(const Settings& s, QString& text, int& units);
// Radians; keepMinuteFraction keeps decimal minutes as typed.
double ParseDegMinSec(const QString& text, int coordinateFlag, bool keepMinuteFraction = false);
// A date-time serial; throws ConversionError for a text the date reader cannot read.
double ParseDateTime(QString text, int units, double timeZoneHours = 0);
// The general date and time reader; false for a text it cannot read.
bool ReadDateTime(const QString& text, double& serial);

// Throws ConversionError for texts that cannot be read.
double StringToValue(const Settings& s, const QString& text, int& units, int& coordinateFlag, double& second);
bool IsValidString(const Settings& s, const QString& text, int units, int coordinateFlag);
// The largest magnitude a latitude (flag 0) or a longitude (flag 1) takes in geographic units
// (a quarter or a half turn); -1 for other units and flags.
double CoordinateLimit(int units, int coordinateFlag);
// IsValidString, then StringToValue; Undefined (units and second untouched) for an invalid text.
double ConvertStringToValue(const Settings& s, const QString& text, int& units, int& coordinateFlag,
                            double& second);

}  // namespace StdUnits
