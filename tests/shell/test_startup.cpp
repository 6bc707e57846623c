/*
 * Checks the decisions made while the program starts and a few the main window makes later:
 * reading the command line, choosing the data folder, finding a query file, allowing one instance
 * at a time, building texts and menu names, converting radar codes and sizing the status bar. Most
 * tests are tables whose rows give an input and the expected result, with the input or a name
 * printed on failure. Folder and lock tests work in temporary directories of their own, while the
 * radar test builds its tables in the fixture's database. The lock tests depend on call order,
 * since notes about the running instance count only from the one that holds the lock.
 */
#include "DbFixtureShell.h"
#include "shell/CommandLine.h"
#include "shell/MainWindowLogic.h"
#include "shell/StartupLogic.h"

#include <QDir>

#include <unistd.h>

namespace {

// Parse cuts the line at the switches, and what belongs to no switch becomes the import file.
// Values of /D, /S, /Q and /X may contain spaces, while /L takes a single word.
TEST(CommandLineParse, Table)
{
    struct Case {
        const char* line;
        const char* data;
        const char* agency;
        const char* script;
        const char* exportFile;
        const char* query;
        const char* import;
        bool noPrompt;
    };
    // In the second row /L takes DARE and the rest, spaces included, is the import file. With /L
    // /N the agency is "/N" and prompting stays on, because the word after /L is taken whatever it
    // is. /X without /Q gives no export file, while both together turn noPrompt on without /N. A
    // switch must be a whole word, so /data and /Nothing are ordinary text. Quotes are kept, and
    // removing /E from "a  /E b" also takes one space.
    const Case cases[] = {
        {"", "", "", "", "", "", "", false},
        {"/L DARE C:\\Transfer Files\\x.kvl /N", "", "DARE", "", "", "", "C:\\Transfer Files\\x.kvl", true},
        {"/L DARE /Q C:\\q\\All Transmitters.txt /X C:\\t\\x.kvl", "", "DARE", "", "C:\\t\\x.kvl",
         "C:\\q\\All Transmitters.txt", "", true},
        {"/D C:\\My Data /L DARE", "C:\\My Data", "DARE", "", "", "", "", false},
        {"/L /N", "", "/N", "", "", "", "", false},
        {"/S script.txt x.kvl", "", "", "script.txt x.kvl", "", "", "", false},
        {"x.kvl /S script.txt", "", "", "script.txt", "", "", "x.kvl", false},
        {"/data C:\\d /d C:\\other", "C:\\other", "", "", "", "", "/data C:\\d", false},
        {"/X out.kvl", "", "", "", "", "", "", false},
        {"\"C:\\a b.kvl\"", "", "", "", "", "", "\"C:\\a b.kvl\"", false},
        {"a  /E b", "", "", "", "", "", "a  b", false},
        {"/Nothing", "", "", "", "", "", "/Nothing", false},
        // Folders right under the root and path words that begin like a switch are values.
        {"/D /data /L DARE", "/data", "DARE", "", "", "", "", false},
        {"/d /srv/k /Scripts /s /srv/k /Scripts/run.txt", "/srv/k /Scripts", "", "/srv/k /Scripts/run.txt", "", "",
         "", false},
        {"/D /Queries /q /Queries/q.txt /x /Export/x.kvl", "/Queries", "", "", "/Export/x.kvl", "/Queries/q.txt", "",
         true},
        {"/L DARE /Nightly/in.kvl /n", "", "DARE", "", "", "", "/Nightly/in.kvl", true},
        {"/L", "", "", "", "", "", "", false},
        {"/D /home/u/My Data /S /home/u/s.txt /tmp/x.kvl", "/home/u/My Data", "", "/home/u/s.txt /tmp/x.kvl", "",
         "", "", false},
        {"/tmp/in.kvl /L DARE /N", "", "DARE", "", "", "", "/tmp/in.kvl", true},
        {"/data/x.kvl", "", "", "", "", "", "/data/x.kvl", false},
    };
    for (const Case& c : cases) {
        const CommandLine p = CommandLine::Parse(c.line);
        EXPECT_EQ(p.dataFolder, c.data) << c.line;
        EXPECT_EQ(p.agencyCode, c.agency) << c.line;
        EXPECT_EQ(p.scriptFile, c.script) << c.line;
        EXPECT_EQ(p.exportFile, c.exportFile) << c.line;
        EXPECT_EQ(p.queryFile, c.query) << c.line;
        EXPECT_EQ(p.importFile, c.import) << c.line;
        EXPECT_EQ(p.noPrompt, c.noPrompt) << c.line;
    }
}

// The switch counts in either case but must stand alone: /Export and the /EX at the end of a path
// do not turn editing on.
TEST(CommandLineParse, EditSwitchOnlyAsAWholeWord)
{
    struct Case {
        const char* line;
        bool edit;
    };
    const Case cases[] = {{"/E", true}, {"/L DARE /e", true}, {"/Export x", false}, {"C:\\DATA/EX", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::Parse(c.line).editDictionary, c.edit) << c.line;
}

// Prepares a bare program folder and a complete data folder beside it. The program folder lacks
// the databases and subfolders, so getting it back as the answer shows that the fallback is not
// held to the same demands.
class DataFolderChoice : public ::testing::Test
{
protected:
    // Builds what the chooser accepts as a data folder: three subfolders and two database files.
    // The files stay empty, so these tests rest on their presence and not on their content.
    static void makeDataFolder(const QString& path)
    {
        QDir().mkpath(path);
        for (const char* sub : {"Attachments", "Map", "Icons"})
            QDir(path).mkpath(sub);
        for (const char* f : {"KAVLO.mdb", "DD_Dsp.mdb"}) {
            QFile file(path + "/" + f);
            file.open(QIODevice::WriteOnly);
        }
    }
    void writeProgramIni(const QByteArray& text)
    {
        // The name comes from ProgramName(), so the test writes the same file the chooser reads
        // even if the program's name changes. Truncate makes each call replace the earlier
        // settings.
        QFile f(program + "/" + modKavloUtilities::ProgramName() + ".ini");
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
    }
    void SetUp() override
    {
        program = tmp.filePath("prog");
        good = tmp.filePath("My Data");
        QDir().mkpath(program);
        makeDataFolder(good);
        // This date lies in the data folder's own ini and nowhere else, which shows where the
        // chooser reads it from.
        QFile ini(good + "/" + modKavloUtilities::ProgramName() + ".ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[ExportDates]\nDateOfComplianceCheck=3/4/2005 1:02:03 PM\n");
    }
    QTemporaryDir tmp;
    QString program, good;
};

// The folder given is used when it is complete, and the program folder otherwise. A DataPath in
// the program's ini goes before the folder given, even when that one is good.
TEST_F(DataFolderChoice, Rules)
{
    QString date;
    EXPECT_EQ(StartupLogic::ChooseDataFolder(good, program, &date), good);
    EXPECT_EQ(date, "3/4/2005 1:02:03 PM");
    EXPECT_EQ(StartupLogic::ChooseDataFolder(tmp.filePath("nothing"), program), program);
    EXPECT_EQ(StartupLogic::ChooseDataFolder(QString(), program), program);
    // $APPPATH stands for the program folder and wins over the good folder passed in.
    writeProgramIni("[Startup]\nDataPath=$APPPATH\n");
    EXPECT_EQ(StartupLogic::ChooseDataFolder(good, program), program);
    const QString other = tmp.filePath("other");
    makeDataFolder(other);
    writeProgramIni(("[Startup]\nDataPath=" + other + "\n").toUtf8());
    EXPECT_EQ(StartupLogic::ChooseDataFolder(good, program), other);
    // The folder named in the ini does not exist. The answer is the program folder and not the
    // good folder given, so a bad DataPath does not bring the given one back.
    writeProgramIni(("[Startup]\nDataPath=" + tmp.filePath("bad") + "\n").toUtf8());
    EXPECT_EQ(StartupLogic::ChooseDataFolder(good, program), program);
}

TEST_F(DataFolderChoice, RefusalNamesTheFolderTheUserGaveAndWhatIsWrong)
{
    struct Case {
        const char* name;
        // Null means that the folder is not made at all, and an empty text that it is made and
        // left complete.
        const char* remove;  // a part of a complete folder taken away ("" none)
        const char* reason;
        bool readOnly;
    };
    const Case cases[] = {
        {"missing", nullptr, "the folder does not exist", false},
        {"no dictionary", "DD_Dsp.mdb", "it does not hold the file DD_Dsp.mdb", false},
        {"no map", "Map", "it does not hold the folder Map", false},
        {"read only", "", "KAVLO cannot write in it", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly && ::geteuid() == 0)
            continue;  // the superuser writes anywhere
        // The name contains spaces, so the message has to repeat the whole path and not just its
        // first word.
        const QString given = tmp.filePath(QStringLiteral("given ") + c.name);
        if (c.remove) {
            makeDataFolder(given);
            const QString part = given + "/" + c.remove;
            if (*c.remove) {
                // Folders and files need different calls to remove them. The assertion stops the
                // test when nothing was removed, since the folder would then be complete and the
                // case would prove nothing.
                ASSERT_TRUE(QFileInfo(part).isDir() ? QDir(part).removeRecursively() : QFile::remove(part));
            }
        }
        // Reading and entering stay allowed, so the chooser still finds the parts and the refusal
        // is about writing, not about something missing.
        if (c.readOnly)
            QFile::setPermissions(given, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QString problem;
        EXPECT_EQ(StartupLogic::ChooseDataFolder(given, program, nullptr, &problem), program);
        EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(given))) << problem.toStdString();
        EXPECT_TRUE(problem.contains(c.reason)) << problem.toStdString();
        // The trailing space limits the check to the program folder's path followed by more words;
        // the message may still name that folder before a full stop, for example.
        EXPECT_FALSE(problem.contains(QDir::toNativeSeparators(program) + " ")) << problem.toStdString();
        // Write permission is given back so that the temporary directory can delete the folder's
        // contents at the end.
        if (c.readOnly)
            QFile::setPermissions(given, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A folder that can be used gives no message; without /D the program folder is named.
    QString problem = "x";
    // problem starts as "x", so the empty result shows that a successful choice clears an old
    // message.
    StartupLogic::ChooseDataFolder(good, program, nullptr, &problem);
    EXPECT_EQ(problem, "");
    StartupLogic::ChooseDataFolder(QString(), program, nullptr, &problem);
    EXPECT_TRUE(problem.contains(QDir::toNativeSeparators(program))) << problem.toStdString();
}

TEST(StartupText, ConnectStringAndCaption)
{
    // The placeholder is matched by exact case: %DBPath% becomes the folder plus the database file
    // name, and %dbpath% is left as it is.
    EXPECT_EQ(StartupLogic::ConnectString("/d", "Provider=X;Data Source=%DBPath%;%dbpath%"),
              "Provider=X;Data Source=/d/KAVLO.mdb;%dbpath%");
    EXPECT_EQ(StartupLogic::CaptionForLevel(0),
              "** UNCLASSIFIED **          KAVLO          ** UNCLASSIFIED **");
    EXPECT_EQ(StartupLogic::CaptionForLevel(4), "** TOP SECRET **          KAVLO          ** TOP SECRET **");
}

// The limit is exclusive. With now at 12:00:00, a stamp of 13:00:00 is exactly one hour ahead and
// passes, while 13:00:01 warns. Null and past stamps give no warning.
TEST(StartupText, ClockWarningAfterOneHour)
{
    const QDateTime now(QDate(2024, 5, 1), QTime(12, 0, 0), Qt::UTC);
    struct Case {
        Variant stamp;
        bool warns;
    };
    const Case cases[] = {{Null(), false},
                          {QStringLiteral("2024-05-01 13:00:00"), false},
                          {QStringLiteral("2024-05-01 13:00:01"), true},
                          {QStringLiteral("2023-01-01 00:00:00"), false}};
    for (const Case& c : cases)
        EXPECT_EQ(!StartupLogic::ClockWarning(c.stamp, now).isEmpty(), c.warns) << c.stamp.toString().toStdString();
    // The stamp is read as UTC and shown in month/day/year order with a 12-hour clock, so 13:00:01
    // appears as 1:00:01 PM GMT.
    EXPECT_TRUE(StartupLogic::ClockWarning(QStringLiteral("2024-05-01 13:00:01"), now)
                    .startsWith("WARNING: There is at least one record in the database with a date/time of "
                                "5/1/2024 1:00:01 PM GMT, which is more recent"));
}

// The last level that is set is the index, and the levels before it form the name, joined by
// underscores: 0, 0, 3, 2 gives mnu0_0_3 with index 2, and 21, 7 gives mnu21 with index 7. A
// single level gives plain mnu. When the first level is Null the name is empty, even if the later
// ones are set.
TEST(StartupText, MenuArrayNames)
{
    struct Case {
        Variant l0, l1, l2, l3;
        const char* name;
        int index;
    };
    const Case cases[] = {{0, Null(), Null(), Null(), "mnu", 0},
                          {21, 7, Null(), Null(), "mnu21", 7},
                          {0, 0, 3, Null(), "mnu0_0", 3},
                          {0, 0, 3, 2, "mnu0_0_3", 2},
                          {Null(), 1, 2, 3, "", 0}};
    for (const Case& c : cases) {
        int index = 0;
        EXPECT_EQ(StartupLogic::MenuArrayName(c.l0, c.l1, c.l2, c.l3, &index), c.name);
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST(SingleInstanceLock, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir dir;
    // Held by pointer so that the test can end the first instance while the second still exists.
    // Both live in one process, so the lock has to exclude by object and not just by process.
    auto first = std::make_unique<StartupLogic::SingleInstance>(dir.path());
    ASSERT_TRUE(first->TryAcquire());
    StartupLogic::SingleInstance second(dir.path());
    EXPECT_FALSE(second.TryAcquire());
    first.reset();
    // The same object may try again after a refusal.
    EXPECT_TRUE(second.TryAcquire());
}

// The holder leaves a note of its data folder that another instance on the same directory can
// read. Until the note is written the refusal is the short sentence alone.
TEST(SingleInstanceLock, RefusalNamesTheRunningProgramsDataFolder)
{
    QTemporaryDir dir;
    auto first = std::make_unique<StartupLogic::SingleInstance>(dir.path());
    ASSERT_TRUE(first->TryAcquire());
    StartupLogic::SingleInstance second(dir.path());
    EXPECT_EQ(second.RefusalMessage(), "KAVLO is already running") << "nothing noted yet";
    first->SetDataFolder("/home/ann/kavlo data");
    EXPECT_FALSE(second.TryAcquire());
    second.SetDataFolder("/elsewhere");  // a program without the lock notes nothing
    EXPECT_EQ(second.RefusalMessage(), "KAVLO is already running on the data folder /home/ann/kavlo data.\r\n\r\n"
                                       "One KAVLO runs at a time for each user: close it, or use that window.");
    // Ending the first instance must both free the lock and remove its note, or the second would
    // go on reporting a folder no longer in use.
    first.reset();
    EXPECT_EQ(second.RunningDataFolder(), "") << "the note goes with the program that wrote it";
    EXPECT_TRUE(second.TryAcquire());
}

TEST(SingleInstanceLock, WhileTheFirstIsStartingTheRefusalSaysAStartIsInProgress)
{
    QTemporaryDir dir;
    StartupLogic::SingleInstance first(dir.path());
    ASSERT_TRUE(first.TryAcquire());
    // Notes a start before the data folder is known. It comes after TryAcquire, as a note from an
    // instance without the lock would not count.
    first.NoteStarting();
    StartupLogic::SingleInstance second(dir.path());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(second.StartInProgress());
    EXPECT_EQ(second.RunningDataFolder(), "") << "a start names no folder";
    EXPECT_TRUE(second.RefusalMessage().startsWith("KAVLO is already running: another start of KAVLO is in progress"))
        << second.RefusalMessage().toStdString();
    // Naming the folder replaces the note about the start, so the second instance's answers change
    // without a new TryAcquire.
    first.SetDataFolder("/home/ann/kavlo data");
    EXPECT_FALSE(second.StartInProgress());
    EXPECT_TRUE(second.RefusalMessage().startsWith("KAVLO is already running on the data folder /home/ann/kavlo data."));
}

}  // namespace

namespace {

// Adds nothing to the database fixture; it gives the tests a suite name of their own.
class RadarTypes : public ShellDbTest
{
};

TEST_F(RadarTypes, OldCodesOfSpreadSpectrumRadarsAreConverted)
{
    // Modulations are reached from a certification through stations, transmitters, frequencies and
    // emission designators. Certification 7 leads by station 1, transmitter 10, frequency 100 and
    // designator 1000 to modulations 1 to 7, and certification 8 leads to modulation 8.
    conn->ExecuteNative(
        "CREATE TABLE Stations (StationID INTEGER PRIMARY KEY, CertificationID INTEGER);"
        "CREATE TABLE Transmitter (TxID INTEGER PRIMARY KEY);"
        "CREATE TABLE StationTransmitter (StationTransmitterID INTEGER PRIMARY KEY, StationID INTEGER, TxID INTEGER);"
        "CREATE TABLE TxFreq (TxFreqID INTEGER PRIMARY KEY, TxID INTEGER);"
        "CREATE TABLE TxEmDes (TxEmDesID INTEGER PRIMARY KEY, TxFreqID INTEGER);"
        "CREATE TABLE TxModulations (ModID INTEGER PRIMARY KEY, TxEmDesID INTEGER, TxRadarComm TEXT COLLATE NOCASE,"
        " TxSpreadSpectrum INTEGER, SpreadSpecType INTEGER, RadarType INTEGER);"
        "INSERT INTO Stations VALUES (1, 7), (2, 8);"
        "INSERT INTO Transmitter VALUES (10), (20);"
        "INSERT INTO StationTransmitter VALUES (1, 1, 10), (2, 2, 20);"
        "INSERT INTO TxFreq VALUES (100, 10), (200, 20);"
        "INSERT INTO TxEmDes VALUES (1000, 100), (2000, 200);"
        "INSERT INTO TxModulations VALUES"
        " (1, 1000, 'R', 1, 4, 1), (2, 1000, 'R', 1, 2, 2), (3, 1000, 'R', 1, 3, 1), (4, 1000, 'R', 1, NULL, 2),"
        " (5, 1000, 'C', 1, 4, 1), (6, 1000, 'R', 0, 4, 1), (7, 1000, 'R', 1, 4, 5), (8, 2000, 'R', 1, 4, 1);");
    // The answer is the number of rows changed. A condition on another field is turned down with
    // 0, although station 1 has rows that qualify.
    EXPECT_EQ(MainWindowLogic::ConvertRadarTypes(conn, "StationID = 1"), 0);
    // One certification's key, nothing more: an "or" would reach the other certification's rows.
    EXPECT_EQ(MainWindowLogic::ConvertRadarTypes(conn, "CertificationID = 7 or CertificationID = 8"), 0);
    EXPECT_EQ(MainWindowLogic::ConvertRadarTypes(conn, "CertificationID = 7 and StationID = 2"), 0);
    // Two rows change: modulation 1, with spread type 4, goes from radar type 1 to 4, and
    // modulation 2, with spread type 2, goes from 2 to 3.
    EXPECT_EQ(MainWindowLogic::ConvertRadarTypes(conn, "CertificationID = 7"), 2);
    struct Case {
        int mod;
        QVariant radarType;
    };
    // The others keep their codes: 3 has spread type 3, 4 has none, 5 is not marked R, 6 is not
    // spread spectrum, 7 already has code 5, and 8 belongs to the other certification.
    const Case cases[] = {{1, 4}, {2, 3}, {3, 1}, {4, 2}, {5, 1}, {6, 1}, {7, 5}, {8, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(modAdoUtilities::ScalarQuery(conn, "SELECT RadarType FROM TxModulations WHERE ModID = " +
                                                         QString::number(c.mod)).toInt(),
                  c.radarType.toInt())
            << c.mod;
}

// The status box takes a third of the width, rounded down, up to 5200: 15000 gives 5000, but 30000
// gives 5200. The security box starts 180 further right and ends 60 before the edge, so 15000 -
// 5180 - 60 leaves 9760. At width 100 the remainder would be negative and is held at 0.
TEST(StatusBar, BoxWidths)
{
    struct Case {
        int width;
        int statusWidth;
        int securityLeft;
        int securityWidth;
    };
    const Case cases[] = {{15000, 5000, 5180, 9760}, {30000, 5200, 5380, 24560}, {100, 33, 213, 0}};
    for (const Case& c : cases) {
        const auto g = MainWindowLogic::LayoutStatusBar(c.width, 9);
        EXPECT_EQ(g.height, 660);
        EXPECT_EQ(g.boxHeight, 540);
        EXPECT_EQ(g.statusWidth, c.statusWidth) << c.width;
        EXPECT_EQ(g.securityLeft, c.securityLeft) << c.width;
        EXPECT_EQ(g.securityWidth, c.securityWidth) << c.width;
    }
}

}  // namespace

// A path that exists is used as it stands. Otherwise a bare name is looked for in User/Query under
// the data folder, as given or with .txt added, and a name that is not found comes back unchanged
// so that the caller still has what the user typed.
TEST(StartupText, QueryFileOfTheCommandLine)
{
    QTemporaryDir tmp;
    const QString data = tmp.filePath("data");
    const QString queries = data + "/User/Query";
    QDir().mkpath(queries);
    // The files are empty, as the lookup depends on their presence. Plain has no extension, to
    // show that .txt is not forced onto a name that already fits.
    for (const char* name : {"All Antennas.txt", "Plain"}) {
        QFile f(queries + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile here(tmp.filePath("here.txt"));
    ASSERT_TRUE(here.open(QIODevice::WriteOnly));
    struct Case {
        const char* name;
        QString given;
        // In the last row the file name exists among the saved queries, but the folder in front of
        // it makes it a path, so the search is not tried.
        QString expected;
    } const cases[] = {
        {"an existing path as it stands", tmp.filePath("here.txt"), tmp.filePath("here.txt")},
        {"a bare name of a saved query", "All Antennas", queries + "/All Antennas.txt"},
        {"a bare name with its extension", "All Antennas.txt", queries + "/All Antennas.txt"},
        {"a saved query without extension", "Plain", queries + "/Plain"},
        {"a bare name that is nowhere", "None", "None"},
        {"a path is never looked for elsewhere", "sub/All Antennas.txt", "sub/All Antennas.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartupLogic::QueryFileOfCommandLine(c.given, data), c.expected);
    }
}
