// A compiled formula evaluated at a million points, and long measured curves merged, as the
// standard-curve engine and the compliance checks do.
#include "curves/clsMathParser.h"
#include "curves/clsSpectralCurve.h"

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

}  // namespace

BENCHMARK_MAIN();
