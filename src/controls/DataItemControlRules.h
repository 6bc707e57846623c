#pragma once
// The checks and the text cleaning that every data-entry control applies to its value.
#include <QString>

// The limits a host gives a data-entry control; the names are the controls' member names.
struct DataItemLimits
{
    bool AllowBlank = true;
    bool AllowZero = true;
    int MinLen = 0;
    int MaxLen = 0;
    QString AllowedChars;
    bool BoundsCheck = false;
    double BoundsMin = 0;
    double BoundsMax = 0;
};

namespace DataItemRules
{
// What a new row's text field holds until the user gives it its value.
inline constexpr char kStandIn[] = "EDIT ME";

// Reads a text as a number the way the controls expect ("0", "00", " 1.5 ", "-2e3"); '.' is
// the decimal point whatever the locale. False for an empty or non-numeric text.
bool ReadsAsNumber(const QString& text, double* value = nullptr);

// Applies the six rules in their fixed order and stops at the first that fails.
// Returns True with ErrMsg "" when every rule passes.
bool ValidateText(const DataItemLimits& limits, const QString& text, QString& ErrMsg);

// Typographic double quotes become plain ones, the ellipsis three full stops, and every other
// character of code 128 or more is removed, so the result holds only 7-bit characters.
QString CleanText(const QString& text);

// The larger of two numbers; the second when they are equal or cannot be compared.
double MaxDouble(double a, double b);
}
