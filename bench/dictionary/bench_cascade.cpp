// A large certification (500 stations with equipment and locations, 250 lines, 500 links,
// couplings and link equipment, 5,000 requested modes): its cascade delete as one transaction,
// and the classification roll-up over it. Goal: under one second each.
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

namespace {

// The SQL text below spells this key out as 5000 and does not read the constant, so the two have
// to be changed together.
constexpr int kCert = 5000;

const char* const kRows = R"(
INSERT INTO Certification (CertificationID, Agency, System, Stage, Approved, Timestamp, AppSecurity, SpHandCode)
VALUES (5000, 'AF', 'Bench', 1, 'Unapproved', '2026-01-01 00:00:00', 'U', 'A');
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
INSERT INTO Transmitter (TxID, TxNomenclature, Approved, Timestamp) SELECT 9000 + i, 'TX-' || i, 'Unapproved',
  '2026-01-01 00:00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
INSERT INTO Receiver (RxID, RxNomenclature, Approved, Timestamp) SELECT 9100 + i, 'RX-' || i, 'Unapproved',
  '2026-01-01 00:00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
INSERT INTO Antenna (AntID, AntNomenclature, Approved, Timestamp) SELECT 9200 + i, 'ANT-' || i, 'Unapproved',
  '2026-01-01 00:00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO Location (LocationID, StateCountry, City, Approved, Timestamp) SELECT 9300 + i, 'VA', 'City ' || i,
  'Unapproved', '2026-01-01 00:00:00' FROM n;
INSERT INTO CertificationStage (CertificationStageID, CertificationID, Stage) VALUES (5000, 5000, 1);
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9)
INSERT INTO StageLocation (StageLocationID, CertificationStageID, LocationID) SELECT 5000 + i, 5000, 9300 + i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499)
INSERT INTO Stations (StationID, CertificationID, Name) SELECT 50000 + i, 5000, 'S' || i FROM n;
INSERT INTO StationTransmitter (StationTransmitterID, StationID, TxID)
  SELECT StationID + 10000, StationID, 9000 + StationID % 20 FROM Stations WHERE CertificationID = 5000;
INSERT INTO StationReceiver (StationReceiverID, StationID, RxID)
  SELECT StationID + 11000, StationID, 9100 + StationID % 20 FROM Stations WHERE CertificationID = 5000;
INSERT INTO StationAntenna (StationAntennaID, StationID, AntID)
  SELECT StationID + 12000, StationID, 9200 + StationID % 20 FROM Stations WHERE CertificationID = 5000;
INSERT INTO StationLocation (StationLocationID, StationID, LocationID)
  SELECT StationID + 13000, StationID, 9300 + StationID % 10 FROM Stations WHERE CertificationID = 5000;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 249)
INSERT INTO Lines (LineID, Station1ID, Station2ID) SELECT 70000 + i, 50000 + 2 * i, 50001 + 2 * i FROM n;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 499)
INSERT INTO Links (LinkID, LineID, TxStationID, RxStationID)
  SELECT 71000 + i, 70000 + i / 2, 50000 + i, 50000 + i + 1 - 2 * (i % 2) FROM n;
INSERT INTO Couplings (CouplingID, LinkID, TransmitterID, TxAntennaID)
  SELECT LinkID + 1000, LinkID, TxStationID + 10000, TxStationID + 12000 FROM Links WHERE LinkID >= 71000;
INSERT INTO LinkEquipments (LinkEqID, CouplingID, ReceiverID, RxAntennaID)
  SELECT l.LinkID + 2000, l.LinkID + 1000, l.RxStationID + 11000, l.RxStationID + 12000 FROM Links l
  WHERE l.LinkID >= 71000;
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 4999)
INSERT INTO RequestedModes (ReqModeID, LinkEqID, LineID, LowFreq, HighFreq)
  SELECT 80000 + i, 73000 + i / 10, 70000 + i / 20, 1e9, 1.1e9 FROM n;
INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class)
  SELECT 'Stations', 'StationID = ' || StationID, 'Name', 'CertificationID = 5000', 2 FROM Stations
  WHERE CertificationID = 5000;
INSERT INTO Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class)
  VALUES ('Antenna', 'AntID = 9207', 'AntNomenclature', 'AntID = 9207', 3);
)";

// Holds the one template database that every session copies. It is filled once, so the generating
// SQL is not run again for each benchmark or iteration.
struct Folder {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QString templ;

    Folder()
    {
        // The databases are copied out of the build tree, so what the benchmarks write never
        // reaches the built files.
        const QString built = QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/");
        QFile::copy(built + "DD_Dsp.mdb", dir.filePath("DD_Dsp.mdb"));
        templ = dir.filePath("Template.mdb");
        QFile::copy(built + "Kavlo_Empty.mdb", templ);
        // QFile::copy carries the source's permissions over, so a read-only built file would give
        // a copy that cannot be written.
        for (const QString& f : {dir.filePath("DD_Dsp.mdb"), templ})
            QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        modKavloUtilities::SetDataPath(dir.path());
        // Hands over the address of a member, so this object has to outlive any use of the
        // dialogs.
        SetDialogs(&dialogs);
        auto c = std::make_shared<db::Connection>();
        c->Open(QStringLiteral("Data Source=") + templ);
        // One transaction around the whole text; otherwise SQLite would commit each INSERT on its
        // own.
        c->BeginTrans();
        c->ExecuteNative(QString::fromLatin1(kRows));
        c->CommitTrans();
        // Closed before a session copies the template, so that the file is copied with its rows
        // committed and no connection open on it.
        c->Close();
    }
};

