// Location rows and their map features kept in step: a changed column of a row brings its feature
// along, a waiting row's GML becomes its feature, a drawn geometry becomes a new row, and a point
// or circle is made from a row's columns.
#include <algorithm>
#include <cmath>

#include "controls/frmUnitsConverter.h"
#include "dictionary/RecordsetAccess.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "shared/DialogService.h"
#include "shared/Utilities.h"

namespace modRuroDozUtilities {

namespace {

// Writes the column through HasField first, so a recordset opened with fewer columns passes
// through unharmed and the value is simply dropped. The value goes into the row's field; storing
// the row stays with whoever opened it, except in CreateLocationRecordFromGeometry, which calls
// Update itself.
void RowSet(const RecordsetPtr& row, const char* field, const QVariant& value)
{
    const QString name = QLatin1String(field);
    if (ddrs::HasField(row, name))
        ddrs::FieldOf(row, name).SetValue(value);
}

// Case is ignored here, so "latitude" and "Latitude" pick the same branch in UpdateLocationRecord.
bool RowIs(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The text shown beside the feature: the city, or StateCountry when the city is empty. With both
// empty the result is an empty string, which SetGeometryLabel stores as a null label.
QString RowLabel(const RecordsetPtr& row)
{
    const QString city = ddrs::Text(row, QStringLiteral("City"));
    return city.isEmpty() ? ddrs::Text(row, QStringLiteral("StateCountry")) : city;
}

// The centre and, for a circle, the radius in metres (the north half-axis on the sphere).
void RowCentre(const clsLocationGeometry& g, double& latitude, double& longitude, double& radius)
{
    // In map coordinates y is the latitude and x the longitude, both in degrees.
    const mapkit::GeometryPtr c = g.AltaGeometry()->Centroid(false);
    latitude = c->y();
    longitude = c->x();
    // The radius is measured southward because a degree of latitude has one length on the sphere,
    // while a degree of longitude shrinks towards the poles. A centre at 50 with the box bottom at
    // 49.1 gives 0.9 degrees, about 100 km, so roughly 100000. For a point the figure means
    // nothing, and the callers leave it unused.
    radius = frmUnitsConverter::LatDegToKm(std::fabs(g.AltaGeometry()->BoundingBox().bottom() - c->y())) * 1000;
}

// A figure read back off the drawn feature, unless the row holds it already: the outline gives the
// centre and radius it was drawn from only to within rounding (50000 comes back as
// 50000.0000000036), and the row keeps the value as it was written.
void RowSetDerived(const RecordsetPtr& row, const char* field, double derived)
{
    const QString name = QLatin1String(field);
    if (!ddrs::HasField(row, name))
        return;
    // A Null or Empty column counts as not yet filled and takes the derived figure directly.
    const QVariant held = ddrs::Value(row, name);
    if (!IsNull(held) && !IsEmpty(held)) {
        bool isNumber = false;
        const double value = held.toDouble(&isNumber);
        // The tolerance is relative for large values and absolute below 1. For a held 50000 it is
        // 0.00005, so 50000.0000000036 leaves the column alone, while 50001 replaces it. Text that
        // is no number fails isNumber and is overwritten.
        if (isNumber && std::fabs(value - derived) <= 1e-9 * std::max(1.0, std::fabs(value)))
            return;
    }
    ddrs::FieldOf(row, name).SetValue(derived);
}

// A VbError carries its own Description; other exceptions have just what(). The catch blocks in
// this namespace use it for the last part of their messages.
QString RowDescription(const std::exception& e)
{
    if (const auto* vb = dynamic_cast<const VbError*>(&e))
        return vb->Description();
    return QString::fromStdString(e.what());
}

}  // namespace

// State "Texas" with city "Austin" gives "Location Texas, Austin". The number is used only when
// both names are empty, so that the row can still be told apart.
QString LocationName(const RecordsetPtr& row)
{
    const QString state = ddrs::Text(row, QStringLiteral("StateCountry"));
    const QString city = ddrs::Text(row, QStringLiteral("City"));
    if (state.isEmpty() && city.isEmpty())
        return QStringLiteral("Location number ") + ddrs::Text(row, QStringLiteral("LocationID"));
    return QStringLiteral("Location ") + state + QStringLiteral(", ") + city;
}

QString LocationMoveLines(const QStringList& lines)
{
    // Keeps a message box to a readable height: 23 lines show the first 20 and then "... and 3
    // more.", while exactly 20 lines show without the extra line.
    constexpr int kShown = 20;
    QString text = lines.mid(0, kShown).join(QStringLiteral("\r\n"));
    if (lines.size() > kShown)
        text += QStringLiteral("\r\n... and %1 more.").arg(lines.size() - kShown);
    return text;
}

// Brings the map in step with one changed column. For the name, coordinate and radius columns the
// new value is read from the row, so the row must hold it before the call. For LayerName and
// Geometry it is read from newValue, and the row must still hold its old layer, because that is
// where the existing feature is looked up. False means no change was made to a feature or that an
// error was reported.
bool UpdateLocationRecord(const RecordsetPtr& row, const QString& fieldName, const QVariant& newValue,
                          const QString& newLayerName)
{
    try {
        const QString oldLayer = ddrs::Text(row, QStringLiteral("LayerName"));
        // An empty newLayerName means the feature stays in the layer it is in.
        const QString target = newLayerName.isEmpty() ? oldLayer : newLayerName;
        const qint32 id = CLng(ddrs::Value(row, QStringLiteral("LocationID")));
        // The label is built from both columns, so a change of either one rebuilds it whole. A
        // changed StateCountry leaves the label as it was while a city is present.
        if (RowIs(fieldName, "StateCountry") || RowIs(fieldName, "City")) {
            if (oldLayer.isEmpty())
                return false;
            return SetGeometryLabel(oldLayer, id, QStringLiteral("Label"), RowLabel(row));
        }
        if (RowIs(fieldName, "LocationType")) {
            if (oldLayer.isEmpty())
                return false;
            // A feature of the former type no longer fits the row, so it is removed and the row is
            // left without a layer. The layer is cleared even when no feature was found; the
            // return value tells which of the two happened.
            const bool deleted = DeleteGeometryFromMapDb(oldLayer, id);
            RowSet(row, "LayerName", Null());
            return deleted;
        }
        if (RowIs(fieldName, "Latitude") || RowIs(fieldName, "Longitude") || RowIs(fieldName, "Radius")) {
            if (target.isEmpty())
                return false;
            bool quiet = false;
            // This has to run before the update below, since a circle takes its point density from
            // the outline still stored in the layer.
            const LocationGeometryPtr g = GenerateGeometryFromLocationRecord(row, quiet);
            // A coordinate that was cleared leaves nothing to draw. The feature then goes, the row
            // gives up its layer, and that counts as success.
            if (g->GeometryType() == clsLocationGeometry::Empty) {
                DeleteGeometryFromMapDb(oldLayer, id);
                RowSet(row, "LayerName", Null());
                return true;
            }
            return UpdateGeometryInMapDb(oldLayer, id, *g, target);
        }
        if (RowIs(fieldName, "LayerName")) {
            // A row without a layer has no feature to move; the map window stores such a row
            // through AddLocationRecord.
            if (oldLayer.isEmpty())
                return false;
            const bool moved = MoveGeometryInMapDb(oldLayer, id, NzStr(newValue));
            // The row takes the new layer name only once the feature is there; after a failed move
            // it goes on naming the layer that holds the feature.
            if (moved)
                RowSet(row, "LayerName", MapLayerFiles::LayerSpelling(NzStr(newValue)));
            return moved;
        }
        if (RowIs(fieldName, "Geometry")) {
            clsLocationGeometry g;
            g.Gml(NzStr(newValue));
            // For an empty geometry this call deletes the old feature and returns true, which is
            // why emptiness is examined after it and not before.
            const bool updated = UpdateGeometryInMapDb(oldLayer, id, g, target);
            if (g.GeometryType() == clsLocationGeometry::Empty) {
                if (oldLayer.isEmpty())
                    return updated;
                RowSet(row, "LayerName", Null());
                return true;
            }
            if (!updated)
                return false;   // the row keeps its layer and columns: the map still holds the old feature
            // The letter follows the new shape, not the row's earlier type. A box and a ring both
            // give "P".
            const QString letter = GeometryTypeToLocationType(g.GeometryType());
            RowSet(row, "LocationType", letter);
            // The row is now described by its drawn shape, so the orbit figures of its earlier
            // description are cleared. Columns the recordset lacks are skipped by RowSet.
            for (const char* orbit : {"GeostationaryLongitude", "Apogee", "Perigee", "EquatorialInclination", "PeriodOfOrbit"})
                RowSet(row, orbit, Null());
            double lat = 0, lon = 0, radius = 0;
            RowCentre(g, lat, lon, radius);
            // Only a point and a circle can be expressed in the coordinate columns. A line or an
            // area clears them, so that no figures of an earlier shape remain. The values are
            // written without RowSetDerived's comparison, because the geometry itself has just
            // changed.
            if (letter == QLatin1String("C") || letter == QLatin1String("R")) {
                RowSet(row, "Latitude", lat);
                RowSet(row, "Longitude", lon);
                RowSet(row, "Radius", letter == QLatin1String("R") ? QVariant(radius) : Null());
            } else {
                RowSet(row, "Latitude", Null());
                RowSet(row, "Longitude", Null());
                RowSet(row, "Radius", Null());
            }
            // The comparison is case-sensitive on purpose: a layer that differs just in its casing
            // is also rewritten in its proper spelling, and an identical name is left untouched.
            if (MapLayerFiles::LayerSpelling(target).compare(oldLayer, Qt::CaseSensitive) != 0)
                RowSet(row, "LayerName", MapLayerFiles::LayerSpelling(target));
            return true;
        }
        // Other columns have no counterpart on the map.
        return false;
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("UpdateLocationRecord"),
                    QStringLiteral("Error updating item ") + fieldName + QStringLiteral(" in Location record."),
                    RowDescription(e));
        return false;
    }
}

// Turns the GML waiting in the Geometry column into a feature of the row's layer. Given a failure
// string, it puts the reason there and shows no box, which suits a run over many rows. Without
// one, the missing-value checks return False silently and errors show a message. A caller that
// passes a session must save it, as the feature is not written to its file before that.
bool AddLocationRecord(const RecordsetPtr& row, qint32 locationId, MapLayerSession* session, QString* failure)
{
    // Declared outside the try so that the error sentence can still name the layer.
    QString layer;
    const auto fail = [failure](const QString& why) {
        if (failure)
            *failure = why;
        return false;
    };
    try {
        layer = ddrs::Text(row, QStringLiteral("LayerName"));
        if (layer.isEmpty())
            return fail(QStringLiteral("It names no map layer."));
        const QString letter = ddrs::Text(row, QStringLiteral("LocationType"));
        if (letter.isEmpty())
            return fail(QStringLiteral("It has no Location Type."));
        clsLocationGeometry g;
        g.GeometryType(LocationTypeToGeometryType(letter));
        const QString gml = ddrs::Text(row, QStringLiteral("Geometry"));
        if (gml.isEmpty())
            return fail(QStringLiteral("It has no geometry."));
        g.Gml(gml);
        if (!AddGeometryToMapDb(layer, locationId, g, RowLabel(row), session, failure))
            return false;
        // The GML is cleared only after the layer accepted the feature. After a failure the row
        // keeps it and can be added again.
        RowSet(row, "Geometry", Null());
        // The letter is taken again from the geometry that was read, in case the GML held another
        // shape than the row's type said.
        const QString newLetter = GeometryTypeToLocationType(g.GeometryType());
        RowSet(row, "LocationType", newLetter);
        if (newLetter == QLatin1String("C") || newLetter == QLatin1String("R")) {
            double lat = 0, lon = 0, radius = 0;
            RowCentre(g, lat, lon, radius);
            RowSetDerived(row, "Latitude", lat);
            RowSetDerived(row, "Longitude", lon);
            if (newLetter == QLatin1String("R"))
                RowSetDerived(row, "Radius", radius);
        }
        return true;
    } catch (const std::exception& e) {
        const QString sentence = QStringLiteral("Error adding location record's geometry to layer ") + layer +
                                 QStringLiteral(" shape file.");
        if (failure)
            *failure = sentence + QLatin1Char(' ') + RowDescription(e);
        else
            ReportError(QStringLiteral("AddLocationRecord"), sentence, RowDescription(e));
        return false;
    }
}

// Makes a new Location row for a drawn geometry and returns its SQL key, or an empty string when
// no layer is named. A null geometry leaves the type unset; an empty one starts the row as type
// "C" without coordinates.
QString CreateLocationRecordFromGeometry(const QString& layerName, const LocationGeometryPtr& geometry,
                                         const ConnectionPtr& connection, clsDD_Dsp& dd)
{
    if (layerName.isEmpty())
        return {};
    if (!MapLayerFiles::IsLayerName(layerName))
        throw VbError(5, QStringLiteral("\"%1\" is not a plain layer name.").arg(QuotedText(layerName, 200)));
    // The condition is false for each row, so the recordset has the table's columns and no rows,
    // which is enough for AddNew.
    RecordsetPtr rs = ddrs::Open(connection, QStringLiteral("select * from Location where 'x' = 'y'"),
                                 /*adOpenKeyset*/ 1, /*adLockOptimistic*/ 3);
    rs->AddNew();
    const qint32 id = dd.GetNextKey(QStringLiteral("Location"));
    RowSet(rs, "LocationID", id);
    RowSet(rs, "LayerName", MapLayerFiles::LayerSpelling(layerName));
    RowSet(rs, "Approved", QStringLiteral("Unapproved"));
    RowSet(rs, "Timestamp", Utilities::GmtNow());
    if (geometry && geometry->GeometryType() != clsLocationGeometry::Empty) {
        const QString letter = GeometryTypeToLocationType(geometry->GeometryType());
        RowSet(rs, "LocationType", letter);
        if (letter == QLatin1String("C") || letter == QLatin1String("R")) {
            double lat = 0, lon = 0, radius = 0;
            RowCentre(*geometry, lat, lon, radius);
            RowSet(rs, "Latitude", lat);
            RowSet(rs, "Longitude", lon);
            if (letter == QLatin1String("R"))
                RowSet(rs, "Radius", radius);
        }
        // The feature first: should the row then fail to store, the map check reports the
        // orphaned feature, and the drawn geometry is not lost.
        AddGeometryToMapDb(layerName, id, *geometry, QString());
    } else if (geometry) {
        RowSet(rs, "LocationType", QStringLiteral("C"));
    }
    rs->Update();
    // The key is built from the stored row while the recordset is still open on it.
    const QString key = dd.MakeSqlKey(QStringLiteral("Location"), rs);
    ddrs::Close(rs);
    return key;
}

// Type "C" needs both coordinates and "R" the radius as well. Other types, or a missing value,
// return the new geometry untouched, which callers recognise as Empty. The result is not null,
// even after an error.
LocationGeometryPtr GenerateGeometryFromLocationRecord(const RecordsetPtr& row, bool& quiet, MapLayerSession* session)
{
    try {
        const QString letter = ddrs::Text(row, QStringLiteral("LocationType"));
        const QVariant lat = ddrs::Value(row, QStringLiteral("Latitude"));
        const QVariant lon = ddrs::Value(row, QStringLiteral("Longitude"));
        auto g = std::make_shared<clsLocationGeometry>();
        if (letter == QLatin1String("C") && !IsNull(lat) && !IsNull(lon) && !IsEmpty(lat) && !IsEmpty(lon)) {
            g->GeometryType(clsLocationGeometry::Point);
            g->AltaGeometry()->SetX(CDbl(lon));
            g->AltaGeometry()->SetY(CDbl(lat));
            return g;
        }
        const QVariant radius = ddrs::Value(row, QStringLiteral("Radius"));
        if (letter == QLatin1String("R") && !IsNull(lat) && !IsNull(lon) && !IsNull(radius) && !IsEmpty(lat) &&
            !IsEmpty(lon) && !IsEmpty(radius)) {
            const double km = CDbl(radius) / 1000;
            const double yRadius = frmUnitsConverter::KmToLatDeg(km);
            // The ellipse is drawn in degrees, so the east-west half-axis depends on the latitude.
            // A radius of 100000 is 100 km: about 0.9 degrees of latitude, but at latitude 60
            // about 1.8 degrees of longitude. Equal half-axes would not make a circle on the
            // ground there.
            const double xRadius = frmUnitsConverter::KmToLonDeg(km, CDbl(lat));
            QString label;
            const LocationGeometryPtr present = GetLocationRecordGeometry(row, label, quiet, session);
            // The stored outline's density: a quarter of its points for each quarter of the circle.
            int n = 25;
            // Redrawing with the same density keeps a finely or coarsely drawn circle as it was.
            // An outline of 101 points gives 25 by whole-number division, the same as the default
            // for a row without a stored outline.
            if (present && present->GeometryType() != clsLocationGeometry::Empty)
                n = present->AltaGeometry()->PointCount() / 4;
            g->GeometryType(clsLocationGeometry::Circle);
            g->AltaGeometry()->MakeEllipse(CDbl(lon), CDbl(lat), xRadius, yRadius, 360, n);
        }
        return g;
    } catch (const std::exception& e) {
        if (!quiet)
            ReportError(QStringLiteral("GenerateGeometryFromLocationRecord"),
                        QStringLiteral("Error generating Location geometry."), RowDescription(e));
        return std::make_shared<clsLocationGeometry>();
    }
}

}  // namespace modRuroDozUtilities
