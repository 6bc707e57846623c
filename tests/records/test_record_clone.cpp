// Cloning demo records into new versions: new keys, cleared numbers and approvals, the reference
// to the source only when asked, one status-log row, modes on the copy's own lines, the source
// untouched and no scratch database left; a deep clone copying each used record once; a failure
// during the copy back leaving the database as it was.
#include <QDateTime>

#include "RecordsFixture.h"
#include "certification/NewCertification.h"
#include "records/RecordClone.h"
#include "records/TrunkingCloner.h"
#include "RecordingWaitWindow.h"
#include "shared/clsWaitWindow.h"

namespace {

// Clones records of the demo data through RecordClone and judges the result by querying the rows
// afterwards. A typical test takes a source SqlId, derives a free target id from it, runs DoClone
// and turns the target into a key with KeyOf, which then narrows the queries to the copy. Tests of
// a stopped or failing run take a Snapshot first and expect an equal one afterwards, along with an
// empty temporary folder. Progress is checked through a recording wait window that can also press
// Cancel. The last test checks the text of new ids alone and needs no database.
class RecordCloneTest : public RecordsTest
{
protected:
    // Finds the certification by its System name, so no test depends on its key number. The result
    // is the id text of field conditions, which KeyOf has to turn into a key before it can serve
    // in a query on child tables.
    QString RidgelineId()
    {
        return SqlIdOf("Certification", "Certification", "System", "Ridgeline Microwave Backbone");
    }
    // Clones the record under a new SqlId of this second (moved on while taken); its SqlId, or ""
    // when the clone failed.
    QString Clone(const QString& kind, const QString& sourceId, bool deep, bool references, bool attachments)
    {
        // The same connection is given twice, so the copy is written beside its source in one
        // database.
        RecordClone clone(*dd, data, data);
        clone.deepClone = deep;
        clone.cloneReferences = references;
        clone.cloneAttachments = attachments;
        // The new id carries the current time in whole seconds. Copies of one source made in quick
        // succession would ask for the same id, so FreeSqlId moves on to one that is not taken.
        const QString target =
            clone.FreeSqlId(kind, RecordClone::MakeNewLogicalRecordSqlId(sourceId, "AF"), QSet<QString>());
        // A failed run becomes an empty string, so callers test isEmpty() and print TakeMessages()
        // to learn the reason.
        return clone.DoClone(kind, sourceId, target) ? target : QString();
    }
};

TEST_F(RecordCloneTest, CertificationCopyWithEachBoxSettingIsANewUnapprovedVersion)
{
    const QString source = RidgelineId();
    ASSERT_FALSE(source.isEmpty());
    const QString sourceKey = KeyOf("Certification", source);
    // Takes what follows the first " = ", so a key "CertificationID = 7" gives "7". The bare
    // number is needed in the joins below, where the column has to be written with its table
    // alias.
    const QString sourceId = sourceKey.section(" = ", 1);
    // Station count, reference count and docket number are joined with commas into one text. It is
    // read before the first clone and compared at the end of each pass, so a pass that touches the
    // source is the one that fails.
    const QString sourceRows = Stored("select count(*) from Stations where " + sourceKey) + "," +
                               Stored("select count(*) from CertificationReference where " + sourceKey) + "," +
                               Stored("select SPSDocketNum from Certification where " + sourceKey);
    struct Case
    {
        bool references, attachments;
    };
    // The four passes clone the same source and their copies pile up in the database. The checks
    // on the copy therefore filter by its own key or id and don't count whole tables.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(QString("references %1, attachments %2").arg(c.references).arg(c.attachments).toStdString());
        const QString target = Clone("Certification", source, false, c.references, c.attachments);
        ASSERT_FALSE(target.isEmpty()) << TakeMessages().join(" | ").toStdString();
        const QString key = KeyOf("Certification", target);
        // Stops here if the key is the source's, because the queries below would then be reading
        // the source and not a copy.
        ASSERT_NE(key, sourceKey);
        const QString id = key.section(" = ", 1);
        EXPECT_EQ(Stored("select Approved from Certification where " + key), "Unapproved");
        EXPECT_EQ(Stored("select System from Certification where " + key), "Ridgeline Microwave Backbone");
        // The approval numbers and names, and for the record cloned itself its approval texts and
        // submittal too.
        for (const char* cleared : {"SPSDocketNum", "DareNum", "IracNum", "SpsAgendaNum", "SpsAgendaItemNum", "FasNum",
                                    "EpsNum", "RecommendingAuthorityName", "RecommendingAuthorityTitle",
                                    "RecommendingDateSigned", "ApprovingAuthorityName", "ApprovingAuthorityTitle",
                                    "ApprovingDateSigned", "ApprovingComment", "RecommendationsPreamble",
                                    "ApprovalStatement", "SubmittalDate", "CssSPSDocketNum"})
            EXPECT_EQ(Stored(QString("select %1 from Certification where ").arg(cleared) + key), "<null>") << cleared;
        // The rest of the certification is the source's.
        for (const char* kept : {"Title", "SysDescript"})
            EXPECT_EQ(Stored(QString("select %1 from Certification where ").arg(kept) + key),
                      Stored(QString("select %1 from Certification where ").arg(kept) + sourceKey))
                << kept;
        // Nothing classified that the copy no longer holds.
        EXPECT_EQ(Stored("select count(*) from Field_Supp where LogicalRecordSqlKey = '" + key +
                         "' and TableName = 'Certification' and FieldName in ('SPSDocketNum', 'DareNum')"),
                  "0");
        // With references on, this is the row that points back to the source; with them off it
        // must not be written at all.
        EXPECT_EQ(Stored("select count(*) from CertificationReference where TypeofReference = "
                         "'Previous Certification' and " + key),
                  c.references ? "1" : "0");
        // The total of 2 is the "Previous Certification" row plus one other reference. With the
        // option off both are absent, so the option governs the existing references as well as the
        // new one.
        EXPECT_EQ(Stored("select count(*) from CertificationReference where " + key),
                  c.references ? "2" : "0");
        // The row count follows the option alone, whether or not the attached file can be found.
        EXPECT_EQ(Stored("select count(*) from CertificationAttachment where " + key), c.attachments ? "1" : "0");
        if (c.attachments) {
            // The demo's attachment file is not in this folder: the row stays, with a warning.
            EXPECT_TRUE(TakeMessages().join(" ").contains("PathProfiles.txt"));
        }
        // The filter on Status means that exactly one creation row is proved; log rows with
        // another status would not be noticed here.
        EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where Status = 'CREATED BY' and " + key), "1");
        EXPECT_TRUE(Stored("select Description from CertificationStatusLog where Status = 'CREATED BY' and " + key)
                        .startsWith("Cloned from AF - Ridgeline Microwave Backbone"));
        // New stations, modes reset and on the copy's own lines.
        EXPECT_EQ(Stored("select count(*) from Stations where " + key),
                  Stored("select count(*) from Stations where " + sourceKey));
        // The query reaches the certification by way of equipment, coupling, link and transmitting
        // station, because a mode is tied to it through that chain. A mode still marked as
        // accepted would carry a decision made for the source over to the copy.
        EXPECT_EQ(Stored("select count(*) from RequestedModes m inner join LinkEquipments e on m.LinkEqID = e.LinkEqID "
                         "inner join Couplings c on e.CouplingID = c.CouplingID inner join Links l on c.LinkID = "
                         "l.LinkID inner join Stations s on l.TxStationID = s.StationID where s.CertificationID = " +
                         id + " and m.Accepted = 1"),
                  "0");
        // Counts modes whose LineID lies outside the lines that start at the copy's stations, such
        // as a LineID left over from the source. A mode with a null LineID is not counted, since
        // NOT IN yields null for it.
        EXPECT_EQ(Stored("select count(*) from RequestedModes m inner join LinkEquipments e on m.LinkEqID = e.LinkEqID "
                         "inner join Couplings c on e.CouplingID = c.CouplingID inner join Links l on c.LinkID = "
                         "l.LinkID inner join Stations s on l.TxStationID = s.StationID where s.CertificationID = " +
                         id + " and m.LineID not in (select LineID from Lines inner join Stations on "
                              "Lines.Station1ID = Stations.StationID where Stations.CertificationID = " + id + ")"),
                  "0");
        // Keeps the two checks above from passing on nothing: if no mode had been copied, both
        // counts would be 0 as well.
        EXPECT_NE(Stored("select count(*) from RequestedModes m inner join LinkEquipments e on m.LinkEqID = e.LinkEqID "
                         "inner join Couplings c on e.CouplingID = c.CouplingID inner join Links l on c.LinkID = "
                         "l.LinkID inner join Stations s on l.TxStationID = s.StationID where s.CertificationID = " + id),
                  "0");
        // The equipment is shared, not copied.
        EXPECT_EQ(Stored("select count(*) from StationTransmitter st inner join Stations s on st.StationID = "
                         "s.StationID where s.CertificationID = " + id + " and st.TxID not in (select TxID from "
                         "StationTransmitter st2 inner join Stations s2 on st2.StationID = s2.StationID where "
                         "s2.CertificationID = " + sourceId + ")"),
                  "0");
        // Must build the text in the same order and with the same commas as sourceRows, as the two
        // are compared as strings.
        EXPECT_EQ(Stored("select count(*) from Stations where " + sourceKey) + "," +
                      Stored("select count(*) from CertificationReference where " + sourceKey) + "," +
                      Stored("select SPSDocketNum from Certification where " + sourceKey),
                  sourceRows);
        EXPECT_TRUE(TempHoldsNothing());
        // The result is dropped on purpose: the call empties the collected messages, so the next
        // pass doesn't read warnings from this one.
        TakeMessages();
    }
}

