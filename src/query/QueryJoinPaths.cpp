// The chain of tables from the main table to a condition's table, found from the dictionary's
// logical records and relations alone, and the FROM list and joins of a condition's subquery.
#include "query/QueryBuilderCore.h"

#include <algorithm>

#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"

namespace {

// Marked noreturn, so callers go on after it as if the path or relation had been found.
[[noreturn]] void NoPath(const QString& from, const QString& to)
{
    throw VbError(VbError::InvalidCall,
                  QStringLiteral("The dictionary has no path from table %1 to table %2.").arg(from, to));
}

// Far more steps than the deepest record has tables: a longer walk is a loop in the dictionary.
constexpr int kMaxSteps = 64;

// A position in the walk needs both names, because the parent lookup asks for the table within its
// logical record and a parent may belong to a different record.
struct Step {
    QString table;
    QString logicalRecord;
};

// The parent of `table` within `logicalRecord`, narrowed to the preferred table when several
// rows offer themselves; false when there is none.
bool ParentStep(clsDD_Dsp& dd, const QString& logicalRecord, const QString& table, bool includeTestCases,
                const QString& preferred, Step& step)
{
    RecordsetPtr rs = dd.GetLogicalRecordParentRelation(logicalRecord, table, includeTestCases);
    if (ddrs::NoRows(rs))
        return false;
    ddrs::MoveFirst(rs);
    bool found = false;
    // The preferred table counts only when there is a choice. A single row is taken whatever its
    // name; with several rows and a preference that matches none, there is no parent, not a
    // fallback to the first row.
    if (rs->RecordCount() > 1 && !preferred.isEmpty()) {
        for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
            if (ddrs::Text(rs, QStringLiteral("Table1")) == preferred) {
                found = true;
                break;
            }
        }
    } else {
        found = !ddrs::AtEnd(rs);
    }
    // Walk passes the fields of one Step as the inputs and the same Step as the output, so
    // `logicalRecord` and `table` change here and must not be read afterwards. On failure the Step
    // stays as it was, which Walk relies on to know where its climb ended.
    if (found) {
        step.table = ddrs::Text(rs, QStringLiteral("Table1"));
        step.logicalRecord = ddrs::Text(rs, QStringLiteral("LogicalRecordName"));
    }
    ddrs::Close(rs);
    return found;
}

// Returns the tables from mainTable to conditionTable, both included. Parent links lead upwards
// only, so a condition table below the main one is found by climbing from it and reversing.
// Otherwise the climb starts at the main table, and a nested call covers the way down from the
// top.
QStringList Walk(clsDD_Dsp& dd, const QString& mainTable, const QString& conditionTable, const QString& preferred,
                 bool nested)
{
    const QString mainRecord = dd.TablenameToLogicalRecordName(mainTable);
    const QString conditionRecord = dd.TablenameToLogicalRecordName(conditionTable);
    const bool testCases =
        mainRecord == QLatin1String("TestCase") || conditionRecord == QLatin1String("TestCase");
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    QStringList path;
    if (mainRecord == conditionRecord || dd.IsParentLogicalRecord(mainRecord, conditionRecord)) {
        Step at{conditionTable, conditionRecord};
        path << at.table;
        // When both names are the same table, the loop does not run and the path has one entry.
        while (!same(at.table, mainTable)) {
            if (path.size() > kMaxSteps || !ParentStep(dd, at.logicalRecord, at.table, testCases, preferred, at))
                NoPath(mainTable, conditionTable);
            path << at.table;
        }
        // The climb collected the condition's table first, while the aliases and joins count from
        // the main table: C, B, A becomes A, B, C.
        std::reverse(path.begin(), path.end());
        return path;
    }
    // A nested search that would walk up again starts over with the same tables: there is no path.
    if (nested)
        NoPath(mainTable, conditionTable);
    Step at{mainTable, mainRecord};
    path << at.table;
    while (!same(at.table, conditionTable)) {
        if (path.size() > kMaxSteps)
            NoPath(mainTable, conditionTable);
        if (ParentStep(dd, at.logicalRecord, at.table, testCases, preferred, at)) {
            path << at.table;
            continue;
        }
        // No parent is left, so `at` is the topmost table reached. The nested path begins with
        // that same table, hence mid(1): M, R followed by R, P, Q gives M, R, P, Q.
        const QStringList rest = Walk(dd, at.table, conditionTable, preferred, true);
        path += rest.mid(1);
        break;
    }
    return path;
}

}  // namespace

QStringList QueryBuilderCore::FindTablePath(const QString& mainTable, const QString& conditionTable,
                                            const QString& preferredPathTable)
{
    // Must precede the dereference below; a missing dictionary is reported as a missing path.
    if (!m_dd)
        NoPath(mainTable, conditionTable);
    return Walk(*m_dd, mainTable, conditionTable, preferredPathTable, false);
}

