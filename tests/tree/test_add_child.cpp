// Writing a child record under a node: new and existing records, join rows, the approval of an
// approved receiving certification, the guard before anything is written, and a failed add that
// leaves the database as it was.
#include "TreeFixture.h"

#include "dictionary/DictionarySeams.h"
#include "tree/TreeAddChild.h"
#include "tree/TreeEquipment.h"

namespace {

// Stands in for the status log and keeps each entry as one text of record, key and code, such as
// "Transmitter|6|" followed by the code. The last two arguments are not kept, so tests can check
// only that an entry was made and for which record.
class RecordingLogger : public StatusLoggerView
{
public:
    void AddStatus(const QString& lr, const QString& key, int code, const QString&, const Variant&) override
    {
        rows << QStringLiteral("%1|%2|%3").arg(lr, key).arg(code);
    }
    QStringList rows;
};

class AddChildTest : public TreeDataTest
{
protected:
    void SetUp() override
    {
        TreeDataTest::SetUp();
        // The base set-up comes first so that dd is there to take the logger. It gets a pointer to
        // the fixture's own member, which the tests then read directly.
        dd->SetStatusLogger(&logger);
    }
    // Under station 101 of the approved certification 1 or station 201 of the draft 2.
    TreeAddChild::Request UnderStation(int station, const QString& entity, const QString& sqlKey = QString())
    {
        TreeAddChild::Request r;
        r.dd = dd.get();
        r.connection = data;
        r.accessRights = &rights;
        r.parentEntity = "Station";
        r.parentTable = "Stations";
        r.parentSqlKey = QStringLiteral("StationID = %1").arg(station);
        r.parentLogicalRecordName = "Certification";
        // Relies on the numbering of the demo stations: 101 / 100 gives certification 1 and 201 /
        // 100 gives 2. A station numbered otherwise would name the wrong certification.
        r.parentLogicalRecordSqlKey = QStringLiteral("CertificationID = %1").arg(station / 100);
        r.entity = entity;
        r.sqlKey = sqlKey;
        return r;
    }
    // Every row count the adds below may change.
    QString Counts()
    {
        QStringList counts;
        for (const char* t : {"Transmitter", "StationTransmitter", "Receiver", "StationReceiver", "Antenna",
                              "StationAntenna"})
            counts << Stored(QStringLiteral("select count(*) from ") + t);
        // One text for three record tables and their join tables, so a single comparison shows a
        // row added or lost in any of them. It compares numbers of rows, not their contents.
        return counts.join('/');
    }
    RecordingLogger logger;
};

}  // namespace

TEST_F(AddChildTest, NewRecordGetsItsKeyFieldsFilterAndJoinRow)
{
    // No key is passed, which asks for a new record instead of linking an existing one.
    TreeAddChild::Request r = UnderStation(201, "PhasedArray");
    // Names and values are matched by position. NoSuchField is no field of the record: the add
    // must still succeed, and the empty message list at the end shows that it is passed over
    // without a word.
    r.fieldNames = "AntNomenclature|AntennaTypeCode|NoSuchField";
    r.fieldValues = "PA-7|FLAT PLATE|x";
    const TreeAddChild::Result added = TreeAddChild::AddChildRecord(r);
    ASSERT_TRUE(added.ok) << TakeMessages().join(" | ").toStdString();
    EXPECT_TRUE(added.newRecord);
    EXPECT_TRUE(added.changed);
    EXPECT_EQ(added.joinTable, "StationAntenna");
    EXPECT_EQ(added.logicalRecordName, "Antenna");
    // The new antenna is a logical record of its own, so both keys name the same row.
    EXPECT_EQ(added.logicalRecordSqlKey, added.sqlKey);
    // AntType is not among the given fields, yet the stored row must hold 74.
    EXPECT_EQ(Stored("select AntType from Antenna where " + added.sqlKey), "74");
    EXPECT_EQ(Stored("select AntNomenclature from Antenna where " + added.sqlKey), "PA-7");
    EXPECT_EQ(Stored("select count(*) from StationAntenna where StationID = 201 and " + added.sqlKey), "1");
    // The returned join key must lead to exactly one row by itself, without the station being
    // named.
    EXPECT_EQ(Stored("select count(*) from StationAntenna where " + added.joinSqlKey), "1");
    // The draft certification is not approved: nothing was approved.
    EXPECT_FALSE(added.approvalPropagated);
    EXPECT_EQ(TakeMessages(), QStringList());
}

