/*
 * Puts a tree node into a line of text and turns such a line back into a node that the dictionary
 * and the database confirm. Reading treats the text as a claim: the entity, table and key it names
 * are looked up, and what goes into the result comes from the dictionary and the row found. The
 * key is parsed into fields and values and a new condition is built from them. From the row, the
 * relations are climbed to the base table of its logical record, whose key completes the result.
 */
#include "tree/TreeClipboard.h"

#include <QRegularExpression>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "shared/modAdoUtilities.h"
#include "platform/db/DbError.h"

namespace TreeClipboard {

namespace {

const QString Sep = QStringLiteral("|");

// Callers that do not want the reason pass a null pointer.
void Say(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// "Field = literal and ..." rebuilt from parsed values, every value through the literal helper.
QString KeyCondition(const QList<QPair<QString, Variant>>& parts)
{
    QStringList terms;
    for (const auto& p : parts)
        terms << p.first + QStringLiteral(" = ") + modAdoUtilities::SqlLiteral(p.second);
    return terms.join(QStringLiteral(" and "));
}

// The condition goes into the statement as it stands, so callers must pass one that was built from
// parsed values or made from a row.
RecordsetPtr OpenRow(const ConnectionPtr& data, const QString& table, const QString& condition)
{
    return ddrs::OpenReadOnly(data, QStringLiteral("select * from ") + table + QStringLiteral(" where ") + condition);
}

}  // namespace

QString RefusalMessage(const QString& reason)
{
    return QStringLiteral("The record on the clipboard cannot be pasted.") +
           (reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason);
}

QString FormatName()
{
    return QStringLiteral("KavloTreeView_Node");
}

// The first four fields describe the window and the node's cells follow. ReadText finds the
// entity, table and key at positions 4, 5 and 6, so the cells must begin with these three in this
// order, and a change of layout has to be made in both places.
QString NodeText(bool cut, const QString& windowLogicalRecordName, const QString& rootTableName,
                 const QString& windowLogicalRecordSqlKey, const QStringList& nodeCells)
{
    QStringList fields{cut ? QStringLiteral("True") : QStringLiteral("False"), windowLogicalRecordName, rootTableName,
                       windowLogicalRecordSqlKey};
    fields += nodeCells;
    return fields.join(Sep);
}

// Reads one term per round. For example, "ID = 5 and Code = 'it''s'" gives ID with the number 5
// and Code with the text it's. On False, parts may still hold the terms read before the fault.
bool ParseSqlKey(const QString& sqlKey, QList<QPair<QString, Variant>>& parts)
{
    parts.clear();
    // \G ties each match to the position where the last one ended, so nothing between terms can be
    // skipped. A term must be followed by "and" or the end of the text, so "A = 1 or B = 2"
    // already fails at its first term.
    static const QRegularExpression term(
        QStringLiteral(R"(\G\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(-?[0-9]+(?:\.[0-9]+)?|'(?:[^']|'')*')\s*(and\s+|$))"),
        QRegularExpression::CaseInsensitiveOption);
    int at = 0;
    while (at < sqlKey.size()) {
        const QRegularExpressionMatch m = term.match(sqlKey, at);
        if (!m.hasMatch() || m.capturedLength() == 0)
            return false;
        const QString field = m.captured(1);
        const QString literal = m.captured(2);
        Variant value;
        if (literal.startsWith(QLatin1Char('\''))) {
            // The outer quotes are dropped and each doubled quote inside becomes a single one.
            value = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
        } else if (literal.contains(QLatin1Char('.'))) {
            value = literal.toDouble();
        } else {
            bool ok = false;
            // A whole number that does not fit in 64 bits refuses the key.
            const qlonglong n = literal.toLongLong(&ok);
            if (!ok)
                return false;
            value = n;
        }
        // A field named twice is refused, also in another case, as in "ID = 1 and id = 2".
        // ReadText's comparison of counts depends on the fields being distinct.
        for (const auto& p : parts)
            if (p.first.compare(field, Qt::CaseInsensitive) == 0)
                return false;
        parts.append({field, value});
        at = m.capturedEnd(0);
        // "and" must be followed by another term.
        if (!m.captured(3).isEmpty() && at >= sqlKey.size())
            return false;
    }
    return !parts.isEmpty();
}

// Climbs one parent relation per round until it reaches the base table and returns the key of the
// row there. A row already in the base table gives back its own key at once. The result is "" when
// a relation, a row or a link value is missing on the way.
QString FindLogicalRecordSqlKey(clsDD_Dsp& dd, const ConnectionPtr& data, const QString& logicalRecord,
                                const QString& table, const QString& sqlKey)
{
    const QString base = dd.LogicalRecordToBaseTablename(logicalRecord);
    if (base.isEmpty())
        return QString();
    QString current = table;
    QString key = sqlKey;
    // The chain is short; the bound only guards against a dictionary whose relations loop.
    for (int depth = 0; depth < 32; ++depth) {
        if (current.compare(base, Qt::CaseInsensitive) == 0)
            return key;
        RecordsetPtr relation = dd.GetLogicalRecordParentRelation(logicalRecord, current, true);
        if (ddrs::NoRows(relation))
            return QString();
        const QString parentTable = ddrs::Text(relation, QStringLiteral("Table1"));
        const QString joinName = ddrs::Text(relation, QStringLiteral("JoinName"));
        ddrs::Close(relation);
        RecordsetPtr row = OpenRow(data, current, key);
        if (ddrs::AtEnd(row))
            return QString();
        // The parent's condition pairs its field names with the child's values: if Field1 is ID
        // and Field2 is ParentID, a child with ParentID 7 gives "ID = 7".
        QList<QPair<QString, Variant>> parentKey;
        RecordsetPtr fields = dd.GetRelationFields(joinName);
        for (; !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
            parentKey.append({ddrs::Text(fields, QStringLiteral("Field1")),
                              ddrs::Value(row, ddrs::Text(fields, QStringLiteral("Field2")))});
        ddrs::Close(fields);
        ddrs::Close(row);
        if (parentKey.isEmpty())
            return QString();
        // A link without a value leads to no parent, and a comparison with Null would match no
        // row.
        for (const auto& p : parentKey)
            if (IsNull(p.second) || IsEmpty(p.second))
                return QString();
        RecordsetPtr parent = OpenRow(data, parentTable, KeyCondition(parentKey));
        if (ddrs::AtEnd(parent))
            return QString();
        // The relation's fields only served to find the parent. Its key is made from the row
        // itself, for the next round or as the result.
        key = dd.MakeSqlKey(parentTable, parent);
        ddrs::Close(parent);
        current = parentTable;
    }
    return QString();
}

namespace {

// The checks run from the cheapest to the dearest: the shape of the text, then the dictionary,
// then the rows. The source is filled only near the end, but the last two checks can still refuse
// after that, so it counts only when True is returned.
bool ReadText(const QString& text, clsDD_Dsp& dd, const ConnectionPtr& data, NodeSource& source, QString* reason)
{
    // The length is tested before the text is split or searched.
    if (text.isEmpty() || text.size() > MaxTextLength) {
        Say(reason, QStringLiteral("The clipboard text is not a node of a record tree."));
        return false;
    }
    const QStringList f = text.split(Sep);
    if (f.size() < RequiredFields) {
        Say(reason, QStringLiteral("The clipboard text is not a node of a record tree."));
        return false;
    }
    if (f[0] != QLatin1String("True") && f[0] != QLatin1String("False")) {
        Say(reason, QStringLiteral("The clipboard text is not a node of a record tree."));
        return false;
    }
    // The entity must be the dictionary's, and its table the one the text names.
    RecordsetPtr entity = dd.GetEntityInfo(f[4], true);
    if (ddrs::NoRows(entity)) {
        Say(reason, QStringLiteral("The kind of record it names is not known."));
        return false;
    }
    const QString entityName = ddrs::Text(entity, QStringLiteral("Entity"));
    const QString table = ddrs::Text(entity, QStringLiteral("TableName"));
    ddrs::Close(entity);
    if (table.isEmpty() || table.compare(f[5], Qt::CaseInsensitive) != 0) {
        Say(reason, QStringLiteral("Its table does not belong to the kind of record it names."));
        return false;
    }
    // The key: exactly the table's key fields, each with a literal.
    QList<QPair<QString, Variant>> parts;
    try {
        // Called for the exception it throws on a bad key. Its result is not used, because the
        // condition below is built from the parsed parts.
        dd.CheckedTableKey(table, f[6], data);
    } catch (const VbError& e) {
        Say(reason, QStringLiteral("Its key is not a key of the table.\r\n\r\n") + db::ReasonOf(e));
        return false;
    }
    if (!ParseSqlKey(f[6], parts)) {
        Say(reason, QStringLiteral("Its key is not a key of the table."));
        return false;
    }
    QStringList keyFields;
    RecordsetPtr keys = dd.TableNameToKeyFields(table);
    for (; !ddrs::AtEnd(keys); ddrs::MoveNext(keys))
        keyFields << ddrs::Text(keys, QStringLiteral("FieldName"));
    ddrs::Close(keys);
    // Equal counts, distinct fields and, in the loop below, a match for each part together prove
    // that the key names the table's key fields, none missing and none extra.
    if (keyFields.isEmpty() || keyFields.size() != parts.size()) {
        Say(reason, QStringLiteral("Its key is not a key of the table."));
        return false;
    }
    for (auto& p : parts) {
        const auto it = std::find_if(keyFields.cbegin(), keyFields.cend(),
                                     [&](const QString& k) { return k.compare(p.first, Qt::CaseInsensitive) == 0; });
        if (it == keyFields.cend()) {
            Say(reason, QStringLiteral("Its key is not a key of the table."));
            return false;
        }
        p.first = *it;  // the dictionary's spelling, never the text's
    }
    RecordsetPtr row = OpenRow(data, table, KeyCondition(parts));
    if (ddrs::AtEnd(row)) {
        Say(reason, QStringLiteral("The record it names no longer exists."));
        return false;
    }
    source.cut = f[0] == QLatin1String("True");
    source.entity = entityName;
    source.tableName = table;
    // The key is made from the row found, so the spelling and spacing of the clipboard text do not
    // reach the result.
    source.sqlKey = dd.MakeSqlKey(table, row);
    ddrs::Close(row);
    source.logicalRecordName = dd.TablenameToLogicalRecordName(table);
    if (source.logicalRecordName.isEmpty()) {
        Say(reason, QStringLiteral("Its table belongs to no logical record."));
        return false;
    }
    // This needs the logical record's name and the new key, so both are set before it.
    source.logicalRecordSqlKey =
        FindLogicalRecordSqlKey(dd, data, source.logicalRecordName, table, source.sqlKey);
    if (source.logicalRecordSqlKey.isEmpty()) {
        Say(reason, QStringLiteral("The logical record of the record it names was not found."));
        return false;
    }
    return true;
}

}  // namespace

bool Read(const QString& text, clsDD_Dsp& dd, const ConnectionPtr& data, NodeSource& source, QString* reason)
{
    // Cleared first, so that a refused text cannot leave the node of an earlier call in place.
    source = NodeSource();
    try {
        return ReadText(text, dd, data, source, reason);
    } catch (const VbError& e) {
        // A text the database cannot look up (a NUL in a value, say) is refused like any other.
        source = NodeSource();
        Say(reason, db::ReasonOf(e));
        return false;
    }
}

}  // namespace TreeClipboard
