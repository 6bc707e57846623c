// The add-location dialog's edit of one Location in the record editor: a new Location is stored
// only when its edit is accepted; an existing one is stored with its classifications and
// timestamp in one transaction, after the rights check; then its layer may be changed on the map.
#include <memory>

#include "dictionary/DictionaryRecordChecks.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorStore.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "map/AddLocationStore.h"
#include "map/ui/AddLocationMapOpeners.h"
#include "map/ui/frmAddLocation.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"

bool frmAddLocation::EditLocation(const QString& locationSqlKey, bool isNewRecord)
{
    if (!m_dd)
        return true;
    CWaitCursor wait;
    wait.SetCursor(11);
    try {
        QString key;
        RecordsetPtr row;
        if (isNewRecord) {
            row = AddLocationStore::NewLocationRow(*m_dd, m_connection, key);
        } else {
            key = clsDD_Dsp::CheckedTableKey(m_connection, QStringLiteral("Location"), locationSqlKey);
            const QString warning =
                AddLocationStore::SharedLocationWarning(*m_dd, m_connection, key, m_certificationSqlKey);
            if (!warning.isEmpty()) {
                wait.Restore();
                Dialogs().MsgBox(warning, vbOKOnly);
                wait.SetCursor(11);
            }
            row = std::make_shared<db::Recordset>();
            row->Open(QStringLiteral("select * from Location where ") + key, m_connection, db::adOpenKeyset,
                      db::adLockOptimistic, db::adCmdText);
            if (row->IsEOF())
                throw VbError(3021, QStringLiteral("The Location record is no longer stored."));
        }
        RecordsetPtr supp = m_dd->GetSuppFieldData(QStringLiteral("Location"), key);
        // An approved Location, or one the user may not change, is only shown; a certifier still
        // changes an approved one's place on the map after it.
        QString refusal;
        const bool approved = !isNewRecord && ddrs::Text(row, QStringLiteral("Approved")) == QLatin1String("Approved");
        const bool mayChange = isNewRecord || AddLocationStore::MayChange(*m_dd, m_connection, Rights(),
                                                                          QStringLiteral("Stage Location"),
                                                                          QStringLiteral("Location"), key, refusal);
        const bool readOnly = approved || !mayChange;
        frmRecordEditor editor(this);
        editor.SetDD_Dsp(m_dd);
        editor.SetAccessRights(Rights());
        editor.SetEntity(QStringLiteral("Stage Location"));
        editor.SetLogicalRecordName(QStringLiteral("Location"));
        editor.SetLogicalRecordSqlKey(key);
        editor.SetSqlKey(key);
        editor.SetDataRecord(row);
        editor.SetSupportClassification(true);
        editor.SetSuppFieldData(supp);
        editor.SetActionMgr(m_actions);
        editor.SetReadOnly(readOnly);
        editor.SetDataRecordTableName(QStringLiteral("Location"));
        editor.SetSupportNulls(m_dd->SupportNulls());
        editor.SetAllowTopSecret(false);
        editor.SetSupportHiding(true);
        editor.SetSupportDisabling(true);
        editor.SetSupportBolding(true);
        editor.SetTitle(QStringLiteral("Edit Location"));
        // The checks the tree runs before it stores a Location.
        editor.SetRecordCheck([&](QString& message) {
            if (!isNewRecord && !editor.Editor()->RecordChanged())
                return true;
            DictionaryRecordChecks checks(*m_dd, Rights() && Rights()->IsCertifier());
            return checks.ValidateBeforeStore(QStringLiteral("Stage Location"), QStringLiteral("Location"), row,
                                              isNewRecord, message);
        });
        editor.Setup();
        wait.Restore();
        const bool accepted = Dialogs().RunModal(&editor) == ModalAccepted && !editor.Canceled();
        wait.SetCursor(11);
        if (!accepted) {
            if (isNewRecord)
                row->CancelUpdate();   // nothing of the new Location was written
            return true;
        }
        if (readOnly) {
            const QString type = ddrs::Text(row, QStringLiteral("LocationType"));
            row->Close();
            // Only the map may change it, and only for a user who may change the Location; a look
            // that changed nothing ends as a cancel, so nothing is stamped.
            if (!mayChange || !ChangeMapLayer(key, type))
                return true;
            m_dd->UpdateTimestamp(QStringLiteral("Location"), key, Variant(), true);
            Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Location"), key);
            return false;
        }
        RecordStoreRequest request;
        request.dd = m_dd;
        request.dataRecord = row;
        request.suppFieldData = supp;
        request.supportClassification = true;
        request.entity = QStringLiteral("Stage Location");
        request.tableName = QStringLiteral("Location");
        request.logicalRecordName = QStringLiteral("Location");
        request.logicalRecordSqlKey = key;
        // A new row is stored as accepted even when no value was typed.
        request.recordChanged = isNewRecord || editor.RecordChanged();
        request.filledOnly = !isNewRecord && request.recordChanged && !editor.Editor()->ChangedByUser();
        request.classificationChanged = editor.ClassificationChanged();
        request.readOnly = false;
        request.accessRights = Rights();
        if (!isNewRecord)
            request.readTimestamp = editor.Editor()->ReadTimestamp();
        RecordStoreServices services;
        services.dd = m_dd;
        services.actionMgr = m_actions;
        if (!RecordEditorStore::Store(request, services)) {
            if (isNewRecord && row->EditMode() != db::adEditNone)
                row->CancelUpdate();
            return true;
        }
        const QString type = ddrs::Text(row, QStringLiteral("LocationType"));
        row->Close();
        if (isNewRecord)
            m_locationSqlKey = key;
        wait.Restore();
        const bool stamped = request.recordChanged && !RecordEditorStore::RowOnly(request);
        if (ChangeMapLayer(key, type) && !isNewRecord && !stamped && !request.classificationChanged) {
            // The map window stored the feature; the Location and its certifications are stamped.
            m_dd->UpdateTimestamp(QStringLiteral("Location"), key, Variant(), true);
            Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Location"), key);
        }
        return false;
    } catch (const std::exception& e) {
        wait.Restore();
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbCritical, QStringLiteral("Error in module frmAddLocation.EditLocation"));
        return true;
    }
}

bool frmAddLocation::ChangeMapLayer(const QString& locationSqlKey, const QString& locationType)
{
    // Satellites and a Location without a type have no place on the map.
    const AddLocationMapOpeners::EditOpener& mapOpener = AddLocationMapOpeners::EditLocation();
    if (!mapOpener || locationType.isEmpty() || QStringLiteral("GS").contains(locationType))
        return false;
    if (Dialogs().MsgBox(QStringLiteral("Change Map Layer?"), vbYesNo) != vbYes)
        return false;
    AddLocationMapOpeners::Request r;
    r.parent = this;
    r.connection = m_connection;
    r.dd = m_dd;
    r.actions = m_actions;
    r.locationSqlKey = locationSqlKey;
    return mapOpener(r);
}
