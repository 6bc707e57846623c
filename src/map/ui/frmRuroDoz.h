#pragma once
// The map window: the map with its layers, the legend, the edited geometry, the "Selected
// records" grid and the tools. Every opener uses it alike: set its properties, Setup, show it
// modally, read its results, drop it. The mode decides what it offers and what OK does:
// 0 show the locations of records, 1 draw a query's area, 2 pick or create a location, 3 create
// one, 4 show and edit one location, 5 pick only. Closing it from its title bar is Cancel; its
// own tables of the connection go with it.
#include "platform/dialog/DialogBase.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

#include "map/MapGeoSelect.h"
#include "map/MapSelectedRecords.h"
#include "map/MapSelectionExtent.h"
#include "map/MapSettings.h"
#include "map/clsLocationGeometry.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/mapkit/ui/MapWidget.h"

class ActionBroadcaster;
class FlexGrid;
class GridDataSource;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QToolBar;
class clsAccessRights;
class clsDD_Dsp;
class MapFolderListing;
class ctlGeometryEditor;
class ctlRuroDozLegend;
namespace print {
class PrintDoc;
}

class frmRuroDoz : public DialogBase
{
    Q_OBJECT
public:
    explicit frmRuroDoz(QWidget* parent = nullptr);
    ~frmRuroDoz() override;

    // ---- Properties the openers set ----
    int Mode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    // "Certification" or "Location"; any other name is refused with a message.
    void SetLogicalRecordName(const QString& name);
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetConnection(const ConnectionPtr& connection) { m_connection = connection; }
    ConnectionPtr Connection() const { return m_connection; }
    void SetActionMgr(ActionBroadcaster* actions) { m_actions = actions; }
    // Without rights of its own the window acts with the user's, which the dictionary holds.
    void SetAccessRights(const clsAccessRights* rights) { m_rights = rights; }
    const clsAccessRights* AccessRights() const;
    void SetAllowTopSecret(bool allow) { m_allowTopSecret = allow; }
    bool AllowTopSecret() const { return m_allowTopSecret; }
    void SetLogicalRecordSqlKey(const QString& key) { m_openerSqlKey = key; }
    void SetSelectedLogicalRecords(const RecordsetPtr& records) { m_openerRecords = records; }
    QString SelectableLayers() const { return m_selectableLayers; }
    void SetSelectableLayers(const QString& text);
    void SetToolGeomGml(const QString& gml);

    // ---- Results ----
    // The key of the location chosen in the grid, else the opener's key.
    QString LogicalRecordSqlKey() const;
    LocationGeometryPtr ToolGeom() const { return m_geometry; }
    QString ToolGeomGml() const { return m_geometry->Gml(); }   // the editor's geometry
    QString LocationLayerName() const;
    bool LocationChanged() const { return m_locationChanged; }
    // The full rows of the chosen grid rows (all rows with getAll); the caller owns them.
    RecordsetPtr SelectedLogicalRecords(bool readWrite = false, bool getAll = false);
    int FindCompatibleLayer(int geometryType) const;

    void Setup();
    // The geo-select of the geometry into the hit table; with display the layers, the grid and
    // the view show what it found. False when the geometry was refused.
    bool PerformSelect(const clsLocationGeometry& geometry, const QString& table, bool display);
    // Lays out the map page into the document.
    bool PrintMap(print::PrintDoc& doc);
    // The level the printout is marked with: the highest of the records shown and listed.
    int HighestClassification();
    // The records the map shows: (logical record, SqlKey) of the opener's record, the listed rows
    // and their locations.
    QList<QPair<QString, QString>> ShownRecords();

    // ---- Controls ----
    mapkit::MapWidget* MapControl1() const { return m_map; }
    ctlRuroDozLegend* ctlLegend() const { return m_legend; }
    FlexGrid* grdSelectedRecords() const { return m_grid; }
    QLabel* lblSelectedRecords() const { return m_lblSelected; }
    QCheckBox* chkAddToSelection() const { return m_chkAddToSelection; }
    QCheckBox* chkAddToGeometry() const { return m_chkAddToGeometry; }
    QCheckBox* chkCreate() const { return m_chkCreate; }
    QComboBox* cboLocationLayer() const { return m_cboLayer; }
    QLabel* lblLocationLayer() const { return m_lblLayer; }
    QComboBox* cboZoom() const { return m_cboZoom; }
    QToolBar* Toolbar1() const { return m_toolbar; }
    QPushButton* cmdOK() const { return m_ok; }
    QPushButton* cmdCancel() const { return m_cancel; }
    QPushButton* cmdPrint() const { return m_print; }
    // The frame that holds the geometry editor, and the editor.
    QFrame* fraGeometryEditor() const { return m_fraEditor; }
    ctlGeometryEditor* GeometryEditor() const { return m_editor; }
    // Every control Tab reaches, in the order it reaches them (those a mode hides or disables are
    // passed over).
    QList<QWidget*> TabStops() const;

