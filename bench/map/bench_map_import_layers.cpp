// An import of locations that name many map layers, at 300, 1,000 and 2,000 locations, each in a
// layer of its own, unattended, into an empty data folder; process CPU time and wall time:
// - the layers there already (made beforehand, not timed): the import opens each once;
// - the layers not there: more than one import makes, so the file is refused before anything is
//   written;
// - the pass that stores waiting locations into their layers, making every layer (the pass
//   itself, below the import's limit on new layers).
// Linear means the time per location stays flat from one size to the next.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <ctime>
#include <functional>
#include <memory>

#include "approval/clsStatusLogger.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "exchange/ExchangeFormat.h"
#include "exchange/ImportRun.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "shared/DialogScripted.h"
#include "shared/modKavloUtilities.h"
#include "shell/clsAccessRights.h"

namespace {

double CpuMs() { return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC; }

QString LayerName(int i) { return QStringLiteral("Layer %1").arg(i, 5, 10, QLatin1Char('0')); }

// An empty data folder with the dictionary, as a fresh installation has it.
struct ImportLayersFolder {
    QTemporaryDir dir;
    ConnectionPtr connection;
    std::unique_ptr<clsDD_Dsp> dd;
    clsAccessRights rights;
    clsStatusLogger logger;
    ScriptedDialogs dialogs;
    ImportLayersFolder()
    {
        const QString built = QStringLiteral(KAVLO_BINARY_DIR) + QStringLiteral("/data/");
        QFile::copy(built + "DD_Dsp.mdb", dir.filePath("DD_Dsp.mdb"));
        QFile::copy(built + "Kavlo_Empty.mdb", dir.filePath("Kavlo_Empty.mdb"));
        QFile::copy(built + "Kavlo_Empty.mdb", dir.filePath("KAVLO.mdb"));
        for (const char* name : {"DD_Dsp.mdb", "Kavlo_Empty.mdb", "KAVLO.mdb"})
            QFile::setPermissions(dir.filePath(QString::fromLatin1(name)), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        modKavloUtilities::SetDataPath(dir.path());
        SetDialogs(&dialogs);
        connection = std::make_shared<db::Connection>();
        connection->Open(QStringLiteral("Data Source=") + dir.filePath("KAVLO.mdb"));
        rights.AddAccessRight(clsAccessRights::Certifier());
        dd = std::make_unique<clsDD_Dsp>();
        dd->SetConnection(connection);
        dd->SetAccessRights(&rights);
        dd->SetAgencyCode(QStringLiteral("AF"));
        logger.SetConnection(connection);
        logger.SetAgencyCode(QStringLiteral("AF"));
        dd->SetStatusLogger(&logger);
    }
    ~ImportLayersFolder()
    {
        SetDialogs(nullptr);
        dd.reset();
        connection->Close();
    }
    // The program's own location export of n points without geometry, purge and replace,
    // location i on layer i.
    QString LocationFile(int n)
    {
        QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<KAVLO>\r\n  <FileType>KAVLO Export File</FileType>\r\n"
                         "  <Version>" + ExchangeFormat::VersionText(ExchangeFormat::CurrentVersion()).toUtf8() +
                         "</Version>\r\n  <TopLogicalRecordName>Location</TopLogicalRecordName>\r\n  <TopRecordCount>" +
                         QByteArray::number(n) + "</TopRecordCount>\r\n  <PurgeReplace>True</PurgeReplace>\r\n"
                         "  <LogRec_Location>\r\n";
        for (int i = 0; i < n; ++i)
            doc += "    <Rec_Location>\r\n      <LocationID>" + QByteArray::number(i + 1) +
                   "</LocationID>\r\n      <LocationType>C</LocationType>\r\n      <StateCountry>ZZ</StateCountry>\r\n"
                   "      <City>Place " + QByteArray::number(i) + "</City>\r\n      <Approved>Unapproved</Approved>\r\n"
                   "      <Timestamp>1/2/2020 3:04:05 AM</Timestamp>\r\n      <Latitude>" + QByteArray::number(30 + i % 20) +
                   "</Latitude>\r\n      <Longitude>" + QByteArray::number(-120 + i % 40) + "</Longitude>\r\n      <LayerName>" +
                   LayerName(i).toUtf8() + "</LayerName>\r\n    </Rec_Location>\r\n";
        doc += "  </LogRec_Location>\r\n</KAVLO>\r\n";
        const QString path = dir.filePath("locations.xml");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(doc);
        return path;
    }
    bool Import(const QString& file)
    {
        ImportRun run(*dd, connection);
        run.SetNoPrompt(true);
        run.SetCertifier(true);
        return run.Run(file);
    }
    int LayerFiles() const
    {
        return int(QDir(MapLayerFiles::MapFolder()).entryList({QStringLiteral("*.shp")}, QDir::Files).size());
    }
};

// Runs one size: `prepare` lays out the folder (not timed) and returns what `run` then does,
// timed; `check` says why what it left is wrong ("" when right).
void RunSize(benchmark::State& state, const std::function<std::function<bool()>(ImportLayersFolder&, int)>& prepare,
             const std::function<QString(ImportLayersFolder&, int, bool)>& check)
{
    const int n = int(state.range(0));
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ImportLayersFolder folder;
        const std::function<bool()> run = prepare(folder, n);
        state.ResumeTiming();
        if (!run) {
            state.SkipWithError("the folder could not be laid out");
            return;
        }
        QElapsedTimer t;
        t.start();
        const double from = CpuMs();
        const bool ok = run();
        cpu = CpuMs() - from;
        wall = double(t.nsecsElapsed()) / 1e6;
        const QString wrong = check(folder, n, ok);
        if (!wrong.isEmpty()) {
            state.SkipWithError(wrong.toStdString().c_str());
            return;
        }
    }
    state.counters["locations"] = double(n);
    state.counters["cpu_ms"] = cpu;
    state.counters["wall_ms"] = wall;
    state.counters["cpu_ms_per_location"] = cpu / n;
}

long LocationRows(ImportLayersFolder& folder, const char* condition)
{
    return CLng(ddrs::Scalar(folder.connection, QStringLiteral("select count(*) from Location where ") +
                                                     QLatin1String(condition)));
}

// The layers exist: the import opens each of them once.
void BM_ImportIntoExistingLayers(benchmark::State& state)
{
    RunSize(
        state,
        [](ImportLayersFolder& folder, int n) -> std::function<bool()> {
            for (int i = 0; i < n; ++i)
                if (!modRuroDozUtilities::CreateNewShapeFile(LayerName(i), mapkit::atPoint))
                    return nullptr;
            const QString file = folder.LocationFile(n);
            return [&folder, file] { return folder.Import(file); };
        },
        [](ImportLayersFolder& folder, int n, bool ok) {
            return ok && LocationRows(folder, "IsNull(Geometry)") == n ? QString() : QStringLiteral("the import failed");
        });
}
BENCHMARK(BM_ImportIntoExistingLayers)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The layers do not exist: more than an import makes, so it is refused before anything is written.
void BM_ImportNamingTooManyNewLayers(benchmark::State& state)
{
    RunSize(
        state,
        [](ImportLayersFolder& folder, int n) -> std::function<bool()> {
            const QString file = folder.LocationFile(n);
            return [&folder, file] { return folder.Import(file); };
        },
        [](ImportLayersFolder& folder, int, bool ok) {
            return !ok && folder.LayerFiles() == 0 && LocationRows(folder, "1 = 1") == 0
                       ? QString()
                       : QStringLiteral("the file was not refused whole");
        });
}
BENCHMARK(BM_ImportNamingTooManyNewLayers)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The import's last pass over waiting locations, each in a layer it makes.
void BM_StorePassMakingEveryLayer(benchmark::State& state)
{
    RunSize(
        state,
        [](ImportLayersFolder& folder, int n) -> std::function<bool()> {
            folder.connection->BeginTrans();
            for (int i = 0; i < n; ++i)
                folder.connection->ExecuteNative(
                    QStringLiteral("insert into Location (LocationID, StateCountry, City, Approved, LocationType, "
                                   "LayerName, Geometry) values (%1, 'ZZ', 'Place %1', 'Unapproved', 'C', '%2', "
                                   "'<gml:Point><gml:coordinates>%3,%4</gml:coordinates></gml:Point>')")
                        .arg(i + 1)
                        .arg(LayerName(i))
                        .arg(-120 + i % 40)
                        .arg(30 + i % 20));
            folder.connection->CommitTrans();
            return [&folder] { return modRuroDozUtilities::MoveAllLocationGmlToMapDb(folder.connection); };
        },
        [](ImportLayersFolder& folder, int n, bool ok) {
            return ok && folder.LayerFiles() == n ? QString() : QStringLiteral("the pass did not store every location");
        });
}
BENCHMARK(BM_StorePassMakingEveryLayer)->Arg(300)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
