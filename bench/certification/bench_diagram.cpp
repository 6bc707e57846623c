// How fast the certification diagram of a large certification (200 stations, 400 links) draws,
// follows a dragged station and scrolls. Goals: activating draws it in under 0.3 s; a drag step of
// a station with its links and a scroll step each take under 10 ms.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"
#include "../support/GuiBenchmarkMain.h"
#include "certification/ui/ctlDiagramEditor.h"
#include "platform/canvas/Canvas.h"

namespace {

// The database is made once and kept until the process ends; the benchmarks differ only in the
// diagram they open on it.
DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        // Station 50000 carries ten links of its own (five lines of two directions).
        for (int l = 0; l < 10; ++l)
            data->connection->Execute(QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID) "
                                                     "values (%1, %2, %3, %4)")
                                          .arg(90000 + l)
                                          .arg(91000 + l / 2)
                                          .arg(l % 2 ? 50100 + l / 2 : 50000)
                                          .arg(l % 2 ? 50000 : 50100 + l / 2));
        data->rights.AddAccessRight(clsAccessRights::Certifier());
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// Connection, dictionary and key are given before Setup. The diagram is returned shown but not
// activated, so that the caller decides whether the first drawing is timed. The fixed size keeps
// the visible part equal between runs.
std::unique_ptr<ctlDiagramEditor> NewDiagram()
{
    DemoDataBench& d = Shared();
    auto diagram = std::make_unique<ctlDiagramEditor>();
    diagram->resize(1000, 700);
    diagram->SetConnection(d.connection);
    diagram->SetDD_Dsp(d.dd.get());
    diagram->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert));
    diagram->Setup();
    diagram->show();
    return diagram;
}

void BM_ActivateDraws(benchmark::State& state)
{
    auto diagram = NewDiagram();
    for (auto _ : state) {
        // The same diagram is activated again in each pass. Pending events are processed within
        // the time, so that painting which Qt has queued is measured too.
        diagram->Activate();
        QApplication::processEvents();
        benchmark::DoNotOptimize(diagram->Lines().size());
    }
}
BENCHMARK(BM_ActivateDraws)->Unit(benchmark::kMillisecond);

void BM_DragStep(benchmark::State& state)
{
    auto diagram = NewDiagram();
    diagram->Activate();
    QWidget* viewport = diagram->canvas()->viewport();
    // Taken after Activate, from the place the station then has. The offset moves the press away
    // from that place into the station, and mapFromScene turns it into viewport coordinates, which
    // the mouse events need.
    const QPoint start = diagram->canvas()->mapFromScene(diagram->StationPlace(50000) + QPointF(210, 210));
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    int step = 0;
    for (auto _ : state) {
        // Moves up to 39 pixels right and 29 down of the press point, so the drag stays near it
        // however many steps are run. Step 30 is at (30, 0) and step 40 at (0, 10); two steps in a
        // row differ, so there is no move without a change.
        const QPoint p = start + QPoint(step % 40, step % 30);
        ++step;
        // A move has no button of its own, hence NoButton; the held left button is passed in the
        // button state, which marks the move as part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), viewport->mapToGlobal(QPointF(p)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QApplication::processEvents();
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state)
{
    auto diagram = NewDiagram();
    diagram->Activate();
    int step = 0;
    for (auto _ : state) {
        // Ten steps down are followed by ten up, so the view swings back instead of coming to rest
        // at the end of its range, where a key would scroll nothing.
        QTest::keyClick(diagram->canvas(), (step++ / 10) % 2 ? Qt::Key_Up : Qt::Key_Down);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
