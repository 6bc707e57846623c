// A row a list read, checked against what is stored when the list stores, deletes or hands it
// back: another program on the same file has changed it, deleted it, or left it as it was.
#include "DbFixture.h"

#include "platform/db/Recordset.h"
#include "shared/ListedRows.h"

namespace {

class ListedRowsTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("CREATE TABLE Lib (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Low DOUBLE, Note TEXT)");
        exec("CREATE TABLE Stamped (ID INTEGER PRIMARY KEY, Name TEXT, Timestamp DATETIME)");
        Fill();
    }
    void Fill()
    {
        exec("DELETE FROM Lib");
        exec("INSERT INTO Lib VALUES (1, 'Acme', 0.1, NULL), (2, 'Bolt', 2.5e9, 'x')");
        exec("DELETE FROM Stamped");
        exec("INSERT INTO Stamped VALUES (1, 'Mask', '2025-01-02 03:04:05')");
    }
    // The row as a list reads it: keyed by ID, or by every value when unkeyed.
    ListedRows::Row Read(const QString& table, int id, bool keyed)
    {
        ListedRows::Row row{table, {}, {}};
        RecordsetPtr rs = conn->Execute("select * from " + table + " where ID = " + QString::number(id));
        for (int i = 0; i < rs->Fields().Count(); ++i) {
            const db::Field& f = rs->Fields(i);
            (keyed && f.Name() == "ID" ? row.key : row.values).push_back({f.Name(), f.Value()});
        }
        return row;
    }
    void OtherProgram(const QString& sql)
    {
        db::Connection other;
        other.Open(connectString());
        other.Execute(sql);
        other.Close();
    }
};

