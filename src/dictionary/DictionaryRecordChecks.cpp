/*
 * Answers the questions of the shared record checks by passing them to one dictionary object, held
 * by reference, which must outlive this object. Most methods forward directly; a few turn a
 * recordset or a key text into a plain list, label or number. ValidateBeforeStore runs the other
 * way: it hands this object to the shared checks, which can then ask their questions through the
 * interface.
 */
#include "dictionary/DictionaryRecordChecks.h"

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modKavloUtilities.h"

ConnectionPtr DictionaryRecordChecks::DataConnection() { return m_dd.DataConnection(); }
QString DictionaryRecordChecks::EntityToTableName(const QString& entity) { return m_dd.EntityToTableName(entity); }
QString DictionaryRecordChecks::EntityToLogicalRecordName(const QString& entity)
{
    const QString table = m_dd.EntityToTableName(entity);
    // An entity without a table gives an empty name, and the second lookup is skipped.
    return table.isEmpty() ? QString() : m_dd.TablenameToLogicalRecordName(table);
}
QString DictionaryRecordChecks::TablenameToLogicalRecordName(const QString& table)
{
    return m_dd.TablenameToLogicalRecordName(table);
}
QString DictionaryRecordChecks::LogicalRecordToBaseTablename(const QString& lr) { return m_dd.LogicalRecordToBaseTablename(lr); }
QString DictionaryRecordChecks::LogicalRecordToEntityName(const QString& lr) { return m_dd.LogicalRecordToEntityName(lr); }

QStringList DictionaryRecordChecks::LogicalRecordIdFields(const QString& lr)
{
    QStringList fields;
    RecordsetPtr ids = m_dd.GetLogicalRecordIdFields(lr);
    // A null recordset yields an empty list; otherwise the names keep the order of the rows.
    for (; ids && !ddrs::AtEnd(ids); ddrs::MoveNext(ids))
        fields << ddrs::Text(ids, QStringLiteral("FieldName"));
    return fields;
}

QString DictionaryRecordChecks::ItemLabel(const QString& entity, const QString& table, const QString& field)
{
    RecordsetPtr item = m_dd.GetItemInfo(entity, table, field, true);
    // The field name stands in when the item is not found, when its row has no Label column, or
    // when the label is empty, so a message can still name the field.
    if (!item || ddrs::AtEnd(item) || !ddrs::HasField(item, QStringLiteral("Label")))
        return field;
    const QString label = ddrs::Text(item, QStringLiteral("Label"));
    return label.isEmpty() ? field : label;
}

QString DictionaryRecordChecks::MakeLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row)
{
    return m_dd.MakeLogicalRecordSqlId(lr, row);
}
QString DictionaryRecordChecks::MakePartialLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row,
                                                        const QString& excludedItems)
{
    return m_dd.MakePartialLogicalRecordSqlId(lr, row, excludedItems);
}
QString DictionaryRecordChecks::MakeSimilarLogicalRecordSqlId(const QString& lr, const RecordsetPtr& row)
{
    return m_dd.MakeSimilarLogicalRecordSqlId(lr, row);
}
QString DictionaryRecordChecks::MakeSqlKey(const QString& table, const RecordsetPtr& row) { return m_dd.MakeSqlKey(table, row); }
QString DictionaryRecordChecks::LogicalRecordTablenameToDisplayName(const QString& lr, const QString& table)
{
    return m_dd.LogicalRecordTablenameToDisplayName(lr, table);
}
QString DictionaryRecordChecks::GetSuperLogicalRecordName(const QString& lr) { return clsDD_Dsp::GetSuperLogicalRecordName(lr); }
RecordsetPtr DictionaryRecordChecks::GetParentLogicalRecords(const QString& lr, const QString& sqlKey,
                                                       const ConnectionPtr& connection)
{
    return m_dd.GetParentLogicalRecords(lr, sqlKey, connection);
}
RecordsetPtr DictionaryRecordChecks::GetChildLogicalRecords(const QString& superKind, const QString& superSqlKey,
                                                      const QString& childKind, const ConnectionPtr& connection,
                                                      bool readWrite)
{
    return m_dd.GetChildLogicalRecords(superKind, superSqlKey, childKind, connection, readWrite);
}

// Goes from the certification to its coordination and from there to the key of the latest ToaID,
// returned as a number. Zero means that none was found.
qint64 DictionaryRecordChecks::CertificationToaId(qint64 certificationId)
{
    const Variant coordination =
        ddrs::Scalar(m_dd.DataConnection(), QStringLiteral("select CoordinationID from Certification where CertificationID = ") +
                                                QString::number(certificationId));
    const QString key = m_dd.LatestToaSqlKey(coordination);
    // The marker for no result and any key of another form both end as 0, so the parsing below
    // only sees text with the expected prefix.
    if (key == clsDD_Dsp::NoToaFound() || !key.startsWith(QLatin1String("ToaID = ")))
        return 0;
    // The prefix "ToaID = " is 8 characters long, so "ToaID = 57" leaves "57" and returns 57. Text
    // that is not wholly a number converts to 0, the same answer as for none found.
    return key.mid(8).trimmed().toLongLong();
}

bool DictionaryRecordChecks::ValidateBeforeStore(const QString& entity, const QString& logicalRecord,
                                                 const RecordsetPtr& record, bool isNewRecord, QString& message)
{
    // The item rules run for every table and come first; a failure ends the check with their
    // message, before identity and duplicates are looked at.
    if (!modKavloUtilities::ValidateItemRules(*this, entity, record, isNewRecord, message))
        return false;
    // Only the base table's row goes on to the identity and duplicate checks. A row of any other
    // table in the logical record is accepted once its items pass.
    if (m_dd.LogicalRecordToBaseTablename(logicalRecord) != m_dd.EntityToTableName(entity))
        return true;
    return modKavloUtilities::ValidateRecordBeforeSave(*this, entity, record, isNewRecord, message);
}
