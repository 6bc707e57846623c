// The checks of an installation before anything runs: the program folder, its version read from
// the program file, its data folder by KAVLO's rule, the write test and the paths KAVLO's command
// line would not hand on whole.
#include "platform/core/ProgramVersionMark.h"
#include "upgrade/InstallationCheck.h"
#include "upgrade/ProgramVersion.h"
#include "upgrade/clssecuritycheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The ASSERT leaves only this helper, so after a failed open the calling test is marked failed but
// runs on. Opening with WriteOnly also empties a file that is there already, which lets a test
// replace what Install wrote.
void WriteInstallFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A program file that carries the version mark, as the built programs do.
QByteArray ProgramBytes(const QByteArray& version)
{
    // The filler keeps the mark away from the start of the file, so a reader has to search for it.
    QByteArray bytes(3000, 'x');
    // Null and empty differ here: QByteArray() leaves the mark out altogether, while an empty but
    // non-null version would still write the mark with nothing after it.
    if (!version.isNull())
        bytes += QByteArray(KAVLO_VERSION_MARK_PREFIX) + version + '\0';
    // The bytes after the NUL show that the version ends there and not at the end of the file:
    // "2.3" must not come back with any 'y' attached.
    return bytes + QByteArray(100, 'y');
}

// GoogleTest builds a new fixture object for each test, so every test starts with an empty tmp and
// the folder names of one test cannot clash with those of another.
class InstallationCheckTest : public ::testing::Test
{
protected:
    // An installation: program folder with kavlo (the version given) and KAVLO.ini naming the
    // data folder, which holds the databases and the folders KAVLO needs.
    void Install(const QString& program, const QString& data, const QByteArray& version = "5.1.0.0")
    {
        WriteInstallFile(program + "/kavlo", ProgramBytes(version));
        // Without a data folder no KAVLO.ini is written, and the databases and folders go into the
        // program folder itself, where the check has to find them.
        if (!data.isEmpty())
            WriteInstallFile(program + "/KAVLO.ini", "[Startup]\nDataPath=" + data.toUtf8() + "\n");
        const QString d = data.isEmpty() ? program : data;
        WriteInstallFile(d + "/KAVLO.mdb", "db");
        WriteInstallFile(d + "/DD_Dsp.mdb", "db");
        for (const char* sub : {"Attachments", "Map", "Icons"})
            QDir(d).mkpath(QLatin1String(sub));
    }
    // Returns the message of the check, empty when the folder is accepted. The word "old" handed
    // over here turns up in the expected messages, as in "Path to old KAVLO folder not specified."
    QString Problem(const QString& folder, QString* dataFolder = nullptr)
    {
        // The check needs a variable for the data folder on each call; callers that only want the
        // message pass no pointer and the value is dropped.
        QString data;
        const QString problem = InstallationCheck::ProgramFolderProblem(folder, QStringLiteral("old"), data);
        if (dataFolder)
            *dataFolder = data;
        return problem;
    }
    QString Path(const char* name) const { return tmp.filePath(QLatin1String(name)); }

    QTemporaryDir tmp;
};

}  // namespace

