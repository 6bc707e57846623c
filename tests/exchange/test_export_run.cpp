// The export run on the demo data: what the exchange file holds, the status rows it leaves, and
// what a cancel or a failure leaves behind. The file is read back through the loader.
#include "ExchangeFixture.h"

#include "exchange/ExportNames.h"
#include "exchange/ExportRun.h"
#include "exchange/ImportLoad.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "platform/db/Enums.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// Runs one export with fixed request texts and keeps the run's moment and work folder, so that a
// test can compare them with the file, the status rows and the disk after the run object is gone.
class ExportRunTest : public ExchangeTest {
protected:
    ExportRun::Outcome Export(const RecordsetPtr& records, const QString& target, QString& error,
                              std::function<bool(long)> step = {})
    {
        ExportRun run(*dd, data, folder);
        // The callback's true stops the run, as the cancel test uses it; left empty by default,
        // the run goes through to its end.
        run.step = std::move(step);
        ExportRequest request;
        request.logicalRecordName = QStringLiteral("Certification");
        request.records = records;
        request.target = target;
        // The outer blanks and the ampersand are there to be changed: the document must hold
        // "Tests &amp; more", and the loader must give back "Tests & more".
        request.description = QStringLiteral("  Tests & more ");
        request.marking = QStringLiteral("CONFIDENTIAL");
        // The cover goes into an XML comment, so it carries the two texts that could break one: an
        // end mark in the middle and a dash at the very end.
        request.cover = QStringLiteral("Handle with care -->\r\nsecond line-");
        const ExportRun::Outcome outcome = run.Run(request, error);
        // Both values are read here because `run` is local to this call; they are set after a
        // cancelled or failed run too, which ExpectNoWorkLeft depends on.
        moment = run.ExportMoment();
        work = run.WorkFolder();
        return outcome;
    }
    long ExportedRows(const QString& system)
    {
        // The expected count is 1 after a written export and 0 after a cancelled or failed one, as
        // long as the test exports the certification once.
        return Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY' and ") +
                               CertificationKey(system));
    }
    // Nothing of a run stays in the data folder's Temp.
    void ExpectNoWorkLeft()
    {
        // `work` must hold the folder of the run just made: Export sets it, and a test that runs
        // ExportRun itself has to set it first, because an empty path would pass this check.
        EXPECT_FALSE(QFileInfo::exists(work));
        QDirIterator it(folder + QStringLiteral("/Temp"), {QStringLiteral("Export-*")}, QDir::Dirs);
        EXPECT_FALSE(it.hasNext());
        // The run's work table stands in the data database, not in Temp, so it is checked apart:
        // selecting from it must throw because the table is gone.
        EXPECT_THROW(data->Execute(QStringLiteral("select * from tmpexp_Certification")), std::exception);
    }
    QDateTime moment;
    QString work;
};

// A value as both ends hold it: memo text keeps what the document carries.
QString Comparable(const Variant& v, int type)
{
    // Values that IsNull or IsEmpty reports get one shared marker, so a null on one side and an
    // empty value on the other compare as equal.
    if (IsNull(v) || IsEmpty(v))
        return QStringLiteral("<Null>");
    QString t = CStr(v);
    // An XML parser hands on line ends as a single LF, and the export drops accented letters from
    // memo text. Both sides are therefore reduced alike: "café", CR LF, "x" becomes "caf", LF,
    // "x". Other column types are compared unreduced.
    if (type == db::adLongVarWChar) {
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QString ascii;
        for (QChar c : t)
            if (c.unicode() < 128)
                ascii += c;
        t = ascii;
    }
    return t;
}

}  // namespace

