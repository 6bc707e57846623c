// The map window's legend on its own: the Label box of each layer, the Up and Down buttons of the
// clicked row, and the mouse moves it reports to its host.
#include <QApplication>
#include <functional>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include "../MapFixture.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "platform/grid/FlexGrid.h"
#include "platform/mapkit/ui/MapLayer.h"
#include "platform/mapkit/ui/MapWidget.h"

namespace {

// Makes point shape files in the fixture's map folder and layers over them. A layer is built from
// the address of a ShapeLayer, so that object has to live as long as the layer is used.
class LegendTest : public MapTest
{
protected:
    // A point layer with a label column, held here.
    mapkit::MapLayerPtr LabelledLayer()
    {
        // The folder has to be there before a shape file can be created in it.
        QDir().mkpath(MapPath(""));
        QString error;
        EXPECT_TRUE(mapkit::ShapeLayer::Create(MapPath("Sites.shp"), mapkit::atPoint, MapLayerFiles::LocationColumns(), error))
            << error.toStdString();
        // Every call creates Sites.shp again and opens it in the same member, so only the layer
        // from the latest call should be used.
        EXPECT_TRUE(shapes.Open(MapPath("Sites.shp"), error)) << error.toStdString();
        mapkit::MapLayerPtr layer = mapkit::MapLayer::OverShapes(&shapes);
        layer->Description = "Sites";
        layer->Labels.SourceColumn = "Label";
        return layer;
    }
    // Three empty point layers, Counties, Cities and Interstates, on the map and in the legend.
    void AddThreeLayers(mapkit::MapWidget& map, ctlRuroDozLegend& legend, mapkit::ShapeLayer (&files)[3])
    {
        // A caller declares its three files before the map and the host, so they are destroyed
        // after the widgets that use them.
        QDir().mkpath(MapPath(""));
        const char* names[] = {"Counties", "Cities", "Interstates"};
        for (int i = 0; i < 3; ++i) {
            QString error;
            const QString path = MapPath(QString::fromLatin1(names[i]) + ".shp");
            // A failed ASSERT leaves only this helper, which is why callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop the test as well.
            ASSERT_TRUE(mapkit::ShapeLayer::Create(path, mapkit::atPoint, MapLayerFiles::LocationColumns(), error));
            ASSERT_TRUE(files[i].Open(path, error)) << error.toStdString();
            mapkit::MapLayerPtr layer = mapkit::MapLayer::OverShapes(&files[i]);
            layer->Description = names[i];
            // Map and legend get the layers in the same order: the layer at map index i stands in
            // legend row i + 1.
            map.AddLayer(layer);
            legend.AddLayerToLegend(layer);
        }
    }
    // A member, not a local of LabelledLayer, because the layer returned still refers to it.
    mapkit::ShapeLayer shapes;
};

}  // namespace

