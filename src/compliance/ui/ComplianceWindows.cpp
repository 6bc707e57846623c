/*
 * Connects the compliance dialogs to the main window and the record tree by storing functions in
 * their hooks. Each function builds its dialog on the stack, passes it connection, dictionary and
 * rights, and runs it when the command comes. Install also calls InstallTreePane, so the main
 * program needs only that one call.
 */
#include "compliance/ui/ComplianceWindows.h"

#include "compliance/ui/ctlComplianceChecksDisplay.h"
#include "compliance/ui/frmCompliance.h"
#include "compliance/ui/frmComplianceCheckEditor.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/ui/MDIFrmMain.h"
#include "tree/ui/frmTreeView.h"

namespace ComplianceWindows {

namespace {

// The editor on a stored check, tried out on the sample record given.
void OpenEditor(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, const clsAccessRights* rights,
                const QString& checkKey, const QString& logicalRecordName, const QString& logicalRecordSqlKey,
                const QString& agencyCode)
{
    // The editor gets all its inputs before Setup, and it lives on the stack: the references
    // passed in need to last only until the modal dialog is closed.
    frmComplianceCheckEditor editor(parent);
    editor.SetConnection(connection);
    editor.SetDD_Dsp(dd);
    editor.SetAccessRights(rights);
    editor.SetComplianceCheckSqlKey(checkKey);
    editor.SetLogicalRecordName(logicalRecordName);
    editor.SetLogicalRecordSqlKey(logicalRecordSqlKey);
    editor.SetAgencyCode(agencyCode);
    editor.Setup();
    Dialogs().RunModal(&editor);
}

// "Compliance Check Editor" of the main window: the check's own kind of record, and its first
// row as the record Test runs on.
void OpenCheckFromMain(MDIFrmMain& main, const QString& sqlKey)
{
    clsDD_Dsp* dd = main.DD_Dsp();
    CWaitCursor wait;
    wait.SetCursor(11);
    QString logicalRecord;
    QString sample;
    try {
        RecordsetPtr check = dd->GetLogicalRecordBySqlKey(sqlKey, QStringLiteral("ComplianceCheck"), main.Connection(), false);
        // A check that is no longer stored opens nothing and shows no message.
        if (!check || ddrs::AtEnd(check))
            return;
        const QString table = dd->LogicalRecordToBaseTablename(ddrs::Text(check, QStringLiteral("LogicalRecordName")));
        logicalRecord = table;
        // When the record name leads to no table, or the table has no rows, sample stays empty and
        // the editor opens all the same, without a record to test on.
        if (!table.isEmpty()) {
            RecordsetPtr rows = ddrs::Open(main.Connection(), table, 0, 1, true);
            if (rows && !ddrs::AtEnd(rows))
                sample = dd->MakeSqlKey(table, rows);
        }
    } catch (const std::exception& e) {
        // The wait cursor is put back before the message box here, and before the modal editor
        // below, so that the user does not work in either under a busy cursor.
        wait.Restore();
        Dialogs().MsgBox(QString::fromUtf8(e.what()), vbOKOnly | vbExclamation);
        return;
    }
    wait.Restore();
    OpenEditor(&main, main.Connection(), dd, main.AccessRights(), sqlKey, logicalRecord, sample, main.AgencyCode());
}

}  // namespace

void InstallTreePane()
{
    TreeCompliance::SetPaneMaker([](QWidget* parent) -> CompliancePane* { return new ctlComplianceChecksDisplay(parent); });
    // The user's agency is the dictionary's, set at login: it names a check that has no name.
    TreeCompliance::SetCheckEditorOpener([](const TreeCompliance::EditRequest& r) {
        // The tree passes the check's number while the editor takes a key text, so 12 becomes
        // "ComplianceCheckID = 12". The record name and key come from the request, so Test runs on
        // the record the tree gave and not on a table's first row as in OpenCheckFromMain.
        OpenEditor(r.parent, r.connection, r.dictionary, r.accessRights,
                   QStringLiteral("ComplianceCheckID = ") + QString::number(r.complianceCheckID), r.logicalRecordName,
                   r.logicalRecordSqlKey, r.dictionary ? r.dictionary->AgencyCode() : QString());
    });
}

void Install(MDIFrmMain& main)
{
    InstallTreePane();
    main.RunCompliance = [](MDIFrmMain& m, const MDIFrmMain::ComplianceRequest& request) {
        frmCompliance dialog(&m);
        dialog.SetConnection(m.Connection());
        dialog.SetDD_Dsp(m.DD_Dsp());
        dialog.SetAccessRights(m.AccessRights());
        dialog.SetAgencyCode(m.AgencyCode());
        dialog.SetLogicalRecordName(request.logicalRecordName);
        dialog.SetLogicalRecordSqlKey(request.logicalRecordSqlKey);
        dialog.SetComplianceChecksFilter(request.checksFilter);
        dialog.Setup();
        Dialogs().RunModal(&dialog);
        // True tells the main window that the dialog ended without being canceled.
        return !dialog.Canceled();
    };
    main.ShowComplianceResults = [](ManagedForm& form, bool show, const QString& name, const QString& key) {
        // A form that is not a record tree has no results pane, so the call does nothing for it.
        if (auto* view = dynamic_cast<frmTreeView*>(&form))
            view->ShowCompliance(show, name, key);
    };
    main.SyncComplianceChecks = [](MDIFrmMain& m) {
        // This editor is never shown: it is made only for its batch method, so neither Setup nor
        // RunModal is called and no check key or sample record is set.
        frmComplianceCheckEditor editor(&m);
        editor.SetConnection(m.Connection());
        editor.SetDD_Dsp(m.DD_Dsp());
        editor.SetAccessRights(m.AccessRights());
        return editor.BatchPseudoCodeToCode();
    };
    main.RecordEditorOpeners.insert(QStringLiteral("Compliance Check Editor"),
                                   [](MDIFrmMain& m, const QString& /*entity*/, const QString& sqlKey) {
                                       OpenCheckFromMain(m, sqlKey);
                                   });
}

}  // namespace ComplianceWindows
