// The compliance walk's driver: the certification sections, then each station with its
// locations, then each transmitter, receiver and antenna of the stations once; and the legacy
// walk, which files only the certification's own findings.
#include "reports/ComplianceWalk.h"

#include "dictionary/clsDD_Dsp.h"
#include "reports/ComplianceGathering.h"
#include "reports/ReportKinds.h"
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/frmPrinter.h"
#include "shared/modAdoUtilities.h"

#include <exception>

using reportwalk::IdText;

namespace {

// The frame files with the walk's profile while a gathering of the walk runs.
class WalkProfileScope {
public:
    explicit WalkProfileScope(frmPrinter& frame) : m_frame(frame), m_saved(frame.GatherProfile)
    {
        frame.GatherProfile = ComplianceGathering::WalkProfile();
    }
    ~WalkProfileScope() { m_frame.GatherProfile = m_saved; }
    WalkProfileScope(const WalkProfileScope&) = delete;
    WalkProfileScope& operator=(const WalkProfileScope&) = delete;

private:
    frmPrinter& m_frame;
    ComplianceGathering::Profile m_saved;
};

// The walk's writes (its work tables and the filed rows) go to the disk once, at its end; what
// was filed stays also when the walk fails part-way.
class WalkWrites {
public:
    explicit WalkWrites(const ConnectionPtr& connection) : m_connection(connection) { m_connection->BeginTrans(); }
    ~WalkWrites()
    {
        // A failed commit must not replace an error that is already leaving the walk.
        try {
            m_connection->CommitTrans();
        } catch (const std::exception&) {
        }
    }
    WalkWrites(const WalkWrites&) = delete;
    WalkWrites& operator=(const WalkWrites&) = delete;

private:
    ConnectionPtr m_connection;
};

} // namespace

void ComplianceWalk::PrintComplianceResults(frmPrinter& frame, const QString& cplSqlKey)
{
    WalkProfileScope scope(frame);
    frame.PrintComplianceResults(cplSqlKey);
}

void ComplianceWalk::PrintSubRecordComplianceResults(frmPrinter& frame, const QString& cplSqlKey)
{
    WalkProfileScope scope(frame);
    frame.PrintSubRecordComplianceResults(cplSqlKey);
}

bool ComplianceWalk::PrintDetail(frmPrinter& frame, qint32 legacyDataId, int certificationClass,
                                 const RecordsetPtr& tableOfContents)
{
    if (!frame.CertificationRow || frame.CertificationRow->IsEOF())
        return false;
    // The gathering keys name the certification by its id; the key text from outside is checked
    // before its value is taken.
    if (reportvalue::Blank(frame.CertificationId))
        frame.CertificationId =
            Variant(IdText(clsDD_Dsp::ExtractValueFromSqlKey(frmPrinter::CheckedKey(frame.LogicalRecordSqlKey()), 1)));
    frame.ComplianceTitle.clear();
    const WalkWrites writes(frame.Connection());
    if (reportkind::Is(frame.LegacyType, "VXQ-SK")) {
        PrintLegacyFullRecord(frame, legacyDataId, certificationClass, tableOfContents);
        return true;
    }
    const QString detail = QStringLiteral("Detail");
    qint32 y = PrintCertificationSections(frame, 0, detail, legacyDataId);

    clsDD_Dsp* dd = frame.DD_Dsp();
    const ConnectionPtr connection = frame.Connection();
    reportwalk::EquipmentList equipment(connection);
    RecordsetPtr& stations = frame.StationRows;
    if (stations && stations->RecordCount() > 0) {
        for (stations->MoveFirst(); !stations->IsEOF(); stations->MoveNext()) {
            const QString stationId = IdText(stations->Fields(QStringLiteral("StationID")).Value());
            if (frame.Compliance) {
                frame.ComplianceTitle = reportwalk::StationTitle(frame, stations);
                PrintComplianceResults(frame, QStringLiteral("StationID = ") + stationId);
            }
            RecordsetPtr places = reportvalue::OpenRows(QStringLiteral("select * from StationLocation where StationID = ") +
                                                            stationId + QStringLiteral(" order by StationLocationID"),
                                                        connection, db::adLockReadOnly);
            // A station location whose location is gone is passed over (by the location's visit).
            for (; frame.Compliance && !places->IsEOF(); places->MoveNext())
                PrintLocation(frame, places, y, certificationClass, detail);
            modAdoUtilities::ReleaseRecordset(places);
        }
        stations->MoveFirst();
    }
    equipment.AddCertification(IdText(frame.CertificationRow->Fields(QStringLiteral("CertificationID")).Value()));
    for (const reportwalk::EquipmentList::Entry& entry : equipment.Entries()) {
        RecordsetPtr row = reportvalue::OpenRows(entry.Query(), connection, db::adLockReadOnly);
        if (!row->IsEOF()) {
            const int level = dd->GetHiClassificationOfLogicalRecord(entry.table, dd->MakeSqlKey(entry.table, row));
            if (entry.kind == u'T')
                y = PrintTransmitterRecord(frame, row, entry.table, y, level);
            else if (entry.kind == u'R')
                y = PrintReceiverRecord(frame, row, entry.table, y, level);
            else
                y = PrintAntennaRecord(frame, row, entry.table, y, level);
        }
        modAdoUtilities::ReleaseRecordset(row);
    }
    return true;
}

void ComplianceWalk::PrintLegacyFullRecord(frmPrinter& frame, qint32 legacyDataId, int classIndex,
                                           const RecordsetPtr& /*tableOfContents*/)
{
    frame.ResetComplianceTable();
    // Spelled as the stored walk has always spelled it: any name but an equipment's names the
    // certification by its id.
    frame.SetLogicalRecordName(QStringLiteral("Certificaiton"));
    PrintFrequencySection(frame, QStringLiteral("Detail"), classIndex, legacyDataId, 0);
    // Filed under the title in force, which nothing on this road sets.
    if (frame.Compliance)
        PrintComplianceResults(frame, QStringLiteral("CertificationID = ") +
                                          IdText(frame.CertificationRow->Fields(QStringLiteral("CertificationID")).Value()));
}
