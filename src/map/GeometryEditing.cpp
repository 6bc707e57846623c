/*
 * Answers the geometry editor's questions with free functions that keep no state between calls.
 * Grid rows become part and point numbers through RowToPartPoint, on which the row limits and the
 * button rules build. The copying functions differ only in the callback they hand to
 * CopyGeometryEditingPart; SetPointCoordinates uses one of them for lines and rings but changes
 * points, circles and boxes in place. For positions from the map, TurnOntoTheGlobe finds the shift
 * in longitude and Shifted applies it. In the stored points x is the longitude and y the latitude,
 * while parameters here name the latitude first.
 */
#include "map/GeometryEditing.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "controls/frmUnitsConverter.h"

namespace GeometryEditing {

using mapkit::Geometry;
using mapkit::GeometryPtr;

// Takes each part's point count off the row until the rest fits. With parts of 4 and 3 points, row
// 6 leaves 2 after the first part and gives part 2, point 2.
PartPoint RowToPartPoint(const Geometry& geometry, int row)
{
    if (row <= 0)
        return {1, 0};
    if (row > geometry.PointCount())
        return {0, 0};
    int r = row;
    int part = 1;
    for (; part <= geometry.PartCount(); ++part) {
        const int n = geometry.PartPointCount(part);
        if (n >= r)
            return {part, r};
        r -= n;
    }
    // Reached when the part counts do not cover the row, as for a geometry that counts points but
    // no parts. The part number is then past PartCount, which LastRowOfPart and EnabledButtons
    // test before they ask for that part's count.
    return {part, r};
}

int FirstRowOfPart(const Geometry& geometry, int row)
{
    const PartPoint pp = RowToPartPoint(geometry, row);
    if (pp.point <= 0)
        return row;
    // Row 6 as part 2, point 2 gives 6 - 2 + 1 = 5, the row of that part's first point.
    return row - pp.point + 1;
}

int LastRowOfPart(const Geometry& geometry, int row)
{
    const PartPoint pp = RowToPartPoint(geometry, row);
    if (pp.point <= 0 || pp.part > geometry.PartCount())
        return row;
    // With 3 points in part 2, row 6 gives 6 + 3 - 2 = 7.
    return row + geometry.PartPointCount(pp.part) - pp.point;
}

namespace {
// A copy of the source, part by part, with one part rebuilt by `rebuild` (which appends points
// through the add function) or left out when rebuild is empty.
LocationGeometryPtr CopyGeometryEditingPart(const clsLocationGeometry& source, int part,
                                            const std::function<void(const QList<QPointF>&, Geometry&)>& rebuild)
{
    auto copy = std::make_shared<clsLocationGeometry>();
    copy->GeometryType(source.GeometryType());
    const Geometry& from = *source.AltaGeometry();
    Geometry& to = *copy->AltaGeometry();
    // A part number outside 1 to PartCount matches nothing here, and the source is then copied
    // whole.
    for (int i = 1; i <= from.PartCount(); ++i) {
        if (i != part) {
            to.AddPart(*from.Part(i));
        } else if (rebuild) {
            // Part numbers count from 1 but the list from Parts() from 0, hence the minus one.
            rebuild(from.Parts()[i - 1], to);
        }
    }
    return copy;
}

// The flag is true for the first point only, so that the points open a part of their own. An empty
// list adds nothing: a part that loses its last point vanishes from the copy.
void AppendPartPoints(const QList<QPointF>& points, Geometry& to)
{
    for (qsizetype k = 0; k < points.size(); ++k)
        to.AddPoint(points[k].x(), points[k].y(), k == 0);
}
}  // namespace

LocationGeometryPtr CopyGeometryInsertingPoint(const clsLocationGeometry& geometry, int part, int position,
                                               double lat, double lon)
{
    return CopyGeometryEditingPart(geometry, part, [&](const QList<QPointF>& points, Geometry& to) {
        QList<QPointF> changed = points;
        // The new point goes in front of the one at this position. A position out of range is
        // clamped, not refused: in a part of 4 points, position 9 becomes index 4 and appends.
        changed.insert(std::clamp<qsizetype>(position - 1, 0, changed.size()), QPointF(lon, lat));
        AppendPartPoints(changed, to);
    });
}

LocationGeometryPtr CopyGeometryUpdatingPoint(const clsLocationGeometry& geometry, int part, int position,
                                              double lat, double lon)
{
    return CopyGeometryEditingPart(geometry, part, [&](const QList<QPointF>& points, Geometry& to) {
        QList<QPointF> changed = points;
        // A position outside the part changes no point, yet the caller still gets a new geometry.
        if (position >= 1 && position <= changed.size())
            changed[position - 1] = QPointF(lon, lat);
        AppendPartPoints(changed, to);
    });
}

LocationGeometryPtr CopyGeometryDeletingPoint(const clsLocationGeometry& geometry, int part, int position)
{
    return CopyGeometryEditingPart(geometry, part, [&](const QList<QPointF>& points, Geometry& to) {
        QList<QPointF> changed = points;
        if (position >= 1 && position <= changed.size())
            changed.removeAt(position - 1);
        AppendPartPoints(changed, to);
    });
}

LocationGeometryPtr CopyGeometryDeletingPart(const clsLocationGeometry& geometry, int part)
{
    // The braces make an empty std::function, which CopyGeometryEditingPart takes as the order to
    // leave the part out; the parts after it move down one number.
    return CopyGeometryEditingPart(geometry, part, {});
}

LocationGeometryPtr CopyGeometryUpdatingPart(const clsLocationGeometry& geometry, int part, const Geometry& newPart)
{
    return CopyGeometryEditingPart(geometry, part,
                                   [&](const QList<QPointF>&, Geometry& to) { to.AddPart(newPart); });
}

// The geometry must not be null. Points, circles and boxes are changed in the object passed in, so
// every holder of the pointer sees the new values; lines and rings come back as a copy and the
// original stays as it was.
LocationGeometryPtr SetPointCoordinates(const LocationGeometryPtr& geometry, int part, int point, double lat,
                                        double lon, double radiusKm)
{
    Geometry& g = *geometry->AltaGeometry();
    switch (geometry->GeometryType()) {
    case clsLocationGeometry::Point:
        g.SetX(lon);
        g.SetY(lat);
        return geometry;
    case clsLocationGeometry::Circle: {
        // A radius of exactly 0 becomes 0.001 km, one metre, so that the outline keeps some width
        // and height.
        const double r = radiusKm == 0 ? 0.001 : radiusKm;
        // Follows the size of the present outline but never goes below 25: 200 points give 50,
        // while 60 would give 15 and so get 25.
        const int n = std::max(25, g.PointCount() / 4);
        g.MakeEllipse(lon, lat, frmUnitsConverter::KmToLonDeg(r, lat), frmUnitsConverter::KmToLatDeg(r), 360, n);
        return geometry;
    }
    case clsLocationGeometry::Box:
        // The corners are kept as typed: row 1 is always the minimum corner, row 2 the maximum.
        if (point == 1)
            g.MakeRectangle(lon, lat, g.XMax(), g.YMax());
        else
            g.MakeRectangle(g.XMin(), g.YMin(), lon, lat);
        return geometry;
    case clsLocationGeometry::LineString:
    case clsLocationGeometry::LinearRing:
        return CopyGeometryUpdatingPoint(*geometry, part, point, lat, lon);
    default:
        return geometry;
    }
}

double CircleRadiusKm(const clsLocationGeometry& circle)
{
    const Geometry& g = *circle.AltaGeometry();
    if (!g.PointCount())
        return 0;
    // Measured along the latitude because this conversion needs no position, whereas the length of
    // a degree of longitude depends on the latitude.
    return frmUnitsConverter::LatDegToKm(std::fabs(g.BoundingBox().bottom() - g.Centroid(false)->y()));
}

double DistanceKm(double clat, double clon, double lat, double lon)
{
    const double north = frmUnitsConverter::LatDegToKm(lat - clat);
    // The east leg is scaled at the latitude of the first point and both legs are joined as on a
    // flat map, so swapping the two points can change the result a little.
    const double east = frmUnitsConverter::LonDegToKm(lon - clon, clat);
    return std::sqrt(north * north + east * east);
}

LocationGeometryPtr DefaultGeometryOfType(int code)
{
    auto g = std::make_shared<clsLocationGeometry>();
    g->GeometryType(code);
    Geometry& k = *g->AltaGeometry();
    switch (code) {
    case clsLocationGeometry::Point:
        k.SetX(0);
        k.SetY(0);
        break;
    case clsLocationGeometry::LineString:
        k.AddPoint(0, 0);
        k.AddPoint(0, 0);
        break;
    case clsLocationGeometry::Circle:
        // The radii are in degrees here, not km: SetPointCoordinates fills the same arguments from
        // KmToLonDeg and KmToLatDeg.
        k.MakeEllipse(0, 0, 0.001, 0.001, 360, 25);
        break;
    case clsLocationGeometry::Box:
        k.MakeRectangle(0, 0, 0, 0);
        break;
    case clsLocationGeometry::LinearRing:
        // Three corners and the closing point, the size below which EnabledButtons lets no ring
        // shrink.
        for (int i = 0; i < 4; ++i)
            k.AddPoint(0, 0);
        break;
    default:
        break;
    }
    return g;
}

EditButtons EnabledButtons(const clsLocationGeometry& geometry, int currentRow, bool readOnly)
{
    EditButtons b;
    const bool edit = !readOnly;
    const Geometry& g = *geometry.AltaGeometry();
    const PartPoint pp = RowToPartPoint(g, currentRow);
    // Stays 0 on a row without a point, which keeps remove off there for lines and rings alike.
    const int partPoints = pp.point > 0 && pp.part <= g.PartCount() ? g.PartPointCount(pp.part) : 0;
    switch (geometry.GeometryType()) {
    case clsLocationGeometry::Point:
    case clsLocationGeometry::Circle:
    case clsLocationGeometry::Box:
        b.apply = edit;
        break;
    case clsLocationGeometry::LineString:
        b.add = b.insert = b.apply = edit;
        b.remove = edit && partPoints > 2;
        break;
    case clsLocationGeometry::LinearRing:
        // In a ring of 5 points, points 2 to 4 can be removed; in a ring of 4 none can.
        b.add = b.insert = b.apply = b.part = edit;
        // A ring keeps three corners besides its closing point; its first and closing points stay.
        b.remove = edit && partPoints >= 5 && pp.point != 1 && pp.point != partPoints;
        break;
    default:
        break;
    }
    return b;
}

QString PartToGml(const clsLocationGeometry& geometry, int part)
{
    clsLocationGeometry single;
    // The part is wrapped as a ring of its own because PartFromGml accepts no other type.
    single.GeometryType(clsLocationGeometry::LinearRing);
    single.AltaGeometry()->AddPart(*geometry.AltaGeometry()->Part(part));
    return single.Gml();
}

LocationGeometryPtr PartFromGml(const QString& text, QString& error)
{
    error.clear();
    LocationGeometryPtr parsed;
    // Whatever the parser throws ends in the same refusal as a wrong shape. The result is never
    // null; an empty error tells the caller that the text was accepted.
    try {
        parsed = clsLocationGeometry::ParseGml(text);
    } catch (...) {
        parsed.reset();
    }
    if (!parsed || parsed->GeometryType() != clsLocationGeometry::LinearRing ||
        parsed->AltaGeometry()->PartCount() < 1) {
        error = QStringLiteral("The clipboard does not hold a polygon part that can be pasted.");
        return std::make_shared<clsLocationGeometry>();
    }
    for (const QList<QPointF>& ring : parsed->AltaGeometry()->Parts()) {
        for (const QPointF& p : ring) {
            // NaN needs the isfinite test, since it compares as greater than nothing. Longitudes
            // up to 360 pass, so a ring at 190 is still accepted here.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > 360 || std::fabs(p.y()) > 90) {
                error = QStringLiteral("The polygon part on the clipboard has a point outside the earth's coordinates.");
                return std::make_shared<clsLocationGeometry>();
            }
        }
    }
    return parsed;
}

