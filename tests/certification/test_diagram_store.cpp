// The diagram's records on a copy of the demo data: what is read for a certification, and what each
// write stores, stamps and logs, or refuses on an approved certification of a user who is no
// certifier.
#include "../editors/EditorFixture.h"
#include "approval/clsStatusLogger.h"
#include "certification/DiagramStore.h"

namespace {

// Keeps each broadcast as one text, in the order sent, so a test can check both what was announced
// and that nothing was.
class RecordingBroadcaster : public ActionBroadcaster
{
public:
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        // Empty infos keep their separators: an action sent without any reads
        // "HiClassification||".
        seen << action + u'|' + info1 + u'|' + info2;
    }
    QStringList seen;
};

class DiagramStoreTest : public EditorTest
{
protected:
    // The base class must set up first, since the logger is given its connection. The logger is
    // then attached to dd, through which the writes of a store reach the status log.
    void SetUp() override
    {
        EditorTest::SetUp();
        logger.SetConnection(data);
        logger.SetAgencyCode("DARE");
        dd->SetStatusLogger(&logger);
    }
    // Every store made here shares the fixture's connection and broadcaster, so a test can look at
    // the stored rows and the broadcasts behind the store's back.
    DiagramStore Store(int certificationId)
    {
        return DiagramStore(*dd, data, QStringLiteral("CertificationID = %1").arg(certificationId), &broadcasts);
    }
    // The count comes back as text, which is why the tests compare it with "1" and not 1.
    QString Count(const QString& sql) { return Stored("select count(*) from " + sql); }

    clsStatusLogger logger;
    RecordingBroadcaster broadcasts;
};

} // namespace

TEST_F(DiagramStoreTest, ReadsStationsLinesAndKnobsOfOneCertification)
{
    const auto stations = DiagramModel::ReadStations(*data, 3);
    ASSERT_EQ(stations.size(), 4u);
    EXPECT_EQ(stations[0].name, "Hill 402 Repeater");
    const auto links = DiagramModel::ReadLinks(*data, 3);
    std::vector<DiagramLine> lines;
    // Filing the links one by one puts a link on the line of its opposite if that is already
    // there, so seven links give 3 x 2 + 1, that is four lines.
    for (const DiagramLink& l : links)
        DiagramModel::FileLink(lines, l, true);
    EXPECT_EQ(links.size(), 7u);
    ASSERT_EQ(lines.size(), 4u); // three pairs of opposite links and one self link
    // A filled second link id shows that the opposite direction was found and shares the line.
    EXPECT_GT(lines[0].linkId2, 0);
    EXPECT_TRUE(lines[3].IsSelf());
    const DiagramLink& self = links.back();
    EXPECT_TRUE(self.knobPlaced);
    EXPECT_EQ(self.knobLeft, 1500);
    EXPECT_FALSE(DiagramModel::ReadLinks(*data, 1)[0].knobPlaced); // a Null knob counts as not placed

    // A station without a place goes to a free cell instead of stopping the drawing.
    data->Execute("update Stations set Left = Null where StationID = 202");
    // Receives the ids of the stations that had no stored place, so the caller can tell them from
    // those that were read with one.
    std::vector<qint64> unplaced;
    const auto two = DiagramModel::ReadStations(*data, 2, &unplaced);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(unplaced, std::vector<qint64>{202});
    EXPECT_GE(two[1].left, 0);
}

