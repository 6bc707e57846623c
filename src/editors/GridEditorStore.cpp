#include "editors/GridEditorStore.h"

#include <algorithm>

#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorStore.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "platform/db/DbError.h"

namespace GridEditorStore {

namespace {

QString TextOf(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

bool Approved(const Target& t, const QString& logicalRecordSqlKey)
{
    if (!clsDD_Dsp::IsVersioned(t.logicalRecordName) || t.baseTableName.isEmpty() || logicalRecordSqlKey.isEmpty())
        return false;
    const QString key = t.dd->CheckedTableKey(t.baseTableName, logicalRecordSqlKey, t.connection);
    auto top = std::make_shared<db::Recordset>();
    top->Open(QStringLiteral("select * from ") + t.baseTableName + QStringLiteral(" where ") + key, t.connection,
              db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    const bool approved = !top->IsEOF() && TextOf(top, QStringLiteral("Approved")) == QLatin1String("Approved");
    top->Close();
    return approved;
}

// The keys handed in name rows of their tables (the grid's table, the record's top table) and the
// rows lie within that record; false with the reason otherwise, before anything is read by them.
bool KeysOfTables(const Target& t, const QString& logicalRecordSqlKey, const QStringList& rowKeys, QString& message)
{
    try {
        for (const QString& key : rowKeys)
            t.dd->CheckedTableKey(t.tableName, key, t.connection);
        if (t.baseTableName.isEmpty())
            return true;
        // The write check judges the record named; each row must lie within it, or a row of
        // another (perhaps approved) record would pass unchecked.
        const QString own = t.dd->CheckedTableKey(t.baseTableName, logicalRecordSqlKey, t.connection);
        for (const QString& key : rowKeys)
            if (LogicalRecordSqlKey(t, key).compare(own, Qt::CaseInsensitive) != 0) {
                message = QStringLiteral("The row (") + key + QStringLiteral(") does not belong to the ") +
                          t.logicalRecordName + QStringLiteral(" it was changed for.");
                return false;
            }
    } catch (const VbError& e) {
        message = db::ReasonOf(e);
        return false;
    }
    return true;
}

// The field classes given to a new row while it was shown under the key it was added with (a
// placeholder, a generated key another program took since) go with the row to the key it is
// stored under, and to the logical record that holds it there.
void MoveSuppRows(const RecordsetPtr& supp, const QString& rowKey, const QString& logicalRecordKey)
{
    if (!supp || supp->State() == 0 || (supp->IsBOF() && supp->IsEOF()))
        return;
    for (supp->MoveFirst(); !supp->IsEOF(); supp->MoveNext()) {
        supp->Fields(QStringLiteral("SqlKey")).SetValue(Variant(rowKey));
        supp->Fields(QStringLiteral("LogicalRecordSqlKey")).SetValue(Variant(logicalRecordKey));
        supp->Update();
    }
}

// Takes the write lock for the store's transaction; false with the reason (the file is in use by
// another program longer than the wait) when it cannot.
bool Begin(const Target& t, QString& message)
{
    try {
        t.connection->BeginTrans();
        return true;
    } catch (const std::exception& e) {
        message = db::ReasonOf(e);
        return false;
    }
}

}  // namespace

bool MayWrite(const Target& t, const QString& logicalRecordSqlKey)
{
    if (t.accessRights && t.accessRights->IsCertifier())
        return true;
    RecordsetPtr entity = t.dd->GetEntityInfo(t.dd->LogicalRecordToEntityName(t.logicalRecordName), true);
    QString roles;
    if (entity && !entity->IsEOF())
        roles = TextOf(entity, QStringLiteral("WriteAccess"));
    if (entity)
        entity->Close();
    if (!roles.isEmpty() && !(t.accessRights && t.accessRights->HasAccess(roles)))
        return false;
    try {
        return !Approved(t, logicalRecordSqlKey);
    } catch (const VbError&) {
        // A key that names no record of its table cannot be shown to be unapproved.
        return false;
    }
}

QString RefusalMessage(const Target& t)
{
    return QStringLiteral("Attempting to change data in ") + t.tableName +
           QStringLiteral(", but record is Approved and user is not a Certifier, or the user lacks write access.");
}

namespace {

// A row's key fields as stored, and the key they give once its ordinal is `ordinal`.
QString KeyWithOrdinal(const Target& t, const QString& condition, const QString& ordinalField, const Variant& ordinal)
{
    const sqlkeyfields::Fields fields = t.dd->SqlKeyFields(t.tableName);
    auto row = std::make_shared<db::Recordset>();
    row->Open(QStringLiteral("select * from ") + t.tableName + QStringLiteral(" where ") + condition, t.connection,
              db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    if (row->IsEOF())
        throw std::runtime_error("The row is no longer stored.");
    if (fields.isEmpty()) {
        row->Close();
        return QString();
    }
    QList<Variant> values;
    for (const auto& field : fields)
        values << (field.first.compare(ordinalField, Qt::CaseInsensitive) == 0 ? ordinal
                                                                                 : row->Fields(field.first).Value());
    row->Close();
    return clsDD_Dsp::SqlKeyFromValues(fields, values);
}

}  // namespace

bool ExchangeOrdinals(const Target& t, const QString& logicalRecordSqlKey, const QString& ordinalField,
                      const QString& rowKey, int ordinal, const QString& otherKey, int otherOrdinal,
                      QString& movedKey, QString& message)
{
    movedKey = rowKey;
    if (!KeysOfTables(t, logicalRecordSqlKey, {rowKey}, message))
        return false;
    // The other row may lie in another record (a grid of top rows): both records must be writable.
    QString otherRecord;
    try {
        t.dd->CheckedTableKey(t.tableName, otherKey, t.connection);
        otherRecord = LogicalRecordSqlKey(t, otherKey);
    } catch (const VbError& e) {
        message = db::ReasonOf(e);
        return false;
    }
    if (!MayWrite(t, logicalRecordSqlKey) || !MayWrite(t, otherRecord)) {
        message = RefusalMessage(t);
        return false;
    }
    if (!Begin(t, message))
        return false;
    try {
        // The ordinal column is checked as a one-part key would be: a plain column of the table.
        t.dd->CheckedTableKey(t.tableName, ordinalField + QStringLiteral(" = 0"), t.connection);
        const QString row = t.dd->CheckedTableKey(t.tableName, rowKey, t.connection);
        const QString other = t.dd->CheckedTableKey(t.tableName, otherKey, t.connection);
        const auto stored = [&](const QString& condition) {
            return modAdoUtilities::ScalarQuery(t.connection, QStringLiteral("select ") + ordinalField +
                                                                  QStringLiteral(" from ") + t.tableName +
                                                                  QStringLiteral(" where ") + condition);
        };
        bool mineRead = false, theirsRead = false;
        const qint64 mine = stored(row).toLongLong(&mineRead), theirs = stored(other).toLongLong(&theirsRead);
        qint64 rowTakes = ordinal, otherTakes = otherOrdinal;
        if (mineRead && theirsRead && mine != theirs) {
            rowTakes = theirs;
            otherTakes = mine;
        }
        // The first row waits on a value above every ordinal while the second takes its place.
        const Variant highest = modAdoUtilities::ScalarQuery(
            t.connection, QStringLiteral("select max(") + ordinalField + QStringLiteral(") from ") + t.tableName);
        bool highestRead = false;
        const qint64 free = std::max({highest.toLongLong(&highestRead), rowTakes, otherTakes}) + 1;
        const QString rowAfter = KeyWithOrdinal(t, row, ordinalField, Variant(int(rowTakes)));
        const QString otherAfter = KeyWithOrdinal(t, other, ordinalField, Variant(int(otherTakes)));
        // Where the ordinal is part of the key, the first row is found on its waiting value by it.
        const QString parked = KeyWithOrdinal(t, row, ordinalField, Variant(int(free)));
        const auto write = [&](const QString& condition, qint64 value) {
            t.connection->Execute(QStringLiteral("update ") + t.tableName + QStringLiteral(" set ") + ordinalField +
                                  QStringLiteral(" = ") + QString::number(value) + QStringLiteral(" where ") + condition);
        };
        write(row, free);
        write(other, otherTakes);
        write(parked.isEmpty() ? row : t.dd->CheckedTableKey(t.tableName, parked, t.connection), rowTakes);
        // Classes belong to the data database's rows; the dictionary's own tables have none.
        if (!rowAfter.isEmpty() && t.connection == t.dd->DataConnection()) {
            const bool top = t.baseTableName.compare(t.tableName, Qt::CaseInsensitive) == 0;
            t.dd->FollowKeyChanges(t.tableName,
                                   {{rowKey, rowAfter, top ? rowKey : QString(), top ? rowAfter : QString()},
                                    {otherKey, otherAfter, top ? otherKey : QString(), top ? otherAfter : QString()}},
                                   t.connection);
        }
        if (!rowAfter.isEmpty())
            movedKey = rowAfter;
        t.connection->CommitTrans();
    } catch (const std::exception& e) {
        t.connection->RollbackTrans();
        message = db::ReasonOf(e);
        return false;
    }
    return true;
}

QString LogicalRecordSqlKey(const Target& t, const QString& rowKey)
{
    if (t.baseTableName.isEmpty() || t.baseTableName.compare(t.tableName, Qt::CaseInsensitive) == 0)
        return rowKey;
    const QString key = t.dd->GetLogicalRecordSqlKeyByChildSqlKey(t.logicalRecordName, t.tableName, rowKey,
                                                                  t.connection);
    return key.isEmpty() ? rowKey : key;
}

namespace {
// The key of the logical record a row of another table names by its own fields, else "".
QString HeldLogicalRecordSqlKey(const Target& t, const RecordsetPtr& record)
{
    if (t.baseTableName.isEmpty() || t.baseTableName.compare(t.tableName, Qt::CaseInsensitive) == 0)
        return QString();
    const sqlkeyfields::Fields fields = t.dd->SqlKeyFields(t.baseTableName);
    bool holds = !fields.isEmpty() && record;
    for (const auto& field : fields)
        holds = holds && record->Fields().IndexOf(field.first) >= 0;
    return holds ? t.dd->MakeSqlKey(t.baseTableName, record) : QString();
}
}  // namespace

QString NewRowLogicalRecordSqlKey(const Target& t, const RecordsetPtr& record, const QString& rowKey)
{
    if (t.baseTableName.isEmpty() || t.baseTableName.compare(t.tableName, Qt::CaseInsensitive) == 0)
        return rowKey;
    const QString held = HeldLogicalRecordSqlKey(t, record);
    return !held.isEmpty() ? held : LogicalRecordSqlKey(t, rowKey);
}

RecordsetPtr NewRowSuppFieldData(const Target& t)
{
    RecordsetPtr supp = modAdoUtilities::NewRecordset();
    supp->Open(QStringLiteral("select * from Field_Supp where 1 = 0"), t.connection, db::adOpenKeyset,
               db::adLockBatchOptimistic, db::adCmdText);
    return supp;
}

bool StoreNewRow(const Target& t, const RecordsetPtr& record, const RecordsetPtr& supp, bool classificationChanged,
                 QString& rowKey, QString& message, RecordStoreServices* services, bool* recordGone)
{
    RecordStoreServices defaults;
    RecordStoreServices& s = services ? *services : defaults;
    if (!s.dd)
        s.dd = t.dd;
    if (recordGone)
        *recordGone = false;
    if (!Begin(t, message))
        return false;
    try {
        // The record the row belongs to may have been deleted by another program since it was
        // shown: the row would belong to nothing.
        const QString holder = HeldLogicalRecordSqlKey(t, record);
        if (!holder.isEmpty() && !t.dd->IsLogicalRecordStored(t.logicalRecordName, holder)) {
            t.connection->RollbackTrans();
            message = t.dd->DeletedElsewhereMessage(t.logicalRecordName);
            if (recordGone)
                *recordGone = true;
            return false;
        }
        // The row was given its key when it was added; another program may have stored a row
        // under that key since. Checked inside the write transaction, the key then holds.
        // (Generated keys are counted in the data database only.)
        if (t.connection == t.dd->DataConnection())
            t.dd->RenewUsedGeneratedKeys(t.tableName, record->Fields());
        rowKey = t.dd->MakeSqlKey(t.tableName, record);
        record->Update();
        // Only now does the row belong to a logical record that the check can read.
        const QString lrKey = LogicalRecordSqlKey(t, rowKey);
        if (!MayWrite(t, lrKey)) {
            t.connection->RollbackTrans();
            message = RefusalMessage(t);
            return false;
        }
        if (supp) {
            MoveSuppRows(supp, rowKey, lrKey);
            // No row had this key before: classes found under it belonged to none.
            t.dd->FollowKeyChanges(t.tableName, {{QString(), rowKey, QString(), QString()}}, t.connection);
            supp->UpdateBatch();
        }
        if (classificationChanged)
            s.RollUpClassification(t.logicalRecordName, lrKey);
        s.UpdateTimestamp(t.logicalRecordName, lrKey);
        t.connection->CommitTrans();
    } catch (const std::exception& e) {
        t.connection->RollbackTrans();
        message = db::ReasonOf(e);
        return false;
    }
    return true;
}

bool DeleteRow(const Target& t, const QString& logicalRecordSqlKey, const QString& rowKey, QString& message,
               RecordStoreServices* services, const ListedRows::Row* asListed, ListedRows::State* refused)
{
    if (!KeysOfTables(t, logicalRecordSqlKey, {rowKey}, message))
        return false;
    if (!MayWrite(t, logicalRecordSqlKey)) {
        message = RefusalMessage(t);
        return false;
    }
    RecordStoreServices defaults;
    RecordStoreServices& s = services ? *services : defaults;
    if (!s.dd)
        s.dd = t.dd;
    if (!Begin(t, message))
        return false;
    try {
        // Asked inside the transaction, so that no other store comes between it and the deletion.
        if (asListed) {
            const ListedRows::State state = ListedRows::StateOf(t.connection, *asListed);
            if (state != ListedRows::State::AsRead) {
                t.connection->RollbackTrans();
                if (refused)
                    *refused = state;
                message = ListedRows::Refusal(state, ListedRows::Use::Delete, QString(), true, false);
                return false;
            }
        }
        // The dictionary deletes the row and, by its relations, the dependants with their class rows.
        const QString key = t.dd->CheckedTableKey(t.tableName, rowKey, t.connection);
        auto row = std::make_shared<db::Recordset>();
        row->Open(QStringLiteral("select * from ") + t.tableName + QStringLiteral(" where ") + key, t.connection,
                  db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        if (row->IsEOF())
            throw std::runtime_error("The row is no longer stored.");
        // Relations and field classes belong to the data database; a row of the dictionary's own
        // tables has neither and goes alone.
        bool deleted = true;
        if (t.connection == t.dd->DataConnection()) {
            t.connection->Execute(QStringLiteral("delete from Field_Supp where TableName = ") +
                                  modAdoUtilities::SqlLiteral(Variant(t.tableName)) + QStringLiteral(" and SqlKey = ") +
                                  modAdoUtilities::SqlLiteral(Variant(rowKey)));
            deleted = t.dd->CascadeDeleteRecord(t.tableName, row, false);
        } else {
            row->Delete();
        }
        row->Close();
        if (!deleted) {
            t.connection->RollbackTrans();
            message = QStringLiteral("The row and its dependants could not be deleted.");
            return false;
        }
        if (logicalRecordSqlKey != rowKey) {
            s.RollUpClassification(t.logicalRecordName, logicalRecordSqlKey);
            s.UpdateTimestamp(t.logicalRecordName, logicalRecordSqlKey);
        }
        t.connection->CommitTrans();
    } catch (const std::exception& e) {
        t.connection->RollbackTrans();
        message = db::ReasonOf(e);
        return false;
    }
    return true;
}

}  // namespace GridEditorStore
