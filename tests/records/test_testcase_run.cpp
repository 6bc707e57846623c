// The verdict of a test-case run: "PASS" exactly when the run's finding counts equal those of the
// version that was run, row for row, and none of them is a syntax error.
#include "RecordsFixture.h"
#include "records/TestCaseRun.h"

namespace {

// Each call of Verdict rebuilds the result tables, stores a reference for test case 1 and raw
// findings for certification 1, then has StoreResults judge new test case 100 and reads the
// verdict back from the database. The first test drives this from a table of cases. The second
// leaves Verdict aside and checks which certification key a test case yields as its link row is
// emptied and then removed.
class TestCaseRunTest : public RecordsTest
{
protected:
    // The version that was run keeps `reference`, the run found `findings` on certification 1;
    // each entry is (check, severity, count). Returns the new version's verdict.
    QString Verdict(const QList<std::tuple<int, QString, int>>& reference,
                    const QList<std::tuple<int, QString, int>>& findings)
    {
        // Both result tables are emptied whole, so neither the fixture's rows nor an earlier
        // call's can enter the counts.
        data->Execute("delete from TestCaseResult");
        data->Execute("delete from ComplianceResult");
        data->Execute("delete from TestCase where TestCaseID = 100");
        // PassFail and Results are left out here; StoreResults has to fill them.
        data->Execute("insert into TestCase (TestCaseID, TestGroup, Thread, CaseNum, Approved, Timestamp) values "
                      "(100, 'MW', '01', '001', 'Unapproved', #1/1/2030#)");
        int id = 0;
        // A reference entry becomes one row holding its count, with keys from 1001 up. The name is
        // selected from ComplianceCheck, so an unknown check number would insert nothing.
        for (const auto& [check, severity, count] : reference)
            data->Execute(QStringLiteral("insert into TestCaseResult (TestCaseResultID, TestCaseID, Name, Severity, "
                                         "Count) select %1, 1, Name, '%2', %3 from ComplianceCheck where "
                                         "ComplianceCheckID = %4")
                              .arg(++id + 1000)
                              .arg(severity)
                              .arg(count)
                              .arg(check));
        // A finding entry becomes as many rows as its count, told apart by station: a count of 3
        // gives StationID 1, 2 and 3.
        for (const auto& [check, severity, count] : findings)
            for (int i = 0; i < count; ++i)
                data->Execute(QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, ComplianceCheckID, "
                                             "Entity, CplSqlKey, Severity, Message) values ('CertificationID = 1', "
                                             "%1, 'Station', 'StationID = %2', '%3', 'found')")
                                  .arg(check)
                                  .arg(i + 1)
                                  .arg(severity));
        // Must follow the inserts above, which chose their own keys, and precede StoreResults,
        // which adds rows to TestCaseResult.
        dd->InitializeMaxKeys();
        TestCaseRun::StoreResults(*dd, data, "TestCaseID = 100", "TestCaseID = 1", "CertificationID = 1", "summary");
        EXPECT_EQ(Stored("select Results from TestCase where TestCaseID = 100"), "summary");
        return Stored("select PassFail from TestCase where TestCaseID = 100");
    }
};

TEST_F(TestCaseRunTest, PassesOnlyWhenTheFindingsEqualTheReferenceWithoutSyntaxErrors)
{
    using Rows = QList<std::tuple<int, QString, int>>;
    struct Case {
        const char* what;
        // List a check and severity pair once per case: the row count below is compared with the
        // number of entries.
        Rows reference, findings;
        const char* verdict;
    } cases[] = {
        {"no reference, nothing found", {}, {}, "PASS"},
        {"no reference, a finding", {}, {{1, "FAILURE", 1}}, "FAIL"},
        {"equal failures", {{1, "FAILURE", 2}, {2, "NOTE", 1}}, {{1, "FAILURE", 2}, {2, "NOTE", 1}}, "PASS"},
        {"equal, but a syntax error", {{1, "SYNTAX ERROR", 1}}, {{1, "SYNTAX ERROR", 1}}, "FAIL"},
        {"a count differs", {{1, "FAILURE", 2}}, {{1, "FAILURE", 3}}, "FAIL"},
        {"a reference row not found again", {{1, "FAILURE", 1}, {2, "NOTE", 1}}, {{1, "FAILURE", 1}}, "FAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For "a count differs", three raw rows become one result row with count 3 against the
        // reference's 2, hence FAIL.
        EXPECT_EQ(Verdict(c.reference, c.findings), c.verdict);
        // One result row per check and severity of the run, with its count.
        EXPECT_EQ(Stored("select count(*) from TestCaseResult where TestCaseID = 100").toInt(), c.findings.size());
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(TestCaseRunTest, ATestCaseWithoutItsCertificationCannotRun)
{
    EXPECT_EQ(TestCaseRun::CertificationKey(*dd, data, "TestCaseID = 1"), "CertificationID = 1");
    // The Null comes before the delete, while there is still a link row to update; both states
    // must give an empty key.
    data->Execute("update TestCaseCertification set CertificationID = Null where TestCaseID = 1");
    EXPECT_EQ(TestCaseRun::CertificationKey(*dd, data, "TestCaseID = 1"), "");
    data->Execute("delete from TestCaseCertification where TestCaseID = 1");
    EXPECT_EQ(TestCaseRun::CertificationKey(*dd, data, "TestCaseID = 1"), "");
}

}  // namespace
