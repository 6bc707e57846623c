// Whole runs on a demo certification, and the forced receiver rows that stand only during one.
#include "ComplianceFixture.h"
#include "compliance/ComplianceRun.h"
#include "compliance/ForcedReceiverRows.h"

using compliance::ComplianceRunner;
using compliance::RunRequest;
using compliance::RunResult;

// Fixture for tests that drive a ComplianceRunner on the database of ComplianceTest. Tests that
// run checks build their input with Request and then compare the stored rows as well as the
// RunResult.
class ComplianceRunTest : public ComplianceTest
{
protected:
    // The record key is SQL text, "CertificationID = 3" unless a test passes another number. The
    // checks filter and the kind of summary keep their defaults; a test that needs others sets
    // them on the returned request.
    RunRequest Request(const QStringList& categories, qint32 certification = 3)
    {
        RunRequest r;
        r.logicalRecordName = QStringLiteral("Certification");
        r.logicalRecordSqlKey = QStringLiteral("CertificationID = %1").arg(certification);
        r.categories = categories;
        return r;
    }
    // Certification 3's link 6 (towards the land mobile station 303) loses its receiver, and
    // station 301 gets an unlinked receiver on 150 MHz: 3 lines start at 301, so 3 forced rows.
    void PrepareForcing(double receiverFrequency = 150000000)
    {
        data->Execute(QStringLiteral("update LinkEquipments set ReceiverID = 0 where LinkEqID = 6"));
        // The fixed key 20 is relied on later: the forced equipment is recognized by ReceiverID =
        // 20. It also means that this method can run only once on the same data, unless the rows
        // are rolled back in between.
        data->Execute(QStringLiteral("insert into StationReceiver (StationReceiverID, StationID, RxID) values (20, 301, 8)"));
        // Format 'f' with no decimals writes every digit. The default format keeps six significant
        // digits, so 50000001 would become 5e+07 and fall on the other side of the band limit that
        // a test probes.
        data->Execute(QStringLiteral("insert into RxFreq (RxFreqID, RxID, FixedFreq, FixedFreqInd) values (20, 8, %1, True)")
                          .arg(QString::number(receiverFrequency, 'f', 0)));
    }
    qint32 Rows(const char* table) { return Count(QStringLiteral("select count(*) from ") + QString::fromUtf8(table)); }

    // Built on null pointers only to have a member. SetUp replaces it once the base class has
    // opened the data, and no test uses it before that.
    ComplianceRunner runner{nullptr, nullptr};
    void SetUp() override
    {
        // The base must go first, because the next line reads the connection and the dictionary
        // that it provides.
        ComplianceTest::SetUp();
        runner = ComplianceRunner(data, dd.get());
    }
};

// The demo's checks fall into three named categories and one without a name, which stands for the
// checks that have none.
TEST_F(ComplianceRunTest, CategoriesOfTheDemoWithTheMandatoryOne)
{
    const auto categories = runner.AvailableCategories(QStringLiteral("Certification"));
    QStringList names;
    qint32 total = 0;
    for (const auto& c : categories) {
        names << c.name;
        total += c.count;
    }
    // Sorted so that the test does not depend on the order in which the runner lists them; the
    // empty name then comes first.
    names.sort();
    EXPECT_EQ(names, (QStringList{QString(), QStringLiteral("Allocation"), QStringLiteral("Equipment"),
                                  QStringLiteral("Spectrum Policy")}));
    // The counts must add up to all checks of this record type. A grouping that dropped the checks
    // without a category would come out too small here.
    EXPECT_EQ(total, Count(QStringLiteral("select count(*) from ComplianceCheck where LogicalRecordName = 'Certification'")));
    EXPECT_EQ(runner.MandatoryCategories(QStringLiteral("Certification"), QStringLiteral("CertificationID = 3")),
              QStringList{QStringLiteral("Spectrum Policy")});
    // The names become SQL literals, so the apostrophe in B'C is doubled; a single one would end
    // the literal early.
    EXPECT_EQ(ComplianceRunner::SelectedCategoriesSql({QStringLiteral("A"), QStringLiteral("B'C")}), QStringLiteral("'A','B''C'"));
}

