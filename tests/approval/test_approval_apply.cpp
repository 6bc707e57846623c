// Storing an approval on the demo data: accepted values, location states, recommendations with
// their classifications, the approval, the timestamp and the status rows in one transaction, and
// what a user who may not change the certification is told.
#include "ApprovalFixture.h"

#include "approval/ApprovalApply.h"
#include "approval/ApprovalLocations.h"
#include "platform/core/VbError.h"

// Runs ApplyApproval and RemoveApprovalLocation on the demo database and checks the outcome by
// reading the tables back with SQL. A test picks a role, takes the stored state from Current as
// its input, changes the few fields it is about, applies, and then compares rows, timestamp and
// status log. The successful cases expect a new timestamp or a closing MODIFIED BY row, while the
// refused and failing ones expect the stored data to stay as it was. Rights must be in place on
// the dictionary before the call, since the same input is stored or refused depending on them.
class ApprovalApplyTest : public ApprovalTest
{
protected:
    // The certification's modes and locations as stored, unchanged.
    ApprovalInput Current(const QString& key)
    {
        // Recommendations and readTimestamp are not filled in here; a test that needs them sets
        // them itself.
        ApprovalInput input;
        // Modes hang off the certification through equipment, coupling, link and transmitting
        // station. The key is a bare "column = number" condition, so the "s." prefix ties it to
        // Stations.
        RecordsetPtr modes = Rows("select m.ReqModeID, m.Accepted, m.AcceptedLowFreq, m.AcceptedHighFreq, m.AcceptedPower "
                                  "from RequestedModes m join LinkEquipments le on m.LinkEqID = le.LinkEqID join Couplings c "
                                  "on le.CouplingID = c.CouplingID join Links l on c.LinkID = l.LinkID join Stations s on "
                                  "l.TxStationID = s.StationID where s." + key);
        // The ID and the accepted flag are converted, but the frequencies and the power are passed
        // on as read, so a Null stays Null and does not turn into 0.
        for (; !modes->IsEOF(); modes->MoveNext())
            input.modes.push_back({qint64(CDbl(modes->Fields(0).Value())), CBool(modes->Fields(1).Value()),
                                   modes->Fields(2).Value(), modes->Fields(3).Value(), modes->Fields(4).Value()});
        for (const ApprovalLocationRow& l : LoadApprovalLocations(*dd, data, converter, key))
            input.locations.push_back({l.stageLocationId, l.stationLocationId, l.accepted});
        // Approval starts at its stored state, so a test that leaves it alone asks for no change
        // of approval.
        input.approve = IsCertificationApproved(data, key);
        return input;
    }
};

