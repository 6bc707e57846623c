/*
 * Shows the map's layers as rows of a grid and turns clicks and keys on the cells into changes of
 * the layers. A click, a Space key and SetLayerVisible all end in ClickCell, which writes the
 * layer, redraws the cells concerned and emits a signal for the host. SetupLegend rebuilds the
 * rows from the map, and has to be called again once layers were added, removed or reordered
 * elsewhere. Grid rows count from 1 below the heading and map layers from 0, so each step between
 * the two adds or takes one. The Select state lives only in two hidden grid columns, not in the
 * layers.
 */
#include "map/ui/ctlRuroDozLegend.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHash>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "platform/mapkit/ui/MapPainter.h"
#include "shared/DialogService.h"

namespace {

// One editor serves all legends of the program. It is built on first use, and while it is empty
// EditSymbol falls back to the colour chooser.
ctlRuroDozLegend::SymbolEditor& LegendSymbolEditor()
{
    static ctlRuroDozLegend::SymbolEditor editor;
    return editor;
}

// Side of the square cell pictures. The box and tick in DrawCheckBox are worked out from it in
// whole pixels, so another value moves their corners too.
constexpr int kLegendCellPixels = 14;

}  // namespace

ctlRuroDozLegend::ctlRuroDozLegend(QWidget* parent) : QWidget(parent)
{
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    // One column for each value of Column, 0 to 8. A new column needs a higher count here, or its
    // cells lie outside the grid.
    m_grid->SetCols(9);
    // The heading is row 0 and stays when there are no layers, which is why the row tests here
    // begin at 1.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetEditable(FlexGrid::EditNone);
    m_grid->SetSelectionMode(FlexGrid::SelectByRow);
    m_grid->SetTextMatrix(0, colVisible, QStringLiteral("Visible"));
    m_grid->SetTextMatrix(0, colSelect, QStringLiteral("Select"));
    m_grid->SetTextMatrix(0, colLabel, QStringLiteral("Label"));
    m_grid->SetTextMatrix(0, colName, QStringLiteral("Name"));
    // These two columns hold the Select state as the texts "0" and "1"; the user sees it only
    // through the pictures RefreshSelectCells draws.
    m_grid->SetColHidden(colSelectableEnabled, true);
    m_grid->SetColHidden(colSelectable, true);
    // Measures the heading texts, so it has to come after they are set.
    FitHeadingColumns();
    // Keys, focus and font changes are taken from the grid itself, mouse moves from the grid and
    // its viewport, so both are watched.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    // Moves without a button pressed are reported too: the host notices the mouse leaving its map.
    setMouseTracking(true);
    m_grid->setMouseTracking(true);
    m_grid->viewport()->setMouseTracking(true);
    connect(m_grid, &FlexGrid::MouseDown, this, [this](int, int, double, double) {
        const int row = m_grid->MouseRow();
        if (row < 1 || row >= m_grid->Rows())
            return;
        // The pressed row is the current one before the click is handled (the grid would move
        // there only after this report): the buttons follow the row the user clicked.
        m_grid->SetRow(row);
        // ClickCell may end in SetButtons, which reads the grid's current row, so the row has to
        // be set before this call.
        ClickCell(row, m_grid->MouseCol());
    });

    const auto button = [this](const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setFixedSize(22, 22);
        return b;
    };
    m_up = button("cmdUp", QStyle::SP_ArrowUp, QStringLiteral("Move the layer up"));
    m_down = button("cmdDown", QStyle::SP_ArrowDown, QStringLiteral("Move the layer down"));
    m_add = button("cmdAddLayer", QStyle::SP_FileDialogNewFolder, QStringLiteral("Add a layer"));
    m_delete = button("cmdDeleteLayer", QStyle::SP_TrashIcon, QStringLiteral("Delete the layer"));
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_add, &QPushButton::clicked, this, &ctlRuroDozLegend::AddLayer);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        // The legend deletes nothing itself: it sends the name shown in the row and leaves the
        // layer to the receiver. With the heading current (row 0) nothing is sent.
        const int row = m_grid->Row();
        if (row >= 1 && row < m_grid->Rows())
            emit DeleteLayer(m_grid->TextMatrix(row, colName));
    });
}

