// Database helpers: literals, field values, queries, tables, compaction and the start-up fix.
#include "DbFixture.h"

#include "shared/DialogScripted.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

using namespace modAdoUtilities;

namespace {

// With no column type given, the kind of value alone picks the form. Null text becomes a quoted
// empty string, Null() becomes NULL, and Empty() gives no text at all. A date at midnight loses
// its time part, while 13:02:03 is written on the 12-hour clock.
TEST(SqlLiterals, ByValue)
{
    struct Case { QVariant value; QString literal; };
    const Case cases[] = {
        {QStringLiteral("O'Brien"), QStringLiteral("'O''Brien'")},
        {QString(), QStringLiteral("''")},
        {Null(), QStringLiteral("NULL")},
        {true, QStringLiteral("True")},
        {false, QStringLiteral("False")},
        {42, QStringLiteral("42")},
        {2.5, QStringLiteral("2.5")},
        {1e20, QStringLiteral("1E+20")},
        {Empty(), QString()},
        {QDateTime(QDate(2005, 3, 4), QTime(13, 2, 3)), QStringLiteral("#3/4/2005 1:02:03 PM#")},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 0)), QStringLiteral("#3/4/2005#")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlLiteral(c.value), c.literal) << c.literal.toStdString();
}

// Here the column's type name decides, so one value can take several forms: empty text is '' for
// adVarWChar, NULL for adDate and adBoolean, and nothing for adInteger. The number 5 is quoted
// when it goes to a text column.
TEST(SqlLiterals, ByTypeName)
{
    struct Case { QVariant value; const char* type; QString literal; };
    const Case cases[] = {
        {Null(), "adVarWChar", QStringLiteral("NULL")},
        {Null(), "adInteger", QStringLiteral("NULL")},
        {QString(), "adVarWChar", QStringLiteral("''")},
        {QString(), "adDate", QStringLiteral("NULL")},
        {QString(), "adBoolean", QStringLiteral("NULL")},
        {QString(), "adInteger", QString()},
        {QStringLiteral("it's"), "adChar", QStringLiteral("'it''s'")},
        {5, "adLongVarWChar", QStringLiteral("'5'")},
        {QStringLiteral("3/4/2005"), "adDate", QStringLiteral("#3/4/2005#")},
        {QDateTime(QDate(2005, 3, 4), QTime(13, 2, 3)), "adDBTimeStamp", QStringLiteral("#3/4/2005 1:02:03 PM#")},
        {QStringLiteral("2005-03-04 00:00:00"), "adDBDate", QStringLiteral("#3/4/2005#")},
        {QStringLiteral("1:02:03 PM"), "adDBTime", QStringLiteral("1:02:03 PM")},
        {true, "adBoolean", QStringLiteral("True")},
        {QStringLiteral("x'y"), "adVariant", QStringLiteral("'x''y'")},
        {7.25, "adDouble", QStringLiteral("7.25")},
        // A number kept as text in a numeric column is written as that number.
        {QStringLiteral("12"), "adInteger", QStringLiteral("12")},
        {QStringLiteral(" -1.5E3 "), "adDouble", QStringLiteral("-1.5E3")},
        {QStringLiteral("false"), "adBoolean", QStringLiteral("False")},
        {false, "adInteger", QStringLiteral("False")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SqlLiteralByAdoType(c.value, QLatin1String(c.type)), c.literal) << c.type;
}

TEST(SqlLiterals, ValuesThatWouldNotStandAloneAreRefused)
{
    // Each would otherwise reach SQL as something other than one value: a condition, a name, a
    // statement cut short at the NUL.
    struct Case { QVariant value; const char* type; long error; const char* says; };
    // The last field is only a part of the expected message. A number must be plain decimal and
    // fit a double: 0x10 is refused for its notation, and 1E999 because it is beyond the range of
    // a double.
    const Case cases[] = {
        {QStringLiteral("1 or 1=1"), "adInteger", VbError::TypeMismatch, "The value \"1 or 1=1\" is not a number"},
        {QStringLiteral("1; delete from Stations"), "adSmallInt", VbError::TypeMismatch, "is not a number"},
        {QStringLiteral("0x10"), "adDouble", VbError::TypeMismatch, "is not a number"},
        {QStringLiteral("1 or 1=1"), "adBoolean", VbError::TypeMismatch, "is not a number"},
        {QStringLiteral("it's"), "advarwchar", VbError::TypeMismatch, "is not a number"},  // names match exactly
        {QStringLiteral("Ord"), "adGUID", VbError::TypeMismatch, "is not a number"},
        {QDateTime(QDate(2005, 3, 4), QTime(0, 0)), "adInteger", VbError::TypeMismatch, "not a number"},
        {std::numeric_limits<double>::infinity(), "adDouble", VbError::TypeMismatch, "not a finite number"},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "adVarWChar", VbError::InvalidCall, "holds a NUL character"},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "adVariant", VbError::InvalidCall, "holds a NUL character"},
        {QStringLiteral("1E999"), "adDouble", VbError::TypeMismatch, "is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A returned literal is the failure here, and it is printed to show what would have gone
        // into the SQL.
        try {
            const QString literal = SqlLiteralByAdoType(c.value, QLatin1String(c.type));
            ADD_FAILURE() << "written as " << literal.toStdString();
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), c.error);
            EXPECT_TRUE(e.Description().contains(QLatin1String(c.says))) << e.Description().toStdString();
        }
    }
    // The form without a type name refuses a NUL character and a non-finite number as well.
    EXPECT_THROW(SqlLiteral(QVariant(QStringLiteral("x") + QChar(0))), VbError);
    EXPECT_THROW(SqlLiteral(QVariant(std::numeric_limits<double>::quiet_NaN())), VbError);
    // Any other kind of value goes in quoted, never as bare text.
    EXPECT_EQ(SqlLiteral(QVariant(QByteArray("1 or 1=1"))), QStringLiteral("'1 or 1=1'"));
}

