// The data item finder and the tree item selector, offscreen, over a copy of the built dictionary.
#include "../DictionaryFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "ShownMainWindow.h"

#include "dictionary/ui/ctlTreeItemSelector.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"

namespace {

// Returns the topmost row whose cell in that column equals the text exactly. The search starts
// below the fixed rows, so a heading with the same text is no match. Without a match it returns
// -1, which is no valid row: check the result before using it as one.
int RowOf(FlexGrid* grid, int col, const QString& text)
{
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col) == text)
            return r;
    return -1;
}

// Levels get smaller towards the root, so the nearest row above with a smaller level is the
// parent. With levels 1, 2, 3, 3 in rows 1 to 4, row 4 skips its sibling in row 3 and gets row 2.
// A top row gets -1, which also ends a loop that climbs while the row is at least FixedRows().
int ParentRow(FlexGrid* grid, int row)
{
    const int level = grid->RowOutlineLevel(row);
    for (int r = row - 1; r >= grid->FixedRows(); --r)
        if (grid->RowOutlineLevel(r) < level)
            return r;
    return -1;
}

}  // namespace

class FinderTest : public DictionaryTest
{
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        // A data item with a label found nowhere else, under an entity that starts collapsed.
        Dict("insert into DD_Dsp_String_EN (ResourceName, ResourceString) values ('ProbeZebra', 'Zebra probe label')");
        // LabelRef joins the item to the label row inserted before it. Both rows must exist before
        // a finder runs Setup, which builds the tree that the tests search.
        Dict("insert into DD_Dsp_Item (ParentEntity, TableName, FieldName, LabelRef, DisplayOrder) values "
             "('Transmitter', 'Transmitter', 'ZebraField', 'ProbeZebra', 9999)");
    }
    // Gives the finder its dictionary, root and mode before Setup fills the grid from them. A
    // preselected entity and field must be set before this call, because the row is already chosen
    // when it returns. The dialog is not shown here; tests that need real sizes or painting show
    // it themselves.
    void Open(frmDataItemFinder& finder, bool queryMode, const QString& root = "Certification")
    {
        finder.SetDD_Dsp(dd.get());
        finder.SetRootEntity(root);
        finder.SetLogicalRecordName("Certification");
        finder.SetQueryMode(queryMode);
        finder.Setup();
    }
};

