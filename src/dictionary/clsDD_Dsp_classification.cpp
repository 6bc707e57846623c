// Per-field security classes (rows of Field_Supp; no row = unclassified) and a small cache of the
// classes of the last row asked per table.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"

namespace {

const QString kLetters = QStringLiteral("UCST");

QString Eq(const QString& column, const QString& value)
{
    return column + QStringLiteral(" = ") + ddtext::SqlLiteral(value);
}

}  // namespace

QString clsDD_Dsp::GetFieldClassification(const QString& field, const RecordsetPtr& suppFieldData)
{
    try {
        if (!suppFieldData)
            throw VbError(91, QStringLiteral("Object variable not set"));
        ddrs::SetFilter(suppFieldData, Eq(QStringLiteral("FieldName"), field));
        QString letter = QStringLiteral("U");
        if (!ddrs::NoRows(suppFieldData)) {
            const Variant cls = ddrs::Value(suppFieldData, QStringLiteral("Class"));
            const qint32 level = CLng(cls);
            if (level < 1) {
                ddrs::SetFilter(suppFieldData, QString());
                RaiseVbError(VbError::InvalidCall);
            }
            letter = level <= 4 ? kLetters.mid(level - 1, 1) : QString();
        }
        ddrs::SetFilter(suppFieldData, QString());
        return letter;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error retrieving classification in DD_Dsp.GetFieldClassification\r\nfor field ") +
                  field + QStringLiteral("\r\n\r\n") + e.Description());
        return QStringLiteral("U");
    }
}

QString clsDD_Dsp::GetSingleFieldClassification(const QString& table, const QString& sqlKey, const QString& field)
{
    RecordsetPtr rows = GetSuppFieldData(table, sqlKey);
    const QString letter = GetFieldClassification(field, rows);
    ddrs::Close(rows);
    return letter;
}

bool clsDD_Dsp::SetFieldClassification(const QString& table, const QString& field, const QString& logicalRecordSqlKey,
                                       const QString& sqlKey, const RecordsetPtr& suppFieldData,
                                       const QString& classification)
{
    try {
        if (!suppFieldData)
            throw VbError(91, QStringLiteral("Object variable not set"));
        const QString letter = classification.left(1);
        const int level = letter.isEmpty() ? 0 : kLetters.indexOf(letter) + 1;
        ddrs::SetFilter(suppFieldData, Eq(QStringLiteral("FieldName"), field) + QStringLiteral(" and ") +
                                           Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                                           Eq(QStringLiteral("SqlKey"), sqlKey) + QStringLiteral(" and ") +
                                           Eq(QStringLiteral("LogicalRecordSqlKey"), logicalRecordSqlKey));
        if (!ddrs::NoRows(suppFieldData)) {
            if (letter == QLatin1String("U")) {
                suppFieldData->Delete();
            } else {
                ddrs::Assign(ddrs::FieldOf(suppFieldData, QStringLiteral("Class")), level);
                suppFieldData->Update();
            }
        } else if (letter != QLatin1String("U")) {
            suppFieldData->AddNew();
            ddrs::Assign(ddrs::FieldOf(suppFieldData, QStringLiteral("LogicalRecordSqlKey")), logicalRecordSqlKey);
            ddrs::Assign(ddrs::FieldOf(suppFieldData, QStringLiteral("SqlKey")), sqlKey);
            ddrs::Assign(ddrs::FieldOf(suppFieldData, QStringLiteral("TableName")), table);
            ddrs::Assign(ddrs::FieldOf(suppFieldData, QStringLiteral("FieldName")), field);
            ddrs::Assign(ddrs::FieldOf(suppFieldData, QStringLiteral("Class")), level);
            suppFieldData->Update();
        }
        ddrs::SetFilter(suppFieldData, QString());
        return true;
    } catch (const VbError& e) {
        try {
            if (suppFieldData)
                ddrs::SetFilter(suppFieldData, QString());
        } catch (const VbError&) {
        }
        ShowError(QStringLiteral("Error setting classification in DD_Dsp.SetFieldClassification\r\n for Field ") + field +
                  QStringLiteral("\r\n\r\n") + e.Description());
        return false;
    }
}

