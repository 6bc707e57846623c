// clsComplianceCheck: a condition text turned into its function calls and its select statement,
// and the readable SQL of a check.
#include "compliance/clsComplianceCheck.h"

#include "compliance/ComplianceConditionGuard.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A folder written into a condition: inside the author's quoted text, so its quotes are doubled.
QString QuotedFolder(QString folder)
{
    while (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        folder.chop(1);
    return folder.replace(u'\'', QStringLiteral("''")).replace(u'"', QStringLiteral("\"\""));
}

}  // namespace

// Moves the {...} calls of a condition into calls and returns the SQL that remains. "{A(1)} AND
// [T.F] > 2" adds "A(1)" and returns "[T.F] > 2"; "NOT {B} AND [T.F] = 1" adds "not B" and returns
// "[T.F] = 1". An empty result means that the condition holds nothing but calls.
QString clsComplianceCheck::ExtractUserFunctions(const QString& condition, QStringList& calls)
{
    // One pass from the front: head is the text before the next call (trimmed), condition from
    // pos on what follows it. Each call leaves head + " " + the rest, with a leading AND of the
    // rest and a trailing NOT of head taken into the call.
    const auto isBlank = [](QChar c) { return c.isSpace(); };
    qsizetype end = condition.size();
    QString head;
    qsizetype pos = 0;
    bool extracted = false;
    // Seeded with the calls the caller passes in, so a repetition of one of those is refused as
    // well. Case does not matter.
    QSet<QString> known;
    for (const QString& call : calls)
        known.insert(call.toCaseFolded());
    for (;;) {
        const qsizetype open = condition.indexOf(u'{', pos);
        if (open < 0 || open >= end)
            break;
        const qsizetype close = condition.indexOf(u'}', open + 1);
        if (close < 0 || close >= end)
            break;
        QString call = condition.mid(open + 1, close - open - 1);
        // An empty pair of braces, like a brace that is never closed, ends the scan; the text from
        // there on stays in the result as it is written.
        if (call.isEmpty())
            break;
        if (!extracted) {
            // From the first call on the text is trimmed at its end.
            while (end > 0 && isBlank(condition[end - 1]))
                --end;
            extracted = true;
        }
        // head = (head + " " + text before the call), trimmed.
        qsizetype from = pos;
        if (head.isEmpty())
            while (from < open && isBlank(condition[from]))
                ++from;
        if (from < open) {
            if (!head.isEmpty())
                head += u' ';
            head += QStringView(condition).mid(from, open - from);
        }
        while (!head.isEmpty() && isBlank(head.back()))
            head.chop(1);
        if (head.right(3).compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0) {
            head.chop(3);
            while (!head.isEmpty() && isBlank(head.back()))
                head.chop(1);
            call = QStringLiteral("not ") + call;
        }
        // The rest, trimmed, without a leading AND (and the character after it).
        pos = close + 1;
        while (pos < end && isBlank(condition[pos]))
            ++pos;
        // Four characters are skipped, the word and the one after it. The cap at end covers a text
        // that stops at the word: in "{A} and" pos would become 8 but stays at 7, and the rest is
        // empty.
        if (QStringView(condition).mid(pos, std::min<qsizetype>(3, end - pos)).compare(QLatin1String("AND"),
                                                                                      Qt::CaseInsensitive) == 0)
            pos = std::min(pos + 4, end);
        if (head.isEmpty())
            while (pos < end && isBlank(condition[pos]))
                ++pos;
        // The comparison comes after "not " has been added, so {A} and NOT {A} in one condition
        // are two different calls. When this throws, calls already holds those found before.
        if (known.contains(call.toCaseFolded()))
            throw VbError(457, QStringLiteral("The function call {") + call +
                                   QStringLiteral("} is written twice in one condition."));
        known.insert(call.toCaseFolded());
        calls.append(call);
    }
    // A condition without calls comes back unchanged, outer blanks included.
    if (!extracted)
        return condition;
    const QStringView rest = QStringView(condition).mid(pos, end - pos);
    if (head.isEmpty())
        return rest.trimmed().toString();
    head += u' ';
    head += rest;
    return head.trimmed();
}

