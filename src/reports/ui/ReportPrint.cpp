/*
 * Routes a print request by the exact record name: "Certification" goes to the print options
 * dialog, any other name to the single-equipment path. That path asks about compliance checks,
 * runs them through the installed runner, and then fills one report form inside a local window
 * before showing it. The checks come before the form is built, so cancelling them costs no report.
 * Standard exceptions on the equipment path end in a message box, while those of the certification
 * path go on to the caller.
 */
#include "reports/ui/ReportPrint.h"

#include "platform/db/Connection.h"
#include "reports/ComplianceGathering.h"
#include "reports/PrintProgress.h"
#include "reports/ui/ReportOpeners.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "platform/core/MissingService.h"

namespace ReportPrint {

namespace {

void PrintCertification(const PrintRequest& r)
{
    frmPrintSelect dialog(r.parent);
    dialog.SetConnection(r.connection);
    dialog.SetLogicalRecordName(r.logicalRecordName);
    dialog.SetLogicalRecordSqlKey(r.logicalRecordSqlKey);
    dialog.SetDD_Dsp(r.dd);
    dialog.SetNoPrompt(r.noPrompt);
    dialog.Setup();
    // Unattended, the dialog is set up but not run modally: the option is chosen after Setup and
    // DoPrint is called directly in place of the user's click.
    if (r.noPrompt) {
        dialog.SetOption(r.option);
        dialog.DoPrint();
    } else {
        Dialogs().RunModal(&dialog);
    }
}

void PrintEquipment(const PrintRequest& r)
{
    const int answer = Dialogs().MsgBox(QStringLiteral("Include Compliance Checks?"), vbYesNoCancel | vbQuestion);
    if (answer == vbCancel)
        return;
    const bool compliance = answer == vbYes;
    try {
        if (compliance) {
            ComplianceGathering::ResetTable(r.connection, true);
            if (const auto& run = ReportOpeners::ComplianceRun()) {
                // True means the user cancelled, so the function leaves before a report window
                // exists. With no runner installed the gap is reported and the report is still
                // built with its compliance part.
                if (run({r.parent, r.connection, r.dd, r.logicalRecordName, r.logicalRecordSqlKey}))
                    return;
            } else {
                MissingService::Report(QStringLiteral("ReportOpeners::SetComplianceRunner"));
            }
        }
        CWaitCursor wait;
        wait.SetCursor(11);
        frmPrinterWindow window(r.parent);
        frmPrinter& f = window.Form();
        f.SetConnection(r.connection);
        f.SetDD_Dsp(r.dd);
        f.SetUnitsConverter(ReportOpeners::UnitsConverter());
        f.SetLogicalRecordName(r.logicalRecordName);
        f.SetLogicalRecordSqlKey(r.logicalRecordSqlKey);
        f.Compliance = compliance;
        const QString name = r.logicalRecordName;
        // Exactly one page group is switched on, and the comparison is case-sensitive: "Antenna"
        // sets AntPages, while "antenna" ends in the error message.
        if (name == u"Transmitter")
            f.TXPages = true;
        else if (name == u"Receiver")
            f.RXPages = true;
        else if (name == u"Antenna")
            f.AntPages = true;
        else {
            wait.Restore();
            Dialogs().MsgBox(QStringLiteral("Error in Equipment Type"), vbOKOnly | vbInformation);
            return;
        }
        {
            // The braces end the progress display before the window shows. The compliance part
            // must stay inside them and after CreatePages, since it is added to the same form
            // behind the equipment pages.
            const PrintProgress progress(f.vsPrinter());
            f.CreatePages(QString());
            if (f.Compliance) {
                f.PrintComplianceCheckReport(0, QStringLiteral("Compliance"), 0, QStringLiteral("Selected"), nullptr);
                f.PrintFooter(QStringLiteral("Detail"), QString(), 1, false);
            }
        }
        wait.Restore();
        window.Display(false);
    } catch (const std::exception& e) {
        // The window and the wait cursor have already been destroyed by stack unwinding when this
        // message appears.
        Dialogs().MsgBox(QStringLiteral("Error printing.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation, QStringLiteral("KAVLO Print Error"));
    }
}

} // namespace

void PrintRecord(const PrintRequest& request)
{
    if (request.logicalRecordName == u"Certification")
        PrintCertification(request);
    else
        PrintEquipment(request);
}

} // namespace ReportPrint
