// The loader on small crafted documents: header values, rows and classification rows as a real
// file gives them, and the refusal of what a hostile file may try.
#include "ExchangeFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ImportLoad.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "RecordingWaitWindow.h"

namespace {

// Gives each test a work folder and an import database made from the empty template, then runs
// documents through the loader with Load. One test may call Load many times against the same
// database, so rows stored by an earlier call stay there until the test remakes it. The fields
// below Rows hold what the last call left behind, apart from headers, which keeps growing.
class LoaderTest : public ExchangeTest {
protected:
    // The base has to run first: tmp, folder and dd are not set up here, yet all three are used in
    // the lines that follow.
    void SetUp() override
    {
        // Must stay the first statement, since the next line already asks tmp for a path.
        ExchangeTest::SetUp();
        // Both the database and the document that Load writes go into this one folder, which lets
        // a test list it afterwards and see what a load left on disk.
        work = tmp.filePath(QStringLiteral("work"));
        // The folder has to exist before MakeImportDatabase is handed it, and before Load opens
        // export.xml for writing in it.
        QDir().mkpath(work);
        import = ImportLoad::MakeImportDatabase(*dd, folder + QStringLiteral("/Kavlo_Empty.mdb"), work);
    }
    // The reverse of SetUp: the connection opened last is closed first, while the base's folders
    // and dictionary are still in place.
    void TearDown() override
    {
        import->Close();
        ExchangeTest::TearDown();
    }
    // Wraps record markup in the envelope of an export file. The kind goes in at three places that
    // have to agree: the header's TopLogicalRecordName and the opening and closing LogRec_ tags,
    // so "Location" gives LogRec_Location. The records are pasted in as they are, without
    // escaping, which lets a caller pass broken markup on purpose. TopRecordCount is fixed at 1,
    // so a caller gives one top record.
    static QByteArray Document(const QByteArray& records, const QByteArray& kind = "Certification")
    {
        // The neighbouring literals are joined by the compiler first; the first + then has the
        // QByteArray kind on its right, which makes the whole expression a byte array instead of
        // pointer arithmetic.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<KAVLO>\r\n"
               "  <FileType>KAVLO Export File</FileType>\r\n  <Version>1.0.0</Version>\r\n"
               "  <TopLogicalRecordName>" + kind + "</TopLogicalRecordName>\r\n  <TopRecordCount>1</TopRecordCount>\r\n"
               "  <LogRec_" + kind + ">\r\n" + records + "  </LogRec_" + kind + ">\r\n</KAVLO>\r\n";
    }
    // Loads the document; the handler's header values are copied out before it ends.
    bool Load(const QByteArray& document, const xml::SaxLimits& limits = xml::SaxLimits())
    {
        const QString path = work + QStringLiteral("/export.xml");
        // The same file name serves each call, so Truncate matters: without it a short document
        // written after a long one could keep the tail of the long one.
        QFile f(path);
        // EXPECT is used because the fatal ASSERT macros return without a value and so do not
        // compile in a function that returns bool.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(document);
        // Closing flushes the buffered bytes to disk; the loader opens the file by its path and
        // would otherwise see it short or empty.
        f.close();
        // A new handler for each call, so no header value or cancel state carries over from the
        // document before.
        clsXmlSaxContentHandler handler;
        // The handler needs its connection and its dictionary before the parse starts, as rows are
        // stored while the document is being read.
        handler.SetConnection(import);
        handler.SetDD_Dsp(dd.get());
        // The lambda captures this without a context object. That holds because the connection
        // ends with the handler, a local that goes before the fixture does. Each announced header
        // adds one entry, such as "Certification|1.0.0".
        QObject::connect(&handler, &clsXmlSaxContentHandler::HeaderImported,
                         [this](const QString& kind, const QString& version) { headers << kind + u'|' + version; });
        // The result is kept in a variable rather than returned at once, so that the handler's
        // values can be copied out for a refused document as well.
        const bool parsed = ImportLoad::Load(path, handler, limits);
        canceled = handler.Canceled();
        description = handler.Description();
        purgeReplace = handler.PurgeReplace();
        // Both parts count: the parser must have come through the document and the handler must
        // not have cancelled the import on the way.
        return parsed && !handler.Canceled();
    }
    // The table name is pasted into the SQL as it stands, so pass a plain table name. The count
    // covers rows of all loads made so far in the test, not just the latest.
    long Rows(const QString& table) { return Count(import, QStringLiteral("select count(*) from ") + table); }

    QString work;
    ConnectionPtr import;
    // Appended to by each Load and not cleared between calls; a test that compares the whole list
    // should load once. The three fields after it are overwritten by each call.
    QStringList headers;
    bool canceled = false;
    QString description;
    bool purgeReplace = false;
};

}  // namespace

