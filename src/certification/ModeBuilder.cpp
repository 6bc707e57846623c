/*
 * Turns allocation rows and tuning ranges into the available and selected mode rows of one
 * equipment combination. BuildAllocatedBands makes the band list, CutFrequency cuts each
 * transmitter frequency into entries along those bands, and PlaceModes lays the stored modes over
 * the entries. An upper limit of 0 marks a single frequency throughout, so it can't be used as the
 * end of a range. PlaceModes also reports stored modes that no longer agree with the bands, which
 * MismatchMessage puts into words.
 */
#include "certification/ModeBuilder.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <tuple>

namespace LinkModes {

// The first row with exactly this upper limit decides, so the order of rows matters when a limit
// has several. Without a matching row the band is simply "Yes".
QString PrimarySecondaryCode(const std::vector<PrimarySecondaryRow>& rows, double high)
{
    for (const PrimarySecondaryRow& row : rows)
        if (row.high == high)
            return row.primarySecondary == QLatin1String("S") ? kSecondary : kPrimary;
    return kAllocated;
}

// Expects the bands in ascending order: only the last band written is looked at for merging, and
// the result keeps the order given.
AllocatedBands BuildAllocatedBands(const std::vector<BandRow>& bands, const std::vector<PrimarySecondaryRow>& codes)
{
    // Within one edge "P" must come first, whatever order the caller read them in.
    std::vector<PrimarySecondaryRow> sorted = codes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PrimarySecondaryRow& a, const PrimarySecondaryRow& b) {
        return std::tie(a.high, a.primarySecondary) < std::tie(b.high, b.primarySecondary);
    });
    AllocatedBands out;
    for (const BandRow& band : bands) {
        const QString code = PrimarySecondaryCode(sorted, band.high);
        // Touching bands with the same code become one, so the necessary bandwidth is measured
        // against their joint width: 100-200 and 200-300, both "PRI", give 100-300, which holds a
        // bandwidth of 150 that neither part could.
        if (!out.empty() && out.back().code == code && out.back().high == band.low) {
            out.back().high = band.high;
            continue;
        }
        out.push_back({band.low, band.high, code});
    }
    return out;
}

// Appends to out without clearing it, so entries of several frequencies can be collected. With one
// "PRI" band 150-300 and a small bandwidth, a tuning range of 100-400 gives 100-150 "No", 150-300
// "PRI" and 300-400 "No".
void CutFrequency(const AllocatedBands& bands, const TxFrequency& f, const AdjacentBandsStatus& adjacent,
                  std::vector<FrequencyEntry>& out)
{
    if (f.fixed) {
        out.push_back({f, f.fixedFreq, 0, InBandStatus(bands, f.fixedFreq, f.necessaryBandwidth)});
        return;
    }
    double cursor = f.lowTuned;
    double end = 0;
    // A tuned frequency without a range above 0 (its upper limit missing) offers no piece.
    while (end < f.highTuned) {
        QString code = kNotAllocated;
        // The upper limit is excluded here, unlike in InBandStatus. After a piece the cursor
        // stands on that limit, and matching the same band again would give an empty piece and no
        // progress.
        auto inside = std::find_if(bands.begin(), bands.end(),
                                   [&](const AllocatedBand& b) { return b.low <= cursor && cursor < b.high; });
        if (inside != bands.end()) {
            end = std::min(inside->high, f.highTuned);
            // The whole band's width counts, not the piece's, so a tuning range covering only part
            // of a wide band still gets the band's code.
            if (f.necessaryBandwidth <= inside->high - inside->low)
                code = inside->code;
            else if (adjacent)
                code = adjacent(cursor - f.necessaryBandwidth / 2, end + f.necessaryBandwidth / 2, cursor, end,
                                f.necessaryBandwidth, f.lowTuned, f.highTuned);
            else
                code = kTooNarrow;
        } else {
            auto above = std::find_if(bands.begin(), bands.end(), [&](const AllocatedBand& b) { return cursor < b.low; });
            // In a gap the piece runs up to the next band's start or the end of tuning, whichever
            // comes first, and keeps "No".
            end = above != bands.end() ? std::min(above->low, f.highTuned) : f.highTuned;
        }
        out.push_back({f, cursor, end, code});
        cursor = end;
    }
}

namespace {

using PairKey = std::tuple<qint64, qint64, qint64>;

// The key takes the limits passed in, not those of the entry, because one entry may be split into
// several rows. The stored mode's ID and justification are left for the caller to fill in.
ModeRow MakeRow(const PowerEntry& p, const FrequencyEntry& e, double low, double high, const QString& code)
{
    ModeRow row;
    row.key = {p.powerId, e.source.txFreqId, e.source.txEmDesId, low, high};
    row.powerText = p.text;
    row.powerColor = p.color;
    row.emission = e.source.emission;
    row.emissionColor = e.source.emissionColor;
    row.necessaryBandwidth = e.source.necessaryBandwidth;
    row.frequencyColor = e.source.frequencyColor;
    row.code = code;
    return row;
}

} // namespace

