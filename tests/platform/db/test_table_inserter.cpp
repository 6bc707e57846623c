// Bulk inserts without a recordset: the rows must be the ones a recordset's AddNew/Update writes.
#include "DbFixture.h"

#include "platform/db/TableInserter.h"
#include "platform/db/WorkTables.h"

#include <bit>
#include <limits>

namespace {

// Runs the same values through a TableInserter and a recordset, or through two inserters, and
// compares the tables they leave. A row goes in either whole with Insert, or value by value with
// Convert or ConvertUtf8 followed by InsertConverted. Dump reads the stored rows back for the
// comparison, and refusals are checked by error number or by the absence of the row. Further tests
// cover statements kept across transactions and a reopened connection, and the schema an inserter
// writes to.
class TableInserterTest : public DbFixture {};

// Gives each value as its type name and text, such as "int:4" or "QString:Z", so that a number and
// a text that look alike still compare as different. A Null gets a marker without a type. Rows
// keep the order of the statement, so comparing several rows needs an ORDER BY.
QList<QStringList> Dump(const ConnectionPtr& conn, const QString& sql)
{
    QList<QStringList> rows;
    RecordsetPtr rs = std::make_shared<db::Recordset>();
    rs->Open(sql, conn, db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs->Fields().Count(); ++i) {
            const Variant v = rs->Fields(i).Value();
            row << (IsNull(v) ? QStringLiteral("<null>") : QString::fromLatin1(v.typeName()) + u':' + CStr(v));
        }
        rows << row;
    }
    return rows;
}

TEST_F(TableInserterTest, RowsAreTheOnesARecordsetWrites)
{
    // The second name is in lower case while the tables spell it Kind, so the inserter has to
    // match columns without regard to case. ItemId is left out and comes from the counter.
    const QStringList columns{QStringLiteral("Name"), QStringLiteral("kind"), QStringLiteral("Qty"),
                              QStringLiteral("Price"), QStringLiteral("Done"), QStringLiteral("Made"),
                              QStringLiteral("Note")};
    // Values as an exchange file gives them (texts), as a program gives them, and missing ones.
    const QList<QList<Variant>> cases{
        {QStringLiteral("Gear"), QStringLiteral("A"), QStringLiteral("12"), QStringLiteral("3.25"),
         QStringLiteral("True"), QStringLiteral("2006-05-04 10:11:12"), QStringLiteral("it's \"quoted\"")},
        {QStringLiteral("Spring"), Null(), 7, 0.5, false, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)), Empty()},
        {Null(), Null(), Null(), Null(), Null(), Null(), Null()},
        // The first row's columns again, after others: the statement kept for them serves anew.
        {QStringLiteral("Bolt"), QStringLiteral("B"), 3, 1.5, true, QStringLiteral("2007-01-02 03:04:05"),
         QStringLiteral("again")},
    };
    // Kind and Qty have defaults here, so that a missing value shows in the stored row: the Spring
    // row has no Kind and the row of Nulls has neither.
    conn->Execute(QStringLiteral("CREATE TABLE Twin (ItemId COUNTER CONSTRAINT PK PRIMARY KEY, Name TEXT(50), "
                                 "Kind TEXT(10) DEFAULT 'Z', Qty LONG DEFAULT 4, Price DOUBLE, Done YESNO, "
                                 "Made DATETIME, Note MEMO)"));
    // A third table receives the rows converted first (Convert, then InsertConverted).
    conn->Execute(QStringLiteral("CREATE TABLE Triplet (ItemId COUNTER CONSTRAINT PK PRIMARY KEY, Name TEXT(50), "
                                 "Kind TEXT(10) DEFAULT 'Z', Qty LONG DEFAULT 4, Price DOUBLE, Done YESNO, "
                                 "Made DATETIME, Note MEMO)"));
    // Leaves only the rows written below for the comparison with Twin. The ItemId numbers of the
    // two tables may differ, so that column is not compared between them.
    conn->Execute(QStringLiteral("DELETE FROM Item"));
    db::TableInserter inserter(*conn, QStringLiteral("Twin"), columns);
    db::TableInserter convertedFirst(*conn, QStringLiteral("Triplet"), columns);
    RecordsetPtr rs = Open(QStringLiteral("SELECT * FROM Item"));
    qint64 expectedRowid = 0;
    for (const QList<Variant>& values : cases) {
        // Twin and Triplet are both new and get one row each round, so both calls return 1, 2, 3
        // and 4 in turn.
        EXPECT_EQ(inserter.Insert(values), ++expectedRowid);
        QList<Variant> converted;
        for (int i = 0; i < columns.size(); ++i)
            converted << convertedFirst.Convert(i, values[i]);
        EXPECT_EQ(convertedFirst.InsertConverted(converted), expectedRowid);
        rs->AddNew();
        // Null and Empty are not set on the recordset, since the inserter treats them as values
        // not given and leaves the column to its default.
        for (int i = 0; i < columns.size(); ++i)
            if (!IsNull(values[i]) && !IsEmpty(values[i]))
                rs->Fields(columns[i]).SetValue(values[i]);
        rs->Update();
    }
    // The item table has no defaults: compare the columns without one, and the defaults apart.
    const QString plain = QStringLiteral("SELECT Name, Price, Done, Made, Note FROM %1 ORDER BY ItemId");
    EXPECT_EQ(Dump(conn, plain.arg(QStringLiteral("Twin"))), Dump(conn, plain.arg(QStringLiteral("Item"))));
    const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY ItemId");
    // Twin and Triplet have the same definition, so every column can be compared here, ItemId and
    // the defaults included.
    EXPECT_EQ(Dump(conn, all.arg(QStringLiteral("Triplet"))), Dump(conn, all.arg(QStringLiteral("Twin"))));
    const QList<QStringList> defaults = Dump(conn, QStringLiteral("SELECT Kind, Qty FROM Twin ORDER BY ItemId"));
    ASSERT_EQ(defaults.size(), 4);
    // Row 1, counted from 0, is the Spring row with Null for Kind and a Qty of its own; row 2 is
    // the one of Nulls, where Qty falls back to 4.
    EXPECT_EQ(defaults[1][0], QStringLiteral("QString:Z"));
    EXPECT_EQ(defaults[2][1], QStringLiteral("int:4"));
}

