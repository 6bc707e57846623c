/*
 * Finds which map features overlap a drawn area and moves the result between layers, a temporary
 * hit table and lists of features to highlight. PerformSelect checks the point limit, makes the
 * table, collects overlaps layer by layer and writes them through AppendHits; HighlightHits later
 * turns such rows back into feature indexes. SelectForQuery runs the same select with layers it
 * opens itself. Layer numbers handed out count from 1 while feature indexes count from 0, so the
 * two must not be mixed. The functions keep no state between calls: what lasts is the table on the
 * connection and the extent the caller passes in.
 */
#include "map/MapGeoSelect.h"

#include <QHash>
#include <QSet>
#include <cmath>

#include "map/MapLayerFiles.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/modAdoUtilities.h"

namespace MapGeoSelect {

namespace {

// Table names go into statements as they stand: letters, digits and "_" only.
void RequireHitTableName(const QString& table)
{
    bool plain = !table.isEmpty() && table.size() <= 64;
    // The test against 128 is needed because isLetterOrNumber also accepts letters and digits of
    // other scripts.
    for (QChar c : table)
        plain = plain && ((c.isLetterOrNumber() && c.unicode() < 128) || c == u'_');
    if (!plain)
        throw VbError(VbError::InvalidCall, QStringLiteral("\"") + table + QStringLiteral("\" is no table name."));
}

// True when two boxes share at least an edge or a corner. The comparisons include equality because
// a single point has a box of no width or height, which QRectF::intersects would reject. For
// example, a box from x = 0 to 10 meets a point at x = 10, since 0 <= 10 and 10 <= 10, if their y
// ranges meet too.
bool GeoSelectBoxesMeet(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// The LocationID column of a layer, read the way the map database reads it.
class GeoSelectIds
{
public:
    explicit GeoSelectIds(const mapkit::ShapeLayer& layer) : m_layer(layer) {}
    qint32 At(int index) const { return MapFeatureLocationId(m_layer, index); }

private:
    // Held by reference, so the layer must outlive this reader.
    const mapkit::ShapeLayer& m_layer;
};

}  // namespace

bool CheckGeometryPointLimit(const clsLocationGeometry& geometry, QString* message)
{
    const mapkit::GeometryPtr g = geometry.AltaGeometry();
    // A missing kit geometry counts as 0 points and passes. 2999 points pass as well, 3000 are
    // refused.
    const int n = g ? g->PointCount() : 0;
    if (n < kPointLimit)
        return true;
    // The limit is spelled out in the text, so a change to kPointLimit must be made here too. On
    // success message is left untouched.
    if (message)
        *message = QStringLiteral("This geometry of ") + QString::number(n) +
                   QStringLiteral(" points is too complex to use in a geographic query.\r\n\r\n"
                                  "Create or choose a geometry with less than 3000 points.");
    return false;
}

// ---- Hit tables ----

QString HitTableSql(const QString& table)
{
    // The UNIQUE pair is what lets AppendHits ignore repeats. With NOCASE on the name, ("Roads",
    // 5) and ("roads", 5) count as the same pair.
    return QStringLiteral("CREATE TEMP TABLE ") + table +
           QStringLiteral("(TmpLayerName TEXT(255) COLLATE NOCASE, TmpLocationID INTEGER, "
                          "UNIQUE (TmpLayerName, TmpLocationID))");
}

void MakeHitTable(const ConnectionPtr& connection, const QString& table, bool fresh)
{
    RequireHitTableName(table);
    const bool exists = modAdoUtilities::QueryIsValid(table, connection);
    // An existing table is kept with its rows, which is how "Add to selection" builds on an
    // earlier select.
    if (exists && !fresh)
        return;
    if (exists)
        connection->Execute(QStringLiteral("drop table ") + table);
    connection->ExecuteNative(HitTableSql(table));
}

void DropHitTable(const ConnectionPtr& connection, const QString& table)
{
    RequireHitTableName(table);
    if (modAdoUtilities::QueryIsValid(table, connection))
        modAdoUtilities::DropTable(table, connection);
}

void AppendHits(const ConnectionPtr& connection, const QString& table, const QList<Hit>& hits)
{
    RequireHitTableName(table);
    constexpr int kRowsPerStatement = 400;
    // Splits the rows so that no statement grows without bound: 1000 hits go out as 400, 400 and
    // 200. An empty list runs no statement at all.
    for (int from = 0; from < hits.size(); from += kRowsPerStatement) {
        QString sql = QStringLiteral("INSERT OR IGNORE INTO ") + table +
                      QStringLiteral(" (TmpLayerName, TmpLocationID) VALUES ");
        const int to = std::min(int(hits.size()), from + kRowsPerStatement);
        for (int i = from; i < to; ++i) {
            if (i > from)
                sql += u',';
            // The layer name is free text and goes in as an SQL literal; the id is a number and
            // needs no quoting.
            sql += u'(' + modAdoUtilities::SqlLiteral(Variant(hits[i].layer)) + u',' +
                   QString::number(hits[i].locationId) + u')';
        }
        connection->ExecuteNative(sql);
    }
}

QList<Hit> ReadHits(const ConnectionPtr& connection, const QString& table)
{
    RequireHitTableName(table);
    QList<Hit> hits;
    RecordsetPtr rs = connection->Execute(QStringLiteral("select TmpLayerName, TmpLocationID from ") + table);
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const Variant layer = rs->Fields(0).Value();
        const Variant id = rs->Fields(1).Value();
        // Null or empty values become an empty name or 0 here, before CStr and CLng see them.
        // HighlightHits passes over rows with an empty name.
        hits.append({IsNull(layer) || IsEmpty(layer) ? QString() : CStr(layer),
                     IsNull(id) || IsEmpty(id) ? 0 : CLng(id)});
    }
    rs->Close();
    return hits;
}

HitTableGuard::~HitTableGuard()
{
    for (const QString& table : m_tables)
        try {
            DropHitTable(m_connection, table);
        } catch (const std::exception&) {
            // A table that cannot be dropped (the connection closed) is gone with the connection.
        }
}

// ---- The geo-select ----

QList<int> OverlappingFeatures(const mapkit::ShapeLayer& layer, const mapkit::Geometry& area)
{
    QList<int> found;
    const QRectF box = area.BoundingBox();
    if (area.PointCount() == 0)
        return found;
    // Prepared once and used for every feature, after the test for an empty area.
    const mapkit::OverlapArea prepared(area);
    for (int i = 0; i < layer.FeatureCount(); ++i) {
        const mapkit::GeometryPtr& g = layer.FeatureAt(i).geometry;
        // Features without points are passed over, and the cheap box test spares the exact test
        // for those far away. PerformSelect relies on this: a feature returned here has a geometry
        // that can be dereferenced.
        if (!g || g->PointCount() == 0 || !GeoSelectBoxesMeet(box, g->BoundingBox()))
            continue;
        if (prepared.Overlaps(*g))
            found.append(i);
    }
    return found;
}

SelectResult PerformSelect(const ConnectionPtr& connection, const clsLocationGeometry& geometry,
                           const QString& table, const QList<Layer>& layers, bool addToSelection, bool display,
                           MapSelectionExtent& extent)
{
    SelectResult result;
    // Must come before the table and the extent are touched, so that a refused geometry leaves an
    // earlier selection as it was.
    if (!CheckGeometryPointLimit(geometry, &result.message)) {
        result.refused = true;
        return result;
    }
    // The table is made first, so that a select that searched no layer still leaves one.
    MakeHitTable(connection, table, !addToSelection);
    if (!addToSelection) {
        // Only a request: the caller clears its own selections, and only when it displays the
        // result.
        result.clearSelections = display;
        extent.Clear();
    }
    const mapkit::GeometryPtr area = geometry.AltaGeometry();
    QList<Hit> hits;
    const auto holdsLocations = [&connection](const Layer& layer) {
        return modAdoUtilities::RecordExists(connection, QStringLiteral("Location"),
                                             QStringLiteral("LayerName = ") +
                                                 modAdoUtilities::SqlLiteral(Variant(layer.name)));
    };
    int searched = 0;
    for (int i = 0; i < layers.size(); ++i) {
        const Layer& layer = layers[i];
        if (!layer.selectable || !layer.shapes)
            continue;
        // Base layers hold no locations: one SQL test before the spatial one.
        if (!holdsLocations(layer))
            continue;
        ++searched;
        // The layer's place in the whole list, counted from 1, so skipped layers still use up a
        // number. The third layer is 3 even when the first two were not searched.
        LayerSelection selection{i + 1, {}};
        const GeoSelectIds ids(*layer.shapes);
        for (int f : OverlappingFeatures(*layer.shapes, *area)) {
            const qint32 id = ids.At(f);
            hits.append({layer.name, id});
            // A feature with LocationID 0 belongs to no location: it is written as a hit but
            // neither highlighted nor taken into the extent.
            if (display && id != 0) {
                selection.features.append(f);
                extent.Extend(*layer.shapes->FeatureAt(f).geometry);
            }
        }
        if (!selection.features.isEmpty())
            result.highlights.append(selection);
    }
    AppendHits(connection, table, hits);
    // Counted before the table drops repeats, so this can exceed the number of rows added.
    result.hits = int(hits.size());
    if (searched == 0) {
        result.searchedNone = true;
        // No ticked layer qualified, so each layer named here is one that is not ticked.
        for (const Layer& layer : layers)
            if (layer.shapes && holdsLocations(layer))
                result.toTick << layer.name;
    }
    return result;
}

QString NothingSearchedMessage(const QStringList& toTick)
{
    const QString first = QStringLiteral("Be sure at least one layer is checked in the 'Select' column!");
    if (toTick.isEmpty())
        return first + QStringLiteral("\r\n\r\nNo layer on the map holds locations yet.");
    return first + QStringLiteral("\r\n\r\nNo layer checked there holds locations, so nothing was searched. ") +
           (toTick.size() == 1 ? QStringLiteral("The layer that holds locations is: ")
                               : QStringLiteral("The layers that hold locations are: ")) +
           toTick.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QList<LayerSelection> HighlightHits(const QList<Layer>& layers, const QList<Hit>& hits, MapSelectionExtent& extent,
                                    QStringList* layersMet)
{
    // The wanted LocationIDs by layer name, layers in the order the rows first name them.
    QStringList order;
    QHash<QString, QSet<qint32>> wanted;
    // Groups the rows so that each layer is scanned once, however the rows are mixed. Rows (Roads,
    // 4), (Wells, 2), (Roads, 4), (Roads, 9) give the order Roads, Wells, with {4, 9} wanted on
    // Roads.
    for (const Hit& h : hits) {
        if (h.layer.isEmpty())
            continue;
        auto it = wanted.find(h.layer);
        if (it == wanted.end()) {
            order << h.layer;
            it = wanted.insert(h.layer, {});
        }
        it->insert(h.locationId);
    }
    QList<LayerSelection> selections;
    for (const QString& name : order) {
        int index = -1;
        // The first layer of exactly this name wins; the comparison is case-sensitive, unlike the
        // table's own.
        for (int i = 0; i < layers.size() && index < 0; ++i)
            if (layers[i].name == name)
                index = i;
        if (index < 0)
            continue;
        // Noted before the features are looked at, so a layer is reported as met even when it is
        // an image or none of its features match.
        if (layersMet)
            *layersMet << name;
        const mapkit::ShapeLayer* shapes = layers[index].shapes;
        if (!shapes)
            continue;
        const QSet<qint32>& ids = wanted[name];
        const GeoSelectIds read(*shapes);
        LayerSelection selection{index + 1, {}};
        // Several features may carry the same LocationID, and all of them are selected. One
        // without a geometry is selected but adds nothing to the extent.
        for (int f = 0; f < shapes->FeatureCount(); ++f)
            if (ids.contains(read.At(f))) {
                selection.features.append(f);
                if (const mapkit::GeometryPtr& g = shapes->FeatureAt(f).geometry)
                    extent.Extend(*g);
            }
        if (!selection.features.isEmpty())
            selections.append(selection);
    }
    return selections;
}

bool SelectForQuery(const ConnectionPtr& connection, const QString& layersText, const QString& gml,
                    const QString& table, QString& error)
{
    error.clear();
    LocationGeometryPtr geometry;
    // Only the reading of the GML is turned into an error text; exceptions from the database work
    // below pass on to the caller.
    try {
        geometry = clsLocationGeometry::ParseGml(gml);
    } catch (const VbError& e) {
        error = QStringLiteral("The area of a map selection cannot be read: ") + e.Description();
        return false;
    }
    if (!geometry || geometry->GeometryType() == clsLocationGeometry::Empty) {
        error = gml.trimmed().isEmpty()
                    ? QStringLiteral("A map selection of the query has no area: draw one on the map.")
                    : QStringLiteral("The area of a map selection cannot be read.");
        return false;
    }
    if (!CheckGeometryPointLimit(*geometry, &error))
        return false;
    // The hidden map window's layers: every layer file of the map folder. The condition's text
    // only decides which of them are searched; it never names a file.
    QList<Layer> layers;
    // The layers hold plain pointers to shapes opened through this session, so it has to stay in
    // scope until PerformSelect is done.
    MapLayerSession session;
    for (const QString& name : MapLayerFiles::LayerNames()) {
        QString openError;
        Layer layer{name, false, true, session.Open(name, openError)};
        // A layer that does not open is left out, and the query goes on with the others.
        if (layer.shapes)
            layers.append(layer);
    }
    // A copy, because ApplySelectableLayers writes the default into an empty text.
    QString selectable = layersText;
    ApplySelectableLayers(layers, selectable);
    MapSelectionExtent extent;
    // Adding is off, so the table is made afresh. A select that searched no layer still counts as
    // success and leaves the table empty.
    const SelectResult result = PerformSelect(connection, *geometry, table, layers, false, false, extent);
    if (result.refused) {
        error = result.message;
        return false;
    }
    return true;
}

// ---- Selectable layers ----

QString SelectableLayersText(const QList<Layer>& layers)
{
    QStringList names;
    for (const Layer& l : layers)
        if (l.selectable)
            names << l.name;
    return names.join(u'|');
}

void ApplySelectableLayers(QList<Layer>& layers, QString& text)
{
    if (text.isEmpty())
        text = QStringLiteral("States");
    // Looks for the name anywhere in the text, not between the bars: "StatesOld|Roads" ticks a
    // layer "States" too. An empty name would be found in every text, hence the first test. Layers
    // not found lose their tick.
    for (Layer& l : layers)
        l.selectable = !l.name.isEmpty() && text.contains(l.name, Qt::CaseSensitive);
}

void AddSelectableLayer(QString& text, const QString& name)
{
    // The same substring rule as in ApplySelectableLayers, so a name found here is one that would
    // be ticked already.
    if (text.contains(name, Qt::CaseSensitive))
        return;
    text += (text.isEmpty() ? QString() : QStringLiteral("|")) + name;
}

// ---- The layer of a location ----

namespace {

bool GeoSelectLayerSuits(const Layer& layer, int geometryType)
{
    return layer.shapes && clsLocationGeometry::IsGeometryCompatibleWithLayer(geometryType, layer.shapes->GeometryType());
}

}  // namespace

int FindCompatibleLayer(const QList<Layer>& layers, int geometryType)
{
    // Ticked layers go first, even when a merely enabled one stands earlier in the map. The result
    // counts from 1 so that 0 can mean none.
    for (int i = 0; i < layers.size(); ++i)
        if (layers[i].selectable && GeoSelectLayerSuits(layers[i], geometryType))
            return i + 1;
    for (int i = 0; i < layers.size(); ++i)
        if (layers[i].selectableEnabled && GeoSelectLayerSuits(layers[i], geometryType))
            return i + 1;
    return 0;
}

LayerChoices LocationLayerChoices(const QList<Layer>& layers, int geometryType, const QString& current)
{
    LayerChoices choices;
    choices.entries << QString();
    for (const Layer& l : layers)
        if (l.selectableEnabled && GeoSelectLayerSuits(l, geometryType))
            choices.entries << l.name;
    int named = -1;
    for (int i = 0; i < layers.size() && named < 0 && !current.isEmpty(); ++i)
        if (layers[i].name == current)
            named = i;
    if (named >= 0 && GeoSelectLayerSuits(layers[named], geometryType)) {
        // A position in entries, not in layers: the blank entry is 0 and unsuited layers are
        // missing. If only the third layer suits, its entry is 1.
        choices.chosen = int(choices.entries.indexOf(current));
        return choices;
    }
    const int found = FindCompatibleLayer(layers, geometryType);
    if (found > 0)
        choices.chosen = int(choices.entries.indexOf(layers[found - 1].name));
    return choices;
}

}  // namespace MapGeoSelect
