// Files whose whole-number keys were declared LONG (kept by SQLite in an index beside the rows)
// get them declared INTEGER when opened, which makes each the row's own key: the whole file in
// one transaction, or nothing of it.
#include "DbFixture.h"
#include "platform/db/SchemaUpgrade.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// The rows of a statement of the test's own, which may read the schema's pragmas.
QString Rows(const ConnectionPtr& c, const char* sql)
{
    db::Connection::Trusted trusted(*c);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(c->Handle(), sql, -1, &s, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(c->Handle()));
    QStringList rows;
    while (sqlite3_step(s) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(s); ++i)
            cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
        rows << cells.join(u'|');
    }
    sqlite3_finalize(s);
    return rows.join(u';');
}

// An old file: single LONG keys (one with an index, a trigger and a view on its table), a
// composite key, a text key and a LONG column that is no key.
constexpr const char* kOldFile =
    "CREATE TABLE Station (StationID LONG NOT NULL PRIMARY KEY, Name TEXT(50) COLLATE NOCASE, CertID LONG);"
    "CREATE INDEX StationName ON Station (Name);"
    "CREATE TABLE Log (What TEXT(50));"
    "CREATE TRIGGER StationGone AFTER DELETE ON Station BEGIN INSERT INTO Log VALUES (old.Name); END;"
    "CREATE VIEW Named AS SELECT StationID, Name FROM Station;"
    "CREATE TABLE [Odd Name] (\"Key\" long NOT NULL, Note TEXT(10), PRIMARY KEY (\"Key\"));"
    "CREATE TABLE Pair (A LONG NOT NULL, B LONG NOT NULL, PRIMARY KEY (A, B));"
    "CREATE TABLE Code (Code TEXT(5) NOT NULL PRIMARY KEY, N LONG);"
    "INSERT INTO Station VALUES (7, 'Alpha', 1), (3, 'Bravo', 1), (12, 'Charlie', 2);"
    "INSERT INTO [Odd Name] VALUES (5, 'x');"
    "INSERT INTO Pair VALUES (1, 2);"
    "INSERT INTO Code VALUES ('A', 1);";

}  // namespace

TEST(KeyColumnDeclarations, OnlyTheKeyColumnsTypeWordChanges)
{
    EXPECT_EQ(db::WithRowidKey(QStringLiteral("CREATE TABLE T (ID LONG NOT NULL PRIMARY KEY, Long LONG, LongID long)"),
                               QStringLiteral("ID")),
              QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, Long LONG, LongID long)"));
    EXPECT_EQ(db::WithRowidKey(QStringLiteral("CREATE TABLE \"a b\" (\"Key\" long, PRIMARY KEY (\"Key\"))"),
                               QStringLiteral("Key")),
              QStringLiteral("CREATE TABLE \"a b\" (\"Key\" INTEGER, PRIMARY KEY (\"Key\"))"));
    EXPECT_EQ(db::WithRowidKey(QStringLiteral("CREATE TABLE T (ID TEXT(5) PRIMARY KEY)"), QStringLiteral("ID")),
              QStringLiteral("CREATE TABLE T (ID TEXT(5) PRIMARY KEY)"));
}

TEST(KeyColumnDeclarations, AnOldFileIsConvertedWhenOpenedWithEverythingOnItsTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    RawExec(path, kOldFile);
    auto conn = std::make_shared<db::Connection>();
    conn->Open(QStringLiteral("Data Source=") + path);
    // The single whole-number keys are the rows' own keys now; the others are as they were.
    EXPECT_EQ(Rows(conn, "SELECT m.name, p.type FROM sqlite_master m, pragma_table_info(m.name) p WHERE "
                         "m.type = 'table' AND p.pk > 0 ORDER BY m.name, p.pk"),
              QStringLiteral("Code|TEXT(5);Odd Name|INTEGER;Pair|LONG;Pair|LONG;Station|INTEGER"));
    EXPECT_EQ(Rows(conn, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'sqlite_autoindex_Station%'"),
              QStringLiteral("0"));
    EXPECT_EQ(Rows(conn, "SELECT StationID, rowid, Name, CertID FROM Station ORDER BY StationID"),
              QStringLiteral("3|3|Bravo|1;7|7|Alpha|1;12|12|Charlie|2"));
    EXPECT_EQ(Rows(conn, "SELECT * FROM [Odd Name]"), QStringLiteral("5|x"));
    EXPECT_EQ(Rows(conn, "SELECT * FROM Pair"), QStringLiteral("1|2"));
    // The index, the trigger and the view serve the new table.
    EXPECT_EQ(Rows(conn, "SELECT name || ' on ' || tbl_name FROM sqlite_master WHERE type IN ('index', 'trigger', "
                         "'view') AND sql IS NOT NULL ORDER BY name"),
              QStringLiteral("Named on Named;StationGone on Station;StationName on Station"));
    conn->Execute(QStringLiteral("DELETE FROM Station WHERE StationID = 3"));
    EXPECT_EQ(Rows(conn, "SELECT What FROM Log"), QStringLiteral("Bravo"));
    EXPECT_EQ(Rows(conn, "SELECT Name FROM Named ORDER BY StationID"), QStringLiteral("Alpha;Charlie"));
    EXPECT_EQ(Rows(conn, "PRAGMA integrity_check"), QStringLiteral("ok"));
    // A key is still required and still unique.
    EXPECT_THROW(conn->Execute(QStringLiteral("INSERT INTO Station (StationID, Name) VALUES (7, 'Again')")), db::DbError);
    conn->Close();
    // Opening again finds nothing left to do.
    conn->Open(QStringLiteral("Data Source=") + path);
    const QString once = Rows(conn, "SELECT group_concat(sql, ';') FROM sqlite_master");
    conn->Close();
    conn->Open(QStringLiteral("Data Source=") + path);
    EXPECT_EQ(Rows(conn, "SELECT group_concat(sql, ';') FROM sqlite_master"), once);
}

// A key that cannot be a row's own key (a text, a fraction) in any table: the file opens as it
// was, every table unchanged.
TEST(KeyColumnDeclarations, AFileThatCannotBeConvertedWholeOpensAsItWas)
{
    const struct {
        const char* name;
        const char* extra;
        const char* stations;
    } cases[] = {
        {"a text key", "INSERT INTO Station VALUES ('S-1', 'Delta', 3);", "4"},
        {"a fraction as key", "INSERT INTO [Odd Name] VALUES (5.5, 'y');", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.mdb"));
        RawExec(path, kOldFile);
        RawExec(path, c.extra);
        auto conn = std::make_shared<db::Connection>();
        ASSERT_NO_THROW(conn->Open(QStringLiteral("Data Source=") + path));
        EXPECT_EQ(Rows(conn, "SELECT group_concat(type) FROM (SELECT p.type FROM sqlite_master m, "
                             "pragma_table_info(m.name) p WHERE m.type = 'table' AND p.pk > 0 ORDER BY m.name, p.pk)"),
                  QStringLiteral("TEXT(5),long,LONG,LONG,LONG"));
        EXPECT_EQ(Rows(conn, "SELECT count(*) FROM Station"), QString::fromLatin1(c.stations));
        EXPECT_EQ(Rows(conn, "PRAGMA integrity_check"), QStringLiteral("ok"));
    }
}
