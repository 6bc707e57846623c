// The command dispatcher: every action that no document window claims.
#include "shell/ui/MDIFrmMain.h"

#include "dictionary/ModelWindowSeam.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shell/MainWindowLogic.h"
#include "shell/clsAccessRights.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/modHelp.h"
#include "shell/ui/UnattendedWatch.h"
#include "shared/ui/frmPreferences.h"
#include "controls/DataItemControlRules.h"
#include "controls/StdUnitsPreferredCatalog.h"
#include "dictionary/ui/frmDataItemFinder.h"
#include "controls/ui/frmNomenclature.h"
#include "platform/core/MissingService.h"
#include "platform/db/Recordset.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSet>

namespace {
// The commands whose windows the program installs at start-up (the hooks below): one that
// reaches the end of the dispatcher found its window missing.
bool NeedsInstalledWindow(const QString& name)
{
    // The set is built on the first call and matched exactly, case included. A name listed here
    // matters only when its own branch was skipped, because its hook is not set, or when
    // RecordOperation returned false. A new command that relies on an installed hook belongs in
    // this list too; left out, it would end in the dispatcher without any report.
    static const QSet<QString> names{
        "FileNewCertification", "FileNewTransmitter", "FileNewReceiver", "FileNewAntennaLinear",
        "FileNewAntennaAperture", "FileNewAntennaPhasedArray", "FileNewPolicy", "FileNewRecommendation",
        "FileNewAntennaType", "FileNewAntennaScanType", "FileNewTestCase", "FileOpenCertification",
        "FileOpenTransmitter", "FileOpenReceiver", "FileOpenAntenna", "FileOpenTestCase", "FileNewQuery",
        "FileOpenQuery", "QueryHighlightedShowUsingCerts", "TransmitterShowUsingCerts", "ReceiverShowUsingCerts",
        "AntennaShowUsingCerts", "LocationShowUsingCerts", "QueryHighlightedShowSimilarVersions",
        "CertificationShowSimilarVersions", "TransmitterShowSimilarVersions", "ReceiverShowSimilarVersions",
        "AntennaShowSimilarVersions", "LocationShowSimilarVersions", "FileClone", "QueryHighlightedClone",
        "TransmitterClone", "ReceiverClone", "AntennaClone", "LocationClone", "QueryHighlightedDelete", "FileDelete",
        "CertificationDelete", "MaintenanceDeleteOldRecords", "CertificationCompliance", "QueryHighlightedCompliance",
        "FileCompliance", "MaintenanceSyncComplianceChecks", "TestCaseExecute", "QueryHighlightedExecute",
        "ToolsFreqAllocTable", "ToolsToa", "ToolsModels", "FilePrint", "QueryHighlightedPrint", "FileExport",
        "FileImport", "MaintenanceCheckMap"};
    return names.contains(name);
}

// The open commands and the logical record each opens.
QString OpenedLogicalRecord(const QString& action)
{
    // An action that is not in the table gives an empty string. The dispatcher relies on that: an
    // empty result is its test that the action is no open command.
    static const QHash<QString, QString> records{{"FileOpenCertification", "Certification"},
                                                 {"FileOpenTransmitter", "Transmitter"},
                                                 {"FileOpenReceiver", "Receiver"},
                                                 {"FileOpenAntenna", "Antenna"},
                                                 {"FileOpenTestCase", "TestCase"}};
    return records.value(action);
}

// The commands that create a standalone record: the entity that gives its logical record and
// top table, the field that names it, the word of the duplicate message, where the name comes
// from, the further fields of the new row and the root entity of its window.
struct NewRecordCommand {
    // Compared with the action's name in NewRecord; it is the key of the table, so it must be
    // unique there. A second row with the same action would never be reached.
    const char* action;
    // Used twice: EntityToLogicalRecordName turns it into the logical record, and
    // ApplyNewRecordDefaults reads the item list of this entity. The three antenna commands
    // therefore differ here while they share one rootEntity.
    const char* entity;
    // The column of the base table that receives the name. The duplicate test before the insert
    // looks at this column alone.
    const char* nameField;
    const char* word;
    // A value here has a second effect: fileNewRecord treats the row as a placeholder, so a
    // duplicate may bring an open window forward, and the row is deleted again when no window can
    // be made for it.
    const char* name;  // nullptr: typed in "Add Nomenclature"
    // Pairs of column and text value, written after the name and before the dictionary's defaults,
    // so a default does not replace them.
    std::vector<std::pair<const char*, const char*>> further;
    const char* rootEntity;
};

// The pointer leads into a static table, so it stays valid after the return and the caller must
// not delete it. The dispatcher uses nullptr as the sign that the action creates no standalone
// record.
const NewRecordCommand* NewRecord(const QString& action)
{
    // Each row reads in the order of the struct's fields. FileNewAntennaAperture, for example,
    // asks for the nomenclature, stores it in AntNomenclature, sets AntType to 01, takes the
    // defaults of the entity Aperture and opens its window on the root entity Antenna.
    static const std::vector<NewRecordCommand> commands{
        {"FileNewTransmitter", "Transmitter", "TxNomenclature", "Nomenclature", nullptr, {}, "Transmitter"},
        {"FileNewReceiver", "Receiver", "RxNomenclature", "Nomenclature", nullptr, {}, "Receiver"},
        {"FileNewAntennaLinear", "Linear", "AntNomenclature", "Nomenclature", nullptr, {{"AntType", "40"}}, "Antenna"},
        {"FileNewAntennaAperture", "Aperture", "AntNomenclature", "Nomenclature", nullptr, {{"AntType", "01"}},
         "Antenna"},
        {"FileNewAntennaPhasedArray", "PhasedArray", "AntNomenclature", "Nomenclature", nullptr, {{"AntType", "74"}},
         "Antenna"},
        {"FileNewPolicy", "Policy", "Policy", "Policy", DataItemRules::kStandIn, {}, "Policy"},
        {"FileNewRecommendation", "Recommendation", "Name", "Recommendation", DataItemRules::kStandIn, {},
         "Recommendation"},
        {"FileNewAntennaType", "AntennaType", "AntennaTypeCode", "AntennaType", DataItemRules::kStandIn,
         {{"Code", "XXX"}, {"EntityType", "Linear"}}, "AntennaType"},
        {"FileNewAntennaScanType", "AntennaScanType", "AntennaScanType", "AntennaScanType", DataItemRules::kStandIn,
         {{"Code", "X"}}, "AntennaScanType"},
        {"FileNewTestCase", "TestCase", "TestGroup", "Thread", "X",
         {{"Thread", "00"}, {"CaseNum", "000"}, {"Categories", "DARE Chapter 5"}}, "TestCase"},
    };
    for (const NewRecordCommand& c : commands)
        if (action == QLatin1String(c.action))
            return &c;
    return nullptr;
}

// Every default the dictionary gives the items of a new record, into its row as it is made.
void ApplyNewRecordDefaults(clsDD_Dsp& dd, const QString& entity, const QString& table, const RecordsetPtr& row)
{
    // The editor shows an item's default but writes it only when the user edits the item, so a
    // required item left as shown would keep the record from being stored.
    RecordsetPtr items = dd.GetItemInfoList(entity);
    // Runs once per item of the entity. When the dictionary returns no list, the loop is skipped
    // and the row keeps what it has.
    for (; items && !items->IsEOF(); items->MoveNext()) {
        const QString field = NzStr(items->Fields(QStringLiteral("FieldName")).Value());
        const QString itemTable = NzStr(items->Fields(QStringLiteral("TableName")).Value());
        const QString defaultValue = NzStr(items->Fields(QStringLiteral("DefaultValue")).Value());
        // Passes over items without a default, items whose field this row does not have, and items
        // of another table. An item with an empty table name counts as belonging here. The IndexOf
        // test has to come before the field is read by name below.
        if (defaultValue.isEmpty() || row->Fields().IndexOf(field) < 0 ||
            (!itemTable.isEmpty() && itemTable.compare(table, Qt::CaseInsensitive) != 0))
            continue;
        // Only a Null or Empty field is filled. The generated keys, the name and the command's
        // further values are already in the row and stay: an antenna made by FileNewAntennaLinear
        // keeps AntType 40 whatever default the dictionary holds.
        const Variant current = row->Fields(field).Value();
        if (IsNull(current) || IsEmpty(current))
            dd.SetFieldValue(row->Fields(field), Variant(defaultValue), true);
    }
    modAdoUtilities::ReleaseRecordset(items);
}
}  // namespace

