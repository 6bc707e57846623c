// Cascade delete, orphan clean-up and cascade modify: what goes, what stays (shared equipment,
// files outside the attachment store), and that a failure leaves everything as it was.
#include "DictionaryFixture.h"
#include "test_cascade_seed.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TestFiles.h"
#include "TestPaths.h"
#include "shared/modAdoUtilities.h"

namespace {

// Stands in for the map layers and notes each request as "layer|id" without touching a map file,
// so deleting location 30 of layer Bases.shp shows as "Bases.shp|30". An empty list is as much a
// result as a filled one: it shows that no feature was asked to go.
struct MapLayers : MapGeometryStore {
    QStringList deleted;
    void DeleteGeometry(const QString& layer, qint32 id) override { deleted << layer + "|" + QString::number(id); }
};

// Makes the missing parent folders first, since opening a file for writing does not create them. A
// failed ASSERT here leaves Touch but not the test that called it, so the test goes on and reports
// its own failures as well.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

}  // namespace

class CascadeTest : public DictionaryTest
{
protected:
    // The base set-up comes first because the seed rows need the open connection and the map store
    // is handed to the dd object made there. Tests in this class can therefore count on the seeded
    // rows and on layers receiving the map requests.
    void SetUp() override
    {
        DictionaryTest::SetUp();
        SeedCertifications(data);
        dd->SetMapGeometryStore(&layers);
    }
    // Runs the query twice, once for the rows and once for the name of the first column, so the
    // wanted column has to stand first in the select. The values come as text in the order of the
    // rows, and an expected list has to follow that order.
    QStringList Ids(const QString& sql) { return Column(DataRows(sql), DataRows(sql)->Fields(0).Name()); }
    int Count(const QString& sql) { return modAdoUtilities::QueryRecordCount(data, sql); }
    // The table as a file of an earlier version declares it, its whole-number key LONG: one
    // whose keys could not become the rows' own keys still does, and such a key may hold text.
    void DeclareKeyAsBefore(const QString& table)
    {
        // The declaration has to be read before the rename below, after which the entry stands
        // under OldRows. Building the new table from this text keeps the other columns as they
        // were declared.
        const QString sql = CStr(DataRows("select sql from sqlite_master where name = '" + table + "'")->Fields(0).Value());
        // SQLite makes a column declared INTEGER PRIMARY KEY the row's own number and refuses text
        // in it; the same column declared LONG is an ordinary one that can store '../victim'. The
        // old rows are copied before OldRows is dropped, so existing data survives the change.
        data->ExecuteNative("ALTER TABLE " + table + " RENAME TO OldRows; " +
                            QString(sql).replace("INTEGER NOT NULL PRIMARY KEY", "LONG NOT NULL PRIMARY KEY") +
                            "; INSERT INTO " + table + " SELECT * FROM OldRows; DROP TABLE OldRows");
    }
    // Hands the selected row to the cascade. With same set to true the cascade keeps to one
    // logical record; the default lets it go on into the rows of others. False comes back when the
    // delete failed, and the reason is then found with TakeMessages.
    bool DeleteRow(const QString& table, const QString& where, bool same = false)
    {
        RecordsetPtr row = DataRows("select * from " + table + " where " + where);
        return dd->CascadeDeleteRecord(table, row, same);
    }
    MapLayers layers;
};

