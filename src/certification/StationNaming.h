#pragma once
// Naming and typing one station: the station types its palette kind offers, which one is chosen
// first, and whether a name may be given.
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

// Why the name cannot be given to the station (empty when it can): empty, or already the name of
// another station of the certification, letter case not counted. The station's own name, kept as
// it stands, is never refused: the diagram may have given it beside one that differs only in case,
// and the dialog has no Cancel.
struct NamedStation {
    qint64 stationId;
    QString name;
};
QString NameProblem(const QString& trimmedName, qint64 stationId, const std::vector<NamedStation>& others);

} // namespace StationNaming
