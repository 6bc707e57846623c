// One database file used by two connections, as by two programs on a shared data folder, and
// the damage check of a file.
#include "DbFixture.h"

#include <QFile>

namespace {

class SharedFile : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        other = std::make_shared<db::Connection>();
        other->Open(ConnectString(path));
        other->SetBusyTimeout(200);
    }
    ConnectionPtr other;
};

TEST_F(SharedFile, ATransactionHoldsTheFileForItsWholeLength)
{
    // What a transaction reads first (a key's maximum) stays true until it commits: the second
    // writer waits at its start, not at its first write.
    conn->BeginTrans();
    conn->Execute("SELECT max(ItemId) FROM Item");
    try {
        other->BeginTrans();
        ADD_FAILURE() << "a second transaction began beside the first";
        other->RollbackTrans();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Number(), db::errFileInUse);
        EXPECT_TRUE(QString(e.what()).contains("in use by another user or program")) << e.what();
        EXPECT_TRUE(QString(e.what()).contains(path)) << e.what();
    }
    EXPECT_EQ(other->TransactionLevel(), 0);
    // Readers are not held up meanwhile.
    EXPECT_EQ(other->Execute("SELECT count(*) FROM Item")->Fields(0).Value().toInt(), 4);
    conn->CommitTrans();
    // Tried again once the first has committed, it goes through.
    EXPECT_EQ(other->BeginTrans(), 1);
    other->Execute("INSERT INTO Kind (Kind, Descr) VALUES ('Z', 'Zeta')");
    other->CommitTrans();
    EXPECT_EQ(conn->Execute("SELECT count(*) FROM Kind")->Fields(0).Value().toInt(), 3);
}

TEST_F(DbFixture, QuickCheckFindsDamagedPages)
{
    EXPECT_EQ(conn->QuickCheck(), QStringList());
    conn->BeginTrans();
    for (int i = 0; i < 2000; ++i)
        conn->Execute(QStringLiteral("INSERT INTO Item (Name, Kind, Qty) VALUES ('Part %1', 'A', %1)").arg(i));
    conn->Execute("CREATE INDEX ItemName ON Item (Name)");
    conn->CommitTrans();
    EXPECT_EQ(conn->QuickCheck(), QStringList());
    conn->Close();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const qint64 size = f.size();
    ASSERT_GT(size, 3 * 4096);
    f.seek(size / 2 - (size / 2) % 4096 + 100);
    f.write(QByteArray(3000, '\x5a'));
    f.close();
    conn->Open(ConnectString(path));
    EXPECT_FALSE(conn->QuickCheck().isEmpty());
}

}  // namespace
