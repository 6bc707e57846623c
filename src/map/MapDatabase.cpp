// The map database: features of Location rows in the layer files of the map folder, found by
// their LocationID, added, replaced, moved, copied, relabelled, read and deleted.
#include <QFileInfo>

#include "dictionary/RecordsetAccess.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"

using mapkit::ShapeLayer;

namespace modRuroDozUtilities {

namespace {

// The caller's session, or one of the procedure's own that it saves before it returns.
class MapDbSession
{
public:
    // With no session given, m_session points at the object's own member. Such an object must stay
    // where it was made, since a copy would still point into the first one.
    explicit MapDbSession(MapLayerSession* given = nullptr) : m_session(given ? given : &m_own) {}
    MapLayerSession* operator->() { return m_session; }
    MapLayerSession& operator*() { return *m_session; }
    // Writes the changes unless the caller's session will.
    void Finish()
    {
        QString error;
        // There is no destructor that saves, so a procedure that returns or throws before Finish
        // leaves its own session's changes unwritten. A failed save throws and thereby reaches the
        // procedure's error message. A caller's session is left alone here, so several changes can
        // be saved together.
        if (m_session == &m_own && !m_own.Save(error))
            throw VbError(75, error);
    }

private:
    MapLayerSession m_own;
    MapLayerSession* m_session;
};

// Failures inside a procedure are thrown, so that its one catch block forms the message for them
// and for errors from the layers alike.
[[noreturn]] void MapDbFail(const QString& description) { throw VbError(5, description); }

QString MapDbDescription(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return vb->Description();
    return QString::fromStdString(e.what());
}

// The open layer; nullptr when it has no layer file (nothing to find there). A bad name or a
// damaged file throws.
ShapeLayer* MapDbExisting(MapLayerSession& session, const QString& name)
{
    // A layer the session already holds is returned before the name check and the file search,
    // which keeps repeated lookups cheap.
    if (ShapeLayer* open = session.Opened(name))
        return open;
    // The name is checked before a file is sought under it.
    if (!MapLayerFiles::IsLayerName(name))
        MapDbFail(MapLayerFiles::NameRefusal(name));
    // Absence is remembered in the session, so a run over many rows of one missing layer searches
    // the folder once.
    if (session.KnownMissing(name))
        return nullptr;
    bool link = false;
    // An empty path has two meanings, told apart by link: a linked file is refused with an error,
    // a file that is not there is noted and gives nullptr.
    if (session.FindLayerFile(name, QStringLiteral(".shp"), &link).isEmpty()) {
        if (link)
            MapDbFail(QStringLiteral("The layer file of %1 is a link; the map folder's files are never used through links.").arg(name));
        session.NoteMissing(name);
        return nullptr;
    }
    QString error;
    // Opened without a geometry type, so this lookup does not create a layer.
    ShapeLayer* layer = session.Open(name, error);
    if (!layer)
        MapDbFail(error);
    return layer;
}

}  // namespace

// The box has the sentence, a blank line and the description, with the procedure named in the
// title. An empty description still leaves the blank line.
void ReportError(const QString& procedure, const QString& sentence, const QString& description)
{
    Dialogs().MsgBox(sentence + QStringLiteral("\r\n\r\n") + description, vbExclamation,
                     QStringLiteral("Error in module modRuroDozUtilities.") + procedure);
}

// The layer name has no influence: the label column is the same for each layer.
QString LayerLabelColumn(const QString&) { return QStringLiteral("Label"); }

bool LayerFileExists(const QString& layerName)
{
    // Image layers count as well as shape files, so a name taken by a picture is also reported as
    // existing.
    for (const char* ext : {".shp", ".bmp", ".gif", ".tif", ".jpg", ".lan", ".bil"})
        if (!MapLayerFiles::FindLayerFile(layerName, QLatin1String(ext)).isEmpty())
            return true;
    return false;
}

// Returns true once the layer exists with no features and the requested type. This discards the
// features of a layer that already has some, so callers must be sure before they call.
bool CreateNewShapeFile(const QString& layerName, int kitGeometryType)
{
    QString error;
    if (!MapLayerFiles::IsLayerName(layerName)) {
        error = MapLayerFiles::NameRefusal(layerName);
    } else {
        MapLayerSession session;
        // Opening with a type creates the missing layer; an existing one is made empty again.
        if (ShapeLayer* layer = session.Open(layerName, error, kitGeometryType)) {
            // A layer just created, or one already empty and of the right type, needs no second
            // creation. A rectangle layer is accepted as a polygon layer, since that is the type
            // it may report.
            if (layer->FeatureCount() == 0 && (layer->GeometryType() == kitGeometryType ||
                                               (kitGeometryType == mapkit::atRectangle && layer->GeometryType() == mapkit::atPolygon)))
                return true;
            // Creates the file anew at the path of the opened layer, with the standard location
            // columns.
            if (ShapeLayer::Create(layer->Path(), kitGeometryType, MapLayerFiles::LocationColumns(), error))
                return true;
        }
    }
    ReportError(QStringLiteral("CreateNewShapeFile"),
                QStringLiteral("Error creating new layer ") + layerName + QStringLiteral(" shape file."), error);
    return false;
}

namespace {

// Stores the feature of one location in a layer; False with the reason in description. "empty"
// tells the caller that nothing was there to store (no layer named, no geometry): not an error.
// "created" is False when the layer was missing and could not be made (description says why).
bool StoreGeometry(const QString& layerName, qint32 locationId, const clsLocationGeometry& geometry,
                   const QString& label, MapLayerSession* session, QString& description, bool& empty,
                   bool* created = nullptr)
{
    // Preset to true so that the early returns and other errors do not look like a failed
    // creation; only the branch after Open clears it.
    if (created)
        *created = true;
    empty = geometry.GeometryType() == clsLocationGeometry::Empty || layerName.isEmpty();
    if (empty) {
        description = layerName.isEmpty() ? QStringLiteral("It names no map layer.")
                                          : QStringLiteral("Its geometry is empty or cannot be read.");
        return false;
    }
    try {
        if (!MapLayerFiles::IsLayerName(layerName))
            MapDbFail(MapLayerFiles::NameRefusal(layerName));
        MapDbSession s(session);
        QString error;
        // Passing the geometry's kit type lets Open create the layer when it is missing.
        ShapeLayer* layer = s->Open(layerName, error, geometry.AltaGeometryType());
        if (!layer) {
            // Open can fail for a damaged file or for one that could not be made. Only the second
            // gets the creation message, so the two are separated here.
            if (created && s->CreationFailed())
                *created = false;
            MapDbFail(error);
        }
        // Checked after opening, because an existing layer keeps its own type whatever type was
        // asked for.
        if (!clsLocationGeometry::IsGeometryCompatibleWithLayer(geometry.GeometryType(), layer->GeometryType()))
            MapDbFail(QStringLiteral("The layer holds another kind of geometry."));
        const mapkit::GeometryPtr stored = geometry.AltaLayerGeometry();
        if (!stored)
            MapDbFail(QStringLiteral("The geometry has no form a layer stores."));
        mapkit::Feature f;
        // The layer gets its own copy, so later changes to the caller's geometry do not reach the
        // stored feature.
        f.geometry = stored->Clone();
        // One null for each column first, then the known ones by index. Columns the layer has
        // beyond LocationID and Label stay null, and a layer without one of these two is
        // tolerated.
        f.values.fill(QVariant::fromValue(nullptr), layer->Columns().size());
        const int idColumn = layer->ColumnIndex(QStringLiteral("LocationID"));
        const int labelColumn = layer->ColumnIndex(QStringLiteral("Label"));
        if (idColumn >= 0)
            f.values[idColumn] = QString::number(locationId);
        // The label is cut to 64 characters; an empty one leaves the column null.
        if (labelColumn >= 0 && !label.isEmpty())
            f.values[labelColumn] = label.left(64);
        // One feature per location: an earlier one of the same LocationID is replaced.
        s->Put(layerName, f, locationId);
        // Writes the file only when the session is this procedure's own.
        s.Finish();
        return true;
    } catch (const std::exception& e) {
        description = MapDbDescription(e);
        return false;
    }
}

// A missing layer that could not be made: the creation's box with its reason, then the add's
// box, which has no reason of its own.
void ReportLayerNotCreated(const QString& layerName, const QString& reason)
{
    // Shown instead of the usual single message when the layer itself could not be made.
    ReportError(QStringLiteral("CreateNewShapeFile"),
                QStringLiteral("Error creating new layer ") + layerName + QStringLiteral(" shape file."), reason);
    ReportError(QStringLiteral("AddGeometryToMapDb"),
                QStringLiteral("Error adding geometry to layer  ") + layerName + QStringLiteral("."), QString());
}

}  // namespace

// Adds or replaces the location's feature. With a failure string the reason is returned in it and
// no box appears; without one, errors are shown. An empty geometry or layer name gives False
// without a box in both cases.
bool AddGeometryToMapDb(const QString& layerName, qint32 locationId, const clsLocationGeometry& geometry,
                        const QString& label, MapLayerSession* session, QString* failure)
{
    QString description;
    bool empty = false;
    bool created = true;
    if (StoreGeometry(layerName, locationId, geometry, label, session, description, empty, &created))
        return true;
    if (empty) {
        if (failure)
            *failure = description;
        return false;
    }
    if (!created) {
        if (failure)
            *failure = QStringLiteral("Error creating new layer ") + layerName + QStringLiteral(" shape file. ") +
                       description;
        else
            ReportLayerNotCreated(layerName, description);
        return false;
    }
    const QString sentence = QStringLiteral("Error adding geometry to layer  ") + layerName + QStringLiteral(".");
    if (failure)
        *failure = sentence + QLatin1Char(' ') + description;
    else
        ReportError(QStringLiteral("AddGeometryToMapDb"), sentence, description);
    return false;
}

// False covers both an error, which is reported, and nothing to delete, which is silent: no layer
// name, no layer file or no feature with that ID. Callers can therefore call it without checking
// first.
bool DeleteGeometryFromMapDb(const QString& layerName, qint32 locationId, MapLayerSession* session)
{
    if (layerName.isEmpty())
        return false;
    try {
        MapDbSession s(session);
        if (!MapDbExisting(*s, layerName))
            return false;
        // The index is used at once, before another change to the layer could shift the features.
        const int index = s->Find(layerName, locationId);
        if (index < 0)
            return false;
        s->Remove(layerName, index);
        s.Finish();
        return true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("DeleteGeometryFromMapDb"),
                    QStringLiteral("Error deleting geometry from layer  ") + layerName + QStringLiteral("."),
                    MapDbDescription(e));
        return false;
    }
}

