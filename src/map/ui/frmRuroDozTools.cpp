// The map window's tools and events: tool bar, zoom list, drawn shapes, the grid's rows, the
// geo-select with its display, and how the window ends (OK, Cancel, "Create new Location").
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <cmath>

#include "controls/frmUnitsConverter.h"
#include "dictionary/clsDD_Dsp.h"
#include "map/GeometryEditing.h"
#include "map/MapLayerFiles.h"
#include "map/MapLocationStore.h"
#include "map/MapSetupRecords.h"
#include "map/modRuroDozUtilities.h"
#include "map/ui/ctlGeometryEditor.h"
#include "map/ui/ctlRuroDozLegend.h"
#include "map/ui/frmRuroDoz.h"
#include "platform/grid/FlexGrid.h"
#include "platform/grid/RecordsetDataSource.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shared/ui/UtilitiesUi.h"

namespace {

// One fixed view of the zoom list: longitudes in x, latitudes in y, in degrees. ZoomList compares
// name with the chosen text exactly, so a changed name must change in the list too.
struct RuroDozFixedZoom {
    const char* name;
    double xMin, xMax, yMin, yMax;
};
// The US box starts at -184.003, which is 175.997 E written as a continuation past the 180 degree
// meridian. Written as 175.997 it would lie east of xMax, and ZoomToBox would ignore the box.
constexpr RuroDozFixedZoom kRuroDozFixedZooms[] = {
    {"CONUS (USA)", -124.731216, -66.980385, 24.0, 49.384365},
    {"US", -184.003259518662, -65.8578483131847, 4.48747397556736, 94.0371805580632},
    {"World", -179.90682983, 179.90683228, -89.984649658, 90.0},
};

}  // namespace

// Handles three kinds of button: a map tool stays active until another replaces it or its shape is
// drawn, "clearselect" empties the window's geometry, and "refresh" and "zoom" act once.
void frmRuroDoz::ToolbarClick(const QString& key)
{
    const QString k = key.toLower();
    // The keys must be lower case, because the lookup uses the lowered key.
    static const QHash<QString, int> tools{{"zoomin", mapkit::atZoomIn},          {"zoomout", mapkit::atZoomOut},
                                           {"pan", mapkit::atPan},                {"point", mapkit::atInputPoint},
                                           {"line", mapkit::atInputLine},         {"rectangle", mapkit::atInputRectangle},
                                           {"polygon", mapkit::atInputPolygon},   {"circle", mapkit::atInputCircle},
                                           {"ellipse", mapkit::atInputEllipse}};
    if (tools.contains(k)) {
        m_map->SetToolMode(tools.value(k));
        // Ticks the button whose object name matches and unticks the other checkable ones, so the
        // tool bar shows the one tool the map is using.
        for (QAction* a : m_toolbar->actions())
            if (a->isCheckable())
                a->setChecked(a->objectName().compare(key, Qt::CaseInsensitive) == 0);
    } else if (k == QLatin1String("clearselect")) {
        // In edit mode the geometry is the stored location being edited, so the button leaves it
        // alone.
        if (m_mode == MapLocationStore::ModeEdit)
            return;
        ClearSelection();
        SetEditorGeometry(std::make_shared<clsLocationGeometry>());
        FillLocationLayerList(m_geometry->GeometryType());
        Redraw();
    } else if (k == QLatin1String("refresh")) {
        Redraw();
    } else if (k == QLatin1String("zoom")) {
        ZoomList(m_cboZoom->currentText());
    }
}

