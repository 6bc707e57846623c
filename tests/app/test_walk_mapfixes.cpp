// The map as its user meets it in the program: the map window opens on the view its zoom list
// names, fitted to its pane, with scroll bars; Add From Map says which layers to tick when no ticked
// layer holds locations, and finds the ticked layer's locations; the geometry editor says why it
// does not take a latitude of 95; the image information refuses empty values; a picture whose
// world file cannot place it is left out of the map with the reason; a location created on the map
// and given up leaves nothing behind.
#include "ProgramWalk.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "app/ProgramWindows.h"
#include "approval/ui/frmCertify.h"
#include "controls/StdUnitsCatalog.h"
#include "controls/ui/StdUnits2.h"
#include "map/MapLayerFiles.h"
#include "map/MapLocationStore.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/frmAddLayer.h"
#include "map/ui/frmAddLocation.h"
#include "map/ui/frmMapImageInfo.h"
#include "map/ui/frmRuroDoz.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Connection.h"
#include "platform/grid/FlexGrid.h"
#include "platform/mapkit/ShapeLayer.h"
#include "platform/mapkit/ui/MapWidget.h"
#include "shell/clsAccessRights.h"
#include "editors/ui/ctlRecordEditor.h"
#include "platform/db/Recordset.h"
#include "tree/ui/frmTreeView.h"

namespace {

class WalkMapFixes : public ProgramWalk
{
protected:
    QStringList Messages()
    {
        QStringList out;
        const auto& shown = dialogs.Shown();
        for (int i = seenDialogs; i < int(shown.size()); ++i)
            if (shown[i].kind == QLatin1String("MsgBox"))
                out << shown[i].text;
        seenDialogs = int(shown.size());
        return out;
    }
    // Fairbanks (location 9) on the demo's site layer.
    void PutFairbanksOnTheMap()
    {
        window->Connection()->Execute("update Location set LayerName = 'Demo Sites' where LocationID = 9");
        auto point = std::make_shared<clsLocationGeometry>();
        point->Gml("<gml:Point><gml:coordinates>-147.849,64.8593</gml:coordinates></gml:Point>");
        ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb("Demo Sites", 9, *point, "Fairbanks"));
    }
    // The features of a layer as it lies on disk.
    static int LayerFeatures(const QString& name)
    {
        mapkit::ShapeLayer layer;
        QString error;
        return layer.Open(MapLayerFiles::LayerPath(name), error) ? layer.FeatureCount() : -1;
    }
    // Shows the map window as the program does and checks what every opening must show.
    void CheckOpening(frmRuroDoz* map)
    {
        map->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(map));
        CheckHeadings(map, map->windowTitle());
        mapkit::MapWidget* m = map->MapControl1();
        EXPECT_TRUE(m->HorizontalScrollBar() && m->HorizontalScrollBar()->isVisible()) << "scroll bars";
        EXPECT_TRUE(m->VerticalScrollBar() && m->VerticalScrollBar()->isVisible());
        // The zoom list's first entry is chosen (without zooming: the view is the one the set-up
        // gave), and it fits CONUS to the pane.
        EXPECT_EQ(map->cboZoom()->currentText(), "CONUS (USA)");
        const QRectF given = m->RequestedExtent();
        map->ToolbarClick("Zoom");
        const QRectF view = m->CurrentExtent();
        EXPECT_LT(view.width(), 120);
        EXPECT_LE(view.left(), -124.7);
        EXPECT_GE(view.right(), -66.980385 - 1e-6);
        EXPECT_GT(m->Transform().PixelsPerDegree(), 5);
        m->SetCurrentExtent(given);   // as the user found it
    }
};

