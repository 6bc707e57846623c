// Two programs on one data folder adding grid rows at once: each row is given its key when it
// is added and stored later, the two programs adding and storing in step.
#include "EditorFixture.h"

#include <QProcess>

namespace {

using GridTwoProgramsTest = EditorTest;

TEST_F(GridTwoProgramsTest, RowsAddedTogetherUnderOneShownKeyAreAllStoredUnderKeysOfTheirOwn)
{
    const int rounds = 15;
    const QString before = Stored("select count(*) from TxPower");
    data->Close();   // the two programs are the only writers
    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->start(QStringLiteral(KAVLO_ROW_ADDER), {folder.path(), QString::number(rounds)});
    for (int i = 0; i < rounds; ++i) {
        // Both have added their row before either stores it: the first rows show the same key,
        // later ones the key the other program is storing right then, or the next.
        QStringList shown;
        for (QProcess* p : {&first, &second}) {
            while (!p->canReadLine())
                ASSERT_TRUE(p->waitForReadyRead(60000)) << p->readAllStandardError().toStdString();
            shown << QString::fromUtf8(p->readLine()).trimmed();
        }
        if (i == 0) {
            EXPECT_EQ(shown[0], shown[1]);
        }
        for (QProcess* p : {&first, &second})
            p->write("store\n");
    }
    for (QProcess* p : {&first, &second}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    data->Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
    EXPECT_EQ(Stored("select count(*) from TxPower").toInt(), before.toInt() + 2 * rounds);
    EXPECT_EQ(Stored("select count(*) from TxPower where TxID = 6").toInt(), 1 + 2 * rounds);
}

}  // namespace