TEST_F(RecordCloneTest, DeepCloneCopiesEachUsedRecordOnceUnapprovedWithTheTopCopysTime)
{
    const QString source = RidgelineId();
    const QString sourceId = KeyOf("Certification", source).section(" = ", 1);
    const QString transmittersBefore = Stored("select count(*) from Transmitter");
    // Counts distinct transmitters, because several stations can share one. Two stations on the
    // same transmitter give 1 here, and the deep clone may then add one row to Transmitter, not
    // two.
    const QString used = Stored("select count(*) from (select distinct st.TxID from StationTransmitter st inner join "
                                "Stations s on st.StationID = s.StationID where s.CertificationID = " + sourceId + ")");
    // Read before the clone, like the transmitter count, so that the two tables can be compared:
    // Transmitter has to grow while Location keeps its number of rows even in a deep clone.
    const QString locationsBefore = Stored("select count(*) from Location");
    const QString target = Clone("Certification", source, true, false, false);
    ASSERT_FALSE(target.isEmpty()) << TakeMessages().join(" | ").toStdString();
    const QString id = KeyOf("Certification", target).section(" = ", 1);
    // The expected size is the old count plus the distinct transmitters used: with 6 before and 2
    // used it would be 8.
    EXPECT_EQ(Stored("select count(*) from Transmitter"), QString::number(transmittersBefore.toInt() + used.toInt()));
    EXPECT_EQ(Stored("select count(*) from Location"), locationsBefore);
    // The copy's stations use the copies, which are unapproved and carry the copy's timestamp.
    EXPECT_EQ(Stored("select count(*) from StationTransmitter st inner join Stations s on st.StationID = s.StationID "
                     "inner join Transmitter t on st.TxID = t.TxID inner join Certification c on s.CertificationID = "
                     "c.CertificationID where s.CertificationID = " + id +
                     " and (t.Approved <> 'Unapproved' or t.Timestamp <> c.Timestamp)"),
              "0");
    // The copy must use as many distinct transmitters as the source. A larger number would mean
    // that a shared one was copied once for each station.
    EXPECT_EQ(Stored("select count(*) from (select distinct st.TxID from StationTransmitter st inner join Stations s "
                     "on st.StationID = s.StationID where s.CertificationID = " + id + ")"),
              used);
    EXPECT_TRUE(TempHoldsNothing());
}

