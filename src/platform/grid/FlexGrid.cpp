/*
 * Presents a grid with fixed rows and columns on top of QTableView: the model holds the rows,
 * columns and cells, the header shows the fixed rows, and the view holds only the rows below them.
 * Row numbers in this class count the fixed rows, so every step to or from a view index subtracts
 * or adds FixedRows(). A change of shape comes back from the model to OnShapeChanged, which brings
 * sizes, hidden rows, current cell and spans into line; with drawing off that waits for
 * SetRedraw(true). The flag changing_ marks selection changes the grid makes itself, so they are
 * not handled as the user's. Callers give and get sizes in twips, while the model keeps pixels.
 */
#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridParts.h"
#include "platform/grid/GridDataSource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <array>
#include <optional>
#include <utility>

using namespace grid;

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new FlexGridModel(this))
    , delegate_(new FlexGridDelegate(this))
    , header_(new FlexGridHeader(this))
{
    model_->font = font();
    // The selection model exists only from here on, and the connection to selectionChanged below
    // needs it. Another setModel would replace that object and leave the connection on the old
    // one.
    setModel(model_);
    setItemDelegate(delegate_);
    setHorizontalHeader(header_);
    // The heading draws the fixed rows; a press on it is the grid's (sorting, mouse events),
    // not a column selection.
    disconnect(header_, SIGNAL(sectionPressed(int)), this, SLOT(selectColumn(int)));
    disconnect(header_, SIGNAL(sectionEntered(int)), this, nullptr);
    header_->setSectionsMovable(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setStretchLastSection(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeightPx());
    // Qt raises a section to the header's minimum size, and the style's own minimum could be
    // higher than a row height the host asks for.
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go on to the window's next and previous control, as in any control of a
    // dialog; the arrow keys walk the cells. A grid that walks its cells by Tab says so itself.
    SetTabBehavior(TabControls);
    // The focus leaving a widget over the grid (a control a host laid there) for one outside it
    // leaves the grid too: its next focus from outside raises GotFocus again.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (focusWithin_ && now && now != this && !isAncestorOf(now)) {
            focusWithin_ = false;
            emit LostFocus();
        }
    });
    // Whether the grid shows a selection: a reset of the view drops it without a word, and only
    // a selection shown before is shown again after one.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionShown_ = selectionModel()->hasSelection(); });
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setCornerButtonEnabled(false);
    viewport()->installEventFilter(this);
    header_->viewport()->installEventFilter(this);
    header_->installEventFilter(this);
    connect(model_, &FlexGridModel::shapeChanged, this, &FlexGrid::OnShapeChanged);
    connect(header_, &QHeaderView::sectionClicked, this, &FlexGrid::OnHeaderClicked);
    connect(header_, &QHeaderView::sectionMoved, this, &FlexGrid::OnSectionMoved);
    // A hidden section is reported with size 0. That size is not stored, or the width that
    // SetColHidden gives back when the column is shown again would be lost.
    connect(header_, &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (model_->ValidCol(col) && size > 0)
            model_->ColAt(col).width = size;
        if (userResizing_)
            emit AfterUserResize(-1, col);
    });
    // The starting shape is set last, when shapeChanged is already connected, so that
    // OnShapeChanged sees these changes as it sees later ones.
    SetRows(2);
    SetCols(2);
    SetFixedRows(1);
    SetFixedCols(1);
}

FlexGrid::~FlexGrid()
{
    // Focus changes while the grid's own children go are none of its own.
    disconnect(focusWatch_);
}

// The height of a row that has none of its own: a font 16 pixels high gives 20, and a minimum of
// 450 twips at 96 dpi (30 pixels) raises that to 30.
int FlexGrid::DefaultRowHeightPx() const
{
    int h = fontMetrics().height() + 4;
    if (rowHeightMin_ > 0)
        h = std::max(h, TwipsToPixelsY(rowHeightMin_));
    return h;
}

// An inch has 1440 twips, so at 96 dpi a pixel is 15 of them. Rounding makes the way there and
// back inexact: 100 twips become 7 pixels, and 7 pixels become 105 twips.
int FlexGrid::TwipsToPixelsX(int twips) const { return qRound(twips * logicalDpiX() / 1440.0); }
int FlexGrid::TwipsToPixelsY(int twips) const { return qRound(twips * logicalDpiY() / 1440.0); }
int FlexGrid::PixelsToTwipsX(int px) const { return qRound(px * 1440.0 / logicalDpiX()); }
int FlexGrid::PixelsToTwipsY(int px) const { return qRound(px * 1440.0 / logicalDpiY()); }

// Gives an invalid index for a cell that does not exist and for one in a fixed row, which the view
// does not hold; callers test for it. With one fixed row, grid row 3 is view row 2.
QModelIndex FlexGrid::IndexOf(int row, int col) const
{
    if (!model_->ValidCell(row, col) || row < model_->FixedRows())
        return {};
    return model_->index(ViewRow(row), col);
}

// ---- shape -----------------------------------------------------------------------------------

int FlexGrid::Rows() const { return model_->Rows(); }
int FlexGrid::Cols() const { return model_->Cols(); }
int FlexGrid::FixedRows() const { return model_->FixedRows(); }
int FlexGrid::FixedCols() const { return model_->FixedCols(); }

void FlexGrid::SetRows(int rows)
{
    model_->SetRows(rows);
}

void FlexGrid::SetCols(int cols)
{
    model_->SetCols(cols);
}

void FlexGrid::SetFixedRows(int rows)
{
    model_->SetFixedRows(rows);
}

void FlexGrid::SetFixedCols(int cols)
{
    model_->SetFixedCols(cols);
    viewport()->update();
    header_->viewport()->update();
}

// A row number below 0 or past the end appends. The text is split at tabs: "a", "b" and "c" given
// to a grid of two columns fill both and drop the "c", while columns without a part keep what the
// new row came with.
void FlexGrid::AddItem(const QString& tabbedText, int row)
{
    if (row < 0 || row > Rows())
        row = Rows();
    model_->InsertRow(row);
    const QStringList parts = tabbedText.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < Cols(); ++c)
        model_->CellAt(row, c).text = parts[c];
    // The texts were written straight into the cells, which tells nobody, so the change is
    // announced for the whole row at once.
    model_->CellsChanged(row, 0, row, Cols() - 1);
    // The current cell keeps its number (a row inserted there becomes the current row); the
    // view's highlight, which moved down with the rows, goes back to it.
    if (row <= row_ && model_->ValidCell(row_, col_))
        HighlightCurrent(row_, col_);
}

void FlexGrid::SetHighLight(int mode)
{
    if (mode == highLight_)
        return;
    highLight_ = mode;
    // Without the highlight a selected cell paints as any other, its own back colour included.
    QPalette p = palette();
    // The usual colours come from the application, not from the grid's own palette, where an
    // earlier mode 0 may have left the highlight transparent.
    const QPalette standard = QApplication::palette(this);
    p.setColor(QPalette::Highlight, mode == 0 ? QColor(Qt::transparent) : standard.color(QPalette::Highlight));
    p.setColor(QPalette::HighlightedText, mode == 0 ? p.color(QPalette::Text) : standard.color(QPalette::HighlightedText));
    setPalette(p);
    viewport()->update();
}

