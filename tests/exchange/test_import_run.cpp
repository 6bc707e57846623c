// The import run on the demo data: a demo certification's export imported into a fresh data
// folder through the list, again (identical records skipped), unattended, by purge and replace;
// and hostile files, each of which must leave the data database, the data folder and the INI file
// exactly as they were.
#include "ImportRunFixture.h"

#include "exchange/ExchangeFormat.h"
#include "exchange/ExportRun.h"
#include "exchange/ImportFixups.h"
#include "exchange/ImportIcons.h"
#include "exchange/ImportList.h"
#include "exchange/ImportListRows.h"
#include "exchange/ImportRun.h"
#include "map/modRuroDozUtilities.h"
#include "shared/AttachmentSwap.h"
#include "shared/IniFile.h"
#include "shared/LinkSafeFiles.h"
#include "RecordingWaitWindow.h"
#include "PermissionsApply.h"
#include "UnmovableFolder.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>

#include <random>

// Runs one demo certification through the whole cycle: export, import into a fresh data folder,
// and a second import of the same file. The first pass checks the list's rows, the classification
// rows, the INI stamp, the stations and the stored attachment. The second must recognise the
// record as identical, so it depends on the rows the first pass left behind.
TEST_F(ImportRunTest, ACertificationArrivesUnderNewKeysAndAgainIsSkipped)
{
    const QString system = QStringLiteral("Ridgeline Microwave Backbone");
    // Counted before FreshDataFolder(), while the source database can still be asked. The key text
    // that selects these rows belongs to the source record; the imported one gets a key of its
    // own, so later the two sides can be compared by their number of rows but not by key.
    const long sourceClasses = Rows(QStringLiteral("select count(*) from Field_Supp where LogicalRecordSqlKey = ") +
                                    clsDD_Dsp::SqlLiteral(CertificationKey(system)));
    const QString file = ExportOf(system);
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    rights.reviewEngineer = true;
    ASSERT_TRUE(Import(file, false)) << Told();
    EXPECT_TRUE(description.contains(QLatin1String("1 Certifications"))) << description.toStdString();

    // Rows of the list count from 1. Row 1 is the certification itself, new to the fresh database,
    // and the rows from 2 on are the records that came along with it, one level below.
    ASSERT_GE(lastRows.RowCount(), 1);
    EXPECT_EQ(lastRows.RowLogicalRecordName(1), QStringLiteral("Certification"));
    EXPECT_EQ(lastRows.Comparison(1), ImportTexts::kNoMatch);
    EXPECT_EQ(lastRows.Action(1), ImportTexts::kAdded);
    for (int i = 2; i <= lastRows.RowCount(); ++i) {
        SCOPED_TRACE(lastRows.SourceId(i).toStdString());
        EXPECT_EQ(lastRows.Level(i), 2);
        // A related record may be new to the fresh database or already there, so both results
        // pass. Added and Skipped are what the apply writes back into the list; a row that still
        // showed the decision Add or Skip would mean that the apply passed it by.
        EXPECT_TRUE(lastRows.Action(i) == ImportTexts::kAdded || lastRows.Action(i) == ImportTexts::kSkipped);
    }

    // Looked up again by the system's name, since the new database numbers the record itself. The
    // key is a condition text of the form "CertificationID = 12". It can therefore follow "and"
    // directly in the next query, and must be quoted as a literal in the one after, where it is
    // compared with a column that stores such texts.
    const QString key = CertificationKey(system);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from CertificationStatusLog where Status = 'IMPORTED BY' and ") + key), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Field_Supp where LogicalRecordSqlKey = ") +
                   clsDD_Dsp::SqlLiteral(key)),
              sourceClasses);
    // The INI entry and the record's DateOfImport must name the same moment. The stored date goes
    // through DateToText first, because the INI file holds it as text in that form and the two are
    // compared as strings.
    IniFile ini;
    ini.SectionName(QStringLiteral("Import"));
    const QString stamped = ini.ReadString(QStringLiteral("DateOfLastImport"), QString());
    ASSERT_FALSE(stamped.isEmpty());
    RecordsetPtr cert = Certification(system);
    EXPECT_EQ(DateToText(CDate(ddrs::Value(cert, QStringLiteral("DateOfImport")))), stamped);
    const QString id = ddrs::Text(cert, QStringLiteral("CertificationID"));
    ddrs::Close(cert);
    // Every station of the certification came along under the new key.
    EXPECT_GT(Rows(QStringLiteral("select count(*) from Stations where CertificationID = ") + id), 0);
    // The attachment's file stands under its row's new number.
    EXPECT_EQ(StoredAttachments(id), 1);
    // The run works in a Temp folder below the data folder and must have removed it by the time it
    // returns.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Temp")));

    // Again: the same record is found identical and skipped; nothing is added.
    const QString before = State();
    ASSERT_TRUE(Import(file, false));
    EXPECT_EQ(lastRows.Comparison(1), ImportTexts::kIdentical);
    EXPECT_EQ(lastRows.Action(1), ImportTexts::kSkipped);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = ") + clsDD_Dsp::SqlLiteral(system)), 1);
    // section(u'\n', 0, -2) keeps all lines but the last: of "a\nb\nc" it leaves "a\nb". The last
    // line of State() is the one that changes with the INI file, which the second run stamps
    // again, so it is left out on both sides.
    QString after = State();
    // Only the INI's stamp of the last import moves.
    EXPECT_EQ(before.section(u'\n', 0, -2).toStdString(), after.section(u'\n', 0, -2).toStdString());
}

// Works on ImportListRows alone, without a file or a database. The same transmitter stands below
// two certifications, so that a decision taken at one place can be followed to the other.
TEST_F(ImportRunTest, TheListsRulesSpreadAChangedDecision)
{
    ImportListRows rows;
    const auto add = [&rows](const char* type, const char* id, const char* action, const char* comparison, int level) {
        ImportListRows::Row r;
        r.type = QLatin1String(type);
        r.id = QLatin1String(id);
        r.srcSqlId = QLatin1String(id);
        r.action = QLatin1String(action);
        r.comparison = QLatin1String(comparison);
        r.level = level;
        rows.Append(r);
    };
    // The levels form the tree, a row of level 2 belonging to the certification above it. The rows
    // are 1 = C1, 2 = T1 under C1, 3 = C2 and 4 = T1 under C2. Rows 2 and 4 are one record because
    // type and id agree. C1 is to be added, which locks T1 at both places, although C2 is to be
    // skipped.
    add("Certification", "C1", "Add", "No matching record in database", 1);
    add("Transmitter", "T1", "Add", "NEWER record found in database", 2);
    add("Certification", "C2", "Skip", "OLDER AND NEWER records found in database", 1);
    add("Transmitter", "T1", "Add", "NEWER record found in database", 2);
    EXPECT_FALSE(rows.MayEdit(2, false)) << "under an added certification";
    EXPECT_FALSE(rows.MayEdit(4, false)) << "the same transmitter stands under an added certification";
    // Skipping C1 takes its transmitter along, so row 2 turns to Skip, and row 4 follows as the
    // same record. With no added certification left above T1, row 2 may be edited again.
    rows.UserChangedAction(1, ImportTexts::kSkip);
    EXPECT_EQ(rows.Action(2), ImportTexts::kSkip);
    EXPECT_EQ(rows.Action(4), ImportTexts::kSkip) << "the same record follows";
    EXPECT_TRUE(rows.MayEdit(2, false));
    EXPECT_FALSE(rows.MayEdit(2, true)) << "after the apply";
    // The spread works in the other direction too. Adding C2 needs its transmitter, so row 4
    // becomes Add, and row 2 changes with it although it stands under C1, which was skipped
    // before.
    rows.UserChangedAction(3, ImportTexts::kAdd);
    EXPECT_EQ(rows.Action(4), ImportTexts::kAdd);
    EXPECT_EQ(rows.Action(2), ImportTexts::kAdd);
    // A row number past the end is tolerated: reading row 99 of four gives an empty text, and
    // writing to it neither fails nor lengthens the list.
    EXPECT_EQ(rows.Action(99), QString());
    rows.SetAction(99, ImportTexts::kAdd);
    EXPECT_EQ(rows.RowCount(), 4);
}

TEST_F(ImportRunTest, IdentitiesAreTakenApartByPartsNotByText)
{
    // The quoted System value contains " and Approved = " and "= NULL", the very texts that
    // separate and end the parts of an identity, and its inner quotes are doubled. Code that
    // searched the text without regard to quotes would cut the value in two.
    QString approved;
    const QString id = QStringLiteral("System = 'a and Approved = ''x'' = NULL' and Approved = 'Approved' and "
                                      "Timestamp = #1/2/2020# and Agency = NULL");
    // The inner call takes the Timestamp part out first, then the outer one removes Approved from
    // what is left and hands its value back through the second argument. The look-alike inside the
    // System value must survive both steps unchanged.
    EXPECT_EQ(ImportCompare::RemoveApprovedFromSqlId(ImportCompare::RemoveTimestampFromSqlId(id), approved),
              QStringLiteral("System = 'a and Approved = ''x'' = NULL' and Agency = NULL"));
    EXPECT_EQ(approved, QStringLiteral("Approved"));
    // An identity writes an empty field as "= NULL", and in SQL a comparison with NULL is true for
    // no row. Condition() turns it into "is NULL" so that the record can be found, but leaves the
    // same characters alone where they stand inside a quoted value.
    EXPECT_EQ(ImportCompare::Condition(QStringLiteral("System = 'x = NULL' and Agency = NULL")),
              QStringLiteral("System = 'x = NULL' and Agency is NULL"));
}

// Deletes the same keys in two copies of the database, as a list in one and key by key in the
// other, and compares what remains. DeleteLogicalRecord is the measure here: whatever it removes
// or leaves, the list form must remove or leave as well.
TEST_F(ImportRunTest, RecordsDeletedTogetherLeaveWhatDeletingThemOneByOneLeaves)
{
    // Two copies of the demo database: one deleted from by lists, the other key by key.
    const auto copy = [this](const char* name) {
        const QString path = tmp.filePath(QLatin1String(name));
        EXPECT_TRUE(QFile::copy(folder + QStringLiteral("/KAVLO.mdb"), path));
        // Each copy has a connection of its own, which leaves the database behind data untouched.
        // Its count of transmitters is needed at the end.
        auto c = std::make_shared<db::Connection>();
        c->Open(QStringLiteral("Data Source=") + path);
        return c;
    };
    ConnectionPtr together = copy("together.mdb"), single = copy("single.mdb");
    // Reduces a database to one text: the row counts of three tables and the keys of the
    // classification rows. The parts are sorted because the query names no order, so two databases
    // with the same rows give the same text whatever order the rows come back in.
    const auto state = [this](const ConnectionPtr& c) {
        QStringList parts;
        for (const char* table : {"Transmitter", "Certification", "Field_Supp"})
            parts << QString::number(Count(c, QStringLiteral("select count(*) from ") + QLatin1String(table)));
        RecordsetPtr keys = ddrs::OpenReadOnly(c, QStringLiteral("select LogicalRecordSqlKey from Field_Supp"));
        for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
            parts << ddrs::Text(keys, QStringLiteral("LogicalRecordSqlKey"));
        ddrs::Close(keys);
        parts.sort();
        return parts.join(u'\n').toStdString();
    };
    // A key named twice is deleted twice on the single road, where the second call finds nothing,
    // and TxID = 999 finds nothing at once. The list form has to take both without an error or a
    // different result.
    const struct {
        const char* kind;
        QStringList keys;
    } cases[] = {
        // Keys as the program writes them, one named twice and one that names no row.
        {"Transmitter", {QStringLiteral("TxID = 2"), QStringLiteral("TxID = 5"), QStringLiteral("TxID = 2"),
                         QStringLiteral("TxID = 999")}},
        // Key texts in other forms are checked and written again first.
        {"Certification", {QStringLiteral("CertificationID = 02"), QStringLiteral("CertificationID=3")}},
    };
    // The copies are not renewed between the cases, so the certifications are deleted from
    // databases that already lack the two transmitters. A difference left by the first case would
    // show again in the second.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ImportCompare::DeleteLogicalRecords(*dd, QLatin1String(c.kind), c.keys, together);
        for (const QString& key : c.keys)
            dd->DeleteLogicalRecord(QLatin1String(c.kind), key, single);
        EXPECT_EQ(state(together), state(single));
    }
    // Two databases from which nothing was deleted would also be equal. This comparison with the
    // untouched data proves that the deletes took effect.
    EXPECT_LT(Count(together, QStringLiteral("select count(*) from Transmitter")),
              Count(data, QStringLiteral("select count(*) from Transmitter")));
    // A text that is no key deletes nothing.
    const std::string before = state(together);
    // The first key of the list is a proper one, yet its record must stay as well: one bad text
    // refuses the whole list. As a bare condition, "TxID = 1 or 1 = 1" would be true for every row
    // of the table.
    EXPECT_THROW(ImportCompare::DeleteLogicalRecords(*dd, QStringLiteral("Transmitter"),
                                                     {QStringLiteral("TxID = 1"), QStringLiteral("TxID = 1 or 1 = 1")},
                                                     together),
                 VbError);
    EXPECT_EQ(state(together), before);
    together->Close();
    single->Close();
}

// In a designator the unit letter stands where the decimal point goes, so 1M25 is 1.25 MHz or
// 1,250,000 Hz and 12K5 is 12.5 kHz or 12,500 Hz. What follows the fourth character describes the
// emission and must not change the number.
TEST_F(ImportRunTest, BandwidthsAreReadFromTheDesignatorsFirstFourCharacters)
{
    // The last case has a small k and no digit before it. It counts as 0.5 kHz, which is 500 Hz,
    // and the two letters after the 5 add nothing.
    const struct {
        const char* designator;
        double hertz;
    } cases[] = {{"16K0F3E", 16000}, {"1M25G7W", 1250000}, {"400HF3E", 400}, {"12K5", 12500}, {"k5xx", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designator);
        EXPECT_DOUBLE_EQ(CDbl(ImportFixups::EmDesBandwidthHz(Variant(QString::fromLatin1(c.designator)))), c.hertz);
    }
    // A missing designator, Null or empty, gives Null and no error. A text that is there but
    // yields no bandwidth raises VbError instead: XF3E has none of the letters H, K and M, and a
    // lone K or M has no digits.
    EXPECT_TRUE(IsNull(ImportFixups::EmDesBandwidthHz(Null())));
    EXPECT_TRUE(IsNull(ImportFixups::EmDesBandwidthHz(Variant(QString()))));
    for (const char* bad : {"XF3E", "K", "M"})
        EXPECT_THROW(ImportFixups::EmDesBandwidthHz(Variant(QString::fromLatin1(bad))), VbError) << bad;
}

// The parts of the second version count, a part the first lacks as 0: a part of a file's version
// beyond the program's plays no role, so a file of 6.2.101.7 is one of a program of 6.2.101.
TEST_F(ImportRunTest, VersionsCompareAsNumbersOverTheSecondsParts)
{
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("6.2.101.7"), QStringLiteral("6.2.101")), 0);
    // With the arguments swapped the second version has four parts. The first lacks the fourth,
    // which counts as 0, and 0 against 7 gives -1. The comparison is therefore not symmetric, and
    // a caller must put the version whose parts are to count second.
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("6.2.101"), QStringLiteral("6.2.101.7")), -1);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("6.2.102.7"), QStringLiteral("6.2.101")), 1);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("6.2.101.0"), QStringLiteral("6.2.101")), 0);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("6"), QStringLiteral("6.0.0")), 0);
    // The parts are compared as numbers, 10 against 5. Compared as text, "10.0" would come before
    // "5.1".
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("10.0"), QStringLiteral("5.1")), 1);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("5.1"), QStringLiteral("10.0")), -1);
}

// Stores one record and then offers files that differ from it in letter case, in name or in stamp.
// The comparison has to agree with what the database itself would match, since a record missed
// here would be added a second time.
TEST_F(ImportRunTest, TheComparisonFindsTheRowsTheDatabaseMatchesNotOnlyEqualTexts)
{
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    ASSERT_TRUE(Import(Document(Cert("7", "Harbor Link")), false)) << Told();
    const struct {
        const char* system;
        const char* timestamp;
        QString comparison;
    } cases[] = {
        // Texts compare without regard to case: the stored record is this one.
        {"HARBOR LINK", "1/2/2020 3:04:05 AM", ImportTexts::kIdentical},
        {"Harbor Lane", "1/2/2020 3:04:05 AM", ImportTexts::kNoMatch},
        // Another version of the stored record, made later.
        {"harbor link", "1/2/2021 3:04:05 AM", ImportTexts::kOlder},
    };
    // The cases build on one another, because every file is really applied. The first is skipped
    // as identical, the second adds Harbor Lane, and the third still meets the Harbor Link stored
    // before the loop. kOlder describes the database's record, stamped 2020, against the file's of
    // 2021.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        // Cert writes one fixed stamp, which is exchanged here for that of the case. In the first
        // two cases the text is replaced by itself, so their files keep the stamp of the stored
        // record.
        const QString file =
            Document(Cert("7", c.system).replace("1/2/2020 3:04:05 AM", QByteArray(c.timestamp)));
        ASSERT_TRUE(Import(file, false)) << Told();
        ASSERT_GE(lastRows.RowCount(), 1);
        EXPECT_EQ(lastRows.Comparison(1), c.comparison);
    }
}

// The system's name reads like further parts of an identity and like SQL statements. It must be
// stored as plain text and, in the second import, lead back to its own record when the identity is
// built from it.
TEST_F(ImportRunTest, TextsWithQuotesAndSqlWordsArriveVerbatimAndMatchAgain)
{
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    const QByteArray tricky = "O'Brien and Approved = 'x' = NULL; drop table Certification --";
    // The quotes are written as &apos; for the XML document. Once parsed, the name equals the text
    // in tricky, which the query below looks for.
    const QString file = Document(Cert("7", "O&apos;Brien and Approved = &apos;x&apos; = NULL; drop table Certification --"));
    ASSERT_TRUE(Import(file, false)) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = ") +
                   clsDD_Dsp::SqlLiteral(QString::fromLatin1(tricky))),
              1);
    // The second import builds the identity from the stored name and compares it with the file's.
    // If a quote or the "= NULL" were misread on the way, the record would count as new and the
    // table would hold two rows.
    ASSERT_TRUE(Import(file, false)) << Told();
    EXPECT_EQ(lastRows.Comparison(1), ImportTexts::kIdentical) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification")), 1);
}

