/*
 * Adds a reference between two existing certifications and supplies the picker's filter for
 * choosing the second one. AddReference asks the change guard first, then writes the row and
 * recalculates the classification through TreeLinkServices in one transaction. Those services
 * forward to the dictionary object and leave commit and rollback to AddReference.
 */
#include "tree/TreeLink.h"

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "shared/DialogService.h"
#include "shell/clsActionMgr.h"
#include "tree/TreeDelete.h"
#include "platform/db/DbError.h"

QString TreeLinkServices::AddReferenceToCert(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& target,
                                             const QString& source, int& highestClass)
{
    qint32 highest = 1;
    const QString key = dd.AddReferenceToCert(target, source, connection, highest);
    highestClass = highest;
    return key;
}

bool TreeLinkServices::CalcAppSecurity(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                                       const QString& logicalRecordSqlKey)
{
    return dd.CalcAppSecurity(logicalRecord, logicalRecordSqlKey, connection);
}

namespace TreeLink {

QString ExcludingFilter(const QString& targetSqlKey)
{
    // Works on a copy, so the caller's key stays as it is: "ID=5" gives "ID<>5".
    QString filter = targetSqlKey;
    return filter.replace(QLatin1Char('='), QStringLiteral("<>"));
}

QString AddReference(const ReferenceRequest& r, TreeLinkServices& services)
{
    const QString certification = QStringLiteral("Certification");
    QString refusal;
    if (!r.dd || !TreeDelete::MayChange(*r.dd, r.connection, r.accessRights, QStringLiteral("Reference"),
                                        certification, r.targetSqlKey, refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation, QStringLiteral("Add Reference"));
        return QString();
    }
    QString key;
    bool classChanged = false;
    r.connection->BeginTrans();
    try {
        int highest = 1;
        key = services.AddReferenceToCert(*r.dd, r.connection, r.targetSqlKey, r.sourceSqlKey, highest);
        // An empty key reports a failed write; throwing sends it through the same rollback and
        // message as a database error.
        if (key.isEmpty())
            throw std::runtime_error("The reference could not be written.");
        // With the level still at 1 the recalculation is skipped and classChanged stays false, so
        // no action is sent below.
        if (highest > 1)
            classChanged = services.CalcAppSecurity(*r.dd, r.connection, certification, r.targetSqlKey);
        r.connection->CommitTrans();
    } catch (const std::exception& e) {
        r.connection->RollbackTrans();
        Dialogs().MsgBox(QStringLiteral("The reference was not added; nothing was changed.\r\n\r\n") +
                             db::ReasonOf(e),
                         vbExclamation, QStringLiteral("Add Reference"));
        return QString();
    }
    // This stands outside the try block, so a failure in the action can no longer lead to a
    // rollback after the commit.
    if (classChanged && r.actionMgr)
        r.actionMgr->DoClick(QStringLiteral("HiClassification"));
    return key;
}

}  // namespace TreeLink
