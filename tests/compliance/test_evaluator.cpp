// The evaluator: loading a check, the two stages, findings, duplicates, flags and the run log.
#include "ComplianceFixture.h"

#include <QTextStream>

using ComplianceEvaluator = ComplianceTest;

// Severity words and levels convert both ways. The match is exact: "note" and "FAILURE " with its
// trailing blank both give 0, the level for no known severity. In the other direction 0 and 6 lie
// just outside the scale of 1 to 5 and give no word, so a caller must be ready for an empty
// result.
TEST(ComplianceSeverity, ScaleComparesWordsExactly)
{
    struct Case {
        const char* word;
        qint32 level;
    } cases[] = {{"NOTE", 1}, {"WARNING", 2}, {"FAILURE", 3}, {"REQUIRED VALUE MISSING", 4},
                 {"SYNTAX ERROR", 5}, {"note", 0}, {"", 0}, {"FAILURE ", 0}};
    for (const Case& c : cases) {
        // The trace names the word in a failure message, as all the cases share one expectation.
        SCOPED_TRACE(c.word);
        EXPECT_EQ(clsComplianceCheck::SeverityToLevel(QString::fromUtf8(c.word)), c.level);
    }
    EXPECT_EQ(clsComplianceCheck::LevelToSeverity(0), QString());
    EXPECT_EQ(clsComplianceCheck::LevelToSeverity(6), QString());
    EXPECT_EQ(clsComplianceCheck::LevelToSeverity(4), QStringLiteral("REQUIRED VALUE MISSING"));
}

// The same evaluator object is loaded twice, first with a stored check and then with a recordset
// that has no row. The second load must replace what the first one left, for example Order goes
// from 10 back to 1 and the curve links disappear.
TEST_F(ComplianceEvaluator, LoadsADemoCheckWithItsCurvesAndDefaultsAtTheEnd)
{
    auto check = Evaluator();
    ASSERT_TRUE(check->SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = 1")));
    EXPECT_EQ(check->Name(), QStringLiteral("SP-001 VHF land mobile emission mask"));
    EXPECT_EQ(check->Order(), 10);
    EXPECT_EQ(check->GetStdCurveID(QStringLiteral("LAND MOBILE 12.5 kHz emission mask")), 1);
    // A name without a link gives 0 and no exception, so callers have to test for 0 before they
    // use the ID.
    EXPECT_EQ(check->GetStdCurveID(QStringLiteral("other")), 0);
    // Counts are kept for levels up to 5, and asking for a level beyond the scale is an error, not
    // a count of 0.
    EXPECT_THROW(check->ErrorCount(6), VbError);

    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select * from ComplianceCheck where ComplianceCheckID = -1"), data, db::adOpenStatic,
             db::adLockReadOnly);
    // The recordset is at its end here. The check then takes its defaults and its ID is Null, so
    // the ID must not be read as a number before it has been tested.
    check->SetComplianceRecord(rs);
    EXPECT_TRUE(IsNull(check->ComplianceCheckID()));
    EXPECT_EQ(check->Order(), 1);
    EXPECT_EQ(check->Approved(), QStringLiteral("Unapproved"));
    EXPECT_TRUE(check->StdCurveIDs().isEmpty());
}

TEST_F(ComplianceEvaluator, FindingsAreTheQualifyingRowsThatFailTheTest)
{
    // The test text describes the fault: a row for which it is true becomes a finding. Mode 13 is
    // the one mode whose HighFreq lies above its LowFreq, so it alone is reported.
    auto check = Evaluator();
    // Certification 3 has modes 6..13; 13 spans a band.
    Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.RadioService] = 'Land Mobile'"),
           QStringLiteral("[RequestedModes.HighFreq] > [RequestedModes.LowFreq]"), QStringLiteral("WARNING"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 1);
    // A finding reads as entity, key condition and severity, joined by bars.
    EXPECT_EQ(Findings(), QStringList{QStringLiteral("RequestedMode|ReqModeID = 13|WARNING")});
    EXPECT_EQ(Scalar(QStringLiteral("select Message from ComplianceResult")).toString(),
              QStringLiteral("Finding of Test check"));
    EXPECT_EQ(check->ErrorCount(2), 1);
    // The working tables of a run must be gone when it ends, otherwise they would pile up in the
    // database from check to check.
    EXPECT_EQ(LeftoverTables(), 0);

    // An empty test reports every qualifying row; empty qualifying conditions qualify them all.
    data->Execute(QStringLiteral("delete * from ComplianceResult"));
    Define(*check, QStringLiteral("Station"), QString(), QString(), QStringLiteral("NOTE"));
    // Four stations qualify and, with no test to narrow them down, four findings are written and
    // the same number is returned.
    EXPECT_EQ(check->ExecuteComplianceCheck(), 4);
    EXPECT_EQ(Findings().size(), 4);
    EXPECT_EQ(Findings().first(), QStringLiteral("Station|StationID = 301|NOTE"));
}

