// The export of 1,000 certifications of the demo's shape (stations, links, equipment, locations,
// classified fields), unattended, against its baseline: a bare SAX pass over the same document
// plus packing the same bytes. Also the loader's time on that document.
//
// The data: the demo's records of the certification kind and of its child kinds cloned in bulk
// SQL, every whole-number id column moved by the clone's offset, so each clone has rows of its
// own with the demo's relations and classification rows.
#include "../support/DemoDataBench.h"

#include "approval/clsStatusLogger.h"
#include "dictionary/RecordsetAccess.h"
#include "exchange/ExportRun.h"
#include "exchange/ImportLoad.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/xml/SaxReader.h"
#include "platform/zip/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTarget = 1000;
constexpr qint64 kOffset = 1000000;

void CloneDemoRecords(DemoDataBench& data, int demoCerts)
{
    const ConnectionPtr& c = data.connection;
    const int copies = (kTarget + demoCerts - 1) / demoCerts - 1;
    const QString k = QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < %1) ")
                          .arg(copies);
    QStringList tables;
    RecordsetPtr rs = ddrs::OpenReadOnly(data.dd->Connection(),
                                         QStringLiteral("select distinct TableName from DD_Dsp_LogicalRecord_Tables "
                                                        "where LogicalRecordName in ('Certification', 'Transmitter', "
                                                        "'Receiver', 'Antenna', 'Location') and TableName <> ''"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        tables << ddrs::Text(rs, QStringLiteral("TableName"));
    ddrs::Close(rs);
    c->BeginTrans();
    for (const QString& table : tables) {
        RecordsetPtr shape;
        try {
            shape = ddrs::OpenReadOnly(c, QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0"));
        } catch (const std::exception&) {
            continue;  // a dictionary table the data database lacks
        }
        QStringList columns, values;
        for (int f = 0; f < shape->Fields().Count(); ++f) {
            const db::Field& field = shape->Fields(f);
            const QString n = field.Name();
            columns << n;
            const bool id = n.endsWith(QLatin1String("ID")) && field.Type() == db::adInteger;
            values << (id ? QStringLiteral("case when %1 is null or %1 = 0 then %1 else %1 + k.i * %2 end")
                                .arg(n)
                                .arg(kOffset)
                          : n);
        }
        ddrs::Close(shape);
        c->ExecuteNative(k + QStringLiteral("insert into ") + table + QStringLiteral(" (") + columns.join(u',') +
                         QStringLiteral(") select ") + values.join(u',') + QStringLiteral(" from ") + table +
                         QStringLiteral(", k"));
    }
    c->ExecuteNative(k + QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                                        "select TableName, substr(SqlKey, 1, instr(SqlKey, ' = ') + 2) || "
                                        "(cast(substr(SqlKey, instr(SqlKey, ' = ') + 3) as integer) + k.i * %1), "
                                        "FieldName, substr(LogicalRecordSqlKey, 1, instr(LogicalRecordSqlKey, ' = ') + 2) || "
                                        "(cast(substr(LogicalRecordSqlKey, instr(LogicalRecordSqlKey, ' = ') + 3) as "
                                        "integer) + k.i * %1), Class from Field_Supp, k")
                         .arg(kOffset));
    c->CommitTrans();
}

struct Fixture {
    DemoDataBench data;
    clsStatusLogger logger;
    QString target;
    QString document;   // export.xml of the last export, extracted
    Fixture()
    {
        QFile::copy(QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/Kavlo_Empty.mdb"),
                    data.dir.filePath(QStringLiteral("Kavlo_Empty.mdb")));
        data.MakeDictionary();
        const int demo = CLng(ddrs::Scalar(data.connection, QStringLiteral("select count(*) from Certification")));
        CloneDemoRecords(data, demo);
        // The attachment rows name files the bench does not lay out: they go as rows only.
        data.connection->ExecuteNative(QStringLiteral("UPDATE CertificationAttachment SET FileName = NULL"));
        data.MakeDictionary();
        logger.SetConnection(data.connection);
        logger.SetAgencyCode(QStringLiteral("AF"));
        data.dd->SetStatusLogger(&logger);
        target = data.dir.filePath(QStringLiteral("bench.kvl"));
    }
    bool Export()
    {
        RecordsetPtr records = ddrs::OpenReadOnly(data.connection, QStringLiteral("select * from Certification"));
        ExportRun run(*data.dd, data.connection, data.dir.path());
        ExportRequest request;
        request.logicalRecordName = QStringLiteral("Certification");
        request.records = records;
        request.target = target;
        request.marking = QStringLiteral("CONFIDENTIAL");
        request.cover = QStringLiteral("Benchmark");
        QString error;
        const bool ok = run.Run(request, error) == ExportRun::Outcome::Written;
        if (!ok)
            qWarning("%s", qPrintable(error));
        return ok;
    }
    bool Extract()
    {
        ziparchive::Reader reader;
        QString error;
        const QString out = data.dir.filePath(QStringLiteral("read"));
        QDir().mkpath(out);
        if (!reader.Open(target, error) || !reader.Extract(QStringLiteral("export.xml"), out, true, error))
            return false;
        document = out + QStringLiteral("/export.xml");
        return true;
    }
};

Fixture& Shared()
{
    static Fixture f;
    return f;
}

struct EmptyHandler : xml::SaxHandler {
    void StartElement(const QString&, const QString&, const QList<xml::Attribute>&) override {}
    void EndElement(const QString&, const QString&) override {}
    void Characters(const QString&) override {}
};

void BM_ExportAgainstBaseline(benchmark::State& state)
{
    Fixture& f = Shared();
    double exportMs = 0, baselineMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!f.Export()) {
            state.SkipWithError("the export failed");
            return;
        }
        exportMs = double(t.nsecsElapsed()) / 1e6;
        state.PauseTiming();
        if (!f.Extract()) {
            state.SkipWithError("the exchange file cannot be read");
            return;
        }
        const QString packFolder = f.data.dir.filePath(QStringLiteral("pack"));
        QDir().mkpath(packFolder);
        QFile::remove(packFolder + QStringLiteral("/export.xml"));
        QFile::copy(f.document, packFolder + QStringLiteral("/export.xml"));
        state.ResumeTiming();
        t.restart();
        EmptyHandler empty;
        xml::SaxReader reader;
        xml::ParseError error;
        if (!reader.ParseFile(f.document, empty, error))
            state.SkipWithError("the document does not parse");
        QString packError;
        if (!ziparchive::PackFolder(packFolder, f.data.dir.filePath(QStringLiteral("baseline.zip")), {}, packError))
            state.SkipWithError("the baseline packing failed");
        baselineMs = double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["export_ms"] = exportMs;
    state.counters["baseline_ms"] = baselineMs;
    state.counters["ratio"] = baselineMs > 0 ? exportMs / baselineMs : 0;
    state.counters["document_MB"] = double(QFileInfo(f.document).size()) / 1e6;
    state.counters["certifications"] =
        CLng(ddrs::Scalar(f.data.connection, QStringLiteral("select count(*) from Certification")));
}
BENCHMARK(BM_ExportAgainstBaseline)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadExportedDocument(benchmark::State& state)
{
    Fixture& f = Shared();
    if (f.document.isEmpty() && (!f.Export() || !f.Extract())) {
        state.SkipWithError("no document to load");
        return;
    }
    const QString folder = f.data.dir.filePath(QStringLiteral("load"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        state.PauseTiming();
        ConnectionPtr import = ImportLoad::MakeImportDatabase(*f.data.dd, f.data.dir.filePath(QStringLiteral("Kavlo_Empty.mdb")),
                                                              folder);
        state.ResumeTiming();
        {
            clsXmlSaxContentHandler handler;
            handler.SetConnection(import);
            handler.SetDD_Dsp(f.data.dd.get());
            if (!ImportLoad::Load(f.document, handler) || handler.Canceled())
                state.SkipWithError("the load failed");
            state.counters["top_records"] = double(handler.LoadedCount());
        }
        state.PauseTiming();
        import->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadExportedDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
