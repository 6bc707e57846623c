/*
 * Checks how a map geometry turns into GML text and back, and how its type codes map to location
 * letters, layer types and tool modes. One object holds a type code and its points; the text
 * accessor writes them out, or reads text in and replaces them. Two readers are compared: the
 * lenient one quietly leaves the geometry empty, reshapes it or throws, while the strict one hands
 * back no object and a reason. The writer is checked against exact strings first, so the round
 * trips that follow rest on a known form. The type code has to be set before the points, because
 * changing it discards them.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "map/clsLocationGeometry.h"
#include "map/modRuroDozUtilities.h"
#include "platform/core/VbError.h"

using modRuroDozUtilities::AltaGeometryTypeToLocationType;
using modRuroDozUtilities::GeometryTypeToLocationType;
using modRuroDozUtilities::LocationTypeToGeometryType;

namespace {
// The leading blank lets this follow an element name directly. In these strings a point and a
// multi geometry carry it, while a box, a circle and the rings inside a multi geometry do not.
const QString kSrs = QStringLiteral(" srsName=\"EPGS:4326\"");

// Reads through the lenient path into a new object, so nothing is left over from an earlier case.
// A malformed coordinate throws VbError out of here; text that is quietly refused comes back as
// type 0 without points.
std::shared_ptr<clsLocationGeometry> FromGml(const QString& gml)
{
    auto g = std::make_shared<clsLocationGeometry>();
    g->Gml(gml);
    return g;
}
}  // namespace

TEST(LocationGml, WritesEachTypeExactly)
{
    clsLocationGeometry point;
    // The code comes first: a change of code after the points were added would throw them away.
    point.GeometryType(clsLocationGeometry::Point);
    point.AltaGeometry()->SetX(-77.5);
    point.AltaGeometry()->SetY(38.25);
    EXPECT_EQ(point.Gml(), "<gml:Point" + kSrs + "><gml:coordinates>-77.5,38.25</gml:coordinates></gml:Point>");

    clsLocationGeometry box;
    box.GeometryType(clsLocationGeometry::Box);
    // The corners are written in the order given, so x runs from 1 down to 1E-05. The two values
    // also fix the number format: a capital E, a sign, and at least two exponent digits, as in
    // 1.5E+15.
    box.AltaGeometry()->MakeRectangle(1, 2, 0.00001, 1.5E15);
    box.GmlNl("\r\n");
    box.GmlIndent("  ");
    // The line break is written before each tag rather than after it, so the text starts with one
    // and does not end with one.
    EXPECT_EQ(box.Gml(), "\r\n<gml:Box>\r\n  <gml:coordinates>1,2 1E-05,1.5E+15</gml:coordinates>\r\n</gml:Box>");

    clsLocationGeometry circle;
    // A circle is written as a ring inside an element without prefix. The reader therefore has to
    // remember the outer element, or the circle would come back as a plain ring.
    circle.GeometryType(clsLocationGeometry::Circle);
    circle.AltaGeometry()->AddPoint(0.5, 38);
    circle.AltaGeometry()->AddPoint(-0.25, 0);
    EXPECT_EQ(circle.Gml(), "<Circle><gml:LinearRing><gml:coordinates>0.5,38 -0.25,0</gml:coordinates>"
                            "</gml:LinearRing></Circle>");

    clsLocationGeometry multi;
    multi.GeometryType(clsLocationGeometry::LinearRing);
    multi.AltaGeometry()->AddPoint(1, 1);
    // The third argument starts a new part. Two parts can't share one ring element, so the writer
    // wraps each in its own member of a multi geometry.
    multi.AltaGeometry()->AddPoint(2, 2, true);
    multi.GmlNl("\n");
    multi.GmlMargin(">");
    multi.GmlIndent(".");
    // Each line is the line break, the margin, then one indent per level: the coordinates sit
    // three levels down and so begin with "\n>...". The two blanks after the outer element's name
    // are part of the format, one from the writer and one from the attribute text.
    EXPECT_EQ(multi.Gml(), "\n><gml:MultiGeometry " + kSrs + ">\n>.<gml:geometryMember>\n>..<gml:LinearRing>\n>"
                           "...<gml:coordinates>1,1</gml:coordinates>\n>..</gml:LinearRing>\n>.</gml:geometryMember>"
                           "\n>.<gml:geometryMember>\n>..<gml:LinearRing>\n>...<gml:coordinates>2,2</gml:coordinates>"
                           "\n>..</gml:LinearRing>\n>.</gml:geometryMember>\n></gml:MultiGeometry>");
    // An object without a type writes nothing at all, not an empty element.
    EXPECT_EQ(clsLocationGeometry().Gml(), "");
}

TEST(LocationGml, ReadsBackWhatItWritesAndTheOddCases)
{
    // Type 0 with no points means the text was passed over without an exception; x and y are then
    // not looked at. Some accepted texts lose something: a box given 1,2 3,4 5,6 keeps 1,2 and
    // 5,6, and a multi geometry of circles becomes type 5 with all three points in it. The nested
    // and the very long text must end the same quiet way, without exhausting the stack.
    struct Case {
        const char* name;
        QString gml;
        int type;
        int points;
        double x, y;   // the first point
    } cases[] = {
        {"blank and CR LF only", " \r\n \r\n", 0, 0, 0, 0},
        {"point keeps the last pair", "<gml:Point><gml:coordinates>1,2 3,4 5,6</gml:coordinates></gml:Point>", 1, 1, 5, 6},
        {"box from the first and third pair", "<gml:Box><gml:coordinates>1,2 3,4 5,6</gml:coordinates></gml:Box>", 4, 2, 1, 2},
        {"ring in a circle stays a circle", "<Circle><gml:LinearRing><gml:coordinates>1,2 3,4</gml:coordinates></gml:LinearRing></Circle>", 3, 2, 1, 2},
        {"ring at the top", "<gml:LinearRing" + kSrs + "><gml:coordinates>1,2 3,4 1,2</gml:coordinates></gml:LinearRing>", 5, 3, 1, 2},
        {"line with an exponent", "<gml:LineString>\r\n  <gml:coordinates>1E-05,2 3,4</gml:coordinates>\r\n</gml:LineString>", 2, 2, 1e-05, 2},
        {"multi geometry of circles", "<gml:MultiGeometry><gml:geometryMember><Circle><gml:LinearRing><gml:coordinates>1,1 2,2</gml:coordinates></gml:LinearRing></Circle></gml:geometryMember><gml:geometryMember><Circle><gml:LinearRing><gml:coordinates>3,3</gml:coordinates></gml:LinearRing></Circle></gml:geometryMember></gml:MultiGeometry>", 5, 3, 1, 1},
        {"standard polygon form", "<gml:Polygon><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>1,2 3,4</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon>", 0, 0, 0, 0},
        {"not XML", "<gml:Point><gml:coordinates>1,2", 0, 0, 0, 0},
        {"a DOCTYPE", "<!DOCTYPE Point [<!ENTITY a \"1,2\">]><Point><coordinates>&a;</coordinates></Point>", 0, 0, 0, 0},
        {"deep nesting", QString("<a>").repeated(100000) + "<Point><coordinates>1,2</coordinates></Point>" + QString("</a>").repeated(100000), 0, 0, 0, 0},
        {"a million points", "<gml:LineString><gml:coordinates>" + QString("1,2 ").repeated(1000000) + "1,2</gml:coordinates></gml:LineString>", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto g = FromGml(c.gml);
        EXPECT_EQ(g->GeometryType(), c.type);
        EXPECT_EQ(g->AltaGeometry()->PointCount(), c.points);
        if (c.points) {
            EXPECT_DOUBLE_EQ(g->AltaGeometry()->Parts()[0][0].x(), c.x);
            EXPECT_DOUBLE_EQ(g->AltaGeometry()->Parts()[0][0].y(), c.y);
            // Compares written text with written text, not with the input, since the input may
            // hold pairs or layout that reading drops.
            EXPECT_EQ(FromGml(g->Gml())->Gml(), g->Gml());   // what it writes reads back the same
        }
    }
}

TEST(LocationGml, TheWholeReaderTakesWhatTheWriterWritesAndRefusesWhatWouldBeReshaped)
{
    // Everything the writer writes is taken whole, with its code and points.
    clsLocationGeometry box;
    box.GeometryType(clsLocationGeometry::Box);
    box.AltaGeometry()->MakeRectangle(1, 2, 3, 4);
    clsLocationGeometry rings;
    rings.GeometryType(clsLocationGeometry::LinearRing);
    for (const QPointF& p : {QPointF(0, 0), QPointF(1, 0), QPointF(1, 1), QPointF(0, 0)})
        rings.AltaGeometry()->AddPoint(p.x(), p.y());
    // Starts a second ring, so the strict reader also has to take a multi geometry, here with line
    // breaks and indents between its elements.
    rings.AltaGeometry()->AddPoint(5, 5, true);
    rings.AltaGeometry()->AddPoint(6, 5);
    rings.AltaGeometry()->AddPoint(5, 5);
    rings.GmlNl("\r\n");
    rings.GmlIndent("  ");
    for (const clsLocationGeometry* g : {&box, &rings}) {
        SCOPED_TRACE(g->Gml().toStdString());
        QString why;
        // Success is a non-null object with the reason left empty; a refusal is null with the
        // reason filled.
        const auto read = clsLocationGeometry::ReadWholeGml(g->Gml(), why);
        ASSERT_TRUE(read) << why.toStdString();
        // Line break and indent belong to the object and are not taken from the text, so they are
        // copied over before the two outputs can be equal.
        read->GmlNl(g->GmlNl());
        read->GmlIndent(g->GmlIndent());
        EXPECT_EQ(read->Gml(), g->Gml());
        EXPECT_TRUE(why.isEmpty());
    }

    // Several of these texts pass the lenient reader in altered form: the point of three pairs
    // would become 5,6 and the polygon would become empty. Here each must be refused with a
    // reason. The last text is all blanks yet must be reported as too long, not as empty, so the
    // length is tested before the content.
    struct Case {
        const char* name;
        QString gml;
        const char* reason;   // words of the refusal
    } cases[] = {
        {"an empty point", "<gml:Point/>", "no coordinates"},
        {"a point of three pairs", "<gml:Point><gml:coordinates>1,2 3,4 5,6</gml:coordinates></gml:Point>", "3 coordinate pairs"},
        {"a box of one corner", "<gml:Box><gml:coordinates>1,2</gml:coordinates></gml:Box>", "two corners"},
        {"a coordinate of three numbers", "<gml:LineString><gml:coordinates>1,2,3 4,5,6</gml:coordinates></gml:LineString>", "one pair"},
        {"a point and a ring", "<gml:MultiGeometry><gml:geometryMember><gml:Point><gml:coordinates>0,0</gml:coordinates></gml:Point></gml:geometryMember><gml:geometryMember><gml:LinearRing><gml:coordinates>1,1 2,1 2,2 1,1</gml:coordinates></gml:LinearRing></gml:geometryMember></gml:MultiGeometry>", "mixes kinds"},
        {"two points", "<gml:MultiGeometry><gml:geometryMember><gml:Point><gml:coordinates>0,0</gml:coordinates></gml:Point></gml:geometryMember><gml:geometryMember><gml:Point><gml:coordinates>1,1</gml:coordinates></gml:Point></gml:geometryMember></gml:MultiGeometry>", "several points"},
        {"an unknown element", "<gml:Polygon><gml:outerBoundaryIs><gml:LinearRing><gml:coordinates>1,2 3,4</gml:coordinates></gml:LinearRing></gml:outerBoundaryIs></gml:Polygon>", "\"Polygon\""},
        {"an unknown element inside", "<gml:Point><gml:coordinates>1,2</gml:coordinates><gml:pos>3 4</gml:pos></gml:Point>", "elements the map does not know"},
        {"not XML", "<gml:Point><gml:coordinates>1,2", "not readable"},
        {"not a number", "<gml:Point><gml:coordinates>x,2</gml:coordinates></gml:Point>", "not a number"},
        {"empty", " \r\n ", "empty"},
        {"longer than the reader takes", QString(clsLocationGeometry::MaxGmlLength() + 1, QLatin1Char(' ')), "longer than the map reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_FALSE(clsLocationGeometry::ReadWholeGml(c.gml, why));
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
    }
}

TEST(LocationGml, AMalformedCoordinateThrowsAndKeepsTheGeometry)
{
    // Starts from a valid point, so that a failed read which had already cleared or half filled
    // the object would show.
    auto g = FromGml("<gml:Point><gml:coordinates>1,2</gml:coordinates></gml:Point>");
    // The second text has two blanks between its pairs. Pairs are parted by a single blank, so the
    // doubled one is an error and is not skipped.
    for (const char* bad : {"<gml:Point><gml:coordinates>1;2</gml:coordinates></gml:Point>",
                            "<gml:LineString><gml:coordinates>1,2  3,4</gml:coordinates></gml:LineString>",
                            "<gml:Point><gml:coordinates>x,2</gml:coordinates></gml:Point>"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(g->Gml(QString::fromLatin1(bad)), VbError);
        // The new text must be parsed completely before anything is assigned; otherwise the type
        // or the x of 1 would be gone after the throw.
        EXPECT_EQ(g->GeometryType(), clsLocationGeometry::Point);
        EXPECT_EQ(g->AltaGeometry()->x(), 1);
    }
}

TEST(LocationGml, CoordinateNumbersReadAsTheLocaleReaderReadsThem)
{
    // Plain numbers take a fast path: every form must still read as the C locale reads it, and
    // what that refuses (or reads as no finite number) stays refused.
    const char* numbers[] = {"-104.7881", "0.1", "7", "-.5", "5.", "1E-05", "2.5e3", "+1.5", "1e+2",
                             "12345678901234567890.123", "0.30000000000000004", "4.9e-324", "1e-400", "1e400",
                             "-1e400", "nan", "inf", "0x10", "1.5.3", "1e", "-", "e5", "1-2", "--1", "1e5.5"};
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        bool ok = false;
        // The expected value is worked out at run time by the locale reader, so the table needs no
        // results of its own and a number can be added as text alone.
        const double expected = QLocale::c().toDouble(QString::fromLatin1(number).trimmed(), &ok);
        clsLocationGeometry g;
        // The y is a plain 2 in every case, so whether the read succeeds depends on the x under
        // test.
        const QString gml = QStringLiteral("<gml:Point><gml:coordinates>") + QString::fromLatin1(number) +
                            QStringLiteral(",2</gml:coordinates></gml:Point>");
        // Parsing without error is not enough: a text such as "nan" or "inf" can be accepted by
        // the locale reader and still be no usable coordinate, so both conditions lead to the
        // throw.
        if (!ok || !std::isfinite(expected)) {
            EXPECT_THROW(g.Gml(gml), VbError);
            continue;
        }
        g.Gml(gml);
        // Exact equality is intended. A fast path that rounds differently in the last bit, say 0.3
        // for 0.30000000000000004, must fail here.
        EXPECT_EQ(g.AltaGeometry()->x(), expected);
    }
    // The usual ones, to be sure the reader is the one meant.
    clsLocationGeometry g;
    g.Gml(QStringLiteral("<gml:Point><gml:coordinates>-104.7881,38.7412</gml:coordinates></gml:Point>"));
    EXPECT_EQ(g.AltaGeometry()->x(), -104.7881);
    EXPECT_EQ(g.AltaGeometry()->y(), 38.7412);
}

TEST(LocationGeometry, TypesLayerFormAndPolyNonZero)
{
    clsLocationGeometry box;
    box.GeometryType(clsLocationGeometry::Box);
    // The larger x is given first on purpose, to show that the layer form puts the corners in
    // order.
    box.AltaGeometry()->MakeRectangle(5, 1, 2, 3);
    box.GeometryType(clsLocationGeometry::Box);   // the same code keeps the rectangle
    EXPECT_EQ(box.AltaGeometry()->PointCount(), 2);
    // The layer form of a box is a closed polygon: four corners plus the first repeated, hence
    // five points. The box itself keeps its two corners and its rectangle type.
    const auto ring = box.AltaLayerGeometry();
    EXPECT_EQ(ring->Type(), mapkit::atPolygon);
    EXPECT_EQ(ring->PointCount(), 5);
    EXPECT_EQ(ring->Parts()[0][0], QPointF(2, 1));   // starts at the smaller x
    EXPECT_EQ(box.AltaGeometryType(), mapkit::atRectangle);
    EXPECT_EQ(box.AltaLayerGeometryType(), mapkit::atPolygon);

    clsLocationGeometry back;   // a ring read into an object expecting a box becomes the box again
    back.GeometryType(clsLocationGeometry::Box);
    // The ring alone doesn't tell a box from a polygon; the code set beforehand decides. Without
    // it the five points would have no reason to become a box again.
    back.AltaLayerGeometry(ring);
    EXPECT_EQ(back.GeometryType(), clsLocationGeometry::Box);
    EXPECT_EQ(back.AltaGeometry()->XMax(), 5);
    back.GeometryType(clsLocationGeometry::LinearRing);   // another code discards the points
    EXPECT_EQ(back.AltaGeometry()->PointCount(), 0);

    clsLocationGeometry tool;
    // An ellipse has no type code of its own, so the tool mode gives 0 rather than the nearest
    // shape.
    tool.ToolmodeGeometryType(mapkit::atInputEllipse);
    EXPECT_EQ(tool.GeometryType(), 0);
    tool.ToolmodeGeometryType(mapkit::atInputCircle);
    EXPECT_EQ(tool.GeometryType(), clsLocationGeometry::Circle);

    auto open = FromGml("<gml:LinearRing><gml:coordinates>0,0 1,1 2,1</gml:coordinates></gml:LinearRing>");
    EXPECT_TRUE(open->PolyNonZero());   // the first point is not tested
    // The second point's y of 0.000001 counts as zero, and one such coordinate is enough for false
    // although its x is 1.
    auto tiny = FromGml("<gml:LinearRing><gml:coordinates>1,1 1,0.000001 2,1</gml:coordinates></gml:LinearRing>");
    EXPECT_FALSE(tiny->PolyNonZero());
    // The copy must own its points: adding a fourth to it leaves three in the source.
    auto copy = open->Clone();
    copy->AltaGeometry()->AddPoint(9, 9);
    EXPECT_EQ(open->AltaGeometry()->PointCount(), 3);
}

TEST(LocationGeometry, Mappings)
{
    // The way back is not an inverse for every letter. G, S, the empty text and the lower-case c
    // all give 0, and 0 gives the empty letter, so letters are matched by case.
    struct Case {
        QString letter;
        int type;
        QString back;
    } cases[] = {{"C", 1, "C"}, {"R", 3, "R"}, {"P", 5, "P"}, {"L", 2, "L"}, {"G", 0, ""}, {"S", 0, ""}, {"", 0, ""}, {"c", 0, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter.toStdString());
        EXPECT_EQ(LocationTypeToGeometryType(c.letter), c.type);
        EXPECT_EQ(GeometryTypeToLocationType(c.type), c.back);
    }
    // A box shares the letter P with a ring, and P leads to 5, so the letter alone can't restore a
    // box.
    EXPECT_EQ(GeometryTypeToLocationType(4), "P");
    EXPECT_EQ(AltaGeometryTypeToLocationType(mapkit::atRectangle), "P");
    EXPECT_EQ(AltaGeometryTypeToLocationType(mapkit::atMultiPoint), "P");
    EXPECT_EQ(AltaGeometryTypeToLocationType(mapkit::atLine), "L");
    // The second argument is the code wanted so far. A polygon keeps 3, since a circle may be
    // stored as one, but a multipoint does not keep 1 and falls back to 5.
    EXPECT_EQ(clsLocationGeometry::AltaTypeToGeometryType(mapkit::atPolygon, 3), 3);
    EXPECT_EQ(clsLocationGeometry::AltaTypeToGeometryType(mapkit::atMultiPoint, 1), 5);
    // Compatibility runs one way: a box fits a polygon layer, while a ring doesn't fit a rectangle
    // layer.
    EXPECT_TRUE(clsLocationGeometry::IsGeometryCompatibleWithLayer(4, mapkit::atPolygon));
    EXPECT_FALSE(clsLocationGeometry::IsGeometryCompatibleWithLayer(5, mapkit::atRectangle));
    EXPECT_FALSE(clsLocationGeometry::IsGeometryCompatibleWithLayer(1, mapkit::atLine));
}

TEST(LocationGml, ANodeThatIsNoElementWhereTheReaderLooksIsAnErrorForTheCaller)
{
    const QString point = "<gml:Point><gml:coordinates>1,2</gml:coordinates></gml:Point>";
    struct Case {
        const char* name;
        QString gml;
    } errors[] = {
        {"an XML declaration first", "<?xml version=\"1.0\"?>" + point},
        {"a comment first", "<!-- before -->" + point},
        {"a processing instruction first", "<?kavlo note?>" + point},
        {"a comment in the point", "<gml:Point><!-- c --><gml:coordinates>1,2</gml:coordinates></gml:Point>"},
        {"a processing instruction in a ring", "<gml:LinearRing><gml:coordinates>1,2 3,4 1,2</gml:coordinates><?pi x?></gml:LinearRing>"},
        {"text in a line", "<gml:LineString>abc<gml:coordinates>1,2 3,4</gml:coordinates></gml:LineString>"},
        {"a comment in a circle", "<Circle><!-- c --><gml:LinearRing><gml:coordinates>1,2 3,4</gml:coordinates></gml:LinearRing></Circle>"},
        {"a comment before a member's geometry", "<gml:MultiGeometry><gml:geometryMember><!-- c --><gml:LinearRing><gml:coordinates>1,2 3,4 1,2</gml:coordinates></gml:LinearRing></gml:geometryMember></gml:MultiGeometry>"},
        {"a comment between members", "<gml:MultiGeometry><gml:geometryMember><gml:LinearRing><gml:coordinates>1,2 3,4 1,2</gml:coordinates></gml:LinearRing></gml:geometryMember><!-- c --></gml:MultiGeometry>"},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.name);
        // The box differs from every text below in type and extent, so a partial overwrite would
        // show in the code or in the XMax of 7.
        auto g = FromGml("<gml:Box><gml:coordinates>5,6 7,8</gml:coordinates></gml:Box>");
        EXPECT_THROW(g->Gml(c.gml), VbError);
        // The text is read apart first: the geometry written to stays as it was.
        EXPECT_EQ(g->GeometryType(), clsLocationGeometry::Box);
        EXPECT_EQ(g->AltaGeometry()->XMax(), 7);
        QString why;
        // The strict reader meets the same nodes without throwing: it returns null and puts the
        // cause in the reason.
        EXPECT_FALSE(clsLocationGeometry::ReadWholeGml(c.gml, why));
        EXPECT_FALSE(why.isEmpty());
    }
    // Where the reader does not look, such nodes change nothing.
    const QString fine[] = {point + "<!-- after -->",
                            "<gml:Point>\r\n  <gml:coordinates>1,2<!-- c --></gml:coordinates>\r\n</gml:Point>",
                            "<gml:Point><gml:coordinates>1,2</gml:coordinates><gml:name><!-- c -->x</gml:name></gml:Point>"};
    // The reader looks at the direct children of a geometry element, not at what follows the root,
    // nor at nodes inside the coordinates or an unrelated child. In the second text the comment is
    // dropped and the pair still reads as 1,2.
    for (const QString& text : fine) {
        SCOPED_TRACE(text.toStdString());
        const auto g = FromGml(text);
        EXPECT_EQ(g->GeometryType(), clsLocationGeometry::Point);
        EXPECT_EQ(g->AltaGeometry()->x(), 1);
        EXPECT_EQ(g->AltaGeometry()->y(), 2);
    }
}