TEST_F(CascadeTest, WholeCertificationGoesSharedEquipmentStays)
{
    QStringList announced;
    QObject::connect(dd.get(), &clsDD_Dsp::BeforeRecordDelete,
                     [&](const QString& table, const QString& key) { announced << table + "|" + key; });
    ASSERT_TRUE(DeleteRow("Certification", "CertificationID = 1"));
    // A delete that succeeds has to be silent; a message here would mean that some step failed and
    // was passed over.
    EXPECT_TRUE(TakeMessages().isEmpty());
    struct Case {
        const char* sql;
        QStringList ids;
    };
    for (const Case& c : {Case{"select CertificationID from Certification", {"2"}},
                          Case{"select StationID from Stations", {"200", "201"}},
                          Case{"select StationTransmitterID from StationTransmitter", {"2000"}},
                          Case{"select LineID from Lines", {"410"}},
                          Case{"select LinkID from Links", {"510"}},
                          Case{"select CertificationStageID from CertificationStage", {}},
                          Case{"select StageLocationID from StageLocation", {}},
                          Case{"select StationLocationID from StationLocation", {}},
                          Case{"select TxID from Transmitter", {"10", "11"}},
                          Case{"select AntID from Antenna", {"20", "21"}},
                          Case{"select LocationID from Location", {"30"}},
                          Case{"select SqlKey from Field_Supp", {"AntID = 20"}}})
        EXPECT_EQ(Ids(c.sql), c.ids) << c.sql;
    EXPECT_TRUE(announced.contains("Certification|CertificationID = 1"));
    EXPECT_TRUE(announced.contains("Stations|StationID = 100"));
    // Location 30 outlives the certification, so its map feature must not be asked to go either.
    EXPECT_TRUE(layers.deleted.isEmpty());
}

TEST_F(CascadeTest, ParentGoesWithItsLastChild)
{
    ASSERT_TRUE(DeleteRow("Links", "LinkID = 500"));
    EXPECT_EQ(Ids("select LineID from Lines"), (QStringList{"400", "410"}));
    ASSERT_TRUE(DeleteRow("Links", "LinkID = 501"));
    EXPECT_EQ(Ids("select LineID from Lines"), QStringList{"410"});
    // Within one logical record a relation to another record is not followed.
    ASSERT_TRUE(DeleteRow("Location", "LocationID = 30", true));
    // The row 1200 still names location 30 although that location is gone: with same set to true
    // the cascade does not reach into the stations' tables.
    EXPECT_EQ(Count("select * from StationLocation"), 1);
    // The map feature goes even in this narrow delete, named by the row's own LayerName and
    // LocationID.
    EXPECT_EQ(layers.deleted, QStringList{"Bases.shp|30"});
    EXPECT_EQ(Count("select * from Location"), 0);
}

TEST_F(CascadeTest, FailureLeavesEverythingInPlace)
{
    // A cascading relation from Stations to a table that does not exist. The cascade starts at
    // Certification without trouble and breaks one level down, which makes this a failure in the
    // middle of the work and not at its start.
    Dict("insert into DD_Dsp_Relation (JoinName, Table1, Table2, JoinType, CascadeDelete, BlankOnDelete, "
         "ParentDelete, XmlIdRef) values ('Stations-Nowhere', 'Stations', 'Nowhere', 'One-to-many', 1, 0, 0, 0)");
    Dict("insert into DD_Dsp_Relation_Fields (JoinName, Field1, Field2) values ('Stations-Nowhere', 'StationID', "
         "'StationID')");
    // Drops what dd may already have read of the dictionary, so that the relation just written
    // takes part in the delete.
    dd->ClearAllCaches();
    Data("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) values (7, 1, 'a.txt')");
    const QString attachment = folder.filePath("Attachments/7/a.txt");
    // The file has to be there beforehand, or its existence at the end would prove nothing about
    // the failed delete.
    Touch(attachment);
    EXPECT_FALSE(DeleteRow("Certification", "CertificationID = 1"));
    const QStringList shown = TakeMessages();
    // The failure passes from Stations up to Certification, yet the user sees one message, and it
    // names the table where the trouble arose.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Error performing cascade delete of table Stations.")) << shown[0].toStdString();
    // These are the full seed counts. Rows that the cascade may have removed before it reached the
    // broken relation have to be back.
    EXPECT_EQ(Count("select * from Certification"), 2);
    EXPECT_EQ(Count("select * from Stations"), 4);
    EXPECT_EQ(Count("select * from StationTransmitter"), 3);
    EXPECT_EQ(Count("select * from Field_Supp"), 3);
    EXPECT_TRUE(QFile::exists(attachment));
}

