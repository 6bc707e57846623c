// Shaping a certification from its tree as a user does it: new stations by type, repeaters that
// make the certification a trunking system, links from the offered pairs, deleting a link,
// switching a station generic, and the link editor's commands while it is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "controls/ui/DataItemControl.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "dictionary/RecordsetAccess.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmDisplayTableView.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmMultiRecordEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeRecordServices.h"
#include "tree/TreeStructure.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmAddMultipleHarmonics.h"
#include "tree/ui/frmSelectStage.h"
#include "tree/ui/frmTreeView.h"
#include "TreeUiFixture.h"
#include "LinkEditorStandIn.h"
#include "PressEscape.h"
#include "ScreenColours.h"
#include "platform/grid/ColorValue.h"

namespace {

// The tests drive the loaded main window through its menu actions and then compare what the tree
// shows with what the database holds. Dialogs open while DoClick is still running, so the handler
// or answer for a dialog has to be queued before the command is clicked. Tree nodes are plain grid
// row numbers and shift when rows above them come or go, which is why the tests look nodes up
// again after a command instead of keeping an old number.
class TreeStructureUiTest : public MainWindowTest
{
protected:
    // Certification 2's tree with its station 201 open and transmitter 2, made changeable, selected.
    frmTreeView* SelectChangeableTransmitter2()
    {
        // Written before the tree opens, so that the view already finds the transmitter Unapproved
        // when it loads it.
        window->Connection()->Execute("update Transmitter set Approved = 'Unapproved' where TxID = 2");
        frmTreeView* view = open("CertificationID = 2");
        if (!view)
            return nullptr;
        // The branches are opened from the top down because a lookup finds loaded nodes alone: the
        // transmitter's row exists in the tree once its station has been expanded, and its
        // harmonics and frequencies once the transmitter itself has been.
        const int station = view->FindNode("Station", "StationID = 201");
        EXPECT_GE(station, 0);
        view->ExpandNode(station);
        EXPECT_GE(view->FindNode("Transmitter", "TxID = 2"), 0);
        view->ExpandNode(view->FindNode("Transmitter", "TxID = 2"));
        // A failed assertion inside select() ends select() and not this helper, so the view is
        // still returned and the caller's test goes on with a failure recorded.
        select(view, view->FindNode("Transmitter", "TxID = 2"));
        return view;
    }
    // The order matters: the base SetUp provides the folder, the user is logged in and the tree
    // opener installed before Load, and the template is in the folder by then. A failed assertion
    // here keeps the test body from running, so the tests may take a loaded window for granted.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The tests count on this user not being a certifier; the trunking test expects a refusal
        // for the approved certification because of it.
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        // The deep copy of a pasted station starts from the empty template of the data folder.
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder + "/Kavlo_Empty.mdb"));
        // On failure the texts of the messages shown so far are printed, as they usually say why
        // the program would not start.
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
    }
    // Opens a certification through the File command and returns its tree, or null when the form
    // in front is not a tree view, so callers assert the result before using it. Diagram and Links
    // are expanded here because the tests look for stations and links straight away, and nodes of
    // a branch that was not loaded would not be found.
    frmTreeView* open(const QString& key)
    {
        // Queued first: the record list comes up inside DoClick, which does not return until a
        // record has been picked.
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick("FileOpenCertification");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (view) {
            view->Tree()->setFocus();
            view->ExpandNode(view->FindNodeByEntity("Diagram"));
            view->ExpandNode(view->FindNodeByEntity("Links"));
        }
        // Messages shown while opening are dropped, so that the first messages() of a test reports
        // what its own commands said.
        dialogs.ClearShown();
        return view;
    }
    // Moves the selection as a user would and lets the queued work of the row change run. Leaving
    // the former node stores its pending changes, so this call can write to the database. It also
    // discards whatever messages the move produced; a test that wants to see them sets the tree's
    // row itself.
    void select(frmTreeView* view, int row)
    {
        ASSERT_GE(row, 0);
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        dialogs.ClearShown();
    }
    // Queues the choice of a station type for the next type list. The type is captured by value
    // because the handler runs after this function has returned.
    void pickStationType(const QString& type)
    {
        dialogs.OnModal("frmGridEditor", [type](QObject* d) {
            auto* form = qobject_cast<frmGridEditor*>(d);
            ctlGridEditor* editor = form->Editor();
            bool found = false;
            // The type is searched with its quotes, so that a short name cannot match inside a
            // longer one: 'Radar' with its closing quote is not part of 'Radar-Land'. The search
            // stops at the first hit, which leaves that row selected for OK.
            for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows() && !found; ++r)
                if (editor->RowSqlKey(r).contains("'" + type + "'")) {
                    editor->SetGridRow(r);
                    found = true;
                }
            // EXPECT is used because the handler returns a value and a fatal assertion could not
            // return from it. Even when nothing was found the dialog is closed with OK, so the
            // command comes back and the test ends with a failure instead of hanging.
            EXPECT_TRUE(found) << type.toStdString();
            form->OK();
            return ModalAccepted;
        });
    }
    // Queues the choice of a station pair in the list of available links. The pair is recognised
    // by the two station ids in the row's record, and the handler leaves the list standing on the
    // pair it found.
    void pickLink(const QString& tx, const QString& rx)
    {
        dialogs.OnModal("frmDisplayTableView", [tx, rx](QObject* d) {
            auto* list = qobject_cast<frmDisplayTableView*>(d);
            RecordsetPtr rows = list->DataRecord();
            bool found = false;
            for (int r = list->Grid()->FixedRows(); r < list->Grid()->Rows() && !found; ++r) {
                // The record follows the grid's current row, so the row is set first and the
                // record fetched again on each pass. The null and end checks come before the
                // fields are read, as a row without a record has none to read.
                list->Grid()->SetRow(r);
                rows = list->DataRecord();
                found = rows && !rows->IsEOF() && CStr(rows->Fields("TxStationID").Value()) == tx &&
                        CStr(rows->Fields("RxStationID").Value()) == rx;
            }
            EXPECT_TRUE(found) << tx.toStdString() << ">" << rx.toStdString();
            list->OK();
            return ModalAccepted;
        });
    }
    QString stored(const QString& sql) { return StoredValue(window->Connection(), sql); }
    // Taking the messages also empties the list: a second call reports what was shown since the
    // first. Some tests call it just to discard what came before.
    QStringList messages() { return TakeMessageTexts(dialogs); }
};

}  // namespace

