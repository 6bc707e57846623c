/*
 * Rewrites the selected mode rows in place, either cutting one band at a frequency or joining
 * modes that touch. Both operations work on the low and high frequency of the key, where a high of
 * 0 marks a single frequency. Both can change the length of the vector, so row indices a caller
 * holds may no longer fit afterwards. Splitting looks up a new code for the single-frequency part,
 * while merging relies on the codes already in the rows.
 */
#include "certification/ModeRows.h"

#include <algorithm>
#include <tuple>

namespace LinkModes {

namespace {

// The class letter shown beside a row: only an out-of-band row shows its justification's class.
int ClassRank(const ModeRow& row)
{
    const QString letter = row.IsOutOfBand() ? row.justificationClass : QString();
    // An empty letter ranks below U.
    const int at = QStringLiteral(" UCST").indexOf(letter.isEmpty() ? QStringLiteral(" ") : letter);
    // The rank is the position plus one: none 1, U 2, C 3, S 4, T 5. An unknown letter also gets
    // 1, so it never displaces another justification.
    return at < 0 ? 1 : at + 1;
}

void RecomputeFixedPart(ModeRow& row, const AllocatedBands& bands)
{
    row.code = InBandStatus(bands, row.key.lowFreq, row.necessaryBandwidth);
    if (!row.IsOutOfBand()) {
        row.justification.clear();
        row.justificationClass.clear();
    }
}

} // namespace

int MergeContiguousModes(ModeRows& rows)
{
    if (rows.empty())
        return 0;
    std::vector<std::size_t> order(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order[i] = i;
    auto sortKey = [&](std::size_t i) {
        const ModeRow& r = rows[i];
        // The in-band code as the grid shows it: "Bn" reads "No" and sorts and merges as "No".
        return std::make_tuple(r.key.powerId, r.key.txFreqId, r.key.txEmDesId, InBandText(r.code), r.key.lowFreq,
                               r.key.highFreq);
    };
    // Sorting indices leaves the grid order alone. Among rows alike up to the low frequency, a
    // single frequency (high 0) comes before a band.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sortKey(a) < sortKey(b); });

    std::vector<bool> removed(rows.size(), false);
    std::size_t s = order[0];
    for (std::size_t n = 1; n < order.size(); ++n) {
        const std::size_t c = order[n];
        ModeRow& S = rows[s];
        const ModeRow& C = rows[c];
        const bool same = S.key.powerId == C.key.powerId && S.key.txFreqId == C.key.txFreqId &&
                          S.key.txEmDesId == C.key.txEmDesId;
        const bool bothBands = !S.key.IsFixed() && !C.key.IsFixed();
        const bool mergeable = same && (!bothBands || InBandText(S.code) == InBandText(C.code));
        const double upper = S.key.IsFixed() ? S.key.lowFreq : S.key.highFreq;
        // Touching means exact equality: 100-110 and 110-120 join to 100-120, while a gap or an
        // overlap starts a new survivor.
        if (!mergeable || C.key.lowFreq != upper) {
            s = c;
            continue;
        }
        if (!C.key.IsFixed())
            S.key.highFreq = C.key.highFreq;
        if (ClassRank(C) > ClassRank(S)) {
            S.justification = C.justification;
            S.justificationClass = C.justificationClass;
        }
        removed[c] = true;
    }
    int count = 0;
    // Erasing from the back keeps the remaining marked indices valid.
    for (std::size_t i = rows.size(); i-- > 0;) {
        if (removed[i]) {
            rows.erase(rows.begin() + std::ptrdiff_t(i));
            ++count;
        }
    }
    return count;
}

bool SplitFrequencyValid(double low, double high, double split, bool allowEndpoints)
{
    return allowEndpoints ? (low <= split && split <= high) : (low < split && split < high);
}

void SplitBand(ModeRows& rows, std::size_t r, double split, bool fixed, const AllocatedBands& bands)
{
    if (r >= rows.size() || rows[r].key.IsFixed())
        return;
    const double low = rows[r].key.lowFreq;
    const double high = rows[r].key.highFreq;
    // A split at an end would leave a band of zero width, so that part becomes a single frequency.
    fixed = fixed || split == low || split == high;
    bool secondFixed = false;
    if (fixed && split == low) {
        rows[r].key.highFreq = 0;
        RecomputeFixedPart(rows[r], bands);
    } else {
        rows[r].key.highFreq = split;
        secondFixed = fixed;
    }
    // Band 100-110 split at 104 with fixed set ends as 100-104, the single 104 and 104-110.
    ModeRow second = rows[r];
    // The stored mode stays tied to row r alone.
    second.reqModeId = 0;
    second.key.lowFreq = split;
    std::size_t current = r + 1;
    rows.insert(rows.begin() + std::ptrdiff_t(current), second);
    if (secondFixed) {
        rows[current].key.highFreq = 0;
        RecomputeFixedPart(rows[current], bands);
        if (split != high) {
            ModeRow copy = rows[current];
            rows.insert(rows.begin() + std::ptrdiff_t(current + 1), copy);
            ++current;
        }
    }
    if (split != high)
        rows[current].key.highFreq = high;
}

} // namespace LinkModes
