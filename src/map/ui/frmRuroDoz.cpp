/*
 * Shows a map with its layers, a geometry editor and a list of selected records, and displays,
 * selects, creates or edits locations as m_mode says. The constructor builds and connects the
 * controls; Setup, called once the mode, the dictionary and the opener's records are set, loads
 * the layers, highlights those records and sets the view. m_geometry is the editor's current
 * geometry and is fetched again whenever the editor may have replaced it. Layers and legend rows
 * go together by position: map layer i, counted from 0, is legend row i + 1. The opener's records
 * go through temporary tables, which the destructor drops.
 */
#include "map/ui/frmRuroDoz.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "dictionary/clsDD_Dsp.h"
#include "map/GeometryEditing.h"
#include "map/MapLayerFiles.h"
#include "map/MapLocationStore.h"
#include "map/MapSetupRecords.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/MapToolFocus.h"
#include "map/ui/MapToolIcons.h"
#include "map/ui/frmAddLayer.h"
#include "map/MapLayerAdd.h"
#include "shell/clsAccessRights.h"
#include "shared/IniFile.h"
#include "platform/core/VbError.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/GridDataSource.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/modAdoUtilities.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {

// One path for the whole process, shared by all windows of this kind. While it is empty, Setup
// uses MapSettingsFile::DefaultsPath().
QString& RuroDozDefaultsPath()
{
    static QString path;
    return path;
}

// The base layers when neither settings file lists any: name, file type, label column, visible,
// labels visible.
struct RuroDozBaseLayer {
    const char* name;
    const char* extension;
    bool labelled;
    bool visible;
    bool labels;
};
// The flags are only the starting state. AddBaseLayers adjusts some layers by name after loading:
// Countries is not visible here but is made visible there.
constexpr RuroDozBaseLayer kRuroDozBaseLayers[] = {
    {"World Topo", "bmp", false, false, false}, {"Countries", "shp", true, false, true},
    {"States", "shp", true, true, true},        {"Counties", "shp", true, false, false},
    {"Cities", "shp", true, false, false},      {"Interstates", "shp", true, false, false},
};

}  // namespace

frmRuroDoz::frmRuroDoz(QWidget* parent) : DialogBase(parent)
{
    SetCanceled(true);
    setObjectName(QStringLiteral("frmRuroDoz"));
    setWindowTitle(QStringLiteral("Location"));
    BuildControls();
    // Both sides now hold the same geometry object, so m_geometry can be used before the editor
    // sends its first signal.
    m_geometry = m_editor->Geometry();
    // Form_Load: the "Location layer:" list starts disabled, with no entry chosen.
    m_lblLayer->setEnabled(false);
    m_cboLayer->setEnabled(false);
    m_cboLayer->setCurrentIndex(-1);
    // The font comes before the width below is measured, because the editor's minimum size depends
    // on it.
    modKavloUtilities::ApplyScreenFont(this);
    // The editor's pane: at least its design width, more when the captions in the user's font need it.
    m_fraEditor->setMinimumWidth(std::max(ctlGeometryEditor::MinimumWidth() / 15, m_editor->minimumSizeHint().width()) + 10);
}

frmRuroDoz::~frmRuroDoz()
{
    // The grid lets go of its rows before they go.
    if (m_grid)
        m_grid->SetDataSource(nullptr, false);
    DropOwnTables();
}

void frmRuroDoz::SetDefaultsPath(const QString& path) { RuroDozDefaultsPath() = path; }

// Accepts just these two names, in exact case. Another name brings a message and leaves the
// earlier name in force.
void frmRuroDoz::SetLogicalRecordName(const QString& name)
{
    if (name != QLatin1String("Certification") && name != QLatin1String("Location")) {
        Dialogs().MsgBox(QStringLiteral("Invalid LogicalRecordName in ") + QStringLiteral("Error in module frmRuroDoz"));
        return;
    }
    m_logicalRecordName = name;
}

