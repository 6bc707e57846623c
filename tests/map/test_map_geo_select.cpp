// The map window's geo-select without the window: hit tables on the demo locations put on two
// layers, highlighting in one pass, the point limit, selectable layers and the layer of a
// location.
#include "MapFixture.h"

#include "map/MapGeoSelect.h"
#include "map/MapSelectionExtent.h"
#include "shared/modAdoUtilities.h"

namespace {

namespace gs = MapGeoSelect;

// A ring of n points (the first repeated at the end) around the box.
QString RingGml(double x0, double y0, double x1, double y1, int n = 5)
{
    QStringList pairs;
    for (int i = 0; i < n - 1; ++i) {
        const double t = double(i) / (n - 1);
        // Along the box outline, evenly by parameter.
        double x, y;
        if (t < 0.25) x = x0 + (x1 - x0) * t * 4, y = y0;
        else if (t < 0.5) x = x1, y = y0 + (y1 - y0) * (t - 0.25) * 4;
        else if (t < 0.75) x = x1 - (x1 - x0) * (t - 0.5) * 4, y = y1;
        else x = x0, y = y1 - (y1 - y0) * (t - 0.75) * 4;
        pairs << QString::number(x, 'g', 12) + "," + QString::number(y, 'g', 12);
    }
    pairs << pairs.first();
    return "<gml:LinearRing><gml:coordinates>" + pairs.join(' ') + "</gml:coordinates></gml:LinearRing>";
}

}  // namespace

class GeoSelect : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        PutDemoLocationsOnLayers();
        // A base layer that no Location names, holding a feature everywhere.
        auto world = Gml(RingGml(-180, -80, 180, 80));
        ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb("States", 0, *world, "Everywhere"));
        for (const QString& name : {QStringLiteral("States"), QStringLiteral("Demo Sites"), QStringLiteral("Demo Areas")}) {
            shapes.push_back(std::make_unique<mapkit::ShapeLayer>(Layer(name)));
            layers.append({name, true, true, shapes.back().get()});
        }
    }
    // "layer:id" of the table's rows, sorted.
    QStringList Table(const QString& table)
    {
        QStringList rows;
        for (const gs::Hit& h : gs::ReadHits(data, table))
            rows << h.layer + ":" + QString::number(h.locationId);
        rows.sort();
        return rows;
    }

    std::vector<std::unique_ptr<mapkit::ShapeLayer>> shapes;
    QList<gs::Layer> layers;
    MapSelectionExtent extent;
    // Colorado's demo locations lie inside, the coasts' and Alaska's outside.
    LocationGeometryPtr colorado = Gml(RingGml(-106, 38, -104, 40));
};

TEST_F(GeoSelect, ADrawnAreaListsTheLocationsOfTheSearchedLayersInsideIt)
{
    const gs::SelectResult r = gs::PerformSelect(data, *colorado, "TmpMapSetup", layers, false, true, extent);
    ASSERT_FALSE(r.refused);
    // States holds no location and is skipped, though its feature covers the area.
    EXPECT_EQ(Table("TmpMapSetup"),
              (QStringList{"Demo Areas:4", "Demo Sites:1", "Demo Sites:2", "Demo Sites:3"}));
    EXPECT_TRUE(r.clearSelections);
    // The highlights name the layers by index and their features; the extent holds them all.
    ASSERT_EQ(r.highlights.size(), 2);
    EXPECT_EQ(r.highlights[0].layer, 2);
    EXPECT_EQ(r.highlights[0].features.size(), 3);
    EXPECT_EQ(r.highlights[1].layer, 3);
    EXPECT_LT(extent.Box().xMin, -105.3);
    EXPECT_GT(extent.Box().yMax, 39.4);

    // Add to selection: a second area adds its locations, and the same area adds no pair twice.
    auto carolina = Gml(RingGml(-78, 34, -76, 35.5));
    gs::PerformSelect(data, *carolina, "TmpMapSetup", layers, true, true, extent);
    gs::PerformSelect(data, *carolina, "TmpMapSetup", layers, true, true, extent);
    EXPECT_EQ(Table("TmpMapSetup"), (QStringList{"Demo Areas:4", "Demo Areas:8", "Demo Sites:1", "Demo Sites:2",
                                                 "Demo Sites:3", "Demo Sites:6", "Demo Sites:7"}));
    // Without it the table starts afresh; a layer whose Select box is clear is not searched.
    layers[1].selectable = false;
    gs::PerformSelect(data, *carolina, "TmpMapSetup", layers, false, true, extent);
    EXPECT_EQ(Table("TmpMapSetup"), (QStringList{"Demo Areas:8"}));

    // An area where nothing is leaves the table made and empty.
    auto ocean = Gml(RingGml(-40, 0, -30, 10));
    const gs::SelectResult none = gs::PerformSelect(data, *ocean, "TmpMapSetup", layers, false, false, extent);
    EXPECT_TRUE(modAdoUtilities::QueryIsValid("TmpMapSetup", data));
    EXPECT_TRUE(Table("TmpMapSetup").isEmpty());
    EXPECT_TRUE(none.highlights.isEmpty());
    EXPECT_FALSE(none.clearSelections);   // display off: the window's selections stay
}

