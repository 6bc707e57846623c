// Expressions of Jet SQL: parsing into a tree.
#include "DbError.h"
#include "JetParser.h"

#include <QVarLengthArray>

namespace db::jet {

namespace {

// Builds a tree of Nodes from a token list by recursive descent, with one method for each level of
// binding. Expression() enters at the loosest level, OR, and control passes down through XOR, AND,
// NOT, comparisons and arithmetic to primary(), which reads an operand and comes back to
// Expression() for brackets and arguments. The methods share pos, which steps past a token once it
// is taken, so they must be called in the order of the text. Errors leave through fail(), which
// throws DbError; a sub-select is handed to TranslateSelect and kept as text.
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

// The left operand is kids[0] and the right one kids[1]; the parser loops pass their result so far
// as a, so a chain grows down the left.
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
    // Takes over the children this node alone owns and that have children themselves. A shared
    // child stays with its other holders, and a leaf can be freed in place since nothing hangs
    // below it.
    auto take = [&doomed](std::vector<NodePtr>& from) {
        for (NodePtr& k : from)
            if (k && k.use_count() == 1 && !k->kids.empty())
                doomed.push_back(std::move(k));
    };
    take(kids);
    while (!doomed.empty()) {
        // n dies at the end of each round with its deep children already moved to the list, so its
        // own destructor finds nothing to descend into.
        NodePtr n = std::move(doomed.back());
        doomed.pop_back();
        take(n->kids);
    }
}

Parser::Nest::Nest(Parser& p) : m_p(p)
{
    if (++m_p.depth > kMaxNesting) {
        // A constructor that throws never gets its destructor run, so the count is taken back by
        // hand before fail(). Level 200 is still accepted and level 201 fails.
        --m_p.depth;
        m_p.fail(QStringLiteral("brackets or sub-selects nested more than %1 levels deep").arg(kMaxNesting));
    }
}

bool IsClauseWord(const Token& tok)
{
    // A bracketed name has the kind Name, so [Order] can be a column while a bare ORDER cannot.
    if (tok.kind != Tok::Word)
        return false;
    for (const char* w : kClauseWords)
        if (tok.is(w))
            return true;
    return false;
}

const Token& Parser::peek(int ahead) const
{
    // Looking past the last token yields the last token again, which is the End that Tokenize
    // appends. The list must not be empty, or size() - 1 wraps around.
    const size_t i = std::min(pos + size_t(ahead), t.size() - 1);
    return t[i];
}

const Token& Parser::next()
{
    // The token is taken before pos moves, so the caller gets the one just passed. At End pos
    // stays put, and repeated calls return End again.
    const Token& tok = peek();
    if (pos < t.size() - 1)
        ++pos;
    return tok;
}

bool Parser::accept(const char* word)
{
    // No bound check is needed for the step: End is not a Word, so a match always has a token
    // after it.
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
    // The message names the token at pos, so a caller that wants the offending token quoted must
    // fail before stepping over it.
    const QString near = tok.kind == Tok::End ? QStringLiteral("the end") : QStringLiteral("'%1'").arg(tok.text);
    const QString reason = QStringLiteral("Syntax error in SQL statement: %1 near %2").arg(what, near.left(100));
    // The full message carries an excerpt of the statement; the shorter reason is passed along
    // separately.
    throw DbError(errSyntax, reason + QStringLiteral(" in: ") + SourceExcerpt(source), reason);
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
    // The dot is taken only when a name follows. For "a.b.*" the result is a and b, and pos stays
    // on the second dot for the caller to deal with.
    while (peek().op(".") && (peek(1).kind == Tok::Word || peek(1).kind == Tok::Name)) {
        ++pos;
        parts << identifier();
    }
    return parts;
}

NodePtr Parser::Expression()
{
    // Held until the whole expression is read. Bracketed parts and call arguments come back
    // through here, so each level of them counts once towards kMaxNesting.
    Nest nest(*this);
    return orExpr();
}

NodePtr Parser::orExpr()
{
    // Each operand is read by the next tighter level, so "a OR b XOR c" becomes a OR (b XOR c),
    // and the loop makes "a OR b OR c" into (a OR b) OR c.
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
    // The operand is a whole comparison, so "NOT a = b" negates a = b and not a alone.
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
        // A NOT here belongs to a following LIKE, IN or BETWEEN. The position is kept so that a
        // NOT followed by something else can be given back.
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
            // With a sub-select, kids holds just the tested value and sub holds the text; with a
            // list, the items follow the value in kids. An empty list fails, because concat()
            // needs an operand.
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
            // The bounds are read below the AND level, so the AND between them is left for
            // expect(). In "x BETWEEN 1 AND 5 AND y" the bounds are 1 and 5, and the second AND
            // goes back to andExpr().
            NodePtr low = concat();
            expect("AND");
            n->kids = {a, low, concat()};
            a = n;
            continue;
        }
        // The negation of IS stands after it, as in "x IS NOT NULL"; a NOT before IS is not taken.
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
    // Joins more loosely than + and -, so "a & 1 + 2" joins a with the sum 3.
    while (acceptOp("&"))
        a = binary(QStringLiteral("&"), a, additive());
    return a;
}

NodePtr Parser::additive()
{
    NodePtr a = modExpr();
    // Both signs share one loop so that they apply from left to right: "10 - 3 + 2" is (10 - 3) +
    // 2 = 9.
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
    // The signs wrap the finished power, so "-2 ^ 2" is -(2 ^ 2).
    return wrapUnary(QStringLiteral("-"), power(), minus);
}

NodePtr Parser::power()
{
    NodePtr a = primary();
    // Groups from the left: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2 = 64.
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
        // A text with a point or an exponent, or a whole number beyond 64 bits, does not convert
        // here and becomes a double instead.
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
    case Tok::Param: {
        next();
        auto n = std::make_shared<Node>(Node::Param);
        n->op = tok.text;
        return n;
    }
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
            // A comma after the first expression turns the brackets into a row value; without one,
            // the brackets leave no node of their own.
            if (peek().op(",")) {
                auto row = std::make_shared<Node>(Node::Row);
                row->kids.push_back(e);
                while (acceptOp(","))
                    row->kids.push_back(Expression());
                expectOp(")");
                return row;
            }
            expectOp(")");
            return e;
        }
        // An asterisk where an operand is due, as in Count(*). One after an operand has already
        // been taken as multiplication by multiplicative().
        if (tok.text == u"*") {
            next();
            return std::make_shared<Node>(Node::Star);
        }
        // fail() does not return, so control never runs on into the Word case.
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
        // Tested before the clause words, so that Left(x, 2) is a call although LEFT is a clause
        // word.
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
        const bool bracketed = tok.kind == Tok::Name;
        n->parts << identifier();
        // Jet reads a bracketed "[Table.Column]" as the column of that table.
        if (bracketed && n->parts.first().count(u'.') == 1) {
            const QStringList halves = n->parts.first().split(u'.');
            if (!halves[0].trimmed().isEmpty() && !halves[1].trimmed().isEmpty())
                n->parts = halves;
        }
        while (peek().op(".")) {
            if (peek(1).op("*")) {
                next();
                next();
                // For "t.*" the node already made changes its kind, and the parts read so far stay
                // as the qualifier.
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

}  // namespace db::jet
