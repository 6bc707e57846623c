// The record tree hosting the diagram: its "Diagram" node shows the certification's diagram, a
// station dropped there appears in the tree, and a station moved there is stored when the user
// leaves the node.
#include "../../shell/ui/ShellUiFixture.h"
#include "app/ProgramWindows.h"
#include "certification/ui/ctlDiagramEditor.h"
#include "certification/ui/frmNewSystem.h"
#include "controls/ui/frmNomenclature.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/canvas/Canvas.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmTreeView.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

// Each test gets its own tree window built on the main window's connection, dictionary, access
// rights and action manager, so a command clicked through window->ActionMgr() reaches the tree and
// the diagram inside it. The tests work on certification 2, whose stations 201 and 202 are joined
// by link 5.
class TreeDiagramTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the login and the main window build on it. The
        // diagram editor is installed anew for each test, since TearDown takes the installed maker
        // away again.
        MainWindowTest::SetUp();
        ctlDiagramEditor::Install();
        loginAs("DARE");
        // A fatal failure here leaves SetUp at once and the test body is skipped, but TearDown
        // still runs; view is then null, which reset() accepts.
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        view = std::make_unique<frmTreeView>();
        view->SetConnection(window->Connection());
        view->SetDD_Dsp(window->DD_Dsp());
        view->SetAccessRights(window->AccessRights());
        view->SetActionMgr(window->ActionMgr());
        view->LoadForm();
        view->SetRootEntity("Certification");
        // The key limits the tree to one certification, so an entity such as "Diagram" or "Links"
        // can be looked up by its name alone.
        view->SetLogicalRecordSqlKey("CertificationID = 2");
        view->resize(1200, 900);
        view->show();
        view->ActivateForm();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The tree goes before the main window it borrows its connection and action manager from.
        // The maker is cleared afterwards so that it does not carry over into tests of other
        // fixtures.
        view.reset();
        DiagramPane::InstalledMaker() = nullptr;
        MainWindowTest::TearDown();
    }
    void Select(const QString& entity)
    {
        // Changing the row is what enters and leaves a node: the tests rely on it to show the
        // diagram, and to store its moves and hide it when another row is chosen.
        view->Tree()->SetRow(view->FindNodeByEntity(entity));
        QApplication::processEvents();
    }
    // Another program on the same data folder runs the statements.
    void otherProgramStores(const QStringList& statements)
    {
        // A connection of its own to the same database file changes the data behind the window's
        // back; tree and diagram can learn of it only from what is stored.
        db::Connection other;
        other.Open("Data Source=" + folder + "/KAVLO.mdb");
        for (const QString& sql : statements)
            other.Execute(sql);
        other.Close();
    }
    QString Stored(const QString& sql)
    {
        RecordsetPtr rs = window->Connection()->Execute(sql);
        return rs->IsEOF() ? QStringLiteral("<none>") : CStr(rs->Fields(0).Value());
    }
    std::unique_ptr<frmTreeView> view;
};

} // namespace

// Follows one diagram through showing, link mode, a drop and a move. The drop is stored at once,
// while the move waits until the node is left.
TEST_F(TreeDiagramTest, DiagramNodeShowsTheDiagramAndTheTreeFollowsIt)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    ASSERT_TRUE(diagram->isVisible());
    EXPECT_EQ(diagram->Stations().size(), 2u);
    EXPECT_EQ(diagram->Lines().size(), 1u);

    // The menus' link mode command reaches the diagram through the tree window.
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    // The command toggles: the first click takes Mode() from 0 to 1, the second back to 0.
    window->ActionMgr()->DoClick("CertificationLinkMode");
    EXPECT_EQ(diagram->Mode(), 1);
    window->ActionMgr()->DoClick("CertificationLinkMode");
    EXPECT_EQ(diagram->Mode(), 0);

    diagram->DragDropEvent("Fixed", 6000, 6000);
    // The station is read back while the diagram is still shown, which proves that the drop itself
    // stored it. Its new StationID then finds the node in the tree.
    const QString added = Stored("select StationID from Stations where CertificationID = 2 and Name = 'Fixed'");
    ASSERT_NE(added, "<none>");
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    EXPECT_GE(view->FindNode("Station", "StationID = " + added), 0);

    // A station moved on the diagram is stored as the user leaves the node.
    const QPointF from = diagram->StationPlace(201) + QPointF(210, 210);
    // Station places are scene coordinates and mouse events need viewport pixels. The point lies
    // 210 units inside the picture's top left corner, so the press lands on the station.
    const QPoint p = diagram->canvas()->mapFromScene(from);
    QTest::mousePress(diagram->canvas()->viewport(), Qt::LeftButton, {}, p);
    // The event is built by hand to say that no button changed while the left one is held; this
    // makes it a drag and not a mere hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(60, 0)),
                     diagram->canvas()->viewport()->mapToGlobal(QPointF(p + QPoint(60, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(diagram->canvas()->viewport(), &move);
    QTest::mouseRelease(diagram->canvas()->viewport(), Qt::LeftButton, {}, p + QPoint(60, 0));
    const QString left = QString::number(diagram->StationPlace(201).x());
    // Guards the comparison below: had the drag moved nothing, the diagram and the database would
    // agree on the old place and the test would pass without a store.
    ASSERT_NE(left, "1200");
    Select("Links");
    // Left is also the name of an SQL function, so the column stands in brackets.
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), left);
    EXPECT_FALSE(diagram->isVisible());
}

