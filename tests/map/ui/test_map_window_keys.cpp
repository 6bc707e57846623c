// The map window worked by keys alone, in each of its modes: Tab reaches every control in reading
// order and each shows that it has the focus; the map zooms, pans and shows everything by its keys;
// the tool buttons answer Space; a location is chosen from the list by the arrows and OK by Enter;
// Print... has a letter of its own. And the view the zoom list names fills the map's pane.
#include <algorithm>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "MapWindowFixture.h"
#include "XKeys.h"
#include "controls/ui/StdUnits2.h"
#include "map/MapLocationStore.h"
#include "map/ui/SymbolPreview.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "platform/grid/FlexGrid.h"

namespace {

class MapWindowKeysTest : public MapWindowTest
{
protected:
    // Opens the window shown and active, as its openers do, in the mode.
    void OpenForKeys(frmRuroDoz& form, int mode)
    {
        const bool location = mode != MapLocationStore::ModeDisplay;
        const QString key = mode == MapLocationStore::ModeDisplay ? MappedCertification()
                            : mode == MapLocationStore::ModeEdit  ? FirstDemoSite()
                                                                  : QString();
        Open(form, mode == MapLocationStore::ModeCreate ? MapLocationStore::ModePick : mode,
             location ? "Location" : "Certification", key);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        if (mode == MapLocationStore::ModeCreate)
            form.chkCreate()->click();
        ASSERT_EQ(form.Mode(), mode);
    }
    static QWidget* Tool(frmRuroDoz& form, const char* key)
    {
        QAction* action = form.Toolbar1()->findChild<QAction*>(QLatin1String(key));
        return action ? form.Toolbar1()->widgetForAction(action) : nullptr;
    }
    // The controls of the window in reading order, as the user should meet them.
    static QList<QWidget*> ReadingOrder(frmRuroDoz& form)
    {
        QList<QWidget*> order;
        for (const char* key : {"ZoomIn", "ZoomOut", "Pan", "Point", "Line", "Rectangle", "Polygon", "Circle", "Ellipse",
                                "ClearSelect", "Refresh"})
            order << Tool(form, key);
        order << form.cboZoom() << Tool(form, "Zoom") << form.MapControl1();
        ctlRuroDozLegend* legend = form.ctlLegend();
        order << form.chkCreate() << form.cboLocationLayer() << legend->LegendGrid() << legend->cmdUp()
              << legend->cmdDown() << legend->cmdAddLayer() << legend->cmdDeleteLayer();
        ctlGeometryEditor* editor = form.GeometryEditor();
        order << editor->picGeometrySymbol() << editor->picLocatorSymbol() << editor->cboType() << editor->sutCoord()
              << editor->sutRadius() << editor->grdPoints() << editor->cmdAdd() << editor->cmdInsert()
              << editor->cmdDelete() << editor->cmdPart() << editor->cmdApply();
        order << form.chkAddToGeometry() << form.chkAddToSelection() << form.grdSelectedRecords() << form.cmdPrint()
              << form.cmdOK() << form.cmdCancel();
        return order;
    }
    // The control, or a box of it (a units field's), can take the focus now.
    static bool TakesTab(const QWidget* form, QWidget* control)
    {
        if (!control)
            return false;
        QList<QWidget*> parts = control->findChildren<QWidget*>();
        parts.prepend(control);
        return std::any_of(parts.begin(), parts.end(), [form](const QWidget* w) {
            return w->isVisibleTo(form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
        });
    }
    // Stops named for the messages ("?" for one that is none of the window's controls).
    static QString Name(const QWidget* w)
    {
        if (!w)
            return QStringLiteral("?");
        if (auto* tool = qobject_cast<const QToolButton*>(w); tool && tool->defaultAction())
            return tool->defaultAction()->objectName();
        if (!w->objectName().isEmpty())
            return w->objectName();
        if (auto* button = qobject_cast<const QAbstractButton*>(w))
            return button->text();
        return QString::fromLatin1(w->metaObject()->className());
    }
    static QStringList Names(const QList<QWidget*>& widgets)
    {
        QStringList names;
        for (const QWidget* w : widgets)
            names << Name(w);
        return names;
    }
    static QWidget* ControlOf(const QList<QWidget*>& controls, QWidget* focus)
    {
        for (QWidget* c : controls)
            if (c && (c == focus || c->isAncestorOf(focus)))
                return c;
        return nullptr;
    }
    // The controls Tab (or Shift+Tab) goes through from the map round to the map again, each
    // named by its control in the reading order; a stop that is none of them is named nullptr.
    static QList<QWidget*> TabWalk(frmRuroDoz& form, bool back, QList<QWidget*>* stops = nullptr)
    {
        const QList<QWidget*> controls = ReadingOrder(form);
        form.MapControl1()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walked;
        for (int i = 0; i < 200; ++i) {
            testsupport::XKeyClick(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget* focus = QApplication::focusWidget();
            if (focus == form.MapControl1())
                break;
            if (stops)
                *stops << focus;
            QWidget* control = ControlOf(controls, focus);
            if (walked.isEmpty() || walked.last() != control)
                walked << control;
        }
        return walked;
    }
};

}  // namespace

TEST_F(MapWindowKeysTest, TabReachesEveryControlInReadingOrderInEachMode)
{
    namespace S = MapLocationStore;
    const struct Case {
        int mode;
        bool create, layerList, addToSelection, cancel;
    } cases[] = {
        {S::ModeDisplay, false, false, true, false}, {S::ModeQuery, false, false, false, true},
        {S::ModePick, true, false, true, true},      {S::ModeCreate, true, true, false, true},
        {S::ModeEdit, false, true, false, true},     {S::ModePickOnly, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        frmRuroDoz form;
        ASSERT_NO_FATAL_FAILURE(OpenForKeys(form, c.mode));
        EXPECT_EQ(QApplication::focusWidget(), form.MapControl1()) << "the window opens with the keys on the map";
        // From the map on, round to the tools before it.
        const QList<QWidget*> order = ReadingOrder(form);
        const int map = int(order.indexOf(form.MapControl1()));
        QStringList expected;
        for (QWidget* w : order.mid(map + 1) + order.mid(0, map))
            if (TakesTab(&form, w))
                expected << Name(w);
        const QList<QWidget*> walked = TabWalk(form, false);
        EXPECT_EQ(Names(walked), expected) << "Tab goes through every control once, in reading order";
        QList<QWidget*> backwards = TabWalk(form, true);
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(Names(backwards), expected) << "Shift+Tab goes the same way back";

        // What each mode offers is among the stops, and nothing it hides.
        EXPECT_EQ(walked.contains(form.chkCreate()), c.create);
        EXPECT_EQ(walked.contains(form.cboLocationLayer()), c.layerList);
        EXPECT_EQ(walked.contains(form.chkAddToSelection()), c.addToSelection);
        EXPECT_EQ(walked.contains(form.cmdCancel()), c.cancel);
        for (QWidget* always : {Tool(form, "ZoomIn"), Tool(form, "Rectangle"), Tool(form, "Zoom"),
                                static_cast<QWidget*>(form.ctlLegend()->LegendGrid()),
                                static_cast<QWidget*>(form.grdSelectedRecords()), static_cast<QWidget*>(form.cmdPrint()),
                                static_cast<QWidget*>(form.cmdOK())})
            EXPECT_TRUE(walked.contains(always)) << always->objectName().toStdString();
    }
}

// Each stop shows the focus: the control looks otherwise while it has it than after the focus went
// on. The grids are left to the grid's own focus display.
TEST_F(MapWindowKeysTest, EveryStopShowsThatItHasTheFocus)
{
    for (int mode : {MapLocationStore::ModeDisplay, MapLocationStore::ModeCreate}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        frmRuroDoz form;
        ASSERT_NO_FATAL_FAILURE(OpenForKeys(form, mode));
        form.MapControl1()->setFocus(Qt::TabFocusReason);
        QList<QWidget*> stops{form.MapControl1()};
        TabWalk(form, false, &stops);
        for (QWidget* stop : std::as_const(stops)) {
            if (qobject_cast<FlexGrid*>(stop))
                continue;
            SCOPED_TRACE(stop->objectName().isEmpty() ? stop->metaObject()->className() : stop->objectName().toStdString());
            stop->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), stop);
            const QImage focused = stop->grab().toImage();
            (stop == form.cmdOK() ? static_cast<QWidget*>(form.cmdPrint()) : form.cmdOK())->setFocus(Qt::TabFocusReason);
            const QImage left = stop->grab().toImage();
            EXPECT_NE(focused, left);
        }
    }
}

TEST_F(MapWindowKeysTest, TheMapZoomsPansAndShowsEverythingByItsKeys)
{
    frmRuroDoz form;
    ASSERT_NO_FATAL_FAILURE(OpenForKeys(form, MapLocationStore::ModeDisplay));
    mapkit::MapWidget* map = form.MapControl1();
    ASSERT_EQ(QApplication::focusWidget(), map);
    const QRectF start = map->CurrentExtent();
    testsupport::XKeyClick(Qt::Key_Plus, Qt::ShiftModifier, "+");
    EXPECT_NEAR(map->CurrentExtent().width(), start.width() / 2, 1e-6);
    EXPECT_NEAR(map->CurrentExtent().center().x(), start.center().x(), 1e-6);
    testsupport::XKeyClick(Qt::Key_Minus, Qt::NoModifier, "-");
    EXPECT_NEAR(map->CurrentExtent().width(), start.width(), 1e-6);
    testsupport::XKeyClick(Qt::Key_Right);
    EXPECT_NEAR(map->CurrentExtent().left(), start.left() + start.width() / 4, 1e-6);
    testsupport::XKeyClick(Qt::Key_Up);
    EXPECT_NEAR(map->CurrentExtent().top(), start.top() + start.height() / 4, 1e-6);
    // Home: every layer shown, the world's countries among them.
    testsupport::XKeyClick(Qt::Key_Home);
    const QRectF all = map->CurrentExtent();
    EXPECT_TRUE(all.contains(map->FullExtent()));
    EXPECT_GT(all.width(), start.width());
    // The keys only move the view: what the window lists and highlights stays.
    EXPECT_GE(form.grdSelectedRecords()->Rows(), 2);
}

TEST_F(MapWindowKeysTest, SpaceOnAToolButtonPicksTheToolOrRunsTheCommand)
{
    frmRuroDoz form;
    ASSERT_NO_FATAL_FAILURE(OpenForKeys(form, MapLocationStore::ModeDisplay));
    const struct Case {
        const char* key;
        int tool;
    } cases[] = {{"Rectangle", mapkit::atInputRectangle}, {"Pan", mapkit::atPan}, {"ZoomOut", mapkit::atZoomOut}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QWidget* button = Tool(form, c.key);
        button->setFocus(Qt::TabFocusReason);
        testsupport::XKeyClick(Qt::Key_Space, Qt::NoModifier, " ");
        EXPECT_EQ(form.MapControl1()->ToolMode(), c.tool);
        EXPECT_TRUE(qobject_cast<QToolButton*>(button)->isChecked());
    }
    // The zoom list and its button: "World" chosen by the arrows, Space on Zoom shows it.
    form.cboZoom()->setFocus(Qt::TabFocusReason);
    testsupport::XKeyClick(Qt::Key_Down);
    testsupport::XKeyClick(Qt::Key_Down);
    ASSERT_EQ(form.cboZoom()->currentText(), "World");
    testsupport::XKeyClick(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Tool(form, "Zoom"));
    testsupport::XKeyClick(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_GE(form.MapControl1()->CurrentExtent().width(), 359);
    // Clear Select All by Space empties the list.
    Tool(form, "ClearSelect")->setFocus(Qt::TabFocusReason);
    testsupport::XKeyClick(Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_EQ(form.grdSelectedRecords()->Rows(), 1);
}

// Picking a location with the keys: the arrows in the list choose the row (its location comes into
// the geometry editor as a click brings it), Enter is OK, and the row chosen is the one returned.
TEST_F(MapWindowKeysTest, ALocationIsChosenFromTheListByKeys)
{
    frmRuroDoz form;
    ASSERT_NO_FATAL_FAILURE(OpenForKeys(form, MapLocationStore::ModePickOnly));
    SelectWorld(form, "Demo Sites");
    FlexGrid* grid = form.grdSelectedRecords();
    ASSERT_GE(grid->Rows(), 3) << "two locations or more listed";
    const int locationCol = grid->ColIndex("LocationID");
    form.cmdPrint()->setFocus(Qt::TabFocusReason);
    testsupport::XKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Nothing is chosen yet: the first Down chooses the first row.
    QStringList chosen;
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}, {Qt::Key_Down, 2}};
    for (const auto& move : moves) {
        SCOPED_TRACE(testing::Message() << "to row " << move.row);
        testsupport::XKeyClick(move.key);
        const int row = move.row;
        EXPECT_EQ(grid->Row(), row);
        const QString id = grid->TextMatrix(row, locationCol);
        EXPECT_EQ(form.LogicalRecordSqlKey(), "LocationID = " + id);
        // The row's location is in the editor, as a click on the row puts it there.
        QString label;
        const LocationGeometryPtr stored =
            modRuroDozUtilities::GetGeometryInMapDb(grid->TextMatrix(row, grid->ColIndex("LayerName")), id.toInt(), label, 1);
        ASSERT_TRUE(stored);
        EXPECT_EQ(form.ToolGeom()->AltaGeometry()->BoundingBox(), stored->AltaGeometry()->BoundingBox());
        chosen << id;
    }
    // Enter in the list is the window's OK.
    testsupport::XKeyClick(Qt::Key_Return);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Canceled());
    EXPECT_EQ(form.LogicalRecordSqlKey(), "LocationID = " + chosen.last());
}