// A record the deep clone takes along that is not copied (here Cancel pressed as the first one is
// entered) ends the run unsuccessful and quietly: Cancel is no error, and nothing reaches the data.
TEST_F(RecordCloneTest, CancelWhileTakingAlongAUsedRecordEndsTheRunWithoutAMessage)
{
    const QString source = RidgelineId();
    // Taken before the run so that the comparison at the end covers whatever the cancelled clone
    // might have written.
    const QString before = Snapshot();
    testsupport::ScopedRecordingWait library;
    // Step 1: the temporary database is open; 2: the certification is entered; 3: the first
    // record it uses.
    library.cancelAtStep = 3;
    RecordClone clone(*dd, data, data);
    clsWaitWindow wait;
    // The clone is given the address of the window, so the window has to stay alive until DoClone
    // has returned.
    clone.SetWaitWindow(&wait);
    clone.deepClone = true;
    const QString target =
        clone.FreeSqlId("Certification", RecordClone::MakeNewLogicalRecordSqlId(source, "AF"), QSet<QString>());
    // Cancel gives the same false as an error. What tells them apart is the empty message list
    // checked below.
    EXPECT_FALSE(clone.DoClone("Certification", source, target));
    // Any of the three kinds may come first, so each is accepted. The line shows that the run had
    // got as far as a used record and was not cancelled earlier.
    EXPECT_TRUE(library.lines.join(" ").contains("Copying Transmitter's...") ||
                library.lines.join(" ").contains("Copying Receiver's...") ||
                library.lines.join(" ").contains("Copying Antenna's..."))
        << library.lines.join(" | ").toStdString();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempHoldsNothing());
    // The wait window object is still in scope at this point, so the run itself has taken the
    // window down before returning.
    EXPECT_EQ(library.calls.last(), "gone");
}

