// Field classes that follow their row's key: renamed rows, rows that exchange keys, a top row
// whose record key changes, a new row whose key holds classes of a row gone before; and the
// sweep of classes left under keys no row has.
#include "test_logical_fixture.h"

#include "shared/modAdoUtilities.h"

namespace {

// One class row to insert. The members stand in the column order of the insert in Put, so that
// braced lists can fill them: key goes to SqlKey, record to LogicalRecordSqlKey. A top row has the
// same text in both.
struct ClassRow {
    const char* table;
    const char* key;
    const char* field;
    const char* record;
    int level;
};

// Put writes class rows directly and ClassRows reads them back as text, so a test can state the
// whole content of a table before and after a call without going through the dictionary's own
// readers.
class ClassKeysTest : public DemoDictionaryTest
{
protected:
    // The keys hold quotes of their own, as in PointOfContact = 'Kept', so SqlLiteral has to make
    // a literal of each text. The first arg call fills %1 to %4 in one pass and the second fills
    // %5, so no text given here may contain a percent sign followed by a digit.
    void Put(const QList<ClassRow>& rows)
    {
        for (const ClassRow& r : rows)
            Data(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                                "values (%1, %2, %3, %4, %5)")
                     .arg(modAdoUtilities::SqlLiteral(QString::fromLatin1(r.table)),
                          modAdoUtilities::SqlLiteral(QString::fromLatin1(r.key)),
                          modAdoUtilities::SqlLiteral(QString::fromLatin1(r.field)),
                          modAdoUtilities::SqlLiteral(QString::fromLatin1(r.record)))
                     .arg(r.level));
    }
    // The class rows of the tables as "table|key|field|record|class", sorted.
    QStringList ClassRows(const QStringList& tables)
    {
        QStringList rows;
        for (const QString& table : tables) {
            // Asks for one table at a time by its name as a text, so the table itself need not
            // exist: "NoSuchTable" can be read back as well.
            RecordsetPtr rs = Rows(QStringLiteral("select * from Field_Supp where TableName = ") +
                                   modAdoUtilities::SqlLiteral(table));
            for (; !rs->IsEOF(); rs->MoveNext())
                rows << QStringList{CStr(rs->Fields("TableName").Value()), CStr(rs->Fields("SqlKey").Value()),
                                    CStr(rs->Fields("FieldName").Value()),
                                    CStr(rs->Fields("LogicalRecordSqlKey").Value()), CStr(rs->Fields("Class").Value())}
                            .join(QLatin1Char('|'));
            rs->Close();
        }
        // The select states no order, so the lines are sorted here, and expected lists must be
        // written in sorted order too. Tables without class rows give an empty list.
        rows.sort();
        return rows;
    }
    QString Scalar(const QString& sql) { return CStr(modAdoUtilities::ScalarQuery(data, sql)); }
};

