// The unattended query export of the real program ("/Q" with "/X"): it runs the query file, shows
// no box whatever the query finds, writes the exchange file of the records found (none when
// nothing was found), and exits.
#include "../../shell/ui/ShellUiFixture.h"
#include "../QueryFixture.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/zip/ZipArchive.h"
#include "query/QueryBuilderCore.h"
#include "shared/modAdoUtilities.h"

namespace {

// Runs the built program as a separate process and judges it from outside, by its exit code, its
// standard error and the file named after "/X". Queries come from three places: QueryFile builds
// and saves one through the query builder, some tests write the file text by hand, and one walks a
// folder of ready query files. Expected record counts are read from the same KAVLO.mdb the program
// is given with "/D", and ExportedRecordCount reads the count back out of the exported archive. A
// test that finds no built program is skipped before it touches the database.
class UnattendedQuery : public RealProgramTest {
protected:
    // A certification query file on the station name.
    QString QueryFile(const QString& name, const QString& op, const QString& value)
    {
        // This setting outlives the call, so it is made before the dictionary and builder are used
        // and reset once the query is saved.
        modKavloUtilities::SetDataPath(folder);
        auto data = std::make_shared<db::Connection>();
        data->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        clsDD_Dsp dd;
        // QueryFile returns a value, and GoogleTest's ASSERT macros work only in functions
        // returning void. A failed step is therefore recorded with EXPECT while the function goes
        // on and still returns the path.
        EXPECT_TRUE(dd.SetConnection(data));
        QueryBuilderCore builder;
        // The builder keeps working with this local dictionary and the shared connection, so both
        // are set before the condition is added and must last until the query is saved.
        builder.SetDD_Dsp(&dd);
        builder.SetDbConnection(data);
        builder.SetQueryName(name);
        AddStationName(builder, dd, op, value);
        // Saved under User/Query of the data folder so that "/Q" can find it by name alone as well
        // as by its full path. The query name and the file's base name must stay the same for
        // that.
        const QString file = folder + QStringLiteral("/User/Query/") + name + QStringLiteral(".txt");
        EXPECT_TRUE(builder.QuerySaveToFile(file));
        // Closed before the path is returned, so this process no longer has the database open
        // through this connection when the program starts on it.
        data->Close();
        modKavloUtilities::SetDataPath(QString());
        return file;
    }
};

} // namespace

// Covers both outcomes of a query that runs properly: no match must end with exit code 0 and no
// file, a match with exit code 0 and an archive. The last two cases differ only in how "/Q" names
// the query, by full path or by bare name.
TEST_F(UnattendedQuery, ExportRunShowsNoBoxWritesTheFoundRecordsAndExits)
{
    // GTEST_SKIP returns from the test body, so a build without the program reports the test as
    // skipped, not failed.
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    struct Case {
        const char* name;
        const char* op;
        const char* value;
        bool exports;   // records are found and written
        bool bareName;  // "/Q" names the saved query of User/Query by its name alone
    } const cases[] = {
        {"Finds nothing", "==", "no station has this name", false, false},
        {"Finds stations", "$$", "a", true, false},
        {"Finds stations by name", "$$", "a", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString query = QueryFile(QString::fromLatin1(c.name), QString::fromLatin1(c.op),
                                        QString::fromLatin1(c.value));
        // One export name per case, so a file found here cannot be left over from the case before.
        const QString exported = tmp.filePath(QString::fromLatin1(c.name) + QStringLiteral(".kvl"));
        QProcess p;
        const bool finished = runProgram(
            p, {"/D", folder, "/L", "DARE", "/Q", c.bareName ? QString::fromLatin1(c.name) : query, "/X", exported});
        // Fatal, because the exit status and code checked below mean nothing for a run that did
        // not end.
        ASSERT_TRUE(finished) << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
        EXPECT_FALSE(errors.contains("Unattended dialog")) << errors.toStdString();
        // Compares both ways: a file that appears for "Finds nothing" fails just as a file that is
        // absent for "Finds stations" does.
        EXPECT_EQ(QFile::exists(exported), c.exports);
        if (c.exports) {
            QFile file(exported);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Zip archives that hold entries begin with the bytes "PK", so two bytes are enough to
            // tell the format; the contents are checked by the tests that use ExportedRecordCount.
            EXPECT_EQ(file.read(2), QByteArray("PK")) << "a zip archive";
        }
        EXPECT_FALSE(errors.contains("not available")) << errors.toStdString();
    }
}

// "/X" points at files the run itself depends on: the database it reads and the query file it was
// told to run. Each must be refused with a non-zero exit code and the reason on standard error,
// and the file must keep its beginning.
TEST_F(UnattendedQuery, AnExportOverTheProgramsOwnFilesIsRefusedWithItsReason)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    const QString query = QueryFile(QStringLiteral("Own files"), QStringLiteral("$$"), QStringLiteral("a"));
    // Four bytes suffice to notice an archive written over the file, since that would start with
    // "PK". The local QFile closes on return, so the file is not held open while the program runs.
    const auto head = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.read(4) : QByteArray();
    };
    for (const QString& target : {folder + QStringLiteral("/KAVLO.mdb"), query}) {
        SCOPED_TRACE(target.toStdString());
        // Must be read before the run; afterwards there would be nothing to compare with.
        const QByteArray before = head(target);
        QProcess p;
        ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", "/Q", query, "/X", target})) << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_NE(p.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("an export never replaces it"))) << errors.toStdString();
        EXPECT_EQ(head(target), before) << "still what it was, no zip";
    }
}

