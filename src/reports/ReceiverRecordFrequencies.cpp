// The frequency section of a receiver's full-record page: every frequency with its tuning and
// stability, every sensitivity with its emission designator block and IF curves, and the
// frequency's RF curves, each curve as a point table beside its picture.
#include "reports/RecordPage.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace recordpage {

namespace {

// The kind picks the tables, the key name and the titles, and how strictly MsrCalc is tested. The
// Constant line belongs to the IF kind alone.
enum class ReceiverCurveKind { IF, RF };

// Prints the curve that the recordset stands on. The lambda fills the left-hand table and
// CurveBlock does the rest; for a curve without points the lambda is not called and nothing is
// printed. This function does not step curve, the callers' loops do.
void ReceiverCurve(RecordPage& p, const RecordsetPtr& curve, ReceiverCurveKind kind)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const bool isIF = kind == ReceiverCurveKind::IF;
    const QString curveTable = isIF ? S("IFSelectCurve") : S("RFSelectCurve");
    // For an IF curve this gives the point table IFSelectCurvePt sorted by Value, so the table
    // lists the points in order of level whatever order they were stored in.
    RecordPage::CurveSpec spec = RecordPage::CurveSpec::For(curveTable, curveTable, S("Value"));
    spec.bandTitle = isIF ? S("IF SELECTIVITY CURVE") : S("RF SELECTIVITY CURVE");
    spec.complianceTitle = isIF ? S("IF Curve") : S("RF Curve");
    // The findings of an RF curve are filed under this spelling of its key.
    if (!isIF)
        spec.complianceKey = S("RfSelectCurveID = ");
    const QString curveKey = p.KeyOf(curveTable, curve);
    p.CurveBlock(curve, curveTable, isIF ? S("IFSelectCurveID") : S("RFSelectCurveID"), spec,
                 [&](const RecordsetPtr& points, const QString& letter) {
                     // The IF test accepts any value that is not Null, even blank text; the RF
                     // test needs something other than blanks before the caption is printed.
                     const bool msr = isIF ? NotNull(curve, S("MsrCalc")) : IsText(curve, S("MsrCalc"), true);
                     if (msr) {
                         p.Caption(600, S("Measured/Calculated:"));
                         p.Value(2700, p.Fmt(curveTable, S("MsrCalc"), curveKey, curve));
                     }
                     p.Advance();
                     if (isIF && NotNull(curve, S("Constant"))) {
                         // A second Advance after the one above leaves an empty line between the
                         // measured/calculated line and this one.
                         p.Advance();
                         p.Caption(600, S("IF Freq. (Fk):"));
                         p.Value(2000, p.Fmt(curveTable, S("Constant"), curveKey, curve));
                     }
                     p.Advance();
                     p.Caption(600, S("Atten."), -1, true);
                     p.Caption(2500, S("Offset (Fo)"), -1, true);
                     p.Advance();
                     // The curve's marker goes before both columns of every point: the letter S
                     // gives "(S) ". A curve without a letter gives "() ".
                     const QString marker = u'(' + letter + QStringLiteral(") ");
                     // CurveBlock has already put points on its first row and releases the
                     // recordset afterwards, so the loop neither rewinds nor closes it.
                     for (; !points->IsEOF(); points->MoveNext()) {
                         const QString pointKey = p.KeyOf(spec.pointTable, points);
                         p.Value(600, marker + p.Fmt(spec.pointTable, S("Value"), pointKey, points));
                         p.Value(2500, marker + p.Fmt(spec.pointTable, S("Offset"), pointKey, points));
                         p.Advance();
                     }
                 });
}

