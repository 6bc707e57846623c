#pragma once
// What the map's location geometry gives the other windows, installed by the program: the
// dictionary's map layers, the record tree's map update, the units converter's geometry, the
// start-up repair and "MaintenanceCheckMap"; the map window's openers (the record editor "Map",
// the query builder's drawn areas, the record tree's locations from the map).
#include <QString>

#include "platform/db/Connection.h"
#include "tree/ui/frmTreeView.h"

class MDIFrmMain;
class QueryMapSelector;
class QWidget;
class clsDD_Dsp;

namespace MapWindows {
// After the tree view opener is installed (its tree views get the map update).
void Install(MDIFrmMain& window);
// The dictionary object's map layers.
void DictionaryMade(clsDD_Dsp& dd);
// The query builder's drawing of a geographic condition on the map.
QueryMapSelector& QuerySelector();
// The record tree's pick of a location on the map (mode 2; one drawn there is created, and said
// to be): its SqlKey, empty when cancelled.
frmTreeView::MapLocationPick PickLocationOnMap(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                                               bool allowTopSecret);
// The map window on a record (a certification's locations, or one location, editable by a
// certifier or while not approved), or on the highlighted rows of the current query window.
void ShowRecordOnMap(MDIFrmMain& main, const QString& entity, const QString& sqlKey);
}
