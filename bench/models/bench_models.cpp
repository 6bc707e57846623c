// The engineering models at their slowest: every bandwidth model where a pass or a 99 %
// integration restarts (goal: under 0.2 s each), and the radiation-hazard worst-mode search over
// the 2,000 modes of the large certification (goal: under 0.5 s).
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "models/RadiationHazard.h"
#include "models/modModels.h"
#include "shared/DialogScripted.h"
#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"

namespace {

using Run = modModels::ModelResult (*)();

// 9600 b/s: ASK and BPSK restart their pass and their 99 % integration once.
modModels::ModelResult BenchAsk() { return modModels::AskBandwidths(9600); }
// These wrappers fix the arguments so that models with different parameter lists share the one Run
// signature. A model joins the benchmark by adding a wrapper here and a capture below.
modModels::ModelResult BenchBpsk() { return modModels::BpskBandwidths(9600); }
modModels::ModelResult BenchMpsk() { return modModels::MpskQamBandwidths(9600, 2); }
modModels::ModelResult BenchMsk() { return modModels::MskBandwidths(9600); }
modModels::ModelResult BenchCpfsk() { return modModels::CpfskBandwidths(9600, 8, 1000); }
modModels::ModelResult BenchPcm() { return modModels::PcmBandwidths(9600, 3360); }
modModels::ModelResult BenchGmsk() { return modModels::GmskBandwidths(9600, 2880); }
modModels::ModelResult BenchFsk() { return modModels::BinaryFskBandwidths(9600, 0.01, 1); }
modModels::ModelResult BenchAm() { return modModels::AmBandwidths(6000); }

// One timing body serves the whole set of models. The wrapper arrives as a plain function pointer,
// so what is timed is the model call and the check that Bw60 is filled in.
void BM_BandwidthModel(benchmark::State& state, Run run)
{
    ScopedScriptedDialogs dialogs;
    for (auto _ : state)
        if (run().Bw60.isEmpty())
            state.SkipWithError("the model gave no result");
}
// The second argument becomes part of the reported name, here BM_BandwidthModel/ASK, so a single
// model can be picked with --benchmark_filter.
BENCHMARK_CAPTURE(BM_BandwidthModel, ASK, BenchAsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, BPSK, BenchBpsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, MPSK, BenchMpsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, MSK, BenchMsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, CPFSK, BenchCpfsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, PCM, BenchPcm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, GMSK, BenchGmsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, BinaryFSK, BenchFsk)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BandwidthModel, AM, BenchAm)->Unit(benchmark::kMillisecond);

// The database is built before the loop and stays out of the measured time, which covers the
// search alone. The search gets the same data on each pass.
void BM_RadiationHazardWorstMode(benchmark::State& state)
{
    ScopedScriptedDialogs dialogs;
    DemoDataBench data;
    // The certification has to be in place before the statements below, because they select its
    // stations and update couplings by number. Run earlier, they would match no such rows and
    // quietly change nothing.
    LargeCertification::Add(data.connection);
    LargeCertification::AddModes(data.connection);
    // Every transmitting station gets a demo antenna with a main-beam gain.
    const QString antenna = CStr(data.connection->Execute(QStringLiteral(
        "select AntID from Antenna where AntMainBeamGain is not null"))->Fields(0).Value());
    // The new key is the station's own number plus 100000, so station 50007 gets StationAntenna
    // row 150007. The update that follows relies on this numbering.
    data.connection->ExecuteNative(QStringLiteral("insert into StationAntenna (StationAntennaID, StationID, AntID) "
                                                  "select StationID + 100000, StationID, %1 from Stations where "
                                                  "CertificationID = %2").arg(antenna).arg(LargeCertification::kCert));
    // Points each coupling at an antenna row made just above: transmitter 60007 gives 60007 -
    // 60000 + 150000 = 150007, the row of station 50007. The range includes both ends, so it
    // covers 400 coupling numbers. Changing either offset alone breaks the match.
    data.connection->ExecuteNative(QStringLiteral("update Couplings set TxAntennaID = TransmitterID - 60000 + 150000 "
                                                  "where CouplingID between 90000 and 90399"));
    const QString key = QStringLiteral("CertificationID = ") + QString::number(LargeCertification::kCert);
    for (auto _ : state) {
        const modModels::VariantArray worst = RadiationHazard::WorstCaseRadHazInputs(data.connection, key, false, true);
        // A blank element 1 counts as a failed search, so an empty answer is not reported as a
        // fast one.
        if (worst.value(1).toString().isEmpty())
            state.SkipWithError("no worst mode");
    }
}
BENCHMARK(BM_RadiationHazardWorstMode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // BENCHMARK_MAIN would create no Qt application object, hence the main written out here. The
    // object is made first and outlives the benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
