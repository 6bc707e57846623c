// Versions, timestamps and approval: one stamp up the chain of super records, the guard that
// refuses a non-certifier before anything is written, approval with children, older versions.
#include "DictionaryFixture.h"
#include "test_cascade_seed.h"

#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace {

struct Rights : AccessRightsView {
    bool certifier = false;
    bool IsCertifier() const override { return certifier; }
    bool IsReviewEngineer() const override { return false; }
};

struct Logger : StatusLoggerView {
    QStringList rows;
    void AddStatus(const QString& record, const QString& key, int code, const QString&, const Variant&) override
    {
        rows << record + "|" + key + "|" + QString::number(code);
    }
};

struct Broadcasts : ActionBroadcaster {
    QStringList heard;
    void Broadcast(const QString& action, const QString& a, const QString& b) override
    {
        heard << action + "|" + a + "|" + b;
    }
};

}  // namespace

class VersionsTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        SeedCertifications(data);
        dd->SetAccessRights(&rights);
        dd->SetStatusLogger(&logger);
    }
    QString Text(const QString& sql)
    {
        const Variant v = modAdoUtilities::ScalarQuery(data, sql);
        return IsNull(v) ? QStringLiteral("<null>") : CStr(v);
    }
    QString Stamp(const QString& table, const QString& where)
    {
        return DateToIso(CDate(modAdoUtilities::ScalarQuery(data, "select Timestamp from " + table + " where " + where)));
    }
    Rights rights;
    Logger logger;
};

TEST_F(VersionsTest, OneStampReachesEverySuperRecord)
{
    const QDateTime t(QDate(2024, 5, 6), QTime(7, 8, 9));
    ASSERT_TRUE(dd->UpdateTimestamp("Transmitter", "TxID = 10", t, true));
    for (const char* where : {"Transmitter|TxID = 10", "Certification|CertificationID = 1",
                              "Certification|CertificationID = 2", "TestCase|TestCaseID = 50"}) {
        const QStringList p = QString::fromLatin1(where).split('|');
        EXPECT_EQ(Stamp(p[0], p[1]), "2024-05-06 07:08:09") << where;
    }
    EXPECT_EQ(Stamp("Transmitter", "TxID = 11"), "2020-01-01 00:00:00");
    EXPECT_TRUE(logger.rows.contains("Certification|CertificationID = 1|3"));

    // This program's own stamp of the same second stands for a second store (logged all the
    // same); an earlier time never takes a record's stamp back.
    logger.rows.clear();
    ASSERT_TRUE(dd->UpdateTimestamp("Certification", "CertificationID = 2", t, true));
    EXPECT_EQ(Stamp("Certification", "CertificationID = 2"), "2024-05-06 07:08:09");
    EXPECT_TRUE(logger.rows.contains("Certification|CertificationID = 2|3"));
    ASSERT_TRUE(dd->UpdateTimestamp("Certification", "CertificationID = 2", t.addSecs(-60), true));
    EXPECT_EQ(Stamp("Certification", "CertificationID = 2"), "2024-05-06 07:08:09");

    // A record kind that is not versioned is left alone.
    logger.rows.clear();
    EXPECT_TRUE(dd->UpdateTimestamp("ComplianceMandatoryCategory", "Category = 'x'", t, true));
    EXPECT_TRUE(logger.rows.isEmpty());
}

