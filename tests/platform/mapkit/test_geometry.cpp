#include <gtest/gtest.h>

#include <cmath>

#include "platform/mapkit/Geometry.h"

using mapkit::Geometry;
using mapkit::GeometryPtr;
using mapkit::atLine;
using mapkit::atPoint;
using mapkit::atPolygon;

namespace {
GeometryPtr Ring(std::initializer_list<QPointF> points)
{
    auto g = Geometry::New(atPolygon);
    for (const QPointF& p : points)
        g->AddPoint(p.x(), p.y());
    return g;
}
GeometryPtr At(double x, double y)
{
    auto g = Geometry::New(atPoint);
    g->AddPoint(x, y);
    return g;
}
}  // namespace

TEST(MapkitGeometry, EllipsePointsPartsAndRectangles)
{
    Geometry e;
    e.MakeEllipse(10, 20, 2, 1, 360, 2);
    EXPECT_EQ(e.Type(), atPolygon);
    EXPECT_EQ(e.PointCount(), 9);   // 4n and the closing point
    EXPECT_EQ(e.PointCount() / 4, 2);
    EXPECT_EQ(e.Parts()[0].front(), e.Parts()[0].back());
    EXPECT_DOUBLE_EQ(e.XMax(), 12);
    EXPECT_DOUBLE_EQ(e.YMin(), 19);
    EXPECT_NEAR(e.Centroid()->x(), 10, 1e-9);
    EXPECT_NEAR(e.Centroid()->y(), 20, 1e-9);

    Geometry joined;
    joined.AddPart(*At(1, 2));
    EXPECT_EQ(joined.Type(), atPoint);   // an empty geometry takes its first part's type
    EXPECT_EQ(joined.Point(1, 1)->x(), 1);
    EXPECT_THROW(joined.Point(2, 1), std::out_of_range);
    EXPECT_THROW(joined.Part(0), std::out_of_range);

    Geometry r;
    r.MakeRectangle(5, 6, 1, 2);   // corners kept as given
    EXPECT_EQ(r.XMin(), 5);
    EXPECT_EQ(r.XMax(), 1);
    EXPECT_EQ(r.BoundingBox(), QRectF(QPointF(1, 2), QPointF(5, 6)));
}

TEST(MapkitGeometry, OverlapSharesAPointBoundaryIncluded)
{
    const GeometryPtr square = Ring({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}});
    auto line = Geometry::New(atLine);
    line->AddPoint(-5, 5);
    line->AddPoint(15, 5);
    auto farLine = Geometry::New(atLine);
    farLine->AddPoint(-5, 20);
    farLine->AddPoint(15, 20);
    auto inner = Geometry::New();
    inner->MakeEllipse(5, 5, 1, 1, 360, 4);
    auto box = Geometry::New();
    box->MakeRectangle(10, 10, 20, 20);   // touches the square's corner
    struct Case {
        const char* name;
        GeometryPtr other;
        bool overlaps;
    } cases[] = {
        {"point inside", At(5, 5), true},
        {"point on the edge", At(10, 5), true},
        {"point outside", At(10.5, 5), false},
        {"line crossing", line, true},
        {"line apart", farLine, false},
        {"ring inside, no edge shared", inner, true},
        {"rectangle at the corner", box, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(square->Overlaps(*c.other), c.overlaps);
        EXPECT_EQ(c.other->Overlaps(*square), c.overlaps);
    }
    EXPECT_TRUE(At(1, 1)->Overlaps(*At(1 + 1e-12, 1)));
    EXPECT_FALSE(At(1, 1)->Overlaps(*At(1.001, 1)));
}

// An area laid out once answers every other geometry as a test of the two alone does, for an
// outline of many points (its segments spread over many cells and bands).
TEST(MapkitGeometry, OverlapAreaOfManyPointsAnswersEachGeometry)
{
    auto circle = Geometry::New();
    circle->MakeEllipse(0, 0, 10, 10, 360, 500);
    const mapkit::OverlapArea area(*circle);
    for (int i = 0; i < 400; ++i) {
        const double a = i * 0.7, r = (i % 20) * 0.75;   // radii 0 .. 14.25, off the outline
        const GeometryPtr p = At(r * std::cos(a), r * std::sin(a));
        SCOPED_TRACE(i);
        EXPECT_EQ(area.Overlaps(*p), r < 10);
        EXPECT_EQ(circle->Overlaps(*p), r < 10);
    }
    // Within tolerance of the outline, and a line that only crosses it (both ends outside).
    EXPECT_TRUE(area.Overlaps(*At(10.001, 0), 0.01));
    EXPECT_FALSE(area.Overlaps(*At(10.1, 0), 0.01));
    auto chord = Geometry::New(atLine);
    chord->AddPoint(9, -20);
    chord->AddPoint(9, 20);
    EXPECT_TRUE(area.Overlaps(*chord));
    auto apart = Geometry::New(atLine);
    apart->AddPoint(10.5, -20);
    apart->AddPoint(10.5, 20);
    EXPECT_FALSE(area.Overlaps(*apart));
    // A ring around the whole area.
    auto around = Geometry::New();
    around->MakeEllipse(0, 0, 20, 20, 360, 8);
    EXPECT_TRUE(area.Overlaps(*around));
    EXPECT_TRUE(mapkit::OverlapArea(*around).Overlaps(*circle));
}
