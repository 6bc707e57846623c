#include "dictionary/RecordsetAccess.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"

namespace ddrs {

bool IsOpen(const RecordsetPtr& rs)
{
    return rs && rs->State() == db::adStateOpen;
}

bool AtEnd(const RecordsetPtr& rs)
{
    return !IsOpen(rs) || rs->IsEOF();
}

bool AtStart(const RecordsetPtr& rs)
{
    return !IsOpen(rs) || rs->IsBOF();
}

bool NoRows(const RecordsetPtr& rs)
{
    return !IsOpen(rs) || (rs->IsBOF() && rs->IsEOF());
}

bool HasField(const RecordsetPtr& rs, const QString& name)
{
    return rs && rs->Fields().IndexOf(name) >= 0;
}

db::Field& FieldOf(const RecordsetPtr& rs, const QString& name)
{
    if (!rs)
        throw VbError(91, QStringLiteral("Object variable not set"));
    return rs->Fields(name);
}

Variant Value(const RecordsetPtr& rs, const QString& name)
{
    return FieldOf(rs, name).Value();
}

QString Text(const RecordsetPtr& rs, const QString& name)
{
    const Variant v = Value(rs, name);
    if (IsNull(v) || IsEmpty(v))
        return QString();
    return CStr(v);
}

bool Flag(const RecordsetPtr& rs, const QString& name)
{
    const Variant v = Value(rs, name);
    if (IsNull(v) || IsEmpty(v))
        return false;
    return CBool(v);
}

int FieldCount(const RecordsetPtr& rs)
{
    return rs ? rs->Fields().Count() : 0;
}

db::Field& FieldAt(const RecordsetPtr& rs, int index)
{
    return rs->Fields(index);
}

QString NameOf(const db::Field& field)
{
    return field.Name();
}

int TypeOf(const db::Field& field)
{
    return field.Type();
}

long AttributesOf(const db::Field& field)
{
    return field.Attributes();
}

QString BaseTableOf(const db::Field& field)
{
    return field.BaseTableName();
}

Variant ValueOf(const db::Field& field)
{
    return field.Value();
}

void Assign(db::Field& field, const Variant& value)
{
    field.SetValue(value);
}

void MoveFirst(const RecordsetPtr& rs)
{
    if (!NoRows(rs))
        rs->MoveFirst();
}

void MoveNext(const RecordsetPtr& rs)
{
    rs->MoveNext();
}

void SetFilter(const RecordsetPtr& rs, const QString& filter)
{
    rs->SetFilter(filter);
}

RecordsetPtr Open(const ConnectionPtr& connection, const QString& source, int cursorType, int lockType, bool table)
{
    if (!connection)
        throw VbError(91, QStringLiteral("No connection."));
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(source, connection, static_cast<db::CursorTypeEnum>(cursorType), static_cast<db::LockTypeEnum>(lockType),
             table ? db::adCmdTable : db::adCmdText);
    return rs;
}

RecordsetPtr CloneOf(const RecordsetPtr& rs)
{
    if (!rs)
        throw VbError(91, QStringLiteral("Object variable not set"));
    RecordsetPtr copy = rs->Clone();
    const Variant filter = rs->Filter();
    if (!IsEmpty(filter) && !IsNull(filter) && !(filter.metaType().id() == QMetaType::QString && filter.toString().isEmpty()) &&
        !(filter.metaType().id() != QMetaType::QString && filter.toInt() == 0))
        copy->SetFilter(filter);
    return copy;
}

void Close(RecordsetPtr& rs)
{
    if (!rs)
        return;
    try {
        if (rs->State() == db::adStateOpen) {
            if (!rs->IsEOF() && !rs->IsBOF() &&
                (rs->EditMode() == db::adEditInProgress || rs->EditMode() == db::adEditAdd))
                rs->CancelUpdate();
            rs->Close();
        }
    } catch (const VbError&) {
    }
    rs.reset();
}

void Execute(const ConnectionPtr& connection, const QString& sql)
{
    if (!connection)
        throw VbError(91, QStringLiteral("No connection."));
    connection->Execute(sql);
}

Variant Scalar(const ConnectionPtr& connection, const QString& sql)
{
    RecordsetPtr rs = OpenReadOnly(connection, sql);
    Variant v = Null();
    if (!NoRows(rs) && rs->Fields().Count() > 0)
        v = rs->Fields(0).Value();
    Close(rs);
    return v;
}

bool Exists(const ConnectionPtr& connection, const QString& sql)
{
    if (!connection)
        throw VbError(91, QStringLiteral("No connection."));
    db::RowReader rows(connection, sql);
    return rows.Next();
}

ConnectionPtr ActiveConnection(const RecordsetPtr& rs)
{
    return rs ? rs->ActiveConnection() : nullptr;
}

QString ConnectionString(const ConnectionPtr& connection)
{
    return connection ? connection->ConnectionString() : QString();
}

ConnectionPtr OpenConnection(const QString& connectionString)
{
    auto connection = std::make_shared<db::Connection>();
    connection->Open(connectionString);
    return connection;
}

}  // namespace ddrs
