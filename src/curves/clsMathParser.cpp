// Compiling a formula text into the table of operations.
#include "curves/clsMathParser.h"
#include "curves/MathParserDetail.h"
#include "platform/core/Variant.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using namespace mathparser;

namespace {

// Names that take one argument in brackets. A name must stand here or in TwoArgList and also in
// OperationCode: missing from the lists it is reported as unknown before a bracket, missing from
// the codes it gets code -1.
const QStringList& OneArgList()
{
    static const QStringList list = QStringLiteral(
        "abs atn cos exp fix int ln log rnd sgn sin sqr cbr tan acos asin cosh sinh tanh acosh asinh atanh fact not erf "
        "gamma gammaln digamma zeta ei csc sec cot acsc asec acot csch sech coth acsch asech acoth dec rad deg grad")
                                        .split(u' ');
    return list;
}

// Names written with two arguments separated by a semicolon, as in max(1;2).
const QStringList& TwoArgList()
{
    static const QStringList list =
        QStringLiteral("comb max min mcm mcd lcm gcd mod and or xor beta root round nand nor nxor").split(u' ');
    return list;
}

QString PositionText(int p) { return u' ' + QString::number(p); }

bool IsCompareChar(QChar c) { return c == u'=' || c == u'<' || c == u'>'; }
// Letters that multiply without a sign when they follow a number: 3x is read as 3*x, but 3a is not
// split.
bool IsProductLetter(QChar c)
{
    return c == u'x' || c == u'y' || c == u'z' || c == u'X' || c == u'Y' || c == u'Z';
}
bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsNameStart(QChar c) { return IsAsciiLetter(c) || c == u'_'; }

// The number test of the language: no ","; the numeric test, also with the first "." as ",".
bool IsNumericText(const QString& t)
{
    if (t.isEmpty() || t.contains(u','))
        return false;
    // Names and tokens that grew by a product letter are never numbers; this keeps long names cheap.
    if (IsNameStart(t.front()) || IsProductLetter(t.back()))
        return false;
    if (IsNumeric(Variant(t)))
        return true;
    QString comma = t;
    const int dot = int(comma.indexOf(u'.'));
    if (dot < 0)
        return false;
    comma[dot] = u',';
    return IsNumeric(Variant(comma));
}

// A character that can stand in a text the number test accepts. Once the token holds another one,
// the test is skipped for it, so long tokens do not make the parse quadratic.
bool CanBeInNumber(QChar c)
{
    // This set must cover whatever IsNumericText can accept, including the & prefixes with H or O
    // and the hex digits. A character too many only costs time; one too few would stop 2x or 2E-3
    // from being recognised.
    return c.isDigit() || c.isSpace() || c == u'.' || c == u'+' || c == u'-' || c == u'&'
           || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'h' || c == u'H' || c == u'o'
           || c == u'O';
}

// Tells whether a sign after E belongs to a number: with "2E" collected, the minus of 2E-3 stays
// in the token, while a lone E followed by -3 is a subtraction.
bool IsExponentMantissa(const QString& t)
{
    return t.size() >= 2 && (t.back() == u'E' || t.back() == u'e') && IsNumericText(t.left(t.size() - 1));
}

// Expects the name without its "#". Case matters, since g and G are different entries; an unknown
// name leaves the value untouched.
bool ParseConstant(const QString& name, double* value)
{
    static const QHash<QString, double> table = {
        {QStringLiteral("pi"), kPi},
        {QStringLiteral("PI"), kPi},
        {QStringLiteral("pi2"), kPi / 2},
        {QStringLiteral("pi3"), kPi / 3},
        {QStringLiteral("pi4"), kPi / 4},
        {QStringLiteral("e"), 2.71828182845905},
        {QStringLiteral("eu"), 0.577215664901533},
        {QStringLiteral("phi"), 1.61803398874989},
        {QStringLiteral("g"), 9.80665},
        {QStringLiteral("G"), 6.672 * std::pow(10.0, -11)},
        {QStringLiteral("R"), 8.31451},
        {QStringLiteral("eps"), 8.854187817 * std::pow(10.0, -12)},
        {QStringLiteral("mu"), 12.566370614 * std::pow(10.0, -7)},
        {QStringLiteral("c"), 2.99792458 * std::pow(10.0, 8)},
        {QStringLiteral("q"), 1.60217733 * std::pow(10.0, -19)},
        {QStringLiteral("me"), 9.1093897 * std::pow(10.0, -31)},
        {QStringLiteral("mp"), 1.6726231 * std::pow(10.0, -27)},
        {QStringLiteral("K"), 1.380658 * std::pow(10.0, -23)},
        {QStringLiteral("h"), 6.6260755 * std::pow(10.0, -34)},
    };
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return false;
    *value = it.value();
    return true;
}

// Reads a number with a unit attached, with or without a prefix: 5kHz gives 5 * 10^3 = 5000, 3m
// gives 3, 3mm gives 0.003 and 2kg gives 2 * 10^3 * 0.001 = 2.
bool ParseUnitNumber(const QString& t, double* value)
{
    int i = 0;
    const int n = int(t.size());
    for (; i < n; ++i) {
        const QChar c = t.at(i);
        if (c.isDigit() || c == u'.' || c == u'+' || c == u'-')
            continue;
        // An E counts as an exponent only before a digit or a sign, so 1E3Hz splits into 1E3 and
        // Hz. Otherwise the letter starts the unit.
        if ((c == u'E' || c == u'e') && i + 1 < n
            && (t.at(i + 1).isDigit() || t.at(i + 1) == u'+' || t.at(i + 1) == u'-'))
            continue;
        if (IsAsciiLetter(c) || c == u'_' || c == QChar(0xB5))
            break;
        return false;
    }
    // Without a leading number or without a unit the token is left to the other tests of
    // ResolveToken.
    if (i == 0 || i == n)
        return false;
    const QString head = t.left(i);
    QString unit = t.mid(i);
    int exponent = 0;
    // A single letter is the unit itself, so the m in 3m means no prefix. None of the longer units
    // below starts with a prefix letter; a new one such as min would lose its m here.
    if (unit.size() >= 2) {
        static const QHash<QChar, int> prefixes = {{u'p', -12}, {u'n', -9}, {QChar(0xB5), -6}, {u'u', -6},
                                                   {u'm', -3},  {u'c', -2}, {u'k', 3},          {u'M', 6},
                                                   {u'G', 9},   {u'T', 12}};
        const auto it = prefixes.constFind(unit.front());
        if (it != prefixes.constEnd()) {
            exponent = it.value();
            unit = unit.mid(1);
        }
    }
    static const QStringList units = QStringLiteral("s Hz m rad Rad RAD S V A W F bar Pa Nm Ohm ohm").split(u' ');
    double factor;
    if (units.contains(unit))
        factor = 1;
    else if (unit == u"g")
        factor = 0.001;
    else
        return false;
    *value = std::pow(10.0, exponent) * Val(Variant(head)) * factor;
    return true;
}

// A part of an angle: 0 for anything that is not a 16-bit whole number.
double AnglePart(const QString& t, int start, int length)
{
    if (length < 0 || start < 1)
        return 0;
    const QString part = t.mid(start - 1, length);
    try {
        return part.isEmpty() ? 0 : CInt(Variant(part));
    } catch (const VbError&) {
        return 0;
    }
}

// Reads degrees, minutes and seconds. For 12°30'36" the marks stand at 3, 6 and 9, the parts are
// 12, 30 and 36, and the result is 12 + (30 + 36/60)/60 = 12.51.
bool ParseDms(const QString& t, double* value)
{
    const int i = int(t.indexOf(QChar(176))) + 1;
    const int j = int(t.indexOf(u'\'')) + 1;
    const int k = int(t.indexOf(u'"')) + 1;
    if (i == 0 && j == 0 && k == 0)
        return false;
    // A mark that is absent has position 0, which makes the length of its part negative, and
    // AnglePart returns 0 for it. So 12° alone gives 12.
    const double degrees = AnglePart(t, 1, i - 1);
    const double minutes = AnglePart(t, i + 1, j - i - 1);
    const double seconds = AnglePart(t, j + 1, k - j - 1);
    if (minutes > 60 || seconds > 60)
        return false;
    *value = degrees + (minutes + seconds / 60) / 60;
    return true;
}

}  // namespace

