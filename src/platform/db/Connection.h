#pragma once
// A connection to one database file (SQLite), opened from a connection string of the form
// "Provider=...;Data Source=PATH;..." (only Data Source is read; the string is kept as given).
//
//     auto conn = std::make_shared<db::Connection>();
//     conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\KAVLO.mdb;");
//     long n = 0;
//     conn->Execute("UPDATE Item SET Done = True WHERE Kind = 'A'", &n);
//
// Statements are Jet SQL (see JetSql.h). Every failure throws DbError and is kept as LastError.
// Statements from stored or imported text run through the same translation, and an authorizer
// refuses ATTACH, DETACH, PRAGMA writes and extension loading for anything the layer did not
// issue itself.
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <QStringList>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

struct StatementColumns;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Open(const QString& connectionString);  // the file must exist (DbError 3024)
    void Close();
    int State() const { return m_db ? adStateOpen : adStateClosed; }
    QString ConnectionString() const { return m_connectionString; }
    QString DataSource() const { return m_path; }  // the file path, with "/" separators

    // Runs a Jet statement. A SELECT gives an open read-only recordset; other statements give a
    // closed one. recordsAffected receives the rows changed by INSERT, UPDATE, DELETE and
    // SELECT ... INTO.
    RecordsetPtr Execute(const QString& sql, long* recordsAffected = nullptr, long options = adOptionUnspecified);
    // Runs SQLite's own dialect (several statements allowed), e.g. the program's schema scripts.
    // Subject to the authorizer like any outside text.
    void ExecuteNative(const QString& sqliteSql);

    // SQLite's quick check of the file's pages and indexes: the problems it reports (at most
    // maxProblems), none for a sound file. Throws DbError when the file cannot be read at all.
    QStringList QuickCheck(int maxProblems = 10);

    // Nestable: the outer level is a transaction, inner levels savepoints. Returns the level.
    // The outer level takes the file's write lock at once, so that what it reads (a key's
    // maximum) stays true until it commits, also against another program on the same file. A
    // file that another program is writing is waited for (kBusyTimeoutMs), then DbError 3356.
    long BeginTrans();
    static constexpr int kBusyTimeoutMs = 10000;
    // How long a statement waits for a file another program is writing (default kBusyTimeoutMs).
    void SetBusyTimeout(int milliseconds);
    void CommitTrans();
    void RollbackTrans();

    // While a statement runs, check is asked about every kInterruptSteps steps of the engine
    // whether to stop it; when it returns True (or throws) the statement fails with DbError
    // errCanceled. An empty function removes it. check must not use this connection.
    void SetInterruptCheck(std::function<bool()> check);
    static constexpr int kInterruptSteps = 10000;
    // Stops the statement that is running, also from another thread; it fails with errCanceled.
    void Interrupt();
    long TransactionLevel() const { return m_transLevel; }
    // While alive, the statements run outside a transaction read the file as one snapshot: its
    // lock is taken once instead of once per statement, for a pass of many small queries. Only
    // for reading; a BeginTrans, an Attach or a Detach meanwhile ends the snapshot first. Another
    // program's commit on the file waits while the snapshot holds the lock: a long pass renews
    // it now and then (between statements), which lets such a commit through.
    class ReadSnapshot {
    public:
        explicit ReadSnapshot(Connection& connection);
        ~ReadSnapshot();
        void Renew();
        ReadSnapshot(const ReadSnapshot&) = delete;
        ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    private:
        Connection& m_conn;
        bool m_began = false;
    };
    // Runs work once the outermost transaction commits (at once when none is open); dropped
    // when the level it was queued at rolls back. For files that must go only with the rows.
    void AfterCommit(std::function<void()> work);
    // Runs work when the level open now (or one around it) rolls back, also when the connection
    // closes with it open; dropped once the outermost transaction commits. Nothing outside a
    // transaction. For files written beside rows that a caller's rollback takes away.
    void AfterRollback(std::function<void()> work);

    // For a scratch file that this program alone uses and throws away when it fails (an
    // import's working copy): writes do not wait for the disk, the journal stays in memory and
    // the pages stay cached. A rollback still undoes what it should.
    void SetScratch();

    // For a bulk load: the plain (not unique) indexes of the main file are dropped and their
    // definitions given back, so that MakeIndexes builds each once after the rows are in instead
    // of keeping it up to date row by row. The unique ones stay and refuse a row as it comes.
    QStringList DropPlainIndexes();
    void MakeIndexes(const QStringList& definitions);

    // Another database file, reachable as alias.Table (for copying between databases).
    void Attach(const QString& path, const QString& alias);
    void Detach(const QString& alias);

    struct ErrorInfo {
        long number = 0;
        QString description;
    };
    ErrorInfo LastError() const { return m_lastError; }
    void ClearError() { m_lastError = {}; }

    // Creates an empty database file (fails when the file exists).
    static void CreateDatabase(const QString& path);
    // True when the file opens read-only as a database and holds a table of that name (in any
    // case). A file that is no database, or cannot be read, holds none. Never writes the file.
    static bool FileHasTable(const QString& path, const QString& table);
    // Writes a compacted copy of the database file source to target, through a temporary file
    // beside target that is renamed only when complete. source == target compacts in place and
    // keeps the original until the compacted copy stands under its name. Throws DbError:
    // 3024 source missing, 3204 target exists, 3356 the file is in use (in place: a Connection
    // of this or another program has it open; else one holds a transaction on it longer than
    // busyTimeoutMs), 3026 disk full.
    static void Compact(const QString& source, const QString& target, int busyTimeoutMs = kBusyTimeoutMs);
    // Puts right what an in-place compaction of the file left when it was interrupted (killed,
    // power lost): the original set aside comes back when the file is missing; a leftover copy or
    // original goes only while the file itself stands under its name.
    static void RecoverCompact(const QString& path);
    // A test's look at the steps of an in-place compaction (1 the file locked, 2 the copy written,
    // 3 the original set aside, 4 the copy under the file's name, 5 done); nullptr for none.
    using CompactStepHook = void (*)(int step, const QString& path);
    static void SetCompactStepHook(CompactStepHook hook);
    // The path in "Data Source=..." of a connection string ("" when absent), "\" turned to "/".
    static QString DataSourceOf(const QString& connectionString);
    // The database files this process holds open now (canonical paths).
    static QStringList OpenDatabaseFiles();

    // --- for the layer itself (recordsets, tests, benchmarks) -------------------------------
    sqlite3* Handle() const { return m_db; }
    // A prepared statement from the per-connection cache; give it back with Release.
    sqlite3_stmt* Prepare(const QString& sqliteSql);
    // The same, with values bound to its numbered parameters ?1, ?2... (JetStatement::values).
    sqlite3_stmt* Prepare(const QString& sqliteSql, const QList<Variant>& values);
    void Release(sqlite3_stmt* stmt);
    // What the recordsets worked out about the columns of a statement of this cache (null when
    // nothing yet); kept with the statement until it is finalized.
    std::shared_ptr<StatementColumns> Columns(sqlite3_stmt* stmt) const;
    void KeepColumns(sqlite3_stmt* stmt, std::shared_ptr<StatementColumns> columns);
    // Throws (and records) the DbError for the connection's last SQLite failure.
    [[noreturn]] void Raise(int sqliteCode, const QString& context = QString());
    // `reason`: the engine's message alone, when the description adds what it ran on.
    [[noreturn]] void Raise(long number, const QString& description, const QString& reason = QString());
    void requireOpen() const;
    // Runs a statement the layer writes itself (trusted by the authorizer).
    void execTrusted(const QString& sqliteSql);
    // While alive, statements prepared are the layer's own.
    struct Trusted {
        explicit Trusted(Connection& c) : conn(c) { ++conn.m_trusted; }
        ~Trusted() { --conn.m_trusted; }
        Connection& conn;
    };
    // Binds a program value: dates as ISO text, Yes/No as 1/0, Empty/Null as NULL.
    static void Bind(sqlite3_stmt* stmt, int index, const Variant& value);