TEST_F(CascadeTest, AttachmentFoldersOnlyInsideTheStore)
{
    // Stored names that try to leave the attachment store are never used as paths.
    DeclareKeyAsBefore("CertificationAttachment");
    // Row 7 is an ordinary attachment of certification 1. The other two name certification 99,
    // which does not exist, so the delete does not reach them and the clean-up finds them as
    // orphans. Used as paths under Attachments, '../victim' would lead to the folder victim and
    // '..' to the data folder itself.
    for (const char* values : {"7, 1, 'a.txt'", "'../victim', 99, 'b.txt'", "'..', 99, 'c.txt'"})
        Data(QStringLiteral("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) "
                            "values (") + values + ")");
    // Three places to watch: the folder that should go, the folder that '../victim' would lead to,
    // and a file lying directly in the store, which would vanish if the store itself were removed.
    Touch(folder.filePath("Attachments/7/a.txt"));
    Touch(folder.filePath("victim/b.txt"));
    Touch(folder.filePath("Attachments/keep.txt"));
    ASSERT_TRUE(DeleteRow("Certification", "CertificationID = 1"));
    EXPECT_FALSE(QFile::exists(folder.filePath("Attachments/7")));
    // The two orphan rows must go even though their keys cannot serve as folder names; the
    // clean-up leaves the disk alone for them and still reports success.
    ASSERT_TRUE(dd->CleanupOrphansAndBrokenLinks("Certification", data, false));
    EXPECT_EQ(Count("select * from CertificationAttachment"), 0);
    EXPECT_TRUE(QFile::exists(folder.filePath("victim/b.txt")));
    EXPECT_TRUE(QFile::exists(folder.filePath("Attachments/keep.txt")));

    // The same row under a certification: a whole-number key holding text names no row, so the
    // delete is refused whole with the reason, and the folder outside stays.
    Data("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) values "
         "('../victim', 2, 'b.txt')");
    EXPECT_FALSE(DeleteRow("Certification", "CertificationID = 2"));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("The value \"../victim\" is not a number")) << shown[0].toStdString();
    EXPECT_EQ(Count("select * from CertificationAttachment"), 1);
    EXPECT_EQ(Count("select * from Certification where CertificationID = 2"), 1);
    EXPECT_TRUE(QFile::exists(folder.filePath("victim/b.txt")));

    // A layer name that leaves the data folder is not handed to the map layers.
    Data("update Location set LayerName = '../maps/Bases.shp'");
    // Unlike the text key above, an unusable layer name does not stop the delete. The row goes,
    // and just the request to the map layers is left out.
    ASSERT_TRUE(DeleteRow("Location", "LocationID = 30"));
    EXPECT_TRUE(layers.deleted.isEmpty());
}

TEST_F(CascadeTest, DeleteLogicalRecordThenCleanup)
{
    Data("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) values (8, 1, 'a.txt')");
    Touch(folder.filePath("Attachments/8/a.txt"));
    // Removes the certification's own row and leaves the rows below it as orphans, in contrast to
    // CascadeDeleteRecord, which takes them along at once.
    dd->DeleteLogicalRecord("Certification", "CertificationID = 1", data);
    EXPECT_EQ(Count("select * from Stations"), 4);   // dependants wait for the clean-up
    // The classified fields do not wait for the clean-up. The row for station 100 goes too,
    // although the station is still there, because its LogicalRecordSqlKey is that of the
    // certification.
    EXPECT_EQ(Ids("select SqlKey from Field_Supp"), QStringList{"AntID = 20"});

    ASSERT_TRUE(dd->CleanupOrphansAndBrokenLinks("Certification", data, false));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Ids("select StationID from Stations"), (QStringList{"200", "201"}));
    EXPECT_EQ(Ids("select LineID from Lines"), QStringList{"410"});
    EXPECT_EQ(Ids("select TxID from Transmitter"), (QStringList{"10", "11"}));
    // Link equipment without a receiver (ReceiverID 0) is no orphan.
    EXPECT_EQ(Ids("select LinkEqID from LinkEquipments"), QStringList{"710"});
    EXPECT_EQ(Count("select * from CertificationAttachment"), 0);
    // An attachment reached as an orphan takes its folder with it, just as one reached by the
    // cascade does.
    EXPECT_FALSE(QFile::exists(folder.filePath("Attachments/8")));
}

