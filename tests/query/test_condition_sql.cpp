// One condition's SQL: the text it gives, and the records it finds on the demo data compared with
// a hand-written query.
#include "QueryFixture.h"

#include <QLocale>

using ConditionSql = QueryTest;

// Each case runs the built SQL and a plain where clause through Found and compares the keys that
// come back. The wording of the SQL may change as long as it finds the same certifications in the
// demo data.
TEST_F(ConditionSql, FieldTestsFindTheRecordsAHandWrittenQueryFinds)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    const QString gi = QStringLiteral("General Information");
    // The table shows how the operators differ: = matches the start of a text, $$ a part of it, ==
    // the whole, and .. a range with both ends. $ turns the test round, so NASA/AF finds the
    // agencies NASA, AF and N, which all occur in it. The blank value of the In case adds no
    // record to those of 1 and 4. The negated station test expects certifications with at least
    // one station of another name.
    const struct {
        QString entity, table, field, op;
        QStringList values;
        bool negate;
        QString handWritten;
    } cases[] = {
        {gi, "Certification", "System", "=", {"ridge"}, false, "System like 'ridge%'"},
        {gi, "Certification", "System", "$$", {"radar"}, false, "System like '%radar%'"},
        {gi, "Certification", "System", "==", {"Coastal Tactical Radio Network"}, false, "CertificationID = 3"},
        {gi, "Certification", "System", "<>", {"Harbor"}, false, "System not like 'Harbor%'"},
        {gi, "Certification", "System", "=", {"Harbor"}, true, "System not like 'Harbor%'"},
        {gi, "Certification", "Stage", ">=", {"3"}, false, "Stage >= 3"},
        {gi, "Certification", "Stage", "..", {"2", "3"}, false, "Stage between 2 and 3"},
        {gi, "Certification", "Stage", "In", {"1", "", "4"}, false, "Stage in (1, 4)"},
        {gi, "Certification", "Timestamp", "<", {"1/1/2026"}, false, "Timestamp < #2026-01-01#"},
        {gi, "Certification", "Timestamp", ">", {"2025-09-15 15:00:00"}, false, "Timestamp > #2025-09-15 15:00:00#"},
        {gi, "Certification", "DateOfImport", "==", {""}, false, "DateOfImport is null"},
        {gi, "Certification", "Agency", "$", {"NASA/AF"}, false, "Agency in ('NASA', 'AF', 'N')"},
        {"Station", "Stations", "Name", "=", {"harbor"}, false,
         "CertificationID in (select CertificationID from Stations where Name like 'harbor%')"},
        {"Station", "Stations", "Name", "=", {"harbor"}, true,
         "CertificationID in (select CertificationID from Stations where Name not like 'harbor%')"},
        {"Transmitter", "Transmitter", "TxNomenclature", "$$", {"VTR"}, false,
         "CertificationID in (select s.CertificationID from Stations s, StationTransmitter st, Transmitter t "
         "where s.StationID = st.StationID and st.TxID = t.TxID and t.TxNomenclature like 'VTR%')"},
        {"Station", "Stations", "Name", "Not Exists", {""}, false,
         "not exists (select * from Stations s where s.CertificationID = v1.CertificationID and s.Name is not null)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.field + u' ' + c.op + u' ' + c.values.join(u',')).toStdString());
        builder->ClearConditionList();
        AddField(c.entity, c.table, c.field, c.op, c.values, c.negate);
        const QString sql = builder->BuildSQL();
        // A build that fails gives empty text and puts the reason in SqlError, so this is checked
        // before the text is run. ASSERT ends the whole test, not just the case.
        ASSERT_TRUE(builder->SqlError().isEmpty()) << builder->SqlError().toStdString();
        // Checked after the build: a condition dropped on the way would leave a query that no
        // longer tests what the case asks.
        ASSERT_EQ(builder->ConditionCount(), 1);
        EXPECT_EQ(Found(sql), Found(c.handWritten)) << sql.toStdString();
    }
}

