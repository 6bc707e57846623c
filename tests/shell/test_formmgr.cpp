/*
 * Checks how the form manager registers, switches and closes document windows and keeps the Window
 * menu in step with them. The tests open fake forms through Add and ActivateForm, then read the
 * forms' logs, the manager's signals and the menu entries sent to FakeHost. A switch or close
 * first asks the current window, which can refuse or fail; a forced close goes ahead anyway. The
 * form and action managers share one host, and a closing window gives back the actions it owns.
 */
#include "ShellFixtures.h"

#include <QSignalSpy>

namespace {

class FormMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.menus = {&windowMenu};
        actions.SetMainForm(&host);
        mgr.SetMainForm(&host);
        mgr.SetActionMgr(&actions);
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on.
    void open(FakeForm& f)
    {
        mgr.Add(&f);
        ASSERT_TRUE(mgr.ActivateForm(&f));
    }
    QStringList captions() const
    {
        QStringList list;
        for (const auto& item : host.windowItems)
            list << item.caption;
        return list;
    }

    FakeControl windowMenu{ActionControl::MenuItem, "Window"};
    FakeHost host;
    clsActionMgr actions;
    clsFormMgr mgr;
    ScopedScriptedDialogs dialogs;
    FakeForm a{&host, "frmTreeView", 11, "Certification", "CertificationID = 1"};
    // The two frmQuery windows have the same record name and no key, so only their query names and
    // handles tell them apart.
    FakeForm b{&host, "frmQuery", 12, "Certification"};
    FakeForm c{&host, "frmQuery", 13, "Certification"};
};

TEST_F(FormMgrTest, RegistrationShowsTheWindowMenuAndClosingTheLastHidesIt)
{
    // Hidden beforehand, so that only the registration can have made it visible.
    windowMenu.visible = false;
    open(a);
    EXPECT_TRUE(windowMenu.visible);
    EXPECT_EQ(mgr.Count(), 1);
    EXPECT_EQ(a.formMgr, &mgr);
    ManagedForm* ref = &a;
    ASSERT_TRUE(mgr.CloseForm(ref, false));
    // CloseForm takes the pointer by reference and leaves the next active window in it, or null
    // when none remains.
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(windowMenu.visible);
    EXPECT_EQ(mgr.Count(), 0);
    EXPECT_TRUE(a.unloaded);
    EXPECT_EQ(a.formMgr, nullptr);
    EXPECT_EQ(a.actionMgr, nullptr);
}

TEST_F(FormMgrTest, ClosingTheFirstMovesTheOthersUp)
{
    open(a);
    open(b);
    open(c);
    EXPECT_EQ(captions(), (QStringList{"frmTreeView11", "frmQuery12", "frmQuery13"}));
    mgr.ActivateForm(&a);
    ManagedForm* ref = &a;
    // Unload clears the active window only if it is the one closing, so c is still active
    // afterwards. The entries a, b, c become b, c, and the check mark sits at index 1.
    host.active = &c;  // the platform's next active child
    ASSERT_TRUE(mgr.CloseForm(ref, false));
    EXPECT_EQ(ref, &c);
    EXPECT_EQ(captions(), (QStringList{"frmQuery12", "frmQuery13"}));
    EXPECT_TRUE(host.windowItems[1].checked);
    EXPECT_FALSE(host.windowItems[0].checked);
}

TEST_F(FormMgrTest, RefusingWindowKeepsTheFocusUnlessForced)
{
    open(a);
    open(b);
    mgr.ActivateForm(&a);
    a.agrees = false;
    // The spies are created after the windows are opened, so they count only what follows.
    QSignalSpy activated(&mgr, &clsFormMgr::FormActivated);
    QSignalSpy deactivated(&mgr, &clsFormMgr::FormDeactivated);
    QSignalSpy closed(&mgr, &clsFormMgr::FormClosed);
    EXPECT_FALSE(mgr.ActivateForm(&b));
    EXPECT_EQ(mgr.CurrentForm(), &a);
    EXPECT_EQ(activated.count(), 0);

    ManagedForm* ref = &a;
    EXPECT_FALSE(mgr.CloseForm(ref, false));
    EXPECT_FALSE(a.unloaded);
    EXPECT_EQ(mgr.CurrentForm(), &a);

    // Forced: closes without the window's own DeactivateForm, and gives back its actions.
    clsAction owned;
    owned.Name = "FileSave";
    actions.AddAction(owned);
    actions.TakeOwnership("FileSave", a.Handle());
    host.active = &b;
    // Drops the entries of the earlier calls, so the log shows the forced close alone.
    a.log.clear();
    ASSERT_TRUE(mgr.CloseForm(ref, true));
    EXPECT_FALSE(a.log.contains("deactivate"));
    EXPECT_EQ(deactivated.count(), 0);
    EXPECT_EQ(closed.count(), 1);
    // Owner 0 means that no window holds the action any more.
    EXPECT_EQ(actions.GetAction("FileSave")->Owner(), 0);
    EXPECT_EQ(ref, &b);
}

