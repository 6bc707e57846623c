/*
 * Checks start-up, menus, toolbar, closing, scripts and preferences on a main window made in the
 * test, and the endings of unattended runs on the built program. In-process tests set the login's
 * answer where one is needed, load the window with command-line words, run commands through the
 * action manager's DoClick, and read the outcome from the window or the scripted dialogs.
 * DocWindow plays the document windows there. The EndToEnd tests start the program as a child
 * process on the demo folder and judge it by exit code, error output and the files or records it
 * leaves.
 */
#include "ShellUiFixture.h"
#include "shared/IniFile.h"
#include "shared/modKavloUtilities.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shell/clsAccessRights.h"
#include "shell/StartupLogic.h"
#include "shared/IniFile.h"
#include "OtherWriter.h"
#include "ProgrammingErrors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolBar>

namespace {

// A document window inside the main window's MDI area.
struct DocWindow : ManagedForm {
    // The area wraps the widget in a frame, kept in sub, through which the window is shown,
    // activated and removed. The log belongs to the test and must outlive this object, since
    // Unload() writes to it.
    DocWindow(MDIFrmMain* main, QString name, QStringList* log) : formName(std::move(name)), log(log)
    {
        widget = new QWidget;
        sub = main->MdiArea()->addSubWindow(widget);
    }
    QString FormName() const override { return formName; }
    // The object's own address serves as the handle, so two windows with the same form name, as in
    // the Window menu test, are still told apart.
    WindowHandle Handle() const override { return WindowHandle(reinterpret_cast<quintptr>(this)); }
    QString Caption() const override { return caption.isEmpty() ? formName : caption; }
    QString LogicalRecordName() const override { return "Certification"; }
    QString LogicalRecordSqlKey() const override { return {}; }
    void SetFormMgr(clsFormMgr*) override {}
    void SetActionMgr(clsActionMgr*) override {}
    void ActivateForm() override { sub->mdiArea()->setActiveSubWindow(sub); }
    void DeactivateForm() override {}
    // The test's way to play a document that refuses to be closed: it sets agrees to false.
    bool Validate() override { return agrees; }
    bool IsVisible() const override { return sub->isVisible(); }
    void Show() override { sub->show(); }
    void SetFocus() override {}
    QObject* Window() const override { return sub; }
    void Unload() override
    {
        // As the program's document windows leave the area.
        *log << formName;
        // Removing the frame from the area takes away its parent, so it has to be deleted here.
        // deleteLater puts that off until the event loop runs again, so code that is still closing
        // the window can use the frame. The DocWindow itself stays alive, and the test frees it.
        sub->hide();
        sub->mdiArea()->removeSubWindow(sub);
        sub->deleteLater();
    }
    QString formName;
    QStringList* log;
    QWidget* widget;
    QMdiSubWindow* sub;
    bool agrees = true;
    QString caption;
};

TEST_F(MainWindowTest, StartsUpToTheMainWindowWithItsMenusBound)
{
    // The login box opens inside start(), so its answer has to be in place before that call. This
    // holds for each test here that logs in through the dialog.
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(window->Canceled());
    EXPECT_EQ(window->AgencyCode(), "DARE");
    // A start can succeed and still have shown a programming error on the way, so the texts are
    // checked as well as the result.
    for (const QString& text : shownTexts())
        EXPECT_FALSE(text.startsWith("Program Error.")) << text.toStdString();
    struct Bound {
        const char* array;
        int index;
        const char* action;
    };
    // Menu items are addressed by the name of a control array and an index: "mnu0" with 17 is
    // FileExit. Each row is checked both ways, from the item to its action by the tag and from the
    // action back to the same item, so a wrong index on either side fails.
    const Bound bound[] = {{"mnu", 0, "File"},         {"mnu0", 17, "FileExit"},     {"mnu1", 0, "EditCut"},
                           {"mnu", 34, "Window"},      {"mnu33", 3, "ToolsToa"},     {"mnu5", 3, "StationGeneric"},
                           {"mnu0_0_3", 2, "FileNewAntennaPhasedArray"}};
    for (const Bound& b : bound) {
        QtActionControl* item = window->MenuItem(b.array, b.index);
        ASSERT_NE(item, nullptr) << b.array;
        EXPECT_EQ(item->Tag(), b.action) << b.array << b.index;
        EXPECT_EQ(window->ActionMgr()->GetAction(b.action)->Menu, item) << b.action;
    }
    clsActionMgr& mgr = *window->ActionMgr();
    EXPECT_TRUE(mgr.GetAction("StationGeneric")->Toggleable);
    // Status belongs to the main window itself, so it can be used with no document window open.
    EXPECT_EQ(mgr.GetAction("Status")->Owner(), window->Handle());
    // The state without document windows.
    EXPECT_FALSE(mgr.GetAction("EditCut")->Enabled);
    EXPECT_FALSE(window->MenuItem("mnu1", 0)->IsEnabled());
    EXPECT_FALSE(mgr.GetAction("Window")->Visible);
    EXPECT_TRUE(mgr.GetAction("Maintenance")->Enabled);
    EXPECT_FALSE(mgr.GetAction("FileNewPolicy")->Visible);      // no role
    EXPECT_FALSE(mgr.GetAction("FileOpenScript")->Visible);     // AllowTestCases off
    EXPECT_TRUE(mgr.GetAction("FileExit")->Visible);
    EXPECT_FALSE(window->Toolbar()->isHidden());
    // Follows from LargeIcons=False in the demo settings; the large size is 32 by 32.
    EXPECT_EQ(window->Toolbar()->iconSize(), QSize(16, 16));
    EXPECT_TRUE(window->windowTitle().contains("**          KAVLO          **"));
    EXPECT_EQ(modKavloUtilities::DataPath(), folder);
}

TEST_F(MainWindowTest, StatusAndRoleGatedCommands)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    clsActionMgr& mgr = *window->ActionMgr();
    mgr.DoClick("Status", QStringLiteral("Ready"));
    EXPECT_EQ(window->StatusText(), "Ready");
    // Without a value the action empties the status and does not leave the old text standing.
    mgr.DoClick("Status");
    EXPECT_EQ(window->StatusText(), "");
    // A status of two lines, the query builder's, shows whole in the box at its widest, without
    // a scroll bar.
    window->showNormal();
    window->resize(1600, 900);
    mgr.DoClick("Status", QStringLiteral("Ready.  Choose Select Record on left, enter query conditions on right, "
                                         "and click Run Query button."));
    // Lets the resize and the new text go through the layout before the scroll bar is measured. A
    // maximum of 0 then means there is nothing to scroll to, so the whole text is in view.
    QApplication::processEvents();
    auto* status = window->findChild<QPlainTextEdit*>("txtStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->verticalScrollBar()->maximum(), 0) << status->width() << "x" << status->height();

    struct Case {
        const char* action;
        const char* message;
    };
    // DARE has logged in without a role, so each of these commands must be refused. The message
    // names the command by its menu path and says which role it needs.
    const Case cases[] = {
        {"FileNewPolicy", "Only a Review Engineer may use the command \"File, New, Policy\"."},
        {"FileNewAntennaType", "Only a Certifier may use the command \"File, New, Antenna Type\"."},
        {"MaintenanceSyncComplianceChecks", "Only a Certifier may use the command \"Maintenance, Sync Compliance Checks with Snippets\"."},
    };
    for (const Case& c : cases) {
        // Forgets the message of the previous case, so that Last() cannot pass on an old text.
        dialogs.ClearShown();
        mgr.DoClick(c.action);
        ASSERT_NE(dialogs.Last(), nullptr) << c.action;
        EXPECT_TRUE(dialogs.Last()->text.startsWith(c.message)) << dialogs.Last()->text.toStdString();
    }
    // A role the user holds lets the command through to its branch, whose window the program
    // installs (missing here: a programming error, nothing shown).
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    dialogs.ClearShown();
    // Must be in place before the click, since it collects what is reported while it lives. The
    // command now passes the role check and reaches its branch, where the missing window is
    // reported as a programming error and not in a box.
    testsupport::ExpectProgrammingErrors errors;
    mgr.DoClick("FileNewPolicy");
    EXPECT_EQ(dialogs.Last(), nullptr);
    ASSERT_EQ(errors.Reported().size(), 1);
    EXPECT_TRUE(errors.Reported()[0].contains("FileNewPolicy"));
}

// A query window and then a tree view, each registered and made current in turn.
std::pair<DocWindow*, DocWindow*> OpenQueryAndTree(MDIFrmMain& main, QStringList& closed)
{
    // The caller owns both windows and deletes them after they are closed. The list closed must
    // live at least as long as they do.
    auto* query = new DocWindow(&main, "frmQuery", &closed);
    auto* tree = new DocWindow(&main, "frmTreeView", &closed);
    for (DocWindow* w : {query, tree}) {
        main.FormMgr()->Add(w);
        // The tree is activated last, so it ends up as the current window with the query behind
        // it. The closing and focus tests depend on this order.
        main.FormMgr()->ActivateForm(w);
    }
    return {query, tree};
}

// A record's name is shown in the Window menu as it stands: an "&" in it marks no letter.
TEST_F(MainWindowTest, TheWindowMenuShowsACaptionsAmpersandsAsTheyStand)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    window->show();
    QStringList closed;
    // The captions cover an "&" before a sign, between letters, doubled and at the end. "A && B"
    // has to be stored as "A &&&& B", because a menu draws each pair as a single "&".
    const QString captions[] = {"KB (&)_%&$", "Tree View [Certification] R&D - 1", "A && B", "Ends with &"};
    std::vector<std::unique_ptr<DocWindow>> windows;
    for (const QString& caption : captions) {
        windows.push_back(std::make_unique<DocWindow>(window.get(), "frmTreeView", &closed));
        windows.back()->caption = caption;
        window->FormMgr()->Add(windows.back().get());
    }
    // The Window menu, bound as item 34 of "mnu". Its entries are compared with the captions by
    // position, so they must come in the order in which the windows were added.
    auto* menu = window->findChild<QMenu*>("mnu34");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), qsizetype(std::size(captions)));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(captions[i].toStdString());
        // mnemonic() returns the shortcut that a single "&" would mark in the text. An empty
        // result means that no letter of the caption became a shortcut key.
        EXPECT_TRUE(QKeySequence::mnemonic(entries[i]->text()).isEmpty()) << entries[i]->text().toStdString();
        // What the menu draws: every "&&" one "&".
        EXPECT_EQ(QString(entries[i]->text()).replace("&&", "&"), captions[i]);
    }
    // The form manager holds plain pointers to these windows, so they are closed through it before
    // the vector frees them. CloseForm takes its argument by reference and may put another window
    // in it, hence the copy of the pointer.
    for (auto& w : windows) {
        ManagedForm* ref = w.get();
        window->FormMgr()->CloseForm(ref, true);
    }
}

