#pragma once
// A grid's visible rows and columns rendered into a print document at its current position.
#include "platform/print/PrintTable.h"

class FlexGrid;

namespace print {

// The grid's cells with its screen widths.
PrintTable TableFromGrid(const FlexGrid& grid);
// The grid's texts printed whole: each column as wide as its texts, fitted to the page between
// its margins and wrapped where all would not fit. Returns the pages started while the rows
// flowed on.
int RenderGrid(PrintDoc& doc, const FlexGrid& grid);

} // namespace print
