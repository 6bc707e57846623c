/*
 * Carries out the main window's operations on whole records: cloning, deleting, purging older
 * versions, running test cases, replacing equipment and opening the grid editor. Install hooks
 * them into the window, whose RecordOperation then picks a function by the action's name. The
 * functions fill a dialog with the window's connection and dictionary, let it run modally or
 * unattended, and bring the open windows up to date afterwards. The dialogs and the record classes
 * do the database work; what is decided here is the order around it, such as closing a record's
 * tree view before the record is deleted.
 */
#include "records/ui/RecordOperationWindows.h"
#include "shell/MainWindowLogic.h"

#include <QApplication>

#include "certification/NewCertification.h"
#include "compliance/ui/frmComplianceAdvanced.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "query/ui/frmQuery.h"
#include "records/RecordClone.h"
#include "records/TestCaseRun.h"
#include "records/TrunkingCloner.h"
#include "query/ui/QueryOutputOpeners.h"
#include "records/ui/frmClone.h"
#include "records/ui/frmCompareDetails.h"
#include "records/ui/frmEquipmentReplace.h"
#include "tree/ui/EquipmentReplaceOpener.h"
#include "records/ui/frmDeleteLogicalRecords.h"
#include "editors/ui/frmGridEditor.h"
#include "shared/DialogService.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "shell/ui/MDIFrmMain.h"

