/*
 * Connects the main window and the query window to the export and import dialogs through
 * callbacks. Install sets two callbacks on the main window and registers ExportHighlighted as the
 * query window's exporter. Each path fills a dialog on the stack, calls its Setup, and then runs
 * it modally or, unattended, shows it and starts the work directly. The export paths close the
 * recordset they obtained after the dialog is done with it.
 */
#include "exchange/ui/ExchangeWindows.h"

#include "dictionary/clsDD_Dsp.h"
#include "exchange/ui/frmExport.h"
#include "exchange/ui/frmImport.h"
#include "platform/db/Recordset.h"
#include "query/ui/QueryOutputOpeners.h"
#include "query/ui/frmQuery.h"
#include "shared/DialogService.h"
#include "shell/StartupLogic.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "shell/ui/MDIFrmMain.h"

#include <QTextStream>

namespace ExchangeWindows {

void ExportHighlighted(const QueryOutputOpeners::RecordExport& request)
{
    if (!request.results || !request.dd)
        return;
    RecordsetPtr records = request.results->SelectedLogicalRecords(false, false);
    if (!records)
        return;
    // The opener may sit in a window that is not the main one, and then `main` is null. Null
    // rights hide the purge box, and an empty agency code makes Setup fall back on the
    // dictionary's.
    auto* main = qobject_cast<MDIFrmMain*>(request.parent ? request.parent->window() : nullptr);
    frmExport dialog(request.parent);
    dialog.SetConnection(request.connection);
    dialog.SetAccessRights(main ? main->AccessRights() : nullptr);
    dialog.SetAgencyCode(main ? main->AgencyCode() : QString());
    dialog.SetDD_Dsp(request.dd);
    dialog.SetLogicalRecordName(request.logicalRecordName);
    // With the query window set, the dialog takes the security markings from its results grid; the
    // main window's export below leaves it unset, and the markings are then calculated record by
    // record.
    dialog.SetQueryResults(request.results);
    dialog.SetRecords(records);
    dialog.SetExportFileName(request.exportFileName);
    dialog.Setup();
    if (!dialog.Canceled()) {
        if (request.exportFileName.isEmpty()) {
            Dialogs().RunModal(&dialog);
            // Nobody types the file's name into the window of an unattended run.
            if (main && main->UnattendedWorkRunning())
                main->FailUnattended(QStringLiteral("Nothing was exported: no exchange file to write was named."));
        } else {
            dialog.show();
            dialog.DoExport();
        }
    }
    records->Close();
}

void Install(MDIFrmMain& window)
{
    // The callbacks capture nothing and get the main window as an argument at each call, so they
    // hold no reference to `window`.
    window.ExportRecord = [](MDIFrmMain& main, const QString& logicalRecord, const QString& sqlKey) {
        clsDD_Dsp* dd = main.DD_Dsp();
        if (!dd)
            return;
        RecordsetPtr record = dd->GetLogicalRecordBySqlKey(sqlKey, logicalRecord, main.Connection(), false);
        if (!record)
            return;
        // EOF and BOF together mean that no record has this key; the empty recordset still has to
        // be closed.
        if (record->IsEOF() && record->IsBOF()) {
            record->Close();
            return;
        }
        frmExport dialog(&main);
        dialog.SetConnection(main.Connection());
        dialog.SetAccessRights(main.AccessRights());
        dialog.SetAgencyCode(main.AgencyCode());
        dialog.SetDD_Dsp(dd);
        dialog.SetLogicalRecordName(logicalRecord);
        dialog.SetRecords(record);
        dialog.Setup();
        if (!dialog.Canceled())
            Dialogs().RunModal(&dialog);
        record->Close();
    };
    window.ImportFile = [](MDIFrmMain& main, const QString& fileName) {
        // Without an action manager the import counts as attended and runs modally.
        const bool noPrompt = main.ActionMgr() && main.ActionMgr()->NoPrompt();
        // The inner block destroys the import dialog before the query window is refreshed, so the
        // result is copied out into `imported` first.
        bool imported = false;
        {
            frmImport dialog(&main);
            dialog.SetConnection(main.Connection());
            dialog.SetDD_Dsp(main.DD_Dsp());
            dialog.SetAccessRights(main.AccessRights());
            dialog.SetNoPrompt(noPrompt);
            dialog.Setup(fileName);
            if (noPrompt) {
                dialog.show();
                dialog.DoImport();
            } else {
                Dialogs().RunModal(&dialog);
            }
            imported = dialog.Imported();
            // The program that started the unattended import learns what it brought and skipped.
            if (noPrompt && imported) {
                QTextStream out(stdout);
                // A negative count leaves out this line and the one for records skipped otherwise.
                // With -1 only the already-present line and a purge outcome, if there is one, are
                // printed; with 0 the count lines all appear.
                if (dialog.AddedOrReplaced() >= 0)
                    out << StartupLogic::AddedOrReplacedLine(dialog.AddedOrReplaced()) << Qt::endl;
                out << StartupLogic::AlreadyPresentLine(dialog.AlreadyPresent()) << Qt::endl;
                if (dialog.AddedOrReplaced() >= 0)
                    out << StartupLogic::SkippedOtherwiseLine(dialog.SkippedOtherwise()) << Qt::endl;
                if (!dialog.PurgeOutcome().isEmpty())
                    out << dialog.PurgeOutcome() << Qt::endl;
            }
        }
        // Imported records show in the query window's results.
        if (auto* query = main.FormMgr() ? dynamic_cast<frmQuery*>(main.FormMgr()->CurrentForm()) : nullptr)
            query->RefreshQuery();
        // The refresh above does not depend on this result: it also runs after an import that was
        // cancelled or brought nothing.
        return imported;
    };
    QueryOutputOpeners::SetRecordExporter(ExportHighlighted);
}

}  // namespace ExchangeWindows
