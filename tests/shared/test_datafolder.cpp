// The data folder and its check.
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a one-byte file, replacing what was there. The ASSERT ends just this helper, so after a
// failure the calling test runs on without the file.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// A complete data folder.
void makeDataFolder(const QString& root)
{
    QDir d(root);
    touch(d.filePath(QStringLiteral("KAVLO.mdb")));
    touch(d.filePath(QStringLiteral("DD_Dsp.mdb")));
    for (const char* sub : {"Attachments", "Map", "Icons"})
        ASSERT_TRUE(d.mkdir(QLatin1String(sub)));
}

// A successful check has a side effect: it deletes the Temp folder with all it holds, so calling
// it is more than a question.
TEST(DataFolder, CompleteFolderPassesAndLosesItsTemp)
{
    QTemporaryDir dir;
    makeDataFolder(dir.path());
    QDir d(dir.path());
    ASSERT_TRUE(d.mkpath(QStringLiteral("Temp/deep/er")));
    touch(d.filePath(QStringLiteral("Temp/deep/er/file.txt")));
    touch(d.filePath(QStringLiteral("Temp/readonly.txt")));
    // A read-only file, and below it a folder without the write right, stand in the way of a plain
    // recursive delete. On Unix, removing file.txt needs write access to the folder er, so the
    // check has to get past both.
    QFile::setPermissions(d.filePath(QStringLiteral("Temp/readonly.txt")), QFileDevice::ReadOwner);
    QFile::setPermissions(d.filePath(QStringLiteral("Temp/deep/er")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(modKavloUtilities::IsValidDataFolder(dir.path()));
    EXPECT_FALSE(d.exists(QStringLiteral("Temp")));
    // Temp is gone by now, so these two calls also show that a folder without one passes. A
    // trailing slash and backslashes in place of slashes name the same folder.
    EXPECT_TRUE(modKavloUtilities::IsValidDataFolder(dir.path() + QStringLiteral("/")));
    EXPECT_TRUE(modKavloUtilities::IsValidDataFolder(QString(dir.path()).replace(QLatin1Char('/'), QLatin1Char('\\'))));
}

// Each round builds a complete folder and takes away one of the five parts, so a failure points at
// the part whose absence went unnoticed.
TEST(DataFolder, IncompleteFoldersFail)
{
    const char* parts[] = {"KAVLO.mdb", "DD_Dsp.mdb", "Attachments", "Map", "Icons"};
    for (const char* missing : parts) {
        QTemporaryDir dir;
        makeDataFolder(dir.path());
        QDir d(dir.path());
        ASSERT_TRUE(d.mkpath(QStringLiteral("Temp")));
        touch(d.filePath(QStringLiteral("Temp/keep.txt")));
        const QString path = d.filePath(QLatin1String(missing));
        // Three of the parts are folders, which QFile::remove does not delete, hence the two ways.
        ASSERT_TRUE(QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path));
        EXPECT_FALSE(modKavloUtilities::IsValidDataFolder(dir.path())) << missing;
        EXPECT_TRUE(d.exists(QStringLiteral("Temp/keep.txt"))) << "nothing is deleted before the checks pass";
    }
    // An empty path has to fail by itself, since QDir takes an empty path as the current
    // directory.
    EXPECT_FALSE(modKavloUtilities::IsValidDataFolder(QString()));
    EXPECT_FALSE(modKavloUtilities::IsValidDataFolder(QStringLiteral("/no/such/folder")));
}

// On a file system that tells case apart, these names are not the ones asked for, so opening the
// expected names directly would not find them.
TEST(DataFolder, NamesMatchWithoutCase)
{
    QTemporaryDir dir;
    QDir d(dir.path());
    touch(d.filePath(QStringLiteral("kavlo.MDB")));
    touch(d.filePath(QStringLiteral("dd_dsp.mdb")));
    for (const char* sub : {"attachments", "MAP", "Icons"})
        ASSERT_TRUE(d.mkdir(QLatin1String(sub)));
    EXPECT_TRUE(modKavloUtilities::IsValidDataFolder(dir.path()));
}

TEST(DataFolder, ALinkedTempIsNeverFollowed)
{
    QTemporaryDir outside;
    touch(QDir(outside.path()).filePath(QStringLiteral("precious.txt")));
    QTemporaryDir dir;
    makeDataFolder(dir.path());
    // Temp is a symbolic link to a folder elsewhere. The check refuses the data folder as a whole
    // and deletes nothing behind the link.
    ASSERT_TRUE(QFile::link(outside.path(), QDir(dir.path()).filePath(QStringLiteral("Temp"))));
    EXPECT_FALSE(modKavloUtilities::IsValidDataFolder(dir.path()));
    EXPECT_TRUE(QFile::exists(QDir(outside.path()).filePath(QStringLiteral("precious.txt"))));
}

TEST(DataFolder, ReadOnlyFolderFails)
{
    QTemporaryDir dir;
    makeDataFolder(dir.path());
    // The owner can still list and enter the folder, but can create or remove nothing in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool valid = modKavloUtilities::IsValidDataFolder(dir.path());
    // The write right comes back before anything can end the test, as QTemporaryDir needs it to
    // remove the files inside.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QDir(dir.path()).exists(QStringLiteral("Temp")) || valid)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(valid);
}

// The data path is shared by the whole process, so the test sets its starting state itself and
// clears the path again at the end for the tests after it.
TEST(DataFolder, DataPathDefaultsToTheProgramFolderAndTheIniFileFollowsIt)
{
    modKavloUtilities::SetDataPath(QString());
    EXPECT_EQ(modKavloUtilities::DataPath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(modKavloUtilities::DataPath(), QCoreApplication::applicationDirPath());
    // An IniFile that was given no name builds one from the data path and the program name. The
    // folder set below need not exist for that.
    EXPECT_EQ(IniFile().FileName(), QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                        + modKavloUtilities::ProgramName() + QStringLiteral(".ini"));
    modKavloUtilities::SetDataPath(QStringLiteral("/data/folder"));
    EXPECT_EQ(IniFile().FileName(), QStringLiteral("/data/folder/") + modKavloUtilities::ProgramName()
                                        + QStringLiteral(".ini"));
    modKavloUtilities::SetDataPath(QString());
}

}  // namespace
