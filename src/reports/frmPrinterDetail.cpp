// The Full Record Print of a certification: its certification sections, the findings of its
// stations, one record page for each distinct transmitter, receiver and antenna of its stations,
// and the Compliance Check Report.
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Blank;
using reportvalue::Text;

void frmPrinter::PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintDetail"), {QString::number(legacyDataId), QString::number(classIndex)});
    // 1 - 3
    UnmarkedText = false;
    const QString modes = ModesKind();
    // 4
    qint32 y = PrintCertificationSections(QStringLiteral("Detail"), legacyDataId, tmpIndex);
    const int X = CertificationLevel(classIndex);
    // 2 The equipment pages are marked no lower than the certification's most classified datum,
    // also when its overall marking is stale.
    const QString appSecurity = CertificationRow && !CertificationRow->IsEOF()
                                    ? Text(CertificationRow->Fields(QStringLiteral("AppSecurity")).Value())
                                    : QString();
    const int equipmentClass = qMax(ClassIndex(appSecurity), HighLevel);
    // 5 The equipment list, dropped also when a page fails.
    reportwalk::EquipmentList equipment(m_connection);
    // 6 The findings and the equipment of every station.
    RecordsetPtr& stations = StationRows;
    if (stations && stations->RecordCount() > 0) {
        for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
            // Keys reach the queries only as numbers read from the row.
            const QString stationId = reportwalk::IdText(stations->Fields(QStringLiteral("StationID")).Value());
            if (Compliance) {
                ComplianceTitle = reportwalk::StationTitle(*this, stations);
                PrintComplianceResults(QStringLiteral("StationID = ") + stationId);
            }
        }
        // 7
        stations->MoveFirst();
    }
    if (CertificationRow && !CertificationRow->IsEOF())
        equipment.AddCertification(
            reportwalk::IdText(CertificationRow->Fields(QStringLiteral("CertificationID")).Value()));
    // 8
    if (y > 1700)
        PrintFooter(QStringLiteral("Detail"), QString(), X, false);
    // 9 One page for each distinct piece of equipment: transmitters, receivers, antennas.
    for (const reportwalk::EquipmentList::Entry& entry : equipment.Entries()) {
        const QChar kind = entry.kind;
        const QString& word = entry.table;
        RecordsetPtr row = reportvalue::OpenRows(entry.Query(), m_connection, db::adLockReadOnly);
        if (!row->IsEOF())
            PrintEquipmentPage(kind, word, row, equipmentClass, y, legacyDataId, tmpIndex);
        modAdoUtilities::ReleaseRecordset(row);
    }
    // 11
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    Rule(y);
    // 12
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, modes, tmpIndex);
}
