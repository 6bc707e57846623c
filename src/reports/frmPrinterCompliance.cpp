// Compliance results: every record printed with compliance checks files its findings into
// CompChkTmp with the section's title and its page; the Compliance Check Report prints them at
// the end of the printout, one block per finding.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <algorithm>

// Collects compliance findings while records are printed and turns them into a closing report.
// FileComplianceResults works out the owner's key, asks m_gathering whether findings exist and has
// them gathered with a title and the current page; the four public variants around it merely
// choose its arguments. PrintComplianceCheckReport later reads CompChkTmp row by row, so the table
// has to be reset before the first record is printed and the report run after the last one.
void frmPrinter::ResetComplianceTable()
{
    // The table and the gathering object are reset as a pair; resetting one alone could leave the
    // other with the state of an earlier printout.
    ComplianceGathering::ResetTable(m_connection, Compliance);
    m_gathering.Reset();
}

// With CertificationId 12, a curve's findings belong to "CertificationID = 12". PrintCurvePicture
// builds the same text to look up a finding's check, so the two spellings must stay identical.
QString frmPrinter::ComplianceRecordKey(bool subRecord) const
{
    using reportvalue::Text;
    if (subRecord)
        // A piece of equipment printed on its own has no certification: its curves' findings are
        // stored under the equipment's own key.
        return Text(CertificationId).isEmpty() ? LogicalRecordSqlKey()
                                               : QStringLiteral("CertificationID = ") + Text(CertificationId);
    // For a main record the choice goes by its name: a receiver, transmitter or antenna keeps its
    // own key even while a CertificationId is set.
    return reportkind::IsAny(LogicalRecordName(), {"Receiver", "Transmitter", "Antenna"})
               ? LogicalRecordSqlKey()
               : QStringLiteral("CertificationID = ") + Text(CertificationId);
}

// Files nothing. It uses the same key as FileComplianceResults, so both agree as long as the
// record and CertificationId stay the same between the calls.
bool frmPrinter::HasComplianceFindings(const QString& cplSqlKey, bool subRecord)
{
    m_gathering.SetConnection(m_connection);
    return m_gathering.Has(ComplianceRecordKey(subRecord), cplSqlKey);
}

// Failed ends up true when at least one finding was gathered. Without a title function the
// findings get whatever ComplianceTitle already holds.
void frmPrinter::FileComplianceResults(const QString& cplSqlKey, bool subRecord, const std::function<QString()>& title)
{
    const QString recordKey = ComplianceRecordKey(subRecord);
    m_gathering.SetConnection(m_connection);
    if (title) {
        // Most records have no finding: their title is not made.
        if (!m_gathering.Has(recordKey, cplSqlKey)) {
            // Gather is skipped on this path, so Failed is cleared here; otherwise the previous
            // record's result would linger.
            Failed = false;
            return;
        }
        ComplianceTitle = title();
    }
    // The page is read at this moment, so call this while the section's own page is still current.
    Failed = m_gathering.Gather(GatherProfile, recordKey, cplSqlKey, ComplianceTitle, subRecord,
                                Variant(m_doc.CurrentPage())) > 0;
}

void frmPrinter::PrintComplianceResults(const QString& cplSqlKey)
{
    // The null function tests false, which skips the lookup before gathering; the caller must have
    // set ComplianceTitle beforehand.
    FileComplianceResults(cplSqlKey, false, nullptr);
}

void frmPrinter::PrintSubRecordComplianceResults(const QString& cplSqlKey)
{
    FileComplianceResults(cplSqlKey, true, nullptr);
}

void frmPrinter::PrintComplianceResults(const QString& cplSqlKey, const std::function<QString()>& title)
{
    FileComplianceResults(cplSqlKey, false, title);
}

void frmPrinter::PrintSubRecordComplianceResults(const QString& cplSqlKey, const std::function<QString()>& title)
{
    FileComplianceResults(cplSqlKey, true, title);
}

