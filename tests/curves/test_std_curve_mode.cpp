// Testing demo requested modes against standard curves, with the rows written into a result
// table made as the compliance checks make it.
#include "StdCurveFixture.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

struct Row {
    QString entity, key, severity, message;
    bool error;
};

}  // namespace

class StdCurveMode : public StdCurveTest {
protected:
    void SetUp() override
    {
        StdCurveTest::SetUp();
        data->Execute(QStringLiteral("select * into TmpCC1 from ComplianceResult where False"));
        data->Execute(QStringLiteral("alter table TmpCC1 drop column Message"));
        data->Execute(QStringLiteral("alter table TmpCC1 add column Message MEMO"));
    }
    qint32 Test(qint32 stdCurveID, qint32 maxSeverity, qint32 checkID, int modeID = 1)
    {
        curve.SetStdCurveID(stdCurveID);
        EXPECT_TRUE(curve.Ready()) << curve.ErrMessage().toStdString();
        curve.SetMaxReportedSeverity(maxSeverity);
        RecordsetPtr mode = modAdoUtilities::NewRecordset();
        mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = %1").arg(modeID), data,
                   db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        return curve.TestRequestedMode(mode, QStringLiteral("TmpCC1"), QStringLiteral("CertificationID = 1"), checkID,
                                       QStringLiteral("The mask."));
    }
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("select * from TmpCC1"), data, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext()) {
            EXPECT_EQ(CStr(rs->Fields(QStringLiteral("LogicalRecordSqlKey")).Value()), QStringLiteral("CertificationID = 1"));
            rows.push_back({CStr(rs->Fields(QStringLiteral("Entity")).Value()),
                            CStr(rs->Fields(QStringLiteral("CplSqlKey")).Value()),
                            CStr(rs->Fields(QStringLiteral("Severity")).Value()),
                            CStr(rs->Fields(QStringLiteral("Message")).Value()),
                            CBool(rs->Fields(QStringLiteral("ErrorFlag")).Value())});
        }
        data->Execute(QStringLiteral("delete from TmpCC1"));
        return rows;
    }
};

TEST_F(StdCurveMode, DemoModeAgainstDemoMask)
{
    // The demo fundamental curve is a single level at the peak: above the mask's -25 dB step.
    EXPECT_EQ(Test(2, 2, 7), 2);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].entity, QStringLiteral("RFFundamentalCurve"));
    EXPECT_EQ(rows[0].key, QStringLiteral("TxFundamentalCurveID = 1"));
    EXPECT_EQ(rows[0].severity, QStringLiteral("WARNING"));  // capped at the check's severity
    EXPECT_EQ(rows[0].message, QStringLiteral("The mask."));
    EXPECT_FALSE(rows[0].error);
    EXPECT_EQ(curve.ErrorCount(3), 1);
}

TEST_F(StdCurveMode, MissingCurvesDataAndFailuresBecomeRows)
{
    AddCurve(200, QStringLiteral("Harmonic|Power Flux Density|PowerDensityCurve"),
             {{"0", "<=", "Fd", "<=", "1", "dB", "<=", "0", "NOTE"}});
    data->Execute(QStringLiteral("delete from TxHarmonicCurve"));
    data->Execute(QStringLiteral("update Couplings set SpectralPowerDensity = NULL"));
    EXPECT_EQ(Test(200, 3, 7), 5);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].entity, QStringLiteral("Link"));
    EXPECT_TRUE(rows[0].key.startsWith(QStringLiteral("LinkID = ")));
    EXPECT_EQ(rows[0].severity, QStringLiteral("FAILURE"));
    EXPECT_EQ(rows[0].message, QStringLiteral("Compliance with this standard cannot be determined because a required "
                                              "curve, Harmonic, is missing or invalid.  The standard is: The mask."));
    EXPECT_TRUE(rows[0].error);
    EXPECT_EQ(rows[1].entity, QStringLiteral("Coupling"));
    EXPECT_TRUE(rows[1].key.startsWith(QStringLiteral("CouplingID = ")));
    EXPECT_EQ(rows[1].message, QStringLiteral("Compliance with this standard cannot be determined because a required data "
                                              "item, Spectral Power Density, is missing or invalid.  The standard is: "
                                              "The mask."));
    EXPECT_EQ(rows[2].entity, QStringLiteral("Certification"));
    EXPECT_EQ(rows[2].severity, QStringLiteral("SYNTAX ERROR"));
    EXPECT_EQ(rows[2].message, QStringLiteral("The mask.  Curve Testing for PowerDensityCurve not yet implemented."));

    // A check that adjusts the fundamental curve for the carrier power: a peak power is no
    // carrier power, so the data item is missing rather than taken as 0 dBW.
    data->Execute(QStringLiteral("update TxPower set PowerType = 'P' where PowerID = 1"));
    EXPECT_EQ(Test(2, 2, 1738), 2);
    rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].entity, QStringLiteral("Power"));
    EXPECT_EQ(rows[0].severity, QStringLiteral("WARNING"));
    EXPECT_TRUE(rows[0].error);
    EXPECT_EQ(rows[0].message, QStringLiteral("Compliance with this standard cannot be determined because a required data "
                                              "item, Carrier Power, is missing or invalid.  The standard is: The mask."));

    // An evaluation failure is that mode's syntax error; the curve is then unusable until it is
    // loaded again, so the checks after it report the error rather than test with it.
    AddCurve(201, QStringLiteral("RFFundamentalCurve"), {{"0", "<=", "Fd", "<=", "1E12", "dB", "<=", "1/(W-W)", "NOTE"}});
    data->Execute(QStringLiteral("update TxPower set PowerType = 'M' where PowerID = 1"));
    EXPECT_EQ(Test(201, 3, 7), 5);
    rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].entity, QStringLiteral("Link"));
    EXPECT_EQ(rows[0].severity, QStringLiteral("SYNTAX ERROR"));
    EXPECT_TRUE(rows[0].message.contains(QStringLiteral("Evaluation error <1 / 0>")));
    EXPECT_FALSE(curve.Ready());
}

TEST_F(StdCurveMode, AModePassWritesItsFindingsAtOnceAndTheNextPassReadsChangedCurves)
{
    curve.BeginModePass();
    EXPECT_EQ(Test(2, 2, 7), 2);
    EXPECT_EQ(Test(2, 2, 7), 2);
    // The findings are in the table while the pass still runs.
    EXPECT_EQ(Rows().size(), 2u);
    curve.EndModePass();

    // The curve's points removed: the next pass, and a test outside any pass, read the curve as
    // it is now, with nothing left to test.
    data->Execute(QStringLiteral("delete from TxFundamentalCurvePt where TxFundamentalCurveID = 1"));
    curve.BeginModePass();
    EXPECT_EQ(Test(2, 2, 7), 0);
    curve.EndModePass();
    EXPECT_EQ(Test(2, 2, 7), 0);
    EXPECT_TRUE(Rows().empty());
}
