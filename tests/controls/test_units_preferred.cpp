// What the preferences dialog learns from the units control: the units a kind offers by the
// names its list shows, and the samples of a row in the chosen units and digits.
#include "controls/StdUnitsPreferredCatalog.h"

#include <gtest/gtest.h>

TEST(UnitsPreferredCatalog, ListsUnitsByTheirNamesAndReadsThemBack)
{
    StdUnitsPreferredCatalog catalog;
    EXPECT_EQ(catalog.UnitsNamesOfKind("ukFrequency"),
              QStringList({"hertz", "kilohertz", "megahertz", "gigahertz", "terahertz"}));
    for (const char* name : {"suMHz", "suWatts", "suKilobitsPerSecond", "suLatLon", "suZuluDateTime"}) {
        const QString text = catalog.UnitsNameToListText(name);
        EXPECT_FALSE(text.isEmpty()) << name;
        EXPECT_EQ(catalog.ListTextToUnitsName(text), QString::fromLatin1(name));
    }
    // A text that names no units changes nothing.
    EXPECT_EQ(catalog.ListTextToUnitsName("MHz"), QString());
    EXPECT_EQ(catalog.ListTextToUnitsName(""), QString());
}

TEST(UnitsPreferredCatalog, SamplesShowInTheChosenUnitsWithTheirAbbreviation)
{
    StdUnitsPreferredCatalog catalog;
    struct Case { const char* kind; const char* stored; const char* display; double v1; double v2; bool two; int digits; const char* sample; };
    const Case cases[] = {
        {"ukFrequency", "suHz", "suMHz", 152475000, 0, false, 7, "152.4750 MHz"},
        {"ukFrequency", "suHz", "suGHz", 152475000, 0, false, 7, "0.1524750 GHz"},
        {"ukFrequency", "suHz", "suKHz", 25000, 0, false, 4, "25.00 kHz"},
        {"ukPower", "suWatts", "suWatts", 50, 0, false, 4, "50.00 W"},
        // Coordinates: the latitude before the longitude, without an abbreviation.
        {"ukGeoCoordinate", "suSignedDecimalDegrees", "suSignedDecimalDegrees", -77.0352, 38.8895, true, 6, "38.8895 -77.0352"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalog.SampleText(c.kind, c.stored, c.display, c.v1, c.v2, c.two, c.digits), QString::fromLatin1(c.sample))
            << c.display;
    EXPECT_EQ(catalog.UnitsToAbbr("suKHz"), "kHz");
    EXPECT_TRUE(catalog.IsGeoCoordinateKind("ukGeoCoordinate"));
    EXPECT_TRUE(catalog.IsTwoValuedDisplay("suLatLon"));
}

TEST(UnitsPreferredCatalog, ARowsUnitsAreTheOnesItsSampleIsShownIn)
{
    StdUnitsPreferredCatalog catalog;
    EXPECT_EQ(catalog.ShownUnitsName("ukFrequency", "suHz", "suMHz"), "suMHz");
    EXPECT_EQ(catalog.ShownUnitsName("ukFrequency", "suHz", "sumhz"), "suMHz") << "another spelling";
    // Units the kind does not offer, or none: the sample shows in the units the control falls back to.
    for (const char* display : {"suWatts", "", "nonsense"}) {
        const QString shown = catalog.ShownUnitsName("ukFrequency", "suHz", display);
        EXPECT_TRUE(catalog.UnitsNamesOfKind("ukFrequency").contains(catalog.UnitsNameToListText(shown))) << display << shown.toStdString();
    }
}
