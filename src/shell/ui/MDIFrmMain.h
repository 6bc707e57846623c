#pragma once
// The main window: a multiple-document frame with the menu tree, the toolbar TBMain, the status
// bar (status box, security box) and the classification caption. Its load runs the start-up
// (MDIFrmMainStartup.cpp), its action handler is the command dispatcher (MDIFrmMainDispatch.cpp).
#include "shell/CommandLine.h"
#include "shell/StartupLogic.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"
#include "shell/clsScripter.h"
#include "shell/ui/QtActionControls.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QPlainTextEdit;
class QToolBar;
class QWidget;
class clsAccessRights;
class clsDD_Dsp;
class clsStatusLogger;
class frmUnitsConverter;
class DictionaryUnitsLink;
class DialogService;

class MDIFrmMain : public QMainWindow, public ActionHost, public FormMgrHost, public ScriptHost
{
    Q_OBJECT

public:
    // Where the start-up looks for the program's own files and its lock; tests point them at
    // temporary folders.
    struct Environment {
        QString programFolder;  // default: the executable's folder
        QString lockFolder;     // default: the user's runtime folder
    };

    explicit MDIFrmMain(QWidget* parent = nullptr);
    ~MDIFrmMain() override;

    // The start-up on the command line (the words after the program's path). False when the
    // program is to end: another instance runs, the start-up failed or was cancelled, or an
    // unattended run has finished.
    bool Load(const QStringList& arguments, const Environment& environment = {});
    bool Canceled() const { return m_Canceled; }
    // Why an unattended run (/Q with /X, /N with a file to import) did not do what it was asked,
    // "" when it did (a query that finds nothing included): what the program's exit code and
    // error output report to the program that started it.
    QString UnattendedFailure() const { return m_unattendedFailure; }
    // For a command that such a run starts: marks the run failed (the first reason stays).
    void FailUnattended(const QString& reason)
    {
        if (m_unattendedFailure.isEmpty())
            m_unattendedFailure = reason;
    }
    // True while the work of an unattended run goes on (the script given with /S, the import of
    // /N, the export of /Q with /X): a command of it that does not do what it was asked fails
    // the run; what the user does in a program the script leaves open does not.
    bool UnattendedWorkRunning() const { return m_unattendedWork; }
    // The service that shows the user's boxes, for a run that started unattended with a script
    // (/S without /N) and stays open for the user once the script has done its work.
    void SetInteractiveDialogs(DialogService* dialogs) { m_interactiveDialogs = dialogs; }
    // True once the window has been unloaded (by shut-down or FileExit).
    bool IsUnloaded() const { return m_unloaded; }

    WindowHandle Handle() const { return WindowHandle(reinterpret_cast<quintptr>(this)); }
    ConnectionPtr Connection() const { return m_Connection; }
    clsDD_Dsp* DD_Dsp() const { return m_DD_Dsp.get(); }
    // The hidden units converter, loaded for the whole run.
    frmUnitsConverter* UnitsConverter() const { return m_unitsConverter.get(); }
    clsActionMgr* ActionMgr() const { return m_ActionMgr.get(); }
    clsFormMgr* FormMgr() const { return m_FormMgr.get(); }
    clsAccessRights* AccessRights() const { return m_AccessRights.get(); }
    bool AllowTopSecret() const { return m_AllowTopSecret; }
    // The certifications' status log, made after the login and handed to the dictionary.
    clsStatusLogger* StatusLogger() const { return m_StatusLogger.get(); }
    QString AgencyCode() const { return m_AgencyCode; }
    const CommandLine& Arguments() const { return m_commandLine; }
    QMdiArea* MdiArea() const { return m_mdi; }
    QToolBar* Toolbar() const { return m_toolbar; }
    QString StatusText() const;
    QString SecurityText() const;
    // The menu item of an array and index (nullptr when there is none).
    QtActionControl* MenuItem(const QString& array, int index) const;
    QString HelpFile() const { return m_helpFile; }

