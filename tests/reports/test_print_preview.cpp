// The general preview as a user works it: a caller's document shows, Print with a page range
// prints those pages, Save as PDF writes a file whose text reads back.
#include "PdfRead.h"
#include "platform/print/PrintDoc.h"
#include "platform/print/ui/PrintPreview.h"
#include "platform/print/ui/Printers.h"
#include "reports/ReportPdf.h"
#include "reports/ui/frmPrintPreview.h"
#include "reports/ui/modPrinterSetup.h"
#include "shared/DialogScripted.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The caller's protocol: orientation, start, header and footer, content, end.
void LayOut(frmPrintPreview& w, int pages)
{
    // This is the window's own document, held by reference, so what is laid out here is what the
    // preview shows and the buttons print or save.
    print::PrintDoc& vp = w.VSPrinter();
    // For the document, orientation 1 is landscape: the print test reads pages of 792 by 612
    // points back, which is 11 by 8.5 inches.
    vp.SetOrientation(1);
    vp.StartDoc();
    // The codes are RTF, where fs counts half points: fs30 is 15 pt and fs24 is 12 pt.
    vp.SetHeader("|{\\fs30 UNCLASSIFIED\\line\\fs24\\qc KAVLO Query Results}");
    // The %d becomes the page number, which the print test looks for as "page 2".
    vp.SetFooter("{\\fs12 KAVLO}||{\\fs24 page %d}");
    for (int i = 1; i <= pages; ++i) {
        // StartDoc has already opened the first page, so a new one is needed only from the second
        // on; three pages take two NewPage calls.
        if (i > 1)
            vp.NewPage();
        // The number in the text tells the pages apart when a printed range is read back.
        vp.PrintParagraph(QString("Result%1 of the query").arg(i));
    }
    vp.EndDoc();
}

} // namespace

