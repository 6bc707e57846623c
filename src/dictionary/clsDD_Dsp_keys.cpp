// Keys and field metadata: SQL literals, SqlKeys, the field rows of DD_Dsp_Field, whether a field
// may be Null, generated key counters, and the Field_Supp rows of one data row.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Enums.h"
#include "platform/db/Field.h"
#include "shared/modAdoUtilities.h"

#include <limits>

using ddtext::Eq;

QString clsDD_Dsp::SqlLiteral(const Variant& value)
{
    return ddtext::SqlLiteral(value);
}

RecordsetPtr clsDD_Dsp::TableNameToKeyFields(const QString& table)
{
    return CopyOf(cKeyFields, Eq(QStringLiteral("TableName"), table));
}

RecordsetPtr clsDD_Dsp::GetAllDbFieldInfo()
{
    return CopyOf(cFields, QString());
}

RecordsetPtr clsDD_Dsp::GetDbFieldInfo(const QString& table, const QString& field)
{
    return CopyOf(cFields, Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                               Eq(QStringLiteral("FieldName"), field));
}

bool clsDD_Dsp::FieldIsNullable(const QString& table, const QString& field)
{
    RecordsetPtr rs = GetDbFieldInfo(table, field);
    if (ddrs::NoRows(rs))
        throw VbError(3021, QStringLiteral("The dictionary does not describe field ") + table + "." + field + ".");
    const bool nullable = ddrs::Text(rs, QStringLiteral("Nullable")) == QLatin1String("True");
    ddrs::Close(rs);
    return nullable;
}

const QHash<QString, bool>& clsDD_Dsp::NullableFieldsOf(const QString& table)
{
    const QString upperTable = table.toUpper();
    const auto known = m_nullableFields.constFind(upperTable);
    if (known != m_nullableFields.constEnd())
        return *known;
    // The table's identifying fields never take Null; of several rows for one field (names
    // compare in any case) the first one counts.
    QSet<QString> idFields;
    RecordsetPtr ids = CopyOf(cIdFields, Eq(QStringLiteral("TableName"), table));
    for (; !ddrs::AtEnd(ids); ddrs::MoveNext(ids))
        idFields.insert(ddrs::Text(ids, QStringLiteral("FieldName")).toUpper());
    ddrs::Close(ids);
    QHash<QString, bool> fields;
    RecordsetPtr rs = CopyOf(cFields, Eq(QStringLiteral("TableName"), table));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        const QString field = ddrs::Text(rs, QStringLiteral("FieldName")).toUpper();
        if (!fields.contains(field))
            fields.insert(field, ddrs::Text(rs, QStringLiteral("Nullable")) == QLatin1String("True") &&
                                     !idFields.contains(field));
    }
    ddrs::Close(rs);
    return *m_nullableFields.insert(upperTable, fields);
}

bool clsDD_Dsp::AdoFieldIsNullable(const db::Field& field, const QString& tableName)
{
    try {
        QString table = tableName.isEmpty() ? ddrs::BaseTableOf(field) : tableName;
        if (!table.isEmpty()) {
            // Asked for every blank value written (thousands in a deep copy): the answers for
            // a table's fields are read together and kept until the caches they come from are
            // dropped. A field the dictionary does not describe is answered by the database.
            const QHash<QString, bool>& fields = NullableFieldsOf(table);
            const auto found = fields.constFind(ddrs::NameOf(field).toUpper());
            if (found != fields.constEnd())
                return *found;
        }
    } catch (const VbError&) {
    }
    return (ddrs::AttributesOf(field) & db::adFldIsNullable) != 0;
}

void clsDD_Dsp::InitializeMaxKeys()
{
    m_maxKeys = std::make_unique<QHash<QString, qint32>>();
    m_generatedKeyFields.clear();
    RecordsetPtr gen = ddrs::Open(m_dictionary, QStringLiteral("DD_Dsp_Generated_KeyField"), 0, 1, true);
    try {
        for (; !ddrs::AtEnd(gen); ddrs::MoveNext(gen)) {
            const QString table = ddrs::Text(gen, QStringLiteral("TableName"));
            const QString field = ddrs::Text(gen, QStringLiteral("FieldName"));
            const QString key = table.toUpper();
            // A second generated field of a table leaves the first one's counter.
            if (m_maxKeys->contains(key))
                continue;
            m_maxKeys->insert(key, TableMaximum(table, field));
            m_generatedKeyFields.insert(key, field);
        }
    } catch (...) {
        ddrs::Close(gen);
        throw;
    }
    ddrs::Close(gen);
}

