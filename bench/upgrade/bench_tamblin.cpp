// The upgrade wizard's quiet run on an old installation of 10^4 unapproved records: 1,000
// certifications, each with a station that uses a transmitter, a receiver and an antenna of its
// own, and 1,500 standalone transmitters, receivers, antennas and locations each. The new
// installation starts from the empty template. Measured: the run of each default kind alone, the
// five together, and the wizard's own share (the same run with stand-in programs that end at once).
#include "shared/DialogScripted.h"
#include "upgrade/TamblinWizard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The two numbers add up to 10,000 records: 2,500 each of transmitters, receivers and antennas
// (1,000 with a station, 1,500 without), 1,500 locations and 1,000 certifications.
constexpr int kBenchCertifications = 1000;
constexpr int kBenchStandalone = 1500;

// Returns false on an error after printing it with the statement, so callers can chain their steps
// with && and stop at the first failure.
bool BenchExec(sqlite3* db, const QString& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    qWarning("bench_tamblin: %s\n%s", error, qPrintable(sql));
    sqlite3_free(error);
    return false;
}

// count copies of the table's row `sourceWhere`, keys from `firstKey`, `nameField` numbered.
bool BenchCopyRows(sqlite3* db, const QString& table, const QString& key, const QString& nameField,
                   const QString& sourceWhere, int firstKey, int count)
{
    // The two lists grow side by side, one value for each column, so that the insert follows the
    // table's own columns. Columns without a rule below are copied from the source row unchanged.
    QStringList columns, values;
    sqlite3_stmt* st = nullptr;
    // table_info yields one row per column, with the name in field 1. For an unknown table it
    // yields none, and the insert built from the empty lists then fails in BenchExec.
    sqlite3_prepare_v2(db, QStringLiteral("pragma table_info(%1)").arg(table).toUtf8().constData(), -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString c = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        columns << c;
        // n.i starts at 1, so the first copy gets firstKey itself: 99999 + 1 = 100000, and 2,500
        // copies end at 102499.
        if (c == key)
            values << QStringLiteral("%1 + n.i").arg(firstKey - 1);
        else if (c == nameField)
            values << QStringLiteral("s.%1 || ' bench ' || n.i").arg(c);
        else if (c == QLatin1String("Approved"))
            values << QStringLiteral("'Unapproved'");
        else
            values << QStringLiteral("s.") + c;
    }
    sqlite3_finalize(st);
    // n counts from 1 to count and is joined with a single source row, which gives one copy per
    // number. If sourceWhere matches no row, nothing is inserted and the result is still true.
    return BenchExec(db, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                        "insert into %2 (%3) select %4 from n, (select * from %2 where %5 limit 1) s")
                             .arg(count)
                             .arg(table, columns.join(','), values.join(','), sourceWhere));
}

// The two installations in a temporary folder; the programs are the built kavlo, or stand-ins.
struct BenchInstallations {
    // Removes the folder with both installations when the struct is destroyed, so the struct must
    // outlive the wizard that works in it.
    QTemporaryDir tmp;
    QString oldProgram, newProgram, tamblin;
    bool ok = false;

    explicit BenchInstallations(bool standIns)
    {
        const QString built = QStringLiteral(KAVLO_BINARY_DIR);
        oldProgram = tmp.filePath("old");
        newProgram = tmp.filePath("new");
        tamblin = newProgram + "/Tamblin";
        QDir().mkpath(tamblin);
        const QString queries = QStringLiteral(KAVLO_SOURCE_DIR) + "/data/tamblin";
        for (const QString& name : QDir(queries).entryList({"*.txt"}, QDir::Files))
            QFile::copy(queries + "/" + name, tamblin + "/" + name);
        ok = true;
        for (const QString& program : {oldProgram, newProgram}) {
            // The data folder lies beside the program folder, not in it: "old" has "old data". The
            // call to AddRecords below relies on the same name.
            const QString data = program + " data";
            QDir().mkpath(program);
            for (const char* sub : {"Attachments", "Map", "Icons"})
                QDir().mkpath(data + "/" + sub);
            // An installation's data folder holds the empty template too: the import starts from it.
            ok = ok && QFile::copy(built + "/data/DD_Dsp.mdb", data + "/DD_Dsp.mdb") &&
                 QFile::copy(built + "/data/Kavlo_Empty.mdb", data + "/Kavlo_Empty.mdb") &&
                 QFile::copy(built + (program == oldProgram ? "/data/KAVLO.demo.mdb" : "/data/Kavlo_Empty.mdb"),
                             data + "/KAVLO.mdb");
            QFile ini(program + "/KAVLO.ini");
            ok = ok && ini.open(QIODevice::WriteOnly) && ini.write(("[Startup]\nDataPath=" + data + "\n").toUtf8()) > 0;
            const QString target = program + "/kavlo";
            if (standIns) {
                QFile f(target);
                ok = ok && f.open(QIODevice::WriteOnly) && f.write("#!/bin/sh\nexit 0\n") > 0;
                f.close();
                f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            } else if (::link(QFile::encodeName(built + "/src/app/kavlo").constData(), QFile::encodeName(target).constData()) != 0) {
                // A hard link cannot cross file systems, so the program is copied when the
                // temporary folder lies on another one. QFile::copy keeps the execute permission.
                ok = ok && QFile::copy(built + "/src/app/kavlo", target);
            }
        }
        ok = ok && AddRecords(oldProgram + " data/KAVLO.mdb");
    }

