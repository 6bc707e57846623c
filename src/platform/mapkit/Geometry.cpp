/*
 * Measures, edits and compares geometries kept as a list of parts, each a list of points. Bounds
 * and centroid are worked out from the points at each call, so an edit shows at once. An overlap
 * test goes from a cheap comparison of boxes to an OverlapArea, which sorts one geometry into
 * outlines, loose points and two lookup tables and walks the other geometry against them.
 * Geometry::Overlaps builds that area for a single question; a caller with many questions about
 * one area holds an OverlapArea itself. Part and point numbers from callers count from 1, the
 * lists from 0.
 */
#include "platform/mapkit/Geometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace mapkit {

int Geometry::PointCount() const
{
    int n = 0;
    for (const auto& p : m_parts)
        n += int(p.size());
    return n;
}

int Geometry::PartPointCount(int part) const
{
    // Part 1 is m_parts[0]; 0 and PartCount() + 1 both throw. Point() and Part() lean on this
    // check before they index the list themselves.
    if (part < 1 || part > PartCount())
        throw std::out_of_range("The part index is outside the geometry.");
    return int(m_parts[part - 1].size());
}

GeometryPtr Geometry::Point(int index, int part) const
{
    if (index < 1 || index > PartPointCount(part))
        throw std::out_of_range("The point index is outside the geometry.");
    auto g = New(atPoint);
    g->m_parts.append({m_parts[part - 1][index - 1]});
    return g;
}

GeometryPtr Geometry::Part(int part) const
{
    // Called only for its exception: a bad part number has to throw before the list is indexed
    // below.
    PartPointCount(part);
    auto g = New(m_type);
    g->m_parts.append(m_parts[part - 1]);
    return g;
}

double Geometry::x() const
{
    // The count is tested first because front() needs a non-empty list. The first part can be
    // empty while a later one has points; the answer is then 0, not the later part's value.
    return PointCount() ? m_parts.front().isEmpty() ? 0 : m_parts.front().front().x() : 0;
}

double Geometry::y() const
{
    return PointCount() ? m_parts.front().isEmpty() ? 0 : m_parts.front().front().y() : 0;
}

void Geometry::SetX(double x)
{
    // Without a first point the whole list is replaced by one part holding (0, 0): SetX(5) on an
    // empty geometry gives (5, 0), and SetY(3) after it (5, 3). m_type stays as it was.
    if (m_parts.isEmpty() || m_parts.front().isEmpty())
        m_parts = {{QPointF(0, 0)}};
    m_parts.front().front().setX(x);
}

void Geometry::SetY(double y)
{
    if (m_parts.isEmpty() || m_parts.front().isEmpty())
        m_parts = {{QPointF(0, 0)}};
    m_parts.front().front().setY(y);
}

namespace {
template <typename Pick, typename Better>
double GeometryExtreme(const QList<QList<QPointF>>& parts, Pick pick, Better better)
{
    // Lets the first point in whatever its value: the minimum of 5 and 7 is 5, not the starting 0.
    // That 0 is returned only when there is no point.
    bool any = false;
    double v = 0;
    for (const auto& part : parts)
        for (const QPointF& p : part) {
            const double c = pick(p);
            if (!any || better(c, v))
                v = c;
            any = true;
        }
    return v;
}
double GeometryX(const QPointF& p) { return p.x(); }
double GeometryY(const QPointF& p) { return p.y(); }
bool GeometryLess(double a, double b) { return a < b; }
bool GeometryMore(double a, double b) { return a > b; }
}  // namespace

double Geometry::XMin() const
{
    // The corners are not sorted here: after MakeRectangle(170, 0, -170, 10) XMin is 170 and XMax
    // is -170, while BoundingBox() runs from -170 to 170. Code that needs ordered bounds takes the
    // box.
    if (m_type == atRectangle && PointCount() == 2)
        return m_parts[0][0].x();
    return GeometryExtreme(m_parts, GeometryX, GeometryLess);
}
double Geometry::YMin() const
{
    if (m_type == atRectangle && PointCount() == 2)
        return m_parts[0][0].y();
    return GeometryExtreme(m_parts, GeometryY, GeometryLess);
}
double Geometry::XMax() const
{
    if (m_type == atRectangle && PointCount() == 2)
        return m_parts[0][1].x();
    return GeometryExtreme(m_parts, GeometryX, GeometryMore);
}
double Geometry::YMax() const
{
    if (m_type == atRectangle && PointCount() == 2)
        return m_parts[0][1].y();
    return GeometryExtreme(m_parts, GeometryY, GeometryMore);
}

