// The certification part of the Full Record Print and of the Summary Print: the heading and its
// contents row, the ruled grid of identifying fields, then every section in its fixed order.
#include "reports/CertificationPrintLogic.h"
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::GmtText;
using reportvalue::Text;

namespace {

QString SecurityWord(const QString& letter)
{
    const QString l = letter.toUpper();
    return l == u"T" ? QStringLiteral("Top Secret")
           : l == u"S" ? QStringLiteral("Secret")
           : l == u"C" ? QStringLiteral("Confidential")
                       : QStringLiteral("Unclassified");
}

// A coordination part as the grid joins it: Null or blank becomes one blank.
QString CoordinationPart(const Variant& v)
{
    return Blank(v) ? QStringLiteral(" ") : Text(v);
}

} // namespace

void frmPrinter::PrintSummary(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintSummary"), {QString::number(legacyDataId), QString::number(classIndex)});
    const qint32 y = PrintCertificationSections(QStringLiteral("Summary"), legacyDataId, tmpIndex);
    if (y > 1500)
        PrintFooter(QStringLiteral("Summary"), QString(), CertificationLevel(classIndex), false);
}

qint32 frmPrinter::PrintCertificationSections(const QString& pageKind, qint32 legacyDataId, const RecordsetPtr& tmpIndex)
{
    print::PrintDoc& d = m_doc;
    const QString K = pageKind;
    const RecordsetPtr& cert = CertificationRow;
    const auto field = [&](const char* name) { return cert->Fields(QLatin1String(name)).Value(); };

    m_printCache.clear();
    // 1 A fresh compliance table for this printout.
    ResetComplianceTable();

    // 2 Heading.
    const QString letter = Text(field("AppSecurity"));
    const int X = CertificationLevel(ClassIndex(letter));
    SetLogicalRecordName(QStringLiteral("Classification"));
    DrawPageBorder();
    qint32 y = PrintPageHeader(K, X);
    const QString S = m_dd->MakeSqlKey(QStringLiteral("Certification"), cert);
    LoadItemInfoForTable(QStringLiteral("Certification"));

    // 3 Contents row.
    const QString title = Text(field("Title"));
    TmpIndex = tmpIndex;
    if (tmpIndex)
        AddIndexRow(reportkind::Is(K, "Summary") ? QStringLiteral("Summary Print") : QStringLiteral("Full Record Print"),
                    QString(), title.isEmpty() ? QString() : u'(' + letter + QStringLiteral(") ") + title, letter,
                    PageNumber);

    // 4 Selected frequencies.
    SectionTopY = y;
    y = PrintSelectedFrequenciesSection(K, X, legacyDataId, y);
    LoadItemInfoForTable(QStringLiteral("Certification"));

    // 5, 6 Application title (Kye only).
    d.SetFontName(QStringLiteral("Arial"));
    ANewPage = true;
    if (KyeLogin && !Blank(field("Title"))) {
        y = CheckPageBreak(y, X, 1, K);
        y = Memo(y, 600, CStr(FormatField2(QStringLiteral("Certification"), QStringLiteral("Title"), S, cert)), 100, X,
                 600, QStringLiteral("Application Title"), true, K, true);
        AdvanceLine(y, K, X);
        AdvanceLine(y, K, X);
        Rule(y);
        SectionTopY = y;
    }

    // 7, 8 The ruled grid of identifying fields.
    y = PrintCertificationGrid(y, K, X, S);
    // 9 Geographic areas of the stages.
    y = PrintStageGeographicAreas(CheckedKey(LogicalRecordSqlKey()), y, K, X);
    AdvanceLine(y, K, X);
    SectionTopY = y;
    Rule(y);
    // 10 - 17 Control numbers, references, trunking, system information, attachments, target
    // dates, use, units and cost.
    y = PrintCertificationUnits(y, K, X, S);
    // 18 Security information and declassification.
    y = PrintCertificationSecurity(y, K, X, S);
    // 19, 20 Stations.
    if (y + 1350 > 13825)
        AdvanceLine(y, K, X, true);
    if (reportkind::Is(K, "Detail"))
        PrintStationsDetail(X, y);
    else
        PrintStationsSummary(X, y);
    // 21 Links.
    if (legacyDataId == 0)
        y = PrintLinkInformation(y, K, X, QStringLiteral("Requested"), QStringLiteral("ALL"));
    // 22 End.
    Rule(y);
    AdvanceLine(y, K, X);
    LastRowY = y;
    if (SectionTopY > y)
        SectionTopY = BelowHeader(1390);
    return y;
}

