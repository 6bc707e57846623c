// Values read into recordsets and written by edits come back exactly: kind, value and, for
// dates, the time spec; over many rows, wide rows and texts that repeat or never do.
#include "DbFixture.h"

#include "platform/db/Field.h"
#include "platform/db/RowReader.h"

#include <sqlite3.h>

namespace {

class RecordsetValues : public DbFixture {
protected:
    // Stores each value through a parameter into a new table V of one column X.
    void Fill(const QString& type, const QList<Variant>& values)
    {
        conn->Execute(QStringLiteral("CREATE TABLE V (Id COUNTER PRIMARY KEY, X %1)").arg(type));
        conn->BeginTrans();
        sqlite3_stmt* s = conn->Prepare(QStringLiteral("INSERT INTO V (X) VALUES (?)"));
        for (const Variant& v : values) {
            db::Connection::Bind(s, 1, v);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        conn->Release(s);
        conn->CommitTrans();
    }

    QList<Variant> Read(const QString& sql = QStringLiteral("SELECT X FROM V ORDER BY Id"))
    {
        QList<Variant> got;
        RecordsetPtr rs = Open(sql, db::adLockReadOnly);
        for (; !rs->IsEOF(); rs->MoveNext())
            got << rs->Fields(0).Value();
        return got;
    }
};

void ExpectSame(const Variant& got, const Variant& want, const QString& what)
{
    SCOPED_TRACE(what.toStdString());
    ASSERT_EQ(got.metaType(), want.metaType()) << got.typeName() << " / " << want.typeName();
    if (want.metaType().id() == QMetaType::QDateTime) {
        EXPECT_EQ(got.toDateTime(), want.toDateTime());
        EXPECT_EQ(got.toDateTime().timeSpec(), want.toDateTime().timeSpec());
    } else if (want.metaType().id() == QMetaType::QString) {
        EXPECT_EQ(got.toString(), want.toString());
        EXPECT_EQ(got.toString().isNull(), want.toString().isNull());
    } else if (want.isValid() && !IsNull(want)) {
        EXPECT_EQ(got, want);
    }
}

TEST_F(RecordsetValues, EachKindOfColumnReadsBackAsItsFieldHoldsIt)
{
    const QByteArray blob("a\0b\xff", 4);
    const QString longText = QString(70, u'x') + QStringLiteral("Größe ✓");
    struct Case {
        const char* type;
        QList<Variant> stored;
        QList<Variant> read;
    } cases[] = {
        {"LONG", {7, -2147483647 - 1, Null()}, {7, -2147483647 - 1, Null()}},
        {"DOUBLE", {1.25, 3, Null()}, {1.25, 3.0, Null()}},
        {"YESNO", {true, false, 5}, {true, false, true}},
        {"DATETIME",
         {MakeDateTime(QDate(2005, 1, 15)), MakeDateTime(QDate(1899, 12, 30), QTime(13, 2, 3)),
          MakeDateTime(QDate(1600, 2, 29), QTime(23, 59, 59)), MakeDateTime(QDate(1969, 12, 31), QTime(0, 0, 1)),
          QStringLiteral("2001-02-29 00:00:00"), QStringLiteral("2005-01-15"), 38367.5, Null()},
         {MakeDateTime(QDate(2005, 1, 15)), MakeDateTime(QDate(1899, 12, 30), QTime(13, 2, 3)),
          MakeDateTime(QDate(1600, 2, 29), QTime(23, 59, 59)), MakeDateTime(QDate(1969, 12, 31), QTime(0, 0, 1)),
          QStringLiteral("2001-02-29 00:00:00"), MakeDateTime(QDate(2005, 1, 15)), SerialToDate(38367.5), Null()}},
        {"TEXT(100)",
         {QStringLiteral("Same"), QStringLiteral("Same"), QString(QStringLiteral("")), longText, longText, 12},
         {QStringLiteral("Same"), QStringLiteral("Same"), QString(QStringLiteral("")), longText, longText, QStringLiteral("12")}},
        {"MEMO", {QStringLiteral("Größe ✓"), Null()}, {QStringLiteral("Größe ✓"), Null()}},
        {"LONGBINARY", {blob, Null()}, {blob, Null()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The table is made again for each case under the same query text: its fields must
        // describe the new table, not the one the kept statement was first prepared on.
        if (&c != &cases[0])
            conn->Execute(QStringLiteral("DROP TABLE V"));
        Fill(QString::fromLatin1(c.type), c.stored);
        const QList<Variant> got = Read();
        ASSERT_EQ(got.size(), c.read.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            ExpectSame(got[i], c.read[i], QStringLiteral("row %1").arg(i));
    }
    // Computed columns: a number too large for a Long, and a date function's result.
    const QList<Variant> big = Read(QStringLiteral("SELECT 5000000000 * 2 AS X"));
    ExpectSame(big.value(0), Variant(qlonglong(10000000000)), QStringLiteral("big"));
    const QList<Variant> added = Read(QStringLiteral("SELECT DateAdd('d', 1, #1/15/2005#) AS X"));
    ExpectSame(added.value(0), Variant(MakeDateTime(QDate(2005, 1, 16))), QStringLiteral("date function"));
}

TEST_F(RecordsetValues, ManyRowsOfRepeatedAndUniqueTextsReadBackWhole)
{
    // Repeated texts first, then more unique ones than are ever shared, then repeats again.
    QList<Variant> values;
    for (int i = 0; i < 9000; ++i)
        values << (i < 1000 || i >= 7000 ? QStringLiteral("Kind %1").arg(i % 7) : QStringLiteral("Unique %1").arg(i));
    values[1500] = Null();
    Fill(QStringLiteral("TEXT(50)"), values);
    const QList<Variant> got = Read();
    ASSERT_EQ(got.size(), values.size());
    int wrong = 0;
    for (qsizetype i = 0; i < got.size(); ++i)
        wrong += got[i] != values[i] || got[i].metaType() != values[i].metaType();
    EXPECT_EQ(wrong, 0);
}

TEST_F(RecordsetValues, RepeatedTextsThatDifferInOneCharacterStayApart)
{
    // Texts kept once per column must never be taken for one another: every length around the
    // word sizes, each differing from the others of its length in one character at any place.
    QList<Variant> distinct{QString()};
    for (int length : {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 24, 63, 64}) {
        const QString plain(length, u'a');
        distinct << plain;
        for (int at = 0; at < length; ++at)
            distinct << QString(plain).replace(at, 1, u'b');
    }
    QList<Variant> values;
    for (int round = 0; round < 3; ++round)
        for (qsizetype i = 0; i < distinct.size(); ++i)
            values << distinct[round % 2 ? distinct.size() - 1 - i : i];
    Fill(QStringLiteral("TEXT(80)"), values);
    const QList<Variant> got = Read();
    ASSERT_EQ(got.size(), values.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i].toString(), values[i].toString()) << "row " << i;
}

TEST_F(RecordsetValues, EditsKeepTheExactValueAcrossManyRows)
{
    QList<Variant> values;
    for (int i = 0; i < 5000; ++i)
        values << i;
    Fill(QStringLiteral("LONG"), values);
    RecordsetPtr rs = Open(QStringLiteral("SELECT Id, X FROM V ORDER BY Id"));
    rs->MoveLast();
    rs->Fields(QStringLiteral("X")).SetValue(-1);
    rs->Update();
    rs->AddNew();  // after the last row read, past a block's end
    rs->Fields(QStringLiteral("X")).SetValue(QStringLiteral("12"));
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 5001);
    rs->MoveFirst();
    rs->Move(4999);
    EXPECT_EQ(rs->Fields(QStringLiteral("X")).Value(), Variant(-1));
    EXPECT_EQ(rs->Fields(QStringLiteral("X")).OriginalValue(), Variant(-1));
    rs->MoveNext();
    ExpectSame(rs->Fields(QStringLiteral("X")).Value(), Variant(12), QStringLiteral("added"));
    EXPECT_EQ(Read(QStringLiteral("SELECT X FROM V WHERE Id = 5001")).value(0), Variant(12));

    // A field of no fixed type holds whatever is put in it, as it was put.
    db::Recordset fab;
    fab.Fields().Append(QStringLiteral("Any"), db::adVariant);
    fab.Open();
    const QDateTime local(QDate(2005, 1, 15), QTime(8, 0), Qt::LocalTime);
    const QDateTime offset(QDate(2005, 1, 15), QTime(8, 0), Qt::OffsetFromUTC, 3600);
    const QList<Variant> kept = {Variant(local), Variant(offset), Variant(QString()), Variant(QString(QStringLiteral(""))),
                                 Variant(QByteArray("\0z", 2)), Variant(qlonglong(1) << 40), Null(),
                                 Variant(MakeDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 5)))};
    for (const Variant& v : kept) {
        fab.AddNew();
        fab.Fields(0).SetValue(v);
        fab.Update();
    }
    fab.MoveFirst();
    for (const Variant& v : kept) {
        ExpectSame(fab.Fields(0).Value(), v, QString::fromLatin1(v.typeName()));
        EXPECT_EQ(fab.Fields(0).Value().isValid(), v.isValid());
        fab.MoveNext();
    }
}

TEST_F(RecordsetValues, FieldsAreFoundByNameInAnySpelling)
{
    RecordsetPtr rs = Open(QStringLiteral("SELECT * FROM Item ORDER BY ItemId"), db::adLockReadOnly);
    const int name = rs->Fields().IndexOf(QStringLiteral("Name"));
    ASSERT_GE(name, 0);
    for (const QString& spelling : {QStringLiteral("NAME"), QStringLiteral("name"), QStringLiteral("Item.Name"), QStringLiteral("Name")})
        EXPECT_EQ(rs->Fields().IndexOf(spelling), name) << spelling.toStdString();
    EXPECT_EQ(rs->Fields().IndexOf(QStringLiteral("Nope")), -1);

    // Fields appended after a lookup are found too.
    db::Recordset fab;
    fab.Fields().Append(QStringLiteral("A"), db::adInteger);
    EXPECT_EQ(fab.Fields().IndexOf(QStringLiteral("B")), -1);
    fab.Fields().Append(QStringLiteral("B"), db::adInteger);
    EXPECT_EQ(fab.Fields().IndexOf(QStringLiteral("B")), 1);
    EXPECT_EQ(fab.Fields().IndexOf(QStringLiteral("b")), 1);

    // Names built afresh for each lookup (their texts freed and their memory used again by the
    // next) each find their own field.
    db::Recordset many;
    for (int i = 0; i < 10; ++i)
        many.Fields().Append(QStringLiteral("F%1").arg(i), db::adInteger);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(many.Fields().IndexOf(QStringLiteral("F") + QString::number(i * 7 % 10)), i * 7 % 10) << i;
    QString reused = QStringLiteral("F1");
    EXPECT_EQ(many.Fields().IndexOf(reused), 1);
    reused[1] = u'2';
    EXPECT_EQ(many.Fields().IndexOf(reused), 2);

    // More names held and read in turn than there are places to keep them: each still finds its
    // own field, round after round.
    db::Recordset wide;
    QStringList held;
    for (int i = 0; i < 40; ++i) {
        held << QStringLiteral("W%1").arg(i);
        wide.Fields().Append(held.back(), db::adInteger);
    }
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < held.size(); ++i)
            ASSERT_EQ(wide.Fields().IndexOf(held[i]), i) << round << ' ' << i;