qint32 clsDD_Dsp::TableMaximum(const QString& table, const QString& field)
{
    const Variant max = ddrs::Scalar(m_data, QStringLiteral("select max(") + ddtext::QuoteIdentifier(field) +
                                                 QStringLiteral(") from ") + ddtext::QuoteIdentifier(table));
    return IsNull(max) || IsEmpty(max) ? 0 : CLng(max);
}

QString clsDD_Dsp::CountedKeyField(const QString& table)
{
    const QString key = table.toUpper();
    if (m_generatedKeyFields.contains(key))
        return m_generatedKeyFields.value(key);
    // Other tables are checked on their single whole-number key field, when they have one.
    static const QStringList wholeNumbers = {QStringLiteral("adInteger"), QStringLiteral("adSmallInt"),
                                             QStringLiteral("adBigInt"), QStringLiteral("adTinyInt"),
                                             QStringLiteral("adUnsignedInt")};
    QString field;
    try {
        RecordsetPtr keys = TableNameToKeyFields(table);
        int count = 0;
        for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys), ++count)
            if (wholeNumbers.contains(ddrs::Text(keys, QStringLiteral("FieldType"))))
                field = ddrs::Text(keys, QStringLiteral("FieldName"));
        ddrs::Close(keys);
        if (count != 1)
            field.clear();
    } catch (const VbError&) {
        field.clear();
    }
    m_generatedKeyFields.insert(key, field);
    return field;
}

qint32 clsDD_Dsp::GetNextKey(const QString& table)
{
    if (!m_maxKeys)
        InitializeMaxKeys();
    const QString key = table.toUpper();
    qint32 next = m_maxKeys->value(key, 0) + 1;
    // Rows keyed by another dictionary object (or written otherwise) since the counter was read
    // must not be keyed twice: the table's own maximum is asked at every call. Taken inside the
    // write transaction that stores the row, that maximum holds until the row is in: the
    // transaction keeps another program on the same file from reading it meanwhile.
    const QString field = CountedKeyField(table);
    if (!field.isEmpty()) {
        try {
            next = std::max(next, TableMaximum(table, field) + 1);
        } catch (const VbError&) {
            // A table that cannot be read is keyed from the counter alone.
        }
    }
    m_maxKeys->insert(key, next);
    return next;
}

qint32 clsDD_Dsp::TakeKeyBlock(const QString& table, qint32 count)
{
    const qint32 first = GetNextKey(table);
    if (count <= 1)
        return first;
    if (qint64(first) + count - 1 > qint64(std::numeric_limits<qint32>::max()))
        throw VbError(VbError::Overflow, QStringLiteral("The keys of table ") + table +
                                             QStringLiteral(" would pass the largest key a record can have."));
    m_maxKeys->insert(table.toUpper(), first + count - 1);
    return first;
}

bool clsDD_Dsp::RenewUsedGeneratedKeys(const QString& table, db::FieldList& fields)
{
    bool renewed = false;
    for (int i = 0; i < fields.Count(); ++i) {
        db::Field& f = fields.Item(i);
        bool generated = false;
        try {
            generated = IsGeneratedKey(table, f.Name());
        } catch (const VbError&) {
            // A column the dictionary does not describe is no generated key.
        }
        if (!generated)
            continue;
        const Variant shown = f.Value();
        if (!IsNull(shown) && !IsEmpty(shown) &&
            CLng(ddrs::Scalar(m_data, QStringLiteral("select count(*) from ") + ddtext::QuoteIdentifier(table) +
                                          QStringLiteral(" where ") + ddtext::QuoteIdentifier(f.Name()) +
                                          QStringLiteral(" = ") + ddtext::SqlLiteral(shown))) == 0)
            continue;
        f.SetValue(Variant(GetNextKey(table)));
        renewed = true;
    }
    return renewed;
}

