#pragma once
// What the export dialog does for the other windows, installed by the program: the main
// window's "FileExport" on the current record, and the query window's export of its highlighted
// rows (also unattended, with a file name).
#include "query/ui/QueryOutputOpeners.h"

class MDIFrmMain;

namespace ExchangeWindows {
void Install(MDIFrmMain& window);
// The query window's export of its highlighted rows: the export dialog, or with a file name the
// export at once, without any question.
void ExportHighlighted(const QueryOutputOpeners::RecordExport& request);
}
