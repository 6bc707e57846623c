// The last sections of each modulation on a transmitter's full-record page: its fundamental
// curves, each a point table beside its picture, and its pulse characteristics.
#include "reports/RecordPage.h"

#include "shared/modAdoUtilities.h"

namespace recordpage {

namespace {

// A curve is tied to its transmitter only through modulation, designator and frequency, so the
// query joins all three to reach TxID. The ModID passed with it then picks the curves of this
// modulation.
void FundamentalCurves(RecordPage& p, const RecordsetPtr& m)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("TxFundamentalCurve");
    RecordsetPtr curves = p.ChildRows(S("select * from TxFundamentalCurve where ModID in (select m.ModID from (TxModulations m "
                                        "inner join TxEmDes e on m.TxEmDesID = e.TxEmDesID) inner join TxFreq f on "
                                        "e.TxFreqID = f.TxFreqID where f.TxID = %1)"),
                                      S("ModID"), RecordPage::IdOf(m, S("ModID")));
    // The page break is checked once, ahead of the first curve, and its result becomes the new y.
    // A modulation without curves skips the check and leaves y alone.
    if (!curves->IsEOF())
        p.y = p.form.CheckPageBreak(p.y, p.level, 2, p.kind);
    for (; !curves->IsEOF(); curves->MoveNext()) {
        const QString key = p.KeyOf(T, curves);
        RecordPage::CurveSpec spec = RecordPage::CurveSpec::For(T, S("RFFundamentalCurve"), S("Value DESC"));
        spec.bandTitle = S("FUNDAMENTAL CURVE");
        spec.complianceTitle = S("Fundamental Curve");
        // The lambda reads MsrCalc from curves and uses this pass's key, so it is valid only while
        // curves stands on the current record.
        p.CurveBlock(curves, T, S("TxFundamentalCurveID"), spec, [&](const RecordsetPtr& points, const QString& letter) {
            p.Advance();
            p.Caption(600, S("Meas/Calc:"));
            if (IsText(curves, S("MsrCalc"), true))
                p.Value(1700, p.Fmt(T, S("MsrCalc"), key, curves));
            p.Advance();
            p.Caption(600, S("Level"), -1, true);
            p.Caption(2000, S("Offset (Fo)"), -1, true);
            const QString marker = u'(' + letter + QStringLiteral(") ");
            for (; !points->IsEOF(); points->MoveNext()) {
                const QString pk = p.KeyOf(spec.pointTable, points);
                p.Advance();
                // Level and offset both carry the marker: with letter U, a level of -20 at offset
                // 5 would read (U) -20 and (U) 5.
                p.Value(600, marker + p.Fmt(spec.pointTable, S("Value"), pk, points));
                p.Value(2000, marker + p.Fmt(spec.pointTable, S("Offset"), pk, points));
            }
        });
    }
}

// Stacks its rows in a single column, with captions at 600 and values at 3000. It closes nothing
// itself; EmissionModulations moves down and draws the rule after it returns.
void PulseCharacteristics(RecordPage& p, const RecordsetPtr& m)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("TxModulations");
    const QString key = p.KeyOf(T, m);
    const auto fmt = [&](const char* f) { return p.Fmt(T, S(f), key, m); };
    // Prints without testing the field, so each caller tests it first. Passing false for advance
    // keeps the row on a line that has already been opened.
    const auto row = [&](const char* caption, const char* field, bool advance = true) {
        if (advance)
            p.Advance();
        p.Caption(600, S(caption));
        p.Value(3000, fmt(field));
    };
    if (NotNull(m, S("PulseRepRate"))) {
        p.Band(9800, S("PULSE CHARACTERISTICS"), true);
        row("Pulse Repetition Rate:", "PulseRepRate");
    }
    if (IsNumber(m, S("PulseRiseTime"))) {
        row("Pulse Rise Time:", "PulseRiseTime");
        // Opens the line for the justification or, when there is none, for the fall time, which is
        // why the fall time row is called without an advance of its own.
        p.Advance();
        if (IsText(m, S("JustifyShortRiseTime"))) {
            p.Caption(600, S("Justification:"));
            p.Memo(3000, fmt("JustifyShortRiseTime"), 40, QString(), 4000, QString(), false, true);
        }
    }
    if (IsNumber(m, S("PulseFallTime")))
        row("Pulse Fall Time:", "PulseFallTime", false);
    if (IsNumber(m, S("PulseWidth")))
        row("Pulse Width:", "PulseWidth");
    if (IsNumber(m, S("PulseDutyCycle")))
        row("Pulse Duty Cycle:", "PulseDutyCycle");
    if (NotNull(m, S("PulseCompRatio")))
        row("Pulse Comp. Ratio:", "PulseCompRatio");
    if (NotNull(m, S("PulseCompDev")))
        row("Pulse Freq. Deviation:", "PulseCompDev");
    if (NotNull(m, S("RadarGain")))
        row("Radar Processing Gain:", "RadarGain");
    if (IsNumber(m, S("SubPulse")))
        row("Radar Subpulses:", "SubPulse");
    // Both conditions are needed: radar type 7 on a transmitter whose TxRadarComm is R. Type 7
    // with another letter prints no subpulse times. Each null test stands before the read of its
    // field, so Val and CStr are reached only with a value present.
    const bool phaseCoded = NotNull(m, S("RadarType")) && Val(m->Fields(S("RadarType")).Value()) == 7 &&
                            NotNull(p.row, S("TxRadarComm")) && SameText(CStr(p.row->Fields(S("TxRadarComm")).Value()), "R");
    if (phaseCoded) {
        // These three captions print even when their field is null, leaving the value blank, which
        // is why the row helper is not used here.
        for (const auto& [caption, field] : {std::pair{"Subpulse Fall Time:", "SubPulseFallTime"},
                                             std::pair{"Subpulse Rise Time:", "SubPulseRiseTime"},
                                             std::pair{"Subpulse Width:", "SubPulseWidth"}}) {
            p.Advance();
            p.Caption(600, S(caption));
            if (NotNull(m, S(field)))
                p.Value(3000, fmt(field));
        }
    }
}

} // namespace

// Both parts print from p.y onwards, so this order puts the curves above the pulse rows.
void TransmitterFundamentalAndPulse(RecordPage& p, const RecordsetPtr& modulation)
{
    FundamentalCurves(p, modulation);
    PulseCharacteristics(p, modulation);
}

} // namespace recordpage
