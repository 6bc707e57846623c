// Logical-record structure: which record a table belongs to, child and parent records, top
// tables, id fields and the SqlId of a record.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"
#include "shared/Utilities.h"

using ddtext::Eq;

// Filters the cached recordset in place instead of taking a copy, which keeps this frequent lookup
// cheap. Each call sets its own filter first. A table that belongs to no logical record gives an
// empty string.
QString clsDD_Dsp::TablenameToLogicalRecordName(const QString& table)
{
    RecordsetPtr cache = Cache(cOwnTables);
    ddrs::SetFilter(cache, Eq(QStringLiteral("TableName"), table));
    if (ddrs::AtEnd(cache))
        return QString();
    return ddrs::Text(cache, QStringLiteral("LogicalRecordName"));
}

// The base table is the one with an empty ParentRelation, that is, the top of the record's table
// tree. The first such row wins; an empty string means none was found.
QString clsDD_Dsp::LogicalRecordToBaseTablename(const QString& logicalRecord)
{
    RecordsetPtr rs = CopyOf(cLabelledTables, Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
    QString table;
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        if (ddrs::Text(rs, QStringLiteral("ParentRelation")).isEmpty()) {
            table = ddrs::Text(rs, QStringLiteral("TableName"));
            break;
        }
    }
    ddrs::Close(rs);
    return table;
}

// Three records have an entity name of their own, "Location" for instance giving "Stage Location";
// other names come back unchanged. The comparison is case-sensitive.
QString clsDD_Dsp::LogicalRecordToEntityName(const QString& logicalRecord) const
{
    if (logicalRecord == QLatin1String("Antenna"))
        return QStringLiteral("Linear");
    if (logicalRecord == QLatin1String("Location"))
        return QStringLiteral("Stage Location");
    if (logicalRecord == QLatin1String("TableOfAllocation"))
        return QStringLiteral("Table Of Allocation");
    return logicalRecord;
}