// The full path through one well-formed document: header values, a top row, a child row in its
// wrapper, an empty wrapper and an empty second LogRec_ block, then the classification rows made
// from the Class attributes.
TEST_F(LoaderTest, LoadsRowsFieldsAndClassificationsAsTheWriterWritesThem)
{
    // Spelled out instead of built by Document, because it needs what that helper leaves out: a
    // Description, a PurgeReplace and a second LogRec_ element. The ids 70 and 700 come back in
    // the key texts checked further down.
    const QByteArray doc =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<KAVLO>\r\n"
        "  <FileType>KAVLO Export File</FileType>\r\n  <Version>1.0.0</Version>\r\n"
        "  <TopLogicalRecordName>Certification</TopLogicalRecordName>\r\n  <TopRecordCount>1</TopRecordCount>\r\n"
        "  <Description>a &amp; b</Description>\r\n  <PurgeReplace> true </PurgeReplace>\r\n"
        "  <LogRec_Certification>\r\n"
        "    <Rec_Certification id=\"Certification_70\">\r\n"
        "      <CertificationID>70</CertificationID>\r\n"
        "      <System Class=\"S\">Loader &lt;test&gt;</System>\r\n"
        "      <Agency Class=\"U\">AF</Agency>\r\n"
        "      <NumberOfUnits>6</NumberOfUnits>\r\n      <EstInitialCost>1850000.5</EstInitialCost>\r\n"
        "      <SysDescript Class=\"T\"><![CDATA[line one\r\nline two]]></SysDescript>\r\n"
        "      <Rel_Certification-Stations>\r\n"
        "        <Rec_Stations id=\"Stations_700\" Ref_X=\"Y_1\">\r\n"
        "          <StationID>700</StationID>\r\n          <CertificationID>70</CertificationID>\r\n"
        "          <Name Class=\"C\">Alpha</Name>\r\n"
        "        </Rec_Stations>\r\n"
        "      </Rel_Certification-Stations>\r\n"
        "      <Rel_Certification-CertificationStage>\r\n      </Rel_Certification-CertificationStage>\r\n"
        "    </Rec_Certification>\r\n"
        "  </LogRec_Certification>\r\n  <LogRec_Location>\r\n  </LogRec_Location>\r\n</KAVLO>\r\n";
    ASSERT_TRUE(Load(doc));
    EXPECT_EQ(headers, QStringList{QStringLiteral("Certification|1.0.0")});
    // The entity in the header text is decoded before it is kept, so the five characters of &amp;
    // come back as a single one.
    EXPECT_EQ(description, QStringLiteral("a & b"));
    // The document gives the word in small letters with a blank on either side, and it still
    // counts as true.
    EXPECT_TRUE(purgeReplace);
    RecordsetPtr cert = ddrs::OpenReadOnly(import, QStringLiteral("select * from Certification"));
    // Fatal, because the checks below read fields of the current row and there would be none.
    ASSERT_FALSE(ddrs::AtEnd(cert));
    EXPECT_EQ(ddrs::Text(cert, QStringLiteral("System")), QStringLiteral("Loader <test>"));
    EXPECT_EQ(ddrs::Value(cert, QStringLiteral("NumberOfUnits")).toString(), QStringLiteral("6"));
    EXPECT_EQ(ddrs::Value(cert, QStringLiteral("EstInitialCost")).toDouble(), 1850000.5);
    // An XML parser passes each CR LF on as a bare LF, inside CDATA too. Finding CR LF in the
    // stored text therefore shows that the loader puts the CR back.
    EXPECT_EQ(ddrs::Text(cert, QStringLiteral("SysDescript")), QStringLiteral("line one\r\nline two"));
    EXPECT_EQ(Rows(QStringLiteral("Stations")), 1);
    // One expected classification row: the table and key of the row it belongs to, the field it
    // marks, and the number its class letter is stored as.
    struct Expected {
        const char* table;
        const char* key;
        const char* field;
        int cls;
    };
    // The letters become numbers: S on System is 3, T on SysDescript is 4, C on the station's Name
    // is 2. The station's row carries its own key, StationID = 700, as SqlKey, while
    // LogicalRecordSqlKey stays that of the top record it hangs under.
    for (const Expected& e : {Expected{"Certification", "CertificationID = 70", "System", 3},
                              Expected{"Certification", "CertificationID = 70", "SysDescript", 4},
                              Expected{"Stations", "StationID = 700", "Name", 2}}) {
        SCOPED_TRACE(e.field);
        // The three texts go in through one arg call, which replaces %1 to %3 in a single pass, so
        // a percent sign within a value could not be taken for a place marker. The number then
        // fills %4, the only marker left.
        EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Field_Supp where TableName = '%1' and SqlKey = '%2' "
                                               "and FieldName = '%3' and Class = %4 and LogicalRecordSqlKey = "
                                               "'CertificationID = 70'")
                                    .arg(e.table, e.key, e.field)
                                    .arg(e.cls)),
                  1);
    }
    // The document carries four Class attributes, S, U, T and C, and three rows result. The total
    // also catches a stray row that the exact matches above would pass over.
    EXPECT_EQ(Rows(QStringLiteral("Field_Supp")), 3) << "U gives no row";
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

