// The tree's deep copy on the demo records: new keys for every copied row, references inside the
// copy pointing at the copies, references outside kept, classifications and attachment files
// copied, and a failed copy that leaves the database and the folders as they were.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "TreeFixture.h"
#include "tree/TreeDeepCopy.h"

namespace {

class TreeDeepCopyTest : public TreeDataTest
{
protected:
    void SetUp() override
    {
        TreeDataTest::SetUp();
        const QString built = testsupport::BinaryDir() + QStringLiteral("/data/Kavlo_Empty.mdb");
        ASSERT_TRUE(QFile::copy(built, folder.filePath("Kavlo_Empty.mdb")));
        // The build's template is read-only, as a shipped one may be.
        QFile::setPermissions(folder.filePath("Kavlo_Empty.mdb"), QFileDevice::ReadOwner);
        engine = std::make_unique<TreeDeepCopy>(*dd, data, data);
    }
    void TearDown() override
    {
        engine.reset();
        TreeDataTest::TearDown();
    }
    // The demo's attachment 1 with its file in the attachment store.
    void PutAttachmentFile(const QString& id, const QString& name, const QByteArray& content)
    {
        QDir().mkpath(folder.filePath("Attachments/" + id));
        QFile f(folder.filePath("Attachments/" + id + "/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString Copy(const QString& lr, const QString& table, const QString& key, const QString& parentKey)
    {
        return engine->DoCopy(lr, table, key, parentKey);
    }
    // Rows of every table a copy may touch, to show that a failed copy wrote nothing.
    QString Counts()
    {
        QStringList counts;
        for (const char* t : {"Stations", "StationTransmitter", "StationReceiver", "StationAntenna",
                              "StationLocation", "CertificationAttachment", "TxFreq", "TxEmDes", "TxModulations",
                              "Field_Supp"})
            counts << Stored(QStringLiteral("select count(*) from ") + t);
        return counts.join(',');
    }
    QString Key(const QString& sqlKey) { return sqlKey.section(" = ", 1); }

    std::unique_ptr<TreeDeepCopy> engine;
};

TEST_F(TreeDeepCopyTest, StationIsCopiedWithNewKeysItsEquipmentLinksAndClassification)
{
    const int highest = Stored("select max(StationID) from Stations").toInt();
    const QString copy = Copy("Certification", "Stations", "StationID = 201", "CertificationID = 2");
    ASSERT_EQ(copy, "StationID = " + QString::number(highest + 1)) << TakeMessages().join(" | ").toStdString();
    const QString id = Key(copy);
    // The top row still names the source's certification (the paste re-parents it).
    EXPECT_EQ(Stored("select CertificationID from Stations where " + copy), "2");
    EXPECT_EQ(Stored("select Name from Stations where " + copy), "Harbor Point ASR");
    EXPECT_EQ(Stored("select SiteElevation from Stations where " + copy), "4");

    // Each link row is new, belongs to the copy and still names the same equipment.
    struct Link
    {
        const char* table;
        const char* key;
        const char* ref;
        const char* refValue;
        const char* highestBefore;
    };
    const Link links[] = {
        {"StationTransmitter", "StationTransmitterID", "TxID", "2", "12"},
        {"StationReceiver", "StationReceiverID", "RxID", "2", "12"},
        {"StationAntenna", "StationAntennaID", "AntID", "2", "14"},
        {"StationLocation", "StationLocationID", "LocationID", "5", "10"},
    };
    for (const Link& l : links) {
        const QString where = QString(" from %1 where StationID = %2").arg(l.table, id);
        EXPECT_EQ(Stored("select count(*)" + where), "1") << l.table;
        EXPECT_EQ(Stored(QString("select %1").arg(l.ref) + where), l.refValue) << l.table;
        EXPECT_GT(Stored(QString("select %1").arg(l.key) + where).toInt(), QString(l.highestBefore).toInt())
            << l.table;
        EXPECT_EQ(Stored(QString("select count(*) from %1 where StationID = 201").arg(l.table)), "1") << l.table;
    }
    // The station's lines lead to other stations: not copied with it.
    EXPECT_EQ(Stored("select count(*) from Lines where Station1ID = " + id + " or Station2ID = " + id), "0");
    // The classified name came along, in the certification that receives the copy.
    EXPECT_EQ(Stored("select Class from Field_Supp where TableName = 'Stations' and SqlKey = '" + copy +
                     "' and FieldName = 'Name'"),
              "2");
    EXPECT_EQ(Stored("select LogicalRecordSqlKey from Field_Supp where SqlKey = '" + copy + "'"), "CertificationID = 2");
    EXPECT_EQ(Stored("select count(*) from Field_Supp where SqlKey = 'StationID = 201'"), "1");
    EXPECT_TRUE(TakeMessages().isEmpty());
    // The scratch database and its folder are gone.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Temp")));

    // A second copy of the same row gets keys of its own.
    const QString second = Copy("Certification", "Stations", "StationID = 201", "CertificationID = 4");
    EXPECT_EQ(second, "StationID = " + QString::number(highest + 2));
    EXPECT_EQ(Stored("select count(*) from StationTransmitter where StationID in (201, " + id + ", " + Key(second) + ")"),
              "3");
    EXPECT_EQ(Stored("select count(*) from (select distinct StationTransmitterID from StationTransmitter) as d"),
              Stored("select count(*) from StationTransmitter"));
    // Copied into another certification, the class row belongs to that one.
    EXPECT_EQ(Stored("select LogicalRecordSqlKey from Field_Supp where SqlKey = '" + second + "'"),
              "CertificationID = 4");
}

TEST_F(TreeDeepCopyTest, FrequencyIsCopiedWithItsEmissionDesignatorsAndTheirModulations)
{
    const QString copy = Copy("Transmitter", "TxFreq", "TxFreqID = 3", "TxID = 3");
    ASSERT_FALSE(copy.isEmpty()) << TakeMessages().join(" | ").toStdString();
    const QString id = Key(copy);
    EXPECT_GT(id.toInt(), 6);
    EXPECT_EQ(Stored("select TxID from TxFreq where " + copy), "3");
    EXPECT_EQ(Stored("select LowTuned from TxFreq where " + copy), "136000000");
    // Both designators, each with a new key, each with its modulation pointing at the new row.
    EXPECT_EQ(Stored("select count(*) from TxEmDes where TxFreqID = " + id), "2");
    EXPECT_EQ(Stored("select count(*) from TxEmDes where TxFreqID = " + id + " and TxEmDesID <= 6"), "0");
    EXPECT_EQ(Stored("select count(*) from TxModulations m inner join TxEmDes e on m.TxEmDesID = e.TxEmDesID "
                     "where e.TxFreqID = " + id),
              "2");
    EXPECT_EQ(Stored("select ModulationType from TxModulations m inner join TxEmDes e on m.TxEmDesID = e.TxEmDesID "
                     "where e.TxFreqID = " + id + " and e.EmDes = '8K10F1E'"),
              "D");
    // The originals are untouched.
    EXPECT_EQ(Stored("select count(*) from TxEmDes where TxFreqID = 3"), "2");
    EXPECT_EQ(Stored("select count(*) from TxModulations where TxEmDesID in (3, 4)"), "2");
    // The classified designator's class row follows its copy, in the same transmitter.
    const QString emDes = "TxEmDesID = " + Stored("select TxEmDesID from TxEmDes where TxFreqID = " + id +
                                                  " and EmDes = '8K10F1E'");
    EXPECT_EQ(Stored("select Class from Field_Supp where TableName = 'TxEmDes' and SqlKey = '" + emDes + "'"), "2");
    EXPECT_EQ(Stored("select LogicalRecordSqlKey from Field_Supp where SqlKey = '" + emDes + "'"), "TxID = 3");
}

TEST_F(TreeDeepCopyTest, WholeNetworkCopyKeepsEveryReferenceInsideTheCopy)
{
    // The tactical network: stations, lines, links, couplings, link equipment, modes, classes.
    const int highest = Stored("select max(CertificationID) from Certification").toInt();
    const QString copy = Copy("Certification", "Certification", "CertificationID = 3", "");
    ASSERT_EQ(copy, "CertificationID = " + QString::number(highest + 1)) << TakeMessages().join(" | ").toStdString();
    const QString stations = "(select StationID from Stations where " + copy + ")";
    const QString lines = "(select LineID from Lines where Station1ID in " + stations + ")";
    const QString links = "(select LinkID from Links where LineID in " + lines + ")";
    const QString couplings = "(select CouplingID from Couplings where LinkID in " + links + ")";
    const QString equipment = "(select LinkEqID from LinkEquipments where CouplingID in " + couplings + ")";
    struct Check
    {
        QString sql;
        QString want;
    };
    const Check checks[] = {
        {"select count(*) from Stations where " + copy, "4"},
        {"select count(*) from Lines where LineID in " + lines, "4"},
        {"select count(*) from Lines where LineID in " + lines + " and Station2ID not in " + stations, "0"},
        {"select count(*) from Links where LinkID in " + links, "7"},
        {"select count(*) from Links where LinkID in " + links + " and (TxStationID not in " + stations +
             " or RxStationID not in " + stations + ")",
         "0"},
        {"select count(*) from Couplings where CouplingID in " + couplings +
             " and TransmitterID not in (select StationTransmitterID from StationTransmitter where StationID in " +
             stations + ")",
         "0"},
        {"select count(*) from LinkEquipments where LinkEqID in " + equipment +
             " and ReceiverID not in (select StationReceiverID from StationReceiver where StationID in " + stations +
             ")",
         "0"},
        {"select count(*) from RequestedModes where LinkEqID in " + equipment, "8"},
        // Modes name the transmitters' frequencies, which are not part of the network.
        {"select count(*) from RequestedModes where LinkEqID in " + equipment + " and TxFreqID not in (3, 4, 5)", "0"},
        {"select count(*) from SelStnClasses where LinkID in " + links, "7"},
        // The status log belongs to the original only.
        {"select count(*) from CertificationStatusLog where " + copy, "0"},
        {"select LogicalRecordSqlKey from Field_Supp where TableName = 'Stations' and SqlKey = "
         "(select 'StationID = ' & StationID from Stations where " + copy + " and Name = 'Dismounted Teams')",
         copy},
        {"select count(*) from Field_Supp where LogicalRecordSqlKey = '" + copy + "'", "3"},
    };
    for (const Check& c : checks)
        EXPECT_EQ(Stored(c.sql), c.want) << c.sql.toStdString();
}

TEST_F(TreeDeepCopyTest, AttachmentIsCopiedIntoTheFolderOfItsNewNumber)
{
    PutAttachmentFile("1", "PathProfiles.txt", "profile data");
    const QString copy =
        Copy("Certification", "CertificationAttachment", "CertificationAttachmentID = 1", "CertificationID = 1");
    ASSERT_EQ(copy, "CertificationAttachmentID = 2") << TakeMessages().join(" | ").toStdString();
    QFile file(folder.filePath("Attachments/2/PathProfiles.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "profile data");
    // Stored read-only, as every attached file is.
    EXPECT_FALSE(file.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("Attachments/1/PathProfiles.txt")));
    EXPECT_EQ(engine->CopiedFiles(), QStringList{file.fileName()});
    // A caller that rolls back its rows takes the file away again.
    engine->RemoveCopiedFiles();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Attachments/2")));
}

// The folder of the copy's new number may hold what an earlier record of that number left: the
// copy fills it anew only once every file is written, and puts it back as it was when the file
// cannot be written or the caller's rows go.
TEST_F(TreeDeepCopyTest, AFolderAnEarlierRecordLeftComesBackWhenTheCopyFailsOrIsRolledBack)
{
    PutAttachmentFile("1", "PathProfiles.txt", "profile data");
    // A refused copy may still have used up a number: every number the copies may take holds one.
    const auto leftBehind = [this] {
        for (const char* id : {"2", "3", "4"})
            PutAttachmentFile(id, "left.txt", "an earlier record's file");
    };
    const auto entries = [this] {
        QStringList seen = QDir(folder.filePath("Attachments")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& id : QStringList(seen)) {
            QDir below(folder.filePath("Attachments/" + id));
            for (const QString& name : below.entryList(QDir::Files | QDir::Hidden)) {
                QFile f(below.filePath(name));
                seen << id + "/" + name + "=" + QString::fromUtf8(f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
            }
        }
        return seen;
    };
    leftBehind();
    const QStringList before = entries();
    // The attached file goes between its check and its copy, as a failing disk would lose it.
    TreeDeepCopy::Settings settings = engine->GetSettings();
    settings.copyingClassifications = [this] { QFile::remove(folder.filePath("Attachments/1/PathProfiles.txt")); };
    engine->SetSettings(settings);
    const QString counts = Counts();
    EXPECT_EQ(Copy("Certification", "CertificationAttachment", "CertificationAttachmentID = 1", "CertificationID = 1"), "");
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("could not be copied to")) << shown[0].toStdString();
    EXPECT_EQ(Counts(), counts);
    QStringList expected = before;
    expected.removeAll("1/PathProfiles.txt=profile data");
    EXPECT_EQ(entries(), expected);

    // A copy inside the caller's transaction fills the folder; the caller's rollback brings back
    // what was there.
    PutAttachmentFile("1", "PathProfiles.txt", "profile data");
    settings.copyingClassifications = {};
    engine->SetSettings(settings);
    data->BeginTrans();
    const QString copy =
        Copy("Certification", "CertificationAttachment", "CertificationAttachmentID = 1", "CertificationID = 1");
    ASSERT_FALSE(copy.isEmpty()) << TakeMessages().join(" | ").toStdString();
    const QString id = Key(copy);
    EXPECT_EQ(QDir(folder.filePath("Attachments/" + id)).entryList(QDir::Files), QStringList{"PathProfiles.txt"});
    data->RollbackTrans();
    EXPECT_EQ(entries(), before);
}

TEST_F(TreeDeepCopyTest, FailedCopiesWriteNothingAndSayWhy)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        const char* table;
        const char* key;
        const char* message;  // part of the message shown
    };
    const Case cases[] = {
        {"attached file missing", [] {}, "CertificationAttachment", "CertificationAttachmentID = 1", "could not be copied"},
        {"file name leaves its folder",
         [this] {
             data->Execute("update CertificationAttachment set FileName = '../../outside.txt'");
             PutAttachmentFile("1", "outside.txt", "x");
         },
         "CertificationAttachment", "CertificationAttachmentID = 1", "not a plain file name"},
        {"row gone", [] {}, "Stations", "StationID = 999", "no longer exists"},
        {"not a key", [] {}, "Stations", "StationID = 201 or 1 = 1", "Error copying record Stations"},
        {"not a column of the table", [] {}, "Stations", "TxID = 1", "TxID is no field of Stations"},
        {"not a table of a record", [] {}, "DD_Dsp_Entity", "Entity = 'Station'", "belongs to no logical record"},
        {"template missing", [this] { QFile::remove(folder.filePath("Kavlo_Empty.mdb")); }, "Stations",
         "StationID = 201", "could not be copied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const QString before = Counts();
        TakeMessages();
        EXPECT_EQ(Copy("Certification", c.table, c.key, "CertificationID = 1"), "");
        const QStringList shown = TakeMessages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(c.message)) << shown[0].toStdString();
        EXPECT_EQ(Counts(), before);
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("Attachments/2")));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath("Temp")));
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("outside.txt")));
    // After the failures a copy starts cleanly, with the key after the highest.
    ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder.filePath("Kavlo_Empty.mdb")));
    const QString next = "StationID = " + QString::number(Stored("select max(StationID) from Stations").toInt() + 1);
    EXPECT_EQ(Copy("Certification", "Stations", "StationID = 202", "CertificationID = 2"), next)
        << TakeMessages().join(" | ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("Temp")));
}

}  // namespace