// Tries the fixed views first, then the entries that depend on the map's state. Text that matches
// nothing leaves the view as it is.
void frmRuroDoz::ZoomList(const QString& text)
{
    for (const RuroDozFixedZoom& z : kRuroDozFixedZooms)
        if (text == QLatin1String(z.name)) {
            ZoomToBox(z.xMin, z.xMax, z.yMin, z.yMax);
            return;
        }
    if (text == QLatin1String("Current Layer")) {
        // The legend counts layers from 1 and the map from 0, hence the - 1 here and the + 1 in
        // SaveMapSettings.
        const mapkit::MapLayerPtr layer = m_map->Layer(m_legend->CurrentLayer() - 1);
        if (layer && !layer->Extent().isEmpty()) {
            m_map->SetCurrentExtent(layer->Extent());
        }
    } else if (text == QLatin1String("Current Selection")) {
        if (const auto box = m_extent.ZoomToSelection())
            ZoomToBox(box->xMin, box->xMax, box->yMin, box->yMax);
    } else if (text.startsWith(QLatin1String("Save Custom "))) {
        // The slot is the last character: "Save Custom 2" gives 2 and fills m_customZooms[1]. A
        // last character that is no digit gives 0 and is refused by the range test.
        const int n = text.right(1).toInt();
        if (n < 1 || n > 3)
            return;
        const QRectF view = m_map->CurrentExtent();
        auto zoom = std::make_shared<clsLocationGeometry>();
        zoom->GeometryType(clsLocationGeometry::Box);
        // View rectangles are built from (xMin, yMin), so top() is the southern edge and bottom()
        // the northern one. The arguments are therefore xMin, yMin, xMax, yMax.
        zoom->AltaGeometry()->MakeRectangle(view.left(), view.top(), view.right(), view.bottom());
        m_customZooms[n - 1] = zoom;
        const QString entry = QStringLiteral("Restore Custom ") + QString::number(n);
        // Saving the same slot again replaces its view but must not add a second restore entry.
        if (m_cboZoom->findText(entry) < 0)
            m_cboZoom->addItem(entry);
    } else if (text.startsWith(QLatin1String("Restore Custom "))) {
        const int n = text.right(1).toInt();
        // A slot that holds no saved view is null, and restoring it does nothing.
        if (n >= 1 && n <= 3 && m_customZooms[n - 1]) {
            m_map->SetCurrentExtent(m_customZooms[n - 1]->AltaGeometry()->BoundingBox());
        }
    }
}

void frmRuroDoz::ZoomToBox(double xMin, double xMax, double yMin, double yMax)
{
    // The negated comparisons turn away boxes without width or height, such as one around a single
    // point, and also NaN bounds, for which every comparison is false.
    if (!(xMax > xMin) || !(yMax > yMin))
        return;
    // Setting the view draws the map again.
    m_map->SetCurrentExtent(QRectF(QPointF(xMin, yMin), QPointF(xMax, yMax)));
}

void frmRuroDoz::ZoomToIncludeSelection()
{
    // Without highlights the view stays where it was. Before the window shows, its view is the
    // one set, not one widened to a pane that has no size yet.
    if (m_extent.IsEmpty())
        return;
    const QRectF view = m_map->isVisible() ? m_map->CurrentExtent() : m_map->RequestedExtent();
    // The view goes in as xMin, yMin, xMax, yMax. When no box comes back the view is left alone.
    if (const auto box = m_extent.ZoomToIncludeSelection({view.left(), view.top(), view.right(), view.bottom()}))
        ZoomToBox(box->xMin, box->xMax, box->yMin, box->yMax);
}

void frmRuroDoz::Redraw() { m_map->Redraw(); }

// Draws the window's geometry and then the editor's current point, in that order so the shape is
// not painted over the point's marker. An empty geometry returns before the point is looked at.
void frmRuroDoz::FinalDraw()
{
    if (m_geometry->GeometryType() == clsLocationGeometry::Empty)
        return;
    if (const mapkit::GeometryPtr g = m_geometry->AltaGeometry())
        m_map->DrawFeature(*g, m_editor->GeometrySymbol());
    if (const mapkit::GeometryPtr point = m_editor->CurrentPoint())
        m_map->DrawFeature(*point, m_editor->LocatorSymbol());
    m_map->Refresh();
}

// Every replacement of the window's geometry goes through here so that m_geometry and the editor
// stay on the same object. A null argument becomes a new, empty geometry.
void frmRuroDoz::SetEditorGeometry(const LocationGeometryPtr& geometry)
{
    // The editor holds a copy; the window works on the editor's own.
    m_editor->SetGeometry(geometry ? geometry : std::make_shared<clsLocationGeometry>());
    m_geometry = m_editor->Geometry();
}