TEST_F(WalkMapFixes, AddFromMapSaysWhichLayersToTickAndFindsTheTickedLayersLocations)
{
    PutFairbanksOnTheMap();
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    QString selectable;
    int found = -1;
    QStringList told;
    int maps = 0;
    dialogs.OnModal("frmRuroDoz", [&](QObject* o) {
        auto* map = qobject_cast<frmRuroDoz*>(o);
        ++maps;
        CheckOpening(map);
        auto world = mapkit::Geometry::New(mapkit::atRectangle);
        world->MakeRectangle(-179, -89, 179, 89);
        // The walk's settings tick no layer: a select says which layers to tick.
        selectable = map->SelectableLayers();
        map->ShapeDrawn(mapkit::atInputRectangle, world, QPointF(179, 89));
        told << Messages();
        // The user ticks the layer named and draws again, then picks Fairbanks.
        map->SetSelectableLayers("Demo Sites");
        map->ShapeDrawn(mapkit::atInputRectangle, world, QPointF(179, 89));
        found = map->grdSelectedRecords()->Rows() - 1;
        told << Messages();
        FlexGrid* g = map->grdSelectedRecords();
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex("City")) == "Fairbanks")
                g->SetRow(r);
        map->cmdOK()->click();
        return int(ModalAccepted);
    });
    QString chosen;
    dialogs.OnModal("frmAddLocation", [&](QObject* o) {
        auto* d = static_cast<frmAddLocation*>(o);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        d->cmdAddFromMap()->click();
        chosen = d->lblLocationName()->text();
        d->cmdCancel()->click();
        return int(ModalRejected);
    });
    dialogs.OnModal("frmCertify", [&](QObject* d) {
        auto* w = static_cast<frmCertify*>(d);
        w->show();
        w->AddLocationButton()->click();
        w->CloseButton()->click();
        return int(ModalAccepted);
    });
    const int row = view->FindNodeByEntity("Operating Characteristics");
    ASSERT_GE(row, 0);
    ClickNode(view, row);
    ASSERT_EQ(maps, 1);
    EXPECT_FALSE(selectable.contains("Demo Sites")) << selectable.toStdString();
    EXPECT_GE(found, 1);
    EXPECT_TRUE(chosen.contains("Fairbanks")) << chosen.toStdString();
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    EXPECT_TRUE(told[0].startsWith("Be sure at least one layer is checked in the 'Select' column!"));
    EXPECT_TRUE(told[0].contains("Demo Sites")) << told[0].toStdString();
    Finish();
}

TEST_F(WalkMapFixes, TheGeometryEditorSaysWhyALatitudeOf95IsNotTakenAndTheImageInformationRefusesEmptyValues)
{
    PutFairbanksOnTheMap();
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    const int location = view->FindNode("Station Location", "LocationID = 9");
    ASSERT_GE(location, 0);
    QString latitudeTold;
    double latitudeKept = 0;
    QStringList imageTold;
    bool imageAccepted = true;
    const QString image = QDir(folder).filePath("scan.bmp");
    QImage(16, 8, QImage::Format_RGB32).save(image, "BMP");
    dialogs.OnModal("frmMapImageInfo", [&](QObject* o) {
        auto* info = static_cast<frmMapImageInfo*>(o);
        info->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(info));
        CheckDialogSize(info);
        info->cmdOK()->click();
        imageTold << Messages();
        imageAccepted = !info->Canceled();
        return int(ModalRejected);
    });
    dialogs.OnModal("frmAddLayer", [&](QObject* o) {
        auto* add = static_cast<frmAddLayer*>(o);
        add->ChooseFile(image);
        add->txtLayerName()->setText("Scan");
        add->cmdOK()->click();
        return int(ModalRejected);
    });
    dialogs.OnModal("frmRuroDoz", [&](QObject* o) {
        auto* map = qobject_cast<frmRuroDoz*>(o);
        CheckOpening(map);
        EXPECT_EQ(map->Mode(), MapLocationStore::ModeEdit);
        ctlGeometryEditor* editor = map->GeometryEditor();
        editor->sutCoord()->SetDefaultDisplayUnits(StdUnits::suSignedDecimalDegrees);
        QLineEdit* latitude = editor->sutCoord()->ValueBox2();
        latitude->setFocus();
        latitude->selectAll();
        QTest::keyClicks(latitude, "95");
        editor->cmdApply()->click();
        QApplication::processEvents();
        const QStringList told = Messages();
        latitudeTold = told.value(0);
        latitudeKept = editor->AltaGeometry()->y();
        map->ctlLegend()->cmdAddLayer()->click();
        map->cmdCancel()->click();
        return int(ModalRejected);
    });
    view->Tree()->SetRow(location);
    QApplication::processEvents();
    window->ActionMgr()->DoClick("LocationEditOnMap");
    EXPECT_TRUE(latitudeTold.contains("latitude \"95\"") && latitudeTold.contains("90 S and 90 N"))
        << latitudeTold.toStdString();
    EXPECT_NEAR(latitudeKept, 64.8593, 1e-9);
    ASSERT_FALSE(imageTold.isEmpty());
    EXPECT_TRUE(imageTold[0].startsWith("Enter the upper left corner")) << imageTold[0].toStdString();
    EXPECT_FALSE(imageAccepted);
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("Map/Scan.bmw")));
    Finish();
}

