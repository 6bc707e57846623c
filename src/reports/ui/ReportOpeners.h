#pragma once
// The forms of other parts of the program that a printout runs: the compliance run dialog in
// print mode and the compliance check report form. The program installs them when it starts;
// one missing is a programming error (see MissingService) and the printout goes on without it.
#include "platform/db/Recordset.h"

#include <QString>

#include <functional>

class QWidget;
class clsDD_Dsp;
class frmUnitsConverter;

namespace ReportOpeners {

struct ReportRecord {
    QWidget* parent = nullptr;
    ConnectionPtr connection;
    clsDD_Dsp* dd = nullptr;
    QString logicalRecordName;
    QString logicalRecordSqlKey;
};

// Runs the compliance checks of the record in the run dialog's print mode; True when the user
// cancelled it.
using ComplianceRunner = std::function<bool(const ReportRecord& record)>;
void SetComplianceRunner(ComplianceRunner runner);
const ComplianceRunner& ComplianceRun();

// Builds the compliance check report of a certification and shows it (modally, or only made
// visible and closed again when unattended). The opener keeps the hourglass over the build
// itself and puts the pointer back before the report shows. `compliance`: the checks ran first.
using ComplianceReportOpener = std::function<void(const ReportRecord& record, bool compliance, bool noPrompt)>;
void SetComplianceReportOpener(ComplianceReportOpener opener);
const ComplianceReportOpener& ComplianceReport();

// The main window's units converter, through which printed locations read their geometry.
using UnitsConverterSource = std::function<frmUnitsConverter*()>;
void SetUnitsConverter(UnitsConverterSource source);
// The converter to hand to a report form; none until the program installs its source.
frmUnitsConverter* UnitsConverter();

} // namespace ReportOpeners
