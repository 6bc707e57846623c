// Opening the dictionary and its lookups, on a copy of the dictionary built from data/.
#include "DictionaryFixture.h"

#include <QDir>
#include <QFile>

namespace {

// Supplies the expected side of the list comparisons from a select of the test's own. The lists
// are compared element by element, so the select has to carry the order by that the lookup should
// follow.
QStringList Query(const ConnectionPtr& c, const QString& sql, const QString& field)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, c, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    return Column(rs, field);
}

}  // namespace

TEST_F(DictionaryTest, OpensTheDictionaryBesideTheDataDatabase)
{
    ASSERT_TRUE(dd->Connection());
    // Both paths go through cleanPath, so redundant separators or dots do not make equal paths
    // differ.
    EXPECT_EQ(QDir::cleanPath(dd->Connection()->DataSource()), QDir::cleanPath(folder.filePath("DD_Dsp.mdb")));
    EXPECT_EQ(dd->DataConnection(), data);
    EXPECT_TRUE(dd->Connection()->ConnectionString().contains("Persist Security Info=False"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, MissingDictionaryIsReportedOnceAndLeavesNoConnection)
{
    // Only the data file is copied into the new folder, so SetConnection finds no DD_Dsp.mdb
    // beside it.
    QTemporaryDir other;
    QFile::copy(folder.filePath("KAVLO.mdb"), other.filePath("KAVLO.mdb"));
    auto otherData = std::make_shared<db::Connection>();
    otherData->Open("Data Source=" + other.filePath("KAVLO.mdb") + ";");
    clsDD_Dsp lone;
    // The failure comes back as false, not as an exception. The object is then half set: the data
    // connection is kept, the dictionary connection stays empty, so a caller has to look at the
    // result before using lookups.
    EXPECT_FALSE(lone.SetConnection(otherData));
    EXPECT_FALSE(lone.Connection());
    EXPECT_EQ(lone.DataConnection(), otherData);
    const QStringList shown = TakeMessages();
    // Stops the test here on a wrong count, because first() may not be called on an empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Unable to connect to Display/Edit dictionary.\r\n\r\n"));
    EXPECT_EQ(dialogs.Shown().isEmpty(), true);
}

TEST_F(DictionaryTest, EntityAndItemListsComeInDisplayOrder)
{
    const ConnectionPtr c = dd->Connection();
    // The order by stands in the expected select, so the right rows in the wrong order fail too.
    EXPECT_EQ(Column(dd->GetAllEntityInfo(), "Entity"),
              Query(c, "select Entity from DD_Dsp_Entity order by DisplayOrder", "Entity"));
    EXPECT_EQ(Column(dd->GetAllChildEntities("Certification"), "Entity"),
              Query(c, "select Entity from DD_Dsp_Entity where ParentEntity = 'Certification' order by DisplayOrder",
                    "Entity"));
    EXPECT_EQ(Column(dd->GetItemInfoList("General Information"), "FieldName"),
              Query(c, "select FieldName from DD_Dsp_Item where ParentEntity = 'General Information' "
                       "order by DisplayOrder", "FieldName"));
    EXPECT_EQ(Column(dd->GetItemInfoListByTableName("Certification"), "FieldName"),
              Query(c, "select FieldName from DD_Dsp_Item where TableName = 'Certification' order by DisplayOrder",
                    "FieldName"));
    // Starts empty because GetEntityAllChildList adds to what the caller passes in; only then can
    // the result equal the plain child list.
    QStringList children;
    ASSERT_TRUE(dd->GetEntityAllChildList("Certification", children));
    EXPECT_EQ(children, Column(dd->GetAllChildEntities("Certification"), "Entity"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, LanguageStringsJoinAndMissingOnesReadEmpty)
{
    // Sets up an item whose label text exists and whose tooltip text does not. The item must still
    // be found, so the strings have to be joined in a way that keeps rows without a match; an
    // inner join would lose the whole item over its tooltip.
    Dict("insert into DD_Dsp_String_EN (ResourceName, ResourceString) values ('ProbeLabel', 'Probe label')");
    Dict("insert into DD_Dsp_Item (ParentEntity, TableName, FieldName, LabelRef, TooltipRef, DisplayOrder) values "
         "('Probe', 'ProbeTable', 'A', 'ProbeLabel', 'NoSuchString', 1)");
    RecordsetPtr item = dd->GetItemInfo("Probe", "ProbeTable", "A");
    ASSERT_TRUE(item);
    EXPECT_EQ(CStr(item->Fields("Label").Value()), "Probe label");
    EXPECT_TRUE(IsNull(item->Fields("Tooltip").Value()));

    // A missing text reads as an empty string here, while the joined Tooltip column above is Null.
    // Misses and hits alternate, so a miss that disturbed the next lookup would show. The
    // apostrophe in the third name would end the SQL text early if it were not escaped.
    EXPECT_EQ(dd->GetLanguageString("NoSuchString"), "");
    EXPECT_EQ(dd->GetLanguageString("ProbeLabel"), "Probe label");
    EXPECT_EQ(dd->GetLanguageString("It's missing"), "");
    EXPECT_EQ(dd->GetLanguageString("ProbeLabel"), "Probe label");
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, ItemOfCertificationIsStoredUnderGeneralInformation)
{
    // Takes the table and field from the first row of the list, so the test does not depend on a
    // particular item being there.
    RecordsetPtr general = dd->GetItemInfoList("General Information");
    ASSERT_TRUE(general && !general->IsEOF());
    const QString field = CStr(general->Fields("FieldName").Value());
    const QString table = CStr(general->Fields("TableName").Value());
    // GetItemInfo turns the parent Certification into General Information before it looks for the
    // row, which is why the item found carries a different parent from the one asked for.
    // GetItemInfoList does not mix the two: the list for Certification holds no General
    // Information rows.
    RecordsetPtr item = dd->GetItemInfo("Certification", table, field);
    ASSERT_TRUE(item);
    EXPECT_EQ(CStr(item->Fields("ParentEntity").Value()), "General Information");
    EXPECT_EQ(Column(dd->GetItemInfoList("Certification"), "ParentEntity").count("General Information"), 0);
}

TEST_F(DictionaryTest, GeneralInformationTellsTheAuthoritiesBlocksApart)
{
    // Every field of the certification row stands under "General Information": the recommending
    // and the approving authority's "Name", "Title" and "Date Signed" read with their block's name
    // there, and as they are in their own nodes.
    const QStringList labels = Column(dd->GetItemInfoList("General Information"), "Label");
    // A label that occurs twice fails once for each occurrence, and the message names it.
    for (const QString& label : labels)
        EXPECT_EQ(labels.count(label), 1) << label.toStdString();
    // The plain Title is expected beside the two prefixed ones, so the block name must not be put
    // before every title in the list.
    for (const char* label : {"Recommending Authority Name", "Recommending Authority Title",
                              "Recommending Authority Date Signed", "Approval Authority Name", "Approval Authority Title",
                              "Approval Authority Date Signed", "Title"})
        EXPECT_TRUE(labels.contains(label)) << label;
    // The same fields appear without the prefix when their own node is listed, and in exactly this
    // order.
    EXPECT_EQ(Column(dd->GetItemInfoList("Recommending Authority"), "Label"),
              QStringList({"Preamble of the Recommendations", "Name", "Title", "Date Signed"}));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, MissingRowsReportUnlessSilent)
{
    // Each lookup is expected to find nothing; the cases differ in whether that is reported. The
    // fourth one asks for Certification, yet its message names General Information, so the parent
    // is exchanged before the report is built. GetRelation may return an empty recordset, which
    // counts as nothing found and stays silent.
    struct Case {
        std::function<bool()> lookup;   // true when something came back
        const char* message;            // start of the one message; "" = none
    } cases[] = {
        {[&] { return bool(dd->GetEntityInfo("NoSuchEntity", true)); }, ""},
        {[&] { return bool(dd->GetEntityInfo("NoSuchEntity")); },
         "Error querying for info on Entity NoSuchEntity in routine GetEntityInfo\r\n\r\n"},
        {[&] { return bool(dd->GetItemInfo("X", "Y", "Z", true)); }, ""},
        {[&] { return bool(dd->GetItemInfo("Certification", "Y", "Z")); },
         "Error querying on data item in GetItemInfo routine.\r\nParentEntity = General Information\r\nTableName = Y"},
        {[&] { return bool(dd->GetCurveInfo("NoCurve")); }, "Error querying for info on Curve NoCurve in routine GetAllCurveInfo."},
        {[&] { return dd->EntityToDisplayName("NoSuchEntity") != ""; }, "Error querying for info on Entity NoSuchEntity"},
        {[&] { RecordsetPtr r = dd->GetRelation("Certification", "Antenna"); return r && !r->IsEOF(); }, ""},
        // A quote in a name cannot break the filter: the name is looked up as it is.
        {[&] { return bool(dd->GetEntityInfo("O'Brien", true)); }, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(cases[i].lookup()) << i;
        // Takes the messages once per case, so one case's report cannot be counted for the next.
        const QStringList shown = TakeMessages();
        if (QString::fromLatin1(cases[i].message).isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << i;
        } else {
            ASSERT_EQ(shown.size(), 1) << i;
            // Compares only the start, since the rest of the text may vary with the error.
            EXPECT_TRUE(shown.first().startsWith(QString::fromLatin1(cases[i].message))) << i << shown.first().toStdString();
        }
    }
    // The doubled quote is SQL's way of writing one, so the stored name is O'Brien.
    Dict("insert into DD_Dsp_Entity (Entity, TableName, DisplayOrder) values ('O''Brien', 'Certification', 1)");
    // The row was written past dd, so entity data cached by the earlier lookups would not contain
    // it.
    dd->ClearAllCaches();
    RecordsetPtr quoted = dd->GetEntityInfo("O'Brien");
    ASSERT_TRUE(quoted);
    EXPECT_EQ(CStr(quoted->Fields("Entity").Value()), "O'Brien");
}

TEST_F(DictionaryTest, ChildListsLeaveTheCallersArrayWhenThereAreNone)
{
    // Finding no children is a success: the call returns true and leaves the array as it was.
    QStringList children{"kept"};
    EXPECT_TRUE(dd->GetEntityAllChildList("NoSuchEntity", children));
    EXPECT_EQ(children, QStringList{"kept"});

    // The values are entity, table, parent, MinOccurs and display order. C1 has a MinOccurs of 1,
    // C2 of 0 and C3 of 2.
    for (const char* row : {"'P', 'T', '', 0, 1", "'C1', 'T', 'P', 1, 2", "'C2', 'T', 'P', 0, 3", "'C3', 'T', 'P', 2, 4"})
        Dict(QStringLiteral("insert into DD_Dsp_Entity (Entity, TableName, ParentEntity, MinOccurs, DisplayOrder) "
                            "values (%1)").arg(QString::fromLatin1(row)));
    dd->ClearAllCaches();
    // The call appends and does not clear, so "zero" stays in front. A MinOccurs above 0 makes a
    // child mandatory: C1 and C3 are added in display order and C2 is left out.
    QStringList mandatory{"zero"};
    EXPECT_TRUE(dd->GetEntityMandatoryChildList("P", mandatory));
    EXPECT_EQ(mandatory, QStringList({"zero", "C1", "C3"}));
}

TEST_F(DictionaryTest, LanguageChangeDropsLanguageCachesOnly)
{
    // The text must be read once before the update, so that the old value is in the cache. The
    // update goes straight to the table, and dd does not notice it.
    Dict("insert into DD_Dsp_String_EN (ResourceName, ResourceString) values ('ProbeLabel', 'old')");
    EXPECT_EQ(dd->GetLanguageString("ProbeLabel"), "old");
    Dict("update DD_Dsp_String_EN set ResourceString = 'new' where ResourceName = 'ProbeLabel'");
    // The code is compared with regard to letter case, but table names in SQL are not. So "en"
    // still reads the same string table, yet counts as a change and gives a way to force a fresh
    // read.
    dd->SetLanguageCode("EN");
    EXPECT_EQ(dd->GetLanguageString("ProbeLabel"), "old");   // same code: caches kept
    dd->SetLanguageCode("en");                                // other letter case: dropped
    EXPECT_EQ(dd->GetLanguageString("ProbeLabel"), "new");
}

TEST_F(DictionaryTest, ALanguageWithoutTablesFailsEachLookupAndRecovers)
{
    dd->SetLanguageCode("XX");
    EXPECT_FALSE(dd->GetAllEntityInfo());
    // The same call is repeated on purpose: if the failed result had been cached, the second call
    // would report nothing and the count below would be 1.
    EXPECT_FALSE(dd->GetAllEntityInfo());
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 2);   // each call reports its own failure; nothing half-open is kept
    EXPECT_TRUE(shown.first().startsWith("Error querying for info on Entity All Entities in routine GetAllEntityInfo"));
    // Going back to a language that has its tables is enough; the caller need not clear the
    // caches.
    dd->SetLanguageCode("EN");
    EXPECT_TRUE(dd->GetAllEntityInfo());
}

TEST_F(DictionaryTest, CopiesAreIndependentAndOutliveTheirCache)
{
    RecordsetPtr a = dd->GetAllChildEntities("Certification");
    RecordsetPtr b = dd->GetEntityInfo("Certification");
    ASSERT_TRUE(a && b);
    // Moves one recordset and then reads the other, which must still stand on its own row.
    a->MoveNext();
    EXPECT_EQ(CStr(b->Fields("Entity").Value()), "Certification");
    // Recordsets already handed out stay readable after the caches are dropped, so callers may
    // hold on to them.
    dd->ClearAllCaches();
    EXPECT_EQ(CStr(b->Fields("Entity").Value()), "Certification");
    // One step forward must not reach the end, so this needs at least two child entities under
    // Certification.
    EXPECT_FALSE(a->IsEOF());
}

TEST_F(DictionaryTest, LogicalRecordStructure)
{
    EXPECT_EQ(dd->TablenameToLogicalRecordName("Certification"), "Certification");
    EXPECT_EQ(dd->TablenameToLogicalRecordName("Transmitter"), "Transmitter");
    EXPECT_EQ(dd->TablenameToLogicalRecordName("NoSuchTable"), "");
    EXPECT_EQ(dd->LogicalRecordToBaseTablename("Certification"), "Certification");
    EXPECT_TRUE(dd->IsChildLogicalRecord("Certification", "Transmitter"));
    EXPECT_FALSE(dd->IsChildLogicalRecord("Certification", "Certification"));
    EXPECT_TRUE(dd->IsParentLogicalRecord("Certification", "Transmitter"));
    EXPECT_FALSE(dd->IsParentLogicalRecord("Transmitter", "Transmitter"));
    EXPECT_EQ(dd->LogicalRecordToEntityName("Antenna"), "Linear");
    // With the same table on both sides there is nothing to join: the path is that one table and
    // the SQL is its bare name.
    EXPECT_EQ(dd->JoinTables("Certification", "Certification"), QStringList{"Certification"});
    EXPECT_EQ(dd->JoinSql("Certification", "Certification"), "Certification");
    // The main table below the query table: the exchanged search gives the path downwards.
    EXPECT_EQ(dd->JoinTables("Stations", "Certification"), QStringList({"Certification", "Stations"}));
    // The join is wrapped in parentheses and starts from the upper table, although Stations was
    // named first.
    EXPECT_EQ(dd->JoinSql("Stations", "Certification"),
              "(Certification inner join Stations on Certification.CertificationID = Stations.CertificationID)");
    // Either order of the arguments gives the same list, from the upper table down.
    EXPECT_EQ(dd->JoinTables("Certification", "Stations"), QStringList({"Certification", "Stations"}));
    // A table that cannot be reached throws instead of giving an empty path. The first question is
    // then asked again to show that the failed search does not disturb later ones.
    EXPECT_THROW(dd->JoinTables("Certification", "NoSuchTable"), VbError);
    EXPECT_EQ(dd->JoinTables("Certification", "Certification"), QStringList{"Certification"});
}
