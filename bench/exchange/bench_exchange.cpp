// The export of 1,000 certifications of the demo's shape (stations, links, equipment, locations,
// classified fields), unattended, against its baseline: a bare SAX pass over the same document
// plus packing the same bytes. Also the loader's time on that document, and the unattended import
// of a file of 10, 100 and 1,000 certifications into an empty data folder, twice (the second finds
// every record identical), against unpacking plus a bare SAX pass, and against one bulk insert of
// the file's rows. The export at three deflate levels against a pipeline of the standard tools.
//
// The data: the demo's records of the certification kind and of its child kinds cloned in bulk
// SQL, every whole-number id column moved by the clone's offset, so each clone has rows of its
// own with the demo's relations and classification rows.
#include "../support/DemoDataBench.h"

#include "approval/clsStatusLogger.h"
#include "dictionary/RecordsetAccess.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/ExportRun.h"
#include "exchange/ImportList.h"
#include "exchange/ImportLoad.h"
#include "exchange/ImportRun.h"
#include "exchange/clsXmlSaxContentHandler.h"
#include "map/MapGeometryLink.h"
#include "map/MapLayerFiles.h"
#include "platform/db/Enums.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableInserter.h"
#include "platform/xml/SaxReader.h"
#include "platform/zip/ZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <limits>
#include <vector>

