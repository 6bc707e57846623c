// The compliance walk's driver: the shared certification walk (the certification sections,
// then each station with its locations, then each transmitter, receiver and antenna of the
// stations once) with a sink that only files; and the legacy walk, which files only the
// certification's own findings.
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

// The frame files with the walk's profile while the walk (or one of its gatherings) runs.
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

// The compliance walk's end of the certification walk: it files the findings of what is
// visited and lays out nothing (the running y stays as it is).
class ComplianceSink : public reportwalk::CertificationSink {
public:
    ComplianceSink(frmPrinter& frame, qint32 legacyDataId, int classIndex)
        : m_frame(frame), m_legacyDataId(legacyDataId), m_classIndex(classIndex)
    {
    }
    qint32 Sections(qint32 y) override
    {
        return ComplianceWalk::PrintCertificationSections(m_frame, y, QStringLiteral("Detail"), m_legacyDataId);
    }
    // The station's locations follow its own findings.
    void Station(const QString& stationId, qint32& y) override
    {
        if (!m_frame.Compliance)
            return;
        RecordsetPtr places = reportvalue::OpenRows(QStringLiteral("select * from StationLocation where StationID = ") +
                                                        stationId + QStringLiteral(" order by StationLocationID"),
                                                    m_frame.Connection(), db::adLockReadOnly);
        // A station location whose location is gone is passed over (by the location's visit).
        for (; !places->IsEOF(); places->MoveNext())
            ComplianceWalk::PrintLocation(m_frame, places, y, m_classIndex, QStringLiteral("Detail"));
        modAdoUtilities::ReleaseRecordset(places);
    }
    // Nothing filed depends on a record's class: the certification's is handed on.
    void Equipment(const reportwalk::EquipmentList::Entry& entry, const RecordsetPtr& row, qint32& y) override
    {
        if (entry.kind == u'T')
            y = ComplianceWalk::PrintTransmitterRecord(m_frame, row, entry.table, y, m_classIndex);
        else if (entry.kind == u'R')
            y = ComplianceWalk::PrintReceiverRecord(m_frame, row, entry.table, y, m_classIndex);
        else
            y = ComplianceWalk::PrintAntennaRecord(m_frame, row, entry.table, y, m_classIndex);
    }

private:
    frmPrinter& m_frame;
    qint32 m_legacyDataId;
    int m_classIndex;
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

void ComplianceWalk::PrintComplianceResults(frmPrinter& frame, const QString& cplSqlKey,
                                            const std::function<QString()>& title)
{
    WalkProfileScope scope(frame);
    frame.PrintComplianceResults(cplSqlKey, title);
}

void ComplianceWalk::PrintSubRecordComplianceResults(frmPrinter& frame, const QString& cplSqlKey,
                                                     const std::function<QString()>& title)
{
    WalkProfileScope scope(frame);
    frame.PrintSubRecordComplianceResults(cplSqlKey, title);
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
    const reportvalue::WritesTogether writes(frame.Connection());
    const WalkProfileScope profile(frame);
    if (reportkind::Is(frame.LegacyType, "VXQ-SK")) {
        PrintLegacyFullRecord(frame, legacyDataId, certificationClass, tableOfContents);
        return true;
    }
    ComplianceSink sink(frame, legacyDataId, certificationClass);
    reportwalk::WalkCertification(frame, sink);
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
