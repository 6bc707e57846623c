/*
 * Drives a live FlexGrid with simulated keys, mouse, focus and drag events, then checks which
 * signals it raises, with what arguments, and where the current cell ends up. Handlers stand in
 * for the host program: they record what they are told in locals captured by reference, and answer
 * by writing to reference parameters such as key, cancel or effect. The grid reads those answers
 * once the signal returns, so the tests pair what a handler wrote with what the grid did next.
 * Cell positions come from one shared helper that gives viewport coordinates, which is why mouse
 * and drag events go to the viewport while keys go to the grid.
 */
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridParts.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// GoogleTest builds a new Events object for each test, so edit modes, hidden columns and
// connections set in one test don't reach the next.
struct Events : ::testing::Test {
    FlexGrid grid;
    void SetUp() override
    {
        grid.SetCols(3);
        // With no fixed columns, grid column numbers equal model column numbers; CellCentre relies
        // on this when it passes col on unchanged.
        grid.SetFixedCols(0);
        grid.SetRows(50);
        // Rows are filled from 1 because row 0 is the fixed heading. Each text names its own
        // origin, so "5/0" still identifies row 5, column 0 after a column has moved.
        for (int r = 1; r < 50; ++r)
            for (int c = 0; c < 3; ++c)
                grid.SetTextMatrix(r, c, QString("%1/%2").arg(r).arg(c));
        grid.resize(400, 200);
        grid.show();
        grid.setFocus();
        // Lets the show, layout and focus events arrive before the test body starts, since the
        // cell rectangles and the key handling depend on them.
        QApplication::processEvents();
    }
    // Grid rows count the fixed ones and model rows don't: with one fixed row, grid row 3 is model
    // row 2. The point is relative to the viewport, not to the grid widget.
    QPoint CellCentre(int row, int col) { return grid.visualRect(grid.model()->index(row - grid.FixedRows(), col)).center(); }
};
} // namespace

TEST_F(Events, KeyDownCanSwallowTheKey)
{
    grid.Select(5, 1);
    std::vector<std::pair<int, int>> seen;
    QObject::connect(&grid, &FlexGrid::KeyDown, [&](int& key, int shift) {
        // QTest sends a modifier as a key press of its own before the key it goes with. Skipping
        // those keeps one entry in seen for each keyClick, which the count of 3 below needs.
        if (key >= 16 && key <= 18)
            return;   // Shift, Ctrl and Alt themselves
        seen.emplace_back(key, shift);
        // Only the plain Down is zeroed, so the first click leaves row 5 current, while Shift+Down
        // passes through and moves to row 6.
        if (key == 40 && shift == 0)
            key = 0;   // Down swallowed
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 5);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.Row(), 6);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    // An ASSERT, because the lines below index into seen and would read past its end if a key had
    // gone unreported.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], std::make_pair(40, 1));
    EXPECT_EQ(seen[2], std::make_pair(int('C'), 2));
}

