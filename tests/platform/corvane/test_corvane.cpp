/*
 * Converts latitudes and longitudes to UTM and military grid references and back, and holds the
 * results against GeographicLib or against their own round trip. Points are written in degrees
 * with east positive, but the functions under test take radians with west positive. ToUtm and
 * ToGrid make that change on the way in, and the tests undo it on results by dividing by kRad and
 * negating the longitude. Status 0 means success; it is preset to the opposite of what a test
 * expects, so a call that leaves it unset is noticed.
 */
#include "platform/corvane/Corvane.h"

#include <GeographicLib/MGRS.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kRad = 3.14159265358979323846 / 180.0;

// The status starts at -1, so an untouched result doesn't pass for success. The letter has room
// for one character and its closing NUL, which the string comparison needs.
struct Utm {
    double northing = 0, easting = 0;
    int zone = 0, status = -1;
    char letter[2] = {0, 0};
};

Utm ToUtm(int spheroid, double latDeg, double lonDeg) {
    Utm u;
    double lat = latDeg * kRad, lonW = -lonDeg * kRad, g = 0, k = 0;
    int hemi = 0;
    Corvane::lat_lon_to_utm("N", spheroid, lat, lonW, u.northing, u.easting, u.zone, g, k, hemi, u.letter,
                            u.status);
    return u;
}

std::string ToGrid(int spheroid, double latDeg, double lonDeg, int precision) {
    double lat = latDeg * kRad, lonW = -lonDeg * kRad;
    // The longest reference has 13 characters, plus the closing NUL.
    char buf[14] = {};
    int status = -1;
    Corvane::lat_lon_to_mil_grid("N", spheroid, lat, lonW, precision, buf, status);
    // A failure comes back as text that no reference can equal, so a failed comparison prints the
    // status.
    return status == 0 ? std::string(buf) : "status " + std::to_string(status);
}

const double kExampleLat = 25 + 30 / 60.0 + 45 / 3600.0;
// The minus covers degrees, minutes and seconds together: 12 degrees 25' 30" west is -12.425.
const double kExampleLon = -(12 + 25 / 60.0 + 30 / 3600.0);

TEST(Corvane, CatalogueExampleOnWgs84) {
    Utm u = ToUtm(12, kExampleLat, kExampleLon);
    ASSERT_EQ(u.status, 0);
    EXPECT_EQ(u.zone, 28);
    EXPECT_STREQ(u.letter, "R");
    EXPECT_EQ(std::llround(u.easting), 758809);
    EXPECT_EQ(std::llround(u.northing), 2824204);
    // Within its square the easting 758809 is 58809, or 5881 in tens of metres, and the northing
    // 2824204 gives 2420. The coarser form has three digits of each, 588 and 242.
    EXPECT_EQ(ToGrid(12, kExampleLat, kExampleLon, 1), "28RGP58812420");
    EXPECT_EQ(ToGrid(12, kExampleLat, kExampleLon, 0), "28RGP588242");
}

