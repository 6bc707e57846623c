#pragma once
// The allocation viewer's listing: one table of allocation flattened into the table
// HelpFreqAllocTable (band, radio service and its mark, station class, station types), kept
// between uses and rebuilt only for another table or version.
#include "platform/db/Recordset.h"

#include <QString>
#include <QStringList>

namespace AllocationListing {

// The table of allocation's key checked ("ToaID = n"); empty, after no message, when it is none.
QString CheckedKey(const ConnectionPtr& connection, const QString& toaSqlKey);
// True when the listing had to be rebuilt. Throws on a database failure.
bool Prepare(const ConnectionPtr& connection, const QString& checkedKey);

struct Shown {
    bool hideFreqs = false;
    bool hideStationClasses = false;
    bool hideStationTypes = true;
};
// The listing's columns and their headings, in order.
QStringList Fields(const Shown& shown);
QStringList Headings(const Shown& shown);
// The distinct rows of those columns, ordered by them.
RecordsetPtr Query(const ConnectionPtr& connection, const Shown& shown);

}  // namespace AllocationListing
