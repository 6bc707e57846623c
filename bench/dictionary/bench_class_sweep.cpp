// The start-up sweep of class rows left under keys no row has, over a database of many
// classified certifications: 3,000 and 25,000 certifications with ten class rows each (a
// classified title and three more fields, two classified fields of each of three stations), none
// of them left behind, and the same with one station in a hundred deleted without its classes.
// Every start pays for it. Goal: under 0.1 s at 30,000 class rows, linear in their number.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "dictionary/clsDD_Dsp.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"

// Named: this file is compiled in one batch with the other benchmarks of the folder.
namespace class_sweep {

QString Rows(int certifications)
{
    const QString n = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ") +
                      QString::number(certifications) + QStringLiteral(") ");
    return n + QStringLiteral(
                   "INSERT INTO Certification (CertificationID, Agency, System, Title, Stage, Approved, Timestamp, "
                   "AppSecurity, SpHandCode) SELECT 100000 + i, 'AF', 'System ' || i, 'Title ' || i, 1, "
                   "'Unapproved', '2026-01-01 00:00:00', 'S', 'B' FROM n;\n") +
           n + QStringLiteral(
                   "INSERT INTO Stations (StationID, CertificationID, Name) SELECT 300000 + 3 * i + s.k, 100000 + i, "
                   "'S' || s.k FROM n, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) s;\n") +
           QStringLiteral("INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                          "SELECT 'Certification', 'CertificationID = ' || CertificationID, f.name, "
                          "'CertificationID = ' || CertificationID, 3 FROM Certification, (SELECT 'Title' AS name "
                          "UNION ALL SELECT 'System' UNION ALL SELECT 'Purpose' UNION ALL SELECT 'EstInitialCost') f "
                          "WHERE CertificationID > 100000;\n"
                          "INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                          "SELECT 'Stations', 'StationID = ' || StationID, f.name, 'CertificationID = ' || "
                          "CertificationID, 2 FROM Stations, (SELECT 'Name' AS name UNION ALL SELECT 'Remarks') f "
                          "WHERE StationID > 300000;\n");
}

struct Folder {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QString built = QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/");

    Folder()
    {
        QFile::copy(built + "DD_Dsp.mdb", dir.filePath("DD_Dsp.mdb"));
        QFile::setPermissions(dir.filePath("DD_Dsp.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        modKavloUtilities::SetDataPath(dir.path());
        SetDialogs(&dialogs);
    }

    // The generated database for this many certifications, with every hundredth station gone.
    QString Template(int certifications, bool orphans)
    {
        const QString path = dir.filePath(QStringLiteral("Template-%1-%2.mdb").arg(certifications).arg(orphans));
        if (QFile::exists(path))
            return path;
        QFile::copy(built + "Kavlo_Empty.mdb", path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto c = std::make_shared<db::Connection>();
        c->Open(QStringLiteral("Data Source=") + path);
        c->BeginTrans();
        c->ExecuteNative(Rows(certifications));
        if (orphans)
            c->ExecuteNative(QStringLiteral("DELETE FROM Stations WHERE StationID % 100 = 0"));
        c->CommitTrans();
        c->Close();
        return path;
    }
};

Folder& Shared()
{
    static Folder* f = new Folder;
    return *f;
}

void Sweep(benchmark::State& state, bool orphans)
{
    const int certifications = int(state.range(0));
    const QString templ = Shared().Template(certifications, orphans);
    const QString path = Shared().dir.filePath("KAVLO.mdb");
    int removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::copy(templ, path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        auto connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Data Source=") + path);
        auto dd = std::make_unique<clsDD_Dsp>();
        dd->SetConnection(connection);
        state.ResumeTiming();
        removed = dd->RemoveClassesOfMissingRows();
        state.PauseTiming();
        dd.reset();
        connection->Close();
        state.ResumeTiming();
    }
    const int expected = orphans ? certifications * 3 / 100 : 0;
    if (removed < expected - 1 || removed > expected + 1)
        state.SkipWithError("the sweep did not remove exactly the class keys of the deleted stations");
    state.counters["class rows"] = certifications * 10;
    state.counters["keys removed"] = removed;
}

void BM_SweepNothingLeft(benchmark::State& state)
{
    Sweep(state, false);
}
BENCHMARK(BM_SweepNothingLeft)->Arg(3000)->Arg(25000)->Unit(benchmark::kMillisecond);

void BM_SweepSomeLeft(benchmark::State& state)
{
    Sweep(state, true);
}
BENCHMARK(BM_SweepSomeLeft)->Arg(3000)->Arg(25000)->Unit(benchmark::kMillisecond);

}  // namespace class_sweep
