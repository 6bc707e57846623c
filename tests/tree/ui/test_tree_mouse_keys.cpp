// The record tree under the user's keys and mouse: moving, expanding and collapsing with the keys,
// Shift-click opening a whole branch, double-click, the hand over a node that can be dragged and
// the selection that a held button cannot drag along.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSet>
#include <QTest>

#include "../../shell/ui/ShellUiFixture.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/SecurityInformationOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

class TreeMouseKeysTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        loginAs("DARE");
        ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
        view = std::make_unique<frmTreeView>();
        view->SetConnection(window->Connection());
        view->SetDD_Dsp(window->DD_Dsp());
        view->SetAccessRights(window->AccessRights());
        view->LoadForm();
        view->SetRootEntity("Certification");
        view->SetLogicalRecordSqlKey("CertificationID = 2");
        view->resize(900, 1400);
        view->show();
        view->ActivateForm();
        grid()->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        view.reset();
        MainWindowTest::TearDown();
    }
    FlexGrid* grid() const { return view->Tree(); }
    QPoint at(int row) const
    {
        grid()->scrollTo(grid()->model()->index(row, frmTreeView::colLabel));
        return grid()->visualRect(grid()->model()->index(row, frmTreeView::colLabel)).center();
    }
    QString selected() const { return view->GetNodeEntity(view->CurrentRow()); }
    void select(const QString& entity)
    {
        const int row = view->FindNodeByEntity(entity);
        ASSERT_GE(row, 0) << entity.toStdString();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(row));
        QApplication::processEvents();
        ASSERT_EQ(selected().toStdString(), entity.toStdString());
    }
    // A move of the mouse with the buttons given held.
    void moveTo(int row, Qt::MouseButtons buttons)
    {
        const QPoint p = at(row);
        QMouseEvent move(QEvent::MouseMove, p, grid()->viewport()->mapToGlobal(p), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(grid()->viewport(), &move);
    }
    bool loaded(int row) const { return !view->IsPlaceholder(row + 1); }
    std::unique_ptr<frmTreeView> view;
};

}  // namespace

TEST_F(TreeMouseKeysTest, KeysMoveExpandAndCollapse)
{
    struct Case {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
    };
    const Case moves[] = {
        {"Certification", Qt::Key_Down, Qt::NoModifier, "General Information"},
        {"General Information", Qt::Key_Up, Qt::NoModifier, "Certification"},
        {"Diagram", Qt::Key_Down, Qt::NoModifier, "Links"},  // collapsed: its stations are passed over
        {"Links", Qt::Key_Up, Qt::NoModifier, "Diagram"},
        {"Links", Qt::Key_Home, Qt::NoModifier, "Certification"},
        {"Links", Qt::Key_Up, Qt::ControlModifier, "Certification"},
        {"Diagram", Qt::Key_Return, Qt::NoModifier, "Diagram"},
    };
    for (const Case& c : moves) {
        select(c.from);
        QTest::keyClick(grid(), c.key, c.modifiers);
        EXPECT_EQ(selected().toStdString(), c.to) << c.from << " " << c.key;
        EXPECT_EQ(view->SelectedEntity().toStdString(), c.to) << c.from << " " << c.key;
    }
    // End goes to the last row.
    select("Certification");
    QTest::keyClick(grid(), Qt::Key_End);
    EXPECT_EQ(view->CurrentRow(), grid()->Rows() - 1);

    // Right loads and opens one level; Left closes it; the node stays selected.
    select("Diagram");
    const int diagram = view->CurrentRow();
    ASSERT_FALSE(loaded(diagram));
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_TRUE(view->IsNodeExpanded(diagram));
    EXPECT_TRUE(grid()->selectionModel()->isSelected(grid()->model()->index(diagram - grid()->FixedRows(), grid()->OutlineCol())))
        << "the node opened stays shown selected";
    EXPECT_EQ(view->GetNodeEntity(diagram + 1), "Station");
    EXPECT_TRUE(view->IsPlaceholder(diagram + 2));  // the station's equipment waits
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(selected().toStdString(), "Station");
    QTest::keyClick(grid(), Qt::Key_Up);
    QTest::keyClick(grid(), Qt::Key_Left);
    EXPECT_FALSE(view->IsNodeExpanded(diagram));
    EXPECT_EQ(view->CurrentRow(), diagram);

    // Shift+Right loads and opens every level below the node.
    select("Links");
    const int links = view->CurrentRow();
    QTest::keyClick(grid(), Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view->CurrentRow(), links);
    for (int r = links + 1; r <= view->GetLastDescendantNode(links); ++r)
        EXPECT_FALSE(view->IsPlaceholder(r)) << r;
}

TEST_F(TreeMouseKeysTest, ShiftClickOpensTheWholeBranchOnce)
{
    const int diagram = view->FindNodeByEntity("Diagram");
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(diagram));
    EXPECT_EQ(selected().toStdString(), "Diagram");
    // Shift opens the branch; it highlights no range of nodes from the one selected before.
    QSet<int> highlighted;
    for (const QModelIndex& index : grid()->selectionModel()->selectedIndexes())
        highlighted.insert(index.row() + grid()->FixedRows());
    EXPECT_EQ(highlighted, QSet<int>({diagram}));
    ASSERT_GT(view->GetLastDescendantNode(diagram), diagram + 2);
    for (int r = diagram + 1; r <= view->GetLastDescendantNode(diagram); ++r)
        EXPECT_FALSE(view->IsPlaceholder(r)) << r;
    // The Shift of that click is over: another node opened by the keys loads one level.
    QApplication::processEvents();
    select("Location Information");
    const int location = view->CurrentRow();
    ASSERT_TRUE(view->IsPlaceholder(location + 1));
    QTest::keyClick(grid(), Qt::Key_Right);
    EXPECT_EQ(view->GetNodeEntity(location + 1), "Certification Stage");
    EXPECT_TRUE(view->IsPlaceholder(location + 2));

    // Shift-click on the node already selected opens its branch as well.
    QApplication::processEvents();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(location));
    EXPECT_FALSE(view->IsPlaceholder(location + 2));
    EXPECT_TRUE(view->IsNodeExpanded(location + 1));
}

