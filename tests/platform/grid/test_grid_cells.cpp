/*
 * Drives FlexGrid and its helpers the way a host program does and checks what comes back: texts,
 * formats, geometry, editing, sorting, merging, saving, data binding and drawing. The TEST_F cases
 * start from a small filled grid built anew for each test; the others make their own. Grid calls
 * count rows from the first heading row, while model() and Qt's own view calls count from the
 * first data row, so with one fixed row grid row 2 is model row 1. ColWidth and RowHeight are in
 * twips, columnWidth and rowHeight in pixels; a tolerance of 15 twips is one pixel at 96 dpi.
 */
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridDataSource.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QLineEdit>
#include <QPaintEngine>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>

namespace {
// One heading row, no fixed columns and three data rows in no sorted order. The values are chosen
// to tell orders apart: Gamma has a capital, and 200, 1000, 30 sort differently as text and as
// numbers.
struct Grid : ::testing::Test {
    FlexGrid grid;
    void SetUp() override
    {
        grid.SetCols(4);
        grid.SetFixedCols(0);
        // Leaves the heading row alone in the grid, so the AddItem calls below append data rows 1,
        // 2 and 3.
        grid.SetRows(1);
        grid.SetFixedRows(1);
        const char* heads[] = {"Name", "Freq", "Kind", "Date"};
        for (int c = 0; c < 4; ++c) {
            grid.SetTextMatrix(0, c, heads[c]);
            // The key is the same word as the heading but is kept apart from it: ColIndex looks up
            // the key.
            grid.SetColKey(c, heads[c]);
        }
        // Tabs split the item into its cells, from column 0 on.
        grid.AddItem("beta\t200\tT\t2005-03-04");
        grid.AddItem("alpha\t1000\tR\t2001-12-31");
        grid.AddItem("Gamma\t30\tT\t2010-01-02");
        grid.resize(600, 300);
    }
};
} // namespace

TEST(GridFormat, ValuesFormatAsTheyWouldShow)
{
    struct Case { Variant value; const char* format; const char* expected; };
    // In a date format mm is the month and nn the minute. The percent sign multiplies by 100, so
    // 0.125 gives 12.5%, and 0.## drops the decimal point along with the unused digits. Text that
    // reads as a number or date is formatted like one, while abc passes through unchanged.
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234567.0, "#,##0", "-1,234,567"},
        {0.125, "0.0%", "12.5%"},
        {3.0, "0.##", "3"},
        {"12.5", "0.000", "12.500"},
        {QDateTime(QDate(2005, 3, 4), QTime(13, 2, 3)), "yyyy-mm-dd hh:nn:ss", "2005-03-04 13:02:03"},
        {"2005-03-04 00:00:00", "dd/mm/yyyy", "04/03/2005"},
        {1, "Yes/No", "Yes"},
        {0, "True/False", "False"},
        {"abc", "0.00", "abc"},
        {Variant(), "0.00", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::FormatValue(c.value, c.format), QString::fromUtf8(c.expected)) << c.format;
}

TEST(GridComboList, ParsesTheListForms)
{
    // Bars part the items, and each #code;text pair gives a stored code and a shown text. An item
    // without a text shows its code (3), and a tab ends the text, so second column is left out.
    const grid::ComboList translated = grid::ComboList::Parse("#1;One|#2;Two\tsecond column|#3");
    EXPECT_TRUE(translated.translated);
    EXPECT_EQ(translated.codes, QStringList({"1", "2", "3"}));
    EXPECT_EQ(translated.texts, QStringList({"One", "Two", "3"}));
    EXPECT_EQ(translated.TextOf("2"), "Two");
    EXPECT_EQ(translated.CodeOf("One"), "1");
    // An unknown code is returned as it is, so a cell holding a value outside the list still shows
    // something.
    EXPECT_EQ(translated.TextOf("9"), "9");
    // A leading bar makes the list editable and adds no item of its own; three dots ask for a
    // button.
    const grid::ComboList editable = grid::ComboList::Parse("|A|B");
    EXPECT_TRUE(editable.editable);
    EXPECT_EQ(editable.texts, QStringList({"A", "B"}));
    EXPECT_TRUE(grid::ComboList::Parse("...").button);
}

