#include "platform/db/SchemaMemo.h"

#include "platform/db/Connection.h"

#include <QHash>
#include <QMutex>

#include <sqlite3.h>

namespace db {

namespace {

// What the memo of a connection was made under: a connection reopened on another file, or a
// new connection at the address of a closed one, does not match it.
struct SchemaState {
    const sqlite3* handle = nullptr;
    QString file;
    qint64 mainVersion = -1, tempVersion = -1;
    bool operator==(const SchemaState&) const = default;
};

struct SchemaMemoEntry {
    SchemaState state;
    QHash<QString, QStringList> lists;
};

struct SchemaMemoTable {
    QMutex mutex;
    QHash<const Connection*, SchemaMemoEntry> entries;
};

SchemaMemoTable& Memos()
{
    static SchemaMemoTable table;
    return table;
}

qint64 SchemaMemoVersion(Connection& connection, const QString& pragma)
{
    Connection::Trusted trust(connection);
    sqlite3_stmt* s = connection.Prepare(pragma);
    const qint64 v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    connection.Release(s);
    return v;
}

// The connection's present state, or nothing when no memo may be kept (closed, attached files).
std::optional<SchemaState> CurrentSchemaState(Connection& connection)
{
    sqlite3* handle = connection.Handle();
    if (!handle || sqlite3_db_name(handle, 2))  // index 2 and on: attached databases
        return std::nullopt;
    SchemaState state;
    state.handle = handle;
    const char* file = sqlite3_db_filename(handle, "main");
    state.file = file ? QString::fromUtf8(file) : QString();
    // The schema cookies live in the files' headers: a change by another connection shows too.
    state.mainVersion = SchemaMemoVersion(connection, QStringLiteral("PRAGMA main.schema_version"));
    state.tempVersion = SchemaMemoVersion(connection, QStringLiteral("PRAGMA temp.schema_version"));
    if (state.mainVersion < 0 || state.tempVersion < 0)
        return std::nullopt;
    return state;
}

}  // namespace

std::optional<QStringList> SchemaMemo(Connection& connection, const QString& key)
{
    const std::optional<SchemaState> state = CurrentSchemaState(connection);
    if (!state)
        return std::nullopt;
    SchemaMemoTable& memos = Memos();
    QMutexLocker lock(&memos.mutex);
    const auto entry = memos.entries.constFind(&connection);
    if (entry == memos.entries.constEnd() || !(entry->state == *state))
        return std::nullopt;
    const auto list = entry->lists.constFind(key);
    if (list == entry->lists.constEnd())
        return std::nullopt;
    return *list;
}

void SetSchemaMemo(Connection& connection, const QString& key, const QStringList& value)
{
    const std::optional<SchemaState> state = CurrentSchemaState(connection);
    if (!state)
        return;
    SchemaMemoTable& memos = Memos();
    QMutexLocker lock(&memos.mutex);
    // Entries of connections long closed are not tracked: the table is kept small instead.
    if (memos.entries.size() > 64 && !memos.entries.contains(&connection))
        memos.entries.clear();
    SchemaMemoEntry& entry = memos.entries[&connection];
    if (!(entry.state == *state)) {
        entry.state = *state;
        entry.lists.clear();
    }
    entry.lists.insert(key, value);
}

}  // namespace db