// Exactly 180 and -180 stay as they are. At a tie remainder takes the even number of turns: 540 is
// 1.5 turns, 2 are taken off and -180 comes out.
double FoldLongitude(double lon)
{
    // The same meridian, one or more turns of the globe away.
    return std::isfinite(lon) && std::fabs(lon) > 180 ? std::remainder(lon, 360.0) : lon;
}

namespace {

// The whole turns of longitude (as degrees) that bring every point of the shape between 180 W and
// 180 E; false with the user's reason when none do or a point lies past a pole.
bool TurnOntoTheGlobe(const mapkit::Geometry& shape, double& shift, QString& refusal)
{
    shift = 0;
    refusal.clear();
    if (shape.PointCount() == 0)
        return true;
    double xMin = 1e300, xMax = -1e300, yMin = 1e300, yMax = -1e300;
    for (const QList<QPointF>& part : shape.Parts())
        for (const QPointF& p : part) {
            // Has to come before the limits are updated: std::min and std::max would pass over a
            // NaN here and the point would go unnoticed.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                refusal = QStringLiteral("The shape drawn has a point the map cannot place.  Nothing was changed.");
                return false;
            }
            xMin = std::min(xMin, p.x());
            xMax = std::max(xMax, p.x());
            yMin = std::min(yMin, p.y());
            yMax = std::max(yMax, p.y());
        }
    // Turns change the longitude only, so no shift can cure a latitude past a pole.
    if (yMin < -90 || yMax > 90) {
        refusal = QStringLiteral("The shape drawn reaches beyond the pole (latitude %1): a latitude lies between 90 S "
                                 "and 90 N.  Draw it again within the map's world.  Nothing was changed.")
                      .arg(yMax > 90 ? yMax : yMin, 0, 'f', 4);
        return false;
    }
    if (xMin >= -180 && xMax <= 180)
        return true;
    // The lowest shift that brings the western edge to -180 or more. A shape from 190 to 200 gives
    // ceil(-370 / 360) = -1 turn and lands on -170 to -160. From 170 to 190 the result is 0 turns,
    // the eastern edge stays past 180, and as a further turn would only move it east, the shape is
    // refused.
    shift = 360 * std::ceil((-180 - xMin) / 360);
    if (xMax + shift > 180) {
        refusal = QStringLiteral("The shape drawn crosses the 180 degree meridian (from longitude %1 to %2): a location "
                                 "lies between 180 W and 180 E.  Draw it on one side of the meridian.  Nothing was "
                                 "changed.")
                      .arg(FoldLongitude(xMin), 0, 'f', 4)
                      .arg(FoldLongitude(xMax), 0, 'f', 4);
        return false;
    }
    return true;
}

