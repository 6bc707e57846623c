// Evaluating a compiled formula, and the evaluator's members.
#include "curves/clsMathParser.h"
#include "curves/MathParserDetail.h"
#include "platform/core/Variant.h"

#include <cmath>

using namespace mathparser;

QString clsMathParser::VarName(int i) const
{
    if (i < 0)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    return (i >= 1 && i < int(vars_.size())) ? vars_[i].variableName : QString();
}

double clsMathParser::VarValue(int i) const
{
    if (i < 0)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    return (i >= 1 && i < int(vars_.size())) ? vars_[i].value : 0;
}

void clsMathParser::SetVarValue(int i, double value)
{
    if (i < 0)
        throw VbError(9, QStringLiteral("Subscript out of range"));
    if (i >= 1 && i < int(vars_.size()))
        vars_[i].value = value;
}

void clsMathParser::SetAngleUnit(const QString& unit)
{
    const QString u = unit.toUpper();
    if (u == u"DEG") {
        angleUnit_ = u;
        angleFactor_ = kPi / 180;
    } else if (u == u"GRAD") {
        angleUnit_ = u;
        angleFactor_ = kPi / 200;
    } else {
        angleUnit_ = QStringLiteral("RAD");
        angleFactor_ = 1;
    }
}

double clsMathParser::Eval()
{
    if (!parsed_)
        return 0;
    for (const auto& [operand, variable] : bound_)
        operand->value = vars_[variable].value;
    return EvaluateTable();
}

double clsMathParser::Eval1(double x)
{
    if (VarTop() >= 2) {
        error_ = QStringLiteral("too many variables");
        return 0;
    }
    if (!parsed_)
        return 0;
    for (const auto& bound : bound_)
        bound.first->value = x;
    return EvaluateTable();
}

double clsMathParser::EvaluateTable()
{
    error_.clear();
    double result = 0;
    for (const Step& st : steps_) {
        const double a = *st.a;
        const double b = *st.b;
        double r;
        try {
            // The four arithmetic operators, most of any formula, are computed here directly.
            switch (st.code) {
            case 0: r = a + b; break;
            case 1: r = a - b; break;
            case 2: r = a * b; break;
            case 3:
                if (b == 0)
                    throw EvalFailure{};
                r = a / b;
                break;
            default: r = Compute(st.index, entries_[st.index], a, b);
            }
            // No infinity or NaN leaves the evaluator: such a result is an overflow.
            if (!std::isfinite(r))
                throw EvalFailure{};
        } catch (const EvalFailure&) {
            error_ = EvaluationError(entries_[st.index], a, b);
            return 0;
        }
        *st.result = r;
        result = r;
        if (!st.target)
            break;
        *st.target = r;
    }
    return result;
}

QString clsMathParser::EvaluationError(const Entry& e, double a, double b) const
{
    const QString pos = QStringLiteral("> at pos: ") + QString::number(e.position);
    if (e.operandCount == 1)
        return QStringLiteral("Evaluation error <") + e.name + u'(' + NumberToText(a) + u')' + pos;
    if (IsTwoArgFunction(e.name))
        return QStringLiteral("Evaluation error <") + e.name + u'(' + NumberToText(a) + QStringLiteral(" , ")
               + NumberToText(b) + u')' + pos;
    return QStringLiteral("Evaluation error <") + NumberToText(a) + u' ' + e.name + u' ' + NumberToText(b) + pos;
}