// The text given after "/L" comes back in the error output, so it is used to carry terminal escape
// sequences and a very long run of letters. The output has to name the control characters in
// visible form and shorten the rest.
TEST_F(UnattendedQuery, TheErrorOutputIsCutAndShowsControlCharactersEscaped)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // The escape sequences come first so that they fall in the part that is kept, while the 100000
    // letters after them force the cut.
    const QString agency = QStringLiteral("\x1B]0;title\x07\x1B[2J") + QString(100000, u'A');
    QProcess p;
    ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", agency, "/Q", "x", "/X", tmp.filePath("out.kvl")})) << "the run waited";
    const QByteArray errors = p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(errors.contains('\x1B') || errors.contains('\x07')) << "no control character reaches the terminal";
    // The doubled backslashes make this look for the four visible characters \x1B, not for the
    // escape byte that the check above forbids.
    EXPECT_TRUE(errors.contains("\\x1B]0;title\\x07\\x1B[2J"));
    // The limit holds for each line by itself, not for the output as a whole. 2200 is far below
    // the 100000 letters passed in, so an uncut line fails.
    for (const QByteArray& line : errors.split('\n'))
        EXPECT_LE(line.size(), 2200) << line.left(80).toStdString();
    EXPECT_TRUE(errors.contains("characters not shown"));
}