TEST_F(TreeStructureUiTest, NewStationIsNamedByItsTypePlacedFreelyAndSelected)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* type;
        const char* name;
        const char* data;
        const char* left;
    };
    // The demo's stations stand above the first row of free cells.
    const Case cases[] = {{"Radar-Land", "Radar", "True", "1710"}, {"Target", "Target", "False", "3420"},
                          {"Radar-Air", "Radar1", "True", "5130"}};
    for (const Case& c : cases) {
        pickStationType(c.type);
        window->ActionMgr()->DoClick("CertificationAddStationNew");
        // The messages are joined and compared with an empty text, so that a failure prints what
        // the program said and not just that it said something.
        EXPECT_EQ(messages().join(" | ").toStdString(), "") << c.type;
        // The text begins with " from", so that the same condition can follow different select
        // lists. It names the station by certification, type and name together.
        const QString where = QStringLiteral(" from Stations where CertificationID = 2 and SID = '%1' and Name = '%2'")
                                  .arg(c.type, c.name);
        // The count is asserted first: with exactly one matching row, the single values read below
        // can come from no other station.
        ASSERT_EQ(stored("select count(*)" + where), "1") << c.type;
        EXPECT_EQ(stored("select Data" + where), c.data) << c.type;
        // The brackets quote the column names, since Left is also a join keyword of SQL.
        EXPECT_EQ(stored("select [Left]" + where), c.left) << c.type;
        EXPECT_EQ(stored("select [Top]" + where), "3840") << c.type;
        // The tree's key is rebuilt from the id just stored, which ties the selected node to this
        // very row and not merely to some station.
        const QString key = "StationID = " + stored("select StationID" + where);
        EXPECT_TRUE(view->IsNodeEntityAndKey(view->CurrentRow(), "Station", key)) << c.type;
        // The new station stands beside the others, under the Diagram node.
        EXPECT_EQ(view->GetNodeEntity(view->GetParentNode(view->CurrentRow())), "Diagram") << c.type;
    }
    // Cancel in the type list writes nothing.
    const QString before = stored("select count(*) from Stations");
    dialogs.OnModal("frmGridEditor", [](QObject* d) {
        qobject_cast<frmGridEditor*>(d)->Cancel();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("CertificationAddStationNew");
    EXPECT_EQ(stored("select count(*) from Stations"), before);
}

TEST_F(TreeStructureUiTest, RepeaterMakesTheCertificationATrunkingSystemOnce)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // With No the command must stop before its first write: no Trunking row appears and the
    // certification keeps its two stations. Reading the messages here also empties them, so the
    // count after Yes covers the second question alone.
    dialogs.Answer(vbNo);
    window->ActionMgr()->DoClick("CertificationAddStationRepeater");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(stored("select count(*) from Trunking where CertificationID = 2"), "0");
    EXPECT_EQ(stored("select count(*) from Stations where CertificationID = 2"), "2");

    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("CertificationAddStationRepeater");
    const QStringList asked = messages();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("Convert this Certification into a Trunking System"));
    EXPECT_EQ(stored("select NumRepeaters from Trunking where CertificationID = 2"), "1");
    EXPECT_GE(view->FindNodeByEntity("Trunking Information"), 0);
    // A repeater is stored as a station of type Land with Data "False", in contrast to the radar
    // types of the new station test, which get "True".
    EXPECT_EQ(stored("select Data from Stations where CertificationID = 2 and Name = 'Repeater' and SID = 'Land'"), "False");
    EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "Station");
    EXPECT_EQ(view->GetNodeEntity(view->GetParentNode(view->CurrentRow())), "Diagram");

    // The Trunking row exists by now, so nothing is asked and its counter goes from 1 to 2. The
    // name Repeater is taken, so the second one is stored as Repeater1.
    window->ActionMgr()->DoClick("CertificationAddStationRepeater");
    EXPECT_EQ(messages(), QStringList());
    EXPECT_EQ(stored("select NumRepeaters from Trunking where CertificationID = 2"), "2");
    EXPECT_EQ(stored("select count(*) from Stations where CertificationID = 2 and Name = 'Repeater1'"), "1");
}

TEST_F(TreeStructureUiTest, LinkSaysWhenTheTableOfAllocationAllowsNoPairOfItsStations)
{
    // No link yet, and no pair of the certification's station types is allowed one.
    window->Connection()->Execute("delete from Links where TxStationID in (201, 202)");
    // With this table empty no pair of station types is allowed, whichever stations the
    // certification has. The Links rows are removed as well, so that the message cannot be the one
    // for pairs that are already linked.
    window->Connection()->Execute("delete from StationTypeLink");
    ASSERT_NE(open("CertificationID = 2"), nullptr);
    window->ActionMgr()->DoClick("LinksAdd");
    EXPECT_EQ(messages(), QStringList{"No link can be created: the table of allocation allows no link between the "
                                      "station types of this certification's stations."});
    EXPECT_EQ(stored("select count(*) from Links where TxStationID in (201, 202)"), "0");
}

TEST_F(TreeStructureUiTest, LinkFromTheOfferedPairsThenNothingLeftThenDeleted)
{
    // The radar's one link goes, so that the pair is offered again on the line that stays.
    window->Connection()->Execute("delete from Links where TxStationID = 201 and RxStationID = 202");
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    pickLink("201", "202");
    window->ActionMgr()->DoClick("LinksAdd");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    const QString link = stored("select LinkID from Links where TxStationID = 201 and RxStationID = 202");
    // Asserted, because the id is put into the SQL and the node keys that follow.
    ASSERT_NE(link, "<none>");
    EXPECT_EQ(stored("select KnobLeft from Links where LinkID = " + link), "-1");
    EXPECT_EQ(stored("select KnobTop from Links where LinkID = " + link), "-1");
    EXPECT_EQ(stored("select count(*) from Lines where Station1ID = 201 and Station2ID = 202"), "1");
    const int node = view->FindNode("Link", "LinkID = " + link);
    ASSERT_GE(node, 0);
    // The scratch list is gone again.
    EXPECT_EQ(stored("select count(*) from sqlite_temp_master where name = 'tmpAvailableLink'"), "0");

    // No choice is queued this time: with the single pair linked again, the command is expected to
    // answer with its message and open no list.
    window->ActionMgr()->DoClick("LinksAdd");
    EXPECT_EQ(messages(), QStringList{"All possible links have already been created."});

    // The link editor's commands open its windows on the link.
    {
        // Collects the calls made to the link editor as texts. The block ends its life before the
        // summary and delete commands run.
        LinkEditorStandIn linkEditor;
        // Moving onto the link opens nothing; a click on it opens its editor.
        select(view, node);
        // Runs events once more, so that an opening that was merely posted by the selection would
        // be caught by the check that follows.
        QCoreApplication::processEvents();
        EXPECT_TRUE(linkEditor.calls.isEmpty());
        // The selection goes elsewhere first, so that the click really moves onto the link as a
        // user's would.
        select(view, view->FindNodeByEntity("Links"));
        FlexGrid* tree = view->Tree();
        // The model does not count the grid's fixed rows while node numbers do, so they are
        // subtracted. With one fixed row, node 5 is model row 4.
        const QModelIndex label = tree->model()->index(node - tree->FixedRows(), frmTreeView::colLabel);
        // The label has to be scrolled into view before its rectangle is taken, or the click could
        // fall outside the viewport.
        tree->scrollTo(label);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(label).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(linkEditor.calls, QStringList{"edit " + link + " CertificationID = 2"});
        // Emptied, so that the comparison after the two commands holds their calls alone, in the
        // order they were clicked.
        linkEditor.calls.clear();
        for (const char* action : {"LinkEdit", "LinkView"})
            window->ActionMgr()->DoClick(action);
        EXPECT_TRUE(messages().isEmpty());
        // The parentheses around the list keep its commas from splitting the macro's arguments.
        EXPECT_EQ(linkEditor.calls, (QStringList{"edit " + link + " CertificationID = 2", "view " + link + " toa"}));
    }
    // The summary checks the links first: the new link has no station classes or modes yet.
    window->ActionMgr()->DoClick("LinksSummary");
    const QStringList summary = messages();
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_TRUE(summary[0].startsWith("WARNING: One or more of the links")) << summary[0].toStdString();

    // Looked up again, since rows may have moved since the link was created. This select() also
    // clears the messages, so the last one after the command belongs to the refused deletion.
    select(view, view->FindNode("Link", "LinkID = " + link));
    dialogs.Answer(vbNo);
    window->ActionMgr()->DoClick("LinkDelete");
    EXPECT_EQ(messages().last(), "Link will not be deleted.");
    EXPECT_EQ(stored("select count(*) from Links where LinkID = " + link), "1");
    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("LinkDelete");
    EXPECT_EQ(stored("select count(*) from Links where LinkID = " + link), "0");
    EXPECT_LT(view->FindNode("Link", "LinkID = " + link), 0);
}

