// How fast a large certification prints: 200 stations sharing 50 transmitters, whose application
// form pages (stand-ins here) fill two pages each, about 100 pages in all. Goals: from OK in
// "Print Options" to the preview's first page under 2 s; Save as PDF under 2 s.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertification.h"
#include "platform/print/ui/PrintPreview.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"

namespace {

DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        data->MakeDictionary();
        // Each transmitter's application pages: a filled first page and one more.
        frmPrinter::SetPageProcedureRecorder([](frmPrinter& f, const QString& procedure, const QStringList&) {
            if (procedure != QLatin1String("PrintTransmitterPages"))
                return;
            print::PrintDoc& doc = f.vsPrinter();
            for (int page = 0; page < 2; ++page) {
                if (page > 0) {
                    doc.NewPage();
                    f.DrawPageBorder();
                    f.PrintPageHeader(QStringLiteral("TX"), 1);
                }
                for (int line = 0; line < 50; ++line) {
                    doc.SetCurrentX(700);
                    doc.SetCurrentY(1600 + line * 240);
                    doc.PrintText(QStringLiteral("(U) Item %1 of the transmitter's application form page").arg(line));
                }
            }
        });
        return data;
    }();
    return *d;
}

std::unique_ptr<frmPrintSelect> Options()
{
    DemoDataBench& d = Shared();
    auto options = std::make_unique<frmPrintSelect>();
    options->SetConnection(d.connection);
    options->SetDD_Dsp(d.dd.get());
    options->SetLogicalRecordName(QStringLiteral("Certification"));
    options->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert));
    options->Setup();
    options->Box(QStringLiteral("chk1494"))->setChecked(true);
    options->Box(QStringLiteral("chkTXPages"))->setChecked(true);
    return options;
}

// OK to the first page drawn in the preview.
void BM_OkToFirstPreviewPage(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    int pages = 0;
    d.dialogs.OnModal(QStringLiteral("frmPrinter"), [&](QObject* o) {
        auto* w = static_cast<frmPrinterWindow*>(o);
        pages = w->Form().vsPrinter().PageCount();
        w->vp()->resize(900, 1000);
        benchmark::DoNotOptimize(w->vp()->viewport()->grab().cacheKey());
        return ModalAccepted;
    });
    for (auto _ : state) {
        state.PauseTiming();
        auto options = Options();
        state.ResumeTiming();
        options->cmdOK()->click();
    }
    if (pages < 100)
        state.SkipWithError("fewer than 100 pages");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_OkToFirstPreviewPage)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveAsPdf(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    QTemporaryDir dir;
    int pages = 0;
    d.dialogs.OnModal(QStringLiteral("frmPrinter"), [&](QObject* o) {
        auto* w = static_cast<frmPrinterWindow*>(o);
        pages = w->Form().vsPrinter().PageCount();
        for (auto _ : state) {
            d.dialogs.AnswerFile(dir.filePath(QStringLiteral("bench.pdf")));
            w->SaveAsPdf();
        }
        return ModalAccepted;
    });
    Options()->cmdOK()->click();
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SaveAsPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
