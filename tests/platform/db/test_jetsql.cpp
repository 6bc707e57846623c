// Jet SQL as the program writes it, checked by the rows it returns on the fixture.
#include "DbFixture.h"

#include "platform/db/JetSql.h"

using JetQueries = DbFixture;

// The whole result is compared as one text, so row order counts. A query that returns several
// different rows therefore needs an ORDER BY; the DISTINCTROW case does without because its two
// rows are equal.
TEST_F(JetQueries, ReturnTheRowsJetWould)
{
    // The rounding cases go to the even neighbour at a half: Round(2.5) and CLng(2.5) give 2,
    // Round(3.5) gives 4. Int goes down and Fix towards zero, so -2.5 becomes -3 and -2. DateAdd
    // by a month stops at the month's end, from January 31 to February 28, and cuts a fraction of
    // an hour, so 1.5 moves 02:00 to 03:00. DateDiff by month counts month changes, not full
    // months: January 31 to March 1 is 2.
    const struct {
        // Null takes part in many cases through O'Brien. Qty > 5 is not true for his Null Qty, so
        // IIf takes its second choice, 'small'. Arithmetic with Null stays Null, while & treats it
        // as empty text. In the nested LEFT JOIN the inner join is made first and leaves just kind
        // B with Washer, whose Qty is 0, so Bolt, nut and O'Brien get Null.
        const char* sql;
        // In the form Render gives: "10|.;5|small.;0|.;-1|x." is four rows of two fields. An empty
        // string expects no rows, as for the name that looks like a DROP TABLE statement: it stays
        // a plain value and matches nothing.
        const char* rows;
    } cases[] = {
        // literals
        {"SELECT Name FROM Item WHERE Made = #1/15/2005#", "Bolt"},
        {"SELECT Name FROM Item WHERE Made >= #2005-01-01# ORDER BY Made", "Bolt;nut"},
        {"SELECT Name FROM Item WHERE Made = #3/4/2005 1:02:03 PM#", "nut"},
        {"SELECT Name FROM Item WHERE Done = True ORDER BY ItemId", "Bolt;Washer"},
        {"SELECT Name FROM Item WHERE Not Done ORDER BY ItemId", "nut;O'Brien"},
        {"SELECT Name FROM Item WHERE Name = \"nut\"", "nut"},
        {"SELECT Name FROM Item WHERE Name = 'O''Brien'", "O'Brien"},
        // text compares without regard to case
        {"SELECT Name FROM Item WHERE Kind = 'a' ORDER BY ItemId", "Bolt;nut"},
        {"SELECT Name FROM Item WHERE Name = 'BOLT'", "Bolt"},
        // & joins texts, Null as empty
        {"SELECT Name & '-' & Note FROM Item ORDER BY ItemId", "Bolt-;nut-small;Washer-;O'Brien-x"},
        {"SELECT Qty & '' FROM Item WHERE ItemId = 1", "10"},
        {"SELECT Price & ' each' FROM Item WHERE ItemId = 3", "2 each"},
        // functions
        {"SELECT IIf(Qty > 5, 'big', 'small') FROM Item ORDER BY ItemId", "big;small;small;small"},
        {"SELECT Nz(Qty, -1), Nz(Note) & '.' FROM Item ORDER BY ItemId", "10|.;5|small.;0|.;-1|x."},
        {"SELECT Name FROM Item WHERE IsNull(Qty)", "O'Brien"},
        {"SELECT Int(-2.5), Fix(-2.5), Abs(-3), Sgn(-7), Round(2.5), Round(3.5), Round(1.235, 2)", "-3|-2|3|-1|2|4|1.24"},
        {"SELECT Val('12.5abc'), Str(5), Str(-5), CStr(2.5), CLng(2.5), CDbl('1.5')", "12.5| 5|-5|2.5|2|1.5"},
        {"SELECT Len('abc'), Left('abcdef', 2), Right('abcdef', 2), Mid('abcdef', 2, 3), Mid('abcdef', 4), InStr('Hello', 'L'), InStr(4, 'Hello', 'l')",
         "3|ab|ef|bcd|def|3|4"},
        {"SELECT UCase('ab'), LCase('AB'), '[' & Trim('  a  ') & ']', LTrim('  a'), RTrim('a  ') & '|'", "AB|ab|[a]|a|a|"},
        {"SELECT Format(#3/4/2005#, 'yyyy-mm-dd'), Format(1234.5, '#,##0.00'), Format(7, '000'), Format(#3/4/2005 1:02:03 PM#, 'hh:nn:ss'), Format(0.5, 'Percent')",
         "2005-03-04|1,234.50|007|13:02:03|50.00%"},
        {"SELECT Format(#3/4/2005#, 'mmm d, yyyy'), Format(Made, 'Short Date') FROM Item WHERE ItemId = 2", "Mar 4, 2005|3/4/2005"},
        {"SELECT DateAdd('d', 1, #2/28/2005#), DateAdd('m', 1, #1/31/2005#), DateDiff('m', #1/31/2005#, #3/1/2005#), DateDiff('d', #3/1/2005#, #2/28/2005#), Year(#3/4/2005#)",
         "3/1/2005|2/28/2005|2|-1|2005"},
        // hours, minutes and seconds added to stored dates, across days and years; other forms alike
        {"SELECT DateAdd('h', -5, '2005-03-01 02:30:00'), DateAdd('n', 90, '2005-12-31 23:00:00'), DateAdd('S', 1, '2005-03-01 00:00:00'), DateAdd('h', 1, '2005-03-01T02:00:00'), DateAdd('h', 1.5, '2005-03-01 02:00:00')",
         "2/28/2005 9:30:00 PM|1/1/2006 12:30:00 AM|3/1/2005 12:00:01 AM|3/1/2005 3:00:00 AM|3/1/2005 3:00:00 AM"},
        {"SELECT Log(Exp(1)), Sqr(16), 7 Mod 3, 7 \\ 2, 7 / 2, 2 ^ 3", "1|4|1|3|3.5|8"},
        {"SELECT Name FROM Item WHERE Year(Made) = 2004", "Washer"},
        {"SELECT Name FROM Item WHERE Made < Date() AND Made > DateAdd('yyyy', -100, Now()) ORDER BY ItemId", "Bolt;nut;Washer"},
        // Like, both wildcard sets, without regard to case
        {"SELECT Name FROM Item WHERE Name Like 'b*'", "Bolt"},
        {"SELECT Name FROM Item WHERE Name Like '%ER'", "Washer"},
        {"SELECT Name FROM Item WHERE Name Like 'N?t'", "nut"},
        {"SELECT Name FROM Item WHERE Name Like 'n_t'", "nut"},
        {"SELECT Name FROM Item WHERE Name Like '[bw]*' ORDER BY ItemId", "Bolt;Washer"},
        {"SELECT Name FROM Item WHERE Name Like '[!bw]*' ORDER BY ItemId", "nut;O'Brien"},
        {"SELECT Name FROM Item WHERE Name Not Like '*o*' ORDER BY ItemId", "nut;Washer"},
        {"SELECT 'A1' Like '[a-c]#', 'x' Like '#'", "1|0"},
        // with % or _ in the pattern, *, ? and # are plain characters; brackets escape
        {"SELECT 'Unit #3' Like 'unit #3%', 'a*b' Like 'a*%', 'axb' Like 'a*%', 'a?' Like 'a?_'", "1|1|0|0"},
        {"SELECT '50%' Like '50[%]%', 'a_b' Like 'a[_]b%', 'axb' Like 'a[_]b%', '[x]' Like '[[]x]%'", "1|1|0|1"},
        {"SELECT StrComp('abc', 'ABC', 0), StrComp('abc', 'ABC', 1), StrComp('a', 'b'), StrComp(Null, 'b')", "1|0|-1|~"},
        {"SELECT mt.Name FROM Item mt /* TS_FROM */ WHERE (mt.ItemId) in ( select mt.ItemId from Item mt, Kind qt where  mt.Kind = qt.Kind and (qt.Descr like 'BET%'))", "Washer"},
        {"select distinct( Kind )  AS K FROM Item where Kind in ('A' ,'B') order by Kind", "A;B"},
        // a bracketed qualified name is the column of that table
        {"SELECT Item.Name FROM Item INNER JOIN Kind ON Kind.Kind = Item.Kind WHERE [Kind.Descr] = 'Beta'", "Washer"},
        {"SELECT (select val(max(Qty) & '') from Item), Max(Int(Price)) FROM Item WHERE Kind = 'A'", "10|1"},
        {"select IIF(IsNull(Note),Null,IIF(Note like '%mal%','S',Null)) as T from Item order by ItemId", "~;S;~;~"},
        {"SELECT Name FROM Item mt WHERE not exists (select 'x' FROM Kind qt where qt.Kind = mt.Kind)", "O'Brien"},
        // a row value compares several key fields at once
        {"SELECT Name FROM Item v1 WHERE (v1.Kind,v1.Name) in ( select mt.Kind,mt.Name from Item mt where mt.Qty > 4) ORDER BY ItemId", "Bolt;nut"},
        {"SELECT Name FROM Item v1 WHERE NOT (v1.Kind, v1.ItemId) IN (SELECT Kind, 1 FROM Kind) ORDER BY ItemId", "nut;Washer;O'Brien"},
        // clauses
        {"SELECT TOP 2 Name FROM Item ORDER BY Qty DESC", "Bolt;nut"},
        {"SELECT DISTINCTROW Kind FROM Item WHERE Kind = 'A'", "A;A"},
        {"SELECT DISTINCT Kind FROM Item ORDER BY Kind", "A;B;C"},
        {"SELECT [Order], [Value] FROM Item WHERE ItemId = 3", "2|7"},
        {"SELECT Item.Order, Item.Value, Timestamp.Value FROM Item, Item AS Timestamp WHERE Item.ItemId = 1 AND Timestamp.ItemId = 3", "3|2.5|7"},
        {"SELECT Item!Name FROM Item WHERE ItemId = 1", "Bolt"},
        {"SELECT i.Name, k.Descr FROM (Item AS i INNER JOIN Kind AS k ON i.Kind = k.Kind) ORDER BY i.Name", "Bolt|Alpha;nut|Alpha;Washer|Beta"},
        {"SELECT Item.Name FROM (Item INNER JOIN Kind ON Item.Kind = Kind.Kind) INNER JOIN Kind AS k2 ON k2.Kind = Item.Kind WHERE k2.Descr = 'Beta'", "Washer"},
        {"SELECT i.Name, j.Name FROM Item AS i LEFT JOIN (Kind AS k INNER JOIN Item AS j ON j.Kind = k.Kind AND j.Qty = 0) ON k.Kind = i.Kind ORDER BY i.ItemId", "Bolt|~;nut|~;Washer|Washer;O'Brien|~"},
        {"SELECT i.Name, k.Descr FROM Item i LEFT JOIN Kind k ON i.Kind = k.Kind WHERE k.Kind Is Null", "O'Brien|~"},
        {"SELECT Count(*), Sum(Qty), Min(Name), Max(Made), First(Name), Last(Name) FROM Item", "4|15|Bolt|3/4/2005 1:02:03 PM|Bolt|O'Brien"},
        {"SELECT Kind, Count(*) AS N FROM Item GROUP BY Kind HAVING Count(*) > 1", "A|2"},
        {"SELECT Name FROM Item WHERE Qty Between 1 And 9", "nut"},
        {"SELECT Name FROM Item WHERE Kind In ('B', 'C') ORDER BY ItemId", "Washer;O'Brien"},
        {"SELECT Name FROM Item WHERE Kind Not In (SELECT Kind FROM Kind) ", "O'Brien"},
        {"SELECT Name FROM Item WHERE Exists (SELECT * FROM Kind WHERE Kind.Kind = Item.Kind) ORDER BY ItemId", "Bolt;nut;Washer"},
        {"SELECT Kind FROM Kind UNION SELECT Kind FROM Item ORDER BY Kind", "A;B;C"},
        {"SELECT Name FROM Item WHERE Qty > 0 And (Kind = 'B' Or Price < 1)", "nut"},
        {"SELECT -Qty * 2 + 1 FROM Item WHERE ItemId = 2", "-9"},
        {"SELECT Qty / 4, Qty / Null, Qty / Price FROM Item WHERE ItemId = 2", "1.25|~|20"},
        // + joins texts and moves dates; - counts days
        {"SELECT Name + '!', Qty + Price, Made + 1, Made - 15, #3/1/2005# - Made FROM Item WHERE ItemId = 1", "Bolt!|11.5|1/16/2005|12/31/2004|45"},
        {"SELECT Name FROM Item WHERE Made > #3/20/2005# - 30", "nut"},
        {"SELECT Qty + Null, 1 + 2, '1' + 2 FROM Item WHERE ItemId = 1", "~|3|3"},
        {"SELECT Name FROM Item WHERE Name = '; DROP TABLE Item; --'", ""},
    };
    // The checks in the loop are non-fatal, so one wrong case does not hide the cases after it.
    for (const auto& c : cases) {
        // Without the catch, a query the layer refuses would end the test at that case, with no
        // word of which statement it was.
        try {
            EXPECT_EQ(Rows(QString::fromUtf8(c.sql)), QString::fromUtf8(c.rows)) << c.sql;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.sql << ": " << e.Description().toStdString();
        }
    }
}

