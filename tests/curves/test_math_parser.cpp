// The formula language: parsing, computing and the error texts.
#include "curves/clsMathParser.h"
#include "platform/core/VbError.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A variable name with the value that Calc gives it.
struct Vars { const char* name; double value; };

// Parses the formula, sets the variables and evaluates. A parse failure gives NaN, which no
// comparison with an expected number accepts, so it cannot be mistaken for the 0 of a failed
// evaluation.
double Calc(const QString& formula, std::initializer_list<Vars> vars = {}, QString* error = nullptr,
           const char* angle = nullptr)
{
    clsMathParser p;
    if (!p.StoreExpression(formula)) {
        if (error)
            *error = p.ErrorDescription();
        return std::nan("");
    }
    // The unit has to be set after StoreExpression, which puts it back to RAD.
    if (angle)
        p.SetAngleUnit(QString::fromLatin1(angle));
    // Values are set by index, so each name is looked up among the variables the formula uses.
    // Names it does not use are skipped, which lets one list serve a whole table of formulas.
    for (const Vars& v : vars)
        for (int i = 1; i <= p.VarTop(); ++i)
            if (p.VarName(i) == QString::fromLatin1(v.name))
                p.SetVarValue(i, v.value);
    const double r = p.Eval();
    if (error)
        *error = p.ErrorDescription();
    return r;
}

}  // namespace

TEST(MathParser, PrioritiesSignsUnitsConstantsAndAngles)
{
    struct Case { const char* formula; double expected; };
    // Powers run from left to right, so 2^3^2 is 8^2 = 64, and a leading minus applies after the
    // power. A percentage refers to the left operand: 200+10% adds 20, and 200*10% is 200 * 20 =
    // 4000; with nothing to its left, 10% is 0.1. A space inside a number or name is dropped, as
    // in 1 000 and my var.
    const Case cases[] = {
        {"x", 7}, {"(5)", 5}, {"2^3^2", 64}, {"-2^2", -4}, {"2 * -3", -3}, {"2 * (-3)", -6}, {"2^-2", 0.25},
        {"1.5E-3 * 2", 0.003}, {"2e+4", 20000}, {"1 + 2 * 3", 7}, {"3!+1", 7}, {"1 000 + 1", 1001},
        {"x+1>y", 1}, {"x+1>=8", 1}, {"x =< 6", 0}, {"x<>7", 0}, {"|x-10| * 2", 6}, {"2x", 14}, {"2.5y^2", 10},
        {"10kHz", 10000}, {"5ms", 0.005}, {"3mm", 0.003}, {"2m", 2}, {"3kg", 3}, {"4g", 0.004}, {"1.5E3Hz", 1500},
        {"5\xC2\xB5s", 0.000005}, {"pi", 3.14159265358979}, {"PI#", 3.14159265358979}, {"pi2#", 3.14159265358979 / 2},
        {"c#", 2.99792458e8}, {"G#", 6.672e-11}, {"45\xC2\xB0" "30'", 45.5}, {"30'", 0.5}, {"x'", 0},
        {"max(x;y) + min(1;2)", 8}, {"sin(0)+cos(0)", 1}, {"200+10%", 220}, {"200*10%", 4000}, {"10%+200", 200.1},
        {"and(x>1;x<10)", 1}, {"not(3)", 0}, {"(1+2)*[3+4]/{7}", 3}, {"my var + 1", 5},
    };
    for (const Case& k : cases) {
        QString error;
        // The micro and degree signs take two bytes each in these literals, so the text is read as
        // UTF-8.
        const double r = Calc(QString::fromUtf8(k.formula), {{"x", 7}, {"y", 2}, {"myvar", 4}}, &error);
        // The tolerance is relative for results above 1 and absolute below, so an expected 0 still
        // has some room.
        EXPECT_NEAR(r, k.expected, 1e-12 * std::max(1.0, std::fabs(k.expected))) << k.formula << " " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << k.formula;
    }
}