// A location created on the map for a stage and given up before it has its required name goes
// with its stage link and its map feature.
TEST_F(WalkMapFixes, ALocationCreatedOnTheMapAndGivenUpLeavesNothingBehind)
{
    PutFairbanksOnTheMap();
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 1");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    const int stage = view->FindNode("Certification Stage", "CertificationStageID = 13");
    ASSERT_GE(stage, 0);
    const auto count = [this](const QString& sql) { return CStr(ddrs::Scalar(window->Connection(), sql)); };
    const QString locations = count("select count(*) from Location");
    const QString links = count("select count(*) from StageLocation where CertificationStageID = 13");
    const int features = LayerFeatures("Demo Sites");
    // Nothing remains, so nothing is stamped: not the certification, nor the test case that lists it.
    const auto stamps = [&] {
        return count("select Timestamp from Certification where CertificationID = 1") + " | " +
               count("select TestCase.Timestamp from TestCase, TestCaseCertification where "
                     "TestCaseCertification.CertificationID = 1 and TestCase.TestCaseID = "
                     "TestCaseCertification.TestCaseID");
    };
    const QString stampsBefore = stamps();
    const auto statusLog = [&] {
        return count("select count(*) from CertificationStatusLog where CertificationID = 1") + " | " +
               count("select max(Timestamp) from CertificationStatusLog where CertificationID = 1");
    };
    const QString log = statusLog();
    dialogs.OnModal("frmRuroDoz", [&](QObject* o) {
        auto* map = qobject_cast<frmRuroDoz*>(o);
        map->show();
        // "Create new Location", the point tool, a click near Anchorage, the site layer, OK.
        map->chkCreate()->click();
        map->ToolbarClick("Point");
        const QPointF clicked(-149.9, 61.2);
        auto shape = mapkit::Geometry::New(mapkit::atPoint);
        shape->AddPoint(clicked.x(), clicked.y());
        map->ShapeDrawn(mapkit::atInputPoint, shape, clicked);
        QComboBox* layers = map->cboLocationLayer();
        layers->setCurrentIndex(layers->findText("Demo Sites"));
        map->cmdOK()->click();
        return int(ModalAccepted);
    });
    ClickNode(view, stage);
    window->ActionMgr()->DoClick("LocationInfoAddFromMap");
    const int added = view->CurrentRow();
    ASSERT_EQ(view->GetNodeEntity(added), "Stage Location");
    const QString key = view->GetNodeSqlKey(added);
    EXPECT_EQ(count("select count(*) from Location where " + key), "1");
    EXPECT_EQ(LayerFeatures("Demo Sites"), features + 1);
    // The user leaves the nameless location and gives it up.
    Messages();
    dialogs.Answer(vbCancel);
    ClickNode(view, view->FindNode("Certification Stage", "CertificationStageID = 13"));
    const QStringList told = Messages();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told[0].endsWith("Click Cancel to abandon and delete this node.")) << told[0].toStdString();
    EXPECT_EQ(count("select count(*) from Location where " + key), "0");
    EXPECT_EQ(count("select count(*) from Location"), locations);
    EXPECT_EQ(count("select count(*) from StageLocation where CertificationStageID = 13"), links);
    EXPECT_EQ(LayerFeatures("Demo Sites"), features);
    EXPECT_LT(view->FindNode("Stage Location", key), 0);
    EXPECT_EQ(stamps(), stampsBefore);
    EXPECT_EQ(statusLog(), log);

    // Made on the map again and given its name, it is kept: its stamp comes when it is left.
    ClickNode(view, view->FindNode("Certification Stage", "CertificationStageID = 13"));
    window->ActionMgr()->DoClick("LocationInfoAddFromMap");
    const int kept = view->CurrentRow();
    ASSERT_EQ(view->GetNodeEntity(kept), "Stage Location");
    EXPECT_EQ(stamps(), stampsBefore);
    RecordsetPtr record = view->RecordEditor()->DataRecord();
    ASSERT_TRUE(record);
    record->Fields("City").SetValue(QStringLiteral("Anchorage"));
    record->Fields("StateCountry").SetValue(QStringLiteral("AK"));
    view->RecordEditor()->RefreshDataItem("City");
    Messages();
    ClickNode(view, view->FindNode("Certification Stage", "CertificationStageID = 13"));
    EXPECT_EQ(Messages().join(" | ").toStdString(), "");
    EXPECT_EQ(count("select count(*) from StageLocation where CertificationStageID = 13"),
              QString::number(links.toInt() + 1));
    const QString stampsAfter = stamps();
    EXPECT_NE(stampsAfter.section(" | ", 0, 0), stampsBefore.section(" | ", 0, 0));
    EXPECT_NE(stampsAfter.section(" | ", 1, 1), stampsBefore.section(" | ", 1, 1));
    EXPECT_NE(statusLog(), log);
    Finish();
}

