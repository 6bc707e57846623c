// The table-of-allocation editor on the demo table, driven as a user drives it.
#include "../ToaFixture.h"

#include "allocation/ui/ctlGenericMatrix.h"
#include "allocation/ui/frmTOA.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/print/PrintDoc.h"
#include "reports/ui/frmPrintPreview.h"
#include "shell/clsAccessRights.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class ToaEditorTest : public ToaTest {
protected:
    std::unique_ptr<frmTOA> OpenEditor(bool certifier)
    {
        if (certifier)
            rights.AddAccessRight(clsAccessRights::Certifier());
        auto form = std::make_unique<frmTOA>();
        form->SetConnection(data);
        form->SetDD_Dsp(dd.get());
        form->SetAccessRights(&rights);
        form->SetToaSqlKey(QStringLiteral("ToaID = %1").arg(demoToaId));
        EXPECT_TRUE(form->Setup());
        return form;
    }
    clsAccessRights rights;
};

TEST_F(ToaEditorTest, EveryTabShowsItsContentAndOkSavesANewVersion)
{
    auto form = OpenEditor(true);
    EXPECT_TRUE(form->windowTitle().startsWith("[Table Of Allocation] ")) << form->windowTitle().toStdString();
    EXPECT_TRUE(form->OKButton()->isVisibleTo(form.get()));
    EXPECT_EQ(form->Tabs()->count(), 9);
    EXPECT_EQ(form->Tabs()->currentIndex(), ToaTabStationTypes);
    for (int tab = 0; tab < 9; ++tab) {
        SCOPED_TRACE(form->Tabs()->tabText(tab).toStdString());
        form->Tabs()->setCurrentIndex(tab);
        EXPECT_EQ(form->Tabs()->currentIndex(), tab);
        if (ctlGenericMatrix* m = form->Matrix(tab)) {
            EXPECT_GT(m->Grid()->Rows(), 2);
            EXPECT_GT(m->Grid()->Cols(), 2);
        }
    }
    EXPECT_TRUE(form->RadioServiceBandsCount()->text().endsWith(" rows"));
    EXPECT_GT(form->RadioServiceBandsGrid()->Rows(), 1);
    // A tick on the links matrix lands in the working table at once.
    form->Tabs()->setCurrentIndex(ToaTabLinks);
    ctlGenericMatrix* links = form->Matrix(ToaTabLinks);
    int row = -1, col = -1;
    for (int r = 2; r < links->Grid()->Rows() && row < 0; ++r)
        for (int c = 2; c < links->Grid()->Cols() && row < 0; ++c)
            if (links->Grid()->Cell(FlexGrid::CellChecked, r, c).toInt() == grid::Unchecked)
                row = r, col = c;
    ASSERT_GE(row, 0);
    const long before = Count("TmpToa_StationTypeLink");
    links->CellClicked(row, col);
    EXPECT_EQ(links->Grid()->Cell(FlexGrid::CellChecked, row, col).toInt(), grid::Checked);
    EXPECT_EQ(Count("TmpToa_StationTypeLink"), before + 1);
    form->NameBox()->setText("Edited table");
    // The pair of station types just linked may have no radio service: the warning is answered OK.
    dialogs.Answer(vbOK);
    form->OKButton()->click();
    EXPECT_FALSE(form->Canceled());
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 0);
    EXPECT_EQ(Count("TableOfAllocation where ToaName = 'Edited table'"), 1);
    EXPECT_EQ(Count(QStringLiteral("StationTypeLink where ToaID <> %1").arg(demoToaId)), before + 1);
    EXPECT_EQ(WorkingTables(), 0);
}

TEST_F(ToaEditorTest, CancelLeavesTheStoredTablesAndNoWorkingTable)
{
    const long rows = Count("AllocationFrequency") + Count("RSStnClass") + Count("StationTypeLink");
    auto form = OpenEditor(false);
    // The demo table is approved: a user who is no certifier only looks.
    EXPECT_TRUE(form->ToaReadOnly());
    EXPECT_FALSE(form->OKButton()->isVisibleTo(form.get()));
    EXPECT_EQ(form->CancelButton()->text(), "Close");
    EXPECT_TRUE(form->windowTitle().endsWith(" (READONLY)"));
    form->Tabs()->setCurrentIndex(ToaTabLinks);
    ctlGenericMatrix* links = form->Matrix(ToaTabLinks);
    const long before = Count("TmpToa_StationTypeLink");
    links->CellClicked(2, 2);
    EXPECT_EQ(Count("TmpToa_StationTypeLink"), before);
    form->CancelButton()->click();
    EXPECT_TRUE(form->Canceled());
    EXPECT_EQ(Count("AllocationFrequency") + Count("RSStnClass") + Count("StationTypeLink"), rows);
    EXPECT_EQ(Count(QStringLiteral("TableOfAllocation where ToaID = %1").arg(demoToaId)), 1);
    EXPECT_EQ(WorkingTables(), 0);
}

TEST_F(ToaEditorTest, CheckPrintsTheReportIntoThePreview)
{
    auto form = OpenEditor(true);
    QStringList printed;
    dialogs.OnModal("frmPrintPreview", [&](QObject* d) {
        const print::PrintDoc& doc = static_cast<frmPrintPreview*>(d)->VSPrinter();
        for (int p = 1; p <= doc.PageCount(); ++p)
            for (const print::PrintOp& op : doc.Page(p).ops)
                if (op.kind == print::PrintOp::Text)
                    printed << op.text;
        return int(ModalAccepted);
    });
    form->CheckButton()->click();
    const QString all = printed.join(' ');
    EXPECT_EQ(all.count("None found.  GOOD."), 14) << all.toStdString();
    EXPECT_TRUE(all.contains("Checking for Station Types that have no Links."));
    // A palette entry no station type uses is found on the next run.
    form->Workspace()->Run("insert into TmpToa_StationPalette (ToaID, PaletteType, PaletteIconFilename, DisplayOrder) "
                           "values (0, 'Unused', 'u.bmp', 99)");
    printed.clear();
    form->CheckButton()->click();
    EXPECT_TRUE(printed.join(' ').contains("Unused"));
    form->CancelButton()->click();
}
