/*
 * Deletes records through TreeDelete on the test database and checks the remaining rows, the
 * timestamps, the messages shown and the actions invoked. Request builds the input for a row of a
 * certification, and single tests then change its fields to describe another owner or a key that
 * must be refused. A refused or failed delete has to return false, show one message, keep the rows
 * and invoke no action. The rights start without the certifier right, so tests that need it add it
 * before deleting.
 */
#include "../editors/EditorFixture.h"

#include <QSignalSpy>

#include "platform/core/VbError.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeDelete.h"

namespace {

// Does the real timestamp update first and throws afterwards, so the delete fails when something
// has already been written and has to be undone.
class FailingServices : public TreeDeleteServices
{
public:
    void UpdateTimestamp(clsDD_Dsp& dd, const QString& lr, const QString& key) override
    {
        TreeDeleteServices::UpdateTimestamp(dd, lr, key);
        throw VbError(5, QStringLiteral("timestamp failed"));
    }
};

class TreeDeleteTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // These are the two action names the tests look for in the invoked list.
        for (const char* name : {"HiClassification", "BroadcastLogicalRecordRenamed"}) {
            clsAction a;
            a.Name = QString::fromLatin1(name);
            actions.AddAction(a);
        }
        // The connection has no receiver object, so it lasts as long as the action manager, which
        // is a member of this fixture. Recording every signalled name lets a test also prove that
        // no action ran.
        QObject::connect(&actions, &clsActionMgr::ActionInvoked, [this](const clsAction& a) { invoked << a.Name; });
    }
    // The node of a row of certification `cert`; `table` and `key` name the row deleted.
    TreeDeleteRequest Request(const QString& entity, const QString& table, const QString& key, int cert)
    {
        // The request holds plain pointers to the fixture's dictionary, rights and action manager,
        // so it must not outlive the test. A right added to the fixture is seen through the
        // pointer.
        TreeDeleteRequest r;
        r.dd = dd.get();
        r.connection = data;
        r.accessRights = &rights;
        r.actionMgr = &actions;
        r.entity = entity;
        r.logicalRecordName = "Certification";
        r.logicalRecordSqlKey = QStringLiteral("CertificationID = %1").arg(cert);
        r.tableName = table;
        r.sqlKey = key;
        return r;
    }
    int Count(const QString& sql) { return Stored(sql).toInt(); }

    clsActionMgr actions;
    QStringList invoked;
    TreeDeleteServices services;
};

TEST_F(TreeDeleteTest, StationGoesWithItsDependantsAndSharedEquipmentStays)
{
    // The spy has to exist before the delete, since it records only signals sent after its
    // creation.
    QSignalSpy removed(dd.get(), &clsDD_Dsp::BeforeRecordDelete);
    // Read before the delete, to show below that deleting a station also stamps the certification
    // that owns it.
    const QString stamp = Stored("select Timestamp from Certification where CertificationID = 2");
    ASSERT_TRUE(TreeDelete::DeleteRecordAndDependants(Request("Station", "Stations", "StationID = 201", 2), services));

    // No row of the certification refers to the station any more.
    for (const char* sql : {"select count(*) from Stations where StationID = 201",
                            "select count(*) from StationTransmitter where StationID = 201",
                            "select count(*) from StationReceiver where StationID = 201",
                            "select count(*) from StationAntenna where StationID = 201",
                            "select count(*) from StationLocation where StationID = 201",
                            "select count(*) from Links where TxStationID = 201 or RxStationID = 201",
                            "select count(*) from Couplings where LinkID not in (select LinkID from Links)",
                            "select count(*) from LinkEquipments where CouplingID not in (select CouplingID from "
                            "Couplings)",
                            "select count(*) from RequestedModes where LinkEqID not in (select LinkEqID from "
                            "LinkEquipments)",
                            "select count(*) from Field_Supp where TableName = 'Stations' and SqlKey = 'StationID = 201'"})
        EXPECT_EQ(Count(sql), 0) << sql;
    // The equipment and the location it used are records of their own, shared with others.
    EXPECT_EQ(Count("select count(*) from Transmitter where TxID = 2"), 1);
    EXPECT_EQ(Count("select count(*) from Location where LocationID = 5"), 1);
    EXPECT_EQ(Count("select count(*) from Stations where StationID = 202"), 1);
    EXPECT_NE(Stored("select Timestamp from Certification where CertificationID = 2"), stamp);
    EXPECT_TRUE(TakeMessages().isEmpty());  // a station is no equipment row: no notice
    EXPECT_TRUE(invoked.contains("BroadcastLogicalRecordRenamed"));
    EXPECT_FALSE(invoked.contains("HiClassification"));
    // The signal's first argument is the table name. It must come for the dependent rows as well
    // as for the station itself, so the names are collected and searched without relying on their
    // order.
    QStringList tables;
    for (const auto& args : removed)
        tables << args.at(0).toString();
    EXPECT_TRUE(tables.contains("Stations"));
    EXPECT_TRUE(tables.contains("StationTransmitter"));
}

