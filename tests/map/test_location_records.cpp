/*
 * Checks that a location row and its feature in a map layer stay in step. The tests load a row,
 * change its columns or hand it a geometry, call the map code, then read back both the row and the
 * layer, since either could be right while the other is stale. Layers build up within a test, so
 * later steps rely on the features and layer types that earlier ones left behind.
 */
#include <cmath>

#include "MapFixture.h"
#include "platform/db/Field.h"

using modRuroDozUtilities::AddGeometryToMapDb;
using modRuroDozUtilities::AddLocationRecord;
using modRuroDozUtilities::CreateLocationRecordFromGeometry;
using modRuroDozUtilities::GenerateGeometryFromLocationRecord;
using modRuroDozUtilities::GetGeometryInMapDb;
using modRuroDozUtilities::GetLocationRecordGeometry;
using modRuroDozUtilities::UpdateLocationRecord;

namespace {
void Set(const RecordsetPtr& row, const char* field, const QVariant& value)
{
    row->Fields(QString::fromLatin1(field)).SetValue(value);
}
// Shows null as "<null>", so that a comparison can tell an unset column from an empty string.
QString Text(const RecordsetPtr& row, const char* field)
{
    const QVariant v = row->Fields(QString::fromLatin1(field)).Value();
    return IsNull(v) ? QStringLiteral("<null>") : CStr(v);
}
}  // namespace

