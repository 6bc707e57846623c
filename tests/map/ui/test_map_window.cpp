// The map window on make-demo's data folder: a certification's locations highlighted, listed with
// their classification and in view; a location's layer changed by a certifier; the legend's
// layers kept between openings; the printout's banners.
#include <QAction>
#include <cmath>
#include <functional>
#include <vector>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QMouseEvent>
#include <QSplitter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QImage>
#include <QSet>
#include <QScrollBar>
#include <QTemporaryDir>
#include "shared/IniFile.h"

#include <QTest>

#include "../MapFixture.h"
#include "PdfRead.h"
#include "TestPaths.h"
#include "dictionary/DictionarySeams.h"
#include "controls/ui/StdUnits2.h"
#include "map/MapLayerFiles.h"
#include "map/MapLocationStore.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/MapWindows.h"
#include "map/ui/frmRuroDoz.h"
#include "query/clsGeoselectData.h"
#include "query/ui/QueryMapSelection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/print/PrintDoc.h"
#include "reports/ui/frmPrintPreview.h"
#include "security/ui/frmClassificationMarkings.h"

#include "MapWindowFixture.h"

// Opens the window on one certification and checks title, layers, highlights, list and view
// against the database.
TEST_F(MapWindowTest, DisplayOnMapHighlightsListsAndZoomsToACertificationsLocations)
{
    // The key is a condition of the form column = value. It goes to the window as it is and, after
    // "s.", into the count below.
    const QString key = MappedCertification();
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Certification", key);
    EXPECT_EQ(form.windowTitle(), "Display Certification Locations");
    EXPECT_EQ(form.lblSelectedRecords()->text(), "Certifications and Locations");
    EXPECT_FALSE(form.cmdCancel()->isVisibleTo(&form));
    EXPECT_FALSE(form.chkCreate()->isVisibleTo(&form));

    // The layers of the settings, then the location layers, each once.
    mapkit::MapWidget* map = form.MapControl1();
    QStringList names;
    for (int i = 0; i < map->LayerCount(); ++i)
        names << map->Layer(i)->Description;
    // The settings' layers must come first and in this order; the location layers follow.
    EXPECT_EQ(names.mid(0, 3), QStringList({"World Topo", "Countries", "States"}));
    EXPECT_EQ(names.count("Demo Sites"), 1);
    // One row for each layer and one for the heading.
    EXPECT_EQ(form.ctlLegend()->LegendGrid()->Rows(), map->LayerCount() + 1);

    // Its locations are highlighted and listed, one row per location, with the classification.
    const int locations = Stored("select count(*) from (Stations s inner join StationLocation sl on s.StationID = "
                                 "sl.StationID) inner join Location l on sl.LocationID = l.LocationID where l.LayerName "
                                 "is not null and s." + key).toInt();
    // A certification without mapped locations would make the checks of highlights and rows
    // meaningless, so the test stops here.
    ASSERT_GT(locations, 0);
    EXPECT_GE(HighlightedFeatures(form), 1);
    FlexGrid* grid = form.grdSelectedRecords();
    EXPECT_GE(grid->Rows() - 1, 1);
    QStringList headers;
    // Hidden columns are skipped, so "Class" has to be in a heading the user can see.
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c))
            headers << grid->TextMatrix(0, c);
    EXPECT_TRUE(headers.join('|').contains("Class")) << headers.join('|').toStdString();
    // The column is in the grid but hidden; other tests read the row's location from it.
    EXPECT_TRUE(grid->ColHidden(grid->ColIndex("LocationID")));

    // The view takes in every highlighted feature.
    const QRectF view = map->CurrentExtent();
    const MapBox box = form.SelectionExtent().Box();
    // Latitude grows upward while QRectF calls the smaller y its top, so top() is the southern
    // edge here and bottom() the northern one.
    EXPECT_LE(view.left(), box.xMin);
    EXPECT_GE(view.right(), box.xMax);
    EXPECT_LE(view.top(), box.yMin);
    EXPECT_GE(view.bottom(), box.yMax);

    // OK closes and leaves the window's tables behind it on no path.
    form.cmdOK()->click();
    EXPECT_FALSE(form.Canceled());
}

// With the right in place a moved point has to arrive in three places: the database row, the
// feature in the layer and the broadcast to other windows.
TEST_F(MapWindowTest, ACertifierMovesALocationOnTheMapAndTheRowFollows)
{
    rights.AddAccessRight("Certifier");
    // min() picks the same location on every run, whatever order the rows come in.
    const QString id = Stored("select min(LocationID) from Location where LayerName = 'Demo Sites'");
    const QString key = "LocationID = " + id;
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeEdit, "Location", key);
    EXPECT_EQ(form.windowTitle(), "Display/Edit Location");
    EXPECT_TRUE(form.cboLocationLayer()->isEnabled());
    EXPECT_EQ(form.LocationLayerName(), "Demo Sites");
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Point);
    EXPECT_EQ(form.LogicalRecordSqlKey(), key);

    // OK without a change asks nothing and stores nothing.
    {
        // A second window on the same location, closed again before the first one is edited.
        frmRuroDoz same;
        Open(same, MapLocationStore::ModeEdit, "Location", key);
        same.cmdOK()->click();
        EXPECT_FALSE(same.Canceled());
        EXPECT_FALSE(same.LocationChanged());
        EXPECT_TRUE(TakeMessages().isEmpty());
    }

    // A point drawn elsewhere: asked, then row, feature and broadcast follow.
    form.ToolbarClick("Point");
    // AddPoint takes the longitude first: this is 100.5 W, 40.25 N.
    auto point = mapkit::Geometry::New(mapkit::atPoint);
    point->AddPoint(-100.5, 40.25);
    // Called with the tool, the shape and the last position, which stands in for drawing with the
    // mouse.
    form.ShapeDrawn(mapkit::atInputPoint, point, QPointF(-100.5, 40.25));
    // The answer must be queued before OK is clicked, because the question comes up inside that
    // click.
    dialogs.Answer(vbOK);   // "Store changes?"
    form.cmdOK()->click();
    EXPECT_TRUE(TakeMessages().join('|').contains("Store changes?"));
    EXPECT_FALSE(form.Canceled());
    EXPECT_TRUE(form.LocationChanged());
    EXPECT_EQ(Stored("select Latitude from Location where " + key), "40.25");
    QString label;
    // The feature is read again from the layer, so this checks what was stored and not what the
    // window holds.
    const auto moved = modRuroDozUtilities::GetGeometryInMapDb("Demo Sites", id.toInt(), label, clsLocationGeometry::Point);
    EXPECT_DOUBLE_EQ(moved->AltaGeometry()->x(), -100.5);
    // The broadcast carries the table and the same key, by which others can find the record.
    EXPECT_TRUE(broadcasts.sent.contains("BroadcastLogicalRecordRenamed|Location|" + key));
}