TEST_F(TreeMouseKeysTest, DoubleClickOpensAndClosesANodeWithChildren)
{
    select("Diagram");
    const int diagram = view->CurrentRow();
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(diagram));
    EXPECT_TRUE(view->IsNodeExpanded(diagram));
    EXPECT_EQ(view->GetNodeEntity(diagram + 1), "Station");
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(diagram));
    EXPECT_FALSE(view->IsNodeExpanded(diagram));
    // A node without children stays as it is.
    select("General Information");
    const int general = view->CurrentRow();
    const bool before = view->IsNodeExpanded(general);
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(general));
    EXPECT_EQ(view->IsNodeExpanded(general), before);
    EXPECT_EQ(selected().toStdString(), "General Information");
}

TEST_F(TreeMouseKeysTest, HeldButtonNeverDragsTheSelectionAlong)
{
    // Dragging is off (the default): every move locks the selection to the pressed row.
    ASSERT_FALSE(view->AllowDragAndDropSetting());
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    const int station = view->FindNodeByEntity("Station");
    const int general = view->FindNodeByEntity("General Information");
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(station));
    EXPECT_EQ(view->CurrentRow(), station);
    moveTo(general, Qt::LeftButton);
    EXPECT_TRUE(view->SelectionLocked());
    EXPECT_EQ(view->CurrentRow(), station);
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(general));
    EXPECT_EQ(grid()->MousePointer(), FlexGrid::PointerDefault);
    // The keys still move it.
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_NE(view->CurrentRow(), station);
    // So does a click elsewhere.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(general));
    EXPECT_EQ(view->CurrentRow(), general);
}

TEST_F(TreeMouseKeysTest, HandShowsOverTheClickedNodeWhenItCanBeDragged)
{
    QFile ini(folder + "/" + modKavloUtilities::ProgramName() + ".ini");
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[TreeView]\nAllowDragAndDrop=True\n");
    ini.close();
    view->ReadDragAndDropSetting();
    ASSERT_TRUE(view->AllowDragAndDropSetting());
    view->ExpandNode(view->FindNodeByEntity("Diagram"));
    const int station = view->FindNodeByEntity("Station");
    const int links = view->FindNodeByEntity("Links");

    // A station can be copied: the hand shows over it once it was clicked, not elsewhere.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(station));
    ASSERT_TRUE(view->IsCopyable(station));
    moveTo(station, Qt::NoButton);
    EXPECT_EQ(grid()->MousePointer(), FlexGrid::PointerHand);
    EXPECT_FALSE(view->SelectionLocked());
    moveTo(links, Qt::NoButton);
    EXPECT_EQ(grid()->MousePointer(), FlexGrid::PointerDefault);
    moveTo(station, Qt::NoButton);
    EXPECT_EQ(grid()->MousePointer(), FlexGrid::PointerHand);

    // The root cannot be copied: no hand over it.
    moveTo(links, Qt::NoButton);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(0));
    ASSERT_FALSE(view->IsCopyable(0));
    moveTo(0, Qt::NoButton);
    EXPECT_EQ(grid()->MousePointer(), FlexGrid::PointerDefault);

    // Pressed away from the hand, a held button locks the selection on the pressed row.
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(links));
    moveTo(station, Qt::LeftButton);
    EXPECT_TRUE(view->SelectionLocked());
    EXPECT_EQ(view->CurrentRow(), links);
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(station));
    moveTo(station, Qt::NoButton);
    EXPECT_FALSE(view->SelectionLocked());
}

TEST_F(TreeMouseKeysTest, PressWhileAnEarlierOneIsHandledIsRefused)
{
    const int general = view->FindNodeByEntity("General Information");
    const int diagram = view->FindNodeByEntity("Diagram");
    // The first press is still being handled (no release, no return to the event loop yet).
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(general));
    EXPECT_EQ(view->CurrentRow(), general);
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(diagram));
    EXPECT_EQ(view->CurrentRow(), general);
    EXPECT_EQ(view->MouseDownRow(), general);
    // Once it is over, the next press selects.
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(general));
    QTest::mousePress(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(diagram));
    EXPECT_EQ(view->CurrentRow(), diagram);
    QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at(diagram));
}

TEST_F(TreeMouseKeysTest, MenuKeysSelectTheNodeAgainWithItsDialogOnlyTheMenuKeyWithout)
{
    int opened = 0;
    const SecurityInformationOpener::Opener saved = SecurityInformationOpener::Installed();
    SecurityInformationOpener::Installed() = [&](const SecurityInformationOpener::Request&) {
        ++opened;
        return false;
    };
    select("Diagram");
    QTest::keyClick(grid(), Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(selected(), "Security Information");
    EXPECT_EQ(opened, 0) << "moving onto the node opens nothing";
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int opens;
    };
    const Case cases[] = {
        {Qt::Key_Down, Qt::AltModifier, 1},  {Qt::Key_Insert, Qt::NoModifier, 1},
        {Qt::Key_Insert, Qt::ControlModifier, 1}, {Qt::Key_Delete, Qt::NoModifier, 1},
        {Qt::Key_Menu, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        opened = 0;
        QTest::keyClick(grid(), c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(selected(), "Security Information");
    }
    SecurityInformationOpener::Installed() = saved;
}
