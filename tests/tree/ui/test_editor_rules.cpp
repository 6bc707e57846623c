// The record editor's rules inside the tree as a user meets them on the demo certifications:
// viewing writes nothing, a stored designator carries itself down to its modulations, the
// necessary bandwidth and the designator follow each other, equipment an approved certification
// uses stays approved, and a changed frequency takes the modes built on it along.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <vector>
#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "TreeUiFixture.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsFormMgr.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

// Drives the tree's record editor as a user would against the demo database and then reads the
// database back. A test opens a tree view, puts an edit into the editor's DataRecord or types it
// into a cell, and moves to another node, which stores the node being left. Message boxes collect
// in the shared dialogs object, and messages() takes and clears them, so tests call it just before
// the step they judge. An answer to a message box has to be queued before the action that raises
// it, because the box is answered while that action is still running.
class EditorRulesTest : public MainWindowTest
{
protected:
    // Failures in here are reported with EXPECT because gtest's ASSERT macros need a void
    // function. The returned view is null when the current form is not a tree view, so callers
    // check it with ASSERT_NE before going on.
    frmTreeView* openCertification(const QString& key)
    {
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        EXPECT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
        window->AccessRights()->AddAccessRight("Certifier");
        // The pick is arranged before the click, since the record is asked for while DoClick runs.
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick("FileOpenCertification");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        // Expanding the diagram brings its equipment nodes into play for the tests that select a
        // transmitter, frequency or modulation. A null view is passed on for the caller to report.
        if (view)
            view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
        return view;
    }
    // Selects the node as a click on it does (storing the node left).
    int select(frmTreeView* view, const QString& entity, const QString& key)
    {
        // A negative row means the node was not found, which is reported as a failure together
        // with the entity and key looked for.
        const int row = view->FindNode(entity, key);
        EXPECT_GE(row, 0) << entity.toStdString() << " " << key.toStdString();
        view->Tree()->SetRow(row);
        // This is the row that was asked for, not necessarily the one now current: when the store
        // of the node being left is refused, the tree stays where it was. Tests of a refusal
        // therefore compare CurrentRow() or Tree()->Row() instead.
        return row;
    }
    // Null and Empty become a visible word, so that a comparison can tell a missing value from an
    // empty text.
    static QString text(const Variant& v) { return IsNull(v) || IsEmpty(v) ? QStringLiteral("<null>") : CStr(v); }
    // Reads through the window's own connection, so the answer is what the program itself would
    // read at that moment, not what the editor still holds unsaved.
    QString stored(const QString& sql) { return text(modAdoUtilities::ScalarQuery(window->Connection(), sql)); }
    // Every value of the rows, to see that nothing was written.
    QString dump(const QString& sql)
    {
        // Rows and columns run together into one text: two rows (7, null) and (8, A) give
        // "7|<null>|8|A". The text serves to compare the same query before and after a step, and a
        // query that finds no rows gives an empty text, which would compare equal without proving
        // anything.
        QStringList out;
        RecordsetPtr rs = ddrs::OpenReadOnly(window->Connection(), sql);
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            for (int i = 0; i < ddrs::FieldCount(rs); ++i)
                out << text(ddrs::ValueOf(ddrs::FieldAt(rs, i)));
        return out.join('|');
    }
    // The dictionary row of a changed item, as the record editor hands it to the tree.
    static RecordsetPtr item(const QString& field, const QString& entity, const QString& table)
    {
        // The recordset lives in memory without a connection. Its fields are appended while it is
        // closed and the row is added after Open, the order ADO requires, and it stays on the
        // added row, so a receiver can read the fields at once.
        auto rs = std::make_shared<db::Recordset>();
        for (const char* f : {"FieldName", "ParentEntity", "TableName"})
            rs->Fields().Append(f, db::adVarWChar, 64);
        rs->Fields().Append("HasClassification", db::adBoolean);
        rs->Open();
        rs->AddNew();
        rs->Fields("FieldName").SetValue(field);
        rs->Fields("ParentEntity").SetValue(entity);
        rs->Fields("TableName").SetValue(table);
        rs->Fields("HasClassification").SetValue(false);
        rs->Update();
        return rs;
    }
    // The user changes the item: the new value goes into the record, then the editor asks the tree.
    Variant change(frmTreeView* view, const QString& field, const QString& entity, const QString& table,
                   const Variant& value)
    {
        // The old value has to be read before SetValue overwrites it, since the signal carries
        // both the old and the new value.
        RecordsetPtr rec = view->RecordEditor()->DataRecord();
        const Variant old = rec->Fields(field).Value();
        rec->Fields(field).SetValue(value);
        Variant newValue = value;
        Variant old2, new2;
        // The tree answers through newValue while the emit runs, so after it the variable holds
        // what the tree lets stand. Changing Approved to "Unapproved" on equipment in use, for
        // example, comes back as "Approved". This helper does not write the answer into the
        // record; old2 and new2 are passed as a second pair without values.
        emit view->RecordEditor()->DataItemChanged(item(field, entity, table), old, newValue, old2, new2);
        return newValue;
    }
    // Taking the texts also clears them. Many tests call this for that effect alone, so that what
    // earlier steps said is not counted against the next one.
    QStringList messages()
    {
        QStringList list = shownTexts();
        dialogs.ClearShown();
        return list;
    }
    // File, Save, its question answered: what was said.
    QStringList saveAnswering(int answer)
    {
        // The answer is queued first because the question comes up inside DoClick. Events are
        // processed before the texts are taken, so that work the save has posted for later is
        // included in what was said.
        dialogs.Answer(answer);
        window->ActionMgr()->DoClick("FileSave");
        QApplication::processEvents();
        return messages();
    }
};

}  // namespace

