/*
 * Builds a fresh database file in a temporary folder before a test, through the layer itself, and
 * flattens query results to one string so that a whole result set can be compared in a single
 * expectation. SetUp fills path and conn, which the other members then use: Open runs a query over
 * conn, and Rows hands the recordset to Render. ErrorOf turns a thrown DbError into its number for
 * use inside an expectation. RawExec goes past conn and talks to SQLite directly.
 */
#pragma once
// A small database for the layer's tests: items of three kinds, with every column type the
// program uses.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The number of the database error a call raises, 0 when it raises none.
inline long ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        // Other exception types are not caught here and pass on to the test framework, which fails
        // the test.
        return e.Number();
    }
    return 0;
}

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("KAVLO.mdb"));
        db::Connection::CreateDatabase(path);
        conn = std::make_shared<db::Connection>();
        conn->Open(ConnectString(path));
        // The order matters: the counter numbers the items 1 Bolt, 2 nut, 3 Washer, 4 O'Brien, and
        // tests name them by these ids. O'Brien's kind C has no row in Kind, which gives joins an
        // unmatched row.
        for (const char* sql : {
                 "CREATE TABLE Item (ItemId COUNTER CONSTRAINT PK PRIMARY KEY, Name TEXT(50), Kind TEXT(10), Qty LONG, "
                 "Price DOUBLE, Done YESNO, Made DATETIME, Note MEMO, [Order] LONG, [Value] DOUBLE)",
                 "CREATE TABLE Kind (Kind TEXT(10) NOT NULL PRIMARY KEY, Descr TEXT(50))",
                 "INSERT INTO Kind (Kind, Descr) VALUES ('A', 'Alpha')",
                 "INSERT INTO Kind (Kind, Descr) VALUES ('B', 'Beta')",
                 "INSERT INTO Item (Name, Kind, Qty, Price, Done, Made, Note, [Order], [Value]) "
                 "VALUES ('Bolt', 'A', 10, 1.5, True, #1/15/2005#, Null, 3, 2.5)",
                 "INSERT INTO Item (Name, Kind, Qty, Price, Done, Made, Note, [Order], [Value]) "
                 "VALUES ('nut', 'A', 5, 0.25, False, #3/4/2005 1:02:03 PM#, 'small', 1, Null)",
                 "INSERT INTO Item (Name, Kind, Qty, Price, Done, Made, Note, [Order], [Value]) "
                 "VALUES ('Washer', 'B', 0, 2, True, #2004-12-31#, '', 2, 7)",
                 "INSERT INTO Item (Name, Kind, Qty, Price, Done, Made, Note, [Order], [Value]) "
                 "VALUES ('O''Brien', 'C', Null, Null, False, Null, 'x', 4, 1)",
             })
            conn->Execute(QString::fromUtf8(sql));
    }

    static QString ConnectString(const QString& file)
    {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(file);
    }

    RecordsetPtr Open(const QString& sql, db::LockTypeEnum lock = db::adLockOptimistic)
    {
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(sql, conn, db::adOpenKeyset, lock, db::adCmdText);
        return rs;
    }

    // The rows of a query as text: fields joined by "|", rows by ";", Null as "~".
    QString Rows(const QString& sql) { return Render(*Open(sql, db::adLockReadOnly)); }

    static QString Render(db::Recordset& rs)
    {
        QStringList rows;
        // An empty result skips both this move and the loop, and gives an empty string.
        if (rs.RecordCount() > 0)
            rs.MoveFirst();
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const Variant v = rs.Fields(i).Value();
                // Null and empty text stay apart: Bolt's Note prints as "~", Washer's as nothing.
                cells << (IsNull(v) ? QStringLiteral("~") : CStr(v));
            }
            rows << cells.join(u'|');
        }
        return rows.join(u';');
    }

    QTemporaryDir dir;
    QString path;
    // Declared after dir, so it is released first, before the folder is removed.
    ConnectionPtr conn;
};

#include "QtPrint.h"

// Runs SQLite's own statements on a file (made when missing) outside the layer: files written
// the way an earlier version wrote them.
inline void RawExec(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr),
              SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}
