// The window-less units control the printouts format values with writes every value as the
// units control shows it.
#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/StdUnits2Formatter.h"
#include "dictionary/ControlMembers.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both controls go through the members the dictionary's set-up and the report read use.
void SetUpUnitsForFormatterTest(QObject* c, const char* kind, const char* stored, const char* shown, int digits,
                                int places = -1)
{
    // The same two controls go through all the cases, so the value is blanked before the kind and
    // units change; otherwise the number of the previous case would still stand while its units
    // were swapped.
    ddctl::SetRequired(c, "Value", ddctl::GetRequired(c, "BlankValue"));
    ddctl::SetRequired(c, "Kind", ddctl::Call(c, "NameToKind", {QString::fromLatin1(kind)}));
    ddctl::SetRequired(c, "ProgrammerUnits", ddctl::Call(c, "NameToUnits", {QString::fromLatin1(stored)}));
    ddctl::SetRequired(c, "DefaultDisplayUnits", ddctl::Call(c, "NameToUnits", {QString::fromLatin1(shown)}));
    ddctl::SetRequired(c, "SignificantDigits", digits);
    ddctl::SetRequired(c, "DecimalPlaces", places);
    ddctl::SetRequired(c, "Label", QStringLiteral("Value"));
}

// Joins what a user would read into one string, so a single comparison covers text, caption and
// unit abbreviation. A one-valued display gives three parts, a two-valued one four, with the
// second box's text after the first.
QString FormatterTestShownText(QObject* c)
{
    QString text = ddctl::GetRequired(c, "Text").toString();
    if (ddctl::Call(c, "IsTwoValuedDisplay", {ddctl::GetRequired(c, "Units")}).toBool())
        text += u'|' + ddctl::GetRequired(c, "Text2").toString();
    return text + u'|' + ddctl::GetRequired(c, "UnitsCaption").toString() + u'|' +
           ddctl::Call(c, "UnitsToAbbr", {ddctl::GetRequired(c, "Units")}).toString();
}

} // namespace

TEST(StdUnits2Formatter, WritesEveryValueAsTheUnitsControlShowsIt)
{
    QWidget host;
    auto* shown = new StdUnits2(&host);
    // The formatter takes the fonts and width of the real control, because the digits written can
    // depend on the room; with other measures the two could differ for reasons that have nothing
    // to do with formatting.
    StdUnits2Formatter formatter(nullptr, shown->ValueBox()->font(), shown->UnitsLabel()->font(), shown->width());
    EXPECT_EQ(ddctl::GetRequired(&formatter, "ControlType").toString(), "STDUNITS2");

    // Fixed decimal places write as many digits as the value box has room for at the time.
    struct Case { const char* kind; const char* stored; const char* shown; int digits; std::vector<double> values; int places = -1; };
    const double blank = StdUnits::BlankValue();
    // Only the last row fixes the decimal places, at 3; the others pass -1. In two rows the blank
    // stands between ordinary numbers, so the value that follows a blank is checked too.
    const Case cases[] = {
        {"ukFrequency", "suHz", "suMHz", 7, {1234.5678e6, 123.456, 9.995e6, 99999999.9e6, 0, blank, 1e-12, 123456789012.0}},
        {"ukFrequency", "suHz", "suKHz", 4, {1.0 / 3.0, 2.0 / 3.0 * 1e7, 1e15}},
        {"ukPower", "suWatts", "suDbW", 3, {0.001, 1000, 0.5, blank}},
        {"ukDistance", "suMeters", "suKm", 4, {1.23456789, 0.0000987, 12345678.9}},
        {"ukDuration", "suSeconds", "suMicroseconds", 4, {1e-6, 0.5e-3}},
        {"ukFrequency", "suHz", "suMHz", 7, {123456789012345.0, 1.5e6, 98765432109876.5, blank, 7.25e6}, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        SetUpUnitsForFormatterTest(shown, k.kind, k.stored, k.shown, k.digits, k.places);
        SetUpUnitsForFormatterTest(&formatter, k.kind, k.stored, k.shown, k.digits, k.places);
        for (double v : k.values) {
            SCOPED_TRACE(v);
            for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
                // Both controls start each value from the same empty text, so nothing left by the
                // previous value can make them differ.
                ddctl::SetRequired(c, "Text", QString());
                ddctl::SetRequired(c, "Value", v);
            }
            // The expected text comes from the units control, not from a literal: the test holds
            // the two in agreement, whatever the exact wording is.
            EXPECT_EQ(FormatterTestShownText(&formatter), FormatterTestShownText(shown));
        }
    }

    // A geographic position: both boxes.
    SetUpUnitsForFormatterTest(shown, "ukGeoCoordinate", "suSignedDecimalDegrees", "suLatLon", 6);
    SetUpUnitsForFormatterTest(&formatter, "ukGeoCoordinate", "suSignedDecimalDegrees", "suLatLon", 6);
    for (QObject* c : {static_cast<QObject*>(shown), static_cast<QObject*>(&formatter)}) {
        ddctl::SetRequired(c, "Value", -76.54321);
        ddctl::SetRequired(c, "Value2", 38.98765);
    }
    EXPECT_EQ(FormatterTestShownText(&formatter), FormatterTestShownText(shown));
    // The comparison above would also pass if both second texts were empty, so this makes sure
    // that one was really written.
    EXPECT_FALSE(ddctl::GetRequired(&formatter, "Text2").toString().isEmpty());
}
