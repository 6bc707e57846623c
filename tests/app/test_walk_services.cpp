// The program installs every service a lower part calls up into when it starts: none is found
// missing later (which would be a programming error, not something to tell the user).
#include "ProgramWalk.h"

#include "certification/LinkEditorDialogs.h"
#include "certification/NewCertification.h"
#include "certification/ui/LinkEditorServices.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "dictionary/ModelWindowSeam.h"
#include "query/ui/QueryMapSelection.h"
#include "query/ui/QueryOutputOpeners.h"
#include "reports/ComplianceReportForm.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ReportOpeners.h"
#include "tree/ReferencedCert.h"
#include "tree/ui/ApprovalOpeners.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/DiagramPane.h"
#include "tree/ui/EquipmentReplaceOpener.h"
#include "tree/ui/SecurityInformationOpener.h"

namespace {

using WalkServices = ProgramWalk;

// Reads the state of the running main window and of the places where other parts keep an installed
// callback or object, and reports the empty ones by name. The window's own members come first,
// then the holders reached through static or free functions. Nothing is called or opened: a
// callable or pointer is tested for being set, a map for holding its key. The answers are gathered
// into one table before the first is judged, so the test changes no state and the order of the
// rows does not matter.
TEST_F(WalkServices, EveryServiceIsInstalledAtStartUp)
{
    MDIFrmMain& w = *window;
    // Every flag is worked out as the table is built, so a service put in place on first use would
    // read false here. bool(...) makes the conversion explicit, which a std::function needs before
    // it can fill a bool in braces. A new service has to be added by hand, as nothing derives the
    // rows from the program.
    const struct {
        // Used just in the failure message, so it may be a member's name, a map's key or plain
        // words.
        const char* service;
        bool installed;
    } services[] = {
        {"CreateTreeView", bool(w.CreateTreeView)},
        {"PickLogicalRecord", bool(w.PickLogicalRecord)},
        {"NewCertification", bool(w.NewCertification)},
        {"PrintRecord", bool(w.PrintRecord)},
        {"ExportRecord", bool(w.ExportRecord)},
        {"ImportFile", bool(w.ImportFile)},
        {"CreateQueryWindow", bool(w.CreateQueryWindow)},
        {"StartQueryWindow", bool(w.StartQueryWindow)},
        {"ShowRecordQuery", bool(w.ShowRecordQuery)},
        {"RecordOperation", bool(w.RecordOperation)},
        {"RunCompliance", bool(w.RunCompliance)},
        {"ShowComplianceResults", bool(w.ShowComplianceResults)},
        {"SyncComplianceChecks", bool(w.SyncComplianceChecks)},
        {"CheckMap", bool(w.CheckMap)},
        {"RepairGeometries", bool(w.RepairGeometries)},
        {"ToolsToa", w.ToolCommands.contains("ToolsToa")},
        {"ToolsFreqAllocTable", w.ToolCommands.contains("ToolsFreqAllocTable")},
        {"Map editor", w.RecordEditorOpeners.contains("Map")},
        {"Standard Curve Editor", w.RecordEditorOpeners.contains("Standard Curve Editor")},
        {"Compliance Check Editor", w.RecordEditorOpeners.contains("Compliance Check Editor")},
        {"TOA Editor", w.RecordEditorOpeners.contains("TOA Editor")},
        {"ModelWindowSeam", bool(ModelWindowSeam::Installed())},
        {"LinkEditorDialogs", InstalledLinkEditorDialogs() != nullptr},
        {"LinkEditorServices", InstalledLinkEditorServices() != nullptr},
        {"allocation chooser", bool(InstalledAllocationDialogs().chooseRadioServiceAndStationClass)},
        {"allocation viewer", bool(InstalledAllocationDialogs().showAllocationTable)},
        {"clone engine", NewCertification::InstalledCloner() != nullptr},
        {"referenced certification's query", bool(ReferencedCert::QueryWindow())},
        {"equipment replacement", bool(EquipmentReplaceOpener::Installed())},
        {"compliance check editor of the tree", bool(TreeCompliance::CheckEditor())},
        {"certification diagram", bool(DiagramPane::InstalledMaker())},
        {"security information", bool(SecurityInformationOpener::Installed())},
        {"operating characteristics", bool(ApprovalOpeners::OperatingCharacteristics())},
        {"status log", bool(ApprovalOpeners::StatusLog())},
        {"query map selection", QueryMapSelection::Installed() != nullptr},
        {"query results' markings", QueryOutputOpeners::Marking() != nullptr},
        {"query results' export", bool(QueryOutputOpeners::Exporter())},
        {"query results' comparison", bool(QueryOutputOpeners::Comparer())},
        {"query results' replacement", bool(QueryOutputOpeners::Replacer())},
        {"printout's compliance run", bool(ReportOpeners::ComplianceRun())},
        {"compliance check report", bool(ReportOpeners::ComplianceReport())},
        {"compliance report's walk", frmCompChkRpt::HasComplianceWalk()},
        {"frequency list printer", frmPrinter::HasFrequencyListPrinter()},
        {"check editor's standard curve dialog", frmComplianceCheckEditor::HasStdCurveEditor()},
    };
    // EXPECT rather than ASSERT lets the loop go on after a failure: if "ToolsToa" and "status
    // log" were both empty, one run would name both.
    for (const auto& s : services)
        EXPECT_TRUE(s.installed) << s.service;
}

}  // namespace