TEST_F(Grid, KeysTypesFormatsAndCellProperties)
{
    // Keys are found without regard to case; a missing key gives -1.
    EXPECT_EQ(grid.ColIndex("freq"), 1);
    EXPECT_EQ(grid.ColIndex("Missing"), -1);
    grid.SetColDataType(1, grid::TypeDouble);
    grid.SetColFormat(1, "#,##0.0");
    // The format acts on the display alone. The cell shows 1,000.0 while TextMatrix still returns
    // the stored 1000 and ValueMatrix its number.
    EXPECT_EQ(grid.Cell(FlexGrid::CellTextDisplay, 2, 1).toString(), "1,000.0");
    EXPECT_EQ(grid.TextMatrix(2, 1), "1000");
    EXPECT_EQ(grid.ValueMatrix(2, 1).toDouble(), 1000.0);
    grid.SetColComboList(2, "#T;Transmitter|#R;Receiver");
    // Model row 1 is grid row 2, alpha, whose stored kind R is shown as its list text.
    EXPECT_EQ(grid.model()->index(1, 2).data().toString(), "Receiver");
    // A date column without a format shows the general date of a stored date, other text as it is.
    grid.SetColDataType(3, grid::TypeDate);
    grid.SetTextMatrix(3, 3, "2025-10-20 09:12:44");
    EXPECT_EQ(grid.Cell(FlexGrid::CellTextDisplay, 3, 3).toString(), "10/20/2025 9:12:44 AM");
    EXPECT_EQ(grid.TextMatrix(3, 3), "2025-10-20 09:12:44");
    grid.SetTextMatrix(3, 3, "soon");
    EXPECT_EQ(grid.Cell(FlexGrid::CellTextDisplay, 3, 3).toString(), "soon");

    // The last two arguments are the far corner, so rows 1 to 3 of column 0 are filled. Without
    // them one cell is set.
    grid.SetCell(FlexGrid::CellBackColor, 1, 0, 0x0000FF, 3, 0);
    grid.SetCell(FlexGrid::CellForeColor, 2, 1, 0xFF0000);
    grid.SetCell(FlexGrid::CellFontBold, 1, 2, true);
    grid.SetCell(FlexGrid::CellChecked, 3, 3, grid::Checked);
    grid.SetCell(FlexGrid::CellData, 3, 0, 42);
    EXPECT_EQ(grid.Cell(FlexGrid::CellBackColor, 3, 0).toInt(), 0x0000FF);
    // Colours are numbers with red in the lowest byte, so 0x0000FF is red and 0xFF0000 blue, the
    // reverse of Qt's usual hex notation.
    EXPECT_EQ(grid.model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
    EXPECT_TRUE(grid.model()->index(0, 2).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(grid.model()->index(2, 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grid.Cell(FlexGrid::CellData, 3, 0).toInt(), 42);
    EXPECT_EQ(grid.TextMatrix(3, 0), "Gamma") << "the hidden value leaves the text";
    grid.SetRowData(2, "bookmark-2");
    EXPECT_EQ(grid.RowData(2).toString(), "bookmark-2");
}

// At 96 dpi 1500 twips are 100 pixels. Sizes are rounded to whole pixels, so they are compared
// within one pixel.
TEST_F(Grid, GeometryInTwipsFollowsWidthsHeightsAndScrolling)
{
    grid.show();
    grid.SetColWidth(0, 1500);
    grid.SetColWidth(1, 900);
    grid.SetRowHeight(2, 600);
    EXPECT_NEAR(grid.ColWidth(0), 1500, 15);
    EXPECT_NEAR(grid.RowHeight(2), 600, 15);
    const QRect a = grid.CellRectTwips(1, 0);
    const QRect b = grid.CellRectTwips(1, 1);
    const QRect c = grid.CellRectTwips(2, 1);
    // The distance between the left edges of neighbouring cells is the width of the column between
    // them.
    EXPECT_NEAR(b.left() - a.left(), 1500, 15);
    EXPECT_NEAR(b.width(), 900, 15);
    EXPECT_NEAR(c.top(), b.top() + b.height(), 15);  // the grid line between rows
    EXPECT_NEAR(c.height(), 600, 15);
    // A heading cell sits above the first data row.
    const QRect head = grid.CellRectTwips(0, 1);
    EXPECT_EQ(head.left(), b.left());
    EXPECT_LE(head.top() + head.height(), b.top() + 15);
    // The single-value property has to agree with the rectangle's own top.
    EXPECT_EQ(grid.Cell(FlexGrid::CellTop, 2, 1).toInt(), c.top());

    grid.SetColHidden(0, true);
    // b was taken before column 0 was hidden, so it still holds the old position to compare with.
    EXPECT_LT(grid.CellRectTwips(1, 1).left(), b.left());
}

// A translated list has two faces: the combo box shows the text, while EditText and the stored
// cell hold the code.
TEST_F(Grid, ComboListEditingStoresTheCode)
{
    grid.show();
    grid.SetEditable(FlexGrid::EditKbdMouse);
    grid.SetColComboList(2, "#T;Transmitter|#R;Receiver");
    // EditCell opens the editor on the current cell, so the selection has to come first.
    grid.Select(1, 2);
    grid.EditCell();
    ASSERT_TRUE(grid.IsEditing());
    // The editor is a child widget of the grid, which lets the test find it and act on it as a
    // user would.
    auto* combo = grid.findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Transmitter");
    combo->setCurrentIndex(combo->findText("Receiver"));
    // EditText already gives the code of the new choice while the cell is still being edited.
    EXPECT_EQ(grid.EditText(), "R");
    grid.FinishEditing();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(1, 2), "R");
}

// The log records the order of events for three attempts: one vetoed before it starts, one refused
// on leaving, one accepted.
TEST_F(Grid, EditEventsMayVetoAndKeepTheEditorOpen)
{
    grid.show();
    grid.SetEditable(FlexGrid::EditKbdMouse);
    QStringList log;
    QObject::connect(&grid, &FlexGrid::BeforeEdit, [&](int row, int col, bool& cancel) {
        log << QString("before %1,%2").arg(row).arg(col);
        // The flag is passed by reference and read when the handler returns, so the connection has
        // to be a direct one.
        cancel = col == 0;   // the name column is read-only
    });
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int row, int col, bool& cancel) {
        // -5 is refused and 250 passes. Text that is no number converts to 0 and would be refused
        // too.
        cancel = grid.EditText().toDouble() <= 0;
        log << QString("validate %1").arg(grid.EditText());
    });
    QObject::connect(&grid, &FlexGrid::AfterEdit, [&](int row, int col) { log << QString("after %1,%2").arg(row).arg(col); });

    grid.Select(1, 0);
    grid.EditCell();
    // A veto in BeforeEdit means that no editor opens, so column 0 leaves just one line in the
    // log.
    EXPECT_FALSE(grid.IsEditing());

    grid.Select(1, 1);
    grid.EditCell();
    ASSERT_TRUE(grid.IsEditing());
    auto* line = grid.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText("-5");
    grid.FinishEditing();
    EXPECT_TRUE(grid.IsEditing()) << "refused: the editor stays open";
    EXPECT_EQ(grid.TextMatrix(1, 1), "200");
    // The pointer is still good because the refusal kept the same editor open.
    line->setText("250");
    grid.FinishEditing();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(1, 1), "250");
    // AfterEdit comes once, after the accepted value. Neither the veto nor the refusal raises it.
    EXPECT_EQ(log, QStringList({"before 1,0", "before 1,1", "validate -5", "validate 250", "after 1,1"}));
}

TEST_F(Grid, ARefusalThatTakesTheFocusIsAskedOnce)
{
    // A host refuses the edit with a message box, which takes the focus from the editor: Enter
    // is validated once, the refusal keeps the editor open, and a later Enter commits.
    grid.SetEditable(FlexGrid::EditKbdMouse);
    grid.show();
    grid.activateWindow();
    QApplication::setActiveWindow(&grid);
    QLineEdit box;   // stands for the message box
    int asked = 0;
    QObject::connect(&grid, &FlexGrid::ValidateEdit, [&](int, int, bool& cancel) {
        ++asked;
        // An entry that is blank once trimmed is refused, and that branch then imitates the
        // message box.
        cancel = grid.EditText().trimmed().isEmpty();
        if (cancel) {
            box.show();
            box.activateWindow();
            QApplication::setActiveWindow(&box);
            box.setFocus();
            // Delivers the focus change while ValidateEdit is still running. A grid that commits
            // again when its editor loses the focus would ask a second time here, and asked would
            // be 2.
            QApplication::processEvents();
            box.hide();
            QApplication::setActiveWindow(&grid);
        }
    });
    grid.Select(1, 1);
    grid.EditCell();
    auto* line = grid.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    line->setText("");
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(grid.IsEditing()) << "refused: the editor stays open";
    EXPECT_EQ(grid.TextMatrix(1, 1), "200");
    // The editor is looked up again instead of relying on the earlier pointer after the focus has
    // gone away and come back.
    line = grid.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText("300");
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.TextMatrix(1, 1), "300");
}