// One long chain in which the first matching branch wins. Branches that need a hook also test that
// it is set, so without it the action falls through to the end. queryHighlightedEdit,
// selectedRecordEdit and RecordOperation do their work inside the condition and return true when
// they dealt with the action, so moving a branch can change which code runs the command.
void MDIFrmMain::ActionInvoked(const clsAction& action)
{
    // An owner of 0 addresses the action to nobody in particular and the frame takes it. An action
    // addressed to another window is left alone.
    const WindowHandle owner = action.Owner();
    if (owner != 0 && owner != Handle())
        return;
    const QString name = action.Name;

    // The role is tested before any branch, so a new command is covered as soon as RequiredRole
    // names a role for it. While no access rights object exists, every command that needs a role
    // is refused.
    const QString role = MainWindowLogic::RequiredRole(name);
    if (!role.isEmpty() && !(m_AccessRights && m_AccessRights->HasAccessRight(role))) {
        Dialogs().MsgBox(MainWindowLogic::RoleRefusal(m_ActionMgr->CommandCaption(name), role), vbOKOnly | vbExclamation);
        return;
    }
    if (name == QLatin1String("EditCut") || name == QLatin1String("EditCopy") || name == QLatin1String("EditPaste")) {
        editKeystroke(action);
    } else if (name == QLatin1String("ToolsDataItemFinder")) {
        toolsDataItemFinder();
    } else if (name == QLatin1String("EditPreferences")) {
        editPreferences();
    } else if (name == QLatin1String("FileOpenScript")) {
        fileOpenScript(action);
    } else if (name == QLatin1String("FileCloseAll")) {
        fileCloseAll();
    } else if (name == QLatin1String("FileExit")) {
        fileExit();
    } else if (name == QLatin1String("CertificationItu")) {
        certificationItu();
    } else if (name == QLatin1String("BroadcastSelectedEntityChange")) {
        RedrawMenuBar();
    } else if (name == QLatin1String("BroadcastPreferencesChange")) {
        ApplyScreenFontToFrame();
    } else if (name == QLatin1String("MaintenanceCompactDb")) {
        maintenanceCompactDb();
    } else if (name == QLatin1String("MaintenanceRefreshDictionary")) {
        maintenanceRefreshDictionary();
    } else if (name == QLatin1String("HelpContents")) {
        helpContents();
    } else if (name == QLatin1String("HelpAbout")) {
        helpAbout();
    } else if (name == QLatin1String("Status")) {
        // An action without text clears the status box.
        m_txtStatus->setPlainText(IsEmpty(action.Info1) ? QString() : CStr(action.Info1));
    } else if (name == QLatin1String("HiClassification")) {
        // The security box is brought up to date before the caption, both from this one action.
        ShowClassificationInSecurityBox();
        RefreshCaption();
    } else if (name == QLatin1String("BroadcastLogicalRecordRenamed")) {
        ShowRecordInSecurityBox();
        RedrawMenuBar();
    } else if ((name == QLatin1String("FileNewQuery") || name == QLatin1String("FileOpenQuery")) &&
               CreateQueryWindow) {
        fileNewQuery(name == QLatin1String("FileOpenQuery"),
                     IsNull(action.Info1) || IsEmpty(action.Info1) ? QString() : CStr(action.Info1));
    } else if ((name.endsWith(QLatin1String("ShowUsingCerts")) || name.endsWith(QLatin1String("ShowSimilarVersions"))) &&
               ShowRecordQuery) {
        // The test looks at the end of the name, so one branch serves the commands of every record
        // kind. The hook gets the full name and has to tell from it both the record and the kind
        // of query.
        ShowRecordQuery(*this, name);
    } else if ((name == QLatin1String("QueryHighlightedEditTreeView") || name == QLatin1String("QueryHighlightedEdit")) &&
               queryHighlightedEdit(name)) {
    } else if ((name == QLatin1String("LocationEditOnMap") || name == QLatin1String("CertificationShowOnMap")) &&
               selectedRecordEdit(name)) {
    } else if (NewRecord(name) && CreateTreeView) {
        // NewRecord is looked up again inside fileNewRecord; here it only decides whether the
        // branch applies.
        fileNewRecord(name);
    } else if (!OpenedLogicalRecord(name).isEmpty() && CreateTreeView && PickLogicalRecord) {
        fileOpenRecord(OpenedLogicalRecord(name));
    } else if (name == QLatin1String("FileNewCertification") && NewCertification) {
        // A window that refuses validation stops the command before the dialog opens, so nothing
        // has been created yet.
        if (!ValidateCurrentForm())
            return;
        // An empty key means that the dialog was cancelled, and no window opens.
        const QString key = NewCertification(*this);
        if (!key.isEmpty() && CreateTreeView) {
            // The new certification opens on its diagram with the stations palette at hand.
            m_ActionMgr->SetPressed(QStringLiteral("CertificationStationsPalette"));
            // The certification's own key is passed twice: once for the record the window shows,
            // once for the node named Diagram that is to be selected in it.
            openTreeView(QStringLiteral("Certification"), QStringLiteral("Certification"), key,
                         QStringLiteral("Diagram"), key);
        }
    } else if ((name == QLatin1String("FilePrint") || name == QLatin1String("QueryHighlightedPrint")) && PrintRecord) {
        filePrint(action);
    } else if (name == QLatin1String("FileExport") && ExportRecord) {
        fileExport();
    } else if (name == QLatin1String("FileImport") && ImportFile) {
        fileImport(action);
    } else if ((name == QLatin1String("CertificationCompliance") || name == QLatin1String("QueryHighlightedCompliance") ||
                name == QLatin1String("FileCompliance")) &&
               RunCompliance) {
        complianceCheck(name);
    } else if (name == QLatin1String("MaintenanceSyncComplianceChecks") && SyncComplianceChecks) {
        maintenanceSyncComplianceChecks();
    } else if (ToolCommands.contains(name)) {
        // value() returns a copy of the function, so the running command does not depend on its
        // entry staying in the table.
        ToolCommands.value(name)(*this);
    } else if (name == QLatin1String("MaintenanceCheckMap") && CheckMap) {
        CheckMap(*this);
    } else if (name == QLatin1String("ToolsModels") && ModelWindowSeam::Installed()) {
        // A free calculator over all models: no record, nothing written.
        ModelWindowSeam::Request request;
        request.parent = this;
        request.dd = DD_Dsp();
        request.readOnly = true;
        ModelWindowSeam::Installed()(request);
    } else if (RecordOperation && RecordOperation(*this, action)) {
        // the record operations ran it
    } else if (NeedsInstalledWindow(name)) {
        // Reached when no branch took the action. A listed command is reported as having no
        // window; any other name ends here without a message.
        MissingService::Report(QStringLiteral("the window of the command ") + name);
    }
}

