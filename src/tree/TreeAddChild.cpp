/*
 * Turns a request into written rows: a child record that is appended or reopened, and a join row
 * when the entity has a join table. The guard and the entity lookup run first, outside the
 * transaction. Inside it the parent row is read, the child's fields and foreign keys are set, the
 * join row is filled from both, and the two rows are saved, child first. The result collects keys
 * and flags along the way, and later steps read them to choose which logical record is stamped. A
 * failed step throws, and the handlers at the end roll back, show the reason and return an empty
 * result.
 */
#include "tree/TreeAddChild.h"

#include <stdexcept>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "tree/TreeDelete.h"
#include "platform/db/DbError.h"

namespace TreeAddChild {

namespace {

// Gives "" for no recordset, no current row or a field the recordset lacks, so optional dictionary
// columns can be read without a test at each call.
QString TextOf(const RecordsetPtr& rs, const QString& field)
{
    return rs && !ddrs::AtEnd(rs) && ddrs::HasField(rs, field) ? ddrs::Text(rs, field) : QString();
}

// A field's value as the add compares it: Null read as "", False or 0 by the field's type.
QString CurrentText(const RecordsetPtr& rs, const QString& field)
{
    return CStr(modAdoUtilities::FieldValueNullToDefault(ddrs::FieldOf(rs, field), false));
}

// The field pairs (Field1 in `from`, Field2 in `to`) of every relation from one table to another.
QList<QPair<QString, QString>> RelationPairs(clsDD_Dsp& dd, const QString& from, const QString& to, bool firstOnly)
{
    // Both loops only collect names. Field1 belongs to the table named first in the call and
    // Field2 to the second, so callers must pass the tables in the relation's direction.
    QList<QPair<QString, QString>> pairs;
    RecordsetPtr relations = dd.GetRelation(from, to);
    for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations)) {
        RecordsetPtr fields = dd.GetRelationFields(ddrs::Text(relations, QStringLiteral("JoinName")));
        for (; fields && !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
            pairs.append({ddrs::Text(fields, QStringLiteral("Field1")), ddrs::Text(fields, QStringLiteral("Field2"))});
        ddrs::Close(fields);
        // Without firstOnly, two relations between the same tables contribute all their fields,
        // which suits filling in a row. A search condition takes one relation alone, since the
        // fields of a second would add terms that the row must also meet.
        if (firstOnly)
            break;
    }
    ddrs::Close(relations);
    return pairs;
}

// A row appended to the table with its generated keys.
RecordsetPtr AppendRow(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& table)
{
    // The condition is true for no row, so this opens an empty recordset that still has the
    // table's columns and can take a new row.
    RecordsetPtr rs = ddrs::Open(connection, QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"),
                                 db::adOpenKeyset, db::adLockOptimistic);
    rs->AddNew();
    RecordsetPtr keys = dd.TableNameToKeyFields(table);
    // Only key fields flagged Generated get a number. Other key fields, such as foreign keys that
    // are part of the key, are left for the caller to fill. The row is still pending on return and
    // is written by the caller's Update.
    for (; keys && !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        if (ddrs::Flag(keys, QStringLiteral("Generated")))
            rs->Fields(ddrs::Text(keys, QStringLiteral("FieldName"))).SetValue(Variant(dd.GetNextKey(table)));
    ddrs::Close(keys);
    return rs;
}

// An assignment that may fail without harm: a missing field or a value that does not convert
// is skipped.
template <class F>
void Quietly(F&& f)
{
    // The first throw leaves the whole callable, so statements after it in the same lambda are
    // skipped too. Assignments that must succeed are made outside this helper.
    try {
        f();
    } catch (...) {
    }
}

// Any field of the row that differs from the value the row was read with.
bool AnyFieldChanged(const RecordsetPtr& rs)
{
    for (int i = 0; i < ddrs::FieldCount(rs); ++i)
        if (modAdoUtilities::FieldChanged(ddrs::FieldAt(rs, i)))
            return true;
    return false;
}

}  // namespace

// Splitting an empty text would give one empty entry, which would count as a field without a name.
// Empty entries between bars are kept, so "a||c" gives three entries and the names and values stay
// aligned.
QStringList SplitList(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

QString NotAddedMessage()
{
    return QStringLiteral("The record was not added; nothing was changed.");
}

// The order of the steps matters: the parent is read before the foreign keys are copied from it,
// the child's fields are set before the join row copies from them, and the timestamp comes after
// both rows are saved.
Result AddChildRecord(const Request& r)
{
    Result out;
    // Without a dictionary or a connection the call ends with ok False and no message box.
    if (!r.dd || !r.connection)
        return out;
    clsDD_Dsp& dd = *r.dd;
    QString refusal;
    // The parent's logical record receives the record: its approval, the certifier role and the
    // entity's write access are checked before anything is written.
    if (!TreeDelete::MayChange(dd, r.connection, r.accessRights, r.entity, r.parentLogicalRecordName,
                               r.parentLogicalRecordSqlKey, refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return out;
    }
    RecordsetPtr entityRow = dd.GetEntityInfo(r.entity, true);
    if (ddrs::NoRows(entityRow)) {
        Dialogs().MsgBox(NotAddedMessage() + QStringLiteral("\r\n\r\nThe kind of record \"") + r.entity +
                             QStringLiteral("\" is not known."),
                         vbExclamation);
        return out;
    }
    // The texts are copied out before the entity row is closed. An empty JoinTable means the child
    // hangs directly on the parent through its own foreign key.
    const QString table = TextOf(entityRow, QStringLiteral("TableName"));
    const QString joinTable = TextOf(entityRow, QStringLiteral("JoinTable"));
    const QString joinFilter = TextOf(entityRow, QStringLiteral("JoinTableFilter"));
    const QString filterField = TextOf(entityRow, QStringLiteral("TableFilterField"));
    const QString filterValue = TextOf(entityRow, QStringLiteral("TableFilterValue"));
    ddrs::Close(entityRow);
    const QStringList names = SplitList(r.fieldNames);
    const QStringList values = SplitList(r.fieldValues);

    // From here to CommitTrans a failure has to leave by an exception, because a plain return
    // would leave the transaction open.
    r.connection->BeginTrans();
    try {
        // The given parent key passes through CheckedTableKey before it becomes part of the
        // statement, as the child's key does below. A key it throws on ends in the handlers like
        // any other failure.
        const QString parentKey = dd.CheckedTableKey(r.parentTable, r.parentSqlKey, r.connection);
        RecordsetPtr parent = ddrs::OpenReadOnly(r.connection, QStringLiteral("select * from ") + r.parentTable +
                                                                   QStringLiteral(" where ") + parentKey);
        if (ddrs::AtEnd(parent))
            throw std::runtime_error("The record to add to no longer exists.");
        RecordsetPtr record;
        // An empty key asks for a new record. Otherwise the existing row is opened for update, and
        // linking it may change some of its fields.
        if (r.sqlKey.isEmpty()) {
            record = AppendRow(dd, r.connection, table);
            out.newRecord = true;
        } else {
            const QString key = dd.CheckedTableKey(table, r.sqlKey, r.connection);
            record = ddrs::Open(r.connection, QStringLiteral("select * from ") + table + QStringLiteral(" where ") + key,
                                db::adOpenKeyset, db::adLockOptimistic);
            if (ddrs::AtEnd(record))
                throw std::runtime_error("The record to add no longer exists.");
        }
        out.tableName = table;
        out.sqlKey = dd.MakeSqlKey(table, record);

        // Written only when it differs, so that an existing record that already has the filter
        // value does not count as changed.
        if (!filterField.isEmpty() && CurrentText(record, filterField) != filterValue)
            dd.SetFieldValue(ddrs::FieldOf(record, filterField), Variant(filterValue), true);
        // Names and values are paired by position, and a surplus on either side is ignored.
        for (int i = 0; i < names.size() && i < values.size(); ++i) {
            Quietly([&] {
                db::Field& f = ddrs::FieldOf(record, names[i]);
                if (CStr(modAdoUtilities::FieldValueNullToDefault(f, false)) != values[i])
                    f.SetValue(Variant(values[i]));
                // A Null flag reads as "False" in the comparison above, so a given "False" looks
                // equal and is not written there. This second test stores a real False in place of
                // the Null.
                if (IsNull(f.Value()) && values[i] == QLatin1String("False"))
                    f.SetValue(Variant(values[i]));
            });
        }
        // These assignments are not made quietly: a foreign key that cannot be set must fail the
        // add, or the record would be left without its parent. When the tables have no direct
        // relation the list is empty and the join row makes the link.
        for (const auto& [field1, field2] : RelationPairs(dd, r.parentTable, table, false))
            dd.SetFieldValue(ddrs::FieldOf(record, field2),
                             modAdoUtilities::FieldValueNullToDefault(ddrs::FieldOf(parent, field1), false), true);

        out.logicalRecordName = dd.TablenameToLogicalRecordName(table);
        // Reached through a join table from another logical record, the record is one of its own.
        const bool ownLogicalRecord = !joinTable.isEmpty() && out.logicalRecordName != r.parentLogicalRecordName;
        QString approval;
        // Read after the given values are assigned, so an Approved value passed in the request
        // already counts here.
        Quietly([&] { approval = TextOf(record, QStringLiteral("Approved")); });

        RecordsetPtr joinRow;
        if (!joinTable.isEmpty() && r.createJoinRow) {
            joinRow = AppendRow(dd, r.connection, joinTable);
            // The join filter has the form of a key condition. The field and value at position 1
            // are taken from it, so that the new row meets the filter by which it is later found.
            if (!joinFilter.isEmpty())
                Quietly([&] {
                    ddrs::FieldOf(joinRow, clsDD_Dsp::ExtractFieldNameFromSqlKey(joinFilter, 1))
                        .SetValue(clsDD_Dsp::ExtractValueFromSqlKey(joinFilter, 1));
                });
            if (!filterField.isEmpty())
                Quietly([&] { ddrs::FieldOf(joinRow, filterField).SetValue(Variant(filterValue)); });
            // The given fields are offered to the join row as well as to the record. Those it does
            // not have are skipped.
            for (int i = 0; i < names.size() && i < values.size(); ++i)
                Quietly([&] { ddrs::FieldOf(joinRow, names[i]).SetValue(Variant(values[i])); });
            // The links are set after the given values, so a key from the parent or the record
            // replaces a given value for the same field.
            for (const auto& [field1, field2] : RelationPairs(dd, r.parentTable, joinTable, false))
                Quietly([&] { ddrs::FieldOf(joinRow, field2).SetValue(ddrs::Value(parent, field1)); });
            // Here the join table is the first side of the relation, so Field1 is in the join row
            // and Field2 in the record. A generated key can be read before the record is saved
            // because AppendRow has already set it.
            for (const auto& [field1, field2] : RelationPairs(dd, joinTable, table, false))
                Quietly([&] { ddrs::FieldOf(joinRow, field1).SetValue(ddrs::Value(record, field2)); });
            // An approved receiving record approves what is linked to it (only a certifier gets
            // here: the guard refused everyone else).
            if (approval != QLatin1String("Approved") && ddrs::HasField(record, QStringLiteral("Approved"))) {
                RecordsetPtr owner = dd.GetLogicalRecordBySqlKey(r.parentLogicalRecordSqlKey,
                                                                 r.parentLogicalRecordName, r.connection, false);
                if (owner && !ddrs::AtEnd(owner) && TextOf(owner, QStringLiteral("Approved")) == QLatin1String("Approved")) {
                    ddrs::FieldOf(record, QStringLiteral("Approved")).SetValue(Variant(QStringLiteral("Approved")));
                    out.approvalPropagated = true;
                }
                ddrs::Close(owner);
            }
        }
        // A new record of its own whose stamp waits (it tells the records that use it) is made
        // with its own time all the same: a version always has one.
        if (r.stampWhenKept && out.newRecord && ownLogicalRecord && ddrs::HasField(record, QStringLiteral("Timestamp")) &&
            IsNull(ddrs::Value(record, QStringLiteral("Timestamp")))) {
            const QDateTime now = Utilities::GmtNow();
            // The time is cut to whole seconds: 10:15:30.750 is stored as 10:15:30.
            ddrs::Assign(ddrs::FieldOf(record, QStringLiteral("Timestamp")),
                         Variant(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()))));
        }
        // Decided before Update, while the row's pending values can be compared with those it was
        // read with.
        out.changed = out.newRecord || AnyFieldChanged(record);
        // The record is saved before the join row, so that the row the join row points to exists
        // when the link is written.
        record->Update();
        // The key is taken again because the foreign keys and values written above may be part of
        // it.
        out.sqlKey = dd.MakeSqlKey(table, record);
        out.logicalRecordSqlKey = ownLogicalRecord ? out.sqlKey : r.parentLogicalRecordSqlKey;
        ddrs::Close(record);

        if (joinRow) {
            joinRow->Update();
            out.joinSqlKey = dd.MakeSqlKey(joinTable, joinRow);
            ddrs::Close(joinRow);
        } else if (!joinTable.isEmpty()) {
            QStringList parts;
            // No join row was made, so the existing one is looked up by the parent's side, the
            // record's side and the join filter together.
            const QList<QPair<QString, QString>> up = RelationPairs(dd, r.parentTable, joinTable, true);
            for (const auto& [field1, field2] : up)
                parts << field2 + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(ddrs::Value(parent, field1));
            // The record was closed after its update, so it is read once more for the values the
            // join row refers to.
            RecordsetPtr again = ddrs::OpenReadOnly(r.connection, QStringLiteral("select * from ") + table +
                                                                      QStringLiteral(" where ") + out.sqlKey);
            for (const auto& [field1, field2] : RelationPairs(dd, joinTable, table, true))
                parts << field1 + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(ddrs::Value(again, field2));
            ddrs::Close(again);
            if (!joinFilter.isEmpty())
                parts << joinFilter;
            RecordsetPtr existing = ddrs::OpenReadOnly(r.connection, QStringLiteral("select * from ") + joinTable +
                                                                         QStringLiteral(" where ") +
                                                                         parts.join(QStringLiteral(" and ")));
            if (parts.isEmpty() || ddrs::AtEnd(existing))
                throw std::runtime_error("The record is not linked to the record it is added to.");
            out.joinSqlKey = dd.MakeSqlKey(joinTable, existing);
            ddrs::Close(existing);
        }
        ddrs::Close(parent);
        out.joinTable = joinTable;

        // Linking an existing record without changing it alters only what the parent contains, so
        // the parent's logical record is stamped. If a field changed, the record's own logical
        // record is stamped instead.
        out.stampedName = out.changed ? out.logicalRecordName : r.parentLogicalRecordName;
        out.stampedSqlKey = out.changed ? out.logicalRecordSqlKey : r.parentLogicalRecordSqlKey;
        // Approved with its approved receiver or not, a record given up at once leaves no stamp.
        out.stampPending = r.stampWhenKept;
        // A False from UpdateTimestamp is turned into an exception, so that the rows are not kept
        // without their stamp.
        if (!out.stampPending && !dd.UpdateTimestamp(out.stampedName, out.stampedSqlKey, Variant(), true))
            throw std::runtime_error("The timestamp was not updated.");
        if (out.approvalPropagated && dd.StatusLogger())
            dd.StatusLogger()->AddStatus(out.logicalRecordName, out.logicalRecordSqlKey, 6, QString(), Variant());
        // An exception thrown by the caller's extra writes takes the same handlers and undoes the
        // child and the join row too.
        if (r.inTransaction)
            r.inTransaction();
        r.connection->CommitTrans();
    } catch (const VbError& e) {
        // The rollback comes before the message box, so this add's transaction does not stay open
        // while the user reads.
        r.connection->RollbackTrans();
        Dialogs().MsgBox(NotAddedMessage() + QStringLiteral("\r\n\r\n") + db::ReasonOf(e), vbExclamation);
        // A fresh result is returned instead of the one being filled, whose keys may name rows
        // that were just rolled back.
        return Result{};
    } catch (const std::exception& e) {
        r.connection->RollbackTrans();
        Dialogs().MsgBox(NotAddedMessage() + QStringLiteral("\r\n\r\n") + db::ReasonOf(e), vbExclamation);
        return Result{};
    }
    // Set only after the commit, so ok True means the rows were written.
    out.ok = true;
    return out;
}

}  // namespace TreeAddChild
