// Services of the Certification of Spectrum Support pages that the certification sections share:
// the control numbers block and the station classes and radio services of a link.
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

// Prints a certification's control numbers one per line, and builds the comma-separated station
// classes and radio services of a link. The printing method takes y by value and hands its end
// position back through the document's current Y. Both list methods read the same rows of
// SelStnClasses through one helper and release them afterwards. The item information table in use
// on entry is put back at the end, as is the font name, while the font size stays at 8 or 10.
void frmPrinter::PrintControlNumbers(qint32 x, qint32 y, const QString& kind, int classLevel, const QString& callerKind)
{
    print::PrintDoc& d = m_doc;
    const QString noted = ItemInfoTable();
    LoadItemInfoForTable(QStringLiteral("Certification"));
    d.SetFontBold(false);
    const QString fontName = d.FontName();
    const bool detail = reportkind::Is(kind, "Detail");
    const bool cert = reportkind::Is(kind, "Cert");
    const bool printout = reportkind::IsAny(kind, {"Summary", "Detail"});
    const int size = detail ? 8 : 10;
    d.SetFontName(detail ? QStringLiteral("Arial") : QStringLiteral("Courier New"));
    if (!reportkind::Is(callerKind, "Cert"))
        AdvanceLine(y, kind, classLevel);
    const QString key = m_dd->MakeSqlKey(QStringLiteral("Certification"), CertificationRow);
    // A null label drops its line: for Cert the SPSDocketNum entry goes and CssSPSDocketNum takes
    // over the caption "SPS- ", so the two are not printed together there.
    const struct {
        const char* column;
        const char* label;
        bool bold;
    } lines[] = {{"IracNum", "DOC. ", printout},
                 {"SPSDocketNum", cert ? nullptr : "SPS- ", false},
                 {"CssSPSDocketNum", cert ? "SPS- " : "CoSS SPS- ", !cert && printout},
                 {"EpsNum", "ERP- ", printout}};
    bool first = true;
    for (const auto& line : lines) {
        if (!line.label || Blank(CertificationRow->Fields(QLatin1String(line.column)).Value()))
            continue;
        // The step comes before a line, not after it, so blank columns leave no gap: with only
        // IracNum and EpsNum filled, two adjacent lines print and y ends on the second.
        if (!first)
            AdvanceLine(y, kind, classLevel);
        first = false;
        d.SetFontName(detail ? QStringLiteral("Arial") : QStringLiteral("Courier New"));
        d.SetCurrentX(x);
        d.SetCurrentY(y);
        d.SetFontSize(size);
        d.SetFontBold(line.bold);
        d.PrintText(QLatin1String(line.label));
        d.SetFontBold(false);
        d.PrintText(CStr(FormatField2(QStringLiteral("Certification"), QLatin1String(line.column), key, CertificationRow)));
    }
    d.SetFontName(fontName);
    d.SetFontSize(size);
    d.SetCurrentY(y);
    if (!noted.isEmpty() && noted != ItemInfoTable())
        LoadItemInfoForTable(noted);
}

namespace {

// Runs a new query on each call; the caller has to release the recordset.
RecordsetPtr LinkStationClassRows(const RecordsetPtr& rows, const ConnectionPtr& connection)
{
    return reportvalue::OpenRows(QStringLiteral("select * from SelStnClasses where [LinkID] = ") +
                                     modAdoUtilities::SqlLiteral(rows->Fields(QStringLiteral("LinkID")).Value()),
                                 connection, db::adLockReadOnly);
}

} // namespace

QString frmPrinter::GetLinkStationClasses(const RecordsetPtr& rows)
{
    RecordsetPtr classes = LinkStationClassRows(rows, m_connection);
    QStringList codes;
    for (; !classes->IsEOF(); classes->MoveNext()) {
        const QString code = Text(classes->Fields(QStringLiteral("StationClassCode")).Value());
        // Whole codes: "F" after "FX" is a code of its own.
        if (!codes.contains(code, Qt::CaseInsensitive))
            codes << code;
    }
    modAdoUtilities::ReleaseRecordset(classes);
    return codes.join(QStringLiteral(", "));
}

// Repeats stay in, unlike in GetLinkStationClasses, so the two lists need not match entry by
// entry: rows with FX, FX and MO give two codes but one service per row, three in all.
QString frmPrinter::GetLinkRadioServices(const RecordsetPtr& rows)
{
    RecordsetPtr classes = LinkStationClassRows(rows, m_connection);
    QStringList services;
    for (; !classes->IsEOF(); classes->MoveNext())
        services << Text(classes->Fields(QStringLiteral("RadioService")).Value());
    modAdoUtilities::ReleaseRecordset(classes);
    return services.join(QStringLiteral(", "));
}
