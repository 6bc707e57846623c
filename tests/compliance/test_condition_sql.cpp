// Condition texts: the function calls cut out, the select built, the readable SQL, and the
// condition texts from outside that must run nothing.
#include "ComplianceFixture.h"
#include "compliance/ComplianceConditionGuard.h"

// A call leaves the SQL together with the AND that joined it, so the rest stays a valid condition.
// A NOT before a call moves into the call's text in lower case: "NOT {TESTFLAG X} AND
// [Stations.SID] = 'Land'" gives the SQL "[Stations.SID] = 'Land'" and the call "not TESTFLAG X".
// A condition made of calls alone leaves an empty SQL part.
TEST(ComplianceConditionText, CallsAreCutOutOfTheCondition)
{
    struct Case {
        const char* condition;
        const char* sqlPart;
        QStringList calls;
    } cases[] = {
        {"{SETFLAG X}", "", {"SETFLAG X"}},
        {"NOT {TESTFLAG X} AND [Stations.SID] = 'Land'", "[Stations.SID] = 'Land'", {"not TESTFLAG X"}},
        {"{SETFLAG A} AND {TESTFLAG B} AND [T.F] > 1", "[T.F] > 1", {"SETFLAG A", "TESTFLAG B"}},
        {"[T.F] > 1", "[T.F] > 1", {}},
        {"{RXFREQTEST}", "", {"RXFREQTEST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        // Declared inside the loop so that the comparison below sees the calls of this case alone.
        QStringList calls;
        EXPECT_EQ(clsComplianceCheck::ExtractUserFunctions(QString::fromUtf8(c.condition), calls), QString::fromUtf8(c.sqlPart));
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(ComplianceConditionText, ACallWrittenTwiceIsAnError)
{
    QStringList calls;
    // The two calls differ only in letter case, so duplicates are matched without regard to case.
    EXPECT_THROW(clsComplianceCheck::ExtractUserFunctions(QStringLiteral("{SETFLAG A} AND {setflag a}"), calls), VbError);
}

TEST(ComplianceConditionText, GuardRefusesForgedConditions)
{
    // "1 = 1) or (1 = 1" has as many opening as closing parentheses, so comparing the totals would
    // not catch it; it closes a parenthesis that it never opened.
    const char* refused[] = {
        "1 = 1; DROP TABLE Certification",
        "1 = 1) or (1 = 1",
        "1 = 1) union select * from Certification where (1 = 1",
        "ATTACH DATABASE 'x.db' AS other",
        "Exists (select * from Certification in 'c:\\other.mdb')",
        "load_extension('evil') = 1",
        "[Stations.SID] = 'Land",
        "Shell('calc') = 0",
    };
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ComplianceConditionGuard::CheckCondition(QString::fromUtf8(text)).isEmpty());
    }
    // Subselects, In lists, IsNull and between must stay usable. In the last text the parentheses,
    // the brackets and the doubled quote stand inside a literal and must not be read as structure.
    const char* allowed[] = {
        "[Stations.SID] = 'Land Mobile'",
        "Exists (select * from TxEmDes where TxEmDes.NecessaryBW > 12500)",
        "[RequestedModes.RadioService] In (select RadioService from SelStnClasses)",
        "IsNull([Couplings.CouplingLoss]) and [RequestedModes.LowFreq] between 1 and 2",
        "True",
        "Name = 'it''s (not) [a] bracket'",
    };
    for (const char* text : allowed) {
        SCOPED_TRACE(text);
        // CheckCondition returns an empty string for an accepted text; comparing the strings
        // prints its message when the test fails.
        EXPECT_EQ(ComplianceConditionGuard::CheckCondition(QString::fromUtf8(text)), QString());
    }
}

using ComplianceSelect = ComplianceTest;

TEST_F(ComplianceSelect, FieldReferencesBecomeJoinedColumns)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("RequestedMode"), QString(), QString());
    const QString sql = check->BuildSelectSql(QStringLiteral("[RequestedModes.LowFreq] > 10\r\n"));
    EXPECT_TRUE(sql.contains(QStringLiteral("[RequestedModes].[LowFreq] > 10")));
    // The key is built as text in the select, so mode 7 yields "ReqModeID = 7", the form in which
    // findings store their CplSqlKey.
    EXPECT_TRUE(sql.contains(QStringLiteral("'ReqModeID = ' & [RequestedModes].[ReqModeID]")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Certification.CertificationID = 3")));
    // A joined row without a mode would otherwise yield a key with no number.
    EXPECT_TRUE(sql.contains(QStringLiteral("not IsNull([RequestedModes].[ReqModeID])")));

    // An unknown table is reported through the return value, not by an exception, so a non-empty
    // result is not necessarily SQL. A blank condition or an unknown entity gives an empty string.
    EXPECT_EQ(check->BuildSelectSql(QStringLiteral("[NoSuchTable.X] = 1")), QStringLiteral("Invalid table name NoSuchTable"));
    EXPECT_EQ(check->BuildSelectSql(QStringLiteral("  ")), QString());
    check->SetEntityName(QStringLiteral("No such node"));
    EXPECT_EQ(check->BuildSelectSql(QStringLiteral("True")), QString());
}

TEST_F(ComplianceSelect, StationLocationKeysComeFromTheStationsLocation)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("Station Location"), QString(), QString());
    const QString sql = check->BuildSelectSql(QStringLiteral("True"));
    EXPECT_TRUE(sql.contains(QStringLiteral("left outer join Location as StnLoc")));
    EXPECT_TRUE(sql.contains(QStringLiteral("StnLoc.[LocationID]")));
}

