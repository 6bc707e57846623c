// How fast the curve controls draw a large curve: a record curve of 1,000 points under 10 limit
// curves of 1,000 points each. Goals: a full redraw of the editor under 50 ms, a mouse move that
// tracks the rulers under 10 ms, the print-mode picture of 4,000 x 3,000 twips under 20 ms.
#include <benchmark/benchmark.h>
#include <memory>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "curves/ui/ctlCurveDisplay.h"
#include "curves/ui/CurveEditor.h"
#include "platform/canvas/PlotSurface.h"

namespace {

// Ten limit curves and the record curve make 11,000 points for a full drawing.
constexpr int kPoints = 1000;
constexpr int kLimits = 10;

// The demo data is used as it is, for its dictionary; the curves are made in memory.
DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// Points are numbered from 1. Offsets run from 0 to 999 x 25,000 = 24,975,000 and levels fall in a
// straight line from 0 to -89.91, both moved by levelShift.
clsSpectralCurve MakeCurve(double levelShift)
{
    clsSpectralCurve c;
    c.SetEntity(QStringLiteral("RFFundamentalCurve"));
    c.CurveConfigName = QStringLiteral("RFFundamentalCurve");
    c.Factor = 1.0;
    c.Constant = 0.0;
    for (int i = 1; i <= kPoints; ++i) {
        c.SetOffsets(i, double(i - 1) * 25000);
        c.SetValues(i, -0.09 * (i - 1) + levelShift);
    }
    return c;
}

// The limits are parallel, shifted by 0 to -9, so the first one lies exactly on the record curve
// of MakeCurve(0).
CurveList Limits()
{
    CurveList list;
    for (int k = 0; k < kLimits; ++k)
        list.push_back(std::make_shared<clsSpectralCurve>(MakeCurve(-k)));
    return list;
}

// Brings an editor to the state just before drawing; the benchmarks call DrawCurve themselves. The
// size is given in twips and converted to pixels for the widget. Dictionary and entity are set
// before the curve, and the rulers are switched on for the mouse move benchmark.
struct EditorSetup {
    ctlSpectralCurveEditor editor;
    EditorSetup()
    {
        DemoDataBench& d = Shared();
        editor.resize(PlotSurface::ToPixels(9195), PlotSurface::ToPixels(8670));
        editor.SetDD_Dsp(d.dd.get());
        editor.SetEntity(QStringLiteral("RFFundamentalCurve"));
        const clsSpectralCurve curve = MakeCurve(0);
        editor.SetCurve(&curve);
        editor.Setup();
        const CurveList limits = Limits();
        editor.SetCplCurves(&limits);
        editor.SetShowRuler(true);
    }
};

void BM_EditorRedraw(benchmark::State& state)
{
    EditorSetup s;
    for (auto _ : state) {
        // The editor is reused, so the time is that of a redraw without setting up the control or
        // making the curves.
        s.editor.DrawCurve();
        benchmark::DoNotOptimize(s.editor.picCurves->ItemCount());
    }
}
BENCHMARK(BM_EditorRedraw)->Unit(benchmark::kMillisecond);

void BM_EditorRulerMove(benchmark::State& state)
{
    EditorSetup s;
    // The plot is drawn once outside the time, before its vertical mapping is read and the rulers
    // move over it.
    s.editor.DrawCurve();
    const CurvePlot::VerticalMap v = s.editor.VerticalMapping();
    int step = 0;
    for (auto _ : state) {
        // Runs from 3000 to 4990 in steps of 10 and starts again after 200 moves, so two moves in
        // a row differ in place. The height stays at level -30, which lies within the levels of
        // the curve.
        const double x = 3000 + (step++ % 200) * 10;
        s.editor.PlotMouseMove(Qt::NoButton, QPointF(x, v.Y(-30)));
        benchmark::DoNotOptimize(s.editor.RulerYText());
    }
}
BENCHMARK(BM_EditorRulerMove)->Unit(benchmark::kMillisecond);

void BM_PrintPicture(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    const clsSpectralCurve curve = MakeCurve(0);
    const CurveList limits = Limits();
    for (auto _ : state) {
        // A new control for each picture, so creating and sizing it count towards the time, while
        // the curves are made once before the loop. Print mode is set before drawing so that it
        // applies to the picture.
        ctlCurveDisplay display;
        display.resize(PlotSurface::ToPixels(4000), PlotSurface::ToPixels(3000));
        display.SetDD_Dsp(d.dd.get());
        display.SetCurve(&curve);
        display.SetCplCurves(&limits);
        display.SetPrintMode(true);
        display.DrawCurve();
        // Fetching the picture belongs to the measured work, and handing it to DoNotOptimize keeps
        // the compiler from dropping it.
        benchmark::DoNotOptimize(display.Image());
    }
}
BENCHMARK(BM_PrintPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunGuiBenchmarks(argc, argv); }
