/*
 * Drives a shown grid with real scrolling, clicks and drags, and checks that fixed or frozen rows
 * and columns hold their place and stay usable while the other cells move. The base fixture fills
 * and shows the grid, and the derived one swaps its fixed cells for frozen ones. Positions come
 * from the grid's own twips geometry, turned into pixels. The tests compare those positions before
 * and after a scroll, compare grabbed images of the same area, and click at the same points, so
 * geometry, painting and hit testing must agree. Events are processed after a scroll or layout
 * change, before anything is measured.
 */
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridParts.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A heading row, a row-heading column and five data columns over 200 rows, in a window too small
// for either way: the grid scrolls both ways.
struct Frozen : ::testing::Test {
    FlexGrid grid;
    void SetUp() override
    {
        // The counts include the fixed row and column, so data cells run from 1 to 200 down and 1
        // to 5 across.
        grid.SetCols(6);
        grid.SetRows(201);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        for (int c = 0; c < 6; ++c) {
            grid.SetTextMatrix(0, c, QString("Head%1").arg(c));
            // At 15 twips to the pixel, 1500 twips are 100 pixels, so six columns take 600 pixels
            // in a grid 360 wide.
            grid.SetColWidth(c, 1500);
        }
        for (int r = 1; r < 201; ++r) {
            grid.SetTextMatrix(r, 0, QString("R%1").arg(r));
            for (int c = 1; c < 6; ++c)
                grid.SetTextMatrix(r, c, QString("%1.%2").arg(r).arg(c));
        }
        grid.resize(360, 260);
        grid.show();
        QApplication::processEvents();
    }
    // Where a cell shows, in pixels of the grid, as its twips geometry says.
    QRect Px(int row, int col) const
    {
        // Cells scrolled out or lying under a fixed column still have a rectangle here, so it can
        // start left of where the cell becomes visible.
        const QRect t = grid.CellRectTwips(row, col);
        return QRect(grid.TwipsToPixelsX(t.left()), grid.TwipsToPixelsY(t.top()), grid.TwipsToPixelsX(t.width()),
                     grid.TwipsToPixelsY(t.height()));
    }
    QImage Shot(const QRect& r) { return grid.grab(r).toImage(); }
    void ScrollAcross(int value)
    {
        grid.horizontalScrollBar()->setValue(value);
        QApplication::processEvents();
    }
    // Clicks where the user would: on the widget at that point of the grid.
    void ClickAt(const QPoint& p)
    {
        // The child at the point may be a heading or the cell area, so the click goes to whichever
        // widget lies there, in that widget's own coordinates.
        QWidget* w = grid.childAt(p);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(&grid, p));
    }
    static bool HasDrawing(const QImage& img)
    {
        // Any pixel that differs from the top left one counts as drawing. An empty or
        // single-coloured image gives false, which keeps the image comparisons from passing on two
        // blank pictures.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != img.pixel(0, 0))
                    return true;
        return false;
    }
};
} // namespace

TEST_F(Frozen, FixedColumnAndCornerStayWithTheirTextWhenScrolledAcross)
{
    const QRect fixedCell = Px(1, 0);
    const QRect corner = Px(0, 0);
    const QRect firstData = Px(1, 1);
    // Five row heights of the fixed column, taken from row 1 down. Scrolling across must leave
    // these pixels alone.
    const QRect strip(fixedCell.left(), fixedCell.top(), fixedCell.width(), 5 * fixedCell.height());
    const QImage stripBefore = Shot(strip);
    const QImage cornerBefore = Shot(corner);
    ASSERT_TRUE(HasDrawing(stripBefore));
    ASSERT_TRUE(HasDrawing(cornerBefore));
    EXPECT_EQ(grid.LeftCol(), 1);

    // 37 stops inside column 1, which then spans about 63 to 163 and is partly covered by the
    // fixed column; the maximum is the far end.
    for (const int across : {37, grid.horizontalScrollBar()->maximum()}) {
        ScrollAcross(across);
        ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
        EXPECT_EQ(Px(1, 0), fixedCell) << across;
        EXPECT_EQ(Px(0, 0), corner) << across;
        EXPECT_EQ(Shot(strip), stripBefore) << "the row headings still show, at " << across;
        EXPECT_EQ(Shot(corner), cornerBefore) << across;
        // The column scrolled in first starts under the fixed one, and shows right of it.
        EXPECT_LT(Px(1, grid.LeftCol()).left(), fixedCell.right()) << across;
        EXPECT_GT(Px(1, grid.LeftCol()).right(), fixedCell.right()) << across;
    }
    // At the far end the offset lies between 200 and 299 pixels: column 2 is wholly covered, while
    // column 3 still reaches past the fixed column's 100 pixels.
    EXPECT_EQ(grid.LeftCol(), 3);

    // A cell brought back into view shows right of the fixed column, not under it.
    grid.ShowCell(1, 1);
    EXPECT_EQ(Px(1, 1), firstData);
    EXPECT_EQ(grid.LeftCol(), 1);
    // Showing a fixed cell scrolls only down.
    ScrollAcross(grid.horizontalScrollBar()->maximum());
    // Column 0 is in view at any offset, so showing one of its cells must leave the horizontal
    // position as it was.
    const int across = grid.horizontalScrollBar()->value();
    grid.ShowCell(150, 0);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), across);
    EXPECT_GE(grid.BottomRow(), 150);
    EXPECT_EQ(Px(150, 0).left(), fixedCell.left());
    grid.SetTopRow(100);
    EXPECT_EQ(grid.TopRow(), 100);
    EXPECT_EQ(grid.horizontalScrollBar()->value(), across);

    // No longer fixed, the column scrolls away with the others.
    grid.SetFixedCols(0);
    QApplication::processEvents();
    // The horizontal offset is still above zero, so column 0 now lies left of its old place.
    EXPECT_LT(Px(1, 0).left(), fixedCell.left());
}

