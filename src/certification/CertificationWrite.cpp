#include "certification/CertificationWrite.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"

bool WriteStampedCertification(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& certificationSqlKey,
                               const std::function<bool()>& write, const QString& failure)
{
    connection->BeginTrans();
    try {
        if (!write() || !dd.UpdateTimestamp(QStringLiteral("Certification"), certificationSqlKey, Variant(), true)) {
            connection->RollbackTrans();
            return false;
        }
        connection->CommitTrans();
        return true;
    } catch (const VbError& e) {
        connection->RollbackTrans();
        Dialogs().MsgBox(failure + QStringLiteral("\r\n\r\n") + e.Description(), vbExclamation);
        return false;
    }
}
