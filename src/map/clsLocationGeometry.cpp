/*
 * Keeps a type code and a kit geometry in step and translates between the two sets of types. The
 * kit has fewer shapes than the codes: a circle, and at times a box, is held as a kit polygon, so
 * the current code serves as context when a kit geometry is read back. Geometry comes in through
 * the AltaLayerGeometry setter, which settles the code first and then the shape. The getter of
 * that name gives the form for a layer, where a box becomes a ring.
 */
#include "map/clsLocationGeometry.h"

#include <cmath>

#include "platform/core/Variant.h"
#include "platform/core/VbError.h"
#include "shared/DialogService.h"

using mapkit::Geometry;
using mapkit::GeometryPtr;

// Starts with an empty kit geometry and not a null pointer, because the methods use m_geometry
// without a null check.
clsLocationGeometry::clsLocationGeometry() : m_geometry(Geometry::New(mapkit::atEmpty)) {}

int clsLocationGeometry::AltaTypeToGeometryType(int kitType, int context)
{
    switch (kitType) {
    case mapkit::atPoint: return Point;
    case mapkit::atLine: return LineString;
    case mapkit::atPolygon:
    // These kit types alone cannot tell a circle or box from a ring, so the context decides:
    // atPolygon stays Circle when the context is Circle, but becomes LinearRing when it is Point.
    case mapkit::atMultiPoint: return context == Circle ? Circle : context == Box ? Box : LinearRing;
    case mapkit::atRectangle: return Box;
    default: return Empty;
    }
}

int clsLocationGeometry::GeometryTypeToAltaType(int code)
{
    switch (code) {
    case Point: return mapkit::atPoint;
    case LineString: return mapkit::atLine;
    case Circle:
    case LinearRing: return mapkit::atPolygon;
    case Box: return mapkit::atRectangle;
    default: return mapkit::atEmpty;
    }
}

// Differs from GeometryTypeToAltaType only for Box, which is a polygon here because
// AltaLayerGeometry hands a box over as a ring.
int clsLocationGeometry::GeometryTypeToAltaLayerType(int code)
{
    switch (code) {
    case Point: return mapkit::atPoint;
    case LineString: return mapkit::atLine;
    case Circle:
    case Box:
    case LinearRing: return mapkit::atPolygon;
    default: return mapkit::atEmpty;
    }
}

int clsLocationGeometry::ToolmodeToGeometryType(int toolMode)
{
    switch (toolMode) {
    case mapkit::atInputPoint: return Point;
    case mapkit::atInputRectangle: return Box;
    case mapkit::atInputLine: return LineString;
    case mapkit::atInputPolygon: return LinearRing;
    case mapkit::atInputCircle: return Circle;
    default: return Empty;
    }
}

// Polygon and multipoint layers take the three area codes, a rectangle layer only a box. Empty
// fits no layer.
bool clsLocationGeometry::IsGeometryCompatibleWithLayer(int code, int layerGeometryType)
{
    switch (layerGeometryType) {
    case mapkit::atPoint: return code == Point;
    case mapkit::atLine: return code == LineString;
    case mapkit::atPolygon:
    case mapkit::atMultiPoint: return code == Circle || code == Box || code == LinearRing;
    case mapkit::atRectangle: return code == Box;
    default: return false;
    }
}

void clsLocationGeometry::GeometryType(int code)
{
    if (code == m_type)
        return;
    // The old coordinates are dropped even between Circle and LinearRing, although both are kit
    // polygons.
    m_geometry = Geometry::New(GeometryTypeToAltaType(code));
    m_type = code;
}