TEST_F(RecordCloneTest, TheWaitWindowNamesEachTableAndTheClassificationsBeforeTheyCome)
{
    const QString source = RidgelineId();
    {
        // The recorder lives in this block so that it has ended before the second half of the test
        // sets up its own with a cancel point.
        testsupport::ScopedRecordingWait library;
        RecordClone clone(*dd, data, data);
        clsWaitWindow wait;
        clone.SetWaitWindow(&wait);
        const QString target =
            clone.FreeSqlId("Certification", RecordClone::MakeNewLogicalRecordSqlId(source, "AF"), QSet<QString>());
        ASSERT_TRUE(clone.DoClone("Certification", source, target)) << TakeMessages().join(" | ").toStdString();
        const QStringList& shown = library.shown;
        // Entries join the window's two lines with " / ", so a text that ends in the separator had
        // an empty second line. indexOf gives -1 for a missing entry, which the assertions below
        // turn into a stop.
        const qsizetype rekey = shown.indexOf("Rekeying... / ");
        const qsizetype back = shown.indexOf("Copying rekeyed data to database... / ");
        const qsizetype classes = shown.indexOf("Copying item classifications... / ");
        ASSERT_GE(rekey, 0) << shown.join(" | ").toStdString();
        ASSERT_GT(back, rekey);
        // The slices below rely on this order. With positions 5, 9 and 14, the first slice holds
        // entries 0 to 4, and the second starts at 10 and takes 14 - 9 - 1 = 4 entries, 10 to 13,
        // leaving out the headings themselves.
        ASSERT_GT(classes, back);
        // In: under the record's own line; back: under the copy back's line, before the classifications.
        const QStringList in = shown.mid(0, rekey), out = shown.mid(back + 1, classes - back - 1);
        // The same table lines appear on the way in and on the way back, so the heading in front
        // of the separator is what tells the two copies apart.
        EXPECT_TRUE(in.contains("Copying Certification's... / Table Certification")) << in.join(" | ").toStdString();
        EXPECT_TRUE(in.contains("Copying Certification's... / Table Stations")) << in.join(" | ").toStdString();
        EXPECT_TRUE(out.contains("Copying rekeyed data to database... / Table Certification")) << out.join(" | ").toStdString();
        EXPECT_TRUE(out.contains("Copying rekeyed data to database... / Table Stations")) << out.join(" | ").toStdString();
    }

    // Cancel is read at each table copied in: nothing reaches the database, and no message.
    const QString before = Snapshot();
    testsupport::ScopedRecordingWait library;
    // This second line appears in both directions. The copy into the temporary database comes
    // first, so that is where Cancel is pressed.
    library.cancelAtLine2 = "Table Stations";
    RecordClone clone(*dd, data, data);
    clsWaitWindow wait;
    clone.SetWaitWindow(&wait);
    const QString target =
        clone.FreeSqlId("Certification", RecordClone::MakeNewLogicalRecordSqlId(source, "AF"), QSet<QString>());
    EXPECT_FALSE(clone.DoClone("Certification", source, target));
    // Proves that the run stopped during the copy in; a Cancel read during the copy back would
    // have let the rekeying line appear.
    EXPECT_FALSE(library.shown.contains("Rekeying... / ")) << library.shown.join(" | ").toStdString();
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempHoldsNothing());
}

