// The Full Record Print of a certification: the shared certification walk laid out on pages (its
// certification sections, the findings of its stations, one record page for each distinct
// transmitter, receiver and antenna of its stations), then the Compliance Check Report.
#include "reports/ReportValues.h"
#include "reports/ReportWalk.h"
#include "reports/frmPrinter.h"

#include "platform/db/Connection.h"

#include <functional>

using reportvalue::Text;

namespace {

// The report form's end of the walk: every section and record printed, findings filed with
// their page.
class FullRecordSink : public reportwalk::CertificationSink {
public:
    // level gives the page level of the certification part once its sections are printed.
    FullRecordSink(frmPrinter& form, qint32 legacyDataId, std::function<int()> level, const RecordsetPtr& tmpIndex)
        : m_form(form), m_legacyDataId(legacyDataId), m_certificationLevel(std::move(level)), m_tmpIndex(tmpIndex)
    {
    }
    qint32 Sections(qint32 /*y*/) override
    {
        // 4
        const qint32 y = m_form.PrintCertificationSections(QStringLiteral("Detail"), m_legacyDataId, m_tmpIndex);
        m_level = m_certificationLevel();
        // 2 The equipment pages are marked no lower than the certification's most classified
        // datum, also when its overall marking is stale.
        const RecordsetPtr& cert = m_form.CertificationRow;
        const QString appSecurity =
            cert && !cert->IsEOF() ? Text(cert->Fields(QStringLiteral("AppSecurity")).Value()) : QString();
        m_equipmentClass = qMax(frmPrinter::ClassIndex(appSecurity), m_form.HighLevel);
        return y;
    }
    void BeforeEquipment(qint32& y) override
    {
        // 8
        if (y > 1700)
            m_form.PrintFooter(QStringLiteral("Detail"), QString(), m_level, false);
    }
    void Equipment(const reportwalk::EquipmentList::Entry& entry, const RecordsetPtr& row, qint32& y) override
    {
        // 9 One page for each distinct piece of equipment: transmitters, receivers, antennas.
        m_form.PrintEquipmentPage(entry.kind, entry.table, row, m_equipmentClass, y, m_legacyDataId, m_tmpIndex);
    }
    int Level() const { return m_level; }

private:
    frmPrinter& m_form;
    qint32 m_legacyDataId;
    std::function<int()> m_certificationLevel;
    RecordsetPtr m_tmpIndex;
    int m_level = 1;
    int m_equipmentClass = 1;
};

} // namespace

void frmPrinter::PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    RecordPageProcedure(QStringLiteral("PrintDetail"), {QString::number(legacyDataId), QString::number(classIndex)});
    // 1 - 3
    UnmarkedText = false;
    const QString modes = ModesKind();
    // 4 - 9 The sections, the stations' findings and the equipment pages (the list dropped also
    // when a page fails).
    FullRecordSink sink(*this, legacyDataId, [this, classIndex] { return CertificationLevel(classIndex); }, tmpIndex);
    qint32 y = reportwalk::WalkCertification(*this, sink);
    const int X = sink.Level();
    // 11
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    AdvanceLine(y, QStringLiteral("DetailMemo"), X);
    Rule(y);
    // 12
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, modes, tmpIndex);
}