// Reads the written archive back directly, without the loader, so the exact bytes of the
// document's layout (indents, CR LF, element order at the start and end) are held as well as its
// values.
TEST_F(ExportRunTest, WritesTheCertificationWithItsChildKindsAttachmentAndStatusRow)
{
    RecordsetPtr records = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
    const QString target = tmp.filePath(QStringLiteral("out.kvl"));
    QString error;
    ASSERT_EQ(Export(records, target, error), ExportRun::Outcome::Written) << error.toStdString();

    ziparchive::Reader reader;
    ASSERT_TRUE(reader.Open(target, error)) << error.toStdString();
    const QStringList members = reader.Members();
    ASSERT_FALSE(members.isEmpty());
    EXPECT_EQ(members.first(), QStringLiteral("ReadMe.txt"));
    EXPECT_TRUE(members.contains(QStringLiteral("export.xml")));
    EXPECT_TRUE(members.contains(QStringLiteral("Attachments/1/PathProfiles.txt")));
    // Export leaves writeSchema at its default, and then the archive has no schema member; the
    // schema test further down sets it.
    EXPECT_FALSE(members.contains(QStringLiteral("export.xsd")));
    EXPECT_TRUE(Member(target, QStringLiteral("ReadMe.txt")).startsWith("CONFIDENTIAL\r\n\r\nThis file created by "));

    const QString xml = QString::fromUtf8(Member(target, QStringLiteral("export.xml")));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<!--\r\nCONFIDENTIAL\r\n")));
    // Takes the text after the first comment start up to the first end mark that stands on a line
    // of its own. The cover's own end mark follows a blank, not a line break, so if it were
    // written unescaped it would stay within this text and the check for "--" would find it.
    const QString comment = xml.section(QStringLiteral("<!--"), 1).section(QStringLiteral("\r\n-->"), 0, 0);
    EXPECT_FALSE(comment.contains(QStringLiteral("--"))) << "the cover cannot end the comment early";
    // These parts are only looked for, each on its own; their order in the document is not checked
    // here.
    for (const char* part : {"  <FileType>KAVLO Export File</FileType>\r\n",
                             "  <TopLogicalRecordName>Certification</TopLogicalRecordName>\r\n",
                             "  <TopRecordCount>1</TopRecordCount>\r\n",
                             "  <Description>Tests &amp; more</Description>\r\n",
                             "  <PurgeReplace>False</PurgeReplace>\r\n", "  <LogRec_Certification>\r\n",
                             "    <Rec_Certification id=\"Certification_1\">\r\n", "<LogRec_Transmitter>",
                             "<LogRec_Receiver>", "<LogRec_Antenna>", "<LogRec_Location>", "<Rel_Certification-Stations>",
                             "<FileName>PathProfiles.txt</FileName>"})
        EXPECT_TRUE(xml.contains(QLatin1String(part))) << part;
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</KAVLO>\r\n")));

    // One status row, at the moment the file carries.
    EXPECT_EQ(ExportedRows(QStringLiteral("Ridgeline Microwave Backbone")), 1);
    // The file and the status row must carry the same moment, the one the run reports, so an
    // export can be matched with its row by time. The # signs enclose a date literal in the second
    // query.
    EXPECT_TRUE(xml.contains(QStringLiteral("<ExportDate>") + DateToText(moment) + QStringLiteral("</ExportDate>")));
    EXPECT_EQ(Count(data, QStringLiteral("select count(*) from CertificationStatusLog where Status = 'EXPORTED BY' "
                                         "and Timestamp = #") + DateToText(moment) + QStringLiteral("#")),
              1);
    ExpectNoWorkLeft();
}

