/*
 * Lets the action and form managers run without a real window: tests set up fake controls and
 * windows, call a manager, then read the plain public fields it changed. One FakeHost serves both
 * managers and holds the active window, which FakeForm itself updates when it is activated or
 * unloaded. DataFolderTest adds a temporary folder and scripted dialogs for tests that need files.
 */
#pragma once
// Small stand-ins for the main window's controls and document windows, and a data folder.
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

struct FakeControl : ActionControl {
    FakeControl(Kind k, QString t, bool checkStyle = false) : kind(k), tag(std::move(t)), check(checkStyle) {}
    Kind ControlKind() const override { return kind; }
    QString Tag() const override { return tag; }
    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool e) override { enabled = e; }
    bool IsVisible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    bool IsChecked() const override { return checked; }
    void SetChecked(bool c) override { checked = c; }
    bool IsCheckStyle() const override { return check; }
    Kind kind;
    QString tag;
    bool check = false;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
};

struct FakeHost : ActionHost, FormMgrHost {
    QList<ActionControl*> MenuItems() const override { return menus; }
    QList<ActionControl*> Toolbars() const override { return toolbars; }
    // The toolbar asked about is ignored, so a host with two toolbars would report the same
    // buttons for both.
    QList<ActionControl*> ToolbarButtons(ActionControl*) const override { return buttons; }
    void RedrawMenuBar() override { ++redraws; }
    void Beep() override { ++beeps; }
    void PopupMenu(QObject*, ActionControl*, const QList<int>& a, ActionControl** bold) override
    {
        popupArgs = a;
        // The pointer is followed during the call, so popupBold keeps the control itself and not
        // the address of the caller's variable.
        popupBold = bold ? *bold : nullptr;
    }
    void SetWindowMenuItems(const QList<WindowItem>& items) override { windowItems = items; }
    ManagedForm* ActiveChild() const override { return active; }

    QList<ActionControl*> menus, toolbars, buttons;
    int redraws = 0;
    int beeps = 0;
    QList<int> popupArgs;
    ActionControl* popupBold = nullptr;
    QList<WindowItem> windowItems;
    ManagedForm* active = nullptr;
};

// A document window that records what the form manager asked of it.
struct FakeForm : ManagedForm {
    // The host is borrowed and must outlive the form, because ActivateForm and Unload write to it.
    FakeForm(FakeHost* h, QString name, WindowHandle handle, QString lr = {}, QString key = {})
        : host(h), formName(std::move(name)), hwnd(handle), logicalRecord(std::move(lr)), sqlKey(std::move(key))
    {
    }
    QString FormName() const override { return formName; }
    WindowHandle Handle() const override { return hwnd; }
    // Without a set caption the name and handle are joined: "frmQuery" with handle 12 reads
    // "frmQuery12".
    QString Caption() const override { return caption.isEmpty() ? formName + QString::number(hwnd) : caption; }
    QString LogicalRecordName() const override { return logicalRecord; }
    QString LogicalRecordSqlKey() const override { return sqlKey; }
    QString QueryName() const override { return queryName; }
    void SetFormMgr(clsFormMgr* m) override { formMgr = m; }
    void SetActionMgr(clsActionMgr* m) override { actionMgr = m; }
    void ActivateForm() override
    {
        log << QStringLiteral("activate");
        host->active = this;
    }
    void DeactivateForm() override
    {
        // Logged before the throw, so the log shows the attempt even when it fails.
        log << QStringLiteral("deactivate");
        if (!failsToLetGo.isEmpty())
            throw std::runtime_error(failsToLetGo.toStdString());
    }
    bool Validate() override
    {
        log << QStringLiteral("validate");
        return agrees;
    }
    bool IsVisible() const override { return visible; }
    void Show() override { visible = true; }
    void SetFocus() override {}
    bool SetFocusToControl(const QString& name) override
    {
        focused = name;
        // The name "nosuch" plays the part of a control that is not there; it is still recorded in
        // focused.
        return name != QLatin1String("nosuch");
    }
    void Unload() override
    {
        log << QStringLiteral("unload");
        unloaded = true;
        // Cleared only while this window is still the active one. A test may name the next active
        // window before closing this one, and that choice survives.
        if (host->active == this)
            host->active = nullptr;
        // Runs last, when the window already counts as unloaded but the manager's call to Unload
        // has not returned, so a test can call the manager again from inside a close.
        if (onUnload)
            onUnload();
    }

    FakeHost* host;
    QString formName;
    WindowHandle hwnd;
    QString logicalRecord, sqlKey, queryName, caption, focused;
    QString failsToLetGo;   // DeactivateForm fails with this description when set
    bool visible = false;
    bool agrees = true;
    bool unloaded = false;
    clsFormMgr* formMgr = nullptr;
    clsActionMgr* actionMgr = nullptr;
    QStringList log;
    std::function<void()> onUnload;
};

// A fresh data folder (the program's data folder while the test runs).
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { modKavloUtilities::SetDataPath(dir.path()); }
    // The data path outlives the fixture object, so it is reset here before dir removes the
    // folder.
    void TearDown() override { modKavloUtilities::SetDataPath(QString()); }
    // Replaces the whole file. The method returns void because ASSERT_TRUE needs that; a failed
    // open marks the test as failed but ends only this method, not the caller.
    void writeFile(const QString& name, const QByteArray& text)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
};
