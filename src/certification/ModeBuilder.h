#pragma once
// Building a link's modes: the allocated bands of its station classes, the frequency entries of a
// transmitter (tuned ranges cut at the band limits), and the available and selected modes of one
// equipment combination with the stored modes placed inside them.
#include "certification/ModeRows.h"

#include <functional>

namespace LinkModes {

// ---- Allocated bands -------------------------------------------------------------------------
struct BandRow {
    double low = 0;
    double high = 0;
};
// One allocation of the radio service: the upper edge of its band and "P" or "S".
struct PrimarySecondaryRow {
    double high = 0;
    QString primarySecondary;
};
// "PRI", "SEC" or "Yes" for a band whose upper edge is high: the first allocation ending there (rows
// ordered by edge, then "P" before "S") decides; none gives "Yes".
QString PrimarySecondaryCode(const std::vector<PrimarySecondaryRow>& rows, double high);
// The bands (ascending by low) with their codes; adjacent bands of equal code merge.
AllocatedBands BuildAllocatedBands(const std::vector<BandRow>& bands, const std::vector<PrimarySecondaryRow>& codes);

// ---- Frequency entries -----------------------------------------------------------------------
// One TxFreq row joined with one of its emission designators (TxEmDesID 0: none, "Unknown").
struct TxFrequency {
    qint64 txFreqId = 0;
    bool fixed = false;
    double fixedFreq = 0;
    double lowTuned = 0;
    double highTuned = 0;
    qint64 txEmDesId = 0;
    QString emission;
    double necessaryBandwidth = 0;
    qint32 frequencyColor = 0;
    qint32 emissionColor = 0;
};
// A fixed frequency, or one piece of a tuned range, with its in-band code.
struct FrequencyEntry {
    TxFrequency source;
    double low = 0;
    double high = 0;  // 0 for a fixed frequency
    QString code;
};
// The code of a piece lying in a band narrower than the necessary bandwidth, decided by the bands
// around it (asked of the table of allocation).
using AdjacentBandsStatus = std::function<QString(double lowEdge, double highEdge, double pieceLow, double pieceHigh,
                                                  double necessaryBandwidth, double lowTuned, double highTuned)>;
// A fixed frequency gives one entry; a tuned range one entry per piece: inside a band up to its
// upper limit, in a gap up to the next band, above the last band up to the range's end.
void CutFrequency(const AllocatedBands& bands, const TxFrequency& frequency, const AdjacentBandsStatus& adjacent,
                  std::vector<FrequencyEntry>& out);

// ---- Placing the stored modes ----------------------------------------------------------------
struct PowerEntry {
    qint64 powerId = 0;  // 0: the transmitter has no power ("Unknown")
    QString text;
    qint32 color = 0;
};
struct StoredMode {
    qint64 reqModeId = 0;
    qint64 powerId = 0;
    qint64 txFreqId = 0;
    qint64 txEmDesId = 0;
    double lowFreq = 0;
    double highFreq = 0;
    bool inBand = false;
    QString primarySecondary;
    QString justification;
    QString justificationClass;
};
struct ModeLayout {
    ModeRows available;
    ModeRows selected;
    bool inBandMismatch = false;     // a stored mode's in-band state differs from the current one
    bool bandLimitMismatch = false;  // a stored mode fits no entry any more (not shown)
};
// Every power with every entry; each entry shows its stored modes as selected rows and the gaps
// before, between and after them as available rows.
ModeLayout PlaceModes(const std::vector<PowerEntry>& powers, const std::vector<FrequencyEntry>& entries,
                      std::vector<StoredMode> stored, const AllocatedBands& bands);
// The information message about stored modes that no longer agree with the table of allocation;
// empty when there is none.
QString MismatchMessage(bool inBandMismatch, bool bandLimitMismatch, bool readOnly);

} // namespace LinkModes