TEST_F(AddChildTest, ExistingRecordIsLinkedAndApprovedOnlyUnderAnApprovedCertificationForACertifier)
{
    // Without this right the approved certification would refuse the add, as the first case of
    // RefusedOrFailedAddsWriteNothing shows.
    rights.AddAccessRight(clsAccessRights::Certifier());
    struct Case
    {
        const char* what;
        int station;
        bool createJoinRow;
        const char* approvedAfter;
        bool propagated;
    };
    const Case cases[] = {
        {"draft certification", 201, true, "Unapproved", false},
        {"approved certification", 101, true, "Approved", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same transmitter in the same database, so its approval and the log
        // are reset to give each the same start.
        data->Execute("update Transmitter set Approved = 'Unapproved' where TxID = 6");
        logger.rows.clear();
        const TreeAddChild::Result added = TreeAddChild::AddChildRecord(UnderStation(c.station, "Transmitter", "TxID = 6"));
        ASSERT_TRUE(added.ok) << TakeMessages().join(" | ").toStdString();
        EXPECT_FALSE(added.newRecord);
        // A new join row alone does not count as a change of the record; only the approval does.
        EXPECT_EQ(added.changed, c.propagated);
        EXPECT_EQ(added.approvalPropagated, c.propagated);
        EXPECT_EQ(Stored("select Approved from Transmitter where TxID = 6"), c.approvedAfter);
        EXPECT_EQ(Stored(QStringLiteral("select count(*) from StationTransmitter where TxID = 6 and StationID = %1")
                             .arg(c.station)),
                  "1");
        // The approval must be logged once for key 6, and linking under the draft must log nothing
        // for it.
        EXPECT_EQ(logger.rows.filter("|6").size(), c.propagated ? 1 : 0) << logger.rows.join(" ; ").toStdString();
        // A record nothing changed names the receiving certification.
        EXPECT_EQ(added.stampedName, c.propagated ? "Transmitter" : "Certification");
    }
}

// With createJoinRow off, the add looks for the join row and returns its key. Transmitter 2 is
// already linked to station 201, while transmitter 6 is not, so the second request has nothing to
// find.
TEST_F(AddChildTest, ExistingJoinRowIsFoundWhenNoneIsCreated)
{
    const TreeAddChild::Result found = [&] {
        TreeAddChild::Request r = UnderStation(201, "Transmitter", "TxID = 2");
        r.createJoinRow = false;
        return TreeAddChild::AddChildRecord(r);
    }();
    ASSERT_TRUE(found.ok) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Stored("select StationID from StationTransmitter where " + found.joinSqlKey), "201");
    // No join row to find: refused with a message, nothing written.
    const QString before = Counts();
    TreeAddChild::Request r = UnderStation(201, "Transmitter", "TxID = 6");
    r.createJoinRow = false;
    EXPECT_FALSE(TreeAddChild::AddChildRecord(r).ok);
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_EQ(Counts(), before);
}

TEST_F(AddChildTest, RefusedOrFailedAddsWriteNothing)
{
    // Each case expects a single message containing the given words, unchanged row counts and no
    // open transaction. An empty sqlKey asks for a new record.
    struct Case
    {
        const char* what;
        int station;
        const char* entity;
        const char* sqlKey;
        const char* message;
    };
    // This test grants no certifier right, so station 101, under approved certification 1, refuses
    // even a new receiver. The other cases use the draft, where the approval cannot be the reason
    // for the refusal.
    const Case cases[] = {
        {"approved certification, no certifier", 101, "Receiver", "", "Approved"},
        {"a record that is not there", 201, "Receiver", "RxID = 999", "nothing was changed"},
        {"a key that is no key of the table", 201, "Receiver", "RxID = 1; drop table Receiver", "not added"},
        {"an unknown kind of record", 201, "Gizmo", "", "not added"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = Counts();
        const TreeAddChild::Result added =
            TreeAddChild::AddChildRecord(UnderStation(c.station, c.entity, QString::fromUtf8(c.sqlKey)));
        EXPECT_FALSE(added.ok);
        const QStringList shown = TakeMessages();
        // Stops here on any other number, since the first message is read next.
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.message))) << shown[0].toStdString();
        EXPECT_EQ(Counts(), before);
        // A failed add must also close its transaction, or the next case would run inside it.
        EXPECT_EQ(data->TransactionLevel(), 0);
    }
}

