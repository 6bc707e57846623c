// Two programs on one data folder (two users of a shared folder) adding records at once.
#include "DictionaryFixture.h"

#include <QProcess>

namespace {

TEST_F(DictionaryTest, TwoProgramsAddingRecordsAtOnceNeverShareAKeyNorLoseARow)
{
    const int perProgram = 150;
    data->Close();  // the two programs are the only writers
    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->start(QStringLiteral(KAVLO_KEY_TAKER), {folder.path(), QString::number(perProgram)});
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    data->Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
    EXPECT_EQ(data->Execute("select count(*) from Stations")->Fields(0).Value().toInt(), 2 * perProgram);
    RecordsetPtr twice = data->Execute("select StationID from Stations group by StationID having count(*) > 1");
    EXPECT_TRUE(twice->IsEOF()) << "a key was handed out twice";
}

}  // namespace