TEST_F(FinderTest, BrowseModeShowsTheTreeAndFindsAnItemByText)
{
    frmDataItemFinder finder;
    Open(finder, false);
    FlexGrid* grid = finder.Grid();
    EXPECT_EQ(finder.windowTitle(), "Data Item Finder");
    EXPECT_TRUE(finder.CancelButton()->isHidden());
    EXPECT_EQ(RowOf(grid, 0, "GeoSelect"), -1);
    ASSERT_GT(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 0), "Certification");
    EXPECT_EQ(grid->IsCollapsed(1), FlexGrid::OutlineExpanded);
    EXPECT_EQ(RowOf(grid, 0, "Links"), -1);

    // Column 0 holds the entity name and column 1 the field name, so an item is looked up in
    // column 1 and its entity read from column 0 of the parent row.
    const int item = RowOf(grid, 1, "ZebraField");
    ASSERT_GT(item, 0);
    const int entity = ParentRow(grid, item);
    ASSERT_GT(entity, 0);
    EXPECT_EQ(grid->TextMatrix(entity, 0), "Transmitter");
    EXPECT_GE(grid->RowOutlineLevel(entity), 3);
    // The entity must be collapsed at this point, or its expanded state after the search would not
    // show that the search opened it.
    EXPECT_EQ(grid->IsCollapsed(entity), FlexGrid::OutlineCollapsed);

    // The typed text is lower case and reads back in capitals, while the stored label is in mixed
    // case, so the hit below also shows that the search ignores case.
    QTest::keyClicks(finder.SearchBox(), "zebra probe");
    EXPECT_EQ(finder.SearchBox()->text(), "ZEBRA PROBE");
    QTest::mouseClick(finder.FindFirstButton(), Qt::LeftButton);
    EXPECT_EQ(grid->Row(), item);
    EXPECT_EQ(grid->IsCollapsed(entity), FlexGrid::OutlineExpanded);

    // No further hit: the selection stays.
    QTest::mouseClick(finder.FindNextButton(), Qt::LeftButton);
    EXPECT_EQ(grid->Row(), item);

    // Hidden columns count too: the field name.
    finder.SearchBox()->setText("ZEBRAFIELD");
    QTest::mouseClick(finder.FindFirstButton(), Qt::LeftButton);
    EXPECT_EQ(grid->Row(), item);

    QTest::mouseClick(finder.ExpandCollapseButton(), Qt::LeftButton);
    // The caption names what the next click does: once everything is expanded it offers to
    // collapse, and the other way round.
    EXPECT_EQ(finder.ExpandCollapseButton()->text(), "Collapse &All");
    QTest::mouseClick(finder.ExpandCollapseButton(), Qt::LeftButton);
    EXPECT_EQ(finder.ExpandCollapseButton()->text(), "Expand &All");
    // This covers the Find Next above as well: running out of hits raises no message box.
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// What the search finds is highlighted where the user reads it, also when the hit is a hidden
// column's text (a field name) or lies in a collapsed node.
TEST_F(FinderTest, TheFoundRowIsHighlighted)
{
    frmDataItemFinder finder;
    Open(finder, false);
    finder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finder));
    FlexGrid* grid = finder.Grid();
    const int item = RowOf(grid, 1, "ZebraField");
    ASSERT_GT(item, 0);
    for (const char* search : {"ZEBRAFIELD", "ZEBRA PROBE"}) {
        SCOPED_TRACE(search);
        // Moves the current row back to the top, so that the second search cannot pass on the row
        // the first one left selected.
        grid->SetRow(grid->FixedRows());
        finder.SearchBox()->setText(search);
        QTest::mouseClick(finder.FindFirstButton(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(grid->Row(), item);
        bool shown = false;
        // Selection indexes count data rows from 0, while grid rows include the fixed ones: with
        // one fixed row, grid row 12 is index row 11. One selected cell in a visible row and
        // column is enough, since a selection made up of hidden cells would show the user nothing.
        for (const QModelIndex& index : grid->selectionModel()->selectedIndexes())
            shown = shown || (index.row() == item - grid->FixedRows() && !grid->isColumnHidden(index.column()) &&
                              !grid->isRowHidden(index.row()));
        EXPECT_TRUE(shown);
        // The current cell has to be in a visible column too, even when the text was matched in a
        // hidden one.
        EXPECT_FALSE(grid->isColumnHidden(grid->currentIndex().column()));
    }
}

TEST_F(FinderTest, QueryModeOffersSpecialRowsAndNeedsAnItem)
{
    frmDataItemFinder finder;
    Open(finder, true);
    FlexGrid* grid = finder.Grid();
    EXPECT_EQ(finder.windowTitle(), "Select Data Item");
    // In query mode the two special rows come straight after the root entity in row 1, ahead of
    // the dictionary's own rows.
    EXPECT_EQ(grid->TextMatrix(2, 4), "Frequency Select");
    EXPECT_EQ(grid->TextMatrix(3, 4), "Geographic Select");
    EXPECT_EQ(grid->TextMatrix(3, 0), "GeoSelect");

    grid->SetRow(1);   // an entity row is no choice
    QTest::mouseClick(finder.OkButton(), Qt::LeftButton);
    // Rejected is 0, which is also the result of a dialog that nobody has closed yet, so this says
    // that OK did not accept the entity row.
    EXPECT_EQ(finder.result(), QDialog::Rejected);
    EXPECT_TRUE(finder.isVisible() || finder.result() == 0);

    const int item = RowOf(grid, 1, "ZebraField");
    grid->SetRow(item);
    QTest::mouseClick(finder.OkButton(), Qt::LeftButton);
    EXPECT_EQ(finder.result(), QDialog::Accepted);
    EXPECT_FALSE(finder.Canceled());
    EXPECT_EQ(finder.SelectedEntity(), "Transmitter");
    EXPECT_EQ(finder.SelectedField(), "ZebraField");
}

TEST_F(FinderTest, ShownFinderIsReadableKeepsItsSizeAndAHeadingDoubleClickPicksNothing)
{
    // The saved sizes go to this test's own data folder.
    const QString previousDataPath = modKavloUtilities::DataPath();
    modKavloUtilities::SetDataPath(folder.path());
    // The data path is shared by the whole process. The guard puts it back even when an ASSERT
    // leaves the test early. It is declared before the windows, so they are destroyed first, while
    // the path still points to the test's folder.
    const auto restore = qScopeGuard([&] { modKavloUtilities::SetDataPath(previousDataPath); });
    const testsupport::ShownMainWindow main;
    ASSERT_TRUE(main.exposed);
    QSize firstSize;
    // The first opening notes the frame size and is closed with Cancel; the second must come up
    // with the same size, which it can only know from what the first one saved.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        frmDataItemFinder finder;
        Open(finder, true);
        finder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finder));
        FlexGrid* grid = finder.Grid();
        const QFontMetrics fm = grid->fontMetrics();
        for (int c = 0; c < grid->Cols(); ++c) {
            if (grid->ColHidden(c))
                continue;
            SCOPED_TRACE(grid->TextMatrix(0, c).toStdString());
            // A visible column must be at least as wide as its heading in the grid's font, or the
            // heading would be cut off.
            EXPECT_GE(grid->columnWidth(c), fm.horizontalAdvance(grid->TextMatrix(0, c)));
        }
        const int item = RowOf(grid, 1, "ZebraField");
        ASSERT_GT(item, 0);
        EXPECT_GE(grid->columnWidth(4), fm.horizontalAdvance(grid->TextMatrix(item, 4)));
        if (opening == 0)
            firstSize = finder.frameGeometry().size();
        else
            EXPECT_EQ(finder.frameGeometry().size(), firstSize);
        // A double click on the item heading's divider, with an item current, fits the column only.
        grid->SetRow(item);
        grid->SetCol(4);
        QHeaderView* header = grid->horizontalHeader();
        // The last pixel inside section 4 counts as its resize handle. A section that starts at
        // 120 and is 200 wide gives x = 319. The position is relative to the header's viewport, so
        // the click goes there and not to the header itself.
        const QPoint divider(header->sectionViewportPosition(4) + header->sectionSize(4) - 1, header->height() / 2);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, divider);
        EXPECT_TRUE(finder.isVisible());
        EXPECT_NE(finder.result(), QDialog::Accepted);
        QTest::mouseClick(finder.CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(finder.Canceled());
    }
}