// The counterpart of the test above: no right is added and the location is approved, so the same
// drawing must leave the row as it was.
TEST_F(MapWindowTest, WithoutRightsAnApprovedLocationIsNotChanged)
{
    const QString id = Stored("select min(LocationID) from Location where LayerName = 'Demo Sites'");
    const QString key = "LocationID = " + id;
    data->Execute("update Location set Approved = 'Approved' where " + key);
    // Read before the window opens, to compare with after OK.
    const QString latitude = Stored("select Latitude from Location where " + key);
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeEdit, "Location", key);
    auto point = mapkit::Geometry::New(mapkit::atPoint);
    point->AddPoint(-100.5, 40.25);
    form.ShapeDrawn(mapkit::atInputPoint, point, QPointF(-100.5, 40.25));
    // Queued so that a question about storing would be answered with yes; the refusal must then
    // come from the rights and not from the answer.
    dialogs.Answer(vbOK);
    form.cmdOK()->click();
    EXPECT_FALSE(form.LocationChanged());
    EXPECT_EQ(Stored("select Latitude from Location where " + key), latitude);
    EXPECT_TRUE(TakeMessages().join('|').contains(MapLocationStore::RightsRefusal()));
    // Nothing was stored, so no other window may be told of a change.
    EXPECT_TRUE(broadcasts.sent.isEmpty());
}

// The first window changes the legend and closes with OK; the second must open with the same
// order, visibility and colour.
TEST_F(MapWindowTest, TheLegendsOrderVisibilityAndStylesComeBackOnReopening)
{
    // Kept outside the block, since the first window is gone when the colour is compared.
    quint32 statesColor = 0;
    {
        frmRuroDoz form;
        Open(form, MapLocationStore::ModeDisplay, "Location", QString());
        ctlRuroDozLegend* legend = form.ctlLegend();
        const int states = legend->LayerNameToIndex("States");
        // The top row could not move up, so the layer must start below it.
        ASSERT_GT(states, 1);
        // Up one row, hidden, restyled.
        // Its row clicked (which enables the buttons), then up one row.
        legend->LegendGrid()->SetRow(states);
        legend->ClickCell(states, ctlRuroDozLegend::colName);
        EXPECT_TRUE(legend->cmdUp()->isEnabled());
        legend->cmdUp()->click();
        // A smaller row number is higher in the list. From here the layer is found at states - 1.
        EXPECT_EQ(legend->LayerNameToIndex("States"), states - 1);
        legend->ClickCell(states - 1, ctlRuroDozLegend::colVisible);
        EXPECT_FALSE(legend->LayerVisible(states - 1));
        // The answer has to be queued before the symbol cell is clicked, which asks for a colour.
        dialogs.AnswerColor(0x123456);
        legend->ClickCell(states - 1, ctlRuroDozLegend::colSymbol);
        // Legend rows count from 1 and map layers from 0. With States moved from row 3 to row 2,
        // the layer is at map index 1, which is states - 2.
        statesColor = form.MapControl1()->Layer(states - 2)->LayerSymbol.FillColor;
        EXPECT_EQ(statesColor, 0x123456u);
        // The Select box of a location layer.
        const int sites = legend->LayerNameToIndex("Demo Sites");
        // The test compares with the state found here, so it holds whether the box starts ticked
        // or not.
        const bool selectable = legend->LayerSelectable(sites);
        legend->ClickCell(sites, ctlRuroDozLegend::colSelect);
        EXPECT_NE(legend->LayerSelectable(sites), selectable);
        form.cmdOK()->click();
    }
    frmRuroDoz again;
    Open(again, MapLocationStore::ModeDisplay, "Location", QString());
    ctlRuroDozLegend* legend = again.ctlLegend();
    const int states = legend->LayerNameToIndex("States");
    // Row 3 at first, after World Topo and Countries, and row 2 after the move. This variable is
    // the new row, so the map index below is states - 1.
    EXPECT_EQ(states, 2);
    EXPECT_FALSE(legend->LayerVisible(states));
    EXPECT_EQ(again.MapControl1()->Layer(states - 1)->LayerSymbol.FillColor, statesColor);
}

TEST_F(MapWindowTest, ASettingsFileThatCannotBeReadLeavesEveryShownLayerInTheLegend)
{
    {
        // Opening once and closing with OK comes first, so that the layer settings are in place
        // before one of them is spoiled.
        frmRuroDoz form;
        Open(form, MapLocationStore::ModeDisplay, "Location", QString());
        form.cmdOK()->click();
    }
    IniFile ini;
    ini.SectionName("MapLayer_States");
    // Opacity is a number; the word "half" cannot be read as one.
    ASSERT_TRUE(ini.WriteString("Opacity", "half"));
    // Drops earlier messages, so what is taken after the second opening belongs to that opening.
    TakeMessages();
    frmRuroDoz again;
    Open(again, MapLocationStore::ModeDisplay, "Location", QString());
    const QString told = TakeMessages().join('|');
    EXPECT_TRUE(told.contains("cannot be read: the key Opacity of section MapLayer_States")) << told.toStdString();
    // The layer whose settings broke off is not on the map without its legend row.
    ctlRuroDozLegend* legend = again.ctlLegend();
    // The fixed heading rows are taken off, which leaves one row for each layer on the map.
    EXPECT_EQ(legend->LegendGrid()->Rows() - legend->LegendGrid()->FixedRows(), again.MapControl1()->LayerCount());
    // Equal counts could still hide a shifted list, so each row's name is compared with the layer
    // at index row - 1.
    for (int row = 1; row <= again.MapControl1()->LayerCount(); ++row)
        EXPECT_EQ(legend->LegendGrid()->TextMatrix(row, ctlRuroDozLegend::colName),
                  again.MapControl1()->Layer(row - 1)->Description) << row;
}

TEST_F(MapWindowTest, ALayerWhoseWorldFileCannotPlaceItIsLeftOutWithTheReason)
{
    // Spacing 1e308 and corner 1e308: each number finite, the image's area not.
    const QString world = MapLayerFiles::FindLayerFile("World Topo", ".bmw");
    ASSERT_FALSE(world.isEmpty());
    QFile f(world);
    // Truncate removes the old content, so the file holds just the six numbers written next.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A world file gives the pixel width, two rotations, the pixel height and the place of the
    // first pixel. A double ends near 1.8e308, so 1e308 for the corner plus one spacing of 1e308
    // is already infinite.
    f.write("1e308\r\n0\r\n0\r\n-1e308\r\n1e308\r\n1e308\r\n");
    f.close();
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Location", QString());
    const QString told = TakeMessages().join('|');
    EXPECT_TRUE(told.contains("The map layer \"World Topo\" cannot be shown: ")) << told.toStdString();
    EXPECT_TRUE(told.contains("too large to draw")) << told.toStdString();
    // LayerIndex is negative for a layer that is not on the map.
    EXPECT_LT(form.MapControl1()->LayerIndex("World Topo"), 0);
    EXPECT_GE(form.MapControl1()->LayerIndex("States"), 0) << "the other layers are shown";
}

