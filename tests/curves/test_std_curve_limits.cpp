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

// An IF-selectivity curve belongs to a mode through the sensitivity of the mode's emission
// designator. A mode without one (no designator row, or one with no text) matches no curve, even a
// sensitivity whose designator reads "Unknown" or is empty.
TEST_F(StdCurveTest, AnIfSelectivityCurveBelongsToTheModesEmissionDesignatorOnly)
{
    clsSpectralCurve record;
    record.SetEntity(QStringLiteral("IF Selectivity"));
    const QString key = QStringLiteral("IFSelectCurveID = 1");
    const struct { const char* name; const char* change; bool matches; } cases[] = {
        {"the mode's designator", nullptr, true},
        {"no designator",
         "update RequestedModes set TxEmDesID = 0 where ReqModeID = 1; "
         "update Sensitivity set EmDes = 'Unknown' where SensID = 1",
         false},
        {"a designator without text",
         "update RequestedModes set TxEmDesID = 1 where ReqModeID = 1; update TxEmDes set EmDes = NULL where TxEmDesID = 1; "
         "update Sensitivity set EmDes = '' where SensID = 1",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change)
            for (const QString& sql : QString::fromLatin1(c.change).split(QStringLiteral("; ")))
                data->Execute(sql);
        EXPECT_EQ(curve.RequestedModeMatchesCurve(ModeRow(data, 1), record, key), c.matches);
    }
}
