// Loading standard curves and rewriting their formulas.
#include "StdCurveFixture.h"

TEST_F(StdCurveTest, DemoCurveLoadsWithCompiledFormulas)
{
    // Setting the id loads the curve at once; Ready then tells whether that worked, and ErrMessage
    // says why not.
    curve.SetStdCurveID(1);
    ASSERT_TRUE(curve.Ready()) << curve.ErrMessage().toStdString();
    EXPECT_EQ(curve.EntityList(), QStringList{QStringLiteral("RFFundamentalCurve")});
    EXPECT_EQ(curve.CurveConfigNames(), QStringList{QStringLiteral("RFFundamentalCurve")});
    EXPECT_EQ(curve.CurveTableNames(), QStringList{QStringLiteral("TxFundamentalCurve")});
    ASSERT_EQ(curve.Segments().size(), 4u);
    // Severity-word order: the three FAILURE segments, then WARNING.
    EXPECT_EQ(curve.Segments().back().SeverityLevel, 2);
    const auto& s = curve.Segments().front();
    EXPECT_EQ(s.SeverityLevel, 3);
    // The two X conditions of a segment are joined into one formula, so a single evaluation tells
    // whether a point lies in its range.
    EXPECT_TRUE(s.RangeParser->Expression().startsWith(QStringLiteral("and(")));
    EXPECT_EQ(s.XVariable, QStringLiteral("Fd"));
    EXPECT_TRUE(curve.MoreNegative());
}

TEST_F(StdCurveTest, SegmentFormulasAreRewritten)
{
    // The three entities show that the name lists keep one entry per entity, in order: the second
    // has a configuration but no table, the third has neither, and both leave empty strings in
    // their places.
    AddCurve(50, QStringLiteral("RFFundamentalCurve|Power Flux Density|Tx Antenna Attenuation"),
             {{"0", "<=", "Fd", "<=", "infinite", "dB", ">=", "infinite", "FAILURE"},
              {"0", "<=", "Fd", "<=", "DbAtFd(-3)*2", "dB", "<=", "MinDbBetween(MaxDbBetween(1;2);3) - [TxPower.Power]",
               "WARNING"}});
    curve.SetStdCurveID(50);
    ASSERT_TRUE(curve.Ready()) << curve.ErrMessage().toStdString();
    EXPECT_EQ(curve.CurveConfigNames(),
              (QStringList{QStringLiteral("RFFundamentalCurve"), QStringLiteral("PowerFluxDensityCurve"), QString()}));
    EXPECT_EQ(curve.CurveTableNames(), (QStringList{QStringLiteral("TxFundamentalCurve"), QString(), QString()}));
    // The word infinite becomes 1.79E307 as an X bound but 300 as a level, so the range and test
    // formulas of this segment hold different numbers for it.
    const auto& failure = curve.Segments().at(0);
    EXPECT_EQ(failure.RangeParser->Expression(), QStringLiteral("and(0<=Fd;Fd<=1.79E307)"));
    EXPECT_EQ(failure.TestParser->Expression(), QStringLiteral("dB>=300"));
    EXPECT_EQ(failure.LimitParser->Expression(), QStringLiteral("300"));
    // Calls are replaced by variables numbered across the whole curve. DbAtFd in the X bound takes
    // Udf_1; in the limit the inner MaxDbBetween takes Udf_2 before the outer MinDbBetween takes
    // Udf_3. An argument therefore refers only to lower numbers, as Arg1 of entry 3 does with
    // Udf_2.
    const auto& warning = curve.Segments().at(1);
    EXPECT_EQ(warning.XHighParser->Expression(), QStringLiteral("Udf_1*2"));
    EXPECT_EQ(warning.LimitParser->Expression(), QStringLiteral("Udf_3 - Field_TxPower_Power"));
    ASSERT_EQ(curve.UdfCount(), 3);
    // Entries are read from index 1, matching the numbers in the Udf names.
    EXPECT_EQ(curve.UdfTable()[1].FunctionName, QStringLiteral("DbAtFd"));
    EXPECT_EQ(curve.UdfTable()[1].Arg1->Expression(), QStringLiteral("-3"));
    EXPECT_EQ(curve.UdfTable()[2].FunctionName, QStringLiteral("MaxDbBetween"));
    EXPECT_EQ(curve.UdfTable()[3].FunctionName, QStringLiteral("MinDbBetween"));
    EXPECT_EQ(curve.UdfTable()[3].Arg1->Expression(), QStringLiteral("Udf_2"));
    EXPECT_TRUE(curve.MoreNegative());  // the WARNING segment comes last
}