// Turns a finished mouse drawing into the window's geometry. In create and edit mode the shape
// becomes the location itself; in the other modes it is the area to search, and the select runs at
// once.
void frmRuroDoz::ShapeDrawn(int toolMode, const mapkit::GeometryPtr& shape, const QPointF& released)
{
    if (!shape)
        return;
    auto drawn = std::make_shared<clsLocationGeometry>();
    if (toolMode == mapkit::atInputCircle) {
        // Centre at the shape's centroid, radius to where the mouse was let go; the same distance
        // in km both ways.
        const mapkit::GeometryPtr c = shape->Centroid();
        // The offsets go through km because a degree of longitude shrinks towards the poles.
        // Released 1 degree east of a centre at 60 N, the radius is about 56 km, which converts
        // back to 1 degree of longitude but only about 0.5 degree of latitude.
        const double dx = released.x() - c->x(), dy = released.y() - c->y();
        const double km = std::hypot(frmUnitsConverter::LonDegToKm(dx, c->y()), frmUnitsConverter::LatDegToKm(dy));
        drawn->GeometryType(clsLocationGeometry::Circle);
        drawn->AltaGeometry()->MakeEllipse(c->x(), c->y(), frmUnitsConverter::KmToLonDeg(km, c->y()),
                                           frmUnitsConverter::KmToLatDeg(km), 360.0, 25);
    } else {
        drawn->ToolmodeGeometryType(toolMode);
        drawn->AltaGeometry(shape);
    }
    // A polygon drawn while a point of a geometry of several parts is current replaces that part.
    const bool polygonTool = toolMode == mapkit::atInputRectangle || toolMode == mapkit::atInputPolygon ||
                             toolMode == mapkit::atInputCircle || toolMode == mapkit::atInputEllipse;
    const int part = m_editor->GetCurrentPartIndex();
    const mapkit::GeometryPtr current = m_geometry->AltaGeometry();
    LocationGeometryPtr result = drawn;
    // With three parts and part 1 current, the new polygon takes the place of part 1 and the other
    // two remain. With a single part, no current part, or a point or line tool, the drawing
    // replaces the whole geometry.
    if (polygonTool && part >= 0 && current && current->PartCount() > 1) {
        const mapkit::GeometryPtr newPart = drawn->AltaLayerGeometry();
        result = m_editor->CopyGeometryUpdatingPart(*m_geometry, part, newPart ? *newPart : *shape);
    }
    if (m_mode == MapLocationStore::ModeCreate || m_mode == MapLocationStore::ModeEdit) {
        // The view runs on past 180 degrees: a location drawn there is taken where it lies on the
        // globe, and one that cannot lie on one side of the 180 degree meridian is refused.
        QString refusal;
        result = GeometryEditing::LocationOnTheGlobe(result, refusal);
        // The editor has not been touched yet, so a refused drawing leaves the earlier geometry in
        // place. Only the tool is ended.
        if (!result) {
            EndDrawingTool(toolMode);
            Dialogs().MsgBox(refusal, vbExclamation);
            return;
        }
    }
    // Must come before the select, which searches with m_geometry. The drawn shape therefore stays
    // in the editor even when the select is refused.
    SetEditorGeometry(result);
    if (m_mode != MapLocationStore::ModeCreate && m_mode != MapLocationStore::ModeEdit)
        PerformSelect(*m_geometry, MapSetupRecords::kSetupTable, true);
    FillLocationLayerList(m_geometry->GeometryType());
    EndDrawingTool(toolMode);
    Redraw();
}

// Tools are told apart by number: from atInputPoint upwards they are ended, while a tool below it
// stays active.
void frmRuroDoz::EndDrawingTool(int toolMode)
{
    // A drawing tool makes one shape.
    if (toolMode >= mapkit::atInputPoint) {
        for (QAction* a : m_toolbar->actions())
            if (a->isCheckable())
                a->setChecked(false);
        m_map->SetToolMode(mapkit::atNotActive);
    }
}

