// How fast the closing pages of a large certification print: 200 stations (two accepted
// locations each), 400 links with station classes, 2,400 accepted modes over 50 transmitters,
// 30 references, 20 attachments, 10 recommendations and 5,000 status log rows. Goals, each laid
// out and written to PDF: the support certificate under 2 s; the regulator's page (2,400 remarks
// lines), the status log and the line diagram each under 1 s.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertificationPrint.h"
#include "reports/frmPrinter.h"
#include "reports/ui/ReportItemControls.h"

#include <functional>

namespace {

// Every mode and location accepted, recommendations and a long status log.
void AddApproval(const ConnectionPtr& c)
{
    // One transaction holds the four updates and the 5,010 inserts, so they become permanent
    // together at CommitTrans.
    c->BeginTrans();
    // No where clause: the demo's own modes are accepted along with the generated ones. The
    // accepted range is copied from the requested one, so the modes must exist before this runs;
    // modes added later would stay as they were.
    c->Execute(QStringLiteral("update RequestedModes set Accepted = 1, AcceptedLowFreq = LowFreq, AcceptedHighFreq = "
                              "HighFreq, AcceptedPower = 10"));
    c->Execute(QStringLiteral("update StationLocation set Accepted = 1"));
    c->Execute(QStringLiteral("update StageLocation set Accepted = 1"));
    // {Stage} goes into the database as plain text, since QString::arg only replaces markers of
    // the form %1.
    c->Execute(QStringLiteral("update Certification set Stage = 3, RecommendationsPreamble = 'The subcommittee "
                              "recommends for stage {Stage}:', ApprovalStatement = 'This office certifies stage "
                              "{Stage} spectrum support.' where CertificationID = %1")
                   .arg(LargeCertification::kCert));
    // IDs run from 90000 to 90009. Marker %3 occurs twice, so one argument sets both Ord and the
    // number in the text: i = 0 gives Ord 1 and "Recommendation 1".
    for (int i = 0; i < 10; ++i)
        c->Execute(QStringLiteral("insert into ApprovalComment (ApprovalCommentID, CertificationID, Ord, Comment) "
                                  "values (%1, %2, %3, 'Recommendation %3 on the use of the band.')")
                       .arg(90000 + i)
                       .arg(LargeCertification::kCert)
                       .arg(i + 1));
    // All rows carry the same timestamp, so only Ord (0 to 4999) tells them apart. Every tenth row
    // has a description, 500 in all; the quotes belong to the argument so that Null can go in
    // unquoted.
    for (int i = 0; i < 5000; ++i)
        c->Execute(QStringLiteral("insert into CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, "
                                  "Description) values (%1, '2025-01-01 00:00:00', %2, 'MODIFIED BY', 'AR', %3)")
                       .arg(LargeCertification::kCert)
                       .arg(i)
                       .arg(i % 10 == 0 ? QStringLiteral("'Changed the modes of the northern links.'")
                                        : QStringLiteral("Null")));
    c->CommitTrans();
}

// Builds the data on the first call and returns the same object afterwards; it is never deleted.
// The order matters: AddModes reads the links made by Add, AddApproval updates rows already there,
// and MakeDictionary comes after all rows are in.
DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        LargeCertification::Add(data->connection);
        LargeCertification::AddModes(data->connection);
        LargeCertification::AddPrintDetail(data->connection);
        AddApproval(data->connection);
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// Times the whole path from an empty form to the written PDF; `flags` switches on the part to
// print and is the only difference between the four benchmarks.
void PrintOnce(benchmark::State& state, const std::function<void(frmPrinter&)>& flags)
{
    // Fetched before the loop, so building the data set in the first benchmark is not timed.
    DemoDataBench& d = Shared();
    QTemporaryDir dir;
    // Declared outside the loop because each form is handed its address and must not outlive it.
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
        flags(form);
        form.CreatePages(QString());
        // The count of the last pass is the one reported. Each pass writes to the same path, and
        // the folder goes when the function returns.
        pages = form.vsPrinter().PageCount();
        if (!form.vsPrinter().WritePdf(dir.filePath(QStringLiteral("bench.pdf"))))
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = pages;
}

void BM_SupportCertificateToPdf(benchmark::State& state)
{
    PrintOnce(state, [](frmPrinter& f) { f.CertofSS = true; });
}
// One pass, judged by elapsed time rather than processor time, so waiting on the disk counts too.
BENCHMARK(BM_SupportCertificateToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_RegulatorsPageToPdf(benchmark::State& state)
{
    PrintOnce(state, [](frmPrinter& f) { f.DARE = true; });
}
BENCHMARK(BM_RegulatorsPageToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_StatusLogToPdf(benchmark::State& state)
{
    PrintOnce(state, [](frmPrinter& f) { f.PrintStatusLog = true; });
}
BENCHMARK(BM_StatusLogToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_LineDiagramToPdf(benchmark::State& state)
{
    PrintOnce(state, [](frmPrinter& f) { f.PrintDiagram = true; });
}
BENCHMARK(BM_LineDiagramToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