TEST_F(WalkMapFixes, AnImageLayerWhoseWorldFileCannotPlaceItIsLeftOutWithTheReason)
{
    PutFairbanksOnTheMap();
    // The world picture placed by a world file with a spacing and corner of 1e308: each number
    // finite, the picture's area not.
    QDir(folder).mkpath("Map");
    ASSERT_TRUE(QImage(4, 2, QImage::Format_RGB32).save(QDir(folder).filePath("Map/World Topo.bmp"), "BMP"));
    QFile world(QDir(folder).filePath("Map/World Topo.bmw"));
    ASSERT_TRUE(world.open(QIODevice::WriteOnly | QIODevice::Truncate));
    world.write("1e308\r\n0\r\n0\r\n-1e308\r\n1e308\r\n1e308\r\n");
    world.close();
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    const int location = view->FindNode("Station Location", "LocationID = 9");
    ASSERT_GE(location, 0);
    QStringList told;
    bool topoShown = true;
    dialogs.OnModal("frmRuroDoz", [&](QObject* o) {
        auto* map = qobject_cast<frmRuroDoz*>(o);
        told = Messages();
        CheckOpening(map);
        topoShown = map->MapControl1()->LayerIndex("World Topo") >= 0;
        map->cmdCancel()->click();
        return int(ModalRejected);
    });
    view->Tree()->SetRow(location);
    QApplication::processEvents();
    window->ActionMgr()->DoClick("LocationEditOnMap");
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    EXPECT_TRUE(told[0].startsWith("The map layer \"World Topo\" cannot be shown: ")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains("too large to draw")) << told[0].toStdString();
    EXPECT_FALSE(topoShown);
    Finish();
}

}  // namespace