// Runs the geo-select into the table and, when display is set, carries the result to the
// highlights, the grid and the view. Returns false only when the select was refused; finding
// nothing to search still returns true.
bool frmRuroDoz::PerformSelect(const clsLocationGeometry& geometry, const QString& table, bool display)
{
    // A geometry too complex to query is refused before the grid lets go of its rows: the table,
    // the highlights and the list stay as they were.
    QString refusal;
    if (!MapGeoSelect::CheckGeometryPointLimit(geometry, &refusal)) {
        Dialogs().MsgBox(refusal, vbExclamation);
        return false;
    }
    CWaitCursor wait;
    // A hidden "add to selection" box counts as not ticked, whatever its state.
    const bool add = !m_chkAddToSelection->isHidden() && m_chkAddToSelection->isChecked();
    // The old rows are released before the select runs. When adding, they stay until the refilled
    // grid replaces them.
    if (display && !add)
        CutGridToHeading();
    // Once set, the flag stays set: a later select into another table must not clear it.
    m_tablesMade = m_tablesMade || table == MapSetupRecords::kSetupTable;
    const MapGeoSelect::SelectResult result =
        MapGeoSelect::PerformSelect(m_connection, geometry, table, GeoLayers(), add, display, m_extent);
    if (result.refused) {
        wait.Restore();
        Dialogs().MsgBox(result.message, vbExclamation);
        return false;
    }
    // Without display the caller wants only the table, so grid, highlights and view are not
    // touched.
    if (!display)
        return true;
    // Old highlights go before the new ones are applied, or the new ones would be cleared with
    // them. The zoom follows the select because it works from the m_extent handed to it.
    if (result.clearSelections)
        ClearSelections();
    ApplyLayerSelections(result.highlights);
    FillSelectedRecordsGridFromTempTable(table);
    ZoomToIncludeSelection();
    Redraw();
    if (result.searchedNone) {
        wait.Restore();
        Dialogs().MsgBox(MapGeoSelect::NothingSearchedMessage(result.toTick), vbInformation);
    }
    return true;
}

// Leaves a grid of one blank heading cell, unlike CutGridToHeading, which keeps the columns. In
// both, the grid gives up its source before m_gridSource is reset, because it was handed only a
// raw pointer.
void frmRuroDoz::ClearGrid()
{
    m_grid->SetDataSource(nullptr, false);
    m_gridSource.reset();
    m_gridRows = MapSelectedRecords::Grid{};
    m_grid->SetFixedCols(0);
    m_grid->SetCols(1);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetTextMatrix(0, 0, QString());
}

void frmRuroDoz::CutGridToHeading()
{
    // The cells stay in the grid when it lets go of its rows: the columns keep their captions,
    // keys and hidden flags.
    m_grid->SetDataSource(nullptr, false);
    m_gridSource.reset();
    // With no row set, FirstSelectedDataRow returns 0 and LogicalRecordSqlKey falls back to the
    // opener's key.
    m_gridRows.rows.reset();
    m_gridRows.chooseSingle = false;
    m_grid->SetRows(m_grid->FixedRows());
}

// Reads the table into a local result first, so a failed read, or one without a row set, leaves
// the present grid as it was.
void frmRuroDoz::FillSelectedRecordsGridFromTempTable(const QString& table)
{
    CWaitCursor wait;
    MapSelectedRecords::Grid filled;
    QString message;
    bool missing = false;
    if (!MapSelectedRecords::FillSelectedRecordsGridFromTempTable(*m_dd, m_connection, m_logicalRecordName, table,
                                                                 m_mode, filled, message, &missing)) {
        wait.Restore();
        if (missing)
            Dialogs().MsgBox(message, vbInformation);
        else
            Dialogs().MsgBox(message, vbExclamation,
                             QStringLiteral("Error in module frmRuroDoz.FillSelectedRecordsGridFromTempTable"));
        return;
    }
    if (!filled.rows)
        return;
    // Detached first: assigning m_gridSource below destroys the old source, which the grid may
    // still be pointing to.
    m_grid->SetDataSource(nullptr, false);
    m_gridRows = filled;
    m_gridSource = std::make_unique<RecordsetDataSource>(m_gridRows.rows);
    // Drawing is held back until the columns are set up and sized, and must be switched on again
    // at the end.
    m_grid->SetRedraw(false);
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetDataSource(m_gridSource.get(), true);
    // Stops at the shorter of the two counts, so neither a missing description nor a missing grid
    // column is indexed.
    for (int c = 0; c < m_gridRows.columns.size() && c < m_grid->Cols(); ++c) {
        const MapSelectedRecords::Column& col = m_gridRows.columns[c];
        m_grid->SetColKey(c, col.key);
        m_grid->SetTextMatrix(0, c, col.header);
        if (col.dates)
            m_grid->SetColDataType(c, 7);
        if (!col.format.isEmpty())
            m_grid->SetColFormat(c, col.format);
        if (!col.comboList.isEmpty())
            m_grid->SetColComboList(c, col.comboList);
        m_grid->SetColHidden(c, col.hidden);
    }
    m_grid->AutoSize(0, m_grid->Cols() - 1);
    m_grid->SetRedraw(true);
    // The filler can ask for its row to be used straight away. Row 1 then replaces the geometry
    // even if "Add to geometry" is ticked.
    if (m_gridRows.chooseSingle) {
        wait.Restore();
        UseSelectedRecordGeometry(1, true);
    }
}

