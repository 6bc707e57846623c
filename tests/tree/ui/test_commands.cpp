// The tree's commands as a user gives them: node menus by approval and role, deleting a station
// with its dependants, copying and pasting nodes with the keys and by dragging, a forged
// clipboard text.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "TreeUiFixture.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/clsClipboard.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeClipboard.h"
#include "tree/TreeDelete.h"
#include "tree/TreeCommands.h"
#include "tree/TreeStructure.h"
#include "tree/ui/EquipmentReplaceOpener.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/frmTreeView.h"
#include "LinkEditorStandIn.h"

namespace {

class TreeCommandsTest : public MainWindowTest
{
protected:
    void startAs(const QStringList& roles = {})
    {
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        // The deep copy of a paste starts from the empty template of the data folder.
        ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder + "/Kavlo_Empty.mdb"));
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
        for (const QString& r : roles)
            window->AccessRights()->AddAccessRight(r);
    }
    frmTreeView* open(const QString& key)
    {
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick("FileOpenCertification");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (view)
            view->Tree()->setFocus();
        return view;
    }
    // The node of the station named, under the Diagram node.
    int station(frmTreeView* view, const QString& sqlKey)
    {
        view->ExpandNode(view->FindNodeByEntity("Diagram"));
        return view->FindNode("Station", sqlKey);
    }
    void select(frmTreeView* view, int row)
    {
        view->Tree()->SetRow(row);
        QApplication::processEvents();
    }
    QString stored(const QString& sql)
    {
        return StoredValue(window->Connection(), sql);
    }
    void putOnClipboard(const QString& text)
    {
        clsClipboard c;
        c.SetText(text, c.RegisterClipboardFormat(TreeClipboard::FormatName()));
    }
    QStringList messages() { return TakeMessageTexts(dialogs); }
};

}  // namespace

TEST_F(TreeCommandsTest, StationMenuFollowsApprovalAndCertifierRole)
{
    struct Case
    {
        const char* cert;
        const char* station;
        bool certifier;
        bool usable;
    };
    const Case cases[] = {
        {"CertificationID = 1", "StationID = 101", false, false},  // approved, not a certifier
        {"CertificationID = 2", "StationID = 201", false, true},   // draft
    };
    startAs();
    for (const Case& c : cases) {
        frmTreeView* view = open(c.cert);
        ASSERT_NE(view, nullptr);
        const int row = station(view, c.station);
        ASSERT_GE(row, 0) << c.station;
        QString menu;
        EXPECT_EQ(view->PrepareNodeMenu(row, menu, true), c.usable) << c.cert;
        EXPECT_EQ(menu, "Station");
        EXPECT_EQ(window->ActionMgr()->Enabled("StationDelete"), c.usable) << c.cert;
        EXPECT_EQ(window->ActionMgr()->Enabled("Station"), c.usable) << c.cert;
    }
    // A certifier may change the approved certification.
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    frmTreeView* approved = open("CertificationID = 1");
    QString menu;
    EXPECT_TRUE(approved->PrepareNodeMenu(station(approved, "StationID = 101"), menu, true));
    EXPECT_TRUE(window->ActionMgr()->Enabled("StationDelete"));
}

TEST_F(TreeCommandsTest, StationDeleteAsksThenRemovesTheStationWithItsDependants)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int row = station(view, "StationID = 201");
    ASSERT_GE(row, 0);
    select(view, row);
    messages();
    dialogs.Answer(vbNo);
    window->ActionMgr()->DoClick("StationDelete");
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 201"), "1");
    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("StationDelete");
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], "Are you sure you want to delete this station and all related data?");
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 201"), "0");
    EXPECT_EQ(stored("select count(*) from StationTransmitter where StationID = 201"), "0");
    EXPECT_EQ(stored("select count(*) from Links where TxStationID = 201 or RxStationID = 201"), "0");
    EXPECT_EQ(stored("select count(*) from Couplings where LinkID not in (select LinkID from Links)"), "0");
    EXPECT_EQ(stored("select count(*) from Transmitter where TxID = 2"), "1");
    // The node left the tree.
    EXPECT_LT(view->FindNode("Station", "StationID = 201"), 0);
    EXPECT_GE(view->FindNode("Station", "StationID = 202"), 0);
}

