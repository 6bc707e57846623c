// The records behind the map window's "Selected records" grid: filled from a hit table with the
// list view's columns and the records' classification, a certification once per picked
// location, a row's key made by the dictionary, and the full records of chosen rows.
#include "MapFixture.h"

#include "map/MapGeoSelect.h"
#include "map/MapSelectedRecords.h"
#include "shared/modAdoUtilities.h"

namespace {

namespace sr = MapSelectedRecords;
namespace gs = MapGeoSelect;

}  // namespace

class SelectedRecords : public MapTest
{
protected:
    void Hits(const QList<gs::Hit>& hits)
    {
        gs::MakeHitTable(data, "TmpMapSetup", true);
        gs::AppendHits(data, "TmpMapSetup", hits);
    }
    // The values of one column of the grid's rows, in their order.
    QStringList Column(const sr::Grid& grid, const QString& key)
    {
        QStringList values;
        if (!grid.rows)
            return values;
        for (grid.rows->MoveFirst(); !grid.rows->IsEOF(); grid.rows->MoveNext())
            values << NzStr(grid.rows->Fields(key).Value());
        return values;
    }
    const sr::Column* Find(const sr::Grid& grid, const QString& key)
    {
        for (const sr::Column& c : grid.columns)
            if (c.key == key)
                return &c;
        return nullptr;
    }
    sr::Grid grid;
    QString message;
};

TEST_F(SelectedRecords, LocationsListedWithTheirClassificationAndTypeTexts)
{
    PutDemoLocationsOnLayers();
    // Eagle Ridge holds the one classified location field (level 2).
    data->Execute("delete from Field_Supp where TableName = 'Location'");
    data->Execute("insert into Field_Supp (TableName, FieldName, SqlKey, LogicalRecordSqlKey, Class) "
                  "values ('Location', 'City', 'LocationID = 2', 'LocationID = 2', 2)");
    // A row naming another layer than the location's is no hit.
    Hits({{"Demo Sites", 1}, {"Demo Sites", 2}, {"Demo Areas", 4}, {"Demo Areas", 2}});
    ASSERT_TRUE(sr::FillSelectedRecordsGridFromTempTable(*dd, data, "Location", "TmpMapSetup", 0, grid, message))
        << message.toStdString();
    EXPECT_EQ(Column(grid, "LocationID"), (QStringList{"2", "1", "4"}));   // by State/Country and City
    EXPECT_EQ(Column(grid, "Class"), (QStringList{"2", "0", "0"}));
    EXPECT_EQ(Column(grid, "LayerName"), (QStringList{"Demo Sites", "Demo Sites", "Demo Areas"}));
    ASSERT_TRUE(Find(grid, "LocationType"));
    EXPECT_TRUE(Find(grid, "LocationType")->comboList.contains("#R;Center Point and Radius"));
    EXPECT_TRUE(Find(grid, "LocationID")->hidden);
    EXPECT_TRUE(Find(grid, "TableName")->hidden);
    EXPECT_EQ(Find(grid, "City")->header, "City/Area");
    EXPECT_EQ(Find(grid, "LayerName")->header, "Map Layer");
    EXPECT_TRUE(Find(grid, "Timestamp")->dates);
    EXPECT_FALSE(grid.chooseSingle);

    // The key of a row comes from the row's values, by the dictionary.
    EXPECT_EQ(sr::GridRowSqlKey(*dd, "Location", grid.rows, 2), "LocationID = 1");
    EXPECT_EQ(sr::GridRowSqlKey(*dd, "Location", grid.rows, 9), "");

    // The full records of chosen rows, in the order chosen, updatable on request; the key table
    // goes with the call.
    RecordsetPtr records = sr::SelectedLogicalRecords(*dd, data, "Location", grid.rows, {3, 1}, true);
    ASSERT_EQ(records->RecordCount(), 2);
    QStringList cities;
    for (; !records->IsEOF(); records->MoveNext())
        cities << NzStr(records->Fields("City").Value());
    cities.sort();
    EXPECT_EQ(cities, (QStringList{"Eagle Ridge", "Front Range corridor"}));
    records->MoveFirst();
    records->Fields("CoordinationID").SetValue(Variant(QStringLiteral("Changed")));
    records->Update();
    EXPECT_EQ(Stored("select count(*) from Location where CoordinationID = 'Changed'"), "1");
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("Tmp_Query", data));
}

TEST_F(SelectedRecords, OneRecordIsChosenAtOnceOutsideTheQuerySelection)
{
    PutDemoLocationsOnLayers();
    Hits({{"Demo Sites", 3}});
    ASSERT_TRUE(sr::FillSelectedRecordsGridFromTempTable(*dd, data, "Location", "TmpMapSetup", 2, grid, message));
    EXPECT_TRUE(grid.chooseSingle);
    ASSERT_TRUE(sr::FillSelectedRecordsGridFromTempTable(*dd, data, "Location", "TmpMapSetup", 1, grid, message));
    EXPECT_FALSE(grid.chooseSingle);
    // An empty table: no rows and no message; no table: the user is told to tick a layer.
    Hits({});
    ASSERT_TRUE(sr::FillSelectedRecordsGridFromTempTable(*dd, data, "Location", "TmpMapSetup", 0, grid, message));
    EXPECT_FALSE(grid.rows);
    EXPECT_TRUE(message.isEmpty());
    gs::DropHitTable(data, "TmpMapSetup");
    bool missing = false;
    EXPECT_FALSE(sr::FillSelectedRecordsGridFromTempTable(*dd, data, "Location", "TmpMapSetup", 0, grid, message,
                                                          &missing));
    EXPECT_TRUE(missing);
    EXPECT_EQ(message, "Be sure at least one layer is checked in the 'Select' column!");
}

TEST_F(SelectedRecords, ACertificationIsListedOncePerPickedLocation)
{
    PutDemoLocationsOnLayers();
    // The certification whose station stands at Fort Carver; give one of its stages that place too.
    const QString cert = Stored("select s.CertificationID from Stations s inner join StationLocation sl on "
                                "s.StationID = sl.StationID where sl.LocationID = 1");
    ASSERT_NE(cert, "<none>");
    const QString stage = Stored("select CertificationStageID from CertificationStage where CertificationID = " + cert);
    if (stage != "<none>" && Stored("select count(*) from StageLocation where CertificationStageID = " + stage +
                                    " and LocationID = 1") == "0")
        data->Execute("insert into StageLocation (CertificationStageID, LocationID) values (" + stage + ", 1)");
    Hits({{"Demo Sites", 1}});
    ASSERT_TRUE(sr::FillSelectedRecordsGridFromTempTable(*dd, data, "Certification", "TmpMapSetup", 0, grid, message))
        << message.toStdString();
    QStringList certs = Column(grid, "CertificationID");
    EXPECT_EQ(certs.count(cert), 1) << certs.join(',').toStdString();
    EXPECT_EQ(Column(grid, "City").value(certs.indexOf(cert)), "Fort Carver");
    // The certification's own columns keep their headers: its list view has no field classes.
    EXPECT_FALSE(Find(grid, "Class"));
    EXPECT_EQ(Find(grid, "Agency")->header, "Agency");
    EXPECT_EQ(Find(grid, "StateCountry")->header, "StateCountry");
    EXPECT_EQ(sr::GridRowSqlKey(*dd, "Certification", grid.rows, certs.indexOf(cert) + 1), "CertificationID = " + cert);
}
