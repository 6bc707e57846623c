#include "tree/TreeRecordServices.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"

QString TreeRecordServices::EntityToLogicalRecordName(const QString& entity)
{
    if (!dd)
        return {};
    const QString table = dd->EntityToTableName(entity);
    return table.isEmpty() ? QString() : dd->TablenameToLogicalRecordName(table);
}

RecordsetPtr TreeRecordServices::GetLogicalRecordBySqlKey(const QString& sqlKey, const QString& logicalRecordName,
                                                          bool forUpdate)
{
    if (!dd || sqlKey.isEmpty())
        return nullptr;
    return dd->GetLogicalRecordBySqlKey(sqlKey, logicalRecordName, dd->DataConnection(), forUpdate);
}

RecordsetPtr TreeRecordServices::GetSuppFieldDataByEntity(const QString& entity, const QString& sqlKey)
{
    return dd ? dd->GetSuppFieldDataByEntity(entity, sqlKey) : nullptr;
}

int TreeRecordServices::GetSuppFieldDataHiClassification(const RecordsetPtr& supp)
{
    return supp ? clsDD_Dsp::GetSuppFieldDataHiClassification(supp) : 1;
}

int TreeRecordServices::GetHiClassificationOfRecordAndChildren(const QString& lr, const QString& table,
                                                               const QString& sqlKey)
{
    return dd ? dd->GetHiClassificationOfRecordAndChildren(lr, table, sqlKey) : 1;
}

int TreeRecordServices::GetHiClassificationOfChildren(const QString& lr, const QString& parentTable,
                                                      const QString& parentSqlKey, const QString& childTable)
{
    return dd ? dd->GetHiClassificationOfChildren(lr, parentTable, parentSqlKey, childTable) : 1;
}

bool TreeRecordServices::IsShared(const QString& lr, const QString& sqlKey)
{
    return dd && dd->IsShared(lr, sqlKey, dd->DataConnection());
}

bool TreeRecordServices::IsUsedInApprovedLogicalRecord(const QString& lr, const QString& sqlKey,
                                                       const QString& excludedSqlKey)
{
    return dd && dd->IsUsedInApprovedLogicalRecord(lr, sqlKey, dd->DataConnection(), excludedSqlKey);
}

void TreeRecordServices::DeleteModesAfterEquipmentChange(const QString&, const RecordsetPtr&) {}

void TreeRecordServices::RollUpClassification(const QString& lr, const QString& sqlKey)
{
    if (dd)
        dd->CalcAppSecurity(lr, sqlKey, dd->DataConnection());
}

void TreeRecordServices::UpdateTimestamp(const QString& lr, const QString& sqlKey)
{
    // A refusal (an approved record, no certifier) must undo the store it is part of.
    if (dd && !dd->UpdateTimestamp(lr, sqlKey, Variant(), true))
        throw VbError(5, QStringLiteral("The timestamp of the ") + lr + QStringLiteral(" was not updated."));
}

void TreeRecordServices::AddStatus(const QString& lr, const QString& sqlKey, int code)
{
    if (dd && dd->StatusLogger())
        dd->StatusLogger()->AddStatus(lr, sqlKey, code, QString(), Variant());
}
