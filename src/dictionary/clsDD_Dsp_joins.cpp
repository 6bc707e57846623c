// Relation paths between two tables through the logical-record trees, and the FROM clauses that
// join along them.
#include "dictionary/clsDD_Dsp.h"

#include "dictionary/RecordsetAccess.h"

namespace {

// Builds the error for the caller to throw. It names the tables in the order of the call that
// failed, so after JoinTables has retried with its arguments swapped they can appear reversed.
VbError NoPath(const QString& from, const QString& to)
{
    return VbError(0x80040200L, QStringLiteral("Error in clsDD_Dsp.JoinTables.  No relation path from table ") + from +
                                    QStringLiteral(" to table ") + to);
}

// One step up the tree. When found is false there was no parent relation, and table and record
// stay empty.
struct Step {
    bool found = false;
    QString table;
    QString record;
};

}  // namespace

// Returns the tables along the path, both ends included; equal names give a one-entry list. Within
// one logical record, or when mainTable's record is a parent of queryTable's, it climbs from
// queryTable and reverses the result. Otherwise it climbs from mainTable, and if that climb ends
// elsewhere it calls itself from the table reached.
QStringList clsDD_Dsp::JoinTables(const QString& mainTable, const QString& queryTable)
{
    auto parentStep = [&](const QString& table, const QString& record) {
        Step s;
        RecordsetPtr rs = GetLogicalRecordParentRelation(record, table, false);
        if (!ddrs::NoRows(rs)) {
            s.found = true;
            s.table = ddrs::Text(rs, QStringLiteral("Table1"));
            s.record = ddrs::Text(rs, QStringLiteral("LogicalRecordName"));
        }
        ddrs::Close(rs);
        return s;
    };
    const QString rm = TablenameToLogicalRecordName(mainTable);
    const QString rq = TablenameToLogicalRecordName(queryTable);
    if (rm == rq || IsParentLogicalRecord(rm, rq)) {
        QStringList path{queryTable};
        QString table = queryTable, record = rq;
        // The guard turns parent relations that form a loop into an error instead of an endless
        // climb.
        for (int guard = 0; guard < 1000; ++guard) {
            if (table.compare(mainTable, Qt::CaseInsensitive) == 0) {
                std::reverse(path.begin(), path.end());
                return path;
            }
            const Step s = parentStep(table, record);
            if (s.found) {
                // Table and record move together because the next parent lookup is made for the
                // pair; the climb can thus pass into another logical record.
                table = s.table;
                record = s.record;
                path << table;
                continue;
            }
            // The member flag allows one retry with the ends swapped; without it, two calls that
            // both find no parent would swap back and forth without end. It is cleared on success,
            // on an exception and before the throw below, so that a later JoinTables call can
            // retry again.
            if (!m_joinRetry) {
                m_joinRetry = true;
                try {
                    QStringList other = JoinTables(queryTable, mainTable);
                    m_joinRetry = false;
                    return other;
                } catch (...) {
                    m_joinRetry = false;
                    throw;
                }
            }
            m_joinRetry = false;
            throw NoPath(mainTable, queryTable);
        }
        throw NoPath(mainTable, queryTable);
    }
    QStringList path{mainTable};
    QString table = mainTable, record = rm;
    for (int guard = 0; guard < 1000; ++guard) {
        if (table.compare(queryTable, Qt::CaseInsensitive) == 0)
            return path;
        const Step s = parentStep(table, record);
        if (s.found) {
            table = s.table;
            record = s.record;
            path << table;
            continue;
        }
        // No step was taken, so the recursive call below would get the same arguments again and
        // never finish.
        if (table == mainTable)
            throw NoPath(mainTable, queryTable);
        const QStringList rest = JoinTables(table, queryTable);
        // Dropping the first entry keeps the table where the climb stopped from appearing twice:
        // C, P followed by P, X, Q gives C, P, X, Q.
        path << rest.mid(1);
        return path;
    }
    throw NoPath(mainTable, queryTable);
}

namespace {

// The pair condition of one relation row: Table1 side . Field1 = Table2 side . Field2.
QString PairCondition(clsDD_Dsp& dd, const QString& joinName, const QString& name1, const QString& name2)
{
    // GetRelationFields gives null when its lookup fails, so the loop tests the pointer before
    // reading.
    RecordsetPtr fields = dd.GetRelationFields(joinName.trimmed());
    QStringList pairs;
    for (; fields && !ddrs::AtEnd(fields); ddrs::MoveNext(fields))
        pairs << name1 + QLatin1Char('.') + ddrs::Text(fields, QStringLiteral("Field1")) + QStringLiteral(" = ") +
                     name2 + QLatin1Char('.') + ddrs::Text(fields, QStringLiteral("Field2"));
    ddrs::Close(fields);
    // An empty list would leave the join with nothing after its "on".
    if (pairs.isEmpty())
        throw VbError(3021, QStringLiteral("Relation ") + joinName + QStringLiteral(" has no field pairs."));
    return pairs.join(QStringLiteral(" and "));
}

}  // namespace

