// The Full Record Print of a certification: its certification sections, the findings of its
// stations, one record page for each distinct transmitter, receiver and antenna of its stations,
// and the Compliance Check Report.
#include "reports/ReportValues.h"
#include "reports/StationEquipment.h"
#include "reports/frmPrinter.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

using reportvalue::Text;

namespace {

// Appends one equipment list row for each piece of the kind at the station.
void AddDetailStationEquipment(frmPrinter& form, const RecordsetPtr& list, const stationequipment::Kind& kind,
                               const QString& stationId)
{
    RecordsetPtr rows = reportvalue::OpenRows(stationequipment::Query(kind, stationId), form.Connection(), db::adLockReadOnly);
    for (; !rows->IsEOF(); rows->MoveNext())
        form.AddToEquipmentList(list, stationequipment::Entry(kind, Text(rows->Fields(QLatin1String(kind.idField)).Value())));
    modAdoUtilities::ReleaseRecordset(rows);
}

} // namespace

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
    const QString listName = stationequipment::ListTable();
    reportvalue::WorkTable listTable(listName, m_connection);
    MakeEquipmentList();
    RecordsetPtr list = reportvalue::OpenRows(QStringLiteral("select * from ") + listName, m_connection);
    // 6 The findings and the equipment of every station.
    RecordsetPtr& stations = StationRows;
    if (stations && stations->RecordCount() > 0) {
        for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
            // Keys reach the queries only as numbers read from the row.
            const QString stationId = QString::number(qint64(CDbl(stations->Fields(QStringLiteral("StationID")).Value())));
            if (Compliance) {
                ComplianceTitle = QStringLiteral("Station Name: ") + StationDisplayName(stations);
                PrintComplianceResults(QStringLiteral("StationID = ") + stationId);
            }
            for (const stationequipment::Kind* kind :
                 {&stationequipment::Transmitters, &stationequipment::Receivers, &stationequipment::Antennas})
                AddDetailStationEquipment(*this, list, *kind, stationId);
        }
        // 7
        stations->MoveFirst();
    }
    modAdoUtilities::ReleaseRecordset(list);
    // 8
    if (y > 1700)
        PrintFooter(QStringLiteral("Detail"), QString(), X, false);
    // 9 One page for each distinct piece of equipment: transmitters, receivers, antennas.
    PrintEquipmentPages(y, legacyDataId, tmpIndex, equipmentClass);
    // 10
    listTable.Drop();
    // 11
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    Rule(y);
    // 12
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, modes, tmpIndex);
}