// A row the program made current keeps its column; when that column is hidden the arrows still
// walk the grid, from the nearest shown column of the row.
TEST_F(Events, TheArrowsWalkOnFromACurrentCellInAHiddenColumn)
{
    // col is made current in row 5 before the key is sent; row and colAfter are where the key must
    // lead. With columns 0 and 1 hidden and column 0 current, the nearest shown column is 2, so Up
    // gives row 4, column 2. Right from hidden column 1 stays in row 5 and goes to column 2.
    const struct Case {
        const char* what;
        QList<int> hidden;
        int col;
        Qt::Key key;
        int row, colAfter;
    } cases[] = {
        {"first column hidden, Down", {0}, 0, Qt::Key_Down, 6, 1},
        {"first two hidden, Up", {0, 1}, 0, Qt::Key_Up, 4, 2},
        {"last column hidden, Down", {2}, 2, Qt::Key_Down, 6, 1},
        {"middle hidden, Right", {1}, 1, Qt::Key_Right, 5, 2},
        {"nothing hidden, Down", {}, 1, Qt::Key_Down, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the hidden state of all three columns, shown ones included, because the cases share
        // one grid and would otherwise inherit the previous case's hidden columns.
        for (int col = 0; col < 3; ++col)
            grid.SetColHidden(col, c.hidden.contains(col));
        grid.SetCol(c.col);
        grid.SetRow(5);
        // Checks that the hidden column really is current. Had the grid moved to a shown one
        // already, the key press would prove nothing.
        ASSERT_EQ(grid.Col(), c.col);
        QTest::keyClick(&grid, c.key);
        EXPECT_EQ(grid.Row(), c.row);
        EXPECT_EQ(grid.Col(), c.colAfter);
    }
}

TEST_F(Events, CopyKeysTheHostLeavesGoToTheProgramsCopyHandler)
{
    // Ctrl alone with C, X or Insert reaches the one copy handler unless the host swallowed the
    // key or the grid turned its copy keys off; nothing else reaches it and no row goes.
    std::vector<const FlexGrid*> offered;
    // The handler is static, shared by all grids, and this one captures a local by reference. It
    // therefore has to be replaced before the test returns.
    FlexGrid::SetCopyKeysHandler([&](FlexGrid* g) { offered.push_back(g); });
    bool hostTakesC = false;
    QObject::connect(&grid, &FlexGrid::KeyDown, [&](int& key, int) {
        if (hostTakesC && key == 'C')
            key = 0;
    });
    // The host swallows only C, so Ctrl+X is still offered while hostTakesC is set. Adding Shift
    // to Ctrl+C, or using Shift+Insert, must offer nothing.
    struct Case { Qt::Key key; Qt::KeyboardModifiers modifiers; bool hostTakesC, copyKeys, offered; } cases[] = {
        {Qt::Key_C, Qt::ControlModifier, false, true, true},
        {Qt::Key_X, Qt::ControlModifier, false, true, true},
        {Qt::Key_Insert, Qt::ControlModifier, false, true, true},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false, true, false},
        {Qt::Key_Insert, Qt::ShiftModifier, false, true, false},
        {Qt::Key_C, Qt::ControlModifier, true, true, false},
        {Qt::Key_X, Qt::ControlModifier, true, true, true},
        {Qt::Key_C, Qt::ControlModifier, false, false, false},
    };
    const int rows = grid.Rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + std::to_string(int(c.modifiers)) + (c.hostTakesC ? " host" : "") +
                     (c.copyKeys ? "" : " off"));
        offered.clear();
        hostTakesC = c.hostTakesC;
        grid.SetCopyKeys(c.copyKeys);
        QTest::keyClick(&grid, c.key, c.modifiers);
        // Comparing whole vectors also catches a key offered twice or offered for another grid.
        EXPECT_EQ(offered, c.offered ? std::vector<const FlexGrid*>{&grid} : std::vector<const FlexGrid*>{});
    }
    EXPECT_EQ(grid.Rows(), rows);
    // Drops the lambda before offered goes out of scope. The checks above are EXPECTs, so this
    // line is reached even when one fails.
    FlexGrid::SetCopyKeysHandler({});
}

TEST_F(Events, RowColChangeCanBeRefused)
{
    // Done before the handlers are connected, so this move isn't recorded in after.
    grid.Select(2, 0);
    std::vector<QList<int>> after;
    QObject::connect(&grid, &FlexGrid::BeforeRowColChange, [&](int, int, int newRow, int, bool& cancel) {
        // Assigned on each call, so a refusal of row 4 doesn't carry over to the next move.
        cancel = newRow == 4;
    });
    QObject::connect(&grid, &FlexGrid::AfterRowColChange,
                     [&](int oldRow, int oldCol, int newRow, int newCol) { after.push_back({oldRow, oldCol, newRow, newCol}); });
    grid.SetRow(3);
    grid.SetRow(4);
    EXPECT_EQ(grid.Row(), 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(4, 1));
    EXPECT_EQ(grid.Row(), 3);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(5, 2));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 2);
    // Four moves were tried but two took effect. The refused ones leave no trace, so the second
    // entry starts from row 3, not from row 4.
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0], QList<int>({2, 0, 3, 0}));
    EXPECT_EQ(after[1], QList<int>({3, 0, 5, 2}));
}