QRectF Geometry::BoundingBox() const
{
    // The empty rectangle lies at (0, 0) and looks like the box of a point there, so the overlap
    // tests ask for PointCount() before they compare boxes.
    if (!PointCount())
        return {};
    const double x0 = GeometryExtreme(m_parts, GeometryX, GeometryLess);
    const double x1 = GeometryExtreme(m_parts, GeometryX, GeometryMore);
    const double y0 = GeometryExtreme(m_parts, GeometryY, GeometryLess);
    const double y1 = GeometryExtreme(m_parts, GeometryY, GeometryMore);
    // The lowest latitude becomes top() and the highest bottom(). The box comparisons further down
    // count on top() <= bottom().
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

void Geometry::AddPart(const Geometry& part)
{
    // The type is taken before the rectangle case, so an empty geometry given a rectangle is
    // atRectangle for a moment and ends as atPolygon, its part now being a closed ring of five
    // points.
    if (m_type == atEmpty && m_parts.isEmpty())
        m_type = part.m_type;
    if (part.m_type == atRectangle && part.PointCount() == 2) {
        // A rectangle joins others as its ring.
        const double x0 = part.XMin(), y0 = part.YMin(), x1 = part.XMax(), y1 = part.YMax();
        m_parts.append({QPointF(x0, y0), QPointF(x0, y1), QPointF(x1, y1), QPointF(x1, y0), QPointF(x0, y0)});
        if (m_type == atRectangle)
            m_type = atPolygon;
        return;
    }
    for (const auto& p : part.m_parts)
        m_parts.append(p);
}

void Geometry::AddPoint(double x, double y, bool newPart)
{
    // back() needs a part, so the first point opens one even without newPart. The type is not
    // touched; it has to be set through New or SetType.
    if (newPart || m_parts.isEmpty())
        m_parts.append(QList<QPointF>());
    m_parts.back().append(QPointF(x, y));
}

void Geometry::MakeRectangle(double xMin, double yMin, double xMax, double yMax)
{
    m_type = atRectangle;
    m_parts = {{QPointF(xMin, yMin), QPointF(xMax, yMax)}};
}

void Geometry::MakeEllipse(double cx, double cy, double rx, double ry, double angle, int n)
{
    m_type = atPolygon;
    // With angle 0 and n = 9 there are 36 steps of 10 degrees and 37 points. The last is a copy of
    // the first rather than a computed one, so that the ring closes exactly, without a rounding
    // gap.
    n = std::max(1, n);
    const int count = 4 * n;
    const double sweep = (angle == 0 ? 360.0 : angle) * M_PI / 180.0;
    QList<QPointF> ring;
    ring.reserve(count + 1);
    for (int i = 0; i < count; ++i) {
        const double t = sweep * i / count;
        ring.append(QPointF(cx + rx * std::cos(t), cy + ry * std::sin(t)));
    }
    ring.append(ring.front());
    m_parts = {ring};
}

GeometryPtr Geometry::Centroid(bool) const
{
    auto c = New(atPoint);
    const int n = PointCount();
    if (!n)
        return c;
    // The middle of the box, so for a bent line it may lie off the line.
    if (m_type == atRectangle || m_type == atLine) {
        const QRectF b = BoundingBox();
        c->AddPoint(b.center().x(), b.center().y());
        return c;
    }
    // Taken about the first point: far from the origin, the cross products of a small ring would
    // otherwise lose its size to rounding (a circle of metres got a centre kilometres off).
    QPointF origin;
    for (const auto& ring : m_parts)
        if (!ring.isEmpty()) {
            origin = ring.front();
            break;
        }
    // a gathers twice the signed area, so the usual division by six areas becomes 3 * a. For the
    // square (0,0), (2,0), (2,2), (0,2) a is 8 and cx is 24, giving 24 / 24 = 1. A hole that runs
    // the other way round takes its share off again.
    double a = 0, cx = 0, cy = 0, sx = 0, sy = 0;
    for (const auto& ring : m_parts) {
        for (int i = 0; i < ring.size(); ++i) {
            const QPointF p = ring[i] - origin;
            // The wrap closes a ring left open. In a ring already closed the extra pair is a point
            // with itself, whose cross product is 0.
            const QPointF q = ring[(i + 1) % ring.size()] - origin;
            const double cross = p.x() * q.y() - q.x() * p.y();
            a += cross;
            cx += (p.x() + q.x()) * cross;
            cy += (p.y() + q.y()) * cross;
            sx += p.x();
            sy += p.y();
        }
    }
    if (m_type == atPolygon && std::fabs(a) > 1e-300) {
        c->AddPoint(origin.x() + cx / (3 * a), origin.y() + cy / (3 * a));
    } else {
        c->AddPoint(origin.x() + sx / n, origin.y() + sy / n);
    }
    return c;
}

// ---- Overlap ----------------------------------------------------------------------------------

namespace {

// One geometry sorted by the test each piece needs. Empty parts of lines and polygons are passed
// on as empty outlines, so users check isEmpty() before front().
struct OverlapShape {
    QList<QList<QPointF>> rings;   // closed outlines of areas
    QList<QList<QPointF>> paths;   // lines (and ring outlines)
    QList<QPointF> points;
    QRectF box;
};

OverlapShape OverlapShapeOf(const Geometry& g)
{
    OverlapShape s;
    s.box = g.BoundingBox();
    if (g.Type() == atRectangle && g.PointCount() == 2) {
        const QRectF b = g.BoundingBox();
        const QList<QPointF> ring{b.topLeft(), b.topRight(), b.bottomRight(), b.bottomLeft(), b.topLeft()};
        s.rings.append(ring);
        s.paths.append(ring);
        return s;
    }
    for (const auto& part : g.Parts()) {
        // A single point makes no segment, so a one-point part of a line or polygon would be
        // missed by the segment tests; it is kept as a loose point instead.
        if (g.Type() == atPoint || g.Type() == atMultiPoint || part.size() == 1) {
            s.points.append(part);
            continue;
        }
        if (g.Type() == atPolygon) {
            QList<QPointF> ring = part;
            // Segments are later made from neighbours in the list only; without the closing point
            // the last side of the ring would be missing from them.
            if (!ring.isEmpty() && ring.front() != ring.back())
                ring.append(ring.front());
            s.rings.append(ring);
            s.paths.append(ring);
        } else {
            s.paths.append(part);
        }
    }
    return s;
}

bool OverlapBoxHolds(const QRectF& b, const QPointF& p)
{
    return p.x() >= b.left() && p.x() <= b.right() && p.y() >= b.top() && p.y() <= b.bottom();
}

bool OverlapInside(const OverlapShape& s, const QPointF& p)
{
    // Even-odd rule over all the rings together: a point in a hole meets two outlines to its
    // right, flips twice and counts as outside.
    if (s.rings.isEmpty() || !OverlapBoxHolds(s.box, p))
        return false;
    bool inside = false;
    for (const auto& ring : s.rings)
        for (int i = 0, j = int(ring.size()) - 1; i < ring.size(); j = i++) {
            const QPointF& a = ring[i];
            const QPointF& b = ring[j];
            // The one-sided comparison counts a vertex shared by two edges once, and it rejects
            // level edges before the division by b.y() - a.y(). A point exactly on an edge may
            // fall either way; the distance tests in Overlaps settle it.
            if ((a.y() > p.y()) != (b.y() > p.y()) &&
                p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
                inside = !inside;
        }
    return inside;
}

double OverlapPointSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double len = dx * dx + dy * dy;
    // t is the foot of the perpendicular along the segment, held to its ends: for (0,0)-(4,0) and
    // the point (6,0) it is 24 / 16 = 1.5, cut to 1, so the distance is 2. A segment of no length
    // is measured from a.
    double t = len > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

double OverlapCross(const QPointF& o, const QPointF& a, const QPointF& b)
{
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

bool OverlapSegments(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double tol)
{
    const double d1 = OverlapCross(c, d, a), d2 = OverlapCross(c, d, b);
    const double d3 = OverlapCross(a, b, c), d4 = OverlapCross(a, b, d);
    // Strict signs find only a true crossing. Touching or collinear segments give a zero and fall
    // through to the end points, where two segments that do not cross come closest.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return OverlapPointSegment(a, c, d) <= tol || OverlapPointSegment(b, c, d) <= tol ||
           OverlapPointSegment(c, a, b) <= tol || OverlapPointSegment(d, a, b) <= tol;
}

QRectF OverlapSegmentBox(const QPointF& a, const QPointF& b, double tol)
{
    return QRectF(QPointF(std::min(a.x(), b.x()) - tol, std::min(a.y(), b.y()) - tol),
                  QPointF(std::max(a.x(), b.x()) + tol, std::max(a.y(), b.y()) + tol));
}

bool OverlapBoxes(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

// Segments in a uniform grid over a box, each listed in every cell its box meets.
struct OverlapGrid {
    QList<std::pair<QPointF, QPointF>> segments;
    QRectF box;
    int size = 1;
    QList<QList<int>> cells;

    explicit OverlapGrid(const OverlapShape& t)
    {
        for (const auto& path : t.paths)
            for (int j = 1; j < path.size(); ++j)
                segments.append({path[j - 1], path[j]});
        box = t.box;
        // About as many cells as segments: 10,000 segments give 100 by 100 cells, and the cap
        // holds the table to 512 by 512. box and size must be set before Range() is used below.
        size = std::clamp(int(std::sqrt(double(segments.size()))), 1, 512);
        cells.resize(size * size);
        for (int k = 0; k < segments.size(); ++k) {
            int x0, y0, x1, y1;
            Range(OverlapSegmentBox(segments[k].first, segments[k].second, 0), x0, y0, x1, y1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    cells[y * size + x].append(k);
        }
    }
    int Cell(double v, double lo, double extent) const
    {
        // With lo 0, extent 10 and size 5, 3.9 falls in cell 1, and 10 would give 5 and is held to
        // 4. A flat box puts everything in cell 0.
        if (extent <= 0)
            return 0;
        return std::clamp(int((v - lo) / extent * size), 0, size - 1);
    }
    void Range(const QRectF& r, int& x0, int& y0, int& x1, int& y1) const
    {
        x0 = Cell(r.left(), box.left(), box.width());
        x1 = Cell(r.right(), box.left(), box.width());
        y0 = Cell(r.top(), box.top(), box.height());
        y1 = Cell(r.bottom(), box.top(), box.height());
    }
    // Some segment whose box meets r passes the test.
    template <typename Test>
    bool Any(const QRectF& r, Test test) const
    {
        if (!OverlapBoxes(r, box))
            return false;
        int x0, y0, x1, y1;
        Range(r, x0, y0, x1, y1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (const int k : cells[y * size + x]) {
                    const auto& [a, b] = segments[k];
                    // A cell also lists segments that pass clear of r, so the boxes are compared
                    // before the dearer test. A segment found in several cells may be tested
                    // again, which cannot change a yes or no.
                    if (OverlapBoxes(r, OverlapSegmentBox(a, b, 0)) && test(a, b))
                        return true;
                }
        return false;
    }
};

// The edges of a shape's rings in bands of latitude: a point's crossing count reads one band.
struct OverlapBands {
    QList<std::pair<QPointF, QPointF>> edges;   // as the crossing test pairs them
    double top = 0, height = 0;
    int count = 1;
    QList<QList<int>> bands;

    explicit OverlapBands(const OverlapShape& s)
    {
        for (const auto& ring : s.rings)
            for (int i = 0, j = int(ring.size()) - 1; i < ring.size(); j = i++)
                edges.append({ring[i], ring[j]});
        top = s.box.top();
        height = s.box.height();
        count = std::clamp(int(std::sqrt(double(edges.size()))), 1, 4096);
        bands.resize(count);
        for (int k = 0; k < edges.size(); ++k) {
            const auto& [a, b] = edges[k];
            // Each edge is listed in every band from its lowest to its highest y. Band() never
            // falls as y rises, so the one band of a point holds each edge that its level can
            // cross.
            const int b1 = Band(std::max(a.y(), b.y()));
            for (int band = Band(std::min(a.y(), b.y())); band <= b1; ++band)
                bands[band].append(k);
        }
    }
    int Band(double y) const
    {
        if (height <= 0)
            return 0;
        return std::clamp(int((y - top) / height * count), 0, count - 1);
    }
    bool Inside(const QPointF& p) const
    {
        bool inside = false;
        for (const int k : bands[Band(p.y())]) {
            const auto& [a, b] = edges[k];
            if ((a.y() > p.y()) != (b.y() > p.y()) &&
                p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
                inside = !inside;
        }
        return inside;
    }
};

QRectF OverlapPointBox(const QPointF& p, double tol)
{
    return QRectF(QPointF(p.x() - tol, p.y() - tol), QPointF(p.x() + tol, p.y() + tol));
}

}  // namespace

// Keeps its own copy of the outlines, not a reference to the geometry: later changes to the area
// do not reach the answers.
struct OverlapArea::Index {
    explicit Index(const Geometry& area)
        : pointCount(area.PointCount()), shape(OverlapShapeOf(area)), grid(shape), bands(shape)
    {
    }
    bool Inside(const QPointF& p) const
    {
        return !shape.rings.isEmpty() && OverlapBoxHolds(shape.box, p) && bands.Inside(p);
    }
    // Members are built in this order, and grid and bands are both made from shape, so shape has
    // to stay before them.
    int pointCount;
    OverlapShape shape;
    OverlapGrid grid;
    OverlapBands bands;
};

OverlapArea::OverlapArea(const Geometry& area) : m_index(std::make_unique<Index>(area)) {}

// Defined here, where Index is complete; the unique_ptr cannot delete it from the header, which
// only declares it.
OverlapArea::~OverlapArea() = default;

bool OverlapArea::Overlaps(const Geometry& other, double tol) const
{
    const Index& m = *m_index;
    if (!m.pointCount || !other.PointCount())
        return false;
    const OverlapShape& s = m.shape;
    // Widened by the tolerance, so shapes that lie apart by less than tol are not dropped by the
    // box test.
    const QRectF sb = s.box.adjusted(-tol, -tol, tol, tol);
    if (!OverlapBoxes(sb, other.BoundingBox()))
        return false;
    const OverlapShape t = OverlapShapeOf(other);
    for (const QPointF& p : s.points) {
        if (OverlapInside(t, p))
            return true;
        for (const QPointF& q : t.points)
            if (std::hypot(p.x() - q.x(), p.y() - q.y()) <= tol)
                return true;
    }
    for (const QPointF& p : t.points)
        if (m.Inside(p))
            return true;
    // One starting inside the other (the cheap test first), else their outlines touch or cross.
    for (const auto& path : s.paths)
        if (!path.isEmpty() && OverlapInside(t, path.front()))
            return true;
    // One vertex is enough: a path that starts outside and enters later has to cross the outline,
    // and the segment walk below finds that.
    for (const auto& path : t.paths)
        if (!path.isEmpty() && m.Inside(path.front()))
            return true;
    // The other's segments and points walk; the area's segments are looked up in its grid.
    for (const auto& path : t.paths)
        for (int i = 1; i < path.size(); ++i) {
            const QPointF& c = path[i - 1];
            const QPointF& d = path[i];
            const QRectF box = OverlapSegmentBox(c, d, tol);
            if (!OverlapBoxes(box, sb))
                continue;
            // The box already carries tol, so a near miss reaches the cells of the segments it
            // could touch.
            if (m.grid.Any(box, [&](const QPointF& a, const QPointF& b) { return OverlapSegments(a, b, c, d, tol); }))
                return true;
            for (const QPointF& p : s.points)
                if (OverlapBoxHolds(box, p) && OverlapPointSegment(p, c, d) <= tol)
                    return true;
        }
    for (const QPointF& p : t.points)
        if (m.grid.Any(OverlapPointBox(p, tol),
                       [&](const QPointF& a, const QPointF& b) { return OverlapPointSegment(p, a, b) <= tol; }))
            return true;
    return false;
}

bool Geometry::Overlaps(const Geometry& other, double tolerance) const
{
    // Both early answers come before the index is built, since laying out the grid and bands costs
    // far more than two boxes.
    if (!PointCount() || !other.PointCount())
        return false;
    const QRectF a = BoundingBox().adjusted(-tolerance, -tolerance, tolerance, tolerance);
    if (!OverlapBoxes(a, other.BoundingBox()))
        return false;
    return OverlapArea(*this).Overlaps(other, tolerance);
}

}  // namespace mapkit