// Works on the current record of the active window, not on what SelectedRecord would find for the
// action. Info1 carries the print option of an unattended run and becomes an empty string when it
// is not given.
void MDIFrmMain::filePrint(const clsAction& action)
{
    if (!ValidateCurrentForm())
        return;
    const QString logicalRecord = GetCurrentLogicalRecordName();
    const QString sqlKey = GetCurrentLogicalRecordSqlKey();
    // Without a current record nothing is printed, but the menus are still redrawn below.
    if (!sqlKey.isEmpty())
        PrintRecord(*this, logicalRecord, sqlKey, IsEmpty(action.Info1) || IsNull(action.Info1) ? QString() : CStr(action.Info1));
    RedrawMenuBar();
}

void MDIFrmMain::fileImport(const clsAction& action)
{
    // Cleared before the first check, so that a refusal further down counts as not imported.
    // Otherwise the result of an earlier import would still stand.
    m_lastImportDone = false;
    if (!ValidateCurrentForm())
        return;
    // Looks for any tree view on a certification, whichever record it shows. The check is made
    // here as well as through the enabled state of the menu item, so it also holds for an action
    // that does not come from the menu.
    if (m_FormMgr &&
        m_FormMgr->FindFormByNameAndLogicalRecordName(QStringLiteral("frmTreeView"), QStringLiteral("Certification"))) {
        Dialogs().MsgBox(QStringLiteral("Please close all open Certifications before importing."), vbOKOnly | vbExclamation);
        return;
    }
    const QString file = IsEmpty(action.Info1) || IsNull(action.Info1) ? QString() : CStr(action.Info1);
    // Taken before the import because a command can set the run's reason while it works. If a
    // reason stood already, it is kept; if one appears during this import, it is wrapped below in
    // the sentence that names the file and the script line.
    const bool failedBefore = !m_unattendedFailure.isEmpty();
    {
        // The watch has to live until the reason is built, since LastMessage is read after
        // ImportFile has returned. The inner block ends it before the menus and caption are
        // refreshed.
        UnattendedWatch watch(*this, m_unattendedWork);
        // Unattended, no file named is no file: the import window's default file is nobody's choice.
        m_lastImportDone = m_unattendedWork && file.isEmpty() ? false : ImportFile(*this, file);
        // The run's reason names the file and the script line that asked for it, and why: the
        // first error or warning the import gave, else its last message.
        if (m_unattendedWork && !m_lastImportDone && !failedBefore)
            m_unattendedFailure =
                ImportNotDoneReason(file, m_unattendedFailure.isEmpty() ? watch.LastMessage() : m_unattendedFailure) +
                ScriptLineSaid();
    }
    // Done whether or not the import succeeded; only the two refusals above leave earlier.
    RedrawMenuBar();
    RefreshCaption();
}

