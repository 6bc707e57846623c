// Testing a record curve point by point and edge by edge against the loaded segments.
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveValues.h"
#include "curves/StdCurveEngine.h"

#include <bit>
#include <cstdint>
#include <exception>

using stdcurve::IsMissing;

namespace {

// Used for levels and for offsets alike: it absorbs rounding in a compared level and moves a test
// point just off the limit of a segment.
constexpr double kTolerance = 1E-08;
constexpr double kSpuriousFactor = 3.5;
// Stands for "no lower bound", so that the start comparison in TestLine skips nothing for curves
// other than spurious emission.
constexpr double kLowest = -1.79769313486231E+308;

// "Pal" needs the transmitter power; without it the test cannot be made (the fetcher has
// written the missing-item report).
struct PowerMissing {};

// The tolerance always favours passing the test.
double WithTolerance(const clsMathParser& parser, double y)
{
    // The direction is taken from the text of the formula. With "dB >= 60" a level of 59.999999995
    // is raised above 60 and passes. A formula holding both operators takes the first branch, and
    // one with only strict operators gets no allowance.
    const QString e = parser.Expression();
    if (e.contains(QLatin1String(">=")))
        return y + kTolerance;
    if (e.contains(QLatin1String("<=")))
        return y - kTolerance;
    return y;
}

}  // namespace

// Sets only the offset, the level and, on request, Pal; the other variables keep what
// ResolveSymbols gave them. An empty xName means that no offset applies, as when the limits of a
// segment are evaluated. Pal is worked out from y without the tolerance.
void clsStdSpectralCurve::SetVariables(clsMathParser& parser, const QString& xName, double x, const QString& yName,
                                       double y, bool tolerance, bool pal, const RecordsetPtr& reqMode)
{
    const double yValue = tolerance ? WithTolerance(parser, y) : y;
    for (int k = 1; k <= parser.VarTop(); ++k) {
        const QString name = parser.VarName(k);
        if (!xName.isEmpty() && name == xName)
            parser.SetVarValue(k, x);
        else if (name == yName)
            parser.SetVarValue(k, yValue);
        else if (pal && name == u"Pal") {
            const double power = PowerFetch(reqMode, 0);
            if (IsMissing(power))
                throw PowerMissing{};
            parser.SetVarValue(k, dBToRatio(y) * power);
        }
    }
}

// Returns the highest severity among the segments whose range holds the point and whose test
// fails, or 0 if none fails. A severity of 3 ends the search at once. Codes 4 and 5 stand for
// missing power and a formula error.
qint32 clsStdSpectralCurve::TestPoint(const QString& xName, double x, const QString& yName, double y,
                                      const RecordsetPtr& reqMode)
{
    qint32 max = 0;
    try {
        const bool rangeTolerance = yName == u"dB" || yName == u"PFD";
        const bool pal = yName == u"dB";
        for (Segment& s : segments_) {
            SetVariables(*s.RangeParser, xName, x, yName, y, rangeTolerance, pal, reqMode);
            // A range formula must give exactly 1 to select its segment, while a test formula
            // fails only on exactly 0.
            if (EvalParser(*s.RangeParser) != 1)
                continue;
            SetVariables(*s.TestParser, xName, x, yName, y, yName == u"dB", pal, reqMode);
            if (EvalParser(*s.TestParser) == 0) {
                max = std::max(max, s.SeverityLevel);
                if (max >= 3)
                    return max;
            }
        }
    } catch (const PowerMissing&) {
        return 4;
    } catch (const VbError& e) {
        // A formula that fails at run time fails again for the next mode: the curve stays unusable
        // until it is loaded again, and every later check on it reports the error.
        ready_ = false;
        errMessage_ = QStringLiteral("Error in clsStdSpectralCurve.TestPoint \r\n\r\n") + e.Description();
        return 5;
    }
    return max;
}

// Serves curves with one constant level, which have no points of their own to walk. Each segment
// is tried at two offsets only, near its low and high limits. With limits 0 and 100 and xStart at
// 35, these are 35 and 99.99999999.
qint32 clsStdSpectralCurve::TestLine(const QString& yName, double y, const RecordsetPtr& reqMode, double xStart)
{
    qint32 max = 0;
    try {
        const bool pal = yName == u"dB";
        for (Segment& s : segments_) {
            const QString& v = s.XVariable;
            SetVariables(*s.XHighParser, QString(), 0, yName, y, false, false, reqMode);
            double hi = EvalParser(*s.XHighParser) - kTolerance;
            // The segment ends before the region to be tested. One that straddles xStart stays in,
            // with its low end moved up to it below.
            if (hi < xStart)
                continue;
            SetVariables(*s.XLowParser, QString(), 0, yName, y, false, false, reqMode);
            double lo = EvalParser(*s.XLowParser) + kTolerance;
            if (lo < xStart)
                lo = xStart;
            // The line is tested just inside both limits of the segment.
            const auto fails = [&](double x) {
                SetVariables(*s.TestParser, v, x, yName, y, false, pal, reqMode);
                return EvalParser(*s.TestParser) == 0;
            };
            if (fails(lo)) {
                max = std::max(max, s.SeverityLevel);
                if (max >= 3)
                    return max;
            }
            hi = EvalParser(*s.XHighParser) - kTolerance;
            if (fails(hi)) {
                max = std::max(max, s.SeverityLevel);
                if (max >= 3)
                    return max;
            }
        }
    } catch (const PowerMissing&) {
        return 4;
    } catch (const VbError& e) {
        ready_ = false;
        errMessage_ = QStringLiteral("Error in clsStdSpectralCurve.TestLine \r\n\r\n") + e.Description();
        return 5;
    }
    return max;
}

