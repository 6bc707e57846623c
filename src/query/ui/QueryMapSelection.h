#pragma once
// The map window's part in a geographic query condition: the user draws the selection (which
// layers, which area) on the map, shown modally, and a query run selects each condition's
// locations on the map's layers, hidden. The map window belongs to the map subsystem, which
// installs its selector here when the program starts (one missing is a programming error, see
// MissingService); queries holding selections run without it.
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
    // The hidden map window's geo-select of a query condition into its hit table (display off):
    // True when the table was made; False with the reason in error. By default the map's layers
    // without a window (QueryResults::GeoSelectOnMap).
    virtual bool PerformSelect(const ConnectionPtr& connection, const clsGeoselectData& selection,
                               const QString& table, QString& error);
};

namespace QueryMapSelection {
// The installed selector (not owned), or nullptr.
QueryMapSelector* Installed();
// Installs a selector (nullptr removes it) and returns the one before.
QueryMapSelector* Install(QueryMapSelector* selector);
// The geo-select a query runs: the installed selector's, else the one without a window.
bool PerformSelect(const ConnectionPtr& connection, const clsGeoselectData& selection, const QString& table,
                   QString& error);
}  // namespace QueryMapSelection
