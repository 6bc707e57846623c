#pragma once
// What the map's location geometry gives the other windows, installed by the program: the
// dictionary's map layers, the record tree's map update, the units converter's geometry, the
// start-up repair and "MaintenanceCheckMap".
class MDIFrmMain;
class clsDD_Dsp;

namespace MapWindows {
// After the tree view opener is installed (its tree views get the map update).
void Install(MDIFrmMain& window);
// The dictionary object's map layers.
void DictionaryMade(clsDD_Dsp& dd);
}
