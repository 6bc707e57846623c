// A large table of allocation: 1,000 bands, 60 radio services, 200 station classes each
// allocated in 10 bands, 100 station types and 2,000 station-class rules (a viewer listing of
// about 20,000 rows). Goals: the editor's working copies under 1 s, the save under 2 s, the
// viewer's listing under 1 s.
#include "../support/DemoDataBench.h"
#include "allocation/AllocationListing.h"
#include "allocation/ToaSave.h"
#include "allocation/clsToaWorkspace.h"
#include "platform/core/Variant.h"
#include "shared/modAdoUtilities.h"

#include <benchmark/benchmark.h>

namespace {

// The sizes multiply: 200 classes in 10 bands give 2,000 class and band rows, and 10 rules for
// each class turn them into the 20,000 rows the listing is measured on.
constexpr int kBands = 1000, kServices = 60, kClasses = 200, kTypes = 100, kBandsPerClass = 10, kRulesPerClass = 10;

// Wraps at kTypes, so callers may pass an index past the last type: 209 gives "Type 009", a type
// that exists.
QString BenchType(int i) { return QStringLiteral("Type %1").arg(i % kTypes, 3, 10, QLatin1Char('0')); }

// Builds the database on the first call and hands the same one to each benchmark here, so what one
// benchmark stores is there for those that run after it. It is held by a static pointer and not
// deleted.
DemoDataBench& Large()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        const ConnectionPtr& c = data->connection;
        // Thousands of single-row inserts share one transaction, which spares a commit for each of
        // them. It is committed before the dictionary is made.
        c->BeginTrans();
        c->ExecuteNative("delete from TableOfAllocation");
        // The rows already in these tables go first, so that the generated IDs and names meet no
        // others and the sizes above hold exactly.
        for (const char* t : {"AllocationFrequency", "AllocationRadioService", "AllocationStationClass", "RadioService",
                              "StationClass", "StationPalette", "StationType", "StationTypeLink", "RSStnClass"})
            c->ExecuteNative(QStringLiteral("delete from ") + QLatin1String(t));
        c->ExecuteNative("insert into TableOfAllocation (ToaID, ToaName, CoordinationID, Approved, Timestamp) values "
                   "(1, 'Large', 'J/F 12', 'Unapproved', '2026-01-01 00:00:00')");
        // Neighbouring bands share a limit: band 1 runs from 0 to 1000000 and band 2 starts at
        // 1000000. The 'f' format with no decimals keeps large limits out of exponent notation in
        // the SQL text.
        for (int b = 0; b < kBands; ++b)
            c->ExecuteNative(QStringLiteral("insert into AllocationFrequency values (1, %1, %2, %3)")
                           .arg(b + 1).arg(b * 1e6, 0, 'f', 0).arg((b + 1) * 1e6, 0, 'f', 0));
        for (int s = 0; s < kServices; ++s)
            c->ExecuteNative(QStringLiteral("insert into RadioService values (1, 'Service %1', 'Radio service %1')").arg(s));
        c->ExecuteNative("insert into StationPalette values (1, 'Palette', 'p.bmp', 1)");
        for (int t = 0; t < kTypes; ++t) {
            c->ExecuteNative(QStringLiteral("insert into StationType values (1, '%1', 'Palette', 's.bmp', 'g.bmp', 'd')").arg(BenchType(t)));
            // The links form a ring, as BenchType wraps: "Type 099" is linked to "Type 000".
            c->ExecuteNative(QStringLiteral("insert into StationTypeLink values (1, '%1', '%2')").arg(BenchType(t), BenchType(t + 1)));
        }
        int rule = 0;
        for (int k = 0; k < kClasses; ++k) {
            c->ExecuteNative(QStringLiteral("insert into StationClass values (1, 'C%1', 'Class %1', 0, 'd')").arg(k));
            for (int b = 0; b < kBandsPerClass; ++b) {
                // Spreads a class over ten different bands: 97 and 1,000 have no common factor, so
                // steps of 97 do not meet again within a class. Class 0 gets bands 1, 98, 195 and
                // so on up to 874; class 199 ends at (995 + 873) % 1000 + 1 = 869.
                const int band = (k * 5 + 97 * b) % kBands + 1;
                c->ExecuteNative(QStringLiteral("insert into AllocationStationClass values (1, %1, 'C%2')").arg(band).arg(k));
                // Classes 60 apart have the same service, so with other constants a band and
                // service pair could come up twice; "or ignore" then skips a row that breaks a
                // unique key instead of stopping the load.
                c->ExecuteNative(QStringLiteral("insert or ignore into AllocationRadioService values (1, %1, 'Service %2', 'P')")
                               .arg(band).arg(k % kServices));
            }
            // A rule names the service its class was given above and two neighbouring types, a
            // pair that StationTypeLink holds. Rule IDs run on across the classes, from 1 to
            // 2,000.
            for (int r = 0; r < kRulesPerClass; ++r)
                c->ExecuteNative(QStringLiteral("insert into RSStnClass values (%1, 1, '%2', '%3', 'Service %4', 'C%5')")
                               .arg(++rule).arg(BenchType(k + r), BenchType(k + r + 1)).arg(k % kServices).arg(k));
        }
        c->CommitTrans();
        data->MakeDictionary();
        data->rights.AddAccessRight(clsAccessRights::Certifier());
        return data;
    }();
    return *d;
}