TEST_F(TableInserterTest, RefusedRowsLeaveTheTableAsItWas)
{
    db::TableInserter inserter(*conn, QStringLiteral("Kind"), {QStringLiteral("Kind"), QStringLiteral("Descr")});
    const struct {
        const char* what;
        QList<Variant> values;
    } cases[] = {
        {"text too long", {QStringLiteral("C"), QString(51, u'x')}},
        {"duplicate key", {QStringLiteral("A"), QStringLiteral("again")}},
        {"wrong count", {QStringLiteral("E")}},
        {"missing required value", {Null(), QStringLiteral("no key")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NE(ErrorOf([&] { inserter.Insert(c.values); }), 0);
    }
    // The table held two rows before, A among them, so a count of 2 shows that none of the four
    // refused rows was stored.
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Kind FROM Kind ORDER BY Kind")).size(), 2);
    db::TableInserter items(*conn, QStringLiteral("Item"), {QStringLiteral("Name"), QStringLiteral("Qty")});
    // One value that cannot be converted refuses the whole row: the name must not be stored with
    // Qty left Null.
    EXPECT_NE(ErrorOf([&] { items.Insert({QStringLiteral("Odd"), QStringLiteral("twelve")}); }), 0);
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT * FROM Item WHERE Name = 'Odd'")).size(), 0);
    // An unknown column or table is already refused by the constructor, before a row is given.
    EXPECT_NE(ErrorOf([&] { db::TableInserter(*conn, QStringLiteral("Item"), {QStringLiteral("NoSuchColumn")}); }), 0);
    EXPECT_NE(ErrorOf([&] { db::TableInserter(*conn, QStringLiteral("NoSuchTable"), {QStringLiteral("Name")}); }), 0);
}

}  // namespace

namespace {

// A row collected value by value (Convert) stores what a recordset stores for the same texts,
// the plain numbers of a file as well as texts only the general conversion reads.
TEST_F(TableInserterTest, ConvertedValuesAreTheOnesARecordsetStores)
{
    // Several texts sit at a limit: 2147483648 is one more than a 32-bit integer holds, and the
    // last one has more digits than a double can keep. A text may be refused, but then by both
    // paths with the same error number.
    const char* const texts[] = {"70",   "-3",    "0",     "-0",         "007",   "123456789", "1234567890",
                                 "2147483648", " 12", "12 ", "+5",         "1e3",   "12.5",      "-1.25",
                                 "00.5", "12.",   ".5",    "-",          "",      "&H1F",      "x1",
                                 "1-2",  "1,000", "True",  "1.2.3",      "123456789012345", "1234567890123456",
                                 "-123456789012345", "0.1000000000000000055511151231257827"};
    conn->Execute(QStringLiteral("DELETE FROM Item"));
    db::TableInserter inserter(*conn, QStringLiteral("Item"), {QStringLiteral("Qty"), QStringLiteral("Price")});
    RecordsetPtr rs = Open(QStringLiteral("SELECT Qty, Price FROM Item"));
    // One pending row serves all the SetValue calls. It is never saved, so the rows found in Item
    // at the end come from the inserter alone.
    rs->AddNew();
    for (const QString& column : {QStringLiteral("Qty"), QStringLiteral("Price")}) {
        // Looked up in lower case, so IndexOf must ignore case. The result is the position in the
        // list given to the constructor: 0 for Qty, 1 for Price.
        const int index = inserter.IndexOf(column.toLower());
        for (const char* text : texts) {
            SCOPED_TRACE(column.toStdString() + ": " + text);
            const QString value = QString::fromLatin1(text);
            long recordsetError = 0;
            Variant stored;
            try {
                rs->Fields(column).SetValue(value);
                stored = rs->Fields(column).Value();
            } catch (const db::DbError& e) {
                recordsetError = e.Number();
            }
            Variant converted;
            EXPECT_EQ(ErrorOf([&] { converted = inserter.Convert(index, value); }), recordsetError);
            if (recordsetError == 0) {
                EXPECT_EQ(converted.metaType(), stored.metaType());
                EXPECT_EQ(converted, stored);
                if (stored.metaType().id() == QMetaType::Double) {
                    // The doubles -0.0 and 0.0 compare equal, so only their bits show whether "-0"
                    // kept its sign.
                    EXPECT_EQ(std::bit_cast<quint64>(converted.toDouble()), std::bit_cast<quint64>(stored.toDouble()));
                }
                QList<Variant> row{Null(), Null()};
                row[index] = converted;
                inserter.InsertConverted(row);
            }
        }
    }
    rs->CancelUpdate();
    // Each row was given one converted value, so a row with both columns Null would mean that a
    // value got lost on its way into the table.
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Qty FROM Item WHERE Qty IS NULL AND Price IS NULL")).size(), 0);
    // With two columns the valid indexes are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(ErrorOf([&] { inserter.Convert(2, QStringLiteral("1")); }), db::errItemNotFound);
}

}  // namespace

namespace {

// A date column takes only a date its stored form holds: a number of days beyond any calendar,
// or a year past 9999, is refused by the inserter and by a recordset alike (the loader then
// leaves the column Null), never written as a text that reads back as no date.
TEST_F(TableInserterTest, ADateBeyondTheCalendarIsRefusedNotWrittenAsText)
{
    db::TableInserter inserter(*conn, QStringLiteral("Item"), {QStringLiteral("Name"), QStringLiteral("Made")});
    RecordsetPtr rs = Open(QStringLiteral("SELECT Name, Made FROM Item"));
    // As a number of days, 1e7 is about 27,000 years, well past the year 9999, and 1e308 is a
    // valid double that no calendar reaches. The list gives such numbers both as texts and as a
    // double, beside an invalid date and dates with too large a year.
    const QList<Variant> values{QStringLiteral("1e308"), QStringLiteral("-1e308"), 1e308, QStringLiteral("1e7"),
                                QDateTime(), QDateTime(QDate(12000, 1, 1), QTime(0, 0)), QStringLiteral("9/15/99999")};
    for (const Variant& value : values) {
        SCOPED_TRACE(CStr(value.isValid() ? value : Variant(QStringLiteral("invalid date"))).toStdString());
        EXPECT_NE(ErrorOf([&] { inserter.Convert(1, value); }), 0);
        EXPECT_NE(ErrorOf([&] { inserter.Insert({QStringLiteral("Dated"), value}); }), 0);
        // Each value gets a new row that is cancelled after the refusal, so no pending edit
        // carries over to the next value.
        rs->AddNew();
        EXPECT_NE(ErrorOf([&] { rs->Fields(QStringLiteral("Made")).SetValue(value); }), 0);
        rs->CancelUpdate();
    }
    // A day number out of range, infinity included, must come back as an invalid date and not as
    // some date that looks real.
    EXPECT_FALSE(SerialToDate(1e308).isValid());
    EXPECT_FALSE(SerialToDate(-std::numeric_limits<double>::infinity()).isValid());
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT * FROM Item WHERE Name = 'Dated'")).size(), 0);
    // The last second of 9999 is still accepted, which fixes the upper limit from the inside.
    EXPECT_EQ(inserter.Convert(1, QStringLiteral("12/31/9999 11:59:59 PM")),
              Variant(MakeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))));
}