RecordsetPtr clsDD_Dsp::GetSuppFieldData(const QString& table, const QString& sqlKey)
{
    return ddrs::Open(m_data,
                      QStringLiteral("select * from Field_Supp where ") + Eq(QStringLiteral("TableName"), table) +
                          QStringLiteral(" and ") + Eq(QStringLiteral("SqlKey"), sqlKey),
                      db::adOpenKeyset, db::adLockBatchOptimistic);
}

RecordsetPtr clsDD_Dsp::GetDbFieldsInfoForSingleTable(const QString& table)
{
    return CopyOf(cFields, Eq(QStringLiteral("TableName"), table));
}

// The field's dictionary row; the dictionary must describe the field.
static bool FieldFlag(clsDD_Dsp& dd, const QString& table, const QString& field, const QString& column,
                      const QString& value)
{
    RecordsetPtr rs = dd.GetDbFieldInfo(table, field);
    if (ddrs::NoRows(rs)) {
        ddrs::Close(rs);
        throw VbError(3021, QStringLiteral("The dictionary does not describe field ") + table + "." + field + ".");
    }
    const bool result = value.isEmpty() ? ddrs::Flag(rs, column) : ddrs::Text(rs, column) == value;
    ddrs::Close(rs);
    return result;
}

bool clsDD_Dsp::IsPrimaryKey(const QString& table, const QString& field)
{
    return FieldFlag(*this, table, field, QStringLiteral("FieldKey"), QStringLiteral("P"));
}

bool clsDD_Dsp::IsGeneratedKey(const QString& table, const QString& field)
{
    return FieldFlag(*this, table, field, QStringLiteral("Generated"), QString());
}

bool clsDD_Dsp::IsGeneratedForeignKey(const QString& table, const QString& field, QString& parentTable,
                                      QString& parentField)
{
    QStringList examined{table.toUpper()};
    return GeneratedForeignKeyStep(table, field, parentTable, parentField, examined);
}

bool clsDD_Dsp::GeneratedForeignKeyStep(const QString& table, const QString& field, QString& parentTable,
                                        QString& parentField, QStringList& examined)
{
    struct Pair {
        QString parent, parentField;
    };
    // The column pairs of every parent relation that feed this field, in relation order.
    QList<Pair> pairs;
    RecordsetPtr relations = GetParentRelations(table);
    if (!relations)
        return false;
    try {
        for (; !ddrs::AtEnd(relations); ddrs::MoveNext(relations)) {
            const QString parent = ddrs::Text(relations, QStringLiteral("Table1"));
            RecordsetPtr fields = GetRelationFields(ddrs::Text(relations, QStringLiteral("JoinName")));
            for (; fields && !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
                // Column names compare in any case, as the program writes them both ways.
                if (ddrs::Text(fields, QStringLiteral("Field2")).compare(field, Qt::CaseInsensitive) == 0)
                    pairs << Pair{parent, ddrs::Text(fields, QStringLiteral("Field1"))};
            ddrs::Close(fields);
        }
    } catch (...) {
        ddrs::Close(relations);
        throw;
    }
    ddrs::Close(relations);
    // A direct parent's generated key comes before any deeper one.
    for (const Pair& p : pairs) {
        if (examined.contains(p.parent.toUpper()))
            continue;
        if (IsGeneratedKey(p.parent, p.parentField)) {
            parentTable = p.parent;
            parentField = p.parentField;
            return true;
        }
    }
    for (const Pair& p : pairs) {
        if (examined.contains(p.parent.toUpper()))
            continue;
        examined << p.parent.toUpper();
        if (GeneratedForeignKeyStep(p.parent, p.parentField, parentTable, parentField, examined))
            return true;
    }
    return false;
}

RecordsetPtr clsDD_Dsp::TableNameToEntities(const QString& table)
{
    return CopyOf(cEntities, Eq(QStringLiteral("TableName"), table) + QStringLiteral(" or ") +
                                 Eq(QStringLiteral("JoinTable"), table));
}

RecordsetPtr clsDD_Dsp::GetPrimaryAndForeignKeyFieldNames(const QString& table)
{
    try {
        return CopyOf(cKeyAndRelationNames, Eq(QStringLiteral("TableName"), table));
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error getting primary and foreign key field list for table ") + table +
                  QStringLiteral("\r\n\r\n") + e.Description());
        return nullptr;
    }
}

QString clsDD_Dsp::DatabaseFolder(const QString& connectionString)
{
    return modAdoUtilities::DatabaseFolder(connectionString);
}
