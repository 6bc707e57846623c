/*
 * Hashes role passwords with libsodium and checks them against the hash kept in the settings. Set
 * goes through Hash and writes the result; Verify reads it back and leaves the decision to
 * Matches.
 */
#include "shell/RolePasswords.h"

#include "shared/IniFile.h"

#include <sodium.h>

namespace RolePasswords {
namespace {
IniFile Logon()
{
    IniFile ini;
    ini.SectionName(QStringLiteral("Logon"));
    return ini;
}
// sodium_init may be called repeatedly and returns a negative value only on failure, so each use
// can ask first.
bool Ready() { return sodium_init() >= 0; }
}  // namespace

QString HashKey(const QString& role) { return role + QStringLiteral("PasswordHash"); }

QString Hash(const QString& password)
{
    // An empty result means failure, and Set then writes nothing, so an earlier hash stays.
    if (!Ready() || password.isEmpty())
        return {};
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    // The text carries its own salt and cost settings, so Matches needs nothing else.
    return QString::fromLatin1(out);
}

bool Matches(const QString& hash, const QString& password)
{
    // A role without a stored hash matches no password.
    if (!Ready() || hash.isEmpty())
        return false;
    const QByteArray h = hash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

bool IsSet(const QString& role) { return !Logon().ReadString(HashKey(role), QString()).isEmpty(); }

bool Set(const QString& role, const QString& password)
{
    const QString hash = Hash(password);
    if (hash.isEmpty())
        return false;
    return Logon().WriteString(HashKey(role), hash);
}

bool Verify(const QString& role, const QString& password)
{
    return Matches(Logon().ReadString(HashKey(role), QString()), password);
}

}  // namespace RolePasswords
