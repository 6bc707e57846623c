/*
 * Drives the units converter form with a fake data dictionary and checks the texts it shows for
 * stored values. A configuration label is looked up in the dictionary, which gives the stored
 * units, the display units and the number of digits; the form then converts, formats and reports
 * the abbreviation. Locations, geometries and coordinate bounds build on the same path. The
 * fixture creates a new dictionary and form for each test, and a test can change what the
 * dictionary answers through its public fields.
 */
#include "controls/frmUnitsConverter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Answers from fixed data, so the tests need no database. The display units for coordinates and
// the geometry are fields that a test may set before calling the converter.
class FakeDictionary : public UnitsConverterServices {
public:
    std::optional<UnitsConfiguration> GetStdUnitsInfo(const QString& label) override {
        ++lookups;
        // Stored units come before display units. The last number is the count of significant
        // digits: 3 shows 1234 m as 1.23 km and 4 shows 30 dBm as 30.00, while 0 sets no fixed
        // count, so 12.5 stays 12.5.
        if (label == "Geographic Coordinates") return UnitsConfiguration{label, "ukGeoCoordinate", "suSignedDecimalDegrees", geoDisplay, 0};
        if (label == "Distance") return UnitsConfiguration{label, "ukDistance", "suMeters", "suKm", 3};
        if (label == "Power") return UnitsConfiguration{label, "ukPower", "suWatts", "suDbM", 4};
        if (label == "Fixed") return UnitsConfiguration{label, "ukFixedUnits", "suNull", "suDecibels", 0};
        return std::nullopt;
    }
    QList<UnitsItemInfo> GetItemInfoList(const QString& entity) override {
        if (entity != "Stage Location") return {};
        // A coordinate item has two fields, longitude first and latitude second, although the
        // texts show latitude first.
        return {{"Longitude", "Latitude", "Geographic Coordinates", true, true, Variant()},
                {"Radius", "", "Distance", true, true, Variant()}};
    }
    // Ignores the record and gives the geometry field, which by default describes no shape.
    LocationGeometryInfo GetLocationRecordGeometry(const QVariantMap&) override { return geometry; }

    QString geoDisplay = "suLatLon";
    LocationGeometryInfo geometry;
    int lookups = 0;
};

struct ConverterTest : testing::Test {
    // Declared before the converter so that it is destroyed after it, because the converter is
    // handed its address.
    FakeDictionary dd;
    frmUnitsConverter converter;
    ConverterTest() { converter.SetDD_Dsp(&dd); }
};

}  // namespace

TEST_F(ConverterTest, DataToDisplayString) {
    struct Case { Variant value; QString config; QString text; QString abbr; };
    // Text holding a number is converted like the number: 0.5 W is 500 mW, or 26.99 dBm. Null and
    // text that is no number give neither a value nor an abbreviation.
    const Case cases[] = {
        {Null(), "Power", "", ""},
        {1.0, "Power", "30.00", "dBm"},
        {QString("0.5"), "Power", "26.99", "dBm"},
        {1234.0, "Distance", "1.23", "km"},
        {12.5, "Fixed", "12.5", ""},
        {QString("x"), "Power", "", ""},
    };
    for (const auto& c : cases) {
        QString abbr = "stale";
        EXPECT_EQ(converter.DataToDisplayString(c.value, c.config, abbr), c.text) << c.config.toStdString();
        EXPECT_EQ(abbr, c.abbr) << c.config.toStdString();
    }
    QString abbr;
    converter.DataToDisplayString(12.5, "Fixed", abbr);
    // For fixed units the returned abbreviation is empty, but the control's own caption still
    // names the display unit.
    EXPECT_EQ(converter.Converter()->UnitsCaption(), "dB");
    // Units passed by the caller replace the configured dBm: 1 W is shown as 1000 mW.
    EXPECT_EQ(converter.ConvertDataToDisplayString(1.0, "Power", StdUnits::suMilliwatts), "1000");
    EXPECT_EQ(converter.ConvertDataToDisplayString(Null(), "Power", StdUnits::suMilliwatts), "");
}

