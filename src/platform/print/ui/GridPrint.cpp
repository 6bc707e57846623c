#include "platform/print/ui/GridPrint.h"

#include "platform/grid/FlexGrid.h"

namespace print {

PrintTable TableFromGrid(const FlexGrid& grid)
{
    PrintTable t;
    std::vector<int> cols;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (!grid.ColHidden(c) && grid.ColWidth(c) > 0) {
            cols.push_back(c);
            t.columnWidths.push_back(grid.ColWidth(c));
        }
    }
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHidden(r))
            continue;
        QStringList cells;
        for (int c : cols)
            cells.append(grid.TextMatrix(r, c));
        t.rows.push_back(cells);
        t.boldRows.push_back(r < grid.FixedRows());
        if (r < grid.FixedRows())
            ++t.headingRows;
    }
    return t;
}

int RenderGrid(PrintDoc& doc, const FlexGrid& grid)
{
    // The screen's widths fit the screen's font; on paper each column takes what its texts need,
    // wrapped where the page is too narrow for all.
    PrintTable table = TableFromGrid(grid);
    FitTableToPage(doc, table);
    return RenderTable(doc, table);
}

} // namespace print