// Full round trip: two certifications are exported, the document is taken out of the archive and
// loaded into a new import database, and then each loaded row is looked up in the data database by
// its key and compared.
TEST_F(ExportRunTest, TheFileLoadsBackWithTheSameRowsAndClassifications)
{
    RecordsetPtr records = ddrs::OpenReadOnly(data, QStringLiteral("select * from Certification where System in "
                                                                   "('Ridgeline Microwave Backbone', "
                                                                   "'Harbor Approach Surveillance Radar')"));
    const QString target = tmp.filePath(QStringLiteral("two.kvl"));
    QString error;
    ASSERT_EQ(Export(records, target, error), ExportRun::Outcome::Written) << error.toStdString();
    const QString loadFolder = tmp.filePath(QStringLiteral("load"));
    QDir().mkpath(loadFolder);
    ziparchive::Reader reader;
    ASSERT_TRUE(reader.Open(target, error));
    ASSERT_TRUE(reader.Extract(QStringLiteral("export.xml"), loadFolder, true, error));

    // The import database is made from the empty database of the data folder and placed in the
    // load folder, so the rows counted below can only come from the loaded file.
    ConnectionPtr import = ImportLoad::MakeImportDatabase(*dd, folder + QStringLiteral("/Kavlo_Empty.mdb"), loadFolder);
    {
        // The handler works on the import connection; the inner block ends its life before the
        // tables are compared and the connection is closed.
        clsXmlSaxContentHandler handler;
        handler.SetConnection(import);
        handler.SetDD_Dsp(dd.get());
        ASSERT_TRUE(ImportLoad::Load(loadFolder + QStringLiteral("/export.xml"), handler));
        EXPECT_FALSE(handler.Canceled());
        // The count covers the records of the kinds that have a LogRec element of their own: the 2
        // certifications and the transmitters, receivers, antennas and locations they bring along.
        // Child rows such as those of Stations are loaded but not counted.
        EXPECT_EQ(handler.LoadedCount(), 2 + Count(import, QStringLiteral("select count(*) from Transmitter")) +
                                             Count(import, QStringLiteral("select count(*) from Receiver")) +
                                             Count(import, QStringLiteral("select count(*) from Antenna")) +
                                             Count(import, QStringLiteral("select count(*) from Location")));
        EXPECT_EQ(handler.HighestClassification(), QStringLiteral("CONFIDENTIAL"));
        EXPECT_EQ(handler.Description(), QStringLiteral("Tests & more"));
        // The document holds the moment as DateToText writes it, so this equality also requires
        // that the moment has no part which that text would lose.
        EXPECT_EQ(handler.ExportDate(), moment);
    }
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Certification")), 2);

    // Every loaded row equals its source row, column by column.
    for (const char* table : {"Certification", "Stations", "RequestedModes", "Links", "CertificationAttachment",
                              "CertificationStatusLog", "Transmitter", "TxPower", "Location", "Antenna"}) {
        SCOPED_TRACE(table);
        RecordsetPtr loaded = ddrs::OpenReadOnly(import, QStringLiteral("select * from ") + QLatin1String(table));
        long rows = 0;
        for (; !ddrs::AtEnd(loaded); ddrs::MoveNext(loaded), ++rows) {
            // The key is built from the loaded row's values, so a key that changed on the way
            // finds no source row and fails at the next assertion, before the missing row's fields
            // are read.
            const QString key = dd->MakeSqlKey(QLatin1String(table), loaded);
            RecordsetPtr source = ddrs::OpenReadOnly(
                data, QStringLiteral("select * from ") + QLatin1String(table) + QStringLiteral(" where ") + key);
            ASSERT_FALSE(ddrs::AtEnd(source)) << key.toStdString();
            // The loop goes over the loaded table's columns, and the loaded column's type decides
            // the reduction for both sides; a column that only the source has would not be
            // noticed.
            for (int f = 0; f < loaded->Fields().Count(); ++f) {
                db::Field& field = loaded->Fields(f);
                EXPECT_EQ(Comparable(field.Value(), field.Type()),
                          Comparable(source->Fields(field.Name()).Value(), field.Type()))
                    << key.toStdString() << " " << field.Name().toStdString();
            }
        }
        // Without this an empty table would pass, since the loop above would compare nothing.
        EXPECT_GT(rows, 0);
    }
    // The comparison above proves that what was loaded is right, not that all of it was loaded.
    // For Stations the number of rows is compared too, so a lost row shows.
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Stations")),
              Count(data, QStringLiteral("select count(*) from Stations where CertificationID in (select CertificationID "
                                         "from Certification where System in ('Ridgeline Microwave Backbone', "
                                         "'Harbor Approach Surveillance Radar'))")));
    // The classification rows come back with their letters and record keys.
    RecordsetPtr classes = ddrs::OpenReadOnly(import, QStringLiteral("select * from Field_Supp"));
    long classRows = 0;
    for (; !ddrs::AtEnd(classes); ddrs::MoveNext(classes), ++classRows) {
        // Looks for the row by all five of its values at once. Class is a number and goes in
        // unquoted; the other values pass through SqlLiteral, which makes them fit for the
        // statement.
        const QString where = QStringLiteral("TableName = ") + clsDD_Dsp::SqlLiteral(ddrs::Value(classes, "TableName")) +
                              QStringLiteral(" and SqlKey = ") + clsDD_Dsp::SqlLiteral(ddrs::Value(classes, "SqlKey")) +
                              QStringLiteral(" and FieldName = ") + clsDD_Dsp::SqlLiteral(ddrs::Value(classes, "FieldName")) +
                              QStringLiteral(" and Class = ") + ddrs::Text(classes, "Class") +
                              QStringLiteral(" and LogicalRecordSqlKey = ") +
                              clsDD_Dsp::SqlLiteral(ddrs::Value(classes, "LogicalRecordSqlKey"));
        // Exactly one match is required: 0 means that a value changed on the way, 2 that the data
        // holds the row twice.
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from Field_Supp where ") + where), 1) << where.toStdString();
    }
    EXPECT_GE(classRows, 4);
    EXPECT_EQ(Count(import, QStringLiteral("select count(*) from Field_Supp where TableName = 'Certification' and "
                                           "FieldName = 'SysDescript' and Class = 2")),
              1);
    import->Close();
}