TEST_F(MainWindowTest, ClosingStopsAtARefusingWindowAndClosesInOrder)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    window->show();
    QStringList closed;
    auto [query, tree] = OpenQueryAndTree(*window, closed);
    // The Window menu is hidden with no document open and appears once one is registered.
    EXPECT_TRUE(window->ActionMgr()->GetAction("Window")->Visible);

    // The refusing window is the one in front. Both ways out, the Exit command and the window's
    // own close, must stop at it with no window closed yet, so the query behind it is not lost
    // either.
    tree->agrees = false;
    window->ActionMgr()->DoClick("FileExit");
    EXPECT_FALSE(window->IsUnloaded());
    EXPECT_FALSE(window->close());  // the user's close is refused too: nothing is lost
    EXPECT_FALSE(window->IsUnloaded());
    EXPECT_TRUE(closed.isEmpty());

    tree->agrees = true;
    window->ActionMgr()->DoClick("FileExit");
    EXPECT_TRUE(window->IsUnloaded());
    // The front window goes first and the one behind it after.
    EXPECT_EQ(closed, (QStringList{"frmTreeView", "frmQuery"}));
    // Unloading the main window gives up its action manager, so code that runs after an exit must
    // expect null here.
    EXPECT_EQ(window->ActionMgr(), nullptr);
    // Unload() let go of the frames only; the two objects are still the test's to free.
    delete query;
    delete tree;
}

TEST_F(MainWindowTest, TheCurrentDocumentWindowStaysCurrentWhileAnotherProgramHasTheFocus)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    window->show();
    QStringList closed;
    auto [query, tree] = OpenQueryAndTree(*window, closed);
    clsFormMgr& forms = *window->FormMgr();
    ASSERT_EQ(forms.CurrentForm(), tree);

    // The user turns to another program: the main window and the application are deactivated.
    QEvent windowDeactivate(QEvent::WindowDeactivate);
    // sendEvent delivers at once, so the window has handled the loss of focus before the next line
    // runs. The application's own event follows, in the order of a switch to another program.
    QCoreApplication::sendEvent(window.get(), &windowDeactivate);
    QEvent applicationDeactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &applicationDeactivate);
    EXPECT_EQ(window->ActiveChild(), tree);

    // A close meanwhile (a script's, a deletion's) hands over to the window left in front.
    ManagedForm* ref = tree;
    // The close hands back, through the same variable, the window that takes over. It goes in as
    // the tree and must come out as the query, although nothing has the focus at that moment.
    ASSERT_TRUE(forms.CloseForm(ref, false));
    EXPECT_EQ(ref, query);
    EXPECT_EQ(forms.CurrentForm(), query);
    EXPECT_EQ(window->GetCurrentDocumentKey(), query->QueryName());
    // The closed window must be gone from the list, and the one that is left must carry the check
    // mark.
    ASSERT_EQ(forms.Items().size(), 1);
    EXPECT_TRUE(forms.Items()[0].checked);
    ref = query;
    forms.CloseForm(ref, true);
    delete query;
    delete tree;
}

TEST_F(MainWindowTest, ScriptRunsActionsAndLogsIn)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    const QString script = folder + "/User/Scripts/s.txt";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line gives msg a value, LOGIN changes the agency from DARE to AF, and $(msg) is
    // replaced by the value before the action runs, so the status reads "hello there".
    f.write("$msg 'hello there'\nLOGIN AF\nDOACTION Status $(msg)\n");
    // Writes the buffered text out to the file before the script is read by its path.
    f.close();
    window->ActionMgr()->DoClick("FileOpenScript", script);
    EXPECT_EQ(window->StatusText(), "hello there");
    EXPECT_EQ(window->AgencyCode(), "AF");
    EXPECT_TRUE(window->DD_Dsp()->IsKyeLogin());
    // Prompts must be back on once a script run from the menu has ended, or the user's later
    // commands would go unasked.
    EXPECT_FALSE(window->ActionMgr()->NoPrompt());
}