TEST_F(EditorRulesTest, ShowingEquipmentWritesNothing)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // The four tables are joined from the transmitter down to its modulations, so a change to any
    // column of these rows alters the dump.
    const QString sql = "select * from Transmitter, TxFreq, TxEmDes, TxModulations where Transmitter.TxID = 6 and "
                        "TxFreq.TxID = 6 and TxEmDes.TxFreqID = TxFreq.TxFreqID and TxModulations.TxEmDesID = "
                        "TxEmDes.TxEmDesID";
    const QString before = dump(sql);
    // Without rows the final comparison would hold for two empty texts and prove nothing.
    ASSERT_FALSE(before.isEmpty());
    // The transmitter is listed twice on purpose. A node is stored when it is left, so the closing
    // step back to the transmitter makes sure that the designator is left as well, and all three
    // kinds of node go through showing and leaving.
    for (const auto& [entity, key] : {std::pair{"Transmitter", "TxID = 6"}, {"Modulation", "ModID = 7"},
                                      {"Emission Designator", "TxEmDesID = 7"}, {"Transmitter", "TxID = 6"}}) {
        select(view, entity, key);
        // An editor that is read-only would write nothing anyway; the test means something because
        // these nodes can be edited.
        EXPECT_FALSE(view->RecordEditor()->ReadOnly()) << entity;
    }
    EXPECT_EQ(dump(sql), before);
}

TEST_F(EditorRulesTest, StoredDesignatorCarriesItselfToItsModulations)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // Makes sure the modulation is in the tree before the edit, so that a later mismatch of its
    // label is not merely a node that was missing from the start.
    const int mod = view->FindNode("Modulation", "ModID = 7");
    ASSERT_GE(mod, 0);
    select(view, "Emission Designator", "TxEmDesID = 7");
    // The value is set in the record without any typing or signal. Nothing reaches the database
    // until the next select leaves this node.
    view->RecordEditor()->DataRecord()->Fields("EmDes").SetValue(QStringLiteral("36M0F3E"));
    messages();
    select(view, "Transmitter", "TxID = 6");
    EXPECT_EQ(stored("select EmDes from TxEmDes where TxEmDesID = 7"), "36M0F3E");
    // The test edits the designator alone; what is read here is the modulation row below it, as it
    // stands after the designator's store.
    EXPECT_EQ(stored("select ModulationType from TxModulations where ModID = 7"), "A");
    // The expected label is built anew from the stored row instead of being written out here. The
    // check fails if the row was updated but the tree still shows the label it had before.
    EXPECT_EQ(view->GetNodeLabel(view->FindNode("Modulation", "ModID = 7")),
              window->DD_Dsp()->GetEntityInstanceName(
                  "Modulation", ddrs::OpenReadOnly(window->Connection(), "select * from TxModulations where ModID = 7")));
    // The earth station's mode was built on the old designator.
    EXPECT_EQ(stored("select count(*) from RequestedModes where TxEmDesID = 7"), "0");
    // Comparing the whole list also proves that the notice came once and that no other message
    // came with it.
    EXPECT_EQ(messages(), QStringList{"Modes based on this Emission Designator have been deleted from Certifications "
                                      "using this transmitter.  Go to the Link Info screen to review your selections."});
    // Stored again unchanged: nothing more is written or said.
    const QString before = dump("select * from TxModulations where ModID = 7");
    // Selecting the designator and leaving it again without an edit runs through the same path as
    // before, and must neither rewrite the modulation nor repeat the notice about deleted modes.
    select(view, "Emission Designator", "TxEmDesID = 7");
    select(view, "Transmitter", "TxID = 6");
    EXPECT_EQ(dump("select * from TxModulations where ModID = 7"), before);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorRulesTest, NecessaryBandwidthAndDesignatorFollowEachOther)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // Each case names the field changed, the designator before it, the new value, and the
    // designator and bandwidth expected after it. A bandwidth of 16420 gives 16K4F3E, which has
    // room for three digits, and is itself brought to 16400. A bandwidth set to Null is filled
    // again from the designator, 12K5F3E giving 12500, while a blanked designator leaves the
    // bandwidth as it was.
    const struct {
        const char* field;
        const char* designatorBefore;   // "" for a blank designator
        Variant value;
        const char* designator;
        const char* bandwidth;
    } cases[] = {
        {"NecessaryBW", "12K5F3E", Variant(16000.0), "16K0F3E", "16000"},
        {"NecessaryBW", "12K5F3E", Variant(16420.0), "16K4F3E", "16400"},
        {"NecessaryBW", "12K5F3E", Variant(Null()), "12K5F3E", "12500"},
        {"NecessaryBW", "", Variant(Null()), "", "<null>"},
        {"EmDes", "12K5F3E", Variant("25K0F3E"), "25K0F3E", "25000"},
        {"EmDes", "12K5F3E", Variant(""), "", "12500"},
    };
    select(view, "Emission Designator", "TxEmDesID = 7");
    messages();
    RecordsetPtr rec = view->RecordEditor()->DataRecord();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.designatorBefore + " " + text(c.value).toStdString());
        // Both fields are put back directly in the record, without the signal, so that setting up
        // a case does not itself trigger the rules. The bandwidth starts at 12500 to agree with
        // 12K5F3E, or at Null where the designator is blank.
        rec->Fields("EmDes").SetValue(QString(c.designatorBefore));
        rec->Fields("NecessaryBW").SetValue(*c.designatorBefore ? Variant(12500.0) : Variant(Null()));
        change(view, c.field, "Emission Designator", "TxEmDes", c.value);
        EXPECT_EQ(ddrs::Text(rec, "EmDes"), QString(c.designator));
        const Variant bw = rec->Fields("NecessaryBW").Value();
        // QString::number writes a double with six significant digits by default, which is enough
        // for these values. A case of 1000000 or more would need another format, because it would
        // come out as 1e+06.
        EXPECT_EQ(IsNull(bw) ? QString("<null>") : QString::number(bw.toDouble()), QString(c.bandwidth));
    }
    EXPECT_EQ(messages(), QStringList());
    // The record still holds the values of the last case; they are dropped here so that they do
    // not remain as an unsaved edit when the test ends.
    view->RecordEditor()->DoReset();
}

