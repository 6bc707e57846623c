// Condition texts, query files and display lines: round trips, older files, hostile input.
#include "QueryFixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include "controls/StdUnitsCatalog.h"
#include "controls/StdUnitsCore.h"
#include "shared/IniFile.h"
#include "tree/ReferencedCert.h"

using QueryFiles = QueryTest;
using C = clsQueryCondition;

namespace {
// A query file of this text in folder; its path.
QString WriteQueryFile(const QTemporaryDir& folder, const QString& name, const QString& text)
{
    // The path is under the temporary folder, and opening with WriteOnly empties a file already
    // there, so a test can write one name again for each case. QFile closes when it goes out of
    // scope, which puts the bytes on disk before the caller loads the path.
    const QString path = folder.filePath(name);
    QFile f(path);
    // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and compiles only in a
    // function that returns void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    return path;
}
}  // namespace

// Works on bare conditions without the fixture: text goes out through Serialize and comes back
// through Unserialize, which takes its argument by reference and cuts off what it has read.
TEST(QueryConditionText, RoundTripsAndReadsConsecutiveTexts)
{
    clsQueryCondition a;
    EXPECT_TRUE(a.Serialize().endsWith(QStringLiteral("|0|")));
    a.ConditionType = C::ctField;
    a.Entity = QStringLiteral("Station");
    a.Operator = QStringLiteral("In");
    a.Negate = true;
    a.GeoselectData.Layers = QStringLiteral("Roads|Rivers");
    // Slots count from 1, and writing slot 3 of an empty condition creates slots 1 and 2 as well.
    // That is why ValuesCount is 3 below and Units(2) reads 0 though nothing set it.
    a.SetValues(3, QStringLiteral("x|y"));   // a "|" typed by the user
    a.SetTexts(3, QStringLiteral("x|y"));
    a.SetUnits(3, 4);
    EXPECT_EQ(a.ValuesCount(), 3);
    EXPECT_EQ(a.Units(2), 0);
    // "|" separates the fields of the text, so the one between two layers is written as "_+_".
    // Left as it is, "Roads|Rivers" would read as two fields and shift everything after it. Line
    // for line the reverse happens in Unserialize, as the check on first's Layers shows.
    EXPECT_TRUE(a.Serialize().contains(QStringLiteral("Roads_+_Rivers|")));

    clsQueryCondition b;
    b.ConditionType = C::ctOr;
    // The two texts are joined with nothing between them. Unserialize takes one condition off the
    // front, so the first call must leave exactly b's text for the second, and an empty string
    // after both proves that neither read too little or too much.
    QString text = a.Serialize() + b.Serialize();
    clsQueryCondition first, second;
    ASSERT_TRUE(first.Unserialize(text));
    ASSERT_TRUE(second.Unserialize(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(first.Serialize(), a.Serialize());
    EXPECT_EQ(first.Texts(3), QStringLiteral("x|y"));
    EXPECT_EQ(first.GeoselectData.Layers, QStringLiteral("Roads|Rivers"));
    EXPECT_EQ(second.ConditionType, C::ctOr);

    // Booleans are True only for "true" in any case; a text cut short changes nothing.
    for (const char* flag : {"true", "TRUE", "1", "-1", "yes"}) {
        // Each flag starts from a fresh text, since replace edits in place. For "-1" the expected
        // value is "-1" == "TRUE", so Negate must come back false; "true" and "TRUE" both give
        // true.
        QString t = a.Serialize();
        t.replace(QStringLiteral("|True|"), u'|' + QString::fromLatin1(flag) + u'|');
        clsQueryCondition c;
        ASSERT_TRUE(c.Unserialize(t));
        EXPECT_EQ(c.Negate, QString::fromLatin1(flag).toUpper() == QLatin1String("TRUE")) << flag;
    }
    // Forty characters end before the condition is complete. A failed read must give the argument
    // back uncut, so the copy in before is compared with it afterwards.
    QString cut = a.Serialize().left(40);
    const QString before = cut;
    clsQueryCondition c;
    EXPECT_FALSE(c.Unserialize(cut));
    EXPECT_EQ(cut, before);
}

// Takes one query through both ways out of the builder, the list text and the file, and compares
// the records found as well as the settings. The conditions are numbered with their connectives: 1
// Stage, 2 OR, 3 frequency, 4 AND, 5 station name, which are the indexes used on the loaded copy.
TEST_F(QueryFiles, ListTextAndFilesRoundTrip)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    builder->SetQueryName(QStringLiteral("Ridge or radar"));
    AddField(QStringLiteral("General Information"), QStringLiteral("Certification"), QStringLiteral("Stage"),
             QStringLiteral(".."), {QStringLiteral("2"), QStringLiteral("3")});
    AddMarker(C::ctOr);
    QueryConditionPtr f = AddFrequency(2700, QStringLiteral("2900"));
    f->FrequencySelectData.BandsComplete = true;
    AddMarker(C::ctAnd);
    QueryConditionPtr g = AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
                                   QStringLiteral("="), {QStringLiteral("Harbor")});
    // The second text of a slot is stored apart from the first, so it is given a value of its own
    // here; a save that wrote the first text alone would show up at Condition(5) below.
    g->SetTexts2(1, QStringLiteral("second"));
    const QString sql = builder->BuildSQL();
    const QString found = Found(sql);
    EXPECT_EQ(found, QStringLiteral("2"));

    // The whole list as text, read into another builder.
    QueryBuilderCore copy;
    // The dictionary is passed as a raw pointer and stays owned by the fixture, so it has to
    // outlive the builder. It is set before any text or file is read into it.
    copy.SetDD_Dsp(dd.get());
    copy.Unserialize(builder->Serialize());
    EXPECT_EQ(copy.Serialize(), builder->Serialize());

    const QString path = folder.filePath(QStringLiteral("ridge.txt"));
    ASSERT_TRUE(builder->QuerySaveToFile(path));
    QueryBuilderCore loaded;
    loaded.SetDD_Dsp(dd.get());
    ASSERT_TRUE(loaded.QueryLoadFromFile(path));
    EXPECT_EQ(loaded.QueryName(), QStringLiteral("Ridge or radar"));
    EXPECT_EQ(loaded.ConditionCount(), builder->ConditionCount());
    // A load leaves the first condition current and the query unchanged in the sense of
    // QueryDirty, so closing straight after a load gives no reason to save.
    EXPECT_EQ(loaded.CurrentCondition(), 1);
    EXPECT_FALSE(loaded.QueryDirty());
    EXPECT_EQ(loaded.Rows(), builder->Rows());
    EXPECT_EQ(loaded.Condition(1)->Texts(2), QStringLiteral("3"));
    EXPECT_EQ(loaded.Condition(5)->Texts2(1), QStringLiteral("second"));
    EXPECT_TRUE(loaded.Condition(3)->FrequencySelectData.BandsComplete);
    EXPECT_EQ(Found(loaded.BuildSQL()), found);

    // A second save replaces the file whole.
    builder->ClearConditionList();
    // The list is empty now, but the file still holds the Condition1 section of the first save. If
    // saving merged its keys into the file, Type would read back as the old number and not as the
    // default "none".
    ASSERT_TRUE(builder->QuerySaveToFile(path));
    IniFile ini;
    ini.FileName(path);
    ini.SectionName(QStringLiteral("Condition1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Type"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(QueryFiles, AGeometryTravelsInPiecesAndTheDisplayLinesRead)
{
    // The one condition here is a map selection. It is filled in by hand, since a selection has
    // layers and a geometry where a field test has a table, a field and values.
    Query(QStringLiteral("Location"), QStringLiteral("LocationID"));
    builder->SelectRow(0);
    QueryConditionPtr g = builder->InsertCondition();
    g->ConditionType = C::ctGeoSelect;
    g->Entity = QStringLiteral("GeoSelect");
    g->Operator = QStringLiteral("$$");
    g->Accepted = QStringLiteral("True");
    g->GeoselectData.Layers = QStringLiteral("Sites|Areas");
    // 200 characters stand for an area too long for one piece; the comparison after loading fails
    // if splitting or joining drops or adds a single one.
    g->GeoselectData.Geometry = QString(200, u'g');
    g->GeoselectData.GeometryDescription = QStringLiteral("Circle");
    const QString path = folder.filePath(QStringLiteral("geo.txt"));
    ASSERT_TRUE(builder->QuerySaveToFile(path));
    QueryBuilderCore loaded;
    loaded.SetDD_Dsp(dd.get());
    ASSERT_TRUE(loaded.QueryLoadFromFile(path));
    ASSERT_EQ(loaded.ConditionCount(), 1);
    EXPECT_EQ(loaded.Condition(1)->GeoselectData.Geometry, QString(200, u'g'));
    // Saving straight to a path gives the query no name, so it comes back as "Unnamed" and not as
    // "geo". A file without any name takes its file name instead, as broken.txt does in a later
    // test.
    EXPECT_EQ(loaded.QueryName(), QStringLiteral("Unnamed"));
    // The line is put together from several settings: Accepted "True" gives "Accepted Locations",
    // the operator "$$" reads "Contains", and the description stands in for the 200 characters of
    // geometry.
    EXPECT_EQ(loaded.Rows().value(0),
              QStringLiteral("[GEOGRAPHIC Accepted Locations in Layers(Sites|Areas)] Contains Circle"));
    // The statement is inspected as text and not run. The area itself does not appear in it: the
    // condition becomes a membership test against a temporary table of location keys.
    const QString sql = loaded.BuildSQL();
    EXPECT_TRUE(sql.contains(QStringLiteral("(mt.LocationID in (select TmpLocationID from pqtTmpTable1))")));

    // Display lines of the other kinds.
    builder->ClearConditionList();
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // Two groups are opened and one is closed, to show the indent of four blanks a level. The
    // field sits at depth 2 and gets eight blanks; the end of its group, the AND and the last
    // condition are at depth 1 and get four.
    AddMarker(C::ctGroupStart);
    AddMarker(C::ctGroupStart);
    QueryConditionPtr x = AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
                                   QStringLiteral("=="), {QStringLiteral("Paris")}, true);
    // DisplayEntity changes what stands before the backslash in the line and leaves Entity,
    // "Station", as it is.
    x->DisplayEntity = QStringLiteral("Site");
    AddMarker(C::ctGroupEnd);
    AddMarker(C::ctAnd);
    builder->InsertCondition();
    // x was changed directly after it had been added, so the list's lines are built again before
    // they are read.
    builder->RefreshConditionList();
    const QStringList rows = builder->Rows();
    EXPECT_EQ(rows.value(2), QStringLiteral("        [Site\\Station Name] Not == Paris"));
    EXPECT_EQ(rows.value(3), QStringLiteral("    ========   END GROUP ) =========  "));
    EXPECT_EQ(rows.value(4), QStringLiteral("    ============= AND ==============  "));
    EXPECT_EQ(rows.value(5), QStringLiteral("    ??  "));
}

// A coordinate's slot reads its latitude (the second text) first; with several slots the second
// text the value input gives only repeats the row's text and is not shown twice.
TEST_F(QueryFiles, ACoordinateReadsLatitudeFirstInTheDisplayLine)
{
    Query(QStringLiteral("Location"), QStringLiteral("LocationID"));
    // The units are looked up by name, so the cases don't depend on their numbers. The two
    // assertions that follow hold the cases up: one unit must show two values and the other must
    // not, or the expected lines mean nothing.
    const qint32 latLon = StdUnits::NameToUnits(QStringLiteral("suLatLon"));
    const qint32 metres = StdUnits::NameToUnits(QStringLiteral("suMeters"));
    ASSERT_TRUE(StdUnitsCore::IsTwoValuedDisplay(latLon));
    ASSERT_FALSE(StdUnitsCore::IsTwoValuedDisplay(metres));
    struct Slot {
        const char* text;
        const char* text2;
        qint32 units;
    };
    struct Case {
        const char* what;
        const char* op;
        std::vector<Slot> rows;
        const char* shown;
    };
    // The cases write <ll> and <m> for the abbreviations, which are filled in from the catalog
    // when the lines are compared.
    const QString ll = StdUnits::UnitsToAbbr(latLon);
    const QString m = StdUnits::UnitsToAbbr(metres);
    const Case cases[] = {
        {"one coordinate", "==", {{"105 3'36\"W", "39 4'48\"N", latLon}}, "39 4'48\"N 105 3'36\"W <ll>"},
        {"only the latitude", "==", {{"", "39 4'48\"N", latLon}}, "39 4'48\"N <ll>"},
        {"a range of rows", "..", {{"105W", "105W", latLon}, {"104W", "104W", latLon}}, "105W <ll> and 104W <ll>"},
        {"a range from a file", "..", {{"105W", "39N", latLon}, {"104W", "40N", latLon}}, "39N 105W <ll> and 40N 104W <ll>"},
        {"no coordinate", "==", {{"12", "7", metres}}, "12 <m>"},
        // A query file may name units no entry has: the value shows without any.
        {"units of no entry", "==", {{"12", "", -3}}, "12"},
    };
    // In the first case text holds the longitude and text2 the latitude, and the line gives "39
    // 4'48\"N" before "105 3'36\"W". In the range of rows both texts of a slot are "105W", so it
    // shows once; in the range from a file they differ, and both show. An empty longitude leaves
    // no stray blank, and metres ignore the "7" in text2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        builder->ClearConditionList();
        QueryConditionPtr x = AddField(QStringLiteral("Location"), QStringLiteral("Location"), QStringLiteral("Longitude"),
                                       QString::fromLatin1(c.op));
        // AddField gets no values here, so the operator alone decides how many slots there are:
        // two for "..", one for "==". A different count would make the loop below write slots the
        // operator does not have.
        ASSERT_EQ(x->TextsCount(), int(c.rows.size()));
        for (int i = 0; i < int(c.rows.size()); ++i) {
            x->SetTexts(i + 1, QString::fromLatin1(c.rows[i].text));
            x->SetTexts2(i + 1, QString::fromLatin1(c.rows[i].text2));
            x->SetUnits(i + 1, c.rows[i].units);
        }
        // Compared as std::string, so that a failure prints both lines as readable text.
        EXPECT_EQ(builder->ConditionValuesToDisplayString(*x).toStdString(),
                  QString::fromLatin1(c.shown).replace("<ll>", ll).replace("<m>", m).toStdString());
    }
}

TEST_F(QueryFiles, AGeometryWrittenAsNumberedPiecesFirstLoadsWhole)
{
    // Files of the form 1_Geometry, 2_Geometry, ... keep their map selection as well.
    const QString a(80, u'a'), b(80, u'b'), c(40, u'c');
    // Each piece stands in double quotes inside single quotes, and both pairs must be gone after
    // loading. The pieces are 80, 80 and 40 characters of different letters, so a swapped order
    // fails as surely as a lost piece. The three texts go into one arg call, which fills all
    // places in a single pass.
    const QString text = QStringLiteral("[KAVLO Query]\nMainTable=Location\nPrimaryFields=LocationID\n"
                                        "ConditionCount=1\n[Condition1]\nType=4\nEntity=GeoSelect\nOperator=$$\n"
                                        "Accepted=True\nLayers=Sites\n1_Geometry='\"%1\"'\n2_Geometry='\"%2\"'\n"
                                        "3_Geometry='\"%3\"'\nGeometryDescription=Circle\n")
                             .arg(a, b, c);
    const QString path = folder.filePath(QStringLiteral("older.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
    // Closed before loading, so that the reader sees the whole file; the same QFile is opened
    // again for each of the cases further down.
    f.close();
    ASSERT_TRUE(builder->QueryLoadFromFile(path));
    ASSERT_EQ(builder->ConditionCount(), 1);
    EXPECT_EQ(builder->Condition(1)->GeoselectData.Geometry, a + b + c);
    EXPECT_EQ(builder->Condition(1)->GeoselectData.GeometryDescription, QStringLiteral("Circle"));

    // A piece the reading would stop before, or one of the other form beside it, changes the
    // area without a word: the file is refused naming it.
    const struct {
        const char* what;
        QString from, to;
        const char* reason;
    } gaps[] = {
        {"a piece after a gap", QStringLiteral("2_Geometry"), QStringLiteral("4_Geometry"),
         "Condition 1 holds the key 4_Geometry, a piece of the geometry that is not read with the pieces before it."},
        {"pieces of both forms", QStringLiteral("3_Geometry"), QStringLiteral("Geometry_1"),
         "Condition 1 holds the key 1_Geometry, a piece of the geometry that is not read with the pieces before it."},
        {"pieces on a field test", QStringLiteral("Type=4\nEntity=GeoSelect\nOperator=$$"),
         QStringLiteral("Type=1\nEntity=Location\nTableName=Location\nFieldName=City\nOperator=$$\nValueCount=1\nValue1=a"),
         "Condition 1 holds the key Layers, which only a map selection has."},
    };
    builder->BuildSQL();   // numbers the map selection, as every run does
    // With 2_Geometry renamed the file holds pieces 1, 4 and 3, and reading would end after piece
    // 1; the refusal names 4, the first one in the file left over. With 3_Geometry renamed to
    // Geometry_1 both forms are present, and it is 1_Geometry that is reported as unread. The
    // third case turns the selection into a field test, where Layers is already out of place.
    for (const auto& g : gaps) {
        SCOPED_TRACE(g.what);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // replace works in place, so each case changes a copy and text stays the good file that
        // the next case starts from.
        f.write(QString(text).replace(g.from, g.to).toUtf8());
        f.close();
        const QStringList told = ExpectRefused(path);
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.last().contains(QString::fromUtf8(g.reason))) << told.last().toStdString();
    }
}

TEST_F(QueryFiles, TheReferencedCertificationQueryLoadsAndFindsItsRecord)
{
    QList<ReferencedCert::Section> sections;
    QString name, error;
    ASSERT_TRUE(ReferencedCert::BuildQuery(QStringLiteral("AR - Coastal Tactical Radio Network - 4 - Approved - "
                                                          "KYE"),
                                           Null(), sections, name, error));
    // The last part of the label, KYE, is the coordination ID the query looks for. Record 3 is
    // given it here, so finding exactly "3" shows that the label was taken apart correctly and the
    // file was read as written.
    data->Execute(QStringLiteral("UPDATE Certification SET CoordinationID = 'KYE' WHERE CertificationID = 3"));
    const QString path = folder.filePath(QStringLiteral("tmp.txt"));
    // This is the writer of ReferencedCert, not the helper at the top, so the test covers the
    // whole path from label to sections to file to builder.
    ASSERT_TRUE(ReferencedCert::WriteQueryFile(path, sections));
    ASSERT_TRUE(builder->QueryLoadFromFile(path));
    EXPECT_EQ(builder->QueryName(), name);
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("3"));
}

TEST_F(QueryFiles, ABrokenSavedQueryLoadsRepairedButOneWithAnUnknownFieldIsNotRun)
{
    // A leading OR and a group left open around a known field are repaired; a field the
    // dictionary no longer knows refuses the file: without it the rest finds more.
    const auto write = [&](const QString& name, const QList<QStringList>& conditions) {
        const QString path = folder.filePath(name);
        IniFile ini;
        ini.FileName(path);
        ini.SectionName(QStringLiteral("KAVLO Query"));
        // The section names neither a main table nor key fields nor a query name. The file loads
        // even so, and the name then comes from the file: "broken.txt" gives "broken".
        ini.WriteString(QStringLiteral("ConditionCount"), QString::number(conditions.size()));
        for (int i = 0; i < conditions.size(); ++i) {
            const QStringList& c = conditions.at(i);
            ini.SectionName(QStringLiteral("Condition") + QString::number(i + 1));
            ini.WriteString(QStringLiteral("Type"), c.at(0));
            // A list of one entry is a bracket or a connective, which has a type and nothing else.
            // A field test has six: type, entity, table, field, operator and value.
            if (c.size() > 1) {
                ini.WriteString(QStringLiteral("Entity"), c.at(1));
                ini.WriteString(QStringLiteral("TableName"), c.at(2));
                ini.WriteString(QStringLiteral("FieldName"), c.at(3));
                ini.WriteString(QStringLiteral("Operator"), c.at(4));
                ini.WriteString(QStringLiteral("ValueCount"), QStringLiteral("1"));
                ini.WriteString(QStringLiteral("Value1"), c.at(5));
            }
        }
        return path;
    };
    const QStringList stage{"1", "General Information", "Certification", "Stage", "==", "3"};
    const QStringList retired{"1", "General Information", "Certification", "Retired", "==", "1"};
    // The file reads OR, open bracket, Stage test, OR. The repair drops both connectives that have
    // nothing on one side and closes the bracket, which leaves 6,1,7. What is asked stays the
    // same, so this counts as loaded and gives no refusal.
    ASSERT_TRUE(builder->QueryLoadFromFile(write(QStringLiteral("broken.txt"), {{"3"}, {"6"}, stage, {"3"}})));
    EXPECT_EQ(Types().join(u','), QStringLiteral("6,1,7"));
    EXPECT_EQ(builder->QueryName(), QStringLiteral("broken"));
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("1"));
    EXPECT_TRUE(builder->LoadRefusal().isEmpty());

    // One message, naming the condition; the query read before stays and finds what it found.
    const QString unknown = write(QStringLiteral("unknown.txt"), {{"6"}, stage, {"3"}, retired, {"7"}});
    const QStringList told = ExpectRefused(unknown);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told.last().contains(
        QStringLiteral("Condition 4 tests the field Retired of the table Certification (General Information)")))
        << told.last().toStdString();
    EXPECT_EQ(Types().join(u','), QStringLiteral("6,1,7"));
    EXPECT_EQ(builder->QueryName(), QStringLiteral("broken"));
    EXPECT_EQ(Found(builder->BuildSQL()), QStringLiteral("1"));
    // Read for a run that follows, the refusal stays with the query kept until it is cleared.
    EXPECT_FALSE(builder->QueryLoadFromFile(unknown, true));
    EXPECT_EQ(Types().join(u','), QStringLiteral("6,1,7"));
    // The list still holds 6,1,7, but building gives nothing: a run asked for with the unknown
    // file must not quietly return the records of the query before it.
    EXPECT_TRUE(builder->BuildSQL().isEmpty());
    EXPECT_TRUE(builder->SqlError().contains(QStringLiteral("Condition 4"))) << builder->SqlError().toStdString();
    // Cleared, the builder runs the user's own query again.
    builder->ConditionsClearAll();
    // The result is not used; building sets SqlError, and that must be empty once the refusal has
    // been cleared.
    builder->BuildSQL();
    EXPECT_TRUE(builder->SqlError().isEmpty());
}