// While shown, the diagram holds its commands and shows the station or link menu that fits the
// selection; leaving the node gives them back and hides its menus.
TEST_F(TreeDiagramTest, DiagramHoldsItsCommandsWhileShown)
{
    clsActionMgr* am = window->ActionMgr();
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    // Ownership is compared by the diagram's handle, which is how the action manager records who
    // holds a command.
    for (const char* name : {"CertificationLinkMode", "Station", "StationRename", "Link", "LinkDelete", "StationGeneric"})
        EXPECT_EQ(am->GetAction(name)->Owner(), diagram->Handle()) << name;
    EXPECT_TRUE(am->GetAction("Certification")->Visible);
    EXPECT_FALSE(am->GetAction("EditCopy")->Enabled);

    // One step with the command states expected after it; what names the step in failure messages.
    struct Case {
        const char* what;
        std::function<void()> act;
        bool station, link, linkModePressed, renameEnabled;
    };
    // The cases build on one another and must run in this order. Link mode is entered with station
    // 201 selected and hides the Station menu; leaving link mode does not bring that menu back, so
    // the selection is not restored.
    const Case cases[] = {
        {"nothing selected", [] {}, false, false, false, false},
        {"a station",
         [diagram] {
             const QPoint p = diagram->canvas()->mapFromScene(diagram->StationRect(201).center());
             QTest::mousePress(diagram->canvas()->viewport(), Qt::LeftButton, {}, p);
             QTest::mouseRelease(diagram->canvas()->viewport(), Qt::LeftButton, {}, p);
         },
         true, false, false, true},
        {"link mode", [diagram] { diagram->SetLinkMode(true); }, false, false, true, true},
        {"link mode left", [diagram] { diagram->SetLinkMode(false); }, false, false, false, true},
    };
    for (const Case& c : cases) {
        c.act();
        EXPECT_EQ(am->GetAction("Station")->Visible, c.station) << c.what;
        EXPECT_EQ(am->GetAction("Link")->Visible, c.link) << c.what;
        EXPECT_EQ(am->GetAction("CertificationLinkMode")->Pressed, c.linkModePressed) << c.what;
        EXPECT_TRUE(am->GetAction("CertificationLinkMode")->Enabled) << c.what;
        // StationRename is compared only where the Station menu is expected to show.
        if (c.station) {
            EXPECT_EQ(am->GetAction("StationRename")->Enabled, c.renameEnabled) << c.what;
        }
    }

    // Leaving the node must undo everything: ownership is given up, both menus hide, and the link
    // mode and palette commands go off. Only the Certification menu stays, as it belongs to the
    // tree as well.
    Select("Links");
    for (const char* name : {"CertificationLinkMode", "Station", "Link", "StationRename"})
        EXPECT_FALSE(am->GetAction(name)->IsOwnedBy(diagram->Handle())) << name;
    EXPECT_FALSE(am->GetAction("Station")->Visible);
    EXPECT_FALSE(am->GetAction("Link")->Visible);
    EXPECT_FALSE(am->GetAction("CertificationLinkMode")->Enabled);
    EXPECT_FALSE(am->GetAction("CertificationLinkMode")->Pressed);
    EXPECT_FALSE(am->GetAction("CertificationStationsPalette")->Enabled);
    EXPECT_TRUE(am->GetAction("Certification")->Visible) << "the certification's tree keeps its menu";
}

