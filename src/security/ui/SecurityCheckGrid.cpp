/*
 * Shows a list of check rows in a grid whose column 0 holds the ticks, and reports the user's
 * ticks through a callback. Show pushes state into the grid, while the grid's dataChanged signal
 * brings ticks back. Both sides meet in m_shown, the last state known to both: a tick that differs
 * from it is news, and one that agrees is ignored. m_filling silences the signal while Show itself
 * writes. Callers count rows from 0 without the heading, so grid calls add one.
 */
#include "security/ui/SecurityCheckGrid.h"

#include "platform/grid/FlexGrid.h"
#include "shared/ui/modKavloUtilitiesUi.h"

namespace {
// Ticks and hidden flags are left out on purpose of the comparison, since Show sets them each time
// without rebuilding the texts.
bool SameRows(const QList<SecurityCheckRow>& a, const QList<SecurityCheckRow>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].text != b[i].text)
            return false;
    return true;
}
}  // namespace

// The grid gets one column more than there are headings, for the ticks, and only its heading row
// until the first Show.
SecurityCheckGrid::SecurityCheckGrid(QWidget* parent, const QString& name, const QStringList& columns, Changed changed)
    : m_grid(new FlexGrid(parent)), m_changed(std::move(changed))
{
    m_grid->setObjectName(name);
    m_grid->SetCols(int(columns.size()) + 1);
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetFixedCols(0);
    m_grid->SetWordWrap(true);
    m_grid->SetSelectionMode(FlexGrid::SelectByRow);
    for (int c = 0; c < columns.size(); ++c)
        m_grid->SetTextMatrix(0, c + 1, columns[c]);
    m_grid->SetColWidth(0, 420);
    // Cancels the editing of cells, so codes and texts cannot be typed over; ticks arrive through
    // the handler below.
    QObject::connect(m_grid, &FlexGrid::BeforeEdit, m_grid, [](int, int, bool& cancel) { cancel = true; });
    QObject::connect(m_grid->model(), &QAbstractItemModel::dataChanged, m_grid,
                     [this](const QModelIndex& from, const QModelIndex& to) {
                         // Ignores the grid's own filling and any change that does not reach the
                         // tick column.
                         if (m_filling || from.column() > 0 || to.column() < 0)
                             return;
                         for (int r = from.row(); r <= to.row(); ++r)
                             if (r >= 0 && r < m_shown.size() && IsTicked(r) != m_shown[r].ticked) {
                                 // Recorded before the callback, so a signal raised during it does
                                 // not report the same tick again. The loop then ends, because the
                                 // callback may call Show and replace m_shown.
                                 m_shown[r].ticked = IsTicked(r);
                                 if (m_changed)
                                     m_changed(r, m_shown[r].ticked);
                                 return;
                             }
                     });
}

void SecurityCheckGrid::Show(const QList<SecurityCheckRow>& rows, bool editable)
{
    m_filling = true;
    m_editable = editable;
    m_grid->SetEditable(editable ? FlexGrid::EditKbdMouse : FlexGrid::EditNone);
    // The first showing fits the columns too: an empty list shows its headings whole in the
    // dialog's own font, not in the widths the grid was made with.
    if (!m_fitted || !SameRows(rows, m_shown)) {
        m_fitted = true;
        m_grid->SetRows(1 + int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            m_grid->SetTextMatrix(r + 1, 1, rows[r].code);
            // A list made with a single heading has no text column and shows its codes only.
            if (m_grid->Cols() > 2)
                m_grid->SetTextMatrix(r + 1, 2, rows[r].text);
        }
        // Fits the text columns only; the tick column keeps its fixed width.
        m_grid->AutoSize(1, m_grid->Cols() - 1);
        m_grid->SetColWidth(0, 420);
    }
    for (int r = 0; r < rows.size(); ++r) {
        m_grid->SetCell(FlexGrid::CellChecked, r + 1, 0, rows[r].ticked ? grid::Checked : grid::Unchecked);
        m_grid->SetRowHidden(r + 1, rows[r].hidden);
    }
    m_shown = rows;
    // The keys find the list on a row that shows: a list whose current row is hidden (the "no
    // special handling" row of a classified record) stands on its ticked row instead, or on its
    // first shown row when none is ticked.
    const int current = m_grid->Row() - 1;
    // With row 0 current but hidden and row 2 ticked, row 2 becomes current, which is grid row 3.
    // If no row is shown, row stays -1 and SetCurrent does nothing.
    if (current < 0 || current >= rows.size() || rows[current].hidden) {
        int row = LastTicked();
        if (row >= 0 && rows[row].hidden)
            row = -1;
        for (int r = 0; r < rows.size() && row < 0; ++r)
            if (!rows[r].hidden)
                row = r;
        SetCurrent(row);
    }
    m_filling = false;
}

// Ticks a row from code as the user would; a list that is not editable or a row out of range is
// left alone.
void SecurityCheckGrid::Tick(int row, bool ticked)
{
    if (!m_editable || row < 0 || row >= m_shown.size())
        return;
    m_grid->SetCell(FlexGrid::CellChecked, row + 1, 0, ticked ? grid::Checked : grid::Unchecked);
    // If setting the cell has already run the dataChanged handler, m_shown agrees by now and the
    // callback is not called twice.
    if (m_shown[row].ticked != ticked) {
        m_shown[row].ticked = ticked;
        if (m_changed)
            m_changed(row, ticked);
    }
}

bool SecurityCheckGrid::IsTicked(int row) const
{
    return m_grid->Cell(FlexGrid::CellChecked, row + 1, 0).toInt() == grid::Checked;
}

int SecurityCheckGrid::LastTicked() const
{
    // Searches from the bottom, so with rows 1 and 4 ticked the answer is 4.
    for (int r = DataRows() - 1; r >= 0; --r)
        if (IsTicked(r))
            return r;
    return -1;
}

void SecurityCheckGrid::SetCurrent(int row)
{
    // Out-of-range rows are ignored, including the -1 that LastTicked returns when nothing is
    // ticked.
    if (row >= 0 && row < DataRows())
        m_grid->SetRow(row + 1);
}

void SecurityCheckGrid::ScrollToTop(int row)
{
    if (row >= 0 && row < DataRows())
        m_grid->SetTopRow(row + 1);
}

int SecurityCheckGrid::DataRows() const
{
    return m_grid->Rows() - 1;
}