int clsMathParser::OperationCode(const QString& name)
{
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> h;
        // A name's position in this array is its code, and the null entry keeps position 10 unused
        // so that the names after it keep theirs. Add new names at the end; one put in the middle
        // would shift all later codes.
        const char* names[] = {"+", "-", "*", "/", "%", "\\", "^", "abs", "atn", "cos", nullptr, "sin", "exp",
                               "fix", "int", "ln", "log", "rnd", "sgn", "sqr", "tan", "acos", "asin", "cosh",
                               "sinh", "tanh", "acosh", "asinh", "atanh", "mod", "fact", "comb", "min", "max",
                               "mcd", "mcm", ">", ">=", "<", "<=", "=", "<>", "and", "or", "not", "xor", "erf",
                               "gamma", "gammaln", "digamma", "beta", "zeta", "ei", "csc", "sec", "cot", "acsc",
                               "asec", "acot", "csch", "sech", "coth", "acsch", "asech", "acoth", "cbr", "root",
                               "dec", "rad", "deg", "round", "grad", "nand", "nor", "nxor"};
        for (int i = 0; i < int(std::size(names)); ++i)
            if (names[i])
                h.insert(QString::fromLatin1(names[i]), i);
        // Second spellings share the code of the first: ! is fact, gcd is mcd, lcm is mcm, and the
        // reversed comparison signs match the usual ones.
        h.insert(QStringLiteral("!"), 30);
        h.insert(QStringLiteral("gcd"), 34);
        h.insert(QStringLiteral("lcm"), 35);
        h.insert(QStringLiteral("=>"), 37);
        h.insert(QStringLiteral("=<"), 39);
        return h;
    }();
    return codes.value(name.toLower(), -1);
}

