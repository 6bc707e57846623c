// Classification roll-up: levels of rows, records and identities, and the certification's
// overall letter with the security columns that follow it.
#include "DictionaryFixture.h"
#include "test_cascade_seed.h"
#include "shared/modAdoUtilities.h"

namespace {

QString CertText(const ConnectionPtr& data, const QString& column, int id = 1)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open("select " + column + " from Certification where CertificationID = " + QString::number(id), data,
             db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    const Variant v = rs->Fields(0).Value();
    return IsNull(v) ? QStringLiteral("<null>") : CStr(v);
}

}  // namespace

class RollupTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        SeedCertifications(data);
    }
};

TEST_F(RollupTest, LevelsOfRecordsRowsAndIdentities)
{
    struct Case {
        const char* record;
        const char* key;
        qint32 level;
    };
    // Own C field plus an antenna with an S field; the test case takes the certification's.
    for (const Case& c : {Case{"Certification", "CertificationID = 1", 3}, Case{"Certification", "CertificationID = 2", 1},
                          Case{"Antenna", "AntID = 20", 3}, Case{"Transmitter", "TxID = 10", 1},
                          Case{"TestCase", "TestCaseID = 50", 3}})
        EXPECT_EQ(dd->GetHiClassificationOfLogicalRecord(c.record, c.key), c.level) << c.record << " " << c.key;

    EXPECT_EQ(dd->GetSuppFieldDataHiClassification(dd->GetSuppFieldData("Stations", "StationID = 101")), 1);
    EXPECT_EQ(dd->GetHiClassificationOfRecordAndChildren("Certification", "Certification", "CertificationID = 2"), 1);
    EXPECT_EQ(dd->GetHiClassificationOfRecordAndChildren("Certification", "Certification", "CertificationID = 1"), 2);
    EXPECT_EQ(dd->GetHiClassificationOfChildren("Certification", "Certification", "CertificationID = 1", "Stations"), 2);
    EXPECT_EQ(dd->GetHiClassificationOfChildren("Certification", "Certification", "CertificationID = 2", "Stations"), 1);

    // The overall letter is what the certification stores; empty reads as U.
    Data("update Certification set AppSecurity = '' where CertificationID = 1");
    EXPECT_EQ(dd->GetClassificationOfLogicalRecord("Certification", "CertificationID = 1"), 1);
    EXPECT_EQ(dd->GetClassificationOfLogicalRecord("Antenna", "AntID = 20"), 3);

    // A test case shows at least the overall letter of a certification it runs on, whatever the
    // certification's fields say.
    Data("insert into TestCase (TestCaseID, TestGroup, Approved, Timestamp, CoordinationID) "
         "values (51, 'G', 'Unapproved', '2020-01-01 00:00:00', 'X')");
    Data("insert into TestCaseCertification (TestCaseID, CertificationID) values (51, 2)");
    Data("update Certification set AppSecurity = 'C' where CertificationID = 2");
    EXPECT_EQ(dd->GetClassificationOfLogicalRecord("Certification", "CertificationID = 2"), 2);
    EXPECT_EQ(dd->GetClassificationOfLogicalRecord("TestCase", "TestCaseID = 51"), 2);
    EXPECT_EQ(dd->GetClassificationOfLogicalRecord("TestCase", "TestCaseID = 50"), 3);

    // Only the identifying fields count for an identity.
    const QString sqlId = "Agency = 'AF' and System = 'Alpha' and Stage = 1 and Approved = 'Unapproved' and "
                          "Timestamp = #1/1/2020# and CoordinationID = 'X'";
    EXPECT_EQ(dd->GetClassificationOfSqlId("Certification", sqlId, data), 1);
    Data("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
         "('Certification', 'CertificationID = 1', 'System', 'CertificationID = 1', 4)");
    EXPECT_EQ(dd->GetClassificationOfSqlId("Certification", sqlId, data), 4);

    EXPECT_TRUE(dd->MayContainClassified("Antenna"));
    EXPECT_FALSE(dd->MayContainClassified("StdCurve"));
}