// A right press opens the menu that fits what was pressed; in link mode the pointer tells whether a
// station can start or end a link, and a click on the banner ends link mode.
TEST_F(TreeDiagramTest, PopupMenusPointerAndBannerOfTheDiagram)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    QWidget* viewport = diagram->canvas()->viewport();
    // Returns the title of the open pop-up menu and hides it, so that the next press starts with
    // none open. With no menu open the title stays a null string, which compares equal to "".
    auto shownMenu = [this] {
        QString title;
        for (QMenu* m : window->findChildren<QMenu*>())
            if (m->isVisible()) {
                title = m->title();
                m->hide();
            }
        return title;
    };
    auto at = [diagram](QPointF twips) { return diagram->canvas()->mapFromScene(twips); };
    const QPointF station = diagram->StationRect(201).center();
    // A spot clear of both stations and their link, standing for the background.
    const QPointF empty(14000, 11000);
    struct Case {
        const char* what;
        QPointF where;
        const char* menu;
    };
    // The ampersand in the expected titles marks the menu's access key and is part of the title.
    for (const Case& c : {Case{"station", station, "&Station"}, Case{"background", empty, "&Certification"}}) {
        QTest::mousePress(viewport, Qt::RightButton, {}, at(c.where));
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at(c.where));
        EXPECT_EQ(shownMenu(), c.menu) << c.what;
    }

    window->ActionMgr()->DoClick("CertificationLinkMode");
    ASSERT_EQ(diagram->Mode(), 1);
    QTest::mousePress(viewport, Qt::RightButton, {}, at(empty));
    EXPECT_EQ(shownMenu(), "") << "no menu in link mode";
    struct Over {
        qint64 station;
        Qt::CursorShape shape;
    };
    // No start station has been chosen yet, so the pointer answers whether a link can start here:
    // 202 refuses, 201 allows it.
    for (const Over& o : {Over{202, Qt::ForbiddenCursor}, Over{201, Qt::ArrowCursor}}) {
        const QPointF p = at(diagram->StationRect(o.station).center());
        // No button is held, so this is a plain hover, unlike the drags elsewhere.
        QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(viewport->cursor().shape(), o.shape) << o.station;
    }
    QLabel* banner = nullptr;
    // The banner is found by its text among the diagram's labels.
    for (QLabel* l : diagram->findChildren<QLabel*>())
        if (l->text() == "LINK MODE !!")
            banner = l;
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->isVisible());
    // One click on the banner must bring three things into step: the diagram's mode, the pressed
    // state of the command and the banner itself.
    QTest::mouseClick(banner, Qt::LeftButton);
    EXPECT_EQ(diagram->Mode(), 0);
    EXPECT_FALSE(window->ActionMgr()->GetAction("CertificationLinkMode")->Pressed);
    EXPECT_FALSE(banner->isVisible());
}

// The tree follows what the diagram does to its stations and links, without being reloaded: a
// pressed station is the one the tree marks, link mode withdraws that mark, and deleted stations
// and links leave the tree with their nodes.
TEST_F(TreeDiagramTest, TreeFollowsTheDiagramsSelectionAndDeletions)
{
    // Both branches are opened first so that the station and link nodes are there to be marked and
    // removed. Finding link 5 now gives meaning to the later check that it is gone.
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    view->ExpandNode(view->FindNodeByEntity("Links"));
    ASSERT_GE(view->FindNode("Link", "LinkID = 5"), 0);
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    QWidget* viewport = diagram->canvas()->viewport();
    auto press = [&](QPointF twips) {
        const QPoint p = diagram->canvas()->mapFromScene(twips);
        QTest::mousePress(viewport, Qt::LeftButton, {}, p);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, p);
    };
    // A node counts as marked when its label cell has the marking text colour. FindNode gives a
    // negative row for a missing node, which counts as not marked and keeps the cell from being
    // read.
    auto marked = [&](const QString& entity, const QString& key) {
        const int row = view->FindNode(entity, key);
        return row >= 0 && CLng(view->Tree()->Cell(FlexGrid::CellForeColor, row, frmTreeView::colLabel)) == 0xFF0000;
    };

    press(diagram->StationRect(201).center());
    EXPECT_TRUE(marked("Station", "StationID = 201"));
    window->ActionMgr()->DoClick("CertificationLinkMode");
    ASSERT_EQ(diagram->Mode(), 1);
    EXPECT_FALSE(marked("Station", "StationID = 201")) << "link mode withdraws the station selection";
    // In link mode the first press chooses the start station and marks it; the second chooses the
    // end. The refused end drops the start as well but stays in link mode, so the user can begin
    // again.
    press(diagram->StationRect(201).center());
    EXPECT_TRUE(marked("Station", "StationID = 201")) << "the start station";
    press(diagram->StationRect(202).center()); // refused: the link exists already
    EXPECT_EQ(diagram->Mode(), 1);
    EXPECT_FALSE(marked("Station", "StationID = 201")) << "back to choosing a start station";
    // Link mode has to be off again before the next presses, which are meant to select a link and
    // a station.
    window->ActionMgr()->DoClick("CertificationLinkMode");

    // The link, pressed on its line, then the station that remains of it.
    press((diagram->StationRect(201).center() + diagram->StationRect(202).center()) / 2);
    // SelectedLine() is a position among the diagram's lines, not a LinkID: link 5 is the only
    // line and so has index 0. The midpoint between the two station centres lies on it.
    ASSERT_EQ(diagram->SelectedLine(), 0);
    // The answer is lined up before the command, because the confirmation is asked while DoClick
    // is still running.
    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("LinkDelete");
    EXPECT_EQ(Stored("select count(*) from Links where LinkID = 5"), "0");
    EXPECT_LT(view->FindNode("Link", "LinkID = 5"), 0);
    press(diagram->StationRect(202).center());
    dialogs.Answer(vbYes);
    window->ActionMgr()->DoClick("StationDelete");
    QApplication::processEvents();
    EXPECT_EQ(Stored("select count(*) from Stations where StationID = 202"), "0");
    EXPECT_LT(view->FindNode("Station", "StationID = 202"), 0);
    EXPECT_GE(view->FindNode("Station", "StationID = 201"), 0) << "the rest of the tree stays";
}