// Labels that are always on are ticked only while their layer is on. Scale-dependent labels are
// ticked either way, as the last case shows with its layer off.
TEST_F(LegendTest, TheLabelBoxIsTickedForLabelsThatShow)
{
    struct Case {
        bool layerOn;
        int labels;
        bool ticked;
    } cases[] = {
        {true, mapkit::atAlwaysOn, true},        {false, mapkit::atAlwaysOn, false},
        {true, mapkit::atAlwaysOff, false},      {false, mapkit::atAlwaysOff, false},
        {true, mapkit::atScaleDependent, true},  {false, mapkit::atScaleDependent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layer " << c.layerOn << ", labels " << c.labels);
        // A new map and legend on every turn keep the tested layer in row 1.
        mapkit::MapWidget map;
        ctlRuroDozLegend legend;
        legend.SetMapCtl(&map);
        const mapkit::MapLayerPtr layer = LabelledLayer();
        // Both settings are made before the layer is added, since the box is read right after
        // AddLayerToLegend.
        layer->Visible = c.layerOn;
        layer->Labels.Visibility = c.labels;
        map.AddLayer(layer);
        legend.AddLayerToLegend(layer);
        EXPECT_EQ(legend.LegendGrid()->Cell(FlexGrid::CellData, 1, ctlRuroDozLegend::colLabel).toBool(), c.ticked);
    }
}

// Sends moves to the grid and to the legend itself and expects positions measured from the host's
// corner, in twips.
TEST_F(LegendTest, AMouseMoveOverTheLegendOrItsGridCarriesButtonsShiftAndWhereInTheHostsTwips)
{
    QWidget host;
    host.resize(600, 400);
    auto* legend = new ctlRuroDozLegend(&host);
    // The offset of 100,50 makes host positions differ from the legend's own. The third case, at
    // 298,198 in the legend, is 398,248 in the host, or 5970 and 3720 twips at 96 dpi.
    legend->setGeometry(100, 50, 300, 200);
    host.show();
    QSignalSpy moves(legend, &ctlRuroDozLegend::MouseMove);
    // A grid gets its mouse events on the viewport, so the test sends them there.
    QWidget* cells = legend->LegendGrid()->viewport();
    // The last two numbers are what the signal should carry: 1 for the left button and 2 for the
    // right, 1 for Shift and 2 for Ctrl.
    struct Case {
        QWidget* over;
        QPoint at;
        Qt::MouseButtons buttons;
        Qt::KeyboardModifiers keys;
        int button, shift;
    } cases[] = {
        {cells, QPoint(10, 5), Qt::NoButton, Qt::NoModifier, 0, 0},
        {cells, QPoint(20, 30), Qt::LeftButton, Qt::ShiftModifier, 1, 1},
        {legend, QPoint(legend->width() - 2, legend->height() - 2), Qt::RightButton, Qt::ControlModifier, 2, 2},
    };
    // An inch has 1440 twips, so at 96 dpi a pixel is 15 twips.
    const double toTwipsX = 1440.0 / legend->logicalDpiX(), toTwipsY = 1440.0 / legend->logicalDpiY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over == legend ? "over the legend" : "over the grid");
        moves.clear();
        // A move has no button that caused it, hence NoButton; the buttons held down go in the
        // argument after it.
        QMouseEvent move(QEvent::MouseMove, QPointF(c.at), c.over->mapToGlobal(QPointF(c.at)), Qt::NoButton, c.buttons,
                         c.keys);
        QApplication::sendEvent(c.over, &move);
        ASSERT_EQ(moves.count(), 1);
        const QPoint inHost = c.over->mapTo(&host, c.at);
        EXPECT_EQ(moves[0][0].toInt(), c.button);
        EXPECT_EQ(moves[0][1].toInt(), c.shift);
        EXPECT_NEAR(moves[0][2].toFloat(), inHost.x() * toTwipsX, 0.5);
        EXPECT_NEAR(moves[0][3].toFloat(), inHost.y() * toTwipsY, 0.5);
    }
}

// Up is on below the first row, Down above the last, for the row the user clicked (the grid moves
// its current row only after it reports the press).
TEST_F(LegendTest, UpAndDownFollowTheRowTheUserClicked)
{
    mapkit::ShapeLayer files[3];
    mapkit::MapWidget map;
    QWidget host;
    host.resize(500, 300);
    auto* legend = new ctlRuroDozLegend(&host);
    legend->setGeometry(0, 0, 480, 280);
    legend->SetMapCtl(&map);
    ASSERT_NO_FATAL_FAILURE(AddThreeLayers(map, *legend, files));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    FlexGrid* grid = legend->LegendGrid();
    // Model rows leave out the heading, so the grid's fixed rows are taken off: with one fixed
    // row, grid row 2 is model row 1.
    const auto centre = [grid](int row) {
        return grid->visualRect(grid->model()->index(row - grid->FixedRows(), ctlRuroDozLegend::colName)).center();
    };
    // The clicks jump between middle, first and last, so buttons set from the row that was current
    // before the click would be wrong at the next step.
    const struct {
        int row;
        bool up, down;
    } clicks[] = {{2, true, true}, {1, false, true}, {3, true, false}, {2, true, true}, {3, true, false}, {1, false, true}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(c.row));
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(legend->cmdUp()->isEnabled(), c.up);
        EXPECT_EQ(legend->cmdDown()->isEnabled(), c.down);
    }
    // Up on the clicked middle row moves that layer.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2));
    legend->cmdUp()->click();
    // Cities goes from row 2 to row 1 and stays the current row, so Up turns off and another click
    // on it is not possible.
    EXPECT_EQ(legend->LayerNameToIndex("Cities"), 1);
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_FALSE(legend->cmdUp()->isEnabled());
    EXPECT_TRUE(legend->cmdDown()->isEnabled());
}

