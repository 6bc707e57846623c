// The map window's legend on its own: the Label box of each layer and the mouse moves it reports
// to its host.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "../MapFixture.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "platform/grid/FlexGrid.h"
#include "platform/mapkit/ui/MapLayer.h"
#include "platform/mapkit/ui/MapWidget.h"

namespace {

class LegendTest : public MapTest
{
protected:
    // A point layer with a label column, held here.
    mapkit::MapLayerPtr LabelledLayer()
    {
        QDir().mkpath(MapPath(""));
        QString error;
        EXPECT_TRUE(mapkit::ShapeLayer::Create(MapPath("Sites.shp"), mapkit::atPoint, MapLayerFiles::LocationColumns(), error))
            << error.toStdString();
        EXPECT_TRUE(shapes.Open(MapPath("Sites.shp"), error)) << error.toStdString();
        mapkit::MapLayerPtr layer = mapkit::MapLayer::OverShapes(&shapes);
        layer->Description = "Sites";
        layer->Labels.SourceColumn = "Label";
        return layer;
    }
    mapkit::ShapeLayer shapes;
};

}  // namespace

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
        mapkit::MapWidget map;
        ctlRuroDozLegend legend;
        legend.SetMapCtl(&map);
        const mapkit::MapLayerPtr layer = LabelledLayer();
        layer->Visible = c.layerOn;
        layer->Labels.Visibility = c.labels;
        map.AddLayer(layer);
        legend.AddLayerToLegend(layer);
        EXPECT_EQ(legend.LegendGrid()->Cell(FlexGrid::CellData, 1, ctlRuroDozLegend::colLabel).toBool(), c.ticked);
    }
}

TEST_F(LegendTest, AMouseMoveOverTheLegendOrItsGridCarriesButtonsShiftAndWhereInTheHostsTwips)
{
    QWidget host;
    host.resize(600, 400);
    auto* legend = new ctlRuroDozLegend(&host);
    legend->setGeometry(100, 50, 300, 200);
    host.show();
    QSignalSpy moves(legend, &ctlRuroDozLegend::MouseMove);
    QWidget* cells = legend->LegendGrid()->viewport();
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
    const double toTwipsX = 1440.0 / legend->logicalDpiX(), toTwipsY = 1440.0 / legend->logicalDpiY();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over == legend ? "over the legend" : "over the grid");
        moves.clear();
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
