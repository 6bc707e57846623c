/*
 * Turns segment formulas and typed values into the points of a drawable curve. Build compiles
 * three formulas per segment, fills their symbols from the rows, settles the peak factor and
 * constant, and only then evaluates. A symbol without a value adds an empty row and ends the run
 * before any evaluation, so the caller can show the grown rows and call again. Fd and Ar are left
 * out of the rows because they stand for the point's own position, set by EvaluateAt.
 */
#include "curves/StdCurvePreview.h"

#include "curves/StdCurveChecks.h"
#include "curves/clsMathParser.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

#include <memory>

namespace {

// A range from 30 to 230 gives points at 30.00000001 and 229.99999999, so two ranges that meet at
// 230 keep separate points there instead of two values at one position.
constexpr double kInside = 1E-8;  // how far inside its limits a range segment's points lie

// The pointer reaches into the vector, so it must not be used after a row has been inserted or
// appended.
PreviewVariable* Find(std::vector<PreviewVariable>& rows, const QString& name)
{
    for (PreviewVariable& v : rows)
        if (v.name == name)
            return &v;
    return nullptr;
}

double Number(const PreviewVariable& row)
{
    bool ok = false;
    // The C locale applies: "1.5" is a number, "1,5" is not. Empty text would also throw, so
    // callers test for it first.
    const double d = row.value.trimmed().toDouble(&ok);
    if (!ok)
        throw VbError(VbError::TypeMismatch, QStringLiteral("The value of ") + row.name + QStringLiteral(" is not a number."));
    return d;
}

// The value of a peak-method name; a missing row is added at the top, and a missing or empty
// value clears allSet.
double PeakValue(std::vector<PreviewVariable>& rows, const QString& name, bool& allSet)
{
    PreviewVariable* row = Find(rows, name);
    if (!row) {
        // Inserting at the top means that the name asked for last stands first: with both missing,
        // Fc then Fx end up as Fx, Fc. The 0 returned is never drawn, since a cleared allSet stops
        // Build.
        rows.insert(rows.begin(), PreviewVariable{name, QString()});
        allSet = false;
        return 0;
    }
    if (row->value.trimmed().isEmpty()) {
        allSet = false;
        return 0;
    }
    return Number(*row);
}

double EvaluateAt(clsMathParser& y, double x)
{
    // Parser variables count from 1 up to and including VarTop. Both names receive the same x; the
    // other variables keep what AssignPreviewVariables gave them.
    for (int i = 1; i <= y.VarTop(); ++i)
        if (y.VarName(i) == u"Fd" || y.VarName(i) == u"Ar")
            y.SetVarValue(i, x);
    return StdCurvePreview::EvaluateOrRaise(y);
}

}  // namespace

PreviewCurveInfo StdCurvePreview::CurveInfo(clsDD_Dsp& dd, const QString& entity)
{
    PreviewCurveInfo info;
    if (entity == u"Power Flux Density" || entity == u"PowerDensity") {
        info.configName = QStringLiteral("PowerFluxDensityCurve");
    } else {
        RecordsetPtr e = dd.GetEntityInfo(entity);
        if (!ddrs::AtEnd(e))
            info.configName = ddrs::Text(e, QStringLiteral("EditorExtra"));
    }
    // Runs even when the entity was not found; the name is then empty, and without a row the other
    // members keep their defaults.
    RecordsetPtr c = dd.GetCurveInfo(info.configName);
    if (!ddrs::AtEnd(c)) {
        info.peakMethod = ddrs::Text(c, QStringLiteral("PeakMethod"));
        info.dareCurveType = ddrs::Text(c, QStringLiteral("DareCurveType"));
        info.interpolateOnLog10XScale = ddrs::Flag(c, QStringLiteral("InterpolateOnLog10XScale"));
    }
    return info;
}

double StdCurvePreview::EvaluateOrRaise(clsMathParser& parser)
{
    const double v = parser.Eval();
    // The error text belongs to the Eval just made, so it is read before the value is handed on.
    if (!parser.ErrorDescription().isEmpty())
        throw VbError(0, parser.ErrorDescription());
    return v;
}

// Works through the parser's variables and calls itself for the argument formulas of a function
// call. Once the arguments have values, the call is looked up under its evaluated form:
// MinDbBetween with arguments worth 30 and 230 becomes one row naming both numbers, so the row
// changes when a symbol in an argument does.
bool StdCurvePreview::AssignPreviewVariables(clsMathParser& parser, std::vector<PreviewVariable>& variables,
                                             StdCurveFormulas& formulas)
{
    bool allSet = true;
    for (int i = 1; i <= parser.VarTop(); ++i) {
        QString name = parser.VarName(i);
        if (name.startsWith(QLatin1String("Udf_"))) {
            const int n = name.mid(4).toInt();
            clsMathParser* a1 = formulas.UdfArg(n, 1);
            clsMathParser* a2 = formulas.UdfArg(n, 2);
            const QString function = a1 ? formulas.Udf(n).FunctionName : QString();
            if (function == u"DbAtFd" || function == u"FdAtDb") {
                if (AssignPreviewVariables(*a1, variables, formulas))
                    name = function + u'(' + StdCurveNumberText(EvaluateOrRaise(*a1)) + u')';
                else
                    allSet = false;
            } else if ((function == u"MinDbBetween" || function == u"MaxDbBetween") && a2) {
                // Both arguments are assigned before either result is tested, so the missing
                // symbols of both get their rows in one pass.
                const bool set1 = AssignPreviewVariables(*a1, variables, formulas);
                const bool set2 = AssignPreviewVariables(*a2, variables, formulas);
                if (set1 && set2)
                    name = function + u'(' + StdCurveNumberText(EvaluateOrRaise(*a1)) + u';' +
                           StdCurveNumberText(EvaluateOrRaise(*a2)) + u')';
                else
                    allSet = false;
            }
        }
        if (name.startsWith(QLatin1String("Udf_")) || name == u"Fd" || name == u"Ar")
            continue;
        // HBn and HBW have no rows of their own: a Bn of 20 gives Bn the value 20 and HBn the
        // value 10.
        const bool half = name == u"HBn" || name == u"HBW";
        const QString lookup = name == u"HBn" ? QStringLiteral("Bn") : name == u"HBW" ? QStringLiteral("BW") : name;
        PreviewVariable* row = Find(variables, lookup);
        if (!row) {
            // A later use of the same symbol finds this empty row, so no second one is added.
            variables.push_back(PreviewVariable{lookup, QString()});
            allSet = false;
        } else if (row->value.trimmed().isEmpty()) {
            allSet = false;
        } else {
            const double v = Number(*row);
            parser.SetVarValue(i, half ? v / 2 : v);
        }
    }
    return allSet;
}