// Moves the view's current index and selection to a cell without touching row_ and col_, which
// stay the caller's to set. The selection grows to the whole row or column as the selection mode
// asks. A cell with no view index, such as one in a fixed row, leaves the view as it was.
void FlexGrid::HighlightCurrent(int row, int col)
{
    const QModelIndex idx = IndexOf(row, col);
    if (!idx.isValid())
        return;
    // Without the flag, currentChanged would take this move for the user's and go through
    // ChangeCurrent, which calls this method.
    changing_ = true;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionMode_ == SelectByRow || selectionMode_ == SelectListBox)
        flags |= QItemSelectionModel::Rows;
    else if (selectionMode_ == SelectByColumn)
        flags |= QItemSelectionModel::Columns;
    selectionModel()->setCurrentIndex(idx, flags);
    changing_ = false;
}

void FlexGrid::RemoveItem(int row)
{
    model_->RemoveRow(row);
}

// Brings the view into line with the model; with drawing off it does nothing, and SetRedraw(true)
// calls it again. Columns and hidden rows are settled before the current cell is shown and the
// scroll position is noted, since both depend on them.
void FlexGrid::OnShapeChanged()
{
    if (!model_->Redraw())
        return;
    // The smaller number counts, so a grid with fewer rows than fixed rows measures only rows it
    // has.
    const int fixed = std::min(model_->FixedRows(), model_->Rows());
    header_->setVisible(fixed > 0);
    header_->setFixedHeight(header_->FixedRowTop(fixed));
    verticalHeader()->setDefaultSectionSize(DefaultRowHeightPx());
    SyncColumns();
    SyncHiddenRows();
    // Keep the current cell on the grid.
    if (row_ >= Rows() || row_ < model_->FixedRows())
        row_ = Rows() > model_->FixedRows() ? std::clamp(row_, model_->FixedRows(), Rows() - 1) : -1;
    // The current cell stays out of the fixed columns while there are others.
    const int firstCol = model_->FixedCols() < Cols() ? model_->FixedCols() : 0;
    // With five columns, one of them fixed, column 7 becomes 4 and column 0 becomes 1; without any
    // columns it is -1. These corrections of row and column raise neither BeforeRowColChange nor
    // AfterRowColChange.
    if (col_ >= Cols() || col_ < firstCol)
        col_ = Cols() > 0 ? std::clamp(col_, firstCol, Cols() - 1) : -1;
    if (row_ >= 0 && col_ >= 0) {
        // A reset of the view (drawing resumed, a node opened) clears its selection: the current
        // cell is shown selected again, or it would look as if none were current. A grid that
        // showed none (its host cleared it: nothing chosen yet) stays so.
        if (!selectionModel()->hasSelection() && selectionShown_) {
            HighlightCurrent(row_, col_);
        } else {
            // NoUpdate moves the current index alone: a selection that is there stays, and an
            // empty one stays empty.
            changing_ = true;
            selectionModel()->setCurrentIndex(IndexOf(row_, col_), QItemSelectionModel::NoUpdate);
            changing_ = false;
        }
    }
    UpdateSpans();
    header_->viewport()->update();
    // What the next scroll reports as where it started.
    lastTop_ = TopRow();
    lastLeft_ = LeftCol();
}

// A width below 0 means that none was set, and the header keeps its own. A hidden section reports
// size 0, which would differ from any stored width, so hidden columns are left out of the
// comparison.
void FlexGrid::SyncColumns()
{
    for (int c = 0; c < Cols(); ++c) {
        const Column& col = model_->ColAt(c);
        setColumnHidden(c, col.hidden);
        if (col.width >= 0 && header_->sectionSize(c) != col.width && !col.hidden)
            header_->resizeSection(c, col.width);
    }
}

void FlexGrid::SyncHiddenRows()
{
    if (!model_->Redraw())
        return;
    const int fixed = model_->FixedRows();
    // A grid with no hidden rows and no outline is spared the walk over all its rows. The flag is
    // dropped only after a walk has found nothing hidden, so the walk that shows the last hidden
    // row again still takes place.
    if (!anyHiddenRows_ && !model_->HasOutline())
        return;
    bool any = false;
    const std::vector<char> hidden = model_->RowsShownHidden();
    // The header lays out its rows once at the end: laid out after each row hidden, thousands of
    // rows under collapsed nodes would cost the square of their number.
    QHeaderView* header = verticalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int r = fixed; r < Rows(); ++r) {
        const bool hide = hidden[static_cast<size_t>(r - fixed)] != 0;
        any = any || hide;
        if (isRowHidden(r - fixed) != hide)
            setRowHidden(r - fixed, hide);
        // A row shown again gets its stored height here; a height of -1 stands for the default and
        // is left to the header.
        if (!hide && model_->RowAt(r).height >= 0 && rowHeight(r - fixed) != model_->RowAt(r).height)
            setRowHeight(r - fixed, model_->RowAt(r).height);
    }
    header->setUpdatesEnabled(updates);
    if (updates)
        viewport()->update();
    // A hidden row among the fixed ones is hidden again when the fixed rows shrink back over it.
    for (int r = 0; r < fixed && r < Rows() && !any; ++r)
        any = model_->RowAt(r).hidden;
    anyHiddenRows_ = any;
}

// ---- current cell and selection ------------------------------------------------------------------

bool FlexGrid::AllowSelChange(int newRowSel, int newColSel)
{
    // One action of the user can ask about the same corner twice, through ChangeCurrent and
    // through setSelection. The answer kept for the corner lets BeforeSelChange be raised once for
    // both. QPoint serves only as a pair here, with the row in x and the column in y.
    const QPoint corner(newRowSel, newColSel);
    if (selAsked_ && corner == selAskedCorner_)
        return selAllowed_;
    if (newRowSel == rowSel_ && newColSel == colSel_)
        return true;
    bool cancel = false;
    emit BeforeSelChange(rowSel_, colSel_, newRowSel, newColSel, cancel);
    selAsked_ = true;
    selAskedCorner_ = corner;
    selAllowed_ = !cancel;
    return !cancel;
}

void FlexGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // The rectangle runs from where the selection started to where the mouse or key took it.
    const QModelIndex corner = indexAt(rect.bottomRight());
    if (!changing_ && corner.isValid()) {
        const int row = corner.row() + FixedRows();
        // A refusal leaves the view's selection and the stored corner as they were. A rectangle
        // that ends outside the cells has no corner to ask about and goes straight to Qt.
        if (!AllowSelChange(row, corner.column()))
            return;
        rowSel_ = row;
        colSel_ = corner.column();
    }
    QTableView::setSelection(rect, command);
}