// Creates the widgets, connects them and puts them in their panes. Some handlers use controls that
// are made further down, such as the map's handlers, which use the editor; that works because they
// run on later input, when everything exists.
void frmRuroDoz::BuildControls()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);   // the names show as tips
    m_toolbar->setIconSize(QSize(24, 24));
    // The key serves as icon name, object name and command, so renaming one changes all three;
    // ApplyModeControls finds "ClearSelect" by it. The lambda keeps the bare pointer, which is
    // sound only because the keys are string literals.
    const auto tool = [this](const char* key, const QString& tip, const QString& text) {
        QAction* a = m_toolbar->addAction(MapToolIcons::Icon(QLatin1String(key)), text);
        a->setObjectName(QLatin1String(key));
        a->setToolTip(tip);
        // The three commands that act once are not checkable; the others are tools that can stay
        // pressed. QByteArray makes this compare the text and not the pointers.
        a->setCheckable(QByteArray(key) != "ClearSelect" && QByteArray(key) != "Refresh" && QByteArray(key) != "Zoom");
        connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(QLatin1String(key)); });
        return a;
    };
    tool("ZoomIn", QStringLiteral("Zoom In"), QStringLiteral("+"));
    tool("ZoomOut", QStringLiteral("Zoom Out"), QStringLiteral("\u2212"));
    tool("Pan", QStringLiteral("Pan"), QStringLiteral("Pan"));
    m_toolbar->addSeparator();
    tool("Point", QStringLiteral("Point"), QStringLiteral("Point"));
    tool("Line", QStringLiteral("Line"), QStringLiteral("Line"));
    tool("Rectangle", QStringLiteral("Rectangle"), QStringLiteral("Rectangle"));
    tool("Polygon", QStringLiteral("Polygon"), QStringLiteral("Polygon"));
    tool("Circle", QStringLiteral("Circle"), QStringLiteral("Circle"));
    tool("Ellipse", QStringLiteral("Ellipse"), QStringLiteral("Ellipse"));
    m_toolbar->addSeparator();
    tool("ClearSelect", QStringLiteral("Clear Select All"), QStringLiteral("Clear"));
    tool("Refresh", QStringLiteral("Redraw the map"), QStringLiteral("Redraw"));
    m_toolbar->addSeparator();
    m_cboZoom = new QComboBox(m_toolbar);
    m_cboZoom->setObjectName(QStringLiteral("cboZoom"));
    m_cboZoom->setMinimumContentsLength(16);
    m_toolbar->addWidget(m_cboZoom);
    tool("Zoom", QStringLiteral("Zoom"), QStringLiteral("Zoom"));
    MapToolFocus::MakeTabStops(m_toolbar);

    m_map = new mapkit::MapWidget(this);
    m_map->setObjectName(QStringLiteral("MapControl1"));
    m_map->setMinimumSize(300, 200);
    connect(m_map, &mapkit::MapWidget::FinalDraw, this, &frmRuroDoz::FinalDraw);
    connect(m_map, &mapkit::MapWidget::MouseMove, this,
            [this](Qt::MouseButtons, Qt::KeyboardModifiers, const QPointF& pixel) {
                // The point is kept unfolded for ShapeDrawn, which needs it in the map's own view;
                // only the shown position is folded, so that 190 degrees reads as -170. y is the
                // latitude and x the longitude.
                m_lastMousePoint = m_map->ScreenToWorld(pixel);
                // Past 180 degrees the view shows the globe's other side again: the position is
                // read where it lies on the globe.
                if (m_editor->SetCoordinates(m_lastMousePoint.y(), GeometryEditing::FoldLongitude(m_lastMousePoint.x())))
                    m_coordinatesShown = true;
            });
    connect(m_map, &mapkit::MapWidget::MouseDown, this, [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPointF&) {
        // With no tool active, pressing on the map applies what stands in the editor. While a tool
        // is active the press belongs to the tool.
        if (m_map->ToolMode() == mapkit::atNotActive)
            m_editor->DoApply();
    });
    // The signal brings only the shape, so the tool is read from the map and the position from the
    // last mouse move.
    connect(m_map, &mapkit::MapWidget::ToolInput, this, [this](const mapkit::GeometryPtr& shape) {
        ShapeDrawn(m_map->ToolMode(), shape, m_lastMousePoint);
    });

    // Legend pane: "Create new Location", the location layer, the layers.
    auto* fraLegend = new QFrame(this);
    fraLegend->setObjectName(QStringLiteral("fraLegend"));
    auto* legendLayout = new QGridLayout(fraLegend);
    m_chkCreate = new QCheckBox(QStringLiteral("Create new Location"), fraLegend);
    m_chkCreate->setObjectName(QStringLiteral("chkCreate"));
    // clicked and not toggled: ApplyModeControls checks this box from code, and that must not
    // count as the user asking for another mode.
    connect(m_chkCreate, &QCheckBox::clicked, this, &frmRuroDoz::OnCreateClicked);
    m_lblLayer = new QLabel(QStringLiteral("Location layer:"), fraLegend);
    m_lblLayer->setObjectName(QStringLiteral("lblLocationLayer"));
    m_cboLayer = new QComboBox(fraLegend);
    m_cboLayer->setObjectName(QStringLiteral("cboLocationLayer"));
    // activated is sent for the user's choice only. Filling the list or setting its index from
    // code therefore does not run LocationLayerChosen, which can clear the geometry.
    connect(m_cboLayer, &QComboBox::activated, this, &frmRuroDoz::LocationLayerChosen);
    m_lblLayers = new QLabel(QStringLiteral("Layers"), fraLegend);
    m_lblLayers->setObjectName(QStringLiteral("lblLayers"));
    m_legend = new ctlRuroDozLegend(fraLegend);
    m_legend->setObjectName(QStringLiteral("ctlLegend"));
    m_legend->SetMapCtl(m_map);
    legendLayout->addWidget(m_chkCreate, 0, 0, 1, 2);
    legendLayout->addWidget(m_lblLayer, 1, 0);
    legendLayout->addWidget(m_cboLayer, 1, 1);
    legendLayout->addWidget(m_lblLayers, 2, 0, 1, 2);
    legendLayout->addWidget(m_legend, 3, 0, 1, 2);
    legendLayout->setRowStretch(3, 1);
    legendLayout->setColumnStretch(1, 1);
    connect(m_legend, &ctlRuroDozLegend::LayerChanged, this, [this] { Redraw(); });
    connect(m_legend, &ctlRuroDozLegend::LayerSelectableChanged, this, [this] {
        // The checked layers are kept as text and the search is repeated, so the selected records
        // follow the layers. When creating or editing, the geometry belongs to the record being
        // made and is not a search area, so nothing is searched.
        m_selectableLayers = CheckedLayerText();
        if (m_mode != MapLocationStore::ModeCreate && m_mode != MapLocationStore::ModeEdit &&
            m_geometry->GeometryType() != clsLocationGeometry::Empty)
            PerformSelect(*m_geometry, MapSetupRecords::kSetupTable, true);
        Redraw();
    });
    connect(m_legend, &ctlRuroDozLegend::AddLayer, this, &frmRuroDoz::AddLayerCommand);
    connect(m_legend, &ctlRuroDozLegend::MouseMove, this, &frmRuroDoz::ResetShownCoordinates);
    connect(m_legend, &ctlRuroDozLegend::DeleteLayer, this, &frmRuroDoz::DeleteLayerCommand);

    // The geometry editor's pane: the drawn or edited geometry and the mouse position.
    m_fraEditor = new QFrame(this);
    m_fraEditor->setObjectName(QStringLiteral("fraGeometryEditor"));
    m_fraEditor->setFrameShape(QFrame::StyledPanel);
    auto* editorLayout = new QVBoxLayout(m_fraEditor);
    editorLayout->setContentsMargins(4, 4, 4, 4);
    m_editor = new ctlGeometryEditor(m_fraEditor);
    m_editor->setObjectName(QStringLiteral("ctlGeometryEditor"));
    editorLayout->addWidget(m_editor);
    // The editor may hold a new object after a change. Each handler that reads m_geometry must
    // call this first, or it would work on the old geometry.
    const auto sync = [this] { m_geometry = m_editor->Geometry(); };
    connect(m_editor, &ctlGeometryEditor::GeometryChanged, this, [this, sync] { sync(); Redraw(); });
    connect(m_editor, &ctlGeometryEditor::CurrentPointChanged, this, [this] { Redraw(); });
    connect(m_editor, &ctlGeometryEditor::GeometrySymbolChanged, this, [this] { Redraw(); });
    connect(m_editor, &ctlGeometryEditor::LocatorSymbolChanged, this, [this] { Redraw(); });
    // The list of location layers depends on the type of geometry, so it is filled anew when the
    // type changes.
    connect(m_editor, &ctlGeometryEditor::GeometryTypeChanged, this, [this, sync] {
        sync();
        FillLocationLayerList(m_geometry->GeometryType());
    });
    connect(m_editor, &ctlGeometryEditor::ApplyClicked, this, [this, sync] {
        sync();
        // Apply searches with the geometry, except when creating or editing, where it only
        // redraws.
        if (m_mode != MapLocationStore::ModeCreate && m_mode != MapLocationStore::ModeEdit)
            PerformSelect(*m_geometry, MapSetupRecords::kSetupTable, true);
        Redraw();
    });
    // The mouse leaving the map for the editor shows the current point again.
    connect(m_editor, &ctlGeometryEditor::MouseMove, this, &frmRuroDoz::ResetShownCoordinates);

    // Selected records pane.
    auto* fraSelected = new QFrame(this);
    fraSelected->setObjectName(QStringLiteral("fraSelectedRecords"));
    auto* selectedLayout = new QGridLayout(fraSelected);
    m_lblSelected = new QLabel(QStringLiteral("Selected records"), fraSelected);
    m_lblSelected->setObjectName(QStringLiteral("lblSelectedRecords"));
    m_chkAddToSelection = new QCheckBox(QStringLiteral("Add to selection"), fraSelected);
    m_chkAddToSelection->setObjectName(QStringLiteral("chkAddToSelection"));
    m_chkAddToGeometry = new QCheckBox(QStringLiteral("Add to geometry"), fraSelected);
    m_chkAddToGeometry->setObjectName(QStringLiteral("chkAddToGeometry"));
    m_grid = new FlexGrid(fraSelected);
    m_grid->setObjectName(QStringLiteral("grdSelectedRecords"));
    m_grid->SetEditable(FlexGrid::EditNone);
    m_grid->SetSelectionMode(FlexGrid::SelectByRow);
    connect(m_grid, &FlexGrid::MouseDown, this, [this](int, int, double, double) {
        // A press on the heading or below the last row chooses nothing, nor does one made while no
        // records are listed.
        const int row = m_grid->MouseRow();
        if (row >= m_grid->FixedRows() && row < m_grid->Rows() && m_gridRows.rows)
            UseSelectedRecordGeometry(row, false);
    });
    selectedLayout->addWidget(m_lblSelected, 0, 0);
    selectedLayout->addWidget(m_chkAddToGeometry, 0, 1, Qt::AlignRight);
    selectedLayout->addWidget(m_chkAddToSelection, 0, 2, Qt::AlignRight);
    selectedLayout->addWidget(m_grid, 1, 0, 1, 3);
    selectedLayout->setColumnStretch(0, 1);

    // Buttons.
    auto* fraButtons = new QFrame(this);
    fraButtons->setObjectName(QStringLiteral("fraButtons"));
    auto* buttons = new QHBoxLayout(fraButtons);
    m_print = new QPushButton(QStringLiteral("&Print..."), fraButtons);
    m_print->setObjectName(QStringLiteral("cmdPrint"));
    m_ok = new QPushButton(QStringLiteral("OK"), fraButtons);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), fraButtons);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(m_print);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    connect(m_ok, &QPushButton::clicked, this, &frmRuroDoz::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &frmRuroDoz::OnCancel);
    connect(m_print, &QPushButton::clicked, this, &frmRuroDoz::OnPrint);

    // Panes: map and legend above; editor and grid below; buttons at the foot.
    auto* top = new QSplitter(Qt::Horizontal);
    top->addWidget(m_map);
    top->addWidget(fraLegend);
    top->setStretchFactor(0, 3);
    top->setStretchFactor(1, 1);
    auto* bottom = new QSplitter(Qt::Horizontal);
    bottom->addWidget(m_fraEditor);
    bottom->addWidget(fraSelected);
    bottom->setStretchFactor(0, 1);
    bottom->setStretchFactor(1, 3);
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_splitter->addWidget(top);
    m_splitter->addWidget(bottom);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    // The map takes most of the room; the legend and the geometry editor keep theirs.
    top->setSizes({720, 360});
    bottom->setSizes({330, 750});
    m_splitter->setSizes({520, 200});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 4);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_splitter, 1);
    layout->addWidget(fraButtons);
    resize(1100, 760);

    // The mouse leaving the map over the grid, the splitter's bars or a pane's frame shows the
    // editor's current point again (the legend and the editor report their own moves).
    QList<QWidget*> watched{m_grid, m_grid->viewport(), fraLegend, fraSelected, m_fraEditor};
    for (QSplitter* s : {m_splitter, top, bottom}) {
        watched << s;
        for (int i = 0; i < s->count(); ++i)
            watched << s->handle(i);
    }
    for (QWidget* w : std::as_const(watched)) {
        // Without tracking, Qt reports mouse moves only while a button is held, and the shown
        // position would not be reset as the mouse passes over. The same filter also handles the
        // grid's focus and keys.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Comes last, as the order can be set only among widgets that exist.
    SetTabOrder();
}

