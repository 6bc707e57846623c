// How fast the tree's certification commands build their lists: the existing-station list over
// 10,000 stations in 1,000 certifications, each station with a transmitter, a receiver and an
// antenna (goal: under 1 s), and the link offer of a certification with 200 stations and 400
// links (goal: under 0.3 s).
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "../support/BenchLinks.h"
#include "../support/DemoDataBench.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "tree/TreeExistingStation.h"
#include "tree/TreeStructure.h"

namespace {

constexpr int kCerts = 1000;
constexpr int kStationsPerCert = 10;
// This key lies below the 10000 to 10999 of the other certifications, so the one with links cannot
// clash with them.
constexpr int kLinkCert = 5000;
constexpr int kLinkStations = 200;
constexpr int kLinks = 400;

// Built on the first call and kept for the whole process: the static's initializer runs once, and
// both benchmarks read the same data. They call this before their loops, so that the inserts are
// not timed.
DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        ConnectionPtr c = data->connection;
        // One transaction spans the more than 41,000 inserts; otherwise each statement would be a
        // transaction of its own.
        c->BeginTrans();
        // The three kinds can share the key numbers 9000 to 9099 because each has its own table.
        // The join rows below count on exactly these 100 keys.
        for (int e = 0; e < 100; ++e) {
            c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp) values "
                                      "(%1, 'TX-%1', 'Unapproved', '2026-01-01 00:00:00')")
                           .arg(9000 + e));
            c->Execute(QStringLiteral("insert into Receiver (RxID, RxNomenclature, Approved, Timestamp) values "
                                      "(%1, 'RX-%1', 'Unapproved', '2026-01-01 00:00:00')")
                           .arg(9000 + e));
            c->Execute(QStringLiteral("insert into Antenna (AntID, AntNomenclature, Approved, Timestamp) values "
                                      "(%1, 'ANT-%1', 'Unapproved', '2026-01-01 00:00:00')")
                           .arg(9000 + e));
        }
        for (int k = 0; k < kCerts; ++k) {
            const int cert = 10000 + k;
            c->Execute(QStringLiteral("insert into Certification (CertificationID, Agency, System, Approved, "
                                      "AppSecurity, Timestamp) values (%1, 'AF', 'System %1', 'Unapproved', 'U', "
                                      "'2026-01-01 00:00:00')")
                           .arg(cert));
            for (int s = 0; s < kStationsPerCert; ++s) {
                // Unique as long as s stays below kStationsPerCert: k = 3 and s = 4 give 100034,
                // and the last station is 109999.
                const int id = 100000 + k * kStationsPerCert + s;
                c->Execute(QStringLiteral("insert into Stations (StationID, CertificationID, Name, SID, Data) values "
                                          "(%1, %2, 'Station %3', 'Fixed', 1)")
                               .arg(id)
                               .arg(cert)
                               .arg(s));
                // A station has one row in each join table, so its own key can serve as the row's
                // key too. The last two digits choose the equipment: station 100234 gets
                // transmitter, receiver and antenna 9034, and each piece is used by 100 stations.
                for (const char* join : {"StationTransmitter (StationTransmitterID, StationID, TxID)",
                                         "StationReceiver (StationReceiverID, StationID, RxID)",
                                         "StationAntenna (StationAntennaID, StationID, AntID)"})
                    c->Execute(QStringLiteral("insert into %1 values (%2, %2, %3)")
                                   .arg(QLatin1String(join))
                                   .arg(id)
                                   .arg(9000 + id % 100));
            }
        }
        c->Execute(QStringLiteral("insert into Certification (CertificationID, Approved, AppSecurity, Timestamp) "
                                  "values (%1, 'Unapproved', 'U', '2026-01-01 00:00:00')")
                       .arg(kLinkCert));
        for (int s = 0; s < kLinkStations; ++s)
            c->Execute(QStringLiteral("insert into Stations (StationID, CertificationID, Name, SID, Data) values "
                                      "(%1, %2, 'Link Station %3', 'Fixed', 1)")
                           .arg(50000 + s)
                           .arg(kLinkCert)
                           .arg(s));
        // The start key 50000 and the station count must match the loop above, which creates the
        // stations the links refer to.
        AddBenchLinks(c, 50000, kLinkStations, kLinks, 70000, 80000);
        c->CommitTrans();
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// The list is built and every row read, as the pick list reads them.
void BM_ExistingStationList(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    for (auto _ : state) {
        // Constructed inside the loop, so that building the list is timed along with reading it.
        TreeExistingStation::PlatformTable table(d.connection);
        RecordsetPtr rows = table.Rows();
        long n = 0;
        // The text lengths are summed and handed to DoNotOptimize, so that the compiler cannot
        // drop the reads as unused.
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            n += ddrs::Text(rows, QStringLiteral("Equipments")).size();
        ddrs::Close(rows);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ExistingStationList)->Unit(benchmark::kMillisecond);

void BM_LinkOffer(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    for (auto _ : state) {
        // Constructed before the query below, which reads tmpAvailableLink over the same
        // connection, and kept in scope until the rows are closed.
        TreeStructure::OfferTable offer(d.connection, kLinkCert, 1);
        RecordsetPtr rows = ddrs::OpenReadOnly(d.connection, QStringLiteral("select * from tmpAvailableLink"));
        long n = 0;
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows))
            ++n;
        ddrs::Close(rows);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(offer.Count());
    }
}
BENCHMARK(BM_LinkOffer)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that a QCoreApplication is alive while the benchmarks
// run. Shared is first called from inside a benchmark, so its database work also comes after this
// object exists.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