// Lists direct children only, with the child's name in NextLogicalRecordName. IsChildLogicalRecord
// follows the deeper levels.
RecordsetPtr clsDD_Dsp::GetChildLogicalRecordNames(const QString& logicalRecord)
{
    return CopyOf(cChildNames, Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
}

// Reads the relation from the other end: the given record is matched as NextLogicalRecordName, and
// its direct parents stand in LogicalRecordName.
RecordsetPtr clsDD_Dsp::GetParentLogicalRecordNames(const QString& logicalRecord)
{
    return CopyOf(cParentNames, Eq(QStringLiteral("NextLogicalRecordName"), logicalRecord));
}

// Searches downwards, depth first. If A has child B and B has child C, the call for A and C finds
// only B in the list, then asks again for B and C and succeeds. A record is not its own child.
bool clsDD_Dsp::IsChildLogicalRecord(const QString& parent, const QString& child)
{
    if (parent == child)
        return false;
    RecordsetPtr rs = GetChildLogicalRecordNames(parent);
    // The names are gathered and the recordset closed before the recursion, so a deep search does
    // not hold one open recordset per level.
    QStringList next;
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        next << ddrs::Text(rs, QStringLiteral("NextLogicalRecordName"));
    ddrs::Close(rs);
    for (const QString& name : next)
        if (name == child || IsChildLogicalRecord(name, child))
            return true;
    return false;
}

// Asks the same question as IsChildLogicalRecord but climbs from the child. The argument order
// stays parent, child, so the recursion replaces the second argument.
bool clsDD_Dsp::IsParentLogicalRecord(const QString& parent, const QString& child)
{
    if (parent == child)
        return false;
    RecordsetPtr rs = GetParentLogicalRecordNames(child);
    QStringList up;
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        up << ddrs::Text(rs, QStringLiteral("LogicalRecordName"));
    ddrs::Close(rs);
    for (const QString& name : up)
        if (name == parent || IsParentLogicalRecord(parent, name))
            return true;
    return false;
}

bool clsDD_Dsp::IsVersioned(const QString& logicalRecord)
{
    static const QStringList versioned = {
        QStringLiteral("Certification"), QStringLiteral("Transmitter"),     QStringLiteral("Receiver"),
        QStringLiteral("Antenna"),       QStringLiteral("Location"),        QStringLiteral("Recommendation"),
        QStringLiteral("ComplianceCheck"), QStringLiteral("StdCurve"),      QStringLiteral("TableOfAllocation"),
        QStringLiteral("TestCase")};
    return versioned.contains(logicalRecord);
}

// Looks first for a relation inside the logical record that leads to the table. If there is none,
// it looks for the one by which this record hangs below another record. The result may be empty,
// so callers must test for rows.
RecordsetPtr clsDD_Dsp::GetLogicalRecordParentRelation(const QString& logicalRecord, const QString& childTable,
                                                       bool includeTestCases)
{
    RecordsetPtr rs = CopyOf(cLogicalRecordRelations, Eq(QStringLiteral("TableName"), childTable) +
                                                          QStringLiteral(" and ") +
                                                          Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
    if (!ddrs::NoRows(rs))
        return rs;
    // The same copy is filtered anew, now with the logical record on the child side of the
    // relation.
    ddrs::SetFilter(rs, Eq(QStringLiteral("TableName"), childTable) + QStringLiteral(" and ") +
                            Eq(QStringLiteral("NextLogicalRecordName"), logicalRecord));
    // Only the current row is tested. If its parent is "TestCase" and the caller does not want
    // test cases, the next filter names a placeholder table to empty the result, so the caller
    // still receives a recordset rather than null.
    if (!ddrs::NoRows(rs) && !includeTestCases &&
        ddrs::Text(rs, QStringLiteral("LogicalRecordName")) == QLatin1String("TestCase"))
        ddrs::SetFilter(rs, QStringLiteral("TableName = 'NoTestCases'"));
    return rs;
}

RecordsetPtr clsDD_Dsp::GetAllLogicalRecordIdFields()
{
    return CopyOf(cIdFields, QString());
}

// Sorted by Ord, because the order of the id fields matters to code that takes key values by
// position. LogicalRecordIdFieldNames inherits this order.
RecordsetPtr clsDD_Dsp::GetLogicalRecordIdFields(const QString& logicalRecord)
{
    try {
        RecordsetPtr rs = CopyOf(cIdFields, Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
        rs->SetSort(QStringLiteral("Ord"));
        // Puts the caller on the first row of the new order after the sort.
        ddrs::MoveFirst(rs);
        return rs;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Unable to retrieve logical record ID field info  for logical record ") +
                  logicalRecord + QStringLiteral(".\r\n\r\n") + e.Description());
        return nullptr;
    }
}

// Remembers the names per logical record, so the id fields are read and sorted once for each. A
// failed read is not remembered and is tried again next time; a record without id fields is
// remembered as an empty list.
QStringList clsDD_Dsp::LogicalRecordIdFieldNames(const QString& logicalRecord)
{
    const auto known = m_idFieldNames.constFind(logicalRecord);
    if (known != m_idFieldNames.constEnd())
        return *known;
    RecordsetPtr ids = GetLogicalRecordIdFields(logicalRecord);
    if (!ids)
        return {};
    QStringList names;
    for (; !ddrs::AtEnd(ids); ddrs::MoveNext(ids))
        names << ddrs::Text(ids, QStringLiteral("FieldName")).trimmed();
    ddrs::Close(ids);
    m_idFieldNames.insert(logicalRecord, names);
    return names;
}

// Asks by table and not by logical record: true as soon as one id field row matches both table and
// field.
bool clsDD_Dsp::IsLogicalRecordIdField(const QString& table, const QString& field)
{
    RecordsetPtr rs = CopyOf(cIdFields, Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                                            Eq(QStringLiteral("FieldName"), field));
    const bool found = !ddrs::NoRows(rs);
    ddrs::Close(rs);
    return found;
}

// An unknown entity and a VbError both give an empty string, and neither is reported here.
QString clsDD_Dsp::EntityToTableName(const QString& entity)
{
    try {
        RecordsetPtr rs = CopyOf(cEntities, Eq(QStringLiteral("Entity"), entity));
        const QString table = ddrs::NoRows(rs) ? QString() : ddrs::Text(rs, QStringLiteral("TableName"));
        ddrs::Close(rs);
        return table;
    } catch (const VbError&) {
        return QString();
    }
}

// Finds the relations that lead down from parentTable, matched as Table1, within one logical
// record. GetLogicalRecordParentRelation matches the lower table instead.
RecordsetPtr clsDD_Dsp::GetLogicalRecordChildRelations(const QString& logicalRecord, const QString& parentTable)
{
    return CopyOf(cLogicalRecordRelations, Eq(QStringLiteral("Table1"), parentTable) + QStringLiteral(" and ") +
                                               Eq(QStringLiteral("LogicalRecordName"), logicalRecord));
}

// The label depends on the pair, so the same table may be shown differently under two logical
// records. Without a matching row it is empty.
QString clsDD_Dsp::LogicalRecordTablenameToDisplayName(const QString& logicalRecord, const QString& table)
{
    RecordsetPtr rs = CopyOf(cLabelledTables, Eq(QStringLiteral("LogicalRecordName"), logicalRecord) +
                                                  QStringLiteral(" and ") + Eq(QStringLiteral("TableName"), table));
    const QString label = ddrs::NoRows(rs) ? QString() : ddrs::Text(rs, QStringLiteral("ResourceString"));
    ddrs::Close(rs);
    return label;
}

RecordsetPtr clsDD_Dsp::GetLogicalRecordSupplementalRelations(const QString& logicalRecord, const QString& table)
{
    return CopyOf(cSuppRelations, Eq(QStringLiteral("LogicalRecordName"), logicalRecord) + QStringLiteral(" and ") +
                                      Eq(QStringLiteral("Tablename"), table));
}

RecordsetPtr clsDD_Dsp::GetAllLogicalRecordTableNames()
{
    return CopyOf(cLabelledTables, QString());
}

// Goes by way of the entity's table. An entity without info and a table without a logical record
// both end in an empty string.
QString clsDD_Dsp::EntityToLogicalRecordName(const QString& entity)
{
    RecordsetPtr info = GetEntityInfo(entity);
    if (!info)
        return QString();
    const QString table = ddrs::Text(info, QStringLiteral("TableName"));
    ddrs::Close(info);
    return TablenameToLogicalRecordName(table);
}
