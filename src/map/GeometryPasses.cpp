// The passes over many Location rows at once that an import runs: geometries made for points and
// circles that arrive without one, the features of purged rows deleted, and the GML of waiting
// rows moved into their layers.
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <memory>

#include "dictionary/RecordsetAccess.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NoCase.h"
#include "platform/db/Recordset.h"
#include "shared/clsWaitWindow.h"
#include "shared/modAdoUtilities.h"

namespace modRuroDozUtilities {

namespace {

QString PassDescription(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return vb->Description();
    return QString::fromStdString(e.what());
}

// Rolls back what the pass wrote unless it was committed.
class PassTransaction
{
public:
    explicit PassTransaction(const ConnectionPtr& connection) : m_connection(connection) { m_connection->BeginTrans(); }
    ~PassTransaction()
    {
        if (m_open)
            m_connection->RollbackTrans();
    }
    void Commit()
    {
        m_connection->CommitTrans();
        m_open = false;
    }

private:
    ConnectionPtr m_connection;
    bool m_open = true;
};

void PurgeGeometries(const ConnectionPtr& connection, const QString& tempTableName, bool listed,
                     const QString& procedure)
{
    try {
        if (!MapLayerFiles::IsLayerName(tempTableName))
            throw VbError(5, QStringLiteral("The table name is not plain."));
        QSet<qint32> ids;
        RecordsetPtr table = ddrs::Open(connection, tempTableName, 0, 1, true);
        for (; !ddrs::AtEnd(table); ddrs::MoveNext(table)) {
            const QVariant v = ddrs::Value(table, QStringLiteral("LocationID"));
            if (!IsNull(v) && !IsEmpty(v))
                ids.insert(CLng(v));
        }
        ddrs::Close(table);
        if (listed && ids.isEmpty())
            return;
        // One reading of the map folder for every layer; each layer is let go before the next.
        const auto listing = std::make_shared<MapFolderListing>();
        for (const QString& name : MapLayerFiles::LayerNames()) {
            MapLayerSession session(listing);
            QString error;
            mapkit::ShapeLayer* layer = session.Open(name, error);
            // A layer that cannot be read, and a base layer without locations, are left alone.
            if (!layer || layer->ColumnIndex(QStringLiteral("LocationID")) < 0)
                continue;
            for (int i = layer->FeatureCount() - 1; i >= 0; --i) {
                const qint32 id = MapFeatureLocationId(*layer, i);
                if (id > 0 && ids.contains(id) == listed)
                    session.Remove(name, i);
            }
            if (!session.Save(error))
                throw VbError(75, error);
        }
    } catch (const std::exception& e) {
        ReportError(procedure, QStringLiteral("Error purging Location geometries."), PassDescription(e));
    }
}

const QString kPassHasLayer = QStringLiteral("LayerName Is Not Null And LayerName <> ''");

// The rows of a pass come layer by layer; each layer is held (and locked) only while its rows
// are handled, and the map folder is read once for them all.
class PassLayers
{
public:
    // The session for the row's layer; the previous layer's is saved and let go first.
    MapLayerSession& For(const QString& layer)
    {
        if (!m_session || MapLayerFiles::LayerKey(layer) != m_layer) {
            Finish();
            m_session = std::make_unique<MapLayerSession>(m_listing);
            m_layer = MapLayerFiles::LayerKey(layer);
        }
        return *m_session;
    }
    // Writes what the current layer's session changed.
    void Finish()
    {
        if (!m_session)
            return;
        QString error;
        const bool saved = m_session->Save(error);
        m_session.reset();
        if (!saved)
            throw VbError(75, error);
    }

private:
    std::shared_ptr<MapFolderListing> m_listing = std::make_shared<MapFolderListing>();
    std::unique_ptr<MapLayerSession> m_session;
    QString m_layer;   // its key
};

}  // namespace

void UnifyLocationLayerNames(const ConnectionPtr& connection)
{
    MapFolderListing listing;
    QHash<QString, QString> spelling;   // by layer key
    QList<std::pair<QString, Variant>> changes;
    // One row per name as the database tells names apart, the first spelling of a key first.
    RecordsetPtr names = ddrs::OpenReadOnly(
        connection, QStringLiteral("select LayerName from Location where not IsNull(LayerName) and LayerName <> '' "
                                   "group by LayerName order by min(LocationID)"));
    for (; !ddrs::AtEnd(names); ddrs::MoveNext(names)) {
        const QString name = ddrs::Text(names, QStringLiteral("LayerName"));
        const QString key = MapLayerFiles::LayerKey(name);
        if (key.isEmpty()) {
            changes.append({name, Null()});
            continue;
        }
        auto known = spelling.find(key);
        if (known == spelling.end()) {
            const QString file =
                MapLayerFiles::IsLayerName(name) ? listing.FindLayerFile(name, QStringLiteral(".shp")) : QString();
            known = spelling.insert(
                key, MapLayerFiles::LayerSpelling(file.isEmpty() ? name : QFileInfo(file).completeBaseName()));
        }
        if (db::NoCaseKey(*known) != db::NoCaseKey(name))
            changes.append({name, *known});
    }
    ddrs::Close(names);
    for (const auto& [name, unified] : std::as_const(changes))
        ddrs::Execute(connection, QStringLiteral("update Location set LayerName = ") +
                                      modAdoUtilities::SqlLiteral(unified) + QStringLiteral(" where LayerName = ") +
                                      modAdoUtilities::SqlLiteral(Variant(name)));
}

bool GenerateAllGeometriesFromLocationRecords(const ConnectionPtr& connection)
{
    try {
        PassTransaction transaction(connection);
        RecordsetPtr rows = ddrs::Open(
            connection,
            QStringLiteral("select * from Location where (Geometry Is Null Or Geometry = '') And ") + kPassHasLayer +
                QStringLiteral(" And LocationType In ('C', 'R') And ((City Is Not Null And City <> '') Or "
                               "(StateCountry Is Not Null And StateCountry <> '')) order by LayerName, LocationID"),
            1, 3);
        PassLayers layers;
        for (; !ddrs::AtEnd(rows); ddrs::MoveNext(rows)) {
            bool quiet = true;
            MapLayerSession& session = layers.For(ddrs::Text(rows, QStringLiteral("LayerName")));
            const LocationGeometryPtr g = GenerateGeometryFromLocationRecord(rows, quiet, &session);
            if (g->GeometryType() == clsLocationGeometry::Empty)
                continue;
            ddrs::FieldOf(rows, QStringLiteral("Geometry")).SetValue(g->Gml());
            rows->Update();
        }
        layers.Finish();
        ddrs::Close(rows);
        transaction.Commit();
        return true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("GenerateAllGeometriesFromLocationRecords"),
                    QStringLiteral("Error auto-generating geometries for Single Point and Circle locations."),
                    PassDescription(e));
        return false;
    }
}