// Print... has a letter, and within the window each letter leads to one control, in every mode.
TEST_F(MapWindowKeysTest, PrintHasALetterOfItsOwn)
{
    for (int mode : {MapLocationStore::ModeDisplay, MapLocationStore::ModeQuery, MapLocationStore::ModePick,
                     MapLocationStore::ModeCreate, MapLocationStore::ModeEdit, MapLocationStore::ModePickOnly}) {
        SCOPED_TRACE(testing::Message() << "mode " << mode);
        frmRuroDoz form;
        ASSERT_NO_FATAL_FAILURE(OpenForKeys(form, mode));
        EXPECT_EQ(QKeySequence::mnemonic(form.cmdPrint()->text()), QKeySequence(Qt::ALT | Qt::Key_P));
        QMap<QChar, QStringList> holders;
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            QString caption;
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                caption = button->text();
            else if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
                caption = label->text();
            const QKeySequence letter = QKeySequence::mnemonic(caption);
            if (!letter.isEmpty())
                holders[QChar(char16_t(letter[0].key() & 0xffff)).toUpper()] << caption;
        }
        for (auto it = holders.cbegin(); it != holders.cend(); ++it)
            EXPECT_EQ(it->size(), 1) << "Alt+" << QString(it.key()).toStdString() << ": "
                                     << it->join(", ").toStdString();
        // Alt+P, from the map, prints: the marking of the printout is asked first.
        bool asked = false;
        dialogs.OnModal("frmClassificationMarkings", [&asked](QObject*) {
            asked = true;
            return 2;   // Cancel: nothing printed
        });
        form.MapControl1()->setFocus(Qt::TabFocusReason);
        testsupport::XKeyClick(Qt::Key_P, Qt::AltModifier, "p");
        // The button shows itself pressed a moment first.
        EXPECT_TRUE(QTest::qWaitFor([&asked] { return asked; }, 2000));
    }
}