Folder& Shared()
{
    // Made on first use and never deleted, which keeps the dialogs and the folder's paths valid
    // until the process ends.
    static Folder* f = new Folder;
    return *f;
}

// A fresh copy of the generated data and a dictionary object on it.
struct Session {
    ConnectionPtr connection;
    std::unique_ptr<clsDD_Dsp> dd;

    Session()
    {
        Folder& f = Shared();
        // Every session uses this same path, so only one may exist at a time: the next one removes
        // the file and puts a new copy there.
        const QString path = f.dir.filePath("KAVLO.mdb");
        // QFile::copy does not overwrite; with the previous session's file still in place the copy
        // would fail and the old data would be used again.
        QFile::remove(path);
        QFile::copy(f.templ, path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Data Source=") + path);
        dd = std::make_unique<clsDD_Dsp>();
        dd->SetConnection(connection);
    }
    ~Session()
    {
        // The dictionary object goes first because it was given this connection. Members are
        // destroyed only after this body, so without the reset it would outlive the Close.
        dd.reset();
        connection->Close();
    }
};

void BM_CascadeDeleteCertification(benchmark::State& state)
{
    // Each pass needs its own session, as the delete uses up the data. Making the copy, opening
    // the row, checking the result and tearing down all happen with the clock stopped, leaving
    // only CascadeDeleteRecord in the time.
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>();
        auto row = std::make_shared<db::Recordset>();
        row->Open(QStringLiteral("select * from Certification where CertificationID = %1").arg(kCert),
                  session->connection, db::adOpenKeyset, db::adLockOptimistic, db::adCmdText);
        state.ResumeTiming();
        const bool ok = session->dd->CascadeDeleteRecord(QStringLiteral("Certification"), row, false);
        state.PauseTiming();
        // The requested modes hang at the far end of the chain, below link equipment, couplings,
        // links and stations, so a count of 0 shows that the delete got all the way down from the
        // 5,000 generated.
        const Variant left = session->connection->Execute(QStringLiteral("select count(*) from RequestedModes"))
                                 ->Fields(0).Value();
        if (!ok || CLng(left) != 0)
            state.SkipWithError("the certification was not deleted");
        // The recordset was opened on the session's connection, so it is released before the
        // session closes that connection.
        row.reset();
        session.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the untimed setup is repeated for each pass and would otherwise grow
// with however many passes the library chose.
BENCHMARK(BM_CascadeDeleteCertification)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RollupCertification(benchmark::State& state)
{
    Session session;
    const QString key = QStringLiteral("CertificationID = %1").arg(kCert);
    for (auto _ : state) {
        const qint32 level = session.dd->GetHiClassificationOfLogicalRecord(QStringLiteral("Certification"), key);
        // The stations' own entries give only 2; the 3 comes from antenna 9207, so this also
        // checks that the roll-up follows stations to the equipment they use.
        if (level != 3)
            state.SkipWithError("unexpected level");
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_RollupCertification)->Unit(benchmark::kMillisecond);

void BM_CalcAppSecurityOfSharedAntenna(benchmark::State& state)
{
    // Made before the loop, so copying and opening the database is not timed.
    Session session;
    for (auto _ : state) {
        // Sets the mark back before each call, since the check below expects every call to report
        // a change. This update runs inside the timed part and is included in the figure.
        session.connection->Execute(QStringLiteral("update Certification set AppSecurity = 'U'"));
        // Antenna 9207 is used by the 25 stations whose key leaves 7 when divided by 20 (50007,
        // 50027, up to 50487), all of them in the one certification.
        const bool changed =
            session.dd->CalcAppSecurity(QStringLiteral("Antenna"), QStringLiteral("AntID = 9207"), session.connection);
        if (!changed)
            state.SkipWithError("nothing changed");
    }
}
BENCHMARK(BM_CalcAppSecurityOfSharedAntenna)->Unit(benchmark::kMillisecond);

// Times the variant that takes a record together with its children, on the same key as the roll-up
// above. The level is not checked here, only kept from being optimised away.
void BM_RecordAndChildrenOfCertification(benchmark::State& state)
{
    Session session;
    const QString key = QStringLiteral("CertificationID = %1").arg(kCert);
    for (auto _ : state)
        benchmark::DoNotOptimize(session.dd->GetHiClassificationOfRecordAndChildren(
            QStringLiteral("Certification"), QStringLiteral("Certification"), key));
}
BENCHMARK(BM_RecordAndChildrenOfCertification)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
