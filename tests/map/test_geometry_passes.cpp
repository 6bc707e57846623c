#include <QFile>
#include <QTextStream>

#include "MapFixture.h"
#include "map/GeometryRepair.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "platform/db/Field.h"

using modRuroDozUtilities::AddGeometryToMapDb;
using modRuroDozUtilities::CheckMapDatabase;
using modRuroDozUtilities::DeleteGeometriesListedInTempTable;
using modRuroDozUtilities::DeleteGeometriesNotListedInTempTable;
using modRuroDozUtilities::GenerateAllGeometriesFromLocationRecords;
using modRuroDozUtilities::MoveAllLocationGmlToMapDb;
using modRuroDozUtilities::RepairCorruptGeometryLocations;

namespace {
const QString kInclude = QStringLiteral("<xi:include href=\"Gone.xml\" parse=\"text\"/>");
}

class MapPassesTest : public MapTest
{
protected:
    void Execute(const QString& sql) { data->Execute(sql); }
    QString Id(const QString& city) { return Stored("select LocationID from Location where City = '" + city + "'"); }
    void WriteSettings(const QString& text)
    {
        QFile ini(IniFile().FileName());
        ASSERT_TRUE(ini.open(QIODevice::Append | QIODevice::Text));
        QTextStream(&ini) << text;
    }
};

TEST_F(MapPassesTest, WaitingGmlMovesIntoTheLayersAndGeneratedPointsAndCirclesWait)
{
    EXPECT_TRUE(MoveAllLocationGmlToMapDb(data));   // nothing waits
    // Points and circles that arrive without GML get it; a polygon and a row without names do not.
    Execute("update Location set LayerName = 'Sites' where City in ('Fort Carver', 'Front Range corridor', 'Eagle Ridge')");
    Execute("update Location set City = Null, StateCountry = Null where City = 'Eagle Ridge'");
    ASSERT_TRUE(GenerateAllGeometriesFromLocationRecords(data));
    EXPECT_TRUE(Stored("select Geometry from Location where City = 'Fort Carver'").startsWith("<gml:Point"));
    EXPECT_TRUE(Stored("select Geometry from Location where City = 'Front Range corridor'").startsWith("<Circle>"));
    EXPECT_EQ(Stored("select Geometry from Location where LocationID = 2"), "<null>");

    // A circle does not go into the point layer the first row made: the pass stops there, and the
    // rows after keep their GML.
    Execute("update Location set LayerName = 'Areas' where City = 'Front Range corridor'");
    ASSERT_TRUE(MoveAllLocationGmlToMapDb(data));
    EXPECT_EQ(Features("Sites"), QStringList({Id("Fort Carver") + ":Fort Carver"}));
    EXPECT_EQ(Features("Areas"), QStringList({Id("Front Range corridor") + ":Front Range corridor"}));
    EXPECT_EQ(Stored("select count(*) from Location where Geometry Is Not Null"), "0");
    EXPECT_EQ(Stored("select LocationType from Location where City = 'Front Range corridor'"), "R");
    EXPECT_TRUE(TakeMessages().isEmpty());

    Execute("update Location set Geometry = '" + PointAt(1, 1)->Gml() + "', LayerName = 'Areas', LocationType = 'C' where City = 'Bald Mountain'");
    EXPECT_FALSE(MoveAllLocationGmlToMapDb(data));
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_NE(Stored("select Geometry from Location where City = 'Bald Mountain'"), "<null>");
}

TEST_F(MapPassesTest, ARowThatCannotMoveStaysWhereTheMapCheckListsItAndTheOthersMove)
{
    // Fort Carver first, with a coordinate that is no number; two good points after it, and a row
    // without a Location Type.
    Execute("update Location set LayerName = 'Sites', LocationType = 'C', Geometry = "
            "'<gml:Point><gml:coordinates>x,1</gml:coordinates></gml:Point>' where City = 'Fort Carver'");
    Execute("update Location set LayerName = 'Sites', LocationType = 'C', Geometry = '" + PointAt(2, 2)->Gml() +
            "' where City in ('Eagle Ridge', 'Bald Mountain')");
    Execute("update Location set LayerName = 'Sites', LocationType = Null, Geometry = '" + PointAt(3, 3)->Gml() +
            "' where City = 'Harbor Point'");
    QList<modRuroDozUtilities::LocationMoveFailure> failed;
    EXPECT_FALSE(MoveAllLocationGmlToMapDb(data, &failed));
    EXPECT_TRUE(TakeMessages().isEmpty());   // the caller reports them
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed[0].name, "Location CO, Fort Carver");
    EXPECT_TRUE(failed[0].reason.contains("Type mismatch")) << failed[0].reason.toStdString();
    EXPECT_EQ(failed[1].name, "Location VA, Harbor Point");
    EXPECT_EQ(failed[1].reason, "It has no Location Type.");
    EXPECT_EQ(Features("Sites"), QStringList({Id("Eagle Ridge") + ":Eagle Ridge", Id("Bald Mountain") + ":Bald Mountain"}));
    EXPECT_EQ(Stored("select count(*) from Location where Geometry Is Not Null and LayerName = 'Sites'"), "2");

    // Without a list the pass names them in one message; the map check lists both.
    EXPECT_FALSE(MoveAllLocationGmlToMapDb(data));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Location CO, Fort Carver: ") && shown[0].contains("Location VA, Harbor Point: "));
    WriteSettings("\n[Map]\nLayerCount=1\n[MapLayers]\nLayer1=Sites\n[MapLayer_Sites]\nSelectableEnabled=True\n");
    CheckMapDatabase(data);
    EXPECT_EQ(TakeMessages(),
              QStringList({"Location CO, Fort Carver has an empty, missing, or incorrect geometry in map layer Sites",
                           "Location VA, Harbor Point has an empty, missing, or incorrect geometry in map layer Sites"}));
}

