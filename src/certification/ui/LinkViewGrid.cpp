#include "certification/ui/LinkViewGrid.h"

#include "platform/grid/FlexGrid.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

#include <algorithm>
#include <vector>

namespace LinkViewGrid {

void Setup(FlexGrid* grid, const QStringList& headers, const QString& bandwidthKey)
{
    grid->SetRedraw(false);
    grid->SetRows(1);
    grid->SetCols(int(headers.size()));
    grid->SetFixedRows(1);
    grid->SetFixedCols(0);
    grid->SetEditable(FlexGrid::EditNone);
    grid->SetSelectionMode(FlexGrid::SelectByRow);
    grid->SetExplorerBar(FlexGrid::ExplorerSort | FlexGrid::ExplorerMove | FlexGrid::ExplorerSortShow);
    grid->SetWordWrap(true);
    grid->SetMergeCells(FlexGrid::MergeFree);
    for (int c = 0; c < grid->Cols(); ++c) {
        grid->SetTextMatrix(0, c, headers[c]);
        grid->SetColKey(c, QString::number(c));
        grid->SetColDataType(c, grid::TypeString);
        grid->SetColHidden(c, grid->ColKey(c) == bandwidthKey);
        grid->SetColData(c, Variant());
        grid->SetColAlignment(c, int(Qt::AlignLeft | Qt::AlignVCenter));
    }
    grid->SetRedraw(true);
}

void Fill(FlexGrid* grid, const std::vector<LinkModeViews::Row>& rows, int firstRow)
{
    grid->SetRedraw(false);
    grid->SetRows(std::max(grid->Rows(), firstRow + int(rows.size())));
    int r = firstRow;
    for (const LinkModeViews::Row& row : rows) {
        for (int c = 0; c < int(row.size()) && c < grid->Cols(); ++c) {
            const LinkModeViews::Cell& cell = row[size_t(c)];
            grid->SetTextMatrix(r, c, cell.text);
            if (cell.level > 0)
                grid->SetCell(FlexGrid::CellBackColor, r, c, Variant(modKavloUtilities::ClassificationBackgroundColor(cell.level)));
            if (cell.bold)
                grid->SetCell(FlexGrid::CellFontBold, r, c, Variant(true));
            if (!IsEmpty(cell.data))
                grid->SetCell(FlexGrid::CellData, r, c, cell.data);
        }
        ++r;
    }
    grid->SetRedraw(true);
}

void KeepBandwidthBesideDesignator(FlexGrid* grid, const QString& bandwidthKey, const QString& designatorKey)
{
    const int bandwidth = grid->ColIndex(bandwidthKey);
    const int designator = grid->ColIndex(designatorKey);
    if (bandwidth < 0 || designator < 0 || bandwidth + 1 == designator)
        return;
    grid->SetColPosition(bandwidth, designator < bandwidth ? designator : designator - 1);
}

void SortAllColumns(FlexGrid* grid)
{
    if (grid->Rows() - grid->FixedRows() < 2)
        return;
    // The grid's sort is stable: sorting by each column from the rightmost to the leftmost
    // orders the rows by all of them, the leftmost first.
    for (int c = grid->Cols() - 1; c >= 0; --c)
        grid->Sort(c, FlexGrid::SortGenericAscending);
}

void Connect(FlexGrid* grid, const QString& bandwidthKey, const QString& designatorKey)
{
    QObject::connect(grid, &FlexGrid::BeforeSort, grid, [grid, bandwidthKey, designatorKey](int col, int& order) {
        if (grid->ColKey(col) != designatorKey)
            return;
        const int bandwidth = grid->ColIndex(bandwidthKey);
        if (bandwidth < 0)
            return;
        const bool descending = grid->Cell(FlexGrid::CellData, 0, bandwidth) == Variant(1);
        grid->Sort(bandwidth, descending ? FlexGrid::SortNumericDescending : FlexGrid::SortNumericAscending);
        grid->SetCell(FlexGrid::CellData, 0, bandwidth, Variant(descending ? 2 : 1));
        order = FlexGrid::SortNone;
        grid->viewport()->update();
    });
    QObject::connect(grid, &FlexGrid::KeyDown, grid, [grid](int& keyCode, int shift) {
        if (shift == 2 && (keyCode == Qt::Key_C || keyCode == Qt::Key_X || keyCode == Qt::Key_Insert))
            modKavloUtilities::ShowGridCopyOptions(grid);
    });
}

int ContentWidth(const FlexGrid* grid)
{
    const int line = grid->PixelsToTwipsX(grid->GridLineWidth());
    int w = 2 * line;
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c))
            w += grid->ColWidth(c) + line;
    return w;
}

int ContentHeight(const FlexGrid* grid)
{
    const int line = grid->PixelsToTwipsY(grid->GridLineWidth());
    int h = 2 * line;
    for (int r = 0; r < grid->Rows(); ++r)
        if (!grid->RowHidden(r))
            h += grid->RowHeight(r) + line;
    return h;
}

}  // namespace LinkViewGrid