TEST_F(EditorRulesTest, EquipmentAnApprovedCertificationUsesStaysApproved)
{
    frmTreeView* view = openCertification("CertificationID = 1");
    ASSERT_NE(view, nullptr);
    select(view, "Transmitter", "TxID = 1");
    messages();
    // The value compared is the one the tree handed back through the signal, not the one read from
    // the record.
    EXPECT_EQ(CStr(change(view, "Approved", "Transmitter", "Transmitter", QStringLiteral("Unapproved"))), "Approved");
    EXPECT_EQ(messages(), QStringList{"May not unapprove an equipment or location if it is used in an approved "
                                      "Certification."});
    // Another value of Approved meets no check.
    EXPECT_EQ(CStr(change(view, "approved", "Transmitter", "Transmitter", QStringLiteral("Approved"))), "Approved");
    EXPECT_TRUE(messages().isEmpty());
    // The helper has put its value into the record without storing it, so the edit is dropped
    // before the window goes away.
    view->RecordEditor()->DoReset();
}

TEST_F(EditorRulesTest, ChangedFrequencyTakesItsModesAlongInEveryCertification)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // The earth station's frequency is used by a mode of the backbone as well, with a classified field.
    window->Connection()->ExecuteNative(
        "INSERT INTO RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, LineID) VALUES "
        "(100, 1, 6, 7, 6, 1)");
    // The classification refers to the mode by the text of its key, 'ReqModeID = 100'. Removing
    // the mode has to find this row by the same text, or a classification would stay behind for a
    // mode that no longer exists.
    window->Connection()->ExecuteNative("INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, "
                                        "Class) VALUES ('RequestedModes', 'ReqModeID = 100', 'LowFreq', "
                                        "'CertificationID = 1', 2)");
    const QString modes = "select count(*) from RequestedModes where TxFreqID = 6";
    // One mode comes from the demo data and one was inserted above, so the later counts cover a
    // mode in each of two certifications.
    ASSERT_EQ(stored(modes), "2");

    // The row update fails: the modes stay.
    window->Connection()->ExecuteNative("CREATE TRIGGER refuse_freq BEFORE UPDATE ON TxFreq "
                                        "BEGIN SELECT RAISE(ABORT, 'frequency refused'); END");
    select(view, "Frequency", "TxFreqID = 6");
    view->RecordEditor()->DataRecord()->Fields("LowTuned").SetValue(5930000000.0);
    view->RecordEditor()->DataRecord()->Fields("HighTuned").SetValue(6420000000.0);
    messages();
    // The store fails, so the tree does not arrive at the transmitter; the next check finds it
    // still on the frequency.
    select(view, "Transmitter", "TxID = 6");
    EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "Frequency");
    // The modes must survive a failed update of the frequency: a count of 0 here would mean they
    // had been lost for a change that was not stored.
    EXPECT_EQ(stored(modes), "2");
    EXPECT_TRUE(messages().join(" | ").contains("frequency refused"));

    // Stored: both modes go with their classification, and the user is told once.
    window->Connection()->ExecuteNative("DROP TRIGGER refuse_freq");
    // Nothing is typed again. The refused edit was kept in the record, so leaving the node a
    // second time, now without the trigger, stores it.
    select(view, "Transmitter", "TxID = 6");
    EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "Transmitter");
    EXPECT_EQ(stored("select LowTuned from TxFreq where TxFreqID = 6"), "5930000000");
    EXPECT_EQ(stored(modes), "0");
    EXPECT_EQ(stored("select count(*) from Field_Supp where SqlKey = 'ReqModeID = 100'"), "0");
    // Two modes in two certifications were deleted, yet the list holds a single notice: it is
    // given for the store and not for each mode.
    EXPECT_EQ(messages(), QStringList{"Modes based on this frequency have been deleted from Certifications using this "
                                      "transmitter.  Go to the Link Info screen to review your selections."});
}

TEST_F(EditorRulesTest, RadarFactsAndCalculatorOfTheNodes)
{
    frmTreeView* view = openCertification("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // The question is put to nodes below the transmitter, a modulation and a frequency, so the
    // tree has to work the answer out from where they stand.
    EXPECT_TRUE(view->IsRadarTransmitterNode(view->FindNode("Modulation", "ModID = 2")));
    EXPECT_TRUE(view->IsRadarTransmitterNode(view->FindNode("Frequency", "TxFreqID = 2")));
    EXPECT_EQ(view->GetDisallowedEmissionDesignators(view->FindNode("Emission Designator", "TxEmDesID = 2")), "");
    select(view, "Modulation", "ModID = 2");
    Variant value;
    // The level starts at -1 so that the 0 expected below can come from the calculation alone and
    // not from the starting value.
    qint32 level = -1;
    QString err, info;
    // The signal is emitted directly, as the editor would do when a calculation is asked for. The
    // result comes back through value, level, err and info, which the connected tree fills before
    // emit returns.
    emit view->RecordEditor()->CalculateItemRequested(item("PulseDutyCycle", "Modulation", "TxModulations"),
                                                      view->RecordEditor()->DataRecord(), nullptr, value, level, err,
                                                      info);
    // The formula gives a percentage: a pulse of 1 microsecond repeated 1000 times a second, for
    // instance, gives 100 * 0.000001 * 1000 = 0.1. The tolerance allows for rounding in the
    // floating-point product.
    EXPECT_NEAR(value.toDouble(), 0.1, 1e-12);
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(err.isEmpty());
    EXPECT_EQ(info, "Formula: DC[%] = 100 * PW[s] * PRR[1/s]");
}

TEST_F(EditorRulesTest, ApprovedCertificationApprovesItsRecordsWithIt)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // The transmitter has to start out unapproved, otherwise the check at the end would pass
    // without the certification having approved anything.
    ASSERT_EQ(stored("select Approved from Transmitter where TxID = 6"), "Unapproved");
    select(view, "General Information", "CertificationID = 4");
    view->RecordEditor()->DataRecord()->Fields("Approved").SetValue(QStringLiteral("Approved"));
    messages();
    // Leaving General Information stores the certification, and the approval of its equipment is
    // part of that store. The transmitter is then read from the database and asked of the tree,
    // because the two could disagree.
    select(view, "Transmitter", "TxID = 6");
    EXPECT_EQ(stored("select Approved from Certification where CertificationID = 4"), "Approved");
    EXPECT_EQ(stored("select Approved from Transmitter where TxID = 6"), "Approved");
    // The tree shows the equipment approved as well.
    EXPECT_TRUE(view->IsNodeApproved(view->FindNode("Transmitter", "TxID = 6")));
}

