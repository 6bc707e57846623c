#include "tree/TreeRecordChecks.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "tree/TreeRecordServices.h"

ConnectionPtr TreeRecordChecks::DataConnection() { return m_dd.DataConnection(); }
QString TreeRecordChecks::EntityToTableName(const QString& entity) { return m_dd.EntityToTableName(entity); }
QString TreeRecordChecks::EntityToLogicalRecordName(const QString& entity)
{
    return m_services.EntityToLogicalRecordName(entity);
}
QString TreeRecordChecks::TablenameToLogicalRecordName(const QString& table)
{
    return m_dd.TablenameToLogicalRecordName(table);
}
QString TreeRecordChecks::LogicalRecordToBaseTablename(const QString& lr) { return m_dd.LogicalRecordToBaseTablename(lr); }
QString TreeRecordChecks::LogicalRecordToEntityName(const QString& lr) { return m_dd.LogicalRecordToEntityName(lr); }

QStringList TreeRecordChecks::LogicalRecordIdFields(const QString& lr)
{
    QStringList fields;
    RecordsetPtr ids = m_dd.GetLogicalRecordIdFields(lr);
    for (; ids && !ddrs::AtEnd(ids); ddrs::MoveNext(ids))
        fields << ddrs::Text(ids, QStringLiteral("FieldName"));
    return fields;
}

QString TreeRecordChecks::ItemLabel(const QString& entity, const QString& table, const QString& field)
{
    RecordsetPtr item = m_dd.GetItemInfo(entity, table, field, true);
    if (!item || ddrs::AtEnd(item) || !ddrs::HasField(item, QStringLiteral("Label")))
        return field;
    const QString label = ddrs::Text(item, QStringLiteral("Label"));
    return label.isEmpty() ? field : label;
}

QString TreeRecordChecks::MakeLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row)
{
    return m_dd.MakeLogicalRecordSqlId(lr, row);
}
QString TreeRecordChecks::MakePartialLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row,
                                                        const QString& excludedItems)
{
    return m_dd.MakePartialLogicalRecordSqlId(lr, row, excludedItems);
}
QString TreeRecordChecks::MakeSimilarLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row)
{
    return m_dd.MakeSimilarLogicalRecordSqlId(lr, row);
}
QString TreeRecordChecks::MakeSqlKey(const QString& table, const RecordsetPtr& row) { return m_dd.MakeSqlKey(table, row); }
QString TreeRecordChecks::LogicalRecordTablenameToDisplayName(const QString& lr, const QString& table)
{
    return m_dd.LogicalRecordTablenameToDisplayName(lr, table);
}
QString TreeRecordChecks::GetSuperLogicalRecordName(const QString& lr) { return clsDD_Dsp::GetSuperLogicalRecordName(lr); }
RecordsetPtr TreeRecordChecks::GetParentLogicalRecords(const QString& lr, const QString& sqlKey,
                                                       const ConnectionPtr& connection)
{
    return m_dd.GetParentLogicalRecords(lr, sqlKey, connection);
}
RecordsetPtr TreeRecordChecks::GetChildLogicalRecords(const QString& superKind, const QString& superSqlKey,
                                                      const QString& childKind, const ConnectionPtr& connection,
                                                      bool readWrite)
{
    return m_dd.GetChildLogicalRecords(superKind, superSqlKey, childKind, connection, readWrite);
}