namespace {
// The number of top records an exchange file says it holds, -1 when it cannot be read.
int ExportedRecordCount(const QString& file)
{
    // Every failure gives -1, which no count from the database can equal, so a damaged archive
    // fails the caller's comparison instead of passing as an empty one.
    ziparchive::Reader zip;
    QString error;
    QByteArray xml;
    if (!zip.Open(file, error) || !zip.Read(QStringLiteral("export.xml"), 64 << 20, xml, error))
        return -1;
    // Takes the number from the first TopRecordCount element: "<TopRecordCount>12<" gives 12.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<TopRecordCount>(\\d+)<")).match(QString::fromUtf8(xml));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
} // namespace

// Derives the expected count from each file's name and compares it with what the export holds. The
// count comes from plain SQL, so a mistake in the query builder cannot hide in both numbers.
TEST_F(UnattendedQuery, EveryUpgradeWizardQueryFileExportsTheRecordsItsNameSays)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // Each kind's records, and those of them that a certification uses (reached through its
    // stations or stages), counted here without the query builder.
    struct Kind {
        // The plural form used in the file names; it must match what is left of a name after its
        // prefixes are removed, letter for letter.
        const char* name;
        const char* table;
        const char* key;
        // A select of the keys in use, placed inside "not in (...)" for the standalone files. Null
        // marks a kind that has no standalone query.
        const char* used;
    } const kinds[] = {
        {"Certifications", "Certification", "CertificationID", nullptr},
        {"Transmitters", "Transmitter", "TxID",
         "select u.TxID from StationTransmitter u join Stations s on s.StationID = u.StationID "
         "join Certification c on c.CertificationID = s.CertificationID"},
        {"Receivers", "Receiver", "RxID",
         "select u.RxID from StationReceiver u join Stations s on s.StationID = u.StationID "
         "join Certification c on c.CertificationID = s.CertificationID"},
        {"Antennas", "Antenna", "AntID",
         "select u.AntID from StationAntenna u join Stations s on s.StationID = u.StationID "
         "join Certification c on c.CertificationID = s.CertificationID"},
        {"Locations", "Location", "LocationID",
         "select u.LocationID from StationLocation u join Stations s on s.StationID = u.StationID "
         "join Certification c on c.CertificationID = s.CertificationID union "
         "select u.LocationID from StageLocation u join CertificationStage g on g.CertificationStageID = "
         "u.CertificationStageID join Certification c on c.CertificationID = g.CertificationID"},
        {"Compliance Checks", "ComplianceCheck", "ComplianceCheckID", nullptr},
    };
    auto data = std::make_shared<db::Connection>();
    data->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
    const QString queries = testsupport::SourceDir() + QStringLiteral("/data/tamblin");
    const QStringList files = QDir(queries).entryList({QStringLiteral("*.txt")}, QDir::Files);
    // Guards the loop below, which would pass without checking anything if the folder were empty
    // or not found.
    EXPECT_EQ(files.size(), 22) << "the wizard asks for 22 query files";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // "All [Unapproved ][Standalone ]<kind>[ v5_0].txt"
        QString rest = file.chopped(4).mid(4);
        // "All Unapproved Standalone Transmitters v5_0.txt" loses ".txt" and "All " above and "
        // v5_0" here. The two prefixes, 11 characters each with their space, then go in this
        // order, leaving "Transmitters".
        rest.remove(QStringLiteral(" v5_0"));
        const bool unapproved = rest.startsWith(QLatin1String("Unapproved "));
        if (unapproved)
            rest = rest.mid(11);
        const bool standalone = rest.startsWith(QLatin1String("Standalone "));
        if (standalone)
            rest = rest.mid(11);
        const Kind* kind = nullptr;
        for (const Kind& k : kinds)
            if (rest == QLatin1String(k.name))
                kind = &k;
        // Stops on a name that matches no kind, since kind is dereferenced from here on.
        ASSERT_NE(kind, nullptr) << rest.toStdString();
        ASSERT_TRUE(!standalone || kind->used) << "only equipment and locations stand alone";
        // Collects zero, one or two tests. An unapproved standalone transmitter file counts rows
        // with Approved = 'Unapproved' and TxID not in (...); with none, the where clause is left
        // out and the whole table is counted.
        QStringList where;
        if (unapproved)
            where << QStringLiteral("Approved = 'Unapproved'");
        if (standalone)
            where << QLatin1String(kind->key) + QStringLiteral(" not in (") + QLatin1String(kind->used) + u')';
        const int expected = CLng(modAdoUtilities::ScalarQuery(
            data, QStringLiteral("select count(*) from ") + QLatin1String(kind->table) +
                      (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and ")))));

        const QString exported = tmp.filePath(file.chopped(4) + QStringLiteral(".kvl"));
        QProcess p;
        ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", "/Q", queries + u'/' + file, "/X", exported}));
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
        // Zero needs its own branch: no file is written then, and ExportedRecordCount would give
        // -1, not 0.
        if (expected == 0)
            EXPECT_FALSE(QFile::exists(exported)) << "a query that finds nothing writes no file";
        else
            EXPECT_EQ(ExportedRecordCount(exported), expected) << errors.toStdString();
    }
    data->Close();
}

// Each case holds one thing the program cannot take as written. The run must end with exit code 1,
// write no export and give the reason, because a query run without its refused part would select
// other records than the file asks for.
TEST_F(UnattendedQuery, AQueryFileThatCannotBeReadWholeExportsNothing)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // Without the test it cannot read, the rest of the query would find every certification.
    const auto queryFile = [&](const QString& name, const QString& conditions, int count) {
        // The file closes when the lambda returns, so its text is on disk before the program is
        // started. The conditions are added after the arg calls, so a percent sign in them would
        // not be taken as a placeholder.
        const QString path = tmp.filePath(name + QStringLiteral(".txt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("[KAVLO Query]\nQueryName=%1\nMainTable=Certification\nPrimaryFields=CertificationID\n"
                                "ConditionCount=%2\n")
                     .arg(name)
                     .arg(count) +
                 conditions)
                    .toUtf8());
        return path;
    };
    const QString unknown = QStringLiteral("Type=1\nEntity=Certification\nTableName=Certification\n"
                                           "FieldName=CertificationID\nOperator==\nValueCount=1\nValue1=1\n");
    const QString known = QStringLiteral("Type=1\nEntity=Station\nTableName=Stations\nFieldName=Name\nOperator=$$\n"
                                         "ValueCount=1\nValue1=a\nTexts1=a\n");
    // The variants are made from copies of the known condition, because replace changes the string
    // it is called on. The first equals sign ends the key, so "Operator===" carries the operator
    // "==". In the three-section case the middle section holds only a Type line but still counts,
    // so the refused test is reported as Condition 3.
    const struct {
        // Also the name of the query file and of the export, and so the expected start of the
        // message: "Unknown field" must be reported as "Unknown field.txt: ...".
        const char* name;
        QString conditions;
        int count;
        const char* reason;
    } cases[] = {
        {"Unknown field", QStringLiteral("[Condition1]\n") + unknown, 1, "Condition 1 tests the field CertificationID"},
        {"Unknown field after a known one",
         QStringLiteral("[Condition1]\n") + known + QStringLiteral("[Condition2]\nType=2\n[Condition3]\n") + unknown, 3,
         "Condition 3 tests the field CertificationID"},
        {"Unknown operator",
         QStringLiteral("[Condition1]\n") + QString(known).replace(QStringLiteral("Operator=$$"), QStringLiteral("Operator=~~")),
         1, "Condition 1 (the field Name of the table Stations (Station)) cannot be run"},
        {"Foreign main table", QString(), 0, "is not the main table of a type of record"},
        {"A letter for a number",
         QStringLiteral("[Condition1]\nType=1\nEntity=General Information\nTableName=Certification\n"
                        "FieldName=NumberOfUnits\nOperator===\nValueCount=1\nValue1=a\nTexts1=a\n"),
         1,
         "Condition 1 (the field NumberOfUnits of the table Certification (General Information)) cannot be run as "
         "the file gives it: \"a\" is not a number."},
        {"Cut before the value count",
         QStringLiteral("[Condition1]\n") + known.left(known.indexOf(QStringLiteral("ValueCount"))), 1,
         "Condition 1 (the field Name of the table Stations (Station)) holds no value"},
        {"No value for equals",
         QStringLiteral("[Condition1]\n") +
             QString(known).replace(QStringLiteral("Operator=$$\nValueCount=1"), QStringLiteral("Operator===\nValueCount=0")),
         1, "Condition 1 (the field Name of the table Stations (Station)) holds no value for its operator \"== (Exactly Equals)\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path = queryFile(QString::fromLatin1(c.name), c.conditions, c.count);
        // Empty conditions mark the foreign main table case. Its file is written again here, since
        // the lambda always names Certification as the main table; opening with WriteOnly discards
        // the earlier text.
        if (c.conditions.isEmpty()) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[KAVLO Query]\nMainTable=sqlite_master\nPrimaryFields=name\nConditionCount=0\n");
        }
        const QString exported = tmp.filePath(QString::fromLatin1(c.name) + QStringLiteral(".kvl"));
        QProcess p;
        ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", "/Q", path, "/X", exported}));
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(exported)) << "no file of a query read in part";
        // Trimmed first, because a closing line break would make the last element an empty string
        // instead of the final message.
        const QStringList lines = errors.trimmed().split(u'\n');
        EXPECT_TRUE(lines.last().contains(QString::fromLatin1(c.reason))) << errors.toStdString();
        // Said once, naming the file; the window does not take the name of a file it refused.
        EXPECT_EQ(errors.count(QString::fromLatin1(c.reason)), 1) << errors.toStdString();
        EXPECT_TRUE(lines.last().contains(path)) << lines.last().toStdString();
        // Its words begin with the file's name, not with a name the window gave itself.
        EXPECT_TRUE(lines.last().startsWith(QString::fromLatin1(c.name) + QStringLiteral(".txt: Error exexuting query.")))
            << lines.last().toStdString();
    }
}

