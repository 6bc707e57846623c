#include "query/ui/QueryMapSelection.h"

namespace {

QueryMapSelector*& Current()
{
    static QueryMapSelector* installed = nullptr;
    return installed;
}

}  // namespace

namespace QueryMapSelection {

QueryMapSelector* Installed() { return Current(); }

QueryMapSelector* Install(QueryMapSelector* selector)
{
    QueryMapSelector* before = Current();
    Current() = selector;
    return before;
}

QString NotAvailableMessage()
{
    return QStringLiteral("Geographic selections are drawn on the map window, which is not available in this "
                          "version of KAVLO.  Nothing was changed.");
}

}  // namespace QueryMapSelection