// Runs each document through the loader under tight limits and checks the same outcome for each:
// Load fails, a dialog explains it in plain words, the tables stay empty and no extra file appears
// in the work folder.
TEST_F(LoaderTest, RefusesHostileDocuments)
{
    // A real, readable file for the external entity case to point at. If the entity were resolved,
    // its marker text could turn up in the message, which the loop checks for.
    const QByteArray secretPath = tmp.filePath(QStringLiteral("secret.txt")).toUtf8();
    {
        QFile f(QString::fromUtf8(secretPath));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("TOPSECRET");
    }
    // Limits far below what the cases need to pass them, so the documents can stay small and the
    // test quick.
    xml::SaxLimits small;
    small.maxDepth = 64;
    small.maxTextLength = 4096;
    // A hundred opening tags, none of them closed. Under KAVLO, LogRec_Certification and
    // Rec_Certification they would reach level 103, past the depth limit of 64.
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += "<Geometry>";
    struct Case {
        const char* what;
        QByteArray document;
    };
    // Some numbers and steps behind the cases. The external entity case cuts the XML declaration
    // off Document's result, since a declaration may stand only at the very start and the DOCTYPE
    // has to come in between. The entity expansion comes to 8 times 16, or 128 characters, below
    // the text limit of 4096. The oversized text has 10000. The Geometry has three children of
    // 1500 each: every one fits by itself, but joined they make 4500.
    const std::vector<Case> cases{
        {"classification rows as records",
         Document("<Rec_Field_Supp><TableName>Certification</TableName><SqlKey>CertificationID = 1</SqlKey>"
                  "<FieldName>System</FieldName><Class>4</Class></Rec_Field_Supp>")},
        {"a table outside the kind", Document("<Rec_TestCase><TestCaseID>9</TestCaseID></Rec_TestCase>")},
        {"an element no field of its table names",
         Document("<Rec_Certification><CertificationID>7</CertificationID><NotAColumn>x</NotAColumn>"
                  "</Rec_Certification>")},
        {"a record before the header",
         "<KAVLO><LogRec_Certification><Rec_Certification><CertificationID>8</CertificationID></Rec_Certification>"
         "</LogRec_Certification></KAVLO>"},
        {"a bad class letter",
         Document("<Rec_Certification><CertificationID>7</CertificationID><System Class=\"X\">s</System>"
                  "</Rec_Certification>")},
        {"an external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE KAVLO [<!ENTITY x SYSTEM \"file://" + secretPath + "\">]>" +
             Document("<Rec_Certification><CertificationID>7</CertificationID><System>&x;</System></Rec_Certification>")
                 .mid(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>").size())},
        {"entity expansion",
         "<!DOCTYPE KAVLO [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><KAVLO>&b;</KAVLO>"},
        {"deep nesting", Document("<Rec_Certification><CertificationID>7</CertificationID>" + deep)},
        {"an oversized text",
         Document("<Rec_Certification><CertificationID>7</CertificationID><System>" + QByteArray(10000, 'x') +
                  "</System></Rec_Certification>")},
        {"a Geometry joined from children past the cap",
         Document("<Rec_Location><LocationID>7</LocationID><Geometry><a>" + QByteArray(1500, '1') + "</a><a>" +
                      QByteArray(1500, '2') + "</a><a>" + QByteArray(1500, '3') + "</a></Geometry></Rec_Location>",
                  "Location")},
    };
    // All cases share one import database, so a row left by one of them would also fail the counts
    // of those after it; the trace names the case that failed first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the first dialog looked at below could belong to the case before.
        dialogs.ClearShown();
        EXPECT_FALSE(Load(c.document, small));
        // Fatal, because first() on an empty list is not allowed.
        ASSERT_FALSE(dialogs.Shown().isEmpty()) << "the refusal is told";
        const QString told = dialogs.Shown().first().text;
        // In the user's words, under the import's own title.
        EXPECT_EQ(dialogs.Shown().first().title, QStringLiteral("KAVLO Import ERROR"));
        EXPECT_FALSE(told.startsWith(QStringLiteral("Error processing"))) << told.toStdString();
        // Two wordings are accepted: the loader's own refusals contain the closing sentence, while
        // a document the parser cannot read gets the one about a damaged file.
        EXPECT_TRUE(told.contains(QStringLiteral("Nothing was imported.")) ||
                    told.startsWith(QStringLiteral("The file is damaged or is not an exchange file")))
            << told.toStdString();
        EXPECT_FALSE(told.contains(QStringLiteral("TOPSECRET")));
        // These counts include rows stored before the point of refusal. Several cases give a valid
        // CertificationID first and go wrong afterwards, so zero means that the started row is
        // gone as well.
        EXPECT_EQ(Rows(QStringLiteral("Certification")), 0);
        EXPECT_EQ(Rows(QStringLiteral("Field_Supp")), 0);
        EXPECT_EQ(Rows(QStringLiteral("TestCase")), 0);
        EXPECT_EQ(Rows(QStringLiteral("Location")), 0);
    }
    // Hidden files are listed too. The prefix test lets through the import database and files
    // named after it; the document itself is the only other name expected.
    for (const QString& file : QDir(work).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(file == QStringLiteral("export.xml") || file.startsWith(QStringLiteral("TempImport.mdb")))
            << "nothing else is written: " << file.toStdString();
}

// Field texts arrive as the file writes them, whatever their characters: line ends as CR LF,
// numbers and dates by the column's type, a text of four characters in eight bytes whole in a
// column of four.
TEST_F(LoaderTest, FieldTextsArriveAsTheFileWritesThem)
{
    // The non-ASCII characters are written as their UTF-8 bytes, which keeps the document's bytes
    // independent of how this source is encoded. They take two, three and four bytes each, the
    // last one lying outside the 16-bit range and so taking two QChar units.
    ASSERT_TRUE(Load(Document("    <Rec_Certification><CertificationID>73</CertificationID>"
                              "<System>Z\xC3\xBCrich \xE2\x80\x93 \xE6\x9D\xB1\xE4\xBA\xAC \xF0\x9F\x98\x80</System>"
                              "<Title>one\ntwo &amp; three</Title><Agency>\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F</Agency>"
                              "<Stage>12</Stage><SubmittalDate>2025-04-02 10:11:12</SubmittalDate>"
                              "<Rel_Certification-Stations><Rec_Stations><StationID>730</StationID>"
                              "<CertificationID>73</CertificationID><Name Class=\"C\">St\xC3\xA4tion</Name>"
                              "</Rec_Stations></Rel_Certification-Stations></Rec_Certification>\r\n")));
    RecordsetPtr cert = ddrs::OpenReadOnly(import, QStringLiteral("select * from Certification"));
    ASSERT_FALSE(ddrs::AtEnd(cert));
    EXPECT_EQ(ddrs::Text(cert, QStringLiteral("System")), QStringLiteral("Zürich – 東京 😀"));
    // The file has a bare LF here, and the stored text has CR LF: the line end is brought to one
    // form whichever way the file wrote it.
    EXPECT_EQ(ddrs::Text(cert, QStringLiteral("Title")), QStringLiteral("one\r\ntwo & three"));
    EXPECT_EQ(ddrs::Text(cert, QStringLiteral("Agency")), QStringLiteral("ÄÖÜß")) << "four characters of TEXT(4)";
    // Compared as a Variant holding a number, so the text 12 must have been converted to the
    // column's type and not merely stored.
    EXPECT_EQ(ddrs::Value(cert, QStringLiteral("Stage")), Variant(12));
    EXPECT_EQ(ddrs::Value(cert, QStringLiteral("SubmittalDate")), Variant(QDateTime(QDate(2025, 4, 2), QTime(10, 11, 12))));
    // Looks the row up through SQL, so the name has to match inside the database engine as well,
    // not just after being read back.
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Stations where Name = 'Stätion'")), 1);
    // The Class on the child's Name gives a row under the key of the child, 730, not under that of
    // the certification.
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Field_Supp where SqlKey = 'StationID = 730'")), 1);
}

// Classification rows name their row by its key as the database holds it: the file's own key
// values, or the key the database gave a row whose file left it out.
TEST_F(LoaderTest, ClassificationRowsNameTheStoredKeys)
{
    // Two stations under one certification: the first gives StationID 710, the second has no
    // StationID element. All three rows carry a class, each with a different letter.
    ASSERT_TRUE(Load(Document("    <Rec_Certification>\r\n      <CertificationID>71</CertificationID>\r\n"
                              "      <System Class=\"C\">Keys</System>\r\n"
                              "      <Rel_Certification-Stations>\r\n"
                              "        <Rec_Stations><StationID>710</StationID><CertificationID>71</CertificationID>"
                              "<Name Class=\"S\">Given</Name></Rec_Stations>\r\n"
                              "        <Rec_Stations><CertificationID>71</CertificationID>"
                              "<Name Class=\"T\">Left out</Name></Rec_Stations>\r\n"
                              "      </Rel_Certification-Stations>\r\n"
                              "    </Rec_Certification>\r\n")));
    // Count serves here to read a single number, not to count: it fetches the StationID the
    // database chose for the row without one.
    const long madeKey = Count(import, QStringLiteral("select StationID from Stations where Name = 'Left out'"));
    // Fatal, since the third expected key text is built from this number.
    ASSERT_GT(madeKey, 0);
    struct Expected {
        QString table, key, field;
    };
    // With a made key of 711, say, the third entry would expect SqlKey 'StationID = 711'.
    // LogicalRecordSqlKey is 'CertificationID = 71' for all three, as both stations belong to that
    // record.
    for (const Expected& e : {Expected{QStringLiteral("Certification"), QStringLiteral("CertificationID = 71"), QStringLiteral("System")},
                              Expected{QStringLiteral("Stations"), QStringLiteral("StationID = 710"), QStringLiteral("Name")},
                              Expected{QStringLiteral("Stations"), QStringLiteral("StationID = %1").arg(madeKey),
                                       QStringLiteral("Name")}}) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Field_Supp where TableName = '%1' and SqlKey = '%2' "
                                               "and FieldName = '%3' and LogicalRecordSqlKey = 'CertificationID = 71'")
                                    .arg(e.table, e.key, e.field)),
                  1);
    }
    // Exactly one row for each classified field, so none was stored first under a provisional key
    // and left there.
    EXPECT_EQ(Rows(QStringLiteral("Field_Supp")), 3);
}