// Runs the fixture's list of altered query texts. An entry with a reason must be refused with it;
// an entry without one must still export its 2 records.
TEST_F(UnattendedQuery, ADamagedSavedQueryExportsNothingAndEveryLineEndExportsTheSame)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    for (const DamagedQuery& d : DamagedSavedQueries()) {
        SCOPED_TRACE(d.what);
        const QString path = tmp.filePath(QStringLiteral("damaged.txt"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(d.text);
        // Closed explicitly because f lives until the end of the loop pass, and the program must
        // find the whole text on disk.
        f.close();
        const QString exported = tmp.filePath(QStringLiteral("damaged.kvl"));
        // All entries share one export name. A file left by an earlier entry would fail the "no
        // file" check of a refused one, or stand in for an export that was never written.
        QFile::remove(exported);
        QProcess p;
        ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", "/Q", path, "/X", exported}));
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        if (!d.reason) {
            EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
            EXPECT_EQ(ExportedRecordCount(exported), 2) << errors.toStdString();
            continue;
        }
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(exported)) << "no file of a query read in part";
        const QString last = errors.trimmed().split(u'\n').last();
        EXPECT_TRUE(last.contains(QString::fromUtf8(d.reason))) << errors.toStdString();
        EXPECT_TRUE(last.startsWith(QStringLiteral("damaged.txt: "))) << last.toStdString();
    }
}

