// The columns of a recordset, as worked out once per kept statement: they follow every change of
// the schema, and recordsets open at once on one query each keep their own rows.
#include "DbFixture.h"

#include "platform/db/RowReader.h"

namespace {

// The fields of a query as text: name, type, size, attributes, base table and column of each.
QString Describe(db::Recordset& rs)
{
    QStringList fields;
    for (int i = 0; i < rs.Fields().Count(); ++i) {
        db::Field& f = rs.Fields(i);
        fields << QStringLiteral("%1 %2 %3 %4 %5.%6%7")
                      .arg(f.Name())
                      .arg(f.Type())
                      .arg(f.DefinedSize())
                      .arg(f.Attributes())
                      .arg(f.BaseTableName(), f.BaseColumnName(), f.IsAutoIncrement() ? QStringLiteral(" auto") : QString());
    }
    return fields.join(QStringLiteral("; "));
}

}  // namespace

class RecordsetColumns : public DbFixture {
protected:
    QString DescribeOn(const ConnectionPtr& c, const QString& sql)
    {
        db::Recordset rs;
        rs.Open(sql, c, db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
        return Describe(rs) + QStringLiteral(" = ") + Render(rs);
    }

    // The fixture's database made anew, for the next case.
    void Renew()
    {
        conn->Close();
        QFile::remove(path);
        SetUp();
    }

    // What a connection opened afresh on the same file makes of the query.
    QString DescribeFresh(const QString& sql)
    {
        auto fresh = std::make_shared<db::Connection>();
        fresh->Open(ConnectString(conn->DataSource()));
        return DescribeOn(fresh, sql);
    }
};

TEST_F(RecordsetColumns, FollowEveryChangeOfTheSchema)
{
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    RawExec(other, "CREATE TABLE Kind (Kind TEXT(10) PRIMARY KEY, Descr TEXT(50), Rank LONG);"
                   "INSERT INTO Kind VALUES ('Z', 'Zeta', 9)");
    const struct {
        const char* what;
        const char* query;
        std::function<void()> change;
        const char* after;  // what the query gives after the change; null: what a fresh connection gives
    } cases[] = {
        {"a column added", "SELECT * FROM Kind WHERE Kind = 'A'",
         [&] { conn->ExecuteNative(QStringLiteral("ALTER TABLE Kind ADD COLUMN Rank LONG DEFAULT 4")); }, nullptr},
        {"a table made again with other types", "SELECT * FROM Kind WHERE Kind = 'B'",
         [&] {
             conn->Execute(QStringLiteral("DROP TABLE Kind"));
             conn->Execute(QStringLiteral("CREATE TABLE Kind (Kind LONG PRIMARY KEY, Descr DATETIME)"));
             conn->Execute(QStringLiteral("INSERT INTO Kind VALUES (7, #3/4/2005#)"));
         },
         nullptr},
        {"a column added by another program", "SELECT * FROM Item WHERE ItemId = 2",
         [&] { RawExec(path, "ALTER TABLE Item ADD COLUMN Extra TEXT(5) DEFAULT 'e'"); }, nullptr},
        {"a key column renamed", "SELECT * FROM Kind WHERE Descr = 'Alpha'",
         [&] { conn->ExecuteNative(QStringLiteral("ALTER TABLE Kind RENAME COLUMN Kind TO Code")); }, nullptr},
        {"a temporary table of the same name", "SELECT * FROM Kind",
         [&] { conn->ExecuteNative(QStringLiteral("CREATE TEMP TABLE Kind (Other TEXT(3)); INSERT INTO Kind VALUES ('t')")); },
         "Other 202 3 100 Kind.Other = t"},
        {"the connection reopened on another file", "SELECT * FROM Kind",
         [&] {
             conn->Close();
             conn->Open(ConnectString(other));
         },
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString query = QString::fromUtf8(c.query);
        const QString before = DescribeOn(conn, query);
        EXPECT_EQ(before, DescribeOn(conn, query));  // kept, and the same
        c.change();
        const QString after = DescribeOn(conn, query);
        EXPECT_NE(after, before);
        EXPECT_EQ(after, c.after ? QString::fromUtf8(c.after) : DescribeFresh(query));
        Renew();
    }
}

TEST_F(RecordsetColumns, FollowTheFileAttachedUnderAnAlias)
{
    const QString first = dir.filePath(QStringLiteral("first.mdb")), second = dir.filePath(QStringLiteral("second.mdb"));
    RawExec(first, "CREATE TABLE Part (PartId INTEGER PRIMARY KEY, Name TEXT(20)); INSERT INTO Part VALUES (1, 'one')");
    RawExec(second, "CREATE TABLE Part (Code TEXT(4), Weight DOUBLE, Made DATETIME);"
                    "INSERT INTO Part VALUES ('w', 2.5, '2005-01-15 00:00:00')");
    const QString query = QStringLiteral("SELECT * FROM Other.Part");
    conn->Attach(first, QStringLiteral("Other"));
    EXPECT_EQ(DescribeOn(conn, query), QStringLiteral("PartId 3 4 20 Part.PartId; Name 202 20 100 Part.Name = 1|one"));
    conn->Detach(QStringLiteral("Other"));
    conn->Attach(second, QStringLiteral("Other"));
    EXPECT_EQ(DescribeOn(conn, query), QStringLiteral("Code 202 4 100 Part.Code; Weight 5 8 116 Part.Weight; "
                                                      "Made 7 8 116 Part.Made = w|2.5|1/15/2005"));
    // A file attached beside does not change what a query of the main file is.
    const QString main = DescribeOn(conn, QStringLiteral("SELECT * FROM Kind"));
    conn->Attach(first, QStringLiteral("Third"));
    EXPECT_EQ(DescribeOn(conn, QStringLiteral("SELECT * FROM Kind")), main);
}

TEST_F(RecordsetColumns, RecordsetsOpenAtOnceOnOneQueryKeepTheirOwnRows)
{
    // A reader holds the statement of its query while a recordset opens the same query, and
    // recordsets of texts that differ only in their keys share one statement.
    db::RowReader reader(conn, QStringLiteral("SELECT Name, Made FROM Item WHERE Kind = 'A' ORDER BY ItemId"));
    ASSERT_TRUE(reader.Next());
    auto all = Open(QStringLiteral("SELECT Name, Made FROM Item WHERE Kind = 'A' ORDER BY ItemId"), db::adLockReadOnly);
    auto b = Open(QStringLiteral("SELECT Name, Made FROM Item WHERE Kind = 'B' ORDER BY ItemId"), db::adLockReadOnly);
    ASSERT_TRUE(reader.Next());
    EXPECT_EQ(reader.Value(0).toString(), QStringLiteral("nut"));
    EXPECT_FALSE(reader.Next());
    EXPECT_EQ(Render(*all), QStringLiteral("Bolt|1/15/2005;nut|3/4/2005 1:02:03 PM"));
    EXPECT_EQ(Render(*b), QStringLiteral("Washer|12/31/2004"));
    EXPECT_EQ(all->Fields("Made").Type(), db::adDate);

    // Fields of one table under two aliases stay apart however often the query is opened.
    const struct {
        int key;
        const char* name;
        const char* next;
    } rows[] = {{1, "Bolt", "nut"}, {3, "Washer", "O'Brien"}, {1, "Bolt", "nut"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        auto both = Open(QStringLiteral("SELECT a.*, b.* FROM Item AS a INNER JOIN Item AS b ON b.ItemId = a.ItemId + 1 "
                                        "WHERE a.ItemId = %1").arg(r.key));
        EXPECT_EQ(both->Fields("a.Name").Value().toString(), QString::fromUtf8(r.name));
        EXPECT_EQ(both->Fields("b.Name").Value().toString(), QString::fromUtf8(r.next));
        EXPECT_EQ(both->Fields("b.ItemId").Value().toInt(), r.key + 1);
    }
}

// A name spelt otherwise than its column ("Alias.Column", another case) is found again on every
// row, and again anew when the same recordset is opened on another query of as many columns.
TEST_F(RecordsetColumns, OtherSpellingsOfANameFollowTheQuery)
{
    db::Recordset rs;
    rs.Open(QStringLiteral("SELECT a.Kind, b.Descr FROM Kind AS a, Kind AS b WHERE a.Kind = 'A' AND b.Kind = 'B'"), conn,
            db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        EXPECT_EQ(rs.Fields(QStringLiteral("a.Kind")).Value().toString(), QStringLiteral("A"));
        EXPECT_EQ(rs.Fields(QStringLiteral("B.DESCR")).Value().toString(), QStringLiteral("Beta"));
    }
    rs.Close();
    rs.Open(QStringLiteral("SELECT b.Descr, a.Kind FROM Kind AS a, Kind AS b WHERE a.Kind = 'B' AND b.Kind = 'A'"), conn,
            db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
    EXPECT_EQ(rs.Fields(QStringLiteral("a.Kind")).Value().toString(), QStringLiteral("B"));
    EXPECT_EQ(rs.Fields(QStringLiteral("B.DESCR")).Value().toString(), QStringLiteral("Alpha"));
}