TEST(MathParser, FunctionFamilies)
{
    struct Case { const char* formula; double expected; double tolerance; };
    // A tolerance of 0 asks for the exact double. round sends ties downwards: 2.5 gives 2, -2.5
    // gives -3 and 1250 to hundreds gives 1200. The backslash operator rounds its operands to even
    // first, so 2.5\1 is 2 and 3.5\1 is 4. mod takes the sign of the divisor. gcd rounds too: 12.4
    // and 18.6 become 12 and 19, hence 1, where cutting them would give 6.
    const Case cases[] = {
        {"log(1000)", std::log(1000.0) / std::log(10.0), 0}, {"acos(1)", 0, 0}, {"acos(-1)", 3.14159265358979, 0},
        {"asin(1)", 1.570796326794895, 0}, {"acos(0)", 2 * std::atan(1.0), 0},
        {"round(2.5;0)", 2, 0}, {"round(2.51;0)", 3, 0}, {"round(-2.5;0)", -3, 0}, {"round(1234.5678;2)", 1234.57, 1e-9},
        {"round(1250;-2)", 1200, 0}, {"fact(0)", 1, 0}, {"fact(0.9)", 1, 0}, {"fact(3.7)", 6, 0},
        {"fact(170)", 7.257415615307994e306, 1e293}, {"comb(5;2)", 10, 0}, {"comb(5;3)", 10, 0}, {"comb(5;7)", 1, 0},
        {"comb(30;14)", 145422675, 0}, {"gcd(12;18)", 6, 0}, {"gcd(12.4;18.6)", 1, 0}, {"gcd(4;-6)", -2, 0},
        {"gcd(-4;6)", 2, 0}, {"lcm(0;5)", 0, 0}, {"lcm(2.4;3)", 7.2, 1e-12}, {"7\\2", 3, 0}, {"-7\\2", -3, 0},
        {"2.5\\1", 2, 0}, {"3.5\\1", 4, 0}, {"mod(7;3)", 1, 0}, {"mod(-7;3)", 2, 0}, {"mod(7;-3)", -2, 0},
        {"mod(7.5;2)", 2, 0}, {"mod(3.9;4)", 4, 0}, {"mod(2.6;2.7)", 3, 0}, {"root(-8;3)", -2, 1e-12},
        {"root(-8;-3)", -0.5, 1e-12}, {"root(16;-2)", 0.25, 1e-12}, {"root(27;3.9)", 3, 1e-12}, {"tanh(700)", 1, 0},
        {"cbr(-27)", -3, 1e-12}, {"dec(-2.75)", -0.75, 0}, {"int(-2.5)", -3, 0}, {"fix(-2.5)", -2, 0},
        {"sgn(-4)", -1, 0}, {"acot(1)", 3.14159265358979 / 2 - std::atan(1.0), 1e-15}, {"xor(1;0)", 1, 0},
        {"nxor(2;3)", 1, 0}, {"nand(1;0)", 1, 0}, {"nor(0;0)", 1, 0}, {"deg(180)", 3.14159265358979, 1e-15},
        // special functions
        {"erf(2)", std::erf(2.0), 1e-14}, {"erf(2.0001)", std::erf(2.0001), 1e-14}, {"erf(-3)", std::erf(-3.0), 1e-14},
        {"erf(-30)", 0, 0}, {"gamma(0.5)", 1.7724538509055, 1e-12}, {"gamma(5)", 24, 1e-12},
        {"gamma(171.5)", 9.483367566824795e307, 1e295}, {"gammaln(1000)", 5905.2204232091808, 1e-7},
        {"beta(0.5;0.5)", 3.141592653589793, 1e-12}, {"beta(2;3)", 1.0 / 12, 1e-13},
        {"digamma(1)", -0.5772156649015, 1e-12}, {"digamma(8)", 2.0156414779556, 1e-12},
        {"digamma(8.0001)", 2.0156547915, 1e-9}, {"zeta(2)", 1.6449340668482, 1e-12}, {"zeta(0)", -0.5, 1e-15},
        {"zeta(-1)", -1.0 / 12, 1e-13}, {"ei(0)", 0, 0}, {"ei(-1)", 0, 0}, {"ei(1)", 1.8951178163559, 1e-12},
        {"ei(35)", 4.669e13, 1e10}, {"ei(1e-31)", std::log(1e-31) + 0.577215664901532, 1e-12},
    };
    for (const Case& k : cases) {
        QString error;
        const double r = Calc(QString::fromLatin1(k.formula), {}, &error);
        EXPECT_NEAR(r, k.expected, k.tolerance) << k.formula << " " << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << k.formula << " " << error.toStdString();
    }
    QString error;
    EXPECT_NEAR(Calc(QStringLiteral("cos(60)"), {}, &error, "DEG"), 0.5, 1e-12);
    // The name of the unit may be in lower case, and it also governs results: atn(1) comes back as
    // 45.
    EXPECT_NEAR(Calc(QStringLiteral("atn(1)"), {}, &error, "deg"), 45, 1e-9);
    EXPECT_NEAR(Calc(QStringLiteral("sin(90)"), {}, &error, "DEG"), 1, 1e-15);
    EXPECT_NEAR(Calc(QStringLiteral("sin(100)"), {}, &error, "GRAD"), 1, 1e-15);
}