// The inserter keeps its statements from row to row: they must follow the connection's
// transactions and end cleanly when the connection closes first.
TEST_F(TableInserterTest, KeptStatementsFollowTransactionsAndAClosedConnection)
{
    db::TableInserter inserter(*conn, QStringLiteral("Kind"), {QStringLiteral("Kind"), QStringLiteral("Descr")});
    conn->BeginTrans();
    inserter.Insert({QStringLiteral("C"), QStringLiteral("Gamma")});
    // A second row through the same inserter, so that the rollback has to undo a repeated insert
    // as well as the first one.
    inserter.Insert({QStringLiteral("D"), Null()});
    conn->RollbackTrans();
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Kind FROM Kind ORDER BY Kind")).size(), 2) << "rolled back";
    conn->BeginTrans();
    inserter.Insert({QStringLiteral("C"), QStringLiteral("Gamma")});
    conn->CommitTrans();
    // This insert runs outside a transaction and must be stored by itself. The key D is free again
    // because the earlier D was rolled back, and its text Delta tells the two apart.
    inserter.Insert({QStringLiteral("D"), QStringLiteral("Delta")});
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Kind, Descr FROM Kind WHERE Kind > 'B' ORDER BY Kind")),
              (QList<QStringList>{{QStringLiteral("QString:C"), QStringLiteral("QString:Gamma")},
                                  {QStringLiteral("QString:D"), QStringLiteral("QString:Delta")}}));
    conn->Close();
    // The inserter outlives the closed connection here: it must report an error and not run a
    // statement of the old handle.
    EXPECT_NE(ErrorOf([&] { inserter.Insert({QStringLiteral("E"), QStringLiteral("Epsilon")}); }), 0);
    conn->Open(ConnectString(path));
    // The same inserter goes on after the reopening, so it has to prepare its statement anew. The
    // count below is the two first rows plus C, D and E.
    inserter.Insert({QStringLiteral("E"), QStringLiteral("Epsilon")});
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Kind FROM Kind")).size(), 5) << "the reopened connection";
}

}  // namespace