// Takes effect at once for legends that already exist, since EditSymbol looks the editor up at
// each use. An empty function brings the colour chooser back.
void ctlRuroDozLegend::SetSymbolEditor(SymbolEditor editor) { LegendSymbolEditor() = std::move(editor); }

int ctlRuroDozLegend::CurrentLayer() const { return m_grid->Row(); }

// The map counts from 0 and the legend from 1, so the map's layer 2 is returned as 3. Without a
// map the answer is -1, as for an unknown name.
int ctlRuroDozLegend::LayerNameToIndex(const QString& name) const
{
    if (!m_map)
        return -1;
    const int i = m_map->LayerIndex(name);
    return i < 0 ? -1 : i + 1;
}

// Null for the heading and while no map is set; the callers take null as nothing to do.
mapkit::MapLayerPtr ctlRuroDozLegend::LayerAt(int row) const
{
    return m_map && row >= 1 ? m_map->Layer(row - 1) : nullptr;
}

// Only the text "1" counts as on, so an empty cell is off, and so is any row outside the layers.
bool ctlRuroDozLegend::Flag(int row, int col) const
{
    if (row < 1 || row >= m_grid->Rows())
        return false;
    return m_grid->TextMatrix(row, col) == QLatin1String("1");
}

// Neither checks the row nor redraws: callers test the row first and call RefreshSelectCells
// afterwards.
void ctlRuroDozLegend::SetFlag(int row, int col, bool on)
{
    m_grid->SetTextMatrix(row, col, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool ctlRuroDozLegend::LayerSelectable(int index) const { return Flag(index, colSelectable); }

// Emits no signal, unlike a click on the Select box, so the caller has to act on the change
// itself.
void ctlRuroDozLegend::SetLayerSelectable(int index, bool on)
{
    if (index < 1 || index >= m_grid->Rows())
        return;
    SetFlag(index, colSelectable, on);
    RefreshSelectCells(index);
}

bool ctlRuroDozLegend::LayerSelectableEnabled(int index) const { return Flag(index, colSelectableEnabled); }

// Switching off blanks the Select cells but leaves the colSelectable flag as it was, so the box
// returns with its former tick when switched on again.
void ctlRuroDozLegend::SetLayerSelectableEnabled(int index, bool on)
{
    if (index < 1 || index >= m_grid->Rows())
        return;
    SetFlag(index, colSelectableEnabled, on);
    RefreshSelectCells(index);
}

// Answers from the grid's check cell, not from the layer. A layer whose Visible is changed
// elsewhere shows here only after a rebuild.
bool ctlRuroDozLegend::LayerVisible(int index) const
{
    if (index < 1 || index >= m_grid->Rows())
        return false;
    return m_grid->Cell(FlexGrid::CellChecked, index, colVisible).toInt() == grid::Checked;
}

// ClickCell toggles, so a layer already in the wanted state has to be left alone, or it would flip
// the wrong way. When there is a change, it emits LayerChanged just as a click does.
void ctlRuroDozLegend::SetLayerVisible(int index, bool on)
{
    if (index < 1 || index >= m_grid->Rows() || LayerVisible(index) == on)
        return;
    ClickCell(index, colVisible);
}

bool ctlRuroDozLegend::HasLabelTheme(const mapkit::MapLayer& layer)
{
    return layer.Shapes() && layer.Shapes()->ColumnIndex(layer.Labels.SourceColumn) >= 0;
}

// Appends one row. The symbol cells are drawn through LayerAt, which asks the map, so the layer
// must already stand in the map at the place that matches the new row: row 4 shows the map's layer
// 3. Both Select flags start off; SetupLegend puts kept ones back afterwards.
void ctlRuroDozLegend::AddLayerToLegend(const mapkit::MapLayerPtr& layer)
{
    if (!layer)
        return;
    const int r = m_grid->Rows();
    m_grid->SetRows(r + 1);
    m_grid->SetTextMatrix(r, colName, layer->Description);
    m_grid->SetCell(FlexGrid::CellChecked, r, colVisible, Variant(layer->Visible ? grid::Checked : grid::Unchecked));
    SetFlag(r, colSelectableEnabled, false);
    SetFlag(r, colSelectable, false);
    // Labels show while the theme is on and the layer is on, or while the theme goes by scale.
    if (HasLabelTheme(*layer))
        DrawCheckBox(r, colLabel,
                     (layer->Labels.Visibility == mapkit::atAlwaysOn && layer->Visible) ||
                         layer->Labels.Visibility == mapkit::atScaleDependent);
    DrawSymbolCell(r, colSymbol);
    DrawSymbolCell(r, colLabelSymbol);
    RefreshSelectCells(r);
    m_grid->AutoSize(colName);
}

// Rebuilds all rows from the map. The flags exist only in the grid, so they are collected by layer
// name before the rows are dropped. A layer not listed before starts with both flags off, and
// where two rows share a name the flags of the lower one are kept for both.
void ctlRuroDozLegend::SetupLegend()
{
    QHash<QString, QPair<bool, bool>> flags;
    for (int r = 1; r < m_grid->Rows(); ++r)
        flags.insert(m_grid->TextMatrix(r, colName), {Flag(r, colSelectableEnabled), Flag(r, colSelectable)});
    // Row numbers from before the rebuild no longer tell which layer is meant, so these buttons
    // stay off until SetButtons or Move sets them.
    m_delete->setEnabled(false);
    m_up->setEnabled(false);
    m_down->setEnabled(false);
    m_grid->SetRows(1);
    // Without a map the loop does not run and the legend is left with its heading alone.
    for (int i = 0; m_map && i < m_map->LayerCount(); ++i) {
        const mapkit::MapLayerPtr layer = m_map->Layer(i);
        AddLayerToLegend(layer);
        const int r = m_grid->Rows() - 1;
        const auto kept = flags.constFind(layer->Description);
        if (kept != flags.constEnd()) {
            SetFlag(r, colSelectableEnabled, kept->first);
            SetFlag(r, colSelectable, kept->second);
        }
        // AddLayerToLegend drew these cells with the flags off, so they are drawn again with the
        // kept ones.
        RefreshSelectCells(r);
    }
}

// Brings the Select box and the selection symbol in line with the two flags. Where selecting is
// not enabled both cells are emptied, and ClickCell ignores them as well.
void ctlRuroDozLegend::RefreshSelectCells(int row)
{
    if (Flag(row, colSelectableEnabled)) {
        DrawCheckBox(row, colSelect, Flag(row, colSelectable));
        DrawSymbolCell(row, colSelectionSymbol);
    } else {
        m_grid->SetCell(FlexGrid::CellPicture, row, colSelect, Variant());
        m_grid->SetCell(FlexGrid::CellPicture, row, colSelectionSymbol, Variant());
    }
}

// Draws one of three kinds of sample: a fixed globe for image layers whatever the symbol, the
// letter A for the geometry type atEmpty, or a small shape of the layer's geometry drawn with the
// symbol.
QPixmap ctlRuroDozLegend::SymbolPicture(int layerType, const mapkit::Symbol& symbol, int geometryType,
                                        const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    if (layerType == mapkit::atImageLayer) {
        // The earth of an image layer.
        painter.setBrush(QColor(0x4a, 0x90, 0xd9));
        painter.setPen(QColor(0x2a, 0x60, 0x99));
        painter.drawEllipse(QRectF(1, 1, w - 2, h - 2));
        painter.setBrush(QColor(0x5c, 0xb0, 0x5c));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(w * 0.25, h * 0.25, w * 0.35, h * 0.3));
        return picture;
    }
    if (geometryType == mapkit::atEmpty) {
        QFont font = painter.font();
        if (symbol.Font) {
            font.setFamily(symbol.Font->name);
            font.setBold(symbol.Font->bold);
            font.setItalic(symbol.Font->italic);
            font.setUnderline(symbol.Font->underline);
            font.setStrikeOut(symbol.Font->strikethrough);
        }
        // The letter is sized by the picture, not by the symbol's font: a height of 14 gives 12
        // pixels, and it never falls below 8.
        font.setPixelSize(std::max(8, h - 2));
        painter.setFont(font);
        painter.setPen(mapkit::MapColor(symbol.PenColor));
        painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("A"));
        return picture;
    }
    // The sample drawn through the map's own painter on a view of one degree per pixel.
    const mapkit::MapTransform view(QRectF(0, -h, w, h), size);
    // A multipoint layer is shown by a single point, so it takes the marker branch below.
    mapkit::Geometry sample(geometryType == mapkit::atMultiPoint ? mapkit::atPoint : geometryType);
    mapkit::Symbol drawn = symbol;
    if (sample.Type() == mapkit::atPoint) {
        // The view covers y from -h to 0, so all sample points have a negative y; this one is the
        // middle of the picture.
        sample.AddPoint(w / 2.0, -h / 2.0);
        // Markers in the legend are drawn unfilled.
        drawn.FillStyle = mapkit::atHollowFill;
        // Sizes are capped on the copy so that a large symbol still fits: a marker of size 40
        // becomes 12 in a 14 pixel cell. The layer's own symbol is untouched.
        drawn.Size = std::min<double>(symbol.Size, h - 2);
    } else if (sample.Type() == mapkit::atLine) {
        sample.AddPoint(1, -h + 2);
        sample.AddPoint(w / 2.0, -3);
        sample.AddPoint(w - 1, -h + 4);
        drawn.Size = std::min<double>(symbol.Size, 3);
    } else {
        // Any type other than point or line is shown as a rectangle. The first corner is added
        // again at the end to close the ring.
        sample.SetType(mapkit::atPolygon);
        for (const QPointF& p : {QPointF(1, -1), QPointF(w - 1, -1), QPointF(w - 1, -h + 1), QPointF(1, -h + 1),
                                 QPointF(1, -1)})
            sample.AddPoint(p.x(), p.y());
        drawn.Size = std::min<double>(symbol.Size, 2);
    }
    mapkit::DrawGeometry(painter, view, sample, drawn);
    return picture;
}

