#include "controls/ui/PendingClassPicks.h"

#include <QAbstractButton>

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
    const auto it = m_pending.find(chooser);
    const bool pending = it != m_pending.end() && it->second == chooser->HostSets();
    if (it != m_pending.end() && !pending) {
        // The window set the chooser anew since the pick: the pick stays, an edit like any other.
        m_pending.erase(chooser);
        ++m_changes;
    }
    if (chooser->Restoring()) {
        if (!pending) {
            // Putting back a class stored or set over since is an edit of its own.
            Changed();
            return;
        }
        m_pending.erase(chooser);
        if (m_pending.empty() && m_changes == m_changesAtPicks)
            SetApply(m_applyBefore);
        return;
    }
    if (m_pending.empty()) {
        m_applyBefore = m_apply && m_apply->isEnabled();
        m_changesAtPicks = m_changes;
    }
    m_pending[chooser] = chooser->HostSets();
    SetApply(true);
}

void PendingClassPicks::Clear()
{
    m_pending.clear();
    SetApply(false);
}