TEST_F(Grid, HeaderSortRaisesEventsAndTheHostMayReplaceIt)
{
    grid.show();
    grid.SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerSortShow);
    QStringList events;
    bool replace = false;
    // The order arrives by reference: 1 is ascending and 2 descending, as the expected log shows,
    // and the handler can change it before the grid sorts.
    QObject::connect(&grid, &FlexGrid::BeforeSort, [&](int col, int& order) {
        events << QString("before %1 %2").arg(col).arg(order);
        if (replace) {
            // The host's own order: by the length of the name.
            grid.SetTextMatrix(1, 0, "zz");
            // SortNone tells the grid that the host has done the ordering: it then neither sorts
            // nor raises AfterSort.
            order = FlexGrid::SortNone;
        }
    });
    QObject::connect(&grid, &FlexGrid::AfterSort, [&](int col, int order) { events << QString("after %1 %2").arg(col).arg(order); });
    // Clicks the heading through the header's viewport, at a point 5 pixels inside the section, so
    // the mouse path is tested and not just Sort.
    auto clickHeading = [&](int col) {
        const int x = grid.horizontalHeader()->sectionViewportPosition(col) + 5;
        QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    // Lists a column's stored texts from top to bottom, headings left out, so a comparison shows
    // the row order.
    auto column = [&](int col) {
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << grid.TextMatrix(r, col);
        return out;
    };
    clickHeading(0);
    EXPECT_EQ(column(0), QStringList({"alpha", "beta", "Gamma"})) << "text compares without case";
    // A second click on the same heading turns the order round.
    clickHeading(0);
    EXPECT_EQ(column(0), QStringList({"Gamma", "beta", "alpha"}));
    // Compared as text, 1000 would come first.
    clickHeading(1);
    EXPECT_EQ(column(1), QStringList({"30", "200", "1000"})) << "numbers compare as numbers";
    replace = true;
    clickHeading(2);
    EXPECT_EQ(column(1), QStringList({"30", "200", "1000"})) << "the host's sort replaced the grid's";
    // The last entry has no matching after line, since the host replaced that sort.
    EXPECT_EQ(events, QStringList({"before 0 1", "after 0 1", "before 0 2", "after 0 2", "before 1 1", "after 1 1",
                                   "before 2 1"}));
}

TEST_F(Grid, ClipTextUsesTheSeparators)
{
    struct Case { QString separators; QString expected; };
    const Case cases[] = {
        {"", "beta\t200\ralpha\t1000"},
        {",;", "beta,200;alpha,1000"},
        {QString("\t") + QChar(11), QString("beta\t200") + QChar(11) + "alpha\t1000"},
    };
    // The arguments are the top row, left column, bottom row and right column of a block two cells
    // wide and two high.
    grid.Select(1, 0, 2, 1);
    int r1, c1, r2, c2;
    grid.GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({1, 0, 2, 1}));
    // The first separator character stands between cells and the second between rows, with none
    // after the last row: a comma and a semicolon give beta,200;alpha,1000.
    for (const Case& c : cases) {
        grid.SetClipSeparators(c.separators);
        EXPECT_EQ(grid.Clip(), c.expected);
    }
    grid.SetClipSeparators("");
    grid.Select(2, 2, 3, 3);
    // The text is laid over the selection cell by cell: X and Y go to row 2, Z and W to row 3. The
    // third line has no row left, as the selection ends at row 3, the grid's last.
    grid.SetClip("X\tY\rZ\tW\rdropped");
    EXPECT_EQ(grid.TextMatrix(2, 2), "X");
    EXPECT_EQ(grid.TextMatrix(3, 3), "W");
}