// One refused file after another is offered to the same data folder. Each must fail with a message
// and leave the State() text taken at the start, so a trace left by one case also shows in the
// cases after it.
TEST_F(ImportRunTest, HostileFilesLeaveDatabaseFolderAndIniAsTheyWere)
{
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    // A demo-like record already stands, so that a wrong write would show.
    ASSERT_TRUE(Import(Document(Cert("3", "Existing system")))) << Told();
    const QString before = State();
    // The file is given as a function, so that it is built when its case runs. certifier grants
    // the right to purge where the purge itself is to be refused for another reason, such as a
    // file without records; otherwise the missing right would stop the run first and the case
    // would prove nothing.
    const struct {
        const char* name;
        std::function<QString()> file;
        bool certifier;
    } cases[] = {
        {"a kind of no top table", [&] { return Document(Cert("5", "x"), QByteArray(), "Field_Supp"); }, false},
        {"a negative key", [&] { return Document(Cert("-5", "neg")); }, false},
        {"an oversized key", [&] { return Document(Cert("4294967296", "big")); }, false},
        {"a key that leaves the counter no room", [&] { return Document(Cert("2147483647", "max")); }, false},
        {"an attachment name walking out",
         [&] {
             // The attachments lie in Attachments/<number>, so two steps up lead from there to the
             // data folder itself, where the name would meet the program's INI file.
             return Document(Cert("6", "att", "      <Rec_CertificationAttachment>\r\n        "
                                              "<CertificationAttachmentID>1</CertificationAttachmentID>\r\n        "
                                              "<CertificationID>6</CertificationID>\r\n        "
                                              "<FileName>../../KAVLO.ini</FileName>\r\n      "
                                              "</Rec_CertificationAttachment>\r\n"));
         },
         false},
        {"an attachment name with a wildcard",
         [&] {
             return Document(Cert("6", "att", "      <Rec_CertificationAttachment>\r\n        "
                                              "<CertificationAttachmentID>1</CertificationAttachmentID>\r\n        "
                                              "<CertificationID>6</CertificationID>\r\n        "
                                              "<FileName>*.txt</FileName>\r\n      </Rec_CertificationAttachment>\r\n"));
         },
         false},
        {"a designator without a bandwidth, failing mid-apply",
         [&] {
             // The certification before it is in order, and the fault sits deep in the
             // transmitter: EmDes XF3E yields no bandwidth, for which EmDesBandwidthHz raises an
             // error. By then the apply has begun, so rows already written have to be taken back.
             return Document(Cert("8", "bw") +
                             "    <Rec_Transmitter>\r\n      <TxID>1</TxID>\r\n      <TxNomenclature>T</TxNomenclature>\r\n"
                             "      <Rec_TxFreq>\r\n        <TxFreqID>1</TxFreqID>\r\n        <TxID>1</TxID>\r\n"
                             "        <Rec_TxEmDes>\r\n          <TxEmDesID>1</TxEmDesID>\r\n          <TxFreqID>1</TxFreqID>\r\n"
                             "          <EmDes>XF3E</EmDes>\r\n        </Rec_TxEmDes>\r\n      </Rec_TxFreq>\r\n"
                             "    </Rec_Transmitter>\r\n");
         },
         false},
        {"an attachment whose bytes are damaged (read only when the apply needs it)",
         [&] {
             const QString doc = Document(Cert("6", "att", "      <Rec_CertificationAttachment>\r\n        "
                                                          "<CertificationAttachmentID>1</CertificationAttachmentID>\r\n        "
                                                          "<CertificationID>6</CertificationID>\r\n        "
                                                          "<FileName>plan.txt</FileName>\r\n      "
                                                          "</Rec_CertificationAttachment>\r\n"));
             // The staging folder mirrors the archive: the document at the top and the file under
             // Attachments/1, where 1 is the row's CertificationAttachmentID. With this layout the
             // member is found, and the damage made below is what stops the import.
             const QString work = tmp.filePath(QStringLiteral("damaged"));
             QDir().mkpath(work + QStringLiteral("/Attachments/1"));
             QFile::copy(doc, work + QStringLiteral("/export.xml"));
             QFile plan(work + QStringLiteral("/Attachments/1/plan.txt"));
             plan.open(QIODevice::WriteOnly);
             plan.write("PLANTEXT42");   // short enough to be stored as it is
             plan.close();
             const QString archive = tmp.filePath(QStringLiteral("damaged.kvl"));
             QString error;
             ziparchive::PackFolder(work, archive, {QStringLiteral("export.xml")}, error);
             QFile f(archive);
             f.open(QIODevice::ReadWrite);
             QByteArray bytes = f.readAll();
             // One character changes and the length stays, so the archive still opens and lists
             // its members. The checksum a ZIP archive keeps for the member no longer fits its
             // bytes, which comes out when the member is read.
             bytes.replace("PLANTEXT42", "PLANTEXT43");
             f.seek(0);
             f.write(bytes);
             return archive;
         },
         false},
        {"a purge flag from a non-certifier",
         [&] { return Document(Cert("9", "purge"), "  <PurgeReplace>True</PurgeReplace>\r\n"); }, false},
        {"a purge file without records",
         [&] { return Document(QByteArray(), "  <PurgeReplace>True</PurgeReplace>\r\n"); }, true},
        {"an archive member walking out",
         [&] {
             const QString work = tmp.filePath(QStringLiteral("slip"));
             QDir().mkpath(work + QStringLiteral("/a"));
             QFile::copy(Document(Cert("10", "slip"), "  <PurgeReplace>True</PurgeReplace>\r\n"),
                         work + QStringLiteral("/export.xml"));
             QFile evil(work + QStringLiteral("/a/evil.txt"));
             evil.open(QIODevice::WriteOnly);
             evil.write("x");
             evil.close();
             const QString archive = tmp.filePath(QStringLiteral("slip.kvl"));
             QString error;
             ziparchive::PackFolder(work, archive, {QStringLiteral("export.xml")}, error);
             // The member's name is turned into one that climbs out of the folder.
             QFile f(archive);
             f.open(QIODevice::ReadWrite);
             QByteArray bytes = f.readAll();
             // Both names are ten characters long, so the lengths and offsets recorded in the
             // archive stay right. QByteArray::replace changes all occurrences, and a ZIP archive
             // holds a member's name twice, before its data and in the directory at the end; the
             // two must agree for the case to test the path and not a broken archive.
             bytes.replace("a/evil.txt", "../evil.tx");
             f.seek(0);
             f.write(bytes);
             return archive;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The right is set before the run and for every case anew, since a value left over from
        // the case before would change which check refuses the file.
        rights.certifier = c.certifier;
        dialogs.ClearShown();
        EXPECT_FALSE(Import(c.file()));
        EXPECT_FALSE(dialogs.Shown().isEmpty()) << "the refusal is told";
        EXPECT_EQ(State().toStdString(), before.toStdString()) << Told();
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Temp")));
        EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("evil.tx"))));
    }
}

// Follows a purge of one kind through its two outcomes, stopped for a non-certifier and carried
// out for a certifier. Two locations are inserted by hand, one that no record uses and one in use,
// because the demo's own are all in the file and would not show what is removed and what is kept.
TEST_F(ImportRunTest, ACertifierPurgesAndReplacesTheLocations)
{
    // The demo's locations exported for purge and replace, then imported over the demo data.
    const QString target = ExportOfKind(QStringLiteral("Location"), QStringLiteral("select * from Location"), true);
    // Taken before the two inserts, so locations is the number the file holds. The later counts
    // are built on it.
    const long locations = Rows(QStringLiteral("select count(*) from Location"));
    ASSERT_GT(locations, 0);
    // A location nothing uses goes; the file brings its own copy back.
    data->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, Approved) values "
                                 "(900000, 'Nowhere', 'Unused', 'Unapproved')"));
    rights.certifier = false;
    dialogs.ClearShown();
    // Unattended there is nobody to choose the import list in place of the purge, so the run ends
    // without touching the table: the demo's locations and the one inserted are still there, which
    // makes locations + 1.
    EXPECT_FALSE(Import(target)) << "a non-certifier's unattended purge stops";
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location")), locations + 1);

    // The question says what the road does: it keeps the used locations the file does not hold.
    const long used = Rows(QStringLiteral("select count(*) from Location where LocationID in (select LocationID from "
                                          "StageLocation union select LocationID from StationLocation)"));
    // This location is not in the file and is given a user, the StageLocation row of the next
    // statement. The number in used was counted before, so it covers the demo's own used locations
    // and not this one.
    data->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, Approved) values "
                                 "(900001, 'Nowhere', 'Used', 'Unapproved')"));
    // The key is one above the highest in the table and the stage is the lowest that exists, so
    // the row fits whatever the demo data holds. The aggregates without a grouping make the select
    // give exactly one row.
    data->Execute(QStringLiteral("insert into StageLocation (StageLocationID, CertificationStageID, LocationID) select "
                                 "max(StageLocationID) + 1, min(CertificationStageID), 900001 from StageLocation"));
    rights.certifier = true;
    dialogs.ClearShown();
    // The answers are taken in the order the questions come, the description first and the purge
    // second. Swapped, the run would get vbYes for a question that expects OK or Cancel.
    dialogs.Answer(vbOK);    // the file's description
    dialogs.Answer(vbYes);   // purge and replace
    ASSERT_TRUE(Import(target, false)) << Told();
    QString question;
    for (const DialogRecord& r : dialogs.Shown())
        if (r.title == QLatin1String("Purge/Replace on Import") && question.isEmpty())
            question = r.text;
    for (const char* said : {"Clicking Yes will delete the existing Locations that no record uses, and replace those "
                             "that records use by their match in the import file; the used Locations the file does not "
                             "hold are kept. All the Locations in the import file are then added.",
                             "Purge the unused and the matched Locations from database and import all Locations in the "
                             "import file?"})
        EXPECT_TRUE(question.contains(QLatin1String(said))) << question.toStdString();
    EXPECT_FALSE(question.contains(QLatin1String("ALL existing"))) << question.toStdString();
    // The database held locations + 2, the two being those inserted above. One was kept, used were
    // replaced, and the rest were removed. With 10 demo locations of which 6 are in use, the text
    // would say 10 added, 12 held, 1 kept, 6 replaced and 5 removed.
    EXPECT_EQ(purgeOutcome, QStringLiteral("The %1 Locations of the import file were added. Of the %2 Locations the "
                                           "database held, 1 that records use and the file does not hold were kept, %3 "
                                           "that records use were replaced by their match in the file (those records "
                                           "use the match now), and %4 that no record used were removed.")
                                .arg(locations)
                                .arg(locations + 2)
                                .arg(used)
                                .arg(locations + 2 - 1 - used));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where LocationID = 900000")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where LocationID = 900001")), 1);
    // What the file brought plus the one location that was kept. A matched location left standing
    // beside its replacement would raise the number.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location")), locations + 1);
    // Replacing a used location means pointing its users at the match from the file. A link to a
    // number that no longer exists would show here; links without a location are left out by the
    // query.
    for (const char* links : {"StageLocation", "StationLocation"}) {
        SCOPED_TRACE(links);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ") + QLatin1String(links) +
                       QStringLiteral(" where not IsNull(LocationID) and LocationID not in (select LocationID from Location)")),
                  0)
            << "every reference names a location";
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Temp")));
}

// An upgrade by style sheet, first with a sheet that does its work and then with one that does not
// move the version. The user's own file must come out unchanged, because the transformation works
// on a copy.
TEST_F(ImportRunTest, AnOlderFileIsUpgradedByAStyleSheetOnACopy)
{
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    const QString sheets = tmp.filePath(QStringLiteral("XSLT"));
    QDir().mkpath(sheets);
    dd->SetXsltFolder(sheets);
    // A sheet is found by its file name, which holds the kind, the version it starts from and the
    // version it leads to, with underscores for the dots. For a program version of 6.2.101 the
    // name here would be KAVLO_Certification_0_9_To_6_2_101.xsl.
    const QString program = ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion());
    // The old file calls the system "Sys"; the sheet renames it and writes the new version.
    QFile sheet(sheets + QStringLiteral("/KAVLO_Certification_0_9_To_") + QString(program).replace(u'.', u'_') +
                QStringLiteral(".xsl"));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    // The sheet has two duties: to rename the element and to write the version it reaches. The
    // second is as necessary as the first, since a result that still says 0.9 is refused, as the
    // end of the test shows.
    sheet.write(StyleSheet(VersionTemplate(program.toUtf8()) +
                           "<xsl:template match=\"Sys\"><System><xsl:value-of select=\".\"/></System></xsl:template>\n"));
    sheet.close();
    QString file = Document(QByteArray(Cert("11", "ignored")).replace("<System>ignored</System>", "<Sys>Upgraded system</Sys>"));
    // SetVersion rewrites the file and returns its new text, which is kept to be compared with
    // what stands on disk after the import.
    const QByteArray text = SetVersion(file, "0.9");
    QFile doc(file);
    {
        // The step has a wait window of its own, without Cancel.
        testsupport::ScopedRecordingWait wait;
        showProgress = true;
        ASSERT_TRUE(Import(file)) << Told();
        showProgress = false;
        const int step = int(wait.lines.indexOf(QStringLiteral("Transforming import file from version 0.9 to ") + program));
        ASSERT_GE(step, 0) << wait.lines.join(u'\n').toStdString();
        EXPECT_TRUE(wait.calls.contains(QStringLiteral("init 0 no cancel"))) << wait.calls.join(u',').toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Upgraded system'")), 1);
    doc.open(QIODevice::ReadOnly);
    EXPECT_EQ(doc.readAll(), text) << "the user's file is left as it was";

    // A sheet that leaves the version unchanged would loop: the file is refused.
    sheet.open(QIODevice::WriteOnly | QIODevice::Truncate);
    sheet.write(StyleSheet(QByteArray()));
    sheet.close();
    // The sheet was rewritten under the name dd has already used, so the caches are cleared to
    // make the next import go by the file as it is now.
    dd->ClearAllCaches();
    dialogs.ClearShown();
    EXPECT_FALSE(Import(file));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Incompatible import file."));
    // The one row is the certification of the first import; the refused file added none.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification")), 1);
}

// A location that points to a map data file the import does not have is put before the user
// through askMissing. The three ways are run in turn: cancel, no one to ask, and continue. The
// first two leave nothing, so the third meets the same starting point.
TEST_F(ImportRunTest, LocationsWithoutTheirMapDataFileAreListedAndGoOnWithoutALayer)
{
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    // A plain document holds no archive member: the include's file is missing.
    const QByteArray location =
        "    <Rec_Location>\r\n      <LocationID>7001</LocationID>\r\n      <LocationType>C</LocationType>\r\n"
        "      <StateCountry>ZZ</StateCountry>\r\n      <City>Mapless</City>\r\n      <Approved>Unapproved</Approved>\r\n"
        "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n      <LayerName>Sites</LayerName>\r\n"
        "      <Geometry xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"gone.gml\" parse=\"text\"/>"
        "</Geometry>\r\n    </Rec_Location>\r\n";
    const QString file = Document(location, QByteArray(), "Location");
    const QString mapless = QStringLiteral("select count(*) from Location where City = 'Mapless'");
    const long locations = Rows(QStringLiteral("select count(*) from Location"));
    // Sets up ImportRun directly, because the askMissing hook has to be given or left out. The
    // hook's answer true means Cancel and false means Continue. The connection it receives is that
    // of the import database, so the user decides before any of the file's rows reach data.
    const auto run = [&](const std::function<bool(const QList<MissingGeometryRow>&)>& answer, bool ask = true) {
        ImportRun r(*dd, data);
        r.SetNoPrompt(true);
        if (ask)
            r.askMissing = [&](const ConnectionPtr& import, const QList<MissingGeometryRow>& rows) {
                EXPECT_NE(import, data) << "the rows are the import database's";
                return answer(rows);
            };
        return r.Run(file);
    };
    QList<MissingGeometryRow> listed;
    const auto cancel = [&](const QList<MissingGeometryRow>& rows) {
        listed = rows;
        return true;
    };
    EXPECT_FALSE(run(cancel)) << Told();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].city, QStringLiteral("Mapless"));
    EXPECT_EQ(listed[0].layerName, QStringLiteral("Sites"));
    // The list shows the include element as it stands in the file, since there was no file to put
    // in its place.
    EXPECT_TRUE(listed[0].geometry.startsWith(QStringLiteral("<xi:include")));
    EXPECT_EQ(listed[0].classification, 1) << "no classification row of its own: level 1";
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location")), locations) << "Cancel imports nothing";
    // Here the hook stays unset. An unattended run then takes the cautious way and imports
    // nothing, and does not drop the layer without a word.
    EXPECT_FALSE(run({}, false)) << "without the list to ask, such a file is not imported";
    EXPECT_EQ(Rows(mapless), 0);

    ASSERT_TRUE(run([](const QList<MissingGeometryRow>&) { return false; })) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Mapless' and IsNull(LayerName) and "
                                  "IsNull(Geometry)")),
              1)
        << "Continue: the location arrives without its layer and geometry";
}

// Three geometries are refused for three reasons, and the message has to carry both the location's
// name and the reason. A good geometry under the same key follows, which could not be taken as
// expected if a refused file had left its row behind.
TEST_F(ImportRunTest, AGeometryTheMapWouldReshapeRefusesTheImportByTheLocationsName)
{
    FreshDataFolder();
    struct Case {
        const char* what;
        QByteArray gml;
        const char* reason;
    } cases[] = {
        {"an empty point", "<gml:Point/>", "its Point has no coordinates"},
        {"a point and a ring",
         "<gml:MultiGeometry><gml:geometryMember><gml:Point><gml:coordinates>0.5,0.5</gml:coordinates></gml:Point>"
         "</gml:geometryMember><gml:geometryMember><gml:LinearRing><gml:coordinates>0,0 1,0 1,1 0,0</gml:coordinates>"
         "</gml:LinearRing></gml:geometryMember></gml:MultiGeometry>",
         "mixes kinds"},
        {"a coordinate that is no number", "<gml:Point><gml:coordinates>x,1</gml:coordinates></gml:Point>", "not a number"},
    };
    // The tables and the folder's files; the INI file takes the file's export date whatever follows.
    const auto written = [this] {
        // Drops two sorts of lines from State(): those that end in .ini and those that are 32
        // hexadecimal digits and nothing else. The INI file takes the file's export date even when
        // the import is refused later, so a comparison that included it would fail for that alone.
        QStringList lines = State().split(u'\n');
        lines.removeIf([](const QString& l) {
            return l.endsWith(QLatin1String(".ini")) || QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(l).hasMatch();
        });
        return lines.join(u'\n').toStdString();
    };
    const std::string before = written();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.ClearShown();
        EXPECT_FALSE(Import(LocationFile("7001", "Halfway", c.gml)));
        const QString told = Messages().join(u'\n');
        EXPECT_TRUE(told.contains(QStringLiteral("Location ZZ, Halfway: ")) && told.contains(QLatin1String(c.reason)))
            << Told();
        EXPECT_EQ(written(), before) << "nothing of the import is written";
    }
    dialogs.ClearShown();
    ASSERT_TRUE(Import(LocationFile("7001", "Whole", "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>")))
        << Told();
    // The row is looked up by its city, since the import may have given it another number than the
    // file's 7001. The map knows the feature by the number the row has now.
    const qint32 id = qint32(Count(data, QStringLiteral("select LocationID from Location where City = 'Whole'")));
    EXPECT_EQ(OnTheMap(id), clsLocationGeometry::Point);
}

// A location left by an earlier import, with coordinates that are no number, must be reported
// without getting in the way of the file now imported. Its row stays as it was for the user to see
// to.
TEST_F(ImportRunTest, AnEarlierLocationThatCannotGoOnTheMapNeitherBlocksNorFailsTheNextImport)
{
    FreshDataFolder();
    // Left by an earlier import: a layer and GML the map cannot read.
    data->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, Approved, LocationType, LayerName, "
                                 "Geometry) values (500, 'ZZ', 'Stale', 'Unapproved', 'C', 'Sites', "
                                 "'<gml:Point><gml:coordinates>x,1</gml:coordinates></gml:Point>')"));
    dialogs.ClearShown();
    ASSERT_TRUE(Import(LocationFile("7001", "Fresh", "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>")))
        << Told();
    const qint32 id = qint32(Count(data, QStringLiteral("select LocationID from Location where City = 'Fresh'")));
    // The file's location is on the map, and the next check finds its Geometry field empty: the
    // text leaves the row once the feature is placed. Row 500 still has its text and its layer,
    // the sign that it was not moved.
    EXPECT_EQ(OnTheMap(id), clsLocationGeometry::Point) << "the import's own location moved";
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Fresh' and IsNull(Geometry)")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where LocationID = 500 and LayerName = 'Sites' and "
                                  "not IsNull(Geometry)")),
              1)
        << "the earlier one stays for the map check";
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_TRUE(dialogs.Last()->text.contains(QStringLiteral("Location ZZ, Stale: "))) << Told();
    // The icon matters as much as the text. In an unattended run a warning or an error would count
    // against the import, although the import's own location arrived.
    EXPECT_EQ(dialogs.Last()->Icon(), vbInformation) << "information, which fails no unattended run";
}

// A geometry file that cannot be taken up is named in the message that says so.
TEST_F(ImportRunTest, AGeometryFileThatCannotBeTakenUpIsNamed)
{
    FreshDataFolder();
    // Left by an earlier import with its include still unresolved; the database then refuses
    // to store the geometry read for it.
    data->Execute(QStringLiteral("insert into Location (LocationID, StateCountry, City, Approved, LocationType, LayerName, "
                                 "Geometry) values (500, 'ZZ', 'Stale', 'Unapproved', 'C', 'Sites', "
                                 "'<xi:include href=\"g.gml\" parse=\"text\"/>')"));
    // The trigger makes the database refuse any update of the Geometry column with the given text.
    // It is made on data, because the row that still waits for its geometry stands there and not
    // in the import database.
    data->ExecuteNative("create trigger StopGeometry before update of Geometry on Location begin "
                        "select raise(abort, 'the disk is full'); end");
    dialogs.ClearShown();
    EXPECT_FALSE(Import(LocationFile("7001", "Fresh", "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>")));
    // The messages are searched by title, as the run may show others besides. The flag makes sure
    // that one was found, for a loop that met none would otherwise pass.
    bool named = false;
    for (const DialogRecord& r : dialogs.Shown())
        if (r.title == QLatin1String("frmImport.RetrieveLocationGmlIncludes")) {
            EXPECT_TRUE(r.text.startsWith(QStringLiteral("Error extracting Location geometry g.gml from import file.\r\n\r\n")))
                << r.text.toStdString();
            EXPECT_TRUE(r.text.contains(QLatin1String("the disk is full"))) << r.text.toStdString();
            named = true;
        }
    EXPECT_TRUE(named) << Told();
    // The step that failed has already told the user which file it was. The general message of the
    // caller above it must not follow, or one failure would be told twice.
    EXPECT_FALSE(Messages().join(u' ').contains(QLatin1String("Error retrieving Location geometries"))) << Told();
}