TEST_F(MainWindowTest, AScriptFromTheCommandLineThatFailsEndsTheRunAndOneFromTheMenuKeepsItsBox)
{
    const QString bad = folder + "/User/Scripts/bad.txt";
    const QString good = folder + "/User/Scripts/good.txt";
    // The bad script fails on its second line, so the status "after" from its third would show
    // that the run went on. Each script names its agency with LOGIN, which is why this test sets
    // no answer for a login box.
    for (const auto& [file, text] : {std::pair{bad, QByteArray("LOGIN DARE\nDOACTION NoSuchAction\nDOACTION Status after\n")},
                                     std::pair{good, QByteArray("LOGIN DARE\nDOACTION Status done\n")}}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The whole message is compared, including the script's path and the text of the failing line.
    // The same text is expected as the reason for ending the run and, later, in the user's box.
    const QString error =
        "KAVLO Scripting error\r\n\r\nInvalid ActionName NoSuchAction in script " + bad + " Line: DOACTION NoSuchAction";
    // From the command line: the run ends with the script's error as its reason.
    EXPECT_FALSE(start({"/S", bad}));
    EXPECT_TRUE(window->IsUnloaded());
    EXPECT_EQ(window->UnattendedFailure(), error);
    EXPECT_NE(window->StatusText(), "after");
    // The script's error once, naming the fault, nothing after.
    EXPECT_EQ(shownTexts(), QStringList{error});

    // A script that runs to its end leaves the program to the user, whose boxes show again.
    window.reset();
    // A second set of dialogs stands for the boxes of the interactive user, so that it can be told
    // from the fixture's, which the test installed at first.
    ScriptedDialogs user;
    // Declared after user, so it runs before user is destroyed, also when an assertion leaves the
    // test early. Without it the global could go on pointing at a dead object.
    const auto ours = qScopeGuard([this] { SetDialogs(&dialogs); });
    window = std::make_unique<MDIFrmMain>();
    window->SetInteractiveDialogs(&user);
    ASSERT_TRUE(window->Load({"/D", folder, "/S", good}, env));
    EXPECT_TRUE(window->UnattendedFailure().isEmpty());
    // By the end of Load() the user's dialogs must be the installed ones: the unattended phase is
    // over once the script has run to its end.
    EXPECT_EQ(&Dialogs(), &user);
    // Back to the fixture's dialogs, because the next step reads its texts with shownTexts().
    SetDialogs(&dialogs);

    // From the File menu the box is the user's, and the program goes on.
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("FileOpenScript", bad);
    EXPECT_FALSE(window->IsUnloaded());
    EXPECT_TRUE(window->UnattendedFailure().isEmpty());
    EXPECT_TRUE(shownTexts().contains(error)) << shownTexts().join(" | ").toStdString();
}

TEST_F(MainWindowTest, UnknownAgencyOnTheCommandLine)
{
    // Unattended: the program says so and stops.
    EXPECT_FALSE(start({"/L", "NOPE", "/N"}));
    // With /N there is nobody to ask, so the unknown agency ends the start as a canceled one.
    EXPECT_TRUE(window->Canceled());
    EXPECT_TRUE(shownTexts().contains("The agency NOPE given with /L does not exist."));
    // Interactive: the login dialog is shown instead.
    window.reset();
    // The earlier message is forgotten, and the login answer is set only now: the first start had
    // to stop without a login box.
    dialogs.ClearShown();
    loginAs("MAN");
    dialogs.Answer(vbNo);  // "Show Kye-only items?"
    ASSERT_TRUE(start({"/L", "NOPE"}));
    EXPECT_EQ(window->AgencyCode(), "MAN");
}

TEST_F(MainWindowTest, CancelledLoginEndsTheStartUp)
{
    // Presses Cancel by the name of its slot. The question "Exit KAVLO?" comes up inside that call
    // and takes the Yes given below, which must be set before start().
    dialogs.OnModal("frmLogin", [](QObject* d) {
        QMetaObject::invokeMethod(d, "cmdCancel_Click");
        return ModalRejected;
    });
    dialogs.Answer(vbYes);  // "Exit KAVLO?"
    EXPECT_FALSE(start({}));
    EXPECT_TRUE(window->Canceled());
    EXPECT_TRUE(window->IsUnloaded());
}

TEST_F(MainWindowTest, StartUpLeavesTheSystemTemporaryFolderAlone)
{
    // A link that someone else put in the shared temporary folder leads nowhere.
    const QString systemTemp = tmp.filePath("systemp");
    const QString victim = tmp.filePath("victim");
    QDir().mkpath(systemTemp);
    QDir().mkpath(victim);
    QFile keep(victim + "/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // The link has the name of the program's own folder for viewer copies. If the start-up
    // followed it while clearing old copies, keep.txt in the victim folder would be deleted.
    ASSERT_TRUE(QFile::link(victim, systemTemp + "/KAVLOTMP"));
    // Kept apart from the value, because a variable that was not set has to be removed afterwards
    // and not set to an empty text.
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(systemTemp));
    loginAs("DARE");
    // The result is only stored here: TMPDIR has to be put back before the assertion below can
    // leave the test, or later tests would work in this folder.
    const bool started = start({});
    if (hadTemp)
        qputenv("TMPDIR", savedTemp);
    else
        qunsetenv("TMPDIR");
    ASSERT_TRUE(started) << shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(victim + "/keep.txt"));
}

TEST_F(MainWindowTest, StartUpEmptiesTheViewerCopyFolderOfItsFilesOnly)
{
    const QString systemTemp = tmp.filePath("ownTemp");
    const QString copies = systemTemp + "/KAVLOTMP";
    const QString elsewhere = tmp.filePath("elsewhere.txt");
    QDir().mkpath(copies + "/sub");
    // One file with a blank in its name, one hidden, one in a subfolder and one outside the
    // folder. The first two must go, the last two must stay.
    for (const QString& path : {copies + "/old copy.pdf", copies + "/.hidden", copies + "/sub/inner.txt", elsewhere}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    // A link inside the folder to the file outside. Clearing has to remove the link itself and
    // leave its target.
    ASSERT_TRUE(QFile::link(elsewhere, copies + "/link.txt"));
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(systemTemp));
    loginAs("DARE");
    const bool started = start({});
    if (hadTemp)
        qputenv("TMPDIR", savedTemp);
    else
        qunsetenv("TMPDIR");
    ASSERT_TRUE(started) << shownTexts().join(" | ").toStdString();
    // Hidden and System are asked for so that a dot file or a broken link left behind would be
    // listed too. The only entry expected is the subfolder, whose contents are untouched.
    EXPECT_EQ(QDir(copies).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"sub"});
    EXPECT_TRUE(QFile::exists(copies + "/sub/inner.txt"));
    EXPECT_TRUE(QFile::exists(elsewhere)) << "a link goes as a link";
}

TEST_F(MainWindowTest, SecondInstanceIsRefused)
{
    // Takes the lock in the folder that env gives to the window, as another running copy would. It
    // is held to the end of the test.
    StartupLogic::SingleInstance other(env.lockFolder);
    ASSERT_TRUE(other.TryAcquire());
    // No login answer is set: the start has to be refused by the lock before it comes to a login.
    EXPECT_FALSE(start({}));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, "KAVLO is already running");
}