TEST_F(DiagramStoreTest, LinksShareTheLineOfTheirOppositeAndAreStoredOnce)
{
    DiagramStore store = Store(2);
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 2");
    const DiagramLink back = store.CreateLink(202, 201);
    ASSERT_GT(back.linkId, 0);
    EXPECT_EQ(back.lineId, 3);
    // A link id of 0 is how the store says that nothing was created.
    EXPECT_EQ(store.CreateLink(202, 201).linkId, 0); // drawn twice: stored once
    const DiagramLink self = store.CreateLink(201, 201);
    ASSERT_GT(self.linkId, 0);
    // A self link has no opposite whose line it could share, so it needs a line of its own.
    EXPECT_NE(self.lineId, 3);
    // The new self link is stored with -1 for its knob, not with Null.
    EXPECT_EQ(Stored(QStringLiteral("select KnobLeft from Links where LinkID = %1").arg(self.linkId)), "-1");
    EXPECT_EQ(Count("Lines where Station1ID = 201"), "2");
    EXPECT_NE(Stored("select Timestamp from Certification where CertificationID = 2"), stamp);
    EXPECT_EQ(Stored("select top 1 Status from CertificationStatusLog where CertificationID = 2 order by Timestamp desc, "
                     "Ord desc"),
              "MODIFIED BY");
    EXPECT_EQ(broadcasts.seen.first(), "BroadcastLogicalRecordRenamed|Certification|CertificationID = 2");

    // Deleting one direction must leave the other: link 5 shares the line with the deleted link
    // and stays.
    ASSERT_TRUE(store.DeleteLink(back.linkId));
    EXPECT_EQ(Count(QStringLiteral("Links where LinkID = %1").arg(back.linkId)), "0");
    EXPECT_EQ(Count("Links where LinkID = 5"), "1");
}

