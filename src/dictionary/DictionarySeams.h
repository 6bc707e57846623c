#pragma once
// What the dictionary object needs from windows and services of higher layers. Those layers
// implement these small interfaces and hand them to the dictionary object; the dictionary never
// includes their headers.
#include <QString>
#include <functional>
#include <QStringList>
#include <memory>

#include "platform/core/Variant.h"

namespace db {
class Connection;
class Recordset;
}
using ConnectionPtr = std::shared_ptr<db::Connection>;
using RecordsetPtr = std::shared_ptr<db::Recordset>;

// The roles of the logged-in user, as the constraint functions and the editors ask them.
class AccessRightsView
{
public:
    virtual ~AccessRightsView() = default;
    virtual bool IsCertifier() const = 0;
    virtual bool IsReviewEngineer() const = 0;
};

// The status log of certifications (rows of CertificationStatusLog); other logical records are
// ignored by the logger. Written inside the caller's transaction on the data connection.
class StatusLoggerView
{
public:
    virtual ~StatusLoggerView() = default;
    virtual void AddStatus(const QString& logicalRecord, const QString& sqlKey, int statusCode,
                           const QString& description, const Variant& timestamp) = 0;
};

// Tells the other windows about a change (the action manager's DoClick with two information values).
class ActionBroadcaster
{
public:
    virtual ~ActionBroadcaster() = default;
    virtual void Broadcast(const QString& action, const QString& info1, const QString& info2) = 0;
};

class LocationGeometrySource;

// The map layers: removes the feature of a location from the layer file named by its LayerName
// (a plain file name inside the data folder, checked by the caller).
class MapGeometryStore
{
public:
    virtual ~MapGeometryStore() = default;
    // The locations' geometries as GML, for an exchange file; none without map layers.
    virtual LocationGeometrySource* GeometrySource() { return nullptr; }
    virtual void DeleteGeometry(const QString& layerName, qint32 locationId) = 0;
    // The feature of one location added again under another key (a copied location): True when
    // it was; a failure is reported by the store.
    virtual bool CopyGeometry(const QString& fromLayer, qint32 fromLocationId, const QString& toLayer,
                              qint32 toLocationId)
    {
        (void)fromLayer, (void)fromLocationId, (void)toLayer, (void)toLocationId;
        return false;
    }
};

// The map layers' geometry of a location row (the feature of its LocationID in the layer its
// LayerName names), as GML text for an exchange file.
class LocationGeometrySource
{
public:
    virtual ~LocationGeometrySource() = default;
    // The GML of the current row of `location`, every line begun with margin plus indent per
    // nesting level and ended by newline; False when the layer holds no geometry for the row.
    virtual bool LocationGml(const RecordsetPtr& location, const QString& margin, const QString& indent,
                             const QString& newline, QString& gml) = 0;
    // The lookups between the two (one export) may keep the layers they open, each read once.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

// A batch of LocationGml lookups for the lifetime of the object.
class LocationGeometryBatch
{
public:
    explicit LocationGeometryBatch(LocationGeometrySource* source) : m_source(source)
    {
        if (m_source)
            m_source->BeginBatch();
    }
    ~LocationGeometryBatch()
    {
        if (m_source)
            m_source->EndBatch();
    }
    LocationGeometryBatch(const LocationGeometryBatch&) = delete;
    LocationGeometryBatch& operator=(const LocationGeometryBatch&) = delete;

private:
    LocationGeometrySource* m_source;
};

// The spread-spectrum state that the record tree window keeps for the whole run: written while a
// transmitter's items get their defaults, read when the radar-type pick list is set up.
struct SpreadSpectrumState
{
    qint16 SprdSpecIdx = 0;
    QString SprdSpecYesNo;
    QString TxSpreadSpectrumHold;
};
// The record tree window's shared instance of that state.
SpreadSpectrumState& TreeViewSpreadSpectrumState();

// The hidden units converter: formats field values as their data items configure units controls.
class UnitsFormatter
{
public:
    virtual ~UnitsFormatter() = default;
    // The record's value of the field, shown as the field's item configures it; units gets the
    // abbreviation of the units shown.
    virtual QString FieldToDisplayString(const RecordsetPtr& items, const QString& fieldName,
                                         const RecordsetPtr& record, QString& units) = 0;
    // A value in the display units of a units configuration (`Label` of PreferredUnits).
    virtual QString DataToDisplayString(const Variant& value, const QString& configName, QString& units) = 0;
    // A bound of an item of that configuration as the item takes it (a latitude and longitude
    // pair shows the latitude's bound, never past a pole, and the longitude's).
    virtual QString BoundToDisplayString(const Variant& value, const QString& configName, QString& units)
    {
        return DataToDisplayString(value, configName, units);
    }
    // The map geometry of the current row of a Location table as display text ("Empty" for a
    // row without one); an empty text where no converter can say.
    virtual QString GeometryToDisplayString(const RecordsetPtr& location)
    {
        (void)location;
        return QString();
    }
};

// The two editors that dictionary editing opens on a dictionary row.
struct GridEditorRequest
{
    ConnectionPtr connection;          // the dictionary connection
    const AccessRightsView* accessRights = nullptr;
    QString configName;                // grid-editor pick list that configures the grid
    QString selectedSqlKey;            // row to select; empty = none
};
struct RecordEditorRequest
{
    RecordsetPtr dataRecord;           // the row, positioned
    const AccessRightsView* accessRights = nullptr;
    QString entity;                    // the kind of row (its items are the editor's fields)
    QString tableName;
    QString title;                     // "Display/Edit " + kind
    bool supportNulls = true;
    // Stores the row on Save; False with the message in the user's words keeps the editor open
    // with the user's edits. Empty: the caller stores the row after the editor closes.
    std::function<bool(QString& message)> store;
};
class DictionaryEditors
{
public:
    virtual ~DictionaryEditors() = default;
    // Shows the grid editor modally; it stores its rows itself.
    virtual void RunGridEditor(const GridEditorRequest& request) = 0;
    // Shows the record editor modally; True when the user saved a changed row (the caller writes it).
    virtual bool RunRecordEditor(const RecordEditorRequest& request) = 0;
};
