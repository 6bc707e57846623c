// Location geometry as the user meets it in the program: a location's feature follows the changes
// made in the tree, Maintenance, Check Map Consistency reports what is out of step, and a broken
// geometry reference left by an interrupted import is listed after the login, cleared on Continue
// and left alone, ending the run, on Cancel; the approval window attaches a location through the
// add-location dialog.
#include "ProgramWalk.h"
#include "XKeys.h"

#include <QApplication>
#include <QSet>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QAction>

#include "app/ProgramWindows.h"
#include "approval/ui/frmCertify.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/RecordsetAccess.h"
#include "editors/ui/ctlRecordEditor.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/frmAddLocation.h"
#include "map/ui/frmMissingGeomList.h"
#include "map/ui/frmRuroDoz.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "shared/IniFile.h"
#include "shell/clsAccessRights.h"
#include "tree/ui/frmTreeView.h"

namespace {

// This fixture runs on the open program window of its base class: queries go through that window's
// own connection, and message boxes are read from the shared record of dialogs shown.
class WalkMap : public ProgramWalk
{
protected:
    // Null and empty values both come back as "<null>", so a test can tell a cleared column from
    // one that holds an empty string.
    QString Stored(const QString& sql)
    {
        const Variant v = ddrs::Scalar(window->Connection(), sql);
        return IsNull(v) || IsEmpty(v) ? QStringLiteral("<null>") : CStr(v);
    }
    // Returns the texts of the message boxes shown since the last call. The mark moves past every
    // dialog shown, message box or not, so a second call straight after returns an empty list. A
    // test may therefore call it just to drop what has come up so far.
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
    QString Label(const QString& layer, qint32 id) { return modRuroDozUtilities::GetGeometryLabel(layer, id); }
};

TEST_F(WalkMap, TheFeatureFollowsTheTreeAndCheckMapReportsWhatIsOutOfStep)
{
    // Fairbanks (location 9 of certification 4) on the map as a point.
    window->Connection()->Execute("update Location set LayerName = 'Demo Sites' where LocationID = 9");
    auto point = std::make_shared<clsLocationGeometry>();
    // The coordinates are longitude, then latitude, so the point's y is 64.8593. The check after
    // the edit reads y for the latitude.
    point->Gml("<gml:Point><gml:coordinates>-147.849,64.8593</gml:coordinates></gml:Point>");
    ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb("Demo Sites", 9, *point, "Fairbanks"));

    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    const int location = view->FindNode("Station Location", "LocationID = 9");
    ASSERT_GE(location, 0);
    view->Tree()->SetRow(location);
    QApplication::processEvents();
    // The edit is made on the editor's record, which belongs to the node selected above. Nothing
    // is expected in the database until the selection moves to another node. That move is what
    // stores the record, and the feature follows it.
    view->RecordEditor()->DataRecord()->Fields("City").SetValue(QStringLiteral("North Pole"));
    view->RecordEditor()->DataRecord()->Fields("Latitude").SetValue(64.75);
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    QApplication::processEvents();
    EXPECT_EQ(Stored("select City from Location where LocationID = 9"), "North Pole");
    EXPECT_EQ(Label("Demo Sites", 9), "North Pole");   // relabelled, and moved
    QString label;
    // The layer and the location's id together find the feature. The latitude typed into the
    // record, 64.75, must have replaced the 64.8593 the point was created with.
    auto moved = modRuroDozUtilities::GetGeometryInMapDb("Demo Sites", 9, label, 1);
    EXPECT_DOUBLE_EQ(moved->AltaGeometry()->y(), 64.75);
    EXPECT_TRUE(Messages().isEmpty());

    // Another type takes the location off the map.
    view->Tree()->SetRow(view->FindNode("Station Location", "LocationID = 9"));
    QApplication::processEvents();
    view->RecordEditor()->DataRecord()->Fields("LocationType").SetValue(QStringLiteral("G"));
    view->Tree()->SetRow(view->FindNodeByEntity("General Information"));
    QApplication::processEvents();
    EXPECT_EQ(Stored("select LayerName from Location where LocationID = 9"), "<null>");
    // For a feature that is gone the call still gives an object to ask, and its geometry type is
    // 0.
    EXPECT_EQ(modRuroDozUtilities::GetGeometryInMapDb("Demo Sites", 9, label, 1)->GeometryType(), 0);
    // Drops whatever the change of type brought up, so that the next check counts just the
    // messages of the map check.
    Messages();