TEST_F(FormMgrTest, AWindowFailingToLetGoStaysCurrentAndTheFailureIsShown)
{
    open(a);
    open(b);
    mgr.ActivateForm(&a);
    a.failsToLetGo = "the pending row cannot be stored";
    QSignalSpy deactivated(&mgr, &clsFormMgr::FormDeactivated);
    // The exception must not leave the manager: it becomes a false result and one dialog, and the
    // switch is not made.
    EXPECT_FALSE(mgr.ActivateForm(&b));
    EXPECT_EQ(mgr.CurrentForm(), &a);
    EXPECT_EQ(deactivated.count(), 0);
    ASSERT_EQ(dialogs.Shown().size(), 1);
    EXPECT_EQ(dialogs.Shown()[0].title, "Error in module clsFormMgr.DeactivateForm");
    EXPECT_EQ(dialogs.Shown()[0].text, "the pending row cannot be stored");
    EXPECT_EQ(dialogs.Shown()[0].Icon(), vbExclamation);
}

TEST_F(FormMgrTest, ReactivatingTheCurrentWindowDoesNotAskIt)
{
    open(a);
    QSignalSpy activated(&mgr, &clsFormMgr::FormActivated);
    a.log.clear();
    EXPECT_TRUE(mgr.ActivateForm(&a));
    // Neither "validate" nor "deactivate" appears, yet FormActivated is still raised.
    EXPECT_EQ(a.log, QStringList{"activate"});
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(FormMgrTest, NestedCloseBeeps)
{
    open(a);
    open(b);
    // Starts as true, so the false checked below must come from the close tried inside onUnload.
    // That inner close is refused with a beep, while the outer one still finishes.
    bool nested = true;
    a.onUnload = [&] {
        ManagedForm* other = &b;
        nested = mgr.CloseForm(other, false);
    };
    mgr.ActivateForm(&a);
    ManagedForm* ref = &a;
    ASSERT_TRUE(mgr.CloseForm(ref, false));
    EXPECT_FALSE(nested);
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(FormMgrTest, Finds)
{
    b.queryName = "Unnamed1";
    c.queryName = "Unnamed2";
    open(a);
    open(b);
    open(c);
    // With no key given, the first matching window is found.
    EXPECT_EQ(mgr.FindFormByNameAndLogicalRecordSqlKey("frmQuery", "", ""), &b);
    // For frmQuery the last value is compared with the query name, and the record name "x" does
    // not prevent the match.
    EXPECT_EQ(mgr.FindFormByNameAndLogicalRecordSqlKey("frmQuery", "x", "Unnamed2"), &c);
    // Both query windows match; the one opened last, which is also the current one, is returned.
    EXPECT_EQ(mgr.FindFormByName("frmQuery"), &c);
    EXPECT_EQ(mgr.FindFormByNameAndLogicalRecordSqlKey("frmTreeView", "Certification", "CertificationID = 1"), &a);
    // Record names must match in exact case, as must form names in the last check.
    EXPECT_EQ(mgr.FindFormByNameAndLogicalRecordSqlKey("frmTreeView", "certification", "CertificationID = 1"),
              nullptr);
    EXPECT_EQ(mgr.FindFormByLogicalRecordSqlKey("Certification", "CertificationID = 1"), &a);
    EXPECT_EQ(mgr.FindFormByName("frmtreeview"), nullptr);
}

TEST_F(FormMgrTest, WindowMenuClickAndCaptions)
{
    open(a);
    open(b);
    // Entries count from 0 in the order of opening, so this is a; with two entries, 5 below is
    // ignored.
    mgr.WindowMenuItemClick(0);
    EXPECT_EQ(mgr.CurrentForm(), &a);
    mgr.WindowMenuItemClick(5);  // no such entry
    EXPECT_EQ(mgr.CurrentForm(), &a);
    b.caption = "Query - All Transmitters";
    // Setting the caption tells the manager nothing, so this call carries the new text to the
    // menu.
    mgr.UpdateMenuCaption(&b);
    EXPECT_EQ(captions()[1], "Query - All Transmitters");
}

}  // namespace