TEST(Corvane, UtmMatchesGeographicLibOnEverySpheroid) {
    // Codes 6 and 13 are left out because they name no spheroid; FailuresReportAStatus expects
    // them to be refused.
    const int codes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 16};
    // The point at 60.2, 5.3 lies where zone 32 is widened to the west; plain six-degree zones
    // would put it in 31.
    const double points[][2] = {{kExampleLat, kExampleLon}, {-33.9, 18.4}, {60.2, 5.3},   {78.2, 15.6},
                                {-79.5, -170.0},            {0.0, 0.0},    {83.9, 179.9}, {-12.5, 130.8}};
    for (int code : codes) {
        double a, f;
        ASSERT_TRUE(Corvane::SpheroidFigure(code, a, f));
        // 0.9996 is UTM's scale on the central meridian.
        GeographicLib::TransverseMercator tm(a, f, 0.9996);
        for (const auto& p : points) {
            SCOPED_TRACE(testing::Message() << "spheroid " << code << " at " << p[0] << "," << p[1]);
            Utm u = ToUtm(code, p[0], p[1]);
            ASSERT_EQ(u.status, 0);
            EXPECT_EQ(u.zone, GeographicLib::UTMUPS::StandardZone(p[0], p[1]));
            double x, y;
            // The central meridian follows from the zone: zone 28 gives 6 * 28 - 183 = -15.
            // Forward measures from there and from the equator, so the checks below add UTM's
            // 500000 m to the easting and, in the south, 10000000 m to the northing.
            tm.Forward(6.0 * u.zone - 183.0, p[0], p[1], x, y);
            EXPECT_NEAR(u.easting, x + 500000, 1e-6);
            EXPECT_NEAR(u.northing, y + (p[0] < 0 ? 1e7 : 0), 1e-6);

            // And back.
            double lat = 0, lonW = 0;
            int status = -1;
            Corvane::utm_to_lat_lon("N", code, u.letter, u.easting, u.northing, u.zone, lat, lonW, status);
            ASSERT_EQ(status, 0);
            // 1e-9 degrees of latitude is about a tenth of a millimetre.
            EXPECT_NEAR(lat / kRad, p[0], 1e-9);
            EXPECT_NEAR(-lonW / kRad, p[1], 1e-9);
        }
    }
}

TEST(Corvane, MilitaryGridMatchesGeographicLibOnWgs84) {
    const double points[][2] = {{kExampleLat, kExampleLon}, {-33.91, 18.42}, {60.2, 5.3},  {78.2, 15.6},
                                {-79.5, -170.0},            {0.4, 0.2},      {51.5, -0.1}, {-45.87, 170.5}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p[0] << "," << p[1]);
        int zone;
        bool northp;
        double x, y;
        GeographicLib::UTMUPS::Forward(p[0], p[1], zone, northp, x, y);
        // Our references name the nearest 10 m point; GeographicLib's the cell below it.
        std::string expected;
        // The tiny addition keeps a rounded value such as 758810 from falling into the cell below
        // when GeographicLib cuts off digits. Its precision 4 means four digits each way, the same
        // 10 m as precision 1 in ToGrid.
        GeographicLib::MGRS::Forward(zone, northp, std::round(x / 10) * 10 + 1e-6, std::round(y / 10) * 10 + 1e-6,
                                     p[0], 4, expected);
        EXPECT_EQ(ToGrid(12, p[0], p[1], 1), expected);

        double lat = 0, lonW = 0;
        int status = -1, precision = 1, sp12 = 12;
        Corvane::mil_grid_to_lat_lon("N", sp12, expected.c_str(), precision, lat, lonW, status);
        ASSERT_EQ(status, 0);
        int z2, prec;
        bool n2;
        double x2, y2;
        // The last argument asks for the cell's south-west corner instead of its centre, the point
        // our own reading must give.
        GeographicLib::MGRS::Reverse(expected, z2, n2, x2, y2, prec, false);
        double glat, glon;
        GeographicLib::UTMUPS::Reverse(z2, n2, x2, y2, glat, glon);
        EXPECT_NEAR(lat / kRad, glat, 1e-9);
        EXPECT_NEAR(-lonW / kRad, glon, 1e-9);
    }
}