// A cell's own alignment stands before its column's; cleared, the column's holds again.
TEST_F(Grid, ACellsAlignmentStandsBeforeItsColumns)
{
    grid.SetColAlignment(1, int(Qt::AlignRight | Qt::AlignVCenter));
    // Reads the alignment the view will draw with, from the model, turning a grid row into a model
    // row.
    const auto shown = [&](int row, int col) {
        return grid.model()->index(row - grid.FixedRows(), col).data(Qt::TextAlignmentRole).toInt();
    };
    grid.SetCell(FlexGrid::CellAlignment, 1, 1, int(Qt::AlignHCenter | Qt::AlignBottom), 2, 1);
    EXPECT_EQ(shown(1, 1), int(Qt::AlignHCenter | Qt::AlignBottom));
    EXPECT_EQ(shown(2, 1), int(Qt::AlignHCenter | Qt::AlignBottom));
    EXPECT_EQ(shown(3, 1), int(Qt::AlignRight | Qt::AlignVCenter));
    // Cell row 3 has no alignment of its own, so the property answers with the column's.
    EXPECT_EQ(grid.Cell(FlexGrid::CellAlignment, 3, 1).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // An empty Variant removes the cell's own setting instead of storing a value.
    grid.SetCell(FlexGrid::CellAlignment, 2, 1, Variant());
    EXPECT_EQ(shown(2, 1), int(Qt::AlignRight | Qt::AlignVCenter));
}

// Sets one property of each kind (column format, hidden column, width, cell colour, font,
// alignment, row data), saves, and expects each of them in a second grid.
TEST_F(Grid, SaveAndLoadRestoreContentAndFormatting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("SaveGrid.tmp");
    grid.SetColFormat(1, "0.0");
    grid.SetColHidden(3, true);
    grid.SetColWidth(0, 2000);
    grid.SetCell(FlexGrid::CellBackColor, 2, 0, 0xC0FFFF);
    grid.SetCell(FlexGrid::CellFontItalic, 0, 1, true);
    grid.SetCell(FlexGrid::CellAlignment, 1, 2, int(Qt::AlignHCenter | Qt::AlignBottom));
    grid.SetRowData(3, 7);
    ASSERT_TRUE(grid.SaveGrid(path));

    FlexGrid copy;
    // The second grid starts with another number of rows, so loading has to replace its shape and
    // not just fill it.
    copy.SetRows(5);
    ASSERT_TRUE(copy.LoadGrid(path));
    EXPECT_EQ(copy.Rows(), grid.Rows());
    EXPECT_EQ(copy.Cols(), grid.Cols());
    EXPECT_EQ(copy.FixedRows(), 1);
    EXPECT_EQ(copy.FixedCols(), 0);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            EXPECT_EQ(copy.TextMatrix(r, c), grid.TextMatrix(r, c)) << r << "," << c;
    EXPECT_EQ(copy.ColKey(1), "Freq");
    EXPECT_EQ(copy.ColFormat(1), "0.0");
    EXPECT_TRUE(copy.ColHidden(3));
    EXPECT_NEAR(copy.ColWidth(0), 2000, 15);
    EXPECT_EQ(copy.Cell(FlexGrid::CellBackColor, 2, 0).toInt(), 0xC0FFFF);
    EXPECT_TRUE(copy.Cell(FlexGrid::CellFontItalic, 0, 1).toBool());
    EXPECT_EQ(copy.Cell(FlexGrid::CellAlignment, 1, 2).toInt(), int(Qt::AlignHCenter | Qt::AlignBottom));
    EXPECT_EQ(copy.RowData(3).toInt(), 7);

    // A damaged file is refused and leaves the grid as it was.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Cuts the saved file in half. ReadWrite keeps the existing content on opening, so what
    // remains is a valid beginning with a missing end.
    f.resize(f.size() / 2);
    f.close();
    EXPECT_FALSE(copy.LoadGrid(path));
    EXPECT_FALSE(copy.LoadGrid(dir.filePath("missing")));
    // The text from the successful load is still there: a failed load must not clear or half fill
    // the grid.
    EXPECT_EQ(copy.TextMatrix(1, 0), "beta");
}

TEST_F(Grid, MergedRangesOfEqualCells)
{
    grid.SetMergeCells(FlexGrid::MergeFree);
    // MergeFree allows merging, but just the columns and rows marked for it take part. Column 0 is
    // not marked, so its cells stay single.
    grid.SetMergeCol(2, true);
    // Kind column: T, R, T → no block; make rows 2 and 3 equal.
    grid.SetTextMatrix(2, 2, "T");
    grid.AddItem("delta\t5\tR\t");
    struct Case { int row; int col; int r1; int r2; };
    // Kind now reads T, T, T, R in rows 1 to 4. A question about row 1 or row 3 gives the same
    // block, 1 to 3, and row 4 stands alone.
    const Case cases[] = {{1, 2, 1, 3}, {3, 2, 1, 3}, {4, 2, 4, 4}, {1, 0, 1, 1}};
    for (const Case& c : cases) {
        int r1, c1, r2, c2;
        grid.GetMergedRange(c.row, c.col, r1, c1, r2, c2);
        EXPECT_EQ(r1, c.r1) << c.row;
        EXPECT_EQ(r2, c.r2) << c.row;
        EXPECT_EQ(c1, c.col);
        EXPECT_EQ(c2, c.col);
    }
    QApplication::processEvents();
    // Asked of the view after pending events have run. Model row 0 is grid row 1, the top of the
    // block of three.
    EXPECT_EQ(grid.rowSpan(0, 2), 3);

    // Across a merged row, headings included.
    grid.SetTextMatrix(0, 1, "Band");
    grid.SetTextMatrix(0, 2, "Band");
    grid.SetMergeRow(0, true);
    grid.SetTextMatrix(4, 0, "x");
    grid.SetTextMatrix(4, 1, "x");
    // Row 4 holds x, x and then R, so the block ends at column 1.
    grid.SetMergeRow(4, true);
    int r1, c1, r2, c2;
    grid.GetMergedRange(0, 2, r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({0, 1, 0, 2}));
    grid.GetMergedRange(4, 0, r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({4, 0, 4, 1}));
    // Switches merging off as a whole. The marks on rows and columns are still set, yet each range
    // is again the cell itself.
    grid.SetMergeCells(FlexGrid::MergeNever);
    grid.GetMergedRange(1, 2, r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({1, 2, 1, 2}));
}

namespace {
// A data source kept in memory, with rows open to the test so that it can see what the grid wrote.
struct Table : GridDataSource {
    QStringList names{"ID", "Name"};
    QList<QVariantList> rows{{1, "one"}, {2, "two"}};
    bool refuse = false;
    int RowCount() const override { return int(rows.size()); }
    int ColumnCount() const override { return int(names.size()); }
    QString ColumnName(int c) const override { return names[c]; }
    int ColumnType(int c) const override { return c == 0 ? grid::TypeLong : grid::TypeString; }
    Variant Value(int r, int c) const override { return rows[r][c]; }
    bool SetValue(int r, int c, const Variant& v) override
    {
        // Stands for a source that rejects a change: the value is left alone and the grid is told
        // so by the return value.
        if (refuse)
            return false;
        rows[r][c] = v;
        return true;
    }
    // Adds 100 so that a key can't be mistaken for a row number.
    Variant RowKey(int r) const override { return r + 100; }
};
} // namespace

TEST(GridBinding, FillsKeysRowsAndWritesBackWhenKeptBound)
{
    // Declared before the grid, so it is destroyed after it: a bound grid holds a pointer to its
    // source.
    Table table;
    FlexGrid grid;
    grid.SetFixedCols(0);
    // With true the grid stays bound and edits go back to the source. The row count of 3 below is
    // one heading row made from the column names plus two records.
    grid.SetDataSource(&table, true);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 1), "Name");
    EXPECT_EQ(grid.ColKey(1), "Name");
    EXPECT_EQ(grid.TextMatrix(2, 1), "two");
    // Grid row 2 is record 1 of the source, whose key is 101.
    EXPECT_EQ(grid.RowData(2).toInt(), 101);

    grid.model()->setData(grid.model()->index(0, 1), "uno", Qt::EditRole);
    EXPECT_EQ(table.rows[0][1].toString(), "uno");
    table.refuse = true;
    // When the source refuses, setData reports failure and the cell keeps its old text, so grid
    // and source do not drift apart.
    EXPECT_FALSE(grid.model()->setData(grid.model()->index(1, 1), "dos", Qt::EditRole));
    EXPECT_EQ(grid.TextMatrix(2, 1), "two");

    // Filled once: later edits stay in the grid.
    FlexGrid once;
    once.SetDataSource(&table, false);
    // Lifts the refusal first. A write that still reached the source would now succeed and show up
    // as zwei in the table.
    table.refuse = false;
    once.model()->setData(once.model()->index(1, 1), "zwei", Qt::EditRole);
    EXPECT_EQ(table.rows[1][1].toString(), "two");
    // A grid that was filled once keeps no pointer to the source.
    EXPECT_EQ(once.DataSource(), nullptr);
}

