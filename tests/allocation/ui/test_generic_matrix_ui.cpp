// The check-box matrix as a widget: its headings stay in view as ordinary cells, a click ticks a
// cell and writes its row, and in value mode a cell is edited through its drop-down list.
#include "../ToaFixture.h"

#include "allocation/ui/ctlGenericMatrix.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "shared/ui/UtilitiesUi.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <climits>

namespace {

class GenericMatrixUiTest : public ToaTest {
protected:
    // Where a grid cell shows, in pixels of the grid.
    static QRect Px(const FlexGrid* g, int row, int col)
    {
        const QRect t = g->CellRectTwips(row, col);
        return QRect(g->TwipsToPixelsX(t.left()), g->TwipsToPixelsY(t.top()), g->TwipsToPixelsX(t.width()),
                     g->TwipsToPixelsY(t.height()));
    }
    // Station classes against bands, on the editor's working record sets.
    static void StationClassesByBand(ctlGenericMatrix& m, clsToaWorkspace& w)
    {
        m.SetLeftTitle("Band (High Freq)");
        m.SetLeftKeyFields("HighFreq");
        m.SetLeftLabelFields("LowFreq|HighFreq");
        m.SetLeftMatrixKeyFields("HighFreq");
        m.SetLeftRecordSet(w.AllocationFrequencyRecordSet);
        m.SetTopTitle("Station Class");
        m.SetTopKeyFields("StationClassCode");
        m.SetTopLabelFields("StationClassCode|Name");
        m.SetTopDescField("Description");
        m.SetTopMatrixKeyFields("StationClassCode");
        m.SetTopRecordSet(w.StationClassRecordSet);
        m.SetMatrixRecordSet(w.AllocationStationClassRecordSet);
    }
    static void ClickAt(FlexGrid* g, const QPoint& p)
    {
        QWidget* w = g->childAt(p);
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFrom(g, p));
        QApplication::processEvents();
    }
};

}  // namespace