TEST_F(Frozen, MouseFindsTheCellsItShowsAfterScrollingBothWays)
{
    grid.SetExplorerBar(FlexGrid::ExplorerSort);
    std::vector<std::pair<int, int>> downs;
    // The cell under the mouse is read inside the signal, while the press is being handled, and
    // compared with the intended targets at the end.
    QObject::connect(&grid, &FlexGrid::MouseDown,
                     [&](int, int, double, double) { downs.emplace_back(grid.MouseRow(), grid.MouseCol()); });
    const QRect fixedCell = Px(1, 0);
    grid.ShowCell(150, 5);
    QApplication::processEvents();
    const int top = grid.TopRow();
    const int left = grid.LeftCol();
    ASSERT_GT(top, 100);
    ASSERT_GT(left, 1);
    EXPECT_EQ(Px(top, 0), fixedCell) << "the top row's heading is where the first one was";

    ClickAt(Px(top + 2, 0).center());
    // The first scrolled column may be partly covered, its centre included, so the click lands a
    // quarter of the width further right.
    ClickAt(Px(top + 2, left).center() + QPoint(Px(top + 2, left).width() / 4, 0));
    ClickAt(Px(0, left).center() + QPoint(Px(0, left).width() / 4, 0));
    ClickAt(Px(0, 0).center());   // the fixed column's heading sorts by it
    const std::vector<std::pair<int, int>> expected = {{top + 2, 0}, {top + 2, left}, {0, left}, {0, 0}};
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(grid.TextMatrix(1, 0), "R1");
    // Text order puts R1, R10 and R100 before R2; a numeric order would give R2 here.
    EXPECT_EQ(grid.TextMatrix(2, 0), "R10") << "sorted as text by the fixed column";
    EXPECT_EQ(grid.TextMatrix(2, 1), "10.1") << "whole rows move";
}

TEST_F(Frozen, UserSizesTheFixedColumnWhileScrolled)
{
    ScrollAcross(grid.horizontalScrollBar()->maximum());
    std::vector<int> resized;
    QObject::connect(&grid, &FlexGrid::AfterUserResize, [&](int, int col) { resized.push_back(col); });
    QWidget* heading = grid.horizontalHeader()->viewport();
    const QRect head = Px(0, 0);
    // The right edge of the fixed column's heading, where a drag resizes it, in the heading
    // viewport's coordinates.
    const QPoint edge = heading->mapFrom(&grid, QPoint(head.right(), head.center().y()));
    QTest::mouseMove(heading, edge);
    QTest::mousePress(heading, Qt::LeftButton, {}, edge);
    const QPoint to = edge + QPoint(30, 0);
    // Built by hand so that the move carries the left button as held down, which makes it a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(to), heading->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(heading, &drag);
    QTest::mouseRelease(heading, Qt::LeftButton, {}, edge + QPoint(30, 0));
    QApplication::processEvents();
    // 30 pixels at 15 twips each add 450, giving 1950; the tolerance of 30 twips is two pixels.
    EXPECT_NEAR(grid.ColWidth(0), 1500 + 30 * 15, 30);
    EXPECT_FALSE(resized.empty());
    EXPECT_EQ(resized.back(), 0);
    EXPECT_EQ(Px(1, 0).left(), head.left());
    EXPECT_GT(Px(1, grid.LeftCol()).right(), Px(1, 0).right());
}

