#pragma once
// The printers of the print layer: the process-wide current printer, the print and page set-up
// dialogs over a document, printing a range of its pages, and taking over a chosen printer's
// settings (name, copies, duplex, orientation).
#include <QString>

class QDialog;
class QPrinter;
class QWidget;

namespace print {

class PrintDoc;

// The printer that printouts go to unless a dialog chose another; lives as long as the process.
QPrinter& CurrentPrinter();

// The dialogs of the print control: 0 printer set-up, 1 page set-up, 2 print (with the page
// range of the document). The caller shows the dialog (modally, through its dialog service);
// TakeDialogResult then reads the choice back into the printer and the page range.
enum DialogKind { PrinterSetup = 0, PageSetup = 1, PrintRangeDialog = 2 };
QDialog* MakePrinterDialog(int kind, const PrintDoc& doc, QPrinter& printer, QWidget* parent);

// The page range a print dialog chose: first 0 when no page was chosen.
struct PageRange {
    int first = 0;
    int last = 0;
};
PageRange ChosenRange(const QPrinter& printer, const PrintDoc& doc);

// Prints pages first..last of the document on the printer. False with a message on failure.
bool PrintPages(const PrintDoc& doc, QPrinter& printer, int first, int last, QString* error = nullptr);

struct PrinterSettings {
    QString name;
    int copies = 1;
    int duplex = 0;        // 0 none, 1 long side, 2 short side
    int orientation = 1;   // the platform's count: 1 portrait, 2 landscape
    QString outputFile;    // not empty: the printer writes a PDF file of that name
};
PrinterSettings SettingsOf(const QPrinter& printer);
// Makes the named printer current (when it is not already) and gives it copies, duplex and
// orientation; a setting the printer refuses is skipped.
void ApplySettings(QPrinter& current, const PrinterSettings& chosen);

} // namespace print
