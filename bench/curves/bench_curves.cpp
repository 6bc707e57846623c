// A compiled formula evaluated at a million points, and long measured curves merged, as the
// standard-curve engine and the compliance checks do.
#include "curves/clsMathParser.h"
#include "curves/OffsetLevelCurve.h"
#include "curves/StdCurveEngine.h"
#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"
#include "shared/modAdoUtilities.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// About twenty operations over two variables, as a standard-curve segment limit.
const char* kFormula = "-10*log(P/0.004) + 20*log(abs(x)/B + 1) - max(3;x/1000) + sqr(P)*2 - 1/(1+x^2) + round(B;2)";

void BM_EvalMillionPoints(benchmark::State& state)
{
    clsMathParser p;
    if (!p.StoreExpression(QString::fromLatin1(kFormula)))
        state.SkipWithError(qPrintable(p.ErrorDescription()));
    int ix = 0, iP = 0, iB = 0;
    for (int i = 1; i <= p.VarTop(); ++i) {
        const QString n = p.VarName(i);
        (n == u"x" ? ix : n == u"P" ? iP : iB) = i;
    }
    p.SetVarValue(iP, 100);
    p.SetVarValue(iB, 25000);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 1000000; ++i) {
            p.SetVarValue(ix, i * 0.5);
            sum += p.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_EvalMillionPoints)->Unit(benchmark::kMillisecond);

clsSpectralCurve MeasuredCurve(int n, double shift)
{
    clsSpectralCurve c;
    c.SetDareCurveType(QStringLiteral("RFSPCT"));
    c.Factor = 1.0;
    c.Constant = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double x = (i - n / 2) * 10.0 + shift;
        c.SetOffsets(i, x);
        c.SetValues(i, -std::abs(x) / 1000 - (i % 7));
    }
    return c;
}

void BM_MergeTenThousandPointCurves(benchmark::State& state)
{
    const clsSpectralCurve a = MeasuredCurve(10000, 0);
    const clsSpectralCurve b = MeasuredCurve(10000, 3);
    for (auto _ : state) {
        clsSpectralCurve m = a.Merge(b, 1e9, false);
        benchmark::DoNotOptimize(m.ValuesCount());
    }
}
BENCHMARK(BM_MergeTenThousandPointCurves)->Unit(benchmark::kMillisecond);

void BM_SortTenThousandPoints(benchmark::State& state)
{
    const clsSpectralCurve a = MeasuredCurve(10000, 0);
    for (auto _ : state) {
        clsSpectralCurve c = a.CopyCurve();
        // Reverse the points so the sort has real work.
        for (int i = 1; i <= 5000; ++i) {
            const Variant x = c.Offsets(i), v = c.Values(i);
            c.SetOffsets(i, c.Offsets(10001 - i));
            c.SetValues(i, c.Values(10001 - i));
            c.SetOffsets(10001 - i, x);
            c.SetValues(10001 - i, v);
        }
        c.SetSorted(false);
        c.SortCurve();
        benchmark::DoNotOptimize(c.ValuesCount());
    }
}
BENCHMARK(BM_SortTenThousandPoints)->Unit(benchmark::kMillisecond);