// Takes a new current cell through its events: BeforeRowColChange and, if askSel is set,
// BeforeSelChange may refuse it; then the state changes and AfterRowColChange follows. With
// fromView, Qt has already moved its index, so a refusal has to move it back; otherwise the view
// is moved only after consent. Select passes askSel as false because it has asked already.
void FlexGrid::ChangeCurrent(int row, int col, bool fromView, bool askSel)
{
    // A change made by the program is a new question, so an answer kept from an earlier one must
    // not decide it.
    if (!fromView)
        selAsked_ = false;
    if (row == row_ && col == col_) {
        // The program makes current the cell that already is (the first row a filled grid kept):
        // it is shown selected as any cell it makes current, not left current unseen.
        if (!fromView && model_->ValidCell(row, col) && !selectionModel()->isSelected(IndexOf(row, col)))
            HighlightCurrent(row, col);
        return;
    }
    const int oldRow = row_;
    const int oldCol = col_;
    bool cancel = false;
    emit BeforeRowColChange(oldRow, oldCol, row, col, cancel);
    if (!cancel && askSel && !AllowSelChange(row, col))
        cancel = true;
    if (cancel) {
        // There is a cell to go back to only if the old one was a data cell; at the start, or
        // after ClearCurrentRow, the old row can be -1.
        if (fromView && oldRow >= model_->FixedRows() && model_->ValidCell(oldRow, oldCol)) {
            changing_ = true;
            selectionModel()->setCurrentIndex(IndexOf(oldRow, oldCol), QItemSelectionModel::ClearAndSelect);
            changing_ = false;
        }
        return;
    }
    // The members are set before AfterRowColChange is emitted, so a handler that reads the current
    // cell finds the new one. The selection corner falls back to that cell as well.
    row_ = row;
    col_ = col;
    if (!fromView)
        HighlightCurrent(row, col);
    rowSel_ = row;
    colSel_ = col;
    emit AfterRowColChange(oldRow, oldCol, row, col);
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (HasKeys())
        viewport()->update();   // the frame that shows the keys moves with the current cell
    // An invalid index comes from a reset of the view or from clearCurrentIndex. It does not clear
    // row_ and col_, which is how OnShapeChanged can show the current cell again afterwards.
    if (changing_ || !current.isValid())
        return;
    ChangeCurrent(current.row() + model_->FixedRows(), current.column(), true);
}

void FlexGrid::SetRow(int row)
{
    if (row < 0 || row >= Rows())
        return;
    // With no current column yet, the first one after the fixed columns is taken, or the last
    // column if all are fixed: one fixed column of four gives 1, two fixed of two give 1 as well.
    ChangeCurrent(row, col_ < 0 ? std::min(model_->FixedCols(), Cols() - 1) : col_, false);
}

// Leaves the grid without a current row, unless a handler of BeforeRowColChange cancels. The
// column is kept, so a later SetRow returns to it. The next OnShapeChanged makes the first data
// row current again if there is one, but without selecting it, since no selection was shown.
void FlexGrid::ClearCurrentRow()
{
    if (row_ < 0)
        return;
    const int oldRow = row_;
    bool cancel = false;
    emit BeforeRowColChange(oldRow, col_, -1, col_, cancel);
    if (cancel)
        return;
    row_ = -1;
    rowSel_ = -1;
    changing_ = true;
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
    changing_ = false;
    emit AfterRowColChange(oldRow, col_, -1, col_);
}

void FlexGrid::SetCol(int col)
{
    if (col < 0 || col >= Cols())
        return;
    ChangeCurrent(row_ < 0 ? std::min(model_->FixedRows(), Rows() - 1) : row_, col, false);
}

// Gives the end of the selection away from the current row: with rows 3 to 5 selected, current row
// 3 gives 5 and current row 5 gives 3. With nothing selected it is the current row itself.
int FlexGrid::RowSel() const
{
    int r1, c1, r2, c2;
    GetSelection(r1, c1, r2, c2);
    return r1 == row_ ? r2 : r1;
}

int FlexGrid::ColSel() const
{
    int r1, c1, r2, c2;
    GetSelection(r1, c1, r2, c2);
    return c1 == col_ ? c2 : c1;
}

// Selects the rectangle between two corners given in any order and leaves the current cell alone.
// A corner in the fixed rows is moved down to the first data row, because the view cannot select
// above it; a corner outside the grid makes the call do nothing.
void FlexGrid::ApplySelection(int row1, int col1, int row2, int col2)
{
    const int fixed = model_->FixedRows();
    row1 = std::max(row1, fixed);
    row2 = std::max(row2, fixed);
    if (!model_->ValidCell(row1, col1) || !model_->ValidCell(row2, col2))
        return;
    const QItemSelection sel(IndexOf(std::min(row1, row2), std::min(col1, col2)),
                             IndexOf(std::max(row1, row2), std::max(col1, col2)));
    changing_ = true;
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    changing_ = false;
}

// Makes (row, col) current and selects from there to (rowSel, colSel); an end below 0 means the
// same row or column as the start. The host is asked about the selection first, before anything
// has changed.
void FlexGrid::Select(int row, int col, int rowSel, int colSel)
{
    if (rowSel < 0)
        rowSel = row;
    if (colSel < 0)
        colSel = col;
    selAsked_ = false;
    if (!AllowSelChange(rowSel, colSel))
        return;
    ChangeCurrent(row, col, false, false);
    ApplySelection(row, col, rowSel, colSel);
    // ChangeCurrent has set the corner to the current cell, so the real one is stored after it.
    rowSel_ = rowSel;
    colSel_ = colSel;
}

// Gives the smallest rectangle around everything selected, or the current cell if nothing is. In a
// list box with rows 2, 3 and 6 selected it gives rows 2 to 6, so the rows between need not be
// selected; SelectedRow gives the single ones.
void FlexGrid::GetSelection(int& row1, int& col1, int& row2, int& col2) const
{
    row1 = row2 = row_;
    col1 = col2 = col_;
    const QModelIndexList sel = selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (sel.isEmpty())
        return;
    const int fixed = model_->FixedRows();
    row1 = col1 = INT_MAX;
    row2 = col2 = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        row1 = std::min(row1, range.top() + fixed);
        row2 = std::max(row2, range.bottom() + fixed);
        col1 = std::min(col1, range.left());
        col2 = std::max(col2, range.right());
    }
}

