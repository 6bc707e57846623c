/*
 * Makes the decisions behind logging in and adding an agency, and returns plain results or message
 * texts to show. The agency list is built as "code - name" entries, and AgencyCodeOf reverses that
 * form, so the two must change together; CreateAgency refuses codes that would break the round
 * trip. Role passwords follow one path for both first use and later checks, depending on whether a
 * password is already set.
 */
#include "shell/LoginLogic.h"

#include "shared/GeneralSettings.h"
#include "shared/IniFile.h"
#include "shared/modAdoUtilities.h"
#include "shell/RolePasswords.h"
#include "shell/clsAccessRights.h"

namespace LoginLogic {

bool ReadBoolText(const QString& text, bool* ok)
{
    return GeneralSettings::TextToBool(text, false, ok);
}

// Needs an open connection, as it is used without a test. Entries and codes grow in step, so one
// index serves both lists, and index 0 is the blank choice.
Setup Prepare(const ConnectionPtr& connection)
{
    Setup s;
    s.entries.append(QString());
    s.codes.append(QString());
    RecordsetPtr rs = connection->Execute(QStringLiteral("SELECT Agency, AgencyName FROM Agency ORDER BY Agency"));
    while (!rs->IsEOF()) {
        const QString code =
            CStr(modAdoUtilities::FieldValueNullToDefault(rs->Fields(QStringLiteral("Agency")), false));
        s.codes.append(code);
        s.entries.append(code + QStringLiteral(" - ") +
                         CStr(modAdoUtilities::FieldValueNullToDefault(rs->Fields(QStringLiteral("AgencyName")), false)));
        rs->MoveNext();
    }
    modAdoUtilities::ReleaseRecordset(rs);
    IniFile ini;
    ini.SectionName(QStringLiteral("Logon"));
    const QString saved = ini.ReadString(QStringLiteral("Agency"), QString());
    // The whole entry text is compared, not just the code, so an agency renamed since the choice
    // was saved is no longer found. Not found (-1) and an empty saved text both select entry 0.
    const int at = s.entries.indexOf(saved);
    s.selected = at > 0 ? at : 0;
    // The certifier setting is tested first and wins when both are on. A missing setting reads as
    // "False".
    if (ReadBoolText(ini.ReadString(QStringLiteral("CertifierLoginEnabled"), QStringLiteral("False")))) {
        s.roleName = clsAccessRights::Certifier();
        s.roleCaption = QStringLiteral("Login as Certifier");
    } else if (ReadBoolText(ini.ReadString(QStringLiteral("ReviewEngineerLoginEnabled"), QStringLiteral("False")))) {
        s.roleName = clsAccessRights::ReviewEngineer();
        s.roleCaption = QStringLiteral("Login as ") + RoleDisplayName(s.roleName);
    }
    return s;
}

// The first separator counts: "A - B - C" gives "A". The second test serves an entry with an empty
// name, "X - ", once its last blank has been trimmed away. Text without a separator is returned
// whole.
QString AgencyCodeOf(const QString& entry)
{
    const int at = entry.indexOf(QStringLiteral(" - "));
    if (at >= 0)
        return entry.left(at);
    if (entry.endsWith(QStringLiteral(" -")))
        return entry.left(entry.size() - 2);
    return entry;
}

bool IsKyeAgency(const QString& code)
{
    return code == QLatin1String("CG") || code == QLatin1String("N") || code == QLatin1String("AR") ||
           code == QLatin1String("AF");
}

bool AgencyExists(const ConnectionPtr& connection, const QString& code)
{
    if (!connection || code.isEmpty())
        return false;
    try {
        return modAdoUtilities::RecordExists(connection, QStringLiteral("Agency"),
                                             QStringLiteral("Agency = ") + modAdoUtilities::SqlLiteral(code));
    } catch (...) {
        return false;
    }
}

// The confirmation matters only while the role has no password yet. On that first use two equal
// texts are stored and give PasswordSet; afterwards only the password itself is verified and the
// confirmation is ignored.
RoleCheck CheckRolePassword(const QString& role, const QString& password, const QString& confirmation)
{
    if (password.isEmpty())
        return RoleCheck::Empty;
    if (!RolePasswords::IsSet(role)) {
        if (password != confirmation)
            return RoleCheck::Mismatch;
        return RolePasswords::Set(role, password) ? RoleCheck::PasswordSet : RoleCheck::Refused;
    }
    return RolePasswords::Verify(role, password) ? RoleCheck::Accepted : RoleCheck::Refused;
}

QString RoleDisplayName(const QString& role)
{
    return role == clsAccessRights::ReviewEngineer() ? QStringLiteral("Review Engineer") : role;
}

QString RoleCheckMessage(RoleCheck check, const QString& roleName)
{
    const QString role = RoleDisplayName(roleName);
    switch (check) {
    case RoleCheck::Empty:
        return QStringLiteral("Enter the password of the role ") + role + QLatin1Char('.');
    case RoleCheck::Mismatch:
        return QStringLiteral("The two passwords differ. Type the new password of the role ") + role +
               QStringLiteral(" twice.");
    case RoleCheck::Refused:
        return QStringLiteral("The password of the role ") + role + QStringLiteral(" is not correct.");
    // Accepted and PasswordSet end here; the text for the latter comes from PasswordSetMessage.
    default:
        return {};
    }
}

QString PasswordSetMessage(const QString& roleName)
{
    const QString role = RoleDisplayName(roleName);
    return QStringLiteral("The password of the role ") + role +
           QStringLiteral(" is set. Enter it whenever you log in as ") + role + QLatin1Char('.');
}

// Checks run from name to code, and the first failure decides the message. For the separator rule,
// code "A -" with name "X" makes the entry "A - - X", which reads back as "A" and is refused,
// while "A-B" reads back whole and passes.
QString CreateAgency(const ConnectionPtr& connection, const QString& name, const QString& code,
                     const QString& printName)
{
    const QString n = name.trimmed();
    const QString c = code.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Agency name may not be blank.");
    if (modAdoUtilities::RecordExists(connection, QStringLiteral("Agency"),
                                      QStringLiteral("AgencyName = ") + modAdoUtilities::SqlLiteral(n)))
        return QStringLiteral("This Agency Name already exists.");
    if (c.isEmpty())
        return QStringLiteral("Agency Code may not be blank.");
    // The login list shows "code - name", and the code is read back as the text before the first
    // " - ": a code that holds the separator would log in as another agency.
    if (AgencyCodeOf(c + QStringLiteral(" - ") + n) != c)
        return QStringLiteral("An Agency Code may not hold \" - \" nor end in \" -\": the login list shows each "
                              "agency as its code, \" - \" and its name.");
    if (modAdoUtilities::RecordExists(connection, QStringLiteral("Agency"),
                                      QStringLiteral("Agency = ") + modAdoUtilities::SqlLiteral(c)))
        return QStringLiteral("This Agency Code already exists.");
    // Only the write is guarded: its standard exceptions become a message, whereas errors from the
    // lookups above reach the caller.
    try {
        RecordsetPtr rs = modAdoUtilities::NewRecordset();
        rs->Open(QStringLiteral("Agency"), connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdTable);
        rs->AddNew();
        rs->Fields(QStringLiteral("AgencyName")).SetValue(n);
        rs->Fields(QStringLiteral("Agency")).SetValue(c);
        if (!printName.isEmpty())
            rs->Fields(QStringLiteral("PrintName")).SetValue(printName);
        rs->Update();
        modAdoUtilities::ReleaseRecordset(rs);
    } catch (const std::exception& e) {
        return QStringLiteral("Error creating Agency record.\r\n\r\n") + QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace LoginLogic
