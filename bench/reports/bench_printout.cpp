// How fast a large certification prints: 200 stations sharing 50 transmitters, 50 receivers and
// 50 antennas with realistic child rows, each piece of equipment on its application form page,
// most with a data overflow page. Goals: from OK in "Print Options" to the preview's first page
// under 2 s; Save as PDF under 2 s; all application form pages laid out and written to PDF under
// 2 s; one transmitter whose every list overflows (2,000 frequencies, 500 designators) under 0.5 s.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertification.h"
#include "platform/print/ui/PrintPreview.h"
#include "reports/ui/ReportItemControls.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"

namespace {

DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        LargeCertification::AddEquipmentDetail(data->connection);
        LargeCertification::AddOverflowingTransmitter(data->connection);
        data->MakeDictionary();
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

// The application form pages of a certification laid out by the report form and written to PDF.
int PrintApplicationPages(int certification, bool all, const QString& pdf)
{
    DemoDataBench& d = Shared();
    ReportItemControls controls;
    frmPrinter form;
    form.SetConnection(d.connection);
    form.SetDD_Dsp(d.dd.get());
    form.SetItemControls(&controls);
    form.SetLogicalRecordName(QStringLiteral("Certification"));
    form.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(certification));
    form.Setup();
    form.TXPages = true;
    form.RXPages = form.AntPages = all;
    form.CreatePages(QStringLiteral("1494"));
    form.vsPrinter().EndDoc();
    form.vsPrinter().WritePdf(pdf);
    return form.vsPrinter().PageCount();
}

void BM_ApplicationPagesToPdf(benchmark::State& state)
{
    Shared();   // the data set is made once, outside the measured time
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state)
        pages = PrintApplicationPages(LargeCertification::kCert, true, dir.filePath(QStringLiteral("pages.pdf")));
    if (pages < 150)
        state.SkipWithError("fewer than 150 pages");
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ApplicationPagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

void BM_OverflowingTransmitterToPdf(benchmark::State& state)
{
    Shared();   // the data set is made once, outside the measured time
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state)
        pages = PrintApplicationPages(LargeCertification::kOverflowCert, false, dir.filePath(QStringLiteral("tx.pdf")));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_OverflowingTransmitterToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