// Prints one sensitivity: designator on the left, its values on the right, then its IF curves. The
// block must follow a frequency, whose RowTop the first divider uses until Band sets a new one.
void ReceiverSensitivity(RecordPage& p, const RecordsetPtr& sens)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("Sensitivity");
    const QString sensKey = p.KeyOf(T, sens);
    const auto fmt = [&](const char* f) { return p.Fmt(T, S(f), sensKey, sens); };
    // 2925 is thirteen lines of 225, and 13825 is the page bottom that RecordPage.cpp also uses. A
    // block starting at y = 10900 still fits; one starting at 10901 goes to a new page.
    if (p.y + 2925 > 13825)
        p.Advance(p.kind, true);
    p.Band(9000, S("EMISSION DESIGNATORS"), false);
    p.Caption(6600, S("Sensitivities"));
    p.Advance();
    p.doc.DrawLine(6500, p.y, p.form.BorderRight, p.y);
    p.Divider(p.RowTop(), p.y);
    p.Caption(600, S("Em. Designator: "));
    const QString emDes = fmt("EmDes");
    p.Value(2500, emDes);
    // Kept for the NecessaryBW row below, which has to combine its own marker with this one.
    const QString emDesMarker = reportvalue::MarkerOf(emDes);
    // ComplianceTitle is state on the form, so it is set before the findings are printed.
    p.form.ComplianceTitle = S("Sensitivity: ") + emDes;
    if (p.form.Compliance)
        p.form.PrintComplianceResults(S("SensID = ") + RecordPage::IdOf(sens, S("SensID")));
    // One right-column row: its caption, the Sensitivity field, the place of the value and the
    // test that decides whether the value is printed.
    struct Item {
        const char* caption;
        const char* field;
        qint32 x;
        int test;   // 0 number, 1 not Null
    };
    // The test matters for zeros. A NoiseFigure of 0 counts as absent and leaves its caption
    // alone, while a PerfVal of 0 is not Null and is printed.
    static const Item items[] = {
        {"Sensitivity:", "Sensitivity", 8000, 0},          {"Necessary BW:", "NecessaryBW", 8500, 1},
        {"Perf. Value:", "PerfVal", 8000, 1},              {"Noise Figure:", "NoiseFigure", 8000, 0},
        {"Noise Temp.", "NoiseTemp", 8000, 0},             {"Spur. Reject", "RxSpuriousReject", 8000, 0},
        {"Intermod. Reject:", "RxIntermodReject", 8500, 0}, {"Adj. Channel Sel.:", "RxAdjacentChannelSelect", 8500, 0},
    };
    bool first = true;
    for (const Item& item : items) {
        const bool shown = item.test == 0 ? IsNumber(sens, S(item.field)) : NotNull(sens, S(item.field));
        // Advancing before each row but the first puts "Sensitivity:" on the same line as the
        // emission designator.
        if (!first)
            p.Advance();
        first = false;
        // The caption is printed before the test, so the eight rows keep their places when values
        // are absent.
        p.Caption(6600, S(item.caption));
        if (!shown)
            continue;
        const QString value = fmt(item.field);
        // The bandwidth is the designator's: one marker, the higher of the two.
        p.Value(item.x, QString::fromLatin1(item.field) == u"NecessaryBW" ? reportvalue::OneMarker({emDesMarker, value})
                                                                           : value);
    }
    static const std::pair<const char*, const char*> explanations[] = {
        {"Explain Nature of Signal:", "ExplainNatureOfSignal"},
        {"Explain Modulation Type", "ExplainModulationType"},
        {"Explain Information Type", "ExplainInformationType"},
    };
    // Unlike the rows above, a blank explanation takes no line at all, because the test comes
    // before the Advance.
    for (const auto& [caption, field] : explanations) {
        if (!IsText(sens, S(field), true))
            continue;
        p.Advance();
        p.Caption(6600, S(caption));
        p.doc.SetFontBold(false);
        p.Memo(8500, fmt(field).trimmed(), 50);
    }
    p.Advance();
    p.Caption(6600, S("Perf. Crit.:"));
    if (IsText(sens, S("PerfCrit"))) {
        p.doc.SetFontBold(false);
        p.doc.SetFontSize(10);
        p.Memo(8000, fmt("PerfCrit").trimmed(), 50);
    }
    p.Close();
    // %1 is the receiver's id, so the first call reads the curves of every sensitivity of the
    // receiver and later calls just filter them by SensID. The recordset stays with the page for
    // the next sensitivity and must not be released here.
    RecordsetPtr curves = p.ChildRows(S("select * from IFSelectCurve where SensID in (select s.SensID from Sensitivity s "
                                        "inner join RxFreq f on s.RxFreqID = f.RxFreqID where f.RxID = %1)"),
                                      S("SensID"), RecordPage::IdOf(sens, S("SensID")));
    if (!curves->IsEOF()) {
        p.y = p.form.CheckPageBreak(p.y, p.level, 2, p.kind);
        for (; !curves->IsEOF(); curves->MoveNext()) {
            ReceiverCurve(p, curves, ReceiverCurveKind::IF);
            // The line is advanced even after a curve without points, for which CurveBlock printed
            // nothing.
            p.Advance();
        }
    }
}

} // namespace

