#include "app/ProgramWindows.h"

#include <QPointer>

#include "allocation/ui/AllocationWindows.h"
#include "approval/ui/ApprovalWindows.h"

#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/ctlFrequencyList.h"
#include "certification/ui/LinkEditorWindows.h"
#include "certification/ui/frmNewSystem.h"
#include "curves/ui/StdCurveOpener.h"
#include "compliance/ui/ComplianceWindows.h"
#include "compliance/ui/frmCompliance.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "curves/ui/frmStdCurve.h"
#include "platform/canvas/PlotSurface.h"
#include "reports/ui/frmPictureMaker.h"
#include "shared/DialogService.h"
#include "shared/ui/WindowFit.h"
#include "editors/ui/DictionaryEditorWindows.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "exchange/ui/ExchangeWindows.h"
#include "map/ui/MapWindows.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ComplianceReportOpener.h"
#include "reports/ComplianceReportForm.h"
#include "reports/ComplianceWalk.h"
#include "platform/core/VbError.h"
#include "reports/ui/ReportOpeners.h"
#include "reports/ui/ReportPrint.h"
#include "security/ui/SecurityWindows.h"
#include "shell/clsActionMgr.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ui/TreeViewOpener.h"
#include "query/ui/QueryWindowOpener.h"
#include "models/ui/ModelWindows.h"
#include "records/ui/RecordOperationWindows.h"

namespace ProgramWindows {

namespace {

// The steps one part of the program takes through another part's window: a compliance check's
// standard curve, the printout's frequency list page and its compliance run.
void InstallCrossWindowSteps()
{
    frmComplianceCheckEditor::SetStdCurveEditor([](QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                                                   const clsAccessRights* rights, qint32 curveID) -> qint32 {
        frmStdCurve dialog(parent);
        dialog.SetConnection(connection);
        dialog.SetDD_Dsp(dd);
        dialog.SetAccessRights(rights);
        dialog.SetCurveID(curveID);
        dialog.Setup();
        Dialogs().RunModal(&dialog);
        return dialog.Canceled() ? -1 : dialog.CurveID();
    });
    frmPrinter::SetFrequencyListPrinter([](frmPrinter& form, const QString& sqlKey, print::PrintDoc& doc) {
        ctlFrequencyList list;
        list.SetConnection(form.Connection());
        list.SetDD_Dsp(form.DD_Dsp());
        list.PopulateGrid(sqlKey, true, &doc);
    });
    ReportOpeners::SetComplianceRunner([](const ReportOpeners::ReportRecord& record) {
        frmCompliance dialog(record.parent);
        dialog.SetConnection(record.connection);
        dialog.SetDD_Dsp(record.dd);
        if (auto* main = qobject_cast<MDIFrmMain*>(record.parent ? record.parent->window() : nullptr)) {
            dialog.SetAccessRights(main->AccessRights());
            dialog.SetAgencyCode(main->AgencyCode());
        }
        dialog.SetLogicalRecordName(record.logicalRecordName);
        dialog.SetLogicalRecordSqlKey(record.logicalRecordSqlKey);
        dialog.SetPrintMode(true);
        dialog.Setup();
        Dialogs().RunModal(&dialog);
        return dialog.Canceled();
    });
    ReportOpeners::SetComplianceReportOpener(&ComplianceReportOpener::Open);
    // The report's findings come from the walk the report form's printout shares.
    frmCompChkRpt::SetComplianceWalk(
        [](frmCompChkRpt& form, qint32 legacyDataId, int classIndex, const RecordsetPtr& tmpIndex) {
            if (!ComplianceWalk::PrintDetail(form, legacyDataId, classIndex, tmpIndex))
                throw VbError(VbError::InvalidCall, QStringLiteral("The certification to report on was not found."));
        });
    // The full record pages' curve pictures come from the picture maker.
    frmPrinter::SetCurvePictureMaker(&frmPictureMaker::PrintoutPicture);
    // The printouts' curve pictures: the curve display in print mode, with the limit curves the
    // picture maker made.
    frmPictureMaker::SetCurveDrawer([](const frmPictureMaker::CurvePlot& plot) {
        ctlCurveDisplay display;
        display.resize(PlotSurface::ToPixels(plot.widthTwips), PlotSurface::ToPixels(plot.heightTwips));
        display.SetDD_Dsp(plot.dd);
        display.SetCurve(plot.curve);
        display.SetCplCurves(&plot.limits);
        display.SetPrintMode(true);
        display.DrawCurve();
        // Drawn at a printer's resolution, not the screen's: text and lines stay sharp on paper.
        constexpr double kPrintDotsPerInch = 300, kScreenDotsPerInch = 96;
        return display.Image(kPrintDotsPerInch / kScreenDotsPerInch);
    });
}

}  // namespace

void Install(MDIFrmMain& window)
{
    TreeViewOpener::Install(window);
    QueryWindowOpener::Install(window);
    StdCurveOpener::Install(window);
    ComplianceWindows::Install(window);
    window.DictionaryMade = [](clsDD_Dsp& dd) {
        DictionaryEditorWindows::Install(dd);
        MapWindows::DictionaryMade(dd);
    };
    MapWindows::Install(window);   // after the tree view opener: its tree views get the map update
    // Every grid's copy keys offer the copy options, not only after a grid editor was made.
    frmGridCopyOptions::Install();
    // Every dialog opens showing its grids' columns and first rows.
    WindowFit::FitDialogsWhenShown();
    ctlGridEditorPickList::Install();
    ctlDiagramEditor::Install();
    LinkEditorWindows::Install([&window] { return window.UnitsConverter(); });
    // Printouts made after the window is gone (tests) find no converter rather than a dangling one.
    ReportOpeners::SetUnitsConverter([w = QPointer<MDIFrmMain>(&window)] { return w ? w->UnitsConverter() : nullptr; });
    window.NewCertification = [](MDIFrmMain& main) {
        frmNewSystem dialog(&main);
        dialog.Setup(main.Connection(), main.DD_Dsp(), main.AgencyCode());
        return Dialogs().RunModal(&dialog) == ModalAccepted ? dialog.LogicalRecordSqlKey() : QString();
    };
    InstallCrossWindowSteps();
    SecurityWindows::Install();
    ExchangeWindows::Install(window);
    ApprovalWindows::Install([&window] { return window.UnitsConverter(); });
    ModelWindows::Install();
    RecordOperationWindows::Install(window);
    AllocationWindows::Install(window);
    window.PrintRecord = [](MDIFrmMain& main, const QString& logicalRecord, const QString& sqlKey,
                            const QString& option) {
        ReportPrint::PrintRecord({&main, main.Connection(), main.DD_Dsp(), logicalRecord, sqlKey, option,
                                  main.ActionMgr() && main.ActionMgr()->NoPrompt()});
    };
}

}  // namespace ProgramWindows
