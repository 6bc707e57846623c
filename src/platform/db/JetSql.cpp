// The translation cache and the column types of Jet SQL.
#include "JetSql.h"

#include "JetParser.h"

#include <QHash>
#include <QMutex>
#include <atomic>
#include <optional>
#include <utility>

namespace db {

namespace {

// One mutex guards all three maps. An entry in shapes has no values, since these differ from text
// to text; an entry in statements carries its own.
struct Cache {
    QMutex mutex;
    QHash<QString, JetStatement> statements;
    QHash<QString, JetStatement> shapes;  // by the text with its key values as parameters
    QHash<QString, QString> expressions;
};

Cache& cache()
{
    static Cache c;
    return c;
}

// Atomic because it is raised and read without holding the cache's mutex.
std::atomic<long> translations{0};

// Caches stay small enough: the program's texts repeat; generated ones with literals vary.
constexpr int kMaxCached = 20000;

}  // namespace

// Looks for the exact text, then for its shape, and translates when neither is known. WHERE ID = 5
// and WHERE ID = 6 share the shape WHERE ID = ?, so the second text takes the stored translation
// and only adds its own value. The mutex is free during the translation, so two threads may do the
// same work; the later insert then replaces an equal entry.
JetStatement JetSql::Translate(const QString& jetSql)
{
    Cache& c = cache();
    {
        QMutexLocker lock(&c.mutex);
        const auto it = c.statements.constFind(jetSql);
        if (it != c.statements.constEnd())
            return *it;
    }
    JetStatement st;
    QList<Variant> values;
    const QString shape = jet::LiteralShape(jetSql, &values);
    bool known = false;
    if (!shape.isEmpty()) {
        QMutexLocker lock(&c.mutex);
        const auto it = c.shapes.constFind(shape);
        if (it != c.shapes.constEnd()) {
            st = *it;
            known = true;
        }
    }
    if (!known && !shape.isEmpty()) {
        try {
            st = jet::TranslateStatement(shape);
            if (st.returnsRows)
                st.selectItems = jet::SelectItems(jet::Tokenize(shape));
            ++translations;
            QMutexLocker lock(&c.mutex);
            if (c.shapes.size() >= kMaxCached)
                c.shapes.clear();
            // Stored before st.values is filled, so that the shared entry stays free of one text's
            // values.
            c.shapes.insert(shape, st);
            known = true;
        } catch (const DbError&) {
            // Reported below as the text itself reads.
        }
    }
    if (known) {
        st.values = values;
    } else {
        // Reached when the text has no shape or its shape failed to translate. A DbError from here
        // goes to the caller and nothing is cached, so a refused text is tried again at each call.
        st = jet::TranslateStatement(jetSql);
        if (st.returnsRows)
            st.selectItems = jet::SelectItems(jet::Tokenize(jetSql));
        ++translations;
    }
    // The lock taken inside the try block has ended by now. QMutex is not recursive, so taking it
    // again while that one was held would deadlock.
    QMutexLocker lock(&c.mutex);
    if (c.statements.size() >= kMaxCached)
        c.statements.clear();
    c.statements.insert(jetSql, st);
    return st;
}

// Expressions are cached by their exact text, with the literals left in the SQL, because the
// returned string has no place for separate values.
QString JetSql::TranslateExpression(const QString& jetExpression)
{
    Cache& c = cache();
    {
        QMutexLocker lock(&c.mutex);
        const auto it = c.expressions.constFind(jetExpression);
        if (it != c.expressions.constEnd())
            return *it;
    }
    const QString sql = jet::TranslateExpressionText(jetExpression);
    ++translations;
    QMutexLocker lock(&c.mutex);
    if (c.expressions.size() >= kMaxCached)
        c.expressions.clear();
    c.expressions.insert(jetExpression, sql);
    return sql;
}

namespace jet {

namespace {

bool isCompareOp(const Token& t)
{
    return t.kind == Tok::Op && (t.text == u"=" || t.text == u"<>" || t.text == u"<" || t.text == u">" ||
                                 t.text == u"<=" || t.text == u">=");
}

// What may follow a whole compared operand: the end of a condition or of a bracket.
bool endsOperand(const Token& t)
{
    // The token after a literal must close the operand, or the literal is only a part of it: in ID
    // = 5 + N the 5 is followed by + and stays in the text.
    if (t.kind == Tok::End || t.op(")") || t.op(";") || t.op(","))
        return true;
    for (const char* w : {"AND", "OR", "XOR", "EQV", "IMP", "ORDER", "GROUP", "HAVING", "UNION", "WHERE", "INNER",
                          "LEFT", "RIGHT", "JOIN"})
        if (t.is(w))
            return true;
    return false;
}

// A token that may become a parameter: a whole integer (its value) or a text; .second is true
// for any other token.
std::pair<std::optional<qlonglong>, bool> literalValue(const Token& t)
{
    if (t.kind == Tok::String)
        return {std::nullopt, false};
    if (t.kind == Tok::Number) {
        bool integer = false;
        // The conversion fails for 1.5 and also for a number beyond 64 bits; both then count as
        // other tokens and stay literals.
        const qlonglong n = t.text.toLongLong(&integer);
        if (integer)
            return {n, false};
    }
    return {std::nullopt, true};
}

// Far below the engine's limit of parameters in one statement.
constexpr size_t kMostListParameters = 1000;

}  // namespace

// Returns an empty string when there is nothing to take out or the text cannot be shaped. values
// counts only with a non-empty result, as a parameter met late in the text ends the scan after
// some values were gathered.
QString LiteralShape(const QString& sql, QList<Variant>* values)
{
    values->clear();
    std::vector<Token> t;
    try {
        t = Tokenize(sql);
    } catch (const DbError&) {
        return QString();
    }
    const Token& first = t.front();
    // Other statements hold numbers that belong to the syntax and cannot be bound, such as the 50
    // of TEXT(50) in a CREATE TABLE.
    if (!(first.is("SELECT") || first.is("INSERT") || first.is("UPDATE") || first.is("DELETE") ||
          (first.op("(") && t.size() > 1 && t[1].is("SELECT"))))
        return QString();
    QString shape;
    int copied = 0;
    bool conditions = false;  // past WHERE, ON, HAVING or SET
    int valuesDepth = 0;      // inside VALUES (...): 1 at the list's own level
    bool afterValues = false;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        const Token& k = t[i];
        // The text's own parameters would mix with the added ones and shift the order of binding,
        // so such a text is left as it is.
        if (k.kind == Tok::Param)
            return QString();
        if (k.is("WHERE") || k.is("ON") || k.is("HAVING") || k.is("SET")) {
            conditions = true;
            continue;
        }
        if (k.is("VALUES")) {
            afterValues = true;
            continue;
        }
        if (afterValues && k.op("(")) {
            // The depth keeps function arguments out: in VALUES (1, Left('abc', 2)) only the 1
            // stands at depth 1 and is taken.
            ++valuesDepth;
            continue;
        }
        if (afterValues && k.op(")")) {
            --valuesDepth;
            continue;
        }
        const auto parameterValue = [&](const Token& literal, const Variant& value) {
            // Copies the text since the last literal and puts ? in place of this one. Calls must
            // come in text order, so that the nth value belongs to the nth ?.
            shape += QStringView(sql).mid(copied, literal.pos - copied);
            shape += u'?';
            copied = literal.end;
            values->push_back(value);
        };
        const auto parameter = [&](const Token& literal, const std::optional<qlonglong>& n) {
            parameterValue(literal, n ? Variant(*n) : Variant(literal.text));
        };
        // "IN (literal, literal...)": batches of keys deleted or read together share one
        // translation per length of list. A list holding anything else, or a long one, stays.
        if (conditions && k.is("IN") && t[i + 1].op("(")) {
            size_t close = 0;
            // Literals and separators alternate, hence the step of 2. close stays 0 when the list
            // is empty, holds anything else or does not end properly, and its items then stay in
            // the text.
            for (size_t j = i + 2; j + 1 < t.size() && !literalValue(t[j]).second; j += 2) {
                if (t[j + 1].op(")")) {
                    close = j + 1;
                    break;
                }
                if (!t[j + 1].op(","))
                    break;
            }
            // With IN at token 10, IN (1, 2, 3) closes at token 17, and (17 - 10 - 1) / 2 gives
            // its 3 items.
            if (close != 0 && (close - i - 1) / 2 <= kMostListParameters) {
                for (size_t j = i + 2; j < close; j += 2)
                    parameter(t[j], literalValue(t[j]).first);
                i = close;
            }
            continue;
        }
        // Whole integers, texts and dates only: a decimal number prints as the program's literal
        // did. A date goes as the date it reads (bound, it is the text its literal would be).
        const auto [n, other] = literalValue(k);
        const bool date = k.kind == Tok::Date;
        // The first token has nothing before it; skipping it keeps t[i - 1] in range.
        if ((other && !date) || i == 0)
            continue;
        const Token& before = t[i - 1];
        const Token& after = t[i + 1];
        const bool compared = conditions && isCompareOp(before) && endsOperand(after);
        const bool listed = valuesDepth == 1 && (before.op("(") || before.op(",")) && (after.op(",") || after.op(")"));
        if (!compared && !listed)
            continue;
        if (date) {
            const QDateTime dt = TextToDate(k.text);
            if (dt.isValid())  // an invalid date is refused by the translation, as it stands
                parameterValue(k, Variant(dt));
            continue;
        }
        parameter(k, n);
    }
    if (values->isEmpty())
        return QString();
    shape += QStringView(sql).mid(copied);
    return shape;
}

QString TranslateExpressionText(const QString& text)
{
    const std::vector<Token> tokens = Tokenize(text);
    Parser p(tokens);
    p.source = text;
    const QString sql = Emit(*p.Expression());
    // Without this check, text after a complete expression would be dropped silently.
    if (!p.atEnd())
        p.fail(QStringLiteral("unexpected text after the expression"));
    return sql;
}

}  // namespace jet