TEST_F(TreeDeleteTest, RemovingEquipmentFromAStationStartsAtTheJoinRowAndGivesTheNotice)
{
    // The entity is the transmitter, but the row to delete is the one that joins it to the
    // station. Deleting therefore takes the equipment off the station and leaves transmitter 2 in
    // place.
    TreeDeleteRequest r = Request("Transmitter", "StationTransmitter", "StationTransmitterID = 5", 2);
    // Here the transmitter is the logical record and the certification its parent, so the values
    // Request filled in are replaced.
    r.logicalRecordName = "Transmitter";
    r.logicalRecordSqlKey = "TxID = 2";
    r.parentLogicalRecordName = "Certification";
    r.parentLogicalRecordSqlKey = "CertificationID = 2";
    const QString txStamp = Stored("select Timestamp from Transmitter where TxID = 2");
    ASSERT_TRUE(TreeDelete::DeleteRecordAndDependants(r, services));
    // Comparing the whole list checks that the notice is shown once and that nothing else is.
    EXPECT_EQ(TakeMessages(), QStringList{TreeDelete::DependentModesNotice()});
    EXPECT_EQ(Count("select count(*) from StationTransmitter where StationTransmitterID = 5"), 0);
    // TransmitterID in Couplings holds the key of the join row, not a TxID, which is why the
    // couplings are looked up by 5 and not by 2.
    EXPECT_EQ(Count("select count(*) from Couplings where TransmitterID = 5"), 0);
    EXPECT_EQ(Count("select count(*) from Transmitter where TxID = 2"), 1);
    // The bookkeeping went to the certification, not to the (approved) transmitter.
    EXPECT_EQ(Stored("select Timestamp from Transmitter where TxID = 2"), txStamp);
}

TEST_F(TreeDeleteTest, ForgedKeysNeverReachAnApprovedCertification)
{
    // Certification 1 is approved and holds station 101; the user is no certifier.
    struct Case {
        // The first three keys are well formed, but the rows they select are not in the
        // certification named. The next two add a second condition to a key, one for the row and
        // one for the certification. The last two use a reserved word and a column that Stations
        // does not have.
        const char* key;
        const char* certification;
        // Part of the message expected, so each case is refused for its own reason and not by some
        // earlier check.
        const char* says;
    } cases[] = {
        {"StationID = 101", "CertificationID = 2", "does not belong to the Certification"},
        {"StationID = 101", "CertificationID = 99", "does not belong to the Certification"},
        {"CertificationID = 1", "CertificationID = 2", "does not belong to the Certification"},
        {"StationID = 201 or 1 = 1", "CertificationID = 2", "cannot be used"},
        {"StationID = 101", "CertificationID = 1 and 0 = 1", "cannot be used"},
        {"True = True", "CertificationID = 2", "reserved word"},
        {"TxNomenclature = 'x'", "CertificationID = 2", "is no field of Stations"},
    };
    // Counted over the whole table, so a key that reached any other station would show as well.
    const int stations = Count("select count(*) from Stations");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        TreeDeleteRequest r = Request("Station", "Stations", c.key, 2);
        // Replaces the certification 2 that Request filled in, as some cases forge the owner and
        // not the row.
        r.logicalRecordSqlKey = c.certification;
        EXPECT_FALSE(TreeDelete::DeleteRecordAndDependants(r, services));
        const QStringList shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().contains(c.says)) << shown.first().toStdString();
        EXPECT_EQ(Count("select count(*) from Stations"), stations);
    }
    EXPECT_TRUE(invoked.isEmpty());
    // Asked directly, the approval check throws on such a key instead of answering yes or no. The
    // delete turns its refusals into a message and false.
    EXPECT_THROW(TreeDelete::IsApproved(*dd, data, "Certification", "CertificationID = 2 or 1 = 1"), VbError);
}