// Draws one of the three symbol columns. For a label symbol on a layer without a label theme the
// picture stays invalid, which clears the cell instead of leaving an old picture there. Label
// symbols are passed as vector with geometry type 0, so that an image layer does not get the globe
// here.
void ctlRuroDozLegend::DrawSymbolCell(int row, int col)
{
    const mapkit::MapLayerPtr layer = LayerAt(row);
    if (!layer)
        return;
    const QSize size(kLegendCellPixels, kLegendCellPixels);
    QVariant picture;
    if (col == colSymbol)
        picture = QVariant::fromValue(SymbolPicture(layer->LayerType(), layer->LayerSymbol, layer->GeometryType(), size));
    else if (col == colSelectionSymbol)
        picture = QVariant::fromValue(SymbolPicture(layer->LayerType(), layer->SelectionSymbol, layer->GeometryType(), size));
    else if (col == colLabelSymbol && HasLabelTheme(*layer))
        picture = QVariant::fromValue(SymbolPicture(mapkit::atVectorLayer, layer->Labels.DefaultSymbol, 0, size));
    m_grid->SetCell(FlexGrid::CellPicture, row, col, picture.isValid() ? Variant(picture) : Variant());
}

void ctlRuroDozLegend::DrawCheckBox(int row, int col, bool ticked)
{
    const int h = kLegendCellPixels;
    QPixmap picture(h, h);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // With h = 14 the box side is 14 - 3 = 11 and x0 is 1. The tick then runs through (2,6),
    // (4,11) and (11,4), inside the box.
    const int s = h - h / 4, x0 = (h - s) / 2;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(x0, 1, s, s);
    if (ticked) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        painter.drawPolyline(QPolygon({QPoint(x0 + h / 8, s / 2 + 1), QPoint(x0 + s / 3, s - h / 8 + 1),
                                       QPoint(x0 + s - h / 8, h / 4 + 1)}));
    }
    // Painting ends before the pixmap is put into the cell, so the cell gets the finished picture.
    painter.end();
    m_grid->SetCell(FlexGrid::CellPicture, row, col, Variant(QVariant::fromValue(picture)));
    // The state is stored beside the picture, as it cannot be read back from the pixels.
    m_grid->SetCell(FlexGrid::CellData, row, col, Variant(ticked));
}