TEST_F(MapWindowTest, DrawingARectangleSelectsTheLocationsInsideIt)
{
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Location", QString());
    // Layer names are joined by a bar, and the search is limited to the layers named here.
    form.SetSelectableLayers("Demo Sites|Demo Areas");
    // The whole world: every mapped demo location.
    auto box = mapkit::Geometry::New(mapkit::atRectangle);
    // The order is west, south, east, north. The box stops a degree short of the poles and of the
    // 180 degree meridian.
    box->MakeRectangle(-179, -89, 179, 89);
    form.ToolbarClick("Rectangle");
    EXPECT_EQ(form.MapControl1()->ToolMode(), mapkit::atInputRectangle);
    form.ShapeDrawn(mapkit::atInputRectangle, box, QPointF(179, 89));
    // One shape ends the tool, so the next click on the map does not start another rectangle.
    EXPECT_EQ(form.MapControl1()->ToolMode(), mapkit::atNotActive);
    // The expected number comes from the database, so the test holds when the demo data grows.
    const int mapped = Stored("select count(*) from Location where LayerName in ('Demo Sites', 'Demo Areas')").toInt();
    EXPECT_EQ(form.grdSelectedRecords()->Rows() - 1, mapped);
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Box);

    // "Clear Select All" clears the highlights and the geometry.
    form.ToolbarClick("ClearSelect");
    EXPECT_EQ(HighlightedFeatures(form), 0);
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Empty);
}

// The same box is drawn twice. With only "States" ticked, a layer that holds no locations, it
// finds nothing and says why; with the location layers ticked it finds them all.
TEST_F(MapWindowTest, TheSelectBoxesStartAtStatesAndASelectThatSearchesNothingSaysWhichLayersToTick)
{
    // Opened as Add From Map opens it, naming no layers and showing no records: whatever the
    // settings ticked, the map searches "States" alone.
    frmRuroDoz form;
    Open(form, MapLocationStore::ModePickOnly, "Location", QString());
    EXPECT_EQ(form.SelectableLayers(), "States");
    auto world = mapkit::Geometry::New(mapkit::atRectangle);
    world->MakeRectangle(-179, -89, 179, 89);
    form.ShapeDrawn(mapkit::atInputRectangle, world, QPointF(179, 89));
    // The heading row is taken off, so 0 means an empty list.
    EXPECT_EQ(form.grdSelectedRecords()->Rows() - 1, 0);
    EXPECT_EQ(TakeMessages(),
              QStringList({"Be sure at least one layer is checked in the 'Select' column!\r\n\r\nNo layer checked there "
                           "holds locations, so nothing was searched. The layers that hold locations are: Demo Areas, "
                           "Demo Sites."}));

    // With the location layers ticked the same box finds every mapped location.
    form.SetSelectableLayers("Demo Areas|Demo Sites");
    form.ShapeDrawn(mapkit::atInputRectangle, world, QPointF(179, 89));
    const int mapped = Stored("select count(*) from Location where LayerName in ('Demo Sites', 'Demo Areas')").toInt();
    // With no mapped locations the comparison would hold for an empty list too, so that is ruled
    // out first.
    ASSERT_GT(mapped, 0);
    EXPECT_EQ(form.grdSelectedRecords()->Rows() - 1, mapped);
    EXPECT_TRUE(TakeMessages().isEmpty());
}

// Checks the first zoom entry at opening, after a repeated zoom and after a resize, then moves the
// view with the scroll bars.
TEST_F(MapWindowTest, TheZoomListsFirstEntryIsChosenAndShownFittingItsPaneAndScrolls)
{
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Location", QString());
    form.show();
    // The fit depends on the pane's real size, so the window has to be on the screen before the
    // view is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    mapkit::MapWidget* map = form.MapControl1();
    // The demo's settings keep no view: the entry is chosen and the map shows what it names.
    EXPECT_EQ(form.cboZoom()->currentText(), "CONUS (USA)");
    // The box of "CONUS (USA)" fills the pane in one direction and lies inside it in the other.
    const auto fitted = [&] {
        const QRectF view = map->CurrentExtent();
        EXPECT_LE(view.left(), -124.731216 + 1e-6);
        EXPECT_GE(view.right(), -66.980385 - 1e-6);
        EXPECT_LE(view.top(), 24.0 + 1e-6);
        EXPECT_GE(view.bottom(), 49.384365 - 1e-6);
        // The box is 57.750831 degrees wide and 25.384365 high. A view just as wide but 30 high
        // has 0 and about 4.6 to spare; the smaller must be 0, or the view would be larger than
        // needed.
        EXPECT_NEAR(std::min(view.width() - 57.750831, view.height() - 25.384365), 0, 1e-6);
    };
    fitted();
    form.ToolbarClick("Zoom");
    fitted();
    // Wider and lower at once, which changes the pane's shape and can change the direction in
    // which the box fills it.
    form.resize(form.width() + 300, form.height() - 100);
    QApplication::processEvents();
    fitted();

    // The scroll bars stand at the view's place in the world and move the view.
    ASSERT_TRUE(map->ScrollBars());
    QScrollBar* across = map->HorizontalScrollBar();
    ASSERT_TRUE(across->isVisible() && map->VerticalScrollBar()->isVisible());
    // A value strictly between the ends shows that the bar stands at the view's place and not at
    // its start.
    EXPECT_GT(across->value(), 0);
    EXPECT_LT(across->value(), across->maximum());
    const QRectF before = map->CurrentExtent();
    // One page is one view's width, so half a page moves the view by half its width. The bar
    // counts in whole steps, hence the tolerance of a hundredth of the width.
    across->setValue(across->value() + across->pageStep() / 2);
    const QRectF after = map->CurrentExtent();
    EXPECT_NEAR(after.left() - before.left(), before.width() / 2, before.width() / 100);
    // Moving sideways must leave the latitudes alone.
    EXPECT_DOUBLE_EQ(after.top(), before.top());
    map->VerticalScrollBar()->setValue(0);
    // bottom() is the larger y, the northern edge, so the top of the bar has to bring it to 90
    // degrees.
    EXPECT_NEAR(map->CurrentExtent().bottom(), 90, 1e-6) << "the top of the bar is the north edge";
}

TEST_F(MapWindowTest, ZoomListAndCustomZooms)
{
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Location", QString());
    // Every tool button shows a picture of its own, and its name as a tip.
    QSet<QByteArray> pictures;
    for (const char* key : {"ZoomIn", "ZoomOut", "Pan", "Point", "Line", "Rectangle", "Polygon", "Circle", "Ellipse",
                            "ClearSelect", "Refresh", "Zoom"}) {
        SCOPED_TRACE(key);
        // The actions are found by object name, which is the same text that ToolbarClick takes.
        auto* action = form.findChild<QAction*>(key);
        ASSERT_NE(action, nullptr);
        ASSERT_FALSE(action->icon().isNull());
        EXPECT_FALSE(action->toolTip().isEmpty());
        const QImage picture = action->icon().pixmap(24, 24).toImage();
        // The pixels are copied into the set, so they outlast the picture. Equal pictures fall
        // together, and a size of 12 for 12 keys means no two buttons look the same.
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 12);
    form.cboZoom()->setCurrentText("World");
    form.ToolbarClick("Zoom");
    EXPECT_LE(form.MapControl1()->CurrentExtent().left(), -179.9);
    // The arguments are west, east, south, north, unlike MakeRectangle, which takes two corners.
    form.ZoomToBox(-10, 10, -5, 5);
    // Saving twice must not add a second "Restore Custom 2" entry.
    for (int twice = 0; twice < 2; ++twice) {
        form.cboZoom()->setCurrentText("Save Custom 2");
        form.ToolbarClick("Zoom");
    }
    // findText gives the first match. As that is also the last entry, there is only one.
    EXPECT_EQ(form.cboZoom()->findText("Restore Custom 2"), form.cboZoom()->count() - 1);
    EXPECT_EQ(form.cboZoom()->findText("Restore Custom 1"), -1);
    // Going to the world first makes sure that the restored view comes from the saved zoom and was
    // not simply left standing.
    form.cboZoom()->setCurrentText("World");
    form.ToolbarClick("Zoom");
    form.cboZoom()->setCurrentText("Restore Custom 2");
    form.ToolbarClick("Zoom");
    const QRectF view = form.MapControl1()->CurrentExtent();
    EXPECT_NEAR(view.center().x(), 0, 1e-6);
    EXPECT_LE(view.left(), -10 + 1e-6);
    // The left edge has to lie between -20 and -10: far enough out to hold the saved box, but
    // nowhere near the world's -180.
    EXPECT_GE(view.left(), -20);
}

