// Recordsets: filter, sort, find, requery and clones.
#include "Recordset.h"

#include "Connection.h"
#include "RecordsetData.h"
#include "SqlFunctions.h"

#include <QHash>
#include <QMutex>
#include <QVarLengthArray>

#include <algorithm>

namespace db {

namespace {

// Sorts values for CompareValues: two numbers are compared as doubles whatever their stored types,
// so an Int 3 equals a Double 3.0. Bool belongs here too; texts and dates don't and take the later
// branches there.
bool isNumber(const Variant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: case QMetaType::Bool:
    case QMetaType::UInt: case QMetaType::Short: case QMetaType::Float:
        return true;
    default: return false;
    }
}

bool isDate(const Variant& v) { return v.metaType().id() == QMetaType::QDateTime; }

// A True compared with a stored 1 has to come out equal, so Bool is turned into 1 or 0 before the
// general conversion is reached.
double num(const Variant& v)
{
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;  // stored Yes/No values are 1 and 0
    return CDbl(v);
}

// Being noreturn lets the default branches of the evaluator's switches, and the end of binary,
// finish without returning a value.
[[noreturn]] void criteriaFail(const QString& what)
{
    throw DbError(errSyntax, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another. (%1)").arg(what));
}

// Evaluates a criteria tree on one row: Null stands for "unknown".
class Evaluator {
public:
    // Keeps a reference to the data, not a copy: an evaluator is made for one row, used at once
    // and dropped.
    Evaluator(const RecordsetData& data, int row) : m_data(data), m_row(row) {}

    // A chain of operators hangs down the left of the tree (a = 1 OR a = 2 OR ..., NOT NOT ...):
    // it is walked, its innermost operand evaluated, and each link applied outwards, so that a
    // criteria text of any length is evaluated without recursing once per operator.
    Variant eval(const jet::Node& n) const
    {
        // Links are stored outermost first. The inline room for 16 keeps ordinary criteria from
        // allocating memory for every row.
        QVarLengthArray<const jet::Node*, 16> chain;
        const jet::Node* at = &n;
        for (;; at = at->kids[0].get()) {
            // Refused on the way down, before any operand of this chain is evaluated.
            if (at->kind == jet::Node::In && !at->sub.isEmpty())
                criteriaFail(QStringLiteral("a subquery"));
            if (!jet::IsChainLink(*at))
                break;
            chain.push_back(at);
        }
        Variant v = operand(*at);
        // Innermost link first. For "a = 1 OR a = 2" the chain holds OR, then "="; a is read, "=
        // 1" is applied to it, and OR then gets that result and evaluates "a = 2" through a nested
        // eval. Only operands other than the first recurse.
        for (qsizetype i = chain.size(); i-- > 0;)
            v = apply(*chain[i], v);
        return v;
    }

    // Turns a result into pass or fail: unknown fails, so a row whose field is Null doesn't pass
    // "a = 1", nor "NOT (a = 1)", whose value stays Null.
    static bool truth(const Variant& v)
    {
        if (IsNull(v) || IsEmpty(v)) return false;
        if (v.metaType().id() == QMetaType::Bool) return v.toBool();
        return num(v) != 0;
    }

private:
    // Evaluates the leaf at the bottom of a chain: a constant, or the row's value in the column
    // that CriteriaField finds by its full dotted name or else its last part.
    Variant operand(const jet::Node& n) const
    {
        switch (n.kind) {
        case jet::Node::Literal: return n.value;
        case jet::Node::Column: {
            const int field = CriteriaField(m_data, n);
            if (field < 0)
                criteriaFail(QStringLiteral("no field '%1'").arg(n.parts.join(u'.')));
            return m_data.value(m_row, size_t(field));
        }
        default:
            criteriaFail(QStringLiteral("an expression a criteria text cannot hold"));
        }
    }

    // A chain link applied to the value of its first operand.
    Variant apply(const jet::Node& n, const Variant& v) const
    {
        switch (n.kind) {
        case jet::Node::Unary:
            if (IsNull(v)) return Null();
            if (n.op == u"-") return Variant(-num(v));
            return Variant(!truth(v));
        // The right side is evaluated before binary is entered, so AND and OR don't short-circuit:
        // a failure on the right is raised even when the left side already decides.
        case jet::Node::Binary: return binary(n, v, eval(*n.kids[1]));
        case jet::Node::Like: {
            const Variant p = eval(*n.kids[1]);
            if (IsNull(v) || IsNull(p)) return Null();
            // Comparing with negated flips the answer for the NOT form: a match (true) with
            // negated set gives false. The cases below do the same.
            return Variant(JetLike(CStr(v), CStr(p)) != n.negated);
        }
        case jet::Node::IsNull:
            return Variant((IsNull(v) || IsEmpty(v)) != n.negated);
        case jet::Node::In: {
            if (IsNull(v)) return Null();
            bool found = false;
            // The tested value is kid 0 and already in v, so the list starts at 1. The unknown
            // flag matters because an Empty value and a Null list item compare as 0, which must
            // not count as a match.
            for (size_t i = 1; i < n.kids.size() && !found; ++i) {
                bool unknown = false;
                found = CompareValues(v, eval(*n.kids[i]), &unknown) == 0 && !unknown;
            }
            return Variant(found != n.negated);
        }
        case jet::Node::Between: {
            // Each call overwrites its flag, so with a single one the second comparison would
            // erase an unknown found by the first. Both bounds are included: 5 BETWEEN 1 AND 5
            // gives lo = 1 and hi = 0, which passes.
            bool u1 = false, u2 = false;
            const int lo = CompareValues(v, eval(*n.kids[1]), &u1);
            const int hi = CompareValues(v, eval(*n.kids[2]), &u2);
            if (u1 || u2) return Null();
            return Variant((lo >= 0 && hi <= 0) != n.negated);
        }
        default:
            criteriaFail(QStringLiteral("an expression a criteria text cannot hold"));
        }
    }

    Variant binary(const jet::Node& n, const Variant& a, const Variant& b) const
    {
        // AND and OR must come before the Null test below: "Null OR True" is True here, but after
        // that test it would be Null and the row would be dropped.
        if (n.op == u"AND") return Variant(truth(a) && truth(b));
        if (n.op == u"OR") return Variant(truth(a) || truth(b));
        if (IsNull(a) || IsNull(b)) return Null();
        if (n.op == u"&") return Variant(CStr(a) + CStr(b));
        if (n.op == u"+") return Variant(num(a) + num(b));
        if (n.op == u"-") return Variant(num(a) - num(b));
        if (n.op == u"*") return Variant(num(a) * num(b));
        if (n.op == u"/") return Variant(num(a) / num(b));
        bool unknown = false;
        const int c = CompareValues(a, b, &unknown);
        // Null operands have already left above, so this catches Empty ones.
        if (unknown) return Null();
        if (n.op == u"=") return Variant(c == 0);
        if (n.op == u"<>") return Variant(c != 0);
        if (n.op == u"<") return Variant(c < 0);
        if (n.op == u">") return Variant(c > 0);
        if (n.op == u"<=") return Variant(c <= 0);
        if (n.op == u">=") return Variant(c >= 0);
        criteriaFail(QStringLiteral("the operator %1").arg(n.op));
    }

    const RecordsetData& m_data;
    int m_row;
};

// The program filters its cached tables with the same few criteria texts over and over: each
// is parsed once. A parsed tree is only read, so recordsets share it.
struct CriteriaCache {
    // Guards trees, which all callers of parseCriteria share.
    QMutex mutex;
    QHash<QString, jet::NodePtr> trees;
};
constexpr int kMaxCachedCriteria = 20000;

bool IsNullLiteral(const jet::NodePtr& n)
{
    return n && n->kind == jet::Node::Literal && IsNull(n->value);
}

// A comparison "x = NULL" as a filter means it: x is Null ("<> NULL": x is not Null).
jet::NodePtr NullTestOf(const jet::NodePtr& n)
{
    if (!n || n->kind != jet::Node::Binary || (n->op != QLatin1String("=") && n->op != QLatin1String("<>")) ||
        n->kids.size() != 2)
        return n;
    // Index of the operand to keep: 0 for "x = NULL", 1 for "NULL = x", -1 when neither side is a
    // Null literal and the node stays as it is. Left unchanged, such a comparison would evaluate
    // to Null and pass no row.
    const int side = IsNullLiteral(n->kids[1]) ? 0 : (IsNullLiteral(n->kids[0]) ? 1 : -1);
    if (side < 0)
        return n;
    auto test = std::make_shared<jet::Node>(jet::Node::IsNull);
    test->negated = n->op == QLatin1String("<>");
    test->kids.push_back(n->kids[size_t(side)]);
    return test;
}

// Every such comparison of the tree rewritten, without recursion (a filter may be long).
jet::NodePtr WithNullTests(jet::NodePtr root)
{
    // The root has no parent slot to be replaced in, so it is handled before the loop.
    root = NullTestOf(root);
    std::vector<jet::Node*> pending{root.get()};
    while (!pending.empty()) {
        jet::Node* n = pending.back();
        pending.pop_back();
        // Taken by reference, so that the replacement is written into the parent node. This may
        // only be done before the tree enters the cache, since cached trees are shared.
        for (jet::NodePtr& kid : n->kids) {
            kid = NullTestOf(kid);
            if (kid)
                pending.push_back(kid.get());
        }
    }
    return root;
}

jet::NodePtr parseCriteria(const QString& text)
{
    static CriteriaCache cache;
    {
        // The lock is held for the look-up and again for the insertion, but not while parsing. Two
        // threads may therefore parse the same text at once; the later insertion just replaces an
        // equivalent tree.
        QMutexLocker lock(&cache.mutex);
        const auto it = cache.trees.constFind(text);
        if (it != cache.trees.constEnd())
            return *it;
    }
    const std::vector<jet::Token> tokens = jet::Tokenize(text);
    jet::Parser p(tokens);
    p.source = text;
    jet::NodePtr n = p.Expression();
    if (!p.atEnd())
        p.fail(QStringLiteral("unexpected text after the criteria"));
    n = WithNullTests(n);
    QMutexLocker lock(&cache.mutex);
    // A full cache is emptied as a whole. Trees still used by a filter survive, because the
    // pointers share ownership.
    if (cache.trees.size() >= kMaxCachedCriteria)
        cache.trees.clear();
    cache.trees.insert(text, n);
    return n;
}

}  // namespace

// Three-way comparison for criteria and sorting; unknown must point to a bool and is set on every
// call. The order of the tests decides the result: the number 9 against the text "10" compares as
// numbers (9 is less), while the texts "9" and "10" compare as texts ("9" is greater).
int CompareValues(const Variant& a, const Variant& b, bool* unknown)
{
    const bool an = IsNull(a) || IsEmpty(a), bn = IsNull(b) || IsEmpty(b);
    if (an || bn) {
        *unknown = true;
        // Two Nulls return 0 so that sorting treats them as ties; a caller testing for equality
        // has to look at unknown as well.
        return an == bn ? 0 : (an ? -1 : 1);  // for sorting: Null first
    }
    *unknown = false;
    auto cmp = [](double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); };
    if (isNumber(a) && isNumber(b))
        return cmp(num(a), num(b));
    // With a date on one side, the other is read as a date too. If that fails, the comparison
    // falls through to the rules below.
    if (isDate(a) || isDate(b)) {
        const QDateTime x = isDate(a) ? CDate(a) : TextToDate(a.toString());
        const QDateTime y = isDate(b) ? CDate(b) : TextToDate(b.toString());
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((isNumber(a) && IsNumeric(b)) || (isNumber(b) && IsNumeric(a)))
        return cmp(num(a), num(b));
    // Case is ignored here, and the text index lowercases its keys to agree: a change to one needs
    // the same change to the other.
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0
               ? -1
               : (QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) > 0 ? 1 : 0);
}

