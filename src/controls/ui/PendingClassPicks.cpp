#include "controls/ui/PendingClassPicks.h"

#include <QAbstractButton>

#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"

void PendingClassPicks::SetApply(bool enabled)
{
    if (m_apply)
        m_apply->setEnabled(enabled);
}

void PendingClassPicks::Changed()
{
    ++m_changes;
    SetApply(true);
}

void PendingClassPicks::Picked(const qv7dcClassification* chooser)
{
    if (chooser->Restoring())
        TakenBack(chooser, chooser->HostSets(), true);
    else
        Pending(chooser, chooser->HostSets());
}

void PendingClassPicks::Typed(const StdUnits2* box)
{
    Typed(box, box->Core().Showings());
}

void PendingClassPicks::TypingTakenBack(const StdUnits2* box)
{
    TypingTakenBack(box, box->Core().Showings());
}

void PendingClassPicks::Typed(const QObject* box, int showing)
{
    Pending(box, showing);
}

void PendingClassPicks::TypingTakenBack(const QObject* box, int showing)
{
    // The box shows its text again: nothing of the value changed, whatever was pending.
    TakenBack(box, showing, false);
}

bool PendingClassPicks::IsPending(const QObject* source, int state)
{
    const auto it = m_pending.find(source);
    if (it == m_pending.end())
        return false;
    if (it->second == state)
        return true;
    // The source was set anew since the edit: the edit stays, an edit like any other.
    m_pending.erase(it);
    ++m_changes;
    return false;
}

void PendingClassPicks::Pending(const QObject* source, int state)
{
    IsPending(source, state);
    if (m_pending.empty()) {
        m_applyBefore = m_apply && m_apply->isEnabled();
        m_changesAtPicks = m_changes;
    }
    m_pending[source] = state;
    SetApply(true);
}

void PendingClassPicks::TakenBack(const QObject* source, int state, bool otherwiseAnEdit)
{
    if (!IsPending(source, state)) {
        // Putting back a class stored or set over since is an edit of its own.
        if (otherwiseAnEdit)
            Changed();
        return;
    }
    m_pending.erase(source);
    if (m_pending.empty() && m_changes == m_changesAtPicks)
        SetApply(m_applyBefore);
}

void PendingClassPicks::Clear()
{
    m_pending.clear();
    SetApply(false);
}
