// Per-field classes that follow their row's key: a row given another key takes its Field_Supp rows
// with it, and class rows left under a key no row has are swept away.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/SqlKeyText.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowReader.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

using ddtext::Eq;

namespace {

// A key text no row has, held for the length of one statement pair: the rows of one change wait
// there while another change takes their old key.
QString Parked(const QString& column, int index)
{
    return QStringLiteral("\x01") + column + QLatin1Char(' ') + QString::number(index);
}

// The key text names each key field of its table once, and nothing else.
bool NamesTheKeyFields(const sqlkeyfields::Fields& fields, const QString& key)
{
    QStringList named, expected;
    for (const QString& part : sqlkey::Parts(key))
        named << sqlkey::FieldNameOf(part).toUpper();
    for (const auto& field : fields)
        expected << field.first.toUpper();
    named.sort();
    expected.sort();
    return !expected.isEmpty() && named == expected;
}

// A name that goes into a statement as it stands: the table names come from the class rows.
void RequirePlainName(const QString& name)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(name).hasMatch())
        throw VbError(VbError::InvalidCall, QStringLiteral("No plain name: ") + name);
}

// The number of rows of the table. Throws where the table is not there.
qint64 RowCountOf(const ConnectionPtr& c, const QString& table)
{
    RequirePlainName(table);
    db::RowReader count(c, QStringLiteral("select count(*) from ") + table);
    return count.Next() ? qint64(CDbl(count.Value(0))) : 0;
}

// The key of every row of the table, as SqlKeyFromValues writes it. Throws where the table or a
// field is not there.
QSet<QString> WrittenKeysOf(const ConnectionPtr& c, const QString& table, const sqlkeyfields::Fields& fields)
{
    QStringList columns;
    for (const auto& field : fields) {
        RequirePlainName(field.first);
        columns << field.first;
    }
    RequirePlainName(table);
    QSet<QString> keys;
    db::RowReader rows(c, QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                              table);
    QList<Variant> values;
    while (rows.Next()) {
        values.clear();
        for (int i = 0; i < columns.size(); ++i)
            values << rows.Value(i);
        keys.insert(clsDD_Dsp::SqlKeyFromValues(fields, values));
    }
    return keys;
}

// Fewer classed keys than this in a table are each looked up; more, and the table's keys are read
// once, unless the table holds more than this many rows for each of them (reading a row costs a
// small part of asking for one): the cost follows the classed keys, not the size of the table.
constexpr int kKeysAskedOneByOne = 8;
constexpr qint64 kRowsReadPerKey = 10;

}  // namespace

void clsDD_Dsp::FollowKeyChanges(const QString& table, const QList<ClassKeyChange>& changes,
                                 const ConnectionPtr& connection)
{
    const ConnectionPtr c = connection ? connection : m_data;
    struct Step {
        QString column, from, to, only;
    };
    QList<Step> steps;
    QSet<QString> left;
    QStringList newRows;
    for (const ClassKeyChange& change : changes) {
        if (change.from.isEmpty()) {
            newRows << change.to;
        } else if (change.from != change.to) {
            steps.append({QStringLiteral("SqlKey"), change.from, change.to, Eq(QStringLiteral("TableName"), table)});
            left.insert(change.from.toUpper());
        }
        if (!change.fromLogicalRecord.isEmpty() && change.fromLogicalRecord != change.toLogicalRecord)
            steps.append({QStringLiteral("LogicalRecordSqlKey"), change.fromLogicalRecord, change.toLogicalRecord,
                          QString()});
    }
    const QString ofTable = Eq(QStringLiteral("TableName"), table);
    for (const QString& key : newRows)
        ddrs::Execute(c, QStringLiteral("delete from Field_Supp where ") + ofTable + QStringLiteral(" and ") +
                             Eq(QStringLiteral("SqlKey"), key));
    if (steps.isEmpty())
        return;
    const auto where = [](const Step& s, const QString& key) {
        return QStringLiteral(" where ") + (s.only.isEmpty() ? QString() : s.only + QStringLiteral(" and ")) +
               Eq(s.column, key);
    };
    // Keys compare without regard to case: a key written anew in other letters stays its own.
    for (const Step& s : steps)
        if (s.column == QLatin1String("SqlKey") && !left.contains(s.to.toUpper()))
            ddrs::Execute(c, QStringLiteral("delete from Field_Supp") + where(s, s.to));
    for (int i = 0; i < steps.size(); ++i)
        ddrs::Execute(c, QStringLiteral("update Field_Supp set ") + Eq(steps[i].column, Parked(steps[i].column, i)) +
                             where(steps[i], steps[i].from));
    for (int i = 0; i < steps.size(); ++i)
        ddrs::Execute(c, QStringLiteral("update Field_Supp set ") + Eq(steps[i].column, steps[i].to) +
                             where(steps[i], Parked(steps[i].column, i)));
}

