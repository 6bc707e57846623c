#pragma once
// What the program installs of the approval windows: the record tree's approval and status log
// windows, and the link editor's windows of later parts (the policy library now; the allocation
// table, the station-class chooser and the model calculator say they are not part of this version).
#include <functional>

class frmUnitsConverter;

namespace ApprovalWindows {
// converter gives the program's units converter (none: each window makes its own).
void Install(std::function<frmUnitsConverter*()> converter);
}