TEST_F(StdCurveTest, RewritingRules)
{
    struct Case { const char* formula; bool forY; const char* expected; };
    // Function names match in any letter case, but infinite only in lower case, and -dB only when
    // it is the whole formula. A call with a missing separator, a bad argument or a call to the
    // same function inside it comes back unchanged.
    const Case cases[] = {
        {"infinite", true, "300"}, {"infinite", false, "1.79E307"}, {"Infinite", false, "Infinite"},
        {"-dB", false, "dB"}, {"-dB+1", false, "-dB+1"}, {"DBATFD(1)", false, "Udf_1"},
        {"MinDbBetween(1 2)", false, "MinDbBetween(1 2)"}, {"MinDbBetween(MinDbBetween(1;2);3)", false,
                                                            "MinDbBetween(MinDbBetween(1;2);3)"},
        {"[A.b]+[C.d]", false, "Field_A_b+Field_C_d"}, {"FdAtDb(2a)", false, "FdAtDb(2a)"},
    };
    for (const Case& k : cases) {
        // A new object for each case starts the Udf numbers at 1 again, which the expected texts
        // rely on.
        clsStdSpectralCurve c;
        EXPECT_EQ(c.RewriteFormula(QString::fromLatin1(k.formula), k.forY), QString::fromLatin1(k.expected)) << k.formula;
    }
    // Deeply nested calls are answered without exhausting the stack or the clock.
    QString deep;
    // The two names alternate because a function nested directly in itself may be left as it is,
    // which would not test the depth.
    for (int i = 0; i < 5000; ++i)
        deep += i % 2 ? QStringLiteral("DbAtFd(") : QStringLiteral("FdAtDb(");
    deep += u'1' + QString(5000, u')');
    clsStdSpectralCurve c;
    EXPECT_FALSE(c.RewriteFormula(deep, false).isEmpty());
}

TEST_F(StdCurveTest, FailedLoadsSayWhy)
{
    // Each curve has one fault: a bad limit formula, an unknown entity, no entity, or no segments.
    // Id 999 is never added, so it stands for a curve that does not exist.
    AddCurve(60, QStringLiteral("RFFundamentalCurve"), {{"0", "<=", "Fd", "<=", "1", "dB", "<=", "2a", "NOTE"}});
    AddCurve(61, QStringLiteral("NoSuchEntity"), {{"0", "<=", "Fd", "<=", "1", "dB", "<=", "1", "NOTE"}});
    AddCurve(62, QString(), {{"0", "<=", "Fd", "<=", "1", "dB", "<=", "1", "NOTE"}});
    AddCurve(63, QStringLiteral("RFFundamentalCurve"), {});
    struct Case { qint32 id; const char* says; };
    const Case cases[] = {{60, "variable name must start with a letter: 2a"}, {61, "NoSuchEntity"},
                          {62, "names no kind"}, {63, "no segments"}, {999, "999"}};
    for (const Case& k : cases) {
        // The same object takes one failed load after another, so each message must belong to the
        // latest id.
        curve.SetStdCurveID(k.id);
        EXPECT_FALSE(curve.Ready()) << k.id;
        EXPECT_TRUE(curve.ErrMessage().startsWith(QStringLiteral("Error in clsStdSpectralCurve.LoadCurve \r\n\r\n")));
        EXPECT_TRUE(curve.ErrMessage().contains(QString::fromLatin1(k.says))) << curve.ErrMessage().toStdString();
    }
    // A good curve must load after all the failures, with nothing of them left over.
    curve.SetStdCurveID(1);
    EXPECT_TRUE(curve.Ready());
}

TEST(StdCurveLevels, SeverityWordsAndCounters)
{
    // The position of a word is its level, with the empty text at 0.
    const char* words[] = {"", "NOTE", "WARNING", "FAILURE", "REQUIRED VALUE MISSING", "SYNTAX ERROR"};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(clsStdSpectralCurve::SeverityToLevel(QString::fromLatin1(words[level])), level);
        EXPECT_EQ(clsStdSpectralCurve::LevelToSeverity(level), QString::fromLatin1(words[level]));
    }
    // Severity words are matched by exact letter case; a word that is not known counts as level 0.
    EXPECT_EQ(clsStdSpectralCurve::SeverityToLevel(QStringLiteral("note")), 0);
    // A level outside the table gives an empty text, while ErrorCount below throws for the same 6.
    // Its counters run from 0 to 5.
    EXPECT_EQ(clsStdSpectralCurve::LevelToSeverity(6), QString());
    clsStdSpectralCurve c;
    EXPECT_EQ(c.MaxReportedSeverity(), 3);
    EXPECT_THROW(c.ErrorCount(6), VbError);
    EXPECT_EQ(c.ErrorCount(5), 0);
}
