/*
 * Drives a wait window through a replaceable library: the platform's window where its header
 * exists, otherwise a silent substitute that reports success. The object keeps its own texts,
 * count and cancel state, and its setters forward a change only while a window is open. An update
 * stores the lines, opens a window if needed, redraws, handles events at a limited rate and reads
 * the cancel state; closing or destruction takes the window down. The library pointer and the
 * event timing are shared by all instances and have no locking.
 */
#include "shared/clsWaitWindow.h"

#include "shared/modKavloUtilities.h"

#include <QElapsedTimer>

#include <algorithm>

#if __has_include("platform/waitwnd/KavloWaitWnd.h")
#include "platform/waitwnd/KavloWaitWnd.h"
#define KAVLO_HAVE_WAITWND 1
#endif

namespace {

#ifdef KAVLO_HAVE_WAITWND
class PlatformWaitWindow final : public WaitWindowLibrary
{
public:
    bool MakeWait(int t) override { return KavloWaitWnd::MakeWait(t); }
    bool WaitInit(int total, const QString& m1, const QString& m2, bool hidden) override
    {
        return KavloWaitWnd::WaitInit(total, m1, m2, hidden);
    }
    bool SetWaitTitle(const QString& t) override { return KavloWaitWnd::SetWaitTitle(t); }
    bool SetWaitMsg1(const QString& t) override { return KavloWaitWnd::SetWaitMsg1(t); }
    bool SetWaitMsg2(const QString& t) override { return KavloWaitWnd::SetWaitMsg2(t); }
    bool HideCancelButton(bool h) override { return KavloWaitWnd::HideCancelButton(h); }
    bool UpdateWait(int c, const QString& m1, const QString& m2) override { return KavloWaitWnd::UpdateWait(c, m1, m2); }
    void WaitPump() override { KavloWaitWnd::WaitPump(); }
    void WaitPumpAlone() override { KavloWaitWnd::WaitPumpAlone(); }
    bool WaitCancelled() override { return KavloWaitWnd::WaitCancelled(); }
    void WaitGoAway() override { KavloWaitWnd::WaitGoAway(); }
};
#else
// Without the platform window nothing is shown and nothing is cancelled.
class PlatformWaitWindow final : public WaitWindowLibrary
{
public:
    bool MakeWait(int) override { return true; }
    bool WaitInit(int, const QString&, const QString&, bool) override { return true; }
    bool SetWaitTitle(const QString&) override { return true; }
    bool SetWaitMsg1(const QString&) override { return true; }
    bool SetWaitMsg2(const QString&) override { return true; }
    bool HideCancelButton(bool) override { return true; }
    bool UpdateWait(int, const QString&, const QString&) override { return true; }
    void WaitPump() override {}
    bool WaitCancelled() override { return false; }
    void WaitGoAway() override {}
};
#endif

WaitWindowLibrary* g_library = nullptr;
// When events were last handled for a wait window's step, and how often they are.
QElapsedTimer g_pumped;
qint64 g_pumpCost = 0;  // milliseconds the last handling took
constexpr qint64 kWaitPumpIntervalMs = 40;

// The library is looked up on each call, so one installed while a window is open receives that
// window's later calls, WaitGoAway included.
WaitWindowLibrary& lib()
{
    static PlatformWaitWindow platform;
    return g_library ? *g_library : platform;
}

}  // namespace

WaitWindowLibrary* SetWaitWindowLibrary(WaitWindowLibrary* library)
{
    WaitWindowLibrary* previous = g_library;
    g_library = library;
    return previous;
}

clsWaitWindow::~clsWaitWindow() { CloseWaitWindow(); }

void clsWaitWindow::Msg1(const QString& text)
{
    m_msg1 = text;
    if (m_open)
        lib().SetWaitMsg1(text);
}

void clsWaitWindow::Msg2(const QString& text)
{
    m_msg2 = text;
    if (m_open)
        lib().SetWaitMsg2(text);
}

void clsWaitWindow::Title(const QString& text)
{
    m_title = text;
    if (m_open)
        lib().SetWaitTitle(text);
}

void clsWaitWindow::CancelButtonVisible(bool visible)
{
    const bool hidden = !visible;
    // The flag is stored even with no window open, because WaitInit receives it later; an
    // unchanged value makes no library call.
    const bool changed = hidden != m_cancelHidden;
    m_cancelHidden = hidden;
    if (m_open && changed)
        lib().HideCancelButton(hidden);
}

bool clsWaitWindow::CreateWaitWindow(int windowType, int total, const QString& message1, const QString& message2,
                                     const QString& title)
{
    // The library calls carry no window handle, so this object's earlier window goes before a new
    // one is made.
    if (m_open) {
        lib().WaitGoAway();
        m_open = false;
    }
    m_type = windowType;
    lib().MakeWait(windowType);
    m_msg1 = message1;
    m_msg2 = message2;
    m_total = total;
    m_count = 0;
    const bool made = lib().WaitInit(total, message1, message2, m_cancelHidden);
    m_title = title.isEmpty() ? modKavloUtilities::ProgramName() : title;
    lib().SetWaitTitle(m_title);
    // A failed creation counts as cancelled: PollCanceled then returns true without asking the
    // library.
    m_canceled = !made;
    m_open = made;
    // An invalid timer makes the first update handle events at once, whatever the timing of the
    // window before.
    g_pumped.invalidate();
    g_pumpCost = 0;
    return made;
}

bool clsWaitWindow::UpdateWaitWindow(int current, const QString& message1, const QString& message2)
{
    if (message1 != QLatin1String("#"))
        m_msg1 = message1;
    if (message2 != QLatin1String("#"))
        m_msg2 = message2;
    // Creation resets the count and sets the title to the program name, so m_count is stored only
    // after it.
    if (!m_open)
        CreateWaitWindow(0, 0, m_msg1, m_msg2, QString());
    m_count = current;
    lib().UpdateWait(current, m_msg1, m_msg2);
    // Events are handled a few times a second, not per step, and never for more than a fifth of
    // the time: a walk of thousands of rows would otherwise spend its time repainting (handling
    // the events can cost more than the step), and the window still answers Cancel at once.
    if (!g_pumped.isValid() || g_pumped.elapsed() >= std::max(kWaitPumpIntervalMs, 4 * g_pumpCost)) {
        // After a handling of 5 ms the wait stays at 40 ms; after one of 30 ms it grows to 120,
        // which is 30 ms out of 150.
        QElapsedTimer cost;
        cost.start();
        lib().WaitPump();
        g_pumpCost = cost.elapsed();
        // Restarted after the handling, so its own duration does not use up the interval.
        g_pumped.start();
    }
    m_canceled = lib().WaitCancelled();
    return m_canceled;
}

bool clsWaitWindow::PollCanceled()
{
    if (!m_open)
        return m_canceled;
    // Unlike an update, this handles events on each call and leaves the shared timing alone.
    lib().WaitPumpAlone();
    m_canceled = lib().WaitCancelled();
    return m_canceled;
}

void clsWaitWindow::CloseWaitWindow()
{
    // A second call, such as the destructor's after an explicit close, does nothing here. The
    // texts, count and cancel state stay readable.
    if (m_open)
        lib().WaitGoAway();
    m_open = false;
}
