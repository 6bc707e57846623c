// Replacing a demo transmitter in one and in all certifications: the outcome of each requested
// mode before anything is written, the write-back that does exactly that, the rights that keep
// approved certifications from a non-certifier, also when they change after the analysis, and the
// single-station choice.
#include "RecordsFixture.h"
#include "records/EquipmentReplace.h"
#include "records/RecordClone.h"
#include "shell/clsAccessRights.h"

namespace {

// Keys are passed about as text such as "TxID = 5", which serves both as a value to compare and as
// the condition placed after "where".
class EquipmentReplaceTest : public RecordsTest
{
protected:
    // A new version of the transmitter (same frequencies, powers and designators); its SqlKey.
    QString CloneTransmitter(const QString& nomenclature)
    {
        RecordsetPtr rs = Rows("select * from Transmitter where TxNomenclature = '" + nomenclature + "'");
        const QString source = dd->MakeLogicalRecordSqlId("Transmitter", rs);
        // Source and target are the same database, so the new version stands beside the original.
        RecordClone clone(*dd, data, data);
        const QString target = RecordClone::MakeNewLogicalRecordSqlId(source, "AF");
        // Only an EXPECT, since the function returns a value: a failed clone is reported with its
        // messages and the test runs on.
        EXPECT_TRUE(clone.DoClone("Transmitter", source, target)) << TakeMessages().join(" | ").toStdString();
        return KeyOf("Transmitter", target);
    }
    QString TxKey(const QString& nomenclature)
    {
        // Several transmitters can share a nomenclature once a version has been cloned; min
        // settles on one of them. The tests read the old key before they clone.
        return "TxID = " + Stored("select min(TxID) from Transmitter where TxNomenclature = '" + nomenclature + "'");
    }
    QString CertKey(const QString& agency)
    {
        return "CertificationID = " + Stored("select CertificationID from Certification where Agency = '" + agency + "'");
    }
    // Outcome counts of the rows, "outcome:count" sorted.
    static QStringList Outcomes(const QList<EquipmentReplace::Row>& rows)
    {
        // The map sorts by outcome, so the list does not depend on the order of the rows. Three
        // updated rows and one removed give "REMOVED:1", "UPDATED:3"; no rows give an empty list.
        QMap<QString, int> counts;
        for (const EquipmentReplace::Row& row : rows)
            ++counts[row.outcome];
        QStringList list;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            list << it.key() + ":" + QString::number(it.value());
        return list;
    }
    // Only sets up the request. Nothing is examined until Analyse and nothing is written until
    // Apply, which lets a test change the data in between.
    std::unique_ptr<EquipmentReplace> Replace(const QString& oldKey, const QString& newKey, const QString& cert = {},
                                              const QString& station = {})
    {
        auto replace = std::make_unique<EquipmentReplace>(*dd, data, &rights);
        replace->logicalRecordName = "Transmitter";
        replace->logicalRecordSqlKey = oldKey;
        replace->replacementSqlKey = newKey;
        replace->certificationSqlKey = cert;
        replace->parentRecordSqlKey = station;
        return replace;
    }
    QString ModesOf(const QString& txKey)
    {
        // Requested modes refer to a frequency, not to a transmitter, so the count goes through
        // TxFreq. The key is put right after "f.", giving "f.TxID = 5", so it must begin with the
        // bare column name.
        return Stored("select count(*) from RequestedModes m inner join TxFreq f on m.TxFreqID = f.TxFreqID where f." +
                      txKey);
    }
};

TEST_F(EquipmentReplaceTest, TransmitterReplacedByItsNewVersionInAllCertifications)
{
    rights.AddAccessRight(clsAccessRights::Certifier());
    const QString oldKey = TxKey("MRL-7000");
    // Counted before anything is replaced, and required not to be zero, since the later checks
    // compare against it.
    const QString modes = ModesOf(oldKey);
    ASSERT_NE(modes, "0");
    const QString newKey = CloneTransmitter("MRL-7000");
    // Kept from before the replacement, to show afterwards that the certification was stamped
    // anew.
    const QString stamp = Stored("select Timestamp from Certification where " + CertKey("AF"));
    auto replace = Replace(oldKey, newKey);
    // No question is expected here, so an empty callback is passed.
    QList<EquipmentReplace::Row> rows = replace->Analyse({});
    EXPECT_EQ(Outcomes(rows), QStringList{"No change:" + modes});
    QStringList renamed;
    bool changed = false;
    // Apply works on the analysed rows and overwrites their outcomes, so the same list tells first
    // what would happen and then what did.
    replace->Apply(rows, renamed, changed);
    EXPECT_EQ(Outcomes(rows), QStringList{"UPDATED:" + modes});
    EXPECT_EQ(renamed, QStringList{CertKey("AF")});
    EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + oldKey), "0");
    // Together with the next check this shows that the modes were moved: none is left on the old
    // transmitter and none was lost.
    EXPECT_EQ(ModesOf(oldKey), "0");
    EXPECT_EQ(ModesOf(newKey), modes);
    EXPECT_NE(Stored("select Timestamp from Certification where " + CertKey("AF")), stamp);
    // Used by an approved certification now: approved, for a certifier.
    EXPECT_EQ(Stored("select Approved from Transmitter where " + newKey), "Approved");
}

