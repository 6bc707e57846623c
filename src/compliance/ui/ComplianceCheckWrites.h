#pragma once
// The writes of the compliance windows that must not be half done: a check deleted with its
// standard-curve links, in one transaction, after the rights and the stored approval are checked.
#include <QString>

#include "dictionary/DictionarySeams.h"

namespace ComplianceCheckWrites {

enum class Outcome { Done, Refused, Failed };

// Deletes the check and its curve links. Refused (nothing changed) when the user is not a
// certifier and the stored check is approved; Failed (nothing changed, error says why) on a
// database failure.
Outcome DeleteCheck(const ConnectionPtr& connection, qint32 complianceCheckID, bool isCertifier, QString& error);

// The stored approval word of a check ("" when there is no such row).
QString StoredApproval(const ConnectionPtr& connection, qint32 complianceCheckID);

}  // namespace ComplianceCheckWrites
