// Giving the variables of standard-curve formulas their values for a requested mode.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"

#include <bit>
#include <cstdint>
#include <exception>

using stdcurve::IsMissing;

namespace {

// Function arguments are walked inside the walk of their formula; a formula that names its own
// function variable (a typed "Udf_1" inside the first call) must not walk forever.
constexpr int kMaxWalkDepth = 64;

// Carries the text of a bad function reference to the catch in ResolveSymbols, which puts the
// prefix of the current symbol before it and returns 5.
struct WalkFailure {
    QString message;
};

}  // namespace

// A non-empty error text after Eval becomes a VbError, so the number left by a failed formula is
// not taken as a result; callers handle it in their catch blocks.
double clsStdSpectralCurve::EvalParser(clsMathParser& parser)
{
    const double v = parser.Eval();
    if (!parser.ErrorDescription().isEmpty())
        throw VbError(-2147221494L, parser.ErrorDescription());
    return v;
}

// Returns 0 when the walk is complete, 4 when a data item is missing and 5 for an error described
// in errMessage_. It stops at the first failure, so variables already passed keep their new
// values. A name of none of the three kinds, such as Fd or dB, is left alone, because the point
// and line tests set it themselves.
qint32 clsStdSpectralCurve::ResolveSymbols(clsMathParser& parser, const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                                           const QString& curveKey, double carrierFreq, int depth)
{
    const int n = parser.VarTop();
    for (int i = 1; i <= n; ++i) {
        const QString name = parser.VarName(i);
        QString failurePrefix = QStringLiteral("Error evaluating symbol ") + name + QStringLiteral(": ");
        try {
            const QString upper = name.toUpper();
            // Symbols match in any letter case because they are compared in upper case, while the
            // Udf_ and Field_ prefixes below are case-sensitive. An empty optional means "not a
            // symbol"; a missing data item comes back as a value that IsMissing recognises.
            if (const std::optional<double> v = SymbolValue(upper, reqMode, curve, curveKey, carrierFreq)) {
                if (IsMissing(*v))
                    return 4;
                // PAL is fetched only to prove that the power exists. Its value depends on the
                // level under test, so SetVariables computes it again for each point.
                if (upper != u"PAL")
                    parser.SetVarValue(i, *v);
                continue;
            }
            if (name.startsWith(QLatin1String("Udf_"))) {
                // The number after the prefix is the index into udfTable_, so Udf_3 uses entry 3
                // and 0 is refused. The range is checked while it is still a double, before the
                // cast to an index.
                const double number = RoundHalfEven(Val(Variant(name.mid(4))));
                if (number < 1 || number > UdfCount() || depth >= kMaxWalkDepth)
                    throw WalkFailure{QStringLiteral("no function call %1 in this standard curve").arg(name)};
                Udf& udf = udfTable_[size_t(number)];
                // From here an error names the function instead of its Udf_ variable.
                failurePrefix = QStringLiteral("Error evaluating function ") + udf.FunctionName + QStringLiteral(": ");
                const bool one = udf.FunctionName == u"DbAtFd" || udf.FunctionName == u"FdAtDb"
                                 || udf.FunctionName == u"MaxAvgPowerLessThan";
                const bool two = udf.FunctionName == u"MinDbBetween" || udf.FunctionName == u"MaxDbBetween";
                if (!one && !two)
                    continue;
                // The argument is a formula with variables of its own, so they must have values
                // before EvalParser runs on it. A failure code is passed up unchanged, together
                // with the report or message the inner walk has already written.
                qint32 r = ResolveSymbols(*udf.Arg1, reqMode, curve, curveKey, carrierFreq, depth + 1);
                if (r != 0)
                    return r;
                const double x = EvalParser(*udf.Arg1);
                if (one) {
                    const double v = udf.FunctionName == u"DbAtFd"   ? EvalDbAtFd(x, reqMode, curve, curveKey)
                                     : udf.FunctionName == u"FdAtDb" ? EvalFdAtDb(x, reqMode, curve, curveKey)
                                                                     : GetMaxAvgPowerLessThan(reqMode, x);
                    if (IsMissing(v))
                        return 4;
                    parser.SetVarValue(i, v);
                    continue;
                }
                r = ResolveSymbols(*udf.Arg2, reqMode, curve, curveKey, carrierFreq, depth + 1);
                if (r != 0)
                    return r;
                const double x2 = EvalParser(*udf.Arg2);
                parser.SetVarValue(i, udf.FunctionName == u"MinDbBetween" ? curve.GetMinYValueBetween(x, x2)
                                                                          : curve.GetMaxYValueBetween(x, x2));
                continue;
            }
            if (name.startsWith(QLatin1String("Field_"))) {
                const double v = GetFieldReferenceValue(reqMode, curve, curveKey, name.mid(6));
                if (IsMissing(v))
                    return 4;
                parser.SetVarValue(i, v);
            }
        } catch (const WalkFailure& f) {
            errMessage_ = failurePrefix + f.message;
            return 5;
        } catch (const VbError& e) {
            errMessage_ = failurePrefix + e.Description();
            return 5;
        } catch (const std::exception& e) {
            errMessage_ = failurePrefix + QString::fromLocal8Bit(e.what());
            return 5;
        }
    }
    return 0;
}

// Has to run for a mode and carrier before the tests evaluate anything: the tests set only the
// offset, the level and Pal, and rely on the other variables being filled here. FC and FOP take
// carrierFreq, so a new carrier needs a new walk over all five formulas of each segment.
qint32 clsStdSpectralCurve::ResolveSymbolsAtCarrier(const RecordsetPtr& reqMode, clsSpectralCurve& curve,
                                                    const QString& curveKey, double carrierFreq)
{
    try {
        for (Segment& s : segments_) {
            for (clsMathParser* p : {s.RangeParser.get(), s.TestParser.get(), s.XLowParser.get(), s.XHighParser.get(),
                                     s.LimitParser.get()}) {
                const qint32 r = ResolveSymbols(*p, reqMode, curve, curveKey, carrierFreq);
                if (r != 0)
                    return r;
            }
        }
    } catch (const VbError& e) {
        // ResolveSymbols turns errors inside its own try block into codes; this catch is for those
        // raised outside that block, while variables are counted or named.
        errMessage_ = e.Description();
        return 5;
    } catch (const std::exception& e) {
        errMessage_ = QString::fromLocal8Bit(e.what());
        return 5;
    }
    return 0;
}