TEST_F(CascadeTest, CouplingsWithoutATransmittingAntennaAreNoOrphans)
{
    // The two new rows differ just in the antenna: 0 says that there is none, while 9999 names a
    // row that does not exist. Link 510 and station transmitter 2000 are present for both, so
    // nothing else can make either an orphan. Hence 611 stays, 612 goes, and 610 keeps its antenna
    // 2100.
    Data("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (611, 510, 2000, 0)");
    Data("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (612, 510, 2000, 9999)");
    ASSERT_TRUE(dd->CleanupOrphansAndBrokenLinks("Certification", data, false));
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Ids("select CouplingID from Couplings order by CouplingID"), (QStringList{"610", "611"}));
}

// The rows that refer to a table without rows all go as orphans, as they go from a table whose
// rows are others, except those whose link stands at 0 (no receiver).
TEST_F(CascadeTest, RowsReferringToAnEmptyTableGoAsOrphansOfAnyOther)
{
    // Equipment 710 has receiver 0 and stays in each case; 711 names receiver 7. With receiver 7
    // present both stay. With receiver 8 alone, or with no receiver row at all, 711 points nowhere
    // and goes. The last case guards against taking an empty table for one that need not be
    // checked.
    const struct {
        const char* what;
        const char* receivers;  // the StationReceiver rows
        QStringList kept;       // the link equipment left
    } cases[] = {
        {"its receiver stands", "(7, 100, 1)", {"710", "711"}},
        {"another receiver", "(8, 100, 1)", {"710"}},
        {"no receiver at all", "", {"710"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are filled anew for each case, since the clean-up of the case before may
        // have removed 711.
        Data("delete from StationReceiver");
        Data("delete from LinkEquipments");
        Data("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (710, 610, 0, 0)");
        Data("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (711, 610, 7, 0)");
        // An empty text leaves StationReceiver without rows; an insert with nothing after "values"
        // would not be valid SQL.
        if (*c.receivers)
            Data(QStringLiteral("insert into StationReceiver (StationReceiverID, StationID, RxID) values ") + c.receivers);
        // The call names StationReceiver, the table referred to, and the rows expected to go are
        // those of LinkEquipments that refer to it.
        ASSERT_TRUE(dd->CleanupOrphansAndBrokenLinks("Certification", data, false, "StationReceiver", QString()));
        EXPECT_TRUE(TakeMessages().isEmpty());
        EXPECT_EQ(Ids("select LinkEqID from LinkEquipments order by LinkEqID"), c.kept);
    }
}

TEST_F(CascadeTest, FilesAndMapFeaturesGoOnlyWithTheOutermostCommit)
{
    const QString attachment = folder.filePath("Attachments/7/a.txt");
    // The rollback runs first because it gives the rows back for the second round; after the
    // commit there would be no certification 1 left to delete.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        Data("delete from CertificationAttachment");
        Data("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) values "
             "(7, 1, 'a.txt')");
        Touch(attachment);
        // The cascade now runs inside a transaction of the caller, so its own success is not yet
        // final and may still be undone from here.
        data->BeginTrans();
        ASSERT_TRUE(DeleteRow("Certification", "CertificationID = 1"));
        // Deleting the certification leaves location 30 alone, so a delete of its own is needed to
        // have a map request waiting as well.
        ASSERT_TRUE(DeleteRow("Location", "LocationID = 30"));
        // Still inside the caller's transaction: nothing outside the database has changed.
        EXPECT_TRUE(QFile::exists(attachment));
        EXPECT_TRUE(layers.deleted.isEmpty());
        if (commit)
            data->CommitTrans();
        else
            data->RollbackTrans();
        EXPECT_EQ(QFile::exists(attachment), !commit);
        // In the committed round the list holds exactly one entry. A request left over from the
        // rolled-back round would show here as a second one.
        EXPECT_EQ(layers.deleted, commit ? QStringList{"Bases.shp|30"} : QStringList{});
        EXPECT_EQ(Count("select * from Certification where CertificationID = 1"), commit ? 0 : 1);
    }
}

TEST_F(CascadeTest, LinksInTheAttachmentStoreAreNotFollowed)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath("secret.txt");
    Touch(secret);
    const auto readOnly = QFileDevice::Permissions(QFileDevice::ReadOwner);
    // Changing permissions through a link changes the file it points to. Making the target
    // read-only lets the check below notice a delete that tried to make the linked file writable
    // before removing it.
    QFile::setPermissions(secret, readOnly);
    QDir().mkpath(folder.filePath("Attachments/8"));
    // A linked attachment folder, and a linked file inside a folder of the store.
    ASSERT_TRUE(QFile::link(outside.path(), folder.filePath("Attachments/7")));
    // Here the folder is a real one and the link lies inside it. The link may go with folder 8,
    // but what it points to must stay.
    ASSERT_TRUE(QFile::link(secret, folder.filePath("Attachments/8/a.txt")));
    Data("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) values "
         "(7, 1, 'secret.txt')");
    Data("insert into CertificationAttachment (CertificationAttachmentID, CertificationID, FileName) values "
         "(8, 1, 'a.txt')");
    // A folder that cannot be removed does not undo the delete: the call succeeds, both attachment
    // rows go, and the linked folder 7 is reported in a message.
    ASSERT_TRUE(DeleteRow("Certification", "CertificationID = 1"));
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(folder.filePath("Attachments/7") + "' is a link")) << shown[0].toStdString();
    EXPECT_EQ(Count("select * from CertificationAttachment"), 0);
    EXPECT_TRUE(QFile::exists(secret));
    EXPECT_EQ(testsupport::OwnerBits(secret), readOnly);
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Attachments/8")));
}

