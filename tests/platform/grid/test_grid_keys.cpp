// The grid as a user of the keyboard meets it: a check box is ticked by Space as by a click (on
// the row already selected too), the grid that has the keys shows it by a frame round its current
// cell or row, and the current row stays shown selected when the view is drawn anew.
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A check list as the program's dialogs build it: a header row, the box in column 0, texts after.
struct Keys : ::testing::Test {
    QWidget window;
    FlexGrid* grid = new FlexGrid(&window);
    QLineEdit* other = new QLineEdit(&window);
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        layout->addWidget(other);
        grid->SetCols(3);
        grid->SetFixedCols(0);
        grid->SetRows(5);
        for (int r = 1; r < 5; ++r) {
            grid->SetCell(FlexGrid::CellChecked, r, 0, grid::Unchecked);
            grid->SetTextMatrix(r, 1, QString(QChar('a' + r - 1)));
            grid->SetTextMatrix(r, 2, QString("Reason %1").arg(r));
        }
        // The box stands in the middle of its column, where ClickBox clicks.
        grid->SetColAlignment(0, int(Qt::AlignCenter));
        grid->SetEditable(FlexGrid::EditKbdMouse);
        window.resize(420, 300);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    bool Ticked(int row) const { return grid->Cell(FlexGrid::CellChecked, row, 0).toInt() == grid::Checked; }
    QRect Cell(int row, int col) const { return grid->visualRect(grid->model()->index(row - grid->FixedRows(), col)); }
    void ClickBox(int row) { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Cell(row, 0).center()); }
};

}  // namespace

TEST_F(Keys, SpaceAndClicksTickTheBoxAsTheHostsRefusalOfEditsLeavesThem)
{
    // The check lists refuse every edit of their texts; ticking is no such edit.
    QObject::connect(grid, &FlexGrid::BeforeEdit, grid, [](int, int, bool& cancel) { cancel = true; });
    QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
    struct Case {
        const char* how;
        int selection;
        int col;  // the current column when Space is pressed
    };
    const Case cases[] = {
        {"whole rows, the box's column current", FlexGrid::SelectByRow, 0},
        {"whole rows, a text column current", FlexGrid::SelectByRow, 2},
        {"single cells, the box current", FlexGrid::SelectFree, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        grid->SetSelectionMode(c.selection);
        for (int r = 1; r < 5; ++r)
            grid->SetCell(FlexGrid::CellChecked, r, 0, grid::Unchecked);
        grid->setFocus();
        grid->Select(1, c.col);
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(grid->Row(), 2);
        changed.clear();
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_TRUE(Ticked(2)) << "Space ticks the current row's box";
        EXPECT_FALSE(Ticked(1));
        EXPECT_EQ(changed.count(), 1) << "the host hears of the tick as of a click";
        QTest::keyClick(grid, Qt::Key_Space);
        EXPECT_FALSE(Ticked(2)) << "and clears it again";
        // A click on the box of the row already selected ticks it; on another row's box too, once.
        ClickBox(2);
        EXPECT_TRUE(Ticked(2));
        ClickBox(2);
        EXPECT_FALSE(Ticked(2));
        ClickBox(4);
        EXPECT_TRUE(Ticked(4));
        EXPECT_FALSE(grid->IsEditing()) << "no editor opens on a box";
    }
    // Space on a cell without a box, where single cells are selected, ticks nothing.
    grid->Select(3, 1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_FALSE(Ticked(3));
    // A grid the user may not edit keeps its boxes as they are.
    grid->SetEditable(FlexGrid::EditNone);
    grid->SetSelectionMode(FlexGrid::SelectByRow);
    grid->Select(3, 0);
    QTest::keyClick(grid, Qt::Key_Space);
    ClickBox(3);
    EXPECT_FALSE(Ticked(3));
}

TEST_F(Keys, TheGridThatHasTheKeysShowsItByAFrameRoundItsCurrentCellOrRow)
{
    const QColor ink = grid->palette().color(QPalette::Active, QPalette::Text);
    // Pixels of the frame's colour along the cells' top edge, just inside the given span.
    const auto inked = [&](const QRect& span) {
        const QImage image = grid->viewport()->grab().toImage();
        int n = 0;
        for (int x = span.left() + 2; x < span.right() - 2; ++x)
            n += QColor(image.pixel(x, span.top() + 1)) == ink ? 1 : 0;
        return n;
    };
    for (const int selection : {int(FlexGrid::SelectByRow), int(FlexGrid::SelectFree)}) {
        SCOPED_TRACE(selection == FlexGrid::SelectByRow ? "whole rows" : "single cells");
        grid->SetSelectionMode(selection);
        grid->Select(3, 1);
        grid->setFocus();
        QApplication::processEvents();
        const QRect cell = Cell(3, 1);
        EXPECT_GT(inked(cell), cell.width() / 2) << "the current cell is framed while the grid has the keys";
        const QRect beside = Cell(3, 2);
        if (selection == FlexGrid::SelectByRow)
            EXPECT_GT(inked(beside), beside.width() / 2) << "the frame runs round the whole row";
        else
            EXPECT_LT(inked(beside), 3) << "only the current cell is framed";
        // The keys move on: the frame moves with them, and leaves with them.
        QTest::keyClick(grid, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_LT(inked(cell), 3);
        EXPECT_GT(inked(Cell(4, 1)), cell.width() / 2);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_LT(inked(Cell(4, 1)), 3) << "a grid without the keys shows no frame";
    }
    // A current cell in a hidden column (a host's hidden key columns) is marked at the shown cell
    // the arrows go on to.
    grid->SetSelectionMode(FlexGrid::SelectFree);
    grid->SetColHidden(0, true);
    grid->Select(2, 0);
    grid->setFocus();
    QApplication::processEvents();
    EXPECT_GT(inked(Cell(2, 1)), Cell(2, 1).width() / 2);
    // and the arrows start from there.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(grid->Col(), 1);
    grid->Select(2, 0);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 2);
}

TEST_F(Keys, TheCurrentRowShowsSelectedAfterTheViewIsDrawnAnew)
{
    grid->SetSelectionMode(FlexGrid::SelectByRow);
    grid->Select(3, 1);
    // A host that fills the grid with drawing off (as the tree opens a node) resets the view.
    grid->SetRedraw(false);
    grid->RemoveItem(4);
    grid->AddItem(QStringLiteral("\td\tReason 4, reloaded"), 4);
    grid->AddItem(QStringLiteral("\te\tReason 5"), 5);
    grid->SetRedraw(true);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(grid->selectionModel()->isSelected(grid->model()->index(3 - grid->FixedRows(), 1)))
        << "the current row is still shown selected";
}
