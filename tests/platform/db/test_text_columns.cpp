// Files whose text columns were declared the old way (MEMO, STRING: numeric affinity, so "007"
// was stored as 7) are brought up to date when opened, in one transaction.
#include "DbFixture.h"
#include "platform/db/SchemaUpgrade.h"

#include <QFile>
#include <sqlite3.h>

namespace {

// QString::arg puts the path in place of %1, so each call gives a whole connection string for one
// file. A test that opens a file twice builds it twice from the same path.
QString ConnectString(const QString& file)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(file);
}

QString One(const ConnectionPtr& c, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    // With -1 SQLite reads up to the terminating zero and compiles the first statement alone. On
    // failure s stays null, so the early return leaves nothing to finalize.
    if (sqlite3_prepare_v2(c->Handle(), sql, -1, &s, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(c->Handle()));
    // Stays a null string when there is no row or the value is NULL; QString compares that equal
    // to an empty one.
    QString v;
    if (sqlite3_step(s) == SQLITE_ROW)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The text pointer belongs to the statement and dies with it, so fromUtf8 has to copy the text
    // before this line.
    sqlite3_finalize(s);
    return v;
}

}  // namespace

// Works on the SQL text alone, with no database. The whole statement is compared, so a lost space,
// quote or comment fails as surely as a wrong type word.
TEST(TextColumnDeclarations, OnlyTheTypeWordOfATextColumnChanges)
{
    struct Case {
        const char* before;
        const char* after;
    };
    // Each entry holds something that could mislead a plain search and replace. STRING(10) must
    // become TEXT(10) with its length kept, the comma in DECIMAL(10, 2) does not start a new
    // column, a doubled quote stays inside its name, the apostrophe in a comment opens no string,
    // and MEMOBOX is a different word from MEMO.
    const Case cases[] = {
        {"CREATE TABLE T (A MEMO, B MEMO COLLATE NOCASE NOT NULL DEFAULT '')",
         "CREATE TABLE T (A LONGTEXT, B LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '')"},
        // A column named Memo keeps its name; a string or comment mentioning MEMO stays.
        {"CREATE TABLE T (Memo memo, [Memo (x)] MEMO, \"a\"\"b\" Memo DEFAULT 'MEMO, STRING', C TEXT(5) -- user's MEMO\n)",
         "CREATE TABLE T (Memo LONGTEXT, [Memo (x)] LONGTEXT, \"a\"\"b\" LONGTEXT DEFAULT 'MEMO, STRING', C TEXT(5) -- user's MEMO\n)"},
        {"CREATE TABLE \"Odd (name\" (K LONG PRIMARY KEY, S STRING(10), CHECK (S <> 'MEMO'), CONSTRAINT Memo UNIQUE (S))",
         "CREATE TABLE \"Odd (name\" (K LONG PRIMARY KEY, S TEXT(10), CHECK (S <> 'MEMO'), CONSTRAINT Memo UNIQUE (S))"},
        {"CREATE TABLE T (A LONGTEXT, Memos DOUBLE, D DATETIME, /* MEMO */ E MEMOBOX)",
         "CREATE TABLE T (A LONGTEXT, Memos DOUBLE, D DATETIME, /* MEMO */ E MEMOBOX)"},
        {"CREATE TABLE T (A DECIMAL(10, 2), B MEMO)", "CREATE TABLE T (A DECIMAL(10, 2), B LONGTEXT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(db::WithTextAffinity(QString::fromUtf8(c.before)), QString::fromUtf8(c.after));
    }
    // The optional second argument collects the columns whose type was changed, quoted as they
    // were written. C TEXT(5) is absent because its type already was text. The index 1 ties this
    // to the second entry above, so keep that entry in its place.
    QStringList columns;
    db::WithTextAffinity(QString::fromUtf8(cases[1].before), &columns);
    EXPECT_EQ(columns, (QStringList{"Memo", "[Memo (x)]", "\"a\"\"b\""}));
}

TEST(TextColumnDeclarations, AnOldFileIsConvertedWhenOpened)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    // The index and the view depend on the table, so the conversion has to leave both usable. Said
    // is declared TEXT from the start and is the column that needs no change.
    RawExec(path, "CREATE TABLE Remark (ID LONG PRIMARY KEY, Note MEMO COLLATE NOCASE, Code STRING(10), "
                  "Said TEXT(20));"
                  "CREATE INDEX RemarkNote ON Remark (Note);"
                  "CREATE VIEW Notes AS SELECT Note FROM Remark;"
                  "INSERT INTO Remark VALUES (1, '007', '1.50', '1e3');");
    auto conn = std::make_shared<db::Connection>();
    conn->Open(ConnectString(path));
    // What the old declaration had already turned into a number is the text of that number now.
    EXPECT_EQ(One(conn, "SELECT typeof(Note) || ' ' || Note || ' ' || typeof(Code) || ' ' || Code FROM Remark"),
              QStringLiteral("text 7 text 1.5"));
    // The same three texts as in row 1, written after the conversion: now 007 and 1.50 keep their
    // zeros.
    conn->Execute(QStringLiteral("INSERT INTO Remark (ID, Note, Code, Said) VALUES (2, '007', '1.50', '1e3')"));
    EXPECT_EQ(One(conn, "SELECT Note || '|' || Code || '|' || Said FROM Remark WHERE ID = 2"),
              QStringLiteral("007|1.50|1e3"));
    // Row 1 had already become 7, so row 2 alone matches. The view still works over the converted
    // table.
    EXPECT_EQ(One(conn, "SELECT count(*) FROM Notes WHERE Note = '007'"), QStringLiteral("1"));
    // SQLite compares index entries with table rows here, so a RemarkNote index still holding
    // numeric keys would be reported.
    EXPECT_EQ(One(conn, "PRAGMA integrity_check"), QStringLiteral("ok"));
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QStringLiteral("SELECT Note, Code FROM Remark"), conn, db::adOpenKeyset, db::adLockReadOnly,
             db::adCmdText);
    // The declared type decides what the recordset reports: LONGTEXT gives the long type, TEXT(10)
    // the bounded one.
    EXPECT_EQ(rs->Fields(0).Type(), db::adLongVarWChar);
    EXPECT_EQ(rs->Fields(1).Type(), db::adVarWChar);
    conn->Close();
    // Opening again finds nothing left to do (the key became the row's own key too).
    conn->Open(ConnectString(path));
    // The stored statement shows both changes at once. SQLite makes a key the row's own key when
    // its type is exactly INTEGER, hence LONG became INTEGER. The collation and TEXT(20) are
    // carried over untouched.
    EXPECT_EQ(One(conn, "SELECT sql FROM sqlite_master WHERE name = 'Remark'"),
              QStringLiteral("CREATE TABLE Remark (ID INTEGER PRIMARY KEY, Note LONGTEXT COLLATE NOCASE, Code TEXT(10), "
                             "Said TEXT(20))"));
}

