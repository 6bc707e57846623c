// The compliance walk over a certification's own sections: the certification, its stage
// locations, trunking system, references and links. Each section sets the title and hands the
// record's key to the gathering; nothing is laid out.
#include "reports/ComplianceWalk.h"

#include "dictionary/clsDD_Dsp.h"
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/frmPrinter.h"
#include "shared/modAdoUtilities.h"

using reportvalue::OpenRows;
using reportwalk::IdText;

// Runs the sections in a fixed order and passes y through them. The frame's CertificationRow must
// stand on the certification before the call, since the key, the classification and the system are
// read from it.
qint32 ComplianceWalk::PrintCertificationSections(frmPrinter& frame, qint32 y, const QString& kind,
                                                  qint32 legacyDataId)
{
    // This is a reference to the frame's own pointer and not a second one, so it follows the frame
    // should the row be replaced during the walk.
    const RecordsetPtr& cert = frame.CertificationRow;
    const auto field = [&](const char* name) { return cert->Fields(QLatin1String(name)).Value(); };
    frame.ResetComplianceTable();
    // The index cannot be const, because PrintLinkInformation takes it by non-const reference.
    int X = frmPrinter::ClassIndex(reportvalue::Text(field("AppSecurity")));
    frame.SetLogicalRecordName(QStringLiteral("Classification"));
    y = PrintFrequencySection(frame, kind, X, legacyDataId, y);
    // A blank system skips the formatter and gives an empty text, so the title then reads "System
    // Name: " with nothing behind it.
    const QString system =
        reportvalue::Blank(field("System"))
            ? QString()
            : CStr(frame.FormatField2(QStringLiteral("Certification"), QStringLiteral("System"),
                                      frame.DD_Dsp()->MakeSqlKey(QStringLiteral("Certification"), cert), cert));
    frame.ComplianceTitle = QStringLiteral("System Name: ") + system;
    const QString certificationId = IdText(field("CertificationID"));
    // Only the Detail kind files the certification's own findings, and the trunking section keeps
    // the same rule. Locations and references are filed under every kind, as long as the
    // compliance flag is set.
    if (reportkind::Is(kind, "Detail") && frame.Compliance)
        PrintComplianceResults(frame, QStringLiteral("CertificationID = ") + certificationId);
    // The key is placed directly behind "where Certification." in the stage query, so it must
    // begin with a column name.
    y = PrintStageAreas(frame, frmPrinter::CheckedKey(frame.LogicalRecordSqlKey()), y, kind, X);
    RecordsetPtr trunking = OpenRows(QStringLiteral("select * from Trunking where CertificationID = ") + certificationId +
                                         QStringLiteral(" order by TrunkingID"),
                                     frame.Connection(), db::adLockReadOnly);
    // Only the first row is handed on, which by the sort order is the trunking system with the
    // lowest TrunkingID.
    if (!trunking->IsEOF()) {
        frame.LoadItemInfoForTable(QStringLiteral("Trunking"));
        y = PrintTrunkingSections(frame, y, kind, trunking, X);
        // The item information goes back to Certification, so that the sections that follow do not
        // run with that of Trunking.
        frame.LoadItemInfoForTable(QStringLiteral("Certification"));
    }
    // This release serves the case of an empty result. With a row, PrintTrunkingSections has
    // already released the recordset through its reference.
    modAdoUtilities::ReleaseRecordset(trunking);
    PrintReferences(frame, y, kind, X);
    PrintAttachments(frame, y, kind, X);
    // The link section belongs to certifications without legacy data: any legacyDataId other than
    // zero leaves it out.
    if (legacyDataId == 0)
        y = PrintLinkInformation(frame, y, kind, X);
    return y;
}

// Keeps its place in the sequence but files nothing. Findings about frequencies are filed with the
// equipment, in PrintTransmitterRecord and PrintReceiverRecord.
qint32 ComplianceWalk::PrintFrequencySection(frmPrinter& /*frame*/, const QString& /*kind*/, int /*classIndex*/,
                                             qint32 /*legacyDataId*/, qint32 y)
{
    return y;
}

