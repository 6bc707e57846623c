#include "platform/corvane/Corvane.h"

#include <GeographicLib/TransverseMercator.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace Corvane {
namespace {

constexpr double kScale = 0.9996;
constexpr double kFalseEasting = 500000.0;
constexpr double kFalseNorthingSouth = 10000000.0;
constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;
constexpr const char* kBands = "CDEFGHJKLMNPQRSTUVWX";
constexpr const char* kRowLetters = "ABCDEFGHJKLMNPQRSTUV";
constexpr const char* kColumnSets[3] = {"ABCDEFGH", "JKLMNPQR", "STUVWXYZ"};

struct Figure {
    double a;
    double inverseFlattening;
};

// Spheroid codes as the units control stores them; codes 6 and 13 name nothing.
constexpr std::array<Figure, 17> kFigures = {{
    {6378249.145, 293.465},        // 0 Clarke 1880
    {6378388.0, 297.0},            // 1 International 1924
    {6378206.4, 294.9786982},      // 2 Clarke 1866
    {6377397.155, 299.1528128},    // 3 Bessel 1841
    {6377276.345, 300.8017},       // 4 Everest 1830
    {6376896.0, 302.78},           // 5 Walbeck
    {0.0, 0.0},                    // 6 (none)
    {6378245.0, 298.3},            // 7 Krassovsky 1940
    {6377563.396, 299.3249646},    // 8 Airy 1830
    {6378293.645, 294.26},         // 9 Clarke 1858
    {6378166.0, 298.3},            // 10 Fischer 1960
    {6378270.0, 297.0},            // 11 Hough 1960
    {6378137.0, 298.257223563},    // 12 WGS 84
    {0.0, 0.0},                    // 13 (none)
    {6377340.189, 299.3249646},    // 14 Modified Airy
    {6378160.0, 298.25},           // 15 Australian National
    {6378135.0, 298.26},           // 16 WGS 72
}};

// Military grid row letters start ten letters later on the old spheroids of the
// continental grids (Clarke 1866, Clarke 1880, Bessel).
bool UsesOldRowLettering(int code) { return code == 0 || code == 2 || code == 3; }

const GeographicLib::TransverseMercator* Projection(int code) {
    static const auto table = [] {
        std::array<std::unique_ptr<GeographicLib::TransverseMercator>, kFigures.size()> t;
        for (size_t i = 0; i < kFigures.size(); ++i)
            if (kFigures[i].a > 0)
                t[i] = std::make_unique<GeographicLib::TransverseMercator>(
                    kFigures[i].a, 1.0 / kFigures[i].inverseFlattening, kScale);
        return t;
    }();
    if (code < 0 || code >= int(table.size())) return nullptr;
    return table[size_t(code)].get();
}

double CentralMeridian(int zone) { return 6.0 * zone - 183.0; }

// The standard zone of a point, with the Norway and Svalbard exceptions.
int StandardZone(double latDeg, double lonDeg) {
    double lon = std::fmod(lonDeg + 180.0, 360.0);
    if (lon < 0) lon += 360.0;
    lon -= 180.0;
    int zone = int(std::floor((lon + 180.0) / 6.0)) + 1;
    if (zone > 60) zone = 1;
    if (latDeg >= 56 && latDeg < 64 && lon >= 3 && lon < 12) zone = 32;
    if (latDeg >= 72 && latDeg <= 84 && lon >= 0 && lon < 42) {
        if (lon < 9) zone = 31;
        else if (lon < 21) zone = 33;
        else if (lon < 33) zone = 35;
        else zone = 37;
    }
    return zone;
}

int BandIndex(double latDeg) {
    int i = int(std::floor((latDeg + 80.0) / 8.0));
    return i < 0 ? 0 : (i > 19 ? 19 : i);
}

int BandIndexOf(char letter) {
    const char* p = std::strchr(kBands, std::toupper(static_cast<unsigned char>(letter)));
    return (p && letter) ? int(p - kBands) : -1;
}

struct Utm {
    int zone = 0;
    int band = 0;
    double easting = 0, northing = 0, convergence = 0, scale = 0;
};

int Forward(int code, double latRad, double lonEastRad, Utm& out) {
    const auto* tm = Projection(code);
    if (!tm) return BadSpheroid;
    const double lat = latRad * kDegPerRad, lon = lonEastRad * kDegPerRad;
    if (!(lat >= -80.0 && lat <= 84.0)) return BadLatitude;
    if (!(lon >= -180.0 && lon <= 360.0)) return BadLongitude;
    out.zone = StandardZone(lat, lon);
    out.band = BandIndex(lat);
    double x, y, gamma, k;
    tm->Forward(CentralMeridian(out.zone), lat, lon, x, y, gamma, k);
    out.easting = x + kFalseEasting;
    out.northing = y + (lat < 0 ? kFalseNorthingSouth : 0.0);
    out.convergence = gamma / kDegPerRad;
    out.scale = k;
    return Ok;
}

int Reverse(int code, int zone, bool north, double easting, double northing, double& latRad,
            double& lonEastRad) {
    const auto* tm = Projection(code);
    if (!tm) return BadSpheroid;
    if (zone < 1 || zone > 60) return BadZone;
    if (!std::isfinite(easting) || !std::isfinite(northing)) return BadReference;
    double lat, lon, gamma, k;
    tm->Reverse(CentralMeridian(zone), easting - kFalseEasting,
                northing - (north ? 0.0 : kFalseNorthingSouth), lat, lon, gamma, k);
    latRad = lat / kDegPerRad;
    lonEastRad = lon / kDegPerRad;
    return Ok;
}

void Fail(double& a, double& b) { a = b = std::numeric_limits<double>::quiet_NaN(); }

int RowOffset(int code, int zone) { return (zone % 2 == 0 ? 5 : 0) + (UsesOldRowLettering(code) ? 10 : 0); }

}  // namespace