TEST(MathParser, ParseErrorTexts)
{
    struct Case { const char* formula; const char* error; };
    // Positions count characters from 1 and point at the one where parsing stopped: in max(1;2;3)
    // that is the second semicolon, at 8. A name is looked up at its opening bracket, so foo(
    // reports 4, and in 2(3+4) the 2 is taken for a function name.
    const Case cases[] = {
        {"", "missing argument"},
        {"max(1;2;3)", "syntax error at pos: 8"},
        {"max(3)", "missing argument"},
        {"sin(1;2)", "syntax error at pos: 6"},
        {"2+)", "Too many closing brackets at pos  3"},
        {"foo(1)", "Function <foo> unknown at pos  4"},
        {"2(3+4)", "Function <2> unknown at pos  2"},
        {"|x", "abs symbols |.| mismatch"},
        {"Pi", "Constant unknown: Pi"},
        {"pI#", "Constant unknown: pI"},
        {"5dB", "variable name must start with a letter: 5dB"},
        {"2a", "variable name must start with a letter: 2a"},
        {"(1+2", "Not enough closing brackets"},
        {"*2", "missing argument"},
        {"2*", "missing argument"},
        {"a<=>b", "missing argument"},
    };
    for (const Case& k : cases) {
        clsMathParser p;
        EXPECT_FALSE(p.StoreExpression(QString::fromLatin1(k.formula))) << k.formula;
        EXPECT_EQ(p.ErrorDescription(), QString::fromLatin1(k.error)) << k.formula;
        // After a failed parse Eval gives 0 and must not wipe the message, or the caller would see
        // a valid result.
        EXPECT_EQ(p.Eval(), 0);
        EXPECT_EQ(p.ErrorDescription(), QString::fromLatin1(k.error));  // Eval leaves the parse message
    }
}

TEST(MathParser, EvaluationErrorTexts)
{
    struct Case { const char* formula; const char* error; };
    // The text shows the operands as computed, not as written: min(1;2)/0 reports 1 / 0, at
    // position 9 of the formula. Results too large for a double, such as 10^400, are errors as
    // well and do not come back as infinity.
    const Case cases[] = {
        {"1/0", "Evaluation error <1 / 0> at pos: 2"},
        {"SQR(-1)", "Evaluation error <SQR(-1)> at pos: 4"},
        {"ln(0)", "Evaluation error <ln(0)> at pos: 3"},
        {"min(1;2)/0", "Evaluation error <1 / 0> at pos: 9"},
        {"mod(5;0)", "Evaluation error <mod(5 , 0)> at pos: 6"},
        {"a >< b", "Evaluation error <0 >< 0> at pos: 4"},
        {"fact(171)", "Evaluation error <fact(171)> at pos: 5"},
        {"10^400", "Evaluation error <10 ^ 400> at pos: 3"},
        {"1E308*10", "Evaluation error <1E+308 * 10> at pos: 6"},
    };
    for (const Case& k : cases) {
        QString error;
        // 0 is also a valid result, so only the error text tells a failure apart.
        EXPECT_EQ(Calc(QString::fromLatin1(k.formula), {}, &error), 0) << k.formula;
        EXPECT_EQ(error, QString::fromLatin1(k.error)) << k.formula;
    }
    // Several of these sit just past an argument that works in FunctionFamilies: comb(30;14)
    // against comb(30;15), tanh(700) against tanh(710), gamma(171.5) against gamma(172). A cube
    // root of -8 works through root but not as a power of 1/3.
    const char* failing[] = {"fact(-0.5)", "comb(30;15)", "lcm(0;0)", "1\\0.4", "root(-16;4)", "root(16;0.9)",
                             "tanh(710)", "cosh(-710)", "sech(710)", "acos(2)", "acsc(0.5)", "atanh(1)",
                             "erf(-60)", "gamma(0)", "gamma(-0.5)", "gamma(172)", "digamma(0)", "digamma(-7)",
                             "digamma(1E+15)", "zeta(1)", "zeta(200)", "ei(710)", "round(1;40000)", "(-8)^(1/3)"};
    for (const char* f : failing) {
        QString error;
        EXPECT_EQ(Calc(QString::fromLatin1(f), {}, &error), 0) << f;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Evaluation error <"))) << f << " " << error.toStdString();
    }
}