QList<QWidget*> frmRuroDoz::TabStops() const
{
    // As the window reads: the tools from left to right, the map, the legend's pane, the geometry
    // editor, the selected records with their boxes, the buttons at the foot.
    QList<QWidget*> stops;
    // Separators and tools that take no focus are left out. The zoom list is a toolbar widget too,
    // so it comes in its place between the tools.
    for (QAction* action : m_toolbar->actions())
        if (QWidget* w = m_toolbar->widgetForAction(action); w && w->focusPolicy() != Qt::NoFocus)
            stops << w;
    stops << m_map << m_chkCreate << m_cboLayer << m_legend->LegendGrid() << m_legend->cmdUp() << m_legend->cmdDown()
          << m_legend->cmdAddLayer() << m_legend->cmdDeleteLayer();
    stops << m_editor->TabStops();
    stops << m_chkAddToGeometry << m_chkAddToSelection << m_grid << m_print << m_ok << m_cancel;
    return stops;
}

// Links each stop to the one before it. The pairs must run from first to last, because every call
// builds on the chain made so far.
void frmRuroDoz::SetTabOrder()
{
    const QList<QWidget*> stops = TabStops();
    for (int i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1], stops[i]);
}

void frmRuroDoz::resizeEvent(QResizeEvent* event) { QDialog::resizeEvent(event); }