TEST_F(TreeStructureUiTest, StationWithEquipmentIsNotMadeGeneric)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // Station 201 has a transmitter, so the command answers with a message and leaves Data as it
    // was. Station 202 below takes the change without a message.
    select(view, view->FindNode("Station", "StationID = 201"));
    window->ActionMgr()->DoClick("StationGeneric");
    EXPECT_EQ(messages(), QStringList{"This Station has equipment."});
    EXPECT_EQ(stored("select Data from Stations where StationID = 201"), "True");
    // A generic station takes equipment: the change is stored with the next store.
    select(view, view->FindNode("Station", "StationID = 202"));
    window->ActionMgr()->DoClick("StationGeneric");
    EXPECT_EQ(messages(), QStringList());
    // Moving to another node is what stores the change to station 202, so its row is read after
    // this step and not before.
    select(view, view->FindNode("Station", "StationID = 201"));
    EXPECT_EQ(stored("select Data from Stations where StationID = 202"), "True");
}

TEST_F(TreeStructureUiTest, ExistingStationIsCopiedInUnderAFreeNameOrRefusedForOtherVersions)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // The list shows the stations with their equipment; the pick returns the station's key.
    auto pickStation = [this](const QString& key) {
        // Here the whole key is compared, as the list is keyed by station id and not by type. The
        // row count in the failure text tells an empty list from one that lacks the station.
        dialogs.OnModal("frmGridEditor", [key](QObject* d) {
            auto* form = qobject_cast<frmGridEditor*>(d);
            ctlGridEditor* editor = form->Editor();
            bool found = false;
            for (int r = editor->Grid()->FixedRows(); r < editor->Grid()->Rows() && !found; ++r)
                if (editor->RowSqlKey(r) == key) {
                    editor->SetGridRow(r);
                    found = true;
                }
            EXPECT_TRUE(found) << key.toStdString() << " among " << editor->Grid()->Rows() << " rows";
            form->OK();
            return ModalAccepted;
        });
    };
    // Station 201 already belongs to this certification, so its copy cannot keep the name and is
    // stored with a 1 at the end.
    pickStation("StationID = 201");
    window->ActionMgr()->DoClick("CertificationAddStationExisting");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select count(*) from Stations where CertificationID = 2 and Name = 'Harbor Point ASR1'"), "1");
    const QString copy = stored("select StationID from Stations where CertificationID = 2 and Name = 'Harbor Point ASR1'");
    // The copied station refers to transmitter 2 itself: the link row is new, the transmitter is
    // shared.
    EXPECT_EQ(stored("select count(*) from StationTransmitter where StationID = " + copy + " and TxID = 2"), "1");
    EXPECT_GE(view->FindNode("Station", "StationID = " + copy), 0);

    // Certification 4 uses a newer version of the radar's transmitter.
    window->Connection()->Execute(
        "insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID, Proxy, TxRadarComm) "
        "select 50, TxNomenclature, Approved, '2026-04-01 10:00:00', CoordinationID, Proxy, TxRadarComm from "
        "Transmitter where TxID = 2");
    // Transmitter 50 repeats the nomenclature of transmitter 2 under another id with its own
    // timestamp. Station 401 now uses 50 while certification 2 uses 2, which is the conflict that
    // must be refused.
    window->Connection()->Execute("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (99, 401, 50)");
    // Counted after the rows above are in place, so that the final comparison measures the refused
    // command alone.
    const QString before = stored("select count(*) from Stations");
    pickStation("StationID = 401");
    window->ActionMgr()->DoClick("CertificationAddStationExisting");
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("The selected Station cannot be added")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("Transmitter: SR-2700")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Stations"), before);
}

TEST(SelectStageDialog, StageIsSetFromTheLeadingNumberAndReadBack)
{
    struct Case {
        const char* set;
        const char* read;
    };
    // A leading blank is skipped and reading stops at the first character that is not part of a
    // whole number, so " 4 - Operational" gives 4 and "1.4" gives 1. An empty text, a word, 0, or
    // a number such as 7 that has no option reads back as "0", meaning that no stage is chosen.
    const Case cases[] = {{"2", "2"}, {" 4 - Operational", "4"}, {"1.4", "1"}, {"0", "0"}, {"", "0"}, {"7", "0"},
                          {"abc", "0"}};
    for (const Case& c : cases) {
        // A new dialog for each case, so that a choice made by one case cannot remain for a later
        // one that expects "0".
        frmSelectStage dialog;
        dialog.SetStage(c.set);
        EXPECT_EQ(dialog.Stage(), QString::fromLatin1(c.read)) << c.set;
    }
    frmSelectStage dialog;
    dialog.SetStage("2");
    // Options are counted from 0 and stages from 1: stage 2 is option 1.
    EXPECT_TRUE(dialog.StageOption(1)->isChecked());
    // The dialog is squeezed far below the room its controls need; the layout may run out of space
    // but must not push a control to a negative position.
    dialog.resize(60, 40);
    for (QWidget* w : dialog.findChildren<QWidget*>())
        EXPECT_TRUE(w->x() >= 0 && w->y() >= 0) << w->objectName().toStdString();
    dialog.StageOption(3)->setChecked(true);
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.Canceled());
}