qint32 frmPrinter::PrintComplianceCheckReport(qint32 /*startY*/, const QString& kind, qint32 legacyDataId,
                                              const QString& modeType, const RecordsetPtr& tmpIndex)
{
    using reportvalue::Text;
    RecordPageProcedure(QStringLiteral("PrintComplianceCheckReport"),
                        {QStringLiteral("0"), kind, QString::number(legacyDataId), modeType});
    print::PrintDoc& d = m_doc;
    const FrameProfile& profile = *m_profile;
    // The banner never stands below the certification's highest class nor its own letter.
    const bool haveCertRow = CertificationRow && !CertificationRow->IsEOF();
    // HighLevel 2 with an AppSecurity of "S" gives max(1, 2, 3) = 3; a missing row counts as 1.
    const int level = std::max({1, HighLevel,
                                haveCertRow ? ClassIndex(Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value()))
                                            : 1});
    const QString reportKind = QStringLiteral("Compliance");
    SetLogicalRecordName(QStringLiteral("Classification"));
    d.NewPage();
    if (profile.findingPagesFromOne)
        PageNumber = 0;
    DrawPageBorder();
    PrintPageHeader(kind, level);
    qint32 y = 1600;
    // A null, closed or empty index gets no row, and the report itself is printed all the same.
    if (tmpIndex && tmpIndex->State() != 0 && tmpIndex->RecordCount() > 0) {
        tmpIndex->MoveLast();
        const bool haveCert = CertificationRow && !CertificationRow->IsEOF();
        const QString letter = haveCert ? Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value()) : QString();
        const QString title = haveCert ? Text(CertificationRow->Fields(QStringLiteral("Title")).Value()) : QString();
        const QString system = haveCert ? Text(CertificationRow->Fields(QStringLiteral("System")).Value()) : QString();
        // AddIndexRow is not handed the recordset, so the member is pointed at it first and stays
        // so afterwards.
        TmpIndex = tmpIndex;
        AddIndexRow(QStringLiteral("Compliance Check Report"), u'(' + letter + QStringLiteral(") ") + system,
                    title.isEmpty() ? QString() : u'(' + letter + QStringLiteral(") ") + title, letter, PageNumber);
    }
    m_compChkTmp = modAdoUtilities::NewRecordset();
    m_compChkTmp->Open(QStringLiteral("CompChkTmp"), m_connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
    if (m_compChkTmp->IsEOF()) {
        // A report without findings says so rather than leave its page blank.
        AdvanceLine(y, reportKind, level, false);
        PrintLabel(600, y, 0, QStringLiteral("No compliance results."), false, false, 10);
        AdvanceLine(y, reportKind, level, false);
    }
    for (; !m_compChkTmp->IsEOF(); m_compChkTmp->MoveNext()) {
        const auto value = [&](const char* column) { return Text(m_compChkTmp->Fields(QLatin1String(column)).Value()); };
        SectionTopY = y;
        d.SetFontItalic(true);
        // Room for the block's first lines is tested before its title: with a limit of 14000, y =
        // 13400 gives 14075 and takes the branch for a full page. Italic goes off first, so that
        // nothing drawn for the break is slanted.
        if (y + 675 > profile.bottomLimit) {
            d.SetFontItalic(false);
            AdvanceLine(y, reportKind, level, true);
        } else {
            AdvanceLine(y, reportKind, level, false);
        }
        PrintLabel(600, y, 0, value("compchk_title"), true, false, 10);
        d.SetFontItalic(false);
        AdvanceLine(y, reportKind, level, false);
        const qint32 x = profile.findingX;
        PrintLabel(x, y, 0,
                   value("compchk_category") + u' ' + value("compchk_name") +
                       (profile.findingPageSuffix ? QStringLiteral(", Page: ") + value("page_no").trimmed() : QString()),
                   true, false, 10);
        AdvanceLine(y, reportKind, level, false);
        PrintLabel(x, y, 0, QStringLiteral("Severity: ") + value("compchk_severity"), true, false, 10);
        AdvanceLine(y, reportKind, level, false);
        // Memo returns the position it reached, so the next line follows a message of whatever
        // length.
        y = Memo(y, x, value("compchk_msg"), 100, level, x, QStringLiteral("Description:"), true, reportKind, true);
        AdvanceLine(y, reportKind, level, false);
        Rule(y);
    }
    // The compliance report closes its last page itself.
    if (profile.findingPagesFromOne)
        PrintFooter(reportKind, QString(), level, false);
    return y;
}