int FlexGrid::SelectedRows() const
{
    // Qt counts a row here only when all its columns are selected, so a block of cells that covers
    // part of its rows gives 0.
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

int FlexGrid::SelectedRow(int index) const
{
    if (!selectionModel())
        return -1;
    QModelIndexList rows = selectionModel()->selectedRows();
    // Qt promises no order for the selected rows; sorted, index 0 is the topmost one. An index out
    // of range gives -1.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    return index >= 0 && index < rows.size() ? rows[index].row() + model_->FixedRows() : -1;
}

bool FlexGrid::IsSelected(int row) const
{
    const QModelIndex idx = IndexOf(row, 0);
    return idx.isValid() && selectionModel()->isRowSelected(idx.row(), {});
}

// Adds one whole row to the selection or takes it out and leaves the other rows, the current cell
// and the stored corner alone. A fixed row has no index and is ignored.
void FlexGrid::SetIsSelected(int row, bool selected)
{
    const QModelIndex idx = IndexOf(row, 0);
    if (!idx.isValid())
        return;
    changing_ = true;
    selectionModel()->select(idx, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                      | QItemSelectionModel::Rows);
    changing_ = false;
}

void FlexGrid::SetSelectionMode(int mode)
{
    selectionMode_ = mode;
    switch (mode) {
    case SelectByRow: setSelectionBehavior(SelectRows); break;
    case SelectByColumn: setSelectionBehavior(SelectColumns); break;
    case SelectListBox: setSelectionBehavior(SelectRows); break;
    default: setSelectionBehavior(SelectItems); break;
    }
    // Qt's own selection mode depends on both settings, so it is worked out again here. A list box
    // takes the extended mode whatever allowSelection_ says.
    SetAllowSelection(allowSelection_);
}

void FlexGrid::SetAllowSelection(bool allow)
{
    allowSelection_ = allow;
    if (selectionMode_ == SelectListBox)
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    else
        setSelectionMode(allow ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

int FlexGrid::TopRow() const
{
    // The first row scrolled into view, below the frozen ones that stay.
    const int r = rowAt(FrozenHeight());
    return r < 0 ? model_->FixedRows() : r + model_->FixedRows();
}

void FlexGrid::SetTopRow(int row)
{
    // The column at the left edge: a fixed one when they stay, so the grid does not scroll across.
    const QModelIndex idx = IndexOf(row, std::max(0, ColumnAtPx(0)));
    if (idx.isValid())
        scrollTo(idx, QAbstractItemView::PositionAtTop);
}

int FlexGrid::BottomRow() const
{
    int r = rowAt(viewport()->height() - 1);
    // No row lies at the lower edge when the rows end above it, and the last row counts then.
    // Without data rows the result is one less than FixedRows().
    if (r < 0)
        r = model_->rowCount() - 1;
    return r + model_->FixedRows();
}

int FlexGrid::LeftCol() const
{
    // The first column scrolled into view, right of the fixed ones that stay.
    const int c = columnAt(FrozenWidth());
    return c < 0 ? 0 : c;
}

void FlexGrid::ShowCell(int row, int col)
{
    const QModelIndex idx = IndexOf(row, col);
    if (idx.isValid())
        scrollTo(idx, QAbstractItemView::EnsureVisible);
}

void FlexGrid::KeepFirstRowsInView()
{
    // Brought to its current row while its window was still being laid out, the grid scrolled
    // as far as its size then asked; before it is first drawn, its first rows come back into view
    // whenever the current row stays in view with them.
    if (painted_ || verticalScrollBar()->value() <= 0)
        return;
    const QModelIndex current = currentIndex();
    // The position is measured from the first row, not from the scrolled edge, so the test is
    // whether the current row would fit with the grid at its top: a row ending at 380 fits a view
    // 400 high. Without a current cell, 0 always fits.
    const int bottom = current.isValid()
                           ? verticalHeader()->sectionPosition(current.row()) + verticalHeader()->sectionSize(current.row())
                           : 0;
    if (bottom <= viewport()->height())
        scrollToTop();
}

void FlexGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    KeepFirstRowsInView();
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    KeepFirstRowsInView();
}

// ---- hidden rows and columns ----------------------------------------------------------------------

bool FlexGrid::RowHidden(int row) const
{
    // Tells the row's own flag; a row that is out of sight only because its node is collapsed
    // gives false.
    return model_->ValidRow(row) && model_->RowAt(row).hidden;
}

void FlexGrid::SetRowHidden(int row, bool hidden)
{
    if (!model_->ValidRow(row))
        return;
    model_->RowAt(row).hidden = hidden;
    if (hidden)
        anyHiddenRows_ = true;
    // The model is asked rather than the flag passed on, since a row shown again can still lie
    // under a collapsed node. A fixed row has no view row, and its hiding changes the height of
    // the header instead. With drawing off, a data row waits for SyncHiddenRows.
    if (row >= model_->FixedRows() && model_->Redraw())
        setRowHidden(ViewRow(row), model_->RowShownHidden(row));
    else
        header_->setFixedHeight(header_->FixedRowTop(std::min(FixedRows(), Rows())));
}

bool FlexGrid::ColHidden(int col) const
{
    return model_->ValidCol(col) && model_->ColAt(col).hidden;
}

void FlexGrid::SetColHidden(int col, bool hidden)
{
    if (!model_->ValidCol(col))
        return;
    model_->ColAt(col).hidden = hidden;
    setColumnHidden(col, hidden);
    // A width set while the column was hidden was only stored, so it is applied now.
    if (!hidden && model_->ColAt(col).width >= 0)
        header_->resizeSection(col, model_->ColAt(col).width);
}

// ---- columns --------------------------------------------------------------------------------------

QString FlexGrid::ColKey(int col) const { return model_->ValidCol(col) ? model_->ColAt(col).key : QString(); }

void FlexGrid::SetColKey(int col, const QString& key)
{
    if (model_->ValidCol(col))
        model_->ColAt(col).key = key;
}

int FlexGrid::ColIndex(const QString& key) const { return model_->ColIndex(key); }
int FlexGrid::ColDataType(int col) const { return model_->ValidCol(col) ? model_->ColAt(col).dataType : 0; }

void FlexGrid::SetColDataType(int col, int type)
{
    if (!model_->ValidCol(col))
        return;
    model_->ColAt(col).dataType = type;
    model_->CellsChanged(FixedRows(), col, Rows() - 1, col);
}

QString FlexGrid::ColFormat(int col) const { return model_->ValidCol(col) ? model_->ColAt(col).format : QString(); }

void FlexGrid::SetColFormat(int col, const QString& format)
{
    if (!model_->ValidCol(col))
        return;
    model_->ColAt(col).format = format;
    model_->CellsChanged(FixedRows(), col, Rows() - 1, col);
}

QString FlexGrid::ColComboList(int col) const
{
    return model_->ValidCol(col) ? model_->ColAt(col).comboList : QString();
}

void FlexGrid::SetColComboList(int col, const QString& list)
{
    if (!model_->ValidCol(col))
        return;
    model_->ColAt(col).comboList = list;
    model_->CellsChanged(FixedRows(), col, Rows() - 1, col);
}

int FlexGrid::ColWidth(int col) const
{
    if (!model_->ValidCol(col))
        return 0;
    const int w = model_->ColAt(col).width >= 0 ? model_->ColAt(col).width : header_->defaultSectionSize();
    return PixelsToTwipsX(w);
}

void FlexGrid::SetColWidth(int col, int twips)
{
    if (!model_->ValidCol(col))
        return;
    // A negative width takes the header's default as it is now and stores it as a number, so the
    // column does not follow a later default. A row's height works otherwise: there -1 itself is
    // stored.
    const int px = twips < 0 ? header_->defaultSectionSize() : TwipsToPixelsX(twips);
    model_->ColAt(col).width = px;
    if (!model_->ColAt(col).hidden)
        header_->resizeSection(col, px);
}

int FlexGrid::ColAlignment(int col) const { return model_->ValidCol(col) ? model_->ColAt(col).alignment : -1; }

void FlexGrid::SetColAlignment(int col, int alignment)
{
    if (!model_->ValidCol(col))
        return;
    model_->ColAt(col).alignment = alignment;
    model_->CellsChanged(FixedRows(), col, Rows() - 1, col);
}

Variant FlexGrid::ColData(int col) const { return model_->ValidCol(col) ? model_->ColAt(col).data : Variant(); }

void FlexGrid::SetColData(int col, const Variant& data)
{
    if (model_->ValidCol(col))
        model_->ColAt(col).data = data;
}

// Moves a column in the model, while the header's sections stay in their order. A position outside
// the grid, or the column's own, does nothing. If the moved column was the current one, the
// current cell goes along with it.
void FlexGrid::SetColPosition(int col, int position)
{
    if (!model_->ValidCol(col) || !model_->ValidCol(position) || col == position)
        return;
    const int currentKeyCol = col_;
    model_->MoveColumn(col, position);
    if (currentKeyCol == col)
        col_ = position;
    // Width and hiding belong to the column and not to the section, so each section takes on those
    // of the column that now stands there.
    SyncColumns();
}

bool FlexGrid::MergeCol(int col) const { return model_->ValidCol(col) && model_->ColAt(col).merge; }

void FlexGrid::SetMergeCol(int col, bool merge)
{
    if (!model_->ValidCol(col))
        return;
    model_->ColAt(col).merge = merge;
    UpdateSpans();
}

// ---- rows -----------------------------------------------------------------------------------------

Variant FlexGrid::RowData(int row) const { return model_->ValidRow(row) ? model_->RowAt(row).data : Variant(); }

void FlexGrid::SetRowData(int row, const Variant& data)
{
    if (model_->ValidRow(row))
        model_->RowAt(row).data = data;
}

int FlexGrid::RowHeight(int row) const
{
    if (!model_->ValidRow(row))
        return 0;
    if (row < FixedRows())
        return PixelsToTwipsY(header_->FixedRowHeight(row));
    return PixelsToTwipsY(model_->RowAt(row).height >= 0 ? model_->RowAt(row).height : DefaultRowHeightPx());
}

void FlexGrid::SetRowHeight(int row, int twips)
{
    if (!model_->ValidRow(row))
        return;
    // A negative height goes back to the default and is kept as -1, so the row follows later
    // changes of the font or the minimum. The upper limit is applied here: at 96 dpi, 900 twips
    // under a maximum of 600 give 40 pixels and not 60.
    int px = twips < 0 ? -1 : TwipsToPixelsY(twips);
    if (px >= 0 && rowHeightMax_ > 0)
        px = std::min(px, TwipsToPixelsY(rowHeightMax_));
    model_->RowAt(row).height = px;
    if (row < FixedRows()) {
        header_->setFixedHeight(header_->FixedRowTop(std::min(FixedRows(), Rows())));
        header_->viewport()->update();
    } else {
        // A reset of the view loses the heights set on it; this flag tells SetRedraw to go through
        // the rows and set them again.
        rowHeightsSet_ = true;
        if (model_->Redraw())
            setRowHeight(ViewRow(row), px < 0 ? DefaultRowHeightPx() : px);
    }
}

void FlexGrid::SetRowHeightMin(int twips)
{
    rowHeightMin_ = std::max(0, twips);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeightPx());
}

// The limit holds for heights set or fitted after this call and leaves the present ones as they
// are; 0 means no limit.
void FlexGrid::SetRowHeightMax(int twips) { rowHeightMax_ = std::max(0, twips); }

// ---- cells ----------------------------------------------------------------------------------------

QString FlexGrid::TextMatrix(int row, int col) const { return model_->Text(row, col); }

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    model_->SetText(row, col, text);
    // Which cells merge depends on their texts, so a new text in a merging column has the spans
    // worked out again. UpdateSpans gathers many such calls into one pass, which keeps filling a
    // grid cheap.
    if (model_->MergeCells() != MergeNever && model_->ValidCol(col) && model_->ColAt(col).merge)
        UpdateSpans();
}

