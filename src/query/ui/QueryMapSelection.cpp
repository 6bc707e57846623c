/*
 * Holds one process-wide pointer to the map selector and routes a condition's geo-select through
 * it. The virtual default and the free function's fallback end in the same QueryResults call, so a
 * run works whether or not a selector is installed.
 */
#include "query/ui/QueryMapSelection.h"

#include "query/QueryResults.h"

namespace {

// Returns the pointer by reference, so Install can assign through it.
QueryMapSelector*& Current()
{
    static QueryMapSelector* installed = nullptr;
    return installed;
}

}  // namespace

bool QueryMapSelector::PerformSelect(const ConnectionPtr& connection, const clsGeoselectData& selection,
                                     const QString& table, QString& error)
{
    return QueryResults::GeoSelectOnMap(connection, selection, table, error);
}

namespace QueryMapSelection {

bool PerformSelect(const ConnectionPtr& connection, const clsGeoselectData& selection, const QString& table,
                   QString& error)
{
    if (QueryMapSelector* selector = Current())
        return selector->PerformSelect(connection, selection, table, error);
    return QueryResults::GeoSelectOnMap(connection, selection, table, error);
}

QueryMapSelector* Installed() { return Current(); }

QueryMapSelector* Install(QueryMapSelector* selector)
{
    QueryMapSelector* before = Current();
    Current() = selector;
    return before;
}

}  // namespace QueryMapSelection