TEST_F(TreeCommandsTest, LinkCommandsReachTheLinkEditor)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Links"));
    const int link = view->FindNodeByEntity("Link");
    ASSERT_GE(link, 0);
    // The link editor's windows are reached through the seam the program fills at start-up.
    LinkEditorStandIn linkEditor;
    select(view, link);
    messages();
    linkEditor.calls.clear();
    window->ActionMgr()->DoClick("LinkView");
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(linkEditor.calls, QStringList{"view " + view->GetNodeSqlKey(link).section('=', 1).trimmed() + " toa"});
}

// Every node of a link's branch opens that link, on the coupling it hangs under: the keys of a
// coupling, its link equipment or a selected mode never stand for a link's (Polar's link 13 from
// Fairbanks to Relay-4 holds coupling 13, link equipment 13 and mode 14; link 14 runs the other way).
TEST_F(TreeCommandsTest, ANodeBelowALinkOpensTheLinkItHangsUnder)
{
    startAs();
    frmTreeView* view = open("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Links"));
    LinkEditorStandIn linkEditor;
    const struct {
        const char* entity;
        const char* key;
        const char* edit;
    } cases[] = {
        {"Link", "LinkID = 13", "edit 13 CertificationID = 4"},
        {"Coupling", "CouplingID = 13", "edit 13 CertificationID = 4 coupling 13"},
        {"Link Equipment", "LinkEqID = 13", "edit 13 CertificationID = 4 coupling 13"},
        {"RequestedMode", "ReqModeID = 14", "edit 13 CertificationID = 4 coupling 13"},
        {"RequestedMode", "ReqModeID = 15", "edit 14 CertificationID = 4 coupling 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int row = view->FindNode(c.entity, c.key);
        ASSERT_GE(row, 0);
        select(view, row);
        messages();
        linkEditor.calls.clear();
        window->ActionMgr()->DoClick("LinkEdit");
        window->ActionMgr()->DoClick("LinkView");
        EXPECT_TRUE(messages().isEmpty());
        const QString link = QString(c.edit).section(' ', 1, 1);
        EXPECT_EQ(linkEditor.calls, (QStringList{c.edit, "view " + link + " toa"}));
        // The node the command started from is current again.
        EXPECT_EQ(view->CurrentRow(), view->FindNode(c.entity, c.key));
    }
    // Delete on a selected mode deletes the link it belongs to, not a link of the mode's number.
    select(view, view->FindNode("RequestedMode", "ReqModeID = 14"));
    messages();
    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("LinkDelete");
    EXPECT_EQ(messages(), QStringList{"Are you sure you want to delete this link?"});
    EXPECT_EQ(stored("select count(*) from Links where LinkID = 13"), "0");
    EXPECT_EQ(stored("select count(*) from Links where LinkID = 14"), "1");
    EXPECT_LT(view->FindNode("Link", "LinkID = 13"), 0);
}