Variant FlexGrid::ValueMatrix(int row, int col) const { return model_->Value(row, col); }

// Measures from the grid's own corner, not from the viewport's: a fixed row is placed by the
// header's geometry, and a data cell's rectangle is moved by the viewport's offset. A cell that
// does not exist gives an empty rectangle.
QRect FlexGrid::CellRectTwips(int row, int col) const
{
    if (!model_->ValidCell(row, col))
        return {};
    QRect px;
    if (row < FixedRows()) {
        const int x = HeadingLeftPx(col) + header_->geometry().left();
        px = QRect(x, header_->geometry().top() + header_->FixedRowTop(row), header_->sectionSize(col),
                   header_->FixedRowHeight(row));
    } else {
        px = visualRect(IndexOf(row, col)).translated(viewport()->geometry().topLeft());
    }
    return QRect(PixelsToTwipsX(px.left()), PixelsToTwipsY(px.top()), PixelsToTwipsX(px.width()),
                 PixelsToTwipsY(px.height()));
}

Variant FlexGrid::Cell(int property, int row, int col) const
{
    if (!model_->ValidCell(row, col))
        return Empty();
    const grid::Cell& cell = model_->CellAt(row, col);
    // A cell may have no extra data, so the pointer can be null. Alignment then falls back to the
    // column, bold and italic to the grid's font, an unset colour reads as 0, and an absent check
    // state reads as NoCheckbox.
    const CellExtra* x = cell.extra.get();
    switch (property) {
    case CellText: return cell.text;
    case CellTextDisplay: return model_->DisplayText(row, col);
    case CellValue: return model_->Value(row, col);
    case CellAlignment: return x && x->alignment >= 0 ? x->alignment : ColAlignment(col);
    case CellBackColor: return x && x->backColor != NoColor ? x->backColor : 0;
    case CellForeColor: return x && x->foreColor != NoColor ? x->foreColor : 0;
    case CellFontBold: return x && x->bold >= 0 ? bool(x->bold) : font().bold();
    case CellFontItalic: return x && x->italic >= 0 ? bool(x->italic) : font().italic();
    case CellPicture: return x ? x->picture : QVariant();
    case CellChecked: return x ? int(x->check) : int(NoCheckbox);
    case CellData: return x ? x->data : Variant();
    case CellLeft: return CellRectTwips(row, col).left();
    case CellTop: return CellRectTwips(row, col).top();
    case CellWidth: return CellRectTwips(row, col).width();
    case CellHeight: return CellRectTwips(row, col).height();
    default: return Empty();
    }
}

// Sets one property on every cell of a block. An end below 0 means the start row or column, and
// the corners may come in any order. If either corner lies outside the grid, nothing is written.
void FlexGrid::SetCell(int property, int row, int col, const Variant& value, int row2, int col2)
{
    if (row2 < 0)
        row2 = row;
    if (col2 < 0)
        col2 = col;
    if (!model_->ValidCell(row, col) || !model_->ValidCell(row2, col2))
        return;
    if (row2 < row)
        std::swap(row, row2);
    if (col2 < col)
        std::swap(col, col2);
    for (int r = row; r <= row2; ++r) {
        for (int c = col; c <= col2; ++c) {
            grid::Cell& cell = model_->CellAt(r, c);
            switch (property) {
            case CellText:
            case CellValue: cell.text = IsNull(value) ? QString() : value.toString(); break;
            // An invalid value clears the colour, so that the cell has none of its own; a 0 passed
            // in is stored as a colour.
            case CellBackColor: cell.Extra().backColor = value.isValid() ? value.toInt() : NoColor; break;
            case CellForeColor: cell.Extra().foreColor = value.isValid() ? value.toInt() : NoColor; break;
            // Three states are kept: 1 and 0 set or refuse bold for this cell, and -1 leaves it to
            // the grid's font.
            case CellFontBold: cell.Extra().bold = value.isValid() ? (value.toBool() ? 1 : 0) : -1; break;
            case CellFontItalic: cell.Extra().italic = value.isValid() ? (value.toBool() ? 1 : 0) : -1; break;
            case CellAlignment: cell.Extra().alignment = value.isValid() ? std::max(value.toInt(), -1) : -1; break;
            case CellPicture: cell.Extra().picture = value; break;
            case CellChecked: cell.Extra().check = CheckState(std::clamp(value.toInt(), 0, 2)); break;
            case CellData: cell.Extra().data = value; break;
            // A property that cannot be set, such as CellLeft, leaves at the first cell, before
            // anything is written or announced.
            default: return;
            }
        }
    }
    model_->CellsChanged(row, col, row2, col2);
    if (row < FixedRows())
        header_->viewport()->update();
    if ((property == CellText || property == CellValue) && model_->MergeCells() != MergeNever)
        UpdateSpans();
}

