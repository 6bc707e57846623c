/*
 * Shows a print document in a resizable preview dialog and sends it to a printer or a PDF file.
 * The dialog owns the document and the preview works on it by pointer, so pages added after
 * construction appear when showEvent refreshes the preview. Window size comes from a default, then
 * from a saved size if there is one; without one, showEvent widens the window to fit a page. The
 * child widgets have no layout object: resizeEvent places them by hand. Page choice and printing
 * sit in a free function that other windows can call with their own document.
 */
#include "reports/ui/frmPrintPreview.h"

#include "platform/print/ui/PrintPreview.h"
#include "platform/print/ui/Printers.h"
#include "reports/ReportPdf.h"
#include "shared/DialogService.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/WindowFit.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include <memory>

frmPrintPreview::frmPrintPreview(QWidget* parent)
    : DialogBase(parent),
      m_preview(new print::PrintPreview(this)),
      m_print(new QPushButton(QStringLiteral("&Print..."), this)),
      m_pdf(new QPushButton(this)),
      m_close(new QPushButton(QStringLiteral("&Close"), this)),
      m_printSetup(new QPushButton(QStringLiteral("P&rinter Setup..."), this)),
      m_setup(new QPushButton(QStringLiteral("Page &Setup..."), this))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Opened first, a page reads whole; afterwards it opens at the size its user left.
    resize(WindowFit::PageReadable(this));
    m_preview->setObjectName(QStringLiteral("VSPrinter"));
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_pdf->setObjectName(QStringLiteral("cmdPdf"));
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_printSetup->setObjectName(QStringLiteral("cmdPrintSetup"));
    m_setup->setObjectName(QStringLiteral("cmdSetup"));
    m_pdf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_pdf->setToolTip(QStringLiteral("Save as PDF file"));
    // Enter closes the preview. The other visible buttons have autoDefault off because QDialog
    // would otherwise make a focused one the default, and Enter could then start a print.
    m_close->setDefault(true);
    m_close->setAutoDefault(true);
    m_print->setAutoDefault(false);
    m_pdf->setAutoDefault(false);
    modKavloUtilities::ApplyScreenFont(this);
    // Hidden buttons get no place in resizeEvent; showing them again would need geometry there
    // too.
    m_printSetup->hide();
    m_setup->hide();
    Utilities::RestoreFormSize(this);
    m_preview->SetDocument(&m_doc);
    connect(m_close, &QPushButton::clicked, this, &DialogBase::accept);
    connect(m_print, &QPushButton::clicked, this, &frmPrintPreview::PrintDocument);
    connect(m_pdf, &QPushButton::clicked, this, &frmPrintPreview::SaveAsPdf);
}

frmPrintPreview::~frmPrintPreview() = default;

void frmPrintPreview::showEvent(QShowEvent* event)
{
    // Before the dialog centres itself on its owner.
    if (!Utilities::SizeRestored(this))
        WidenToShowAPage(this, *m_preview, 2 * Utilities::TwipsToPixels(120));
    QDialog::showEvent(event);
    m_preview->Refresh();
}

// Widens a window until a whole page fits across its preview, within the screen, and does not
// narrow it. A page needing 800 pixels with 16 beside it asks for 816: a 700-pixel window grows to
// 816, a 900-pixel one stays. A page width of 0 or less, or no screen at all, leaves the window
// alone.
void WidenToShowAPage(QWidget* window, const print::PrintPreview& preview, int besidePreview)
{
    const int need = preview.PageFitWidth();
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (need <= 0 || !screen)
        return;
    // Within the free area, a pixel short of filling it, as every window opens.
    const int most = screen->availableGeometry().width() - Utilities::FrameExtent(window).width() - 1;
    const int width = std::min(need + besidePreview, most);
    if (width > window->width())
        window->resize(width, window->height());
}

void frmPrintPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int gap = Utilities::TwipsToPixels(120);
    const int w = width(), h = height();
    const QSize closeSize = m_close->sizeHint();
    // The Close button is placed first because its height and top set the whole button row. With a
    // gap of 8, a 600 by 400 window and an 80 by 24 button, it lands at (512, 368) and the preview
    // is 352 high, ending 8 pixels above the row. The qMax calls keep positions and sizes from
    // going negative in a tiny window.
    m_close->setGeometry(qMax(w - gap - closeSize.width(), 0), qMax(h - gap - closeSize.height(), 0),
                         closeSize.width(), closeSize.height());
    const int top = m_close->y();
    m_print->setGeometry(gap, top, Utilities::TwipsToPixels(Utilities::AutoSizeWidth(m_print, this)),
                         closeSize.height());
    // A square icon button that starts where Print ends, so Print's geometry has to be set before
    // this.
    m_pdf->setGeometry(m_print->x() + m_print->width() + gap, top, closeSize.height(), closeSize.height());
    m_preview->setGeometry(gap, gap, qMax(w - 2 * gap, 0), qMax(h - closeSize.height() - 3 * gap, 0));
}

void frmPrintPreview::done(int result)
{
    // QDialog's accept and reject both end in done, so saving here covers either way out, while
    // the window still has its final size.
    Utilities::SaveFormSize(this);
    QDialog::done(result);
}

// Asks for a page range and prints it on the current printer. cancelSaysSo decides what a
// cancelled dialog does: false returns silently, true goes on with an empty range and gives the
// "no pages" message.
void PrintChosenPages(const print::PrintDoc& doc, QWidget* parent, bool cancelSaysSo)
{
    QPrinter& printer = print::CurrentPrinter();
    std::unique_ptr<QDialog> dialog(print::MakePrinterDialog(print::PrintRangeDialog, doc, printer, parent));
    const bool confirmed = Dialogs().RunModal(dialog.get()) == ModalAccepted;
    if (!confirmed && !cancelSaysSo)
        return;
    const print::PageRange range = confirmed ? print::ChosenRange(printer, doc) : print::PageRange{};
    // Page numbers count from 1, so a first page below that stands for nothing chosen. This test
    // also keeps the default range of a cancelled dialog from reaching PrintPages.
    if (range.first < 1) {
        Dialogs().MsgBox(QStringLiteral("No Pages Selected For Printing"), vbOKOnly, modKavloUtilities::ProgramName());
        return;
    }
    QString error;
    if (!print::PrintPages(doc, printer, range.first, range.last, &error))
        Dialogs().MsgBox(QStringLiteral("The document could not be printed.\r\n\r\n") + error, vbOKOnly | vbExclamation,
                         modKavloUtilities::ProgramName());
}

void frmPrintPreview::PrintDocument()
{
    // Cancel in the print dialog prints nothing.
    PrintChosenPages(m_doc, this, false);
}

bool PdfOrientationAgreed(const print::PrintDoc& doc, const QString& mode)
{
    // The printer setting numbers orientations one higher than the document does, so document
    // value 0 matches setting 1. On a match no question is asked; otherwise OK lets the save go on
    // and Cancel refuses it.
    if (print::SettingsOf(print::CurrentPrinter()).orientation == doc.Orientation() + 1)
        return true;
    return Dialogs().MsgBox(QStringLiteral("Due to a problem in the commercial PDF component used in KAVLO, ") +
                                QStringLiteral("you must first set the default orientation of the default Windows printer to ") +
                                mode + QStringLiteral(" mode.") +
                                QStringLiteral("\r\n\r\nYou can do that from the Windows Control Panel right now.") +
                                QStringLiteral("\r\n\r\nDon't forget to restore your default after creating the PDF file."),
                            vbOKCancel | vbInformation, modKavloUtilities::ProgramName()) == vbOK;
}

void frmPrintPreview::SaveAsPdf()
{
    // Disabled for the length of the save, so the buttons can't start a second save or a print on
    // the same document, or close the dialog under it. The orientation question is passed as a
    // callback that uses this dialog's document.
    setEnabled(false);
    ReportPdf::SaveAsPdf(m_doc, QStringLiteral("KAVLO Report.pdf"), ReportPdf::PreviewFilter,
                         [this] { return PdfOrientationAgreed(m_doc, QStringLiteral("Landscape")); });
    setEnabled(true);
    activateWindow();
}
