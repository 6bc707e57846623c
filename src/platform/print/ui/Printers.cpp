/*
 * Keeps one shared printer for the process and carries choices between Qt's printing dialogs, a
 * print document and a plain settings record. A dialog is built over a printer and a document, the
 * pages chosen in it are read back from the printer as a range, and that range goes to the
 * printing call. SettingsOf and ApplySettings use the same number codes, so what is read from one
 * printer can be applied to another.
 */
#include "platform/print/ui/Printers.h"

#include "platform/print/PrintDoc.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {

QPrinter& CurrentPrinter()
{
    // Constructed at the first call, not at program start, because Qt needs its application object
    // before a QPrinter.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QDialog* MakePrinterDialog(int kind, const PrintDoc& doc, QPrinter& printer, QWidget* parent)
{
    if (kind == PageSetup) {
        auto* d = new QPageSetupDialog(&printer, parent);
        d->setObjectName(QStringLiteral("PageSetupDialog"));
        return d;
    }
    auto* d = new QPrintDialog(&printer, parent);
    d->setObjectName(QStringLiteral("PrintDialog"));
    if (kind == PrintRangeDialog) {
        // An empty document still gets the limits 1 to 1.
        const int pages = qMax(1, doc.PageCount());
        d->setMinMax(1, pages);
        // The printer may carry a range from an earlier dialog. From page 0 means that none is
        // set, which is what ChosenRange tests for.
        printer.setFromTo(0, 0);
        d->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return d;
}

PageRange ChosenRange(const QPrinter& printer, const PrintDoc& doc)
{
    if (doc.PageCount() == 0)
        return {};
    // The end is held between the first page and the page count: in a document of 5 pages, 2 to 9
    // gives 2 to 5, and 4 to 2 gives 4 to 4.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0)
        return {printer.fromPage(), qMin(doc.PageCount(), qMax(printer.fromPage(), printer.toPage()))};
    return {1, doc.PageCount()};
}

bool PrintPages(const PrintDoc& doc, QPrinter& printer, int first, int last, QString* error)
{
    // Puts the origin at the corner of the paper instead of the printable area, so it has to come
    // before the rendering.
    printer.setFullPage(true);
    return doc.RenderPages(printer, first, last, error);
}

PrinterSettings SettingsOf(const QPrinter& printer)
{
    PrinterSettings s;
    s.name = printer.printerName();
    s.copies = printer.copyCount();
    s.duplex = printer.duplex() == QPrinter::DuplexLongSide ? 1 : printer.duplex() == QPrinter::DuplexShortSide ? 2 : 0;
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        s.outputFile = printer.outputFileName();
    return s;
}

void ApplySettings(QPrinter& current, const PrinterSettings& chosen)
{
    // A file chosen in place of a printer is written as PDF; choosing a printer again leaves the file.
    if (!chosen.outputFile.isEmpty()) {
        current.setOutputFormat(QPrinter::PdfFormat);
        current.setOutputFileName(chosen.outputFile);
    } else if (current.outputFormat() == QPrinter::PdfFormat) {
        current.setOutputFileName(QString());
        current.setOutputFormat(QPrinter::NativeFormat);
    }
    // Names are compared without regard to case; one that matches no installed printer leaves the
    // current printer in place.
    const QString name = chosen.name.toUpper();
    if (!name.isEmpty() && name != current.printerName().toUpper()) {
        // The last printer of the list with that name stays current.
        QString match;
        for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
            if (info.printerName().toUpper() == name)
                match = info.printerName();
        if (!match.isEmpty())
            current.setPrinterName(match);
    }
    if (chosen.copies > 0)
        current.setCopyCount(chosen.copies);
    // Codes other than 1 and 2 turn duplex off, and any orientation but 2 becomes portrait.
    current.setDuplex(chosen.duplex == 1 ? QPrinter::DuplexLongSide
                      : chosen.duplex == 2 ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
    current.setPageOrientation(chosen.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace print