// Finds the shape behind a grid row, in the row's map layer or else in its Location record, and
// makes it the window's geometry or adds it. A row outside 1 to the record count is ignored.
void frmRuroDoz::UseSelectedRecordGeometry(int row, bool forceReplace)
{
    if (!m_gridRows.rows || row < 1 || row > m_gridRows.rows->RecordCount())
        return;
    CWaitCursor wait;
    m_grid->Select(row, 0, row, m_grid->Cols() - 1);
    RecordsetPtr rows = m_gridRows.rows;
    // The grid has one heading row, so grid row 1 is record 1 and the number serves both without
    // conversion.
    rows->SetAbsolutePosition(row);
    // A field the row set lacks reads as empty text, so the tests below need no separate check. An
    // empty LocationID becomes 0.
    const auto text = [&rows](const char* field) {
        return rows->Fields().IndexOf(QLatin1String(field)) >= 0 ? NzStr(rows->Fields(QLatin1String(field)).Value()) : QString();
    };
    const QString layerName = text("LayerName");
    const qint32 locationId = text("LocationID").toInt();
    const QString locationType = text("LocationType");
    mapkit::GeometryPtr found;
    if (!layerName.isEmpty()) {
        const int index = m_legend->LayerNameToIndex(layerName);
        const mapkit::MapLayerPtr layer = index > 0 ? m_map->Layer(index - 1) : nullptr;
        if (layer && layer->Shapes()) {
            const mapkit::ShapeLayer& shapes = *layer->Shapes();
            // The search ends at the first feature with the row's LocationID that has a geometry.
            for (int i = 0; i < shapes.FeatureCount() && !found; ++i)
                if (MapFeatureLocationId(shapes, i) == locationId)
                    found = shapes.FeatureAt(i).geometry;
        }
    } else if (text("TableName") == QLatin1String("Location")) {
        // Rows without a layer name have no shape on the map to copy, so the geometry is generated
        // from the stored record.
        RecordsetPtr location = m_dd->GetLogicalRecordBySqlKey(QStringLiteral("LocationID = ") + QString::number(locationId),
                                                               QStringLiteral("Location"), m_connection, false);
        if (location && !location->IsEOF()) {
            bool quiet = true;
            if (LocationGeometryPtr g = modRuroDozUtilities::GenerateGeometryFromLocationRecord(location, quiet))
                found = g->AltaGeometry();
        }
    }
    if (!found)
        return;
    const int type = modRuroDozUtilities::LocationTypeToGeometryType(locationType);
    // Replaces when forced, or when the "Add to geometry" box is hidden or not ticked. Adding
    // needs the same geometry type on both sides.
    if (forceReplace || m_chkAddToGeometry->isHidden() || !m_chkAddToGeometry->isChecked()) {
        auto g = std::make_shared<clsLocationGeometry>();
        g->GeometryType(type);
        // A clone, because the shape found may belong to a map layer and editing it would change
        // the layer.
        g->AltaGeometry(found->Clone());
        SetEditorGeometry(g);
    } else if (m_geometry->GeometryType() == type) {
        m_editor->AddAltaGeometry(*found);
        // The editor's geometry changed without SetEditorGeometry, so m_geometry is fetched again
        // here.
        m_geometry = m_editor->Geometry();
    } else {
        wait.Restore();
        Dialogs().MsgBox(QStringLiteral("Incompatible geometry type.  Either select a different record in the grid or "
                                        "uncheck the 'Add to geometry' box."),
                         vbExclamation);
        return;
    }
    FillLocationLayerList(m_geometry->GeometryType());
    // Looked up after the list is rebuilt, since its positions may have changed. A layer not in
    // the list gives -1, which leaves the box without a choice.
    const int chosen = m_cboLayer->findText(layerName);
    m_cboLayer->setCurrentIndex(chosen);
    Redraw();
}

void frmRuroDoz::FillLocationLayerList(int geometryType)
{
    // The choices are worked out before clear(), which would wipe the current text they take into
    // account.
    const MapGeoSelect::LayerChoices choices =
        MapGeoSelect::LocationLayerChoices(GeoLayers(), geometryType, m_cboLayer->currentText());
    m_cboLayer->clear();
    m_cboLayer->addItems(choices.entries);
    m_cboLayer->setCurrentIndex(choices.chosen);
}

