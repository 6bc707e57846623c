/*
 * Builds a record tree window inside the main window's document area and plugs that builder, with
 * a picker for logical records, into two callbacks of the main window. The new view gets its
 * sub-window and services first, then loads, then receives the record and selection from the
 * request. Neither callback captures anything; each works on the main window it is called with.
 */
#include "tree/ui/TreeViewOpener.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "editors/ui/frmPickLogicalRecord.h"
#include "shared/DialogService.h"
#include "tree/ui/frmTreeView.h"

namespace TreeViewOpener {

frmTreeView* Create(MDIFrmMain& main, const MDIFrmMain::TreeViewRequest& request)
{
    auto* view = new frmTreeView;
    QMdiSubWindow* sub = main.MdiArea()->addSubWindow(view);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(view);
    view->SetSubWindow(sub);
    view->SetConnection(main.Connection());
    view->SetDD_Dsp(main.DD_Dsp());
    view->SetAccessRights(main.AccessRights());
    view->SetActionMgr(main.ActionMgr());
    // LoadForm hands the dictionary, access rights and action manager on to the record editor, so
    // the setters above must run before it.
    view->LoadForm();
    view->SetRootEntity(request.rootEntity);
    view->SetLogicalRecordSqlKey(request.logicalRecordSqlKey);
    view->SetSelectedEntity(request.selectedEntity);
    view->SetSelectedSqlKey(request.selectedSqlKey);
    view->SetAllowTopSecret(request.allowTopSecret);
    view->SetNewRecordUnstored(request.newRecordUnstored);
    return view;
}

void Install(MDIFrmMain& main)
{
    main.CreateTreeView = [](MDIFrmMain& m, const MDIFrmMain::TreeViewRequest& r) -> ManagedForm* {
        return Create(m, r);
    };
    main.PickLogicalRecord = [](MDIFrmMain& m, const QString& logicalRecord) -> QString {
        frmPickLogicalRecord picker(&m);
        picker.SetConnection(m.Connection());
        picker.SetDD_Dsp(m.DD_Dsp());
        picker.SetLogicalRecordName(logicalRecord);
        picker.Setup();
        Dialogs().RunModal(&picker);
        return picker.Canceled() ? QString() : picker.LogicalRecordSqlKey();
    };
}

}  // namespace TreeViewOpener