TEST_F(GeoSelect, AFeatureWithoutLocationIdIsListedButNotHighlighted)
{
    auto stray = PointAt(-105, 39);
    ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb("Demo Sites", 0, *stray, "Stray"));
    shapes[1] = std::make_unique<mapkit::ShapeLayer>(Layer("Demo Sites"));
    layers[1].shapes = shapes[1].get();
    const gs::SelectResult r = gs::PerformSelect(data, *colorado, "TmpMapSetup", layers, false, true, extent);
    EXPECT_TRUE(Table("TmpMapSetup").contains("Demo Sites:0"));
    ASSERT_FALSE(r.highlights.isEmpty());
    EXPECT_EQ(r.highlights[0].features.size(), 3);   // the three Colorado sites, not the stray one
}

TEST_F(GeoSelect, TheHitTableIsTheConnectionsOwnAndGoesWithItsGuard)
{
    {
        gs::HitTableGuard drop(data, {"TmpMapQuery1"});
        gs::PerformSelect(data, *colorado, "TmpMapQuery1", layers, false, false, extent);
        EXPECT_TRUE(modAdoUtilities::QueryIsValid("TmpMapQuery1", data));
        auto other = std::make_shared<db::Connection>();
        other->Open("Data Source=" + folder.filePath("KAVLO.mdb"));
        EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpMapQuery1", other));
        other->Close();
    }
    EXPECT_FALSE(modAdoUtilities::QueryIsValid("TmpMapQuery1", data));
    // A table name is never more than a plain name.
    EXPECT_THROW(gs::MakeHitTable(data, "T; drop table Location", true), VbError);
}

TEST_F(GeoSelect, TheGeometrysPointsAreCountedBeforeAnyQuery)
{
    struct Case {
        int points;
        bool accepted;
    };
    for (const Case& c : {Case{5, true}, Case{2999, true}, Case{3000, false}, Case{4001, false}}) {
        SCOPED_TRACE(c.points);
        auto g = Gml(RingGml(-106, 38, -104, 40, c.points));
        QString message;
        EXPECT_EQ(gs::CheckGeometryPointLimit(*g, &message), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(message, "This geometry of " + QString::number(c.points) +
                                   " points is too complex to use in a geographic query.\r\n\r\n"
                                   "Create or choose a geometry with less than 3000 points.");
        }
    }
    // A refused geometry changes nothing: the earlier table stays as it was.
    gs::PerformSelect(data, *colorado, "TmpMapSetup", layers, false, true, extent);
    const QStringList before = Table("TmpMapSetup");
    const MapBox box = extent.Box();
    auto tooMany = Gml(RingGml(-120, 20, -60, 60, 3000));
    const gs::SelectResult r = gs::PerformSelect(data, *tooMany, "TmpMapSetup", layers, false, true, extent);
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(Table("TmpMapSetup"), before);
    EXPECT_EQ(extent.Box(), box);
}

TEST_F(GeoSelect, HighlightingReadsEachLayerOnceForAllItsRows)
{
    const QList<gs::Hit> hits{{"Demo Areas", 8}, {"Demo Sites", 6}, {"Demo Areas", 4}, {"Missing", 1}, {"", 5}};
    QStringList met;
    const QList<gs::LayerSelection> s = gs::HighlightHits(layers, hits, extent, &met);
    EXPECT_EQ(met, (QStringList{"Demo Areas", "Demo Sites"}));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].layer, 3);
    EXPECT_EQ(s[0].features.size(), 2);
    EXPECT_EQ(s[1].layer, 2);
    EXPECT_EQ(s[1].features.size(), 1);
    EXPECT_EQ(shapes[1]->Value(s[1].features[0], "LocationID").toString(), "6");
    // The extent spans Colorado's circle and the Carolina coast.
    EXPECT_LT(extent.Box().xMin, -105.5);
    EXPECT_GT(extent.Box().xMax, -77.0);
}