TEST(ProgramVersion, ReadFromTheProgramFile)
{
    QTemporaryDir tmp;
    // An empty version in a row means that none may be found. The comparison below holds for a
    // null result too, as QString treats null and empty as equal.
    struct Case {
        const char* name;
        QByteArray content;
        const char* version;
    } const cases[] = {
        {"marked", ProgramBytes("5.1.0.0"), "5.1.0.0"},
        {"two parts", ProgramBytes("2.3"), "2.3"},
        {"no mark", ProgramBytes(QByteArray()), ""},
        // The reader's own copy of the mark (followed by a NUL) does not count; the next one does.
        {"reader copy first", QByteArray(KAVLO_VERSION_MARK_PREFIX) + '\0' + ProgramBytes("1.2.0.4"), "1.2.0.4"},
        {"no version after the mark", ProgramBytes("abc"), ""},
        {"too long", ProgramBytes(QByteArray(60, '1')), ""},
        {"empty file", QByteArray(), ""},
    };
    // The name of a case is also its file name in tmp, so names must differ and be valid as file
    // names.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = tmp.filePath(QLatin1String(c.name));
        WriteInstallFile(file, c.content);
        EXPECT_EQ(ProgramVersion::GetProgramVersion(file), QString::fromLatin1(c.version));
    }
    EXPECT_EQ(ProgramVersion::GetProgramVersion(tmp.filePath("missing")), QString());
    // A mark that spans the reader's chunks.
    QByteArray big((1 << 20) - 5, 'z');
    // The filler is 1048576 - 5 = 1048571 bytes long, so the mark begins five bytes before the 1
    // MiB boundary and it and its version run across it. A search that looked at each 1 MiB block
    // alone would miss it.
    big += QByteArray(KAVLO_VERSION_MARK_PREFIX) + "7.8.9.10" + '\0';
    WriteInstallFile(tmp.filePath("big"), big);
    EXPECT_EQ(ProgramVersion::GetProgramVersion(tmp.filePath("big")), QStringLiteral("7.8.9.10"));
    EXPECT_EQ(ProgramVersion::CaptionSuffix(QStringLiteral("1.2.0.4")), QStringLiteral(" (v1.2 rev 4)"));
}

TEST_F(InstallationCheckTest, MessagesInTheirOrder)
{
    Install(Path("good"), Path("good data"));
    Install(Path("old version"), QString(), "1.5.0.0");
    Install(Path("no version"), QString(), QByteArray());
    Install(Path("no attachments"), Path("no attachments data"));
    // Install makes a complete data folder, so the one folder under test is taken away afterwards.
    // Everything else stays in place and no other message can come first.
    QDir(Path("no attachments data/Attachments")).removeRecursively();
    Install(Path("no icons"), Path("no icons data"));
    QDir(Path("no icons data/Icons")).removeRecursively();
    QDir().mkpath(Path("data only"));
    WriteInstallFile(Path("data only/KAVLO.mdb"), "db");
    const QString notSpecified = QStringLiteral("Path to old KAVLO folder not specified.");
    struct Case {
        QString folder;
        QString startsWith;
    } const cases[] = {
        {QString(), notSpecified},
        {QStringLiteral("   "), notSpecified},
        {Path("missing"), QStringLiteral("Folder for old KAVLO does not exist.")},
        {Path("data only"), QStringLiteral("kavlo does not exist in the specified old KAVLO folder.\r\n\r\nNOTE: You must "
                                           "specify the old and new PROGRAM folders; not the data folders.")},
        {Path("old version"), QStringLiteral("The Database Upgrade Wizard does not support versions of KAVLO prior to "
                                             "version 2.0.  If you have data you need to transfer from then, please "
                                             "contact the Help Desk.")},
        {Path("no attachments"), QStringLiteral("Attachments folder does not exist in specified old KAVLO data folder.")},
        // KAVLO itself would not use a data folder without Icons: refused before anything runs.
        {Path("no icons"), QStringLiteral("The data folder ")},
        {Path("no version"), QString()},
        {QStringLiteral("  ") + Path("good") + QStringLiteral(" "), QString()},
    };
    // The rows also fix how blanks count: a text of blanks alone is the same as no folder, and
    // blanks around a good path are ignored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString problem = Problem(c.folder);
        // Every string starts with the empty string, so without this branch a row that expects no
        // problem would pass whatever message came back.
        if (c.startsWith.isEmpty())
            EXPECT_EQ(problem, QString());
        else
            EXPECT_TRUE(problem.startsWith(c.startsWith)) << problem.toStdString();
    }
    QString data;
    EXPECT_EQ(Problem(Path("good"), &data), QString());
    // The data folder comes back with a slash at its end, though KAVLO.ini names it without one.
    EXPECT_EQ(data, Path("good data") + QStringLiteral("/"));
}