// The map's services, which the program gives every tree view, keep the feature in step.
class LocationFeatureServices : public TreeRecordServices
{
public:
    // Notes each call as "field=value" and touches no map, so the test can compare both what was
    // passed and how many calls were made.
    void UpdateLocationFeature(const RecordsetPtr&, const QString& field, const Variant& value) override
    {
        updates << field + "=" + CStr(value);
    }
    QStringList updates;
};

TEST_F(EditorRulesTest, ChangedPlaceOfALocationGoesToTheMap)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    LocationFeatureServices services;
    // The view is given a pointer to a local object and outlives it, since the view belongs to the
    // window. The pointer is therefore taken back before the test ends.
    view->SetRecordServices(&services);
    select(view, "Station Location", "LocationID = 9");
    view->RecordEditor()->DataRecord()->Fields("City").SetValue(QStringLiteral("North Pole"));
    messages();
    select(view, "Transmitter", "TxID = 6");
    // Detached as soon as the store is done, so that nothing the view does later can call into the
    // local object.
    view->SetRecordServices(nullptr);
    EXPECT_EQ(stored("select City from Location where LocationID = 9"), "North Pole");
    // A single entry shows that the one changed field was passed on, once, and that fields left
    // alone were not.
    EXPECT_EQ(services.updates, QStringList{"City=North Pole"});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(EditorRulesTest, ARecordAnotherProgramStoredSinceItWasOpenedIsNotStoredOver)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // The row is kept to check later that a refused store leaves the tree on this node.
    const int tx = select(view, "Transmitter", "TxID = 6");
    const QString ours = QStringLiteral("Ours");
    view->RecordEditor()->DataRecord()->Fields("TxModel").SetValue(ours);
    {
        // Another program on the same data folder stores the transmitter meanwhile.
        db::Connection other;
        // A connection of its own on the same file makes the change come from outside the window,
        // which has already read the record and still holds the older values.
        other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        other.Execute("update Transmitter set TxModel = 'Theirs', Timestamp = '2030-01-02 03:04:05' where TxID = 6");
        other.Close();
    }
    messages();
    // OK keeps the edit on screen and the node selected; Cancel drops it.
    for (const int answer : {vbOK, vbCancel}) {
        SCOPED_TRACE(answer);
        dialogs.Answer(answer);
        select(view, "General Information", "CertificationID = 4");
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown.first().startsWith("This Transmitter was changed by another user or program since you "
                                             "opened it, so your changes were not stored."))
            << shown.first().toStdString();
        // Checked after both answers: neither keeping the edit nor abandoning it may overwrite
        // what the other program stored.
        EXPECT_EQ(stored("select TxModel from Transmitter where TxID = 6"), "Theirs");
        if (answer == vbOK) {
            EXPECT_EQ(view->Tree()->Row(), tx);
            EXPECT_EQ(CStr(view->RecordEditor()->DataRecord()->Fields("TxModel").Value()), ours);
        }
    }
    // Read again, the transmitter takes the edit, also when this program stamped it meanwhile.
    select(view, "Transmitter", "TxID = 6");
    view->RecordEditor()->DataRecord()->Fields("TxModel").SetValue(ours);
    // This stamp is set through the window's own dictionary object, not through a second
    // connection. The stored stamp then differs from the one in the opened record just as it did
    // before, but the change is the program's own and must not be taken for someone else's.
    ASSERT_TRUE(window->DD_Dsp()->UpdateTimestamp("Transmitter", "TxID = 6", Variant(QDateTime(QDate(2031, 1, 1), QTime(1, 2, 3))), false));
    select(view, "General Information", "CertificationID = 4");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(stored("select TxModel from Transmitter where TxID = 6"), ours);
}

// A store the database refuses is said with the database's reason, not with the statement it ran;
// nothing is stored and the user stays on the node with the edit.
TEST_F(EditorRulesTest, ARecordStoreTheDatabaseRefusesSaysWhyWithoutTheStatement)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    const int tx = select(view, "Transmitter", "TxID = 6");
    const QString before = stored("select TxModel from Transmitter where TxID = 6");
    view->RecordEditor()->DataRecord()->Fields("TxModel").SetValue(QStringLiteral("Ours"));
    // SQLite's raise(abort) fails the update and gives 'forced' as the error text, so the expected
    // message can be written out exactly.
    window->Connection()->ExecuteNative("create trigger StopTx before update on Transmitter "
                                        "begin select raise(abort, 'forced'); end");
    messages();
    select(view, "General Information", "CertificationID = 4");
    // The whole text is compared, both messages in their order, so an SQL statement appearing
    // anywhere in them would fail the test.
    EXPECT_EQ(messages().join(" | ").toStdString(),
              "Error in function ModifyRow.\r\n\r\nforced | "
              "Internal error in frmTreeView.StoreChanges.\r\n\r\nThe record was not stored.");
    EXPECT_EQ(stored("select TxModel from Transmitter where TxID = 6"), before);
    EXPECT_EQ(view->Tree()->Row(), tx);
    EXPECT_EQ(CStr(view->RecordEditor()->DataRecord()->Fields("TxModel").Value()), QStringLiteral("Ours"));
    // The edit is still pending at this point. With the trigger gone, a later store of the
    // transmitter would no longer run into it.
    window->Connection()->ExecuteNative("drop trigger StopTx");
}