TEST_F(ConverterTest, FieldToDisplayStringGivesTheDefaultOnlyToAMissingOrRefusedValue) {
    // A power that may be neither blank nor zero, with a default of 2 W; shown in dBm.
    const QList<UnitsItemInfo> items{{"Power", "", "Power", false, false, QString("2")}};
    struct Case { const char* what; QVariantMap record; QString text; };
    // The default of 2 W is 2000 mW, and 10 times its log10 is 33.01. A stored Null is shown as
    // empty, unlike a field the record does not have.
    const Case cases[] = {
        {"stored Null", {{"Power", Null()}}, ""},
        {"no such field", {}, "33.01"},
        {"empty text", {{"Power", QString()}}, "33.01"},
        {"zero", {{"Power", 0.0}}, "33.01"},
        {"zero as text", {{"Power", QString("0")}}, "33.01"},
        {"a value", {{"Power", 1.0}}, "30.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString abbr;
        EXPECT_EQ(converter.FieldToDisplayString(items, "Power", c.record, abbr), c.text);
        EXPECT_EQ(abbr, "dBm");
    }
    // The second field of a two-field item shows what is stored, without the default.
    const QList<UnitsItemInfo> place{{"Longitude", "Latitude", "Geographic Coordinates", false, true, QString("1")}};
    QString abbr;
    converter.FieldToDisplayString(place, "Longitude", {{"Longitude", 2.0}, {"Latitude", Null()}}, abbr);
    // The Null latitude arrives as the blank marker, not as the default 1, and the longitude keeps
    // its stored 2.
    EXPECT_TRUE(StdUnits::IsBlank(converter.Converter()->Value2()));
    EXPECT_EQ(converter.Converter()->Value(), 2.0);
}

TEST_F(ConverterTest, LocationsAndGeometries) {
    // 0.5125 degree is 30.75 minutes, so 25.5125 reads 25 30'45", and 0.425 degree is 25.5
    // minutes, giving 25'30". The negative longitude becomes W.
    const QVariantMap place{{"City", "Springfield"}, {"StateCountry", "IL"}, {"LocationType", "C"},
                            {"Latitude", 25.5125}, {"Longitude", -12.425}};
    // The last argument asks for the short form, which leaves out the coordinates.
    EXPECT_EQ(converter.LocationToDisplayString(place, true), "Springfield, IL");
    EXPECT_EQ(converter.LocationToDisplayString(place, false), "Springfield, IL: 25 30'45\"N 12 25'30\"W");

    QVariantMap r = place;
    r["LocationType"] = "R";
    r["City"] = Null();
    // A Null city takes its comma with it. A missing radius leaves its number out but keeps the
    // unit, hence the two spaces after the colon.
    EXPECT_EQ(converter.LocationToDisplayString(r, false), "IL:  km around  25 30'45\"N 12 25'30\"W");
    r["Radius"] = 2500.0;
    EXPECT_EQ(converter.LocationToDisplayString(r, false), "IL: 2.50 km around  25 30'45\"N 12 25'30\"W");

    QVariantMap p = place;
    p["LocationType"] = "P";
    // Type P describes the record's geometry, which is still the fake's default here. The unknown
    // type X below shows the place name alone.
    EXPECT_EQ(converter.LocationToDisplayString(p, false), "Springfield, IL: (Empty)");
    p["LocationType"] = "X";
    EXPECT_EQ(converter.LocationToDisplayString(p, false), "Springfield, IL");

    struct Case { LocationGeometryInfo g; QString text; };
    // The numbers are shape, point count, west, south, east and north limits, then the centre's
    // longitude and latitude. The circle's radius fits half the height of its box: (11 - 9) / 2 is
    // 1 degree of latitude, 110.946 km, shown as 111.
    const Case cases[] = {
        {{5, 12}, "Polygon of 12 points"},
        {{2, 3}, "Line of 3 points"},
        {{1, 1, 0, 0, 0, 0, 20, 10}, "Point at 10 0'0\"N 20 0'0\"E"},
        {{3, 40, 19, 9, 21, 11, 20, 10}, "Circle at 10 0'0\"N 20 0'0\"E radius 111 km"},
        {{4, 4, 19, 9, 21, 11, 0, 0}, "Rectangle from 9 0'0\"N 19 0'0\"E to 11 0'0\"N 21 0'0\"E"},
    };
    for (const auto& c : cases) EXPECT_EQ(converter.GeometryToDisplayString(c.g), c.text);
    // An unknown shape gives a null string, which is stricter than an empty one.
    EXPECT_TRUE(converter.GeometryToDisplayString({6, 3}).isNull());

    // Coordinates shown in one box are the control's text alone.
    converter.Reset();
    dd.geoDisplay = "suUtm";
    EXPECT_EQ(converter.CoordinatesToDisplayString(25.5125, -12.425), "28R 758809 2824204");
}

TEST(UnitsConverterDistances, KilometresAndDegrees) {
    EXPECT_NEAR(frmUnitsConverter::LatDegToKm(1), 110.946252, 1e-6);
    // At 60 degrees the cosine is 0.5, so a degree of longitude is half as long as a degree of
    // latitude.
    EXPECT_NEAR(frmUnitsConverter::LonDegToKm(1, 60), 55.473126, 1e-6);
    EXPECT_NEAR(frmUnitsConverter::KmToLatDeg(110.946252), 1, 1e-8);
    EXPECT_NEAR(frmUnitsConverter::KmToLonDeg(55.473126, 60), 1, 1e-8);
    // At the pole a degree of longitude shrinks to nothing, so the quotient has no true limit. The
    // result must be huge but still finite.
    const double polar = frmUnitsConverter::KmToLonDeg(1, 90);
    EXPECT_TRUE(std::isfinite(polar));
    EXPECT_GT(polar, 1e10);
}

// A bound of a latitude and longitude pair holds for both values, the latitude's never past a
// pole, and shows as the pair's boxes show the two; a bound of any other item is its one value.
TEST_F(ConverterTest, BoundsOfACoordinatePairGiveTheLatitudesAndTheLongitudesLimits) {
    struct Case { const char* display; Variant value; const char* config; QString text; QString abbr; };
    // A bound of -180 is held at -90 for the latitude and kept whole for the longitude, while 45
    // lies within both ranges and is shown twice. Distance and Power ignore the coordinate display
    // and give one value.
    const Case cases[] = {
        {"suLatLon", -180.0, "Geographic Coordinates", "90 0'0\"S 180 0'0\"W", "lat/lon"},
        {"suLatLon", 180.0, "Geographic Coordinates", "90 0'0\"N 180 0'0\"E", "lat/lon"},
        {"suLatLon", 45.0, "Geographic Coordinates", "45 0'0\"N 45 0'0\"E", "lat/lon"},
        {"suLatLon", -45.0, "Geographic Coordinates", "45 0'0\"S 45 0'0\"W", "lat/lon"},
        {"suSignedDecimalDegrees", -180.0, "Geographic Coordinates", "-90.0 -180.0", "degrees"},
        {"suCompressedLatLon", 180.0, "Geographic Coordinates", "900000N1800000E", "lat/lon"},
        {"suLatLon", Null(), "Geographic Coordinates", "", ""},
        {"suLatLon", 1234.0, "Distance", "1.23", "km"},
        {"suLatLon", 1.0, "Power", "30.00", "dBm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " in " + c.display + " " + c.value.toString().toStdString());
        // Must be set before the call, as the dictionary reads it when the label is looked up.
        dd.geoDisplay = c.display;
        QString abbr = "stale";
        EXPECT_EQ(converter.BoundToDisplayString(c.value, c.config, abbr), c.text);
        EXPECT_EQ(abbr, c.abbr);
    }
}
