#pragma once
// Grid chores shared by many windows: the column arrangement kept between runs and scrolling a
// row into view.
#include <QString>

class FlexGrid;

namespace Utilities {

// Writes TotalColumns and, per column position from the first non-fixed one, Column<n> = the key
// of the column standing there. Stops at the first write that does not read back.
void SaveGridColumnOrder(FlexGrid* grid, const QString& sectionName);
// Puts the saved arrangement back when the grid still has as many columns, moving the columns one
// by one; stops quietly at the first key no column has, keeping the moves made before it.
void RestoreGridColumnOrder(FlexGrid* grid, const QString& sectionName);

}  // namespace Utilities

namespace modKavloUtilities {

// Scrolls so that the cell is visible (the row cut to the last row; fixed rows do nothing).
void ScrollGridToRow(FlexGrid* grid, int row, int col);

// Raises each data row whose text in column `col` holds several lines (CR-separated) to show
// them all, the lines shared out over the rows merged with it. Rows already tall enough stay.
void RaiseRowsToTheirLines(FlexGrid* grid, int col);

}  // namespace modKavloUtilities
