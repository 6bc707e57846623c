// The full-record page of one transmitter: equipment rows, the contents row, proxy and the
// organisation's rows, power, harmonic and spurious emission curves; the frequencies and remarks
// follow.
#include "reports/RecordPage.h"

#include "reports/ReportValues.h"
#include "shared/modAdoUtilities.h"

namespace recordpage {

namespace {

// Each block is one printed row: Advance moves down, the left caption starts at x 600, the right
// one at 6600, and Close ends the row. Captions are printed whatever the record holds, so a
// missing field leaves its caption with a blank beside it; only the values are tested first. All
// fields come from p.row, the transmitter the page is about.
void TransmitterEquipmentRows(RecordPage& p)
{
    const RecordsetPtr& r = p.row;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const auto own = [&](const char* f) { return p.Own(S(f)); };
    const auto text = [&](const char* f) { return IsText(r, S(f), true); };
    const QString D = S("Detail");

    p.Advance();
    p.Caption(600, S("DARE Approval Status:"));
    if (NotNull(r, S("Approved")))
        p.Value(3000, own("Approved"));
    p.Caption(6600, S("Coordination ID:"));
    // The ID is read straight from the field and turned to text with CStr, while Approved on the
    // same line goes through p.Own.
    if (NotNull(r, S("CoordinationID")))
        p.Value(8500, CStr(r->Fields(S("CoordinationID")).Value()));
    p.Close();
    p.Advance();
    p.Caption(600, S("Date of Import:"));
    if (IsText(r, S("DateOfImport"), true))
        p.Value(2500, p.StoredDate(S("DateOfImport")));
    p.Caption(6600, S("Date/Time Last Mod.:"));
    if (IsText(r, S("Timestamp"), true))
        p.Value(8700, p.StoredDate(S("Timestamp")));
    p.Close();
    p.Advance();
    p.Caption(600, S("Fcc Acc. Number:"));
    if (text("FccAcceptanceNum"))
        p.Value(2500, own("FccAcceptanceNum"));
    p.Caption(6600, S("Radar/Comm:"));
    if (text("TxRadarComm"))
        p.Value(8000, own("TxRadarComm"));
    p.Close();
    p.Advance();
    p.Caption(600, S("Model Name:"));
    // Model and output device are printed as memos with a width of 40 instead of single values, so
    // Close has to wait until both halves are done.
    if (text("TxModel"))
        p.Memo(2000, own("TxModel"), 40, D);
    p.Caption(6600, S("Output Device:"));
    if (text("TxOutputDevice"))
        p.Memo(8500, own("TxOutputDevice"), 40, D);
    p.Close();
    p.Advance();
    p.Caption(600, S("Tuning Method:"));
    if (text("TxTuneMethod"))
        p.Value(2500, own("TxTuneMethod"));
    p.Caption(6600, S("Supp. of Harmonics:"));
    if (NotNull(r, S("SuppressionOfHarmonic")))
        p.Value(9000, own("SuppressionOfHarmonic"));
    p.Close();
    p.Advance();
    p.Caption(600, S("Freq. Stability:"));
    // The tolerance decides whether this value prints; a unit without a number is not shown. Both
    // go to OneMarker as a pair and come out as one value at x 2500. The row has no right half.
    if (IsNumber(r, S("TxFreqTolerance")))
        p.Value(2500, reportvalue::OneMarker({own("TxFreqTolerance"), own("TxFreqTolUnit")}));
    p.Close();
}

// The proxy row prints for any login, the rest only when form.KyeLogin is set. The return stands
// before the installations query, so other logins neither run it nor hold a recordset that needs
// releasing.
void TransmitterOrganisationRows(RecordPage& p)
{
    const RecordsetPtr& r = p.row;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    // Only a true flag gets a row; nothing is printed to say that a transmitter is not a proxy.
    if (IsTrue(r, S("Proxy"))) {
        p.Advance();
        p.Caption(600, S("Proxy:"));
        p.Value(1500, S("True"));
        p.Close();
    }
    if (!p.form.KyeLogin)
        return;
    if (IsText(r, S("TxType"), true)) {
        p.Advance();
        p.Caption(600, S("Tx Type:"));
        p.Value(2000, p.Own(S("TxType")));
    }
    RecordsetPtr installs = p.Rows(reportvalue::InstallationsSql(S("TxInstallation"), S("TxID"), p.id));
    if (!installs->IsEOF()) {
        // The caption waits for at least one record and is printed without an Advance, so it
        // shares the Tx Type line when that line was printed. Each installation then takes a line
        // of its own below it.
        p.Caption(6600, S("Tx Installation(s)"));
        for (; !installs->IsEOF(); installs->MoveNext()) {
            // The continue still runs MoveNext in the loop header, so an installation without a
            // name is passed over and leaves no empty line.
            if (!IsText(installs, S("TxInstallation"), true))
                continue;
            p.Advance();
            p.Value(6600, p.Fmt(S("TxInstallation"), S("TxInstallation"), p.KeyOf(S("TxInstallation"), installs), installs));
        }
        p.form.LoadItemInfoForTable(S("Transmitter"));
    }
    modAdoUtilities::ReleaseRecordset(installs);
    p.Close();
    if (IsText(r, S("TxFilterType"), true)) {
        // Moves the start of the column divider down to the current line, so that it does not
        // reach back through the rows above.
        p.RowTop() = p.y;
        p.Memo(600, p.Own(S("TxFilterType")).trimmed(), 80, QString(), 600, S("Filter Type"), true, true);
        p.Close();
    }
}

// Prints one POWER band for all records, then a type line and a value line for each. Without
// records there is no band, but the recordset is released all the same.
void TransmitterPower(RecordPage& p)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    RecordsetPtr power = p.Rows(S("SELECT * FROM TXPower WHERE [TXID] = ") + p.id);
    if (!power->IsEOF()) {
        p.Band(11000, S("POWER"), false);
        const QString T = S("TxPower");
        for (; !power->IsEOF(); power->MoveNext()) {
            const QString key = p.KeyOf(T, power);
            p.Advance();
            p.Caption(600, S("Power Type:"));
            const QString type = p.Fmt(T, S("PowerType"), key, power);
            // A type whose text contains Peak, in upper or lower case, is replaced as a whole:
            // Peak Power prints as Peak Envelope. Other types print as formatted.
            p.Value(2000, type.contains(S("Peak"), Qt::CaseInsensitive) ? S("Peak Envelope") : type);
            p.Close();
            // Both branches lead to the same Power field; only its caption differs, Upper Limit
            // beside an optional Lower Limit, or plain Power. The lower limit can be printed first
            // although it stands on the right, because x positions are absolute and one Advance
            // serves the whole line.
            if (p.form.KyeLogin) {
                p.Advance();
                if (IsNumber(power, S("PowerLowerLimit"))) {
                    p.Caption(6600, S("Lower Limit:"));
                    p.Value(8000, p.Fmt(T, S("PowerLowerLimit"), key, power));
                }
                p.Caption(600, S("Upper Limit:"));
            } else {
                p.Advance();
                p.Caption(600, S("Power:"));
            }
            const QString value = p.Fmt(T, S("Power"), key, power);
            p.Value(2000, value);
            p.Close();
            // PrintComplianceResults is given only the PowerID filter, so the title has to be on
            // the form before the call.
            p.form.ComplianceTitle = S("Power: ") + value;
            if (p.form.Compliance)
                p.form.PrintComplianceResults(S("PowerID = ") + RecordPage::IdOf(power, S("PowerID")));
        }
    }
    modAdoUtilities::ReleaseRecordset(power);
}

// Each record becomes one CurveBlock, which gets a lambda for printing the point table. The lambda
// holds spec by reference, so it must not be used after the iteration that built the spec.
void TransmitterHarmonicCurves(RecordPage& p)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("TxHarmonicCurve");
    // Selected by the transmitter itself, so a transmitter in no station prints its curves too.
    RecordsetPtr curves = p.Rows(S("select * from TxHarmonicCurve where TxHarmonicCurve.TxID = ") + p.id);
    for (; !curves->IsEOF(); curves->MoveNext()) {
        const QString key = p.KeyOf(T, curves);
        const QString factor = p.Fmt(T, S("Factor"), key, curves);
        RecordPage::CurveSpec spec = RecordPage::CurveSpec::For(T, S("HarmonicCurve"), S("Offset,Value"));
        // The factor leads the heading: one formatted as 2nd gives 2ND HARMONIC CURVE. This is why
        // the spec is built anew for each curve.
        spec.bandTitle = factor.toUpper() + S(" HARMONIC CURVE");
        spec.bandWidth = 9400;
        spec.complianceTitle = S("Harmonic Curve");
        spec.tail = 450;
        p.CurveBlock(curves, T, S("TxHarmonicCurveID"), spec, [&](const RecordsetPtr& points, const QString& letter) {
            p.Caption(600, S("Atten."));
            p.Caption(2500, S("Offset (Fo)"));
            p.Advance();
            // A letter U makes the prefix (U) with a space after it, which goes before both
            // columns of each point.
            const QString marker = u'(' + letter + QStringLiteral(") ");
            while (!points->IsEOF()) {
                const QString pk = p.KeyOf(spec.pointTable, points);
                p.Value(600, marker + p.Fmt(spec.pointTable, S("Value"), pk, points));
                p.Value(2500, marker + p.Fmt(spec.pointTable, S("Offset"), pk, points));
                // MoveNext comes before the Advance so that y stays on the line of the last point.
                // Three points advance twice here; one Advance per point would leave a blank line
                // under the table.
                points->MoveNext();
                if (!points->IsEOF())
                    p.Advance();
            }
        });
    }
    modAdoUtilities::ReleaseRecordset(curves);
}