QString MDIFrmMain::ImportNotDoneReason(const QString& file, const QString& lastMessage)
{
    if (file.isEmpty())
        return QStringLiteral("Nothing was imported: no file was named.");
    // An import that gave up says why in its last message, with or without an icon.
    return QStringLiteral("The file ") + QDir::toNativeSeparators(file) + QStringLiteral(" was not imported") +
           (lastMessage.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + lastMessage);
}

// Names the innermost running script, because m_Scripter points to that one while scripts are
// nested. The two leading spaces part the sentence from the reason it is appended to.
QString MDIFrmMain::ScriptLineSaid() const
{
    if (!m_Scripter || m_Scripter->CurrentLine().isEmpty())
        return QString();
    return QStringLiteral("  The import was asked for in script ") + m_Scripter->CurrentLine();
}

void MDIFrmMain::fileExport()
{
    if (!ValidateCurrentForm())
        return;
    const QString logicalRecord = GetCurrentLogicalRecordName();
    const QString sqlKey = GetCurrentLogicalRecordSqlKey();
    // With no current record the export is passed over silently and only the menus are redrawn.
    if (!sqlKey.isEmpty())
        ExportRecord(*this, logicalRecord, sqlKey);
    RedrawMenuBar();
}

// Gives the dialog its connections, language and role before Setup, shows it, and applies the
// result only when it was not cancelled.
void MDIFrmMain::editPreferences()
{
    frmPreferences dlg(this);
    StdUnitsPreferredCatalog units;
    dlg.UnitsCatalog(&units);
    dlg.Connection(m_Connection);
    if (m_DD_Dsp) {
        dlg.DictionaryConnection(m_DD_Dsp->Connection());
        dlg.LanguageCode(m_DD_Dsp->LanguageCode());
    }
    // Without an access rights object the user counts as no review engineer.
    dlg.IsReviewEngineer(m_AccessRights && m_AccessRights->HasAccessRight(QStringLiteral("ReviewEngineer")));
    dlg.Setup();
    Dialogs().RunModal(&dlg);
    if (dlg.Canceled())
        return;
    // Emptied before the broadcast below, so that windows answering it do not get dictionary
    // entries cached under the former preferences.
    if (m_DD_Dsp)
        m_DD_Dsp->ClearAllCaches();
    // The button images are bound again even when the size stays.
    applyToolbarIcons(dlg.LargeIcons());
    // The frame answers this action too: its branch in ActionInvoked applies the screen font.
    // Other changes that follow from preferences can hang on the same broadcast instead of being
    // called from here.
    if (m_ActionMgr)
        m_ActionMgr->DoClick(QStringLiteral("BroadcastPreferencesChange"));
}

// The finder starts from the certification whatever window is active, and nothing is read back
// from the dialog after it closes.
void MDIFrmMain::toolsDataItemFinder()
{
    frmDataItemFinder dlg(this);
    dlg.SetDD_Dsp(m_DD_Dsp.get());
    dlg.SetLogicalRecordName(QStringLiteral("Certification"));
    dlg.SetRootEntity(QStringLiteral("Certification"));
    dlg.SetQueryMode(false);
    dlg.Setup();
    Dialogs().RunModal(&dlg);
}

// Cut, copy and paste are not done here but passed on as Ctrl+X, Ctrl+C or Ctrl+V to the widget
// with the focus, which handles them in its own way. Any name other than EditCut and EditCopy
// counts as paste, so the caller must let only the three edit commands through.
void MDIFrmMain::editKeystroke(const clsAction& action)
{
    const int key = action.Name == QLatin1String("EditCut") ? Qt::Key_X
                    : action.Name == QLatin1String("EditCopy") ? Qt::Key_C
                                                               : Qt::Key_V;
    // With no focused widget the command does nothing.
    if (QWidget* target = QApplication::focusWidget()) {
        // Posted events belong to Qt, which deletes them after delivery; they must be made with
        // new and not be deleted here. They are delivered by the event loop, so the edit has not
        // happened yet when this method returns.
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::ControlModifier));
        QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::ControlModifier));
    }
}

void MDIFrmMain::fileOpenScript(const clsAction& action)
{
    if (!ValidateCurrentForm())
        return;
    QString file = IsEmpty(action.Info1) ? QString() : CStr(action.Info1);
    // A script named by the action runs without any question. Only a missing name opens the file
    // dialog, and cancelling that ends the command.
    if (file.isEmpty()) {
        FileDialogOptions options;
        options.folder = modKavloUtilities::DataPath() + QStringLiteral("/User/Scripts");
        file = Dialogs().OpenFile(options);
        if (file.isEmpty())
            return;
    }
    // The scripter lives on the stack, which works because DoScript returns only when the script
    // has ended. m_Scripter points to it meanwhile, so the pointer must be set back before this
    // method returns.
    clsScripter scripter;
    clsScripter* const enclosing = m_Scripter;  // a script may open a script
    m_Scripter = &scripter;
    // Qt drops this connection when the scripter is destroyed, so nothing has to be disconnected
    // at the end.
    connect(&scripter, &clsScripter::LoginChanged, this, &MDIFrmMain::ScripterLoginChanged);
    scripter.SetActionMgr(m_ActionMgr.get());
    scripter.SetAccessRights(m_AccessRights.get());
    scripter.SetFormMgr(m_FormMgr.get());
    scripter.SetConnection(m_Connection);
    scripter.SetHost(this);
    // An action of the script may end the program: the window then unloads only after the
    // outermost script has returned, since the scripts still use the action manager.
    ++m_scriptDepth;
    // Only a failure that has a text replaces the stored error. A later script that succeeds
    // leaves an earlier error in place.
    if (!scripter.DoScript(file) && !scripter.LastError().isEmpty())
        m_scriptError = scripter.LastError();
    --m_scriptDepth;
    // Back to the script that opened this one, or to nullptr for the outermost, so that
    // ScriptLineSaid names the right script again.
    m_Scripter = enclosing;
    // Suppose script A opens script B and B ends the program. When B returns the depth falls from
    // 2 to 1 and nothing happens; when A returns it reaches 0 and the window unloads.
    if (m_scriptDepth == 0 && m_unloadPending) {
        m_unloadPending = false;
        unload();
    }
}

