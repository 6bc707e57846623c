// The record tree window as a user meets it: File, Open, Certification, pick one, browse the
// tree, edit in the editor pane, leave the node.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "TreeUiFixture.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/DictionaryEditorWindows.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmGridEditor.h"
#include "editors/ui/frmRecordEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modKavloUtilitiesDetail.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/DiagramPane.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"
#include "LinkEditorStandIn.h"
#include "ProgrammingErrors.h"
#include "ScreenColours.h"
#include "ShownEditorControls.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

namespace {

class RecordingServices : public TreeRecordServices
{
public:
    void AddStatus(const QString& lr, const QString& key, int code) override
    {
        statuses << QString("%1 %2 %3").arg(lr, key).arg(code);
    }
    QStringList statuses;
};

class TreeViewTest : public MainWindowTest
{
protected:
    void startAs(const QStringList& roles = {})
    {
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        TreeViewOpener::Install(*window);
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
        for (const QString& r : roles)
            window->AccessRights()->AddAccessRight(r);
    }
    // File, Open, Certification, and the record of that key in the picker.
    frmTreeView* open(const QString& action, const QString& key)
    {
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick(action);
        return dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    }
    // Moves the tree's cursor as a click on the row does.
    void click(frmTreeView* view, int row) { view->Tree()->SetRow(row); }
    QStringList childEntities(frmTreeView* view, int row)
    {
        QStringList list;
        for (int c = view->GetFirstChildNode(row); c >= 0; c = view->GetNextSiblingNode(c))
            list << view->GetNodeEntity(c);
        return list;
    }
};

}  // namespace

TEST_F(TreeViewTest, OpenCertificationShowsItsTreeInDictionaryOrder)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    EXPECT_EQ(view->LogicalRecordName(), "Certification");
    EXPECT_EQ(view->GetNodeEntity(0), "Certification");
    // The caption names the root entity and the record's display id.
    clsDD_Dsp* dd = window->DD_Dsp();
    EXPECT_EQ(view->Caption(), "Tree View [Certification] " +
                                   dd->SqlIdToDisplayId(dd->ConvertLogicalRecordSqlKeyToSqlId(
                                       "CertificationID = 2", "Certification", window->Connection())));
    EXPECT_TRUE(view->Caption().contains(" - ")) << view->Caption().toStdString();
    EXPECT_FALSE(view->GetNodeLabel(0).isEmpty());
    const QStringList top = childEntities(view, 0);
    ASSERT_GE(top.size(), 6);
    EXPECT_EQ(top.mid(0, 6), QStringList({"General Information", "Spectrum Support", "Security Information", "Diagram",
                                          "Links", "Location Information"}));
    int previous = 0;
    for (int c = view->GetFirstChildNode(0); c >= 0; c = view->GetNextSiblingNode(c)) {
        EXPECT_GE(view->GetNodeDisplayOrder(c), previous) << view->GetNodeEntity(c).toStdString();
        previous = view->GetNodeDisplayOrder(c);
        EXPECT_FALSE(view->IsNodeExpanded(c));
        EXPECT_EQ(view->NodeLevel(c), 2);
    }
    // Two levels: the diagram's stations wait behind a placeholder until it is expanded.
    const int diagram = view->FindNodeByEntity("Diagram");
    EXPECT_TRUE(view->IsPlaceholder(diagram + 1));
    EXPECT_TRUE(view->ExpandNode(diagram));
    EXPECT_EQ(view->GetNodeEntity(diagram + 1), "Station");
    EXPECT_EQ(view->NodeLevel(diagram + 1), 3);
    EXPECT_FALSE(view->IsPlaceholder(diagram + 1));
    // The root is selected with its record in the editor.
    EXPECT_EQ(view->CurrentRow(), 0);
    EXPECT_EQ(window->StatusText(), frmTreeView::ReadyText());

    // Opening the same record again activates its window.
    EXPECT_EQ(open("FileOpenCertification", "CertificationID = 2"), view);
    EXPECT_EQ(window->FormMgr()->Count(), 1);
}

TEST_F(TreeViewTest, WithARecordOpenTheMenuBarHoldsTheSelectedNodesMenuOnly)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    const auto shownMenus = [this] {
        QStringList captions;
        for (QAction* a : window->menuBar()->actions())
            if (a->isVisible())
                captions << a->text().remove(QLatin1Char('&'));
        return captions.join(", ");
    };
    const QString expected = "File, Edit, Certification, Maintenance, Tools, Window, Help";
    EXPECT_EQ(shownMenus(), expected);
    // Selecting a node puts its own menu on the bar, beside the window's.
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    const int transmitter = view->FindNodeByEntity("Transmitter");
    QString menu;
    ASSERT_TRUE(view->PrepareNodeMenu(transmitter, menu, false));
    click(view, transmitter);
    const QString withNode = shownMenus();
    for (const QString& m : expected.split(", "))
        EXPECT_TRUE(withNode.contains(m)) << withNode.toStdString();
    EXPECT_NE(withNode, expected);
    EXPECT_TRUE(window->ActionMgr()->Visible(menu));
}