// Link Information builds its link's branch again when it closes: the node it was opened from
// stays current, shows its menu on the menu bar (Alt+L reaches it) and stays the window's
// selection, whether it was opened with Enter or from the Link menu, on the link or below it.
TEST_F(TreeCommandsTest, TheNodesMenuStaysAfterLinkInformationCloses)
{
    startAs();
    frmTreeView* view = open("CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Links"));
    LinkEditorStandIn linkEditor;
    const struct {
        const char* entity;
        const char* key;
        bool enter;       // Enter on the node, else Link, Edit...
        const char* menu; // the node's menu, "" for none
    } cases[] = {
        {"Link", "LinkID = 13", true, "Link"},
        {"Link", "LinkID = 14", false, "Link"},
        {"Coupling", "CouplingID = 13", true, ""},
        {"RequestedMode", "ReqModeID = 14", false, ""},
    };
    clsActionMgr* actions = window->ActionMgr();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int row = view->FindNode(c.entity, c.key);
        ASSERT_GE(row, 0);
        select(view, row);
        linkEditor.calls.clear();
        if (c.enter)
            QTest::keyClick(view->Tree(), Qt::Key_Return);
        else
            actions->DoClick("LinkEdit");
        QApplication::processEvents();
        ASSERT_EQ(linkEditor.calls.size(), 1);
        EXPECT_TRUE(messages().isEmpty());
        const int again = view->FindNode(c.entity, c.key);
        EXPECT_EQ(view->CurrentRow(), again);
        EXPECT_EQ(view->SelectedEntity(), QString(c.entity));
        EXPECT_EQ(view->SelectedSqlKey(), QString(c.key));
        if (*c.menu) {
            EXPECT_TRUE(actions->Visible(c.menu));
            EXPECT_TRUE(actions->Enabled(c.menu));
        }
        // The certification's own menu stays beside it.
        EXPECT_TRUE(actions->Visible("Certification"));
    }
}

// Replace on an approved piece of equipment in a certification the user may change (no role,
// nothing typed): the store before the command has nothing to store, and the replacement opens
// for the node's equipment at its station.
TEST_F(TreeCommandsTest, ReplaceOnApprovedEquipmentWithNothingTypedOpensTheReplacement)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandNode(station(view, "StationID = 201"));
    QStringList opened;
    EquipmentReplaceOpener::Installed() = [&](const EquipmentReplaceOpener::Request& r) {
        opened << r.logicalRecordName + " " + r.logicalRecordSqlKey + " at " + r.parentRecordSqlKey;
        return true;
    };
    const struct {
        const char* entity;
        const char* key;
        const char* action;
    } cases[] = {
        {"Transmitter", "TxID = 2", "TransmitterReplace"},
        {"Receiver", "RxID = 2", "ReceiverReplace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const int node = view->FindNode(c.entity, c.key);
        ASSERT_GE(node, 0);
        view->DoNodeClick(node, frmTreeView::colLabel, true);
        QApplication::processEvents();
        ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
        messages();
        opened.clear();
        window->ActionMgr()->DoClick(c.action);
        EXPECT_EQ(messages().join(" | ").toStdString(), "");
        EXPECT_EQ(opened.join(" | ").toStdString(), QString(c.entity).toStdString() + " " + c.key + " at StationID = 201");
    }
    EquipmentReplaceOpener::Installed() = nullptr;
}

TEST_F(TreeCommandsTest, ApprovedCertificationRefusesDeleteForNonCertifier)
{
    startAs();
    frmTreeView* view = open("CertificationID = 1");
    ASSERT_NE(view, nullptr);
    const int row = station(view, "StationID = 101");
    select(view, row);
    messages();
    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("StationDelete");
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 101"), "1");
    EXPECT_GE(view->FindNode("Station", "StationID = 101"), 0);
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].contains("Approved"));
}

TEST_F(TreeCommandsTest, CopyWithTheKeysAndPasteBesideAnotherStation)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int source = station(view, "StationID = 201");
    select(view, source);
    EXPECT_TRUE(view->IsCopyable(source));
    EXPECT_FALSE(view->IsCopyable(0));  // the certification itself is never copied
    QTest::keyClick(view->Tree(), Qt::Key_C, Qt::ControlModifier);
    clsClipboard clip;
    const QString text = clip.GetText(clip.RegisterClipboardFormat(TreeClipboard::FormatName()));
    const QStringList fields = text.split('|');
    ASSERT_EQ(fields.size(), 20);
    EXPECT_EQ(fields[0], "False");
    EXPECT_EQ(fields[6], "StationID = 201");
    const int target = view->FindNode("Station", "StationID = 202");
    EXPECT_TRUE(view->IsPasteable(target));
    EXPECT_EQ(view->GetPasteMode("Station", target), 2);
    EXPECT_EQ(view->GetPasteMode("Station", view->FindNodeByEntity("Diagram")), 1);
    EXPECT_EQ(view->GetPasteMode("Station", view->FindNodeByEntity("Links")), 0);

}

