// Field classifications (read, cached, changed, written inside the caller's transaction), pick
// lists, database pick lists and units configurations.
#include "DictionaryFixture.h"

#include <QDir>
#include <QFile>

namespace {

// Reads the class from the table itself, past the dictionary and its cache. A field without a row
// gives 1, the number that belongs to "U", so a result of 1 does not tell whether a row exists.
// The field name goes into the statement as it is and must not contain a quote.
qint32 StoredClass(const ConnectionPtr& c, const QString& field)
{
    auto rs = std::make_shared<db::Recordset>();
    rs->Open("select Class from Field_Supp where TableName = 'TxFreq' and SqlKey = 'TxFreqID = 1' and FieldName = '" +
                 field + "'",
             c, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    return rs->IsEOF() ? 1 : CLng(rs->Fields(0).Value());
}

}  // namespace

// A class can differ in three places: in the recordset the caller holds, in Field_Supp, and in the
// dictionary's cache. The test changes one at a time and checks that the others follow only when
// they are told to.
TEST_F(DictionaryTest, ClassificationsAreReadChangedAndStoredInBatch)
{
    const QString key = "TxFreqID = 1", top = "CertificationID = 7";
    EXPECT_EQ(dd->GetSingleFieldClassification("TxFreq", key, "LowTuned"), "U");

    // The holder's recordset. The calls below change only this until UpdateBatch writes it to the
    // table.
    RecordsetPtr rows = dd->GetSuppFieldData("TxFreq", key);
    EXPECT_TRUE(dd->SetFieldClassification("TxFreq", "LowTuned", top, key, rows, "U"));   // nothing to remove
    EXPECT_TRUE(dd->SetFieldClassification("TxFreq", "LowTuned", top, key, rows, "C"));
    // The level may be given as a word as well as a letter. It replaces the "C" set just before,
    // reads back as "S" and is stored as 3.
    EXPECT_TRUE(dd->SetFieldClassification("TxFreq", "LowTuned", top, key, rows, "Secret"));
    EXPECT_EQ(dd->GetFieldClassification("LowTuned", rows), "S");
    EXPECT_EQ(StoredClass(data, "LowTuned"), 1);   // not stored before the holder's batch update
    rows->UpdateBatch();
    EXPECT_EQ(StoredClass(data, "LowTuned"), 3);
    EXPECT_EQ(Column(rows, "FieldName"), QStringList{"LowTuned"});   // one row per field

    // The first cached read comes after the batch update and so finds 3. FixedFreq has no class
    // row and gives 1.
    EXPECT_EQ(dd->GetCachedItemClassification("TxFreq", key, "LowTuned"), 3);
    EXPECT_EQ(dd->GetCachedItemClassification("TxFreq", key, "FixedFreq"), 1);
    EXPECT_EQ(dd->GetCachedTxFreqClassification(key), 3);
    EXPECT_TRUE(dd->SetFieldClassification("TxFreq", "LowTuned", top, key, rows, "U"));
    rows->UpdateBatch();
    EXPECT_EQ(StoredClass(data, "LowTuned"), 1);
    EXPECT_EQ(dd->GetCachedItemClassification("TxFreq", key, "LowTuned"), 3);   // cached until cleared
    // Three empty texts are the call that clears this cache. It returns 0, which is none of the
    // levels, and the next read gets the current 1.
    EXPECT_EQ(dd->GetCachedItemClassification("", "", ""), 0);
    EXPECT_EQ(dd->GetCachedItemClassification("TxFreq", key, "LowTuned"), 1);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Without a recordset, setting fails with False and reading falls back to "U". Each shows one
    // message, collected below in the order of the calls.
    EXPECT_FALSE(dd->SetFieldClassification("TxFreq", "LowTuned", top, key, nullptr, "C"));
    EXPECT_EQ(dd->GetFieldClassification("LowTuned", nullptr), "U");
    const QStringList shown = TakeMessages();
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("Error setting classification in DD_Dsp.SetFieldClassification\r\n for Field LowTuned"));
    EXPECT_TRUE(shown[1].startsWith("Error retrieving classification in DD_Dsp.GetFieldClassification\r\nfor field LowTuned"));
}