// A record inside a record of the same table is a row of its own: the outer row keeps the fields
// given after the inner record, and the inner row is left as the file gives it.
TEST_F(LoaderTest, ARecordInsideOneOfTheSameTableIsARowOfItsOwn)
{
    // The order is the point. Station 721 opens and closes while 720 is still open, and the Name
    // of 720 comes after that. If the loader kept one current row per table, "Outer" would land on
    // 721 or be lost. The stations also stand directly inside their parents here, without a Rel_
    // wrapper.
    ASSERT_TRUE(Load(Document("    <Rec_Certification><CertificationID>72</CertificationID>\r\n"
                              "      <Rec_Stations><StationID>720</StationID><CertificationID>72</CertificationID>"
                              "<Rec_Stations><StationID>721</StationID><CertificationID>72</CertificationID>"
                              "<Name>Inner</Name></Rec_Stations><Name>Outer</Name></Rec_Stations>\r\n"
                              "    </Rec_Certification>\r\n")));
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Stations where StationID = 720 and Name = 'Outer'")), 1);
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Stations where StationID = 721 and Name = 'Inner'")), 1);
    // Two rows in all: the outer one was not stored a second time when it was taken up again after
    // the inner one.
    EXPECT_EQ(Rows(QStringLiteral("Stations")), 2);
}

// A date field holds a date as the program writes dates or in ISO form, with the layout's blanks
// around it; any other text refuses the file naming the record, the field and the text, and
// nothing is stored. An empty element stays Null, as the program writes it.
TEST_F(LoaderTest, ADateItCannotReadRefusesTheFileAndOneItReadsIsStoredAsItStands)
{
    // Accepted and refused forms stand side by side. Hours follow the suffix: 1:02:03 PM becomes
    // 13:02:03 and 12:00:00 AM becomes 00:00:00, while hour 13 with PM is refused. A time with its
    // suffix and no date falls on 1899-12-30, yet 13:02:03 alone is refused. 2/29/2024 passes as a
    // leap day and 2/30/2020 does not. Blanks alone are refused, whereas an empty element is Null.
    const struct {
        // The bytes as they go into the element. Literals are split after an escape such as \x8B
        // because a hex escape takes in every hex digit that follows, and the digits of the date
        // would be swallowed.
        QByteArray text;
        const char* stored;   // as stored; nullptr when the file is refused, "" for Null
    } cases[] = {
        {"someday", nullptr},
        {"13/45/2020", nullptr},
        {"2/30/2020", nullptr},
        {"0/4/2005", nullptr},
        {"1/1/0000", nullptr},
        {"1/1/10000", nullptr},
        {"9/15/99999", nullptr},
        {"3/4/2005 25:00:00 PM", nullptr},
        {"3/4/2005 13:00:00 PM", nullptr},
        {"3/4/2005 1:60:00 PM", nullptr},
        {"1/2/2024 25:00:00", nullptr},
        {"3/4/20\xE2\x80\x8B" "05", nullptr},              // a zero-width space inside
        {"\xC2\xA0" "3/4/2005", nullptr},                    // a no-break space before it
        {"3/4/2005\xC2\xA0" "1:02:03 PM", nullptr},          // one in place of the blank
        {"3/4/05", nullptr},                                   // a year of two digits
        {"3/4/2005 1:02 PM", nullptr},
        {"3/4/2005 1:02:03.5 PM", nullptr},
        {"3/4/2005 1:02:03 pm", nullptr},
        {"2005-03-04 13:02:03.5", nullptr},
        {"2005-3-4", nullptr},
        {"2005-03-04T13:02:03Z", nullptr},
        {"13:02:03", nullptr},
        {"45000", nullptr},                                    // a day serial
        {"1e308", nullptr},
        {"-1e7", nullptr},
        {"inf", nullptr},
        {"0x10", nullptr},
        {"   ", nullptr},
        {"3/4/2005", "2005-03-04 00:00:00"},
        {"3/4/2005 1:02:03 PM", "2005-03-04 13:02:03"},
        {"03/04/2005 01:02:03 AM", "2005-03-04 01:02:03"},
        {"12/31/9999 11:59:59 PM", "9999-12-31 23:59:59"},
        {"1/1/0001", "0001-01-01 00:00:00"},
        {"2/29/2024 12:00:00 AM", "2024-02-29 00:00:00"},
        {"1:02:03 PM", "1899-12-30 13:02:03"},
        {"2005-03-04 13:02:03", "2005-03-04 13:02:03"},
        {"2005-03-04", "2005-03-04 00:00:00"},
        {"2005-03-04T13:02:03", "2005-03-04 13:02:03"},
        {"\r\n   3/4/2005 1:02:03 PM\t\r\n ", "2005-03-04 13:02:03"},
        {"", ""},
    };
    // Raised before use, so the first record is 81. Each case needs an id of its own because
    // accepted rows stay in the shared database and a repeated key would clash.
    int id = 80;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ++id;
        dialogs.ClearShown();
        // The text is placed in the element unescaped, which works as no entry of the table
        // contains markup characters.
        const bool loaded = Load(Document("    <Rec_Certification><CertificationID>" + QByteArray::number(id) +
                                          "</CertificationID><SubmittalDate>" + c.text +
                                          "</SubmittalDate></Rec_Certification>\r\n"));
        // A null pointer marks a refusal; the empty string is a real expectation, namely that Null
        // is stored.
        if (!c.stored) {
            EXPECT_FALSE(loaded);
            ASSERT_EQ(dialogs.Shown().size(), 1);
            const QString told = dialogs.Shown().first().text;
            // The message is matched at both ends and left open between them, so what follows the
            // record's number inside the brackets is not fixed here. The text is quoted through
            // QuotedText, as a raw invisible character would not match what the message shows.
            EXPECT_TRUE(told.startsWith(QStringLiteral("The Certification.SubmittalDate \"") +
                                        QuotedText(QString::fromUtf8(c.text)) +
                                        QStringLiteral("\" (Certification record 1 of the file")))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(QStringLiteral(" is no date the field can hold: it holds a date written "
                                                     "month/day/year, as 3/4/2005 or 3/4/2005 1:02:03 PM, or "
                                                     "year-month-day, as 2005-03-04 13:02:03, in the years 1 to "
                                                     "9999. Nothing was imported.")))
                << told.toStdString();
            // Asks for this id alone, because rows of accepted cases may be in the table already.
            EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Certification where CertificationID = %1").arg(id)),
                      0);
            // There is no stored value to compare for a refused file.
            continue;
        }
        ASSERT_TRUE(loaded) << dialogs.Shown().value(0).text.toStdString();
        // Read back from the database instead of from the handler, so the check covers the
        // conversion and the storing together.
        const Variant value = ddrs::Scalar(
            import, QStringLiteral("select SubmittalDate from Certification where CertificationID = %1").arg(id));
        // Null is tested before CDate is called and stands as an empty text, matching the ""
        // entry. The conversion to std::string makes the comparison with the char pointer one of
        // contents, not of addresses.
        EXPECT_EQ((IsNull(value) ? QString() : DateToIso(CDate(value))).toStdString(), c.stored);
    }
}