namespace {

// KAVLO_BENCH_CERTIFICATIONS sets a smaller count for a run under a profiler.
int TargetCount()
{
    const int n = qEnvironmentVariableIntValue("KAVLO_BENCH_CERTIFICATIONS");
    return n > 0 ? n : 1000;
}
constexpr qint64 kOffset = 1000000;

void CloneDemoRecords(DemoDataBench& data, int demoCerts)
{
    const ConnectionPtr& c = data.connection;
    const int copies = (TargetCount() + demoCerts - 1) / demoCerts - 1;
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
    // Each clone is a record of its own, not a second copy of the demo's: its identity (the
    // first text of the kind's id fields) names the clone, so a second import finds every record
    // identical to one the first brought, as with real files.
    // table, its key, its identity's first text
    const char* const identities[][3] = {{"Certification", "CertificationID", "System"},
                                         {"Transmitter", "TxID", "TxNomenclature"},
                                         {"Receiver", "RxID", "RxNomenclature"},
                                         {"Antenna", "AntID", "AntNomenclature"},
                                         {"Location", "LocationID", "City"}};
    for (const auto& identity : identities)
        c->ExecuteNative(QStringLiteral("update %1 set %3 = %3 || ' ' || (%2 / %4) where %2 >= %4")
                             .arg(QLatin1String(identity[0]), QLatin1String(identity[1]), QLatin1String(identity[2]))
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
    // The certifications (all, or the first `count`), with the locations' geometries when a
    // source is given, into `to` (the bench's file when empty).
    bool Export(LocationGeometrySource* geometries = nullptr, int count = -1, const QString& to = QString(),
                int packLevel = ExchangeFormat::kPackLevel)
    {
        RecordsetPtr records = ddrs::OpenReadOnly(
            data.connection, count < 0 ? QStringLiteral("select * from Certification")
                                       : QStringLiteral("select top %1 * from Certification order by CertificationID").arg(count));
        ExportRun run(*data.dd, data.connection, data.dir.path());
        run.SetGeometrySource(geometries);
        ExportRequest request;
        request.logicalRecordName = QStringLiteral("Certification");
        request.records = records;
        request.target = to.isEmpty() ? target : to;
        request.marking = QStringLiteral("CONFIDENTIAL");
        request.cover = QStringLiteral("Benchmark");
        request.packLevel = packLevel;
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

// The unattended export of the certifications at deflate level range(0), against a plain
// pipeline over the same data with the standard tools: the database dumped as SQL text
// (sqlite3 .dump), the exported document parsed (xmllint --noout) and packed with its ReadMe
// at zip's default level (zip -6). Both as wall time and as CPU time (the pipeline's counted
// in its child processes), the median of three rounds; the exchange file's size beside the
// pipeline's zip. Skipped where the three tools are not installed.
double MedianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct PipelineTimes {
    double wallMs = 0, cpuMs = 0, zipMB = 0;
};

// CPU time in milliseconds of this process (RUSAGE_SELF) or of its ended children (RUSAGE_CHILDREN).
double CpuMsOf(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0);
}
double ChildrenCpuMs() { return CpuMsOf(RUSAGE_CHILDREN); }
double SelfCpuMs() { return CpuMsOf(RUSAGE_SELF); }

bool PipelineToolsPresent()
{
    for (const char* tool : {"sqlite3", "xmllint", "zip"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

// The pipeline once over the document of the last export: "" on success, else why not.
QString RunPipeline(Fixture& f, PipelineTimes& times)
{
    const QString folder = f.data.dir.filePath(QStringLiteral("pipeline"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    ziparchive::Reader reader;
    QString error;
    if (!reader.Open(f.target, error) || !reader.Extract(QStringLiteral("export.xml"), folder, true, error) ||
        !reader.Extract(QStringLiteral("ReadMe.txt"), folder, true, error))
        return error;
    const QString zipFile = folder + QStringLiteral("/pipeline.zip");
    const QString script = QStringLiteral(
        "sqlite3 \"$1\" .dump > \"$2/dump.sql\" && xmllint --noout \"$2/export.xml\" && "
        "cd \"$2\" && zip -q -6 \"$3\" ReadMe.txt export.xml");
    const double cpuBefore = ChildrenCpuMs();
    QElapsedTimer t;
    t.start();
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral("-c"), script, QStringLiteral("pipeline"),
                                   f.data.dir.filePath(QStringLiteral("KAVLO.mdb")), folder, zipFile});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString::fromLocal8Bit(p.readAllStandardError());
    times.wallMs = double(t.nsecsElapsed()) / 1e6;
    times.cpuMs = ChildrenCpuMs() - cpuBefore;
    times.zipMB = double(QFileInfo(zipFile).size()) / 1e6;
    return QString();
}

void BM_ExportAgainstPipeline(benchmark::State& state)
{
    if (!PipelineToolsPresent()) {
        state.SkipWithError("sqlite3, xmllint or zip is not installed");
        return;
    }
    Fixture& f = Shared();
    const int level = int(state.range(0));
    std::vector<double> exportWall, exportCpu, pipeWall, pipeCpu;
    double fileMB = 0, zipMB = 0;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            const double cpu = SelfCpuMs();
            QElapsedTimer t;
            t.start();
            if (!f.Export(nullptr, -1, QString(), level)) {
                state.SkipWithError("the export failed");
                return;
            }
            exportWall.push_back(double(t.nsecsElapsed()) / 1e6);
            exportCpu.push_back(SelfCpuMs() - cpu);
            fileMB = double(QFileInfo(f.target).size()) / 1e6;
            PipelineTimes pipe;
            const QString failed = RunPipeline(f, pipe);
            if (!failed.isEmpty()) {
                state.SkipWithError(("the pipeline failed: " + failed).toStdString().c_str());
                return;
            }
            pipeWall.push_back(pipe.wallMs);
            pipeCpu.push_back(pipe.cpuMs);
            zipMB = pipe.zipMB;
        }
    }
    const double ew = MedianOf(exportWall), ec = MedianOf(exportCpu), pw = MedianOf(pipeWall), pc = MedianOf(pipeCpu);
    state.counters["level"] = level;
    state.counters["export_ms"] = ew;
    state.counters["export_cpu_ms"] = ec;
    state.counters["pipeline_ms"] = pw;
    state.counters["pipeline_cpu_ms"] = pc;
    state.counters["ratio"] = pw > 0 ? ew / pw : 0;
    state.counters["ratio_cpu"] = pc > 0 ? ec / pc : 0;
    state.counters["file_MB"] = fileMB;
    state.counters["pipeline_zip_MB"] = zipMB;
}
BENCHMARK(BM_ExportAgainstPipeline)
    ->Arg(1)
    ->Arg(ExchangeFormat::kPackLevel)
    ->Arg(9)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// KAVLO_BENCH_KEEP_IMPORT names a folder that receives a copy of each database the bench
// imports into, to compare the rows of two builds.
void KeepImportCopy(const QString& from, const QString& which)
{
    const QString keep = qEnvironmentVariable("KAVLO_BENCH_KEEP_IMPORT");
    if (keep.isEmpty())
        return;
    QDir().mkpath(keep);
    const QString to = keep + QLatin1Char('/') + which + QStringLiteral(".mdb");
    QFile::remove(to);
    QFile::copy(from, to);
}

void KeepLoadedDatabase(const QString& folder)
{
    KeepImportCopy(folder + QLatin1Char('/') + ImportLoad::ImportDatabaseName(), QStringLiteral("load"));
}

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
        KeepLoadedDatabase(folder);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadExportedDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

// Process CPU time in milliseconds: the machine is shared, so wall time says little.
double ImportBenchCpuMs()
{
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

// An empty data folder inside the bench's folder, with the dictionary beside it.
struct EmptyDataFolder {
    QString path;
    ConnectionPtr connection;
    std::unique_ptr<clsDD_Dsp> dd;
    EmptyDataFolder(Fixture& f, const QString& name)
    {
        path = f.data.dir.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        QFile::copy(f.data.dir.filePath(QStringLiteral("DD_Dsp.mdb")), path + QStringLiteral("/DD_Dsp.mdb"));
        QFile::copy(f.data.dir.filePath(QStringLiteral("Kavlo_Empty.mdb")), path + QStringLiteral("/Kavlo_Empty.mdb"));
        QFile::copy(f.data.dir.filePath(QStringLiteral("Kavlo_Empty.mdb")), path + QStringLiteral("/KAVLO.mdb"));
        for (const char* n : {"DD_Dsp.mdb", "Kavlo_Empty.mdb", "KAVLO.mdb"})
            QFile::setPermissions(path + u'/' + QLatin1String(n), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        modKavloUtilities::SetDataPath(path);
        connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Data Source=") + path + QStringLiteral("/KAVLO.mdb"));
        dd = std::make_unique<clsDD_Dsp>();
        dd->SetConnection(connection);
        dd->SetAccessRights(&f.data.rights);
    }
    ~EmptyDataFolder()
    {
        dd.reset();
        connection->Close();
    }
};

// The data database after each import.
void KeepImportedDatabase(const EmptyDataFolder& folder, const QString& which)
{
    KeepImportCopy(folder.path + QStringLiteral("/KAVLO.mdb"), which);
}

// The import of the first range(0) certifications (all of them at the bench's count), round
// after round side by side with its baselines; the counters are the medians of the rounds.
void BM_ImportAgainstBaseline(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!QFileInfo::exists(f.target) && !f.Export()) {
        state.SkipWithError("no exchange file to import");
        return;
    }
    const int wanted = int(state.range(0));
    QString file = f.target;
    if (wanted < TargetCount()) {
        file = f.data.dir.filePath(QStringLiteral("bench-import-%1.kvl").arg(wanted));
        if (!QFileInfo::exists(file) && !f.Export(nullptr, wanted, file)) {
            state.SkipWithError("no exchange file to import");
            return;
        }
    }
    const int rounds = wanted >= 1000 ? 3 : wanted >= 100 ? 5 : 9;
    const QString demoPath = modKavloUtilities::DataPath();
    std::vector<double> firstMs, secondMs, baselineMs, insertMs, rowInsertMs;
    long certifications = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            // Under valgrind --tool=callgrind --instr-atstart=no only one part is counted:
            // KAVLO_BENCH_PROFILE_IMPORT names it (baseline, first or second; the second unless told).
            const QString profiled = qEnvironmentVariable("KAVLO_BENCH_PROFILE_IMPORT", QStringLiteral("second"));
            // Baseline: unpacking plus a bare SAX pass over the document.
            double t = ImportBenchCpuMs();
            if (profiled == QLatin1String("baseline"))
                CALLGRIND_START_INSTRUMENTATION;
            {
                ziparchive::Reader reader;
                QString error;
                const QString out = f.data.dir.filePath(QStringLiteral("unpack"));
                QDir().mkpath(out);
                if (!reader.Open(file, error) || !reader.Extract(QStringLiteral("export.xml"), out, true, error)) {
                    state.SkipWithError("the exchange file cannot be read");
                    return;
                }
                EmptyHandler empty;
                xml::SaxReader sax;
                xml::ParseError parseError;
                sax.ParseFile(out + QStringLiteral("/export.xml"), empty, parseError);
            }
            if (profiled == QLatin1String("baseline"))
                CALLGRIND_STOP_INSTRUMENTATION;
            baselineMs.push_back(ImportBenchCpuMs() - t);

            EmptyDataFolder target(f, QStringLiteral("importdata"));
            ImportRun run(*target.dd, target.connection);
            run.SetNoPrompt(true);
            // The first import brings every record, the second finds each identical.
            const auto import = [&](const QString& which, std::vector<double>& times) {
                const double from = ImportBenchCpuMs();
                if (which == profiled)
                    CALLGRIND_START_INSTRUMENTATION;
                const bool ok = run.Run(file);
                if (which == profiled)
                    CALLGRIND_STOP_INSTRUMENTATION;
                times.push_back(ImportBenchCpuMs() - from);
                KeepImportedDatabase(target, which);
                return ok;
            };
            if (!import(QStringLiteral("first"), firstMs)) {
                state.SkipWithError("the first import failed");
                return;
            }
            certifications = CLng(ddrs::Scalar(target.connection, QStringLiteral("select count(*) from Certification")));
            if (!import(QStringLiteral("second"), secondMs)) {
                state.SkipWithError("the second import failed");
                return;
            }

            // One bulk insert of the file's rows through the data layer: the first import's rows
            // copied into another empty database.
            EmptyDataFolder bulk(f, QStringLiteral("bulkdata"));
            const QStringList tables = ImportList::TablesOfKindAndChildren(*bulk.dd, QStringLiteral("Certification"));
            t = ImportBenchCpuMs();
            bulk.connection->Attach(target.path + QStringLiteral("/KAVLO.mdb"), QStringLiteral("Source"));
            bulk.connection->BeginTrans();
            for (const QString& table : tables) {
                try {
                    bulk.connection->Execute(QStringLiteral("insert into ") + table + QStringLiteral(" select * from Source.") +
                                             table);
                } catch (const std::exception&) {
                    // a dictionary table the data database lacks
                }
            }
            bulk.connection->Execute(QStringLiteral("insert into Field_Supp select * from Source.Field_Supp"));
            bulk.connection->CommitTrans();
            insertMs.push_back(ImportBenchCpuMs() - t);
            bulk.connection->Detach(QStringLiteral("Source"));

            // The same rows inserted row by row through the data layer's bulk inserter, as a program
            // holding the values stores them (read first, not timed).
            EmptyDataFolder rowWise(f, QStringLiteral("bulkrows"));
            struct TableRows {
                QString table;
                QStringList columns;
                QList<QList<Variant>> rows;
            };
            QList<TableRows> held;
            for (const QString& table : tables + QStringList{QStringLiteral("Field_Supp")}) {
                TableRows one{table, {}, {}};
                try {
                    RecordsetPtr rs = target.connection->Execute(QStringLiteral("select * from ") + table);
                    for (int i = 0; i < rs->Fields().Count(); ++i)
                        one.columns << rs->Fields(i).Name();
                    for (; !rs->IsEOF(); rs->MoveNext()) {
                        QList<Variant> row;
                        for (int i = 0; i < one.columns.size(); ++i)
                            row << rs->Fields(i).Value();
                        one.rows << row;
                    }
                } catch (const std::exception&) {
                    continue;
                }
                held << one;
            }
            t = ImportBenchCpuMs();
            rowWise.connection->BeginTrans();
            for (const TableRows& one : std::as_const(held)) {
                try {
                    db::TableInserter inserter(*rowWise.connection, one.table, one.columns);
                    for (const QList<Variant>& row : one.rows)
                        inserter.Insert(row);
                } catch (const std::exception&) {
                    // a dictionary table the data database lacks
                }
            }
            rowWise.connection->CommitTrans();
            rowInsertMs.push_back(ImportBenchCpuMs() - t);
        }
    }
    modKavloUtilities::SetDataPath(demoPath);
    const double first = MedianOf(firstMs), second = MedianOf(secondMs), baseline = MedianOf(baselineMs),
                 insert = MedianOf(insertMs), rowInsert = MedianOf(rowInsertMs);
    state.counters["certifications"] = double(certifications);
    state.counters["rounds"] = rounds;
    state.counters["first_cpu_ms"] = first;
    state.counters["second_cpu_ms"] = second;
    state.counters["baseline_cpu_ms"] = baseline;
    state.counters["bulk_insert_cpu_ms"] = insert;
    state.counters["second_ratio"] = baseline > 0 ? second / baseline : 0;
    state.counters["first_ratio"] = baseline + 2 * insert > 0 ? first / (baseline + 2 * insert) : 0;
    state.counters["bulk_rows_cpu_ms"] = rowInsert;
    state.counters["first_ratio_rows"] = baseline + 2 * rowInsert > 0 ? first / (baseline + 2 * rowInsert) : 0;
}
BENCHMARK(BM_ImportAgainstBaseline)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opening an exchange file reads its directory only; its document is inflated when the import
// reads it. Against that, inflating every member, as an open that checked each by inflating it
// did. And an archive of many small members that expand a thousandfold (800 MiB from under 1 MB),
// refused on opening instead of being inflated.
void BM_OpenArchive(benchmark::State& state)
{
    Fixture& f = Shared();
    if (!QFileInfo::exists(f.target) && !f.Export()) {
        state.SkipWithError("no exchange file to open");
        return;
    }
    const QString bomb = f.data.dir.filePath(QStringLiteral("small-members.kvl"));
    if (!QFileInfo::exists(bomb)) {
        const QString folder = f.data.dir.filePath(QStringLiteral("small-members"));
        QDir().mkpath(folder);
        QFile zeros(folder + QStringLiteral("/zeros.bin"));
        zeros.open(QIODevice::WriteOnly);
        zeros.write(QByteArray(1 << 20, '\0'));
        zeros.close();
        for (int i = 1; i < 800; ++i)
            QFile::copy(zeros.fileName(), folder + QStringLiteral("/zeros%1.bin").arg(i));
        QString error;
        if (!ziparchive::PackFolder(folder, bomb, {}, error)) {
            state.SkipWithError("the archive of small members cannot be made");
            return;
        }
        QDir(folder).removeRecursively();
    }
    double openMs = 0, documentMs = 0, everyMs = 0, refuseMs = 0, bombEveryMs = 0;
    qint64 members = 0, inflated = 0;
    bool refused = false;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        ziparchive::Reader reader;
        QString error;
        if (!reader.Open(f.target, error)) {
            state.SkipWithError("the exchange file cannot be opened");
            return;
        }
        openMs = double(t.nsecsElapsed()) / 1e6;
        const QString out = f.data.dir.filePath(QStringLiteral("opened"));
        QDir().mkpath(out);
        t.restart();
        reader.Extract(QStringLiteral("export.xml"), out, true, error);
        documentMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        members = reader.Members().size();
        inflated = 0;
        for (const QString& member : reader.Members()) {
            QByteArray bytes;
            reader.Read(member, qint64(2) << 30, bytes, error);
            inflated += bytes.size();
        }
        everyMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        ziparchive::Reader hostile;
        refused = !hostile.Open(bomb, error);
        refuseMs = double(t.nsecsElapsed()) / 1e6;
        // What opening it cost when every member was inflated to be checked.
        ziparchive::Limits unchecked;
        unchecked.maxTotalRatio = std::numeric_limits<qint64>::max();
        ziparchive::Reader all;
        all.Open(bomb, error, unchecked);
        t.restart();
        for (const QString& member : all.Members()) {
            QByteArray bytes;
            all.Read(member, qint64(2) << 30, bytes, error);
        }
        bombEveryMs = double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["members"] = double(members);
    state.counters["open_ms"] = openMs;
    state.counters["document_ms"] = documentMs;
    state.counters["every_member_ms"] = everyMs;
    state.counters["expansion"] = double(inflated) / double(std::max<qint64>(QFileInfo(f.target).size(), 1));
    state.counters["small_members_refused"] = refused ? 1 : 0;
    state.counters["small_members_refuse_ms"] = refuseMs;
    state.counters["small_members_every_member_ms"] = bombEveryMs;
    state.counters["small_members_archive_MB"] = double(QFileInfo(bomb).size()) / 1e6;
}
BENCHMARK(BM_OpenArchive)->Unit(benchmark::kMillisecond)->Iterations(1);

// Map geometry. Every Location row names the layer BenchSites of the map folder, which holds
// one point for each of `matched` LocationIDs and `others` points of LocationIDs no row has.
bool LayOutBenchLayer(const QList<qint32>& matched, int others)
{
    QDir(MapLayerFiles::MapFolder()).removeRecursively();
    MapLayerSession session;
    QString error;
    const QString name = QStringLiteral("BenchSites");
    if (!session.Open(name, error, mapkit::atPoint))
        return false;
    const int count = int(matched.size()) + others;
    for (int i = 0; i < count; ++i) {
        const qint32 id = i < matched.size() ? matched.at(i) : 900000000 + i;
        mapkit::Feature f;
        f.geometry = mapkit::Geometry::New(mapkit::atPoint);
        f.geometry->AddPoint(-110 + 20.0 * (i % 100) / 100, 30 + 10.0 * (i / 100 % 100) / 100);
        f.values = {QVariant::fromValue(nullptr), QString::number(id), QStringLiteral("Place %1").arg(i)};
        session.Append(name, f, id);
    }
    return session.Save(error);
}

QList<qint32> BenchLocationIds(Fixture& f)
{
    QList<qint32> ids;
    RecordsetPtr rs = ddrs::OpenReadOnly(f.data.connection, QStringLiteral("select LocationID from Location"));
    for (; !ddrs::AtEnd(rs); ddrs::MoveNext(rs))
        ids << CLng(ddrs::Value(rs, QStringLiteral("LocationID")));
    ddrs::Close(rs);
    return ids;
}

// The Location rows on the bench layer while it lives, on none again after it.
struct BenchLayerRows {
    Fixture& f;
    explicit BenchLayerRows(Fixture& fixture) : f(fixture)
    {
        modKavloUtilities::SetDataPath(f.data.dir.path());
        f.data.connection->ExecuteNative(QStringLiteral("update Location set LayerName = 'BenchSites'"));
    }
    ~BenchLayerRows()
    {
        f.data.connection->ExecuteNative(QStringLiteral("update Location set LayerName = NULL"));
        QDir(MapLayerFiles::MapFolder()).removeRecursively();
    }
};

// The export with the locations' geometries, side by side: against an empty layer, and against
// a layer of range(0) features of other locations (-1: one feature for every location, each
// written to the file). One session per export keeps the ratio flat in the layer's size.
void BM_ExportWithMapLayer(benchmark::State& state)
{
    Fixture& f = Shared();
    const BenchLayerRows rows(f);
    const QList<qint32> ids = BenchLocationIds(f);
    MapGeometryLink layers;
    const QString file = f.data.dir.filePath(QStringLiteral("bench-map.kvl"));
    double emptyMs = 0, layerMs = 0;
    for (auto _ : state) {
        if (!LayOutBenchLayer({}, 0)) {
            state.SkipWithError("the empty layer cannot be written");
            return;
        }
        QElapsedTimer t;
        t.start();
        if (!f.Export(&layers, -1, file)) {
            state.SkipWithError("the export failed");
            return;
        }
        emptyMs = double(t.nsecsElapsed()) / 1e6;
        const bool matched = state.range(0) < 0;
        if (!LayOutBenchLayer(matched ? ids : QList<qint32>{}, matched ? 0 : int(state.range(0)))) {
            state.SkipWithError("the layer cannot be written");
            return;
        }
        t.restart();
        if (!f.Export(&layers, -1, file)) {
            state.SkipWithError("the export failed");
            return;
        }
        layerMs = double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["certifications"] = CLng(ddrs::Scalar(f.data.connection, QStringLiteral("select count(*) from Certification")));
    state.counters["locations"] = double(ids.size());
    state.counters["features"] = state.range(0) < 0 ? double(ids.size()) : double(state.range(0));
    state.counters["empty_layer_ms"] = emptyMs;
    state.counters["layer_ms"] = layerMs;
    state.counters["ratio"] = emptyMs > 0 ? layerMs / emptyMs : 0;
}
BENCHMARK(BM_ExportWithMapLayer)->Arg(100)->Arg(1000)->Arg(10000)->Arg(-1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import of range(0) certifications with their locations' geometries, side by side: into a
// fresh data folder, and into another fresh database whose map folder already holds every one of
// those features (each replaced). Process CPU time.
void BM_ImportReplacingMapFeatures(benchmark::State& state)
{
    Fixture& f = Shared();
    const QString file = f.data.dir.filePath(QStringLiteral("bench-map-%1.kvl").arg(state.range(0)));
    {
        const BenchLayerRows rows(f);
        MapGeometryLink layers;
        if (!LayOutBenchLayer(BenchLocationIds(f), 0) || !f.Export(&layers, int(state.range(0)), file)) {
            state.SkipWithError("no exchange file with geometries");
            return;
        }
    }
    double freshMs = 0, replaceMs = 0;
    long features = 0;
    for (auto _ : state) {
        EmptyDataFolder fresh(f, QStringLiteral("mapfresh"));
        {
            ImportRun run(*fresh.dd, fresh.connection);
            run.SetNoPrompt(true);
            const double t = ImportBenchCpuMs();
            if (!run.Run(file)) {
                state.SkipWithError("the fresh import failed");
                return;
            }
            freshMs = ImportBenchCpuMs() - t;
        }
        {
            MapLayerSession session;
            QString error;
            const mapkit::ShapeLayer* layer = session.Open(QStringLiteral("BenchSites"), error);
            features = layer ? layer->FeatureCount() : 0;
        }
        const QString map = MapLayerFiles::MapFolder();
        EmptyDataFolder again(f, QStringLiteral("mapagain"));
        const QString againMap = again.path + QStringLiteral("/Map");
        QDir().mkpath(againMap);
        for (const QString& name : QDir(map).entryList({QStringLiteral("BenchSites.*")}, QDir::Files))
            QFile::copy(map + u'/' + name, againMap + u'/' + name);
        {
            ImportRun run(*again.dd, again.connection);
            run.SetNoPrompt(true);
            const double t = ImportBenchCpuMs();
            if (!run.Run(file)) {
                state.SkipWithError("the import over the features failed");
                return;
            }
            replaceMs = ImportBenchCpuMs() - t;
        }
    }
    modKavloUtilities::SetDataPath(f.data.dir.path());
    state.counters["certifications"] = double(state.range(0));
    state.counters["features"] = double(features);
    state.counters["fresh_cpu_ms"] = freshMs;
    state.counters["replace_cpu_ms"] = replaceMs;
    state.counters["ratio"] = freshMs > 0 ? replaceMs / freshMs : 0;
}
BENCHMARK(BM_ImportReplacingMapFeatures)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