// Files the findings of one location. The row passed in supplies only the id; the record is read
// again from its own table, and only when the key has findings, so a certification with many clean
// locations costs few extra queries.
void ComplianceWalk::PrintLocation(frmPrinter& frame, const RecordsetPtr& rows, qint32& /*y*/, int /*classIndex*/,
                                   const QString& /*kind*/)
{
    const QString locationId = IdText(rows->Fields(QStringLiteral("LocationID")).Value());
    // For location 37 the text is "LocationID = 37", used both to ask for findings and to file
    // them.
    const QString cplSqlKey = QStringLiteral("LocationID = ") + locationId;
    // A location without findings is not read.
    if (!frame.Compliance || !frame.HasComplianceFindings(cplSqlKey))
        return;
    RecordsetPtr location = OpenRows(QStringLiteral("select * from Location where [LocationID] = ") + locationId,
                                     frame.Connection(), db::adLockReadOnly);
    // When the record is no longer there nothing is filed, but the recordset is still released
    // below.
    if (!location->IsEOF()) {
        // This key is the dictionary's and serves the formatter; the filing keeps the plain key
        // built above.
        const QString key = frame.DD_Dsp()->MakeSqlKey(QStringLiteral("Location"), location);
        frame.ComplianceTitle = CStr(frame.FormatField2(QStringLiteral("Location"), QStringLiteral("LocationType"), key, location));
        PrintComplianceResults(frame, cplSqlKey);
    }
    modAdoUtilities::ReleaseRecordset(location);
}

// Runs one query for each stage from 1 to 4, so locations come in stage order first. A location
// used at stages 2 and 4 is passed to PrintLocation twice, once for each.
qint32 ComplianceWalk::PrintStageAreas(frmPrinter& frame, const QString& certificationKey, qint32 y,
                                       const QString& kind, int classIndex)
{
    for (int stage = 1; stage <= 4; ++stage) {
        // The path to the locations leads over the certification's stage rows. The stage number is
        // handed to SqlLiteral as a string and not as a number.
        RecordsetPtr rows = OpenRows(
            QStringLiteral("select Location.* from (((Certification "
                           "inner join CertificationStage on CertificationStage.CertificationID = Certification.CertificationID) "
                           "inner join StageLocation on CertificationStage.CertificationStageID = StageLocation.CertificationStageID) "
                           "inner join Location on StageLocation.LocationID = Location.LocationID) where Certification.") +
                certificationKey + QStringLiteral(" and [CertificationStage.Stage] = ") +
                modAdoUtilities::SqlLiteral(Variant(QString::number(stage))),
            frame.Connection(), db::adLockReadOnly);
        if (!rows->IsEOF()) {
            // Locations of one place follow their key.
            rows->SetSort(QStringLiteral("StateCountry, LocationID"));
            // The walk starts explicitly at the first row of the new order, so it does not depend
            // on where the sort leaves the cursor.
            for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
                PrintLocation(frame, rows, y, classIndex, kind);
            // PrintLocation formats a field of the Location table, so the item information is set
            // back to Certification afterwards. A stage without locations needs no such step.
            frame.LoadItemInfoForTable(QStringLiteral("Certification"));
        }
        modAdoUtilities::ReleaseRecordset(rows);
    }
    return y;
}

// Needs the trunking recordset to stand on a row, and takes over its release: after the call the
// caller must not read from it any more.
qint32 ComplianceWalk::PrintTrunkingSections(frmPrinter& frame, qint32 y, const QString& kind, RecordsetPtr& trunking,
                                             int /*classIndex*/)
{
    // Both conditions are tested once, for the trunking system and its assignments alike.
    const bool filing = frame.Compliance && reportkind::Is(kind, "Detail");
    const QString trunkingId = IdText(trunking->Fields(QStringLiteral("TrunkingID")).Value());
    if (filing) {
        frame.ComplianceTitle = QStringLiteral("Trunking System");
        PrintComplianceResults(frame, QStringLiteral("TrunkingID = ") + trunkingId);
    }
    // The assignments are opened in any case. When nothing is to be filed the loop's first
    // condition stops it at once, and the recordset only needs releasing.
    RecordsetPtr rows = OpenRows(QStringLiteral("select * from TrunkingAssignments where TrunkingID = ") + trunkingId +
                                     QStringLiteral(" order by TrunkingAssignmentID"),
                                 frame.Connection(), db::adLockReadOnly);
    // Every assignment is filed, in the order of its key.
    for (; filing && !rows->IsEOF(); rows->MoveNext()) {
        frame.ComplianceTitle = QStringLiteral("Trunking Assignments");
        PrintComplianceResults(frame, QStringLiteral("TrunkingAssignmentID = ") +
                                          IdText(rows->Fields(QStringLiteral("TrunkingAssignmentID")).Value()));
    }
    modAdoUtilities::ReleaseRecordset(rows);
    // The parameter is a reference, so this acts on the caller's own recordset.
    modAdoUtilities::ReleaseRecordset(trunking);
    return y;
}