// The target exists beforehand with a known text, and both a cancelled and a failed run must leave
// that text, the status log and the work places as they were.
TEST_F(ExportRunTest, ACancelOrAFailureKeepsTheOldFile)
{
    const QString target = tmp.filePath(QStringLiteral("old.kvl"));
    {
        // The block closes the file, so its text is on the disk before the first run starts.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // Opens the file anew at each call. A target that was deleted gives an empty text, which
    // differs from "old" and fails like a changed one.
    const auto oldText = [&target] {
        QFile f(target);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QString error;
    {
        SCOPED_TRACE("cancel after the first record");
        RecordsetPtr records = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
        // The callback asks to stop at its first call, so the run ends as Cancelled, an outcome
        // apart from Failed.
        EXPECT_EQ(Export(records, target, error, [](long) { return true; }), ExportRun::Outcome::Cancelled);
        EXPECT_EQ(oldText(), "old");
        EXPECT_EQ(ExportedRows(QStringLiteral("Ridgeline Microwave Backbone")), 0);
        ExpectNoWorkLeft();
    }
    {
        SCOPED_TRACE("an attachment file is missing");
        // This case has to stay last: the attachment is not put back, so any later export of this
        // certification would fail as well.
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/Attachments/1/PathProfiles.txt")));
        RecordsetPtr records = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
        EXPECT_EQ(Export(records, target, error), ExportRun::Outcome::Failed);
        EXPECT_TRUE(error.contains(QStringLiteral("PathProfiles.txt"))) << error.toStdString();
        EXPECT_EQ(oldText(), "old");
        EXPECT_EQ(ExportedRows(QStringLiteral("Ridgeline Microwave Backbone")), 0);
        ExpectNoWorkLeft();
    }
    // Hidden files are listed too, because a temporary file may have a name that begins with a
    // dot. Folders are not listed.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.kvl")})
        << "no temporary file is left beside the target";
}

TEST_F(ExportRunTest, WithTheSchemaSettingTheFileCarriesAWellFormedSchema)
{
    ExportRun run(*dd, data, folder);
    ExportRequest request;
    request.logicalRecordName = QStringLiteral("Certification");
    request.records = Certification(QStringLiteral("Harbor Approach Surveillance Radar"));
    request.target = tmp.filePath(QStringLiteral("schema.kvl"));
    request.marking = QStringLiteral("CONFIDENTIAL");
    request.writeSchema = true;
    QString error;
    ASSERT_EQ(run.Run(request, error), ExportRun::Outcome::Written) << error.toStdString();
    ziparchive::Reader reader;
    ASSERT_TRUE(reader.Open(request.target, error));
    // The order matters, not only the presence: the schema comes third, after the document, and
    // attachments may only follow these.
    EXPECT_EQ(reader.Members().mid(0, 3),
              QStringList({QStringLiteral("ReadMe.txt"), QStringLiteral("export.xml"), QStringLiteral("export.xsd")}));
    const QByteArray xsd = Member(request.target, QStringLiteral("export.xsd"));
    // Takes the parser's events and does nothing with them; only the result of ParseText counts.
    // That proves the schema well-formed as XML, not valid as a schema.
    struct Ignore : xml::SaxHandler {
        void StartElement(const QString&, const QString&, const QList<xml::Attribute>&) override {}
        void EndElement(const QString&, const QString&) override {}
        void Characters(const QString&) override {}
    } ignore;
    xml::SaxReader parser;
    xml::ParseError parseError;
    EXPECT_TRUE(parser.ParseText(xsd, ignore, parseError)) << parseError.message.toStdString();
    // Each kind beside the others in the root's xs:all, in the order the document has them.
    const QString text = QString::fromUtf8(xsd);
    // Each part is searched for from the place of the last one found, so the list also fixes the
    // order. A missing part gives -1 and leaves `at` where it was: after a find at 500, max(500,
    // -1) is 500, and the parts after it are still checked properly.
    qsizetype at = 0;
    for (const char* part : {"<xs:element name=\"LogRec_Certification\">", "<xs:element name=\"Rel_Certification-Stations\">",
                             "<xs:element name=\"LogRec_Transmitter\">", "</xs:all>",
                             "<!-- Primary Key and ID uniqueness constraints, and their references. -->",
                             "\r\n\r\n        <!-- Certification Logical Record -->\r\n        <xs:unique name=\"ID_Certification\">",
                             "\r\n        <!-- Transmitter Logical Record -->\r\n", "</xs:element> <!-- KAVLO -->",
                             "</xs:schema>"}) {
        const qsizetype found = text.indexOf(QLatin1String(part), at);
        EXPECT_GE(found, 0) << part;
        at = std::max(at, found);
    }
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("base=\"String[0-9]+\""))))
        << "sized text fields have their string types";
}