void TransmitterSpuriousCurves(RecordPage& p)
{
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const QString T = S("TxSpuriousEmCurve");
    p.form.LoadItemInfoForTable(T);
    RecordsetPtr curves = p.Rows(S("select * from TxSpuriousEmCurve where TxSpuriousEmCurve.TxID = ") + p.id);
    for (; !curves->IsEOF(); curves->MoveNext()) {
        const QString key = p.KeyOf(T, curves);
        // A curve without Factor text is the maximum kind: its caption is fixed, and the offset
        // column is dropped from the headings and the rows alike. With a Factor, the caption is
        // built from Constant and the offsets are printed.
        const bool maximum = !IsText(curves, S("Factor"), true);
        const QString tableCaption = maximum ? S("Maximum Spurious Emission")
                                             : S("Peak Freq. Disp. ") + p.Fmt(T, S("Constant"), key, curves);
        RecordPage::CurveSpec spec = RecordPage::CurveSpec::For(T, S("SpuriousEmissionCurve"), S("Value DESC"));
        spec.bandTitle = S("SPURIOUS EMISSION CURVE");
        spec.complianceTitle = S("Spurious Curve");
        p.form.LoadItemInfoForTable(spec.pointTable);
        p.CurveBlock(curves, T, S("TxSpuriousEmCurveID"), spec, [&](const RecordsetPtr& points, const QString& letter) {
            p.Advance();
            p.Caption(600, tableCaption);
            p.Advance();
            p.Caption(600, S("Atten."), -1, true);
            if (!maximum)
                p.Caption(2000, S("Offset (Fo)"), -1, true);
            const QString marker = u'(' + letter + QStringLiteral(") ");
            for (; !points->IsEOF(); points->MoveNext()) {
                const QString pk = p.KeyOf(spec.pointTable, points);
                // The Advance comes first here because the column headings still occupy the
                // current line; the harmonic table has already moved down after its headings.
                p.Advance();
                p.Value(600, marker + p.Fmt(spec.pointTable, S("Value"), pk, points));
                if (!maximum) {
                    const QString offset = p.Fmt(spec.pointTable, S("Offset"), pk, points);
                    // Only the attenuation carries the marker. The offset prints as formatted, and
                    // an empty one leaves its column blank.
                    if (!offset.isEmpty())
                        p.Value(2000, offset);
                }
            }
        });
    }
    modAdoUtilities::ReleaseRecordset(curves);
}

} // namespace

