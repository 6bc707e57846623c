// CPFSK, MPSK/QAM, MSK and GMSK bandwidths: sampling passes over closed-form densities.
#include "models/ModelArithmetic.h"
#include "models/ModelMessages.h"
#include "models/ModelSampleStore.h"
#include "models/modModels.h"

#include <QCoreApplication>
#include <cmath>
#include <vector>

namespace modModels {

namespace mss = ModelSampleStore;

namespace {

// Values that do not depend on frequency, worked out once so that CpfskDensity need not repeat
// them for each sample.
struct CpfskShape {
    double Ts = 0;
    double h = 0;
    double beta = 0;
};

CpfskShape CpfskShapeOf(double Rb, double M, double fd)
{
    CpfskShape c;
    // Symbol duration: bits per symbol over the bit rate. Four levels at 1000 bit/s give 2 / 1000
    // = 0.002, and a deviation of 100 then gives h = 0.4.
    c.Ts = Div(Ln(M) / std::log(2.0), Rb);
    c.h = 2 * fd * c.Ts;
    double sum = 0;
    for (int k = 1; k <= M / 2; ++k)
        sum += std::cos(2 * Pi * fd * c.Ts * (2 * k - 1));
    // For an even M this is the mean of M / 2 cosines, so it can't exceed 1. It reaches 1 when all
    // of them are 1, as with a deviation of 0; callers reject that case.
    c.beta = Div(2, M) * sum;
    return c;
}

// Adds the squares of one sin(u) / u term per level to a double sum over all pairs of levels. The
// terms are centred on odd multiples of fd: for M = 4 on -3fd, -fd, fd and 3fd. Each call costs M
// * M steps, which tells in the long passes.
double CpfskDensity(const CpfskShape& c, double M, double fd, double f)
{
    std::vector<double> A;
    for (int n = 1; n <= M; ++n) {
        const double u = Pi * c.Ts * (f - fd * (2 * n - 1 - M));
        // A term whose argument is 0 is left out of every sum.
        A.push_back(u == 0 ? 0.0 : std::sin(u) / u);
    }
    double s1 = 0;
    for (double a : A)
        s1 += a * a;
    const double arg = 2 * Pi * f * c.Ts;
    const double D = (1 + c.beta * c.beta) - 2 * c.beta * std::cos(arg);
    double s2 = 0;
    // D is the same for every pair, so one test covers the double sum. At 0 the pair terms are
    // skipped and the squares alone remain.
    if (D != 0) {
        for (int i = 1; i <= int(A.size()); ++i)
            for (int j = 1; j <= int(A.size()); ++j) {
                // i and j count from 1 as in the formula, while the vector counts from 0. For M =
                // 4 the factor i + j - 1 - M runs from -3 to 3.
                const double alpha = 2 * Pi * fd * c.Ts * (i + j - 1 - M);
                s2 += A[i - 1] * A[j - 1] * (std::cos(arg - alpha) - c.beta * std::cos(alpha)) / D;
            }
    }
    return Checked(0.5 * (Div(s1, M) + Div(2 * s2, M * M)));
}

// f equal to a reference when both, written as text, read back as the same number.
bool SpectraSameAsText(double a, double b) { return Val(NumberToText(a)) == Val(NumberToText(b)); }

}  // namespace

Variant Cpfsk99PercentBandwidth(double Rb, double M, double fd)
{
    try {
        double step = Rb / 10;
        const CpfskShape c = CpfskShapeOf(Rb, M, fd);
        // Written as a negation so that a beta that is not a number is refused as well.
        if (!(c.beta < 1))
            return Variant();
        return mss::Integrate99WithRestarts(
            [&]() -> double {
                std::vector<double> sums(mss::MaxIndex + 1, 0.0);
                double f = step, sum = 0;
                int n = 0;
                for (;;) {
                    ++n;
                    if (n > mss::MaxIndex)
                        RaiseSubscript();
                    const double p = CpfskDensity(c, M, fd, f);
                    sum += step * p;
                    sums[n] = sum;
                    // A sample of exactly 0 does not end the pass, since it may be a null with
                    // more power beyond it. The first small but nonzero density does.
                    if (std::fabs(p) > 0 && std::fabs(p) <= 0.0001)
                        break;
                    f += step;
                }
                return mss::ReadOff99(sums, n, 0.99 * sum, step);
            },
            [&] { step *= 10; });
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return Variant();
    }
}

ModelResult CpfskBandwidths(double Rb, double M, double fd)
{
    try {
        const double Ts = Div(Ln(M) / std::log(2.0), Rb);
        if (2 * fd * Ts >= 1) {
            Dialogs().MsgBox(
                QStringLiteral("The frequency deviation ratio must be less than 1.0 in order to use this module effectively."),
                vbExclamation, QString());
            return {};
        }
        const Variant extra = Cpfsk99PercentBandwidth(Rb, M, fd);
        mss::Store& s = mss::Shared();
        s.stepDivisor = 1;
        // The return inside the lambda leaves just that pass, so this flag carries the refusal out
        // to the function, which then gives an empty result.
        bool refused = false;
        mss::RunWithRestarts(s, [&] {
            const double step = Div(Rb, Ln(M) / std::log(2.0)) / s.stepDivisor;
            const CpfskShape c = CpfskShapeOf(Rb, M, fd);
            if (!(c.beta < 1)) {
                refused = true;
                return;
            }
            // Samples count from 0 here, not from 1 as in the other passes of this file, so the
            // reference sample is index 0 and the crossing rule starts at 1.
            int idx = -1;
            double f = 0, pref = 0;
            do {
                ++idx;
                const double db = 10 * Log10(CpfskDensity(c, M, fd, f));
                if (idx == 0)
                    pref = db;
                // Levels are relative to the sample at f = 0 and are negative where the density is
                // lower.
                mss::Put(s, idx, f, idx == 0 ? 0.0 : db - pref);
                if (idx > 0)
                    mss::ApplyCrossingRule(s, idx);
                f += step;
            } while (s.stopFlag == 0);
        });
        if (refused)
            return {};
        return mss::ResultOf(s, mss::OptionalNumberText(extra));
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return {};
    }
}

ModelResult MpskQamBandwidths(double Rb, double M)
{
    try {
        // Fewer than two states give a zero symbol duration and a pass that never ends.
        if (!(M >= 2))
            RaiseInvalidCall();
        const double log2M = Ln(M) / std::log(2.0);
        const double Ts = Div(log2M, Rb);
        // Four states at 1000 bit/s give 19.3 * 1000 / 2 = 9650. Values between 2 and 4, such as
        // 3, leave the text empty.
        const QString extra = (M == 2 || M >= 4) ? NumberToText(Checked(19.3 * Rb / log2M)) : QString();
        mss::Store& s = mss::Shared();
        s.stepDivisor = 100;
        mss::RunWithRestarts(s, [&] {
            const double step = (Rb / 2) / s.stepDivisor;
            int idx = 0;
            double f = -step;
            do {
                f += step;
                ++idx;
                double level;
                if (f == 0)
                    level = 0;
                else if (Ts == 0)
                    level = mss::LevelAt(s, idx - 1);
                else {
                    const double x = Pi * f * Ts;
                    // Above Rb / M the sine is dropped and the envelope 1 / x² is used. The first
                    // null, at Rb / log2(M), lies beyond that limit (for M = 8, Rb / 3 against Rb
                    // / 8), so the logarithm does not meet a zero there.
                    level = f > Rb / M ? 10 * Log10(Sq(Div(1, x))) : 10 * Log10(Sq(Div(std::sin(x), x)));
                }
                mss::Put(s, idx, f, level);
                if (idx > 1)
                    mss::ApplyCrossingRule(s, idx);
            } while (s.stopFlag == 0);
        });
        return mss::ResultOf(s, extra);
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return {};
    }
}

// Needs no reference level: at f = 0 both the cosine and the denominator are 1, so the formula
// itself gives 0 dB.
ModelResult MskBandwidths(double Rb)
{
    try {
        const QString extra = NumberToText(Rb * 1.18);
        mss::Store& s = mss::Shared();
        s.stepDivisor = 100;
        mss::RunWithRestarts(s, [&] {
            const double step = (Rb / 2) / s.stepDivisor;
            int idx = 0;
            double f = -step;
            do {
                f += step;
                // Keeps the window responsive; the window lets no other calculation start meanwhile.
                QCoreApplication::processEvents();
                ++idx;
                double level;
                // At a quarter of the rate cosine and denominator are both 0. Samples less than 1
                // Hz away repeat the level before: at 1000 bit/s, 250 is caught but 245 and 255
                // are not.
                if (std::fabs(Rb / 4 - 1) < f && f < std::fabs(Rb / 4 + 1))
                    level = mss::LevelAt(s, idx - 1);
                else {
                    const double r = Div(4 * f, Rb);
                    const double denom = 1 - r * r;
                    // The first true null is at three quarters of the rate. Dropping the cosine
                    // above half the rate keeps it out of the logarithm.
                    level = (f > Rb / 2 && f != 0) ? 10 * Log10(Sq(Div(1, denom)))
                                                   : 10 * Log10(Sq(Div(std::cos(Div(2 * Pi * f, Rb)), denom)));
                }
                mss::Put(s, idx, f, level);
                if (idx > 1)
                    mss::ApplyCrossingRule(s, idx);
            } while (s.stopFlag == 0);
        });
        return mss::ResultOf(s, extra);
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return {};
    }
}

// Multiplies the MSK shape by a Gaussian of width sigma. The Gaussian is not 1 at f = 0, so the
// first sample's level is kept in ref and subtracted from the later ones.
ModelResult GmskBandwidths(double Rb, double sigma)
{
    try {
        // A rate of 0 would leave the step at 0 and the pass without end.
        if (!(Rb > 0))
            RaiseInvalidCall();
        const QString extra = QStringLiteral("The 99% bandwidth cannot be calculated.");
        mss::Store& s = mss::Shared();
        s.stepDivisor = 10;
        mss::RunWithRestarts(s, [&] {
            const double step = (Rb / 2) / s.stepDivisor;
            int idx = 0;
            double f = -step, ref = 0;
            do {
                f += step;
                ++idx;
                double level;
                // f is built by adding steps and may miss Rb / 4 by a rounding error, so the two
                // are compared as text. With a divisor of 10 this is the sixth sample: at 1000
                // bit/s the step is 50 and the point is 250.
                if (SpectraSameAsText(f, Rb / 4))
                    level = mss::LevelAt(s, idx - 1);
                else {
                    const double r = Div(4 * f, Rb);
                    const double m = (f > Rb / 2 && f != 0) ? Sq(Div(1, 1 - r * r))
                                                            : Sq(Div(std::cos(Div(2 * Pi * f, Rb)), 1 - r * r));
                    const double w = 2 * Pi * sigma;
                    // The factors of 2π in the exponent cancel, leaving exp(-f² / (2σ²)). At f =
                    // sigma the Gaussian alone lowers the level by about 2.2 dB.
                    const double g = Div(std::exp(Div(-Sq(2 * Pi * f), 2 * Sq(w))), w * Sqr(2 * Pi));
                    const double abs = 10 * Log10(g) + 10 * Log10(m);
                    if (f == 0) {
                        ref = abs;
                        level = 0;
                    } else
                        level = abs - ref;
                }
                mss::Put(s, idx, f, level);
                if (idx > 1)
                    mss::ApplyCrossingRule(s, idx);
            } while (s.stopFlag == 0);
        });
        return mss::ResultOf(s, extra);
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e, QStringLiteral(" "));
        return {};
    }
}

}  // namespace modModels
