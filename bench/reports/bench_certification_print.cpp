// How fast the certification part of a large certification prints: 200 stations with two
// locations each, 400 links with 2,400 requested modes, 30 references, 20 attachments, 100
// trunking assignments and 1,000 findings. Goals: the Full Record Print (certification part and
// Compliance Check Report) laid out and written to PDF under 2 s; the Summary Print under 1 s;
// the compliance walk fills CompChkTmp under 0.5 s.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertificationPrint.h"
#include "reports/ComplianceWalk.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ReportItemControls.h"

namespace {

DemoDataBench& Shared() { return LargeCertification::PrintDetailData(); }

// The report form on the large certification, as the print selection sets it up.
void SetUpForm(frmPrinter& form, DemoDataBench& d, ReportItemControls& controls)
{
    form.SetConnection(d.connection);
    form.SetDD_Dsp(d.dd.get());
    form.SetItemControls(&controls);
    form.SetLogicalRecordName(QStringLiteral("Certification"));
    form.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert));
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
        SetUpForm(form, d, controls);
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

void BM_ComplianceWalkFillsCompChkTmp(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    ReportItemControls controls;
    for (auto _ : state) {
        frmPrinter form;
        SetUpForm(form, d, controls);
        form.Compliance = true;
        form.Setup();
        if (!ComplianceWalk::PrintDetail(form, 0, 1, nullptr))
            state.SkipWithError("the certification was not walked");
    }
    RecordsetPtr count = std::make_shared<db::Recordset>();
    count->Open(QStringLiteral("select count(*) as N from CompChkTmp"), d.connection, db::adOpenStatic,
                db::adLockReadOnly, db::adCmdText);
    state.counters["rows"] = CLng(count->Fields(QStringLiteral("N")).Value());
}
BENCHMARK(BM_ComplianceWalkFillsCompChkTmp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