void MDIFrmMain::fileCloseAll()
{
    // All windows are asked before the first one closes, so a refusal leaves every window open.
    if (!ValidateAllForms() || !m_FormMgr)
        return;
    for (ManagedForm* f : m_FormMgr->Forms()) {
        // Only query windows and tree views are closed; a registered window of any other kind
        // stays open.
        if (f->FormName() != QLatin1String("frmQuery") && f->FormName() != QLatin1String("frmTreeView"))
            continue;
        ManagedForm* ref = f;
        m_FormMgr->CloseForm(ref, true);
    }
}

void MDIFrmMain::fileExit()
{
    // A window that refuses validation keeps the program running; ShutDown can still be stopped by
    // a window that refuses to close.
    if (!ValidateAllForms())
        return;
    ShutDown();
}

void MDIFrmMain::certificationItu()
{
    if (!ValidateCurrentForm())
        return;
    IniFile ini;
    ini.SectionName(QStringLiteral("ITUPath"));
    // The text False is both the default for a missing entry and the mark for "not configured", so
    // either case leads to the message below.
    const QString path = ini.ReadString(QStringLiteral("Path"), QStringLiteral("False"));
    if (path == QLatin1String("False")) {
        Dialogs().MsgBox(QStringLiteral("ITU Satellite Registration is not configured.  ") +
                             QStringLiteral("Please install ITU Satellite Registration then enter its location in ") +
                             QStringLiteral("KAVLO Preferences"),
                         vbOKOnly | vbInformation);
        return;
    }
    RunItuProgram(path);
}

void MDIFrmMain::maintenanceCompactDb()
{
    // Done while the connection is still open; the caches are emptied once more after it has been
    // reopened.
    m_DD_Dsp->ClearAllCaches();
    // Read before the connection is closed, because the same string is needed to open it again.
    const QString connect = m_Connection->ConnectionString();
    m_Connection->Close();
    // Filled by CompactDatabase. It lets the message at the end tell a database held by another
    // program from other failures.
    bool inUse = false;
    const bool compacted =
        modAdoUtilities::CompactDatabase(modKavloUtilities::DataPath() + QStringLiteral("/KAVLO.mdb"), &inUse);
    // The connection is opened again whether or not the compaction worked, since the rest of the
    // program shares this one object. The outcome is reported only afterwards.
    try {
        m_Connection->Open(connect);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The data database cannot be opened again after the compaction.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbCritical);
        return;
    }
    // The dictionary starts afresh on the reopened database: cached entries go and the highest
    // keys are determined again.
    m_DD_Dsp->ClearAllCaches();
    m_DD_Dsp->InitializeMaxKeys();
    // A failed compaction has said why (or, held by another program, is told here): it is
    // never announced as complete.
    if (m_ActionMgr->NoPrompt())
        return;
    // Reached only when prompts are allowed. A failure that is not "in use" shows nothing more
    // here.
    if (compacted)
        Dialogs().MsgBox(QStringLiteral("Database compaction complete."), vbOKOnly);
    else if (inUse)
        Dialogs().MsgBox(QStringLiteral("The database is in use by another program and was not compacted."),
                         vbOKOnly | vbInformation);
}

void MDIFrmMain::maintenanceRefreshDictionary()
{
    // The dictionary is not touched while a window still refuses validation.
    if (!ValidateAllForms())
        return;
    m_DD_Dsp->ClearAllCaches();
    m_DD_Dsp->InitializeMaxKeys();
}

void MDIFrmMain::helpContents() { modHelp::ShowHelpContents(this, m_helpFile); }

void MDIFrmMain::helpAbout()
{
    frmAbout about(this);
    about.Display(1);
}

// ---- Tree views ----

