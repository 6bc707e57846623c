// The chooser of a link's radio services and station classes, and the allocation table viewer.
#include "../ToaFixture.h"
#include "RecordingWaitWindow.h"

#include "allocation/ui/frmAllocationTable.h"
#include "allocation/ui/frmSelectRadioServiceAndStationClass.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Runs the chooser from stored rows to OK without showing it: a link with a stored service gains a
// second class, the layout is measured once Setup has run, the open boxes of the service column
// are ticked, and the rows written by OK are counted.
TEST_F(ToaTest, ChooserShowsTheStoredChoiceAndStoresTicks)
{
    // The link must already have a Land Mobile row, because the chosen mark on that service's
    // heading is checked before anything is ticked.
    const qint64 link = Scalar("select min(LinkID) from SelStnClasses where RadioService = 'Land Mobile'").toLongLong();
    const qint64 line = Scalar(QStringLiteral("select LineID from Links where LinkID = %1").arg(link)).toLongLong();
    data->Execute(QStringLiteral("update Certification set Approved = 'Unapproved'"));
    // A second class the table allows under the link's service, so that there is a box to tick.
    data->Execute(QStringLiteral("insert into RSStnClass (RSStnClassID, ToaID, StnType1, StnType2, RadioService, StationClassCode) "
                                 "select 99001, %1, a.SID, b.SID, 'Land Mobile', 'MA' from Links l, Stations a, Stations b "
                                 "where l.LinkID = %2 and a.StationID = l.TxStationID and b.StationID = l.RxStationID")
                      .arg(demoToaId).arg(link));
    // The connection, keys and display object all go in before Setup, which fills the grid and
    // lays out the controls that the checks below read.
    frmSelectRadioServiceAndStationClass dialog;
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.SetLineID(line);
    dialog.SetLinkID(link);
    dialog.SetToaSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
    ASSERT_TRUE(dialog.Setup());
    {
        // The layout: grid at the margin below the station frame, as wide as its columns; the
        // description a margin below it, the buttons a margin below that at the right; the
        // frame centred over the grid.
        SCOPED_TRACE("layout");
        // Layout sizes are in twips, 1440 to the inch, and Px turns them into pixels: at 96 dots
        // per inch the 120 of the margin is 8 pixels.
        const int m = Utilities::Px(120);
        const QRect grid = dialog.Grid()->geometry();
        int columns = 0;
        // Each width is converted before it is added, so the sum carries the rounding of each
        // column; the bounds on the grid's width below leave room for that.
        for (int c = 0; c < dialog.Grid()->Cols(); ++c)
            columns += Utilities::Px(dialog.Grid()->ColWidth(c));
        EXPECT_EQ(grid.topLeft(), QPoint(m, Utilities::Px(1560)));
        // As wide as its columns, unless the screen is narrower.
        const int screenRoom = dialog.screen()->geometry().width() - Utilities::Px(900);
        EXPECT_GE(grid.width(), std::min(columns, screenRoom - 2));
        EXPECT_LE(dialog.height(), dialog.screen()->geometry().height());
        // The upper bound allows one pixel per column, a vertical scroll bar and four pixels more
        // than the summed widths, so a grid with a wide blank strip at its right still fails.
        EXPECT_LE(grid.width(), columns + dialog.Grid()->Cols() + Utilities::VerticalScrollBarWidth() + 4);
        EXPECT_GT(grid.height(), 0);
        const QRect description = dialog.Description()->geometry();
        EXPECT_EQ(description.left(), m);
        EXPECT_EQ(description.width(), grid.width());
        // QRect::bottom() is the last pixel inside the rectangle, so the next free pixel is
        // bottom() + 1 and the margin counts from there; right() + 1 below works the same way.
        EXPECT_NEAR(description.top(), grid.bottom() + 1 + m, 1);
        EXPECT_NEAR(description.height(), Utilities::Px(1095), 1);
        const QRect ok = dialog.OKButton()->geometry();
        const QRect cancel = dialog.CancelButton()->geometry();
        EXPECT_NEAR(cancel.right() + 1, dialog.width() - m, 1);
        EXPECT_NEAR(ok.right() + 1, cancel.left() - m, 1);
        EXPECT_NEAR(ok.top(), description.bottom() + 1 + m, 1);
        EXPECT_EQ(ok.size(), QSize(Utilities::Px(1100), Utilities::Px(350)));
        EXPECT_NEAR(dialog.height(), ok.bottom() + 1 + m, 1);
        EXPECT_NEAR(dialog.width(), grid.width() + 2 * m, 1);
        const QRect frame = dialog.StationFrame()->geometry();
        EXPECT_EQ(frame.top(), 0);
        // The span halved here runs from the dialog's left edge to the grid's right edge. With a
        // margin of 8 and a grid 400 wide the expected centre is 204, give or take 3.
        EXPECT_NEAR(frame.center().x(), (m + grid.width()) / 2, 3);
    }
    const auto& m = dialog.Choice();
    // Rows and columns 0 and 1 hold titles and labels, so the service at index 0 stands in column
    // 2. A missing service gives -1 + 2 = 1, which the assertion on the next line stops before it
    // is used as a column.
    const int col = int(m.services.indexOf("Land Mobile")) + 2;
    ASSERT_GE(col, 2);
    EXPECT_EQ(dialog.Grid()->TextMatrix(1, col), "Land Mobile");
    EXPECT_TRUE(dialog.HasChosenMark(1, col));
    // Tick every box of the service column that is not ticked yet; the rows follow on OK.
    QStringList ticked;
    // The choice's arrays count from 0 where the grid's matrix cells count from 2, hence r - 2 and
    // col - 2. Rows without a box, already ticked or flagged as loner are passed over, so each
    // click here has to turn a box on.
    for (int r = 2; r < dialog.Grid()->Rows(); ++r)
        if (m.box[r - 2][col - 2] && !dialog.IsTicked(r, col) && !m.loner[r - 2]) {
            dialog.CellClicked(r, col);
            EXPECT_TRUE(dialog.IsTicked(r, col));
            ticked << m.classes[r - 2];
        }
    ASSERT_FALSE(ticked.isEmpty()) << "the demo pair allows more than one class";
    // Both answers are queued before the click, in the order the questions come, because
    // cmdOK_Click asks them while it runs.
    dialogs.Answer(vbYes);   // the couplings go
    dialogs.Answer(vbOK);
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Canceled());
    // A count of exactly 1 catches a class stored twice as well as one that was not stored.
    for (const QString& code : ticked)
        EXPECT_EQ(Count(QStringLiteral("SelStnClasses where LinkID = %1 and RadioService = 'Land Mobile' and "
                                       "StationClassCode = '%2'").arg(link).arg(code)), 1) << code.toStdString();
    EXPECT_EQ(Count(QStringLiteral("Couplings where LinkID = %1").arg(link)), 0);
}