    // A name kept from one open of a recordset finds its field again after the set is opened
    // with other columns, and several names read in turn each keep finding their own.
    const QStringList names = {QStringLiteral("ItemId"), QStringLiteral("Name"), QStringLiteral("Kind"),
                               QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Done"),
                               QStringLiteral("Made"), QStringLiteral("Note")};
    db::Recordset again;
    again.Open(QStringLiteral("SELECT ItemId, Name, Kind, Qty, Price, Done, Made, Note FROM Item"), conn,
               db::adOpenKeyset, db::adLockReadOnly, db::adCmdText);
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < names.size(); ++i)
            ASSERT_EQ(again.Fields(names[i]).Index(), i) << names[i].toStdString();
    again.Close();
    again.Open(QStringLiteral("SELECT Note, Made, Done, Price, Qty, Kind, Name FROM Item"), conn, db::adOpenKeyset,
               db::adLockReadOnly, db::adCmdText);
    for (int i = 1; i < names.size(); ++i)
        EXPECT_EQ(again.Fields(names[i]).Index(), int(names.size()) - 1 - i) << names[i].toStdString();
    EXPECT_EQ(again.Fields().IndexOf(names[0]), -1);
    EXPECT_EQ(ErrorOf([&] { again.Fields(names[0]); }), db::errItemNotFound);
}

