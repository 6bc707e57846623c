#pragma once
// What the security dialogs do for the other windows, installed by the program: the record
// tree's security information node opens the security information dialog, and the query window's
// text file and printout of its results are marked through the classification markings dialog.
class frmQuery;
class MarkingGrid;

#include <memory>

namespace SecurityWindows {
void Install();
// The query window's results as the marking gathering reads them: row 0 the captions, the rows'
// keys from their stored key values.
std::unique_ptr<MarkingGrid> QueryResultsGrid(frmQuery& window);
}  // namespace SecurityWindows
