// kavlo_mkmap: lays out the demo's map layers, drawn here and downloaded from nowhere.
//
//   kavlo_mkmap --db <demo database> --out <folder> [--stamp <file>]
//   kavlo_mkmap --name-layers <data database>
//
// Base layers: "Countries", "States", "Counties" (polygons), "Cities" (points) and "Interstates"
// (lines), coarse invented outlines around the demo's locations with a "Label" column, and "World
// Topo.bmp", a drawn picture of the world with its world file. Location layers: one feature per
// demo location with coordinates, a point for a single point in "Demo Sites" and a circle for a
// centre point and radius in "Demo Areas", labelled with the city, as the program stores them.
// --name-layers writes those layer names into the LayerName of the same rows of a data database
// (make-demo runs it on the folder's copy of the demo database; the build's copy, which the tests
// lay out, keeps its rows off the map).
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QPainter>
#include <QPolygonF>
#include <cstdio>

#include "controls/frmUnitsConverter.h"
#include "map/MapLayerFiles.h"
#include "platform/mapkit/ShapeLayer.h"

namespace {

using mapkit::Feature;
using mapkit::Geometry;
using mapkit::GeometryPtr;

struct Shape {
    const char* label;
    QList<QPointF> points;   // longitude, latitude
};

const QList<Shape> kCountries = {
    {"United States", {{-124.7, 48.4}, {-123.0, 49.0}, {-95.2, 49.0}, {-83.0, 46.0}, {-82.4, 42.0}, {-70.0, 47.3},
                       {-67.0, 44.8}, {-70.5, 41.5}, {-75.5, 35.2}, {-81.0, 31.0}, {-80.0, 25.2}, {-82.7, 27.7},
                       {-84.0, 30.0}, {-89.5, 29.0}, {-97.2, 26.0}, {-106.5, 31.8}, {-111.0, 31.3}, {-117.1, 32.5},
                       {-120.6, 34.5}, {-124.4, 40.4}}},
    {"Alaska (United States)", {{-141.0, 69.6}, {-156.8, 71.3}, {-166.2, 68.9}, {-165.0, 64.5}, {-168.0, 65.6},
                                {-162.0, 60.0}, {-158.0, 57.0}, {-152.0, 58.9}, {-146.0, 60.5}, {-141.0, 60.0}}},
    {"Canada", {{-141.0, 69.6}, {-141.0, 60.0}, {-130.0, 55.0}, {-123.0, 49.0}, {-95.2, 49.0}, {-83.0, 46.0},
                {-82.4, 42.0}, {-70.0, 47.3}, {-67.0, 44.8}, {-60.0, 46.0}, {-55.6, 51.6}, {-64.0, 60.0},
                {-80.0, 63.0}, {-95.0, 68.0}, {-115.0, 68.9}}},
    {"Mexico", {{-117.1, 32.5}, {-111.0, 31.3}, {-106.5, 31.8}, {-97.2, 26.0}, {-97.5, 21.0}, {-90.5, 21.0},
                {-87.0, 21.5}, {-88.2, 18.0}, {-92.0, 14.6}, {-98.0, 16.0}, {-105.5, 20.5}, {-109.5, 23.2},
                {-114.0, 30.0}, {-112.0, 26.0}, {-115.0, 28.0}}},
};

const QList<Shape> kStates = {
    {"Colorado", {{-109.05, 41.0}, {-102.05, 41.0}, {-102.05, 37.0}, {-109.05, 37.0}}},
    {"Virginia", {{-83.7, 36.6}, {-75.9, 36.55}, {-75.2, 38.0}, {-77.0, 38.9}, {-78.4, 39.4}, {-80.3, 38.4},
                  {-81.9, 37.5}}},
    {"North Carolina", {{-84.3, 35.0}, {-81.0, 35.1}, {-80.8, 34.8}, {-78.5, 33.85}, {-77.9, 33.9}, {-75.5, 35.2},
                        {-75.9, 36.55}, {-81.7, 36.6}}},
    {"Alaska", {{-141.0, 69.6}, {-156.8, 71.3}, {-166.2, 68.9}, {-165.0, 64.5}, {-168.0, 65.6}, {-162.0, 60.0},
                {-158.0, 57.0}, {-152.0, 58.9}, {-146.0, 60.5}, {-141.0, 60.0}}},
};

const QList<Shape> kCounties = {
    {"Carver County", {{-105.05, 39.13}, {-104.05, 39.13}, {-104.05, 38.52}, {-105.05, 38.52}}},
    {"Ridge County", {{-105.40, 39.13}, {-105.05, 39.13}, {-105.05, 38.70}, {-105.40, 38.70}}},
    {"Summit Pass County", {{-105.80, 39.60}, {-105.05, 39.60}, {-105.05, 39.13}, {-105.80, 39.13}}},
    {"Harbor County", {{-76.55, 37.05}, {-76.15, 37.05}, {-76.15, 36.70}, {-76.55, 36.70}}},
    {"Sound County", {{-77.70, 34.95}, {-77.10, 34.95}, {-77.10, 34.40}, {-77.70, 34.40}}},
    {"Cape County", {{-77.10, 34.95}, {-76.30, 34.95}, {-76.30, 34.55}, {-77.10, 34.55}}},
    {"Tanana Borough", {{-148.60, 65.40}, {-146.60, 65.40}, {-146.60, 64.30}, {-148.60, 64.30}}},
};

const QList<Shape> kCities = {
    {"Carver Springs", {{-104.82, 38.83}}}, {"Highmont", {{-104.99, 39.74}}}, {"Pine Hollow", {{-105.18, 39.03}}},
    {"Harborside", {{-76.29, 36.85}}},     {"Lakewater", {{-77.43, 34.75}}}, {"Cape Mariner", {{-76.73, 34.72}}},
    {"Tanana Falls", {{-147.72, 64.84}}},  {"Gulf Harbor", {{-149.90, 61.22}}},
};

const QList<Shape> kInterstates = {
    {"I-25", {{-104.60, 38.25}, {-104.82, 38.83}, {-104.90, 39.30}, {-104.99, 39.74}, {-104.98, 40.60}}},
    {"I-64", {{-76.29, 36.85}, {-76.45, 37.10}, {-77.43, 37.54}, {-78.50, 38.03}}},
    {"I-40", {{-77.95, 34.25}, {-78.10, 35.00}, {-78.64, 35.78}, {-80.25, 36.10}}},
};

// The picture's land: the country outlines above and other coarse continents.
const QList<QList<QPointF>> kOtherLand = {
    {{-80, 10}, {-60, 10}, {-35, -5}, {-40, -22}, {-58, -38}, {-68, -55}, {-75, -45}, {-72, -18}, {-81, -5}},
    {{-10, 36}, {-9, 44}, {-2, 50}, {5, 60}, {20, 70}, {60, 72}, {100, 78}, {140, 72}, {180, 68}, {180, 62},
     {140, 50}, {130, 35}, {120, 22}, {105, 10}, {95, 20}, {80, 8}, {72, 20}, {57, 25}, {48, 30}, {35, 36},
     {26, 40}, {15, 38}, {3, 42}},
    {{-17, 15}, {-10, 35}, {10, 37}, {32, 31}, {43, 12}, {51, 11}, {40, -15}, {32, -29}, {20, -35}, {12, -18},
     {9, 4}, {-8, 4}},
    {{113, -22}, {114, -34}, {130, -32}, {140, -38}, {150, -37}, {153, -25}, {142, -10}, {130, -12}},
    {{-55, 60}, {-20, 70}, {-22, 80}, {-60, 82}, {-70, 76}},
};

bool Fail(const QString& message)
{
    std::fprintf(stderr, "kavlo_mkmap: %s\n", qPrintable(message));
    return false;
}

bool WriteLayer(const QString& folder, const QString& name, int type, const QList<Shape>& shapes)
{
    const QString path = QDir(folder).filePath(name + QStringLiteral(".shp"));
    QString error;
    const QList<mapkit::ColumnDef> columns = {{QStringLiteral("GID"), mapkit::atInteger, 10, 0, 0},
                                              {QStringLiteral("Label"), mapkit::atChar, 254, 0, 0}};
    mapkit::ShapeLayer layer;
    if (!mapkit::ShapeLayer::Create(path, type, columns, error) || !layer.Open(path, error))
        return Fail(error);
    for (const Shape& s : shapes) {
        auto g = Geometry::New(type);
        for (const QPointF& p : s.points)
            g->AddPoint(p.x(), p.y());
        if (type == mapkit::atPolygon)
            g->AddPoint(s.points.first().x(), s.points.first().y());
        layer.Append(Feature{g, {QVariant::fromValue(nullptr), QString::fromUtf8(s.label)}});
    }
    return layer.Save(error) || Fail(error);
}

bool WriteWorldPicture(const QString& folder)
{
    // Half a degree a pixel over the whole world.
    QImage image(720, 360, QImage::Format_RGB32);
    image.fill(QColor(0x9C, 0xC4, 0xE4));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    auto pixel = [](const QPointF& lonLat) { return QPointF((lonLat.x() + 180) * 2, (90 - lonLat.y()) * 2); };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0xDC, 0xA8));
    QList<QList<QPointF>> land = kOtherLand;
    for (const Shape& s : kCountries)
        land.append(s.points);
    for (const QList<QPointF>& ring : land) {
        QPolygonF poly;
        for (const QPointF& q : ring)
            poly << pixel(q);
        p.drawPolygon(poly);
    }
    p.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0x60), 1));
    for (int lon = -150; lon <= 150; lon += 30)
        p.drawLine(pixel(QPointF(lon, 90)), pixel(QPointF(lon, -90)));
    for (int lat = -60; lat <= 60; lat += 30)
        p.drawLine(pixel(QPointF(-180, lat)), pixel(QPointF(180, lat)));
    p.end();
    const QString base = QDir(folder).filePath(QStringLiteral("World Topo"));
    if (!image.save(base + QStringLiteral(".bmp"), "BMP"))
        return Fail(QStringLiteral("cannot write World Topo.bmp"));
    QFile world(base + QStringLiteral(".bmw"));
    if (!world.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot write World Topo.bmw"));
    world.write("0.5\r\n0.0\r\n0.0\r\n-0.5\r\n-179.75\r\n89.75\r\n");
    return true;
}

