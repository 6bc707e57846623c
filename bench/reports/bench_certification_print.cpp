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

// The demo's classified certification with range(0) kB of words in each of the texts of its
// security block (the author, the reason and the declassification instructions, as another
// program or an older file can store them), its Full Record Print laid out: it should grow with
// the text's length, not its square.
void BM_LongSecurityTextsPrint(benchmark::State& state)
{
    static DemoDataBench* demo = [] {
        auto* d = new DemoDataBench;
        d->MakeDictionary();
        return d;
    }();
    QString words;
    for (int i = 0; words.size() < state.range(0) * 1000; ++i)
        words += QStringLiteral("word%1 ").arg(i % 1000);
    words = words.left(int(state.range(0)) * 1000);
    demo->connection->ExecuteNative(QStringLiteral("update Certification set OrigClassAuthor = '%1', ReasonforClass = "
                                                   "'%1', DeclassInstructions = '%1', DeclassDate = NULL where "
                                                   "CertificationID = 2")
                                        .arg(words));
    ReportItemControls controls;
    int pages = 0;
    for (auto _ : state) {
        frmPrinter form;
        form.SetConnection(demo->connection);
        form.SetDD_Dsp(demo->dd.get());
        form.SetItemControls(&controls);
        form.SetLogicalRecordName(QStringLiteral("Certification"));
        form.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = 2"));
        form.Setup();
        form.FullPrint = true;
        form.CreatePages(QStringLiteral("FRP"));
        pages = form.vsPrinter().PageCount();
    }
    state.counters["kB_per_text"] = double(state.range(0));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_LongSecurityTextsPrint)->Arg(5)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
