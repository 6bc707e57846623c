/*
 * Names the stored tables that belong to one table of allocation and derives from such a name the
 * one its working copy has.
 */
#include "allocation/ToaTables.h"

namespace ToaTables {

const QStringList& Owned()
{
    static const QStringList tables{"StationPalette",   "StationType",         "RadioService",
                                    "StationClass",     "StationTypeLink",     "AllocationFrequency",
                                    "RSStnClass",       "AllocationStationClass", "AllocationRadioService"};
    return tables;
}

QString Working(const QString& table)
{
    return QStringLiteral("TmpToa_") + table;
}

}  // namespace ToaTables