// The cases run in order on the same data, and later ones build on earlier ones. Copy is made
// empty, filled with four rows, and then emptied by three deletes of 2, 1 and 1 rows. Small must
// be taken while nut's Qty is still 5, because a later UPDATE raises it to 6 and the condition Qty
// < 6 would miss it. Put a new case where its change does not disturb those below.
TEST_F(JetQueries, StatementsChangeTheData)
{
    // The column order, Name before Qty, matters. The first insert into Two selects Qty, Name
    // without a column list and still gives "Bolt|10", so columns are matched by name there. With
    // a list, position decides: (Qty, Name) takes nut's Order 1 and Kind 'A', which reads back as
    // "A|1".
    conn->Execute("CREATE TABLE Two (Name TEXT(50), Qty LONG)");
    const struct {
        const char* statement;
        // The rows written or removed by the statement. SELECT INTO counts the rows it copies, so
        // a copy WHERE False gives 0 although it makes the table.
        long affected;
        // A query run right after the statement, since the count alone would not show which rows
        // or columns changed.
        const char* check;
        // In the last case Instr finds 'sh' at 3 in 'Washer'. Left takes 3 characters, 'Was',
        // Right takes 6 - 3 = 3, 'her', and the joined Note is 'Washer' again, in place of the
        // 'Beta!' an earlier case stored.
        const char* rows;
    } cases[] = {
        {"SELECT * INTO Copy FROM Item WHERE False", 0, "SELECT Count(*) FROM Copy", "0"},
        {"INSERT INTO Copy SELECT * FROM Item", 4, "SELECT Name FROM Copy WHERE Kind = 'A' ORDER BY ItemId", "Bolt;nut"},
        {"INSERT INTO Two SELECT Qty, Name FROM Item WHERE ItemId = 1", 1, "SELECT Name, Qty FROM Two", "Bolt|10"},
        {"INSERT INTO Two (Qty, Name) SELECT [Order], Kind FROM Item WHERE ItemId = 2", 1, "SELECT Name, Qty FROM Two WHERE Name = 'A'", "A|1"},
        {"SELECT Name, Qty INTO Small FROM Item WHERE Qty < 6 ORDER BY Qty", 2, "SELECT * FROM Small", "Washer|0;nut|5"},
        {"SELECT * INTO Picked FROM (SELECT Name, Qty FROM Item WHERE Qty > 0) WHERE Qty < 10", 1, "SELECT * FROM Picked", "nut|5"},
        {"DELETE * FROM Copy WHERE Kind = 'A'", 2, "SELECT Name FROM Copy ORDER BY ItemId", "Washer;O'Brien"},
        {"DELETE Copy.* FROM Copy INNER JOIN Kind ON Copy.Kind = Kind.Kind WHERE Kind.Descr = 'Beta'", 1, "SELECT Name FROM Copy", "O'Brien"},
        {"delete from Copy b where exists (select True from Item a where a.ItemId = b.ItemId)", 1, "SELECT Count(*) FROM Copy", "0"},
        {"UPDATE Item AS a SET a.Qty = a.Qty + 1 WHERE a.Kind = 'A'", 2, "SELECT Qty FROM Item WHERE Kind = 'A' ORDER BY ItemId", "11;6"},
        {"UPDATE Item INNER JOIN Kind ON Item.Kind = Kind.Kind SET Item.Note = Kind.Descr & '!' WHERE Kind.Kind = 'B'", 1, "SELECT Note FROM Item WHERE ItemId = 3", "Beta!"},
        {"UPDATE Item SET Done = Not Done, Made = #7/4/2006 6:00:00 PM# WHERE ItemId = 4", 1, "SELECT Done, Made FROM Item WHERE ItemId = 4", "True|7/4/2006 6:00:00 PM"},
        {"UPDATE Item SET Qty = 7 \\ 2 WHERE Name = 'Bolt'", 1, "SELECT Qty FROM Item WHERE ItemId = 1", "3"},
        {"INSERT INTO Kind VALUES ('D', 'Delta')", 1, "SELECT Descr FROM Kind WHERE Kind = 'd'", "Delta"},
        {"UPDATE Item AS T SET T.Note = iif(T.Name LIKE '%sh%', LEFT(T.Name, Instr(1, T.Name, 'sh')) & RIGHT(T.Name, (LEN(T.Name) - Instr(1, T.Name, 'sh'))), T.Note) WHERE T.ItemId = 3",
         1, "SELECT Note FROM Item WHERE ItemId = 3", "Washer"},
    };
    for (const auto& c : cases) {
        try {
            // No case expects -1, so a count that Execute failed to store shows up as a mismatch.
            long n = -1;
            conn->Execute(QString::fromUtf8(c.statement), &n);
            EXPECT_EQ(n, c.affected) << c.statement;
            // Inside the same try, so an error raised by the check query is also reported under
            // the statement it belongs to.
            EXPECT_EQ(Rows(QString::fromUtf8(c.check)), QString::fromUtf8(c.rows)) << c.statement;
        } catch (const db::DbError& e) {
            ADD_FAILURE() << c.statement << ": " << e.Description().toStdString();
        }
    }
}