// Builds the page from top to bottom. p carries the running y, the form, the current row and its
// id, and each section starts where the one before left y, so changing the order of the calls
// moves the sections on the page. Exit comes last, after the remarks.
void TransmitterRecord(RecordPage& p)
{
    const RecordsetPtr& r = p.row;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    p.y = 1600;
    // 1 First row.
    p.Caption(600, S("Nomenclature:"));
    const QString nomen = p.Own(S("TxNomenclature"));
    p.Value(2000, nomen);
    p.form.ComplianceTitle = S("Transmitter: ") + nomen;
    // A long manufacturer's name is a memo that prints its own caption.
    const bool tbd = IsText(r, S("TxManufacturer")) && SameText(CStr(r->Fields(S("TxManufacturer")).Value()), "TBD");
    if (IsText(r, S("TxManufacturer")) && !tbd) {
        p.Memo(8000, p.Own(S("TxManufacturer")), 80, QString(), 6600, S("Manufacturer:"), false, true);
    } else {
        p.Caption(6600, S("Manufacturer:"));
        if (tbd)
            p.Value(7500, S("(U) TBD"));
    }
    // The first row is complete here, so the divider of the following rows may start at this
    // height. The first row itself is ruled off below, with a divider from 1400 down to the new y.
    p.RowTop() = p.y;
    p.Advance();
    p.Across(p.y);
    p.Divider(1400, p.y);
    p.OtherNomenclatures(S("select * from TxOtherNomenclature where [TxID] = "), S("TxOtherNomenclature"), true);
    TransmitterEquipmentRows(p);
    // 2
    p.IndexRowAndFindings(S("Detail Transmitters"), u' ' + nomen, nomen, S("TxID"));
    // 3 - 6
    TransmitterOrganisationRows(p);
    TransmitterPower(p);
    TransmitterHarmonicCurves(p);
    TransmitterSpuriousCurves(p);
    // 7 - 9
    TransmitterFrequencies(p);
    p.Remarks(S("select * from TxRemark where [TxID] = "), S("TxRemark"), true, false);
    p.Exit();
}

} // namespace recordpage