// Program A stores a transmitter, program B reads and stores it in the same second, A stores
// again: A sees B's store, whatever the clock says.
TEST_F(VersionsTest, TwoStoresWithinOneSecondAreTwoStamps)
{
    rights.certifier = true;
    auto other = std::make_shared<db::Connection>();
    other->Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
    clsDD_Dsp b;
    ASSERT_TRUE(b.SetConnection(other));
    b.SetAccessRights(&rights);
    const QDateTime t(QDate(2024, 5, 6), QTime(7, 8, 9));

    const std::optional<QString> readByA = dd->RecordTimestamp("Transmitter", "TxID = 10");
    ASSERT_TRUE(readByA);
    ASSERT_TRUE(dd->UpdateTimestamp("Transmitter", "TxID = 10", t, true));
    EXPECT_FALSE(dd->ChangedSinceRead("Transmitter", "TxID = 10", *readByA)) << "A's own store";

    const std::optional<QString> readByB = b.RecordTimestamp("Transmitter", "TxID = 10");
    ASSERT_TRUE(readByB);
    ASSERT_TRUE(b.UpdateTimestamp("Transmitter", "TxID = 10", t, true));
    EXPECT_NE(b.RecordTimestamp("Transmitter", "TxID = 10"), readByB);
    EXPECT_TRUE(dd->ChangedSinceRead("Transmitter", "TxID = 10", *readByA)) << "B's store in the same second";
    EXPECT_FALSE(b.ChangedSinceRead("Transmitter", "TxID = 10", *readByB));
    // A stores once more in that second: past B's stamp, which B then sees.
    ASSERT_TRUE(dd->UpdateTimestamp("Transmitter", "TxID = 10", t, true));
    EXPECT_EQ(Stamp("Transmitter", "TxID = 10"), "2024-05-06 07:08:11");
    EXPECT_TRUE(b.ChangedSinceRead("Transmitter", "TxID = 10", *readByB));
    // Each super record is stamped once per store, though two roads may lead to it.
    EXPECT_EQ(Stamp("Certification", "CertificationID = 1"), "2024-05-06 07:08:11");
    b.SetAccessRights(nullptr);
    other->Close();
}

TEST_F(VersionsTest, NonCertifierIsRefusedBeforeAnythingIsWritten)
{
    Data("update Certification set Approved = 'Approved' where CertificationID = 2");
    const QDateTime t(QDate(2024, 5, 6), QTime(7, 8, 9));
    EXPECT_FALSE(dd->UpdateTimestamp("Transmitter", "TxID = 10", t, true));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Approved Certification")) << shown[0].toStdString();
    for (const char* where : {"Transmitter|TxID = 10", "Certification|CertificationID = 1",
                              "Certification|CertificationID = 2"}) {
        const QStringList p = QString::fromLatin1(where).split('|');
        EXPECT_EQ(Stamp(p[0], p[1]), "2020-01-01 00:00:00") << where;
    }
    // Deleting records stamps without the check; a certifier may change approved records.
    EXPECT_TRUE(dd->UpdateTimestamp("Transmitter", "TxID = 10", t, false));
    rights.certifier = true;
    EXPECT_TRUE(dd->UpdateTimestamp("Transmitter", "TxID = 11", t, true));
    EXPECT_EQ(Stamp("Transmitter", "TxID = 11"), "2024-05-06 07:08:09");
}