// A row the database refuses is named in the user's words: which rows of which record clash on
// which fields, never the engine's own message.
TEST_F(LoaderTest, ARowTheDatabaseRefusesIsNamedByItsRecordAndFields)
{
    // One log row kept in a variable so that it can go in twice, byte for byte; the two then agree
    // in CertificationID, Timestamp and Ord.
    const QByteArray log = "<Rec_CertificationStatusLog><CertificationID>75</CertificationID>"
                           "<Timestamp>1/2/2020 3:04:05 AM</Timestamp><Ord>1</Ord><Status>CREATED BY</Status>"
                           "</Rec_CertificationStatusLog>\r\n";
    // Each row is well formed and readable by itself. The refusal comes from the pair, when the
    // second meets the first in the database.
    EXPECT_FALSE(Load(Document("    <Rec_Certification><CertificationID>75</CertificationID>\r\n" + log + log +
                               "    </Rec_Certification>\r\n")));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    const QString told = dialogs.Shown().first().text;
    // The message has to carry the table, the fields that clash and the record's place and key,
    // which is enough to find the two rows in the file.
    EXPECT_TRUE(told.contains(QStringLiteral("The file holds two CertificationStatusLog rows with the same "
                                             "CertificationID, Timestamp, Ord (Certification record 1 of the file, "
                                             "CertificationID = 75)")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("constraint"))) << told.toStdString();
}

