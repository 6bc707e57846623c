#pragma once
// Opens the compliance check report of a certification from "Print Options": a fresh report form
// under the compliance profile in its own window, built, shown and dropped again.
#include "reports/ui/ReportOpeners.h"

namespace ComplianceReportOpener {

// Builds the report under the hourglass and shows it with the pointer put back (modally;
// unattended only made visible). Without an installed
// compliance walk it says the report is not available. A failed build drops the printout's
// temporary tables and passes the error on to the print run, which reports it.
void Open(const ReportOpeners::ReportRecord& record, bool compliance, bool noPrompt);

} // namespace ComplianceReportOpener