TEST_F(ApprovalApplyTest, ReviewEngineerStoresAcceptedModesAndRecommendations)
{
    AsReviewEngineer();
    const QString key = PolarStation();
    const QString before = Stored("select Timestamp from Certification where " + key);
    ApprovalInput input = Current(key);
    // The lines below index the first mode, so the test has to stop here if there is none.
    ASSERT_FALSE(input.modes.empty());
    input.modes[0].accepted = true;
    input.modes[0].accLow = 6175000000.0;
    // Zero is a value of its own here, not Null: the read-back below expects "0" between the bars.
    input.modes[0].accHigh = 0.0;
    input.modes[0].accPower = 2.5;
    for (ApprovalInput::Location& l : input.locations)
        l.accepted = true;
    input.recommendations = {{"Coordinate with {agency}.", "S"}, {"", "U"}, {"Keep the main beam above 5 degrees.", "U"}};
    const ApprovalResult result = ApplyApproval(*dd, data, key, input);
    EXPECT_TRUE(result.stored);
    EXPECT_TRUE(result.braces);
    EXPECT_TRUE(result.refusal.isEmpty());
    // Joining the four columns into one string lets a single comparison cover them all; true reads
    // back as 1.
    EXPECT_EQ(Stored("select Accepted & '|' & AcceptedLowFreq & '|' & AcceptedHighFreq & '|' & AcceptedPower from "
                     "RequestedModes where ReqModeID = " + QString::number(input.modes[0].reqModeId)),
              "1|6175000000|0|2.5");
    EXPECT_EQ(Stored("select count(*) from StationLocation sl join Stations s on sl.StationID = s.StationID where s." + key +
                     " and sl.Accepted = 0"),
              "0");
    // The empty recommendation keeps its place: Ord leaves a gap; the Secret one is classified.
    EXPECT_EQ(Recommendations(key), QStringList({"1|Coordinate with {agency}.|3", "3|Keep the main beam above 5 degrees.|<none>"}));
    EXPECT_NE(Stored("select Timestamp from Certification where " + key), before);
    // The agency is the code the fixture gave the logger, and nothing follows the last bar because
    // the row has no description.
    EXPECT_EQ(LogOf(key).last(), "MODIFIED BY|DARE|");
    EXPECT_EQ(Stored("select Approved from Certification where " + key), "Unapproved");

    // Another Apply gives every recommendation a new key and leaves no classification behind.
    const QString firstId = Stored("select min(ApprovalCommentID) from ApprovalComment where " + key);
    // The rest of the input is reused, so only the recommendations differ. Numbering starts over,
    // and the text that had Ord 3 now gets Ord 1.
    input.recommendations = {{"Keep the main beam above 5 degrees.", "U"}};
    EXPECT_TRUE(ApplyApproval(*dd, data, key, input).stored);
    EXPECT_EQ(Recommendations(key), QStringList({"1|Keep the main beam above 5 degrees.|<none>"}));
    EXPECT_NE(Stored("select ApprovalCommentID from ApprovalComment where " + key), firstId);
    // Counting by the certification's key and not by comment ID also finds a classification whose
    // comment is already gone.
    EXPECT_EQ(Stored("select count(*) from Field_Supp where TableName = 'ApprovalComment' and LogicalRecordSqlKey = '" +
                     key + "'"),
              "0");
}

TEST_F(ApprovalApplyTest, CertifierApprovesWithItsStatusRows)
{
    AsCertifier();
    const QString key = HarborRadar();
    ApprovalInput input = Current(key);
    input.approve = true;
    const ApprovalResult result = ApplyApproval(*dd, data, key, input);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(Stored("select Approved from Certification where " + key), "Approved");
    const QStringList log = LogOf(key);
    // The approval row is looked for anywhere in the log because the MODIFIED BY row is written
    // after it.
    EXPECT_TRUE(log.contains("APPROVED BY|DARE|")) << log.join("\n").toStdString();
    EXPECT_EQ(log.last(), "MODIFIED BY|DARE|");
}