TEST_F(QueryFiles, HostileFilesRunNoSqlOfTheirOwn)
{
    // Sections and keys are written in the order given and without any checking, so a case can
    // hold names and values the builder itself would not write.
    const auto write = [&](const QString& file, const QList<QPair<QString, QList<QPair<QString, QString>>>>& s) {
        IniFile ini;
        ini.FileName(file);
        for (const auto& [section, keys] : s) {
            ini.SectionName(section);
            for (const auto& [k, v] : keys)
                ini.WriteString(k, v);
        }
    };
    const auto main = [](const QString& table, const QString& keys, int count) {
        return qMakePair(QStringLiteral("KAVLO Query"),
                         QList<QPair<QString, QString>>{{"MainTable", table}, {"PrimaryFields", keys},
                                                        {"ConditionCount", QString::number(count)}});
    };
    // The value goes into both Value1 and Texts1, as in a saved file. accepted has a default
    // because a single case, the unknown location filter, needs a different one.
    const auto field = [](int n, const QString& table, const QString& fieldName, const QString& op,
                          const QString& value, const QString& accepted = QStringLiteral("Both")) {
        return qMakePair(QStringLiteral("Condition") + QString::number(n),
                         QList<QPair<QString, QString>>{{"Type", "1"},
                                                        {"Entity", "General Information"},
                                                        {"TableName", table},
                                                        {"FieldName", fieldName},
                                                        {"Operator", op},
                                                        {"Accepted", accepted},
                                                        {"ValueCount", "1"},
                                                        {"Value1", value},
                                                        {"Texts1", value}});
    };
    const QString cert = QStringLiteral("Certification"), key = QStringLiteral("CertificationID");
    // SQLite ends a statement's text at a NUL: the rest of the value would be read as SQL.
    const QString withNul = QStringLiteral("x") + QChar(0) + QStringLiteral("' or '1'='1");
    // One case loads: "x' or '1'='1" in a text field is an ordinary value and becomes a quoted
    // text that no record equals, so nothing is found. The same kind of text in the number field
    // Stage, or in a field name, an operator, a key list or the location filter, has no valid
    // reading and refuses the file. The count of 2000000000 is refused too, since one section
    // exists.
    const struct {
        const char* what;
        QList<QPair<QString, QList<QPair<QString, QString>>>> file;
        bool loads;
        int conditions;   // left after the repair
    } cases[] = {
        {"foreign main table", {main("sqlite_master", "name", 0)}, false, 0},
        {"main table not a record's top", {main("Stations", "StationID", 0)}, false, 0},
        {"key fields not the main table's", {main(cert, "CertificationID) or (1=1", 0)}, false, 0},
        // A test that cannot be run as the file gives it is not dropped: the rest would find more.
        {"unknown operator", {main(cert, key, 1), field(1, cert, "System", "= 'x' or 1=1 or", "x")}, false, 0},
        {"SQL in a text value", {main(cert, key, 1), field(1, cert, "System", "==", "x' or '1'='1")}, true, 1},
        {"SQL in a number", {main(cert, key, 1), field(1, cert, "Stage", "==", "1 or 1=1")}, false, 0},
        {"NUL in a text value", {main(cert, key, 1), field(1, cert, "System", "==", withNul)}, false, 0},
        {"unknown field", {main(cert, key, 1), field(1, cert, "Stage) or (1", "==", "1")}, false, 0},
        {"unknown location filter", {main(cert, key, 1), field(1, cert, "System", "=", "x", "1 or 1")}, false, 0},
        {"count beyond its sections", {main(cert, key, 2000000000), field(1, cert, "Stage", "==", "1")}, false, 0},
        {"type not a number", {main(cert, key, 1), qMakePair(QStringLiteral("Condition1"),
                                                             QList<QPair<QString, QString>>{{"Type", "1;"}})},
         false, 0},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // WriteString adds keys to a file one at a time, so each case gets a file of its own,
        // hostile1.txt and onward, and no key of one case turns up in the next.
        const QString path = folder.filePath(QStringLiteral("hostile%1.txt").arg(++n));
        write(path, k.file);
        // Nothing of a refused file is run: the query before it stays, and a run that follows
        // the file runs nothing, not even the default query over every record.
        if (!k.loads) {
            ExpectRefused(path);
            continue;
        }
        dialogs.ClearShown();
        EXPECT_TRUE(builder->QueryLoadFromFile(path));
        EXPECT_EQ(builder->ConditionCount(), k.conditions);
        const QString sql = builder->BuildSQL();
        EXPECT_TRUE(builder->SqlError().isEmpty());
        // Whatever survived selects only what its own value says: no certification is named so.
        EXPECT_EQ(Found(sql), k.conditions == 0 ? Found(QString()) : QString());
    }
    // A pasted text with SQL in its fields stays in the list as the user sees it, and the query
    // is not run.
    Query(cert, key);
    clsQueryCondition pasted;
    pasted.ConditionType = C::ctField;
    pasted.Entity = QStringLiteral("General Information");
    pasted.TableName = cert;
    pasted.FieldName = QStringLiteral("System");
    pasted.Operator = QStringLiteral("INTERNAL");
    pasted.SetValues(1, QStringLiteral("x"));
    builder->ClearConditionList();
    // The word after the condition is too short to be a condition itself. It is left out and does
    // not take the good condition before it along, so the count is 1.
    builder->Unserialize(pasted.Serialize() + QStringLiteral("garbage"));
    EXPECT_EQ(builder->ConditionCount(), 1);
    // The operator is checked when the statement is built, not when the text is pasted. The error
    // gives the number of the condition and the operator as it was typed.
    EXPECT_EQ(builder->BuildSQL(), QString());
    EXPECT_TRUE(builder->SqlError().startsWith(QStringLiteral("Condition 1 (")) &&
                builder->SqlError().contains(QStringLiteral("its operator \"INTERNAL\" is none the query builder knows")))
        << builder->SqlError().toStdString();
}

