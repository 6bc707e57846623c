// Expressions of Jet SQL: the SQLite text of a tree.
#include "DbError.h"
#include "JetParser.h"

#include <QHash>
#include <QVarLengthArray>

namespace db::jet {

// An inner quote is doubled, which keeps the name one identifier: a"b becomes "a""b".
QString QuoteName(const QString& name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// The same for text literals: O'Brien becomes 'O''Brien'.
QString QuoteText(const QString& text)
{
    QString s = text;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

namespace {

struct FuncInfo {
    const char* sqlite;  // the SQLite function it becomes
    int minArgs;
    int maxArgs;
};

// Keys are upper case and matched exactly, so a call node must carry its name in upper case. The
// jet_ functions are not SQLite's own: a connection that runs the text needs them registered. An
// empty SQLite name, as for CVAR, means the argument stands for the call.
const QHash<QString, FuncInfo>& functions()
{
    static const QHash<QString, FuncInfo> map = {
        {"ABS", {"abs", 1, 1}},          {"SGN", {"jet_sgn", 1, 1}},       {"INT", {"jet_int", 1, 1}},
        {"FIX", {"jet_fix", 1, 1}},      {"ROUND", {"jet_round", 1, 2}},   {"VAL", {"jet_val", 1, 1}},
        {"STR", {"jet_str", 1, 1}},      {"CSTR", {"jet_cstr", 1, 1}},     {"CLNG", {"jet_clng", 1, 1}},
        {"CINT", {"jet_cint", 1, 1}},    {"CDBL", {"jet_cdbl", 1, 1}},     {"CSNG", {"jet_cdbl", 1, 1}},
        {"CCUR", {"jet_cdbl", 1, 1}},    {"CBOOL", {"jet_cbool", 1, 1}},   {"CDATE", {"jet_cdate", 1, 1}},
        {"CVAR", {"", 1, 1}},            {"LEN", {"jet_len", 1, 1}},       {"LEFT", {"jet_left", 2, 2}},
        {"RIGHT", {"jet_right", 2, 2}},  {"MID", {"jet_mid", 2, 3}},       {"INSTR", {"jet_instr", 2, 4}},
        {"UCASE", {"jet_ucase", 1, 1}},  {"LCASE", {"jet_lcase", 1, 1}},   {"TRIM", {"jet_trim", 1, 1}},
        {"LTRIM", {"jet_ltrim", 1, 1}},  {"RTRIM", {"jet_rtrim", 1, 1}},   {"FORMAT", {"jet_format", 1, 2}},
        {"NOW", {"jet_now", 0, 0}},      {"DATE", {"jet_date", 0, 0}},     {"TIME", {"jet_time", 0, 0}},
        {"DATEADD", {"jet_dateadd", 3, 3}}, {"DATEDIFF", {"jet_datediff", 3, 3}},
        {"DATEPART", {"jet_datepart", 2, 2}}, {"DATESERIAL", {"jet_dateserial", 3, 3}},
        {"DATEVALUE", {"jet_datevalue", 1, 1}}, {"YEAR", {"jet_year", 1, 1}}, {"MONTH", {"jet_month", 1, 1}},
        {"DAY", {"jet_day", 1, 1}},      {"HOUR", {"jet_hour", 1, 1}},     {"MINUTE", {"jet_minute", 1, 1}},
        {"SECOND", {"jet_second", 1, 1}}, {"WEEKDAY", {"jet_weekday", 1, 1}},
        {"LOG", {"jet_log", 1, 1}},      {"EXP", {"jet_exp", 1, 1}},       {"SQR", {"jet_sqr", 1, 1}},
        {"CHR", {"jet_chr", 1, 1}},      {"ASC", {"jet_asc", 1, 1}},       {"SPACE", {"jet_space", 1, 1}},
        {"REPLACE", {"jet_replace", 3, 3}}, {"ISNUMERIC", {"jet_isnumeric", 1, 1}},
        {"ISDATE", {"jet_isdate", 1, 1}}, {"STRCOMP", {"jet_strcomp", 2, 3}},
        {"COUNT", {"count", 1, 1}},      {"SUM", {"sum", 1, 1}},           {"AVG", {"avg", 1, 1}},
        {"MIN", {"min", 1, 1}},          {"MAX", {"max", 1, 1}},           {"FIRST", {"jet_first", 1, 1}},
        {"LAST", {"jet_last", 1, 1}},
    };
    return map;
}

// The operands from the given one on, joined by commas; IN starts at 1, as its tested value is
// already written.
QString args(const Node& n, int from = 0)
{
    QStringList list;
    for (size_t i = size_t(from); i < n.kids.size(); ++i)
        list << Emit(*n.kids[i]);
    return list.join(QStringLiteral(", "));
}

// IIF, NZ and ISNULL become SQL constructs and are handled ahead of the table; any other name must
// be in it, or DbError is thrown.
QString emitCall(const Node& n)
{
    const int argc = int(n.kids.size());
    // Has to run before kids are indexed, since it is what guarantees that they exist.
    auto need = [&](int lo, int hi) {
        if (argc < lo || argc > hi)
            throw DbError(errSyntax, QStringLiteral("Wrong number of arguments used with function %1 in query expression").arg(n.op));
    };
    if (n.op == u"IIF") {
        need(3, 3);
        // All three texts go into a single arg() call: filling them one by one would replace a %2
        // that happens to stand inside an operand.
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)")
            .arg(Emit(*n.kids[0]), Emit(*n.kids[1]), Emit(*n.kids[2]));
    }
    if (n.op == u"NZ") {
        need(1, 2);
        // Without a second argument Null turns into an empty text, even where the first one is
        // numeric.
        return QStringLiteral("coalesce(%1, %2)").arg(Emit(*n.kids[0]), argc == 2 ? Emit(*n.kids[1]) : QStringLiteral("''"));
    }
    if (n.op == u"ISNULL") {
        need(1, 1);
        return QStringLiteral("(%1 IS NULL)").arg(Emit(*n.kids[0]));
    }
    const auto it = functions().constFind(n.op);
    if (it == functions().constEnd())
        throw DbError(errSyntax, QStringLiteral("Undefined function '%1' in expression").arg(n.op));
    need(it->minArgs, it->maxArgs);
    // A star with a table name before it also becomes count(*), as SQLite takes no qualified star
    // inside count.
    if (n.op == u"COUNT" && n.kids[0]->kind == Node::Star)
        return QStringLiteral("count(*)");
    if (!*it->sqlite)
        return Emit(*n.kids[0]);
    return QStringLiteral("%1(%2)").arg(QLatin1String(it->sqlite), args(n));
}

}  // namespace

namespace {

// Decides whether + and - may stay operators. With two such literals, as in 2 + 3, they can; a
// column's value might be a text or a date, which is known only when the query runs, so it goes
// through jet_add or jet_sub.
bool plainNumber(const Node& n)
{
    return n.kind == Node::Literal && n.value.metaType().id() != QMetaType::QString &&
           n.value.metaType().id() != QMetaType::QDateTime;
}

QLatin1StringView notText(const Node& n) { return n.negated ? QLatin1StringView("NOT ") : QLatin1StringView(); }

// The SQLite function a Jet binary operator becomes; null where it stays an operator.
const char* binaryFunction(const Node& n)
{
    if (n.op == u"&")
        return "jet_cat";  // Jet joins texts with Null as empty; SQLite's & is a bitwise AND.
    // Jet's + joins two texts and moves a date by days; - gives the days between dates.
    if ((n.op == u"+" || n.op == u"-") && !(plainNumber(*n.kids[0]) && plainNumber(*n.kids[1])))
        return n.op == u"+" ? "jet_add" : "jet_sub";
    if (n.op == u"/")
        return "jet_div";  // a real quotient; 0 divides nothing
    if (n.op == u"\\")
        return "jet_idiv";
    if (n.op == u"MOD")
        return "jet_mod";
    if (n.op == u"^")
        return "jet_pow";
    // Comparisons, AND, OR, XOR and * end here, as do + and - between plain literals.
    return nullptr;
}

// The text a chain link writes before its first operand.
void appendBefore(const Node& n, QString& out)
{
    // Each opening here has its closing in appendAfter, and both ask binaryFunction about the same
    // node; a change to one needs the matching change in the other.
    if (n.kind == Node::Unary) {
        out += n.op == u"-" ? QLatin1StringView("(-") : QLatin1StringView("(NOT ");
    } else if (n.kind != Node::Binary) {
        out += u'(';
    } else if (const char* f = binaryFunction(n)) {
        out += QLatin1StringView(f);
        out += u'(';
    } else {
        // XOR opens two brackets, one for the whole and one for its first truth test.
        out += n.op == u"XOR" ? QLatin1StringView("((") : QLatin1StringView("(");
    }
}

// The text a chain link writes after its first operand, with its other operands.
void appendAfter(const Node& n, QString& out)
{
    switch (n.kind) {
    case Node::Unary:
        out += u')';
        return;
    case Node::Like:
        out += u' ';
        out += notText(n);
        out += QLatin1StringView("LIKE ");
        out += Emit(*n.kids[1]);
        out += u')';
        return;
    case Node::IsNull:
        out += QLatin1StringView(" IS ");
        out += notText(n);
        out += QLatin1StringView("NULL)");
        return;
    case Node::In:
        out += u' ';
        out += notText(n);
        out += QLatin1StringView("IN (");
        // The list is either a subquery, already SQLite text, or the operands after the first:
        // ("a" NOT IN (1, 2)). The two brackets that follow close the list and the link.
        out += n.sub.isEmpty() ? args(n, 1) : n.sub;
        out += QLatin1StringView("))");
        return;
    case Node::Between:
        out += u' ';
        out += notText(n);
        out += QLatin1StringView("BETWEEN ");
        out += Emit(*n.kids[1]);
        out += QLatin1StringView(" AND ");
        out += Emit(*n.kids[2]);
        out += u')';
        return;
    default:
        // Of the link kinds only Binary is left from here on, so the second operand is kids[1].
        break;
    }
    if (binaryFunction(n)) {
        out += QLatin1StringView(", ");
        out += Emit(*n.kids[1]);
        out += u')';
    } else if (n.op == u"XOR") {
        // Compares truth values rather than numbers: a XOR b becomes ((a <> 0) <> (b <> 0)), so
        // that -1 and 1 both count as true.
        out += QLatin1StringView(" <> 0) <> (");
        out += Emit(*n.kids[1]);
        out += QLatin1StringView(" <> 0))");
    } else {
        out += u' ';
        out += n.op;
        out += u' ';
        out += Emit(*n.kids[1]);
        out += u')';
    }
}

// Writes a node that is no chain link. Expressions inside it, such as a call's arguments, start a
// new Emit of their own.
QString emitOperand(const Node& n)
{
    switch (n.kind) {
    case Node::Literal: {
        const Variant& v = n.value;
        if (IsNull(v) || IsEmpty(v))
            return QStringLiteral("NULL");
        switch (v.metaType().id()) {
        case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case QMetaType::LongLong: return QString::number(v.toLongLong());
        case QMetaType::Double: return NumberToText(v.toDouble());
        case QMetaType::QDateTime: return QuoteText(DateToIso(v.toDateTime()));
        // Also catches number types not listed above: a numeric literal must be held as LongLong
        // or Double, or it is written as quoted text.
        default: return QuoteText(v.toString());
        }
    }
    case Node::Column: {
        QStringList q;
        // Each part is quoted by itself, giving "TxStn"."Name"; quoting the joined text would make
        // it a single name with a point in it.
        for (const QString& p : n.parts)
            q << QuoteName(p);
        return q.join(u'.');
    }
    case Node::Star: {
        QStringList q;
        for (const QString& p : n.parts)
            q << QuoteName(p);
        q << QStringLiteral("*");
        return q.join(u'.');
    }
    case Node::Call:
        return emitCall(n);
    case Node::Subquery:
        // The subquery is already SQLite text and goes in as it stands.
        return u'(' + n.sub + u')';
    case Node::Exists:
        return QStringLiteral("EXISTS (%1)").arg(n.sub);
    case Node::Param:
        // SQLite numbers bare question marks by their place in the text, so operands must be
        // written in their source order for values to bind rightly.
        return n.op.isEmpty() ? QStringLiteral("?") : n.op;
    case Node::Row:
        return u'(' + args(n) + u')';
    default:
        return QString();
    }
}

}  // namespace

// The kinds whose first operand Emit follows in its loop. Each must have a kids[0] and be known to
// both appendBefore and appendAfter.
bool IsChainLink(const Node& n)
{
    switch (n.kind) {
    case Node::Unary: case Node::Binary: case Node::Like: case Node::IsNull: case Node::In: case Node::Between:
        return true;
    default:
        return false;
    }
}

// Goes down the first operands in a loop instead of calling itself, so a long left-leaning
// expression costs no stack depth; only the other operands recurse.
QString Emit(const Node& n)
{
    // Outermost link first, innermost last.
    QVarLengthArray<const Node*, 16> chain;
    const Node* at = &n;
    while (IsChainLink(*at)) {
        chain.push_back(at);
        at = at->kids[0].get();
    }
    if (chain.empty())
        return emitOperand(n);
    // The operands are written left to right: the innermost link's first, then each link's own.
    // A run of one AND or OR ("a OR b OR c", a tree as deep as it is long) is written in one
    // bracket: SQLite reads it back as the same tree, and its parser is not made to nest once
    // per operand.
    const auto andOr = [](const Node& link) {
        return link.kind == Node::Binary && (link.op == u"AND" || link.op == u"OR");
    };
    // True for a link that has the same AND or OR as the link around it. In a OR b OR c the chain
    // is the outer OR, then a OR b, and only the second is marked; the outermost never is, so each
    // run keeps one link that writes its bracket.
    QVarLengthArray<bool, 16> inRun(chain.size(), false);
    for (qsizetype i = 1; i < chain.size(); ++i)
        inRun[i] = andOr(*chain[i]) && andOr(*chain[i - 1]) && chain[i]->op == chain[i - 1]->op;
    const QString first = emitOperand(*at);
    QString out;
    out.reserve(first.size() + 24 * chain.size());  // most links add a few characters and a short operand
    // Openings go from the outside in and the closings below from the inside out, so the brackets
    // pair up. (a AND b) OR c has no run and gives (("a" AND "b") OR "c").
    for (qsizetype i = 0; i < chain.size(); ++i)
        if (!inRun[i])
            appendBefore(*chain[i], out);
    out += first;
    for (qsizetype i = chain.size(); i-- > 0;) {
        if (!inRun[i]) {
            appendAfter(*chain[i], out);
            continue;
        }
        // A link inside a run adds just its operator and second operand: a OR b OR c grows from
        // ("a" to ("a" OR "b", and the outer link then adds OR "c" and the bracket.
        out += u' ';
        out += chain[i]->op;
        out += u' ';
        out += Emit(*chain[i]->kids[1]);
    }
    return out;
}

}  // namespace db::jet
