// Giving the variables of a loaded standard curve their values for a demo requested mode.
#include "StdCurveFixture.h"
#include "curves/OffsetLevelCurve.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

// Resolves the variables of loaded standard curves for requested mode 1 and checks the resulting
// formulas, or the report when a value is missing or fails. A test stores a curve, loads it by ID,
// then passes a mode row, a record curve and a carrier to ResolveSymbolsAtCarrier. The values end
// up in the parsers of the engine's segments, so these can be evaluated only after that call.
RecordsetPtr ModeRow(const ConnectionPtr& data)
{
    RecordsetPtr mode = modAdoUtilities::NewRecordset();
    mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = 1"), data, db::adOpenForwardOnly,
               db::adLockReadOnly, db::adCmdText);
    return mode;
}

// A curve rising in a straight line from -40 dB at 100 kHz on either side to 0 dB at the carrier,
// 0.4 dB per kHz: offset -25000 reads -10 and 50000 reads -20.
clsSpectralCurve TwoSided(const QString& entity)
{
    clsSpectralCurve c;
    c.SetEntity(entity);
    // Negative offsets have no logarithm, so the curve is interpolated on a linear scale.
    c.SetInterpolateOnLog10XScale(false);
    c.Factor = 1.0;
    c.Constant = 0.0;
    const double points[3][2] = {{-100000, -40}, {0, 0}, {100000, -40}};
    for (int i = 0; i < 3; ++i) {
        c.SetOffsets(i + 1, points[i][0]);
        c.SetValues(i + 1, points[i][1]);
    }
    return c;
}

// Names a stored curve for lookups by key; the levels DbAtFd gives here come from the TwoSided
// points passed beside it.
const QString kKey = QStringLiteral("TxFundamentalCurveID = 2");

}  // namespace

TEST_F(StdCurveTest, WalkGivesEveryKindOfVariableItsValue)
{
    // This makes BN 50000 and HBN 25000, the numbers behind the expected values below.
    data->Execute(QStringLiteral("update TxEmDes set NecessaryBW = 50000 where TxEmDesID = 1"));
    AddCurve(70, QStringLiteral("RFFundamentalCurve"),
             {{"0", "<=", "Fd", "<=", "HBN", "dB", "<=", "DbAtFd(-hbn) + [RequestedModes.LowFreq]/1E9 + fop/1E9 + Pal",
               "FAILURE"},
              {"0", "<=", "Fd", "<=", "BW", "dB", "<=", "MinDbBetween(BN;-BN) + W", "NOTE"}});
    curve.SetStdCurveID(70);
    ASSERT_TRUE(curve.Ready()) << curve.ErrMessage().toStdString();
    clsSpectralCurve c = TwoSided(QStringLiteral("RFFundamentalCurve"));
    ASSERT_EQ(curve.ResolveSymbolsAtCarrier(ModeRow(data), c, kKey, 2e9), 0) << curve.ErrMessage().toStdString();
    const auto& failure = curve.Segments().at(0);
    EXPECT_EQ(clsStdSpectralCurve::EvalParser(*failure.XHighParser), 25000);
    // DbAtFd(-25000) = -10, LowFreq 6.755, fop 2, Pal untouched (0)
    EXPECT_NEAR(clsStdSpectralCurve::EvalParser(*failure.LimitParser), -10 + 6.755 + 2, 1e-9);
    const auto& note = curve.Segments().at(1);
    // The bounds run from BN down to -BN and are accepted in that order. The lowest level between
    // them is -20, at either end, and W adds 1.
    EXPECT_NEAR(clsStdSpectralCurve::EvalParser(*note.LimitParser), -20 + 1, 1e-9);
}

TEST_F(StdCurveTest, WalkStopsAtMissingValuesAndReportsFailures)
{
    struct Case {
        const char* name;
        const char* sql;
        const char* y;
        const char* entity;
        qint32 outcome;
        const char* says;  // MissingItem for 4, the start of ErrMessage for 5
    };
    // A mode without an emission designator is a missing item, 4, while a designator whose
    // bandwidth is Null is a failure, 5. Udf_1 names the first function call of the curve, so
    // DbAtFd(Udf_1) has itself as argument and must end in an error instead of endless recursion.
    const Case cases[] = {
        {"missing bandwidth", "update RequestedModes set TxEmDesID = 0", "BN + T", "RFFundamentalCurve", 4,
         "Emission Designator"},
        {"carrier power of a peak power", "update TxPower set PowerType = 'P' where PowerID = 1", "PZ",
         "RFFundamentalCurve", 4, "Carrier Power"},
        {"no such call", nullptr, "Udf_9", "RFFundamentalCurve", 5, "Error evaluating symbol Udf_9: "},
        {"call refers to itself", nullptr, "DbAtFd(Udf_1)", "RFFundamentalCurve", 5, "Error evaluating "},
        {"wrong curve kind", nullptr, "DbAtFd(3)", "Harmonic", 5,
         "Error evaluating function DbAtFd: Illegal use of DbAtFd() function."},
        {"failing argument", nullptr, "DbAtFd(1/0)", "RFFundamentalCurve", 5,
         "Error evaluating function DbAtFd: Evaluation error <1 / 0> at pos: 2"},
        {"empty bandwidth", "update TxEmDes set NecessaryBW = NULL where TxEmDesID = 1", "BN", "RFFundamentalCurve", 5,
         "Error evaluating symbol BN: "},
    };
    qint32 id = 80;
    for (const Case& k : cases) {
        data->BeginTrans();
        if (k.sql)
            data->Execute(QString::fromLatin1(k.sql));
        AddCurve(++id, QStringLiteral("RFFundamentalCurve"),
                 {{"0", "<=", "Fd", "<=", "1", "dB", "<=", QString::fromLatin1(k.y), "FAILURE"}});
        // A new engine for each case keeps an earlier report from being taken for this one.
        clsStdSpectralCurve engine;
        engine.SetConnection(data);
        engine.SetDD_Dsp(dd.get());
        engine.SetStdCurveID(id);
        ASSERT_TRUE(engine.Ready()) << k.name << engine.ErrMessage().toStdString();
        clsSpectralCurve c = TwoSided(QString::fromLatin1(k.entity));
        // Resolving must come before the rollback, which takes back the rows the case changed; the
        // engine keeps its report for the checks after it.
        const qint32 outcome = engine.ResolveSymbolsAtCarrier(ModeRow(data), c, kKey, 1e9);
        data->RollbackTrans();
        EXPECT_EQ(outcome, k.outcome) << k.name;
        if (k.outcome == 4)
            EXPECT_EQ(engine.MissingItem(), QString::fromLatin1(k.says)) << k.name;
        else
            EXPECT_TRUE(engine.ErrMessage().startsWith(QString::fromLatin1(k.says)))
                << k.name << ": " << engine.ErrMessage().toStdString();
    }
}
