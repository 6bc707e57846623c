#pragma once
// The dictionary object in the shape the program's record checks ask for (item rules and the
// checks before a record is stored), so the tree can run them before it stores an edited record.
#include "shared/RecordCheckDictionary.h"

class clsDD_Dsp;
class TreeRecordServices;

class TreeRecordChecks : public RecordCheckDictionary
{
public:
    TreeRecordChecks(clsDD_Dsp& dd, TreeRecordServices& services, bool certifier)
        : m_dd(dd), m_services(services), m_certifier(certifier)
    {
    }
    ConnectionPtr DataConnection() override;
    QString EntityToTableName(const QString& entity) override;
    QString EntityToLogicalRecordName(const QString& entity) override;
    QString TablenameToLogicalRecordName(const QString& table) override;
    QString LogicalRecordToBaseTablename(const QString& logicalRecord) override;
    QString LogicalRecordToEntityName(const QString& logicalRecord) override;
    QStringList LogicalRecordIdFields(const QString& logicalRecord) override;
    QString ItemLabel(const QString& entity, const QString& table, const QString& field) override;
    QString MakeLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row) override;
    QString MakePartialLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row,
                                          const QString& excludedItems) override;
    QString MakeSimilarLogicalRecordSqlId(const QString& logicalRecord, const RecordsetPtr& row) override;
    QString MakeSqlKey(const QString& table, const RecordsetPtr& row) override;
    QString LogicalRecordTablenameToDisplayName(const QString& logicalRecord, const QString& table) override;
    QString GetSuperLogicalRecordName(const QString& logicalRecord) override;
    RecordsetPtr GetParentLogicalRecords(const QString& logicalRecord, const QString& sqlKey,
                                         const ConnectionPtr& connection) override;
    RecordsetPtr GetChildLogicalRecords(const QString& superKind, const QString& superSqlKey,
                                        const QString& childKind, const ConnectionPtr& connection,
                                        bool readWrite) override;
    bool IsCertifier() override { return m_certifier; }

private:
    clsDD_Dsp& m_dd;
    TreeRecordServices& m_services;
    bool m_certifier;
};
