#pragma once
// Field values as the pages print them, and the rows they are read from.
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace reportvalue {

// The value's text; Null and Empty give an empty text.
inline QString Text(const Variant& v) { return NzStr(v); }

// Null, Empty or only blanks.
inline bool Blank(const Variant& v) { return Text(v).trimmed().isEmpty(); }

// The rows of a statement, open for reading and writing.
inline RecordsetPtr OpenRows(const QString& sql, const ConnectionPtr& connection,
                             db::LockTypeEnum lock = db::adLockOptimistic)
{
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(sql, connection, db::adOpenKeyset, lock, db::adCmdText);
    return rs;
}

} // namespace reportvalue
