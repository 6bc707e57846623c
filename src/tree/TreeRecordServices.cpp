#include "tree/TreeRecordServices.h"

#include <QSet>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace {

QString Eq(const QString& field, const QString& text)
{
    return field + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(Variant(text));
}

// A key made by MakeSqlKey ("A = 1 and B = 'x'") with every field name prefixed by the alias.
QString Aliased(const QString& sqlKey, const QString& alias)
{
    return clsDD_Dsp::AddAliasToSqlKey(sqlKey, alias);
}

int HiOfRecordAndChildren(clsDD_Dsp* dd, TreeRecordServices& s, const QString& lr, const QString& table,
                          const QString& sqlKey, QSet<QString>& visited)
{
    if (!dd || table.isEmpty() || sqlKey.isEmpty())
        return 1;
    const QString id = table.toLower() + QLatin1Char('|') + sqlKey;
    if (visited.contains(id))
        return 1;
    visited.insert(id);
    RecordsetPtr own = dd->GetSuppFieldData(table, sqlKey);
    int level = s.GetSuppFieldDataHiClassification(own);
    ddrs::Close(own);
    RecordsetPtr relations = dd->GetChildRelations(table);
    for (; relations && !ddrs::AtEnd(relations); ddrs::MoveNext(relations)) {
        if (ddrs::Text(relations, QStringLiteral("JoinType")).compare(QLatin1String("Many-to-one"), Qt::CaseInsensitive) == 0)
            continue;
        const QString child = ddrs::Text(relations, QStringLiteral("Table2"));
        if (child.compare(table, Qt::CaseInsensitive) == 0 || dd->TablenameToLogicalRecordName(child) != lr)
            continue;
        level = std::max(level, s.GetHiClassificationOfChildren(lr, table, sqlKey, child));
    }
    ddrs::Close(relations);
    return level;
}

}  // namespace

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
    const QString table = dd->LogicalRecordToBaseTablename(logicalRecordName);
    if (table.isEmpty())
        return nullptr;
    // The key was made by MakeSqlKey from a row's values: every value is a literal.
    return ddrs::Open(dd->DataConnection(),
                      QStringLiteral("select * from ") + table + QStringLiteral(" where ") + sqlKey,
                      forUpdate ? db::adOpenKeyset : db::adOpenForwardOnly,
                      forUpdate ? db::adLockOptimistic : db::adLockReadOnly);
}

RecordsetPtr TreeRecordServices::GetSuppFieldDataByEntity(const QString& entity, const QString& sqlKey)
{
    if (!dd)
        return nullptr;
    const QString table = dd->EntityToTableName(entity);
    QStringList fields;
    RecordsetPtr items = dd->GetItemInfoList(entity);
    for (; items && !ddrs::AtEnd(items); ddrs::MoveNext(items)) {
        const QString f = ddrs::Text(items, QStringLiteral("FieldName"));
        if (!f.isEmpty())
            fields << modAdoUtilities::SqlLiteral(Variant(f));
    }
    ddrs::Close(items);
    QString sql = QStringLiteral("select * from Field_Supp where ") + Eq(QStringLiteral("TableName"), table) +
                  QStringLiteral(" and ") + Eq(QStringLiteral("SqlKey"), sqlKey);
    sql += fields.isEmpty() ? QStringLiteral(" and 1 = 0")
                            : QStringLiteral(" and FieldName in (") + fields.join(QLatin1Char(',')) + QLatin1Char(')');
    return ddrs::Open(dd->DataConnection(), sql, db::adOpenKeyset, db::adLockBatchOptimistic);
}

int TreeRecordServices::GetSuppFieldDataHiClassification(const RecordsetPtr& supp)
{
    int level = 1;
    if (!supp || !ddrs::IsOpen(supp))
        return level;
    RecordsetPtr rows = ddrs::CloneOf(supp);
    for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        level = std::max<int>(level, CLng(ddrs::Value(rows, QStringLiteral("Class"))));
    return std::clamp(level, 1, 4);
}

int TreeRecordServices::GetHiClassificationOfRecordAndChildren(const QString& lr, const QString& table,
                                                               const QString& sqlKey)
{
    QSet<QString> visited;
    return HiOfRecordAndChildren(dd, *this, lr, table, sqlKey, visited);
}

int TreeRecordServices::GetHiClassificationOfChildren(const QString& lr, const QString& parentTable,
                                                      const QString& parentSqlKey, const QString& childTable)
{
    if (!dd || parentSqlKey.isEmpty())
        return 1;
    RecordsetPtr relation = dd->GetRelation(parentTable, childTable);
    if (!relation || ddrs::AtEnd(relation))
        return 1;
    RecordsetPtr pairs = dd->GetRelationFields(ddrs::Text(relation, QStringLiteral("JoinName")));
    QStringList on;
    for (; pairs && !ddrs::AtEnd(pairs); ddrs::MoveNext(pairs))
        on << QStringLiteral("p.") + ddrs::Text(pairs, QStringLiteral("Field1")) + QStringLiteral(" = c.") +
                  ddrs::Text(pairs, QStringLiteral("Field2"));
    if (on.isEmpty())
        return 1;
    RecordsetPtr rows = ddrs::OpenReadOnly(dd->DataConnection(),
                                           QStringLiteral("select c.* from ") + parentTable + QStringLiteral(" as p inner join ") +
                                               childTable + QStringLiteral(" as c on ") + on.join(QStringLiteral(" and ")) +
                                               QStringLiteral(" where ") + Aliased(parentSqlKey, QStringLiteral("p")));
    int level = 1;
    for (; rows && !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
        level = std::max(level, GetHiClassificationOfRecordAndChildren(lr, childTable, dd->MakeSqlKey(childTable, rows)));
    ddrs::Close(rows);
    return level;
}

bool TreeRecordServices::IsShared(const QString&, const QString&)
{
    return false;
}

bool TreeRecordServices::IsUsedInApprovedLogicalRecord(const QString&, const QString&, const QString&)
{
    return false;
}

void TreeRecordServices::DeleteModesAfterEquipmentChange(const QString&, const RecordsetPtr&) {}