TEST(GridEditMask, ClassicMasksBecomeInputMasks)
{
    struct Case { const char* mask; const char* expected; };
    // The two notations use 0 and 9 the other way round: in the classic mask 9 is an optional
    // digit and 0 a required one, in Qt 0 is optional and 9 required. L becomes A and & becomes X.
    // A character after a backslash is a literal and stays, so the A in the fourth mask is not
    // translated.
    const Case cases[] = {
        {"99", "00"},
        {"000-0000", "999-9999"},
        {">LL", ">AA"},
        {"\\A&", "\\AX"},
        {"(999) 000", "(000) 999"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid::ToInputMask(c.mask), QString(c.expected)) << c.mask;
}

TEST_F(Grid, EditorTakesTheColumnMaskAndTheGridColours)
{
    grid.show();
    grid.SetEditable(FlexGrid::EditKbd);
    grid.SetColEditMask(1, "99");
    grid.Select(2, 1);
    grid.EditCell();
    auto* line = grid.findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The classic mask 99 reaches the line edit in Qt's form.
    EXPECT_EQ(line->inputMask(), "00");
    grid.FinishEditing(false);

    grid.SetBackColor(0xC0FFFF);
    grid.SetBackColorSel(0xFF0000);
    grid.SetBackColorFixed(0x808080);
    // Red is the lowest byte, so 0xC0FFFF is red 255, green 255, blue 192.
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 192));
    EXPECT_EQ(grid.palette().color(QPalette::Highlight), QColor(0, 0, 255));
    // Makes column 0 a fixed one, so the same cell now takes the fixed colour instead of the
    // ordinary background.
    grid.SetFixedCols(1);
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 128, 128));
    // A cell's own colour wins over the grid's.
    grid.SetCell(FlexGrid::CellBackColor, 1, 1, 0x00FF00);
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0, 255, 0));
}

TEST_F(Grid, AutoSizeFitsColumnsAndWrappedRows)
{
    grid.show();
    grid.SetColWidth(0, 300);
    grid.SetTextMatrix(1, 0, "a rather long name that needs room");
    grid.SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    grid.AutoSize(0, 3);
    const int wide = grid.ColWidth(0);
    // The long name must widen the column to more than four times its 300 twips.
    EXPECT_GT(wide, 300 * 4);
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance("a rather long name that needs room"));

    // 900 twips, 60 pixels at 96 dpi, is too narrow for the long name, so it has to wrap. The
    // height is read before fitting, as the measure of a single line.
    grid.SetColWidth(0, 900);
    grid.SetWordWrap(true);
    const int oneLine = grid.RowHeight(1);
    grid.SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    grid.AutoSize(0, 3);
    EXPECT_GT(grid.RowHeight(1), oneLine * 2);
    EXPECT_EQ(grid.RowHeight(2), oneLine) << "a short row keeps its height";
    // The limit leaves just 60 twips, 4 pixels at 96 dpi, above one line, so the fit is cut off
    // there instead of reaching the text's full height.
    grid.SetRowHeightMax(oneLine + 60);
    grid.AutoSize(0, 3);
    EXPECT_NEAR(grid.RowHeight(1), oneLine + 60, 15);

    // Two lines make a row taller, wrapped or not; a text that fits does not.
    grid.SetRowHeightMax(0);
    // Two more rows, 4 and 5, for a short text and one with accented letters, which must not count
    // as taller than a plain line.
    grid.SetRows(6);
    grid.SetTextMatrix(3, 0, "two\nlines");
    grid.SetTextMatrix(4, 0, "fits");
    grid.SetTextMatrix(5, 0, "\u00e9t\u00e9");
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap);
        grid.SetWordWrap(wrap);
        grid.AutoSize(0, 3);
        EXPECT_GT(grid.RowHeight(3), oneLine);
        EXPECT_EQ(grid.RowHeight(4), oneLine);
        EXPECT_EQ(grid.RowHeight(5), oneLine);
    }
}

// A larger font (the user's screen font, set after the grid was made) makes the heading rows as
// high as their text, as it does the other rows.
TEST_F(Grid, HeadingRowsTakeTheHeightOfANewFont)
{
    grid.show();
    QFont large = grid.font();
    large.setPointSize(large.pointSize() * 2);
    // Set after the grid is shown, so the heading has to follow a font change and not just the
    // font it was made with.
    grid.setFont(large);
    EXPECT_GE(grid.horizontalHeader()->height(), QFontMetrics(large).height());
    // Qt's rowHeight(0) is the first data row in pixels, so this compares a heading row with a
    // data row.
    EXPECT_EQ(grid.horizontalHeader()->height(), grid.rowHeight(0));
}

