// Bandwidths of the modulation models, checked against crossings and closed forms that the test
// computes itself from each density.
#include "ModelTestSupport.h"
#include "models/modModels.h"

#include <cmath>
#include <functional>

namespace {

// Runs each modulation model and compares its four level bandwidths, and for some models the extra
// figure, with values worked out here. For models with a smooth density, a lambda gives the level
// in dB and BandwidthsCrossing finds where it falls by 3, 20, 40 and 60 dB. ExpectCrossings then
// sets these offsets against the figures BandwidthsOf reads from the model's result. Other tests
// use closed forms, scaling or agreement between two models. The last test holds refused inputs to
// an empty result and one message box. The rounded pi is needed because several comparisons allow
// only 1e-9.
constexpr double kPi = 3.14159;  // as the models take it

using Level = std::function<double(double)>;  // relative level in dB (<= 0) at an offset

// The offset where a falling level reaches -dB, by bisection between lo and hi.
double BandwidthsCrossing(const Level& level, double dB, double lo, double hi)
{
    // 200 halvings narrow the interval to neighbouring doubles, so the error of the bisection
    // vanishes beside the tolerances used.
    for (int i = 0; i < 200; ++i) {
        // The first point tried is hi / 2, not lo, so lo may be 0 although sin x / x is 0/0 there.
        const double mid = (lo + hi) / 2;
        (level(mid) > -dB ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The factor is 10, not 20, because the densities are powers; amplitudes are squared before they
// come here.
double Db(double x) { return 10 * std::log10(x); }

// Index n of bw belongs to kLevels[n], and the loops below rely on that shared order.
struct Reported {
    double bw[4];
    QString extra;
};

Reported BandwidthsOf(const modModels::ModelResult& r)
{
    return {{ModelNumber(r.Bw3), ModelNumber(r.Bw20), ModelNumber(r.Bw40), ModelNumber(r.Bw60)}, r.Extra};
}

const double kLevels[4] = {3, 20, 40, 60};

// Each reported full bandwidth lies within one step of twice the true crossing.
void ExpectCrossings(const Reported& got, const Level& level, double hi, double step, double factor = 2)
{
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(kLevels[n]);
        // hi must lie past the 60 dB crossing, otherwise lo climbs to hi and hi itself comes back
        // as the truth. For ASK that crossing is near 318·Rb, well inside the 1000·Rb passed.
        const double truth = BandwidthsCrossing(level, kLevels[n], 0, hi);
        // Dividing by factor turns a full width into an offset from the carrier, so step is a
        // tolerance on the offset. A one-sided model passes 1.
        EXPECT_NEAR(got.bw[n] / factor, truth, step);
    }
}

}  // namespace

TEST_F(ModelDialogsTest, BinaryFskNecessaryBandwidthFollowsTheRuleForFrequencyShiftKeying)
{
    // With D = d·h the expected figure is 0.27·B + 3.86·D for m = 0.03 and 0.5, and B + 2.4·D for
    // m = 1 and 20. The third case has D = 2·5000 = 10000, so m = 20 and the result is 25000. Both
    // ends of the range, 0.03 and 20, still count as inside.
    struct Case {
        double B, h, d;
        double expected;  // 0: not calculated
    };
    // m = 2·d·h / B
    const Case cases[] = {
        {1200, 1, 600, 1200 + 2.4 * 600},             // m = 1
        {1000, 1, 15, 0.27 * 1000 + 3.86 * 15},        // m = 0.03
        {1000, 2, 5000, 1000 + 2.4 * 10000},           // m = 20
        {1000, 1, 10001, 0},                           // m just above 20
        {1000, 1, 14.9, 0},                            // m below 0.03
        {1000, 0.5, 500, 0.27 * 1000 + 3.86 * 250},    // m = 0.5
        {1000, 1, 0, 0},                               // not given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        const modModels::ModelResult r = modModels::BinaryFskBandwidths(c.B, c.h, c.d);
        if (c.expected == 0)
            EXPECT_EQ(r.Extra, "Necessary Bandwidth not calculated due to missing data or calculation out of range.");
        else
            ExpectRelative(ModelNumber(r.Extra), c.expected, 1e-9);
        // The level bandwidths do not depend on the rule for the necessary bandwidth, so they are
        // filled even when m is out of range or the deviation is 0.
        EXPECT_FALSE(r.Bw3.isEmpty());
    }
    // An m out of range is told in Extra only, without a message box.
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
    EXPECT_THROW(modModels::BinaryFskBandwidths(0, 1, 1), VbError) << "the model has no handler of its own";
}

TEST_F(ModelDialogsTest, SincModelsCrossTheirLevelsWhereTheDensityDoes)
{
    const double Rb = 9600;
    {
        SCOPED_TRACE("ASK");
        const double T = 1 / Rb;
        // The reference is taken at 0.001 Hz because the density is 0/0 at the carrier itself.
        const double x0 = kPi * 0.001 * T;
        // The reference is about 10·log10(0.5) = -3.01 dB; subtracting it makes the level start at
        // 0 dB.
        const double ref = Db(0.5 * std::pow(std::sin(x0) / x0, 2));
        // Above Rb/2 the sine is replaced by its peak value 1, so the nulls of the side lobes
        // cannot give false crossings. At Rb/2 x is π/2 and the sine is 1, so the two branches
        // meet without a jump.
        const Level level = [&](double f) {
            const double x = kPi * f * T;
            return (f > Rb / 2 ? Db(0.5 / (x * x)) : Db(0.5 * std::pow(std::sin(x) / x, 2))) - ref;
        };
        ExpectCrossings(BandwidthsOf(modModels::AskBandwidths(Rb)), level, 1000 * Rb, Rb / 20);
    }
    for (double M : {2.0, 4.0, 16.0}) {
        SCOPED_TRACE(M);
        // A symbol carries log2(M) bits, so it lasts that many bit times: 4 / 9600 s for M = 16.
        const double Ts = std::log2(M) / Rb;
        // For M = 2 and 4 the branches meet at x = π/2. For M = 16 the switch comes at x = π/4,
        // where the level jumps from -0.91 to +2.10 dB; both lie above -3 dB, so the bisection
        // still finds a single crossing.
        const Level level = [&](double f) {
            const double x = kPi * f * Ts;
            return f > Rb / M ? Db(1 / (x * x)) : Db(std::pow(std::sin(x) / x, 2));
        };
        const Reported got = BandwidthsOf(modModels::MpskQamBandwidths(Rb, M));
        ExpectCrossings(got, level, 1000 * Rb, Rb / 20);
        // For M = 16 this is 19.3·9600 / 4 = 46320.
        ExpectRelative(ModelNumber(got.extra), 19.3 * Rb / std::log2(M), 1e-9);
    }
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}

TEST_F(ModelDialogsTest, BpskReadsItsEnvelopeAboveTheBitRateAndHitsTheDecadesExactly)
{
    const double Rb = 9600;
    // The level above Rb is -20·log10(f/Rb), so the true 3 dB offset is 1.4125·Rb = 13560 Hz.
    // Linear interpolation between 0 dB at 9600 and 3.52 dB at 14400 gives about 13689 Hz, which
    // is why half a bit rate is allowed.
    const Reported got = BandwidthsOf(modModels::BpskBandwidths(Rb));
    // 3 dB: interpolated between the samples at Rb and 1.5·Rb of the pass with the step Rb/2.
    EXPECT_NEAR(got.bw[0] / 2, Rb * std::pow(10, 3.0 / 20), Rb / 2);
    // 20 dB is reached at 10·Rb, a full width of 192000. The tolerance of 1e-9 leaves no room for
    // an interpolation error at the decades.
    ExpectRelative(got.bw[1], 2 * 10 * Rb, 1e-9);
    ExpectRelative(got.bw[2], 2 * 100 * Rb, 1e-9);
    ExpectRelative(got.bw[3], 2 * 1000 * Rb, 1e-9);
    EXPECT_FALSE(got.extra.isEmpty());
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}

TEST_F(ModelDialogsTest, MskAndGmskCrossTheirLevelsWhereTheDensityDoes)
{
    for (double Rb : {1000.0, 9600.0}) {
        SCOPED_TRACE(Rb);
        // The cosine form is 0/0 at f = Rb/4. The midpoints are 100·Rb times a fraction over a
        // power of two, and 1/400 is no such fraction, so the bisection does not land there.
        const Level msk = [&](double f) {
            const double r = 4 * f / Rb;
            // At Rb/2 r is 2 and the cosine is -1, so both branches give 1/9, or -9.54 dB, and the
            // level has no jump.
            return f > Rb / 2 ? Db(std::pow(1 / (1 - r * r), 2)) : Db(std::pow(std::cos(2 * kPi * f / Rb) / (1 - r * r), 2));
        };
        const Reported got = BandwidthsOf(modModels::MskBandwidths(Rb));
        ExpectCrossings(got, msk, 100 * Rb, Rb / 200);
        ExpectRelative(ModelNumber(got.extra), 1.18 * Rb, 1e-12);

        const double sigma = 0.3 * Rb;
        // The Gaussian filter takes a further 4.34·f²/(2σ²) dB off the MSK level, for example 2.17
        // dB at f = σ.
        const Level gmsk = [&](double f) { return msk(f) - Db(std::exp(f * f / (2 * sigma * sigma))); };
        const Reported g = BandwidthsOf(modModels::GmskBandwidths(Rb, sigma));
        // The tolerance is ten times that of MSK.
        ExpectCrossings(g, gmsk, 100 * Rb, Rb / 20);
        EXPECT_EQ(g.extra, "The 99% bandwidth cannot be calculated.");
    }
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}

TEST_F(ModelDialogsTest, BandwidthsScaleWithTheRate)
{
    using Run = std::function<modModels::ModelResult(double scale)>;
    // The filter width and the deviation are scaled together with the rate, because the shape of
    // the density depends on their ratio to it.
    const std::pair<const char*, Run> models[] = {
        {"MSK", [](double s) { return modModels::MskBandwidths(1000 * s); }},
        {"GMSK", [](double s) { return modModels::GmskBandwidths(1000 * s, 300 * s); }},
        {"MPSK", [](double s) { return modModels::MpskQamBandwidths(1000 * s, 8); }},
        {"CPFSK", [](double s) { return modModels::CpfskBandwidths(1000 * s, 2, 200 * s); }},
    };
    for (const auto& [name, run] : models) {
        SCOPED_TRACE(name);
        const Reported base = BandwidthsOf(run(1));
        // A rate of 9600 instead of 1000 also changes the leading digits, so a sampling grid that
        // did not follow the rate would show up here.
        const Reported scaled = BandwidthsOf(run(9.6));
        for (int n = 0; n < 4; ++n)
            ExpectRelative(scaled.bw[n], 9.6 * base.bw[n], 1e-9);
    }
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}

TEST_F(ModelDialogsTest, PcmAtHalfIndexIsMinimumShiftKeying)
{
    // The index is 2·250 / 1000 = 0.5, at which the PCM density must equal that of MSK.
    const Reported pcm = BandwidthsOf(modModels::PcmBandwidths(1000, 250));
    const Reported msk = BandwidthsOf(modModels::MskBandwidths(1000));
    for (int n = 0; n < 4; ++n)
        EXPECT_NEAR(pcm.bw[n], msk.bw[n], 0.01) << kLevels[n];
    EXPECT_EQ(pcm.extra, "1000");

    struct Case {
        double Rb, deviation;
        const char* extra;
    };
    // Both cases have the index 0.7, from 2·350 / 1000 and 2·3360 / 9600. The texts are compared
    // exactly, so the form of the number counts too.
    for (const Case& c : {Case{1000, 350, "1400"}, Case{9600, 3360, "16600"}}) {
        SCOPED_TRACE(c.Rb);
        EXPECT_EQ(modModels::PcmBandwidths(c.Rb, c.deviation).Extra, c.extra);
    }
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}

TEST_F(ModelDialogsTest, AmMaskGivesOneSidedValues)
{
    // The two parts join at 280 Hz, where 19·log10(280) is 46.496. The mask passes 3 dB at about
    // 403 Hz and 60 dB at about 403 kHz.
    const Level mask = [](double f) { return f <= 280 ? 0 : -(19 * std::log10(f) - 46.5); };
    for (int A : {6000, 3000}) {
        SCOPED_TRACE(A);
        const modModels::ModelResult r = modModels::AmBandwidths(A);
        // The mask is the same for both values of A, which shows only in Extra. The factor 1
        // compares the reported values directly as offsets.
        ExpectCrossings(BandwidthsOf(r), mask, 1e7, 500, 1);
        EXPECT_EQ(r.Extra, QString::number(A));
    }
}

TEST_F(ModelDialogsTest, MasonNecessaryBandwidthFollowsAnnexJ)
{
    // Times are in microseconds, so their reciprocals are in MHz. A non-FM pulse takes the smaller
    // of 1.79/√(t·tr) and 6.36/t: 5.66 against 6.36 for tr = 0.1, but 17.9 against 6.36 for tr =
    // 0.01. An FM pulse adds 2·C/t, so the fifth case gives 1.79 + 20 = 21.79.
    struct Case {
        double t, tr, tf, C;
        const char* type;
        double expectedMHz;
    };
    const Case cases[] = {
        {1, 0.1, 0, 0, "Non-FM Pulse", 1.79 / std::sqrt(0.1)},
        {1, 0.1, 0.2, 1, "Non-FM Pulse", 1.79 / std::sqrt(0.1)},
        {1, 0.01, 0, 0, "Non-FM Pulse", 6.36},        // the smaller candidate
        {1, 0, 0.1, 0, "Non-FM Pulse", 6.36},         // no rise time: not used for the envelope
        {10, 0.1, 0.1, 100, "FM Pulse", 1.79 / 1 + 2 * 100.0 / 10},
        {10, 1, 1, 5, "FM Pulse", 1.79 / std::sqrt(10.0) + 2 * 5.0 / 10},
        {10, 0.1, 0.1, 0, "FM Pulse", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t * 1000 + c.tr);
        // The record is made anew for each case and is not const, because a model may write into
        // it, as the fall time below shows.
        modModels::PulseRecord p{c.t, c.tr, c.tf, c.C, 0, QString::fromLatin1(c.type)};
        const QString extra = modModels::MasonNecessaryBandwidth(p);
        ExpectRelative(ModelNumber(extra), c.expectedMHz * 1e6, 1e-9);
        // Without a rise time only the necessary bandwidth is checked.
        if (c.tr > 0) {
            const modModels::ModelResult r = modModels::MasonRadarBandwidths(p);
            EXPECT_EQ(r.Extra, extra);
            EXPECT_LT(ModelNumber(r.Bw3), ModelNumber(r.Bw20));
            EXPECT_LT(ModelNumber(r.Bw40), ModelNumber(r.Bw60));
        }
    }
    // Non-FM envelope: 20 dB/decade from 1/(π·tw) up to the breakpoint.
    modModels::PulseRecord p{1, 0.1, 0, 0, 0, "Non-FM Pulse"};
    const modModels::ModelResult r = modModels::MasonRadarBandwidths(p);
    // The given fall time is 0, so the effective width counts the rise time for both edges: 1 +
    // 0.1.
    const double tw = 1 + 0.1;
    // Ten times the corner frequency is 20 dB down: 2·10 / (π·1.1) MHz = 5.787 MHz. This still
    // lies on the first slope, which ends at 20·log10(1.1/0.1) = 20.83 dB.
    ExpectRelative(ModelNumber(r.Bw20), 2 * 1e6 * 10 / (kPi * tw), 1e-9);
    EXPECT_EQ(p.FallTime, 0.1) << "a fall time of 0 takes the rise time";
}

TEST_F(ModelDialogsTest, ModelsEndOutOfRangeInputsWithTheirMessage)
{
    struct Case {
        const char* name;
        std::function<modModels::ModelResult()> run;
        const char* message;
    };
    const Case cases[] = {
        {"MPSK one state", [] { return modModels::MpskQamBandwidths(1000, 1); },
         "Error 5 has occured.  Invalid procedure call or argument."},
        {"MPSK rate 0", [] { return modModels::MpskQamBandwidths(0, 4); }, "Error 11 has occured.  Division by zero."},
        {"GMSK rate 0", [] { return modModels::GmskBandwidths(0, 300); },
         "Error 5 has occured. Invalid procedure call or argument."},
        {"MSK rate 0", [] { return modModels::MskBandwidths(0); }, "Error 6 has occured.  Overflow."},
        {"ASK rate 0", [] { return modModels::AskBandwidths(0); }, "Error 11 has occured. Division by zero."},
        {"CPFSK ratio 1", [] { return modModels::CpfskBandwidths(1000, 2, 500); },
         "The frequency deviation ratio must be less than 1.0 in order to use this module effectively."},
        {"PCM index 1", [] { return modModels::PcmBandwidths(1000, 500); }, "This calculation cannot be performed."},
        {"PCM index 0", [] { return modModels::PcmBandwidths(1000, 0); }, "This calculation cannot be performed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing before each run makes the count of one belong to this case alone.
        dialogs_.ClearShown();
        EXPECT_EQ(c.run(), modModels::ModelResult{});
        ASSERT_EQ(dialogs_.Shown().size(), 1);
        // The texts are compared to the letter, and some models put one space after "occured."
        // where others put two.
        EXPECT_EQ(dialogs_.Last()->text, c.message);
    }
    dialogs_.ClearShown();
    // The ratio is 2·499.9 / 1000 = 0.9998, while the deviation of 500 above gives exactly 1 and
    // is refused.
    EXPECT_FALSE(modModels::CpfskBandwidths(1000, 2, 499.9).Bw3.isEmpty()) << "a ratio just below 1 is taken";
    EXPECT_TRUE(dialogs_.Shown().isEmpty());
}