    // The check: nothing out of step, then a location without its feature and an orphan.
    window->ActionMgr()->DoClick("MaintenanceCheckMap");
    EXPECT_TRUE(Messages().isEmpty());
    // Location 1 now names a layer that holds no feature for it, and the feature 77777 added next
    // is the reverse case, a geometry with no location. Together they give the two messages
    // expected below, the location's first.
    window->Connection()->Execute("update Location set LayerName = 'Demo Sites' where LocationID = 1");
    ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb("Demo Sites", 77777, *point, "Nowhere"));
    // The settings must list the layer before the second check: how many layers there are, the
    // name of the first, and a section that carries the layer's name. SectionName chooses where
    // the WriteString calls after it go, so the order of these lines matters.
    IniFile ini;
    ini.SectionName("Map");
    ini.WriteString("LayerCount", "1");
    ini.SectionName("MapLayers");
    ini.WriteString("Layer1", "Demo Sites");
    ini.SectionName("MapLayer_Demo Sites");
    ini.WriteString("SelectableEnabled", "True");
    window->ActionMgr()->DoClick("MaintenanceCheckMap");
    EXPECT_EQ(Messages(), QStringList({"Location CO, Fort Carver has an empty, missing, or incorrect geometry in map "
                                       "layer Demo Sites",
                                       "Geometry labeled Nowhere in layer Demo Sites is orphaned."}));
    Finish();
}

// What the map window showed when a command opened it.
struct MapWindowSeen {
    QString title;
    QString gridTitle;
    // Counts the data rows without the heading row. It stays at -1 when no map window opened,
    // which keeps that case apart from an empty list, which gives 0.
    int gridRows = -1;
    // The sum of the selected features over all the layers of the map.
    int highlighted = 0;
    int layers = 0;
    bool cancelShown = false;
};

class WalkMapWindow : public WalkMap
{
protected:
    // Fairbanks (location 9 of certification 4) on the map as a point.
    void PutFairbanksOnTheMap()
    {
        // Both halves are needed: the location's record names the layer, and the layer holds a
        // feature under the location's id. With one alone, the map check would report the location
        // or the feature as out of step.
        window->Connection()->Execute("update Location set LayerName = 'Demo Sites' where LocationID = 9");
        auto point = std::make_shared<clsLocationGeometry>();
        point->Gml("<gml:Point><gml:coordinates>-147.849,64.8593</gml:coordinates></gml:Point>");
        ASSERT_TRUE(modRuroDozUtilities::AddGeometryToMapDb("Demo Sites", 9, *point, "Fairbanks"));
    }
    // Runs the command with the node selected and reads the map window it opens.
    MapWindowSeen OpenMap(frmTreeView* view, int row, const QString& action)
    {
        MapWindowSeen seen;
        // The handler writes into the local result by reference, so it has to run before OpenMap
        // returns, that is, while DoClick is opening the window.
        dialogs.OnModal("frmRuroDoz", [&seen](QObject* dialog) {
            auto* map = qobject_cast<frmRuroDoz*>(dialog);
            seen.title = map->windowTitle();
            seen.gridTitle = map->lblSelectedRecords()->text();
            seen.gridRows = map->grdSelectedRecords()->Rows() - 1;
            seen.layers = map->ctlLegend()->LegendGrid()->Rows() - 1;
            // The handler does not show the window, so isVisible would be false for any button in
            // it. isVisibleTo tells whether the button would appear once its window does.
            seen.cancelShown = map->cmdCancel()->isVisibleTo(map);
            for (int i = 0; i < map->MapControl1()->LayerCount(); ++i)
                seen.highlighted += map->MapControl1()->Layer(i)->Selection.size();
            // A click from code also works on a hidden button as long as it is enabled, so this
            // one way out serves both the display window and the editing one.
            map->cmdCancel()->click();
            return 0;
        });
        // The command works on the selected node, so the selection and the events it causes come
        // first.
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        window->ActionMgr()->DoClick(action);
        return seen;
    }
};

