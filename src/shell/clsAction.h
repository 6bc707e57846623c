#pragma once
// One named command of the program: its bindings to the main window's menu item, toolbar button
// and toolbar, its states, the values of its latest click, which windows own it and which kinds
// of window use it.
#include "platform/core/Variant.h"

#include <QList>
#include <QString>
#include <QStringList>

// A window handle as the action and form managers compare them; 0 = nobody.
using WindowHandle = qint64;

// A control of the main window that an action drives. The ui implements it over menu items,
// toolbar buttons and toolbars; tests over plain objects.
class ActionControl
{
public:
    enum Kind { MenuItem, Button, Toolbar };
    virtual ~ActionControl() = default;
    virtual Kind ControlKind() const = 0;
    virtual QString Tag() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // Menu item: the check mark; button: pressed.
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    // A button of check style (a switch); menu items and toolbars answer False.
    virtual bool IsCheckStyle() const { return false; }
    // What the user reads on it: a menu item's captions from the menu bar down, a button's tip.
    virtual QStringList Captions() const { return {}; }
    // Gives a menu item a caption of its own (a window names what the command will open).
    virtual void SetCaption(const QString& caption) {}
};

class clsAction
{
public:
    QString Name;
    ActionControl* Menu = nullptr;
    ActionControl* Button = nullptr;
    ActionControl* Toolbar = nullptr;
    bool Enabled = false;
    bool Visible = false;
    bool Toggleable = false;
    bool Pressed = false;
    Variant Info1;
    Variant Info2;
    Variant Info3;

    // Top of the owner stack; 0 when nobody owns the action.
    WindowHandle Owner() const { return m_owners.isEmpty() ? 0 : m_owners.last(); }
    bool IsOwnedBy(WindowHandle owner) const { return m_owners.contains(owner); }
    // Pushes the owner unless it is on top already; *beeped tells whether it stood deeper.
    bool TakeOwnership(WindowHandle owner, bool* beeped = nullptr);
    bool ReleaseOwnership(WindowHandle owner);
    bool IsUsedBy(const QString& userName) const { return m_users.contains(userName); }
    void AddUser(const QString& userName);
    bool RemoveUser(const QString& userName) { return m_users.removeOne(userName); }
    clsAction Copy() const { return *this; }

    const QList<WindowHandle>& Owners() const { return m_owners; }
    const QStringList& Users() const { return m_users; }

private:
    QList<WindowHandle> m_owners;  // bottom first
    QStringList m_users;
};