TEST(Corvane, MilitaryGridRoundTripsOnOtherSpheroids) {
    const int codes[] = {0, 1, 2, 3, 8, 15, 16};
    const double points[][2] = {{kExampleLat, kExampleLon}, {-33.91, 18.42}, {47.3, 8.5}, {-60.1, -60.1}};
    for (int code : codes)
        for (const auto& p : points)
            for (int precision : {0, 1}) {
                SCOPED_TRACE(testing::Message() << code << " " << p[0] << "," << p[1] << " p" << precision);
                const std::string grid = ToGrid(code, p[0], p[1], precision);
                // Two digits of zone, one band letter and two square letters make 5; four digits
                // each way bring it to 13, three to 11.
                ASSERT_EQ(grid.size(), precision ? 13u : 11u) << grid;
                double lat = 0, lonW = 0;
                int status = -1, sp = code, pr = precision;
                Corvane::mil_grid_to_lat_lon("N", sp, grid.c_str(), pr, lat, lonW, status);
                ASSERT_EQ(status, 0);
                // Within the cell: half a cell diagonal, in degrees, is well under 1e-3.
                EXPECT_NEAR(lat / kRad, p[0], precision ? 1e-4 : 1e-3);
                EXPECT_NEAR(-lonW / kRad, p[1], precision ? 1e-4 : 1e-3);
                // The position read from a reference must write the same reference again, so
                // repeated conversion doesn't drift into a neighbouring cell.
                EXPECT_EQ(ToGrid(code, lat / kRad, -lonW / kRad, precision), grid);
            }
}

TEST(Corvane, FailuresReportAStatus) {
    EXPECT_NE(ToUtm(6, 10, 10).status, 0);      // no such spheroid
    EXPECT_NE(ToUtm(13, 10, 10).status, 0);
    EXPECT_NE(ToUtm(12, 85, 10).status, 0);     // beyond the UTM bands
    EXPECT_NE(ToUtm(12, -80.5, 10).status, 0);
    // Besides texts cut short, the list has a zone above 60, the unused band letter I, an odd
    // number of digits that can't be split in two, and letters in place of digits.
    for (const char* bad : {"", "28", "28R", "99RGP12", "28IGP1234", "28RGP123", "28RGPAB"}) {
        double lat = 0, lonW = 0;
        // Starts at 0, so the call has to write the failure itself.
        int status = 0, sp = 12, pr = 1;
        Corvane::mil_grid_to_lat_lon("N", sp, bad, pr, lat, lonW, status);
        EXPECT_NE(status, 0) << bad;
        EXPECT_TRUE(std::isnan(lat)) << bad;
    }
    double lat = 0, lonW = 0, e = 500000, n = 0;
    // Zones end at 60.
    int status = 0, sp = 12, zone = 61;
    Corvane::utm_to_lat_lon("N", sp, "N", e, n, zone, lat, lonW, status);
    EXPECT_NE(status, 0);
}

}  // namespace

// A grid of points over every band: our references and their reading agree with GeographicLib.
TEST(Corvane, MilitaryGridAgreesWithGeographicLibAcrossTheBands) {
    // Bands are at least 8 degrees high, so steps of 3.7 degrees touch each of them more than
    // once.
    for (double lat = -79.9; lat <= 83.9; lat += 3.7) {
        for (double lon = -179.7; lon < 180; lon += 23.3) {
            SCOPED_TRACE(testing::Message() << lat << "," << lon);
            int zone;
            bool northp;
            double x, y;
            GeographicLib::UTMUPS::Forward(lat, lon, zone, northp, x, y);
            std::string expected;
            GeographicLib::MGRS::Forward(zone, northp, std::round(x / 10) * 10 + 1e-6, std::round(y / 10) * 10 + 1e-6,
                                         lat, 4, expected);
            const std::string grid = ToGrid(12, lat, lon, 1);
            EXPECT_EQ(grid, expected);
            double rlat = 0, lonW = 0;
            int status = -1, sp = 12, pr = 1;
            Corvane::mil_grid_to_lat_lon("N", sp, grid.c_str(), pr, rlat, lonW, status);
            ASSERT_EQ(status, 0);
            EXPECT_NEAR(rlat / kRad, lat, 1e-3);
            // Rounding to 10 m moves a point by up to 5 m each way. Near 83.9 degrees a degree of
            // longitude is only about 12 km, so that is already some 0.0004 degrees, and a tighter
            // limit would fail there.
            EXPECT_NEAR(-lonW / kRad, lon, 1e-3);
        }
    }
}