TEST_F(ApprovalApplyTest, RefusedApplyWritesNothing)
{
    // The first case asks to approve an unapproved certification. The second leaves an approved
    // one approved, so it is the existing approval that blocks the reviewer. The third asks for no
    // approval at all and is still refused for want of a role.
    struct Case {
        const char* name;
        bool reviewer;
        bool certifier;
        bool approvedCertification;
        bool approve;
        const char* refusal;
    } cases[] = {
        {"review engineer approves", true, false, false, true,
         "Only a Certifier may approve a certification.  Nothing was changed."},
        {"review engineer on an approved certification", true, false, true, true,
         "Only a Certifier may change an approved certification.  Nothing was changed."},
        {"no role", false, false, false, false,
         "Only a Review Engineer or a Certifier may change this certification.  Nothing was changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own rights object, so no role carries over from the case before.
        clsAccessRights user;
        if (c.reviewer)
            user.AddAccessRight(clsAccessRights::ReviewEngineer());
        if (c.certifier)
            user.AddAccessRight(clsAccessRights::Certifier());
        dd->SetAccessRights(&user);
        const QString key = c.approvedCertification ? CoastalRadio() : HarborRadar();
        ApprovalInput input = Current(key);
        input.approve = c.approve;
        // This text serves as a marker: the count below searches the whole table for it, not just
        // this certification.
        input.recommendations = {{"Refused text", "U"}};
        const QStringList log = LogOf(key);
        const QString stamp = Stored("select Timestamp from Certification where " + key);
        const ApprovalResult result = ApplyApproval(*dd, data, key, input);
        EXPECT_FALSE(result.stored);
        EXPECT_EQ(result.refusal, c.refusal);
        EXPECT_EQ(LogOf(key), log);
        EXPECT_EQ(Stored("select Timestamp from Certification where " + key), stamp);
        EXPECT_EQ(Stored("select count(*) from ApprovalComment where Comment = 'Refused text'"), "0");
        // The dictionary was given a pointer to the loop's local user, so the fixture's rights
        // must go back before that object is destroyed.
        dd->SetAccessRights(&rights);
    }
}

TEST_F(ApprovalApplyTest, AStoreByAnotherProgramSinceTheWindowReadRefusesTheApply)
{
    AsReviewEngineer();
    // The key doubles as a condition and as the source of the number: in "CertificationID = 12"
    // the equals sign is at index 16, so the text from index 18 is "12", which the insert below
    // uses.
    const QString key = PolarStation();
    ApprovalInput input = Current(key);
    // This must be read before the other program stores, as it stands for the moment the window
    // was opened. The first test leaves it unset, and its second apply goes through although the
    // stored timestamp has moved on.
    input.readTimestamp = dd->RecordTimestamp("Certification", key);
    ASSERT_TRUE(input.readTimestamp);
    input.recommendations = {{"Mine.", "U"}};
    // The other program's Apply replaces the recommendations, as every Apply does.
    OtherProgramStores({"delete from ApprovalComment where " + key,
                        "insert into ApprovalComment (ApprovalCommentID, CertificationID, Comment, Ord) values (900, " +
                            key.mid(key.indexOf('=') + 2) + ", 'Theirs.', 1)",
                        "update Certification set Timestamp = '2027-07-07 07:07:07' where " + key});
    const ApprovalResult result = ApplyApproval(*dd, data, key, input);
    EXPECT_FALSE(result.stored);
    EXPECT_TRUE(result.refusal.startsWith("This Certification was changed by another user or program since you "
                                          "opened it, so your changes were not stored."))
        << result.refusal.toStdString();
    EXPECT_EQ(Recommendations(key), QStringList({"1|Theirs.|<none>"}));
    // The other program's timestamp is still there, so the refused apply did not stamp the record
    // either.
    EXPECT_EQ(Stored("select Timestamp from Certification where " + key), "7/7/2027 7:07:07 AM");

    // Read again, the apply goes through; and again after this program's own store.
    input.readTimestamp = dd->RecordTimestamp("Certification", key);
    EXPECT_TRUE(ApplyApproval(*dd, data, key, input).stored);
    // The test does not read the timestamp again here, although the apply just above was a store
    // of its own; that must not count as a change by someone else.
    input.recommendations = {{"Mine again.", "U"}};
    EXPECT_TRUE(ApplyApproval(*dd, data, key, input).stored);
    EXPECT_EQ(Recommendations(key), QStringList({"1|Mine again.|<none>"}));
}

// Another program deleted the certification since the window read it: the user is told so in
// words (it cannot be opened again), and nothing is written.
TEST_F(ApprovalApplyTest, ACertificationAnotherProgramDeletedRefusesTheApplyInWords)
{
    AsReviewEngineer();
    const QString key = PolarStation();
    ApprovalInput input = Current(key);
    input.readTimestamp = dd->RecordTimestamp("Certification", key);
    ASSERT_TRUE(input.readTimestamp);
    input.recommendations = {{"Mine.", "U"}};
    // The comments are deleted too, so a count of zero afterwards shows that the refused apply
    // inserted none of its own.
    OtherProgramStores({"delete from ApprovalComment where " + key, "delete from Certification where " + key});
    const ApprovalResult result = ApplyApproval(*dd, data, key, input);
    EXPECT_FALSE(result.stored);
    EXPECT_TRUE(result.refusal.startsWith("This Certification was deleted by another user or program"))
        << result.refusal.toStdString();
    EXPECT_EQ(Stored("select count(*) from ApprovalComment where " + key), "0");
    EXPECT_EQ(Stored("select count(*) from Certification where " + key), "0");
}

TEST_F(ApprovalApplyTest, MissingModeLeavesTheDatabaseAsItWas)
{
    // This certification is already approved, so a lesser role would be refused before the missing
    // mode came into play.
    AsCertifier();
    const QString key = CoastalRadio();
    ApprovalInput input = Current(key);
    // Valid modes are changed ahead of the bad one, so there are real changes that the failure
    // must not leave behind.
    for (ApprovalInput::Mode& m : input.modes)
        m.accepted = false;
    input.modes.push_back({9999, true, Null(), Null(), Null()});
    const QStringList recommendations = Recommendations(key);
    // A missing row is reported as a thrown error, unlike a refusal, which comes back in the
    // result.
    try {
        ApplyApproval(*dd, data, key, input);
        FAIL() << "a missing mode must fail";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Description(), "Missing RequestedModes row with ID = 9999");
    }
    // The first mode is accepted in the demo data and the input cleared it, so a count of zero
    // means that change was not kept.
    EXPECT_EQ(Stored("select count(*) from RequestedModes where Accepted = 0 and ReqModeID = " +
                     QString::number(input.modes[0].reqModeId)),
              "0");
    EXPECT_EQ(Recommendations(key), recommendations);
}

