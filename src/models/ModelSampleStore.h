#pragma once
// The sample store that the spectrum models share: sampled frequencies and relative levels, the
// four level results and the crossing rule. It keeps its contents between calculations.
#include "models/ModelArithmetic.h"
#include "models/modModels.h"

#include <array>
#include <vector>

namespace ModelSampleStore {

inline constexpr int MaxIndex = 15000;

struct Store {
    std::vector<double> frequency = std::vector<double>(MaxIndex + 1, 0.0);
    std::vector<double> level = std::vector<double>(MaxIndex + 1, 0.0);
    int index = 0;
    std::array<double, 4> results{};  // full bandwidths at 3, 20, 40 and 60 dB
    int stopFlag = 0;
    double stepDivisor = 1;
};

Store& Shared();

// Starts a pass: stop flag and level results 0.
void BeginPass(Store& s);
// Stores frequency and level at an index; an index above MaxIndex raises error 9.
void Put(Store& s, int index, double frequency, double level);
double LevelAt(const Store& s, int index);
// Erases both arrays.
void Erase(Store& s);
// The crossing rule for the interval between samples i-1 and i; doubled: results are full
// bandwidths, otherwise one-sided values.
void ApplyCrossingRule(Store& s, int i, bool doubled = true);

// The 99 % read-off over running sums 1..n (sums[k], sums[0] unused, beyond n read 0): 2·k·step
// for the first k with S(k) < target < S(k+1), else 0. Reading past MaxIndex raises error 9.
double ReadOff99(const std::vector<double>& sums, int n, double target, double step);

// The four level results as texts, with the model's fifth result.
modModels::ModelResult ResultOf(const Store& s, const QString& extra);
// A number's text, or an empty text for Empty.
QString OptionalNumberText(const Variant& v);

// Runs a sampling pass until one ends without filling the store: a full store erases both arrays
// and makes the step tenfold (the step divisor is divided by 10) before the pass starts again.
template <class Pass>
void RunWithRestarts(Store& s, Pass pass)
{
    for (;;) {
        try {
            BeginPass(s);
            pass();
            return;
        } catch (const VbError& e) {
            if (e.Number() != modModels::ErrSubscript)
                throw;
            Erase(s);
            s.stepDivisor /= 10;
        }
    }
}

// Runs a 99 % integration until it ends without filling its running sums; a full array calls
// grow (the routine's own remedy: a coarser step or a looser tolerance) and starts again.
template <class Integrate, class Grow>
double Integrate99WithRestarts(Integrate integrate, Grow grow)
{
    for (;;) {
        try {
            return integrate();
        } catch (const VbError& e) {
            if (e.Number() != modModels::ErrSubscript)
                throw;
            grow();
        }
    }
}

// Index of a level in the results: 3, 20, 40, 60 dB.
inline constexpr std::array<double, 4> Levels{3, 20, 40, 60};

}  // namespace ModelSampleStore
