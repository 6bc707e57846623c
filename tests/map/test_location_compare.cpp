// The comparison of two locations reads their map geometries: locations whose rows agree but
// whose outlines differ in one vertex show a "Geometry" row with both geometries as text.
#include "MapFixture.h"
#include "controls/frmUnitsConverter.h"
#include "map/MapGeometryLink.h"
#include "records/RecordCompare.h"
#include "shell/DictionaryUnitsLink.h"

namespace {

class LocationCompareTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        dd->SetMapGeometryStore(&layers);
        DictionaryUnitsLink::SetGeometryReader(&MapGeometryLink::GeometryInfo);
        units = std::make_unique<DictionaryUnitsLink>(*dd, converter);
    }
    void TearDown() override
    {
        units.reset();
        DictionaryUnitsLink::SetGeometryReader({});
        dd->SetMapGeometryStore(nullptr);
        MapTest::TearDown();
    }
    QString SqlIdOf(const QString& city) { return dd->MakeLogicalRecordSqlId("Location", LocationRow(city)); }
    void Outline(const QString& city, const QString& coordinates)
    {
        ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb(
            "Areas", LocationRow(city)->Fields("LocationID").Value().toInt(),
            *Gml("<gml:LinearRing><gml:coordinates>" + coordinates + "</gml:coordinates></gml:LinearRing>"), city));
    }
    // "label=source|target" of each line of the comparison of the two locations.
    QStringList Compared()
    {
        RecordCompare compare(*dd, data, data);
        EXPECT_TRUE(compare.Compare("Location", SqlIdOf("Eagle Ridge"), SqlIdOf("Bald Mountain"), nullptr));
        QStringList lines;
        for (const RecordCompare::Line& line : compare.Lines())
            lines << line.label + "=" + line.source + "|" + line.target;
        return lines;
    }

    MapGeometryLink layers;
    frmUnitsConverter converter;
    std::unique_ptr<DictionaryUnitsLink> units;
};

TEST_F(LocationCompareTest, OutlinesDifferingInOneVertexShowAGeometryRow)
{
    // The two rows agree in everything the comparison reads but their names.
    data->Execute("update Location set LocationType = 'P', LayerName = 'Areas', Latitude = 39, Longitude = -105, "
                  "Approved = 'Approved', Timestamp = '2025-03-11 14:30:00' where City in ('Eagle Ridge', 'Bald Mountain')");
    Outline("Eagle Ridge", "0,0 0,1 1,1 1,0 0,0");
    Outline("Bald Mountain", "0,0 0,1 1,1 1,0 0,0");
    const QStringList same = Compared();
    EXPECT_FALSE(same.join("\n").contains("Geometry=")) << same.join("\n").toStdString();

    Outline("Bald Mountain", "0,0 0,1 1,2 1,0 0,0");
    const QStringList moved = Compared();
    EXPECT_TRUE(moved.contains("Geometry=Polygon of 5 points|Polygon of 5 points")) << moved.join("\n").toStdString();

    // A location without a feature shows its side as empty.
    ASSERT_TRUE(modRuroDozUtilities::DeleteGeometryFromMapDb("Areas", LocationRow("Bald Mountain")->Fields("LocationID").Value().toInt()));
    const QStringList gone = Compared();
    EXPECT_TRUE(gone.contains("Geometry=Polygon of 5 points|Empty")) << gone.join("\n").toStdString();
}

// An export looks its locations up in one batch: the same GML as one lookup alone, none for a
// location without a feature or whose layer has no file, and the layers free again after it.
TEST_F(LocationCompareTest, ABatchOfLookupsReadsWhatSingleLookupsReadAndFreesTheLayersAfter)
{
    data->Execute("update Location set LayerName = 'Areas' where City in ('Eagle Ridge', 'Bald Mountain')");
    data->Execute("update Location set LayerName = 'NoSuchLayer' where City = 'Fort Carver'");
    Outline("Eagle Ridge", "0,0 0,1 1,1 1,0 0,0");
    QString alone;
    ASSERT_TRUE(layers.LocationGml(LocationRow("Eagle Ridge"), "", "  ", "\n", alone));
    {
        const LocationGeometryBatch batch(&layers);
        for (int pass = 0; pass < 2; ++pass) {
            QString gml;
            EXPECT_TRUE(layers.LocationGml(LocationRow("Eagle Ridge"), "", "  ", "\n", gml));
            EXPECT_EQ(gml, alone);
            EXPECT_FALSE(layers.LocationGml(LocationRow("Bald Mountain"), "", "  ", "\n", gml));
            EXPECT_FALSE(layers.LocationGml(LocationRow("Fort Carver"), "", "  ", "\n", gml));
        }
    }
    Outline("Bald Mountain", "0,0 0,2 2,2 2,0 0,0");
    QString after;
    EXPECT_TRUE(layers.LocationGml(LocationRow("Bald Mountain"), "", "  ", "\n", after));
    EXPECT_NE(after, alone);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

}  // namespace