TEST_F(TreeStructureUiTest, StageLocationAddedThroughTheStageDialogAndEmptyStageRemoved)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    // Kept for the check in the dialog, which must open with the certification's own stage already
    // chosen.
    const QString certStage = stored("select Stage from Certification where CertificationID = 2");
    const int info = view->FindNodeByEntity("Location Information");
    ASSERT_GE(info, 0);
    select(view, info);
    auto chooseStage = [this, certStage](const char* stage) {
        dialogs.OnModal("frmSelectStage", [certStage, stage](QObject* d) {
            auto* dialog = qobject_cast<frmSelectStage*>(d);
            EXPECT_EQ(dialog->Stage(), certStage);
            // The stage number is one more than the option's index, so "3" ticks option 2.
            dialog->StageOption(QString::fromLatin1(stage).toInt() - 1)->setChecked(true);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return ModalAccepted;
        });
    };
    const QString locations = stored("select count(*) from Location");
    chooseStage("3");
    window->ActionMgr()->DoClick("LocationInfoAddNew");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    const QString stage3 = stored("select CertificationStageID from CertificationStage where CertificationID = 2 and Stage = 3");
    ASSERT_NE(stage3, "<none>");
    EXPECT_EQ(stored("select count(*) from Location"), QString::number(locations.toInt() + 1));
    // Sorted with the highest id first, so that the value read is that of the location just added.
    EXPECT_EQ(stored("select LocationType from Location order by LocationID desc"), "C");
    const int stageNode = view->FindNode("Certification Stage", "CertificationStageID = " + stage3);
    ASSERT_GE(stageNode, 0);
    // The selection is on the new location, and its parent is the stage the command created for
    // it.
    EXPECT_EQ(view->GetParentNode(view->CurrentRow()), stageNode);

    // A new stage whose existing location is not chosen goes again.
    select(view, view->FindNodeByEntity("Location Information"));
    // Two dialogs are queued for one command: the stage is chosen first, then the location list is
    // rejected. The command has to take back the stage 4 it made for a location that was not
    // picked.
    chooseStage("4");
    dialogs.OnModal("frmPickLogicalRecord", [](QObject* d) {
        qobject_cast<QDialog*>(d)->reject();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("LocationInfoGetExisting");
    EXPECT_EQ(stored("select count(*) from CertificationStage where CertificationID = 2 and Stage = 4"), "0");
    // Still one more than at the start, the location of the first part: the rejected pick neither
    // added a location nor took that one away.
    EXPECT_EQ(stored("select count(*) from Location"), QString::number(locations.toInt() + 1));

    // Cancel in the stage dialog writes nothing.
    select(view, view->FindNodeByEntity("Location Information"));
    dialogs.OnModal("frmSelectStage", [](QObject* d) {
        QTest::mouseClick(qobject_cast<frmSelectStage*>(d)->CancelButton(), Qt::LeftButton);
        return ModalRejected;
    });
    const QString stages = stored("select count(*) from CertificationStage");
    window->ActionMgr()->DoClick("LocationInfoAddNew");
    EXPECT_EQ(stored("select count(*) from CertificationStage"), stages);
}

// The map's part of the services the program gives every tree view: here it has no map to keep.
class NoMapServices : public TreeRecordServices
{
public:
    void UpdateLocationFeature(const RecordsetPtr&, const QString&, const Variant&) override {}
};

// The stage commands on a [Location Information] never opened: the stages are loaded as needed.
// What the user gives up leaves nothing, not even a stamp: a pick list left with Esc, a new
// location abandoned before it has what it needs, and the stage made for either.
TEST_F(TreeStructureUiTest, StageLocationsAtAStageNotLoadedYetAndGivenUpLeaveNoTrace)
{
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int info = view->FindNodeByEntity("Location Information");
    ASSERT_GE(info, 0);
    // These two checks secure the starting point: the branch is closed and stage 22, though
    // stored, has no node yet. If the tree loaded it earlier, the test would no longer cover the
    // loading on demand.
    ASSERT_FALSE(view->IsNodeExpanded(info));
    ASSERT_LT(view->FindNode("Certification Stage", "CertificationStageID = 22"), 0);
    const auto chooseStage = [this](int stage) {
        dialogs.OnModal("frmSelectStage", [stage](QObject* d) {
            auto* dialog = qobject_cast<frmSelectStage*>(d);
            dialog->StageOption(stage - 1)->setChecked(true);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return ModalAccepted;
        });
    };
    select(view, info);
    chooseStage(2);
    PickRecordWhenAsked(dialogs, "LocationID = 4");
    window->ActionMgr()->DoClick("LocationInfoGetExisting");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    // Stage 2 of this certification is the stored stage 22, so the link must go to that row and
    // not to a second stage 2.
    EXPECT_EQ(stored("select count(*) from StageLocation where CertificationStageID = 22 and LocationID = 4"), "1");
    const int linked = view->CurrentRow();
    EXPECT_EQ(view->GetNodeEntity(linked), "Stage Location");
    EXPECT_EQ(view->GetNodeSqlKey(linked), "LocationID = 4");
    EXPECT_EQ(view->GetNodeSqlKey(view->GetParentNode(linked)), "CertificationStageID = 22");

    // From here on nothing is kept: the stamp stays as set now, and no status row is written.
    // (The status row of that store goes back too, so that a later one in the same second shows.)
    window->Connection()->Execute("update Certification set Timestamp = '2025-01-01 00:00:00' where CertificationID = 2");
    window->Connection()->Execute("update CertificationStatusLog set Timestamp = '2025-01-01 00:00:00' where "
                                  "CertificationID = 2 and Timestamp = (select max(Timestamp) from "
                                  "CertificationStatusLog where CertificationID = 2)");
    // Read back from the database, so that later comparisons use the text exactly as this query
    // returns it.
    const QString stamp = stored("select Timestamp from Certification where CertificationID = 2");
    // The whole log: a repeated "MODIFIED BY" moves the newest row instead of adding one.
    const auto statusLog = [this] {
        // Joins the rows in a fixed order into one text, so that a row added, removed or given
        // another time changes the result. An empty log gives an empty text.
        QStringList rows;
        RecordsetPtr rs = ddrs::OpenReadOnly(window->Connection(), "select Timestamp, Ord, Status from "
                                                                   "CertificationStatusLog where CertificationID = 2 "
                                                                   "order by Timestamp, Ord");
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
            rows << CStr(ddrs::Value(rs, "Timestamp")) + " " + CStr(ddrs::Value(rs, "Ord")) + " " +
                        CStr(ddrs::Value(rs, "Status"));
        return rows.join(" | ");
    };
    const QString log = statusLog();
    const QString locations = stored("select count(*) from Location");
    const QString stages = stored("select count(*) from CertificationStage where CertificationID = 2");
    // Compares with the values read just above, after the stamps were set back. The 2 for stage 22
    // is the location linked at the start and one other; another number would mean that an
    // abandoned pick had linked or removed something.
    const auto nothingKept = [&] {
        EXPECT_EQ(stored("select Timestamp from Certification where CertificationID = 2"), stamp);
        EXPECT_EQ(statusLog(), log);
        EXPECT_EQ(stored("select count(*) from Location"), locations);
        EXPECT_EQ(stored("select count(*) from CertificationStage where CertificationID = 2"), stages);
        EXPECT_EQ(stored("select count(*) from StageLocation where CertificationStageID = 22"), "2");
    };
    const auto escapeThePickList = [this] {
        dialogs.OnModal("frmPickLogicalRecord", [](QObject* d) { return testsupport::PressEscape(d); });
    };
    // Stage 4 is not stored, so it is made for the attempt and must go again; stage 2 exists as
    // stage 22 and must stay although the attempt failed. The count of stages is the same after
    // both, and the lookup after the loop makes sure that 22 still has its node.
    for (const int stage : {4, 2}) {
        SCOPED_TRACE(stage);
        select(view, view->FindNodeByEntity("Location Information"));
        chooseStage(stage);
        escapeThePickList();
        window->ActionMgr()->DoClick("LocationInfoGetExisting");
        EXPECT_EQ(messages().join(" | ").toStdString(), "");
        nothingKept();
    }
    EXPECT_GE(view->FindNode("Certification Stage", "CertificationStageID = 22"), 0);

    // A new location at a new stage, left without what it needs and given up.
    select(view, view->FindNodeByEntity("Location Information"));
    chooseStage(3);
    window->ActionMgr()->DoClick("LocationInfoAddNew");
    const int added = view->CurrentRow();
    ASSERT_EQ(view->GetNodeEntity(added), "Stage Location");
    // The key is a condition such as "LocationID = 4" and serves directly as a where clause. It is
    // kept now because the node will be gone when the deletion is checked.
    const QString key = view->GetNodeSqlKey(added);
    // The stage is already stored while its location is still incomplete, so giving up has to
    // remove both.
    EXPECT_EQ(stored("select count(*) from CertificationStage where CertificationID = 2 and Stage = 3"), "1");
    messages();
    dialogs.Answer(vbCancel);
    // The row is set directly instead of through select(), which would clear the message this move
    // is meant to raise.
    view->Tree()->SetRow(view->FindNodeByEntity("Location Information"));
    QApplication::processEvents();
    const QStringList told = messages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].endsWith("Click Cancel to abandon and delete this node.")) << told[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Location where " + key), "0");
    EXPECT_EQ(stored("select count(*) from CertificationStage where CertificationID = 2 and Stage = 3"), "0");
    EXPECT_LT(view->FindNode("Stage Location", key), 0);
    nothingKept();

    // Given what it needs, the new location and its stage are kept and stamped when it is left.
    NoMapServices services;
    // The services object is local to this test while the view lives on, so the view must be given
    // null again before the test returns. Storing a location with its values needs services in
    // place.
    view->SetRecordServices(&services);
    select(view, view->FindNodeByEntity("Location Information"));
    chooseStage(3);
    window->ActionMgr()->DoClick("LocationInfoAddNew");
    RecordsetPtr record = view->RecordEditor()->DataRecord();
    ASSERT_TRUE(record);
    // The values go straight into the record, past the editor's cells; the refresh below makes the
    // editor take notice of the change.
    record->Fields("City").SetValue(QStringLiteral("Outer Breakwater"));
    record->Fields("StateCountry").SetValue(QStringLiteral("Harbor Point Range"));
    view->RecordEditor()->RefreshDataItem("City");
    messages();
    // Leaving the node is what checks and stores the location. No message may come up this time,
    // in contrast to the incomplete one above.
    view->Tree()->SetRow(view->FindNodeByEntity("Location Information"));
    QApplication::processEvents();
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select count(*) from CertificationStage where CertificationID = 2 and Stage = 3"), "1");
    view->SetRecordServices(nullptr);
    EXPECT_NE(stored("select Timestamp from Certification where CertificationID = 2"), stamp);
    EXPECT_NE(statusLog(), log);
}

