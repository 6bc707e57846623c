/*
 * Puts a preview and a row of buttons around the document of a report form. The caller fills the
 * form through Form() and then calls Display; the first activation adds the line diagram if
 * wanted, ends the document and refreshes the preview, so pages must be laid out before that.
 * Printing and saving as PDF work on that same document. Size and zoom are read in the constructor
 * and written once, when the window closes or is destroyed.
 */
#include "reports/ui/frmPrinterWindow.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/print/ui/PrintPreview.h"
#include "platform/print/ui/Printers.h"
#include "reports/ReportPdf.h"
#include "reports/ui/ReportItemControls.h"
#include "reports/ui/frmPrintPreview.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/WindowFit.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>

#include <cmath>

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFont(QFont(QStringLiteral("Arial"), 9));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // whichever has the focus. The constructor gives that role to Close alone.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// A null form is replaced by a new one. The form has to exist before the body runs, since its
// profile supplies the object name and the place of the PDF button.
frmPrinterWindow::frmPrinterWindow(QWidget* parent, std::unique_ptr<frmPrinter> form)
    : DialogBase(parent),
      m_controls(std::make_unique<ReportItemControls>()),
      m_form(form ? std::move(form) : std::make_unique<frmPrinter>()),
      m_vp(new print::PrintPreview(this)),
      m_printSetup(Button(this, "cmdPrintSetup", QStringLiteral("P&rinter Setup"))),
      m_setup(Button(this, "cmdSetup", QStringLiteral("Page &Setup"))),
      m_print(Button(this, "cmdPrint", QStringLiteral("&Print"))),
      m_pdf(Button(this, "cmdPDF", QString())),
      m_close(Button(this, "cmdClose", QStringLiteral("&Close")))
{
    setObjectName(QLatin1String(m_form->Profile().formName));
    setWindowTitle(QStringLiteral("Print Preview"));
    // Opened first, a page reads whole; afterwards it opens at the size its user left.
    resize(WindowFit::PageReadable(this));
    // The form gets a plain pointer. m_controls is declared before m_form and is therefore
    // destroyed after it, so the pointer stays valid for the form's whole life; keep that order of
    // members.
    m_form->SetItemControls(m_controls.get());
    m_vp->setObjectName(QStringLiteral("vp"));
    m_vp->SetDocument(&m_form->vsPrinter());
    const int top = Utilities::TwipsToPixels(120);
    const int w = Utilities::TwipsToPixels(1500), h = Utilities::TwipsToPixels(350);
    m_printSetup->setGeometry(Utilities::TwipsToPixels(120), top, w, h);
    m_setup->setGeometry(Utilities::TwipsToPixels(1970), top, w, h);
    m_print->setGeometry(Utilities::TwipsToPixels(3840), top, w, h);
    // The button is square, using the row height for both sides, because it shows an icon instead
    // of a caption.
    m_pdf->setGeometry(Utilities::TwipsToPixels(m_form->Profile().pdfButtonX), top, h, h);
    m_pdf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_pdf->setToolTip(QStringLiteral("Save to a PDF File"));
    m_close->setDefault(true);
    m_close->setAutoDefault(true);
    // Runs after the default resize so that stored sizes replace it; a value that is not stored
    // leaves the default standing.
    RestorePreviewSettings();
    connect(m_close, &QPushButton::clicked, this, &DialogBase::accept);
    connect(m_print, &QPushButton::clicked, this, &frmPrinterWindow::PrintDocument);
    connect(m_pdf, &QPushButton::clicked, this, &frmPrinterWindow::SaveAsPdf);
    connect(m_printSetup, &QPushButton::clicked, this, [this] {
        // The unique_ptr deletes the dialog as soon as it closes; owned by its parent alone, one
        // more would pile up with each click until the window went.
        std::unique_ptr<QDialog> d(print::MakePrinterDialog(print::PrinterSetup, m_form->vsPrinter(),
                                                            print::CurrentPrinter(), this));
        Dialogs().RunModal(d.get());
    });
    connect(m_setup, &QPushButton::clicked, this, [this] {
        std::unique_ptr<QDialog> d(print::MakePrinterDialog(print::PageSetup, m_form->vsPrinter(),
                                                            print::CurrentPrinter(), this));
        Dialogs().RunModal(d.get());
    });
}

// Catches a window that is destroyed without passing through done(). After done() has saved, this
// call does nothing.
frmPrinterWindow::~frmPrinterWindow()
{
    SavePreviewSettings();
}

void frmPrinterWindow::Display(bool noPrompt)
{
    // The document is finished before anyone sees it; unattended, nothing is printed or saved.
    Activate();
    // An unattended run stops after finishing the document. Otherwise the modal show reaches
    // Activate again through showEvent, where it returns at once.
    if (!noPrompt) {
        m_shown = true;
        Dialogs().RunModal(this);
    }
}