TEST_F(RollupTest, FieldSuppRowsOfAnEntityLeaveNoTableBehind)
{
    RecordsetPtr rows = dd->GetSuppFieldDataByEntity("General Information", "CertificationID = 1");
    EXPECT_EQ(Column(rows, "FieldName"), QStringList{"Title"});
    rows = dd->GetSuppFieldDataByEntity("General Information", "CertificationID = 1");   // again: nothing in the way
    EXPECT_EQ(Column(rows, "FieldName"), QStringList{"Title"});
    EXPECT_THROW(data->Execute("select * from Temp_DD_Dsp_Item"), VbError);
}

TEST_F(RollupTest, AppSecurityRisesAtOnceAndFallsToWhatRemains)
{
    // Raised: a T field on the shared transmitter lifts both certifications, special handling
    // "A" no longer fits.
    Data("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
         "('Transmitter', 'TxID = 10', 'TxNomenclature', 'TxID = 10', 4)");
    EXPECT_TRUE(dd->CalcAppSecurity("Transmitter", "TxID = 10", data));
    EXPECT_EQ(CertText(data, "AppSecurity", 1), "T");
    EXPECT_EQ(CertText(data, "AppSecurity", 2), "T");
    EXPECT_EQ(CertText(data, "SpHandCode", 2), "<null>");

    // Lowered: only to what the full roll-up still justifies (the antenna's S), then to C with
    // the downgrade columns cleared and the rest kept.
    Data("delete from Field_Supp where TableName = 'Transmitter'");
    Data("update Certification set DowngradeDate = #1/1/2030#, DowngradeLevel = 'C', OrigClassAuthor = 'Smith' "
         "where CertificationID = 1");
    Data("insert into CertificationDCS (CertificationDcsID, CertificationID) values (1, 1)");
    EXPECT_TRUE(dd->CalcAppSecurity("Certification", "CertificationID = 1", data));
    EXPECT_EQ(CertText(data, "AppSecurity"), "S");
    EXPECT_EQ(CertText(data, "DowngradeLevel"), "C");
    EXPECT_FALSE(dd->CalcAppSecurity("Certification", "CertificationID = 1", data));   // nothing to change
    Data("delete from Field_Supp where TableName = 'Antenna'");
    EXPECT_TRUE(dd->CalcAppSecurity("Antenna", "AntID = 20", data));
    EXPECT_EQ(CertText(data, "AppSecurity"), "C");
    EXPECT_EQ(CertText(data, "DowngradeLevel"), "<null>");
    EXPECT_EQ(CertText(data, "OrigClassAuthor"), "Smith");
    EXPECT_EQ(modAdoUtilities::QueryRecordCount(data, "select * from CertificationDCS"), 1);

    // Down to U: the classification columns and the derivative sources go.
    Data("delete from Field_Supp");
    EXPECT_TRUE(dd->CalcAppSecurity("Certification", "CertificationID = 1", data));
    EXPECT_EQ(CertText(data, "AppSecurity"), "U");
    EXPECT_EQ(CertText(data, "OrigClassAuthor"), "<null>");
    EXPECT_EQ(modAdoUtilities::QueryRecordCount(data, "select * from CertificationDCS"), 0);

    for (const char* record : {"TestCase", "StdCurve", "ComplianceCheck"})
        EXPECT_FALSE(dd->UpdateAppSecurity(record, "TestCaseID = 50", data, "T")) << record;
}

TEST_F(RollupTest, KeyTextsThatAreNoKeysAreRefusedBeforeAnyWrite)
{
    for (const char* key : {"CertificationID = 1 or 1 = 1", "CertificationID = 1; delete from Stations",
                            "CertificationID = '1' or 'a' = 'a'", ""}) {
        EXPECT_THROW(dd->UpdateAppSecurity("Certification", key, data, "T"), VbError) << key;
        EXPECT_THROW(dd->DeleteLogicalRecord("Certification", key, data), VbError) << key;
    }
    EXPECT_EQ(CertText(data, "AppSecurity"), "U");
    EXPECT_EQ(modAdoUtilities::QueryRecordCount(data, "select * from Certification"), 2);
}