// Nests inner joins from the left, so the path A, B, C gives ((A inner join B on ...) inner join C
// on ...). With alias T the entries become A as T0, B as T1 and so on by position in the path, and
// the conditions use those names.
QString clsDD_Dsp::JoinSql(const QString& mainTable, const QString& queryTable, const QString& alias)
{
    const QStringList p = JoinTables(mainTable, queryTable);
    auto nameOf = [&](int i) { return alias.isEmpty() ? p.at(i) : alias + QString::number(i); };
    auto entryText = [&](int i) { return alias.isEmpty() ? p.at(i) : p.at(i) + QStringLiteral(" as ") + nameOf(i); };
    QString text = entryText(0);
    for (int i = 1; i < p.size(); ++i) {
        // Relations are stored in one direction, Table1 to Table2, while the path may run either
        // way. The reverse lookup must swap the two names as well, or Field1 would be written
        // against the table that holds Field2.
        RecordsetPtr rel = GetRelation(p.at(i - 1), p.at(i));
        QString a = nameOf(i - 1), b = nameOf(i);
        if (ddrs::NoRows(rel)) {
            ddrs::Close(rel);
            rel = GetRelation(p.at(i), p.at(i - 1));
            std::swap(a, b);
        }
        if (ddrs::NoRows(rel))
            throw VbError(3021, QStringLiteral("No relation joins ") + p.at(i - 1) + QStringLiteral(" and ") + p.at(i));
        // Uses the first relation row alone, whereas JoinCondition combines all rows found for a
        // pair.
        const QString condition = PairCondition(*this, ddrs::Text(rel, QStringLiteral("JoinName")), a, b);
        ddrs::Close(rel);
        text = QLatin1Char('(') + text + QStringLiteral(" inner join ") + entryText(i) + QStringLiteral(" on ") +
               condition + QLatin1Char(')');
    }
    return text;
}

// x and y are the names the dictionary is asked for, xName and yName those written into the SQL.
// Several relations between the pair become alternatives, ((c1) or (c2)); the outer brackets keep
// them a single condition after "on".
QString clsDD_Dsp::JoinCondition(const QString& x, const QString& xName, const QString& y, const QString& yName)
{
    RecordsetPtr rel = GetRelation(x, y);
    bool xIsTable1 = true;
    if (ddrs::NoRows(rel)) {
        ddrs::Close(rel);
        rel = GetRelation(y, x);
        xIsTable1 = false;
    }
    QStringList conditions;
    for (; rel && !ddrs::AtEnd(rel); ddrs::MoveNext(rel)) {
        const QString join = ddrs::Text(rel, QStringLiteral("JoinName"));
        conditions << (xIsTable1 ? PairCondition(*this, join, xName, yName) : PairCondition(*this, join, yName, xName));
    }
    ddrs::Close(rel);
    if (conditions.isEmpty())
        throw VbError(3021, QStringLiteral("No relation joins ") + x + QStringLiteral(" and ") + y);
    if (conditions.size() == 1)
        return conditions.first();
    return QStringLiteral("((") + conditions.join(QStringLiteral(") or (")) + QStringLiteral("))");
}

// Starts with the left-joined chain to the first query table, then adds for each further one the
// part of its path that is not yet in joined.
QString clsDD_Dsp::ComplexJoinSql(const QString& mainTable, const QStringList& queryTables, const QString& alias)
{
    Q_UNUSED(alias);
    // Condition between neighbours x and y, each named as given (a branch copy by its alias).
    auto condition = [&](const QString& x, const QString& xName, const QString& y, const QString& yName) {
        return JoinCondition(x, xName, y, yName);
    };
    if (queryTables.isEmpty())
        return mainTable;
    const QStringList p = JoinTables(mainTable, queryTables.first());
    QString text = p.first();
    for (int i = 1; i < p.size(); ++i)
        text = QLatin1Char('(') + text + QStringLiteral(" left outer join ") + p.at(i) + QStringLiteral(" on ") +
               condition(p.at(i - 1), p.at(i - 1), p.at(i), p.at(i)) + QLatin1Char(')');
    QStringList joined = p;
    int branches = 0;
    for (int q = 1; q < queryTables.size(); ++q) {
        QStringList r = JoinTables(mainTable, queryTables.at(q));
        QString lastCommon, beforeLast;
        bool alreadyJoined = false;
        // Each joined table found in r takes one entry off its front, leaving the part still to
        // join. With A, B, C joined and the path A, B, D, r shrinks to D, lastCommon is B and
        // beforeLast is A. A match while one entry is left means nothing new remains: the path A,
        // B sets alreadyJoined at B.
        for (const QString& t : joined) {
            bool inR = false;
            for (const QString& x : r)
                inR = inR || x.compare(t, Qt::CaseInsensitive) == 0;
            if (!inR)
                continue;
            beforeLast = lastCommon;
            lastCommon = t;
            if (r.size() > 1)
                r.removeFirst();
            else
                alreadyJoined = true;
        }
        if (alreadyJoined)
            continue;
        // Here the path leaves the chain before its end, so the shared table is joined again under
        // a new name: in the case above, B as B1 on its condition with A, then D on its condition
        // with B1. If the shared table was the last one joined, or no common table precedes it, r
        // gets it back as entry 0 and continues from it directly.
        if (!beforeLast.isEmpty() && joined.last() != lastCommon) {
            const QString branch = QStringLiteral("B") + QString::number(++branches);
            text = QLatin1Char('(') + text + QStringLiteral(" left outer join ") + lastCommon + QStringLiteral(" as ") +
                   branch + QStringLiteral(" on ") + condition(beforeLast, beforeLast, lastCommon, branch) +
                   QLatin1Char(')');
            const QString first = r.first();
            text = QLatin1Char('(') + text + QStringLiteral(" left outer join ") + first + QStringLiteral(" on ") +
                   condition(lastCommon, branch, first, first) + QLatin1Char(')');
            joined << first;
        } else {
            r.prepend(lastCommon);
        }
        // Entry 0 is already in the text in both cases, so joining starts at entry 1.
        for (int i = 1; i < r.size(); ++i) {
            text = QLatin1Char('(') + text + QStringLiteral(" left outer join ") + r.at(i) + QStringLiteral(" on ") +
                   condition(r.at(i - 1), r.at(i - 1), r.at(i), r.at(i)) + QLatin1Char(')');
            joined << r.at(i);
        }
    }
    return text;
}