// Here the exact text counts, double spaces included. The main table is mt and another table that
// holds the field is qt, joined on the key; a field of the main table itself needs no join.
TEST_F(ConditionSql, PiecesReadAsTheQueryWindowExpectsThem)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // A blank value tests for no value, in a form that depends on the field: a text may start with
    // a space, be empty or be null, a number may be 0 or null, a date must be null. With <> each
    // part is turned round and and replaces or. Quotes around a whole value are taken off, while
    // one inside is doubled, so O'Neil gives 'O''Neil%'. With IgnoreCase off, StrComp with 0 tells
    // upper from lower case.
    const struct {
        QString entity, table, field, op;
        QStringList values;
        bool ignoreCase;
        QString sql;
    } cases[] = {
        {"Station", "Stations", "Name", "=", {"ABC"}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt, Stations qt where  "
         "mt.CertificationID = qt.CertificationID and (qt.Name like 'ABC%')))"},
        {"General Information", "Certification", "System", "=", {"O'Neil"}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  (mt.System like "
         "'O''Neil%')))"},
        {"General Information", "Certification", "System", "=", {"'abc'"}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  (mt.System like "
         "'abc%')))"},
        {"General Information", "Certification", "System", "=", {""}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  (mt.System like ' %' "
         "or mt.System= '' or mt.System is NULL)))"},
        {"General Information", "Certification", "System", "<>", {""}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  (mt.System not like "
         "' %' and mt.System <> '' and mt.System is NOT NULL)))"},
        {"General Information", "Certification", "System", "==", {"abc"}, false,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  "
         "(StrComp(mt.System,'abc',0) = 0)))"},
        {"General Information", "Certification", "Timestamp", "<>", {""}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  (mt.Timestamp is NOT "
         "NULL)))"},
        {"General Information", "Certification", "Stage", "==", {""}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  (mt.Stage = 0 or "
         "mt.Stage is NULL)))"},
        {"General Information", "Certification", "System", "In", {"a", "", "c"}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where  ((mt.System like "
         "'a%' or mt.System like ' %' or mt.System like 'c%'))))"},
        {"Station", "Stations", "Name", "Not Exists", {""}, true,
         "((v1.CertificationID) in ( select mt.CertificationID from Certification mt where not exists (select "
         "'x' from Stations qt  where  mt.CertificationID = qt.CertificationID and  not qt.Name is null and not "
         "qt.Name = ' ')))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.field + u' ' + c.op + u' ' + c.values.join(u',')).toStdString());
        builder->ClearConditionList();
        QueryConditionPtr q = AddField(c.entity, c.table, c.field, c.op, c.values);
        q->IgnoreCase = c.ignoreCase;
        EXPECT_EQ(builder->BuildSQL(), c.sql);
        // Every piece runs through the layer.
        EXPECT_NO_THROW(Found(c.sql));
    }
}

// The characters %, _ and [ are put in brackets so that LIKE takes them as plain text; ] needs
// nothing once its [ is escaped. The last % belongs to the operator and stays a wildcard, so 50%
// becomes '50[%]%' and finds texts that start with 50%.
TEST_F(ConditionSql, LikeWildcardsInValuesAreEscaped)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    const struct { QString value, literal; } cases[] = {
        {"50%", "'50[%]%'"}, {"a_b", "'a[_]b%'"}, {"[x]", "'[[]x]%'"}, {"O'Neil", "'O''Neil%'"},
    };
    QueryConditionPtr c = AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
                                   QStringLiteral("="));
    for (const auto& k : cases) {
        c->SetValues(1, k.value);
        EXPECT_EQ(builder->ValueLiteral(*c, 1), k.literal);
    }
    // A station name with the characters in it is found by exactly that text.
    data->Execute(QStringLiteral("UPDATE Stations SET Name = '50%_[x]' WHERE StationID = 401"));
    // The value becomes '50[%][_][[]x]%', which fits the name just stored for station 401; the key
    // that comes back is its certification, 4.
    c->SetValues(1, QStringLiteral("50%_[x]"));
    c->SetTexts(1, QStringLiteral("50%_[x]"));
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("4"));
    c->SetValues(1, QStringLiteral("50x"));
    c->SetTexts(1, QStringLiteral("50x"));
    EXPECT_EQ(Found(builder->BuildSQL()), QString());
}

// A value is read as its field's type and written anew: 2.50 comes out as 2.5, and 2005-03-04 as
// #3/4/2005#, month first. A number or date with other text behind it is refused. A text is not,
// since doubling its quotes keeps the whole value inside one literal.
TEST_F(ConditionSql, ValuesBecomeLiteralsOfTheirFieldsType)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    const QString gi = QStringLiteral("General Information");
    const struct {
        QString field, op, value, literal;   // literal "" = refused
    } cases[] = {
        {"Stage", "==", "3", "3"},
        {"Stage", "==", "2.50", "2.5"},
        {"Stage", "==", "", "0"},
        {"Stage", "==", "3; drop table Certification", ""},
        {"Timestamp", "==", "3/4/2005 1:02:03 PM", "#3/4/2005 1:02:03 PM#"},
        {"Timestamp", "==", "2005-03-04", "#3/4/2005#"},
        {"Timestamp", "==", "", "NULL"},
        {"Timestamp", "==", "#1/1/2000# or 1=1", ""},
        {"System", "==", "x' or '1'='1", "'x'' or ''1''=''1'"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE((k.field + u' ' + k.value).toStdString());
        builder->ClearConditionList();
        QueryConditionPtr c = AddField(gi, QStringLiteral("Certification"), k.field, k.op, {k.value});
        // Blank numbers and dates have literals of their own, 0 and NULL, so an empty literal in
        // the table is free to mean a refusal.
        if (k.literal.isEmpty())
            EXPECT_THROW(builder->ValueLiteral(*c, 1), VbError);
        else
            EXPECT_EQ(builder->ValueLiteral(*c, 1), k.literal);
    }
}

TEST_F(ConditionSql, NumbersAndDatesInRegionalFormsAreRead)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    const QLocale previous;
    // The default locale belongs to the whole process, so the old one is kept above and put back
    // before anything is compared. Both literals must be taken in between.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString gi = QStringLiteral("General Information");
    QueryConditionPtr stage = AddField(gi, QStringLiteral("Certification"), QStringLiteral("Stage"),
                                       QStringLiteral("=="), {QStringLiteral("2,5")});
    QueryConditionPtr date = AddField(gi, QStringLiteral("Certification"), QStringLiteral("Timestamp"),
                                      QStringLiteral("=="), {QStringLiteral("04.03.2005")});
    // 2,5 is read with a decimal comma and 04.03.2005 as 4 March, day first, yet the literals are
    // written with a point and with the month first, as SQL needs them.
    const QString number = builder->ValueLiteral(*stage, 1);
    const QString day = builder->ValueLiteral(*date, 1);
    QLocale::setDefault(previous);
    EXPECT_EQ(number, QStringLiteral("2.5"));
    EXPECT_EQ(day, QStringLiteral("#3/4/2005#"));
}

// The third argument picks the link table when two routes join the same tables: a location belongs
// to a certification through its stations or through its stages. The path includes both ends, so a
// table to itself gives one name.
TEST_F(ConditionSql, JoinPathsFollowTheDictionary)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    EXPECT_EQ(builder->FindTablePath("Certification", "Certification", QString()), QStringList{"Certification"});
    EXPECT_EQ(builder->FindTablePath("Certification", "Location", "StationLocation"),
              (QStringList{"Certification", "Stations", "StationLocation", "Location"}));
    EXPECT_EQ(builder->FindTablePath("Certification", "Location", "StageLocation"),
              (QStringList{"Certification", "CertificationStage", "StageLocation", "Location"}));
    // Upwards from a location to its certifications.
    EXPECT_EQ(builder->FindTablePath("Location", "Stations", "StationLocation"),
              (QStringList{"Location", "StationLocation", "Stations"}));
    // No path between two records that do not hold each other: an error, not an endless search.
    EXPECT_THROW(builder->FindTablePath("Policy", "Transmitter", QString()), VbError);

    QueryConditionPtr c = AddField(QStringLiteral("Stage Location"), QStringLiteral("Location"),
                                   QStringLiteral("City"), QStringLiteral("="), {QStringLiteral("x")});
    c->PreferedPathTableName = QStringLiteral("StageLocation");
    c->Accepted = QStringLiteral("True");
    // The aliases follow the path: mt for the first table, j1 and j2 for those in between, qt for
    // the last, which holds the field.
    EXPECT_EQ(builder->FromList(*c),
              QStringLiteral(" from Certification mt, CertificationStage j1, StageLocation j2, Location qt "));
    // Accepted is a column of the link table StageLocation, so its test is on j2. The text ends in
    // and because the test of the value comes after it.
    EXPECT_TRUE(builder->JoinPredicates(*c).endsWith(QStringLiteral(" j2.Accepted = True and ")));
}
