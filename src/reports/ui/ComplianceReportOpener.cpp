#include "reports/ui/ComplianceReportOpener.h"

#include "platform/db/Connection.h"
#include "reports/ComplianceReportForm.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/CWaitCursor.h"
#include "shared/modAdoUtilities.h"
#include "platform/core/MissingService.h"

#include <exception>
#include <memory>

namespace ComplianceReportOpener {

namespace {

// What a build leaves behind when it fails part-way.
void DropPrintoutTables(const ConnectionPtr& connection)
{
    for (const char* table : {"TmpIndex", "TmpEquip", "CompChkTmp"}) {
        try {
            if (modAdoUtilities::QueryIsValid(QLatin1String(table), connection))
                connection->Execute(QStringLiteral("drop table ") + QLatin1String(table));
        } catch (const std::exception&) {
            // The build's own error is the one to report.
        }
    }
}

} // namespace

void Open(const ReportOpeners::ReportRecord& record, bool /*compliance*/, bool noPrompt)
{
    if (!frmCompChkRpt::HasComplianceWalk()) {
        MissingService::Report(QStringLiteral("frmCompChkRpt::SetComplianceWalk"));
        return;
    }
    // A fresh form for every report; the window owns it and drops it on every way out.
    auto window = std::make_unique<frmPrinterWindow>(record.parent, std::make_unique<frmCompChkRpt>());
    auto& f = static_cast<frmCompChkRpt&>(window->Form());
    f.SetConnection(record.connection);
    f.SetDD_Dsp(record.dd);
    f.SetUnitsConverter(ReportOpeners::UnitsConverter());
    f.SetLogicalRecordSqlKey(record.logicalRecordSqlKey);
    f.SetLogicalRecordName(record.logicalRecordName);
    f.Compliance = true;
    f.FullPrint = true;
    // The hourglass stands while the report is built; the user reads it with the pointer back.
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        f.Setup();
        f.CreatePages(QStringLiteral("FRP"));
    } catch (...) {
        window.reset();
        DropPrintoutTables(record.connection);
        throw;
    }
    if (modAdoUtilities::QueryIsValid(QStringLiteral("CompChkTmp"), record.connection))
        record.connection->Execute(QStringLiteral("drop table CompChkTmp"));
    wait.Restore();
    window->Display(noPrompt);
}

} // namespace ComplianceReportOpener
