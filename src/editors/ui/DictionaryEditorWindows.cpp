/*
 * Opens the grid editor or the record editor as a modal window on the dictionary's own rows.
 * Install creates one object for each dictionary and registers it there as its editors; the two
 * Run methods then build a window on the stack, set its properties, call Setup and run it. The
 * record editor's write access comes from MayEdit, while the grid editor receives the user's
 * rights and works with them itself.
 */
#include "editors/ui/DictionaryEditorWindows.h"
#include "dictionary/RecordsetAccess.h"

#include <QApplication>
#include <map>
#include <memory>

#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shell/clsAccessRights.h"
#include "shared/ui/UtilitiesUi.h"


bool DictionaryEditorWindows::MayEdit(clsDD_Dsp& dd, const AccessRightsView* view, const QString& kind)
{
    // A missing view, or one that is not a clsAccessRights, gives no write access.
    const auto* rights = dynamic_cast<const clsAccessRights*>(view);
    if (!rights)
        return false;
    if (rights->IsCertifier())
        return true;
    // The roles stay empty when the kind has no entity row; HasAccess then decides on an empty
    // text.
    QString roles;
    if (RecordsetPtr entity = dd.GetEntityInfo(kind, true)) {
        if (!entity->IsEOF())
            roles = ddrs::Text(entity, QStringLiteral("WriteAccess"));
        entity->Close();
    }
    return rights->HasAccess(roles);
}

void DictionaryEditorWindows::RunGridEditor(const GridEditorRequest& request)
{
    frmGridEditor form(Utilities::DialogOwner());
    form.Editor()->SetMemoryMode(false);
    form.SetDD_Dsp(&m_dd);
    form.SetConnection(request.connection);
    form.SetAccessRights(dynamic_cast<const clsAccessRights*>(request.accessRights));
    form.SetConfigName(request.configName);
    // Editing the kind's rows, not picking one.
    form.SetShowCancelButton(false);
    // A configured title such as "Select Units" shows as "Edit Units".
    form.SetTitle(form.Title().replace(QStringLiteral("Select"), QStringLiteral("Edit")));
    form.SetAllowTopSecret(false);
    form.ClearSelectionBookmarks();
    if (!request.selectedSqlKey.isEmpty())
        form.SetSelectedSqlKey(request.selectedSqlKey);
    form.Setup();
    Dialogs().RunModal(&form);
}

bool DictionaryEditorWindows::RunRecordEditor(const RecordEditorRequest& request)
{
    frmRecordEditor form(Utilities::DialogOwner());
    form.SetDD_Dsp(&m_dd);
    form.SetAccessRights(dynamic_cast<const clsAccessRights*>(request.accessRights));
    form.SetSupportNulls(request.supportNulls);
    form.SetEntity(request.entity);
    form.SetOKButtonCaption(QStringLiteral("&Save"));
    form.SetDataRecordTableName(request.tableName);
    form.SetDataRecord(request.dataRecord);
    form.SetSupportClassification(false);
    form.SetAllowTopSecret(false);
    // Every item of a dictionary row is shown and editable; required ones stand out.
    form.SetSupportHiding(false);
    form.SetSupportDisabling(false);
    form.SetSupportBolding(true);
    form.SetReadOnly(!MayEdit(m_dd, request.accessRights, request.entity));
    form.SetTitle(request.title);
    // The caller's store function becomes the dialog's record check; without one the dialog keeps
    // its own behaviour.
    if (request.store)
        form.SetRecordCheck(request.store);
    form.Setup();
    Dialogs().RunModal(&form);
    // True only for a confirmed change: a cancelled dialog, a read-only one and one confirmed
    // without changes all give false.
    return !form.Canceled() && !form.ReadOnly() && form.RecordChanged();
}

void DictionaryEditorWindows::Install(clsDD_Dsp& dd)
{
    // The map owns the windows objects, and the dictionary receives a plain pointer. Being static,
    // the map keeps them until the program ends.
    static std::map<const clsDD_Dsp*, std::unique_ptr<DictionaryEditorWindows>> installed;
    auto& slot = installed[&dd];
    slot = std::make_unique<DictionaryEditorWindows>(dd);
    dd.SetEditors(slot.get());
}
