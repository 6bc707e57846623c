// The check of a condition's SQL part before it goes into a statement.
#include "compliance/ComplianceConditionGuard.h"

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"

namespace ComplianceConditionGuard {

namespace {

// "" when every bracket closes one opened before it, outside quoted texts and #dates#.
QString BalanceProblem(const QString& text)
{
    int round = 0;
    int square = 0;
    QChar quote;
    for (const QChar c : text) {
        // Inside a quoted text only the same quote character counts, so brackets and semicolons
        // there are ignored. A doubled quote closes the text and opens it again at once, which
        // leaves 'a''b' correctly closed.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        switch (c.unicode()) {
        case '\'':
        case '"':
            quote = c;
            break;
        case '(':
            ++round;
            break;
        case ')':
            // Checking at each step catches a text such as ")(", whose total would come out as
            // zero.
            if (--round < 0)
                return QStringLiteral("a closing parenthesis has no opening one before it");
            break;
        case '[':
            ++square;
            break;
        case ']':
            if (--square < 0)
                return QStringLiteral("a closing square bracket has no opening one before it");
            break;
        case ';':
            return QStringLiteral("it holds a second statement (\";\")");
        default:
            break;
        }
    }
    if (!quote.isNull())
        return QStringLiteral("a quoted text is not closed");
    if (round != 0)
        return QStringLiteral("its parentheses do not balance");
    if (square != 0)
        return QStringLiteral("its square brackets do not balance");
    return QString();
}

}  // namespace

QString CheckCondition(const QString& sqlPart)
{
    QString text = sqlPart;
    // BuildSelectSql removes the same characters, so the check reads the text in the form that
    // goes into the statement. A condition with nothing left passes as valid.
    text.remove(u'\r').remove(u'\n').remove(u'\t');
    if (text.trimmed().isEmpty())
        return QString();
    const QString balance = BalanceProblem(text);
    if (!balance.isEmpty())
        return QStringLiteral("The condition cannot be run because ") + balance + QStringLiteral(": ") + text.trimmed();
    // The translated text is thrown away; only the exception matters, and its description becomes
    // the reason shown. Balance is tested first because it gives a plainer message.
    try {
        db::JetSql::TranslateExpression(text);
    } catch (const db::DbError& e) {
        return QStringLiteral("The condition cannot be run: ") + e.Description();
    }
    return QString();
}

}  // namespace ComplianceConditionGuard
