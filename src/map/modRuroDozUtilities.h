#pragma once
// The map database and the Location rows' features: feature operations on the layer files of the
// map folder, the shapefile import and its filter, the rules that keep a Location row and its
// feature in step, the bulk passes of an import, the start-up repair and the map check. Each
// procedure reports its own failure ("Error in module modRuroDozUtilities." + its name) and
// returns False, an empty text or an empty geometry.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "dictionary/DictionarySeams.h"
#include "map/clsLocationGeometry.h"

class clsDD_Dsp;
class MapLayerSession;

namespace modRuroDozUtilities {

// ---- Type mappings ----
int LocationTypeToGeometryType(const QString& locationType);
QString GeometryTypeToLocationType(int geometryType);
QString AltaGeometryTypeToLocationType(int kitType);

// ---- Map database ----
// Always "Label".
QString LayerLabelColumn(const QString& layerName);
bool LayerFileExists(const QString& layerName);
bool CreateNewShapeFile(const QString& layerName, int kitGeometryType);
// An earlier feature of the same LocationID is replaced. With failure given, a failure is said
// there (sentence and description) instead of in a message box.
bool AddGeometryToMapDb(const QString& layerName, qint32 locationId, const clsLocationGeometry& geometry,
                        const QString& label, MapLayerSession* session = nullptr, QString* failure = nullptr);
bool DeleteGeometryFromMapDb(const QString& layerName, qint32 locationId, MapLayerSession* session = nullptr);
bool UpdateGeometryInMapDb(const QString& oldLayer, qint32 locationId, const clsLocationGeometry& geometry,
                           const QString& newLayer);
bool MoveGeometryInMapDb(const QString& fromLayer, qint32 locationId, const QString& toLayer);
bool CopyGeometryInMapDb(const QString& fromLayer, qint32 fromLocationId, const QString& toLayer,
                         const QVariant& toLocationId);
bool SetGeometryLabel(const QString& layerName, qint32 locationId, const QString& labelColumn, const QString& label);
QString GetGeometryLabel(const QString& layerName, qint32 locationId);
LocationGeometryPtr GetGeometryInMapDb(const QString& layerName, qint32 locationId, QString& label,
                                       int expectedType, bool quiet = false, MapLayerSession* session = nullptr);
// nullptr when the row's LayerName cannot be read.
LocationGeometryPtr GetLocationRecordGeometry(const RecordsetPtr& location, QString& label, bool quiet = false,
                                              MapLayerSession* session = nullptr);

// ---- Shapefile import ----
// The features taken are counted in `imported`.
bool ImportShapeFile(const QString& sourcePath, const QString& layerName, bool createLocations,
                     const QString& stateCountryField, const QString& cityField, const QString& filter,
                     const ConnectionPtr& connection, clsDD_Dsp& dd, int* imported = nullptr);
// The record is one feature of a layer (its values by column name).
class FilterRecord
{
public:
    virtual ~FilterRecord() = default;
    // The value of the field as text (Null as empty); throws VbError for a field the record lacks.
    virtual QString FieldText(const QString& field) const = 0;
};
bool EvaluateFilter(const QString& filter, const FilterRecord& record);
bool EvaluateAConstraint(const QString& constraint, const FilterRecord& record);
// Checks the filter once, before any record (its form and that it names fields of the source):
// False with the problem in words.
bool FilterIsValid(const QString& filter, const QStringList& fields, QString& problem);
QString CleanImportedText(const QString& text);
QVariant NullToZero(const QVariant& value);

// ---- Location rows and their features ----
bool UpdateLocationRecord(const RecordsetPtr& row, const QString& fieldName, const QVariant& newValue,
                          const QString& newLayerName);
// With failure given, why the row's geometry was not stored is said there instead of in a message
// box (also when nothing failed but the row has no layer, letter or GML).
bool AddLocationRecord(const RecordsetPtr& row, qint32 locationId, MapLayerSession* session = nullptr,
                       QString* failure = nullptr);
// The new row's SqlKey; empty when the layer name is empty. Throws on failure (no handler).
QString CreateLocationRecordFromGeometry(const QString& layerName, const LocationGeometryPtr& geometry,
                                         const ConnectionPtr& connection, clsDD_Dsp& dd);
LocationGeometryPtr GenerateGeometryFromLocationRecord(const RecordsetPtr& row, bool& quiet,
                                                       MapLayerSession* session = nullptr);
// How a message names a Location row: "Location " + StateCountry + ", " + City, as the map check
// does ("Location number " + its LocationID when both are empty).
QString LocationName(const RecordsetPtr& row);
// Lines naming locations, one a line (CR LF), the first 20 and then how many more there are.
QString LocationMoveLines(const QStringList& lines);

// ---- Bulk passes, repair and check ----
// The locations' layer names as one layer each, so that the database's comparisons of names agree
// with the map folder's: a blank name (MapLayerFiles::IsBlankName) becomes Null, and the names of
// one layer key are all written as the map folder's layer of that key is spelt, else as the one
// of the lowest LocationID is (MapLayerFiles::LayerSpelling); names the database already holds
// as one (letter case A-Z aside) are left as they are. Errors reach the caller.
void UnifyLocationLayerNames(const ConnectionPtr& connection);
bool GenerateAllGeometriesFromLocationRecords(const ConnectionPtr& connection);
// A waiting row whose geometry could not be moved, as the pass leaves it: with its layer and GML,
// where the map check lists it.
struct LocationMoveFailure {
    qint32 locationId = 0;
    QString name;              // LocationName of the row
    QString reason;            // why, in the user's words
    size_t geometryHash = 0;   // qHash of its Geometry text
};
// Moves every waiting row it can; the rows that fail stay as they are and the others move. True
// when every row moved. The failed rows go to failed; without it they are reported in one message.
bool MoveAllLocationGmlToMapDb(const ConnectionPtr& connection, QList<LocationMoveFailure>* failed = nullptr);
void DeleteGeometriesListedInTempTable(const ConnectionPtr& connection, const QString& tempTableName);
void DeleteGeometriesNotListedInTempTable(const ConnectionPtr& connection, const QString& tempTableName);
void CheckMapDatabase(const ConnectionPtr& connection);

// The module's message box: sentence, two line breaks, description.
void ReportError(const QString& procedure, const QString& sentence, const QString& description);

}  // namespace modRuroDozUtilities