// The same refusal as the user meets it: a change typed, the row below clicked (its cell editor
// opens), toolbar Save. It is said once for the attempt; Cancel abandons the change, and a click
// on the next node shows that node without a further word.
TEST_F(EditorRulesTest, ARefusalForAChangeElsewhereIsSaidOncePerAttempt)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // The window has to be on screen, because this test uses real key presses, mouse clicks and
    // visible cell editors instead of setting values in the record.
    window->show();
    select(view, "General Information", "CertificationID = 4");
    ctlRecordEditor* ed = view->RecordEditor();
    ASSERT_EQ(ed->Entity(), "General Information");
    // Remembered to show at the end that the abandoned text did not reach the row.
    const QString essentiality = stored("select SystemEssentiality from Certification where CertificationID = 4");
    {
        // Another program stores the cost comment meanwhile.
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        other.Execute("update Certification set SystemCostComment = 'Theirs', Timestamp = '2030-01-02 03:04:05' "
                      "where CertificationID = 4");
        other.Close();
    }
    const int row = ed->RowOfField("SystemEssentiality");
    ASSERT_GT(row, 0);
    // Column 2 is the value column of the editor's grid. Selecting the cell opens its control, and
    // events are processed so that the control exists before it is looked up.
    ed->Grid()->Select(row, 2);
    QApplication::processEvents();
    QWidget* control = ed->CurrentDataControl();
    ASSERT_NE(control, nullptr);
    auto* box = control->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // With the old text selected, the typed text replaces it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, "Ours");
    // Moving to the next row ends the typing in the first cell and opens a second cell editor.
    // That open editor is the situation under test, and the checks below make sure it is really
    // there before Save is clicked.
    ed->Grid()->Select(row + 1, 2);
    QApplication::processEvents();
    ASSERT_EQ(ed->GridRow(), row + 1);
    ASSERT_NE(ed->CurrentDataControl(), nullptr);
    ASSERT_TRUE(ed->CurrentDataControl()->isVisible());
    messages();

    const QStringList shown = saveAnswering(vbCancel);
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.first().contains("was changed by another user or program")) << shown.first().toStdString();

    const int remarks = view->FindNodeByEntity("Remarks");
    ASSERT_GE(remarks, 0);
    FlexGrid* tree = view->Tree();
    // The grid counts its fixed rows, while the model begins after them. With one fixed row, for
    // example, grid row 5 is model row 4. Leaving out the subtraction would click a different
    // node.
    const QModelIndex index = tree->model()->index(remarks - tree->FixedRows(), frmTreeView::colLabel);
    // Scrolled into view first, since the click needs a position inside the viewport, which
    // visualRect gives for a visible item.
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{});
    EXPECT_EQ(view->CurrentRow(), remarks);
    EXPECT_EQ(view->CurrentEditorKind(), "GridEditor");
    // The two final reads show both halves of the result: the other program's comment is still
    // there, and the typed essentiality was not stored.
    EXPECT_EQ(stored("select SystemCostComment from Certification where CertificationID = 4"), "Theirs");
    EXPECT_EQ(stored("select SystemEssentiality from Certification where CertificationID = 4"), essentiality);
}