TEST_F(WalkMapWindow, DisplayOnMapShowsTheCertificationsLocationsAndACertifierEditsOne)
{
    PutFairbanksOnTheMap();
    // Approval matters to the last part of this test: a certifier still gets the editing window
    // for an approved location, where a user without that right gets one that just displays.
    window->Connection()->Execute("update Location set Approved = 'Approved' where LocationID = 9");
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    const MapWindowSeen cert = OpenMap(view, view->FindNodeByEntity("Certification"), "CertificationShowOnMap");
    EXPECT_EQ(cert.title, "Display Certification Locations");
    EXPECT_EQ(cert.gridTitle, "Certifications and Locations");
    EXPECT_GE(cert.gridRows, 1);
    EXPECT_GE(cert.highlighted, 1);
    EXPECT_GE(cert.layers, 1);
    EXPECT_FALSE(cert.cancelShown);

    // Whichever node is selected, the certification's command shows the certification.
    view->ExpandSubtree(0);
    for (const char* entity : {"Transmitter", "Station Location", "Certification Stage", "Link"}) {
        SCOPED_TRACE(entity);
        const int node = view->FindNodeByEntity(entity);
        ASSERT_GE(node, 0);
        const MapWindowSeen fromNode = OpenMap(view, node, "CertificationShowOnMap");
        EXPECT_EQ(fromNode.title, "Display Certification Locations");
        // The first opening, from the certification's own node, sets the number of rows, and each
        // other node must give the same list rather than one narrowed to its own record.
        EXPECT_EQ(fromNode.gridRows, cert.gridRows);
    }

    const int location = view->FindNode("Station Location", "LocationID = 9");
    ASSERT_GE(location, 0);
    const MapWindowSeen edit = OpenMap(view, location, "LocationEditOnMap");
    EXPECT_EQ(edit.title, "Display/Edit Location");
    EXPECT_EQ(edit.gridRows, 1);
    EXPECT_TRUE(edit.cancelShown);
    Finish();
}

// Display on Map worked by keys alone, as the user opens it (Alt+C, M): the keys are on the map,
// + zooms, Tab goes round every control of the window and back to the map, the arrows in the list
// choose a location, Alt+P prints, Esc closes.
TEST_F(WalkMapWindow, DisplayOnMapIsWorkedByKeys)
{
    PutFairbanksOnTheMap();
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    bool shown = false, printed = false;
    QStringList stops;   // by their names (a tool button by its command's)
    // Kept as pointers beside the names, because two controls could share a name or have none. At
    // the end the set made from this list is as large as the list only if no control was met
    // twice.
    QList<QWidget*> met;
    dialogs.OnModal("frmClassificationMarkings", [&printed](QObject*) {
        printed = true;
        return 2;   // Cancel: nothing printed
    });
    dialogs.OnModal("frmRuroDoz", [&](QObject* dialog) {
        auto* map = qobject_cast<frmRuroDoz*>(dialog);
        map->show();
        shown = QTest::qWaitForWindowExposed(map);
        // Activated, as the modal window is, the window gives the keys to the map.
        QApplication::setActiveWindow(map);
        EXPECT_EQ(QApplication::focusWidget(), map->MapControl1());
        // The width before the key is kept because one step of zoom must halve it. A width of 10
        // would have to become 5, within a tolerance that scales with the width.
        const double width = map->MapControl1()->CurrentExtent().width();
        testsupport::XKeyClick(Qt::Key_Plus, Qt::ShiftModifier, "+");
        EXPECT_NEAR(map->MapControl1()->CurrentExtent().width(), width / 2, width * 1e-9);
        // The round normally ends when the focus is back on the map. The limit of 100 keeps the
        // test from hanging if Tab gets caught somewhere and never returns there.
        for (int i = 0; i < 100; ++i) {
            testsupport::XKeyClick(Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus == map->MapControl1())
                break;
            met << focus;
            auto* tool = qobject_cast<QToolButton*>(focus);
            stops << (tool && tool->defaultAction() ? tool->defaultAction()->objectName() : focus->objectName());
            if (focus == map->grdSelectedRecords()) {
                testsupport::XKeyClick(Qt::Key_Down);
                EXPECT_NE(map->ToolGeom()->GeometryType(), 0) << "the first row's location is chosen";
            }
        }
        testsupport::XKeyClick(Qt::Key_P, Qt::AltModifier, "p");
        // The button's click may come a moment after its letter, so the test waits up to two
        // seconds for the handler of the print dialog to set the flag.
        EXPECT_TRUE(QTest::qWaitFor([&printed] { return printed; }, 2000)) << "Alt+P is Print...";
        QApplication::setActiveWindow(map);   // back from the printout's dialog
        testsupport::XKeyClick(Qt::Key_Escape);
        EXPECT_FALSE(map->isVisible());
        return 0;
    });
    view->Tree()->SetRow(view->FindNodeByEntity("Certification"));
    QApplication::processEvents();
    testsupport::XKeyClick(Qt::Key_C, Qt::AltModifier, "c");
    // The letter goes to the menu that Alt+C opened, so it needs no modifier. The handler above
    // does its whole round of keys before the checks that follow.
    testsupport::XKeyClick(Qt::Key_M, Qt::NoModifier, "m");
    EXPECT_TRUE(shown);
    for (const char* stop : {"ZoomIn", "Rectangle", "ClearSelect", "cboZoom", "Zoom", "Grid", "grdSelectedRecords",
                             "cmdPrint", "cmdOK"})
        EXPECT_TRUE(stops.contains(stop)) << stop << " in " << stops.join(", ").toStdString();
    // A control met a second time before the map would make the set smaller than the list.
    EXPECT_EQ(QSet<QWidget*>(met.begin(), met.end()).size(), met.size())
        << "each control once: " << stops.join(", ").toStdString();
    Finish();
}