TEST_F(TreeViewTest, LabelsShowWholeAndTheMenuMarkLooksLikeAButton)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    FlexGrid* tree = view->Tree();
    tree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tree));
    const QFontMetrics fm(tree->font());
    int widest = 0;
    for (int r = 0; r < tree->Rows(); ++r)
        if (!tree->isRowHidden(r))
            widest = std::max(widest, fm.horizontalAdvance(view->GetNodeLabel(r)));
    EXPECT_GE(tree->columnWidth(frmTreeView::colLabel), widest);
    // The mark of a node's menu is a small raised button, not a bare triangle beside the outline's
    // own expand boxes.
    const QPixmap mark = qvariant_cast<QPixmap>(tree->Cell(FlexGrid::CellPicture, 0, frmTreeView::colMenuArrow));
    ASSERT_FALSE(mark.isNull());
    const QImage image = mark.toImage();
    EXPECT_EQ(image.pixelColor(image.width() / 2, 2), view->palette().color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 255);
}

TEST_F(TreeViewTest, SelectingNodesShowsTheirEditors)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    const int tx = view->FindNodeByEntity("Transmitter");
    ASSERT_GE(tx, 0);
    click(view, tx);
    EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
    EXPECT_EQ(view->RecordEditor()->Entity(), "Transmitter");
    EXPECT_EQ(view->RecordEditor()->DataRecordTableName(), "Transmitter");
    EXPECT_TRUE(view->RecordEditor()->isVisible());
    EXPECT_EQ(view->SelectedEntity(), "Transmitter");
    EXPECT_EQ(view->TopBranchRow(), view->FindNodeByEntity("Diagram"));

    const int grid = view->FindNodeByEntity("Stage Start Dates");
    click(view, grid);
    EXPECT_EQ(view->CurrentEditorKind(), "GridEditor");
    EXPECT_TRUE(view->GridEditor()->isVisible());
    EXPECT_FALSE(view->RecordEditor()->isVisible());
    // Its buttons stand beside the rows, with no finder above them.
    EXPECT_FALSE(view->GridEditor()->ShowFinder());
    ASSERT_TRUE(view->GridEditor()->AddButton()->isVisible());
    EXPECT_GT(view->GridEditor()->AddButton()->x(), view->GridEditor()->Grid()->geometry().right());

    // The diagram comes from the certification windows the program installs: it takes the pane.
    const int links = view->FindNodeByEntity("Links");
    ASSERT_GE(links, 0);
    ASSERT_FALSE(view->IsNodeExpanded(links));
    click(view, view->FindNodeByEntity("Diagram"));
    EXPECT_EQ(view->CurrentEditorKind(), "Diagram");
    // The links it draws open in the tree, down to their last level.
    EXPECT_TRUE(view->IsNodeExpanded(links));
    EXPECT_GE(view->FindNodeByEntity("RequestedMode"), 0);
    EXPECT_FALSE(view->GridEditor()->isVisible());
    EXPECT_FALSE(view->RecordEditor()->isVisible());
    {
        // Missing, it is a programming error and the data pane stays empty.
        const DiagramPane::Maker installed = DiagramPane::InstalledMaker();
        DiagramPane::InstalledMaker() = nullptr;
        frmTreeView* other = open("FileOpenCertification", "CertificationID = 1");
        ASSERT_NE(other, nullptr);
        testsupport::ExpectProgrammingErrors errors;
        click(other, other->FindNodeByEntity("Diagram"));
        DiagramPane::InstalledMaker() = installed;
        EXPECT_EQ(errors.Reported().size(), 1);
        EXPECT_FALSE(other->GridEditor()->isVisible());
        EXPECT_FALSE(other->RecordEditor()->isVisible());
    }
}

TEST_F(TreeViewTest, LeavingAnEditedNodeStoresIt)
{
    startAs({"Certifier"});
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    RecordingServices services;
    view->SetRecordServices(&services);
    const QString stampBefore = CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                                  "select Timestamp from Certification where CertificationID = 2"));
    click(view, view->FindNodeByEntity("General Information"));
    ctlRecordEditor* ed = view->RecordEditor();
    ASSERT_EQ(ed->Entity(), "General Information");
    ASSERT_FALSE(ed->ReadOnly());
    ed->DataRecord()->Fields("SPSDocketNum").SetValue(QStringLiteral("26/0001"));
    ed->DataRecord()->Fields("Approved").SetValue(QStringLiteral("Approved"));
    click(view, view->FindNodeByEntity("Spectrum Support"));
    EXPECT_EQ(CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                "select SPSDocketNum from Certification where CertificationID = 2")),
              "26/0001");
    EXPECT_NE(CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                "select Timestamp from Certification where CertificationID = 2")),
              stampBefore);
    EXPECT_EQ(services.statuses, QStringList{"Certification CertificationID = 2 6"});
    // The root and the caption name the record as it is stored now.
    RecordsetPtr stored = window->DD_Dsp()->GetLogicalRecordBySqlKey("CertificationID = 2", "Certification",
                                                                     window->Connection(), false);
    EXPECT_EQ(view->GetNodeLabel(0), window->DD_Dsp()->GetEntityInstanceName("Certification", stored));
    EXPECT_EQ(view->Caption(), "Tree View [Certification] " +
                                   window->DD_Dsp()->SqlIdToDisplayId(window->DD_Dsp()->ConvertLogicalRecordSqlKeyToSqlId(
                                       "CertificationID = 2", "Certification", window->Connection())));
    EXPECT_TRUE(view->Caption().contains("Approved")) << view->Caption().toStdString();
    EXPECT_EQ(view->NodePictureKey(0), "Approved");
    view->SetRecordServices(nullptr);
}