// Every matrix column is as wide as the host asks; its title and label stand centred at the
// bottom of their cells; the description box takes the control's background.
TEST_F(GenericMatrixUiTest, MatrixColumnsTakeTheCheckBoxWidthAndTheirHeadingsStandCentredAtTheBottom)
{
    clsToaWorkspace& w = Open();
    ctlGenericMatrix m;
    StationClassesByBand(m, w);
    m.SetCheckBoxWidth(1000);
    m.resize(600, 400);
    m.show();
    m.Setup();
    QApplication::processEvents();
    FlexGrid* g = m.Grid();
    ASSERT_GT(g->Cols(), 3);
    const int centredBottom = int(Qt::AlignHCenter | Qt::AlignBottom);
    for (int c = 2; c < g->Cols(); ++c) {
        SCOPED_TRACE(g->TextMatrix(1, c).toStdString());
        // The host's width, or the room the longest word of the heading needs.
        int longestWord = 0;
        for (const QString& word : g->TextMatrix(1, c).split(' ', Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, g->fontMetrics().horizontalAdvance(word));
        EXPECT_NEAR(g->ColWidth(c), std::max(1000, g->PixelsToTwipsX(longestWord + 8)), 15);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(g->model()->index(r, c).data(Qt::TextAlignmentRole).toInt(), centredBottom) << r;
        EXPECT_EQ(g->model()->index(2, c).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    // The check box of a cell is drawn in the middle of it.
    const QModelIndex cell = g->model()->index(2, 2);
    const QRect r = g->visualRect(cell).adjusted(1, 1, -2, -2);
    ASSERT_TRUE(g->viewport()->rect().contains(r));
    const QImage image = g->viewport()->grab().toImage();
    const QRgb back = image.pixel(r.topLeft());
    int left = INT_MAX, right = INT_MIN;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != back)
                left = std::min(left, x), right = std::max(right, x);
    ASSERT_LE(left, right);
    EXPECT_NEAR((left + right) / 2.0, r.center().x(), 2.0);
    EXPECT_EQ(g->BackColorSel(), 0xFFFF00) << "the highlight is cyan";
    const auto* description = m.findChild<QPlainTextEdit*>("txtDescription");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->palette().color(QPalette::Base), m.palette().color(m.backgroundRole()));
}

// The title down the left says what the row labels are: kept narrow by the host, it wraps but
// never cuts a word, and it shows in the part of the rows in view however far they are scrolled,
// in the screen font and in a large one.
TEST_F(GenericMatrixUiTest, TheLeftTitleReadsWholeInViewAtAnyFontAndScroll)
{
    clsToaWorkspace& w = Open();
    for (const int points : {0, 12}) {
        SCOPED_TRACE(points);
        ctlGenericMatrix m;
        if (points > 0)
            Utilities::SetFontRecursive(&m, QFont(QStringLiteral("Arial"), points), true);
        StationClassesByBand(m, w);
        m.SetLeftTitle("High Freq (Hz)");
        m.SetLeftLabelFields("HighFreq");
        m.SetMaxLeftTitleWidth(500);
        m.resize(600, 300);
        m.show();
        m.Setup();
        QApplication::processEvents();
        FlexGrid* g = m.Grid();
        ASSERT_GT(g->Rows(), 12) << "more bands than the view shows";
        const QFont bold = g->GridModel()->CellFont(2, 0);
        ASSERT_TRUE(bold.bold());
        const int width = g->TwipsToPixelsX(g->ColWidth(0));
        for (const char* word : {"High", "Freq", "(Hz)"})
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(word), width) << word;
        // Dark pixels of text in the title column below the heading rows, scrolled to the top and
        // to the bottom.
        const auto titleInk = [g] {
            QApplication::processEvents();
            const QRect column = Px(g, 2, 0);
            const QRect rows = Px(g, 1, 0);
            const QImage image = g->viewport()->grab().toImage();
            int ink = 0;
            for (int y = rows.bottom() + 2; y < image.height(); ++y)
                for (int x = column.left() + 1; x < column.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
            return ink;
        };
        EXPECT_GT(titleInk(), 20);
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
        ASSERT_GT(g->verticalScrollBar()->value(), 0);
        EXPECT_GT(titleInk(), 20);
    }
}

TEST_F(GenericMatrixUiTest, HeadingsStayInViewAsCellsAndAClickTicksTheCellUnderTheMouse)
{
    clsToaWorkspace& w = Open();
    // Station classes against bands: more rows and columns than a small window shows.
    ctlGenericMatrix m;
    StationClassesByBand(m, w);
    m.SetCheckBoxWidth(1400);
    m.resize(420, 300);
    m.show();
    m.Setup();
    QApplication::processEvents();
    FlexGrid* g = m.Grid();
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->FixedCols(), 0);
    EXPECT_EQ(g->FrozenRows(), 2);
    EXPECT_EQ(g->FrozenCols(), 2);
    ASSERT_GT(g->Rows(), 6);
    ASSERT_GT(g->Cols(), 4);
    // Every matrix column is as wide as the host asked, or wider where a word of its heading
    // would be cut; a heading wraps at its blanks into rows as high as its lines.
    for (int c = 2; c < g->Cols(); ++c) {
        SCOPED_TRACE(g->TextMatrix(1, c).toStdString());
        EXPECT_GE(g->ColWidth(c), 1400 - 15);
        for (const QString& word : g->TextMatrix(1, c).split(' ', Qt::SkipEmptyParts))
            EXPECT_LE(g->fontMetrics().horizontalAdvance(word), g->TwipsToPixelsX(g->ColWidth(c))) << word.toStdString();
        if (g->TextMatrix(1, c).contains(' ') && g->fontMetrics().horizontalAdvance(g->TextMatrix(1, c)) > Px(g, 1, c).width()) {
            EXPECT_GT(Px(g, 1, c).height(), g->fontMetrics().height() + 4);
        }
    }

    // Scrolled both ways, the labels stay where they were and the mouse finds them.
    const QRect rowLabel = Px(g, 2, 1);
    const QRect colLabel = Px(g, 1, 2);
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    ASSERT_GT(g->verticalScrollBar()->value(), 0);
    ASSERT_GT(g->horizontalScrollBar()->value(), 0);
    const int lastRow = g->Rows() - 1;
    const int lastCol = g->Cols() - 1;
    EXPECT_EQ(Px(g, 1, lastCol).top(), colLabel.top()) << "the column labels stay at the top";
    EXPECT_EQ(Px(g, lastRow, 1).left(), rowLabel.left()) << "the row labels stay at the left";
    // A label is an ordinary cell: a click makes it current and ticks nothing.
    const long links = Count("TmpToa_AllocationStationClass");
    ClickAt(g, Px(g, 1, lastCol).center());
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), lastCol);
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), links);

    // A click on the last cell ticks it (or clears it) and writes its row at once.
    const bool was = g->Cell(FlexGrid::CellChecked, lastRow, lastCol).toInt() == grid::Checked;
    ClickAt(g, Px(g, lastRow, lastCol).center());
    EXPECT_EQ(g->Cell(FlexGrid::CellChecked, lastRow, lastCol).toInt(), was ? grid::Unchecked : grid::Checked);
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), links + (was ? -1 : 1));
    EXPECT_EQ(g->Row(), 0) << "the current cell goes back to the corner, so a second click toggles again";
    EXPECT_EQ(g->Col(), 0);
    ClickAt(g, Px(g, lastRow, lastCol).center());
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), links);
}