class WalkMapNotCertifier : public WalkMapWindow
{
protected:
    // Set in the constructor, which runs before SetUp, so the value already stands when the
    // program is started for the test.
    WalkMapNotCertifier() { certifier = false; }
};

TEST_F(WalkMapNotCertifier, AnApprovedLocationOnlyShowsWhileAnUnapprovedOneOpensForEditing)
{
    PutFairbanksOnTheMap();
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 4");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(view->FindNodeByEntity("Diagram"));
    // The row is looked up once and used for both cases, so the tree must keep its rows while the
    // selection goes back and forth.
    const int location = view->FindNode("Station Location", "LocationID = 9");
    ASSERT_GE(location, 0);
    struct Case {
        const char* approved;
        const char* title;
    } cases[] = {{"Approved", "Display Locations"}, {"Pending", "Display/Edit Location"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.approved);
        // Changed behind the tree while no node of it is shown.
        view->Tree()->SetRow(view->FindNodeByEntity("Certification"));
        QApplication::processEvents();
        window->Connection()->Execute(QString("update Location set Approved = '%1' where LocationID = 9").arg(c.approved));
        EXPECT_EQ(OpenMap(view, location, "LocationEditOnMap").title, c.title);
    }
    Finish();
}

// Unlike the fixtures above, this one builds the main window itself, because the database has to
// be damaged before the program loads it.
class WalkMapStartUp : public MainWindowTest
{
protected:
    // Two demo locations whose geometry file an interrupted import never resolved.
    void BreakGeometries()
    {
        // No main window exists yet, so the change goes through a connection of its own, closed
        // again before the program opens the same database.
        auto c = std::make_shared<db::Connection>();
        c->Open("Data Source=" + folder + "/KAVLO.mdb");
        c->Execute("update Location set Geometry = '<xi:include href=\"Gone.xml\" parse=\"text\"/>', "
                   "LayerName = 'Demo Sites' where LocationID in (1, 2)");
        c->Close();
    }
    QString Stored(const QString& sql)
    {
        auto c = std::make_shared<db::Connection>();
        c->Open("Data Source=" + folder + "/KAVLO.mdb");
        const Variant v = ddrs::Scalar(c, sql);
        c->Close();
        return IsNull(v) || IsEmpty(v) ? QStringLiteral("<null>") : CStr(v);
    }
    // Gives back what Load returned and appends the city of each listed location to the caller's
    // list. The geometries are broken and the dialog's answer is set up before Load, since the
    // list comes up during it.
    bool Run(bool continueAnswer, QStringList& cities)
    {
        BreakGeometries();
        loginAs("DARE");
        dialogs.OnModal("frmMissingGeomList", [&](QObject* o) {
            auto* list = qobject_cast<frmMissingGeomList*>(o);
            list->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
            EXPECT_EQ(list->cmdContinue()->text(), "Continue");
            for (int r = 1; r < list->grdResults()->Rows(); ++r)
                cities << list->grdResults()->TextMatrix(r, 11);
            // The button pressed and the result returned must agree, because the program sees
            // both: what the dialog did on the click and what the modal call answered.
            QTest::mouseClick(continueAnswer ? list->cmdContinue() : list->cmdCancel(), Qt::LeftButton);
            return continueAnswer ? ModalAccepted : ModalRejected;
        });
        window = std::make_unique<MDIFrmMain>();
        ProgramWindows::Install(*window);
        return window->Load(QStringList{"/D", folder}, env);
    }
};

