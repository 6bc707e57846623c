/*
 * Holds the installed callbacks in function-local statics, each built empty on first use, so the
 * setters may run in any order during start-up and a printout gets whatever was set last.
 */
#include "reports/ui/ReportOpeners.h"

namespace ReportOpeners {

namespace {
ComplianceRunner& Runner()
{
    static ComplianceRunner runner;
    return runner;
}
ComplianceReportOpener& ReportOpener()
{
    static ComplianceReportOpener opener;
    return opener;
}
UnitsConverterSource& ConverterSource()
{
    static UnitsConverterSource source;
    return source;
}
} // namespace

void SetUnitsConverter(UnitsConverterSource source)
{
    ConverterSource() = std::move(source);
}

frmUnitsConverter* UnitsConverter()
{
    // The first call fetches the stored function and the second runs it, so the converter is asked
    // for anew on each call.
    return ConverterSource() ? ConverterSource()() : nullptr;
}

void SetComplianceRunner(ComplianceRunner runner)
{
    Runner() = std::move(runner);
}

const ComplianceRunner& ComplianceRun()
{
    // May be empty, and calling an empty one throws std::bad_function_call: test it first, as
    // PrintEquipment does.
    return Runner();
}

void SetComplianceReportOpener(ComplianceReportOpener opener)
{
    ReportOpener() = std::move(opener);
}

const ComplianceReportOpener& ComplianceReport()
{
    return ReportOpener();
}

} // namespace ReportOpeners
