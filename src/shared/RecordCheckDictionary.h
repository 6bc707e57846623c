#pragma once
// What the record checks ask of the dictionary about logical records, keys and labels. The
// dictionary object offers all of it; its library hands the checks an adapter of this shape.
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

class RecordCheckDictionary
{
public:
    virtual ~RecordCheckDictionary() = default;
    // The data database.
    virtual ConnectionPtr DataConnection() = 0;
    virtual QString EntityToTableName(const QString& entity) = 0;
    virtual QString EntityToLogicalRecordName(const QString& entity) = 0;
    virtual QString TablenameToLogicalRecordName(const QString& table) = 0;
    virtual QString LogicalRecordToBaseTablename(const QString& logicalRecord) = 0;
    virtual QString LogicalRecordToEntityName(const QString& logicalRecord) = 0;
    // The identifying items (field names) of the logical record, in their order.
    virtual QStringList LogicalRecordIdFields(const QString& logicalRecord) = 0;
    // The item's label in the current language.
    virtual QString ItemLabel(const QString& entity, const QString& table, const QString& field) = 0;
    virtual QString MakeLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row) = 0;
    // The SqlId without the "|"-separated items named.
    virtual QString MakePartialLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row,
                                                  const QString& excludedItems) = 0;
    // The SqlId without Approved, Timestamp and CoordinationID.
    virtual QString MakeSimilarLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row) = 0;
    virtual QString MakeSqlKey(const QString& table, const RecordsetPtr& row) = 0;
    virtual QString LogicalRecordTablenameToDisplayName(const QString& logicalRecord, const QString& table) = 0;
    // The kind of record that uses this one ("" for none).
    virtual QString GetSuperLogicalRecordName(const QString& logicalRecord) = 0;
    virtual RecordsetPtr GetParentLogicalRecords(const QString& logicalRecord, const QString& sqlKey,
                                                 const ConnectionPtr& connection) = 0;
    virtual RecordsetPtr GetChildLogicalRecords(const QString& superKind, const QString& superSqlKey,
                                                const QString& childKind, const ConnectionPtr& connection,
                                                bool readWrite) = 0;
    // The logged-in user has the role "Certifier".
    virtual bool IsCertifier() = 0;
    // The number of the table of allocation the certification is built on; 0 for none.
    virtual qint64 CertificationToaId(qint64 certificationId)
    {
        Q_UNUSED(certificationId);
        return 0;
    }
};