// In a large font the station names show whole above the grid, and the title column holds
// "Station Class" on one line.
TEST_F(ToaTest, ChooserReadsWholeInALargeFont)
{
    const qint64 link = Scalar("select min(LinkID) from SelStnClasses").toLongLong();
    frmSelectRadioServiceAndStationClass dialog;
    // The font is set before Setup so that the layout made there is measured in it; set
    // afterwards, the sizes below would still belong to the former font.
    Utilities::SetFontRecursive(&dialog, QFont(QStringLiteral("Arial"), 14), true);
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.SetLineID(Scalar(QStringLiteral("select LineID from Links where LinkID = %1").arg(link)).toLongLong());
    dialog.SetLinkID(link);
    dialog.SetToaSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
    ASSERT_TRUE(dialog.Setup());
    for (const char* name : {"lblFromStn", "lblToStn"}) {
        SCOPED_TRACE(name);
        const auto* label = dialog.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr);
        // heightForWidth gives the height the wrapped text needs at the label's present width, so
        // a name that breaks into more lines than the label can hold fails here.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        // The label's bottom is mapped into the dialog's coordinates because geometry is relative
        // to the direct parent, while the grid's y counts from the dialog.
        EXPECT_LE(label->mapTo(&dialog, label->rect().bottomLeft()).y(), dialog.Grid()->y() + 1);
    }
    // The title is measured in bold, which needs more room than the plain face, and the column
    // must be wider than the text itself.
    QFont bold = dialog.Grid()->font();
    bold.setBold(true);
    EXPECT_GT(dialog.Grid()->columnWidth(0), QFontMetrics(bold).horizontalAdvance("Station Class"));
}