TEST_F(ComplianceEvaluator, ATestOnAModesPowerReadsThatModesPower)
{
    // Certification 3 has seven VHF modes: 6, 8, 11 and 12 at 50 W, 7, 9 and 10 at 5 W, all of
    // one certification whose transmitters have both powers.
    auto check = Evaluator();
    // All seven modes qualify, and the limit of 19.95 separates 50 W from 5 W. If the power were
    // joined through the certification's transmitters, mode 7 with its 5 W would also meet a 50 W
    // row and be reported, giving seven findings and not four.
    Define(*check, QStringLiteral("RequestedMode"),
           QStringLiteral("[RequestedModes.LowFreq] >= 150000000 AND [RequestedModes.LowFreq] <= 174000000"),
           QStringLiteral("[TxPower.Power] > 19.95"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 4);
    // The expected list is in text order, which puts 11 and 12 before 6 and 8.
    EXPECT_EQ(Findings(), (QStringList{"RequestedMode|ReqModeID = 11|FAILURE", "RequestedMode|ReqModeID = 12|FAILURE",
                                       "RequestedMode|ReqModeID = 6|FAILURE", "RequestedMode|ReqModeID = 8|FAILURE"}));
    // The findings alone do not show which way the tables were joined, so the statement itself is
    // examined: from a mode, the power must be reached by the mode's own PowerID.
    const QString sql = check->BuildSelectSql(QStringLiteral("[TxPower.Power] > 19.95"));
    EXPECT_TRUE(sql.contains(QStringLiteral("left outer join TxPower on TxPower.PowerID = RequestedModes.PowerID")))
        << sql.toStdString();

    // Reported at the power itself, the power stays a row of the certification's transmitters.
    data->Execute(QStringLiteral("delete * from ComplianceResult"));
    Define(*check, QStringLiteral("Power"), QString(), QStringLiteral("[TxPower.Power] > 19.95"));
    const QString atPower = check->BuildSelectSql(QStringLiteral("[TxPower.Power] > 19.95"));
    // With Power as the reported entity the join runs by TxID. The same test text therefore gives
    // a different statement for each of the two entities.
    EXPECT_TRUE(atPower.contains(QStringLiteral("left outer join TxPower on Transmitter.TxID = TxPower.TxID")))
        << atPower.toStdString();
}

TEST_F(ComplianceEvaluator, NothingQualifiesNothingIsWrittenAndTheLogSaysSo)
{
    auto check = Evaluator();
    // No frequency is below 0, so the first stage ends with no rows and the missing test, which
    // would report them all, has nothing to report.
    Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.LowFreq] < 0"), QString(),
           QStringLiteral("NOTE"), 900, QStringLiteral("Nothing"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 0);
    EXPECT_TRUE(Findings().isEmpty());
    EXPECT_EQ(LeftoverTables(), 0);
    // The evaluator is destroyed before the log is read, so that the result does not depend on
    // what it still holds open or unwritten.
    check.reset();
    QFile log(clsComplianceCheck::LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The whole file is compared, so a line left by an earlier run would fail here. The file is
    // opened without text mode, which keeps the carriage return visible.
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("0 qualifying records Nothing\r\n"));
}