    // All steps share one transaction. After a failed step the commit is skipped, and closing the
    // connection rolls back what was done.
    static bool AddRecords(const QString& database)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(QFile::encodeName(database).constData(), &db) != SQLITE_OK)
            return false;
        const int certs = kBenchCertifications, alone = kBenchStandalone;
        const int first = 100000;
        bool ok = BenchExec(db, "begin");
        // The demo's attachment rows name files the bench does not lay out: they go as rows only.
        ok = ok && BenchExec(db, "update CertificationAttachment set FileName = null");
        struct Kind { const char* table; const char* key; const char* name; int count; };
        // Copies of a kind come from one unapproved row of its own table. Of the 2,500
        // transmitters, receivers and antennas, keys 100000 to 100999 are used by the stations
        // below and 101000 to 102499 stay standalone.
        for (const Kind& k : {Kind{"Transmitter", "TxID", "TxNomenclature", certs + alone},
                              Kind{"Receiver", "RxID", "RxNomenclature", certs + alone},
                              Kind{"Antenna", "AntID", "AntNomenclature", certs + alone},
                              Kind{"Location", "LocationID", "City", alone},
                              Kind{"Certification", "CertificationID", "Title", certs}})
            ok = ok && BenchCopyRows(db, QLatin1String(k.table), QLatin1String(k.key), QLatin1String(k.name),
                                     QStringLiteral("Approved = 'Unapproved'"), first, k.count);
        // %1 is filled here already, so the statements below can number their own markers from %1;
        // arg() there acts on the literal it follows, not on the joined text.
        const QString n = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(certs);
        ok = ok && BenchExec(db, n + QStringLiteral("insert into Stations (StationID, CertificationID, Name) "
                                                    "select %1 + i, %1 + i, 'Station ' || i from n").arg(first - 1));
        // The link row, the station and the equipment get the same number: i = 8 links station
        // 100007 to transmitter, receiver and antenna 100007, so no two of these stations share
        // equipment.
        for (const char* link : {"StationTransmitter (StationTransmitterID, StationID, TxID)",
                                 "StationReceiver (StationReceiverID, StationID, RxID)",
                                 "StationAntenna (StationAntennaID, StationID, AntID)"})
            ok = ok && BenchExec(db, n + QStringLiteral("insert into %1 select %2 + i, %2 + i, %2 + i from n")
                                         .arg(QLatin1String(link))
                                         .arg(first - 1));
        ok = ok && BenchExec(db, "commit");
        sqlite3_close(db);
        return ok;
    }
};

// CPU time of this process and of the ended programs it waited for, in milliseconds: the machine
// may be shared, so wall time says little.
double TamblinBenchCpuMs()
{
    double ms = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage use{};
        getrusage(who, &use);
        // User and system time together, brought to milliseconds: 2 s and 500,000 microseconds
        // make 2,500. The totals run from the start of the process, so callers take a difference.
        ms += (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000.0 + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1000.0;
    }
    return ms;
}

// standIns selects the scripts that end at once. onlyKind limits the run to one kind, and a
// negative value leaves the wizard's own choice as it is.
void RunTamblin(benchmark::State& state, bool standIns, int onlyKind)
{
    const QString runtime = QDir::tempPath() + "/bench_tamblin_runtime";
    QDir().mkpath(runtime);
    // Qt expects the runtime folder to be open to its owner alone. Both variables are set before
    // the wizard runs, because child processes inherit the environment; offscreen lets Qt programs
    // run without a display.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ScopedScriptedDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        // Laid out anew on each pass, off the clock, so that no run starts from an installation
        // that already received the records.
        BenchInstallations setup(standIns);
        if (!setup.ok) {
            state.SkipWithError("the installations could not be laid out (build kavlo and kavlo_databases)");
            return;
        }
        TamblinWizard w(setup.tamblin);
        w.oldPath = setup.oldProgram;
        w.newPath = setup.newProgram;
        if (onlyKind >= 0)
            for (int k = 0; k < TransferKinds::KindCount; ++k)
                w.chosen[k] = k == onlyKind;
        state.ResumeTiming();
        const double cpu = TamblinBenchCpuMs();
        const bool ran = w.TransferRecords();
        // Overwritten on each pass, so with several passes the last one's value is reported.
        state.counters["cpu_ms_with_programs"] = TamblinBenchCpuMs() - cpu;
        state.PauseTiming();
        // A failed kind is counted and logged and the timing stands, whereas a refused run marks
        // the benchmark as failed.
        int failed = 0;
        for (const auto& o : w.Outcomes())
            if (o.status == TamblinWizard::KindOutcome::Failed) {
                ++failed;
                qWarning("bench_tamblin: kind %d failed: %s", int(o.kind), qPrintable(o.reason));
            }
        state.counters["failed kinds"] = failed;
        if (!ran)
            state.SkipWithError("the run was refused");
        state.ResumeTiming();
    }
}

void BM_TamblinQuietRun(benchmark::State& state) { RunTamblin(state, false, -1); }
void BM_TamblinKind(benchmark::State& state) { RunTamblin(state, false, int(state.range(0))); }
void BM_TamblinOwnShare(benchmark::State& state) { RunTamblin(state, true, -1); }

BENCHMARK(BM_TamblinQuietRun)->Unit(benchmark::kMillisecond)->Iterations(1);
// 0 certifications .. 4 locations.
BENCHMARK(BM_TamblinKind)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TamblinOwnShare)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Initialize takes the library's own options out of argv, so a filter given there decides which of
// the benchmarks run.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
