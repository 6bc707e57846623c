// The demo's map layers the build draws: base layers with their labels, the world picture placed
// by its world file, and one feature for each demo point and circle, of its kind and at its
// place, with no feature that no location owns.
#include <gtest/gtest.h>

#include <QSet>

#include "SqliteReader.h"
#include "TestPaths.h"
#include "platform/mapkit/ui/MapLayer.h"

namespace datatest {
namespace {

QString DemoMapPath(const QString& file) { return testsupport::BinaryDir() + QStringLiteral("/data/Map/") + file; }

TEST(DemoMap, BaseLayersAndTheWorldPicture)
{
    const std::pair<const char*, int> layers[] = {{"Countries", mapkit::atPolygon}, {"States", mapkit::atPolygon},
                                                  {"Counties", mapkit::atPolygon},  {"Cities", mapkit::atPoint},
                                                  {"Interstates", mapkit::atLine}};
    for (const auto& [name, type] : layers) {
        SCOPED_TRACE(name);
        QString error;
        const mapkit::MapLayerPtr layer = mapkit::MapLayer::OpenShapes(DemoMapPath(QLatin1String(name) + ".shp"), error);
        ASSERT_TRUE(layer) << error.toStdString();
        EXPECT_EQ(layer->GeometryType(), type);
        ASSERT_GT(layer->Shapes()->FeatureCount(), 2);
        for (int i = 0; i < layer->Shapes()->FeatureCount(); ++i)
            EXPECT_FALSE(layer->Shapes()->Value(i, QStringLiteral("Label")).toString().isEmpty());
        // Around the demo's locations, in Colorado and on the east coast.
        EXPECT_TRUE(layer->Extent().intersects(QRectF(-106, 38, 2, 2)));
        EXPECT_TRUE(layer->Extent().intersects(QRectF(-78, 34, 2, 3)));
    }
    QString error;
    const mapkit::MapLayerPtr topo = mapkit::MapLayer::OpenImage(DemoMapPath(QStringLiteral("World Topo.bmp")), error);
    ASSERT_TRUE(topo) << error.toStdString();
    EXPECT_EQ(topo->Extent(), QRectF(-180, -90, 360, 180));
    EXPECT_NE(topo->Image().pixel(10, 10), topo->Image().pixel(160, 110));   // sea in the north-west, land in America
}

TEST(DemoMap, EachPointAndCircleHasItsFeature)
{
    SqliteReader demo(testsupport::BinaryDir().toStdString() + "/data/KAVLO.demo.mdb");
    // Points in "Demo Sites", circles in "Demo Areas" (the names make-demo writes into the rows).
    const std::vector<Row> rows = demo.Rows(
        "select LocationID, case LocationType when 'C' then 'Demo Sites' else 'Demo Areas' end, LocationType, "
        "Latitude, Longitude from Location where LocationType In ('C', 'R') And Latitude Is Not Null");
    ASSERT_GE(rows.size(), 5u);
    std::map<QString, QSet<QString>> owned;
    for (const Row& r : rows) {
        const QString id = QString::fromStdString(*r[0]), layerName = QString::fromStdString(*r[1]);
        SCOPED_TRACE(id.toStdString());
        owned[layerName].insert(id);
        QString error;
        const mapkit::MapLayerPtr layer = mapkit::MapLayer::OpenShapes(DemoMapPath(layerName + ".shp"), error);
        ASSERT_TRUE(layer) << error.toStdString();
        int found = -1;
        for (int i = 0; i < layer->Shapes()->FeatureCount(); ++i)
            if (layer->Shapes()->Value(i, QStringLiteral("LocationID")).toString().trimmed() == id) {
                EXPECT_EQ(found, -1) << "one feature a location";
                found = i;
            }
        ASSERT_GE(found, 0);
        const mapkit::GeometryPtr g = layer->Shapes()->FeatureAt(found).geometry;
        const QPointF centre = g->BoundingBox().center();
        EXPECT_NEAR(centre.y(), std::stod(*r[3]), 1e-6);
        EXPECT_NEAR(centre.x(), std::stod(*r[4]), 1e-6);
        if (*r[2] == "C") {
            EXPECT_EQ(g->Type(), mapkit::atPoint);
        } else {
            EXPECT_EQ(*r[2], "R");
            EXPECT_EQ(g->Type(), mapkit::atPolygon);
            EXPECT_EQ(g->PointCount(), 101);
        }
    }
    for (const auto& [layerName, ids] : owned) {
        QString error;
        const mapkit::MapLayerPtr layer = mapkit::MapLayer::OpenShapes(DemoMapPath(layerName + ".shp"), error);
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->Shapes()->FeatureCount(), ids.size()) << "no orphan in " << layerName.toStdString();
    }
}

}  // namespace
}  // namespace datatest
