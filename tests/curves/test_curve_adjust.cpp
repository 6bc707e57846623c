// Levels rescaled for a transmitter power and a reference width.
#include "CurveHelpers.h"
#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the levels a spectral curve holds after each of its adjust methods. The expected numbers
// are built with the curve class's own rounded logarithm, so most points can be compared exactly.
// The analog methods also take a connection and an emission id, which the fixture backs with a
// small database leading from the emission to its frequency row.
double L(double x) { return clsSpectralCurve::Log10To14Digits(x); }

class CurveAdjust : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("KAVLO.mdb"));
        db::Connection::CreateDatabase(path);
        conn = std::make_shared<db::Connection>();
        conn->Open(QStringLiteral("Data Source=") + path + QLatin1Char(';'));
        // Emissions 11, 12 and 13 lead to frequency rows 1, 2 and 3. Rows 1 and 2 each hold a
        // large number in one frequency column and a tiny one in the other, which tells the
        // columns apart.
        conn->ExecuteNative(QStringLiteral(
            "CREATE TABLE TxFreq (TxFreqID INTEGER PRIMARY KEY, FixedFreq DOUBLE, FixedFreqInd INTEGER, HighTuned DOUBLE);"
            "CREATE TABLE TxEmDes (TxEmDesID INTEGER PRIMARY KEY, TxFreqID INTEGER);"
            "INSERT INTO TxFreq VALUES (1, 2000000000, 1, 10), (2, 5, 0, 150000000), (3, NULL, NULL, 1);"
            "INSERT INTO TxEmDes VALUES (11, 1), (12, 2), (13, 3);"));
    }
    // Declared before conn, so it is destroyed after it and the folder outlives the fixture's hold
    // on the connection.
    QTemporaryDir dir;
    ConnectionPtr conn;
};

}  // namespace

TEST(CurveAdjustPower, AdjustCurveNormalisesToTheReferenceWidth)
{
    clsSpectralCurve c = MakeCurve({{0, 0}, {50000, -3}, {100000, -30}});
    c.AdjustCurve(1);
    EXPECT_EQ(PointsOf(c), (Points{{0, 10 * L(0.004) - 10 * L(0)},
                                   {50000, -3 + 10 * L(0.004) - 10 * L(0.1)},
                                   {100000, -30 + 10 * L(0.004) - 10 * L(0.1)}}));
    clsSpectralCurve flat = MakeCurve({{0, 0}, {10, -20}});
    flat.AdjustCurve(100);
    // With no point at -3 the expected value has no width term: -20 - 23.98 + 20 gives about
    // -23.98.
    EXPECT_DOUBLE_EQ(CDbl(flat.Values(2)), -20 + 10 * L(0.004) + 20);
}

TEST_F(CurveAdjust, AnalogReferenceWidthFollowsTheFrequency)
{
    struct Case { qint32 emission; double r; };
    // Emission 999 has no row and is expected to count as width 0, not to throw.
    const Case cases[] = {{11, 1}, {12, 0.1}, {999, 0}};
    for (const Case& k : cases) {
        clsSpectralCurve c = MakeCurve({{0, 0}, {50000, -3}, {100000, -30}});
        c.AdjustAnalogCurve(conn, k.emission, 100);
        // For emission 12, p is 10 * L(1) + 20 = 20, so the levels become 17 and -10 while the
        // point at offset 0 stays 0.
        const double p = 10 * L(k.r / 0.1) + 20;
        EXPECT_EQ(PointsOf(c), (Points{{0, 0}, {50000, p - 3}, {100000, -30 + p}})) << k.emission;
    }
    clsSpectralCurve c = MakeCurve({{0, 0}, {50000, -3}});
    EXPECT_THROW(c.AdjustAnalogCurve(conn, 13, 1), VbError);  // empty FixedFreqInd
}

TEST_F(CurveAdjust, TwoSidedAnalogCurveUsesItsMinus3dBWidth)
{
    clsSpectralCurve c =
        MakeCurve({{-100000, -30}, {-50000, -3}, {0, 0}, {50000, -3}, {100000, -30}}, QStringLiteral("RFSPCT"));
    // The -3 points at -50000 and 50000 give the same 0.1 divisor as the one-sided curve with -3
    // at 50000. Here p is 10, so -3 becomes 7.
    c.AdjustAnalogCurve(conn, 11, 1);
    const double p = 10 * L(1 / 0.1);
    EXPECT_EQ(PointsOf(c), (Points{{-100000, -30 + p}, {-50000, p - 3}, {0, 0}, {50000, p - 3}, {100000, -30 + p}}));
    // Without a -3 point this method throws, where AdjustCurve above still gives a result.
    clsSpectralCurve noWidth = MakeCurve({{0, 0}, {10, -20}});
    EXPECT_THROW(noWidth.AdjustAnalogCurve(conn, 11, 1), VbError);
}

TEST_F(CurveAdjust, SpecialAddsThePeak)
{
    clsSpectralCurve c = MakeCurve({{0, 0}, {50000, -3}, {100000, -30}}, QStringLiteral("RFSPCT"));
    c.AdjustAnalogCurveSpecial(conn, 11, 100);
    EXPECT_EQ(c.ValuesCount(), 4);
    EXPECT_TRUE(c.Sorted());
    // The shift is 10 + 20 = 30. The point at offset 0 is kept at 0 and a second one at 30 goes
    // ahead of it, making four points out of three.
    EXPECT_EQ(PointsOf(c), (Points{{0, 30}, {0, 0}, {50000, 27}, {100000, 0}}));
}
