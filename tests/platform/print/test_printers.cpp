// Printing a page range on a printer, the preview's zoom, and a grid rendered into a document.
#include "PdfRead.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "platform/print/ui/GridPrint.h"
#include "platform/print/ui/PrintPreview.h"
#include "platform/print/ui/Printers.h"

#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cmath>
#include <gtest/gtest.h>

using namespace print;
using namespace testsupport;

namespace {
void FillSheets(PrintDoc& doc, int pages)
{
    doc.StartDoc();
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            doc.NewPage();
        doc.PrintText(QStringLiteral("Sheet%1").arg(i));
    }
    doc.EndDoc();
}
} // namespace

TEST(Printers, PageRangePrintsThroughAPrinter)
{
    QTemporaryDir dir;
    PrintDoc doc;
    FillSheets(doc, 5);
    struct Case { int first, last; QStringList present, absent; };
    const Case cases[] = {
        {2, 3, {"Sheet2", "Sheet3"}, {"Sheet1", "Sheet4"}},
        {5, 9, {"Sheet5"}, {"Sheet4"}},
        {1, 5, {"Sheet1", "Sheet5"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const QString pdf = dir.filePath(QStringLiteral("range%1.pdf").arg(c.first));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QString error;
        ASSERT_TRUE(PrintPages(doc, printer, c.first, c.last, &error)) << error.toStdString();
        const QString text = PdfText(pdf);
        for (const QString& s : c.present)
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        for (const QString& s : c.absent)
            EXPECT_FALSE(text.contains(s)) << s.toStdString();
    }
}

TEST(Printers, ChosenRangeOfThePrintDialog)
{
    PrintDoc doc;
    FillSheets(doc, 4);
    QPrinter printer;
    printer.setPrintRange(QPrinter::AllPages);
    EXPECT_EQ(ChosenRange(printer, doc).first, 1);
    EXPECT_EQ(ChosenRange(printer, doc).last, 4);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    EXPECT_EQ(ChosenRange(printer, doc).first, 2);
    EXPECT_EQ(ChosenRange(printer, doc).last, 3);
    PrintDoc empty;
    EXPECT_EQ(ChosenRange(printer, empty).first, 0);
}

TEST(Printers, SettingsTakenOverByTheCurrentPrinter)
{
    QPrinter current;
    const QString name = current.printerName();
    PrinterSettings chosen = SettingsOf(current);
    chosen.copies = 3;
    chosen.duplex = 1;
    chosen.orientation = 2;
    ApplySettings(current, chosen);
    EXPECT_EQ(current.printerName(), name);
    EXPECT_EQ(current.copyCount(), 3);
    EXPECT_EQ(SettingsOf(current).orientation, 2);
}

TEST(PrintPreview, ZoomModesFitThePage)
{
    PrintDoc doc;
    FillSheets(doc, 3);
    PrintPreview preview;
    preview.resize(600, 500);
    preview.SetDocument(&doc);
    preview.show();
    preview.SetZoom(50);
    EXPECT_NEAR(preview.Scale(), preview.logicalDpiX() / 1440.0 / 2, 1e-9);
    preview.SetZoomMode(PrintPreview::ZoomPageWidth);
    EXPECT_NEAR(PaperWidth * preview.Scale(), preview.viewport()->width() - 24, 1);
    preview.SetZoomMode(PrintPreview::ZoomWholePage);
    EXPECT_LE(PaperHeight * preview.Scale(), preview.viewport()->height() - 24 + 1);
    preview.SetPreviewPage(3);
    EXPECT_EQ(preview.PreviewPage(), 3);
    // What the user sees: the page drawn white with the text in black.
    const QImage shot = preview.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
}

TEST(GridPrint, VisibleCellsOfAGridFlowIntoTheDocument)
{
    FlexGrid grid;
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetFixedRows(1);
    grid.SetTextMatrix(0, 0, QStringLiteral("Name"));
    grid.SetTextMatrix(0, 2, QStringLiteral("Hidden"));
    grid.SetColHidden(2, true);
    for (int r = 1; r < 4; ++r)
        grid.SetTextMatrix(r, 0, QStringLiteral("Item%1").arg(r));
    grid.SetRowHidden(2, true);
    const PrintTable t = TableFromGrid(grid);
    EXPECT_EQ(t.columnWidths.size(), 2u);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.headingRows, 1);
    EXPECT_EQ(t.rows[2][0], QStringLiteral("Item3"));
    PrintDoc doc;
    doc.StartDoc();
    RenderGrid(doc, grid);
    EXPECT_GT(doc.CurrentY(), doc.MarginTop());
}

TEST(PrintPreview, SidewaysScrollEndsAtTheRightOfThePagesInView)
{
    // A landscape page between portrait ones, in a view narrower than either page: scrolled
    // right to the end, the page in view stands with its right edge and the desk's gap at the
    // view's right edge, never with empty desk beyond it.
    PrintDoc doc;
    doc.StartDoc();
    doc.PrintText(QStringLiteral("Portrait"));
    doc.SetOrientation(1);
    doc.NewPage();
    doc.PrintText(QStringLiteral("Landscape"));
    doc.SetOrientation(0);
    doc.NewPage();
    doc.PrintText(QStringLiteral("Portrait again"));
    doc.EndDoc();
    PrintPreview preview;
    preview.resize(600, 500);
    preview.SetDocument(&doc);
    preview.show();
    preview.SetZoom(100);
    for (int page : {1, 2, 3, 1}) {
        SCOPED_TRACE(page);
        preview.SetPreviewPage(page);
        QScrollBar* bar = preview.horizontalScrollBar();
        bar->setValue(bar->maximum());
        const double pageWidth = doc.Page(page).width * preview.Scale();
        EXPECT_NEAR(bar->maximum() + preview.viewport()->width(), pageWidth + 2 * 12, 1);
        EXPECT_TRUE(bar->isVisible());
        // What the user sees at the right edge: the grey desk, with the page just left of it.
        const QImage shot = preview.viewport()->grab().toImage();
        const int right = shot.width() - 12 - 4;
        EXPECT_EQ(shot.pixelColor(right, shot.height() / 2), QColor(Qt::white));
    }
    // Wide enough for a portrait page but not for the landscape one: no bar on the portrait pages.
    preview.resize(int(std::ceil(PaperWidth * preview.Scale())) + 24 + 40, 500);
    preview.SetPreviewPage(3);
    EXPECT_EQ(preview.horizontalScrollBar()->maximum(), 0);
    preview.SetPreviewPage(2);
    EXPECT_GT(preview.horizontalScrollBar()->maximum(), 0);
}
