#include "shared/clsWaitWindow.h"

#include "shared/modKavloUtilities.h"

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
    const bool changed = hidden != m_cancelHidden;
    m_cancelHidden = hidden;
    if (m_open && changed)
        lib().HideCancelButton(hidden);
}

bool clsWaitWindow::CreateWaitWindow(int windowType, int total, const QString& message1, const QString& message2,
                                     const QString& title)
{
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
    m_canceled = !made;
    m_open = made;
    return made;
}

bool clsWaitWindow::UpdateWaitWindow(int current, const QString& message1, const QString& message2)
{
    if (message1 != QLatin1String("#"))
        m_msg1 = message1;
    if (message2 != QLatin1String("#"))
        m_msg2 = message2;
    if (!m_open)
        CreateWaitWindow(0, 0, m_msg1, m_msg2, QString());
    m_count = current;
    lib().UpdateWait(current, m_msg1, m_msg2);
    lib().WaitPump();
    m_canceled = lib().WaitCancelled();
    return m_canceled;
}

bool clsWaitWindow::PollCanceled()
{
    if (!m_open)
        return m_canceled;
    lib().WaitPumpAlone();
    m_canceled = lib().WaitCancelled();
    return m_canceled;
}

void clsWaitWindow::CloseWaitWindow()
{
    if (m_open)
        lib().WaitGoAway();
    m_open = false;
}
