/*
 * Drives RecordEditorStore::Store against a database and checks that a record, its field classes,
 * its timestamp and its status are written together or not at all. The fixture builds a request
 * the way an edit would, and a recording set of services notes the order of the steps and can make
 * one of them fail. The later tests let a second connection change or delete the record between
 * the reading of the edit and its store. Results are read back from the database, and messages are
 * compared as the user would see them.
 */
#include "EditorFixture.h"

#include "editors/RecordEditorStore.h"
#include "platform/core/VbError.h"
#include "platform/db/Field.h"

namespace {

// Records the order of the steps; a chosen step can fail.
class RecordingServices : public RecordStoreServices
{
public:
    // Notes the step and does no real roll-up; the note comes before the possible failure, so a
    // failing step is in the list too.
    void RollUpClassification(const QString& lr, const QString& key) override { steps << "rollup"; fail("rollup"); }
    void UpdateTimestamp(const QString& lr, const QString& key) override
    {
        // The real timestamp is written before the step can fail, so a failure here leaves a write
        // in the database that the store has to take back.
        RecordStoreServices::UpdateTimestamp(lr, key);
        steps << "timestamp";
        fail("timestamp");
    }
    void AddStatus(const QString& lr, const QString& key, int code) override
    {
        steps << QStringLiteral("status %1").arg(code);
        fail("status");
    }
    void Broadcast(const QString& action, const QString& info1, const QString&) override
    {
        // Broadcasts have no failure to choose. An empty info1 leaves a trailing blank in the
        // step, which is why the tests look for "HiClassification " with one.
        steps << action + QLatin1Char(' ') + info1;
    }
    void fail(const char* step)
    {
        // With failAt left empty no step matches, and the store runs through.
        if (failAt == QLatin1String(step))
            throw VbError(5, QStringLiteral("step failed"));
    }
    QStringList steps;
    QString failAt;
};

class RecordStoreTest : public EditorTest
{
protected:
    // Transmitter 6 (unapproved) or 1 (approved) with a new model name and a class on it.
    RecordStoreRequest Edit(int txId, const QString& model, bool approve = false)
    {
        // Builds a request with a changed model and class C that have not been stored yet. The key
        // and the supplementary data are taken from the row as it was read, before the edits.
        // readTimestamp is not set here; the tests of changes made elsewhere add it themselves.
        RecordStoreRequest r;
        r.dd = dd.get();
        r.accessRights = &rights;
        r.entity = QStringLiteral("Transmitter");
        r.tableName = QStringLiteral("Transmitter");
        r.logicalRecordName = QStringLiteral("Transmitter");
        r.dataRecord = Rows(QStringLiteral("SELECT * FROM Transmitter WHERE TxID = %1").arg(txId));
        r.logicalRecordSqlKey = dd->MakeSqlKey(QStringLiteral("Transmitter"), r.dataRecord);
        r.suppFieldData = dd->GetSuppFieldData(QStringLiteral("Transmitter"), r.logicalRecordSqlKey);
        r.dataRecord->Fields(QStringLiteral("TxModel")).SetValue(model);
        if (approve)
            r.dataRecord->Fields(QStringLiteral("Approved")).SetValue(QStringLiteral("Approved"));
        // The class goes into the request's supplementary data, and the tests find it in
        // Field_Supp only after a successful store.
        dd->SetFieldClassification(QStringLiteral("Transmitter"), QStringLiteral("TxModel"), r.logicalRecordSqlKey,
                                   r.logicalRecordSqlKey, r.suppFieldData, QStringLiteral("C"));
        r.recordChanged = true;
        r.classificationChanged = true;
        return r;
    }
    QString Model(int txId) { return Stored(QStringLiteral("SELECT TxModel FROM Transmitter WHERE TxID = %1").arg(txId)); }
    QString Stamp(int txId) { return Stored(QStringLiteral("SELECT Timestamp FROM Transmitter WHERE TxID = %1").arg(txId)); }
    QString ModelClass(int txId)
    {
        return Stored(QStringLiteral("SELECT Class FROM Field_Supp WHERE TableName = 'Transmitter' AND "
                                     "FieldName = 'TxModel' AND SqlKey = 'TxID = %1'").arg(txId));
    }
};

}  // namespace

TEST_F(RecordStoreTest, StoresClassRowTimestampAndStatusInOrder)
{
    const QString before = Stamp(6);
    RecordingServices services;
    ASSERT_TRUE(RecordEditorStore::Store(Edit(6, "SKT-6-500", true), services));
    EXPECT_EQ(Model(6), QStringLiteral("SKT-6-500"));
    EXPECT_EQ(ModelClass(6), QStringLiteral("2"));
    EXPECT_NE(Stamp(6), before);
    // Setting Approved gives status 6, and both broadcasts come after the last step that writes.
    EXPECT_EQ(services.steps, QStringList({"rollup", "timestamp", "status 6", "BroadcastLogicalRecordRenamed Transmitter",
                                           "HiClassification "}));
    EXPECT_TRUE(TakeMessages().isEmpty());
}

