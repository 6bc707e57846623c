// The link modes of a certification under "Selected Modes" or "Accepted Modes": per link its
// stations, station classes and radio services, per equipment combination its nomenclatures,
// coupling loss and spectral power density, and the table of its modes, as the link information
// section lays them out.
#include "reports/LinkModesQuery.h"
#include "reports/ReportValues.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"

qint32 frmPrinter::PrintLinkModes(qint32 y, const QString& kind, int classIndex, const QString& modesChoice)
{
    const bool accepted = modesChoice.trimmed().compare(QStringLiteral("Accepted"), Qt::CaseInsensitive) == 0;
    // A certification without such modes gets no heading.
    RecordsetPtr modes = reportvalue::OpenRows(
        linkmodes::AnyFilled(clsDD_Dsp::AddAliasToSqlKey(CheckedKey(LogicalRecordSqlKey()), QStringLiteral("Cert")), accepted),
        m_connection, db::adLockReadOnly);
    const bool any = !modes->IsEOF();
    modAdoUtilities::ReleaseRecordset(modes);
    if (!any)
        return y;
    y = CheckPageBreak(y, classIndex, 2, kind);
    AdvanceLine(y, kind, classIndex);
    PrintLabel(1500, y, 0, accepted ? QStringLiteral("Accepted Modes") : QStringLiteral("Selected Modes"), true, true, 10);
    AdvanceLine(y, kind, classIndex);
    return PrintLinkInformation(y, kind, classIndex, accepted ? QStringLiteral("Accepted") : QStringLiteral("Requested"));
}