StdCurvePreview::Result StdCurvePreview::Build(const std::vector<QStringList>& segments, const QString& entity,
                                               const PreviewCurveInfo& info, std::vector<PreviewVariable>& variables,
                                               StdCurveFormulas& formulas)
{
    Result result;
    formulas.ClearUdfTable();
    struct Parsers {
        clsMathParser xLow, xHigh, y;
    };
    // Growing this vector moves only pointers and never the parsers, whose compiled steps hold raw
    // addresses into their own tables.
    std::vector<std::unique_ptr<Parsers>> parsers;
    for (const QStringList& cells : segments) {
        auto p = std::make_unique<Parsers>();
        if (!p->xLow.StoreExpression(formulas.Rewrite(cells.value(StdCurveColumn::XLow), false)) ||
            !p->xHigh.StoreExpression(formulas.Rewrite(cells.value(StdCurveColumn::XHigh), false)) ||
            !p->y.StoreExpression(formulas.Rewrite(cells.value(StdCurveColumn::Y), true)))
            return result;
        parsers.push_back(std::move(p));
    }
    bool allSet = true;
    for (auto& p : parsers) {
        // All three always, so that every missing value gets its row at once.
        const bool a = AssignPreviewVariables(p->xLow, variables, formulas);
        const bool b = AssignPreviewVariables(p->xHigh, variables, formulas);
        const bool c = AssignPreviewVariables(p->y, variables, formulas);
        allSet = allSet && a && b && c;
    }
    double carrier = 0, factor = 0, constant = 0;
    const QString& method = info.peakMethod;
    // A method not listed here leaves all three at 0. Under Absolute, IF Selectivity and Power
    // Flux Density need no typed value, while other entities ask for Fk.
    if (method == u"Carrier") {
        factor = 1;
    } else if (method == u"Factor" || method == u"Harmonic") {
        carrier = PeakValue(variables, QStringLiteral("Fc"), allSet);
        factor = PeakValue(variables, QStringLiteral("Fx"), allSet);
    } else if (method == u"Constant") {
        carrier = PeakValue(variables, QStringLiteral("Fc"), allSet);
        factor = 1;
        constant = PeakValue(variables, QStringLiteral("Fk"), allSet);
    } else if (method == u"Absolute") {
        if (entity == u"IF Selectivity")
            factor = 1;
        else if (entity != u"Power Flux Density")
            constant = PeakValue(variables, QStringLiteral("Fk"), allSet);
    }
    // Tested only after the peak values, so that their missing rows appear together with those of
    // the formulas.
    if (!allSet)
        return result;

    clsSpectralCurve points;
    points.SetEntity(entity);
    points.CurveConfigName = info.configName;
    points.SetDareCurveType(info.dareCurveType);
    points.SetInterpolateOnLog10XScale(info.interpolateOnLog10XScale);
    points.Factor = 1.0;
    points.Constant = 0.0;
    int i = 0;
    for (auto& p : parsers) {
        // The formula texts decide, not their values: equal texts mean a single frequency and one
        // point.
        if (p->xLow.Expression() != p->xHigh.Expression()) {
            const double x1 = EvaluateOrRaise(p->xLow) + kInside;
            // Points are numbered from 1 and i counts those stored: a range fills 1 and 2, a
            // single frequency after it 3.
            points.SetOffsets(i + 1, x1);
            points.SetValues(i + 1, EvaluateAt(p->y, x1));
            const double x2 = EvaluateOrRaise(p->xHigh) - kInside;
            points.SetOffsets(i + 2, x2);
            points.SetValues(i + 2, EvaluateAt(p->y, x2));
            i += 2;
        } else {
            const double x = EvaluateOrRaise(p->xLow);
            points.SetOffsets(i + 1, x);
            points.SetValues(i + 1, EvaluateAt(p->y, x));
            i += 1;
        }
    }
    // Segments come in grid order, which need not be ascending, so the points are sorted before
    // the sawtooth step.
    points.SortCurve();
    result.curve = points.EliminateSawtoothPoints();
    // Holds no points, only the peak that the drawn curve is to be synchronised with.
    clsSpectralCurve reference;
    reference.SetEntity(entity);
    reference.SetDareCurveType(info.dareCurveType);
    reference.Factor = factor;
    reference.Constant = constant;
    result.curve.SortCurve();
    if (CDbl(result.curve.Factor) != factor || CDbl(result.curve.Constant) != constant)
        result.curve.SyncCurvePeaks(reference, carrier);
    // Set last, so each earlier return reports Empty.
    result.outcome = Outcome::Drawn;
    return result;
}