// Takes stored by value because it sorts it. The sort lets position sweep upwards through an
// entry: piece 100-200 with a stored mode 120-150 gives 100-120 available, 120-150 selected and
// 150-200 available.
ModeLayout PlaceModes(const std::vector<PowerEntry>& powers, const std::vector<FrequencyEntry>& entries,
                      std::vector<StoredMode> stored, const AllocatedBands& bands)
{
    ModeLayout out;
    std::stable_sort(stored.begin(), stored.end(), [](const StoredMode& a, const StoredMode& b) {
        return std::tie(a.lowFreq, a.highFreq) < std::tie(b.lowFreq, b.highFreq);
    });
    // Matched in memory: the stored modes of each power, frequency and emission, in frequency order.
    std::map<PairKey, std::vector<std::size_t>> byPair;
    for (std::size_t i = 0; i < stored.size(); ++i)
        byPair[{stored[i].powerId, stored[i].txFreqId, stored[i].txEmDesId}].push_back(i);
    std::vector<bool> placed(stored.size(), false);

    for (const PowerEntry& p : powers) {
        for (const FrequencyEntry& e : entries) {
            if (p.powerId == 0 && e.source.txFreqId == 0 && e.source.txEmDesId == 0 && e.low == 0 && e.high == 0)
                continue;
            const bool piece = e.high != 0;
            double position = e.low;
            bool any = false;
            auto found = byPair.find({p.powerId, e.source.txFreqId, e.source.txEmDesId});
            if (found != byPair.end()) {
                for (std::size_t i : found->second) {
                    const StoredMode& m = stored[i];
                    // A mode on the limit shared by two pieces fits both; this keeps it with the
                    // first and prevents a second selected row.
                    if (placed[i])
                        continue;
                    // A stored single frequency also fits a piece, since its upper limit of 0
                    // passes the last test. An entry that is itself a single frequency takes only
                    // an exact match.
                    const bool fits = piece ? (e.low <= m.lowFreq && m.lowFreq <= e.high && m.highFreq <= e.high)
                                            : (m.lowFreq == e.low && m.highFreq == 0);
                    if (!fits)
                        continue;
                    any = true;
                    if (m.lowFreq > position) {
                        out.available.push_back(MakeRow(p, e, position, m.lowFreq, e.code));
                        position = m.lowFreq;
                    }
                    // A single frequency is checked against the bands anew, as on a shared limit
                    // its code can differ from that of the piece; a range takes the piece's code.
                    const QString code =
                        m.highFreq == 0 ? InBandStatus(bands, m.lowFreq, e.source.necessaryBandwidth) : e.code;
                    ModeRow row = MakeRow(p, e, m.lowFreq, m.highFreq, code);
                    row.reqModeId = m.reqModeId;
                    row.justification = m.justification;
                    row.justificationClass = m.justificationClass;
                    out.selected.push_back(row);
                    // InBandText turns "Bn" into "No" first, since a stored code can't be "Bn" and
                    // would otherwise be reported as a mismatch.
                    if (StoredInBandCode(m.inBand, m.primarySecondary) != InBandText(code))
                        out.inBandMismatch = true;
                    // A single frequency uses up no width, so the available range goes on from
                    // that same frequency.
                    position = m.highFreq != 0 ? m.highFreq : m.lowFreq;
                    placed[i] = true;
                }
            }
            if (!piece && !any)
                out.available.push_back(MakeRow(p, e, e.low, 0, e.code));
            if (piece && position < e.high)
                out.available.push_back(MakeRow(p, e, position, e.high, e.code));
        }
    }
    // Whatever fitted no entry counts, including modes whose power or frequency is not among those
    // passed in.
    out.bandLimitMismatch = std::find(placed.begin(), placed.end(), false) != placed.end();
    return out;
}

QString MismatchMessage(bool inBandMismatch, bool bandLimitMismatch, bool readOnly)
{
    if (!inBandMismatch && !bandLimitMismatch)
        return QString();
    QStringList parts;
    if (inBandMismatch)
        parts << QStringLiteral("There are Selected Modes in this combination of equipments whose In-band indicator "
                                "no longer matches the Frequency Allocation Table (FAT). ");
    if (bandLimitMismatch)
        parts << QStringLiteral("There are Selected Modes in this combination of equipments whose band limits no "
                                "longer match the Frequency Allocation Table (FAT).  They have been removed from the "
                                "Selected Modes grid.  (Click View Link to see all existing stored modes.)");
    parts << QStringLiteral("This occurs when the FAT is changed after this record is built.");
    // A display-only window gets the explanation without the request to apply.
    if (!readOnly)
        parts << QStringLiteral("Review the Selected Modes and click Apply to bring this record into compliance with "
                                "the FAT.");
    return parts.join(QStringLiteral("\r\n\r\n"));
}

} // namespace LinkModes
