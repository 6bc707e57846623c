#pragma once
// The records the map window is opened on, as the hit table "TmpMapSetup": the locations of the
// given certifications (through their stations and stages, each location once) or the given
// locations themselves (also those on no layer). The keys pass through a table of the
// connection's own; every helper table is dropped before this returns, on every path.
#include <QList>
#include <QString>

#include "map/MapGeoSelect.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class clsDD_Dsp;

namespace MapSetupRecords {

// The window's own hit table.
inline const QString kSetupTable = QStringLiteral("TmpMapSetup");

// Makes TmpMapSetup afresh for "Certification" or "Location" records: the one named by sqlKey
// (its text checked by the dictionary first; empty for none) and every record of `records` from
// its first (nullptr for none; its key fields are read by name). Nothing is made when neither
// gives a record. Throws VbError for another kind or a key that is no key of the kind's table.
bool MakeSetupHitTable(clsDD_Dsp& dd, const ConnectionPtr& connection, const QString& logicalRecord,
                       const QString& sqlKey, const RecordsetPtr& records);

// The rows of TmpMapSetup with a layer, for the highlighting (MapGeoSelect::HighlightHits).
QList<MapGeoSelect::Hit> SetupHits(const ConnectionPtr& connection);

}  // namespace MapSetupRecords