// Raises a certification to level S, prints its map to a PDF and looks for the level in the text.
TEST_F(MapWindowTest, ThePrintoutCarriesTheHighestLevelInBothBanners)
{
    const QString key = MappedCertification();
    // Done before the window opens, so the window finds the level among the records it loads.
    data->Execute("update Certification set AppSecurity = 'S' where " + key);
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Certification", key);
    EXPECT_GE(form.HighestClassification(), 3);
    const QString pdf = made.filePath("map.pdf");
    // Print opens two dialogs within one click, the markings and then the preview, so both
    // handlers must be waiting before it.
    dialogs.OnModal("frmClassificationMarkings", [](QObject* dialog) {
        auto* markings = qobject_cast<frmClassificationMarkings*>(dialog);
        markings->OkButton()->click();
        return 1;
    });
    dialogs.OnModal("frmPrintPreview", [&pdf](QObject* dialog) {
        auto* preview = qobject_cast<frmPrintPreview*>(dialog);
        QString error;
        // The printer belongs to the preview, so the PDF is written inside the handler, while the
        // dialog still exists.
        EXPECT_TRUE(preview->VSPrinter().WritePdf(pdf, &error)) << error.toStdString();
        return 0;
    });
    form.cmdPrint()->click();
    const QString text = testsupport::PdfText(pdf);
    EXPECT_TRUE(text.contains("Certification Location Map"));
    EXPECT_TRUE(text.contains("Legend"));
    // One for the banner at the top and one for that at the bottom.
    EXPECT_GE(text.count("SECRET"), 2) << text.toStdString();
    // The picture of the map made for printing must not stay behind in the data folder.
    EXPECT_FALSE(QFile::exists(QDir(modKavloUtilities::DataPath()).filePath("tmpmap.bmp")));
}

// Opens the window as the tree does, three times: a location is picked, none is chosen, and a new
// one is created. The handlers act as the user; the results are checked from the returned key.
TEST_F(MapWindowTest, TheTreePicksALocationOnTheMapOrCreatesOneDrawnThere)
{
    // Picking: every demo location drawn around, the first listed row chosen.
    QString pickedCity;
    dialogs.OnModal("frmRuroDoz", [&pickedCity](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        EXPECT_EQ(map->windowTitle(), "Select Locations");
        EXPECT_TRUE(map->chkCreate()->isVisibleTo(map));
        // The layer list is off while picking, since an existing location already has its layer;
        // ticking "create" turns it on further down.
        EXPECT_FALSE(map->cboLocationLayer()->isEnabled());
        map->SetSelectableLayers("Demo Sites");
        auto box = mapkit::Geometry::New(mapkit::atRectangle);
        box->MakeRectangle(-179, -89, 179, 89);
        map->ShapeDrawn(mapkit::atInputRectangle, box, QPointF(179, 89));
        FlexGrid* grid = map->grdSelectedRecords();
        map->UseSelectedRecordGeometry(1, false);
        // Read while the window is open, to check later that the key returned belongs to the row
        // that was chosen.
        pickedCity = grid->TextMatrix(1, grid->ColIndex("City"));
        map->cmdOK()->click();
        return 1;
    });
    const frmTreeView::MapLocationPick pick = MapWindows::PickLocationOnMap(nullptr, data, dd.get(), false);
    const QString picked = pick.sqlKey;
    // The key is used as a condition in the queries below, so an empty one would make them
    // meaningless.
    ASSERT_FALSE(picked.isEmpty());
    EXPECT_FALSE(pick.created);
    EXPECT_EQ(Stored("select City from Location where " + picked), pickedCity);
    EXPECT_EQ(Stored("select LayerName from Location where " + picked), "Demo Sites");

    // Nothing chosen: OK refuses; Cancel gives nothing.
    dialogs.OnModal("frmRuroDoz", [](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        // With no row chosen OK leaves the window open and Canceled() true, so the handler still
        // has to click Cancel to get out.
        map->cmdOK()->click();
        EXPECT_TRUE(map->Canceled());
        map->cmdCancel()->click();
        return 0;
    });
    EXPECT_TRUE(MapWindows::PickLocationOnMap(nullptr, data, dd.get(), false).sqlKey.isEmpty());
    EXPECT_TRUE(TakeMessages().join('|').contains("No location selected."));

    // Creating: "Create new Location", a point drawn, its layer chosen.
    const int before = Stored("select count(*) from Location").toInt();
    dialogs.OnModal("frmRuroDoz", [](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        map->chkCreate()->click();
        EXPECT_EQ(map->Mode(), MapLocationStore::ModeCreate);
        EXPECT_TRUE(map->cboLocationLayer()->isEnabled());
        auto point = mapkit::Geometry::New(mapkit::atPoint);
        point->AddPoint(-98.25, 38.5);
        map->ShapeDrawn(mapkit::atInputPoint, point, QPointF(-98.25, 38.5));
        // The layer is found by name, because its place in the list depends on the layers there
        // are.
        map->cboLocationLayer()->setCurrentIndex(map->cboLocationLayer()->findText("Demo Sites"));
        map->cmdOK()->click();
        return 1;
    });
    const frmTreeView::MapLocationPick made = MapWindows::PickLocationOnMap(nullptr, data, dd.get(), false);
    const QString created = made.sqlKey;
    ASSERT_FALSE(created.isEmpty());
    // Tells the caller that the location is new; in the first part, where one was picked, it is
    // false.
    EXPECT_TRUE(made.created);
    EXPECT_EQ(Stored("select count(*) from Location").toInt(), before + 1);
    EXPECT_EQ(Stored("select LayerName from Location where " + created), "Demo Sites");
    EXPECT_EQ(Stored("select Latitude from Location where " + created), "38.5");
}

