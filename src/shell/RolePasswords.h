#pragma once
// The passwords that guard the roles of the login. Only a salted slow hash of each is kept, in
// section Logon of the data folder's settings; the password itself is never stored or shown.
#include <QString>

namespace RolePasswords {

// The settings key that holds the hash of the role's password ("CertifierPasswordHash").
QString HashKey(const QString& role);
// True when a password has been set for the role.
bool IsSet(const QString& role);
// Stores the hash of a new password; False when the password is empty or cannot be stored.
bool Set(const QString& role, const QString& password);
// True when the password matches the stored hash.
bool Verify(const QString& role, const QString& password);
// Hash and check without the settings file.
QString Hash(const QString& password);
bool Matches(const QString& hash, const QString& password);

}  // namespace RolePasswords