namespace RecordOperationWindows {

namespace {

// The new certification's clone engine on this window's dictionary and connection, which exist
// once the window has loaded.
class MainWindowCloner : public NewCertification::Cloner
{
public:
    // Keeps the window, not its dictionary and connection, so that Clone asks for both at the
    // moment of use and the object can be installed before the window has loaded.
    explicit MainWindowCloner(MDIFrmMain& main) : m_main(main) {}
    bool Clone(const QString& sourceSqlId, const QString& targetSqlId) override
    {
        // Before the window has loaded there is no dictionary to work with; the caller gets the
        // same false as for a failed copy.
        if (!m_main.DD_Dsp())
            return false;
        return TrunkingCloner(*m_main.DD_Dsp(), m_main.Connection()).Clone(sourceSqlId, targetSqlId);
    }

private:
    MDIFrmMain& m_main;
};

frmQuery* CurrentQueryWindow(MDIFrmMain& main)
{
    // Null both without a form manager and when the current form is of another type, so callers
    // need a single test.
    return main.FormMgr() ? dynamic_cast<frmQuery*>(main.FormMgr()->CurrentForm()) : nullptr;
}

void CloseTreeView(MDIFrmMain& main, const QString& logicalRecordName, const QString& sqlKey)
{
    if (!main.FormMgr())
        return;
    ManagedForm* view = main.FormMgr()->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmTreeView"),
                                                                            logicalRecordName, sqlKey);
    // A record that is not open in a tree view is no error; the call then does nothing.
    if (view)
        main.FormMgr()->CloseForm(view, true);
}

// Closes the tree views of every record of the set; the set goes back to its first record.
void CloseTreeViews(MDIFrmMain& main, const QString& logicalRecordName, const RecordsetPtr& records)
{
    if (!records || ddrs::NoRows(records))
        return;
    const QString table = main.DD_Dsp()->LogicalRecordToBaseTablename(logicalRecordName);
    // The key is built from the row the set stands on, so the set itself has to move through the
    // records.
    for (ddrs::MoveFirst(records); !ddrs::AtEnd(records); ddrs::MoveNext(records))
        CloseTreeView(main, logicalRecordName, main.DD_Dsp()->MakeSqlKey(table, records));
    // The loop leaves the set past its last row, and the callers go on to delete from this same
    // set, which is read from its current row on.
    ddrs::MoveFirst(records);
}

// The delete dialog on the records of one kind, set up for this window's user.
void SetUpDeleteDialog(MDIFrmMain& main, frmDeleteLogicalRecords& dialog, const QString& name,
                       const RecordsetPtr& records)
{
    dialog.SetConnection(main.Connection());
    dialog.SetDD_Dsp(main.DD_Dsp());
    dialog.SetAccessRights(main.AccessRights());
    dialog.SetActionMgr(main.ActionMgr());
    dialog.SetLogicalRecordName(name);
    dialog.SetLogicalRecords(records);
    // Setup comes last because it works on what the setters above handed over; callers read
    // DeleteableCount straight after it.
    dialog.Setup();
}

// Finds the record to copy, checks that it is still stored, lets the user settle the copy in the
// dialog, and opens the new record in a tree view. Each early return leaves without a copy, except
// the one for an empty new key, where the copy cannot be found to open.
void Clone(MDIFrmMain& main, const QString& action)
{
    if (!main.ValidateCurrentForm())
        return;
    clsDD_Dsp& dd = *main.DD_Dsp();
    // These two actions copy the record of the current window. The others, such as "AntennaClone",
    // copy the record that SelectedRecord gives for the action.
    const bool current = action == QLatin1String("FileClone") || action == QLatin1String("QueryHighlightedClone");
    const MDIFrmMain::SelectedRecordRef record = current ? MDIFrmMain::SelectedRecordRef{} : main.SelectedRecord(action);
    const QString name = current ? main.GetCurrentLogicalRecordName() : record.logicalRecordName;
    const QString key = current ? main.GetCurrentLogicalRecordSqlKey() : record.sqlKey;
    if (key.isEmpty() || name.isEmpty())
        return;
    // Nothing is left to copy of a record another program deleted: said as its window says it.
    if (!dd.IsLogicalRecordStored(name, key)) {
        // Whether a tree view still shows the lost record changes the wording of the message.
        const bool windowOpen =
            main.FormMgr() &&
            main.FormMgr()->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmTreeView"), name, key);
        Dialogs().MsgBox(dd.GoneMessage(name, windowOpen), vbExclamation);
        return;
    }
    frmClone dialog(&main);
    dialog.SetDD_Dsp(&dd);
    dialog.SetSourceConnection(main.Connection());
    dialog.SetTargetConnection(main.Connection());
    dialog.SetLogicalRecordName(name);
    dialog.ShowCertificationOptions(name == QLatin1String("Certification"));
    dialog.SetSourceSqlRecordId(dd.ConvertLogicalRecordSqlKeyToSqlId(key, name, main.Connection()));
    if (dialog.SourceSqlRecordId().isEmpty())
        return;
    // This id is a proposal made from the source's id and the agency code. The id is read back
    // from the dialog after it has run, so what it holds then decides which record is opened.
    dialog.SetTargetSqlRecordId(dialog.MakeNewLogicalRecordSqlId(dialog.SourceSqlRecordId(), main.AgencyCode()));
    dialog.Setup();
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled() || !dialog.DoClone())
        return;
    const QString newKey = dd.ConvertLogicalRecordSqlIdToSqlKey(dialog.TargetSqlRecordId(), name, main.Connection());
    if (newKey.isEmpty())
        return;
    const bool certification = name == QLatin1String("Certification");
    // A copied antenna opens on the entity its type code names.
    const QString selected = certification                         ? QStringLiteral("General Information")
                             : name == QLatin1String("Antenna")    ? MainWindowLogic::AntennaEntityOf(main.Connection(), key)
                                                                   : QString();
    // A certification also passes its own new key as the last argument, being its own
    // certification; other kinds pass an empty one. For an antenna the entity was looked up with
    // the source's key.
    main.openTreeView(name, dd.LogicalRecordToEntityName(name), newKey, selected, certification ? newKey : QString());
}

void DeleteCurrent(MDIFrmMain& main)
{
    if (!main.ValidateCurrentForm())
        return;
    clsDD_Dsp& dd = *main.DD_Dsp();
    const QString name = main.GetCurrentLogicalRecordName();
    // Name and key are taken now because closing the tree view further down can change which
    // window, and so which record, is current.
    const QString key = main.GetCurrentLogicalRecordSqlKey();
    if (name.isEmpty() || key.isEmpty())
        return;
    frmDeleteLogicalRecords dialog(&main);
    SetUpDeleteDialog(main, dialog, name, dd.GetLogicalRecordBySqlKey(key, name, main.Connection(), true));
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    // Closed only after the user has agreed, and before the deletion, so that no window is left
    // showing a record that is going away.
    CloseTreeView(main, name, key);
    dialog.DeleteRecords();
    // Asked for only now: with the tree view closed, a query window may have become the current
    // one, and its rows would still show the deleted record.
    if (frmQuery* query = CurrentQueryWindow(main))
        query->RefreshQuery();
    main.RefreshCaption();
}

