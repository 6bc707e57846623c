/*
 * Checks how the action manager ties named actions to menu items, toolbars and buttons, and how a
 * click travels from DoClick to the listeners of ActionInvoked. ActionMgrTest binds a small set of
 * fake controls and collects a copy of each delivered action, while the ownership tests add bare
 * actions by hand. Further tests cover the stack of owners, showing actions by user, and popup
 * menus. The last part checks which actions MainWindowLogic switches off without document windows
 * and which role a command needs.
 */
#include "ShellFixtures.h"

#include <QSignalSpy>

namespace {

// The controls are declared before host, and host before mgr. Members are destroyed in reverse
// order, so the manager goes before the objects it points to.
class ActionMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lists are filled before SetMainForm because the tests ask for bound actions right
        // after it and make no other binding call.
        host.menus = {&fileNew, &fileNewCopy, &stationGeneric, &untagged};
        host.toolbars = {&toolbar};
        host.buttons = {&newButton, &linkButton};
        mgr.SetMainForm(&host);
        // Each entry is a copy taken at the time of the click, so later changes to the action do
        // not alter what a test finds here.
        QObject::connect(&mgr, &clsActionMgr::ActionInvoked, [this](const clsAction& a) { invoked.append(a); });
    }

    FakeControl fileNew{ActionControl::MenuItem, "FileNewCertification"};
    // The tag decides the action's name, so this control is reached as "FileClone".
    FakeControl fileNewCopy{ActionControl::MenuItem, "FileClone"};
    FakeControl stationGeneric{ActionControl::MenuItem, "StationGeneric"};
    FakeControl untagged{ActionControl::MenuItem, ""};
    FakeControl toolbar{ActionControl::Toolbar, "TBMain"};
    FakeControl newButton{ActionControl::Button, "FileNewCertification"};
    // The check style makes its action toggleable from the start, which the plain newButton's
    // action is not.
    FakeControl linkButton{ActionControl::Button, "CertificationLinkMode", true};
    FakeHost host;
    clsActionMgr mgr;
    QList<clsAction> invoked;
    ScopedScriptedDialogs dialogs;
};