TEST_F(MainWindowTest, ScriptEndingTheProgramUnloadsAfterTheScriptReturned)
{
    const QString script = folder + "/User/Scripts/exit.txt";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // FileExit runs while the action manager is still inside the script's call. The window may
    // unload only after that call has returned, and the line after it must not run.
    f.write("LOGIN DARE\nDOACTION FileExit\nDOACTION Status after\n");
    f.close();
    EXPECT_FALSE(start({"/S", script}));
    // Load() gives false although nothing was canceled: the script ended the program by its own
    // command, and callers can tell the two cases apart here.
    EXPECT_FALSE(window->Canceled());
    EXPECT_TRUE(window->IsUnloaded());
    EXPECT_EQ(window->ActionMgr(), nullptr);
    EXPECT_NE(window->StatusText(), "after") << "no line runs after the program ended";
}

TEST_F(MainWindowTest, MissingDataFolderStopsWithOneMessage)
{
    // Loaded directly, because start() would put the fixture's existing folder after /D.
    window = std::make_unique<MDIFrmMain>();
    EXPECT_FALSE(window->Load({"/D", tmp.filePath("nowhere")}, env));
    EXPECT_TRUE(window->Canceled());
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Last()->text, "The data folder " + tmp.filePath("nowhere") +
                                         " cannot be used: the folder does not exist.\r\n\r\n"
                                         "Start KAVLO with /D and the data folder.");
}

// A second start while the first is still starting (here: showing why it cannot start) hears
// that a start is in progress, not a data folder the first never opened; once a start stands on
// its data folder, a second one hears that folder.
TEST_F(MainWindowTest, ASecondStartHearsOfAStartInProgressUntilTheFirstStandsOnItsDataFolder)
{
    const QString inProgress = "KAVLO is already running: another start of KAVLO is in progress and has not opened "
                               "its data folder yet.\r\n\r\nOne KAVLO runs at a time for each user: answer or close "
                               "the window of that start, then start KAVLO again.";
    window = std::make_unique<MDIFrmMain>();
    EXPECT_FALSE(window->Load({"/D", tmp.filePath("nowhere")}, env));
    // The first start's window stands as it does while its message waits for an answer.
    auto second = std::make_unique<MDIFrmMain>();
    // The second start is given a good folder and is refused all the same. The first window has
    // failed to load but still exists, and it keeps its hold as long as it does.
    EXPECT_FALSE(second->Load({"/D", folder}, env));
    ASSERT_NE(dialogs.Last(), nullptr);
    EXPECT_EQ(dialogs.Last()->text, inProgress);
    // Both windows are released before the next part, since a window left over would block the
    // start that follows.
    second.reset();
    window.reset();

    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    second = std::make_unique<MDIFrmMain>();
    // This folder does not exist, yet the answer is about the running program: the check for
    // another instance comes before the data folder is looked at.
    EXPECT_FALSE(second->Load({"/D", tmp.filePath("nowhere")}, env));
    EXPECT_EQ(dialogs.Last()->text, "KAVLO is already running on the data folder " + QDir::toNativeSeparators(folder) +
                                        ".\r\n\r\nOne KAVLO runs at a time for each user: close it, or use that window.");
}

// An unattended import (from the command line, or a script's) that did its work and then warns
// of something left behind (old attachment files it could not remove) did what was asked; one
// whose warning is about the work itself did not. The warning is written out either way.
TEST_F(MainWindowTest, AnUnattendedImportThatWarnsAfterItsWorkIsDoneDidWhatWasAsked)
{
    const QString script = folder + "/User/Scripts/import.txt";
    {
        // The inner block closes the file, so that its text is on disk before a window reads it.
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("LOGIN DARE\nDOACTION FileImport \"" + tmp.filePath("file.kvl").toUtf8() + "\"\n");
    }
    const QString warning = QStringLiteral("The old files are left in Attachments/1.replaced-1.");
    // The flags of the message box alone decide the outcome. An exclamation counts as a failure
    // unless vbWorkDoneNote marks it as a note on finished work; a critical box counts as a
    // failure and an information does not.
    const struct {
        const char* what;
        int flags;
        bool done;
    } cases[] = {
        {"a note on the work done", vbOKOnly | vbExclamation | vbWorkDoneNote, true},
        {"a warning about the work", vbOKOnly | vbExclamation, false},
        {"an error", vbOKOnly | vbCritical, false},
        {"an information", vbOKOnly | vbInformation, true},
    };
    // Each kind of message is tried in both unattended ways, an import file with /N and a script,
    // which makes eight runs.
    for (const auto& c : cases)
        for (const QStringList& args : {QStringList{"/L", "DARE", tmp.filePath("file.kvl"), "/N"},
                                        QStringList{"/S", script}}) {
            SCOPED_TRACE(std::string(c.what) + " " + args.join(' ').toStdString());
            dialogs.ClearShown();
            // The assignment destroys the window of the previous round before Load() is called on
            // the new one, so the old one cannot hold the instance lock against it.
            window = std::make_unique<MDIFrmMain>();
            // Takes the place of the real import: it shows the message and reports success, so the
            // result depends on nothing but the flags. The named file is never created.
            window->ImportFile = [&](MDIFrmMain&, const QString&) {
                Dialogs().MsgBox(warning, c.flags, QString());
                return true;
            };
            window->Load(QStringList{"/D", folder} + args, env);
            // An empty failure text means that the run counts as having done what was asked.
            EXPECT_EQ(window->UnattendedFailure().isEmpty(), c.done) << window->UnattendedFailure().toStdString();
            EXPECT_TRUE(shownTexts().contains(warning)) << shownTexts().join(" | ").toStdString();
        }
}