TEST_F(TreeCommandsTest, CopiedStationPastedOnItsParentAppearsWithANewNameAndNewKeys)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    select(view, station(view, "StationID = 201"));
    QTest::keyClick(view->Tree(), Qt::Key_C, Qt::ControlModifier);
    const int diagram = view->FindNodeByEntity("Diagram");
    select(view, diagram);
    messages();
    QTest::keyClick(view->Tree(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages(), QStringList());
    // The new node is selected under the certification's diagram, named as the user sees it.
    const int added = view->CurrentRow();
    ASSERT_TRUE(view->IsValidNode(added));
    EXPECT_EQ(view->GetNodeEntity(added), "Station");
    EXPECT_EQ(view->GetParentNode(added), view->FindNodeByEntity("Diagram"));
    EXPECT_TRUE(view->GetNodeLabel(added).contains("Harbor Point ASR1")) << view->GetNodeLabel(added).toStdString();
    const QString key = view->GetNodeSqlKey(added);
    EXPECT_EQ(key, "StationID = " + stored("select StationID from Stations where Name = 'Harbor Point ASR1'"));
    EXPECT_GE(view->FindNode("Station", "StationID = 201"), 0);
    // The database holds the copy with its own keys, in this certification.
    EXPECT_EQ(stored("select CertificationID from Stations where " + key), "2");
    EXPECT_EQ(stored("select PointToPointFlag from Stations where " + key), "<none>");
    // On the diagram it takes the first free cell, not the place of its source.
    EXPECT_EQ(stored("select [Left] from Stations where " + key), "1710");
    EXPECT_EQ(stored("select [Top] from Stations where " + key), "3840");
    EXPECT_EQ(stored("select TxID from StationTransmitter where " + key), "2");
    EXPECT_EQ(stored("select count(*) from StationTransmitter where " + key + " and StationTransmitterID <= 12"), "0");
    EXPECT_EQ(stored("select Class from Field_Supp where SqlKey = '" + key + "' and FieldName = 'Name'"), "2");
    EXPECT_FALSE(QFileInfo::exists(folder + "/Temp"));
}

TEST_F(TreeCommandsTest, CtrlCAndCtrlXSelectTheNodeAgain)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int source = station(view, "StationID = 201");
    select(view, source);
    for (int key : {67, 88}) {
        SCOPED_TRACE(key);
        QStringList selections;
        const auto connection = QObject::connect(window->ActionMgr(), &clsActionMgr::ActionInvoked,
                                                 [&](const clsAction& a) {
                                                     if (a.Name == "BroadcastSelectedEntityChange")
                                                         selections << CStr(a.Info3);
                                                 });
        int code = key;
        emit view->Tree()->KeyDown(code, 2);
        QObject::disconnect(connection);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(selections, QStringList{"StationID = 201"});
        EXPECT_EQ(view->CurrentRow(), view->FindNode("Station", "StationID = 201"));
    }
}

