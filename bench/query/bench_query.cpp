// The builder's SQL for a three-condition query (a station field, a frequency range, an OR group)
// over 10^5 generated certifications, run through the database layer (translation and a filled
// client recordset) and, for comparison, by the sqlite3 command-line program on the translated
// statement.
#include "platform/db/JetParser.h"
#include "platform/db/Recordset.h"
#include "query/QueryBuilderCore.h"
#include "../support/DemoDataBench.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

constexpr int kCertifications = 100000;

// One station, one transmitter with a tuned frequency and one requested mode per certification,
// added in bulk by SQLite itself so the set-up stays short.
void Generate(const ConnectionPtr& c)
{
    const QString n = QString::number(kCertifications);
    const QString ids = QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < ") + n +
                        QStringLiteral(") ");
    c->BeginTrans();
    for (const QString& insert : {
             QStringLiteral("insert into Certification (CertificationID, System, Stage, Approved, Timestamp) "
                            "select 100000 + i, 'System ' || i, 1 + i % 4, 'Unapproved', '2026-01-01 00:00:00' "
                            "from k"),
             QStringLiteral("insert into Stations (StationID, CertificationID, Name) "
                            "select 1000000 + i, 100000 + i, 'Station ' || (i % 500) from k"),
             QStringLiteral("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp) "
                            "select 1000000 + i, 'TX-' || i, 'Unapproved', '2026-01-01 00:00:00' from k"),
             QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) "
                            "select 1000000 + i, 1000000 + i, 1000000 + i from k"),
             QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, FixedFreq, LowTuned, HighTuned) "
                            "select 1000000 + i, 1000000 + i, 0, null, (100 + i % 3000) * 1e6, "
                            "(110 + i % 3000) * 1e6 from k"),
             QStringLiteral("insert into Lines (LineID, Station1ID, Station2ID) select 1000000 + i, 1000000 + i, "
                            "1000000 + i from k"),
             QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID) select 1000000 + i, "
                            "1000000 + i, 1000000 + i, 1000000 + i from k"),
             QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID) select 1000000 + i, "
                            "1000000 + i, 1000000 + i from k"),
             QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID) select 1000000 + i, 1000000 + i "
                            "from k"),
             QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, LowFreq, HighFreq, AcceptedLowFreq, "
                            "AcceptedHighFreq, Accepted) select 1000000 + i, 1000000 + i, (100 + i % 3000) * 1e6, "
                            "0, 0, 0, 0 from k"),
         })
        c->ExecuteNative(ids + insert);
    c->CommitTrans();
}

struct Fixture {
    DemoDataBench data;
    QueryBuilderCore builder;
    QString where;
    QString select;
    QString translated;

    Fixture()
    {
        Generate(data.connection);
        data.MakeDictionary();
        builder.SetDD_Dsp(data.dd.get());
        builder.SetMainTable(QStringLiteral("Certification"));
        builder.SetPrimaryFields(QStringLiteral("CertificationID"));
        const auto field = [&](const QString& entity, const QString& table, const QString& name, const QString& op,
                               const QString& value) {
            builder.SelectRow(builder.ConditionCount());
            QueryConditionPtr c = builder.InsertCondition();
            c->ConditionType = clsQueryCondition::ctField;
            c->Entity = entity;
            c->TableName = table;
            c->FieldName = name;
            c->Operator = op;
            c->ItemInfo = data.dd->GetItemInfo(entity, table, name, true);
            QueryBuilderCore::SizeValueLists(*c);
            c->SetValues(1, value);
            c->SetTexts(1, value);
        };
        const auto marker = [&](qint32 type) {
            builder.SelectRow(builder.ConditionCount());
            builder.InsertCondition()->ConditionType = type;
        };
        field(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), QStringLiteral("="),
              QStringLiteral("Station 12"));
        builder.SelectRow(builder.ConditionCount());
        QueryConditionPtr f = builder.InsertCondition();
        f->ConditionType = clsQueryCondition::ctFrequency;
        f->Operator = QStringLiteral("..");
        f->SetValues(1, 150.0);
        f->SetUnits(1, 3);
        f->SetValues(2, 900.0);
        f->SetUnits(2, 3);
        marker(clsQueryCondition::ctGroupStart);
        field(QStringLiteral("General Information"), QStringLiteral("Certification"), QStringLiteral("Stage"),
              QStringLiteral("=="), QStringLiteral("2"));
        marker(clsQueryCondition::ctOr);
        field(QStringLiteral("General Information"), QStringLiteral("Certification"), QStringLiteral("Stage"),
              QStringLiteral("=="), QStringLiteral("4"));
        marker(clsQueryCondition::ctGroupEnd);
        where = builder.BuildSQL();
        select = QStringLiteral("select v1.CertificationID, v1.System from Certification v1 where ") + where;
        translated = db::jet::TranslateStatement(select).sql;
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

void BM_BuilderQueryThroughLayer(benchmark::State& state)
{
    Fixture& f = Shared();
    if (f.where.isEmpty()) {
        state.SkipWithError(qPrintable(QStringLiteral("no SQL: ") + f.builder.SqlError()));
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        const db::JetStatement st = db::jet::TranslateStatement(f.select);
        benchmark::DoNotOptimize(st.sql);
        auto rs = std::make_shared<db::Recordset>();
        rs->Open(f.select, f.data.connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        rows = rs->RecordCount();
        rs->Close();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BuilderQueryThroughLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TranslatedStatementInSqliteCli(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString cli = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (cli.isEmpty()) {
        state.SkipWithError("the sqlite3 program is not installed (scripts/setup installs it)");
        return;
    }
    f.data.connection->Close();   // the program reads the file alone
    long rows = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(cli, {f.data.dir.filePath(QStringLiteral("KAVLO.mdb")), f.translated});
        p.waitForFinished(-1);
        rows = p.readAllStandardOutput().count('\n');
        if (p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            break;
        }
    }
    f.data.connection->Open(QStringLiteral("Data Source=") + f.data.dir.filePath(QStringLiteral("KAVLO.mdb")));
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_TranslatedStatementInSqliteCli)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