TEST_F(ComplianceSelect, DataPathGoesIntoTheConditionWithQuotesDoubled)
{
    QDir(folder.path()).mkpath(QStringLiteral("it's"));
    // TearDown puts the earlier data path back, so this second change needs no cleanup here.
    modKavloUtilities::SetDataPath(folder.filePath(QStringLiteral("it's")));
    auto check = Evaluator();
    Define(*check, QStringLiteral("Certification"), QString(), QString());
    const QString sql = check->BuildSelectSql(QStringLiteral("[Certification.Title] <> '%DATAPATH%'"));
    // The quote after the s is the literal's own closing one, so the path goes in without a
    // trailing separator.
    EXPECT_TRUE(sql.contains(QStringLiteral("it''s'")));
}

TEST_F(ComplianceSelect, ReadableSqlShowsCallsInBothPasses)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("{SETFLAG A} AND [RequestedModes.LowFreq] > 1"),
           QString());
    // The flag call is listed before the select as pass 1 and again after it as pass 2.
    const QString text = check->SummarizeSql(check->QualifyingConditions());
    EXPECT_TRUE(text.startsWith(QStringLiteral("IF Pass 1 of the following User-defined Functions:\r\n  SETFLAG A\r\nAND IF\r\nselect distinct")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("AND IF Pass 2 of the following User-defined Functions:\r\n  SETFLAG A")));
    EXPECT_EQ(check->SummarizeSql(QString()), QString());

    check->DisplaySql();
    // Asserted, because the next lines dereference the dialog.
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Compliance Check SQL"));
    EXPECT_TRUE(dialogs.Last()->text.contains(QStringLiteral(") THEN IF (")));
}

TEST_F(ComplianceSelect, ForgedConditionsRunNothing)
{
    const char* forged[] = {
        "1 = 1; DELETE FROM Certification",
        "1 = 1) or (1 = 1",
        "ATTACH DATABASE 'other.mdb' AS other",
        "Exists (select * from Certification in 'other.mdb')",
    };
    const qint32 certifications = Count(QStringLiteral("select count(*) from Certification"));
    for (const char* text : forged) {
        SCOPED_TRACE(text);
        // The cases share one database, so the findings of the previous one must go before the
        // exact comparison below.
        data->Execute(QStringLiteral("delete * from ComplianceResult"));
        auto check = Evaluator();
        Define(*check, QStringLiteral("Certification"), QString(), QString::fromUtf8(text));
        EXPECT_EQ(check->ExecuteComplianceCheck(), 1);
        // The finding carries SYNTAX ERROR in place of the FAILURE that Define sets, and is filed
        // under the key of the certification itself.
        EXPECT_EQ(Findings(), QStringList{QStringLiteral("Certification|CertificationID = 3|SYNTAX ERROR")});
        EXPECT_EQ(check->ErrorCount(clsComplianceCheck::SyntaxError), 1);
        EXPECT_EQ(LeftoverTables(), 0);
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from Certification")), certifications);
}

// The statement forms the functions rely on, as the database layer translates them.
TEST_F(ComplianceSelect, SelectIntoFromDerivedTableAndDeleteWithCorrelatedExists)
{
    // TmpA gets modes 1, 2 and 3.
    data->Execute(QStringLiteral("select * into TmpA from (select ReqModeID, LowFreq from RequestedModes where ReqModeID < 4)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpA")), 3);
    data->Execute(QStringLiteral("select * into TmpB from (select ReqModeID, LowFreq from RequestedModes) where ReqModeID in "
                                 "(select ReqModeID from TmpA)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpB")), 3);
    // Only mode 1 meets both conditions of the subselect, so TmpB keeps 2 and 3.
    data->Execute(QStringLiteral("delete from TmpB b where exists (select True from TmpA a where a.ReqModeID = b.ReqModeID "
                                 "and a.ReqModeID = 1)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpB")), 2);
    // Mode 3 is spared by the first condition and mode 2 by its row in TmpB, so only mode 1 goes
    // and two rows remain.
    data->Execute(QStringLiteral("delete from TmpA a where a.ReqModeID <> 3 and not exists (select True from TmpB b where "
                                 "a.ReqModeID = b.ReqModeID)"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TmpA")), 2);
}
