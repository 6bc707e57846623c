#pragma once
// Operating modes of a link: the mode key that names a mode row, the allocated bands of a radio
// service's station classes, and the in-band code of a frequency against them. Frequencies are in Hz.
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace LinkModes {

// In-band codes. "Bn": inside an allocated band that is narrower than the necessary bandwidth
// (shown as "No").
inline const QString kPrimary = QStringLiteral("PRI");
inline const QString kSecondary = QStringLiteral("SEC");
inline const QString kAllocated = QStringLiteral("Yes");
inline const QString kNotAllocated = QStringLiteral("No");
inline const QString kTooNarrow = QStringLiteral("Bn");

// One allocated band with its code ("PRI", "SEC" or "Yes").
struct AllocatedBand {
    double low = 0;
    double high = 0;
    QString code;
};
// Ascending by low limit; empty when nothing is allocated.
using AllocatedBands = std::vector<AllocatedBand>;

// The in-band code of one frequency. Both band limits count as inside; on a limit two bands share
// the lower band decides. A band narrower than the necessary bandwidth gives "Bn".
QString InBandStatus(const AllocatedBands& bands, double freq, double necessaryBandwidth);
// The text shown for a code: "Bn" reads "No".
QString InBandText(const QString& code);
// The explanation shown over the in-band cell; empty for an unknown code.
QString InBandToolTip(const QString& code);
// The code a stored mode was stored with: "No" unless InBand, else "PRI"/"SEC" from "P"/"S", else "Yes".
QString StoredInBandCode(bool inBand, const QString& primarySecondary);

// The key of a mode row: PowerID|TxFreqID|TxEmDesID|LowFreq|HighFreq. HighFreq 0 marks a single
// frequency. Keys compare by their numbers, never by their texts.
struct ModeKey {
    qint64 powerId = 0;
    qint64 txFreqId = 0;
    qint64 txEmDesId = 0;
    double lowFreq = 0;
    double highFreq = 0;

    bool IsFixed() const { return highFreq == 0; }
    bool IsEmpty() const { return powerId == 0 && txFreqId == 0 && txEmDesId == 0 && lowFreq == 0 && highFreq == 0; }
    QString ToText() const;
    // False (and the key left as it was) when the text has not five fields that read as numbers.
    static bool Parse(const QString& text, ModeKey* key);
    friend bool operator==(const ModeKey& a, const ModeKey& b)
    {
        return a.powerId == b.powerId && a.txFreqId == b.txFreqId && a.txEmDesId == b.txEmDesId &&
               a.lowFreq == b.lowFreq && a.highFreq == b.highFreq;
    }
};

// EIRP of a mode on the stored values: power / coupling loss * gain (coupling loss and gain as linear
// factors). An empty coupling loss counts as 1. Nothing for a mode without power (PowerID 0) or when
// power, coupling loss or gain is not above 0.
std::optional<double> Eirp(qint64 powerId, double power, std::optional<double> couplingLoss, double gain);

// A frequency in Hz as a mode key writes it: plain decimal, "." as the decimal point, no blanks.
QString HzText(double hz);

} // namespace LinkModes