// The text of an INSERT with SELECT * stays the same while the columns behind the star change.
// Columns remembered from the first run would still name Qty, which the second Src does not have.
TEST_F(JetQueries, InsertSelectTakesTheColumnsOfASourceTableMadeAnew)
{
    // WHERE False copies the columns and no rows, so the rows found in Dst at the end come from
    // the two inserts.
    conn->Execute("SELECT * INTO Dst FROM Item WHERE False");
    conn->Execute("SELECT ItemId, Name, Qty INTO Src FROM Item WHERE ItemId = 1");
    // Runs the text once while Src has three columns. Without this first run there would be
    // nothing remembered that could be out of date at the second.
    conn->Execute("INSERT INTO Dst SELECT * FROM Src");
    conn->Execute("DROP TABLE Src");
    // The same table name with one column fewer, and another item, so the second insert adds a row
    // that can be told from the first.
    conn->Execute("SELECT ItemId, Name INTO Src FROM Item WHERE ItemId = 2");
    long n = -1;
    conn->Execute("INSERT INTO Dst SELECT * FROM Src", &n);
    EXPECT_EQ(n, 1);
    // Bolt came with its Qty of 10. The second Src had no Qty, so nut's stays Null, although nut
    // has 5 in Item.
    EXPECT_EQ(Rows("SELECT Name, Qty FROM Dst ORDER BY ItemId"), QStringLiteral("Bolt|10;nut|~"));
}

