/*
 * Runs a caller's write between a check for a newer store and the stamping of the certification,
 * in one transaction, so that rows and stamp stand or fall together.
 */
#include "certification/CertificationWrite.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"

bool WriteStampedCertification(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                               const std::function<bool()>& write, const QString& failure,
                               const std::optional<QString>& readTimestamp)
{
    bool begun = false;
    try {
        // Another program holding the write lock refuses the transaction itself: that is
        // reported like any other failure, with nothing to roll back.
        connection->BeginTrans();
        begun = true;
        // Runs before write, because the stamp renewed further down is the very value compared
        // here.
        const QString changed =
            dd.RefusalIfChangedSinceRead(QStringLiteral("Certification"), certificationSqlKey, readTimestamp);
        if (!changed.isEmpty()) {
            // Rolled back before the message, so that no transaction stays open while the user
            // reads it.
            connection->RollbackTrans();
            Dialogs().MsgBox(changed, vbExclamation);
            return false;
        }
        if (!write() || !dd.UpdateTimestamp(QStringLiteral("Certification"), certificationSqlKey, Variant(), true)) {
            connection->RollbackTrans();
            return false;
        }
        // When the commit throws, begun is still true, so the handler rolls back and reports it
        // like a failed write.
        connection->CommitTrans();
        return true;
    } catch (const VbError& e) {
        if (begun)
            connection->RollbackTrans();
        Dialogs().MsgBox(failure + QStringLiteral("\r\n\r\n") + e.Description(), vbExclamation);
        return false;
    }
}
