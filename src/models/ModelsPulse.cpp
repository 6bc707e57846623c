// Pulsed radar ("Mason") and AM bandwidths: closed-form envelopes and a fixed modulation mask.
#include "models/ModelArithmetic.h"
#include "models/ModelSampleStore.h"
#include "models/modModels.h"

#include <QCoreApplication>
#include <array>
#include <cmath>

namespace modModels {

namespace mss = ModelSampleStore;

namespace {

// One-sided offsets in hertz at which the radar envelope is n dB below its peak.
std::array<double, 101>& PulseLevelTable()
{
    // One table serves all calls. MasonRadarBandwidths refills entries 1 to 75 before it reads
    // any, so nothing carries over; entry 0 and those above 75 stay 0.
    static std::array<double, 101> table{};
    return table;
}

// Two to the power y: 0 gives 1 and 1 gives 2.
double PulsePowerOf2(double y) { return Pow(10, Log10(2) * y); }

}  // namespace

QString MasonNecessaryBandwidth(const PulseRecord& p)
{
    const double t = p.PulseWidth, tr = p.RiseTime, C = p.CompressionRatio;
    double B = 0;
    if (p.RadarType == QLatin1String("Non-FM Pulse") && t > 0) {
        if (tr > 0) {
            const double a = Div(1.79, Sqr(t * tr));
            const double b = Div(6.36, t);
            B = a < b ? a : b;
        } else
            B = Div(6.36, t);
    } else if (p.RadarType == QLatin1String("FM Pulse") && t > 0 && tr > 0 && C > 0)
        B = Div(1.79, Sqr(t * tr)) + Div(2 * C, t);
    return NumberToText(1e6 * B);
}

// Takes the record by reference and writes to it: a fall time of 0 is replaced by the rise time,
// and the caller sees the change.
ModelResult MasonRadarBandwidths(PulseRecord& p)
{
    ModelResult r;
    r.Extra = MasonNecessaryBandwidth(p);
    if (p.FallTime == 0)
        p.FallTime = p.RiseTime;
    const double t = p.PulseWidth, tr = p.RiseTime, tf = p.FallTime, C = p.CompressionRatio;
    // The harmonic mean of the two edge times, so the shorter edge weighs more: 0.1 and 0.3 give
    // 0.15, not 0.2.
    const double te = Div(2 * tr * tf, tr + tf);
    const double tw = t + (tr + tf) / 2;
    std::array<double, 101>& table = PulseLevelTable();
    if (C == 0 || C == 1) {
        const double a20 = Div(1, Pi * tw);
        const double a40 = Div(1, Pi * Sqr(te * tw));
        // The level where the 20 dB and 40 dB per decade lines meet. With te / tw = 0.1 it is -20,
        // so L = -20 still uses the first line and L = -21 the second.
        const double pb = 40 * Log10(Sqr(Div(te, tw)));
        for (int L = -1; L >= -75; --L) {
            const double F = pb > L ? a40 * Pow(10, -L / 40.0) : a20 * Pow(10, -L / 20.0);
            table[-L] = Checked(1e6 * F);
        }
    } else {
        const double a20 = Div(Sqr(C), Pi * tw);
        const double a40 = Div(Sqr(Div(Sqr(C), te * tw)), Pi);
        const double fc = (1 - Div(te, tw)) * Div(C, 2 * tw);
        const double W = 2 * fc;
        const bool narrowChirp = W < Div(1, Pi * te);
        // The corner levels make neighbouring pieces agree. At L = p1 the exponent in the first
        // piece is 1 and yields 2 * fc = W, and the 20 dB line gives W there too; p3 does the same
        // for the 40 dB line, and p2 joins the two lines.
        const double p1 = narrowChirp ? 20 * Log10(Div(a20, W)) : 0;
        const double p2 = narrowChirp ? 40 * Log10(Div(a20, a40)) : 0;
        const double p3 = narrowChirp ? 0 : 40 * Log10(Div(a40, W));
        for (int L = -1; L >= -75; --L) {
            // Keeps the window responsive; the window lets no other calculation start meanwhile.
            QCoreApplication::processEvents();
            double F;
            if (narrowChirp) {
                if (p1 < L)
                    F = fc * PulsePowerOf2(Div(L + 6, p1 + 6));
                else if (p2 < L)
                    F = a20 * Pow(10, -L / 20.0);
                else
                    F = a40 * Pow(10, -L / 40.0);
            } else
                F = L > p3 ? fc * PulsePowerOf2(Div(L + 6, p3 + 6)) : a40 * Pow(10, -L / 40.0);
            table[-L] = Checked(1e6 * F);
        }
    }
    // The table holds offsets to one side of the carrier, so doubling gives the full width.
    r.Bw3 = NumberToText(2 * table[3]);
    r.Bw20 = NumberToText(2 * table[20]);
    r.Bw40 = NumberToText(2 * table[40]);
    r.Bw60 = NumberToText(2 * table[60]);
    return r;
}

ModelResult AmBandwidths(int necessaryBandwidth)
{
    mss::Store& s = mss::Shared();
    double f = -30;
    int idx = 0;
    for (;;) {
        // Samples run 0, 30 and so on up to 300, then 800, 1300 and onwards. Starting at -30 puts
        // the first one on 0.
        f += f < 280 ? 30 : 500;
        ++idx;
        mss::Put(s, idx, f, f <= 280 ? 0 : 19 * Log10(f) - 46.5);
        if (idx > 1) {
            // No restart helper runs here, so the flag is cleared by hand; a value left in the
            // shared store would otherwise end the loop early.
            s.stopFlag = 0;
            mss::ApplyCrossingRule(s, idx, false);
            if (s.stopFlag)
                break;
        }
    }
    return mss::ResultOf(s, NumberToText(necessaryBandwidth));
}

}  // namespace modModels
