#pragma once
// The program's grid: rows and columns of text cells with fixed (heading) rows and columns,
// per-column keys, types, formats and drop-down lists, per-row data, per-cell colours, fonts,
// pictures and check boxes, merging, sorting by the headings, an outline (tree) mode, clip text,
// saving to a file and binding to a data source. Rows and columns count from 0 over the whole
// grid, fixed ones included; sizes and positions are in twips (1440 per inch).
//
// Events whose arguments the host may change (cancel flags, key codes, sort orders, drop
// effects) are signals with reference arguments: connect them directly (the default on the
// user's thread), never queued.
#include "platform/core/Variant.h"
#include "platform/grid/FlexGridModel.h"

#include <QTableView>

#include <array>
#include <functional>
#include <vector>

class GridDataSource;
class QMimeData;
class QPainter;

namespace grid {
class FlexGridDelegate;
class FlexGridHeader;
}

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    // Cell properties of Cell()/SetCell().
    enum CellProperty {
        CellText = 0,
        CellAlignment = 2,     // Qt::Alignment; Empty = the column's
        CellBackColor = 6,
        CellForeColor = 7,
        CellValue = 20,
        CellTop = 23,
        CellLeft = 22,
        CellWidth = 24,
        CellHeight = 25,
        CellFontBold = 30,
        CellFontItalic = 31,
        CellPicture = 32,
        CellChecked = 33,      // grid::CheckState
        CellData = 34,         // the hidden value beside the text
        CellTextDisplay = 35,  // the text as shown (read only)
    };
    enum SelectionModeValue { SelectFree = 0, SelectByRow = 1, SelectByColumn = 2, SelectListBox = 3 };
    enum AutoSizeModeValue { AutoSizeColWidth = 0, AutoSizeRowHeight = 1 };
    enum ExplorerBarFlags { ExplorerSort = 1, ExplorerMove = 2, ExplorerSortShow = 4 };
    enum EditableValue { EditNone = 0, EditKbd = 1, EditKbdMouse = 2 };
    enum MergeValue { MergeNever = 0, MergeFree = 1 };
    // What Tab and Shift+Tab do on the grid: go on to the window's next or previous control (the
    // default), or move to the next or previous cell.
    enum TabBehaviorValue { TabControls = 0, TabCells = 1 };
    // Sort orders: generic, numeric, text without case, text with case; ascending and descending.
    enum SortOrder {
        SortNone = 0, SortGenericAscending = 1, SortGenericDescending = 2, SortNumericAscending = 3,
        SortNumericDescending = 4, SortStringNoCaseAscending = 5, SortStringNoCaseDescending = 6,
        SortStringAscending = 7, SortStringDescending = 8,
    };
    // Outline queries of GetNodeRow.
    enum NodeRelation { NodeParent = 1, NodeFirstChild = 2, NodeLastChild = 3, NodeNextSibling = 4, NodePreviousSibling = 5 };
    enum OutlineState { OutlineExpanded = 0, OutlineCollapsed = 2 };
    // Drop effects (bits).
    enum DropEffect { DropNone = 0, DropCopy = 1, DropMove = 2 };
    // Mouse pointers of MousePointer (the classic numbers; others show the default).
    enum MousePointerValue {
        PointerDefault = 0, PointerArrow = 1, PointerCross = 2, PointerIBeam = 3, PointerSize = 5,
        PointerSizeNESW = 6, PointerSizeNS = 7, PointerSizeNWSE = 8, PointerSizeWE = 9, PointerUpArrow = 10,
        PointerHourglass = 11, PointerNoDrop = 12, PointerArrowHourglass = 13, PointerArrowQuestion = 14,
        PointerSizeAll = 15, PointerHand = 54,
    };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape.
    int Rows() const;
    void SetRows(int rows);
    int Cols() const;
    void SetCols(int cols);
    int FixedRows() const;
    void SetFixedRows(int rows);
    int FixedCols() const;
    void SetFixedCols(int cols);
    // Ordinary rows and columns (selectable, editable) right after the fixed ones that stay in
    // view as the others scroll, as the fixed ones do.
    int FrozenRows() const { return frozenRows_; }
    void SetFrozenRows(int rows);
    int FrozenCols() const { return frozenCols_; }
    void SetFrozenCols(int cols);
    // Adds a row (cells tab-separated) at `row`, or at the end when row < 0.
    void AddItem(const QString& tabbedText, int row = -1);
    void RemoveItem(int row);

    // Current cell, selection, visible area.
    int Row() const { return row_; }
    void SetRow(int row);
    // Leaves no row current (Row() -1) and nothing selected; the current column stays. A later
    // change of the grid's shape makes a row current again.
    void ClearCurrentRow();
    int Col() const { return col_; }
    void SetCol(int col);
    int RowSel() const;
    int ColSel() const;
    // Makes (row, col) current and selects the block to (rowSel, colSel).
    void Select(int row, int col, int rowSel = -1, int colSel = -1);
    void GetSelection(int& row1, int& col1, int& row2, int& col2) const;
    int SelectedRows() const;
    int SelectedRow(int index) const;
    bool IsSelected(int row) const;
    void SetIsSelected(int row, bool selected);
    int SelectionMode() const { return selectionMode_; }
    void SetSelectionMode(int mode);
    // Whether the selection is painted: 0 never, 1 always (the default).
    int HighLight() const { return highLight_; }
    void SetHighLight(int mode);
    void SetTabBehavior(int behavior) { setTabKeyNavigation(behavior == TabCells); }
    bool AllowSelection() const { return allowSelection_; }
    void SetAllowSelection(bool allow);
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    int TopRow() const;
    void SetTopRow(int row);
    int BottomRow() const;
    int LeftCol() const;
    void ShowCell(int row, int col);

    // Hidden rows and columns.
    bool RowHidden(int row) const;
    void SetRowHidden(int row, bool hidden);
    bool ColHidden(int col) const;
    void SetColHidden(int col, bool hidden);

    // Columns.
    QString ColKey(int col) const;
    void SetColKey(int col, const QString& key);
    int ColIndex(const QString& key) const;
    int ColDataType(int col) const;
    void SetColDataType(int col, int type);
    QString ColFormat(int col) const;
    void SetColFormat(int col, const QString& format);
    QString ColComboList(int col) const;
    void SetColComboList(int col, const QString& list);
    int ColWidth(int col) const;                 // twips
    void SetColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment); // Qt::Alignment; -1 = by data type
    Variant ColData(int col) const;
    void SetColData(int col, const Variant& data);
    // The column's place, counting from 0; setting it moves the column there (its cells, key
    // and settings go with it).
    int ColPosition(int col) const { return col; }
    void SetColPosition(int col, int position);
    bool MergeCol(int col) const;
    void SetMergeCol(int col, bool merge);
    bool MergeRow(int row) const;
    void SetMergeRow(int row, bool merge);

    // Rows.
    Variant RowData(int row) const;
    void SetRowData(int row, const Variant& data);
    int RowHeight(int row) const;                // twips
    void SetRowHeight(int row, int twips);
    int RowHeightMin() const { return rowHeightMin_; }
    void SetRowHeightMin(int twips);
    int RowHeightMax() const { return rowHeightMax_; }
    void SetRowHeightMax(int twips);

    // Cells.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);
    Variant ValueMatrix(int row, int col) const;
    QString Text() const { return TextMatrix(row_, col_); }
    void SetText(const QString& text) { SetTextMatrix(row_, col_, text); }
    // A property of a cell; with row2/col2 >= 0 setting covers the block.
    Variant Cell(int property, int row, int col) const;
    void SetCell(int property, int row, int col, const Variant& value, int row2 = -1, int col2 = -1);
    // Cell geometry relative to the grid's top left, in twips.
    QRect CellRectTwips(int row, int col) const;

    // The grid's colours (32-bit colour values; grid::NoColor = the platform's own): the data
    // cells, the selection, the fixed cells, and the empty area beyond the cells.
    qint32 BackColor() const { return backColor_; }
    void SetBackColor(qint32 color);
    qint32 ForeColor() const { return foreColor_; }
    void SetForeColor(qint32 color);
    qint32 BackColorSel() const { return backColorSel_; }
    void SetBackColorSel(qint32 color);
    qint32 ForeColorSel() const { return foreColorSel_; }
    void SetForeColorSel(qint32 color);
    qint32 BackColorFixed() const { return model_->backColorFixed; }
    void SetBackColorFixed(qint32 color);
    qint32 ForeColorFixed() const { return model_->foreColorFixed; }
    void SetForeColorFixed(qint32 color);
    qint32 BackColorBkg() const { return backColorBkg_; }
    void SetBackColorBkg(qint32 color);

    // The width of the lines between cells, in pixels.
    int GridLineWidth() const { return showGrid() ? 1 : 0; }

    // Sizes and drawing.
    void AutoSize(int col1, int col2 = -1);
    // Every column to its contents, then every row to its texts (a cell of several lines shows
    // them all); the fit mode is column widths afterwards.
    void AutoSizeColumnsThenRows();
    // Widens each shown column whose heading text would be cut, in the heading's own font, to
    // show it whole; no column narrows. A form calls it after its widths and its font are set.
    void WidenColsToHeadings();
    // Widens the column where a shown cell of rows row1 to row2 would be cut, to show it whole;
    // the column never narrows, so a width the user gave it stays. While drawing is suspended
    // nothing is measured: the caller fits the column once drawing resumes.
    void WidenColToRows(int col, int row1, int row2);
    int AutoSizeMode() const { return autoSizeMode_; }
    void SetAutoSizeMode(int mode) { autoSizeMode_ = mode; }
    bool WordWrap() const { return model_->wordWrap; }
    void SetWordWrap(bool wrap);
    bool Redraw() const { return model_->Redraw(); }
    void SetRedraw(bool redraw);
    int TwipsToPixelsX(int twips) const;
    int TwipsToPixelsY(int twips) const;
    int PixelsToTwipsX(int px) const;
    int PixelsToTwipsY(int px) const;

    // Merging.
    int MergeCells() const { return model_->MergeCells(); }
    void SetMergeCells(int mode);
    void GetMergedRange(int row, int col, int& row1, int& col1, int& row2, int& col2) const;

    // Sorting and the headings.
    int ExplorerBar() const { return explorerBar_; }
    void SetExplorerBar(int flags);
    // Sorts the data rows by a column (raises no events).
    void Sort(int col, int order);

    // Binding.
    void SetDataSource(GridDataSource* source, bool keepBound = true);
    GridDataSource* DataSource() const { return model_->Source(); }
    void DataRefresh();

    // Outline.
    int RowOutlineLevel(int row) const;
    void SetRowOutlineLevel(int row, int level);
    int IsCollapsed(int row) const;                  // OutlineExpanded or OutlineCollapsed
    void SetIsCollapsed(int row, int state);
    int OutlineCol() const { return model_->outlineCol; }
    void SetOutlineCol(int col);
    int GetNodeRow(int row, int relation) const;
    // Expands nodes above the level and collapses those at or below it.
    void Outline(int level);

    // Clip text and files.
    QString ClipSeparators() const { return clipSeparators_; }
    void SetClipSeparators(const QString& separators) { clipSeparators_ = separators; }
    QString Clip() const;
    void SetClip(const QString& text);
    bool SaveGrid(const QString& path) const;
    bool LoadGrid(const QString& path);

    // Editing.
    int Editable() const { return editable_; }
    void SetEditable(int mode);
    // Edit masks in the classic form: 0 digit, 9 digit or space, # digit or sign, L letter,
    // ? letter or space, A letter or digit, a letter, digit or space, & any character, C any
    // character or space, > upper case, < lower case, \ the next character as it stands.
    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask) { editMask_ = mask; }
    QString ColEditMask(int col) const;
    void SetColEditMask(int col, const QString& mask);
    // The text in the open editor, or of the current cell when none is open.
    QString EditText() const;
    void SetEditText(const QString& text);
    // Opens the editor on the current cell (BeforeEdit may still refuse).
    void EditCell();
    bool IsEditing() const;
    void FinishEditing(bool commit = true);

    // Drag and drop.
    int OLEDropMode() const { return acceptDrops() ? 1 : 0; }
    void SetOLEDropMode(int mode);
    // Starts a drag of data that OLEStartDrag fills in. A format put there with no data (an
    // empty QByteArray) is filled in by OLESetData when a drop first reads it.
    void OLEDrag();

    // The pointer over the cells (MousePointerValue).
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);

    // Ctrl alone with C, X or Insert that the host's KeyDown left standing goes to the one
    // program-wide copy handler (the grid-copy options); the grid itself never puts anything on
    // the clipboard. A grid whose host gives these keys a meaning of its own turns it off.
    using CopyKeysHandler = std::function<void(FlexGrid* grid)>;
    static void SetCopyKeysHandler(CopyKeysHandler handler);
    bool CopyKeys() const { return copyKeys_; }
    void SetCopyKeys(bool on) { copyKeys_ = on; }

    // Key codes and shift states as the program's handlers receive them.
    static int KeyCodeOf(const QKeyEvent* event);
    static int ShiftOf(Qt::KeyboardModifiers modifiers);

    grid::FlexGridModel* GridModel() const { return model_; }

    // The fixed and frozen columns stay at the left, the frozen rows at the top, while the others
    // scroll beneath them: cells are placed, hit and brought into view where they show.
    QModelIndex indexAt(const QPoint& pos) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    void Click();
    void DblClick();
    void KeyDown(int& keyCode, int shift);       // keyCode := 0 swallows the key
    void KeyPress(int& keyAscii);                // keyAscii := 0 swallows it
    void KeyUp(int& keyCode, int shift);
    void BeforeMouseDown(int button, int shift, double x, double y, bool& cancel);
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void BeforeRowColChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    // The selected block is about to reach from the current cell to (newRowSel, newColSel);
    // cancel keeps the selection (and the current cell) where they are.
    void BeforeSelChange(int oldRowSel, int oldColSel, int newRowSel, int newColSel, bool& cancel);
    void AfterRowColChange(int oldRow, int oldCol, int newRow, int newCol);
    void AfterScroll(int oldTopRow, int oldLeftCol, int newTopRow, int newLeftCol);
    void AfterUserResize(int row, int col);
    void AfterMoveColumn(int oldCol, int newCol);   // the user dragged a heading
    // order := SortNone stops the grid's own sort (the host sorted in its own way).
    void BeforeSort(int col, int& order);
    void AfterSort(int col, int order);
    void BeforeEdit(int row, int col, bool& cancel);
    void ValidateEdit(int row, int col, bool& cancel); // cancel keeps the editor open
    void AfterEdit(int row, int col);
    void BeforeCollapse(int row, int state, bool& cancel);
    void AfterCollapse(int row, int state);
    void GotFocus();
    void LostFocus();
    void OLEStartDrag(QMimeData* data, int& allowedEffects);   // DropEffect bits
    // A drop reads a format declared with no data: the host puts the data there now.
    void OLESetData(QMimeData* data, const QString& mimeType);
    void OLEDragOver(const QMimeData* data, int& effect, int button, int shift, double x, double y, int state);
    void OLEDragDrop(const QMimeData* data, int& effect, int button, int shift, double x, double y);
    void OLECompleteDrag(int effect);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

