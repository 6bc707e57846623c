// How fast the record operations run on large data: the clone of the benchmark certification
// (200 stations, 400 links; 1,000 rows), goal under 1 s, also with its 2,000 modes and as a deep
// clone; and the purge of 10,000 older versions of one transmitter in one transaction, goal
// under 2 s. Every clone is written for good, so each run leaves one more version behind.
#include <benchmark/benchmark.h>
#include <memory>

#include "../support/DemoDataBench.h"
#include "../support/LargeCertification.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "records/RecordClone.h"
#include "records/RecordDelete.h"
#include "shared/modKavloUtilities.h"

namespace {

// Two data sets are kept for the whole process, one plain and one with modes, each built when it
// is first asked for. The shallow and deep clones without modes and the purge all work on the
// plain set, so rows that one benchmark leaves behind are there for the next.
DemoDataBench& Shared(bool withModes)
{
    // Held by plain pointers and not deleted, so no destructor of a data set runs at exit.
    static DemoDataBench* sets[2] = {nullptr, nullptr};
    DemoDataBench*& d = sets[withModes ? 1 : 0];
    if (!d) {
        d = new DemoDataBench;
        LargeCertification::Add(d->connection);
        // A certification found by its identity, as every one the program writes.
        d->connection->Execute(QStringLiteral("update Certification set Agency = 'AF', System = 'Bench', Stage = '1', "
                                              "CoordinationID = 'J/F 12' where CertificationID = %1")
                                   .arg(LargeCertification::kCert));
        if (withModes)
            LargeCertification::AddModes(d->connection);
        d->MakeDictionary();
        d->rights.AddAccessRight(QStringLiteral("Certifier"));
    }
    // Set on every call, not only when a set is built: each set has a directory of its own but the
    // path is one setting for the process, so it has to follow the set asked for last.
    modKavloUtilities::SetDataPath(d->dir.path());
    return *d;
}

// Adds up the rows of ten tables. CloneCertification takes the difference of two such sums as the
// size of a clone, so rows written to a table not in this list do not show in its counter.
long CountRows(const ConnectionPtr& c)
{
    long total = 0;
    for (const char* table : {"Certification", "Stations", "StationTransmitter", "Lines", "Links", "Couplings",
                              "LinkEquipments", "SelStnClasses", "RequestedModes", "Transmitter"})
        total += CLng(ddrs::Scalar(c, QStringLiteral("select count(*) from ") + QLatin1String(table)));
    return total;
}

void CloneCertification(benchmark::State& state, bool withModes, bool deep)
{
    DemoDataBench& data = Shared(withModes);
    // The source stays the same for the whole benchmark, so its key is converted once, before the
    // timing starts.
    const QString source = data.dd->ConvertLogicalRecordSqlKeyToSqlId(
        QStringLiteral("CertificationID = %1").arg(LargeCertification::kCert), QStringLiteral("Certification"),
        data.connection);
    long copied = 0;
    for (auto _ : state) {
        const long before = CountRows(data.connection);
        RecordClone clone(*data.dd, data.connection, data.connection);
        clone.Engine().SetTemplatePath(QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/Kavlo_Empty.mdb"));
        clone.deepClone = deep;
        // The target is worked out anew in each iteration, because the clones of earlier
        // iterations stay in the data and a fixed identity would already be taken.
        const QString target = clone.FreeSqlId(QStringLiteral("Certification"),
                                               RecordClone::MakeNewLogicalRecordSqlId(source, QStringLiteral("AF")), {});
        if (!clone.DoClone(QStringLiteral("Certification"), source, target)) {
            // The reason for the failure is the text of the last dialog recorded. There may be
            // none, hence the fallback text.
            const DialogRecord* shown = data.dialogs.Last();
            state.SkipWithError((shown ? shown->text.toStdString() : std::string("nothing was copied")).c_str());
            // SkipWithError only marks the run as failed; it does not leave a range-based loop, so
            // the break is needed.
            break;
        }
        state.PauseTiming();
        copied = CountRows(data.connection) - before;
        state.ResumeTiming();
    }
    state.counters["rows"] = double(copied);
}

// The two flags are withModes and deep, in this order. Without UseRealTime the two seconds of
// MinTime are counted in CPU time.
BENCHMARK_CAPTURE(CloneCertification, rows_1000, false, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(CloneCertification, rows_4200_with_modes, true, false)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(CloneCertification, deep_rows_1000, false, true)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// `versions` older versions of one transmitter, each with a frequency, and the newest one.
void AddVersions(const ConnectionPtr& c, int versions)
{
    // One transaction around all the inserts, so that filling the tables costs one commit and not
    // one for each row.
    c->BeginTrans();
    // The bound is included, which gives one row more than `versions`: with 1000 the ids run from
    // 200000 to 201000, stamped 00:00:00 to 00:16:40, and the last one is the newest that the
    // purge has to spare.
    for (int v = 0; v <= versions; ++v) {
        const int id = 200000 + v;
        c->Execute(QStringLiteral("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp, CoordinationID) "
                                  "values (%1, 'PURGE-1', 'Unapproved', '%2', 'J/F 12')")
                       .arg(id)
                       .arg(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)
                                .addSecs(v)
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        // The frequency takes the id of its transmitter as its own, so no second counter is
        // needed.
        c->Execute(QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreq, FixedFreqInd) values (%1, %1, "
                                  "150000000, 1)")
                       .arg(id));
    }
    c->CommitTrans();
}

// Each iteration fills in the versions, purges them and clears up what is left; only the purge
// itself is timed.
void PurgeOlderVersions(benchmark::State& state)
{
    DemoDataBench& data = Shared(false);
    long deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        AddVersions(data.connection, int(state.range(0)));
        // The versions went in by plain SQL with ids of their own, past the dictionary, so its key
        // maxima are set up again before it is used.
        data.dd->InitializeMaxKeys();
        // Finding the older versions is the dictionary's query, not the purge.
        RecordsetPtr older = data.dd->GetOlderLogicalRecords(QStringLiteral("Transmitter"), data.connection, true);
        state.ResumeTiming();
        RecordDelete run(*data.dd, data.connection, &data.rights);
        run.deepDelete = true;
        if (!run.DeleteRecords(QStringLiteral("Transmitter"), older, nullptr)) {
            const DialogRecord* shown = data.dialogs.Last();
            state.SkipWithError((shown ? shown->text.toStdString() : std::string("nothing was deleted")).c_str());
            break;
        }
        deleted = run.DeletedCount();
        state.PauseTiming();
        // The newest version survives the purge. It and its frequency must go, or the next
        // iteration would insert the same ids from 200000 on a second time.
        data.connection->Execute(QStringLiteral("delete from Transmitter where TxNomenclature = 'PURGE-1'"));
        data.connection->Execute(QStringLiteral("delete from TxFreq where TxID >= 200000"));
        state.ResumeTiming();
    }
    state.counters["deleted"] = double(deleted);
}

// The number of iterations is fixed because each one refills the tables untimed; a count chosen
// from the timed part alone could repeat that refill many times.
BENCHMARK(PurgeOlderVersions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