TEST_F(MainWindowTest, UnattendedRunWithAnotherRunningReportsOnTheErrorOutput)
{
    StartupLogic::SingleInstance other(env.lockFolder);
    ASSERT_TRUE(other.TryAcquire());
    // The script named here is never written. The lock has to stop the run before the file is
    // looked for, so no complaint about a missing script may appear.
    for (const QStringList& args : {QStringList{"/S", folder + "/User/Scripts/none.txt"}, QStringList{"/N"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        dialogs.ClearShown();
        EXPECT_FALSE(start(args));
        EXPECT_TRUE(window->Canceled());
        // With nobody there to answer, the refusal must not reach the dialogs. The test of the
        // real program further down reads the same refusal from the error output.
        EXPECT_TRUE(dialogs.Shown().isEmpty()) << shownTexts().join(" | ").toStdString();
    }
}

// The real program on a script.
class EndToEnd : public RealProgramTest
{
protected:
    // Runs the program on a script; false when it did not end in time.
    bool run(const QByteArray& scriptText, QProcess& p)
    {
        // Other tests build this same path to compare it with the one named in an error message,
        // so the two must be changed together.
        const QString script = folder + "/User/Scripts/run.txt";
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(scriptText);
        // Closed before the start, because the child process reads the file and would miss text
        // still in this process's buffer.
        f.close();
        // The agency is given on the command line as well, so a script without a LOGIN line can
        // run too.
        return runProgram(p, {"/D", folder, "/L", "DARE", "/S", script});
    }
};

TEST_F(EndToEnd, UnattendedRunExits)
{
    // The program is built apart from the tests; without it the test is skipped and does not count
    // as a failure.
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    QProcess p;
    ASSERT_TRUE(run("LOGIN DARE\nDOACTION Status done\nDOACTION FileExit\n", p))
        << p.readAllStandardError().toStdString();
    // The exit code means something only for a process that ended normally, so the kind of ending
    // is checked first.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST_F(EndToEnd, UnattendedRunBesideARunningKavloEndsWithExitCodeOne)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // Takes the lock in the runtime folder that runProgram() passes to the child as
    // XDG_RUNTIME_DIR, so the child meets it as the lock of a running program.
    StartupLogic::SingleInstance running(runtime);
    ASSERT_TRUE(running.TryAcquire());
    QProcess p;
    // runProgram() kills the child after 60 seconds and gives false, so a box waiting for an
    // answer shows up as a failure here and does not hang the tests.
    ASSERT_TRUE(run("DOACTION FileExit\n", p)) << "the run waited on a dialog";
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("KAVLO is already running"));
}

TEST_F(EndToEnd, AScriptThatFailsEndsTheRunWithOneAndItsErrorLastWithoutSlashN)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    const QString script = folder + "/User/Scripts/bad.txt";
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("LOGIN DARE\nDOACTION NoSuchAction\nDOACTION FileExit\n");
    f.close();
    // With a login on the command line, and as a user types it: the data folder and the script.
    for (const QStringList& arguments : {QStringList{"/D", folder, "/L", "DARE", "/S", script},
                                         QStringList{"/D", folder, "/S", script}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        QProcess p;
        ASSERT_TRUE(runProgram(p, arguments)) << "the error box waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        // Blank lines are dropped and each line is trimmed, so that the last entry is the last
        // line with words on it.
        QStringList lines = errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString& line : lines)
            line = line.trimmed();
        ASSERT_FALSE(lines.isEmpty());
        const QString last = lines.last();
        // In the box the heading and the fault are parted by empty lines; on the error output the
        // message stands on one line, with a single blank in their place. That lets a caller take
        // the last line as the whole reason.
        EXPECT_TRUE(last.contains("KAVLO Scripting error Invalid ActionName NoSuchAction in script " + script))
            << errors.toStdString();
        EXPECT_TRUE(last.endsWith("Line: DOACTION NoSuchAction")) << errors.toStdString();
        // One message, naming the fault: the name is no action.
        EXPECT_EQ(errors.count("Invalid ActionName NoSuchAction"), 1) << "said once: " << errors.toStdString();
        // An unknown name must be reported as unknown and not, in addition, as a command that is
        // switched off.
        EXPECT_FALSE(errors.contains("Action is not enabled")) << errors.toStdString();
    }
}

// A document window's command cannot act while no such window is in front: a script that runs it
// ends with the error naming its line, and IFENABLED and IFNOTENABLED answer the same. The tree
// window a query opens comes to the front as by hand: the query's commands are off then, the
// tree window's on.
TEST_F(EndToEnd, ADocumentWindowsCommandWithoutSuchAWindowInFrontIsNotEnabled)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // This file must not appear in any of the cases, since each export in them is tried without a
    // query window in front.
    const QString exported = tmp.filePath("file.kvl");
    const QByteArray query = (testsupport::SourceDir() + "/data/tamblin/All Transmitters.txt").toUtf8();
    const QByteArray exportLine = "DOACTION QueryHighlightedExport \"" + exported.toUtf8() + "\"";
    // One certification: the tree window opens on it.
    const QString coastal = tmp.filePath("Coastal.txt");
    {
        // The block closes the file before a program reads it.
        QFile f(coastal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[KAVLO Query]\nQueryName=Coastal\nMainTable=Certification\nPrimaryFields=CertificationID\n"
                "ConditionCount=1\n[Condition1]\nType=1\nEntity=General Information\nTableName=Certification\n"
                "FieldName=System\nOperator=$$\nValueCount=1\nValue1=Coastal\nTexts1=Coastal\n");
    }
    // Opens the query, marks its rows and opens the tree window on them. The closing IFNOTENABLED
    // is a guard: if the tree window did not come to the front, the run ends on STOP, and the case
    // fails with that line and not with the one it is about.
    const QByteArray treeFromQuery = "DOACTION FileOpenQuery \"" + coastal.toUtf8() +
                                     "\"\nDOACTION QueryGridHighlightAll\nDOACTION QueryHighlightedEditTreeView\n"
                                     "IFNOTENABLED CertificationAddStationNew\nSTOP\nENDIF\n";
    // In a block that has to be skipped, STOP is the trap: reaching it ends the run with an error.
    // In the case "IFNOTENABLED runs" it is meant to be reached, so STOP is itself the failing
    // line. An empty last field means that the closing FileExit is reached.
    const struct {
        const char* what;
        QByteArray script;
        QByteArray failing;   // the line the run ends on; empty: the run ends well
    } cases[] = {
        {"export", exportLine, exportLine},
        {"highlight all", "DOACTION QueryGridHighlightAll", "DOACTION QueryGridHighlightAll"},
        {"run", "DOACTION QueryRun", "DOACTION QueryRun"},
        {"insert a condition", "DOACTION QueryConditionInsert", "DOACTION QueryConditionInsert"},
        {"after the query window closed",
         "DOACTION FileOpenQuery \"" + query + "\"\nDOACTION FileClose\n" + exportLine, exportLine},
        {"IFENABLED skips", "IFENABLED QueryGrid\nSTOP\nENDIF\nIFENABLED QueryGridHighlightAll\nSTOP\nENDIF", ""},
        {"IFNOTENABLED runs", "IFNOTENABLED QueryHighlightedExport\nSTOP\nENDIF", "STOP"},
        {"a tree window's command", "DOACTION StationDelete", "DOACTION StationDelete"},
        {"a tree window's command with a query window in front",
         "DOACTION FileOpenQuery \"" + query + "\"\nDOACTION LinkEdit", "DOACTION LinkEdit"},
        {"IFENABLED skips a tree window's command", "IFENABLED CertificationAddStationNew\nSTOP\nENDIF", ""},
        {"a query's command with the tree window it opened in front", treeFromQuery + exportLine, exportLine},
        {"IFENABLED skips the query's commands with the tree window it opened in front",
         treeFromQuery + "IFENABLED QueryGrid\nSTOP\nENDIF\nIFENABLED QueryGridExport\nSTOP\nENDIF\n"
                         "IFENABLED QueryHighlightedExport\nSTOP\nENDIF", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess p;
        // The login comes first and FileExit last around each case, so a script with no failing
        // line leaves with code 0 and does not stay open.
        ASSERT_TRUE(run("LOGIN DARE\n" + c.script + "\nDOACTION FileExit\n", p)) << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_FALSE(QFile::exists(exported));
        if (c.failing.isEmpty()) {
            EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
            continue;
        }
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        // The message closes with the text of the line that failed, which shows that the run
        // stopped at the expected command and not at an earlier one.
        EXPECT_TRUE(errors.trimmed().endsWith("Line: " + QString::fromUtf8(c.failing))) << errors.toStdString();
    }
}

