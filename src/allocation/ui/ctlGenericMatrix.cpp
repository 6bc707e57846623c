/*
 * Shows a GenericMatrixData in a FlexGrid and turns clicks, the space key and list edits into
 * changes of that data. Setup opens the record sets, loads the data and builds the grid; later
 * changes go to m_data first, and cells and highlights are then redrawn from it. Grid indexes are
 * data indexes plus 2, because the first two rows and columns hold titles and labels. An empty
 * MatrixFieldName gives check boxes and a named field gives values, while m_singleCheckBox makes
 * clicks work on row and column marks instead of single cells.
 */
#include "allocation/ui/ctlGenericMatrix.h"

#include "platform/grid/FlexGrid.h"
#include "platform/grid/FlexGridModel.h"
#include "shared/modAdoUtilities.h"

#include <QFontMetrics>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr qint32 kMatrixCyan = 0xFFFF00;   // &HFFFF00: red 0, green 255, blue 255 in BGR
// In twips, unlike the description box's height, which is in pixels; resizeEvent converts it.
constexpr int kMatrixMargin = 120;
constexpr qint32 kMatrixCornerColor = qint32(0x8000000F);   // the system's button face, as headings have

// The widest word of a text in the font, in pixels: headings wrap at blanks, and a word cut by
// its column could not be read.
int LongestWordPx(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    int longest = 0;
    // Only blanks split words, so a hyphenated name counts as one. An empty text gives 0.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    return longest;
}
}  // namespace

ctlGenericMatrix::ctlGenericMatrix(QWidget* parent) : QWidget(parent)
{
    m_grid = new FlexGrid(this);
    m_grid->setObjectName(QStringLiteral("grdGrid"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("txtDescription"));
    m_description->setReadOnly(true);
    m_description->setFixedHeight(60);
    // Qt then sends mouse moves with no button pressed, so the description can follow a hovering
    // pointer.
    m_grid->setMouseTracking(true);
    connect(m_grid, &FlexGrid::MouseDown, this, [this](int, int, double, double) {
        CellClicked(m_grid->MouseRow(), m_grid->MouseCol());
    });
    connect(m_grid, &FlexGrid::MouseMove, this, [this](int, int, double, double) { MouseMoved(); });
    // Value mode: a matrix cell is edited through the drop-down list, then written.
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int row, int col, bool& cancel) {
        // Check-box cells are refused as well: CellClicked toggles them, and only value cells open
        // an editor.
        cancel = m_data.ReadOnly || m_data.MatrixFieldName.isEmpty() || row < 2 || col < 2;
        if (!cancel)
            m_grid->SetColComboList(col, m_comboList);
    });
    connect(m_grid, &FlexGrid::AfterEdit, this, [this](int row, int col) { CellEdited(row, col); });
    connect(m_grid, &FlexGrid::KeyDown, this, [this](int& key, int shift) {
        // Space acts as a click on the current cell. The key is a reference, so the zero tells the
        // grid that the press is used up.
        if (key == Qt::Key_Space && shift == 0) {
            CellClicked(m_grid->Row(), m_grid->Col());
            key = 0;
        }
    });
}