// The three blocks share one database and build on each other: the first must write nothing, the
// second changes one station, and the third replaces what the second left.
TEST_F(EquipmentReplaceTest, OutcomesByRightsPowersAndStations)
{
    const QString oldKey = TxKey("MRL-7000");
    const QString newKey = CloneTransmitter("MRL-7000");
    {
        SCOPED_TRACE("non-certifier, approved certification");
        auto replace = Replace(oldKey, newKey);
        QList<EquipmentReplace::Row> rows = replace->Analyse({});
        EXPECT_EQ(Outcomes(rows), QStringList{"Access denied:1"});
        QStringList renamed;
        bool changed = false;
        // Applying denied rows is allowed and must leave both the outcome and the tables as they
        // were.
        replace->Apply(rows, renamed, changed);
        EXPECT_EQ(Outcomes(rows), QStringList{"Access denied:1"});
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + newKey), "0");
    }
    // Granted only now, because the block above needs a user without it.
    rights.AddAccessRight(clsAccessRights::Certifier());
    {
        SCOPED_TRACE("one station of three, the question answered Yes");
        const QString station = "StationID = " + Stored("select StationID from Stations where Name = 'Eagle Ridge Relay'");
        int asked = 0;
        // Another transmitter: a new version of the same one would replace it throughout.
        auto replace = Replace(oldKey, TxKey("VTR-150"), CertKey("AF"), station);
        // Returning true stands for Yes, and the counter shows that the question comes once, not
        // once per row.
        const QList<EquipmentReplace::Row> rows = replace->Analyse([&] {
            ++asked;
            return true;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(replace->SingleStation());
        // The expected number is worked out separately, by following each mode through its
        // equipment and coupling to the link and its transmitting station. The link's column is
        // TxStationID, so section() takes only the number out of "StationID = 7".
        const QString fromStation =
            Stored("select count(*) from RequestedModes m inner join LinkEquipments e on m.LinkEqID = e.LinkEqID inner "
                   "join Couplings c on e.CouplingID = c.CouplingID inner join Links l on c.LinkID = l.LinkID where "
                   "l.TxStationID = " + station.section(" = ", 1));
        int affected = 0;
        // The comparison adds 1 for each row the replacement touches.
        for (const EquipmentReplace::Row& row : rows)
            affected += row.outcome != "Not affected";
        EXPECT_EQ(QString::number(affected), fromStation);
        // Apply changes the rows it is given, so it gets a copy of the constant list.
        QList<EquipmentReplace::Row> written = rows;
        QStringList renamed;
        bool changed = false;
        replace->Apply(written, renamed, changed);
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + TxKey("VTR-150") + " and " + station), "2");
        // The other stations keep the old transmitter, and the next block starts from these two
        // rows.
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + oldKey), "2");
    }
    {
        SCOPED_TRACE("the replacement has no powers");
        // The clone came with the same powers. Without them its modes have nothing to match, so
        // they are to be removed rather than moved.
        data->Execute("delete from TxPower where " + newKey);
        // Counted again here, as the block above has already moved some modes away from the old
        // transmitter.
        const QString remaining = ModesOf(oldKey);
        auto replace = Replace(oldKey, newKey, CertKey("AF"));
        QList<EquipmentReplace::Row> rows = replace->Analyse({});
        // The filter is case-sensitive: "Remove" finds the planned outcome, and "REMOVED" below
        // finds the one carried out.
        EXPECT_EQ(Outcomes(rows).filter("Remove"), QStringList{"Remove:" + remaining});
        QStringList renamed;
        bool changed = false;
        replace->Apply(rows, renamed, changed);
        EXPECT_EQ(Outcomes(rows).filter("REMOVED"), QStringList{"REMOVED:" + remaining});
        // The modes are gone, yet the two stations still get the new transmitter.
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + newKey), "2");
    }
}