// The station's record editor keeps the rules the diagram's rename keeps: a name no other station
// of the certification has, and a type the table of allocation lets keep the station's links.
TEST_F(EditorRulesTest, AStationsNameAndTypeKeepTheDiagramsRulesInItsRecordEditor)
{
    frmTreeView* view = openCertification("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // The snapshot holds the stations, the links of station 201 and the certification's Timestamp,
    // since a refused change must not alter a row and must not stamp the certification either.
    const QString before = dump("select * from Stations where CertificationID = 2") + "/" +
                           dump("select * from Links where TxStationID = 201") + "/" +
                           stored("select Timestamp from Certification where CertificationID = 2");
    // Each case expects its own reason, followed by the same closing sentence about Cancel.
    // "approach TARGET" collides with the station Approach Target because names are compared
    // without regard to case, and a name of two blanks counts as no name.
    struct Case {
        const char* what;
        const char* field;
        const char* value;
        const char* refusal;
    } cases[] = {
        {"another station's name, in other letters", "Name", "approach TARGET",
         "A station with this name already exists under this system.\r\nPlease enter a different name."},
        {"no name", "Name", "  ", "Please enter a station name."},
        {"a type its link to the target may not have", "SID", "Fixed",
         "Harbor Point ASR cannot be of the type Fixed while it has these links, which the table of allocation does "
         "not allow for that type:\r\n  Harbor Point ASR to Approach Target (Fixed to Target)\r\n\r\nDelete those "
         "links first, or keep its type."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selected anew for each case, so that a case starts from the station as it is stored,
        // after Cancel has dropped the edit before it.
        select(view, "Station", "StationID = 201");
        messages();
        change(view, c.field, "Station", "Stations", QString::fromLatin1(c.value));
        dialogs.Answer(vbCancel);
        // StoreChanges is called directly, so the refusal can be seen without moving to another
        // node.
        view->StoreChanges();
        EXPECT_EQ(messages(), QStringList{QString::fromLatin1(c.refusal) + "\r\n\r\nClick Cancel to abandon changes."});
        EXPECT_EQ(dump("select * from Stations where CertificationID = 2") + "/" +
                      dump("select * from Links where TxStationID = 201") + "/" +
                      stored("select Timestamp from Certification where CertificationID = 2"),
                  before);
    }
    // Its own name in other letters, and a type its links may have, are stored.
    select(view, "Station", "StationID = 201");
    // The name differs from the station's own in case alone. The rule against duplicates has to
    // leave the station itself out, or this rename would be refused.
    change(view, "Name", "Station", "Stations", QStringLiteral("HARBOR POINT ASR"));
    change(view, "SID", "Station", "Stations", QStringLiteral("Radar-Sea"));
    view->StoreChanges();
    EXPECT_EQ(messages(), QStringList());
    // The & joins texts here, as in Access SQL. Statements given to ExecuteNative are in SQLite's
    // own dialect instead, where & is a bitwise operator, so the two kinds of statement cannot be
    // exchanged freely.
    EXPECT_EQ(stored("select Name & '|' & SID from Stations where StationID = 201"), "HARBOR POINT ASR|Radar-Sea");
}

TEST_F(EditorRulesTest, APolicyIsNotStoredWithItsBandUpsideDown)
{
    // The start is written out here because openCertification would open a certification and grant
    // a different right; this test needs a policy.
    loginAs("DARE");
    window = std::make_unique<MDIFrmMain>();
    TreeViewOpener::Install(*window);
    ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    window->Connection()->Execute("insert into Policy (PolicyID, Policy, LowFreq, HighFreq) values (9001, 'G3 test', "
                                  "2000000000, 3000000000)");
    // Create makes the view for the given record. It becomes a window of the program through Add
    // and ActivateForm, which follow in that order.
    auto* view = TreeViewOpener::Create(*window, {"Policy", "PolicyID = 9001", {}, {}, false});
    ASSERT_NE(view, nullptr);
    window->FormMgr()->Add(view);
    window->FormMgr()->ActivateForm(view);
    messages();
    struct Case {
        double low, high;
        // The row expected after each attempt. In the first case the low bound of 3000000000 lies
        // above the high one of 2000000000, so the store is refused and the row keeps its first
        // values; in the second both bounds are 2500000000, which is accepted and stored.
        const char* stored;
    } cases[] = {{3000000000.0, 2000000000.0, "2000000000|3000000000"}, {2500000000.0, 2500000000.0, "2500000000|2500000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        view->RecordEditor()->DataRecord()->Fields("LowFreq").SetValue(c.low);
        view->RecordEditor()->DataRecord()->Fields("HighFreq").SetValue(c.high);
        dialogs.Answer(vbCancel);
        view->StoreChanges();
        EXPECT_EQ(stored("select LowFreq & '|' & HighFreq from Policy where PolicyID = 9001"), c.stored);
        const QStringList shown = messages();
        if (c.low > c.high)
            EXPECT_EQ(shown, QStringList({"High Frequency must be greater than Low Frequency.\r\n\r\nClick Cancel to "
                                          "abandon changes."}));
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    }
    // Renamed, the node shows its whole new name.
    view->RecordEditor()->DataRecord()->Fields("Policy").SetValue(
        QStringLiteral("G3 test policy for the fixed links beside the earth stations"));
    view->StoreChanges();
    EXPECT_TRUE(messages().isEmpty());
    FlexGrid* tree = view->Tree();
    const QString label = view->GetNodeLabel(0);
    EXPECT_EQ(label, "[Policy] G3 test policy for the fixed links beside the earth stations");
    // The width is measured in bold, which generally runs wider than the normal weight, so a
    // column that is just wide enough for plain text does not pass.
    QFont bold = tree->font();
    bold.setBold(true);
    // The column width is kept in twips and the font metrics are in pixels, so the width is
    // converted before the two are compared.
    EXPECT_GE(tree->TwipsToPixelsX(tree->ColWidth(frmTreeView::colLabel)), QFontMetrics(bold).horizontalAdvance(label));
}

// A refused store abandoned with Cancel, the next row's cell editor open when the refusal came:
// nothing of the change is left pending, the editor shows the record as it is stored now (read
// again, another program's values with it), the focus moves on out of the editor, and the next
// node is shown without a further word. The same for a record that fails its checks.
TEST_F(EditorRulesTest, ACancelledRefusalLeavesNothingPendingAndTabsOutOfTheEditor)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    // The officials a review engineer's certifications take wait in the editor as they are shown.
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    window->show();
    window->activateWindow();
    // QApplication::focusWidget() gives a widget only while a window of the program is active, and
    // the checks on the focus below depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ctlRecordEditor* ed = view->RecordEditor();
    const QString name = stored("select System from Certification where CertificationID = 4");
    const QString essentiality = stored("select SystemEssentiality from Certification where CertificationID = 4");
    // Clicks the node with the mouse instead of setting the row, so that the focus moves as it
    // does for a user.
    const auto clickNode = [view](int row) {
        FlexGrid* tree = view->Tree();
        const QModelIndex index = tree->model()->index(row - tree->FixedRows(), frmTreeView::colLabel);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QApplication::processEvents();
    };
    // Enters a text as a user does and leaves the next row's cell editor open. The ASSERT inside
    // ends this lambda alone, so a cell without a line edit is reported but the test goes on to
    // its own checks after the call.
    const auto type = [ed](const char* field, const QString& text) {
        const int row = ed->RowOfField(field);
        ed->Grid()->Select(row, 2);
        QApplication::processEvents();
        auto* box = ed->CurrentDataControl() ? ed->CurrentDataControl()->findChild<QLineEdit*>() : nullptr;
        ASSERT_NE(box, nullptr) << field;
        box->setFocus();
        box->selectAll();
        // keyClicks sends nothing for an empty text, so the selected content is removed with the
        // Delete key instead.
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
        // The row below is clicked: its cell editor opens and takes the focus.
        ed->Grid()->Select(row + 1, 2);
        QApplication::processEvents();
    };
    struct Case {
        const char* refusal;
        // The step that brings the refusal about. It runs after General Information has been
        // opened, so in the first case the other program's store comes later than the editor's
        // read of the record.
        std::function<void()> change;
        const char* said;
        const char* costComment;   // what the editor shows after Cancel
        const char* stamp = "";    // the stamp the window's title and root node then carry
    };
    // The order of the cases matters: the second expects the cost comment 'Theirs', which the
    // first case's other connection has stored.
    const std::vector<Case> cases = {
        {"changed elsewhere",
         [&] {
             db::Connection other;
             other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
             other.Execute("update Certification set SystemCostComment = 'Theirs', Timestamp = "
                           "'2030-01-02 03:04:05' where CertificationID = 4");
             other.Close();
             type("SystemEssentiality", "Ours");
         },
         "Click Cancel to abandon your changes.", "Theirs", "1/2/2030 3:04:05 AM"},
        {"fails its checks", [&] { type("System", QString()); }, "Click Cancel to abandon changes.", "Theirs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        clickNode(view->FindNodeByEntity("General Information"));
        ASSERT_EQ(ed->Entity(), "General Information");
        c.change();
        ASSERT_TRUE(ed->CurrentDataControl() && ed->CurrentDataControl()->isVisible());
        // The focus has to be inside the editor before the save; otherwise the later check that it
        // has moved out would prove nothing.
        ASSERT_TRUE(ed->isAncestorOf(QApplication::focusWidget()));
        messages();

        const QStringList shown = saveAnswering(vbCancel);
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown.first().endsWith(c.said)) << shown.first().toStdString();
        // The cells are read from the grid, so these checks cover what the user sees. In the
        // second case the emptied System name must be back on screen, in the first the other
        // program's comment must have appeared.
        EXPECT_EQ(ed->Grid()->TextMatrix(ed->RowOfField("System"), 2), name);
        EXPECT_EQ(ed->Grid()->TextMatrix(ed->RowOfField("SystemCostComment"), 2), c.costComment);
        EXPECT_EQ(ed->Grid()->TextMatrix(ed->RowOfField("SystemEssentiality"), 2), "");
        // A disabled Reset button shows that the editor has no change pending.
        EXPECT_FALSE(ed->ResetButton()->isEnabled());
        EXPECT_TRUE(view->windowTitle().contains(c.stamp)) << view->windowTitle().toStdString();
        EXPECT_TRUE(view->GetNodeLabel(0).contains(c.stamp)) << view->GetNodeLabel(0).toStdString();
        QWidget* open = ed->CurrentDataControl();
        // Having no control and having a hidden one are both accepted. The name is read from the
        // pointer only when the check fails, and then the pointer is not null.
        EXPECT_FALSE(open && open->isVisible()) << open->objectName().toStdString();
        QWidget* focus = QApplication::focusWidget();
        // The focus must have gone somewhere useful: still inside the tree window, but no longer
        // in the record editor.
        EXPECT_TRUE(focus && view->isAncestorOf(focus) && !ed->isAncestorOf(focus))
            << (focus ? focus->objectName().toStdString() : "no focus");

        const int remarks = view->FindNodeByEntity("Remarks");
        clickNode(remarks);
        // If anything of the abandoned change were still pending, leaving the node would try to
        // store it and bring up the refusal again.
        EXPECT_EQ(messages(), QStringList{});
        EXPECT_EQ(view->CurrentRow(), remarks);
        EXPECT_EQ(stored("select System from Certification where CertificationID = 4"), name);
        EXPECT_EQ(stored("select SystemEssentiality from Certification where CertificationID = 4"), essentiality);
    }
    EXPECT_EQ(stored("select SystemCostComment from Certification where CertificationID = 4"), "Theirs");
}

// A node whose record or rows the database cannot read says why, without the statement that
// read them.
TEST_F(EditorRulesTest, ANodeTheDatabaseCannotReadSaysWhyWithoutTheStatement)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    const int remarks = view->FindNodeByEntity("Remarks");
    ASSERT_GE(remarks, 0);
    struct Case {
        const char* entity;
        QString key;
        // The table behind the node. It is renamed for a moment so that reading the record or its
        // rows fails with SQLite's "no such table" text, while the rows themselves are kept.
        const char* table;
        const char* said;
    } cases[] = {
        {"Transmitter", "TxID = 6", "Transmitter",
         "Internal error in frmTreeView.DoNodeClick.\r\n\r\nno such table: Transmitter"},
        {"Remarks", view->GetNodeSqlKey(remarks), "CertificationRemark",
         "no such table: CertificationRemark\r\n\r\nError in subroutine ShowRecord."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        // Starting from another node makes the select below a real change of node, which has to
        // read the table again.
        select(view, "General Information", "CertificationID = 4");
        window->Connection()->ExecuteNative(QStringLiteral("alter table %1 rename to Gone").arg(c.table));
        messages();
        select(view, c.entity, c.key);
        const QStringList shown = messages();
        // The name is put back before the result is judged, so the next case and the end of the
        // test find the table in place even when the comparison fails.
        window->Connection()->ExecuteNative(QStringLiteral("alter table Gone rename to %1").arg(c.table));
        EXPECT_EQ(shown.join(" | ").toStdString(), c.said);
    }
}

// A certifier (who reviews too) passes over a certification whose approval texts are empty: the
// texts are filled from the settings and written to the row, but nothing is stamped or logged
// until the user stores a change of his own.
TEST_F(EditorRulesTest, LookingAtACertificationFillsItsApprovalTextsAndStampsNothing)
{
    loginAs("DARE");
    window = std::make_unique<MDIFrmMain>();
    TreeViewOpener::Install(*window);
    ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    window->AccessRights()->AddAccessRight("Certifier");
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    // The certification is looked up by its system name, so the test does not depend on its
    // number.
    const QString cert = stored("select CertificationID from Certification where System = "
                                "'Regional Trunked Land Mobile System'");
    ASSERT_NE(cert, "<null>");
    const QString key = "CertificationID = " + cert;
    // Read anew at each call, so the checks after every node see the row as it is at that moment.
    const auto stamp = [&] { return stored("select Timestamp from Certification where " + key); };
    // The whole log: a repeated "MODIFIED BY" moves the newest row instead of adding one.
    const auto logRows = [&] {
        return dump("select Timestamp, Ord, Status from CertificationStatusLog where " + key + " order by Timestamp, Ord");
    };
    // Nz turns a Null into the word. The test needs an empty approval text at the start, because
    // the filling of it is half of what is tested.
    ASSERT_EQ(stored("select Nz(RecommendingAuthorityName, '<null>') from Certification where " + key), "<null>");
    const QString stampBefore = stamp();
    const QString logBefore = logRows();
    PickRecordWhenAsked(dialogs, key);
    window->ActionMgr()->DoClick("FileOpenCertification");
    auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(view, nullptr);
    messages();
    // Down from the certification through General Information and the Certification of Spectrum
    // Support to the node after it, then the approval nodes and back.
    const int last = view->FindNodeByEntity("Spectrum Support") + 1;
    // A negative result for a missing node would make last 0 or less, so this also catches the
    // case where Spectrum Support was not found.
    ASSERT_GT(last, 1);
    QList<int> rows;
    for (int row = 0; row <= last; ++row)
        rows << row;
    // The list ends at row 0 so that the approval nodes are not just shown but left again, the
    // moment at which an edit would be stored.
    rows << view->FindNodeByEntity("Recommending Authority") << view->FindNodeByEntity("Approval Authority") << 0;
    for (const int row : rows) {
        ASSERT_GE(row, 0);
        SCOPED_TRACE(view->GetNodeEntity(row).toStdString());
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        // Checked after each node and not once at the end, so that a failure names the node that
        // caused the stamp or the log entry.
        EXPECT_EQ(stamp().toStdString(), stampBefore.toStdString());
        EXPECT_EQ(logRows().toStdString(), logBefore.toStdString());
    }
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    // The text was written to the row although the stamp and the log stayed the same: the filling
    // itself was not skipped.
    EXPECT_EQ(stored("select RecommendingAuthorityName from Certification where " + key), "Recommending Authority");

    // A change of the user's is stamped and logged when the node is left.
    const int general = view->FindNodeByEntity("General Information");
    view->Tree()->SetRow(general);
    QApplication::processEvents();
    view->RecordEditor()->DataRecord()->Fields("Title").SetValue(QStringLiteral("Regional trunking, reviewed"));
    // The value was set behind the editor's back, so the editor is told to show the item again.
    view->RecordEditor()->RefreshDataItem("Title");
    view->Tree()->SetRow(0);
    QApplication::processEvents();
    EXPECT_EQ(stored("select Title from Certification where " + key), "Regional trunking, reviewed");
    EXPECT_NE(stamp(), stampBefore);
    EXPECT_NE(logRows(), logBefore);
    // The newest log row comes first, and stored() returns the first value of the query.
    EXPECT_EQ(stored("select Status from CertificationStatusLog where " + key + " order by Timestamp desc, Ord desc"),
              "MODIFIED BY");
    // The log entry and the certification must carry the same time, so one store leaves one stamp
    // in both places.
    EXPECT_EQ(stored("select max(Timestamp) from CertificationStatusLog where " + key), stamp());
}

// The tree window's Close with an edit another program's store since has overtaken: the store is
// refused in words, OK keeps the window open with the edit, Cancel abandons it and the window
// closes; nothing of the edit is stored over the other program's.
TEST_F(EditorRulesTest, CloseWithAStoreRefusedAsChangedElsewhereKeepsTheWindowOnOK)
{
    frmTreeView* view = openCertification("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    select(view, "General Information", "CertificationID = 4");
    ASSERT_EQ(view->RecordEditor()->Entity(), "General Information");
    view->RecordEditor()->DataRecord()->Fields("SystemCostComment").SetValue(QStringLiteral("Ours"));
    db::Connection other;
    other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
    other.Execute("update Certification set SystemCostComment = 'Theirs', Timestamp = '2030-01-02 03:04:05' where "
                  "CertificationID = 4");
    other.Close();
    messages();
    // CloseForm is given a variable of the base type, which is assigned again before the second
    // call so that this call does not depend on what the first one left in it.
    ManagedForm* closing = view;
    dialogs.Answer(vbOK);
    // False says that the window was not closed. The view is still there after it, which is why
    // its record can be read below.
    EXPECT_FALSE(window->FormMgr()->CloseForm(closing, false));
    QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("This Certification was changed by another user or program since you opened it"));
    EXPECT_TRUE(shown[0].endsWith("Click Cancel to abandon your changes."));
    EXPECT_EQ(window->FormMgr()->CurrentForm(), view) << "the window stays open";
    // The edit has to be kept in the record for OK to be of use: the user can still read it, and
    // the second attempt still has something to refuse.
    EXPECT_EQ(CStr(view->RecordEditor()->DataRecord()->Fields("SystemCostComment").Value()), "Ours");
    EXPECT_EQ(stored("select SystemCostComment from Certification where CertificationID = 4"), "Theirs");
    dialogs.Answer(vbCancel);
    closing = view;
    // After this the view is no longer used, since its window is closed; what remains to be
    // checked is read from the database.
    EXPECT_TRUE(window->FormMgr()->CloseForm(closing, false));
    EXPECT_EQ(stored("select SystemCostComment from Certification where CertificationID = 4"), "Theirs");
}