TEST_F(InstallationCheckTest, DataFolderByKavlosRule)
{
    // No DataPath: the program folder; "$APPPATH": the program folder too.
    Install(Path("plain"), QString());
    QString data;
    EXPECT_EQ(Problem(Path("plain"), &data), QString());
    EXPECT_EQ(data, Path("plain") + QStringLiteral("/"));
    Install(Path("app"), QString());
    // Install wrote no INI for this folder, so this file is the only one and its DataPath is the
    // placeholder alone.
    WriteInstallFile(Path("app/KAVLO.ini"), "[Startup]\nDataPath=$APPPATH\n");
    EXPECT_EQ(Problem(Path("app"), &data), QString());
    EXPECT_EQ(data, Path("app") + QStringLiteral("/"));

    // The databases are found without regard to case.
    Install(Path("cases"), Path("cases data"));
    // On a file system that tells case apart, the renamed files can no longer be opened by their
    // usual names, so the check passes only if it compares the folder's entries without case. The
    // Attachments folder is renamed for the same reason.
    QFile::rename(Path("cases data/KAVLO.mdb"), Path("cases data/kavlo.MDB"));
    QFile::rename(Path("cases data/DD_Dsp.mdb"), Path("cases data/dd_dsp.mdb"));
    QDir().rename(Path("cases data/Attachments"), Path("cases data/ATTACHMENTS"));
    EXPECT_EQ(Problem(Path("cases")), QString());

    // The check only looks: a Temp folder of the data folder stays.
    Install(Path("temp"), Path("temp data"));
    QDir().mkpath(Path("temp data/Temp/left"));
    EXPECT_EQ(Problem(Path("temp")), QString());
    EXPECT_TRUE(QFileInfo(Path("temp data/Temp/left")).isDir());
}

TEST(InstallationCheckPaths, WhatKavlosCommandLineHandsOnWhole)
{
    // The refused rows have a blank before a two-character word such as /N or /q, or a blank at
    // the very end. Blanks inside a path, even two in a row, are accepted.
    struct Case {
        const char* path;
        bool whole;
    } const cases[] = {
        {"/opt/k 5/Tamblin/All Transmitters.txt", true},
        {"/srv/two  blanks/x.kvl", true},
        {"/data/Quiet/x", true},
        {"/a /N b/x.kvl", false},
        {"/a /q/x.kvl", true},  // "/q/x.kvl" is one word, no switch
        {"/a /q x.kvl", false},
        {"/a/x.kvl ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(InstallationCheck::CommandLineProblem(QString::fromLatin1(c.path)).isEmpty(), c.whole);
    }
}

TEST(SecurityCheck, WriteTestAcceptsLeftoversAndCleansUp)
{
    QTemporaryDir tmp;
    const QString d = tmp.path() + QStringLiteral("/");
    // The second round reuses the folder name of the first, and both begin with leftovers, as
    // after a test that was broken off. Each check must still return 0, its value for success.
    for (const bool leftFile : {false, true}) {
        SCOPED_TRACE(leftFile ? "stestfolder with test.txt left" : "stestfolder left");
        QDir().mkpath(d + "stestfolder");
        if (leftFile)
            WriteInstallFile(d + "stestfolder/test.txt", "x");
        clssecuritycheck check;
        // The order matters: the file needs the folder, and the folder can only be removed once
        // the file is gone.
        EXPECT_EQ(check.Check_create_folder(d), 0);
        EXPECT_EQ(check.Check_create_file(d), 0);
        EXPECT_EQ(check.Check_delete_file(d), 0);
        EXPECT_EQ(check.Check_delete_folder(d), 0);
        EXPECT_FALSE(QFileInfo::exists(d + "stestfolder"));
    }
}

TEST(SecurityCheck, FolderWithoutWriteRightFailsAtTheFirstCheck)
{
    // Permission bits do not hold root back, so the check would succeed there and the expectation
    // below would fail.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write anywhere";
    QTemporaryDir tmp;
    const QString locked = tmp.path() + QStringLiteral("/locked/");
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // EXPECT rather than ASSERT, so that the line after it gives the write permission back even
    // when this fails.
    EXPECT_NE(clssecuritycheck().Check_create_folder(locked), 0);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
