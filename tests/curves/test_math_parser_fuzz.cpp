// Formula texts from outside: whatever they hold, the evaluator answers True or False, and an
// evaluation gives a finite number or 0 with its error text.
#include "curves/clsMathParser.h"
#include "FuzzRun.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Puts one text through a fresh parser and checks both outcomes: a refused text must leave an
// error text and evaluate to 0, an accepted one must survive two evaluations with awkward variable
// values. A failed ASSERT leaves only this function, so a caller that loops goes on with its next
// text.
void CheckFormula(const QString& text)
{
    clsMathParser p;
    const bool ok = p.StoreExpression(text);
    if (!ok) {
        ASSERT_FALSE(p.ErrorDescription().isEmpty()) << text.left(200).toStdString();
        ASSERT_EQ(p.Eval(), 0);
        return;
    }
    // Checked before the loop below, which calls SetVarValue for each index up to VarTop.
    ASSERT_LE(p.VarTop(), clsMathParser::kMaxVars);
    // Variables count from 1, so they take -0.5, 0, 1e308, -0.5 and so on. Doubling 1e308 already
    // overflows a double, and 0 and -0.5 reach divisions by zero and roots of negative numbers.
    for (int i = 1; i <= p.VarTop(); ++i)
        p.SetVarValue(i, i % 3 == 0 ? 1e308 : (i % 3 == 1 ? -0.5 : 0));
    // The second round shows that an evaluation, even a failed one, leaves the parser fit for
    // another.
    for (int round = 0; round < 2; ++round) {
        const double r = p.Eval();
        ASSERT_TRUE(std::isfinite(r)) << text.left(200).toStdString();
        if (!p.ErrorDescription().isEmpty()) {
            ASSERT_EQ(r, 0) << text.left(200).toStdString();
        }
    }
    // The result is not looked at; the call only has to return.
    p.Eval1(2);
}

QString Repeat(const QString& piece, int n)
{
    QString s;
    s.reserve(piece.size() * n);
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

}  // namespace

TEST(MathParserFuzz, DeepAndLongTextsAreAnswered)
{
    // Code that recursed once per bracket would need 200000 nested frames here.
    const int deep = 200000;
    // Besides depth, the texts aim at number limits: the chain of 51 twos overflows however it is
    // grouped, and an infinite literal times 0 would give NaN. The last one holds a null character
    // and half a surrogate pair.
    const QString texts[] = {
        Repeat(QStringLiteral("("), deep) + u'1' + Repeat(QStringLiteral(")"), deep),
        Repeat(QStringLiteral("|"), deep) + u'1' + Repeat(QStringLiteral("|"), deep),
        Repeat(QStringLiteral("sin("), deep) + u'x' + Repeat(QStringLiteral(")"), deep),
        Repeat(QStringLiteral("max("), deep) + u'1' + Repeat(QStringLiteral(";1)"), deep),
        Repeat(QStringLiteral("x"), deep),
        Repeat(QStringLiteral("\tx"), deep),
        Repeat(QStringLiteral("1!"), deep),
        Repeat(QStringLiteral("1E+5"), deep),
        Repeat(QStringLiteral("\t\xB0'\""), deep),
        Repeat(QStringLiteral("-"), deep) + u'1',
        Repeat(QStringLiteral("2^"), 50) + QStringLiteral("2"),
        QStringLiteral("1E999999999*0"),
        QStringLiteral("10^1E308"),
        QStringLiteral("fact(1E300)+comb(2147483647;1073741823)+gcd(1E10;3)+zeta(-3.5)"),
        QStringLiteral("round(1;-400)+round(1E308;300)+root(1;1E-320)"),
        QString(QChar(0)) + QStringLiteral("+") + QChar(0xD800),
    };
    for (const QString& t : texts)
        CheckFormula(t);
}

TEST(MathParserFuzz, MutatedFormulas)
{
    testsupport::FuzzOptions options;
    options.seeds = testsupport::LiteralsOf({QStringLiteral("tests/curves/test_math_parser.cpp")});
    // Several pieces are harmful only once joined to others: a 9 before E+308 gives a number
    // beyond the double range, and the function names bring an open bracket without its partner.
    options.pieces = QStringList{
        QStringLiteral("("),      QStringLiteral(")"),      QStringLiteral("|"),     QStringLiteral(";"),
        QStringLiteral("max("),   QStringLiteral("sin("),   QStringLiteral("zeta("), QStringLiteral("gamma("),
        QStringLiteral("fact("),  QStringLiteral("erf("),   QStringLiteral("ei("),   QStringLiteral("^"),
        QStringLiteral("!"),      QStringLiteral("%"),      QStringLiteral("E+308"), QStringLiteral("1e-320"),
        QStringLiteral("<="),     QStringLiteral("><"),     QStringLiteral("x"),     QStringLiteral("2y"),
        QStringLiteral("pi#"),    QStringLiteral("\xB0"),   QStringLiteral("'"),     QStringLiteral("\""),
        QStringLiteral("kHz"),    QStringLiteral("\\"),     QStringLiteral("-"),     QStringLiteral("."),
        QStringLiteral(","),      QStringLiteral("\t"),     QStringLiteral(" "),     QStringLiteral("&H7F"),
    };
    options.seed = 25;
    options.milliseconds = 3000;
    testsupport::FuzzRun(options, [](const QString& text) { CheckFormula(text); });
}
