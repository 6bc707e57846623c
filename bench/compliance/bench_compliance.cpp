// Compliance runs on a large certification (200 stations, 400 links, 2,000 requested modes):
// each demo check kind alone, and a run of 30 checks (three of each demo check) with the
// forcing of receiver rows and their removal.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"
#include "../support/SizedCertification.h"
#include "compliance/ComplianceRun.h"
#include "compliance/clsComplianceCheck.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/core/Variant.h"
#include "platform/db/Recordset.h"

#include <QDir>

namespace {

DemoDataBench& Data()
{
    static DemoDataBench* d = [] {
        auto* bench = new DemoDataBench;
        QDir(bench->dir.path()).mkpath(QStringLiteral("User"));
        LargeCertification::Add(bench->connection);
        LargeCertification::AddModes(bench->connection);
        // Thirty checks in the category "Bench": the ten demo checks three times over.
        bench->connection->Execute(QStringLiteral(
            "insert into ComplianceCheck (ComplianceCheckID, Name, Category, [Order], LogicalRecordName, EntityName, "
            "QualifyingConditions, Test, Severity, Message, Approved) select ComplianceCheckID + 1000, Name, 'Bench', "
            "[Order], LogicalRecordName, EntityName, QualifyingConditions, Test, Severity, Message, Approved from "
            "ComplianceCheck where ComplianceCheckID <= 10"));
        for (int copy = 2; copy <= 3; ++copy)
            bench->connection->Execute(QStringLiteral(
                "insert into ComplianceCheck (ComplianceCheckID, Name, Category, [Order], LogicalRecordName, EntityName, "
                "QualifyingConditions, Test, Severity, Message, Approved) select ComplianceCheckID + %1, Name, Category, "
                "[Order] + %1, LogicalRecordName, EntityName, QualifyingConditions, Test, Severity, Message, Approved "
                "from ComplianceCheck where ComplianceCheckID between 1001 and 1010").arg(copy * 1000 - 1000));
        for (int copy = 1; copy <= 3; ++copy)
            bench->connection->Execute(QStringLiteral("insert into ComplianceCheckStdCurve (ComplianceCheckStdCurveID, "
                                                      "ComplianceCheckID, StdCurveID) values (%1, %2, 1)")
                                           .arg(2000 + copy)
                                           .arg(copy * 1000 + 1));
        bench->MakeDictionary();
        return bench;
    }();
    return *d;
}

const QString kRecord = QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert);

// One demo check (by its ID) on the large certification.
void BM_CheckKind(benchmark::State& state)
{
    DemoDataBench& d = Data();
    const qint64 id = state.range(0);
    for (auto _ : state) {
        d.connection->Execute(QStringLiteral("delete * from ComplianceResult"));
        clsComplianceCheck check;
        check.SetDD_Dsp(d.dd.get());
        check.SetConnection(d.connection);
        check.SetLogicalRecordSqlKey(kRecord);
        // The flag test of check 3 needs the flag of check 2.
        if (id == 3) {
            check.SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = 2"));
            check.ExecuteComplianceCheck();
        }
        check.SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = %1").arg(id));
        state.SetLabel(check.Name().toStdString());
        benchmark::DoNotOptimize(check.ExecuteComplianceCheck());
    }
}
BENCHMARK(BM_CheckKind)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole run of 30 checks, forcing and clean-up included.
void BM_Run30Checks(benchmark::State& state)
{
    DemoDataBench& d = Data();
    compliance::ComplianceRunner runner(d.connection, d.dd.get());
    compliance::RunRequest request;
    request.logicalRecordName = QStringLiteral("Certification");
    request.logicalRecordSqlKey = kRecord;
    request.categories = {QStringLiteral("Bench")};
    request.summary = compliance::RunRequest::Summary::None;
    for (auto _ : state) {
        compliance::RunResult result;
        if (!runner.Run(request, result) || result.outcomes.size() != 30) {
            state.SkipWithError(("run failed: " + result.error).toStdString().c_str());
            break;
        }
        state.counters["findings"] = double(result.totals.failures + result.totals.warnings + result.totals.notes);
        state.counters["syntax_errors"] = result.totals.syntaxErrors;
    }
}
BENCHMARK(BM_Run30Checks)->Unit(benchmark::kMillisecond)->Iterations(3);