TEST_F(DictionaryTest, ClassesOutsideTheLevelsAreReportedAndLeaveAllRowsShown)
{
    // Built in memory without a connection, so that the Class column can hold values such as Null,
    // 0 and 5.
    auto rows = std::make_shared<db::Recordset>();
    rows->Fields().Append("FieldName", db::adVarWChar, 70);
    rows->Fields().Append("Class", db::adInteger);
    rows->Open();
    // Only the first element spells out its type. The others are plain braced lists and take the
    // type from it, so the first one must keep its std::pair.
    for (const auto& [field, cls] : {std::pair<QString, Variant>{"Unset", Null()}, {"Zero", 0}, {"Five", 5}, {"Two", 2}}) {
        rows->AddNew();
        rows->Fields("FieldName").SetValue(field);
        rows->Fields("Class").SetValue(cls);
        rows->Update();
    }
    // Null and 0 read as "U" with a message, while 5 gives an empty letter and no message. "None"
    // has no row at all, which is the ordinary unclassified case: "U" without a message.
    struct Case {
        const char* field;
        const char* letter;
        bool reported;
    } cases[] = {{"Unset", "U", true}, {"Zero", "U", true}, {"Five", "", false}, {"Two", "C", false}, {"None", "U", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(dd->GetFieldClassification(QString::fromLatin1(c.field), rows), QString::fromLatin1(c.letter));
        const QStringList shown = TakeMessages();
        EXPECT_EQ(shown.size(), c.reported ? 1 : 0);
        // A failed count above does not end the test, so the list is checked again before its
        // first element is read.
        if (c.reported && !shown.isEmpty()) {
            EXPECT_TRUE(shown.first().startsWith(QStringLiteral(
                "Error retrieving classification in DD_Dsp.GetFieldClassification\r\nfor field ") + c.field));
        }
        // GetFieldClassification narrows the recordset to the field asked for. If that stayed in
        // force, the next case would search among one row or none.
        EXPECT_EQ(rows->RecordCount(), 4);   // the restriction is lifted, failure or not
    }
}

// The overload that takes a connection writes to the table at once, with no recordset and no batch
// update. Its changes therefore stand or fall with the transaction the caller has open.
TEST_F(DictionaryTest, ClassificationWrittenInsideTheCallersTransaction)
{
    const QString key = "TxFreqID = 1", top = "CertificationID = 7";
    data->BeginTrans();
    EXPECT_TRUE(dd->SetFieldClassification(data, "TxFreq", "HighTuned", top, key, "T"));
    // A second class for the same field within the transaction must be accepted too, with the
    // first one not yet committed.
    EXPECT_TRUE(dd->SetFieldClassification(data, "TxFreq", "HighTuned", top, key, "C"));
    data->RollbackTrans();
    EXPECT_EQ(StoredClass(data, "HighTuned"), 1);   // gone with the row's rolled-back store
    data->BeginTrans();
    EXPECT_TRUE(dd->SetFieldClassification(data, "TxFreq", "HighTuned", top, key, "S"));
    data->CommitTrans();
    EXPECT_EQ(StoredClass(data, "HighTuned"), 3);
    // The first cached read in this test comes after the commit, so it finds the committed 3.
    EXPECT_EQ(dd->GetCachedTxFreqClassification(key), 3);
    // Works without an open transaction as well, and the change is in the table straight away.
    EXPECT_TRUE(dd->SetFieldClassification(data, "TxFreq", "HighTuned", top, key, "U"));
    EXPECT_EQ(StoredClass(data, "HighTuned"), 1);
}

TEST_F(DictionaryTest, PickListsAndUnitsConfigurations)
{
    RecordsetPtr yesNo = dd->GetPickListInfo("YesNoPickList");
    RecordsetPtr radar = dd->GetPickListInfo("RadarTypePickList");
    // Both pointers are used below, so a missing list has to end the test here.
    ASSERT_TRUE(yesNo && radar);
    EXPECT_EQ(CStr(yesNo->Fields("PickListName").Value()), "YesNoPickList");
    // Closes one copy while the other is still in use. If the two shared a recordset, reading
    // radar on the next line would fail.
    yesNo->Close();
    EXPECT_EQ(CStr(radar->Fields("PickListName").Value()), "RadarTypePickList");   // copies are independent
    EXPECT_TRUE(dd->GetAllPickListInfo()->RecordCount() > 2);
    EXPECT_TRUE(TakeMessages().isEmpty());

    EXPECT_FALSE(dd->GetPickListInfo("NoList"));
    EXPECT_FALSE(dd->GetDbPickListInfo("NoList"));
    EXPECT_FALSE(dd->GetGridEditorPickListInfo("NoList", true));
    // Three calls failed but only two messages are expected: the call for the grid editor returns
    // null silently.
    EXPECT_EQ(TakeMessages(), QStringList({"Error getting PickList information for NoList.\r\n\r\n",
                                           "Error getting DbPickList information for NoList.\r\n\r\n"}));

    RecordsetPtr freq = dd->GetStdUnitsInfo("Frequency");
    ASSERT_TRUE(freq);
    EXPECT_EQ(CStr(freq->Fields("StoredUnits").Value()), "suHz");
    // An unknown label returns null without a message, unlike an unknown pick list.
    EXPECT_FALSE(dd->GetStdUnitsInfo("No Such Units"));
    EXPECT_TRUE(TakeMessages().isEmpty());

    EXPECT_EQ(dd->GetPreferredUnits("PreferredUnits", "Frequency", data), "suMHz");
    EXPECT_EQ(dd->GetPreferredUnits("PreferredUnits", "Nobody's units", data), "");
    // Changes the table behind the dictionary's back, which is why the old unit is still returned
    // until the caches are cleared.
    Data("update PreferredUnits set DisplayUnits = 'suGHz' where Label = 'Frequency'");
    EXPECT_EQ(dd->GetPreferredUnits("PreferredUnits", "Frequency", data), "suMHz");   // cached
    dd->ClearAllCaches();
    EXPECT_EQ(dd->GetPreferredUnits("PreferredUnits", "Frequency", data), "suGHz");
    Data("insert into PreferredUnits (Label, Kind, StoredUnits, DisplayUnits) values "
         "('Nobody''s units', 'ukFrequency', 'suHz', 'suKHz')");
    // This label was asked for above and gave an empty text. Clearing the caches makes sure that
    // the new row is looked up.
    dd->ClearAllCaches();
    EXPECT_EQ(dd->GetPreferredUnits("PreferredUnits", "Nobody's units", data), "suKHz");   // the quote is doubled

    RecordsetPtr lookups = dd->GetDbLookupInfo("Nobody's table");
    ASSERT_TRUE(lookups);
    // A table without lookups gives an open recordset with no rows, not null. The quote in the
    // name must not break the query either.
    EXPECT_TRUE(lookups->IsEOF());
}

TEST_F(DictionaryTest, EmptyUnitsTableIsReportedOnFirstOpening)
{
    // Has to come before the first request for units, while nothing has been read from the table.
    Data("delete from PreferredUnits");
    EXPECT_FALSE(dd->GetStdUnitsInfo("Frequency"));
    EXPECT_EQ(TakeMessages(), QStringList{"Error getting StdUnits configuration information for Frequency.\r\n\r\n"});
    // The second request fails like the first but shows no message.
    EXPECT_FALSE(dd->GetStdUnitsInfo("Frequency"));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(DictionaryTest, VersionTableListsTheStyleSheets)
{
    QTemporaryDir xslt;
    // Only the first two names fit the pattern. The underscores in their versions become points,
    // so 5_0_To_5_1 is listed as source 5.0 and target 5.1. The last name has a word before its
    // version and is left out.
    for (const char* name : {"KAVLO_Certification_5_0_To_5_1.xsl", "KAVLO_Certification_5_1_To_10_0.xsl", "readme.txt",
                             "KAVLO_Certification_Halvren_1_To_2.xsl"}) {
        QFile f(xslt.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dd->SetXsltFolder(xslt.path());
    RecordsetPtr versions = dd->GetAllXmlVersionInfo();
    ASSERT_TRUE(versions);
    EXPECT_EQ(Column(versions, "TarVersion"), QStringList({"5.1", "10.0"}));
    EXPECT_EQ(Column(versions, "XsltFilename"),
              QStringList({"KAVLO_Certification_5_0_To_5_1.xsl", "KAVLO_Certification_5_1_To_10_0.xsl"}));
    // Versions are compared part by part as numbers. As texts, "10.0" would come before "5.1".
    EXPECT_GT(clsDD_Dsp::CompareXmlVersions("10.0", "5.1"), 0);

    dd->ClearAllCaches();
    // Clearing the caches also drops the table the list was built in, so a query on it raises an
    // error.
    EXPECT_THROW(data->Execute("select * from Tmp_XmlVersion"), VbError);
    EXPECT_EQ(Column(versions, "SrcVersion"), QStringList({"5.0", "5.1"}));   // the copy outlives the table

    // A missing folder is reported once; the empty table stands for it until the caches go.
    dd->SetXsltFolder(xslt.filePath("missing"));
    // Only the first call returns null with a message. The two calls in the loop below get a
    // recordset without rows and show nothing.
    EXPECT_FALSE(dd->GetAllXmlVersionInfo());
    QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Error querying for info on all XML Versions in routine GetAllXmlVersionInfo."));
    for (int i = 0; i < 2; ++i) {
        RecordsetPtr empty = dd->GetAllXmlVersionInfo();
        ASSERT_TRUE(empty);
        EXPECT_TRUE(Column(empty, "XsltFilename").isEmpty());
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
    // Setting the folder alone would leave the empty table in use. The caches have to go before
    // the list is built from the good folder.
    dd->ClearAllCaches();
    dd->SetXsltFolder(xslt.path());
    EXPECT_EQ(Column(dd->GetAllXmlVersionInfo(), "TarVersion"), QStringList({"5.1", "10.0"}));

    // A name too long for its column ends the build: the rows added before it stay as the table,
    // said once until the caches go.
    {
        // In name order this file follows the two good ones. The block closes it before the list
        // is built.
        QFile f(xslt.filePath("KAVLO_Certification_9_9_9_9_9_9_To_9_9.xsl"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    dd->ClearAllCaches();
    EXPECT_FALSE(dd->GetAllXmlVersionInfo());
    shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().endsWith("The field is too small to accept the amount of data you attempted to add."));
    // The failed build returned null once. Later calls return the two rows that were added before
    // the long name.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Column(dd->GetAllXmlVersionInfo(), "TarVersion"), QStringList({"5.1", "10.0"}));
    EXPECT_TRUE(TakeMessages().isEmpty());
}
