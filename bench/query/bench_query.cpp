// The builder's SQL for a three-condition query (a station field, a frequency range, an OR group)
// over 10^5 generated certifications, run through the database layer (translation and a filled
// client recordset) and, for comparison, by the sqlite3 command-line program on the translated
// statement.
#include "platform/db/JetParser.h"
#include "platform/db/Recordset.h"
#include "query/QueryBuilderCore.h"
#include "../support/DemoDataBench.h"
#include "QueryBenchData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

struct Fixture {
    // Declared before the builder and so destroyed after it, which matters because the builder is
    // handed a raw pointer to this member's dictionary.
    DemoDataBench data;
    QueryBuilderCore builder;
    QString where;
    QString select;
    QString translated;

    Fixture()
    {
        Generate(data.connection);
        // The dictionary must exist before its pointer is passed on and before the conditions look
        // up their fields.
        data.MakeDictionary();
        builder.SetDD_Dsp(data.dd.get());
        builder.SetMainTable(QStringLiteral("Certification"));
        builder.SetPrimaryFields(QStringLiteral("CertificationID"));
        AddThreeConditions(builder, *data.dd);
        where = builder.BuildSQL();
        // With the table aliased as v1, the columns in the builder's text have to resolve against
        // that alias.
        select = QStringLiteral("select v1.CertificationID, v1.System from Certification v1 where ") + where;
        translated = db::jet::TranslateStatement(select).sql;
    }
};

Fixture& Shared()
{
    // Built on the first call and shared by both benchmarks, so the rows are generated once, ahead
    // of either timed loop.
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
        // Open receives the untranslated text; the translation held in st is made for timing.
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
    // The matching Open after the loop restores the shared connection for whichever run comes
    // next.
    f.data.connection->Close();   // the program reads the file alone
    long rows = 0;
    for (auto _ : state) {
        QProcess p;
        p.start(cli, {f.data.dir.filePath(QStringLiteral("KAVLO.mdb")), f.translated});
        // Waits without a limit, since the default of 30 seconds could cut off a slow query.
        // Starting the process is part of the measured time.
        p.waitForFinished(-1);
        // The program prints a line for each row and no header by default, so newlines count rows.
        rows = p.readAllStandardOutput().count('\n');
        if (p.exitCode() != 0) {
            state.SkipWithError(p.readAllStandardError().constData());
            // Leaves the loop rather than the function, so the connection is still reopened.
            break;
        }
    }
    f.data.connection->Open(QStringLiteral("Data Source=") + f.data.dir.filePath(QStringLiteral("KAVLO.mdb")));
    state.counters["rows"] = double(rows);
}
// Real time is needed because the work happens in a child process, whose processor time is not
// counted here.
BENCHMARK(BM_TranslatedStatementInSqliteCli)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
