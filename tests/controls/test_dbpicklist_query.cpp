// Row source of the database pick list: statements tried, lookups both ways, the list test.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "controls/GenericDBPickListQuery.h"
#include "platform/db/Connection.h"

namespace
{
// Gives each test its own Jet database with three active agencies and one inactive, already joined
// to a query that shows Name and Code, returns Name and binds Code. A test may add tables or
// change the query without affecting the others.
class DbPickListQuery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp and keeps the test body from running, so no test works
        // with a half-built database.
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("pick.mdb");
        db::Connection::CreateDatabase(path);
        conn = std::make_shared<db::Connection>();
        conn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";");
        conn->Execute("CREATE TABLE Agency (Code CHAR(3), Name VARCHAR(50), Active BIT)");
        conn->Execute("INSERT INTO Agency VALUES ('ABC', 'Alpha', True)");
        conn->Execute("INSERT INTO Agency VALUES ('DEF', 'Delta', True)");
        // The doubled quote stores O'Hara, which later proves that a quote inside a looked-up
        // value does not end the SQL text.
        conn->Execute("INSERT INTO Agency VALUES ('GHI', 'O''Hara', True)");
        // The one inactive row, there to be hidden by a filter on Active.
        conn->Execute("INSERT INTO Agency VALUES ('OLD', 'Retired', False)");
        q.SetDbConnection(conn);
        q.SetTable("Agency");
        q.SetDisplayFields("Name|Code");
        q.SetReturnField("Name");
        q.SetBoundField("Code");
    }
    // Members are destroyed in reverse order, so the query and then this connection pointer are
    // released before the directory is removed together with pick.mdb.
    QTemporaryDir dir;
    ConnectionPtr conn;
    GenericDBPickListQuery q;
};
}

TEST_F(DbPickListQuery, StatementTextJoinsListsUpToTheFirstEmptyItem)
{
    // The empty third item ends the joined list, so Active is left out of the statement.
    // DisplayField counts from 0 and still finds it as item 3.
    q.SetDisplayFields("Name|Code||Active");
    q.SetFilters("Active = True|Code <> 'X'||Ignored");
    EXPECT_EQ(q.SourceText(), "Name, Code from Agency  where Active = True and Code <> 'X'");
    EXPECT_EQ(q.FieldListText(), "Name, Code");
    EXPECT_EQ(q.DisplayField(3), "Active");
    // An index past the end gives empty text, not an error.
    EXPECT_EQ(q.Filter(9), "");
}

TEST_F(DbPickListQuery, LookupsTranslateBothWays)
{
    q.SetFilters("Active = True");
    // With bound true the text is a Name and the result its Code; with false it is the other way
    // round. Retired and OLD are misses because of the filter, and Delt because a part of a name
    // does not match. The last text would match a row if its quotes were taken as SQL instead of
    // as part of the value.
    struct Case { const char* in; bool bound; const char* out; } cases[] = {
        {"Delta", true, "DEF"},   {"Alpha", true, "ABC"},  {"O'Hara", true, "GHI"},
        {"Retired", true, ""},    {"", true, ""},          {"GHI", false, "O'Hara"},
        {"DEF", false, "Delta"},  {"OLD", false, ""},      {"Delt", true, ""},
        {"Alpha' OR 'a'='a", true, ""},
    };
    for (const auto& c : cases) {
        const QString got = c.bound ? q.GetBoundValue(c.in) : q.GetReturnValue(c.in);
        EXPECT_EQ(got, QString::fromUtf8(c.out)) << c.in;
    }
}

// The dictionary's pick lists name the return field and leave the bound field empty, set
// after it: the bound value is then the return field's.
TEST_F(DbPickListQuery, AnEmptyBoundFieldIsTheReturnField)
{
    q.SetReturnField("Code");
    q.SetBoundField("");
    EXPECT_EQ(q.BoundColumn(), "Code");
    EXPECT_EQ(q.GetBoundValue("DEF"), "DEF");
    EXPECT_EQ(q.GetReturnValue("GHI"), "GHI");
    // Although both fields are the same column, a row must still exist: an unknown code is not
    // simply handed back.
    EXPECT_EQ(q.GetBoundValue("XYZ"), "");
}

