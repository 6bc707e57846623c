// How fast the editors list large tables: the grid editor listing 100, 1,000 and 10,000 rows under
// one parent condition (linear), and the record picker listing 10,000 certifications. Goal: under
// 0.5 s each at 10,000.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

#include "../support/DemoDataBench.h"
#include "../support/GuiBenchmarkMain.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/ctlGridEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "platform/grid/FlexGrid.h"
#include "platform/db/Connection.h"

namespace {

// Sets how many rows of each table are inserted, the largest grid size and the picker's minimum. A
// grid size above it would fail the row count check, since no more rows of that maker are
// inserted.
constexpr int kRows = 10000;

using Data = DemoDataBench;

// A copy of the demo data with 10,000 transmitters of one maker and 10,000 certifications.
Data& Shared()
{
    // Built on the first call and kept for both benchmarks. The object is never deleted, so its
    // destructor does not run during static destruction, after main's objects are gone.
    static Data* d = [] {
        auto* data = new Data;
        ConnectionPtr c = data->connection;
        // One transaction spans all 20,000 inserts, which spares a commit for each statement.
        c->BeginTrans();
        for (int i = 0; i < kRows; ++i) {
            // arg() replaces every %1 at once, so i = 5 gives TxID 100005, 'BENCH-100005' and
            // 'M-100005'.
            c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, TxModel, TxManufacturer, "
                                      "Approved, Timestamp) values (%1, 'BENCH-%1', 'M-%1', 'Bench Maker', "
                                      "'Unapproved', '2026-01-01 00:00:00')")
                           .arg(100000 + i));
            c->Execute(QStringLiteral("insert into Certification (CertificationID, SPSDocketNum, Approved, "
                                      "AppSecurity, SpHandCode, Timestamp) values (%1, '26/%1', 'Unapproved', 'U', "
                                      "'A', '2026-01-01 00:00:00')")
                           .arg(100000 + i));
        }
        c->CommitTrans();
        data->MakeDictionary();
        return data;
    }();
    return *d;
}

// The first n of the maker's transmitters: 100, 1,000 and 10,000 rows.
void BM_GridEditorListsChildRows(benchmark::State& state)
{
    // Fetched before the timed loop, so building the data is not measured.
    Data& d = Shared();
    const int rows = int(state.range(0));
    ctlGridEditor editor;
    editor.SetDD_Dsp(d.dd.get());
    editor.SetConnection(d.connection);
    editor.SetAccessRights(&d.rights);
    editor.SetEntity(QStringLiteral("Transmitter"));
    editor.SetListViewName(QStringLiteral("Transmitter"));
    // The ids run without gaps from 100000, so 100 rows means TxID 100000 to 100099. The exact
    // count check below relies on this.
    editor.SetFilter(QStringLiteral("TxManufacturer = 'Bench Maker' and TxID < %1").arg(100000 + rows));
    editor.SetReadOnly(false);
    for (auto _ : state) {
        editor.ShowRecord();
        if (editor.RecordCount() != rows)
            state.SkipWithError("wrong row count");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_GridEditorListsChildRows)->Arg(100)->Arg(1000)->Arg(kRows)->Unit(benchmark::kMillisecond);

void BM_RecordPickerListsCertifications(benchmark::State& state)
{
    Data& d = Shared();
    for (auto _ : state) {
        // A new form for each iteration, so its construction, setup and destruction are all timed.
        frmPickLogicalRecord form;
        form.SetConnection(d.connection);
        form.SetDD_Dsp(d.dd.get());
        form.SetLogicalRecordName(QStringLiteral("Certification"));
        form.Setup();
        // Only a lower bound, because the demo data has certifications of its own besides the
        // inserted ones.
        if (form.Grid()->Rows() < kRows)
            state.SkipWithError("too few rows");
    }
}
BENCHMARK(BM_RecordPickerListsCertifications)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