TEST_F(ExportRunTest, AnAttachmentNamedWithFoldersIsLeftOutAndNamed)
{
    // One name climbs out with "..", one is an absolute path, and one uses backslashes, which are
    // ordinary name characters on Linux but separators on Windows.
    for (const char* stored : {"../KAVLO.mdb", "/etc/passwd", "..\\KAVLO.mdb"}) {
        SCOPED_TRACE(stored);
        // With no where clause this changes all attachment rows, and the next turn overwrites the
        // name again.
        data->Execute(QStringLiteral("update CertificationAttachment set FileName = ") +
                      clsDD_Dsp::SqlLiteral(QString::fromLatin1(stored)));
        ExportRun run(*dd, data, folder);
        ExportRequest request;
        request.logicalRecordName = QStringLiteral("Certification");
        request.records = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
        // Later turns write over the file of the turn before, so an existing export file is no
        // obstacle.
        request.target = tmp.filePath(QStringLiteral("named.kvl"));
        request.marking = QStringLiteral("UNCLASSIFIED");
        QString error;
        ASSERT_EQ(run.Run(request, error), ExportRun::Outcome::Written) << error.toStdString();
        // The run still counts as written; the row left out is reported in Skipped. The size is
        // asserted because first() may not be called on an empty list.
        ASSERT_EQ(run.Skipped().size(), 1);
        EXPECT_TRUE(run.Skipped().first().contains(QStringLiteral("CertificationAttachment")));
        ziparchive::Reader reader;
        ASSERT_TRUE(reader.Open(request.target, error)) << error.toStdString();
        for (const QString& member : reader.Members())
            EXPECT_FALSE(member.startsWith(QStringLiteral("Attachments/"))) << member.toStdString();
    }
}

