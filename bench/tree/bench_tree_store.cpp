// How fast storing a changed frequency is when many certifications built requested modes on it:
// one transmitter used by 100 certifications with 50 modes each on the same frequency. Goal:
// the store, with the 5,000 modes and their dependants deleted, takes under 0.5 s.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

#include "../support/BenchTreeView.h"
#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "tree/ui/frmTreeView.h"

namespace {

constexpr int kTx = 9100;
constexpr int kFreq = 9100;
constexpr int kCerts = 100;
constexpr int kModesPerCert = 50;

// Lays out, once per process, what the modes hang on but no modes: a store deletes them, so
// AddModes puts them in again before each pass.
DemoDataBench& Shared()
{
    static DemoDataBench* d = [] {
        auto* data = new DemoDataBench;
        ConnectionPtr c = data->connection;
        c->BeginTrans();
        c->ExecuteNative(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, Approved, Timestamp, "
                                        "TxRadarComm, CoordinationID) values (%1, 'BENCH-TX', 'M-1', 'Unapproved', "
                                        "'2026-01-01 00:00:00', 'C', 'J/F 12')")
                             .arg(kTx));
        c->ExecuteNative(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd) values (%1, %2, "
                                        "150000000, 1)")
                             .arg(kFreq)
                             .arg(kTx));
        // One number serves as the key in all seven tables filled here: for i = 7, the
        // certification, station, line, link, coupling and link equipment are all 6007. A
        // reference to a parent row can therefore reuse %1.
        for (int i = 0; i < kCerts; ++i) {
            const int id = 6000 + i;
            c->ExecuteNative(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, "
                                            "AppSecurity, SpHandCode, Timestamp) values (%1, '26/%1', 'Unapproved', "
                                            "'U', 'A', '2026-01-01 00:00:00')")
                                 .arg(id));
            c->ExecuteNative(QStringLiteral("insert into Stations (StationID, CertificationID, Name, SID, Data) values "
                                            "(%1, %1, 'Site', 'Fixed', 1)")
                                 .arg(id));
            // All 100 stations point to the one transmitter, which is what ties a single frequency
            // to every certification added here.
            c->ExecuteNative(QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) "
                                            "values (%1, %1, %2)")
                                 .arg(id)
                                 .arg(kTx));
            c->ExecuteNative(QStringLiteral("insert into Lines (LineID, Station1ID, Station2ID) values (%1, %1, %1)")
                                 .arg(id));
            c->ExecuteNative(QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID) values "
                                            "(%1, %1, %1, %1)")
                                 .arg(id));
            // TransmitterID receives the key of the StationTransmitter row, 6007 for i = 7, and
            // not kTx.
            c->ExecuteNative(QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID) values "
                                            "(%1, %1, %1)")
                                 .arg(id));
            c->ExecuteNative(QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID) values (%1, %1)").arg(id));
        }
        c->CommitTrans();
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// Expects the modes of the pass before to be gone, as it hands out the same keys, 100000 to
// 104999, each time.
void AddModes(const ConnectionPtr& c)
{
    c->BeginTrans();
    // Integer division gives each run of 50 modes to one link equipment: i = 49 still goes to
    // 6000, i = 50 to 6001, and the last, 4999, to 6099. LineID takes the same number because line
    // and link equipment share it.
    for (int i = 0; i < kCerts * kModesPerCert; ++i)
        c->ExecuteNative(QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, TxFreqID, TxEmDesID, PowerID, "
                                        "LineID) values (%1, %2, %3, 0, 0, %2)")
                             .arg(100000 + i)
                             .arg(6000 + i / kModesPerCert)
                             .arg(kFreq));
    c->CommitTrans();
}

void BM_StoreFrequencyDeletingModes(benchmark::State& state)
{
    DemoDataBench& d = Shared();
    auto view = NewBenchTreeView(d, QStringLiteral("Transmitter"), QStringLiteral("TxID = %1").arg(kTx));
    view->show();
    view->ActivateForm();
    // Starts at the value Shared stored and grows by 12500 on each pass, so that a store has a
    // real change to write: 150012500, then 150025000, then 150037500.
    double freq = 150000000;
    for (auto _ : state) {
        state.PauseTiming();
        AddModes(d.connection);
        const int row = view->FindNode(QStringLiteral("Frequency"), QStringLiteral("TxFreqID = %1").arg(kFreq));
        // The node becomes the current one before the value is set, because the record is taken
        // from the editor and not from the node.
        view->Tree()->SetRow(row);
        freq += 12500;
        view->RecordEditor()->DataRecord()->Fields(QStringLiteral("FixedFreq")).SetValue(freq);
        state.ResumeTiming();
        if (!view->StoreChanges())
            state.SkipWithError("the store failed");
        state.PauseTiming();
        // Checks, off the clock, that the store did delete the modes; one that left them would
        // otherwise pass for a fast store.
        const Variant left = d.connection->Execute(QStringLiteral("select count(*) from RequestedModes where "
                                                                  "TxFreqID = %1").arg(kFreq))
                                 ->Fields(0)
                                 .Value();
        if (left.toInt() != 0)
            state.SkipWithError("modes were left");
        view->Tree()->SetRow(0);
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone,
// while each pass also costs 5,000 untimed inserts.
BENCHMARK(BM_StoreFrequencyDeletingModes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