// Works on the symbol it is given, so callers pass a copy and write it back to the layer only on
// true. The colour fallback leaves the opacity as it is.
bool ctlRuroDozLegend::EditSymbol(const SymbolRequest& request, mapkit::Symbol& symbol, double* opacity)
{
    if (LegendSymbolEditor())
        return LegendSymbolEditor()(this, request, symbol, opacity);
    // Without the symbol dialog: the colour that shows the symbol most.
    const bool byPen = request.geometryType == 0 || request.geometryType == mapkit::atLine ||
                       request.geometryType == mapkit::atPoint || symbol.FillStyle == mapkit::atHollowFill;
    // The chooser works on a signed colour while the symbol holds an unsigned one, hence the
    // conversion here and back. The same test picks the field again when writing, so the colour
    // offered is the one replaced.
    qint32 color = qint32(byPen ? symbol.PenColor : symbol.FillColor);
    if (!Dialogs().ChooseColor(color))
        return false;
    (byPen ? symbol.PenColor : symbol.FillColor) = quint32(color);
    return true;
}

// The single place where a cell acts on its layer, for mouse, keyboard and SetLayerVisible alike.
// The layer is written before the signal goes out, so a receiver already finds the new state in
// it.
void ctlRuroDozLegend::ClickCell(int row, int col)
{
    const mapkit::MapLayerPtr layer = LayerAt(row);
    if (!layer)
        return;
    const bool labels = HasLabelTheme(*layer);
    switch (col) {
    case colVisible: {
        // The new state is the opposite of what the grid shows, and it goes to both the cell and
        // the layer so that they stay equal.
        const bool on = !LayerVisible(row);
        m_grid->SetCell(FlexGrid::CellChecked, row, colVisible, Variant(on ? grid::Checked : grid::Unchecked));
        layer->Visible = on;
        // Hiding the layer clears the Label tick but not Labels.Visibility, so labels that were
        // always on get their tick back when the layer is shown again.
        if (labels)
            DrawCheckBox(row, colLabel, on && layer->Labels.Visibility == mapkit::atAlwaysOn);
        emit LayerChanged(row);
        break;
    }
    case colSymbol: {
        mapkit::Symbol symbol = layer->LayerSymbol;
        // The opacity belongs to the layer rather than the symbol and is offered only from this
        // column; the other two symbol columns pass nullptr.
        double opacity = layer->Opacity;
        if (EditSymbol({layer->LayerType(), layer->GeometryType(), false, false}, symbol, &opacity)) {
            layer->LayerSymbol = symbol;
            layer->Opacity = opacity;
            DrawSymbolCell(row, colSymbol);
            emit LayerChanged(row);
        }
        break;
    }
    case colSelect:
        if (!Flag(row, colSelectableEnabled))
            break;
        // Changes only the flag in the grid, not the layer, which is why a signal of its own is
        // sent.
        SetFlag(row, colSelectable, !Flag(row, colSelectable));
        RefreshSelectCells(row);
        emit LayerSelectableChanged(row);
        break;
    case colSelectionSymbol: {
        if (!Flag(row, colSelectableEnabled))
            break;
        mapkit::Symbol symbol = layer->SelectionSymbol;
        if (EditSymbol({layer->LayerType(), layer->GeometryType(), false, false}, symbol, nullptr)) {
            layer->SelectionSymbol = symbol;
            RefreshSelectCells(row);
            emit LayerChanged(row);
        }
        break;
    }
    case colLabel: {
        if (!labels || !LayerVisible(row))
            return;
        // The old value is kept because both the tick and the new setting depend on it. Always on
        // becomes always off; any other value, by scale included, becomes always on.
        const int v = layer->Labels.Visibility;
        DrawCheckBox(row, colLabel, v != mapkit::atAlwaysOn);
        layer->Labels.Visibility = v == mapkit::atAlwaysOn ? mapkit::atAlwaysOff : mapkit::atAlwaysOn;
        emit LayerChanged(row);
        break;
    }
    case colLabelSymbol: {
        if (!labels)
            return;
        mapkit::Symbol symbol = layer->Labels.DefaultSymbol;
        // Geometry type 0 asks for a text symbol, and the two true values set nullSymbol and font
        // in the request.
        if (EditSymbol({layer->LayerType(), 0, true, true}, symbol, nullptr)) {
            layer->Labels.DefaultSymbol = symbol;
            DrawSymbolCell(row, colLabelSymbol);
            emit LayerChanged(row);
        }
        break;
    }
    default:
        break;
    }
    SetButtons();
}

