/*
 * Holds the commands by name and keeps their flags, their bound controls and the listening windows
 * in step. SetMainForm reads the main window's menu items, toolbars and buttons into actions named
 * by their Tags. After that a click goes through DoClick and comes out as ActionInvoked, while the
 * show, hide, enable and disable calls set the flag, then the controls, then emit
 * ActionStateChange. Methods that look an action up through FindAction show the user a message
 * when the name is unknown. Showing and hiding also redraw the menu bar unless the suppress flag
 * is set.
 */
#include "shell/clsActionMgr.h"
#include "shell/MainWindowLogic.h"

#include "shared/DialogService.h"

namespace {
// Insertions, removals and lookups in m_actions must all go through this, or a name would be
// missed when its letter case differs.
QString Key(const QString& name) { return name.toLower(); }
}  // namespace

clsActionMgr::clsActionMgr(QObject* parent) : QObject(parent) {}
clsActionMgr::~clsActionMgr() = default;

QList<clsAction*> clsActionMgr::Actions() const
{
    // The pointers stay owned by the manager; one is good only until its action is removed.
    QList<clsAction*> list;
    for (const auto& a : m_order)
        list.append(a.get());
    return list;
}

clsAction* clsActionMgr::GetAction(const QString& actionName) const
{
    const auto it = m_actions.constFind(Key(actionName));
    return it == m_actions.constEnd() ? nullptr : it->get();
}

QString clsActionMgr::CommandCaption(const QString& actionName) const
{
    const clsAction* a = GetAction(actionName);
    // The menu item comes first; the button is asked only when there is no menu item or no caption
    // of it has any text left.
    for (const ActionControl* c : {a ? a->Menu : nullptr, a ? a->Button : nullptr}) {
        if (!c)
            continue;
        QStringList path;
        for (const QString& caption : c->Captions())
            path << MainWindowLogic::PlainCaption(caption);
        path.removeAll(QString());
        if (!path.isEmpty())
            return path.join(QStringLiteral(", "));
    }
    return actionName;
}

clsAction* clsActionMgr::FindAction(const QString& actionName)
{
    clsAction* action = GetAction(actionName);
    if (!action)
        Dialogs().MsgBox(QStringLiteral("Invalid ActionName ") + actionName, vbOKOnly | vbExclamation);
    return action;
}

clsAction* clsActionMgr::GetOrCreateAction(const QString& actionName)
{
    if (clsAction* a = GetAction(actionName))
        return a;
    // A new action starts disabled, invisible and without controls; the caller fills in the rest.
    clsAction fresh;
    fresh.Name = actionName;
    AddAction(fresh);
    return GetAction(actionName);
}

void clsActionMgr::AddAction(const clsAction& action)
{
    // The first action of a name wins: adding "filenew" after "FileNew" changes nothing.
    if (m_actions.contains(Key(action.Name)))
        return;
    // The list and the hash share this one object, so a change made through either is seen in
    // both.
    auto stored = std::make_shared<clsAction>(action);
    m_actions.insert(Key(action.Name), stored);
    m_order.append(stored);
}

void clsActionMgr::RemoveAction(const QString& actionName)
{
    // For an unknown name take() gives a null pointer and the list stays as it is. Both containers
    // must let go of the action, or Actions() would still list one that GetAction no longer finds.
    auto stored = m_actions.take(Key(actionName));
    if (stored)
        m_order.removeOne(stored);
}

void clsActionMgr::SetMainForm(ActionHost* mainForm)
{
    m_mainForm = mainForm;
    // Null only drops the host. The actions keep the controls bound earlier, so those must live
    // for as long as states are still being changed.
    if (!mainForm)
        return;
    for (ActionControl* item : mainForm->MenuItems()) {
        if (item->Tag().isEmpty())
            continue;
        clsAction* a = GetOrCreateAction(item->Tag());
        a->Menu = item;
        a->Enabled = item->IsEnabled();
        a->Visible = item->IsVisible();
        // Menu items report no check style, so one that is checked at binding is taken for a
        // switch.
        a->Toggleable = item->IsChecked();
        a->Pressed = item->IsChecked();
    }
    for (ActionControl* bar : mainForm->Toolbars()) {
        clsAction* t = GetOrCreateAction(bar->Tag());
        t->Toolbar = bar;
        t->Toggleable = false;
        t->Visible = bar->IsVisible();
        t->Enabled = bar->IsEnabled();
        for (ActionControl* button : mainForm->ToolbarButtons(bar)) {
            if (button->Tag().isEmpty())
                continue;
            clsAction* a = GetOrCreateAction(button->Tag());
            // Runs after the menu items, so for a Tag that both carry the button decides
            // Toggleable and Pressed. Enabled and Visible are not read from the button and keep
            // their values.
            a->Button = button;
            a->Toggleable = button->IsCheckStyle();
            a->Pressed = button->IsChecked();
        }
    }
}