// A rule applies when its record type matches and its constraint holds for the record. The
// Transmitter rule has an empty constraint, yet 'Other' must not appear in any list for a
// certification.
TEST_F(ComplianceRunTest, MandatoryCategoriesFollowTheirRules)
{
    data->Execute(QStringLiteral("insert into ComplianceMandatoryCategory (LogicalRecordName, Categories, [Constraint]) "
                                 "values ('Certification', 'Allocation|Equipment', 'Stage = 4')"));
    data->Execute(QStringLiteral("insert into ComplianceMandatoryCategory (LogicalRecordName, Categories, [Constraint]) "
                                 "values ('Transmitter', 'Other', '')"));
    const QString certification = QStringLiteral("Certification");
    // Certification 3 meets Stage = 4, so 'Allocation|Equipment' is split at the bar and both
    // names follow the one from the demo's own rule. The comparison includes the order.
    EXPECT_EQ(runner.MandatoryCategories(certification, QStringLiteral("CertificationID = 3")),
              (QStringList{QStringLiteral("Spectrum Policy"), QStringLiteral("Allocation"), QStringLiteral("Equipment")}));
    EXPECT_EQ(runner.MandatoryCategories(certification, QStringLiteral("CertificationID = 1")),
              QStringList{QStringLiteral("Spectrum Policy")});
    // A rule that cannot be read keeps its categories mandatory.
    data->Execute(QStringLiteral("update ComplianceMandatoryCategory set [Constraint] = '(Stage = 4' where "
                                 "Categories = 'Allocation|Equipment'"));
    // Certification 1 did not meet the rule a moment ago and had one mandatory category. With the
    // bracket left open the rule counts as met, which gives 1 + 2 = 3.
    EXPECT_EQ(runner.MandatoryCategories(certification, QStringLiteral("CertificationID = 1")).size(), 3);
}

TEST_F(ComplianceRunTest, ARunLeavesItsFindingsOnceWithTotalsAndAStatusLogEntry)
{
    // A finding left by another certification. The run has to clear it too, as the count of rows
    // with a foreign key shows further down.
    data->Execute(QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, Entity, CplSqlKey, ComplianceCheckID, "
                                 "Severity) values ('CertificationID = 1', 'Station', 'StationID = 101', 1, 'NOTE')"));
    RunResult result;
    ASSERT_TRUE(runner.Run(Request({QStringLiteral("Spectrum Policy"), QStringLiteral("Equipment"), QStringLiteral("Allocation")}),
                           result))
        << result.error.toStdString();
    EXPECT_EQ(result.checksSelected, 9);
    EXPECT_EQ(result.outcomes.size(), 9);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ComplianceResult where LogicalRecordSqlKey <> 'CertificationID = 3'")), 0);
    // If a check's statement could not be run, the stored message is printed, so the failing check
    // can be found from the test output.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ComplianceResult where Severity = 'SYNTAX ERROR'")), 0)
        << CStr(Scalar(QStringLiteral("select Message from ComplianceResult where Severity = 'SYNTAX ERROR'"))).toStdString();
    const qint32 all = Rows("ComplianceResult");
    EXPECT_GT(all, 0);
    // Comparing all rows with the distinct ones shows that no check reported the same record twice
    // with the same severity, for example through a join that repeats it.
    EXPECT_EQ(all, Count(QStringLiteral("select count(*) from (select distinct Entity, CplSqlKey, ComplianceCheckID, Severity "
                                        "from ComplianceResult)")));
    // A missing required value counts as a failure in the totals, although it is stored under a
    // severity of its own.
    EXPECT_EQ(result.totals.failures,
              Count(QStringLiteral("select count(*) from ComplianceResult where Severity in ('FAILURE', 'REQUIRED VALUE MISSING')")));
    EXPECT_EQ(result.totals.warnings, Count(QStringLiteral("select count(*) from ComplianceResult where Severity = 'WARNING'")));
    EXPECT_EQ(result.totals.notes, Count(QStringLiteral("select count(*) from ComplianceResult where Severity = 'NOTE'")));
    // The flag of SP-002 reaches SP-003, which reports the mobile stations.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ComplianceResult where ComplianceCheckID = 3")), 2);

    // The categories stand in the order of the request, joined by a comma without a blank. The
    // same text is expected in the result and in the status log.
    const QString expected = QStringLiteral("In categories Spectrum Policy,Equipment,Allocation: ") + result.totals.Line1() +
                             QStringLiteral(", ") + result.totals.Line2();
    EXPECT_EQ(result.summary, expected);
    // The description goes through SqlLiteral because it is compared as a quoted text. Exactly one
    // entry may match, so a run that logged twice would fail here.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from CertificationStatusLog where CertificationID = 3 and "
                                   "Status = 'COMPLIANCE CHECK' and Description = ") +
                    modAdoUtilities::SqlLiteral(expected)),
              1);
}