// Whether Delete may be on also depends on the current row, so allowing the commands enables only
// Add here and leaves Delete to the next SetButtons.
void ctlRuroDozLegend::SetLayerCommandsAllowed(bool allowed)
{
    m_layerCommands = allowed;
    m_add->setEnabled(allowed);
    if (!allowed)
        m_delete->setEnabled(false);
}

// With three layers, row 1 allows only down, row 2 both ways and row 3 only up; on the heading all
// three buttons are off.
void ctlRuroDozLegend::SetButtons()
{
    const int r = m_grid->Row(), last = m_grid->Rows() - 1;
    m_delete->setEnabled(m_layerCommands && r >= 1 && r <= last);
    m_up->setEnabled(r > 1 && r <= last);
    m_down->setEnabled(r >= 1 && r < last);
}

// Moves the current layer by one place, up with -1 and down with 1. From row 3, Move(-1) takes the
// map's layer 2 to place 1, rebuilds the rows and makes row 2 current. A move past either end does
// nothing.
void ctlRuroDozLegend::Move(int by)
{
    const int r = m_grid->Row(), last = m_grid->Rows() - 1;
    if (!m_map || r < 1 || r > last || r + by < 1 || r + by > last)
        return;
    m_map->MoveLayer(r - 1, r - 1 + by);
    SetupLegend();
    // The rebuild dropped the rows and switched the buttons off, so the moved layer is made
    // current again and both arrows are set for its new place. The number of layers is unchanged,
    // so last still holds.
    m_grid->SetRow(r + by);
    m_up->setEnabled(r + by > 1);
    m_down->setEnabled(r + by < last);
    emit LayerChanged(r + by);
}

