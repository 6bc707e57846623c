// Binary FSK, ASK and BPSK bandwidths.
#include "models/ModelArithmetic.h"
#include "models/ModelMessages.h"
#include "models/ModelSampleStore.h"
#include "models/modModels.h"

#include <cmath>

namespace modModels {

namespace mss = ModelSampleStore;

ModelResult BinaryFskBandwidths(double B, double h, double d)
{
    double bn = 0;
    if (d > 0) {
        const double dev = d * h;
        const double m = Div(2 * dev, B);
        if (m >= 0.03 && m < 1)
            bn = 0.27 * B + 3.86 * dev;
        else if (m >= 1 && m <= 20)
            bn = B + 2.4 * dev;
    }
    const double ppk = h >= 4 / (Pi * Pi) ? 10 * Log10(Div(Pi * Pi, 4 * B))
                                         : 10 * Log10(Div(Pow(Div(Pi, 2 * h), 2.0 / 3.0), B));

    mss::Store& s = mss::Shared();
    const double R = B * h / 2;
    const double step = R / 200;
    const double end = 1000 * R;
    int idx = 0;
    // A loop counted like the original's For ... Step: the end is passed when f overshoots it.
    for (double f = 0; step > 0 ? f <= end : f >= end; f += step) {
        ++idx;
        const double x = Div(2 * f, B);
        if (idx > mss::MaxIndex)
            RaiseSubscript();
        s.frequency[idx] = x;
        bool discard = x < 0 || std::fabs(x) == h;
        double p = 0;
        if (!discard) {
            p = Div(4, Pi * Pi * B) * Sq(Div(h, h * h - x * x));
            discard = !(p > 0);
        }
        if (discard)
            --idx;
        else {
            const double r = bn != 0 ? Div(2 * f / 1000, bn) : 0;
            double level = 10 * Log10(p) + 35 + 0.8 * (r - 50);
            if (level > ppk)
                level = ppk;
            s.level[idx] = level;
        }
        if (idx == 14999 || s.level[idx] < ppk - 65)
            break;
        if (step == 0)
            break;
    }
    for (int i = 1; i <= idx; ++i)
        s.level[i] -= ppk;

    mss::BeginPass(s);
    for (int i = 2; i <= idx; ++i) {
        const double a = std::fabs(s.level[i - 1]);
        const double b = std::fabs(s.level[i]);
        auto crossed = [&](double L) { return a <= L && b > L; };
        auto record = [&](int n) {
            const double L = mss::Levels[n];
            s.results[n] = B * (s.frequency[i - 1] + (s.frequency[i] - s.frequency[i - 1]) * (L - a) / (b - a));
        };
        if (crossed(60))
            record(3);
        else if (crossed(40))
            record(2);
        else {
            if (crossed(20))
                record(1);
            if (crossed(3))
                record(0);
        }
    }
    return mss::ResultOf(s, bn != 0 ? NumberToText(bn)
                                   : QStringLiteral("Necessary Bandwidth not calculated due to ")
                                         + QStringLiteral("missing data or calculation out of range."));
}

Variant Ask99PercentBandwidth(double Rb, double T)
{
    try {
        QString rateText = NumberToText(Rb);
        const double step = CDbl(RoundingStep(rateText));
        double tolerance = 0.0001 * step;
        return mss::Integrate99WithRestarts(
            [&]() -> double {
                std::vector<double> sums(mss::MaxIndex + 1, 0.0);
                double f = step, previous = 0, sum = 0;
                int n = 0, k = 1;
                for (;;) {
                    ++n;
                    if (n > mss::MaxIndex)
                        RaiseSubscript();
                    double p = 0;
                    if (f * T > k) {
                        if (std::fabs(sum - previous) < tolerance)
                            break;
                        previous = sum;
                        ++k;
                    } else {
                        const double x = Pi * f * T;
                        p = x == 0 ? 0 : 0.5 * Sq(std::sin(x) / x);
                    }
                    sum += step * p;
                    sums[n] = sum;
                    f += step;
                    if (f == Rb)
                        f += step;
                }
                return mss::ReadOff99(sums, n, 0.99 * sum, step);
            },
            [&] { tolerance *= 10; });
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return Variant();
    }
}

ModelResult AskBandwidths(double Rb)
{
    try {
        const double T = Div(1, Rb);
        const double x0 = Pi * 0.001 * T;
        const double pref = 10 * Log10(0.5 * Sq(Div(std::sin(x0), x0)));
        mss::Store& s = mss::Shared();
        s.stepDivisor = 100;
        const Variant extra = Ask99PercentBandwidth(Rb, T);
        mss::RunWithRestarts(s, [&] {
            const double step = (Rb / 2) / s.stepDivisor;
            int idx = 0;
            double f = -step;
            do {
                f += step;
                ++idx;
                double level;
                if (f == 0)
                    level = mss::LevelAt(s, idx - 1);
                else {
                    const double x = Pi * f * T;
                    level = f > Rb / 2 ? 10 * Log10(0.5 * Sq(Div(1, x))) - pref
                                       : 10 * Log10(0.5 * Sq(Div(std::sin(x), x))) - pref;
                }
                mss::Put(s, idx, f, level);
                if (idx > 1)
                    mss::ApplyCrossingRule(s, idx);
            } while (s.stopFlag == 0);
        });
        return mss::ResultOf(s, mss::OptionalNumberText(extra));
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e, QStringLiteral(" "));
        return {};
    }
}