// There is no test of the kind here, so a Summary files its references as a Detail does.
void ComplianceWalk::PrintReferences(frmPrinter& frame, qint32 /*y*/, const QString& /*kind*/, int /*classIndex*/)
{
    RecordsetPtr rows = OpenRows(QStringLiteral("select * from CertificationReference where [CertificationID] = ") +
                                     IdText(frame.CertificationRow->Fields(QStringLiteral("CertificationID")).Value()),
                                 frame.Connection(), db::adLockReadOnly);
    if (!rows->IsEOF()) {
        // References of one type follow their key.
        rows->SetSort(QStringLiteral("TypeofReference, ReferenceID"));
        // As with the stage locations, the walk begins at the first row once the sort is set.
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext()) {
            frame.ComplianceTitle = QStringLiteral("References");
            if (frame.Compliance)
                PrintComplianceResults(frame, QStringLiteral("ReferenceID = ") +
                                                  IdText(rows->Fields(QStringLiteral("ReferenceID")).Value()));
        }
    }
    modAdoUtilities::ReleaseRecordset(rows);
}

void ComplianceWalk::PrintAttachments(frmPrinter& /*frame*/, qint32 /*y*/, const QString& /*kind*/, int /*classIndex*/)
{
    // Findings about attachments are not reported, as on the Full Record Print.
}

// Each row of the query names a link, a coupling and a mode, so one link can stand in many rows.
// The walk asks, value by value, whether the finding key is still to be filed, and does so from
// the widest record to the narrowest.
qint32 ComplianceWalk::PrintLinkInformation(frmPrinter& frame, qint32 y, const QString& /*kind*/, int& /*classIndex*/)
{
    if (!frame.Compliance)
        return y;
    RecordsetPtr rows = OpenRows(reportwalk::LinkSectionQuery(frmPrinter::CheckedKey(frame.LogicalRecordSqlKey())),
                                 frame.Connection(), db::adLockReadOnly);
    // This must live outside the loop: it carries what has been taken from one row to the next,
    // and a new one for each row would know nothing of the rows before.
    reportwalk::LinkFilings filings;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        // Link and coupling are both read before anything is filed for the row.
        const Variant link = rows->Fields(QStringLiteral("LinkID")).Value();
        const Variant coupling = rows->Fields(QStringLiteral("CouplingID")).Value();
        if (filings.TakeLink(link)) {
            frame.ComplianceTitle = QStringLiteral("Link/Selected Modes");
            PrintComplianceResults(frame, QStringLiteral("LinkID = ") + IdText(link));
        }
        if (filings.TakeCoupling(coupling)) {
            frame.ComplianceTitle = QStringLiteral("Link/Selected Modes");
            PrintComplianceResults(frame, QStringLiteral("CouplingID = ") + IdText(coupling));
        }
        // A check reported at a selected mode stores its finding at the mode.
        const Variant mode = rows->Fields(QStringLiteral("ReqModeID")).Value();
        // Modes are decided apart from the link and coupling, so a row whose link has already been
        // filed can still bring a new mode.
        if (filings.TakeMode(mode)) {
            frame.ComplianceTitle = QStringLiteral("Link/Selected Modes");
            PrintComplianceResults(frame, QStringLiteral("ReqModeID = ") + IdText(mode));
        }
    }
    modAdoUtilities::ReleaseRecordset(rows);
    return y;
}
