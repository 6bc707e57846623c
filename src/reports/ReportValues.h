#pragma once
// Field values as the pages print them, and the rows they are read from.
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <exception>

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

// A work table of a section, dropped when the section ends, also when it fails part-way, so no
// stale copy is left in the data database.
class WorkTable {
public:
    WorkTable(const QString& name, const ConnectionPtr& connection) : m_name(name), m_connection(connection) { Drop(); }
    ~WorkTable()
    {
        // A failure here must not replace the error that is already ending the section.
        try {
            Drop();
        } catch (const std::exception&) {
        }
    }
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;
    void Drop()
    {
        if (m_connection && modAdoUtilities::QueryIsValid(m_name, m_connection))
            m_connection->Execute(QStringLiteral("drop table ") + m_name);
    }

private:
    QString m_name;
    ConnectionPtr m_connection;
};

} // namespace reportvalue
