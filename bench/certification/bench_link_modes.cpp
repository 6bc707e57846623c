// The link editor on a large certification: the Available Modes of a link whose transmitter has
// 500 frequencies, 3 powers and 2 emission designators each, with their in-band codes.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"
#include "certification/LinkEditorStore.h"

namespace {

constexpr int kTx = 9999;
constexpr int kLink = 80000;  // the first bench link: station 50000 to 50001

// 500 frequencies of the transmitter kTx on station 50000 (tuned ranges across the fixed-service
// bands and single frequencies between them), 3 powers, 2 designators each; 4,000 requested modes
// spread over the 400 links, ten of them on the measured link.
void AddModes(const ConnectionPtr& c)
{
    using LargeCertification::kLinks;
    c->BeginTrans();
    c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, Approved, Timestamp) values "
                              "(%1, 'BENCH-500', 'M-500', 'Unapproved', '2026-01-01 00:00:00')").arg(kTx));
    c->Execute(QStringLiteral("update StationTransmitter set TxID = %1 where StationID = 50000").arg(kTx));
    c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, 1)").arg(61000).arg(50000));
    c->Execute(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) values (%1, %2, 1)").arg(61001).arg(50001));
    c->Execute(QStringLiteral("insert into StationReceiver (StationReceiverID, StationID, RxID) values (%1, %2, 1)").arg(62001).arg(50001));
    for (int p = 0; p < 3; ++p)
        c->Execute(QStringLiteral("insert into TxPower (PowerID, TxID, Power, PowerType) values (%1, %2, %3, 'M')")
                       .arg(90000 + p).arg(kTx).arg(10 * (p + 1)));
    for (int f = 0; f < 500; ++f) {
        const int id = 91000 + f;
        const double low = 1e9 + f * 20e6;
        if (f % 2 == 0)
            c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, LowTuned, HighTuned) values "
                                      "(%1, %2, 0, %3, %4)").arg(id).arg(kTx).arg(low, 0, 'f', 0).arg(low + 15e6, 0, 'f', 0));
        else
            c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, FixedFreq) values (%1, %2, 1, %3)")
                           .arg(id).arg(kTx).arg(low, 0, 'f', 0));
        for (int e = 0; e < 2; ++e)
            c->Execute(QStringLiteral("insert into TxEmDes (TxEmDesID, TxFreqID, EmDes, NecessaryBW) values (%1, %2, '%3', %4)")
                           .arg(id * 2 + e).arg(id).arg(e ? "25K0F3E" : "2M00D7W").arg(e ? 25000 : 2000000));
    }
    c->Execute(QStringLiteral("insert into SelRadioSrvc (LineID, RadioService) values (70000, 'Fixed')"));
    c->Execute(QStringLiteral("insert into SelStnClasses (LineID, LinkID, RadioService, StationClassCode) values "
                              "(70000, %1, 'Fixed', 'FX')").arg(kLink));
    for (int l = 0; l < kLinks; ++l) {
        const int link = 80000 + l;
        c->Execute(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID) values (%1, %2, %3, %4)")
                       .arg(100000 + l).arg(link).arg(l == 0 ? 60000 : 60000 + l % 200).arg(l == 0 ? 61000 : 0));
        c->Execute(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID) values (%1, %2, %3, %4)")
                       .arg(110000 + l).arg(100000 + l).arg(l == 0 ? 62001 : 0).arg(l == 0 ? 61001 : 0));
        for (int m = 0; m < 10; ++m) {
            const int f = 91000 + m * 2;
            const double low = 1e9 + m * 2 * 20e6;
            c->Execute(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, PowerID, TxFreqID, TxEmDesID, LineID, "
                                      "RadioService, LowFreq, HighFreq, InBand) values (%1, %2, 90000, %3, %4, 70000, 'Fixed', "
                                      "%5, %6, 0)")
                           .arg(120000 + l * 10 + m).arg(110000 + l).arg(f).arg(f * 2)
                           .arg(low + 1e6, 0, 'f', 0).arg(low + 2e6, 0, 'f', 0));
        }
    }
    c->CommitTrans();
}

void BM_AvailableModesOf500Frequencies(benchmark::State& state)
{
    DemoDataBench d;
    LargeCertification::Add(d.connection);
    AddModes(d.connection);
    d.MakeDictionary();
    LinkEditor::LinkEditorStore store(*d.dd, d.connection, QStringLiteral("CertificationID = 5000"), {});
    store.SetToaSqlKey(QStringLiteral("ToaID = 1"));
    LinkEditor::LinkData link;
    QString message;
    store.LoadLink(kLink, &link, &message);
    const LinkEditor::Combination combination{60000, 61000, 62001, 61001};
    std::size_t rows = 0;
    for (auto _ : state) {
        const LinkModes::AllocatedBands bands = store.Bands({QStringLiteral("FX")}, QStringLiteral("Fixed"));
        const LinkModes::ModeLayout layout = store.LoadModes(100000, combination, QStringLiteral("Fixed"), QStringLiteral("FX"), bands);
        rows = layout.available.size() + layout.selected.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_AvailableModesOf500Frequencies)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
