#pragma once
// Field values as the pages print them, and the rows they are read from.
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/db/WorkTables.h"
#include "shared/modAdoUtilities.h"

#include <QStringList>
#include <exception>
#include <initializer_list>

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

// A section's writes stored at once, in one transaction (a section writing hundreds of rows
// waits for the disk once, not after each); what was written stays stored also when the section
// fails part-way, as it would have row by row.
class WritesTogether {
public:
    explicit WritesTogether(const ConnectionPtr& connection) : m_connection(connection) { m_connection->BeginTrans(); }
    ~WritesTogether()
    {
        // A failed commit must not replace an error that is already leaving the section.
        try {
            m_connection->CommitTrans();
        } catch (const std::exception&) {
        }
    }
    WritesTogether(const WritesTogether&) = delete;
    WritesTogether& operator=(const WritesTogether&) = delete;

private:
    ConnectionPtr m_connection;
};

// A work table of a section, dropped when the section ends, also when it fails part-way, so no
// stale copy is left in the data database.
class WorkTable {
public:
    // The table is made in the connection's temporary schema: its rows are written without
    // waiting for the disk.
    WorkTable(const QString& name, const ConnectionPtr& connection) : m_name(name), m_connection(connection)
    {
        if (m_connection)
            db::AddWorkTable(*m_connection, m_name);
        Drop();
    }
    ~WorkTable()
    {
        // A failure here must not replace the error that is already ending the section.
        try {
            Drop();
        } catch (const std::exception&) {
        }
        if (m_connection)
            db::RemoveWorkTable(*m_connection, m_name);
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

// Names of work tables a piece of work makes and drops itself, listed for the connection while
// it runs (see db::AddWorkTable).
class WorkTableNames {
public:
    WorkTableNames(const ConnectionPtr& connection, std::initializer_list<const char*> names)
        : m_connection(connection)
    {
        for (const char* name : names)
            m_names << QString::fromLatin1(name);
        if (m_connection)
            for (const QString& name : std::as_const(m_names))
                db::AddWorkTable(*m_connection, name);
    }
    ~WorkTableNames()
    {
        if (m_connection)
            for (const QString& name : std::as_const(m_names))
                db::RemoveWorkTable(*m_connection, name);
    }
    WorkTableNames(const WorkTableNames&) = delete;
    WorkTableNames& operator=(const WorkTableNames&) = delete;

private:
    ConnectionPtr m_connection;
    QStringList m_names;
};

} // namespace reportvalue