TEST_F(TreeViewTest, ASelectedNodesMenuStandsOnTheMenuBarAndTheStatusSaysSo)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    const int station = view->FindNode("Station", "StationID = 201");
    ASSERT_GE(station, 0);
    QString menu;
    ASSERT_TRUE(view->PrepareNodeMenu(station, menu, false)) << "a station has its menu";
    click(view, station);
    EXPECT_TRUE(window->ActionMgr()->Visible(menu)) << menu.toStdString();
    if (view->CurrentEditorKind() == "RecordEditor") {
        EXPECT_TRUE(view->StatusText().endsWith("Right-click node for options.  ")) << view->StatusText().toStdString();
    }
    click(view, view->FindNodeByEntity("General Information"));
    QString other;
    if (!view->PrepareNodeMenu(view->CurrentRow(), other, false) || other != menu) {
        EXPECT_FALSE(window->ActionMgr()->Visible(menu)) << "the station's menu leaves with it";
    }
}

// A node whose editor kind is the modal grid editor opens the grid editor in a window of its own
// on the node's rows, also when the keys move onto it; a row added there is stored; on an
// approved certification a user who is no certifier gets it read-only.
TEST_F(TreeViewTest, AModalGridEditorNodeOpensItsWindowOnTheNodesRows)
{
    {
        db::Connection dictionary;
        dictionary.Open("Data Source=" + folder + "/DD_Dsp.mdb");
        dictionary.Execute("update DD_Dsp_Entity set TreeViewEditor = 'GridEditorModal' where Entity = 'Remarks'");
        dictionary.Close();
    }
    startAs();
    const ConnectionPtr data = window->Connection();
    struct Shown {
        QString config;
        QString filter;
        bool readOnly;
        int rows;
    };
    QList<Shown> shown;
    dialogs.OnModal("frmGridEditor", [&](QObject* d) {
        auto* form = qobject_cast<frmGridEditor*>(d);
        form->show();
        shown << Shown{form->ConfigName(), form->Filter(), form->ReadOnly(), form->RecordCount()};
        if (!form->ReadOnly()) {
            dialogs.OnModal("frmRecordEditor", [](QObject* e) {
                auto* editor = qobject_cast<frmRecordEditor*>(e);
                editor->Editor()->DataRecord()->Fields("Remark").SetValue(QStringLiteral("Seen on the modal grid."));
                editor->OK();
                return ModalAccepted;
            });
            QTest::mouseClick(form->Editor()->AddButton(), Qt::LeftButton);
        }
        form->OK();
        return ModalAccepted;
    });
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int remarks = view->FindNodeByEntity("Remarks");
    ASSERT_GE(remarks, 0);
    click(view, view->FindNodeByEntity("Points of Contact"));
    ASSERT_TRUE(shown.isEmpty());
    view->Tree()->setFocus();
    QTest::keyClick(view->Tree(), Qt::Key_Up);
    EXPECT_EQ(view->CurrentRow(), remarks);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].config, "CertificationRemarkGrid");
    EXPECT_EQ(shown[0].filter, "CertificationID = 2");
    EXPECT_FALSE(shown[0].readOnly);
    EXPECT_EQ(shown[0].rows, 1);
    EXPECT_EQ(StoredValue(data, "select count(*) from CertificationRemark where CertificationID = 2"), "2");
    EXPECT_EQ(StoredValue(data, "select count(*) from CertificationRemark where CertificationID = 2 and "
                                "Remark = 'Seen on the modal grid.'"),
              "1");
    // The pane holds no editor while and after the window shows.
    EXPECT_EQ(view->CurrentEditorKind(), "GridEditorModal");
    EXPECT_FALSE(view->GridEditor()->isVisible());
    EXPECT_FALSE(view->RecordEditor()->isVisible());
    EXPECT_EQ(view->SelectedEntity(), "Remarks");

    frmTreeView* approved = open("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(approved, nullptr);
    const QString before = StoredValue(data, "select count(*) from CertificationRemark where CertificationID = 1");
    click(approved, approved->FindNodeByEntity("Remarks"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].filter, "CertificationID = 1");
    EXPECT_TRUE(shown[1].readOnly);
    EXPECT_EQ(shown[1].rows, 2);
    EXPECT_EQ(StoredValue(data, "select count(*) from CertificationRemark where CertificationID = 1"), before);
}

// A link opens its link information on a left click on its label only: not when the keys move
// onto it, nor on a click on its menu mark.
TEST_F(TreeViewTest, ALinkOpensItsInformationOnAClickOnItsLabelOnly)
{
    startAs();
    window->show();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Links"));
    const int link = view->FindNodeByEntity("Link");
    ASSERT_GE(link, 0);
    LinkEditorStandIn linkEditor;
    FlexGrid* tree = view->Tree();
    const auto clickAt = [&](int column) {
        const QModelIndex index = tree->model()->index(link - tree->FixedRows(), column);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QApplication::processEvents();
    };
    click(view, view->FindNodeByEntity("Links"));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(view->CurrentRow(), link);
    EXPECT_TRUE(linkEditor.calls.isEmpty()) << linkEditor.calls.join(", ").toStdString();
    click(view, view->FindNodeByEntity("Links"));
    clickAt(frmTreeView::colMenuArrow);
    ASSERT_EQ(view->CurrentRow(), link);
    EXPECT_TRUE(linkEditor.calls.isEmpty()) << linkEditor.calls.join(", ").toStdString();
    click(view, view->FindNodeByEntity("Links"));
    clickAt(frmTreeView::colLabel);
    ASSERT_EQ(view->CurrentRow(), link);
    EXPECT_EQ(linkEditor.calls.size(), 1) << linkEditor.calls.join(", ").toStdString();
}