TEST(TextColumnDeclarations, AFileThatCannotBeWrittenStillOpens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    RawExec(path, "CREATE TABLE Remark (ID LONG PRIMARY KEY, Note MEMO); INSERT INTO Remark VALUES (1, 'x');");
    // Done after RawExec, which still has to write the file. The expectations below do not ask
    // whether the declaration changed, just that opening succeeds and the data is readable and
    // whole.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    auto conn = std::make_shared<db::Connection>();
    EXPECT_NO_THROW(conn->Open(ConnectString(path)));
    EXPECT_EQ(One(conn, "SELECT Note FROM Remark"), QStringLiteral("x"));
    EXPECT_EQ(One(conn, "PRAGMA integrity_check"), QStringLiteral("ok"));
}

// What the program writes through the layer comes back unchanged from a column of each declared
// type it uses, whether the table comes from the schema files or from Jet SQL.
TEST(TextColumnDeclarations, EveryDeclaredTypeKeepsWhatIsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("types.mdb"));
    db::Connection::CreateDatabase(path);
    auto conn = std::make_shared<db::Connection>();
    conn->Open(ConnectString(path));
    // Both tables have the same column names in the same order, so one loop can fill and read
    // either. This statement goes through ExecuteNative, while the next goes through Execute with
    // the Jet types MEMO and CURRENCY.
    conn->ExecuteNative(QStringLiteral("CREATE TABLE Native (ID LONG PRIMARY KEY, Memo LONGTEXT COLLATE NOCASE, "
                                       "Code TEXT(10) COLLATE NOCASE, Made DATETIME, Amount DOUBLE, Done YESNO)"));
    conn->Execute(QStringLiteral("CREATE TABLE Jet (ID LONG PRIMARY KEY, Memo MEMO, Code TEXT(10), Made DATETIME, "
                                 "Amount CURRENCY, Done YESNO)"));
    // A full date and time, a time on the zero date, and the year 100, the earliest an OLE
    // Automation date can hold.
    const Variant dates[] = {MakeDateTime(QDate(2005, 3, 4), QTime(13, 2, 3)), MakeDateTime(ZeroDate(), QTime(9, 0)),
                             MakeDateTime(QDate(100, 1, 1))};
    // Texts that a numeric column would rewrite, such as 007 to 7, 1e3 to 1000 and 1.50 to 1.5.
    // The amount 1234567.8912 uses the four decimals that Jet's CURRENCY keeps.
    const struct {
        Variant memo, code, amount;
    } rows[] = {{QStringLiteral("007"), QStringLiteral("1.50"), 0.1},
                {QStringLiteral("1e3"), QStringLiteral("0x10"), 1234567.8912},
                {QStringLiteral(" 12 "), QStringLiteral("-0"), 3.0}};
    for (const char* table : {"Native", "Jet"}) {
        SCOPED_TRACE(table);
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(QStringLiteral("SELECT * FROM ") + QLatin1String(table), conn, db::adOpenKeyset, db::adLockOptimistic,
                 db::adCmdText);
        for (int i = 0; i < 3; ++i) {
            rs->AddNew();
            rs->Fields(QStringLiteral("ID")).SetValue(i);
            rs->Fields(QStringLiteral("Memo")).SetValue(rows[i].memo);
            rs->Fields(QStringLiteral("Code")).SetValue(rows[i].code);
            rs->Fields(QStringLiteral("Made")).SetValue(dates[i]);
            rs->Fields(QStringLiteral("Amount")).SetValue(rows[i].amount);
            rs->Fields(QStringLiteral("Done")).SetValue(i == 1);
            rs->Update();
        }
        rs->Close();
        // Reopened so that the values come from the table and not from the rows just added. ORDER
        // BY ID makes the i-th record match rows[i].
        rs->Open(QStringLiteral("SELECT * FROM ") + QLatin1String(table) + QStringLiteral(" ORDER BY ID"), conn,
                 db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
        for (int i = 0; i < 3; ++i, rs->MoveNext()) {
            SCOPED_TRACE(i);
            ASSERT_FALSE(rs->IsEOF());
            EXPECT_EQ(rs->Fields(QStringLiteral("Memo")).Value().toString(), rows[i].memo.toString());
            EXPECT_EQ(rs->Fields(QStringLiteral("Code")).Value().toString(), rows[i].code.toString());
            EXPECT_EQ(CDate(rs->Fields(QStringLiteral("Made")).Value()), CDate(dates[i]));
            // Compared exactly, without a tolerance: 0.1 has to come back as the very same double.
            EXPECT_EQ(CDbl(rs->Fields(QStringLiteral("Amount")).Value()), rows[i].amount.toDouble());
            EXPECT_EQ(CBool(rs->Fields(QStringLiteral("Done")).Value()), i == 1);
        }
    }
}

TEST(TextColumnDeclarations, ACopyFromAnOldFileDeclaresItsMemosAsText)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.mdb"));
    RawExec(old, "CREATE TABLE Remark (ID LONG PRIMARY KEY, Note MEMO); INSERT INTO Remark VALUES (1, 'Abc');");
    const QString path = dir.filePath(QStringLiteral("new.mdb"));
    db::Connection::CreateDatabase(path);
    auto conn = std::make_shared<db::Connection>();
    conn->Open(ConnectString(path));
    // The old file is attached beside the new database, and SELECT INTO then has to derive the new
    // table's columns from the old declarations.
    conn->Attach(old, QStringLiteral("old"));
    conn->Execute(QStringLiteral("SELECT * INTO Copy FROM old.Remark"));
    conn->Execute(QStringLiteral("INSERT INTO Copy (ID, Note) VALUES (2, '007')"));
    EXPECT_EQ(One(conn, "SELECT Note FROM Copy WHERE ID = 2"), QStringLiteral("007"));
    // The stored text is Abc, so finding it by ABC shows that the copied column compares without
    // case, although the old declaration named no collation.
    EXPECT_EQ(One(conn, "SELECT ID FROM Copy WHERE Note = 'ABC'"), QStringLiteral("1"));
}
