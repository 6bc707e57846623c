/*
 * Keeps the owners as a stack that may hold one window several times, and the users as a list
 * without duplicates.
 */
#include "shell/clsAction.h"

bool clsAction::TakeOwnership(WindowHandle owner, bool* beeped)
{
    if (beeped)
        *beeped = false;
    if (!m_owners.isEmpty() && m_owners.last() == owner)
        return true;
    if (m_owners.contains(owner) && beeped)
        *beeped = true;
    m_owners.append(owner);
    return true;
}

bool clsAction::ReleaseOwnership(WindowHandle owner)
{
    // Only the topmost entry goes: 5, 7, 5 becomes 5, 7.
    const qsizetype at = m_owners.lastIndexOf(owner);
    if (at < 0)
        return false;
    m_owners.removeAt(at);
    return true;
}

void clsAction::AddUser(const QString& userName)
{
    if (!m_users.contains(userName))
        m_users.append(userName);
}