TEST_F(ActionMgrTest, BindsByTagAndSharesMenuAndButton)
{
    clsAction* a = mgr.GetAction("filenewcertification");
    ASSERT_NE(a, nullptr);
    // Lookup ignores case, but the action keeps the spelling of the tag.
    EXPECT_EQ(a->Name, "FileNewCertification");
    EXPECT_EQ(a->Menu, &fileNew);
    // The menu item and the button carry the same tag, so one action holds both.
    EXPECT_EQ(a->Button, &newButton);
    EXPECT_EQ(mgr.GetAction("TBMain")->Toolbar, &toolbar);
    EXPECT_TRUE(mgr.GetAction("CertificationLinkMode")->Toggleable);
    // The menu item with the empty tag makes no action, and asking for it shows no warning.
    EXPECT_EQ(mgr.GetAction(""), nullptr);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

TEST_F(ActionMgrTest, UnknownNamesWarnAndDoNothing)
{
    for (const QString& name : {QString(), QStringLiteral("NoSuchAction")}) {
        // Clearing on each pass makes sure that Last is the warning for this name and not the one
        // before.
        dialogs.ClearShown();
        EXPECT_FALSE(mgr.DoClick(name));
        ASSERT_NE(dialogs.Last(), nullptr);
        EXPECT_EQ(dialogs.Last()->text, "Invalid ActionName " + name);
        EXPECT_EQ(dialogs.Last()->Icon(), vbExclamation);
    }
    EXPECT_TRUE(invoked.isEmpty());
    EXPECT_FALSE(mgr.IsUsedBy("NoSuchAction", "x"));  // no warning for this one
}

TEST_F(ActionMgrTest, DisabledHiddenActionIsDeliveredAndInfoResets)
{
    mgr.DisableAction("FileNewCertification");
    mgr.HideAction("FileNewCertification");
    EXPECT_FALSE(fileNew.enabled);
    EXPECT_FALSE(newButton.visible);
    // Disabling and hiding act on the controls only; a click made from code is still delivered.
    EXPECT_TRUE(mgr.DoClick("FileNewCertification", QStringLiteral("a.txt")));
    EXPECT_TRUE(mgr.DoClick("filenewcertification"));
    ASSERT_EQ(invoked.size(), 2);
    EXPECT_EQ(invoked[0].Info1.toString(), "a.txt");
    // The second click passes no information, and "a.txt" from the first must not be left over.
    EXPECT_TRUE(IsEmpty(invoked[1].Info1));
    EXPECT_EQ(invoked[1].Name, "FileNewCertification");
}

TEST_F(ActionMgrTest, ToggleableClickFlipsMenuAndButton)
{
    ASSERT_TRUE(mgr.SetToggleable("CertificationLinkMode"));
    mgr.DoClick("CertificationLinkMode");
    mgr.DoClick("CertificationLinkMode");
    ASSERT_EQ(invoked.size(), 2);
    // Each click flips the state before the event goes out, so the copies show pressed and then
    // released. After two flips the button is back where it began.
    EXPECT_TRUE(invoked[0].Pressed);
    EXPECT_FALSE(invoked[1].Pressed);
    EXPECT_FALSE(linkButton.checked);
}

TEST_F(ActionMgrTest, PressedStatesFollowTheButtonKind)
{
    // Created here so that it counts only the state changes of this test's own calls.
    QSignalSpy changes(&mgr, &clsActionMgr::ActionStateChange);
    // Plain button: nothing changes, but the event comes and the answer is True.
    EXPECT_TRUE(mgr.SetPressed("FileNewCertification"));
    EXPECT_FALSE(mgr.GetAction("FileNewCertification")->Pressed);
    EXPECT_EQ(changes.count(), 1);
    // A button without the check style cannot become a switch; the refusal also raises no state
    // change.
    EXPECT_FALSE(mgr.SetToggleable("FileNewCertification"));
    EXPECT_EQ(changes.count(), 1);
    // Menu only: becomes a switch with the check mark.
    EXPECT_TRUE(mgr.SetPressed("StationGeneric"));
    EXPECT_TRUE(mgr.GetAction("StationGeneric")->Toggleable);
    EXPECT_TRUE(stationGeneric.checked);
    EXPECT_TRUE(mgr.ToggleUp("StationGeneric"));
    // The one delivered action comes from ToggleUp. The SetPressed calls above changed states
    // without invoking anything.
    ASSERT_EQ(invoked.size(), 1);
    EXPECT_FALSE(invoked[0].Pressed);
}

TEST(ActionOwnership, StackRules)
{
    struct Step {
        const char* op;
        WindowHandle who;
        QList<WindowHandle> stack;
        int beeps;
    };
    // The beeps column is a running total. Taking again as the top owner changes nothing. When 1
    // takes while 2 is on top, 1 is pushed a second time and the host beeps, giving {1, 2, 1}. A
    // release then removes just the topmost 1, leaving {1, 2}, while releaseAll removes each
    // remaining 1, leaving {2}. Window 7 owns nothing, so its release does nothing.
    const Step steps[] = {
        {"take", 1, {1}, 0},       {"take", 1, {1}, 0},    {"take", 2, {1, 2}, 0},
        {"take", 1, {1, 2, 1}, 1}, {"release", 1, {1, 2}, 1}, {"releaseAll", 1, {2}, 1},
        {"release", 7, {2}, 1},
    };
    FakeHost host;
    clsActionMgr mgr;
    mgr.SetMainForm(&host);
    clsAction a;
    a.Name = "Status";
    mgr.AddAction(a);
    for (const Step& s : steps) {
        const QString op = QLatin1String(s.op);
        if (op == "take")
            mgr.TakeOwnership("Status", s.who);
        else if (op == "release")
            mgr.ReleaseOwnership("Status", s.who);
        else
            mgr.ReleaseAllOwnership(s.who);
        EXPECT_EQ(mgr.GetAction("Status")->Owners(), s.stack) << s.op << " " << s.who;
        EXPECT_EQ(host.beeps, s.beeps) << s.op << " " << s.who;
    }
    EXPECT_EQ(mgr.GetAction("Status")->Owner(), 2);
}

TEST_F(ActionMgrTest, AddActionKeepsTheFirstNameInAnyCase)
{
    clsAction other;
    other.Name = "FILENEWCERTIFICATION";
    other.Visible = false;
    // The name differs only in case, so the first action stays. The added one has no Menu, so
    // finding fileNew below shows that nothing was replaced.
    mgr.AddAction(other);
    EXPECT_EQ(mgr.GetAction("FileNewCertification")->Name, "FileNewCertification");
    EXPECT_EQ(mgr.GetAction("FileNewCertification")->Menu, &fileNew);
}

TEST_F(ActionMgrTest, ConfigActionsForUserShowsExactlyTheUsersActions)
{
    mgr.AddUser("FileNewCertification", "MDIFrmMain");
    mgr.AddUser("TBMain", "MDIFrmMain");
    // Start from zero, so that redraws caused by the setup are not counted.
    host.redraws = 0;
    mgr.ConfigActionsForUser("MDIFrmMain");
    EXPECT_TRUE(fileNew.visible);
    EXPECT_TRUE(toolbar.visible);
    EXPECT_FALSE(fileNewCopy.visible);
    EXPECT_FALSE(linkButton.visible);
    // One redraw serves the whole call, however many actions changed.
    EXPECT_EQ(host.redraws, 1);
    mgr.SetSuppressRefreshMenuBar(true);
    mgr.ConfigActionsForUser("frmQuery");
    // Suppression holds back only the redraw: the count stays at 1, while fileNew below is hidden
    // all the same.
    EXPECT_EQ(host.redraws, 1);
    EXPECT_FALSE(fileNew.visible);
}

TEST_F(ActionMgrTest, PopupMenuPassesArgumentsUpToTheFirstOmitted)
{
    mgr.PopupMenu(nullptr, "FileNewCertification", 2);
    EXPECT_EQ(host.popupArgs, (QList<int>{2}));
    mgr.PopupMenu(nullptr, "FileNewCertification", 2, 10, 20);
    EXPECT_EQ(host.popupArgs, (QList<int>{2, 10, 20}));
    // The bold command goes along only with all three values given.
    ActionControl* bold = &fileNewCopy;
    // The two left-out values sit before bold, so bold is dropped as well.
    mgr.PopupMenu(nullptr, "FileNewCertification", 2, clsActionMgr::Omitted, clsActionMgr::Omitted, &bold);
    EXPECT_EQ(host.popupBold, nullptr);
    mgr.PopupMenu(nullptr, "FileNewCertification", 2, 10, 20, &bold);
    EXPECT_EQ(host.popupBold, &fileNewCopy);
    // The caller's variable is passed by address and must come back unchanged.
    EXPECT_EQ(bold, &fileNewCopy);
}

// Without a main form there is no host to beep, so the beep arrives among the scripted dialogs.
// The third take finds window 1 already below window 2, which gives exactly one.
TEST(ActionOwnership, BeepsWithoutAMainWindowToo)
{
    ScopedScriptedDialogs dialogs;
    clsActionMgr mgr;
    clsAction a;
    a.Name = "Status";
    mgr.AddAction(a);
    mgr.TakeOwnership("Status", 1);
    mgr.TakeOwnership("Status", 2);
    mgr.TakeOwnership("Status", 1);
    int beeps = 0;
    for (const DialogRecord& r : dialogs.Shown())
        beeps += r.kind == "Beep";
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(mgr.GetShiftState(), 0);
}

TEST_F(ActionMgrTest, ListenerIgnoresActionsOfAnotherWindow)
{
    // A window acts only when the copy's owner is 0 or itself.
    const WindowHandle mine = 5, other = 6;
    int acted = 0;
    QObject::connect(&mgr, &clsActionMgr::ActionInvoked, [&](const clsAction& a) {
        if (a.Owner() == 0 || a.Owner() == mine)
            ++acted;
    });
    mgr.DoClick("FileClone");
    mgr.TakeOwnership("FileClone", other);
    mgr.DoClick("FileClone");
    mgr.TakeOwnership("FileClone", mine);
    mgr.DoClick("FileClone");
    // The owners at the three clicks are 0, 6 and 5, so the listener acts on the first and third.
    // The fixture's own listener has no such test and collects all three.
    EXPECT_EQ(acted, 2);
    EXPECT_EQ(invoked.size(), 3);
}

}  // namespace