TEST_F(MapPassesTest, PurgesDeleteListedOrUnlistedFeaturesButNeverBaseLayers)
{
    ASSERT_TRUE(AddGeometryToMapDb("Sites", 1, *PointAt(1, 1), "a"));
    ASSERT_TRUE(AddGeometryToMapDb("Sites", 2, *PointAt(2, 2), "b"));
    ASSERT_TRUE(AddGeometryToMapDb("More", 3, *PointAt(3, 3), "c"));
    QString error;
    ASSERT_TRUE(mapkit::ShapeLayer::Create(MapPath("Roads.shp"), mapkit::atPoint, {{"Label", mapkit::atChar, 20}}, error));
    mapkit::ShapeLayer roads = Layer("Roads");
    auto p = mapkit::Geometry::New(mapkit::atPoint);
    p->AddPoint(0, 0);
    roads.Append({p, {QString("Main")}});
    ASSERT_TRUE(roads.Save(error));

    Execute("create table Tmp_Keep (LocationID LONG)");
    DeleteGeometriesListedInTempTable(data, "Tmp_Keep");   // empty: nothing
    EXPECT_EQ(Features("Sites").size(), 2);
    Execute("insert into Tmp_Keep (LocationID) values (2)");
    DeleteGeometriesListedInTempTable(data, "Tmp_Keep");
    EXPECT_EQ(Features("Sites"), QStringList({"1:a"}));
    DeleteGeometriesNotListedInTempTable(data, "Tmp_Keep");
    EXPECT_TRUE(Features("Sites").isEmpty());
    EXPECT_TRUE(Features("More").isEmpty());
    EXPECT_EQ(Layer("Roads").FeatureCount(), 1);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(MapPassesTest, StartUpRepairListsBrokenIncludesAndClearsThemOnContinue)
{
    Execute("update Location set Geometry = '" + kInclude + "' where City = 'Fort Carver'");
    Execute("update Location set Geometry = '" + kInclude + "', LayerName = 'Sites' where City in ('Eagle Ridge', 'Bald Mountain')");
    Execute("update Location set City = Null where City = 'Bald Mountain'");
    QList<MissingGeometryRow> shown;
    bool cancel = true;
    auto ask = [&](const QList<MissingGeometryRow>& rows, bool isImport) {
        EXPECT_FALSE(isImport);
        shown = rows;
        return cancel;
    };
    EXPECT_FALSE(RepairCorruptGeometryLocations(*dd, data, ask));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].city, "Eagle Ridge");
    EXPECT_EQ(shown[1].city, "");   // a Null city is empty, not the row before's
    EXPECT_EQ(shown[1].layerName, "Sites");
    EXPECT_EQ(shown[1].geometry, kInclude);
    // Cancel changes nothing at all.
    EXPECT_EQ(Stored("select count(*) from Location where Geometry Like '<xi:include%'"), "3");

    cancel = false;
    EXPECT_TRUE(RepairCorruptGeometryLocations(*dd, data, ask));
    EXPECT_EQ(Stored("select count(*) from Location where Geometry Is Not Null"), "0");
    EXPECT_EQ(Stored("select count(*) from Location where LayerName Is Not Null"), "0");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Layer names that print alike are written alike, so that the database's own comparisons (which