// Copy gets its columns from a SELECT INTO and T2 from CREATE TABLE, and both must report the
// types the program expects from Jet. Neither table has rows while the types are read, so the
// answers must come from the column definitions and not from stored values.
TEST_F(JetQueries, CopiedAndCreatedTablesKeepJetColumnTypes)
{
    conn->Execute("SELECT * INTO Copy FROM Item WHERE False");
    // Item has a constraint named PK too, so this also shows that the name can be used again in
    // another table.
    conn->Execute("CREATE TABLE T2 (Id COUNTER CONSTRAINT PK PRIMARY KEY, Code TEXT(5) NOT NULL, Flag YESNO, "
                  "Amount CURRENCY, At DATETIME, Memo1 MEMO, Small SHORT, Ratio SINGLE, Big DOUBLE)");
    // A column added later must report its type and length just like those made with the table;
    // the last case checks Extra for this.
    conn->Execute("ALTER TABLE T2 ADD COLUMN Extra TEXT(20)");
    const struct {
        const char* table;
        const char* field;
        int type;
        // Text reports its declared length, 5 for TEXT(5). The number, date and YESNO columns
        // report a fixed size for the type, such as 4 for LONG and 8 for DATETIME.
        long size;
    } cases[] = {
        {"Copy", "Name", db::adVarWChar, 50},  {"Copy", "Made", db::adDate, 8},
        {"Copy", "Done", db::adBoolean, 2},    {"Copy", "Note", db::adLongVarWChar, 536870910},
        {"Copy", "Qty", db::adInteger, 4},     {"T2", "Id", db::adInteger, 4},
        {"T2", "Code", db::adVarWChar, 5},     {"T2", "Flag", db::adBoolean, 2},
        {"T2", "Amount", db::adCurrency, 8},   {"T2", "At", db::adDate, 8},
        {"T2", "Memo1", db::adLongVarWChar, 536870910}, {"T2", "Small", db::adSmallInt, 2},
        {"T2", "Ratio", db::adSingle, 4},      {"T2", "Big", db::adDouble, 8},
        {"T2", "Extra", db::adVarWChar, 20},
    };
    for (const auto& c : cases) {
        auto rs = std::make_shared<db::Recordset>();
        // With adCmdTable the source is a bare table name and not a SELECT.
        rs->Open(QString::fromUtf8(c.table), conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdTable);
        db::Field& f = rs->Fields(QString::fromUtf8(c.field));
        EXPECT_EQ(f.Type(), c.type) << c.table << "." << c.field;
        EXPECT_EQ(f.DefinedSize(), c.size) << c.table << "." << c.field;
    }
    // The counter counts; the key refuses Null; text compares without regard to case.
    conn->Execute("INSERT INTO T2 (Code) VALUES ('ab')");
    conn->Execute("INSERT INTO T2 (Code) VALUES ('cd')");
    // Both codes were stored in lower case and are found in upper case. The ids 1 and 2 come from
    // the counter, as the inserts name just Code.
    EXPECT_EQ(Rows("SELECT Id FROM T2 WHERE Code = 'AB' OR Code = 'CD' ORDER BY Id"), QStringLiteral("1;2"));
    // The index is made over rows already stored. It succeeds because 'ab' and 'cd' differ even
    // without regard to case.
    conn->Execute("CREATE UNIQUE INDEX ix ON T2 (Code) WITH DISALLOW NULL");
    try {
        // 'AB' must collide with the stored 'ab': the unique index has to compare as the queries
        // do, or a key could be stored twice in different case.
        conn->Execute("INSERT INTO T2 (Code) VALUES ('AB')");
        ADD_FAILURE() << "duplicate accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), db::errDuplicateValue);
    }
    // Jet's form names the table after ON, whereas SQLite's own DROP INDEX takes no table.
    conn->Execute("DROP INDEX ix ON T2");
    conn->Execute("DROP TABLE T2");
    auto rs = std::make_shared<db::Recordset>();
    // The missing table must be reported by Open itself, before a caller reads a field or moves.
    EXPECT_THROW(rs->Open("T2", conn, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdTable), db::DbError);
}

