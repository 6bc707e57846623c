// Link Information opened on the link whose transmitter has 500 frequencies, 3 powers and 2
// designators each: loading the link, its radio service and bands, and filling both mode grids.
#include <benchmark/benchmark.h>

#include "../support/DemoDataBench.h"
#include "../support/LinkModesData.h"
#include "certification/ui/frmLinkInfo.h"

namespace {

void BM_LinkInformationOf500Frequencies(benchmark::State& state)
{
    DemoDataBench d;
    LargeCertification::Add(d.connection);
    LinkModesData::AddModes(d.connection);
    d.connection->Execute(QStringLiteral("update Certification set CoordinationID = 'J/F 12' where CertificationID = %1")
                              .arg(LargeCertification::kCert));
    d.MakeDictionary();
    std::size_t rows = 0;
    for (auto _ : state) {
        frmLinkInfo window;
        window.SetConnection(d.connection);
        window.SetDD_Dsp(d.dd.get());
        window.SetLogicalRecordSqlKey(QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert));
        window.SetLinkID(LinkModesData::kLink);
        window.Setup();
        rows = window.AvailableRows().size() + window.SelectedRows().size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LinkInformationOf500Frequencies)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
