// The tree's label column shows every label whole as nodes open and nodes are added, as it does
// when the tree is loaded, and keeps a width the user gave it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "TreeProgramFixture.h"
#include "TreeUiFixture.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmTreeView.h"

namespace {

class TreeLabelWidthTest : public TreeProgramTest
{
protected:
    // A receiver's frequency node holds an emission and sensitivity node whose label, one level
    // further in, is longer than any label the tree shows when it is loaded (SR-2700, approved;
    // SKR-4, unapproved).
    frmTreeView* openReceiver(const QString& key = "RxID = 2")
    {
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick("FileOpenReceiver");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (view) {
            view->Tree()->setFocus();
            QApplication::processEvents();
        }
        return view;
    }
    static int width(frmTreeView* view) { return view->Tree()->columnWidth(frmTreeView::colLabel); }
    // The width that shows every label in view whole, as the load sizes the column; the column is
    // left as it was.
    static int fitted(frmTreeView* view)
    {
        FlexGrid* grid = view->Tree();
        const int was = width(view);
        grid->AutoSize(frmTreeView::colLabel);
        const int fit = width(view);
        grid->setColumnWidth(frmTreeView::colLabel, was);
        return fit;
    }
    static QPoint center(frmTreeView* view, int row)
    {
        FlexGrid* grid = view->Tree();
        return grid->visualRect(grid->model()->index(row - grid->FixedRows(), frmTreeView::colLabel)).center();
    }
};

}  // namespace

TEST_F(TreeLabelWidthTest, ALabelLongerThanTheColumnShowsWholeHoweverItsNodeOpens)
{
    struct Case {
        const char* way;
        std::function<void(frmTreeView*, int)> open;
    };
    const Case cases[] = {
        {"Right", [](frmTreeView* v, int) { QTest::keyClick(v->Tree(), Qt::Key_Right); }},
        {"Shift+Right", [](frmTreeView* v, int) { QTest::keyClick(v->Tree(), Qt::Key_Right, Qt::ShiftModifier); }},
        {"the + button",
         [](frmTreeView* v, int row) {
             FlexGrid* grid = v->Tree();
             const QRect cell = grid->visualRect(grid->model()->index(row - grid->FixedRows(), frmTreeView::colLabel));
             // The button of a level-2 node sits in the second indentation step.
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 16 + 8, cell.center().y()));
         }},
        {"a double click",
         [](frmTreeView* v, int row) {
             QTest::mouseDClick(v->Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, center(v, row));
         }},
        {"ExpandNode", [](frmTreeView* v, int row) { v->ExpandNode(row); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        frmTreeView* view = openReceiver();
        ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
        const int frequency = view->FindNodeByEntity("RxFrequency");
        ASSERT_GE(frequency, 0);
        view->SelectNode(frequency, -1);
        QApplication::processEvents();
        ASSERT_FALSE(view->IsNodeExpanded(frequency));
        const int atLoad = width(view);
        ASSERT_EQ(atLoad, fitted(view)) << "the load sizes the column to its labels";

        c.open(view, frequency);
        QApplication::processEvents();
        ASSERT_TRUE(view->IsNodeExpanded(frequency));
        const int sensitivity = view->FindNodeByEntity("Sensitivity");
        ASSERT_GT(sensitivity, frequency);
        EXPECT_GT(fitted(view), atLoad) << "the new label is longer than the column was";
        EXPECT_GE(width(view), fitted(view)) << view->GetNodeLabel(sensitivity).toStdString();

        // Closed and opened again, and with a width the user gave it: the column does not narrow.
        view->Tree()->SetIsCollapsed(frequency, FlexGrid::OutlineCollapsed);
        const int wide = width(view) + 200;
        view->Tree()->setColumnWidth(frmTreeView::colLabel, wide);
        view->ExpandNode(frequency);
        EXPECT_EQ(width(view), wide);
        window->ActionMgr()->DoClick("FileClose");
        QApplication::processEvents();
    }
}

TEST_F(TreeLabelWidthTest, NodesAddedOrRenamedShowTheirLabelsWhole)
{
    frmTreeView* view = openReceiver("RxID = 6");
    ASSERT_NE(view, nullptr) << shownTexts().join(" | ").toStdString();
    const int frequency = view->FindNodeByEntity("RxFrequency");
    ASSERT_FALSE(view->IsNodeExpanded(frequency));
    const int atLoad = width(view);
    // A record added under the frequency shows its branch, the long label among it.
    const int added = view->AddChildNode(frequency, "Sensitivity", QString(), QString(), QString(), true, true, 99);
    ASSERT_GT(added, frequency) << shownTexts().join(" | ").toStdString();
    QApplication::processEvents();
    EXPECT_GT(width(view), atLoad);
    EXPECT_GE(width(view), fitted(view));

    // A node renamed to a longer name.
    const int root = 0;
    view->SetNodeLabel(root, view->GetNodeLabel(root) + QString(60, QLatin1Char('W')));
    EXPECT_GE(width(view), fitted(view));
}