TEST_F(FinderTest, EscKeepsTheSizeAsCancelDoes)
{
    const QString previousDataPath = modKavloUtilities::DataPath();
    modKavloUtilities::SetDataPath(folder.path());
    const auto restore = qScopeGuard([&] { modKavloUtilities::SetDataPath(previousDataPath); });
    const testsupport::ShownMainWindow main;
    ASSERT_TRUE(main.exposed);
    QSize left;
    {
        // The block destroys the first finder before the second is created, so the size can pass
        // between them only through what was saved.
        frmDataItemFinder finder;
        Open(finder, true);
        finder.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finder));
        // Shrinks the dialog by uneven amounts, so that a second finder opening at its default
        // size would not match by chance.
        finder.resize(finder.width() - 37, finder.height() - 23);
        left = finder.frameGeometry().size();
        // The key goes to the grid, not the dialog, so it also has to get through the grid to
        // close the form.
        QTest::keyClick(finder.Grid(), Qt::Key_Escape);
        EXPECT_FALSE(finder.isVisible());
        EXPECT_TRUE(finder.Canceled());
    }
    frmDataItemFinder again;
    Open(again, true);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.frameGeometry().size(), left);
    again.CancelButton()->click();
}

TEST_F(FinderTest, PreselectionOpensTowardsTheRow)
{
    frmDataItemFinder finder;
    finder.SetSelectedEntity("Transmitter");
    finder.SetSelectedField("ZebraField");
    Open(finder, true);
    EXPECT_EQ(finder.Grid()->Row(), RowOf(finder.Grid(), 1, "ZebraField"));
}