// Drives the callback from ZipProgressWindow directly with byte counts, so no large archive has to
// be packed to see when the window appears.
TEST(ExportPack, ALargeFileIsPackedUnderAWaitWindowWithoutCancel)
{
    struct Case { const char* what; qint64 total; QStringList calls; };
    // A total of 1000 bytes expects no window call at all. 64 << 20 is 67108864 bytes and expects
    // the window to be made and set to 100 steps, without a cancel button.
    const Case cases[] = {
        {"quick: no window", 1000, {}},
        {"large", qint64(64) << 20, {QStringLiteral("make 1"), QStringLiteral("init 100 no cancel")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the window, so the recorder is in place when the window is made and,
        // locals going in reverse order, is still there when the window goes.
        testsupport::ScopedRecordingWait wait;
        clsWaitWindow window;
        auto progress = ExchangeFormat::ZipProgressWindow(window, QStringLiteral("KAVLO Export ZIP Progress"),
                                                          QStringLiteral("Packing the export file..."), false,
                                                          ExchangeFormat::kZipWindowFrom);
        // Half of the total, then all of it: the updates are percentages, so these two calls give
        // 50 and 100.
        progress(c.total / 2, c.total);
        progress(c.total, c.total);
        // Compared while the window is still alive, which is why the expected list has no "gone"
        // at its end, unlike that of the unpacking test.
        EXPECT_EQ(wait.calls, c.calls);
        // With no window there is no title, line or update to look at.
        if (!c.calls.isEmpty()) {
            EXPECT_EQ(wait.title, QStringLiteral("KAVLO Export ZIP Progress"));
            EXPECT_EQ(wait.lines.value(0), QStringLiteral("Packing the export file..."));
            EXPECT_EQ(wait.updates, QList<int>({50, 100}));
        }
    }
}

// Packs one tiny document into a real archive and unpacks it three ways. The threshold passed in
// decides whether the window shows, so no big file is needed.
TEST(ImportUnpack, ADocumentThatTakesAWhileIsUnpackedUnderAWaitWindowWithCancel)
{
    QTemporaryDir dir;
    const QString pack = dir.filePath(QStringLiteral("pack"));
    QDir().mkpath(pack);
    QFile doc(pack + QStringLiteral("/export.xml"));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.write("<KAVLO/>");
    // The document must be flushed to disk before PackFolder reads it from the folder.
    doc.close();
    const QString archive = dir.filePath(QStringLiteral("file.kvl"));
    QString error;
    ASSERT_TRUE(ziparchive::PackFolder(pack, archive, {QStringLiteral("export.xml")}, error)) << error.toStdString();
    // Shared by the shown and the cancelled case: a cancel has to close the window just as a
    // finished run does, hence "gone" in both.
    const QStringList shown{QStringLiteral("make 1"), QStringLiteral("init 100"), QStringLiteral("gone")};
    // showFrom is the size from which the window appears and cancelAt the step at which the
    // recorder answers with a cancel, -1 for none. extracted is at once the expected result,
    // whether the file exists afterwards and the opposite of Canceled.
    struct Case { const char* what; qint64 showFrom; int cancelAt; bool extracted; QStringList calls; };
    // The document has 8 bytes. Against a threshold of 1 << 20, which is 1048576, it stays without
    // a window; against 0 the window shows. Cancelling at step 0 stops at the first chance.
    const Case cases[] = {
        {"quick: no window", 1 << 20, -1, true, {}},
        {"shown", 0, -1, true, shown},
        {"cancelled", 0, 0, false, shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::ScopedRecordingWait wait;
        wait.cancelAtStep = c.cancelAt;
        // A new reader for each case, because Canceled is asked of it below and must speak for
        // this run alone.
        ziparchive::Reader reader;
        ASSERT_TRUE(reader.Open(archive, error)) << error.toStdString();
        // Each case unpacks into a folder of its own; in a shared one the file from an earlier
        // case would make the cancelled one look extracted.
        const QString out = dir.filePath(QString::fromLatin1(c.what));
        QDir().mkpath(out);
        EXPECT_EQ(ImportLoad::ExtractDocument(reader, out, true, error, c.showFrom), c.extracted) << error.toStdString();
        // After a cancel no export.xml may be left, not even a partial one that a later step could
        // take for the whole document.
        EXPECT_EQ(QFile::exists(out + QStringLiteral("/export.xml")), c.extracted);
        EXPECT_EQ(reader.Canceled(), !c.extracted);
        EXPECT_EQ(wait.calls, c.calls);
        if (!c.calls.isEmpty()) {
            EXPECT_EQ(wait.title, QStringLiteral("KAVLO Import UnZIP Progress"));
            EXPECT_EQ(wait.lines.value(0), QStringLiteral("Unpacking the import file..."));
        }
    }
}

TEST_F(LoaderTest, ADocumentTheReaderRefusesClosesTheProgressBeforeItsMessage)
{
    // The progress window opens at the header's record count; the document breaks after it.
    testsupport::ScopedRecordingWait wait;
    // Stands in for the dialog service and notes what the progress window had done by the time a
    // message comes up. The order of the two cannot be seen afterwards from their separate
    // records.
    struct Watching : ScriptedDialogs {
        // Points at the recorder in the test and does not own it; it has to be set before a
        // message can come, as MsgBox uses it without a check.
        testsupport::RecordingWaitLibrary* progress = nullptr;
        QStringList callsAtMessage;
        int MsgBox(const QString& text, int flags, const QString& title) override
        {
            // A copy, not a reference: the list may grow after the message, and the test needs it
            // as it stood at that moment.
            callsAtMessage = progress->calls;
            // Passed on so that the base still handles the message as it does in other tests.
            return ScriptedDialogs::MsgBox(text, flags, title);
        }
    } watching;
    watching.progress = &wait;
    // The call returns the service it replaces, which is kept so that it can be put back once the
    // load is over.
    DialogService* previous = SetDialogs(&watching);
    // The steps of Load are repeated here because the fixture's version does not turn the progress
    // on.
    const QString path = work + QStringLiteral("/export.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text stops inside an end tag and runs straight into the envelope's closing lines. The
    // header, with its record count of 1, is complete by then, so the window is already open when
    // the parser gives up.
    f.write(Document("    <Rec_Certification id=\"Certification_70\"><CertificationID>70</Certific"));
    f.close();
    clsXmlSaxContentHandler handler;
    handler.SetConnection(import);
    handler.SetDD_Dsp(dd.get());
    // Must be set before the load, as the window opens while the header is being read.
    handler.SetShowProgress(true);
    EXPECT_FALSE(ImportLoad::Load(path, handler));
    SetDialogs(previous);
    // Proves that a window was opened, with the header's count of 1 as its range. Without it the
    // order checked below would say nothing.
    ASSERT_TRUE(wait.calls.contains(QStringLiteral("init 1"))) << wait.calls.join(", ").toStdString();
    // Fatal, because last() needs an entry; an empty list would also mean that no message came or
    // that it came before the window.
    ASSERT_FALSE(watching.callsAtMessage.isEmpty());
    EXPECT_EQ(watching.callsAtMessage.last(), QStringLiteral("gone")) << watching.callsAtMessage.join(", ").toStdString();
}

// A row holds its fields, each once with its value alone, and the wrappers of the relations its
// table has, each holding rows alone; a field whose whole set of values the program knows holds
// one of them. Anything else refuses the file, naming the record, the row and the field, instead
// of being read as the row's own field, passed over, or stored as given.
TEST_F(LoaderTest, WhatARowCannotHoldRefusesTheFileNamingItsRecordAndField)
{
    // The row is complete up to its name before the odd part comes in: Agency, System and Stage
    // make "AF - Sys - 4". Title is given as well, so a misplaced second Title has something it
    // could wrongly overwrite.
    const QByteArray head = "    <Rec_Certification><CertificationID>76</CertificationID><Agency>AF</Agency>"
                            "<System>Sys</System><Stage>4</Stage><Title>Own title</Title>";
    const QByteArray tail = "</Rec_Certification>\r\n";
    // How the messages refer to the record: its number in the file, then the three name fields
    // joined by " - ".
    const QString named = QStringLiteral("(Certification record 1 of the file, named \"AF - Sys - 4\")");
    // A few rules behind the cases. XML counts just blank, tab, CR and LF as white space, so a
    // no-break space or NEL between fields is text; messages show such characters as code points,
    // like [U+00A0], with the plain blanks around them left off. Element names are matched by
    // case, so rel_ is no wrapper. A Yes/No and an approval may not be empty, and an approval has
    // to match its word letter for letter. In the child row's case the message adds the parent's
    // key.
    const struct {
        const char* what;
        QByteArray inner;
        QString told;
    } cases[] = {
        {"a wrapper of no relation, holding a field", "<Rel_Bogus><Title>Other title</Title></Rel_Bogus>",
         "The element Rel_Bogus of a Certification row " + named + " names no field of the table Certification."},
        {"a wrapper of no relation, holding text", "<Rel_Bogus>Other title</Rel_Bogus>",
         "The element Rel_Bogus of a Certification row " + named + " names no field of the table Certification."},
        {"a wrapper of a relation of another table", "<Rel_Stations-StationTransmitter></Rel_Stations-StationTransmitter>",
         "The element Rel_Stations-StationTransmitter of a Certification row " + named + " names no field"},
        {"a field inside a wrapper", "<Rel_Certification-Stations><Title>Other title</Title></Rel_Certification-Stations>",
         "The wrapper Rel_Certification-Stations of a Certification row " + named +
             " holds the element Title, where only rows of the relation belong."},
        {"text inside a wrapper", "<Rel_Certification-Stations>Other title</Rel_Certification-Stations>",
         "The wrapper Rel_Certification-Stations of a Certification row " + named +
             " holds the text \"Other title\", where only rows of the relation belong."},
        {"text between the fields", "Other title",
         "A Certification row " + named + " holds the text \"Other title\" outside its fields."},
        {"an element inside a field", "<CoordinationNum>12<Title>Other title</Title></CoordinationNum>",
         "The field CoordinationNum of a Certification row " + named +
             " holds the element Title, where only its value belongs."},
        {"a record inside a field",
         "<CoordinationNum><Rec_Stations><StationID>1</StationID></Rec_Stations></CoordinationNum>",
         "The field CoordinationNum of a Certification row " + named +
             " holds the record Rec_Stations, where only its value belongs."},
        {"a field given twice", "<Title>Other title</Title>",
         "The field Title is given twice in a Certification row " + named + "."},
        {"a field given twice, the second empty", "<Title/>",
         "The field Title is given twice in a Certification row " + named + "."},
        {"an approval outside its two words", "<Approved>Maybe</Approved>",
         "The Certification.Approved \"Maybe\" " + named + " is neither Approved nor Unapproved."},
        {"an approval in other letters", "<Approved>approved</Approved>",
         "The Certification.Approved \"approved\" " + named + " is neither Approved nor Unapproved."},
        {"an empty approval", "<Approved></Approved>",
         "The Certification.Approved \"\" " + named + " is neither Approved nor Unapproved."},
        {"a Yes/No given another word", "<Proxy>Maybe</Proxy>",
         "The Certification.Proxy \"Maybe\" " + named + " is neither True nor False, the values of a Yes/No field."},
        {"a Yes/No given a number", "<Proxy>2</Proxy>",
         "The Certification.Proxy \"2\" " + named + " is neither True nor False, the values of a Yes/No field."},
        {"an empty Yes/No", "<Proxy/>",
         "The Certification.Proxy \"\" " + named + " is neither True nor False, the values of a Yes/No field."},
        {"a no-break space between the fields", "  &#xA0;  ",
         "A Certification row " + named + " holds the text \"[U+00A0]\" outside its fields."},
        {"a line separator between the fields", "&#x2028;",
         "A Certification row " + named + " holds the text \"[U+2028]\" outside its fields."},
        {"NEL between the fields", "\r\n&#x85;\r\n",
         "A Certification row " + named + " holds the text \"[U+0085]\" outside its fields."},
        {"an ideographic space between the fields", "&#x3000;",
         "A Certification row " + named + " holds the text \"[U+3000]\" outside its fields."},
        {"a zero-width space in a Yes/No", "<Proxy>Tr&#x200B;ue</Proxy>",
         "The Certification.Proxy \"Tr[U+200B]ue\" " + named + " is neither True nor False"},
        {"a no-break space after a Yes/No", "<Proxy>True&#xA0;</Proxy>",
         "The Certification.Proxy \"True[U+00A0]\" " + named + " is neither True nor False"},
        {"a relation's wrapper in small letters, holding a row",
         "<rel_Certification-Stations><Rec_Stations><StationID>760</StationID><CertificationID>76</CertificationID>"
         "</Rec_Stations></rel_Certification-Stations>",
         "The element rel_Certification-Stations of a Certification row " + named +
             " names no field of the table Certification."},
        {"a relation's wrapper in small letters, holding an element",
         "<rel_Certification-Stations><Title>Other title</Title></rel_Certification-Stations>",
         "The element rel_Certification-Stations of a Certification row " + named +
             " names no field of the table Certification."},
        {"a Yes/No of a child row",
         "<Rel_Certification-Stations><Rec_Stations><StationID>760</StationID><CertificationID>76</CertificationID>"
         "<Data>Yes</Data></Rec_Stations></Rel_Certification-Stations>",
         "The Stations.Data \"Yes\" (Certification record 1 of the file, named \"AF - Sys - 4\", CertificationID = 76)"
         " is neither True nor False"},
    };
    // The record id is 76 in each case. That works because a refused load leaves no row behind,
    // which the counts at the end of the loop confirm.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.ClearShown();
        EXPECT_FALSE(Load(Document(head + c.inner + tail)));
        ASSERT_EQ(dialogs.Shown().size(), 1);
        const QString told = dialogs.Shown().first().text;
        // A prefix test, as some expected texts stop early; the closing sentence is checked by
        // itself on the next line.
        EXPECT_TRUE(told.startsWith(c.told)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(QStringLiteral("Nothing was imported."))) << told.toStdString();
        EXPECT_EQ(Rows(QStringLiteral("Certification")), 0);
        // Some cases hold a complete station inside the refused record, so the children have to go
        // along with their parent.
        EXPECT_EQ(Rows(QStringLiteral("Stations")), 0);
    }
}

// What the program writes, and the platform reads in a Yes/No, loads: the relation wrappers of
// the row's table, empty or holding rows, the approval's two words, True and False in any case
// with blanks around them.
TEST_F(LoaderTest, TheWrappersAndValuesThePlatformWritesLoad)
{
    // The words as the file gives them and the Yes/No value they stand for. Case and outer blanks
    // are varied for Proxy alone; the approval keeps its exact spelling, since other letters are
    // refused.
    const struct {
        const char* proxy;
        const char* approved;
        bool stored;
    } cases[] = {{"True", "Approved", true}, {"False", "Unapproved", false}, {" true ", "Approved", true},
                 {"FALSE", "Unapproved", false}};
    int id = 90;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxy);
        // Successful loads pile up in one database, so each case takes a new id, from 91 on.
        ++id;
        const QByteArray key = QByteArray::number(id);
        // The station's id is the certification's with a 0 put after it as text, so 91 gives 910
        // and the ids stay distinct from case to case. The second wrapper holds nothing but line
        // ends and blanks, which must not count as text.
        ASSERT_TRUE(Load(Document("    <Rec_Certification>\r\n      <CertificationID>" + key + "</CertificationID>\r\n"
                                  "      <Approved>" + c.approved + "</Approved>\r\n      <Proxy>" + c.proxy +
                                  "</Proxy>\r\n      <Rel_Certification-Stations>\r\n        <Rec_Stations><StationID>" +
                                  key + "0</StationID><CertificationID>" + key +
                                  "</CertificationID></Rec_Stations>\r\n      </Rel_Certification-Stations>\r\n"
                                  "      <Rel_Certification-CertificationStage>\r\n      "
                                  "</Rel_Certification-CertificationStage>\r\n    </Rec_Certification>\r\n")))
            << dialogs.Shown().value(0).text.toStdString();
        // The number fills %1 first, then the two texts fill %2 and %3 in one pass. The Yes/No is
        // compared with 1 or 0 in the query, so True must be stored as 1.
        EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Certification where CertificationID = %1 and "
                                               "Approved = '%2' and Proxy = %3")
                                    .arg(id)
                                    .arg(QLatin1String(c.approved), c.stored ? QStringLiteral("1") : QStringLiteral("0"))),
                  1);
        // The wrapper that holds a row must really store it, not merely be let through.
        EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Stations where CertificationID = %1").arg(id)), 1);
    }
}

