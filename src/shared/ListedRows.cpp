/*
 * Keeps a database row as a list read it and later finds out whether the database still holds it
 * so. RowAsRead splits the current row into its key and its other columns. StateOf builds a select
 * from that Row, lets the database narrow the candidates and compares their values in memory.
 * Refusal turns the resulting State into the message for the user and touches no database.
 */
#include "shared/ListedRows.h"

#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <QStringList>

namespace ListedRows {

namespace {

QString Column(const QString& name) { return QLatin1Char('[') + name + QLatin1Char(']'); }

// In SQL a comparison with Null is never true, so a null or empty value needs "is Null" to find
// its row.
QString Condition(const QString& column, const Variant& value)
{
    return IsNull(value) || IsEmpty(value) ? Column(column) + QStringLiteral(" is Null")
                                           : Column(column) + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(value);
}

bool IsText(const Variant& v) { return v.metaType().id() == QMetaType::QString; }

// Leaves *stamp as it was when no column is the Timestamp.
bool HoldsTimestamp(const Values& values, Variant* stamp)
{
    for (const auto& [column, value] : values)
        if (column.compare(QLatin1String("Timestamp"), Qt::CaseInsensitive) == 0) {
            *stamp = value;
            return true;
        }
    return false;
}

// The stored row equals the values read: its Timestamp where the list read one, else each value.
bool SameAsRead(const RecordsetPtr& rs, const Values& values)
{
    Variant stamp;
    if (HoldsTimestamp(values, &stamp))
        return modAdoUtilities::ValuesEqual(rs->Fields(QStringLiteral("Timestamp")).Value(), stamp);
    // With no values at all the loop finds no difference, so a row that consists only of its key
    // counts as read once it is found.
    for (const auto& [column, value] : values)
        if (!modAdoUtilities::ValuesEqual(rs->Fields(column).Value(), value))
            return false;
    return true;
}

}  // namespace

Row RowAsRead(const QString& table, const RecordsetPtr& rs, const QStringList& keyFields)
{
    Row row{table, {}, {}};
    db::FieldList& fields = rs->Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const db::Field& f = fields.Item(i);
        // Key names the recordset does not hold are passed over; when it holds none of them, the
        // key stays empty and the row is treated as one without a key.
        if (keyFields.contains(f.Name(), Qt::CaseInsensitive))
            row.key.push_back({f.Name(), f.OriginalValue()});
        else
            row.values.push_back({f.Name(), f.OriginalValue()});
    }
    // A keyed row that keeps a stamp is judged by it alone: nothing else need be read again.
    // Without a key every value is kept, since the row is found by them.
    if (!row.key.isEmpty()) {
        Variant stamp;
        // A row read as ID, Name and Timestamp with the key field ID ends up with ID as its key
        // and Timestamp as its only value.
        if (HoldsTimestamp(row.values, &stamp))
            row.values = {{QStringLiteral("Timestamp"), stamp}};
    }
    return row;
}

State StateOf(const ConnectionPtr& connection, const Row& row)
{
    // Without key and values the select would have no columns, so such a row is taken as
    // unchanged.
    const Values& compared = row.key.isEmpty() ? row.values : row.key;
    if (compared.isEmpty())
        return State::AsRead;
    QStringList columns, where;
    // The key columns are selected too, so the column list is not empty for a keyed row without
    // other values.
    for (const auto& [column, value] : row.key + row.values)
        columns << Column(column);
    if (!row.key.isEmpty()) {
        for (const auto& [column, value] : row.key)
            where << Condition(column, value);
    } else {
        // Texts narrow the search (they compare without letter case there); every value is then
        // compared exactly, numbers by value, so a number's literal never decides.
        for (const auto& [column, value] : row.values)
            if (IsText(value) || IsNull(value) || IsEmpty(value))
                where << Condition(column, value);
    }
    QString sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                  Column(row.table);
    // A row without a key that holds only numbers, for example, adds no condition: the whole table
    // is then read and compared row by row.
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    RecordsetPtr rs = connection->Execute(sql);
    State state = State::Gone;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // With a key, the first row found decides, and only here can the answer be Changed.
        // Without one, the search goes on until some row equals every value read; if none does,
        // the answer stays Gone, which then also covers a changed row. Of several identical rows
        // one is enough.
        if (!row.key.isEmpty()) {
            state = SameAsRead(rs, row.values) ? State::AsRead : State::Changed;
            break;
        }
        if (SameAsRead(rs, row.values)) {
            state = State::AsRead;
            break;
        }
    }
    modAdoUtilities::ReleaseRecordset(rs);
    return state;
}

QString Refusal(State state, Use use, const QString& what, bool keyed, bool listShown)
{
    if (state == State::AsRead)
        return QString();
    const QString subject = QStringLiteral("This ") + (what.isEmpty() ? QStringLiteral("row") : what);
    const QString how = state == State::Changed ? QStringLiteral(" was changed")
                        : keyed                 ? QStringLiteral(" was deleted")
                                                : QStringLiteral(" was changed or deleted");
    const QString since = QStringLiteral(" by another user or program since this list was read");
    const QString shown = QStringLiteral("\r\n\r\nThe list now shows what is stored");
    // The row the user wanted deleted is gone already, so this message leaves out "so it was not
    // deleted" and the advice to delete again.
    if (use == Use::Delete && state == State::Gone && keyed)
        return subject + QStringLiteral(" was already deleted") + since + QLatin1Char('.') +
               (listShown ? shown + QLatin1Char('.') : QString());
    QString result;
    QString next;
    switch (use) {
    case Use::Store:
        result = QStringLiteral(", so your changes were not stored.");
        // A row known by its key to be deleted can no longer be edited, so the advice to repeat
        // the changes is left out. A changed "Policy" gives "This Policy was changed by another
        // user or program since this list was read, so your changes were not stored.", then the
        // sentence about the list with that advice.
        next = state == State::Gone && keyed ? QString()
                                             : QStringLiteral(": make your changes again if you still need them");
        break;
    case Use::Delete:
        result = QStringLiteral(", so it was not deleted.");
        next = QStringLiteral(": delete it again if you still mean to");
        break;
    case Use::Pick:
        result = QStringLiteral(", so it was not taken.");
        next = QStringLiteral(": choose again");
        break;
    case Use::Open:
        result = QStringLiteral(", so it was not opened.");
        break;
    }
    return subject + how + since + result + (listShown ? shown + next + QLatin1Char('.') : QString());
}

}  // namespace ListedRows
