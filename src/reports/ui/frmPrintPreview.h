#pragma once
// The general preview: a caller lays out a document of its own in VSPrinter() and shows the
// window modally; the user previews it, prints a range of its pages or saves it as PDF.
#include "platform/print/PrintDoc.h"

#include "platform/dialog/DialogBase.h"

class QPushButton;

namespace print {
class PrintPreview;
}

// Shows the print dialog over a document and prints the chosen range; "No Pages Selected For
// Printing" when none was chosen (also after Cancel when cancelSaysSo), a message when printing
// failed.
void PrintChosenPages(const print::PrintDoc& doc, QWidget* parent, bool cancelSaysSo);
// A preview window not sized by its user opens wide enough to show a page whole at the zoom its
// preview shows, as far as the screen allows; besidePreview is the window's width around it.
void WidenToShowAPage(QWidget* window, const print::PrintPreview& preview, int besidePreview);
// Before a document goes to PDF: when the current printer's orientation is not the document's,
// asks the user to set the default printer to `mode` ("Portrait" or "Landscape") first. True to
// go on (the orientations agree, or OK).
bool PdfOrientationAgreed(const print::PrintDoc& doc, const QString& mode);

class frmPrintPreview : public DialogBase {
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget* parent = nullptr);
    ~frmPrintPreview() override;

    print::PrintDoc& VSPrinter() { return m_doc; }
    print::PrintPreview* PreviewControl() const { return m_preview; }
    QPushButton* cmdPrint() const { return m_print; }
    QPushButton* cmdPdf() const { return m_pdf; }
    QPushButton* cmdClose() const { return m_close; }

    // The buttons' work, callable without a click.
    void PrintDocument();
    void SaveAsPdf();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    print::PrintDoc m_doc;
    print::PrintPreview* m_preview;
    QPushButton* m_print;
    QPushButton* m_pdf;
    QPushButton* m_close;
    QPushButton* m_printSetup;
    QPushButton* m_setup;
};
