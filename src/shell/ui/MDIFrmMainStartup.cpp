// The start-up of the main window: command line, data folder, compaction, connection,
// dictionary, menus bound to actions, clock check, disclaimer, login and the first action.
#include "shell/ui/MDIFrmMain.h"

#include "approval/clsStatusLogger.h"
#include "dictionary/clsDD_Dsp.h"
#include "shell/DictionaryUnitsLink.h"
#include "shared/AttachmentSwap.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/IniFile.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/modKavloUtilitiesDetail.h"
#include "shared/ui/modKavloUtilitiesUi.h"
#include "shell/LoginLogic.h"
#include "shell/StartupLogic.h"
#include "shell/MainWindowLogic.h"
#include "shell/clsAccessRights.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmLogin.h"
#include "shell/ui/frmStartupWiz.h"
#include "shell/ui/UnattendedWatch.h"
#include "shell/ui/modHelp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextStream>

namespace {
QString StartupFailed() { return QStringLiteral("KAVLO cannot start"); }

bool IniTrue(const QString& section, const QString& key, const QString& def)
{
    IniFile ini;
    ini.SectionName(section);
    return LoginLogic::ReadBoolText(ini.ReadString(key, def));
}
}  // namespace


bool MDIFrmMain::Load(const QStringList& arguments, const Environment& environment)
{
    bool ok = false;
    try {
        ok = startUp(arguments, environment);
    } catch (const std::exception& e) {
        // Whatever a part of the start-up failed to catch ends the run with a message, not an abort.
        Dialogs().MsgBox(QStringLiteral("KAVLO cannot start.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbCritical, StartupFailed());
        m_Canceled = true;
    }
    if (!ok || m_Canceled) {
        unload();
        return false;
    }
    return !m_unloaded;
}

bool MDIFrmMain::startUp(const QStringList& arguments, const Environment& environment)
{
    m_commandLine = CommandLine::Parse(CommandLine::Join(arguments));
    m_instance = std::make_unique<StartupLogic::SingleInstance>(environment.lockFolder);
    if (!m_instance->TryAcquire()) {
        // Nobody would answer a message box of an unattended run: it would wait for ever.
        if (m_commandLine.Unattended())
            QTextStream(stderr) << m_instance->RefusalMessage().replace(QStringLiteral("\r\n\r\n"), QStringLiteral(" ")) << Qt::endl;
        else
            Dialogs().MsgBox(m_instance->RefusalMessage(), vbOKOnly, QStringLiteral("KAVLO"));
        m_Canceled = true;
        return false;
    }
    // Until the program stands on its data folder, a second start hears that this one is in
    // progress: a start that ends in "cannot start" never worked on the folder it chose.
    m_instance->NoteStarting();
    CWaitCursor wait;
    wait.SetCursor(11);

    m_programFolder = environment.programFolder.isEmpty() ? modKavloUtilities::ProgramFolder() : environment.programFolder;
    QString complianceDate, folderProblem;
    const QString folder =
        StartupLogic::ChooseDataFolder(m_commandLine.dataFolder, m_programFolder, &complianceDate, &folderProblem);
    modKavloUtilities::SetDataPath(folder);
    modKavloUtilities::SetDateOfComplianceCheck(complianceDate);
    // One clear message instead of a cascade of failures later.
    if (!folderProblem.isEmpty()) {
        Dialogs().MsgBox(folderProblem, vbOKOnly | vbCritical, StartupFailed());
        m_Canceled = true;
        return false;
    }

    auto splash = std::make_unique<frmAbout>(this);
    const bool showSplash = !m_commandLine.noPrompt;
    if (showSplash)
        splash->Display(0);
    setWindowIcon(splash->windowIcon());

    m_helpFile = modHelp::HelpFileIn(m_programFolder, folder);
    modHelp::InstallF1(this, m_helpFile);

    // "/E" switches dictionary editing on only as a word of its own.
    modKavloUtilities::detail::SetCommandLine(m_commandLine.editDictionary ? QStringLiteral("/E") : QString());
    modKavloUtilities::LoadPreferences();
    ApplyScreenFontToFrame();

    // A failed compaction (in use, a disk too full for the copy, ...) has been reported and left
    // the file as it was: the program goes on with it, so the user can reach Preferences.
    if (IniTrue(QStringLiteral("Startup"), QStringLiteral("CompactDb"), QStringLiteral("True")))
        modAdoUtilities::CompactDatabase(folder + QStringLiteral("/KAVLO.mdb"));
    StartupLogic::EmptyViewerCopyFolder(QDir::tempPath());

    IniFile startup;
    startup.SectionName(QStringLiteral("Startup"));
    const QString connectString = StartupLogic::ConnectString(
        folder, startup.ReadString(QStringLiteral("ConnectString"),
                                   QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%DBPath%;")));
    try {
        m_Connection = std::make_shared<db::Connection>();
        m_Connection->Open(connectString);
    } catch (const std::exception& e) {
        splash.reset();
        Dialogs().MsgBox(QStringLiteral("The data database cannot be opened.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbCritical, StartupFailed());
        m_Connection.reset();
        m_Canceled = true;
        return false;
    }

    // A damaged file or one that lacks what the start-up reads stops here, with one message,
    // before anything is written to it.
    const QString databaseProblem = StartupLogic::DataDatabaseProblem(m_Connection);
    if (!databaseProblem.isEmpty()) {
        splash.reset();
        Dialogs().MsgBox(databaseProblem, vbOKOnly | vbCritical, StartupFailed());
        m_Connection.reset();
        m_Canceled = true;
        return false;
    }
    // A replacement of the attachments that a stop cut short is put right before anything reads them.
    AttachmentSwap::Recover(m_Connection, folder);
    Utilities::UpdateTuneMethods(m_Connection);
    StartupLogic::EnsureJoinIndexes(m_Connection);

    m_unitsConverter = std::make_unique<frmUnitsConverter>();

    const QString dictionaryFile = folder + QStringLiteral("/DD_Dsp.mdb");
    QFile::setPermissions(dictionaryFile, QFile::permissions(dictionaryFile) | QFileDevice::WriteOwner);
    m_DD_Dsp = std::make_unique<clsDD_Dsp>();
    m_DD_Dsp->SetLanguageCode(QStringLiteral("EN"));
    if (!m_DD_Dsp->SetConnection(m_Connection)) {
        // The dictionary has said why; nothing can work without it.
        m_Canceled = true;
        return false;
    }
    if (DictionaryMade)
        DictionaryMade(*m_DD_Dsp);
    // Classes a row renamed or removed without them left under a key no row has would mark the
    // records they were counted in; they go before anything reads a marking.
    try {
        m_DD_Dsp->RemoveClassesOfMissingRows();
    } catch (const std::exception& e) {
        qWarning("Classes of rows no longer stored were kept: %s", e.what());
    }
    m_unitsLink = std::make_unique<DictionaryUnitsLink>(*m_DD_Dsp, *m_unitsConverter);
    if (!bindMenusToActions()) {
        m_Canceled = true;
        return false;
    }

    m_ActionMgr = std::make_unique<clsActionMgr>();
    connect(m_ActionMgr.get(), &clsActionMgr::ActionInvoked, this, &MDIFrmMain::ActionInvoked);
    m_ActionMgr->SetMainForm(this);
    m_ActionMgr->SetNoPrompt(m_commandLine.noPrompt);
    try {
        MainWindowLogic::AddMainWindowActions(*m_ActionMgr, Handle(), m_DD_Dsp->Connection());
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The dictionary's table DD_Dsp_Action_Form cannot be read.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbCritical, StartupFailed());
        m_Canceled = true;
        return false;
    }
    applyToolbarIcons(IniTrue(QStringLiteral("Toolbar"), QStringLiteral("LargeIcons"), QStringLiteral("True")));
    m_AllowTopSecret = false;

    Variant latest;
    try {
        latest = modAdoUtilities::ScalarQuery(m_Connection, QStringLiteral("select max(Timestamp) from Certification"));
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The data database cannot be read.\r\n\r\n") + QString::fromUtf8(e.what()),
                         vbOKOnly | vbCritical, StartupFailed());
        m_Canceled = true;
        return false;
    }
    splash.reset();
    wait.Restore();

    clockCheck(latest);
    UpdateNoDocumentActions();
    disclaimer();

    for (QPlainTextEdit* box : {m_txtStatus, m_txtSecurity}) {
        box->clear();
        box->setReadOnly(true);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        box->setPalette(p);
    }
    showMaximized();
    m_instance->SetDataFolder(folder);

    if (!login())
        m_Canceled = true;
    if (m_Canceled)
        return true;
    // Location rows that an interrupted import left with a reference to a missing geometry file
    // are repaired now, or the run ends.
    bool repaired = true;
    if (RepairGeometries) {
        UnattendedWatch watch(*this, m_commandLine.Unattended());
        repaired = RepairGeometries(*this);
        if (!repaired && m_commandLine.Unattended()) {
            // The run says what it did not do, and why in the words of the box's last part.
            const QString shown = watch.LastMessage();
            const qsizetype cut = shown.lastIndexOf(QStringLiteral("\r\n\r\n"));
            const QString why = cut < 0 ? shown : shown.mid(cut + 4);
            m_unattendedFailure.clear();
            FailUnattended(m_commandLine.WorkNotDone() +
                           (why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why));
        }
    }
    if (!repaired) {
        m_Canceled = true;
        return true;
    }

    m_StatusLogger = std::make_unique<clsStatusLogger>();
    m_StatusLogger->SetAgencyCode(m_AgencyCode);
    m_StatusLogger->SetConnection(m_Connection);
    m_DD_Dsp->SetStatusLogger(m_StatusLogger.get());
    m_DD_Dsp->SetAccessRights(m_AccessRights.get());
    UpdateNoDocumentActions();
    m_FormMgr = std::make_unique<clsFormMgr>();
    m_FormMgr->SetMainForm(this);
    m_FormMgr->SetActionMgr(m_ActionMgr.get());
    connect(m_FormMgr.get(), &clsFormMgr::FormActivated, this, &MDIFrmMain::FormActivated);
    connect(m_FormMgr.get(), &clsFormMgr::FormClosed, this, &MDIFrmMain::FormClosed);
    MainWindowLogic::ApplyRoleVisibility(*m_ActionMgr, *m_AccessRights, modKavloUtilities::AllowTestCases());
    RefreshCaption();
    ShowRecordInSecurityBox();
    ShowClassificationInSecurityBox();
    raiseFirstAction();
    return true;
}

bool MDIFrmMain::bindMenusToActions()
{
    try {
        RecordsetPtr rs = m_DD_Dsp->Connection()->Execute(QStringLiteral(
            "SELECT ActionName, Caption, Level0Ord, Level1Ord, Level2Ord, Level3Ord FROM DD_Dsp_Action "
            "ORDER BY Level0Ord ASC, Level1Ord ASC, Level2Ord ASC, Level3Ord ASC"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const Variant caption = rs->Fields(QStringLiteral("Caption")).Value();
            if (IsNull(caption) || CStr(caption) == QLatin1String("-"))
                continue;
            int index = 0;
            const QString array = StartupLogic::MenuArrayName(
                rs->Fields(QStringLiteral("Level0Ord")).Value(), rs->Fields(QStringLiteral("Level1Ord")).Value(),
                rs->Fields(QStringLiteral("Level2Ord")).Value(), rs->Fields(QStringLiteral("Level3Ord")).Value(), &index);
            const Variant name = rs->Fields(QStringLiteral("ActionName")).Value();
            const QString actionName = IsNull(name) ? QString() : CStr(name);
            if (QtActionControl* item = MenuItem(array, index))
                item->SetTag(actionName);
            else
                Dialogs().MsgBox(QStringLiteral("Program Error.  Menu resource '") + array +
                                     QStringLiteral("' not found for DD_Dsp_Action '") + actionName + QStringLiteral("'."),
                                 vbOKOnly | vbExclamation, QStringLiteral("Menu Resource Error"));
        }
        modAdoUtilities::ReleaseRecordset(rs);
        return true;
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QStringLiteral("The dictionary's table DD_Dsp_Action cannot be read.\r\n\r\n") +
                             QString::fromUtf8(e.what()),
                         vbOKOnly | vbCritical, StartupFailed());
        return false;
    }
}

void MDIFrmMain::clockCheck(const Variant& latest)
{
    const QString warning = StartupLogic::ClockWarning(latest, Utilities::GmtNow());
    if (!warning.isEmpty())
        Dialogs().MsgBox(warning, vbOKOnly | vbExclamation, StartupLogic::ClockWarningTitle());
}

void MDIFrmMain::disclaimer()
{
    if (!m_commandLine.exportFile.isEmpty() || !m_commandLine.scriptFile.isEmpty() || m_commandLine.noPrompt)
        return;
    IniFile ini;
    ini.SectionName(QStringLiteral("Startup"));
    if (ini.ReadString(QStringLiteral("ShowDisclaimer"), QStringLiteral("True")).toUpper() != QLatin1String("TRUE"))
        return;
    const QString file = m_programFolder + QStringLiteral("/Disclaimer.txt");
    if (!QFile::exists(file))
        return;
    LongTextOptions options;
    options.title = QStringLiteral("KAVLO Release Information");
    options.text = modKavloUtilities::ReadTextFileAsParagraphs(file);
    options.showCancel = false;
    options.showDoNotShow = true;
    const LongTextResult result = Dialogs().LongText(options);
    ini.WriteString(QStringLiteral("ShowDisclaimer"), result.doNotShowAgain ? QStringLiteral("False") : QStringLiteral("True"));
}

bool MDIFrmMain::login()
{
    m_AccessRights = std::make_unique<clsAccessRights>();
    const QString given = m_commandLine.agencyCode;
    if (!given.isEmpty() && !LoginLogic::AgencyExists(m_Connection, given)) {
        // Only an agency of the data database can be used.
        Dialogs().MsgBox(QStringLiteral("The agency ") + given + QStringLiteral(" given with /L does not exist."),
                         vbOKOnly | vbExclamation, QStringLiteral("Login"));
        if (m_commandLine.noPrompt)
            return false;
    } else if (!given.isEmpty() || !m_commandLine.scriptFile.isEmpty()) {
        m_AgencyCode = given;
        return true;
    }
    frmLogin dialog(this);
    dialog.SetConnection(m_Connection);
    dialog.SetAccessRights(m_AccessRights.get());
    dialog.Setup();
    Dialogs().RunModal(&dialog);
    m_AgencyCode = dialog.AgencyCode();
    m_DD_Dsp->SetAgencyCode(m_AgencyCode);
    m_DD_Dsp->SetIsKyeLogin(dialog.KyeLogin());
    // A dialog closed without OK or Cancel has logged nobody in.
    return !dialog.Canceled() && !m_AgencyCode.isEmpty();
}

void MDIFrmMain::raiseFirstAction()
{
    const CommandLine& c = m_commandLine;
    QScopedValueRollback<bool> unattendedWork(m_unattendedWork, c.Unattended());
    if (!c.importFile.isEmpty()) {
        {
            UnattendedWatch watch(*this, c.noPrompt);
            m_ActionMgr->DoClick(QStringLiteral("FileImport"), c.importFile, QString());
            if (c.noPrompt && !m_lastImportDone)
                FailUnattended(ImportNotDoneReason(c.importFile, watch.LastMessage()));
        }
        if (c.noPrompt && m_ActionMgr)
            m_ActionMgr->DoClick(QStringLiteral("FileExit"), QString(), QString());
        return;
    }
    if (c.queryFile.isEmpty()) {
        if (!c.scriptFile.isEmpty()) {
            // Nobody watches a script started from the command line: a script that failed ends
            // the run, with the script's error as its reason.
            m_scriptError.clear();
            {
                UnattendedWatch watch(*this, true);
                m_ActionMgr->DoClick(QStringLiteral("FileOpenScript"), c.scriptFile, QString());
            }
            if (!m_scriptError.isEmpty())
                m_unattendedFailure = m_scriptError;
            if (!m_unattendedFailure.isEmpty() && m_ActionMgr && !m_unloaded)
                m_ActionMgr->DoClick(QStringLiteral("FileExit"), QString(), QString());
            else if (m_interactiveDialogs && !m_unloaded && !c.noPrompt)
                SetDialogs(m_interactiveDialogs);   // the script has done its work: the user goes on
            return;
        }
        std::unique_ptr<StartupWizardBase> wizard;
        if (m_AgencyCode == QLatin1String("MAN"))
            wizard = std::make_unique<frmManStartupWiz>(this);
        else
            wizard = std::make_unique<frmStartupWiz>(this);
        if (!wizard->Canceled()) {
            Dialogs().RunModal(wizard.get());
            if (!wizard->Canceled() && m_ActionMgr)
                m_ActionMgr->DoClick(wizard->StartupAction());
        }
        return;
    }
    const bool exporting = !c.exportFile.isEmpty();
    const QString queryFile = StartupLogic::QueryFileOfCommandLine(c.queryFile, modKavloUtilities::DataPath());
    if (exporting && !QFileInfo(queryFile).isFile()) {
        const bool bare = !c.queryFile.contains(u'/') && !c.queryFile.contains(u'\\');
        FailUnattended(QStringLiteral("The query file ") + QDir::toNativeSeparators(c.queryFile) +
                       QStringLiteral(" does not exist") +
                       (bare ? QStringLiteral(", nor in ") +
                                   QDir::toNativeSeparators(modKavloUtilities::DataPath() + QStringLiteral("/User/Query"))
                             : QString()) +
                       u'.');
        m_ActionMgr->DoClick(QStringLiteral("FileExit"), QString(), QString());
        return;
    }
    {
        UnattendedWatch watch(*this, exporting);
        m_ActionMgr->DoClick(QStringLiteral("FileOpenQuery"), queryFile, QString());
        if (!exporting || !m_ActionMgr)
            return;
        if (m_ActionMgr->Enabled(QStringLiteral("QueryGrid"))) {
            const QFileInfo before(c.exportFile);
            const QDateTime was = before.exists() ? before.lastModified() : QDateTime();
            m_ActionMgr->DoClick(QStringLiteral("QueryGridHighlightAll"), QString(), QString());
            if (m_ActionMgr)
                m_ActionMgr->DoClick(QStringLiteral("QueryHighlightedExport"), c.exportFile, QString());
            // A query that found records must leave the file they were written to.
            const QFileInfo after(c.exportFile);
            if (!after.isFile() || (was.isValid() && after.lastModified() == was))
                FailUnattended(QStringLiteral("The records found were not exported to ") +
                               QDir::toNativeSeparators(c.exportFile) + QLatin1Char('.'));
        }
    }
    if (m_ActionMgr)
        m_ActionMgr->DoClick(QStringLiteral("FileExit"), QString(), QString());
}