bool Recordset::passesFilter(int row) const
{
    // The pending-records group is decided by the row's flag alone, without looking at a criteria
    // tree.
    if (m_view->filterGroup == adFilterPendingRecords)
        return m_data->rows[size_t(row)].pending;
    if (!m_view->filter)
        return true;
    return Evaluator::truth(Evaluator(*m_data, row).eval(*m_view->filter));
}

// Rebuilds the list of visible rows from filter and sort. keepRow is a row number in the data, not
// a position in the view; -1, or a row that is no longer visible, leaves the position at 0.
void Recordset::rebuildView(int keepRow) const
{
    View& v = *m_view;
    v.rows.clear();
    std::vector<int> candidates;
    // The index only narrows the search: candidates may be deleted, fail another AND term or hold
    // a value that needs a real comparison, so every one is still tested. They come in ascending
    // row order, as in the full scan, so both branches give the same view.
    if (v.filter && v.filterGroup == adFilterNone && IndexedCandidates(*m_data, *v.filter, candidates)) {
        for (const int i : candidates)
            if (!m_data->rows[size_t(i)].deleted && passesFilter(i))
                v.rows.push_back(i);
    } else {
        v.rows.reserve(m_data->rows.size());
        for (size_t i = 0; i < m_data->rows.size(); ++i)
            if (!m_data->rows[i].deleted && passesFilter(int(i)))
                v.rows.push_back(int(i));
    }
    if (!v.sortKeys.empty()) {
        // Each row's keys are made once, not at every comparison.
        const size_t k = v.sortKeys.size();
        // One flat array: key j of view row i is at i * k + j, so with two keys the second key of
        // row 3 is at 7.
        std::vector<Variant> keys(v.rows.size() * k);
        for (size_t i = 0; i < v.rows.size(); ++i)
            for (size_t j = 0; j < k; ++j)
                keys[i * k + j] = m_data->value(v.rows[i], size_t(v.sortKeys[j].first));
        std::vector<int> order(v.rows.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = int(i);
        // Positions are sorted rather than rows, so the keys stay where they are. Ties keep the
        // data's row order, and Nulls come first ascending, last descending.
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            for (size_t j = 0; j < k; ++j) {
                bool unknown = false;
                const int c = CompareValues(keys[size_t(x) * k + j], keys[size_t(y) * k + j], &unknown);
                if (c != 0)
                    return v.sortKeys[j].second ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<int> sorted(order.size());
        for (size_t i = 0; i < order.size(); ++i)
            sorted[i] = v.rows[size_t(order[i])];
        v.rows = std::move(sorted);
    }
    v.seen = m_data->version;
    v.onDeleted = -1;
    v.pos = 0;
    if (keepRow >= 0)
        for (size_t i = 0; i < v.rows.size(); ++i)
            if (v.rows[i] == keepRow)
                v.pos = long(i);
}

// Accepts a criteria text or a filter group number. Parsing and the group check come before the
// view is touched, so a rejected filter leaves the previous one in force.
void Recordset::SetFilter(const Variant& filter)
{
    requireOpen();
    leaveRow();
    jet::NodePtr node;
    int group = adFilterNone;
    const int id = filter.metaType().id();
    // Empty and Null clear the filter, as does a blank text below: node stays null and group stays
    // adFilterNone.
    if (IsEmpty(filter) || IsNull(filter)) {
    } else if (id == QMetaType::QString) {
        const QString text = filter.toString().trimmed();
        if (!text.isEmpty())
            node = parseCriteria(text);
    } else {
        group = filter.toInt();
        if (group != adFilterNone && group != adFilterPendingRecords)
            throw DbError(errNotUpdatable, QStringLiteral("This filter group is not supported."));
    }
    m_view->filter = node;
    m_view->filterGroup = group;
    m_filter = filter;
    rebuildView(-1);
}

// All keys are resolved before the view changes, so an unknown field leaves the old sort in place.
// An empty text gives no keys and returns to the data's row order.
void Recordset::SetSort(const QString& sort)
{
    requireOpen();
    leaveRow();
    std::vector<std::pair<int, bool>> keys;
    for (QString part : sort.split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        // The leading space is part of the suffix, so a field whose name merely ends in "desc"
        // isn't cut. "[Name] DESC" loses 5 characters, then its brackets, and is looked up as
        // "Name".
        if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            part.chop(5);
        } else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        part = part.trimmed();
        if (part.startsWith(u'[') && part.endsWith(u']'))
            part = part.mid(1, part.size() - 2);
        const int f = m_fields.IndexOf(part);
        if (f < 0)
            throw DbError(errItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal. (%1)").arg(part));
        keys.emplace_back(f, desc);
    }
    // Must be read before the rebuild, which resets the position; the same record then stays
    // current at its new place.
    const int keep = currentRowOrMinus();
    m_view->sortKeys = keys;
    m_sort = sort;
    rebuildView(keep);
}

// Searches the view, so only rows that pass the filter are found, in sort order.
void Recordset::Find(const QString& criteria, long skipRecords, SearchDirectionEnum direction, const Variant& start)
{
    requireOpen();
    leaveRow();
    sync();
    const jet::NodePtr node = parseCriteria(criteria);
    long pos = m_view->pos;
    if (!IsEmpty(start)) {
        SetBookmark(start);
        pos = m_view->pos;
    } else if (currentRowOrMinus() < 0 && m_view->onDeleted < 0) {
        throw DbError(errNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record."));
    }
    const long step = direction == adSearchBackward ? -1 : 1;
    // The skip runs in the search direction: from position 4, skipping 1 backwards starts at 3. A
    // skip of 0 tests the starting row itself.
    pos += step * skipRecords;
    const long n = long(m_view->rows.size());
    for (; pos >= 0 && pos < n; pos += step) {
        if (Evaluator::truth(Evaluator(*m_data, m_view->rows[size_t(pos)]).eval(*node))) {
            setPos(pos);
            return;
        }
    }
    // Without a match the position ends outside the rows: -1 before the first, or n after the
    // last.
    setPos(direction == adSearchBackward ? -1 : n);
}

void Recordset::Requery()
{
    requireOpen();
    leaveRow();
    // Without a connection there is nothing to fetch from, so only the view is rebuilt.
    if (!m_data->conn) {
        rebuildView(-1);
        return;
    }
    // Fresh data is filled instead of the existing object, because clones share that one and keep
    // reading its rows. It also allows the old data to be put back if the fetch throws.
    auto data = std::make_shared<RecordsetData>();
    data->conn = m_data->conn;
    data->source = m_data->source;
    data->sql = m_data->sql;
    data->values = m_data->values;
    auto old = m_data;
    m_data = data;
    try {
        fetch(data->sql);
    } catch (...) {
        m_data = old;
        throw;
    }
    m_fields.rebuild(int(m_data->defs.size()));
    m_view->seen = m_data->version;
    // Filter and sort stay in the view and are applied to the new rows; the position returns to
    // the first one.
    rebuildView(-1);
}

// The clone shares the rows but has a view of its own: it starts without filter or sort, at the
// first row, and moving in it doesn't move the original.
RecordsetPtr Recordset::Clone(LockTypeEnum lockType)
{
    requireOpen();
    auto c = std::make_shared<Recordset>();
    c->m_data = m_data;
    c->m_fields.rebuild(int(m_data->defs.size()));
    c->m_open = true;
    c->m_cursorType = m_cursorType;
    c->m_lockType = lockType == adLockUnspecified ? m_lockType : lockType;
    c->m_cursorLocation = m_cursorLocation;
    c->m_view = std::make_shared<View>();
    c->rebuildView(-1);
    return c;
}

}  // namespace db