TEST_F(QueryFiles, ForgedCountsEndInAMessageWithNothingLoaded)
{
    // A value count the file does not hold, and more values than one statement can test (also
    // past what 16 bits count), from a file and from a pasted condition.
    const auto fileWith = [&](const QString& name, int valueCount, int valuesHeld) {
        // A count of -1: the same file without its query section, as any other settings file.
        QString text = QStringLiteral("%1MainTable=Certification\nPrimaryFields=CertificationID\n")
                           .arg(valueCount < 0 ? QString() : QStringLiteral("[KAVLO Query]\n"));
        // max turns the marker -1 into a count of 1, so the file without its query section is
        // otherwise in order and is refused for that one reason.
        text += QStringLiteral("ConditionCount=1\n[Condition1]\nType=1\nEntity=General Information\n"
                               "TableName=Certification\nFieldName=System\nOperator=In\nValueCount=%1\n")
                    .arg(std::max(valueCount, 1));
        // arg replaces all occurrences of the lowest place marker, so one call fills the four %1
        // of a pair: for i = 2 it writes Value2=v2 and Texts2=v2.
        for (int i = 1; i <= valuesHeld; ++i)
            text += QStringLiteral("Value%1=v%1\nTexts%1=v%1\n").arg(i);
        return WriteQueryFile(folder, name, text);
    };
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // The first file holds 8 keys: Type, Entity, TableName, FieldName, Operator, ValueCount,
    // Value1 and Texts1. A count of 100000000 is compared with that number, and no slots are made
    // for it. The second file does hold its 40000 values and fails on the limit of 1000 instead.
    const struct {
        const char* what;
        int count, held;
        const char* message;
    } files[] = {
        {"a count beyond the keys it holds", 100000000, 1, "Condition 1 names 100000000 values but holds 8 keys."},
        {"more values than one statement takes", 40000, 40000, "A condition can hold at most 1000 values; this one holds 40000."},
        {"no [KAVLO Query] section", -1, 1, "is not a query file: it has no [KAVLO Query] section."},
    };
    for (const auto& k : files) {
        SCOPED_TRACE(k.what);
        dialogs.ClearShown();
        EXPECT_FALSE(builder->QueryLoadFromFile(fileWith(QStringLiteral("forged%1.txt").arg(k.count), k.count, k.held)));
        EXPECT_EQ(builder->ConditionCount(), 0);
        ASSERT_NE(dialogs.Last(), nullptr);
        EXPECT_TRUE(dialogs.Last()->text.contains(QString::fromUtf8(k.message))) << dialogs.Last()->text.toStdString();
    }

    clsQueryCondition pasted;
    pasted.ConditionType = C::ctField;
    pasted.Entity = QStringLiteral("General Information");
    pasted.TableName = QStringLiteral("Certification");
    pasted.FieldName = QStringLiteral("System");
    pasted.Operator = QStringLiteral("In");
    // The condition itself takes all 40000 values; the limit belongs to the builder, which applies
    // it when the text is read in.
    for (int i = 1; i <= 40000; ++i) {
        pasted.SetValues(i, QStringLiteral("v%1").arg(i));
        pasted.SetTexts(i, QStringLiteral("v%1").arg(i));
    }
    EXPECT_EQ(pasted.ValuesCount(), 40000);
    builder->ClearConditionList();
    dialogs.ClearShown();
    builder->Unserialize(pasted.Serialize());
    EXPECT_EQ(builder->ConditionCount(), 0);
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.startsWith(QStringLiteral("A condition can hold at most 1000 values")));

    // As many as may be are one statement the database takes.
    pasted.SetValuesCount(1000);
    pasted.SetTextsCount(1000);
    // The one value that matches a record is put in the last slot. Finding record 1 therefore
    // shows that the list reached the statement complete, up to its thousandth value.
    pasted.SetValues(1000, QStringLiteral("Ridgeline Microwave Backbone"));
    pasted.SetTexts(1000, QStringLiteral("Ridgeline Microwave Backbone"));
    builder->Unserialize(pasted.Serialize());
    ASSERT_EQ(builder->ConditionCount(), 1);
    const QString sql = builder->BuildSQL();
    EXPECT_TRUE(builder->SqlError().isEmpty());
    EXPECT_EQ(Found(sql), QStringLiteral("1"));
}