// Each text must be refused with errSyntax, in words that tell the reader which part was not
// understood. The cases cover Jet features without a translation, malformed text, a second
// statement after a semicolon, and SQLite statements that are not Jet SQL.
TEST_F(JetQueries, UntranslatableTextFailsNamingTheConstruct)
{
    const struct {
        const char* sql;
        // A piece of the description, looked for without regard to case, so "FOO" is enough for
        // the unknown function Foo(1).
        const char* named;
    } cases[] = {
        {"SELECT TOP 10 PERCENT Name FROM Item", "PERCENT"},
        {"SELECT Foo(1) FROM Item", "FOO"},
        {"SELECT * FROM Item IN 'other.mdb'", "another database file"},
        {"TRANSFORM Count(*) SELECT Kind FROM Item GROUP BY Kind PIVOT Done", "statement not supported"},
        {"SELECT Name FROM Item WHERE", "expression expected"},
        {"SELECT Left('a') FROM Item", "LEFT"},
        {"SELECT Name FROM Item WHERE Made = #31/31/2005#", "invalid date"},
        {"UPDATE Item LEFT JOIN Kind ON Item.Kind = Kind.Kind SET Item.Note = 'x'", "outer join"},
        {"ALTER TABLE Item ALTER COLUMN Name TEXT(80)", "ALTER COLUMN"},
        {"SELECT DISTINCTROW Kind.Descr FROM Kind INNER JOIN Item ON Item.Kind = Kind.Kind", "DISTINCTROW"},
        {"SELECT Name FROM Item; DROP TABLE Item", "unexpected text"},
        {"ATTACH DATABASE 'x.db' AS x", "statement not supported"},
        {"PRAGMA writable_schema = 1", "statement not supported"},
    };
    for (const auto& c : cases) {
        try {
            conn->Execute(QString::fromUtf8(c.sql));
            // Reached when the statement was accepted, which would otherwise pass without a sound.
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.Number(), db::errSyntax) << c.sql;
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.named), Qt::CaseInsensitive))
                << c.sql << " -> " << e.Description().toStdString();
            // What a user is told names the fault, not the statement.
            EXPECT_TRUE(e.Description().startsWith(e.Reason())) << e.Reason().toStdString();
            // The description begins with the reason and may go on to quote the statement. The
            // table name Item serves as the sign that statement text has slipped into the reason.
            EXPECT_FALSE(e.Reason().contains(QStringLiteral("Item"))) << e.Reason().toStdString();
            // The connection must keep the number that was thrown, for callers that look at
            // LastError afterwards.
            EXPECT_EQ(conn->LastError().number, db::errSyntax);
        }
    }
    // Shows that the refused statements changed nothing: the DROP TABLE after the semicolon was
    // not run, and the four items are still there.
    EXPECT_EQ(Rows("SELECT Count(*) FROM Item"), QStringLiteral("4"));
}

