// The Location type letters and the geometry types.
#include "map/modRuroDozUtilities.h"
#include "platform/mapkit/Geometry.h"

namespace modRuroDozUtilities {

// The letters are compared case-sensitively; an empty or unlisted one gives Empty.
// CheckMapDatabase uses the result as the type a row's feature should have.
int LocationTypeToGeometryType(const QString& locationType)
{
    if (locationType == QLatin1String("C"))
        return clsLocationGeometry::Point;
    if (locationType == QLatin1String("R"))
        return clsLocationGeometry::Circle;
    if (locationType == QLatin1String("P"))
        return clsLocationGeometry::LinearRing;
    if (locationType == QLatin1String("L"))
        return clsLocationGeometry::LineString;
    return clsLocationGeometry::Empty;
}

// Not an exact inverse of the function above: a Box becomes "P", and "P" leads back to LinearRing.
// An unlisted type gives an empty string.
QString GeometryTypeToLocationType(int geometryType)
{
    switch (geometryType) {
    case clsLocationGeometry::Point: return QStringLiteral("C");
    case clsLocationGeometry::LineString: return QStringLiteral("L");
    case clsLocationGeometry::Circle: return QStringLiteral("R");
    case clsLocationGeometry::Box:
    case clsLocationGeometry::LinearRing: return QStringLiteral("P");
    default: return QString();
    }
}

// No kit type leads to "R", so a circle can be told only from the clsLocationGeometry type.
QString AltaGeometryTypeToLocationType(int kitType)
{
    switch (kitType) {
    case mapkit::atPoint: return QStringLiteral("C");
    case mapkit::atLine: return QStringLiteral("L");
    case mapkit::atPolygon:
    case mapkit::atMultiPoint:
    case mapkit::atRectangle: return QStringLiteral("P");
    default: return QString();
    }
}

}  // namespace modRuroDozUtilities