TEST_F(WalkMapStartUp, ContinueClearsTheListedLocationsAndCancelEndsTheRunUnchanged)
{
    QStringList cities;
    EXPECT_FALSE(Run(false, cities));
    EXPECT_TRUE(window->Canceled());
    EXPECT_EQ(cities, QStringList({"Fort Carver", "Eagle Ridge"}));
    // Cancel must leave both damaged locations as they were, still on their layer.
    EXPECT_EQ(Stored("select count(*) from Location where LayerName = 'Demo Sites'"), "2");
    // The first window has to go before the next run. Run builds the new one before the assignment
    // releases the old, so without this line two main windows would exist at once.
    window.reset();

    // Run only appends, so without this the second run would end with four cities instead of two.
    cities.clear();
    EXPECT_TRUE(Run(true, cities));
    EXPECT_EQ(cities.size(), 2);
    // The count covers the whole table, so it also shows that no other location holds a layer or
    // geometry.
    EXPECT_EQ(Stored("select count(*) from Location where LayerName Is Not Null or Geometry Is Not Null"), "0");
}

}  // namespace

TEST_F(WalkMap, TheApprovalWindowAddsAStationLocationThroughTheLocationDialog)
{
    window->AccessRights()->AddAccessRight("ReviewEngineer");
    window->AccessRights()->AddAccessRight(clsAccessRights::Certifier());
    frmTreeView* view = OpenRecord("FileOpenCertification", "CertificationID = 2");
    ASSERT_NE(view, nullptr);
    view->ExpandSubtree(0);
    int added = 0;
    // The three dialogs open from within one another: the click on the tree node opens the
    // approval window, its add button the location dialog, and that one's pick button this picker.
    // All the answers must be in place before the node is clicked.
    dialogs.OnModal("frmPickLogicalRecord", [&](QObject* o) {
        auto* picker = static_cast<frmPickLogicalRecord*>(o);
        FlexGrid* g = picker->Grid();
        // Starts below the heading rows. If no row has the city, the selection stays where it was,
        // and the check of the location's name in the add dialog fails.
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex("City")) == "Bald Mountain")
                g->SetRow(r);
        picker->OKButton()->click();
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmAddLocation", [&](QObject* o) {
        auto* d = static_cast<frmAddLocation*>(o);
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        CheckDialogSize(d);
        CheckHeadings(d, "Add Location");
        d->optAddToStation()->click();
        d->fplStations()->setText("Approach Target");
        d->optAddToStation()->click();
        d->cmdPickExisting()->click();
        EXPECT_TRUE(d->lblLocationName()->text().contains("Bald Mountain"));
        d->cmdOK()->click();
        ++added;
        return int(ModalAccepted);
    });
    dialogs.OnModal("frmCertify", [&](QObject* d) {
        auto* w = static_cast<frmCertify*>(d);
        w->show();
        // The count is taken before the click, since the grid must have gained exactly one row
        // once the add dialog has closed with OK.
        const int before = w->LocationsGrid()->Rows();
        w->AddLocationButton()->click();
        EXPECT_EQ(w->LocationsGrid()->Rows(), before + 1);
        w->CloseButton()->click();
        return int(ModalAccepted);
    });
    const int row = view->FindNodeByEntity("Operating Characteristics");
    ASSERT_GE(row, 0);
    ClickNode(view, row);
    EXPECT_EQ(added, 1);
    // The station chosen by its name and the location picked from the list must meet in a single
    // row, marked as added by the certifier. A count of 1 also rules out a link stored twice.
    EXPECT_EQ(Stored("select count(*) from StationLocation where StationID = 202 and LocationID = 3 and AddedByCertifier = 1"),
              "1");
    for (const QString& e : NewErrorMessages())
        ADD_FAILURE() << e.toStdString();
    Finish();
}