bool clsActionMgr::Enabled(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    return a && a->Enabled;
}
void clsActionMgr::SetEnabled(const QString& actionName, bool value)
{
    value ? EnableAction(actionName) : DisableAction(actionName);
}
bool clsActionMgr::Visible(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    return a && a->Visible;
}
void clsActionMgr::SetVisible(const QString& actionName, bool value)
{
    value ? ShowAction(actionName) : HideAction(actionName);
}
bool clsActionMgr::Pressed(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    return a && a->Pressed;
}
void clsActionMgr::SetPressedState(const QString& actionName, bool value)
{
    value ? SetPressed(actionName) : SetUnPressed(actionName);
}

bool clsActionMgr::DoClick(const QString& actionName, const Variant& info1, const Variant& info2,
                           const Variant& info3)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    // The switch flips before the signal goes out, so listeners already see the new state: an
    // unpressed switch arrives with Pressed true.
    if (a->Toggleable) {
        a->Pressed = !a->Pressed;
        if (a->Button)
            a->Button->SetChecked(a->Pressed);
        if (a->Menu)
            a->Menu->SetChecked(a->Pressed);
    }
    a->Info1 = info1;
    a->Info2 = info2;
    a->Info3 = info3;
    // The copy is taken after the Info values are set. A listener that clicks the same action
    // again, or removes it, does not change what the other listeners receive.
    const clsAction copy = a->Copy();
    emit ActionInvoked(copy);
    return true;
}

bool clsActionMgr::HideAction(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    a->Visible = false;
    // The flag is set even when no control is bound; a control already in the wanted state is not
    // touched. The signal follows in either case.
    for (ActionControl* c : {a->Menu, a->Button, a->Toolbar})
        if (c && c->IsVisible())
            c->SetVisible(false);
    emit ActionStateChange(a);
    if (!m_suppressRefresh)
        RefreshMenuBar();
    return true;
}

bool clsActionMgr::ShowAction(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    a->Visible = true;
    for (ActionControl* c : {a->Menu, a->Button, a->Toolbar})
        if (c && !c->IsVisible())
            c->SetVisible(true);
    emit ActionStateChange(a);
    if (!m_suppressRefresh)
        RefreshMenuBar();
    return true;
}

bool clsActionMgr::EnableAction(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    a->Enabled = true;
    for (ActionControl* c : {a->Menu, a->Button, a->Toolbar})
        if (c && !c->IsEnabled())
            c->SetEnabled(true);
    emit ActionStateChange(a);
    return true;
}

bool clsActionMgr::DisableAction(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    a->Enabled = false;
    for (ActionControl* c : {a->Menu, a->Button, a->Toolbar})
        if (c && c->IsEnabled())
            c->SetEnabled(false);
    emit ActionStateChange(a);
    return true;
}

bool clsActionMgr::SetToggleable(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    // A bound button settles whether the action is a switch; a call that contradicts its style is
    // refused without a signal. Without a button both calls succeed.
    if (a->Button && !a->Button->IsCheckStyle())
        return false;
    a->Toggleable = true;
    a->Pressed = false;
    emit ActionStateChange(a);
    return true;
}

bool clsActionMgr::SetNotToggleable(const QString& actionName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    if (a->Button && a->Button->IsCheckStyle())
        return false;
    a->Toggleable = false;
    a->Pressed = false;
    emit ActionStateChange(a);
    return true;
}

bool clsActionMgr::setPressedState(const QString& actionName, bool pressed, bool invoke)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    // An action without a button becomes a switch here. One whose button is no switch keeps its
    // Pressed value and its controls, yet the signal still goes out and the result is true.
    if (a->Toggleable || !a->Button) {
        a->Toggleable = true;
        a->Pressed = pressed;
        if (a->Menu)
            a->Menu->SetChecked(pressed);
        if (a->Button)
            a->Button->SetChecked(pressed);
    }
    // An invocation from here carries the Info values of the latest DoClick, since none are passed
    // in.
    if (invoke) {
        const clsAction copy = a->Copy();
        emit ActionInvoked(copy);
    } else {
        emit ActionStateChange(a);
    }
    return true;
}

bool clsActionMgr::SetPressed(const QString& actionName) { return setPressedState(actionName, true, false); }
bool clsActionMgr::SetUnPressed(const QString& actionName) { return setPressedState(actionName, false, false); }
bool clsActionMgr::ToggleDown(const QString& actionName) { return setPressedState(actionName, true, true); }
bool clsActionMgr::ToggleUp(const QString& actionName) { return setPressedState(actionName, false, true); }

