// Connections: opening, statements, transactions, attached files, errors and the authorizer.
#include "Connection.h"

#include "FileUsers.h"
#include "SchemaUpgrade.h"
#include "SqlFunctions.h"
#include "WorkTables.h"

#include <QFileInfo>
#include <QMutex>
#include <sqlite3.h>

namespace db {

namespace {

QString sqliteMessage(sqlite3* db) { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString(); }

// The program's error number for an SQLite failure.
long mapError(int code, const QString& message)
{
    switch (code & 0xff) {
    case SQLITE_FULL: return errDiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return errFileInUse;
    case SQLITE_CANTOPEN: return errFileNotFound;
    case SQLITE_AUTH: return errNotPermitted;
    case SQLITE_INTERRUPT: return errCanceled;
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) return errDuplicateValue;
        if (code == SQLITE_CONSTRAINT_NOTNULL) return errNullNotAllowed;
        return errProvider;
    case SQLITE_IOERR:
        return errProvider;
    default: break;
    }
    if (message.startsWith(QLatin1String("no such table")))
        return errTableNotFound;
    if (message.startsWith(QLatin1String("no such column")))
        return errNoSuchColumn;
    if (message.contains(QLatin1String("syntax error")))
        return errSyntax;
    return errProvider;
}

}  // namespace