// A right press selects the node under the mouse again, the selected one too: with Shift it opens
// the node's whole branch, a node with a dialog keeps the dialog closed, and the node's menu pops up.
TEST_F(TreeViewTest, ARightPressSelectsTheNodeAgainThenPopsUpItsMenu)
{
    startAs();
    window->show();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    FlexGrid* tree = view->Tree();
    LinkEditorStandIn linkEditor;
    const auto press = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QModelIndex index = tree->model()->index(row - tree->FixedRows(), frmTreeView::colLabel);
        tree->scrollTo(index);
        QTest::mouseClick(tree->viewport(), Qt::RightButton, modifiers, tree->visualRect(index).center());
        QApplication::processEvents();
    };
    const auto poppedUp = [&] {
        QString title;
        for (QMenu* m : window->findChildren<QMenu*>())
            if (m->isVisible()) {
                title = m->title();
                m->hide();
            }
        return title;
    };
    struct Case {
        const char* entity;
        bool selectedFirst;
    };
    for (const Case c : {Case{"Links", true}, Case{"Location Information", false}}) {
        SCOPED_TRACE(std::string(c.entity) + (c.selectedFirst ? ", selected" : ", not selected"));
        const int row = view->FindNodeByEntity(c.entity);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(view->IsPlaceholder(row + 1));
        click(view, c.selectedFirst ? row : 0);
        QApplication::processEvents();
        ASSERT_EQ(view->CurrentRow() == row, c.selectedFirst);
        QString menu;
        const bool hasMenu = view->PrepareNodeMenu(row, menu, false);
        poppedUp();
        press(row, Qt::ShiftModifier);
        EXPECT_EQ(view->CurrentRow(), row);
        for (int r = row + 1; r <= view->GetLastDescendantNode(row); ++r)
            EXPECT_FALSE(view->IsPlaceholder(r)) << r;
        EXPECT_EQ(!poppedUp().isEmpty(), hasMenu);
        if (hasMenu) {
            EXPECT_TRUE(window->ActionMgr()->Visible(menu)) << menu.toStdString();
        }
    }

    // A left click on the menu mark of another node selects it and pops up its menu.
    {
        const int links = view->FindNodeByEntity("Links");
        click(view, 0);
        QApplication::processEvents();
        poppedUp();
        const QModelIndex mark = tree->model()->index(links - tree->FixedRows(), frmTreeView::colMenuArrow);
        tree->scrollTo(mark);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(mark).center());
        QApplication::processEvents();
        EXPECT_EQ(view->CurrentRow(), links);
        EXPECT_FALSE(poppedUp().isEmpty());
    }

    // A link's information opens on a left click only.
    view->ExpandSubtree(view->FindNodeByEntity("Links"));
    const int link = view->FindNodeByEntity("Link");
    ASSERT_GE(link, 0);
    click(view, link);
    QApplication::processEvents();
    linkEditor.calls.clear();
    press(link, Qt::NoModifier);
    EXPECT_EQ(view->CurrentRow(), link);
    EXPECT_TRUE(linkEditor.calls.isEmpty()) << linkEditor.calls.join(", ").toStdString();
    EXPECT_FALSE(poppedUp().isEmpty());

    // Where the dictionary may be edited, Alt and the right button open the dictionary row of the
    // node's entity, on another node as on the selected one, and pop up no menu.
    struct SwitchOff {
        ~SwitchOff()
        {
            modKavloUtilities::detail::SetCommandLine(std::nullopt);
            modKavloUtilities::LoadPreferences();
        }
    } switchOff;
    modKavloUtilities::detail::SetCommandLine("kavlo.exe /E");
    modKavloUtilities::LoadPreferences();
    DictionaryEditorWindows::Install(*window->DD_Dsp());
    QStringList opened;
    dialogs.OnModal("frmRecordEditor", [&](QObject* dialog) {
        auto* shown = qobject_cast<frmRecordEditor*>(dialog);
        opened << shown->Title() + " " + CStr(shown->DataRecord()->Fields("Entity").Value());
        shown->Cancel();
        return ModalRejected;
    });
    const int general = view->FindNodeByEntity("General Information");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "another node" : "the selected node");
        opened.clear();
        press(general, Qt::AltModifier);
        EXPECT_EQ(view->CurrentRow(), general);
        EXPECT_EQ(opened, QStringList{"Display/Edit DD_Dsp_Entity General Information"});
        EXPECT_EQ(poppedUp(), "");
    }
}

// A press where there is no node leaves the node selected before: no node is selected and the
// editor pane is empty; a press on that node selects it again.
TEST_F(TreeViewTest, APressBelowTheNodesSelectsNothing)
{
    startAs();
    window->show();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    FlexGrid* tree = view->Tree();
    const int general = view->FindNodeByEntity("General Information");
    const QModelIndex index = tree->model()->index(general - tree->FixedRows(), frmTreeView::colLabel);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QApplication::processEvents();
    ASSERT_EQ(view->SelectedEntity(), "General Information");
    ASSERT_EQ(view->CurrentEditorKind(), "RecordEditor");
    const QModelIndex last = tree->model()->index(tree->Rows() - 1 - tree->FixedRows(), frmTreeView::colLabel);
    const QPoint below(tree->visualRect(last).center().x(), tree->visualRect(last).bottom() + 10);
    ASSERT_LT(below.y(), tree->viewport()->height());
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SCOPED_TRACE(button == Qt::LeftButton ? "left" : "right");
        QTest::mouseClick(tree->viewport(), button, {}, below);
        QApplication::processEvents();
        EXPECT_EQ(view->CurrentRow(), -1);
        EXPECT_EQ(view->SelectedEntity(), "");
        EXPECT_EQ(view->CurrentEditorKind(), "");
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
        QApplication::processEvents();
        EXPECT_EQ(view->CurrentRow(), general);
        EXPECT_EQ(view->SelectedEntity(), "General Information");
        EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
    }
}

