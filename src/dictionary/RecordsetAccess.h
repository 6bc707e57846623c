#pragma once
// Small helpers over the database layer that the dictionary's files share: reading values by
// field name, opening, cloning and filtering recordsets, closing them the way the dictionary
// closes its caches.
#include <QString>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

namespace db {
class Field;
}

namespace ddrs {

bool IsOpen(const RecordsetPtr& rs);
bool AtEnd(const RecordsetPtr& rs);          // EOF (or no recordset)
bool AtStart(const RecordsetPtr& rs);        // BOF
bool NoRows(const RecordsetPtr& rs);         // BOF and EOF: nothing to show
bool HasField(const RecordsetPtr& rs, const QString& name);
db::Field& FieldOf(const RecordsetPtr& rs, const QString& name);   // throws when missing
// The current row's value (Null stays Null; throws when the field is missing).
Variant Value(const RecordsetPtr& rs, const QString& name);
// The value as text: Null and Empty give "".
QString Text(const RecordsetPtr& rs, const QString& name);
// The text when there is a current row with that field; "" otherwise.
inline QString TextIfAny(const RecordsetPtr& rs, const QString& name)
{
    return rs && !AtEnd(rs) && HasField(rs, name) ? Text(rs, name) : QString();
}
// The value as a Boolean: Null gives False; "True"/"False" texts read by their meaning.
bool Flag(const RecordsetPtr& rs, const QString& name);
int FieldCount(const RecordsetPtr& rs);
db::Field& FieldAt(const RecordsetPtr& rs, int index);
QString NameOf(const db::Field& field);
int TypeOf(const db::Field& field);              // ADO type number
long AttributesOf(const db::Field& field);
QString BaseTableOf(const db::Field& field);     // "" when unknown
Variant ValueOf(const db::Field& field);
void Assign(db::Field& field, const Variant& value);
void MoveFirst(const RecordsetPtr& rs);
void MoveNext(const RecordsetPtr& rs);
void SetFilter(const RecordsetPtr& rs, const QString& filter);   // "" clears it

// A recordset opened on `source` (SQL text or, with table = true, a table name).
RecordsetPtr Open(const ConnectionPtr& connection, const QString& source, int cursorType, int lockType,
                  bool table = false);
inline RecordsetPtr OpenReadOnly(const ConnectionPtr& connection, const QString& sql)
{
    return Open(connection, sql, /*adOpenForwardOnly*/ 0, /*adLockReadOnly*/ 1);
}
// An independent copy with its own position and filter.
RecordsetPtr CloneOf(const RecordsetPtr& rs);
// Cancels a pending edit or added row, closes, and empties the reference.
void Close(RecordsetPtr& rs);
// Executes a statement; throws on failure.
void Execute(const ConnectionPtr& connection, const QString& sql);
// The first column of the first row, Null when there is no row.
Variant Scalar(const ConnectionPtr& connection, const QString& sql);
// Whether the query gives any row; its rows are not read.
bool Exists(const ConnectionPtr& connection, const QString& sql);
// The connection the recordset was opened on (nullptr for a fabricated one).
ConnectionPtr ActiveConnection(const RecordsetPtr& rs);
QString ConnectionString(const ConnectionPtr& connection);
ConnectionPtr OpenConnection(const QString& connectionString);

}  // namespace ddrs
