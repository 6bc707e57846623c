// Pseudo code: conversion both ways, snippets, curve names, batch conversion and warnings.
#include "ComplianceFixture.h"
#include "compliance/CompliancePseudoCode.h"

namespace pc = CompliancePseudoCode;

class CompliancePseudo : public ComplianceTest
{
protected:
    // The name may carry formal parameters, as in Match(A, B). SqlLiteral supplies the quotes, so
    // the statement has none around its markers, and both texts go in with one arg call, which
    // keeps a percent marker inside the name from being replaced by the text.
    void Snippet(const QString& name, const QString& text)
    {
        data->Execute(QStringLiteral("insert into ComplianceSnippet (Name, Text) values (%1, %2)")
                          .arg(modAdoUtilities::SqlLiteral(name), modAdoUtilities::SqlLiteral(text)));
    }
};

// The text before THEN IF becomes the qualifying conditions and the rest the test. With one IF
// there is just a test. The keywords count in capitals only, so the lower-case line passes through
// whole as a test. A third IF has no place to go: its THEN IF stays in the test between asterisks,
// where the user can see it.
TEST_F(CompliancePseudo, PseudoCodeSplitsIntoQualifyingConditionsAndTest)
{
    struct Case {
        const char* pseudo;
        const char* qualifying;
        const char* test;
    } cases[] = {
        {"IF [RequestedModes.LowFreq] > 30 THEN IF [RequestedModes.HighFreq] > 88 THEN FAIL", "[RequestedModes.LowFreq] > 30",
         "[RequestedModes.HighFreq] > 88"},
        {"IF X THEN FAIL", "", "X"},
        {"if x then fail", "", "if x then fail"},
        {"X = 'MOTIF A' THEN FAIL", "", "X = 'MOTA'"},
        {"IF A THEN IF B THEN IF C THEN FAIL", "A", "B ***THEN IF*** C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pseudo);
        const pc::Conversion r = pc::PseudoCodeToCode(data, QString::fromUtf8(c.pseudo));
        EXPECT_EQ(r.qualifying, QString::fromUtf8(c.qualifying));
        EXPECT_EQ(r.test, QString::fromUtf8(c.test));
        EXPECT_FALSE(r.empty);
    }
    // With nothing between IF and THEN the conversion reports itself as empty, which lets a caller
    // tell this from a converted text.
    EXPECT_TRUE(pc::PseudoCodeToCode(data, QStringLiteral("IF  THEN FAIL")).empty);
}

TEST_F(CompliancePseudo, SnippetsExpandWithTheirArguments)
{
    // The demo's VHF calls InRange(F, LO, HI) with three arguments.
    const pc::Conversion demo = pc::PseudoCodeToCode(data, QStringLiteral("IF {VHF} THEN FAIL"));
    EXPECT_EQ(demo.test, QStringLiteral("( [RequestedModes.LowFreq] >= 138000000 and [RequestedModes.LowFreq] <= 174000000 )"));

    Snippet(QStringLiteral("Match(A, B)"), QStringLiteral("x = A and y = B"));
    EXPECT_EQ(pc::PseudoCodeToCode(data, QStringLiteral("IF {Match(1, 2)} THEN FAIL")).test, QStringLiteral("x = 1 and y = B"));
    // A comma inside nested parentheses splits too: three arguments for two formals.
    EXPECT_EQ(pc::PseudoCodeToCode(data, QStringLiteral("IF {Match(1, In (2,3))} THEN FAIL")).test,
              QStringLiteral("{Match(1, In (2,3))}"));
    // A snippet's text goes in without parentheses of its own. After the expansion, not applies to
    // x = 1 alone and no longer to the whole condition, hence the warning.
    const pc::Conversion negated = pc::PseudoCodeToCode(data, QStringLiteral("IF not {Match(1, 2)} THEN FAIL"));
    EXPECT_TRUE(negated.warning.startsWith(QStringLiteral("'not {Match(1, 2)}' may not work as you intend")));
}

TEST_F(CompliancePseudo, SnippetsThatCallThemselvesStopWithAWarning)
{
    // Loop adds one call per pass and keeps its size nearly constant, whereas Twice doubles with
    // every pass. Both kinds of growth have to be stopped.
    Snippet(QStringLiteral("Loop"), QStringLiteral("a {Loop}"));
    Snippet(QStringLiteral("Twice"), QStringLiteral("{Twice} or {Twice}"));
    for (const char* pseudo : {"IF {Loop} THEN FAIL", "IF {Twice} THEN FAIL"}) {
        SCOPED_TRACE(pseudo);
        const pc::Conversion r = pc::PseudoCodeToCode(data, QString::fromUtf8(pseudo));
        EXPECT_TRUE(r.cycle);
        EXPECT_TRUE(r.warning.contains(QStringLiteral("without end")));
    }
    // A snippet whose text is part of its own call would grow the text on every pass.
    Snippet(QStringLiteral("Self"), QStringLiteral("Sel"));
    // The text Sel is found again inside the call that replaced it: Sel becomes {Self}, and the
    // next pass makes {{Self}f} of it. The two opening braces show that a second pass took place
    // and that the passes then came to an end.
    EXPECT_TRUE(pc::ReplaceSnippetTexts(data, QStringLiteral("Sel")).startsWith(QStringLiteral("{{")));
}

TEST_F(CompliancePseudo, SnippetsThatMultiplyWithinOnePassStopBeforeTheyTakeTheMemory)
{
    // Each snippet calls the next one twice: one pass would make 2^40 calls of the last.
    for (int i = 1; i < 40; ++i)
        Snippet(QStringLiteral("M%1").arg(i), QStringLiteral("{M%1} or {M%1}").arg(i + 1));
    // The chain ends here, so no snippet calls itself. It is still reported as a cycle, because
    // the size of the text is what stops it.
    Snippet(QStringLiteral("M40"), QStringLiteral("x = 1"));
    // A snippet text met many times, put back as a call far longer than itself.
    Snippet(QStringLiteral("Long") + QString(5000, u'g'), QStringLiteral("y"));
    const pc::Conversion r = pc::PseudoCodeToCode(data, QStringLiteral("IF {M1} THEN FAIL"));
    EXPECT_TRUE(r.cycle);
    EXPECT_TRUE(r.warning.contains(QStringLiteral("without end")));
    EXPECT_LE(r.test.size(), 1000000);
    // Without a limit, 100000 letters would each be replaced by a call of 5006 characters, about
    // 500 million in all.
    EXPECT_LE(pc::ReplaceSnippetTexts(data, QString(100000, u'y')).size(), 1000000);

    // The batch says so and leaves that check as it was; the others are converted.
    rights.certifier = true;
    // The two stored tests act as markers: kept must survive in check 5, whose pseudo code runs
    // away, and stale must be overwritten in check 4.
    data->Execute(QStringLiteral("update ComplianceCheck set PseudoCode = 'IF {M1} THEN FAIL', Test = 'kept' "
                                 "where ComplianceCheckID = 5"));
    data->Execute(QStringLiteral("update ComplianceCheck set Test = 'stale' where ComplianceCheckID = 4"));
    dialogs.ClearShown();
    QString error;
    // The result counts the checks that were changed, here check 4. The runaway snippet is shown
    // to the user and is not returned as an error, so the batch goes on.
    EXPECT_EQ(pc::BatchPseudoCodeToCode(data, dd.get(), true, &error), 1);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select Test from ComplianceCheck where ComplianceCheckID = 5")).toString(),
              QStringLiteral("kept"));
    EXPECT_NE(Scalar(QStringLiteral("select Test from ComplianceCheck where ComplianceCheckID = 4")).toString(),
              QStringLiteral("stale"));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.endsWith(QStringLiteral("The check is left as it was.")));
}

