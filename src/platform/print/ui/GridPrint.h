#pragma once
// A grid's visible rows and columns rendered into a print document at its current position.
#include "platform/print/PrintTable.h"

class FlexGrid;

namespace print {

PrintTable TableFromGrid(const FlexGrid& grid);
// Returns the pages started while the rows flowed on.
int RenderGrid(PrintDoc& doc, const FlexGrid& grid);

} // namespace print