// The edge itself goes into the formula, while the curve is read at edge - base, because the
// curve's offsets are stored without the base shift.
qint32 clsStdSpectralCurve::TestEdge(Segment& s, clsSpectralCurve& curve, double edge, double base,
                                     const QString& xName, const QString& yName, const RecordsetPtr& reqMode)
{
    // The level is read at the edge's own offset on the curve.
    const double y = curve.GetYValueFromCurve(edge - base);
    try {
        SetVariables(*s.TestParser, xName, edge, yName, y, yName == u"dB" || yName == u"PFD", true, reqMode);
    } catch (const PowerMissing&) {
        return 4;
    }
    return EvalParser(*s.TestParser) == 0 ? s.SeverityLevel : 0;
}

// The variables must already be resolved for this carrier. First the curve's own points are
// tested, then the limits of the segments that fall between them, since a limit can be broken
// between two points that both pass. The worst result is returned.
qint32 clsStdSpectralCurve::TestCurveAtCarrier(clsSpectralCurve& curve, double carrierFreq, const RecordsetPtr& reqMode)
{
    const bool spurious = curve.Entity() == u"SpuriousEmission";
    double spurStart = kLowest;
    if (spurious) {
        const double b = GetNecessaryBW(reqMode);
        if (IsMissing(b))
            return 4;
        // Spurious emission is tested only from this offset upwards: a necessary bandwidth of 10
        // gives 35.
        spurStart = kSpuriousFactor * b;
    }
    const bool pfd = curve.Entity() == u"PowerFluxDensityCurve";
    const QString xName = pfd ? QStringLiteral("Ar") : QStringLiteral("Fd");
    const QString yName = pfd ? QStringLiteral("PFD") : QStringLiteral("dB");
    if (curve.IsSingleValue()) {
        const qint32 l = TestLine(yName, clsSpectralCurve::Num(curve.Values(1)), reqMode, spurStart);
        return std::max(l, 0);
    }
    // The shift from stored offsets to tested ones. With carrier 100, factor 2 and constant 5 it
    // is 200 + 5 - 100 = 105, so a stored offset of -10 is tested at 95.
    const double base = pfd ? clsSpectralCurve::Num(curve.Constant)
                            : carrierFreq * clsSpectralCurve::Num(curve.Factor) + clsSpectralCurve::Num(curve.Constant)
                                  - carrierFreq;
    qint32 max = 0;
    const int n = curve.OffsetsCount();
    for (int i = 1; i <= n; ++i) {
        const double x = clsSpectralCurve::Num(curve.Offsets(i)) + base;
        if (spurious && x < spurStart)
            continue;
        // Codes 4 and 5 rank above every severity that lets the loop go on, so the check below
        // also stops on missing power or an error.
        max = std::max(max, TestPoint(xName, x, yName, clsSpectralCurve::Num(curve.Values(i)), reqMode));
        if (max >= 3)
            return max;
    }
    if (n == 0)
        return max;
    for (Segment& s : segments_) {
        if (s.XVariable != xName)
            continue;
        const double first = clsSpectralCurve::Num(curve.Offsets(1));
        const double last = clsSpectralCurve::Num(curve.Offsets(curve.OffsetsCount()));
        double e = EvalParser(*s.XLowParser);
        // A strict limit is not part of its segment, so the test moves just inside: for 10 < Fd it
        // is made at 10.00000001.
        if (s.XLowOp == u"<")
            e += kTolerance;
        bool include = true;
        if (spurious) {
            if (EvalParser(*s.XHighParser) < spurStart)
                include = false;
            else if (e < spurStart)
                e = spurStart;
        }
        double r = e - base;
        // An edge counts only within the stretch the curve covers, which relies on the first
        // offset being the lowest and the last the highest.
        if (include && first <= r && r <= last) {
            max = std::max(max, TestEdge(s, curve, e, base, xName, yName, reqMode));
            if (max >= 3)
                return max;
        }
        // Equal texts mean a segment of a single offset, which the low edge has already dealt
        // with.
        if (s.XHighParser->Expression() == s.XLowParser->Expression())
            continue;
        e = EvalParser(*s.XHighParser);
        if (s.XHighOp == u"<")
            e -= kTolerance;
        include = !spurious || e >= spurStart;
        r = e - base;
        // Unlike the low edge, a high edge exactly at the last offset is left out; the point loop
        // has already tested the curve there.
        if (include && first <= r && r < last) {
            max = std::max(max, TestEdge(s, curve, e, base, xName, yName, reqMode));
            if (max >= 3)
                return max;
        }
    }
    return max;
}