bool clsMathParser::IsOneArgFunction(const QString& name) { return OneArgList().contains(name.toLower()); }
bool clsMathParser::IsTwoArgFunction(const QString& name) { return TwoArgList().contains(name.toLower()); }

// Returns false so that callers can set the message and leave in one statement.
bool clsMathParser::Fail(const QString& message)
{
    error_ = message;
    return false;
}

bool clsMathParser::NewEntry(const QString& name, int operands, int position, int priority)
{
    // Entry 0 is a placeholder and counts in the size, so the limit applies to the real
    // operations.
    if (int(entries_.size()) > kMaxEntries)
        return Fail(QStringLiteral("too many operations: a formula holds at most %1").arg(kMaxEntries));
    Entry e;
    e.name = name;
    e.code = OperationCode(name);
    e.position = position;
    e.operandCount = operands;
    e.priority = priority;
    // Appending may move the whole table, which is why no address of an entry is kept before Link.
    entries_.push_back(std::move(e));
    return true;
}

// Gives each distinct name one index, so that a+b*a uses 1, 2 and 1 again. Names are compared with
// case, and index 0 means that the operand holds no variable.
bool clsMathParser::BindVariable(const QString& name, Operand& operand)
{
    int index = 0;
    for (int i = 1; i < int(vars_.size()); ++i)
        if (vars_[i].variableName == name) {
            index = i;
            break;
        }
    if (index == 0) {
        if (int(vars_.size()) > kMaxVars)
            return Fail(QStringLiteral("too many Vars"));
        Operand v;
        v.variableName = name;
        vars_.push_back(std::move(v));
        index = int(vars_.size()) - 1;
    }
    operand.variableIndex = index;
    operand.variableName = name;
    return true;
}