TEST_F(DiagramStoreTest, StationsGetFreeNamesAndTheirKind)
{
    DiagramStore store = Store(2);
    struct Case {
        const char* type;
        const char* name;
        bool repeater;
        const char* storedName;
        bool data;
    };
    // The cases run in order on one store and build on each other: the second "Radar" becomes
    // "Radar2" because the first is stored by then. A repeater drops the name it was given and is
    // called "Repeater". Of these types only Radar-Land is stored with Data set.
    const Case cases[] = {
        {"Radar-Land", "Radar", false, "Radar", true},
        {"Radar-Land", "Radar", false, "Radar2", true},
        {"Land", "Ignored", true, "Repeater", false},
        {"Target", "Approach Target", false, "Approach Target2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedName);
        const DiagramStation s = store.CreateStation(c.type, c.name, 1025, 2025, c.repeater);
        ASSERT_GT(s.stationId, 0);
        const QString where = QStringLiteral(" from Stations where StationID = %1").arg(s.stationId);
        EXPECT_EQ(Stored("select Name" + where), c.storedName);
        EXPECT_EQ(Stored("select Data" + where), c.data ? "True" : "False");
        // The place was asked for as 1025, 2025 and is stored as 1000, 2000: the store moves a new
        // station onto a coarser grid.
        EXPECT_EQ(Stored("select [Left]" + where), "1000");
        EXPECT_EQ(Stored("select [Top]" + where), "2000");
    }
}

TEST_F(DiagramStoreTest, RenameWritesOnlyTheChangedColumnsAndDeleteTakesTheLinks)
{
    DiagramStore store = Store(2);
    // A write of the whole station row from older values would undo this change, so 4321 must
    // survive the rename below.
    data->Execute("update Stations set [Top] = 4321 where StationID = 201"); // changed elsewhere meanwhile
    ASSERT_TRUE(store.UpdateStation(201, {{"Name", Variant(QStringLiteral("North ASR"))}}));
    EXPECT_EQ(Stored("select Name from Stations where StationID = 201"), "North ASR");
    EXPECT_EQ(Stored("select [Top] from Stations where StationID = 201"), "4321");

    // An unknown station must both return false and show one message. Taking the messages here
    // also clears them out of the way of the later steps.
    EXPECT_FALSE(store.UpdateStation(999999, {{"Name", Variant(QStringLiteral("X"))}}));
    EXPECT_EQ(TakeMessages().size(), 1);

    ASSERT_TRUE(store.DeleteStation(201));
    EXPECT_EQ(Count("Stations where StationID = 201"), "0");
    // Both ends are checked, since the station may be the transmitter of one link and the receiver
    // of another.
    EXPECT_EQ(Count("Links where TxStationID = 201 or RxStationID = 201"), "0");
}

TEST_F(DiagramStoreTest, DeletingTheStationThatHeldTheClassLowersTheCertification)
{
    // The relay's name is the only classified item of the earth station certification.
    data->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('Stations', 'StationID = 402', 'Name', 'CertificationID = 4', 2)");
    // The insert above goes past the store, so the certification's own class is set by hand to
    // match. Without it the class could be "U" from the start and the check after the delete would
    // prove nothing.
    data->Execute("update Certification set AppSecurity = 'C' where CertificationID = 4");
    DiagramStore store = Store(4);
    ASSERT_TRUE(store.DeleteStation(402));
    EXPECT_EQ(Stored("select AppSecurity from Certification where CertificationID = 4"), "U");
    EXPECT_TRUE(broadcasts.seen.contains("HiClassification||")) << broadcasts.seen.join(", ").toStdString();

    // Deleting it again finds no station: said so, nothing stamped or broadcast.
    broadcasts.seen.clear();
    // Read after the first delete, which stamps the certification itself; only a stamp from the
    // failed second delete would differ.
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 4");
    EXPECT_FALSE(store.DeleteStation(402));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Sub DeleteStation - Serious Error...Could not find station in station database."))
        << shown[0].toStdString();
    EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 4"), stamp);
    EXPECT_TRUE(broadcasts.seen.isEmpty());
}

TEST_F(DiagramStoreTest, DeletedRepeaterLowersTheCountAndLayoutIsSaved)
{
    // Certification 3 is approved, so without the certifier's right the store would refuse the
    // writes below.
    rights.AddAccessRight(clsAccessRights::Certifier());
    DiagramStore store = Store(3);
    const DiagramStation repeater = store.CreateStation("Land", "", 500, 500, true);
    ASSERT_GT(repeater.stationId, 0);
    ASSERT_TRUE(store.DeleteStation(repeater.stationId));
    // The count is read only here, so the 1 stands for creating and deleting the repeater taken
    // together.
    EXPECT_EQ(Stored("select NumRepeaters from Trunking where CertificationID = 3"), "1");

    DiagramStation moved;
    moved.stationId = 303;
    moved.left = 700;
    moved.top = 800;
    // Stations are found by their id and need only a new place; each knob is given as link id,
    // left and top. Both kinds are saved in one call.
    ASSERT_TRUE(store.SaveLayout({moved}, {{12, 1600, 4400}}));
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 303"), "700");
    EXPECT_EQ(Stored("select KnobTop from Links where LinkID = 12"), "4400");
}

TEST_F(DiagramStoreTest, ApprovedCertificationOfANonCertifierIsNeverWritten)
{
    DiagramStore store = Store(1);
    ASSERT_TRUE(store.ReadOnly());
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 1");
    // The refusal takes two forms: the calls that create return a record with id 0, the others
    // return false.
    EXPECT_EQ(store.CreateStation("Fixed", "New", 500, 500, false).stationId, 0);
    EXPECT_EQ(store.CreateLink(103, 101).linkId, 0);
    EXPECT_FALSE(store.DeleteStation(101));
    EXPECT_FALSE(store.DeleteLink(1));
    EXPECT_FALSE(store.UpdateStation(101, {{"Name", Variant(QStringLiteral("X"))}}));
    // Even an empty layout is refused, so the check comes before any look at what there is to
    // save.
    EXPECT_FALSE(store.SaveLayout({}, {}));
    EXPECT_FALSE(store.SetGeneric(101, false));   // would drop the couplings the station receives
    EXPECT_EQ(Count("Couplings where LinkID in (select LinkID from Links where RxStationID = 101)"), "1");
    EXPECT_EQ(Count("Stations where CertificationID = 1"), "3");
    EXPECT_EQ(Count("Links where LineID in (1, 2)"), "4");
    // The refused calls must leave no trace at all: the row counts, the stamp and the broadcasts
    // are as they were.
    EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 1"), stamp);
    EXPECT_TRUE(broadcasts.seen.isEmpty());

    rights.AddAccessRight(clsAccessRights::Certifier());
    // The same store answers differently once the right is added, so read-only follows the current
    // rights and is not fixed when the store is made.
    EXPECT_FALSE(store.ReadOnly());
}