TEST_F(EndToEnd, TheDemosSampleScriptExportsWhatItsQueryFindsAndEnds)
{
    if (!QFile::exists(program) || !QFile::exists(testsupport::BinaryDir() + "/data/KAVLO.demo.mdb"))
        GTEST_SKIP() << "the kavlo program or the demo's databases are not built";
    // A folder of its own, laid out by the make-demo script and not by the fixture, so that the
    // test covers the demo as a user gets it.
    const QString demo = tmp.filePath("demo");
    QProcess make;
    make.start("bash", {testsupport::SourceDir() + "/scripts/make-demo", testsupport::BinaryDir(), demo});
    // The exit code is read only once the process is known to have finished; the limit is two
    // minutes.
    ASSERT_TRUE(make.waitForFinished(120000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
    const QString sample = demo + "/User/Scripts/Sample export.txt";
    QFile script(sample);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    // The sample has to name its own full path in the demo folder just made, so that the command
    // in it can be copied as it stands.
    EXPECT_TRUE(script.readAll().contains("/S " + QDir(demo).absolutePath().toUtf8() + "/User/Scripts/Sample export.txt"))
        << "it says how it is run";
    QProcess p;
    // As its first line says: the words after /S are the file, blanks and all.
    ASSERT_TRUE(runProgram(p, {"/D", demo, "/S", demo + "/User/Scripts/Sample", "export.txt"})) << "the run waited";
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << errors.toStdString();
    // The path of the export is fixed by the sample script and not passed in by this test, so a
    // change of the name there has to be followed here.
    QFile exported(demo + "/User/Repeater certifications.kvl");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << errors.toStdString();
    EXPECT_EQ(exported.read(2), QByteArray("PK")) << "an exchange file";
}

TEST_F(EndToEnd, AnUnattendedScriptThatCannotBeReadEndsWithOneAndItsReason)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    QProcess p;
    // /N stands beside /S here, and the script does not exist. The run must end on its own with
    // the reason and not open the program for a user.
    ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", "/N", "/S", tmp.filePath("no-script.txt")}))
        << "the run stayed with nothing to answer";
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.trimmed().section(QLatin1Char('\n'), -1).contains(QLatin1String("Unable to read the script file")))
        << errors.toStdString();
}

// An unattended script's delete keeps what only a certifier may delete (the script runs without a
// role): the run says how many it kept and why, last on its error output, and ends with 1.
TEST_F(EndToEnd, AnUnattendedScriptsDeleteThatKeptApprovedRecordsSaysSoAndEndsWithOne)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // Opens a connection for one number and closes it again, so that the test has none of its own
    // open on the database while the program deletes from it.
    const auto count = [this](const char* sql) {
        auto c = std::make_shared<db::Connection>();
        c->Open("Data Source=" + folder + "/KAVLO.mdb;");
        RecordsetPtr rs = c->Execute(QString::fromLatin1(sql));
        const int n = rs->Fields(0).Value().toInt();
        rs->Close();
        c->Close();
        return n;
    };
    const QString query = testsupport::SourceDir() + "/data/tamblin/All Transmitters.txt";
    // With a value (nothing asked) and without one (the question answered by its default).
    for (const QByteArray& value : {QByteArray(" yes"), QByteArray()}) {
        SCOPED_TRACE(value.constData());
        // Lays out the folder anew for each round: the first round deletes records, and the second
        // would otherwise start from what it left.
        ASSERT_TRUE(QDir(folder).removeRecursively() && MakeDemoFolder(folder, iniText()));
        const int before = count("select count(*) from Transmitter");
        QProcess p;
        ASSERT_TRUE(run("LOGIN DARE Certifier\nDOACTION FileOpenQuery \"" + query.toUtf8() +
                            "\"\nDOACTION QueryGridHighlightAll\nDOACTION QueryHighlightedDelete" + value +
                            "\nDOACTION FileExit\n",
                        p))
            << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        const int kept = count("select count(*) from Transmitter");
        // Both bounds are needed. With nothing kept the refusal would not be tested, and with
        // everything kept the run could have deleted nothing at all.
        ASSERT_GT(kept, 0) << "the demo's approved certifications use transmitters";
        ASSERT_LT(kept, before) << "the others were deleted";
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        const QString last = errors.trimmed().section(QLatin1Char('\n'), -1).trimmed();
        // The numbers come from the database and not from the program: with 10 records before and
        // 3 after, the line has to begin "3 of the 10 Transmitter records to delete were kept".
        EXPECT_TRUE(last.startsWith(
            QStringLiteral("%1 of the %2 Transmitter records to delete were kept: approved records").arg(kept).arg(before)))
            << errors.toStdString();
        EXPECT_TRUE(last.contains(QLatin1String("only by a certifier"))) << last.toStdString();
    }
}

// A command of an unattended script that does not do what it was asked ends the run with 1 and
// says why last; a script whose blocks do not match runs nothing.
TEST_F(EndToEnd, ScriptCommandsThatDoNotDoTheirWorkEndTheRunWithOneAndTheirWordsLast)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // The same path that run() writes to. It is needed here to build the expected messages, which
    // name the script.
    const QString script = folder + "/User/Scripts/run.txt";
    // Opens the query and marks its rows, so that the export in the case below is an enabled
    // command and fails only because no file is named.
    const QByteArray query = "DOACTION FileOpenQuery \"" + testsupport::SourceDir().toUtf8() +
                             "/data/tamblin/All Transmitters.txt\"\nDOACTION QueryGridHighlightAll\n";
    const struct {
        const char* what;
        QByteArray lines;
        QString last;  // what the last line of the error output holds
    } cases[] = {
        // The import that was not done says which file, why, and where the script asked for it.
        {"an import of a missing file", "DOACTION FileImport \"/nonexistent/file.kvl\"",
         "The file " + QDir::toNativeSeparators("/nonexistent/file.kvl") +
             " was not imported: File does not exist. The import was asked for in script " + script +
             " Line: DOACTION FileImport \"/nonexistent/file.kvl\""},
        // With no file named, nothing is imported: not the import window's default file either.
        {"an import of no file", "DOACTION FileImport",
         "Nothing was imported: no file was named. The import was asked for in script " + script +
             " Line: DOACTION FileImport"},
        {"an export to no file", query + "DOACTION QueryHighlightedExport",
         "Nothing was exported: no exchange file to write was named."},
        {"the focus with no window", "SETFOCUS NoSuchControl",
         "No window is open to give the focus to NoSuchControl in script " + script + " Line: SETFOCUS NoSuchControl"},
        {"keys with no window", "KEYPRESS abc",
         "No window has the focus to take the keys in script " + script + " Line: KEYPRESS abc"},
        {"a block never closed", "DOACTION FileImport \"/nonexistent/file.kvl\"\nIFENABLED QueryGrid\nDOACTION FileExit",
         "IFENABLED without ENDIF in script " + script + " Line: IFENABLED QueryGrid"},
        {"a name that is no action", "DOACTION FileExitt",
         "KAVLO Scripting error Invalid ActionName FileExitt in script " + script + " Line: DOACTION FileExitt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess p;
        // FileExit follows each case. A command that failed without ending the run would therefore
        // get to it and leave with code 0, which the next check catches.
        ASSERT_TRUE(run("LOGIN DARE\n" + c.lines + "\nDOACTION FileExit\n", p)) << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        const QString last = errors.trimmed().section(QLatin1Char('\n'), -1).trimmed();
        EXPECT_TRUE(last.endsWith(c.last)) << errors.toStdString();
        // Refused before it ran: the import before the block was not tried.
        if (c.last.startsWith("IFENABLED")) {
            // The script with the open block begins with an import of a missing file. That
            // import's complaint would show that lines had run before the blocks were checked.
            EXPECT_FALSE(errors.contains("File does not exist.")) << errors.toStdString();
        }
        if (c.last.contains("FileExitt")) {
            EXPECT_EQ(errors.count("Invalid ActionName FileExitt"), 1) << errors.toStdString();
        }
    }
}

