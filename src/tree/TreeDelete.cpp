/*
 * Deletes one tree record with its dependants in a single transaction, after the permission and
 * ownership checks have passed. DeleteRecordAndDependants first asks MayChange about the logical
 * record that holds the row, then RowBelongsTo whether the row really lies inside it, and reads
 * what it needs from the row while it still exists. Inside the transaction it adjusts the repeater
 * count, then calls the TreeDeleteServices steps: cascade, classification, timestamp. A step that
 * returns false is turned into StepRefused, which rolls back without a further message, while
 * other exceptions roll back and are shown. The closing broadcasts wait for the commit.
 */
#include "tree/TreeDelete.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorStore.h"
#include "platform/db/Connection.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "platform/db/DbError.h"

namespace {

const int MaxCascadeDepth = 32;

QString Literal(const Variant& v)
{
    return modAdoUtilities::SqlLiteral(v);
}

// Goes in front of a reason, hence the blank line at its end. It fits refusals made before the
// transaction as well as failures after the rollback, since both leave the data as it was.
QString NotDeleted()
{
    return QStringLiteral("The record was not deleted; nothing was changed.\r\n\r\n");
}

// A step of the dictionary refused or failed and has said so itself: undo without a second message.
struct StepRefused
{
};

// Looks up the roles allowed to write records of the entity. An entity without a row, or with an
// empty WriteAccess, gives an empty string, which MayChange reads as no role being demanded.
QString EntityWriteAccess(clsDD_Dsp& dd, const QString& entity)
{
    if (entity.isEmpty())
        return QString();
    RecordsetPtr info = dd.GetEntityInfo(entity, true);
    const QString roles = ddrs::NoRows(info) ? QString() : ddrs::Text(info, QStringLiteral("WriteAccess"));
    ddrs::Close(info);
    return roles;
}

}  // namespace

// This implementation leaves the list of removed rows untouched, so the loop that emits
// BeforeRecordDelete after the commit has nothing to report for it. A replacement that fills the
// list gets its signals there.
void TreeDeleteServices::CascadeDeleteRecord(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& table,
                                             const QString& sqlKey, QList<QPair<QString, QString>>&)
{
    // The key becomes the where clause as it stands, so it has to go through CheckedTableKey
    // first, which throws when the text is no key of this table.
    const QString key = dd.CheckedTableKey(table, sqlKey, connection);
    RecordsetPtr row = ddrs::Open(connection, QStringLiteral("select * from ") + table + QStringLiteral(" where ") + key,
                                  /*adOpenKeyset*/ 1, /*adLockOptimistic*/ 3);
    // The end test comes first so that the dictionary is handed the recordset only when it stands
    // on a row. The result is kept until the recordset is closed, and only then is a refusal
    // thrown.
    const bool done = !ddrs::AtEnd(row) && dd.CascadeDeleteRecord(table, row, false, QString());
    ddrs::Close(row);
    if (!done)
        throw StepRefused();
}

bool TreeDeleteServices::CalcAppSecurity(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                                         const QString& logicalRecordSqlKey)
{
    return dd.CalcAppSecurity(logicalRecord, logicalRecordSqlKey, connection);
}

void TreeDeleteServices::UpdateTimestamp(clsDD_Dsp& dd, const QString& logicalRecord,
                                         const QString& logicalRecordSqlKey)
{
    // A false result has to become an exception: the cascade has already run in the same
    // transaction, and only an exception reaches the rollback.
    if (!dd.UpdateTimestamp(logicalRecord, logicalRecordSqlKey, Variant(), true))
        throw StepRefused();
}

namespace TreeDelete {

// The tables here must match those in DependentModeQueries. A table missing from this list yields
// an empty field, and DeleteRecordAndDependants then skips the queries and shows no notice.
QString DependentModeKeyField(const QString& table)
{
    static const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("TxFreq"), QStringLiteral("TxFreqID")},
        {QStringLiteral("TxPower"), QStringLiteral("PowerID")},
        {QStringLiteral("TxEmDes"), QStringLiteral("TxEmDesID")},
        {QStringLiteral("StationReceiver"), QStringLiteral("StationReceiverID")},
        {QStringLiteral("StationAntenna"), QStringLiteral("StationAntennaID")},
        {QStringLiteral("StationTransmitter"), QStringLiteral("StationTransmitterID")},
    };
    for (const auto& [t, f] : fields)
        if (t.compare(table, Qt::CaseInsensitive) == 0)
            return f;
    return QString();
}