// Deletes the highlighted rows of the current query window in one of two ways. Without Info1 the
// dialog asks the user; with any text there it is a script's delete and goes ahead without asking.
void DeleteHighlighted(MDIFrmMain& main, const clsAction& action)
{
    if (!main.ValidateCurrentForm())
        return;
    frmQuery* query = CurrentQueryWindow(main);
    if (!query)
        return;
    const QString name = main.GetCurrentLogicalRecordName();
    frmDeleteLogicalRecords dialog(&main);
    SetUpDeleteDialog(main, dialog, name, query->SelectedLogicalRecords(true));
    const QString info = IsEmpty(action.Info1) || IsNull(action.Info1) ? QString() : CStr(action.Info1);
    if (info.isEmpty()) {
        Dialogs().RunModal(&dialog);
        if (dialog.Canceled()) {
            query->RefreshQuery();
            return;
        }
    } else {
        // A script's delete: shown while it runs, never waited for; the user's rights still hold.
        dialog.show();
        // Only the first four letters count, in either case: "Deep" and "DEEP DELETE" both turn
        // deep delete on, any other text leaves the dialog's setting alone.
        dialog.SetDeepDelete(info.left(4).toUpper() == QLatin1String("DEEP"));
    }
    // Taken before the deletion starts, as the number the kept records are worked out from; a
    // missing set counts as 0.
    const int listed = dialog.LogicalRecords() ? int(dialog.LogicalRecords()->RecordCount()) : 0;
    CloseTreeViews(main, name, dialog.LogicalRecords());
    const bool deleted = dialog.DeleteRecords();
    main.RefreshCaption();
    dialog.hide();
    query->RefreshQuery();
    // A script run from the command line has no one to see the rows it could not delete: the
    // run says how many were kept and why, and does not end as if all were done.
    const int kept = listed - dialog.DeleteableCount();
    // With 10 records listed and 7 deletable, kept is 3 and the unattended run is failed with "3
    // of the 10". When DeleteRecords itself returns false, this report is left out.
    if (deleted && kept > 0 && main.UnattendedWorkRunning())
        main.FailUnattended(QStringLiteral("%1 of the %2 %3 records to delete were kept: approved records, and records "
                                           "that approved ones use, are deleted only by a certifier, and an unattended "
                                           "script runs without a role.")
                                .arg(kept)
                                .arg(listed)
                                .arg(name));
}

// Goes through the kinds one after another, gathering what was deleted and what was kept, and
// shows one message at the end instead of one for each kind.
void PurgeOlderVersions(MDIFrmMain& main)
{
    if (!main.ValidateAllForms())
        return;
    int total = 0;
    QString summary;
    OlderVersionsKept kept;
    // The order matters: a record that an approved super record uses is kept, so test cases come
    // before the certifications they name. True from DeleteOlderVersions means the user canceled;
    // the remaining kinds are then skipped, but the totals so far are still reported.
    for (const char* kind : {"TestCase", "Certification", "Transmitter", "Receiver", "Antenna", "Location",
                             "ComplianceCheck", "StdCurve", "TableOfAllocation", "Recommendation"})
        if (DeleteOlderVersions(main, QLatin1String(kind), total, summary, &kept))
            break;
    // Without an action manager the message is shown. Each piece of the summary starts with a
    // space, so 5 and 7 deletions under the labels "Antenna" and "Location" read "12 records
    // deleted." and then "( 5 Antennas 7 Locations )".
    if (!(main.ActionMgr() && main.ActionMgr()->NoPrompt())) {
        QString text = QString::number(total) + QStringLiteral(" records deleted.");
        if (total > 0)
            text += QStringLiteral("\r\n\r\n(") + summary + QStringLiteral(" )");
        // What the user's rights passed over is said, not counted as if nothing were there.
        if (kept.count > 0)
            text += QStringLiteral("\r\n\r\n") + QString::number(kept.count) +
                    (kept.count == 1 ? QStringLiteral(" older version was kept (") : QStringLiteral(" older versions were kept (")) +
                    kept.summary +
                    QStringLiteral(" ): approved records, and records that approved ones use, are deleted only by a "
                                   "certifier.");
        Dialogs().MsgBox(text, vbOKOnly);
    }
    main.RedrawMenuBar();
}

