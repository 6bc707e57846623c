/*
 * Drives the map widget with simulated mouse and key events and checks what comes back: its extent
 * in degrees, the pixels of its picture and the signals it sends. Each test builds its own
 * MapFixture, which sets a known scale, shows the window and records tool shapes and final draws
 * as their signals arrive. World positions pass through Px to become pixels to click or read, so a
 * result depends on the extent at the moment of the call. Extents and bounding boxes are QRectF
 * whose top is the southern edge, the reverse of the screen's y.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "MapTestLayers.h"
#include "platform/mapkit/ui/MapWidget.h"

using mapkit::GeometryPtr;
using mapkit::MapWidget;

namespace {

// A map of 400 x 200 pixels over -20..20 by -10..10 degrees (10 pixels a degree) with a red box
// over -10..0 by -5..5.
struct MapFixture {
    // Declared before the map so that it outlives it: members are destroyed in reverse order.
    MapTestLayer boxes;
    MapWidget map;
    QList<GeometryPtr> shapes;
    // Counts from the moment the constructor connects it, so draws caused by showing the window
    // may be in it. The tests compare it with a count taken just before a step, not with a fixed
    // number.
    int finalDraws = 0;

    MapFixture()
    {
        boxes.AddBox(-10, -5, 0, 5);
        // The low byte of a symbol's colour is red: 0x0000FF here reads back from the picture as
        // 0xFF0000.
        boxes.layer->LayerSymbol.FillColor = 0x0000FF;
        map.resize(400, 200);
        map.AddLayer(boxes.layer);
        map.SetCurrentExtent(QRectF(-20, -10, 40, 20));
        map.show();
        // Both handlers hold this fixture's address, so the fixture has to stay where it was
        // built.
        QObject::connect(&map, &MapWidget::ToolInput, [this](const GeometryPtr& g) { shapes.append(g); });
        QObject::connect(&map, &MapWidget::FinalDraw, [this] { ++finalDraws; });
        (void)QTest::qWaitForWindowExposed(&map);
    }
    // Rounds to the nearest pixel under the current extent. At the starting extent (-10, 5) gives
    // x = (-10 + 20) * 10 = 100 and y = (10 - 5) * 10 = 50; after a zoom or pan the same degrees
    // give another pixel.
    QPoint Px(double lon, double lat) const { return map.WorldToScreen(QPointF(lon, lat)).toPoint(); }
    // Sends a whole drag, with a move half way and one at the end before the release, so the tool
    // sees the pointer travel and not just a press and a release far apart.
    void Drag(const QPoint& from, const QPoint& to)
    {
        QTest::mousePress(&map, Qt::LeftButton, {}, from);
        QTest::mouseMove(&map, (from + to) / 2);
        QTest::mouseMove(&map, to);
        QTest::mouseRelease(&map, Qt::LeftButton, {}, to);
    }
    // Reads the widget's own picture, not the screen, and masks off the alpha byte so that colours
    // compare as plain RRGGBB.
    QRgb PictureAt(double lon, double lat) const
    {
        const QPoint p = Px(lon, lat);
        return map.Picture().pixel(p) & 0xFFFFFF;
    }
};

// One pixel is 0.1 degree at the fixture's scale, so 0.11 allows for a position rounded to a whole
// pixel and little more.
void ExpectNear(const QPointF& a, const QPointF& b)
{
    EXPECT_NEAR(a.x(), b.x(), 0.11);
    EXPECT_NEAR(a.y(), b.y(), 0.11);
}

TEST(MapWidget, DrawsItsLayersAndKeepsTheExtent)
{
    MapFixture f;
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(-20, -10, 40, 20));
    EXPECT_EQ(f.PictureAt(-5, 0), 0xFF0000u);
    EXPECT_EQ(f.PictureAt(5, 0), 0xFFFFFFu);
    ExpectNear(f.map.ScreenToWorld(QPointF(100, 50)), QPointF(-10, 5));
    // Beyond the world's edges, and an empty or inverted extent changes nothing.
    f.map.SetCurrentExtent(QRectF(170, 80, 40, 20));
    // The view reaches to 210 degrees east and 100 north and is kept as given, not clamped to 180
    // and 90.
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(170, 80, 40, 20));
    f.map.SetCurrentExtent(QRectF(0, 0, 0, 5));
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(170, 80, 40, 20));
    // Layers: added on top, moved, found by name, removed.
    MapTestLayer other;
    other.layer->Description = QStringLiteral("Other");
    f.map.AddLayer(other.layer, 0);
    EXPECT_EQ(f.map.LayerIndex(QStringLiteral("Other")), 0);
    // Index 0 is where the new layer went in; moving it to 1 puts the fixture's layer first, and
    // removing index 1 then leaves just that one.
    f.map.MoveLayer(0, 1);
    EXPECT_EQ(f.map.LayerIndex(QStringLiteral("Other")), 1);
    f.map.RemoveLayer(1);
    EXPECT_EQ(f.map.LayerCount(), 1);
}

TEST(MapWidget, DrawingToolsReportTheirShapeInDegrees)
{
    struct Case {
        int tool;
        int type;
        // The closing point counts too: three clicked points make 3 for a line but 4 for a
        // polygon.
        int points;
    };
    const Case cases[] = {{mapkit::atInputPoint, mapkit::atPoint, 1},
                          {mapkit::atInputRectangle, mapkit::atRectangle, 2},
                          {mapkit::atInputCircle, mapkit::atPolygon, 101},
                          {mapkit::atInputEllipse, mapkit::atPolygon, 101},
                          {mapkit::atInputLine, mapkit::atLine, 3},
                          {mapkit::atInputPolygon, mapkit::atPolygon, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // A new fixture for each tool, so that shapes starts empty and exactly one shape can be
        // demanded below.
        MapFixture f;
        f.map.SetToolMode(c.tool);
        const QPoint a = f.Px(-10, 5), b = f.Px(0, -5), d = f.Px(10, 5);
        if (c.tool == mapkit::atInputPoint) {
            QTest::mouseClick(&f.map, Qt::LeftButton, {}, a);
        } else if (c.tool == mapkit::atInputLine || c.tool == mapkit::atInputPolygon) {
            QTest::mouseClick(&f.map, Qt::LeftButton, {}, a);
            QTest::mouseClick(&f.map, Qt::LeftButton, {}, b);
            QTest::mouseMove(&f.map, d);
            // The double click both gives the last point and ends the shape. The expected counts
            // also show that it adds its point once, although a double click holds two presses.
            QTest::mouseDClick(&f.map, Qt::LeftButton, {}, d);
        } else {
            f.Drag(a, b);
        }
        ASSERT_EQ(f.shapes.size(), 1);
        const GeometryPtr g = f.shapes[0];
        EXPECT_EQ(g->Type(), c.type);
        EXPECT_EQ(g->PointCount(), c.points);
        const QRectF box = g->BoundingBox();
        switch (c.tool) {
        case mapkit::atInputPoint: ExpectNear(box.topLeft(), QPointF(-10, 5)); break;
        case mapkit::atInputRectangle:
        case mapkit::atInputEllipse:
            // The drag went from the north-west corner to the south-east one, but the box's
            // topLeft is its south-west corner, hence -5 first and 5 second.
            ExpectNear(box.topLeft(), QPointF(-10, -5));
            ExpectNear(box.bottomRight(), QPointF(0, 5));
            break;
        case mapkit::atInputCircle:   // centre where pressed, radius to where let go
            ExpectNear(box.center(), QPointF(-10, 5));
            // The drag covers 10 degrees each way, so the radius is the diagonal, about 14.14
            // degrees. The circle reaches beyond the visible -10..10 degrees and is not cut there.
            EXPECT_NEAR(box.width() / 2, std::hypot(10, 10), 0.2);
            EXPECT_NEAR(box.height(), box.width(), 1e-9);
            break;
        default:   // clicks in order; a polygon closes on its first point
            ExpectNear(g->Parts()[0][0], QPointF(-10, 5));
            ExpectNear(g->Parts()[0][2], QPointF(10, 5));
            if (c.type == mapkit::atPolygon) {
                EXPECT_EQ(g->Parts()[0].last(), g->Parts()[0].first());
            }
            break;
        }
        // The tool stays; nothing is left over from the shape.
        EXPECT_EQ(f.map.ToolMode(), c.tool);
    }
}

TEST(MapWidget, ShortDrawingsAndEscapeGiveNoShape)
{
    MapFixture f;
    f.map.SetToolMode(mapkit::atInputRectangle);
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, QPoint(50, 50));
    f.map.SetToolMode(mapkit::atInputPolygon);
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(&f.map, Qt::LeftButton, {}, QPoint(90, 50));   // two points make no polygon
    // Escape clears what was begun, so the click at (10, 10) must become the first point of a new
    // polygon.
    QTest::keyClick(&f.map, Qt::Key_Escape);
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseDClick(&f.map, Qt::LeftButton, {}, QPoint(20, 30));
    // This one count covers the whole test: a shape from the single rectangle click or from the
    // two-point polygon would make it 2 or more.
    ASSERT_EQ(f.shapes.size(), 1);
    EXPECT_EQ(f.shapes[0]->PointCount(), 4);   // the three clicks after Escape, closed
    ExpectNear(f.shapes[0]->Parts()[0][0], f.map.ScreenToWorld(QPointF(10, 10)));
}

TEST(MapWidget, ZoomAndPan)
{
    MapFixture f;
    f.map.SetToolMode(mapkit::atZoomIn);
    // A click with the zoom tool halves the extent and centres it on the click: 40 x 20 becomes 20
    // x 10 around (10, 0), so it starts at (0, -5).
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, f.Px(10, 0));
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(0, -5, 20, 10));
    f.map.SetToolMode(mapkit::atZoomOut);
    // Px now works with the zoomed extent, where (0, 0) lies on the window's left edge. Doubling
    // 20 x 10 around it gives back the starting view.
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, f.Px(0, 0));
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(-20, -10, 40, 20));
    f.map.SetToolMode(mapkit::atZoomIn);
    // The rectangle is 10 x 10 degrees and the window twice as wide as high, so the width grows to
    // 20 around the middle at -5: from -15 to 5.
    f.Drag(f.Px(-10, 5), f.Px(0, -5));   // a rectangle, widened to the window's shape
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(-15, -5, 20, 10));

    // Panning moves the cached drawing without drawing the layers again, then draws once.
    f.map.SetCurrentExtent(QRectF(-20, -10, 40, 20));
    f.map.SetToolMode(mapkit::atPan);
    const int before = f.finalDraws;
    QTest::mousePress(&f.map, Qt::LeftButton, {}, QPoint(200, 100));
    for (int x = 210; x <= 300; x += 10) {
        QTest::mouseMove(&f.map, QPoint(x, 100));
        // repaint() paints at once, while update() could merge the ten moves into one later paint
        // and leave the count below proving little.
        f.map.repaint();
    }
    EXPECT_EQ(f.finalDraws, before);
    // The extent changes only on release, so Px(5, 0) is still pixel 250. The box, normally at
    // pixels 100 to 200, is shown 100 pixels further right, at 200 to 300, and covers it.
    const QImage moving = f.map.grab().toImage();
    EXPECT_EQ(QColor(moving.pixel(f.Px(5, 0))), QColor(Qt::red));   // the box shown 10 degrees east
    QTest::mouseRelease(&f.map, Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(f.finalDraws, before + 1);
    // Dragging the picture 100 pixels east moves the view 10 degrees west, from -20 to -30.
    EXPECT_EQ(f.map.CurrentExtent(), QRectF(-30, -10, 40, 20));
    EXPECT_EQ(f.PictureAt(-5, 0), 0xFF0000u);
    EXPECT_EQ(f.PictureAt(5, 0), 0xFFFFFFu);
}

TEST(MapWidget, MouseEventsOverlayAndExport)
{
    MapFixture f;
    QSignalSpy down(&f.map, &MapWidget::MouseDown);
    QSignalSpy moved(&f.map, &MapWidget::MouseMove);
    QTest::mouseMove(&f.map, QPoint(30, 40));
    QTest::mouseClick(&f.map, Qt::LeftButton, {}, QPoint(30, 40));
    ASSERT_GE(moved.size(), 1);
    EXPECT_EQ(moved.last().at(2).toPointF(), QPointF(30, 40));
    ASSERT_EQ(down.size(), 1);
    EXPECT_EQ(down[0].at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_TRUE(f.shapes.isEmpty());   // no tool: no shape

    // The overlay is drawn by FinalDraw's handlers and lasts until the next redraw.
    auto mark = mapkit::Geometry::New(mapkit::atPolygon);
    // The ring repeats its first point at the end, the same closed form that the polygon tool
    // gives.
    for (const QPointF& p : {QPointF(5, -5), QPointF(15, -5), QPointF(15, 5), QPointF(5, 5), QPointF(5, -5)})
        mark->AddPoint(p.x(), p.y());
    mapkit::Symbol green;
    green.FillColor = 0x00FF00;
    green.PenStyle = mapkit::atNullPen;
    // The handler runs again at each later redraw and refers to mark and green where they stand,
    // so both must last as long as the map is redrawn. It puts the green box back when the
    // labelled layer is drawn further down.
    QObject::connect(&f.map, &MapWidget::FinalDraw, [&] { f.map.DrawFeature(*mark, green); });
    f.map.Redraw();
    EXPECT_EQ(f.PictureAt(10, 0), 0x00FF00u);
    EXPECT_EQ(f.PictureAt(-5, 0), 0xFF0000u);

    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(f.map.Export(dir.filePath("tmpmap.bmp"), error)) << error.toStdString();
    QImageReader reader(dir.filePath("tmpmap.bmp"));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage exported = reader.read();
    EXPECT_EQ(exported.size(), QSize(400, 200));
    EXPECT_EQ(exported.pixel(f.Px(10, 0)) & 0xFFFFFF, 0x00FF00u);
    EXPECT_FALSE(f.map.Export(dir.filePath("no/such/folder/map.bmp"), error));
    EXPECT_FALSE(error.isEmpty());

    // The layers' labels lie over the overlay: a drawing over a labelled site leaves its text.
    MapTestLayer sites(mapkit::atPoint);
    sites.AddPoint(8, 0, "Harbor Point");
    sites.layer->Labels.Visibility = mapkit::atAlwaysOn;
    f.map.AddLayer(sites.layer);
    f.map.Redraw();
    const QImage picture = f.map.Picture();
    int text = 0;
    // Searches pixels 280 to 349 by 60 to 139, which lie wholly inside the green box (250 to 350
    // by 50 to 150), so a pixel of another colour can only come from something drawn over it.
    for (int y = f.Px(0, 4).y(); y < f.Px(0, -4).y(); ++y)
        for (int x = f.Px(8, 0).x(); x < f.Px(15, 0).x(); ++x)
            text += (picture.pixel(x, y) & 0xFFFFFF) != 0x00FF00u;
    EXPECT_GT(text, 0) << "the label shows over the green box";
    f.map.RemoveLayer(f.map.LayerCount() - 1);
}

// The map's keys with the focus on it: + and - zoom around the middle (+ also unshifted and on the
// number pad), the arrows move the view by a quarter, Home shows the layers shown; with Ctrl or
// Alt the keys are not the map's.
TEST(MapWidget, TheKeysZoomPanAndShowTheLayers)
{
    MapFixture f;
    MapTestLayer hidden;
    hidden.AddBox(100, 50, 110, 60);
    hidden.layer->Visible = false;
    f.map.AddLayer(hidden.layer);
    f.map.activateWindow();
    f.map.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.map));
    const QRectF start(-20, -10, 40, 20);
    // From the start view, zooming by two around (0, 0) gives 20 x 10 or 80 x 40 degrees, and a
    // quarter step is 10 degrees sideways or 5 up and down. Home fits the 10 x 10 box into the 2:1
    // window as 20 x 10 and leaves out the hidden layer far to the north-east.
    const struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QRectF after;
    } cases[] = {
        {"+ (Shift and =)", Qt::Key_Plus, Qt::ShiftModifier, QRectF(-10, -5, 20, 10)},
        {"= unshifted", Qt::Key_Equal, Qt::NoModifier, QRectF(-10, -5, 20, 10)},
        {"+ on the number pad", Qt::Key_Plus, Qt::KeypadModifier, QRectF(-10, -5, 20, 10)},
        {"-", Qt::Key_Minus, Qt::NoModifier, QRectF(-40, -20, 80, 40)},
        {"- on the number pad", Qt::Key_Minus, Qt::KeypadModifier, QRectF(-40, -20, 80, 40)},
        {"Left", Qt::Key_Left, Qt::NoModifier, QRectF(-30, -10, 40, 20)},
        {"Right", Qt::Key_Right, Qt::NoModifier, QRectF(-10, -10, 40, 20)},
        {"Up (north)", Qt::Key_Up, Qt::NoModifier, QRectF(-20, -5, 40, 20)},
        {"Down (south)", Qt::Key_Down, Qt::NoModifier, QRectF(-20, -15, 40, 20)},
        {"Home: the shown box, fitted to the map's shape", Qt::Key_Home, Qt::NoModifier, QRectF(-15, -5, 20, 10)},
        {"Ctrl+Left is not the map's", Qt::Key_Left, Qt::ControlModifier, start},
        {"Alt+- is not the map's", Qt::Key_Minus, Qt::AltModifier, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.map.SetCurrentExtent(start);
        // Taken after the extent is reset, so that the reset's own drawing is not counted as the
        // key's.
        const int before = f.finalDraws;
        QTest::keyClick(&f.map, c.key, c.modifiers);
        const QRectF now = f.map.CurrentExtent();
        EXPECT_NEAR(now.left(), c.after.left(), 1e-9);
        EXPECT_NEAR(now.top(), c.after.top(), 1e-9);
        EXPECT_NEAR(now.width(), c.after.width(), 1e-9);
        EXPECT_NEAR(now.height(), c.after.height(), 1e-9);
        EXPECT_EQ(f.finalDraws, before + (c.after == start ? 0 : 1)) << "a changed view is drawn once";
    }
    // Home with no layer shown shows them all; with none covering anything, the world.
    f.boxes.layer->Visible = false;
    QTest::keyClick(&f.map, Qt::Key_Home);
    // Both boxes together span -10..110 by -5..60, that is 120 x 65 degrees. The check is
    // contains, not equality, because fitting 65 degrees of height to a 2:1 window needs at least
    // 130 of width.
    EXPECT_TRUE(f.map.CurrentExtent().contains(QRectF(-10, -5, 120, 65)));
    MapWidget empty;
    EXPECT_EQ(empty.FullExtent(), QRectF(-180, -90, 360, 180));
}

// With the focus the map shows a frame in the selection colour at its edge; the picture it exports
// never has it.
TEST(MapWidget, ShowsTheFocusButNotInItsPicture)
{
    MapFixture f;
    f.map.activateWindow();
    // A widget has the focus only while its window is active, so without this wait the hasFocus
    // check below could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.map));
    f.map.clearFocus();
    QApplication::processEvents();
    // The reference picture. Comparing with it shows that the highlight colour at the edge comes
    // from the focus and is not simply the colour of the map there.
    const QImage without = f.map.grab().toImage();
    f.map.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.map.hasFocus());
    const QImage with = f.map.grab().toImage();
    const QColor frame = f.map.palette().color(QPalette::Highlight);
    // The middle of each side, one pixel in from the edge, so the frame must be at least two
    // pixels wide to reach them.
    for (const QPoint& edge : {QPoint(1, 100), QPoint(200, 1), QPoint(f.map.ViewSize().width() - 2, 100),
                               QPoint(200, f.map.ViewSize().height() - 2)}) {
        SCOPED_TRACE(testing::Message() << edge.x() << "," << edge.y());
        EXPECT_EQ(QColor(with.pixel(edge)), frame);
        EXPECT_NE(QColor(without.pixel(edge)), frame);
    }
    EXPECT_EQ(f.map.Picture().pixel(1, 100) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(with.pixel(200, 100), without.pixel(200, 100)) << "inside, the map is as it was";
}

}  // namespace
