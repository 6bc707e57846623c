// The query window over 10^5 generated certifications: the first page of results of the
// three-condition query and of a query that finds every certification (classification column
// included), highlighting every row, running the query again with every row highlighted, and
// Find First in the results.
// Each figure is one whole step as the user waits for it, the first page painted.
#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <memory>

#include "query/ui/QueryResultsModel.h"
#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"
#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "QueryBenchData.h"

namespace {

struct WindowFixture {
    DemoDataBench data;
    std::unique_ptr<frmQuery> window;

    WindowFixture()
    {
        Generate(data.connection);
        data.MakeDictionary();
        window = std::make_unique<frmQuery>();
        window->SetConnection(data.connection);
        window->SetDD_Dsp(data.dd.get());
        window->SetQueryName(QStringLiteral("Bench"));
        window->SetLogicalRecordName(QStringLiteral("Certification"));
        window->Setup();
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
    }
    // Conditions: the three of the benchmark data, or none (every certification).
    void Conditions(bool three)
    {
        QueryBuilderCore* core = window->Builder()->Core();
        core->ClearConditionList();
        if (three)
            AddThreeConditions(*core, *data.dd);
    }
    // One run as the user starts it on the results tab, until the first page is painted.
    void Run()
    {
        window->DoQuery();
        window->ResultsGrid()->viewport()->repaint();
    }
};

// Made at the first benchmark, released by main while the application still stands: a window
// outliving the application would be deleted without it.
std::unique_ptr<WindowFixture>& Fixture()
{
    static std::unique_ptr<WindowFixture> f;
    return f;
}

WindowFixture& Shared()
{
    if (!Fixture())
        Fixture() = std::make_unique<WindowFixture>();
    return *Fixture();
}

void BM_FirstPageOfResults(benchmark::State& state)
{
    WindowFixture& f = Shared();
    f.Conditions(state.range(0) == 3);
    for (auto _ : state) {
        state.PauseTiming();
        f.window->ResultsGrid()->clearSelection();
        state.ResumeTiming();
        f.Run();
    }
    state.counters["rows"] = double(f.window->ResultsModel()->rowCount());
    state.counters["rows read"] = double(f.window->ResultsModel()->RowsRead());
}
BENCHMARK(BM_FirstPageOfResults)->Arg(3)->Arg(0)->ArgName("conditions")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HighlightAll(benchmark::State& state)
{
    WindowFixture& f = Shared();
    f.Conditions(false);
    f.Run();
    for (auto _ : state) {
        state.PauseTiming();
        f.window->ResultsGrid()->clearSelection();
        state.ResumeTiming();
        f.window->HighlightAll();
        f.window->ResultsGrid()->viewport()->repaint();
    }
    state.counters["highlighted"] = double(f.window->HighlightedCount());
}
BENCHMARK(BM_HighlightAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RerunWithEveryRowHighlighted(benchmark::State& state)
{
    WindowFixture& f = Shared();
    f.Conditions(false);
    f.Run();
    for (auto _ : state) {
        state.PauseTiming();
        f.window->HighlightAll();
        state.ResumeTiming();
        f.Run();
    }
    state.counters["highlighted"] = double(f.window->HighlightedCount());
}
BENCHMARK(BM_RerunWithEveryRowHighlighted)->Unit(benchmark::kMillisecond)->UseRealTime();

// Find First over every certification: a text on the first pages, and one that no cell holds
// (every row read).
void BM_FindFirst(benchmark::State& state)
{
    WindowFixture& f = Shared();
    f.Conditions(false);
    const QString wanted = state.range(0) ? QStringLiteral("SYSTEM 10") : QStringLiteral("NO CELL HOLDS THIS");
    int found = -1;
    for (auto _ : state) {
        state.PauseTiming();
        f.Run();   // a fresh result, no page of it read but the first
        state.ResumeTiming();
        found = f.window->FindText(wanted, true);
    }
    state.counters["row"] = double(found);
}
// A fixed number of iterations: each one runs the query again first, untimed.
BENCHMARK(BM_FindFirst)->Arg(1)->Arg(0)->ArgName("match")->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv, [] { Fixture().reset(); });
}