TEST_F(TreeCommandsTest, PasteWithACopyEngineAddsTheCopyBesideTheTarget)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int source = station(view, "StationID = 201");
    select(view, source);
    ASSERT_TRUE(view->Copy(false, source));
    const int target = view->FindNode("Station", "StationID = 202");
    select(view, target);
    // Pasted twice beside another station: two copies, each with a free name and no flag.
    view->Tree()->setFocus();
    EXPECT_TRUE(view->Paste(target)) << messages().join(" | ").toStdString();
    EXPECT_TRUE(view->Paste(view->FindNode("Station", "StationID = 202"))) << messages().join(" | ").toStdString();
    const QString second = "StationID = " + stored("select StationID from Stations where Name = 'Harbor Point ASR2'");
    EXPECT_EQ(stored("select count(*) from Stations where CertificationID = 2 and Name = 'Harbor Point ASR1'"), "1");
    EXPECT_EQ(stored("select CertificationID from Stations where " + second), "2");
    EXPECT_EQ(stored("select PointToPointFlag from Stations where " + second), "<none>");
    EXPECT_EQ(view->GetNodeSqlKey(view->CurrentRow()), second);
    EXPECT_EQ(view->GetParentNode(view->CurrentRow()), view->GetParentNode(view->FindNode("Station", "StationID = 202")));
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 201"), "1");

    // A step after the copy fails: the copy goes too, the paste is one transaction.
    struct FailingStamp : TreeDeleteServices
    {
        void UpdateTimestamp(clsDD_Dsp&, const QString&, const QString&) override
        {
            throw std::runtime_error("The timestamp could not be written.");
        }
    } failing;
    view->SetDeleteServices(&failing);
    const QString before = stored("select count(*) from Stations") + "," +
                           stored("select count(*) from StationTransmitter") + "," +
                           stored("select count(*) from Field_Supp");
    const QString next = "StationID = " + QString::number(stored("select max(StationID) from Stations").toInt() + 1);
    messages();
    EXPECT_FALSE(view->Paste(view->FindNode("Station", "StationID = 202")));
    const QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("nothing was changed")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Stations") + "," + stored("select count(*) from StationTransmitter") + "," +
                  stored("select count(*) from Field_Supp"),
              before);
    EXPECT_LT(view->FindNode("Station", next), 0);
    view->SetDeleteServices(nullptr);
}

TEST_F(TreeCommandsTest, DropOnANodePastesTheDraggedNode)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->show();
    const int source = station(view, "StationID = 202");
    select(view, source);
    ASSERT_TRUE(view->Copy(false, source));  // what starting the drag does
    FlexGrid* grid = view->Tree();
    // As the mouse brings it: entering the grid, moving over the node, dropping there. The
    // move's answer is the drop effect the user sees.
    auto drop = [&](int row) {
        grid->scrollTo(grid->model()->index(row, frmTreeView::colLabel));
        const QPointF at = grid->visualRect(grid->model()->index(row, frmTreeView::colLabel)).center();
        QMimeData data;
        data.setData("application/x-kavlo-tree-node", "1");
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &event);
        return true;
    };
    view->Tree()->setFocus();
    const QString before = stored("select count(*) from Stations");
    // Dropped where the entity does not fit: nothing pasted.
    EXPECT_FALSE(drop(view->FindNodeByEntity("Links")));
    EXPECT_EQ(stored("select count(*) from Stations"), before);
    EXPECT_TRUE(drop(view->FindNodeByEntity("Diagram")));
    const QString copy = stored("select StationID from Stations where CertificationID = 2 and Name = 'Approach Target1'");
    ASSERT_NE(copy, "<none>") << messages().join(" | ").toStdString();
    const int added = view->FindNode("Station", "StationID = " + copy);
    ASSERT_GE(added, 0);
    EXPECT_TRUE(view->GetNodeLabel(added).contains("Approach Target1"));
}

