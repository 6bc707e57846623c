// The emission designators of one transmitter frequency on its full-record page: per designator
// its band, rows and explanations, per modulation its rows, the five modulation sections, its
// fundamental curves and its pulse characteristics.
#include "reports/RecordPage.h"

#include "shared/modAdoUtilities.h"

namespace recordpage {

namespace {

void EmissionModulationRows(RecordPage& p, const RecordsetPtr& m, const QString& modKey)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("TxModulations");
    const auto fmt = [&](const char* f) { return p.Fmt(T, S(f), modKey, m); };
    const auto number = [&](const char* f) { return IsNumber(m, S(f)); };
    const bool kye = p.form.KyeLogin;
    // 1
    p.Caption(600, S("Measured/Calculated:"));
    if (IsText(m, S("MsrCalc"), true))
        p.Value(3000, fmt("MsrCalc"));
    // The ModID filter limits the results to this modulation. Their title was put on the form by
    // EmissionModulations just before it called this function.
    if (p.form.Compliance)
        p.form.PrintComplianceResults(S("ModID = ") + RecordPage::IdOf(m, S("ModID")));
    p.Caption(6600, S("Occupied Bandwidth:"));
    if (number("OccBW"))
        p.Value(9000, fmt("OccBW"));
    p.Close();
    // 2, 3
    const auto limitsRow = [&](const char* lowCaption, const char* low, const char* highCaption, const char* high) {
        if (number(low)) {
            p.RoomTest(450);
            p.Advance();
            p.Caption(600, S(lowCaption));
            p.Value(4000, fmt(low));
        }
        if (number(high)) {
            p.Caption(6600, S(highCaption));
            p.Value(9500, fmt(high));
        }
        p.Close();
    };
    if (kye) {
        // Pulse rate and pulse duration share the helper: the lower limit goes left, the upper
        // limit right, and a limit that is not a number loses its caption as well as its value.
        limitsRow("Pulse Rep. Rate Lower Limit:", "PrrLowerLimit", "Pulse Rep. Rate Upper Limit:", "PrrUpperLimit");
        limitsRow("Pulse Duration Lower Limit:", "PulseDurationLowerLimit", "Pulse Duration Upper Limit:",
                  "PulseDurationUpperLimit");
    }
    // 4
    p.RoomTest(450);
    p.Advance();
    // A record with radar type text shows no modulation type; its radar type is printed in row 6
    // instead, if it is a number.
    if (!IsText(m, S("RadarType"))) {
        p.Caption(600, S("Modulation Type:"));
        if (IsText(m, S("ModulationType")))
            p.Value(2500, fmt("ModulationType"));
    }
    p.Caption(6600, S("Spread Spectrum:"));
    // Null and any text without Yes both come out as No, so this row gives an answer for every
    // modulation. Looking for the word inside the text lets a formatted value such as (U) Yes
    // count.
    const bool spread = NotNull(m, S("TxSpreadSpectrum")) && fmt("TxSpreadSpectrum").contains(S("Yes"), Qt::CaseInsensitive);
    p.Value(9000, spread ? S("Yes") : S("No"));
    p.CloseTopAware();
    // 5
    if (number("MaxModFreq")) {
        p.RoomTest(675);
        p.Advance();
        p.Caption(600, S("Max. Modulation Frequency:"));
        p.Value(4000, fmt("MaxModFreq"));
    }
    if (number("AmpModIndex")) {
        // The right half opens the line only when the left half has not. With both fields, one
        // Advance serves the two; with an index alone, the Advance happens here. Rows 6 and 7 work
        // the same way.
        if (!number("MaxModFreq"))
            p.Advance();
        p.Caption(6600, S("Amp. Modulation Index:"));
        p.Value(9000, fmt("AmpModIndex"));
    }
    if (number("MaxModFreq") || NotNull(m, S("AmpModIndex")))
        p.CloseTopAware();
    // 6
    bool printed = false;
    if (number("CarrierSuppressFactor")) {
        p.RoomTest(675);
        p.Advance();
        p.Caption(600, S("Carrier Suppression:"));
        p.Value(3000, fmt("CarrierSuppressFactor"));
        printed = true;
    }
    if (number("RadarType")) {
        if (!number("CarrierSuppressFactor"))
            p.Advance();
        p.Caption(6600, S("Radar Type:"));
        p.Value(8000, fmt("RadarType"));
        printed = true;
    }
    // The row is closed only if one of its halves was printed, so a modulation with neither field
    // gets no empty row.
    if (printed)
        p.CloseTopAware();
    if (kye) {
        // 7
        if (number("LowestModFreq")) {
            p.RoomTest(675);
            p.Advance();
            p.Caption(600, S("Lowest Modulation Freq.:"));
            p.Value(3500, fmt("LowestModFreq"));
        }
        if (number("PeakFreqDeviationIndex")) {
            if (!number("LowestModFreq"))
                p.Advance();
            p.Caption(6600, S("Peak Freq. Deviation Index:"));
            p.Value(9500, fmt("PeakFreqDeviationIndex"));
        }
        p.Close();
        // 8
        if (number("PseudorandomCodePeriod")) {
            p.RoomTest(450);
            p.Advance();
            p.Caption(600, S("Pseudorandom Code Period:"));
            p.Value(3500, fmt("PseudorandomCodePeriod"));
        }
        if (NotNull(m, S("RmsFreqDeviation"))) {
            p.Caption(6600, S("RMS Freq. Deviation:"));
            p.Value(9000, fmt("RmsFreqDeviation"));
        }
        p.Close();
        // 9
        if (IsText(m, S("RmsFreqDeviationCode"), true)) {
            p.RoomTest(675);
            p.Advance();
            p.Caption(600, S("RMS Freq. Deviation Code:"));
            // The second Advance puts the code under its caption instead of beside it. The
            // modulation index that follows lands on this second line too, since nothing moves
            // down in between.
            p.Advance();
            p.Value(600, fmt("RmsFreqDeviationCode"));
        }
        if (number("RmsModulationIndex")) {
            p.Caption(6600, S("RMS Modulation Index:"));
            p.Value(9000, fmt("RmsModulationIndex"));
        }
        p.Close();
    }
    // 10
    if (number("SpreadSpecType")) {
        p.RoomTest(675);
        p.Advance();
        p.Caption(600, S("Spread Spectrum Type:"));
        // As in row 9, the value goes on a line of its own under the caption.
        p.Advance();
        p.Value(600, fmt("SpreadSpecType"));
    }
}

// The query covers the modulations of the whole transmitter, and the field name and id passed with
// it pick those of this designator. Recordsets from ChildRows are not released by the functions
// here, while those from Rows are.
void EmissionModulations(RecordPage& p, const RecordsetPtr& emDes, const QString& emDesId)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    RecordsetPtr mods = p.ChildRows(S("select * from TxModulations where TxEmDesID in (select e.TxEmDesID from "
                                      "TxEmDes e inner join TxFreq f on e.TxFreqID = f.TxFreqID where f.TxID = %1)"),
                                    S("TxEmDesID"), emDesId);
    for (; !mods->IsEOF(); mods->MoveNext()) {
        // The title names the parent designator, so its text is read from emDes with a key for
        // that table, not from the modulation record.
        const QString emDesText = p.Fmt(S("TxEmDes"), S("EmDes"), p.KeyOf(S("TxEmDes"), emDes), emDes);
        p.RoomTest(450);
        p.Advance();
        p.form.ComplianceTitle = S("Emission Designator ") + emDesText;
        const QString modKey = p.KeyOf(S("TxModulations"), mods);
        EmissionModulationRows(p, mods, modKey);
        // Each of the five form methods takes the y to start at and returns the y to go on from.
        // The result must be stored in p.y before the next call, or the next section would start
        // at the old height and print over this one.
        p.y = p.form.PrintSpreadSpectrumSection(mods, p.y);
        p.y = p.form.PrintDigitalModSection(mods, p.y);
        p.y = p.form.PrintAngleModSection(mods, p.y);
        p.y = p.form.PrintPulseModSection(mods, p.y);
        p.y = p.form.PrintFreqHoppingSection(mods, p.y);
        if (IsNumber(mods, S("FmCwFreqDev"))) {
            p.RoomTest(675);
            p.Advance();
            p.Caption(600, S("FM/CW Freq. Deviation:"));
            p.Value(3000, p.Fmt(S("TxModulations"), S("FmCwFreqDev"), modKey, mods));
            p.CloseTopAware();
        }
        // Curves and pulse rows come after the form's sections and still need mods on the current
        // record, so this call has to stay ahead of MoveNext.
        TransmitterFundamentalAndPulse(p, mods);
        p.Advance();
        // 1600 is the y at which TransmitterRecord starts its first row; at that height or above
        // it the rule is left out. RowTop moves in either case, so the divider of the next
        // modulation starts below this one.
        if (p.y > 1600)
            p.Across(p.y);
        p.RowTop() = p.y;
    }
}

} // namespace