TEST_F(QueryFiles, GroupsWithoutAConditionBuildNoSqlButSayWhy)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    const auto field = [&] {
        AddField(QStringLiteral("General Information"), QStringLiteral("Certification"), QStringLiteral("System"),
                 QStringLiteral("=="), {QStringLiteral("Ridgeline Microwave Backbone")});
    };
    // Gives the marker as text, for pasting several at once through Unserialize; AddMarker further
    // down puts one straight into the list.
    const auto marker = [](qint32 type) {
        clsQueryCondition c;
        c.ConditionType = type;
        return c.Serialize();
    };
    // A pasted query: the repair takes out the innermost empty pair only.
    field();
    const QString open = marker(C::ctGroupStart), close = marker(C::ctGroupEnd);
    // Three brackets inside each other hold nothing. With the innermost pair removed two pairs are
    // left, still empty, so the builder must give its reason and must not produce a statement with
    // "()" in it.
    builder->Unserialize(open + open + open + close + close + close);
    EXPECT_TRUE(builder->BuildSQL().isEmpty());
    EXPECT_EQ(builder->SqlError(), QStringLiteral("The query cannot be built: a pair of brackets holds no condition."));

    // Lists the repair leaves with a hole. x: the field test; 2 AND, 6 (, 7 ).
    const struct {
        // In 6,6,7,7,1 removing the inner pair leaves an empty bracket before the field test. In
        // 1,2,6,7 removing the only pair leaves the AND with nothing after it. Hence the two
        // different messages.
        QList<qint32> list;
        const char* error;
    } cases[] = {
        {{6, 6, 7, 7, 1}, "a pair of brackets holds no condition."},
        {{1, 2, 6, 7}, "an AND or OR has no condition after it."},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.error);
        builder->ClearConditionList();
        for (qint32 t : k.list) {
            // A field test needs a table, a field, an operator and a value, so type 1 goes through
            // the lambda; the other numbers are complete as markers.
            if (t == 1)
                field();
            else
                AddMarker(t);
        }
        EXPECT_TRUE(builder->BuildSQL().isEmpty());
        EXPECT_EQ(builder->SqlError(), QStringLiteral("The query cannot be built: ") + QString::fromUtf8(k.error));
    }
}