// Back on the diagram after another node, no station is left marked that the tree no longer means:
// the station commands would act elsewhere.
TEST_F(TreeDiagramTest, ComingBackToTheDiagramLeavesNoStaleStationSelection)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    const QPoint p = diagram->canvas()->mapFromScene(diagram->StationRect(201).center());
    QTest::mousePress(diagram->canvas()->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(diagram->canvas()->viewport(), Qt::LeftButton, {}, p);
    // Without a selection to begin with, the checks after coming back would prove nothing.
    ASSERT_EQ(diagram->SelectedStation(), 201);
    ASSERT_TRUE(window->ActionMgr()->GetAction("Station")->Visible);
    Select("Links");
    Select("Diagram");
    // 0 stands for no station selected; the status text and the Station menu must agree with it.
    EXPECT_EQ(diagram->SelectedStation(), 0);
    EXPECT_EQ(diagram->StatusText(), "Ready");
    EXPECT_FALSE(window->ActionMgr()->GetAction("Station")->Visible);
}

// The station's pop-up menu holds the tree's commands too; they act on the station pressed.
TEST_F(TreeDiagramTest, StationPopupRunsTheTreesCommandsOnThePressedStation)
{
    // The new transmitter is later looked up below station 201, so the station's branch is opened
    // beforehand.
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    const QPoint p = diagram->canvas()->mapFromScene(diagram->StationRect(201).center());
    QTest::mousePress(diagram->canvas()->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(diagram->canvas()->viewport(), Qt::RightButton, {}, p);
    QMenu* popup = nullptr;
    for (QMenu* m : window->findChildren<QMenu*>())
        if (m->isVisible())
            popup = m;
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->title(), "&Station");
    QAction* addNew = nullptr;
    // Searches the menu and its submenus at any depth. It is a std::function because a lambda
    // cannot call itself by name; the ampersands are removed so that access keys do not matter to
    // the comparison.
    std::function<void(QMenu*)> find = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (QString(a->text()).remove(QLatin1Char('&')) == "Add New Transmitter")
                addNew = a;
            if (a->menu())
                find(a->menu());
        }
    };
    find(popup);
    ASSERT_NE(addNew, nullptr);
    popup->hide();
    // The handler is registered before the trigger, since the dialog runs modally inside it. It
    // fills in the name and presses OK as a user would.
    dialogs.OnModal("frmNomenclature", [](QObject* d) {
        auto* dialog = qobject_cast<frmNomenclature*>(d);
        dialog->NomenclatureBox()->setText("HPR-9 Coastal");
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        return ModalAccepted;
    });
    addNew->trigger();
    const QString tx = Stored("select TxID from Transmitter where TxNomenclature = 'HPR-9 Coastal'");
    ASSERT_NE(tx, "<none>") << shownTexts().join(" | ").toStdString();
    // The transmitter must be tied to the pressed station in the database and hang below that same
    // station in the tree.
    EXPECT_EQ(Stored("select StationID from StationTransmitter where TxID = " + tx), "201");
    const int node = view->FindNode("Transmitter", "TxID = " + tx);
    ASSERT_GE(node, 0);
    EXPECT_TRUE(view->IsNodeEntityAndKey(view->GetParentNode(node), "Station", "StationID = 201"));
}