// A node shows the mark of its menu only where the menu opens: a station of an approved
// certification offers a user who is no certifier nothing; the links' summary is for everybody.
TEST_F(TreeViewTest, TheMenuMarkStandsOnNodesWhoseMenuOpens)
{
    startAs();
    const struct {
        const char* certification;
        const char* station;
        bool stationMark;
    } cases[] = {{"CertificationID = 2", "StationID = 201", true}, {"CertificationID = 1", "StationID = 101", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.certification);
        frmTreeView* view = open("FileOpenCertification", c.certification);
        ASSERT_NE(view, nullptr);
        view->ExpandNode(view->FindNodeByEntity("Diagram"));
        const int station = view->FindNode("Station", c.station);
        ASSERT_GE(station, 0);
        EXPECT_EQ(view->NodeHasMenuArrow(station), c.stationMark);
        EXPECT_TRUE(view->NodeHasMenuArrow(view->FindNodeByEntity("Links")));
        // A click on the mark pops up what the mark promises, or nothing where there is none.
        QString menu;
        EXPECT_EQ(view->PrepareNodeMenu(station, menu, false), c.stationMark);
    }
}

// Whatever came in front of the Close button meanwhile, activating the window shows it again.
TEST_F(TreeViewTest, ActivationBringsTheCloseButtonInFront)
{
    startAs();
    window->show();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    auto* close = view->findChild<QPushButton*>("cmdClose");
    auto* panes = view->findChild<QSplitter*>("SSSplitter1");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(panes, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(close->isVisible());
    const QPoint middle = close->geometry().center();
    ASSERT_EQ(view->childAt(middle), close);
    panes->raise();
    ASSERT_NE(view->childAt(middle), close);
    window->FormMgr()->ActivateForm(view);
    EXPECT_EQ(view->childAt(middle), close);
}

// A window keeps its branches open and closed as the user left them, with its node and its
// editor, whatever another window does: another window opened and closed again, a link's
// information edited from the link's node.
TEST_F(TreeViewTest, AWindowKeepsItsBranchesNodeAndEditorWhateverOtherWindowsDo)
{
    startAs();
    window->show();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    FlexGrid* tree = view->Tree();
    const auto shape = [view, tree] {
        QStringList rows;
        // What the user sees: the rows shown, each open or closed.
        for (int r = tree->FixedRows(); r < tree->Rows(); ++r)
            if (!tree->isRowHidden(r - tree->FixedRows()))
                rows << QString::number(tree->IsCollapsed(r)) + " " + view->GetNodeLabel(r);
        return rows.join("\n").toStdString();
    };
    // A station of the diagram opened and its transmitter chosen; the rest stays closed.
    const int diagram = view->FindNodeByEntity("Diagram");
    ASSERT_TRUE(view->ExpandNode(diagram));
    int tx = -1;
    for (int station = view->GetFirstChildNode(diagram); station >= 0 && tx < 0;
         station = view->GetNextSiblingNode(station)) {
        view->ExpandNode(station);
        for (int c = view->GetFirstChildNode(station); c >= 0 && tx < 0; c = view->GetNextSiblingNode(c))
            if (view->GetNodeEntity(c) == "Transmitter")
                tx = c;
        if (tx < 0)
            tree->SetIsCollapsed(station, FlexGrid::OutlineCollapsed);
    }
    ASSERT_GE(tx, 0);
    click(view, tx);
    ASSERT_EQ(view->RecordEditor()->Entity(), "Transmitter");
    const QString txKey = view->GetNodeSqlKey(tx);
    const std::string before = shape();

    frmTreeView* other = open("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, view);
    ManagedForm* closing = other;
    ASSERT_TRUE(window->FormMgr()->CloseForm(closing, false));
    ASSERT_EQ(window->FormMgr()->CurrentForm(), view);
    EXPECT_EQ(shape(), before);
    EXPECT_EQ(view->GetNodeSqlKey(view->CurrentRow()), txKey);
    EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
    EXPECT_TRUE(view->RecordEditor()->isVisible());
    EXPECT_EQ(view->RecordEditor()->Entity(), "Transmitter");

    // The link opened one level, its information edited from its label: its children are read
    // again and stand as they stood.
    LinkEditorStandIn linkEditor;
    ASSERT_TRUE(view->ExpandNode(view->FindNodeByEntity("Links")));
    const int link = view->FindNodeByEntity("Link");
    ASSERT_GE(link, 0);
    ASSERT_TRUE(view->ExpandNode(link));
    const std::string links = shape();
    click(view, link);
    const QModelIndex index = tree->model()->index(link - tree->FixedRows(), frmTreeView::colLabel);
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    QApplication::processEvents();
    EXPECT_EQ(linkEditor.calls.size(), 1) << linkEditor.calls.join(", ").toStdString();
    EXPECT_EQ(shape(), links);
    EXPECT_EQ(view->CurrentRow(), link);
}

// Another tree window opened from the File menu and closed again with its Close button: the
// record editor comes back as it was left, at its item, with no cell editor open anywhere until
// the user edits (none over the headings, the current row where it was).
TEST_F(TreeViewTest, AnEditorComesBackAtItsItemWithoutACellEditorWhenAnotherWindowCloses)
{
    startAs({"Certifier"});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 3");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    const int tx = view->FindNode("Transmitter", "TxID = 5");
    ASSERT_GE(tx, 0);
    click(view, tx);
    ctlRecordEditor* ed = view->RecordEditor();
    ASSERT_EQ(ed->Entity(), "Transmitter");
    FlexGrid* grid = ed->Grid();
    const int model = ed->RowOfField("TxModel");
    ASSERT_GT(model, 1);
    const QModelIndex cell = grid->model()->index(model - grid->FixedRows(), 2);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QApplication::processEvents();
    ASSERT_EQ(ed->GridRow(), model);
    ASSERT_TRUE(ed->CurrentDataControl() && ed->CurrentDataControl()->isVisible());

    frmTreeView* other = open("FileOpenTransmitter", "TxID = 6");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other, view);
    auto* close = other->findChild<QPushButton*>("cmdClose");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTest::qWait(100);
    ASSERT_EQ(window->FormMgr()->CurrentForm(), view);
    ASSERT_EQ(ed->Entity(), "Transmitter");
    EXPECT_EQ(grid->Row(), model);
    EXPECT_EQ(ed->GridRow(), 0);
    EXPECT_EQ(ControlsShownOverGrid(ed), QStringList{});
}

// A value typed into the record editor and stored as the user leaves it, for another window or
// by Save: the editor is at the item the user left, with no control open, also when the user
// comes back to the window. A location's store shows its node again.
TEST_F(TreeViewTest, AStoredEditorStaysAtTheItemTheUserLeft)
{
    startAs({"Certifier"});
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Node {
        const char* certification;
        const char* entity;
        const char* key;
        const char* field;
        const char* stored;
    } nodes[] = {
        {"CertificationID = 3", "Transmitter", "TxID = 5", "TxModel", "select TxModel from Transmitter where TxID = 5"},
        {"CertificationID = 4", "Station Location", "LocationID = 9", "City",
         "select City from Location where LocationID = 9"},
    };
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.entity);
        frmTreeView* view = open("FileOpenCertification", n.certification);
        ASSERT_NE(view, nullptr);
        // No map is open: a stored location has no feature to move.
        struct WithoutMap : RecordingServices {
            void UpdateLocationFeature(const RecordsetPtr&, const QString&, const Variant&) override {}
        } services;
        view->SetRecordServices(&services);
        const auto given = qScopeGuard([view] { view->SetRecordServices(nullptr); });
        view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
        const int node = view->FindNode(n.entity, n.key);
        ASSERT_GE(node, 0);
        click(view, node);
        ctlRecordEditor* ed = view->RecordEditor();
        FlexGrid* grid = ed->Grid();
        const int item = ed->RowOfField(n.field);
        ASSERT_GT(item, 1);
        struct Leaving {
            const char* how;
            std::function<void()> leave;
        };
        const std::vector<Leaving> ways = {
            {"another window opened and this one chosen again",
             [&] {
                 frmTreeView* other = open("FileOpenTransmitter", "TxID = 6");
                 ASSERT_NE(other, nullptr);
                 ASSERT_NE(other, view);
                 window->FormMgr()->WindowMenuItemClick(int(window->FormMgr()->Forms().indexOf(view)));
             }},
            {"saved", [&] { window->ActionMgr()->DoClick("FileSave"); }},
        };
        for (const Leaving& w : ways) {
            SCOPED_TRACE(w.how);
            const QString typed = QString::fromLatin1(w.how).left(7);
            const QModelIndex cell = grid->model()->index(item - grid->FixedRows(), 2);
            grid->scrollTo(cell);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
            QApplication::processEvents();
            ASSERT_EQ(ed->GridRow(), item);
            auto* box = ed->CurrentDataControl() ? ed->CurrentDataControl()->findChild<QLineEdit*>() : nullptr;
            ASSERT_NE(box, nullptr);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            dialogs.ClearShown();
            w.leave();
            QApplication::processEvents();
            EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
            ASSERT_EQ(window->FormMgr()->CurrentForm(), view);
            EXPECT_EQ(StoredValue(window->Connection(), n.stored), typed);
            ASSERT_EQ(view->GetNodeSqlKey(view->CurrentRow()), n.key);
            EXPECT_EQ(grid->Row(), item);
            EXPECT_EQ(ed->GridRow(), 0);
            EXPECT_EQ(ControlsShownOverGrid(ed), QStringList{});
        }
    }
}