void MDIFrmMain::fileNewRecord(const QString& action)
{
    // The steps are: find the command, settle the name, look for a duplicate, insert the row and
    // its timestamp in one transaction, then open the window. The window comes last because it
    // loads a record that must already be stored.
    const NewRecordCommand* command = NewRecord(action);
    if (!command || !ValidateCurrentForm() || !m_DD_Dsp || !m_FormMgr)
        return;
    const QString logicalRecord = m_DD_Dsp->EntityToLogicalRecordName(QLatin1String(command->entity));
    if (logicalRecord.isEmpty())
        return;  // the dictionary has said why
    // The base table receives the new row; the number generator and the key text below work with
    // the same table.
    const QString table = m_DD_Dsp->LogicalRecordToBaseTablename(logicalRecord);
    if (table.isEmpty())
        return;

    QString value;
    if (command->name) {
        value = QLatin1String(command->name);
    } else {
        frmNomenclature dlg(this);
        // The dialog has to end as accepted and also not report itself as cancelled.
        const int answer = Dialogs().RunModal(&dlg);
        // Closed any other way than by OK, nothing is created.
        if (answer != ModalAccepted || dlg.Canceled())
            return;
        value = dlg.Nomenclature();
    }

    const QString nameField = QLatin1String(command->nameField);
    // A name the command gives itself makes an entry for the user to fill in: its window gives it
    // up when closed before the user stored it.
    const bool placeholder = command->name != nullptr;
    // Declared outside the try block because the window is opened with it after the transaction
    // has ended.
    QString sqlKey;
    try {
        // One condition for two uses: it tests for the duplicate and, for a placeholder, finds the
        // row whose window may still be open.
        const QString named = nameField + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(Variant(value));
        if (modAdoUtilities::RecordExists(m_Connection, table, named)) {
            // The entry an open window holds for the user, nobody having stored it, is the one
            // the user is making: it comes to the front.
            if (ManagedForm* making = placeholder ? unstoredNewRecordWindow(logicalRecord, table, named) : nullptr) {
                m_FormMgr->ActivateForm(making);
                return;
            }
            // For a typed name this message always follows a duplicate, since only placeholders
            // look for an open window first.
            Dialogs().MsgBox(QStringLiteral("A record with ") + QLatin1String(command->word) + QStringLiteral(" '") + value +
                                 QStringLiteral("' already exists."),
                             vbOKOnly | vbInformation);
            return;
        }
        // The row and its timestamp are stored together or not at all.
        m_Connection->BeginTrans();
        try {
            RecordsetPtr row = std::make_shared<db::Recordset>();
            // The condition is never true, so the recordset opens without rows but with all
            // columns of the table. That is enough for AddNew and avoids loading existing records.
            row->Open(QStringLiteral("select * from ") + table + QStringLiteral(" where 'x' = 'y'"), m_Connection,
                      db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
            row->AddNew();
            // Key fields marked as generated get the next number of this table. Other key fields
            // are left for the name, the further values or the defaults.
            RecordsetPtr keys = m_DD_Dsp->TableNameToKeyFields(table);
            for (; keys && !keys->IsEOF(); keys->MoveNext())
                if (CBool(keys->Fields(QStringLiteral("Generated")).Value()))
                    row->Fields(CStr(keys->Fields(QStringLiteral("FieldName")).Value()))
                        .SetValue(Variant(m_DD_Dsp->GetNextKey(table)));
            modAdoUtilities::ReleaseRecordset(keys);
            // A counted column that is no key (an antenna type's number) is given too: a new row
            // must not be the one row without it.
            RecordsetPtr fields = m_DD_Dsp->GetDbFieldsInfoForSingleTable(table);
            for (; fields && !fields->IsEOF(); fields->MoveNext()) {
                const QString field = NzStr(fields->Fields(QStringLiteral("FieldName")).Value());
                const Variant generated = fields->Fields(QStringLiteral("Generated")).Value();
                // Generated may be Null or Empty in this list, so both are ruled out before CBool.
                // Fields marked P are passed over: the loop above deals with the key fields, and a
                // second GetNextKey would replace a number already given.
                if (!IsNull(generated) && !IsEmpty(generated) && CBool(generated) &&
                    NzStr(fields->Fields(QStringLiteral("FieldKey")).Value()) != QLatin1String("P") &&
                    row->Fields().IndexOf(field) >= 0)
                    row->Fields(field).SetValue(Variant(m_DD_Dsp->GetNextKey(table)));
            }
            modAdoUtilities::ReleaseRecordset(fields);
            // The order is numbers, name, further values, defaults. Defaults come last because
            // they fill only what is still blank.
            row->Fields(nameField).SetValue(Variant(value));
            for (const auto& [field, fieldValue] : command->further)
                row->Fields(QLatin1String(field)).SetValue(Variant(QString::fromLatin1(fieldValue)));
            ApplyNewRecordDefaults(*m_DD_Dsp, QLatin1String(command->entity), table, row);
            // Made once the key fields have their values and while the row is still open. The
            // timestamp and the window both find the record by this text.
            sqlKey = m_DD_Dsp->MakeSqlKey(table, row);
            row->Update();
            modAdoUtilities::ReleaseRecordset(row);
            // A false result takes the inserted row back with the transaction and ends the
            // command; no window opens and this method adds no message.
            if (!m_DD_Dsp->UpdateTimestamp(logicalRecord, sqlKey, Variant(), true)) {
                m_Connection->RollbackTrans();
                return;
            }
            m_Connection->CommitTrans();
        } catch (...) {
            // Rolled back first, then passed on, so that the outer handler can truthfully tell the
            // user that nothing was stored.
            m_Connection->RollbackTrans();
            throw;
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The new record cannot be created. Nothing was stored.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation, action);
        return;
    }

    // The last value marks the record as one the window gives up if the user never stores it. It
    // is true for FileNewPolicy, which brings its own name, and false for FileNewTransmitter,
    // whose name the user typed.
    ManagedForm* form = CreateTreeView(*this, TreeViewRequest{QLatin1String(command->rootEntity), sqlKey, QString(),
                                                              QString(), m_AllowTopSecret, placeholder});
    if (!form) {
        // No window to fill it in: the entry nobody will store goes again.
        if (placeholder)
            giveUpNewRecord(logicalRecord, sqlKey);
        return;
    }
    // Registered before it is activated, as in the other methods here that open a window.
    m_FormMgr->Add(form);
    m_FormMgr->ActivateForm(form);
}

// Goes from the condition to the row, from the row to its SqlKey, and from the key to the window.
// nullptr covers three cases: no such row, no open tree view for it, or a tree view whose record
// the user has already stored.
ManagedForm* MDIFrmMain::unstoredNewRecordWindow(const QString& logicalRecord, const QString& table,
                                                 const QString& condition)
{
    RecordsetPtr row = modAdoUtilities::NewRecordset();
    row->Open(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + condition, m_Connection,
              db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    // The key is made from the row as stored, in the same way as when the record was created, so
    // that it matches the key the window carries. It has to be made before the recordset is
    // released.
    const QString key = row->IsEOF() ? QString() : m_DD_Dsp->MakeSqlKey(table, row);
    modAdoUtilities::ReleaseRecordset(row);
    ManagedForm* form =
        key.isEmpty() ? nullptr
                      : m_FormMgr->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmTreeView"), logicalRecord, key);
    // A window whose record has been stored does not count; the caller then reports the duplicate.
    return form && form->HoldsUnstoredNewRecord() ? form : nullptr;
}

// Deletes through the dictionary rather than with a statement on the base table. An error is shown
// and not passed on, so the caller simply carries on.
void MDIFrmMain::giveUpNewRecord(const QString& logicalRecord, const QString& sqlKey)
{
    try {
        m_DD_Dsp->DeleteLogicalRecord(logicalRecord, sqlKey, m_Connection);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The new record nobody stored could not be deleted.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbExclamation);
    }
}

void MDIFrmMain::fileOpenRecord(const QString& logicalRecord)
{
    if (!ValidateCurrentForm() || !m_DD_Dsp || !m_FormMgr)
        return;
    const QString table = m_DD_Dsp->LogicalRecordToBaseTablename(logicalRecord);
    // Tested before the picker opens, so the user does not face an empty list. For Transmitter the
    // message reads "You have not entered any Transmitters!". A table the dictionary cannot name
    // leads to the same message.
    if (table.isEmpty() ||
        modAdoUtilities::QueryRecordCount(m_Connection, QStringLiteral("select * from ") + table) <= 0) {
        Dialogs().MsgBox(QStringLiteral("You have not entered any ") + logicalRecord + QStringLiteral("s!"),
                         vbOKOnly | vbInformation);
        return;
    }
    const QString sqlKey = PickLogicalRecord(*this, logicalRecord);
    if (sqlKey.isEmpty())
        return;
    // The logical record's name also serves as the root entity, and the empty selection leaves the
    // choice of node to the window.
    openTreeView(logicalRecord, logicalRecord, sqlKey, QString(), QString());
}

// Looks for an open tree view by logical record and key, so a record opened through here does not
// get a second window. For a window that is already open, rootEntity and the selection are not
// used: it only comes to the front.
void MDIFrmMain::openTreeView(const QString& logicalRecord, const QString& rootEntity, const QString& sqlKey,
                              const QString& selectedEntity, const QString& selectedSqlKey)
{
    ManagedForm* form =
        m_FormMgr->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmTreeView"), logicalRecord, sqlKey);
    if (!form) {
        // newRecordUnstored is left at its default of false, so a window opened here does not give
        // up its record on closing.
        form = CreateTreeView(*this, TreeViewRequest{rootEntity, sqlKey, selectedEntity, selectedSqlKey,
                                                     m_AllowTopSecret});
        if (!form)
            return;
        m_FormMgr->Add(form);
    }
    m_FormMgr->ActivateForm(form);
}

void MDIFrmMain::fileNewQuery(bool open, const QString& queryFile)
{
    if (!ValidateCurrentForm())
        return;
    // The lowest "Unnamed<n>" that no open query window carries.
    QString name;
    // With Unnamed1 and Unnamed3 open, the loop stops at Unnamed2. The search passes the name as
    // the key and leaves the logical record empty. Only open windows count, so a name is free
    // again once its window has closed.
    for (int n = 1;; ++n) {
        name = QStringLiteral("Unnamed") + QString::number(n);
        if (!m_FormMgr->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmQuery"), QString(), name))
            break;
    }
    ManagedForm* form = CreateQueryWindow(*this, name);
    if (!form)
        return;
    m_FormMgr->Add(form);
    m_FormMgr->ActivateForm(form);
    // Without this hook the window stays open but nothing is started in it. For a new query the
    // field finder opens only if the preference allows it, which it does when no preference is
    // stored.
    if (!StartQueryWindow)
        return;
    // Without prompts (the "/Q" start) the query runs at once.
    if (open)
        StartQueryWindow(*form, m_ActionMgr && m_ActionMgr->NoPrompt() ? QStringLiteral("run") : QStringLiteral("load"),
                         queryFile);
    else if (GeneralSettings::ReadBool(QLatin1String(GeneralSettings::kQuery),
                                       QLatin1String(GeneralSettings::kAutoItemSelector), true))
        StartQueryWindow(*form, QStringLiteral("insert"), QString());
}

// The result tells the dispatcher whether to go on: false means the action was not for this
// method, true means it was dealt with, even if nothing opened. A refused validation therefore
// returns true, or the later branches would try the action again.
bool MDIFrmMain::queryHighlightedEdit(const QString& action)
{
    ManagedForm* query = m_FormMgr->CurrentForm();
    if (!query || query->FormName() != QLatin1String("frmQuery") || !m_DD_Dsp)
        return false;
    if (!ValidateCurrentForm())
        return true;
    // Read after the validation, so it is the highlight as it stands once the window has accepted
    // its input.
    const QString key = query->LogicalRecordSqlKey();
    if (key.isEmpty())
        return true;   // nothing highlighted: nothing to open
    return openInEditor(query->LogicalRecordName(), key, action != QLatin1String("QueryHighlightedEdit"));
}

// Uses the same kind of result as queryHighlightedEdit: only a missing dictionary sends the action
// further down the chain.
bool MDIFrmMain::selectedRecordEdit(const QString& action)
{
    if (!m_DD_Dsp)
        return false;
    if (!ValidateCurrentForm())
        return true;
    // The action's name matters here: CertificationShowOnMap, for example, gives the certification
    // even when one of its stations is selected.
    const SelectedRecordRef record = SelectedRecord(action);
    if (record.sqlKey.isEmpty() || record.logicalRecordName.isEmpty())
        return true;   // nothing selected: nothing to open
    return openInEditor(record.logicalRecordName, record.sqlKey, false);
}

bool MDIFrmMain::openInEditor(const QString& record, const QString& key, bool treeView)
{
    // The query window the record was highlighted in (the first one when no window is current)
    // shows afterwards what the editor stored.
    ManagedForm* current = m_FormMgr->CurrentForm();
    // If another kind of window is current, no query is refreshed. The search below runs only when
    // there is no current window at all.
    ManagedForm* query = current && current->FormName() == QLatin1String("frmQuery") ? current : nullptr;
    if (!current)
        for (ManagedForm* f : m_FormMgr->Forms())
            if (f->FormName() == QLatin1String("frmQuery")) {
                query = f;
                break;
            }
    // The query window may have been closed while the editor was open, so the pointer is looked up
    // among the registered windows before it is used. The lambda is called after the editor on
    // both ways out.
    const auto refreshQuery = [this, query] {
        if (query && StartQueryWindow && m_FormMgr->Forms().contains(query))
            StartQueryWindow(*query, QStringLiteral("refresh"), QString());
    };
    // The hourglass while the editor is looked up; the editor's window shows the usual pointer.
    CWaitCursor wait;
    wait.SetCursor(11);
    // An antenna shows through the entity of its type code.
    QString entity = record == QLatin1String("Antenna") ? MainWindowLogic::AntennaEntityOf(m_Connection, key) : QString();
    // Applies to every record other than an antenna, and to an antenna for which no entity was
    // found.
    if (entity.isEmpty())
        entity = m_DD_Dsp->LogicalRecordToEntityName(record);
    // Stays empty when the tree view is asked for or the dictionary has no entry for the entity.
    QString editor;
    if (!treeView) {
        RecordsetPtr info = m_DD_Dsp->GetEntityInfo(entity);
        if (info && !info->IsEOF())
            editor = NzStr(info->Fields(QStringLiteral("Editor")).Value());
    }
    // The dictionary can also name the tree view as the editor, so QueryHighlightedEdit may end in
    // the same window as QueryHighlightedEditTreeView.
    if (treeView || editor == QLatin1String("Tree View")) {
        if (!CreateTreeView)
            MissingService::Report(QStringLiteral("MDIFrmMain::CreateTreeView"));
        else
            openTreeView(record, entity, key, QString(), QString());
        refreshQuery();
        return true;
    }
    // An entity without an editor, or with one of another name, opens nothing from here.
    static const QSet<QString> installed{"GridEditor", "Map", "Standard Curve Editor", "Compliance Check Editor",
                                         "TOA Editor"};
    // Looked up by the exact editor name from the dictionary. An empty name finds no opener and is
    // not in the list above either, so nothing opens.
    const auto opener = RecordEditorOpeners.constFind(editor);
    // Restored before the opener runs, because the opener shows its dialog modally and would
    // otherwise keep the hourglass for as long as the dialog is open.
    wait.Restore();
    if (opener != RecordEditorOpeners.constEnd())
        (*opener)(*this, entity, key);
    else if (installed.contains(editor))
        MissingService::Report(QStringLiteral("the record editor opener \"") + editor + u'"');
    // The openers return only when their dialog has closed, so the query is run again with the
    // stored changes in place.
    refreshQuery();
    return true;
}

// Two records can be involved: the one whose checks run (request) and the one the active window
// shows (currentName, currentKey). The findings appear in the tree view of the second, even if
// they concern the first.
void MDIFrmMain::complianceCheck(const QString& action)
{
    if (!ValidateCurrentForm())
        return;
    const QString currentName = GetCurrentLogicalRecordName();
    const QString currentKey = GetCurrentLogicalRecordSqlKey();
    ComplianceRequest request;
    // This command checks the certification that the selection belongs to; the other two check the
    // current record itself.
    if (action == QLatin1String("CertificationCompliance")) {
        const SelectedRecordRef selected = SelectedRecord(action);
        request.logicalRecordName = selected.logicalRecordName;
        request.logicalRecordSqlKey = selected.sqlKey;
    } else {
        request.logicalRecordName = currentName;
        request.logicalRecordSqlKey = currentKey;
    }
    if (request.logicalRecordName.isEmpty() || request.logicalRecordSqlKey.isEmpty())
        return;
    // Only a test case brings its own filter over the checks. For other records checksFilter stays
    // empty.
    if (currentName == QLatin1String("TestCase")) {
        // The key comes from a window, but is written again before it becomes a condition.
        const std::optional<QString> key = clsDD_Dsp::RebuildKeyText(currentKey);
        // Text that cannot be rebuilt as a key is not used in the statement, and the request goes
        // on without a filter.
        if (key) {
            try {
                const Variant filter =
                    modAdoUtilities::ScalarQuery(m_Connection, QStringLiteral("select Filter from TestCase where ") + *key);
                request.checksFilter = IsNull(filter) || IsEmpty(filter) ? QString() : CStr(filter);
            } catch (const std::exception&) {
            }
        }
    }
    const bool results = RunCompliance(*this, request);
    ManagedForm* view =
        m_FormMgr->FindFormByNameAndLogicalRecordSqlKey(QStringLiteral("frmTreeView"), currentName, currentKey);
    // The user closed the dialog, so findings still shown from an earlier run are closed too. No
    // tree view is opened in this case.
    if (!results) {
        if (view && ShowComplianceResults)
            ShowComplianceResults(*view, false, QString(), QString());
        return;
    }
    // A record checked from a query window may have no tree view yet; one is made and registered
    // to hold the findings.
    if (!view && CreateTreeView) {
        view = CreateTreeView(*this, TreeViewRequest{m_DD_Dsp->LogicalRecordToEntityName(currentName), currentKey,
                                                     QString(), QString(), m_AllowTopSecret});
        if (view)
            m_FormMgr->Add(view);
    }
    if (!view)
        return;
    // Passes the record that was checked, which may differ from the one the view was opened for.
    if (ShowComplianceResults)
        ShowComplianceResults(*view, true, request.logicalRecordName, request.logicalRecordSqlKey);
    m_FormMgr->ActivateForm(view);
}

void MDIFrmMain::maintenanceSyncComplianceChecks()
{
    // A result of 0 is a success and is announced as "0 Compliance Check records updated."; only a
    // negative number stays silent here.
    const qint32 updated = SyncComplianceChecks(*this);
    if (updated >= 0)
        Dialogs().MsgBox(QString::number(updated) + QStringLiteral(" Compliance Check records updated."), vbOKOnly);
}
