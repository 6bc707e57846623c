// How fast the Compliance Check Report of a large certification comes out: the 200-station
// certification with its 1,000 stored findings, filed into CompChkTmp by a stand-in walk. Goal:
// from OK in "Print Options" (the checks not run) to the report's PDF written under 2 s.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertificationPrint.h"
#include "platform/db/Connection.h"
#include "reports/ComplianceReportForm.h"
#include "reports/ui/ComplianceReportOpener.h"
#include "reports/ui/frmPrintSelect.h"
#include "reports/ui/frmPrinterWindow.h"
#include "shared/modAdoUtilities.h"

namespace {

DemoDataBench& Shared() { return LargeCertification::PrintDetailData(); }

// Files every stored finding of the certification, in one statement, as a walk would.
void FileStoredFindings(frmCompChkRpt& form, qint32, int, const RecordsetPtr&)
{
    const ConnectionPtr c = form.Connection();
    // A table filed by an earlier iteration may still be there, and creating it again would fail.
    // On the first pass there may be none to drop, hence the test.
    if (modAdoUtilities::QueryIsValid(QStringLiteral("CompChkTmp"), c))
        c->Execute(QStringLiteral("drop table CompChkTmp"));
    c->Execute(QStringLiteral("create table CompChkTmp (compchk_title TEXT, page_no NUMBER, compchk_category TEXT, "
                              "compchk_name TEXT,  compchk_severity TEXT,  compchk_msg MEMO)"));
    // The inner join leaves out a finding whose check is not in ComplianceCheck. Every row gets
    // page number 1.
    c->Execute(QStringLiteral("insert into CompChkTmp (compchk_title, page_no, compchk_category, compchk_name, "
                              "compchk_severity, compchk_msg) select r.CplSqlKey, 1, k.Category, k.Name, r.Severity, "
                              "r.Message from ComplianceResult r inner join ComplianceCheck k on k.ComplianceCheckID = "
                              "r.ComplianceCheckID where r.LogicalRecordSqlKey = 'CertificationID = %1'")
                   .arg(LargeCertification::kCert));
}

// Only the click on OK is timed. The report window opens as a modal dialog during that click, and
// the handler registered here takes the user's place: it counts the pages, writes the PDF and
// accepts the window.
void BM_OkToCompliancePdf(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    QTemporaryDir dir;
    // Both hooks are static and hold for the whole process, so they must be in place before the
    // first click and are taken out again after the loop.
    ReportOpeners::SetComplianceReportOpener(&ComplianceReportOpener::Open);
    frmCompChkRpt::SetComplianceWalk(&FileStoredFindings);
    int pages = 0;
    // The handler refers to locals of this function, so it may only be called while the function
    // runs.
    d.dialogs.OnModal(QStringLiteral("frmCompChkRpt"), [&](QObject* o) {
        // The cast checks nothing: it relies on the object announced under this name being a
        // frmPrinterWindow.
        auto* w = static_cast<frmPrinterWindow*>(o);
        pages = w->Form().vsPrinter().PageCount();
        if (!w->Form().vsPrinter().WritePdf(dir.filePath(QStringLiteral("compliance.pdf"))))
            state.SkipWithError("the PDF was not written");
        return ModalAccepted;
    });
    for (auto _ : state) {
        state.PauseTiming();
        auto options = std::make_unique<frmPrintSelect>();
        options->SetConnection(d.connection);
        options->SetDD_Dsp(d.dd.get());
        options->SetLogicalRecordName(QStringLiteral("Certification"));
        options->SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert));
        options->Setup();
        // Each box is set explicitly, whatever state Setup left it in, so that the compliance
        // report is the only printout asked for.
        for (const char* box : {"chk1494", "chkFullPrint", "chkSummAll", "chkCert", "chkStatusLog", "chkDiagram"})
            options->Box(QLatin1String(box))->setChecked(false);
        options->Box(QStringLiteral("chkCmpChkRpt"))->setChecked(true);
        state.ResumeTiming();
        options->cmdOK()->click();
    }
    frmCompChkRpt::SetComplianceWalk(nullptr);
    ReportOpeners::SetComplianceReportOpener(nullptr);
    // This also catches a report that never opened: the handler was then not called and the count
    // is still 0. A short report thus counts as an error and not as a fast result.
    if (pages < 100)
        state.SkipWithError("fewer than 100 pages");
    state.counters["pages"] = pages;
}
// Wall clock time, so that waiting for the disk counts as well.
BENCHMARK(BM_OkToCompliancePdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