// On the purge road too, a failure while the files are taken up is told once, naming the file,
// and nothing is purged.
TEST_F(ImportRunTest, APurgeThatCannotTakeUpAGeometryFileSaysSoOnce)
{
    FreshDataFolder();
    // Two locations: one whose file the archive lacks, so that the import database can be
    // reached through the missing-map-data list, and one whose file is there.
    const auto location = [](const QByteArray& id, const QByteArray& city, const QByteArray& member) {
        // Both locations are alike except for key, city and the member they include. The include
        // sits where the coordinates would be, so the geometry has to be fetched from the archive
        // before it can be stored.
        return "    <Rec_Location>\r\n      <LocationID>" + id + "</LocationID>\r\n      <LocationType>C</LocationType>\r\n"
               "      <StateCountry>ZZ</StateCountry>\r\n      <City>" + city + "</City>\r\n"
               "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
               "      <LayerName>Sites</LayerName>\r\n      <Geometry xmlns:xi=\"http://www.w3.org/2001/XInclude\">"
               "<xi:include href=\"" + member + "\" parse=\"text\"/></Geometry>\r\n    </Rec_Location>\r\n";
    };
    const QString file = Archive(Document(location("7001", "Fresh", "g.gml") + location("7002", "Mapless", "gone.gml"),
                                          "  <PurgeReplace>True</PurgeReplace>\r\n", "Location"),
                                 {{QStringLiteral("g.gml"), "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>"}});
    const QString before = State(false);
    dd->SetAccessRights(&rights);
    rights.certifier = true;
    ImportRun run(*dd, data);
    // The run is set up by hand because it needs its own askMissing. What the test otherwise
    // leaves to Import, no questions and the certifier's right, has to be set here as well.
    run.SetNoPrompt(true);
    run.SetCertifier(true);
    // The hook is handed the import database, and the trigger is planted there. It fires when a
    // geometry is stored but lets one be emptied, because Continue first clears the geometry of
    // the location whose file is missing. The failure thus comes at g.gml and not before.
    run.askMissing = [](const ConnectionPtr& import, const QList<MissingGeometryRow>&) {
        import->ExecuteNative("create trigger StopGeometry before update of Geometry on Location "
                              "when new.Geometry is not null begin select raise(abort, 'the disk is full'); end");
        return false;   // Continue
    };
    dialogs.ClearShown();
    EXPECT_FALSE(run.Run(file));
    QStringList titles;
    for (const DialogRecord& r : dialogs.Shown())
        titles << r.title;
    // Asserted, since the next statement uses the position of this title as an index; without the
    // message indexOf would give -1.
    ASSERT_EQ(titles.count(QStringLiteral("frmImport.RetrieveLocationGmlIncludes")), 1) << Told();
    EXPECT_TRUE(dialogs.Shown()[titles.indexOf(QStringLiteral("frmImport.RetrieveLocationGmlIncludes"))].text.startsWith(
        QStringLiteral("Error extracting Location geometry g.gml from import file.\r\n\r\n")))
        << Told();
    EXPECT_FALSE(Messages().join(u' ').contains(QLatin1String("Error retrieving Location geometries"))) << Told();
    EXPECT_EQ(State(false), before) << "nothing purged, nothing written";
}

// A geometry file the list cannot get is told by the corrupt-file message alone.
TEST_F(ImportRunTest, TheListTellsAGeometryFileItCannotGetOnce)
{
    FreshDataFolder();
    const QString before = State(false);
    // Changes the list's source after it was read and before it is applied. The file passed the
    // earlier check with its geometry in place, so the missing member gone.gml is first met when
    // the apply fetches the geometries.
    beforeApply = [](ImportList& list) {
        list.SourceConnection()->Execute(QStringLiteral("update Location set Geometry = "
                                                        "'<xi:include href=\"gone.gml\" parse=\"text\"/>' "
                                                        "where not IsNull(LayerName)"));
    };
    dialogs.ClearShown();
    EXPECT_FALSE(Import(LocationFile("7001", "Fresh", "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>"),
                        false));
    const QStringList told = Messages();
    // The particular message must come exactly once, and the general one of the apply not at all.
    // The order of the checks below does not matter, since all of them look at the finished run.
    EXPECT_EQ(told.filter(QStringLiteral("KVL file is corrupt. Unable to import location geometries.")).size(), 1)
        << Told();
    EXPECT_TRUE(told.filter(QStringLiteral("Error importing data.")).isEmpty()) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Fresh'")), 0);
    EXPECT_EQ(State(false), before);
}

// The import list takes the geometry files up before it copies anything: a failure there names
// the file under the list's own title and stops the apply with nothing written.
TEST_F(ImportRunTest, TheListNamesAGeometryFileItCannotTakeUp)
{
    FreshDataFolder();
    const QString before = State(false);
    // The trigger goes into the list's source database, where the geometry is stored before
    // anything is copied to data. That is why the failure can stop the apply with no row written
    // on the other side.
    beforeApply = [](ImportList& list) {
        list.SourceConnection()->ExecuteNative("create trigger StopGeometry before update of Geometry on Location "
                                               "begin select raise(abort, 'the disk is full'); end");
    };
    dialogs.ClearShown();
    EXPECT_FALSE(Import(LocationFile("7001", "Fresh", "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>"),
                        false));
    QStringList titles;
    for (const DialogRecord& r : dialogs.Shown())
        titles << r.title;
    // The title begins with frmImportList and not with frmImport as on the unattended purge road,
    // so it tells which of the two took the file up.
    const int at = titles.indexOf(QStringLiteral("frmImportList.RetrieveLocationGmlIncludes"));
    ASSERT_GE(at, 0) << Told();
    const QString text = dialogs.Shown()[at].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error extracting Location geometry g.gml from import file.\r\n\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("the disk is full"))) << text.toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("ERROR in module frmImportList.DoApply"))) << Told();
    EXPECT_FALSE(Messages().join(u' ').contains(QLatin1String("KVL file is corrupt"))) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Fresh'")), 0);
    EXPECT_EQ(State(false), before);
}

// The export date of a Location file is remembered once its header is read and the file passes
// the checks made before the questions: a run that stops or fails after that point has written it
// already; a file refused while it is read leaves it as it was.
TEST_F(ImportRunTest, TheExportDateIsRememberedBeforeTheQuestionsAndNotForAFileRefusedWhileRead)
{
    FreshDataFolder();
    // Reads the entry at every call, so it shows what is written at that moment. An entry that
    // does not exist reads as the empty default, which is what the refused file below must leave.
    const auto remembered = [] {
        IniFile ini;
        ini.SectionName(QStringLiteral("ExportDates"));
        return ini.ReadString(QStringLiteral("DateOfLocation"), QString()).toStdString();
    };
    // The header line for one date. Each import in this test has its own, so the remembered value
    // tells which file wrote it last.
    const auto exported = [](const char* date) { return QByteArray("  <ExportDate>") + date + "</ExportDate>\r\n"; };
    const QByteArray point = "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>";
    // A key the loader refuses: nothing of the file counts.
    EXPECT_FALSE(Import(LocationFile("0", "Refused", point, exported("3/4/2025 1:02:03 PM"))));
    EXPECT_TRUE(Told().find("The file holds keys of Location.LocationID") != std::string::npos) << Told();
    EXPECT_EQ(remembered(), "") << Told();
    // Cancel at the file's description: the date is there before the question.
    struct AtTheQuestion : ScopedScriptedDialogs {
        // Replaces the message box so that the INI entry can be read while the question is open.
        // Looking after the run could not tell whether the date was written before the question or
        // behind it. The start value of seen keeps a question that never came from passing.
        std::function<std::string()> read;
        std::string seen = "not asked";
        int MsgBox(const QString& text, int flags, const QString& title) override
        {
            if (title == QLatin1String("File Description")) {
                seen = read();
                return vbCancel;
            }
            // Other messages take the usual way and are recorded as before.
            return ScopedScriptedDialogs::MsgBox(text, flags, title);
        }
    };
    {
        // The block ends the life of this dialog object before the test goes back to the one named
        // dialogs.
        AtTheQuestion asked;
        asked.read = remembered;
        EXPECT_FALSE(Import(LocationFile("7002", "Stopped", point, exported("3/5/2025 1:02:03 PM")), false));
        EXPECT_EQ(asked.seen, "3/5/2025 1:02:03 PM");
    }
    EXPECT_EQ(remembered(), "3/5/2025 1:02:03 PM") << Told();
    // A geometry the map cannot take refuses the import after the questions: the date stays written.
    dialogs.ClearShown();
    // The empty point is refused by the map, which is asked late in the run. The date of this file
    // therefore replaces that of the file before, although none of its rows arrive.
    EXPECT_FALSE(Import(LocationFile("7003", "Late refusal", "<gml:Point/>", exported("3/6/2025 1:02:03 PM"))));
    EXPECT_EQ(remembered(), "3/6/2025 1:02:03 PM") << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Late refusal'")), 0);
    ASSERT_TRUE(Import(LocationFile("7004", "Imported", point, exported("3/7/2025 1:02:03 PM")))) << Told();
    EXPECT_EQ(remembered(), "3/7/2025 1:02:03 PM");
    // The user closes the list without applying it.
    ImportRun run(*dd, data);
    dialogs.Answer(vbOK);   // the file's description
    // The list is shown and closed without an apply, which makes Run return false. The date has
    // been written by then, like the one of the run cancelled at the description.
    run.showList = [](ImportList&) { return true; };
    EXPECT_FALSE(run.Run(LocationFile("7005", "Listed", point, exported("3/8/2025 1:02:03 PM"))));
    EXPECT_EQ(remembered(), "3/8/2025 1:02:03 PM") << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where City = 'Listed'")), 0);
}

// The purge road places the file's attachment folders as they were taken out of the file: read-only
// as Browse stores them.
TEST_F(ImportRunTest, PurgeAndReplaceStoresTheAttachedFilesReadOnly)
{
    // The export is marked for purge and replace and goes back over the data it came from.
    // Afterwards the certification is looked up by its name, since its number, which also names
    // the attachment's place, is to be read from the row as it stands now.
    const QString file = ExportOf(QStringLiteral("Ridgeline Microwave Backbone"), true);
    rights.certifier = true;
    ASSERT_TRUE(Import(file)) << Told();
    RecordsetPtr cert = Certification(QStringLiteral("Ridgeline Microwave Backbone"));
    const QString id = ddrs::Text(cert, QStringLiteral("CertificationID"));
    ddrs::Close(cert);
    EXPECT_EQ(StoredAttachments(id), 1);
}

// A test case may point to a certification that the purge takes away. The link to a certification
// the file brings again has to be kept, one to a certification that is gone has to be cleared, and
// the test case itself must not look edited.
TEST_F(ImportRunTest, PurgeAndReplaceTakesTheTestCaseLinksOfThePurgedCertifications)
{
    // The file brings the coastal network again; the test case of the microwave backbone named a
    // certification the purge takes away.
    const QString file = ExportOf(QStringLiteral("Coastal Tactical Radio Network"), true);
    // Read before the import and compared at the end: clearing a link is the import's work and not
    // a change of the test case by a user, so its stamp stays.
    const QString stamp = ddrs::Text(ddrs::OpenReadOnly(data, "select Timestamp from TestCase where TestCaseID = 1"),
                                     QStringLiteral("Timestamp"));
    rights.certifier = true;
    ASSERT_TRUE(Import(file)) << Told();
    EXPECT_EQ(Rows("select count(*) from Certification"), 1);
    EXPECT_EQ(Rows("select count(*) from TestCaseCertification inner join Certification on "
                   "TestCaseCertification.CertificationID = Certification.CertificationID where TestCaseID = 2 and "
                   "Certification.System = 'Coastal Tactical Radio Network'"),
              1)
        << "the link to the record the file brings again stays";
    EXPECT_EQ(Rows("select count(*) from TestCaseCertification where TestCaseID = 1 and not IsNull(CertificationID)"), 0)
        << "the link to the purged backbone goes";
    // The next new certification is nobody's test case.
    data->Execute("insert into Certification (CertificationID, Agency, System, Stage, Approved, Timestamp) values (" +
                  QString::number(dd->GetNextKey("Certification")) + ", 'AF', 'New', 1, 'Unapproved', #1/1/2026#)");
    // GetNextKey may give the new certification the number of a purged one. A link left behind
    // with that number would tie the test case to a record it has nothing to do with.
    EXPECT_EQ(Rows("select count(*) from TestCaseCertification inner join Certification on "
                   "TestCaseCertification.CertificationID = Certification.CertificationID where System = 'New'"),
              0);
    EXPECT_EQ(ddrs::Text(ddrs::OpenReadOnly(data, "select Timestamp from TestCase where TestCaseID = 1"),
                         QStringLiteral("Timestamp")),
              stamp);
}

// Imports over locations that must stay and whose numbers the file uses as well. The file's
// records have to move to free numbers, and all that refers to them, classification rows and stage
// links, has to move along, on the road for locations and on the one for certifications.
TEST_F(ImportRunTest, PurgeAndReplaceMovesImportedKeysThatStayingLocationsHoldAboveBoth)
{
    // Two installations both number from 1: the file brings 5, 7 and 9 where the data holds 5 and
    // 7, used by a station and matching none of the file's.
    const auto location = [](const char* id, const char* city, const char* cityClass = "") {
        // cityClass puts a Class attribute on the City element, and the import makes a
        // classification row of it: the letter C arrives as Class = 2 in Field_Supp. Without a
        // class no attribute is written, so just one of the three locations brings such a row.
        return QByteArray("    <Rec_Location>\r\n      <LocationID>") + id + "</LocationID>\r\n"
               "      <StateCountry>ZZ</StateCountry>\r\n      <City" + (*cityClass ? QByteArray(" Class=\"") + cityClass + "\"" : "") +
               ">" + city + "</City>\r\n      <Approved>Unapproved</Approved>\r\n"
               "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n    </Rec_Location>\r\n";
    };
    const QByteArray locations = location("5", "File five", "C") + location("7", "File seven") + location("9", "File nine");
    const QByteArray purge = "  <PurgeReplace>True</PurgeReplace>\r\n";
    // A stage that refers to location 5 by the file's numbering. After the import it must name the
    // moved record and not the data's own location 5.
    const QByteArray stage = "      <Rec_CertificationStage>\r\n        <CertificationStageID>1</CertificationStageID>\r\n"
                             "        <CertificationID>21</CertificationID>\r\n        <Stage>4</Stage>\r\n"
                             "        <Rec_StageLocation>\r\n          <StageLocationID>1</StageLocationID>\r\n"
                             "          <CertificationStageID>1</CertificationStageID>\r\n          <LocationID>5</LocationID>\r\n"
                             "        </Rec_StageLocation>\r\n      </Rec_CertificationStage>\r\n";
    struct Road {
        const char* kind;
        std::function<QString()> file;
    } roads[] = {
        {"Location", [&] { return Document(locations, purge, "Location"); }},
        {"Certification", [&] { return Document(Cert("21", "Road", stage) + locations, purge); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.kind);
        FreshDataFolder();
        rights.certifier = true;
        // Each text fills two columns at once, the number and the city. Its first character serves
        // again as the number in the StationLocation row, which makes the location one in use and
        // so one that the purge keeps.
        for (const char* kept : {"5, 'Kept five'", "7, 'Kept seven'"}) {
            data->Execute(QStringLiteral("insert into Location (LocationID, City, StateCountry, Approved, Timestamp) "
                                         "values (%1, 'ZZ', 'Unapproved', #1/1/2021#)")
                              .arg(QLatin1String(kept)));
            data->Execute(QStringLiteral("insert into StationLocation (StationID, LocationID) values (1, %1)")
                              .arg(QLatin1String(kept).left(1)));
        }
        dialogs.ClearShown();
        {
            // Each stage shows its own window.
            testsupport::ScopedRecordingWait wait;
            showProgress = true;
            ASSERT_TRUE(Import(road.file())) << Told();
            showProgress = false;
            QStringList expected{QStringLiteral("Checking for Geometry files ..."),
                                 QStringLiteral("Auto-generating geometries..."),
                                 QStringLiteral("Purging and importing Locations...")};
            // On the certification road the locations are handled as well, so that road shows the
            // three lines above and one more of its own.
            if (QLatin1String(road.kind) == QLatin1String("Certification"))
                expected << QStringLiteral("Purging and importing Certifications...");
            for (const QString& line : std::as_const(expected))
                EXPECT_TRUE(wait.lines.contains(line)) << line.toStdString() << " in " << wait.lines.join(u'|').toStdString();
        }
        QStringList cities;
        RecordsetPtr rs = ddrs::OpenReadOnly(data, QStringLiteral("select LocationID, City from Location order by LocationID"));
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            cities << ddrs::Text(rs, QStringLiteral("LocationID")) + u' ' + ddrs::Text(rs, QStringLiteral("City"));
        ddrs::Close(rs);
        // The highest number on either side is 9, the file's own, so the moved records start at
        // 10. File five and File seven clash with the kept ones and become 10 and 11; File nine
        // clashes with nothing and keeps its number. Numbering above one side alone could run into
        // the other.
        EXPECT_EQ(cities.join(u','), QStringLiteral("5 Kept five,7 Kept seven,9 File nine,10 File five,11 File seven"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Field_Supp where TableName = 'Location' and SqlKey = "
                                      "'LocationID = 10' and LogicalRecordSqlKey = 'LocationID = 10' and "
                                      "FieldName = 'City' and Class = 2")),
                  1)
            << "the classification row follows its location";
        // There must be no second row. One left under the file's old number 5 would classify the
        // city of the kept location 5.
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Field_Supp where TableName = 'Location'")), 1);
        // On the location road the users are the stations of the data, which still name 5 and 7.
        // On the certification road the file's own stage must have changed from 5 to 10.
        if (QLatin1String(road.kind) == QLatin1String("Location"))
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from StationLocation where LocationID in (5, 7)")), 2);
        else
            EXPECT_EQ(Rows(QStringLiteral("select LocationID from StageLocation")), 10) << "the file's reference follows";
        EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Temp")));
    }
}

TEST_F(ImportRunTest, APurgeFileIsListedForANonCertifierAfterSayingSoAndPurgedForACertifierUnderItsWindows)
{
    FreshDataFolder();
    rights.certifier = false;
    dialogs.ClearShown();
    // The same header flag leads to two ways. Without the certifier's right an attended run shows
    // a message and goes on with the import list, which adds the record beside what is there;
    // nothing is purged.
    ASSERT_TRUE(Import(Document(Cert("31", "Listed"), "  <PurgeReplace>True</PurgeReplace>\r\n"), false)) << Told();
    EXPECT_GT(lastRows.RowCount(), 0) << "the import list came";
    // A certifier's purge of a location with map data reads its geometry file under a window.
    rights.certifier = true;
    testsupport::ScopedRecordingWait wait;
    showProgress = true;
    // This purge concerns locations, so the certification listed before must still be there, which
    // the last check of the test confirms.
    EXPECT_TRUE(Import(LocationFile("7001", "Purged", "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>",
                                    "  <PurgeReplace>True</PurgeReplace>\r\n")))
        << Told();
    showProgress = false;
    EXPECT_TRUE(wait.lines.contains(QStringLiteral("Importing Location geometries..."))) << wait.lines.join(u'|').toStdString();
    // The message belongs to the first import. It can still be found here because the shown
    // dialogs were not cleared between the two runs.
    EXPECT_NE(Told().find("Only a certifier may purge and replace records.  Its records are listed for a normal "
                          "import instead."),
              std::string::npos)
        << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Listed'")), 1);
}