// The replacement dialog over a window of the main window; True when nothing was replaced.
bool RunEquipmentReplace(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd, clsActionMgr* actions,
                         const clsAccessRights* rights, const EquipmentReplaceOpener::Request& where)
{
    frmEquipmentReplace dialog(parent);
    dialog.SetConnection(connection);
    dialog.SetDD_Dsp(dd);
    dialog.SetActionMgr(actions);
    dialog.SetAccessRights(rights);
    // The units converter belongs to the main window, so the dialog gets one only when its parent
    // lies inside such a window.
    if (auto* main = qobject_cast<MDIFrmMain*>(parent ? parent->window() : nullptr))
        dialog.SetUnitsConverter(main->UnitsConverter());
    dialog.SetLogicalRecordName(where.logicalRecordName);
    dialog.SetLogicalRecordSqlKey(where.logicalRecordSqlKey);
    dialog.SetParentRecordSqlKey(where.parentRecordSqlKey);
    dialog.SetParentTableName(where.parentTableName);
    dialog.SetCertificationSqlKey(where.certificationSqlKey);
    dialog.Setup();
    // Setup can cancel the dialog by itself; it is then never shown, and the caller hears that
    // nothing was replaced.
    if (dialog.Canceled())
        return true;
    Dialogs().RunModal(&dialog);
    return dialog.Canceled();
}

// The functions installed here capture nothing. Each request brings its own parent, connection and
// dictionary, so they do not depend on the window that installed them.
void InstallOpeners()
{
    EquipmentReplaceOpener::Installed() = [](const EquipmentReplaceOpener::Request& request) {
        return RunEquipmentReplace(request.parent, request.connection, request.dd, request.actions, request.rights,
                                   request);
    };
    QueryOutputOpeners::SetEquipmentReplacer([](const QueryOutputOpeners::EquipmentReplacement& request) {
        auto* main = qobject_cast<MDIFrmMain*>(request.parent ? request.parent->window() : nullptr);
        EquipmentReplaceOpener::Request where;
        where.logicalRecordName = request.logicalRecordName;
        where.logicalRecordSqlKey = request.logicalRecordSqlKey;
        // This kind of request carries no action manager or rights, so both are taken from the
        // main window around the parent, or are null without one. The parent record and
        // certification fields of `where` keep their defaults.
        return RunEquipmentReplace(request.parent, request.connection, request.dd,
                                   main ? main->ActionMgr() : nullptr, main ? main->AccessRights() : nullptr, where);
    });
    QueryOutputOpeners::SetRecordComparer([](const QueryOutputOpeners::RecordComparison& request) {
        auto* main = qobject_cast<MDIFrmMain*>(request.parent ? request.parent->window() : nullptr);
        frmCompareDetails dialog(request.parent);
        // Both records lie in the same database, so source and target share one connection and
        // differ only in their ids.
        dialog.SetTargetConnection(request.connection);
        dialog.SetSourceConnection(request.connection);
        dialog.SetDD_Dsp(request.dd);
        dialog.SetFormMgr(main ? main->FormMgr() : nullptr);
        dialog.SetLogicalRecordName(request.logicalRecordName);
        dialog.SetSourceSqlRecordId(request.sourceSqlId);
        dialog.SetTargetSqlRecordId(request.targetSqlId);
        dialog.Setup();
        Dialogs().RunModal(&dialog);
    });
}

}  // namespace

