// What the map window's OK does: the checks before anything is stored, and the store of an
// edited location (rights first, one transaction, the broadcast after the commit).
#include "MapFixture.h"

#include "dictionary/DictionarySeams.h"
#include "map/MapLocationStore.h"
#include "shared/DialogService.h"

namespace {

namespace ls = MapLocationStore;

// Records each broadcast with whether a transaction was still open.
struct Broadcasts : ActionBroadcaster {
    // Has to be set before the first Broadcast, which reads its transaction level without a null
    // check; SetUp does that.
    ConnectionPtr connection;
    // One entry per broadcast, in order, as "action|info1|info2". A broadcast sent while a
    // transaction is open gets a fourth part, so a comparison with the plain three-part text also
    // proves that it came after the commit.
    QStringList sent;
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        sent << action + "|" + info1 + "|" + info2 + (connection->TransactionLevel() ? "|in transaction" : "");
    }
};

// Longitude comes first, then latitude: -76.3 is west, 36.9 is north.
const QString kHarbor = "<gml:Point><gml:coordinates>-76.3,36.9</gml:coordinates></gml:Point>";

}  // namespace

class LocationStore : public MapTest
{
protected:
    // The recorder and the store context share one connection, so the transaction level the
    // recorder reads is that of the store's own connection. The context keeps the address of
    // broadcasts, which lives as long as the fixture.
    void SetUp() override
    {
        MapTest::SetUp();
        broadcasts.connection = data;
        context = {dd.get(), data, &rights, &broadcasts};
    }
    Broadcasts broadcasts;
    ls::StoreContext context;
};