int frmRuroDoz::FindCompatibleLayer(int geometryType) const
{
    return MapGeoSelect::FindCompatibleLayer(GeoLayers(), geometryType);
}

QString frmRuroDoz::LocationLayerName() const { return m_cboLayer->currentText(); }

// Returns the first selected row below the heading, or 0 for none. Data rows start at 1, so 0
// cannot be mistaken for one.
long frmRuroDoz::FirstSelectedDataRow() const
{
    if (!m_gridRows.rows)
        return 0;
    for (int i = 0; i < m_grid->SelectedRows(); ++i) {
        const int row = m_grid->SelectedRow(i);
        if (row >= m_grid->FixedRows() && row < m_grid->Rows())
            return row;
    }
    return 0;
}

// A selected grid row takes precedence over the record the window was opened with.
QString frmRuroDoz::LogicalRecordSqlKey() const
{
    const long row = FirstSelectedDataRow();
    if (row > 0 && m_dd)
        return MapSelectedRecords::GridRowSqlKey(*m_dd, m_baseTableName, m_gridRows.rows, row);
    return m_openerSqlKey;
}

RecordsetPtr frmRuroDoz::SelectedLogicalRecords(bool readWrite, bool getAll)
{
    if (!m_gridRows.rows || !m_dd)
        return nullptr;
    // Positions count from 1. They come from the whole row set or from the selected rows, leaving
    // out the heading; with nothing selected the list goes on empty.
    QList<long> positions;
    if (getAll) {
        for (long r = 1; r <= m_gridRows.rows->RecordCount(); ++r)
            positions << r;
    } else {
        for (int i = 0; i < m_grid->SelectedRows(); ++i) {
            const int row = m_grid->SelectedRow(i);
            if (row >= m_grid->FixedRows() && row < m_grid->Rows())
                positions << row;
        }
    }
    return MapSelectedRecords::SelectedLogicalRecords(*m_dd, m_connection, m_baseTableName, m_gridRows.rows,
                                                      positions, readWrite);
}

// Collects layers, symbols, the three custom views and the present view into one file. A failed
// save is reported but not returned, so it does not hold up OnOK.
void frmRuroDoz::SaveMapSettings()
{
    MapSettings s;
    for (int i = 0; i < m_map->LayerCount(); ++i) {
        const mapkit::MapLayerPtr layer = m_map->Layer(i);
        MapLayerSettings l;
        l.name = layer->Description;
        l.layerType = layer->LayerType();
        // A layer with no recorded extension is saved as "shp".
        l.fileExtension = m_layerExtensions.value(layer->Description, QStringLiteral("shp"));
        l.selectableEnabled = m_legend->LayerSelectableEnabled(i + 1);
        l.selectable = m_legend->LayerSelectable(i + 1);
        l.labelSourceColumn = layer->Labels.SourceColumn;
        l.labelVisible = layer->Labels.Visibility;
        l.selectionSymbol = FromKitSymbol(layer->SelectionSymbol);
        l.labelSymbol = FromKitSymbol(layer->Labels.DefaultSymbol);
        l.visible = layer->Visible;
        l.opacity = layer->Opacity;
        l.layerSymbol = FromKitSymbol(layer->LayerSymbol);
        s.layers << l;
    }
    s.geometrySymbol = FromKitSymbol(m_editor->GeometrySymbol());
    s.locatorSymbol = FromKitSymbol(m_editor->LocatorSymbol());
    // Each slot keeps its place: an unused one is written as empty text, so slot 3 is still slot 3
    // when only that one was saved.
    for (int n = 0; n < 3; ++n)
        s.customZooms[n] = m_customZooms[n] ? m_customZooms[n]->Gml() : QString();
    const QRectF view = m_map->CurrentExtent();
    s.lastZoom = MapBox{view.left(), view.top(), view.right(), view.bottom()};
    QString error;
    if (!MapSettingsFile().Save(s, error))
        Dialogs().MsgBox(error, vbExclamation, QStringLiteral("Error in module frmRuroDoz.SaveMapSettings"));
}