// For StationAntenna and key 7 this gives two queries, LinkEquipments with RxAntennaID = 7 and
// Couplings with TxAntennaID = 7, because an antenna can be used on either end. The other known
// tables need one query each.
QStringList DependentModeQueries(const QString& table, const Variant& rowKeyValue)
{
    // A row without a key value can have nothing pointing at it, and leaving here keeps Null and
    // Empty away from the number conversion below.
    if (IsNull(rowKeyValue) || IsEmpty(rowKeyValue))
        return {};
    // Generated whole-number keys: written as numbers.
    const QString v = QString::number(CLng(rowKeyValue));
    const QString t = table.toLower();
    if (t == QLatin1String("txfreq"))
        return {QStringLiteral("select * from RequestedModes where TxFreqID = ") + v};
    if (t == QLatin1String("txpower"))
        return {QStringLiteral("select * from RequestedModes where PowerID = ") + v};
    if (t == QLatin1String("txemdes"))
        return {QStringLiteral("select * from RequestedModes where TxEmDesID = ") + v};
    if (t == QLatin1String("stationreceiver"))
        return {QStringLiteral("select * from LinkEquipments where ReceiverID = ") + v};
    if (t == QLatin1String("stationantenna"))
        return {QStringLiteral("select * from LinkEquipments where RxAntennaID = ") + v,
                QStringLiteral("select * from Couplings where TxAntennaID = ") + v};
    if (t == QLatin1String("stationtransmitter"))
        return {QStringLiteral("select * from Couplings where TransmitterID = ") + v};
    return {};
}

QString DependentModesNotice()
{
    return QStringLiteral("Modes based on this item have been deleted from Certifications using this transmitter, "
                          "receiver, or antenna.  ") +
           QStringLiteral("Go to the Link Info screen to review your selections.");
}

// A record kind without versions, an empty key or a kind without a base table is answered as not
// approved before any query is run.
bool IsApproved(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                const QString& logicalRecordSqlKey)
{
    if (!clsDD_Dsp::IsVersioned(logicalRecord) || logicalRecordSqlKey.isEmpty())
        return false;
    const QString base = dd.LogicalRecordToBaseTablename(logicalRecord);
    if (base.isEmpty())
        return false;
    const QString key = dd.CheckedTableKey(base, logicalRecordSqlKey, connection);
    RecordsetPtr top =
        ddrs::OpenReadOnly(connection, QStringLiteral("select Approved from ") + base + QStringLiteral(" where ") + key);
    // The stored text must be exactly "Approved", in that case. A key that finds no row counts as
    // not approved.
    const bool approved = !ddrs::AtEnd(top) && ddrs::Text(top, QStringLiteral("Approved")) == QLatin1String("Approved");
    ddrs::Close(top);
    return approved;
}

// Tries up to two ways from the row to the top rows it hangs under and accepts as soon as one of
// them has the key of the expected record. Lookup errors raised as VbError become a refusal
// instead of leaving the function.
bool RowBelongsTo(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                  const QString& logicalRecordSqlKey, const QString& table, const QString& sqlKey, QString& message)
{
    const QString base = dd.LogicalRecordToBaseTablename(logicalRecord);
    if (base.isEmpty())
        return true;   // a record without a top table has no guard to pass
    // Filled in before the search so that each failing way out already carries the reason; a match
    // clears it again.
    message = QStringLiteral("The record named (") + table + QStringLiteral(": ") + sqlKey +
              QStringLiteral(") does not belong to the ") + logicalRecord + QStringLiteral(" it was asked for.");
    RecordsetPtr tops;
    try {
        // Both sides are compared in upper case, so keys that differ only in letter case still
        // count as the same record.
        const QString bookKey = dd.CheckedTableKey(base, logicalRecordSqlKey, connection).toUpper();
        // When the row is itself a top row, there is no parent to look for: it is read directly
        // and its own key is compared.
        if (table.compare(base, Qt::CaseInsensitive) == 0)
            tops = ddrs::OpenReadOnly(connection, QStringLiteral("select * from ") + base + QStringLiteral(" where ") +
                                                      dd.CheckedTableKey(base, sqlKey, connection));
        else
            tops = dd.GetLogicalRecordByChildSqlKey(logicalRecord, table, sqlKey, connection, false);
        // One row can lie under several top rows, so the search goes through them until one
        // matches.
        for (; !ddrs::AtEnd(tops); ddrs::MoveNext(tops))
            if (dd.MakeSqlKey(base, tops).toUpper() == bookKey) {
                ddrs::Close(tops);
                message.clear();
                return true;
            }
        ddrs::Close(tops);
        // Let go of the closed recordset, so that the final Close is not handed it again when the
        // second way is skipped or throws.
        tops.reset();
        // A record of a kind of its own that the book uses (a location, a piece of equipment) is
        // reached by every road the book uses it on (a station's location as well as a stage's),
        // not only by the one join the dictionary gives between the two tables.
        if (table.compare(base, Qt::CaseInsensitive) != 0 &&
            dd.LogicalRecordToBaseTablename(table).compare(table, Qt::CaseInsensitive) == 0) {
            // Reached only when the table's name, taken as a logical record, has that same table
            // as its base; that is the test for a record of a kind of its own.
            tops = dd.GetParentLogicalRecords(table, sqlKey, connection);
            for (; tops && !ddrs::AtEnd(tops); ddrs::MoveNext(tops))
                if (dd.MakeSqlKey(base, tops).toUpper() == bookKey) {
                    ddrs::Close(tops);
                    message.clear();
                    return true;
                }
        }
    } catch (const VbError& e) {
        message += QStringLiteral("\r\n\r\n") + db::ReasonOf(e);
    }
    ddrs::Close(tops);
    return false;
}

