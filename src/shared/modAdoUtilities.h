#pragma once
// Helpers through which every subsystem opens, queries, compares and releases recordsets and
// writes values into SQL text. They keep no state and never open or close a connection.
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

namespace modAdoUtilities {

// The name of a type number ("adDate"), or "Unknown".
QString AdoTypeName(qint32 type);
// The field's value; Null (or no value) replaced by "", False or 0 by its type unless keepNull.
Variant FieldValueNullToDefault(const db::Field& field, bool keepNull);
bool FieldValuesEqual(const db::Field& field1, const db::Field& field2);
// Two values as FieldValuesEqual compares them: Null and no value alike, numbers by value.
bool ValuesEqual(const Variant& a, const Variant& b);
// The current value differs from the value read from the database; False on any error.
bool FieldChanged(const db::Field& field);
// Cancels a pending change and closes an open recordset; nothing for any other.
void CloseRecordset(const RecordsetPtr& recordset);
// Closes the recordset and empties the reference.
void ReleaseRecordset(RecordsetPtr& recordset);

// The value as an SQL literal: NULL, #date#, 'text' with quotes doubled, or the plain text form
// (numbers with "." as decimal point, True/False).
// Every literal helper throws VbError rather than write a literal that would not stand for its
// value alone: a text holding a NUL character, a number that is not finite.
QString SqlLiteral(const Variant& value);
QString SqlLiteral(const db::Field& field);
// The literal by the column's type name ("adVarWChar", "adDate", ...; compared exactly). Under a
// numeric or Boolean type name the value must be a number, True or False (a text holding one is
// written as that number), or empty; a text that is none of these throws VbError 13.
QString SqlLiteralByAdoType(const Variant& value, const QString& adoTypeName);

// A new, closed recordset with a client-side cursor.
RecordsetPtr NewRecordset();
// Number of rows the query returns.
qint32 QueryRecordCount(const ConnectionPtr& connection, const QString& sql);
// A new, closed recordset with the same field definitions and no rows.
RecordsetPtr CloneRecordsetStructure(const RecordsetPtr& recordset);
// "SELECT * FROM table WHERE condition" returns a row.
bool RecordExists(const ConnectionPtr& connection, const QString& tableName, const QString& condition);
// The table opened with those cursor and lock types, or nullptr (no message).
RecordsetPtr TryOpenRecordset(const ConnectionPtr& connection, const QString& tableName,
                              db::CursorTypeEnum cursorType, db::LockTypeEnum lockType);
// The folder of "Data Source=" with its trailing separator, or "".
QString DatabaseFolder(const QString& connectString);
// The first column of the first row; a query without rows raises the missing-row error.
Variant ScalarQuery(const ConnectionPtr& connection, const QString& sql);
// A table of that name can be opened.
bool QueryIsValid(const QString& tableName, const ConnectionPtr& connection);
// Drops the table; every error is ignored.
void DropTable(const QString& tableName, const ConnectionPtr& connection);

// Compacts the database file in place (".mdb" may be left off). Failures are shown to the user;
// the result tells the caller whether the compaction succeeded. The file is never left under
// another name. inUse is set when it failed only because another program holds the file (the
// file is then untouched, and nothing was shown).
bool CompactDatabase(const QString& path, bool* inUse = nullptr);
// Puts right what an interrupted compaction of the database left (the original set aside comes
// back; leftovers go only while the database stands under its name); the database's path.
QString RecoverInterruptedCompaction(const QString& path);

}  // namespace modAdoUtilities