// An icon's file name can be taken in the data folder in two ways, by another picture or by the
// same one. Both are set up, together with a name that is free, and the import must neither
// overwrite the local picture nor copy the same one again.
TEST_F(ImportRunTest, AnImportedIconNeverReplacesTheDataFoldersPicture)
{
    // The data folder's Fixed.ico is another picture than the file's; its Same.ico is the file's.
    const QByteArray toa =
        "    <Rec_TableOfAllocation>\r\n      <ToaID>2</ToaID>\r\n      <ToaName>Imported</ToaName>\r\n"
        "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
        "      <Rec_StationPalette>\r\n        <ToaID>2</ToaID>\r\n        <PaletteType>Fixed</PaletteType>\r\n"
        "        <PaletteIconFilename>Fixed.ico</PaletteIconFilename>\r\n      </Rec_StationPalette>\r\n"
        "      <Rec_StationType>\r\n        <ToaID>2</ToaID>\r\n        <StationType>Fixed</StationType>\r\n"
        "        <PaletteType>Fixed</PaletteType>\r\n        <StationIconFilename>Same.ico</StationIconFilename>\r\n"
        "        <GenericIconFilename>New.ico</GenericIconFilename>\r\n      </Rec_StationType>\r\n"
        "    </Rec_TableOfAllocation>\r\n";
    const auto file = [&](bool purge) {
        return Archive(Document(toa, purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : "", "TableOfAllocation"),
                       {{QStringLiteral("Icons/Fixed.ico"), "imported picture"},
                        {QStringLiteral("Icons/Same.ico"), "same picture"},
                        {QStringLiteral("Icons/New.ico"), "new picture"}});
    };
    // A file that cannot be opened reads as "(none)", which no picture of this test contains. A
    // missing file is thus told apart from an empty one.
    const auto icon = [this](const char* name) {
        QFile f(folder + QStringLiteral("/Icons/") + QLatin1String(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    for (const bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "purge and replace" : "the import list");
        FreshDataFolder();
        rights.certifier = purge;
        QDir().mkpath(folder + QStringLiteral("/Icons"));
        for (const auto& [name, text] : {std::pair{"Fixed.ico", "local picture"}, {"Same.ico", "same picture"}}) {
            QFile f(folder + QStringLiteral("/Icons/") + QLatin1String(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        dialogs.ClearShown();
        ASSERT_TRUE(Import(file(purge))) << Told();
        // The three cases by their contents: Fixed.ico is taken by another picture, so the
        // imported one goes to "Fixed (2).ico"; Same.ico holds the same bytes and is used as it
        // is; New.ico is free. The comparison goes by content, since a name alone could not tell
        // the first two apart.
        EXPECT_EQ(icon("Fixed.ico"), "local picture") << "the local tables keep their picture";
        EXPECT_EQ(icon("Fixed (2).ico"), "imported picture");
        EXPECT_EQ(icon("Same.ico"), "same picture");
        EXPECT_EQ(icon("Same (2).ico"), "(none)") << "the same picture is not copied again";
        EXPECT_EQ(icon("New.ico"), "new picture");
        // The table is found by its name, as the import may have given it another number than the
        // 2 of the file.
        const QString toaId = QString::number(
            Count(data, QStringLiteral("select ToaID from TableOfAllocation where ToaName = 'Imported'")));
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from StationPalette where ToaID = ") + toaId +
                                  QStringLiteral(" and PaletteIconFilename = 'Fixed (2).ico'")),
                  1)
            << "the imported rows name the free name";
        EXPECT_EQ(Count(data, QStringLiteral("select count(*) from StationType where ToaID = ") + toaId +
                                  QStringLiteral(" and StationIconFilename = 'Same.ico' and GenericIconFilename = 'New.ico'")),
                  1);
    }
}

// Covers a file for which the chain of sheets is missing, belongs to another kind or ends too
// early, and then the files that need no sheet at all. The version decides in each case before any
// row is read into data.
TEST_F(ImportRunTest, AnOlderFileThatNoStyleSheetBringsUpToDateIsRefused)
{
    FreshDataFolder();
    const QString sheets = tmp.filePath(QStringLiteral("XSLT"));
    const auto sheet = [&](const QString& name, const QByteArray& target) {
        QDir().mkpath(sheets);
        QFile f(sheets + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(StyleSheet(VersionTemplate(target)));
    };
    // A file older than the program, as written before its names changed.
    const auto older = [&] {
        const QString file = Document(Cert("12", "Older"));
        SetVersion(file, "0.5");
        return file;
    };
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"no style sheet folder", [] {}},
        {"style sheets of another kind only", [&] { sheet(QStringLiteral("KAVLO_Policy_0_5_To_0_9.xsl"), "0.9"); }},
        {"a sheet that takes it only part of the way",
         [&] { sheet(QStringLiteral("KAVLO_Certification_0_5_To_0_7.xsl"), "0.7"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed first, so that each case sees its own sheets and none of the case
        // before. The case without a folder simply does not make it again.
        QDir(sheets).removeRecursively();
        c.arrange();
        dd->SetXsltFolder(sheets);
        dd->ClearAllCaches();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(older()));
        ASSERT_NE(dialogs.Last(), nullptr);
        EXPECT_EQ(dialogs.Last()->text, QStringLiteral("Incompatible import file.")) << Told();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Older'")), 0);
    }
    // A file of the program's own version needs no sheet.
    ASSERT_TRUE(Import(Document(Cert("13", "Current")))) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Current'")), 1);

    // Nor does one of an earlier revision of the program's release; an earlier release does.
    QDir(sheets).removeRecursively();
    dd->ClearAllCaches();
    ImportRun run(*dd, data);
    // The program's version is set here, so the limit can be tested with fixed numbers and does
    // not move with the version the program has.
    run.SetProgramVersion(QStringLiteral("5.1.3"));
    // Against 5.1.3 the files of 5.1.0 and 5.1 belong to the same release and are taken as they
    // are, while 5.0.9 and 4.9 come from earlier ones and would need a sheet. None exists, so
    // those two are refused, and no sheet is named in any of the four.
    for (const auto& [file, takes] : {std::pair{"5.1.0", true}, {"5.1", true}, {"5.0.9", false}, {"4.9", false}}) {
        SCOPED_TRACE(file);
        // All three are handed to TransformImportFile by name and are made anew in every round, so
        // that what one call leaves in them cannot reach the next.
        QString version = QString::fromLatin1(file), target, sheet;
        EXPECT_EQ(run.TransformImportFile(QStringLiteral("Certification"), version, target, sheet), takes);
        EXPECT_TRUE(sheet.isEmpty());
    }
}

// Steps are ordered over all the parts of their versions: a file of 0.9 takes the step to 0.9.5
// first. An element that no field of its table names once the sheets have run refuses the file.
TEST_F(ImportRunTest, AChainOfStyleSheetsTakesEveryStepAndAnElementNoFieldNamesRefusesTheFile)
{
    // The parts of the second version decide how far the comparison goes. Against 0.9.5 the
    // missing third part of 0.9 counts as 0, and 0 below 5 gives -1. The other way round two parts
    // are compared and the result is 0. The order of the steps rests on the first form.
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("0.9"), QStringLiteral("0.9.5")), -1);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("0.9.5"), QStringLiteral("0.9")), 0);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("6"), QStringLiteral("6.0.0")), 0);
    EXPECT_EQ(ImportRun::CompareVersions(QStringLiteral("10.0"), QStringLiteral("5.1")), 1);

    FreshDataFolder();
    dd->SetAccessRights(&rights);
    const QString sheets = tmp.filePath(QStringLiteral("XSLT"));
    QDir().mkpath(sheets);
    dd->SetXsltFolder(sheets);
    const QString program = ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion());
    const auto sheet = [&](const QString& name, const QByteArray& templates) {
        QFile f(sheets + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(StyleSheet(templates));
    };
    // The first step renames the system back; the second only moves the version on.
    const QString first = QStringLiteral("KAVLO_Certification_0_9_To_0_9_5.xsl");
    // The renaming is in the first step and the program's version in the second. The import thus
    // succeeds only if both are run, in this order.
    sheet(first, VersionTemplate("0.9.5") +
                     "<xsl:template match=\"Sys\"><System><xsl:value-of select=\".\"/></System></xsl:template>\n");
    sheet(QStringLiteral("KAVLO_Certification_0_9_5_To_") + QString(program).replace(u'.', u'_') + QStringLiteral(".xsl"),
          VersionTemplate(program.toUtf8()));
    const auto older = [&](const QByteArray& id) {
        const QString file =
            Document(QByteArray(Cert(id, "ignored")).replace("<System>ignored</System>", "<Sys>Stepped system</Sys>"));
        SetVersion(file, "0.9");
        return file;
    };
    {
        testsupport::ScopedRecordingWait wait;
        showProgress = true;
        ASSERT_TRUE(Import(older("21"))) << Told();
        showProgress = false;
        // Both lines must have been shown, and the second after the first. indexOf gives -1 for a
        // line that is missing, so the check on one also keeps a lone second step from passing.
        const qsizetype one = wait.lines.indexOf(QStringLiteral("Transforming import file from version 0.9 to 0.9.5"));
        const qsizetype two = wait.lines.indexOf(QStringLiteral("Transforming import file from version 0.9.5 to ") + program);
        EXPECT_GE(one, 0) << wait.lines.join(u'\n').toStdString();
        EXPECT_GT(two, one) << wait.lines.join(u'\n').toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Stepped system'")), 1);

    // Without the sheet that renames it, the old element is named, and nothing arrives.
    QFile::remove(sheets + u'/' + first);
    dd->ClearAllCaches();
    const QString before = State();
    dialogs.ClearShown();
    EXPECT_FALSE(Import(older("22")));
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    const QString told = dialogs.Shown().first().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("The element Sys of a Certification row"))) << Told();
    EXPECT_TRUE(told.contains(QStringLiteral("names no field of the table Certification. Nothing was imported.")))
        << Told();
    EXPECT_EQ(State().toStdString(), before.toStdString());

    // So is one in a file of the program's own version.
    dialogs.ClearShown();
    // ModelNo is an element no field of Certification answers to. No style sheet is involved here,
    // so the check applies to files of the current version in the same way.
    EXPECT_FALSE(Import(Document(Cert("23", "Current", "      <ModelNo>SKT-6</ModelNo>\r\n"))));
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_TRUE(dialogs.Shown().first().text.startsWith(QStringLiteral("The element ModelNo of a Certification row")))
        << Told();
    EXPECT_EQ(State().toStdString(), before.toStdString());
}

TEST_F(ImportRunTest, TheDescriptionCountsTheRecordsInThePlural)
{
    FreshDataFolder();
    ASSERT_TRUE(Import(Document("    <Rec_Policy>\r\n      <PolicyID>3</PolicyID>\r\n      <Policy>Share</Policy>\r\n"
                                "    </Rec_Policy>\r\n",
                                QByteArray(), "Policy"),
                       false))
        << Told();
    // The kind and an "s", as the questions about the file form it.
    EXPECT_TRUE(description.contains(QLatin1String("\r\n1 Policys\r\n"))) << description.toStdString();
}

TEST_F(ImportRunTest, ACircleComesBackWithTheCentreAndRadiusItWentOutWith)
{
    // A circle's feature is drawn from its centre and radius; reading them back off the drawn
    // outline gives them only to within rounding, and the row keeps what was written.
    FreshDataFolder();
    // The right is needed for the second round, where the file asks for purge and replace.
    rights.certifier = true;
    const QByteArray circle =
        "    <Rec_Location>\r\n      <LocationID>4</LocationID>\r\n      <LocationType>R</LocationType>\r\n"
        "      <StateCountry>ZZ</StateCountry>\r\n      <City>Round</City>\r\n      <Approved>Unapproved</Approved>\r\n"
        "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n      <Latitude>38.7</Latitude>\r\n"
        "      <Longitude>-104.3</Longitude>\r\n      <Radius>50000</Radius>\r\n      <LayerName>Sites</LayerName>\r\n"
        "    </Rec_Location>\r\n";
    for (const bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "purge and replace" : "the import list");
        ASSERT_TRUE(Import(Document(circle, purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : "", "Location"))) << Told();
        RecordsetPtr row = ddrs::OpenReadOnly(data, QStringLiteral("select * from Location where City = 'Round'"));
        ASSERT_FALSE(ddrs::AtEnd(row));
        const qint32 id = CLng(ddrs::Value(row, QStringLiteral("LocationID")));
        // Compared for exact equality on purpose. Values worked out from the drawn outline would
        // be off in their last digits, which a comparison with a tolerance would let pass.
        EXPECT_EQ(CDbl(ddrs::Value(row, QStringLiteral("Radius"))), 50000.0);
        EXPECT_EQ(CDbl(ddrs::Value(row, QStringLiteral("Latitude"))), 38.7);
        EXPECT_EQ(CDbl(ddrs::Value(row, QStringLiteral("Longitude"))), -104.3);
        ddrs::Close(row);
        EXPECT_NE(OnTheMap(id), clsLocationGeometry::Empty);
        // The row is taken out again, so that the purge round starts without it. Otherwise the
        // record would already be present when the second file comes.
        data->Execute(QStringLiteral("delete from Location where City = 'Round'"));
    }
}

TEST_F(ImportRunTest, AFilesLongDescriptionIsShownCutBeforeItsQuestion)
{
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    // The text has 27 characters and is repeated 8,000 times, which makes 216,000. Shown whole,
    // the message would bury the question at its end.
    const QByteArray header = QByteArray("From another installation. ").repeated(8000);
    ASSERT_TRUE(Import(Document(Cert("12", "Described"), "  <Description>" + header + "</Description>\r\n"))) << Told();
    // The limit covers the whole message. The checks that follow make sure that the cut takes the
    // middle of the file's text, with a note that characters are missing, and not the
    // classification or the question after it.
    EXPECT_LT(description.size(), 1300);
    EXPECT_TRUE(description.startsWith(QStringLiteral("From another installation. "))) << description.left(80).toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("characters not shown"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Highest Classification: ")));
    EXPECT_TRUE(description.endsWith(QStringLiteral("Continue?")));
}

// Each trial works on its own copy of one prepared data folder, lets a second process purge it,
// ends that process and then looks at what a new start would find. Rows and attachment files
// cannot be changed in one step, so the test watches for moments at which they disagree.
TEST_F(ImportRunTest, APurgeStoppedAtAnyMomentLeavesEveryAttachmentRowWithItsFile)
{
    // The data holds the "old" certifications, each with its attachment; a purge file brings as
    // many "new" ones under the same keys, each attachment under another name. A second program
    // runs the purge and is killed: at random moments, and right after its commit.
    constexpr int kCertifications = 60;
    const QByteArray purge = "  <PurgeReplace>True</PurgeReplace>\r\n";
    const auto file = [&](const QByteArray& tag) {
        QByteArray records;
        QList<QPair<QString, QByteArray>> members;
        for (int i = 1; i <= kCertifications; ++i) {
            // The number is the same in both files and the name is not: old7.txt and new7.txt both
            // belong to attachment 7. A row paired with the folder of the other side therefore
            // finds no file under its name.
            const QByteArray id = QByteArray::number(i), name = tag + id + ".txt";
            records += Cert(id, tag + ' ' + id,
                            "      <Rec_CertificationAttachment>\r\n        <CertificationAttachmentID>" + id +
                                "</CertificationAttachmentID>\r\n        <CertificationID>" + id +
                                "</CertificationID>\r\n        <FileName>" + name +
                                "</FileName>\r\n      </Rec_CertificationAttachment>\r\n");
            // Every file has 4 KiB, so that writing the sixty of them takes some time in which the
            // kill can fall.
            members << qMakePair(QStringLiteral("Attachments/") + QString::fromLatin1(id + '/' + name),
                                 QByteArray(4096, tag[0]));
        }
        return Archive(Document(records, purge), members);
    };
    FreshDataFolder();
    rights.certifier = true;
    QDir().mkpath(folder + QStringLiteral("/Attachments"));
    ASSERT_TRUE(Import(file("old"))) << Told();
    const QString incoming = file("new");
    // The folder just filled becomes the pattern for all trials. dd and the connection are let go
    // next, so that the database is closed while its file is copied.
    const QString model = folder;
    dd.reset();
    data->Close();

    const auto copyFolder = [](const QString& from, const QString& to) {
        // Walks files and makes the folders they need on the way, so an empty folder of the
        // pattern does not appear in the copy.
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString target = to + u'/' + QDir(from).relativeFilePath(f);
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(f, target);
        }
    };
    // What the next start finds: the rows of one file or the other, whole, each with its file.
    const auto check = [](const QString& trial) -> QString {
        // Returns one word for a good result, "old" or "new", and a sentence for anything else.
        // The caller can thus print what went wrong without a further look at the folder, which is
        // deleted after the trial.
        auto db = std::make_shared<db::Connection>();
        db->Open(QStringLiteral("Data Source=") + trial + QStringLiteral("/KAVLO.mdb;"));
        const auto count = [&db](const char* sql) { return CLng(ddrs::Scalar(db, QLatin1String(sql))); };
        const long old = count("select count(*) from Certification where System like 'old %'");
        const long fresh = count("select count(*) from Certification where System like 'new %'");
        // Does what the program's next start does after an interrupted purge: it settles which
        // attachment folder belongs to the committed rows. The files are looked for after it,
        // since between the commit and this call the old folder may still stand beside the new.
        AttachmentSwap::Recover(db, trial);
        QString missing;
        RecordsetPtr rows = ddrs::OpenReadOnly(db, QStringLiteral("select CertificationAttachmentID, FileName from "
                                                                  "CertificationAttachment"));
        long attachments = 0;
        // The number of rows is counted along, and the first missing file is remembered. The path
        // is put together from the row's number and name, the same way the program lays the files
        // out.
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows), ++attachments) {
            const QString path = trial + QStringLiteral("/Attachments/") +
                                 ddrs::Text(rows, QStringLiteral("CertificationAttachmentID")) + u'/' +
                                 ddrs::Text(rows, QStringLiteral("FileName"));
            if (!QFileInfo(path).isFile() && missing.isEmpty())
                missing = path;
        }
        ddrs::Close(rows);
        const QStringList problems = db->QuickCheck();
        db->Close();
        if (!problems.isEmpty())
            return QStringLiteral("damaged: ") + problems.join(u';');
        if (!missing.isEmpty())
            return QStringLiteral("no file for the row of ") + missing;
        // Once recovery has run, the folder with the replaced files must be gone. Left there, it
        // would be taken up again by a later start.
        if (QFileInfo::exists(AttachmentSwap::ReplacedFolder(trial)))
            return QStringLiteral("the old folder stays");
        // Whole means 60 attachments and either 60 old certifications and no new one, or the
        // reverse. Any other split, such as 40 old and 20 new, would mean that the purge was not
        // one transaction.
        if (attachments != kCertifications || !((old == kCertifications && fresh == 0) || (old == 0 && fresh == kCertifications)))
            return QStringLiteral("mixed: %1 old, %2 new, %3 attachments").arg(old).arg(fresh).arg(attachments);
        return fresh ? QStringLiteral("new") : QStringLiteral("old");
    };
    bool killed = false;   // the last run ended by the kill, not by itself
    const auto run = [&](int trial, int killAfterMs, bool atCommit, QString& outcome) {
        const QString where = tmp.filePath(QStringLiteral("trial%1").arg(trial));
        copyFolder(model, where);
        QProcess p;
        // The extra argument "commit" makes the runner end itself right after its commit. A kill
        // from outside could hardly hit that moment by chance.
        p.start(QStringLiteral(KAVLO_PURGE_RUNNER),
                QStringList{where, incoming} + (atCommit ? QStringList{QStringLiteral("commit")} : QStringList()));
        if (!p.waitForStarted())
            return QStringLiteral("not started");
        // A negative time means that no kill is wanted. waitForFinished returns true when the
        // process ended by itself in time, and then there is nothing left to kill. The longer wait
        // below makes sure it is gone before the folder is looked at.
        if (killAfterMs >= 0 && !p.waitForFinished(killAfterMs))
            p.kill();
        p.waitForFinished(60000);
        killed = p.exitStatus() == QProcess::CrashExit;
        outcome = check(where);
        return QString::fromLocal8Bit(p.readAllStandardError());
    };
    // An untouched run, for how long one takes.
    QElapsedTimer clock;
    clock.start();
    QString outcome;
    const QString told = run(0, -1, false, outcome);
    // The measured time includes copying the folder and checking it, so it is longer than the
    // purge alone. A kill drawn near its end may come too late; the run has then finished by
    // itself and the outcome is "new", which is allowed.
    const int whole = int(clock.elapsed());
    ASSERT_EQ(outcome.toStdString(), "new") << told.toStdString();

    // The moments differ from run to run of the test. The seed goes into the trace, so that a
    // failure can be repeated with the same ones.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int trial = 1; trial <= 15; ++trial) {
        // Trials 1 to 10 are killed at a random moment, 11 to 15 end at the commit. After a commit
        // the outcome is no longer open, so for these just "new" will do, while the others may end
        // on either side.
        const bool atCommit = trial > 10;
        const int at = atCommit ? -1 : int(std::uniform_int_distribution<int>(0, whole)(random));
        SCOPED_TRACE(atCommit ? std::string("killed right after the commit") : "killed after " + std::to_string(at) + " ms");
        run(trial, at, atCommit, outcome);
        if (atCommit) {
            EXPECT_TRUE(killed) << "the runner stopped dead at its commit";
            EXPECT_EQ(outcome.toStdString(), "new");
        }
        else
            EXPECT_TRUE(outcome == QLatin1String("new") || outcome == QLatin1String("old")) << outcome.toStdString();
        LinkSafeFiles::RemoveFolder(tmp.filePath(QStringLiteral("trial%1").arg(trial)), outcome);
    }
}