// PurgeReplace is True or False in any letters, with the layout's blanks and line ends around it.
TEST_F(LoaderTest, APurgeReplaceOfTrueOrFalseInAnyLettersLoads)
{
    // Each word as written between the tags, with the flag the handler should report. The entry
    // with line ends is what an indented layout would give.
    const struct {
        const char* word;
        bool purge;
    } cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {" True ", true}, {"\r\n    True\r\n  ", true},
                 {"False", false}, {"fALSE", false}};
    // Every case loads the same record, CertificationID 78, so the import database is closed and
    // made anew each time; otherwise the second load would clash with the row of the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        dialogs.ClearShown();
        import->Close();
        import = ImportLoad::MakeImportDatabase(*dd, folder + QStringLiteral("/Kavlo_Empty.mdb"), work);
        QByteArray document = Document("    <Rec_Certification><CertificationID>78</CertificationID></Rec_Certification>\r\n");
        // Puts the element into the header, ahead of the records. The pattern occurs once in the
        // document: the closing tag starts with "</", so it does not match and no second
        // PurgeReplace goes in.
        document.replace("  <LogRec_", "  <PurgeReplace>" + QByteArray(c.word) + "</PurgeReplace>\r\n  <LogRec_");
        ASSERT_TRUE(Load(document)) << dialogs.Shown().value(0).text.toStdString();
        // Load assigns purgeReplace on each call, so a false here comes from this document and not
        // from an earlier case.
        EXPECT_EQ(purgeReplace, c.purge);
    }
}