int clsDD_Dsp::RemoveClassesOfMissingRows()
{
    struct Gone {
        QString table, key, logicalRecordKey;
    };
    // The classed keys by table, as Field_Supp holds them (read in the order of its key).
    QMap<QString, QStringList> byTable;
    QHash<QString, QString> tableNames;
    {
        db::RowReader keys(m_data, QStringLiteral("select distinct TableName, SqlKey from Field_Supp"));
        while (keys.Next()) {
            const QString table = CStr(keys.Value(0));
            const QString upper = table.toUpper();
            tableNames.insert(upper, table);
            byTable[upper].append(CStr(keys.Value(1)));
        }
    }
    QList<Gone> gone;
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        const QString table = tableNames.value(it.key());
        // Only a key of the table's own key fields can tell that its row is gone.
        const sqlkeyfields::Fields fields = SqlKeyFields(table);
        QStringList judged;
        for (const QString& key : it.value())
            if (NamesTheKeyFields(fields, key))
                judged.append(key);
        if (judged.isEmpty())
            continue;
        // One read of the table's keys, written as the program writes them, settles every class
        // row under such a key; only a key written otherwise asks the table for its own row.
        QSet<QString> written;
        if (judged.size() > kKeysAskedOneByOne) {
            try {
                if (RowCountOf(m_data, table) <= kRowsReadPerKey * judged.size())
                    written = WrittenKeysOf(m_data, table, fields);
            } catch (const std::exception&) {
                continue;  // no such table: nothing can be judged
            }
        }
        for (const QString& key : judged) {
            if (written.contains(key))
                continue;
            bool stored = true;
            try {
                // The key text is checked and written anew as a condition on the table's own fields.
                stored = ddrs::Exists(m_data, QStringLiteral("select * from ") + table + QStringLiteral(" where ") +
                                                  CheckedTableKey(table, key));
            } catch (const std::exception&) {
                continue;
            }
            if (stored)
                continue;
            // The records the key's classes were counted in, to be rolled up again.
            db::RowReader records(m_data, QStringLiteral("select distinct LogicalRecordSqlKey from Field_Supp where ") +
                                              Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                                              Eq(QStringLiteral("SqlKey"), key));
            while (records.Next())
                gone.append({table, key, CStr(records.Value(0))});
        }
    }
    if (gone.isEmpty())
        return 0;
    m_data->BeginTrans();
    try {
        QSet<QString> rolled;
        for (const Gone& g : gone)
            ddrs::Execute(m_data, QStringLiteral("delete from Field_Supp where ") + Eq(QStringLiteral("TableName"), g.table) +
                                      QStringLiteral(" and ") + Eq(QStringLiteral("SqlKey"), g.key));
        for (const Gone& g : gone) {
            const QString logicalRecord = TablenameToLogicalRecordName(g.table);
            if (logicalRecord.isEmpty() || g.logicalRecordKey.isEmpty() ||
                rolled.contains(logicalRecord + QLatin1Char('|') + g.logicalRecordKey.toUpper()))
                continue;
            rolled.insert(logicalRecord + QLatin1Char('|') + g.logicalRecordKey.toUpper());
            try {
                CalcAppSecurity(logicalRecord, g.logicalRecordKey, m_data, true);
            } catch (const std::exception&) {
                // The record itself is gone too: nothing is marked by it any more.
            }
        }
        m_data->CommitTrans();
    } catch (...) {
        m_data->RollbackTrans();
        throw;
    }
    return int(gone.size());
}
