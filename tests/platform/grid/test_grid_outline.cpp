#include "platform/grid/FlexGrid.h"

#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
// A tree in rows 0..8 (no fixed rows):
//   0 root
//   1   a
//   2     a1
//   3       a1x
//   4     a2
//   5   b
//   6   c
//   7     c1
//   8 second root
struct Tree : ::testing::Test {
    FlexGrid grid;
    void SetUp() override
    {
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.SetCols(2);
        grid.SetOutlineCol(1);
        const int levels[] = {1, 2, 3, 4, 3, 2, 2, 3, 1};
        const char* labels[] = {"root", "a", "a1", "a1x", "a2", "b", "c", "c1", "second"};
        grid.SetRows(0);
        for (int r = 0; r < 9; ++r) {
            grid.AddItem(QString("\t") + labels[r]);
            grid.SetRowOutlineLevel(r, levels[r]);
        }
    }
};
} // namespace

TEST_F(Tree, NodeQueries)
{
    struct Case { int row; int parent; int firstChild; int lastChild; int next; int previous; };
    const Case cases[] = {
        {0, -1, 1, 7, 8, -1},
        {1, 0, 2, 4, 5, -1},   // the last row of the subtree is a2, not a1x
        {2, 1, 3, 3, 4, -1},
        {3, 2, -1, -1, -1, -1},
        {4, 1, -1, -1, -1, 2},
        {5, 0, -1, -1, 6, 1},
        {6, 0, 7, 7, -1, 5},
        {8, -1, -1, -1, -1, 0},
        {-1, -1, -1, -1, -1, -1},
        {99, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(grid.GetNodeRow(c.row, FlexGrid::NodeParent), c.parent);
        EXPECT_EQ(grid.GetNodeRow(c.row, FlexGrid::NodeFirstChild), c.firstChild);
        EXPECT_EQ(grid.GetNodeRow(c.row, FlexGrid::NodeLastChild), c.lastChild);
        EXPECT_EQ(grid.GetNodeRow(c.row, FlexGrid::NodeNextSibling), c.next);
        EXPECT_EQ(grid.GetNodeRow(c.row, FlexGrid::NodePreviousSibling), c.previous);
    }
    // The last child of the root's subtree is the deepest last row, not the last direct child.
    EXPECT_EQ(grid.GetNodeRow(0, FlexGrid::NodeLastChild), 7);
}

TEST_F(Tree, CollapsingHidesTheSubtreeAndKeepsItsState)
{
    grid.SetIsCollapsed(1, FlexGrid::OutlineCollapsed);
    grid.SetIsCollapsed(2, FlexGrid::OutlineCollapsed);
    for (int r : {2, 3, 4})
        EXPECT_TRUE(grid.isRowHidden(r)) << r;
    EXPECT_FALSE(grid.isRowHidden(5));
    grid.SetIsCollapsed(1, FlexGrid::OutlineExpanded);
    EXPECT_FALSE(grid.isRowHidden(2));
    EXPECT_TRUE(grid.isRowHidden(3)) << "a1 is still collapsed";
    EXPECT_EQ(grid.IsCollapsed(2), FlexGrid::OutlineCollapsed);

    grid.Outline(2);
    EXPECT_EQ(grid.IsCollapsed(0), FlexGrid::OutlineExpanded);
    EXPECT_EQ(grid.IsCollapsed(1), FlexGrid::OutlineCollapsed);
    EXPECT_FALSE(grid.isRowHidden(5));
    EXPECT_TRUE(grid.isRowHidden(2));
}

TEST_F(Tree, InsertAndRemoveKeepTheOutline)
{
    // A new child of b, inserted after b's subtree.
    grid.AddItem("\tb1", 6);
    grid.SetRowOutlineLevel(6, 3);
    EXPECT_EQ(grid.GetNodeRow(5, FlexGrid::NodeFirstChild), 6);
    EXPECT_EQ(grid.GetNodeRow(6, FlexGrid::NodeParent), 5);
    EXPECT_EQ(grid.GetNodeRow(5, FlexGrid::NodeNextSibling), 7);
    grid.RemoveItem(6);
    EXPECT_EQ(grid.GetNodeRow(5, FlexGrid::NodeFirstChild), -1);
    EXPECT_EQ(grid.TextMatrix(6, 1), "c");
}

TEST_F(Tree, OutlineButtonRaisesEventsThatMayRefuse)
{
    grid.resize(300, 300);
    grid.SetColWidth(1, 3000);
    grid.show();
    std::vector<std::pair<int, int>> after;
    bool refuse = true;
    QObject::connect(&grid, &FlexGrid::BeforeCollapse, [&](int, int, bool& cancel) { cancel = refuse; });
    QObject::connect(&grid, &FlexGrid::AfterCollapse, [&](int row, int state) { after.emplace_back(row, state); });
    const QRect cell = grid.visualRect(grid.model()->index(1, 1));
    // The button of a level-2 node sits in the second indentation step.
    const QPoint button(cell.left() + 16 + 8, cell.center().y());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(grid.IsCollapsed(1), FlexGrid::OutlineExpanded);
    EXPECT_TRUE(after.empty());
    refuse = false;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button);
    EXPECT_EQ(grid.IsCollapsed(1), FlexGrid::OutlineCollapsed);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], std::make_pair(1, int(FlexGrid::OutlineCollapsed)));
}

