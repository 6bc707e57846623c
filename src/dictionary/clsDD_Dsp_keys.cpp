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

// Literal of a key value by the field's ADO type name, as SqlKeys store them.
QString LiteralByAdoType(const Variant& value, const QString& typeName)
{
    if (IsNull(value) || IsEmpty(value))
        return QStringLiteral("NULL");
    static const QStringList texts = {QStringLiteral("adChar"),    QStringLiteral("adVarChar"),
                                      QStringLiteral("adLongVarChar"), QStringLiteral("adWChar"),
                                      QStringLiteral("adVarWChar"),    QStringLiteral("adLongVarWChar")};
    const QString text = ddtext::TextForm(value);
    if (texts.contains(typeName)) {
        QString t = text;
        t.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + t + QLatin1Char('\'');
    }
    if (typeName == QLatin1String("adBoolean")) {
        if (ddtext::IsText(value) && text.isEmpty())
            return QStringLiteral("NULL");
        if (ddtext::IsText(value))
            return text;
        return ddtext::TruthValue(value) ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (typeName == QLatin1String("adDate") || typeName == QLatin1String("adDBDate") ||
        typeName == QLatin1String("adDBTimeStamp") || typeName == QLatin1String("adDBTime")) {
        if (text.isEmpty())
            return QStringLiteral("NULL");
        if (ddtext::IsText(value))
            return QLatin1Char('#') + ddtext::TextForm(Variant(CDate(value))) + QLatin1Char('#');
        return QLatin1Char('#') + text + QLatin1Char('#');
    }
    return text;
}

}  // namespace

QString clsDD_Dsp::SqlLiteral(const Variant& value)
{
    return ddtext::SqlLiteral(value);
}

QString clsDD_Dsp::AddAliasToSqlKey(const QString& sqlKey, const QString& alias)
{
    return ddtext::AddAliasToSqlKey(sqlKey, alias);
}

RecordsetPtr clsDD_Dsp::TableNameToKeyFields(const QString& table)
{
    return CopyOf(cKeyFields, Eq(QStringLiteral("TableName"), table));
}

QString clsDD_Dsp::MakeSqlKey(const QString& table, const RecordsetPtr& row)
{
    RecordsetPtr keys = TableNameToKeyFields(table);
    QStringList parts;
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys)) {
        const QString name = ddrs::Text(keys, QStringLiteral("FieldName"));
        parts << name + QStringLiteral(" = ") +
                     LiteralByAdoType(ddrs::Value(row, name), ddrs::Text(keys, QStringLiteral("FieldType")));
    }
    ddrs::Close(keys);
    if (!parts.isEmpty())
        return parts.join(QStringLiteral(" and "));
    // A table without key rows is named by all its fields.
    for (int i = 0; i < ddrs::FieldCount(row); ++i) {
        const db::Field& f = ddrs::FieldAt(row, i);
        parts << ddrs::NameOf(f) + QStringLiteral(" = ") + SqlLiteral(ddrs::ValueOf(f));
    }
    return parts.join(QStringLiteral(" and "));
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