// Links planted where the copy writes or cleans up are never followed: the files they point at
// stay as they were and the copy is refused with a message.
TEST_F(TreeDeepCopyTest, LinksInTheStoreOrTheScratchFolderAreNotFollowed)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString victim = outside.filePath("keep.txt");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    QFile::setPermissions(victim, QFileDevice::ReadOwner);
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
    };
    // A refused copy may still have used up a number, so every number the copy may take is planted.
    const QStringList numbers{"2", "3", "4", "5"};
    const Case cases[] = {
        {"attachment folder is a link",
         [&] {
             for (const QString& n : numbers)
                 QFile::link(outside.path(), folder.filePath("Attachments/" + n));
         },
         [&] {
             for (const QString& n : numbers)
                 QFile::remove(folder.filePath("Attachments/" + n));
         }},
        {"attached file is a link",
         [&] {
             for (const QString& n : numbers) {
                 QDir().mkpath(folder.filePath("Attachments/" + n));
                 QFile::link(victim, folder.filePath("Attachments/" + n + "/PathProfiles.txt"));
             }
         },
         [&] {
             for (const QString& n : numbers)
                 QDir(folder.filePath("Attachments/" + n)).removeRecursively();
         }},
        {"scratch folder is a link",
         [&] { QFile::link(outside.path(), folder.filePath("Temp")); },
         [&] { QFile::remove(folder.filePath("Temp")); }},
        // Files left in the folder sort before the link and beside it, one in a folder below:
        // the whole folder is looked through before any of them goes.
        {"a link among the files left in the folder",
         [&] {
             for (const QString& n : numbers) {
                 QDir().mkpath(folder.filePath("Attachments/" + n + "/below"));
                 for (const char* left : {"/a-left.txt", "/below/a-left.txt"}) {
                     QFile f(folder.filePath("Attachments/" + n + left));
                     ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 }
                 QFile::link(victim, folder.filePath("Attachments/" + n + (n == "2" ? "/b.lnk" : "/below/b.lnk")));
             }
         },
         [&] {
             for (const QString& n : numbers) {
                 EXPECT_TRUE(QFileInfo::exists(folder.filePath("Attachments/" + n + "/a-left.txt"))) << n.toStdString();
                 EXPECT_TRUE(QFileInfo::exists(folder.filePath("Attachments/" + n + "/below/a-left.txt")))
                     << n.toStdString();
                 QDir(folder.filePath("Attachments/" + n)).removeRecursively();
             }
         }},
    };
    PutAttachmentFile("1", "PathProfiles.txt", "profile data");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        TakeMessages();
        EXPECT_EQ(Copy("Certification", "CertificationAttachment", "CertificationAttachmentID = 1",
                       "CertificationID = 1"),
                  "");
        EXPECT_EQ(TakeMessages().size(), 1);
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "precious");
        EXPECT_EQ(QFile::permissions(victim) & (QFileDevice::WriteOwner | QFileDevice::ReadOwner),
                  QFileDevice::ReadOwner);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files), QStringList{"keep.txt"});
        c.undo();
    }
}

// The record clone and the import keep their databases in the same Temp folder: a copy leaves
// them alone, and the copy's own working folder goes when it is done.
TEST_F(TreeDeepCopyTest, CopyLeavesWhatOthersKeepInTheSharedTempFolder)
{
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Temp")));
    {
        QFile f(folder.filePath("Temp/TempImport.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("import in progress");
    }
    EXPECT_NE(Copy("Certification", "Stations", "StationID = 201", "CertificationID = 2"), "")
        << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(QDir(folder.filePath("Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"TempImport.mdb"});
    QFile f(folder.filePath("Temp/TempImport.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "import in progress");
}