// Replaces the feature of a location, possibly moving it to another layer. Each step uses a
// session of its own that is saved before the next step opens the files, so the deletion at the
// end already works on stored data.
bool UpdateGeometryInMapDb(const QString& oldLayer, qint32 locationId, const clsLocationGeometry& geometry,
                           const QString& newLayer)
{
    // Read before anything is stored: the new feature replaces the old one whole, and its label
    // would otherwise be lost.
    const QString label = oldLayer.isEmpty() ? QString() : GetGeometryLabel(oldLayer, locationId);
    // An empty geometry means the location has no feature any more. That is a success even if
    // there was none to delete.
    if (geometry.GeometryType() == clsLocationGeometry::Empty) {
        DeleteGeometryFromMapDb(oldLayer, locationId);
        return true;
    }
    // The new feature is stored before the old one goes: a failure leaves the old one in place.
    QString description;
    bool empty = false;
    bool created = true;
    const bool added = StoreGeometry(newLayer, locationId, geometry, label, nullptr, description, empty, &created);
    if (!added) {
        if (!created) {
            ReportLayerNotCreated(newLayer, description);
        } else if (!empty) {
            // Layers are compared by key and not by text, so two spellings of one layer count as
            // the same and the message names one layer instead of two.
            const bool oneLayer = oldLayer.isEmpty() || MapLayerFiles::LayerKey(oldLayer) == MapLayerFiles::LayerKey(newLayer);
            ReportError(QStringLiteral("UpdateGeometryInMapDb"),
                        oneLayer ? QStringLiteral("Error updating geometry in layer  ") +
                                       (oldLayer.isEmpty() ? newLayer : oldLayer) + QStringLiteral(".")
                                 : QStringLiteral("Error updating geometry in layers  ") + oldLayer +
                                       QStringLiteral(" and ") + newLayer + QStringLiteral("."),
                        description);
        }
        return false;
    }
    // Within one layer the store has already replaced the old feature under the same LocationID.
    // Deleting here as well would remove the new one, so only a different layer is cleaned up.
    if (!oldLayer.isEmpty() && MapLayerFiles::LayerKey(oldLayer) != MapLayerFiles::LayerKey(newLayer))
        DeleteGeometryFromMapDb(oldLayer, locationId);
    return true;
}

