/*
 * Answers the record tree's questions about logical records from the dictionary and carries out
 * the side effects of a store. Without a dictionary the questions get neutral answers: an empty
 * name, a null recordset, level 1 or False. DeleteModesAfterEquipmentChange runs inside the
 * store's transaction, so its notices and broadcasts are only collected in two member lists. After
 * the commit they are taken out with TakeNotices and TakeBroadcasts; after a rollback DiscardHeld
 * empties them. A step that must undo the store throws.
 */
#include "tree/TreeRecordServices.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorRules.h"
#include "platform/core/VbError.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "tree/TreeEquipmentChange.h"
#include "platform/core/MissingService.h"

namespace {

// Collects the broadcasts of a dictionary step that runs inside the store's transaction.
class HeldBroadcasts : public ActionBroadcaster
{
public:
    explicit HeldBroadcasts(QList<QPair<QString, QPair<QString, QString>>>& list) : m_list(list) {}
    void Broadcast(const QString& action, const QString& info1, const QString& info2) override
    {
        m_list.append({action, {info1, info2}});
    }

private:
    // Held by reference: entries land directly in the caller's list, which must outlive this
    // object.
    QList<QPair<QString, QPair<QString, QString>>>& m_list;
};

}  // namespace

QString TreeRecordServices::EntityToLogicalRecordName(const QString& entity)
{
    if (!dd)
        return {};
    const QString table = dd->EntityToTableName(entity);
    return table.isEmpty() ? QString() : dd->TablenameToLogicalRecordName(table);
}

RecordsetPtr TreeRecordServices::GetLogicalRecordBySqlKey(const QString& sqlKey, const QString& logicalRecordName,
                                                          bool forUpdate)
{
    // Callers must expect null as well as an empty recordset: null means that the dictionary was
    // not asked at all.
    if (!dd || sqlKey.isEmpty())
        return nullptr;
    return dd->GetLogicalRecordBySqlKey(sqlKey, logicalRecordName, dd->DataConnection(), forUpdate);
}

RecordsetPtr TreeRecordServices::GetSuppFieldDataByEntity(const QString& entity, const QString& sqlKey)
{
    return dd ? dd->GetSuppFieldDataByEntity(entity, sqlKey) : nullptr;
}

int TreeRecordServices::GetSuppFieldDataHiClassification(const RecordsetPtr& supp)
{
    return supp ? clsDD_Dsp::GetSuppFieldDataHiClassification(supp) : 1;
}

int TreeRecordServices::GetHiClassificationOfRecordAndChildren(const QString& lr, const QString& table,
                                                               const QString& sqlKey)
{
    return dd ? dd->GetHiClassificationOfRecordAndChildren(lr, table, sqlKey) : 1;
}

int TreeRecordServices::GetHiClassificationOfChildren(const QString& lr, const QString& parentTable,
                                                      const QString& parentSqlKey, const QString& childTable)
{
    return dd ? dd->GetHiClassificationOfChildren(lr, parentTable, parentSqlKey, childTable) : 1;
}

bool TreeRecordServices::IsShared(const QString& lr, const QString& sqlKey)
{
    return dd && dd->IsShared(lr, sqlKey, dd->DataConnection());
}

bool TreeRecordServices::IsUsedInApprovedLogicalRecord(const QString& lr, const QString& sqlKey,
                                                       const QString& excludedSqlKey)
{
    return dd && dd->IsUsedInApprovedLogicalRecord(lr, sqlKey, dd->DataConnection(), excludedSqlKey);
}

