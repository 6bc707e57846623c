#include "app/ProgramWindows.h"

#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/LinkEditorWindows.h"
#include "certification/ui/frmNewSystem.h"
#include "curves/ui/StdCurveOpener.h"
#include "compliance/ui/ComplianceWindows.h"
#include "shared/DialogService.h"
#include "editors/ui/DictionaryEditorWindows.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "reports/ui/ReportPrint.h"
#include "shell/clsActionMgr.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ui/TreeViewOpener.h"

namespace ProgramWindows {

void Install(MDIFrmMain& window)
{
    TreeViewOpener::Install(window);
    StdCurveOpener::Install(window);
    ComplianceWindows::Install(window);
    window.DictionaryMade = [](clsDD_Dsp& dd) { DictionaryEditorWindows::Install(dd); };
    // Every grid's copy keys offer the copy options, not only after a grid editor was made.
    frmGridCopyOptions::Install();
    ctlGridEditorPickList::Install();
    ctlDiagramEditor::Install();
    LinkEditorWindows::Install([&window] { return window.UnitsConverter(); });
    window.NewCertification = [](MDIFrmMain& main) {
        frmNewSystem dialog(&main);
        dialog.Setup(main.Connection(), main.DD_Dsp(), main.AgencyCode());
        return Dialogs().RunModal(&dialog) == ModalAccepted ? dialog.LogicalRecordSqlKey() : QString();
    };
    window.PrintRecord = [](MDIFrmMain& main, const QString& logicalRecord, const QString& sqlKey,
                            const QString& option) {
        ReportPrint::PrintRecord({&main, main.Connection(), main.DD_Dsp(), logicalRecord, sqlKey, option,
                                  main.ActionMgr() && main.ActionMgr()->NoPrompt()});
    };
}

}  // namespace ProgramWindows
