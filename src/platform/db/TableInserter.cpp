// Bulk inserts into one table through prepared statements.
#include "TableInserter.h"

#include "Connection.h"
#include "DbError.h"
#include "RecordsetData.h"

#include <sqlite3.h>

namespace db {

namespace {

QString quotedInsertName(const QString& name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

}  // namespace

TableInserter::TableInserter(Connection& connection, const QString& table, const QStringList& columns,
                             const QString& database)
    : m_conn(connection), m_columns(columns)
{
    m_quotedTable = quotedInsertName(database) + u'.' + quotedInsertName(table);
    for (const QString& c : columns) {
        m_quotedColumns << quotedInsertName(c);
        m_index.insert(c.toCaseFolded(), int(m_quotedColumns.size()) - 1);
    }
    // The columns' types, as the engine declares them: a statement that is prepared, never run.
    const QString describe = QStringLiteral("SELECT %1 FROM %2")
                                 .arg(columns.isEmpty() ? QStringLiteral("*") : m_quotedColumns.join(QStringLiteral(", ")),
                                      m_quotedTable);
    sqlite3_stmt* s = m_conn.Prepare(describe);
    const std::shared_ptr<StatementColumns> described = DescribeColumns(s, m_conn.Handle());
    m_conn.Release(s);
    m_defs = described->defs;
    m_defs.resize(size_t(columns.size()));
}

TableInserter::~TableInserter()
{
    releaseHeld();
}

void TableInserter::releaseHeld()
{
    for (sqlite3_stmt* s : std::as_const(m_held))
        m_conn.Release(s);
    m_held.clear();
}

int TableInserter::IndexOf(const QString& column) const
{
    return m_index.value(column.toCaseFolded(), -1);
}

Variant TableInserter::Converted(int column, const Variant& value) const
{
    return CoerceToField(value, m_defs[size_t(column)]);
}

qint64 TableInserter::insert(const QList<Variant>& values, bool convert)
{
    if (values.size() != m_columns.size())
        throw DbError(errSyntax, QStringLiteral("%1 values given for %2 columns of %3.")
                                     .arg(values.size()).arg(m_columns.size()).arg(m_quotedTable));
    QByteArray mask(values.size(), '0');
    QList<Variant> given;
    given.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Variant v = convert ? CoerceToField(values[i], m_defs[size_t(i)]) : values[i];
        if (IsNull(v) || IsEmpty(v))
            continue;
        mask[i] = '1';
        given << v;
    }
    auto text = m_statements.constFind(mask);
    if (text == m_statements.constEnd()) {
        QStringList cols, marks;
        for (qsizetype i = 0; i < mask.size(); ++i)
            if (mask.at(i) == '1') {
                cols << m_quotedColumns[i];
                marks << QStringLiteral("?");
            }
        text = m_statements.insert(mask, cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
                                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                              .arg(m_quotedTable, cols.join(QStringLiteral(", ")),
                                                                   marks.join(QStringLiteral(", "))));
    }
    // The statement kept from the last row serves again while the connection is open and its
    // transaction alive (as Prepare would require); any other goes through Prepare.
    const bool live = m_conn.State() == adStateOpen &&
                      !(m_conn.TransactionLevel() > 0 && sqlite3_get_autocommit(m_conn.Handle()) != 0);
    if (!live)
        releaseHeld();
    sqlite3_stmt* s = m_held.take(mask);
    if (s) {
        for (qsizetype i = 0; i < given.size(); ++i)
            Connection::Bind(s, int(i) + 1, given[i]);
    } else {
        if (m_held.size() >= kHeld)
            releaseHeld();
        s = m_conn.Prepare(*text, given);
    }
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE) {
        m_conn.Release(s);
        m_conn.Raise(rc, *text);
    }
    const qint64 rowid = sqlite3_last_insert_rowid(m_conn.Handle());
    sqlite3_reset(s);
    m_held.insert(mask, s);
    return rowid;
}

}  // namespace db