// Keeps the buttons in a strip at the right edge with a gap of 4 pixels: at a width of 200 and
// buttons of 22 the grid gets 174 and the buttons start at 178. The lower limit of 0 avoids
// negative sizes in a very narrow legend.
void ctlRuroDozLegend::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bw = m_up->width();
    m_grid->setGeometry(0, 0, std::max(0, width() - 4 - bw), height());
    const int left = std::max(0, width() - bw);
    m_up->move(left, 24);
    m_down->move(left, 48);
    m_add->move(left, 88);
    m_delete->move(left, 112);
}

void ctlRuroDozLegend::FitHeadingColumns()
{
    // The design widths, wider when a heading in the grid's font needs more (a larger screen font).
    const QFontMetrics metrics(m_grid->font());
    const auto fit = [&](int col, int designTwips) {
        // Adds 12 pixels of room to the text. At 15 twips a pixel, a heading of 50 pixels needs 62
        // * 15 = 930 twips and so widens the 780 of Visible, while a column without a heading
        // keeps its design width.
        const int need = m_grid->PixelsToTwipsX(metrics.horizontalAdvance(m_grid->TextMatrix(0, col)) + 12);
        m_grid->SetColWidth(col, std::max(designTwips, need));
    };
    fit(colVisible, 780);
    for (int c : {colSymbol, colSelect, colSelectionSymbol, colLabel, colLabelSymbol})
        fit(c, c == colSelect || c == colLabel ? 720 : 330);
}