// Tries the readings in a fixed order: constant, number with unit, plain number, angle, and last a
// variable name. The token must not be empty, because its first character is looked at; Parse
// tests that before each call.
bool clsMathParser::ResolveToken(const QString& token, Operand& operand)
{
    QString t = token;
    // Only pi may be written without the "#". Other constants need it, since a bare e or g is
    // taken as a variable.
    if (t.compare(QLatin1String("pi"), Qt::CaseInsensitive) == 0)
        t += u'#';
    double value = 0;
    if (t.endsWith(u'#')) {
        const QString name = t.left(t.size() - 1);
        if (!ParseConstant(name, &value))
            return Fail(QStringLiteral("Constant unknown: ") + name);
    } else if (ParseUnitNumber(t, &value)) {
    } else if (IsNumericText(t)) {
        value = Val(Variant(t));
    } else if (ParseDms(t, &value)) {
    } else {
        if (!IsNameStart(t.front()))
            return Fail(QStringLiteral("variable name must start with a letter: ") + t);
        return BindVariable(t, operand);
    }
    operand.value = value;
    return true;
}

bool clsMathParser::StoreExpression(const QString& text)
{
    // The trimmed text is kept even when it does not compile.
    expression_ = text.trimmed();
    parsed_ = Parse(expression_);
    return parsed_;
}

