// How fast the certification part of a large certification prints: 200 stations with two
// locations each, 400 links with 2,400 requested modes, 30 references, 20 attachments, 100
// trunking assignments and 1,000 findings. Goals: the Full Record Print (certification part and
// Compliance Check Report) laid out and written to PDF under 2 s; the Summary Print under 1 s.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertificationPrint.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ReportItemControls.h"

namespace {

DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        LargeCertification::AddModes(data->connection);
        LargeCertification::AddPrintDetail(data->connection);
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// One printout of the certification with the print's box ticked, written to PDF.
void PrintOnce(benchmark::State& state, bool full)
{
    DemoDataBench& d = Shared();
    QTemporaryDir dir;
    ReportItemControls controls;
    int pages = 0;
    for (auto _ : state) {
        frmPrinter form;
        form.SetConnection(d.connection);
        form.SetDD_Dsp(d.dd.get());
        form.SetItemControls(&controls);
        form.SetLogicalRecordName(QStringLiteral("Certification"));
        form.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert));
        form.Setup();
        form.FullPrint = full;
        form.SummAll = !full;
        form.Compliance = full;
        form.CreatePages(QStringLiteral("FRP"));
        pages = form.vsPrinter().PageCount();
        if (!form.vsPrinter().WritePdf(dir.filePath(QStringLiteral("bench.pdf"))))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
}

void BM_FullRecordPrintToPdf(benchmark::State& state)
{
    PrintOnce(state, true);
}
BENCHMARK(BM_FullRecordPrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_SummaryPrintToPdf(benchmark::State& state)
{
    PrintOnce(state, false);
}
BENCHMARK(BM_SummaryPrintToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