// For each designator of one frequency it prints a band, the designator's own rows and then its
// modulations. The frequency recordset must stand on a record, because its TxFreqID picks the
// designators. Without designators no band appears.
void TransmitterEmissions(RecordPage& p, const RecordsetPtr& frequency)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("TxEmDes");
    p.form.LoadItemInfoForTable(T);
    RecordsetPtr emDes = p.ChildRows(S("select * from TxEmDes where TxFreqID in (select TxFreqID from TxFreq where TxID = %1)"),
                                     S("TxFreqID"), RecordPage::IdOf(frequency, S("TxFreqID")));
    for (; !emDes->IsEOF(); emDes->MoveNext()) {
        const QString key = p.KeyOf(T, emDes);
        const QString emDesId = RecordPage::IdOf(emDes, S("TxEmDesID"));
        const auto fmt = [&](const char* f) { return p.Fmt(T, S(f), key, emDes); };
        const QString text = fmt("EmDes");
        // EmissionModulations overwrites this title for each modulation, so it is set again for
        // every designator, ahead of the compliance results below.
        p.form.ComplianceTitle = S("Em. Designator ") + text;
        p.Band(9500, S("EMISSION DESIGNATORS"), true);
        p.Advance();
        p.Caption(600, S("Em. Designator:"));
        p.Value(2500, text);
        p.Caption(6600, S("Necessary BW:"));
        if (NotNull(emDes, S("NecessaryBW")))
            p.Value(8500, fmt("NecessaryBW"));
        p.Close();
        if (p.form.Compliance)
            p.form.PrintComplianceResults(S("TxEmDesID = ") + emDesId);
        // One entry describes one explanation, and the order of the table is the order on the
        // page. captionX and valueX are page positions, while width is the line width handed to
        // Memo.
        struct Explanation {
            const char* field;
            const char* caption;
            qint32 captionX;
            qint32 valueX;
            int width;
            const char* second;
        };
        // The nature-of-signal explanation's second caption goes one line below its first, clear of
        // the value.
        static const Explanation explanations[] = {
            {"ExplainNatureOfSignal", "Explain Nature:", 600, 2500, 30, nullptr},
            {"ExplainModulationType", "Explain Modulation", 3000, 5500, 60, " Type"},
            {"ExplainInformationType", "Explain Information", 3000, 5500, 60, " Type"},
        };
        bool explained = false;
        for (const Explanation& e : explanations) {
            if (!IsText(emDes, S(e.field), true))
                continue;
            explained = true;
            p.Advance();
            p.Caption(e.captionX, S(e.caption));
            p.Advance();
            // The second caption also selects the layout. When it is set, Memo prints it at x
            // 3500: the modulation entry puts Explain Modulation at 3000, moves down one line,
            // then prints Type at 3500 and the text at 5500 with a width of 60. When it is null,
            // the rest of the caption is printed at 600 and the memo has none.
            if (e.second) {
                p.Memo(e.valueX, fmt(e.field).trimmed(), e.width, QString(), 3500, S(e.second), false, true, 4600);
            } else {
                p.Caption(600, S(" of Signal"));
                p.Memo(e.valueX, fmt(e.field).trimmed(), e.width);
            }
        }
        // The explanations run across both columns: they end in a rule of their own, and the
        // column divider of the rows below starts under them.
        if (explained) {
            p.Advance();
            if (p.y > 1600)
                p.Across(p.y);
            p.RowTop() = p.y;
        }
        if (p.form.KyeLogin) {
            p.RoomTest(450);
            p.Advance();
            if (IsText(emDes, S("DigitizedSpectrumCode"), true)) {
                p.Caption(600, S("Dig. Spectrum Code:"));
                p.Value(3000, fmt("DigitizedSpectrumCode"));
            }
            // This value belongs to the transmitter, so it is read from p.row and repeats
            // unchanged under each designator.
            if (IsText(p.row, S("TxRadarComm"))) {
                p.Caption(6600, S("Radar/Communications:"));
                p.Value(9000, p.Own(S("TxRadarComm")));
            }
            p.Close();
        }
        // The modulations read the designator's text from emDes, so they are printed before the
        // loop moves on.
        EmissionModulations(p, emDes, emDesId);
    }
}

} // namespace recordpage