// The map's view runs on past 180 degrees: a location drawn or clicked there is stored where it
// lies on the globe, and one drawn across the 180 degree meridian is refused in words.
TEST_F(MapWindowTest, ALocationDrawnOrClickedPast180DegreesIsStoredBetween180WAnd180E)
{
    // Created from the tree: a point in the margin right of Alaska.
    dialogs.OnModal("frmRuroDoz", [](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        map->chkCreate()->click();
        auto point = mapkit::Geometry::New(mapkit::atPoint);
        // 193.60691 is 360 degrees more than -166.39309, so the point lies at about 166.4 W, and
        // that is the value expected in the row and in the feature.
        point->AddPoint(193.60691, 61.5);
        map->ShapeDrawn(mapkit::atInputPoint, point, QPointF(193.60691, 61.5));
        map->cboLocationLayer()->setCurrentIndex(map->cboLocationLayer()->findText("Demo Sites"));
        map->cmdOK()->click();
        return 1;
    });
    const QString created = MapWindows::PickLocationOnMap(nullptr, data, dd.get(), false).sqlKey;
    ASSERT_FALSE(created.isEmpty());
    EXPECT_NEAR(Stored("select Longitude from Location where " + created).toDouble(), -166.39309, 1e-6);
    QString label;
    // The layer's feature is checked as well as the row, since both are stored and must agree.
    const auto feature = modRuroDozUtilities::GetGeometryInMapDb(
        "Demo Sites", Stored("select LocationID from Location where " + created).toInt(), label, clsLocationGeometry::Point);
    EXPECT_NEAR(feature->AltaGeometry()->x(), -166.39309, 1e-6);
    EXPECT_TRUE(TakeMessages().isEmpty());

    // Edited: a box across the meridian is refused and the point stays; a click past 180 moves it
    // to where that lies on the globe.
    rights.AddAccessRight("Certifier");
    frmRuroDoz form;
    OpenShown(form, MapLocationStore::ModeEdit, "Location", created);
    auto box = mapkit::Geometry::New(mapkit::atRectangle);
    // From 175 to 185 degrees, so the box has the 180 degree meridian in its middle.
    box->MakeRectangle(175, 60, 185, 62);
    form.ShapeDrawn(mapkit::atInputRectangle, box, QPointF(185, 62));
    const QStringList told = TakeMessages();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The shape drawn crosses the 180 degree meridian")) << told[0].toStdString();
    // A refused shape must not replace the geometry, so the editor still holds the point stored
    // above.
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Point);
    EXPECT_NEAR(form.ToolGeom()->AltaGeometry()->x(), -166.39309, 1e-6);
    mapkit::MapWidget* map = form.MapControl1();
    // West, east, south, north: the view runs from 150 to 230 degrees and so takes in the place
    // past 180 that is clicked next.
    form.ZoomToBox(150, 230, 40, 80);
    // 200 degrees is 160 W on the globe. The place is turned into a screen position, because the
    // map reports the mouse in pixels.
    const QPointF pixel = map->WorldToScreen(QPointF(200, 63));
    // The signals are emitted as the map does for a real mouse: the move must show the wrapped
    // longitude in the editor, and the press then takes the point.
    emit map->MouseMove(Qt::NoButton, Qt::NoModifier, pixel);
    EXPECT_NEAR(form.GeometryEditor()->Longitude(), -160, 0.5);
    emit map->MouseDown(Qt::LeftButton, Qt::NoModifier, pixel);
    dialogs.Answer(vbOK);   // "Store changes?"
    form.cmdOK()->click();
    EXPECT_TRUE(form.LocationChanged());
    // Half a degree of tolerance leaves room for the way from degrees to pixels and back.
    EXPECT_NEAR(Stored("select Longitude from Location where " + created).toDouble(), -160, 0.5);
    EXPECT_NEAR(Stored("select Latitude from Location where " + created).toDouble(), 63, 0.5);
}

// Draws an area for a query condition, runs the query with it, then opens the condition again and
// cancels.
TEST_F(MapWindowTest, AnAreaDrawnForAQueryFindsTheLocationsInsideIt)
{
    // One demo site and a box of a tenth of a degree around it.
    const QString id = Stored("select min(LocationID) from Location where LayerName = 'Demo Sites'");
    const double lat = Stored("select Latitude from Location where LocationID = " + id).toDouble();
    const double lon = Stored("select Longitude from Location where LocationID = " + id).toDouble();
    dialogs.OnModal("frmRuroDoz", [&](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        EXPECT_EQ(map->windowTitle(), "Query Locations");
        map->SetSelectableLayers("Demo Sites");
        auto box = mapkit::Geometry::New(mapkit::atRectangle);
        // 0.05 degree to each side, so the site lies in the middle and the box holds it alone, as
        // the single hit below shows.
        box->MakeRectangle(lon - 0.05, lat - 0.05, lon + 0.05, lat + 0.05);
        map->ShapeDrawn(mapkit::atInputRectangle, box, QPointF(lon + 0.05, lat + 0.05));
        map->cmdOK()->click();
        return 1;
    });
    clsGeoselectData selection;
    // EditSelection returns true after OK and has then filled in the selection. After Cancel it
    // returns false, as the last part shows.
    ASSERT_TRUE(MapWindows::QuerySelector().EditSelection(nullptr, data, dd.get(), selection));
    EXPECT_TRUE(selection.Layers.contains("Demo Sites"));
    EXPECT_FALSE(selection.GeometryDescription.isEmpty());

    QString error;
    // The hits go into the table named here. ReadHits reads them back, and the test drops the
    // table itself when it is done.
    ASSERT_TRUE(QueryMapSelection::PerformSelect(data, selection, "TmpMapQuery1", error)) << error.toStdString();
    const QList<MapGeoSelect::Hit> hits = MapGeoSelect::ReadHits(data, "TmpMapQuery1");
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits.first().locationId, id.toInt());
    MapGeoSelect::DropHitTable(data, "TmpMapQuery1");

    // Changing the condition opens on its area and layers; Cancel leaves it as it was.
    const clsGeoselectData kept = selection;
    dialogs.OnModal("frmRuroDoz", [](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        EXPECT_EQ(map->ToolGeom()->GeometryType(), clsLocationGeometry::Box);
        // The stored area is searched again on opening, so its one location is already listed.
        EXPECT_EQ(map->grdSelectedRecords()->Rows() - 1, 1);
        map->cmdCancel()->click();
        return 0;
    });
    EXPECT_FALSE(MapWindows::QuerySelector().EditSelection(nullptr, data, dd.get(), selection));
    EXPECT_EQ(selection.Geometry, kept.Geometry);
}