// Moves the feature with its label. A location without a feature in the source layer gives False
// and no message.
bool MoveGeometryInMapDb(const QString& fromLayer, qint32 locationId, const QString& toLayer)
{
    if (fromLayer.isEmpty() || toLayer.isEmpty())
        return false;
    QString label;
    const LocationGeometryPtr g = GetGeometryInMapDb(fromLayer, locationId, label, 0, false);
    // Source and target are the same layer, so nothing is stored or deleted. The answer just says
    // whether the feature is there. Going on would store the feature and then delete it from that
    // very layer.
    if (MapLayerFiles::LayerKey(fromLayer) == MapLayerFiles::LayerKey(toLayer))
        return g->GeometryType() != clsLocationGeometry::Empty;
    QString description;
    bool empty = false;
    bool created = true;
    if (!StoreGeometry(toLayer, locationId, *g, label, nullptr, description, empty, &created)) {
        if (!created)
            ReportLayerNotCreated(toLayer, description);
        else if (!empty)
            ReportError(QStringLiteral("MoveGeometryInMapDb"),
                        QStringLiteral("Error moving geometry from layer  ") + fromLayer + QStringLiteral(" to layer ") +
                            toLayer + QStringLiteral("."),
                        description);
        return false;
    }
    // Reached only after the target layer was saved, so a failure on the way leaves the feature in
    // its old layer.
    DeleteGeometryFromMapDb(fromLayer, locationId);
    return true;
}