TEST_F(RecordCloneTest, FailureDuringCopyBackLeavesTheDatabaseAsItWas)
{
    const QString source = RidgelineId();
    const QString before = Snapshot();
    // The trigger sits in the data's own database, so filling the temporary one goes through. The
    // abort comes when rows of Links are inserted on the way back, while the real data is being
    // written.
    data->ExecuteNative("create trigger StopCopy before insert on Links begin select raise(abort, 'forced'); end");
    // With the three options on, used records, references and attachments take part in the run, so
    // the snapshot below shows that they are undone too.
    const QString target = Clone("Certification", source, true, true, true);
    EXPECT_TRUE(target.isEmpty());
    const QStringList messages = TakeMessages();
    ASSERT_FALSE(messages.isEmpty());
    // Looks at the last message because others can come before it, such as the warning about an
    // attachment file that was not found.
    EXPECT_TRUE(messages.last().startsWith("Error cloning record.")) << messages.last().toStdString();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(TempHoldsNothing());
}

// A row that cannot be copied into the temporary database names the record and the table; the
// classifications that cannot be copied say so under their own title. Nothing reaches the data.
TEST_F(RecordCloneTest, FailedCopyIntoTheTemporaryDatabaseSaysWhatWasBeingCopied)
{
    struct Case
    {
        const char* table;
        const char* text;
        const char* title;
    };
    // Each case names the table whose insert is made to abort, the start of the expected text,
    // which ends in the trigger's own word "forced", and the dialog title. The two titles differ
    // because rows and classifications report under separate names.
    const Case cases[] = {
        {"Links", "Error copying logical record Certification at table Links.\r\n\r\nforced",
         "ERROR in module frmClone.CopyLogicalRecord"},
        {"Field_Supp", "Error copying supplemental field data for logical record Certification.\r\n\r\nforced",
         "ERROR in module frmClone.CopyLogicalRecordSuppFieldData"},
    };
    const QString source = RidgelineId();
    const QString key = KeyOf("Certification", source);
    // A trigger on inserts fires just when there is a row to insert. This row gives the Field_Supp
    // case something to copy, and it is added before the snapshot so that it belongs to the
    // expected state.
    data->Execute("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) values "
                  "('Certification', '" + key + "', 'SysDescript', '" + key + "', 2)");
    const QString before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        {
            // The temporary database is made from the empty template.
            auto empty = std::make_shared<db::Connection>();
            empty->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder.filePath("Kavlo_Empty.mdb"));
            // The template file keeps its trigger between passes. Without the drop, the second
            // case could not create a trigger of the same name, and Links would still be the table
            // that aborts.
            empty->ExecuteNative("drop trigger if exists StopCopy");
            empty->ExecuteNative(QString("create trigger StopCopy before insert on %1 begin select raise(abort, "
                                         "'forced'); end").arg(c.table));
            // Closed before the clone starts, because the clone builds its temporary database from
            // this file and has to find the trigger in it.
            empty->Close();
        }
        EXPECT_TRUE(Clone("Certification", source, false, true, false).isEmpty());
        // Reads the dialogs directly and not through TakeMessages, which gives texts alone,
        // because the title is compared as well. Exactly one dialog may appear for one failed
        // clone.
        ASSERT_EQ(dialogs.Shown().size(), 1);
        EXPECT_TRUE(dialogs.Shown()[0].text.startsWith(c.text)) << dialogs.Shown()[0].text.toStdString();
        EXPECT_EQ(dialogs.Shown()[0].title, c.title);
        // Each pass expects exactly one dialog, so the list has to be empty before the next case
        // runs.
        dialogs.ClearShown();
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(TempHoldsNothing());
    }
}

