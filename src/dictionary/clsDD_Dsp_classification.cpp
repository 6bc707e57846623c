// Per-field security classes (rows of Field_Supp; no row = unclassified) and a small cache of the
// classes of the last row asked per table.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <QSet>
#include "platform/core/ClassificationLetters.h"

using ddtext::Eq;

namespace {

// Converts between class letters and the numeric Class of Field_Supp rows, where a level is the
// letter's index in kLetters plus one, and finds the highest level among many rows. Single fields
// are read and written either through a filter on the caller's recordset or by statements on a
// connection. The cached getters keep one open recordset per table and reload it when another
// row's key is asked. RollupRowSet takes a set of rows of one table, reads their own classes, then
// joins to each child table and calls itself with the children found, so levels travel upwards
// from the deepest rows.
const QString& kLetters = ClassificationLetters::Letters();

// After a failure the caller's recordset shows all its rows again.
void LiftFilter(const RecordsetPtr& rows)
{
    try {
        if (rows)
            ddrs::SetFilter(rows, QString());
    } catch (const VbError&) {
    }
}

}  // namespace

// The filter names only the field, so suppFieldData must already be limited to the class rows of
// one record row. On return its filter is cleared, including one the caller had set. A VbError is
// reported and then answered with "U", the same letter as for a field without a row.
QString clsDD_Dsp::GetFieldClassification(const QString& field, const RecordsetPtr& suppFieldData)
{
    try {
        if (!suppFieldData)
            throw VbError(91, QStringLiteral("Object variable not set"));
        ddrs::SetFilter(suppFieldData, Eq(QStringLiteral("FieldName"), field));
        QString letter = QStringLiteral("U");
        if (!ddrs::NoRows(suppFieldData)) {
            const qint32 level = CLng(ddrs::Value(suppFieldData, QStringLiteral("Class")));
            // Levels start at 1, and mid() with a negative start would not fail by itself, so a
            // lower stored value is turned into an error here.
            if (level < 1)
                RaiseVbError(VbError::InvalidCall);
            // Level 3 takes the letter at index 2. Levels above 4 give an empty text rather than
            // an error.
            letter = level <= 4 ? kLetters.mid(level - 1, 1) : QString();
        }
        ddrs::SetFilter(suppFieldData, QString());
        return letter;
    } catch (const VbError& e) {
        LiftFilter(suppFieldData);
        ShowError(QStringLiteral("Error retrieving classification in DD_Dsp.GetFieldClassification\r\nfor field ") +
                  field + QStringLiteral("\r\n\r\n") + e.Description());
        return QStringLiteral("U");
    }
}

QString clsDD_Dsp::GetSingleFieldClassification(const QString& table, const QString& sqlKey, const QString& field)
{
    // This recordset belongs to this method. GetFieldClassification handles VbError itself, so
    // after such a failure the rows are still closed below.
    RecordsetPtr rows = GetSuppFieldData(table, sqlKey);
    const QString letter = GetFieldClassification(field, rows);
    ddrs::Close(rows);
    return letter;
}