    // Frame operations other parts call.
    void LayoutStatusBar();
    void RefreshCaption();
    void ShowRecordInSecurityBox();
    void ShowClassificationInSecurityBox();
    bool ValidateCurrentForm();
    bool ValidateAllForms();
    void RunItuProgram(const QString& path);
    void ConvertRadarTypes();
    // Closes the document windows (a refusal stops it: False) and unloads the window.
    bool ShutDown();
    void UpdateNoDocumentActions();
    // "FileImport" is enabled exactly while no certification is open.
    void UpdateImportAction();
    // The screen-font preference on the menus, toolbars and status bar.
    void ApplyScreenFontToFrame();
    QString GetCurrentLogicalRecordName() const;
    QString GetCurrentLogicalRecordSqlKey() const;
    QString GetCurrentDocumentKey() const;
    QString GetActiveSelectedEntity() const;
    QString GetActiveSelectedSqlKey() const;
    // The record a command on the active window's selection acts on. A command of a record's
    // menu (Certification, Transmitter, Receiver, Antenna, Location) takes the record of that
    // kind the selected node belongs to (the window's certification from a station or link, the
    // transmitter from its frequency), never the node's own row; any other takes the selected
    // record. Both texts are empty when there is none.
    struct SelectedRecordRef {
        QString logicalRecordName;
        QString sqlKey;
    };
    SelectedRecordRef SelectedRecord(const QString& action) const;


    // Called once the dictionary object is made, before any window can open its rows for
    // editing; the program's main gives it the editor windows there.
    std::function<void(clsDD_Dsp& dictionary)> DictionaryMade;
    // Right after the login: repairs the Location rows whose geometry an interrupted import left
    // unresolved; False ends the run. "MaintenanceCheckMap" runs CheckMap.
    std::function<bool(MDIFrmMain& main)> RepairGeometries;
    std::function<void(MDIFrmMain& main)> CheckMap;

    // ---- Tree views ----
    // Makes the record tree view of a logical record with its services and record set, not yet
    // registered; the program's main installs it.
    struct TreeViewRequest {
        QString rootEntity;
        QString logicalRecordSqlKey;
        QString selectedEntity;
        QString selectedSqlKey;
        bool allowTopSecret = false;
        // The record was made by File, New for the user to fill in: the window gives it up when
        // it closes before anything of it was stored.
        bool newRecordUnstored = false;
    };
    std::function<ManagedForm*(MDIFrmMain& main, const TreeViewRequest& request)> CreateTreeView;
    // The "Pick Existing Record" dialog: the SqlKey of the chosen record, empty when cancelled.
    std::function<QString(MDIFrmMain& main, const QString& logicalRecord)> PickLogicalRecord;
    // The "New Certification Application" dialog: the new certification's SqlKey, empty when
    // cancelled.
    std::function<QString(MDIFrmMain& main)> NewCertification;
    // The print command on the current record (a certification through "Print Options", one
    // transmitter, receiver or antenna on the report window); `option` is the unattended print
    // option.
    std::function<void(MDIFrmMain& main, const QString& logicalRecord, const QString& sqlKey, const QString& option)>
        PrintRecord;
    // The export of the current record to an exchange file ("Export" dialog).
    std::function<void(MDIFrmMain& main, const QString& logicalRecord, const QString& sqlKey)> ExportRecord;
    // "FileImport": the import of an exchange file (the name from the command line, or empty), run
    // after the checks of the command; the opener refreshes the current query window. True when
    // the file was imported (its records applied or skipped as they came).
    std::function<bool(MDIFrmMain& main, const QString& fileName)> ImportFile;
    // The dialogs that open a record whose dictionary entity names them as its editor
    // ("Standard Curve Editor", ...), keyed by that name: each loads its dialog for the entity
    // and the record's SqlKey and shows it modally. The program's main installs them.
    using RecordEditorOpener = std::function<void(MDIFrmMain& main, const QString& entity, const QString& sqlKey)>;
    QHash<QString, RecordEditorOpener> RecordEditorOpeners;
    // Commands that open a tool window of another part ("ToolsToa", ...), keyed by the action's
    // name; the program's main installs them.
    QHash<QString, std::function<void(MDIFrmMain& main)>> ToolCommands;
    // Opens (or activates the open) tree view of a record.
    void openTreeView(const QString& logicalRecord, const QString& rootEntity, const QString& sqlKey,
                      const QString& selectedEntity, const QString& selectedSqlKey);
    // The open commands: the picker of existing records, then the record's tree view.
    void fileOpenRecord(const QString& logicalRecord);
    // The commands that create a standalone record (transmitter, receiver, antennas, policy,
    // recommendation, antenna and scan types, test case), then open its tree view.
    void fileNewRecord(const QString& action);
    // The open tree view of the record of the table that the condition finds, when it holds the
    // record as made by File, New with nothing of it stored yet; nullptr otherwise.
    ManagedForm* unstoredNewRecordWindow(const QString& logicalRecord, const QString& table, const QString& condition);
    // Deletes an entry File, New made that no window holds for the user.
    void giveUpNewRecord(const QString& logicalRecord, const QString& sqlKey);
    // ---- end of tree views ----