TEST_F(RecordStoreTest, NonCertifierChangingAnApprovedRecordWritesNothing)
{
    const QString before = Stamp(1);
    RecordingServices services;
    EXPECT_FALSE(RecordEditorStore::Store(Edit(1, "Changed"), services));
    EXPECT_EQ(Model(1), QStringLiteral("MRL-7000/6G"));
    EXPECT_EQ(ModelClass(1), QStringLiteral("<none>"));
    EXPECT_EQ(Stamp(1), before);
    // The refusal comes before the first service is called, so there is no roll-up, timestamp,
    // status or broadcast to undo.
    EXPECT_TRUE(services.steps.isEmpty());
    EXPECT_EQ(TakeMessages(),
              QStringList{"Error in function ModifyRow.\r\n\r\nAttempting to change data in Transmitter, but record "
                          "is Approved and user is not a Certifier.\r\n\r\nPlease report this error to the Help Desk.  "
                          "Be prepared to give the steps you performed leading up to this message."});
}

TEST_F(RecordStoreTest, CertifierMayChangeAnApprovedRecord)
{
    // The request points at the fixture's rights, so the right has to be added before the store
    // looks at it.
    rights.AddAccessRight(clsAccessRights::Certifier());
    RecordingServices services;
    EXPECT_TRUE(RecordEditorStore::Store(Edit(1, "Changed"), services));
    EXPECT_EQ(Model(1), QStringLiteral("Changed"));
}

TEST_F(RecordStoreTest, AFailingStepLeavesNothingWritten)
{
    // Each pass expects transmitter 6 as the tests found it, which holds only because the pass
    // before left nothing behind. A failure at "status" is the latest of the three: by then the
    // timestamp has been written and must go back as well.
    for (const char* step : {"rollup", "timestamp", "status"}) {
        const QString before = Stamp(6);
        RecordingServices services;
        services.failAt = QString::fromLatin1(step);
        EXPECT_FALSE(RecordEditorStore::Store(Edit(6, "Half", true), services)) << step;
        EXPECT_EQ(Model(6), QStringLiteral("SKT-6-400")) << step;
        EXPECT_EQ(ModelClass(6), QStringLiteral("<none>")) << step;
        EXPECT_EQ(Stamp(6), before) << step;
        // Other windows must not hear of a change that was taken back. The steps up to the failing
        // one are in the list, so it is not expected to be empty.
        EXPECT_FALSE(services.steps.contains("HiClassification ")) << step;
        const QStringList messages = TakeMessages();
        ASSERT_FALSE(messages.isEmpty()) << step;
        EXPECT_TRUE(messages.first().startsWith("Error in function ModifyRow.")) << step;
    }
}

TEST_F(RecordStoreTest, StatusCodeOfAnApprovalChange)
{
    RecordsetPtr rs = Rows("SELECT * FROM Transmitter WHERE TxID = 6");
    // The code comes from the edit pending in the recordset, with no Update needed: 0 without a
    // change of approval, 6 for a change to Approved, 7 for a change to Unapproved.
    EXPECT_EQ(RecordEditorStore::ApprovalStatusCode(rs), 0);
    rs->Fields(QStringLiteral("Approved")).SetValue(QStringLiteral("Approved"));
    EXPECT_EQ(RecordEditorStore::ApprovalStatusCode(rs), 6);
    RecordsetPtr approved = Rows("SELECT * FROM Transmitter WHERE TxID = 1");
    approved->Fields(QStringLiteral("Approved")).SetValue(QStringLiteral("Unapproved"));
    EXPECT_EQ(RecordEditorStore::ApprovalStatusCode(approved), 7);
    EXPECT_EQ(RecordEditorStore::ApprovalStatusCode(Rows("SELECT * FROM Agency")), 0);
}

