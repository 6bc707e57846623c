#pragma once
// Installs the table-of-allocation windows into the main window: the Tools commands "ToolsToa"
// and "ToolsFreqAllocTable", the "TOA Editor" of a query window's highlighted row, and the link
// editor's chooser and viewer.
class MDIFrmMain;

namespace AllocationWindows {

void Install(MDIFrmMain& main);

}  // namespace AllocationWindows