bool MoveAllLocationGmlToMapDb(const ConnectionPtr& connection, QList<LocationMoveFailure>* failed)
{
    clsWaitWindow wait;
    QList<LocationMoveFailure> failures;
    try {
        PassTransaction transaction(connection);
        RecordsetPtr rows = ddrs::Open(
            connection,
            QStringLiteral("select * from Location where Geometry Is Not Null And Geometry <> '' And ") + kPassHasLayer +
                QStringLiteral(" order by LayerName, LocationID"),
            1, 3);
        if (ddrs::AtEnd(rows)) {
            ddrs::Close(rows);
            return true;
        }
        wait.CreateWaitWindow(1, int(rows->RecordCount()) + 1,
                              QStringLiteral("Storing Location geometries into map database..."), QString(), QString());
        // Each layer is written before the rows are committed: should one fail, the rows keep
        // their GML and nothing is lost (a row moved again replaces its own feature).
        PassLayers layers;
        // A row that cannot be moved stays as it is, with its layer and GML, where the map check
        // lists it; the rows after it still move.
        for (int position = 1; !ddrs::AtEnd(rows); ddrs::MoveNext(rows), ++position) {
            wait.UpdateWaitWindow(position);
            const qint32 id = CLng(ddrs::Value(rows, QStringLiteral("LocationID")));
            QString why;
            MapLayerSession& session = layers.For(ddrs::Text(rows, QStringLiteral("LayerName")));
            if (AddLocationRecord(rows, id, &session, &why)) {
                rows->Update();
                continue;
            }
            rows->CancelUpdate();
            failures.append({id, LocationName(rows), why.isEmpty() ? QStringLiteral("It cannot be put on the map.") : why,
                             qHash(ddrs::Text(rows, QStringLiteral("Geometry")))});
        }
        layers.Finish();
        ddrs::Close(rows);
        transaction.Commit();
        wait.CloseWaitWindow();
    } catch (const std::exception& e) {
        wait.CloseWaitWindow();
        ReportError(QStringLiteral("MoveAllLocationGmlToMapDb"), QStringLiteral("Error moving Location geometries to map."),
                    PassDescription(e));
        return false;
    }
    if (failures.isEmpty())
        return true;
    if (failed) {
        *failed = failures;
    } else {
        QStringList lines;
        for (const LocationMoveFailure& f : std::as_const(failures))
            lines << f.name + QStringLiteral(": ") + f.reason;
        ReportError(QStringLiteral("MoveAllLocationGmlToMapDb"), QStringLiteral("Error moving Location geometries to map."),
                    LocationMoveLines(lines));
    }
    return false;
}

void DeleteGeometriesListedInTempTable(const ConnectionPtr& connection, const QString& tempTableName)
{
    PurgeGeometries(connection, tempTableName, true, QStringLiteral("DeleteGeometriesListedInTempTable"));
}

void DeleteGeometriesNotListedInTempTable(const ConnectionPtr& connection, const QString& tempTableName)
{
    PurgeGeometries(connection, tempTableName, false, QStringLiteral("DeleteGeometriesNotListedInTempTable"));
}

}  // namespace modRuroDozUtilities