bool clsActionMgr::TakeOwnership(const QString& actionName, WindowHandle owner)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    bool beeped = false;
    // Ownership is taken even when the warning sounds: with 5, 7 on the stack, a call for 5 leaves
    // 5, 7, 5 and beeps.
    a->TakeOwnership(owner, &beeped);
    if (beeped)
        beep();
    return true;
}

bool clsActionMgr::ReleaseOwnership(const QString& actionName, WindowHandle owner)
{
    clsAction* a = FindAction(actionName);
    return a && a->ReleaseOwnership(owner);
}

void clsActionMgr::ReleaseAllOwnership(WindowHandle owner)
{
    for (const auto& a : m_order)
        a->ReleaseOwnership(owner);
}

bool clsActionMgr::IsOwnedBy(const QString& actionName, WindowHandle testOwner)
{
    clsAction* a = FindAction(actionName);
    return a && a->IsOwnedBy(testOwner);
}

bool clsActionMgr::AddUser(const QString& actionName, const QString& userName)
{
    clsAction* a = FindAction(actionName);
    if (!a)
        return false;
    a->AddUser(userName);
    return true;
}

bool clsActionMgr::RemoveUser(const QString& actionName, const QString& userName)
{
    clsAction* a = FindAction(actionName);
    return a && a->RemoveUser(userName);
}

bool clsActionMgr::IsUsedBy(const QString& actionName, const QString& userName) const
{
    // GetAction rather than FindAction, so asking about an unknown name gives false without a
    // message.
    clsAction* a = GetAction(actionName);
    return a && a->IsUsedBy(userName);
}

void clsActionMgr::PopupMenu(QObject* window, const QString& actionName, int flags, int x, int y,
                             ActionControl** boldCommand)
{
    clsAction* a = FindAction(actionName);
    if (!a || !a->Menu || !m_mainForm)
        return;
    QList<int> args;
    // Arguments are passed by position, so the first omitted one ends the list: flags 2, x
    // omitted, y 30 gives just 2.
    for (int v : {flags, x, y}) {
        if (v == Omitted)
            break;
        args.append(v);
    }
    // The bold command goes with the position only, and only when there is one.
    const bool withBold = args.size() == 3 && boldCommand && *boldCommand;
    m_mainForm->PopupMenu(window, a->Menu, args, withBold ? boldCommand : nullptr);
}

void clsActionMgr::ConfigActionsForUser(const QString& userName)
{
    // The earlier value is put back at the end, so a caller that already holds back redraws keeps
    // doing so. Otherwise one redraw follows the loop instead of one for each action.
    const bool was = m_suppressRefresh;
    m_suppressRefresh = true;
    // Loops over a copy of the list, because the signals sent from ShowAction and HideAction may
    // lead a listener to add or remove actions. The shared pointers keep the objects alive
    // meanwhile.
    for (const auto& a : QList<std::shared_ptr<clsAction>>(m_order)) {
        if (a->IsUsedBy(userName))
            ShowAction(a->Name);
        else
            HideAction(a->Name);
    }
    m_suppressRefresh = was;
    if (!was)
        RefreshMenuBar();
}

void clsActionMgr::DisableActionsOnlyOf(const QString& userName)
{
    for (const auto& a : QList<std::shared_ptr<clsAction>>(m_order))
        if (a->Enabled && a->Users() == QStringList{userName})
            DisableAction(a->Name);
}

QHash<QString, bool> clsActionMgr::EnabledStatesOnlyOf(const QString& userName) const
{
    // Must be collected before DisableActionsOnlyOf runs; afterwards each of these states would
    // read false and RestoreEnabled would bring nothing back.
    QHash<QString, bool> states;
    for (const auto& a : m_order)
        if (a->Users() == QStringList{userName})
            states.insert(a->Name, a->Enabled);
    return states;
}

void clsActionMgr::RestoreEnabled(const QHash<QString, bool>& states)
{
    // Goes through EnableAction and DisableAction, so the controls follow and a signal is sent for
    // each entry found, even one whose state does not change.
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        SetEnabled(it.key(), it.value());
}

void clsActionMgr::EnableActionsOnlyOf(const QString& userName)
{
    // Enables them without regard to any states saved earlier, unlike RestoreEnabled.
    for (const auto& a : QList<std::shared_ptr<clsAction>>(m_order))
        if (!a->Enabled && a->Users() == QStringList{userName})
            EnableAction(a->Name);
}

void clsActionMgr::RefreshMenuBar()
{
    if (m_mainForm)
        m_mainForm->RedrawMenuBar();
}

void clsActionMgr::beep()
{
    // The warning sounds whether or not a main window is bound.
    if (m_mainForm)
        m_mainForm->Beep();
    else
        Dialogs().Beep();
}
