#pragma once
// What the program installs of the approval windows: the record tree's approval and status log
// windows, and the windows of other parts the link editor opens (the policy library here; the
// allocation table and the station-class chooser through the tables of allocation, the model
// calculator through the model window).
#include <functional>

class frmUnitsConverter;

namespace ApprovalWindows {
// converter gives the program's units converter (none: each window makes its own).
void Install(std::function<frmUnitsConverter*()> converter);
}
