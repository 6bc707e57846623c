/*
 * Passes requests about location features on to the map database functions and turns the
 * geometries they return into GML or plain figures. A caller with many GML lookups puts them
 * between BeginBatch and EndBatch, so that they share one layer session.
 */
#include "map/MapGeometryLink.h"

#include "map/MapLayerFiles.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/Variant.h"

// Defined here because the header only declares MapLayerSession, and destroying the unique_ptr
// needs the full type.
MapGeometryLink::MapGeometryLink() = default;
MapGeometryLink::~MapGeometryLink() = default;

void MapGeometryLink::BeginBatch()
{
    // Batches may nest, and only the outermost one makes the session. Begin, Begin, End, End takes
    // the depth through 1, 2, 1, 0, and the session goes at 0. An EndBatch without a BeginBatch
    // does nothing.
    if (m_batchDepth++ == 0)
        m_batch = std::make_unique<MapLayerSession>();
}

void MapGeometryLink::EndBatch()
{
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        m_batch.reset();   // only read: nothing to save; the layers' locks go with it
}

void MapGeometryLink::DeleteGeometry(const QString& layerName, qint32 locationId)
{
    modRuroDozUtilities::DeleteGeometryFromMapDb(layerName, locationId);
}

bool MapGeometryLink::CopyGeometry(const QString& fromLayer, qint32 fromLocationId, const QString& toLayer,
                                   qint32 toLocationId)
{
    return modRuroDozUtilities::CopyGeometryInMapDb(fromLayer, fromLocationId, toLayer, toLocationId);
}

bool MapGeometryLink::LocationGml(const RecordsetPtr& location, const QString& margin, const QString& indent,
                                  const QString& newline, QString& gml)
{
    QString label;
    // Outside a batch the session pointer is null. gml is written only on success.
    const LocationGeometryPtr g = modRuroDozUtilities::GetLocationRecordGeometry(location, label, true, m_batch.get());
    if (!g || g->GeometryType() == clsLocationGeometry::Empty)
        return false;
    g->GmlMargin(margin);
    g->GmlIndent(indent);
    g->GmlNl(newline);
    gml = g->Gml();
    return true;
}

LocationGeometryInfo MapGeometryLink::GeometryInfo(const QVariantMap& location)
{
    // These defaults are the answer when the row has no layer name, no usable key or no geometry.
    LocationGeometryInfo info;
    const QString layer = NzStr(location.value(QStringLiteral("LayerName")));
    if (layer.isEmpty())
        return info;
    qint32 id = 0;
    try {
        id = CLng(location.value(QStringLiteral("LocationID")));
    } catch (const std::exception&) {
        return info;   // no key, no feature
    }
    QString label;
    const LocationGeometryPtr g = modRuroDozUtilities::GetGeometryInMapDb(
        layer, id, label, modRuroDozUtilities::LocationTypeToGeometryType(NzStr(location.value(QStringLiteral("LocationType")))),
        true);
    return g ? GeometryInfoOf(*g) : info;
}

LocationGeometryInfo MapGeometryLink::GeometryInfoOf(const clsLocationGeometry& g)
{
    LocationGeometryInfo info;
    // Has to precede the use of the kit geometry, which is dereferenced below without a null test.
    if (g.GeometryType() == clsLocationGeometry::Empty)
        return info;
    const mapkit::GeometryPtr kit = g.AltaGeometry();
    info.GeometryType = g.GeometryType();
    info.PointCount = kit->PointCount();
    info.XMin = kit->XMin();
    info.YMin = kit->YMin();
    info.XMax = kit->XMax();
    info.YMax = kit->YMax();
    const mapkit::GeometryPtr c = kit->Centroid(false);
    info.CentroidX = c->x();
    info.CentroidY = c->y();
    return info;
}
