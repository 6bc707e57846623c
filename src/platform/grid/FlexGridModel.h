#pragma once
// The grid's cells: a flat vector of rows, each a vector of cells, with the rarely used
// formatting kept aside per cell so that large plain grids stay small and fast. The model shows
// the non-fixed rows to the view; fixed rows are drawn by the grid's heading.
#include "platform/core/Variant.h"
#include "platform/grid/ColorValue.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <memory>
#include <vector>

class GridDataSource;

namespace grid {

// Column data types (the classic Variant type numbers).
enum DataType {
    TypeEmpty = 0, TypeShort = 2, TypeLong = 3, TypeSingle = 4, TypeDouble = 5, TypeCurrency = 6,
    TypeDate = 7, TypeString = 8, TypeBoolean = 11, TypeVariant = 12, TypeDecimal = 14, TypeByte = 17,
};

// Check box of a cell.
enum CheckState { NoCheckbox = 0, Checked = 1, Unchecked = 2 };

struct CellExtra {
    Variant data;                 // a hidden value beside the text
    qint32 backColor = NoColor;
    qint32 foreColor = NoColor;
    signed char bold = -1;        // -1 = the grid's font
    signed char italic = -1;
    CheckState check = NoCheckbox;
    int alignment = -1;           // Qt::Alignment, -1 = the column's
    QVariant picture;             // QPixmap or QIcon
};

struct Cell {
    QString text;
    std::unique_ptr<CellExtra> extra;

    Cell() = default;
    Cell(const Cell& o) : text(o.text), extra(o.extra ? std::make_unique<CellExtra>(*o.extra) : nullptr) {}
    Cell(Cell&&) noexcept = default;
    Cell& operator=(const Cell& o)
    {
        text = o.text;
        extra = o.extra ? std::make_unique<CellExtra>(*o.extra) : nullptr;
        return *this;
    }
    Cell& operator=(Cell&&) noexcept = default;
    CellExtra& Extra()
    {
        if (!extra)
            extra = std::make_unique<CellExtra>();
        return *extra;
    }
};

struct Row {
    std::vector<Cell> cells;
    Variant data;          // the row's one stored value
    int level = 0;         // outline level, 0 = not an outline node
    bool collapsed = false;
    bool hidden = false;   // hidden by the program (a collapsed parent hides rows besides)
    int height = -1;       // pixels, -1 = the grid's default
    bool merge = false;    // equal neighbouring cells of the row show as one
};

struct Column {
    QString key;
    int dataType = TypeEmpty;
    QString format;
    QString comboList;
    QString editMask;
    bool hidden = false;
    bool merge = false;
    int width = -1;        // pixels, -1 = the grid's default
    int alignment = -1;    // Qt::Alignment, -1 = by data type
    Variant data;
};

// A parsed combo list: "A|B|C" (a list), "|A|B" (editable), "#1;Text1|#2;Text2" (codes shown as
// texts), "..." (a button).
struct ComboList {
    QStringList codes;
    QStringList texts;
    bool editable = false;
    bool translated = false;
    bool button = false;
    static ComboList Parse(const QString& list);
    QString TextOf(const QString& code) const;   // the code's text, or the code itself
    QString CodeOf(const QString& text) const;   // the text's code, or the text itself
};

// A classic edit mask as a Qt input mask ("" stays "").
QString ToInputMask(const QString& editMask);

// Formats a value for display with a format string of the classic kind: named formats
// ("General Number", "Fixed", "Standard", "Percent", "Short Date", "Long Date", "General Date",
// "Short Time", "Long Time", "Yes/No", "True/False") and patterns ("0.00", "#,##0", "yyyy-mm-dd",
// "dd/mm/yyyy hh:nn:ss").
QString FormatValue(const Variant& value, const QString& format);

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FlexGridModel(QObject* parent = nullptr);