GeometryPtr clsLocationGeometry::AltaLayerGeometry() const
{
    if (m_type == Box) {
        // The extent may come with its ends reversed, so they are put in order before the ring is
        // built. With x from 10 to 5 and y from 0 to 2 the ring runs (5,0), (5,2), (10,2), (10,0)
        // and back to (5,0).
        double x0 = m_geometry->XMin(), x1 = m_geometry->XMax(), y0 = m_geometry->YMin(), y1 = m_geometry->YMax();
        if (x0 > x1)
            std::swap(x0, x1);
        if (y0 > y1)
            std::swap(y0, y1);
        auto ring = Geometry::New(mapkit::atPolygon);
        ring->AddPoint(x0, y0);
        ring->AddPoint(x0, y1);
        ring->AddPoint(x1, y1);
        ring->AddPoint(x1, y0);
        ring->AddPoint(x0, y0);
        return ring;
    }
    if (m_type < Empty || m_type > LinearRing)
        return nullptr;
    return m_geometry;
}

void clsLocationGeometry::AltaLayerGeometry(const GeometryPtr& geometry)
{
    const GeometryPtr g = geometry ? geometry : Geometry::New();
    // The old m_type is read as context before it is overwritten, so a polygon given to an object
    // that is a Box stays a Box.
    m_type = AltaTypeToGeometryType(g->Type(), m_type);
    if (m_type == Box) {
        auto box = Geometry::New(mapkit::atRectangle);
        // A box is rebuilt from the extent of what was given, so m_geometry is a rectangle even
        // when a ring came in. Other shapes are shared with the caller and not copied.
        box->MakeRectangle(g->XMin(), g->YMin(), g->XMax(), g->YMax());
        m_geometry = box;
    } else {
        m_geometry = g;
    }
}

std::shared_ptr<clsLocationGeometry> clsLocationGeometry::Clone() const
{
    auto copy = std::make_shared<clsLocationGeometry>();
    // The code has to be set before the geometry, as it is the context for reading it. Without it
    // a cloned circle, a kit polygon, would come back as LinearRing.
    copy->GeometryType(m_type);
    copy->AltaGeometry(m_geometry->Clone());
    return copy;
}

void clsLocationGeometry::ExtractPointFromGeometry(int partIndex, int pointIndex, double& latitude,
                                                   double& longitude) const
{
    try {
        switch (m_type) {
        case Point:
            latitude = m_geometry->y();
            longitude = m_geometry->x();
            break;
        case Circle: {
            const GeometryPtr c = m_geometry->Centroid(false);
            latitude = c->y();
            longitude = c->x();
            break;
        }
        case Box:
            // For a box, index 1 is the minimum corner and every other index the maximum corner.
            // Points and circles ignore both indexes.
            if (pointIndex == 1) {
                latitude = m_geometry->YMin();
                longitude = m_geometry->XMin();
            } else {
                latitude = m_geometry->YMax();
                longitude = m_geometry->XMax();
            }
            break;
        default: {
            // The kit call takes the point index first and the part index second, the reverse of
            // this method's parameters.
            const GeometryPtr p = m_geometry->Point(pointIndex, partIndex);
            latitude = p->y();
            longitude = p->x();
        }
        }
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbOKOnly,
                         QStringLiteral("Error in module clsLocationGeometry.ExtractPointFromGeometry"));
    }
}

// Tests only a polygon of one part whose code is LinearRing; everything else passes. The part
// counts are checked before front() is called, which needs at least one part.
bool clsLocationGeometry::PolyNonZero() const
{
    if (m_geometry->PartCount() > 1)
        return true;
    if (AltaTypeToGeometryType(m_geometry->Type(), m_type) != LinearRing)
        return true;
    if (m_geometry->PartCount() == 0)
        return true;
    const auto& ring = m_geometry->Parts().front();
    for (int i = 1; i < ring.size(); ++i) {
        const double x = ring[i].x(), y = ring[i].y();
        // A coordinate counts as zero when it rounds to zero at five decimals: 0.000004 * 1e5 is
        // 0.4, which rounds to 0.
        if (x == 0 || y == 0 || RoundHalfEven(x * 1e5) == 0 || RoundHalfEven(y * 1e5) == 0)
            return false;
    }
    return true;
}
