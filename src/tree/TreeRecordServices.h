#pragma once
// What the record tree asks of the logical-record layer of the dictionary (records by SqlKey,
// classifications of records and their children, sharing, approval of the records that use one)
// and the steps of a store that belong to other parts of the program. The defaults
// ask the dictionary; the steps owned elsewhere (equipment-change consequences) do nothing until
// their owners override them.
#include <QString>

#include "editors/RecordEditorStore.h"

class TreeRecordServices : public RecordStoreServices
{
public:
    // The logical record of an entity's table; empty when the entity has no row.
    virtual QString EntityToLogicalRecordName(const QString& entity);
    // The top row of a logical record; an empty recordset when the key matches nothing.
    virtual RecordsetPtr GetLogicalRecordBySqlKey(const QString& sqlKey, const QString& logicalRecordName,
                                                  bool forUpdate);
    // The Field_Supp rows of one row, limited to the fields that are items of the entity.
    virtual RecordsetPtr GetSuppFieldDataByEntity(const QString& entity, const QString& sqlKey);
    // The highest Class of the rows; 1 when there are none.
    virtual int GetSuppFieldDataHiClassification(const RecordsetPtr& suppFieldData);
    // The highest level of the row and, through the child relations, of its children.
    virtual int GetHiClassificationOfRecordAndChildren(const QString& logicalRecordName, const QString& table,
                                                       const QString& sqlKey);
    // The highest of the above over the rows of the child table under the parent row.
    virtual int GetHiClassificationOfChildren(const QString& logicalRecordName, const QString& parentTable,
                                              const QString& parentSqlKey, const QString& childTable);
    // More than one super record uses the record.
    virtual bool IsShared(const QString& logicalRecordName, const QString& sqlKey);
    // An approved record (other than the excluded one) contains this one.
    virtual bool IsUsedInApprovedLogicalRecord(const QString& logicalRecordName, const QString& sqlKey,
                                               const QString& excludedSqlKey);
    // The consequences of changed equipment (requested modes and links that depended on it),
    // run inside the store's transaction before the row is written.
    virtual void DeleteModesAfterEquipmentChange(const QString& entity, const RecordsetPtr& record);

    // The store's steps through the dictionary: the certification's overall classification, the
    // timestamp (with its "MODIFIED BY" row) and the status row of an approval change.
    void RollUpClassification(const QString& logicalRecord, const QString& logicalRecordSqlKey) override;
    void UpdateTimestamp(const QString& logicalRecord, const QString& logicalRecordSqlKey) override;
    void AddStatus(const QString& logicalRecord, const QString& logicalRecordSqlKey, int code) override;
};