TEST_F(CascadeTest, CascadeModifyFollowsTheRelations)
{
    // The last argument of CascadeModify picks the logical record whose tables change. Empty
    // changes the location and both link tables from 30 to 31. "Certification" changes
    // StationLocation and StageLocation but leaves Location at 30, and "Location" does the
    // reverse.
    struct Case {
        const char* record;
        QStringList locations, stationLinks, stageLinks;
    };
    for (const Case& c : {Case{"", {"31"}, {"31"}, {"31"}}, Case{"Certification", {"30"}, {"31"}, {"31"}},
                          Case{"Location", {"31"}, {"30"}, {"30"}}}) {
        // Puts the value 30 back in all three tables. The round before may have left 31 there, and
        // a change from 30 would then find nothing to do.
        Data("delete from Location");
        Data("insert into Location (LocationID, StateCountry, City, Approved) values (30, 'VA', 'Norfolk', 'Approved')");
        Data("update StationLocation set LocationID = 30");
        Data("update StageLocation set LocationID = 30");
        ASSERT_TRUE(dd->CascadeModify("Location", "LocationID", 30, 31, data, c.record)) << c.record;
        EXPECT_EQ(Ids("select LocationID from Location"), c.locations) << c.record;
        EXPECT_EQ(Ids("select LocationID from StationLocation"), c.stationLinks) << c.record;
        EXPECT_EQ(Ids("select LocationID from StageLocation"), c.stageLinks) << c.record;
    }
    // The last round renumbered the location itself, so this shows that the row under its new key
    // kept its other columns.
    EXPECT_EQ(Ids("select City from Location"), QStringList{"Norfolk"});
}

