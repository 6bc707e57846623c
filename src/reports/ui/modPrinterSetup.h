#pragma once
// The platform's print dialog for the current printer: the chosen printer and its copies, duplex
// and orientation become current.
class QWidget;

namespace modPrinterSetup {

// `flags` 4 disables the choice of a selection. True when the user confirmed (and the settings
// were taken over), False when the dialog was cancelled (nothing changes).
bool ShowPrinterDialog(QWidget* owner, int flags);

} // namespace modPrinterSetup
