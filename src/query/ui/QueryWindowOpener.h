#pragma once
// Gives the main window its query windows: the new and open commands, and the query window that
// the record tree opens on a referenced certification.
class MDIFrmMain;
class QString;

namespace QueryWindowOpener {
void Install(MDIFrmMain& main);
// A new query window on a query file, named, registered, active and run. An empty logical
// record leaves the window's own.
void OpenQueryFile(MDIFrmMain& main, const QString& queryFile, const QString& queryName,
                   const QString& logicalRecord);
}
