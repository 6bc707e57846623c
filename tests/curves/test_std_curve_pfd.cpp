// The power-flux-density curve of a transmitter in space.
#include "StdCurveFixture.h"
#include "curves/OffsetLevelCurve.h"

#include <cmath>

TEST(PfdCurve, ElevationsRangesAndLevels)
{
    EXPECT_EQ(clsStdSpectralCurve::CalcRange(35800, 90), 35800);
    // At elevation 0 the range is the tangent from the satellite to the earth.
    const double re = 6378, alt = 35800;
    EXPECT_NEAR(clsStdSpectralCurve::CalcRange(alt, 0), std::sqrt((re + alt) * (re + alt) - re * re), 1e-6);
    EXPECT_THROW(clsStdSpectralCurve::CalcRange(0, 0), VbError);

    EXPECT_EQ(clsStdSpectralCurve::GeneratePfdCurve(35800000, 0, 10, 4000).ValuesCount(), 0);
    const clsSpectralCurve c = clsStdSpectralCurve::GeneratePfdCurve(35800000, 1e-6, 1000, 4000);
    ASSERT_EQ(c.ValuesCount(), 19);
    EXPECT_EQ(c.Entity(), QStringLiteral("PowerFluxDensityCurve"));
    EXPECT_EQ(CDbl(c.Factor), 0);
    EXPECT_EQ(CDbl(c.Constant), 0);
    EXPECT_TRUE(c.Sorted());
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(CDbl(c.Offsets(i)), (i - 1) * 5.0);
    // 10 log10(spd * gain * bw / (4 pi R^2)), R in metres, straight overhead.
    const double r = 35800e3;
    EXPECT_NEAR(CDbl(c.Values(19)), 10 * std::log10(1e-6 * 1000 * 4000 / (4 * 3.14159265358979 * r * r)), 1e-9);
}

TEST_F(StdCurveTest, PfdCurveOfALinkEquipmentOrItsMissingItem)
{
    data->Execute(QStringLiteral("update Couplings set SpectralPowerDensity = NULL"));
    std::unique_ptr<clsSpectralCurve> c;
    QString key;
    for (int round = 0; round < 2; ++round) {  // the second answer comes from the cache, with the same report
        EXPECT_EQ(curve.GetPfdCurveForLinkEquipment(1, c, key), 4);
        EXPECT_EQ(c, nullptr);
        EXPECT_EQ(curve.MissingItem(), QStringLiteral("Spectral Power Density"));
        EXPECT_EQ(curve.MissingItemEntity(), QStringLiteral("Coupling"));
        EXPECT_EQ(curve.MissingItemSqlKey(), key);
        EXPECT_TRUE(key.startsWith(QStringLiteral("CouplingID = ")));
    }
}

// The demo's satellite (geostationary, link equipment 14): its spectral power density and gain are
// stored as the engine reads them, W/Hz and a ratio. -52.5 dBW/Hz into 20 dBi, straight down over
// 35800 km, in 4 kHz: -52.5 + 20 + 36.02 - 162.06 dB(W/m2).
TEST_F(StdCurveTest, PfdCurveOfTheDemoSatelliteIsItsDensityPlusGainOverTheRange)
{
    std::unique_ptr<clsSpectralCurve> c;
    QString key;
    ASSERT_EQ(curve.GetPfdCurveForLinkEquipment(14, c, key), 0) << curve.MissingItem().toStdString();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->ValuesCount(), 19);
    const double r = 35800e3;
    EXPECT_NEAR(CDbl(c->Values(19)), -52.5 + 20 + 10 * std::log10(4000 / (4 * 3.14159265358979 * r * r)), 1e-4);
}