// The view the zoom list names at the start ("CONUS (USA)", widened to take in the locations shown)
// fills the map's pane at any size of the window: it reaches across the pane one way and the pane
// shows no more than the shape of the pane adds the other way.
TEST_F(MapWindowKeysTest, TheStartingViewFillsTheMapsPane)
{
    const QString none = "CertificationID = " +
                         Stored("select min(CertificationID) from Certification c where not exists (select * from "
                                "Stations s inner join StationLocation sl on s.StationID = sl.StationID where "
                                "s.CertificationID = c.CertificationID)");
    const QString three = "CertificationID = " +
                          Stored("select min(CertificationID) from (select CertificationID from (select distinct "
                                 "s.CertificationID, sl.LocationID from Stations s inner join StationLocation sl on "
                                 "s.StationID = sl.StationID) group by CertificationID having count(*) = 3)");
    const QRectF conus(QPointF(-124.731216, 24.0), QPointF(-66.980385, 49.384365));
    for (const QString& key : {none, three}) {
        for (const QSize& size : {QSize(800, 600), QSize(1000, 700), QSize(1400, 900), QSize(700, 900)}) {
            SCOPED_TRACE(testing::Message() << key.toStdString() << " at " << size.width() << "x" << size.height());
            frmRuroDoz form;
            Open(form, MapLocationStore::ModeDisplay, "Certification", key);
            EXPECT_EQ(form.cboZoom()->currentText(), "CONUS (USA)");
            form.resize(size);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            QApplication::processEvents();
            mapkit::MapWidget* map = form.MapControl1();
            QRectF wanted = conus;
            if (key == three) {
                const MapBox box = form.SelectionExtent().Box();
                wanted = wanted.united(QRectF(QPointF(box.xMin, box.yMin), QPointF(box.xMax, box.yMax)));
            }
            const QRectF view = map->CurrentExtent();
            EXPECT_TRUE(view.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(wanted));
            const bool across = std::abs(view.width() - wanted.width()) < wanted.width() * 1e-6;
            const bool down = std::abs(view.height() - wanted.height()) < wanted.height() * 1e-6;
            EXPECT_TRUE(across || down) << "view " << view.width() << " x " << view.height() << " for "
                                        << wanted.width() << " x " << wanted.height();
            form.reject();
        }
    }
}