// The cases break a condition in four ways: an unknown table, an unknown field, a curve without a
// link and an unfinished comparison. Whichever stage fails, the outcome is the same single
// finding. It is placed at the certification and not at a station, since no station has been shown
// to be at fault.
TEST_F(ComplianceEvaluator, ABrokenConditionGivesOneSyntaxErrorAtTheRecordsRoot)
{
    struct Case {
        const char* qualifying;
        const char* test;
    } cases[] = {
        {"[NoSuchTable.X] = 1", ""},
        {"", "[Stations.NoSuchField] = 1"},
        {"", "{CURVETEST not linked}"},
        {"[Stations.SID] = ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.qualifying) + " / " + c.test);
        data->Execute(QStringLiteral("delete * from ComplianceResult"));
        // A new evaluator for each case keeps the error counts of one case out of the next.
        auto check = Evaluator();
        Define(*check, QStringLiteral("Station"), QString::fromUtf8(c.qualifying), QString::fromUtf8(c.test));
        EXPECT_EQ(check->ExecuteComplianceCheck(), 1);
        EXPECT_EQ(Findings(), QStringList{QStringLiteral("Certification|CertificationID = 3|SYNTAX ERROR")});
        EXPECT_EQ(check->ErrorCount(5), 1);
        // The error replaces the check's own severity: it counts at level 5 and leaves level 3 at
        // 0.
        EXPECT_EQ(check->ErrorCount(3), 0);
        EXPECT_EQ(LeftoverTables(), 0);
    }
}

// The same broken test gives a SYNTAX ERROR finding under another check name. Under this name it
// writes no row and raises no count, not even at level 5, so the log is the one place checked here
// where the error can be seen.
TEST_F(ComplianceEvaluator, TheExemptCheckStaysSilentButLogsItsError)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("Station"), QString(), QStringLiteral("[Stations.NoSuchField] = 1"),
           QStringLiteral("FAILURE"), 900, QStringLiteral("DARE-SYS-0001"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 0);
    EXPECT_TRUE(Findings().isEmpty());
    for (int level = 0; level <= 5; ++level)
        EXPECT_EQ(check->ErrorCount(level), 0);
    check.reset();
    QFile log(clsComplianceCheck::LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Error in DARE-SYS-0001: "))) << text.toStdString();
}

TEST_F(ComplianceEvaluator, DuplicateFindingsOfOneRowAndSeverityAreWrittenOnce)
{
    // The select with a false condition copies the columns of ComplianceResult without rows, which
    // gives EliminateDuplicates a table of the right shape.
    auto check = Evaluator();
    data->Execute(QStringLiteral("select * into TmpDup from ComplianceResult where False"));
    // The first two rows differ in their message alone and count as duplicates. The third differs
    // in severity and the fourth in its key, so both stay.
    const char* rows[] = {"'K', 'E', 'ReqModeID = 1', 9, 'NOTE', 'first', False",
                          "'K', 'E', 'ReqModeID = 1', 9, 'NOTE', 'second', False",
                          "'K', 'E', 'ReqModeID = 1', 9, 'WARNING', 'third', False",
                          "'K', 'E', 'ReqModeID = 2', 9, 'NOTE', 'fourth', False"};
    for (const char* r : rows)
        data->Execute(QStringLiteral("insert into TmpDup (LogicalRecordSqlKey, Entity, CplSqlKey, ComplianceCheckID, "
                                     "Severity, Message, ErrorFlag) values (") +
                      QString::fromUtf8(r) + u')');
    check->EliminateDuplicates(QStringLiteral("TmpDup"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpDup")), 3);
    // Of the two duplicates the one inserted first survives, and its message is the one a user
    // will read.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpDup where Message = 'first'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpDup where Message = 'second'")), 0);
}

// One evaluator runs all the definitions, because the flags live in it and outlast the change of
// check. Flag names are compared without regard to case: Wide, WIDE and wide are one flag. The
// order of the runs matters, as each builds on the flags left by the one before.
TEST_F(ComplianceEvaluator, FlagsPassFromOneCheckToTheChecksAfterIt)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("Station"), QStringLiteral("{TESTFLAG Wide}"), QString(), QStringLiteral("NOTE"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 0);

    Define(*check, QStringLiteral("Station"), QStringLiteral("[Stations.StationID] < 0"), QStringLiteral("{SETFLAG WIDE}"));
    check->ExecuteComplianceCheck();
    EXPECT_FALSE(check->IsFlagSet(QStringLiteral("wide")));   // a test's flag needs qualifying rows

    // Here the flag stands in the qualifying conditions. It is set even though the test then
    // matches no station, so a check can set a flag without writing a finding.
    Define(*check, QStringLiteral("Station"), QStringLiteral("{SETFLAG WIDE}"), QStringLiteral("[Stations.StationID] < 0"));
    check->ExecuteComplianceCheck();
    EXPECT_TRUE(check->IsFlagSet(QStringLiteral("wide")));

    Define(*check, QStringLiteral("Station"), QStringLiteral("{TESTFLAG Wide}"), QString(), QStringLiteral("NOTE"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 4);
    data->Execute(QStringLiteral("delete * from ComplianceResult"));
    // The flag is still set, so its negation excludes all four stations that the run before
    // reported.
    Define(*check, QStringLiteral("Station"), QStringLiteral("NOT {TESTFLAG Wide}"), QString(), QStringLiteral("NOTE"));
    EXPECT_EQ(check->ExecuteComplianceCheck(), 0);

    // The editor's test run neither sets nor tests flags.
    check->ClearFlags();
    check->SetEditorMode(true);
    qint32 shown = 0;
    // The viewer is handed the number of rows that passed the first stage.
    check->SetQualifyingRowsViewer([&](const QString&, qint32 rows) { shown = rows; });
    // The flag Wide has just been cleared, yet all four stations qualify: in this mode a flag test
    // does not hold rows back.
    Define(*check, QStringLiteral("Station"), QStringLiteral("{TESTFLAG Wide} AND {SETFLAG Other}"), QString());
    EXPECT_EQ(check->ExecuteComplianceCheck(), 4);
    EXPECT_EQ(shown, 4);
    EXPECT_FALSE(check->IsFlagSet(QStringLiteral("Other")));
}

TEST_F(ComplianceEvaluator, ASecondCheckStartsItsResultTablesAgain)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("Station"), QString(), QString());
    check->ExecuteComplianceCheck();
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("select * from ComplianceCheck where ComplianceCheckID = 9"), data, db::adOpenStatic,
             db::adLockReadOnly);
    check->SetComplianceRecord(rs);
    // Loading a record puts the working table name back to TmpCC0, whatever the run before had
    // reached.
    EXPECT_EQ(check->GetTmpTableName(), QStringLiteral("TmpCC0"));
}