// Another program writing the data database all the while: the import is not done, and the run
// says so and why, not which step of the start-up met the lock.
TEST_F(EndToEnd, AnImportRefusedBecauseAnotherProgramHoldsTheDataDatabaseSaysItWasNotDoneAndWhy)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder + "/Kavlo_Empty.mdb"));
    const QString file = tmp.filePath("transmitters.kvl");
    // A first run exports a real exchange file. The import below then has a good file to read, so
    // the lock is what is left to refuse it.
    QProcess exporting;
    ASSERT_TRUE(runProgram(exporting, {"/D", folder, "/L", "DARE", "/Q",
                                       testsupport::SourceDir() + "/data/tamblin/All Transmitters.txt", "/X", file}));
    ASSERT_EQ(exporting.exitCode(), 0) << exporting.readAllStandardError().toStdString();
    // Held longer than a program waits for a write lock.
    OtherWriter other(folder + "/KAVLO.mdb", {"update Agency set AgencyName = AgencyName where Agency = 'DARE'"},
                      db::Connection::kBusyTimeoutMs + 5000);
    QProcess p;
    ASSERT_TRUE(runProgram(p, {"/D", folder, "/L", "DARE", file, "/N"})) << "the run waited";
    const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
    const QString last = errors.trimmed().section(QLatin1Char('\n'), -1).trimmed();
    // The message has to begin with the file that was not imported; the lock may come only after
    // that, as the reason.
    EXPECT_TRUE(last.startsWith("The file " + QDir::toNativeSeparators(file) + " was not imported: "))
        << errors.toStdString();
    EXPECT_TRUE(last.contains("in use by another user or program")) << last.toStdString();
    // Finish() gives the other writer's error text. Empty means that it got its lock and did its
    // update, so the refusal above was met under the intended conditions.
    EXPECT_EQ(other.Finish(), "");
}

TEST_F(EndToEnd, UnattendedRefusalsEndWithOneAndTheReasonLastOnTheErrorOutput)
{
    if (!QFile::exists(program))
        GTEST_SKIP() << "the kavlo program is not built";
    // Used in two ways: as an import file that is not there, and as the target of an export that
    // must fail. The check after each run that it does not exist covers both.
    const QString missing = tmp.filePath("missing.kvl");
    const QString garbage = tmp.filePath("garbage.kvl");
    // The import builds its database from the empty template, as in a real data folder.
    ASSERT_TRUE(QFile::copy(testsupport::BinaryDir() + "/data/Kavlo_Empty.mdb", folder + "/Kavlo_Empty.mdb"));
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Plain text in place of an exchange file, so the import gets as far as reading it and has to
    // say where that failed.
    g.write("no exchange file");
    g.close();
    struct Case {
        const char* name;
        QStringList arguments;
        const char* reason;  // what the last line of the error output holds
    } const cases[] = {
        {"import of a missing file", {"/L", "DARE", missing, "/N"}, "File does not exist."},
        {"import of a folder", {"/L", "DARE", tmp.path(), "/N"}, "is a folder, not a file to import."},
        {"import of a file that is none", {"/L", "DARE", garbage, "/N"}, "its text cannot be read at line 1, column 1."},
        {"unknown agency", {"/L", "NOPE", garbage, "/N"}, "The agency NOPE given with /L does not exist."},
        {"export of a missing query", {"/L", "DARE", "/Q", tmp.filePath("none.txt"), "/X", missing},
         "does not exist."},
    };
    // In the case of the unknown agency the import file is unreadable as well, yet the reason
    // expected is the agency: it is checked before the file is read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        // No script is involved here, so each ending comes from the command line's own import,
        // export and login handling.
        ASSERT_TRUE(runProgram(p, QStringList{"/D", folder} + c.arguments)) << "the run waited";
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << errors.toStdString();
        const QString last = errors.trimmed().section(QLatin1Char('\n'), -1).trimmed();
        // The user's own words: the message as the box would have shown it, nothing else.
        EXPECT_TRUE(last.contains(QLatin1String(c.reason))) << errors.toStdString();
        EXPECT_FALSE(last.contains(QLatin1String("Unattended dialog"))) << last.toStdString();
        EXPECT_FALSE(QFile::exists(missing));
    }
}

}  // namespace

TEST_F(MainWindowTest, PreferencesChangeTheToolbarOnlyWhenAccepted)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    QToolBar* toolbar = window->Toolbar();
    ASSERT_EQ(toolbar->iconSize(), QSize(16, 16));

    // The user ticks large icons, then cancels: nothing changes.
    dialogs.OnModal("frmPreferences", [](QObject* d) {
        // The box is found by its object name, so renaming it in the dialog would break these
        // tests at run time and not when they are built.
        d->findChild<QCheckBox*>("chkLargeIcons")->setChecked(true);
        d->findChild<QPushButton*>("cmdCancel")->click();
        return ModalRejected;
    });
    window->ActionMgr()->DoClick("EditPreferences");
    EXPECT_EQ(toolbar->iconSize(), QSize(16, 16));

    // Accepted, the toolbar follows.
    dialogs.OnModal("frmPreferences", [](QObject* d) {
        d->findChild<QCheckBox*>("chkLargeIcons")->setChecked(true);
        d->findChild<QPushButton*>("cmdOK")->click();
        return ModalAccepted;
    });
    window->ActionMgr()->DoClick("EditPreferences");
    // The size is read from the toolbar of the running window: accepting the dialog must take
    // effect without a restart.
    EXPECT_EQ(toolbar->iconSize(), QSize(32, 32));
}

TEST_F(MainWindowTest, ToolbarButtonsShareOneSizeAndTellTheirUseInWords)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    QToolBar* toolbar = window->Toolbar();
    // Starts with the small size, which is already set, and then changes to the large one, so the
    // buttons are checked both before and after a change.
    for (bool large : {false, true}) {
        SCOPED_TRACE(large);
        dialogs.OnModal("frmPreferences", [large](QObject* d) {
            d->findChild<QCheckBox*>("chkLargeIcons")->setChecked(large);
            d->findChild<QPushButton*>("cmdOK")->click();
            return ModalAccepted;
        });
        window->ActionMgr()->DoClick("EditPreferences");
        const QSize size = toolbar->iconSize();
        EXPECT_EQ(size, large ? QSize(32, 32) : QSize(16, 16));
        // The pattern for tips matches a single unbroken word with a capital after a small letter,
        // such as "CertificationTreeView". "Edit in TreeView" passes, because the pattern cannot
        // reach across a blank.
        for (QAction* a : toolbar->actions()) {
            SCOPED_TRACE(a->objectName().toStdString());
            // Drawn at the toolbar's size, not at whatever size the style had at hand.
            EXPECT_EQ(a->icon().availableSizes().value(0), size);
            // A tip in words (a name run together, like a command's, is no help), and no status
            // tip that would take over the status bar.
            EXPECT_FALSE(a->toolTip().contains(QRegularExpression("^\\S*[a-z][A-Z]\\S*$"))) << a->toolTip().toStdString();
            EXPECT_TRUE(a->statusTip().isEmpty()) << a->statusTip().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ToolbarButtonsCarryTheirTwoHelpTexts)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    struct Case {
        const char* key;
        const char* tip;
        const char* description;
    };
    // The two buttons for the tree view share one tip but differ in their description. An empty
    // description, as for Link, is expected too and must not be filled with some other text.
    const Case cases[] = {
        {"TreeView", "Edit in TreeView", "CertificationTreeView"},
        {"TvTreeView", "Edit in TreeView", "TreeView"},
        {"New", "Create new Certification", "Create a new Certification in Diagram View"},
        {"Query", "New Query", "Query"},
        {"Link", "Create new links", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Finds the action only if it is a child of the toolbar. An action can be shown there and
        // belong to another object, so the list of shown actions is searched by name as well.
        QAction* a = window->Toolbar()->findChild<QAction*>(QLatin1String(c.key));
        if (!a)
            for (QAction* each : window->Toolbar()->actions())
                if (each->objectName() == QLatin1String(c.key))
                    a = each;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->toolTip(), QLatin1String(c.tip));
        EXPECT_EQ(a->whatsThis(), QLatin1String(c.description));
    }
}

