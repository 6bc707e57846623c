#pragma once
// The page keys of a tabbed window: Ctrl+Tab and Ctrl+Page Down turn its tab control to the next
// page, Ctrl+Shift+Tab and Ctrl+Page Up to the previous one, from whichever control of the window
// has the focus (a grid, a box, a button below the tabs). Disabled and hidden pages are passed
// over and the turn wraps around, as the tab control's own Ctrl+Tab does. The focus in the page
// turned away moves to the first control of the page shown; elsewhere it stays. A control that
// uses one of these keys itself takes it first.
class QKeyEvent;
class QTabWidget;
class QWidget;

namespace TabPageKeys
{
// The keys reach `tabs` from every control inside `scope` (the window that holds the tabs).
void Install(QTabWidget* tabs, QWidget* scope);
// +1 for a key that turns to the next page, -1 to the previous one, 0 for any other key.
int Direction(const QKeyEvent& event);
// Shows or hides a page, for a role or a state: a hidden page is disabled too, so that no key
// reaches it (the tab control's own keys pass over disabled pages only) nor any control on it.
void ShowPage(QTabWidget* tabs, int index, bool shown);
}