// A bold or italic cell is fitted in its own font: measured in the grid's plain font a bold
// heading seems to fit one line and loses its last word.
TEST_F(Grid, AutoSizeMeasuresEachCellInItsOwnFont)
{
    grid.show();
    const QString text = QStringLiteral("FAILURE   Spectrum Policy: SP-001 VHF land mobile emission mask");
    QFont bold = grid.font();
    bold.setBold(true);
    const int plainPx = grid.fontMetrics().horizontalAdvance(text);
    const int boldPx = QFontMetrics(bold).horizontalAdvance(text);
    // Without a clearly wider bold face both ways of measuring give the same result and the test
    // would prove nothing, so it is skipped.
    if (boldPx < plainPx + 20)
        GTEST_SKIP() << "no bold face wider than the plain one on this machine";

    // Heights: the column holds the text in the plain font, not in bold.
    grid.SetWordWrap(true);
    // For example, a plain text of 400 pixels gives a column of 412, while the bold text needs at
    // least 420 and can't fit on one line.
    grid.setColumnWidth(0, plainPx + 12);
    grid.SetTextMatrix(1, 0, text);
    grid.SetTextMatrix(2, 0, text);
    grid.SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    grid.AutoSize(0, 0);
    // Both rows hold the same text in the plain font here, so this is the height of one line.
    const int oneLine = grid.RowHeight(2);
    grid.SetCell(FlexGrid::CellFontBold, 1, 0, Variant(true));
    grid.AutoSize(0, 0);
    EXPECT_GT(grid.RowHeight(1), oneLine) << "the bold row wraps onto a second line";
    EXPECT_EQ(grid.RowHeight(2), oneLine);

    // Widths: a bold data cell and a bold heading each widen their column to their bold text.
    grid.SetWordWrap(false);
    // Leaves the bold row 1 as the one holder of the long text in column 0, so the width has to
    // come from its bold font.
    grid.SetTextMatrix(2, 0, QString());
    grid.SetTextMatrix(0, 1, text);
    grid.SetCell(FlexGrid::CellFontBold, 0, 1, Variant(true));
    grid.SetCell(FlexGrid::CellFontItalic, 3, 2, Variant(true));
    grid.SetTextMatrix(3, 2, text);
    QFont italic = grid.font();
    italic.setItalic(true);
    grid.SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    grid.AutoSize(0, 2);
    EXPECT_GE(grid.columnWidth(0), boldPx);
    EXPECT_GE(grid.columnWidth(1), boldPx);
    EXPECT_GE(grid.columnWidth(2), QFontMetrics(italic).horizontalAdvance(text));
}

namespace {
// A paint device that keeps the texts drawn on it, as they are drawn (a cut-off text ends in "…").
class TextRecorder : public QPaintDevice {
public:
    // A painter on this device sends its work to the inner engine, which throws shapes and
    // pictures away and keeps the texts. Drawn then returns them joined in drawing order.
    explicit TextRecorder(QSize size) : engine_(this), size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    QString Drawn() const { return engine_.drawn; }

protected:
    // Qt asks the device for its size and resolution before it lays out text. The resolution is
    // taken from a QImage, so fonts come out at the size Qt gives them on an image.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDepth: return 32;
        case PdmDpiX: case PdmPhysicalDpiX: return QImage(1, 1, QImage::Format_ARGB32).logicalDpiX();
        case PdmDpiY: case PdmPhysicalDpiY: return QImage(1, 1, QImage::Format_ARGB32).logicalDpiY();
        case PdmDevicePixelRatio: return 1;
        // Qt reads this ratio as a whole number scaled by a fixed factor, so a ratio of 1 is the
        // factor itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return QPaintDevice::metric(m);
        }
    }

private:
    // Claims the full set of paint features, so that QPainter has no need to emulate one with
    // other drawing calls. begin and end return true, as the painter would otherwise stay
    // inactive.
    struct Engine : QPaintEngine {
        explicit Engine(TextRecorder*) : QPaintEngine(AllFeatures) {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // The one call that records something. A text broken into lines arrives in several pieces,
        // which are appended without a separator.
        void drawTextItem(const QPointF&, const QTextItem& item) override { drawn += item.text(); }
        Type type() const override { return User; }
        QString drawn;
    };
    // Mutable because paintEngine is const in Qt's interface but has to hand out an engine that
    // can be changed.
    mutable Engine engine_;
    QSize size_;
};
} // namespace

// A wrapped row fitted to its text shows all of it, however narrow the column: the row is
// measured at the width its text is drawn in (inside the grid line, the cell's padding and an
// outline's indentation), not a little wider.
TEST_F(Grid, AutoSizedWrappedRowsShowTheirWholeText)
{
    const QString text = QStringLiteral(
        "The subject system is expected to produce power densities in excess of both the 10 mw/cm2 "
        "criterion of 29 CFR 1910.97 as far as 12.3 meters from the antenna in the mainbeam, and the "
        "ANSI standard C95.1 criterion of 5 mw/cm2 as far as 17.4 meters.");
    // Spaces at line breaks may be missing from the drawn pieces, so both sides are compared
    // without spaces.
    const auto squeezed = [](QString s) { return s.remove(u' '); };
    // Tall enough for the wrapped row at the narrowest width, because lines outside the viewport
    // might not be drawn.
    grid.resize(420, 2400);
    grid.show();
    grid.SetRows(2);
    grid.SetWordWrap(true);
    grid.SetTextMatrix(1, 0, text);
    struct Case { const char* what; int level; bool bold; };
    for (const Case& c : {Case{"plain", 0, false}, Case{"outline", 2, false}, Case{"bold", 0, true}}) {
        SCOPED_TRACE(c.what);
        grid.SetOutlineCol(0);
        // Level 2 indents the text, which leaves it less width than the column has; the bold case
        // changes the width of the text instead.
        grid.SetRowOutlineLevel(1, c.level);
        grid.SetCell(FlexGrid::CellFontBold, 1, 0, Variant(c.bold));
        // Walks through each pixel width from 70 to 190, since a measuring error of one or two
        // pixels shows just at widths where it moves a word to the next line.
        for (int px = 70; px <= 190; ++px) {
            grid.setColumnWidth(0, px);
            grid.SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
            grid.AutoSize(0, 0);
            // A new recorder for each width, so that text from an earlier drawing can't satisfy
            // the check.
            TextRecorder drawn(grid.viewport()->size());
            grid.viewport()->render(&drawn);
            ASSERT_FALSE(drawn.Drawn().contains(QChar(0x2026))) << px << " px: " << drawn.Drawn().toStdString();
            // Asks for contains and not equality, because the row's other cells are drawn on the
            // same device.
            ASSERT_TRUE(squeezed(drawn.Drawn()).contains(squeezed(text))) << px << " px: " << drawn.Drawn().toStdString();
        }
    }
}

