#pragma once
// The map window's part in a geographic query condition: the user draws the selection (which
// layers, which area) on the map, shown modally. The map window belongs to the map subsystem,
// which installs its selector here; until one is installed the builder says that geographic
// selections are not available and changes nothing.
#include <QString>

#include "platform/db/Connection.h"

class QWidget;
class clsDD_Dsp;
class clsGeoselectData;

class QueryMapSelector
{
public:
    virtual ~QueryMapSelector() = default;
    // Shows the map window in query-selection mode on the locations, preset from selection (empty
    // for a new one). True after OK with selection holding the chosen layers, the drawn geometry
    // (GML) and its description; False after Cancel with selection unchanged.
    virtual bool EditSelection(QWidget* parent, const ConnectionPtr& connection, clsDD_Dsp* dd,
                               clsGeoselectData& selection) = 0;
};

namespace QueryMapSelection {
// The installed selector (not owned), or nullptr.
QueryMapSelector* Installed();
// Installs a selector (nullptr removes it) and returns the one before.
QueryMapSelector* Install(QueryMapSelector* selector);
// What the user is told while no map window is installed.
QString NotAvailableMessage();
}  // namespace QueryMapSelection