// The palette follows its button; closed by the user, its button is no longer pressed and it stays
// closed when the user comes back to the diagram.
TEST_F(TreeDiagramTest, ClosingThePaletteReleasesItsButton)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    ASSERT_NE(diagram->Palette(), nullptr);
    clsActionMgr* am = window->ActionMgr();
    // Two clicks cover both states, whichever one the palette starts in: each time its visibility
    // and the status text must follow the button.
    for (int click = 0; click < 2; ++click) {
        am->DoClick("CertificationStationsPalette");
        const bool pressed = am->Pressed("CertificationStationsPalette");
        EXPECT_EQ(diagram->Palette()->isVisible(), pressed);
        EXPECT_EQ(diagram->StatusText(), pressed ? "Drag a station to diagram." : "");
    }
    // Two toggles end where they began, so the button is pressed here only if it is still up; the
    // rest of the test needs an open palette.
    if (!am->Pressed("CertificationStationsPalette"))
        am->DoClick("CertificationStationsPalette");
    ASSERT_TRUE(diagram->Palette()->isVisible());
    // Closes the window directly, without its button, so the release of the button has to come
    // from the palette.
    diagram->Palette()->close();
    EXPECT_FALSE(diagram->Palette()->isVisible());
    EXPECT_FALSE(am->Pressed("CertificationStationsPalette"));
    Select("Links");
    Select("Diagram");
    EXPECT_FALSE(diagram->Palette()->isVisible());
    EXPECT_FALSE(am->Pressed("CertificationStationsPalette"));
}

// Runs the whole path from the menu command through the dialog to the stored records and the tree
// window that opens on them.
TEST_F(TreeDiagramTest, FileNewCertificationOpensTheNewTreeOnItsDiagram)
{
    ProgramWindows::Install(*window);
    dialogs.OnModal("frmNewSystem", [](QObject* d) {
        auto* dialog = qobject_cast<frmNewSystem*>(d);
        dialog->SystemBox()->setText("Quarry Relay");
        dialog->StageOption(1)->setChecked(true);
        dialog->OKButton()->click();
        // The result is read after the click, so if the dialog does not accept the input it is
        // reported as rejected and no certification is found below.
        return dialog->result() == QDialog::Accepted ? ModalAccepted : ModalRejected;
    });
    window->ActionMgr()->DoClick("FileNewCertification");
    QApplication::processEvents();
    // The options count from 0 and the stored stages from 1: StageOption(1) is stored as Stage 2.
    const QString id = Stored("select CertificationID from Certification where System = 'Quarry Relay' and Stage = 2");
    ASSERT_NE(id, "<none>");
    EXPECT_EQ(Stored("select count(*) from CertificationStatusLog where CertificationID = " + id +
                     " and Status in ('CREATED BY', 'MODIFIED BY')"),
              "2");
    EXPECT_TRUE(window->ActionMgr()->Pressed("CertificationStationsPalette"));
    frmTreeView* tree = nullptr;
    // The key built from the new CertificationID tells the new tree from other tree windows.
    for (frmTreeView* t : window->findChildren<frmTreeView*>())
        if (t->LogicalRecordSqlKey() == "CertificationID = " + id)
            tree = t;
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetNodeEntity(tree->CurrentRow()), "Diagram");
}

namespace {

// Drags the station's picture by dx twips to the right, with the mouse.
void DragStation(ctlDiagramEditor* diagram, qint64 station, int dxPixels)
{
    QWidget* viewport = diagram->canvas()->viewport();
    // The distance is added after the conversion to viewport pixels, so how far the station moves
    // in scene units depends on the canvas scale. Callers therefore read the new place from
    // StationPlace().
    const QPoint p = diagram->canvas()->mapFromScene(diagram->StationRect(station).center());
    QTest::mousePress(viewport, Qt::LeftButton, {}, p);
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(dxPixels, 0)),
                     viewport->mapToGlobal(QPointF(p + QPoint(dxPixels, 0))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, p + QPoint(dxPixels, 0));
}

}  // namespace