Variant Bpsk99PercentBandwidth(double Rb, double T)
{
    try {
        QString rateText = NumberToText(Rb);
        double step = CDbl(RoundingStep(rateText));
        const double tolerance = 0.0001 * step;
        return mss::Integrate99WithRestarts(
            [&]() -> double {
                std::vector<double> sums(mss::MaxIndex + 1, 0.0);
                double f = step, previous = 0, sum = 0;
                int n = 0, d = 0;
                for (;;) {
                    while (f <= Div(2, T) * (d + 1)) {
                        ++n;
                        if (n > mss::MaxIndex)
                            RaiseSubscript();
                        const double x = Pi * f * T / 2;
                        const double p = x * x == 0 ? 0 : Div(Pow(std::sin(x), 4), x * x);
                        sum += step * p;
                        sums[n] = sum;
                        f += step;
                        if (f == Rb)
                            f += step;
                    }
                    if (std::fabs(previous - sum) < tolerance)
                        break;
                    previous = sum;
                    ++d;
                }
                return mss::ReadOff99(sums, n, 0.99 * sum, step);
            },
            [&] { step *= 10; });
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return Variant();
    }
}

ModelResult BpskBandwidths(double Rb)
{
    // An overflow restarts the pass with the same step; a few in a row end the model instead of
    // repeating the message without end.
    constexpr int maxOverflowRestarts = 3;
    int overflowRestarts = 0;
    try {
        const double T = Div(1, Rb);
        mss::Store& s = mss::Shared();
        s.stepDivisor = 10;
        const Variant extra = Bpsk99PercentBandwidth(Rb, T);
        const double xR = Pi * Rb * T / 2;
        const double pMain = 10 * Log10(Div(Pow(std::sin(xR), 4), xR * xR));
        const double pEnv = 10 * Log10(Div(1, xR * xR));
        for (;;) {
            try {
                mss::BeginPass(s);
                const double step = (Rb / 2) / s.stepDivisor;
                int idx = 0;
                double f = 0;
                do {
                    f += step;
                    ++idx;
                    const double x = Pi * f * T / 2;
                    const double level = f > Rb ? 10 * Log10(Div(1, x * x)) - pEnv
                                                : 10 * Log10(Div(Pow(std::sin(x), 4), x * x)) - pMain;
                    mss::Put(s, idx, f, level);
                    if (f > Rb)
                        mss::ApplyCrossingRule(s, idx);
                } while (s.stopFlag == 0);
                return mss::ResultOf(s, mss::OptionalNumberText(extra));
            } catch (const VbError& e) {
                if (e.Number() == ErrSubscript) {
                    mss::Erase(s);
                    s.stepDivisor /= 10;
                } else if (e.Number() == VbError::Overflow && overflowRestarts < maxOverflowRestarts) {
                    ++overflowRestarts;
                    mss::Erase(s);
                    Dialogs().MsgBox(QStringLiteral("Error occured in calculating the 99% bandwidth.  ") + e.Description()
                                         + QStringLiteral("."),
                                     vbCritical, QStringLiteral("Error"));
                } else
                    throw;
            }
        }
    } catch (const VbError& e) {
        ModelMessages::ShowModelError(e);
        return {};
    }
}

}  // namespace modModels
