/*
 * Registers callbacks with the main window and the link editor's hooks; no dialog here is built
 * until one of them runs. Each dialog lives on the stack of its function, is given its connection,
 * DD_Dsp and key through setters, and is then set up and run modally. The two Tools commands get
 * their key from PickToa, while the other callers bring their own. Nothing is kept in this code
 * between calls.
 */
#include "allocation/ui/AllocationWindows.h"

#include "allocation/ui/frmAllocationTable.h"
#include "allocation/ui/frmSelectRadioServiceAndStationClass.h"
#include "allocation/ui/frmTOA.h"
#include "certification/ui/LinkEditorServices.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "shared/DialogService.h"
#include "shell/ui/MDIFrmMain.h"

namespace AllocationWindows {

namespace {

void OpenToaEditor(MDIFrmMain& m, const QString& sqlKey)
{
    frmTOA editor(&m);
    editor.SetConnection(m.Connection());
    editor.SetDD_Dsp(m.DD_Dsp());
    editor.SetAccessRights(m.AccessRights());
    editor.SetToaSqlKey(sqlKey);
    // Setup comes after the setters, since it works with what they handed over. When it returns
    // false the editor is dropped without being shown.
    if (editor.Setup())
        Dialogs().RunModal(&editor);
}

void OpenViewer(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, const QString& sqlKey, double start)
{
    // No table of allocation (its finder has said so): nothing opens.
    if (sqlKey.isEmpty())
        return;
    frmAllocationTable viewer(parent);
    viewer.SetConnection(connection);
    viewer.SetDD_Dsp(dd);
    viewer.SetLogicalRecordSqlKey(sqlKey);
    viewer.SetStartingFreq(start);
    if (viewer.Setup())
        Dialogs().RunModal(&viewer);
}

// The table of allocation to open: the picker is shown only when there is more than one.
QString PickToa(MDIFrmMain& m, bool* canceled)
{
    frmPickLogicalRecord picker(&m);
    picker.SetConnection(m.Connection());
    picker.SetDD_Dsp(m.DD_Dsp());
    picker.SetLogicalRecordName(QStringLiteral("TableOfAllocation"));
    picker.Setup();
    // PickCount is read after Setup. With one table the list stays hidden, and the key returned
    // below is the one the picker holds without any choice by the user.
    if (picker.PickCount() > 1)
        Dialogs().RunModal(&picker);
    *canceled = picker.Canceled();
    return picker.LogicalRecordSqlKey();
}

bool ChooseForLink(QWidget* parent, const LinkEditorServices::Link& link)
{
    // No table of allocation (its finder has said so): nothing opens.
    if (link.toaSqlKey.isEmpty())
        return false;
    frmSelectRadioServiceAndStationClass dialog(parent);
    dialog.SetConnection(link.connection);
    dialog.SetDD_Dsp(link.dd);
    dialog.SetLineID(link.lineId);
    dialog.SetLinkID(link.linkId);
    dialog.SetToaSqlKey(link.toaSqlKey);
    dialog.SetFromStationPicture(link.fromPicture);
    dialog.SetToStationPicture(link.toPicture);
    if (!dialog.Setup())
        return false;
    Dialogs().RunModal(&dialog);
    // True needs both tests: not cancelled and closed as accepted. An empty key or a failed Setup
    // has already returned false.
    return !dialog.Canceled() && dialog.result() == QDialog::Accepted;
}

}  // namespace

void Install(MDIFrmMain& main)
{
    main.RecordEditorOpeners.insert(QStringLiteral("TOA Editor"),
                                    [](MDIFrmMain& m, const QString&, const QString& sqlKey) { OpenToaEditor(m, sqlKey); });
    main.ToolCommands.insert(QStringLiteral("ToolsToa"), [](MDIFrmMain& m) {
        bool canceled = false;
        const QString key = PickToa(m, &canceled);
        // OpenToaEditor does not test for an empty key, so it is tested here. OpenViewer does its
        // own test, which is why the next command looks at the cancel flag alone.
        if (!canceled && !key.isEmpty())
            OpenToaEditor(m, key);
    });
    main.ToolCommands.insert(QStringLiteral("ToolsFreqAllocTable"), [](MDIFrmMain& m) {
        bool canceled = false;
        const QString key = PickToa(m, &canceled);
        if (!canceled)
            OpenViewer(&m, m.Connection(), m.DD_Dsp(), key, 0);
    });
    // Plain functions are assigned, so their parameters must keep matching the hooks. They hold no
    // reference to the main window; the parent arrives with each call.
    InstalledAllocationDialogs().chooseRadioServiceAndStationClass = ChooseForLink;
    InstalledAllocationDialogs().showAllocationTable = OpenViewer;
}

}  // namespace AllocationWindows