// Copies the feature and its label to another location and leaves the source in place. A feature
// the target location already has in that layer is replaced. Unlike a move, a missing layer name
// is reported here.
bool CopyGeometryInMapDb(const QString& fromLayer, qint32 fromLocationId, const QString& toLayer,
                         const QVariant& toLocationId)
{
    const QString sentence = QStringLiteral("Error copying geometry from layer  ") + fromLayer +
                             QStringLiteral(" to layer ") + toLayer + QStringLiteral(".");
    if (fromLayer.isEmpty() || toLayer.isEmpty()) {
        ReportError(QStringLiteral("CopyGeometryInMapDb"), sentence, QString());
        return false;
    }
    try {
        // Converted inside the try, so that an ID which is no number ends in the copy's own
        // message.
        const qint32 to = CLng(toLocationId);
        QString label;
        const LocationGeometryPtr g = GetGeometryInMapDb(fromLayer, fromLocationId, label, 0, false);
        // With no session or failure string passed, AddGeometryToMapDb saves the layer and shows
        // its own errors. A source without a feature comes through as Empty and gives False.
        return AddGeometryToMapDb(toLayer, to, *g, label);
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("CopyGeometryInMapDb"), sentence, MapDbDescription(e));
        return false;
    }
}

// Changes the label of an existing feature and leaves its geometry alone. No layer, column or
// feature gives False without a message; an empty labelColumn means the layer's usual one.
bool SetGeometryLabel(const QString& layerName, qint32 locationId, const QString& labelColumn, const QString& label)
{
    if (layerName.isEmpty())
        return false;
    const QString column = labelColumn.isEmpty() ? LayerLabelColumn(layerName) : labelColumn;
    try {
        MapDbSession s;
        ShapeLayer* layer = MapDbExisting(*s, layerName);
        if (!layer)
            return false;
        const int c = layer->ColumnIndex(column);
        if (c < 0)
            return false;
        const int index = s->Find(layerName, locationId);
        if (index < 0)
            return false;
        QVariantList& values = layer->FeatureAt(index).values;
        // A feature may hold fewer values than the layer has columns. With column index 3 and two
        // values, two nulls are appended, so that index 3 exists before it is written.
        while (values.size() <= c)
            values.append(QVariant::fromValue(nullptr));
        // Follows the same rule as storing a feature: 64 characters at most, and null for an empty
        // label.
        values[c] = label.isEmpty() ? QVariant::fromValue(nullptr) : QVariant(label.left(64));
        // The value was edited in place, without Put or Remove, so the session has to be told that
        // this layer needs saving.
        s->Changed(layerName);
        s.Finish();
        return true;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("SetGeometryLabel"),
                    QStringLiteral("Error setting geometry label in layer  ") + layerName + QStringLiteral("."),
                    MapDbDescription(e));
        return false;
    }
}