TEST_F(Events, MouseEventsReportCellAndTwips)
{
    QStringList log;
    bool cancelDown = true;
    QObject::connect(&grid, &FlexGrid::BeforeMouseDown, [&](int button, int, double, double, bool& cancel) {
        log << QString("before %1").arg(button);
        cancel = cancelDown;
    });
    QObject::connect(&grid, &FlexGrid::MouseDown, [&](int button, int shift, double x, double y) {
        log << QString("down %1 %2 %3,%4").arg(button).arg(shift).arg(grid.MouseRow()).arg(grid.MouseCol());
        // The reported position counts from the grid widget's corner, so the viewport point is
        // mapped first. A twip is 1/1440 inch: at 96 dpi, 100 pixels make 1500 twips. The
        // tolerance of 1 absorbs rounding.
        const QPoint px = grid.viewport()->mapTo(&grid, CellCentre(3, 1));
        EXPECT_NEAR(x, px.x() * 1440.0 / grid.logicalDpiX(), 1);
        EXPECT_NEAR(y, px.y() * 1440.0 / grid.logicalDpiY(), 1);
    });
    QObject::connect(&grid, &FlexGrid::Click, [&] { log << "click"; });
    QObject::connect(&grid, &FlexGrid::DblClick, [&] { log << "dblclick"; });
    const int before = grid.Row();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(3, 1));
    EXPECT_EQ(grid.Row(), before) << "a cancelled mouse-down changes nothing";
    cancelDown = false;
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, CellCentre(3, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(3, 1));
    // The cancelled left click logs only "before 1": no MouseDown and no Click follow it. The
    // right click with Shift logs the other three. Entries from the double click come later and
    // are cut off by mid.
    EXPECT_EQ(log.mid(0, 4), QStringList({"before 1", "before 2", "down 2 1 3,1", "click"}));
    EXPECT_TRUE(log.contains("dblclick"));
}

TEST_F(Events, ScrollingTellsTheNewTopRow)
{
    std::vector<std::pair<int, int>> tops;
    QObject::connect(&grid, &FlexGrid::AfterScroll, [&](int oldTop, int, int newTop, int) { tops.emplace_back(oldTop, newTop); });
    const int firstTop = grid.TopRow();
    // Row 0 is fixed and doesn't scroll, so the first scrollable row is 1.
    EXPECT_EQ(firstTop, 1);
    grid.ShowCell(40, 0);
    EXPECT_GE(grid.BottomRow(), 40);
    EXPECT_GT(grid.TopRow(), firstTop);
    ASSERT_FALSE(tops.empty());
    // Only the last report is compared, which allows the grid to reach its final position in
    // several scroll steps.
    EXPECT_EQ(tops.back().second, grid.TopRow());
    grid.SetTopRow(10);
    EXPECT_EQ(grid.TopRow(), 10);
}

TEST_F(Events, DragOverAndDropLetTheHostChooseTheEffect)
{
    grid.SetOLEDropMode(1);
    QMimeData data;
    data.setData("application/x-kavlo-KavloQueryBuilder_QueryCondition", "cond");
    QList<int> overRows;
    QObject::connect(&grid, &FlexGrid::OLEDragOver, [&](const QMimeData* d, int& effect, int, int, double, double, int) {
        overRows << grid.MouseRow();
        // Row 2 is refused whatever the data, which gives the events below one refused row and one
        // accepted row with the same payload.
        effect = d->hasFormat("application/x-kavlo-KavloQueryBuilder_QueryCondition") && grid.MouseRow() != 2
            ? FlexGrid::DropCopy : FlexGrid::DropNone;
    });
    QString dropped;
    QObject::connect(&grid, &FlexGrid::OLEDragDrop, [&](const QMimeData* d, int&, int, int, double, double) {
        dropped = QString::fromUtf8(d->data("application/x-kavlo-KavloQueryBuilder_QueryCondition")) + "@"
            + QString::number(grid.MouseRow());
    });
    QDragEnterEvent enter(CellCentre(2, 0), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &enter);
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
    QDragMoveEvent onTwo(CellCentre(2, 1), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &onTwo);
    EXPECT_FALSE(onTwo.isAccepted());
    QDragMoveEvent onThree(CellCentre(3, 0), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &onThree);
    EXPECT_TRUE(onThree.isAccepted());
    QDropEvent drop(CellCentre(3, 0), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &drop);
    // The enter event and each move ask the host once. The drop adds no OLEDragOver of its own, or
    // there would be a fourth entry.
    EXPECT_EQ(overRows, QList<int>({2, 2, 3}));
    EXPECT_EQ(dropped, "cond@3");
}