    // QAbstractTableModel over the non-fixed rows and all columns.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Shape, in grid rows (fixed rows included).
    int Rows() const { return int(rows_.size()); }
    int Cols() const { return int(cols_.size()); }
    void SetRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int n);
    void SetFixedCols(int n);
    void InsertRow(int row);             // before `row` (Rows appends)
    void RemoveRow(int row);
    void MoveColumn(int from, int to);

    bool ValidRow(int row) const { return row >= 0 && row < Rows(); }
    bool ValidCol(int col) const { return col >= 0 && col < Cols(); }
    bool ValidCell(int row, int col) const { return ValidRow(row) && ValidCol(col); }

    Row& RowAt(int row) { return rows_[std::size_t(row)]; }
    const Row& RowAt(int row) const { return rows_[std::size_t(row)]; }
    Column& ColAt(int col) { return cols_[std::size_t(col)]; }
    const Column& ColAt(int col) const { return cols_[std::size_t(col)]; }
    Cell& CellAt(int row, int col) { return rows_[std::size_t(row)].cells[std::size_t(col)]; }
    const Cell& CellAt(int row, int col) const { return rows_[std::size_t(row)].cells[std::size_t(col)]; }

    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    // The text as shown: translated by the column's combo list, formatted by its format.
    QString DisplayText(int row, int col) const;
    // The font a cell is drawn in: the grid's, with the cell's own bold and italic.
    QFont CellFont(int row, int col) const;
    // The cell's value: the text converted by the column's data type (numbers as numbers).
    Variant Value(int row, int col) const;
    int ColIndex(const QString& key) const;

    // Tells the view that cells changed (nothing while drawing is suspended).
    void CellsChanged(int row1, int col1, int row2, int col2);
    void SetRedraw(bool redraw);
    bool Redraw() const { return redraw_; }
    void Reset();   // everything changed

    // Outline: each row's level; the queries of a node.
    int Parent(int row) const;
    int FirstChild(int row) const;
    int LastChild(int row) const;       // the last row of the node's whole subtree
    int LastDirectChild(int row) const;
    int NextSibling(int row) const;
    int PreviousSibling(int row) const;
    bool HasChildren(int row) const { return FirstChild(row) >= 0; }
    // A row hidden by the program or under a collapsed node.
    bool RowShownHidden(int row) const;
    // RowShownHidden of every row below the fixed rows (index 0 = the first of them), in one pass.
    std::vector<char> RowsShownHidden() const;
    bool HasOutline() const { return outlineRows_ > 0; }
    void SetLevel(int row, int level);

    // Sorting of rows row1..row2 by a column; order as the grid's sort settings.
    void SortRows(int row1, int row2, int col, int order);

    // Merging: the block of equal cells around a cell: across a merged row, down a merged
    // column (fixed rows merge across only).
    void MergedRange(int row, int col, int& r1, int& c1, int& r2, int& c2) const;
    int MergeCells() const { return mergeCells_; }
    void SetMergeCells(int mode) { mergeCells_ = mode; }

    // Binding.
    void Bind(GridDataSource* source, bool keepBound);
    GridDataSource* Source() const { return bound_; }

    // Set by the grid: what the model shows for the view.
    int outlineCol = 0;
    bool editable = false;
    bool wordWrap = false;
    QFont font;
    qint32 backColor = NoColor;
    qint32 foreColor = NoColor;
    qint32 backColorFixed = NoColor;
    qint32 foreColorFixed = NoColor;

signals:
    void shapeChanged();

private:
    void SyncRowCells(Row& row) const;
    void BeginShape();
    void EndShape();
    Variant Convert(const QString& text, int dataType) const;

    std::vector<Row> rows_;
    std::vector<Column> cols_;
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int mergeCells_ = 0;
    int outlineRows_ = 0;
    bool redraw_ = true;
    bool dirty_ = false;
    GridDataSource* bound_ = nullptr;
};

} // namespace grid
