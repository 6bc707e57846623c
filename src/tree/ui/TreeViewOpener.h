#pragma once
// Opens record tree views for the main window: makes the window inside the document area and
// gives it its services and record, in the order the window expects them.
#include "shell/ui/MDIFrmMain.h"

class frmTreeView;

namespace TreeViewOpener {

// Makes a new tree view (not yet registered with the form manager).
frmTreeView* Create(MDIFrmMain& main, const MDIFrmMain::TreeViewRequest& request);
// Lets the main window's dispatcher open tree views.
void Install(MDIFrmMain& main);

}  // namespace TreeViewOpener
