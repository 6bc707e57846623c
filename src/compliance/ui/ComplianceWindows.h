#pragma once
// Wires compliance checking into the program: the main window's compliance commands and the
// editor kind "Compliance Check Editor", and the record tree's results pane and its Edit.
class MDIFrmMain;

namespace ComplianceWindows {

void Install(MDIFrmMain& main);
// The tree's pane and check editor only (the tests of the tree use these alone).
void InstallTreePane();

}  // namespace ComplianceWindows