TEST_F(TreeViewTest, AGridEditorsNewClassColoursItsNodeWhenTheNodeIsLeft)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    const int remarks = view->FindNodeByEntity("Remarks");
    ASSERT_GE(remarks, 0);
    click(view, remarks);
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    ctlGridEditor* grid = view->GridEditor();
    ASSERT_TRUE(grid->SupportClassification());
    ASSERT_GT(grid->Grid()->Rows(), grid->Grid()->FixedRows());
    // A row stored from the grid editor's dialog came back secret.
    grid->Grid()->SetCell(FlexGrid::CellBackColor, grid->Grid()->FixedRows(), grid->Grid()->Cols() - 1,
                          Variant(modKavloUtilities::ClassificationBackgroundColor(3)));
    click(view, view->FindNodeByEntity("General Information"));
    EXPECT_EQ(CLng(view->Tree()->Cell(FlexGrid::CellBackColor, remarks, frmTreeView::colLabel)),
              modKavloUtilities::ClassLetterToColor("S"));
}

// After Save, "Last Modified" shows the time the record was just stored.
TEST_F(TreeViewTest, SaveShowsTheNewLastModified)
{
    startAs({"Certifier"});
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    click(view, view->FindNodeByEntity("General Information"));
    ctlRecordEditor* ed = view->RecordEditor();
    const int at = ed->RowOfField("Timestamp");
    ASSERT_GT(at, 0);
    const QString shownBefore = ed->Grid()->TextMatrix(at, 2);
    ed->DataRecord()->Fields("SPSDocketNum").SetValue(QStringLiteral("26/0001"));
    window->ActionMgr()->DoClick("FileSave");
    const QVariant stored = modAdoUtilities::ScalarQuery(window->Connection(),
                                                         "select Timestamp from Certification where CertificationID = 2");
    EXPECT_EQ(CStr(ed->DataRecord()->Fields("Timestamp").Value()), CStr(stored));
    EXPECT_NE(ed->Grid()->TextMatrix(at, 2), shownBefore);
    EXPECT_FALSE(ed->RecordChanged());
    EXPECT_EQ(CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                "select SPSDocketNum from Certification where CertificationID = 2")),
              "26/0001");
}