long JetSql::TranslationCount() { return translations.load(); }

QString JetSql::ColumnType(const QString& jetType, int size, int scale, bool* counter)
{
    const QString t = jetType.toUpper();
    if (counter)
        *counter = false;
    auto sized = [&](const char* base) {
        return size > 0 ? QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(size) : QString::fromLatin1(base);
    };
    // NOCASE makes SQLite compare and sort the column without regard to ASCII case.
    if (t == u"TEXT" || t == u"VARCHAR" || t == u"CHAR" || t == u"CHARACTER" || t == u"NVARCHAR" ||
        t == u"NCHAR" || t == u"STRING" || t == u"ALPHANUMERIC")
        return sized("TEXT") + QStringLiteral(" COLLATE NOCASE");
    if (t == u"MEMO" || t == u"LONGTEXT" || t == u"LONGCHAR" || t == u"NOTE" || t == u"NTEXT")
        return QStringLiteral("TEXT COLLATE NOCASE");
    if (t == u"LONG" || t == u"INTEGER" || t == u"INT" || t == u"INTEGER4")
        return QStringLiteral("INTEGER");
    if (t == u"SHORT" || t == u"SMALLINT" || t == u"INTEGER2")
        return QStringLiteral("SMALLINT");
    if (t == u"BYTE" || t == u"TINYINT" || t == u"INTEGER1")
        return QStringLiteral("TINYINT");
    // The flag alone tells a counter from a LONG, as both get the type INTEGER.
    if (t == u"COUNTER" || t == u"AUTOINCREMENT" || t == u"IDENTITY") {
        if (counter)
            *counter = true;
        return QStringLiteral("INTEGER");
    }
    if (t == u"DOUBLE" || t == u"FLOAT" || t == u"FLOAT8" || t == u"NUMBER" || t == u"IEEEDOUBLE")
        return QStringLiteral("DOUBLE");
    if (t == u"SINGLE" || t == u"REAL" || t == u"FLOAT4" || t == u"IEEESINGLE")
        return QStringLiteral("SINGLE");
    if (t == u"CURRENCY" || t == u"MONEY")
        return QStringLiteral("CURRENCY");
    // SQLite has no such storage type; the declared name gives the column numeric affinity.
    if (t == u"DATETIME" || t == u"DATE" || t == u"TIME" || t == u"TIMESTAMP")
        return QStringLiteral("DATETIME");
    if (t == u"YESNO" || t == u"BIT" || t == u"LOGICAL" || t == u"LOGICAL1" || t == u"BOOLEAN")
        return QStringLiteral("YESNO");
    if (t == u"GUID" || t == u"UNIQUEIDENTIFIER")
        return QStringLiteral("GUID");
    if (t == u"BINARY" || t == u"VARBINARY")
        return sized("BINARY");
    if (t == u"LONGBINARY" || t == u"OLEOBJECT" || t == u"GENERAL" || t == u"IMAGE")
        return QStringLiteral("BLOB");
    if (t == u"DECIMAL" || t == u"NUMERIC" || t == u"DEC") {
        // A scale of 0 counts as given: size 10 gives DECIMAL(10,0) with it, but DECIMAL(10) with
        // a scale of -1.
        if (size > 0 && scale >= 0)
            return QStringLiteral("DECIMAL(%1,%2)").arg(size).arg(scale);
        return sized("DECIMAL");
    }
    // An empty result means an unknown type; columnDef turns it into an error that names the type.
    return QString();
}

}  // namespace db