void ctlGenericMatrix::Setup()
{
    m_description->setStyleSheet(QString());
    // The description box reads as part of the control, not as a box to type in.
    QPalette descriptionPalette = m_description->palette();
    descriptionPalette.setColor(QPalette::Base, palette().color(backgroundRole()));
    m_description->setPalette(descriptionPalette);
    // A record set already present is kept, so one given through a setter wins over the table
    // name, and a second Setup does not reopen it. Only the matrix is opened for writing.
    const auto open = [this](RecordsetPtr& rs, const QString& table, bool update) {
        if (!rs && !table.isEmpty())
            rs = modAdoUtilities::TryOpenRecordset(m_connection, table, update ? db::adOpenKeyset : db::adOpenForwardOnly,
                                                   update ? db::adLockOptimistic : db::adLockReadOnly);
    };
    open(m_data.TopRecordSet, m_topTable, false);
    open(m_data.LeftRecordSet, m_leftTable, false);
    open(m_data.MatrixRecordSet, m_matrixTable, true);
    m_data.Load();
    const int rows = int(m_data.Rows().size());
    const int cols = int(m_data.Columns().size());
    // Redrawing stays off until the end of Setup, so the half-built grid is not painted; every
    // path must reach the call that turns it on again.
    m_grid->SetRedraw(false);
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetRows(rows + 2);
    m_grid->SetCols(cols + 2);
    // The headings are ordinary cells that stay in view, so that a label can become current.
    m_grid->SetFrozenRows(2);
    m_grid->SetFrozenCols(2);
    m_grid->SetWordWrap(true);
    m_grid->SetSelectionMode(FlexGrid::SelectFree);
    m_grid->SetBackColorSel(kMatrixCyan);
    m_grid->SetEditable(m_data.MatrixFieldName.isEmpty() ? FlexGrid::EditNone : FlexGrid::EditKbdMouse);
    // Neighbouring cells with equal text are joined in the rows and columns flagged for it. That
    // is why a title is written into every cell of its row or column: it then reads as one
    // heading.
    m_grid->SetMergeCells(FlexGrid::MergeFree);
    for (int r = 0; r < 2; ++r) {
        m_grid->SetTextMatrix(r, 0, QStringLiteral(" "));
        m_grid->SetTextMatrix(r, 1, m_keyLabel);
        m_grid->SetCell(FlexGrid::CellBackColor, r, 0, kMatrixCornerColor, r, 1);
        m_grid->SetMergeRow(r, true);
    }
    for (int c = 0; c < cols; ++c) {
        m_grid->SetTextMatrix(0, c + 2, m_data.TopTitle);
        m_grid->SetCell(FlexGrid::CellFontBold, 0, c + 2, true);
        m_grid->SetTextMatrix(1, c + 2, m_data.Columns()[c].label);
        m_grid->SetColData(c + 2, m_data.Columns()[c].key);
        // A column takes the check-box width, widened only where a word of its heading would be cut.
        const int longestWord = LongestWordPx(m_grid->GridModel()->CellFont(1, c + 2), m_data.Columns()[c].label);
        // Font widths are pixels and column widths twips. At 15 twips a pixel, a 150-pixel word
        // plus 8 of padding needs 2370 twips and beats the default 2200; a 100-pixel word needs
        // 1620, so 2200 stands.
        m_grid->SetColWidth(c + 2, std::max(m_checkBoxWidth, m_grid->PixelsToTwipsX(longestWord + 8)));
        m_grid->SetColAlignment(c + 2, Qt::AlignCenter);
        // The title and the label stand centred on the cells below them.
        m_grid->SetCell(FlexGrid::CellAlignment, 0, c + 2, int(Qt::AlignHCenter | Qt::AlignBottom), 1, c + 2);
    }
    for (int r = 0; r < rows; ++r) {
        m_grid->SetTextMatrix(r + 2, 0, m_data.LeftTitle);
        m_grid->SetCell(FlexGrid::CellFontBold, r + 2, 0, true);
        m_grid->SetTextMatrix(r + 2, 1, m_data.Rows()[r].label);
        m_grid->SetRowData(r + 2, m_data.Rows()[r].key);
    }
    m_grid->SetMergeCol(0, true);
    m_grid->SetMergeCol(1, true);
    // The marks are sized only after Load, as CellClicked indexes them directly by data row and
    // column. They start False even where pairs are stored; the first click fills them in from the
    // cells.
    m_markedRows = QList<bool>(rows, false);
    m_markedColumns = QList<bool>(cols, false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            ShowCell(r, c);
    ShowHighlights();
    m_grid->AutoSize(0, 1);
    // The title column is kept narrow by wrapping its title, never by cutting a word of it.
    if (m_maxLeftTitleWidth > 0 && m_maxLeftTitleWidth < m_grid->ColWidth(0)) {
        // The left title stands only in the data rows, so without rows there is no word to
        // protect. With a limit of 1000 twips and a longest word of 60 pixels, 68 pixels at 15
        // twips make 1020, and the column gets 1020.
        const int longestWord = rows > 0 ? LongestWordPx(m_grid->GridModel()->CellFont(2, 0), m_data.LeftTitle) : 0;
        m_grid->SetColWidth(0, std::max(m_maxLeftTitleWidth, m_grid->PixelsToTwipsX(longestWord + 8)));
    }
    m_grid->SetColAlignment(0, Qt::AlignCenter);
    m_grid->SetColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Row heights come last because wrapped text depends on the final column widths. The mode is
    // then set back, so that the AutoSize of a repeated Setup measures widths again.
    m_grid->SetAutoSizeMode(FlexGrid::AutoSizeRowHeight);
    m_grid->AutoSize(0, cols + 1);
    m_grid->SetAutoSizeMode(FlexGrid::AutoSizeColWidth);
    m_grid->SetRedraw(true);
}

void ctlGenericMatrix::ShowCell(int r, int c)
{
    if (m_data.MatrixFieldName.isEmpty())
        m_grid->SetCell(FlexGrid::CellChecked, r + 2, c + 2, m_data.IsSet(r, c) ? grid::Checked : grid::Unchecked);
    else
        m_grid->SetTextMatrix(r + 2, c + 2, m_data.Cell(r, c));
}

void ctlGenericMatrix::ShowHighlights()
{
    const qint32 plain = m_grid->BackColor();
    for (int r = 0; r < m_data.Rows().size(); ++r) {
        // A mark counts besides the checked cells, because a row marked while no column is marked
        // has no checked cell and would otherwise show no sign of the click. value() gives False
        // for an index beyond the list.
        const bool on = m_singleCheckBox ? m_markedRows.value(r) || m_data.RowHasSet(r) : m_data.RowHasSet(r);
        m_grid->SetCell(FlexGrid::CellBackColor, r + 2, 1, on ? kMatrixCyan : plain);
    }
    for (int c = 0; c < m_data.Columns().size(); ++c) {
        const bool on = m_singleCheckBox ? m_markedColumns.value(c) || m_data.ColumnHasSet(c) : m_data.ColumnHasSet(c);
        m_grid->SetCell(FlexGrid::CellBackColor, 1, c + 2, on ? kMatrixCyan : plain);
    }
}

void ctlGenericMatrix::CellClicked(int row, int col)
{
    // Takes grid coordinates from the mouse and from the space key; a negative one means no cell.
    if (m_data.ReadOnly || row < 0 || col < 0)
        return;
    const int r = row - 2;
    const int c = col - 2;
    if (m_singleCheckBox) {
        // Selection mode: marks on the labels; the cells follow as their cross product.
        const bool rowLabel = col == 1 && r >= 0, columnLabel = row == 1 && c >= 0, cell = r >= 0 && c >= 0;
        if (!rowLabel && !columnLabel && !cell)
            return;  // a corner or a title
        // Marks are first completed from the checked cells; otherwise applying the selection would
        // lose stored pairs. With (0,0) and (0,1) stored, a click on the label of row 1 yields
        // rows 0 and 1 with columns 0 and 1, so four cells.
        for (int i = 0; i < m_data.Rows().size(); ++i)
            m_markedRows[i] = m_markedRows[i] || m_data.RowHasSet(i);
        for (int i = 0; i < m_data.Columns().size(); ++i)
            m_markedColumns[i] = m_markedColumns[i] || m_data.ColumnHasSet(i);
        if (rowLabel) {
            m_markedRows[r] = !m_markedRows[r];
        } else if (columnLabel) {
            m_markedColumns[c] = !m_markedColumns[c];
        } else if (m_data.IsSet(r, c)) {
            // A checked cell gives up the marks that no other checked cell needs.
            bool otherInColumn = false, otherInRow = false;
            // With rows 0 and 1 and column 0 marked, a click on (0,0) keeps column 0, which (1,0)
            // needs, and unmarks row 0. In a full block of two by two, both marks are needed and
            // the cell stays checked.
            for (int i = 0; i < m_data.Rows().size(); ++i)
                otherInColumn = otherInColumn || (i != r && m_data.IsSet(i, c));
            for (int j = 0; j < m_data.Columns().size(); ++j)
                otherInRow = otherInRow || (j != c && m_data.IsSet(r, j));
            if (!otherInColumn)
                m_markedColumns[c] = false;
            if (!otherInRow)
                m_markedRows[r] = false;
        } else {
            // Marking both can check more than the clicked cell: with only (0,0) checked, a click
            // on (1,1) also brings (0,1) and (1,0).
            m_markedRows[r] = m_markedColumns[c] = true;
        }
        m_data.ApplySelection(m_markedRows, m_markedColumns);
    } else if (r >= 0 && c >= 0 && m_data.MatrixFieldName.isEmpty()) {
        // An empty value unchecks the cell and "1" checks it; the other cells are not touched.
        m_data.SetCell(r, c, m_data.IsSet(r, c) ? QString() : QStringLiteral("1"));
    } else {
        // Headings in the plain modes and value cells end here, before the current cell is moved,
        // so a value cell stays current for editing.
        return;
    }
    // All cells are redrawn, since one click in selection mode can change whole rows and columns.
    for (int i = 0; i < m_data.Rows().size(); ++i)
        for (int j = 0; j < m_data.Columns().size(); ++j)
            ShowCell(i, j);
    ShowHighlights();
    // The current cell goes back to the corner, so that a second click on the cell toggles it again.
    QMetaObject::invokeMethod(
        this, [grid = QPointer<FlexGrid>(m_grid)] {
            // Queued, so it runs after the grid has finished handling the press that made the
            // clicked cell current. By then the grid may be gone or empty, hence the pointer and
            // size tests.
            if (grid && grid->Rows() > 0 && grid->Cols() > 0)
                grid->Select(0, 0);
        },
        Qt::QueuedConnection);
}

void ctlGenericMatrix::CellEdited(int row, int col)
{
    // The same conditions as in BeforeEdit, repeated because this method is public and can be
    // called without an edit.
    if (m_data.ReadOnly || m_data.MatrixFieldName.isEmpty() || row < 2 || col < 2)
        return;
    // The cell is then shown again from m_data, so the grid displays what the data holds and not
    // merely what was picked.
    m_data.SetCell(row - 2, col - 2, m_grid->TextMatrix(row, col));
    ShowCell(row - 2, col - 2);
    ShowHighlights();
}

void ctlGenericMatrix::MouseMoved()
{
    const int row = m_grid->MouseRow();
    const int col = m_grid->MouseCol();
    // Moves within one cell are ignored, so the description is not rewritten at each pixel.
    if (row < 0 || col < 0 || (row == m_lastMouseRow && col == m_lastMouseCol))
        return;
    m_lastMouseRow = row;
    m_lastMouseCol = col;
    // Cleared first, so that any cell other than a row or column label leaves the box empty.
    m_description->clear();
    if (col == 1 && row >= 2)
        m_description->setPlainText(m_data.Rows().value(row - 2).description);
    else if (row == 1 && col >= 2)
        m_description->setPlainText(m_data.Columns().value(col - 2).description);
}

void ctlGenericMatrix::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = m_description->height();
    const int gap = m_grid->TwipsToPixelsY(kMatrixMargin);
    // The box keeps its height at the bottom and the grid takes the rest. At height 300, with a
    // box of 60 and a gap of 8, the box starts at 240 and the grid is 232 high. The lower limit of
    // 0 avoids negative sizes in a very small control.
    m_description->setGeometry(0, std::max(0, height() - h), width(), h);
    m_grid->setGeometry(0, 0, width(), std::max(0, height() - h - gap));
}