private:
    static int authorize(void* self, int action, const char* a, const char* b, const char* c, const char* d);
    static int askInterrupt(void* self);
    void installInterruptCheck();
    bool transactionLost() const;
    void requireLiveTransaction();
    long executeStatement(const JetStatement& st);
    long selectInto(const JetStatement& st);
    long insertSelect(const JetStatement& st);
    void finalizeCache();
    void runAfterCommit();
    void runAfterRollback(long fromLevel);

    sqlite3* m_db = nullptr;
    QString m_connectionString;
    QString m_path;
    QString m_fileKey;
    long m_transLevel = 0;
    int m_trusted = 0;
    bool m_reading = false;  // a ReadSnapshot's transaction is open
    void endReading();
    void leaveSnapshotToWrite(sqlite3_stmt* s);
    ErrorInfo m_lastError;
    QMultiHash<QString, sqlite3_stmt*> m_cache;
    // Every statement made by Prepare and not finalized, given back or in use: its text and what
    // is known of its columns.
    struct Kept {
        QString sql;
        std::shared_ptr<StatementColumns> columns;
    };
    QHash<sqlite3_stmt*, Kept> m_stmtSql;
    // The cached statements by when they were given back, oldest first, for making room.
    std::map<quint64, sqlite3_stmt*> m_byAge;
    QHash<sqlite3_stmt*, quint64> m_age;
    quint64 m_useClock = 0;
    int m_internalSavepoint = 0;
    QList<std::pair<long, std::function<void()>>> m_afterCommit;  // level queued at, work
    QList<std::pair<long, std::function<void()>>> m_afterRollback;
    int m_busyTimeoutMs = kBusyTimeoutMs;
    std::function<bool()> m_interruptCheck;
};

// Opens a savepoint for a multi-statement change of the layer and rolls it back unless Commit.
class SavepointGuard {
public:
    explicit SavepointGuard(Connection& c);
    ~SavepointGuard();
    void Commit();

private:
    Connection& m_conn;
    QString m_name;
    bool m_done = false;
};

}  // namespace db