// Watches the widgets listed in BuildControls. Mouse moves only reset the shown position and go on
// as usual; focus and key events of the grid are passed to it here, so that code can run after the
// grid has dealt with them.
bool frmRuroDoz::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        ResetShownCoordinates();
    // Come to the list with no row chosen, the first Down chooses the first row: a row the grid
    // makes current on the focus without showing it would be passed over.
    if (watched == m_grid && event->type() == QEvent::FocusIn && !m_keyInGrid) {
        // The flag lets events that the grid causes for itself meanwhile pass this filter
        // untouched. The cast is needed because event() is public in QObject.
        m_keyInGrid = true;
        static_cast<QObject*>(m_grid)->event(event);
        m_keyInGrid = false;
        // Row 0 stands for "no record chosen". A chosen row stays current when the focus returns.
        if (FirstSelectedDataRow() == 0)
            m_grid->ClearCurrentRow();
        // The grid has had the event, so true keeps Qt from delivering it a second time.
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::KeyPress && !m_keyInGrid) {
        // A row the keys move to is chosen as a click on it chooses it. The grid takes the key
        // first; one it does not use goes on to the window (Enter to OK, Esc to Cancel).
        const int row = m_grid->Row();
        m_keyInGrid = true;
        static_cast<QObject*>(m_grid)->event(event);
        m_keyInGrid = false;
        const int now = m_grid->Row();
        // Only a real move to a data row chooses it: Down from row 3 to row 4 uses row 4, while
        // Down on the last row changes nothing and does not load the geometry again.
        if (now != row && now >= m_grid->FixedRows() && now < m_grid->Rows() && m_gridRows.rows)
            UseSelectedRecordGeometry(now, false);
        // True prevents a second delivery to the grid. A key the grid ignored stays marked as
        // ignored, and Qt still passes it on to the parent.
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

// Called for every mouse move outside the map. The flag makes all but the first call cheap: the
// map sets it when a position is shown, and the first move elsewhere clears it.
void frmRuroDoz::ResetShownCoordinates()
{
    if (!m_coordinatesShown)
        return;
    m_coordinatesShown = false;
    m_editor->ResetCoordinates();
}

// Only the blank entry acts here: it empties the geometry. Choosing a named layer leaves the
// geometry as it is.
void frmRuroDoz::LocationLayerChosen(int index)
{
    if (index < 0 || !m_cboLayer->itemText(index).isEmpty())
        return;
    m_editor->SetGml(QString());
    m_geometry = m_editor->Geometry();
    Redraw();
}

// Shows, enables and names the controls for the current mode. The numbers are the modes as the
// captions below name them: 0 displays, 1 queries, 2 and 5 select, 3 creates, 4 displays and
// edits.
void frmRuroDoz::ApplyModeControls()
{
    const int m = m_mode;
    m_chkAddToSelection->setVisible(m == 0 || m == 2 || m == 5);
    m_chkCreate->setVisible(m == 2 || m == 3);
    m_chkCreate->setChecked(m == 3);
    const bool layerVisible = m == 2 || m == 3 || m == 4;
    m_lblLayer->setVisible(layerVisible);
    m_cboLayer->setVisible(layerVisible);
    // In mode 2 the layer list is visible but disabled; in modes 3 and 4 it can be used.
    m_lblLayer->setEnabled(m == 3 || m == 4);
    m_cboLayer->setEnabled(m == 3 || m == 4);
    m_chkAddToSelection->setEnabled(m != 3);
    m_cancel->setVisible(m != 0);
    m_editor->SetReadOnly(m == MapLocationStore::ModeDisplay);
    IniFile ini;
    ini.SectionName(QStringLiteral("Map"));
    // Read from the settings each time the mode is applied. An absent entry counts as "False", and
    // letter case does not matter.
    const bool experimental =
        ini.ReadString(QStringLiteral("Experimental"), QStringLiteral("False"))
            .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    m_chkAddToGeometry->setVisible(m != 0 && experimental);
    if (QAction* clear = m_toolbar->findChild<QAction*>(QStringLiteral("ClearSelect")))
        clear->setEnabled(m != MapLocationStore::ModeEdit);
    // The mode is the index. Entry 0 stays blank because the title of display mode depends on the
    // record name; a mode outside 0 to 5 leaves the title unchanged.
    static const char* captions[] = {"", "Query Locations", "Select Locations", "Create Location",
                                     "Display/Edit Location", "Select Locations"};
    if (m == 0)
        setWindowTitle(m_logicalRecordName == QLatin1String("Certification") ? QStringLiteral("Display Certification Locations")
                                                                            : QStringLiteral("Display Locations"));
    else if (m >= 1 && m <= 5)
        setWindowTitle(QLatin1String(captions[m]));
}

bool frmRuroDoz::LayerIsLoaded(const QString& name) const
{
    // A name that counts as the same layer (another letter case, a character that prints nothing)
    // names the same files: the map shows them once.
    const QString key = MapLayerFiles::LayerKey(name);
    for (int i = 0; i < m_map->LayerCount(); ++i)
        if (MapLayerFiles::LayerKey(m_map->Layer(i)->Description) == key)
            return true;
    return false;
}

// Opens a layer's file, gives it its first look and adds it to the map, but not to the legend;
// that is left to the caller. The result is null without a word when the layer is already loaded,
// the name is not a layer name or no file is found. Only a file that cannot be opened adds a line
// to m_layerRefusals, which the callers show.
mapkit::MapLayerPtr frmRuroDoz::AddLayerFromFile(const QString& name, const QString& extension,
                                                 const QString& labelColumn, bool visible, bool labelsVisible)
{
    if (LayerIsLoaded(name) || !MapLayerFiles::IsLayerName(name))
        return nullptr;
    // While Setup is loading, one reading of the folder serves all layers; at other times the
    // folder itself is searched.
    const QString path = m_listing ? m_listing->FindLayerFile(name, u'.' + extension)
                                   : MapLayerFiles::FindLayerFile(name, u'.' + extension);
    if (path.isEmpty())
        return nullptr;
    QString error;
    // "shp" in any letter case opens as shapes, every other extension as an image.
    mapkit::MapLayerPtr layer = extension.compare(QLatin1String("shp"), Qt::CaseInsensitive) == 0
                                    ? mapkit::MapLayer::OpenShapes(path, error)
                                    : mapkit::MapLayer::OpenImage(path, error);
    if (!layer) {
        m_layerRefusals << QStringLiteral("The map layer \"%1\" cannot be shown: %2").arg(name, error);
        return nullptr;
    }
    // Layers are found again by this description, so it must be set before the layer's extension
    // is stored under it.
    layer->Description = MapLayerFiles::LayerSpelling(name);
    layer->Visible = visible;
    layer->Labels.SourceColumn = labelColumn.isEmpty() ? QStringLiteral("Label") : labelColumn;
    layer->Labels.Visibility = labelsVisible ? mapkit::atAlwaysOn : mapkit::atAlwaysOff;
    layer->Labels.DefaultSymbol.Transparent = true;
    layer->Labels.DefaultSymbol.PenColor = 0;
    m_map->AddLayer(layer);
    m_layerExtensions.insert(layer->Description, extension.toLower());
    return layer;
}

// Loads the settings in two steps: the reader calls back to open each listed layer, then the
// values read are applied to the layers and the legend. The result says whether any layer was
// listed, not whether the whole file could be read; Setup uses it to decide if the next source is
// needed.
bool frmRuroDoz::LoadMapSettings(const QString& path)
{
    MapSettings settings;
    // The present symbols go in first, so there are usable values even where the file supplies
    // none.
    settings.geometrySymbol = FromKitSymbol(m_editor->GeometrySymbol());
    settings.locatorSymbol = FromKitSymbol(m_editor->LocatorSymbol());
    const MapSettingsFile file(path);
    QString message;
    const int layersBefore = m_map->LayerCount();
    const bool read = file.Load(
        settings,
        [this](const QString& name, const QString& extension, const QString& labelColumn, MapLayerSettings& current) {
            // The layer is loaded hidden, and its own values are handed over as the starting ones.
            // What the file sets is applied further down. False reports that the layer could not
            // be loaded.
            const mapkit::MapLayerPtr layer = AddLayerFromFile(name, extension, labelColumn, false, false);
            if (!layer)
                return false;
            current.layerType = layer->LayerType();
            current.opacity = layer->Opacity;
            current.visible = layer->Visible;
            current.layerSymbol = FromKitSymbol(layer->LayerSymbol);
            current.selectionSymbol = FromKitSymbol(layer->SelectionSymbol);
            current.labelSymbol = FromKitSymbol(layer->Labels.DefaultSymbol);
            current.labelVisible = layer->Labels.Visibility;
            return true;
        },
        message);
    if (!message.isEmpty())
        Dialogs().MsgBox(message, vbExclamation);
    // A load that ended at an unreadable value leaves no layer of it behind without its legend row:
    // the legend's rows must stay those of the map's layers.
    for (int i = m_map->LayerCount() - 1; i >= layersBefore; --i) {
        // The loop runs from the last layer down, so a removal does not shift the indexes still to
        // come. With 3 layers before the load and 6 after it, it visits 5, 4 and 3 and leaves the
        // earlier ones alone.
        const QString name = m_map->Layer(i)->Description;
        const bool kept = std::any_of(settings.layers.begin(), settings.layers.end(),
                                      [&](const MapLayerSettings& l) { return l.name == name; });
        if (!kept) {
            m_map->RemoveLayer(i);
            m_layerExtensions.remove(name);
        }
    }
    for (const MapLayerSettings& s : std::as_const(settings.layers)) {
        const int i = m_map->LayerIndex(s.name);
        if (i < 0)
            continue;
        const mapkit::MapLayerPtr layer = m_map->Layer(i);
        // A value outside the range is brought to the nearest end: 1.7 becomes 1 and -0.2 becomes
        // 0.
        layer->Opacity = std::clamp(s.opacity, 0.0, 1.0);
        layer->LayerSymbol = ToKitSymbol(s.layerSymbol);
        layer->Visible = s.visible;
        // The symbols for selected shapes and labels apply to vector layers only.
        if (layer->LayerType() == mapkit::atVectorLayer) {
            layer->SelectionSymbol = ToKitSymbol(s.selectionSymbol);
            layer->Labels.DefaultSymbol = ToKitSymbol(s.labelSymbol);
            layer->Labels.Visibility = s.labelVisible;
        }
        m_legend->AddLayerToLegend(layer);
        // The map counts its layers from 0 and the legend its rows from 1. The row must be in the
        // legend before its boxes are set.
        const int row = i + 1;
        m_legend->SetLayerSelectableEnabled(row, s.selectableEnabled);
        m_legend->SetLayerSelectable(row, s.selectable);
    }
    if (read) {
        // Symbols, zooms and the last view are taken over only from a file that was read to its
        // end. The layers above are kept even when reading failed part way.
        m_editor->SetGeometrySymbol(ToKitSymbol(settings.geometrySymbol));
        m_editor->SetLocatorSymbol(ToKitSymbol(settings.locatorSymbol));
        for (int n = 0; n < 3; ++n) {
            if (settings.customZooms[n].isEmpty())
                continue;
            auto zoom = clsLocationGeometry::ParseGml(settings.customZooms[n]);
            // Only a box can serve as a saved view; other geometry or unreadable text is passed
            // over.
            if (zoom && zoom->GeometryType() == clsLocationGeometry::Box) {
                m_customZooms[n] = zoom;
                // Slot 0 gives "Restore Custom 1". The entry is added only once, as two settings
                // files may be loaded in turn.
                const QString entry = QStringLiteral("Restore Custom ") + QString::number(n + 1);
                if (m_cboZoom->findText(entry) < 0)
                    m_cboZoom->addItem(entry);
            }
        }
        if (settings.lastZoom) {
            // normalized() puts the corners in order, so a file with minimum and maximum exchanged
            // still gives a proper rectangle.
            m_map->SetCurrentExtent(QRectF(QPointF(settings.lastZoom->xMin, settings.lastZoom->yMin),
                                           QPointF(settings.lastZoom->xMax, settings.lastZoom->yMax))
                                        .normalized());
        }
    }
    return !settings.layers.isEmpty();
}

// The last resort, when no settings file listed a layer. Base layers whose file is missing are
// skipped, and the changes by name below overrule the flags of the table.
void frmRuroDoz::AddBaseLayers()
{
    for (const RuroDozBaseLayer& base : kRuroDozBaseLayers) {
        const QString name = QLatin1String(base.name);
        const mapkit::MapLayerPtr layer = AddLayerFromFile(name, QLatin1String(base.extension),
                                                           base.labelled ? QStringLiteral("Label") : QString(),
                                                           base.visible, base.labels);
        if (!layer)
            continue;
        if (name == QLatin1String("World Topo")) {
            layer->Opacity = 0.5;
        } else if (name == QLatin1String("Countries")) {
            layer->Visible = true;
            layer->Opacity = 0.5;
            layer->LayerSymbol.FillColor = 0x9FDEFD;
            layer->SelectionSymbol.FillColor = 0x80FFFF;
            layer->Labels.Visibility = mapkit::atAlwaysOn;
        } else if (name == QLatin1String("States")) {
            layer->Opacity = 0.5;
            layer->LayerSymbol.FillColor = 0xFFFFBB;
            layer->Labels.Visibility = mapkit::atAlwaysOn;
        } else if (name == QLatin1String("Counties")) {
            layer->LayerSymbol.FillStyle = mapkit::atHollowFill;
            layer->SelectionSymbol.FillColor = 0x00FF00;
        } else if (name == QLatin1String("Cities")) {
            layer->LayerSymbol.Size = 2;
            layer->LayerSymbol.PenStyle = mapkit::atSquareMarker;
            layer->LayerSymbol.PenColor = 0xFF8000;
            layer->SelectionSymbol.Size = 2;
            layer->SelectionSymbol.PenStyle = mapkit::atCircleMarker;
            layer->SelectionSymbol.FillColor = 0x400080;
        } else if (name == QLatin1String("Interstates")) {
            layer->LayerSymbol.PenColor = 0xFF00FF;
        }
    }
    // The first two numbers are the west and east longitudes, the last two the south and north
    // latitudes.
    ZoomToBox(-124.731216, -66.980385, 24.0, 49.384365);
    // AddLayerFromFile adds nothing to the legend, so its rows are made here in one go. They must
    // exist before the loop below can set them.
    m_legend->SetupLegend();
    for (int i = 0; i < m_map->LayerCount(); ++i)
        if (m_map->Layer(i)->LayerType() == mapkit::atVectorLayer)
            m_legend->SetLayerSelectableEnabled(i + 1, true);
}

// Adds the remaining shape layers of the map folder, hidden and without labels. It runs after the
// settings or the base layers are loaded, so a layer already there keeps its look.
void frmRuroDoz::AddLocationLayers()
{
    for (const QString& name : MapLayerFiles::LayerNames()) {
        if (LayerIsLoaded(name))
            continue;
        const mapkit::MapLayerPtr layer = AddLayerFromFile(name, QStringLiteral("shp"), QStringLiteral("Label"), false, false);
        if (!layer)
            continue;
        m_legend->AddLayerToLegend(layer);
        // The new layer is the last one, so the number of layers is also its legend row.
        m_legend->SetLayerSelectableEnabled(m_map->LayerCount(), true);
    }
}

// Gathers what the selection code needs into a plain list, so that code works without the map or
// the legend. The order is that of the map; entry 0 is layer number 1.
QList<MapGeoSelect::Layer> frmRuroDoz::GeoLayers() const
{
    QList<MapGeoSelect::Layer> layers;
    for (int i = 0; i < m_map->LayerCount(); ++i) {
        const mapkit::MapLayerPtr layer = m_map->Layer(i);
        layers.append({layer->Description, m_legend->LayerSelectable(i + 1), m_legend->LayerSelectableEnabled(i + 1),
                       layer->Shapes()});
    }
    return layers;
}

// Adds to what is already highlighted; call ClearSelections first to replace it.
void frmRuroDoz::ApplyLayerSelections(const QList<MapGeoSelect::LayerSelection>& selections)
{
    for (const MapGeoSelect::LayerSelection& s : selections) {
        // Layers in the selections count from 1 and the map's from 0.
        const mapkit::MapLayerPtr layer = m_map->Layer(s.layer - 1);
        if (!layer)
            continue;
        // Features go the other way: they count from 0 here and from 1 in the layer's selection,
        // so feature 0 is stored as 1.
        for (int feature : s.features)
            layer->Selection.insert(feature + 1);
    }
}

void frmRuroDoz::ClearSelections()
{
    for (int i = 0; i < m_map->LayerCount(); ++i)
        m_map->Layer(i)->Selection.clear();
}

void frmRuroDoz::ClearSelection()
{
    // No row stays listed, so none can be chosen once nothing is highlighted.
    ClearSelections();
    CutGridToHeading();
}

QString frmRuroDoz::CheckedLayerText() const { return MapGeoSelect::SelectableLayersText(GeoLayers()); }

// The text is kept as well as applied, so it may be set before the layers are loaded; Setup
// applies it again afterwards.
void frmRuroDoz::SetSelectableLayers(const QString& text)
{
    m_selectableLayers = text;
    ApplySelectableLayers();
}

void frmRuroDoz::ApplySelectableLayers()
{
    // The selection code changes this copy only, and the loop writes the result back to the legend
    // row by row.
    QList<MapGeoSelect::Layer> layers = GeoLayers();
    MapGeoSelect::ApplySelectableLayers(layers, m_selectableLayers);
    for (int i = 0; i < layers.size(); ++i)
        m_legend->SetLayerSelectable(i + 1, layers[i].selectable);
}

void frmRuroDoz::SetToolGeomGml(const QString& gml)
{
    auto geometry = clsLocationGeometry::ParseGml(gml);
    // Text that cannot be parsed gives an empty geometry and not a null one, so the editor gets an
    // object either way.
    SetEditorGeometry(geometry ? geometry : std::make_shared<clsLocationGeometry>());
}

// Prepares the window for showing. The order matters: the panes get their sizes before a view is
// set, the layers are loaded before the opener's records are highlighted on them, and the
// selectable layers are applied once those records have added theirs.
void frmRuroDoz::Setup()
{
    Utilities::RestoreFormSize(this);
    // The user's colours for value states and classification levels, in every control inside.
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
    // The panes take their sizes now, so that every view set below fits the map's own pane.
    if (layout())
        layout()->activate();
    ApplyModeControls();
    m_cboZoom->clear();
    m_cboZoom->addItems({QStringLiteral("CONUS (USA)"), QStringLiteral("US"), QStringLiteral("World"),
                         QStringLiteral("Current Layer"), QStringLiteral("Current Selection"),
                         QStringLiteral("Save Custom 1"), QStringLiteral("Save Custom 2"),
                         QStringLiteral("Save Custom 3")});
    m_cboZoom->setCurrentIndex(0);
    // The view starts as the list names it; a last view kept in the settings takes its place.
    ZoomList(m_cboZoom->currentText());
    // Starts empty, so that it covers only the records highlighted by this run.
    m_extent.Clear();
    m_map->SetToolMode(mapkit::atNotActive);
    m_map->SetScrollBars(true);

    // Layers: the data folder's settings, else the factory defaults, else the base layers.
    m_map->RemoveAllLayers();
    m_legend->SetupLegend();
    // Refusals from all the loading below are gathered and shown in one message.
    m_layerRefusals.clear();
    // The map folder is read once for all the layers loaded now.
    m_listing = std::make_shared<MapFolderListing>();
    // Drops the listing however Setup ends, also by an exception. A layer added later is then
    // looked up in the folder itself and is found although it was not there when the folder was
    // read.
    const auto listed = qScopeGuard([this] { m_listing.reset(); });
    const QString defaults = RuroDozDefaultsPath().isEmpty() ? MapSettingsFile::DefaultsPath() : RuroDozDefaultsPath();
    // Each source is tried only if the one before it gave no layer. The existence test keeps a
    // missing defaults file from being loaded at all.
    if (!LoadMapSettings(QString()) && !(QFileInfo::exists(defaults) && LoadMapSettings(defaults)))
        AddBaseLayers();
    AddLocationLayers();
    if (!m_layerRefusals.isEmpty())
        Dialogs().MsgBox(m_layerRefusals.join(QStringLiteral("\r\n")), vbExclamation);

    ClearGrid();
    if (!m_dd)
        throw VbError(VbError::InvalidCall, QStringLiteral("The map window was opened without the dictionary."));
    m_baseTableName = m_dd->LogicalRecordToBaseTablename(m_logicalRecordName);
    m_lblSelected->setText(m_logicalRecordName == QLatin1String("Location")          ? QStringLiteral("Locations")
                           : m_logicalRecordName == QLatin1String("Certification") ? QStringLiteral("Certifications and Locations")
                                                                                   : QStringLiteral("ERROR!"));
    // Must precede the edit block, which reads the hit table made here.
    ShowRecords();

    if (m_mode == MapLocationStore::ModeEdit) {
        // Notes the layer and geometry the location had on opening, taken from the first hit.
        m_initialLayerName.clear();
        m_initialGml.clear();
        QString locationKey = m_openerSqlKey;
        if (m_tablesMade) {
            const QList<MapGeoSelect::Hit> hits = MapGeoSelect::ReadHits(m_connection, MapSetupRecords::kSetupTable);
            if (!hits.isEmpty()) {
                m_initialLayerName = hits.first().layer;
                m_initialGml = m_geometry->GeometryType() == clsLocationGeometry::Empty ? QString() : m_geometry->Gml();
                // The opener's key comes first. Otherwise the key is built from the first hit,
                // such as "LocationID = 17"; with neither it stays empty and no timestamp is read.
                if (locationKey.isEmpty())
                    locationKey = QStringLiteral("LocationID = ") + QString::number(hits.first().locationId);
            }
        }
        // What the location's store checks another program's stores against.
        m_readKey = locationKey;
        m_readTimestamp = locationKey.isEmpty() ? std::nullopt : m_dd->RecordTimestamp(QStringLiteral("Location"), locationKey);
        // The location has no geometry on the map, so one is generated from the fields of its
        // record and offered in the editor. If none can be made, the editor gets an empty
        // geometry.
        if (m_initialGml.isEmpty() && m_logicalRecordName == QLatin1String("Location") && !locationKey.isEmpty()) {
            RecordsetPtr row = m_dd->GetLogicalRecordBySqlKey(locationKey, QStringLiteral("Location"), m_connection, false);
            if (row && !row->IsEOF()) {
                bool quiet = true;
                LocationGeometryPtr generated = modRuroDozUtilities::GenerateGeometryFromLocationRecord(row, quiet);
                SetEditorGeometry(generated ? generated : std::make_shared<clsLocationGeometry>());
                FillLocationLayerList(m_geometry->GeometryType());
                // Also for a location that names a layer without a feature of it there.
                Dialogs().MsgBox(QStringLiteral("This Location is not currently on the map (Map Layer is blank).  To put it on the map, ") +
                                     QStringLiteral("change the geometry (optional), pick a Location Layer, and click OK."));
            }
        }
    }
    m_legend->cmdAddLayer()->setEnabled(MayChangeLayers());
    m_legend->cmdDeleteLayer()->setEnabled(false);
    m_legend->SetLayerCommandsAllowed(MayChangeLayers());
    // Comes after ShowRecords, which adds the layers of the highlighted records to the text
    // applied here.
    ApplySelectableLayers();
    // A query that opens with a geometry is run at once. The other modes move the view to the
    // highlighted records.
    if (m_mode == MapLocationStore::ModeQuery) {
        if (m_geometry->GeometryType() != clsLocationGeometry::Empty)
            PerformSelect(*m_geometry, MapSetupRecords::kSetupTable, true);
    } else {
        ZoomToIncludeSelection();
    }
    Redraw();
    // The window opens with the keys on the map.
    m_map->setFocus(Qt::OtherFocusReason);
}

// Highlights the records the opener passed, as a record set or as a key, and lists them in the
// grid. With neither, nothing is done and no table is made.
void frmRuroDoz::ShowRecords()
{
    if (!m_openerRecords && m_openerSqlKey.isEmpty())
        return;
    CWaitCursor wait;
    // Set before the tables are made, so they are dropped later even if making them fails half
    // way.
    m_tablesMade = true;
    if (!MapSetupRecords::MakeSetupHitTable(*m_dd, m_connection, m_logicalRecordName, m_openerSqlKey, m_openerRecords))
        return;
    QStringList met;
    // met receives the names of the layers in which records were found. Those layers are then
    // shown and made selectable, as a highlight on a hidden layer could not be seen.
    ApplyLayerSelections(MapGeoSelect::HighlightHits(GeoLayers(), MapSetupRecords::SetupHits(m_connection), m_extent, &met));
    for (const QString& name : std::as_const(met)) {
        m_legend->SetLayerVisible(m_legend->LayerNameToIndex(name), true);
        MapGeoSelect::AddSelectableLayer(m_selectableLayers, name);
    }
    FillSelectedRecordsGridFromTempTable(MapSetupRecords::kSetupTable);
}

// Does nothing if no table was made, and nothing on a second call.
void frmRuroDoz::DropOwnTables()
{
    if (!m_connection || !m_tablesMade)
        return;
    for (const char* table : {"TmpMapSetup", "TmpMapSetup1", "TmpMapSetup2"}) {
        // Each table has its own try, so one that is gone already does not keep the others from
        // being dropped.
        try {
            MapGeoSelect::DropHitTable(m_connection, QLatin1String(table));
        } catch (const std::exception&) {
            // gone already
        }
    }
    m_tablesMade = false;
}

// Rights given to the window directly take precedence over the dictionary's. The result is null
// when there are none or when they are of another type, so callers must check it.
const clsAccessRights* frmRuroDoz::AccessRights() const
{
    if (m_rights)
        return m_rights;
    return m_dd ? dynamic_cast<const clsAccessRights*>(m_dd->AccessRights()) : nullptr;
}

bool frmRuroDoz::MayChangeLayers() const
{
    // A certifier, or a user with the write roles of Location.
    const clsAccessRights* rights = AccessRights();
    if (!rights || !m_dd)
        return false;
    if (rights->IsCertifier())
        return true;
    RecordsetPtr info = m_dd->GetEntityInfo(QStringLiteral("Location"));
    // A missing Location entry or a blank role list gives an empty text, which allows nobody but a
    // certifier.
    const QString roles = info && !info->IsEOF() ? NzStr(info->Fields(QStringLiteral("WriteAccess")).Value()) : QString();
    return !roles.isEmpty() && rights->HasAccess(roles);
}

void frmRuroDoz::AddLayerCommand()
{
    // The right is checked here as well, so the command does not depend on the legend's button
    // being disabled.
    if (!MayChangeLayers())
        return;
    frmAddLayer dialog(this);
    QStringList names;
    for (int i = 0; i < m_map->LayerCount(); ++i)
        names << m_map->Layer(i)->Description;
    dialog.SetMapLayerNames(names);
    dialog.SetConnection(m_connection);
    dialog.SetDD_Dsp(m_dd);
    Dialogs().RunModal(&dialog);
    if (dialog.Canceled())
        return;
    const QString extension = dialog.FileExtension();
    // Cleared so that the message below speaks of this layer only.
    m_layerRefusals.clear();
    const mapkit::MapLayerPtr layer =
        AddLayerFromFile(dialog.LayerName(), extension, QStringLiteral("Label"), false, false);
    if (!layer) {
        QStringList why{QStringLiteral("Unable to create new layer.")};
        if (!m_layerRefusals.isEmpty())
            why << QString() << m_layerRefusals;
        Dialogs().MsgBox(why.join(QStringLiteral("\r\n")), vbExclamation);
        return;
    }
    // The legend is built anew with the layer as its last row, which is why LayerCount() addresses
    // it below.
    m_legend->SetupLegend();
    if (extension.compare(QLatin1String("shp"), Qt::CaseInsensitive) == 0) {
        m_legend->SetLayerSelectableEnabled(m_map->LayerCount(), dialog.SelectableEnabled());
        // Polygons are filled areas; at half opacity what lies beneath them stays visible.
        if (layer->GeometryType() == mapkit::atPolygon)
            layer->Opacity = 0.5;
        // The new layer may suit the current type of geometry, so the list of location layers is
        // filled again.
        FillLocationLayerList(m_geometry->GeometryType());
    }
    SaveMapSettings();
}

// Deletes a layer together with its files, but only while no location names it; otherwise those
// locations would point to a layer that is gone.
void frmRuroDoz::DeleteLayerCommand(const QString& name)
{
    if (!MayChangeLayers())
        return;
    if (modAdoUtilities::RecordExists(m_connection, QStringLiteral("Location"),
                                      QStringLiteral("LayerName = ") + modAdoUtilities::SqlLiteral(name))) {
        Dialogs().MsgBox(QStringLiteral("Layer must be empty before it can be deleted."));
        return;
    }
    // Legend rows count from 1, so a positive index means found, and the map's index is one less.
    const int index = m_legend->LayerNameToIndex(name);
    if (index > 0)
        m_map->RemoveLayer(index - 1);
    // The layer leaves the map and the legend before its files go, so neither still refers to
    // them. If the files cannot be deleted, the reason is shown and the settings are saved all the
    // same.
    m_legend->SetupLegend();
    QString error;
    if (!MapLayerAdd::DeleteLayerFiles(name, m_connection, error))
        Dialogs().MsgBox(error, vbExclamation);
    SaveMapSettings();
    Redraw();
}
