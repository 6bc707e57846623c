// Record curves tested against the segments of a standard curve.
#include "CurveHelpers.h"
#include "StdCurveFixture.h"
#include "curves/OffsetLevelCurve.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

// Tests record curves against the segments of a standard curve and checks the highest severity
// found, or 4 for missing data and 5 for a failing formula. Each case runs in a transaction: it
// stores its standard curve, loads it into a new engine, resolves the symbols, then tests the
// record curve. The rollback comes last because reloading needs the stored curve.
clsSpectralCurve RecordCurve(const QString& entity, const Points& points, bool singleLevel = false)
{
    clsSpectralCurve c = MakeCurve(points);
    c.SetEntity(entity);
    // An empty Constant makes the curve a single level. Its offset then plays no part: 123 lies
    // outside the segments from 0 to 10, yet the level is tested.
    if (singleLevel)
        c.Constant = Variant();
    return c;
}

}  // namespace

TEST_F(StdCurveTest, SegmentTestsFindTheHighestSeverity)
{
    const QStringList failBelow30 = {"0", "<=", "Fd", "<", "10", "dB", "<=", "-30", "FAILURE"};
    struct Case {
        const char* name;
        std::vector<QStringList> segments;
        const char* entity;
        Points points;
        bool singleLevel;
        const char* sql;
        qint32 expected;
    };
    // A level of -29.999999995 is 5e-9 above the limit and still passes. The point at 10 lies
    // outside the segment, but the line from -40 at 5 to -20 at 10 crosses -30 at 7.5, so the edge
    // fails. With a necessary bandwidth of 100, the spurious point at 150 is skipped despite its
    // -10 dB, and the one at 1000 is beyond the segment.
    const Case cases[] = {
        {"within the tolerance", {failBelow30}, "RFFundamentalCurve", {{5, -29.999999995}}, false, nullptr, 0},
        {"a step caught at the edge", {failBelow30}, "RFFundamentalCurve", {{5, -40}, {10, -20}}, false, nullptr, 3},
        {"two findings, the higher wins",
         {{"0", "<=", "Fd", "<", "10", "dB", "<=", "-30", "NOTE"}, {"0", "<=", "Fd", "<", "20", "dB", "<=", "-35", "WARNING"}},
         "RFFundamentalCurve", {{5, -25}}, false, nullptr, 2},
        {"a single level fails", {{"0", "<=", "Fd", "<=", "10", "dB", "<=", "-50", "WARNING"}}, "RFFundamentalCurve",
         {{123, -40}}, true, nullptr, 2},
        {"a single level passes", {{"0", "<=", "Fd", "<=", "10", "dB", "<=", "-50", "WARNING"}}, "RFFundamentalCurve",
         {{123, -60}}, true, nullptr, 0},
        {"spurious points near the carrier are not tested",
         {{"0", "<=", "Fd", "<=", "200", "dB", "<=", "-60", "FAILURE"}}, "SpuriousEmission", {{150, -10}, {1000, -70}},
         false, "update TxEmDes set NecessaryBW = 100 where TxEmDesID = 1", 0},
        {"spurious without a necessary bandwidth", {failBelow30}, "SpuriousEmission", {{5, -40}}, false,
         "update RequestedModes set TxEmDesID = 0", 4},
        {"a formula failing at a point", {{"0", "<=", "Fd", "<", "10", "dB", "<=", "1/Fd", "FAILURE"}},
         "RFFundamentalCurve", {{0, -40}}, false, nullptr, 5},
        {"a formula failing on a single level", {{"0", "<=", "Fd", "<=", "10", "dB", "<=", "1/(Fd-Fd)", "NOTE"}},
         "RFFundamentalCurve", {{123, -40}}, true, nullptr, 5},
    };
    qint32 id = 90;
    for (const Case& k : cases) {
        data->BeginTrans();
        if (k.sql)
            data->Execute(QString::fromLatin1(k.sql));
        // The standard is stored for the fundamental curve in every case; what makes a case
        // spurious is the entity of the record curve.
        AddCurve(++id, QStringLiteral("RFFundamentalCurve"), k.segments);
        clsStdSpectralCurve engine;
        engine.SetConnection(data);
        engine.SetDD_Dsp(dd.get());
        engine.SetStdCurveID(id);
        ASSERT_TRUE(engine.Ready()) << k.name << engine.ErrMessage().toStdString();
        RecordsetPtr mode = modAdoUtilities::NewRecordset();
        mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = 1"), data, db::adOpenForwardOnly,
                   db::adLockReadOnly, db::adCmdText);
        clsSpectralCurve c = RecordCurve(QString::fromLatin1(k.entity), k.points, k.singleLevel);
        // Resolving succeeds even in the cases that end in 4 or 5: a formula such as 1/Fd fails
        // only once Fd has a value, during the test itself.
        ASSERT_EQ(engine.ResolveSymbolsAtCarrier(mode, c, QStringLiteral("TxFundamentalCurveID = 2"), 1e9), 0);
        const qint32 level = engine.TestCurveAtCarrier(c, 1e9, mode);
        EXPECT_EQ(level, k.expected) << k.name;
        if (k.expected == 5) {
            // The error names the routine that failed: TestLine for a single level, TestPoint for
            // a curve of points.
            const QString where = k.singleLevel ? QStringLiteral("TestLine") : QStringLiteral("TestPoint");
            EXPECT_TRUE(engine.ErrMessage().startsWith(QStringLiteral("Error in clsStdSpectralCurve.") + where +
                                                       QStringLiteral(" \r\n\r\n")))
                << k.name << engine.ErrMessage().toStdString();
            // The curve is unusable until it is loaded again: the same id does not reload it.
            EXPECT_FALSE(engine.Ready()) << k.name;
            engine.SetStdCurveID(id);
            EXPECT_FALSE(engine.Ready()) << k.name;
            // Passing through ID 0 makes the next call a change of ID, which loads the curve
            // again.
            engine.SetStdCurveID(0);
            engine.SetStdCurveID(id);
            EXPECT_TRUE(engine.Ready()) << k.name << engine.ErrMessage().toStdString();
        } else {
            // Missing data, 4, leaves the curve usable, just as a finding does.
            EXPECT_TRUE(engine.Ready()) << k.name;
        }
        data->RollbackTrans();
    }
}