TEST_F(LocationStore, OkChecksTheGeometryAndLayerBeforeAnything)
{
    // Four points, yet none of them non-zero: a plain count of points would let this ring pass.
    auto polygonOnZero = Gml("<gml:LinearRing><gml:coordinates>0,0 0,0 0,0 0,0</gml:coordinates></gml:LinearRing>");
    auto point = PointAt(-105, 39);
    auto empty = std::make_shared<clsLocationGeometry>();
    struct Case {
        const char* what;
        int mode;
        LocationGeometryPtr geometry;
        QString layer;
        int answer;   // to a question, 0 when none is asked
        bool goesOn;
        const char* said;
    };
    // The mode decides which checks apply: the same zero polygon is refused in ModeEdit and goes
    // through in ModePick. A missing layer stops a point, while an empty geometry leads to a
    // question whose answer decides.
    const Case cases[] = {
        {"a polygon without three non-zero points", ls::ModeEdit, polygonOnZero, "Areas", 0, false,
         "ERROR: You need to have at least 3 non zero Lat and Long points for a Polygon."},
        {"no layer for a geometry", ls::ModeCreate, point, "", 0, false, "You must select a layer for the location."},
        {"no geometry, stored anyway", ls::ModeCreate, empty, "", vbYes, true, "WARNING: You have not specified"},
        {"no geometry, not stored", ls::ModeEdit, empty, "Sites", vbNo, false, "WARNING: You have not specified"},
        {"a point with a layer", ls::ModeEdit, point, "Sites", 0, true, ""},
        {"picking does not look at the geometry", ls::ModePick, polygonOnZero, "", 0, true, ""},
        {"a query area of too many points", ls::ModeQuery, Gml(QStringLiteral("<gml:LineString><gml:coordinates>") +
                                                                 QString("1,1 ").repeated(3000).trimmed() +
                                                                 "</gml:coordinates></gml:LineString>"),
         "", 0, false, "This geometry of 3000 points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An answer is prepared just for the rows that ask, so none is left over for a later row.
        if (c.answer)
            dialogs.Answer(c.answer);
        EXPECT_EQ(ls::CheckOk(c.mode, *c.geometry, c.layer), c.goesOn);
        const QStringList said = TakeMessages();
        // The empty text needs its own branch, because startsWith is true of an empty prefix
        // whatever was said.
        if (*c.said) {
            ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
            EXPECT_TRUE(said[0].startsWith(QLatin1String(c.said))) << said[0].toStdString();
        } else {
            EXPECT_TRUE(said.isEmpty());
        }
    }
    // Picking needs a picked location.
    EXPECT_FALSE(ls::CheckPicked(ls::ModePickOnly, ""));
    EXPECT_EQ(TakeMessages(),
              QStringList{"No location selected.  Click on a location in the Locations grid or click Cancel."});
    EXPECT_TRUE(ls::CheckPicked(ls::ModePick, "LocationID = 1"));
    EXPECT_TRUE(ls::CheckPicked(ls::ModeCreate, ""));
    // An edit asks once whether to store, and not at all when nothing changed.
    dialogs.Answer(vbCancel);
    // Layer and geometry both differ here, so the question comes and takes the cancel. The next
    // call passes equal pairs and returns true unasked, which leaves one message for the two
    // calls.
    EXPECT_FALSE(ls::ConfirmEdit("Areas", "g2", "Sites", "g1"));
    EXPECT_TRUE(ls::ConfirmEdit("Sites", "g1", "Sites", "g1"));
    EXPECT_EQ(TakeMessages().size(), 1);
}

TEST_F(LocationStore, ACertifierPutsALocationWithoutFeatureOnTheMap)
{
    rights.AddAccessRight("Certifier");
    const QString before = Stored("select Timestamp from Location where LocationID = 5");
    // The new layer and geometry come before the old ones; the two empty strings stand for a
    // location that had neither.
    const ls::StoreResult r = ls::StoreEditedLocation(context, "LocationID = 5", "Coast Sites", kHarbor, "", "");
    EXPECT_EQ(r, ls::StoreResult::Stored) << TakeMessages().join('\n').toStdString();
    EXPECT_EQ(Stored("select LayerName from Location where LocationID = 5"), "Coast Sites");
    // The shape is kept as a feature of the layer, under the location's id and name, and the row's
    // Geometry column stays null.
    EXPECT_EQ(Stored("select Geometry from Location where LocationID = 5"), "<null>");
    EXPECT_NE(Stored("select Timestamp from Location where LocationID = 5"), before);
    EXPECT_EQ(Features("Coast Sites"), QStringList{"5:Harbor Point"});
    // Told after the commit, not inside the transaction.
    EXPECT_EQ(broadcasts.sent, QStringList{"BroadcastLogicalRecordRenamed|Location|LocationID = 5"});
    EXPECT_EQ(data->TransactionLevel(), 0);

    // The same OK again stores nothing.
    broadcasts.sent.clear();
    // New and old values are equal. The list was cleared first, so the check that it is empty
    // speaks for this call alone.
    EXPECT_EQ(ls::StoreEditedLocation(context, "LocationID = 5", "Coast Sites", kHarbor, "Coast Sites", kHarbor),
              ls::StoreResult::Unchanged);
    EXPECT_TRUE(broadcasts.sent.isEmpty());

    // A new geometry moves the feature and the row's coordinates along.
    const QString moved = "<gml:Point><gml:coordinates>-76.5,37.25</gml:coordinates></gml:Point>";
    // Just the geometry differs, which is enough to store; the second coordinate, 37.25, becomes
    // the row's Latitude.
    EXPECT_EQ(ls::StoreEditedLocation(context, "LocationID = 5", "Coast Sites", moved, "Coast Sites", kHarbor),
              ls::StoreResult::Stored);
    EXPECT_EQ(Stored("select Latitude from Location where LocationID = 5"), "37.25");
    EXPECT_EQ(broadcasts.sent.size(), 1);
}

TEST_F(LocationStore, WithoutTheRightsNothingIsWritten)
{
    // Gives location 1 a layer and a feature, so there is something on the map that a refused
    // store must leave alone.
    PutDemoLocationsOnLayers();
    // Fort Carver is approved; the user is no certifier.
    const QString before = Stored("select Timestamp from Location where LocationID = 1");
    const QStringList features = Features("Demo Sites");
    // The old geometry differs from the new one, so the call can't end as Unchanged and has to
    // meet the rights check.
    EXPECT_EQ(ls::StoreEditedLocation(context, "LocationID = 1", "Other Sites", kHarbor, "Demo Sites", "<old/>"),
              ls::StoreResult::Refused);
    EXPECT_EQ(TakeMessages(), QStringList{ls::RightsRefusal()});
    EXPECT_EQ(Stored("select Timestamp from Location where LocationID = 1"), before);
    EXPECT_EQ(Stored("select LayerName from Location where LocationID = 1"), "Demo Sites");
    EXPECT_EQ(Features("Demo Sites"), features);
    // Not even the file of the new layer may be created before the refusal.
    EXPECT_FALSE(QFile::exists(MapPath("Other Sites.shp")));
    EXPECT_TRUE(broadcasts.sent.isEmpty());
    // A key that is no key of the table is refused by the dictionary's check, nothing written.
    rights.AddAccessRight("Certifier");
    // With the right now granted, the result is Failed and not Refused, so it is the key that
    // stops the store. As a where clause this text would match every row.
    EXPECT_EQ(ls::StoreEditedLocation(context, "LocationID = 1 or 1 = 1", "Other Sites", kHarbor, "Demo Sites", "<old/>"),
              ls::StoreResult::Failed);
    EXPECT_EQ(Stored("select LayerName from Location where LocationID = 1"), "Demo Sites");
}
