#include "models/ModelSampleStore.h"

#include "models/ModelArithmetic.h"

#include <algorithm>
#include <cmath>

namespace ModelSampleStore {

Store& Shared()
{
    static Store store;
    return store;
}

void BeginPass(Store& s)
{
    s.stopFlag = 0;
    s.results.fill(0.0);
}

void Put(Store& s, int index, double frequency, double level)
{
    if (index < 0 || index > MaxIndex)
        modModels::RaiseSubscript();
    s.frequency[index] = frequency;
    s.level[index] = level;
}

double LevelAt(const Store& s, int index)
{
    if (index < 0 || index > MaxIndex)
        modModels::RaiseSubscript();
    return s.level[index];
}

void Erase(Store& s)
{
    std::fill(s.frequency.begin(), s.frequency.end(), 0.0);
    std::fill(s.level.begin(), s.level.end(), 0.0);
}

void ApplyCrossingRule(Store& s, int i, bool doubled)
{
    const double a = std::fabs(s.level[i - 1]);
    const double b = std::fabs(s.level[i]);
    const double f0 = s.frequency[i - 1];
    const double f1 = s.frequency[i];
    // 60 dB first: it ends the pass after this interval's tests.
    for (int n = 3; n >= 0; --n) {
        const double level = Levels[n];
        if (a < level && b >= level) {
            const double at = f0 + (f1 - f0) * (level - a) / (b - a);
            s.results[n] = doubled ? 2 * at : at;
            if (n == 3)
                s.stopFlag = 1;
        }
    }
}

double ReadOff99(const std::vector<double>& sums, int n, double target, double step)
{
    auto sum = [&](int k) {
        if (k > MaxIndex)
            modModels::RaiseSubscript();
        return k < int(sums.size()) ? sums[k] : 0.0;
    };
    for (int k = 1; k <= n; ++k) {
        const double here = sum(k);
        const double next = sum(k + 1);
        if (here < target && next > target)
            return 2 * k * step;
    }
    return 0;
}

modModels::ModelResult ResultOf(const Store& s, const QString& extra)
{
    modModels::ModelResult r;
    r.Bw3 = NumberToText(s.results[0]);
    r.Bw20 = NumberToText(s.results[1]);
    r.Bw40 = NumberToText(s.results[2]);
    r.Bw60 = NumberToText(s.results[3]);
    r.Extra = extra;
    return r;
}

QString OptionalNumberText(const Variant& v) { return IsEmpty(v) ? QString() : NumberToText(CDbl(v)); }

}  // namespace ModelSampleStore