// Keys deleted or read in batches, as lists of literals: lists of one length share a
// translation, and find the same rows the literals name.
TEST_F(JetQueries, ListsOfLiteralsOfOneLengthShareOneTranslation)
{
    // The count belongs to JetSql as a whole and not to a connection, so other tests and the
    // fixture's own statements have raised it already. Just the difference says something.
    const long before = db::JetSql::TranslationCount();
    // Translating does not run the statement: item 1, which this text names, is still found at the
    // end.
    const db::JetStatement a = db::JetSql::Translate(QStringLiteral("DELETE FROM Item WHERE ItemId IN (1, 9) OR Name IN ('x', 'y')"));
    const db::JetStatement b = db::JetSql::Translate(QStringLiteral("DELETE FROM Item WHERE ItemId IN (3, 8) OR Name IN ('O''Brien', 'z')"));
    EXPECT_EQ(db::JetSql::TranslationCount() - before, 1);
    EXPECT_EQ(a.sql, b.sql);
    // The values follow the order of the literals in the text, across both lists. Whole numbers
    // arrive as 64-bit integers, and the doubled quote in 'O''Brien' has become a single one.
    EXPECT_EQ(b.values, (QList<Variant>{Variant(qlonglong(3)), Variant(qlonglong(8)), Variant(QStringLiteral("O'Brien")),
                                        Variant(QStringLiteral("z"))}));
    long n = 0;
    conn->Execute(QStringLiteral("DELETE FROM Item WHERE ItemId IN (3, 8) OR Name IN ('O''Brien', 'z')"), &n);
    // Id 3 takes Washer and the name takes O'Brien; 8 and 'z' match nothing. Values bound in the
    // wrong places would give another count.
    EXPECT_EQ(n, 2);
    // The names differ in case from the stored ones and are still found, so a bound text compares
    // as a literal does. Washer is in the list but has been deleted.
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Name IN ('bolt', 'NUT', 'Washer') ORDER BY ItemId"), QStringLiteral("Bolt;nut"));
}

