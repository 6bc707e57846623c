#pragma once
// The rows of the link information window's two mode grids as the window keeps them, and the rules
// that rewrite the selected rows: splitting a band at a frequency and merging touching modes.
#include "certification/LinkModes.h"

#include <QString>
#include <vector>

namespace LinkModes {

struct ModeRow {
    ModeKey key;
    QString powerText;
    qint32 powerColor = 0;
    QString emission;
    qint32 emissionColor = 0;
    double necessaryBandwidth = 0;
    qint32 frequencyColor = 0;
    QString code;                // the in-band code; "Bn" shows as "No"
    qint64 reqModeId = 0;        // the stored mode it came from, 0 for none
    QString justification;
    QString justificationClass;  // "U", "C", "S", "T"; empty when none was given

    bool IsOutOfBand() const { return InBandText(code) == kNotAllocated; }
};
using ModeRows = std::vector<ModeRow>;

// Merges selected modes of one power, frequency record and emission whose frequencies touch
// (frequencies compare as numbers). Two bands merge only with equal in-band codes as shown; a single
// frequency merges with a band whatever the codes. The survivor keeps its place and its code and
// takes the higher classified justification. Returns how many rows were removed.
int MergeContiguousModes(ModeRows& rows);

// A split frequency is acceptable: inside the band, its ends included when allowed.
bool SplitFrequencyValid(double low, double high, double split, bool allowEndpoints);
// Splits row r (a band) at the frequency: two bands, or with fixed (always at an end) bands around a
// single frequency. A single-frequency part gets its own in-band code against the bands and loses
// its justification when it is in band. The new rows follow row r.
void SplitBand(ModeRows& rows, std::size_t r, double split, bool fixed, const AllocatedBands& bands);

} // namespace LinkModes
