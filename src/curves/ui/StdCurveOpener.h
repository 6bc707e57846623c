#pragma once
// Opens standard curves from the main window: records whose dictionary entity names the editor
// "Standard Curve Editor" open in the standard-curve dialog.
class MDIFrmMain;

namespace StdCurveOpener {
void Install(MDIFrmMain& main);
}