void TreeRecordServices::DeleteModesAfterEquipmentChange(const QString& entity, const RecordsetPtr& record)
{
    if (!dd || !record)
        return;
    const ConnectionPtr conn = dd->DataConnection();
    const int count = ddrs::FieldCount(record);
    for (int i = 0; i < count; ++i) {
        db::Field& f = ddrs::FieldAt(record, i);
        // An unchanged field has no consequences. A changed one takes a single path: approval, map
        // feature, or deletion of dependent rows.
        if (!RecordEditorRules::FieldChanged(f))
            continue;
        const QString name = ddrs::NameOf(f);
        const Variant value = ddrs::ValueOf(f);
        if (name.compare(QLatin1String("Approved"), Qt::CaseInsensitive) == 0) {
            // Only setting General Information to Approved passes the approval on to the
            // certification's children. Any other change of this field has no effect here.
            if (entity == QLatin1String("General Information") && CStr(value) == QLatin1String("Approved")) {
                // The children are approved within the transaction, but their broadcasts wait in
                // m_broadcasts, since a later failure can still undo the approval.
                HeldBroadcasts held(m_broadcasts);
                dd->ApproveLogicalRecordChildren(QStringLiteral("Certification"),
                                                 dd->MakeSqlKey(QStringLiteral("Certification"), record), conn, &held);
            }
            continue;
        }
        if (TreeEquipmentChange::IsLocationField(name)) {
            UpdateLocationFeature(record, name, value);
            continue;
        }
        for (const TreeEquipmentChange::Deletion& d : TreeEquipmentChange::DeletionsFor(entity, name, value)) {
            if (!ddrs::HasField(record, d.keyField))
                continue;
            const Variant key = ddrs::Value(record, d.keyField);
            // Without a key value there is nothing to find dependent rows by, so this deletion is
            // skipped and the store goes on.
            if (IsNull(key) || IsEmpty(key))
                continue;
            QString sql = d.sql;
            // Every @ in the statement is replaced by the same key, written as an SQL literal.
            sql.replace(QLatin1Char('@'), modAdoUtilities::SqlLiteral(key));
            RecordsetPtr rows = ddrs::Open(conn, sql, /*adOpenKeyset*/ 1, /*adLockOptimistic*/ 3);
            // Asked before the cascade, because afterwards the rows may be gone. The notice is
            // held only when there was something to delete.
            const bool any = !ddrs::AtEnd(rows);
            // The dictionary has told the user why; the whole store goes back.
            if (!dd->CascadeDeleteRecords(d.table, rows, false, QString()))
                throw VbError(5, QStringLiteral("The records that depend on the change could not be deleted."));
            ddrs::Close(rows);
            if (any)
                HoldNotice(d.notice);
        }
    }
}

void TreeRecordServices::UpdateLocationFeature(const RecordsetPtr&, const QString&, const Variant&)
{
    MissingService::Report(QStringLiteral("the map's TreeRecordServices::UpdateLocationFeature"));
}

void TreeRecordServices::HoldNotice(const QString& text)
{
    if (!m_notices.contains(text))
        m_notices.append(text);
}

QStringList TreeRecordServices::TakeNotices()
{
    // The exchange hands the list over and leaves an empty one, so a second call returns nothing
    // and no notice is carried into the next store.
    return std::exchange(m_notices, {});
}

QList<QPair<QString, QPair<QString, QString>>> TreeRecordServices::TakeBroadcasts()
{
    return std::exchange(m_broadcasts, {});
}

// Without this call after a rollback, the notices and broadcasts of the undone store would come
// out with those of the next one.
void TreeRecordServices::DiscardHeld()
{
    m_notices.clear();
    m_broadcasts.clear();
}

void TreeRecordServices::RollUpClassification(const QString& lr, const QString& sqlKey)
{
    if (dd)
        dd->CalcAppSecurity(lr, sqlKey, dd->DataConnection());
}

// Having no dictionary is not a refusal: the step is then skipped quietly, and only a False answer
// throws.
void TreeRecordServices::UpdateTimestamp(const QString& lr, const QString& sqlKey)
{
    // A refusal (an approved record, no certifier) must undo the store it is part of.
    if (dd && !dd->UpdateTimestamp(lr, sqlKey, Variant(), true))
        throw VbError(5, QStringLiteral("The timestamp of the ") + lr + QStringLiteral(" was not updated."));
}

void TreeRecordServices::AddStatus(const QString& lr, const QString& sqlKey, int code)
{
    // The status logger is optional; without one the store goes on and no status row is written.
    if (dd && dd->StatusLogger())
        dd->StatusLogger()->AddStatus(lr, sqlKey, code, QString(), Variant());
}
