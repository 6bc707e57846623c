#pragma once
// Gives the main window its query windows: the new and open commands, and the query window that
// the record tree opens on a referenced certification.
class MDIFrmMain;

namespace QueryWindowOpener {
void Install(MDIFrmMain& main);
}