QString clsComplianceCheck::JoinOfTables(const QString& baseTable, const QStringList& tables, const QString& entityTable)
{
    // A table that another listed table refers to by key, outside the record's tree (a mode's
    // power, frequency or emission), stands for the row so named: joined through the record's
    // tree it would bring in every power of every transmitter of the certification, and a test
    // on a mode's power would read the powers of the other modes too.
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    const auto listed = [&](const QStringList& list, const QString& t) {
        return std::any_of(list.begin(), list.end(), [&](const QString& x) { return same(x, t); });
    };
    QStringList treeTables;
    QList<std::pair<QString, QString>> referenced;  // (table, the listed table that refers to it)
    for (const QString& table : tables) {
        if (listed(treeTables, table) ||
            std::any_of(referenced.begin(), referenced.end(), [&](const auto& r) { return same(r.first, table); }))
            continue;
        QString referrer;
        // The entity's own table is never attached to a referrer, because the result rows take
        // their keys from it.
        if (!same(table, entityTable)) {
            for (const QString& other : tables) {
                if (same(other, table))
                    continue;
                RecordsetPtr rel = m_dd->GetRelation(table, other);
                const bool related = rel && !rel->IsEOF();
                modAdoUtilities::ReleaseRecordset(rel);
                // The relation counts only when the join from the base table to the other table
                // does not already pass through this table; otherwise it is an ordinary step of
                // the tree.
                if (related && !listed(m_dd->JoinTables(baseTable, other), table)) {
                    referrer = other;
                    break;
                }
            }
        }
        if (referrer.isEmpty())
            treeTables << table;
        else
            referenced.append({table, referrer});
    }
    // A referrer that is itself referred to keeps its place in the tree.
    for (auto it = referenced.begin(); it != referenced.end();) {
        // A table whose referrer is not in the tree moves into the tree itself, so each join
        // appended below finds its referrer already present. With the pairs (A, B) and (B, C) and
        // only C in the tree, A moves into the tree and B stays attached to C.
        if (!listed(treeTables, it->second)) {
            treeTables << it->first;
            it = referenced.erase(it);
        } else {
            ++it;
        }
    }
    // Each attached table wraps the join so far in another pair of parentheses, since Jet wants
    // several joins nested. The outer join keeps rows whose referrer points to nothing.
    QString join = m_dd->ComplexJoinSql(baseTable, treeTables);
    for (const auto& [table, referrer] : referenced)
        join = u'(' + join + QStringLiteral(" left outer join ") + table + QStringLiteral(" on ") +
               m_dd->JoinCondition(table, table, referrer, referrer) + u')';
    return join;
}

// Builds the statement that lists the entity rows of the record for which the condition holds. It
// returns "" for an empty text, a missing dictionary or an entity without a table, and a sentence
// starting with "Invalid table name " for an unknown table. Callers have to tell these from real
// SQL: CheckedSelect turns them into errors, SummarizeSql prints the sentence.
QString clsComplianceCheck::BuildSelectSql(const QString& sqlPart)
{
    QString text = sqlPart.trimmed();
    text.remove(u'\r').remove(u'\n').remove(u'\t');
    if (text.isEmpty() || !m_dd)
        return QString();

    QString baseTable = m_dd->LogicalRecordToBaseTablename(m_logicalRecordName);
    if (baseTable.isEmpty())
        baseTable = QStringLiteral("Certification");
    const QString entityTable = m_dd->EntityToTableName(m_entityName);
    if (entityTable.isEmpty())
        return QString();

    // [Table.Field] becomes [Table].[Field]; each table joins the statement.
    QStringList tables;
    // In "[Stations.StationID] = 5" the dot is at 9, the text becomes "[Stations].[StationID] =
    // 5", and the search goes on at 12. That is just behind the inserted bracket, which would
    // otherwise be taken for the start of another reference.
    for (int pos = 0;;) {
        const int open = int(text.indexOf(u'[', pos));
        if (open < 0)
            break;
        const int dot = int(text.indexOf(u'.', open));
        if (dot < 0)
            throw VbError(5, QStringLiteral("A field reference is not written as [Table.Field]: ") + text.mid(open));
        const QString table = text.mid(open + 1, dot - open - 1);
        if (!modAdoUtilities::RecordExists(m_dd->Connection(), QStringLiteral("DD_Dsp_Field"),
                                           QStringLiteral("TableName = ") + modAdoUtilities::SqlLiteral(table)))
            return QStringLiteral("Invalid table name ") + table;
        tables << table;
        text.replace(dot, 1, QStringLiteral("].["));
        pos = dot + 3;
    }
    // The folders are put in after the scan for field references, so a square bracket in a folder
    // name is not read as one.
    text.replace(QLatin1String("%APPPATH%"), QuotedFolder(modKavloUtilities::ProgramFolder()));
    text.replace(QLatin1String("%DATAPATH%"), QuotedFolder(modKavloUtilities::DataPath()));

    tables << entityTable;
    QString join = JoinOfTables(baseTable, tables, entityTable);

    QStringList keyFields;
    RecordsetPtr keys = m_dd->TableNameToKeyFields(entityTable);
    for (; keys && !keys->IsEOF(); keys->MoveNext())
        keyFields << CStr(keys->Fields("FieldName").Value());
    modAdoUtilities::ReleaseRecordset(keys);

    QString keyTable = u'[' + entityTable + u']';
    // Station locations are reached through Stations and StationLocation, and the location is
    // joined under the alias StnLoc. This keeps it apart from a Location table that the condition
    // may already have brought into the join, and the keys are read from the alias.
    if (m_entityName == QLatin1String("Station Location")) {
        join = QStringLiteral("((") + join +
               QStringLiteral(" left outer join Stations on Certification.CertificationID = Stations.CertificationID) "
                              "left outer join StationLocation on Stations.StationID = StationLocation.StationID) "
                              "left outer join Location as StnLoc on StationLocation.LocationID = StnLoc.LocationID ");
        keyTable = QStringLiteral("StnLoc");
    }
    // Each key field becomes a piece of a Jet string expression: 'LocationID = ' &
    // StnLoc.[LocationID] yields "LocationID = 7" for row 7, and several fields are linked with "
    // and ". The outer joins can give rows without an entity, whose keys are null; the notNull
    // terms drop them.
    QStringList keyTerms, notNull;
    for (const QString& field : keyFields) {
        const QString ref = keyTable + QStringLiteral(".[") + field + u']';
        keyTerms << QStringLiteral("'") + field + QStringLiteral(" = ' & ") + ref;
        notNull << QStringLiteral("not IsNull(") + ref + u')';
    }

    // The condition stands in its own parentheses so that an "or" inside it cannot reach past the
    // restriction to this record. "distinct" folds the repeated rows that the joins produce, and a
    // check without an ID is written as 0.
    QString sql = QStringLiteral("select distinct ") + modAdoUtilities::SqlLiteral(m_recordKey) +
                  QStringLiteral(" as LogicalRecordSqlKey, ") + modAdoUtilities::SqlLiteral(m_entityName) +
                  QStringLiteral(" as Entity, (") + keyTerms.join(QStringLiteral(" & ' and ' & ")) +
                  QStringLiteral(") as CplSqlKey, ") + modAdoUtilities::SqlLiteral(IsEmpty(m_id) ? Variant(0) : m_id) +
                  QStringLiteral(" as ComplianceCheckID, ") + modAdoUtilities::SqlLiteral(m_severity) +
                  QStringLiteral(" as Severity, '' as Message from ") + join + QStringLiteral(" where ") +
                  clsDD_Dsp::AddAliasToSqlKey(m_recordKey, baseTable) + QStringLiteral(" and (") + text + u')';
    if (!notNull.isEmpty())
        sql += QStringLiteral(" and (") + notNull.join(QStringLiteral(" and ")) + u')';
    return sql;
}

