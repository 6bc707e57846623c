#pragma once
// What the record tree asks of the logical-record layer of the dictionary (records by SqlKey,
// classifications of records and their children, sharing, approval of the records that use one)
// and the steps of a store that belong to other parts of the program. The defaults ask the
// dictionary.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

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
    // run inside the store's transaction before the row is written. What the user is told of
    // them, and the broadcasts of records approved with a certification, are held until the
    // store has committed (TakeNotices, TakeBroadcasts); a failure throws.
    virtual void DeleteModesAfterEquipmentChange(const QString& entity, const RecordsetPtr& record);
    // Keeps a location's map feature in step with a changed place or name: the map's services,
    // which the program installs, do it (the plain services have no map: a programming error).
    virtual void UpdateLocationFeature(const RecordsetPtr& record, const QString& field, const Variant& value);
    QStringList TakeNotices();
    QList<QPair<QString, QPair<QString, QString>>> TakeBroadcasts();
    // Forgets what is held (the store was rolled back).
    void DiscardHeld();

    // The store's steps through the dictionary: the certification's overall classification, the
    // timestamp (with its "MODIFIED BY" row) and the status row of an approval change.
    void RollUpClassification(const QString& logicalRecord, const QString& logicalRecordSqlKey) override;
    void UpdateTimestamp(const QString& logicalRecord, const QString& logicalRecordSqlKey) override;
    void AddStatus(const QString& logicalRecord, const QString& logicalRecordSqlKey, int code) override;

protected:
    // Adds a notice for after the commit; one text is told once.
    void HoldNotice(const QString& text);

private:
    QStringList m_notices;
    QList<QPair<QString, QPair<QString, QString>>> m_broadcasts;
};