// The key presses go straight to the grid, and a handler that counts its calls stands in for the
// copy options, so nothing opens on the screen.
TEST_F(ToaTest, ChooserOffersTheGridCopyAndReadsLikeTheWindow)
{
    const qint64 link = Scalar("select min(LinkID) from SelStnClasses").toLongLong();
    frmSelectRadioServiceAndStationClass dialog;
    dialog.SetConnection(data);
    dialog.SetDD_Dsp(dd.get());
    dialog.SetLineID(Scalar(QStringLiteral("select LineID from Links where LinkID = %1").arg(link)).toLongLong());
    dialog.SetLinkID(link);
    dialog.SetToaSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
    ASSERT_TRUE(dialog.Setup());
    EXPECT_EQ(dialog.Description()->palette().color(QPalette::Base), dialog.palette().color(QPalette::Window));
    int opened = 0;
    // The handler captures opened and dialog by reference, so it must be taken out before this
    // test returns; the reset at the end does that.
    modKavloUtilities::SetGridCopyOptionsHandler([&](QWidget* grid) {
        EXPECT_EQ(grid, dialog.Grid());
        ++opened;
    });
    // The modifiers must match exactly: Ctrl+C opens the options, while Ctrl+Shift+C and a plain C
    // do not.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool opens;
    } cases[] = {{Qt::Key_C, Qt::ControlModifier, true},
                 {Qt::Key_X, Qt::ControlModifier, true},
                 {Qt::Key_Insert, Qt::ControlModifier, true},
                 {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, false},
                 {Qt::Key_C, Qt::NoModifier, false}};
    for (const auto& c : cases) {
        // The counter starts again for each key, so a handler called twice for one press shows as
        // 2 and is not hidden by the earlier cases.
        opened = 0;
        QTest::keyClick(dialog.Grid(), c.key, c.modifiers);
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.key << " " << int(c.modifiers);
    }
    modKavloUtilities::SetGridCopyOptionsHandler(nullptr);
}