// ---- sizes and drawing ------------------------------------------------------------------------------

void FlexGrid::AutoSizeColumnsThenRows()
{
    if (Cols() <= 0)
        return;
    // Columns go first because a wrapped text's height depends on the width it gets. With drawing
    // off, both calls are queued with their modes and run later in this same order.
    SetAutoSizeMode(AutoSizeColWidth);
    AutoSize(0, Cols() - 1);
    SetAutoSizeMode(AutoSizeRowHeight);
    AutoSize(0, Cols() - 1);
    SetAutoSizeMode(AutoSizeColWidth);
}

void FlexGrid::WidenColsToHeadings()
{
    for (int c = 0; c < Cols(); ++c) {
        if (model_->ColAt(c).hidden)
            continue;
        const int need = header_->sectionSizeHint(c);
        const int now = model_->ColAt(c).width >= 0 ? model_->ColAt(c).width : header_->defaultSectionSize();
        // Columns only grow here: a heading that needs 80 pixels widens a column of 64 to 80 and
        // leaves one of 100 alone.
        if (need > now) {
            model_->ColAt(c).width = need;
            header_->resizeSection(c, need);
        }
    }
}

void FlexGrid::WidenColToRows(int col, int row1, int row2)
{
    // With drawing off this does nothing and is not made up for later, unlike AutoSize, which
    // queues its work.
    if (!model_->Redraw() || !model_->ValidCol(col) || model_->ColAt(col).hidden)
        return;
    row1 = std::max(row1, FixedRows());
    row2 = std::min(row2, Rows() - 1);
    if (row1 > row2)
        return;
    // Measured as AutoSize measures a column: by the delegate that draws the cell, its
    // indentation included, and the grid line.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int now = header_->sectionSize(col);
    // The present width is the starting value, so the column never gets narrower. Hidden rows do
    // not count.
    int need = now;
    for (int r = row1; r <= row2; ++r) {
        if (isRowHidden(ViewRow(r)))
            continue;
        need = std::max(need, delegate_->sizeHint(option, model_->index(ViewRow(r), col)).width() + GridLineWidth());
    }
    if (need > now) {
        model_->ColAt(col).width = need;
        header_->resizeSection(col, need);
    }
}

void FlexGrid::AutoSize(int col1, int col2)
{
    if (col2 < 0)
        col2 = col1;
    col1 = std::max(col1, 0);
    col2 = std::min(col2, Cols() - 1);
    if (!model_->Redraw()) {
        // The mode is stored with the columns, since it may have changed again by the time
        // SetRedraw(true) works off the list.
        pendingAutoSize_.push_back({col1, col2, autoSizeMode_});
        return;
    }
    if (autoSizeMode_ == AutoSizeColWidth) {
        for (int c = col1; c <= col2; ++c) {
            if (model_->ColAt(c).hidden)
                continue;
            // The heading and the cells both have a say, and the wider one wins. A column with
            // neither still gets 8 pixels.
            int w = header_->sectionSizeHint(c);
            if (model_->rowCount() > 0)
                w = std::max(w, sizeHintForColumn(c));
            w = std::max(w, 8);
            model_->ColAt(c).width = w;
            header_->resizeSection(c, w);
        }
    } else {
        // Rows grow to fit their (wrapped) texts in the columns given.
        const int minH = DefaultRowHeightPx();
        const int maxH = rowHeightMax_ > 0 ? TwipsToPixelsY(rowHeightMax_) : INT_MAX;
        const int flags = Qt::AlignLeft | Qt::AlignTop | (WordWrap() ? Qt::TextWordWrap : 0);
        // Each cell is measured in its own font (a bold heading is wider than the grid's font
        // makes it); the four styles of the grid's font are measured once.
        struct Style {
            std::optional<QFontMetrics> fm;
            int oneLine = 0;
        };
        std::array<Style, 4> styles;
        const auto styleOf = [&](int r, int c) -> Style& {
            const QFont f = model_->CellFont(r, c);
            // Bold counts 1 and italic 2, so bold italic is slot 3. A slot is filled from the
            // first cell that needs it, which is right only as long as cell fonts differ from each
            // other in nothing but these two.
            Style& s = styles[std::size_t((f.bold() ? 1 : 0) + (f.italic() ? 2 : 0))];
            if (!s.fm) {
                s.fm.emplace(f);
                // A text of one line (Latin-1, so no fallback font sets its height) is as high as
                // any other such line: laying each one out took most of a listing.
                s.oneLine = s.fm->boundingRect(QRect(0, 0, 100000, 100000), flags, QStringLiteral("X")).height() + 4;
            }
            return s;
        };
        // Tells whether a text surely takes one line, so that it need not be laid out. A line
        // break or a character above 0xFF sends it to the full measurement, and with word wrap so
        // does a text exactly as wide as its room.
        const auto singleLine = [&](const QFontMetrics& fm, const QString& text, int width) {
            for (const QChar ch : text)
                if (ch.unicode() > 0xFF || ch == u'\n' || ch == u'\r')
                    return false;
            return !WordWrap() || fm.horizontalAdvance(text) < width;
        };
        // Data cells are drawn by the style inside the grid lines, padded on both sides and, in
        // the outline column, after the indentation: they are measured in that same room, by the
        // style that draws them, or a text a little too wide for it wraps once more than its row
        // was made for and loses its end.
        QStyleOptionViewItem itemOption;
        initViewItemOption(&itemOption);
        // The style leaves its margin and one more pixel on each side of a text: a margin of 2
        // gives 2 * (2 + 1) = 6 pixels in all.
        const int textPadding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
        for (int r = 0; r < Rows(); ++r) {
            if (r >= FixedRows() && isRowHidden(ViewRow(r)))
                continue;
            int h = minH;
            for (int c = col1; c <= col2; ++c) {
                if (model_->ColAt(c).hidden)
                    continue;
                const QString text = model_->DisplayText(r, c);
                if (text.isEmpty())
                    continue;
                const Style& style = styleOf(r, c);
                const QFontMetrics& fm = *style.fm;
                if (r < FixedRows()) {
                    // Headings are drawn by the grid's own header, 3 pixels in from each side.
                    const int w = std::max(1, (c < Cols() ? header_->sectionSize(c) : 0) - 6);
                    h = std::max(h, singleLine(fm, text, w) ? style.oneLine
                                                            : fm.boundingRect(QRect(0, 0, w, 100000), flags, text).height() + 4);
                    continue;
                }
                const QModelIndex index = model_->index(ViewRow(r), c);
                const int cellWidth = std::max(1, visualRect(index).width() - delegate_->Indent(index));
                // A check box or a picture takes room beside the text and can be higher than it,
                // so such a cell is measured by the delegate.
                const bool textOnly = !index.data(Qt::CheckStateRole).isValid() && !index.data(Qt::DecorationRole).isValid();
                if (textOnly && singleLine(fm, text, cellWidth - textPadding)) {
                    h = std::max(h, style.oneLine);
                    continue;
                }
                QStyleOptionViewItem option = itemOption;
                option.rect = QRect(0, 0, cellWidth, std::max(1, rowHeight(ViewRow(r))));
                h = std::max(h, delegate_->sizeHint(option, index).height() + 4);
            }
            h = std::min(h, maxH);
            // A row that came out at the default height keeps -1 and so follows a later default:
            // with a default of 20, a fitted 20 is stored as -1 and a fitted 34 as 34.
            model_->RowAt(r).height = h == minH ? -1 : h;
            if (h != minH)
                rowHeightsSet_ = true;
            // The view's height counts, not the one kept: a header row that became a data row
            // keeps its height in the model but not in the view.
            if (r >= FixedRows() && model_->Redraw() && rowHeight(ViewRow(r)) != h)
                setRowHeight(ViewRow(r), h);
        }
        // Fixed rows may have grown in the loop; the header takes their total height once, after
        // all of them are done.
        header_->setFixedHeight(header_->FixedRowTop(std::min(FixedRows(), Rows())));
    }
}