// Tries to delete a layer with locations and an empty one in the same way; only the empty one may
// go, with its files.
TEST_F(MapWindowTest, AnEmptyLayerIsDeletedFromTheLegendAndOneWithLocationsIsNot)
{
    // Creates a layer with no features in it, the one that may be deleted.
    ASSERT_TRUE(modRuroDozUtilities::CreateNewShapeFile("Spare Sites", mapkit::atPoint));
    {
        // Without the rights the buttons stay off.
        frmRuroDoz form;
        Open(form, MapLocationStore::ModeDisplay, "Location", QString());
        EXPECT_FALSE(form.ctlLegend()->cmdAddLayer()->isEnabled());
    }
    // The right is added before the second window opens, and that window has the button on.
    rights.AddAccessRight("Certifier");
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeDisplay, "Location", QString());
    ctlRuroDozLegend* legend = form.ctlLegend();
    EXPECT_TRUE(legend->cmdAddLayer()->isEnabled());
    // The layer with locations comes first and gives the one message expected below; the empty one
    // is deleted without a word.
    for (const char* name : {"Demo Sites", "Spare Sites"}) {
        // Looked up anew on each turn, since rows can move when a layer goes.
        const int row = legend->LayerNameToIndex(name);
        ASSERT_GT(row, 0) << name;
        // The row is made current and then clicked, because the legend's buttons act on the row
        // the user chose.
        legend->LegendGrid()->SetRow(row);
        legend->ClickCell(row, ctlRuroDozLegend::colName);
        legend->cmdDeleteLayer()->click();
    }
    EXPECT_EQ(TakeMessages(), QStringList({"Layer must be empty before it can be deleted."}));
    EXPECT_GT(legend->LayerNameToIndex("Demo Sites"), 0);
    // -1 means that no layer has this name any more.
    EXPECT_EQ(legend->LayerNameToIndex("Spare Sites"), -1);
    const QDir map(QDir(modKavloUtilities::DataPath()).filePath("Map"));
    // The layer's files go as well as its legend row, while those of Demo Sites stay.
    EXPECT_FALSE(QFile::exists(map.filePath("Spare Sites.shp")));
    EXPECT_FALSE(QFile::exists(map.filePath("Spare Sites.dbf")));
    EXPECT_TRUE(QFile::exists(map.filePath("Demo Sites.shp")));
}

// Every road to the map acts with the user's rights: a certifier adds and deletes layers on the
// map the tree opens to pick a location, and on the one a query condition is drawn on.
TEST_F(MapWindowTest, ACertifierMayChangeLayersOnEveryRoadToTheMap)
{
    rights.AddAccessRight("Certifier");
    // Each entry is a name for the failure output and a function that opens the map in its own
    // way. Both windows are cancelled, so one returns an empty key and the other false.
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
        {"the tree's Add From Map",
         [this] { EXPECT_TRUE(MapWindows::PickLocationOnMap(nullptr, data, dd.get(), false).sqlKey.isEmpty()); }},
        {"a query's drawn area",
         [this] {
             clsGeoselectData selection;
             EXPECT_FALSE(MapWindows::QuerySelector().EditSelection(nullptr, data, dd.get(), selection));
         }},
    };
    for (const auto& [road, open] : roads) {
        SCOPED_TRACE(road);
        // Cancel gives the same result as a window that never opened, so the flag is needed to
        // show that the checks in the handler ran.
        bool shown = false;
        // Set anew for each road, as each one opens its own window.
        dialogs.OnModal("frmRuroDoz", [&shown](QObject* dialog) {
            auto* map = qobject_cast<frmRuroDoz*>(dialog);
            ctlRuroDozLegend* legend = map->ctlLegend();
            EXPECT_TRUE(legend->cmdAddLayer()->isEnabled());
            const int row = legend->LayerNameToIndex("Demo Sites");
            legend->LegendGrid()->SetRow(row);
            legend->ClickCell(row, ctlRuroDozLegend::colName);
            EXPECT_TRUE(legend->cmdDeleteLayer()->isEnabled());
            shown = true;
            // Leaves by Cancel, so the legend's buttons are checked but no layer is changed.
            map->cmdCancel()->click();
            return 0;
        });
        open();
        EXPECT_TRUE(shown);
    }
}

// Chooses a row, clears the selection and expects the choice to be gone too, so that OK has
// nothing to hand back.
TEST_F(MapWindowTest, ClearSelectAllEmptiesTheGridSoNoListedRowCanBePicked)
{
    frmRuroDoz form;
    Open(form, MapLocationStore::ModePickOnly, "Location", QString());
    SelectWorld(form, "Demo Sites");
    FlexGrid* grid = form.grdSelectedRecords();
    // More than two rows means the heading and at least two locations, so emptying the grid is a
    // visible change.
    ASSERT_GT(grid->Rows(), 2);
    form.UseSelectedRecordGeometry(1, false);
    // A row must really be chosen here, or the empty key after clearing would show nothing.
    ASSERT_FALSE(form.LogicalRecordSqlKey().isEmpty());
    // Collects the headings the user can see, to compare them before and after the clearing.
    const auto headings = [grid] {
        QStringList shown;
        for (int c = 0; c < grid->Cols(); ++c)
            if (!grid->ColHidden(c))
                shown << grid->TextMatrix(0, c);
        return shown;
    };
    const QStringList before = headings();
    ASSERT_TRUE(before.contains("City/Area")) << before.join('|').toStdString();

    form.ToolbarClick("ClearSelect");
    EXPECT_EQ(HighlightedFeatures(form), 0);
    EXPECT_EQ(grid->Rows(), 1);   // the heading alone, with its captions
    EXPECT_EQ(headings(), before);
    // Emptying the grid must not bring the hidden column into view.
    EXPECT_TRUE(grid->ColHidden(grid->ColIndex("LocationID")));
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Empty);
    EXPECT_TRUE(form.LogicalRecordSqlKey().isEmpty());
    form.cmdOK()->click();
    // OK is refused without a chosen row, so Canceled() is still true.
    EXPECT_TRUE(form.Canceled());
    EXPECT_TRUE(TakeMessages().join('|').contains("No location selected."));
}

// Finds some locations first, then applies a geometry that is refused, and compares list and
// highlights with what they were.
TEST_F(MapWindowTest, AGeometryTooComplexToQueryLeavesTheListAndTheHighlightsAsTheyWere)
{
    frmRuroDoz form;
    OpenShown(form, MapLocationStore::ModePickOnly, "Location", QString());
    SelectWorld(form, "Demo Sites|Demo Areas");
    FlexGrid* grid = form.grdSelectedRecords();
    ASSERT_GT(grid->Rows(), 2);
    // Rows, first location and number of highlights are noted before the refused query, for
    // comparison after it.
    const int rows = grid->Rows();
    const QString firstRow = grid->TextMatrix(1, grid->ColIndex("LocationID"));
    const int highlighted = HighlightedFeatures(form);
    ASSERT_GT(highlighted, 0);

    // A ring of 3000 points, applied in the geometry editor.
    QStringList pairs;
    // The 2999 points lie on an ellipse around 100 W, 40 N, 20 degrees to each side and 10 up and
    // down. Closing it makes 3000, the smallest number that is refused.
    for (int i = 0; i < 2999; ++i) {
        const double a = 2 * M_PI * i / 2999;
        pairs << QString::number(-100 + 20 * std::cos(a), 'g', 12) + "," + QString::number(40 + 10 * std::sin(a), 'g', 12);
    }
    // The first pair is repeated as text, so the ring closes on exactly the same numbers.
    pairs << pairs.first();
    form.SetToolGeomGml("<gml:LinearRing><gml:coordinates>" + pairs.join(' ') + "</gml:coordinates></gml:LinearRing>");
    ASSERT_EQ(form.ToolGeom()->AltaGeometry()->PointCount(), 3000);
    // A disabled button would ignore the click, and the unchanged list would then mean nothing.
    ASSERT_TRUE(form.GeometryEditor()->cmdApply()->isEnabled());
    form.GeometryEditor()->cmdApply()->click();
    EXPECT_EQ(TakeMessages(), QStringList({"This geometry of 3000 points is too complex to use in a geographic "
                                           "query.\r\n\r\nCreate or choose a geometry with less than 3000 points."}));
    EXPECT_EQ(grid->Rows(), rows);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex("LocationID")), firstRow);
    // Had the old highlights been cleared before the geometry was refused, the number would differ
    // here.
    EXPECT_EQ(HighlightedFeatures(form), highlighted);
}