// location a drawn area selects, whether a layer still has locations) find every location of a
// layer: as the map folder spells the layer, else as the first location does; blank ones go.
TEST_F(MapPassesTest, LayerNamesThatPrintAlikeAreWrittenAlike)
{
    PutDemoLocationsOnLayers();
    const QString sites = Stored("select count(*) from Location where LayerName = 'Demo Sites'");
    QStringList ids;
    // The sites first, then the areas.
    for (RecordsetPtr rows = Rows("select LocationID from Location where LayerName is not null "
                                  "order by LayerName <> 'Demo Sites', LocationID");
         !rows->IsEOF(); rows->MoveNext())
        ids << CStr(rows->Fields("LocationID").Value());
    // Names with characters that print nothing, or of nothing else; then a letter and its accent
    // apart, before and after the same name with them as one, and a name whose layer's only file
    // spells it otherwise.
    const QStringList planted{QStringLiteral("\u200BDemo Sites"), QStringLiteral("Demo\u2060 Sites"),
                              QStringLiteral("Demo Sites\uFE0F"), QStringLiteral("\u180B"), QStringLiteral("zone\u00AD"),
                              QStringLiteral("Re\u0301seau"),      QStringLiteral("R\u00E9seau"),
                              QStringLiteral("\u00C5ngstro\u0308m")};
    ASSERT_GE(ids.size(), planted.size());
    ASSERT_GE(sites.toInt(), 7);
    for (int i = 0; i < planted.size(); ++i)
        Execute("update Location set LayerName = " + modAdoUtilities::SqlLiteral(Variant(planted[i])) +
                " where LocationID = " + ids[i]);
    // Layers whose only files were made under a name with a zero-width space, and with an
    // angstrom sign and an accent apart.
    QString error;
    for (const QString& made : {QStringLiteral("Zone\u200B"), QStringLiteral("\u212Bngstr\u00F6m")})
        ASSERT_TRUE(mapkit::ShapeLayer::Create(MapPath(made + ".shp"), mapkit::atPoint, MapLayerFiles::LocationColumns(), error))
            << error.toStdString();
    modRuroDozUtilities::UnifyLocationLayerNames(data);
    const auto layerOf = [this](const QString& id) {
        return Rows("select LayerName from Location where LocationID = " + id)->Fields("LayerName").Value();
    };
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CStr(layerOf(ids[i])), "Demo Sites");
    }
    EXPECT_TRUE(IsNull(layerOf(ids[3])));
    EXPECT_EQ(CStr(layerOf(ids[4])), "Zone");
    EXPECT_EQ(CStr(layerOf(ids[5])), QStringLiteral("R\u00E9seau"));
    EXPECT_EQ(CStr(layerOf(ids[6])), QStringLiteral("R\u00E9seau"));
    EXPECT_EQ(CStr(layerOf(ids[7])), QStringLiteral("\u00C5ngstr\u00F6m"));
    EXPECT_EQ(Stored("select count(*) from Location where LayerName = 'Demo Sites'"), QString::number(sites.toInt() - 4))
        << "only the sites given no layer, Zone and R\u00E9seau left the layer";
    // A spelling the database already takes as the same name stays as it is.
    Execute("update Location set LayerName = 'demo sites' where LocationID = " + ids[0]);
    modRuroDozUtilities::UnifyLocationLayerNames(data);
    EXPECT_EQ(CStr(layerOf(ids[0])), "demo sites");
}

TEST_F(MapPassesTest, TheMapCheckReportsMissingWrongAndOrphanedFeatures)
{
    CheckMapDatabase(data);   // no layers, no settings
    EXPECT_TRUE(TakeMessages().isEmpty());
    const QString fort = Id("Fort Carver");
    Execute("update Location set LayerName = 'Sites' where City in ('Fort Carver', 'Eagle Ridge')");
    Execute("update Location set LayerName = 'Sites' where LocationType = 'G'");   // expects nothing, finds nothing
    ASSERT_TRUE(AddGeometryToMapDb("Sites", fort.toInt(), *PointAt(1, 1), "Fort Carver"));
    ASSERT_TRUE(AddGeometryToMapDb("Areas", Id("Eagle Ridge").toInt(),
                                   *Gml("<gml:LinearRing><gml:coordinates>0,0 0,1 1,1 0,0</gml:coordinates></gml:LinearRing>"), "x"));
    Execute("update Location set LayerName = 'Areas' where City = 'Eagle Ridge'");
    ASSERT_TRUE(AddGeometryToMapDb("Sites", 99999, *PointAt(2, 2), "Nobody"));
    Execute("update Location set LayerName = 'Sites' where City = 'Bald Mountain'");   // no feature
    WriteSettings("\n[Map]\nLayerCount=2\n[MapLayers]\nLayer1=Sites\nLayer2=Areas\n[MapLayer_Sites]\nSelectableEnabled=True\n");
    CheckMapDatabase(data);
    EXPECT_EQ(TakeMessages(),
              QStringList({"Location CO, Eagle Ridge has an empty, missing, or incorrect geometry in map layer Areas",
                           "Location CO, Bald Mountain has an empty, missing, or incorrect geometry in map layer Sites",
                           "Geometry labeled Nobody in layer Sites is orphaned."}));
}