namespace {

// Index 0 is tested first, so a path of one table is "mt" and not "qt". Four tables get mt, j1,
// j2, qt. FromList and JoinPredicates both name tables through this, and their SQL fits together
// only while they use the same path.
QString AliasOf(int index, int count)
{
    if (index == 0)
        return QStringLiteral("mt");
    if (index == count - 1)
        return QStringLiteral("qt");
    return QStringLiteral("j") + QString::number(index);
}

QString ItemTable(const clsQueryCondition& condition)
{
    if (!condition.ItemInfo || ddrs::AtEnd(condition.ItemInfo))
        throw VbError(VbError::InvalidCall, QStringLiteral("The condition names no data item."));
    return ddrs::Text(condition.ItemInfo, QStringLiteral("TableName"));
}

}  // namespace

// With notExistsForm the main table is left out but the others keep their aliases, so "mt" has to
// be supplied by an enclosing statement. For the path A, B, C the normal form lists "A mt, B j1, C
// qt".
QString QueryBuilderCore::FromList(const clsQueryCondition& condition, bool notExistsForm)
{
    const QStringList path = FindTablePath(m_mainTable, ItemTable(condition), condition.PreferedPathTableName);
    QString list;
    if (!notExistsForm)
        list = m_mainTable + QStringLiteral(" mt");
    for (int i = 1; i < path.size(); ++i) {
        if (!list.isEmpty())
            list += QStringLiteral(", ");
        list += path.at(i) + u' ' + AliasOf(i, int(path.size()));
    }
    QString s = QStringLiteral(" from ") + list;
    if (Timestamping)
        s += QStringLiteral(" /* TS_FROM */");
    return s + u' ';
}

// Every predicate ends in "and", so the caller must append one more condition. A path of one table
// yields just a space.
QString QueryBuilderCore::JoinPredicates(const clsQueryCondition& condition)
{
    const QStringList path = FindTablePath(m_mainTable, ItemTable(condition), condition.PreferedPathTableName);
    const int n = int(path.size());
    QString s;
    for (int i = 1; i < n; ++i) {
        const QString& previous = path.at(i - 1);
        const QString& table = path.at(i);
        const QString previousAlias = AliasOf(i - 1, n);
        const QString alias = AliasOf(i, n);
        // The relation as stored, parent first; else the other way round with the fields swapped.
        bool reversed = false;
        RecordsetPtr relation = m_dd->GetRelation(previous, table);
        if (ddrs::NoRows(relation)) {
            ddrs::Close(relation);
            // In a relation stored the other way round, Field1 belongs to `table` and Field2 to
            // `previous`, so the names are swapped below to keep each field with its own alias.
            relation = m_dd->GetRelation(table, previous);
            reversed = true;
        }
        if (ddrs::NoRows(relation)) {
            ddrs::Close(relation);
            NoPath(previous, table);
        }
        ddrs::MoveFirst(relation);
        RecordsetPtr fields = m_dd->GetRelationFields(ddrs::Text(relation, QStringLiteral("JoinName")));
        ddrs::Close(relation);
        // A relation over several fields gives one equality per row, for example " mt.A = j1.X and
        // mt.B = j1.Y and".
        for (ddrs::MoveFirst(fields); !ddrs::AtEnd(fields); ddrs::MoveNext(fields)) {
            const QString f1 = ddrs::Text(fields, QStringLiteral("Field1"));
            const QString f2 = ddrs::Text(fields, QStringLiteral("Field2"));
            s += u' ' + previousAlias + u'.' + (reversed ? f2 : f1) + QStringLiteral(" = ") + alias + u'.' +
                 (reversed ? f1 : f2) + QStringLiteral(" and");
        }
        ddrs::Close(fields);
        // The filters hang on the table being joined from, so they apply when a location table is
        // the main table or an intermediate step, not when it is the last table of the path.
        if (previous == QLatin1String("StationLocation") || previous == QLatin1String("StageLocation")) {
            // Only "True" and "False" get this far (ValidateQuery drops anything else).
            if (condition.Accepted == QLatin1String("True") || condition.Accepted == QLatin1String("False"))
                s += u' ' + previousAlias + QStringLiteral(".Accepted = ") + condition.Accepted + QStringLiteral(" and");
            if (condition.AddedByCertifier == QLatin1String("True") ||
                condition.AddedByCertifier == QLatin1String("False"))
                s += u' ' + previousAlias + QStringLiteral(".AddedByCertifier = ") + condition.AddedByCertifier +
                     QStringLiteral(" and");
        }
    }
    return s + u' ';
}
