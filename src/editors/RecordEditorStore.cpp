/*
 * Writes one confirmed row edit to the database in a single transaction on the dictionary's data
 * connection. Store is the entry: it tests the approval guard before the transaction starts,
 * compares the record's timestamp and the row itself inside it, and then writes the classes, the
 * row, a changed key, the roll-up, the timestamp and the status row. The small functions above
 * Store decide which of these steps apply; several compare a field's original value with its
 * edited one, so they run while the edit is still pending. Broadcasts go out after the commit.
 */
#include "editors/RecordEditorStore.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "editors/RecordEditorRules.h"

// Works on the dictionary's data connection, the one Store opens its transaction on, so the
// roll-up is kept or undone together with the row. Without a dictionary or a record key it does
// nothing.
void RecordStoreServices::RollUpClassification(const QString& logicalRecord, const QString& logicalRecordSqlKey)
{
    if (dd && !logicalRecordSqlKey.isEmpty())
        dd->CalcAppSecurity(logicalRecord, logicalRecordSqlKey, dd->DataConnection());
}

void RecordStoreServices::UpdateTimestamp(const QString& logicalRecord, const QString& logicalRecordSqlKey)
{
    // The approval guard ran before anything was written; the dictionary stamps the record and
    // the records that use it, and logs "MODIFIED BY" through its status logger.
    if (dd && !logicalRecordSqlKey.isEmpty())
        dd->UpdateTimestamp(logicalRecord, logicalRecordSqlKey, Variant(), false);
}

void RecordStoreServices::AddStatus(const QString& logicalRecord, const QString& logicalRecordSqlKey, int code)
{
    // The dictionary's logger keeps the log of certifications and passes over other records.
    if (dd && dd->StatusLogger() && !logicalRecordSqlKey.isEmpty())
        dd->StatusLogger()->AddStatus(logicalRecord, logicalRecordSqlKey, code, QString(), Variant());
}

// An editor opened without an action bus stores its rows all the same; the other windows are then
// simply not told.
void RecordStoreServices::Broadcast(const QString& action, const QString& info1, const QString& info2)
{
    if (actionMgr)
        actionMgr->DoClick(action, info1, info2);
}