QString FileKey(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

Connection::Connection() = default;

QStringList Connection::OpenDatabaseFiles()
{
    return FilesInUseHere();
}

namespace {
void ForgetWorkTables(const Connection* connection);
}  // namespace

Connection::~Connection()
{
    try {
        Close();
    } catch (...) {
    }
    ForgetWorkTables(this);
}

QString Connection::DataSourceOf(const QString& connectionString)
{
    const QStringList parts = connectionString.split(u';');
    for (const QString& part : parts) {
        const int eq = int(part.indexOf(u'='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) {
            QString path = part.mid(eq + 1).trimmed();
            if (path.size() >= 2 && (path.startsWith(u'"') || path.startsWith(u'\'')) && path.endsWith(path[0]))
                path = path.mid(1, path.size() - 2);
            return path.replace(u'\\', u'/');
        }
    }
    return QString();
}

void Connection::Open(const QString& connectionString)
{
    if (m_db)
        Raise(errObjectOpen, QStringLiteral("Operation is not allowed when the object is open."));
    const QString path = DataSourceOf(connectionString);
    if (path.isEmpty())
        Raise(errFileNotFound, QStringLiteral("The connection string names no Data Source."));
    if (!QFileInfo::exists(path))
        Raise(errFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    // Marked as open here before SQLite opens it, so that no compaction swaps it from now on.
    const QString fileKey = FileKey(path);
    if (!EnterFileUse(fileKey, path, m_busyTimeoutMs))
        Raise(errExclusiveInUse,
              QStringLiteral("The database '%1' is being compacted by another user or program. Try again in a moment.")
                  .arg(path));
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = sqliteMessage(handle);
        sqlite3_close_v2(handle);
        LeaveFileUse(fileKey);
        Raise(mapError(rc, msg), QStringLiteral("Could not open '%1': %2").arg(path, msg));
    }
    sqlite3_extended_result_codes(handle, 1);
    // Another program on the same file (a second user of a shared data folder) holds it only
    // for the length of one write: wait for it instead of failing at once.
    sqlite3_busy_timeout(handle, m_busyTimeoutMs);
    // Names in double quotes are names, never texts; no extension can be loaded.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    RegisterJetFunctions(handle);
    m_db = handle;
    // Reading the schema now turns a file that is not a database into an error at Open.
    sqlite3_stmt* probe = nullptr;
    int prc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (prc == SQLITE_OK)
        prc = sqlite3_step(probe);
    sqlite3_finalize(probe);
    if (prc != SQLITE_ROW) {
        const QString msg = sqliteMessage(m_db);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        LeaveFileUse(fileKey);
        Raise(mapError(prc, msg), QStringLiteral("Could not open '%1': %2").arg(path, msg));
    }
    UpgradeSchema(m_db);
    sqlite3_set_authorizer(m_db, &Connection::authorize, this);
    installInterruptCheck();
    m_connectionString = connectionString;
    m_path = path;
    m_fileKey = fileKey;
    m_transLevel = 0;
}

void Connection::finalizeCache()
{
    for (sqlite3_stmt* s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
    m_stmtSql.clear();
    m_byAge.clear();
    m_age.clear();
}

void Connection::Close()
{
    if (!m_db)
        return;
    finalizeCache();
    if (m_transLevel > 0 || m_reading)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_reading = false;
    m_afterCommit.clear();  // rolled back with the rows
    runAfterRollback(0);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transLevel = 0;
    LeaveFileUse(m_fileKey);
}

void Connection::requireOpen() const
{
    if (!m_db)
        throw DbError(errObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Connection::Raise(long number, const QString& description, const QString& reason)
{
    m_lastError = {number, description};
    throw DbError(number, description, reason);
}

void Connection::Raise(int sqliteCode, const QString& context)
{
    if ((sqliteCode & 0xff) == SQLITE_BUSY)
        Raise(errFileInUse, QStringLiteral("The database %1 is in use by another user or program. "
                                           "Try again in a moment.")
                                .arg(m_path.isEmpty() ? QStringLiteral("file") : m_path));
    if ((sqliteCode & 0xff) == SQLITE_INTERRUPT)
        Raise(errCanceled, QStringLiteral("The operation was cancelled."));
    const QString msg = sqliteMessage(m_db);
    Raise(mapError(sqliteCode, msg), context.isEmpty() ? msg : msg + QStringLiteral(" (") + context + u')', msg);
}

int Connection::authorize(void* self, int action, const char* a, const char* b, const char*, const char*)
{
    auto* conn = static_cast<Connection*>(self);
    if (conn->m_trusted > 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        return b ? SQLITE_DENY : SQLITE_OK;  // b: the value of a pragma being set
    case SQLITE_FUNCTION:
        if (b && (qstricmp(b, "load_extension") == 0 || qstricmp(b, "readfile") == 0 || qstricmp(b, "writefile") == 0))
            return SQLITE_DENY;
        return SQLITE_OK;
    default:
        (void)a;
        return SQLITE_OK;
    }
}

bool Connection::transactionLost() const
{
    return m_db && m_transLevel > 0 && sqlite3_get_autocommit(m_db) != 0;
}

void Connection::requireLiveTransaction()
{
    // The engine itself rolls the whole transaction back after some failures (an interrupted
    // write, a full disk). Until the program's levels are rolled back too, a statement would run
    // outside any transaction and its writes would stay: it is refused.
    if (transactionLost())
        Raise(errTransaction, QStringLiteral("The transaction was ended by the database after an error; nothing "
                                             "of it was kept."));
}

sqlite3_stmt* Connection::Prepare(const QString& sqliteSql)
{
    requireOpen();
    requireLiveTransaction();
    const auto it = m_cache.find(sqliteSql);
    if (it != m_cache.end()) {
        sqlite3_stmt* s = it.value();
        m_cache.erase(it);
        m_byAge.erase(m_age.take(s));
        leaveSnapshotToWrite(s);
        return s;
    }
    sqlite3_stmt* s = nullptr;
    const QByteArray utf8 = sqliteSql.toUtf8();
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(s);
        Raise(rc, sqliteSql);
    }
    if (!s)
        Raise(errSyntax, QStringLiteral("Empty statement."));
    m_stmtSql.insert(s, {sqliteSql, nullptr});
    leaveSnapshotToWrite(s);
    return s;
}

void Connection::leaveSnapshotToWrite(sqlite3_stmt* s)
{
    // A write never joins a read snapshot: it would stay uncommitted, unseen by other programs,
    // until the snapshot ends, and be lost if that end could not commit. It runs on its own, as
    // without a snapshot.
    if (m_reading && !sqlite3_stmt_readonly(s))
        endReading();
}

std::shared_ptr<StatementColumns> Connection::Columns(sqlite3_stmt* stmt) const
{
    const auto it = m_stmtSql.constFind(stmt);
    return it == m_stmtSql.constEnd() ? nullptr : it->columns;
}

void Connection::KeepColumns(sqlite3_stmt* stmt, std::shared_ptr<StatementColumns> columns)
{
    const auto it = m_stmtSql.find(stmt);
    if (it != m_stmtSql.end())
        it->columns = std::move(columns);
}

namespace {

// The work tables listed for each connection: lower-case name, times added.
struct WorkTableList {
    QMutex mutex;
    QHash<const Connection*, QHash<QString, int>> names;
};

WorkTableList& WorkTables()
{
    static WorkTableList list;
    return list;
}

// A CREATE TABLE of a listed work table's unqualified name, made in the temporary schema.
QString InWorkSchema(const Connection* connection, const QString& createSql)
{
    static const QLatin1StringView head("CREATE TABLE \"");
    if (!createSql.startsWith(head))
        return createSql;
    const qsizetype close = createSql.indexOf(u'"', head.size());
    if (close < 0 || createSql.mid(close + 1, 1) == u"." || createSql.mid(close + 1, 1) == u"\"")
        return createSql;
    const QString name = createSql.mid(head.size(), close - head.size()).toLower();
    WorkTableList& list = WorkTables();
    QMutexLocker lock(&list.mutex);
    const auto it = list.names.constFind(connection);
    if (it == list.names.constEnd() || !it->contains(name))
        return createSql;
    return QStringLiteral("CREATE TEMP TABLE \"") + createSql.mid(head.size());
}

void ForgetWorkTables(const Connection* connection)
{
    WorkTableList& list = WorkTables();
    QMutexLocker lock(&list.mutex);
    list.names.remove(connection);
}

}  // namespace

void AddWorkTable(const Connection& connection, const QString& name)
{
    WorkTableList& list = WorkTables();
    QMutexLocker lock(&list.mutex);
    ++list.names[&connection][name.toLower()];
}

void RemoveWorkTable(const Connection& connection, const QString& name)
{
    WorkTableList& list = WorkTables();
    QMutexLocker lock(&list.mutex);
    const auto forConnection = list.names.find(&connection);
    if (forConnection == list.names.end())
        return;
    const auto it = forConnection->find(name.toLower());
    if (it != forConnection->end() && --it.value() <= 0)
        forConnection->erase(it);
    if (forConnection->isEmpty())
        list.names.erase(forConnection);
}

sqlite3_stmt* Connection::Prepare(const QString& sqliteSql, const QList<Variant>& values)
{
    sqlite3_stmt* s = Prepare(sqliteSql);
    for (int i = 0; i < values.size(); ++i)
        Bind(s, i + 1, values[i]);
    return s;
}

void Connection::Release(sqlite3_stmt* stmt)
{
    if (!stmt)
        return;
    if (!m_db) {
        sqlite3_finalize(stmt);
        return;
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    const auto it = m_stmtSql.constFind(stmt);
    if (it == m_stmtSql.constEnd()) {
        sqlite3_finalize(stmt);
        return;
    }
    const QString sql = it->sql;
    if (m_cache.size() >= 200) {
        // Full: the statement given back longest ago makes room. Statements that differ only in
        // their values (one row's look-up) pass through; the ones run over and over (a list's
        // insert, its read-back) stay, however many one-off statements come between.
        sqlite3_stmt* evicted = m_byAge.begin()->second;
        m_byAge.erase(m_byAge.begin());
        m_cache.remove(m_stmtSql.value(evicted).sql, evicted);
        m_stmtSql.remove(evicted);
        sqlite3_finalize(evicted);
    }
    m_byAge.emplace(++m_useClock, stmt);
    m_age.insert(stmt, m_useClock);
    m_cache.insert(sql, stmt);
}

void Connection::Bind(sqlite3_stmt* stmt, int index, const Variant& v)
{
    if (IsEmpty(v) || IsNull(v)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0); break;
    // Keys and counts, and most numbers: read in place, without the general conversion.
    case QMetaType::Int: sqlite3_bind_int64(stmt, index, *static_cast<const int*>(v.constData())); break;
    case QMetaType::LongLong: sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(v.constData())); break;
    case QMetaType::Double: sqlite3_bind_double(stmt, index, *static_cast<const double*>(v.constData())); break;
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::UInt:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Float: sqlite3_bind_double(stmt, index, v.toDouble()); break;
    case QMetaType::QDateTime: case QMetaType::QDate: case QMetaType::QTime: {
        const QByteArray iso = DateToIso(CDate(v)).toUtf8();
        sqlite3_bind_text(stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

void Connection::execTrusted(const QString& sqliteSql)
{
    requireOpen();
    requireLiveTransaction();
    Trusted trust(*this);
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sqliteSql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        Raise(rc, sqliteSql);
}

void Connection::SetScratch()
{
    execTrusted(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; PRAGMA cache_size = -65536"));
}

void Connection::ExecuteNative(const QString& sqliteSql)
{
    requireOpen();
    requireLiveTransaction();
    char* err = nullptr;
    const int rc = sqlite3_exec(m_db, sqliteSql.toUtf8().constData(), nullptr, nullptr, &err);
    sqlite3_free(err);
    if (rc != SQLITE_OK)
        Raise(rc);
}

RecordsetPtr Connection::Execute(const QString& sql, long* recordsAffected, long options)
{
    requireOpen();
    JetStatement st;
    try {
        st = JetSql::Translate(sql);
    } catch (const DbError& e) {
        Raise(e.Number(), e.Description(), e.Reason());
    }
    auto rs = std::make_shared<Recordset>();
    if (st.returnsRows && !(options > 0 && (options & adExecuteNoRecords))) {
        rs->Open(sql, shared_from_this(), adOpenForwardOnly, adLockReadOnly, adCmdText);
        if (recordsAffected)
            *recordsAffected = -1;
        return rs;
    }
    const long n = executeStatement(st);
    if (recordsAffected)
        *recordsAffected = n;
    return rs;
}

long Connection::executeStatement(const JetStatement& st)
{
    switch (st.kind) {
    case JetStatement::SelectInto: return selectInto(st);
    case JetStatement::InsertSelect: return insertSelect(st);
    case JetStatement::Plain: break;
    }
    sqlite3_stmt* s = Prepare(InWorkSchema(this, st.sql), st.values);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        Release(s);
        Raise(rc, st.sql);
    }
    const long n = sqlite3_changes(m_db);
    Release(s);
    return n;
}

// The declared types of a query's columns, for a table created from it.
namespace {

QString declaredFor(sqlite3_stmt* s, int i)
{
    const char* decl = sqlite3_column_decltype(s, i);
    if (decl)
        return QString::fromUtf8(decl);
    return QString();
}

bool IsYesNoType(const QString& decl)
{
    static const QStringList names = {QStringLiteral("YESNO"), QStringLiteral("BIT"), QStringLiteral("BOOLEAN"),
                                      QStringLiteral("LOGICAL"), QStringLiteral("LOGICAL1")};
    return names.contains(decl.trimmed(), Qt::CaseInsensitive);
}

QString quoteName(const QString& name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

QString quoteTable(const QString& dotted)
{
    QStringList q;
    for (const QString& p : dotted.split(u'.'))
        q << quoteName(p);
    return q.join(u'.');
}

}  // namespace

long Connection::selectInto(const JetStatement& st)
{
    // Jet copies the column types of the source; CREATE TABLE ... AS would lose the declared
    // types (sizes, dates, Yes/No), so the table is created from the query's column types first.
    sqlite3_stmt* s = Prepare(st.sql, st.values);
    const int n = sqlite3_column_count(s);
    QStringList cols;
    bool hasValueTypes = false;
    int rc = sqlite3_step(s);
    for (int i = 0; i < n; ++i) {
        QString decl = declaredFor(s, i);
        if (decl.isEmpty()) {
            hasValueTypes = true;
            switch (rc == SQLITE_ROW ? sqlite3_column_type(s, i) : SQLITE_NULL) {
            case SQLITE_INTEGER: decl = QStringLiteral("INTEGER"); break;
            case SQLITE_FLOAT: decl = QStringLiteral("DOUBLE"); break;
            case SQLITE_BLOB: decl = QStringLiteral("BLOB"); break;
            default: decl = QStringLiteral("TEXT(255) COLLATE NOCASE"); break;
            }
        } else if (decl.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) {
            decl = QStringLiteral("INTEGER");
        } else if (IsYesNoType(decl)) {
            // A Jet Yes/No column is never Null: a row that does not give it holds False.
            decl += QStringLiteral(" DEFAULT 0");
        } else {
            // A source in a file of an earlier version may still declare a memo as MEMO, which
            // would store text that looks like a number as a number.
            if (decl.compare(QLatin1String("MEMO"), Qt::CaseInsensitive) == 0)
                decl = QStringLiteral("LONGTEXT");
            if ((decl.startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive) ||
                 decl.startsWith(QLatin1String("LONGTEXT"), Qt::CaseInsensitive) ||
                 decl.startsWith(QLatin1String("VARCHAR"), Qt::CaseInsensitive)) &&
                !decl.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive))
                decl += QStringLiteral(" COLLATE NOCASE");
        }
        cols << quoteName(QString::fromUtf8(sqlite3_column_name(s, i))) + u' ' + decl;
    }
    Q_UNUSED(hasValueTypes);
    Release(s);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Raise(rc, st.sql);
    SavepointGuard guard(*this);
    {
        sqlite3_stmt* c = Prepare(InWorkSchema(this, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteTable(st.table), cols.join(QStringLiteral(", ")))));
        const int crc = sqlite3_step(c);
        Release(c);
        if (crc != SQLITE_DONE)
            Raise(crc, st.table);
    }
    sqlite3_stmt* ins = Prepare(QStringLiteral("INSERT INTO %1 %2").arg(quoteTable(st.table), st.sql), st.values);
    const int irc = sqlite3_step(ins);
    const long changed = sqlite3_changes(m_db);
    Release(ins);
    if (irc != SQLITE_DONE)
        Raise(irc, st.sql);
    guard.Commit();
    return changed;
}

long Connection::insertSelect(const JetStatement& st)
{
    // Jet matches the query's columns to the target's by name; by position when the names do
    // not all match but the counts do.
    QStringList target;
    {
        QString schema = QStringLiteral("main");
        QString table = st.table;
        const int dot = int(st.table.indexOf(u'.'));
        if (dot > 0) {
            schema = st.table.left(dot);
            table = st.table.mid(dot + 1);
        }
        Trusted trust(*this);
        sqlite3_stmt* info = Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
        Bind(info, 1, table);
        Bind(info, 2, schema);
        while (sqlite3_step(info) == SQLITE_ROW)
            target << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 0)));
        Release(info);
        if (target.isEmpty())
            Raise(errTableNotFound, QStringLiteral("The output table '%1' does not exist.").arg(st.table));
    }
    // The source's columns as its tables stand now: a cached statement keeps the columns of the
    // schema it was prepared on until it runs again, and a table of the same name may have been
    // made anew since (a temporary table dropped and created with other columns).
    QStringList source;
    {
        sqlite3_stmt* s = nullptr;
        const QByteArray utf8 = st.sql.toUtf8();
        const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &s, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(s);
            Raise(rc, st.sql);
        }
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            source << QString::fromUtf8(sqlite3_column_name(s, i));
        sqlite3_finalize(s);
    }
    QStringList cols;
    bool byName = true;
    for (const QString& name : source) {
        bool found = false;
        for (const QString& t : target)
            if (t.compare(name, Qt::CaseInsensitive) == 0) {
                cols << quoteName(t);
                found = true;
                break;
            }
        if (!found) {
            byName = false;
            if (source.size() != target.size())
                Raise(errItemNotFound, QStringLiteral("The INSERT INTO statement contains the following unknown field name: '%1'.").arg(name));
        }
    }
    if (!byName) {
        cols.clear();
        for (const QString& t : target)
            cols << quoteName(t);
    }
    sqlite3_stmt* ins = Prepare(QStringLiteral("INSERT INTO %1 (%2) %3").arg(quoteTable(st.table), cols.join(QStringLiteral(", ")), st.sql),
                                st.values);
    int rc;
    while ((rc = sqlite3_step(ins)) == SQLITE_ROW) {
    }
    const long changed = sqlite3_changes(m_db);
    Release(ins);
    if (rc != SQLITE_DONE)
        Raise(rc, st.sql);
    return changed;
}

Connection::ReadSnapshot::ReadSnapshot(Connection& connection) : m_conn(connection)
{
    Renew();
}

void Connection::ReadSnapshot::Renew()
{
    if (m_began && m_conn.m_reading)
        m_conn.endReading();
    m_began = false;
    if (!m_conn.m_db || m_conn.m_transLevel > 0 || m_conn.m_reading || sqlite3_get_autocommit(m_conn.m_db) == 0)
        return;
    try {
        m_conn.execTrusted(QStringLiteral("BEGIN"));  // the lock comes with the first read
        m_conn.m_reading = m_began = true;
    } catch (const DbError&) {
        // the statements then take the lock one by one, as without a snapshot
    }
}

Connection::ReadSnapshot::~ReadSnapshot()
{
    if (m_began && m_conn.m_reading)
        m_conn.endReading();
}

void Connection::endReading()
{
    m_reading = false;
    if (!m_db || m_transLevel > 0 || sqlite3_get_autocommit(m_db) != 0)
        return;
    Trusted trust(*this);
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

long Connection::BeginTrans()
{
    requireOpen();
    if (m_reading)
        endReading();
    // A file opened read-only (write-protected) cannot take the write lock; its transactions read.
    const bool writable = sqlite3_db_readonly(m_db, "main") == 0;
    execTrusted(m_transLevel > 0 ? QStringLiteral("SAVEPOINT kv_level%1").arg(m_transLevel + 1)
                : writable       ? QStringLiteral("BEGIN IMMEDIATE")
                                 : QStringLiteral("BEGIN"));
    return ++m_transLevel;
}

void Connection::SetInterruptCheck(std::function<bool()> check)
{
    m_interruptCheck = std::move(check);
    installInterruptCheck();
}

void Connection::installInterruptCheck()
{
    if (!m_db)
        return;
    if (m_interruptCheck)
        sqlite3_progress_handler(m_db, kInterruptSteps, &Connection::askInterrupt, this);
    else
        sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

namespace {
// Only a query is stopped part-way (a plain read, or a table made from one): the engine may end
// the whole transaction when a statement that writes otherwise is stopped, which would take
// everything done before it along. Such statements are short; the stop waits for the next query.
bool OnlyQueriesRun(sqlite3* db)
{
    for (sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr); st; st = sqlite3_next_stmt(db, st)) {
        if (!sqlite3_stmt_busy(st) || sqlite3_stmt_readonly(st))
            continue;
        const char* sql = sqlite3_sql(st);
        if (!sql)
            return false;
        while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n' || *sql == '(')
            ++sql;
        if (sqlite3_strnicmp(sql, "CREATE", 6) != 0)
            return false;
    }
    return true;
}
}  // namespace

int Connection::askInterrupt(void* self)
{
    // Nothing may be thrown through the engine's frames.
    try {
        auto* connection = static_cast<Connection*>(self);
        const auto& check = connection->m_interruptCheck;
        if (!check || !OnlyQueriesRun(connection->m_db))
            return 0;
        return check() ? 1 : 0;
    } catch (...) {
        return 1;
    }
}

void Connection::Interrupt()
{
    if (m_db)
        sqlite3_interrupt(m_db);
}

void Connection::SetBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = std::max(0, milliseconds);
    if (m_db)
        sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

QStringList Connection::QuickCheck(int maxProblems)
{
    requireOpen();
    Trusted trust(*this);
    sqlite3_stmt* s = Prepare(QStringLiteral("PRAGMA quick_check(%1)").arg(std::max(1, maxProblems)));
    QStringList problems;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        const QString line = text ? QString::fromUtf8(text) : QString();
        if (line != QLatin1String("ok"))
            problems << line;
    }
    Release(s);
    if (rc != SQLITE_DONE) {
        // A file damaged beyond reading its pages fails the check itself: that is its finding.
        if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB)
            return problems << sqliteMessage(m_db);
        Raise(rc, QStringLiteral("quick_check"));
    }
    return problems;
}

void Connection::CommitTrans()
{
    requireOpen();
    if (m_transLevel == 0)
        Raise(errTransaction, QStringLiteral("No transaction is active."));
    execTrusted(m_transLevel == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kv_level%1").arg(m_transLevel));
    --m_transLevel;
    // Work of a released savepoint now belongs to the level around it.
    for (auto& [level, work] : m_afterCommit)
        level = std::min(level, m_transLevel);
    for (auto& [level, work] : m_afterRollback)
        level = std::min(level, m_transLevel);
    if (m_transLevel == 0) {
        m_afterRollback.clear();  // the rows stay for good
        runAfterCommit();
    }
}

void Connection::AfterRollback(std::function<void()> work)
{
    if (m_transLevel > 0)
        m_afterRollback.append({m_transLevel, std::move(work)});
}

void Connection::runAfterRollback(long fromLevel)
{
    QList<std::pair<long, std::function<void()>>> due;
    m_afterRollback.removeIf([&](const auto& entry) {
        if (entry.first < fromLevel)
            return false;
        due.append(entry);
        return true;
    });
    for (const auto& entry : due) {
        try {
            entry.second();
        } catch (...) {
            // The rows are gone already; what the work left behind cannot bring them back.
        }
    }
}

void Connection::AfterCommit(std::function<void()> work)
{
    m_afterCommit.append({m_transLevel, std::move(work)});
    if (m_transLevel == 0)
        runAfterCommit();
}

void Connection::runAfterCommit()
{
    const auto queued = std::exchange(m_afterCommit, {});
    for (const auto& entry : queued) {
        try {
            entry.second();
        } catch (...) {
            // The rows are committed; work that fails afterwards cannot undo them.
        }
    }
}

void Connection::RollbackTrans()
{
    requireOpen();
    if (m_transLevel == 0)
        Raise(errTransaction, QStringLiteral("No transaction is active."));
    // A transaction the engine has rolled back already is unwound one level at a time.
    if (!transactionLost()) {
        if (m_transLevel == 1)
            execTrusted(QStringLiteral("ROLLBACK"));
        else
            execTrusted(QStringLiteral("ROLLBACK TO kv_level%1; RELEASE kv_level%1").arg(m_transLevel));
    }
    m_afterCommit.removeIf([this](const auto& entry) { return entry.first >= m_transLevel; });
    runAfterRollback(m_transLevel);
    --m_transLevel;
}

void Connection::Attach(const QString& path, const QString& alias)
{
    requireOpen();
    if (m_reading)
        endReading();
    const QString file = QString(path).replace(u'\\', u'/');
    if (!QFileInfo::exists(file))
        Raise(errFileNotFound, QStringLiteral("Could not find file '%1'.").arg(file));
    Trusted trust(*this);
    sqlite3_stmt* s = Prepare(QStringLiteral("ATTACH DATABASE ? AS ") + quoteName(alias));
    Bind(s, 1, file);
    const int rc = sqlite3_step(s);
    Release(s);
    if (rc != SQLITE_DONE)
        Raise(rc, file);
}

void Connection::Detach(const QString& alias)
{
    requireOpen();
    if (m_reading)
        endReading();
    finalizeCache();  // cached statements may refer to the attached file
    execTrusted(QStringLiteral("DETACH DATABASE ") + quoteName(alias));
}

void Connection::CreateDatabase(const QString& path)
{
    const QString file = QString(path).replace(u'\\', u'/');
    if (QFileInfo::exists(file))
        throw DbError(errDatabaseExists, QStringLiteral("Database already exists: '%1'.").arg(file));
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(handle, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);  // writes the header
    const QString msg = sqliteMessage(handle);
    sqlite3_close_v2(handle);
    if (rc != SQLITE_OK)
        throw DbError(mapError(rc, msg), QStringLiteral("Could not create '%1': %2").arg(file, msg));
}

bool Connection::FileHasTable(const QString& path, const QString& table)
{
    const QString file = QString(path).replace(u'\\', u'/');
    if (!QFileInfo(file).isFile())
        return false;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    bool found = false;
    if (rc == SQLITE_OK) {
        // Only the catalogue is read: nothing the file defines (views, triggers) runs.
        sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_stmt* s = nullptr;
        rc = sqlite3_prepare_v2(handle,
                                "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                                -1, &s, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray name = table.toUtf8();
            sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            found = sqlite3_step(s) == SQLITE_ROW;
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(handle);
    return found;
}

SavepointGuard::SavepointGuard(Connection& c) : m_conn(c)
{
    static int counter = 0;
    m_name = QStringLiteral("kv_step%1").arg(++counter);
    m_conn.execTrusted(QStringLiteral("SAVEPOINT ") + m_name);
}

SavepointGuard::~SavepointGuard()
{
    if (m_done)
        return;
    try {
        m_conn.execTrusted(QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(m_name));
    } catch (...) {
    }
}

void SavepointGuard::Commit()
{
    m_conn.execTrusted(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
}

QStringList Connection::DropPlainIndexes()
{
    requireOpen();
    QStringList names, definitions;
    {
        sqlite3_stmt* s = Prepare(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type = 'index' AND "
                                                 "sql IS NOT NULL"));
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString sql = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            if (sql.simplified().startsWith(QLatin1String("CREATE UNIQUE"), Qt::CaseInsensitive))
                continue;
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
            definitions << sql;
        }
        Release(s);
        if (rc != SQLITE_DONE)
            Raise(rc, QStringLiteral("sqlite_master"));
    }
    for (const QString& name : std::as_const(names))
        execTrusted(QStringLiteral("DROP INDEX main.") + quoteName(name));
    return definitions;
}

void Connection::MakeIndexes(const QStringList& definitions)
{
    for (const QString& sql : definitions)
        execTrusted(sql);
}

}  // namespace db
