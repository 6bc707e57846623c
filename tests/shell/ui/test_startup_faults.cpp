// Start-up on a data database that is damaged, lacks what the start-up reads, or is held by
// another program: one clear message, the run ends (exit code 1), nothing is written first.
#include "ShellUiFixture.h"
#include "platform/db/Connection.h"

#include <QDir>
#include <QFile>

namespace {

void changeDatabase(const QString& path, const QString& sqliteSql)
{
    db::Connection c;
    c.Open("Data Source=" + path + ";");
    c.ExecuteNative(sqliteSql);
    c.Close();
}

// Overwrites the pages after the first few with noise, as a failing disk would.
void damagePages(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    ASSERT_GT(size, 64 * 1024);
    QByteArray noise(16 * 1024, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    f.seek(size / 2 - (size / 2) % 4096);
    f.write(noise);
}

class StartupFaults : public MainWindowTest
{
protected:
    QString database() const { return folder + "/KAVLO.mdb"; }
    void expectOneStopMessage(const QString& contains)
    {
        EXPECT_FALSE(start({}));
        EXPECT_TRUE(window->Canceled());
        ASSERT_EQ(dialogs.Shown().size(), 1) << shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(dialogs.Last()->text.contains(contains)) << dialogs.Last()->text.toStdString();
        EXPECT_EQ(dialogs.Last()->title, "KAVLO cannot start");
    }
};

TEST_F(StartupFaults, MissingTablesAndColumnsStopWithOneMessage)
{
    struct Case {
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"DROP TABLE Agency", "it has no table Agency."},
        {"ALTER TABLE Agency RENAME COLUMN AgencyName TO Renamed", "its table Agency has no column AgencyName."},
        {"ALTER TABLE Certification RENAME COLUMN Timestamp TO Renamed",
         "its table Certification has no column Timestamp."},
        {"DROP TABLE Transmitter", "it has no table Transmitter."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(MakeDemoFolder(folder, iniText()));
        changeDatabase(database(), c.change);
        dialogs.ClearShown();
        loginAs("DARE");
        expectOneStopMessage(c.message);
        window.reset();
    }
}

TEST_F(StartupFaults, DamagedPagesStopBeforeAnythingIsWritten)
{
    damagePages(database());
    QFile file(database());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    loginAs("DARE");
    expectOneStopMessage(" is damaged:");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

class StartupFaultsCompacting : public StartupFaults
{
protected:
    QByteArray iniText() const override
    {
        return QByteArray(kDemoIni).replace("CompactDb=False", "CompactDb=True");
    }
};

TEST_F(StartupFaultsCompacting, AFailedCompactionIsReportedAndTheStartUpGoesOnWithTheFile)
{
    // The copy cannot be written (its name is taken by a folder), as on a disk too full for it.
    ASSERT_TRUE(QDir().mkpath(database() + ".compacting"));
    QFile file(database());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    loginAs("DARE");
    EXPECT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(window->Canceled());
    // The failure is told, then the start-up goes on to the login.
    ASSERT_EQ(dialogs.Shown().size(), 2) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(dialogs.Shown()[0].title, "Compact error");
    EXPECT_EQ(dialogs.Shown()[1].text, "frmLogin");
    window.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file is as it was";
}

TEST_F(StartupFaults, OldTuningMethodsAreBroughtUpToDateAfterTheChecks)
{
    changeDatabase(database(), "UPDATE Transmitter SET TxTuneMethod = 'Microprocessor' "
                               "WHERE TxID = (SELECT min(TxID) FROM Transmitter)");
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    auto c = std::make_shared<db::Connection>();
    c->Open("Data Source=" + database() + ";");
    RecordsetPtr rs = c->Execute("SELECT count(*) FROM Transmitter WHERE TxTuneMethod = 'Microprocessor'");
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 0);
}

TEST_F(StartupFaults, ADatabaseWrittenByAnotherProgramIsNoTuningMethodFault)
{
    // Another program holds the write lock for the whole start-up: reading is all the start-up
    // needs, so no "Unable to update tuning method." is shown.
    db::Connection other;
    other.Open("Data Source=" + database() + ";");
    other.BeginTrans();
    loginAs("DARE");
    EXPECT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    for (const QString& text : shownTexts())
        EXPECT_FALSE(text.contains("tuning method")) << text.toStdString();
    other.RollbackTrans();
}

}  // namespace

namespace {

TEST_F(StartupFaults, ADataFileWithoutTheJoinIndexesGetsThemAtTheStart)
{
    changeDatabase(database(), "DROP INDEX Lines_Station1ID; DROP INDEX Links_TxStationID");
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    window.reset();
    auto c = std::make_shared<db::Connection>();
    c->Open("Data Source=" + database() + ";");
    const RecordsetPtr rs = c->Execute("select count(*) from sqlite_master where type = 'index' and name in "
                                      "('Lines_Station1ID', 'Lines_Station2ID', 'Links_TxStationID', "
                                      "'Links_RxStationID', 'Links_LineID')");
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 5);
    rs->Close();
    c->Close();
}

}  // namespace
