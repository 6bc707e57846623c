// The schema memo: lists kept per connection while its schema stays as it is.
#include "DbFixture.h"

#include "platform/db/SchemaMemo.h"

#include <QDir>

using SchemaMemos = DbFixture;

// Checks when a list stored with SetSchemaMemo can be read back through SchemaMemo under the same
// connection and key. A stored list outlives row writes but is gone once the schema changes,
// whether through this connection, a temporary table, a second connection to the same file or a
// reopening on a copy. While another database is attached, a stored list cannot be read back;
// after Detach, storing works again.
TEST_F(SchemaMemos, KeptUntilTheSchemaChanges)
{
    const QString key = QStringLiteral("columns|ITEM");
    const QStringList columns{QStringLiteral("ITEMID"), QStringLiteral("NAME")};
    EXPECT_FALSE(db::SchemaMemo(*conn, key));
    db::SetSchemaMemo(*conn, key, columns);
    ASSERT_TRUE(db::SchemaMemo(*conn, key));
    EXPECT_EQ(*db::SchemaMemo(*conn, key), columns);
    // Rows do not touch the schema.
    conn->Execute(QStringLiteral("INSERT INTO Kind (Kind, Descr) VALUES ('Z', 'Zeta')"));
    EXPECT_TRUE(db::SchemaMemo(*conn, key));

    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a column added", [&] { conn->ExecuteNative(QStringLiteral("ALTER TABLE Item ADD COLUMN Extra TEXT")); }},
        {"a temporary table made", [&] { conn->ExecuteNative(QStringLiteral("CREATE TEMP TABLE Item (Other TEXT)")); }},
        {"another connection's table", [&] {
             // This change goes through a raw SQLite handle on the same file, so conn runs no
             // statement that could tell it of the new table.
             sqlite3* other = nullptr;
             sqlite3_open(path.toUtf8().constData(), &other);
             sqlite3_exec(other, "CREATE TABLE Elsewhere (X INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         }},
        {"reopened on another file", [&] {
             const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
             // The copy holds the same tables as the file just closed, so the list must go because
             // of the reopening, not because the columns differ.
             conn->Close();
             QFile::copy(path, copy);
             conn->Open(ConnectString(copy));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::SetSchemaMemo(*conn, key, columns);
        ASSERT_TRUE(db::SchemaMemo(*conn, key));
        c.change();
        EXPECT_FALSE(db::SchemaMemo(*conn, key));
    }
}

TEST_F(SchemaMemos, NoneWhileADatabaseIsAttached)
{
    const QString key = QStringLiteral("columns|ITEM");
    const QString other = dir.filePath(QStringLiteral("other.mdb"));
    db::Connection::CreateDatabase(other);
    conn->Attach(other, QStringLiteral("Other"));
    db::SetSchemaMemo(*conn, key, {QStringLiteral("ITEMID")});
    EXPECT_FALSE(db::SchemaMemo(*conn, key));
    conn->Detach(QStringLiteral("Other"));
    db::SetSchemaMemo(*conn, key, {QStringLiteral("ITEMID")});
    EXPECT_TRUE(db::SchemaMemo(*conn, key));
}