// Reads the text once from left to right. T collects the current token; an operator adds an entry
// and takes T as its first operand. Second operands are filled in after the loop, and Link then
// works out which operation feeds which.
bool clsMathParser::Parse(const QString& text)
{
    // Clears what an earlier formula left, so a parser can be reused. Element 0 of both tables is
    // a placeholder, which leaves index 0 free to mean none.
    entries_.assign(1, Entry());
    vars_.assign(1, Operand());
    order_.clear();
    bound_.clear();
    steps_.clear();
    angleUnit_ = QStringLiteral("RAD");
    angleFactor_ = 1;
    error_.clear();
    // Opening and closing bars look alike, so an odd number can never pair up.
    if (text.count(u'|') % 2 != 0)
        return Fail(QStringLiteral("abs symbols |.| mismatch"));

    QString T, S, C;
    bool maybeNumber = true;  // T holds only characters a number can hold
    // T is changed only through this lambda and the next one, which keeps maybeNumber in step with
    // it.
    const auto append = [&T, &maybeNumber](QChar ch) {
        T += ch;
        maybeNumber = maybeNumber && CanBeInNumber(ch);
    };
    const auto setT = [&T, &maybeNumber](const QString& text) {
        T = text;
        maybeNumber = std::all_of(T.cbegin(), T.cend(), CanBeInNumber);
    };
    int depth = 0;
    // Two-argument functions whose semicolon has not been reached yet, the innermost last.
    std::vector<QString> pending;
    bool caret = false;
    const int n = int(text.size());
    for (int p = 1; p <= n; ++p) {
        const QChar c = text.at(p - 1);
        bool entryMade = false;
        bool readAgain = false;
        // Each bracket level adds 10, more than the highest level within one, so whatever is
        // inside goes first. In (1+2)*3 the plus gets 12 and the product 3.
        const auto twoOp = [&](const QString& name, int level) {
            entryMade = true;
            return NewEntry(name, 2, p, 10 * depth + level);
        };
        if (c == u' ') {
        } else if (c == u'(' || c == u'[' || c == u'{') {
            // Raised before the function's entry is made: in sin(1+2) the sin gets 10 and the plus
            // 12, so the argument is worked out first, and sin still comes before operators
            // outside the bracket.
            ++depth;
            if (!T.isEmpty()) {
                if (IsOneArgFunction(T)) {
                    if (!NewEntry(T, 1, p, 10 * depth))
                        return false;
                } else if (IsTwoArgFunction(T)) {
                    if (int(pending.size()) >= kMaxPendingFunctions)
                        return Fail(QStringLiteral("too many functions open at once: at most %1 two-argument "
                                                   "functions may be open")
                                        .arg(kMaxPendingFunctions));
                    // The name comes before its first argument, but an entry needs that argument,
                    // so it waits here until the semicolon.
                    pending.push_back(T);
                } else {
                    return Fail(QStringLiteral("Function <") + T + QStringLiteral("> unknown at pos ") + PositionText(p));
                }
                setT(QString());
            }
        } else if (c == u')' || c == u']' || c == u'}') {
            if (--depth < 0)
                return Fail(QStringLiteral("Too many closing brackets at pos ") + PositionText(p));
        } else if (c == u'+' || c == u'-') {
            // The sign joins the token directly after ^, as in 2^-3, or after the E of a number.
            if (caret || (maybeNumber && IsExponentMantissa(T))) {
                append(c);
            } else {
                if (!twoOp(QString(c), 2))
                    return false;
                // A leading sign gets a zero to its left: -5 becomes 0-5, and -2^2 is 0-2^2 = -4.
                if (T.isEmpty())
                    setT(QStringLiteral("0"));
            }
        } else if (c == u'*' || c == u'/' || c == u'\\') {
            if (!twoOp(QString(c), 3))
                return false;
        } else if (c == u'^') {
            if (!twoOp(QString(c), 4))
                return false;
            caret = true;
        } else if (c == u'!' || c == u'%') {
            // Level 9 is above the power's 4, so 2^3! is 2^6 = 64.
            if (!NewEntry(QString(c), 1, p, 10 * depth + 9))
                return false;
            entryMade = true;
            S = T;
        } else if (c == u';') {
            // A semicolon belongs to the innermost function still waiting; with none waiting it is
            // an error.
            if (pending.empty())
                return Fail(QStringLiteral("syntax error at pos:") + PositionText(p));
            if (!NewEntry(pending.back(), 2, p, 10 * depth))
                return false;
            entryMade = true;
            pending.pop_back();
        } else if (c == u'|') {
            // A bar with a token before it closes, one without opens an abs, so |x-1| needs no
            // other mark.
            if (!T.isEmpty()) {
                if (--depth < 0)
                    return Fail(QStringLiteral("Too many closing brackets at pos ") + PositionText(p));
            } else {
                ++depth;
                if (!NewEntry(QStringLiteral("abs"), 1, p, 10 * depth))
                    return false;
            }
        } else if (IsCompareChar(c)) {
            // The first sign makes the entry; a second one directly after it, as in >=, only
            // renames that entry. Level 1 puts comparisons below sums.
            if (C.isEmpty()) {
                if (!NewEntry(QString(), 2, p, 0))
                    return false;
                entryMade = true;
            }
            C += c;
            Entry& e = entries_.back();
            e.name = C;
            e.code = OperationCode(C);
            e.position = p;
            e.operandCount = 2;
            e.priority = 10 * depth + 1;
        } else if (IsProductLetter(c) && maybeNumber && IsNumericText(T)) {
            if (!twoOp(QStringLiteral("*"), 3))
                return false;
            readAgain = true;
        } else {
            append(c);
        }
        // Blanks do not end the state after ^, so 2^ -3 still reads a signed exponent.
        if (c != u' ' && c != u'^')
            caret = false;
        if (entryMade) {
            // An operator with nothing to its left, as the second one in 2**3.
            if (T.isEmpty())
                return Fail(QStringLiteral("missing argument"));
            if (!ResolveToken(T, entries_.back().op[0]))
                return false;
            setT(QString());
            const QString& last = entries_.back().name;
            // A postfix sign leaves no token behind it, so the operand is put back to stand as the
            // left side of whatever follows; Link later replaces it with the result.
            if (last == u"!" || last == u"%")
                setT(S);
        } else {
            // Any character that makes no entry ends a comparison, even a blank, so "< =" is not
            // read as one sign.
            C.clear();
        }
        if (readAgain)
            append(c);  // the product letter starts the next token
    }
    if (depth > 0)
        return Fail(QStringLiteral("Not enough closing brackets"));
    // A formula without an operation, such as a lone 5, becomes the second operand of a plus, so
    // that there is an entry to evaluate.
    if (entries_.size() == 1 && !NewEntry(QStringLiteral("+"), 2, 1, 1))
        return false;
    const int count = int(entries_.size()) - 1;
    for (int k = 1; k < count; ++k) {
        Entry& e = entries_[k];
        // An operation's last operand is the token before the next operator, which that next entry
        // stored as its first. In 2+3*4 the plus borrows the 3 until Link directs the product's
        // result there.
        e.op[e.operandCount - 1] = entries_[k + 1].op[0];
    }
    if (T.isEmpty())
        return Fail(QStringLiteral("missing argument"));
    Entry& lastEntry = entries_.back();
    if (!ResolveToken(T, lastEntry.op[lastEntry.operandCount - 1]))
        return false;
    // A two-argument function that met no semicolon, as in max(3).
    if (!pending.empty())
        return Fail(QStringLiteral("missing argument"));
    Link();
    return true;
}