// A fixed row fitted to its wrapped text, then turned into a data row and fitted again, shows at
// the height fitted: the view takes it, though the grid kept it from the first fit.
TEST_F(Grid, AHeaderRowTurnedDataRowShowsTheHeightItIsFittedTo)
{
    grid.show();
    grid.SetRows(1);
    grid.SetCols(1);
    grid.SetWordWrap(true);
    // 1200 twips, 80 pixels at 96 dpi, forces the sentence onto several lines.
    grid.SetColWidth(0, 1200);
    grid.SetTextMatrix(0, 0, "There are no Selected Modes for this Certification");
    grid.SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    grid.AutoSize(0, 0);
    const int fitted = grid.RowHeight(0);
    // Row 0 becomes a data row and so model row 0, which is why rowHeight(0) below speaks of the
    // same row.
    grid.SetFixedRows(0);
    grid.AutoSize(0, 0);
    EXPECT_EQ(grid.RowHeight(0), fitted);
    EXPECT_EQ(grid.rowHeight(0), grid.TwipsToPixelsY(fitted));
    // More than two lines high, so the text did wrap and the equal heights above are not both the
    // default.
    EXPECT_GT(grid.rowHeight(0), grid.fontMetrics().height() * 2);
}

TEST_F(Grid, AutoSizeWhileDrawingIsOffFitsOnceDrawingResumes)
{
    // Hosts reshape and fit a grid in one batch with drawing off; the fit must see the new shape.
    grid.show();
    grid.SetCols(0);
    grid.SetRows(1);
    // From here to SetRedraw(true) the view need not follow the changes, yet AutoSize is called
    // inside that stretch and has to work with the three new columns and the added rows.
    grid.SetRedraw(false);
    grid.SetCols(3);
    grid.SetTextMatrix(0, 0, "A heading much wider than its data");
    grid.SetTextMatrix(0, 1, "Id");
    grid.SetTextMatrix(0, 2, "Name");
    grid.AddItem("x\t1\ta name that is longer than its heading");
    grid.AddItem("y\t22\tshort");
    grid.SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    grid.AutoSize(0, 2);
    grid.SetRedraw(true);
    const QFontMetrics fm = grid.fontMetrics();
    struct Case { int col; const char* widest; };
    // The widest text is in the heading for column 0 and in a data row for column 2, so both have
    // to be measured.
    for (const Case& c : {Case{0, "A heading much wider than its data"}, Case{1, "Id"},
                          Case{2, "a name that is longer than its heading"}}) {
        SCOPED_TRACE(c.col);
        EXPECT_GE(grid.columnWidth(c.col), fm.horizontalAdvance(QString::fromLatin1(c.widest)));
        // The header and the cells below it have to agree on the width.
        EXPECT_EQ(grid.horizontalHeader()->sectionSize(c.col), grid.columnWidth(c.col));
    }
    // A column the user widened afterwards keeps its width through a sort.
    grid.horizontalHeader()->resizeSection(1, grid.columnWidth(1) + 90);
    const int widened = grid.columnWidth(1);
    // Sorting rearranges the rows, and a fit repeated at that point would undo the user's width.
    grid.Sort(2, FlexGrid::SortGenericAscending);
    EXPECT_EQ(grid.columnWidth(1), widened);
}

TEST_F(Grid, SelectionByRowsAndBlocks)
{
    grid.show();
    // In this mode rows are picked one by one and need not adjoin: 1 and 3 are selected while 2 is
    // not. SelectedRow takes a position in that list, not a row number.
    grid.SetSelectionMode(FlexGrid::SelectListBox);
    grid.SetIsSelected(1, true);
    grid.SetIsSelected(3, true);
    EXPECT_EQ(grid.SelectedRows(), 2);
    EXPECT_EQ(grid.SelectedRow(0), 1);
    EXPECT_EQ(grid.SelectedRow(1), 3);
    EXPECT_FALSE(grid.IsSelected(2));
    grid.SetIsSelected(1, false);
    EXPECT_EQ(grid.SelectedRows(), 1);

    grid.SetSelectionMode(FlexGrid::SelectFree);
    grid.Select(1, 1, 3, 2);
    int r1, c1, r2, c2;
    grid.GetSelection(r1, c1, r2, c2);
    EXPECT_EQ(QList<int>({r1, c1, r2, c2}), QList<int>({1, 1, 3, 2}));
    // Row is the corner where the block starts; RowSel and ColSel give the opposite one.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.RowSel(), 3);
    EXPECT_EQ(grid.ColSel(), 2);
}

// The row a filled grid keeps current is shown as the program makes it current; a grid that showed
// no selection (nothing chosen yet) shows none after its rows are filled again.
TEST(GridCurrentRow, TheRowMadeCurrentIsShownSelectedAndAResetKeepsWhatWasShown)
{
    FlexGrid grid;
    grid.SetSelectionMode(FlexGrid::SelectByRow);
    grid.SetCols(2);
    grid.SetFixedRows(1);
    grid.show();
    grid.SetRows(5);
    // Current and selected are separate states: row 1 is current here although it is not shown as
    // chosen.
    ASSERT_EQ(grid.Row(), 1) << "a filled grid keeps its first row current";
    EXPECT_FALSE(grid.IsSelected(1)) << "nothing was chosen";
    // Drops the data rows and makes new ones, as a host does when it fills the grid again.
    grid.SetRows(1);
    grid.SetRows(6);
    EXPECT_EQ(grid.SelectedRows(), 0) << "refilled, nothing chosen still";
    // The program makes that row current: it is shown so.
    grid.SetRow(1);
    // The row was already 1 before the call, so the selection must not depend on the row number
    // changing.
    EXPECT_TRUE(grid.IsSelected(1));
    // The view reset when drawing resumes shows the current row selected again.
    grid.SetRedraw(false);
    grid.SetTextMatrix(2, 1, "x");
    grid.SetRedraw(true);
    EXPECT_TRUE(grid.IsSelected(1));
}