TEST_F(CompliancePseudo, ConditionTextsGoBackIntoPseudoCodeWithSnippetCalls)
{
    // This is the reverse of PseudoCodeToCode. If just one of the two texts is there, a single IF
    // is written, and if both are missing there is no pseudo code at all.
    EXPECT_EQ(pc::TestToPseudoCode(data, QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("IF A THEN IF B THEN FAIL"));
    EXPECT_EQ(pc::TestToPseudoCode(data, QStringLiteral("A"), QString()), QStringLiteral("IF A THEN FAIL"));
    EXPECT_EQ(pc::TestToPseudoCode(data, QString(), QString()), QString());
    // The condition equals the text of the snippet VHF, so the shorter call takes its place.
    EXPECT_EQ(pc::TestToPseudoCode(data, QString(), QStringLiteral("{InRange([RequestedModes.LowFreq], 138000000, 174000000)}")),
              QStringLiteral("IF {VHF} THEN FAIL"));
}

TEST_F(CompliancePseudo, CurveTestsResolveEachCurveOnce)
{
    QList<clsComplianceCheck::StdCurveLink> curves;
    EXPECT_TRUE(pc::ResolveCurveTests(data, curves, QStringLiteral("{curvetest Land mobile 12.5 kHz emission mask}"), {}));
    // The operator before the first semicolon is not looked up as a curve, and blanks around a
    // name are ignored.
    EXPECT_TRUE(pc::ResolveCurveTests(
        data, curves,
        QStringLiteral("{CURVETEST UNION; land mobile 12.5 kHz emission mask ;Fixed service 6 GHz emission mask}"), {}));
    // The first curve is named in both calls, in different letter case, and still has one entry.
    // Links already in the list are kept and the new one is added after them.
    ASSERT_EQ(curves.size(), 2);
    EXPECT_EQ(curves.at(0).id, 1);
    EXPECT_EQ(curves.at(1).id, 2);

    // A name without a curve makes the call fail with a message, so the caller knows that the list
    // is incomplete.
    EXPECT_FALSE(pc::ResolveCurveTests(data, curves, QStringLiteral("{CURVETEST No such curve}"), {}));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Curve No such curve not found in the database."));

    // Several versions: the chooser decides; cancelling stops.
    data->Execute(QStringLiteral("insert into StdCurve (StdCurveID, Name) values (50, 'Twin')"));
    data->Execute(QStringLiteral("insert into StdCurve (StdCurveID, Name) values (51, 'Twin')"));
    QList<clsComplianceCheck::StdCurveLink> twins;
    // The chooser returns the ID of the version to link, and 0 means that the user cancelled.
    EXPECT_TRUE(pc::ResolveCurveTests(data, twins, QStringLiteral("{CURVETEST Twin}"), [](const QString&) { return 51; }));
    EXPECT_EQ(twins.value(0).id, 51);
    // The list is emptied so that the second call starts without the link to Twin.
    twins.clear();
    EXPECT_FALSE(pc::ResolveCurveTests(data, twins, QStringLiteral("{CURVETEST Twin}"), [](const QString&) { return 0; }));
}

TEST_F(CompliancePseudo, WarningsNameWhatLooksWrong)
{
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {")(", nullptr},
        {"((a)", "WARNING: Unbalanced parenthesis: ((a)"},
        {"{SETFLAG A} AND {SETFLAG B}", nullptr},
        {"{SETFLAG A AND x", "WARNING: Unbalanced curly braces: {SETFLAG A AND x"},
        {"[T.F", "WARNING: Unbalanced square brackets: [T.F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Messages of the case before are removed, as the number shown is compared as well.
        dialogs.ClearShown();
        pc::CheckBalance(QString::fromUtf8(c.text));
        if (c.shown) {
            ASSERT_EQ(dialogs.Shown().size(), 1);
            EXPECT_EQ(dialogs.Shown().first().text, QString::fromUtf8(c.shown));
        } else {
            EXPECT_TRUE(dialogs.Shown().isEmpty());
        }
    }
    dialogs.ClearShown();
    // Calls of built-in functions are not mistaken for snippets when their names are in capitals.
    // In lower case the same kind of call is pointed out as possibly undefined.
    pc::WarnUndefinedSnippets(QStringLiteral("{SETFLAG A} AND {SETFLAG B}"));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    pc::WarnUndefinedSnippets(QStringLiteral("{curvetest X}"));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown().first().text, QStringLiteral("WARNING: Possible undefined snippet near {curvetest X}."));
}