TEST_F(Frozen, OutlineButtonInTheFixedColumnWorksWhileScrolled)
{
    grid.SetOutlineCol(0);
    for (int r = 1; r <= 4; ++r)
        grid.SetRowOutlineLevel(r, r == 1 ? 1 : 2);
    ScrollAcross(grid.horizontalScrollBar()->maximum());
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    const QModelIndex node = grid.model()->index(0, 0);   // grid row 1
    auto* delegate = static_cast<grid::FlexGridDelegate*>(grid.itemDelegate());
    const QRect button = delegate->ButtonRect(grid.visualRect(node), node);
    ASSERT_TRUE(button.isValid());
    // visualRect is relative to the viewport, so the viewport's offset is added before comparing
    // with grid coordinates.
    EXPECT_EQ(grid.visualRect(node).translated(grid.viewport()->geometry().topLeft()).topLeft(), Px(1, 0).topLeft());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
    EXPECT_EQ(grid.IsCollapsed(1), FlexGrid::OutlineCollapsed);
    // The view counts rows without the fixed one: view row 1 is grid row 2, the first child.
    EXPECT_TRUE(grid.isRowHidden(1)) << "the child row under it is hidden";
}

namespace {
// No fixed cells: two ordinary rows and columns stay in view as the grid scrolls both ways.
struct FrozenCells : Frozen {
    void SetUp() override
    {
        // The base must run first, as it fills the cells; the former heading row and column then
        // become ordinary row 0 and column 0.
        Frozen::SetUp();
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.SetFrozenRows(2);
        grid.SetFrozenCols(2);
        QApplication::processEvents();
    }
    void ScrollDown(int value)
    {
        grid.verticalScrollBar()->setValue(value);
        QApplication::processEvents();
    }
};
} // namespace

TEST_F(FrozenCells, FrozenRowsAndColumnsStayWithTheirTextAndTakeTheCurrentCell)
{
    const QRect corner = Px(1, 1);
    const QRect topRow = Px(1, 2);    // a frozen row's cell in a scrolling column
    const QRect leftCol = Px(2, 1);   // a frozen column's cell in a scrolling row
    const QImage cornerBefore = Shot(corner);
    ASSERT_TRUE(HasDrawing(cornerBefore));
    // Rows and columns 0 and 1 are frozen, so the first scrolling ones are number 2.
    EXPECT_EQ(grid.TopRow(), 2);
    EXPECT_EQ(grid.LeftCol(), 2);

    ScrollDown(40);
    ScrollAcross(grid.horizontalScrollBar()->maximum());
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Px(1, 1), corner);
    EXPECT_EQ(Shot(corner), cornerBefore) << "the corner still shows its own text";
    EXPECT_EQ(Px(1, 0).top(), corner.top()) << "a frozen row stays at the top";
    EXPECT_EQ(Px(40, 1).left(), corner.left()) << "a frozen column stays at the left";
    const int top = grid.TopRow();
    const int left = grid.LeftCol();
    EXPECT_GE(top, 40);
    EXPECT_GT(left, 2);
    EXPECT_GE(Px(top, left).top(), leftCol.top()) << "the first scrolled row shows below the frozen ones";
    EXPECT_LT(Px(top, left).left(), topRow.left()) << "the first scrolled column starts under the frozen ones";
    EXPECT_GT(Px(top, left).right(), topRow.left()) << "and shows right of them";

    // Frozen cells are ordinary cells: a click makes them current and the mouse finds them.
    std::vector<std::pair<int, int>> downs;
    QObject::connect(&grid, &FlexGrid::MouseDown,
                     [&](int, int, double, double) { downs.emplace_back(grid.MouseRow(), grid.MouseCol()); });
    // The three clicks cover a cell frozen both ways, a frozen row in a scrolled column, and a
    // frozen column in a scrolled row. The offsets of one step past top and left avoid cells that
    // may be partly covered.
    ClickAt(Px(1, 1).center());
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    ClickAt(Px(0, left + 1).center());
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), left + 1);
    ClickAt(Px(top + 1, 0).center());
    EXPECT_EQ(grid.Row(), top + 1);
    EXPECT_EQ(grid.Col(), 0);
    const std::vector<std::pair<int, int>> expected = {{1, 1}, {0, left + 1}, {top + 1, 0}};
    EXPECT_EQ(downs, expected);

    // A cell brought back into view shows below and right of the frozen ones, not under them.
    grid.ShowCell(3, 3);
    EXPECT_GE(Px(3, 3).top(), leftCol.top());
    EXPECT_GE(Px(3, 3).left(), topRow.left());
    grid.SetTopRow(100);
    EXPECT_EQ(grid.TopRow(), 100);
    // The top row is the first one below the frozen rows, so row 100 takes the place row 2 had
    // before scrolling.
    EXPECT_EQ(Px(100, 0).top(), leftCol.top());

    grid.SetFrozenRows(0);
    grid.SetFrozenCols(0);
    QApplication::processEvents();
    EXPECT_LT(Px(1, 1).top(), corner.top()) << "no longer frozen, the rows scroll away";
}