TEST_F(TreeStructureUiTest, TrunkingAssignmentsAreAddedInOneDialogAndShownUnderTheTrunkingNode)
{
    // The demo's trunking system is approved: a user who is no certifier is refused at once.
    frmTreeView* approved = open("CertificationID = 3");
    ASSERT_NE(approved, nullptr);
    select(approved, approved->FindNodeByEntity("Trunking Information"));
    const QString demo = stored("select count(*) from TrunkingAssignments");
    // This handler is there to catch a dialog that should not open: it records a failure and
    // rejects, so the test would still run to its end.
    dialogs.OnModal("frmMultiRecordEditor", [](QObject*) {
        ADD_FAILURE() << "no dialog for an approved certification";
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("TrunkingAddMultipleAssignments");
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(stored("select count(*) from TrunkingAssignments"), demo);
    window->ActionMgr()->DoClick("FileClose");

    // Inserted before the tree is opened, so that certification 2 shows a Trunking Information
    // node from the start. It has no assignments of its own yet, and the dialog therefore works on
    // the rows of TrunkingID 7.
    window->Connection()->Execute("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (7, 2, 0)");
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int trunking = view->FindNodeByEntity("Trunking Information");
    ASSERT_GE(trunking, 0);
    select(view, trunking);
    const QString before = stored("select count(*) from TrunkingAssignments where TrunkingID = 7");
    dialogs.OnModal("frmMultiRecordEditor", [](QObject* d) {
        auto* form = qobject_cast<frmMultiRecordEditor*>(d);
        EXPECT_EQ(form->Entity(), "Assignment");
        // Every heading stands over its own item's column.
        const QStringList headings{"Relinquished/Used", "Low Freq", "Upper Freq", "Serial #", "Relinquish Date"};
        const QStringList fields{"AssignmentType", "FreqLow", "FreqHi", "AgencySerialNumber", "ReqlinquishmentDate"};
        for (int i = 0; i < headings.size(); ++i)
            EXPECT_EQ(form->Grid()->TextMatrix(0, form->Grid()->ColIndex(fields[i])), headings[i]) << fields[i].toStdString();
        form->Add();
        // The value is written to the current record of the dialog, which is the row Add has just
        // made, and the editor is then told to show it.
        form->DataRecords()->Fields("AgencySerialNumber").SetValue(QString("AR 990001"));
        form->Editor()->RefreshDataItem("AgencySerialNumber");
        form->OK();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("TrunkingAddMultipleAssignments");
    const QString after = stored("select count(*) from TrunkingAssignments where TrunkingID = 7");
    EXPECT_EQ(after, QString::number(before.toInt() + 1));
    const int node = view->FindNodeByEntity("Trunking Information");
    // Walks the node's children through their siblings until an invalid node ends the chain. The
    // comparison adds 1 for each assignment, so other kinds of children are passed over.
    int shown = 0;
    for (int c = view->GetFirstChildNode(node); view->IsValidNode(c); c = view->GetNextSiblingNode(c))
        shown += view->GetNodeEntity(c) == "Assignment";
    EXPECT_EQ(QString::number(shown), after);

    // From an assignment's node the dialog lists the trunking system's assignments (one more
    // written since), not the rows its own key would select.
    window->Connection()->Execute("insert into TrunkingAssignments (TrunkingAssignmentID, TrunkingID, "
                                  "AgencySerialNumber) values (9901, 7, 'AR 990002')");
    select(view, view->GetFirstChildNode(node));
    ASSERT_EQ(view->GetNodeEntity(view->CurrentRow()), "Assignment");
    // Starts at a value the final comparison cannot accept, so the test fails if the dialog does
    // not open. If one assignment was stored above, the row inserted directly makes it 2, and 2
    // must be listed; the selected assignment's own key would give 1.
    long listed = -1;
    dialogs.OnModal("frmMultiRecordEditor", [&](QObject* d) {
        listed = qobject_cast<frmMultiRecordEditor*>(d)->DataRecords()->RecordCount();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("TrunkingAddMultipleAssignments");
    EXPECT_EQ(QString::number(listed), QString::number(after.toInt() + 1));
}

// After the dialog the trunking node is still the selection with its record in the pane, whether
// OK stored new rows or nothing, and the rows stored stand open beneath it.
TEST_F(TreeStructureUiTest, TrunkingNodeStaysSelectedWithItsEditorAfterAddingAssignments)
{
    window->Connection()->Execute("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (7, 2, 0)");
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    select(view, view->FindNodeByEntity("Trunking Information"));
    ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
    const QString count = "select count(*) from TrunkingAssignments where TrunkingID = 7";
    struct Case {
        const char* what;
        QString serial;  // empty: OK at once
        const char* stored;
    };
    // The cases follow one another on the same trunking row: the stored count goes from 0 to 1,
    // stays at 1 when OK is clicked at once, and then rises to 2.
    for (const Case& c : {Case{"the first row", QString("AR 990001"), "1"}, Case{"OK at once", QString(), "1"},
                          Case{"a second row", QString("AR 990002"), "2"}}) {
        SCOPED_TRACE(c.what);
        const int trunking = view->FindNodeByEntity("Trunking Information");
        ASSERT_GE(trunking, 0);
        // The node shut: what was added must come into view all the same.
        view->Tree()->SetIsCollapsed(trunking, FlexGrid::OutlineCollapsed);
        // Read before the dialog opens, because the handler behaves differently for an empty list:
        // clicking Add there would leave an extra row beside the one the dialog has opened by
        // itself.
        const bool empty = stored(count) == "0";
        dialogs.OnModal("frmMultiRecordEditor", [&](QObject* d) {
            auto* form = qobject_cast<frmMultiRecordEditor*>(d);
            form->show();
            // The simulated clicks and keys need a window that is really on the screen, so the
            // handler waits for it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            if (!c.serial.isEmpty()) {
                // An empty list opens on a new row of its own.
                if (!empty)
                    QTest::mouseClick(form->AddButton(), Qt::LeftButton);
                ctlRecordEditor* editor = form->Editor();
                // Column 2 holds the value; with the row made current the editor puts its input
                // control there, and that control is what the following steps type into.
                editor->Grid()->Select(editor->RowOfField("AgencySerialNumber"), 2);
                editor->SetGridRow(editor->RowOfField("AgencySerialNumber"));
                auto* control = qobject_cast<DataItemControl*>(editor->CurrentDataControl());
                // Each cast may give null, and the typing is skipped then, so a wrong control is
                // reported as a failure and does not end in a crash.
                auto* box = control ? qobject_cast<QLineEdit*>(control->ValueBox()) : nullptr;
                EXPECT_NE(box, nullptr);
                if (box) {
                    box->selectAll();
                    QTest::keyClicks(box, c.serial);
                }
            }
            QTest::mouseClick(form->OKButton(), Qt::LeftButton);
            return ModalAccepted;
        });
        window->ActionMgr()->DoClick("TrunkingAddMultipleAssignments");
        QApplication::processEvents();
        EXPECT_EQ(stored(count), c.stored);
        const int node = view->FindNodeByEntity("Trunking Information");
        EXPECT_EQ(view->CurrentRow(), node);
        EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
        EXPECT_TRUE(view->RecordEditor()->isVisibleTo(view));
        EXPECT_EQ(view->RecordEditor()->Entity(), "Trunking Information");
        // Checked together with the current row: the tree could stand on the right node while the
        // pane still showed the record of an assignment.
        EXPECT_EQ(view->RecordEditor()->SqlKey(), "TrunkingID = 7");
        if (c.serial.isEmpty())
            continue;
        EXPECT_TRUE(view->IsNodeExpanded(node));
        QStringList visible;
        // Hidden rows are skipped, so an assignment stored beneath a node that stayed shut would
        // not be counted. The fixed rows are subtracted because isRowHidden works on the model's
        // rows.
        for (int r = view->GetFirstChildNode(node); view->IsValidNode(r); r = view->GetNextSiblingNode(r))
            if (view->GetNodeEntity(r) == "Assignment" && !view->Tree()->isRowHidden(r - view->Tree()->FixedRows()))
                visible << view->GetNodeLabel(r);
        EXPECT_EQ(QString::number(visible.size()), c.stored);
        EXPECT_TRUE(visible.join('|').contains(c.serial)) << visible.join('|').toStdString();
    }
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
}

// Ticked rows without values store nothing: a message says that no value was given, and the
// transmitter keeps its stamp and log. OK with nothing to write stamps nothing either.
TEST_F(TreeStructureUiTest, MultipleHarmonicsWithoutValuesWriteNothing)
{
    frmTreeView* view = SelectChangeableTransmitter2();
    ASSERT_NE(view, nullptr);
    const QString stamp = stored("select Timestamp from Transmitter where TxID = 2");
    const QString log = stored("select count(*) from CertificationStatusLog");
    const QString harmonics = stored("select count(*) from TxHarmonicCurve where TxID = 2");
    QStringList shown;
    dialogs.OnModal("frmAddMultipleHarmonics", [&](QObject* d) {
        auto* dialog = qobject_cast<frmAddMultipleHarmonics*>(d);
        // Box 1 is harmonic 3 and box 2 is harmonic 9. Both are ticked without a value, and the
        // message names the first of them.
        dialog->HarmonicBox(1)->click();
        dialog->HarmonicBox(2)->click();
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        // Taken while the dialog is still open, because the second OK follows in the same handler
        // and has to be seen to raise no message of its own.
        shown = messages();
        EXPECT_NE(dialog->result(), int(QDialog::Accepted));
        // Unticked again, OK has nothing to write.
        dialog->HarmonicBox(1)->click();
        dialog->HarmonicBox(2)->click();
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    EXPECT_EQ(shown.join(" | ").toStdString(), "No value was given for the harmonic 3. Nothing was changed.");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select count(*) from TxHarmonicCurve where TxID = 2"), harmonics);
    EXPECT_EQ(stored("select Timestamp from Transmitter where TxID = 2"), stamp);
    EXPECT_EQ(stored("select count(*) from CertificationStatusLog"), log);
}

TEST_F(TreeStructureUiTest, MultipleHarmonicsAreAddedChangedAndUntickedFromTheTransmitter)
{
    // Transmitter 2 is new here, so that it may be changed; it keeps the radar's second harmonic.
    frmTreeView* view = SelectChangeableTransmitter2();
    ASSERT_NE(view, nullptr);
    auto harmonicsShown = [view] {
        const int t = view->FindNode("Transmitter", "TxID = 2");
        int n = 0;
        for (int c = view->GetFirstChildNode(t); view->IsValidNode(c); c = view->GetNextSiblingNode(c))
            n += view->GetNodeEntity(c) == "Harmonic";
        return n;
    };
    const int before = harmonicsShown();
    // The later steps rely on this one harmonic: it is the row that is ticked when the dialog
    // opens and whose curve point has its value changed.
    ASSERT_EQ(before, 1);
    dialogs.OnModal("frmAddMultipleHarmonics", [this](QObject* d) {
        auto* dialog = qobject_cast<frmAddMultipleHarmonics*>(d);
        EXPECT_TRUE(dialog->HarmonicBox(0)->isChecked());
        EXPECT_FALSE(dialog->HarmonicBox(2)->isChecked());
        dialog->HarmonicBox(2)->click();
        // A level above the configuration's 0 dB is refused with a message; the dialog stays open
        // with what was typed.
        QTest::keyClicks(dialog->AttenuationBox(2)->ValueBox(), "5");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        EXPECT_EQ(messages().join(" | ").toStdString(),
                  "The attenuation of the harmonic 9 must lie between -200 and 0 dB. Nothing was changed.");
        EXPECT_NE(dialog->result(), int(QDialog::Accepted));
        EXPECT_EQ(dialog->AttenuationBox(2)->ValueBox()->text(), "5.00");
        dialogs.ClearShown();
        // SetValue takes the ratio that is stored and not the dB shown in the box. As dB, 1e-5
        // would lie above 0 and be refused like the 5 typed before; as a ratio below 1 it is a
        // negative level and is accepted.
        dialog->AttenuationBox(2)->SetValue(1e-5);
        dialog->ClassificationChooser(2)->setValue(QString("C"));
        // Row 0 is the harmonic the transmitter already had. Its new ratio of 1e-3 must arrive as
        // 0.001 in the point of the existing curve 3, without a new curve being made for it.
        dialog->AttenuationBox(0)->SetValue(1e-3);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select Value from TxHarmonicCurvePt where TxHarmonicCurveID = 3"), "0.001");
    // Found by its factor, since the id of the new curve is not known beforehand. The class C
    // chosen for it is stored apart from the curve, as 2 in Field_Supp under the curve's key.
    const QString other = stored("select TxHarmonicCurveID from TxHarmonicCurve where TxID = 2 and Factor = 9");
    ASSERT_NE(other, "<none>");
    EXPECT_EQ(stored("select Class from Field_Supp where TableName = 'TxHarmonicCurve' and SqlKey = "
                     "'TxHarmonicCurveID = " + other + "'"),
              "2");
    EXPECT_EQ(harmonicsShown(), before + 1);

    // Unticked, the harmonic shows "Delete" and goes with OK.
    select(view, view->FindNode("Transmitter", "TxID = 2"));
    dialogs.OnModal("frmAddMultipleHarmonics", [](QObject* d) {
        auto* dialog = qobject_cast<frmAddMultipleHarmonics*>(d);
        dialog->HarmonicBox(2)->click();
        // isVisibleTo asks whether the label would show within the dialog, which holds even if the
        // dialog itself is not on the screen in this handler.
        EXPECT_TRUE(dialog->DeleteLabel(2)->isVisibleTo(dialog));
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    EXPECT_EQ(stored("select count(*) from TxHarmonicCurve where TxID = 2 and Factor = 9"), "0");
    EXPECT_EQ(harmonicsShown(), before);
}

// From a node inside a transmitter's branch (a frequency, its other nomenclatures) the command
// opens the dialog for that transmitter, and what it adds shows under the transmitter.
TEST_F(TreeStructureUiTest, MultipleHarmonicsFromANodeBelowTheTransmitterGoToIt)
{
    frmTreeView* view = SelectChangeableTransmitter2();
    ASSERT_NE(view, nullptr);
    // Gives the row of the first child of the transmitter with this entity, or -1. The transmitter
    // is looked up on each call, because adding a harmonic moves rows.
    const auto below = [view](const QString& entity) {
        const int t = view->FindNode("Transmitter", "TxID = 2");
        for (int c = view->GetFirstChildNode(t); view->IsValidNode(c); c = view->GetNextSiblingNode(c))
            if (view->GetNodeEntity(c) == entity)
                return c;
        return -1;
    };
    const auto harmonicsShown = [&] {
        int n = 0;
        const int t = view->FindNode("Transmitter", "TxID = 2");
        for (int c = view->GetFirstChildNode(t); view->IsValidNode(c); c = view->GetNextSiblingNode(c))
            n += view->GetNodeEntity(c) == "Harmonic";
        return n;
    };
    const int before = harmonicsShown();
    // The order counts: the first pass just opens the dialog and rejects it, so the number of
    // harmonics stays; the second adds one. With the passes exchanged, the nomenclature pass would
    // already find one more than before.
    for (const char* entity : {"Transmitter Other Nomenclatures", "Frequency"}) {
        SCOPED_TRACE(entity);
        const int node = below(entity);
        ASSERT_GE(node, 0);
        select(view, node);
        messages();
        // Stays empty if the dialog does not open, and the check after the command then fails.
        QString key;
        const bool add = QString(entity) == "Frequency";
        dialogs.OnModal("frmAddMultipleHarmonics", [&](QObject* d) {
            auto* dialog = qobject_cast<frmAddMultipleHarmonics*>(d);
            key = dialog->SqlKey();
            if (!add)
                return ModalRejected;
            dialog->HarmonicBox(2)->click();
            dialog->AttenuationBox(2)->SetValue(1e-5);
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            return ModalAccepted;
        });
        window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
        EXPECT_EQ(key, "TxID = 2");
        EXPECT_EQ(messages().join(" | ").toStdString(), "");
        EXPECT_EQ(harmonicsShown(), before + (add ? 1 : 0));
    }
    EXPECT_EQ(stored("select count(*) from TxHarmonicCurve where TxID = 2 and Factor = 9"), "1");
}

// A row ticked for a new harmonic reads Unclassified at once; Esc with its class list down closes
// the list alone, keeping what was typed; the next Esc cancels and nothing is written.
TEST_F(TreeStructureUiTest, MultipleHarmonicsEscInAnOpenClassListClosesTheListOnly)
{
    frmTreeView* view = SelectChangeableTransmitter2();
    ASSERT_NE(view, nullptr);
    const QString harmonics = stored("select count(*) from TxHarmonicCurve where TxID = 2");
    // Both flags start at the value that fails the test, so a handler that did not run cannot pass
    // unnoticed.
    bool closedByListEsc = true;
    bool closedAtLast = false;
    dialogs.OnModal("frmAddMultipleHarmonics", [&](QObject* d) {
        auto* dialog = qobject_cast<frmAddMultipleHarmonics*>(d);
        dialog->show();
        // Opening the list and sending it keys depends on the focus, so the dialog is made the
        // active window first.
        QApplication::setActiveWindow(dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_FALSE(dialog->HarmonicBox(2)->isChecked());
        dialog->HarmonicBox(2)->click();
        qv7dcClassification* chooser = dialog->ClassificationChooser(2);
        EXPECT_EQ(chooser->Text(), "U");
        QLineEdit* value = dialog->AttenuationBox(2)->ValueBox();
        value->setFocus();
        QTest::keyClicks(value, "-40");
        // Moving the focus away makes the value box format what was typed, so the text to compare
        // with is read after this step.
        chooser->Combo()->setFocus();
        const QString typed = value->text(); // as the box shows it once left
        chooser->Combo()->showPopup();
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_NE(popup, nullptr);
        // The key goes to the part of the popup that has the focus, as a real key press would, or
        // to the popup itself if nothing in it has the focus.
        if (popup)
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
        QApplication::processEvents();
        closedByListEsc = !dialog->isVisible();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The choice is read back once the list is seen closed.
        (void)QTest::qWaitFor([chooser] { return chooser->Text() == QLatin1String("U"); });
        EXPECT_EQ(chooser->Text(), "U");
        EXPECT_EQ(value->text(), typed);
        // With the list closed, the same key sent to the same combo box has to reach the dialog
        // and cancel it.
        QTest::keyClick(chooser->Combo(), Qt::Key_Escape);
        closedAtLast = !dialog->isVisible();
        EXPECT_TRUE(dialog->Canceled());
        dialog->hide();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    EXPECT_FALSE(closedByListEsc);
    EXPECT_TRUE(closedAtLast);
    EXPECT_EQ(messages().join(" | ").toStdString(), "");
    EXPECT_EQ(stored("select count(*) from TxHarmonicCurve where TxID = 2"), harmonics);
}

namespace {

// The tree of a program started on a folder whose settings hold screen colours of the user's own.
class TreeStructureColoursTest : public TreeStructureUiTest
{
protected:
    // Adds the colours to the demo settings, so that the program reads them at its start as it
    // would a user's own.
    QByteArray iniText() const override { return kDemoIni + testsupport::ScreenColoursIni(colours); }
    void TearDown() override
    {
        // The loaded colours are shared by the whole process, so the defaults are put back after
        // the window's own clean-up; otherwise later tests would run with this user's colours.
        TreeStructureUiTest::TearDown();
        testsupport::LoadDefaultScreenColours();
    }
    // Turns a colour as the settings hold it into the "#rrggbb" text that the palette colours
    // below are also turned into, so that a failure prints two readable colours.
    static std::string Shown(qint32 colour) { return grid::ToQColor(colour).name().toStdString(); }
    const testsupport::ScreenColours colours;
};

}  // namespace

// Each row shows its classification and the state of its value in the user's colours.
TEST_F(TreeStructureColoursTest, MultipleHarmonicsShowTheUsersClassificationAndStateColours)
{
    frmTreeView* view = SelectChangeableTransmitter2();
    ASSERT_NE(view, nullptr);
    // The radar's second harmonic is secret.
    window->Connection()->Execute("insert into Field_Supp (TableName, SqlKey, LogicalRecordSqlKey, FieldName, Class) "
                                  "values ('TxHarmonicCurve', 'TxHarmonicCurveID = 3', 'TxID = 2', 'CurveType', 3)");
    // The colour checks stand inside the handler, so without this flag a dialog that did not open
    // would let the test pass.
    bool shown = false;
    dialogs.OnModal("frmAddMultipleHarmonics", [&](QObject* d) {
        shown = true;
        auto* dialog = qobject_cast<frmAddMultipleHarmonics*>(d);
        const auto background = [dialog](int row) {
            return dialog->ClassificationChooser(row)->Combo()->palette().color(QPalette::Base).name().toStdString();
        };
        const auto text = [dialog](int row) {
            return dialog->AttenuationBox(row)->ValueBox()->palette().color(QPalette::Text).name().toStdString();
        };
        // Row 0 comes from the database with class 3, so it must show the secret colour at once,
        // and its value counts as unmodified because nobody has typed in it.
        EXPECT_EQ(background(0), Shown(colours.secret));
        EXPECT_EQ(text(0), Shown(colours.unmodified));
        // Row 1 starts without a harmonic: ticking it gives the unclassified colour, choosing C
        // the confidential one. The level -30 then reads as modified and valid, and the x that
        // replaces it as invalid.
        dialog->HarmonicBox(1)->click();
        EXPECT_EQ(background(1), Shown(colours.unclassified));
        dialog->ClassificationChooser(1)->setValue(QString("C"));
        EXPECT_EQ(background(1), Shown(colours.confidential));
        QLineEdit* box = dialog->AttenuationBox(1)->ValueBox();
        box->setFocus();
        QTest::keyClicks(box, "-30");
        EXPECT_EQ(text(1), Shown(colours.modifiedValid));
        box->selectAll();
        QTest::keyClicks(box, "x");
        EXPECT_EQ(text(1), Shown(colours.invalid));
        QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("TransmitterAddMultipleHarmonics");
    EXPECT_TRUE(shown);
}

// Esc leaves Add Assignments without the row it opened with on an empty trunking row; a row added
// and left before Esc stays, and the tree shows it.
TEST_F(TreeStructureUiTest, EscLeavesAddAssignmentsWithOnlyTheRowsLeftEarlier)
{
    window->Connection()->Execute("insert into Trunking (TrunkingID, CertificationID, NumRepeaters) values (7, 2, 0)");
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    select(view, view->FindNodeByEntity("Trunking Information"));
    const QString count = "select count(*) from TrunkingAssignments where TrunkingID = 7";
    // This holds the query and stampBefore its result, so the same query can be run again after
    // the dialog.
    const QString stamp = "select Timestamp from Certification where CertificationID = 2";
    const QString stampBefore = stored(stamp);
    struct Case {
        const char* what;
        bool leaveARow;
        const char* stored;
    };
    // The first case must leave the trunking row empty, because the second relies on the dialog
    // opening on a row of its own again. There the opening row gets a serial number and is left by
    // Add, and the added row is left when the first is selected, which makes the 2 rows expected.
    for (const Case& c : {Case{"the opening row, never valid", false, "0"}, Case{"a row left", true, "2"}}) {
        SCOPED_TRACE(c.what);
        // Starts as true, so that the test fails if the dialog does not open and no Esc is
        // pressed.
        bool leftOpen = true;
        dialogs.OnModal("frmMultiRecordEditor", [&](QObject* d) {
            auto* form = qobject_cast<frmMultiRecordEditor*>(d);
            if (c.leaveARow) {
                form->DataRecords()->Fields("AgencySerialNumber").SetValue(QString("AR 990001"));
                form->Editor()->RefreshDataItem("AgencySerialNumber");
                form->Add();
                // The user clicked the first row: the grid has the focus.
                form->show();
                form->Grid()->Select(1, 1);
                form->Grid()->setFocus();
            }
            return testsupport::PressEscape(d, &leftOpen);
        });
        window->ActionMgr()->DoClick("TrunkingAddMultipleAssignments");
        EXPECT_FALSE(leftOpen);
        EXPECT_EQ(messages(), QStringList());
        EXPECT_EQ(stored(count), c.stored);
        // The stamp is compared just for the case that stores nothing; in the other one rows are
        // stored, so its stamp is not held to the old value.
        if (!c.leaveARow) {
            EXPECT_EQ(stored(stamp), stampBefore) << "nothing changed, nothing stamped";
        }
        const int node = view->FindNodeByEntity("Trunking Information");
        int shown = 0;
        for (int ch = view->GetFirstChildNode(node); view->IsValidNode(ch); ch = view->GetNextSiblingNode(ch))
            shown += view->GetNodeEntity(ch) == "Assignment";
        EXPECT_EQ(QString::number(shown), c.stored);
    }
}