TEST_F(TreeDeleteTest, ApprovedRecordIsRefusedBeforeAnythingIsWrittenUnlessCertifier)
{
    const QString station = "StationID = 101";
    // Certification 1 is approved. The join row is counted along with the station, because
    // dependants must not be removed before the refusal either.
    EXPECT_FALSE(TreeDelete::DeleteRecordAndDependants(Request("Station", "Stations", station, 1), services));
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(Count("select count(*) from Stations where " + station), 1);
    EXPECT_EQ(Count("select count(*) from StationTransmitter where " + station), 1);
    EXPECT_TRUE(invoked.isEmpty());

    // The same request now succeeds, so the certifier right alone makes the difference.
    rights.AddAccessRight(clsAccessRights::Certifier());
    EXPECT_TRUE(TreeDelete::DeleteRecordAndDependants(Request("Station", "Stations", station, 1), services));
    EXPECT_EQ(Count("select count(*) from Stations where " + station), 0);
}

TEST_F(TreeDeleteTest, EntityWriteAccessIsRequired)
{
    // Both calls name the same certification and differ only in the entity, so the first refusal
    // comes from the entity's access and not from the approval state. The reason is returned in
    // the message.
    QString message;
    EXPECT_FALSE(TreeDelete::MayChange(*dd, data, &rights, "Stage Location Use", "Certification",
                                       "CertificationID = 2", message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(TreeDelete::MayChange(*dd, data, &rights, "Station", "Certification", "CertificationID = 2", message));
}

TEST_F(TreeDeleteTest, AFailurePartWayLeavesEverything)
{
    FailingServices failing;
    // With Data at 0, deleting a "Land" station lowers NumRepeaters. The 2 expected below
    // therefore also covers that count after a failure.
    data->Execute("update Stations set Data = 0 where StationID = 302");
    // With this right the approval check cannot be what refuses, which leaves the thrown error as
    // the cause.
    rights.AddAccessRight(clsAccessRights::Certifier());
    EXPECT_FALSE(TreeDelete::DeleteRecordAndDependants(Request("Station", "Stations", "StationID = 302", 3), failing));
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(Count("select count(*) from Stations where StationID = 302"), 1);
    EXPECT_EQ(Count("select count(*) from StationTransmitter where StationID = 302"), 1);
    EXPECT_EQ(Count("select NumRepeaters from Trunking where CertificationID = 3"), 2);
    // Actions are not undone with the rows, so none may be invoked for a delete that failed.
    EXPECT_TRUE(invoked.isEmpty());
}

TEST_F(TreeDeleteTest, RepeaterCountFollowsTheDeletedRepeater)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    struct Case
    {
        int station;
        int data;
        int before;
        int after;
    };
    // A repeater ("Land", no equipment) lowers the count; one with equipment or a count of 0 does not.
    const Case cases[] = {{301, 1, 2, 2}, {302, 0, 0, 0}, {303, 0, 2, 1}};
    for (const Case& c : cases) {
        data->Execute(QStringLiteral("update Stations set SID = 'Land', Data = %1 where StationID = %2")
                          .arg(c.data)
                          .arg(c.station));
        // Sets the count in every Trunking row, so a case starts from its own value and not from
        // what the one before left.
        data->Execute(QStringLiteral("update Trunking set NumRepeaters = %1").arg(c.before));
        ASSERT_TRUE(TreeDelete::DeleteRecordAndDependants(
            Request("Station", "Stations", QStringLiteral("StationID = %1").arg(c.station), 3), services));
        EXPECT_EQ(Count("select NumRepeaters from Trunking where CertificationID = 3"), c.after) << c.station;
    }
}

// These rules only build query text, so the test runs without the fixture and its database.
TEST(TreeDeleteRules, DependentModeQueriesByTable)
{
    EXPECT_EQ(TreeDelete::DependentModeQueries("TxFreq", 7),
              QStringList{"select * from RequestedModes where TxFreqID = 7"});
    EXPECT_EQ(TreeDelete::DependentModeQueries("StationAntenna", 3).size(), 2);
    EXPECT_TRUE(TreeDelete::DependentModeQueries("Stations", 3).isEmpty());
    // A Null key gives no query at all, even for a table that has dependent modes.
    EXPECT_TRUE(TreeDelete::DependentModeQueries("TxFreq", Null()).isEmpty());
}

}  // namespace