// Returns true only when the user canceled, which tells the purge to stop. A kind with nothing to
// delete gives false, so the purge moves on to the next one.
bool DeleteOlderVersions(MDIFrmMain& main, const QString& logicalRecordName, int& total, QString& summary,
                         OlderVersionsKept* kept)
{
    clsDD_Dsp& dd = *main.DD_Dsp();
    frmDeleteLogicalRecords dialog(&main);
    dialog.SetDeepDelete(true);
    SetUpDeleteDialog(main, dialog, logicalRecordName, dd.GetOlderLogicalRecords(logicalRecordName, main.Connection(), true));
    // The entity that stands for the whole kind where the dictionary has one (every antenna, not
    // the linear antennas the kind's records open in), else the one its records open in.
    const auto label = [&] {
        RecordsetPtr entity = dd.GetEntityInfo(logicalRecordName, true);
        if (!entity || ddrs::AtEnd(entity))
            entity = dd.GetEntityInfo(dd.LogicalRecordToEntityName(logicalRecordName), true);
        // When neither lookup finds a row, the kind's own name serves as the label.
        return entity && !ddrs::AtEnd(entity) ? ddrs::Text(entity, QStringLiteral("Label")) : logicalRecordName;
    };
    const int listed = dialog.LogicalRecords() ? int(dialog.LogicalRecords()->RecordCount()) : 0;
    // With 12 older versions listed and 9 deletable, this adds 3 to the count. It comes before the
    // return below so that a kind whose older versions are all kept is still reported.
    if (kept && listed > dialog.DeleteableCount()) {
        const int passed = listed - dialog.DeleteableCount();
        kept->count += passed;
        kept->summary += QLatin1Char(' ') + QString::number(passed) + QLatin1Char(' ') + label() + QLatin1Char('s');
    }
    if (dialog.DeleteableCount() == 0)
        return false;
    if (main.ActionMgr() && main.ActionMgr()->NoPrompt())
        dialog.show();
    else
        Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return true;
    CloseTreeViews(main, logicalRecordName, dialog.LogicalRecords());
    dialog.DeleteRecords();
    // Counted from what was really deleted, not from DeleteableCount, since a run stopped by
    // Cancel keeps the deletions made so far and ends short of its plan.
    total += dialog.DeletedCount();
    summary += QLatin1Char(' ') + QString::number(dialog.DeletedCount()) + QLatin1Char(' ') + label() + QLatin1Char('s');
    dialog.hide();
    return false;
}