// Of the events seen here only a key press in the grid is taken over; the others are acted on and
// then go their normal way.
bool ctlRuroDozLegend::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::FontChange)
        FitHeadingColumns();
    // While GridKey has handed a key to the grid, a key press arriving here again is left to the
    // grid; without the flag it would go back into GridKey.
    if (watched == m_grid && event->type() == QEvent::KeyPress && !m_keyInGrid)
        return GridKey(static_cast<QKeyEvent*>(event));
    // Come by Tab, the current cell is one that shows: a row made current by a rebuild stands in
    // the hidden flag columns.
    if (watched == m_grid && event->type() == QEvent::FocusIn && m_grid->Row() >= 1 && m_grid->ColHidden(m_grid->Col()))
        m_grid->SetCol(colVisible);
    if (event->type() == QEvent::MouseMove)
        EmitMouseMove(qobject_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

bool ctlRuroDozLegend::GridKey(QKeyEvent* event)
{
    // Space on a cell does what a click on it does.
    const int row = m_grid->Row();
    // Space with Ctrl or Alt is passed on to the grid like any other key. A plain Space is used up
    // here even on the heading, where it does nothing.
    if (event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        event->accept();
        if (row >= 1 && row < m_grid->Rows())
            ClickCell(row, m_grid->Col());
        return true;
    }
    // Another layer made current by the keys sets the buttons, as a click on its row does.
    m_keyInGrid = true;
    // Called through QObject, where event() is public, since widgets declare it protected. The
    // direct call also does not pass the event filters again, and returning true afterwards keeps
    // the key from being delivered twice.
    static_cast<QObject*>(m_grid)->event(event);
    m_keyInGrid = false;
    if (m_grid->Row() != row && m_grid->Row() >= 1)
        SetButtons();
    return true;
}

void ctlRuroDozLegend::mouseMoveEvent(QMouseEvent* event)
{
    EmitMouseMove(this, event);
    QWidget::mouseMoveEvent(event);
}

// Takes the position from the widget under the mouse to the legend and then to its parent, so the
// receiver gets it in its own coordinates whichever widget reported it. Without a parent it stays
// relative to the legend.
void ctlRuroDozLegend::EmitMouseMove(QWidget* over, const QMouseEvent* event)
{
    QPoint at = event->position().toPoint();
    if (over && over != this)
        at = over->mapTo(this, at);
    if (parentWidget())
        at = mapToParent(at);
    const Qt::MouseButtons b = event->buttons();
    const Qt::KeyboardModifiers m = event->modifiers();
    // The values add up: left and middle held together give 1 + 4 = 5.
    const int button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
    const int shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    const double dpiX = logicalDpiX() > 0 ? logicalDpiX() : 96, dpiY = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // An inch has 1440 twips, so 64 pixels at 96 dpi become 960. A reported resolution of 0 is
    // replaced by 96 above, which avoids a division by zero.
    emit MouseMove(button, shift, float(at.x() * 1440.0 / dpiX), float(at.y() * 1440.0 / dpiY));
}