// Dates compared or stored share a translation too: each row's time stamp, bound, finds and
// writes what its literal does.
TEST_F(JetQueries, DatesThatDifferShareOneTranslationAndFindTheirRows)
{
    const long beforeDates = db::JetSql::TranslationCount();
    const db::JetStatement c = db::JetSql::Translate(QStringLiteral("SELECT Name FROM Item WHERE Made = #1/15/2005# AND ItemId > 0"));
    // Written in another date form and with a time, yet it must lead to the same SQL as the date
    // above, since both become one bound value.
    const db::JetStatement d = db::JetSql::Translate(QStringLiteral("SELECT Name FROM Item WHERE Made = #2005-03-04 13:02:03# AND ItemId > 0"));
    EXPECT_EQ(db::JetSql::TranslationCount() - beforeDates, 1);
    EXPECT_EQ(c.sql, d.sql);
    // The date is bound as a QDateTime with its time, and the 0 compared with ItemId follows as
    // the second value.
    EXPECT_EQ(d.values, (QList<Variant>{Variant(QDateTime(QDate(2005, 3, 4), QTime(13, 2, 3))), Variant(qlonglong(0))}));
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Made = #1/15/2005#"), QStringLiteral("Bolt"));
    // One date with a time and one without, both bound in a single statement. Each must equal the
    // form in which the fixture stored it.
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Made = #3/4/2005 1:02:03 PM# OR Made = #2004-12-31#"),
              QStringLiteral("nut;Washer"));
    conn->Execute(QStringLiteral("UPDATE Item SET Made = #2001-02-03 04:05:06# WHERE Name = 'Bolt'"));
    // Reads the stored date back through the other notation, which shows that a bound date is
    // written in the same form that a comparison looks for.
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Made = #2/3/2001 4:05:06 AM#"), QStringLiteral("Bolt"));
    // A date without a time means midnight, so nut, made at 13:02:03 on that day, counts as later.
    // Bolt was moved to 2001 just above, and Washer is from 2004.
    EXPECT_EQ(Rows("SELECT Name FROM Item WHERE Made > #2005-03-04#"), QStringLiteral("nut"));
}

// Needs no fixture, because Translate works on the text alone and opens no database.
TEST(JetSqlCache, ARepeatedTextIsTranslatedOnce)
{
    // A text of this shape must not have been translated earlier in the same run, or the
    // difference below would be 0. As literals are taken out, a new word in the quotes alone does
    // not make the shape new.
    const QString sql = QStringLiteral("SELECT Name FROM Item WHERE Kind = 'cache-probe' AND Done = True");
    const long before = db::JetSql::TranslationCount();
    const db::JetStatement first = db::JetSql::Translate(sql);
    const db::JetStatement second = db::JetSql::Translate(sql);
    EXPECT_EQ(db::JetSql::TranslationCount() - before, 1);
    EXPECT_EQ(first.sql, second.sql);
    // The text compared with Kind becomes the parameter ?1, while True is written into the SQL as
    // 1. That is why a single value is expected below.
    EXPECT_EQ(first.sql, QStringLiteral("SELECT \"Name\" FROM \"Item\" WHERE ((\"Kind\" = ?1) AND (\"Done\" = 1))"));
    EXPECT_EQ(first.values, QList<Variant>{Variant(QStringLiteral("cache-probe"))});
}