TEST_F(ApprovalApplyTest, RemovingAnAddedLocationStampsTheCertification)
{
    AsCertifier();
    const QString key = CoastalRadio();
    const std::vector<ApprovalLocationRow> locations = LoadApprovalLocations(*dd, data, converter, key);
    auto added = std::find_if(locations.begin(), locations.end(), [](const ApprovalLocationRow& l) { return l.addedByCertifier; });
    // The iterator is dereferenced below, so the test must stop here if no added location was
    // found.
    ASSERT_NE(added, locations.end());
    // Stage locations come first, with no station name.
    EXPECT_TRUE(locations.front().station.isEmpty());
    const QString stamp = Stored("select Timestamp from Certification where " + key);
    bool changed = true;
    EXPECT_TRUE(RemoveApprovalLocation(*dd, data, key, *added, &changed, nullptr));
    EXPECT_EQ(Stored("select count(*) from StageLocation where StageLocationID = " + CStr(added->stageLocationId)), "0");
    EXPECT_NE(Stored("select Timestamp from Certification where " + key), stamp);
    EXPECT_EQ(LogOf(key).last(), "MODIFIED BY|DARE|");

    // A user who may not change the approved certification is refused, and the row stays.
    clsAccessRights reviewer;
    reviewer.AddAccessRight(clsAccessRights::ReviewEngineer());
    dd->SetAccessRights(&reviewer);
    // The list is read again because the earlier one still holds the removed row. Its first entry
    // is a stage location, which is why the check below looks in StageLocation.
    const std::vector<ApprovalLocationRow> now = LoadApprovalLocations(*dd, data, converter, key);
    ASSERT_FALSE(now.empty());
    QString refusal;
    EXPECT_FALSE(RemoveApprovalLocation(*dd, data, key, now.front(), &changed, &refusal));
    EXPECT_EQ(refusal, "Only a Certifier may change an approved certification.  Nothing was changed.");
    EXPECT_EQ(Stored("select count(*) from StageLocation where StageLocationID = " + CStr(now.front().stageLocationId)), "1");
    TakeMessages();
    // The reviewer is local to this test, so the dictionary must be pointed back at the fixture's
    // rights before it goes out of scope and TearDown runs.
    dd->SetAccessRights(&rights);
}