// A measured emission curve of 10^4 points against a six-segment emission mask at one carrier,
// on a private copy of the demo data.
void BM_TestTenThousandPointsAtOneCarrier(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString built = QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/");
    QFile::copy(built + QStringLiteral("DD_Dsp.mdb"), dir.filePath(QStringLiteral("DD_Dsp.mdb")));
    QFile::copy(built + QStringLiteral("KAVLO.demo.mdb"), dir.filePath(QStringLiteral("KAVLO.mdb")));
    for (const char* name : {"DD_Dsp.mdb", "KAVLO.mdb"})
        QFile::setPermissions(dir.filePath(QString::fromLatin1(name)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ScopedScriptedDialogs dialogs;
    auto data = std::make_shared<db::Connection>();
    data->Open(QStringLiteral("Data Source=") + dir.filePath(QStringLiteral("KAVLO.mdb")) + u';');
    clsDD_Dsp dd;
    dd.SetConnection(data);
    data->Execute(QStringLiteral("INSERT INTO StdCurve (StdCurveID, Name, Entities) VALUES (500, 'Mask', 'RFFundamentalCurve')"));
    const char* rows[6][4] = {{"0", "5000", "0", "FAILURE"},        {"5000", "10000", "-25", "FAILURE"},
                              {"10000", "25000", "-35", "WARNING"}, {"25000", "50000", "-45", "WARNING"},
                              {"50000", "100000", "-55", "NOTE"},   {"100000", "infinite", "-60", "NOTE"}};
    for (int i = 0; i < 6; ++i)
        data->Execute(QStringLiteral("INSERT INTO StdCurveSegment (StdCurveSegmentID, StdCurveID, XLow, XLowOp, XVariable, "
                                     "XHighOp, XHigh, YVariable, YOp, Y, Severity) VALUES (%1, 500, '%2', '<=', 'Fd', "
                                     "'<', '%3', 'dB', '<=', '%4', '%5')")
                          .arg(600 + i)
                          .arg(QLatin1String(rows[i][0]), QLatin1String(rows[i][1]), QLatin1String(rows[i][2]),
                               QLatin1String(rows[i][3])));
    clsStdSpectralCurve engine;
    engine.SetConnection(data);
    engine.SetDD_Dsp(&dd);
    engine.SetStdCurveID(500);
    if (!engine.Ready())
        state.SkipWithError(qPrintable(engine.ErrMessage()));
    clsSpectralCurve curve;
    curve.SetEntity(QStringLiteral("RFFundamentalCurve"));
    curve.SetInterpolateOnLog10XScale(false);
    curve.Factor = 1.0;
    curve.Constant = 0.0;
    // A curve that passes the whole mask, so that every point and edge is tested.
    for (int i = 1; i <= 10000; ++i) {
        const double x = i * 20.0;
        curve.SetOffsets(i, x);
        curve.SetValues(i, x < 5000 ? -1 : x < 10000 ? -30 : x < 25000 ? -40 : x < 50000 ? -50 : x < 100000 ? -58 : -65);
    }
    curve.SortCurve();
    RecordsetPtr mode = modAdoUtilities::NewRecordset();
    mode->Open(QStringLiteral("select * from RequestedModes where ReqModeID = 1"), data, db::adOpenForwardOnly,
               db::adLockReadOnly, db::adCmdText);
    for (auto _ : state) {
        engine.ResolveSymbolsAtCarrier(mode, curve, QStringLiteral("TxFundamentalCurveID = 1"), 6755000000.0);
        const qint32 level = engine.TestCurveAtCarrier(curve, 6755000000.0, mode);
        if (level != 0)
            state.SkipWithError("the curve should pass");
        benchmark::DoNotOptimize(level);
    }
    data->Close();
}
BENCHMARK(BM_TestTenThousandPointsAtOneCarrier)->Unit(benchmark::kMillisecond);

// A curve formula of n field references ("[Transmitter.Power0] + [Transmitter.Power1] + ...")
// rewritten into variables, as a curve load does before the formula is compiled (which then
// refuses a formula that long): it should grow in step with n.
void BM_FormulaWithFieldReferences(benchmark::State& state)
{
    QStringList refs;
    for (int i = 0; i < state.range(0); ++i)
        refs << QStringLiteral("[Transmitter.Power%1]").arg(i % 10);
    const QString formula = refs.join(QStringLiteral(" + "));
    for (auto _ : state) {
        clsStdSpectralCurve curve;
        if (curve.RewriteFormula(formula, true).contains(u'['))
            state.SkipWithError("a field reference was left");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormulaWithFieldReferences)->RangeMultiplier(4)->Range(625, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// A formula of n record-curve calls ("FdAtDb(1) + FdAtDb(2) + ..."), far more than a curve holds:
// rewriting it should grow in step with n, the calls beyond what the rewriting takes on left for
// the formula's parse to refuse.
void BM_FormulaWithRecordCurveCalls(benchmark::State& state)
{
    QStringList calls;
    for (int i = 0; i < state.range(0); ++i)
        calls << QStringLiteral("FdAtDb(%1)").arg(i % 10);
    const QString formula = calls.join(QStringLiteral(" + "));
    for (auto _ : state) {
        clsStdSpectralCurve curve;
        if (!curve.RewriteFormula(formula, true).startsWith(QStringLiteral("Udf_1 + ")))
            state.SkipWithError("the first call was not rewritten");
        state.counters["calls rewritten"] = curve.UdfCount();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormulaWithRecordCurveCalls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