TEST_F(QueryFiles, CopiesAreIndependentAndSavingNamesAnUnnamedQuery)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    QueryConditionPtr in = AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
                                    QStringLiteral("In"), {QStringLiteral("a"), QStringLiteral("b")}, true);
    QueryConditionPtr copy = in->Copy();
    EXPECT_EQ(copy->Serialize(), in->Serialize());
    ASSERT_TRUE(copy->ItemInfo);
    // The copy has its own ItemInfo standing at the same position. If both shared one object,
    // moving it for one condition would move it for the other.
    EXPECT_NE(copy->ItemInfo, in->ItemInfo);
    EXPECT_EQ(copy->ItemInfo->AbsolutePosition(), in->ItemInfo->AbsolutePosition());
    copy->SetTexts(1, QStringLiteral("changed"));
    // Changes to the copy's texts and count must not reach the original. That one still has 10
    // values, although two were given: the operator In comes with ten slots here.
    copy->SetValuesCount(1);
    EXPECT_EQ(in->Texts(1), QStringLiteral("a"));
    EXPECT_EQ(in->ValuesCount(), 10);

    // Saving through the dialog: an unnamed query takes the file's name and says so.
    QSignalSpy updated(builder.get(), &QueryBuilderCore::QueryUpdated);
    // The name has two dots on purpose: the query takes what stands before the first, "Stations",
    // and not "Stations.v2".
    const QString path = folder.filePath(QStringLiteral("Stations.v2.txt"));
    // The answer serves one dialog. The next QuerySave finds none waiting and is therefore the
    // cancelled case, which returns true and sends no further signal.
    dialogs.AnswerFile(path);
    ASSERT_TRUE(builder->QuerySave());
    EXPECT_EQ(builder->QueryName(), QStringLiteral("Stations"));
    EXPECT_EQ(builder->QueryFileName(), path);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_TRUE(QFile::exists(path));
    // A cancelled dialog saves nothing and is no failure.
    EXPECT_TRUE(builder->QuerySave());
    EXPECT_EQ(updated.count(), 1);

    // Loading through the dialog: a cancelled dialog loads nothing and says the query is as it
    // was; a refused file of another record type leaves it so and announces nothing.
    EXPECT_FALSE(builder->QueryLoad());
    // The cancelled load sends one signal, so the count goes from 1 to 2. The refused load further
    // down must leave it at 2, with the same state as recorded in before.
    EXPECT_EQ(updated.count(), 2);
    const std::string before = QueryState();
    // The file is for transmitters while the builder holds a certification query, so it would
    // replace the record type as well as the conditions if it were let in.
    dialogs.AnswerFile(WriteQueryFile(folder, QStringLiteral("refused.txt"),
                                      QStringLiteral("[KAVLO Query]\nMainTable=Transmitter\nPrimaryFields=TxID\n"
                                                     "ConditionCount=1\n")));
    EXPECT_FALSE(builder->QueryLoad());
    EXPECT_EQ(updated.count(), 2);
    EXPECT_EQ(QueryState(), before);
    EXPECT_EQ(dialogs.Last()->title, QStringLiteral("Query - Load Error"));
}