// Rows under a collapsed node (at any depth) and rows hidden themselves are not shown, whatever the
// shape of the outline; checked against the walk up through each row's parents.
TEST(OutlineVisibility, FollowsEveryCollapsedAncestor)
{
    std::srand(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        FlexGrid grid;
        grid.SetFixedCols(0);
        grid.SetCols(2);
        grid.SetOutlineCol(1);
        grid.SetRows(1);
        grid.SetFixedRows(1);
        const int rows = 60;
        for (int r = 1; r <= rows; ++r) {
            grid.AddItem(QString("\tn%1").arg(r));
            grid.SetRowOutlineLevel(r, 1 + std::rand() % 5);
        }
        for (int r = 1; r <= rows; ++r) {
            if (std::rand() % 4 == 0)
                grid.SetIsCollapsed(r, FlexGrid::OutlineCollapsed);
            if (std::rand() % 10 == 0)
                grid.SetRowHidden(r, true);
        }
        for (int r = 1; r <= rows; ++r) {
            bool expected = grid.RowHidden(r);
            for (int p = grid.GetNodeRow(r, FlexGrid::NodeParent); p >= 0 && !expected;
                 p = grid.GetNodeRow(p, FlexGrid::NodeParent))
                expected = grid.IsCollapsed(p) == FlexGrid::OutlineCollapsed;
            EXPECT_EQ(grid.isRowHidden(r - 1), expected) << "row " << r;
        }
    }
}

// Rows hidden below the heading stay hidden when the fixed rows grow over them (as a sort that
// keeps them in place does) and shrink back, also when no data row is hidden.
TEST(GridHiddenRows, StayHiddenWhenTheFixedRowsGrowOverThemAndShrinkBack)
{
    FlexGrid grid;
    grid.SetCols(1);
    grid.SetRows(9);
    grid.SetFixedRows(1);
    for (int r = 1; r < 9; ++r)
        grid.SetTextMatrix(r, 0, QString("r%1").arg(r));
    for (int r : {1, 2, 3, 4})
        grid.SetRowHidden(r, true);
    for (int fixed : {5, 1}) {
        SCOPED_TRACE(fixed);
        grid.SetFixedRows(fixed);
        for (int r = fixed; r < grid.Rows(); ++r)
            EXPECT_EQ(grid.isRowHidden(r - fixed), r <= 4) << "row " << r;
    }
}

// A column widened to the rows given fits the shown cells among them as AutoSize fits the
// column; cells under a collapsed node, rows outside the range and a wider column change nothing.
TEST_F(Tree, WidenColToRowsFitsTheShownCellsAndNeverNarrows)
{
    grid.resize(400, 300);
    grid.show();
    grid.SetTextMatrix(3, 1, "a1x with a label far longer than the others");
    grid.AutoSize(1);
    const int whole = grid.columnWidth(1);
    grid.SetTextMatrix(3, 1, "a1x");
    grid.AutoSize(1);
    const int narrow = grid.columnWidth(1);
    grid.SetTextMatrix(3, 1, "a1x with a label far longer than the others");
    ASSERT_LT(narrow, whole);
    struct Case {
        const char* what;
        bool collapsed;   // a1, whose child row 3 is the long one
        int row1, row2;
        int start;
        int expected;
    };
    const Case cases[] = {
        {"the row in range and shown", false, 2, 4, narrow, whole},
        {"the whole tree", false, 0, 8, narrow, whole},
        {"the row under a collapsed node", true, 0, 8, narrow, narrow},
        {"the row outside the range", false, 4, 8, narrow, narrow},
        {"a column wider already", false, 0, 8, whole + 50, whole + 50},
        {"rows past the end", false, 3, 99, narrow, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.SetIsCollapsed(2, c.collapsed ? FlexGrid::OutlineCollapsed : FlexGrid::OutlineExpanded);
        grid.setColumnWidth(1, c.start);
        grid.WidenColToRows(1, c.row1, c.row2);
        EXPECT_EQ(grid.columnWidth(1), c.expected);
    }
    // While drawing is suspended nothing is measured.
    grid.SetIsCollapsed(2, FlexGrid::OutlineExpanded);
    grid.setColumnWidth(1, narrow);
    grid.SetRedraw(false);
    grid.WidenColToRows(1, 0, 8);
    grid.SetRedraw(true);
    EXPECT_EQ(grid.columnWidth(1), narrow);
}
