#include "app/ProgramWindows.h"

#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/frmNewSystem.h"
#include "compliance/ui/ComplianceWindows.h"
#include "shared/DialogService.h"
#include "editors/ui/DictionaryEditorWindows.h"
#include "editors/ui/ctlGridEditorPickList.h"
#include "editors/ui/frmGridCopyOptions.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ui/TreeViewOpener.h"

namespace ProgramWindows {

void Install(MDIFrmMain& window)
{
    TreeViewOpener::Install(window);
    ComplianceWindows::Install(window);
    window.DictionaryMade = [](clsDD_Dsp& dd) { DictionaryEditorWindows::Install(dd); };
    // Every grid's copy keys offer the copy options, not only after a grid editor was made.
    frmGridCopyOptions::Install();
    ctlGridEditorPickList::Install();
    ctlDiagramEditor::Install();
    window.NewCertification = [](MDIFrmMain& main) {
        frmNewSystem dialog(&main);
        dialog.Setup(main.Connection(), main.DD_Dsp(), main.AgencyCode());
        return Dialogs().RunModal(&dialog) == ModalAccepted ? dialog.LogicalRecordSqlKey() : QString();
    };
}

}  // namespace ProgramWindows
