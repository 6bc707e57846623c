#include "reports/ui/modPrinterSetup.h"

#include "platform/print/ui/Printers.h"
#include "shared/DialogService.h"

#include <QPrintDialog>
#include <QPrinter>

namespace modPrinterSetup {

bool ShowPrinterDialog(QWidget* owner, int flags)
{
    QPrinter& current = print::CurrentPrinter();
    // The dialog works on a copy of the current settings, so Cancel leaves the printer as it was.
    QPrinter chosen(QPrinter::HighResolution);
    const print::PrinterSettings before = print::SettingsOf(current);
    if (!before.name.isEmpty())
        chosen.setPrinterName(before.name);
    print::ApplySettings(chosen, before);
    QPrintDialog dialog(&chosen, owner);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (flags & 4) == 0);
    if (Dialogs().RunModal(&dialog) != ModalAccepted)
        return false;
    print::ApplySettings(current, print::SettingsOf(chosen));
    return true;
}

} // namespace modPrinterSetup