TEST_F(ListedRowsTest, TheRowIsJudgedAgainstWhatAnotherProgramStoredSinceTheListRead)
{
    using S = ListedRows::State;
    struct Case {
        const char* name;
        const char* table;
        int id;
        const char* other;   // what the other program does between the read and the check
        S keyed, unkeyed;
    } cases[] = {
        {"nothing", "Lib", 1, nullptr, S::AsRead, S::AsRead},
        {"a number written again as it was", "Lib", 1, "update Lib set Low = 0.1 where ID = 1", S::AsRead, S::AsRead},
        {"a Null made an empty text", "Lib", 1, "update Lib set Note = '' where ID = 1", S::Changed, S::Gone},
        {"only the letter case of a name", "Lib", 1, "update Lib set Name = 'ACME' where ID = 1", S::Changed, S::Gone},
        {"a number", "Lib", 2, "update Lib set Low = 2.6e9 where ID = 2", S::Changed, S::Gone},
        {"deleted", "Lib", 2, "delete from Lib where ID = 2", S::Gone, S::Gone},
        {"deleted, another row left as it was", "Lib", 1, "delete from Lib where ID = 2", S::AsRead, S::AsRead},
        // With a Timestamp, it alone tells: another program's store stamps it. Without a key, the
        // row is found by every value read.
        {"stamped", "Stamped", 1, "update Stamped set Timestamp = '2026-01-01 00:00:00' where ID = 1", S::Changed,
         S::Gone},
        {"a field changed under the same stamp", "Stamped", 1, "update Stamped set Name = 'Other' where ID = 1",
         S::AsRead, S::Gone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill();
        const ListedRows::Row keyed = Read(c.table, c.id, true);
        const ListedRows::Row unkeyed = Read(c.table, c.id, false);
        if (c.other)
            OtherProgram(c.other);
        EXPECT_EQ(ListedRows::StateOf(conn, keyed), c.keyed);
        EXPECT_EQ(ListedRows::StateOf(conn, unkeyed), c.unkeyed);
    }
}

// A row taken as read from a recordset on it: its values before an edit pending in it, found by
// its key and then judged by its stamp alone where it keeps one, else by its other values; without
// a key by every value.
TEST_F(ListedRowsTest, ARowIsTakenAsReadFromTheRecordsetOnIt)
{
    using S = ListedRows::State;
    struct Case {
        const char* name;
        const char* table;
        int id;
        QStringList keys;
        QStringList columns;   // the values kept besides the key
        const char* other;
        S state;
    } cases[] = {
        {"stamped, keyed", "Stamped", 1, {"id"}, {"Timestamp"}, "update Stamped set Name = 'Other' where ID = 1",
         S::AsRead},
        {"stamped, keyed, stamped again", "Stamped", 1, {"ID"}, {"Timestamp"},
         "update Stamped set Timestamp = '2026-01-01 00:00:00' where ID = 1", S::Changed},
        {"stamped, without a key", "Stamped", 1, {}, {"ID", "Name", "Timestamp"},
         "update Stamped set Name = 'Other' where ID = 1", S::Gone},
        {"unstamped, keyed", "Lib", 2, {"ID"}, {"Name", "Low", "Note"}, "update Lib set Note = 'y' where ID = 2",
         S::Changed},
        {"unstamped, keyed, untouched", "Lib", 2, {"ID"}, {"Name", "Low", "Note"}, nullptr, S::AsRead},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill();
        auto rs = std::make_shared<db::Recordset>();
        rs->Open("select * from " + QString::fromLatin1(c.table) + " where ID = " + QString::number(c.id), conn,
                 db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        // An edit pending in the recordset is not what was read.
        rs->Fields("Name").SetValue(QStringLiteral("Pending"));
        const ListedRows::Row row = ListedRows::RowAsRead(c.table, rs, c.keys);
        rs->CancelUpdate();
        rs->Close();
        QStringList keys, columns;
        for (const auto& [column, value] : row.key)
            keys << column;
        for (const auto& [column, value] : row.values) {
            columns << column;
            if (column == "Name") {
                EXPECT_NE(CStr(value), "Pending");
            }
        }
        EXPECT_EQ(keys.join('|'), c.keys.join('|').replace("id", "ID"));
        EXPECT_EQ(columns, c.columns);
        if (c.other)
            OtherProgram(c.other);
        EXPECT_EQ(ListedRows::StateOf(conn, row), c.state);
    }
}

TEST(ListedRows, TheRefusalsSayWhatBecameOfTheRowAndWhatTheListShows)
{
    using S = ListedRows::State;
    using U = ListedRows::Use;
    struct Case {
        S state;
        U use;
        bool keyed, listShown;
        const char* text;
    } cases[] = {
        {S::AsRead, U::Store, true, true, ""},
        {S::Changed, U::Store, true, true,
         "This Policy was changed by another user or program since this list was read, so your changes were not "
         "stored.\r\n\r\nThe list now shows what is stored: make your changes again if you still need them."},
        {S::Gone, U::Store, true, true,
         "This Policy was deleted by another user or program since this list was read, so your changes were not "
         "stored.\r\n\r\nThe list now shows what is stored."},
        {S::Gone, U::Store, false, true,
         "This Policy was changed or deleted by another user or program since this list was read, so your changes "
         "were not stored.\r\n\r\nThe list now shows what is stored: make your changes again if you still need them."},
        {S::Changed, U::Delete, true, true,
         "This Policy was changed by another user or program since this list was read, so it was not deleted."
         "\r\n\r\nThe list now shows what is stored: delete it again if you still mean to."},
        {S::Gone, U::Delete, true, true,
         "This Policy was already deleted by another user or program since this list was read.\r\n\r\nThe list now "
         "shows what is stored."},
        {S::Gone, U::Pick, true, true,
         "This Policy was deleted by another user or program since this list was read, so it was not taken.\r\n\r\n"
         "The list now shows what is stored: choose again."},
        {S::Gone, U::Pick, true, false,
         "This Policy was deleted by another user or program since this list was read, so it was not taken."},
        {S::Gone, U::Open, true, true,
         "This Policy was deleted by another user or program since this list was read, so it was not opened.\r\n\r\n"
         "The list now shows what is stored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListedRows::Refusal(c.state, c.use, "Policy", c.keyed, c.listShown), QString::fromUtf8(c.text));
    }
    EXPECT_TRUE(ListedRows::Refusal(S::Gone, U::Pick, QString(), true).startsWith("This row was deleted"));
}

}  // namespace
