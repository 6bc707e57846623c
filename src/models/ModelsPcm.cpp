// PCM/FM bandwidths: continuous-phase frequency modulation of two-level data.
#include "models/ModelArithmetic.h"
#include "models/ModelMessages.h"
#include "models/ModelSampleStore.h"
#include "models/modModels.h"
#include "platform/core/VbNumeric.h"

#include <cmath>
#include <vector>

namespace modModels {

namespace mss = ModelSampleStore;

namespace {

// For |cos(πh)| below 1 this is at least (1 - |cos(πh)|)², so it stays above 0. PcmBandwidths
// turns away whole indices before any sampling starts.
double PcmDenominator(double h, double x)
{
    return 1 - 2 * std::cos(Pi * h) * std::cos(Pi * x) + Sq(std::cos(Pi * h));
}

double PcmNumerator(double h, double x) { return Sq(std::cos(Pi * h) - std::cos(Pi * x)); }

// N and D come in separately so that a caller can test D, or replace the sample, before dividing.
// The last factor has its pole at x = h, where h² - x² is 0; both callers deal with that point
// first.
double PcmFullDensity(double Rb, double h, double x, double N, double D)
{
    return Checked(Div(N, D) * Div(4, Rb) * Sq(Div(h, Pi * (h * h - x * x))));
}

}  // namespace

// Adds up rectangles of width step over positive frequencies, then looks for the point where the
// running sum reaches 99 % of the total. A VbError is shown and gives an empty Variant, so the
// caller can still go on to its own sampling.
Variant Pcm99PercentBandwidth(double Rb, double h)
{
    try {
        QString rateText = Str(Rb);
        double step = CDbl(RoundingStep(rateText));
        return mss::Integrate99WithRestarts(
            [&]() -> double {
                std::vector<double> sums(mss::MaxIndex + 1, 0.0);
                double f = step, sum = 0, S = 0;
                int k = 0;
                for (;;) {
                    ++k;
                    // The check comes before the write to sums[k]. Each call of the second lambda
                    // widens step tenfold, so a new pass reaches ten times as far with the same
                    // number of entries.
                    if (k > mss::MaxIndex)
                        RaiseSubscript();
                    const double previous = S;
                    const double x = Div(2 * f, Rb);
                    const double D = PcmDenominator(h, x);
                    S = (x == h || D == 0) ? 0 : PcmFullDensity(Rb, h, x, PcmNumerator(h, x), D);
                    sum += step * S;
                    sums[k] = sum;
                    // The sum counts as settled once a rectangle adds at most 1e-8. Two equal
                    // samples in a row, such as two zeros, do not end the pass, because they say
                    // nothing about the tail.
                    if (k > 1 && std::fabs(std::fabs(sums[k]) - std::fabs(sums[k - 1])) <= 1e-8
                        && std::fabs(S) != std::fabs(previous))
                        break;
                    f += step;
                    if (f == Rb)
                        f += step;
                }
                return mss::ReadOff99(sums, k, 2 * sum * 0.99 / 2, step);
            },
            [&] { step *= 10; });
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return Variant();
    }
}

ModelResult PcmBandwidths(double Rb, double deviation)
{
    try {
        // A rate of 1000 with a deviation of 350 gives h = 0.7, which is accepted; a deviation of
        // 500 gives h = 1, which is refused.
        const double h = Div(2 * deviation, Rb);
        // A whole index makes the density 0/0 everywhere; with π taken as 3.14159 the cosine test
        // alone lets odd indices through, so the index itself is tested too.
        if (std::fabs(std::cos(Pi * h)) >= 1 || h == std::floor(h)) {
            Dialogs().MsgBox(QStringLiteral("This calculation cannot be performed."), vbExclamation, QStringLiteral("Error"));
            return {};
        }
        const QString extra = mss::OptionalNumberText(Pcm99PercentBandwidth(Rb, h));
        mss::Store& s = mss::Shared();
        s.stepDivisor = 100;
        const double deviationAsText = Val(NumberToText(deviation));
        mss::RunWithRestarts(s, [&] {
            // Worked out inside the lambda, so each pass uses the divisor then in the store. With
            // 100 and a rate of 1000 the step is 5.
            const double step = (Rb / 2) / s.stepDivisor;
            int idx = 0;
            // Starting one step below 0 makes the first sample fall on f = 0, which sets ref
            // before any other level needs it.
            double f = -step, ref = 0, held = 0, previousN = 0;
            do {
                f += step;
                ++idx;
                const double x = Div(2 * f, Rb);
                double S = 0;
                bool relative = false;
                double level = 0;
                // At the deviation x equals h and the density has its pole, so the last computed
                // density stands in. Comparing as text absorbs the rounding left by repeated
                // additions of step.
                if (Val(NumberToText(f)) == deviationAsText)
                    S = held;
                else if (f >= Rb / 2 && f != 0) {
                    // From half the rate upwards the factor N / D is dropped, which leaves a
                    // smooth envelope without nulls.
                    const double dn = Pi * (h * h - x * x);
                    if (dn == 0) {
                        level = mss::LevelAt(s, idx - 1);
                        relative = true;
                    } else
                        S = Div(4, Rb) * Sq(Div(h, dn));
                } else {
                    const double N = PcmNumerator(h, x);
                    double D = PcmDenominator(h, x);
                    // The numerator falling fast towards a null: the sample repeats the level before it.
                    if (N < 1 && previousN < 1 && f > 2 * step && previousN * previousN > N)
                        D = 0;
                    // Updated even when the level is repeated, so the next sample is compared with
                    // this one. A previous 0.1 and a current 0.005 cause a repeat, since 0.01
                    // exceeds 0.005; 0.1 and 0.05 do not.
                    previousN = N;
                    if (D == 0) {
                        level = mss::LevelAt(s, idx - 1);
                        relative = true;
                    } else
                        S = PcmFullDensity(Rb, h, x, N, D);
                }
                if (!relative) {
                    if (f == 0) {
                        ref = 10 * Log10(S);
                        level = 0;
                    } else {
                        // Levels are positive decibels below the value at f = 0: a hundredth of
                        // that density gives 20.
                        level = ref - 10 * Log10(S);
                        held = S;
                    }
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

}  // namespace modModels
