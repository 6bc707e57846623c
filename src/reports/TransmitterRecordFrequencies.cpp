// The frequency section of a transmitter's full-record page: per frequency its band, the fixed
// frequency or the tuned range with tuning, counts, harmonic suppression and GPS levels, the
// organisation's blocking rows, and its emission designators.
#include "reports/RecordPage.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace recordpage {

// With no frequencies it releases the recordset and returns before the page break, so the section
// leaves no band behind. Otherwise the break is made once, and each frequency gets its own band,
// followed at once by its emission designators.
void TransmitterFrequencies(RecordPage& p)
{
    const RecordsetPtr& r = p.row;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    RecordsetPtr freqs = p.Rows(S("SELECT * FROM TXFreq WHERE [TXID] = ") + p.id);
    if (freqs->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(freqs);
        return;
    }
    p.Advance();
    p.BreakBeforeFrequencies();
    const QString T = S("TxFreq");
    for (; !freqs->IsEOF(); freqs->MoveNext()) {
        const QString key = p.KeyOf(T, freqs);
        const QString freqId = RecordPage::IdOf(freqs, S("TxFreqID"));
        // The helper refers to this record's key and is built anew in each pass, so it must not be
        // kept beyond it.
        const auto fmt = [&](const char* f) { return p.Fmt(T, S(f), key, freqs); };
        p.form.ComplianceTitle = S("Frequencies");
        p.Band(10000, S("FREQUENCIES"), true);
        p.Across(p.y);
        p.RowTop() = p.y;
        // A numeric FixedFreq selects the short layout. Without one the record is laid out as a
        // tuned range, whose captions print even where the values are missing.
        if (IsNumber(freqs, S("FixedFreq"))) {
            p.Caption(600, S("Fixed Frequency:"));
            p.Value(3000, fmt("FixedFreq"));
            if (p.form.Compliance)
                p.form.PrintComplianceResults(S("TxFreqID = ") + freqId);
            p.Advance();
            p.Advance();
        } else {
            p.Advance();
            p.Caption(600, S("Tuning Range:"));
            // Replaces the title set at the top of the loop, so it has to come before the
            // compliance results of the tuned range.
            p.form.ComplianceTitle = S("Tuned Frequency");
            // Both ends form one value with the separator between them, so 1215 and 1400 would
            // read 1215 - 1400.
            p.Value(3000, reportvalue::OneMarker({fmt("LowTuned"), fmt("HighTuned")}, S(" - ")));
            p.Caption(6600, S("Tuning Method:"));
            // Tuning method, stability and harmonic suppression are read from the transmitter's
            // row, not from the frequency, so they repeat unchanged for each tuned frequency.
            if (IsText(r, S("TxTuneMethod"), true))
                p.Value(8500, p.Own(S("TxTuneMethod")));
            p.Close();
            if (p.form.Compliance)
                p.form.PrintComplianceResults(S("TxFreqID = ") + freqId);
            p.Advance();
            p.Caption(600, S("Tuning Increment:"));
            if (IsNumber(freqs, S("TuningIncr")))
                p.Value(3000, fmt("TuningIncr"));
            p.Caption(6600, S("Freq Stability:"));
            if (IsNumber(r, S("TxFreqTolerance")))
                p.Value(8500, reportvalue::OneMarker({p.Own(S("TxFreqTolerance")), p.Own(S("TxFreqTolUnit"))}));
            p.Close();
            p.Advance();
            p.Caption(600, S("Number of Frequencies Required:"));
            p.Caption(6600, S("Min. Separation:"));
            if (IsNumber(freqs, S("NumFreqs")))
                p.Value(4000, fmt("NumFreqs"));
            if (IsNumber(freqs, S("MinSeparation")))
                p.Value(8500, fmt("MinSeparation"));
            p.Close();
            p.Advance();
            p.Caption(600, S("Supp. of Harmonics:"));
            if (NotNull(r, S("SuppressionOfHarmonic")))
                p.Value(3000, p.Own(S("SuppressionOfHarmonic")));
            p.Close();
            // The order matters to the gpsRow calls below: entries 0 and 1 are the wideband pair,
            // 2 and 3 the narrowband pair, and within each pair the lower range comes first and
            // goes to the left column.
            static const char* const gps[] = {"GpsWidebandLevel1164to1240", "GpsWidebandLevel1559to1610",
                                              "GpsNarrowbandLevel1164to1240", "GpsNarrowbandLevel1559to1610"};
            bool anyGps = false;
            // One level that is not null is enough to print the block with all four captions, and
            // a stored zero counts. If only gps[2] is set, the other three captions stand without
            // a value.
            for (const char* g : gps)
                anyGps = anyGps || NotNull(freqs, S(g));
            if (anyGps) {
                // The form draws this title at p.y without moving p.y, so two Advances clear it
                // before the rule. RowTop is then set at the rule, which keeps the divider out of
                // the title.
                p.form.PrintCenteredTitle(9000, p.y, 12, S("GPS EMISSION LEVELS"));
                p.Advance();
                p.Advance();
                p.Across(p.y);
                p.RowTop() = p.y;
                const auto gpsRow = [&](const char* leftCaption, const char* left, const char* rightCaption,
                                        const char* right) {
                    p.Advance();
                    p.Caption(600, S(leftCaption));
                    if (NotNull(freqs, S(left)))
                        p.Value(3500, fmt(left));
                    p.Caption(6600, S(rightCaption));
                    if (NotNull(freqs, S(right)))
                        p.Value(9500, fmt(right));
                    p.Close();
                };
                gpsRow("Wideband 1164-1240 MHz:", gps[0], "Wideband 1559-1610 MHz:", gps[1]);
                gpsRow("Narrowband 1164-1240 MHz:", gps[2], "Narrowband 1559-1610 MHz:", gps[3]);
            }
        }
        // These rows follow fixed and tuned frequencies alike, unlike the GPS levels, which belong
        // to the tuned layout.
        if (p.form.KyeLogin) {
            if (NotNull(freqs, S("FreqBlockingIndicator"))) {
                p.Across(p.y);
                p.Advance();
                p.Caption(600, S("Freq. Blocking Indicator:"));
                p.Value(3500, fmt("FreqBlockingIndicator"));
            }
            if (IsNumber(freqs, S("LowestUsableChannel"))) {
                p.Caption(6600, S("Lowest Usable Channel:"));
                p.Value(9000, fmt("LowestUsableChannel"));
            }
            p.Close();
        }
        // Must run while freqs still stands on this record, since the designators are selected by
        // its TxFreqID.
        TransmitterEmissions(p, freqs);
    }
    modAdoUtilities::ReleaseRecordset(freqs);
}

} // namespace recordpage