TEST_F(AddChildTest, GivenFieldsAreWrittenOnlyWhenTheyDiffer)
{
    // A value a field holds already does not make the record changed; a Null Yes/No field given
    // "False" becomes False.
    data->Execute("update Stations set PointToPointFlag = 'P' where StationID = 202");
    TreeAddChild::Request r;
    r.dd = dd.get();
    r.connection = data;
    r.accessRights = &rights;
    // The parent is the certification row itself, shown under the entity name Diagram; the station
    // refers to it directly through its CertificationID.
    r.parentEntity = "Diagram";
    r.parentTable = "Certification";
    r.parentSqlKey = "CertificationID = 2";
    r.parentLogicalRecordName = "Certification";
    r.parentLogicalRecordSqlKey = "CertificationID = 2";
    r.entity = "Station";
    r.sqlKey = "StationID = 202";
    r.createJoinRow = false;
    r.fieldNames = "PointToPointFlag|Name";
    // Two names but one value: PointToPointFlag gets the P it already holds, and Name has no value
    // of its own. Name must then keep its text instead of being emptied, and the record counts as
    // unchanged.
    r.fieldValues = "P";
    TreeAddChild::Result same = TreeAddChild::AddChildRecord(r);
    ASSERT_TRUE(same.ok) << TakeMessages().join(" | ").toStdString();
    EXPECT_FALSE(same.changed);
    EXPECT_EQ(Stored("select Name from Stations where StationID = 202"), "Approach Target");
    data->Execute("update Stations set Data = NULL where StationID = 202");
    r.fieldNames = "Data";
    r.fieldValues = "False";
    // The same request is used again with only the field and value replaced. Null and False count
    // as different here, so this time the record is changed.
    TreeAddChild::Result set = TreeAddChild::AddChildRecord(r);
    ASSERT_TRUE(set.ok);
    EXPECT_TRUE(set.changed);
    EXPECT_EQ(Stored("select Data from Stations where StationID = 202"), "False");
}

TEST(TreeEquipmentRules, KindsAntennaTypesAndGenericStations)
{
    struct Kind
    {
        const char* kind;
        const char* entity;
        const char* field;
    };
    // A kind is not always the name of its entity: ByAntennaType starts out as Aperture. The three
    // antenna entries and entity names share AntNomenclature.
    for (const Kind& k : std::initializer_list<Kind>{{"Transmitter", "Transmitter", "TxNomenclature"},
                                                      {"Receiver", "Receiver", "RxNomenclature"},
                                                      {"PhasedArray", "PhasedArray", "AntNomenclature"},
                                                      {"ByAntennaType", "Aperture", "AntNomenclature"}}) {
        TreeEquipment::Kind out;
        ASSERT_TRUE(TreeEquipment::KindOf(k.kind, out)) << k.kind;
        EXPECT_EQ(out.entity, k.entity);
        EXPECT_EQ(out.nomenclatureField, k.field);
    }
    TreeEquipment::Kind none;
    // Antenna is the name of a logical record but not a kind of equipment, so it must be refused.
    EXPECT_FALSE(TreeEquipment::KindOf("Antenna", none));
    // A type without an entity of its own, such as Reflector, gives an empty text, and so does an
    // empty type.
    for (const auto& [type, entity] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Phased Array", "PhasedArray"}, {"Linear", "Linear"}, {"Aperture", "Aperture"}, {"Reflector", ""}, {"", ""}})
        EXPECT_EQ(TreeEquipment::EntityOfAntennaType(type), entity) << type;
    EXPECT_TRUE(TreeEquipment::IsGenericStation(Variant(false)));
    EXPECT_FALSE(TreeEquipment::IsGenericStation(Variant(true)));
    // Only a stored False makes a station generic; a Null does not count as False.
    EXPECT_FALSE(TreeEquipment::IsGenericStation(Null()));
}
