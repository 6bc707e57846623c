#pragma once
// The wait window: one per program, on the user's thread. A window of type 0 shows its two lines;
// type 1 also shows a progress bar of the current step against the total. WaitPump keeps the
// window (and the rest of the program) alive during long work, so a click on Cancel is seen.
#include <QString>

class QWidget;

namespace KavloWaitWnd {

// Prepares a window of that type (0 plain, 1 with progress).
bool MakeWait(int windowType);
// Shows the window; True when it exists.
bool WaitInit(int total, const QString& msg1, const QString& msg2, bool cancelHidden);
bool SetWaitTitle(const QString& title);
bool SetWaitMsg1(const QString& text);
bool SetWaitMsg2(const QString& text);
bool HideCancelButton(bool hidden);
// Shows the step (against the total for type 1) and the two lines.
bool UpdateWait(int current, const QString& msg1, const QString& msg2);
// Processes pending events.
void WaitPump();
// Processes pending events with input to every window but the wait window held back (dropped),
// for a caller that must not be entered again meanwhile (a database statement that is running).
void WaitPumpAlone();
// True once the user pressed Cancel (until the next WaitInit).
bool WaitCancelled();
// Closes the window.
void WaitGoAway();

// The window while it exists (for tests and for placing it); nullptr otherwise.
QWidget* Window();

} // namespace KavloWaitWnd
