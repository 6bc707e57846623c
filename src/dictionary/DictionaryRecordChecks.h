#pragma once
// The record checks' questions answered by the dictionary object: every window that stores a
// record by itself runs the same checks before the row is written.
#include "shared/RecordCheckDictionary.h"

class clsDD_Dsp;

class DictionaryRecordChecks : public RecordCheckDictionary
{
public:
    DictionaryRecordChecks(clsDD_Dsp& dd, bool certifier) : m_dd(dd), m_certifier(certifier) {}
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
    qint64 CertificationToaId(qint64 certificationId) override;

    // The item rules and, for the top table of the logical record, the checks of identity and
    // duplicates; False with the message for the user.
    bool ValidateBeforeStore(const QString& entity, const QString& logicalRecord, const RecordsetPtr& record,
                             bool isNewRecord, QString& message);

protected:
    clsDD_Dsp& m_dd;

private:
    bool m_certifier;
};
