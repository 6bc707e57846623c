// Demo record curves tested at the carriers of a demo requested mode, and limit curves.
#include "StdCurveFixture.h"
#include "curves/OffsetLevelCurve.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

RecordsetPtr ModeRow(const ConnectionPtr& data, int id)
{
    RecordsetPtr mode = modAdoUtilities::NewRecordset();
    mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = %1").arg(id), data, db::adOpenForwardOnly,
               db::adLockReadOnly, db::adCmdText);
    return mode;
}

}  // namespace

TEST_F(StdCurveTest, DemoCurveTestedAtTheCarriersAndItsLimitCurve)
{
    // The fundamental curve of the 6 GHz radio, with the frequency reference of a carrier curve.
    data->Execute(QStringLiteral("update TxFundamentalCurve set Factor = 1, Constant = 0 where TxFundamentalCurveID = 1"));
    curve.SetStdCurveID(2);
    ASSERT_TRUE(curve.Ready()) << curve.ErrMessage().toStdString();
    const QString key = QStringLiteral("TxFundamentalCurveID = 1");
    auto record = curve.GetCurveObjectBySqlKey(curve.CurveConfigNames().at(0), key, true);
    ASSERT_TRUE(record);
    const RecordsetPtr mode = ModeRow(data, 1);
    EXPECT_TRUE(curve.RequestedModeMatchesCurve(mode, *record, key));
    EXPECT_FALSE(curve.RequestedModeMatchesCurve(mode, *record, QStringLiteral("TxFundamentalCurveID = 2")));
    EXPECT_THROW(curve.RequestedModeMatchesCurve(mode, *record, QStringLiteral("TxFundamentalCurveID = 1 or 1 = 1")),
                 VbError);

    // The demo curve is at -20 dB at 14 MHz, where the mask steps down to -25 dB.
    curve.ClearErrorCounts();
    EXPECT_EQ(curve.TestCurveAtCarriers(mode, *record, key), 3);
    EXPECT_EQ(curve.ErrorCount(3), 1);
    record->SetValues(3, -30.0);  // point 3 is the 14 MHz point after the assumed peak
    EXPECT_EQ(curve.TestCurveAtCarriers(mode, *record, key), 0);
    EXPECT_EQ(curve.ErrorCount(0), 1);

    const auto limit = curve.MakeCplCurveGivenReqModeAndRecordCurve(mode, *record, key);
    ASSERT_TRUE(limit);
    EXPECT_TRUE(limit->Sorted());
    // The limit follows the mask's steps (both carriers give the same mask, merged into one).
    EXPECT_EQ(limit->GetYValueFromCurve(7e6), 0);
    EXPECT_EQ(limit->GetYValueFromCurve(20e6), -25);
    EXPECT_EQ(limit->GetYValueFromCurve(50e6), -50);
    EXPECT_EQ(CDbl(limit->Values(limit->ValuesCount())), -50);
    // A curve that does not belong to the mode gives no limit curve.
    EXPECT_EQ(curve.MakeCplCurveGivenReqModeAndRecordCurve(mode, *record, QStringLiteral("TxFundamentalCurveID = 2")),
              nullptr);
}