// Makes a new version of the test case, runs the compliance check on the certification the old
// version names, and stores the findings with the new version, judged against the old one. Returns
// the new version's key, or an empty string when there is no certification, no copy or an error.
QString RunTestCase(MDIFrmMain& main, const QString& testCaseSqlKey)
{
    clsDD_Dsp& dd = *main.DD_Dsp();
    const ConnectionPtr connection = main.Connection();
    try {
        const QString certification = TestCaseRun::CertificationKey(dd, connection, testCaseSqlKey);
        if (certification.isEmpty())
            return QString();
        frmClone clone(&main);
        clone.SetDD_Dsp(&dd);
        clone.SetSourceConnection(connection);
        clone.SetTargetConnection(connection);
        clone.SetLogicalRecordName(QStringLiteral("TestCase"));
        clone.SetSourceSqlRecordId(dd.ConvertLogicalRecordSqlKeyToSqlId(testCaseSqlKey, QStringLiteral("TestCase"),
                                                                        connection));
        clone.SetTargetSqlRecordId(clone.MakeNewLogicalRecordSqlId(clone.SourceSqlRecordId(), main.AgencyCode()));
        // Only the test case itself gets a new version; the records it uses are not to be copied.
        clone.SetDeepClone(false);
        if (!clone.DoClone())
            return QString();
        const QString newKey =
            dd.ConvertLogicalRecordSqlIdToSqlKey(clone.TargetSqlRecordId(), QStringLiteral("TestCase"), connection);
        if (newKey.isEmpty())
            return QString();
        frmComplianceAdvanced compliance(&main);
        compliance.SetConnection(connection);
        compliance.SetDD_Dsp(&dd);
        compliance.SetAccessRights(main.AccessRights());
        compliance.SetAgencyCode(main.AgencyCode());
        compliance.SetLogicalRecordName(QStringLiteral("Certification"));
        compliance.SetLogicalRecordSqlKey(certification);
        // Categories and filter are read from the new version, so they depend on the clone having
        // carried both columns over.
        compliance.SetCategories(TestCaseRun::Categories(connection, newKey));
        compliance.SetComplianceChecksFilter(TestCaseRun::Filter(connection, newKey));
        compliance.Setup();
        compliance.show();
        compliance.DoCompliance();
        const QString summary = compliance.ResultsSummary();
        compliance.hide();
        // Must follow DoCompliance, whose findings it counts under the certification's key. The
        // old version's key goes in as the one to compare with.
        TestCaseRun::StoreResults(dd, connection, newKey, testCaseSqlKey, certification, summary);
        return newKey;
    } catch (const std::exception& e) {
        // The exception ends here as a message, so a loop over several test cases goes on with the
        // next one.
        Dialogs().MsgBox(QStringLiteral("Error running test case.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbExclamation, QStringLiteral("ERROR in module MDIFrmMain.RunTestCase"));
        return QString();
    }
}

void RunTestCasesOfCurrentWindow(MDIFrmMain& main)
{
    if (!main.FormMgr() || !main.FormMgr()->CurrentForm() ||
        main.GetCurrentLogicalRecordName() != QLatin1String("TestCase"))
        return;
    ManagedForm* current = main.FormMgr()->CurrentForm();
    if (frmQuery* query = dynamic_cast<frmQuery*>(current)) {
        RecordsetPtr rows = query->SelectedLogicalRecords(false);
        // The keys are gathered and the set closed before the first run, because each run stores a
        // new test case and opens windows of its own.
        QStringList keys;
        for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            keys << main.DD_Dsp()->MakeSqlKey(QStringLiteral("TestCase"), rows);
        ddrs::Close(rows);
        for (const QString& key : std::as_const(keys))
            RunTestCase(main, key);
        // Once after all runs, so that the query can show the versions they added.
        query->RefreshQuery();
    } else if (current->FormName() == QLatin1String("frmTreeView")) {
        RunTestCase(main, current->LogicalRecordSqlKey());
    }
}

// The grid editor of the entity's configuration, on the highlighted rows of a current query window.
void OpenInGridEditor(MDIFrmMain& main, const QString& entity, const QString&)
{
    clsDD_Dsp& dd = *main.DD_Dsp();
    RecordsetPtr info = dd.GetEntityInfo(entity);
    // The configuration name comes from the entity's EditorExtra column and stays empty when the
    // entity has no row.
    const QString config = info && !ddrs::AtEnd(info) ? ddrs::TextIfAny(info, QStringLiteral("EditorExtra")) : QString();
    ddrs::Close(info);
    frmQuery* query = CurrentQueryWindow(main);
    frmGridEditor form(&main);
    form.SetDD_Dsp(&dd);
    form.SetConnection(main.Connection());
    form.SetActionMgr(main.ActionMgr());
    form.SetAccessRights(main.AccessRights());
    form.SetConfigName(config);
    // Without a current query window the editor opens with no data record set.
    if (query)
        form.SetDataRecord(query->SelectedLogicalRecords());
    form.Setup();
    Dialogs().RunModal(&form);
}

void Install(MDIFrmMain& main)
{
    InstallOpeners();
    main.RecordEditorOpeners.insert(QStringLiteral("GridEditor"), &OpenInGridEditor);
    // Owns the cloner for the whole program, while InstalledCloner holds only a plain pointer to
    // it. One cloner exists at a time: a further Install replaces it.
    static std::unique_ptr<MainWindowCloner> cloner;
    cloner = std::make_unique<MainWindowCloner>(main);
    NewCertification::InstalledCloner() = cloner.get();
    // The engine works on this window's connection: it goes with the window.
    QObject::connect(&main, &QObject::destroyed, [installed = cloner.get()] {
        // The pointer captured at installation is compared first, so an older window that closes
        // does not remove the cloner a later Install put in its place.
        if (NewCertification::InstalledCloner() == installed) {
            NewCertification::InstalledCloner() = nullptr;
            cloner.reset();
        }
    });
    // The result says whether the action belongs here, not whether it succeeded: a canceled clone
    // still gives true. False means an unknown name or a window without a dictionary.
    main.RecordOperation = [](MDIFrmMain& m, const clsAction& action) {
        if (!m.DD_Dsp())
            return false;
        const QString name = action.Name;
        if (name == QLatin1String("FileClone") || name == QLatin1String("QueryHighlightedClone") ||
            name == QLatin1String("TransmitterClone") || name == QLatin1String("ReceiverClone") ||
            name == QLatin1String("AntennaClone") || name == QLatin1String("LocationClone"))
            Clone(m, name);
        else if (name == QLatin1String("FileDelete") || name == QLatin1String("CertificationDelete"))
            DeleteCurrent(m);
        else if (name == QLatin1String("QueryHighlightedDelete"))
            DeleteHighlighted(m, action);
        else if (name == QLatin1String("MaintenanceDeleteOldRecords"))
            PurgeOlderVersions(m);
        else if (name == QLatin1String("TestCaseExecute") || name == QLatin1String("QueryHighlightedExecute")) {
            // Checked here because RunTestCasesOfCurrentWindow does not validate the form, whereas
            // the other operations do so themselves.
            if (m.ValidateCurrentForm())
                RunTestCasesOfCurrentWindow(m);
        } else
            return false;
        return true;
    };
}

}  // namespace RecordOperationWindows