TEST_F(CascadeTest, CascadeModifyNeverLosesTheRowItReplaces)
{
    // The new key 32 is already taken, so location 30 cannot move there without colliding with
    // this row.
    Data("insert into Location (LocationID, StateCountry, City) values (32, 'VA', 'Dam Neck')");
    EXPECT_FALSE(dd->CascadeModify("Location", "LocationID", 30, 32, data, ""));
    const QStringList shown = TakeMessages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown[0].startsWith("Error doing cascade modify of field LocationID at table Location."));
    EXPECT_EQ(Ids("select LocationID from Location"), (QStringList{"30", "32"}));
    // The links must still name 30. Had they moved to 32 while the location stayed, the stations
    // would silently point to Dam Neck.
    EXPECT_EQ(Ids("select LocationID from StationLocation"), QStringList{"30"});
    EXPECT_EQ(Ids("select LocationID from StageLocation"), QStringList{"30"});
}

// The demo data folder: every kind of record swept without a failure, and each certification
// deleted whole without leaving an orphan behind for the sweep.
class DemoCascadeTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // The dictionary object goes before its connection is closed and the file beneath it
        // replaced; a new one is made below for the demo data.
        dd.reset();
        data->Close();
        const QString path = folder.filePath("KAVLO.mdb");
        // QFile::copy does not overwrite, so the file made by the base set-up has to be out of the
        // way first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/KAVLO.demo.mdb", path));
        // The copy takes over the permissions of its source, which may be read-only, and the test
        // has to write to it.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        data->Open(QStringLiteral("Data Source=") + path);
        dd = std::make_unique<clsDD_Dsp>();
        ASSERT_TRUE(dd->SetConnection(data));
    }
    int Count(const QString& sql) { return modAdoUtilities::QueryRecordCount(data, sql); }
};

TEST_F(DemoCascadeTest, EveryCertificationGoesWithoutOrphans)
{
    // The first sweep shows that the demo data itself goes through without a failure. EXPECT
    // instead of ASSERT lets the remaining kinds run after one has failed.
    for (const char* kind : {"Certification", "Transmitter", "Receiver", "Antenna", "Location", "StdCurve",
                             "ComplianceCheck", "TableOfAllocation", "TestCase"})
        EXPECT_TRUE(dd->CleanupOrphansAndBrokenLinks(kind, data, false)) << kind;
    EXPECT_TRUE(TakeMessages().isEmpty());
    // Counted after the sweep and before the deletes, so a difference at the end can come from the
    // deletes alone.
    const int transmitters = Count("select * from Transmitter");
    // The ids are gathered before the first delete, so that the loop does not read from rows that
    // are disappearing under it.
    const QStringList ids = Column(DataRows("select CertificationID from Certification"), "CertificationID");
    // Without a certification the loop would do nothing, and the checks after it would say little
    // about the cascade.
    ASSERT_FALSE(ids.isEmpty());
    for (const QString& id : ids) {
        RecordsetPtr row = DataRows("select * from Certification where CertificationID = " + id);
        EXPECT_TRUE(dd->CascadeDeleteRecord("Certification", row, false)) << id.toStdString();
    }
    EXPECT_TRUE(TakeMessages().isEmpty());
    // With all certifications gone these tables must be empty without another clean-up; a row left
    // in one of them is one that the cascade missed.
    for (const char* table : {"Stations", "StationTransmitter", "StationLocation", "Lines", "Links", "Couplings",
                              "LinkEquipments", "RequestedModes", "CertificationStage", "StageLocation"})
        EXPECT_EQ(Count(QStringLiteral("select * from ") + table), 0) << table;
    EXPECT_EQ(Count("select * from Field_Supp where LogicalRecordSqlKey like 'CertificationID =*'"), 0);
    EXPECT_EQ(Count("select * from Transmitter"), transmitters);   // equipment is shared, not owned
}