// A width restored from the settings is respected; otherwise the window is widened, counting the
// 120-twip gap that resizeEvent leaves on each side of the preview.
void frmPrinterWindow::showEvent(QShowEvent* event)
{
    m_shown = true;
    // Before the dialog centres itself on its owner.
    if (!Utilities::SizeRestored(this))
        WidenToShowAPage(this, *m_vp, 2 * Utilities::TwipsToPixels(120));
    QDialog::showEvent(event);
    Activate();
}

void frmPrinterWindow::Activate()
{
    if (m_activated)
        return;
    // Set before the work, so that a second call, from showEvent after Display or while the page
    // is being added, cannot append another diagram page.
    m_activated = true;
    // The diagram page must be added while the document is still open, hence before EndDoc. A form
    // that laid out nothing has no started document to end.
    if (m_form->PrintDiagram && m_form->Profile().diagramPage)
        AddLineDiagramPage();
    if (m_form->vsPrinter().Started())
        m_form->vsPrinter().EndDoc();
    m_vp->Refresh();
}

// Appends one page with the classification at top and bottom, the system's title and the diagram
// scaled to the width between the margins. The form needs its dictionary and record key set by
// then.
void frmPrinterWindow::AddLineDiagramPage()
{
    frmPrinter& f = *m_form;
    print::PrintDoc& d = f.vsPrinter();
    // The drawing surface: the diagram the line-diagram procedure made, captured as a widget.
    QLabel picDiagram;
    picDiagram.setObjectName(QStringLiteral("picDiagram"));
    picDiagram.setAutoFillBackground(true);
    QPalette pal = picDiagram.palette();
    pal.setColor(QPalette::Window, Qt::white);
    picDiagram.setPalette(pal);
    picDiagram.resize(Utilities::TwipsToPixels(15620), Utilities::TwipsToPixels(11520));
    // Without a picture the label stays plain white, and the page is still added with an empty
    // drawing area.
    if (!f.DiagramPicture.isNull())
        picDiagram.setPixmap(QPixmap::fromImage(f.DiagramPicture));
    // grab() renders the label without showing it. The label does not scale its pixmap, so
    // whatever exceeds the label's size is cut off.
    const QImage picture = picDiagram.grab().toImage();

    const QString className =
        frmPrinter::ClassificationName(f.DD_Dsp()->GetClassificationOfLogicalRecord(QStringLiteral("Certification"),
                                                                                    f.LogicalRecordSqlKey()));
    d.SetOrientation(0);
    d.NewPage();
    // The page's margins; the title's writer may move the document's own while it prints.
    const double left = 500, right = 500, top = 1440;
    d.SetMarginLeft(left);
    d.SetMarginRight(right);
    d.SetMarginTop(top);
    d.SetMarginBottom(1000);
    d.SetCurrentY(1000);
    d.SetCurrentX(5000);
    d.SetFontBold(true);
    d.SetFontSize(14);
    d.PrintText(className);

    const RecordsetPtr& row = f.CertificationRow;
    // A missing row, a row set at its end and a null field all lead to an empty text, which drops
    // the title but keeps the picture where it is.
    const Variant system = row && !row->IsEOF() ? row->Fields(QStringLiteral("System")).Value() : Variant();
    const QString systemText = IsNull(system) || IsEmpty(system) ? QString() : CStr(system);
    QString title = QStringLiteral("Line Diagram: ") + systemText;
    d.SetCurrentX(left);
    // A title over 80 characters starts at 1440 - 75 = 1365 instead of 1540, leaving more room
    // above the picture at 1840. The fixed prefix has 14 characters, so this begins with a system
    // text of 67.
    d.SetCurrentY(title.size() > 80 ? top - 75 : top + 100);
    d.SetFontBold(true);
    d.SetFontSize(13);
    if (!systemText.trimmed().isEmpty()) {
        int level = 1;
        QString caption;
        QString kind = QStringLiteral("Compliance");
        const qint32 y = f.PrintMemoField(qint32(d.CurrentY()), qint32(d.CurrentX()), title, 60, level, 0, 0, caption,
                                          false, false, kind, true, 0);
        d.SetCurrentY(y);
    }
    d.SetFontBold(false);
    const double width = d.PageWidth() - left - right;
    // Keeps the picture's proportions. With a page width of 12240 the width is 11240, and a
    // picture of 1000 by 750 pixels becomes 8430 high. An empty picture gives 0 rather than a
    // division by zero.
    const double height = picture.width() > 0 ? std::nearbyint(width * picture.height() / picture.width()) : 0;
    d.DrawPicture(picture, left, top + 400, width, height);
    d.SetCurrentY(14500);
    d.SetCurrentX(5000);
    d.SetFontBold(true);
    d.SetFontSize(14);
    d.PrintText(className);
}

void frmPrinterWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int gap = Utilities::TwipsToPixels(120);
    const QSize closeSize = m_close->sizeHint();
    // Close sits in the lower right corner; the lower bound of 0 keeps it reachable in a very
    // small window.
    m_close->setGeometry(qMax(width() - gap - closeSize.width(), 0), qMax(height() - gap - closeSize.height(), 0),
                         closeSize.width(), closeSize.height());
    const int top = m_pdf->y() + m_pdf->height() + gap;
    // The 860 twips cover the 590 above the preview (120 + 350 + 120), the 120 below Close and 150
    // between the preview and Close.
    m_vp->setGeometry(gap, top, qMax(width() - 2 * gap, 0),
                      qMax(height() - closeSize.height() - Utilities::TwipsToPixels(860), 0));
}

void frmPrinterWindow::done(int result)
{
    // Saved before the base class hides the window, while its sizes are still those the user sees.
    SavePreviewSettings();
    QDialog::done(result);
}

void frmPrinterWindow::PrintDocument()
{
    // The last argument makes a cancelled print dialog report that no pages were selected.
    PrintChosenPages(m_form->vsPrinter(), this, true);
}

void frmPrinterWindow::SaveAsPdf()
{
    // Choosing a file can change the working directory of the whole process, so it is remembered
    // here and put back at the end.
    const QString folder = QDir::currentPath();
    // Keeps the buttons from starting a second action while the file is being chosen and written.
    setEnabled(false);
    const print::PrintDoc& doc = m_form->vsPrinter();
    // The orientation question comes once the file is chosen.
    ReportPdf::SaveAsPdf(doc, QString(), ReportPdf::Filter,
                         [&doc] { return PdfOrientationAgreed(doc, QStringLiteral("Portrait")); });
    setEnabled(true);
    activateWindow();
    QDir::setCurrent(folder);
}

void frmPrinterWindow::SavePreviewSettings()
{
    // A window never shown (nothing ticked to print, an unattended run) has no size its user
    // left, and its preview was never laid out: it keeps nothing.
    if (m_saved || !m_shown)
        return;
    m_saved = true;
    IniFile ini;
    ini.SectionName(QStringLiteral("PrintPreview"));
    // Sizes are stored in twips, the unit that RestorePreviewSettings converts back to pixels.
    ini.WriteString(QStringLiteral("FormHeight"), QString::number(Utilities::PixelsToTwips(height())));
    ini.WriteString(QStringLiteral("VPHeight"), QString::number(Utilities::PixelsToTwips(m_vp->height())));
    ini.WriteString(QStringLiteral("FormWidth"), QString::number(Utilities::PixelsToTwips(width())));
    ini.WriteString(QStringLiteral("VPWidth"), QString::number(Utilities::PixelsToTwips(m_vp->width())));
    ini.WriteString(QStringLiteral("Zoom"), QString::number(m_vp->Zoom(), 'g', 15));
    ini.WriteString(QStringLiteral("ZoomMode"), QString::number(m_vp->ZoomMode()));
}

void frmPrinterWindow::RestorePreviewSettings()
{
    IniFile ini;
    ini.SectionName(QStringLiteral("PrintPreview"));
    // Each setting stands alone: one that is missing or not a number is skipped and the others
    // still apply.
    auto read = [&](const char* key, auto apply) {
        const QString text = ini.ReadString(QLatin1String(key), QString());
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!text.isEmpty() && ok)
            apply(value);
    };
    read("FormHeight", [&](double v) { resize(width(), Utilities::TwipsToPixels(int(v))); });
    // Provisional, since resizeEvent computes the preview's geometry anew from the window's size.
    read("VPHeight", [&](double v) { m_vp->resize(m_vp->width(), Utilities::TwipsToPixels(int(v))); });
    read("FormWidth", [&](double v) {
        resize(Utilities::TwipsToPixels(int(v)), height());
        // The stored width alone decides this mark, which stops showEvent from widening the
        // window.
        Utilities::MarkSizeRestored(this);
    });
    read("VPWidth", [&](double v) { m_vp->resize(Utilities::TwipsToPixels(int(v)), m_vp->height()); });
    read("Zoom", [&](double v) { m_vp->SetZoom(v); });
    // Applied after the zoom, so the stored mode has the last word whatever setting a zoom does to
    // it.
    read("ZoomMode", [&](double v) { m_vp->SetZoomMode(int(std::nearbyint(v))); });
}