// Returns a statement that can be run, or throws error 5 with the reason. The guard reads the
// condition before anything is built from it. An empty part throws too, since BuildSelectSql
// returns nothing for it.
QString clsComplianceCheck::CheckedSelect(const QString& sqlPart)
{
    const QString problem = ComplianceConditionGuard::CheckCondition(sqlPart);
    if (!problem.isEmpty())
        throw VbError(5, problem);
    if (m_recordKey.isEmpty())
        throw VbError(5, QStringLiteral("No record is given to check."));
    const QString select = BuildSelectSql(sqlPart);
    if (select.isEmpty())
        throw VbError(5, QStringLiteral("The reporting node ") + m_entityName + QStringLiteral(" has no table."));
    if (select.startsWith(QLatin1String("Invalid table name ")))
        throw VbError(5, select);
    return select;
}

// Calls BuildSelectSql directly and not CheckedSelect, so an unknown table appears as a sentence
// in the text instead of stopping the display. The function calls are listed twice, around the
// select, as pass 1 and pass 2; a condition without calls shows only the select.
QString clsComplianceCheck::SummarizeSql(const QString& condition)
{
    QStringList calls;
    const QString sqlPart = ExtractUserFunctions(condition, calls);
    QString text;
    if (!calls.isEmpty()) {
        text = QStringLiteral("IF Pass 1 of the following User-defined Functions:");
        for (const QString& call : calls)
            text += kCrLf + QStringLiteral("  ") + call;
        text += kCrLf;
    }
    if (!sqlPart.isEmpty())
        text += (text.isEmpty() ? QStringLiteral("IF") : QStringLiteral("AND IF")) + kCrLf + BuildSelectSql(sqlPart) + kCrLf;
    if (!calls.isEmpty()) {
        text += QStringLiteral("AND IF Pass 2 of the following User-defined Functions:");
        for (const QString& call : calls)
            text += kCrLf + QStringLiteral("  ") + call;
    }
    return text;
}

QString clsComplianceCheck::DisplaySqlText()
{
    return u'(' + SummarizeSql(m_qualifyingConditions) + kCrLf + kCrLf + QStringLiteral(") THEN IF (") + kCrLf + kCrLf +
           SummarizeSql(m_test) + u')';
}

void clsComplianceCheck::DisplaySql()
{
    const QString title = QStringLiteral("Compliance Check SQL");
    const QString text = DisplaySqlText();
    // A viewer that has been set replaces the long text dialog entirely.
    if (m_sqlViewer) {
        m_sqlViewer(title, text);
        return;
    }
    LongTextOptions options;
    options.title = title;
    options.text = text;
    Dialogs().LongText(options);
}