TEST_F(ImportRunTest, OneArchiveMemberManyRowsNameIsReadOnceAndCountedAsOftenAsUsed)
{
    // A hundred locations share one geometry file of 1.5 MiB that packs small: the archive's
    // limits hold it once, not a hundred times.
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    QByteArray padding;
    // A fixed seed, so the packed file is the same at every run and the limits of the archive are
    // met in the same way.
    std::mt19937 random(7);
    // 3 << 19 is 1,572,864 bytes, or 1.5 MiB. Four kinds of blank drawn at random carry two bits
    // each, so the member packs to about a quarter. Used by a hundred locations it amounts to some
    // 150 MiB, although the archive holds it once.
    for (int i = 0; i < (3 << 19); ++i)
        padding += " \t\r\n"[random() % 4];
    QByteArray locations;
    for (int i = 1; i <= 100; ++i)
        locations += "    <Rec_Location>\r\n      <LocationID>" + QByteArray::number(7000 + i) +
                     "</LocationID>\r\n      <LocationType>C</LocationType>\r\n      <StateCountry>ZZ</StateCountry>\r\n"
                     "      <City>Shared " + QByteArray::number(i) + "</City>\r\n      <Approved>Unapproved</Approved>\r\n"
                     "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n      <LayerName>Sites</LayerName>\r\n"
                     "      <Geometry xmlns:xi=\"http://www.w3.org/2001/XInclude\"><xi:include href=\"g.gml\" "
                     "parse=\"text\"/></Geometry>\r\n    </Rec_Location>\r\n";
    const QString file =
        Archive(Document(locations, QByteArray(), "Location"),
                {{QStringLiteral("g.gml"), padding + "<gml:Point><gml:coordinates>-105,39</gml:coordinates></gml:Point>"}});
    // (The file's export date reaches the INI file before the geometries are read: a first run.)
    EXPECT_FALSE(Import(file));
    const QString before = State();
    dialogs.ClearShown();
    // The state is taken between the two runs, when the export date already stands in the INI
    // file. The second refusal has to leave even that file as it was.
    EXPECT_FALSE(Import(file));
    EXPECT_TRUE(Told().find("as often as the file uses them") != std::string::npos) << Told();
    EXPECT_EQ(State().toStdString(), before.toStdString());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location")), 0);
}

TEST_F(ImportRunTest, AnIconItsRowsSpellInManyLetterCasesArrivesOnce)
{
    const QByteArray toa =
        "    <Rec_TableOfAllocation>\r\n      <ToaID>2</ToaID>\r\n      <ToaName>Cases</ToaName>\r\n"
        "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
        "      <Rec_StationPalette>\r\n        <ToaID>2</ToaID>\r\n        <PaletteType>Fixed</PaletteType>\r\n"
        "        <PaletteIconFilename>BIG.ICO</PaletteIconFilename>\r\n      </Rec_StationPalette>\r\n"
        "      <Rec_StationType>\r\n        <ToaID>2</ToaID>\r\n        <StationType>Fixed</StationType>\r\n"
        "        <PaletteType>Fixed</PaletteType>\r\n        <StationIconFilename>big.ico</StationIconFilename>\r\n"
        "        <GenericIconFilename>Big.Ico</GenericIconFilename>\r\n      </Rec_StationType>\r\n"
        "    </Rec_TableOfAllocation>\r\n";
    // The member is Big.ico, and three fields name it as BIG.ICO, big.ico and Big.Ico. Where
    // letter case counts in file names, placing one file for each spelling would leave three
    // copies of a single picture.
    for (const bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "purge and replace" : "the import list");
        FreshDataFolder();
        rights.certifier = purge;
        QDir().mkpath(folder + QStringLiteral("/Icons"));
        const QString file = Archive(Document(toa, purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : "", "TableOfAllocation"),
                                     {{QStringLiteral("Icons/Big.ico"), "one picture"}});
        dialogs.ClearShown();
        ASSERT_TRUE(Import(file)) << Told();
        // The first row's spelling: the file is named as a row names it, and so is every other row.
        EXPECT_EQ(QDir(folder + QStringLiteral("/Icons")).entryList(QDir::Files), QStringList{QStringLiteral("BIG.ICO")});
        const QString toaId =
            QString::number(Count(data, QStringLiteral("select ToaID from TableOfAllocation where ToaName = 'Cases'")));
        // (Read out and compared here: the queries' comparison is blind to letter case.)
        const auto named = [&](const char* column, const char* table) {
            // The value is fetched and compared as a QString, because a condition in the query
            // would also accept another letter case and hide the difference.
            return CStr(ddrs::Scalar(data, QStringLiteral("select %1 from %2 where ToaID = %3").arg(QLatin1String(column),
                                                                                                   QLatin1String(table), toaId)));
        };
        EXPECT_EQ(named("PaletteIconFilename", "StationPalette"), QStringLiteral("BIG.ICO"));
        EXPECT_EQ(named("StationIconFilename", "StationType"), QStringLiteral("BIG.ICO")) << "every row names the file as it stands";
        EXPECT_EQ(named("GenericIconFilename", "StationType"), QStringLiteral("BIG.ICO"));
    }
}

TEST_F(ImportRunTest, BothRoadsDropALocationLinkTheFileCannotResolve)
{
    // The file's stage names location 7, which only the data holds.
    const QByteArray stage = "      <Rec_CertificationStage>\r\n        <CertificationStageID>1</CertificationStageID>\r\n"
                             "        <CertificationID>31</CertificationID>\r\n        <Stage>4</Stage>\r\n"
                             "        <Rec_StageLocation>\r\n          <StageLocationID>1</StageLocationID>\r\n"
                             "          <CertificationStageID>1</CertificationStageID>\r\n          <LocationID>7</LocationID>\r\n"
                             "        </Rec_StageLocation>\r\n      </Rec_CertificationStage>\r\n";
    // The number 7 means nothing in the file, which brings no location 7. In the data it is
    // Lighthouse Point. Copying the link as it stands would place the certification there by
    // accident of numbering, so both roads must leave the link out and still import the
    // certification.
    for (const bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "purge and replace" : "the import list");
        FreshDataFolder();
        rights.certifier = purge;
        data->Execute(QStringLiteral("insert into Location (LocationID, City, StateCountry, Approved, Timestamp) values "
                                     "(7, 'Lighthouse Point', 'ZZ', 'Unapproved', #1/1/2021#)"));
        dialogs.ClearShown();
        ASSERT_TRUE(Import(Document(Cert("31", "Unresolved", stage),
                                    purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : ""))) << Told();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Unresolved'")), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from StageLocation where LocationID = 7")), 0)
            << "the certification never names the data's Lighthouse Point";
        // The data's own location must be untouched as well, for on the purge road it could be
        // taken for a record that is matched or unused. Had it been linked from the file, it would
        // seem to be in use.
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location where LocationID = 7 and City = 'Lighthouse Point'")), 1);
    }
}

TEST_F(ImportRunTest, BothRoadsRefuseIconNamesWithPathParts)
{
    // The names cover a step up with each kind of slash, a subfolder and a drive prefix. Icons are
    // stored by bare name in one folder, so any of these would lead elsewhere on at least one
    // platform.
    for (const bool purge : {false, true})
        for (const char* name : {"../KAVLO.ini", "sub/x.ico", "c:x.ico", "..\\x.ico"}) {
            SCOPED_TRACE(std::string(purge ? "purge and replace, " : "the import list, ") + name);
            FreshDataFolder();
            rights.certifier = purge;
            const QByteArray toa =
                "    <Rec_TableOfAllocation>\r\n      <ToaID>2</ToaID>\r\n      <ToaName>Paths</ToaName>\r\n"
                "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
                "      <Rec_StationType>\r\n        <ToaID>2</ToaID>\r\n        <StationType>Fixed</StationType>\r\n"
                "        <PaletteType>Fixed</PaletteType>\r\n        <StationIconFilename>" + QByteArray(name) +
                "</StationIconFilename>\r\n      </Rec_StationType>\r\n    </Rec_TableOfAllocation>\r\n";
            // The archive does hold an Icons/x.ico, the file most of these names end in. The
            // message asked for below makes sure that the name is the reason for the refusal and
            // not a missing picture.
            const QString file =
                Archive(Document(toa, purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : "", "TableOfAllocation"),
                        {{QStringLiteral("Icons/x.ico"), "picture"}});
            // (The file's export date reaches the INI file before the records are read: a first run.)
            EXPECT_FALSE(Import(file));
            const QString before = State();
            dialogs.ClearShown();
            EXPECT_FALSE(Import(file));
            EXPECT_TRUE(Told().find("is not a bare file name") != std::string::npos) << Told();
            EXPECT_EQ(State().toStdString(), before.toStdString());
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from TableOfAllocation where ToaName = 'Paths'")), 0);
        }
}

// Looks at the upper end of the key range from several sides: keys that must be moved, references
// too large for the column, and keys the file leaves out. The check has to come before the rows
// are stored, so that the user reads about keys and not about an overflow.
TEST_F(ImportRunTest, KeysTheCounterOrTheColumnsCannotHoldAreRefusedByTheKeyCheck)
{
    const auto location = [](const QByteArray& id, const QByteArray& city) {
        return "    <Rec_Location>\r\n      <LocationID>" + id + "</LocationID>\r\n      <StateCountry>ZZ</StateCountry>\r\n"
               "      <City>" + city + "</City>\r\n      <Approved>Unapproved</Approved>\r\n"
               "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n    </Rec_Location>\r\n";
    };
    const auto stage = [](const QByteArray& locationId) {
        return "      <Rec_CertificationStage>\r\n        <CertificationStageID>1</CertificationStageID>\r\n"
               "        <CertificationID>41</CertificationID>\r\n        <Stage>4</Stage>\r\n"
               "        <Rec_StageLocation>\r\n          <StageLocationID>1</StageLocationID>\r\n"
               "          <CertificationStageID>1</CertificationStageID>\r\n          <LocationID>" + locationId +
               "</LocationID>\r\n        </Rec_StageLocation>\r\n      </Rec_CertificationStage>\r\n";
    };
    const QByteArray purge = "  <PurgeReplace>True</PurgeReplace>\r\n";
    // The large references differ in what a careless cut to 32 bits would make of them: 4294967300
    // is 2^32 + 4 and would turn into the plausible key 4, while 2^63 - 1 would become -1. Both
    // must be refused as written.
    const struct {
        const char* name;
        std::function<QString()> file;
        const char* told;
    } cases[] = {
        {"three clashing keys below a key of 2147483645",
         [&] {
             // The keys 1, 2 and 3 are held by the locations that stay, so the file's three have
             // to move above the highest number, 2147483645. They would need 2147483646 to
             // 2147483648, and a 32-bit key ends at 2147483647.
             return Document(location("1", "F1") + location("2", "F2") + location("3", "F3") +
                                 location("2147483645", "High"),
                             purge, "Location");
         },
         "leaving the key counter no room"},
        {"a reference of 2^63-1", [&] { return Document(Cert("41", "Big", stage("9223372036854775807")), purge); },
         "The file holds keys of StageLocation.LocationID"},
        {"a reference of 4294967300", [&] { return Document(Cert("41", "Big", stage("4294967300")), purge); },
         "The file holds keys of StageLocation.LocationID"},
        {"a reference of abc", [&] { return Document(Cert("41", "Abc", stage("abc"))); },
         "The file holds keys of StageLocation.LocationID"},
        // A key the file leaves out is the database's next one, past the range here: the
        // refusal names the record that holds the row.
        {"a location without its key after one of 2147483646",
         [&] {
             // The element is written empty first and then removed with its whole line, so the
             // record has no key at all. It would then get the next number after 2147483646, which
             // leaves the counter nothing above it.
             QByteArray keyless = location("", "Keyless");
             keyless.replace("      <LocationID></LocationID>\r\n", "");
             return Document(location("2147483646", "High") + keyless, QByteArray(), "Location");
         },
         "The file holds keys of Location.LocationID that are empty or not whole numbers from 1 to 2147483646 (the "
         "key counter needs room above them); the first is in Location record 2 of the file, named \"ZZ - Keyless\"."},
        {"a stage location without its key after one of 2147483646",
         [&] {
             // Two stages, of which the first takes the highest allowed StageLocationID and the
             // second leaves its own out. The fault thus sits in a child row, and the message has
             // to name the certification that holds it.
             QByteArray stages = stage("1");
             stages.replace("<StageLocationID>1</StageLocationID>", "<StageLocationID>2147483646</StageLocationID>");
             QByteArray second = stage("2");
             second.replace("          <StageLocationID>1</StageLocationID>\r\n", "");
             second.replace("<CertificationStageID>1</CertificationStageID>", "<CertificationStageID>2</CertificationStageID>");
             return Document(Cert("41", "Keyless", stages + second));
         },
         "The file holds keys of StageLocation.StageLocationID that are empty or not whole numbers from 1 to "
         "2147483646 (the key counter needs room above them); the first is in Certification record 1 of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDataFolder();
        rights.certifier = true;
        // Each text gives the number and the city, and its first character makes the station link
        // that keeps the location from being purged. Three kept locations are what the file's
        // first case clashes with.
        for (const char* kept : {"1, 'Kept one'", "2, 'Kept two'", "3, 'Kept three'"}) {
            data->Execute(QStringLiteral("insert into Location (LocationID, City, StateCountry, Approved, Timestamp) "
                                         "values (%1, 'ZZ', 'Unapproved', #1/1/2021#)")
                              .arg(QLatin1String(kept)));
            data->Execute(QStringLiteral("insert into StationLocation (StationID, LocationID) values (1, %1)")
                              .arg(QLatin1String(kept).left(1)));
        }
        const QString file = c.file();
        EXPECT_FALSE(Import(file));   // (a location file's export date reaches the INI file first)
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(file));
        EXPECT_TRUE(Told().find(c.told) != std::string::npos) << Told();
        // These words would come from a failed conversion or from the database itself. Their
        // absence shows that the key check spoke first.
        EXPECT_TRUE(Told().find("Overflow") == std::string::npos && Told().find("NOT NULL") == std::string::npos)
            << Told();
        EXPECT_EQ(State().toStdString(), before.toStdString());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Location")), 3);
    }
}

// A record's stamp is what the import compares to find a record it already holds: one the loader
// cannot read (a day serial far before year 1, a year of one, three or five digits, a day the
// calendar does not have) refuses the file, for every kind of record, naming the record, the
// field and its text, and nothing is written; so does a status-log row keyed by its time stamp.
// Whatever the import takes is found again: a second import of the same file adds nothing.
TEST_F(ImportRunTest, AStampTheLoaderCannotReadRefusesTheFileAndATakenFileAddsNothingTheSecondTime)
{
    // Goes through five kinds of records with stamps that cannot be read and stamps that can. The
    // second half imports the same file twice, because a stamp read differently from how it is
    // written would go unnoticed until the record is looked for again.
    FreshDataFolder();
    dd->SetAccessRights(&rights);
    struct Kind {
        QByteArray kind, key, name;
    };
    const Kind kinds[] = {{"Certification", "CertificationID", "System"}, {"Transmitter", "TxID", "TxNomenclature"},
                          {"Receiver", "RxID", "RxNomenclature"},          {"Antenna", "AntID", "AntNomenclature"},
                          {"Location", "LocationID", "City"}};
    // Builds a record of any of the kinds from its key and name fields. The other fields depend on
    // the kind: stage and agency for a certification, a state for a location, a coordination
    // number for all but the location.
    const auto record = [](const Kind& k, const QByteArray& id, const QByteArray& name, const QByteArray& stamp) {
        QByteArray r = "    <Rec_" + k.kind + ">\r\n      <" + k.key + ">" + id + "</" + k.key + ">\r\n      <" + k.name +
                       ">" + name + "</" + k.name + ">\r\n";
        if (k.kind == "Certification")
            r += "      <Agency>AF</Agency>\r\n      <Stage>4</Stage>\r\n";
        if (k.kind != "Location")
            r += "      <CoordinationID>J/F 12</CoordinationID>\r\n";
        if (k.kind == "Location")
            r += "      <StateCountry>ZZ</StateCountry>\r\n";
        r += "      <Approved>Unapproved</Approved>\r\n";
        r += "      <Timestamp>" + stamp + "</Timestamp>\r\n";
        return r + "    </Rec_" + k.kind + ">\r\n";
    };
    // The pure numbers would be day serials, counted from 1899-12-30; 700,000 days are some 1,916
    // years, which leads before year 1. 2/29/0100 is refused because the year 100 is no leap year
    // in the Gregorian calendar, while 2/28/0100 stands among the readable ones.
    const QByteArray unreadable[] = {"-700000", "-1000000", "1e308", "1/2/5", "1/2/100", "1/2/10000", "9/15/99999",
                                     "2/29/0100", "2/30/2024", "1/2/2024 25:00:00"};
    const QByteArray readable[] = {"1/2/2020 3:04:05 AM", "2/28/0100", "7/4/1776 12:00:00 PM"};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind.constData());
        for (const QByteArray& stamp : unreadable) {
            SCOPED_TRACE(stamp.constData());
            const QString file = Document(record(k, "7", "Unreadable", stamp), QByteArray(), k.kind);
            EXPECT_FALSE(Import(file));   // (a file's export date reaches the INI file first)
            const QString before = State();
            dialogs.ClearShown();
            EXPECT_FALSE(Import(file));
            const std::string told = Told();
            for (const QByteArray& named : {k.kind + ".Timestamp", "\"" + stamp + "\"", k.kind + " record 1 of the file",
                                            QByteArray("Nothing was imported")})
                EXPECT_NE(told.find(named.toStdString()), std::string::npos) << named.constData() << "\n" << told;
            // 1899 would appear if an unreadable stamp had been turned into the zero date, and the
            // other words if the error had come from the database or a conversion.
            for (const char* raw : {"1899", "constraint", "Overflow", "Type mismatch"})
                EXPECT_EQ(told.find(raw), std::string::npos) << told;
            EXPECT_EQ(State().toStdString(), before.toStdString());
        }
        // Three records of the same name that differ in key and stamp. As the stamp is part of
        // what identifies a record, all three must be stored and then found again one by one.
        QByteArray records;
        int id = 10;
        for (const QByteArray& stamp : readable)
            records += record(k, QByteArray::number(++id), "Taken", stamp);
        const QString file = Document(records, QByteArray(), k.kind);
        const QString count = QStringLiteral("select count(*) from %1 where %2 = 'Taken'")
                                  .arg(QString::fromLatin1(k.kind), QString::fromLatin1(k.name));
        ASSERT_TRUE(Import(file)) << Told();
        EXPECT_EQ(Rows(count), 3);
        ASSERT_TRUE(Import(file)) << Told();
        EXPECT_EQ(Rows(count), 3) << "the second import finds every record it added";
    }

    // Status-log rows are keyed by their time stamp: the file is refused whole.
    for (const QByteArray& stamp : {QByteArray("-700000"), QByteArray("2/30/2024")}) {
        const QString before = State();
        dialogs.ClearShown();
        // The row is sent twice with different Ord values and the same stamp. The message has to
        // name the stamp that cannot be read; a complaint about two equal keys would mean that the
        // stamps were stored first.
        const QByteArray log = "      <Rec_CertificationStatusLog>\r\n        <CertificationID>7</CertificationID>\r\n"
                               "        <Timestamp>" + stamp + "</Timestamp>\r\n        <Ord>1</Ord>\r\n"
                               "        <Status>CREATED BY</Status>\r\n      </Rec_CertificationStatusLog>\r\n";
        EXPECT_FALSE(Import(Document(Cert("7", "Dated", log + QByteArray(log).replace("<Ord>1", "<Ord>2")))));
        const std::string told = Told();
        for (const char* named : {"CertificationStatusLog.Timestamp", "Certification record 1 of the file, named "
                                                                        "\"AF - Dated - 4\", CertificationID = 7"})
            EXPECT_NE(told.find(named), std::string::npos) << named << "\n" << told;
        EXPECT_NE(told.find(stamp.toStdString()), std::string::npos) << told;
        for (const char* raw : {"constraint", "UNIQUE", "NOT NULL", "Type mismatch"})
            EXPECT_EQ(told.find(raw), std::string::npos) << told;
        EXPECT_EQ(State().toStdString(), before.toStdString());
    }
}