// A condition of n braced calls ("{SETFLAG F1} AND {SETFLAG F2} AND ...") split into its calls
// and its SQL part, as every run and the SQL display do: it should grow in step with n.
void BM_ExtractUserFunctions(benchmark::State& state)
{
    QStringList parts;
    for (int i = 1; i <= state.range(0); ++i)
        parts << QStringLiteral("{SETFLAG F%1}").arg(i);
    const QString condition = parts.join(QStringLiteral(" AND ")) + QStringLiteral(" AND [Certification.Stage] > 1");
    for (auto _ : state) {
        QStringList calls;
        benchmark::DoNotOptimize(clsComplianceCheck::ExtractUserFunctions(condition, calls));
        if (calls.size() != state.range(0))
            state.SkipWithError("calls not all found");
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExtractUserFunctions)->RangeMultiplier(4)->Range(1250, 20000)->Unit(benchmark::kMillisecond)->Complexity();

// Certifications of 20, 200 and 2,000 stations side by side in one database, each station with
// two links (one line per station): the talk-around check reaches the links through the lines
// from either end of each line, so each run should grow with its certification only.
constexpr int kSizedStations[] = {20, 200, 2000};

DemoDataBench& SizedData()
{
    static DemoDataBench* d = [] {
        auto* bench = new DemoDataBench;
        QDir(bench->dir.path()).mkpath(QStringLiteral("User"));
        for (int k = 0; k < 3; ++k)
            AddSizedCertification(bench->connection, 6000 + k, kSizedStations[k], 2 * kSizedStations[k],
                                  200000 + k * 10000, 300000 + k * 10000, 400000 + k * 10000);
        // Every tenth link talks around, so that the check finds something to compare.
        bench->connection->ExecuteNative(
            QStringLiteral("update Links set RxStationID = TxStationID where LinkID >= 400000 and LinkID % 10 = 0"));
        bench->MakeDictionary();
        return bench;
    }();
    return *d;
}

// range(1) 0: without the indexes on the ends of the lines and links, as in a data file made
// before they were.
void BM_LinkCheckBySize(benchmark::State& state)
{
    DemoDataBench& d = SizedData();
    const int k = int(state.range(0));
    for (const char* index : {"Lines_Station1ID ON Lines (Station1ID)", "Lines_Station2ID ON Lines (Station2ID)",
                              "Links_TxStationID ON Links (TxStationID)", "Links_RxStationID ON Links (RxStationID)"}) {
        const QString text = QString::fromLatin1(index);
        d.connection->ExecuteNative(state.range(1) ? QStringLiteral("CREATE INDEX IF NOT EXISTS ") + text
                                                   : QStringLiteral("DROP INDEX IF EXISTS ") + text.section(u' ', 0, 0));
    }
    for (auto _ : state) {
        d.connection->Execute(QStringLiteral("delete * from ComplianceResult"));
        clsComplianceCheck check;
        check.SetDD_Dsp(d.dd.get());
        check.SetConnection(d.connection);
        check.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(6000 + k));
        check.SetComplianceSqlKey(QStringLiteral("ComplianceCheckID = 10"));
        benchmark::DoNotOptimize(check.ExecuteComplianceCheck());
    }
    state.counters["stations"] = kSizedStations[k];
    state.counters["indexed"] = double(state.range(1));
    // The same findings with the indexes and without them.
    state.counters["results"] = CLng(ddrs::Scalar(d.connection, QStringLiteral("select count(*) from ComplianceResult")));
    state.counters["database_stations"] = CLng(ddrs::Scalar(d.connection, QStringLiteral("select count(*) from Stations")));
}
BENCHMARK(BM_LinkCheckBySize)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
