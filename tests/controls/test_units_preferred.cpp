// What the preferences dialog learns from the units control: the units a kind offers by the
// names its list shows, and the samples of a row in the chosen units and digits.
#include "controls/StdUnitsPreferredCatalog.h"
#include "controls/StdUnitsCatalog.h"

#include <gtest/gtest.h>

TEST(UnitsPreferredCatalog, ListsUnitsByTheirNamesAndReadsThemBack)
{
    StdUnitsPreferredCatalog catalog;
    EXPECT_EQ(catalog.UnitsNamesOfKind("ukFrequency"),
              QStringList({"hertz", "kilohertz", "megahertz", "gigahertz", "terahertz"}));
    const std::pair<const char*, const char*> named[] = {{"ukFrequency", "suMHz"}, {"ukPower", "suWatts"},
        {"ukBitrate", "suKilobitsPerSecond"}, {"ukGeoCoordinate", "suLatLon"}, {"ukDateTime", "suZuluDateTime"}};
    for (const auto& [kind, name] : named) {
        const QString text = catalog.UnitsNameToListText(name);
        EXPECT_FALSE(text.isEmpty()) << name;
        EXPECT_EQ(catalog.ListTextToUnitsName(kind, text), QString::fromLatin1(name));
    }
    // A text that names no units of the kind changes nothing.
    EXPECT_EQ(catalog.ListTextToUnitsName("ukFrequency", "MHz"), QString());
    EXPECT_EQ(catalog.ListTextToUnitsName("ukFrequency", ""), QString());
    EXPECT_EQ(catalog.ListTextToUnitsName("ukFrequency", "watts"), QString());
}

// Units of different kinds that share a text in the list ("decibels" of a gain and of a gain over
// an isotropic antenna, "seconds" of a coordinate and of a duration): each kind's pick is its own
// units, which its row then keeps and shows.
TEST(UnitsPreferredCatalog, EveryUnitsAKindOffersIsTakenByItsText)
{
    StdUnitsPreferredCatalog catalog;
    for (int kind = 1; kind < StdUnits::KindCount; ++kind) {
        const QString kindName = StdUnits::KindToName(kind);
        const QList<int> offered = StdUnits::KindUnits(kind);
        const QStringList texts = catalog.UnitsNamesOfKind(kindName);
        const QString stored = StdUnits::UnitsToName(offered.value(0));
        for (int units : offered) {
            const QString name = StdUnits::UnitsToName(units);
            // A name the catalogue holds twice reads back as its first holder (the pulse rates'
            // microseconds are stored as the durations' ones): no list can keep it.
            if (StdUnits::IsKindSwitching(units) || StdUnits::NameToUnits(name) != units)
                continue;
            const QString text = StdUnits::UnitsToDropdownName(units);
            SCOPED_TRACE(kindName.toStdString() + " / " + text.toStdString());
            EXPECT_TRUE(texts.contains(text));
            EXPECT_EQ(catalog.ListTextToUnitsName(kindName, text), name);
            EXPECT_EQ(catalog.ShownUnitsName(kindName, stored, name), name) << "the row keeps the units picked";
        }
    }
    EXPECT_EQ(catalog.ListTextToUnitsName("ukGainLossIsotropic", "bels"), "suBelsIsotropic");
    EXPECT_EQ(catalog.ListTextToUnitsName("ukGainLoss", "bels"), "suBels");
    EXPECT_EQ(catalog.SampleText("ukGainLossIsotropic", "suDecibelsIsotropic", "suBelsIsotropic", 20, 0, false, 3),
              "2.00 Bi");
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