TEST_F(TreeViewTest, NonCertifierCannotChangeAnApprovedCertification)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    click(view, view->FindNodeByEntity("General Information"));
    ctlRecordEditor* ed = view->RecordEditor();
    EXPECT_TRUE(ed->ReadOnly());
    EXPECT_TRUE(view->StatusText().startsWith("(READONLY)"));
    const QString before = CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                             "select SPSDocketNum from Certification where CertificationID = 1"));
    ed->DataRecord()->Fields("SPSDocketNum").SetValue(QStringLiteral("99/9999"));
    dialogs.ClearShown();
    click(view, view->FindNodeByEntity("Spectrum Support"));
    EXPECT_EQ(CStr(modAdoUtilities::ScalarQuery(window->Connection(),
                                                "select SPSDocketNum from Certification where CertificationID = 1")),
              before);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().last().contains("but record is Approved and user is not a Certifier"));
    EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "General Information");
}

TEST_F(TreeViewTest, CertifierEditsAnApprovedCertification)
{
    startAs({"Certifier"});
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    click(view, view->FindNodeByEntity("General Information"));
    EXPECT_FALSE(view->RecordEditor()->ReadOnly());
}

// A stored antenna type whose code (its key) was edited keeps its name in the window's title and
// shows its stored row, and the next store finds it by the new code.
TEST_F(TreeViewTest, AStoredAntennaTypeFollowsItsNewCode)
{
    startAs({"Certifier"});
    window->ActionMgr()->DoClick("FileNewAntennaType");
    QApplication::processEvents();
    auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    ASSERT_NE(view, nullptr);
    ctlRecordEditor* ed = view->RecordEditor();
    ASSERT_EQ(view->windowTitle(), "Tree View [AntennaType] EDIT ME");
    ed->DataRecord()->Fields("AntennaTypeID").SetValue(977);
    ed->DataRecord()->Fields("AntennaTypeCode").SetValue(QStringLiteral("WALK TYPE"));
    window->ActionMgr()->DoClick("FileSave");
    QApplication::processEvents();
    EXPECT_EQ(view->windowTitle().toStdString(), "Tree View [AntennaType] WALK TYPE");
    EXPECT_EQ(view->LogicalRecordSqlKey().toStdString(), "AntennaTypeCode = 'WALK TYPE'");
    // The main window's record box names it by its new code too.
    EXPECT_TRUE(window->SecurityText().endsWith("[AntennaType] WALK TYPE")) << window->SecurityText().toStdString();
    ASSERT_TRUE(ed->DataRecord() && !ed->DataRecord()->IsEOF());
    // The number the program counts is no item of the editor; the row read again holds it.
    EXPECT_EQ(CStr(ed->DataRecord()->Fields("AntennaTypeID").Value()).toStdString(), "977");
    const int code = ed->RowOfField("AntennaTypeCode");
    ASSERT_GT(code, 0);
    EXPECT_EQ(ed->Grid()->TextMatrix(code, 2).toStdString(), "WALK TYPE");
    // The next change is stored on the renamed row.
    ed->DataRecord()->Fields("Code").SetValue(QStringLiteral("WLK"));
    window->ActionMgr()->DoClick("FileSave");
    EXPECT_EQ(StoredValue(window->Connection(), "select Code from AntennaType where AntennaTypeCode = 'WALK TYPE'"),
              "WLK");
}