TEST(TypeNames, TableAndUnknown)
{
    // A number with no entry, such as 9, gives the text "Unknown" instead of an error.
    EXPECT_EQ(AdoTypeName(7), QStringLiteral("adDate"));
    EXPECT_EQ(AdoTypeName(9), QStringLiteral("Unknown"));
    EXPECT_EQ(AdoTypeName(202), QStringLiteral("adVarWChar"));
    EXPECT_EQ(AdoTypeName(205), QStringLiteral("adLongVarBinary"));
}

// The folder is what follows "Data Source=" up to the next semicolon or the end, cut after its
// last slash or backslash. The separator stays, so a file name can be appended directly.
TEST(DatabaseFolder, DataSourcePart)
{
    EXPECT_EQ(DatabaseFolder(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\Data\\KAVLO.mdb;Mode=3")),
              QStringLiteral("C:\\Data\\"));
    EXPECT_EQ(DatabaseFolder(QStringLiteral("Data Source=/srv/kavlo/KAVLO.mdb")), QStringLiteral("/srv/kavlo/"));
    // A bare file name has no folder part and gives empty text. So does the next case, because the
    // keyword is matched with its capitals.
    EXPECT_EQ(DatabaseFolder(QStringLiteral("Data Source=KAVLO.mdb;")), QString());
    EXPECT_EQ(DatabaseFolder(QStringLiteral("data source=/x/KAVLO.mdb")), QString());
}

// Three rows cover the cases the tests compare: row 1 is filled, row 2 is NULL in every column but
// its key, and row 3 has real false and zero values plus the same name as row 1.
class AdoTest : public DbTest
{
protected:
    void SetUp() override
    {
        // The base step creates the file and opens conn, which exec needs. GoogleTest calls only
        // the overriding SetUp, so without this line there would be no connection.
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE Item (ItemID INTEGER PRIMARY KEY, Name TEXT(50) COLLATE NOCASE, "
                            "Done BOOLEAN, Size DOUBLE, Made DATETIME);"
                            "INSERT INTO Item VALUES (1, 'A', 1, 2.5, '2005-03-04 00:00:00');"
                            "INSERT INTO Item VALUES (2, NULL, NULL, NULL, NULL);"
                            "INSERT INTO Item VALUES (3, 'A', 0, 0, NULL);"));
    }
    // Keyset with optimistic locking gives a recordset that can be edited, which the tests with
    // AddNew and SetValue depend on.
    RecordsetPtr open(const QString& sql)
    {
        RecordsetPtr rs = NewRecordset();
        rs->Open(sql, conn, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        return rs;
    }
};

// The second argument of FieldValueNullToDefault says whether a NULL is kept. With false it is
// replaced by a default that suits the column: empty text, false or 0.
TEST_F(AdoTest, NullDefaultsAndComparisons)
{
    RecordsetPtr nulls = open(QStringLiteral("SELECT * FROM Item WHERE ItemID = 2"));
    EXPECT_EQ(FieldValueNullToDefault(nulls->Fields(QStringLiteral("Name")), false), QVariant(QString()));
    EXPECT_EQ(FieldValueNullToDefault(nulls->Fields(QStringLiteral("Done")), false), QVariant(false));
    EXPECT_EQ(FieldValueNullToDefault(nulls->Fields(QStringLiteral("Size")), false).toInt(), 0);
    EXPECT_EQ(FieldValueNullToDefault(nulls->Fields(QStringLiteral("Made")), false).toInt(), 0);
    EXPECT_TRUE(IsNull(FieldValueNullToDefault(nulls->Fields(QStringLiteral("Name")), true)));

    RecordsetPtr zero = open(QStringLiteral("SELECT * FROM Item WHERE ItemID = 3"));
    RecordsetPtr nulls2 = open(QStringLiteral("SELECT * FROM Item WHERE ItemID = 2"));
    RecordsetPtr first = open(QStringLiteral("SELECT * FROM Item WHERE ItemID = 1"));
    // Two NULLs count as equal, unlike in SQL, but a NULL is not equal to a stored 0.
    EXPECT_TRUE(FieldValuesEqual(nulls->Fields(QStringLiteral("Size")), nulls2->Fields(QStringLiteral("Size"))));
    EXPECT_FALSE(FieldValuesEqual(nulls->Fields(QStringLiteral("Size")), zero->Fields(QStringLiteral("Size"))));
    EXPECT_TRUE(FieldValuesEqual(first->Fields(QStringLiteral("Name")), zero->Fields(QStringLiteral("Name"))));

    // A change is tracked for each field: setting Name marks Name alone, and Done in the same row
    // stays unchanged. The edit is still pending at that point, and CancelUpdate drops it, so
    // nothing is written to Item.
    EXPECT_FALSE(FieldChanged(nulls->Fields(QStringLiteral("Name"))));
    nulls->Fields(QStringLiteral("Name")).SetValue(QStringLiteral("now text"));
    EXPECT_TRUE(FieldChanged(nulls->Fields(QStringLiteral("Name"))));
    EXPECT_FALSE(FieldChanged(nulls->Fields(QStringLiteral("Done"))));
    nulls->CancelUpdate();
}

TEST_F(AdoTest, CloseAndReleaseCancelPendingRows)
{
    RecordsetPtr rs = open(QStringLiteral("SELECT * FROM Item"));
    rs->AddNew();
    rs->Fields(QStringLiteral("ItemID")).SetValue(9);
    // A second pointer to the same recordset. ReleaseRecordset sets the caller's pointer to null,
    // so the closed state can be seen only through this one.
    RecordsetPtr keep = rs;
    ReleaseRecordset(rs);
    EXPECT_EQ(rs, nullptr);
    EXPECT_EQ(keep->State(), db::adStateClosed);
    EXPECT_EQ(QueryRecordCount(conn, QStringLiteral("SELECT * FROM Item")), 3) << "the addition was cancelled";
    CloseRecordset(keep);  // already closed: nothing
    // A null pointer is accepted as well, so callers can release without testing first.
    RecordsetPtr none;
    ReleaseRecordset(none);
}

TEST_F(AdoTest, QueriesAndTables)
{
    // The lower-case 'a' finds rows 1 and 3 because the column is declared COLLATE NOCASE.
    EXPECT_EQ(QueryRecordCount(conn, QStringLiteral("SELECT * FROM Item WHERE Name = 'a'")), 2);
    EXPECT_TRUE(RecordExists(conn, QStringLiteral("Item"), QStringLiteral("Name = 'A' and ItemID = 3")));
    EXPECT_FALSE(RecordExists(conn, QStringLiteral("Item"), QStringLiteral("ItemID = 99")));
    EXPECT_EQ(ScalarQuery(conn, QStringLiteral("SELECT Max(Size) FROM Item")).toDouble(), 2.5);
    // A query without rows throws instead of giving NULL, so a caller that may find nothing has to
    // check beforehand. Bad table and column names throw too, which keeps an error apart from a
    // count of 0 or an answer of false.
    EXPECT_THROW(ScalarQuery(conn, QStringLiteral("SELECT Size FROM Item WHERE ItemID = 99")), db::DbError);
    EXPECT_THROW(QueryRecordCount(conn, QStringLiteral("SELECT * FROM NoSuchTable")), db::DbError);
    EXPECT_THROW(RecordExists(conn, QStringLiteral("Item"), QStringLiteral("NoSuchColumn = 1")), db::DbError);

    // These two helpers turn a failed open into an answer, false or a null pointer, where the
    // calls above throw. They suit tables that may not exist, such as TmpFreq before it is
    // created.
    EXPECT_TRUE(QueryIsValid(QStringLiteral("Item"), conn));
    EXPECT_FALSE(QueryIsValid(QStringLiteral("TmpFreq"), conn));
    EXPECT_EQ(TryOpenRecordset(conn, QStringLiteral("TmpFreq"), db::adOpenKeyset, db::adLockOptimistic), nullptr);
    RecordsetPtr table = TryOpenRecordset(conn, QStringLiteral("Item"), db::adOpenKeyset, db::adLockOptimistic);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RecordCount(), 3);
    ReleaseRecordset(table);
    DropTable(QStringLiteral("TmpFreq"), conn);  // missing: silent
    exec(QStringLiteral("CREATE TABLE TmpFreq (F DOUBLE)"));
    EXPECT_TRUE(QueryIsValid(QStringLiteral("TmpFreq"), conn));
    DropTable(QStringLiteral("TmpFreq"), conn);
    EXPECT_FALSE(QueryIsValid(QStringLiteral("TmpFreq"), conn));
}

