/*
 * Deletes a compliance check and its curve links in one transaction, and reads a check's stored
 * approval word. DeleteCheck asks StoredApproval only for a user who is no certifier, and turns
 * standard exceptions into Outcome::Failed with their text.
 */
#include "compliance/ui/ComplianceCheckWrites.h"

#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"

namespace ComplianceCheckWrites {

QString StoredApproval(const ConnectionPtr& connection, qint32 complianceCheckID)
{
    const Variant v = ddrs::Scalar(connection, QStringLiteral("select Approved from ComplianceCheck where ComplianceCheckID = ") +
                                                   QString::number(complianceCheckID));
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

Outcome DeleteCheck(const ConnectionPtr& connection, qint32 complianceCheckID, bool isCertifier, QString& error)
{
    const QString where = QStringLiteral(" where ComplianceCheckID = ") + QString::number(complianceCheckID);
    try {
        connection->BeginTrans();
        try {
            // Read inside the transaction: the approval cannot change before the rows go.
            if (!isCertifier && StoredApproval(connection, complianceCheckID) == QLatin1String("Approved")) {
                connection->RollbackTrans();
                return Outcome::Refused;
            }
            connection->Execute(QStringLiteral("delete * from ComplianceCheckStdCurve") + where);
            connection->Execute(QStringLiteral("delete * from ComplianceCheck") + where);
            connection->CommitTrans();
        } catch (...) {
            // Undoes the first delete when the second one fails, then hands the exception to the
            // outer catch, which makes it Outcome::Failed. BeginTrans stands outside this inner
            // try, so its own failure is not followed by a rollback.
            connection->RollbackTrans();
            throw;
        }
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

}  // namespace ComplianceCheckWrites