// While a document window is open the maintenance commands wait for it to close, the commands of
// roles the user lacks stay hidden, and File, Import waits for the certifications to close.
TEST_F(TreeViewTest, WithACertificationOpenMaintenanceAndImportWaitAndRoleCommandsHide)
{
    const struct {
        QStringList roles;
        bool sync;
    } cases[] = {{{}, false}, {{"Certifier"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roles.join(',').toStdString());
        startAs(c.roles);
        clsActionMgr& am = *window->ActionMgr();
        EXPECT_TRUE(am.GetAction("Maintenance")->Enabled);
        EXPECT_TRUE(am.GetAction("FileImport")->Enabled);
        frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
        ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
        EXPECT_FALSE(am.GetAction("Maintenance")->Enabled);
        EXPECT_FALSE(am.GetAction("FileImport")->Enabled);
        EXPECT_FALSE(am.GetAction("MaintenanceRefreshDictionary")->Visible);
        EXPECT_EQ(am.GetAction("MaintenanceSyncComplianceChecks")->Visible, c.sync);
        EXPECT_FALSE(am.GetAction("FileNewPolicy")->Visible);
        // Another node, another activation: still so.
        view->ActivateForm();
        EXPECT_FALSE(am.GetAction("MaintenanceRefreshDictionary")->Visible);
        EXPECT_EQ(am.GetAction("MaintenanceSyncComplianceChecks")->Visible, c.sync);
        am.DoClick("FileClose");
        ASSERT_EQ(window->FormMgr()->Count(), 0);
        EXPECT_TRUE(am.GetAction("Maintenance")->Enabled);
        EXPECT_TRUE(am.GetAction("FileImport")->Enabled);
        window.reset();
    }
}

// A new screen font reaches the main window's menus and status bar and the tree windows open
// at the time, without a restart.
TEST_F(TreeViewTest, ANewScreenFontReachesTheMenusStatusBarAndOpenTrees)
{
    startAs();
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    ASSERT_NE(window->menuBar()->font().pointSize(), 14);
    testsupport::StoreScreenFont(QStringLiteral("Courier New"), 14);
    // As the preferences dialog leaves it after OK.
    modKavloUtilities::LoadPreferences();
    window->ActionMgr()->DoClick("BroadcastPreferencesChange");
    EXPECT_EQ(window->menuBar()->font().pointSize(), 14);
    for (QMenu* menu : window->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(menu->font().pointSize(), 14) << menu->title().toStdString();
    EXPECT_EQ(window->statusBar()->font().pointSize(), 14);
    EXPECT_EQ(window->findChild<QPlainTextEdit*>("txtStatus")->font().pointSize(), 14);
    EXPECT_EQ(view->Tree()->font().pointSize(), 14);
    testsupport::LoadDefaultScreenColours();
}

// Another program deleted the record shown: adding a row to it tells the user so, in words, and
// stores nothing.
TEST_F(TreeViewTest, ARowAddedToARecordAnotherProgramDeletedIsRefusedInWords)
{
    startAs();
    const ConnectionPtr data = window->Connection();
    frmTreeView* view = open("FileOpenAntenna", "AntID = 8");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    int remarks = -1;
    for (int r = 0; r < view->Tree()->Rows(); ++r)
        if (view->GetNodeEntity(r).endsWith("Remarks"))
            remarks = r;
    ASSERT_GE(remarks, 0);
    click(view, remarks);
    ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
    {
        db::Connection other;
        other.Open("Data Source=" + folder + "/KAVLO.mdb");
        other.Execute("delete from AntRemark where AntID = 8");
        other.Execute("delete from Antenna where AntID = 8");
        other.Close();
    }
    dialogs.ClearShown();
    dialogs.OnModal("frmRecordEditor", [](QObject* e) {
        auto* editor = qobject_cast<frmRecordEditor*>(e);
        editor->Editor()->DataRecord()->Fields("Remark").SetValue(QStringLiteral("Too late."));
        editor->OK();
        return ModalAccepted;
    });
    QTest::mouseClick(view->GridEditor()->AddButton(), Qt::LeftButton);
    const QStringList texts = TakeMessageTexts(dialogs);
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].contains("deleted by another user or program")) << texts[0].toStdString();
    EXPECT_FALSE(texts[0].contains("BOF")) << texts[0].toStdString();
    EXPECT_EQ(StoredValue(data, "select count(*) from AntRemark where AntID = 8"), "0");
}

// A tree window's own commands act on the tree window in front: with none open they are off (a
// script finds them not enabled), and a window that comes back has them as it left them, its
// diagram's choices included.
TEST_F(TreeViewTest, ItsCommandsAreOffWithoutATreeWindowAndComeBackAsTheWindowLeftThem)
{
    startAs();
    clsActionMgr* am = window->ActionMgr();
    for (const char* a : {"StationDelete", "LinkEdit", "CertificationAddStationNew"})
        EXPECT_FALSE(am->Enabled(a)) << a << " with no window open";
    frmTreeView* view = open("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(am->Enabled("CertificationAddStationNew"));
    // The diagram shown turns the palette on; a command this window turned off stays off.
    click(view, view->FindNodeByEntity("Diagram"));
    am->DisableAction("StationRename");
    const QHash<QString, bool> left = am->EnabledStatesOnlyOf("frmTreeView");

    frmTreeView* other = open("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(other, view);
    ManagedForm* closing = other;
    ASSERT_TRUE(window->FormMgr()->CloseForm(closing, false));
    ASSERT_EQ(window->FormMgr()->CurrentForm(), view);
    EXPECT_EQ(am->EnabledStatesOnlyOf("frmTreeView"), left);

    closing = view;
    ASSERT_TRUE(window->FormMgr()->CloseForm(closing, false));
    for (const char* a : {"StationDelete", "StationRename", "LinkEdit", "CertificationAddStationNew"})
        EXPECT_FALSE(am->Enabled(a)) << a << " after the last window closed";
}