TEST_F(RecordStoreTest, ApprovalChangeReachesTheDictionarysStatusLogger)
{
    struct Logger : StatusLoggerView {
        void AddStatus(const QString& lr, const QString& key, int code, const QString& text, const Variant&) override
        {
            rows << QStringLiteral("%1|%2|%3|%4").arg(lr, key).arg(code).arg(text);
        }
        QStringList rows;
    } logger;
    // The services' own AddStatus is used here, not the recording one, so the call goes through
    // the dictionary to its logger.
    dd->SetStatusLogger(&logger);
    RecordStoreServices services;
    services.dd = dd.get();
    services.AddStatus(QStringLiteral("Certification"), QStringLiteral("CertificationID = 1"), 6);
    services.AddStatus(QStringLiteral("Certification"), QString(), 7);
    // The logger lives in this test while the dictionary belongs to the fixture, so the pointer is
    // taken back before the logger goes.
    dd->SetStatusLogger(nullptr);
    // The call with an empty key adds no row: a status needs a record to belong to. The last part
    // is the empty text.
    EXPECT_EQ(logger.rows, QStringList{QStringLiteral("Certification|CertificationID = 1|6|")});
}

TEST_F(RecordStoreTest, ARecordStoredElsewhereSinceItWasReadIsNotStoredOver)
{
    // What happens to transmitter 6 between the reading of the edit and its store.
    struct Case {
        const char* meanwhile;
        bool stored;
    } cases[] = {{"nothing", true}, {"another program", false}, {"this program", true}, {"this, then another", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // Puts the row back to a known model and timestamp, since the case before may have stored
        // "Mine" or "Theirs".
        data->Execute("update Transmitter set TxModel = 'SKT-6-400', Timestamp = '2025-05-05 05:05:05' where TxID = 6");
        RecordStoreRequest r = Edit(6, "Mine");
        r.readTimestamp = dd->RecordTimestamp(QStringLiteral("Transmitter"), r.logicalRecordSqlKey);
        ASSERT_EQ(r.readTimestamp.value_or("<none>"), "2025-05-05 05:05:05");
        // The name of the case chooses what happens: "this program" runs the first block, "another
        // program" the second, "this, then another" both in that order, and "nothing" neither.
        const QString what = QString::fromLatin1(c.meanwhile);
        if (what.startsWith("this")) {
            // The dictionary's own stamp differs from the one read with the edit, yet the store
            // must accept it. Otherwise a user could not store again after a change made by this
            // same program.
            ASSERT_TRUE(dd->UpdateTimestamp(QStringLiteral("Transmitter"), r.logicalRecordSqlKey,
                                            Variant(QDateTime(QDate(2026, 6, 6), QTime(6, 6, 6))), false));
        }
        if (what.endsWith("another") || what == "another program") {
            db::Connection other;
            other.Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
            // This stamp is neither the one read nor one the dictionary wrote, so the store must
            // refuse, even after an own stamp in between.
            other.Execute("update Transmitter set TxModel = 'Theirs', Timestamp = '2027-07-07 07:07:07' where TxID = 6");
            other.Close();
        }
        RecordingServices services;
        EXPECT_EQ(RecordEditorStore::Store(r, services), c.stored);
        const QStringList messages = TakeMessages();
        if (c.stored) {
            EXPECT_EQ(Model(6), "Mine");
            EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
        } else {
            EXPECT_EQ(Model(6), "Theirs");
            EXPECT_EQ(ModelClass(6), "<none>");
            EXPECT_TRUE(services.steps.isEmpty());
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.first(),
                      "This Transmitter was changed by another user or program since you opened it, so your changes "
                      "were not stored.\r\n\r\nYour changes are still shown: note what you need, then open the record "
                      "again to see the other changes before you make yours again.");
        }
        data->Execute("delete from Field_Supp where TableName = 'Transmitter' and SqlKey = 'TxID = 6'");
    }
}

// Another program deleted the record between the reading of the edit and its store: nothing is
// stored and the user is told it is gone, not to open it again as it was.
TEST_F(RecordStoreTest, ARecordDeletedElsewhereSinceItWasReadIsRefusedInWords)
{
    RecordStoreRequest r = Edit(6, "Mine");
    r.readTimestamp = dd->RecordTimestamp(QStringLiteral("Transmitter"), r.logicalRecordSqlKey);
    // Makes sure the record had a timestamp when it was read, so that its absence at the store
    // comes from the delete.
    ASSERT_TRUE(r.readTimestamp);
    {
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder.filePath("KAVLO.mdb") + QStringLiteral(";"));
        other.Execute("delete from Transmitter where TxID = 6");
        other.Close();
    }
    RecordingServices services;
    EXPECT_FALSE(RecordEditorStore::Store(r, services));
    const QStringList messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith("This Transmitter was deleted by another user or program since you "
                                            "opened it"))
        << messages.first().toStdString();
    // The advice given for a changed record would be of no use here, as there is no record left to
    // open.
    EXPECT_FALSE(messages.first().contains("open the record again")) << messages.first().toStdString();
    EXPECT_TRUE(services.steps.isEmpty());
    // The store must not bring the deleted row back by inserting it.
    EXPECT_EQ(Stored("select count(*) from Transmitter where TxID = 6"), "0");
}
