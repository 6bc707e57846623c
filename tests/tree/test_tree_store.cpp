/*
 * Checks what TreeStore::Store writes, in which order it calls its services, and what is left when
 * it refuses or fails. The services double appends each call to one list, so the order of the
 * consequences can be compared as plain strings, and it can be told to throw at the equipment
 * step. The fixture wraps a Transmitter row, its model already changed in the recordset, in a
 * store request and reads model and timestamp back with queries of its own. Each test gives the
 * services the fixture's dictionary before it calls Store.
 */
#include <gtest/gtest.h>

#include "TreeFixture.h"
#include "tree/TreeRecordServices.h"
#include "tree/TreeStore.h"

namespace {

class RecordingServices : public TreeRecordServices
{
public:
    void DeleteModesAfterEquipmentChange(const QString& entity, const RecordsetPtr&) override
    {
        steps << "equipment " + entity;
        // Store hands this text back as its message, and the failure test compares it word for
        // word.
        if (failAt == "equipment")
            throw std::runtime_error("equipment step failed");
    }
    void RollUpClassification(const QString&, const QString&) override { steps << "rollup"; }
    void UpdateTimestamp(const QString& lr, const QString& key) override
    {
        steps << "timestamp";
        // The stamp is really written through the base class, because the tests compare the stored
        // timestamp before and after. The other overrides only record that they were called.
        TreeRecordServices::UpdateTimestamp(lr, key);
    }
    void AddStatus(const QString&, const QString&, int code) override { steps << QString("status %1").arg(code); }
    void Broadcast(const QString& action, const QString& info1, const QString&) override
    {
        steps << action + " " + info1;
    }
    QStringList steps;
    QString failAt;
};

class TreeStoreTest : public TreeDataTest
{
protected:
    TreeStoreRequest Edit(int txId, const QString& model)
    {
        TreeStoreRequest q;
        RecordStoreRequest& r = q.record;
        r.dd = dd.get();
        r.dataRecord = Rows(QString("SELECT * FROM Transmitter WHERE TxID = %1").arg(txId));
        // The new model is in the recordset only; it is left to Store to bring it to the table.
        r.dataRecord->Fields(QStringLiteral("TxModel")).SetValue(model);
        r.entity = "Transmitter";
        r.tableName = "Transmitter";
        r.logicalRecordName = "Transmitter";
        r.logicalRecordSqlKey = QString("TxID = %1").arg(txId);
        r.recordChanged = true;
        // The request points to the fixture's own rights, so a right added between two cases
        // counts for the next store.
        r.accessRights = &rights;
        return q;
    }
    QString Model(int txId) { return Stored(QString("SELECT TxModel FROM Transmitter WHERE TxID = %1").arg(txId)); }
    QString Stamp(int txId) { return Stored(QString("SELECT Timestamp FROM Transmitter WHERE TxID = %1").arg(txId)); }
};

}  // namespace

TEST_F(TreeStoreTest, EquipmentConsequencesRowAndTimestampThenBroadcasts)
{
    const QString before = Stamp(6);
    RecordingServices services;
    services.dd = dd.get();
    QString message;
    ASSERT_TRUE(TreeStore::Store(Edit(6, "SKT-6-500"), services, message)) << message.toStdString();
    EXPECT_EQ(Model(6), "SKT-6-500");
    EXPECT_NE(Stamp(6), before);
    // The whole list must match, so an additional rollup or status step fails the test just as a
    // missing one does.
    EXPECT_EQ(services.steps, QStringList({"equipment Transmitter", "timestamp", "BroadcastLogicalRecordRenamed Transmitter",
                                           "HiClassification "}));
}

TEST_F(TreeStoreTest, GuardRefusesBeforeAnythingIsWritten)
{
    const struct { bool certifier; bool readOnly; bool stored; } cases[] = {
        {false, false, false},  // approved record, no certifier
        {true, true, false},    // the editor was read-only
        {true, false, true},    // a certifier may
    };
    for (const auto& c : cases) {
        // The cases run in this order: the user becomes a certifier after the first.
        if (c.certifier)
            rights.AddAccessRight(clsAccessRights::Certifier());
        // Edit reads the row afresh, so no case starts with the changed recordset of the one
        // before.
        TreeStoreRequest q = Edit(1, "Changed");
        q.record.readOnly = c.readOnly;
        RecordingServices services;
        services.dd = dd.get();
        QString message;
        EXPECT_EQ(TreeStore::Store(q, services, message), c.stored) << c.certifier << c.readOnly;
        EXPECT_EQ(Model(1), c.stored ? "Changed" : "MRL-7000/6G");
        if (!c.stored) {
            EXPECT_TRUE(services.steps.isEmpty());
            EXPECT_TRUE(message.startsWith("Attempting to change data in Transmitter, but record is Approved"));
        }
    }
}

TEST_F(TreeStoreTest, AFailingConsequenceLeavesNothingWrittenAndNothingBroadcast)
{
    const QString before = Stamp(6);
    RecordingServices services;
    services.dd = dd.get();
    services.failAt = "equipment";
    QString message;
    EXPECT_FALSE(TreeStore::Store(Edit(6, "Half"), services, message));
    EXPECT_EQ(message, "equipment step failed");
    EXPECT_EQ(Model(6), "SKT-6-400");
    EXPECT_EQ(Stamp(6), before);
    // The equipment step comes first, so its exception also keeps the timestamp and both
    // broadcasts from being reached.
    EXPECT_EQ(services.steps, QStringList{"equipment Transmitter"});
}