QString CurrentKey()
{
    // Read anew on each call instead of being fixed at 1, so the key follows if a save has left a
    // table with a higher ID.
    return QStringLiteral("ToaID = ") + CStr(modAdoUtilities::ScalarQuery(Large().connection, "select max(ToaID) from TableOfAllocation"));
}

void BM_EditorWorkingCopies(benchmark::State& state)
{
    DemoDataBench& d = Large();
    for (auto _ : state) {
        // The workspace is made and destroyed inside the timed loop, so both count towards the
        // time. The key has to be set before the copies are made, and the copies made before their
        // recordsets are opened.
        clsToaWorkspace w(d.connection, d.dd.get());
        w.SetToaSqlKey(CurrentKey());
        w.MakeWorkingCopies();
        w.OpenWorkingRecordSets();
        benchmark::DoNotOptimize(w.RSStnClassRecordSet->RecordCount());
    }
}
BENCHMARK(BM_EditorWorkingCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveToa(benchmark::State& state)
{
    DemoDataBench& d = Large();
    for (auto _ : state) {
        // Making and opening the working copies has its own benchmark above, so it is kept out of
        // the time of the save. The workspace still ends with the timer running.
        state.PauseTiming();
        clsToaWorkspace w(d.connection, d.dd.get());
        w.SetToaSqlKey(CurrentKey());
        w.MakeWorkingCopies();
        w.OpenWorkingRecordSets();
        state.ResumeTiming();
        const ToaSave::Outcome out = ToaSave::SaveToa(w, {"Large", QString(), "J/F 12", "Unapproved"}, true);
        if (!out.saved)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_SaveToa)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ViewerListing(benchmark::State& state)
{
    // After BM_SaveToa has run on the same database, this lists whichever table CurrentKey then
    // finds to be the newest.
    DemoDataBench& d = Large();
    for (auto _ : state) {
        state.PauseTiming();
        // Without the table of the pass before, Prepare cannot gain from work already done, and
        // the passes stay comparable.
        modAdoUtilities::DropTable("HelpFreqAllocTable", d.connection);
        const QString key = CurrentKey();
        state.ResumeTiming();
        AllocationListing::Prepare(d.connection, key);
        benchmark::DoNotOptimize(AllocationListing::Query(d.connection, {})->RecordCount());
    }
    // Counted after the loop, outside the time, from the table the last pass left. It shows
    // whether the listing really had the intended size.
    state.counters["rows"] = double(CLng(modAdoUtilities::ScalarQuery(d.connection, "select count(*) from HelpFreqAllocTable")));
}
BENCHMARK(BM_ViewerListing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