// Measures how ImportIcons::Settle finds free names when all of them collide. Every picture
// differs from the local one of its name, so each needs a new name, and cutting the names to a
// length that leaves room for a number makes them all begin alike.
TEST(ImportIcons, LongNamesSharingTheirBeginningGetFreeNamesInLinearTime)
{
    // 4,000 pictures whose 250-character names differ only past the length a name column keeps,
    // each name taken in the data folder by another picture.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString staged = tmp.filePath(QStringLiteral("staged")), icons = tmp.filePath(QStringLiteral("Icons"));
    QDir().mkpath(staged);
    QDir().mkpath(icons);
    constexpr int kIcons = 4000;
    // 246 letters and four digits make 250 characters, and .ico brings the name to 254. One
    // character is left below 255, too few for a suffix such as " (2)", so the name has to be
    // shortened where it differs.
    const QString stem = QString(246, u'n');
    for (int i = 0; i < kIcons; ++i) {
        const QString name = stem + QStringLiteral("%1.ico").arg(i, 4, 10, QLatin1Char('0'));
        // The same names are written to both folders with different contents, "imported0" beside
        // "local0". Equal contents would let the local file be used, and no new name would be
        // needed.
        for (const auto& [where, text] : {std::pair{staged, "imported"}, {icons, "local"}}) {
            QFile f(where + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(text) + QByteArray::number(i));
        }
    }
    const QString database = tmp.filePath(QStringLiteral("import.db"));
    db::Connection::CreateDatabase(database);
    auto import = std::make_shared<db::Connection>();
    import->Open(QStringLiteral("Data Source=") + database + u';');
    QElapsedTimer clock;
    clock.start();
    const QStringList place = ImportIcons::Settle(import, staged, icons);
    const qint64 took = clock.elapsed();
    // The list holds what is still to be copied into the icon folder. As none of the pictures is
    // there already, none may be missing from it.
    EXPECT_EQ(place.size(), kIcons);
    QSet<QString> names;
    for (const QString& file : place) {
        const QString name = QFileInfo(file).fileName();
        EXPECT_LE(name.size(), 255);
        // A name in the list must be free in the data folder, and the set below shows that no two
        // pictures were given the same one.
        EXPECT_FALSE(QFileInfo::exists(icons + u'/' + name)) << name.toStdString();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), kIcons) << "each picture its own free name";
    // If the search began at (2) for each picture, the last would need about 4,000 tries and all
    // together some 8 million, each with a look at the names taken. The time limit is there to
    // notice such a search.
    EXPECT_LT(took, 2500) << "free names in time linear in the icons";
}

TEST_F(ImportRunTest, RecordsStampedInTheFirstCenturiesArriveOnceAndAreFoundAgain)
{
    // The record's SQL id holds its time stamp as text: the second import finds the first's
    // records only when that text reads back as the year written.
    struct Case {
        const char* kind;
        const char* table;
        const char* where;
        const char* stamp;
        QString file;
    };
    QList<Case> cases;
    for (const char* stamp : {"0005-03-11 14:20:05", "0050-01-02 00:00:00", "0500-12-31 23:59:59"}) {
        cases.append({"Transmitter", "Transmitter", "TxNomenclature = 'MRL-7000'", stamp, {}});
        cases.append({"Certification", "Certification", "System = 'Ridgeline Microwave Backbone'", stamp, {}});
    }
    const auto where = [](const Case& c) { return QLatin1String(c.table) + QStringLiteral(" where ") + QLatin1String(c.where); };
    // The same row is stamped anew in every round, so its export has to be written before the next
    // round changes it. The files are kept in the cases and imported afterwards, when the demo
    // data is no longer needed.
    for (Case& c : cases) {
        ddrs::Execute(data, QStringLiteral("update ") + QLatin1String(c.table) + QStringLiteral(" set Timestamp = '") +
                                QLatin1String(c.stamp) + QStringLiteral("' where ") + QLatin1String(c.where));
        // The running number gives each export its own file name, as both kinds and all years are
        // written to the same folder.
        c.file = tmp.filePath(QStringLiteral("stamped%1.kvl").arg(++documents));
        ExportRun exporter(*dd, data, folder);
        ExportRequest request;
        request.logicalRecordName = QLatin1String(c.kind);
        request.records = ddrs::OpenReadOnly(data, QStringLiteral("select * from ") + where(c));
        request.target = c.file;
        request.marking = QStringLiteral("UNCLASSIFIED");
        QString error;
        ASSERT_EQ(exporter.Run(request, error), ExportRun::Outcome::Written) << error.toStdString();
        ddrs::Close(request.records);
    }
    for (const Case& c : std::as_const(cases)) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.stamp);
        FreshDataFolder();
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass);
            dialogs.ClearShown();
            ASSERT_TRUE(Import(c.file, false)) << Told();
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ") + where(c)), 1);
            // The stored date is turned back into text with its four-digit year. A year read as
            // 1905 or 2005 in place of 0005 shows here already in the first pass, before the
            // second one has to find the record.
            EXPECT_EQ(DateToIso(CDate(ddrs::Scalar(data, QStringLiteral("select Timestamp from ") + where(c)))),
                      QLatin1String(c.stamp));
            ASSERT_GE(lastRows.RowCount(), 1);
            // The first pass adds the record and the second recognises it. The count above stays
            // at one in both, but it could not tell a skipped record from a replaced one, so the
            // action is checked as well.
            EXPECT_EQ(lastRows.Action(1), pass == 1 ? ImportTexts::kAdded : ImportTexts::kSkipped);
        }
    }
}

TEST_F(ImportRunTest, AnImportedAttachmentsFolderHoldsItsOwnFileOnly)
{
    const QString file = ExportOf(QStringLiteral("Ridgeline Microwave Backbone"));
    FreshDataFolder();
    // Puts folders with old files where the import will place the attachment. Without them a
    // folder that is merely added to and one that is filled anew would look the same.
    PlantStaleAttachmentFolders();
    ASSERT_TRUE(Import(file, false)) << Told();
    // The helper returns how many folders it looked at. A result above 0 makes sure that its
    // checks ran on something.
    EXPECT_GT(ExpectEachAttachmentFolderHoldsItsFileOnly(), 0);
}

// Every refusal reads in the user's words under the import's title: which header field or which
// record, and why; the readers' own words only after them, as a detail.
TEST_F(ImportRunTest, RefusalsSayInTheUsersWordsWhatIsWrongAndWhere)
{
    // The export is read into memory while the demo data is still there. The last case cuts these
    // bytes in half.
    const QByteArray archive = [&] {
        QFile f(ExportOf(QStringLiteral("Ridgeline Microwave Backbone")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    FreshDataFolder();
    const QByteArray stations = "      <Rec_Stations>\r\n        <StationID>5</StationID>\r\n"
                                "        <CertificationID>41</CertificationID>\r\n      </Rec_Stations>\r\n";
    const auto written = [this](const QByteArray& bytes) {
        const QString path = tmp.filePath(QStringLiteral("raw%1.kvl").arg(++documents));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    };
    // A correct document with one certification, from which several cases are made by exchanging a
    // single text. Its own import would succeed, so each refusal is due to the exchange.
    const QByteArray good = [&] {
        QFile f(Document(Cert("41", "Told")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The parts in told need not follow each other directly but must appear in the given order.
    // This leaves the wording in between free and still fixes what is said first: the field or
    // record, then the reason, then the outcome.
    const struct {
        const char* name;
        std::function<QString()> file;
        QStringList told;   // in the first message, in this order
    } cases[] = {
        {"an export date beyond the calendar",
         [&] { return Document(Cert("41", "Told"), "  <ExportDate>24/29/2026</ExportDate>\r\n"); },
         {"header field ExportDate holds \"24/29/2026\"", "which is no date", "Nothing was imported."}},
        {"an export date in the year 10000",
         [&] { return Document(Cert("41", "Told"), "  <ExportDate>1/1/10000</ExportDate>\r\n"); },
         {"header field ExportDate holds \"1/1/10000\"", "which is no date"}},
        {"an export date that is a day serial",
         [&] { return Document(Cert("41", "Told"), "  <ExportDate>46000</ExportDate>\r\n"); },
         {"header field ExportDate holds \"46000\"", "which is no date (written month/day/year, as 3/4/2005 or "
                                                       "3/4/2005 1:02:03 PM, or year-month-day"}},
        {"an export date with a year of two digits",
         [&] { return Document(Cert("41", "Told"), "  <ExportDate>3/4/26 1:02:03 PM</ExportDate>\r\n"); },
         {"header field ExportDate holds \"3/4/26 1:02:03 PM\"", "which is no date"}},
        {"a record count beyond the whole numbers",
         [&] {
             return written(QByteArray(good).replace("<TopRecordCount>1</TopRecordCount>",
                                                     "<TopRecordCount>1e10</TopRecordCount>"));
         },
         {"header field TopRecordCount holds \"1e10\"", "no count of records"}},
        {"two rows with one key", [&] { return Document(Cert("41", "Told", stations + stations)); },
         {"The file holds two Stations rows with the same",
          "Certification record 1 of the file, named \"AF - Told - 4\", CertificationID = 41",
          "Nothing was imported."}},
        {"a key the counter cannot continue above",
         [&] { return Document(Cert("41", "Told", QByteArray(stations).replace("<StationID>5", "<StationID>2147483647"))); },
         {"The file holds keys of Stations.StationID", "the first is in Certification record 1 of the file, named "
                                                       "\"AF - Told - 4\", CertificationID = 41."}},
        {"a character reference to nothing",
         [&] { return written(QByteArray(good).replace("<System>Told", "<System>&#0;")); },
         {"The file is damaged or is not an exchange file: its text cannot be read at line", "Detail: "}},
        {"bytes that are no UTF-8",
         [&] { return written(QByteArray(good).replace("<System>Told", "<System>\xC3\x28")); },
         {"The file is damaged or is not an exchange file", "Detail: "}},
        {"an empty file", [&] { return written(QByteArray()); }, {"The file is empty: it is not an exchange file."}},
        {"a cut archive", [&] { return written(archive.left(archive.size() / 2)); },
         {"The file is damaged or is not an exchange file.", "Detail: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = c.file();
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(file));
        ASSERT_FALSE(dialogs.Shown().isEmpty());
        const DialogRecord& first = dialogs.Shown().first();
        EXPECT_EQ(first.title, QStringLiteral("KAVLO Import ERROR")) << Told();
        // Each part is looked for from where the one before was found. When a part is missing, the
        // search goes back to the beginning, so the parts after it are still checked and the
        // failure names the right one.
        qsizetype at = 0;
        for (const QString& part : c.told) {
            const qsizetype found = first.text.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << "\n" << Told();
            at = std::max<qsizetype>(found, 0);
        }
        // These words belong to the program's inner messages. They are looked for in every dialog
        // and not just the first, since a second message could bring them back.
        for (const DialogRecord& r : dialogs.Shown())
            for (const char* raw : {"Error processing", "Error in module", "constraint", "Type mismatch"})
                EXPECT_FALSE(r.text.contains(QLatin1String(raw)) || r.title.contains(QLatin1String(raw))) << Told();
        EXPECT_EQ(State().toStdString(), before.toStdString());
    }
}

TEST_F(ImportRunTest, NewManufacturersAndAntennaTypesGetTheCodeTheMessageNames)
{
    FreshDataFolder();
    // The two imports each bring a name that the lookup tables lack, a maker and an antenna type.
    // Both must appear there with a code, since the records refer to them.
    rights.reviewEngineer = true;
    ASSERT_TRUE(Import(Document("    <Rec_Transmitter>\r\n      <TxID>5</TxID>\r\n      <TxNomenclature>HR-1</TxNomenclature>\r\n"
                                "      <TxManufacturer>Harbor Radar Corporation</TxManufacturer>\r\n"
                                "      <Approved>Unapproved</Approved>\r\n    </Rec_Transmitter>\r\n",
                                QByteArray(), "Transmitter")))
        << Told();
    ASSERT_TRUE(Import(Document("    <Rec_Antenna>\r\n      <AntID>6</AntID>\r\n      <AntNomenclature>HR-A</AntNomenclature>\r\n"
                                "      <AntType>40</AntType>\r\n      <AntennaTypeCode>Harbor Helix</AntennaTypeCode>\r\n"
                                "      <Approved>Unapproved</Approved>\r\n    </Rec_Antenna>\r\n",
                                QByteArray(), "Antenna")))
        << Told();
    // A new row has no code of its own yet and gets XXX. The same code must stand in the message,
    // which is what tells the user that there is something to fill in.
    EXPECT_EQ(ddrs::Scalar(data, QStringLiteral("select Code from Manufacturer where Manufacturer = 'Harbor Radar Corporation'")),
              Variant(QStringLiteral("XXX")));
    EXPECT_EQ(ddrs::Scalar(data, QStringLiteral("select Code from AntennaType where AntennaTypeCode = 'Harbor Helix'")),
              Variant(QStringLiteral("XXX")));
    QStringList told;
    for (const DialogRecord& r : dialogs.Shown())
        if (r.title == QLatin1String("New Manufacturers") || r.title == QLatin1String("New Antenna Types"))
            told << r.text;
    ASSERT_EQ(told.size(), 2) << Told();
    for (const QString& text : told)
        EXPECT_TRUE(text.contains(QLatin1String("assigned code XXX"))) << text.toStdString();
}

// The database tells codes apart by A-Z alone: makers and antenna types spelt alike only under a
// wider folding (a long s and an s, the Kelvin sign and a K) are rows of their own, and every
// imported record names a maker and a type the database holds; spellings apart by A-Z case
// alone are one row.
TEST_F(ImportRunTest, EveryImportedMakerAndAntennaTypeHasItsRowAsTheDatabaseComparesThem)
{
    FreshDataFolder();
    const auto antenna = [](const QByteArray& id, const QByteArray& maker, const QByteArray& code) {
        return "    <Rec_Antenna>\r\n      <AntID>" + id + "</AntID>\r\n      <AntNomenclature>FOLD-" + id +
               "</AntNomenclature>\r\n      <AntManufacturer>" + maker + "</AntManufacturer>\r\n      <AntType>40</AntType>\r\n"
               "      <AntennaTypeCode>" + code + "</AntennaTypeCode>\r\n      <Approved>Unapproved</Approved>\r\n"
               "    </Rec_Antenna>\r\n";
    };
    // In UTF-8, C5 BF is the long s and E2 84 AA the Kelvin sign. Folded by Unicode rules the
    // three antennas would share one maker and one type. By A-Z alone the first stands apart and
    // the other two fall together, which makes two makers and two types for three records.
    ASSERT_TRUE(Import(Document(antenna("1", "Ma\xC5\xBFt Radio", "\xE2\x84\xAA-Band Horn") +
                                    antenna("2", "Mast Radio", "K-Band Horn") + antenna("3", "MAST RADIO", "k-band horn"),
                                QByteArray(), "Antenna")))
        << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Antenna where AntNomenclature like 'FOLD-%'")), 3);
    // The question is put to the database, with its own comparison. A test in C++ might fold
    // letters differently and miss a record whose maker has no row.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Antenna a where AntNomenclature like 'FOLD-%' and not exists "
                                  "(select 1 from Manufacturer m where m.Manufacturer = a.AntManufacturer)")),
              0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Antenna a where AntNomenclature like 'FOLD-%' and not exists "
                                  "(select 1 from AntennaType t where t.AntennaTypeCode = a.AntennaTypeCode)")),
              0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Manufacturer where Manufacturer like '%t Radio'")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from AntennaType where AntennaTypeCode like '%-Band Horn'")), 2);
}

// Antenna types are kept by their code alone, and antennas name their type by the code alone: a
// code the data database knows under another entity type is that type, taken as it is, never a
// second row the key would refuse. An antenna type file brings its types themselves.
TEST_F(ImportRunTest, AnAntennaTypeCodeKnownUnderAnotherEntityTypeIsTheKnownType)
{
    const auto antenna = [](const char* id, const char* name, const char* antType, const char* code) {
        return QByteArray("    <Rec_Antenna>\r\n      <AntID>") + id + "</AntID>\r\n      <AntNomenclature>" + name +
               "</AntNomenclature>\r\n      <AntType>" + antType + "</AntType>\r\n      <AntennaTypeCode>" + code +
               "</AntennaTypeCode>\r\n      <Approved>Unapproved</Approved>\r\n    </Rec_Antenna>\r\n";
    };
    // Gives the rows of one code as "code/entity type/short code" in a fixed order, so that a
    // second row under another entity type would lengthen the list and show at once.
    const auto types = [this](const char* code) {
        QStringList out;
        RecordsetPtr rs = ddrs::OpenReadOnly(
            data, QStringLiteral("select AntennaTypeCode, EntityType, Code from AntennaType where AntennaTypeCode = '%1' "
                                 "order by EntityType")
                      .arg(QLatin1String(code)));
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            out << ddrs::Text(rs, QStringLiteral("AntennaTypeCode")) + u'/' + ddrs::Text(rs, QStringLiteral("EntityType")) +
                       u'/' + ddrs::Text(rs, QStringLiteral("Code"));
        ddrs::Close(rs);
        return out;
    };
    FreshDataFolder();
    rights.reviewEngineer = true;
    // DIPOLE is a Linear type of the template; the file's antenna is an aperture.
    ASSERT_TRUE(Import(Document(antenna("6", "AP-1", "01", "DIPOLE") + antenna("7", "AP-2", "74", "Harbor Helix") +
                                    antenna("8", "AP-3", "40", "Harbor Helix"),
                                QByteArray(), "Antenna")))
        << Told();
    // The antenna keeps its own AntType 01 while its code stands under Linear. The two do not
    // agree, yet no second DIPOLE row may be made, because the code alone is the key.
    EXPECT_EQ(types("DIPOLE"), QStringList{"DIPOLE/Linear/DIP"});
    // Two antennas bring the same new code with types 74 and 40. The first one met makes the row,
    // and 74 stands for Phased Array there; the second finds the code present and adds nothing.
    EXPECT_EQ(types("Harbor Helix"), QStringList{"Harbor Helix/Phased Array/XXX"}) << "the first entity type met";
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Antenna where AntennaTypeCode = 'DIPOLE' and AntType = '01'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Antenna where AntennaTypeCode = 'Harbor Helix'")), 2);
    QStringList listed;
    for (const DialogRecord& r : dialogs.Shown()) {
        EXPECT_FALSE(r.text.contains(QLatin1String("constraint"), Qt::CaseInsensitive)) << Told();
        if (r.title == QLatin1String("New Antenna Types"))
            listed << r.text;
    }
    // One message for the whole import, and its list ends with the single new code. DIPOLE was
    // known, so it must not be listed as new.
    ASSERT_EQ(listed.size(), 1) << Told();
    EXPECT_TRUE(listed[0].endsWith(QLatin1String("\r\n\r\n    Harbor Helix"))) << listed[0].toStdString();

    // A file of antenna types: each arrives as the file gives it, with no lookup row beside it.
    dialogs.ClearShown();
    ASSERT_TRUE(Import(Document("    <Rec_AntennaType>\r\n      <AntennaTypeCode>Bay Slot</AntennaTypeCode>\r\n"
                                "      <AntennaTypeID>40</AntennaTypeID>\r\n      <Code>BSL</Code>\r\n"
                                "      <EntityType>Linear</EntityType>\r\n    </Rec_AntennaType>\r\n",
                                QByteArray(), "AntennaType")))
        << Told();
    // The short code is the file's BSL and not XXX. With the types themselves in the file, the
    // step that fills in missing lookup rows has nothing to add.
    EXPECT_EQ(types("Bay Slot"), QStringList{"Bay Slot/Linear/BSL"}) << Told();
}

