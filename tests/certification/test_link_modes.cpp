#include "certification/LinkModes.h"

#include <gtest/gtest.h>

using namespace LinkModes;

namespace {

// 100-200 MHz primary, 200-300 secondary, 400-500 allocated without a primary/secondary entry.
const AllocatedBands kBands = {{100e6, 200e6, kPrimary}, {200e6, 300e6, kSecondary}, {400e6, 500e6, kAllocated}};

TEST(InBandStatus, SingleFrequencyAgainstTheBands)
{
    struct Case {
        double freq;
        double bandwidth;
        QString code;
    } cases[] = {
        {50e6, 0, kNotAllocated},   // below every band
        {100e6, 0, kPrimary},       // low edge is inside
        {150e6, 100e6, kPrimary},   // bandwidth equal to the band's width still fits
        {150e6, 100e6 + 1, kTooNarrow},
        {200e6, 0, kPrimary},       // an edge two bands share: the lower band
        {250e6, 0, kSecondary},
        {300e6, 0, kSecondary},     // high edge is inside
        {350e6, 0, kNotAllocated},  // the gap between bands
        {500e6, 0, kAllocated},
        {500e6 + 1, 0, kNotAllocated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.freq);
        EXPECT_EQ(InBandStatus(kBands, c.freq, c.bandwidth), c.code);
    }
    EXPECT_EQ(InBandStatus({}, 150e6, 0), kNotAllocated);
    EXPECT_EQ(InBandText(kTooNarrow), kNotAllocated);
}

TEST(ModeKey, WritesAndReadsItsFiveNumbers)
{
    ModeKey band{12, 40, 77, 150, 200.5};
    EXPECT_EQ(band.ToText(), QStringLiteral("12|40|77|150|200.5"));
    ModeKey fixed{12, 41, 0, 433, 0};
    EXPECT_EQ(fixed.ToText(), QStringLiteral("12|41|0|433|0"));
    EXPECT_TRUE(fixed.IsFixed());

    ModeKey read;
    ASSERT_TRUE(ModeKey::Parse(QStringLiteral("12|40|77|150.0|200.50"), &read));
    EXPECT_EQ(read, band);  // numbers, not texts, decide
    ModeKey big{1, 2, 3, 2250000000, 2400000000};
    ASSERT_TRUE(ModeKey::Parse(big.ToText(), &read));
    EXPECT_EQ(read, big);

    for (const char* bad : {"", "1|2|3|4", "1|2|x|4|5", "1|2|3|4|5|6"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ModeKey::Parse(QString::fromLatin1(bad), &read));
    }
}

} // namespace

namespace {

TEST(Eirp, PowerOverLossTimesGain)
{
    EXPECT_DOUBLE_EQ(*LinkModes::Eirp(5, 100, 2, 10), 500);
    EXPECT_DOUBLE_EQ(*LinkModes::Eirp(5, 100, std::nullopt, 10), 1000);  // no coupling loss counts as 1
    EXPECT_FALSE(LinkModes::Eirp(0, 100, 2, 10));                         // the "Unknown" power
    EXPECT_FALSE(LinkModes::Eirp(5, 100, 0, 10));
    EXPECT_FALSE(LinkModes::Eirp(5, 100, 2, -1));
}

} // namespace