TEST(MathParser, VariablesAndMembers)
{
    clsMathParser p;
    // Evaluating before any formula is stored gives 0 and is not an error.
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_TRUE(p.ErrorDescription().isEmpty());
    ASSERT_TRUE(p.StoreExpression(QStringLiteral("  b+a+b  ")));
    EXPECT_EQ(p.Expression(), QStringLiteral("b+a+b"));
    // Variables are numbered from 1 in the order they first appear; the second b adds none.
    EXPECT_EQ(p.VarTop(), 2);
    EXPECT_EQ(p.VarName(1), QStringLiteral("b"));
    EXPECT_EQ(p.VarName(2), QStringLiteral("a"));
    EXPECT_TRUE(p.VarName(3).isEmpty());
    EXPECT_EQ(p.VarValue(3), 0);
    // Past the last variable, reads give an empty name or 0 and writes are ignored. Only the
    // negative index throws here.
    p.SetVarValue(3, 9);
    EXPECT_EQ(p.VarTop(), 2);
    EXPECT_THROW(p.VarName(-1), VbError);

    ASSERT_TRUE(p.StoreExpression(QStringLiteral("x^2")));
    p.SetVarValue(1, 3);
    EXPECT_EQ(p.Eval(), 9);
    // Eval1 computes with the given value but leaves the stored one alone, so VarValue is still 3
    // below.
    EXPECT_EQ(p.Eval1(4), 16);
    EXPECT_EQ(p.VarValue(1), 3);
    ASSERT_TRUE(p.StoreExpression(QStringLiteral("x * y")));
    // With two variables it is not clear which one the argument is for, so Eval1 refuses.
    EXPECT_EQ(p.Eval1(1), 0);
    EXPECT_EQ(p.ErrorDescription(), QStringLiteral("too many variables"));

    ASSERT_TRUE(p.StoreExpression(QStringLiteral("1/x")));
    // Variables of a new formula start at 0, so this divides by 0; the x = 3 set earlier is not
    // carried over.
    EXPECT_EQ(p.Eval(), 0);
    EXPECT_FALSE(p.ErrorDescription().isEmpty());
    p.SetVarValue(1, 2);
    EXPECT_EQ(p.Eval(), 0.5);
    // A successful evaluation clears the message left by the failed one.
    EXPECT_TRUE(p.ErrorDescription().isEmpty());

    p.SetAngleUnit(QStringLiteral("deg"));
    EXPECT_EQ(p.AngleUnit(), QStringLiteral("DEG"));
    // An unknown unit selects RAD and does not keep the DEG set before.
    p.SetAngleUnit(QStringLiteral("xyz"));
    EXPECT_EQ(p.AngleUnit(), QStringLiteral("RAD"));
    p.SetAngleUnit(QStringLiteral("grad"));
    ASSERT_TRUE(p.StoreExpression(QStringLiteral("a * (b+c)")));
    EXPECT_EQ(p.AngleUnit(), QStringLiteral("RAD"));
    EXPECT_EQ(p.VarName(1), QStringLiteral("a"));
    EXPECT_EQ(p.VarName(3), QStringLiteral("c"));
    // Names are case-sensitive, so x and X are two variables.
    ASSERT_TRUE(p.StoreExpression(QStringLiteral("x + X")));
    EXPECT_EQ(p.VarTop(), 2);
}

TEST(MathParser, TableLimitsAreReportedNotRaised)
{
    // 101 additions, one more than the operation table holds.
    QString many = QStringLiteral("1");
    for (int i = 0; i < 101; ++i)
        many += QStringLiteral("+1");
    // v0 to v100 are 101 variables joined by exactly 100 additions, so the variable limit is met
    // before the operation limit can interfere.
    QString vars = QStringLiteral("v0");
    for (int i = 1; i <= 100; ++i)
        vars += QStringLiteral("+v%1").arg(i);
    // 21 calls inside each other, one more than the 20 levels allowed.
    QString nested;
    for (int i = 0; i < 21; ++i)
        nested += QStringLiteral("max(");
    nested += u'1';
    for (int i = 0; i < 21; ++i)
        nested += QStringLiteral(";1)");
    struct Case { QString formula; const char* word; };
    const Case cases[] = {{many, "100"}, {vars, "too many Vars"}, {nested, "20"}};
    for (const Case& k : cases) {
        clsMathParser p;
        EXPECT_FALSE(p.StoreExpression(k.formula)) << k.formula.left(40).toStdString();
        EXPECT_TRUE(p.ErrorDescription().contains(QString::fromLatin1(k.word))) << p.ErrorDescription().toStdString();
    }
    clsMathParser p;
    // Cutting off the last "+1" leaves 100 additions of 101 ones, which just fits and sums to 101.
    EXPECT_TRUE(p.StoreExpression(many.left(many.size() - 2)));  // 100 operations fit
    EXPECT_EQ(p.Eval(), 101);
}
