// Expressions of Jet SQL: parsing into a tree, and the SQLite text of a tree.
#include "DbError.h"
#include "JetParser.h"

#include <QHash>
#include <QVarLengthArray>

namespace db::jet {

namespace {

const char* const kClauseWords[] = {
    "SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "INTO", "UNION", "ON", "AS", "AND", "OR",
    "XOR", "NOT", "LIKE", "IS", "IN", "BETWEEN", "INNER", "LEFT", "RIGHT", "JOIN", "SET", "VALUES",
    "ASC", "DESC", "BY", "MOD", "DISTINCT", "DISTINCTROW", "TOP", "EQV", "IMP", "OUTER", "WITH",
};

NodePtr literal(const Variant& v)
{
    auto n = std::make_shared<Node>(Node::Literal);
    n->value = v;
    return n;
}

NodePtr binary(const QString& op, NodePtr a, NodePtr b)
{
    auto n = std::make_shared<Node>(Node::Binary);
    n->op = op;
    n->kids = {std::move(a), std::move(b)};
    return n;
}

}  // namespace

Node::~Node()
{
    // A chain of ten thousand operators is a tree that deep: free it from a list, not by recursion.
    QVarLengthArray<NodePtr, 16> doomed;
    auto take = [&doomed](std::vector<NodePtr>& from) {
        for (NodePtr& k : from)
            if (k && k.use_count() == 1 && !k->kids.empty())
                doomed.push_back(std::move(k));
    };
    take(kids);
    while (!doomed.empty()) {
        NodePtr n = std::move(doomed.back());
        doomed.pop_back();
        take(n->kids);
    }
}

Parser::Nest::Nest(Parser& p) : m_p(p)
{
    if (++m_p.depth > kMaxNesting) {
        --m_p.depth;
        m_p.fail(QStringLiteral("brackets or sub-selects nested more than %1 levels deep").arg(kMaxNesting));
    }
}

bool IsClauseWord(const Token& tok)
{
    if (tok.kind != Tok::Word)
        return false;
    for (const char* w : kClauseWords)
        if (tok.is(w))
            return true;
    return false;
}

const Token& Parser::peek(int ahead) const
{
    const size_t i = std::min(pos + size_t(ahead), t.size() - 1);
    return t[i];
}

const Token& Parser::next()
{
    const Token& tok = peek();
    if (pos < t.size() - 1)
        ++pos;
    return tok;
}

bool Parser::accept(const char* word)
{
    if (peek().is(word)) { ++pos; return true; }
    return false;
}

bool Parser::acceptOp(const char* symbol)
{
    if (peek().op(symbol)) { ++pos; return true; }
    return false;
}

void Parser::expect(const char* word)
{
    if (!accept(word))
        fail(QStringLiteral("%1 expected").arg(QLatin1String(word)));
}

void Parser::expectOp(const char* symbol)
{
    if (!acceptOp(symbol))
        fail(QStringLiteral("'%1' expected").arg(QLatin1String(symbol)));
}

void Parser::fail(const QString& what) const
{
    const Token& tok = peek();
    const QString near = tok.kind == Tok::End ? QStringLiteral("the end") : QStringLiteral("'%1'").arg(tok.text);
    throw DbError(errSyntax, QStringLiteral("Syntax error in SQL statement: %1 near %2 in: %3")
                                 .arg(what, near.left(100), SourceExcerpt(source)));
}

QString Parser::identifier()
{
    const Token& tok = peek();
    if (tok.kind == Tok::Name || tok.kind == Tok::Word) {
        ++pos;
        return tok.text;
    }
    fail(QStringLiteral("name expected"));
}

QStringList Parser::qualifiedName()
{
    QStringList parts{identifier()};
    while (peek().op(".") && (peek(1).kind == Tok::Word || peek(1).kind == Tok::Name)) {
        ++pos;
        parts << identifier();
    }
    return parts;
}

NodePtr Parser::Expression()
{
    Nest nest(*this);
    return orExpr();
}

NodePtr Parser::orExpr()
{
    NodePtr a = xorExpr();
    while (accept("OR"))
        a = binary(QStringLiteral("OR"), a, xorExpr());
    return a;
}

NodePtr Parser::xorExpr()
{
    NodePtr a = andExpr();
    while (accept("XOR"))
        a = binary(QStringLiteral("XOR"), a, andExpr());
    return a;
}

NodePtr Parser::andExpr()
{
    NodePtr a = notExpr();
    while (accept("AND"))
        a = binary(QStringLiteral("AND"), a, notExpr());
    return a;
}

namespace {

// Wraps a in count unary nodes of op; a run of NOT or - is read as a count, not by recursion.
NodePtr wrapUnary(const QString& op, NodePtr a, int count)
{
    for (int i = 0; i < count; ++i) {
        auto n = std::make_shared<Node>(Node::Unary);
        n->op = op;
        n->kids = {std::move(a)};
        a = std::move(n);
    }
    return a;
}

}  // namespace

NodePtr Parser::notExpr()
{
    int nots = 0;
    while (accept("NOT"))
        ++nots;
    return wrapUnary(QStringLiteral("NOT"), compare(), nots);
}

NodePtr Parser::compare()
{
    NodePtr a = concat();
    for (;;) {
        const Token& tok = peek();
        if (tok.kind == Tok::Op && (tok.text == u"=" || tok.text == u"<>" || tok.text == u"<" || tok.text == u">" ||
                                    tok.text == u"<=" || tok.text == u">=")) {
            const QString op = next().text;
            a = binary(op, a, concat());
            continue;
        }
        bool neg = false;
        const size_t save = pos;
        if (accept("NOT"))
            neg = true;
        if (accept("LIKE")) {
            auto n = std::make_shared<Node>(Node::Like);
            n->negated = neg;
            n->kids = {a, concat()};
            a = n;
            continue;
        }
        if (accept("IN")) {
            auto n = std::make_shared<Node>(Node::In);
            n->negated = neg;
            n->kids = {a};
            expectOp("(");
            if (peek().is("SELECT")) {
                n->sub = TranslateSelect(*this);
            } else {
                do {
                    n->kids.push_back(concat());
                } while (acceptOp(","));
            }
            expectOp(")");
            a = n;
            continue;
        }
        if (accept("BETWEEN")) {
            auto n = std::make_shared<Node>(Node::Between);
            n->negated = neg;
            NodePtr low = concat();
            expect("AND");
            n->kids = {a, low, concat()};
            a = n;
            continue;
        }
        if (!neg && accept("IS")) {
            auto n = std::make_shared<Node>(Node::IsNull);
            n->negated = accept("NOT");
            expect("NULL");
            n->kids = {a};
            a = n;
            continue;
        }
        pos = save;
        return a;
    }
}

NodePtr Parser::concat()
{
    NodePtr a = additive();
    while (acceptOp("&"))
        a = binary(QStringLiteral("&"), a, additive());
    return a;
}

NodePtr Parser::additive()
{
    NodePtr a = modExpr();
    for (;;) {
        if (acceptOp("+")) a = binary(QStringLiteral("+"), a, modExpr());
        else if (acceptOp("-")) a = binary(QStringLiteral("-"), a, modExpr());
        else return a;
    }
}

NodePtr Parser::modExpr()
{
    NodePtr a = intDiv();
    while (accept("MOD"))
        a = binary(QStringLiteral("MOD"), a, intDiv());
    return a;
}

NodePtr Parser::intDiv()
{
    NodePtr a = multiplicative();
    while (acceptOp("\\"))
        a = binary(QStringLiteral("\\"), a, multiplicative());
    return a;
}

NodePtr Parser::multiplicative()
{
    NodePtr a = unary();
    for (;;) {
        if (acceptOp("*")) a = binary(QStringLiteral("*"), a, unary());
        else if (acceptOp("/")) a = binary(QStringLiteral("/"), a, unary());
        else return a;
    }
}

NodePtr Parser::unary()
{
    // Signs apply from the innermost outwards: "- + -x" is -(-x).
    int minus = 0;
    for (;;) {
        if (acceptOp("-")) ++minus;
        else if (!acceptOp("+")) break;
    }
    return wrapUnary(QStringLiteral("-"), power(), minus);
}

NodePtr Parser::power()
{
    NodePtr a = primary();
    while (acceptOp("^"))
        a = binary(QStringLiteral("^"), a, primary());
    return a;
}

NodePtr Parser::primary()
{
    const Token tok = peek();
    switch (tok.kind) {
    case Tok::Number: {
        next();
        bool ok = false;
        const qlonglong i = tok.text.toLongLong(&ok);
        if (ok)
            return literal(Variant(i));
        return literal(Variant(tok.text.toDouble()));
    }
    case Tok::String:
        next();
        return literal(Variant(tok.text));
    case Tok::Date: {
        next();
        const QDateTime dt = TextToDate(tok.text);
        if (!dt.isValid())
            fail(QStringLiteral("invalid date #%1#").arg(tok.text));
        return literal(Variant(dt));
    }
    case Tok::Param:
        next();
        return std::make_shared<Node>(Node::Param);
    case Tok::Op:
        if (tok.text == u"(") {
            next();
            if (peek().is("SELECT")) {
                auto n = std::make_shared<Node>(Node::Subquery);
                n->sub = TranslateSelect(*this);
                expectOp(")");
                return n;
            }
            NodePtr e = Expression();
            expectOp(")");
            return e;
        }
        if (tok.text == u"*") {
            next();
            return std::make_shared<Node>(Node::Star);
        }
        fail(QStringLiteral("expression expected"));
    case Tok::Word:
        if (tok.is("TRUE")) { next(); return literal(Variant(true)); }
        if (tok.is("FALSE")) { next(); return literal(Variant(false)); }
        if (tok.is("NULL")) { next(); return literal(Null()); }
        if (tok.is("EXISTS") && peek(1).op("(")) {
            next();
            next();
            auto n = std::make_shared<Node>(Node::Exists);
            if (!peek().is("SELECT"))
                fail(QStringLiteral("SELECT expected"));
            n->sub = TranslateSelect(*this);
            expectOp(")");
            return n;
        }
        if (peek(1).op("(")) {
            next();
            next();
            auto n = std::make_shared<Node>(Node::Call);
            n->op = tok.text.toUpper();
            if (!acceptOp(")")) {
                do {
                    n->kids.push_back(Expression());
                } while (acceptOp(","));
                expectOp(")");
            }
            return n;
        }
        if (IsClauseWord(tok))
            fail(QStringLiteral("expression expected"));
        [[fallthrough]];
    case Tok::Name: {
        auto n = std::make_shared<Node>(Node::Column);
        n->parts << identifier();
        while (peek().op(".")) {
            if (peek(1).op("*")) {
                next();
                next();
                n->kind = Node::Star;
                return n;
            }
            next();
            n->parts << identifier();
        }
        return n;
    }
    case Tok::End:
        fail(QStringLiteral("expression expected"));
    }
    fail(QStringLiteral("expression expected"));
}

// ---------------------------------------------------------------------------------------------
// Emitting SQLite text

QString QuoteName(const QString& name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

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

QString args(const Node& n, int from = 0)
{
    QStringList list;
    for (size_t i = size_t(from); i < n.kids.size(); ++i)
        list << Emit(*n.kids[i]);
    return list.join(QStringLiteral(", "));
}

QString emitCall(const Node& n)
{
    const int argc = int(n.kids.size());
    auto need = [&](int lo, int hi) {
        if (argc < lo || argc > hi)
            throw DbError(errSyntax, QStringLiteral("Wrong number of arguments used with function %1 in query expression").arg(n.op));
    };
    if (n.op == u"IIF") {
        need(3, 3);
        return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)")
            .arg(Emit(*n.kids[0]), Emit(*n.kids[1]), Emit(*n.kids[2]));
    }
    if (n.op == u"NZ") {
        need(1, 2);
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
    if (n.op == u"COUNT" && n.kids[0]->kind == Node::Star)
        return QStringLiteral("count(*)");
    if (!*it->sqlite)
        return Emit(*n.kids[0]);
    return QStringLiteral("%1(%2)").arg(QLatin1String(it->sqlite), args(n));
}

}  // namespace

namespace {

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
    return nullptr;
}

// The text a chain link writes before its first operand.
void appendBefore(const Node& n, QString& out)
{
    if (n.kind == Node::Unary) {
        out += n.op == u"-" ? QLatin1StringView("(-") : QLatin1StringView("(NOT ");
    } else if (n.kind != Node::Binary) {
        out += u'(';
    } else if (const char* f = binaryFunction(n)) {
        out += QLatin1StringView(f);
        out += u'(';
    } else {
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
        break;
    }
    if (binaryFunction(n)) {
        out += QLatin1StringView(", ");
        out += Emit(*n.kids[1]);
        out += u')';
    } else if (n.op == u"XOR") {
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
        default: return QuoteText(v.toString());
        }
    }
    case Node::Column: {
        QStringList q;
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
        return u'(' + n.sub + u')';
    case Node::Exists:
        return QStringLiteral("EXISTS (%1)").arg(n.sub);
    case Node::Param:
        return QStringLiteral("?");
    default:
        return QString();
    }
}

}  // namespace

bool IsChainLink(const Node& n)
{
    switch (n.kind) {
    case Node::Unary: case Node::Binary: case Node::Like: case Node::IsNull: case Node::In: case Node::Between:
        return true;
    default:
        return false;
    }
}

QString Emit(const Node& n)
{
    QVarLengthArray<const Node*, 16> chain;
    const Node* at = &n;
    while (IsChainLink(*at)) {
        chain.push_back(at);
        at = at->kids[0].get();
    }
    if (chain.empty())
        return emitOperand(n);
    // The operands are written left to right: the innermost link's first, then each link's own.
    const QString first = emitOperand(*at);
    QString out;
    out.reserve(first.size() + 24 * chain.size());  // most links add a few characters and a short operand
    for (const Node* link : chain)
        appendBefore(*link, out);
    out += first;
    for (qsizetype i = chain.size(); i-- > 0;)
        appendAfter(*chain[i], out);
    return out;
}

}  // namespace db::jet