TEST_F(QueryFiles, ManyConditionsRunOrAreRefusedBeforeAnySqlInTimeLinearInTheFile)
{
    // A query file of conditions on the station name joined by OR (or AND), or one condition
    // inside brackets nested that deep.
    const auto fileWith = [&](const QString& name, int conditions, int connective, int depth) {
        QStringList sections;
        const QString field = QStringLiteral("Type=1\nEntity=Station\nDisplayEntity=Station\nTableName=Stations\n"
                                             "FieldName=Name\nOperator=$$\nValueCount=1\nValue1=a\nTexts1=a\n");
        // Brackets first, then the tests with a connective before each but the first, then as many
        // closing brackets. The number of sections is 2 * conditions - 1 + 2 * depth: 800
        // conditions at depth 0 give 1599, one condition at depth 51 gives 103.
        for (int i = 0; i < depth; ++i)
            sections << QStringLiteral("Type=6\n");
        for (int i = 0; i < conditions; ++i) {
            if (i)
                sections << QStringLiteral("Type=%1\n").arg(connective);
            sections << field;
        }
        for (int i = 0; i < depth; ++i)
            sections << QStringLiteral("Type=7\n");
        // The count is taken from the finished list, so it fits the sections exactly, and the
        // limits tested here are the one thing that can stop a file.
        QString text = QStringLiteral("[KAVLO Query]\nMainTable=Certification\nPrimaryFields=CertificationID\n"
                                      "ConditionCount=%1\n").arg(sections.size());
        for (int i = 0; i < sections.size(); ++i)
            text += QStringLiteral("[Condition%1]\n").arg(i + 1) + sections[i];
        return WriteQueryFile(folder, name, text);
    };
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    for (const int connective : {int(C::ctOr), int(C::ctAnd)}) {
        SCOPED_TRACE(connective == C::ctOr ? "OR" : "AND");
        dialogs.ClearShown();
        // Each round has a new builder with its own dictionary and connection, so nothing of the
        // earlier list can change the outcome or the time taken.
        QueryBuilderCore loaded;
        loaded.SetDD_Dsp(dd.get());
        loaded.SetDbConnection(data);
        // Last is null when no dialog has been shown, so it is tested before its text is printed.
        ASSERT_TRUE(loaded.QueryLoadFromFile(fileWith(QStringLiteral("many.txt"), 800, connective, 0)))
            << (dialogs.Last() ? dialogs.Last()->text.toStdString() : std::string());
        // The limit of 800 counts the tests and not the connectives between them: this list has
        // 1599 entries and must still be built.
        const QString sql = loaded.BuildSQL();
        ASSERT_FALSE(sql.isEmpty()) << loaded.SqlError().toStdString();
        // Building is not enough here. SQLite limits how deep an expression may nest, and a long
        // chain of one connective can run into that, so the statement is also executed.
        EXPECT_NO_THROW(Found(sql)) << "the database reads a long run of one connective";
    }
    // Just too large: read (to be cut down), but not built.
    const struct {
        const char* what;
        int conditions, depth;
        const char* told;
    } unbuilt[] = {
        {"801 conditions", 801, 0, "more than 800 conditions"},
        {"brackets 51 deep", 1, 51, "nested more than 50 deep"},
    };
    for (const auto& u : unbuilt) {
        SCOPED_TRACE(u.what);
        QueryBuilderCore loaded;
        loaded.SetDD_Dsp(dd.get());
        loaded.SetDbConnection(data);
        // Loading has higher limits than building, 3200 conditions against 800 and 200 levels
        // against 50. A query between the two opens in the editor, and the refusal comes from
        // BuildSQL with a reason in SqlError.
        ASSERT_TRUE(loaded.QueryLoadFromFile(fileWith(QStringLiteral("large.txt"), u.conditions, C::ctOr, u.depth)));
        EXPECT_TRUE(loaded.BuildSQL().isEmpty());
        EXPECT_TRUE(loaded.SqlError().contains(QLatin1String(u.told))) << loaded.SqlError().toStdString();
    }
    // Far too large: refused before a condition is read.
    const struct {
        const char* what;
        int conditions, depth;
        const char* told;
    } refused[] = {
        {"64,000 conditions", 64000, 0, "more than 3200 conditions"},
        {"brackets 4,000 deep", 1, 4000, "nested more than 200 deep"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.what);
        // The file is written before the clock starts, so the time measured is that of the load
        // alone. The file 4,000 deep has 8001 sections but one test, and its refusal is about the
        // nesting.
        const QString path = fileWith(QStringLiteral("larger.txt"), r.conditions, C::ctOr, r.depth);
        dialogs.ClearShown();
        QueryBuilderCore loaded;
        loaded.SetDD_Dsp(dd.get());
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(loaded.QueryLoadFromFile(path));
        // About a second in a normal build; the benchmark measures it. The bound only catches a
        // return of the old cost (50 s and more), also in a sanitized build on a busy machine.
        EXPECT_LT(clock.elapsed(), 45000);
        ASSERT_NE(dialogs.Last(), nullptr);
        EXPECT_TRUE(dialogs.Last()->text.contains(QLatin1String(r.told))) << dialogs.Last()->text.toStdString();
        EXPECT_EQ(loaded.ConditionCount(), 0) << "nothing of it loaded";
    }
}

TEST_F(QueryFiles, ATypeThatIsNoNumberRefusesTheFileAndLeavesTheQueryAsItWas)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), QStringLiteral("$$"),
             {QStringLiteral("a")});
    // The query must find something beforehand; otherwise the comparison at the end would also
    // hold for a query that had been lost.
    const QString found = Found(builder->BuildSQL());
    ASSERT_FALSE(found.isEmpty());
    const QString path = folder.filePath(QStringLiteral("third.txt"));
    {
        // The writer lives in a block of its own and is gone before the file is read.
        IniFile ini;
        ini.FileName(path);
        ini.SectionName(QStringLiteral("KAVLO Query"));
        ini.WriteString(QStringLiteral("ConditionCount"), QStringLiteral("4"));
        // The faulty type stands third, behind an empty pair of brackets and before an open one. A
        // reader that took in conditions as it went, or started repairing, would already have
        // changed the list by then.
        const QStringList types{"6", "7", "x", "6"};
        for (int i = 0; i < types.size(); ++i) {
            ini.SectionName(QStringLiteral("Condition") + QString::number(i + 1));
            ini.WriteString(QStringLiteral("Type"), types.at(i));
        }
    }
    const QStringList told = ExpectRefused(path);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.last().contains(QStringLiteral("\"x\""))) << told.last().toStdString();
    EXPECT_EQ(Types().join(u','), QStringLiteral("1"));
    EXPECT_EQ(Found(builder->BuildSQL()), found);
}