// Checks write access for the node's entity and for the logical record's entity, and both must
// pass. Being a certifier lifts the approval check only, not the role check.
bool MayChange(clsDD_Dsp& dd, const ConnectionPtr& connection, const clsAccessRights* rights, const QString& entity,
               const QString& logicalRecord, const QString& logicalRecordSqlKey, QString& message)
{
    const bool certifier = rights && rights->IsCertifier();
    for (const QString& e : {entity, dd.LogicalRecordToEntityName(logicalRecord)}) {
        const QString roles = EntityWriteAccess(dd, e);
        // Without a rights object the user is refused as soon as an entity lists any roles.
        if (!roles.isEmpty() && !(rights && rights->HasAccess(roles))) {
            message = QStringLiteral("You do not have the rights to change ") + e + QStringLiteral(" records.");
            return false;
        }
    }
    try {
        if (!certifier && IsApproved(dd, connection, logicalRecord, logicalRecordSqlKey)) {
            message = RecordEditorStore::GuardMessage(logicalRecord);
            return false;
        }
    } catch (const VbError& e) {
        // A key that names no record of its table cannot be shown to be unapproved.
        message = db::ReasonOf(e);
        return false;
    }
    return true;
}

bool DeleteRecordAndDependants(const TreeDeleteRequest& r, TreeDeleteServices& services)
{
    // An incomplete request ends here without a message, before anything is read.
    if (!r.dd || !r.connection || r.tableName.isEmpty() || r.sqlKey.isEmpty())
        return false;
    clsDD_Dsp& dd = *r.dd;
    const bool parent = !r.parentLogicalRecordName.isEmpty();
    // When the node has a parent logical record, that one is guarded, reclassified, stamped and
    // broadcast instead of the row's own. Name and key must come from the same side, or the checks
    // would judge a different record from the one changed.
    const QString bookName = parent ? r.parentLogicalRecordName : r.logicalRecordName;
    const QString bookKey = parent ? r.parentLogicalRecordSqlKey : r.logicalRecordSqlKey;
    QString refusal;
    if (!MayChange(dd, r.connection, r.accessRights, r.entity, bookName, bookKey, refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation, QStringLiteral("Delete"));
        return false;
    }
    QString rowKey;
    try {
        // From here on the checked key is used in place of the one in the request, because it is
        // put into SQL text.
        rowKey = dd.CheckedTableKey(r.tableName, r.sqlKey, r.connection);
    } catch (const VbError& e) {
        Dialogs().MsgBox(NotDeleted() + db::ReasonOf(e), vbExclamation, QStringLiteral("Delete"));
        return false;
    }
    // The guard above judged the book record; the row must be one of its own.
    if (!RowBelongsTo(dd, r.connection, bookName, bookKey, r.tableName, rowKey, refusal)) {
        Dialogs().MsgBox(NotDeleted() + refusal, vbExclamation, QStringLiteral("Delete"));
        return false;
    }
    CWaitCursor wait;
    wait.SetCursor();
    QList<QPair<QString, QString>> removed;
    bool classChanged = false;
    try {
        RecordsetPtr row = ddrs::OpenReadOnly(r.connection, QStringLiteral("select * from ") + r.tableName +
                                                                QStringLiteral(" where ") + rowKey);
        if (ddrs::AtEnd(row)) {
            ddrs::Close(row);
            return false;
        }
        // What depends on the row must be counted now, since the cascade takes it away. One hit is
        // enough for the notice, so counting stops there.
        const QString keyField = DependentModeKeyField(r.tableName);
        bool modes = false;
        if (!keyField.isEmpty())
            for (const QString& sql : DependentModeQueries(r.tableName, ddrs::Value(row, keyField)))
                if (!modes && modAdoUtilities::QueryRecordCount(r.connection, sql) > 0)
                    modes = true;
        // A row counts as a repeater when it is in Stations, its SID is "Land" and its Data flag
        // is off. This and the certification are read before the row is closed and deleted.
        const bool repeater = r.tableName.compare(QLatin1String("Stations"), Qt::CaseInsensitive) == 0 &&
                              ddrs::Text(row, QStringLiteral("SID")) == QLatin1String("Land") &&
                              !ddrs::Flag(row, QStringLiteral("Data"));
        const Variant certification = repeater ? ddrs::Value(row, QStringLiteral("CertificationID")) : Variant();
        ddrs::Close(row);
        if (modes)
            Dialogs().MsgBox(DependentModesNotice(), vbInformation, QString());

        // Opened only after the notice has been answered, so no transaction stays open while that
        // message waits for the user.
        r.connection->BeginTrans();
        try {
            if (repeater && !IsNull(certification)) {
                const QString condition = QStringLiteral("CertificationID = ") + Literal(certification);
                RecordsetPtr trunking = ddrs::OpenReadOnly(
                    r.connection, QStringLiteral("select TrunkingID, NumRepeaters from Trunking where ") + condition);
                if (!ddrs::AtEnd(trunking)) {
                    const Variant count = ddrs::Value(trunking, QStringLiteral("NumRepeaters"));
                    // A count of 3 is written back as 2. Null and 0 are left alone, so the count
                    // cannot go below zero.
                    if (!IsNull(count) && CLng(count) > 0)
                        r.connection->Execute(QStringLiteral("update Trunking set NumRepeaters = ") +
                                              QString::number(CLng(count) - 1) + QStringLiteral(" where TrunkingID = ") +
                                              Literal(ddrs::Value(trunking, QStringLiteral("TrunkingID"))));
                }
                ddrs::Close(trunking);
            }
            services.CascadeDeleteRecord(dd, r.connection, r.tableName, rowKey, removed);
            // Has to follow the cascade, so that the classification is worked out from the rows
            // that remain.
            classChanged = services.CalcAppSecurity(dd, r.connection, bookName, bookKey);
            if (r.stamp)
                services.UpdateTimestamp(dd, bookName, bookKey);
            // The commit lies inside the inner try, so a commit that throws also goes through the
            // rollback.
            r.connection->CommitTrans();
        } catch (...) {
            // Catches StepRefused and errors alike, then rethrows so that the outer handlers
            // decide whether a message is due.
            r.connection->RollbackTrans();
            throw;
        }
    } catch (const StepRefused&) {
        // StepRefused is not derived from std::exception, so without its own handler it would
        // escape to the caller.
        return false;
    } catch (const std::exception& e) {
        // Put the normal cursor back before the message box waits for the user.
        wait.Restore();
        Dialogs().MsgBox(NotDeleted() + db::ReasonOf(e), vbExclamation, QStringLiteral("Delete"));
        return false;
    }
    // The windows learn of every row that went, now that the deletion stands.
    for (const auto& [table, key] : removed)
        emit dd.BeforeRecordDelete(table, key);
    // Sent after the commit, so these actions are not triggered for a deletion that was rolled
    // back. The classification action runs only when the recalculation reported a change.
    if (r.actionMgr) {
        if (classChanged)
            r.actionMgr->DoClick(QStringLiteral("HiClassification"));
        r.actionMgr->DoClick(QStringLiteral("BroadcastLogicalRecordRenamed"), bookName, bookKey);
    }
    return true;
}

}  // namespace TreeDelete