void FlexGrid::SetWordWrap(bool wrap)
{
    model_->wordWrap = wrap;
    setWordWrap(wrap);
    header_->viewport()->update();
}

// Switches drawing off for a run of changes and on again. The calls are not counted: after two
// calls with false, a single true resumes drawing and catches up on what was held back.
void FlexGrid::SetRedraw(bool redraw)
{
    if (redraw == model_->Redraw())
        return;
    setUpdatesEnabled(redraw);
    model_->SetRedraw(redraw);
    if (redraw) {
        // The view was reset: hidden rows and row heights are applied again.
        OnShapeChanged();
        // SyncHiddenRows leaves early in a grid without hidden rows or an outline, so the stored
        // heights are set here for any grid that has some.
        if (rowHeightsSet_) {
            for (int r = FixedRows(); r < Rows(); ++r)
                if (model_->RowAt(r).height >= 0)
                    setRowHeight(ViewRow(r), model_->RowAt(r).height);
        }
        // The waiting fits run after the shape is in place, in the order they were asked for and
        // each in its own mode. The mode the host has set by now is put back at the end.
        const auto pending = std::exchange(pendingAutoSize_, {});
        const int mode = autoSizeMode_;
        for (const auto& [col1, col2, fitMode] : pending) {
            autoSizeMode_ = fitMode;
            AutoSize(col1, col2);
        }
        autoSizeMode_ = mode;
    }
}

// ---- merging --------------------------------------------------------------------------------------

void FlexGrid::SetMergeCells(int mode)
{
    model_->SetMergeCells(mode);
    UpdateSpans();
}

void FlexGrid::GetMergedRange(int row, int col, int& row1, int& col1, int& row2, int& col2) const
{
    model_->MergedRange(row, col, row1, col1, row2, col2);
}

void FlexGrid::UpdateSpans()
{
    // Spans are worked out once after a run of changes, not per cell.
    if (spansPending_)
        return;
    spansPending_ = true;
    // The call runs once control is back in the event loop, so the view still has its old spans
    // until then. Tied to the grid, it is dropped if the grid is destroyed first.
    QMetaObject::invokeMethod(this, [this] { ApplySpans(); }, Qt::QueuedConnection);
}

// Clears all spans and sets them anew from the model's merged ranges. With drawing off the old
// ones stay, and OnShapeChanged asks again when drawing resumes.
void FlexGrid::ApplySpans()
{
    // Cleared first, so that every way out of this method leaves room for the next request.
    spansPending_ = false;
    if (!model_->Redraw())
        return;
    clearSpans();
    spansApplied_ = false;
    if (model_->MergeCells() == MergeNever)
        return;
    const int fixed = FixedRows();
    // One mark for each data cell, row after row: with one fixed row and four columns, cell (3, 2)
    // is entry (3 - 1) * 4 + 2 = 10. A marked cell already belongs to a range and starts none of
    // its own.
    std::vector<char> covered(std::size_t(std::max(0, Rows() - fixed)) * std::size_t(Cols()), 0);
    auto at = [&](int r, int c) -> char& { return covered[std::size_t(r - fixed) * std::size_t(Cols()) + std::size_t(c)]; };
    bool anyMerge = false;
    for (int c = 0; c < Cols() && !anyMerge; ++c)
        anyMerge = model_->ColAt(c).merge;
    for (int r = fixed; r < Rows() && !anyMerge; ++r)
        anyMerge = model_->RowAt(r).merge;
    if (!anyMerge)
        return;
    for (int r = fixed; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (at(r, c))
                continue;
            int r1, c1, r2, c2;
            model_->MergedRange(r, c, r1, c1, r2, c2);
            // A merged range can begin above or left of this cell, for example in the fixed rows,
            // which the view does not hold. Cut back to the cell, the span starts at a place not
            // yet covered.
            r1 = std::max(r1, r);
            c1 = std::max(c1, c);
            for (int rr = r1; rr <= r2; ++rr)
                for (int cc = c1; cc <= c2; ++cc)
                    at(rr, cc) = 1;
            if (r2 > r1 || c2 > c1) {
                // With one fixed row, equal cells in rows 3 to 5 of column 0 become a span at view
                // row 2, three rows high and one column wide.
                setSpan(ViewRow(r1), c1, r2 - r1 + 1, c2 - c1 + 1);
                spansApplied_ = true;
            }
        }
    }
}

bool FlexGrid::MergeRow(int row) const { return model_->ValidRow(row) && model_->RowAt(row).merge; }

void FlexGrid::SetMergeRow(int row, bool merge)
{
    if (!model_->ValidRow(row))
        return;
    model_->RowAt(row).merge = merge;
    // The header draws the fixed rows and needs only a repaint; the view needs new spans for a
    // data row.
    if (row < FixedRows())
        header_->viewport()->update();
    else
        UpdateSpans();
}

// ---- sorting ------------------------------------------------------------------------------------

void FlexGrid::SetExplorerBar(int flags)
{
    explorerBar_ = flags;
    header_->setSectionsMovable(flags & ExplorerMove);
    header_->viewport()->update();
}

// Sorts the data rows and leaves the fixed ones in place. Called by the program it raises no
// events; BeforeSort and AfterSort belong to a click on a heading. Hidden rows and spans are set
// in the view by row number, so both are worked out again for the new order.
void FlexGrid::Sort(int col, int order)
{
    if (!model_->ValidCol(col))
        return;
    model_->SortRows(FixedRows(), Rows() - 1, col, order);
    sortCol_ = col;
    sortOrder_ = order;
    SyncHiddenRows();
    UpdateSpans();
    header_->viewport()->update();
}