TEST_F(QueryFiles, EveryOperatorSavedByTheProgramLoadsAndFindsTheSame)
{
    // Each operator the builder offers, with the values it takes; a test of a blank value too.
    QList<QPair<QString, QStringList>> tests;
    // The list comes from the class itself, so an operator added there is tested here without a
    // change. One that takes a number of values other than one needs a branch below.
    for (const QString& op : C::OperatorCodes()) {
        QStringList values{QStringLiteral("Harbor")};
        if (op == QLatin1String(".."))
            values = QStringList{QStringLiteral("A"), QStringLiteral("M")};
        else if (op == QLatin1String("In"))
            values = QStringList{QStringLiteral("Harbor"), QStringLiteral("Ridge")};
        else if (op == QLatin1String("Missing (blank)") || op == QLatin1String("Not Exists"))
            values.clear();
        tests.append({op, values});
    }
    // "==" without a value asks for a blank field. Saved by the program it must load again, though
    // a file cut off before its value is refused, as the next test shows.
    tests.append({QStringLiteral("=="), {}});
    // as_const keeps the loop from detaching the Qt list, which a range-for over a non-const one
    // may do.
    for (const auto& [op, values] : std::as_const(tests)) {
        SCOPED_TRACE(op.toStdString() + " " + values.join(u',').toStdString());
        builder->ClearConditionList();
        Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
        AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), op, values);
        const QString sql = builder->BuildSQL();
        ASSERT_FALSE(sql.isEmpty()) << builder->SqlError().toStdString();
        const std::unique_ptr<QueryBuilderCore> loaded = SavedAndReadBack(QStringLiteral("operator.txt"));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->ConditionCount(), 1);
        // The loaded query is compared with what the original finds and not with fixed keys, so
        // the test needs no table of results for each operator.
        EXPECT_EQ(Found(loaded->BuildSQL()), Found(sql)) << loaded->SqlError().toStdString();
    }
}

TEST_F(QueryFiles, AConditionWithoutTheValueItsOperatorNeedsIsNotRun)
{
    // Read as a test of a blank value, or of none, a cut condition would find what the file never asked.
    const QString head = QStringLiteral("[KAVLO Query]\nMainTable=Certification\nPrimaryFields=CertificationID\n"
                                        "ConditionCount=1\n[Condition1]\nType=1\nEntity=Station\nTableName=Stations\n"
                                        "FieldName=Name\n");
    const struct {
        const char* name;
        QString rest;
        bool refused;
    } cases[] = {
        {"cut before the value count", QStringLiteral("Operator===\n"), true},
        {"cut after the operator's name", QStringLiteral("Operator=$$"), true},
        {"no value for ==", QStringLiteral("Operator===\nValueCount=0\n"), true},
        {"no value for In", QStringLiteral("Operator=In\nValueCount=0\nValue1=Harbor\n"), true},
        {"no value for a range", QStringLiteral("Operator=..\n"), true},
        {"missing needs none", QStringLiteral("Operator=Missing (blank)\n"), false},
        {"not exists needs none", QStringLiteral("Operator=Not Exists\nValueCount=0\n"), false},
    };
    // The count decides, not the keys: the In case with ValueCount=0 is refused although a Value1
    // follows. A range without any count is refused as well. Missing (blank) and Not Exists take
    // no value, so they load with the count absent or 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        builder->ClearConditionList();
        dialogs.ClearShown();
        const QString path = WriteQueryFile(folder, QStringLiteral("cut.txt"), head + c.rest);
        // For the two operators without a value, loading must also be silent, and the query must
        // give a statement.
        if (!c.refused) {
            EXPECT_TRUE(builder->QueryLoadFromFile(path));
            EXPECT_TRUE(dialogs.Shown().isEmpty());
            EXPECT_FALSE(builder->BuildSQL().isEmpty()) << builder->SqlError().toStdString();
            continue;
        }
        const QStringList told = ExpectRefused(path);
        // Exactly one message, so the user is not told of the same condition twice.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.last().contains(
            QStringLiteral("Condition 1 (the field Name of the table Stations (Station)) holds no value")))
            << told.last().toStdString();
        EXPECT_EQ(builder->ConditionCount(), 0);
    }
}

// A saved query damaged in its shape (a section without its fields, a count that is no count or
// does not fit the sections, a type or operator the builder does not know, values cut away) is
// not read whole: the load error says why, nothing of it runs, and the query stays as it was.
// Written with any of the three line ends, the same file reads as the same query.
TEST_F(QueryFiles, ADamagedSavedQueryIsRefusedWholeAndEveryLineEndReadsAlike)
{
    const QString unapproved = Keys(QStringLiteral("select TxID from Transmitter where Approved = 'Unapproved' order by 1"));
    // The keys are joined by commas, so two keys have one comma. The check makes sure the later
    // comparison is against a real list of two transmitters.
    ASSERT_EQ(unapproved.count(u',') + 1, 2);
    for (const DamagedQuery& d : DamagedSavedQueries()) {
        SCOPED_TRACE(d.what);
        // The starting query is set again for each file. It differs from the saved one in name and
        // main table, so a refused file that changed anything would show in the last two checks,
        // and a loaded one is seen to have replaced it.
        Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
        builder->SetQueryName(QStringLiteral("Before"));
        const QString path = folder.filePath(QStringLiteral("damaged.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The bytes are written as they are, without text mode, since the line ends are part of
        // what is tested and must not be translated.
        f.write(d.text);
        f.close();
        dialogs.ClearShown();
        // No reason means that the file is sound. It must then load without a dialog and find the
        // same two transmitters, whichever line end it uses.
        if (!d.reason) {
            ASSERT_TRUE(builder->QueryLoadFromFile(path)) << builder->LoadRefusal().toStdString();
            EXPECT_TRUE(dialogs.Shown().isEmpty());
            EXPECT_EQ(builder->QueryName(), QStringLiteral("All Unapproved Transmitters"));
            // The loaded query is about transmitters, so the key to collect is named here.
            EXPECT_EQ(Found(builder->BuildSQL(), QStringLiteral("TxID")), unapproved) << builder->SqlError().toStdString();
            continue;
        }
        const QStringList told = ExpectRefused(path);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.last().contains(QString::fromUtf8(d.reason))) << told.last().toStdString();
        EXPECT_EQ(builder->QueryName(), QStringLiteral("Before"));
        EXPECT_EQ(builder->MainTable(), QStringLiteral("Certification"));
    }
    // The refusal of a test without its value names the operator as the operator list shows it.
    WriteQueryFile(folder, QStringLiteral("blank.txt"),
                   QStringLiteral("[KAVLO Query]\nMainTable=Certification\nPrimaryFields=CertificationID\n"
                                  "ConditionCount=1\n[Condition1]\nType=1\nEntity=Station\nTableName=Stations\n"
                                  "FieldName=Name\nOperator=$$\nValueCount=0\n"));
    dialogs.ClearShown();
    EXPECT_FALSE(builder->QueryLoadFromFile(folder.filePath(QStringLiteral("blank.txt"))));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.contains(QStringLiteral("holds no value for its operator \"$$ (Contains)\".")))
        << dialogs.Last()->text.toStdString();
}

