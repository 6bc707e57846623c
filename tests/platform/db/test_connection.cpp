// Connections: connection strings, transactions, numbered errors, attached files, the
// authorizer, and compaction.
#include "DbFixture.h"

#include "platform/db/WorkTables.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <chrono>
#include <thread>
#include <sqlite3.h>

using namespace db;

namespace {

QByteArray Bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Another program holding a write transaction on a file.
struct Holder {
    explicit Holder(const QString& file)
    {
        sqlite3_open(file.toUtf8().constData(), &h);
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~Holder()
    {
        sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    sqlite3* h = nullptr;
};

}  // namespace

TEST(ConnectionString, OnlyTheDataSourceCounts)
{
    const struct {
        const char* in;
        const char* path;
    } cases[] = {
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\KAVLO.mdb;Persist Security Info=False", "C:/Data/KAVLO.mdb"},
        {"data source = /tmp/x.mdb", "/tmp/x.mdb"},
        {"Provider=X;Data Source=\"/a b/c.mdb\";", "/a b/c.mdb"},
        {"Provider=X;", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Connection::DataSourceOf(QString::fromUtf8(c.in)), QString::fromUtf8(c.path)) << c.in;
}

using Connections = DbFixture;

TEST_F(Connections, OpeningFailsWithNumbers)
{
    Connection other;
    EXPECT_EQ(ErrorOf([&] { other.Open(ConnectString(dir.filePath(QStringLiteral("missing.mdb")))); }), errFileNotFound);
    QFile text(dir.filePath(QStringLiteral("notes.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    EXPECT_NE(ErrorOf([&] { other.Open(ConnectString(text.fileName())); }), 0);
    EXPECT_EQ(other.State(), adStateClosed);
    EXPECT_EQ(ErrorOf([&] { other.Execute(QStringLiteral("SELECT 1")); }), errObjectClosed);
    EXPECT_EQ(ErrorOf([&] { conn->Open(ConnectString(path)); }), errObjectOpen);
    EXPECT_EQ(ErrorOf([&] { Connection::CreateDatabase(path); }), errDatabaseExists);
    EXPECT_EQ(conn->ConnectionString(), ConnectString(path));
}

TEST_F(Connections, TransactionsNest)
{
    EXPECT_EQ(conn->BeginTrans(), 1);
    conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('C', 'outer')");
    EXPECT_EQ(conn->BeginTrans(), 2);
    conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('D', 'inner')");
    conn->RollbackTrans();
    EXPECT_EQ(conn->TransactionLevel(), 1);
    conn->BeginTrans();
    conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('E', 'kept')");
    conn->CommitTrans();
    conn->CommitTrans();
    EXPECT_EQ(Rows("SELECT Kind FROM Kind ORDER BY Kind"), QStringLiteral("A;B;C;E"));
    EXPECT_EQ(ErrorOf([&] { conn->CommitTrans(); }), errTransaction);
    EXPECT_EQ(ErrorOf([&] { conn->RollbackTrans(); }), errTransaction);

    // Closing with a transaction open loses its changes, never half of them.
    conn->BeginTrans();
    conn->Execute("DELETE FROM Item");
    conn->Close();
    conn->Open(ConnectString(path));
    EXPECT_EQ(Rows("SELECT Count(*) FROM Item"), QStringLiteral("4"));
}

// A read snapshot: the reads see the file as it stood at the first of them; another program's
// commit waits for it (here it gives up at once) until it is renewed or ends; a transaction
// begun inside ends it, and nothing of the snapshot outlives it.
TEST_F(Connections, AReadSnapshotHoldsTheFileUntilRenewed)
{
    auto other = std::make_shared<Connection>();
    other->SetBusyTimeout(50);
    other->Open(ConnectString(path));
    const auto write = [&](const char* kind) {
        return ErrorOf([&] { other->Execute(QStringLiteral("INSERT INTO Kind (Kind, Descr) VALUES ('%1', 'x')").arg(QLatin1String(kind))); });
    };
    {
        Connection::ReadSnapshot snapshot(*conn);
        EXPECT_EQ(Rows("SELECT Count(*) FROM Kind"), QStringLiteral("2"));
        EXPECT_EQ(write("C"), errFileInUse);
        EXPECT_EQ(Rows("SELECT Count(*) FROM Kind"), QStringLiteral("2"));
        snapshot.Renew();
        EXPECT_EQ(write("D"), 0);  // the renewed snapshot takes the lock with its next read
        EXPECT_EQ(Rows("SELECT Kind FROM Kind ORDER BY Kind"), QStringLiteral("A;B;D"));
        EXPECT_EQ(write("E"), errFileInUse);

        // A write of its own ends the snapshot and is committed at once: another program sees
        // it and writes after it.
        conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('E2', 'now')");
        EXPECT_EQ(sqlite3_get_autocommit(conn->Handle()), 1);
        EXPECT_EQ(write("E3"), 0);
        snapshot.Renew();

        // A transaction inside ends the snapshot: it writes and commits as any other.
        EXPECT_EQ(conn->BeginTrans(), 1);
        conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('F', 'mine')");
        conn->CommitTrans();
        EXPECT_EQ(write("G"), 0);
    }
    EXPECT_EQ(conn->TransactionLevel(), 0);
    EXPECT_EQ(sqlite3_get_autocommit(conn->Handle()), 1);
    EXPECT_EQ(write("H"), 0);
    EXPECT_EQ(Rows("SELECT Kind FROM Kind ORDER BY Kind"), QStringLiteral("A;B;D;E2;E3;F;G;H"));
    other->Close();
}

// A bulk load's indexes: the plain ones go and come back as they were; the unique ones stay and
// refuse a duplicate meanwhile.
TEST_F(Connections, PlainIndexesAreMadeAgainAfterALoad)
{
    conn->ExecuteNative(QStringLiteral("CREATE INDEX ItemKind ON Item (Kind, Qty); CREATE UNIQUE INDEX KindDescr ON Kind (Descr)"));
    const QString before = Rows("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name");
    conn->BeginTrans();
    const QStringList dropped = conn->DropPlainIndexes();
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_TRUE(dropped.first().contains(QLatin1String("ItemKind")));
    EXPECT_EQ(Rows("SELECT count(*) FROM sqlite_master WHERE name = 'ItemKind'"), QStringLiteral("0"));
    EXPECT_NE(ErrorOf([&] { conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('Z', 'Alpha')"); }), 0);
    conn->Execute("INSERT INTO Item (Name, Kind, Qty) VALUES ('Pin', 'A', 7)");
    conn->MakeIndexes(dropped);
    conn->CommitTrans();
    EXPECT_EQ(Rows("SELECT name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"), before);
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Kind = 'A' AND Qty = 7"), QStringLiteral("Pin"));
}

// A work table lives in the connection's temporary schema: its rows are written and read back
// through a recordset as any table's, another connection on the file never sees it, and a name
// no longer listed makes a stored table again.
TEST_F(Connections, WorkTablesStayWithTheirConnection)
{
    db::AddWorkTable(*conn, QStringLiteral("TmpWork"));
    db::AddWorkTable(*conn, QStringLiteral("TmpCopy"));
    conn->Execute("create table TmpWork (Label TEXT(20), N LONG)");
    conn->Execute("SELECT Name, Qty INTO TmpCopy FROM Item WHERE Kind = 'A'");
    RecordsetPtr rows = Open(QStringLiteral("SELECT * FROM TmpWork"));
    for (int i = 1; i <= 3; ++i) {
        rows->AddNew();
        rows->Fields(QStringLiteral("Label")).SetValue(QStringLiteral("row %1").arg(i));
        rows->Fields(QStringLiteral("N")).SetValue(i);
        rows->Update();
    }
    rows->MoveFirst();
    rows->Fields(QStringLiteral("N")).SetValue(10);
    rows->Update();
    EXPECT_EQ(Rows("SELECT Label & '=' & N FROM TmpWork ORDER BY N"), QStringLiteral("row 2=2;row 3=3;row 1=10"));
    EXPECT_EQ(Rows("SELECT Name FROM TmpCopy ORDER BY Name"), QStringLiteral("Bolt;nut"));

    auto other = std::make_shared<db::Connection>();
    other->Open(ConnectString(path));
    for (const char* table : {"TmpWork", "TmpCopy"})
        EXPECT_EQ(ErrorOf([&] { other->Execute(QStringLiteral("SELECT * FROM ") + QLatin1String(table)); }),
                  errTableNotFound) << table;

    conn->Execute("drop table TmpWork");
    db::RemoveWorkTable(*conn, QStringLiteral("TmpWork"));
    conn->Execute("create table TmpWork (Label TEXT(20))");
    EXPECT_EQ(ErrorOf([&] { other->Execute("SELECT * FROM TmpWork"); }), 0);
}

TEST_F(Connections, AnInterruptedWriteLeavesNothingAndTheLevelsUnwind)
{
    // The engine rolls the whole transaction back when a write inside it is interrupted; the
    // layer refuses every statement until the program has rolled its levels back, so nothing
    // runs outside the transaction the program thinks it holds.
    conn->BeginTrans();
    conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('C', 'outer')");
    conn->BeginTrans();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        conn->Interrupt();
    });
    const long error = ErrorOf([&] {
        conn->ExecuteNative("INSERT INTO Kind (Kind, Descr) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                            "FROM n WHERE i < 50000000) SELECT 'K' || i, 'many' FROM n");
    });
    stopper.join();
    EXPECT_EQ(error, errCanceled);
    EXPECT_EQ(ErrorOf([&] { conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('Z', 'after')"); }), errTransaction);
    EXPECT_EQ(ErrorOf([&] { conn->CommitTrans(); }), errTransaction);
    conn->RollbackTrans();
    conn->RollbackTrans();
    EXPECT_EQ(conn->TransactionLevel(), 0);
    EXPECT_EQ(Rows("SELECT Kind FROM Kind ORDER BY Kind"), QStringLiteral("A;B"));
}

TEST_F(Connections, TheInterruptCheckStopsQueriesAndLetsWritesFinish)
{
    // Asked only while a query runs: a write goes to its end, so the transaction stays whole,
    // and a long query is stopped with everything before it kept.
    conn->BeginTrans();
    conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('C', 'outer')");
    int asked = 0;
    conn->SetInterruptCheck([&] { return ++asked >= 2; });
    EXPECT_EQ(ErrorOf([&] {
                  conn->ExecuteNative("INSERT INTO Kind (Kind, Descr) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                      "SELECT i + 1 FROM n WHERE i < 20000) SELECT 'K' || i, 'many' FROM n");
              }),
              0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ErrorOf([&] {
                  conn->ExecuteNative("SELECT count(*) FROM Kind a, Kind b, Kind c");
              }),
              errCanceled);
    EXPECT_GE(asked, 2);
    conn->SetInterruptCheck({});
    EXPECT_EQ(ErrorOf([&] { conn->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('Z', 'after')"); }), 0);
    conn->CommitTrans();
    EXPECT_EQ(Rows("SELECT count(*) FROM Kind"), QStringLiteral("20004"));
}

TEST_F(Connections, FailuresCarryTheProgramsNumbers)
{
    const struct {
        const char* sql;
        long number;
    } cases[] = {
        {"SELECT * FROM NoSuchTable", errTableNotFound},
        {"SELECT NoSuchColumn FROM Item", errNoSuchColumn},
        {"INSERT INTO Kind (Kind, Descr) VALUES ('A', 'again')", errDuplicateValue},
        {"INSERT INTO Kind (Kind, Descr) VALUES (Null, 'none')", errNullNotAllowed},
        {"SELECT Left(Name, -1) FROM Item", errProvider},
        {"SELECT Qty / 0 FROM Item", errProvider},
        {"SELECT Qty \\ 0 FROM Item", errProvider},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { conn->Execute(QString::fromUtf8(c.sql)); }), c.number) << c.sql;
        EXPECT_EQ(conn->LastError().number, c.number) << c.sql;
    }

    // A full disk: the database may grow no further.
    conn->Execute("CREATE TABLE Big (T MEMO)");
    {
        Connection::Trusted trusted(*conn);
        sqlite3_exec(conn->Handle(), "PRAGMA max_page_count = 4", nullptr, nullptr, nullptr);
    }
    const QString big = QStringLiteral("INSERT INTO Big (T) VALUES ('%1')").arg(QString(20000, u'x'));
    EXPECT_EQ(ErrorOf([&] { conn->Execute(big); }), errDiskFull);

    // A file another program is writing.
    Holder holder(path);
    EXPECT_EQ(ErrorOf([&] { conn->Execute("UPDATE Item SET Qty = 1"); }), errFileInUse);
}

TEST_F(Connections, StoredTextCannotReachTheFileSystem)
{
    const QString outside = dir.filePath(QStringLiteral("outside.db"));
    const QString quoted = outside;
    const struct {
        QString sql;
    } natives[] = {
        {QStringLiteral("ATTACH DATABASE '%1' AS x").arg(quoted)},
        {QStringLiteral("DETACH DATABASE main")},
        {QStringLiteral("PRAGMA writable_schema = 1")},
        {QStringLiteral("PRAGMA journal_mode = OFF")},
        {QStringLiteral("SELECT load_extension('%1')").arg(quoted)},
        {QStringLiteral("VACUUM INTO '%1'").arg(quoted)},
    };
    for (const auto& n : natives) {
        EXPECT_NE(ErrorOf([&] { conn->ExecuteNative(n.sql); }), 0) << n.sql.toStdString();
        EXPECT_FALSE(QFile::exists(outside)) << n.sql.toStdString();
    }
    EXPECT_EQ(ErrorOf([&] { conn->ExecuteNative(QStringLiteral("PRAGMA user_version")); }), 0);
    // A condition taken from stored text stays a value.
    EXPECT_EQ(Rows(QStringLiteral("SELECT Count(*) FROM Item WHERE Name = 'x'' ; ATTACH DATABASE ''%1'' AS y; --'").arg(quoted)), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(outside));
}

TEST_F(Connections, AttachedFilesTakeCopies)
{
    const QString otherPath = dir.filePath(QStringLiteral("TempClone.mdb"));
    Connection::CreateDatabase(otherPath);
    {
        Connection other;
        other.Open(ConnectString(otherPath));
        other.Execute("CREATE TABLE Kind (Kind TEXT(10) NOT NULL PRIMARY KEY, Descr TEXT(50))");
    }
    conn->Attach(otherPath, QStringLiteral("Clone"));
    long n = 0;
    conn->Execute("INSERT INTO Clone.Kind SELECT * FROM Kind WHERE Kind = 'b'", &n);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(Rows("SELECT k.Descr FROM Clone.Kind AS k"), QStringLiteral("Beta"));
    conn->Detach(QStringLiteral("Clone"));
    EXPECT_EQ(ErrorOf([&] { conn->Execute("SELECT * FROM Clone.Kind"); }), errTableNotFound);
    EXPECT_EQ(ErrorOf([&] { conn->Attach(dir.filePath(QStringLiteral("none.mdb")), QStringLiteral("X")); }), errFileNotFound);
}

TEST_F(Connections, CompactionKeepsTheDataAndLeavesNothingBehind)
{
    // Make the file worth compacting.
    conn->Execute("CREATE TABLE Filler (T MEMO)");
    conn->BeginTrans();
    for (int i = 0; i < 200; ++i)
        conn->Execute(QStringLiteral("INSERT INTO Filler (T) VALUES ('%1')").arg(QString(2000, QChar(u'a' + i % 26))));
    conn->CommitTrans();
    conn->Execute("DELETE FROM Filler");
    const QString copy = dir.filePath(QStringLiteral("KAVLObak.mdb"));

    // Open here: refused, the file untouched.
    EXPECT_EQ(ErrorOf([&] { Connection::Compact(path, path); }), errExclusiveInUse);
    conn->Close();
    const qint64 before = QFileInfo(path).size();

    // In use by another program for longer than the wait: refused with the reason, untouched.
    {
        const QByteArray bytes = Bytes(path);
        Holder holder(path);
        try {
            Connection::Compact(path, copy, 100);
            ADD_FAILURE() << "compacted a file in use";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Number(), errExclusiveInUse);
            EXPECT_TRUE(QString(e.what()).contains("in use by another user or program. Try again")) << e.what();
        }
        EXPECT_EQ(Bytes(path), bytes);
        EXPECT_FALSE(QFile::exists(copy));
    }
    // Another program's short write is waited for.
    {
        auto holder = std::make_unique<Holder>(path);
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            holder.reset();
        });
        EXPECT_NO_THROW(Connection::Compact(path, copy, 10000));
        release.join();
        ASSERT_TRUE(QFile::exists(copy));
        QFile::remove(copy);
    }

    // Into another file; the target must not exist.
    Connection::Compact(path, copy);
    EXPECT_TRUE(QFile::exists(copy));
    EXPECT_LT(QFileInfo(copy).size(), before);
    EXPECT_EQ(ErrorOf([&] { Connection::Compact(path, copy); }), errDatabaseExists);
    EXPECT_EQ(ErrorOf([&] { Connection::Compact(dir.filePath(QStringLiteral("none.mdb")), copy); }), errFileNotFound);
    QFile::remove(copy);

    // In place, over a leftover of an interrupted run.
    QFile leftover(path + QStringLiteral(".compacting"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("partial");
    leftover.close();
    Connection::Compact(path, path);
    EXPECT_LT(QFileInfo(path).size(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("KAVLO.mdb")});
    conn->Open(ConnectString(path));
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Done = True ORDER BY ItemId"), QStringLiteral("Bolt;Washer"));
    auto rs = Open("SELECT * FROM Item");
    EXPECT_EQ(rs->Fields("Name").DefinedSize(), 50);
}