// A certification the user may not change by the time of Apply: its stamp refuses it before any
// of its rows is written. The demo's approved certification 1 is used by the approved test case 1.
struct StaleApprovalCase
{
    const char* name;
    bool certifier;
    bool testCaseApproved;         // at Apply
    bool approvedAfterAnalysis;    // the certification, by another program
    const char* refusedKind;       // "" when the replacement lands
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const StaleApprovalCase& c, std::ostream* os) { *os << c.name; }

class EquipmentReplaceRefusalTest : public EquipmentReplaceTest,
                                    public ::testing::WithParamInterface<StaleApprovalCase>
{
};

TEST_P(EquipmentReplaceRefusalTest, StampDecidesAtApply)
{
    const StaleApprovalCase& c = GetParam();
    if (c.certifier)
        rights.AddAccessRight(clsAccessRights::Certifier());
    const QString oldKey = TxKey("MRL-7000");
    const QString newKey = CloneTransmitter("MRL-7000");
    // Set directly in the database, so that the analysis lets a user without the certifier's right
    // through.
    data->Execute("update Certification set Approved = 'Unapproved' where CertificationID = 1");
    if (!c.testCaseApproved)
        data->Execute("update TestCase set Approved = 'Unapproved' where TestCaseID = 1");
    auto replace = Replace(oldKey, newKey);
    QList<EquipmentReplace::Row> rows = replace->Analyse({});
    // The analysis must refuse nothing; otherwise a refusal seen later would not be the work of
    // Apply.
    ASSERT_EQ(Outcomes(rows).filter("Access denied"), QStringList{});
    if (c.approvedAfterAnalysis)
        data->Execute("update Certification set Approved = 'Approved' where CertificationID = 1");
    // Read after the direct updates, so only Apply can account for a difference later.
    const QString certStamp = Stored("select Timestamp from Certification where CertificationID = 1");
    const QString caseStamp = Stored("select Timestamp from TestCase where TestCaseID = 1");
    const QString log = Stored("select count(*) from CertificationStatusLog");
    const QString used = Stored("select count(*) from StationTransmitter where " + oldKey);
    // Drops the messages of the preparation, so that the next call returns those of Apply alone.
    TakeMessages();

    QStringList renamed;
    bool changed = false;
    replace->Apply(rows, renamed, changed);
    const QStringList shown = TakeMessages();
    // Tests the first character: the empty text of the landing case ends at once and reads as
    // false.
    if (*c.refusedKind) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QStringLiteral("A non-Certifier attempted to change the Timestamp of an Approved ") +
                                      c.refusedKind + ".  Nothing was changed."))
            << shown[0].toStdString();
        // Every row is refused, not only those reached before the stamp failed.
        EXPECT_EQ(Outcomes(rows), QStringList{"Access denied:" + QString::number(rows.size())});
        EXPECT_TRUE(renamed.isEmpty());
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + oldKey), used);
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + newKey), "0");
        EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 1"), certStamp);
        EXPECT_EQ(Stored("select Timestamp from TestCase where TestCaseID = 1"), caseStamp);
        EXPECT_EQ(Stored("select count(*) from CertificationStatusLog"), log);
    } else {
        EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
        EXPECT_EQ(renamed, QStringList{CertKey("AF")});
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + oldKey), "0");
        EXPECT_EQ(Stored("select count(*) from StationTransmitter where " + newKey), used);
        const QString stamp = Stored("select Timestamp from Certification where CertificationID = 1");
        EXPECT_NE(stamp, certStamp);
        // The test case that uses the certification is stamped along with it, with the very same
        // value.
        EXPECT_EQ(Stored("select Timestamp from TestCase where TestCaseID = 1"), stamp);
    }
}

// First the certification itself is approved in between and refuses. Then it stays unapproved, but
// the approved test case using it refuses. Last, both are approved and a certifier passes. The
// names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EquipmentReplaceRefusalTest,
    ::testing::Values(StaleApprovalCase{"ApprovedSinceTheAnalysis", false, false, true, "Certification"},
                      StaleApprovalCase{"UsedByAnApprovedTestCase", false, true, false, "TestCase"},
                      StaleApprovalCase{"CertifierOnAnApprovedTestCase", true, true, true, ""}),
    [](const ::testing::TestParamInfo<StaleApprovalCase>& info) { return std::string(info.param.name); });

}  // namespace