bool clsDD_Dsp::SetFieldClassification(const ConnectionPtr& connection, const QString& table, const QString& field,
                                       const QString& logicalRecordSqlKey, const QString& sqlKey,
                                       const QString& classification)
{
    try {
        const QString letter = classification.left(1);
        const int level = letter.isEmpty() ? 0 : kLetters.indexOf(letter) + 1;
        const QString where = Eq(QStringLiteral("FieldName"), field) + QStringLiteral(" and ") +
                              Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                              Eq(QStringLiteral("SqlKey"), sqlKey) + QStringLiteral(" and ") +
                              Eq(QStringLiteral("LogicalRecordSqlKey"), logicalRecordSqlKey);
        if (letter == QLatin1String("U")) {
            ddrs::Execute(connection, QStringLiteral("delete from Field_Supp where ") + where);
            return true;
        }
        if (level < 2)
            throw VbError(VbError::InvalidCall, QStringLiteral("Unknown classification ") + classification);
        const Variant count = ddrs::Scalar(connection, QStringLiteral("select count(*) from Field_Supp where ") + where);
        if (CDbl(count) > 0)
            ddrs::Execute(connection, QStringLiteral("update Field_Supp set Class = ") + QString::number(level) +
                                          QStringLiteral(" where ") + where);
        else
            ddrs::Execute(connection,
                          QStringLiteral("insert into Field_Supp (LogicalRecordSqlKey, SqlKey, TableName, FieldName, "
                                         "Class) values (") +
                              ddtext::SqlLiteral(logicalRecordSqlKey) + QStringLiteral(", ") +
                              ddtext::SqlLiteral(sqlKey) + QStringLiteral(", ") + ddtext::SqlLiteral(table) +
                              QStringLiteral(", ") + ddtext::SqlLiteral(field) + QStringLiteral(", ") +
                              QString::number(level) + QStringLiteral(")"));
        return true;
    } catch (const VbError& e) {
        ShowError(QStringLiteral("Error setting classification in DD_Dsp.SetFieldClassification\r\n for Field ") + field +
                  QStringLiteral("\r\n\r\n") + e.Description());
        return false;
    }
}

qint32 clsDD_Dsp::GetCachedItemClassification(const QString& table, const QString& sqlKey, const QString& field)
{
    if (table.isEmpty()) {
        for (RecordsetPtr rs : std::as_const(m_classRows))
            ddrs::Close(rs);
        m_classRows.clear();
        m_classKeys.clear();
        return 0;
    }
    if (!m_classRows.contains(table) || m_classKeys.value(table) != sqlKey) {
        RecordsetPtr old = m_classRows.take(table);
        ddrs::Close(old);
        m_classRows.insert(table, GetSuppFieldData(table, sqlKey));
        m_classKeys.insert(table, sqlKey);
    }
    RecordsetPtr rows = m_classRows.value(table);
    ddrs::SetFilter(rows, Eq(QStringLiteral("FieldName"), field));
    if (ddrs::NoRows(rows))
        return 1;
    return CLng(ddrs::Value(rows, QStringLiteral("Class")));
}

qint32 clsDD_Dsp::GetCachedTxFreqClassification(const QString& sqlKey)
{
    qint32 level = 1;
    for (const char* f : {"FixedFreq", "LowTuned", "HighTuned"})
        level = std::max(level, GetCachedItemClassification(QStringLiteral("TxFreq"), sqlKey, QString::fromLatin1(f)));
    return level;
}

qint32 clsDD_Dsp::GetCachedRxFreqClassification(const QString& sqlKey)
{
    qint32 level = 1;
    for (const char* f : {"FixedFreq", "LowTuned", "HighTuned"})
        level = std::max(level, GetCachedItemClassification(QStringLiteral("RxFreq"), sqlKey, QString::fromLatin1(f)));
    return level;
}
