// SELECT statements and FROM clauses of Jet SQL.
#include "DbError.h"
#include "JetSelect.h"

namespace db::jet {

namespace {

// The joins of a FROM hang down the left: the first table's, innermost first.
std::vector<const FromNode*> leftJoins(const FromNode& n)
{
    std::vector<const FromNode*> joins;
    // The walk starts at n, so joins[0] is the outermost join and back() is the one holding the
    // first table. For A JOIN B JOIN C, joins[0] brings in C and joins[1] brings in B; callers
    // count down to get text order.
    for (const FromNode* at = &n; at->left; at = at->left.get())
        joins.push_back(at);
    return joins;
}

// Follows the left chain in a loop and recurses only into right sides, so the depth grows with
// nested brackets and not with the number of joins.
QString emitFrom(const FromNode& n, bool asRight)
{
    if (!n.left)
        return n.sql;
    const std::vector<const FromNode*> joins = leftJoins(n);
    QString s = joins.back()->left->sql;
    for (size_t i = joins.size(); i-- > 0;) {
        const FromNode& j = *joins[i];
        s += u' ' + j.joinType + u' ' + emitFrom(*j.right, true) + QStringLiteral(" ON ") + j.on;
    }
    // A join standing on the right needs its brackets back: A INNER JOIN (B INNER JOIN C ON x) ON
    // y. On the left they are left out, since joins group from the left anyway.
    return asRight ? u'(' + s + u')' : s;
}

bool isJoinWord(const Token& tok)
{
    return tok.is("INNER") || tok.is("LEFT") || tok.is("RIGHT") || tok.is("JOIN") || tok.is("FULL");
}

}  // namespace

FromNode::~FromNode()
{
    std::shared_ptr<FromNode> next = std::move(left);
    // Each step takes the left link out of a node before that node dies, so its own destructor
    // finds left empty. A node that is still held elsewhere stops the loop, as its links must stay
    // whole.
    while (next && next.use_count() == 1)
        next = std::move(next->left);
}

QString FromNode::Emit() const { return emitFrom(*this, false); }

// Appends to the lists and only ever sets outer to true, so the caller starts with empty lists and
// false. The pointers belong to this tree and last no longer than it does. A INNER JOIN B ON x
// INNER JOIN C ON y gives the tables A, B, C and the conditions x, y.
void FromNode::Flatten(std::vector<const FromNode*>& tables, QStringList& conditions, bool& outer) const
{
    if (!left) {
        tables.push_back(this);
        return;
    }
    const std::vector<const FromNode*> joins = leftJoins(*this);
    tables.push_back(joins.back()->left.get());
    for (size_t i = joins.size(); i-- > 0;) {
        const FromNode& j = *joins[i];
        j.right->Flatten(tables, conditions, outer);
        conditions << j.on;
        if (j.joinType != QLatin1String("INNER JOIN"))
            outer = true;
    }
}

std::shared_ptr<FromNode> ParseTablePrimary(Parser& p)
{
    auto n = std::make_shared<FromNode>();
    if (p.acceptOp("(")) {
        Parser::Nest nest(p);
        if (p.peek().is("SELECT")) {
            const QString sub = TranslateSelect(p);
            p.expectOp(")");
            // Jet lets a derived table go without a name; its columns are then named alone.
            if (p.accept("AS") || (p.peek().kind == Tok::Word && !IsClauseWord(p.peek()) && !isJoinWord(p.peek())) ||
                p.peek().kind == Tok::Name) {
                // name stays empty here, which is how UPDATE and DELETE over a join recognise a
                // derived table as a target they must refuse.
                n->alias = p.identifier();
                n->sql = QStringLiteral("(%1) AS %2").arg(sub, QuoteName(n->alias));
            } else {
                n->sql = u'(' + sub + u')';
            }
            return n;
        }
        auto inner = ParseTableExpr(p);
        p.expectOp(")");
        return inner;
    }
    const QStringList parts = p.qualifiedName();
    if (p.peek().is("IN"))
        p.fail(QStringLiteral("a table in another database file (IN) is not supported"));
    // For a dotted name such as d.T, name keeps T for matching against qualifiers, while sql keeps
    // every part, each quoted by itself.
    n->name = parts.last();
    QStringList q;
    for (const QString& part : parts)
        q << QuoteName(part);
    n->sql = q.join(u'.');
    // FULL must not be read as an alias, so that ParseTableExpr still sees it and can refuse FULL
    // JOIN by name.
    if (p.accept("AS") || ((p.peek().kind == Tok::Word && !IsClauseWord(p.peek()) && !p.peek().is("FULL")) ||
                           p.peek().kind == Tok::Name)) {
        n->alias = p.identifier();
        n->sql += QStringLiteral(" AS ") + QuoteName(n->alias);
    }
    return n;
}

std::shared_ptr<FromNode> ParseTableExpr(Parser& p)
{
    auto left = ParseTablePrimary(p);
    // Each finished join becomes the left side of the next one. The right side is a single
    // primary, so a join standing there must be in brackets.
    while (isJoinWord(p.peek())) {
        QString type;
        if (p.accept("INNER")) type = QStringLiteral("INNER JOIN");
        else if (p.accept("LEFT")) { p.accept("OUTER"); type = QStringLiteral("LEFT JOIN"); }
        else if (p.accept("RIGHT")) { p.accept("OUTER"); type = QStringLiteral("RIGHT JOIN"); }
        else if (p.peek().is("FULL")) p.fail(QStringLiteral("FULL JOIN is not supported"));
        else type = QStringLiteral("INNER JOIN");
        p.expect("JOIN");
        auto join = std::make_shared<FromNode>();
        join->left = left;
        join->right = ParseTablePrimary(p);
        join->joinType = type;
        p.expect("ON");
        join->on = Emit(*p.Expression());
        left = join;
    }
    return left;
}

QString ParseFromList(Parser& p, bool* several)
{
    QStringList items;
    bool join = false;
    do {
        const auto t = ParseTableExpr(p);
        join = join || t->left;
        items << t->Emit();
    } while (p.acceptOp(","));
    if (several)
        *several = join || items.size() > 1;
    return items.join(QStringLiteral(", "));
}

namespace {

QString selectItem(Parser& p)
{
    if (p.peek().op("*")) {
        p.next();
        return QStringLiteral("*");
    }
    NodePtr e = p.Expression();
    QString s = Emit(*e);
    if (p.accept("AS") || p.peek().kind == Tok::Name ||
        (p.peek().kind == Tok::Word && !IsClauseWord(p.peek()))) {
        const Token& tok = p.peek();
        // After AS a quoted text may serve as the name: AS 'Total' is written as a quoted
        // identifier, not as a string.
        if (tok.kind == Tok::String) {
            p.next();
            s += QStringLiteral(" AS ") + QuoteName(tok.text);
        } else {
            s += QStringLiteral(" AS ") + QuoteName(p.identifier());
        }
    }
    return s;
}

// One SELECT core: SELECT [ALL|DISTINCT|DISTINCTROW] [TOP n] list [INTO t] [FROM ...] [WHERE]
// [GROUP BY] [HAVING]. The TOP count comes back in limit.
QString selectCore(Parser& p, QString* into, QString* limit)
{
    p.expect("SELECT");
    QString head = QStringLiteral("SELECT ");
    bool distinctRow = false;
    if (p.accept("DISTINCT"))
        head += QStringLiteral("DISTINCT ");
    else if (p.accept("DISTINCTROW"))
        distinctRow = true;  // over one table its rows are distinct already
    else
        p.accept("ALL");
    if (p.accept("TOP")) {
        const Token tok = p.next();
        if (tok.kind != Tok::Number)
            p.fail(QStringLiteral("number expected after TOP"));
        if (p.peek().is("PERCENT"))
            p.fail(QStringLiteral("TOP ... PERCENT is not supported"));
        *limit = tok.text;
    }
    QStringList items;
    do {
        items << selectItem(p);
    } while (p.acceptOp(","));
    QString sql = head + items.join(QStringLiteral(", "));
    if (p.accept("INTO")) {
        if (!into)
            p.fail(QStringLiteral("SELECT ... INTO is allowed only as a statement of its own"));
        *into = p.qualifiedName().join(u'.');
        if (p.peek().is("IN"))
            p.fail(QStringLiteral("SELECT ... INTO another database file (IN) is not supported"));
    }
    if (p.accept("FROM")) {
        bool several = false;
        sql += QStringLiteral(" FROM ") + ParseFromList(p, &several);
        // DISTINCTROW leaves no trace in the SQL, so whether it may be dropped is decided here,
        // once FROM has shown the number of sources.
        if (distinctRow && several)
            p.fail(QStringLiteral("DISTINCTROW over several tables is not supported"));
    }
    if (p.accept("WHERE"))
        sql += QStringLiteral(" WHERE ") + Emit(*p.Expression());
    if (p.accept("GROUP")) {
        p.expect("BY");
        QStringList g;
        do {
            g << Emit(*p.Expression());
        } while (p.acceptOp(","));
        sql += QStringLiteral(" GROUP BY ") + g.join(QStringLiteral(", "));
    }
    if (p.accept("HAVING"))
        sql += QStringLiteral(" HAVING ") + Emit(*p.Expression());
    return sql;
}

}  // namespace

QString SelectStatement(Parser& p, QString* into)
{
    Parser::Nest nest(p);
    QString limit;
    QString sql = selectCore(p, into, &limit);
    bool compound = false;
    while (p.accept("UNION")) {
        compound = true;
        const bool all = p.accept("ALL");
        QString subLimit;
        // Brackets round a part of a UNION are read and dropped, because SQLite does not accept
        // them there.
        const bool paren = p.acceptOp("(");
        QString part = selectCore(p, nullptr, &subLimit);
        if (paren)
            p.expectOp(")");
        if (!subLimit.isEmpty())
            p.fail(QStringLiteral("TOP inside UNION is not supported"));
        sql += (all ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ")) + part;
    }
    // The first part's TOP can be judged only now that the loop has shown whether a UNION follows.
    // As a LIMIT it would cut the whole union rather than that part.
    if (compound && !limit.isEmpty())
        p.fail(QStringLiteral("TOP inside UNION is not supported"));
    if (p.accept("ORDER")) {
        p.expect("BY");
        QStringList o;
        do {
            QString term = Emit(*p.Expression());
            if (p.accept("DESC"))
                term += QStringLiteral(" DESC");
            else
                p.accept("ASC");
            o << term;
        } while (p.acceptOp(","));
        sql += QStringLiteral(" ORDER BY ") + o.join(QStringLiteral(", "));
    }
    // SQLite takes the row count last, so it is held back until here: apart from quoting, SELECT
    // TOP 5 a FROM T ORDER BY a becomes SELECT a FROM T ORDER BY a LIMIT 5.
    if (!limit.isEmpty())
        sql += QStringLiteral(" LIMIT ") + limit;
    return sql;
}

QString TranslateSelect(Parser& p) { return SelectStatement(p, nullptr); }

}  // namespace db::jet
