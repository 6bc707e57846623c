#include "editors/GridEditorStore.h"

#include "dictionary/clsDD_Dsp.h"
#include "editors/RecordEditorStore.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"
#include "shell/clsAccessRights.h"

namespace GridEditorStore {

namespace {

QString TextOf(const RecordsetPtr& rs, const QString& field)
{
    const Variant v = rs->Fields(field).Value();
    return IsNull(v) || IsEmpty(v) ? QString() : CStr(v);
}

bool Approved(const Target& t, const QString& logicalRecordSqlKey)
{
    if (!clsDD_Dsp::IsVersioned(t.logicalRecordName) || t.baseTableName.isEmpty() || logicalRecordSqlKey.isEmpty())
        return false;
    auto top = std::make_shared<db::Recordset>();
    top->Open(QStringLiteral("select * from ") + t.baseTableName + QStringLiteral(" where ") + logicalRecordSqlKey,
              t.connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    const bool approved = !top->IsEOF() && TextOf(top, QStringLiteral("Approved")) == QLatin1String("Approved");
    top->Close();
    return approved;
}

// Deletes the rows of `table` that `condition` selects, their dependants first.
void CascadeDelete(const Target& t, const QString& table, const QString& condition, int depth)
{
    if (depth > 16)
        throw std::runtime_error("The relations of " + table.toStdString() + " form a cycle.");
    RecordsetPtr relations = t.dd->GetChildRelations(table);
    for (; relations && !relations->IsEOF(); relations->MoveNext()) {
        const Variant cascade = relations->Fields(QStringLiteral("CascadeDelete")).Value();
        if (IsNull(cascade) || IsEmpty(cascade) || !CBool(cascade))
            continue;
        const QString child = TextOf(relations, QStringLiteral("Table2"));
        RecordsetPtr fields = t.dd->GetRelationFields(TextOf(relations, QStringLiteral("JoinName")));
        QList<QPair<QString, QString>> pairs;
        for (; fields && !fields->IsEOF(); fields->MoveNext())
            pairs << qMakePair(TextOf(fields, QStringLiteral("Field1")), TextOf(fields, QStringLiteral("Field2")));
        if (fields)
            fields->Close();
        if (pairs.isEmpty() || child.compare(table, Qt::CaseInsensitive) == 0)
            continue;
        auto parents = std::make_shared<db::Recordset>();
        parents->Open(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + condition, t.connection,
                      db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        for (; !parents->IsEOF(); parents->MoveNext()) {
            QStringList parts;
            for (const auto& p : pairs)
                parts << p.second + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(parents->Fields(p.first).Value());
            CascadeDelete(t, child, parts.join(QStringLiteral(" and ")), depth + 1);
        }
        parents->Close();
    }
    if (relations)
        relations->Close();
    // The class rows of every row deleted here.
    auto rows = std::make_shared<db::Recordset>();
    rows->Open(QStringLiteral("select * from ") + table + QStringLiteral(" where ") + condition, t.connection,
               db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    for (; !rows->IsEOF(); rows->MoveNext())
        t.connection->Execute(QStringLiteral("delete from Field_Supp where TableName = ") +
                              modAdoUtilities::SqlLiteral(Variant(table)) + QStringLiteral(" and SqlKey = ") +
                              modAdoUtilities::SqlLiteral(Variant(t.dd->MakeSqlKey(table, rows))));
    rows->Close();
    t.connection->Execute(QStringLiteral("delete from ") + table + QStringLiteral(" where ") + condition);
}

}  // namespace

bool MayWrite(const Target& t, const QString& logicalRecordSqlKey)
{
    if (t.accessRights && t.accessRights->IsCertifier())
        return true;
    RecordsetPtr entity = t.dd->GetEntityInfo(t.dd->LogicalRecordToEntityName(t.logicalRecordName), true);
    QString roles;
    if (entity && !entity->IsEOF())
        roles = TextOf(entity, QStringLiteral("WriteAccess"));
    if (entity)
        entity->Close();
    if (!roles.isEmpty() && !(t.accessRights && t.accessRights->HasAccess(roles)))
        return false;
    return !Approved(t, logicalRecordSqlKey);
}

QString RefusalMessage(const Target& t)
{
    return QStringLiteral("Attempting to change data in ") + t.tableName +
           QStringLiteral(", but record is Approved and user is not a Certifier, or the user lacks write access.");
}

bool ExchangeOrdinals(const Target& t, const QString& logicalRecordSqlKey, const QString& ordinalField,
                      const QString& rowKey, int ordinal, const QString& otherKey, int otherOrdinal, QString& message)
{
    if (!MayWrite(t, logicalRecordSqlKey)) {
        message = RefusalMessage(t);
        return false;
    }
    t.connection->BeginTrans();
    try {
        for (const auto& [key, value] : {qMakePair(rowKey, ordinal), qMakePair(otherKey, otherOrdinal)})
            t.connection->Execute(QStringLiteral("update ") + t.tableName + QStringLiteral(" set ") + ordinalField +
                                  QStringLiteral(" = ") + QString::number(value) + QStringLiteral(" where ") + key);
        t.connection->CommitTrans();
    } catch (const std::exception& e) {
        t.connection->RollbackTrans();
        message = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QString LogicalRecordSqlKey(const Target& t, const QString& rowKey)
{
    if (t.baseTableName.isEmpty() || t.baseTableName.compare(t.tableName, Qt::CaseInsensitive) == 0)
        return rowKey;
    const QString key = t.dd->GetLogicalRecordSqlKeyByChildSqlKey(t.logicalRecordName, t.tableName, rowKey,
                                                                  t.connection);
    return key.isEmpty() ? rowKey : key;
}

bool StoreNewRow(const Target& t, const RecordsetPtr& record, const RecordsetPtr& supp, bool classificationChanged,
                 QString& rowKey, QString& message, RecordStoreServices* services)
{
    RecordStoreServices defaults;
    RecordStoreServices& s = services ? *services : defaults;
    if (!s.dd)
        s.dd = t.dd;
    rowKey = t.dd->MakeSqlKey(t.tableName, record);
    t.connection->BeginTrans();
    try {
        record->Update();
        // Only now does the row belong to a logical record that the check can read.
        const QString lrKey = LogicalRecordSqlKey(t, rowKey);
        if (!MayWrite(t, lrKey)) {
            t.connection->RollbackTrans();
            message = RefusalMessage(t);
            return false;
        }
        if (supp)
            supp->UpdateBatch();
        if (classificationChanged)
            s.RollUpClassification(t.logicalRecordName, lrKey);
        s.UpdateTimestamp(t.logicalRecordName, lrKey);
        t.connection->CommitTrans();
    } catch (const std::exception& e) {
        t.connection->RollbackTrans();
        message = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool DeleteRow(const Target& t, const QString& logicalRecordSqlKey, const QString& rowKey, QString& message,
               RecordStoreServices* services)
{
    if (!MayWrite(t, logicalRecordSqlKey)) {
        message = RefusalMessage(t);
        return false;
    }
    RecordStoreServices defaults;
    RecordStoreServices& s = services ? *services : defaults;
    if (!s.dd)
        s.dd = t.dd;
    t.connection->BeginTrans();
    try {
        CascadeDelete(t, t.tableName, rowKey, 0);
        if (logicalRecordSqlKey != rowKey) {
            s.RollUpClassification(t.logicalRecordName, logicalRecordSqlKey);
            s.UpdateTimestamp(t.logicalRecordName, logicalRecordSqlKey);
        }
        t.connection->CommitTrans();
    } catch (const std::exception& e) {
        t.connection->RollbackTrans();
        message = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace GridEditorStore