// A row's look-up, written with its key as a literal, shares one translation (and one prepared
// statement) with every other row's; literals that shape the statement stay in its text.
TEST(JetSqlCache, TextsThatDifferOnlyInTheirKeysShareOneTranslation)
{
    // Taken just before the first of the two texts: that one adds a translation and the second
    // must add none, which makes the difference 1.
    const long before = db::JetSql::TranslationCount();
    const db::JetStatement a = db::JetSql::Translate(QStringLiteral("SELECT Name FROM Item WHERE ItemId = 7001 AND Kind <> 'shape-probe'"));
    const db::JetStatement b = db::JetSql::Translate(QStringLiteral("SELECT Name FROM Item WHERE ItemId = 7002 AND Kind <> 'O''Brien'"));
    EXPECT_EQ(db::JetSql::TranslationCount() - before, 1);
    EXPECT_EQ(a.sql, b.sql);
    EXPECT_EQ(b.values, (QList<Variant>{Variant(qlonglong(7002)), Variant(QStringLiteral("O'Brien"))}));
    // A whole number, text or date standing alone as a compared, inserted or assigned value, or in
    // a list made up of literals, becomes a parameter, numbered from left to right. Parts of a
    // calculation, function arguments, Like patterns, the decimal 2.5 and the signed -1 stay in
    // the text. One calculated entry keeps its whole list as written: IN (1, 2 + 1) binds nothing.
    // ORDER BY 2 must stay too, because SQLite would take a bound 2 as a constant and not as the
    // second column.
    const struct {
        const char* jet;
        // The exact SQL expected, or null where it is enough that no value was taken out. A
        // column's DEFAULT is such a case: SQLite accepts no parameter there, so the 0 has to
        // remain in the statement.
        const char* sqlite;
    } cases[] = {
        {"SELECT 5 AS n, Name FROM Item WHERE Name Like 'B*' AND Qty = 10 ORDER BY 2",
         "SELECT 5 AS \"n\", \"Name\" FROM \"Item\" WHERE ((\"Name\" LIKE 'B*') AND (\"Qty\" = ?1)) ORDER BY 2"},
        {"SELECT Name FROM Item WHERE Qty = 10 + 1 OR Price = 2.5 OR Qty = -1 OR Name = 'a' & Note",
         "SELECT \"Name\" FROM \"Item\" WHERE ((\"Qty\" = (10 + 1)) OR (\"Price\" = 2.5) OR (\"Qty\" = (-1)) OR "
         "(\"Name\" = jet_cat('a', \"Note\")))"},
        {"INSERT INTO Kind (Kind, Descr) VALUES ('k', Left('abc', 2))",
         "INSERT INTO \"Kind\" (\"Kind\", \"Descr\") VALUES (?1, jet_left('abc', 2))"},
        {"UPDATE Item SET Qty = 3, Note = 'n' WHERE ItemId IN (1, 2)",
         "UPDATE \"Item\" SET \"Qty\" = ?1, \"Note\" = ?2 WHERE (\"ItemId\" IN (?3, ?4))"},
        {"SELECT Name FROM Item WHERE ItemId IN (1, 2 + 1) OR Kind IN ('a', Note) OR ItemId IN (SELECT 4)",
         "SELECT \"Name\" FROM \"Item\" WHERE ((\"ItemId\" IN (1, (2 + 1))) OR (\"Kind\" IN ('a', \"Note\")) OR "
         "(\"ItemId\" IN (SELECT 4)))"},
        {"SELECT Name FROM Item WHERE Made = #2005-01-15# + 1 OR Made BETWEEN #2005-01-01# AND #2005-02-01#",
         nullptr},
        {"CREATE TABLE Probe (Id LONG DEFAULT 0)", nullptr},
    };
    for (const auto& c : cases) {
        // Adds the Jet text to a failure message, since the two expectations below do not print it
        // themselves.
        SCOPED_TRACE(c.jet);
        const db::JetStatement st = db::JetSql::Translate(QString::fromUtf8(c.jet));
        if (c.sqlite)
            EXPECT_EQ(st.sql, QString::fromUtf8(c.sqlite));
        else
            EXPECT_TRUE(st.values.isEmpty());
    }
}