    // ---- What the user does ----
    void ToolbarClick(const QString& key);
    // A shape a drawing tool made (degrees), as the map reports it; `released` is where the mouse
    // was let go (the circle's radius). As a location (creating or editing one), a shape drawn
    // beyond 180 degrees east or west is taken where it lies on the globe, and one that crosses the
    // 180 degree meridian or reaches past a pole is refused in words.
    void ShapeDrawn(int toolMode, const mapkit::GeometryPtr& shape, const QPointF& released);
    // A row of the grid (from 1) brings its location's geometry.
    void UseSelectedRecordGeometry(int row, bool forceReplace);
    void SetEditorGeometry(const LocationGeometryPtr& geometry);
    void OnOK();
    void OnCancel();
    void OnCreateClicked();
    void OnPrint();
    void SaveMapSettings();
    // The view (degrees); does nothing for an empty or inverted box.
    void ZoomToBox(double xMin, double xMax, double yMin, double yMax);
    const MapSelectionExtent& SelectionExtent() const { return m_extent; }
    const std::array<LocationGeometryPtr, 3>& CustomZooms() const { return m_customZooms; }

    void reject() override;

    // The file of the map window's factory settings beside the program (tests may point it elsewhere).
    static void SetDefaultsPath(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Lets a drawing tool go once it has drawn (its button released, no tool active).
    void EndDrawingTool(int toolMode);
    void BuildControls();
    void SetTabOrder();
    void ApplyModeControls();
    // The layer, or nullptr; a layer whose files are there but cannot be shown is named with the
    // reason in m_layerRefusals.
    mapkit::MapLayerPtr AddLayerFromFile(const QString& name, const QString& extension, const QString& labelColumn,
                                         bool visible, bool labelsVisible);
    bool LayerIsLoaded(const QString& name) const;
    bool LoadMapSettings(const QString& path);
    void AddBaseLayers();
    void AddLocationLayers();
    QList<MapGeoSelect::Layer> GeoLayers() const;
    void ApplyLayerSelections(const QList<MapGeoSelect::LayerSelection>& selections);
    // The highlights of every layer.
    void ClearSelections();
    // "Clear Select All": the highlights and the grid's rows.
    void ClearSelection();
    // The mouse has left the map: the editor shows its current point again.
    void ResetShownCoordinates();
    // The choice of the "Location layer:" list; the blank entry empties the edited geometry.
    void LocationLayerChosen(int index);
    void ShowRecords();
    void FillSelectedRecordsGridFromTempTable(const QString& table);
    void ClearGrid();
    // The data rows go; the heading row keeps the columns' captions.
    void CutGridToHeading();
    void FillLocationLayerList(int geometryType);
    void ApplySelectableLayers();
    void ZoomToIncludeSelection();
    void ZoomList(const QString& text);
    void FinalDraw();
    void Redraw();
    void DropOwnTables();
    long FirstSelectedDataRow() const;
    QString CheckedLayerText() const;
    // Adding and deleting layers need the write rights on Location.
    bool MayChangeLayers() const;
    void AddLayerCommand();
    void DeleteLayerCommand(const QString& name);

    // Properties and state.
    int m_mode = 0;
    QString m_logicalRecordName = QStringLiteral("Location");
    QString m_baseTableName;
    clsDD_Dsp* m_dd = nullptr;
    ConnectionPtr m_connection;
    ActionBroadcaster* m_actions = nullptr;
    const clsAccessRights* m_rights = nullptr;
    bool m_allowTopSecret = false;
    bool m_locationChanged = false;
    RecordsetPtr m_openerRecords;
    QString m_openerSqlKey;
    QString m_selectableLayers = QStringLiteral("States");
    QStringList m_layerRefusals;
    QString m_initialLayerName;
    QString m_initialGml;
    // Mode 4: the location's key and its stamp when the window was set up.
    QString m_readKey;
    std::optional<QString> m_readTimestamp;
    MapSelectionExtent m_extent;
    LocationGeometryPtr m_geometry;
    bool m_coordinatesShown = false;   // the editor shows the mouse position on the map
    std::array<LocationGeometryPtr, 3> m_customZooms;
    QHash<QString, QString> m_layerExtensions;   // by layer name: the file's extension
    MapSelectedRecords::Grid m_gridRows;
    std::unique_ptr<GridDataSource> m_gridSource;
    QPointF m_lastMousePoint;
    bool m_tablesMade = false;
    bool m_keyInGrid = false;   // the grid of selected records handles the event the window passed on
    QString m_banner;   // the marking of the printout being laid out
    std::shared_ptr<MapFolderListing> m_listing;   // while Setup loads the layers

    // Controls.
    mapkit::MapWidget* m_map = nullptr;
    ctlRuroDozLegend* m_legend = nullptr;
    FlexGrid* m_grid = nullptr;
    QLabel* m_lblSelected = nullptr;
    QLabel* m_lblLayers = nullptr;
    QCheckBox* m_chkAddToSelection = nullptr;
    QCheckBox* m_chkAddToGeometry = nullptr;
    QCheckBox* m_chkCreate = nullptr;
    QLabel* m_lblLayer = nullptr;
    QComboBox* m_cboLayer = nullptr;
    QComboBox* m_cboZoom = nullptr;
    QToolBar* m_toolbar = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_print = nullptr;
    QFrame* m_fraEditor = nullptr;
    ctlGeometryEditor* m_editor = nullptr;
    QSplitter* m_splitter = nullptr;
};