TEST_F(MainWindowTest, DataItemFinderOpensOnTheCertification)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    // Filled in by the handler while DoClick is running. It stays empty if the dialog never opens,
    // so the comparison below also proves that it was shown.
    QString shown;
    dialogs.OnModal("frmDataItemFinder", [&shown](QObject* d) {
        shown = QString::fromLatin1(d->metaObject()->className());
        return ModalRejected;
    });
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("ToolsDataItemFinder");
    EXPECT_EQ(shown, "frmDataItemFinder");
    for (const QString& text : shownTexts())
        EXPECT_FALSE(text.contains("not available")) << text.toStdString();
}

// Certification > ITU names what is missing: no location at all, or a file that is not there.
TEST_F(MainWindowTest, TheItuCommandNamesWhatIsMissing)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    struct Case {
        QString path;
        QString message;
    };
    // A path of blanks counts as not set, like an empty one. The path of a missing file is named
    // in capitals in the message, so the expected text is raised in the same way.
    for (const Case& c : {Case{"", "The location of the ITU Satellite Registration program is not set. Please enter "
                                   "its location in KAVLO Preferences."},
                          Case{"  ", "The location of the ITU Satellite Registration program is not set. Please "
                                     "enter its location in KAVLO Preferences."},
                          Case{folder + "/nothere.exe", "Can't find " + (folder + "/nothere.exe").toUpper() +
                                                            ". Please check setting in Preferences."}}) {
        SCOPED_TRACE(c.path.toStdString());
        // The setting is written anew for each case with the program already running, so the
        // command has to read it at the click and not keep a value from start-up.
        IniFile ini;
        ini.SectionName("ITUPath");
        ini.WriteString("Path", c.path);
        dialogs.ClearShown();
        window->ActionMgr()->DoClick("CertificationItu");
        EXPECT_EQ(shownTexts(), QStringList{c.message});
    }
}

TEST_F(MainWindowTest, CompactionHeldByAnotherConnectionIsNotAnnouncedAsComplete)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    {
        // Another connection to the file keeps the compaction from its exclusive hold.
        db::Connection other;
        // Opened only after the start, so the program's own start-up does not meet this
        // connection.
        other.Open("Data Source=" + folder + "/KAVLO.mdb;");
        dialogs.ClearShown();
        window->ActionMgr()->DoClick("MaintenanceCompactDb");
        const QStringList held = shownTexts();
        EXPECT_FALSE(held.contains("Database compaction complete.")) << held.join(" | ").toStdString();
        EXPECT_TRUE(held.contains("The database is in use by another program and was not compacted."))
            << held.join(" | ").toStdString();
        // Once this connection is closed, the same command succeeds. That shows that it alone
        // stood in the way and that a refused compaction leaves the program able to try again.
        other.Close();
    }
    dialogs.ClearShown();
    window->ActionMgr()->DoClick("MaintenanceCompactDb");
    EXPECT_EQ(shownTexts(), QStringList{"Database compaction complete."});
}

namespace {
class LargeFontMainWindowTest : public MainWindowTest
{
protected:
    // SetUp() calls this after the object is fully built, so the override is the one used. The
    // font must be in the settings file before the window loads, as this test covers the size at
    // start-up and the next one a later change.
    QByteArray iniText() const override
    {
        return kDemoIni + "[GeneralScreen]\nScreenFont=Name:<Arial>,CharSet:0,Size:12,Weight:400,Bold:False,"
                          "Italic:False,StrikeThrough:False,Underline:False\n";
    }
};
}  // namespace

// At a 12-point screen font the tree windows' status of two lines shows whole in the status bar.
TEST_F(LargeFontMainWindowTest, TheStatusBarHoldsTwoLinesOfTheScreenFont)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    window->showNormal();
    window->resize(1024, 700);
    window->ActionMgr()->DoClick("Status", QStringLiteral("Ready.  Click on nodes of tree to view data.  "));
    QApplication::processEvents();
    auto* status = window->findChild<QPlainTextEdit*>("txtStatus");
    ASSERT_NE(status, nullptr);
    // Checked first, because the measurements below would say nothing about large text if the font
    // from the settings had not been taken.
    EXPECT_EQ(status->font().pointSize(), 12);
    EXPECT_EQ(status->verticalScrollBar()->maximum(), 0) << status->width() << "x" << status->height();
    // Measured from the font in use and not against a fixed number of pixels, so the check holds
    // whatever font the system puts in for the one named.
    EXPECT_GE(status->height(), 2 * status->fontMetrics().lineSpacing());
}

// A screen font changed in the preferences reaches the status bar at once: it grows to hold two
// lines of the new font, without the window being resized.
TEST_F(MainWindowTest, AScreenFontChangedInThePreferencesResizesTheStatusBar)
{
    loginAs("DARE");
    ASSERT_TRUE(start({})) << shownTexts().join(" | ").toStdString();
    window->showNormal();
    window->resize(1024, 700);
    // Finishes the layout at the former font first. Any growth after this comes from the change of
    // font and not from the resize above.
    QApplication::processEvents();
    {
        IniFile ini;
        ini.SectionName("GeneralScreen");
        ini.WriteString("ScreenFont", "Name:<Arial>,CharSet:0,Size:14,Weight:400,Bold:False,Italic:False,"
                                      "StrikeThrough:False,Underline:False");
    }
    // Two steps are needed: the first reads the changed settings into the program, the second
    // tells the open windows to take them over. The file has to be written before both.
    modKavloUtilities::LoadPreferences();
    window->ActionMgr()->DoClick("BroadcastPreferencesChange");
    window->ActionMgr()->DoClick("Status", QStringLiteral("Ready.  Click on nodes of tree to view data.  "));
    QApplication::processEvents();
    auto* status = window->findChild<QPlainTextEdit*>("txtStatus");
    ASSERT_NE(status, nullptr);
    // The size is the one just written, so the status box has taken the new font while the window
    // stayed open.
    EXPECT_EQ(status->font().pointSize(), 14);
    EXPECT_EQ(status->verticalScrollBar()->maximum(), 0) << status->width() << "x" << status->height();
    EXPECT_GE(status->height(), 2 * status->fontMetrics().lineSpacing());
}
