#pragma once
// The geo-select of the map window: the locations whose map features overlap a drawn geometry,
// on the layers marked for selection, written as rows (layer name, LocationID) of a hit table;
// the highlighting of such rows in one pass over each layer; the window's list of selectable
// layers and the choice of a layer for a location. No windows here: the map window hands in its
// layers and applies what comes back to its kit selections, grid and view.
//
// Hit tables are temporary tables of the connection (no other connection sees them, none is
// left in the data file); "Add to selection" never lists a (layer, LocationID) pair twice.
#include <QList>
#include <QString>
#include <QStringList>

#include "map/MapSelectionExtent.h"
#include "map/clsLocationGeometry.h"
#include "platform/db/Connection.h"
#include "platform/mapkit/ShapeLayer.h"

namespace MapGeoSelect {

// A geometry of this many points or more is refused for a geographic query.
constexpr int kPointLimit = 3000;
// True when the geometry holds fewer than kPointLimit points; otherwise False with the words the
// user is shown in message.
bool CheckGeometryPointLimit(const clsLocationGeometry& geometry, QString* message = nullptr);

// One layer of the map as the window holds it; layer indexes count from 1 in map order.
struct Layer {
    QString name;                                 // the layer's description (its file's base name)
    bool selectable = false;                      // its Select box is ticked
    bool selectableEnabled = false;               // its Select box may be ticked
    const mapkit::ShapeLayer* shapes = nullptr;   // a vector layer's features; nullptr for an image
};

// One row of a hit table.
struct Hit {
    QString layer;
    qint32 locationId = 0;
    bool operator==(const Hit&) const = default;
};

// Features to select on one layer: its index (from 1) and feature indexes (from 0; Gid - 1).
struct LayerSelection {
    int layer = 0;
    QList<int> features;
};

// ---- Hit tables ----
// The statement that makes a hit table: the two columns, each pair at most once.
QString HitTableSql(const QString& table);
// Makes the table unless it exists; with fresh, an existing one is dropped first. Throws VbError
// for a table name that is not a plain name.
void MakeHitTable(const ConnectionPtr& connection, const QString& table, bool fresh);
// Drops the table when it exists.
void DropHitTable(const ConnectionPtr& connection, const QString& table);
// Adds the pairs the table does not hold yet, in one statement per few hundred rows.
void AppendHits(const ConnectionPtr& connection, const QString& table, const QList<Hit>& hits);
QList<Hit> ReadHits(const ConnectionPtr& connection, const QString& table);

// Drops the named hit tables when it goes, on every path out of a caller.
class HitTableGuard
{
public:
    HitTableGuard(ConnectionPtr connection, QStringList tables)
        : m_connection(std::move(connection)), m_tables(std::move(tables)) {}
    HitTableGuard(const HitTableGuard&) = delete;
    HitTableGuard& operator=(const HitTableGuard&) = delete;
    ~HitTableGuard();

private:
    ConnectionPtr m_connection;
    QStringList m_tables;
};

// ---- The geo-select ----
struct SelectResult {
    bool refused = false;              // the point limit refused the geometry: nothing changed
    QString message;                   // what the user is told when refused
    bool clearSelections = false;      // every layer's selection and the grid are cleared first
    QList<LayerSelection> highlights;  // with display: the features to select (LocationID not 0)
    int hits = 0;                      // rows the layers gave (written or already listed)
    // No layer was searched: none ticked holds locations. toTick names the layers of the map
    // that do (in layer order), the ones the user could tick.
    bool searchedNone = false;
    QStringList toTick;
};
// What the user is told when a select searched no layer: which Select boxes to tick.
QString NothingSearchedMessage(const QStringList& toTick);

// The features of the layer that overlap the area (indexes from 0), in file order: a box test
// first, then the exact test.
QList<int> OverlappingFeatures(const mapkit::ShapeLayer& layer, const mapkit::Geometry& area);

// Selects on every selectable vector layer that some Location row names; the table is made
// (empty when nothing hits) and, unless addToSelection, made afresh. With display the extent
// starts empty (unless addToSelection) and takes in every highlighted feature.
SelectResult PerformSelect(const ConnectionPtr& connection, const clsLocationGeometry& geometry,
                           const QString& table, const QList<Layer>& layers, bool addToSelection, bool display,
                           MapSelectionExtent& extent);

// The features of the hit rows, each layer read once: for every layer a row names, the features
// whose LocationID a row of that layer gives; the extent takes them in. layersMet receives the
// names of the layers found, in the order the rows first name them.
QList<LayerSelection> HighlightHits(const QList<Layer>& layers, const QList<Hit>& hits, MapSelectionExtent& extent,
                                    QStringList* layersMet = nullptr);

// The geo-select of a query condition, without a window: the map folder's layers, those whose
// name occurs in layersText ("States" when it is empty) selectable, the condition's GML read by
// the geometry reader. Writes the hit table; False with the reason in error when the geometry
// cannot be read or is too complex.
bool SelectForQuery(const ConnectionPtr& connection, const QString& layersText, const QString& gml,
                    const QString& table, QString& error);

// ---- Selectable layers ----
// The names of the layers whose Select box is ticked, in layer order, "|" between them.
QString SelectableLayersText(const QList<Layer>& layers);
// Ticks exactly the layers whose name occurs within the text (case-sensitive); an empty text
// becomes "States" first.
void ApplySelectableLayers(QList<Layer>& layers, QString& text);
// Appends the name unless it occurs within the text already.
void AddSelectableLayer(QString& text, const QString& name);

// ---- The layer of a location ----
// The first ticked layer suited to the own geometry type, else the first with its Select box
// enabled, else 0.
int FindCompatibleLayer(const QList<Layer>& layers, int geometryType);
// The "Location layer:" list for the own geometry type: a blank first entry, then every vector
// layer with its Select box enabled that suits the type; chosen is the entry to show (-1 none):
// the current text again when it names a suited layer, else FindCompatibleLayer's.
struct LayerChoices {
    QStringList entries;
    int chosen = -1;
};
LayerChoices LocationLayerChoices(const QList<Layer>& layers, int geometryType, const QString& current);

}  // namespace MapGeoSelect
