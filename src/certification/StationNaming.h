#pragma once
// Typing one station: the station types its palette kind offers and which one is chosen first
// (the rules its name and type keep are StationRules).
#include "platform/db/Connection.h"

#include <QString>
#include <vector>

namespace StationNaming {

struct StationType {
    QString type, paletteType;
};
struct TypeOption {
    QString caption; // the part after "-", "Air" shown as "Airborne" and "Sea" as "Ship"
    QString type;    // the full station type
};

// The station types of a table of allocation ("ToaID = N"), in stored order.
std::vector<StationType> ReadStationTypes(db::Connection& connection, const QString& toaSqlKey);

// The types offered to a station of type (or palette kind) sid: none when its kind has fewer than
// two, when sid names a METAIDS kind, or when the table does not know sid. preselected is the
// option of sid itself, else the first "Land", else the first.
std::vector<TypeOption> TypeOptions(const std::vector<StationType>& types, const QString& sid, int* preselected);

} // namespace StationNaming