TEST_F(ExportRunTest, AnExportNeverReplacesTheProgramsOwnFiles)
{
    // The files the program works with, under their own names, other names and links.
    QFile ini(folder + QStringLiteral("/KAVLO.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Settings]\r\n");
    ini.close();
    const QString query = tmp.filePath(QStringLiteral("query.txt"));
    QFile q(query);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("[Query]\r\n");
    q.close();
    // A hard link is a second name of the same file, so comparing paths cannot reveal it. The call
    // needs the data folder and the test's folder on one file system; otherwise it fails and the
    // test stops here.
    ASSERT_EQ(::link(QFile::encodeName(folder + QStringLiteral("/KAVLO.mdb")).constData(),
                     QFile::encodeName(tmp.filePath(QStringLiteral("hard.kvl"))).constData()),
              0);
    // The symbolic link has a harmless path of its own and leads to DD_Dsp.mdb only when it is
    // resolved.
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/DD_Dsp.mdb"), tmp.filePath(QStringLiteral("soft.kvl"))));
    // The list covers direct names, a path with ".." that leads back to the database, the name
    // SQLite gives the database's rollback journal, both links, and a file outside the data
    // folder.
    const QString targets[] = {
        folder + QStringLiteral("/KAVLO.mdb"),
        folder + QStringLiteral("/DD_Dsp.mdb"),
        folder + QStringLiteral("/Kavlo_Empty.mdb"),
        folder + QStringLiteral("/KAVLO.ini"),
        folder + QStringLiteral("/Attachments/../KAVLO.mdb"),
        folder + QStringLiteral("/KAVLO.mdb-journal"),
        tmp.filePath(QStringLiteral("hard.kvl")),
        tmp.filePath(QStringLiteral("soft.kvl")),
        query,
    };
    // Sixteen bytes are enough to see a replacement. A file that cannot be opened gives "(none)",
    // so a journal that was absent before the run must be absent after it.
    const auto head = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(16) : QByteArray("(none)");
    };
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        const QByteArray before = head(target);
        ExportRun run(*dd, data, folder);
        ExportRequest request;
        request.logicalRecordName = QStringLiteral("Certification");
        request.records = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
        request.target = target;
        request.marking = QStringLiteral("UNCLASSIFIED");
        // The query file is none of the data folder's files; it is kept only because the request
        // names it here.
        request.keptFiles = {query};
        QString error;
        EXPECT_EQ(run.Run(request, error), ExportRun::Outcome::Failed);
        EXPECT_TRUE(error.contains(QStringLiteral("an export never replaces it"))) << error.toStdString();
        EXPECT_EQ(head(target), before);
        EXPECT_EQ(ExportedRows(QStringLiteral("Ridgeline Microwave Backbone")), 0);
        ddrs::Close(request.records);
        // This test does not go through Export, so the work folder must be handed over before the
        // check; otherwise the check would look at an empty path.
        work = run.WorkFolder();
        ExpectNoWorkLeft();
    }
    // An SQLite database begins with these 15 characters and a zero byte; the explicit length 16
    // takes that zero byte in. It shows that the comparisons above looked at a real database.
    EXPECT_EQ(head(folder + QStringLiteral("/KAVLO.mdb")), QByteArray("SQLite format 3", 16));
    QString error;
    RecordsetPtr records = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
    // The counterpart to the refusals: the run refuses particular files, not the data folder as a
    // whole.
    EXPECT_EQ(Export(records, folder + QStringLiteral("/Attachments/elsewhere.kvl"), error), ExportRun::Outcome::Written)
        << "another file of the data folder is written: " << error.toStdString();
}

