#pragma once
// Reading a certification's security information for the dialog, and storing what the dialog
// holds: every check first, then the row, its derivative sources, the timestamp and the status
// row in one transaction, all or nothing.
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

#include "dictionary/DictionarySeams.h"
#include "security/SecurityInfoForm.h"

class clsDD_Dsp;

namespace SecurityInfoStore {

struct Stored {
    bool found = false;
    QHash<QString, QVariant> row;   // the Certification columns by name
    QList<SecuritySource> sources;  // CertificationDCS rows, as the query returns them
    bool approved = false;
    std::optional<QString> timestamp;   // the certification's, as read
};
// Throws the database layer's error when the rows cannot be read.
Stored Read(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey);

// The outcome of OK: stored, refused by a check (the form tells which), or refused or failed in
// the write (after its own message).
enum class Result { Stored, CheckFailed, WriteFailed };
// Checks the form, then, when the approval guard allows it (an approved certification is stored
// only by a certifier) and no other program stored the certification since it was read with
// `readTimestamp`, writes it. `failure` receives a failed check.
Result Store(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
             const SecurityInfoForm& form, std::optional<SecurityCheckFailure>& failure,
             const std::optional<QString>& readTimestamp = std::nullopt);

}  // namespace SecurityInfoStore