// The three counters of an unattended run must together account for every record of the kind. One
// record is made to differ from the file, so that two of the counters have something to count.
TEST_F(ImportRunTest, AnUnattendedImportCountsEveryRecordOfItsKindOnOneLine)
{
    // Every demo certification, one of which the database then holds in a newer version.
    const QString file = tmp.filePath(QStringLiteral("all.kvl"));
    {
        ExportRun exporter(*dd, data, folder);
        ExportRequest request;
        request.logicalRecordName = QStringLiteral("Certification");
        request.records = ddrs::OpenReadOnly(data, QStringLiteral("select * from Certification"));
        request.target = file;
        request.marking = QStringLiteral("UNCLASSIFIED");
        QString error;
        ASSERT_EQ(exporter.Run(request, error), ExportRun::Outcome::Written) << error.toStdString();
        ddrs::Close(request.records);
    }
    const int all = int(Rows(QStringLiteral("select count(*) from Certification")));
    ASSERT_GE(all, 3);
    // The stored record gets a later stamp after the export was written, so the file's version is
    // the older one. It is neither identical nor to be added, and goes to the third counter.
    ddrs::Execute(data, QStringLiteral("update Certification set Timestamp = '2030-01-01 00:00:00' where System = "
                                       "'Ridgeline Microwave Backbone'"));
    dd->SetAccessRights(&rights);
    ImportRun run(*dd, data);
    run.SetNoPrompt(true);
    ASSERT_TRUE(run.Run(file)) << Told();
    // With five certifications the counters read 0, 4 and 1. The number of rows stays the same,
    // which confirms that nothing was added under another heading.
    EXPECT_EQ(run.AddedOrReplaced(), 0);
    EXPECT_EQ(run.AlreadyPresent(), all - 1);
    EXPECT_EQ(run.SkippedOtherwise(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification")), all);
}

// The document is found whatever the letter case of its member's name, and read as it stands.
TEST_F(ImportRunTest, ADocumentMemberSpeltInOtherLetterCaseIsRead)
{
    for (const QString& member : {QStringLiteral("Export.xml"), QStringLiteral("EXPORT.XML")}) {
        SCOPED_TRACE(member.toStdString());
        FreshDataFolder();
        // Each spelling has a folder of its own. On a file system that ignores letter case the two
        // would otherwise be one file.
        const QString pack = tmp.filePath(QStringLiteral("cased-") + member);
        QDir().mkpath(pack);
        ASSERT_TRUE(QFile::copy(Document(Cert("41", "Cased")), pack + u'/' + member));
        const QString archive = pack + QStringLiteral(".kvl");
        QString error;
        ASSERT_TRUE(ziparchive::PackFolder(pack, archive, {member}, error)) << error.toStdString();
        dialogs.ClearShown();
        EXPECT_TRUE(Import(archive)) << Told();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Cased'")), 1);
        EXPECT_EQ(Told().find("cannot be"), std::string::npos) << Told();
    }
}

// The fields that name a record (its stamp, the equipment's coordination number) may be left out
// of a file: an empty field names the record as well as a filled one, so the second import of
// the same file finds every record the first added, on the list and unattended.
TEST_F(ImportRunTest, RecordsWithoutTheirStampOrCoordinationNumberAreFoundAgain)
{
    struct Kind {
        QByteArray kind, key, name;
    };
    const Kind kinds[] = {{"Certification", "CertificationID", "System"}, {"Transmitter", "TxID", "TxNomenclature"},
                          {"Receiver", "RxID", "RxNomenclature"},          {"Antenna", "AntID", "AntNomenclature"},
                          {"Location", "LocationID", "City"}};
    // Writes a record with or without its stamp and, for equipment, with or without its
    // coordination number. A certification keeps its number in every form, and a location has
    // none, so for these two the last argument changes nothing.
    const auto record = [](const Kind& k, int id, bool stamp, bool coordination) {
        QByteArray r = "    <Rec_" + k.kind + ">\r\n      <" + k.key + ">" + QByteArray::number(id) + "</" + k.key +
                       ">\r\n      <" + k.name + ">Unnamed " + QByteArray::number(id) + "</" + k.name + ">\r\n";
        if (k.kind == "Certification")
            r += "      <Agency>AF</Agency>\r\n      <Stage>4</Stage>\r\n      <CoordinationID>J/F 12</CoordinationID>\r\n";
        else if (k.kind == "Location")
            r += "      <StateCountry>ZZ</StateCountry>\r\n";
        else if (coordination)
            r += "      <CoordinationID>J/F 12</CoordinationID>\r\n";
        r += "      <Approved>Unapproved</Approved>\r\n";
        if (stamp)
            r += "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n";
        return r + "    </Rec_" + k.kind + ">\r\n";
    };
    for (const bool unattended : {false, true}) {
        FreshDataFolder();
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.kind.constData()) + (unattended ? " unattended" : " through the list"));
            // Without a stamp; equipment also without its coordination number, with and without a stamp.
            QByteArray records = record(k, 21, false, true);
            // Certifications and locations bring one record, without a stamp. Equipment brings
            // three: 21 lacks the stamp, 22 lacks stamp and number, 23 lacks the number alone. An
            // empty field is part of the identity, so these must be told apart and not taken for
            // one another.
            int present = 1;
            if (k.kind != "Certification" && k.kind != "Location") {
                records += record(k, 22, false, false) + record(k, 23, true, false);
                present = 3;
            }
            const QString file = Document(records, QByteArray(), k.kind);
            const QString count = QStringLiteral("select count(*) from %1 where %2 like 'Unnamed %'")
                                      .arg(QString::fromLatin1(k.kind), QString::fromLatin1(k.name));
            for (int pass = 1; pass <= 2; ++pass) {
                SCOPED_TRACE(pass);
                dialogs.ClearShown();
                if (unattended) {
                    dd->SetAccessRights(&rights);
                    ImportRun run(*dd, data);
                    run.SetNoPrompt(true);
                    ASSERT_TRUE(run.Run(file)) << Told();
                    // In the first pass all records are new, in the second all are present. With
                    // three records the pairs are 3 and 0, then 0 and 3.
                    EXPECT_EQ(run.AddedOrReplaced(), pass == 1 ? present : 0);
                    EXPECT_EQ(run.AlreadyPresent(), pass == 1 ? 0 : present);
                } else {
                    ASSERT_TRUE(Import(file, false)) << Told();
                    // The list must have exactly these rows, since the loop after it looks at each
                    // of them for the result of the pass.
                    ASSERT_EQ(lastRows.RowCount(), present);
                    for (int i = 1; i <= present; ++i)
                        EXPECT_EQ(lastRows.Action(i), pass == 1 ? ImportTexts::kAdded : ImportTexts::kSkipped);
                }
                EXPECT_EQ(Rows(count), present);
            }
        }
    }
}

// Every attachment's folder is looked through before anything in any of them is deleted: a link
// in the folder of the last attachment refuses the import with the files earlier records of the
// same numbers left in every folder still there.
TEST_F(ImportRunTest, ALinkInAnyAttachmentsFolderRefusesTheImportBeforeAnyFolderIsEmptied)
{
    const QString file = ExportWithTwoAttachments();
    // Fills the numbers 1 to 200, so that the attachments meet a folder with an old file whichever
    // number of this range they get. The folders also belong to State(), which is how an emptied
    // one is noticed.
    const auto plantStale = [this] {
        for (int id = 1; id <= 200; ++id) {
            QDir().mkpath(folder + QStringLiteral("/Attachments/%1").arg(id));
            QFile stale(folder + QStringLiteral("/Attachments/%1/stale.txt").arg(id));
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        }
    };
    // The numbers the attachments get in a fresh folder, the last one placed last.
    FreshDataFolder();
    plantStale();
    ASSERT_TRUE(Import(file, false)) << Told();
    // The numbers are learned from a real import, because they depend on the database and not on
    // the file. Starting from the same fresh folder again, the attachments get the same ones.
    const QStringList used = AttachmentIds();
    ASSERT_EQ(used.size(), 2);

    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The link is put once into the folder of each attachment. With it in the second, a run that
    // emptied the folders one after the other would have cleared the first before it met the link.
    for (const QString& planted : used) {
        SCOPED_TRACE(planted.toStdString());
        FreshDataFolder();
        plantStale();
        ASSERT_TRUE(QFile::link(outside.path(), folder + QStringLiteral("/Attachments/") + planted + QStringLiteral("/b.lnk")));
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(file, false));
        EXPECT_NE(Told().find("link"), std::string::npos) << Told();
        EXPECT_EQ(State().toStdString(), before.toStdString()) << "every folder keeps the files left there";
    }
}

// Every attachment folder an import fills is checked before any is touched, and the folders are
// filled anew together: a refusal at any of them, however late, leaves every folder as it was,
// the files an earlier record of the same number left there included.
TEST_F(ImportRunTest, ARefusedImportLeavesEveryAttachmentFolderAsItWas)
{
    const QString file = ExportWithTwoAttachments();
    // The numbers the attachments get in a fresh folder, in the order they are placed.
    FreshDataFolder();
    ASSERT_TRUE(Import(file, false)) << Told();
    const QStringList used = AttachmentIds();
    ASSERT_EQ(used.size(), 2);
    // Every file below Attachments with its text, and every entry of the folder itself.
    const auto attachments = [this] {
        QStringList seen;
        const QString root = folder + QStringLiteral("/Attachments");
        // The names at the top of the folder are taken as well as the files, so that an empty
        // folder or one moved aside under another name also changes the text.
        seen << QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            QFile f(it.next());
            // Each file is noted with its content, since a file replaced by one of the same name
            // would otherwise go unseen. One that cannot be opened is noted with a question mark.
            seen << QDir(root).relativeFilePath(f.fileName()) + u'=' +
                        QString::fromUtf8(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
        }
        return seen.join(u'\n').toStdString();
    };
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    struct Case {
        const char* name;
        // What stands where the failing folder goes; False when it cannot be made here.
        std::function<bool(const QString& path)> plant;
        const char* told;
    };
    // Held outside the cases, because the folder has to stay fixed after plant has returned and
    // until the import is over. Resetting it releases the folder again.
    std::unique_ptr<testsupport::ScopedUnmovableFolder> unmovable;
    bool skipped = false;
    const Case cases[] = {
        {"a plain file where the folder goes",
         [&](const QString& path) {
             write(path, "a file of the user's");
             return true;
         },
         "is a file where its attachment folder goes"},
        // Checked alike, the folder passes; it fails only when it is to be moved aside.
        {"a folder that cannot be moved aside",
         [&](const QString& path) {
             QDir().mkpath(path);
             write(path + QStringLiteral("/left.txt"), "left by an earlier record");
             unmovable = std::make_unique<testsupport::ScopedUnmovableFolder>(path);
             return unmovable->Works();
         },
         "could not be replaced"},
    };
    for (const Case& c : cases) {
        // Each obstacle is tried at the first and at the second attachment. At the second, the
        // first folder may already have been dealt with, and what was done to it has to be undone.
        for (const int failing : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " at attachment " + std::to_string(failing + 1));
            FreshDataFolder();
            // With two attachments 1 - failing is the other one. Its folder gets files of an
            // earlier record, and these are what the refusal must leave in place.
            const QString kept = folder + QStringLiteral("/Attachments/") + used[1 - failing];
            QDir().mkpath(kept);
            write(kept + QStringLiteral("/PathProfiles.txt"), "an earlier record's profile");
            write(kept + QStringLiteral("/Other.txt"), "an earlier record's other file");
            const QString path = folder + QStringLiteral("/Attachments/") + used[failing];
            // A file system that cannot hold a folder in place makes the case impossible. It is
            // noted and passed over, and the other case still runs.
            if (!c.plant(path)) {
                unmovable.reset();
                skipped = true;
                continue;
            }
            const QString before = State();
            const std::string filesBefore = attachments();
            dialogs.ClearShown();
            EXPECT_FALSE(Import(file, false));
            EXPECT_NE(Told().find(c.told), std::string::npos) << Told();
            EXPECT_NE(Told().find(QDir::toNativeSeparators(path).toStdString()), std::string::npos) << Told();
            EXPECT_EQ(attachments(), filesBefore);
            EXPECT_EQ(State().toStdString(), before.toStdString());
            // Released before the next round, which begins with a new data folder and has to be
            // able to clear the old one away.
            unmovable.reset();
        }
    }
    // Once the way is clear the import fills both folders with the file's files alone.
    FreshDataFolder();
    const QString stale = folder + QStringLiteral("/Attachments/") + used[0];
    QDir().mkpath(stale);
    write(stale + QStringLiteral("/Other.txt"), "an earlier record's other file");
    ASSERT_TRUE(Import(file, false)) << Told();
    // The folder holds the two attachments and nothing else, so what was moved aside while they
    // were filled has been removed as well.
    EXPECT_EQ(QDir(folder + QStringLiteral("/Attachments")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              used);
    for (const QString& id : used)
        EXPECT_EQ(QDir(folder + QStringLiteral("/Attachments/") + id).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << id.toStdString();
    // Reported at the end, after all that could be run has been checked. A skip in the middle
    // would have hidden the results that follow.
    if (skipped)
        GTEST_SKIP() << "a folder could not be held in place on this file system: that case did not run";
}

// The commit is the apply's last step that can fail: one that fails (another program reading the
// data file holds it) takes the rows and the files placed for them away, and every attachment
// folder is as it was; once the commit is through, the files are the stored ones.
TEST_F(ImportRunTest, ACommitThatFailsLeavesEveryAttachmentFolderAsItWas)
{
    const QString file = ExportWithTwoAttachments();
    FreshDataFolder();
    PlantStaleAttachmentFolders();
    const QString before = State();
    auto reader = std::make_shared<db::Connection>();
    std::unique_ptr<db::Connection::ReadSnapshot> reading;
    // Opens a second connection and reads through it just before the apply, so a read of the data
    // file is under way when the commit wants to write. The count is there to make the snapshot a
    // real read. The shortened wait lets the commit give up after 200 ms.
    beforeApply = [&](ImportList&) {
        reader->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        reading = std::make_unique<db::Connection::ReadSnapshot>(*reader);
        ddrs::Scalar(reader, QStringLiteral("select count(*) from Certification"));
        data->SetBusyTimeout(200);
    };
    // Undoes the hindrance as soon as the apply is over: first the snapshot, then the connection
    // it belongs to, and last the usual waiting time. State() below then reads the database
    // without the reader in its way.
    afterApply = [&] {
        reading.reset();
        reader->Close();
        data->SetBusyTimeout(db::Connection::kBusyTimeoutMs);
    };
    dialogs.ClearShown();
    EXPECT_FALSE(Import(file, false));
    EXPECT_NE(Told().find("Error importing data."), std::string::npos) << Told();
    EXPECT_EQ(State().toStdString(), before.toStdString());

    // The hooks are taken away, so the second import of the same file runs free. Its success shows
    // that the commit was the one thing that stood against the first.
    beforeApply = {};
    afterApply = {};
    ASSERT_TRUE(Import(file, false)) << Told();
    EXPECT_EQ(ExpectEachAttachmentFolderHoldsItsFileOnly(), 2);
}

// A text longer than its field holds is never cut or dropped: the file is refused, naming the
// record, the field, the text's length and the field's; the longest text a field holds arrives
// whole.
TEST_F(ImportRunTest, ATextLongerThanItsFieldRefusesTheFile)
{
    FreshDataFolder();
    const auto transmitter = [](const QByteArray& name, const QByteArray& model) {
        return "    <Rec_Transmitter>\r\n      <TxID>7</TxID>\r\n      <TxNomenclature>" + name +
               "</TxNomenclature>\r\n      <TxModel>" + model +
               "</TxModel>\r\n      <CoordinationID>J/F 12</CoordinationID>\r\n"
               "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
               "    </Rec_Transmitter>\r\n";
    };
    const auto attachment = [](const QByteArray& name) {
        return "      <Rec_CertificationAttachment>\r\n        <CertificationAttachmentID>5</CertificationAttachmentID>\r\n"
               "        <CertificationID>41</CertificationID>\r\n        <FileName>" + name +
               "</FileName>\r\n      </Rec_CertificationAttachment>\r\n";
    };
    // The lengths lie just beyond the limit and far beyond it: 51 and 60 for a name of 50, 300 for
    // a model, 256 for a file name of 255. The message must give the length found and the length
    // allowed, so both numbers are in the expected parts.
    const struct {
        const char* name;
        QString file;
        QStringList told;   // in the message, in this order
    } cases[] = {
        {"a nomenclature of 51 letters", Document(transmitter(QByteArray(51, 'N'), "M"), QByteArray(), "Transmitter"),
         {"The Transmitter.TxNomenclature \"NNNN", "(Transmitter record 1 of the file)",
          "is 51 characters long; the field holds at most 50.", "Nothing was imported."}},
        {"another nomenclature, of 60 letters",
         Document(transmitter(QByteArray(60, 'O'), "M"), QByteArray(), "Transmitter"),
         {"Transmitter.TxNomenclature", "is 60 characters long; the field holds at most 50."}},
        {"a model of 300 letters", Document(transmitter("Named", QByteArray(300, 'M')), QByteArray(), "Transmitter"),
         {"Transmitter.TxModel", "is 300 characters long; the field holds at most 50."}},
        {"an attachment's file name of 256 bytes", Document(Cert("41", "Attached", attachment(QByteArray(256, 'f')))),
         {"CertificationAttachment.FileName",
          "(Certification record 1 of the file, named \"AF - Attached - 4\", CertificationID = 41)",
          "is 256 characters long; the field holds at most 255.", "Nothing was imported."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(c.file));
        ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
        const DialogRecord& shown = dialogs.Shown().first();
        EXPECT_EQ(shown.title, QStringLiteral("KAVLO Import ERROR"));
        qsizetype at = 0;
        for (const QString& part : c.told) {
            const qsizetype found = shown.text.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << "\n" << Told();
            at = std::max<qsizetype>(found, 0);
        }
        EXPECT_EQ(State().toStdString(), before.toStdString());
    }
    // The other side of the limit: exactly 50 characters in both fields. The row is asked for by
    // the whole texts, so one that had lost its last character would not be found.
    const QByteArray name(50, 'N'), model(50, 'M');
    ASSERT_TRUE(Import(Document(transmitter(name, model), QByteArray(), "Transmitter"))) << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Transmitter where TxNomenclature = '%1' and TxModel = '%2'")
                       .arg(QString::fromLatin1(name), QString::fromLatin1(model))),
              1);
}

// A value outside its field's one-letter codes, and a row the record cannot hold (a link's station
// class of a radio service the link does not hold, or whose service was renamed, or one whose
// service is empty or 0, or whose line is 0, which the clean-up drops as it drops the others) are
// refused by record and field, not changed or dropped without a word.
TEST_F(ImportRunTest, ARowTheRecordCannotHoldRefusesTheFile)
{
    const QByteArray document = Member(ExportOf(QStringLiteral("Ridgeline Microwave Backbone")), ExchangeFormat::kDocument);
    ASSERT_FALSE(document.isEmpty());
    FreshDataFolder();
    // The first row of the element, one of its fields given another value.
    const auto changed = [&](const QByteArray& element, const QByteArray& field, const QByteArray& value) {
        QByteArray text = document;
        const qsizetype at = text.indexOf("<Rec_" + element);
        const qsizetype start = text.indexOf("<" + field + ">", at);
        const qsizetype end = text.indexOf("</" + field + ">", start);
        // Makes sure that the field was found inside this row and not in a later one. Without the
        // check the change could land elsewhere, and the case would test something else than its
        // name says.
        EXPECT_TRUE(at >= 0 && start > at && end > start && end < text.indexOf("</Rec_" + element + ">", at));
        text.replace(start, end - start, "<" + field + ">" + value);
        const QString path = tmp.filePath(QStringLiteral("changed%1.xml").arg(++documents));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    };
    // In the second case the service itself is renamed and the station class still carries the old
    // name. The message speaks of the station class row all the same, as that is the one left
    // without its partner; its expected text therefore stops before the name.
    const struct {
        const char* element;
        const char* field;
        const char* value;
        const char* told;  // how the station class row names its link
    } cases[] = {
        {"SelStnClasses", "RadioService", "Renamed Service", "RadioService = 'Renamed Service'"},
        {"SelRadioSrvc", "RadioService", "Renamed Service", "RadioService = '"},
        {"SelStnClasses", "RadioService", "", "RadioService = ''"},
        {"SelStnClasses", "RadioService", "0", "RadioService = '0'"},
        {"SelStnClasses", "LineID", "0", "LineID = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.field + " " + c.value);
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(changed(c.element, c.field, c.value)));
        ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
        const QString text = dialogs.Shown().first().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("The import file is refused.\r\n\r\nA SelStnClasses row of the file ("))) << Told();
        for (const char* said : {c.told, ", in the Certification AF - Ridgeline Microwave Backbone",
                                 ") has no SelRadioSrvc row of the file with its LineID and RadioService, so the record "
                                 "cannot hold it."})
            EXPECT_TRUE(text.contains(QLatin1String(said))) << said << "\n" << Told();
        EXPECT_EQ(State().toStdString(), before.toStdString());
    }
}