TEST_F(ComplianceRunTest, ChecksWithoutACategoryCanBeRun)
{
    RunResult result;
    // A list holding one null string asks for the checks without a category; it is not an empty
    // list.
    ASSERT_TRUE(runner.Run(Request({QString()}), result));
    ASSERT_EQ(result.outcomes.size(), 1);
    EXPECT_EQ(result.outcomes.first().complianceCheckID, 10);
    EXPECT_EQ(result.outcomes.first().Status(), QStringLiteral("NOTE"));
    EXPECT_EQ(Findings(), QStringList{QStringLiteral("Link|LinkID = 12|NOTE")});
}

// A filter that is not one plain condition makes Run return false with an error, before it touches
// the earlier findings or the checks.
TEST_F(ComplianceRunTest, ARefusedFilterRunsNothing)
{
    data->Execute(QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, Severity) values ('kept', 'NOTE')"));
    // The first filter carries a second statement. The second has as many closing as opening
    // brackets but closes before it opens, so comparing their numbers would not be enough to
    // refuse it.
    for (const char* filter : {"Name <> '' ; delete * from ComplianceCheck", "1=1) or (1=1"}) {
        SCOPED_TRACE(filter);
        RunRequest request = Request({QStringLiteral("Equipment")});
        request.checksFilter = QString::fromUtf8(filter);
        RunResult result;
        EXPECT_FALSE(runner.Run(request, result));
        EXPECT_FALSE(result.error.isEmpty());
        // The row 'kept' is still there, so the refusal comes before the old findings are cleared.
        EXPECT_EQ(Rows("ComplianceResult"), 1);
        EXPECT_EQ(Rows("ComplianceCheck"), 10);
    }
    RunRequest request = Request({QStringLiteral("Equipment")});
    // An ordinary condition with the * wildcard is still accepted and narrows the Equipment checks
    // to one.
    request.checksFilter = QStringLiteral("Name Like 'EQ-003*'");
    RunResult result;
    ASSERT_TRUE(runner.Run(request, result));
    EXPECT_EQ(result.outcomes.size(), 1);
}

