// The start-up compaction killed (kill -9) at each of its steps: the next start finds the data
// folder whole, with every row, and nothing left over; the next compaction then goes through.
// And a compaction never swaps the file under another program that has it open.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "TestFiles.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

namespace {

QString Rows(const QString& database)
{
    auto c = std::make_shared<db::Connection>();
    c->Open(QStringLiteral("Data Source=") + database + QStringLiteral(";"));
    QStringList parts;
    // Every table read whole: a half-written file fails here.
    parts << QStringLiteral("ok");
    for (const char* table : {"sqlite_master", "Certification", "Transmitter", "Stations", "Location", "Field_Supp",
                              "TxFundamentalCurvePt", "CertificationStatusLog"})
        parts << QString::number(
            c->Execute(QStringLiteral("select count(*) from ") + QLatin1String(table))->Fields(0).Value().toInt());
    c->Close();
    return parts.join(u'|');
}

TEST(CompactionKill, AStartAfterAKillAtAnyStepFindsTheDataWhole)
{
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE(step);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.path();
        ASSERT_TRUE(testsupport::CopyDemoDatabases(folder));
        for (const char* sub : {"Attachments", "Map", "Icons"})
            QDir(folder).mkpath(QLatin1String(sub));
        const QString database = folder + QStringLiteral("/KAVLO.mdb");
        const QString before = Rows(database);
        ASSERT_TRUE(before.startsWith(QStringLiteral("ok|")));

        QProcess killed;
        killed.start(QStringLiteral(KAVLO_COMPACT_KILLER), {folder, QString::number(step)});
        ASSERT_TRUE(killed.waitForFinished(60000));
        EXPECT_EQ(killed.exitStatus(), QProcess::CrashExit) << killed.readAllStandardError().toStdString();

        // The next start: the folder is accepted, with every row.
        EXPECT_EQ(modKavloUtilities::DataFolderProblem(folder), QString());
        ASSERT_TRUE(QFile::exists(database));
        EXPECT_EQ(Rows(database), before);
        QStringList files = QDir(folder).entryList(QDir::Files);
        files.sort();
        EXPECT_EQ(files, (QStringList{QStringLiteral("DD_Dsp.mdb"), QStringLiteral("KAVLO.mdb")}));

        ScopedScriptedDialogs dialogs;
        EXPECT_TRUE(modAdoUtilities::CompactDatabase(database));
        EXPECT_TRUE(dialogs.Shown().isEmpty());
        EXPECT_EQ(Rows(database), before);
    }
}

ino_t FileId(const QString& path)
{
    struct stat st {};
    return stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

// Another program has the folder's database open and idle (no lock held, as between two of its
// stores): a compaction, at start-up or from the menu, leaves the file as it is and says nothing,
// and the other program's next store goes in. Once it has closed the file, the compaction runs.
TEST(CompactionKill, AFileAnotherProgramHasOpenIsNotSwappedUnderIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    ASSERT_TRUE(testsupport::CopyDemoDatabases(folder));
    const QString database = folder + QStringLiteral("/KAVLO.mdb");
    const QString before = Rows(database);

    QProcess holder;
    holder.start(QStringLiteral(KAVLO_FILE_HOLDER), {folder});
    ASSERT_TRUE(holder.waitForReadyRead(30000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("open"));

    const ino_t file = FileId(database);
    QFile original(database);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    {
        ScopedScriptedDialogs dialogs;
        bool inUse = false;
        EXPECT_FALSE(modAdoUtilities::CompactDatabase(database, &inUse));
        EXPECT_TRUE(inUse);
        EXPECT_TRUE(dialogs.Shown().isEmpty());
    }
    EXPECT_EQ(FileId(database), file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), bytes);
    original.close();
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("DD_Dsp.mdb"), QStringLiteral("KAVLO.mdb")}));

    holder.write("store\n");
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().toStdString();
    EXPECT_EQ(Rows(database), before);
    auto c = std::make_shared<db::Connection>();
    c->Open(QStringLiteral("Data Source=") + database + QStringLiteral(";"));
    EXPECT_EQ(c->Execute(QStringLiteral("select count(*) from Antenna where AntNomenclature like '%+'"))
                  ->Fields(0).Value().toInt(),
              c->Execute(QStringLiteral("select count(*) from Antenna where AntNomenclature is not null"))
                  ->Fields(0).Value().toInt());
    c->Close();

    ScopedScriptedDialogs dialogs;
    EXPECT_TRUE(modAdoUtilities::CompactDatabase(database));
    EXPECT_TRUE(dialogs.Shown().isEmpty());
    EXPECT_NE(FileId(database), file);
    EXPECT_EQ(Rows(database), before);
}

QProcess* g_opener = nullptr;
bool g_openedDuringSwap = false;

void StartOpenerWhileCopying(int step, const QString&)
{
    if (step != 2 || !g_opener)
        return;
    g_opener->start(QStringLiteral(KAVLO_FILE_HOLDER), {g_opener->workingDirectory()});
    g_opener->waitForStarted(30000);
    g_openedDuringSwap = g_opener->waitForReadyRead(1500);
}

// A program that starts while the compaction swaps the file waits for it, then opens the
// compacted file (not the one set aside), and its store lands there.
TEST(CompactionKill, AProgramStartingDuringTheSwapOpensTheCompactedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    ASSERT_TRUE(testsupport::CopyDemoDatabases(folder));
    const QString database = folder + QStringLiteral("/KAVLO.mdb");
    QProcess opener;
    opener.setWorkingDirectory(folder);
    g_opener = &opener;
    g_openedDuringSwap = false;
    db::Connection::SetCompactStepHook(&StartOpenerWhileCopying);
    ScopedScriptedDialogs dialogs;
    const bool compacted = modAdoUtilities::CompactDatabase(database);
    db::Connection::SetCompactStepHook(nullptr);
    g_opener = nullptr;
    EXPECT_TRUE(compacted);
    EXPECT_FALSE(g_openedDuringSwap);
    ASSERT_TRUE(opener.waitForReadyRead(30000)) << opener.readAllStandardError().toStdString();
    ASSERT_EQ(opener.readLine().trimmed(), QByteArray("open"));
    const ino_t compactedFile = FileId(database);
    opener.write("store\n");
    ASSERT_TRUE(opener.waitForFinished(30000));
    EXPECT_EQ(opener.exitCode(), 0) << opener.readAllStandardError().toStdString();
    EXPECT_EQ(FileId(database), compactedFile);
    auto c = std::make_shared<db::Connection>();
    c->Open(QStringLiteral("Data Source=") + database + QStringLiteral(";"));
    EXPECT_GT(c->Execute(QStringLiteral("select count(*) from Antenna where AntNomenclature like '%+'"))
                  ->Fields(0).Value().toInt(),
              0);
    c->Close();
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("DD_Dsp.mdb"), QStringLiteral("KAVLO.mdb")}));
}

}  // namespace
