// Receiver sensitivity from kTB and image rejection from the selectivity line.
#include "ModelTestSupport.h"
#include "models/modModels.h"

#include <cmath>

namespace {

// Compares the receiver models with physics worked out here: sensitivity as thermal noise plus the
// required signal-to-noise ratio, and image rejection as a point on a line between two selectivity
// widths. ReceiverNoiseDbm serves the first test and the lambda line the second. Both models also
// meet inputs that have no answer, which end in an error or, for image rejection, in 0.
constexpr double kBoltzmann = 1.380649e-23;

// dBm of a noise power k·T·B times a factor.
double ReceiverNoiseDbm(double kelvin, double bandwidth, double factor)
{
    // The factor 1000 turns watts into milliwatts, as dBm requires.
    return 10 * std::log10(kBoltzmann * kelvin * bandwidth * factor * 1000);
}

}  // namespace

TEST(ModelsReceiver, SensitivityIsTheThermalNoiseAboveTheRequiredRatio)
{
    // The last field is a noise figure in dB for a terrestrial receiver and a noise temperature in
    // kelvin otherwise; the call below passes 0 for the one that does not apply.
    struct Case {
        bool terrestrial;
        double bandwidth, snr, figureOrKelvin;
    };
    const Case cases[] = {{true, 25000, 10, 8}, {true, 3000, 10, 3}, {true, 1e6, -20, 1},
                          {false, 25000, 10, 290}, {false, 36e6, 3, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bandwidth);
        // A noise figure of 8 dB is a ratio of 6.31, so the receiver adds 5.31 times the noise at
        // 290 K. In 25 kHz and with a ratio of 10 dB this comes to about -112.8 dBm.
        const double expected = c.terrestrial
                                    ? ReceiverNoiseDbm(290, c.bandwidth, std::pow(10, c.figureOrKelvin / 10) - 1) + c.snr
                                    : ReceiverNoiseDbm(c.figureOrKelvin, c.bandwidth, 1) + c.snr;
        const double got = c.terrestrial ? modModels::RxSensitivity(true, c.bandwidth, c.snr, c.figureOrKelvin, 0)
                                         : modModels::RxSensitivity(false, c.bandwidth, c.snr, 0, c.figureOrKelvin);
        // The noise density at 290 K is -173.975 dBm per hertz; the tolerance of 0.03 leaves room
        // for a model that works with the rounded -174.
        EXPECT_NEAR(got, -std::fabs(expected), 0.03);
    }
    EXPECT_NEAR(modModels::RxSensitivity(true, 25000, 10, 8, 0), -112.77, 0.005);
    // A noise figure of 0 dB makes the ratio less one 0, and a bandwidth of 0 makes the whole
    // product 0; neither has a logarithm.
    EXPECT_THROW(modModels::RxSensitivity(true, 25000, 10, 0, 0), VbError);
    EXPECT_THROW(modModels::RxSensitivity(false, 0, 10, 0, 290), VbError);
}

TEST_F(ModelDialogsTest, ImageRejectionReadsTheSelectivityLineAtTheImage)
{
    // The straight line on a log-frequency scale through (near, nearDb) and (far, farDb) at 4·IF.
    auto line = [](double near, double nearDb, double far, double farDb, double ifFreq) {
        // The image lies twice the IF away from the wanted signal, so the full width that reaches
        // it is 4·IF.
        const double x = std::log10(4 * ifFreq);
        const double db = nearDb + (farDb - nearDb) * (x - std::log10(near)) / (std::log10(far) - std::log10(near));
        // Rounds to the nearest whole dB with halves going up: 14.77 becomes 15.
        return std::floor(db + 0.5);
    };
    struct Case {
        double ifFreq, bw3, bw20, bw60;
        double expected;
        const char* warning;
    };
    // An IF of 5 or 15 puts 4·IF exactly on the 3 dB or 20 dB width and gives that level. With 2
    // the image falls inside the 3 dB width, and with 30 beyond the widest one, so the answer is 0
    // with a warning. An IF of 0 gives 0 silently.
    const Case cases[] = {
        {10.7, 20, 60, 100, line(20, 3, 60, 20, 10.7), nullptr},
        {10.7, 20, 30, 100, line(20, 3, 100, 60, 10.7), nullptr},  // beyond the 20 dB width: 3 to 60 dB
        {10.7, 0, 30, 100, line(30, 20, 100, 60, 10.7), nullptr},
        {5, 20, 60, 100, 3, nullptr},
        {15, 20, 60, 100, 20, nullptr},
        {2, 20, 60, 100, 0, "Image Rejection verification cannot be determined due to a low IF Freq."},
        {30, 20, 60, 100, 0, "Image Rejection verification cannot be determined due to a high IF Freq."},
        {30, 20, 60, 0, 0, "Image Rejection verification cannot be determined due to a high IF Freq."},
        {0, 20, 60, 100, 0, nullptr},
    };
    // These fixed numbers check the lambda itself, so that an error in it cannot pass unnoticed as
    // the expected value.
    EXPECT_EQ(cases[0].expected, 15);
    EXPECT_EQ(cases[1].expected, 30);
    EXPECT_EQ(cases[2].expected, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ifFreq * 1000 + c.bw3);
        dialogs_.ClearShown();
        EXPECT_EQ(modModels::ImageRejection(c.ifFreq, c.bw3, c.bw20, c.bw60), c.expected);
        if (c.warning) {
            ASSERT_EQ(dialogs_.Shown().size(), 1);
            EXPECT_EQ(dialogs_.Last()->text, c.warning);
            EXPECT_EQ(dialogs_.Last()->title, "Error");
        } else
            EXPECT_TRUE(dialogs_.Shown().isEmpty());
    }
}
