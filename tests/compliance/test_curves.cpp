// The compliance curves drawn beside a record curve: from the check's standard curves and from
// its curve comparisons.
#include "ComplianceFixture.h"

#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveEngine.h"

class ComplianceCurves : public ComplianceTest
{
protected:
    // The fundamental emission curve of the VHF land mobile transmitter of certification 3
    // (its modes 7 and 9).
    std::unique_ptr<clsSpectralCurve> RecordCurve(clsComplianceCheck& check)
    {
        return check.StdCurveEngine()->GetCurveObjectBySqlKey(QStringLiteral("RFFundamentalCurve"), kCurveKey, true);
    }
    const QString kCurveKey = QStringLiteral("TxFundamentalCurveID = 3");
};

TEST_F(ComplianceCurves, LinkedStandardCurveGivesOneMergedLimit)
{
    auto check = Evaluator();
    ASSERT_TRUE(check->SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = 1")));
    auto record = RecordCurve(*check);
    ASSERT_NE(record, nullptr);
    const auto curves = check->MakeCplCurvesGivenRecordCurve(*record, kCurveKey);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_GT(curves.front()->OffsetsCount(), 1);
    EXPECT_EQ(LeftoverTables(), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ComplianceResult")), 0);

    // A flag that no check of this evaluator set qualifies nothing.
    check->SetQualifyingConditions(QStringLiteral("{TESTFLAG X} AND ") + check->QualifyingConditions());
    EXPECT_TRUE(check->MakeCplCurvesGivenRecordCurve(*record, kCurveKey).empty());
}

TEST_F(ComplianceCurves, EachCurveComparisonGivesItsLimit)
{
    auto check = Evaluator();
    Define(*check, QStringLiteral("RequestedMode"), QStringLiteral("[RequestedModes.ReqModeID] = 7"),
           QStringLiteral("{CurveCompare RFFundamentalCurve;Harmonic}"));
    auto record = RecordCurve(*check);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(check->MakeCplCurvesGivenRecordCurve(*record, kCurveKey).size(), 1u);

    check->SetTest(QStringLiteral("{CurveCompare RFFundamentalCurve;Harmonic} AND {CurveCompare RFFundamentalCurve;RFFundamentalCurve}"));
    EXPECT_EQ(check->MakeCplCurvesGivenRecordCurve(*record, kCurveKey).size(), 2u);

    // Only the exact spelling draws; without a standard curve or comparison nothing is drawn.
    check->SetTest(QStringLiteral("{CURVECOMPARE RFFundamentalCurve;Harmonic}"));
    EXPECT_TRUE(check->MakeCplCurvesGivenRecordCurve(*record, kCurveKey).empty());
    check->SetTest(QStringLiteral("{CurveCompare Harmonic}"));
    EXPECT_TRUE(check->MakeCplCurvesGivenRecordCurve(*record, kCurveKey).empty());
    EXPECT_EQ(LeftoverTables(), 0);
}
