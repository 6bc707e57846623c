/*
 * Loads the stored classification levels of the given tables into a hash once, so that later
 * lookups need no query. The constructor and the Level functions build their keys with KeyOf,
 * which makes lookups ignore case.
 */
#include "certification/FieldClassifications.h"

#include "platform/db/Connection.h"
#include "shared/modAdoUtilities.h"

#include <algorithm>

FieldClassifications::FieldClassifications(const ConnectionPtr& connection, const QStringList& tables)
{
    // An empty list would give "in ()", which is not valid SQL.
    if (tables.isEmpty())
        return;
    QStringList names;
    for (const QString& t : tables)
        names << modAdoUtilities::SqlLiteral(Variant(t));
    RecordsetPtr rs = modAdoUtilities::NewRecordset();
    rs->Open(QStringLiteral("select TableName, SqlKey, FieldName, Class from Field_Supp where TableName in (") +
                 names.join(QLatin1Char(',')) + u')',
             connection, db::adOpenForwardOnly, db::adLockReadOnly, db::adCmdText);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // A Null level is not stored, so the lookup falls back to 1 as for a missing row.
        const Variant level = rs->Fields(3).Value();
        if (IsNull(level))
            continue;
        m_levels.insert(KeyOf(CStr(rs->Fields(0).Value()), CStr(rs->Fields(1).Value()), CStr(rs->Fields(2).Value())),
                        CLng(level));
    }
    modAdoUtilities::ReleaseRecordset(rs);
}

// The separator keeps the parts apart: without it, "ab" with "c" and "a" with "bc" would share a
// key.
QString FieldClassifications::KeyOf(const QString& table, const QString& sqlKey, const QString& field)
{
    // The database compares these texts without regard to case.
    return table.toLower() + QChar(0x1F) + sqlKey.toLower() + QChar(0x1F) + field.toLower();
}

int FieldClassifications::Level(const QString& table, const QString& sqlKey, const QString& field) const
{
    return m_levels.value(KeyOf(table, sqlKey, field), 1);
}

// The spaces around the equals sign must match the stored SqlKey text exactly.
int FieldClassifications::Level(const QString& table, const char* keyField, qint64 id, const QString& field) const
{
    return Level(table, QLatin1String(keyField) + QStringLiteral(" = ") + QString::number(id), field);
}

int FieldClassifications::TxFreqLevel(qint64 txFreqId) const
{
    const QString key = QStringLiteral("TxFreqID = ") + QString::number(txFreqId);
    // Levels 1, 3 and 2 give 3.
    int level = 1;
    for (const char* f : {"FixedFreq", "LowTuned", "HighTuned"})
        level = std::max(level, Level(QStringLiteral("TxFreq"), key, QLatin1String(f)));
    return level;
}