TEST_F(MapWindowTest, TheBlankLocationLayerEntryEmptiesTheEditedGeometry)
{
    frmRuroDoz form;
    OpenShown(form, MapLocationStore::ModeEdit, "Location", FirstDemoSite());
    QComboBox* layers = form.cboLocationLayer();
    // The blank entry has to be the first, since Home is what reaches it below.
    ASSERT_EQ(layers->itemText(0), "");
    ASSERT_EQ(layers->currentText(), "Demo Sites");
    layers->setFocus();
    // Choosing a layer changes nothing else.
    QTest::keyClick(layers, Qt::Key_End);
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Point);
    // The blank entry: the editor is emptied.
    QTest::keyClick(layers, Qt::Key_Home);
    EXPECT_EQ(layers->currentIndex(), 0);
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Empty);
    EXPECT_TRUE(form.GeometryEditor()->Gml().isEmpty());
    EXPECT_EQ(form.GeometryEditor()->cboType()->currentText(), "Empty");
}

// Moves the mouse over the map and then over each pane in turn, and expects the editor to go back
// to the location's own latitude every time.
TEST_F(MapWindowTest, TheMouseLeavingTheMapOverAnyOtherPaneShowsTheCurrentPointAgain)
{
    frmRuroDoz form;
    OpenShown(form, MapLocationStore::ModeEdit, "Location", FirstDemoSite());
    ctlGeometryEditor* editor = form.GeometryEditor();
    // The latitude of the stored point, to which the field has to return.
    const double latitude = editor->Latitude();
    auto* splitter = form.findChild<QSplitter*>("SSSplitter1");
    ASSERT_TRUE(splitter);
    // Grids are entered by their viewports, which get the mouse events. In a QSplitter the handle
    // with index 1 is the bar between the first two panes.
    struct Case {
        const char* name;
        QWidget* over;
    } cases[] = {
        {"the legend's grid", form.ctlLegend()->LegendGrid()->viewport()},
        {"the legend", form.ctlLegend()},
        {"the selected records", form.grdSelectedRecords()->viewport()},
        {"the splitter's bar", splitter->handle(1)},
        {"the legend's frame", form.findChild<QFrame*>("fraLegend")},
        {"the records' frame", form.findChild<QFrame*>("fraSelectedRecords")},
        {"the editor's frame", form.fraGeometryEditor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // findChild gives null for a name it does not find, and the event below needs a real
        // widget.
        ASSERT_TRUE(c.over);
        // Over the map the field follows the mouse ...
        mapkit::MapWidget* map = form.MapControl1();
        emit map->MouseMove(Qt::NoButton, Qt::NoModifier, QPointF(map->width() / 4.0, map->height() / 4.0));
        // Were the map's position on the same latitude, the check after leaving would pass without
        // anything having been put back.
        ASSERT_NE(editor->Latitude(), latitude);
        // ... and back on the point once the mouse is elsewhere.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), c.over->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Sent straight to the pane, as Qt would do for a mouse that has left the map.
        QApplication::sendEvent(c.over, &move);
        EXPECT_DOUBLE_EQ(editor->Latitude(), latitude);
    }
}

// Two programs work on one location: this window opens first, the other program stores, and this
// window's later store must be refused.
TEST_F(MapWindowTest, ALocationAnotherProgramStoredSinceTheWindowOpenedIsNotStoredOver)
{
    rights.AddAccessRight("Certifier");
    const QString id = Stored("select min(LocationID) from Location where LayerName = 'Demo Sites'");
    const QString key = "LocationID = " + id;
    // Read before either side changes anything. It is given to the other program and later shows
    // that the refused move was not stored.
    const double longitude = Stored("select Longitude from Location where " + key).toDouble();
    // Both programs show the location; this one first.
    frmRuroDoz form;
    // The window has to be open before the other program stores, so that it holds the older state.
    Open(form, MapLocationStore::ModeEdit, "Location", key);
    // The other program changes the latitude and stores it.
    QProcess other;
    // A real second process stores the row. Seventeen digits bring a double back unchanged, so
    // only the latitude differs afterwards.
    other.start(QStringLiteral(KAVLO_LOCATION_STORER),
                {modKavloUtilities::DataPath(), key, "41.5", QString::number(longitude, 'g', 17)});
    // The store must be finished before this window tries its own; a minute is allowed for it.
    ASSERT_TRUE(other.waitForFinished(60000));
    ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    ASSERT_EQ(Stored("select Latitude from Location where " + key), "41.5");

    // This one, still showing the old point, moves it east and stores: refused as the property
    // grid refuses it, and the other program's latitude stays.
    const double latitude = form.ToolGeom()->AltaGeometry()->y();
    auto moved = mapkit::Geometry::New(mapkit::atPoint);
    moved->AddPoint(longitude + 1, latitude);
    form.ShapeDrawn(mapkit::atInputPoint, moved, QPointF(longitude + 1, latitude));
    dialogs.Answer(vbOK);   // "Store changes?"
    form.cmdOK()->click();
    const QStringList shown = TakeMessages();
    // Two messages in order: the question, answered with OK, and then the refusal.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].contains("Store changes?"));
    EXPECT_TRUE(shown[1].startsWith("This Location was changed by another user or program since you opened it, so "
                                    "your changes were not stored."))
        << shown[1].toStdString();
    EXPECT_EQ(Stored("select Latitude from Location where " + key), "41.5");
    EXPECT_DOUBLE_EQ(Stored("select Longitude from Location where " + key).toDouble(), longitude);
    QString label;
    const auto feature = modRuroDozUtilities::GetGeometryInMapDb("Demo Sites", id.toInt(), label, clsLocationGeometry::Point);
    // The feature also has the other program's latitude, so a refused store must leave the layer
    // alone and not just the row.
    EXPECT_DOUBLE_EQ(feature->AltaGeometry()->y(), 41.5);
    EXPECT_DOUBLE_EQ(feature->AltaGeometry()->x(), longitude);
    EXPECT_TRUE(broadcasts.sent.isEmpty());
    // The window stays open with the edit and its map, for the user to note it and cancel.
    EXPECT_TRUE(form.Canceled());
    EXPECT_FALSE(form.LocationChanged());
    EXPECT_GT(form.MapControl1()->LayerCount(), 0);
    // The longitude moved by one degree is still in the window, though not in the database.
    EXPECT_DOUBLE_EQ(form.ToolGeom()->AltaGeometry()->x(), longitude + 1);

    // Opened again, it stores over what it now shows.
    frmRuroDoz again;
    // The new window reads the row as it now is, so the same shape goes through without a refusal.
    Open(again, MapLocationStore::ModeEdit, "Location", key);
    again.ShapeDrawn(mapkit::atInputPoint, moved, QPointF(longitude + 1, latitude));
    dialogs.Answer(vbOK);
    again.cmdOK()->click();
    EXPECT_TRUE(again.LocationChanged());
    EXPECT_DOUBLE_EQ(Stored("select Longitude from Location where " + key).toDouble(), longitude + 1);
}

// Starts with a saved view far from the location and expects the window to move the view to the
// point instead of stretching it to hold both.
TEST_F(MapWindowTest, DisplayOnMapOfASinglePointCentresASavedViewThatDoesNotShowIt)
{
    // The saved view lies over Europe; Harbor Point is in Virginia.
    clsLocationGeometry saved;
    saved.GeometryType(clsLocationGeometry::Box);
    // Longitudes 0 to 20 and latitudes 40 to 50, a view 20 degrees wide.
    saved.AltaGeometry()->MakeRectangle(0, 40, 20, 50);
    IniFile ini;
    ini.SectionName("MapZooms");
    // The view is stored as the box's GML in the settings, where the window finds it on opening.
    ini.WriteString("LastZoom", saved.Gml());
    const QString harbor = "LocationID = " + Stored("select LocationID from Location where City = 'Harbor Point'");
    frmRuroDoz form;
    OpenShown(form, MapLocationStore::ModeDisplay, "Location", harbor);
    ASSERT_EQ(HighlightedFeatures(form), 1);
    const QRectF view = form.MapControl1()->CurrentExtent();
    EXPECT_NEAR(view.center().x(), -76.3302, 1e-3);
    EXPECT_NEAR(view.center().y(), 36.9461, 1e-3);
    // Reaching from 76 W to 20 E would take about 96 degrees, so a width below 40 shows that the
    // view was moved and not widened.
    EXPECT_LT(view.width(), 40) << "the view keeps its size instead of reaching over the ocean";
}

TEST_F(MapWindowTest, EditingALocationWhoseLayerHasNoFeatureOfItSaysItIsNotOnTheMap)
{
    rights.AddAccessRight("Certifier");
    // Fairbanks is a point of Demo Sites; the areas' layer has no feature of it.
    const QString id = Stored("select LocationID from Location where City = 'Fairbanks'");
    // Only the row is changed, and the feature stays where it is. Row and layer then disagree,
    // which is the case under test.
    data->Execute("update Location set LayerName = 'Demo Areas' where LocationID = " + id);
    frmRuroDoz form;
    Open(form, MapLocationStore::ModeEdit, "Location", "LocationID = " + id);
    const QStringList shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].startsWith("This Location is not currently on the map")) << shown[0].toStdString();
    // The editor holds the point made from its coordinates, on a layer that takes points.
    EXPECT_EQ(form.ToolGeom()->GeometryType(), clsLocationGeometry::Point);
    // The row names Demo Areas, but the geometry is a point, so the window chooses the layer that
    // takes points.
    EXPECT_EQ(form.cboLocationLayer()->currentText(), "Demo Sites");
}