// Decides the order of the operations and where each result goes, then turns that into a flat list
// of steps for Eval.
void clsMathParser::Link()
{
    const int count = int(entries_.size()) - 1;
    order_.resize(count);
    for (int i = 0; i < count; ++i)
        order_[i] = i + 1;
    // The sort must be stable: operations of equal priority keep their left-to-right order, so
    // 8-3-2 is (8-3)-2 = 3.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](int a, int b) { return entries_[a].priority > entries_[b].priority; });
    // A result goes to the nearest operation on either side that has not passed on its own yet. In
    // 2+3*4-1 the product goes first and gives 12 to the plus, whose 14 goes to the minus, leaving
    // 13.
    for (const int k : order_) {
        int left = 0, right = 0;
        for (int i = k - 1; i >= 1; --i)
            if (entries_[i].target == 0) {
                left = i;
                break;
            }
        for (int i = k + 1; i <= count; ++i)
            if (entries_[i].target == 0) {
                right = i;
                break;
            }
        Entry& e = entries_[k];
        // No neighbour is waiting, so this is the final operation and it keeps target 0.
        if (left == 0 && right == 0)
            break;
        // The neighbour with the higher priority takes the result, and on a tie the left one. To
        // the left it fills the last operand, to the right the first.
        if (right == 0 || (left != 0 && !(entries_[left].priority < entries_[right].priority))) {
            e.target = left;
            e.targetOperand = entries_[left].operandCount;
        } else {
            e.target = right;
            e.targetOperand = 1;
        }
    }
    for (int k = 1; k <= count; ++k) {
        const Entry& e = entries_[k];
        if (e.target != 0) {
            // An operand that receives a result may still carry the variable copied there by
            // Parse: in 2+a*4 the plus holds a. Unless the link is removed, that operand would be
            // bound to the variable as well.
            Operand& o = entries_[e.target].op[e.targetOperand - 1];
            o.variableIndex = 0;
            o.variableName.clear();
        }
    }
    for (const int k : order_) {
        Entry& e = entries_[k];
        // The steps hold raw addresses into the entries, so the table must not grow or move from
        // here on. The step without a target delivers the value of the formula and ends the list.
        steps_.push_back({e.code, k, &e.op[0].value, &e.op[1].value, &e.result,
                          (e.target == 0 || e.targetOperand == 0) ? nullptr
                                                                  : &entries_[e.target].op[e.targetOperand - 1].value});
        if (!steps_.back().target)
            break;
    }
    // The table is complete: Eval gives the variables' values straight to these operands.
    for (Entry& e : entries_)
        for (Operand& o : e.op)
            if (o.variableIndex != 0)
                bound_.emplace_back(&o, o.variableIndex);
}