// Walks the receiver's frequencies. Tuning and stability come first, then the sensitivities with
// their IF curves, then the RF curves of that frequency. A receiver without frequencies prints
// nothing, not even a band.
void ReceiverFrequencies(RecordPage& p)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const RecordsetPtr& r = p.row;
    RecordsetPtr freqs = p.Rows(S("SELECT * FROM RXFreq WHERE [RXID] = ") + p.id);
    if (freqs->IsEOF()) {
        modAdoUtilities::ReleaseRecordset(freqs);
        return;
    }
    // 1
    p.BreakBeforeFrequencies();
    p.doc.SetFillColor(p.form.BackColor);
    // Set after the possible page break, which changes y; dividers drawn later start from here.
    p.RowTop() = p.y;
    for (; !freqs->IsEOF(); freqs->MoveNext()) {
        const QString T = S("RxFreq");
        const QString freqKey = p.KeyOf(T, freqs);
        const QString freqId = RecordPage::IdOf(freqs, S("RxFreqID"));
        // 2
        p.Band(10000, S("FREQUENCIES"), true);
        // The tuning method is a field of the receiver, not of the frequency, so it is repeated
        // beside every frequency.
        const auto tuning = [&]() {
            p.Caption(6600, S("Tuning Method:"));
            if (IsText(r, S("RxTuneMethod"), true))
                p.Value(8500, p.Own(S("RxTuneMethod")));
        };
        // A FixedFreq of 0 counts as absent, so such a frequency is printed as a tuning range.
        if (IsNumber(freqs, S("FixedFreq"))) {
            p.Advance();
            p.Caption(600, S("Fixed Frequency:"));
            p.Value(2500, p.Fmt(T, S("FixedFreq"), freqKey, freqs));
            tuning();
            p.Close();
            p.form.ComplianceTitle = S("Fixed Frequency");
            if (p.form.Compliance)
                p.form.PrintComplianceResults(S("RxFreqID = ") + freqId);
        } else {
            p.Advance();
            p.Caption(600, S("Tuning Range:"));
            // Both limits are joined by " - " under a single marker instead of one marker each.
            p.Value(2500, reportvalue::OneMarker({p.Fmt(T, S("LowTuned"), freqKey, freqs),
                                                  p.Fmt(T, S("HighTuned"), freqKey, freqs)},
                                                 S(" - ")));
            tuning();
            p.Close();
            p.form.ComplianceTitle = S("Tuned Frequency");
            if (p.form.Compliance)
                p.form.PrintComplianceResults(S("RxFreqID = ") + freqId);
            // This Advance is missing from the fixed branch: there the stability below goes on the
            // line Close left, here it stands beside the tuning increment.
            p.Advance();
            p.Caption(600, S("Tuning Increment:"));
            if (IsNumber(freqs, S("TuningIncr")))
                p.Value(2500, p.Fmt(T, S("TuningIncr"), freqKey, freqs));
        }
        // 4
        p.Caption(6600, S("Freq. Stability:"));
        // Tolerance and unit are also the receiver's own. A tolerance of 0 prints neither of them.
        if (IsNumber(r, S("RxFreqTolerance"), true))
            p.Value(8500, reportvalue::OneMarker({p.Own(S("RxFreqTolerance")), p.Own(S("RxFreqTolUnit"))}));
        p.Close();
        // 3 Emission designators.
        p.doc.SetFillColor(p.form.BackColor);
        // This cached recordset is walked while ReceiverSensitivity runs. That is possible because
        // the function filters a different query, with its own entry in the page's cache.
        RecordsetPtr sens = p.ChildRows(S("select * from Sensitivity where RxFreqID in (select RxFreqID from RxFreq "
                                          "where RxID = %1)"),
                                        S("RxFreqID"), freqId);
        for (; !sens->IsEOF(); sens->MoveNext())
            ReceiverSensitivity(p, sens);
        // 5 RF curves.
        RecordsetPtr curves = p.ChildRows(S("select * from RfSelectCurve where RxFreqID in (select RxFreqID from RxFreq "
                                            "where RxID = %1)"),
                                          S("RxFreqID"), freqId);
        for (; !curves->IsEOF(); curves->MoveNext()) {
            ReceiverCurve(p, curves, ReceiverCurveKind::RF);
            p.Advance();
        }
    }
    // Rows opened freqs for this call alone, so it is released here; the ChildRows recordsets stay
    // in the page's cache.
    modAdoUtilities::ReleaseRecordset(freqs);
}

} // namespace recordpage