TEST_F(VersionsTest, ApprovalWithChildrenDefaultsAndUnapproval)
{
    Broadcasts broadcasts;
    EXPECT_FALSE(dd->ApproveOrUnapproveLogicalRecord(true, "Certification", "CertificationID = 1", data, &broadcasts));
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(Text("select Approved from Certification where CertificationID = 1"), "Unapproved");

    modKavloUtilities::SetDataPath(folder.path());
    IniFile ini;
    ini.SectionName("Officials");
    ASSERT_TRUE(ini.WriteBigString("ApprovalStatement", "Approved for Stage {Stage}."));
    rights.certifier = true;
    ASSERT_TRUE(dd->ApproveOrUnapproveLogicalRecord(true, "Certification", "CertificationID = 1", data, &broadcasts));
    EXPECT_EQ(Text("select ApprovalStatement from Certification where CertificationID = 1"),
              "Approved for Stage {Stage}.");
    EXPECT_EQ(Text("select ApprovingAuthorityTitle from Certification where CertificationID = 1"),
              "Deputy Associate Administrator");
    EXPECT_EQ(Text("select ApprovingAuthorityName from Certification where CertificationID = 1"), "Approving Authority");
    for (const char* sql : {"select Approved from Transmitter where TxID = 10", "select Approved from Transmitter where TxID = 11",
                            "select Approved from Antenna where AntID = 20", "select Approved from Location where LocationID = 30"})
        EXPECT_EQ(Text(sql), "Approved") << sql;
    EXPECT_EQ(Text("select Approved from Antenna where AntID = 21"), "Unapproved");
    // Children get stamps one second apart; the certification ends with the last child's.
    QStringList stamps;
    for (const char* sql : {"select Timestamp from Transmitter where TxID = 10", "select Timestamp from Transmitter where TxID = 11",
                            "select Timestamp from Antenna where AntID = 20", "select Timestamp from Location where LocationID = 30"})
        stamps << DateToIso(CDate(modAdoUtilities::ScalarQuery(data, sql)));
    stamps.sort();
    EXPECT_EQ(CDate(stamps[3]).toSecsSinceEpoch() - CDate(stamps[0]).toSecsSinceEpoch(), 3);
    // The certification keeps its own stamp, the latest: a stamp never goes back.
    EXPECT_EQ(Stamp("Certification", "CertificationID = 1"), stamps[3]);
    EXPECT_TRUE(logger.rows.contains("Certification|CertificationID = 1|6"));
    EXPECT_TRUE(broadcasts.heard.contains("BroadcastLogicalRecordRenamed|Certification|CertificationID = 1"));
    EXPECT_TRUE(broadcasts.heard.contains("BroadcastLogicalRecordRenamed|Location|LocationID = 30"));

    // Approving again changes nothing; unapproving leaves the equipment approved.
    broadcasts.heard.clear();
    EXPECT_FALSE(dd->ApproveOrUnapproveLogicalRecord(true, "Certification", "CertificationID = 1", data, &broadcasts));
    EXPECT_TRUE(broadcasts.heard.isEmpty());
    EXPECT_TRUE(dd->ApproveOrUnapproveLogicalRecord(false, "Certification", "CertificationID = 1", data, &broadcasts));
    EXPECT_EQ(Text("select Approved from Certification where CertificationID = 1"), "Unapproved");
    EXPECT_EQ(Text("select Approved from Transmitter where TxID = 10"), "Approved");
    EXPECT_TRUE(logger.rows.contains("Certification|CertificationID = 1|7"));
}

TEST_F(VersionsTest, VersionConflicts)
{
    const QString a1 = "System = 'A and B' and Approved = 'Approved' and Timestamp = #1/1/2020#";
    const QString a2 = "System = 'A and B' and Approved = 'Unapproved' and Timestamp = #1/2/2020#";
    const QString b1 = "System = 'B' and Approved = 'Approved' and Timestamp = #1/1/2020#";
    struct Case {
        QStringList a, b, conflicts;
    };
    for (const Case& c : {Case{{a1, b1}, {a2}, {a1}}, Case{{a1}, {a1}, {}}, Case{{a1}, {a1, a2}, {a1}},
                          Case{{a1, b1}, {}, {}}})
        EXPECT_EQ(clsDD_Dsp::CheckForVersionConflicts(c.a, c.b), c.conflicts);
}

TEST_F(VersionsTest, OlderVersionsThatNothingUses)
{
    // TX-10 has a newer version 12; TX-11 an approved older one (13) and a newer unapproved one
    // (14); only unused transmitters count.
    Data("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) values "
         "(12, 'TX-10', 'Unapproved', #1/1/2021#, 'X')");
    Data("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) values "
         "(13, 'TX-11', 'Approved', #1/1/2019#, 'X')");
    Data("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) values "
         "(14, 'TX-11', 'Unapproved', #1/1/2022#, 'X')");
    Data("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) values "
         "(15, 'TX-15', 'Unapproved', #1/1/2019#, Null)");
    Data("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) values "
         "(16, 'TX-15', 'Unapproved', #1/1/2022#, Null)");
    EXPECT_EQ(Column(dd->GetOlderLogicalRecords("Transmitter", data, false), "TxID"), QStringList{});
    Data("update Transmitter set Approved = 'Approved' where TxID = 14");
    EXPECT_EQ(Column(dd->GetOlderLogicalRecords("Transmitter", data, false), "TxID"), QStringList{"13"});
    Data("delete from StationTransmitter where TxID = 10");
    EXPECT_EQ(Column(dd->GetOlderLogicalRecords("Transmitter", data, false), "TxID"), (QStringList{"10", "13"}));
    EXPECT_TRUE(dd->GetSqlToRetrieveOlderLogicalRecords("TestCase").endsWith(")"));
    EXPECT_FALSE(dd->GetSqlToRetrieveOlderLogicalRecords("TestCase").contains("not in"));
}