TEST_F(TreeCommandsTest, CutAndPasteIntoAnotherCertificationMovesTheStation)
{
    startAs();
    frmTreeView* from = open("CertificationID = 2");
    ASSERT_NE(from, nullptr);
    select(from, station(from, "StationID = 201"));
    QTest::keyClick(from->Tree(), Qt::Key_X, Qt::ControlModifier);
    // Nothing moves before the paste.
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 201"), "1");
    frmTreeView* to = open("CertificationID = 4");
    ASSERT_NE(to, nullptr);
    ASSERT_NE(to, from);
    const int diagram = to->FindNodeByEntity("Diagram");
    select(to, diagram);
    // While the target uses another version of the station's radar transmitter, it is refused.
    auto run = [this](const QString& sql) { window->Connection()->Execute(sql); };
    run("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID, TxRadarComm) select 50, "
        "TxNomenclature, Approved, '2026-04-01 10:00:00', CoordinationID, TxRadarComm from Transmitter where TxID = 2");
    run("insert into StationTransmitter (StationTransmitterID, StationID, TxID) values (99, 401, 50)");
    messages();
    EXPECT_FALSE(to->IsPasteable(diagram));
    QTest::keyClick(to->Tree(), Qt::Key_V, Qt::ControlModifier);
    QStringList shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Transmitter: SR-2700")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 201"), "1");
    run("delete from StationTransmitter where StationTransmitterID = 99");
    QTest::keyClick(to->Tree(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(messages(), QStringList());
    const QString moved =
        "StationID = " + stored("select StationID from Stations where CertificationID = 4 and Name = 'Harbor Point ASR'");
    EXPECT_EQ(to->GetNodeSqlKey(to->CurrentRow()), moved);
    EXPECT_EQ(stored("select CertificationID from Stations where " + moved), "4");
    EXPECT_EQ(stored("select count(*) from StationTransmitter where " + moved), "1");
    // The source and its dependants are gone, from the database and from its window.
    EXPECT_EQ(stored("select count(*) from Stations where StationID = 201"), "0");
    EXPECT_EQ(stored("select count(*) from StationTransmitter where StationID = 201"), "0");
    EXPECT_LT(from->FindNode("Station", "StationID = 201"), 0);
    // The class row of the name went with the copy, into its new certification.
    EXPECT_EQ(stored("select LogicalRecordSqlKey from Field_Supp where SqlKey = '" + moved + "'"), "CertificationID = 4");
    // The text is still on the clipboard but names nothing any more.
    EXPECT_FALSE(to->IsPasteable(diagram));
    QTest::keyClick(to->Tree(), Qt::Key_V, Qt::ControlModifier);
    shown = messages();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("no longer exists")) << shown[0].toStdString();
    EXPECT_EQ(stored("select count(*) from Stations where CertificationID = 4"), "3");
}

TEST_F(TreeCommandsTest, ForgedClipboardTextsAreNeverPasteable)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int target = station(view, "StationID = 202");
    select(view, target);
    int copies = 0;
    view->SetCopyEngine([&](const QString&, const QString&, const QString&, const QString&) {
        ++copies;
        return QString();
    });
    const char* forged[] = {
        "False|a|b|c|Station|Stations|StationID = 201 or 1 = 1|x|y",
        "False|a|b|c|Station|Stations|StationID = 201; delete from Stations|x|y",
        "False|a|b|c|Station|Stations|StationID = 4242|x|y",
        "False|a|b|c|Station|Transmitter|TxID = 1|x|y",
        "False|a|b|c|Station|Stations",
        // A cut of a station of the approved certification: the right to remove it is checked
        // again at paste time, whatever the text says.
        "True|Certification|Certification|CertificationID = 2|Station|Stations|StationID = 101|Certification|"
        "CertificationID = 2",
    };
    auto counts = [this] {
        return stored("select count(*) from Stations") + "," + stored("select count(*) from StationTransmitter") +
               "," + stored("select count(*) from Field_Supp");
    };
    const QString before = counts();
    messages();
    for (const char* text : forged) {
        putOnClipboard(QString::fromLatin1(text));
        EXPECT_FALSE(view->IsPasteable(target)) << text;
        // Pasting anyway tells the user why, and writes nothing.
        QTest::keyClick(view->Tree(), Qt::Key_V, Qt::ControlModifier);
        const QStringList shown = messages();
        ASSERT_EQ(shown.size(), 1) << text;
        const bool cut = QByteArray(text).startsWith("True");
        EXPECT_TRUE(cut ? shown[0].contains("Approved") : shown[0].startsWith("The record on the clipboard cannot be pasted."))
            << shown[0].toStdString();
    }
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(counts(), before);
}

TEST_F(TreeCommandsTest, CompliancePaneIsOffWithoutFindings)
{
    startAs();
    frmTreeView* view = open("CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ShowCompliance(true, "Certification", "CertificationID = 2");
    EXPECT_TRUE(view->ShowingCompliance());
    view->LayoutComplianceResults();
    EXPECT_FALSE(view->ShowingCompliance());
    EXPECT_FALSE(view->ComplianceResultsPane()->isVisible());
}

