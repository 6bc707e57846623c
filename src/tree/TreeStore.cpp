/*
 * Writes an edited record through RecordEditorStore and tells other windows only once the write is
 * permanent. Store checks the guard and the connection before it opens the transaction, and each
 * exit between there and the commit rolls back. Two queues collect messages meanwhile:
 * DeferredBroadcasts holds what the row's store announces, and services holds the notices and
 * broadcasts of the mode deletion. Both are sent after the commit; when a step fails, neither is.
 */
#include "tree/TreeStore.h"

#include <QList>
#include <QPair>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"

namespace {

// Hands every step to the tree's services but holds the broadcasts back until the outer
// transaction has committed, so that no window reads a store that may still be rolled back.
class DeferredBroadcasts : public RecordStoreServices
{
public:
    explicit DeferredBroadcasts(TreeRecordServices& inner) : m_inner(inner)
    {
        // Copied because RecordEditorStore::Store is given this object and not the inner services.
        // Store must therefore fill services.dd before it builds one.
        dd = inner.dd;
        actionMgr = inner.actionMgr;
    }
    void RollUpClassification(const QString& lr, const QString& key) override { m_inner.RollUpClassification(lr, key); }
    void UpdateTimestamp(const QString& lr, const QString& key) override { m_inner.UpdateTimestamp(lr, key); }
    void AddStatus(const QString& lr, const QString& key, int code) override { m_inner.AddStatus(lr, key, code); }
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        m_held.append({action, {info1, info2}});
    }
    void Release()
    {
        for (const auto& b : m_held)
            m_inner.Broadcast(b.first, b.second.first, b.second.second);
        m_held.clear();
    }

private:
    TreeRecordServices& m_inner;
    QList<QPair<QString, QPair<QString, QString>>> m_held;
};

}  // namespace

namespace TreeStore {

bool Refused(const RecordStoreRequest& r)
{
    // With nothing to write there is nothing to refuse: a read-only record with both flags false
    // passes.
    if (!(r.recordChanged || r.classificationChanged))
        return false;
    return r.readOnly || (r.accessRights && !r.accessRights->IsCertifier() &&
                          RecordEditorStore::StoredAsApproved(r.dataRecord));
}

bool Store(const TreeStoreRequest& request, TreeRecordServices& services, QString& message,
           const std::function<void()>& afterCommit, bool* changedElsewhere)
{
    if (changedElsewhere)
        *changedElsewhere = false;
    const RecordStoreRequest& r = request.record;
    if (Refused(r)) {
        message = RecordEditorStore::GuardMessage(r.entity);
        return false;
    }
    if (!r.dd || !r.dd->DataConnection()) {
        message = QStringLiteral("The data database is not open.");
        return false;
    }
    services.dd = services.dd ? services.dd : r.dd;
    ConnectionPtr conn = r.dd->DataConnection();
    DeferredBroadcasts steps(services);
    conn->BeginTrans();
    try {
        // A true result ends as success with the transaction rolled back: afterCommit still runs,
        // but no row is written and no broadcast goes out. It is tested before the check below,
        // which ends as a refusal.
        if (RecordEditorStore::DropFillsChangedElsewhere(r)) {
            conn->RollbackTrans();
            if (afterCommit)
                afterCommit();
            return true;
        }
        if (RecordEditorStore::ChangedSinceRead(r)) {
            conn->RollbackTrans();
            message = RecordEditorStore::ChangedSinceReadMessage(r);
            if (changedElsewhere)
                *changedElsewhere = true;
            return false;
        }
        // Values filled into blank fields are no change of the equipment the modes were built on.
        if (r.recordChanged && !RecordEditorStore::RowOnly(r))
            services.DeleteModesAfterEquipmentChange(r.entity, r.dataRecord);
        if (!RecordEditorStore::Store(r, steps)) {
            conn->RollbackTrans();
            // The rollback brings the deleted modes back, so the notices and broadcasts held for
            // them must go too, or a later store would send them.
            services.DiscardHeld();
            message = QStringLiteral("The record was not stored.");
            return false;
        }
        // Returns no result, so only an exception from it undoes the row, through the catch below.
        if (r.recordChanged && request.afterRowUpdate)
            request.afterRowUpdate();
        conn->CommitTrans();
    } catch (const std::exception& e) {
        conn->RollbackTrans();
        services.DiscardHeld();
        message = db::ReasonOf(e);
        return false;
    }
    if (afterCommit)
        afterCommit();
    for (const QString& notice : services.TakeNotices())
        Dialogs().MsgBox(notice, vbInformation);
    // These were held by services itself; steps.Release then sends those of the row.
    for (const auto& b : services.TakeBroadcasts())
        services.Broadcast(b.first, b.second.first, b.second.second);
    steps.Release();
    return true;
}

}  // namespace TreeStore
