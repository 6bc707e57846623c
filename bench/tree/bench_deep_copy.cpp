// How fast the tree's deep copy copies a large certification: the 1,000 rows of the benchmark
// certification (200 stations with their transmitters, 200 lines, 400 links), goal under 1 s,
// and the same with its 2,000 modes (4,200 rows), goal under 3 s. Every copy is written for good
// (transaction committed), so each run leaves one more copy behind; the rows copied are counted.
#include <benchmark/benchmark.h>
#include <memory>

#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "shared/modKavloUtilities.h"
#include "tree/TreeDeepCopy.h"

namespace {

constexpr int kCert = LargeCertification::kCert;

// Rows of the tables a certification's copy fills.
long CountRows(const ConnectionPtr& c)
{
    long total = 0;
    for (const char* table : {"Certification", "Stations", "StationTransmitter", "Lines", "Links", "Couplings",
                              "LinkEquipments", "SelStnClasses", "RequestedModes"})
        total += CLng(ddrs::Scalar(c, QStringLiteral("select count(*) from ") + QLatin1String(table)));
    return total;
}

// The demo data with the large certification, without or with its modes.
DemoDataBench& Shared(bool withModes)
{
    static DemoDataBench* sets[2] = {nullptr, nullptr};
    DemoDataBench*& d = sets[withModes ? 1 : 0];
    if (!d) {
        d = new DemoDataBench;
        LargeCertification::Add(d->connection);
        if (withModes)
            LargeCertification::AddModes(d->connection);
        d->MakeDictionary();
    }
    modKavloUtilities::SetDataPath(d->dir.path());
    return *d;
}

void CopyCertification(benchmark::State& state, bool withModes)
{
    DemoDataBench& data = Shared(withModes);
    long copied = 0;
    for (auto _ : state) {
        const long before = CountRows(data.connection);
        TreeDeepCopy engine(*data.dd, data.connection, data.connection);
        engine.SetTemplatePath(QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/Kavlo_Empty.mdb"));
        const QString copy = engine.DoCopy(QStringLiteral("Certification"), QStringLiteral("Certification"),
                                           QStringLiteral("CertificationID = %1").arg(kCert), QString());
        if (copy.isEmpty()) {
            const DialogRecord* shown = data.dialogs.Last();
            state.SkipWithError((shown ? shown->text.toStdString() : std::string("nothing was copied")).c_str());
            break;
        }
        state.PauseTiming();
        copied = CountRows(data.connection) - before;
        state.ResumeTiming();
    }
    state.counters["rows"] = double(copied);
}

BENCHMARK_CAPTURE(CopyCertification, rows_1000, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(CopyCertification, rows_4200_with_modes, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
