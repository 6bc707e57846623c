#pragma once
// Inside of the Jet SQL translation: tokens, the expression tree and the parser. Used by the
// translator (JetSql) and by the recordset's Filter and Find, which evaluate the same criteria
// grammar in memory.
#include "platform/core/Variant.h"
#include "platform/db/JetSql.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db::jet {

enum class Tok { End, Word, Name, String, Number, Date, Op, Param };

struct Token {
    Tok kind = Tok::End;
    QString text;  // Word: as written; Name: without brackets; String: unquoted; Op: the symbol
    int pos = 0;   // offset in the source, for messages
    int end = 0;   // offset just after it in the source
    bool is(const char* word) const;  // a Word equal to word, ignoring case
    bool op(const char* symbol) const { return kind == Tok::Op && text == QLatin1String(symbol); }
};

std::vector<Token> Tokenize(const QString& sql);

// The statement as an error message quotes it: a long generated text is cut after its start.
QString SourceExcerpt(const QString& sql);

struct Node;
using NodePtr = std::shared_ptr<Node>;

struct Node {
    enum Kind {
        Literal,    // value: a number, text, date (QDateTime), bool or Null
        Column,     // parts: the qualified name
        Star,       // * or t.* (parts: the qualifier)
        Call,       // name (upper case), kids: arguments
        Unary,      // op: "-", "NOT"
        Binary,     // op: "=", "<>", "<", ">", "<=", ">=", "+", "-", "*", "/", "\\", "MOD", "&", "^", "AND", "OR", "XOR"
        Like,       // kids: value, pattern; negated
        IsNull,     // kids: value; negated
        In,         // kids: value, items...; or sub; negated
        Between,    // kids: value, low, high; negated
        Subquery,   // sub: translated SELECT (SQLite text)
        Exists,     // sub
        Param,      // ? (op: its numbered form, ?1, ?2... by its place in the text)
        Row,        // kids: the values of a row value "(a, b)", as in "(a, b) IN (SELECT x, y ...)"
    };
    Kind kind;
    QString op;
    QStringList parts;
    Variant value;
    QString sub;
    bool negated = false;
    std::vector<NodePtr> kids;
    explicit Node(Kind k) : kind(k) {}
    ~Node();  // takes a long chain apart without recursing once per link
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

// How deep brackets, sub-selects and bracketed joins may nest. Far above any real query, and
// low enough that reading and writing the tree stays well within a thread's stack.
constexpr int kMaxNesting = 200;

// Parses tokens from pos; the statement parser hands in its own subquery translator so that
// the tree holds finished SQLite text for "(SELECT ...)".
class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : t(tokens) {}

    NodePtr Expression();  // a full expression (Or level)
    const Token& peek(int ahead = 0) const;
    const Token& next();
    bool accept(const char* word);    // a Word
    bool acceptOp(const char* symbol);
    void expect(const char* word);
    void expectOp(const char* symbol);
    bool atEnd() const { return peek().kind == Tok::End; }
    [[noreturn]] void fail(const QString& what) const;
    QString identifier();  // a Word or bracketed Name
    QStringList qualifiedName();
    size_t pos = 0;
    QString source;  // the text being read, for messages

    // Held while reading one nested part; fails with a clear error past kMaxNesting.
    class Nest {
    public:
        explicit Nest(Parser& p);
        ~Nest() { --m_p.depth; }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
    private:
        Parser& m_p;
    };
    int depth = 0;

private:
    NodePtr orExpr();
    NodePtr xorExpr();
    NodePtr andExpr();
    NodePtr notExpr();
    NodePtr compare();
    NodePtr concat();
    NodePtr additive();
    NodePtr modExpr();
    NodePtr intDiv();
    NodePtr multiplicative();
    NodePtr unary();
    NodePtr power();
    NodePtr primary();
    const std::vector<Token>& t;
};

// Words that end an expression or start a clause, never taken as a column name where a name
// could start.
bool IsClauseWord(const Token& tok);

// A node whose first operand is kids[0] (an operator, Like, Is Null, In, Between): a chain of
// them hangs down the left of the tree, and readers of a tree walk it instead of recursing.
bool IsChainLink(const Node& n);

// The text with the key values of its conditions (a literal compared with "=", "<>", "<", ">",
// "<=", ">=" as a whole operand, after WHERE, ON, HAVING or SET) and of an INSERT's VALUES list
// put as parameters "?", and those values in order; empty for a text that has none or is not a
// SELECT, INSERT, UPDATE or DELETE, or that has parameters of its own.
QString LiteralShape(const QString& sql, QList<Variant>* values);

// SQLite text of an expression tree.
QString Emit(const Node& n);
QString QuoteName(const QString& name);
QString QuoteText(const QString& text);

// Translates the SELECT at the parser's position (up to a closing parenthesis or the end).
QString TranslateSelect(Parser& p);

// A whole statement or expression, without the cache. Throw DbError.
JetStatement TranslateStatement(const QString& text);
// What the items of a SELECT list name, read from its tokens; empty for any other statement.
QList<JetSelectItem> SelectItems(const std::vector<Token>& toks);
QString TranslateExpressionText(const QString& text);

}  // namespace db::jet