TEST_F(RecordCloneTest, TestCaseCopyDropsResultsAndBaseline)
{
    // Gives both fields a value first, so that the nulls found in the copy come from the clone and
    // not from a source that was already empty.
    data->Execute("update TestCase set Results = 'old', PassFail = 'Pass' where CaseNum = '001' and TestGroup = 'MW'");
    RecordsetPtr rs = Rows("select * from TestCase where TestGroup = 'MW'");
    // Both the id for the clone and the key for the queries are made from the current row of the
    // same recordset, so they name the same test case.
    const QString source = dd->MakeLogicalRecordSqlId("TestCase", rs);
    const QString sourceKey = dd->MakeSqlKey("TestCase", rs);
    // Gives the source a result row that must not be copied. It is inserted before the count is
    // taken, so a copied result would show as one more.
    data->Execute("insert into TestCaseResult (TestCaseResultID, TestCaseID) values (900, " +
                  sourceKey.section(" = ", 1) + ")");
    const QString results = Stored("select count(*) from TestCaseResult");
    const QString target = Clone("TestCase", source, false, false, false);
    ASSERT_FALSE(target.isEmpty()) << TakeMessages().join(" | ").toStdString();
    const QString key = KeyOf("TestCase", target);
    EXPECT_EQ(Stored("select Results from TestCase where " + key), "<null>");
    EXPECT_EQ(Stored("select PassFail from TestCase where " + key), "<null>");
    // Baseline is reset to False and not to null, unlike the results. The source is a baseline
    // case in the demo data, so an unchanged copy would be noticed.
    EXPECT_EQ(Stored("select Baseline from TestCase where " + key), "False");
    EXPECT_EQ(Stored("select Approved from TestCase where " + key), "Unapproved");
    EXPECT_EQ(Stored("select count(*) from TestCaseResult"), results);
}

TEST_F(RecordCloneTest, TrunkedCertificationFromTheTemplateInOneTransaction)
{
    const std::vector<NewCertification::TrunkingTemplate> templates = NewCertification::TrunkingTemplates(*dd, *data);
    ASSERT_FALSE(templates.empty());
    const QString before = Snapshot();
    TrunkingCloner cloner(*dd, data);
    QString key;
    {
        // The copy shows its progress as every clone does.
        testsupport::ScopedRecordingWait library;
        // The return value is a key that goes straight into a query, not a SqlId as from Clone
        // above, and it is empty on failure. The last argument is the number of repeaters, found
        // again as 3 in Trunking below.
        key = NewCertification::CreateFromTemplate(*dd, data, cloner, templates.front().sqlId, "AF",
                                                   "Harbor Trunked Radio", 2, 3);
        EXPECT_TRUE(library.shown.contains("Copying item classifications... / ")) << library.shown.join(" | ").toStdString();
        EXPECT_EQ(library.calls.last(), "gone");
    }
    ASSERT_FALSE(key.isEmpty()) << TakeMessages().join(" | ").toStdString();
    EXPECT_EQ(Stored("select System from Certification where " + key), "Harbor Trunked Radio");
    EXPECT_EQ(Stored("select PredefinedTrunkSystem from Certification where " + key), "False");
    EXPECT_EQ(Stored("select NumRepeaters from Trunking where " + key), "3");
    EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where Description like 'Cloned from %' and " + key),
              "1");
    EXPECT_TRUE(TempHoldsNothing());

    // A failure after the copy takes the copy back with the new certification.
    data->ExecuteNative("create trigger StopTrunking before update on Trunking begin select raise(abort, 'forced'); "
                        "end");
    // The first creation has stayed in the data, so the failed second one is measured against this
    // new snapshot and not against the one taken at the start.
    const QString again = Snapshot();
    EXPECT_TRUE(NewCertification::CreateFromTemplate(*dd, data, cloner, templates.front().sqlId, "AF", "Second", 2, 1)
                    .isEmpty());
    EXPECT_EQ(Snapshot(), again);
    // Shows that Snapshot does notice a new certification; without this the equality above could
    // hold even if it saw nothing.
    EXPECT_NE(before, again);
}

