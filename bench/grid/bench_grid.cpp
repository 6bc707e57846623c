// How fast the grid fills and scrolls on large data: filling 100,000 rows must take under a
// second, and scrolling must not slow down as rows grow.
#include "platform/grid/FlexGrid.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {
constexpr int kCols = 8;

void Fill(FlexGrid& grid, int rows, bool suspend)
{
    if (suspend)
        grid.SetRedraw(false);
    grid.SetCols(kCols);
    grid.SetFixedRows(1);
    grid.SetRows(rows + 1);
    for (int c = 0; c < kCols; ++c)
        grid.SetTextMatrix(0, c, QStringLiteral("Column %1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < kCols; ++c)
            grid.SetTextMatrix(r, c, QString::number(r * 10 + c));
    if (suspend)
        grid.SetRedraw(true);
}

void BM_Fill(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const bool suspend = state.range(1) != 0;
    for (auto _ : state) {
        FlexGrid grid;
        grid.resize(800, 600);
        grid.show();
        Fill(grid, rows, suspend);
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Fill)->Args({100000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond);

void BM_AddItem(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        FlexGrid grid;
        grid.SetCols(kCols);
        grid.SetRows(1);
        grid.SetRedraw(false);
        for (int r = 0; r < rows; ++r)
            grid.AddItem(QStringLiteral("%1\tb\tc\td\te\tf\tg\th").arg(r));
        grid.SetRedraw(true);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_AddItem)->Arg(100000)->Unit(benchmark::kMillisecond);

// One scroll step (top row moved and the view repainted), on grids of growing size; with the
// columns scrolled across, the fixed column is drawn over the others as well.
void BM_Scroll(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const bool across = state.range(1) != 0;
    FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    Fill(grid, rows, true);
    if (across) {
        for (int c = 0; c < kCols; ++c)
            grid.SetColWidth(c, 2250);
        QApplication::processEvents();
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    }
    QApplication::processEvents();
    int top = 1;
    for (auto _ : state) {
        top = top + 37 < rows - 50 ? top + 37 : 1;
        grid.SetTopRow(top);
        grid.viewport()->repaint();
        benchmark::DoNotOptimize(grid.TopRow());
    }
}
BENCHMARK(BM_Scroll)->ArgsProduct({{1000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        // Process start-up is not filling: the first window loads the font database, and the
        // first large fill of a fresh process pays for faulting in its heap. Both happen once here.
        FlexGrid warm;
        warm.show();
        Fill(warm, 100000, true);
        QApplication::processEvents();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