// A row reader gives each value as a recordset of the same statement does, computed dates
// included, and ends a bad statement or a closed connection with the recordset's errors.
TEST_F(RecordsetValues, RowReaderGivesWhatTheRecordsetGives)
{
    const QString sql = QStringLiteral(
        "SELECT ItemId, Name, Qty, Price, Done, Made, Note, Null AS Nothing, DateAdd('h', 2, Made) AS Later, "
        "DateAdd('h', 0, Made) AS Same FROM Item ORDER BY ItemId");
    RecordsetPtr rs = Open(sql, db::adLockReadOnly);
    db::RowReader rows(conn, sql);
    int count = 0;
    while (rows.Next()) {
        ASSERT_FALSE(rs->IsEOF());
        ASSERT_EQ(rows.Count(), rs->Fields().Count());
        for (int c = 0; c < rows.Count(); ++c)
            ExpectSame(rows.Value(c), rs->Fields(c).Value(), QStringLiteral("row %1 column %2").arg(count).arg(c));
        rs->MoveNext();
        ++count;
    }
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(count, 4);
    EXPECT_FALSE(rows.Next());  // stays at the end

    EXPECT_EQ(ErrorOf([&] { db::RowReader bad(conn, QStringLiteral("SELECT Nope FROM Item")); }), db::errNoSuchColumn);
    EXPECT_NE(ErrorOf([&] { db::RowReader bad(conn, QStringLiteral("DELETE FROM Item")); }), 0);
    EXPECT_EQ(Open(QStringLiteral("SELECT * FROM Item"), db::adLockReadOnly)->RecordCount(), 4);  // nothing deleted
    conn->Close();
    EXPECT_EQ(ErrorOf([&] { db::RowReader closed(conn, sql); }), db::errObjectClosed);
}

}  // namespace
