#pragma once
// What the rest of the program asks of the map layers, answered from the map database: the
// feature of a deleted location goes, a copied location's feature is copied under its new key,
// an exported location's geometry is written as GML, and the units converter reads a location's
// geometry.
#include <QVariantMap>
#include <memory>

#include "controls/frmUnitsConverter.h"
#include "dictionary/DictionarySeams.h"
#include "map/clsLocationGeometry.h"

class MapLayerSession;

class MapGeometryLink : public MapGeometryStore, public LocationGeometrySource
{
public:
    MapGeometryLink();
    ~MapGeometryLink() override;
    MapGeometryLink(const MapGeometryLink&) = delete;
    MapGeometryLink& operator=(const MapGeometryLink&) = delete;

    // MapGeometryStore
    void DeleteGeometry(const QString& layerName, qint32 locationId) override;
    bool CopyGeometry(const QString& fromLayer, qint32 fromLocationId, const QString& toLayer,
                      qint32 toLocationId) override;
    LocationGeometrySource* GeometrySource() override { return this; }

    // LocationGeometrySource
    bool LocationGml(const RecordsetPtr& location, const QString& margin, const QString& indent,
                     const QString& newline, QString& gml) override;
    void BeginBatch() override;
    void EndBatch() override;

    // The geometry of a Location row given by its fields (LayerName, LocationID, LocationType).
    static LocationGeometryInfo GeometryInfo(const QVariantMap& location);
    static LocationGeometryInfo GeometryInfoOf(const clsLocationGeometry& geometry);

private:
    std::unique_ptr<MapLayerSession> m_batch;   // the layers of the batch of lookups under way
    int m_batchDepth = 0;
};
