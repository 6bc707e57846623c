#pragma once
// The program's windows, given to the main window before its start-up: the record tree views
// and the record picker, the standard-curve dialog, the dictionary's editor windows, the grids' copy options and the grid
// editor's pick lists. The program and the tests that walk it wire the same windows.
class MDIFrmMain;

namespace ProgramWindows {
void Install(MDIFrmMain& window);
}