#include "shell/MainWindowLogic.h"
#include "shell/clsAccessRights.h"

namespace {

TEST(NoDocumentActions, StatesWithAndWithoutDocumentWindows)
{
    ScopedScriptedDialogs dialogs;
    clsActionMgr mgr;
    for (const char* name :
         {"EditCut", "EditCopy", "EditPaste", "FileClose", "FileCloseAll", "FileSave", "FileExport", "FileClone",
          "FileDelete", "FilePrint", "FileCompliance", "Window", "MaintenanceRefreshDictionary",
          "MaintenanceSyncComplianceChecks", "FileNewPolicy", "FileNewRecommendation", "FileNewAntennaType",
          "FileNewAntennaScanType", "FileNewTestCase", "FileOpenTestCase", "FileOpenScript", "Maintenance", "ToolsToa",
          "FileExit"}) {
        clsAction a;
        a.Name = name;
        // All actions start enabled and visible, so a false found later can only come from the
        // call under test.
        a.Enabled = a.Visible = true;
        a.AddUser("MDIFrmMain");
        mgr.AddAction(a);
    }
    clsAccessRights rights;
    rights.AddAccessRight("Certifier");
    // One of two windows closed: only the two maintenance entries change.
    MainWindowLogic::UpdateNoDocumentActions(mgr, true, &rights, false);
    EXPECT_FALSE(mgr.GetAction("Maintenance")->Enabled);
    EXPECT_FALSE(mgr.GetAction("ToolsToa")->Enabled);
    EXPECT_TRUE(mgr.GetAction("EditCut")->Enabled);
    EXPECT_TRUE(mgr.GetAction("FileNewPolicy")->Visible);

    // The first flag says whether document windows remain; the last one says whether test cases
    // are offered.
    MainWindowLogic::UpdateNoDocumentActions(mgr, false, &rights, false);
    for (const char* name : {"EditCut", "FileClose", "FileSave", "FileCompliance"})
        EXPECT_FALSE(mgr.GetAction(name)->Enabled) << name;
    EXPECT_TRUE(mgr.GetAction("Maintenance")->Enabled);
    EXPECT_FALSE(mgr.GetAction("Window")->Visible);
    EXPECT_FALSE(mgr.GetAction("MaintenanceRefreshDictionary")->Visible);
    EXPECT_TRUE(mgr.GetAction("MaintenanceSyncComplianceChecks")->Visible);
    EXPECT_FALSE(mgr.GetAction("FileNewPolicy")->Visible);  // the review role is not held here
    EXPECT_FALSE(mgr.GetAction("FileOpenScript")->Visible);  // test cases off, even for a certifier
    EXPECT_TRUE(mgr.GetAction("FileExit")->Visible);

    // Before the login nothing depends on roles.
    mgr.ShowAction("FileNewPolicy");
    MainWindowLogic::UpdateNoDocumentActions(mgr, false, nullptr, true);
    EXPECT_TRUE(mgr.GetAction("FileNewPolicy")->Visible);
    EXPECT_TRUE(mgr.GetAction("FileOpenScript")->Visible);
    EXPECT_TRUE(dialogs.Shown().isEmpty());
}

TEST(DispatcherRoles, GatedCommands)
{
    struct Case {
        const char* action;
        const char* role;
    };
    // Names are compared in exact case, so "filenewpolicy" has no role. An action clicked in
    // another case still carries its registered spelling when it is delivered.
    const Case cases[] = {{"FileNewPolicy", "ReviewEngineer"},          {"FileNewRecommendation", "ReviewEngineer"},
                          {"FileNewAntennaType", "Certifier"},          {"FileNewAntennaScanType", "Certifier"},
                          {"MaintenanceSyncComplianceChecks", "Certifier"}, {"FileNewCertification", ""},
                          {"filenewpolicy", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowLogic::RequiredRole(c.action), c.role) << c.action;
}

}  // namespace