TEST_F(GeoSelect, SelectableLayersAndTheLayerOfALocation)
{
    // A name counts as listed when it occurs anywhere in the text; an empty text means States.
    QString text = "Cities|States";
    QList<gs::Layer> named{{"State", false, true, nullptr}, {"Cities", false, true, nullptr},
                           {"Counties", true, true, nullptr}};
    gs::ApplySelectableLayers(named, text);
    EXPECT_EQ(gs::SelectableLayersText(named), "State|Cities");
    text.clear();
    gs::ApplySelectableLayers(named, text);
    EXPECT_EQ(text, "States");
    EXPECT_EQ(gs::SelectableLayersText(named), "State");
    gs::AddSelectableLayer(text, "State");
    gs::AddSelectableLayer(text, "Demo Sites");
    EXPECT_EQ(text, "States|Demo Sites");

    // Layers: 1 States (polygons), 2 Demo Sites (points), 3 Demo Areas (polygons).
    struct Case {
        const char* what;
        int type;
        bool sitesTicked, areasTicked, statesEnabled;
        QString current;
        int found;
        QString chosen;
    };
    const Case cases[] = {
        {"a point goes to the ticked point layer", clsLocationGeometry::Point, true, true, true, "", 2, "Demo Sites"},
        {"a circle to the first ticked area layer", clsLocationGeometry::Circle, true, true, true, "", 3, "Demo Areas"},
        {"else the first enabled one", clsLocationGeometry::Circle, false, false, true, "", 1, "States"},
        {"the current layer stays when it suits", clsLocationGeometry::LinearRing, true, true, true, "States", 3,
         "States"},
        {"not when it does not suit", clsLocationGeometry::Point, true, true, true, "States", 2, "Demo Sites"},
        {"a line finds none", clsLocationGeometry::LineString, true, true, true, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layers[0].selectable = false;
        layers[0].selectableEnabled = c.statesEnabled;
        layers[1].selectable = c.sitesTicked;
        layers[2].selectable = c.areasTicked;
        EXPECT_EQ(gs::FindCompatibleLayer(layers, c.type), c.found);
        const gs::LayerChoices choices = gs::LocationLayerChoices(layers, c.type, c.current);
        EXPECT_EQ(choices.entries.value(0), "");
        EXPECT_EQ(choices.chosen < 0 ? QString() : choices.entries.value(choices.chosen), c.chosen);
    }
}

TEST(MapSelectionExtentTest, TheViewOnlyEverWidensToTakeInTheSelection)
{
    MapSelectionExtent e;
    EXPECT_FALSE(e.ZoomToSelection());   // empty
    EXPECT_EQ(e.ZoomToIncludeSelection({0, 0, 10, 10}), (MapBox{0, 0, 10, 10}));
    mapkit::Geometry point(mapkit::atPoint);
    point.AddPoint(5, 5);
    e.Extend(point);
    EXPECT_FALSE(e.ZoomToSelection());   // flat: one point
    // One point: a view that shows it stays; one elsewhere keeps its size and centres on it.
    EXPECT_FALSE(e.ZoomToIncludeSelection({0, 0, 10, 10}));
    EXPECT_EQ(e.ZoomToIncludeSelection({20, 30, 30, 36}), (MapBox{0, 2, 10, 8}));
    EXPECT_FALSE(e.ZoomToIncludeSelection({20, 30, 20, 30})) << "a flat view";
    mapkit::Geometry drawn(mapkit::atRectangle);
    drawn.MakeRectangle(20, 30, 12, 4);   // drawn right to left, top to bottom
    e.Extend(drawn);
    EXPECT_EQ(e.Box(), (MapBox{5, 4, 20, 30}));
    EXPECT_EQ(e.ZoomToSelection(), (MapBox{5, 4, 20, 30}));
    // The view takes in the selection and keeps what it showed; the extent keeps its own value.
    EXPECT_EQ(e.ZoomToIncludeSelection({0, 0, 10, 10}), (MapBox{0, 0, 20, 30}));
    EXPECT_EQ(e.Box(), (MapBox{5, 4, 20, 30}));
    e.Clear();
    EXPECT_EQ(e.Box(), (MapBox{180, 90, -180, -90}));
}
