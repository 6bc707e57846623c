#pragma once
// One write to a certification: the rows and the certification's timestamp with its status-log row
// in one transaction, all or nothing.
#include "dictionary/DictionarySeams.h"

#include <QString>
#include <functional>
#include <optional>

class clsDD_Dsp;

// False when the write or the stamp refused (after their own message) or failed (after a message
// that starts with failure); nothing is written then. With the certification's Timestamp as the
// window read it, a store by another program since is refused first (after the message).
bool WriteStampedCertification(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                               const std::function<bool()>& write, const QString& failure,
                               const std::optional<QString>& readTimestamp = std::nullopt);