namespace {

// A work table shadows the stored table of its name: without a database the inserter writes
// where a statement naming the table alone reads, with one it writes to that schema.
TEST_F(TableInserterTest, AnEmptyDatabaseReachesTheTableAStatementReaches)
{
    // Registered before the CREATE, so that the new Kind is made as a temporary table beside the
    // stored one. The reads through temp.Kind and main.Kind below tell the two apart.
    db::AddWorkTable(*conn, QStringLiteral("Kind"));
    conn->Execute(QStringLiteral("CREATE TABLE Kind (Kind TEXT(10) CONSTRAINT PK PRIMARY KEY, Descr TEXT(50))"));
    const struct {
        const char* database;
        const char* kind;
        const char* reader;   // the statement that sees the row
    } cases[] = {
        {"", "W", "SELECT Kind FROM Kind"},
        {"temp", "T", "SELECT Kind FROM temp.Kind"},
        {"main", "M", "SELECT Kind FROM main.Kind"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.database);
        db::TableInserter inserter(*conn, QStringLiteral("Kind"), {QStringLiteral("Kind"), QStringLiteral("Descr")},
                                   QString::fromLatin1(c.database));
        inserter.Insert({QString::fromLatin1(c.kind), QStringLiteral("row")});
        const QString where = QStringLiteral(" WHERE Kind = '%1'").arg(QString::fromLatin1(c.kind));
        EXPECT_EQ(Dump(conn, QString::fromLatin1(c.reader) + where).size(), 1);
    }
    // W and T lie in the same table, so the empty database name led to the temporary one. The work
    // table started empty, which is why the stored table's own rows are not listed.
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Kind FROM Kind ORDER BY Kind")),
              (QList<QStringList>{{QStringLiteral("QString:T")}, {QStringLiteral("QString:W")}}));
    // The condition passes over the rows the stored table had before. Only M is left, so neither W
    // nor T was written there.
    EXPECT_EQ(Dump(conn, QStringLiteral("SELECT Kind FROM main.Kind WHERE Kind > 'L'")),
              (QList<QStringList>{{QStringLiteral("QString:M")}}));
    // The drop names the table alone and so takes the temporary one, which SQLite finds before the
    // stored one. The name is unregistered only afterwards.
    conn->Execute(QStringLiteral("DROP TABLE Kind"));
    db::RemoveWorkTable(*conn, QStringLiteral("Kind"));
}

}  // namespace