    // ---- Query windows (installed by the program's main) ----
    // Makes a query window with the given name, set up and not yet registered.
    std::function<ManagedForm*(MDIFrmMain& main, const QString& queryName)> CreateQueryWindow;
    // Starts an active query window: "insert" opens the field finder; "load" and "run" first load
    // the query file when one is given, then "load" opens the query file dialog and "run" runs
    // the query at once; "refresh" runs the shown query again.
    std::function<void(ManagedForm& window, const QString& step, const QString& queryFile)> StartQueryWindow;
    // "...ShowUsingCerts" and "...ShowSimilarVersions" (the action's name): a query window of the
    // certifications that use the selected record, or of all versions of it.
    std::function<void(MDIFrmMain& main, const QString& action)> ShowRecordQuery;
    // "FileNewQuery" (open False) and "FileOpenQuery" (open True, with the query file of Info1).
    void fileNewQuery(bool open, const QString& queryFile = QString());
    // "QueryHighlightedEditTreeView" and "QueryHighlightedEdit": the current record of the
    // active query window in its tree view or in the editor its record type names. False when
    // the active window is not a query window.
    bool queryHighlightedEdit(const QString& action);
    // "LocationEditOnMap" and "CertificationShowOnMap": the location, or the certification, the
    // active window's selection belongs to, in the editor its entity names. False without a
    // dictionary.
    bool selectedRecordEdit(const QString& action);
    // The record in its entity's editor (the tree view with treeView); an editor that opens
    // nothing from a selection (the record and grid editors) does nothing.
    bool openInEditor(const QString& record, const QString& key, bool treeView);
    // ---- end of query windows ----

    // ---- Record operations (installed by the program's main) ----
    // The clone, delete, purge and test-case commands ("FileClone", "FileDelete",
    // "MaintenanceDeleteOldRecords", "TestCaseExecute" ...): True when the hook ran the command.
    std::function<bool(MDIFrmMain& main, const clsAction& action)> RecordOperation;
    // ---- end of record operations ----

    // ---- Compliance checking (installed by the program's main) ----
    struct ComplianceRequest {
        QString logicalRecordName;   // the record whose checks run
        QString logicalRecordSqlKey;
        QString checksFilter;        // a test case's filter over the checks
    };
    // The "Compliance" dialog on a record: True when the user went on to the results, False when
    // he closed it.
    std::function<bool(MDIFrmMain& main, const ComplianceRequest& request)> RunCompliance;
    // Shows the findings of the last run (show True) below a tree view's tree, or closes them.
    std::function<void(ManagedForm& treeView, bool show, const QString& logicalRecordName,
                       const QString& logicalRecordSqlKey)>
        ShowComplianceResults;
    // Converts the pseudo code of every stored check: the number updated, -1 on failure (after
    // its message).
    std::function<qint32(MDIFrmMain& main)> SyncComplianceChecks;
    void complianceCheck(const QString& action);
    void maintenanceSyncComplianceChecks();

