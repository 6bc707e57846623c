/*
 * Reads the pointer at construction and writes it back in Restore, which the destructor also runs;
 * both go through one shared function pair that SetScreen can replace.
 */
#include "shared/CWaitCursor.h"

#if __has_include("platform/waitwnd/MousePointer.h")
#include "platform/waitwnd/MousePointer.h"
#define KAVLO_HAVE_POINTER 1
#endif

namespace {
CWaitCursor::Screen& screen()
{
#ifdef KAVLO_HAVE_POINTER
    static CWaitCursor::Screen s{[] { return MousePointer::Get(); }, [](int p) { MousePointer::Set(p); }};
#else
    // Without the platform header the pointer reads as 0 and setting it does nothing.
    static CWaitCursor::Screen s{[] { return 0; }, [](int) {}};
#endif
    return s;
}
}  // namespace

void CWaitCursor::SetScreen(Screen s) { screen() = std::move(s); }

CWaitCursor::CWaitCursor() : m_saved(screen().get()) {}

CWaitCursor::~CWaitCursor() { Restore(); }

void CWaitCursor::SetCursor(int pointer) { screen().set(pointer); }

void CWaitCursor::Restore() { screen().set(m_saved); }