// An old attachment folder whose files cannot all be removed once the rows are committed (a file
// the system keeps) is told on both roads, with where its files were left, as a note on work done.
TEST_F(ImportRunTest, OldAttachmentFilesThatCannotBeRemovedAreToldWhereTheyWereLeft)
{
    const QByteArray attachment =
        "      <Rec_CertificationAttachment>\r\n        <CertificationAttachmentID>1</CertificationAttachmentID>\r\n"
        "        <CertificationID>41</CertificationID>\r\n        <FileName>Second.txt</FileName>\r\n"
        "      </Rec_CertificationAttachment>\r\n";
    // The two roads set old files aside differently: the purge moves the whole Attachments folder,
    // the list just the folder of the one attachment. The message has to name the right place in
    // both cases.
    for (const bool purge : {false, true}) {
        SCOPED_TRACE(purge ? "purge and replace" : "the list");
        FreshDataFolder();
        rights.certifier = purge;
        const QString old = folder + QStringLiteral("/Attachments/1/Second.txt");
        QDir().mkpath(QFileInfo(old).path());
        {
            QFile f(old);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // The file itself is fixed here, not its folder. The folder can still be moved aside, so
        // the import goes through, and the trouble comes afterwards when the old files are to be
        // deleted.
        testsupport::ScopedUnmovableFolder kept(old);
        if (!kept.Works())
            GTEST_SKIP() << "the immutable flag cannot be set here";
        const QString file =
            Archive(Document(Cert("41", "Kept", attachment), purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : ""),
                    {{QStringLiteral("Attachments/1/Second.txt"), "new"}});
        dialogs.ClearShown();
        ASSERT_TRUE(Import(file)) << Told();
        const QString id = CStr(ddrs::Scalar(data, QStringLiteral("select CertificationAttachmentID from CertificationAttachment")));
        QFile placed(folder + QStringLiteral("/Attachments/") + id + QStringLiteral("/Second.txt"));
        ASSERT_TRUE(placed.open(QIODevice::ReadOnly));
        EXPECT_EQ(placed.readAll(), "new");
        QString left = folder + QStringLiteral("/Attachments.replaced");
        if (!purge) {
            // The list leaves the folder beside the new one, under the attachment's number with an
            // ending that is not known beforehand. It is therefore looked up by its beginning, and
            // exactly one must be there.
            const QStringList aside = QDir(folder + QStringLiteral("/Attachments"))
                                          .entryList({QStringLiteral("1.replaced-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
            ASSERT_EQ(aside.size(), 1);
            left = folder + QStringLiteral("/Attachments/") + aside.first();
        }
        const QString leftFile = left + (purge ? QStringLiteral("/1/Second.txt") : QStringLiteral("/Second.txt"));
        testsupport::ScopedUnmovableFolder release(leftFile);  // its end lets the test's folder go
        ASSERT_TRUE(QFileInfo::exists(leftFile));
        QStringList told;
        for (const DialogRecord& r : dialogs.Shown())
            if (r.text.contains(QLatin1String("could not all be removed"))) {
                told << r.text;
                // The import did its work: an unattended run that tells it has done what was asked.
                EXPECT_TRUE(r.buttons & vbWorkDoneNote) << Told();
            }
        ASSERT_EQ(told.size(), 1) << Told();
        // The path is compared in the platform's own form, since it is meant to be used by the
        // user who has to remove the folder.
        EXPECT_TRUE(told.first().contains(QStringLiteral("they are left in ") + QDir::toNativeSeparators(left) +
                                          QStringLiteral(". Remove that folder once they are no longer needed")))
            << Told();
    }
}

// In a file of several kinds, a refusal names the record by its own kind, its number among the
// records of that kind and its name; a length is told in characters as the user counts them.
TEST_F(ImportRunTest, ARefusalNamesTheRecordByItsOwnKindNumberAndName)
{
    FreshDataFolder();
    const auto transmitter = [](const QByteArray& id, const QByteArray& name, const QByteArray& model) {
        return "    <Rec_Transmitter>\r\n      <TxID>" + id + "</TxID>\r\n      <TxNomenclature>" + name +
               "</TxNomenclature>\r\n      <TxModel>" + model + "</TxModel>\r\n      <CoordinationID>J/F 12</CoordinationID>\r\n"
               "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
               "    </Rec_Transmitter>\r\n";
    };
    const auto location = [](const QByteArray& stamp) {
        return "    <Rec_Location>\r\n      <LocationID>3</LocationID>\r\n      <LocationType>C</LocationType>\r\n"
               "      <StateCountry>ZZ</StateCountry>\r\n      <City>Anchorage</City>\r\n"
               "      <Approved>Unapproved</Approved>\r\n      <Timestamp>" + stamp + "</Timestamp>\r\n    </Rec_Location>\r\n";
    };
    // Written out by hand, because three kinds are needed in one file. The certification is the
    // top kind and is counted alone in the header; the transmitters and locations follow as
    // records that come with it, and the numbers in a refusal count within their own kind.
    const auto file = [&](const QByteArray& transmitters, const QByteArray& locations) {
        const QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<KAVLO>\r\n"
                               "  <FileType>KAVLO Export File</FileType>\r\n  <Version>" +
                               ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()).toUtf8() +
                               "</Version>\r\n  <TopLogicalRecordName>Certification</TopLogicalRecordName>\r\n"
                               "  <TopRecordCount>1</TopRecordCount>\r\n  <LogRec_Certification>\r\n" + Cert("41", "Told") +
                               "  </LogRec_Certification>\r\n  <LogRec_Transmitter>\r\n" + transmitters +
                               "  </LogRec_Transmitter>\r\n  <LogRec_Location>\r\n" + locations +
                               "  </LogRec_Location>\r\n</KAVLO>\r\n";
        const QString path = tmp.filePath(QStringLiteral("kinds%1.xml").arg(++documents));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(doc);
        return path;
    };
    // Each of these four-byte characters takes two UTF-16 units. With the x after them, 25 make 26
    // characters for the reader but 51 units for the field, one more than its 50, which is why the
    // message gives both numbers.
    QByteArray emoji;
    for (int i = 0; i < 25; ++i)
        emoji += "\xF0\x9F\x98\x80";
    // A good record of each kind, put before the faulty one. The refusal has to say "record 2", so
    // a count that started anew or ran across the kinds would show.
    const QByteArray first = transmitter("7", "First", "M"), place = location("1/2/2020 3:04:05 AM");
    const struct {
        const char* name;
        QString file;
        QStringList told;   // in the message, in this order
    } cases[] = {
        {"a model too long in the second transmitter", file(first + transmitter("8", "Second", QByteArray(51, 'M')), place),
         {"The Transmitter.TxModel \"MMMM", "(Transmitter record 2 of the file, named \"Second\")",
          "is 51 characters long; the field holds at most 50."}},
        {"a name of 25 emoji and a letter", file(first + transmitter("8", emoji + "x", "M"), place),
         {"The Transmitter.TxNomenclature \"\xF0\x9F\x98\x80", "(Transmitter record 2 of the file)",
          "is 26 characters long, which the field counts as 51 (a character beyond the common ones, such as an emoji, "
          "counts as two there); the field holds at most 50."}},
        {"a location's stamp that is no date", file(first, place + location("someday")),
         {"The Location.Timestamp \"someday\" (Location record 2 of the file, named \"ZZ - Anchorage\")"}},
        {"two transmitters of one key", file(first + transmitter("7", "Again", "M"), place),
         {"The file holds two Transmitter rows with the same", "(Transmitter record 2 of the file, named \"Again\")"}},
        {"a classification letter that is none", Document(Cert("41", "Told", "      <AppSecurity>A</AppSecurity>\r\n")),
         {"The Certification.AppSecurity \"A\" (Certification record 1 of the file, named \"AF - Told - 4\") is none of "
          "the field's codes (U, C, S, T).", "Nothing was imported."}},
        {"a location type that is none",
         file(first, place + QByteArray(place).replace("<LocationType>C<", "<LocationType>A<")),
         {"The Location.LocationType \"A\" (Location record 2 of the file) is none of the field's codes (C, R, P, L, "
          "G, S)."}},
        {"a certification's child row",
         Document(Cert("41", "Told", "      <Rec_Stations>\r\n        <StationID>5</StationID>\r\n"
                                                                    "        <CertificationID>41</CertificationID>\r\n      </Rec_Stations>\r\n"
                                                                    "      <Rec_Stations>\r\n        <StationID>5</StationID>\r\n"
                                                                    "        <CertificationID>41</CertificationID>\r\n      </Rec_Stations>\r\n")),
         {"(Certification record 1 of the file, named \"AF - Told - 4\", CertificationID = 41)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = State();
        dialogs.ClearShown();
        EXPECT_FALSE(Import(c.file));
        ASSERT_EQ(dialogs.Shown().size(), 1) << Told();
        const QString& text = dialogs.Shown().first().text;
        qsizetype at = 0;
        for (const QString& part : c.told) {
            const qsizetype found = text.indexOf(part, at);
            EXPECT_GE(found, 0) << part.toStdString() << "\n" << Told();
            at = std::max<qsizetype>(found, 0);
        }
        // Long texts are shortened in the message. A high surrogate must be followed by a low one
        // and a low one preceded by a high one, or the cut has gone through the middle of a
        // character.
        for (qsizetype i = 0; i < text.size(); ++i)
            EXPECT_FALSE(text.at(i).isHighSurrogate() ? i + 1 == text.size() || !text.at(i + 1).isLowSurrogate()
                                                      : text.at(i).isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
                << "no character is cut in half, at " << i;
        EXPECT_EQ(State().toStdString(), before.toStdString());
    }
    // A code of a list the program swaps by the record is no refusal: a top secret
    // certification's downgrade to secret.
    ASSERT_TRUE(Import(Document(Cert("41", "Downgraded", "      <AppSecurity>T</AppSecurity>\r\n"
                                                         "      <DowngradeLevel>S</DowngradeLevel>\r\n"))))
        << Told();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Certification where System = 'Downgraded'")), 1);
}

// The old records a replace takes away are deleted under a bar of their own, moved at each of
// them; its Cancel does not stop the apply half-way there.
TEST_F(ImportRunTest, DeletingReplacedRecordsMovesItsBarAtEachOfThem)
{
    FreshDataFolder();
    // Three transmitters with keys and names of their own. They are imported once to be present,
    // and a second time to be replaced.
    QByteArray records;
    for (int id = 1; id <= 3; ++id)
        records += "    <Rec_Transmitter>\r\n      <TxID>" + QByteArray::number(id) +
                   "</TxID>\r\n      <TxNomenclature>Replaced " + QByteArray::number(id) +
                   "</TxNomenclature>\r\n      <CoordinationID>J/F 12</CoordinationID>\r\n"
                   "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
                   "    </Rec_Transmitter>\r\n";
    const QString file = Document(records, QByteArray(), "Transmitter");
    ASSERT_TRUE(Import(file)) << Told();
    const QString line = QStringLiteral("Deleting replaced records.  Please wait...");
    QList<std::pair<long, long>> moved;   // position, total
    // Notes the position at each call that belongs to this bar, and answers with Cancel every
    // time. The import must nevertheless finish, because stopping between two deletes would leave
    // the replaced records half gone.
    progress = [&](const QString& shown, long position, long total) {
        if (shown != line)
            return false;
        moved.append({position, total});
        return true;   // Cancel, pressed all along
    };
    int rows = 0;
    // The list offers to skip identical records, so the decision is set to Replace for each row
    // before the apply.
    ASSERT_TRUE(Import(file, false, [&rows](ImportListRows& list) {
        rows = list.RowCount();
        for (int i = 1; i <= list.RowCount(); ++i)
            list.SetAction(i, ImportTexts::kReplace);
    })) << Told();
    ASSERT_EQ(rows, 3);
    // The bar starts at 0 and moves once after each record, so three records give four positions,
    // the last equal to the total.
    EXPECT_EQ(moved, (QList<std::pair<long, long>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    for (int i = 1; i <= rows; ++i)
        EXPECT_EQ(lastRows.Action(i), ImportTexts::kReplaced);
    // Still three: each old record is gone and its replacement has arrived. Six would mean that
    // the old ones had stayed.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from Transmitter where TxNomenclature like 'Replaced %'")), 3);
}

// On both roads, the list and purge and replace, the member of an attachment or an icon is found
// whatever its letter case, as every member of the file is, and lands under the name its row
// gives it; a member no row names is not unpacked. A row whose member the file lacks refuses the
// file, and so do two members whose names differ only in letter case.
TEST_F(ImportRunTest, AMemberSpeltInOtherLetterCaseArrivesUnderItsRowsName)
{
    const QByteArray attachment =
        "      <Rec_CertificationAttachment>\r\n        <CertificationAttachmentID>5</CertificationAttachmentID>\r\n"
        "        <CertificationID>41</CertificationID>\r\n        <FileName>PathProfiles.txt</FileName>\r\n"
        "      </Rec_CertificationAttachment>\r\n";
    const QByteArray toa =
        "    <Rec_TableOfAllocation>\r\n      <ToaID>2</ToaID>\r\n      <ToaName>Cased</ToaName>\r\n"
        "      <Approved>Unapproved</Approved>\r\n      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n"
        "      <Rec_StationPalette>\r\n        <ToaID>2</ToaID>\r\n        <PaletteType>Fixed</PaletteType>\r\n"
        "        <PaletteIconFilename>Tower.ico</PaletteIconFilename>\r\n      </Rec_StationPalette>\r\n"
        "    </Rec_TableOfAllocation>\r\n";
    // One description serves both sorts of member, so the checks are the same for an attachment
    // and an icon. landed is a query and not a fixed path, since the attachment's number in the
    // database need not be the 5 of the file.
    struct Kind {
        const char* what;
        QByteArray kind, records;
        QString named;             // the member as its row names it
        QStringList spellings;     // the same member in other letter cases
        QString unnamed;           // a member no row names
        QString landed;            // where the row's file is to land: a query giving its path below the data folder
        QString lacking;           // the refusal of a file without the member
    };
    const Kind kinds[] = {
        {"an attachment", "Certification", Cert("41", "Cased", attachment), QStringLiteral("Attachments/5/PathProfiles.txt"),
         {QStringLiteral("Attachments/5/pathprofiles.txt"), QStringLiteral("ATTACHMENTS/5/PATHPROFILES.TXT")},
         QStringLiteral("Attachments/6/Unnamed.txt"),
         QStringLiteral("select 'Attachments/' & CertificationAttachmentID & '/' & FileName from CertificationAttachment "
                        "where FileName = 'PathProfiles.txt'"),
         QStringLiteral("The attachment Attachments/5/PathProfiles.txt is not in the import file.")},
        {"an icon", "TableOfAllocation", toa, QStringLiteral("Icons/Tower.ico"),
         {QStringLiteral("Icons/tower.ico"), QStringLiteral("ICONS/TOWER.ICO")}, QStringLiteral("Icons/Unnamed.ico"),
         QStringLiteral("select 'Icons/' & PaletteIconFilename from StationPalette where PaletteIconFilename = 'Tower.ico'"),
         QStringLiteral("The icon Icons/Tower.ico is not in the import file.")},
    };
    // The files below the data folder's folder of the kind.
    const auto files = [this](const QString& root) {
        QStringList found;
        QDirIterator it(folder + u'/' + root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        return found;
    };
    for (const Kind& k : kinds)
        for (const bool purge : {false, true}) {
            rights.certifier = purge;
            const QByteArray header = purge ? "  <PurgeReplace>True</PurgeReplace>\r\n" : "";
            const QString root = k.named.section(u'/', 0, 0);
            for (const QString& member : k.spellings) {
                SCOPED_TRACE(std::string(k.what) + (purge ? ", purge and replace, " : ", the list, ") + member.toStdString());
                FreshDataFolder();
                const QString file = Archive(Document(k.records, header, k.kind),
                                             {{member, "file data"}, {k.unnamed, "no row's"}});
                dialogs.ClearShown();
                ASSERT_TRUE(Import(file, purge)) << Told();
                const QString landed = CStr(ddrs::Scalar(data, k.landed));
                // (The query's comparison is blind to letter case; the row's name is compared here.)
                EXPECT_TRUE(landed.endsWith(u'/' + k.named.section(u'/', -1))) << landed.toStdString() << ": the row keeps its name";
                // The one file expected is the row's. The archive also held a member that no row
                // names, and it must not appear here.
                EXPECT_EQ(files(root), QStringList{landed});
                QFile f(folder + u'/' + landed);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), "file data");
            }
            const std::pair<const char*, QList<QPair<QString, QByteArray>>> refused[] = {
                {"no member", {{k.unnamed, "x"}}},
                {"two members", {{k.named, "one"}, {k.spellings.first(), "other"}}},
            };
            // The first file lacks the member and holds another in its place; the second holds it
            // twice in different letter case. In the first there is nothing to take, in the second
            // no way to tell which one the row means.
            for (const auto& [why, members] : refused) {
                SCOPED_TRACE(std::string(k.what) + (purge ? ", purge and replace, " : ", the list, ") + why);
                FreshDataFolder();
                const QString file = Archive(Document(k.records, header, k.kind), members);
                const QString before = State(false);
                dialogs.ClearShown();
                EXPECT_FALSE(Import(file, purge));
                const QString told = members.size() == 1 ? k.lacking
                                                         : QStringLiteral(" differ only in letter case, and the import "
                                                                          "takes them for one");
                EXPECT_NE(Told().find(told.toStdString()), std::string::npos) << Told();
                // Both spellings have to be named, as the user can settle the matter just by
                // looking for the two in the file.
                if (members.size() == 2) {
                    for (const auto& m : members)
                        EXPECT_NE(Told().find(m.first.toStdString()), std::string::npos) << Told();
                }
                EXPECT_EQ(State(false).toStdString(), before.toStdString());
            }
        }
}

// A link in an attachment's folder is refused for what it is, a link, and where it leads is
// told as it is written, inside the folder or out of it.
TEST_F(ImportRunTest, ALinkInAnAttachmentsFolderIsToldAsTheLinkItIs)
{
    const QString file = ExportOf(QStringLiteral("Ridgeline Microwave Backbone"));
    FreshDataFolder();
    ASSERT_TRUE(Import(file, false)) << Told();
    // The number the attachment gets is learned from a first import. A new data folder numbers in
    // the same way, so the link can be planted where the second import will place the file.
    const QString id = CStr(ddrs::Scalar(data, QStringLiteral("select min(CertificationAttachmentID) from "
                                                              "CertificationAttachment")));
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // One link leads to a name inside the folder itself, the other to a folder elsewhere. Both are
    // refused for being links, with the target given as it is written and not resolved to a full
    // path.
    for (const QString& target : {QStringLiteral("PathProfiles.txt"), outside.path()}) {
        SCOPED_TRACE(target.toStdString());
        FreshDataFolder();
        const QString link = folder + QStringLiteral("/Attachments/") + id + QStringLiteral("/b.lnk");
        QDir().mkpath(QFileInfo(link).path());
        ASSERT_TRUE(QFile::link(target, link));
        dialogs.ClearShown();
        EXPECT_FALSE(Import(file, false));
        const std::string told = Told();
        EXPECT_NE(told.find("'" + link.toStdString() + "' is a link (to '" + target.toStdString() + "')"),
                  std::string::npos)
            << told;
        EXPECT_EQ(told.find("outside"), std::string::npos) << told;
    }
}

// A file that is there but may not be read is told as such, before any reader fails at it.
TEST_F(ImportRunTest, AFileThatCannotBeReadIsToldSo)
{
    const QString file = ExportOf(QStringLiteral("Ridgeline Microwave Backbone"));
    FreshDataFolder();
    // Takes all permissions from the file, its owner's included. The file still exists and can be
    // seen, so a message that it is missing would be wrong.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::Permissions()));
    const QString before = State();
    dialogs.ClearShown();
    {
        // Some accounts may read files whatever their permissions say. This object sets that right
        // aside for the length of the block, and where it cannot, the test is skipped, since the
        // import would read the file and succeed.
        testsupport::ScopedPermissionsApply obeyed;
        if (!obeyed.Works())
            GTEST_SKIP() << "the test cannot set aside its right to read every file";
        EXPECT_FALSE(Import(file));
    }
    ASSERT_FALSE(dialogs.Shown().isEmpty());
    EXPECT_EQ(dialogs.Shown().first().title, QStringLiteral("KAVLO Import ERROR"));
    // The system's own reason follows the file's name. The check comes before the file is opened
    // as an archive or a document, so it is not reported as damaged.
    EXPECT_TRUE(dialogs.Shown().first().text.contains(QStringLiteral("The file ") + QDir::toNativeSeparators(file) +
                                                       QStringLiteral(" cannot be read: Permission denied.")))
        << Told();
    EXPECT_EQ(State().toStdString(), before.toStdString());
}