// A refusal before the record's name is read names the record by its number only: a part of its
// name alone would name another record. Once its fields are read (a child row has begun), the name
// is what the file gave.
TEST_F(LoaderTest, ARefusalBeforeTheNameIsReadNamesTheRecordByItsNumber)
{
    // Each entry puts an unknown element at a different point of the record, so the message shows
    // how much of the name was known when reading stopped.
    const struct {
        const char* what;
        QByteArray record;
        QString told;
    } cases[] = {
        {"after the agency alone", "<Agency>AF</Agency><Bogus>x</Bogus>",
         QStringLiteral("The element Bogus of a Certification row (Certification record 1 of the file) names")},
        {"after the agency and the system", "<Agency>AF</Agency><System>Sys</System><Bogus>x</Bogus>",
         QStringLiteral("The element Bogus of a Certification row (Certification record 1 of the file) names")},
        {"after the whole name", "<Agency>AF</Agency><System>Sys</System><Stage>4</Stage><Bogus>x</Bogus>",
         QStringLiteral("The element Bogus of a Certification row (Certification record 1 of the file, named "
                        "\"AF - Sys - 4\") names")},
        {"in a child row of a record the file names in part",
         "<Agency>AF</Agency><System>Sys</System><Rel_Certification-Stations><Rec_Stations><StationID>1</StationID>"
         "<Bogus>x</Bogus></Rec_Stations></Rel_Certification-Stations>",
         QStringLiteral("The element Bogus of a Stations row (Certification record 1 of the file, named \"AF - Sys\", "
                        "CertificationID = 77) names")},
    };
    // Refused loads leave nothing stored, so the id 77 can serve for all the cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.ClearShown();
        EXPECT_FALSE(Load(Document("    <Rec_Certification><CertificationID>77</CertificationID>" + c.record +
                                   "</Rec_Certification>\r\n")));
        ASSERT_EQ(dialogs.Shown().size(), 1);
        // The expected text runs up to "names", right after the closing bracket, so a name or key
        // that does not belong in the brackets makes the test fail.
        EXPECT_TRUE(dialogs.Shown().first().text.startsWith(c.told)) << dialogs.Shown().first().text.toStdString();
    }
}