TEST_F(GenericMatrixUiTest, ValueModeEditsACellThroughItsListAndWritesTheValue)
{
    clsToaWorkspace& w = Open();
    // Primary or secondary per radio service and band, a value in each matrix row.
    ctlGenericMatrix m;
    m.SetLeftTitle("Band");
    m.SetLeftKeyFields("HighFreq");
    m.SetLeftLabelFields("HighFreq");
    m.SetLeftMatrixKeyFields("HighFreq");
    m.SetLeftRecordSet(w.AllocationFrequencyRecordSet);
    m.SetTopTitle("Radio Service");
    m.SetTopKeyFields("RadioService");
    m.SetTopLabelFields("RadioService");
    m.SetTopMatrixKeyFields("RadioService");
    m.SetTopRecordSet(w.RadioServiceRecordSet);
    m.SetMatrixRecordSet(w.AllocationRadioServiceRecordSet);
    m.SetMatrixFieldName("PrimarySecondary");
    m.SetComboList("P|S");
    m.resize(700, 400);
    m.show();
    m.Setup();
    QApplication::processEvents();
    FlexGrid* g = m.Grid();
    // Each stored row shows its value as text, with no check box; its labels are highlighted.
    int shown = 0, blankRow = -1, blankCol = -1;
    for (int r = 2; r < g->Rows(); ++r)
        for (int c = 2; c < g->Cols(); ++c) {
            EXPECT_EQ(g->Cell(FlexGrid::CellChecked, r, c).toInt(), grid::NoCheckbox);
            if (!g->TextMatrix(r, c).isEmpty())
                ++shown;
            else if (blankRow < 0)
                blankRow = r, blankCol = c;
        }
    EXPECT_EQ(shown, Count("TmpToa_AllocationRadioService"));
    ASSERT_GE(blankRow, 0);

    // Labels and titles cannot be edited.
    g->Select(1, blankCol);
    g->EditCell();
    EXPECT_FALSE(g->IsEditing());
    // A blank cell takes "S" from the list: a row with its keys and the value.
    const QString service = g->TextMatrix(1, blankCol);
    const QString secondary = "TmpToa_AllocationRadioService where RadioService = '" + service +
                              "' and PrimarySecondary = 'S'";
    const long before = Count(secondary);
    g->Select(blankRow, blankCol);
    g->EditCell();
    ASSERT_TRUE(g->IsEditing());
    auto* combo = g->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText("S"));
    g->FinishEditing();
    EXPECT_EQ(g->TextMatrix(blankRow, blankCol), "S");
    EXPECT_EQ(Count(secondary), before + 1);
    EXPECT_EQ(Count("TmpToa_AllocationRadioService"), shown + 1);
    EXPECT_EQ(g->Cell(FlexGrid::CellBackColor, 1, blankCol).toInt(), 0xFFFF00) << "its column label is highlighted";

    // Read-only: nothing opens.
    m.SetReadOnly(true);
    m.Setup();
    g->Select(blankRow, blankCol);
    g->EditCell();
    EXPECT_FALSE(g->IsEditing());
}

// Selection mode: the marks on the labels decide the cells. A checked cell clicked loses the marks
// that only it held, so the last checked cell of a row and a column clears; a cell whose marks
// other cells share stays.
TEST_F(GenericMatrixUiTest, SelectionModeCellsFollowTheMarkedRowsAndColumns)
{
    clsToaWorkspace& w = Open();
    ctlGenericMatrix m;
    StationClassesByBand(m, w);
    m.SetSingleCheckBox(true);
    m.show();
    m.Setup();
    FlexGrid* g = m.Grid();
    ASSERT_GE(g->Rows(), 4);
    ASSERT_GE(g->Cols(), 4);
    const auto checked = [g](int r, int c) { return g->Cell(FlexGrid::CellChecked, r, c).toInt() == grid::Checked; };
    const auto marked = [g](int r, int c) { return g->Cell(FlexGrid::CellBackColor, r, c).toInt() == 0xFFFF00; };
    // Every marked row un-marked: nothing is checked and no row is left.
    for (int r = 2; r < g->Rows(); ++r)
        if (marked(r, 1))
            m.CellClicked(r, 1);
    for (int c = 2; c < g->Cols(); ++c)
        if (marked(1, c))
            m.CellClicked(1, c);
    ASSERT_EQ(Count("TmpToa_AllocationStationClass"), 0);

    // Rows 2, 3 and columns 2, 3 marked: their four cells are checked.
    m.CellClicked(2, 1);
    m.CellClicked(3, 1);
    m.CellClicked(1, 2);
    m.CellClicked(1, 3);
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), 4);
    EXPECT_TRUE(checked(2, 2) && checked(2, 3) && checked(3, 2) && checked(3, 3));
    // A corner or a title changes nothing; nor does a checked cell whose row and column hold others.
    m.CellClicked(0, 0);
    m.CellClicked(2, 2);
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), 4);
    EXPECT_TRUE(checked(2, 2));
    // Row 2 un-marked: its cells clear.
    m.CellClicked(2, 1);
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), 2);
    EXPECT_FALSE(checked(2, 2) || checked(2, 3));
    // Cell 3-2 is the last checked cell of column 2: clicked, it clears and its column loses the mark.
    m.CellClicked(3, 2);
    EXPECT_FALSE(checked(3, 2));
    EXPECT_TRUE(checked(3, 3));
    EXPECT_FALSE(marked(1, 2));
    EXPECT_TRUE(marked(3, 1));
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), 1);
    // Clicked again, it is checked and both its labels are marked.
    m.CellClicked(3, 2);
    EXPECT_TRUE(checked(3, 2));
    EXPECT_TRUE(marked(1, 2));
    EXPECT_EQ(Count("TmpToa_AllocationStationClass"), 2);
}
