#pragma once
// Field values as the pages print them, and the rows they are read from.
#include "platform/core/ClassificationLetters.h"
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"
#include "platform/db/Connection.h"
#include "platform/db/WorkTables.h"
#include "shared/modAdoUtilities.h"

#include <QStringList>
#include <algorithm>
#include <exception>
#include <initializer_list>

namespace reportvalue {

// The value's text; Null and Empty give an empty text.
inline QString Text(const Variant& v) { return NzStr(v); }

// Null, Empty or only blanks.
inline bool Blank(const Variant& v) { return Text(v).trimmed().isEmpty(); }

// A stored date followed by its time zone; a missing date (Null or a blank text) still names the
// zone, so the box reads " (GMT)".
inline QString GmtText(const Variant& v)
{
    return (Blank(v) ? QString() : DateToText(CDate(v))) + QStringLiteral(" (GMT)");
}

// The level (1..4) of the class marker a formatted text begins with ("(U) " .. "(T) ", any case);
// 0 when it begins with none.
inline int MarkedLevel(const QString& formatted)
{
    const QString t = formatted.trimmed();
    if (t.size() < 3 || t.at(0) != u'(' || t.at(2) != u')' || (t.size() > 3 && t.at(3) != u' '))
        return 0;
    return ClassificationLetters::LevelOfFirstLetter(t.mid(1, 1).toUpper());
}

// The class marker a formatted text begins with, "" when it has none.
inline QString MarkerOf(const QString& formatted)
{
    return MarkedLevel(formatted) ? formatted.trimmed().left(3) + u' ' : QString();
}

// Formatted texts that together make one value (a number and its unit, a value and its
// criterion, a bandwidth under its designator's marker), joined by `separator` under one class
// marker in front: the highest class any of them carries, and at least `level` (0 for none), so
// that a value never reads "(U) 100 (C) Parts per million". Where a page takes the marker from
// another row than the value's own (a mode's frequency under its transmitter frequency's class),
// that row's level comes in as `level`, and the higher of the two is printed. Without any marker
// and level the value stays unmarked; parts left empty once their marker is taken off are left out.
inline QString OneMarkerAtLeast(int level, const QStringList& parts, const QString& separator = QStringLiteral(" "))
{
    QStringList texts;
    for (QString text : parts) {
        text = text.trimmed();
        if (const int marked = MarkedLevel(text)) {
            level = std::max(level, marked);
            text = text.mid(3).trimmed();
        }
        if (!text.isEmpty())
            texts << text;
    }
    const QString value = texts.join(separator);
    return level > 0 ? u'(' + ClassificationLetters::LetterOfLevel(std::min(level, 4)) + QStringLiteral(") ") + value
                     : value;
}

inline QString OneMarker(std::initializer_list<QString> parts, const QString& separator = QStringLiteral(" "))
{
    return OneMarkerAtLeast(0, QStringList(parts), separator);
}

// The statement of a transmitter's or receiver's installations ("TxInstallation" by "TxID"), in
// the order they were stored: the table's key would give them alphabetically.
inline QString InstallationsSql(const QString& table, const QString& idField, const QString& id)
{
    return QStringLiteral("Select * from ") + table + QStringLiteral(" where [") + idField + QStringLiteral("] = ") + id +
           QStringLiteral(" ORDER BY rowid");
}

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