private:
    friend class grid::FlexGridDelegate;
    friend class grid::FlexGridHeader;
    QModelIndex IndexOf(int row, int col) const;
    // A cell with a check box the user may tick.
    bool IsCheckable(const QModelIndex& index) const;
    // The box Space ticks: the current cell's, or in a grid that selects whole rows the first
    // shown box of the current row; invalid when there is none.
    QModelIndex CheckCell() const;
    void ToggleCheck(const QModelIndex& box);
    // Highlights the cell as the current one in the view, as the selection mode selects it,
    // without raising the grid's events.
    void HighlightCurrent(int row, int col);
    int ViewRow(int row) const { return row - model_->FixedRows(); }
    bool MouseEvent(QEvent* event, bool inHeader);
    void MouseCell(const QPoint& viewportPos, bool inHeader);
    // The columns that stay (fixed and frozen); their width in pixels (0 when none stay: none
    // such or nothing else, or too wide for the window), and how far they are drawn right of
    // their scrolled place. The same down the grid for the frozen rows.
    int StayCols() const;
    int FrozenWidth() const;
    int FrozenShift() const;
    int FrozenHeight() const;
    int FrozenShiftY() const;
    // The part of a merged block's rect that is in view and not covered by the cells that stay,
    // so that its text shows where the user can read it; any other cell's rect as it is.
    QRect ShownPart(const QModelIndex& index, const QRect& rect) const;
    int ColumnAtPx(int x) const;          // viewport x; -1 when none
    int RowAtPx(int y) const;             // viewport y; view row, -1 when none
    int HeadingColumnAtPx(int x) const;   // heading viewport x; -1 when none
    int HeadingLeftPx(int col) const;     // where the column's heading starts
    bool HeadingMouse(QEvent* event);
    int FrozenEdgeAt(int x) const;        // the fixed column whose right edge is at heading x, or -1
    void PaintFrozen(QPaintEvent* event);
    // The grid has the keys (the focus, no editor open), and the frame that shows it.
    bool HasKeys() const;
    // The column itself when shown, else the next shown one right of it, else left; -1 for none.
    int ShownColFrom(int col) const;
    QRect FocusMarkRect() const;
    void PaintFocusMark();
    // Draws the cells of view rows `rows` and columns from..to again, clipped to the area.
    void PaintFrozenCells(QPainter& painter, const QRect& area, const std::vector<int>& rows, int fromCol, int toCol);
    void ChangeCurrent(int row, int col, bool fromView, bool askSel = true);
    // Asks the host before the selection's far corner moves; one answer per user action.
    bool AllowSelChange(int newRowSel, int newColSel);
    void SyncHiddenRows();
    void SyncColumns();
    void OnShapeChanged();
    void OnHeaderClicked(int col);
    void OnSectionMoved(int logical, int oldVisual, int newVisual);
    void ApplySelection(int row1, int col1, int row2, int col2);
    bool ToggleNodeAt(const QPoint& viewportPos);
    void UpdateSpans();
    void ApplySpans();
    int DefaultRowHeightPx() const;
    void KeepFirstRowsInView();
    QPointF TwipsOf(const QPoint& gridPos) const;

    grid::FlexGridModel* model_;
    grid::FlexGridDelegate* delegate_;
    grid::FlexGridHeader* header_;
    int row_ = -1;
    int col_ = -1;
    int rowSel_ = -1;
    int colSel_ = -1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    int selectionMode_ = SelectFree;
    int highLight_ = 1;
    bool allowSelection_ = true;
    int autoSizeMode_ = AutoSizeColWidth;
    int explorerBar_ = 0;
    int editable_ = EditNone;
    QString editMask_;
    QString clipSeparators_;
    void ApplyColors();
    qint32 backColor_ = grid::NoColor;
    qint32 foreColor_ = grid::NoColor;
    qint32 backColorSel_ = grid::NoColor;
    qint32 foreColorSel_ = grid::NoColor;
    qint32 backColorBkg_ = grid::NoColor;
    int rowHeightMin_ = 0;
    int rowHeightMax_ = 0;
    int sortCol_ = -1;
    int sortOrder_ = SortNone;
    bool changing_ = false;
    bool selectionShown_ = false;
    bool validationFailed_ = false;
    bool validating_ = false;
    bool userResizing_ = false;
    bool anyHiddenRows_ = false;
    bool focusWithin_ = false;
    QMetaObject::Connection focusWatch_;
    bool copyKeys_ = true;
    bool rowHeightsSet_ = false;
    // Fits asked for while drawing is off: the view does not know the new shape yet, so they run
    // when drawing resumes (column from, column to, mode).
    std::vector<std::array<int, 3>> pendingAutoSize_;
    bool painted_ = false;  // drawn once
    bool spansPending_ = false;
    bool spansApplied_ = false;
    bool clickArmed_ = false;
    int lastTop_ = 0;
    int lastLeft_ = 0;
    QWidget* editor_ = nullptr;
    QPoint pressPos_;
    bool headingPressFrozen_ = false;     // a press on a fixed column's heading: its drag follows
    bool forwarding_ = false;
    int mousePointer_ = PointerDefault;
    // The answer of BeforeSelChange for the user action under way (a mouse move both selects
    // and moves the current cell); cleared as each action starts.
    bool selAsked_ = false;
    bool selAllowed_ = true;
    QPoint selAskedCorner_;
    int frozenRows_ = 0;
    int frozenCols_ = 0;
    int sizingCol_ = -1;                  // the fixed column the user is sizing, from x and width
    int sizingFrom_ = 0;
    int sizingWidth_ = 0;
};
