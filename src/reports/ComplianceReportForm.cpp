/*
 * Joins an installed record walk to the report frame's printing. One walk, held for the whole
 * program, serves every form. The other two print entry points lead to PrintDetail, which runs the
 * walk first and then prints the findings if Compliance is set.
 */
#include "reports/ComplianceReportForm.h"

#include "platform/core/VbError.h"
#include "platform/core/MissingService.h"

namespace {

frmCompChkRpt::ComplianceWalk& InstalledWalk()
{
    // Built on the first call, so a walk can be installed even while other files' statics are
    // being initialised.
    static frmCompChkRpt::ComplianceWalk walk;
    return walk;
}

} // namespace

frmCompChkRpt::frmCompChkRpt()
{
    SetProfile(FrameProfile::Compliance());
}

void frmCompChkRpt::SetComplianceWalk(ComplianceWalk walk)
{
    InstalledWalk() = std::move(walk);
}

bool frmCompChkRpt::HasComplianceWalk()
{
    return bool(InstalledWalk());
}

void frmCompChkRpt::PrintDetail(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    // A copy: a walk may install another while it runs.
    const ComplianceWalk walk = InstalledWalk();
    if (!walk) {
        MissingService::Report(QStringLiteral("frmCompChkRpt::SetComplianceWalk"));
        throw VbError(VbError::InvalidCall, QStringLiteral("The findings of the compliance checks cannot be read."));
    }
    walk(*this, legacyDataId, classIndex, tmpIndex);
    // The flag is read after the walk, so a change made there counts; a walk that throws skips the
    // report.
    if (Compliance)
        PrintComplianceCheckReport(0, QStringLiteral("Compliance"), legacyDataId, QString(), tmpIndex);
}

void frmCompChkRpt::PrintLegacyFullRecord(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    PrintDetail(legacyDataId, classIndex, tmpIndex);
}

void frmCompChkRpt::FullRecordWalk(qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex)
{
    PrintDetail(legacyDataId, classIndex, tmpIndex);
}