// A row whose earlier siblings hold deeper rows, inside a node that starts collapsed: the
// preselection and the text search still open every node above it, so the row shows.
TEST_F(FinderTest, ARowBehindADeeperSiblingIsShownWhenFoundOrPreselected)
{
    // A first finder is searched for a suitable row, and its row number is then used in two
    // others. That works because all three are set up alike on the same dictionary and so list the
    // same rows.
    int target = -1;
    QString entity, field;
    {
        frmDataItemFinder probe;
        Open(probe, true);
        FlexGrid* grid = probe.Grid();
        for (int r = grid->FixedRows(); r < grid->Rows() && target < 0; ++r) {
            // Skips entity rows, which have no field name, and rows that already show, since these
            // need no node opened.
            if (grid->TextMatrix(r, 1).isEmpty() || !grid->isRowHidden(r - grid->FixedRows()))
                continue;
            // Walking up from the row, a deeper row comes before a collapsed node above it.
            const int level = grid->RowOutlineLevel(r);
            int deeper = r - 1;
            // Stops at the nearest deeper row above, or just above the first data row if there is
            // none; then no ancestor lies before it and the row is passed over.
            while (deeper >= grid->FixedRows() && grid->RowOutlineLevel(deeper) <= level)
                --deeper;
            bool deeperBetween = false;
            // Climbs the ancestors of r. With levels 1, 2, 3, 4, 3 in rows 1 to 5 and row 2
            // collapsed, row 5 has its deeper row at 4 and its parent at 2, so it qualifies.
            for (int a = ParentRow(grid, r); a >= grid->FixedRows(); a = ParentRow(grid, a))
                deeperBetween = deeperBetween || (a < deeper && grid->IsCollapsed(a) == FlexGrid::OutlineCollapsed);
            // The first row of its entity and field, so that the preselection lands on it.
            if (deeperBetween) {
                int first = grid->FixedRows();
                // Needs no end check, because row r itself matches at the latest.
                while (grid->TextMatrix(first, 0) != grid->TextMatrix(r, 0) ||
                       grid->TextMatrix(first, 1) != grid->TextMatrix(r, 1))
                    ++first;
                if (first == r) {
                    target = r;
                    entity = grid->TextMatrix(r, 0);
                    field = grid->TextMatrix(r, 1);
                }
            }
        }
    }
    // Without such a row the checks below would prove nothing, so the test fails here.
    ASSERT_GT(target, 0) << "the dictionary has no item behind a deeper sibling";

    frmDataItemFinder finder;
    finder.SetSelectedEntity(entity);
    finder.SetSelectedField(field);
    Open(finder, true);
    FlexGrid* grid = finder.Grid();
    EXPECT_EQ(grid->Row(), target);
    EXPECT_FALSE(grid->isRowHidden(target - grid->FixedRows())) << entity.toStdString() << "." << field.toStdString();

    // A fresh finder, because the preselection has already opened the nodes in the one above.
    frmDataItemFinder search;
    Open(search, true);
    search.SearchBox()->setText(field);
    grid = search.Grid();
    // Find Next from the row before: the first hit at or after it is the row itself.
    grid->SetRow(target - 1);
    QTest::mouseClick(search.FindNextButton(), Qt::LeftButton);
    ASSERT_EQ(grid->Row(), target);
    EXPECT_FALSE(grid->isRowHidden(target - grid->FixedRows()));
}

TEST_F(FinderTest, SelectorShowsThePickAndRaisesItsEvent)
{
    ctlTreeItemSelector selector;
    selector.SetDD_Dsp(dd.get());
    selector.SetRootEntity("Certification");
    selector.SetLogicalRecordName("Certification");
    QSignalSpy changed(&selector, &ctlTreeItemSelector::UserChangedValue);

    QString pick = "ZebraField";
    // The handler plays the user in the modal dialog. It captures pick by reference, so each later
    // change of pick steers the next opening; an empty pick means Cancel.
    dialogs.OnModal("frmDataItemFinder", [&](QObject* dialog) {
        auto* finder = static_cast<frmDataItemFinder*>(dialog);
        if (pick.isEmpty()) {
            finder->CancelButton()->click();
            return int(ModalRejected);
        }
        // GeoSelect is found in the entity column, a normal item in the field column.
        const int col = pick == "GeoSelect" ? 0 : 1;
        finder->Grid()->SetRow(RowOf(finder->Grid(), col, pick));
        finder->OkButton()->click();
        return int(ModalAccepted);
    });

    selector.Button()->click();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(selector.SelectedEntity(), "Transmitter");
    const QString label = dd->EntityToDisplayName("Transmitter");
    // The text is the entity's display name, a backslash and the item's label; a special row shows
    // its bare name, as GeoSelect does below.
    EXPECT_EQ(selector.Text(), label + "\\Zebra probe label");
    EXPECT_EQ(changed.at(0).at(2).toString(), selector.Text());
    EXPECT_TRUE(selector.UserChanged());

    pick = "GeoSelect";
    selector.PickList();
    EXPECT_EQ(selector.Text(), "GeoSelect");
    EXPECT_EQ(changed.count(), 2);

    pick.clear();   // cancelled: nothing changes, no event
    selector.PickList();
    EXPECT_TRUE(selector.Canceled());
    EXPECT_EQ(selector.Text(), "GeoSelect");
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(FinderTest, TheDescriptionBoxHasTheFormsBackground)
{
    frmDataItemFinder finder;
    Open(finder, false);
    finder.show();
    auto* box = finder.findChild<QPlainTextEdit*>("txtDescription");
    ASSERT_NE(box, nullptr);
    const QColor form = finder.palette().color(QPalette::Window);
    // If both colours were the same, the pixel check below would pass whatever background the box
    // had.
    ASSERT_NE(form, QApplication::palette().color(QPalette::Base)) << "the style must tell the two apart";
    const QImage page = box->viewport()->grab().toImage();
    ASSERT_FALSE(page.isNull());
    // Samples a pixel near the bottom right corner, away from the text, which starts at the top
    // left.
    EXPECT_EQ(page.pixelColor(page.width() - 2, page.height() - 2), form);
}