void FlexGrid::OnHeaderClicked(int col)
{
    if (!(explorerBar_ & ExplorerSort) || !model_->ValidCol(col) || Rows() <= FixedRows())
        return;
    // The first click on a heading sorts upwards, the next on the same one downwards, and the one
    // after that upwards again.
    int order = (col == sortCol_ && sortOrder_ == SortGenericAscending) ? SortGenericDescending : SortGenericAscending;
    emit BeforeSort(col, order);
    // A handler of BeforeSort can turn the order into SortNone, which calls the sort off: the rows
    // and the remembered column stay as they were.
    if (order == SortNone) {
        header_->viewport()->update();
        return;
    }
    Sort(col, order);
    emit AfterSort(col, order);
}

void FlexGrid::OnSectionMoved(int logical, int oldVisual, int newVisual)
{
    // The user dragged a heading: the column itself moves, so column numbers stay positions.
    header_->blockSignals(true);
    // Qt has moved only the section on the screen. It goes back, with signals blocked so that this
    // slot is not called again, and the model's column is moved instead: a heading dragged from 1
    // to 3 becomes column 3.
    header_->moveSection(newVisual, oldVisual);
    header_->blockSignals(false);
    SetColPosition(logical, newVisual);
    emit AfterMoveColumn(logical, newVisual);
}

// ---- binding --------------------------------------------------------------------------------------

void FlexGrid::SetDataSource(GridDataSource* source, bool keepBound)
{
    model_->Bind(source, keepBound);
    OnShapeChanged();
}

void FlexGrid::DataRefresh()
{
    if (model_->Source())
        SetDataSource(model_->Source(), true);
}

// ---- outline --------------------------------------------------------------------------------------

int FlexGrid::RowOutlineLevel(int row) const { return model_->ValidRow(row) ? model_->RowAt(row).level : 0; }

void FlexGrid::SetRowOutlineLevel(int row, int level)
{
    model_->SetLevel(row, level);
    SyncHiddenRows();
}

int FlexGrid::IsCollapsed(int row) const
{
    return model_->ValidRow(row) && model_->RowAt(row).collapsed ? OutlineCollapsed : OutlineExpanded;
}

void FlexGrid::SetIsCollapsed(int row, int state)
{
    if (!model_->ValidRow(row))
        return;
    model_->RowAt(row).collapsed = state == OutlineCollapsed;
    // The rows below the node are shown or hidden first; then the node's own row is announced as
    // changed, so that it is drawn in its new state.
    SyncHiddenRows();
    model_->CellsChanged(row, 0, row, Cols() - 1);
}

void FlexGrid::SetOutlineCol(int col)
{
    model_->outlineCol = col;
    viewport()->update();
}

int FlexGrid::GetNodeRow(int row, int relation) const
{
    switch (relation) {
    case NodeParent: return model_->Parent(row);
    case NodeFirstChild: return model_->FirstChild(row);
    case NodeLastChild: return model_->LastChild(row);
    case NodeNextSibling: return model_->NextSibling(row);
    case NodePreviousSibling: return model_->PreviousSibling(row);
    default: return -1;
    }
}

void FlexGrid::Outline(int level)
{
    for (int r = FixedRows(); r < Rows(); ++r) {
        grid::Row& row = model_->RowAt(r);
        // Rows of level 0 are no nodes here and stay as they are. Outline(2) opens the nodes of
        // level 1 and collapses those of level 2 and deeper; it raises no collapse events.
        if (row.level > 0)
            row.collapsed = row.level >= level;
    }
    SyncHiddenRows();
    viewport()->update();
}

// Opens or closes the node whose button lies at pos, with 3 pixels of grace on each side. True
// means that the press was on a button, even if a handler of BeforeCollapse cancelled the change;
// false leaves the press to be handled as any other.
bool FlexGrid::ToggleNodeAt(const QPoint& pos)
{
    const QModelIndex idx = indexAt(pos);
    if (!idx.isValid() || idx.column() != model_->outlineCol)
        return false;
    const int row = idx.row() + FixedRows();
    if (!model_->HasChildren(row))
        return false;
    if (!delegate_->ButtonRect(visualRect(idx), idx).adjusted(-3, -3, 3, 3).contains(pos))
        return false;
    const int state = model_->RowAt(row).collapsed ? OutlineExpanded : OutlineCollapsed;
    bool cancel = false;
    emit BeforeCollapse(row, state, cancel);
    if (cancel)
        return true;
    SetIsCollapsed(row, state);
    emit AfterCollapse(row, state);
    return true;
}

// ---- colours --------------------------------------------------------------------------------------

void FlexGrid::ApplyColors()
{
    QPalette pal = palette();
    const QPalette app = QApplication::palette(this);
    auto set = [&](QPalette::ColorRole role, qint32 color) {
        // An unset colour is read afresh from the application, so going back to NoColor restores
        // the standard one. The inactive group gets the same colour as the active one, which keeps
        // a selection looking alike when the window loses the focus.
        const QColor c = color != NoColor ? ToQColor(color) : app.color(QPalette::Active, role);
        pal.setColor(QPalette::Active, role, c);
        pal.setColor(QPalette::Inactive, role, c);
    };
    set(QPalette::Base, backColorBkg_ != NoColor ? backColorBkg_ : backColor_);
    set(QPalette::Text, foreColor_);
    set(QPalette::Highlight, backColorSel_);
    set(QPalette::HighlightedText, foreColorSel_);
    setPalette(pal);
    // The cells take their colours from the model. The palette's base colour fills what lies
    // around them, and follows backColor_ unless a background of its own is set.
    model_->backColor = backColor_;
    model_->foreColor = foreColor_;
    model_->CellsChanged(0, 0, Rows() - 1, Cols() - 1);
    header_->viewport()->update();
}

void FlexGrid::SetBackColor(qint32 color) { backColor_ = color; ApplyColors(); }
void FlexGrid::SetForeColor(qint32 color) { foreColor_ = color; ApplyColors(); }
void FlexGrid::SetBackColorSel(qint32 color) { backColorSel_ = color; ApplyColors(); }
void FlexGrid::SetForeColorSel(qint32 color) { foreColorSel_ = color; ApplyColors(); }
// The fixed cells' colours are kept in the model alone; ApplyColors is called for the repaint of
// cells and heading that it ends with.
void FlexGrid::SetBackColorFixed(qint32 color) { model_->backColorFixed = color; ApplyColors(); }
void FlexGrid::SetForeColorFixed(qint32 color) { model_->foreColorFixed = color; ApplyColors(); }
void FlexGrid::SetBackColorBkg(qint32 color) { backColorBkg_ = color; ApplyColors(); }

QString FlexGrid::ColEditMask(int col) const { return model_->ValidCol(col) ? model_->ColAt(col).editMask : QString(); }

void FlexGrid::SetColEditMask(int col, const QString& mask)
{
    if (model_->ValidCol(col))
        model_->ColAt(col).editMask = mask;
}