// The legend worked by keys alone: come by Tab, the arrows walk its shown cells, Space on a cell
// does what a click on it does, and the buttons follow the row the keys made current.
TEST_F(LegendTest, TheKeysWalkTheCellsAndSpaceWorksTheCellAsAClickDoes)
{
    mapkit::ShapeLayer files[3];
    mapkit::MapWidget map;
    QWidget host;
    host.resize(500, 300);
    auto* before = new QPushButton("before", &host);
    auto* legend = new ctlRuroDozLegend(&host);
    legend->setGeometry(0, 30, 480, 260);
    legend->SetMapCtl(&map);
    ASSERT_NO_FATAL_FAILURE(AddThreeLayers(map, *legend, files));
    // Map layers count from 0 and legend rows from 1, hence i + 1 for the legend. SetupLegend
    // follows once all three layers are set.
    for (int i = 0; i < 3; ++i) {
        map.Layer(i)->Labels.SourceColumn = "Label";
        map.Layer(i)->Labels.Visibility = mapkit::atAlwaysOn;
        legend->SetLayerSelectableEnabled(i + 1, true);
    }
    legend->SetupLegend();
    QStringList symbolsAsked;
    ctlRuroDozLegend::SetSymbolEditor([&](QWidget*, const ctlRuroDozLegend::SymbolRequest& request, mapkit::Symbol&,
                                          double* opacity) {
        symbolsAsked << QString("kind %1%2").arg(request.geometryType).arg(opacity ? " with opacity" : "");
        return false;
    });
    // The lambda above refers to a local list, so it must be taken away even when an ASSERT ends
    // the test early.
    const auto unset = qScopeGuard([] { ctlRuroDozLegend::SetSymbolEditor(nullptr); });
    host.show();
    host.activateWindow();
    // Without an active window there is no focus widget, and the Tab check below would fail for
    // that reason alone.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    FlexGrid* grid = legend->LegendGrid();
    // Starting on the button created before the legend makes one Tab enter the legend from
    // outside.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_FALSE(grid->ColHidden(grid->Col())) << "the current cell shows";

    QSignalSpy changed(legend, &ctlRuroDozLegend::LayerChanged);
    QSignalSpy selectable(legend, &ctlRuroDozLegend::LayerSelectableChanged);
    using C = ctlRuroDozLegend;
    // Each step goes on from the cell and the counts the step before it left, so their order
    // matters: the second Space expects two LayerChanged signals in all. A step without a function
    // checks only the cell and the buttons.
    const struct Step {
        const char* what;
        QList<Qt::Key> keys;
        int row, col;
        bool up, down;
        std::function<bool()> done;
    } steps[] = {
        {"Down to the second layer", {Qt::Key_Down}, 2, C::colVisible, true, true, nullptr},
        {"Space hides it", {Qt::Key_Space}, 2, C::colVisible, true, true,
         [&] { return !map.Layer(1)->Visible && !legend->LayerVisible(2) && changed.count() == 1; }},
        {"Space shows it again", {Qt::Key_Space}, 2, C::colVisible, true, true,
         [&] { return map.Layer(1)->Visible && changed.count() == 2; }},
        {"Right to its symbol, Space asks for it with the opacity", {Qt::Key_Right, Qt::Key_Space}, 2, C::colSymbol,
         true, true, [&] { return symbolsAsked == QStringList{"kind 1 with opacity"}; }},
        {"Right to Select, Space marks it for the geo-select", {Qt::Key_Right, Qt::Key_Space}, 2, C::colSelect, true,
         true, [&] { return legend->LayerSelectable(2) && selectable.count() == 1; }},
        {"Right twice to Label, Space turns its labels off", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, 2,
         C::colLabel, true, true, [&] { return map.Layer(1)->Labels.Visibility == mapkit::atAlwaysOff; }},
        {"Down to the last layer", {Qt::Key_Down}, 3, C::colLabel, true, false, nullptr},
        {"Up twice to the first", {Qt::Key_Up, Qt::Key_Up}, 1, C::colLabel, false, true, nullptr},
        {"Home to its first shown cell", {Qt::Key_Home}, 1, C::colVisible, false, true, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (Qt::Key k : step.keys)
            QTest::keyClick(grid, k);
        EXPECT_EQ(grid->Row(), step.row);
        EXPECT_EQ(grid->Col(), step.col);
        EXPECT_EQ(legend->cmdUp()->isEnabled(), step.up);
        EXPECT_EQ(legend->cmdDown()->isEnabled(), step.down);
        if (step.done) {
            EXPECT_TRUE(step.done());
        }
    }
    // Tab leaves the grid for the legend's buttons.
    QTest::keyClick(grid, Qt::Key_Tab);
    // The last step ended in row 1, where Up is off and cannot take the focus, so Tab goes to
    // Down.
    EXPECT_EQ(QApplication::focusWidget(), legend->cmdDown());
}