// One viewer goes through all the steps, so each search starts from the cell the last one left,
// and the hide buttons at the end add up.
TEST_F(ToaTest, ViewerFindsByFrequencyAndTextAndHidesGroups)
{
    frmAllocationTable viewer;
    viewer.SetConnection(data);
    viewer.SetDD_Dsp(dd.get());
    viewer.SetLogicalRecordSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
    // The starting frequency is the upper edge of a band above 100 MHz that has station classes. A
    // following band may begin at that same frequency, and the checks below expect the band that
    // ends there.
    const double low = Scalar(QStringLiteral("select min(HighFreq) from AllocationFrequency t1 where ToaID = %1 and HighFreq > 1e8 and "
                                             "exists (select True from AllocationStationClass t2 where t2.ToaID = t1.ToaID and t2.AllocationSeq = t1.AllocationSeq)")
                                  .arg(demoToaId)).toDouble();
    viewer.SetStartingFreq(low);
    ASSERT_TRUE(viewer.Setup());
    FlexGrid* g = viewer.Grid();
    EXPECT_EQ(g->TextMatrix(0, 4), "Radio Service");
    EXPECT_TRUE(g->ColHidden(0));
    // The start is given in Hz and shown in MHz: 150000000 would read "150 MHz".
    EXPECT_EQ(viewer.FindBox()->text(), NumberToText(low / 1e6) + " MHz");
    // The band whose upper edge is the frequency is found, on its Low Freq (MHz) cell.
    EXPECT_EQ(g->Col(), g->ColIndex("2"));
    EXPECT_EQ(g->TextMatrix(g->Row(), g->ColIndex("1")).toDouble(), low);
    // A typed frequency is read as the units control reads it, and written back in its units.
    const struct
    {
        // A number without a suffix is taken as MHz, so 162.5 means 162.5e6 Hz. The unit typed is
        // kept on writing back: 0.46G becomes "0.46 GHz", not "460 MHz".
        const char* typed;
        double hz;
        const char* shown;
    } typed[] = {{"150M", 150e6, "150 MHz"}, {"0.46G", 460e6, "0.46 GHz"}, {"162.5", 162.5e6, "162.5 MHz"}, {"1.3G", 1.3e9, "1.3 GHz"}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        viewer.FindBox()->setText(c.typed);
        const bool found = viewer.Find(true);
        EXPECT_EQ(viewer.FindBox()->text(), c.shown);
        ASSERT_TRUE(found);
        EXPECT_EQ(g->Col(), g->ColIndex("2"));
        // Both edges count as inside the band, so a frequency that falls on a boundary passes in
        // either neighbour.
        EXPECT_LE(g->TextMatrix(g->Row(), g->ColIndex("0")).toDouble(), c.hz);
        EXPECT_GE(g->TextMatrix(g->Row(), g->ColIndex("1")).toDouble(), c.hz);
    }
    // A band of the table that carries no radio service is no row of the listing: 1.5 GHz lies in
    // one, so its search beeps and leaves the current cell.
    ASSERT_EQ(Scalar(QStringLiteral("select count(*) from AllocationFrequency f where ToaID = %1 and LowFreq <= 1.5e9 and "
                                    "HighFreq >= 1.5e9 and not exists (select True from AllocationRadioService s "
                                    "where s.ToaID = f.ToaID and s.AllocationSeq = f.AllocationSeq)")
                         .arg(demoToaId))
                  .toInt(),
              1);
    const int rowBefore = g->Row(), colBefore = g->Col();
    // Messages recorded so far are dropped, so the single one expected below can come from this
    // search alone.
    dialogs.ClearShown();
    viewer.FindBox()->setText("1.5G");
    EXPECT_FALSE(viewer.Find(true));
    // The text is rewritten in its units even when the search finds nothing.
    EXPECT_EQ(viewer.FindBox()->text(), "1.5 GHz");
    EXPECT_EQ(std::make_pair(g->Row(), g->Col()), std::make_pair(rowBefore, colBefore));
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown().first().kind, "Beep");
    // Text: the first cell holding it, whatever the case.
    viewer.FindBox()->setText("LAND MOBILE");
    EXPECT_TRUE(viewer.Find(true));
    EXPECT_EQ(g->TextMatrix(g->Row(), g->Col()).toUpper(), "LAND MOBILE");
    viewer.FindBox()->setText("NO SUCH THING");
    EXPECT_FALSE(viewer.Find(true));
    // Hiding the station classes folds the rows of a band and service.
    const int rows = g->Rows();
    viewer.HideStationClasses()->click();
    EXPECT_LT(g->Rows(), rows);
    EXPECT_EQ(g->Cols(), 6);
    viewer.HideFreqs()->click();
    // With both groups hidden Radio Service moves from index 4 to 0, so the other columns leave
    // the grid; they are not merely hidden, as column 0 was at the start, when it still took an
    // index.
    EXPECT_EQ(g->Cols(), 1);
    EXPECT_EQ(g->TextMatrix(0, 0), "Radio Service");
}

TEST_F(ToaTest, ViewerSaysItBuildsTheTableAndKeepsItsSize)
{
    // The recorder is in place before the viewer is made, so it catches the wait messages that
    // Setup sends.
    testsupport::ScopedRecordingWait wait;
    QSize kept;
    {
        frmAllocationTable viewer;
        viewer.SetConnection(data);
        viewer.SetDD_Dsp(dd.get());
        viewer.SetLogicalRecordSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
        ASSERT_TRUE(viewer.Setup());
        // value(0) gives an empty string when no line was recorded, so a silent Setup fails the
        // comparison instead of reading past the end of the list.
        EXPECT_EQ(wait.lines.value(0), "Building Allocation Table");
        EXPECT_TRUE(wait.calls.contains("init 0 no cancel")) << wait.calls.join(", ").toStdString();
        EXPECT_EQ(wait.calls.last(), "gone");
        viewer.show();
        viewer.resize(537, 323);
        // The size is read back after the resize, so a minimum size that changes 537 by 323 does
        // not upset the comparison.
        kept = viewer.size();
        viewer.accept();
    }
    // The first viewer has been accepted and destroyed by now. The new one is compared before
    // Setup or show, so the size must already be restored when it is constructed.
    frmAllocationTable again;
    EXPECT_EQ(again.size(), kept);
}
