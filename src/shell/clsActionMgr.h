#pragma once
// The command bus: one clsAction per name (names match without regard to case), bound to the
// main window's menu items and toolbar buttons by their Tags, states kept in step with them, and
// every click turned into ActionInvoked for every listening window.
#include "shell/clsAction.h"

#include <QHash>
#include <QObject>
#include <memory>

class QObject;

// What the manager needs of the main window.
class ActionHost
{
public:
    virtual ~ActionHost() = default;
    // Menu items in control order, the toolbars, and each toolbar's buttons.
    virtual QList<ActionControl*> MenuItems() const = 0;
    virtual QList<ActionControl*> Toolbars() const = 0;
    virtual QList<ActionControl*> ToolbarButtons(ActionControl* toolbar) const = 0;
    virtual void RedrawMenuBar() {}
    virtual void Beep() {}
    // Shows the menu item as a pop-up menu of the window with the arguments given (flags, x, y);
    // a bold command, when given, is the menu's default item and holds what the pop-up leaves in it.
    virtual void PopupMenu(QObject* window, ActionControl* menu, const QList<int>& arguments,
                           ActionControl** boldCommand = nullptr) {}
    // Shift 1, Ctrl 2, Alt 4, for the keys held down now.
    virtual int ShiftState() const { return 0; }
};

class clsActionMgr : public QObject
{
    Q_OBJECT

public:
    static constexpr int Omitted = -99999;

    explicit clsActionMgr(QObject* parent = nullptr);
    ~clsActionMgr() override;

    ActionHost* MainForm() const { return m_mainForm; }
    // Binds the host's menu items, toolbars and buttons that carry a Tag.
    void SetMainForm(ActionHost* mainForm);
    // In registration order.
    QList<clsAction*> Actions() const;

    bool Enabled(const QString& actionName);
    void SetEnabled(const QString& actionName, bool value);
    bool Visible(const QString& actionName);
    void SetVisible(const QString& actionName, bool value);
    bool Pressed(const QString& actionName);
    void SetPressedState(const QString& actionName, bool value);
    bool SuppressRefreshMenuBar() const { return m_suppressRefresh; }
    void SetSuppressRefreshMenuBar(bool value) { m_suppressRefresh = value; }
    bool NoPrompt() const { return m_noPrompt; }
    void SetNoPrompt(bool value) { m_noPrompt = value; }

    bool DoClick(const QString& actionName, const Variant& info1 = Empty(), const Variant& info2 = Empty(),
                 const Variant& info3 = Empty());
    bool HideAction(const QString& actionName);
    bool ShowAction(const QString& actionName);
    bool EnableAction(const QString& actionName);
    bool DisableAction(const QString& actionName);
    bool SetToggleable(const QString& actionName);
    bool SetNotToggleable(const QString& actionName);
    bool SetPressed(const QString& actionName);
    bool SetUnPressed(const QString& actionName);
    bool ToggleDown(const QString& actionName);
    bool ToggleUp(const QString& actionName);
    clsAction* GetAction(const QString& actionName) const;
    // The command as the user knows it: its place in the menus ("File, New, Query"), else its
    // button's tip, else its name.
    QString CommandCaption(const QString& actionName) const;
    void AddAction(const clsAction& action);
    void RemoveAction(const QString& actionName);
    bool TakeOwnership(const QString& actionName, WindowHandle owner);
    bool ReleaseOwnership(const QString& actionName, WindowHandle owner);
    void ReleaseAllOwnership(WindowHandle owner);
    bool IsOwnedBy(const QString& actionName, WindowHandle testOwner);
    bool AddUser(const QString& actionName, const QString& userName);
    bool RemoveUser(const QString& actionName, const QString& userName);
    bool IsUsedBy(const QString& actionName, const QString& userName) const;
    void PopupMenu(QObject* window, const QString& actionName, int flags = Omitted, int x = Omitted,
                   int y = Omitted, ActionControl** boldCommand = nullptr);
    // Shift 1 + Ctrl 2 + Alt 4 for the keys held down; 0 without a main window to ask.
    int GetShiftState() const { return m_mainForm ? m_mainForm->ShiftState() : 0; }
    void ConfigActionsForUser(const QString& userName);
    // Disables every action that windows of this kind alone use: while none of them is in front,
    // none of these commands can act, so scripts find them not enabled.
    void DisableActionsOnlyOf(const QString& userName);
    // The enabled state of each action that windows of this kind alone use, to be put back with
    // RestoreEnabled when such a window comes to the front again.
    QHash<QString, bool> EnabledStatesOnlyOf(const QString& userName) const;
    void RestoreEnabled(const QHash<QString, bool>& states);
    void EnableActionsOnlyOf(const QString& userName);
    void RefreshMenuBar();

signals:
    // A copy of the action, made for this one delivery.
    void ActionInvoked(const clsAction& action);
    void ActionStateChange(clsAction* action);

private:
    clsAction* FindAction(const QString& actionName);
    clsAction* GetOrCreateAction(const QString& actionName);
    bool setPressedState(const QString& actionName, bool pressed, bool invoke);
    void beep();

    ActionHost* m_mainForm = nullptr;
    QList<std::shared_ptr<clsAction>> m_order;
    QHash<QString, std::shared_ptr<clsAction>> m_actions;  // by lower-case name
    bool m_suppressRefresh = false;
    bool m_noPrompt = false;
};