// Each check that fails returns before accept(), which keeps the window open for a correction. The
// order matters: the checks on the geometry come before the store, and the layers are removed only
// after the last check that can refuse an edit.
void frmRuroDoz::OnOK()
{
    // A coordinate typed and refused is the user's to correct or take back, not to lose unseen.
    if (m_editor->RefuseTypedValue()) {
        m_editor->FocusRefusedValue();
        return;
    }
    Utilities::SaveFormSize(this);
    // A window emptied by an earlier OK of mode 4 has no layers to keep.
    if (m_map->LayerCount() > 0)
        SaveMapSettings();
    const QString layer = LocationLayerName();
    if (!MapLocationStore::CheckOk(m_mode, *m_geometry, layer))
        return;
    if (m_mode == MapLocationStore::ModeCreate || m_mode == MapLocationStore::ModeEdit) {
        // However the geometry came (drawn before "Create new Location" was ticked, a point moved
        // by a click), the location is stored between 180 W and 180 E.
        QString refusal;
        const LocationGeometryPtr onGlobe = GeometryEditing::LocationOnTheGlobe(m_geometry, refusal);
        if (!onGlobe) {
            Dialogs().MsgBox(refusal, vbExclamation);
            return;
        }
        // The pointers differ only when another geometry came back; an unchanged one need not go
        // through the editor again.
        if (onGlobe != m_geometry)
            SetEditorGeometry(onGlobe);
    }
    if (m_mode == MapLocationStore::ModeEdit) {
        const QString gml = m_geometry->GeometryType() == clsLocationGeometry::Empty ? QString() : m_geometry->Gml();
        if (!MapLocationStore::ConfirmEdit(layer, gml, m_initialLayerName, m_initialGml))
            return;
        CWaitCursor wait;
        const QString key = LogicalRecordSqlKey();
        const MapLocationStore::StoreContext context{m_dd, m_connection, AccessRights(), m_actions};
        // The timestamp belongs to the record read at setup. If a grid row has made the key a
        // different one, it says nothing about that record and is left out.
        const std::optional<QString> stamp = key == m_readKey ? m_readTimestamp : std::nullopt;
        // Another program's store since the window was set up is refused while the window still
        // shows the user's edit.
        const bool storing = m_initialLayerName.isEmpty()
                                 ? !gml.isEmpty() && !layer.isEmpty()
                                 : MapLocationStore::LocationEdited(layer, gml, m_initialLayerName, m_initialGml);
        if (storing) {
            const QString changed = MapLocationStore::ChangedSinceRead(context, key, stamp);
            if (!changed.isEmpty()) {
                wait.Restore();
                Dialogs().MsgBox(changed, vbExclamation);
                return;
            }
        }
        // The layers let go of their files before the store writes them.
        m_map->RemoveAllLayers();
        m_legend->SetupLegend();
        const auto result =
            MapLocationStore::StoreEditedLocation(context, key, layer, gml, m_initialLayerName, m_initialGml, stamp);
        // Only a completed store counts as a change; any other result leaves the flag false.
        m_locationChanged = result == MapLocationStore::StoreResult::Stored;
    }
    // The key may come from the selected row or, with none selected, from the opener.
    if ((m_mode == MapLocationStore::ModePick || m_mode == MapLocationStore::ModePickOnly) &&
        !MapLocationStore::CheckPicked(m_mode, LogicalRecordSqlKey()))
        return;
    SetCanceled(false);
    hide();
    DialogBase::accept();
}

// Keeps the window's size but not the map settings, which are saved only on OK.
void frmRuroDoz::OnCancel()
{
    Utilities::SaveFormSize(this);
    SetCanceled(true);
    DialogBase::reject();
}

// Qt calls reject() for the Escape key, so that way out also marks the window cancelled. OnCancel
// names DialogBase::reject() explicitly, as a plain reject() would come back here without end.
void frmRuroDoz::reject() { OnCancel(); }

// Ticking the box switches to create mode and offers the layer list; unticking it returns to
// ModePick. Adding to the selection is disabled while a location is being created.
void frmRuroDoz::OnCreateClicked()
{
    const bool create = m_chkCreate->isChecked();
    m_chkAddToSelection->setEnabled(!create);
    m_cboLayer->setEnabled(create);
    m_cboLayer->setVisible(create);
    m_mode = create ? MapLocationStore::ModeCreate : MapLocationStore::ModePick;
    // isHidden() gives the list's own setting, whereas isVisible() is also false while the window
    // itself is not on screen and would hide the label then.
    m_lblLayer->setVisible(!m_cboLayer->isHidden());
    m_lblLayer->setEnabled(m_cboLayer->isEnabled());
}