TEST_F(CompliancePseudo, BatchConvertsWhatTheUserMayChangeAndSkipsEmptyPseudoCode)
{
    rights.certifier = true;
    // The demo's stored texts are those of its pseudo code.
    EXPECT_EQ(pc::BatchPseudoCodeToCode(data, dd.get(), true), 0);

    data->Execute(QStringLiteral("update ComplianceCheck set Test = 'stale' where ComplianceCheckID in (4, 5)"));
    // Check 9 gets pseudo code without a condition. Converting it would wipe out a working test,
    // so the batch has to pass over it.
    data->Execute(QStringLiteral("update ComplianceCheck set PseudoCode = 'IF  THEN FAIL' where ComplianceCheckID = 9"));
    // Check 5 is unapproved: a user who is no certifier may convert it, not the approved check 4.
    rights.certifier = false;
    // Of the two stale checks one is converted. Check 4 keeps its stale text because it is
    // approved and this user has no right to change it.
    EXPECT_EQ(pc::BatchPseudoCodeToCode(data, dd.get(), false), 1);
    rights.certifier = true;
    EXPECT_EQ(Scalar(QStringLiteral("select Test from ComplianceCheck where ComplianceCheckID = 5")).toString(),
              QStringLiteral("{CURVECOMPARE Harmonic;RFFundamentalCurve}"));
    EXPECT_EQ(Scalar(QStringLiteral("select Test from ComplianceCheck where ComplianceCheckID = 4")).toString(),
              QStringLiteral("stale"));
    // With the certifier's right check 4 follows. Check 5 is up to date by now and check 9 is
    // still skipped, so the count is 1.
    EXPECT_EQ(pc::BatchPseudoCodeToCode(data, dd.get(), true), 1);
    // The stored test of check 9 has come through both batches unchanged.
    EXPECT_EQ(Scalar(QStringLiteral("select Test from ComplianceCheck where ComplianceCheckID = 9")).toString(),
              QStringLiteral("[Certification.Stage] < 2"));
}