// A click on the drawing takes the focus, and with it the node clipboard's Copy, Cut and Paste
// off the menus; back in the tree they are the tree's again.
TEST_F(TreeDiagramTest, AClickOnTheDiagramTakesCopyCutAndPasteOff)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    QApplication::setActiveWindow(view.get());
    clsActionMgr* am = window->ActionMgr();
    view->Tree()->setFocus();
    QApplication::processEvents();
    // The three commands are switched on by hand while the tree has the focus, so finding them off
    // afterwards can only come from the click on the drawing.
    for (const char* a : {"EditCopy", "EditCut", "EditPaste"})
        am->EnableAction(a);
    QWidget* viewport = diagram->canvas()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, diagram->canvas()->mapFromScene(QPointF(14000, 11000)));
    QApplication::processEvents();
    ASSERT_TRUE(diagram->canvas()->hasFocus());
    for (const char* a : {"EditCopy", "EditCut", "EditPaste"})
        EXPECT_FALSE(am->GetAction(a)->Enabled) << a;
}

// The toolbar's Save stores a station moved on the diagram, without leaving the node.
TEST_F(TreeDiagramTest, SaveStoresAStationMovedOnTheDiagram)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    const QString before = Stored("select [Left] from Stations where StationID = 201");
    DragStation(diagram, 201, 60);
    const QString left = QString::number(diagram->StationPlace(201).x());
    // Shows that the drag moved the station; otherwise the old stored value would satisfy the
    // check after the save.
    ASSERT_NE(left, before);
    // The tree window is made active so that the Save command is directed to it.
    view->activateWindow();
    QApplication::setActiveWindow(view.get());
    window->ActionMgr()->DoClick("FileSave");
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), left);
    EXPECT_TRUE(diagram->isVisible());
}

// Two programs on one certification: the other stores a move of the station after this diagram
// was drawn; this diagram's older move is refused with the record editors' words, and the other's
// stands. Drawn again, the diagram stores again.
TEST_F(TreeDiagramTest, AMoveStoredByAnotherProgramIsNotOverwrittenByAnOlderDiagram)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    // Two rows change after the diagram was drawn: the station's place and the certification's
    // Timestamp. Both are read again below to show that the refused store altered neither.
    otherProgramStores({"update Stations set [Left] = 4321 where StationID = 201",
                        "update Certification set Timestamp = '2027-07-07 07:07:07' where CertificationID = 2"});
    // Earlier messages are dropped so that the single text expected below can only come from this
    // store.
    dialogs.ClearShown();
    DragStation(diagram, 201, 60);
    Select("Links");
    QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].startsWith("This Certification was changed by another user or program")) << texts[0].toStdString();
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), "4321");
    // The date is read back through CStr, which writes it as month/day/year with a 12-hour clock.
    EXPECT_EQ(Stored("select Timestamp from Certification where CertificationID = 2"), "7/7/2027 7:07:07 AM");
    // Shown again, it is drawn from what is stored now and stores a move.
    dialogs.ClearShown();
    Select("Diagram");
    // The place left by the refused drag is gone: the diagram has taken over the other program's
    // 4321, and from there the next move is stored without a message.
    EXPECT_EQ(diagram->StationPlace(201).x(), 4321);
    DragStation(diagram, 201, 60);
    const QString left = QString::number(diagram->StationPlace(201).x());
    Select("Links");
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(Stored("select [Left] from Stations where StationID = 201"), left);
}

// The other program deleted the certification: the diagram's store says so in words, and the
// window says so when it is shown again.
TEST_F(TreeDiagramTest, ACertificationAnotherProgramDeletedIsNamedSoInWords)
{
    Select("Diagram");
    auto* diagram = view->findChild<ctlDiagramEditor*>();
    ASSERT_NE(diagram, nullptr);
    otherProgramStores({"delete from Certification where CertificationID = 2"});
    dialogs.ClearShown();
    DragStation(diagram, 201, 60);
    Select("Links");
    QStringList texts = shownTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].startsWith("This Certification was deleted by another user or program")) << texts[0].toStdString();
    // BOF belongs to the wording of a raw recordset error, which must not reach the user in place
    // of the plain sentence.
    EXPECT_FALSE(texts[0].contains("BOF"));
    dialogs.ClearShown();
    // Activating the form stands for the window being shown again; the messages were cleared so
    // that this second notice is counted by itself.
    view->ActivateForm();
    texts = shownTexts();
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].startsWith("This Certification was deleted by another user or program")) << texts[0].toStdString();
    // With its record gone, the root node falls back to the entity's name in brackets.
    EXPECT_EQ(view->GetNodeLabel(0), "[Certification]");
}
