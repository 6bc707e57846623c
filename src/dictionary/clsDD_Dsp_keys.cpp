// Keys and field metadata: SQL literals, SqlKeys, the field rows of DD_Dsp_Field, whether a field
// may be Null, generated key counters, and the Field_Supp rows of one data row.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Enums.h"

namespace {

QString Eq(const QString& column, const QString& value)
{
    return column + QStringLiteral(" = ") + ddtext::SqlLiteral(value);
}

}  // namespace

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

bool clsDD_Dsp::AdoFieldIsNullable(const db::Field& field, const QString& tableName)
{
    try {
        QString table = tableName.isEmpty() ? ddrs::BaseTableOf(field) : tableName;
        if (!table.isEmpty()) {
            const QString name = ddrs::NameOf(field);
            return FieldIsNullable(table, name) && !IsLogicalRecordIdField(table, name);
        }
    } catch (const VbError&) {
    }
    return (ddrs::AttributesOf(field) & db::adFldIsNullable) != 0;
}

void clsDD_Dsp::InitializeMaxKeys()
{
    m_maxKeys = std::make_unique<QHash<QString, qint32>>();
    RecordsetPtr gen = ddrs::Open(m_dictionary, QStringLiteral("DD_Dsp_Generated_KeyField"), 0, 1, true);
    for (; !ddrs::AtEnd(gen); ddrs::MoveNext(gen)) {
        const QString table = ddrs::Text(gen, QStringLiteral("TableName"));
        const QString field = ddrs::Text(gen, QStringLiteral("FieldName"));
        const Variant max = ddrs::Scalar(m_data, QStringLiteral("select max(") + ddtext::QuoteIdentifier(field) +
                                                     QStringLiteral(") from ") + ddtext::QuoteIdentifier(table));
        const QString key = table.toUpper();
        if (!m_maxKeys->contains(key))
            m_maxKeys->insert(key, IsNull(max) || IsEmpty(max) ? 0 : CLng(max));
    }
    ddrs::Close(gen);
}

qint32 clsDD_Dsp::GetNextKey(const QString& table)
{
    if (!m_maxKeys)
        InitializeMaxKeys();
    const QString key = table.toUpper();
    const qint32 next = m_maxKeys->value(key, 0) + 1;
    m_maxKeys->insert(key, next);
    return next;
}

RecordsetPtr clsDD_Dsp::GetSuppFieldData(const QString& table, const QString& sqlKey)
{
    return ddrs::Open(m_data,
                      QStringLiteral("select * from Field_Supp where ") + Eq(QStringLiteral("TableName"), table) +
                          QStringLiteral(" and ") + Eq(QStringLiteral("SqlKey"), sqlKey),
                      db::adOpenKeyset, db::adLockBatchOptimistic);
}
