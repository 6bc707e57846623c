// The records the map window opens on, as its hit table: a certification's locations once each,
// locations by key or by a query's rows, helper tables gone afterwards.
#include "MapFixture.h"

#include "map/MapSetupRecords.h"
#include "shared/modAdoUtilities.h"

namespace {

namespace msr = MapSetupRecords;

}  // namespace

class SetupRecords : public MapTest
{
protected:
    QStringList Table()
    {
        QStringList rows;
        for (const MapGeoSelect::Hit& h : MapGeoSelect::ReadHits(data, "TmpMapSetup"))
            rows << h.layer + ":" + QString::number(h.locationId);
        rows.sort();
        return rows;
    }
};

TEST_F(SetupRecords, ACertificationShowsEachOfItsLocationsOnce)
{
    PutDemoLocationsOnLayers();
    const QString cert = Stored("select s.CertificationID from Stations s inner join StationLocation sl on "
                                "s.StationID = sl.StationID where sl.LocationID = 1");
    ASSERT_NE(cert, "<none>");
    const QString stage = Stored("select min(CertificationStageID) from CertificationStage where CertificationID = " + cert);
    ASSERT_NE(stage, "<null>");
    data->Execute("insert into StageLocation (CertificationStageID, LocationID) values (" + stage + ", 1)");
    ASSERT_TRUE(msr::MakeSetupHitTable(*dd, data, "Certification", "CertificationID = " + cert, nullptr));
    const QStringList rows = Table();
    EXPECT_EQ(rows.count("Demo Sites:1"), 1) << rows.join(',').toStdString();
    // Every row names a location of the certification that lies on a layer.
    const QString expected = Stored(
        "select count(*) from (select distinct l.LayerName, l.LocationID from Location l where l.LayerName is not null "
        "and l.LocationID in (select sl.LocationID from Stations s inner join StationLocation sl on s.StationID = "
        "sl.StationID where s.CertificationID = " + cert + " union select gl.LocationID from CertificationStage g "
        "inner join StageLocation gl on g.CertificationStageID = gl.CertificationStageID where g.CertificationID = " +
        cert + "))");
    EXPECT_EQ(QString::number(rows.size()), expected);
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("Tmp_Map", data));
}

TEST_F(SetupRecords, LocationsByKeyOrByRowsAlsoWithoutALayer)
{
    PutDemoLocationsOnLayers();
    // Harbor Point and Fairbanks lie on no layer: listed, but not for the highlighting.
    data->Execute("update Location set LayerName = null where LocationID in (5, 9)");
    ASSERT_TRUE(msr::MakeSetupHitTable(*dd, data, "Location", "LocationID = 5", nullptr));
    EXPECT_EQ(Table(), QStringList{":5"});
    EXPECT_TRUE(msr::SetupHits(data).isEmpty());
    // A query window's rows, and the key besides.
    RecordsetPtr picked = Rows("select * from Location where LocationID in (1, 4, 9)");
    ASSERT_TRUE(msr::MakeSetupHitTable(*dd, data, "Location", "LocationID = 6", picked));
    EXPECT_EQ(Table(), (QStringList{":9", "Demo Areas:4", "Demo Sites:1", "Demo Sites:6"}));
    EXPECT_EQ(msr::SetupHits(data).size(), 3);

    // Nothing given: no table; a key text that is no key of the table: refused before any SQL.
    MapGeoSelect::DropHitTable(data, "TmpMapSetup");
    EXPECT_FALSE(msr::MakeSetupHitTable(*dd, data, "Location", "", nullptr));
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpMapSetup", data));
    EXPECT_THROW(msr::MakeSetupHitTable(*dd, data, "Location", "LocationID = 1 or 1 = 1", nullptr), VbError);
    EXPECT_THROW(msr::MakeSetupHitTable(*dd, data, "Transmitter", "TxID = 1", nullptr), VbError);
}
