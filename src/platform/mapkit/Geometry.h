#pragma once
// A geometry of the map kit: parts of points in degrees (x the longitude, y the latitude), plate
// carrée. Part and point indexes count from 1. A rectangle keeps its two corners as given.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <memory>

namespace mapkit {

enum atGeometryType { atEmpty = 0, atPoint = 1, atLine = 2, atPolygon = 4, atMultiPoint = 8, atRectangle = 16 };

enum atToolMode {
    atNotActive = 0, atPan = 1, atZoomIn = 2, atZoomOut = 3, atInputPoint = 4, atInputRectangle = 5, atInputLine = 6,
    atInputPolygon = 7, atInputCircle = 8, atInputEllipse = 9
};

class Geometry;
using GeometryPtr = std::shared_ptr<Geometry>;

class Geometry
{
public:
    Geometry() = default;
    explicit Geometry(int type) : m_type(type) {}
    static GeometryPtr New(int type = atEmpty) { return std::make_shared<Geometry>(type); }

    int Type() const { return m_type; }
    void SetType(int type) { m_type = type; }

    int PointCount() const;
    int PartCount() const { return int(m_parts.size()); }
    int PartPointCount(int part) const;
    // A point geometry of one point; throws std::out_of_range for an index outside the geometry.
    GeometryPtr Point(int index, int part = 1) const;
    // One part as a geometry of this one's type; throws for an index outside the geometry.
    GeometryPtr Part(int part) const;
    const QList<QList<QPointF>>& Parts() const { return m_parts; }

    // The first point's coordinates (0 when there is none); writing gives a point when there is none.
    double x() const;
    double y() const;
    void SetX(double x);
    void SetY(double y);

    // The bounding values; a rectangle gives its corners as they were made.
    double XMin() const;
    double YMin() const;
    double XMax() const;
    double YMax() const;
    QRectF BoundingBox() const;   // normalised; empty for no point

    // Appends a copy of the other's parts; an empty geometry takes the type of its first part.
    void AddPart(const Geometry& part);
    // Appends to the last part, or starts a new part.
    void AddPoint(double x, double y, bool newPart = false);
    GeometryPtr Clone() const { return std::make_shared<Geometry>(*this); }
    void MakeRectangle(double xMin, double yMin, double xMax, double yMax);
    // An outline of n points per quarter turn: 4n points and the closing one (a polygon).
    void MakeEllipse(double cx, double cy, double rx, double ry, double angle, int n);
    // The area centroid of a polygon (the mean of the points when it has no area), the middle of a
    // line or rectangle's box, the point itself.
    GeometryPtr Centroid(bool forceInside = false) const;

    // The geometries share a point (boundaries included; tolerance in degrees for points and lines).
    bool Overlaps(const Geometry& other, double tolerance = 1e-9) const;

    bool operator==(const Geometry& other) const = default;

private:
    int m_type = atEmpty;
    QList<QList<QPointF>> m_parts;
};

// One area tested against many geometries (a geo-select over a layer): its outline, its
// segments in a grid and its rings' edges in bands of latitude are laid out once, so each test
// costs about the other geometry's size, not the area's. Answers as Geometry::Overlaps.
class OverlapArea
{
public:
    explicit OverlapArea(const Geometry& area);
    ~OverlapArea();
    OverlapArea(const OverlapArea&) = delete;
    OverlapArea& operator=(const OverlapArea&) = delete;

    bool Overlaps(const Geometry& other, double tolerance = 1e-9) const;

private:
    struct Index;
    std::unique_ptr<Index> m_index;
};

}  // namespace mapkit
