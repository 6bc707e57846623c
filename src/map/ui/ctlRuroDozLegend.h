#pragma once
// The map window's legend: one grid row per map layer, in map order (row r is layer r, counting
// from 1), with the boxes Visible, Select and Label and pictures of the layer, selection and label
// symbols. It works on the map's layers directly and tells its host by signals what changed. The
// Select flags are kept by layer name, so a rebuild (after a move) keeps them.
#include <QPixmap>
#include <QWidget>
#include <functional>

#include "platform/mapkit/ui/MapWidget.h"

class FlexGrid;
class QKeyEvent;
class QMouseEvent;
class QPushButton;

class ctlRuroDozLegend : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        colSelectableEnabled = 0, colSelectable = 1, colVisible = 2, colSymbol = 3, colSelect = 4,
        colSelectionSymbol = 5, colLabel = 6, colLabelSymbol = 7, colName = 8
    };

    explicit ctlRuroDozLegend(QWidget* parent = nullptr);

    void SetMapCtl(mapkit::MapWidget* map) { m_map = map; }
    mapkit::MapWidget* MapCtl() const { return m_map; }
    // The current row, which is the current layer's index (0 on the heading).
    int CurrentLayer() const;
    // The index (from 1) of the first layer of that name (exact), or -1.
    int LayerNameToIndex(const QString& name) const;
    bool LayerSelectable(int index) const;
    void SetLayerSelectable(int index, bool on);
    bool LayerSelectableEnabled(int index) const;
    void SetLayerSelectableEnabled(int index, bool on);
    bool LayerVisible(int index) const;
    void SetLayerVisible(int index, bool on);
    FlexGrid* LegendGrid() const { return m_grid; }
    void AddLayerToLegend(const mapkit::MapLayerPtr& layer);
    void SetupLegend();

    // The handling of a click on a cell (row = layer index), as a mouse press on it does.
    void ClickCell(int row, int col);
    // A layer draws labels when its table has the label column.
    static bool HasLabelTheme(const mapkit::MapLayer& layer);

    // Off: the add and delete buttons stay disabled.
    void SetLayerCommandsAllowed(bool allowed);

    QPushButton* cmdUp() const { return m_up; }
    QPushButton* cmdDown() const { return m_down; }
    QPushButton* cmdAddLayer() const { return m_add; }
    QPushButton* cmdDeleteLayer() const { return m_delete; }

    // The symbol dialog: the symbol to edit (changed in place) and its layer's opacity (nullptr:
    // the opacity is not offered). False when cancelled. The program may install its own; the
    // one without it offers the symbol's colour.
    struct SymbolRequest {
        int layerType = mapkit::atVectorLayer;
        int geometryType = 0;   // 0 a label's text
        bool nullSymbol = false;
        bool font = false;
    };
    using SymbolEditor =
        std::function<bool(QWidget* parent, const SymbolRequest& request, mapkit::Symbol& symbol, double* opacity)>;
    static void SetSymbolEditor(SymbolEditor editor);

    // The picture of a symbol as the legend and the symbol previews draw it.
    static QPixmap SymbolPicture(int layerType, const mapkit::Symbol& symbol, int geometryType, const QSize& size);

signals:
    void LayerChanged(int index);
    void LayerSelectableChanged(int index);
    void AddLayer();
    void DeleteLayer(const QString& name);
    // Mouse moves over the legend and its grid: the buttons (1 left, 2 right, 4 middle), the
    // shift keys (1 Shift, 2 Ctrl, 4 Alt) and the position in twips of the host.
    void MouseMove(int button, int shift, float x, float y);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void FitHeadingColumns();
    mapkit::MapLayerPtr LayerAt(int row) const;
    bool Flag(int row, int col) const;
    void SetFlag(int row, int col, bool on);
    void RefreshSelectCells(int row);
    void DrawSymbolCell(int row, int col);
    void DrawCheckBox(int row, int col, bool ticked);
    void SetButtons();
    void Move(int by);
    bool EditSymbol(const SymbolRequest& request, mapkit::Symbol& symbol, double* opacity);
    void EmitMouseMove(QWidget* over, const QMouseEvent* event);
    // A key pressed in the grid: Space works the current cell; a move to another row sets the
    // buttons. True: the key was handled.
    bool GridKey(QKeyEvent* event);

    mapkit::MapWidget* m_map = nullptr;
    FlexGrid* m_grid = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_delete = nullptr;
    bool m_layerCommands = true;
    bool m_keyInGrid = false;   // the grid handles the key GridKey passes on
};
