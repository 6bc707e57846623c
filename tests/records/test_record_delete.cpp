// Deleting demo records: what each user may delete and the list that says so, the rows and
// classifications that go, the orphans cleaned up, the using certifications stamped, a deep delete
// keeping shared and approved records, an error leaving everything as it was, and the purge of
// older versions.
#include "RecordsFixture.h"
#include "records/RecordClone.h"
#include "records/RecordDelete.h"
#include "shell/clsAccessRights.h"

namespace {

// Deletes demo records through RecordDelete under differing rights and counts the rows that
// remain. The fixture's rights start without the certifier right, and BeCertifier adds it for the
// runs that follow in the same test. Records selects the rows to delete, and Delete runs them and
// returns how many went. The first two tests ask List what would be allowed without deleting
// anything, and the last two feed the run with the older versions found by the dictionary.
class RecordDeleteTest : public RecordsTest
{
protected:
    void BeCertifier() { rights.AddAccessRight(clsAccessRights::Certifier()); }
    RecordsetPtr Records(const QString& table, const QString& condition)
    {
        return Rows("select * from " + table + " where " + condition);
    }
    // Expects the run itself to succeed, so a returned 0 means that the user was not allowed to
    // delete the records and not that an error occurred. The delete is shallow unless deep is
    // given.
    int Delete(const QString& kind, const QString& table, const QString& condition, bool deep = false)
    {
        RecordDelete run(*dd, data, &rights);
        run.deepDelete = deep;
        EXPECT_TRUE(run.DeleteRecords(kind, Records(table, condition), nullptr)) << TakeMessages().join(" | ").toStdString();
        return run.DeletedCount();
    }
};

TEST_F(RecordDeleteTest, ListSaysYesOnlyForWhatTheUserMayDelete)
{
    struct Case
    {
        bool certifier;
        const char* kind;
        const char* table;
        const char* condition;
        const char* expected;  // record | Yes/No | super record, each by its first part
    };
    // Several records appear twice, with and without the certifier right, so the right alone turns
    // No into Yes. "None" stands in the last part when no other record uses the one listed.
    const Case cases[] = {
        {false, "Transmitter", "Transmitter", "TxNomenclature = 'MRL-7000'", "MRL-7000|No|AF"},
        {true, "Transmitter", "Transmitter", "TxNomenclature = 'MRL-7000'", "MRL-7000|Yes|AF"},
        {false, "Transmitter", "Transmitter", "TxNomenclature = 'SKT-6'", "SKT-6|Yes|NASA"},
        // A certification's super records are the test cases that use it.
        {false, "Certification", "Certification", "Agency = 'NASA'", "NASA|Yes|None"},
        {false, "Certification", "Certification", "Agency = 'AF'", "AF|No|MW"},
        {true, "Certification", "Certification", "Agency = 'AF'", "AF|Yes|MW"},
        // Approved itself, used only by an unapproved test case: the certifier's alone.
        {false, "Certification", "Certification", "Agency = 'AR'", "AR|No|LM"},
        {true, "Certification", "Certification", "Agency = 'AR'", "AR|Yes|LM"},
        {false, "Transmitter", "Transmitter", "TxNomenclature = 'VTR-150'", "VTR-150|No|AR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.condition + (c.certifier ? " certifier" : ""));
        // Each case gets its own rights object and leaves the fixture's alone, so a certifier case
        // cannot lend its right to the next one.
        clsAccessRights user;
        if (c.certifier)
            user.AddAccessRight(clsAccessRights::Certifier());
        RecordDelete run(*dd, data, &user);
        // Starts at -1, a value no count can have, so the check below also proves that List sets
        // it when nothing may be deleted.
        int deletable = -1;
        QStringList shown;
        for (const RecordDelete::Line& line : run.List(c.kind, Records(c.table, c.condition), deletable))
            shown << line.record.section(" - ", 0, 0) + "|" + (line.deletable ? "Yes" : "No") + "|" +
                         line.superRecord.section(" - ", 0, 0);
        // Comparing whole lists also proves that one record gives exactly one line. Each name is
        // cut at its first " - ", so "MW - 01 - 001 - Yes - " counts as "MW".
        EXPECT_EQ(shown, QStringList{c.expected});
        EXPECT_EQ(deletable, QString(c.expected).contains("|Yes|") ? 1 : 0);
    }
}

// A test case's Baseline reads as its pick list shows it, in its own line and as the record
// that uses a certification.
TEST_F(RecordDeleteTest, ATestCasesBaselineReadsAsItsListShowsIt)
{
    struct Case
    {
        const char* kind;
        const char* table;
        const char* condition;
        bool super;  // the test case is the super record of the line
        const char* expected;
    };
    // Baseline is the fourth part of the text: Yes for the MW case and No for the LM case. The
    // expected text stops after it, so whatever follows in the line is not compared.
    const Case cases[] = {
        {"TestCase", "TestCase", "TestGroup = 'MW'", false, "MW - 01 - 001 - Yes - "},
        {"TestCase", "TestCase", "TestGroup = 'LM'", false, "LM - 01 - 001 - No - "},
        {"Certification", "Certification", "Agency = 'AF'", true, "MW - 01 - 001 - Yes - "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.condition);
        RecordDelete run(*dd, data, &rights);
        int deletable = 0;
        const QList<RecordDelete::Line> lines = run.List(c.kind, Records(c.table, c.condition), deletable);
        // Has to stop the test if the size is wrong, because the first line is read by index just
        // below.
        ASSERT_EQ(lines.size(), 1);
        const QString shown = c.super ? lines[0].superRecord : lines[0].record;
        EXPECT_TRUE(shown.startsWith(c.expected)) << shown.toStdString();
    }
}

TEST_F(RecordDeleteTest, NonCertifierDeletesAnUnapprovedCertificationAndItsRowsButNotApprovedOnes)
{
    // A refusal is not an error: the helper still expects the run to succeed, and the record
    // simply isn't counted.
    EXPECT_EQ(Delete("Certification", "Certification", "Agency = 'AF'"), 0);
    EXPECT_EQ(Stored("select count(*) from Certification where Agency = 'AF'"), "1");

    // The key is read before the delete, because afterwards there is no row left from which to
    // look it up.
    const QString key = "CertificationID = " + Stored("select CertificationID from Certification where Agency = 'NASA'");
    // Adds a classification to the record so that the count of 0 further down is the work of the
    // delete and not an empty start.
    data->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('Certification', '" + key + "', 'Title', '" + key + "', 2)");
    EXPECT_EQ(Delete("Certification", "Certification", "Agency = 'NASA'"), 1);
    EXPECT_EQ(Stored("select count(*) from Certification where " + key), "0");
    EXPECT_EQ(Stored("select count(*) from Stations where " + key), "0");
    EXPECT_EQ(Stored("select count(*) from Field_Supp where LogicalRecordSqlKey = '" + key + "'"), "0");
    // Orphans of the stations are gone, the equipment (not a deep delete) stays.
    EXPECT_EQ(Stored("select count(*) from StationTransmitter where StationID not in (select StationID from Stations)"), "0");
    // This transmitter was used by the deleted certification. It stays because deepDelete is off.
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'SKT-6'"), "1");
}

TEST_F(RecordDeleteTest, AnApprovedRecordIsDeletedOnlyByACertifierOnEveryRoad)
{
    // The tactical network and its approved equipment, named by a query's keys alone, deep.
    const QString key = "CertificationID = " + Stored("select CertificationID from Certification where Agency = 'AR'");
    // Kept as text because it is run again after each delete to show that the number of approved
    // transmitters has not moved.
    const QString equipment = "select count(*) from Transmitter where Approved = 'Approved'";
    const QString before = Stored(equipment);
    RecordDelete run(*dd, data, &rights);
    run.deepDelete = true;
    // The rows hold nothing but the key, with no Approved column. The run therefore has to find
    // out the approval for itself, and cannot be led past it by a query that leaves the column
    // out.
    EXPECT_TRUE(run.DeleteRecords("Certification", Rows("select CertificationID from Certification where " + key), nullptr));
    EXPECT_EQ(run.DeletedCount(), 0);
    EXPECT_EQ(Stored("select count(*) from Certification where " + key), "1");
    EXPECT_EQ(Stored(equipment), before);
    // An unapproved certification's approved equipment stays too.
    data->Execute("update Certification set Approved = 'Unapproved' where " + key);
    // Now the certification may go and the count is 1, but the deep delete still stops at its
    // approved equipment.
    EXPECT_EQ(Delete("Certification", "Certification", key, true), 1);
    EXPECT_EQ(Stored(equipment), before);
    // Called last because the right stays with the fixture for the rest of the test, and the
    // checks above need a user without it.
    BeCertifier();
    EXPECT_EQ(Delete("Transmitter", "Transmitter", "TxNomenclature = 'VTR-150'"), 1);
}

TEST_F(RecordDeleteTest, CertifierDeletesEquipmentAndStampsTheUsingCertification)
{
    BeCertifier();
    // Deleting a transmitter changes what the certification contains, though its own row stays.
    // Its time is read first so that the new stamp can be told from the old.
    const QString stamp = Stored("select Timestamp from Certification where Agency = 'AF'");
    EXPECT_EQ(Delete("Transmitter", "Transmitter", "TxNomenclature = 'MRL-7000'"), 1);
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'MRL-7000'"), "0");
    // Finds station rows that point to a transmitter which no longer exists; these links have to
    // go with the transmitter.
    EXPECT_EQ(Stored("select count(*) from StationTransmitter where TxID not in (select TxID from Transmitter)"), "0");
    EXPECT_NE(Stored("select Timestamp from Certification where Agency = 'AF'"), stamp);
}

TEST_F(RecordDeleteTest, DeepDeleteKeepsSharedAndApprovedRecords)
{
    BeCertifier();
    // The earth station's transmitter is also used by the tactical network.
    data->Execute("insert into StationTransmitter (StationTransmitterID, StationID, TxID) select 900, 301, TxID from "
                  "Transmitter where TxNomenclature = 'SKT-6'");
    // Even a certifier's deep delete leaves an approved record that is merely used. The same user
    // may delete an approved record that is named directly.
    data->Execute("update Location set Approved = 'Approved' where City = 'Fairbanks'");
    EXPECT_EQ(Delete("Certification", "Certification", "Agency = 'NASA'", true), 1);
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'SKT-6'"), "1");
    // This transponder is neither shared nor approved, so it goes with the certification, as do
    // the receivers and the relay location below.
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'FSS-C4 Transponder'"), "0");
    EXPECT_EQ(Stored("select count(*) from Receiver where RxNomenclature in ('SKR-4', 'FSS-C6 Transponder')"), "0");
    EXPECT_EQ(Stored("select count(*) from Location where City = 'Fairbanks'"), "1");
    EXPECT_EQ(Stored("select count(*) from Location where City = 'Relay-4 at 99.0 W'"), "0");
}

TEST_F(RecordDeleteTest, ErrorLeavesEverythingAsItWas)
{
    BeCertifier();
    const QString before = Snapshot();
    // The abort comes when rows of Stations are deleted, so the run has to undo what it had done
    // up to then. The snapshot above was taken before this.
    data->ExecuteNative("create trigger StopDelete before delete on Stations begin select raise(abort, 'forced'); end");
    RecordDelete run(*dd, data, &rights);
    run.deepDelete = true;
    EXPECT_FALSE(run.DeleteRecords("Certification", Records("Certification", "Agency = 'NASA'"), nullptr));
    // The count has to be 0 after a failed run, since nothing was deleted in the end.
    EXPECT_EQ(run.DeletedCount(), 0);
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith("Error deleting Certifications.")) << messages.last().toStdString();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(RecordDeleteTest, PurgeDeletesTheOlderVersionAfterAClone)
{
    BeCertifier();
    // The demo's unused, unapproved dish antenna gets a newer version.
    const QString oldId = Stored("select AntID from Antenna where AntNomenclature = 'VHP-6' and Approved = 'Unapproved'");
    RecordsetPtr rs = Records("Antenna", "AntID = " + oldId);
    const QString source = dd->MakeLogicalRecordSqlId("Antenna", rs);
    RecordClone clone(*dd, data, data);
    // The id is used without FreeSqlId because the test makes a single copy, whose new time sets
    // it apart from the source.
    const QString target = RecordClone::MakeNewLogicalRecordSqlId(source, "AF");
    ASSERT_TRUE(clone.DoClone("Antenna", source, target));
    RecordsetPtr older = dd->GetOlderLogicalRecords("Antenna", data, true);
    RecordDelete run(*dd, data, &rights);
    run.deepDelete = true;
    ASSERT_TRUE(run.DeleteRecords("Antenna", older, nullptr));
    // A lower bound, because the demo data may hold other outdated antennas. The next line checks
    // the one that matters here.
    EXPECT_GE(run.DeletedCount(), 1);
    EXPECT_EQ(Stored("select count(*) from Antenna where AntID = " + oldId), "0");
    // The newer version has to survive, or the purge would have removed the record altogether.
    EXPECT_FALSE(KeyOf("Antenna", target).isEmpty());
}

TEST_F(RecordDeleteTest, PurgeOfManyVersionsDeletesThemWithTheirRowsAndClassifications)
{
    // More older versions of an unused transmitter than there are certifications: they go at once.
    const int certifications = Stored("select count(*) from Certification").toInt();
    const int versions = certifications + 5;
    // The loop includes its upper bound, so it makes one row more than the older versions wanted.
    // With 4 certifications, versions is 9 and the ids run from 800 to 809, with seconds 10 to 19.
    // Starting at 10 keeps the seconds at two digits, and they stay valid up to v = 49.
    for (int v = 0; v <= versions; ++v) {
        const QString id = QString::number(800 + v);
        data->Execute("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) values (" +
                      id + ", 'OLD-1', 'Unapproved', '2020-01-01 00:00:" + QString::number(10 + v) + "', 'J/F 12')");
        data->Execute("insert into TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd) values (" + id + ", " + id +
                      ", 150000000, 1)");
        data->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                      "('Transmitter', 'TxID = " + id + "', 'TxModel', 'TxID = " + id + "', 2)");
    }
    // The row with the highest id also has the latest time, so it is the one the purge must keep.
    const QString newest = QString::number(800 + versions);
    RecordDelete run(*dd, data, &rights);
    run.deepDelete = true;
    ASSERT_TRUE(run.DeleteRecords("Transmitter", dd->GetOlderLogicalRecords("Transmitter", data, true), nullptr));
    // An exact count, so it also requires that no other transmitter in the data has an older
    // version.
    EXPECT_EQ(run.DeletedCount(), versions);
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'OLD-1'"), "1");
    EXPECT_EQ(Stored("select TxID from Transmitter where TxNomenclature = 'OLD-1'"), newest);
    EXPECT_EQ(Stored("select count(*) from TxFreq where TxID >= 800 and TxID < " + newest), "0");
    // The pattern matches keys that start with 8, which takes in the ids made above. The one row
    // left is the classification of the newest version.
    EXPECT_EQ(Stored("select count(*) from Field_Supp where LogicalRecordSqlKey like 'TxID = 8%'"), "1");
    // The demo's equipment in use stays.
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxNomenclature = 'MRL-7000'"), "1");
}

}  // namespace