TEST_F(MapTest, ChangedColumnsBringTheFeatureAlong)
{
    RecordsetPtr row = LocationRow("Fort Carver");
    const qint32 id = CLng(row->Fields("LocationID").Value());
    Set(row, "LayerName", "Sites");
    bool quiet = false;
    // Setting LayerName makes no feature, so one is added here for the updates below to act on.
    ASSERT_TRUE(AddGeometryToMapDb("Sites", id, *GenerateGeometryFromLocationRecord(row, quiet), "Fort Carver"));

    Set(row, "City", "");
    EXPECT_TRUE(UpdateLocationRecord(row, "City", "", ""));
    EXPECT_EQ(Features("Sites"), QStringList({QString::number(id) + ":CO"}));   // relabelled with the state

    Set(row, "Latitude", 40.5);
    EXPECT_TRUE(UpdateLocationRecord(row, "Latitude", 40.5, ""));
    QString label;
    EXPECT_DOUBLE_EQ(GetLocationRecordGeometry(row, label)->AltaGeometry()->y(), 40.5);
    EXPECT_EQ(label, "CO");

    // A rectangle's GML makes a polygon location without a centre, in the layer it is given.
    const QString box = "<gml:Box><gml:coordinates>1,2 3,4</gml:coordinates></gml:Box>";
    // Unlike the calls above, the new value is not set on the row first: the call itself must fill
    // in the columns.
    EXPECT_TRUE(UpdateLocationRecord(row, "Geometry", box, "Areas"));
    EXPECT_EQ(Text(row, "LocationType"), "P");
    EXPECT_EQ(Text(row, "Latitude"), "<null>");
    EXPECT_EQ(Text(row, "Radius"), "<null>");
    EXPECT_EQ(Text(row, "LayerName"), "Areas");
    // The feature has moved, not been copied. The emptied Sites remains a point layer, which is
    // why the same box is refused there next.
    EXPECT_TRUE(Features("Sites").isEmpty());

    // Into a layer that cannot take it: the real result; the row and the feature stay as they were.
    EXPECT_FALSE(UpdateLocationRecord(row, "Geometry", box, "Sites"));
    EXPECT_EQ(Text(row, "LayerName"), "Areas");
    EXPECT_EQ(Features("Areas"), QStringList({QString::number(id) + ":CO"}));
    EXPECT_EQ(TakeMessages().size(), 1);

    // Latitude and Radius are null since the box was stored, so a circle row has nothing to draw
    // and leaves its layer.
    EXPECT_TRUE(UpdateLocationRecord(row, "LocationType", "R", ""));
    EXPECT_EQ(Text(row, "LayerName"), "<null>");
    EXPECT_TRUE(Features("Areas").isEmpty());
    // False without a message means nothing was done; the refused box above gave false with one.
    EXPECT_FALSE(UpdateLocationRecord(row, "City", "x", ""));   // off the map: nothing to do
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(MapTest, ClearedCoordinatesAndSatellitesTakeTheRowOffTheMap)
{
    struct Case {
        const char* city;
        const char* field;
    } cases[] = {{"Fort Carver", "Latitude"}, {"Front Range corridor", "Radius"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        RecordsetPtr row = LocationRow(c.city);
        const qint32 id = CLng(row->Fields("LocationID").Value());
        bool quiet = true;
        // The column name doubles as the layer name, giving each case a layer of its own.
        const QString layer = QString::fromLatin1(c.field);
        ASSERT_TRUE(AddGeometryToMapDb(layer, id, *GenerateGeometryFromLocationRecord(row, quiet), "x"));
        Set(row, "LayerName", layer);
        Set(row, c.field, Null());
        EXPECT_TRUE(UpdateLocationRecord(row, c.field, Null(), ""));
        EXPECT_EQ(Text(row, "LayerName"), "<null>");
        QString label;
        // A missing feature comes back as a geometry of type 0, not as a null pointer.
        EXPECT_EQ(GetGeometryInMapDb(layer, id, label, 0)->GeometryType(), 0);
    }
    RecordsetPtr satellite = Rows("select * from Location where LocationType = 'G'");
    ASSERT_FALSE(satellite->IsEOF());
    bool quiet = false;
    EXPECT_EQ(GenerateGeometryFromLocationRecord(satellite, quiet)->GeometryType(), 0);
}

TEST_F(MapTest, CirclesFromColumnsAndWaitingGml)
{
    RecordsetPtr row = LocationRow("Front Range corridor");
    Set(row, "Latitude", 0.0);
    Set(row, "Radius", 1000.0);
    bool quiet = false;
    LocationGeometryPtr circle = GenerateGeometryFromLocationRecord(row, quiet);
    ASSERT_EQ(circle->GeometryType(), clsLocationGeometry::Circle);
    EXPECT_EQ(circle->AltaGeometry()->PointCount(), 101);   // n = 25 without a stored outline
    const QRectF box = circle->AltaGeometry()->BoundingBox();
    // The half height is an angle: 1000 / 6356752 is about 0.00015731 radians, or 0.0090134
    // degrees. The next line pins that figure without the formula.
    EXPECT_NEAR(box.height() / 2, 1000 / 6356752.0 * 180 / M_PI, 1e-9);
    EXPECT_NEAR(box.height() / 2, 0.0090134, 1e-7);

    // A stored outline keeps its density: a quarter of its points for each quarter circle.
    const qint32 id = CLng(row->Fields("LocationID").Value());
    Set(row, "LayerName", "Areas");
    for (const int quarter : {2, 25, 40}) {
        SCOPED_TRACE(quarter);
        auto stored = std::make_shared<clsLocationGeometry>();
        stored->GeometryType(clsLocationGeometry::Circle);
        stored->AltaGeometry()->MakeEllipse(0, 0, 1, 1, 360, quarter);
        // Adding under the same id replaces the outline, so each pass sees only its own density:
        // quarters of 2, 25 and 40 give 9, 101 and 161 points, the last one closing the ring.
        ASSERT_TRUE(AddGeometryToMapDb("Areas", id, *stored, "x"));
        EXPECT_EQ(GenerateGeometryFromLocationRecord(row, quiet)->AltaGeometry()->PointCount(), 4 * quarter + 1);
    }

    // A waiting circle under the single-point letter becomes a circle row with centre and radius.
    RecordsetPtr waiting = LocationRow("Eagle Ridge");
    Set(waiting, "LayerName", "Areas");
    Set(waiting, "LocationType", "C");
    Set(waiting, "Geometry", circle->Gml());
    const qint32 waitingId = CLng(waiting->Fields("LocationID").Value());
    ASSERT_TRUE(AddLocationRecord(waiting, waitingId));
    EXPECT_EQ(Text(waiting, "LocationType"), "R");
    EXPECT_EQ(Text(waiting, "Geometry"), "<null>");
    EXPECT_NEAR(waiting->Fields("Radius").Value().toDouble(), 1000, 1e-6);
    EXPECT_NEAR(waiting->Fields("Latitude").Value().toDouble(), 0, 1e-9);
    // Areas still holds the other row's outline from the loop, hence contains and not equality.
    EXPECT_TRUE(Features("Areas").contains(QString::number(waitingId) + ":Eagle Ridge"));
}

TEST_F(MapTest, ALocationIsCreatedFromADrawnGeometry)
{
    EXPECT_EQ(CreateLocationRecordFromGeometry("", PointAt(1, 2), data, *dd), "");
    // Counted after the refused blank layer name, so the final check covers just the call that
    // succeeds.
    const QString before = Stored("select count(*) from Location");
    const QString key = CreateLocationRecordFromGeometry("Drawn", PointAt(-104.5, 38.75), data, *dd);
    ASSERT_TRUE(key.startsWith("LocationID = "));
    RecordsetPtr row = Rows("select * from Location where " + key);
    ASSERT_FALSE(row->IsEOF());
    EXPECT_EQ(Text(row, "LocationType"), "C");
    EXPECT_EQ(Text(row, "Latitude"), "38.75");
    EXPECT_EQ(Text(row, "Approved"), "Unapproved");
    EXPECT_EQ(Text(row, "LayerName"), "Drawn");
    // The key serves as a where clause; its prefix "LocationID = " is 13 characters, so
    // "LocationID = 57" would leave "57" and the feature "57:", with an empty label.
    EXPECT_EQ(Features("Drawn"), QStringList({key.mid(13) + ":"}));
    EXPECT_EQ(Stored("select count(*) from Location").toInt(), before.toInt() + 1);
}