namespace {

// The bytes a file's reader has (ConvertUtf8) convert and store as the string they spell does
// (Convert), refusals included: texts beyond ASCII and beyond the first plane against a column's
// length, numbers, dates, truth values, empty texts.
TEST_F(TableInserterTest, Utf8TextsStoreAsTheirStringsDo)
{
    const QStringList columns{QStringLiteral("Code"), QStringLiteral("Note"), QStringLiteral("Qty"),
                              QStringLiteral("Price"), QStringLiteral("Made"), QStringLiteral("Done")};
    // Code takes 3 characters, and the texts make the ways of counting differ: "äöü" is 3
    // characters but 6 bytes in UTF-8, and "ab😀" is 3 code points but 4 UTF-16 units. ConvertUtf8
    // must come to the same verdict as Convert, so it cannot go by the number of bytes.
    const QString texts[] = {QString(), QStringLiteral("abc"), QStringLiteral("abcd"), QStringLiteral("äöü"),
                             QStringLiteral("äöüß"), QStringLiteral("a😀"), QStringLiteral("ab😀"),
                             QStringLiteral("東京"), QStringLiteral("it's"), QStringLiteral("12"),
                             QStringLiteral("-0"), QStringLiteral("-17"), QStringLiteral("2147483648"),
                             QStringLiteral("123456789012345"), QStringLiteral("1234567890123456"),
                             QStringLiteral("1e3"), QStringLiteral(" 5"), QStringLiteral("2.5"),
                             QStringLiteral("2006-05-04 10:11:12"), QStringLiteral("2006-02-30 10:11:12"),
                             QStringLiteral("2006-05-04"), QStringLiteral("5/4/2006"),
                             QStringLiteral("5/4/2006 10:11:12 PM"), QStringLiteral("12/31/1999 12:00:00 AM"),
                             QStringLiteral("2/30/2006"), QStringLiteral("5/4/06"), QStringLiteral("5/4/2006 1:2:03 am"),
                             QStringLiteral("5/4/2006 13:11:12 PM"), QStringLiteral("True"), QStringLiteral("False"),
                             QStringLiteral("true"), QStringLiteral("Zürich")};
    const QString table = QStringLiteral("CREATE TABLE %1 (ItemId COUNTER CONSTRAINT PK PRIMARY KEY, Code TEXT(3), "
                                         "Note MEMO, Qty LONG, Price DOUBLE, Made DATETIME, Done YESNO)");
    conn->Execute(table.arg(QStringLiteral("AsStrings")));
    conn->Execute(table.arg(QStringLiteral("AsBytes")));
    db::TableInserter strings(*conn, QStringLiteral("AsStrings"), columns);
    // The other takes its columns as a recordset's fields describe them.
    RecordsetPtr described = std::make_shared<db::Recordset>();
    described->Open(QStringLiteral("SELECT ") + columns.join(u',') + QStringLiteral(" FROM AsBytes"), conn,
                    db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
    db::TableInserter bytes(*conn, QStringLiteral("AsBytes"), *described);
    // Closed before the first row, so the inserter must have taken what it needs from the fields
    // while it was constructed.
    described->Close();
    int stored = 0;
    for (int column = 0; column < columns.size(); ++column) {
        for (const QString& text : texts) {
            SCOPED_TRACE((columns[column] + QStringLiteral(": ") + text).toStdString());
            Variant fromString, fromBytes;
            // Each text is tried on each column, fitting or not, because the refusals must agree
            // as well, down to the error number.
            const long stringError = ErrorOf([&] { fromString = strings.Convert(column, text); });
            EXPECT_EQ(ErrorOf([&] { fromBytes = bytes.ConvertUtf8(column, text.toUtf8()); }), stringError);
            // A refused text is skipped for both tables, which keeps their ItemId values in step
            // for the comparison at the end.
            if (stringError != 0)
                continue;
            QList<Variant> a(columns.size(), Null()), b(columns.size(), Null());
            a[column] = fromString;
            b[column] = fromBytes;
            strings.InsertConverted(a);
            bytes.InsertConverted(b);
            ++stored;
        }
    }
    // Two nearly empty tables would compare equal and prove little. The 32 texts on 6 columns make
    // 192 tries, of which more than 60 must have been stored.
    EXPECT_GT(stored, 60);
    const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY ItemId");
    // The dump names each value's type: a text bound as bytes would read back as bytes.
    EXPECT_EQ(Dump(conn, all.arg(QStringLiteral("AsBytes"))), Dump(conn, all.arg(QStringLiteral("AsStrings"))));
}

}  // namespace