TEST(GridEdges, OutOfRangeAndEmptyGridsAreHarmless)
{
    FlexGrid grid;
    grid.show();
    grid.SetRows(0);
    grid.SetCols(0);
    // The heading row goes with the last row, so no count of fixed rows is left that exceeds the
    // rows there are.
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.Row(), -1);
    // From here on, rows and columns that do not exist are passed in. Setters have to ignore them,
    // and the node lookup answers -1.
    grid.SetRow(3);
    grid.ShowCell(5, 5);
    grid.RemoveItem(0);
    grid.SetTextMatrix(1, 1, "x");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    EXPECT_TRUE(IsEmpty(grid.Cell(FlexGrid::CellText, 0, 0)));
    EXPECT_EQ(grid.GetNodeRow(0, FlexGrid::NodeParent), -1);
    EXPECT_EQ(grid.Clip(), "");
    grid.AutoSize(0, 10);
    grid.Sort(0, FlexGrid::SortGenericAscending);
    grid.EditCell();
    EXPECT_FALSE(grid.IsEditing());

    // Growing again from nothing gives a usable grid.
    grid.SetCols(2);
    grid.SetRows(3);
    grid.SetFixedRows(1);
    grid.SetTextMatrix(2, 1, "y");
    EXPECT_EQ(grid.TextMatrix(2, 1), "y");
    // Shows that the current row works again after having been -1.
    grid.SetRow(2);
    EXPECT_EQ(grid.Row(), 2);
    // Row 0 remains, but it is a heading and can't be current.
    grid.SetRows(1);
    EXPECT_EQ(grid.Row(), -1) << "no data rows, no current row";
}

TEST(GridCells, ACarriageReturnBreaksTheShownLine)
{
    FlexGrid g;
    g.SetRows(2);
    g.SetCols(1);
    g.SetTextMatrix(1, 0, QStringLiteral("Bald Mountain (Tx)\rEagle Ridge (Rx)"));
    // The fixed rows are subtracted by asking the grid, as this test leaves their number at its
    // default. The carriage return becomes a line feed in the displayed text alone.
    EXPECT_EQ(g.model()->data(g.model()->index(1 - g.FixedRows(), 0), Qt::DisplayRole).toString(),
              QStringLiteral("Bald Mountain (Tx)\nEagle Ridge (Rx)"));
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("Bald Mountain (Tx)\rEagle Ridge (Rx)")) << "the stored text stays";
}

TEST_F(Grid, ARowInsertedAtTheCurrentOneIsHighlightedAsCurrent)
{
    grid.SetSelectionMode(FlexGrid::SelectByRow);
    grid.SetRow(2);
    // The selection lists one index for each cell, so the rows are gathered in a set and turned
    // into grid row numbers.
    const auto highlighted = [this] {
        QSet<int> rows;
        for (const QModelIndex& i : grid.selectionModel()->selectedIndexes())
            rows.insert(i.row() + grid.FixedRows());
        return rows;
    };
    // The new row takes number 2 and alpha moves to 3. Qt's selection moves along with the rows it
    // marks, so the highlight would end up on row 3 unless the grid puts it back on the current
    // row.
    grid.AddItem("new\t1\tT\t", 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.TextMatrix(grid.Row(), 0), "new");
    EXPECT_EQ(highlighted(), QSet<int>({2}));
    // Inserted below, the current row and its highlight stay.
    grid.AddItem("last\t2\tR\t", 4);
    // Row 4 lies below the current row, so nothing above it is renumbered.
    EXPECT_EQ(highlighted(), QSet<int>({2}));
}

// Columns 4 to 6 are new and hold no text, so the box stands alone. Column 4 is centred, column 6
// right-aligned and column 5 left as it is, apart from one centred cell in row 2.
TEST_F(Grid, ALoneCheckBoxIsDrawnAndClickedWhereItsAlignmentSays)
{
    grid.SetCols(7);
    grid.SetColAlignment(4, int(Qt::AlignCenter));
    grid.SetColAlignment(6, int(Qt::AlignRight | Qt::AlignVCenter));
    grid.SetCell(FlexGrid::CellAlignment, 2, 5, int(Qt::AlignHCenter | Qt::AlignVCenter));
    for (int c = 4; c < 7; ++c) {
        grid.SetColWidth(c, 1200);
        grid.SetCell(FlexGrid::CellChecked, 1, c, grid::Checked, 3, c);
    }
    grid.resize(900, 300);
    grid.show();
    // The window has to be on screen before its pixels and cell positions can be relied on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const auto cellRect = [&](int row, int col) { return grid.visualRect(grid.model()->index(row - grid.FixedRows(), col)); };
    // The span across the cell of what is drawn in it, grid lines left out.
    const auto drawn = [&](int row, int col) {
        const QImage image = grid.viewport()->grab().toImage();
        const QRect r = cellRect(row, col).adjusted(1, 1, -2, -2);
        // The cell's inner corner serves as the background colour; a pixel that differs from it
        // counts as drawn.
        const QRgb back = image.pixel(r.topLeft());
        // Start values the wrong way round: if nothing is drawn, left stays greater than right and
        // the ASSERT_LE below stops the test.
        int left = INT_MAX, right = INT_MIN;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != back) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair{left, right};
    };
    struct Case { int row, col; const char* where; };
    for (const Case& k : {Case{1, 4, "centre"}, Case{2, 5, "centre"}, Case{1, 5, "left"}, Case{1, 6, "right"}}) {
        SCOPED_TRACE(k.where);
        const QRect r = cellRect(k.row, k.col);
        const auto [left, right] = drawn(k.row, k.col);
        ASSERT_LE(left, right);
        // Less than half the cell, so the position measured is that of a small box and not of
        // something filling the cell.
        EXPECT_LT(right - left, r.width() / 2);
        const std::string where = k.where;
        if (where == "centre")
            EXPECT_NEAR((left + right) / 2.0, r.center().x(), 2.0);
        else if (where == "left")
            EXPECT_LT(left - r.left(), r.width() / 4);
        else
            EXPECT_LT(r.right() - right, r.width() / 4);
    }
    // A click toggles where the box is drawn, not at the left where it would have been.
    grid.SetEditable(FlexGrid::EditKbdMouse);
    const QRect r = cellRect(3, 4);
    // 8 pixels from the left edge of a centred cell misses the box, so the state stays checked;
    // the click at the centre then clears it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    EXPECT_EQ(grid.Cell(FlexGrid::CellChecked, 3, 4).toInt(), int(grid::Checked));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(grid.Cell(FlexGrid::CellChecked, 3, 4).toInt(), int(grid::Unchecked));
    // Cell (3, 5) has no alignment of its own and column 5 has none set, so its box is at the
    // left, and the same 8 pixels now hit it.
    const QRect l = cellRect(3, 5);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(l.left() + 8, l.center().y()));
    EXPECT_EQ(grid.Cell(FlexGrid::CellChecked, 3, 5).toInt(), int(grid::Unchecked));
}