mapkit::GeometryPtr Shifted(const mapkit::Geometry& shape, double shift)
{
    // Cloned even when nothing moves, so the caller owns a separate object in both cases.
    if (shift == 0)
        return shape.Clone();
    auto moved = mapkit::Geometry::New(shape.Type());
    for (const QList<QPointF>& part : shape.Parts())
        for (qsizetype i = 0; i < part.size(); ++i)
            moved->AddPoint(part[i].x() + shift, part[i].y(), i == 0);
    return moved;
}

}  // namespace

mapkit::GeometryPtr ShapeOnTheGlobe(const mapkit::Geometry& shape, QString& refusal)
{
    double shift = 0;
    return TurnOntoTheGlobe(shape, shift, refusal) ? Shifted(shape, shift) : nullptr;
}

LocationGeometryPtr LocationOnTheGlobe(const LocationGeometryPtr& location, QString& refusal)
{
    refusal.clear();
    // A null location comes back as null with an empty refusal; only a refusal text marks a null
    // result as refused.
    if (!location || location->GeometryType() == clsLocationGeometry::Empty)
        return location;
    const mapkit::GeometryPtr held = location->AltaGeometry();
    double shift = 0;
    // A circle is its centre and its radius: the centre decides, and the outline goes with it.
    const bool circle = location->GeometryType() == clsLocationGeometry::Circle;
    if (!TurnOntoTheGlobe(circle ? *held->Centroid() : *held, shift, refusal))
        return nullptr;
    // Hands back the caller's own object, unlike ShapeOnTheGlobe, so a later change to the result
    // also changes the input.
    if (shift == 0)
        return location;
    auto moved = std::make_shared<clsLocationGeometry>();
    moved->GeometryType(location->GeometryType());
    moved->AltaGeometry(Shifted(*held, shift));
    return moved;
}

}  // namespace GeometryEditing
