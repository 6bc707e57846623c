#pragma once
// What the login and the new-agency dialogs decide, without their windows: the agency list, the
// role offered, the agency code of an entry, the Kye flag, role passwords and new agencies.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace LoginLogic {

// "True"/"False" in any case, or a number (0 = False). *ok is False for anything else, which
// then counts as False.
bool ReadBoolText(const QString& text, bool* ok = nullptr);

struct Setup {
    QStringList entries;  // "" first, then "code - name" ordered by code
    QStringList codes;    // the stored code of each entry ("" for the first)
    int selected = 0;     // the entry saved in Logon/Agency, else 0
    QString roleName;     // "Certifier", "ReviewEngineer" or "" (no role offered)
    QString roleCaption;  // "Login as Certifier", "Login as Review Engineer"
};
Setup Prepare(const ConnectionPtr& connection);

// The agency code of a list entry (trailing blanks removed): the text before the first " - ";
// an entry whose name is empty ("X -") gives the text before " -".
QString AgencyCodeOf(const QString& entry);
// The organisation's own agencies: exactly "CG", "N", "AR", "AF".
bool IsKyeAgency(const QString& code);
// True when a row of Agency has that code.
bool AgencyExists(const ConnectionPtr& connection, const QString& code);

// The role password: checked against the stored hash, or set on the first use (typed twice).
enum class RoleCheck { Accepted, PasswordSet, Refused, Mismatch, Empty };
RoleCheck CheckRolePassword(const QString& role, const QString& password, const QString& confirmation);
// A role as the user reads it: "Certifier", "Review Engineer".
QString RoleDisplayName(const QString& role);
// The message for a refused check ("" for the accepted ones).
QString RoleCheckMessage(RoleCheck check, const QString& role);
// The confirmation that the first use set the role's password.
QString PasswordSetMessage(const QString& role);

// Adds an agency; returns "" on success, else the message for the user. The name and code are
// trimmed; the print name is stored only when not empty.
QString CreateAgency(const ConnectionPtr& connection, const QString& name, const QString& code,
                     const QString& printName);

}  // namespace LoginLogic