TEST_F(ClassKeysTest, ClassesFollowTheirRowsToTheirNewKeys)
{
    const char* remarkA = "CertificationID = 5 and Ord = 1";
    const char* remarkB = "CertificationID = 5 and Ord = 2";
    const char* remarkC = "CertificationID = 5 and Ord = 3";
    // Each case is run on a Field_Supp that holds nothing but its own rows.
    struct Case {
        const char* what;
        const char* table;
        QList<ClassRow> before;
        // Each change lists the old key, the new key, the old record key and the new record key.
        // An empty old key marks a new row, and an empty pair of record keys leaves
        // LogicalRecordSqlKey as it is.
        QList<clsDD_Dsp::ClassKeyChange> changes;
        // Only the rows of the case's own table are listed. The TxPower row of the last case is
        // checked after the loop.
        QStringList after;
    } cases[] = {
        {"a rename takes the row's classes; what a row gone before left under the new key makes way",
         "CertificationRemark",
         {{"CertificationRemark", remarkA, "Remark", "CertificationID = 5", 2},
          {"CertificationRemark", remarkC, "Remark", "CertificationID = 5", 4}},
         {{remarkA, remarkC, "", ""}},
         {"CertificationRemark|CertificationID = 5 and Ord = 3|Remark|CertificationID = 5|2"}},
        {"two rows that exchange their keys exchange their classes", "CertificationRemark",
         {{"CertificationRemark", remarkA, "Remark", "CertificationID = 5", 2},
          {"CertificationRemark", remarkB, "Remark", "CertificationID = 5", 3}},
         {{remarkA, remarkB, "", ""}, {remarkB, remarkA, "", ""}},
         {"CertificationRemark|CertificationID = 5 and Ord = 1|Remark|CertificationID = 5|3",
          "CertificationRemark|CertificationID = 5 and Ord = 2|Remark|CertificationID = 5|2"}},
        {"a key written anew in other letters keeps its own classes", "PointOfContact",
         {{"PointOfContact", "CertificationID = 5 and PointOfContact = 'alt-b'", "PointOfContact",
           "CertificationID = 5", 2}},
         {{"CertificationID = 5 and PointOfContact = 'alt-b'", "CertificationID = 5 and PointOfContact = 'ALT-B'", "",
           ""}},
         {"PointOfContact|CertificationID = 5 and PointOfContact = 'ALT-B'|PointOfContact|CertificationID = 5|2"}},
        {"a new row's key is cleared of classes a row gone before left there", "PointOfContact",
         {{"PointOfContact", "CertificationID = 5 and PointOfContact = 'EDIT ME'", "PointOfContact",
           "CertificationID = 5", 3},
          {"PointOfContact", "CertificationID = 5 and PointOfContact = 'Kept'", "PointOfContact",
           "CertificationID = 5", 2}},
         {{"", "CertificationID = 5 and PointOfContact = 'EDIT ME'", "", ""}},
         {"PointOfContact|CertificationID = 5 and PointOfContact = 'Kept'|PointOfContact|CertificationID = 5|2"}},
        {"a top row's new key is its record's key for every class of the record", "Transmitter",
         {{"Transmitter", "TxID = 6", "TxModel", "TxID = 6", 2}, {"TxPower", "PowerID = 6", "Power", "TxID = 6", 3}},
         {{"TxID = 6", "TxID = 60", "TxID = 6", "TxID = 60"}},
         {"Transmitter|TxID = 60|TxModel|TxID = 60|2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, classes of the fixture or of the case before would show up in the
        // comparison, which covers all rows of the table.
        Data("delete from Field_Supp");
        Put(c.before);
        data->BeginTrans();
        // All changes of a case go in with one call, because they depend on each other. In the
        // exchange, Ord 1 has class 2 and Ord 2 has class 3. Carried out singly, the first change
        // would put the 2 under Ord 2, where the second would pick it up again. The expected
        // result is 3 under Ord 1 and 2 under Ord 2.
        dd->FollowKeyChanges(QString::fromLatin1(c.table), c.changes, data);
        data->CommitTrans();
        // Whole rows are compared, so a class left under the old key fails the case just as a
        // missing one does.
        EXPECT_EQ(ClassRows({QString::fromLatin1(c.table)}), c.after);
    }
    // The record key moved for the record's rows of other tables too.
    EXPECT_EQ(ClassRows({"TxPower"}), QStringList{"TxPower|PowerID = 6|Power|TxID = 60|3"});
}

TEST_F(ClassKeysTest, ClassesUnderKeysNoRowHasAreSweptAndTheRecordsRolledUpAgain)
{
    // Sets the letter to 'S' and fills the two typed fields, so that the checks at the end can
    // tell a letter worked out anew from texts left alone.
    Data("update Certification set AppSecurity = 'S', ReasonforClass = '1.4(a)', OrigClassAuthor = 'Typed' "
         "where CertificationID = 5");
    // Taken before the stray rows go in. These classes belong to stored rows, and the sweep must
    // return them unchanged.
    const QStringList kept = ClassRows({"Certification", "Stations", "RequestedModes", "Transmitter", "TxPower"});
    // An empty list would make the later comparison with kept pass without proving anything.
    ASSERT_FALSE(kept.isEmpty());
    Put({
        // Left by rows stored under another key than they were shown with, renamed or deleted.
        {"PointOfContact", "CertificationID = 5 and PointOfContact = 'EDIT ME'", "PointOfContact",
         "CertificationID = 5", 2},
        {"StageStart", "CertificationID = 5 and Stage = 99", "StartDate", "CertificationID = 5", 3},
        {"TxOtherNomenclature", "Nomenclature = 'EDIT ME' and TxID = 6", "Nomenclature", "TxID = 6", 3},
        // Keys that cannot be judged stay: no such table, no such field.
        {"NoSuchTable", "ID = 1", "Name", "CertificationID = 4", 2},
        {"StageStart", "CertificationID = 5 and NoSuchField = 2", "StartDate", "CertificationID = 4", 2},
        // A text that names not the table's own key fields cannot tell that a row is gone.
        {"StageStart", "CertificationID = 77", "StartDate", "CertificationID = 77", 2},
    });
    // Only the first three rows put in above count: 'EDIT ME', Stage 99 and the nomenclature. The
    // other three are left in place and are not counted.
    EXPECT_EQ(dd->RemoveClassesOfMissingRows(), 3);
    EXPECT_EQ(ClassRows({"PointOfContact", "TxOtherNomenclature"}), QStringList{});
    EXPECT_EQ(ClassRows({"StageStart"}),
              QStringList({"StageStart|CertificationID = 5 and NoSuchField = 2|StartDate|CertificationID = 4|2",
                           "StageStart|CertificationID = 77|StartDate|CertificationID = 77|2"}));
    EXPECT_EQ(ClassRows({"NoSuchTable"}), QStringList{"NoSuchTable|ID = 1|Name|CertificationID = 4|2"});
    EXPECT_EQ(ClassRows({"Certification", "Stations", "RequestedModes", "Transmitter", "TxPower"}), kept);
    // Nothing of the certification is classified any more, and its letter says so.
    EXPECT_EQ(Scalar("select AppSecurity from Certification where CertificationID = 5"), "U");
    // A repair the user did not ask for takes nothing he typed.
    EXPECT_EQ(Scalar("select ReasonforClass & '/' & OrigClassAuthor from Certification where CertificationID = 5"),
              "1.4(a)/Typed");
    // Certification 2 had no stray classes, so its letter has to come through the sweep unchanged.
    EXPECT_EQ(Scalar("select AppSecurity from Certification where CertificationID = 2"), "C");
    // A second sweep finds nothing. The rows that cannot be judged are still there, and they do
    // not count this time either.
    EXPECT_EQ(dd->RemoveClassesOfMissingRows(), 0);
}

// However many classed keys a table has, the sweep keeps the same classes: those under a key of
// a stored row, in the program's writing or another (other letters, other blanks), and deletes
// only the classes of rows that are gone.
TEST_F(ClassKeysTest, ClassesAreSweptAlikeWhateverTheNumberOfKeysOfTheirTable)
{
    // With 40, each of the two tables gets 40 more classed keys, all with a stored row. The number
    // of deleted classes must therefore be 3 in both rounds.
    for (const int more : {0, 40}) {
        SCOPED_TRACE(QStringLiteral("%1 more stations and points of contact, classified").arg(more).toStdString());
        Data("delete from Field_Supp");
        // Stations from 7000 up and names beginning with Bench are the ones this test adds.
        // Removing them keeps the inserts below from meeting rows of an earlier round.
        Data("delete from Stations where StationID >= 7000");
        Data("delete from PointOfContact where PointOfContact like 'Bench%'");
        QStringList kept;
        // Stores a class and, if it is to stay, notes the line ClassRows will give for it. The key
        // is noted exactly as written, so a sweep that tidied the text of a kept key would fail as
        // well.
        const auto put = [&](const char* table, const QString& key, bool stays) {
            const QString record = QStringLiteral("CertificationID = 5");
            Data(QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                                "values (%1, %2, 'Name', %3, 2)")
                     .arg(modAdoUtilities::SqlLiteral(QString::fromLatin1(table)), modAdoUtilities::SqlLiteral(key),
                          modAdoUtilities::SqlLiteral(record)));
            if (stays)
                kept << QString::fromLatin1(table) + u'|' + key + QStringLiteral("|Name|") + record + QStringLiteral("|2");
        };
        for (int i = 0; i < more; ++i) {
            // Both places %1 take the same number: the first station is 7000 with the name
            // 'S7000'.
            Data(QStringLiteral("insert into Stations (StationID, CertificationID, Name) values (%1, 5, 'S%1')")
                     .arg(7000 + i));
            // The doubled quote puts a single one into the stored name, while the key below keeps
            // it doubled, because the key is itself a piece of SQL. The sweep has to match the
            // two.
            Data(QStringLiteral("insert into PointOfContact (CertificationID, PointOfContact) values (5, 'Bench "
                                "O''Neil %1')")
                     .arg(i));
            put("Stations", QStringLiteral("StationID = %1").arg(7000 + i), true);
            put("PointOfContact",
                QStringLiteral("CertificationID = 5 and PointOfContact = 'Bench O''Neil %1'").arg(i), true);
        }
        // Stations 501 to 503 must be in the fixture's data. Their keys differ only in writing:
        // the usual one, small letters, and doubled blanks around the equals sign.
        put("Stations", QStringLiteral("StationID = 501"), true);
        put("Stations", QStringLiteral("stationid = 502"), true);
        put("Stations", QStringLiteral("StationID  =  503"), true);
        // No station has these two numbers: the added ones end at 7039.
        put("Stations", QStringLiteral("StationID = 9901"), false);
        put("Stations", QStringLiteral("StationID = 9902"), false);
        // The name in this key holds commas, brackets and blanks, which must be read as part of
        // the literal and not as the end of it.
        put("PointOfContact",
            QStringLiteral("CertificationID = 1 and PointOfContact = 'CAPT. R. ALVAREZ, FORT CARVER COMMUNICATIONS "
                           "SQUADRON, (719) 555-0142'"),
            true);
        // The key fields stand in the reverse order here. The sweep must still recognise both and
        // find that the row is gone.
        put("PointOfContact", QStringLiteral("PointOfContact = 'Bench Gone' and CertificationID = 5"), false);
        // kept was filled in order of insertion, while ClassRows returns sorted lines.
        kept.sort();
        // The three are stations 9901 and 9902 and the contact 'Bench Gone'.
        EXPECT_EQ(dd->RemoveClassesOfMissingRows(), 3);
        EXPECT_EQ(ClassRows({"PointOfContact", "Stations"}), kept);
        EXPECT_EQ(dd->RemoveClassesOfMissingRows(), 0);
    }
}

}  // namespace