// Cancel while a check's statement runs stops that statement; the run ends after the checks
// that ran before it, which keep their findings and counts, and the stopped check leaves nothing.
TEST_F(ComplianceRunTest, CancelStopsTheRunningCheckAndKeepsTheChecksThatRan)
{
    // A subquery over seven copies of the stations: 29^7 rows, far longer than any test.
    QStringList copies, names;
    for (int i = 1; i <= 7; ++i) {
        copies << QStringLiteral("Stations s%1").arg(i);
        names << QStringLiteral("s%1.Name").arg(i);
    }
    // The comparison needs a name from each of the seven copies, so it cannot be decided on fewer
    // tables. No joined name equals 'none', so exists finds no row at which it could stop early.
    const QString slow = QStringLiteral("exists (select 1 from ") + copies.join(QStringLiteral(", ")) +
                         QStringLiteral(" where ") + names.join(QStringLiteral(" & ")) + QStringLiteral(" = 'none')");
    // %2 is used twice, as the name and as the message. %4 stands without quotes because the test
    // text arrives as a finished SQL literal.
    const QString insert = QStringLiteral("insert into ComplianceCheck (ComplianceCheckID, Name, Category, [Order], "
                                          "LogicalRecordName, EntityName, Test, Severity, Message, Approved) values "
                                          "(%1, '%2', 'Slow', %3, 'Certification', 'General Information', %4, "
                                          "'FAILURE', '%2.', 'Approved')");
    // Quick has order 1 and a condition that is true for every record, so it leaves failures
    // before Slow, with order 2, begins.
    data->Execute(insert.arg(89).arg("Quick").arg(1).arg(modAdoUtilities::SqlLiteral(QStringLiteral("1 = 1"))));
    data->Execute(insert.arg(90).arg("Slow").arg(2).arg(modAdoUtilities::SqlLiteral(slow)));
    bool firstDone = false;
    int asked = 0;
    // Returning false means that the progress callback never cancels here; the stop comes from the
    // cancel check alone.
    runner.SetProgress([&](qint32 position, qint32, const QString&, const QString&) {
        firstDone = position >= 1;
        return false;
    });
    // Questions are counted only after the first check is done, and the third one answers yes. A
    // final count of 3 therefore also shows that the run did not ask again after that answer.
    runner.SetCancelCheck([&] { return firstDone && ++asked >= 3; });
    RunResult result;
    // A canceled run is not a failed one: Run returns true, the error stays empty and only the
    // canceled flag tells.
    ASSERT_TRUE(runner.Run(Request({QStringLiteral("Slow")}), result)) << result.error.toStdString();
    EXPECT_TRUE(result.canceled);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(result.outcomes.size(), 1);
    EXPECT_EQ(result.outcomes[0].name, QStringLiteral("Quick"));
    EXPECT_GT(result.totals.failures, 0);
    EXPECT_TRUE(result.summary.contains(result.totals.Line1())) << result.summary.toStdString();
    EXPECT_GT(Rows("ComplianceResult"), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ComplianceResult where ComplianceCheckID = 90")), 0);
    EXPECT_EQ(data->TransactionLevel(), 0);

    // The connection is whole again and asks no more: the next run runs whole.
    runner.SetCancelCheck({});
    // Both callbacks refer to local variables of this test, so they are taken off before the next
    // run. The count staying at 3 confirms that nothing asks any more.
    runner.SetProgress({});
    ASSERT_TRUE(runner.Run(Request({QStringLiteral("Equipment")}), result)) << result.error.toStdString();
    EXPECT_FALSE(result.canceled);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(data->TransactionLevel(), 0);
}

// When no check is selected, the earlier findings stay. The summary still names the requested
// category and gives zero for each severity.
TEST_F(ComplianceRunTest, ListRunWithoutChecksKeepsTheFindings)
{
    data->Execute(QStringLiteral("insert into ComplianceResult (LogicalRecordSqlKey, Severity) values ('kept', 'NOTE')"));
    RunRequest request = Request({QStringLiteral("No such category")});
    request.summary = RunRequest::Summary::ChecksList;
    RunResult result;
    ASSERT_TRUE(runner.Run(request, result));
    EXPECT_EQ(Rows("ComplianceResult"), 1);
    EXPECT_EQ(result.summary, QStringLiteral("In categories No such category: 0 FAILUREs, 0 WARNINGs, 0 NOTEs"));
}

TEST_F(ComplianceRunTest, CancelStopsAfterTheCurrentCheck)
{
    // Returning true from the progress callback cancels, but only between checks: the one just run
    // stays in the outcomes and the other Equipment checks are not started.
    runner.SetProgress([](qint32, qint32, const QString&, const QString&) { return true; });
    RunRequest request = Request({QStringLiteral("Equipment")});
    request.summary = RunRequest::Summary::ChecksList;
    const qint32 entries = Rows("CertificationStatusLog");
    RunResult result;
    ASSERT_TRUE(runner.Run(request, result));
    EXPECT_TRUE(result.canceled);
    EXPECT_EQ(result.outcomes.size(), 1);
    // Canceled with the ChecksList summary, the run writes neither a summary nor a log entry. The
    // canceled run of a category further up does get its summary.
    EXPECT_TRUE(result.summary.isEmpty());
    EXPECT_EQ(Rows("CertificationStatusLog"), entries);
}

TEST_F(ComplianceRunTest, ForcedRowsStandDuringTheRunOnlyAlsoAfterAFailure)
{
    PrepareForcing();
    const qint32 couplings = Rows("Couplings"), equipment = Rows("LinkEquipments"), modes = Rows("RequestedModes");
    QList<qint32> seen;
    runner.SetProgress([&](qint32, qint32, const QString&, const QString&) {
        // Counts the forced modes while the run is going on, as the difference from the number
        // before it.
        seen << Rows("RequestedModes") - modes;
        return false;
    });
    RunResult result;
    ASSERT_TRUE(runner.Run(Request({QStringLiteral("Equipment")}), result)) << result.error.toStdString();
    // Three Equipment checks give three calls, and each sees all three forced rows: they stand
    // from before the first check until after the last.
    EXPECT_EQ(seen, (QList<qint32>{3, 3, 3}));
    EXPECT_EQ(Rows("Couplings"), couplings);
    EXPECT_EQ(Rows("LinkEquipments"), equipment);
    EXPECT_EQ(Rows("RequestedModes"), modes);
    EXPECT_EQ(Rows("ForcedCompChkPKs"), 0);

    // A run that fails part-way leaves nothing of itself: no forced row, the earlier findings.
    const qint32 findings = Rows("ComplianceResult");
    // The exception stands for a database failure in the middle of a run. The return type is
    // spelled out because a body that only throws would be deduced as void.
    runner.SetProgress([&](qint32, qint32, const QString&, const QString&) -> bool {
        throw db::DbError(db::errDiskFull, QStringLiteral("Disk full"));
    });
    // Run catches the error and hands its text back in the result. The failed run must also undo
    // its clearing of the findings, so their number equals that after the first run.
    EXPECT_FALSE(runner.Run(Request({QStringLiteral("Equipment")}), result));
    EXPECT_EQ(result.error, QStringLiteral("Disk full"));
    EXPECT_EQ(Rows("RequestedModes"), modes);
    EXPECT_EQ(Rows("ForcedCompChkPKs"), 0);
    EXPECT_EQ(Rows("ComplianceResult"), findings);
}

TEST_F(ComplianceRunTest, ForcingTakesReceiversInTheListedBandsOnly)
{
    // Each case gives a receiver frequency in hertz and the number of rows it should force.
    // 50000000 is still taken and 50000001 is not, so that limit belongs to the band.
    struct Case {
        double frequency;
        qint32 rows;
    } cases[] = {{2000000, 3}, {50000000, 3}, {50000001, 0}, {406099999, 0}, {420000000, 3}, {151000000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        // Every case prepares the same rows with the same keys. Without the rollback at the end,
        // the second pass would insert key 20 again and find link 6 already changed.
        data->BeginTrans();
        PrepareForcing(c.frequency);
        const qint32 before = Rows("Couplings");
        EXPECT_EQ(ForcedReceiverRows::ForceRxComplianceChkOnGeneric(3, data), c.rows);
        EXPECT_EQ(Rows("Couplings") - before, c.rows);
        // One entry is kept per forcing, not per row: three forced rows give one entry, and none
        // is written when nothing was forced.
        EXPECT_EQ(Rows("ForcedCompChkPKs"), c.rows > 0 ? 1 : 0);
        // The forced equipment names the unlinked receiver and no receiving antenna: the table
        // has no column for the link's transmitting station, and an antenna key taken from a
        // station key would name some other station's antenna.
        EXPECT_EQ(Count(QStringLiteral("select count(*) from LinkEquipments where ReceiverID = 20 and RxAntennaID = 0")),
                  c.rows);
        // Forced a second time nothing new is found: the receiver is linked now.
        EXPECT_EQ(ForcedReceiverRows::ForceRxComplianceChkOnGeneric(3, data), 0);
        // The clean-up is given only the connection, so it depends on the entry stored by the
        // forcing to know which rows to delete.
        ForcedReceiverRows::ForcedComplianceCheckCleanUp(data);
        EXPECT_EQ(Rows("Couplings"), before);
        EXPECT_EQ(Rows("ForcedCompChkPKs"), 0);
        data->RollbackTrans();
    }
}

// A plain TEST without the database, since the number is read from the key text alone.
TEST(ForcedReceiverRowsKey, CertificationIdComesFromTheKeyText)
{
    struct Case {
        const char* key;
        qint32 id;
    } cases[] = {{"CertificationID = 17", 17}, {"CertificationID=  4.6", 5}, {"CertificationID = x", 0}, {"no key", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ForcedReceiverRows::GetCertificationID(QString::fromUtf8(c.key)), c.id);
    }
}
