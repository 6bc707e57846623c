/*
 * Stores each right under its lower-case key together with its spelling, so adding ignores letter
 * case while a test needs the exact name.
 */
#include "shell/clsAccessRights.h"

bool clsAccessRights::HasAccessRight(const QString& accessRightName) const
{
    const auto it = m_rights.constFind(accessRightName.toLower());
    return it != m_rights.constEnd() && *it == accessRightName;
}

void clsAccessRights::AddAccessRight(const QString& accessRightName)
{
    if (!m_rights.contains(accessRightName.toLower()))
        m_rights.insert(accessRightName.toLower(), accessRightName);
}

bool clsAccessRights::HasAccess(const QString& accessRightNames) const
{
    if (accessRightNames.isEmpty())
        return true;
    // Empty pieces are kept: "A|" also asks for a right named "".
    for (const QString& piece : accessRightNames.split(QLatin1Char('|')))
        if (!HasAccessRight(piece))
            return false;
    return true;
}