// Works on the caller's open recordset, which stays open. Returns false after a reported VbError;
// in both outcomes the filter is lifted, so the caller sees all its rows again.
bool clsDD_Dsp::SetFieldClassification(const QString& table, const QString& field, const QString& logicalRecordSqlKey,
                                       const QString& sqlKey, const RecordsetPtr& suppFieldData,
                                       const QString& classification)
{
    try {
        if (!suppFieldData)
            throw VbError(91, QStringLiteral("Object variable not set"));
        const QString letter = classification.left(1);
        const int level = letter.isEmpty() ? 0 : kLetters.indexOf(letter) + 1;
        // The four parts together identify one class row: field, table, the row's own key and the
        // key of the logical record it is counted in. The insert below fills the same four fields,
        // so a later call with the same arguments finds that row and updates it.
        ddrs::SetFilter(suppFieldData, Eq(QStringLiteral("FieldName"), field) + QStringLiteral(" and ") +
                                           Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                                           Eq(QStringLiteral("SqlKey"), sqlKey) + QStringLiteral(" and ") +
                                           Eq(QStringLiteral("LogicalRecordSqlKey"), logicalRecordSqlKey));
        if (!ddrs::NoRows(suppFieldData)) {
            if (letter == QLatin1String("U")) {
                // Going back to unclassified removes the row instead of storing a level. When
                // there is no row to begin with, "U" changes nothing.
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
        LiftFilter(suppFieldData);
        ShowError(QStringLiteral("Error setting classification in DD_Dsp.SetFieldClassification\r\n for Field ") + field +
                  QStringLiteral("\r\n\r\n") + e.Description());
        return false;
    }
}

// Does the same by statements on the given connection, without a recordset, so a caller can run it
// inside its own transaction. Only the first character of classification counts.
bool clsDD_Dsp::SetFieldClassification(const ConnectionPtr& connection, const QString& table, const QString& field,
                                       const QString& logicalRecordSqlKey, const QString& sqlKey,
                                       const QString& classification)
{
    try {
        const QString letter = classification.left(1);
        // indexOf finds an empty text at position 0, which would pass as level 1, hence the
        // separate 0. A letter not in kLetters gives -1 + 1 = 0 as well.
        const int level = letter.isEmpty() ? 0 : kLetters.indexOf(letter) + 1;
        const QString where = Eq(QStringLiteral("FieldName"), field) + QStringLiteral(" and ") +
                              Eq(QStringLiteral("TableName"), table) + QStringLiteral(" and ") +
                              Eq(QStringLiteral("SqlKey"), sqlKey) + QStringLiteral(" and ") +
                              Eq(QStringLiteral("LogicalRecordSqlKey"), logicalRecordSqlKey);
        if (letter == QLatin1String("U")) {
            // A delete that matches no row is no error in SQL, so clearing a field that has no
            // class also returns true.
            ddrs::Execute(connection, QStringLiteral("delete from Field_Supp where ") + where);
            return true;
        }
        // Stops empty and unknown letters (level 0) and level 1 before a statement runs; the
        // unclassified case has already returned above.
        if (level < 2)
            throw VbError(VbError::InvalidCall, QStringLiteral("Unknown classification ") + classification);
        // The count chooses between update and insert, so setting a class twice changes the one
        // row instead of adding a second.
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

// Returns the numeric level, with 1 for a field without a class row. An empty table name is the
// command to drop the cache: it closes all held recordsets and returns 0, which is no level.
// VbErrors are not caught here but reach the caller.
qint32 clsDD_Dsp::GetCachedItemClassification(const QString& table, const QString& sqlKey, const QString& field)
{
    if (table.isEmpty()) {
        for (RecordsetPtr rs : std::as_const(m_classRows))
            ddrs::Close(rs);
        m_classRows.clear();
        m_classKeys.clear();
        return 0;
    }
    // Only the key is compared. The same row asked again is answered from the held recordset until
    // another key is asked for that table or the cache is dropped.
    if (!m_classRows.contains(table) || m_classKeys.value(table) != sqlKey) {
        // take() removes the entry before the new rows are loaded. If loading throws, the table
        // has no entry and the next call loads again, instead of using a closed recordset under
        // the old key.
        RecordsetPtr old = m_classRows.take(table);
        ddrs::Close(old);
        m_classRows.insert(table, GetSuppFieldData(table, sqlKey));
        m_classKeys.insert(table, sqlKey);
    }
    RecordsetPtr rows = m_classRows.value(table);
    // The filter stays on the cached recordset after the call; the next call replaces it, so
    // nothing may rely on the cached rows being unfiltered.
    ddrs::SetFilter(rows, Eq(QStringLiteral("FieldName"), field));
    if (ddrs::NoRows(rows))
        return 1;
    return CLng(ddrs::Value(rows, QStringLiteral("Class")));
}

// The highest level of the three frequency fields, at least 1: levels 1, 3 and 2 give 3. The three
// calls share table and key, so at most the first one loads rows.
qint32 clsDD_Dsp::GetCachedTxFreqClassification(const QString& sqlKey)
{
    qint32 level = 1;
    for (const char* f : {"FixedFreq", "LowTuned", "HighTuned"})
        level = std::max(level, GetCachedItemClassification(QStringLiteral("TxFreq"), sqlKey, QString::fromLatin1(f)));
    return level;
}

// Works like the TxFreq method but under its own table name, so asking for both in turn does not
// push either out of the cache.
qint32 clsDD_Dsp::GetCachedRxFreqClassification(const QString& sqlKey)
{
    qint32 level = 1;
    for (const char* f : {"FixedFreq", "LowTuned", "HighTuned"})
        level = std::max(level, GetCachedItemClassification(QStringLiteral("RxFreq"), sqlKey, QString::fromLatin1(f)));
    return level;
}

// ---- Roll-up of many rows at once ------------------------------------------------------------

namespace {

// Rows per IN list, and per chain of OR-ed keys of several fields.
constexpr int kInChunk = 250;
constexpr int kOrChunk = 20;
// Deeper than any record's tree: a dictionary whose relations loop stops here.
constexpr int kMaxRollupDepth = 32;

// One key field of a table. The type is the FieldType text of the dictionary, which decides how a
// value is written as a literal.
struct KeyField
{
    QString name, type;
};

// The key of a row from its aliased key columns (prefix + position), as MakeSqlKey writes it.
QString KeyOfColumns(const RecordsetPtr& row, const QList<KeyField>& fields, const QString& prefix)
{
    QStringList parts;
    // The column number is the position in fields, so the select must alias its columns in the
    // same order. Fields A and B with the literals 5 and 7 in c0 and c1 give "A = 5 and B = 7".
    for (int f = 0; f < fields.size(); ++f)
        parts << fields[f].name + QStringLiteral(" = ") +
                     modAdoUtilities::SqlLiteralByAdoType(ddrs::Value(row, prefix + QString::number(f)), fields[f].type);
    return parts.join(QStringLiteral(" and "));
}

}  // namespace

// Raises levels, keyed by upper-cased row key, to the highest class of each row and of the rows
// below it. Entries are only ever raised, so a caller may pass a map that already holds values.
// keyFields is shared by the whole recursion so that the key fields of a table are looked up once.
// Errors are thrown to the caller.
void clsDD_Dsp::RollupRowSet(const QString& logicalRecord, const QString& table, const QStringList& keys,
                             QHash<QString, qint32>& levels, QHash<QString, RecordsetPtr>& keyFields, int depth)
{
    // Ends the recursion where a relation has no child rows, and keeps an empty IN list out of the
    // SQL.
    if (keys.isEmpty())
        return;
    if (depth > kMaxRollupDepth)
        throw VbError(VbError::InvalidCall, QStringLiteral("The relations of logical record ") + logicalRecord +
                                                QStringLiteral(" below ") + table + QStringLiteral(" nest too deep."));
    // The rows' own levels: the highest Class of their Field_Supp rows, at least 1.
    QStringList literals;
    for (const QString& key : keys) {
        // Here the key text is itself a value, that of the SqlKey column, so it is quoted whole.
        literals << ddtext::SqlLiteral(key);
        // operator[] creates a missing entry with 0; the next line lifts it to 1, so each asked
        // row has a level even without class rows.
        qint32& level = levels[key.toUpper()];
        level = std::max<qint32>(level, 1);
    }
    // 600 keys are asked in three statements of 250, 250 and 100. The logical record is not part
    // of the condition, so classes count whichever record key they are stored under.
    for (int i = 0; i < literals.size(); i += kInChunk) {
        RecordsetPtr supp = ddrs::OpenReadOnly(
            m_data, QStringLiteral("select SqlKey, Class from Field_Supp where ") + Eq(QStringLiteral("TableName"), table) +
                        QStringLiteral(" and SqlKey in (") + literals.mid(i, kInChunk).join(QStringLiteral(", ")) +
                        QStringLiteral(")"));
        for (; !ddrs::AtEnd(supp); ddrs::MoveNext(supp)) {
            qint32& level = levels[ddrs::Text(supp, QStringLiteral("SqlKey")).toUpper()];
            level = std::max(level, CLng(ddrs::Value(supp, QStringLiteral("Class"))));
        }
        ddrs::Close(supp);
    }
    // Reads a table's key fields through the keyFields map. The recordsets stay open there for
    // later calls, and since an earlier walk leaves them at the end, each walk starts with
    // MoveFirst.
    const auto keyFieldsOf = [&](const QString& t) {
        RecordsetPtr& rows = keyFields[t.toUpper()];
        if (!rows)
            rows = TableNameToKeyFields(t);
        QList<KeyField> list;
        if (!ddrs::NoRows(rows))
            for (ddrs::MoveFirst(rows); !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
                list.append({ddrs::Text(rows, QStringLiteral("FieldName")), ddrs::Text(rows, QStringLiteral("FieldType"))});
        return list;
    };
    const QList<KeyField> parentFields = keyFieldsOf(table);
    // A copy: the walk below may read further relations into the cache.
    const std::vector<CascadeRelation> relations = RollupTreeRelations(logicalRecord, table);
    for (const CascadeRelation& rel : relations) {
        const QString& child = rel.table2;
        const QList<KeyField> childFields = keyFieldsOf(child);
        // No join can be built without field pairs or key fields, and a table joined to itself
        // would need aliases that this select does not write. These relations are followed row by
        // row instead.
        if (child.compare(table, Qt::CaseInsensitive) == 0 || rel.fields.empty() || parentFields.isEmpty() ||
            childFields.isEmpty()) {
            for (const QString& key : keys) {
                // The reference stays valid through the inner loop because RollupRecordAndChildren
                // is not given this map and so cannot add entries to it.
                qint32& level = levels[key.toUpper()];
                for (const QString& childKey : GetChildRecordSqlKeys(table, key, child, m_data, rel.joinName))
                    level = std::max(level, RollupRecordAndChildren(logicalRecord, child, childKey, keyFields));
            }
            continue;
        }
        QStringList columns;
        // Both tables may have fields of the same name; p0, p1 for the parent and c0, c1 for the
        // child keep them apart in the result.
        for (int f = 0; f < parentFields.size(); ++f)
            columns << table + u'.' + parentFields[f].name + QStringLiteral(" as p") + QString::number(f);
        for (int f = 0; f < childFields.size(); ++f)
            columns << child + u'.' + childFields[f].name + QStringLiteral(" as c") + QString::number(f);
        QStringList on;
        for (const auto& [f1, f2] : rel.fields)
            on << table + u'.' + f1 + QStringLiteral(" = ") + child + u'.' + f2;
        const QString select = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from (") +
                               table + QStringLiteral(" inner join ") + child + QStringLiteral(" on ") +
                               on.join(QStringLiteral(" and ")) + QStringLiteral(") where ");
        // Keys of one field become an IN list of their literals; others a short OR chain.
        const QString single = parentFields.size() == 1 ? parentFields.first().name + QStringLiteral(" = ") : QString();
        bool inList = !single.isEmpty();
        // One key that does not have the plain form switches the whole set to the OR chain. A text
        // value containing " and " does so too, which is harmless because the OR chain takes each
        // key whole.
        for (const QString& key : keys)
            inList = inList && key.startsWith(single) && !key.contains(QLatin1String(" and "));
        const int chunk = inList ? kInChunk : kOrChunk;
        QList<std::pair<QString, QString>> links;   // parent key (upper-cased), child key
        QStringList childKeys;
        QSet<QString> seen;
        for (int i = 0; i < keys.size(); i += chunk) {
            QStringList parents;
            // For the list only the literal is kept: with the single field ID, "ID = 5" becomes
            // "5".
            for (const QString& key : keys.mid(i, chunk))
                parents << (inList ? key.mid(single.size())
                                   : QStringLiteral("(") + ddtext::AddAliasToSqlKey(key, table) + QStringLiteral(")"));
            const QString where = inList ? table + u'.' + parentFields.first().name + QStringLiteral(" in (") +
                                               parents.join(QStringLiteral(", ")) + QStringLiteral(")")
                                         : parents.join(QStringLiteral(" or "));
            RecordsetPtr rows = ddrs::OpenReadOnly(m_data, select + where);
            for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
                // Child keys are written by the same function that rebuilds parent keys, so one
                // level down, where these children are the parents, both texts agree.
                const QString childKey = KeyOfColumns(rows, childFields, QStringLiteral("c"));
                // One row asked: every child is its own, however its key was spelt.
                links.append({keys.size() == 1 ? keys.first().toUpper()
                                               : KeyOfColumns(rows, parentFields, QStringLiteral("p")).toUpper(),
                              childKey});
                // A child that joins to several parents is rolled up once, while links keeps each
                // pair, so its level still reaches all of them.
                if (!seen.contains(childKey.toUpper())) {
                    seen.insert(childKey.toUpper());
                    childKeys << childKey;
                }
            }
            ddrs::Close(rows);
        }
        // A map of its own, since rows of two tables can have the same key text and would
        // otherwise mix their levels.
        QHash<QString, qint32> childLevels;
        RollupRowSet(logicalRecord, child, childKeys, childLevels, keyFields, depth + 1);
        // Runs after the children are complete, grandchildren included. A parent at 1 with
        // children at 2 and 4 ends at 4.
        for (const auto& [parent, childKey] : links) {
            qint32& level = levels[parent];
            level = std::max(level, childLevels.value(childKey.toUpper(), 1));
        }
    }
}
