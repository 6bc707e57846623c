// The approval windows at scale: the approval window of a certification with 200 stations and
// 2,000 requested modes opened (goal: under 1 s), all modes accepted and applied (goal: under
// 1 s), and the status log window of a certification with 5,000 rows (goal: under 0.3 s).
#include <QApplication>
#include <QPushButton>

#include "approval/clsStatusLogger.h"
#include "approval/ui/frmCertify.h"
#include "approval/ui/frmStatusLog.h"
#include "controls/frmUnitsConverter.h"
#include "platform/grid/FlexGrid.h"
#include "shell/DictionaryUnitsLink.h"
#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "../support/LargeCertificationModes.h"

namespace {

// Also the lower bound that the status log benchmark checks its grid against.
constexpr int kLogRows = 5000;

// Holds the database and the objects an approval window is wired to. The order of the members
// matters: link is made from the dictionary in data and from converter, so it is declared after
// both and destroyed before them.
struct Fixture {
    DemoDataBench data;
    frmUnitsConverter converter;
    std::unique_ptr<DictionaryUnitsLink> link;
    clsStatusLogger logger;
    QString key = QStringLiteral("CertificationID = ") + QString::number(LargeCertification::kCert);
    Fixture()
    {
        LargeCertification::Add(data.connection);
        LargeCertification::AddFixedModes(data.connection);
        // Five modes on each of the 400 links: 2,000 in all.
        data.connection->ExecuteNative(QStringLiteral("delete from RequestedModes where ReqModeID between 200000 and 299999 "
                                                      "and (ReqModeID - 200000) % 10 >= 5"));
        // The recursive query counts i from 1 to 5,000 and writes the log in one statement.
        // Timestamps lie an hour apart, so no two are equal. Each third row is a remark, such as i
        // = 3 with "Remark 3"; the others have an empty description.
        data.connection->ExecuteNative(
            QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) "
                           "insert into CertificationStatusLog (CertificationID, Timestamp, Ord, Status, Agency, Description) "
                           "select %2, datetime('2020-01-01', '+' || i || ' hours'), 1, case when i % 3 = 0 then "
                           "'COMMENT BY' else 'MODIFIED BY' end, 'DARE', case when i % 3 = 0 then 'Remark ' || i else '' end "
                           "from k")
                .arg(kLogRows)
                .arg(LargeCertification::kCert));
        data.rights.AddAccessRight(QStringLiteral("ReviewEngineer"));
        data.rights.AddAccessRight(QStringLiteral("Certifier"));
        // Has to come before the units link and the logger are attached, as both steps dereference
        // data.dd.
        data.MakeDictionary();
        link = std::make_unique<DictionaryUnitsLink>(*data.dd, converter);
        logger.SetConnection(data.connection);
        logger.SetAgencyCode(QStringLiteral("DARE"));
        data.dd->SetStatusLogger(&logger);
    }
    // Returns a window that is wired up but not yet set up, so that a benchmark can call Setup
    // inside or outside its timed part. The window gets plain pointers into the fixture and must
    // not outlive it.
    std::unique_ptr<frmCertify> Window()
    {
        auto w = std::make_unique<frmCertify>();
        w->SetConnection(data.connection);
        w->SetDD_Dsp(data.dd.get());
        w->SetUnitsConverter(&converter);
        w->SetAccessRights(&data.rights);
        w->SetLogicalRecordSqlKey(key);
        return w;
    }
};

Fixture& Shared()
{
    // Made on the first call, so nothing in it is created before main runs. The benchmarks share
    // it, including what the approval stores.
    static Fixture f;
    return f;
}

void BM_ApprovalWindowSetup(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        std::unique_ptr<frmCertify> w = f.Window();
        // If Setup fails, the grid is not looked at. The expected 2,001 is one row more than the
        // 2,000 modes, as in the log check with kLogRows + 1.
        if (!w->Setup() || w->ModesGrid()->Rows() != 2001)
            state.SkipWithError("the modes are not all shown");
    }
}
BENCHMARK(BM_ApprovalWindowSetup)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ApprovalAcceptAllAndApply(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        // Opening the window is measured by the benchmark above; here the time covers the two
        // clicks and the check after them.
        state.PauseTiming();
        std::unique_ptr<frmCertify> w = f.Window();
        w->Setup();
        state.ResumeTiming();
        w->AcceptAllButton()->click();
        w->ApplyButton()->click();
        if (w->ApplyButton()->isEnabled() || w->Canceled())
            state.SkipWithError("the approval was not stored");
    }
}
// Limited to one pass because the approval is stored in the shared database: a second pass would
// open modes that are already accepted.
BENCHMARK(BM_ApprovalAcceptAllAndApply)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StatusLogWindow(benchmark::State& state)
{
    Fixture& f = Shared();
    for (auto _ : state) {
        frmStatusLog w;
        w.SetConnection(f.data.connection);
        w.SetDD_Dsp(f.data.dd.get());
        w.SetLogicalRecordSqlKey(f.key);
        // A lower bound and not an exact count, since the shared log may hold rows beyond the
        // 5,000 generated ones, such as entries from an approval that ran before.
        if (!w.Setup() || w.Grid()->Rows() < kLogRows + 1)
            state.SkipWithError("the log is not all shown");
    }
}
BENCHMARK(BM_StatusLogWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