TEST_F(DbPickListQuery, TypedTextIsCutToItsColumn)
{
    // A longer text is cut to the three-character column and finds the row it starts with; a
    // shorter one is compared whole.
    q.SetReturnField("Code");
    q.SetBoundField("Name");
    // DEFXYZ is cut to DEF and found, XYZABC is cut to XYZ and has no row, and DE is not filled up
    // to match DEF.
    struct Case { const char* text; bool in; const char* msg; } cases[] = {
        {"DEF", true, ""}, {"DEFXYZ", true, ""}, {"ABCDEF", true, ""}, {"DE", false, "Not in valid list"},
        {"XYZABC", false, "Not in valid list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The old text shows that success clears the message instead of leaving it alone.
        QString msg = "stale";
        EXPECT_EQ(q.InPickList(c.text, true, msg), c.in);
        EXPECT_EQ(msg, QString::fromUtf8(c.msg));
    }
    // The lookup cuts its text in the same way as the list test: DEFXYZ becomes DEF, whose Name is
    // Delta.
    EXPECT_EQ(q.GetBoundValue("DEFXYZ"), "Delta");
}

TEST_F(DbPickListQuery, NumbersAreNotCutToTheirSize)
{
    // A number column's size counts bytes, not characters: 12345 is looked up whole.
    conn->Execute("CREATE TABLE Channel (Number INTEGER, Name VARCHAR(20))");
    conn->Execute("INSERT INTO Channel VALUES (12345, 'Long')");
    // Jet's INTEGER takes four bytes. Cut to four characters, 12345 would become 1234 and give
    // Short, so both rows are needed to show the difference.
    conn->Execute("INSERT INTO Channel VALUES (1234, 'Short')");
    q.SetTable("Channel");
    q.SetDisplayFields("Number|Name");
    q.SetReturnField("Name");
    q.SetBoundField("Number");
    EXPECT_EQ(q.GetReturnValue("12345"), "Long");
    EXPECT_EQ(q.GetReturnValue("1234"), "Short");
}

TEST_F(DbPickListQuery, BlankTextsAndAllowBlank)
{
    QString msg;
    // Text made of spaces counts as blank, and the second argument alone decides whether it is
    // accepted.
    EXPECT_TRUE(q.InPickList("   ", true, msg));
    EXPECT_EQ(msg, "");
    EXPECT_FALSE(q.InPickList("   ", false, msg));
    EXPECT_EQ(msg, "May Not Be Blank");
}

TEST_F(DbPickListQuery, RowsThatCannotBeReadAdmitNothingAndSayWhy)
{
    q.SetTable("NoSuchTable");
    QString msg;
    EXPECT_FALSE(q.InPickList("Alpha", true, msg));
    EXPECT_TRUE(msg.startsWith("The list could not be read: ")) << msg.toStdString();
    EXPECT_FALSE(q.LastError().isEmpty());
    EXPECT_EQ(q.GetBoundValue("Alpha"), "");
    // SetTable had changed the source, yet after the failed read the query no longer counts as
    // stale.
    EXPECT_FALSE(q.Stale());
}

TEST_F(DbPickListQuery, OrderClauseTheDatabaseRejectsFallsBackToPlainStatements)
{
    // A computed column cannot be ordered by its expression text with an alias: the plain
    // statements still read the rows.
    q.SetDisplayFields("Name AS N|Code AS C");
    // The opened rows carry the aliases as their column names, so the return and bound fields must
    // use those and not the table's own names.
    q.SetReturnField("N");
    q.SetBoundField("C");
    q.InitTable();
    ASSERT_TRUE(q.RowsOpen()) << q.LastError().toStdString();
    EXPECT_EQ(q.GetBoundValue("Delta"), "DEF");
}

TEST_F(DbPickListQuery, StaleOnlyAfterTableOrDistinctChange)
{
    q.InitTable();
    ASSERT_TRUE(q.RowsOpen());
    // Display fields and filters can change while the rows are open without marking them stale, so
    // the next lookup still answers from the old rows.
    q.SetDisplayFields("Code");
    q.SetFilters("Active = False");
    EXPECT_FALSE(q.Stale());
    EXPECT_EQ(q.GetBoundValue("Alpha"), "ABC");  // old rows until rebuilt
    q.SetDistinct(true);
    EXPECT_FALSE(q.Stale());
    // Setting distinct to true just before left the rows current; this call changes the setting
    // and makes them stale.
    q.SetDistinct(false);
    EXPECT_TRUE(q.Stale());
    // Name must be selected again before the rebuild, as the lookup searches by it. The rebuilt
    // rows hold just the inactive agency, so Alpha is gone and Retired gives OLD.
    q.SetDisplayFields("Name|Code");
    EXPECT_EQ(q.GetBoundValue("Alpha"), "");  // rebuilt with the filter
    EXPECT_EQ(q.GetBoundValue("Retired"), "OLD");
}

TEST_F(DbPickListQuery, HandedInRowsAreTheSourceWhenNoTable)
{
    auto rows = std::make_shared<db::Recordset>();
    rows->Open("select Name, Code from Agency where Code = 'GHI'", conn, db::adOpenStatic, db::adLockOptimistic);
    GenericDBPickListQuery own;
    own.SetReturnField("Name");
    own.SetBoundField("Code");
    // This query has neither a table nor a connection of its own. It keeps the very recordset it
    // is given, and Alpha is missing because those rows were limited to GHI.
    own.SetDataRecordSet(rows);
    own.InitTable();
    EXPECT_FALSE(own.Stale());
    EXPECT_EQ(own.DataRecordSet(), rows);
    EXPECT_EQ(own.GetBoundValue("O'Hara"), "GHI");
    EXPECT_EQ(own.GetBoundValue("Alpha"), "");
}

TEST_F(DbPickListQuery, DesignTimeRunsNoQuery)
{
    q.SetRunModeProvider([] { return false; });
    QString msg;
    // Outside run mode a lookup gives back its input, a named field is empty and the list test
    // accepts the text, even though blank is not allowed. No recordset may be opened on the way.
    EXPECT_EQ(q.GetBoundValue("Alpha"), "Alpha");
    EXPECT_EQ(q.GetValueByFieldName("Code"), "");
    EXPECT_TRUE(q.InPickList("anything", false, msg));
    EXPECT_EQ(q.HeldRecordSet(), nullptr);
    q.SetRunModeProvider(nullptr);
    // With the provider removed, loading alone has the same effect: ABC comes back instead of
    // Alpha.
    q.SetLoading(true);
    EXPECT_EQ(q.GetReturnValue("ABC"), "ABC");
}

TEST_F(DbPickListQuery, FoundRowBecomesCurrent)
{
    EXPECT_TRUE(q.FindRow("Name", "Delta"));
    EXPECT_EQ(q.GetValueByFieldName("Code"), "DEF");
    EXPECT_EQ(q.GetValueByFieldName("NoSuchColumn"), "");
    EXPECT_EQ(q.GetValueByFieldName(""), "");
    // A failed search also gives up the row found before, so Code reads as empty and not as
    // Delta's DEF.
    EXPECT_FALSE(q.FindRow("Name", "Nobody"));
    EXPECT_EQ(q.GetValueByFieldName("Code"), "");
}

TEST_F(DbPickListQuery, RowsOpenForChangeAndAnUnreadableCurrentRowCountsAsFound)
{
    ASSERT_TRUE(q.FindRow("Name", "Delta"));
    // The Choose Item dialog edits these rows.
    EXPECT_EQ(q.DataRecordSet()->LockType(), db::adLockOptimistic);
    // The current row is Delta and cannot be compared through a column that does not exist. It
    // then counts as the match, so any text gives its code DEF.
    q.SetReturnField("NoSuchColumn");
    EXPECT_EQ(q.GetBoundValue("anything"), "DEF");
}
