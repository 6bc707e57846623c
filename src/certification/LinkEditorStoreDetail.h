/*
 * Turns values into SQL literals and reads fields of a recordset's current row as plain types. The
 * readers fold null and empty into a default, so the row loops need no null checks of their own,
 * and they leave the row position alone.
 */
#pragma once
// Small helpers shared by the link editor store's files.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace LinkEditor::detail {

inline QString Literal(const Variant& v) { return modAdoUtilities::SqlLiteral(v); }
inline QString Id(qint64 n) { return Literal(Variant(n)); }
inline QString Num(double d) { return Literal(Variant(d)); }
inline Variant Value(const RecordsetPtr& rs, const QString& field) { return rs->Fields(field).Value(); }
inline QString Text(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = Value(rs, field);
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}
// A null key reads as 0, which is why callers can test an id against 0 to find an outer join that
// matched no row.
inline qint64 Long(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = Value(rs, field);
    return IsNull(v) || IsEmpty(v) ? 0 : v.toLongLong();
}
inline double Dbl(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = Value(rs, field);
    return IsNull(v) || IsEmpty(v) ? 0.0 : CDbl(v);
}
inline bool Bool(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = Value(rs, field);
    return !(IsNull(v) || IsEmpty(v)) && CBool(v);
}

} // namespace LinkEditor::detail
