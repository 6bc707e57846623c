#pragma once
// The map tests: a fresh demo data folder (dictionary object, scripted dialogs) with its map
// folder, and readers of what a layer holds.
#include <QDir>

#include "../editors/EditorFixture.h"
#include "DemoMapLayers.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/mapkit/ShapeLayer.h"

class MapTest : public EditorTest
{
protected:
    QString MapPath(const QString& file) { return QDir(folder.path()).filePath("Map/" + file); }
    // The layer as it lies on disk (not through the map code).
    mapkit::ShapeLayer Layer(const QString& name)
    {
        mapkit::ShapeLayer layer;
        QString error;
        EXPECT_TRUE(layer.Open(MapPath(name + ".shp"), error)) << error.toStdString();
        return layer;
    }
    // "id:label" of each feature in file order.
    QStringList Features(const QString& name)
    {
        QStringList out;
        mapkit::ShapeLayer layer = Layer(name);
        for (int i = 0; i < layer.FeatureCount(); ++i)
            out << layer.Value(i, "LocationID").toString() + ":" + NzStr(layer.Value(i, "Label"));
        return out;
    }
    static std::shared_ptr<clsLocationGeometry> Gml(const QString& text)
    {
        auto g = std::make_shared<clsLocationGeometry>();
        g->Gml(text);
        return g;
    }
    static std::shared_ptr<clsLocationGeometry> PointAt(double x, double y)
    {
        return Gml(QStringLiteral("<gml:Point><gml:coordinates>%1,%2</gml:coordinates></gml:Point>").arg(x).arg(y));
    }
    void PutDemoLocationsOnLayers() { testsupport::PutDemoLocationsOnLayers(data); }
    // A row of the Location table, open for editing.
    RecordsetPtr LocationRow(const QString& city)
    {
        return Rows("select * from Location where City = '" + city + "'");
    }
};