// The map layers as the location geometry keeps them: which features were copied and removed.
struct CloneMapLayers : MapGeometryStore
{
    // One entry for each feature, written as layer and id, such as "Sites/5". New ones are
    // appended, so the order tells which was copied last.
    QStringList features;
    // Removing an entry that is not in the list does nothing, so a delete for an unknown feature
    // passes quietly.
    void DeleteGeometry(const QString& layer, qint32 id) override { features.removeAll(layer + "/" + QString::number(id)); }
    bool CopyGeometry(const QString& fromLayer, qint32 fromId, const QString& toLayer, qint32 toId) override
    {
        // A source feature that is not on the layer gives false and adds nothing, so a clone that
        // asks for the wrong layer or id shows up as a missing entry.
        if (!features.contains(fromLayer + "/" + QString::number(fromId)))
            return false;
        features << toLayer + "/" + QString::number(toId);
        return true;
    }
};

TEST_F(RecordCloneTest, ClonedLocationTakesItsMapFeatureWhichAFailedRunTakesBack)
{
    CloneMapLayers layers;
    layers.features << "Sites/5";
    // The dictionary is given a pointer to this local object, so it is set back to null at the end
    // of the test, before the object goes.
    dd->SetMapGeometryStore(&layers);
    data->Execute("update Location set LayerName = 'Sites' where City = 'Harbor Point'");
    RecordsetPtr rs = Rows("select * from Location where City = 'Harbor Point'");
    const QString source = dd->MakeLogicalRecordSqlId("Location", rs);
    {
        SCOPED_TRACE("copied");
        RecordClone clone(*dd, data, data);
        const QString target = clone.FreeSqlId("Location", RecordClone::MakeNewLogicalRecordSqlId(source, "AF"), {});
        ASSERT_TRUE(clone.DoClone("Location", source, target)) << TakeMessages().join(" | ").toStdString();
        const QString id = KeyOf("Location", target).section(" = ", 1);
        // The source's feature stays in first place and the copy's follows, on the same layer and
        // under the new location's own key.
        EXPECT_EQ(layers.features, (QStringList{"Sites/5", "Sites/" + id}));
    }
    {
        SCOPED_TRACE("the caller's transaction rolls back");
        // The clone runs inside a transaction opened here, so its success is not yet final. The
        // map store is outside the database, and its copied feature has to be taken back when this
        // outer transaction ends.
        data->BeginTrans();
        RecordClone clone(*dd, data, data);
        const QString target = clone.FreeSqlId("Location", RecordClone::MakeNewLogicalRecordSqlId(source, "AF"), {});
        ASSERT_TRUE(clone.DoClone("Location", source, target));
        // The three entries are the original, the copy from the first block and the copy just
        // made; the rollback below must remove the last of these and leave the other two.
        EXPECT_EQ(layers.features.size(), 3);
        data->RollbackTrans();
        EXPECT_EQ(layers.features.size(), 2);
    }
    dd->SetMapGeometryStore(nullptr);
}

TEST(RecordCloneSqlId, NewVersionIdReplacesWholeFieldsOutsideLiterals)
{
    // A fixed time keeps the expected texts constant. 13:02:03 is written as 1:02:03 PM, without a
    // leading zero for the hour and without a shift to another time zone.
    const QDateTime time(QDate(2026, 3, 4), QTime(13, 2, 3), Qt::UTC);
    struct Case
    {
        const char* source;
        const char* expected;
    };
    // The first case replaces agency, approval and time together. The third has no Agency or
    // Approved, and neither is added; its date without a time becomes a full timestamp, and
    // Baseline turns False. An empty id stays empty.
    const Case cases[] = {
        {"Agency = 'AF' and System = 'Ridge' and Approved = 'Approved' and Timestamp = #9/15/2025 3:00:00 PM#",
         "Agency = 'N' and System = 'Ridge' and Approved = 'Unapproved' and Timestamp = #3/4/2026 1:02:03 PM#"},
        // A literal holding " and " and a field that merely begins with a replaced name stay.
        {"System = 'Tx and Timestamp = 1' and AgencyName = 'X' and Approved = 'Approved'",
         "System = 'Tx and Timestamp = 1' and AgencyName = 'X' and Approved = 'Unapproved'"},
        {"Baseline = True and Timestamp = #1/1/2025#", "Baseline = False and Timestamp = #3/4/2026 1:02:03 PM#"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(RecordClone::MakeNewLogicalRecordSqlId(c.source, "N", time), QString(c.expected));
    }
}

}  // namespace