// An empty result can mean no layer, no feature, an empty label or an error; only the error shows
// a message. The session is just read from, so it is not saved.
QString GetGeometryLabel(const QString& layerName, qint32 locationId)
{
    if (layerName.isEmpty())
        return {};
    try {
        MapLayerSession session;
        ShapeLayer* layer = MapDbExisting(session, layerName);
        const int index = layer ? session.Find(layerName, locationId) : -1;
        return index < 0 ? QString() : NzStr(layer->Value(index, QStringLiteral("Label")));
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("GetGeometryLabel"),
                    QStringLiteral("Error retrieving geometry label from layer  ") + layerName + QStringLiteral("."),
                    MapDbDescription(e));
        return {};
    }
}

// Reads the feature of a location and does not return null: what is not found, has no points or
// fails comes back as a geometry that callers test for Empty. The label is written only when a
// feature is found, so callers pass in an empty one.
LocationGeometryPtr GetGeometryInMapDb(const QString& layerName, qint32 locationId, QString& label, int expectedType,
                                       bool quiet, MapLayerSession* session)
{
    auto result = std::make_shared<clsLocationGeometry>();
    try {
        // The expected type is set before the shape is put in, because the caller knows from the
        // row whether the outline stands for a circle or an area.
        result->GeometryType(expectedType);
        if (!layerName.isEmpty()) {
            MapDbSession s(session);
            ShapeLayer* layer = MapDbExisting(*s, layerName);
            const int index = layer ? s->Find(layerName, locationId) : -1;
            if (index >= 0) {
                const mapkit::GeometryPtr g = layer->FeatureAt(index).geometry;
                // Copied because the layer belongs to the session, which may be this function's
                // own and end on return. A feature without a shape gets a new, empty one.
                result->AltaGeometry(g ? g->Clone() : mapkit::Geometry::New());
                label = NzStr(layer->Value(index, QStringLiteral("Label")));
            }
        }
        // Overrides the expected type when no points were found, so a missing feature is not taken
        // for one of that type.
        if (result->AltaGeometry()->PointCount() == 0)
            result->GeometryType(clsLocationGeometry::Empty);
        return result;
    } catch (const std::exception& e) {
        if (!quiet)
            ReportError(QStringLiteral("GetGeometryInMapDb"),
                        QStringLiteral("Error retrieving geometry from layer  ") + layerName + QStringLiteral("."),
                        MapDbDescription(e));
        return std::make_shared<clsLocationGeometry>();
    }
}

// Looks up the feature by the row's layer, ID and type. nullptr means there was no usable row; a
// row without a feature gives an Empty geometry instead, so callers have to handle both.
LocationGeometryPtr GetLocationRecordGeometry(const RecordsetPtr& location, QString& label, bool quiet,
                                              MapLayerSession* session)
{
    // Cleared first, so that a label from an earlier row does not remain when this one has no
    // feature.
    label.clear();
    QString layer;
    try {
        if (!location || ddrs::AtEnd(location))
            return nullptr;
        layer = ddrs::Text(location, QStringLiteral("LayerName"));
    } catch (const std::exception&) {
        return nullptr;   // no current row or no such column: no geometry, as the callers expect
    }
    qint32 id = 0;
    int code = 0;
    try {
        id = CLng(ddrs::Value(location, QStringLiteral("LocationID")));
    } catch (const std::exception&) {
        id = 0;   // a Null key reads as no feature
    }
    try {
        // Read in its own try: a recordset without the type column still gets its feature, with 0
        // as the expected type.
        code = LocationTypeToGeometryType(ddrs::Text(location, QStringLiteral("LocationType")));
    } catch (const std::exception&) {
        code = 0;
    }
    return GetGeometryInMapDb(layer, id, label, code, quiet, session);
}

}  // namespace modRuroDozUtilities