// Select Locations, the coordinates typed: a latitude the field refuses, Tab, and at once a
// longitude (the keys sent to the widget with the focus, as the keyboard sends them). Tab goes to
// the longitude's box, nothing pops up to swallow the keys typed next, and the pointer moving over
// the map leaves the typed texts alone. Apply then says why the latitude is not taken, applies
// nothing and goes back to it; OK of the window does the same.
TEST_F(MapWindowTest, KeysTypedIntoTheLongitudeAfterARefusedLatitudeAreKept)
{
    // The handler only collects, and most checks come after the window has closed, so these have
    // to be declared outside it.
    QStringList typed, saidAtTab, saidAtApply, saidAtOK;
    QWidget* focusAfterApply = nullptr;
    QLineEdit* latitudeBox = nullptr;
    // The two start out different, so the comparison at the end cannot pass when the handler never
    // ran.
    double latitudeBefore = 0, latitudeAfter = 1;
    dialogs.OnModal("frmRuroDoz", [&](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        EXPECT_EQ(map->windowTitle(), "Select Locations");
        map->show();
        map->activateWindow();
        // Keys go to QApplication::focusWidget(), which is null as long as no window is active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(map));
        ctlGeometryEditor* editor = map->GeometryEditor();
        // A point, to be placed by its coordinates.
        editor->cboType()->setCurrentIndex(1);
        // Emitted by hand, since setting the index does not emit activated; entry 1 is the point.
        emit editor->cboType()->activated(1);
        latitudeBefore = editor->Latitude();
        StdUnits2* field = editor->sutCoord();
        latitudeBox = field->ValueBox2();
        QTest::mouseClick(latitudeBox, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), latitudeBox);
        TakeMessages();
        latitudeBox->selectAll();
        // The keys go to the widget with the focus, not to the box by name, so a message that took
        // the focus would swallow them and the texts below would differ.
        QTest::keyClicks(QApplication::focusWidget(), "95 0 0 N");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), field->ValueBox()) << "Tab goes from the latitude to the longitude";
        field->ValueBox()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "12 30 0 W");
        // Lets anything posted by leaving the box run, so a late message would be found in
        // saidAtTab.
        QApplication::processEvents();
        saidAtTab = TakeMessages();
        mapkit::MapWidget* mapControl = map->MapControl1();
        // Two different positions, so the map has a real movement to report while the typed texts
        // stand in the boxes.
        for (const QPoint at : {QPoint(40, 40), QPoint(80, 60)}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), mapControl->mapToGlobal(QPointF(at)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(mapControl, &move);
        }
        // Latitude first, then longitude, read before Apply, so this is what the mouse moves left
        // in the boxes.
        typed = {field->ValueBox2()->text(), field->ValueBox()->text()};
        editor->cmdApply()->click();
        saidAtApply = TakeMessages();
        // Noted at once, because the clicks on OK and Cancel that follow can move the focus again.
        focusAfterApply = QApplication::focusWidget();
        latitudeAfter = editor->Latitude();
        map->cmdOK()->click();
        saidAtOK = TakeMessages();
        // OK was refused and the window is still open, so Cancel ends it and the key returned is
        // empty.
        map->cmdCancel()->click();
        return 0;
    });
    EXPECT_TRUE(MapWindows::PickLocationOnMap(nullptr, data, dd.get(), false).sqlKey.isEmpty());
    EXPECT_EQ(saidAtTab, QStringList{});
    // Both texts must be exactly as typed: neither reformatted nor replaced by the map's position.
    EXPECT_EQ(typed, (QStringList{"95 0 0 N", "12 30 0 W"}));
    ASSERT_EQ(saidAtApply.size(), 1) << saidAtApply.join(" | ").toStdString();
    EXPECT_TRUE(saidAtApply[0].contains("latitude \"95 0 0 N\"")) << saidAtApply[0].toStdString();
    // The window is gone by now, so the two pointers are only compared and not used.
    EXPECT_EQ(focusAfterApply, latitudeBox);
    EXPECT_DOUBLE_EQ(latitudeAfter, latitudeBefore);
    ASSERT_EQ(saidAtOK.size(), 1) << saidAtOK.join(" | ").toStdString();
    EXPECT_TRUE(saidAtOK[0].contains("latitude \"95 0 0 N\"")) << saidAtOK[0].toStdString();
}