    // ActionHost
    QList<ActionControl*> MenuItems() const override;
    QList<ActionControl*> Toolbars() const override;
    QList<ActionControl*> ToolbarButtons(ActionControl* toolbar) const override;
    void RedrawMenuBar() override;
    void Beep() override;
    void PopupMenu(QObject* window, ActionControl* menu, const QList<int>& arguments,
                   ActionControl** boldCommand = nullptr) override;
    int ShiftState() const override;
    // FormMgrHost
    void SetWindowMenuItems(const QList<WindowItem>& items) override;
    ManagedForm* ActiveChild() const override;
    // ScriptHost
    bool SendKeys(const QString& keys) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    // The command dispatcher.
    void ActionInvoked(const clsAction& action);
    void FormActivated(ManagedForm* form);
    void FormClosed(ManagedForm* form);
    void ScripterLoginChanged();
    // Ctrl+Tab in the main window: the next (or previous) document window through the form manager.
    void SwitchDocument(int direction);
    // A document window the platform brought to the front becomes the current one, or goes back.
    void FollowWindowInFront(QMdiSubWindow* sub);

private:
    friend struct MainWindowTestAccess;

    // Each menu item, bound to its control, holds its Alt+letter only while it is shown.
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void applyToolbarIcons(bool large);
    bool bindMenusToActions();
    bool startUp(const QStringList& arguments, const Environment& environment);
    void clockCheck(const Variant& latest);
    void disclaimer();
    bool login();
    void raiseFirstAction();
    void unload();
    bool documentsOpen() const;
    // The registered window that the frame holds; nullptr when none.
    ManagedForm* FormOf(const QMdiSubWindow* sub) const;
    // The display id of a record (its id values joined with " - "); empty when it has none.
    QString displayIdOf(const QString& sqlKey, const QString& logicalRecord) const;

    // Dispatcher branches.
    void editKeystroke(const clsAction& action);
    void fileOpenScript(const clsAction& action);
    void fileCloseAll();
    void fileExit();
    void certificationItu();
    void filePrint(const clsAction& action);
    void fileExport();
    void fileImport(const clsAction& action);
    // Why an unattended import did not import its file.
    static QString ImportNotDoneReason(const QString& file, const QString& lastMessage);
    // Where the running script asked for the work ("  The import was asked for in script ..."),
    // or nothing when no script runs.
    QString ScriptLineSaid() const;
    void maintenanceCompactDb();
    void maintenanceRefreshDictionary();
    void helpContents();
    void helpAbout();
    void editPreferences();
    void toolsDataItemFinder();

    bool m_Canceled = false;
    QString m_unattendedFailure;
    // Whether the last "FileImport" imported its file.
    bool m_lastImportDone = false;
    bool m_unattendedWork = false;
    ConnectionPtr m_Connection;
    QString m_AgencyCode;
    std::unique_ptr<clsAccessRights> m_AccessRights;
    // Declared before the dictionary, which points to it, so that it outlives the dictionary.
    std::unique_ptr<clsStatusLogger> m_StatusLogger;
    std::unique_ptr<clsDD_Dsp> m_DD_Dsp;
    std::unique_ptr<frmUnitsConverter> m_unitsConverter;
    std::unique_ptr<DictionaryUnitsLink> m_unitsLink;  // declared last: let go first
    bool m_AllowTopSecret = false;
    std::unique_ptr<clsActionMgr> m_ActionMgr;
    std::unique_ptr<clsFormMgr> m_FormMgr;
    clsScripter* m_Scripter = nullptr;
    int m_scriptDepth = 0;        // scripts running, one inside the other
    QString m_scriptError;        // the box of the last script that ended with an error
    DialogService* m_interactiveDialogs = nullptr;
    bool m_unloadPending = false; // the program ends once they have returned

    CommandLine m_commandLine;
    QString m_programFolder;
    QString m_helpFile;
    std::unique_ptr<StartupLogic::SingleInstance> m_instance;
    bool m_unloaded = false;
    bool m_shuttingDown = false;
    bool m_inCloseEvent = false;

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolbar = nullptr;
    bool m_largeIcons = true;
    QWidget* m_statusBar = nullptr;
    QPlainTextEdit* m_txtStatus = nullptr;
    QPlainTextEdit* m_txtSecurity = nullptr;
    QMenu* m_windowMenu = nullptr;
    std::vector<std::unique_ptr<QtActionControl>> m_menuItems;  // control order
    QHash<QString, QtActionControl*> m_menuByName;             // "array(index)"
    std::vector<std::unique_ptr<QtActionControl>> m_buttons;
    std::unique_ptr<QtToolbarControl> m_toolbarControl;
    QList<QAction*> m_windowItems;
};