TEST(GeneralPreview, ShowsTheCallersDocument)
{
    frmPrintPreview w;
    LayOut(w, 3);
    w.show();
    // The visibility checks below mean something only once the window is on the screen, since a
    // child of a hidden window does not count as visible.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), "Print Preview");
    // Compares addresses: the preview must show the window's document itself, not a copy.
    EXPECT_EQ(w.PreviewControl()->Document(), &w.VSPrinter());
    EXPECT_EQ(w.VSPrinter().PageCount(), 3);
    EXPECT_TRUE(w.cmdPrint()->isVisible());
    EXPECT_TRUE(w.cmdPdf()->isVisible());
    EXPECT_TRUE(w.cmdClose()->isDefault());
    // The two setup buttons exist but are hidden. They are looked up by object name, so renaming
    // them would make findChild return null here.
    EXPECT_FALSE(w.findChild<QPushButton*>("cmdPrintSetup")->isVisible());
    EXPECT_FALSE(w.findChild<QPushButton*>("cmdSetup")->isVisible());
    EXPECT_EQ(w.cmdPdf()->toolTip(), "Save as PDF file");
    // The buttons sit along the bottom, the preview fills the rest.
    EXPECT_EQ(w.cmdPrint()->y(), w.cmdClose()->y());
    EXPECT_LT(w.PreviewControl()->geometry().bottom(), w.cmdClose()->y());
    QTest::mouseClick(w.cmdClose(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST(GeneralPreview, PrintsTheChosenPageRange)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    frmPrintPreview w;
    LayOut(w, 4);
    ScopedScriptedDialogs dialogs;
    // Runs in place of the user when the print dialog opens and sets the dialog's printer to write
    // a PDF, so nothing reaches a real printer.
    dialogs.OnModal("PrintDialog", [&](QObject* d) {
        QPrinter* p = static_cast<QPrintDialog*>(d)->printer();
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setPrintRange(QPrinter::PageRange);
        // Both ends are included, so 2 to 3 gives two pages. The range counts only together with
        // the PageRange setting above.
        p->setFromTo(2, 3);
        return ModalAccepted;
    });
    QTest::mouseClick(w.cmdPrint(), Qt::LeftButton);
    ASSERT_EQ(testsupport::PdfPageCount(pdf), 2);
    const QString text = testsupport::PdfText(pdf);
    EXPECT_TRUE(text.contains("Result2") && text.contains("Result3"));
    EXPECT_FALSE(text.contains("Result1") || text.contains("Result4"));
    // The footer keeps the document's numbering: the first sheet printed is page 2, not page 1.
    EXPECT_TRUE(text.contains("page 2"));
    EXPECT_EQ(testsupport::PdfPageSize(pdf, 1), QSizeF(792, 612));
    // The printer is shared by the whole program and keeps the dialog's choice, so the PDF output
    // has to be taken back for the tests that follow.
    print::CurrentPrinter().setOutputFormat(QPrinter::NativeFormat);
}

TEST(GeneralPreview, CancelOrNoPagesPrintsNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("never.pdf");
    struct Case { int pages; int answer; const char* message; };
    const Case cases[] = {{3, ModalRejected, ""}, {0, ModalAccepted, "No Pages Selected For Printing"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        frmPrintPreview w;
        // With 0 pages the document is never even started, which is the case the message is for.
        if (c.pages > 0)
            LayOut(w, c.pages);
        ScopedScriptedDialogs dialogs;
        dialogs.OnModal("PrintDialog", [&](QObject* d) {
            QPrinter* p = static_cast<QPrintDialog*>(d)->printer();
            // The file is set up even for the cancelled dialog, so a print that went ahead anyway
            // would leave it behind.
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return c.answer;
        });
        w.PrintDocument();
        EXPECT_FALSE(QFile::exists(pdf));
        const DialogRecord* last = dialogs.Last();
        ASSERT_TRUE(last);
        // After a cancel the last record is the dialog itself and counts as no message; a message
        // box there would have its text compared and fail.
        EXPECT_EQ(last->kind == "MsgBox" ? last->text : QString(), QString::fromLatin1(c.message));
    }
    print::CurrentPrinter().setOutputFormat(QPrinter::NativeFormat);
}

TEST(GeneralPreview, SavesThePdfUnderTheChosenName)
{
    QTemporaryDir dir;
    // The three cases are a name without an ending, which gets one, a name with another ending,
    // which is replaced, and a name that is kept as it is.
    struct Case { const char* chosen; const char* written; };
    const Case cases[] = {{"report", "report.pdf"}, {"results.txt", "results.pdf"}, {"done.pdf", "done.pdf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        frmPrintPreview w;
        LayOut(w, 2);
        ScopedScriptedDialogs dialogs;
        dialogs.AnswerFile(dir.filePath(QString::fromLatin1(c.chosen)));
        QTest::mouseClick(w.cmdPdf(), Qt::LeftButton);
        const QString pdf = dir.filePath(QString::fromLatin1(c.written));
        ASSERT_TRUE(QFile::exists(pdf));
        const QString text = testsupport::PdfText(pdf);
        EXPECT_TRUE(text.contains("Result1 of the query"));
        EXPECT_TRUE(text.contains("KAVLO Query Results"));
        // The window must take input again once the file is written.
        EXPECT_TRUE(w.isEnabled());
        ASSERT_TRUE(dialogs.Shown().size() >= 1);
        // Only the first dialog is fixed; others may follow the file question.
        EXPECT_EQ(dialogs.Shown().first().kind, "SaveFile");
    }
    // Cancel writes nothing and gives the window back.
    frmPrintPreview w;
    LayOut(w, 1);
    ScopedScriptedDialogs dialogs;
    dialogs.AnswerFile("");
    w.SaveAsPdf();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(QDir(dir.path()).entryList({"KAVLO Report*"}).size(), 0);
    // A folder that cannot be written is reported, not passed over.
    dialogs.AnswerFile(dir.filePath("no/such/folder/x.pdf"));
    w.SaveAsPdf();
    ASSERT_TRUE(dialogs.Last());
    EXPECT_EQ(dialogs.Last()->kind, "MsgBox");
    EXPECT_TRUE(dialogs.Last()->text.contains("could not be written"));
}

TEST(PrinterSetup, CancelKeepsThePrinterAndConfirmTakesTheChoice)
{
    QPrinter& current = print::CurrentPrinter();
    // The settings are kept because the blocks below change the shared printer, and each one
    // builds on what the one before it left.
    const print::PrinterSettings before = print::SettingsOf(current);
    {
        ScopedScriptedDialogs dialogs;
        dialogs.OnModal("PrintDialog", [](QObject* d) {
            // The change is made and then the dialog is cancelled, so the 7 copies must not reach
            // the shared printer.
            static_cast<QPrintDialog*>(d)->printer()->setCopyCount(7);
            return ModalRejected;
        });
        EXPECT_FALSE(modPrinterSetup::ShowPrinterDialog(nullptr, 4));
        EXPECT_EQ(print::SettingsOf(current).copies, before.copies);
    }
    {
        ScopedScriptedDialogs dialogs;
        dialogs.OnModal("PrintDialog", [](QObject* d) {
            QPrinter* p = static_cast<QPrintDialog*>(d)->printer();
            p->setCopyCount(2);
            p->setPageOrientation(QPageLayout::Landscape);
            return ModalAccepted;
        });
        EXPECT_TRUE(modPrinterSetup::ShowPrinterDialog(nullptr, 4));
        EXPECT_EQ(print::SettingsOf(current).copies, 2);
        // In these settings landscape is 2, while PrintDoc::SetOrientation takes 1 for it; the two
        // numberings must not be mixed.
        EXPECT_EQ(print::SettingsOf(current).orientation, 2);
        EXPECT_EQ(current.printerName(), before.name);
    }
    {
        // A PDF file chosen in place of a printer is what the printer writes next.
        QTemporaryDir dir;
        // The file lies in a folder that is deleted at the end of this block, so its size has to
        // be checked inside it.
        const QString file = dir.filePath(QStringLiteral("conditions.pdf"));
        ScopedScriptedDialogs dialogs;
        dialogs.OnModal("PrintDialog", [&file](QObject* d) {
            QPrinter* p = static_cast<QPrintDialog*>(d)->printer();
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(file);
            return ModalAccepted;
        });
        EXPECT_TRUE(modPrinterSetup::ShowPrinterDialog(nullptr, 4));
        EXPECT_EQ(current.outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(current.outputFileName(), file);
        print::PrintDoc doc;
        doc.StartDoc();
        doc.PrintText(QStringLiteral("one line"));
        doc.EndDoc();
        QString error;
        // Nothing names the file here: the pages go where the dialog's choice left the shared
        // printer pointing.
        EXPECT_TRUE(print::PrintPages(doc, current, 1, 1, &error)) << error.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 0);
    }
    // Without this, the printer would go on with two copies, landscape and a PDF file in a folder
    // that no longer exists.
    print::ApplySettings(current, before);
    EXPECT_EQ(print::SettingsOf(current).outputFile, before.outputFile);
}