bool SpheroidFigure(int code, double& a, double& f) {
    if (code < 0 || code >= int(kFigures.size()) || kFigures[size_t(code)].a <= 0) return false;
    a = kFigures[size_t(code)].a;
    f = 1.0 / kFigures[size_t(code)].inverseFlattening;
    return true;
}

void lat_lon_to_utm(const char*, int& spheroid, double& latitude, double& longitudeWest, double& northing,
                    double& easting, int& zone, double& convergence, double& scale, int& northernHemisphere,
                    char* zoneLetter, int& status) {
    Utm u;
    status = Forward(spheroid, latitude, -longitudeWest, u);
    if (status != Ok) {
        Fail(northing, easting);
        zone = 0;
        if (zoneLetter) zoneLetter[0] = 0;
        return;
    }
    northing = u.northing;
    easting = u.easting;
    zone = u.zone;
    convergence = u.convergence;
    scale = u.scale;
    northernHemisphere = latitude >= 0 ? 1 : 0;
    if (zoneLetter) zoneLetter[0] = kBands[u.band];
}

void utm_to_lat_lon(const char*, int& spheroid, const char* bandLetter, double& easting, double& northing,
                    int& zone, double& latitude, double& longitudeWest, int& status) {
    const int band = bandLetter ? BandIndexOf(bandLetter[0]) : -1;
    if (band < 0) {
        status = BadReference;
        Fail(latitude, longitudeWest);
        return;
    }
    double lat, lon;
    status = Reverse(spheroid, zone, band >= 10, easting, northing, lat, lon);
    if (status != Ok) {
        Fail(latitude, longitudeWest);
        return;
    }
    latitude = lat;
    longitudeWest = -lon;
}