// The copy takes field names and types but no rows. It starts closed and is opened without SQL or
// a connection, so it can be filled apart from the database.
TEST_F(AdoTest, EmptyCopyOfAStructure)
{
    RecordsetPtr rs = open(QStringLiteral("SELECT * FROM Item"));
    RecordsetPtr copy = CloneRecordsetStructure(rs);
    EXPECT_EQ(copy->State(), db::adStateClosed);
    ASSERT_EQ(copy->Fields().Count(), rs->Fields().Count());
    for (int i = 0; i < rs->Fields().Count(); ++i) {
        EXPECT_EQ(copy->Fields(i).Name(), rs->Fields(i).Name());
        EXPECT_EQ(copy->Fields(i).Type(), rs->Fields(i).Type());
    }
    copy->Open();
    EXPECT_EQ(copy->RecordCount(), 0);
}

TEST_F(AdoTest, CompactionKeepsTheDataUnderItsNameAndClearsLeftovers)
{
    // Writes 3000 rows of 500 characters, about 1.5 MB, then deletes all but 10. SQLite by default
    // keeps the freed pages in the file, so compaction has space to give back and the size check
    // below means something.
    exec(QStringLiteral("CREATE TABLE Big (T TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < 3000) "
                        "INSERT INTO Big SELECT printf('%0500d', i) FROM n; DELETE FROM Big WHERE rowid > 10;"));
    // The connection is closed before the size is taken and the file is compacted, since
    // compaction works on the file by its path and not through this connection.
    conn->Close();
    const qint64 before = QFileInfo(path).size();
    QDir d(dir.path());
    // Empty files under these names stand for what earlier runs left behind. KAVLO.mdb is present
    // beside them, so they are to be deleted and not restored.
    for (const char* leftover : {"KAVLObak.mdb", "KAVLObak.ldb", "KAVLO.mak", "KAVLO.lak"}) {
        QFile f(d.filePath(QLatin1String(leftover)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ScopedScriptedDialogs dialogs;
    EXPECT_TRUE(CompactDatabase(d.filePath(QStringLiteral("kavlo"))));  // no extension, other case
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_LT(QFileInfo(path).size(), before);
    // The exact list proves three things: the leftovers are gone, no working copy remains, and the
    // file keeps its capitals although the call named it in lower case.
    EXPECT_EQ(d.entryList(QDir::Files), QStringList{QStringLiteral("KAVLO.mdb")});
    conn->Open(connectString());
    EXPECT_EQ(QueryRecordCount(conn, QStringLiteral("SELECT * FROM Item")), 3);
}

// The database exists only as KAVLO.mak, as after a stop between setting the old file aside and
// putting the new one in place. Compaction must first give it back its name. In the test above the
// same file name was a leftover, because KAVLO.mdb was there too.
TEST_F(AdoTest, AnInterruptedSwapIsPutBack)
{
    conn->Close();
    QDir d(dir.path());
    ASSERT_TRUE(QFile::rename(path, d.filePath(QStringLiteral("KAVLO.mak"))));
    ScopedScriptedDialogs dialogs;
    EXPECT_TRUE(CompactDatabase(path));
    EXPECT_EQ(d.entryList(QDir::Files), QStringList{QStringLiteral("KAVLO.mdb")});
    conn->Open(connectString());
    EXPECT_EQ(QueryRecordCount(conn, QStringLiteral("SELECT * FROM Item")), 3);
}

// A missing file leads to a return value of false and a critical message, not to an exception. The
// other database in the folder stays where it is.
TEST_F(AdoTest, AFailedCompactionIsReportedAsFailure)
{
    conn->Close();
    ScopedScriptedDialogs dialogs;
    EXPECT_FALSE(CompactDatabase(dir.filePath(QStringLiteral("Missing.mdb"))));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Compact error"));
    EXPECT_TRUE(dialogs.Last()->text.startsWith(QStringLiteral("Unable to compact the database\r\n Error number: ")));
    EXPECT_EQ(dialogs.Last()->Icon(), vbCritical);
    EXPECT_TRUE(QFileInfo::exists(path));
}

// Rows 1 to 4 hold old wordings, and two of them, 'Controlled Synthesizer' and 'Microprocessor',
// end as the same new text. Rows 5 to 7 are a current form, a NULL and an unrelated value, which
// must stay as they are.
TEST_F(AdoTest, TuneMethodsAreBroughtToTheirCurrentForms)
{
    exec(QStringLiteral("CREATE TABLE Transmitter (TxID INTEGER PRIMARY KEY, TxTuneMethod TEXT COLLATE NOCASE);"
                        "INSERT INTO Transmitter VALUES (1, 'Grunnx Method'), (2, 'Manually Switch Crystals'), "
                        "(3, 'Controlled Synthesizer'), (4, 'Microprocessor'), (5, 'Manually Switched Crystals'), "
                        "(6, NULL), (7, 'Other');"));
    // UpdateTuneMethods takes no connection and finds the database through the data path, so the
    // path has to point at this test's folder first.
    modKavloUtilities::SetDataPath(dir.path());
    ScopedScriptedDialogs dialogs;
    Utilities::UpdateTuneMethods();
    // Whole values must be matched: 'Microprocessor Controlled Synthesizer' contains both old
    // wordings, and a replacement of parts would lengthen it again on this run.
    Utilities::UpdateTuneMethods();  // a second run changes nothing
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    const QStringList expected = {QStringLiteral("Gunnx Method"), QStringLiteral("Manually Switched Crystals"),
                                  QStringLiteral("Microprocessor Controlled Synthesizer"),
                                  QStringLiteral("Microprocessor Controlled Synthesizer"),
                                  QStringLiteral("Manually Switched Crystals"), QString(), QStringLiteral("Other")};
    RecordsetPtr rs = NewRecordset();
    // Ordering by TxID lines the rows up with the expected list, and a NULL is read as empty text
    // to fit in it.
    rs->Open(QStringLiteral("SELECT TxTuneMethod FROM Transmitter ORDER BY TxID"), conn, db::adOpenForwardOnly,
             db::adLockReadOnly, db::adCmdText);
    QStringList got;
    for (; !rs->IsEOF(); rs->MoveNext())
        got << (IsNull(rs->Fields(0).Value()) ? QString() : rs->Fields(0).Value().toString());
    EXPECT_EQ(got, expected);

    // The ConnectString entry under Startup is used for the next run and makes it fail. The
    // failure must end in a dialog and not in an exception leaving UpdateTuneMethods.
    IniFile ini;
    ini.SectionName(QStringLiteral("Startup"));
    ini.WriteString(QStringLiteral("ConnectString"), QStringLiteral("Data Source=%DBPath%x;"));
    Utilities::UpdateTuneMethods();
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Unable to update tuning method."));
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Update Tuning Method Error"));
    // This fixture has no TearDown that clears the path, so the test does it; otherwise later
    // tests would inherit a folder that is deleted with the fixture.
    modKavloUtilities::SetDataPath(QString());
}

}  // namespace