namespace RecordEditorStore {

namespace {

// The key the row was read under and the key its edited values give, when a key field changed;
// empty for a new row (its classes are made for the key it is stored under).
std::pair<QString, QString> EditedKey(clsDD_Dsp& dd, const QString& table, const RecordsetPtr& record)
{
    // Store reads an empty first key as "no key change to follow".
    if (!record || table.isEmpty() || record->EditMode() == db::adEditAdd)
        return {};
    const sqlkeyfields::Fields fields = dd.SqlKeyFields(table);
    bool changed = false;
    QList<Variant> read;
    for (const auto& field : fields) {
        // With one key field missing from the record no complete key can be built, so no change is
        // reported.
        if (record->Fields().IndexOf(field.first) < 0)
            return {};
        const db::Field& f = record->Fields(field.first);
        // The original value of an unchanged key field is collected too, because the old key needs
        // all its parts. With key fields at 1 and 2 and the second edited to 3, the values read
        // are 1 and 2, and the pair returned is the key for (1, 2) and the key for (1, 3).
        changed = changed || RecordEditorRules::FieldChanged(f);
        read << f.OriginalValue();
    }
    if (!changed)
        return {};
    return {clsDD_Dsp::SqlKeyFromValues(fields, read), dd.MakeSqlKey(table, record)};
}

// How the row stands against the edit's reading of it, asked on the connection the row is on.
ListedRows::State ReadRowState(const RecordStoreRequest& r, const ConnectionPtr& data)
{
    if (!r.readRow)
        return ListedRows::State::AsRead;
    // A row on a connection of its own is checked there; a request without a record, or with a
    // detached one, is checked on the dictionary's connection.
    const ConnectionPtr own = r.dataRecord ? r.dataRecord->ActiveConnection() : nullptr;
    return ListedRows::StateOf(own ? own : data, *r.readRow);
}

}  // namespace

QString GuardMessage(const QString& entity)
{
    return QStringLiteral("Attempting to change data in ") + entity +
           QStringLiteral(", but record is Approved and user is not a Certifier.") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("Please report this error to the Help Desk.  Be prepared to give the steps you performed "
                          "leading up to this message.");
}

bool ChangedSinceRead(const RecordStoreRequest& r)
{
    // A request that sets neither change flag is not compared, even when it carries a pending
    // class batch.
    return r.readTimestamp && r.dd && (r.recordChanged || r.classificationChanged) &&
           r.dd->ChangedSinceRead(r.logicalRecordName, r.logicalRecordSqlKey, *r.readTimestamp);
}

QString ChangedSinceReadMessage(const RecordStoreRequest& r)
{
    if (!r.dd)
        return QString();
    // A record no longer stored cannot be opened again to see the other changes.
    if (!r.dd->IsLogicalRecordStored(r.logicalRecordName, r.logicalRecordSqlKey))
        return r.dd->DeletedElsewhereMessage(r.logicalRecordName);
    // Nor can a row of it that another program deleted (which stamped the record).
    const bool ownRow = !r.sqlKey.isEmpty() && !r.tableName.isEmpty() &&
                        r.sqlKey.compare(r.logicalRecordSqlKey, Qt::CaseInsensitive) != 0;
    // Asked only when the row's key differs from the record's key. When they are equal, the test
    // for the stored record above has already answered for the row.
    if (ownRow && !modAdoUtilities::RecordExists(r.dd->DataConnection(), r.tableName, r.sqlKey))
        return r.dd->RowDeletedElsewhereMessage(r.logicalRecordName, r.tableName);
    return r.dd->ChangedSinceReadMessage(r.logicalRecordName);
}

int ApprovalStatusCode(const RecordsetPtr& record)
{
    // A table without an Approved field has no approval to log.
    if (!record || record->Fields().IndexOf(QStringLiteral("Approved")) < 0)
        return 0;
    const db::Field& f = record->Fields(QStringLiteral("Approved"));
    if (!RecordEditorRules::FieldChanged(f))
        return 0;
    // Unapproved to Approved gives 6 and Approved to Unapproved gives 7. Store asks before Update,
    // while the field can still be seen as changed.
    return CStr(f.Value()) == QLatin1String("Approved") ? 6 : 7;
}

bool StoredAsApproved(const RecordsetPtr& record)
{
    if (!record || record->Fields().IndexOf(QStringLiteral("Approved")) < 0)
        return false;
    // The original value counts, not the edited one: a row stored as Approved and set to
    // Unapproved in the dialog is still guarded, and one just being approved is not yet.
    const Variant v = record->Fields(QStringLiteral("Approved")).OriginalValue();
    return !IsNull(v) && !IsEmpty(v) && CStr(v) == QLatin1String("Approved");
}

bool RowOnly(const RecordStoreRequest& r)
{
    // A class change is the user's own, so it turns even a row of filled-in defaults into a full
    // store.
    return r.recordChanged && r.filledOnly && !r.classificationChanged;
}

bool DropFillsChangedElsewhere(const RecordStoreRequest& r)
{
    if (!RowOnly(r) || !ChangedSinceRead(r))
        return false;
    // The pending values are cancelled so that a later Update of the same recordset cannot write
    // them.
    if (r.dataRecord && r.dataRecord->EditMode() != db::adEditNone)
        r.dataRecord->CancelUpdate();
    return true;
}

// True means that nothing is left for the caller to do: the row was stored, there was nothing to
// write, or filled-in defaults were dropped because the record had changed elsewhere.
bool Store(const RecordStoreRequest& r, RecordStoreServices& services)
{
    const bool changed = r.recordChanged || r.classificationChanged;
    // The guard comes first, so a refused change leaves the database as it was.
    const bool refused =
        r.readOnly || (r.accessRights && !r.accessRights->IsCertifier() && StoredAsApproved(r.dataRecord));
    if (changed && refused) {
        Dialogs().MsgBox(QStringLiteral("Error in function ModifyRow.\r\n\r\n") + GuardMessage(r.entity), vbExclamation,
                         QStringLiteral("ctlGridEditor ERROR"));
        return false;
    }
    if (!r.dd || !r.dd->DataConnection())
        return false;
    ConnectionPtr conn = r.dd->DataConnection();
    const bool writeSupp = r.supportClassification && r.suppFieldData;
    if (!changed && !writeSupp)
        return true;
    // The caller's services object is completed here, so that the roll-up, timestamp and status
    // steps below have a dictionary to work with.
    services.dd = services.dd ? services.dd : r.dd;
    const bool rowOnly = RowOnly(r);
    // The comparisons below run inside the transaction. Each refusal rolls it back itself, since
    // it leaves by return and not through the catch block.
    conn->BeginTrans();
    try {
        // This has to come before the general test. The same timestamp difference would otherwise
        // show the user a refusal for values that only the editor had filled in.
        if (DropFillsChangedElsewhere(r)) {
            conn->RollbackTrans();
            return true;
        }
        if (ChangedSinceRead(r)) {
            conn->RollbackTrans();
            Dialogs().MsgBox(ChangedSinceReadMessage(r), vbExclamation);
            return false;
        }
        if (const ListedRows::State row = ReadRowState(r, conn); row != ListedRows::State::AsRead) {
            conn->RollbackTrans();
            if (r.dataRecord && r.dataRecord->EditMode() != db::adEditNone)
                r.dataRecord->CancelUpdate();
            // A caller that passed readRowState gets the state and tells the user itself;
            // otherwise the message is shown here, except for filled-in defaults, which are
            // dropped silently.
            if (r.readRowState)
                *r.readRowState = row;
            else if (!rowOnly)
                Dialogs().MsgBox(ListedRows::Refusal(row, ListedRows::Use::Store, QString(), true, false),
                                 vbExclamation);
            return false;
        }
        if (writeSupp)
            r.suppFieldData->UpdateBatch();
        if (changed && rowOnly) {
            if (r.dataRecord && r.dataRecord->EditMode() != db::adEditNone)
                r.dataRecord->Update();
        } else if (changed) {
            // The status code and the key pair are both worked out before Update, because they
            // compare original with edited values.
            const int status = ApprovalStatusCode(r.dataRecord);
            const auto [readKey, storedKey] = EditedKey(*r.dd, r.tableName, r.dataRecord);
            if (r.dataRecord && r.dataRecord->EditMode() != db::adEditNone)
                r.dataRecord->Update();
            // The row's classes, those just given included, go with it to its new key.
            if (!readKey.isEmpty()) {
                // In the record's top table the row's key is also the record's key, so the pair is
                // passed for both; for a row of a lower table the record's key stays blank.
                const bool top = r.dd->LogicalRecordToBaseTablename(r.logicalRecordName)
                                     .compare(r.tableName, Qt::CaseInsensitive) == 0;
                r.dd->FollowKeyChanges(r.tableName, {{readKey, storedKey, top ? readKey : QString(),
                                                      top ? storedKey : QString()}},
                                       conn);
            }
            if (r.classificationChanged)
                services.RollUpClassification(r.logicalRecordName, r.logicalRecordSqlKey);
            services.UpdateTimestamp(r.logicalRecordName, r.logicalRecordSqlKey);
            if (status != 0)
                services.AddStatus(r.logicalRecordName, r.logicalRecordSqlKey, status);
        }
        conn->CommitTrans();
    } catch (const std::exception& e) {
        // Whatever step failed, the classes, the row and the stamps written so far are undone
        // together.
        conn->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("Error in function ModifyRow.\r\n\r\n") + db::ReasonOf(e),
                         vbExclamation, QStringLiteral("ctlGridEditor ERROR"));
        return false;
    }
    // Sent after the commit, so that a window that reads the record again finds the stored values.
    if (changed && !rowOnly) {
        services.Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), r.logicalRecordName,
                           r.logicalRecordSqlKey);
        services.Broadcast(QStringLiteral("HiClassification"), QString(), QString());
    }
    return true;
}

}  // namespace RecordEditorStore
