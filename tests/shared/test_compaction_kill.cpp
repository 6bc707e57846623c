// The start-up compaction killed (kill -9) at each of its steps: the next start finds the data
// folder whole, with every row, and nothing left over; the next compaction then goes through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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

}  // namespace