void lat_lon_to_mil_grid(const char*, int& spheroid, double& latitude, double& longitudeWest, int& precision,
                         char* grid, int& status) {
    if (grid) grid[0] = 0;
    Utm u;
    status = Forward(spheroid, latitude, -longitudeWest, u);
    if (status != Ok) return;
    const int digits = precision == 1 ? 4 : 3;
    const double unit = precision == 1 ? 10.0 : 100.0;
    // The reference names the grid point nearest to the position.
    const double e = std::round(u.easting / unit) * unit;
    const double n = std::round(u.northing / unit) * unit;
    const int column = int(std::floor(e / 100000.0));
    if (column < 1 || column > 8) {
        status = BadLongitude;
        return;
    }
    const long long rowSquares = static_cast<long long>(std::floor(n / 100000.0));
    const int row = int(((rowSquares + RowOffset(spheroid, u.zone)) % 20 + 20) % 20);
    const long long ie = std::llround(std::fmod(e, 100000.0) / unit);
    const long long in = std::llround(std::fmod(n, 100000.0) / unit);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%c%c%c%0*lld%0*lld", u.zone, kBands[u.band],
                  kColumnSets[(u.zone - 1) % 3][column - 1], kRowLetters[row], digits, ie, digits, in);
    if (grid) std::memcpy(grid, buf, std::strlen(buf) + 1);
}

void mil_grid_to_lat_lon(const char*, int& spheroid, const char* grid, int&, double& latitude,
                         double& longitudeWest, int& status) {
    Fail(latitude, longitudeWest);
    status = BadReference;
    if (!grid) return;
    std::string s;
    for (const char* p = grid; *p; ++p)
        if (*p != ' ') s += char(std::toupper(static_cast<unsigned char>(*p)));
    size_t i = 0;
    while (i < s.size() && i < 2 && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == 0 || s.size() < i + 3) return;
    const int zone = std::stoi(s.substr(0, i));
    const int band = BandIndexOf(s[i]);
    if (zone < 1 || zone > 60 || band < 0) {
        status = zone < 1 || zone > 60 ? BadZone : BadReference;
        return;
    }
    const char* colSet = kColumnSets[(zone - 1) % 3];
    const char* cp = std::strchr(colSet, s[i + 1]);
    const char* rp = std::strchr(kRowLetters, s[i + 2]);
    if (!cp || !rp || !s[i + 1] || !s[i + 2]) return;
    const std::string digits = s.substr(i + 3);
    if (digits.size() % 2 != 0 || digits.size() > 10) return;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return;
    const int half = int(digits.size() / 2);
    const double unit = std::pow(10.0, 5 - half);
    const double inE = half ? std::stod(digits.substr(0, size_t(half))) * unit : 0.0;
    const double inN = half ? std::stod(digits.substr(size_t(half))) * unit : 0.0;
    const double easting = double(cp - colSet + 1) * 100000.0 + inE;
    const int rowIndex = ((int(rp - kRowLetters) - RowOffset(spheroid, zone)) % 20 + 20) % 20;
    const double rowNorthing = rowIndex * 100000.0;

    // The band's lowest northing decides which 2000 km cycle of row letters is meant.
    const auto* tm = Projection(spheroid);
    if (!tm) {
        status = BadSpheroid;
        return;
    }
    const bool north = band >= 10;
    const double latLow = -80.0 + 8.0 * band;
    double minNorthing = std::numeric_limits<double>::max();
    for (double dl : {0.0, -3.0, 3.0}) {
        double x, y;
        tm->Forward(0.0, latLow, dl, x, y);
        minNorthing = std::min(minNorthing, y + (north ? 0.0 : kFalseNorthingSouth));
    }
    const double floorNorthing = std::floor(minNorthing / 100000.0) * 100000.0;
    const double cycles = std::ceil((floorNorthing - rowNorthing) / 2000000.0);
    const double northing = rowNorthing + cycles * 2000000.0 + inN;

    double lat, lon;
    status = Reverse(spheroid, zone, north, easting, northing, lat, lon);
    if (status != Ok) return;
    latitude = lat;
    longitudeWest = -lon;
}

}  // namespace Corvane