// The demo locations on the map, and the layer of each.
const QByteArray kMappedRows = "((LocationType = 'C' And Latitude Is Not Null And Longitude Is Not Null) Or "
                               "(LocationType = 'R' And Latitude Is Not Null And Longitude Is Not Null And "
                               "Radius Is Not Null))";
const QByteArray kLayerOfRow = "case LocationType when 'C' then 'Demo Sites' else 'Demo Areas' end";

bool NameLayers(const QString& database)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return Fail(QStringLiteral("cannot open ") + database);
    }
    const QByteArray sql = "update Location set LayerName = " + kLayerOfRow + " where LayerName Is Null And " + kMappedRows;
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok)
        Fail(QString::fromUtf8(message));
    sqlite3_free(message);
    sqlite3_close(db);
    return ok;
}

// The location layers, their features in the order of the LocationID.
bool WriteLocationLayers(const QString& database, const QString& folder)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return Fail(QStringLiteral("cannot open ") + database);
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       (QByteArray("select LocationID, City, StateCountry, LocationType, Latitude, Longitude, Radius, ") +
                        kLayerOfRow + " from Location where " + kMappedRows + " order by LocationID")
                           .constData(),
                       -1, &s, nullptr);
    QMap<QString, mapkit::ShapeLayer> layers;
    bool ok = s != nullptr;
    while (ok && sqlite3_step(s) == SQLITE_ROW) {
        auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };
        const QString type = text(3), layerName = text(7);   // the rows are those kMappedRows names
        const double lat = sqlite3_column_double(s, 4), lon = sqlite3_column_double(s, 5);
        if (!MapLayerFiles::IsLayerName(layerName))
            ok = Fail(QStringLiteral("the layer name %1 is not plain").arg(layerName));
        GeometryPtr g;
        if (type == QLatin1String("C")) {
            g = Geometry::New(mapkit::atPoint);
            g->AddPoint(lon, lat);
        } else {
            // A centre and radius, as the program makes a circle from a centre and radius: 25 points a quarter.
            const double km = sqlite3_column_double(s, 6) / 1000;
            g = Geometry::New(mapkit::atPolygon);
            g->MakeEllipse(lon, lat, frmUnitsConverter::KmToLonDeg(km, lat), frmUnitsConverter::KmToLatDeg(km), 360, 25);
        }
        mapkit::ShapeLayer& layer = layers[layerName];
        QString error;
        const QString path = QDir(folder).filePath(layerName + QStringLiteral(".shp"));
        if (!layer.IsValid() && (!mapkit::ShapeLayer::Create(path, g->Type(), MapLayerFiles::LocationColumns(), error) ||
                                 !layer.Open(path, error))) {
            ok = Fail(error);
            break;
        }
        const QString label = text(1).isEmpty() ? text(2) : text(1);
        layer.Append(Feature{g, {QVariant::fromValue(nullptr), text(0), label}});
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    for (auto it = layers.begin(); ok && it != layers.end(); ++it) {
        QString error;
        if (!it->Save(error))
            ok = Fail(error);
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QString database, folder, stamp, named;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]), value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--name-layers"))
            named = value;
        else if (option == QLatin1String("--db"))
            database = value;
        else if (option == QLatin1String("--out"))
            folder = value;
        else if (option == QLatin1String("--stamp"))
            stamp = value;
    }
    if (!named.isEmpty())
        return NameLayers(named) ? 0 : 1;
    if (database.isEmpty() || folder.isEmpty()) {
        std::fprintf(stderr, "usage: kavlo_mkmap --db <demo database> --out <folder> [--stamp <file>]\n"
                             "       kavlo_mkmap --name-layers <data database>\n");
        return 2;
    }
    // A fresh folder: no layer of an earlier run stays behind.
    QDir(folder).removeRecursively();
    if (!QDir().mkpath(folder))
        return Fail(QStringLiteral("cannot make ") + folder), 1;
    const bool ok = WriteLayer(folder, QStringLiteral("Countries"), mapkit::atPolygon, kCountries) &&
                    WriteLayer(folder, QStringLiteral("States"), mapkit::atPolygon, kStates) &&
                    WriteLayer(folder, QStringLiteral("Counties"), mapkit::atPolygon, kCounties) &&
                    WriteLayer(folder, QStringLiteral("Cities"), mapkit::atPoint, kCities) &&
                    WriteLayer(folder, QStringLiteral("Interstates"), mapkit::atLine, kInterstates) &&
                    WriteWorldPicture(folder) && WriteLocationLayers(database, folder);
    if (!ok)
        return 1;
    if (!stamp.isEmpty()) {
        QFile f(stamp);
        if (!f.open(QIODevice::WriteOnly))
            return Fail(QStringLiteral("cannot write ") + stamp), 1;
    }
    return 0;
}
