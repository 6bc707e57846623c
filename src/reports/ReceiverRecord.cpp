// The full-record page of one receiver: identity and status, equipment rows, for the
// organisation's users its type, installations, bit rate, post-detection frequencies and
// preselection, then its frequencies with their curves, and the remarks.
#include "reports/RecordPage.h"
#include "reports/ReportValues.h"

#include "shared/modAdoUtilities.h"

namespace recordpage {

// Works down the page with p.y as the cursor: rows are opened by p.Advance, filled from x 600 on
// the left and 6600 on the right, and ended by p.Close. Each section starts where the one before
// left p.y, so moving one shifts all that follow.
void ReceiverRecord(RecordPage& p)
{
    const RecordsetPtr& r = p.row;
    const auto S = [](const char* s) { return QString::fromLatin1(s); };
    const auto own = [&](const char* f) { return p.Own(S(f)); };
    // These tests guard the values. Up to the homodyne row a caption prints even when its field
    // fails the test; in the organisation rows the caption goes too.
    const auto text = [&](const char* f, bool trimmed = false) { return IsText(r, S(f), trimmed); };
    const auto number = [&](const char* f) { return IsNumber(r, S(f)); };
    const QString D = S("Detail");

    // 1
    p.y = 1600;
    p.RowTop() = 1400;
    // 2 Identity row.
    p.Caption(600, S("Nomenclature:"));
    const QString nomen = own("RxNomenclature");
    p.Value(2500, nomen);
    p.form.ComplianceTitle = S("Receiver: ") + nomen;
    p.Caption(6600, S("Manufacturer:"));
    if (text("RxManufacturer")) {
        // A manufacturer stored as TBD prints as this fixed text and does not go through p.Own.
        if (SameText(CStr(r->Fields(S("RxManufacturer")).Value()), "TBD"))
            p.Value(8000, S("(U) TBD"));
        else
            p.Memo(8000, own("RxManufacturer"), 30);
    }
    p.RowTop() = p.y;
    p.Advance();
    p.Across(p.y);
    // Drawn last, once p.y has reached the end of the row, so that the divider spans its full
    // height.
    p.Divider(1400, p.y);
    // 3
    p.IndexRowAndFindings(S("Detail Receivers"), QString(), nomen, S("RxID"));
    // 4
    p.OtherNomenclatures(S("select * from RxOtherNomenclature where [RxID] = "), S("RxOtherNomenclature"), false);
    // 5 Status rows.
    p.Advance();
    p.Caption(600, S("DARE Approval Status:"));
    p.Value(3000, own("Approved"));
    p.Caption(6600, S("Coordination ID:"));
    // Printed as stored, without p.Own; a Null leaves the place after the caption empty.
    p.Value(8500, NotNull(r, S("CoordinationID")) ? CStr(r->Fields(S("CoordinationID")).Value()) : QString());
    p.Close();
    p.Advance(D);
    p.Caption(600, S("Date of Import:"));
    if (IsText(r, S("DateOfImport"), true))
        p.Value(2500, p.StoredDate(S("DateOfImport")));
    p.Caption(6600, S("Date/Time Last Mod.:"));
    p.Value(8700, p.StoredDate(S("Timestamp")));
    p.Close(D);
    // 6 Equipment rows.
    p.Advance();
    p.Caption(600, S("Model Name:"));
    if (text("RxCommModel"))
        p.Memo(2500, own("RxCommModel"), 30, D);
    p.Caption(6600, S("Fcc Acc. Number:"));
    if (text("FccAcceptanceNum"))
        p.Value(8500, own("FccAcceptanceNum"));
    p.Close(D);
    p.Advance();
    p.Caption(600, S("Image Reject:"));
    if (text("RxImageReject", true))
        p.Value(2500, own("RxImageReject"));
    p.Caption(6600, S("Oscillator Tuned:"));
    if (text("RxOscillatorTunedInd", true))
        p.Value(8500, own("RxOscillatorTunedInd"));
    p.Close(D);
    p.Advance();
    p.Caption(600, S("Cond. Undesired Em.:"));
    if (number("RxConductedUndesiredEm"))
        p.Value(3000, own("RxConductedUndesiredEm"));
    p.Caption(6600, S("Proxy:"));
    p.Value(7500, IsTrue(r, S("Proxy")) ? S("Yes") : S("No"));
    p.Close(D);
    qint32 rightY = p.y;
    p.Advance(D);
    p.Caption(600, S("Homodyne:"));
    p.Value(2500, IsTrue(r, S("Homodyne")) ? S("Yes") : S("No"));
    p.Close(D);
    // The right column's own y. Below, the two halves grow separately from this common line, while
    // p.Value prints at p.y.
    rightY = p.y;
    // 7 Organisation rows.
    if (p.form.KyeLogin) {
        if (text("RxType", true)) {
            p.Caption(600, S("RxType"));
            p.Advance(D);
            p.Value(600, own("RxType"));
        }
        RecordsetPtr installs = p.Rows(reportvalue::InstallationsSql(S("RxInstallation"), S("RxID"), p.id));
        // The heading needs at least one row.
        if (!installs->IsEOF()) {
            p.Caption(6600, S("Rx Installation(s)"), rightY);
            for (; !installs->IsEOF(); installs->MoveNext()) {
                if (!IsText(installs, S("RxInstallation"), true))
                    continue;
                p.form.AdvanceLine(rightY, p.kind, p.level);
                // p.Value has no y of its own to pass, so p.y is moved to the right column's line.
                // With a type on the left and three installations, p.y ends three lines down,
                // below the type, and the next row starts clear of both.
                p.y = rightY;
                p.Value(6600, p.Fmt(S("RxInstallation"), S("RxInstallation"), p.KeyOf(S("RxInstallation"), installs),
                                    installs));
            }
        }
        modAdoUtilities::ReleaseRecordset(installs);
        p.Advance(D);
        p.Close(D);
        rightY = p.y;
        p.Advance();
        if (number("RxMaxBitRate")) {
            p.Caption(600, S("Maximum Bit Rate:"));
            p.Value(2500, own("RxMaxBitRate"));
        }
        if (number("RxMinPostDetectionFreq")) {
            p.Caption(6600, S("Min. Post Detection Freq."));
            p.Value(9000, own("RxMinPostDetectionFreq"));
        }
        p.Close(D);
        rightY = p.y;
        if (number("RxMaxPostDetectionFreq")) {
            p.Caption(600, S("Max. Post Detection Freq."));
            // Taken before the advance, so the preselection caption lands beside this one although
            // p.y is already a line lower by then.
            rightY = p.y;
            p.Advance(D);
            p.Value(600, own("RxMaxPostDetectionFreq"));
        }
        if (text("RxPreselectionType", true)) {
            p.Caption(6600, S("Preselection Type"), rightY);
            p.form.AdvanceLine(rightY, D, p.level);
            // The value goes one line below its caption, level with the maximum frequency on the
            // left. When that frequency is missing, this is what moves p.y past the preselection
            // type before the row is closed.
            p.y = rightY;
            p.Value(6600, own("RxPreselectionType"));
        }
        p.Advance(D);
        p.Close(D);
        rightY = p.y;
    }
    // 8
    ReceiverFrequencies(p);
    // 9
    if (p.form.KyeLogin)
        p.Remarks(S("select * from RxRemark where [RxID] = "), S("RxRemark"), true, true);
    // 10
    p.Exit();
}

} // namespace recordpage