// What the program writes reads back whole and finds the same: a switch turned off or on, a range
// in GHz and one in wavelength, and a bracket and a connective that a pasted text gave a field
// test's field, operator and value (they are written as what they are, their type alone).
TEST_F(QueryFiles, WhatTheProgramWritesReadsBackWholeAndFindsTheSame)
{
    Query(QStringLiteral("Certification"), QStringLiteral("CertificationID"));
    // Fills a bracket or connective with the settings of a field test. Saved as such, it would
    // come back with keys its type does not have; Entity of Condition(1) must be empty after the
    // load.
    const auto pasted = [&](qint32 type) {
        QueryConditionPtr c = AddMarker(type);
        c->Entity = c->DisplayEntity = QStringLiteral("Station");
        c->TableName = QStringLiteral("Stations");
        c->FieldName = QStringLiteral("Name");
        c->Operator = QStringLiteral("==");
        c->SetValues(1, QStringLiteral("Harbor"));
        c->SetTexts(1, QStringLiteral("Harbor"));
    };
    pasted(C::ctGroupStart);
    QueryConditionPtr name = AddField(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"),
                                      QStringLiteral("$$"), {QStringLiteral("harbor")}, true);
    // The value is in lower case and the test is negated, so the switch matters: read back as
    // ignoring case, the condition would also exclude names with "Harbor".
    name->IgnoreCase = false;
    pasted(C::ctOr);
    QueryConditionPtr ghz = AddFrequency(2.7, QStringLiteral("2.9"));
    // Units belong to the slot, so each end of a range gets its own. If one were lost in the file,
    // that end would be read on another scale and the range would find other records.
    ghz->SetUnits(1, 4);
    ghz->SetUnits(2, 4);
    AddMarker(C::ctOr);
    QueryConditionPtr metres = AddFrequency(0.1, QStringLiteral("0.11"));
    metres->SetUnits(1, 8);
    metres->SetUnits(2, 8);
    pasted(C::ctGroupEnd);
    const QString sql = builder->BuildSQL();
    ASSERT_FALSE(sql.isEmpty()) << builder->SqlError().toStdString();
    const std::unique_ptr<QueryBuilderCore> loaded = SavedAndReadBack(QStringLiteral("written.txt"));
    ASSERT_NE(loaded, nullptr);
    // The list is (, name, OR, first range, OR, second range, ), seven entries in all. The numbers
    // 2, 4 and 6 below are the three tests.
    ASSERT_EQ(loaded->ConditionCount(), builder->ConditionCount());
    EXPECT_TRUE(loaded->Condition(1)->Entity.isEmpty());
    EXPECT_TRUE(loaded->Condition(2)->Negate);
    EXPECT_FALSE(loaded->Condition(2)->IgnoreCase);
    EXPECT_EQ(loaded->Condition(4)->Units(2), 4);
    EXPECT_EQ(loaded->Condition(6)->Units(1), 8);
    EXPECT_EQ(Found(loaded->BuildSQL()), Found(sql)) << loaded->SqlError().toStdString();
}

// A range needs both its ends: one with a single value, or with an end left empty or blank, would
// test the missing one as blank, and under Not find every record. A value holding a NUL, and a key holding a character that breaks
// a line, are refused naming them as the file holds them: the character by its code, no wildcard
// of the pattern made of the value.
TEST_F(QueryFiles, ARangeWithOneEndOrATextNoQueryCanHoldIsRefusedNamingItAsTheFileHoldsIt)
{
    const QString head = QStringLiteral("[KAVLO Query]\nMainTable=Transmitter\nPrimaryFields=TxID\nConditionCount=1\n"
                                        "[Condition1]\nType=1\nEntity=Transmitter\nDisplayEntity=Transmitter\n"
                                        "TableName=Transmitter\nFieldName=TxNomenclature\n");
    // A refusal names the condition in this fixed form, so the cases share it and add the part
    // that differs.
    const QString item = QStringLiteral("Condition 1 (the field TxNomenclature of the table Transmitter (Transmitter))");
    // The character is shown by its code in brackets. Printed as it is, a NUL could cut the
    // message short or vanish from it.
    const QString nul = QStringLiteral("The value \"A[U+0000]B\" holds a NUL character (U+0000), which no query can "
                                       "look up.");
    // The range cases differ in a single end: one value, an empty first or second, both empty, or
    // three blanks kept by quotes, which count as empty. A NUL is refused for "$$", "=", "==" and
    // inside an In list alike. The last two cases show that U+2028 and U+0085 do not end a line
    // for the reader: they stay in the value or the key and are reported there.
    const struct {
        const char* name;
        QString rest;
        QString told;  // "" when it loads
    } cases[] = {
        {"a range of one value", QStringLiteral("Operator=..\nNot=True\nValueCount=1\nValue1=A\n"),
         item + QStringLiteral(" cannot be run as the file gives it: it is a range (Between) that holds one value, and "
                               "a range needs two.")},
        {"a range of two values", QStringLiteral("Operator=..\nNot=True\nValueCount=2\nValue1=A\nValue2=M\n"), QString()},
        {"a range whose second value is empty", QStringLiteral("Operator=..\nNot=True\nValueCount=2\nValue1=A\nValue2=\n"),
         item + QStringLiteral(" cannot be run as the file gives it: it is a range (Between) whose second value is "
                               "empty, and a range needs both.")},
        {"a range whose second value is blanks",
         QStringLiteral("Operator=..\nNot=True\nValueCount=2\nValue1=A\nValue2=\"   \"\n"),
         item + QStringLiteral(" cannot be run as the file gives it: it is a range (Between) whose second value is "
                               "empty")},
        {"a range whose first value is empty", QStringLiteral("Operator=..\nValueCount=2\nValue1=\nValue2=M\n"),
         item + QStringLiteral(" cannot be run as the file gives it: it is a range (Between) whose first value is "
                               "empty")},
        {"a range of two empty values", QStringLiteral("Operator=..\nValueCount=2\nValue1=\nValue2=\n"),
         item + QStringLiteral(" cannot be run as the file gives it: it is a range (Between) whose two values are "
                               "empty")},
        {"a NUL in a value it contains", QStringLiteral("Operator=$$\nValueCount=1\nValue1=A") + QChar(0) +
                                             QStringLiteral("B\n"),
         nul},
        {"a NUL in a value it starts with", QStringLiteral("Operator==\nValueCount=1\nValue1=A") + QChar(0) +
                                                QStringLiteral("B\n"),
         nul},
        {"a NUL in a value it equals", QStringLiteral("Operator===\nValueCount=1\nValue1=A") + QChar(0) +
                                           QStringLiteral("B\n"),
         nul},
        {"a NUL in a list", QStringLiteral("Operator=In\nValueCount=2\nValue1=C\nValue2=A") + QChar(0) +
                                QStringLiteral("B\n"),
         nul},
        {"a line separator in a switch", QStringLiteral("Operator===\nNot=False\u2028\nValueCount=1\nValue1=A\n"),
         QStringLiteral("Condition 1 gives Not as \"False[U+2028]\", which is neither True nor False.")},
        {"NEL in a key's name", QStringLiteral("Operator===\nValueCount=1\nValue1=A\nNo\u0085te=x\n"),
         QStringLiteral("Condition 1 holds the key No[U+0085]te, which is no key of a query condition.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        builder->ClearConditionList();
        // The name is the same for every case, since each write replaces the file before.
        const QString path = WriteQueryFile(folder, QStringLiteral("range.txt"), head + c.rest);
        if (c.told.isEmpty()) {
            dialogs.ClearShown();
            EXPECT_TRUE(builder->QueryLoadFromFile(path)) << builder->LoadRefusal().toStdString();
            EXPECT_FALSE(builder->BuildSQL().isEmpty()) << builder->SqlError().toStdString();
            continue;
        }
        const QStringList told = ExpectRefused(path);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told.last().contains(c.told)) << told.last().toStdString();
        // A percent sign would be a wildcard added to the value for the search, or a place in the
        // message that was not filled. None of these files contains one.
        EXPECT_FALSE(told.last().contains(u'%')) << told.last().toStdString();
        // Checked by whole code points, so a character outside the 16-bit range is not judged by
        // its halves. The carriage return is the one exception allowed.
        for (const uint ch : told.last().toUcs4())
            EXPECT_FALSE(IsUnshowableCharacter(ch) && ch != u'\r') << told.last().toStdString();
    }
}