TEST_F(ExportRunTest, DefaultFileNamesFollowTheKindAndTheOneRecord)
{
    // A scratch table with just the columns the names are made from; the cases below refer to its
    // rows by the order of the inserts, counted from 1.
    data->Execute(QStringLiteral("create table TmpExportNames (City text, StateCountry text, Approved text, "
                                 "TxNomenclature text)"));
    data->Execute(QStringLiteral("insert into TmpExportNames values ('Springfield', 'VA', 'Approved', 'AN/PRC-117')"));
    data->Execute(QStringLiteral("insert into TmpExportNames values (Null, 'VA', 'Approved', Null)"));
    data->Execute(QStringLiteral("insert into TmpExportNames values ('Springfield', 'VA', 'Unapproved', Null)"));
    // Texts that would leave the folder chosen, or that a file name may not hold.
    data->Execute(QStringLiteral("insert into TmpExportNames values ('../../etc', 'C:\\x', 'Approved', '..')"));
    data->Execute(QStringLiteral("insert into TmpExportNames values ('St. Louis', 'a:b*c?d\"e<f>g|h', 'Unapproved', "
                                 "'AN/PRC\\117.')"));
    // SQLite's own char(9) puts a tab into the city, a control character that must not reach a
    // file name.
    data->ExecuteNative("insert into TmpExportNames values ('tab' || char(9) || 'end', '/', 'Approved', '.')");
    data->ExecuteNative("insert into TmpExportNames values (Null, '..', 'Approved', Null)");
    const QDate day(2023, 8, 14);
    struct Case {
        const char* kind;
        long count;
        int row;   // 0: no record
        const char* name;
    };
    // One location takes city, country, agency and approval; several take the plural and the
    // country only. An unapproved location has neither the word nor the month's leading zero, and
    // an approved one without a city has a second underscore before the date. Unfit characters
    // become one underscore each: ".." as nomenclature gives "AF", a separator, two underscores,
    // another separator and the date, four underscores in a row. Blanks stay, as in "St_ Louis".
    const Case cases[] = {
        {"Location", 1, 1, "Location_Springfield_VA_AF_Approved_08142023.kvl"},
        {"Location", 1, 2, "Location_VA_AF_Approved__08142023.kvl"},
        {"Location", 1, 3, "Location_Springfield_VA_AF_8142023.kvl"},
        {"Location", 3, 1, "Locations_VA_AF_08142023.kvl"},
        {"Certification", 3, 0, "Certifications_AF_08142023.kvl"},
        {"Certification", 1, 1, "Certification_AF_08142023.kvl"},
        {"Transmitter", 1, 1, "Transmitter_AF_AN_PRC-117_08142023.kvl"},
        {"Transmitter", 2, 1, "Transmitters_AF_08142023.kvl"},
        {"ComplianceCheck", 1, 1, "ComplianceCheck_AF_Approved_08142023.kvl"},
        {"ComplianceCheck", 1, 3, "ComplianceCheck_AF_08142023.kvl"},
        {"Location", 1, 4, "Location_______etc_C__x_AF_Approved_08142023.kvl"},
        {"Location", 3, 4, "Locations_C__x_AF_08142023.kvl"},
        {"Location", 1, 5, "Location_St_ Louis_a_b_c_d_e_f_g_h_AF_8142023.kvl"},
        {"Location", 1, 6, "Location_tab_end___AF_Approved_08142023.kvl"},
        {"Location", 1, 7, "Location____AF_Approved__08142023.kvl"},
        {"Transmitter", 1, 4, "Transmitter_AF____08142023.kvl"},
        {"Transmitter", 1, 5, "Transmitter_AF_AN_PRC_117__08142023.kvl"},
        {"Transmitter", 1, 6, "Transmitter_AF___08142023.kvl"},
    };
    for (const Case& c : cases) {
        // Stays null for row 0, so that case also shows that a name can be made without a record.
        RecordsetPtr record;
        if (c.row > 0) {
            record = ddrs::OpenReadOnly(data, QStringLiteral("select * from TmpExportNames"));
            // The recordset opens on its first row, so row 4 takes three moves.
            for (int r = 1; r < c.row; ++r)
                record->MoveNext();
        }
        EXPECT_EQ(ExportNames::DefaultFileName(QLatin1String(c.kind), QStringLiteral("AF"), c.count, record, day)
                      .toStdString(),
                  c.name)
            << c.kind << " " << c.row;
    }
    // The agency code is a setting, but it is part of the name all the same.
    EXPECT_EQ(ExportNames::DefaultFileName(QStringLiteral("Certification"), QStringLiteral("../A"), 2, nullptr, day)
                  .toStdString(),
              "Certifications____A_08142023.kvl");
}