// Checks that the export does not depend on the record type being in the window's list: the count
// must match the table, and standard error must not mention GetEntityInfo.
TEST_F(UnattendedQuery, AKindTheUserListDoesNotOfferExportsWholeAndExitsWithZero)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // Tables of allocation: the record-type list of an unattended run has no entry of them.
    const QString query = tmp.filePath(QStringLiteral("All TOA.txt"));
    QFile f(query);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[KAVLO Query]\nQueryName=All TOA\nMainTable=TableOfAllocation\nPrimaryFields=ToaID\nConditionCount=0\n");
    f.close();
    auto data = std::make_shared<db::Connection>();
    data->Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
    const int expected = CLng(modAdoUtilities::ScalarQuery(data, QStringLiteral("select count(*) from TableOfAllocation")));
    // The table's station icons travel with it: the data folder holds those the build makes.
    QDir().mkpath(folder + QStringLiteral("/Icons"));
    const QDir built(testsupport::BinaryDir() + QStringLiteral("/data/Icons"));
    for (const QString& icon : built.entryList({QStringLiteral("*.ico")}, QDir::Files))
        QFile::copy(built.filePath(icon), folder + QStringLiteral("/Icons/") + icon);
    data->Close();
    // With no rows the program would write no file and the comparison at the end could not hold,
    // so the test needs at least one record.
    ASSERT_GT(expected, 0);
    const QString exported = tmp.filePath(QStringLiteral("toa.kvl"));
    QProcess p;
    ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", "/Q", query, "/X", exported}));
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("GetEntityInfo"))) << errors.toStdString();
    EXPECT_EQ(ExportedRecordCount(exported), expected);
}
