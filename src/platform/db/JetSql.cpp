// The translation cache and the column types of Jet SQL.
#include "JetSql.h"

#include "JetParser.h"

#include <QHash>
#include <QMutex>
#include <atomic>

namespace db {

namespace {

struct Cache {
    QMutex mutex;
    QHash<QString, JetStatement> statements;
    QHash<QString, QString> expressions;
};

Cache& cache()
{
    static Cache c;
    return c;
}

std::atomic<long> translations{0};

// Caches stay small enough: the program's texts repeat; generated ones with literals vary.
constexpr int kMaxCached = 20000;

}  // namespace

JetStatement JetSql::Translate(const QString& jetSql)
{
    Cache& c = cache();
    {
        QMutexLocker lock(&c.mutex);
        const auto it = c.statements.constFind(jetSql);
        if (it != c.statements.constEnd())
            return *it;
    }
    JetStatement st = jet::TranslateStatement(jetSql);
    ++translations;
    QMutexLocker lock(&c.mutex);
    if (c.statements.size() >= kMaxCached)
        c.statements.clear();
    c.statements.insert(jetSql, st);
    return st;
}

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

QString TranslateExpressionText(const QString& text)
{
    const std::vector<Token> tokens = Tokenize(text);
    Parser p(tokens);
    p.source = text;
    const QString sql = Emit(*p.Expression());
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
        if (size > 0 && scale >= 0)
            return QStringLiteral("DECIMAL(%1,%2)").arg(size).arg(scale);
        return sized("DECIMAL");
    }
    return QString();
}

}  // namespace db
