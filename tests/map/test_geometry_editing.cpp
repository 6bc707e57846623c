/*
 * Checks how a map geometry is edited by part and point, how a shape drawn past 180 degrees is
 * brought back, and what the symbol lists offer. The editing calls take a source and hand back a
 * result, so the tests build a small geometry, call and compare. TwoRings supplies the geometry
 * with two parts for the tests of rows, copies and GML text, and PartPoints reads one part back as
 * plain points. Points hold longitude as x and latitude as y, while the calls that set coordinates
 * take latitude first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "map/GeometryEditing.h"
#include "map/SymbolLists.h"

namespace {
// Built anew for each caller, so no test sees another's changes. Its five and four points give
// rows 1 to 5 and 6 to 9.
LocationGeometryPtr TwoRings()
{
    // A square ring of 5 points (closed) and a triangle ring of 4.
    auto g = std::make_shared<clsLocationGeometry>();
    g->GeometryType(clsLocationGeometry::LinearRing);
    mapkit::Geometry& k = *g->AltaGeometry();
    const double square[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // The last argument is true for the first point of a ring and starts a new part. Without it
    // the triangle's points would run on in the square.
    for (int i = 0; i < 5; ++i)
        k.AddPoint(square[i][0], square[i][1], i == 0);
    const double triangle[][2] = {{5, 5}, {6, 5}, {5, 6}, {5, 5}};
    for (int i = 0; i < 4; ++i)
        k.AddPoint(triangle[i][0], triangle[i][1], i == 0);
    return g;
}
// The editing calls count parts from 1, the list from 0, hence the minus one. part must lie
// between 1 and the number of parts.
QList<QPointF> PartPoints(const clsLocationGeometry& g, int part)
{
    return g.AltaGeometry()->Parts()[part - 1];
}
}  // namespace

TEST(GeometryEditing, RowsStandForPointsCountingThroughTheParts)
{
    const LocationGeometryPtr g = TwoRings();
    // Row 6 lies past the five points of part 1, so it is point 1 of part 2, whose rows run from 6
    // to 9. Row 0 stands before the first point and row 10 after the last; neither belongs to a
    // point, and each is its own first and last row.
    struct Case {
        int row, part, point, first, last;
    } cases[] = {{0, 1, 0, 0, 0}, {1, 1, 1, 1, 5}, {5, 1, 5, 1, 5}, {6, 2, 1, 6, 9},
                 {9, 2, 4, 6, 9}, {10, 0, 0, 10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const GeometryEditing::PartPoint pp = GeometryEditing::RowToPartPoint(*g->AltaGeometry(), c.row);
        EXPECT_EQ(pp.part, c.part);
        EXPECT_EQ(pp.point, c.point);
        EXPECT_EQ(GeometryEditing::FirstRowOfPart(*g->AltaGeometry(), c.row), c.first);
        EXPECT_EQ(GeometryEditing::LastRowOfPart(*g->AltaGeometry(), c.row), c.last);
    }
}

TEST(GeometryEditing, CopiesChangeOnePartAndLeaveTheSource)
{
    const LocationGeometryPtr g = TwoRings();
    // The source's text is kept to show at the end that none of the five copies wrote through to
    // it.
    const QString before = g->Gml();
    // The new point takes place 4 and pushes the closing point to place 5, so the ring stays
    // closed. Latitude 7 and longitude 8 are stored as x 8, y 7.
    auto inserted = GeometryEditing::CopyGeometryInsertingPoint(*g, 2, 4, 7, 8);
    EXPECT_EQ(PartPoints(*inserted, 2), (QList<QPointF>{{5, 5}, {6, 5}, {5, 6}, {8, 7}, {5, 5}}));
    EXPECT_EQ(PartPoints(*inserted, 1), PartPoints(*g, 1));
    // Point 3 of the part is index 2 in the list, and latitude -2, longitude -3 come back as (-3,
    // -2).
    auto updated = GeometryEditing::CopyGeometryUpdatingPoint(*g, 1, 3, -2, -3);
    EXPECT_EQ(PartPoints(*updated, 1)[2], QPointF(-3, -2));
    auto deleted = GeometryEditing::CopyGeometryDeletingPoint(*g, 1, 2);
    EXPECT_EQ(PartPoints(*deleted, 1).size(), 4);
    // The parts behind a deleted one move up: the triangle was part 2 and is now part 1.
    auto withoutPart = GeometryEditing::CopyGeometryDeletingPart(*g, 1);
    EXPECT_EQ(withoutPart->AltaGeometry()->PartCount(), 1);
    EXPECT_EQ(PartPoints(*withoutPart, 1), PartPoints(*g, 2));
    auto replaced = GeometryEditing::CopyGeometryUpdatingPart(*g, 2, *g->AltaGeometry()->Part(1));
    EXPECT_EQ(PartPoints(*replaced, 2), PartPoints(*g, 1));
    // A copy has to carry the location's type along with its points, even when a whole part was
    // taken out or replaced.
    for (const auto& copy : {inserted, updated, deleted, withoutPart, replaced})
        EXPECT_EQ(copy->GeometryType(), clsLocationGeometry::LinearRing);
    EXPECT_EQ(g->Gml(), before);
}

TEST(GeometryEditing, CoordinatesGoIntoPointsBoxesAndCircles)
{
    auto box = GeometryEditing::DefaultGeometryOfType(clsLocationGeometry::Box);
    // The numbers after the geometry are part, point, latitude, longitude and radius. For a box,
    // points 1 and 2 are its two corners, and the radius is given as 0.
    box = GeometryEditing::SetPointCoordinates(box, 1, 1, 40, -105, 0);
    box = GeometryEditing::SetPointCoordinates(box, 1, 2, 39, -106, 0);
    // Corners are kept as typed, not reordered.
    EXPECT_DOUBLE_EQ(box->AltaGeometry()->XMin(), -105);
    // XMin is the first corner's -105 although -106 is smaller, and YMax the second corner's 39
    // although 40 is larger.
    EXPECT_DOUBLE_EQ(box->AltaGeometry()->YMax(), 39);

    // A radius of 0 is raised to 0.001 km, so the circle keeps a size. The third case starts with
    // 60 / 4 = 15 points a quarter, which is raised to 25 and gives 4 * 25 + 1 = 101 points.
    struct Case {
        int pointsBefore;
        double radiusKm;
        int pointsAfter;
        double radiusAfter;
    } cases[] = {{101, 0, 101, 0.001}, {201, 5, 201, 5}, {61, 2, 101, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsBefore);
        auto circle = std::make_shared<clsLocationGeometry>();
        circle->GeometryType(clsLocationGeometry::Circle);
        // The last argument is the number of points in a quarter; the outline then has four times
        // as many plus the closing one, so 201 points need (201 - 1) / 4 = 50.
        circle->AltaGeometry()->MakeEllipse(0, 0, 1, 1, 360, (c.pointsBefore - 1) / 4);
        ASSERT_EQ(circle->AltaGeometry()->PointCount(), c.pointsBefore);
        circle = GeometryEditing::SetPointCoordinates(circle, 1, 1, 40, -105, c.radiusKm);
        // n = max(25, points / 4): 200 points give 50 a quarter, 60 give 25.
        EXPECT_EQ(circle->AltaGeometry()->PointCount(), c.pointsAfter);
        // The tolerance grows with the radius: for 2 km it is 2 cm.
        EXPECT_NEAR(GeometryEditing::CircleRadiusKm(*circle), c.radiusAfter, c.radiusAfter * 1e-5);
    }
    EXPECT_NEAR(GeometryEditing::DistanceKm(0, 0, 1, 0), 110.94625, 1e-4);
}

TEST(GeometryEditing, ButtonsFollowTheTypeAndTheCurrentPoint)
{
    using B = GeometryEditing::EditButtons;
    auto polygon = GeometryEditing::DefaultGeometryOfType(clsLocationGeometry::LinearRing);
    auto line = GeometryEditing::DefaultGeometryOfType(clsLocationGeometry::LineString);
    auto point = GeometryEditing::DefaultGeometryOfType(clsLocationGeometry::Point);
    auto empty = GeometryEditing::DefaultGeometryOfType(clsLocationGeometry::Empty);
    // The default ring has four points, the fewest a closed ring can have. One more is put in to
    // get a ring with a point to spare.
    auto bigger = GeometryEditing::CopyGeometryInsertingPoint(*polygon, 1, 2, 1, 1);
    // The third flag is set in just one case, a middle point of the five-point ring. It stays off
    // for the line of two and the ring of four, and on the first and closing points, which are the
    // same corner. Read-only turns all flags off.
    struct Case {
        const char* name;
        LocationGeometryPtr g;
        int row;
        bool readOnly;
        B expected;
    } cases[] = {
        {"empty", empty, 0, false, B{}},
        {"point", point, 1, false, B{false, false, false, false, true}},
        {"point read-only", point, 1, true, B{}},
        {"line of two", line, 1, false, B{true, true, false, false, true}},
        {"ring of four", polygon, 2, false, B{true, true, false, true, true}},
        {"ring of five, middle", bigger, 2, false, B{true, true, true, true, true}},
        {"ring of five, first", bigger, 1, false, B{true, true, false, true, true}},
        {"ring of five, closing", bigger, 5, false, B{true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GeometryEditing::EnabledButtons(*c.g, c.row, c.readOnly), c.expected);
    }
}

TEST(GeometryEditing, APastedPartIsReadAsGmlAndHostileTextsAreRefused)
{
    const LocationGeometryPtr g = TwoRings();
    // Text and back again must give the same points, and the single LinearRing shows that the
    // other part was not written along.
    const QString text = GeometryEditing::PartToGml(*g, 2);
    EXPECT_EQ(text.count(QStringLiteral("<gml:LinearRing")), 1);
    QString error;
    const LocationGeometryPtr back = GeometryEditing::PartFromGml(text, error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(PartPoints(*back, 1), PartPoints(*g, 2));

    // A hundred thousand elements opened inside each other and not closed: the reader must come
    // back with an error instead of running out of stack.
    const QString deep = QString(QStringLiteral("<a>")).repeated(100000);
    // Each text fails for a different reason: nothing there, no XML, a point instead of a ring, a
    // coordinate that is no number, a coordinate of 400, and a document that declares an external
    // entity.
    const char* hostile[] = {"", "not xml", "<gml:Point><gml:coordinates>1,2</gml:coordinates></gml:Point>",
                             "<gml:LinearRing><gml:coordinates>1,x 2,3</gml:coordinates></gml:LinearRing>",
                             "<gml:LinearRing><gml:coordinates>1,2 3,400 5,6 1,2</gml:coordinates></gml:LinearRing>",
                             "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>"};
    for (const char* h : hostile) {
        SCOPED_TRACE(h);
        const LocationGeometryPtr refused = GeometryEditing::PartFromGml(QString::fromUtf8(h), error);
        EXPECT_FALSE(error.isEmpty());
        // A refusal still gives back a geometry, of type Empty, so callers tell it by the error
        // text or the type and not by a null pointer.
        EXPECT_EQ(refused->GeometryType(), clsLocationGeometry::Empty);
    }
    GeometryEditing::PartFromGml(deep, error);
    EXPECT_FALSE(error.isEmpty());
}

// The map's view runs on past 180 degrees east and west: a shape drawn there is taken where it
// lies on the globe, a whole turn away, and one that no turn brings between 180 W and 180 E, or
// that reaches past a pole, is refused in words.
TEST(GeometryEditing, AShapeDrawnPast180DegreesIsTakenWhereItLiesOnTheGlobe)
{
    // Whole turns are added or taken off: 193.60691 - 360 = -166.39309, -200 + 360 = 160, and 560
    // needs two turns, 560 - 720 = -160.
    EXPECT_NEAR(GeometryEditing::FoldLongitude(193.60691), -166.39309, 1e-9);
    EXPECT_NEAR(GeometryEditing::FoldLongitude(-200), 160, 1e-9);
    EXPECT_NEAR(GeometryEditing::FoldLongitude(560), -160, 1e-9);
    // Both ends of the range count as inside and keep their sign. The comparison is exact, as a
    // longitude in range must not be touched by rounding.
    for (const double kept : {-180.0, -166.4, 0.0, 180.0})
        EXPECT_EQ(GeometryEditing::FoldLongitude(kept), kept);
    // One shift holds for all points of a shape, so its form is kept: the box from 185 to 200 goes
    // to -175 to -160. The box from 175 to 185 would only become -185 to -175, still across the
    // meridian, so it is refused.
    const struct {
        const char* what;
        int type;
        QList<QPointF> points;
        double shift;          // added to every longitude, when taken
        const char* refusal;   // the refusal's start, when refused
    } cases[] = {
        {"a point east of 180", mapkit::atPoint, {{193.60691, 61.5}}, -360, nullptr},
        {"a point west of -180", mapkit::atPoint, {{-190, 52}}, 360, nullptr},
        {"a point two turns east", mapkit::atPoint, {{550, 10}}, -720, nullptr},
        {"a point inside", mapkit::atPoint, {{-150, 61}}, 0, nullptr},
        {"a point on 180", mapkit::atPoint, {{180, 61}}, 0, nullptr},
        {"a box east of 180", mapkit::atRectangle, {{185, 50}, {200, 60}}, -360, nullptr},
        {"a line east of 180", mapkit::atLine, {{181, 50}, {190, 55}, {199, 52}}, -360, nullptr},
        {"a box across 180", mapkit::atRectangle, {{175, 50}, {185, 60}}, 0, "The shape drawn crosses the 180 degree meridian"},
        {"a line across -180", mapkit::atLine, {{-185, 50}, {-175, 55}}, 0, "The shape drawn crosses the 180 degree meridian"},
        {"a point past the pole", mapkit::atPoint, {{-150, 93.5}}, 0, "The shape drawn reaches beyond the pole (latitude 93.5000)"},
        {"a box past the south pole", mapkit::atRectangle, {{10, -95}, {20, -80}}, 0, "The shape drawn reaches beyond the pole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mapkit::Geometry shape(c.type);
        for (const QPointF& p : c.points)
            shape.AddPoint(p.x(), p.y());
        QString refusal;
        const mapkit::GeometryPtr taken = GeometryEditing::ShapeOnTheGlobe(shape, refusal);
        // A refusal is a null result with a text that opens with the reason and closes by saying
        // nothing was changed. The checks further down read the result, so a refused case ends
        // here.
        if (c.refusal) {
            EXPECT_EQ(taken, nullptr);
            EXPECT_TRUE(refusal.startsWith(c.refusal)) << refusal.toStdString();
            EXPECT_TRUE(refusal.endsWith("Nothing was changed.")) << refusal.toStdString();
            continue;
        }
        ASSERT_NE(taken, nullptr) << refusal.toStdString();
        EXPECT_TRUE(refusal.isEmpty());
        EXPECT_EQ(taken->Type(), c.type);
        ASSERT_EQ(taken->PointCount(), int(c.points.size()));
        for (int i = 0; i < int(c.points.size()); ++i) {
            // The longitude has gone through an addition and is compared with a small tolerance;
            // the latitude is not changed at all and must be equal.
            EXPECT_NEAR(taken->Parts()[0][i].x(), c.points[i].x() + c.shift, 1e-9);
            EXPECT_EQ(taken->Parts()[0][i].y(), c.points[i].y());
        }
    }
}

// A location's circle is its centre and radius: the centre decides where it lies, and the outline
// goes with it; other geometries as their shapes.
TEST(GeometryEditing, ALocationsCircleIsJudgedByItsCentre)
{
    // An outline of 101 points around a centre at latitude 60, with just the longitude of the
    // centre left to choose.
    const auto circle = [](double cx) {
        auto g = std::make_shared<clsLocationGeometry>();
        g->GeometryType(clsLocationGeometry::Circle);
        g->AltaGeometry()->MakeEllipse(cx, 60, 0.5, 0.25, 360.0, 25);
        return g;
    };
    QString refusal;
    const LocationGeometryPtr east = circle(190);
    // The centre at 190 lies one turn too far east and goes to 190 - 360 = -170. The outline keeps
    // its number of points.
    const LocationGeometryPtr moved = GeometryEditing::LocationOnTheGlobe(east, refusal);
    ASSERT_NE(moved, nullptr) << refusal.toStdString();
    EXPECT_EQ(moved->GeometryType(), clsLocationGeometry::Circle);
    EXPECT_NEAR(moved->AltaGeometry()->Centroid()->x(), -170, 1e-9);
    EXPECT_EQ(moved->AltaGeometry()->PointCount(), east->AltaGeometry()->PointCount());
    EXPECT_NEAR(east->AltaGeometry()->Centroid()->x(), 190, 1e-9) << "the source is left as it was";
    // Its centre on the globe, its outline over the meridian: taken as it is.
    const LocationGeometryPtr edge = circle(179.8);
    // The centre at 179.8 is in range although the outline reaches past 180. The pointers are
    // compared: where nothing has to move, the geometry passed in comes back and no copy is made.
    EXPECT_EQ(GeometryEditing::LocationOnTheGlobe(edge, refusal), edge);
    // A box across the meridian is refused; an empty geometry is taken.
    auto box = std::make_shared<clsLocationGeometry>();
    box->GeometryType(clsLocationGeometry::Box);
    box->AltaGeometry()->MakeRectangle(179, 60, 181, 61);
    // A box has no centre to be judged by: its edges at 179 and 181 lie on both sides of the
    // meridian, and that is enough to refuse it.
    EXPECT_EQ(GeometryEditing::LocationOnTheGlobe(box, refusal), nullptr);
    EXPECT_TRUE(refusal.startsWith("The shape drawn crosses the 180 degree meridian")) << refusal.toStdString();
    const auto empty = std::make_shared<clsLocationGeometry>();
    EXPECT_EQ(GeometryEditing::LocationOnTheGlobe(empty, refusal), empty);
}

TEST(SymbolLists, ChoicesAndNumberBoxes)
{
    // Writes a list as name=number pairs on one line, so one comparison covers names, numbers and
    // their order.
    const auto captions = [](const QList<SymbolLists::Entry>& entries) {
        QStringList out;
        for (const auto& e : entries)
            out << e.first + "=" + QString::number(e.second);
        return out.join(' ');
    };
    EXPECT_EQ(captions(SymbolLists::PenStyles(1)),
              "Solid=0 NullPen=5 CrossMarker=8 TriangleMarker=9 SquareMarker=10 CircleMarker=11 FlagMarker=12 "
              "PinHeadMarker=13 CircleWithSmallCenter=50 CircleWithLargeCenter=51 SquareWithSmallCenter=52 "
              "SquareWithLargeCenter=53 CustomMarker=99");
    EXPECT_EQ(SymbolLists::PenStyles(8), SymbolLists::PenStyles(1));
    EXPECT_EQ(SymbolLists::PenStyles(2).size(), 15);
    EXPECT_EQ(SymbolLists::PenStyles(4).back().second, 99);
    EXPECT_EQ(SymbolLists::FillStyles().back(), SymbolLists::Entry("CustomFill", 99));
    EXPECT_EQ(SymbolLists::Alignments().size(), 10);

    // The number at the start of the text counts, so "7 mm" gives 7. Zero, a negative value, a
    // text without a number and 1e999, which is too large for a double, all fall back to 1.
    struct Case {
        const char* text;
        double size;
    } sizes[] = {{"2.5", 2.5}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"7 mm", 7}, {"", 1}, {"1e999", 1}};
    for (const Case& c : sizes) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(SymbolLists::SizeFromText(c.text), c.size);
    }
    EXPECT_EQ(SymbolLists::FontDescription("Arial", 9, false, false, false, false), "Arial, 9");
    EXPECT_EQ(SymbolLists::FontDescription("Arial", 8.25, true, true, true, true),
              "Arial, 8.25, bold, italic, strikethru, underline");
    // The kind is compared as a whole and not bit by bit: 3 contains the 2 that stands for a line,
    // yet gets the plain caption.
    struct Caption {
        int layerType, kind;
        const char* caption;
    } captionsByKind[] = {{1, 4, "Layer Properties - Image"}, {0, 0, "Symbol Properties - Label"},
                          {0, 8, "Symbol Properties - Point"}, {0, 2, "Symbol Properties - Line"},
                          {0, 16, "Symbol Properties - Polygon"}, {0, 3, "Symbol Properties"}};
    for (const Caption& c : captionsByKind)
        EXPECT_EQ(SymbolLists::Caption(c.layerType, c.kind), c.caption);
}