qint32 frmPrinter::PrintCertificationGrid(qint32 y, const QString& K, int X, const QString& S)
{
    const RecordsetPtr& cert = CertificationRow;
    const auto field = [&](const char* name) { return cert->Fields(QLatin1String(name)).Value(); };
    const auto formatted = [&](const char* name) {
        return CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(name), S, cert));
    };
    const auto caption = [&](qint32 x, const QString& text) { PrintLabel(x, y, 0, text, true, false, 10); };
    const auto value = [&](qint32 x, qint32 at, const QString& text) { PrintLabel(x, at, 0, text, false, false, 10); };
    const auto close = [&]() {
        AdvanceLine(y, K, X);
        AdvanceLine(y, K, X);
        Rule(y);
        m_doc.DrawLine(6500, SectionTopY, 6500, y);
    };

    // a System name and stage; the certification's findings are filed under its system name.
    caption(600, QStringLiteral("System Name (Nomenclature)"));
    caption(6600, QStringLiteral("Stage"));
    AdvanceLine(y, K, X);
    qint32 valueY = y;
    const bool haveSystem = !Blank(field("System"));
    const QString system = haveSystem ? formatted("System") : QString();
    if (haveSystem)
        // At most 55 characters a line, fewer where the name would reach the column's line.
        valueY = Memo(y, 600, system, WrapWidthToEdge(system, 900, 55, 6500 - 60), X, 0, QString(), false, K, false);
    ComplianceTitle = QStringLiteral("System Name: ") + system;
    if (reportkind::Is(K, "Detail") && Compliance)
        PrintComplianceResults(QStringLiteral("CertificationID = ") + Text(CertificationId));
    if (!Text(field("Stage")).isEmpty())
        value(6600, valueY, formatted("Stage"));
    y = valueY;
    close();

    // b Application number and approval.
    caption(600, QStringLiteral("Coord. ID/Coord. Num."));
    caption(6600, QStringLiteral("DARE Certified"));
    AdvanceLine(y, K, X);
    value(600, y, JoinWithSlash(CoordinationPart(field("CoordinationID")), CoordinationPart(field("CoordinationNum"))));
    const QString approved = formatted("Approved");
    // A Null or empty approval is no approval.
    const bool isApproved = !Blank(field("Approved")) && !approved.contains(QStringLiteral("Unapproved"), Qt::CaseInsensitive);
    // The approval's display carries no marker of its own: the item's classification gives it.
    const QString marker = certprint::HasClassMarker(approved)
                               ? approved.left(4)
                               : u'(' + ClassLetter(m_dd->GetCachedItemClassification(QStringLiteral("Certification"), S,
                                                                                      QStringLiteral("Approved"))) +
                                     QStringLiteral(") ");
    value(6600, y, marker + (isApproved ? QStringLiteral("Yes") : QStringLiteral("No")));
    close();

    // c Agency and date of import.
    caption(600, QStringLiteral("Agency"));
    caption(6600, QStringLiteral("Date Of Import"));
    AdvanceLine(y, K, X);
    valueY = y;
    RecordsetPtr agency = reportvalue::OpenRows(QStringLiteral("select * from Agency where [Agency] = ") +
                                                    modAdoUtilities::SqlLiteral(Variant(Text(field("Agency")))),
                                                m_connection, db::adLockReadOnly);
    if (!agency->IsEOF()) {
        m_doc.SetFontBold(false);
        valueY = Memo(y, 600,
                      formatted("Agency") + QStringLiteral(" - ") + Text(agency->Fields(QStringLiteral("AgencyName")).Value()),
                      60, X, 0, QString(), false, K, false);
    }
    modAdoUtilities::ReleaseRecordset(agency);
    value(6600, valueY, GmtText(field("DateOfImport")));
    y = valueY;
    close();

    // d Overall security and last change.
    caption(600, QStringLiteral("Overall Security"));
    caption(6600, QStringLiteral("Date/Time Last Mod."));
    AdvanceLine(y, K, X);
    value(600, y, SecurityWord(Text(field("AppSecurity"))));
    value(6600, y, GmtText(field("Timestamp")));
    close();

    // e Proxy.
    if (!Blank(field("Proxy")) && CBool(field("Proxy"))) {
        caption(600, QStringLiteral("Proxy:"));
        value(1500, y, QStringLiteral("Yes"));
        close();
    }
    return y;
}