TEST_F(Events, ColumnsMoveWithTheirKeysAndPositionsReadBack)
{
    for (int c = 0; c < 3; ++c)
        grid.SetColKey(c, QString("K%1").arg(c));
    grid.SetColWidth(0, 1200);
    // Moving column 0 to position 2 shifts the others left: K1 goes to 0 and K2 to 1. Key, text
    // and width must all travel with the column.
    grid.SetColPosition(0, 2);
    EXPECT_EQ(grid.ColKey(2), "K0");
    EXPECT_EQ(grid.ColKey(0), "K1");
    EXPECT_EQ(grid.TextMatrix(5, 2), "5/0");
    EXPECT_NEAR(grid.ColWidth(2), 1200, 15);
    EXPECT_EQ(grid.ColIndex("K0"), 2);
}

TEST_F(Events, UserResizingAColumnIsReported)
{
    std::vector<int> resized;
    QObject::connect(&grid, &FlexGrid::AfterUserResize, [&](int, int col) { resized.push_back(col); });
    grid.SetColWidth(0, 1500);   // by the program: no event
    EXPECT_TRUE(resized.empty());
    QWidget* heading = grid.horizontalHeader()->viewport();
    // The last pixel of column 0, just left of where column 1 starts. A press there grabs the edge
    // that resizes column 0.
    const int border = grid.horizontalHeader()->sectionViewportPosition(1) - 1;
    QTest::mouseMove(heading, QPoint(border, 5));
    QTest::mousePress(heading, Qt::LeftButton, {}, QPoint(border, 5));
    // Built by hand so that the left button counts as held during the move; QHeaderView gives up a
    // resize when a move arrives with no button down.
    QMouseEvent drag(QEvent::MouseMove, QPointF(border + 40, 5), heading->mapToGlobal(QPointF(border + 40, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(heading, &drag);
    QTest::mouseRelease(heading, Qt::LeftButton, {}, QPoint(border + 40, 5));
    ASSERT_FALSE(resized.empty());
    EXPECT_EQ(resized.back(), 0);
    EXPECT_GT(grid.ColWidth(0), 1500);
}

TEST_F(Events, FocusInAndOutOfTheGrid)
{
    QWidget window;
    auto* other = new QLineEdit(&window);
    grid.setParent(&window);
    // Qt hides a widget when its parent changes. Showing the window after the grid has moved in
    // brings the grid back with it.
    window.show();
    // Widgets receive focus events only while their window is active.
    QApplication::setActiveWindow(&window);
    int in = 0, out = 0;
    QObject::connect(&grid, &FlexGrid::GotFocus, [&] { ++in; });
    QObject::connect(&grid, &FlexGrid::LostFocus, [&] { ++out; });
    other->setFocus();
    QApplication::processEvents();
    grid.setFocus();
    QApplication::processEvents();
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 1);
    // Leaving from a widget laid over the grid is leaving the grid: coming back raises GotFocus.
    auto* over = new QLineEdit(grid.viewport());
    // A child added to a parent that is already visible stays hidden until shown, and a hidden
    // widget can't take focus.
    over->show();
    grid.setFocus();
    over->setFocus();
    QApplication::processEvents();
    // Entering the grid raised GotFocus, but the step from the grid to its own overlay didn't
    // count as leaving, so out stays at 1.
    EXPECT_EQ(in, 2);
    EXPECT_EQ(out, 1);
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(out, 2);
    grid.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(in, 3);
    // The grid is a fixture member, not a heap object. Left as a child, it would be deleted by the
    // window's destructor and then destroyed again with the fixture.
    grid.setParent(nullptr);
}

TEST_F(Events, KeyPressMayReplaceOrSwallowTheCharacter)
{
    grid.SetEditable(FlexGrid::EditKbd);
    grid.Select(3, 1);
    // Zero swallows the character; any other value replaces it. Subtracting 32 turns lowercase
    // ASCII into uppercase: 'q' is 113 and becomes 81, 'Q'.
    QObject::connect(&grid, &FlexGrid::KeyPress, [&](int& ascii) {
        if (ascii == 'x')
            ascii = 0;
        else if (ascii >= 'a' && ascii <= 'z')
            ascii -= 32;
    });
    QTest::keyClick(&grid, Qt::Key_X, {}, 1);
    EXPECT_FALSE(grid.IsEditing());
    QTest::keyClicks(&grid, "q");
    ASSERT_TRUE(grid.IsEditing());
    // The editor opens with the replaced character, not with the one typed.
    EXPECT_EQ(grid.EditText(), "Q");
}

TEST_F(Events, BeforeSelChangeMayHoldTheSelection)
{
    grid.SetEditable(FlexGrid::EditNone);
    grid.Select(5, 1);
    std::vector<std::vector<int>> asked;
    int lockedRow = -1;   // refuse any selection away from this row
    QObject::connect(&grid, &FlexGrid::BeforeSelChange, [&](int oldRow, int oldCol, int newRow, int newCol, bool& cancel) {
        asked.push_back({oldRow, oldCol, newRow, newCol});
        // While lockedRow is negative nothing is refused. Once set, it refuses changes of row but
        // would let a move along the locked row through.
        cancel = lockedRow >= 0 && newRow != lockedRow;
    });
    // The program and the user each move the selection with one question.
    grid.Select(6, 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(8, 1));
    EXPECT_EQ(asked, (std::vector<std::vector<int>>{{5, 1, 6, 2}, {6, 2, 8, 1}}));
    EXPECT_EQ(grid.Row(), 8);

    // Held: neither a drag with the button down nor a key moves or extends it.
    lockedRow = 8;
    asked.clear();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCentre(8, 1));
    // Carries the left button as held, so the grid sees a drag from row 8 to row 11 and not a
    // plain hover.
    QMouseEvent drag(QEvent::MouseMove, QPointF(CellCentre(11, 2)), grid.viewport()->mapToGlobal(QPointF(CellCentre(11, 2))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &drag);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCentre(11, 2));
    QTest::keyClick(&grid, Qt::Key_Down);
    int r1, c1, r2, c2;
    grid.GetSelection(r1, c1, r2, c2);
    // Both ends of the selection are checked along with the current row, since a drag could extend
    // the range while the current row stayed put.
    EXPECT_EQ(std::vector<int>({grid.Row(), r1, r2}), std::vector<int>({8, 8, 8}));
    ASSERT_FALSE(asked.empty());
    // Pressing on the cell that is already selected asks nothing, so the first question comes from
    // the drag to row 11, column 2.
    EXPECT_EQ(asked.front(), (std::vector<int>{8, 1, 11, 2}));
    // The program's own move is asked too: the host lets it through by lifting its lock.
    lockedRow = -1;
    grid.SetRow(12);
    EXPECT_EQ(grid.Row(), 12);
}

TEST_F(Events, DropEffectsCopyOrMoveAsTheSourceAllows)
{
    grid.SetOLEDropMode(1);
    QMimeData data;
    data.setData("text/plain", "x");
    int chosen = FlexGrid::DropMove;
    QList<int> offered;
    QObject::connect(&grid, &FlexGrid::OLEDragOver, [&](const QMimeData*, int& effect, int, int, double, double, int) {
        offered << effect;
        effect = chosen;
    });
    QObject::connect(&grid, &FlexGrid::OLEDragDrop, [&](const QMimeData*, int& effect, int, int, double, double) {
        offered << effect;
        effect = chosen;
    });
    struct Case {
        Qt::DropActions source;
        int chosen;
        Qt::DropAction over;
        int offered;
    };
    // The effect first offered is copy whenever the source allows it, and move only when copy
    // isn't allowed. A choice the source doesn't allow counts as a refusal: with a copy-only
    // source, DropMove ends as IgnoreAction.
    const Case cases[] = {
        {Qt::CopyAction | Qt::MoveAction, FlexGrid::DropMove, Qt::MoveAction, FlexGrid::DropCopy},
        {Qt::CopyAction | Qt::MoveAction, FlexGrid::DropCopy, Qt::CopyAction, FlexGrid::DropCopy},
        {Qt::MoveAction, FlexGrid::DropMove, Qt::MoveAction, FlexGrid::DropMove},
        {Qt::CopyAction, FlexGrid::DropMove, Qt::IgnoreAction, FlexGrid::DropCopy},
        {Qt::CopyAction | Qt::MoveAction, FlexGrid::DropNone, Qt::IgnoreAction, FlexGrid::DropCopy},
    };
    for (const Case& c : cases) {
        chosen = c.chosen;
        offered.clear();
        QDragEnterEvent enter(CellCentre(3, 0), c.source, &data, Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &enter);
        QDragMoveEvent over(CellCentre(3, 0), c.source, &data, Qt::LeftButton, {});
        QApplication::sendEvent(grid.viewport(), &over);
        EXPECT_EQ(over.dropAction(), c.over) << int(c.source) << " " << c.chosen;
        EXPECT_EQ(over.isAccepted(), c.over != Qt::IgnoreAction);
        QDropEvent drop(CellCentre(3, 0), c.source, &data, Qt::LeftButton, {});
        // After a refused move the drop is still sent, as a copy, to check that the drop itself is
        // refused too and not just the hovering.
        drop.setDropAction(c.over == Qt::IgnoreAction ? Qt::CopyAction : c.over);
        QApplication::sendEvent(grid.viewport(), &drop);
        EXPECT_EQ(drop.isAccepted(), c.over != Qt::IgnoreAction);
        if (c.over != Qt::IgnoreAction) {
            EXPECT_EQ(drop.dropAction(), c.over);
        }
        // The first entry comes from the enter event. value(0) gives 0 instead of failing when no
        // handler ran.
        EXPECT_EQ(offered.value(0), c.offered);
    }
}

TEST_F(Events, DragDataDeclaredWithoutDataIsAskedForWhenTheDropReadsIt)
{
    const QString format = "application/x-kavlo-KavloQueryBuilder_QueryCondition";
    grid::FlexGridDragData data(&grid);
    // Declares the format without data, while text/plain gets its data at once. Only the first has
    // to be asked for through OLESetData.
    data.setData(format, QByteArray());
    data.setData("text/plain", "now");
    QStringList asked;
    QObject::connect(&grid, &FlexGrid::OLESetData, [&](QMimeData* d, const QString& mime) {
        asked << mime;
        d->setData(mime, "later");
    });
    EXPECT_TRUE(asked.isEmpty()) << "nothing is asked before a drop reads it";
    grid.SetOLEDropMode(1);
    QByteArray dropped;
    QObject::connect(&grid, &FlexGrid::OLEDragDrop, [&](const QMimeData* d, int&, int, int, double, double) {
        // Reads the declared format twice on purpose: the first read triggers the request, the
        // second must find the data stored by it. Hence "later/later/now" with a single entry in
        // asked.
        dropped = d->data(format) + "/" + d->data(format) + "/" + d->data("text/plain");
    });
    QDragEnterEvent enter(CellCentre(3, 0), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &enter);
    QDropEvent drop(CellCentre(3, 0), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(grid.viewport(), &drop);
    EXPECT_EQ(dropped, "later/later/now");
    EXPECT_EQ(asked, QStringList({format}));
}

TEST_F(Events, MousePointerShowsOverTheCells)
{
    // An unknown value such as 999 is kept and read back as set, but the cells show the plain
    // arrow.
    const std::pair<int, Qt::CursorShape> cases[] = {
        {FlexGrid::PointerHand, Qt::PointingHandCursor}, {FlexGrid::PointerHourglass, Qt::WaitCursor},
        {FlexGrid::PointerDefault, Qt::ArrowCursor}, {999, Qt::ArrowCursor},
    };
    for (const auto& [pointer, shape] : cases) {
        grid.SetMousePointer(pointer);
        EXPECT_EQ(grid.MousePointer(), pointer);
        EXPECT_EQ(grid.viewport()->cursor().shape(), shape) << pointer;
    }
}
